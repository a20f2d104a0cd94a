// A walk over the texts a window tells when another window overtook its work
// (OvertakenWork's texts, taken from the program's own list of them): for
// each text and each cause it can name, a row. A scene row makes that cause
// happen beside the window holding the work, through the assembled program
// and real input, applies the work and checks the words told: they name what
// happened and not another cause (a round deleted and left unpaired is not a
// round paired anew). A words row, for a text whose cause is fixed or whose
// scene another test drives (named in the row), checks the same words on the
// text as the routine makes it for that cause. A text of the list without a
// row fails the walk.

#include "common/OvertakenWork.h"
#include "files/TournamentFiles.h"
#include "sanctioning/JudgeList.h"
#include "support/ListTournament.h"
#include "support/RefusalWalk.h"
#include "support/SessionFixture.h"
#include "support/TestsOwnWrites.h"
#include "windows/endtoend/FilledValueScenes.h"
#include "windows/endtoend/HeldPairScenes.h"
#include "windows/endtoend/WalkInput.h"
#include "windows/endtoend/WalkScenes.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <functional>

using namespace scv;
using namespace scv::endtoend;
using scv::test::settleEvents;
using scv::test::writtenAsList;
using Text = OvertakenWork::Text;

namespace {

// ---- Scenes: each leaves in told the text the window told, or fails.

QString lastTold(const ListingProgram &program)
{
    return program.prompter.shown().isEmpty() ? QString() : program.prompter.shown().constLast().text;
}

QString namesAt(const TournamentData &d, int a, int b)
{
    return d.players[a].displayName + QStringLiteral(" - ") + d.players[b].displayName;
}

// Round 2 of eight paired by halves (table t: t against t + 4), no result.
std::unique_ptr<ListingProgram> roundTwoPaired()
{
    auto program =
        std::make_unique<ListingProgram>(QString(), writtenAsList(SessionFixture::roundTwoPairedByHalves(8, 5)));
    program->prompter.reset();
    return program;
}

// Round 1 of eight played, round 2 not paired.
std::unique_ptr<ListingProgram> roundOnePlayed()
{
    auto program =
        std::make_unique<ListingProgram>(QString(), writtenAsList(SessionFixture::roundOneWonByFirstSeats(8, 5)));
    program->prompter.reset();
    return program;
}

void placePair(QWidget *ordered, int table, int a, int b)
{
    typeInto(ordered, "Text3", QString::number(table));
    typeInto(ordered, "Text4", QString::number(a));
    typeInto(ordered, "Text5", QString::number(b));
    press(ordered, "Command1");
}

// Eight entered, round 1 not paired.
std::unique_ptr<ListingProgram> nothingPaired()
{
    TournamentData d = SessionFixture::roundOneWonByFirstSeats(8, 5);
    d.matches.clearRound(1);
    d.schedule.clearRound(1);
    d.roundStatus = RoundStatus{};
    d.roundStatus.maxPlayers = 100;
    auto program = std::make_unique<ListingProgram>(QString(), writtenAsList(d));
    program->prompter.reset();
    return program;
}

// Ordered Pairing on round 1 (its 68 answered), the round placed there by
// hand as 1-2, 3-4, 5-6, 7-8, not saved.
void roundOnePlacedByHand(ListingProgram &program)
{
    program.prompter.expect(68);
    program.run("mnu_fp2");
    QWidget *ordered = program.child(QStringLiteral("freepair2"));
    QVERIFY(ordered != nullptr);
    for (int t = 1; t <= 4; ++t)
        placePair(ordered, t, 2 * t - 1, 2 * t);
}

// Ordered Pairing on the paired round 2, its tables 1 and 2 taken apart (a
// double click each) and paired anew as 1-6 and 2-5, not saved.
QWidget *tablesOneAndTwoPairedAnew(ListingProgram &program)
{
    program.run("mnu_fp2");
    QWidget *ordered = program.child(QStringLiteral("freepair2"));
    if (ordered == nullptr)
        return nullptr;
    doubleClickPairsApart(ordered, {0, 1});
    placePair(ordered, 1, 1, 6);
    placePair(ordered, 2, 2, 5);
    return ordered;
}

// F7 on the paired round 2: its deletion confirmed, any window asked to go
// kept, and the round left unpaired (1354 No) or paired anew by F7's own
// window (1354 Yes, Pair).
void f7DeletesRoundTwo(ListingProgram &program, bool pairAgain)
{
    program.prompter.answerWhenever(12, Answer::Ok)
        .answerWhenever(709, Answer::Cancel)
        .answerWhenever(1005, Answer::Cancel)
        .answerWhenever(1461, Answer::Ok)
        .answerWhenever(825, Answer::Ok)
        .answerWhenever(1354, pairAgain ? Answer::Yes : Answer::No);
    program.run("the_draw");
    if (pairAgain) {
        QWidget *pairing = program.child(QStringLiteral("frmRunde"));
        QVERIFY(pairing != nullptr);
        press(pairing, "Command1");
    }
    settleEvents();
    QCOMPARE(program.session().data().roundStatus.currentRound, pairAgain ? 2 : 1);
}

// Applies the work by pressing button of window and leaves the text told.
void applyAndHear(ListingProgram &program, const char *window, const char *button, QString &told)
{
    QWidget *holder = program.child(QString::fromLatin1(window));
    QVERIFY2(holder != nullptr, window);
    const qsizetype before = program.prompter.shown().size();
    program.prompter.answerWhenever(0, Answer::Ok);
    press(holder, button);
    settleEvents();
    QVERIFY2(program.prompter.shown().size() > before, "nothing was told");
    told = lastTold(program);
}

// Ordered Pairing holds pairs made for round 2 while F7 pairs the round.
void orderedPairingRoundPairedBeside(QString &told)
{
    const auto program = roundOnePlayed();
    QVERIFY2(program->isOpen(), qPrintable(program->problems()));
    program->prompter.expect(68);
    program->run("mnu_fp2");
    QWidget *ordered = program->child(QStringLiteral("freepair2"));
    QVERIFY(ordered != nullptr);
    placePair(ordered, 1, 1, 3);
    program->run("the_draw");
    QWidget *pairing = program->child(QStringLiteral("frmRunde"));
    QVERIFY(pairing != nullptr);
    program->prompter.expect(825);
    press(pairing, "Command1");
    QVERIFY2(program->prompter.verify(), qPrintable(program->problems()));
    SCV_DO(applyAndHear(*program, "freepair2", "Command3", told));
}

// Ordered Pairing holds round 2's tables 1 and 2 paired anew while F7
// deletes round 2 and leaves it unpaired, or pairs it anew.
void orderedPairingRoundDeletedBeside(QString &told, bool pairAgain)
{
    const auto program = roundTwoPaired();
    QVERIFY2(program->isOpen(), qPrintable(program->problems()));
    QVERIFY(tablesOneAndTwoPairedAnew(*program) != nullptr);
    SCV_DO(f7DeletesRoundTwo(*program, pairAgain));
    SCV_DO(applyAndHear(*program, "freepair2", "Command3", told));
}

// Results Entry holds a result typed for table 1 of round 2 (player 1
// against player 5) while F7 deletes round 2, left unpaired or paired by
// hand with the two apart.
void resultsEntryRoundDeletedBeside(QString &told, bool pairAgain)
{
    const auto program = roundTwoPaired();
    QVERIFY2(program->isOpen(), qPrintable(program->problems()));
    program->run("kamp_res");
    QWidget *results = program->child(QStringLiteral("frmResult"));
    QVERIFY(results != nullptr);
    typeInto(results, "Text2", QStringLiteral("1"));
    typeInto(results, "Text3", QStringLiteral("0"));
    typeInto(results, "Text4", QStringLiteral("2"));
    SCV_DO(f7DeletesRoundTwo(*program, false));
    if (pairAgain) {
        program->prompter.expect(68);
        program->run("mnu_fp2");
        QWidget *ordered = program->child(QStringLiteral("freepair2"));
        QVERIFY(ordered != nullptr);
        SCV_DO(placePairsAndSave(*program, ordered, {{1, 1, 6}, {2, 5, 2}, {3, 3, 7}, {4, 4, 8}}));
        QCOMPARE(tableOf(program->session().data(), 2, 1, 5), 0);
    }
    SCV_DO(applyAndHear(*program, "frmResult", "Command1", told));
    QVERIFY2(told.contains(namesAt(program->session().data(), 1, 5)), qPrintable(told));
}

// Ordered Pairing holds round 2's tables 1 and 2 paired anew while Results
// Entry enters the result of table 1 (players 1 and 5), as the files pair
// it, beside it.
void orderedPairingResultEnteredAtATableWorked(QString &told)
{
    const auto program = roundTwoPaired();
    QVERIFY2(program->isOpen(), qPrintable(program->problems()));
    QVERIFY(tablesOneAndTwoPairedAnew(*program) != nullptr);
    program->run("kamp_res");
    QWidget *results = program->child(QStringLiteral("frmResult"));
    QVERIFY(results != nullptr);
    typeInto(results, "Text2", QStringLiteral("1"));
    typeInto(results, "Text3", QStringLiteral("2"));
    typeInto(results, "Text4", QStringLiteral("0"));
    press(results, "Command1");
    settleEvents();
    QVERIFY2(program->session().data().matches.hasResult(2, 1), qPrintable(program->problems()));
    SCV_DO(applyAndHear(*program, "freepair2", "Command3", told));
}

// Ordered Pairing holds round 2's tables 1 and 2 paired anew while the
// players window drops player 1 and his opponent, whom it pairs, beside it.
void orderedPairingPlayerDroppedBeside(QString &told)
{
    const auto program = roundTwoPaired();
    QVERIFY2(program->isOpen(), qPrintable(program->problems()));
    QVERIFY(tablesOneAndTwoPairedAnew(*program) != nullptr);
    // No win given to his opponent (5), who drops out with him.
    program->prompter.answerWhenever(372, Answer::Ok).answerWhenever(799, Answer::No).answerWhenever(800, Answer::Yes);
    SCV_DO(statusBeside(*program, 1, "Option2"));
    QVERIFY2(program->session().data().players[1].status != PlayerStatus::Active, qPrintable(program->problems()));
    SCV_DO(applyAndHear(*program, "freepair2", "Command3", told));
}

// Ordered Table Assignment holds tables 1 and 2 typed for a swap while
// Ordered Pairing pairs them anew.
void tableAssignmentTablesPairedAnew(QString &told)
{
    const auto program = roundTwoPaired();
    QVERIFY2(program->isOpen(), qPrintable(program->problems()));
    program->run("ots");
    QWidget *tables = program->child(QStringLiteral("switch"));
    QVERIFY(tables != nullptr);
    typeInto(tables, "Text1", QStringLiteral("1"));
    typeInto(tables, "Text2", QStringLiteral("2"));
    QWidget *ordered = tablesOneAndTwoPairedAnew(*program);
    QVERIFY(ordered != nullptr);
    program->prompter.expect(153);
    press(ordered, "Command3");
    QVERIFY2(program->prompter.verify(), qPrintable(program->problems()));
    SCV_DO(applyAndHear(*program, "switch", "Command1", told));
}

// Ordered Table Assignment open on round 2 while F7 deletes the round: the
// window goes, telling why.
void tableAssignmentRoundDeleted(QString &told)
{
    const auto program = roundTwoPaired();
    QVERIFY2(program->isOpen(), qPrintable(program->problems()));
    program->run("ots");
    QVERIFY(program->child(QStringLiteral("switch")) != nullptr);
    program->prompter.answerWhenever(0, Answer::Ok);
    const qsizetype before = program->prompter.shown().size();
    SCV_DO(f7DeletesRoundTwo(*program, false));
    QVERIFY(program->child(QStringLiteral("switch")) == nullptr);
    for (qsizetype s = before; s < program->prompter.shown().size(); ++s) {
        if (program->prompter.shown().at(s).number == 0)
            told = program->prompter.shown().at(s).text;
    }
}

// Ordered Pairing holds round 1 of a tournament not yet paired while
// Change to Draft Pods changes how its rounds are paired.
void orderedPairingNowDraftPods(QString &told)
{
    const auto opened = nothingPaired();
    ListingProgram &program = *opened;
    QVERIFY2(program.isOpen(), qPrintable(program.problems()));
    SCV_DO(roundOnePlacedByHand(program));
    program.prompter.expect(847, Answer::Yes).expect(849).expect(917);
    program.run("mnu_chtord");
    QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
    SCV_DO(applyAndHear(program, "freepair2", "Command3", told));
}

// F7's pairing window open for round 2 while Ordered Pairing pairs it.
void f7WindowRoundPairedBeside(QString &told)
{
    const auto program = roundOnePlayed();
    QVERIFY2(program->isOpen(), qPrintable(program->problems()));
    program->run("the_draw");
    QVERIFY(program->child(QStringLiteral("frmRunde")) != nullptr);
    program->prompter.expect(68);
    program->run("mnu_fp2");
    QWidget *ordered = program->child(QStringLiteral("freepair2"));
    QVERIFY(ordered != nullptr);
    SCV_DO(placePairsAndSave(*program, ordered, {{1, 1, 3}, {2, 2, 4}, {3, 5, 7}, {4, 6, 8}}));
    SCV_DO(applyAndHear(*program, "frmRunde", "Command1", told));
}

// Ordered Pairing holds round 1 paired by hand while the players window
// moves player 3 back to the pre-registrations.
void orderedPairingPlayerMovedBack(QString &told)
{
    const auto opened = nothingPaired();
    ListingProgram &program = *opened;
    QVERIFY2(program.isOpen(), qPrintable(program.problems()));
    const QString gone = program.session().data().players[3].displayName;
    SCV_DO(roundOnePlacedByHand(program));
    QWidget *players = playersWindow(program);
    QVERIFY(players != nullptr);
    press(players, "Option5");
    auto *enrolled = players->findChild<QListWidget *>(QStringLiteral("List1"));
    int row = -1;
    for (int r = 0; r < enrolled->count(); ++r) {
        if (enrolled->item(r)->data(Qt::UserRole).toInt() == 3)
            row = r;
    }
    doubleClickLine(enrolled, row);
    QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
    QCOMPARE(program.session().data().playerCount(), 7);
    SCV_DO(applyAndHear(program, "freepair2", "Command3", told));
    QVERIFY2(told.contains(gone), qPrintable(told));
}

// Results Entry shows table 1 of round 1 (its result entered, the table
// shown again) and the organiser ticks Drop1 for its player A; the penalty
// window disqualifies that player without prize beside it.
void resultsEntryDropBoxPlayerDisqualified(QString &told)
{
    const QString name = fourPlayers().at(0);
    const auto opened = openWithBesideAnswers("drop box", filledValueEvent(ResultsWindow::Plain, fourPlayers()));
    ListingProgram &program = *opened;
    QVERIFY2(program.isOpen(), qPrintable(program.problems()));
    program.run("kamp_res");
    QWidget *results = program.child(QStringLiteral("frmResult"));
    QVERIFY(results != nullptr);
    typeWinAtTableOne(results, ResultsWindow::Plain);
    press(results, "Command1");
    settleEvents();
    QVERIFY2(program.session().data().matches.hasResult(1, 1), qPrintable(program.problems()));
    typeWinAtTableOne(results, ResultsWindow::Plain);
    press(results, "Check2");
    SCV_DO(disqualifyBeside(program, name, false));
    QCOMPARE(program.session().data().players[1].status, PlayerStatus::Disqualified);
    SCV_DO(applyAndHear(program, "frmResult", "Command1", told));
    QVERIFY2(told.contains(name), qPrintable(told));
}

// Results Entry holds a result typed at table 2 of round 2, which seats no
// pair under start table 3; F7 deletes the round, Setup moves the start
// table to 2 and F7 pairs the round again, table 2 now seating a pair.
void resultsEntryStartTableMoved(QString &told)
{
    const auto opened = openWithBesideAnswers("start table", privateUnderStartTableThree(sixPlayers()));
    ListingProgram &program = *opened;
    QVERIFY2(program.isOpen(), qPrintable(program.problems()));
    SCV_DO(tableTwoTypedUnderStartTableThree(program));
    SCV_DO(applyAndHear(program, "frmResult", "Command1", told));
}

// A sanctioned Swiss of four before round 1, the head judge and two judges
// in the judge file; a penalty put together for the third player with the
// judge of the file's first line picked.
std::unique_ptr<ListingProgram> penaltyPreparedWithFloorJudge()
{
    test::WalkCommand command{};
    command.name = "penalty judge";
    const auto event = filledValueEvent(ResultsWindow::Plain, fourPlayers()).written();
    command.build = [event](const QString &folder) {
        event(folder);
        const TestsOwnWrites fixture;
        const TextCodec codec;
        const QList<JudgeList::Row> judges = {{member(81), QStringLiteral("Kim Judge L2")},
                                              {member(82), QStringLiteral("Lou Judge L1")}};
        QVERIFY(JudgeList::write(TournamentFiles(codec),
                                 TournamentFiles::fileNames(folder, QStringLiteral("LIST")).judges, judges, codec)
                    .ok());
    };
    auto program = test::programFor(command);
    if (!program->isOpen())
        return program;
    program->prompter.reset();
    writePlayersAsHeld(*program);
    program->run("mnu_warn");
    clickText(childOf<QListWidget>(*program, "frmWarn", "List4"), QStringLiteral("Kim Judge L2"));
    clickText(childOf<QListWidget>(*program, "frmWarn", "List2"), fourPlayers().at(2));
    clickText(childOf<QListWidget>(*program, "frmWarn", "List1"), QStringLiteral("Tardiness"));
    QTest::keyClicks(childOf<QPlainTextEdit>(*program, "frmWarn", "Text1"), QStringLiteral("Late"));
    return program;
}

// The judges window removes the judge of its grid row 2 (the file's first)
// by the keyboard and saves.
void judgesWindowRemovesRowTwo(ListingProgram &program)
{
    program.run("mnu_judge");
    auto *editor = childOf<QLineEdit>(program, "frmJudge2", "Text2");
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClick(editor, Qt::Key_Return);
    for (int box = 0; box < 2; ++box) {
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    press(program.child(QStringLiteral("frmJudge2")), "cmdSave");
    settleEvents();
    QVERIFY2(program.child(QStringLiteral("frmJudge2")) == nullptr, qPrintable(program.problems()));
}

// The penalty window holds a penalty put together with a judge picked; the
// judges window removes that judge beside it.
void penaltyJudgeRemovedBeside(QString &told)
{
    const auto program = penaltyPreparedWithFloorJudge();
    QVERIFY2(program->isOpen(), qPrintable(program->problems()));
    SCV_DO(judgesWindowRemovesRowTwo(*program));
    SCV_DO(applyAndHear(*program, "frmWarn", "Command1", told));
    QVERIFY2(told.contains(QStringLiteral("Kim Judge L2")), qPrintable(told));
}

// A penalty recorded with a judge of the file; the judges window removes
// that judge; the penalty is then shown (double click) and a new one put
// together from it for another player.
void penaltyShownJudgeNoLongerListed(QString &told)
{
    const auto program = penaltyPreparedWithFloorJudge();
    QVERIFY2(program->isOpen(), qPrintable(program->problems()));
    press(program->child(QStringLiteral("frmWarn")), "Command1");
    settleEvents();
    QVERIFY2(!program->session().data().penalties[1].isFree(), qPrintable(program->problems()));
    SCV_DO(judgesWindowRemovesRowTwo(*program));
    auto *recorded = childOf<QListWidget>(*program, "frmWarn", "List3");
    QVERIFY(recorded != nullptr && recorded->count() == 1);
    doubleClickLine(recorded, 0);
    clickText(childOf<QListWidget>(*program, "frmWarn", "List2"), fourPlayers().at(1));
    clickText(childOf<QListWidget>(*program, "frmWarn", "List1"), QStringLiteral("Tardiness"));
    SCV_DO(applyAndHear(*program, "frmWarn", "Command1", told));
}

void rightClickRow(QListWidget *list, int row)
{
    QVERIFY(list && list->item(row));
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, list->visualItemRect(list->item(row)).center());
}

// The players window holds player 3 (Cy Hart) picked by his number, and
// with typed a new first name typed over the pick; the team window releases
// him from his seat and deletes him as a free player beside it. Enter in the
// players window.
void playersWindowPickDeletedBeside(QString &told, bool typed)
{
    const auto program = teamsBeforePairing();
    QVERIFY2(program->isOpen(), qPrintable(program->problems()));
    QWidget *players = playersWindow(*program);
    QVERIFY(players != nullptr);
    typeInto(players, "Text1", QStringLiteral("3"));
    QCOMPARE(players->findChild<QLineEdit *>(QStringLiteral("Text2"))->text(), QStringLiteral("Cy"));
    if (typed)
        typeInto(players, "Text2", QStringLiteral("Cyrus"));
    QVERIFY(teamWindow(*program) != nullptr);
    auto *seats = teamChild<QListWidget>(*program, "List1");
    SCV_DO(rightClickRow(seats, rowEnding(seats, QStringLiteral("Hart, Cy"))));
    auto *free = teamChild<QListWidget>(*program, "List2");
    SCV_DO(rightClickRow(free, rowEnding(free, QStringLiteral("Hart, Cy"))));
    QCOMPARE(program->session().data().players[3].status, PlayerStatus::Deleted);
    program->prompter.answerWhenever(723, Answer::Ok).answerWhenever(905, Answer::Ok);
    pressInTeamWindow(*program, "Command5");
    settleEvents();
    QWidget *form = program->child(QStringLiteral("frmSpillere"));
    QVERIFY(form != nullptr);
    auto *box = form->findChild<QLineEdit *>(QStringLiteral("Text2"));
    box->setFocus();
    const qsizetype before = program->prompter.shown().size();
    program->prompter.answerWhenever(0, Answer::Ok);
    QTest::keyClick(box, Qt::Key_Return);
    settleEvents();
    QVERIFY2(program->prompter.shown().size() > before, "nothing was told");
    told = lastTold(*program);
}

// The event information holds a sanctioning number typed in a sanctioned
// Swiss of four before round 1, while Setup makes the tournament not
// sanctioned beside it; then its Save and Exit.
void eventInformationMadePrivateBeside(QString &told)
{
    SmallSwissEvent event;
    event.sanctioned();
    for (const QString &name : fourPlayers())
        event.player(name.section(QLatin1Char(' '), 0, 0), name.section(QLatin1Char(' '), 1));
    const auto opened = openWithBesideAnswers("made private", event);
    ListingProgram &program = *opened;
    QVERIFY2(program.isOpen(), qPrintable(program.problems()));
    program.run("mnu_chs");
    SCV_DO(typeInto(program.child(QStringLiteral("cstaff")), "Text6", QStringLiteral("4242")));
    program.run("mnu_su");
    QWidget *setup = program.child(QStringLiteral("frmSetup"));
    QVERIFY(setup != nullptr);
    press(setup, "SanctToggle");
    press(setup, "Command2");
    settleEvents();
    QCOMPARE(program.session().data().header.sanctioned, 0);
    SCV_DO(applyAndHear(program, "cstaff", "cmdSave", told));
}

// The players window holds a new player typed (no membership number, the
// tournament private) while Setup makes the tournament sanctioned beside
// it; then Enter.
void playersWindowMadeSanctionedBeside(QString &told)
{
    // On match points with 3 for a bye, as the sanctioned toggle sets them.
    SmallSwissEvent event;
    event.with([](TournamentHeader &h) { h.byePoints = 3; });
    for (const QString &name : fourPlayers())
        event.player(name.section(QLatin1Char(' '), 0, 0), name.section(QLatin1Char(' '), 1));
    const auto opened = openWithBesideAnswers("made sanctioned", event);
    ListingProgram &program = *opened;
    QVERIFY2(program.isOpen(), qPrintable(program.problems()));
    QWidget *players = playersWindow(program);
    QVERIFY(players != nullptr);
    typeInto(players, "Text2", QStringLiteral("Eve"));
    typeInto(players, "Text10", QStringLiteral("Lund"));
    program.run("mnu_su");
    QWidget *setup = program.child(QStringLiteral("frmSetup"));
    QVERIFY(setup != nullptr);
    press(setup, "SanctToggle");
    press(setup, "Command2");
    settleEvents();
    QVERIFY2(program.session().data().header.sanctioned == 1, qPrintable(program.problems()));
    SCV_DO(applyAndHear(program, "frmSpillere", "Command1", told));
}

// Setup holds the game win points typed (a private Swiss of four on game
// points, round 1 paired) while Results Entry completes round 1 beside it;
// then Setup's save.
void setupGamePointsRoundCompletedBeside(QString &told)
{
    SmallSwissEvent event;
    event.with([](TournamentHeader &h) {
        h.matchPointSystem = 0;
        h.tiebreakerSystem = 0;
        h.gameWinPoints = 2;
        h.gameDrawPoints = 1;
        h.gameLossPoints = 0;
        h.byePoints = 3;
    });
    for (const QString &name : fourPlayers())
        event.player(name.section(QLatin1Char(' '), 0, 0), name.section(QLatin1Char(' '), 1));
    event.roundOnePaired();
    const auto opened = openWithBesideAnswers("game points", event);
    ListingProgram &program = *opened;
    QVERIFY2(program.isOpen(), qPrintable(program.problems()));
    program.run("mnu_su");
    SCV_DO(typeInto(program.child(QStringLiteral("frmSetup")), "PDWtxt", QStringLiteral("4")));
    SCV_DO(completeRoundOne(program, 2, 1));
    SCV_DO(applyAndHear(program, "frmSetup", "Command2", told));
}

// The special editor holds a bye given to player 5 in round 2 (releasing
// his table) while F7 deletes round 2 and leaves it unpaired, or pairs it
// anew; then the editor's Save and Exit (1142, the save's question, OK).
void specialEditorRoundDeletedBeside(QString &told, bool pairAgain)
{
    const auto program = roundTwoPaired();
    QVERIFY2(program->isOpen(), qPrintable(program->problems()));
    QWidget *editor = specialEditor(*program, "premier");
    QVERIFY2(editor != nullptr, qPrintable(program->problems()));
    QCOMPARE(childOf<QLineEdit>(*program, "premier", "Text2")->text(), QStringLiteral("2"));
    typeInto(editor, "Text4", QStringLiteral("5"));
    press(editor, "Command5");
    QCOMPARE(childOf<QLineEdit>(*program, "premier", "Text5")->text(), QStringLiteral("B"));
    SCV_DO(f7DeletesRoundTwo(*program, pairAgain));
    QVERIFY(program->child(QStringLiteral("premier")) == editor);
    program->prompter.answerWhenever(1142, Answer::Ok);
    SCV_DO(applyAndHear(*program, "premier", "Command2", told));
}

// The special editor holds player 3 dropped in round 1 (a sanctioned Swiss
// of four, round 1 paired, his table's result entered) while the penalty window disqualifies him
// without prize beside it; then the editor's Save and Exit.
void specialEditorPlayerDisqualifiedBeside(QString &told)
{
    const QString name = fourPlayers().at(2);
    const auto opened = openWithBesideAnswers("editor's player", filledValueEvent(ResultsWindow::Plain, fourPlayers()));
    ListingProgram &program = *opened;
    QVERIFY2(program.isOpen(), qPrintable(program.problems()));
    // His table's result first, as a disqualification needs it.
    program.run("kamp_res");
    SCV_DO(typeResult(program.child(QStringLiteral("frmResult")), QStringLiteral("2"), QStringLiteral("2"),
                      QStringLiteral("0")));
    press(program.child(QStringLiteral("frmResult")), "Command1");
    settleEvents();
    QVERIFY2(program.session().data().matches.hasResult(1, 2), qPrintable(program.problems()));
    QWidget *editor = specialEditor(program, "premier");
    QVERIFY2(editor != nullptr, qPrintable(program.problems()));
    typeInto(editor, "Text4", QStringLiteral("3"));
    press(editor, "Command4");
    SCV_DO(disqualifyBeside(program, name, false));
    QVERIFY2(program.session().data().players[3].status == PlayerStatus::Disqualified, qPrintable(program.problems()));
    program.prompter.answerWhenever(1142, Answer::Ok);
    SCV_DO(applyAndHear(program, "premier", "Command2", told));
}

// The new-team form holds a team of two typed, its Enroll refused for seat
// A's membership number, its check digit wrong (1043; the choice waiting for
// Enter); F7 pairs round 1 beside it; the number is typed right and Enter
// pressed.
void newTeamFormRoundOnePairedBeside(QString &told)
{
    const auto program = goldBeesComplete();
    QVERIFY2(program->isOpen(), qPrintable(program->problems()));
    SCV_DO(newTeamTypedIn(*program));
    QWidget *form = newTeamForm(*program);
    const int teams = program->session().data().teams.count();
    QString wrong = member(101);
    wrong[0] = QChar(u'0' + (wrong[0].digitValue() + 1) % 10);
    typeInto(form, "Text5", wrong);
    program->prompter.expect(1043);
    press(form, "Command4");
    settleEvents();
    QVERIFY2(program->prompter.verify(), qPrintable(program->problems()));
    QCOMPARE(program->session().data().teams.count(), teams);
    SCV_DO(pairRoundOne(*program));
    form = newTeamForm(*program);
    QVERIFY(form != nullptr);
    typeInto(form, "Text5", member(101));
    const qsizetype before = program->prompter.shown().size();
    press(form, "Command1");
    settleEvents();
    QVERIFY2(program->prompter.shown().size() > before, "nothing was told");
    told = lastTold(*program);
}

// ---- The rows

struct Row
{
    Text text;
    // What happened beside the work.
    const char *cause;
    // Words the text told must hold: the cause that happened.
    QStringList says;
    // Words of another cause, which it must not hold.
    QStringList notSays;
    // The scene that makes the cause happen and leaves the text told; none
    // for a words row.
    std::function<void(QString &)> scene = {};
    // For a words row: the text as the routine makes it for the cause, and
    // the test that drives its scene (or why none is driven).
    std::function<QString()> routine = {};
    const char *metIn = nullptr;
};

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

QList<Row> rows()
{
    const QString name = s("Lee, Ann");
    return {
        {Text::RoundPairing,
         "round paired beside",
         {s("Round 2 was paired in another window")},
         {s("was changed"), s("deleted")},
         orderedPairingRoundPairedBeside},
        {Text::RoundPairing,
         "round deleted and paired anew beside",
         {s("The pairing of round 2 was changed in another window")},
         {s("deleted"), s("has not been paired again")},
         [](QString &told) { orderedPairingRoundDeletedBeside(told, true); }},
        {Text::RoundDeleted,
         "round deleted beside, not paired again",
         {s("round 2 was deleted in another window"), s("has not been paired again")},
         {s("was paired in another window"), s("was changed"), s("paired anew")},
         [](QString &told) { orderedPairingRoundDeletedBeside(told, false); }},
        {Text::PairGone,
         "round deleted beside, not paired again",
         {s("the pairing of round 2 was deleted in another window"), s("has not been paired again")},
         {s("paired anew")},
         [](QString &told) { resultsEntryRoundDeletedBeside(told, false); }},
        {Text::PairGone,
         "round paired anew beside, the pair apart",
         {s("the round was paired anew in another window")},
         {s("deleted"), s("not been paired again")},
         [](QString &told) { resultsEntryRoundDeletedBeside(told, true); }},
        {Text::TablesRepaired,
         "tables paired anew beside",
         {s("Table 1 of round 2 no longer seats"), s("paired anew")},
         {s("deleted")},
         tableAssignmentTablesPairedAnew},
        {Text::TablesRoundDeleted,
         "round deleted beside",
         {s("The pairing of round 2 was deleted in another window"), s("the window closes")},
         {s("paired anew")},
         tableAssignmentRoundDeleted},
        {Text::PairingMethodChanged,
         "changed to draft pods beside",
         {s("changed to draft pods in another window")},
         {s("Swiss")},
         orderedPairingNowDraftPods},
        {Text::PairingMethodChanged,
         "changed to Swiss pairing beside",
         {s("changed to Swiss pairing in another window"), s("its pods are gone")},
         {s("draft pods")},
         {},
         [] { return OvertakenWork::pairingMethodChanged(2, false, false); },
         "OrderedPodPairing.DragsAfterAChangeToSwissAreToldSo (engine)"},
        {Text::PairingWindowOvertaken,
         "round paired beside",
         {s("another window paired it")},
         {s("deleted")},
         f7WindowRoundPairedBeside},
        {Text::ChangedBeside,
         "a result entered beside at a table not worked here",
         {s("another window changed the round it replaces"), s("a result was entered")},
         {s("was paired in another window"), s("pairing of round 2 was changed")},
         {},
         [] {
             return OvertakenWork::changedBeside({s("Round 2, table 3 (Lee, Ann - Lee, Bob): a result was entered.")},
                                                 true, false);
         },
         "OrderedTeamPairing.ARoundCompletedBesideIsToldByItsResults, OrderedPodPairing.WhatCameInBesideIsToldAndKept "
         "(engine), ReplaceWalkTest"},
        {Text::ChangedBeside,
         "a player of the round dropped beside with his opponent",
         {s("another window changed the round it replaces"), s("was dropped")},
         {s("was paired in another window"), s("pairing of round 2 was changed"), s("a result was entered")},
         orderedPairingPlayerDroppedBeside},
        {Text::ChangedBeside,
         "a result entered beside at a table worked here",
         {s("another window changed the round it replaces"), s("table 1"), s("a result was entered")},
         {s("was paired in another window"), s("pairing of round 2 was changed"), s("deleted"), s("dropped")},
         orderedPairingResultEnteredAtATableWorked},
        {Text::EntrantGone,
         "player picked and typed for, deleted beside",
         {s("Hart, Cy was moved, deleted or replaced in another window"), s("What was typed here for Hart, Cy")},
         {s("picked here"), s("the pick is let go")},
         [](QString &told) { playersWindowPickDeletedBeside(told, true); }},
        {Text::EntrantGone,
         "player moved back beside",
         {s("was moved"), s("in another window"), s("has not been saved")},
         {s("paired anew")},
         orderedPairingPlayerMovedBack},
        {Text::PickGone,
         "player picked, nothing typed, deleted beside",
         {s("Hart, Cy, picked here, was moved, deleted or replaced in another window"), s("the pick is let go")},
         {s("What was typed here")},
         [](QString &told) { playersWindowPickDeletedBeside(told, false); }},
        {Text::PlayoffDraw,
         "a new draw made beside",
         {s("A new draw was made in another window")},
         {},
         {},
         [] { return OvertakenWork::playoffDraw(false); },
         "PlayoffResultsEntryTest.AClickOnADrawReplacedMeanwhileIsNotMade (engine; the assembled bracket shows a new "
         "draw before a click reaches it)"},
        {Text::PodSeatsGone,
         "players taken out of the pods beside",
         {s("can no longer sit in these pods"), s("in another window")},
         {},
         {},
         [name] { return OvertakenWork::podSeatsGone(name, false); },
         "PodsBesidePlayersTest, PodManagementTest"},
        {Text::DropBoxOvertaken,
         "disqualified beside",
         {s("(now disqualified)"), s("stays disqualified"), s("drop box ticked")},
         {s("dropped after"), s("deleted"), s("active")},
         resultsEntryDropBoxPlayerDisqualified},
        {Text::DropBoxOvertaken,
         "dropped beside",
         {s("(now dropped after round 1)")},
         {s("disqualified"), s("deleted")},
         {},
         [name] { return OvertakenWork::dropBoxOvertaken(name, false, 1, 2, false); },
         "DropBoxesTest (engine)"},
        {Text::DropBoxOvertaken,
         "re-entered beside",
         {s("(now active)")},
         {s("disqualified"), s("dropped after")},
         {},
         [name] { return OvertakenWork::dropBoxOvertaken(name, true, PlayerStatus::Active, 2, false); },
         "DropBoxesTest (engine)"},
        {Text::TableNumbersChanged,
         "start table moved and the round paired again beside",
         {s("table numbers of round 2 were changed in another window (the start table) after table 2")},
         {s("paired anew"), s("deleted")},
         resultsEntryStartTableMoved},
        {Text::JudgeGone,
         "judge removed beside",
         {s("was removed or replaced in another window"), s("Nothing has been recorded")},
         {s("not among the judges now")},
         penaltyJudgeRemovedBeside},
        {Text::JudgeNotListed,
         "judge of the penalty shown removed before it was shown",
         {s("of the penalty shown is not among the judges now"), s("Nothing has been recorded")},
         {s("in another window")},
         penaltyShownJudgeNoLongerListed},
        {Text::PenaltyChanged,
         "penalty changed beside",
         {s("changed or removed in another window")},
         {},
         {},
         [name] { return OvertakenWork::penaltyChanged(name, false); },
         "no scene can drive it inside one program: only the penalty window (one at a time) changes or removes a "
         "recorded penalty, and it follows its own changes; Restart Enrollment removes the player too, which "
         "entrantGone tells instead"},
        {Text::SettingOvertaken,
         "round 1 completed beside",
         {s("The tournament went on in another window"), s("\"Points for game won\" was changed here")},
         {s("made sanctioned"), s("The tournament was changed in another window")},
         setupGamePointsRoundCompletedBeside},
        {Text::WindowOvertaken,
         "made not sanctioned beside",
         {s("not registered as sanctioned"), s("The tournament was changed in another window")},
         {s("went on"), s("made sanctioned")},
         eventInformationMadePrivateBeside},
        {Text::MembershipNumberNowAsked,
         "made sanctioned beside",
         {s("made sanctioned in another window")},
         {s("not registered as sanctioned"), s("went on")},
         playersWindowMadeSanctionedBeside},
        {Text::NewTeamAfterPairing,
         "round 1 paired beside",
         {s("Round 1 was paired in another window while Elm Trees was typed here"), s("Late Entry")},
         {s("deleted")},
         newTeamFormRoundOnePairedBeside},
        {Text::ThirdMemberSetAside,
         "team size set to two beside",
         {s("Teams are of two now")},
         {},
         {},
         [name] { return OvertakenWork::thirdMemberSetAside(name, false); },
         "TeamWindowPicksTest::teamSizeTwoTellsTheThirdMemberTypedIsSetAside"},
        {Text::SettingTurnedOff,
         "setting turned off by a window saved as it closed",
         {s("was turned off by a window saved as it closed")},
         {},
         {},
         [] { return OvertakenWork::settingTurnedOff(s("Update"), s("Pro flags"), false); },
         "HeaderWindowsWaitingTest"},
        {Text::BackupPairsUnableToPlay,
         "entrants deleted, disqualified or dropped since the backup",
         {s("deleted, disqualified or dropped since the backup was made")},
         {},
         {},
         [name] { return OvertakenWork::backupPairsUnableToPlay(2, name, false); },
         "PairingRestoreTest (engine)"},
        {Text::PyramidSourcesGone,
         "sources removed or changed beside",
         {s("another window removed or changed it")},
         {},
         {},
         [] { return OvertakenWork::pyramidSourcesGone(s("ABCD"), false); },
         "PyramidWindowTest::aSourceRemovedBesideIsNamedAndTheListFollowsTheFolder (a chosen source's files "
         "removed beside the window; the text names it and its words)"},
        {Text::EditOvertaken,
         "round deleted and paired anew beside",
         {s("Round 2 was changed in another window")},
         {s("Player"), s("Team"), s("Pod"), s("deleted")},
         [](QString &told) { specialEditorRoundDeletedBeside(told, true); }},
        {Text::EditOvertaken,
         "player disqualified beside",
         {s("Player 3 ("), s("was changed in another window")},
         {s("Round"), s("Team"), s("Pod")},
         specialEditorPlayerDisqualifiedBeside},
        {Text::EditOvertaken,
         "team changed beside",
         {s("Team 3 (Lee, Ann) was changed in another window")},
         {s("Round"), s("Player"), s("Pod")},
         {},
         [name] { return OvertakenWork::editOvertaken(OvertakenWork::Element::Team, 3, name, false); },
         "SpecialEditor.AnEditAnotherWindowChangedTooIsNotSaved (engine), WaitingChangesTest"},
        {Text::EditOvertaken,
         "pod changed beside",
         {s("Pod 2 was changed in another window")},
         {s("Round"), s("Player"), s("Team")},
         {},
         [] { return OvertakenWork::editOvertaken(OvertakenWork::Element::Pod, 2, {}, false); },
         "SpecialEditor.AnEditAnotherWindowChangedTooIsNotSaved (engine: a player of the dropped player's pod "
         "taken out of it beside the edit)"},
        {Text::EditRoundDeleted,
         "round deleted beside, not paired again",
         {s("The pairing of round 2 was deleted in another window since this edit began")},
         {s("was changed"), s("paired anew")},
         [](QString &told) { specialEditorRoundDeletedBeside(told, false); }},
    };
}

QString tagOf(const Row &row)
{
    return OvertakenWork::nameOf(row.text) + QStringLiteral(": ") + QString::fromLatin1(row.cause);
}

} // namespace

class OvertakenWorkWalkTest : public QObject
{
    Q_OBJECT

private slots:
    // Every text of the program's list has a row, and every row a scene or
    // the routine's words.
    void everyTextHasARow()
    {
        QStringList missing;
        const QList<Row> all = rows();
        for (const Text text : OvertakenWork::texts()) {
            if (std::none_of(all.begin(), all.end(), [text](const Row &row) { return row.text == text; }))
                missing << OvertakenWork::nameOf(text);
        }
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no row for ") + missing.join(QStringLiteral(", "))));
        for (const Row &row : all)
            QVERIFY2(row.scene || (row.routine && row.metIn != nullptr), qPrintable(tagOf(row)));
    }

    void theWordsNameTheCause_data()
    {
        QTest::addColumn<int>("index");
        const QList<Row> all = rows();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(qPrintable(tagOf(all[i]))) << i;
    }
    void theWordsNameTheCause()
    {
        QFETCH(int, index);
        const Row row = rows().at(index);
        QString told;
        if (row.scene)
            SCV_DO(row.scene(told));
        else
            told = row.routine();
        QVERIFY2(!told.isEmpty(), "nothing was told");
        for (const QString &words : row.says)
            QVERIFY2(told.contains(words, Qt::CaseInsensitive),
                     qPrintable(QStringLiteral("\"%1\" lacks \"%2\"").arg(told, words)));
        for (const QString &words : row.notSays)
            QVERIFY2(!told.contains(words, Qt::CaseInsensitive),
                     qPrintable(QStringLiteral("\"%1\" names another cause: \"%2\"").arg(told, words)));
    }
};

SCV_WINDOW_TEST_MAIN(OvertakenWorkWalkTest)
#include "OvertakenWorkWalkTest.moc"
