// Pod Management left open with new pods not yet saved, while the players
// window, through the assembled program and real input, moves a player back
// to the pre-registrations (every later player renumbered) or deletes one:
// "Save Pods" seats the same persons under the numbers they have now, or
// refuses in words, writing nothing, when one of them can no longer sit
// there, and the window then shows that seat empty. The tournament opens
// with the pods saved. Pod Management left untouched on the saved pods
// saves them as they stand; new pods not saved are asked about before a
// closing takes them away. What the saved pods show elsewhere (Seat All
// Players, the pods' coverage listing) loses a player moved back.

#include "files/TournamentFiles.h"
#include "session/PodCoverageList.h"
#include "support/RefusalWalk.h"
#include "support/SavedReferences.h"
#include "support/WindowTest.h"
#include "windows/endtoend/WalkInput.h"
#include "windows/endtoend/WalkScenes.h"

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <functional>

using namespace scv;
using namespace scv::test;
using namespace scv::endtoend;

namespace {

constexpr int Players = 17; // player 3 deleted: 16 active, two pods of eight

QString name(int n)
{
    return QStringLiteral("Player %1").arg(n, 2, 10, QLatin1Char('0'));
}

// A draft of 17 players before round 1 without pods, player 3 deleted
// (writing the coverage files when coverage is set).
void writeDraftWith(const QString &folder, bool coverage)
{
    TournamentData d;
    d.dataFolder = folder;
    d.tournamentCode = QStringLiteral("LIST");
    d.files = TournamentFiles::fileNames(folder, d.tournamentCode);
    d.header.name = QStringLiteral("Draft beside players");
    d.header.rounds = 6;
    d.header.maxRounds = 6;
    d.header.deletedCount = 1;
    d.matches.reset(TableCapacity, 6);
    d.schedule.reset(PlayerCapacity, 6);
    d.roundStatus.draftPods = 1;
    d.header.coverageFiles = coverage;
    for (int n = 1; n <= Players; ++n) {
        PlayerRecord player;
        player.firstName = QStringLiteral("Player");
        player.lastName = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        player.displayName = name(n);
        player.code = QStringLiteral(" ");
        player.status = n == 3 ? PlayerStatus::Deleted : PlayerStatus::Active;
        d.players.append(player);
    }
    QVERIFY(writeEveryRecord(d));
}

void writeDraft(const QString &folder)
{
    writeDraftWith(folder, false);
}

QWidget *podWindow(ListingProgram &program)
{
    return program.child(QStringLiteral("frmFreepod"));
}

// The names in the pods of the grid, pod by pod (empty seats left out).
QList<QStringList> gridPods(ListingProgram &program)
{
    QList<QStringList> pods;
    auto *grid = childOf<QTableWidget>(program, "frmFreepod", "Grid1");
    for (int row = 0; grid && row + 1 < grid->rowCount(); ++row) {
        if (row % 8 == 0)
            pods.append(QStringList());
        const QTableWidgetItem *cell = grid->item(row, 2);
        if (cell != nullptr && !cell->text().isEmpty())
            pods.last() << cell->text();
    }
    return pods;
}

// The names in the saved pods of d, pod by pod; each seated player's pod
// number is his pod.
QList<QStringList> savedPods(const TournamentData &d)
{
    QList<QStringList> pods;
    for (int pod = 1; pod <= d.pods.count(); ++pod) {
        QStringList seated;
        for (int seat = 1; seat <= PodTable::MaxSeats; ++seat) {
            const int player = d.pods.seat(pod, seat);
            if (player == 0)
                continue;
            if (!d.players.contains(player)) {
                seated << QStringLiteral("#%1").arg(player);
                continue;
            }
            seated << d.players[player].displayName +
                          (d.players[player].podNumber == pod ? QString() : QStringLiteral("?"));
        }
        pods << seated;
    }
    return pods;
}

int rowNaming(const QListWidget *list, const QString &text)
{
    for (int row = 0; list && row < list->count(); ++row)
        if (list->item(row)->text().contains(text))
            return row;
    return -1;
}

struct Change
{
    const char *what;
    int player; // whom the players window takes out of the pods' reach
    bool seated;
    std::function<void(ListingProgram &, int player)> apply;
};

void moveBack(ListingProgram &program, int player)
{
    QWidget *players = playersWindow(program);
    QVERIFY(players);
    press(players, "Option5");
    auto *list = players->findChild<QListWidget *>(QStringLiteral("List1"));
    doubleClickLine(list, rowNaming(list, name(player)));
    QCOMPARE(program.session().data().preRegistrations.count(), 1);
}

// The players window leaves by its Save and Exit.
void closePlayersWindow(ListingProgram &program)
{
    press(playersWindow(program), "Command2");
    QTRY_VERIFY(program.child(QStringLiteral("frmSpillere")) == nullptr);
}

// New pods made in Pod Management and saved; the window closes.
void podsSaved(ListingProgram &program)
{
    program.run("mnu_freepod");
    QVERIFY(podWindow(program));
    program.prompter.expect(1530).expect(908);
    press(podWindow(program), "Command6");
    program.prompter.expect(879);
    press(podWindow(program), "Command1");
    QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
    program.prompter.reset();
    QTRY_VERIFY(podWindow(program) == nullptr);
    QCOMPARE(program.session().data().pods.count(), 2);
}

// The names in Seat All's grid, by the rows' player columns; each number
// shown beside a name is that player's number now.
QStringList seatedNames(ListingProgram &program)
{
    QStringList names;
    auto *grid = childOf<QTableWidget>(program, "frmSeatall", "Grid1");
    const TournamentData &d = program.session().data();
    for (int row = 0; grid && row < grid->rowCount(); ++row) {
        for (int column : {2, 4}) {
            const QTableWidgetItem *cell = grid->item(row, column);
            if (cell == nullptr || cell->text().isEmpty())
                continue;
            names << cell->text();
            const int number = grid->item(row, column - 1)->text().toInt();
            if (!d.players.contains(number) || d.players[number].displayName != cell->text())
                names << QStringLiteral("%1 shown as number %2").arg(cell->text()).arg(number);
        }
    }
    names.sort();
    return names;
}

void deletePlayer(ListingProgram &program, int player)
{
    QWidget *players = playersWindow(program);
    QVERIFY(players);
    press(players, "Option2");
    typeInto(players, "Text1", QString::number(player));
    press(players, "Command1");
    QCOMPARE(program.session().data().players[player].status, PlayerStatus::Deleted);
}

} // namespace

class PodsBesidePlayersTest : public QObject
{
    Q_OBJECT

private slots:
    void theSavedPodsSeatTheSamePersonsOrTheSaveIsRefused_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("a player seated nowhere moved back") << 0;
        QTest::newRow("a seated player moved back") << 1;
        QTest::newRow("the last seated player moved back") << 2;
        QTest::newRow("a seated player deleted") << 3;
    }
    void theSavedPodsSeatTheSamePersonsOrTheSaveIsRefused()
    {
        QFETCH(int, change);
        const Change changes[] = {
            {"moved back", 3, false, moveBack},
            {"moved back", 5, true, moveBack},
            {"moved back", Players, true, moveBack},
            {"deleted", 8, true, deletePlayer},
        };
        const Change &c = changes[change];
        ListingProgram program(QString(), writeDraft);
        QVERIFY(program.isOpen());
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        program.prompter.reset();

        program.run("mnu_freepod");
        QVERIFY(podWindow(program));
        program.prompter.expect(1530).expect(908);
        press(podWindow(program), "Command6");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        program.prompter.reset();
        QList<QStringList> expected = gridPods(program);
        QCOMPARE(expected.size(), 2);

        c.apply(program, c.player);
        if (QTest::currentTestFailed())
            return;
        press(playersWindow(program), "Command2"); // Save and Exit
        QTRY_VERIFY(program.child(QStringLiteral("frmSpillere")) == nullptr);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        program.prompter.reset();
        // The pods being made still show the same persons; one who can no
        // longer sit there leaves an empty seat.
        if (c.seated)
            for (QStringList &pod : expected)
                pod.removeAll(name(c.player));
        QCOMPARE(gridPods(program), expected);

        const TournamentData &d = program.session().data();
        if (c.seated) {
            const QMap<QString, QByteArray> files = folderSnapshot(program.folders.dataFolder());
            program.prompter.expect(0);
            press(podWindow(program), "Command1");
            QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
            const QString told = program.prompter.shown().constLast().text;
            QVERIFY2(told.startsWith(name(c.player) + QStringLiteral(" can no longer sit in these pods")),
                     qPrintable(told));
            QVERIFY2(told.contains(QStringLiteral("The pods have not been saved")), qPrintable(told));
            QCOMPARE(folderSnapshot(program.folders.dataFolder()), files);
            QCOMPARE(d.pods.count(), 0);
            QVERIFY(podWindow(program));
            QCOMPARE(gridPods(program), expected);
            program.prompter.reset();
        }
        program.prompter.expect(879);
        press(podWindow(program), "Command1");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QTRY_VERIFY(podWindow(program) == nullptr);
        QCOMPARE(savedPods(d), expected);
        // The tournament opens with the pods saved.
        const Result<TournamentData> reopened = test::reopened(d);
        QVERIFY2(reopened.ok(), qPrintable(reopened.failure().detail));
        QCOMPARE(savedPods(reopened.value()), expected);
    }

    // Seat All Players seats the saved pods; a seated player moved back to
    // the pre-registrations beside it leaves his seat, in the grid and in
    // what is printed, and the others keep theirs under their new numbers.
    void seatAllLosesAPlayerMovedBack()
    {
        ListingProgram program(QString(), writeDraft);
        QVERIFY(program.isOpen());
        program.prompter.reset();
        SCV_DO(podsSaved(program));
        program.run("mnu_sap");
        QWidget *seating = program.child(QStringLiteral("frmSeatall"));
        QVERIFY(seating);
        press(seating, "Command1");
        QStringList expected = seatedNames(program);
        QCOMPARE(expected.size(), 16);
        QVERIFY(expected.contains(name(5)));

        SCV_DO(moveBack(program, 5));
        SCV_DO(closePlayersWindow(program));
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        expected.removeAll(name(5));
        QCOMPARE(seatedNames(program), expected);

        program.prompter.expectFont(QFont(QStringLiteral("Courier New"), 12));
        press(seating, "Command3");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.printouts.size(), 1);
        QStringList printed;
        for (const QStringList &page : std::as_const(program.printouts.constLast()))
            printed << page;
        const QString text = printed.join(QLatin1Char('\n'));
        QVERIFY2(!text.contains(name(5)), qPrintable(text));
        for (const QString &seated : std::as_const(expected))
            QVERIFY2(text.contains(seated), qPrintable(seated));
    }

    // The pods' coverage listing, written with the pods, loses a seated
    // player moved back to the pre-registrations, in the same save.
    void theCoverageListingOfThePodsLosesAPlayerMovedBack()
    {
        ListingProgram program(QString(), [](const QString &folder) { writeDraftWith(folder, true); });
        QVERIFY(program.isOpen());
        program.prompter.reset();
        SCV_DO(podsSaved(program));
        const QString listing = QDir(program.folders.dataFolder()).filePath(QStringLiteral("LISTr01pod.txt"));
        const auto listed = [&listing] {
            QFile file(listing);
            return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
        };
        QVERIFY(listed().contains(name(5)));

        SCV_DO(moveBack(program, 5));
        SCV_DO(closePlayersWindow(program));
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        const TournamentData &d = program.session().data();
        QCOMPARE(listed(), PodCoverageList::lines(d).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        QVERIFY(!listed().contains(name(5)));
        QVERIFY(listed().contains(name(6)));
    }

    // Pod Management opened on the saved pods and left untouched: a seated
    // player moved back beside it leaves his seat empty there as in the
    // saved pods, and Save Pods saves the pods as they stand.
    void anUntouchedWindowSavesThePodsAsTheyStand()
    {
        ListingProgram program(QString(), writeDraft);
        QVERIFY(program.isOpen());
        program.prompter.reset();
        SCV_DO(podsSaved(program));
        program.run("mnu_freepod");
        QVERIFY(podWindow(program));
        QList<QStringList> expected = gridPods(program);

        SCV_DO(moveBack(program, 5));
        SCV_DO(closePlayersWindow(program));
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        for (QStringList &pod : expected)
            pod.removeAll(name(5));
        QCOMPARE(gridPods(program), expected);

        program.prompter.expect(879);
        press(podWindow(program), "Command1");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QTRY_VERIFY(podWindow(program) == nullptr);
        const TournamentData &d = program.session().data();
        QCOMPARE(savedPods(d), expected);
        const Result<TournamentData> reopened = test::reopened(d);
        QVERIFY2(reopened.ok(), qPrintable(reopened.failure().detail));
        QCOMPARE(savedPods(reopened.value()), expected);
    }

    // New pods made and not saved, then the tournament or the program closed
    // (or the window's close box): "save changes ?" is asked first, Pod
    // Management in front and named; OK saves the pods, Cancel lets them go.
    // Its own Cancel lets them go unasked.
    void unsavedPodsAreAskedAboutBeforeAClosing_data()
    {
        QTest::addColumn<QString>("closing");
        QTest::addColumn<bool>("saves");
        for (const char *closing : {"Close Tournament", "Exit", "its close box"}) {
            QTest::addRow("%s, OK", closing) << QString::fromLatin1(closing) << true;
            QTest::addRow("%s, Cancel", closing) << QString::fromLatin1(closing) << false;
        }
        QTest::addRow("its Cancel") << QStringLiteral("its Cancel") << false;
    }
    void unsavedPodsAreAskedAboutBeforeAClosing()
    {
        QFETCH(QString, closing);
        QFETCH(bool, saves);
        ListingProgram program(QString(), writeDraft);
        QVERIFY(program.isOpen());
        program.prompter.reset();
        const TournamentData opened = program.session().data();
        program.run("mnu_freepod");
        QWidget *pods = podWindow(program);
        QVERIFY(pods);
        program.prompter.expect(1530).expect(908);
        press(pods, "Command6");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        program.prompter.reset();
        const QList<QStringList> made = gridPods(program);
        // Another window in front: the question brings Pod Management forward.
        QVERIFY(playersWindow(program));

        QString front;
        QString title;
        program.prompter.whenShown([&](const ScriptedPrompter::Shown &shown) {
            if (shown.number != 1005)
                return;
            const QMdiSubWindow *active = program.main().mdiArea()->activeSubWindow();
            front = active != nullptr && active->widget() != nullptr ? active->widget()->objectName() : QString();
            title = shown.title;
        });
        const bool asks = closing != QStringLiteral("its Cancel");
        if (asks)
            program.prompter.expect(1005, saves ? Prompter::Answer::Ok : Prompter::Answer::Cancel);
        if (saves)
            program.prompter.expect(879);
        if (closing == QStringLiteral("Close Tournament"))
            program.run("mnu_q");
        else if (closing == QStringLiteral("Exit"))
            program.run("mnu_exit");
        else if (closing == QStringLiteral("its close box"))
            SCV_DO(closeByItsBox(program, "frmFreepod"));
        else
            press(pods, "Command2");
        settleEvents();
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        program.prompter.whenShown({});
        if (asks) {
            QCOMPARE(front, QStringLiteral("frmFreepod"));
            QCOMPARE(title, program.main().catalogue().menuCaption(94));
        }
        QTRY_VERIFY(podWindow(program) == nullptr);
        const Result<TournamentData> reopened = test::reopened(opened);
        QVERIFY2(reopened.ok(), qPrintable(reopened.failure().detail));
        QCOMPARE(savedPods(reopened.value()), saves ? made : QList<QStringList>{});
    }
};

SCV_WINDOW_TEST_MAIN(PodsBesidePlayersTest)
#include "PodsBesidePlayersTest.moc"
