// The windows that hold a round, its pods or its draw while another window
// saves beside them, through the assembled program with real clicks and
// keys: Ordered Pairing holding a typed pair while F7 pairs the round, Pod
// Management while the players window enrols a player, the playoff bracket
// while the pairing window makes a new draw, Composite Standings' Pre
// Register into a tournament another running copy holds, a two-role result
// whose journal the disk refuses, and results windows left untouched.

#include "common/OvertakenWork.h"
#include "files/AtomicFileWriter.h"
#include "files/TournamentFiles.h"
#include "platform/FileTournamentLock.h"
#include "results/PlayoffPlacings.h"
#include "support/FinishedTournament.h"
#include "support/FullDisk.h"
#include "support/ListTournament.h"
#include "support/SessionFixture.h"
#include "support/TestsOwnWrites.h"
#include "windows/endtoend/TournamentDay.h"
#include "windows/endtoend/WalkInput.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <cerrno>

using namespace scv;
using namespace scv::endtoend;
using scv::test::ListCode;
using scv::test::reopenedList;
using scv::test::writtenAsList;

namespace {

const QString &Code = ListCode;

// Round 1 of five played by `players`: table t seats 2t-1 and 2t, the first
// seat won.
TournamentData roundOnePlayed(int players)
{
    TournamentData d = SessionFixture::roundOneWonByFirstSeats(players, 5);
    d.header.name = QStringLiteral("Beside Open");
    d.header.byePoints = 3;
    return d;
}

// A draft of `players` before round 1, without pods.
TournamentData draftBeforeRoundOne(int players)
{
    TournamentData d = SessionFixture::roundOneWonByFirstSeats(players, 6);
    d.matches.clearRound(1);
    d.schedule.clearRound(1);
    d.roundStatus = RoundStatus{};
    d.roundStatus.maxPlayers = 100;
    d.roundStatus.draftPods = 1;
    d.header.name = QStringLiteral("Beside Draft");
    d.header.byePoints = 3;
    return d;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString fileOf(const ListingProgram &program, const char *stem)
{
    return TournamentFiles::tournamentFile(program.session().data().dataFolder, Code, QString::fromLatin1(stem));
}

// How often each player sits at a table of round, or rests with its bye.
QList<int> seatsOf(const TournamentData &d, int round)
{
    QList<int> seats(d.playerCount() + 1, 0);
    for (int t = 1; t <= d.matches.tableCount(); ++t) {
        if (!d.matches.isUsed(round, t))
            continue;
        for (int item : {MatchTable::PlayerA, MatchTable::PlayerB}) {
            const int p = d.matches.value(round, item, t);
            if (p >= 1 && p <= d.playerCount())
                ++seats[p];
        }
    }
    for (int p = 1; p <= d.playerCount(); ++p)
        if (d.schedule.opponent(round, p) == ByeOpponent)
            ++seats[p];
    return seats;
}

// Perform > Pairing (F7) and the pairing window's "&Pair".
void pairWithF7(ListingProgram &program, int told)
{
    program.run("the_draw");
    QWidget *pairing = program.child(QStringLiteral("frmRunde"));
    if (pairing == nullptr)
        pairing = program.child(QStringLiteral("frmRunde2"));
    QVERIFY(pairing != nullptr);
    program.prompter.expect(told);
    press(pairing, "Command1");
    QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
}

} // namespace

class RoundWindowsBesideTest : public QObject
{
    Q_OBJECT

private slots:
    // A pair typed in Ordered Pairing, then F7 pairs the same round in its
    // own window: the ordered save says so and writes nothing over F7's
    // round, and the window goes on with the round as F7 paired it.
    void orderedPairingNeverWritesOverF7sRound()
    {
        ListingProgram program(QString(), writtenAsList(roundOnePlayed(8), true));
        QVERIFY2(program.isOpen(), qPrintable(program.problems()));
        program.prompter.reset();
        program.prompter.expect(68);
        program.run("mnu_fp2");
        QWidget *ordered = program.child(QStringLiteral("freepair2"));
        QVERIFY(ordered != nullptr);
        typeInto(ordered, "Text3", QStringLiteral("1"));
        typeInto(ordered, "Text4", QStringLiteral("1"));
        typeInto(ordered, "Text5", QStringLiteral("3"));
        press(ordered, "Command1");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        auto *grid = ordered->findChild<QTableWidget *>(QStringLiteral("Grid1"));
        QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("1"));

        pairWithF7(program, 825);
        QCOMPARE(program.session().data().roundStatus.currentRound, 2);
        const QByteArray matches = bytesOf(fileOf(program, "kamp.dat"));
        const QByteArray schedules = bytesOf(fileOf(program, "skem.dat"));
        const TournamentData paired = reopenedList(program);

        program.prompter.reset();
        program.prompter.expect(0);
        press(ordered, "Command3");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.prompter.shown().constLast().text, OvertakenWork::roundPairing(2, false, true, false));
        QCOMPARE(bytesOf(fileOf(program, "kamp.dat")), matches);
        QCOMPARE(bytesOf(fileOf(program, "skem.dat")), schedules);
        // Every player once in F7's round, as the files hold it.
        const TournamentData after = reopenedList(program);
        QVERIFY(after.matches == paired.matches);
        const QList<int> seats = seatsOf(after, 2);
        for (int p = 1; p <= after.playerCount(); ++p)
            QCOMPARE(seats[p], 1);
        // The window shows F7's tables, with nothing of its own left to save.
        QCOMPARE(ordered, program.child(QStringLiteral("freepair2")));
        for (int t = 1; t <= 4; ++t) {
            QCOMPARE(grid->item(t - 1, 1)->text(), QString::number(after.matches.value(2, MatchTable::PlayerA, t)));
            QCOMPARE(grid->item(t - 1, 3)->text(), QString::number(after.matches.value(2, MatchTable::PlayerB, t)));
        }
        press(ordered, "Command4");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QTRY_VERIFY(program.child(QStringLiteral("freepair2")) == nullptr);
        QCOMPARE(bytesOf(fileOf(program, "kamp.dat")), matches);
    }

    // Ordered Pairing opened and left alone while F7 pairs the round: it
    // shows F7's tables at once, and its save keeps them as F7 paired them.
    void untouchedOrderedPairingFollowsF7sRound()
    {
        ListingProgram program(QString(), writtenAsList(roundOnePlayed(8), true));
        QVERIFY2(program.isOpen(), qPrintable(program.problems()));
        program.prompter.reset();
        program.prompter.expect(68);
        program.run("mnu_fp2");
        QWidget *ordered = program.child(QStringLiteral("freepair2"));
        QVERIFY(ordered != nullptr);
        auto *grid = ordered->findChild<QTableWidget *>(QStringLiteral("Grid1"));
        QCOMPARE(grid->item(0, 1)->text(), QString());

        pairWithF7(program, 825);
        const QByteArray matches = bytesOf(fileOf(program, "kamp.dat"));
        const QByteArray schedules = bytesOf(fileOf(program, "skem.dat"));
        const TournamentData paired = reopenedList(program);
        for (int t = 1; t <= 4; ++t) {
            QCOMPARE(grid->item(t - 1, 1)->text(), QString::number(paired.matches.value(2, MatchTable::PlayerA, t)));
            QCOMPARE(grid->item(t - 1, 3)->text(), QString::number(paired.matches.value(2, MatchTable::PlayerB, t)));
        }
        program.prompter.reset();
        program.prompter.expect(153);
        press(ordered, "Command3");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QTRY_VERIFY(program.child(QStringLiteral("freepair2")) == nullptr);
        QCOMPARE(bytesOf(fileOf(program, "kamp.dat")), matches);
        QCOMPARE(bytesOf(fileOf(program, "skem.dat")), schedules);
    }

    // A pair typed in Ordered Pairing and the window's close box: asked as
    // Cancel asks (1005). Cancel lets the pair go with the window and writes
    // nothing; OK saves, and a save stopped by its own question keeps the
    // window with the pair.
    void orderedPairingsCloseBoxAsksAsCancelDoes()
    {
        struct Case
        {
            Prompter::Answer atSave;
            QList<QPair<int, Prompter::Answer>> then;
            bool goes;
        };
        const Case cases[] = {{Prompter::Answer::Cancel, {}, true},
                              {Prompter::Answer::Ok, {{150, Prompter::Answer::No}}, false}};
        for (const Case &c : cases) {
            ListingProgram program(QString(), writtenAsList(roundOnePlayed(8), true));
            QVERIFY2(program.isOpen(), qPrintable(program.problems()));
            program.prompter.reset();
            program.prompter.expect(68);
            program.run("mnu_fp2");
            QWidget *ordered = program.child(QStringLiteral("freepair2"));
            QVERIFY(ordered != nullptr);
            typeInto(ordered, "Text3", QStringLiteral("1"));
            typeInto(ordered, "Text4", QStringLiteral("1"));
            typeInto(ordered, "Text5", QStringLiteral("3"));
            press(ordered, "Command1");
            QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
            const QMap<QString, QByteArray> files = folderSnapshot(program.folders.dataFolder());

            program.prompter.reset();
            program.prompter.expect(1005, c.atSave);
            for (const auto &[number, answer] : c.then)
                program.prompter.expect(number, answer);
            clickCloseBox(qobject_cast<QMdiSubWindow *>(ordered->parentWidget()));
            QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
            QCOMPARE(folderSnapshot(program.folders.dataFolder()), files);
            if (c.goes) {
                QTRY_VERIFY(program.child(QStringLiteral("freepair2")) == nullptr);
                continue;
            }
            QCOMPARE(program.child(QStringLiteral("freepair2")), ordered);
            auto *grid = ordered->findChild<QTableWidget *>(QStringLiteral("Grid1"));
            QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("1"));
            QCOMPARE(grid->item(0, 3)->text(), QStringLiteral("3"));
        }
    }

    // New pods made, then a player enrolled in the players window beside
    // them: the free list shows him, Save Pods refuses with 874 while he sits
    // in no pod, and once he is seated the pods save and F7 pairs everybody.
    // A player enrolled after the pods are saved stops F7 the same way.
    void podsFollowAPlayerEnrolledBeside()
    {
        ListingProgram program(QString(), writtenAsList(draftBeforeRoundOne(15), true));
        QVERIFY2(program.isOpen(), qPrintable(program.problems()));
        program.prompter.reset();
        program.run("mnu_freepod");
        QWidget *pods = program.child(QStringLiteral("frmFreepod"));
        QVERIFY(pods != nullptr);
        program.prompter.expect(1530).expect(908);
        press(pods, "Command6");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        auto *free = pods->findChild<QListWidget *>(QStringLiteral("List1"));
        QCOMPARE(free->count(), 0);

        QWidget *players = playersWindow(program);
        QVERIFY(players != nullptr);
        typeInto(players, "Text2", QStringLiteral("Late"));
        typeInto(players, "Text10", QStringLiteral("Comer"));
        press(players, "Command1");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.session().data().playerCount(), 16);
        QCOMPARE(free->count(), 1);
        QCOMPARE(free->item(0)->data(Qt::UserRole).toInt(), 16);

        program.prompter.expect(874);
        press(pods, "Command1");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QVERIFY(!QFile::exists(fileOf(program, "pod.dat")));
        QCOMPARE(program.child(QStringLiteral("frmFreepod")), pods);

        // Into pod 2, the pod of seven.
        typeInto(pods, "Text1", QStringLiteral("2"));
        doubleClickLine(free, 0);
        QCOMPARE(free->count(), 0);
        program.prompter.expect(879);
        press(pods, "Command1");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QTRY_VERIFY(program.child(QStringLiteral("frmFreepod")) == nullptr);
        QCOMPARE(reopenedList(program).pods.count(), 2);

        // One more after the pods were saved: F7 pairs nobody until he sits in one.
        players = playersWindow(program);
        typeInto(players, "Text2", QStringLiteral("Later"));
        typeInto(players, "Text10", QStringLiteral("Still"));
        press(players, "Command1");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.session().data().playerCount(), 17);
        const QByteArray matches = bytesOf(fileOf(program, "kamp.dat"));
        program.prompter.expect(874);
        program.run("the_draw");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.session().data().roundStatus.currentRound, 0);
        QCOMPARE(bytesOf(fileOf(program, "kamp.dat")), matches);
    }

    // The bracket open beside the pairing window, which exchanges the first
    // two entrants: the bracket shows the new draw, and a click on the first
    // name records the entrant it names. The winners' buttons take the focus
    // by Tab, and Enter presses the one that has it.
    void theBracketShowsTheDrawTheRecordsHold()
    {
        ListingProgram program(QString(), writtenAsList(SessionFixture::roundOneWonByFirstSeats(8, 1), true));
        QVERIFY2(program.isOpen(), qPrintable(program.problems()));
        program.prompter.reset();
        program.run("playoff");
        QWidget *pairing = program.child(QStringLiteral("frmPlayoff"));
        QVERIFY(pairing != nullptr);
        press(pairing, "Command6");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        program.run("R_playoff");
        QWidget *bracket = program.child(QStringLiteral("frmPlayoff2"));
        QVERIFY(bracket != nullptr);
        QVERIFY(program.child(QStringLiteral("frmPlayoff")) != nullptr);
        const TournamentData &d = program.session().data();
        const int first = d.playoff.cell(1, 2);
        const int second = d.playoff.cell(2, 2);
        auto *c1 = bracket->findChild<QPushButton *>(QStringLiteral("C1"));
        QCOMPARE(c1->text(), d.players[first].displayName.left(24));

        auto *list = pairing->findChild<QListWidget *>(QStringLiteral("List1"));
        doubleClickLine(list, 1);
        doubleClickLine(list, 2);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(d.playoff.cell(1, 2), second);
        QCOMPARE(c1->text(), d.players[second].displayName.left(24));

        // Tab from the first entrant reaches the second; Enter makes it win.
        c1->setFocus();
        QTest::keyClick(c1, Qt::Key_Tab);
        auto *c2 = bracket->findChild<QPushButton *>(QStringLiteral("C2"));
        QTRY_VERIFY(c2->hasFocus());
        QTest::keyClick(c2, Qt::Key_Return);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        const PlayoffBracket saved = PlayoffPlacings::readBracket(fileOf(program, "elim.dat"), TextCodec()).bracket;
        QCOMPARE(saved.cell(2, 3), 2);
        QCOMPARE(bracket->findChild<QPushButton *>(QStringLiteral("C17"))->text(),
                 d.players[first].displayName.left(24));
    }

    // Composite Standings' Pre Register into a tournament another running
    // copy holds open: refused with 1039 as opening it is, and nothing is
    // written; once that copy lets go, the file is made.
    void preRegisterRefusesATournamentHeldElsewhere()
    {
        ListingProgram program(QString(), writtenAsList(roundOnePlayed(4), true));
        QVERIFY2(program.isOpen(), qPrintable(program.problems()));
        const QString folder = program.session().data().dataFolder;
        QVERIFY(copyFolderFiles(testDataFolder() + QStringLiteral("/standings/composite/input"), folder));
        FinishedTournament target(QStringLiteral("Qualifier"), 3);
        target.completed(0);
        QVERIFY(target.writeTo(folder, QStringLiteral("TRGT")));
        program.prompter.reset();
        program.run("mnu_q");
        QVERIFY(!program.isOpen());
        program.prompter.reset();
        program.run("mnu_cstand");
        QWidget *composite = program.child(QStringLiteral("frmComposite"));
        QVERIFY(composite != nullptr);
        auto *list = composite->findChild<QListWidget *>(QStringLiteral("List1"));
        QVERIFY(list != nullptr);
        for (int row = 0; row < list->count(); ++row)
            if (!list->item(row)->text().startsWith(QStringLiteral("TRGT")) &&
                !list->item(row)->text().startsWith(Code))
                list->item(row)->setCheckState(Qt::Checked);
        press(composite, "Command1");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        const QString preg =
            TournamentFiles::tournamentFile(folder, QStringLiteral("TRGT"), QStringLiteral("preg.dat"));

        FileTournamentLock otherCopy(TournamentSession::lockFile(folder, QStringLiteral("TRGT")));
        QVERIFY(otherCopy.tryLock().isTaken());
        program.prompter.expect(1610, Prompter::Answer::Ok)
            .expectInput(1609, QStringLiteral("TRGT"))
            .expect(1039)
            .expectInput(1609, QString());
        press(composite, "Command5");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        const MessageCatalogue &catalogue = program.main().catalogue();
        QString refusal;
        for (const ScriptedPrompter::Shown &shown : program.prompter.shown())
            if (shown.number == 1039)
                refusal = shown.text;
        QCOMPARE(refusal, catalogue.message(1039) + QStringLiteral("Qualifier TRGT") +
                              catalogue.message(1040).section(u'\r', 0, 0));
        QVERIFY(!QFile::exists(preg));

        otherCopy.unlock();
        program.prompter.reset();
        program.prompter.expect(1610, Prompter::Answer::Ok)
            .expectInput(1609, QStringLiteral("TRGT"))
            .expectInput(1612, QStringLiteral("2"))
            .expect(1466);
        press(composite, "Command5");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QVERIFY(QFile::exists(preg));
    }

    // A first two-role result whose journal the disk refuses: told as not
    // entered, gone from the records and the list, the scores kept; the next
    // Enter stores it as a first result (no question of a replacement), and
    // Save and Exit saves it.
    void aTwoRoleResultItsJournalRefusesIsNotEntered()
    {
        TournamentData d = roundOnePlayed(4);
        d.header.twoRoleScoring = 1;
        d.matches.clearRound(1);
        d.schedule.clearRound(1);
        for (int t = 1; t <= 2; ++t) {
            d.matches.setValue(1, MatchTable::TableUsed, t, t);
            d.matches.setValue(1, MatchTable::PlayerA, t, 2 * t - 1);
            d.matches.setValue(1, MatchTable::PlayerB, t, 2 * t);
        }
        d.roundStatus.roundsCompleted = 0;
        d.roundStatus.resultsRound = 0;
        ListingProgram program(QString(), writtenAsList(d, true));
        QVERIFY2(program.isOpen(), qPrintable(program.problems()));
        program.prompter.reset();
        program.run("kamp_res");
        QWidget *results = program.child(QStringLiteral("frmResult4"));
        QVERIFY(results != nullptr);
        const auto *outstanding = results->findChild<QListWidget *>(QStringLiteral("List1"));
        const int listed = outstanding->count();
        typeInto(results, "Text2", QStringLiteral("1"));
        typeInto(results, "Text3", QStringLiteral("10"));
        typeInto(results, "Text4", QStringLiteral("3"));
        typeInto(results, "Text5", QStringLiteral("4"));
        typeInto(results, "Text7", QStringLiteral("10"));
        program.prompter.expect(0);
        {
            const FullDiskFor full(QStringLiteral("re01"));
            press(results, "Command1");
        }
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QVERIFY2(program.prompter.shown().constLast().text.startsWith(
                     QStringLiteral("The result of table 1 could not be saved and has not been entered")),
                 qPrintable(program.prompter.shown().constLast().text));
        QVERIFY(!program.session().data().matches.hasResult(1, 1));
        QCOMPARE(outstanding->count(), listed);
        QCOMPARE(results->findChild<QLineEdit *>(QStringLiteral("Text7"))->text(), QStringLiteral("10"));

        press(results, "Command1");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.session().data().matches.value(1, MatchTable::GamesDrawn, 1), 410);
        press(results, "Command2");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(reopenedList(program).matches.value(1, MatchTable::GamesDrawn, 1), 410);
    }

    // The winner and two-role results windows opened only to look and left
    // by their close box: no write, no refusal on a folder that takes none.
    void resultsWindowsLeftUntouchedWriteNothing()
    {
        const std::pair<const char *, const char *> cases[] = {{"tiebreaker-points", "frmResult3"},
                                                               {"two-role-scoring", "frmResult4"}};
        for (const auto &[fixture, window] : cases) {
            ListingProgram program(QString::fromLatin1(fixture));
            QVERIFY2(program.isOpen(), qPrintable(program.problems()));
            program.prompter.reset();
            program.run("kamp_res");
            QWidget *results = program.child(QString::fromLatin1(window));
            QVERIFY2(results != nullptr, window);
            const QMap<QString, QByteArray> files = folderSnapshot(program.folders.dataFolder());
            AtomicFileWriter::setStepSeam([](AtomicFileWriter::Step step, const QString &) {
                const bool changesTheFolder = step == AtomicFileWriter::Step::Create ||
                                              step == AtomicFileWriter::Step::Rename ||
                                              step == AtomicFileWriter::Step::Remove;
                return changesTheFolder ? EROFS : 0;
            });
            clickCloseBox(qobject_cast<QMdiSubWindow *>(results->parentWidget()));
            AtomicFileWriter::setStepSeam({});
            QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
            QCOMPARE(program.prompter.shown().size(), 0);
            QTRY_VERIFY(program.child(QString::fromLatin1(window)) == nullptr);
            QCOMPARE(folderSnapshot(program.folders.dataFolder()), files);
        }
    }
};

SCV_WINDOW_TEST_MAIN(RoundWindowsBesideTest)
#include "RoundWindowsBesideTest.moc"
