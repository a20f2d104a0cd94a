/*
 * Feeds the walk that opens the program's windows in pairs and lets one save beside the other.
 * Stage functions turn a fixture into the tournament state wanted, the table built by buildTable()
 * tells how each window is opened, given work, checked on disk and saved, and the list of known
 * faults tells which findings are expected. windowsAt() matches stages with table entries once and
 * keeps the answer, on which the row builders and the row tests both rely. addSaverRows() stores a
 * stage and an index, walkSaverRow() finds the same window again from them, runs the pairs not yet
 * covered by an earlier stage, and judgeFaults() fails the row on a finding no pattern fits.
 */
#include "support/WalkedWindows.h"

#include "commands/SpecialEditorAccess.h"
#include "results/PlayoffResults.h"
#include "windows/endtoend/WalkScenes.h"

#include <QFile>
#include <QHash>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTableWidget>

namespace scv::test {

namespace {

using namespace endtoend;

// ---------------------------------------------------------------- stages

constexpr const char *TeamsBefore = "a team tournament before its first pairing";
// Stage names serve as keys and are compared by their text with qstrcmp, not by address, so a
// literal spelled the same elsewhere works as well as this constant. A name changed here has to
// change wherever it is written out.
constexpr const char *TeamsPlayed = "a team tournament, every round played";

// Every stage but those: where a window is offered, and described, apart
// from some.
QList<const char *> stagesBut(const QList<const char *> &left)
{
    // This runs while the window table is being built, inside the initialisation of the static in
    // walkedWindows(). walkStages() must therefore never come to call walkedWindows(): entering a
    // static's initialisation again from within itself is undefined in C++.
    QList<const char *> names;
    for (const WalkStage &stage : walkStages()) {
        // A name in left that fits no stage leaves nothing out and raises no complaint, so a
        // misspelling shows only as a window described at a stage where it was not meant to be.
        if (std::none_of(left.cbegin(), left.cend(),
                         [&stage](const char *name) { return qstrcmp(name, stage.name) == 0; }))
            names << stage.name;
    }
    return names;
}

// The standings fixture as a report takes it (one sanctioning number,
// membership numbers with check digits), pro flags in use (Update Pro Flags
// by File).
// Pro flags in use, and the first player flagged: Update Pro Flags by
// File names him, and changes nothing.
void withProFlags(TournamentData &d)
{
    // Both changes are needed for a player to be named: the header switches the flags on, the
    // record carries one. Player records count from 1, hence the test for at least one player
    // before players[1] is touched.
    d.header.useProFlag = 1;
    if (d.playerCount() >= 1)
        d.players[1].proFlag = 1;
}

// The base of all three Swiss stages: used as it is for the one with every round played, and as
// the first step of the other two. A change here shifts what the table's checks find at each of
// them.
void sanctionedWithProFlags(TournamentData &d)
{
    reportable(d);
    withProFlags(d);
}

// The same with its last round paired and no result of it entered: the
// bye stands, the playoff is not yet made.
void lastRoundBeingPlayed(TournamentData &d)
{
    // Starts from the finished tournament and takes back just the last round. The results have to
    // go from the match table and from the schedule alike, or the two would tell different stories
    // about the same round.
    sanctionedWithProFlags(d);
    const int round = d.roundStatus.currentRound;
    for (int t = 1; t <= d.matches.tableCount(); ++t) {
        // An unused table, one with no second player and one with a bye are passed over, which is
        // how the bye keeps its result while the played tables lose theirs.
        const int b = d.matches.value(round, MatchTable::PlayerB, t);
        if (!d.matches.isUsed(round, t) || b == 0 || b == ByeOpponent)
            continue;
        // A result is three numbers, so a table that stood at 2-0-0 goes back to 0-0-0 only when
        // wins of both sides and the draws are all cleared.
        for (const int item : {MatchTable::GamesWonA, MatchTable::GamesWonB, MatchTable::GamesDrawn})
            d.matches.setValue(round, item, t, 0);
    }
    // The points of the same round are kept for each player as well. The test on the opponent
    // mirrors the one on the tables above: whoever has the bye keeps the points for it.
    for (int p = 1; p <= d.playerCount(); ++p) {
        if (d.schedule.opponent(round, p) != ByeOpponent)
            d.schedule.setValue(round, ScheduleTable::MatchPoints, p, 0);
    }
    // The current round stays as it is and only the count of completed rounds drops, which is what
    // makes the round one being played. With round 4 current, as the table's checks for this stage
    // expect, 3 rounds are completed, the number the Cut entry looks for in cutRound.
    d.roundStatus.roundsCompleted = round - 1;
    d.playoff = PlayoffBracket{};
    d.qualifiers = {};
}

// ---------------------------------------------------------------- helpers

// The line of a list whose player number (its data) is number.
int rowOfNumber(const QListWidget *list, int number)
{
    // A missing list is treated like one without the number: the loop does not start and the
    // answer is -1. Looking by the item's data rather than its text or place keeps the answer
    // right however the list is sorted.
    for (int row = 0; list != nullptr && row < list->count(); ++row) {
        if (list->item(row)->data(Qt::UserRole).toInt() == number)
            return row;
    }
    return -1;
}

// The Special Editor's item shown as a deployment that uses it does: the
// access code set up, and given to ZRL Special Editor Password (the item
// Setup's F10 shows, run as its command).
void grantSpecialEditor(ListingProgram &program)
{
    // Only a digest of the code goes into the settings file, while the code itself is given to the
    // prompter as the typed answer. Both must come from this one string or the password command
    // would not accept it.
    const QString code = QStringLiteral("K7Q2M9X4");
    QSettings ini(SpecialEditorAccess::settingsFile(program.folders.programFolder()), QSettings::IniFormat);
    ini.setValue(QStringLiteral("access/code_sha256"), QString::fromLatin1(SpecialEditorAccess::digestOf(code)));
    // Writes the settings out now, so that they are in the file before the command below is run
    // and has to read them.
    ini.sync();
    // The answers are queued before the command runs, because the command asks its questions while
    // it is running and the test has no chance to step in between.
    program.prompter.expectInput(1329, code).expect(910);
    program.run("mnu_pw");
    settleEvents();
    // A failed QVERIFY leaves only the function it stands in. The walk that called this goes on,
    // so later steps have to ask QTest whether the test has failed already.
    QVERIFY(program.main().action(QStringLiteral("mnu_dpe"))->isVisible());
}

QWidget *formNamed(ListingProgram &program, const char *form)
{
    return program.child(QString::fromLatin1(form));
}

// Finds the window when the returned function is called, not when the table is built, as no
// program is running then. The two names are captured as bare pointers, so pass literals or other
// strings that live as long as the table.
std::function<void(ListingProgram &)> pressIn(const char *form, const char *button)
{
    return [form, button](ListingProgram &program) { press(formNamed(program, form), button); };
}

// ---------------------------------------------------------------- the work of each window

void setupWork(ListingProgram &program)
{
    QWidget *setup = formNamed(program, "frmSetup");
    // The name waits for Save and exit; a toggle such as Print player
    // number writes the header at once, which is no work held.
    typeInto(setup, "Text3", QStringLiteral("Walked Open"));
}

// Reset tiebreakers at a cut ticked (a sanctioned tournament takes its
// point values from Setup).
void tiebreakerWork(ListingProgram &program)
{
    press(formNamed(program, "frmTieOpt"), "Check3");
}

// The number typed here is the text the entry's check looks for in the evch file. Change one and
// the other has to follow.
void eventNumbersWork(ListingProgram &program)
{
    QWidget *window = formNamed(program, "multievent");
    typeInto(window, "Text1", QStringLiteral("01-02-99999"));
    typeInto(window, "Text2", QStringLiteral("2"));
}

// Ivo Cole (3) picked in Change enrolled and his first name typed anew.
void playersWork(ListingProgram &program)
{
    // The player is found by number, since his line depends on how the list is ordered. The same
    // number 3 is the index the entry's check uses in players[3].
    QWidget *players = formNamed(program, "frmSpillere");
    QVERIFY(players != nullptr);
    press(players, "Option1");
    auto *list = players->findChild<QListWidget *>(QStringLiteral("List1"));
    doubleClickLine(list, rowOfNumber(list, 3));
    typeInto(players, "Text2", QStringLiteral("Ivan"));
}

// A judge typed into row 3, past the head judge and the first judge.
void judgesWork(ListingProgram &program)
{
    // One line edit serves all cells of the grid and Return moves it on to the next. A row has two
    // cells, a number and a name, so four Returns pass two rows and the typing starts in the
    // number cell of the third.
    auto *editor = childOf<QLineEdit>(program, "frmJudge2", "Text2");
    QVERIFY(editor);
    for (int cell = 0; cell < 4; ++cell)
        QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral("12345"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, QStringLiteral("Ned Judge L1"));
    QTest::keyClick(editor, Qt::Key_Return);
}

// Table 1's result entered (it goes to the round's journals), and table
// 2's typed without Enter.
void resultsWork(ListingProgram &program)
{
    // The two halves are in different states on purpose of the entry below: table 1 is on disk
    // before any save, which is why the entry sets workOnDisk and checks that table, while table 2
    // exists only in the window's boxes.
    enterResult(program, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0"));
    typeResult(formNamed(program, "frmResult"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("1"));
}

// A penalty prepared, not entered: the first judge and the first player
// picked, an infraction and a comment.
void penaltyWork(ListingProgram &program)
{
    // The first judge, and player 5 by number (the same player whatever
    // another window enrolled meanwhile; one whose number a move changes).
    const TournamentData &d = program.session().data();
    // A smaller tournament yields its last player instead: with three enrolled, std::min(5, 3)
    // picks number 3. The name is used rather than the line because the list need not be in order
    // of number.
    const QString first = d.playerCount() > 0 ? d.players[std::min(5, d.playerCount())].displayName : QString();
    // List4 has no name to look for, so its first line is taken. List2 is searched for the exact
    // display name and falls back to its first line when a move has taken that player away.
    for (const char *list : {"List4", "List2"}) {
        auto *lines = childOf<QListWidget>(program, "frmWarn", list);
        QVERIFY2(lines && lines->count() > 0, list);
        const QList<QListWidgetItem *> named =
            qstrcmp(list, "List2") == 0 ? lines->findItems(first, Qt::MatchExactly) : QList<QListWidgetItem *>();
        // The click is sent to a point of the viewport, so the line must be scrolled into view
        // before its rectangle is asked for. For a line out of sight the point would lie outside
        // and the click would pick nothing.
        QListWidgetItem *item = named.isEmpty() ? lines->item(0) : named.first();
        lines->scrollToItem(item);
        QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, lines->visualItemRect(item).center());
    }
    clickText(childOf<QListWidget>(program, "frmWarn", "List1"), QStringLiteral("Tardiness"));
    // The comment is what tells this penalty from those the fixture may hold: the entry's check
    // searches the records for exactly this text.
    auto *comment = childOf<QPlainTextEdit>(program, "frmWarn", "Text1");
    QVERIFY(comment);
    QTest::keyClicks(comment, QStringLiteral("Seen by the floor judge"));
}

void eventInformationWork(ListingProgram &program)
{
    // Three boxes are filled so that the entry can check three header fields one by one, and a
    // save that carries only some of them is noticed.
    QWidget *info = formNamed(program, "cstaff");
    typeInto(info, "Text3", QStringLiteral("Harbour Open"));
    typeInto(info, "Text9", QStringLiteral("Bergen"));
    typeInto(info, "Text1", QStringLiteral("Hedda Head L3"));
}

// Tables 1 and 2 of the round (1 against 2, 4 against 6) taken apart and
// paired anew: 1 against 6, 2 against 4, who have not met.
void orderedPairingWork(ListingProgram &program)
{
    // Works in two passes, since a player has to be free before he can be seated again: first both
    // old pairs are taken out of the grid, then the two new ones are typed and entered with
    // Command1.
    QWidget *window = formNamed(program, "freepair2");
    auto *grid = window->findChild<QTableWidget *>(QStringLiteral("Grid1"));
    QVERIFY(grid);
    for (int row : {0, 1}) {
        // The point is worked out once and used for both the click and the double click, so the
        // two land on the same cell. Rows 0 and 1 are tables 1 and 2.
        const QPoint at = grid->visualItemRect(grid->item(row, 2)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    for (const auto &[table, a, b] : {std::tuple{"1", "1", "6"}, std::tuple{"2", "2", "4"}}) {
        typeInto(window, "Text3", QString::fromLatin1(table));
        typeInto(window, "Text4", QString::fromLatin1(a));
        typeInto(window, "Text5", QString::fromLatin1(b));
        press(window, "Command1");
    }
}

// Who sits as A and who as B does not matter here: asked for 1 against 6, it accepts a table
// stored as A=6, B=1 too. An entry that cares about the sides needs a check of its own.
bool pairedAt(const TournamentData &d, int round, int table, int a, int b)
{
    const int x = d.matches.value(round, MatchTable::PlayerA, table);
    const int y = d.matches.value(round, MatchTable::PlayerB, table);
    return (x == a && y == b) || (x == b && y == a);
}

// Only the two table numbers are typed. Saving exchanges the pairs, so 1 against 2 moves to table
// 2 and 4 against 6 to table 1, and the entry's check can be met only once that has happened.
void tableSwapWork(ListingProgram &program)
{
    QWidget *window = formNamed(program, "switch");
    typeInto(window, "Text1", QStringLiteral("1"));
    typeInto(window, "Text2", QStringLiteral("2"));
}

// Player 5 dropped in the current round: an edit of the editor, not saved.
void editorWork(ListingProgram &program)
{
    // The drop shows in the files as the player's status holding the number of the current round,
    // which is what the entry's check compares.
    QWidget *editor = formNamed(program, "premier");
    typeInto(editor, "Text4", QStringLiteral("5"));
    press(editor, "Command4");
}

// The round the files call current is paired, and the log says so.
bool roundPaired(const WalkFiles &files)
{
    // The word after the number matters: with round 1 current the text sought is "Pairing of round
    // 1 completed", which a log line about round 11 does not contain. A current round of 0 counts
    // as not paired.
    const int round = files.records.roundStatus.currentRound;
    return round >= 1 && files.text("log").contains(QStringLiteral("Pairing of round %1 completed").arg(round));
}

// A file beside the data folder, for a file dialog to answer with.
QString fileBeside(ListingProgram &program, const char *name, const QByteArray &bytes)
{
    // Opening for writing empties a file left by an earlier call with the same name, so the dialog
    // is given just these bytes. The file is closed as the function returns, before the program
    // can be told its path.
    const QString path = program.folders.root() + QLatin1Char('/') + QString::fromLatin1(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// Accepts the text as first or last name, so the check tells whether the line arrived at all, not
// whether its columns went to the right fields.
bool preRegistered(const WalkFiles &files, const QString &last)
{
    for (const PreRegistration &p : files.records.preRegistrations) {
        if (p.lastName == last || p.firstName == last)
            return true;
    }
    return false;
}

// Team 2 picked in the team window and its name typed anew.
void teamRenameWork(ListingProgram &program)
{
    // The space after the 2 is part of the search, so that a line for team 20 is not taken for
    // team 2. The same number is the index in the entry's check of teams[2].
    QWidget *window = formNamed(program, "frmTeam3");
    auto *list = window->findChild<QListWidget *>(QStringLiteral("List1"));
    QVERIFY(list);
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text().startsWith(QLatin1String("2 ")))
            doubleClickLine(list, row);
    }
    typeInto(window, "Text6", QStringLiteral("Blue Wolves"));
    // An empty sponsor would take a second Enter.
    typeInto(window, "Text7", QStringLiteral("Acme"));
}

// ---------------------------------------------------------------- the table

// What the special editors tell when another window saved over what their
// edit was made on.
constexpr const char *editOvertaken =
    R"(^((Round|Player|Team|Pod) \d+( \(.*\))? was changed|The pairing of round \d+ was deleted) in another )"
    R"(window since this edit began)";

// An entry names only what differs from the defaults. One without save is never the window that
// saves, only one that stands beside it; one without work stands there untouched. C++ wants
// designated initialisers in the order the members are declared, so keep the order used here when
// adding to an entry. The checks look at the files, not at the windows, to learn whether a save
// arrived.
QList<WalkWindow> buildTable()
{
    using L = Leaving;
    // Turns a test on the tournament header into one on the files. The inner lambda holds its own
    // copy of the test, which it needs because the entries go on being used long after this
    // function has returned.
    const auto header = [](auto field) {
        return [field](const WalkFiles &files) { return field(files.records.header); };
    };
    QList<WalkWindow> t;

    // Setup and Event information both write header.name, with different texts, Walked Open and
    // Harbour Open. That lets a check tell whose name the files hold when the two are walked
    // together.
    t << WalkWindow{.name = "Setup",
                    .form = "frmSetup",
                    .item = "mnu_su",
                    .work = setupWork,
                    .values =
                        {
                            {"header.name",
                             header([](const TournamentHeader &h) { return h.name == QLatin1String("Walked Open"); })},
                        },
                    .save = pressIn("frmSetup", "Command2"),
                    .asked = {{272, Answer::Ok}, {261, Answer::Ok}},
                    .askedWhenLeft = {{1005, Answer::Cancel}},
                    .cancel = "Command1",
                    .givenUpByCancel = true};
    t << WalkWindow{.name = "Tiebreaker Options",
                    .form = "frmTieOpt",
                    .item = "mnu_chtie",
                    .work = tiebreakerWork,
                    .values = {{"roundStatus.resetTiebreakersAtCut",
                                [](const WalkFiles &f) { return f.records.roundStatus.resetTiebreakersAtCut == 1; }}},
                    .save = pressIn("frmTieOpt", "Command1"),
                    .askedWhenLeft = {{1005, Answer::Cancel}},
                    .cancel = "Command2",
                    .givenUpByCancel = true};
    // Holds typed text but has no save listed, so saversAt() leaves it out and it is walked only
    // as the window beside a saving one. The same goes for the other entries with work and no
    // save.
    t << WalkWindow{.name = "PIN Conversion", .form = "frmOldPin", .item = "mnu_cop", .work = [](ListingProgram &p) {
                        typeInto(formNamed(p, "frmOldPin"), "Text1", QStringLiteral("1234"));
                    }};
    t << WalkWindow{.name = "Round Clock",
                    .form = "Klokke",
                    .item = "mnu_klokke",
                    .work = [](ListingProgram &p) { typeInto(formNamed(p, "Klokke"), "Text1", QStringLiteral("50")); },
                    .notCompared = {QStringLiteral("Label1"), QStringLiteral("Label4")}};
    t << WalkWindow{.name = "K-Value", .form = "frmKValue", .item = "mnu_kval", .work = [](ListingProgram &p) {
                        typeInto(formNamed(p, "frmKValue"), "Text1", QStringLiteral("40"));
                    }};
    t << WalkWindow{
        .name = "Sanctioning numbers by round",
        .form = "multievent",
        .item = "mnu_evch",
        .work = eventNumbersWork,
        .values = {{"evch", [](const WalkFiles &f) { return f.text("evch").contains(QLatin1String("01-02-99999")); }}},
        .save = pressIn("multievent", "Command1"),
        .askedWhenLeft = {{1005, Answer::Cancel}}};
    // With neither work nor save this one can only stand by untouched, which still shows whether
    // another window's save disturbs it.
    t << WalkWindow{.name = "Backup", .form = "frmBackup", .item = "mnu_cftd"};
    // The stages are written out because the remaining one of walkStages(), pairing on enrollment,
    // has an entry of its own for this same form further down, without work.
    t << WalkWindow{
        .name = "Players",
        .form = "frmSpillere",
        .stages = {"a Swiss round being played", "every Swiss round played",
                   "a Swiss tournament before its first pairing", TeamsBefore, TeamsPlayed, "draft pods",
                   "single elimination", "two-role scoring"},
        .item = "mnu_pln",
        .work = playersWork,
        .values = {{"players[3].firstName",
                    [](const WalkFiles &f) { return f.records.players[3].firstName == QLatin1String("Ivan"); }}},
        .save = pressIn("frmSpillere", "Command1"),
        .askedWhenLeft = {{709, Answer::Ok}}};
    // No question is listed for leaving this window: Escape and the close box are given as ways
    // that save. Its cancel button is the way out that is not in that list.
    t << WalkWindow{
        .name = "Judges",
        .form = "frmJudge2",
        .item = "mnu_judge",
        .work = judgesWork,
        .values = {{"judg", [](const WalkFiles &f) { return f.text("judg").contains(QLatin1String("Ned Judge L1")); }}},
        .save = pressIn("frmJudge2", "cmdSave"),
        .cancel = "cmdCancel",
        .savedLeaving = {L::Escape, L::CloseBox}};
    // The same form appears in four entries, split by stage, because what can be typed and what is
    // asked differs: here, correcting a finished round, pods and teams. Their stage lists must not
    // overlap, or one stage would offer the form twice.
    t << WalkWindow{
        .name = "Results Entry",
        .form = "frmResult",
        .stages = {"a Swiss round being played"},
        .item = "kamp_res",
        .work = resultsWork,
        .values = {{"round: result of table 1", [](const WalkFiles &f) { return f.records.matches.hasResult(4, 1); }}},
        .save = pressIn("frmResult", "Command2"),
        .asked = {{255, Answer::Cancel}},
        .askedWhenLeft = {{709, Answer::Ok}},
        .savedLeaving = {L::Escape, L::CloseBox},
        .workOnDisk = true};
    t << WalkWindow{.name = "Penalties",
                    .form = "frmWarn",
                    .item = "mnu_warn",
                    .work = penaltyWork,
                    .values = {{"penalties",
                                [](const WalkFiles &f) {
                                    // Free slots of the penalty list are passed over, so a comment
                                    // still standing in one does not count as a penalty recorded.
                                    for (const PenaltyRecord &p : f.records.penalties) {
                                        if (!p.isFree() && p.comment == QLatin1String("Seen by the floor judge"))
                                            return true;
                                    }
                                    return false;
                                }}},
                    .save = pressIn("frmWarn", "Command1"),
                    .asked = {{1074, Answer::Ok}},
                    .askedWhenLeft = {{1005, Answer::Cancel}}};
    // The text beside each check is the name a fault gives in brackets, as "(playoff)" does in one
    // of the patterns of knownFaults(). One check for each field makes the fault say which of them
    // is missing.
    t << WalkWindow{
        .name = "Event information",
        .form = "cstaff",
        .item = "mnu_chs",
        .work = eventInformationWork,
        .values = {{"header.name",
                    header([](const TournamentHeader &h) { return h.name == QLatin1String("Harbour Open"); })},
                   {"header.city", header([](const TournamentHeader &h) { return h.city == QLatin1String("Bergen"); })},
                   {"header.headJudgeName", header([](const TournamentHeader &h) {
                        return h.headJudgeName == QLatin1String("Hedda Head L3");
                    })}},
        .save = pressIn("cstaff", "cmdSave"),
        .askedWhenLeft = {{1005, Answer::Cancel}},
        .cancel = "cmdCancel",
        .givenUpByCancel = true};
    // The expected pairs belong to this fixture, in which round 4 is the one being played, and so
    // the entry is tied to that one stage. The text in replaces is the beginning of the name of
    // the value checked, so rename the two together.
    t << WalkWindow{
        .name = "Ordered Pairing",
        .form = "freepair2",
        .stages = {"a Swiss round being played"},
        .item = "mnu_fp2",
        .work = orderedPairingWork,
        .values = {{"round: tables 1 and 2",
                    [](const WalkFiles &f) {
                        return pairedAt(f.records, 4, 1, 1, 6) && pairedAt(f.records, 4, 2, 2, 4);
                    }}},
        .save = pressIn("freepair2", "Command3"),
        .asked = {{153, Answer::Ok}, {134, Answer::Ok}, {150, Answer::Yes}, {68, Answer::Ok}, {742, Answer::Cancel}},
        .askedWhenLeft = {{1005, Answer::Cancel}},
        .cancel = "Command4",
        .replaces = {QStringLiteral("round: tables")},
        .overtaken = R"(^(The pairing of round \d+ was (changed|deleted) in another window while this one was open|)"
                     R"(While this window was open, another window changed the round it replaces:))"};
    t << WalkWindow{.name = "Ordered Table Assignment",
                    .form = "switch",
                    .stages = {"a Swiss round being played"},
                    .item = "ots",
                    .work = tableSwapWork,
                    .values = {{"round: tables 1 and 2",
                                [](const WalkFiles &f) {
                                    // The reverse of what the fixture starts with. Both tables are
                                    // checked, since a pair copied to the other table without the
                                    // second one moving back would satisfy only half of it.
                                    return pairedAt(f.records, 4, 1, 4, 6) && pairedAt(f.records, 4, 2, 1, 2);
                                }}},
                    .save = pressIn("switch", "Command1"),
                    .asked = {{403, Answer::Ok}},
                    .askedWhenLeft = {{1005, Answer::Cancel}},
                    .toldWhenTakenAway = {{65, Answer::Ok}, {66, Answer::Ok}, {92, Answer::Ok}},
                    .replaces = {QStringLiteral("round: tables")},
                    .overtaken =
                        R"(^Table \d+ of round \d+ no longer seats the pair it seated when its number was typed)"};
    // The menu item is hidden until the access code has been given, so before has to run ahead of
    // opening the window. Special Team Editor uses the same item and the same preparation.
    t << WalkWindow{.name = "Special Editor",
                    .form = "premier",
                    .item = "mnu_dpe",
                    .before = grantSpecialEditor,
                    .work = editorWork,
                    .values = {{"round: player 5 dropped",
                                [](const WalkFiles &f) {
                                    // The count is tested first because another window's save may
                                    // have left fewer than five players, and players[5] must not
                                    // be read then.
                                    return f.records.playerCount() >= 5 &&
                                           f.records.players[5].status == f.records.roundStatus.currentRound;
                                }}},
                    .save = pressIn("premier", "Command2"),
                    .asked = {{1142, Answer::Ok}, {718, Answer::Ok}, {1104, Answer::Ok}},
                    .askedWhenLeft = {{1005, Answer::Cancel}},
                    .cancel = "Command6",
                    .overtaken = editOvertaken};
    // The results window correcting the last round: a result typed over,
    // not entered.
    t << WalkWindow{.name = "Results Entry correcting",
                    .form = "frmResult",
                    .stages = {"every Swiss round played"},
                    .item = "kamp_res",
                    .work =
                        [](ListingProgram &p) {
                            // The result is typed without being entered, so nothing of it is on
                            // disk, and the entry lists no value to check for it.
                            typeResult(formNamed(p, "frmResult"), QStringLiteral("1"), QStringLiteral("0"),
                                       QStringLiteral("2"));
                        },
                    .save = pressIn("frmResult", "Command2"),
                    .askedWhenLeft = {{709, Answer::Ok}},
                    .savedLeaving = {L::Escape, L::CloseBox}};
    // Playoff Pairing (a new playoff confirmed) drawing a top 8; of the five
    // teams of the team tournament, a top 4.
    t << WalkWindow{.name = "Playoff Pairing",
                    .form = "frmPlayoff",
                    .item = "playoff",
                    .values = {{"playoff",
                                [](const WalkFiles &f) {
                                    // The choice between 4 and 8 is made again in save, where it
                                    // decides which button is pressed. The two have to agree: a
                                    // team tournament draws with Command5 and must end with a
                                    // bracket of 4, any other with Command6 and a bracket of 8.
                                    return f.records.playoff.size() == (f.records.header.teamEvent >= 1 ? 4 : 8);
                                }}},
                    .save =
                        [](ListingProgram &p) {
                            const bool teams = p.session().data().header.teamEvent >= 1;
                            press(formNamed(p, "frmPlayoff"), teams ? "Command5" : "Command6");
                        },
                    .asked = {{105, Answer::Ok}, {184, Answer::Ok}},
                    .replaces = {QStringLiteral("playoff")},
                    .opensWithAChange = true,
                    .saveDoesTheWork = true};
    // The bracket with the lower entry of its first match clicked as the
    // winner: each click is saved as it is made.
    t << WalkWindow{.name = "Playoff bracket",
                    .form = "frmPlayoff2",
                    .item = "R_playoff",
                    .work = pressIn("frmPlayoff2", "C2"),
                    .values = {{"playoff: first match",
                                [](const WalkFiles &f) {
                                    // The results object works on a copy of the bracket, so
                                    // looking up the entries leaves the records read from the
                                    // files as they are.
                                    PlayoffBracket bracket = f.records.playoff;
                                    const PlayoffResults results(bracket);
                                    // Button 2 is the one the work clicks, and button 17 is where
                                    // the winner of that match appears. Before a winner is known
                                    // both could be empty and so equal, hence the first test that
                                    // 17 holds somebody.
                                    return results.buttonEntry(17) != 0 &&
                                           results.buttonEntry(17) == results.buttonEntry(2);
                                }}},
                    .workOnDisk = true};
    // The electronic report: the coordinator, the password and a new
    // sanctioning number typed; Make File saves the number first.
    t << WalkWindow{.name = "Electronic reporting",
                    .form = "frmZRLFile",
                    .item = "zrl_file",
                    .work =
                        [](ListingProgram &p) {
                            // Only the last part of the sanctioning number is typed. The check
                            // expects it joined to the first two parts the header has already:
                            // 12399 typed becomes 01-02-12399.
                            QWidget *report = formNamed(p, "frmZRLFile");
                            typeInto(report, "Text8", member(90));
                            typeInto(report, "Text9", QStringLiteral("s3cret!"));
                            typeInto(report, "Text3", QStringLiteral("12399"));
                        },
                    .values = {{"header.sanctioningNumber", header([](const TournamentHeader &h) {
                                    return h.sanctioningNumber == QLatin1String("01-02-12399");
                                })}},
                    .save =
                        [](ListingProgram &p) {
                            // The file to answer with is set before the button is pressed, since
                            // the dialog opens and has to be answered during the press.
                            p.prompter.answerFileWhenever(p.folders.root() + QStringLiteral("/report.txt"));
                            press(formNamed(p, "frmZRLFile"), "Command8");
                        },
                    .asked = {{0, Answer::Ok}, {633, Answer::Ok}, {1043, Answer::Ok}},
                    .askedWhenLeft = {{1005, Answer::Cancel}}};
    t << WalkWindow{
        .name = "Standings for a range of rounds",
        .form = "frmStanRange",
        .item = "mnu_stanrange",
        .work = [](ListingProgram &p) { typeInto(formNamed(p, "frmStanRange"), "Text1", QStringLiteral("2")); }};
    // The Cut after the last completed round: the round being played is
    // deleted first (asked), four players go on.
    t << WalkWindow{.name = "Cut",
                    .form = nullptr,
                    .stages = {"a Swiss round being played"},
                    .item = "selq",
                    .values = {{"cut",
                                [](const WalkFiles &f) {
                                    // The 4 is the answer given to the question in inputs, and 3
                                    // is the last completed round, since round 4 is deleted on the
                                    // way. This entry has no form, which saversAt() takes as the
                                    // command doing its own saving.
                                    return f.records.header.cutSize == 4 && f.records.roundStatus.cutRound == 3;
                                }}},
                    .asked = {{118, Answer::Ok}, {1477, Answer::Yes}, {123, Answer::Ok}, {136, Answer::Ok}},
                    .inputs = {{128, QStringLiteral("4")}},
                    .replaces = {QStringLiteral("round")}};
    // Pairing (F7) of the round being played: its pairing deleted (asked),
    // then paired anew by the pairing window's Pair.
    t << WalkWindow{.name = "Pairing",
                    .form = "frmRunde",
                    .item = "the_draw",
                    .values = {{"round paired", roundPaired}},
                    .save = pressIn("frmRunde", "Command1"),
                    .asked = {{12, Answer::Ok}, {1354, Answer::Yes}, {825, Answer::Ok}, {718, Answer::Ok}},
                    .replaces = {QStringLiteral("round")},
                    .opensWithAChange = true,
                    .saveDoesTheWork = true};
    // Typing here changes only what the window looks for or shows, and so no value and no save are
    // described.
    t << WalkWindow{.name = "Local Players", .form = "frmLocal2", .item = "mnu_lcl", .work = [](ListingProgram &p) {
                        typeInto(formNamed(p, "frmLocal2"), "Text1", QStringLiteral("Lee"));
                    }};
    // Before the first pairing: the players' file imported, Ordered Pairing
    // of round 1 holding a pair entered, not saved.
    t << WalkWindow{
        .name = "Pre-registration by file",
        .form = "frmSpildisk",
        .stages = {"a Swiss tournament before its first pairing"},
        .item = "mnu_pld",
        .values = {{"preRegistrations", [](const WalkFiles &f) { return preRegistered(f, QStringLiteral("Walker")); }}},
        .save =
            [](ListingProgram &p) {
                // One player on one line, the fields parted by tabs and the line ended by CR and
                // LF. Walker is the name the entry's check looks for, and the file is written anew
                // each time save is called.
                p.prompter.answerFileWhenever(fileBeside(p, "preg.txt", "Walker\tWes\t10001234\r\n"));
                press(formNamed(p, "frmSpildisk"), "Command1");
            },
        .asked = {{976, Answer::Ok}, {977, Answer::Ok}, {311, Answer::Ok}},
        .toldWhenTakenAway = {{107, Answer::Ok}},
        .saveDoesTheWork = true};
    t << WalkWindow{.name = "Ordered Pairing of round 1",
                    .form = "freepair2",
                    .stages = {"a Swiss tournament before its first pairing", "two-role scoring"},
                    .item = "mnu_fp2",
                    .work =
                        [](ListingProgram &p) {
                            // Unlike orderedPairingWork() this leaves the table number as the
                            // window offers it and takes no pair apart, as there is no pairing
                            // yet. The pair entered lives in the window alone.
                            QWidget *window = formNamed(p, "freepair2");
                            typeInto(window, "Text4", QStringLiteral("3"));
                            typeInto(window, "Text5", QStringLiteral("4"));
                            press(window, "Command1");
                        },
                    .asked = {{68, Answer::Ok}},
                    .askedWhenLeft = {{1005, Answer::Cancel}},
                    .cancel = "Command4"};
    // The second stage name is not among walkStages(), so the pair walk does not come to it, and
    // stageNamed() would stop the program if it were asked for it.
    t << WalkWindow{.name = "Pre-registration of teams by file",
                    .form = "frmSpildisk",
                    .stages = {TeamsBefore, "a team tournament before its first pairing, its records naming everyone"},
                    .item = "mnu_pld",
                    .values = {{"preRegisteredTeams",
                                [](const WalkFiles &f) {
                                    // The team is looked for by name over all records, as the
                                    // place it is given on import is not something the test
                                    // decides.
                                    for (const PreRegisteredTeam &team : f.records.preRegisteredTeams) {
                                        if (team.name == QLatin1String("Walkers"))
                                            return true;
                                    }
                                    return false;
                                }}},
                    .save =
                        [](ListingProgram &p) {
                            // Eleven fields in one line: five for the team, from its name to Acme,
                            // then three for each of two players, the membership number, first
                            // name and last name. In the players' file above the last name comes
                            // first, so the two lines are not interchangeable.
                            const QString line =
                                QStringList{QStringLiteral("Walkers"), QStringLiteral("Oslo"),   QStringLiteral("OS"),
                                            QStringLiteral("NO"),      QStringLiteral("Acme"),   member(201),
                                            QStringLiteral("Wes"),     QStringLiteral("Walker"), member(202),
                                            QStringLiteral("Wil"),     QStringLiteral("Walker")}
                                    .join(QLatin1Char('\t'));
                            p.prompter.answerFileWhenever(fileBeside(p, "peam.txt", line.toLatin1() + "\r\n"));
                            press(formNamed(p, "frmSpildisk"), "Command1");
                        },
                    .asked = {{976, Answer::Ok}, {977, Answer::Ok}, {1598, Answer::Ok}},
                    .saveDoesTheWork = true};
    // Kept apart from the Players entry so that no work is tried at this stage: here the window is
    // only opened and watched.
    t << WalkWindow{.name = "Players of pairing on enrollment",
                    .form = "frmSpillere",
                    .stages = {"pairing on enrollment"},
                    .item = "mnu_pln"};
    // A team tournament: a team renamed in the team window; before the
    // first pairing a new team typed into its form, and the teams' file
    // imported.
    t << WalkWindow{.name = "Teams",
                    .form = "frmTeam3",
                    .item = "mnu_teams",
                    .work = teamRenameWork,
                    .values = {{"teams[2].name",
                                [](const WalkFiles &f) {
                                    // As with players, the count guards the index, since teams
                                    // count from 1 and teams[2] exists only with two or more.
                                    return f.records.teams.count() >= 2 &&
                                           f.records.teams[2].name == QLatin1String("Blue Wolves");
                                }}},
                    .save = pressIn("frmTeam3", "Command3"),
                    .asked = {{723, Answer::Ok}},
                    .askedWhenLeft = {{1005, Answer::Cancel}}};
    // This form has no menu item of its own. The item opens the team window and the click on
    // Command16 opens the form from there, so the team window is open as well whenever this entry
    // is walked.
    t << WalkWindow{.name = "New team",
                    .form = "frmTeamN",
                    .item = "mnu_teams",
                    .clicks = {QStringLiteral("Command16")},
                    .work =
                        [](ListingProgram &p) {
                            // The form is fetched through newTeamForm() each time it is needed,
                            // here and in save, rather than held from one step to the next.
                            QWidget *form = newTeamForm(p);
                            QVERIFY(form);
                            for (const auto &[box, text] : newTeamTyped())
                                typeInto(form, box, text);
                        },
                    .values = {{"teams: Elm Trees",
                                [](const WalkFiles &f) {
                                    for (const TeamRecord &team : f.records.teams) {
                                        if (team.name == QLatin1String("Elm Trees"))
                                            return true;
                                    }
                                    return false;
                                }}},
                    .save = [](ListingProgram &p) { press(newTeamForm(p), "Command4"); },
                    .asked = {{723, Answer::Ok}, {1725, Answer::Ok}},
                    // The team typed is asked about as the team window goes.
                    .askedWhenLeft = {{1005, Answer::Cancel}, {723, Answer::Ok}},
                    .cancel = "Command2",
                    .givenUpByCancel = true};
    // The team counterpart of Special Editor, with team 3 in place of player 5. The drop is again
    // read from a status equal to the current round, and the shared pattern in overtaken accepts
    // the word Team as well as Player.
    t << WalkWindow{.name = "Special Team Editor",
                    .form = "premiert",
                    .item = "mnu_dpe",
                    .before = grantSpecialEditor,
                    .work =
                        [](ListingProgram &p) {
                            QWidget *editor = formNamed(p, "premiert");
                            typeInto(editor, "Text4", QStringLiteral("3"));
                            press(editor, "Command4");
                        },
                    .values = {{"round: team 3 dropped",
                                [](const WalkFiles &f) {
                                    return f.records.teams.count() >= 3 &&
                                           f.records.teams[3].status == f.records.roundStatus.currentRound;
                                }}},
                    .save = pressIn("premiert", "Command2"),
                    .asked = {{1142, Answer::Ok}, {718, Answer::Ok}, {1104, Answer::Ok}},
                    .askedWhenLeft = {{1005, Answer::Cancel}},
                    .cancel = "Command6",
                    .overtaken = editOvertaken};
    // Draft pods: new pods made in Pod Management, saved by Save Pods; a
    // round of a pod paired again.
    // Pod Management's Save Pods of the pods as they are (the fixture has
    // too few players for new ones).
    t << WalkWindow{.name = "Pod Management",
                    .form = "frmFreepod",
                    .item = "mnu_freepod",
                    .save = pressIn("frmFreepod", "Command1"),
                    .asked = {{903, Answer::Ok}, {904, Answer::No}, {118, Answer::Cancel}, {879, Answer::Ok}},
                    .cancel = "Command2",
                    .saveDoesTheWork = true};
    t << WalkWindow{.name = "Pod pairings control", .form = "frmPbyPod", .item = "mnu_pbyp"};
    // Opening this window already brings up a message, hence a question listed although there is
    // neither work nor save.
    t << WalkWindow{
        .name = "Ordered Pod Pairing", .form = "freepair4", .item = "mnu_fp4", .asked = {{858, Answer::Ok}}};
    // Single elimination and two-role scoring: their own results windows
    // and pairing.
    t << WalkWindow{.name = "Single elimination pairing",
                    .form = "frmRunde3",
                    .item = "the_draw",
                    .values = {{"round paired", roundPaired}},
                    .save = pressIn("frmRunde3", "Command1"),
                    .asked = {{825, Answer::Ok}},
                    .replaces = {QStringLiteral("round")},
                    .saveDoesTheWork = true};
    // The digit stays in the box without being entered, so leaving brings up the question listed
    // in askedWhenLeft.
    t << WalkWindow{
        .name = "Winner results",
        .form = "frmResult3",
        .item = "kamp_res",
        .work = [](ListingProgram &p) { typeInto(formNamed(p, "frmResult3"), "Text2", QStringLiteral("1")); },
        .askedWhenLeft = {{709, Answer::Ok}},
        .workOn = "round: table 1"};
    t << WalkWindow{
        .name = "Two-role results",
        .form = "frmResult4",
        .item = "kamp_res",
        .work = [](ListingProgram &p) { typeInto(formNamed(p, "frmResult4"), "Text2", QStringLiteral("1")); },
        .askedWhenLeft = {{709, Answer::Ok}},
        .workOn = "round: table 1"};
    t << WalkWindow{.name = "Results Entry of pods",
                    .form = "frmResult",
                    .stages = {"draft pods"},
                    .item = "kamp_res",
                    .work =
                        [](ListingProgram &p) {
                            typeResult(formNamed(p, "frmResult"), QStringLiteral("1"), QStringLiteral("2"),
                                       QStringLiteral("0"));
                        },
                    .askedWhenLeft = {{709, Answer::Ok}}};
    t << WalkWindow{.name = "Results Entry of teams",
                    .form = "frmResult",
                    .stages = {TeamsPlayed},
                    .item = "kamp_res",
                    .askedWhenLeft = {{709, Answer::Ok}}};
    t << WalkWindow{.name = "Results Entry + Enrollment",
                    .form = "frmResult2",
                    .item = "mnu_kampres2",
                    .work = [](ListingProgram &p) {
                        QWidget *window = formNamed(p, "frmResult2");
                        typeInto(window, "Text1", QStringLiteral("1"));
                        typeInto(window, "Text2", QStringLiteral("2"));
                    }};
    // The views.
    t << WalkWindow{.name = "Player list", .form = "vis_sp", .item = "vis_spillere2"};
    t << WalkWindow{.name = "Round picker", .form = "frmWR", .item = "vis_program1"};
    // Reached from the round picker, which the same menu item opens: the entry above stops there,
    // this one goes on by pressing the picker's Command1.
    t << WalkWindow{
        .name = "Pairings by table", .form = "frmM1", .item = "vis_program1", .clicks = {QStringLiteral("Command1")}};
    t << WalkWindow{.name = "Standings", .form = "frmStilling", .item = "mnu_stilling"};
    t << WalkWindow{.name = "Queries", .form = "frmInq", .item = "foresp", .work = pressIn("frmInq", "Option6")};
    t << WalkWindow{.name = "Master list", .form = "frmMaster", .item = "vis_master"};
    t << WalkWindow{.name = "Tournament report", .form = "frmZRLreport", .item = "vis_zrlrapport"};
    t << WalkWindow{.name = "Tournament summary",
                    .form = "tsummary",
                    .item = "vis_ts",
                    .asked = {{48, Answer::Ok}},
                    .toldWhenTakenAway = {{50, Answer::Ok}, {861, Answer::Ok}, {1034, Answer::Ok}}};
    t << WalkWindow{
        .name = "Progress report", .form = "frmProgReport", .item = "mnu_progrep", .work = [](ListingProgram &p) {
            typeInto(formNamed(p, "frmProgReport"), "Text1", QStringLiteral("Co"));
        }};
    t << WalkWindow{.name = "Player data", .form = "search", .item = "mnu_search", .work = [](ListingProgram &p) {
                        typeInto(formNamed(p, "search"), "Text1", QStringLiteral("Co"));
                    }};
    // This entry and the next share one form but belong to two menu items. Their stage lists split
    // walkStages() between them, so each of those stages is covered by exactly one of the two.
    t << WalkWindow{.name = "Seat All Players",
                    .form = "frmSeatall",
                    .stages = stagesBut({TeamsBefore, TeamsPlayed}),
                    .item = "mnu_sap"};
    t << WalkWindow{
        .name = "Seat All Teams", .form = "frmSeatall", .stages = {TeamsBefore, TeamsPlayed}, .item = "mnu_sat"};
    t << WalkWindow{
        .name = "Random selection", .form = "frmSelect", .item = "mnu_ssp", .work = pressIn("frmSelect", "Option1")};
    t << WalkWindow{.name = "Result slips", .form = "frmREF", .item = "pmnu_ses", .work = [](ListingProgram &p) {
                        typeInto(formNamed(p, "frmREF"), "Text1", QStringLiteral("2"));
                    }};
    t << WalkWindow{.name = "ReadMe", .form = "Help2", .item = "rme(0)"};
    t << WalkWindow{.name = "History", .form = "Help", .item = "mnu_hist"};
    return t;
}

} // namespace

// Windows are passed around as pointers into this list and compared by address, so it must be
// built once, stay for the whole run and never be copied or changed by those who use it.
const QList<WalkWindow> &walkedWindows()
{
    static const QList<WalkWindow> table = buildTable();
    return table;
}

// The order counts. walkedBefore() looks at the stages standing ahead of a given one, and
// walkSaverRow() leaves out pairs covered there, so moving a stage changes which pairs are walked
// at it and at others. New stages are best put last, where they take nothing from the earlier
// ones.
const QList<WalkStage> &walkStages()
{
    static const QList<WalkStage> stages = {
        {"a Swiss round being played", "standings", lastRoundBeingPlayed},
        {"every Swiss round played", "standings", sanctionedWithProFlags, {}, {{105, Answer::Ok}}},
        {"a Swiss tournament before its first pairing", "standings",
         [](TournamentData &d) {
             // The finished tournament is prepared first and then taken back to the time before
             // its first pairing, so the report data and the pro flags are there from the start.
             sanctionedWithProFlags(d);
             beforeTheFirstPairing(d);
         }},
        {TeamsBefore,
         "team",
         [](TournamentData &d) {
             // The team stages take the flags without reportable(), which only the Swiss stages go
             // through.
             withProFlags(d);
             beforeTheFirstPairing(d);
         },
         {},
         {{1409, Answer::Ok}}},
        {TeamsPlayed, "team", withProFlags, {}, {{1409, Answer::Ok}, {105, Answer::Ok}}},
        {"draft pods", "draft-pods", withProFlags},
        {"single elimination", "single-elimination", withProFlags, {}, {{1440, Answer::Ok}}},
        {"two-role scoring", "two-role-scoring", withProFlags},
        {"pairing on enrollment", "", {}, enrollmentInRoundOne([](TournamentHeader &h) { h.useProFlag = 1; })},
    };
    return stages;
}

// For names that must exist. qFatal ends the whole program instead of failing one row, which is
// also why no value is returned after the loop.
const WalkStage &stageNamed(const char *name)
{
    for (const WalkStage &stage : walkStages()) {
        if (qstrcmp(stage.name, name) == 0)
            return stage;
    }
    qFatal("no stage named %s", name);
}

bool isShownBeside(const QString &form)
{
    return form == QLatin1String("Status") || form == QLatin1String("frmInfo");
}

const QList<KnownFault> &knownFaults()
{
    // Each pattern names the window whose fault it is; a fault of the pair
    // walk reads "<A> saves beside <B> (untouched|holding work), which leaves
    // by <way>: <what>", one of the read-only walk "<window> opened and left
    // by <way> on a tournament that takes no writes: <what>".
    static const QList<KnownFault> faults = {
        {R"(beside Special (Team )?Editor \(holding work\), which leaves by its save: Special Editor does not show what the records hold)",
         "the special editor's edit is laid onto a round another window deleted or paired anew as it was made, "
         "not made again in the edit round as it now stands"},
        {R"(^Results Entry saves beside Ordered Pairing \(holding work\).*: Ordered Pairing stays open with what the records no longer hold)",
         "Ordered Pairing holding pairs stays open on a round that came to hold results; the command would ask "
         "about them first"},
        {R"(^Special Editor saves beside Playoff Pairing \(untouched\), which leaves by its save: Playoff Pairing's save did not reach the files \(playoff\))",
         "the special editor's save drops the eighth active player, so Playoff Pairing's top 8 is refused (184) "
         "after it"},
        {R"(^New team saves beside Teams \(.*: Teams does not show what the records hold)",
         "the new-team form enrolls its team through the team window, whose boxes then show the team enrolled"},
        // The read-only walk.
        {R"(^(Special Editor|Special Team Editor|Ordered Pairing|Ordered Pairing of round 1) opened and left by .* takes no writes: (opening it (tries to write|is refused)|it does not open))",
         "the special editors and Ordered Pairing write as they open"},
    };
    return faults;
}

// The survey of a stage is made on first request and kept for the whole run, so rows built from it
// and the tests that run them see the same windows in the same order. Do not hold the returned
// reference across a request for another stage, as inserting into a QHash may move its values; the
// WalkWindow pointers inside stay good.
const StageWindows &windowsAt(const char *stage)
{
    static QHash<QString, StageWindows> found;
    const QString name = QString::fromLatin1(stage);
    if (!found.contains(name))
        found.insert(name, windowsOfStage(stageNamed(stage), walkedWindows()));
    return found[name];
}

namespace {

// The windows the stages before this one offered.
QSet<const WalkWindow *> walkedBefore(const char *stage)
{
    // Empty for the first stage. For a later one it surveys every stage ahead of it, so running a
    // single row of the last stage still makes the program go through all the others once.
    QSet<const WalkWindow *> before;
    for (const WalkStage &earlier : walkStages()) {
        if (qstrcmp(earlier.name, stage) == 0)
            break;
        for (const WalkWindow *window : windowsAt(earlier.name).windows)
            before.insert(window);
    }
    return before;
}

// A window can take the saving part if it has a save, or if it is a command without a form, such
// as Cut. The order of the stage's windows is kept, since rows refer to a saver by its place in
// this list.
QList<const WalkWindow *> saversAt(const char *stage)
{
    QList<const WalkWindow *> savers;
    for (const WalkWindow *window : windowsAt(stage).windows) {
        if (window->save || window->form == nullptr)
            savers << window;
    }
    return savers;
}

} // namespace

// Splits the rows among several test programs or functions: row is counted over all stages and
// every parts-th one is taken. With parts 3 and part 1 these are rows 1, 4, 7 and so on. parts
// must be above 0 and part between 0 and parts - 1; running every part once covers each row
// exactly once.
void addSaverRows(const QList<const char *> &stages, int part, int parts)
{
    QTest::addColumn<QString>("stage");
    QTest::addColumn<int>("saver");
    int row = 0;
    for (const char *stage : stages) {
        const QList<const WalkWindow *> savers = saversAt(stage);
        // row is advanced in the loop's head, so rows left to other parts are counted too. Were it
        // advanced only for rows added, the parts would no longer fit together.
        for (int i = 0; i < savers.size(); ++i, ++row) {
            if (row % parts != part)
                continue;
            const QString tag = stages.size() > 1 ? QStringLiteral("%1: %2").arg(QString::fromLatin1(stage),
                                                                                 QString::fromLatin1(savers[i]->name))
                                                  : QString::fromLatin1(savers[i]->name);
            // Stored is the place within this stage's savers, not the running number over all
            // stages, because walkSaverRow() asks saversAt() for one stage only.
            QTest::newRow(qPrintable(tag)) << QString::fromLatin1(stage) << i;
        }
    }
}

void walkSaverRow()
{
    QFETCH(QString, stage);
    QFETCH(int, saver);
    // Holds the characters that the calls below take as bare pointers, so it has to live to the
    // end of the function.
    const QByteArray stageName = stage.toLatin1();
    const QList<const WalkWindow *> savers = saversAt(stageName.constData());
    QVERIFY(saver >= 0 && saver < savers.size());
    const WalkWindow &saving = *savers[saver];
    const QSet<const WalkWindow *> before = walkedBefore(stageName.constData());
    QList<const WalkWindow *> beside;
    for (const WalkWindow *window : windowsAt(stageName.constData()).windows) {
        // A pair is left out only if both its windows were offered at earlier stages. If Setup was
        // and Results Entry correcting was not, the two are walked here, while Setup beside
        // another earlier window is not walked again. The saving window itself is not taken out of
        // the list.
        if (!before.contains(&saving) || !before.contains(window))
            beside << window;
    }
    const QStringList faults = walkPairsOf(stageNamed(stageName.constData()), saving, beside);
    // A check that fails inside the walk returns only from there, leaving a list of faults that
    // may be incomplete. Stopping here keeps the first failure as the one reported.
    if (QTest::currentTestFailed())
        return;
    judgeFaults(faults);
}

// Goes through all faults before failing, so the log names every one of them although the failure
// message quotes only the first.
void judgeFaults(const QStringList &faults)
{
    QStringList unknown;
    for (const QString &fault : faults) {
        // The pattern may fit anywhere in the fault unless it starts with ^, and the first that
        // fits decides. Faults are built from window names, so renaming a window in the table
        // means changing the patterns that mention it, or a known fault turns into a new one.
        const auto known = std::find_if(knownFaults().cbegin(), knownFaults().cend(), [&fault](const KnownFault &k) {
            return QRegularExpression(QString::fromLatin1(k.pattern)).match(fault).hasMatch();
        });
        if (known != knownFaults().cend()) {
            qWarning().noquote() << "known:" << fault << "--" << known->what;
        } else {
            qWarning().noquote() << "FAULT:" << fault;
            unknown << fault;
        }
    }
    // The fault is filled in last: arg() replaces the lowest marker left in the text, so a % and
    // digit within a fault could otherwise be taken for one of ours.
    QVERIFY2(unknown.isEmpty(),
             qPrintable(QStringLiteral("%1 faults, the first: %2").arg(unknown.size()).arg(unknown.value(0))));
}

void everyWindowDescribed(const char *stage)
{
    const StageWindows &found = windowsAt(stage);
    // Names the windows the stage offers without an entry in the table, so a window newly added to
    // the program fails here until it is described.
    QVERIFY2(found.undescribed.isEmpty(),
             qPrintable(QStringLiteral("not described: ") + found.undescribed.join(u", ")));
    // Without this a stage that offered no windows at all would pass, having nothing undescribed
    // either.
    QVERIFY(!found.windows.isEmpty());
}

void addStageRows(const QList<const char *> &stages)
{
    QTest::addColumn<QString>("stage");
    for (const char *stage : stages)
        QTest::newRow(stage) << QString::fromLatin1(stage);
}

// The row's counterpart of addStageRows(). A check failing in the function called fails this row,
// since QTest records failures for the test being run, not for the function they occur in.
void everyWindowDescribedInRow()
{
    QFETCH(QString, stage);
    everyWindowDescribed(qPrintable(stage));
}

} // namespace scv::test
