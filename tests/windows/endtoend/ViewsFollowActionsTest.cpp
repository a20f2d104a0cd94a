// The views that show what is computed from the records (the standings, a
// player's tiebreakers, the tournament summary, the log listed by Queries,
// the progress report, the master list, the tournament report) left open while the organiser acts elsewhere, through
// the assembled program with real input: after each action the view shows
// what the same view opened anew on a copy of the files shows. The actions
// are those that change what the views count: a late entry given a bye for
// the rounds he missed (in the players window, and the team window's Late
// Entry), a drop whose opponent wins, a correction of a completed round, a
// name saved, a penalty entered (which the views show nothing of), and those
// that write the log alone: a backup and an upload.

#include "support/TestsOwnWrites.h"
#include "support/WalkSteps.h"
#include "support/WalkedWindows.h"
#include "windows/endtoend/WalkScenes.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <algorithm>

using namespace scv;
using namespace scv::test;
using namespace scv::endtoend;

namespace {

constexpr const char *RoundBeingPlayed = "a Swiss round being played";
constexpr const char *EveryRoundPlayed = "every Swiss round played";
constexpr const char *TeamRoundBeingPlayed = "a team round being played";

// The team tournament with its last round paired and no result of it
// entered: a late team takes the bye team's place or a bye.
const WalkStage &teamRoundBeingPlayed()
{
    static const WalkStage stage{
        TeamRoundBeingPlayed,
        "team",
        [](TournamentData &d) {
            const int round = d.roundStatus.currentRound;
            for (MatchTable *tables : {&d.teamMatches, &d.matches}) {
                for (int t = 1; t <= tables->tableCount(); ++t) {
                    for (int item : {MatchTable::GamesWonA, MatchTable::GamesWonB, MatchTable::GamesDrawn})
                        tables->setValue(round, item, t, 0);
                }
            }
            for (ScheduleTable *schedule : {&d.teamSchedule, &d.schedule}) {
                for (int n = 1; n <= schedule->entrantCount(); ++n) {
                    if (schedule->opponent(round, n) != ByeOpponent)
                        schedule->setValue(round, ScheduleTable::MatchPoints, n, 0);
                }
            }
            d.roundStatus.roundsCompleted = round - 1;
            d.playoff = PlayoffBracket{};
            d.qualifiers = {};
        },
        {},
        {{1409, Answer::Ok}}};
    return stage;
}

constexpr const char *BetweenRounds = "a Swiss tournament between its rounds";

// The Swiss with a fifth round to come: a late player enrols with byes
// for the rounds he missed.
const WalkStage &betweenRounds()
{
    static const WalkStage stage{BetweenRounds, "standings", [](TournamentData &d) {
                                     reportable(d);
                                     d.header.rounds = 5;
                                     d.header.maxRounds = 5;
                                 }};
    return stage;
}

const WalkStage &stageOf(const char *name)
{
    if (qstrcmp(name, TeamRoundBeingPlayed) == 0)
        return teamRoundBeingPlayed();
    return qstrcmp(name, BetweenRounds) == 0 ? betweenRounds() : stageNamed(name);
}

// The standings' row of a player or team (its number in column 1), -1 when none.
int standingsRowOf(QTableWidget *grid, int number)
{
    for (int row = 0; grid != nullptr && row < grid->rowCount(); ++row) {
        const QTableWidgetItem *item = grid->item(row, 1);
        if (item != nullptr && item->text().trimmed() == QString::number(number))
            return row;
    }
    return -1;
}

struct View
{
    const char *name;
    const char *form;
    // Opens the view as the organiser does; subject: the player (team)
    // whose tiebreakers it explains.
    std::function<void(ListingProgram &, int subject)> open;
    // A team tournament shows it (the Special Editor has a team editor of its own).
    bool inTeamTournaments = true;
};

const WalkWindow &walked(const char *name)
{
    return *std::find_if(walkedWindows().cbegin(), walkedWindows().cend(),
                         [name](const WalkWindow &w) { return qstrcmp(w.name, name) == 0; });
}

const QList<View> &views()
{
    static const QList<View> table = {
        {"Standings", "frmStilling", [](ListingProgram &p, int) { p.run("mnu_stilling"); }},
        {"Tiebreakers", "frmTie2",
         [](ListingProgram &p, int subject) {
             p.run("mnu_stilling");
             auto *grid = childOf<QTableWidget>(p, "frmStilling", "Grid1");
             const int row = standingsRowOf(grid, subject);
             QVERIFY2(row >= 0, "the subject has no row in the standings");
             grid->scrollToItem(grid->item(row, 1));
             const QPoint at = grid->visualItemRect(grid->item(row, 1)).center();
             QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
             QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
         }},
        {"Tournament summary", "tsummary",
         [](ListingProgram &p, int) {
             p.prompter.answerWhenever(48, Answer::Ok);
             p.run("vis_ts");
         }},
        {"Queries: the log", "frmInq",
         [](ListingProgram &p, int) {
             p.run("foresp");
             press(p.child(QStringLiteral("frmInq")), "Option6");
         }},
        {"Progress report", "frmProgReport", [](ListingProgram &p, int) { p.run("mnu_progrep"); }},
        {"Master list", "frmMaster", [](ListingProgram &p, int) { p.run("vis_master"); }},
        {"Tournament report", "frmZRLreport", [](ListingProgram &p, int) { p.run("vis_zrlrapport"); }},
        {"Pairings by table", "frmM1",
         [](ListingProgram &p, int) {
             p.run("vis_program1");
             press(p.child(QStringLiteral("frmWR")), "Command1");
         }},
        // The round of a late entrant's bye, the last line of the rounds offered.
        {"Pairings by table of round 1", "frmM1",
         [](ListingProgram &p, int) {
             p.run("vis_program1");
             QWidget *picker = p.child(QStringLiteral("frmWR"));
             QVERIFY(picker != nullptr);
             auto *rounds = picker->findChild<QListWidget *>(QStringLiteral("List1"));
             QTest::keyClick(rounds, Qt::Key_End);
             QVERIFY(rounds->currentItem() != nullptr && rounds->currentItem()->text().endsWith(QLatin1String(" 1")));
             press(picker, "Command1");
         }},
        {"Penalty window", "frmWarn", [](ListingProgram &p, int) { p.run("mnu_warn"); }},
        // Its player status list, the list it opens with.
        {"Special Editor", "premier",
         [](ListingProgram &p, int) {
             const WalkWindow &editor = walked("Special Editor");
             answer(p.prompter, editor);
             QVERIFY(openWindow(p, editor));
         },
         false},
    };
    return table;
}

// The player at table 1 of the round, side A.
int playerAtTableOne(const ListingProgram &p, int round)
{
    const TournamentData &d = p.session().data();
    return d.header.teamEvent == 1 ? d.teamMatches.value(round, MatchTable::PlayerA, 1)
                                   : d.matches.value(round, MatchTable::PlayerA, 1);
}

void enrollLate(ListingProgram &p, const QString &first = QStringLiteral("Lars"),
                const QString &last = QStringLiteral("Late"))
{
    QWidget *players = playersWindow(p);
    QVERIFY(players != nullptr);
    const int enrolled = p.session().data().playerCount();
    p.prompter.answerWhenever(956, Answer::Ok).answerWhenever(986, Answer::No);
    press(players, "Option4");
    typeInto(players, "Text3", member(60));
    typeInto(players, "Text2", first);
    typeInto(players, "Text10", last);
    typeInto(players, "Text11", QStringLiteral("NO"));
    typeInto(players, "Text9", QStringLiteral("1"));
    press(players, "Command1");
    const TournamentData &d = p.session().data();
    QCOMPARE(d.playerCount(), enrolled + 1);
    QCOMPARE(d.schedule.opponent(1, enrolled + 1), ByeOpponent);
}

void teamLateEntry(ListingProgram &p)
{
    p.prompter.answerWhenever(723, Answer::Ok);
    p.run("mnu_teams");
    QWidget *teams = p.child(QStringLiteral("frmTeam3"));
    QVERIFY(teams != nullptr);
    p.prompter.expectInput(1725, QStringLiteral("Latecomers"))
        .answerWhenever(1726, Answer::Cancel)
        .answerWhenever(1728, Answer::Ok)
        .answerWhenever(1727, Answer::Ok);
    const int enrolled = p.session().data().teamCount();
    press(teams, "Command4");
    QCOMPARE(p.session().data().teamCount(), enrolled + 1);
}

void dropWithTheOpponentWinning(ListingProgram &p)
{
    QWidget *players = playersWindow(p);
    QVERIFY(players != nullptr);
    const int round = p.session().data().roundStatus.currentRound;
    const int leaving = playerAtTableOne(p, round);
    press(players, "Option2");
    typeInto(players, "Text1", QString::number(leaving));
    p.prompter.answerWhenever(372, Answer::Ok).answerWhenever(799, Answer::Yes);
    press(players, "Command1");
    QCOMPARE(p.session().data().players[leaving].status, round);
}

// Table 1 of the last completed round given to its other player, 0-2.
void correctCompletedRound(ListingProgram &p)
{
    p.run("kamp_res");
    QVERIFY(p.child(QStringLiteral("frmResult")) != nullptr);
    const TournamentData &d = p.session().data();
    p.prompter.answerWhenever(255, Answer::Ok);
    const int round = d.roundStatus.roundsCompleted;
    enterResult(p, QString::number(1 + d.header.tableOffset), QStringLiteral("0"), QStringLiteral("2"));
    QCOMPARE(p.session().data().matches.value(round, MatchTable::GamesWonB, 1), 2);
}

void renamePlayer(ListingProgram &p, int player, const QString &first = QStringLiteral("Aaron"),
                  const QString &last = QStringLiteral("Aaberg"))
{
    QWidget *players = playersWindow(p);
    QVERIFY(players != nullptr);
    press(players, "Option1");
    auto *enrolled = players->findChild<QListWidget *>(QStringLiteral("List1"));
    int line = -1;
    for (int row = 0; row < enrolled->count(); ++row) {
        if (enrolled->item(row)->data(Qt::UserRole).toInt() == player)
            line = row;
    }
    doubleClickLine(enrolled, line);
    typeInto(players, "Text2", first);
    typeInto(players, "Text10", last);
    press(players, "Command1");
    QCOMPARE(p.session().data().players[player].lastName, last);
}

// A warning entered in the penalty window: the head judge, the first
// player listed, an infraction and a comment.
void enterPenalty(ListingProgram &p)
{
    p.run("mnu_warn");
    QWidget *penalties = p.child(QStringLiteral("frmWarn"));
    QVERIFY(penalties != nullptr);
    auto *judges = penalties->findChild<QListWidget *>(QStringLiteral("List4"));
    auto *players = penalties->findChild<QListWidget *>(QStringLiteral("List2"));
    auto *infractions = penalties->findChild<QListWidget *>(QStringLiteral("List1"));
    QVERIFY(judges->count() > 0 && players->count() > 0 && infractions->count() > 1);
    clickText(judges, judges->item(0)->text());
    clickText(players, players->item(0)->text());
    clickText(infractions, infractions->item(1)->text());
    QTest::keyClicks(penalties->findChild<QPlainTextEdit *>(QStringLiteral("Text1")), QStringLiteral("Late"));
    const auto held = [&p] {
        const auto &all = p.session().data().penalties;
        return std::count_if(all.begin(), all.end(), [](const PenaltyRecord &r) { return !r.isFree(); });
    };
    const auto before = held();
    press(penalties, "Command1");
    QCOMPARE(held(), before + 1);
}

void backUp(ListingProgram &p)
{
    p.run("mnu_cftd");
    QWidget *backup = p.child(QStringLiteral("frmBackup"));
    QVERIFY(backup != nullptr);
    const QString target = p.folders.root() + QStringLiteral("/backup");
    QVERIFY(QDir().mkpath(target));
    p.prompter.expectFile(target);
    press(backup, "Drive1");
    p.prompter.answerWhenever(1099, Answer::Ok);
    press(backup, "Command2");
    QVERIFY(!QDir(target).isEmpty());
}

void upload(ListingProgram &p)
{
    reportWindowReady(p);
    p.prompter.answerWhenever(0, Answer::Ok).answerWhenever(236, Answer::Ok);
    press(p.child(QStringLiteral("frmZRLFile")), "Command1");
    QCOMPARE(p.uploader.posts.size(), 1);
}

struct Action
{
    const char *name;
    const char *stage;
    // The views the action closes, to be opened anew (the electronic report
    // closes them as it opens; a correction that counts the round again
    // closes the standings and the progress report; a drop, the pairings),
    // or the one it is done in (the penalty window): not walked beside it.
    QStringList closedByIt;
    // The player (team) whose tiebreakers the Tiebreakers view explains.
    std::function<int(const ListingProgram &)> subject;
    std::function<void(ListingProgram &)> act;
};

int lastCompletedTableOne(const ListingProgram &p)
{
    return playerAtTableOne(p, p.session().data().roundStatus.roundsCompleted);
}

const QList<Action> &actions()
{
    static const QList<Action> table = {
        {"late entry with a bye", BetweenRounds, {}, lastCompletedTableOne, [](ListingProgram &p) { enrollLate(p); }},
        {"team Late Entry", TeamRoundBeingPlayed, {}, lastCompletedTableOne, teamLateEntry},
        {"drop, the opponent wins",
         RoundBeingPlayed,
         {QStringLiteral("frmM1")},
         [](const ListingProgram &p) { return playerAtTableOne(p, p.session().data().roundStatus.currentRound); },
         dropWithTheOpponentWinning},
        {"correction of a completed round",
         EveryRoundPlayed,
         {QStringLiteral("frmStilling"), QStringLiteral("frmProgReport")},
         lastCompletedTableOne,
         correctCompletedRound},
        {"name saved",
         RoundBeingPlayed,
         {},
         [](const ListingProgram &) { return 3; },
         [](ListingProgram &p) { renamePlayer(p, 3); }},
        {"penalty entered", RoundBeingPlayed, {QStringLiteral("frmWarn")}, lastCompletedTableOne, enterPenalty},
        {"backup", EveryRoundPlayed, {}, lastCompletedTableOne, backUp},
        {"upload",
         EveryRoundPlayed,
         {QStringLiteral("frmStilling"), QStringLiteral("tsummary")},
         lastCompletedTableOne,
         upload},
    };
    return table;
}

// The first line where two contents differ, for the report.
QString firstDifference(const QStringList &shown, const QStringList &expected)
{
    for (qsizetype i = 0; i < std::max(shown.size(), expected.size()); ++i) {
        const QString a = shown.value(i, QStringLiteral("(none)"));
        const QString b = expected.value(i, QStringLiteral("(none)"));
        if (a != b)
            return QStringLiteral("shows \"%1\" where a window opened anew shows \"%2\"").arg(a, b);
    }
    return {};
}

// What view shows when opened anew on a copy of program's files (its log as
// the program left it, not the copy's own opening).
QStringList shownAnew(ListingProgram &program, const WalkStage &stage, const View &view, int subject)
{
    const std::unique_ptr<ListingProgram> fresh = reopenedCopy(program);
    if (!fresh || !fresh->isOpen())
        return {QStringLiteral("(a copy of the files does not open)")};
    fresh->prompter.reset();
    {
        const TestsOwnWrites restoring;
        QFile walked(program.session().data().files.log);
        QFile log(fresh->session().data().files.log);
        if (walked.open(QIODevice::ReadOnly) && log.open(QIODevice::WriteOnly | QIODevice::Truncate))
            log.write(walked.readAll());
    }
    answer(fresh->prompter, stage.asked);
    view.open(*fresh, subject);
    settleEvents();
    QWidget *form = formOf(*fresh, QString::fromLatin1(view.form));
    return form != nullptr ? shownContents(*form) : QStringList{QStringLiteral("(does not open anew)")};
}

// A view left open with the organiser's own state in it (a name listed, a
// search typed, a player picked, a number typed), which a
// late entry beside it must keep: the same state, laid on a view opened anew
// on a copy of the files after the entry, shows the same.
struct HeldView
{
    const char *name;
    const char *form;
    const char *list; // the list or grid that shows the players
    std::function<void(ListingProgram &)> open;
    // The state laid by the organiser (subject: a player's number).
    std::function<void(ListingProgram &, int subject)> hold;
};

// The line of the list (the row of the grid) showing player number.
int lineOf(QWidget *form, const char *list, int number)
{
    if (auto *names = form->findChild<QListWidget *>(QString::fromLatin1(list))) {
        for (int row = 0; row < names->count(); ++row)
            if (names->item(row)->data(Qt::UserRole).toInt() == number)
                return row;
    }
    if (auto *grid = form->findChild<QTableWidget *>(QString::fromLatin1(list))) {
        for (int row = 0; row < grid->rowCount(); ++row)
            if (grid->item(row, 0) != nullptr && grid->item(row, 0)->data(Qt::UserRole).toInt() == number)
                return row;
    }
    return -1;
}

// The lines of the list (the cells of the grid) picked.
QStringList pickedLines(QWidget *form, const char *list)
{
    QStringList picked;
    if (auto *names = form->findChild<QListWidget *>(QString::fromLatin1(list))) {
        for (const QListWidgetItem *item : names->selectedItems())
            picked << item->text();
        if (names->currentItem() != nullptr && names->currentItem()->isSelected())
            picked << QStringLiteral("current: ") + names->currentItem()->text();
    } else if (auto *grid = form->findChild<QTableWidget *>(QString::fromLatin1(list))) {
        for (const QTableWidgetItem *item : grid->selectedItems())
            picked << item->text();
    }
    return picked;
}

// Where the keyboard is once the organiser comes back to the view.
QWidget *focusOnComingBack(QWidget *form)
{
    QMdiSubWindow *frame = enclosingFrame(form);
    if (frame == nullptr || frame->mdiArea() == nullptr)
        return nullptr;
    frame->mdiArea()->setActiveSubWindow(frame);
    settleEvents();
    return QApplication::focusWidget();
}

const QList<HeldView> &heldViews()
{
    const auto openPlayerData = [](ListingProgram &p) { p.run("mnu_search"); };
    const auto openEditor = [](ListingProgram &p) {
        const WalkWindow &editor = walked("Special Editor");
        answer(p.prompter, editor);
        QVERIFY(openWindow(p, editor));
    };
    static const QList<HeldView> table = {
        {"Player Data with nothing picked", "search", "List1", openPlayerData, [](ListingProgram &, int) {}},
        {"Player Data listing a player", "search", "List1", openPlayerData,
         [](ListingProgram &p, int subject) {
             QWidget *form = p.child(QStringLiteral("search"));
             auto *names = form->findChild<QListWidget *>(QStringLiteral("List1"));
             doubleClickLine(names, lineOf(form, "List1", subject));
         }},
        {"Player Data with a search typed", "search", "List1", openPlayerData,
         [](ListingProgram &p, int) { typeInto(p.child(QStringLiteral("search")), "Text1", QStringLiteral("Aab")); }},
        {"Special Editor with a player picked", "premier", "Grid1", openEditor,
         [](ListingProgram &p, int subject) {
             QWidget *form = p.child(QStringLiteral("premier"));
             auto *grid = form->findChild<QTableWidget *>(QStringLiteral("Grid1"));
             const int row = lineOf(form, "Grid1", subject);
             QVERIFY(row >= 0);
             grid->scrollToItem(grid->item(row, 1));
             const QPoint at = grid->visualItemRect(grid->item(row, 1)).center();
             QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
             QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
             QCOMPARE(form->findChild<QLineEdit *>(QStringLiteral("Text4"))->text(), QString::number(subject));
         }},
        {"Special Editor with a number typed", "premier", "Grid1", openEditor,
         [](ListingProgram &p, int subject) {
             QWidget *form = p.child(QStringLiteral("premier"));
             typeInto(form, "Text4", QString::number(subject));
         }},
    };
    return table;
}

} // namespace

class ViewsFollowActionsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpWalk(); }
    void cleanupTestCase() { undoWalkSetUp(); }

    void everyViewFollowsTheAction_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("view");
        for (int a = 0; a < actions().size(); ++a) {
            for (int v = 0; v < views().size(); ++v)
                if (!actions().at(a).closedByIt.contains(QLatin1String(views().at(v).form)) &&
                    (views().at(v).inTeamTournaments || qstrcmp(actions().at(a).stage, TeamRoundBeingPlayed) != 0))
                    QTest::addRow("%s beside %s", actions().at(a).name, views().at(v).name) << a << v;
        }
    }

    void everyViewFollowsTheAction()
    {
        QFETCH(int, action);
        QFETCH(int, view);
        const Action &doing = actions().at(action);
        const View &shown = views().at(view);
        const WalkStage &stage = stageOf(doing.stage);
        std::unique_ptr<ListingProgram> program = programAt(stage);
        QVERIFY2(program && program->isOpen(), "the stage does not open");
        program->prompter.reset();
        answer(program->prompter, stage.asked);
        const int subject = doing.subject(*program);
        SCV_DO(shown.open(*program, subject));
        settleEvents();
        QVERIFY2(formOf(*program, QString::fromLatin1(shown.form)) != nullptr, "the view does not open");

        SCV_DO(doing.act(*program));
        settleEvents();
        QVERIFY2(program->prompter.verify(), qPrintable(program->problems()));
        QWidget *form = formOf(*program, QString::fromLatin1(shown.form));
        QVERIFY2(form != nullptr, "the view closed");
        const QStringList contents = shownContents(*form);
        const QStringList expected = shownAnew(*program, stage, shown, subject);
        // The copy's dispatch went with it: the program's own runs the
        // organiser's input again.
        program->main().installActionDispatch();
        QVERIFY2(contents == expected,
                 qPrintable(QStringLiteral("the view %1").arg(firstDifference(contents, expected))));
    }

    // A late entry beside a view holding the organiser's state: the view
    // shows what the same view opened anew and given the same state shows,
    // with the same lines picked, and the keyboard where it was.
    void aLateEntryKeepsWhatTheViewsHold_data()
    {
        QTest::addColumn<int>("view");
        for (int v = 0; v < heldViews().size(); ++v)
            QTest::newRow(heldViews().at(v).name) << v;
    }

    void aLateEntryKeepsWhatTheViewsHold()
    {
        QFETCH(int, view);
        const HeldView &held = heldViews().at(view);
        const WalkStage &stage = stageOf(BetweenRounds);
        std::unique_ptr<ListingProgram> program = programAt(stage);
        QVERIFY2(program && program->isOpen(), "the stage does not open");
        program->prompter.reset();
        answer(program->prompter, stage.asked);
        constexpr int Subject = 5;
        SCV_DO(held.open(*program));
        SCV_DO(held.hold(*program, Subject));
        settleEvents();
        QWidget *form = formOf(*program, QString::fromLatin1(held.form));
        QVERIFY2(form != nullptr, "the view does not open");
        QWidget *focus = focusOnComingBack(form);
        QVERIFY(focus != nullptr);

        // A name that sorts first.
        SCV_DO(enrollLate(*program, QStringLiteral("Aabel"), QStringLiteral("Aaberg")));
        settleEvents();
        QVERIFY2(program->prompter.verify(), qPrintable(program->problems()));
        form = formOf(*program, QString::fromLatin1(held.form));
        QVERIFY2(form != nullptr, "the view closed");
        const QStringList contents = shownContents(*form);
        const QStringList picked = pickedLines(form, held.list);
        QCOMPARE(focusOnComingBack(form), focus);

        const View anew{held.name, held.form, [&held](ListingProgram &p, int subject) {
                            held.open(p);
                            held.hold(p, subject);
                        }};
        const std::unique_ptr<ListingProgram> fresh = reopenedCopy(*program);
        QVERIFY(fresh && fresh->isOpen());
        fresh->prompter.reset();
        answer(fresh->prompter, stage.asked);
        SCV_DO(anew.open(*fresh, Subject));
        settleEvents();
        QWidget *freshForm = formOf(*fresh, QString::fromLatin1(held.form));
        QVERIFY(freshForm != nullptr);
        const QStringList expected = shownContents(*freshForm);
        const QStringList expectedPicked = pickedLines(freshForm, held.list);
        program->main().installActionDispatch();
        QVERIFY2(contents == expected,
                 qPrintable(QStringLiteral("the view %1").arg(firstDifference(contents, expected))));
        QCOMPARE(picked, expectedPicked);
    }

    // The progress report by name beside names saved one after another, so
    // that a player's section moves to the end, between others and to the
    // top, and by number: its lines are those of a report opened anew.
    void theProgressReportFollowsNamesThatSortElsewhere_data()
    {
        QTest::addColumn<bool>("byNumber");
        QTest::newRow("by name") << false;
        QTest::newRow("by number") << true;
    }

    void theProgressReportFollowsNamesThatSortElsewhere()
    {
        QFETCH(bool, byNumber);
        const WalkStage &stage = stageOf(RoundBeingPlayed);
        std::unique_ptr<ListingProgram> program = programAt(stage);
        QVERIFY2(program && program->isOpen(), "the stage does not open");
        program->prompter.reset();
        answer(program->prompter, stage.asked);
        const View &report = *std::find_if(views().cbegin(), views().cend(),
                                           [](const View &v) { return qstrcmp(v.form, "frmProgReport") == 0; });
        report.open(*program, 0);
        if (byNumber)
            press(program->child(QStringLiteral("frmProgReport")), "Option2");
        settleEvents();
        const struct
        {
            int player;
            const char *first;
            const char *last;
        } renames[] = {{1, "Zoe", "Zimmer"}, {5, "Mia", "Moss"}, {9, "Abe", "Aal"}, {1, "Bo", "Berg"}};
        for (const auto &rename : renames) {
            SCV_DO(renamePlayer(*program, rename.player, QString::fromLatin1(rename.first),
                                QString::fromLatin1(rename.last)));
            settleEvents();
            QVERIFY2(program->prompter.verify(), qPrintable(program->problems()));
            QWidget *form = formOf(*program, QStringLiteral("frmProgReport"));
            QVERIFY2(form != nullptr, "the report closed");
            const QStringList contents = shownContents(*form);
            View anew = report;
            anew.open = [byNumber, &report](ListingProgram &p, int subject) {
                report.open(p, subject);
                if (byNumber)
                    press(p.child(QStringLiteral("frmProgReport")), "Option2");
            };
            const QStringList expected = shownAnew(*program, stage, anew, 0);
            program->main().installActionDispatch();
            QVERIFY2(contents == expected, qPrintable(QStringLiteral("after %1 %2 the report %3")
                                                          .arg(QLatin1String(rename.first), QLatin1String(rename.last),
                                                               firstDifference(contents, expected))));
        }
    }
};

SCV_WINDOW_TEST_MAIN(ViewsFollowActionsTest)
#include "ViewsFollowActionsTest.moc"
