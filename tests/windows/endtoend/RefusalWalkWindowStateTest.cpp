// Saving commands whose windows hold more than the records show (a form's
// team, a picked pre-registration, the result shown in the results window,
// a pairing window's button, a results window behind the command), walked
// with the disk refusing each file they write, in turn (RefusalWalk).
// Beyond what the walk checks, each window keeps what it held, and the
// organiser's next step on a sound disk acts on it once: the team is
// enrolled once, the picked pre-registration takes the change, the result
// shown is deleted, the round is paired, the round's results or the round
// itself are deleted.

#include "support/RefusalWalk.h"
#include "windows/endtoend/WalkScenes.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <memory>
#include <utility>

using namespace scv;
using namespace scv::test;
using namespace scv::endtoend;

namespace {

using Answer = Prompter::Answer;

#define SCV_SCRIPT_KEPT(program) QVERIFY2((program).prompter.verify(), qPrintable((program).problems()))

// How often the team typed is enrolled, and how often pre-registered.
std::pair<int, int> timesStored(const TournamentData &d)
{
    std::pair<int, int> times{0, 0};
    for (const TeamRecord &team : d.teams)
        times.first += team.name == QStringLiteral("Elm Trees") ? 1 : 0;
    for (const PreRegisteredTeam &team : d.preRegisteredTeams)
        times.second += team.name == QStringLiteral("Elm Trees") ? 1 : 0;
    return times;
}

// After a refused En&roll of the new-team form: the form holds the team
// typed while nothing of it is stored, and is gone once the disk holds the
// team (pre-registered, or enrolled); never stored twice. The organiser's
// next step enrols it once: En&roll again in the form, or the team's line
// and Enroll Team in the team window.
void newTeamEnrolledOnceAfter(ListingProgram &program)
{
    const auto stored = timesStored(program.session().data());
    QWidget *form = newTeamForm(program);
    if (form != nullptr) {
        QCOMPARE(stored, std::make_pair(0, 0));
        SCV_DO(newTeamStaysTyped(program));
        program.prompter.reset();
        press(form, "Command4");
    } else {
        QVERIFY2(stored == std::make_pair(1, 0) || stored == std::make_pair(0, 1),
                 qPrintable(QStringLiteral("enrolled %1, pre-registered %2").arg(stored.first).arg(stored.second)));
        if (stored.second == 1) {
            auto *list = childOf<QListWidget>(program, "frmTeam3", "List3");
            QVERIFY(list);
            const auto found = list->findItems(QStringLiteral("Elm Trees"), Qt::MatchExactly);
            QCOMPARE(found.size(), 1);
            program.prompter.reset();
            doubleClickLine(list, list->row(found.first()));
            press(program.child(QStringLiteral("frmTeam3")), "Command11");
        }
    }
    settleEvents();
    SCV_SCRIPT_KEPT(program);
    QVERIFY(newTeamForm(program) == nullptr);
    QCOMPARE(timesStored(program.session().data()), std::make_pair(1, 0));
    const std::optional<TournamentData> onDisk = recordsOnDisk(program.session());
    QVERIFY(onDisk);
    QCOMPARE(timesStored(*onDisk), std::make_pair(1, 0));
}

// The results window with table 101's result entered, and shown again by
// its number, "X" ready to delete it.
void resultShown(ListingProgram &program)
{
    SCV_DO(resultEntered(program));
    typeInto(program.child(QStringLiteral("frmResult")), "Text2", QStringLiteral("101"));
    QVERIFY(childOf<QPushButton>(program, "frmResult", "Command13")->isVisible());
}

// After a refused deletion the result stands and the window shows it, its
// table and scores, "X" ready; pressed again on a sound disk, it deletes it.
void resultStillShownAndDeletedAfter(ListingProgram &program)
{
    const int round = program.session().data().roundStatus.currentRound;
    QVERIFY(program.session().data().matches.hasResult(round, 1));
    for (const auto &[box, text] : {std::pair{"Text2", "101"}, std::pair{"Text3", "2"}, std::pair{"Text4", "0"}})
        QCOMPARE(childOf<QLineEdit>(program, "frmResult", box)->text(), QString::fromLatin1(text));
    auto *cancel = childOf<QPushButton>(program, "frmResult", "Command13");
    QVERIFY(cancel->isVisible());
    program.prompter.reset();
    program.prompter.expect(1115, Answer::Ok);
    QTest::mouseClick(cancel, Qt::LeftButton);
    SCV_SCRIPT_KEPT(program);
    QVERIFY(!program.session().data().matches.hasResult(round, 1));
    const std::optional<TournamentData> onDisk = recordsOnDisk(program.session());
    QVERIFY(onDisk);
    QVERIFY(!onDisk->matches.hasResult(round, 1));
    QCOMPARE(childOf<QLineEdit>(program, "frmResult", "Text2")->text(), QString());
}

// The single-elimination pairing window, opened by F7 on round 1
// completed, with the players written as the program holds them.
void eliminationPairingOpen(ListingProgram &program)
{
    SCV_DO(writePlayersAsHeld(program));
    QTest::keyClick(&program.main(), Qt::Key_F7);
    QVERIFY(program.child(QStringLiteral("frmRunde3")));
    QCOMPARE(program.session().data().roundStatus.currentRound, 1);
}

// After a refused pairing the window stays in front with "&Pair" enabled
// and focused, and Enter pairs the round on a sound disk.
void pairReadyAndPairingAfter(ListingProgram &program)
{
    QWidget *window = program.child(QStringLiteral("frmRunde3"));
    QVERIFY(window);
    auto *pair = window->findChild<QPushButton *>(QStringLiteral("Command1"));
    QVERIFY(pair->isEnabled());
    QCOMPARE(QApplication::focusWidget(), pair);
    QCOMPARE(program.session().data().roundStatus.currentRound, 1);
    program.prompter.reset();
    program.prompter.expect(825);
    QTest::keyClick(pair, Qt::Key_Return);
    SCV_SCRIPT_KEPT(program);
    const std::optional<TournamentData> onDisk = recordsOnDisk(program.session());
    QVERIFY(onDisk);
    QCOMPARE(onDisk->roundStatus.currentRound, 2);
}

// The result of table 1 of round 1 entered and the results window left by
// Save and Exit (hidden, its round saved), Setup open.
void resultLeftAndSetupOpen(ListingProgram &program)
{
    SCV_DO(firstResultEntered(program));
    press(program.child(QStringLiteral("frmResult")), "Command2");
    QVERIFY(program.child(QStringLiteral("frmResult")) == nullptr);
    QCOMPARE(program.session().data().roundStatus.resultsRound, 1);
    QVERIFY(recordsUnlikeFiles(program.session()).isEmpty());
    program.run("mnu_su");
    QVERIFY(program.child(QStringLiteral("frmSetup")));
}

// After a refused conversion Setup stays in front, the round's result
// kept; the toggle pressed again on a sound disk deletes it and says so.
void conversionDoneAfter(ListingProgram &program)
{
    QCOMPARE(inFront(program).section(QLatin1Char(' '), 0, 0), QStringLiteral("frmSetup"));
    QCOMPARE(program.session().data().roundStatus.resultsRound, 1);
    program.prompter.reset();
    program.prompter.expect(3, Answer::Ok).expect(302);
    press(program.child(QStringLiteral("frmSetup")), "PCToggle");
    SCV_SCRIPT_KEPT(program);
    const std::optional<TournamentData> onDisk = recordsOnDisk(program.session());
    QVERIFY(onDisk);
    QCOMPARE(onDisk->roundStatus.resultsRound, 0);
    QVERIFY(!onDisk->matches.hasResult(1, 1));
    QCOMPARE(inFront(program).section(QLatin1Char(' '), 0, 0), QStringLiteral("frmSetup"));
}

// After a refused F7 the round is still paired; F7 again on a sound disk
// deletes it.
void roundDeletedAfter(ListingProgram &program)
{
    QCOMPARE(program.session().data().roundStatus.currentRound, 2);
    program.prompter.reset();
    program.prompter.answerWhenever(6, Answer::Ok)
        .answerWhenever(12, Answer::Ok)
        .answerWhenever(1354, Answer::No)
        .answerWhenever(1461, Answer::Ok);
    QTest::keyClick(&program.main(), Qt::Key_F7);
    SCV_SCRIPT_KEPT(program);
    QVERIFY(program.child(QStringLiteral("frmResult")) == nullptr);
    const std::optional<TournamentData> onDisk = recordsOnDisk(program.session());
    QVERIFY(onDisk);
    QCOMPARE(onDisk->roundStatus.currentRound, 1);
    QCOMPARE(program.session().data().roundStatus.currentRound, 1);
}

QList<WalkCommand> commands()
{
    return {
        // En&roll of the new-team form: the team is pre-registered (a unit
        // of its own), then enrolled with its seats as the team list shows
        // them (another). Once the disk holds the team the form goes: a
        // refused enrollment leaves the team pre-registered, listed, to be
        // enrolled from its line; a refused pre-registration keeps the form
        // with what was typed.
        {
            .name = "New Team's Enroll",
            .fixture = "team",
            .prepare = newTeamTypedIn,
            .act = [](ListingProgram &program) { press(newTeamForm(program), "Command4"); },
            .asked = {},
            .toldWhenSaved = {},
            .check = newTeamEnrolledOnceAfter,
            .adjust = beforeTheFirstPairing,
            .placesAfterRefusal = {{QStringLiteral("frmTeam3"), "Command11", QStringLiteral("peam.dat"), 2},
                                   {QStringLiteral("frmTeam3"), "Command11", QStringLiteral("team.dat")},
                                   {QStringLiteral("frmTeam3"), "Command11", QStringLiteral("delt.dat")},
                                   {QStringLiteral("frmTeam3"), "Command11", QStringLiteral("fast.dat")},
                                   {QStringLiteral("frmTeam3"), "Command11", QStringLiteral("rund.dat")}},
        },
        // "X" on the result of a table of the current round: the tables,
        // the schedules and the players with the journals' removal, one
        // unit. Refused, the result stands and stays shown.
        {
            .name = "Results window: X on a result of the current round",
            .fixture = "swiss-in-progress",
            .prepare = resultShown,
            .act =
                [](ListingProgram &program) {
                    QTest::mouseClick(childOf<QPushButton>(program, "frmResult", "Command13"), Qt::LeftButton);
                },
            .asked = {{1115, Answer::Ok}},
            .toldWhenSaved = {},
            .check = resultStillShownAndDeletedAfter,
        },
        // Pair in the single-elimination window: refused, the window stays
        // with Pair enabled and focused, as the Swiss and pod windows do.
        {
            .name = "Single elimination pairing window: Pair",
            .fixture = "single-elimination",
            .prepare = eliminationPairingOpen,
            .act = [](ListingProgram &program) { press(program.child(QStringLiteral("frmRunde3")), "Command1"); },
            .asked = {},
            .toldWhenSaved = {825},
            .check = pairReadyAndPairingAfter,
        },
        // Setup's point conversion with a result of round 1 entered and the
        // results window left: the round's results go in a unit of their
        // own, and the hidden results window it closes has nothing to save
        // again, nor to tell before 302.
        {
            .name = "Setup's point conversion with the results window left",
            .fixture = "",
            .prepare = resultLeftAndSetupOpen,
            .act = [](ListingProgram &program) { press(program.child(QStringLiteral("frmSetup")), "PCToggle"); },
            .asked = {{3, Answer::Ok}},
            .toldWhenSaved = {302},
            .check = conversionDoneAfter,
            .build = roundOneOfFour(),
        },
        // F7 with the results window open after a result: the window saves
        // its round as it goes, then the round's deletion is a unit of its
        // own. Refused after the window's save reached the disk, the
        // organiser hears that what was saved before stands.
        {
            .name = "F7 with the results window open",
            .fixture = "swiss-in-progress",
            .prepare = resultEntered,
            .act = [](ListingProgram &program) { QTest::keyClick(&program.main(), Qt::Key_F7); },
            .asked = {{6, Answer::Ok}, {1354, Answer::No}, {1461, Answer::Ok}},
            .toldWhenSaved = {},
            .check = roundDeletedAfter,
            // Once the results window's save is on disk the window has gone,
            // whatever becomes of the deletion: the status panel is in front.
            .placesAfterRefusal = {{QStringLiteral("Status"), "List1", QStringLiteral("kold.dat")},
                                   {QStringLiteral("Status"), "List1", QStringLiteral("bold.dat")},
                                   {QStringLiteral("Status"), "List1", QStringLiteral("kamp.dat"), 2},
                                   {QStringLiteral("Status"), "List1", QStringLiteral("skem.dat"), 2},
                                   {QStringLiteral("Status"), "List1", QStringLiteral("rund.dat"), 2}},
        },
    };
}

} // namespace

class RefusalWalkWindowStateTest : public QObject
{
    Q_OBJECT

private slots:
    void eachFileRefusedInTurn_data() { addWalkRows(commands()); }
    void eachFileRefusedInTurn() { walkCurrentRow(commands()); }
};

SCV_WINDOW_TEST_MAIN(RefusalWalkWindowStateTest)
#include "RefusalWalkWindowStateTest.moc"
