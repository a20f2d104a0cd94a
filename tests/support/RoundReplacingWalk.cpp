/*
 * Checks what becomes of a command that replaces a round's pairing when another window saves a
 * change between the organiser's work and his own save. Two tables sort the menu commands into
 * those walked and those that need no walk, and undescribedRoundCommands holds them against the
 * menu. replacingRows names the test rows. For one row, walkReplacingRow takes tournament and
 * steps from sceneOf, does the work, lets changeBeside save the change, saves or leaves the
 * window, and compares messages, files and reopened records with the answer in the table.
 */
#include "support/RoundReplacingWalk.h"

#include "files/MatchResult.h"
#include "files/TournamentFiles.h"
#include "session/RoundBookkeeping.h"
#include "support/ListTournament.h"
#include "support/SessionFixture.h"
#include "support/WalkRegistry.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>

namespace scv::test {

using Answer = Prompter::Answer;

// The list is built once and returned by reference, so iterators taken from separate calls belong
// to the same list; walkReplacingRow relies on that when it searches with cbegin and cend.
const QList<ReplacingCommand> &roundReplacingCommands()
{
    using enum Answered;
    // Each row gives the expected answer for the five kinds of change, which expectedOf picks out.
    // The 81 that ends the restore's row is the number of the question an Asked answer must show
    // first.
    static const QList<ReplacingCommand> table = {
        // Ordered Pairing writes only the tables it changed, so a result at
        // another table stays; a player of the round who can no longer play
        // is named (134) before anything is written.
        {"mnu_fp2", "two tables taken apart and seated anew, not saved", Kept, Refused, Refused, Refused, Kept},
        {"mnu_fp4", "two drags in the shown pod, not saved", Refused, Refused, Refused, Refused, Refused},
        {"mnu_fp5", "a team dragged to another match and a right-click side swap, not saved", Refused, Refused, Refused,
         Refused, Refused},
        // The restore's own question says that the results entered go with
        // the pairing replaced; the entrant re-entered is left unpaired, as
        // the backup left him, and stays enrolled.
        {"mnu_rlp", "the round's pairing deleted with its backup, and paired anew", Asked, Refused, Refused, Refused,
         Kept, 81},
    };
    return table;
}

// A menu command that is neither a viewing command nor walked needs a row here with its reason, or
// undescribedRoundCommands reports it. Rows are matched by command name alone.
const QList<ReplacesNoRound> &commandsReplacingNoHeldRound()
{
    static const QList<ReplacesNoRound> table = {
        {"mnu_cnt", "creates another tournament"},
        {"mnu_su", "the event's settings; a change that would reach the rounds played is refused (296/298)"},
        {"mnu_chtie", "the tiebreaker settings"},
        {"mnu_cop", "converts a number typed; changes no record"},
        {"mnu_klokke", "the round clock"},
        {"mnu_kval", "computes a K-value typed"},
        {"mnu_cstand", "standings over other tournaments"},
        {"mnu_cnt2", "the pyramid: writes another tournament's pre-registrations"},
        {"mnu_evch", "chooses the event's format"},
        {"mnu_lcl", "enrols or pre-registers at the end of the players"},
        {"mnu_cftd", "copies the files"},
        {"mnu_clean", "removes other tournaments"},
        {"mnu_q", "Close Tournament: each window's own closing question"},
        {"mnu_exit", "Exit: each window's own closing question"},
        {"mnu_pln", "the players window: enrols, drops and deletes (a change beside the walked commands)"},
        {"mnu_teams", "the team window: enrols, drops and deletes teams (a change beside the walked commands)"},
        {"mnu_judge", "the judges"},
        {"mnu_pld", "pre-registers players from a file"},
        {"mnu_upr", "pro flags from a file, after closing every window"},
        {"kamp_res", "enters results table by table, each held by its pair (a change beside the walked commands)"},
        {"mnu_kampres2", "pairing on enrollment: enters one table's result at once"},
        {"R_playoff", "the bracket: each winner saved as it is clicked"},
        {"mnu_warn", "penalties; a disqualification is a change beside the walked commands"},
        {"mnu_chs", "the event's staff information"},
        {"mnu_copyc", "copies the window in front"},
        {"mnu_dpe", "the Special Editor: its save refuses an edit whose round, player, team or pod another window "
                    "changed since the edit began (EditedElements), told in words"},
        {"the_draw", "Pairing (F7): pairs the round as it stands when Pair is pressed; a paired round with results "
                     "is deleted only after its questions (709, 1354)"},
        {"mnu_chtosw", "acts at once through its modal questions: a round with results goes only after them"},
        {"mnu_chtord", "acts at once through its modal questions: a round with results goes only after them"},
        {"mnu_freepod", "Pod Management makes pods before their round is paired; its save names the players of its "
                        "pods dropped, deleted or moved meanwhile and empties their seats (874)"},
        {"mnu_pbyp", "Pod Pairings Control: its Re-Pair pairs a pod as it stands then"},
        {"selq", "Cut acts at once through its modal questions; the unfinished round goes only after them"},
        {"mnu_sap", "shows the seating"},
        {"mnu_sat", "shows the seating"},
        {"mnu_ssp", "draws a player or table to show"},
        {"ots", "Ordered Table Assignment renumbers the tables; each result stays with its pair"},
        {"playoff", "Playoff Pairing draws its bracket from the standings when it saves"},
        {"zrl_file", "writes the report"},
        {"mnu_csd", "writes a file the organiser names"},
        {"mnu_cpd", "writes a file the organiser names"},
        {"mnu_crd", "writes a file the organiser names"},
        {"mnu_mqmf", "writes coverage files"},
        {"mnu_pw", "takes the Special Editor's access code"},
    };
    return table;
}

QStringList undescribedRoundCommands()
{
    QStringList undescribed;
    for (const MenuCommand &command : menuCommands()) {
        if (isViewingCommand(command))
            continue;
        // Taken as Latin-1 bytes so that the comparison with the tables' names is by their
        // characters.
        const QByteArray name = command.name.toLatin1();
        const bool walked = std::any_of(roundReplacingCommands().cbegin(), roundReplacingCommands().cend(),
                                        [&name](const ReplacingCommand &c) { return name == c.command; });
        const bool none = std::any_of(commandsReplacingNoHeldRound().cbegin(), commandsReplacingNoHeldRound().cend(),
                                      [&name](const ReplacesNoRound &c) { return name == c.command; });
        // A command must stand in exactly one table, so equal flags are the fault: both true means
        // it is described twice, both false that it is in neither.
        if (walked == none)
            undescribed << QStringLiteral("%1 (%2)").arg(command.name, walked ? QStringLiteral("described twice")
                                                                              : QStringLiteral("not described"));
    }
    return undescribed;
}

// These words become part of the row names in replacingRows. The switch has no default, so a
// compiler that warns of unhandled enumerators points here when a kind is added.
QString besideName(Beside beside)
{
    switch (beside) {
    case Beside::Result:
        return QStringLiteral("result");
    case Beside::Drop:
        return QStringLiteral("drop");
    case Beside::Disqualification:
        return QStringLiteral("disqualification");
    case Beside::Deletion:
        return QStringLiteral("deletion");
    case Beside::Reentry:
        return QStringLiteral("re-entry");
    }
    return {};
}

namespace {

// The kinds walked, in the order of the rows. A kind added to the enumeration gets no rows until
// it is listed here.
const QList<Beside> AllBeside = {Beside::Result, Beside::Drop, Beside::Disqualification, Beside::Deletion,
                                 Beside::Reentry};

// How a walked command is set up, made and saved.
struct Scene
{
    // Decides throughout the walk whether the numbers below mean teams and team matches or players
    // and tables.
    bool team = false;
    int round = 0;
    int resultTable = 0; // the table (team match) given a result beside
    int subject = 0;     // the player (team) whose status changes beside
    // Left empty for a command sceneOf does not know, which is how walkReplacingRow notices a row
    // without a scene.
    std::function<TournamentData()> data;
    std::function<void(ListingProgram &)> work; // opens the window and does the work
    std::function<void(ListingProgram &)> save;
    // Leaving the window with the work unsaved, its question answered OK
    // (the same save); none for a command without a window.
    std::function<void(ListingProgram &)> leave;
};

// Keeps the two records of a pairing in step: the table holds both seats, and the schedule names
// each player as the other's opponent. Setting one without the other would leave the round
// contradicting itself.
void pairAt(TournamentData &d, int round, int table, int a, int b)
{
    d.matches.setValue(round, MatchTable::TableUsed, table, table);
    d.matches.setValue(round, MatchTable::PlayerA, table, a);
    d.matches.setValue(round, MatchTable::PlayerB, table, b);
    d.schedule.setOpponent(round, a, b);
    d.schedule.setOpponent(round, b, a);
}

// Writes the whole tournament LIST, teams and pods included.
std::function<void(const QString &)> writtenWhole(TournamentData data)
{
    // The data is captured by value and the lambda is mutable, so folder, code and file names are
    // set on the lambda's own copy. They are set this late because the folder is known only when
    // the program calls for the files.
    return [data](const QString &folder) mutable {
        data.dataFolder = folder;
        data.tournamentCode = ListCode;
        data.files = TournamentFiles::fileNames(folder, ListCode);
        data.roundStatus.roundFileCode = ListCode;
        const TestsOwnWrites own;
        const TournamentFiles files{TextCodec()};
        // The chain stops at the first write that fails. The team file is written only for a team
        // event.
        QVERIFY(files.saveHeader(data) && files.saveRoundStatus(data) && files.savePlayers(data) &&
                (data.header.teamEvent < 1 || files.saveTeams(data)) && files.saveMatches(data) &&
                files.saveSchedules(data) && files.savePods(data));
    };
}

// Sixteen players in two pods of eight valid from round 1; round 1 played;
// round 2 paired in pod 1 as 1-3, 2-4, 5-7, 6-8, pod 2 on emergency byes.
TournamentData podsRoundTwo()
{
    return SessionFixture::draftRoundTwoWithByedPod();
}

// Six teams of two (team t seats players 2t-1 and 2t), round 1 paired 1-2,
// 3-4, 5-6 without results.
TournamentData sixTeams()
{
    return SessionFixture::sixTeamsOfTwo(QStringLiteral("Teams beside"));
}

// Eight players, round 1 played, round 2 paired 1-3, 5-7, 2-4, 6-8.
TournamentData eightRoundTwo()
{
    TournamentData d = SessionFixture::roundOneWonByFirstSeats(8, 5);
    d.header.name = QStringLiteral("Restore beside");
    const int pairs[4][2] = {{1, 3}, {5, 7}, {2, 4}, {6, 8}};
    // Tables count from 1 and the array from 0: table 2 takes pairs[1], which is 5-7, the pair the
    // Ordered Pairing scene gives its result to.
    for (int t = 1; t <= 4; ++t)
        pairAt(d, 2, t, pairs[t - 1][0], pairs[t - 1][1]);
    d.roundStatus.currentRound = 2;
    return d;
}

// Null when the window is not open or has no such grid; the scenes check for it before they use
// the mouse on it.
QTableWidget *gridOf(ListingProgram &program, const char *form)
{
    QWidget *window = program.child(QString::fromLatin1(form));
    return window ? window->findChild<QTableWidget *>(QStringLiteral("Grid1")) : nullptr;
}

// A window or button that is not found fails the test but returns from this function only; the
// scene that called it runs on until walkReplacingRow looks for the failure.
void press(ListingProgram &program, const char *form, const char *button)
{
    QWidget *window = program.child(QString::fromLatin1(form));
    QVERIFY2(window != nullptr, form);
    auto *b = window->findChild<QPushButton *>(QString::fromLatin1(button));
    QVERIFY2(b != nullptr, button);
    QTest::mouseClick(b, Qt::LeftButton);
}

// Presses in one row and releases in another of the same column. The events go to the viewport
// because visualRect gives its coordinates, and the centre of the cell keeps them clear of the
// borders.
void dragCells(QTableWidget *grid, int fromRow, int toRow, int column)
{
    QWidget *viewport = grid->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, grid->visualRect(grid->model()->index(fromRow, column)).center());
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, grid->visualRect(grid->model()->index(toRow, column)).center());
}

// Finds a player by the number shown in column 4, as the row is not fixed by the player's number;
// -1 when no row shows him.
int podRowOf(QTableWidget *grid, int player)
{
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 4) && grid->item(r, 4)->text() == QString::number(player))
            return r;
    return -1;
}

// Only puts the steps together and runs none of them, so replacingRows can call it just to see
// whether a command can be left. An unknown command gives a scene with its defaults.
Scene sceneOf(const QString &command)
{
    Scene scene;
    if (command == QLatin1String("mnu_fp4")) {
        scene.round = 2;
        scene.resultTable = 3; // 5-7, which the drags never touch
        scene.subject = 6;     // at table 4, which the drags never touch
        scene.data = podsRoundTwo;
        scene.work = [](ListingProgram &program) {
            program.run("mnu_fp4");
            QTableWidget *grid = gridOf(program, "freepair4");
            QVERIFY(grid != nullptr);
            // Players 1 to 4 hold tables 1 and 2 (1-3 and 2-4), so both drags stay clear of the
            // result's table and of the subject. The rows are looked up anew for the second drag,
            // which therefore does not depend on where the first one left the players.
            dragCells(grid, podRowOf(grid, 1), podRowOf(grid, 4), 2);
            dragCells(grid, podRowOf(grid, 2), podRowOf(grid, 3), 2);
        };
        scene.save = [](ListingProgram &program) { press(program, "freepair4", "Command3"); };
        scene.leave = [](ListingProgram &program) { press(program, "freepair4", "Command2"); };
    } else if (command == QLatin1String("mnu_fp5")) {
        scene.team = true;
        scene.round = 1;
        scene.resultTable = 3; // 5-6, which the swaps never touch
        scene.subject = 6;
        scene.data = sixTeams;
        scene.work = [](ListingProgram &program) {
            program.run("mnu_fp5");
            QTableWidget *grid = gridOf(program, "freepair5");
            QVERIFY(grid != nullptr);
            dragCells(grid, 0, 1, 5); // 1-4, 3-2
            // Row 1 is the second match, 3-2 after the drag, so the unsaved work holds a swap of
            // sides beside the change of opponents. Table 3, with the result and team 6, stays as
            // it was.
            QTest::mouseClick(grid->viewport(), Qt::RightButton, {},
                              grid->visualRect(grid->model()->index(1, 2)).center());
        };
        scene.save = [](ListingProgram &program) { press(program, "freepair5", "Command1"); };
        scene.leave = [](ListingProgram &program) { press(program, "freepair5", "Command2"); };
    } else if (command == QLatin1String("mnu_fp2")) {
        scene.round = 2;
        scene.resultTable = 2; // 5-7, which the work never touches
        scene.subject = 6;     // at table 4, which the work never touches
        scene.data = eightRoundTwo;
        scene.work = [](ListingProgram &program) {
            program.run("mnu_fp2");
            QWidget *window = program.child(QStringLiteral("freepair2"));
            QVERIFY(window != nullptr);
            auto *grid = window->findChild<QTableWidget *>(QStringLiteral("Grid1"));
            QVERIFY(grid != nullptr);
            // Tables 1 (1-3) and 3 (2-4) taken apart and seated anew.
            for (const int row : {0, 2}) {
                // Rows count from 0, so rows 0 and 2 are tables 1 and 3. Table 2 must keep its
                // pair, or the result entered there beside the work would have nothing to belong
                // to.
                const QPoint point = grid->visualRect(grid->model()->index(row, 2)).center();
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, point);
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, point);
            }
            // Each entry is a table and its two players: {1, 1, 4} seats 1 against 4 at table 1,
            // and {3, 2, 3} seats 2 against 3 at table 3.
            const int pairs[2][3] = {{1, 1, 4}, {3, 2, 3}};
            for (const auto &pair : pairs) {
                int box = 0;
                for (const char *name : {"Text3", "Text4", "Text5"}) {
                    auto *edit = window->findChild<QLineEdit *>(QString::fromLatin1(name));
                    QVERIFY(edit != nullptr);
                    // Typed keys are added to what the box holds, so a number left in it would run
                    // together with the new one.
                    edit->clear();
                    QTest::keyClicks(edit, QString::number(pair[box++]));
                }
                // Pressed once for each pair, before the boxes are filled again, so that the first
                // pair is taken up before the second replaces it.
                press(program, "freepair2", "Command1");
            }
        };
        scene.save = [](ListingProgram &program) { press(program, "freepair2", "Command3"); };
        scene.leave = [](ListingProgram &program) { press(program, "freepair2", "Command4"); };
    } else if (command == QLatin1String("mnu_rlp")) {
        scene.round = 2;
        scene.resultTable = 4; // 4-8 of the pairing made anew
        scene.subject = 7;     // paired by the backup
        scene.data = eightRoundTwo;
        scene.work = [](ListingProgram &program) {
            // The Pairing command's deletion and a new pairing, as F7 makes them.
            const TestsOwnWrites own;
            TournamentSession &session = program.session();
            // Must come before the new pairing is made: the backup then holds 1-3, 5-7, 2-4, 6-8
            // while the files get 1-5, 3-7, 2-6, 4-8, and the restore has a different round to put
            // back.
            QVERIFY(session.bookkeeping().backUpAndDeletePairing().ok());
            TournamentData &d = session.mutableData();
            d.matches.clearRound(2);
            d.schedule.clearRound(2);
            const int pairs[4][2] = {{1, 5}, {3, 7}, {2, 6}, {4, 8}};
            for (int t = 1; t <= 4; ++t)
                pairAt(d, 2, t, pairs[t - 1][0], pairs[t - 1][1]);
            QVERIFY(session.saveMatchTables().ok() && session.saveSchedules().ok());
            // The tables are saved before the status is brought up to date. The check that follows
            // makes sure round 2 is the current one again, since the scene restores that round.
            QVERIFY(session.bookkeeping().updateRoundStatus().ok());
            QCOMPARE(d.roundStatus.currentRound, 2);
            emit session.dataChanged();
        };
        // The restore runs straight from the menu and has no window to leave, so leave stays empty
        // and the command gets no rows at exit.
        scene.save = [](ListingProgram &program) { program.run("mnu_rlp"); };
    }
    return scene;
}

// The status the change beside gives.
int besideStatus(Beside beside, int round)
{
    switch (beside) {
    // Round 2 gives 1. Round 1, the team scene's, would give 0, and the lower bound makes it 1 as
    // well.
    case Beside::Drop:
        // Dropped without a result in the round: out after the rounds completed.
        return std::max(round - 1, 1);
    case Beside::Disqualification:
        return PlayerStatus::Disqualified;
    case Beside::Deletion:
        return PlayerStatus::Deleted;
    // Reached for a re-entry, which makes the subject active again. A result never comes here, as
    // changeBeside handles it apart.
    default:
        return PlayerStatus::Active;
    }
}

// A team's status is carried to each of its players, so that the team file and the player file
// agree. The walk also uses this before the program starts, to have the subject dropped ahead of a
// re-entry.
void setStatus(TournamentData &d, bool team, int subject, int status)
{
    if (team) {
        d.teams[subject].status = status;
        for (int p = 1; p <= d.playerCount(); ++p)
            if (d.players[p].teamNumber == subject)
                d.players[p].status = status;
    } else {
        d.players[subject].status = status;
    }
}

// Another window's save: the records changed and written, the windows told.
void changeBeside(ListingProgram &program, const Scene &scene, Beside beside)
{
    const TestsOwnWrites own;
    TournamentSession &session = program.session();
    TournamentData &d = session.mutableData();
    if (beside == Beside::Result) {
        if (scene.team) {
            // A team result is stored at both levels. Match 3 is team 5 against team 6, so its
            // first team gets 2 games won, and each table of the round whose first seat is one of
            // team 5's players (9 or 10) is stored as 2-0.
            const int teamA = d.teamMatches.value(scene.round, MatchTable::PlayerA, scene.resultTable);
            d.teamMatches.setValue(scene.round, MatchTable::GamesWonA, scene.resultTable, 2);
            for (int t = 1; t <= d.matches.tableCount(); ++t) {
                const int a = d.matches.value(scene.round, MatchTable::PlayerA, t);
                // The seat is tested before it is used as an index, as a table may hold no player
                // there.
                if (d.matches.isUsed(scene.round, t) && a >= 1 && d.players[a].teamNumber == teamA)
                    MatchResult::store(d, scene.round, t, {2, 0, 0});
            }
        } else {
            MatchResult::store(d, scene.round, scene.resultTable, {2, 0, 0});
        }
        QVERIFY(session.saveMatchTables().ok() && session.saveSchedules().ok());
    } else {
        setStatus(d, scene.team, scene.subject, besideStatus(beside, scene.round));
        QVERIFY(session.savePlayers().ok());
        if (scene.team)
            QVERIFY(session.saveTeams().ok());
    }
    // Sent after the saves, so a window that reads the records on this signal finds the files
    // already agreeing with them.
    emit session.dataChanged();
}

// Compares by content and not by time of writing, so a file rewritten with the same bytes counts
// as unchanged. A file that cannot be opened gives an empty entry, which keeps the others at the
// same places in both lists.
QList<QByteArray> roundFiles(const ListingProgram &program)
{
    QList<QByteArray> bytes;
    for (const char *stem :
         {"kamp.dat", "skem.dat", "rund.dat", "delt.dat", "team.dat", "tamp.dat", "tkem.dat", "kold.dat", "bold.dat"}) {
        QFile file(program.session().tournamentFile(QString::fromLatin1(stem)));
        bytes << (file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return bytes;
}

// The return after the switch is reached only by a value outside the enumeration.
Answered expectedOf(const ReplacingCommand &c, Beside beside)
{
    switch (beside) {
    case Beside::Result:
        return c.result;
    case Beside::Drop:
        return c.drop;
    case Beside::Disqualification:
        return c.disqualification;
    case Beside::Deletion:
        return c.deletion;
    case Beside::Reentry:
        return c.reentry;
    }
    return Answered::Refused;
}

} // namespace

// Each command gets a row for each kind of change, and a second one at exit where its scene can be
// left. Three commands with a window give 10 rows each and the restore gives 5, which makes 35.
QStringList replacingRows()
{
    QStringList rows;
    for (const ReplacingCommand &c : roundReplacingCommands()) {
        const QString command = QString::fromLatin1(c.command);
        for (const Beside beside : AllBeside) {
            rows << QStringLiteral("%1 %2").arg(command, besideName(beside));
            if (sceneOf(command).leave)
                rows << QStringLiteral("%1 %2 %3").arg(command, besideName(beside), AtExit);
        }
    }
    return rows;
}

// The baseline is the state after the change beside, not the one before the work: a refusal must
// leave exactly that on disk, and a command that goes through must still keep the change.
void walkReplacingRow(const QString &command, Beside beside, bool atExit)
{
    const auto described =
        std::find_if(roundReplacingCommands().cbegin(), roundReplacingCommands().cend(),
                     [&command](const ReplacingCommand &c) { return command == QLatin1String(c.command); });
    QVERIFY(described != roundReplacingCommands().cend());
    const Scene scene = sceneOf(command);
    // Catches a command that was added to the table but has no branch in sceneOf.
    QVERIFY2(scene.data, qPrintable(QStringLiteral("no scene for ") + command));
    const Answered expected = expectedOf(*described, beside);
    QVERIFY2(!atExit || scene.leave, "the command has no window to leave");

    // The status for a re-entry is set in these records, before the program opens them, so the
    // window meets the subject as dropped and changeBeside then makes him active behind its back.
    TournamentData data = scene.data();
    // Entered again beside: dropped when the work begins.
    if (beside == Beside::Reentry)
        setStatus(data, scene.team, scene.subject, scene.round - 1 >= 1 ? scene.round - 1 : 1);
    ListingProgram program(scene.team ? QStringLiteral("team") : QString(), writtenWhole(data));
    QVERIFY2(program.isOpen(), qPrintable(program.problems()));
    // What the opening showed is checked and then cleared, so that it does not mix with the
    // answers set for the walk.
    QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
    program.prompter.reset();
    // The notices of the commands as they open, and the restore's question.
    for (const int notice : {856, 858, 6, 1669})
        program.prompter.answerWhenever(notice, Answer::Ok);
    // Where the question itself is the expected answer it is cancelled, and the files must then
    // stay as they are. In the other rows it is answered OK, so that the command goes on to its
    // own refusal or its save.
    program.prompter.answerWhenever(81, expected == Answered::Asked ? Answer::Cancel : Answer::Ok);
    scene.work(program);
    // A failed check inside a scene's function leaves only that function, so the failure has to be
    // asked for here before going on with half the work done.
    if (QTest::currentTestFailed())
        return;

    changeBeside(program, scene, beside);
    if (QTest::currentTestFailed())
        return;
    // Copies of records and files, taken before the save, since the command may change the
    // session's records.
    const TournamentData besideNow = program.session().data();
    const QList<QByteArray> filesBeside = roundFiles(program);
    // The disk as the first message after the save is shown.
    std::optional<bool> untouchedWhenTold;
    // Only the first message sets the value; later ones find it set. This catches a command that
    // writes first, tells the organiser and then puts the files back, which the comparison at the
    // end would miss.
    program.prompter.whenShown([&](const ScriptedPrompter::Shown &) {
        if (!untouchedWhenTold)
            untouchedWhenTold = roundFiles(program) == filesBeside;
    });
    // Each of these may carry the refusal or come on the way to it. The walk does not fix which
    // number a refusal uses; it checks the words further down.
    for (const int told : {0, 822, 1079, 84, 828, 819, 1005, 153, 134, 142, 143})
        program.prompter.answerWhenever(told, Answer::Ok);
    const qsizetype shownBefore = program.prompter.shown().size();
    if (atExit)
        scene.leave(program);
    else
        scene.save(program);
    // The hook refers to locals declared after program, which are gone before program is
    // destroyed, so it is taken off as soon as the save is over.
    program.prompter.whenShown({});
    QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
    // Leaves out the notices shown while the work was done, which would otherwise pass for an
    // answer to the save.
    const QList<ScriptedPrompter::Shown> shown = program.prompter.shown().mid(shownBefore);

    const TournamentData reopened = reopenedList(program);
    // Makes sure the reading gave players before the subject's number is used as an index into
    // them.
    QVERIFY(reopened.playerCount() > 0);
    // The status as changeBeside left it in memory, against the one below, which is read back from
    // the files.
    const int status = scene.team ? besideNow.teams[scene.subject].status : besideNow.players[scene.subject].status;
    const int statusNow = scene.team ? reopened.teams[scene.subject].status : reopened.players[scene.subject].status;
    switch (expected) {
    case Answered::Refused:
    case Answered::Asked: {
        QVERIFY2(!shown.isEmpty(), "nothing was told");
        QVERIFY2(untouchedWhenTold.value_or(false), "the files changed before the organiser was told");
        QVERIFY2(roundFiles(program) == filesBeside, "the files changed");
        // A question counts by its number and must be the first thing shown. It need not name
        // anyone, so the check of the words is skipped.
        if (expected == Answered::Asked) {
            QCOMPARE(shown.first().number, described->asked);
            break;
        }
        // Told in words: the person or the table concerned is named.
        const QString named =
            beside == Beside::Result
                ? (scene.team
                       ? besideNow
                             .teams[besideNow.teamMatches.value(scene.round, MatchTable::PlayerA, scene.resultTable)]
                             .name
                       : besideNow.players[besideNow.matches.value(scene.round, MatchTable::PlayerA, scene.resultTable)]
                             .displayName)
                : (scene.team ? besideNow.teams[scene.subject].name : besideNow.players[scene.subject].displayName);
        // The last message is searched, since a notice may come before the refusal. For a result
        // the name is that of the table's first seat, such as player 5 for table 3 (5-7) of the
        // pod scene; for the other changes it is the subject's.
        QVERIFY2(shown.last().text.contains(named), qPrintable(shown.last().text));
        break;
    }
    case Answered::Kept:
        // Here the command may rewrite the round, so the files are not compared as a whole; only
        // the change made beside has to survive.
        QCOMPARE(statusNow, status);
        // The seats are compared along with the games, because a result that stayed at its table
        // under another pair would be wrong although its numbers agree.
        if (beside == Beside::Result) {
            const MatchTable &before = scene.team ? besideNow.teamMatches : besideNow.matches;
            const MatchTable &after = scene.team ? reopened.teamMatches : reopened.matches;
            for (const int item : {MatchTable::PlayerA, MatchTable::PlayerB, MatchTable::GamesWonA,
                                   MatchTable::GamesWonB, MatchTable::GamesDrawn})
                QCOMPARE(after.value(scene.round, item, scene.resultTable),
                         before.value(scene.round, item, scene.resultTable));
        }
        break;
    }
    // Whatever the command did, the status made beside stands.
    QCOMPARE(statusNow, status);
}

} // namespace scv::test
