// Changes the windows hold until their save, laid down after another window
// moved the tournament on beside them: Setup's point values, the tiebreaker
// system, the event information's number, format and three-judge system, a
// provisional playoff draw and a player typed in the players window. However
// the change is laid down (the window's save, its close box answered OK at
// 1005, Close Tournament, Exit), it is checked as its own click would check it
// now: refused in the click's words with nothing written, the window keeping
// what else was typed and showing the setting as it stands, or asked again.
// Work that another window made unsavable altogether (the window is for what
// the tournament no longer is, or for a team or a stage that is gone) is
// told once at every closing, which then goes on: the walk takes the windows
// from those the assembly registers, and fails on one it does not describe.
//
// The controls whose click checks the tournament and whose effect waits for a
// save, and where they are tested:
// - Setup's point conversion and pairing on enrollment, the event
//   information's format: HeaderWindowsWaitingTest;
// - Setup's six point boxes, the tiebreaker options' system (and the window's
//   own rule of match points), the event information in a tournament no
//   longer sanctioned and its three-judge system, the playoff pairing
//   window's provisional draw, the players window's membership number: here;
// - the bye value and the rounds, which Setup's save asks about itself, the
//   numbers by round, Pod Management's pods and the held picks: their own
//   tests (SetupWindowTest, HeaderWindowsWaitingTest, MoveWalk*).

#include "common/OvertakenWork.h"
#include "support/WalkRegistry.h"
#include "windows/endtoend/WaitingScenes.h"

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace scv;
using namespace scv::test;
using namespace scv::endtoend;

namespace {

using Answer = Prompter::Answer;

std::unique_ptr<ListingProgram> fixtureAdjusted(const char *fixture,
                                                const std::function<void(TournamentData &)> &adjust)
{
    WalkCommand command{};
    command.name = "waiting changes";
    command.fixture = fixture;
    command.adjust = adjust;
    return programFor(command);
}

QString message(ListingProgram &program, int number)
{
    return program.main().catalogue().message(number);
}

QString withOvertaken(ListingProgram &program, int number, int setting)
{
    return message(program, number) + QStringLiteral("\r") +
           OvertakenWork::settingOvertaken(message(program, setting).trimmed(), false);
}

// A private Swiss of four on match points (3 for a bye, as the sanctioned
// toggle shows it), round 1 paired, no result.
SmallSwissEvent matchPoints()
{
    return fourPlayers(SmallSwissEvent().with([](TournamentHeader &h) { h.byePoints = 3; }));
}

std::unique_ptr<ListingProgram> matchPointsRoundOne()
{
    return programOn(matchPoints().roundOnePaired().written());
}

// The same on game points (2 a game won, 1 drawn).
std::unique_ptr<ListingProgram> gamePointsRoundOne()
{
    return programOn(gamePointsOfFour().roundOnePaired().written());
}

// A sanctioned Swiss in Standard (win percentage), before round 1, of four
// players or of sixteen.
std::unique_ptr<ListingProgram> sanctionedBeforeRoundOne(int players = 4)
{
    SmallSwissEvent event = sanctionedStandard();
    for (int p = 1; p <= players; ++p)
        event.player(QStringLiteral("Player"), QStringLiteral("Number %1").arg(p));
    return programOn(event.written());
}

// Round 1's two results entered in the results window: the round is completed.
void roundOneCompleted(ListingProgram &program)
{
    program.run("kamp_res");
    SCV_DO(enterResult(program, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0")));
    SCV_DO(enterResult(program, QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("2")));
    settleEvents();
    if (QWidget *results = program.child(QStringLiteral("frmResult")))
        pressEscape(results);
    settleEvents();
    QCOMPARE(onDisk(program).roundStatus.roundsCompleted, 1);
}

// Setup opened, the sanctioned toggle pressed twice (which unlocks the point
// boxes of a private tournament), and a point box typed.
void setupPointTyped(ListingProgram &program, const char *box, const QString &value)
{
    program.run("mnu_su");
    QWidget *setup = program.child(QStringLiteral("frmSetup"));
    QVERIFY(setup);
    press(setup, "SanctToggle");
    press(setup, "SanctToggle");
    typeInto(setup, box, value);
    QCOMPARE(boxOf(program, "frmSetup", box), value);
}

// Setup opened, its toggles pressed and saved ("Setup saved"), and what is
// asked after that answered.
void setupSavedWith(ListingProgram &program, const QByteArrayList &toggles,
                    const QList<QPair<int, Answer>> &askedAfter = {})
{
    program.run("mnu_su");
    QWidget *setup = program.child(QStringLiteral("frmSetup"));
    QVERIFY(setup);
    for (const QByteArray &toggle : toggles)
        press(setup, toggle.constData());
    program.prompter.expect(272);
    for (const auto &[number, answer] : askedAfter)
        program.prompter.expect(number, answer);
    press(setup, "Command2");
    settleEvents();
}

// The event information's format list entry of code, double-clicked.
void doubleClickFormat(ListingProgram &program, int code)
{
    auto *formats = childOf<QListWidget>(program, "cstaff", "List2");
    QVERIFY(formats);
    for (int row = 0; row < formats->count(); ++row) {
        if (formats->item(row)->data(Qt::UserRole).toInt() == code) {
            doubleClickLine(formats, row);
            return;
        }
    }
    QFAIL("no such format");
}

// A waiting change that another window made no longer fit: laid down any way,
// it is refused in the click's words, nothing is written, and the window stays
// with the setting shown as it stands.
struct RefusedScene
{
    const char *name;
    std::function<std::unique_ptr<ListingProgram>()> open;
    const char *window;
    const char *save;
    // Opens the window and holds the change, as the organiser does.
    std::function<void(ListingProgram &)> hold;
    // Another window moves the tournament on.
    std::function<void(ListingProgram &)> beside;
    int number;
    std::function<QString(ListingProgram &)> told;
    // The window after the refusal.
    std::function<void(ListingProgram &)> shown;
    // The change makes the window's whole work unsavable: a closing tells it
    // once and goes on (the walk over unsavable work), so only the window's
    // own save is refused here.
    bool unsavable = false;
};

const QString TypedNumber = QStringLiteral("01-02-99999");

const QList<RefusedScene> &refusedScenes()
{
    static const QList<RefusedScene> table = {
        {"match win points typed, round 1 completed beside", matchPointsRoundOne, "frmSetup", "Command2",
         [](ListingProgram &program) { setupPointTyped(program, "PMWtxt", QStringLiteral("5")); }, roundOneCompleted,
         309, [](ListingProgram &program) { return withOvertaken(program, 309, 281); },
         [](ListingProgram &program) {
             QCOMPARE(boxOf(program, "frmSetup", "PMWtxt"), QStringLiteral("3"));
             QVERIFY(childOf<QLineEdit>(program, "frmSetup", "PMWtxt")->isReadOnly());
         }},
        {"game win points typed on game points, round 1 completed beside", gamePointsRoundOne, "frmSetup", "Command2",
         [](ListingProgram &program) {
             program.run("mnu_su");
             typeInto(program.child(QStringLiteral("frmSetup")), "PDWtxt", QStringLiteral("4"));
         },
         roundOneCompleted, 309, [](ListingProgram &program) { return withOvertaken(program, 309, 278); },
         [](ListingProgram &program) {
             QCOMPARE(boxOf(program, "frmSetup", "PDWtxt"), QStringLiteral("2"));
             QVERIFY(childOf<QLineEdit>(program, "frmSetup", "PDWtxt")->isReadOnly());
         }},
        {"a number and a format typed, the tournament made private beside", [] { return sanctionedBeforeRoundOne(); },
         "cstaff", "cmdSave",
         [](ListingProgram &program) {
             program.run("mnu_chs");
             typeInto(program.child(QStringLiteral("cstaff")), "Text6", TypedNumber);
             SCV_DO(doubleClickFormat(program, 76));
             QCOMPARE(boxOf(program, "cstaff", "Text20"), QStringLiteral("76"));
         },
         [](ListingProgram &program) { setupSavedWith(program, {"SanctToggle"}); }, 21,
         [](ListingProgram &program) {
             return message(program, 21) + QStringLiteral("\r") + OvertakenWork::windowOvertaken(false);
         },
         [](ListingProgram &program) {
             QCOMPARE(boxOf(program, "cstaff", "Text6"), TypedNumber);
             QCOMPARE(boxOf(program, "cstaff", "Text20"), QStringLiteral("76"));
         },
         true},
        {"the three-judge system, a 17th player enrolled beside", [] { return sanctionedBeforeRoundOne(16); }, "cstaff",
         "cmdSave",
         [](ListingProgram &program) {
             program.run("mnu_chs");
             press(program.child(QStringLiteral("cstaff")), "Command3");
             QCOMPARE(childOf<QPushButton>(program, "cstaff", "Command3")->text(), QStringLiteral("Yes"));
             QCOMPARE(boxOf(program, "cstaff", "Text10"), QStringLiteral("33333"));
         },
         [](ListingProgram &program) {
             QWidget *players = playersWindow(program);
             typeInto(players, "Text3", member(17));
             typeInto(players, "Text2", QStringLiteral("Late"));
             typeInto(players, "Text10", QStringLiteral("Comer"));
             press(players, "Command1");
             settleEvents();
             QCOMPARE(onDisk(program).playerCount(), 17);
             press(players, "Command2");
             settleEvents();
             QVERIFY(program.child(QStringLiteral("frmSpillere")) == nullptr);
         },
         1505, [](ListingProgram &program) { return withOvertaken(program, 1505, 1171); },
         [](ListingProgram &program) {
             const TournamentHeader &h = program.session().data().header;
             QCOMPARE(childOf<QPushButton>(program, "cstaff", "Command3")->text(), message(program, 179));
             QCOMPARE(boxOf(program, "cstaff", "Text10"),
                      h.headJudgeNumber.toNumber() > 999 ? h.headJudgeNumber.toString() : QString());
             QCOMPARE(boxOf(program, "cstaff", "Text1"), h.headJudgeName);
             QCOMPARE(inFront(program), QStringLiteral("cstaff / Text10"));
         }},
    };
    return table;
}

// The players window of a private tournament, a player's names typed.
void playerTyped(ListingProgram &program)
{
    QWidget *players = playersWindow(program);
    QVERIFY(players);
    QVERIFY(childOf<QLineEdit>(program, "frmSpillere", "Text3")->isHidden());
    typeInto(players, "Text2", QStringLiteral("Eve"));
    typeInto(players, "Text10", QStringLiteral("Lund"));
}

// ---- Work another window made unsavable, met by every closing ----

// A window holding work that another window's change beside it makes
// unsavable: whatever is typed there, its save refuses it now.
struct UnsavableScene
{
    const char *name;
    // The window the assembly registers that holds the work (the new-team
    // form is the team window's).
    const char *registered;
    // The window whose own close box is walked, and which is in front when
    // the work is told.
    const char *frame;
    // The fixture's confirmation when the tournament opens again.
    const char *confirmed;
    std::function<std::unique_ptr<ListingProgram>()> open;
    std::function<void(ListingProgram &)> hold;
    // The change beside; where it closes the window itself (closesIt), it is
    // the one closing walked, and it expects what it asks, the words
    // included (answered OK).
    std::function<void(ListingProgram &)> beside;
    // How the words told at the closing begin.
    const char *told;
    // Whether the files hold the work.
    std::function<bool(const TournamentData &)> written;
    bool closesIt = false;
};

// A pre-registered team's city typed over its line in the team window.
const QString TypedCity = QStringLiteral("Typed Town");

// The first pre-registered team of the team window's list, double-clicked.
void preRegisteredTeamPicked(ListingProgram &program)
{
    QVERIFY(teamWindow(program));
    auto *list = teamChild<QListWidget>(program, "List3");
    QVERIFY(list && list->isVisible());
    int row = 0;
    while (row < list->count() && list->item(row)->text().startsWith(QLatin1Char(' ')))
        ++row;
    QVERIFY(row < list->count());
    doubleClickLine(list, row);
    QVERIFY(!teamChild<QLineEdit>(program, "Text6")->text().isEmpty());
    typeInto(teamWindow(program), "Text8", TypedCity);
}

bool holdsPlayerNamed(const TournamentData &d, const QString &first)
{
    for (const PlayerRecord &p : d.players) {
        if (p.firstName == first)
            return true;
    }
    return false;
}

const QList<UnsavableScene> &unsavableScenes()
{
    static const QList<UnsavableScene> table = {
        {"the tiebreaker options changed, Setup's save takes the tournament off match points", "frmTieOpt", "frmTieOpt",
         "", [] { return programOn(matchPoints().written()); },
         [](ListingProgram &program) {
             program.run("mnu_chtie");
             QWidget *options = program.child(QStringLiteral("frmTieOpt"));
             QVERIFY(options);
             press(options, "Check3");
         },
         [](ListingProgram &program) {
             setupSavedWith(program, {"SanctToggle", "SanctToggle", "PCToggle"}, {{0, Answer::Ok}});
             QCOMPARE(program.session().data().header.matchPointSystem, 0);
         },
         "The tiebreaker options changed here cannot be saved: the tournament was taken off match points",
         [](const TournamentData &d) { return d.roundStatus.resetTiebreakersAtCut == 1; }, true},
        {"the event information typed, the tournament made private", "cstaff", "cstaff", "",
         [] { return sanctionedBeforeRoundOne(); },
         [](ListingProgram &program) {
             program.run("mnu_chs");
             typeInto(program.child(QStringLiteral("cstaff")), "Text6", TypedNumber);
         },
         [](ListingProgram &program) { setupSavedWith(program, {"SanctToggle"}); },
         "The event information changed here cannot be saved: the tournament was made not sanctioned",
         [](const TournamentData &d) { return d.header.sanctioningNumber == TypedNumber; }},
        {"a new team typed in the new-team form, round 1 paired", "frmTeam3", "frmTeam3", "team", goldBeesComplete,
         newTeamTypedIn, pairRoundOne, "The new team Elm Trees cannot be saved: round 1 was paired",
         [](const TournamentData &d) {
             for (const PreRegisteredTeam &team : d.preRegisteredTeams) {
                 if (team.name.trimmed() == QStringLiteral("Elm Trees"))
                     return true;
             }
             for (const TeamRecord &team : d.teams) {
                 if (team.name.trimmed() == QStringLiteral("Elm Trees"))
                     return true;
             }
             return false;
         }},
        {"a pre-registered team's city typed in the team window, round 1 paired", "frmTeam3", "frmTeam3", "team",
         goldBeesComplete, preRegisteredTeamPicked, pairRoundOne, "What was typed for the pre-registered team ",
         [](const TournamentData &d) {
             for (const PreRegisteredTeam &team : d.preRegisteredTeams) {
                 if (team.city == TypedCity)
                     return true;
             }
             return false;
         }},
        {"a new player typed for a team's empty seat, the team deleted in the players window", "frmTeam3", "frmTeam3",
         "team", teamsBeforePairing, seatTypedForGoldBees, goldBeesDeleted,
         "The player typed for seat B of Gold Bees cannot be saved: the team was deleted",
         [](const TournamentData &d) { return holdsPlayerNamed(d, QStringLiteral("Nils")); }},
    };
    return table;
}

// The registered windows whose work no change beside them (the tournament
// made sanctioned or private, its point system, a round paired, a team
// dropped or deleted) leaves unsavable, each with why.
struct NoUnsavableWork
{
    const char *form;
    const char *why;
};

const QList<NoUnsavableWork> &windowsWithoutUnsavableWork()
{
    static const QList<NoUnsavableWork> table = {
        {"Help", "the history, to read"},
        {"Help2", "the ReadMe, to read"},
        {"Klokke", "the round clock: a time, for no record"},
        {"hovedmenu", "the tournament list"},
        {"frmBackup", "copies the files; holds no work"},
        {"frmClean", "removes other tournaments' files"},
        {"frmComposite", "standings over other tournaments"},
        {"frmCreate2", "creates other tournaments"},
        {"frmClan", "the program's clan codes"},
        {"frmKValue", "a K-value typed, for no record"},
        {"frmOldPin", "a number typed to convert, for no record"},
        {"frmLocal2", "the organiser's own file of local players"},
        {"frmInq", "Queries: a view"},
        {"frmProgReport", "a view"},
        {"frmREF", "result slips: the tables to print"},
        {"frmRepair", "a view of the re-pairings"},
        {"frmSeatall", "a view of the seating"},
        {"frmSelect", "a random draw shown"},
        {"frmStilling", "a view of the standings"},
        {"frmStanRange", "a range of rounds for a view"},
        {"frmQuenmoor", "writes coverage files where the organiser names"},
        {"search", "a name typed to find"},
        {"frmPlayoff", "a provisional draw, which every closing drops (aProvisionalDrawKeepsNoBracket...)"},
        {"frmPlayoff2", "each winner clicked is saved as it is clicked"},
        {"frmRunde2", "pairs the round as it stands when its Pair is pressed"},
        {"frmRunde3", "pairs the round as it stands when its Pair is pressed"},
        {"frmPbyPod", "re-pairs a pod as it stands when pressed"},
        {"freepair4", "pairs made by hand for a round paired anew beside are told and dropped as they are laid "
                      "down (OvertakenWork::roundPairing); nothing is left to stop a closing again"},
        {"frmFreepod", "players gone from the pods beside are told and their seats emptied; the pods left "
                       "can be saved"},
        {"frmResult", "a result typed for a pair the round no longer seats is told and let go (pairGone); "
                      "results entered are saved with the round"},
        {"frmResult2", "results of pairing on enrollment, saved with the round as they stand"},
        {"frmResult3", "a winner's button enters its result at once"},
        {"frmResult4", "a winner's button enters its result at once"},
        {"premier", "an edit overtaken beside is told and the editor shows what is saved (editOvertaken)"},
        {"premiert", "an edit overtaken beside is told and the editor shows what is saved (editOvertaken)"},
        {"frmSetup", "a setting the tournament no longer allows is told and shown as saved (309, 304), the rest "
                     "saved: the next closing completes (aChangeNoLongerFittingIsRefusedAsItsClickIsNow)"},
        {"frmSpillere", "a player typed: once the tournament is sanctioned his membership number is asked in "
                        "words in its box, and with it typed he is enrolled (thePlayersWindowAsksForTheNumber...)"},
        {"frmWarn", "a penalty's player or judge gone beside is told and let go (PenaltyPicksTest)"},
        {"frmJudge2", "judges stand whatever the tournament's state; a number without a name stops at its box "
                      "in words (BoxClosingWalkTest)"},
        {"multievent", "sanctioning numbers by round: a round number the tournament no longer has stops at its "
                       "box in words (HeaderWindowsWaitingTest)"},
        {"frmZRLFile", "the report's sanctioning number: a part refused stops at its box in words "
                       "(BoxClosingWalkTest)"},
    };
    return table;
}

} // namespace

class WaitingChangesTest : public QObject
{
    Q_OBJECT

private slots:
    void aChangeNoLongerFittingIsRefusedAsItsClickIsNow_data()
    {
        QTest::addColumn<int>("scene");
        QTest::addColumn<int>("way");
        for (int s = 0; s < refusedScenes().size(); ++s) {
            const RefusedScene &scene = refusedScenes()[s];
            const QList<Applying> ways = applyings(scene.window, scene.save);
            for (int w = 0; w < ways.size(); ++w) {
                if (!scene.unsavable || !ways[w].asks)
                    QTest::addRow("%s, laid down by %s", scene.name, ways[w].name) << s << w;
            }
        }
    }
    void aChangeNoLongerFittingIsRefusedAsItsClickIsNow()
    {
        QFETCH(int, scene);
        QFETCH(int, way);
        const RefusedScene &row = refusedScenes()[scene];
        const Applying applying = applyings(row.window, row.save)[way];
        const std::unique_ptr<ListingProgram> program = row.open();
        QVERIFY(program->isOpen());
        SCV_DO(row.hold(*program));
        QWidget *window = program->child(QString::fromLatin1(row.window));
        QVERIFY(window);
        SCV_DO(row.beside(*program));
        SCV_DO(scriptRan(*program));
        QCOMPARE(program->child(QString::fromLatin1(row.window)), window);
        const QMap<QString, QByteArray> files = folderSnapshot(program->folders.dataFolder());

        if (applying.asks)
            program->prompter.expect(1005, Answer::Ok);
        program->prompter.expect(row.number);
        applying.apply(*program, window);
        settleEvents();
        QVERIFY2(program->prompter.verify(), qPrintable(program->problems()));
        QCOMPARE(program->prompter.shown().constLast().text, row.told(*program));
        program->prompter.reset();
        QVERIFY(program->isOpen());
        QCOMPARE(folderSnapshot(program->folders.dataFolder()), files);
        QCOMPARE(program->child(QString::fromLatin1(row.window)), window);
        SCV_DO(row.shown(*program));
    }

    // Setup's match points typed with round 1 paired and no result; a result
    // is entered beside it. However the points are laid down, the question of
    // a late change of point values is asked as a click in the box now asks
    // it: OK saves the points with round 1's results deleted, Cancel takes the
    // points back and writes nothing.
    void setupsPointsAskAgainOnceResultsAreEntered_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<bool>("ok");
        const QList<Applying> ways = applyings("frmSetup", "Command2");
        for (int w = 0; w < ways.size(); ++w) {
            QTest::addRow("laid down by %s, OK", ways[w].name) << w << true;
            QTest::addRow("laid down by %s, Cancel", ways[w].name) << w << false;
        }
    }
    void setupsPointsAskAgainOnceResultsAreEntered()
    {
        QFETCH(int, way);
        QFETCH(bool, ok);
        const Applying applying = applyings("frmSetup", "Command2")[way];
        const std::unique_ptr<ListingProgram> program = matchPointsRoundOne();
        QVERIFY(program->isOpen());
        SCV_DO(setupPointTyped(*program, "PMWtxt", QStringLiteral("5")));
        QWidget *setup = program->child(QStringLiteral("frmSetup"));
        SCV_DO(firstResultEntered(*program));
        pressEscape(program->child(QStringLiteral("frmResult")));
        settleEvents();
        SCV_DO(scriptRan(*program));
        QVERIFY(onDisk(*program).matches.hasResult(1, 1));
        const QMap<QString, QByteArray> files = folderSnapshot(program->folders.dataFolder());

        if (applying.asks)
            program->prompter.expect(1005, Answer::Ok);
        program->prompter.expect(3, ok ? Answer::Ok : Answer::Cancel);
        if (ok)
            program->prompter.expect(308).expect(272);
        applying.apply(*program, setup);
        settleEvents();
        SCV_DO(scriptRan(*program));
        if (!ok) {
            QVERIFY(program->isOpen());
            QCOMPARE(folderSnapshot(program->folders.dataFolder()), files);
            QCOMPARE(program->child(QStringLiteral("frmSetup")), setup);
            QCOMPARE(boxOf(*program, "frmSetup", "PMWtxt"), QStringLiteral("3"));
            return;
        }
        QVERIFY(program->child(QStringLiteral("frmSetup")) == nullptr);
        const TournamentData saved = onDisk(*program);
        QCOMPARE(saved.header.matchWinPoints, 5);
        QVERIFY(!saved.matches.hasResult(1, 1));
        QCOMPARE(saved.roundStatus.resultsRound, 0);
    }

    // The tiebreaker options holding a system chosen by hand; Setup's save
    // beside them makes the tournament sanctioned (sum of ratios is no longer
    // offered) or leaves match points (the window is for match points only),
    // and closes the options. Made sanctioned, the options ask first, and OK
    // lays nothing down: the refusal is told in the words of the option, and
    // the window stays with the system as saved. Off match points, nothing of
    // the window can be saved any more: that is told once, and the options
    // go with Setup's save, nothing of them written.
    void theTiebreakerSystemChosenIsCheckedWhenSetupClosesIt_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QByteArrayList>("toggles");
        QTest::newRow("sum of ratios, the tournament made sanctioned") << 1318 << QByteArrayList{"SanctToggle"};
        QTest::newRow("sum of ratios, the points converted to own points")
            << 59 << QByteArrayList{"SanctToggle", "SanctToggle", "PCToggle"};
    }
    void theTiebreakerSystemChosenIsCheckedWhenSetupClosesIt()
    {
        QFETCH(int, number);
        QFETCH(QByteArrayList, toggles);
        const std::unique_ptr<ListingProgram> program = programOn(matchPoints().written());
        QVERIFY(program->isOpen());
        program->run("mnu_chtie");
        QWidget *options = program->child(QStringLiteral("frmTieOpt"));
        QVERIFY(options);
        press(options, "Option2");
        QVERIFY(childOf<QRadioButton>(*program, "frmTieOpt", "Option2")->isChecked());
        const QByteArray header = fileBytes(*program, "fast.dat");

        if (number == 59) {
            SCV_DO(setupSavedWith(*program, toggles, {{0, Answer::Ok}}));
            QVERIFY2(program->prompter.verify(), qPrintable(program->problems()));
            const QString told = program->prompter.shown().constLast().text;
            program->prompter.reset();
            QVERIFY2(told.startsWith(QStringLiteral("The tiebreaker options changed here cannot be saved")),
                     qPrintable(told));
            QVERIFY(program->child(QStringLiteral("frmTieOpt")) == nullptr);
            const TournamentData saved = onDisk(*program);
            QVERIFY(fileBytes(*program, "fast.dat") != header); // Setup's save stands
            QCOMPARE(saved.header.matchPointSystem, 0);
            QCOMPARE(saved.header.tiebreakerSystem, 0);
            return;
        }
        SCV_DO(setupSavedWith(*program, toggles, {{1005, Answer::Ok}, {number, Answer::Ok}}));
        QVERIFY2(program->prompter.verify(), qPrintable(program->problems()));
        const QString told = program->prompter.shown().constLast().text;
        program->prompter.reset();
        const QString option = QString(childOf<QRadioButton>(*program, "frmTieOpt", "Option2")->text()).remove(u'&');
        QCOMPARE(told,
                 message(*program, number) + QStringLiteral("\r") + OvertakenWork::settingOvertaken(option, false));
        QCOMPARE(program->child(QStringLiteral("frmTieOpt")), options);
        const TournamentData saved = onDisk(*program);
        QVERIFY(fileBytes(*program, "fast.dat") != header); // Setup's save stands
        QCOMPARE(saved.header.sanctioned, 1);
        QCOMPARE(saved.header.tiebreakerSystem, 1);
        QVERIFY(childOf<QRadioButton>(*program, "frmTieOpt", "Option1")->isChecked());
        QVERIFY(!childOf<QRadioButton>(*program, "frmTieOpt", "Option2")->isEnabled());
        // Its OK now keeps win percentage.
        press(options, "Command1");
        settleEvents();
        SCV_DO(scriptRan(*program));
        QVERIFY(program->child(QStringLiteral("frmTieOpt")) == nullptr);
        QCOMPARE(onDisk(*program).header.tiebreakerSystem, 1);
    }

    // A provisional playoff draw (the last round still played) made in the
    // playoff pairing window, which is then left every way, with the last
    // round completed beside it or nothing changed: no bracket is kept, and
    // the tournament opened again has none.
    void aProvisionalDrawKeepsNoBracketWhicheverWayItIsLeft_data()
    {
        QTest::addColumn<QString>("leaving");
        QTest::addColumn<bool>("completedBeside");
        for (const char *leaving : {"Exit", "its close box", "Close Tournament", "Exit the program"}) {
            QTest::addRow("left by %s", leaving) << QString::fromLatin1(leaving) << false;
            QTest::addRow("left by %s, the last round completed beside", leaving)
                << QString::fromLatin1(leaving) << true;
        }
    }
    void aProvisionalDrawKeepsNoBracketWhicheverWayItIsLeft()
    {
        QFETCH(QString, leaving);
        QFETCH(bool, completedBeside);
        // The fixture's round 2 paired, and made the last round.
        const std::unique_ptr<ListingProgram> program =
            fixtureAdjusted("swiss-in-progress", [](TournamentData &d) { d.header.rounds = 2; });
        QVERIFY(program->isOpen());
        program->prompter.expect(101, Answer::Ok);
        // The fixture's folder holds an empty bracket file: it goes first.
        program->prompter.expect(105, Answer::Ok);
        program->run("playoff");
        QWidget *pairing = program->child(QStringLiteral("frmPlayoff"));
        QVERIFY2(pairing, qPrintable(program->problems()));
        press(pairing, "Command5");
        settleEvents();
        SCV_DO(scriptRan(*program));
        const QString bracket = program->session().data().files.playoff;
        QVERIFY(QFile::exists(bracket));
        QVERIFY(childOf<QListWidget>(*program, "frmPlayoff", "List1")->count() > 0);
        if (completedBeside) {
            program->run("kamp_res");
            const MatchTable &matches = program->session().data().matches;
            const int offset = program->session().data().header.tableOffset;
            for (int table = 1; table <= 4; ++table) {
                QVERIFY(matches.value(2, MatchTable::PlayerA, table) > 0);
                SCV_DO(
                    enterResult(*program, QString::number(table + offset), QStringLiteral("2"), QStringLiteral("0")));
            }
            settleEvents();
            if (QWidget *results = program->child(QStringLiteral("frmResult")))
                pressEscape(results);
            settleEvents();
            SCV_DO(scriptRan(*program));
            QCOMPARE(onDisk(*program).roundStatus.roundsCompleted, 2);
            QCOMPARE(program->child(QStringLiteral("frmPlayoff")), pairing);
        }

        if (leaving == QStringLiteral("Exit"))
            press(pairing, "Command3");
        else if (leaving == QStringLiteral("its close box"))
            closeByItsBox(*program, "frmPlayoff");
        else if (leaving == QStringLiteral("Close Tournament"))
            program->run("mnu_q");
        else
            program->run("mnu_exit");
        settleEvents();
        SCV_DO(scriptRan(*program));
        QVERIFY(program->child(QStringLiteral("frmPlayoff")) == nullptr);
        QVERIFY(!QFile::exists(bracket));
        if (program->isOpen())
            QCOMPARE(program->session().data().playoff.size(), 0);
        const std::unique_ptr<ListingProgram> reopened = reopenedCopy(*program);
        QCOMPARE(reopened->session().data().playoff.size(), 0);
        QCOMPARE(reopened->session().data().roundStatus.roundsCompleted, completedBeside ? 2 : 1);
    }

    // The players window of a private tournament with a player's names typed;
    // Setup makes the tournament sanctioned beside it. The window shows the
    // membership number's box, its Enter says in words that the number is
    // now needed (the names stay typed), and with the number typed the
    // player is enrolled.
    void thePlayersWindowAsksForTheNumberOnceTheTournamentIsSanctioned()
    {
        const std::unique_ptr<ListingProgram> program = programOn(matchPoints().written());
        QVERIFY(program->isOpen());
        SCV_DO(playerTyped(*program));
        SCV_DO(setupSavedWith(*program, {"SanctToggle"}));
        SCV_DO(scriptRan(*program));
        QCOMPARE(onDisk(*program).header.sanctioned, 1);
        QWidget *players = program->child(QStringLiteral("frmSpillere"));
        QVERIFY(players);
        QVERIFY(childOf<QLineEdit>(*program, "frmSpillere", "Text3")->isVisible());
        const QByteArray playersFile = fileBytes(*program, "delt.dat");

        program->prompter.expect(0);
        press(players, "Command1");
        settleEvents();
        QVERIFY2(program->prompter.verify(), qPrintable(program->problems()));
        QCOMPARE(
            program->prompter.shown().constLast().text,
            OvertakenWork::membershipNumberNowAsked(program->session().data().header.numberingSystem.trimmed(), false));
        program->prompter.reset();
        QCOMPARE(fileBytes(*program, "delt.dat"), playersFile);
        QCOMPARE(inFront(*program), QStringLiteral("frmSpillere / Text3"));
        QCOMPARE(boxOf(*program, "frmSpillere", "Text2"), QStringLiteral("Eve"));
        QCOMPARE(boxOf(*program, "frmSpillere", "Text10"), QStringLiteral("Lund"));

        typeInto(players, "Text3", member(5));
        press(players, "Command1");
        settleEvents();
        SCV_DO(scriptRan(*program));
        const TournamentData saved = onDisk(*program);
        QCOMPARE(saved.playerCount(), 5);
        QCOMPARE(saved.players[5].lastName, QStringLiteral("Lund"));
        QCOMPARE(saved.players[5].membershipNumber.toString(), member(5));
    }

    // Work another window made unsavable beside it (the table above), met by
    // every closing: the work is told once in words, with its window in
    // front and nothing asked about it; the closing then completes, nothing
    // of the work is written, and the tournament opens again.
    void workNoLongerSavableIsToldOnceAndTheClosingGoesOn_data()
    {
        QTest::addColumn<int>("scene");
        QTest::addColumn<int>("leaving");
        for (int s = 0; s < unsavableScenes().size(); ++s) {
            const UnsavableScene &scene = unsavableScenes()[s];
            if (scene.closesIt) {
                QTest::addRow("%s", scene.name) << s << -1;
                continue;
            }
            for (int l = 0; l < leavings().size(); ++l)
                QTest::addRow("%s, left by %s", scene.name, leavings()[l].name) << s << l;
        }
    }
    void workNoLongerSavableIsToldOnceAndTheClosingGoesOn()
    {
        QFETCH(int, scene);
        QFETCH(int, leaving);
        const UnsavableScene &row = unsavableScenes()[scene];
        const std::unique_ptr<ListingProgram> program = row.open();
        QVERIFY(program->isOpen());
        SCV_DO(row.hold(*program));
        SCV_DO(scriptRan(*program));
        QVERIFY(program->child(QString::fromLatin1(row.frame)));

        QStringList fronts;
        program->prompter.whenShown([&](const ScriptedPrompter::Shown &) { fronts << frontWindow(*program); });
        const qsizetype shownBefore = program->prompter.shown().size();
        if (row.closesIt) {
            SCV_DO(row.beside(*program));
        } else {
            SCV_DO(row.beside(*program));
            SCV_DO(scriptRan(*program));
            QVERIFY(program->child(QString::fromLatin1(row.frame)));
            fronts.clear();
            program->prompter.expect(0);
            leave(*program, leavings()[leaving], row.frame);
        }
        settleEvents();
        QVERIFY2(program->prompter.verify(), qPrintable(program->problems()));
        program->prompter.whenShown({});
        QList<ScriptedPrompter::Shown> shown = program->prompter.shown().mid(shownBefore);
        // Setup's save tells its own 272 first.
        if (row.closesIt && !shown.isEmpty() && shown.constFirst().number == 272) {
            shown.removeFirst();
            fronts.removeFirst();
        }
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.constFirst().text.startsWith(QString::fromLatin1(row.told)),
                 qPrintable(shown.constFirst().text));
        QCOMPARE(fronts.value(0), QString::fromLatin1(row.frame));
        program->prompter.reset();

        if (row.closesIt)
            QVERIFY(program->child(QString::fromLatin1(row.frame)) == nullptr);
        else
            QVERIFY2(leavingCame(*program, leavings()[leaving], row.frame),
                     qPrintable(QStringLiteral("the closing stops: ") + program->problems()));
        QVERIFY(!row.written(onDisk(*program)));
        const std::unique_ptr<ListingProgram> again = openedAgain(*program, QString::fromLatin1(row.confirmed));
        QVERIFY2(again->isOpen(), qPrintable(again->problems()));
        QVERIFY(!row.written(again->session().data()));
    }

    // Every window the assembly registers is either walked above with the
    // changes that make its work unsavable, or described with why none does.
    void everyRegisteredWindowIsWalkedOrDescribed()
    {
        const std::unique_ptr<ListingProgram> program = programOn(matchPoints().written());
        QVERIFY(program->isOpen());
        QStringList undescribed;
        for (const QString &form : registeredWindows(*program)) {
            const bool walked =
                std::any_of(unsavableScenes().cbegin(), unsavableScenes().cend(),
                            [&form](const UnsavableScene &s) { return form == QLatin1String(s.registered); });
            const bool described =
                std::any_of(windowsWithoutUnsavableWork().cbegin(), windowsWithoutUnsavableWork().cend(),
                            [&form](const NoUnsavableWork &n) { return form == QLatin1String(n.form); });
            if (!walked && !described)
                undescribed << form;
        }
        QVERIFY2(undescribed.isEmpty(), qPrintable(QStringLiteral("not described: ") + undescribed.join(u", ")));
    }
};

SCV_WINDOW_TEST_MAIN(WaitingChangesTest)
#include "WaitingChangesTest.moc"
