#pragma once

// The scenes of the walk over the values a window fills from the records
// (FilledValueWalk): the results windows' drop boxes, filled from the
// players' statuses when a table is shown, and Results Entry's table number,
// which follows the pair held. Each scene shows the value, has another
// window change the record it was filled from (the penalty window
// disqualifies, the players window drops or re-enters, F7 and Setup pair the
// round again under another start table), then applies the results window
// untouched or touched, and judges the files: the record as the other window
// left it unless the organiser changed that very value, nothing on another
// record.

#include "common/OvertakenWork.h"
#include "results/ResultTables.h"
#include "support/FilledValueWalk.h"
#include "support/WalkMoveSteps.h"
#include "windows/endtoend/HeaderScenes.h"
#include "windows/endtoend/HeldPairScenes.h"

#include <QCheckBox>
#include <QMdiSubWindow>

namespace scv::endtoend {

using scv::test::Applied;
using scv::test::BesideChange;
using Answer = Prompter::Answer;

inline const QString FilledJudge = QStringLiteral("Jane Judge L1");

// The results window of a form.
inline ResultsWindow resultsWindowOf(const QString &form)
{
    if (form == QLatin1String("frmResult4"))
        return ResultsWindow::TwoRole;
    if (form == QLatin1String("frmResult3"))
        return ResultsWindow::Winner;
    return ResultsWindow::Plain;
}

// A sanctioned Swiss of the players named, a head judge to pick for a
// penalty, scored for the results window; round 1 paired 1-2, 3-4 and so on.
inline SmallSwissEvent filledValueEvent(ResultsWindow window, const QStringList &names)
{
    SmallSwissEvent event;
    event.sanctioned().with([window](TournamentHeader &h) {
        h.headJudgeNumber = FileVariant::fromNumber(member(80).toDouble());
        h.headJudgeName = FilledJudge;
        if (window == ResultsWindow::TwoRole)
            h.twoRoleScoring = 1;
        if (window == ResultsWindow::Winner)
            h.tiebreakerSystem = 2;
    });
    for (const QString &name : names)
        event.player(name.section(QLatin1Char(' '), 0, 0), name.section(QLatin1Char(' '), 1));
    event.roundOnePaired();
    return event;
}

inline const QStringList &fourPlayers()
{
    static const QStringList names = {QStringLiteral("Hana Lee"), QStringLiteral("Bram Olsen"),
                                      QStringLiteral("Cato Reyes"), QStringLiteral("Dina Voss")};
    return names;
}

// The other windows' questions on the way, answered as the scenes need:
// the penalty window's disqualification confirmed, the players window's
// drop giving the opponent the win, the results windows asked to close by
// another window kept open (709 Cancel), a result the drop stored replaced.
inline void answerBesideQuestions(ScriptedPrompter &prompter)
{
    for (const auto &[number, answer] : {QPair<int, Answer>{1077, Answer::Ok},
                                         {372, Answer::Ok},
                                         {799, Answer::Yes},
                                         {709, Answer::Cancel},
                                         {409, Answer::Ok},
                                         {380, Answer::Ok},
                                         {255, Answer::Ok},
                                         {1358, Answer::Ok},
                                         {12, Answer::Ok},
                                         {1354, Answer::No},
                                         {1461, Answer::Ok},
                                         {825, Answer::Ok},
                                         {1690, Answer::Ok},
                                         {272, Answer::Ok},
                                         {718, Answer::Ok}})
        prompter.answerWhenever(number, answer);
}

// The program open on `event` (named `name` in failures), its prompter
// answering the questions the changes beside ask.
inline std::unique_ptr<ListingProgram> openWithBesideAnswers(const char *name, const SmallSwissEvent &event)
{
    test::WalkCommand command{};
    command.name = name;
    command.build = event.written();
    std::unique_ptr<ListingProgram> opened = test::programFor(command);
    if (opened->isOpen()) {
        opened->prompter.reset();
        answerBesideQuestions(opened->prompter);
    }
    return opened;
}

// The penalty window disqualifies the player named, with prize or without.
inline void disqualifyBeside(ListingProgram &program, const QString &name, bool withPrize)
{
    program.run("mnu_warn");
    SCV_DO(clickText(childOf<QListWidget>(program, "frmWarn", "List4"), FilledJudge));
    SCV_DO(clickText(childOf<QListWidget>(program, "frmWarn", "List2"), name));
    SCV_DO(clickText(childOf<QListWidget>(program, "frmWarn", "List1"), QStringLiteral("Fraud")));
    program.prompter.expectInput(1693, withPrize ? QStringLiteral("2") : QStringLiteral("1"));
    press(program.child(QStringLiteral("frmWarn")), "Command1");
    test::settleEvents();
}

// The players window drops (Delete during the round) or re-enters the player.
inline void statusBeside(ListingProgram &program, int player, const char *option)
{
    QWidget *players = playersWindow(program);
    QVERIFY(players != nullptr);
    press(players, option);
    SCV_DO(typeInto(players, "Text1", QString::number(player)));
    press(players, "Command1");
    test::settleEvents();
}

// Types at table 1 the result each results window takes for A's win.
inline void typeWinAtTableOne(QWidget *results, ResultsWindow window)
{
    typeWinForA(results, window);
}

// The results window applies what it holds: Enter (the winner window's
// button of A), Save and Exit, or its close box.
inline void applyResults(ListingProgram &program, QWidget *results, ResultsWindow window, Applied way)
{
    switch (way) {
    case Applied::Enter:
        press(results, window == ResultsWindow::Winner ? "Command10" : "Command1");
        break;
    case Applied::Save:
        press(results, "Command2");
        break;
    case Applied::ClosingOk:
        clickCloseBox(qobject_cast<QMdiSubWindow *>(results->parentWidget()));
        break;
    }
    test::settleEvents();
    Q_UNUSED(program);
}

// One row of a drop box: side A (Check2) or B (Check5) of table 1; the
// change beside on that side's player; the box clicked by the organiser
// (touched) before the change, or left as the window filled it.
inline void walkDropBox(const QString &form, const QString &box, BesideChange change, bool touched, Applied way)
{
    const ResultsWindow window = resultsWindowOf(form);
    const bool sideA = box == QLatin1String("Check2");
    const int player = sideA ? 1 : 2;
    const QString name = fourPlayers().at(player - 1);
    SmallSwissEvent event = filledValueEvent(window, fourPlayers());
    // Re-entered: the player was dropped with the round before the table was shown.
    if (change == BesideChange::ReEntered)
        event.data.players[player].status = 1;
    const std::unique_ptr<ListingProgram> opened = openWithBesideAnswers("filled values", event);
    ListingProgram &program = *opened;
    QVERIFY2(program.isOpen(), qPrintable(program.problems()));
    program.run("kamp_res");
    QWidget *results = program.child(QString::fromLatin1(nameOf(window)));
    QVERIFY(results != nullptr);
    // The day so far: the result of table 1 entered (a disqualification
    // needs it), then the table shown again, its boxes filled from the records.
    SCV_DO(typeWinAtTableOne(results, window));
    press(results, window == ResultsWindow::Winner ? "Command10" : "Command1");
    test::settleEvents();
    QVERIFY2(program.session().data().matches.hasResult(1, 1), qPrintable(program.problems()));
    // A window listing the outstanding tables only shows an entered one
    // once it lists them all.
    if (auto *outstanding = results->findChild<QCheckBox *>(QStringLiteral("Check1"));
        outstanding != nullptr && outstanding->isChecked() && window == ResultsWindow::Winner)
        press(results, "Check1");
    SCV_DO(typeWinAtTableOne(results, window));
    auto *drop = results->findChild<QCheckBox *>(box);
    QVERIFY(drop != nullptr);
    // The window filled the box from the player's status.
    QCOMPARE(drop->isChecked(), change == BesideChange::ReEntered);
    if (touched)
        press(results, qPrintable(box));
    const bool ticked = drop->isChecked();

    switch (change) {
    case BesideChange::DisqualifiedWithPrize:
    case BesideChange::DisqualifiedWithoutPrize:
        SCV_DO(disqualifyBeside(program, name, change == BesideChange::DisqualifiedWithPrize));
        break;
    case BesideChange::Dropped:
        SCV_DO(statusBeside(program, player, "Option2"));
        break;
    case BesideChange::ReEntered:
        SCV_DO(statusBeside(program, player, "Option3"));
        break;
    default:
        QFAIL("not a change of a player's status");
    }
    const TournamentData beside = program.session().data();
    const int left = beside.players[player].status;
    // The change beside was made.
    switch (change) {
    case BesideChange::DisqualifiedWithPrize:
    case BesideChange::Dropped:
        QVERIFY2(left == 1, qPrintable(program.problems()));
        break;
    case BesideChange::DisqualifiedWithoutPrize:
        QVERIFY2(left == PlayerStatus::Disqualified, qPrintable(program.problems()));
        break;
    default:
        QVERIFY2(left == PlayerStatus::Active, qPrintable(program.problems()));
    }
    results = program.child(QString::fromLatin1(nameOf(window)));
    QVERIFY2(results != nullptr, "the results window stays open beside the change");
    const qsizetype toldBefore = program.prompter.shown().size();
    const bool wordsDue = way == Applied::Enter && touched && change == BesideChange::DisqualifiedWithoutPrize;
    if (wordsDue)
        program.prompter.expect(0);
    SCV_DO(applyResults(program, results, window, way));

    const TournamentData files = onDisk(program);
    // The player stays as the other window left him: what the organiser
    // ticked himself either fits that (a drop of a player dropped or
    // disqualified with prize with the round, an untick of one re-entered)
    // or is told and not laid (a drop of one disqualified without prize).
    QCOMPARE(files.players[player].status, left);
    for (int other = 1; other <= beside.playerCount(); ++other) {
        if (other != player)
            QCOMPARE(files.players[other].status, beside.players[other].status);
    }
    QCOMPARE(files.matches.value(1, MatchTable::GamesWonA, 2), beside.matches.value(1, MatchTable::GamesWonA, 2));
    QCOMPARE(files.matches.value(1, MatchTable::GamesWonB, 2), beside.matches.value(1, MatchTable::GamesWonB, 2));
    QStringList told;
    for (qsizetype i = toldBefore; i < program.prompter.shown().size(); ++i)
        told << program.prompter.shown().at(i).text;
    const QString words = OvertakenWork::dropBoxOvertaken(name, ticked, left, 1, false);
    QVERIFY2(told.contains(words) == wordsDue, qPrintable(told.join(u'\n')));
    QStringList numbers;
    for (const int number : program.prompter.shownNumbers())
        numbers << QString::number(number);
    // The result stays entered (the round's journals hold it till the round is saved).
    QVERIFY2(program.session().data().matches.hasResult(1, 1),
             qPrintable(numbers.join(u' ') + u' ' + program.problems()));
    QVERIFY2(program.prompter.problems().isEmpty(), qPrintable(program.problems()));
}

// Round 1 of tables numbered from firstTable: the first player of each
// table wins; the last result leaves Results Entry and completes the round.
inline void completeRoundOne(ListingProgram &program, int tables, int firstTable)
{
    program.run("kamp_res");
    for (int table = firstTable; table < firstTable + tables; ++table)
        SCV_DO(enterResult(program, QString::number(table), QStringLiteral("2"), QStringLiteral("0")));
    test::settleEvents();
    QVERIFY2(program.session().data().roundStatus.roundsCompleted == 1, qPrintable(program.problems()));
}

// Setup moves the start table of the rounds to come.
inline void moveStartTable(ListingProgram &program, const QString &start)
{
    program.run("mnu_su");
    QWidget *setup = program.child(QStringLiteral("frmSetup"));
    QVERIFY(setup != nullptr);
    SCV_DO(typeInto(setup, "TABLEtxt", start));
    press(setup, "Command2");
    test::settleEvents();
}

// F7 and the pairing window's Pair: round is paired.
inline void pairNextRound(ListingProgram &program, int round)
{
    program.run("the_draw");
    QWidget *pairing = program.child(QStringLiteral("frmRunde"));
    QVERIFY2(pairing != nullptr, qPrintable(program.problems()));
    press(pairing, "Command1");
    test::settleEvents();
    QVERIFY2(program.session().data().roundStatus.currentRound == round, qPrintable(program.problems()));
}

// Results Entry holds a result typed at table 4 of round 2 under start table
// 3; F7 deletes round 2 (709 Cancel, 1354 No), Setup moves the start table
// to 2, F7 pairs round 2 again. Untouched, Enter enters the result for the
// pair it was typed for, at its table as numbered now; touched (the
// organiser types table 4 and the result again), it lands on the pair at
// table 4 now.
inline const QStringList &sixPlayers()
{
    static const QStringList names = {QStringLiteral("Hana Lee"),      QStringLiteral("Bram Olsen"),
                                      QStringLiteral("Cato Reyes"),    QStringLiteral("Dina Voss"),
                                      QStringLiteral("Emil Quintero"), QStringLiteral("Zoe Takahashi")};
    return names;
}

// The private Swiss of `players` for the table-number scenes, its tables
// numbered from start table 3.
inline SmallSwissEvent privateUnderStartTableThree(const QStringList &players)
{
    SmallSwissEvent event = filledValueEvent(ResultsWindow::Plain, players);
    event.data.header.sanctioned = 0;
    event.data.header.tableOffset = 2;
    return event;
}

// On privateUnderStartTableThree(sixPlayers()): round 1 completed, round 2
// paired and Results Entry holding a result typed at table 2, which seats no
// pair under start table 3; F7 deletes the round, Setup moves the start table
// to 2 and F7 pairs the round again, table 2 now seating a pair.
inline void tableTwoTypedUnderStartTableThree(ListingProgram &program)
{
    SCV_DO(completeRoundOne(program, 3, 3));
    SCV_DO(pairNextRound(program, 2));
    program.run("kamp_res");
    QWidget *results = program.child(QStringLiteral("frmResult"));
    QVERIFY(results != nullptr);
    SCV_DO(typeResult(results, QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("0")));
    program.run("the_draw");
    test::settleEvents();
    QCOMPARE(program.session().data().roundStatus.currentRound, 1);
    SCV_DO(moveStartTable(program, QStringLiteral("2")));
    SCV_DO(pairNextRound(program, 2));
}

// players: six (table 4 is then the third table under start table 2) or
// four (table 4 then no longer exists).
inline void walkTableNumber(bool touched, const QStringList &players = sixPlayers())
{
    const SmallSwissEvent event = privateUnderStartTableThree(players);
    const std::unique_ptr<ListingProgram> opened = openWithBesideAnswers("filled table number", event);
    ListingProgram &program = *opened;
    QVERIFY2(program.isOpen(), qPrintable(program.problems()));
    const int tables = int(players.size()) / 2;
    SCV_DO(completeRoundOne(program, tables, 3));
    const auto pairRound = [&program] { pairNextRound(program, 2); };
    SCV_DO(pairRound());
    const auto pairAt = [&program](int index) {
        const TournamentData &d = program.session().data();
        return QPair<int, int>(d.matches.value(2, MatchTable::PlayerA, index),
                               d.matches.value(2, MatchTable::PlayerB, index));
    };
    const QPair<int, int> typedFor = pairAt(2); // table 4 under start table 3
    program.run("kamp_res");
    QWidget *results = program.child(QStringLiteral("frmResult"));
    QVERIFY(results != nullptr);
    SCV_DO(typeResult(results, QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("0")));

    program.run("the_draw");
    test::settleEvents();
    QCOMPARE(program.session().data().roundStatus.currentRound, 1);
    SCV_DO(moveStartTable(program, QStringLiteral("2")));
    SCV_DO(pairRound());
    QCOMPARE(ResultTables(program.session().data()).offsetOf(2), 1);
    const int heldNow = tableOf(program.session().data(), 2, typedFor.first, typedFor.second);
    QVERIFY2(heldNow > 0, "the same pairs");
    results = program.child(QStringLiteral("frmResult"));
    QVERIFY(results != nullptr);
    // The table box shows the pair's table as numbered now.
    QCOMPARE(results->findChild<QLineEdit *>(QStringLiteral("Text2"))->text(), QString::number(heldNow + 1));
    if (touched) {
        // The organiser types table 4 over the number the window moved.
        SCV_DO(typeScore(results, "Text2", QStringLiteral("4")));
        SCV_DO(typeScore(results, "Text3", QStringLiteral("2")));
        SCV_DO(typeScore(results, "Text4", QStringLiteral("0")));
    }
    const qsizetype toldBefore = program.prompter.shown().size();
    const QString shownBoxes = QStringList{results->findChild<QLineEdit *>(QStringLiteral("Text2"))->text(),
                                           results->findChild<QLineEdit *>(QStringLiteral("Text3"))->text(),
                                           results->findChild<QLineEdit *>(QStringLiteral("Text4"))->text()}
                                   .join(u' ');
    press(results, "Command1");
    test::settleEvents();
    QCOMPARE(program.prompter.shown().size(), toldBefore);

    const int landed = touched ? 3 : heldNow; // table 4 under start table 2 is the third
    // The round's journals hold its results till the round is saved.
    const TournamentData &held = program.session().data();
    for (int index = 1; index <= tables; ++index)
        QVERIFY2(held.matches.hasResult(2, index) == (index == landed),
                 qPrintable(QStringLiteral("table index %1; held pair at %2; %3")
                                .arg(index)
                                .arg(heldNow)
                                .arg(program.problems() + u' ' + shownBoxes)));
    // The winner is the first player of the table typed at.
    const QPair<int, int> winnerSide = touched ? pairAt(3) : typedFor;
    const bool sameSides = held.matches.value(2, MatchTable::PlayerA, landed) == winnerSide.first;
    QCOMPARE(held.matches.value(2, sameSides ? MatchTable::GamesWonA : MatchTable::GamesWonB, landed), 2);
    QVERIFY2(program.prompter.problems().isEmpty(), qPrintable(program.problems()));
}

// The penalty window: a stored penalty's line double-clicked fills the judge
// box with its judge text; the judges window then corrects that judge's
// number; Enter Penalty records a new penalty (a tardiness) for the same
// player. Untouched, the new penalty names the judge as he is now (or is
// refused in words); touched (the organiser picks the judge from the list
// again), it names the judge he picked. The stored penalty keeps its text.
inline void walkPenaltyJudge(bool touched)
{
    const QString oldLine = member(80) + QLatin1Char(' ') + FilledJudge;
    const QString newLine = member(81) + QLatin1Char(' ') + FilledJudge;
    SmallSwissEvent event = filledValueEvent(ResultsWindow::Plain, fourPlayers());
    event.data.penalties.append(
        PenaltyRecord{1, QStringLiteral("WARNING01"), QStringLiteral("Tardiness"), oldLine, QStringLiteral("-")});
    const std::unique_ptr<ListingProgram> opened = openWithBesideAnswers("filled judge", event);
    ListingProgram &program = *opened;
    QVERIFY2(program.isOpen(), qPrintable(program.problems()));
    program.run("mnu_warn");
    SCV_DO(clickText(childOf<QListWidget>(program, "frmWarn", "List2"), QStringLiteral("Hana Lee")));
    auto *stored = childOf<QListWidget>(program, "frmWarn", "List3");
    QVERIFY(stored != nullptr && stored->count() == 1);
    SCV_DO(doubleClickLine(stored, 0));
    QCOMPARE(childOf<QLineEdit>(program, "frmWarn", "Text2")->text(), oldLine);
    QVERIFY(test::correctJudge(program, FilledJudge, member(81), FilledJudge));
    QCOMPARE(program.session().data().header.headJudgeNumber.toString(), member(81));
    QWidget *penalties = program.child(QStringLiteral("frmWarn"));
    QVERIFY(penalties != nullptr);
    if (touched)
        SCV_DO(clickText(childOf<QListWidget>(program, "frmWarn", "List4"), FilledJudge));
    SCV_DO(clickText(childOf<QListWidget>(program, "frmWarn", "List1"), QStringLiteral("Tardiness")));
    const qsizetype before = program.session().data().penalties.count();
    press(penalties, "Command1");
    test::settleEvents();
    QVERIFY2(program.prompter.problems().isEmpty(), qPrintable(program.problems()));
    const TournamentData files = onDisk(program);
    QCOMPARE(files.penalties[1].judge, oldLine);
    if (files.penalties.count() == before)
        return; // refused: nothing recorded, as told
    QCOMPARE(files.penalties[files.penalties.count()].judge, newLine);
}

} // namespace scv::endtoend
