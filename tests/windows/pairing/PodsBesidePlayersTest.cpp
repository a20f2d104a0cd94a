// Pod Management left open with new pods not yet saved, while the players
// window, through the assembled program and real input, moves a player back
// to the pre-registrations (every later player renumbered) or deletes one:
// "Save Pods" seats the same persons under the numbers they have now, or
// refuses in words, writing nothing, when one of them can no longer sit
// there, and the window then shows that seat empty. The tournament opens
// with the pods saved.

#include "files/TournamentFiles.h"
#include "support/SavedReferences.h"
#include "support/WindowTest.h"
#include "windows/endtoend/WalkInput.h"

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

// A draft of 17 players before round 1 without pods, player 3 deleted.
void writeDraft(const QString &folder)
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
};

SCV_WINDOW_TEST_MAIN(PodsBesidePlayersTest)
#include "PodsBesidePlayersTest.moc"
