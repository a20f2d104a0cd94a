// The special editors on real tournament folders: the save checks that keep
// a round's first table and a completed round's results, the codes the large
// button writes, byes, drops, released and cleared tables, pods on
// re-activation, a cut, Cancel in both answers, and the team editor's boards,
// byes and drops. The edit stays in the editor until it is saved: other
// windows' saves beside it reach the editor and stay in the files, an edit
// they changed too is not saved, and giving the edit up writes nothing.
// Every case that saves ends by reading the tournament back from disk and
// finding what the session holds, rounds recounted.

#include "results/SpecialEditor.h"

#include "files/TournamentData.h"
#include "pairing/TeamBoards.h"
#include "results/ResultsEntryFlow.h"
#include "session/TournamentSession.h"
#include "support/ResultsBench.h"
#include "support/TestFolders.h"
#include "tools/PrintOption.h"

#include <QDir>
#include <QTextStream>
#include <gtest/gtest.h>

namespace scv {
namespace {

using Answer = Questions::Answer;
using Mode = SpecialEditor::Mode;
using Entry = SpecialEditor::Entry;
using SaveOutcome = SpecialEditor::SaveOutcome;

// Round 1 of the bench's event played: every table won 2-0 by its first
// seat (3 points), the opponents written; round 1 completed.
void playRoundOne(TournamentData &d, bool team = false)
{
    // Players and teams keep their rounds in the same two table types, so one routine serves both
    // once the references are picked. It reads the pairing of round 1 rather than making one, so a
    // test that wants its own pairing must call pairRound first.
    MatchTable &table = team ? d.teamMatches : d.matches;
    ScheduleTable &schedule = team ? d.teamSchedule : d.schedule;
    for (int t = 1; t <= table.tableCount(); ++t) {
        // An unused table holds no pair to read, and recording a result for it would write
        // opponents for entrant numbers that mean nothing.
        if (!table.isUsed(1, t))
            continue;
        const int a = table.value(1, MatchTable::PlayerA, t);
        const int b = table.value(1, MatchTable::PlayerB, t);
        // Only the first seat's wins and points are written. The opponent's games, the draws and
        // the opponent's points keep what the tables already hold, so the 2-0 depends on a round
        // without earlier results.
        table.setValue(1, MatchTable::GamesWonA, t, 2);
        schedule.setOpponent(1, a, b);
        schedule.setOpponent(1, b, a);
        schedule.setMatchPoints(1, a, 3);
    }
    d.roundStatus.roundsCompleted = 1;
}

// Pairs round of the players' (or teams') table as pairs, table by table,
// without results.
void pairRound(TournamentData &d, int round, const QList<std::pair<int, int>> &pairs, bool team = false)
{
    // The pair's position in the list is its table number, counted from 1. For round 2 with {1,
    // 3}, {2, 4}, table 1 gets 1 and 3 and table 2 gets 2 and 4. Tables beyond the list and
    // results already there are left alone, so re-pairing a round needs a clear first.
    MatchTable &table = team ? d.teamMatches : d.matches;
    ScheduleTable &schedule = team ? d.teamSchedule : d.schedule;
    for (int t = 1; t <= pairs.size(); ++t) {
        const auto [a, b] = pairs[t - 1];
        table.setValue(round, MatchTable::TableUsed, t, t);
        table.setValue(round, MatchTable::PlayerA, t, a);
        table.setValue(round, MatchTable::PlayerB, t, b);
        // The schedule is kept per entrant, so the pairing has to be written from both sides. With
        // one side only, the match table and the schedule would disagree about the second entrant.
        schedule.setOpponent(round, a, b);
        schedule.setOpponent(round, b, a);
    }
    // The current round is only raised here. Pairing round 1 after round 2 leaves it at 2, and a
    // test that wants it lower must set it itself.
    d.roundStatus.currentRound = std::max(d.roundStatus.currentRound, round);
}

// Joins a tournament written to disk, a session on it and an editor on that session. The editor is
// built on a reference to the session and is declared after it, so it is destroyed first; keep
// this order of members. The two accessors data() and saved() let a test tell the editor's edit
// from the session's records.
struct EditorBench : ResultsBench
{
    std::unique_ptr<TournamentSession> session;
    std::unique_ptr<SpecialEditor> editor;

    // Writes the event, opens it and begins the edit, in that order, so what the test prepared is
    // on disk before the session reads it. It returns a bool because the fatal assertions work
    // only in void functions; callers wrap it in ASSERT_TRUE so that no test goes on with a null
    // editor.
    bool start(const PairedEvent &shape)
    {
        if (!writeEvent(shape)) {
            ADD_FAILURE() << "not written";
            return false;
        }
        session = open();
        if (!session) {
            ADD_FAILURE() << "not opened";
            return false;
        }
        const auto kind = shape.teamSize > 0 ? SpecialEditor::Kind::Teams : SpecialEditor::Kind::Players;
        editor = std::make_unique<SpecialEditor>(*session, prompter, catalogue, kind);
        editor->begin();
        return true;
    }
    // entrants players (teams of teamSize) with adjust applied, the editor opened.
    bool start(int entrants, std::function<void(TournamentData &)> adjust, int teamSize = 0)
    {
        PairedEvent shape;
        shape.entrants = entrants;
        shape.teamSize = teamSize;
        shape.adjust = std::move(adjust);
        return start(shape);
    }
    // Ends a case: the files hold the session and the script ran exactly.
    void finish()
    {
        // A fatal failure inside this helper returns from the helper alone, so the prompter's
        // script is still checked below and both problems are reported.
        expectFilesHoldTheSession();
        EXPECT_TRUE(prompter.verify()) << qPrintable(problems());
    }
    // The records as the editor shows them (the session's with the edit).
    const TournamentData &data() const { return editor->records(); }
    // The session's own records. Changes made for another window appear here at once, even before
    // they are written to the tables' files, while the editor's edit appears only after it has
    // been saved.
    const TournamentData &saved() const { return session->data(); }
    QString problems() const { return prompter.problems().join(QLatin1Char('\n')); }
    // With nothing shown yet this gives an empty string, so a test comparing the text fails
    // normally instead of calling last() on an empty list.
    QString lastText() const { return prompter.shown().isEmpty() ? QString() : prompter.shown().last().text; }

    // The tournament read back from disk holds what the session holds.
    void expectFilesHoldTheSession()
    {
        // A second session is opened on the same folder while the first is still alive, so the
        // comparison is with what was written and not with records in memory. A null session ends
        // the helper before it is dereferenced.
        std::unique_ptr<TournamentSession> fresh = open();
        ASSERT_TRUE(fresh != nullptr);
        const TournamentData &disk = fresh->data();
        const TournamentData &held = saved();
        EXPECT_EQ(disk.matches, held.matches);
        EXPECT_EQ(disk.schedule, held.schedule);
        EXPECT_EQ(disk.teamMatches, held.teamMatches);
        EXPECT_EQ(disk.teamSchedule, held.teamSchedule);
        EXPECT_EQ(disk.pods, held.pods);
        EXPECT_EQ(disk.roundStatus.currentRound, held.roundStatus.currentRound);
        EXPECT_EQ(disk.roundStatus.roundsCompleted, held.roundStatus.roundsCompleted);
        for (int p = 1; p <= held.playerCount(); ++p) {
            EXPECT_EQ(disk.players[p].status, held.players[p].status) << "player " << p;
            EXPECT_EQ(disk.players[p].displayName, held.players[p].displayName) << "player " << p;
            EXPECT_EQ(disk.players[p].points, held.players[p].points) << "player " << p;
        }
        for (int t = 1; t <= held.teamCount(); ++t)
            EXPECT_EQ(disk.teams[t].status, held.teams[t].status) << "team " << t;
    }
};

// The arguments are the table, the two entrants, games won by each, games drawn and match points
// for each. For example entry(51, 1, 2, 2, 0, 0, 3, 0) is table 51, player 1 beating player 2 by
// 2-0 for 3 points to 0. The table is the number the organiser sees, so a table offset is already
// in it.
Entry entry(int table, int a, int b, int won1, int won2, int drawn, int points1, int points2)
{
    return Entry{table, a, b, won1, won2, drawn, points1, points2};
}

// Every file of the data folder, by name.
QMap<QString, QByteArray> filesIn(const QString &folder)
{
    // Comparing two of these maps finds a file that was added, removed or altered by a single
    // byte. A file that cannot be opened is left out without a failure, so it would look like a
    // missing one.
    QMap<QString, QByteArray> files;
    for (const QString &name : QDir(folder).entryList(QDir::Files)) {
        QFile f(QDir(folder).filePath(name));
        if (f.open(QIODevice::ReadOnly))
            files.insert(name, f.readAll());
    }
    return files;
}

// Another window saves beside the editor: change made to the session's
// records, and the files a window writes with it.
void savedElsewhere(TournamentSession &session, const std::function<void(TournamentData &)> &change)
{
    // The change goes straight into the session's records, past the editor, which is how the tests
    // make the two differ. Pods are not written here; a case that changes them must call savePods
    // itself. The ASSERT lines leave only this helper, so a caller that must stop on failure needs
    // ASSERT_NO_FATAL_FAILURE.
    change(session.mutableData());
    ASSERT_TRUE(session.savePlayers());
    if (session.data().teamCount() > 0) {
        ASSERT_TRUE(session.saveTeams());
    }
    ASSERT_TRUE(session.saveMatchTables());
    ASSERT_TRUE(session.saveSchedules());
    ASSERT_TRUE(session.saveRoundStatus());
}

// A result typed in the results window beside the editor: journaled, in the
// records, the tables not yet saved.
void resultTyped(EditorBench &bench, int table, int a, int b)
{
    // The flow works on the same session as the editor but takes the round from the session's
    // records, not from the edit. A table the editor has released can therefore still take a
    // result here, and one of the conflict cases below relies on it.
    ResultsEntryFlow flow(*bench.session, bench.prompter, bench.catalogue);
    ResultsEntryFlow::Entry e;
    e.round = bench.saved().roundStatus.currentRound;
    e.index = table;
    e.a = a;
    e.b = b;
    ASSERT_EQ(flow.enterResult(e).kind, ResultsEntryFlow::Outcome::Stored);
}

TEST(SpecialEditor, TheEditStaysInTheEditorAndTheOpeningWritesNothing)
{
    EditorBench bench;
    // The steps of start() are spelled out here because a result has to be typed after the session
    // opens and before the editor begins.
    ASSERT_TRUE(bench.writeEvent({8, 0, [](TournamentData &d) { pairRound(d, 1, {{1, 2}, {3, 4}, {5, 6}, {7, 8}}); }}));
    bench.session = bench.open();
    ASSERT_TRUE(bench.session);
    // Table 2's result is in the round's journals only when the editor opens.
    ASSERT_NO_FATAL_FAILURE(resultTyped(bench, 2, 2, 1));
    const QString folder = bench.folders.dataFolder();
    // Taken after the result was typed, so the journal is part of the snapshot. The check on the
    // next line shows that it existed; without it, finding the journal gone after the save would
    // prove nothing.
    const QMap<QString, QByteArray> before = filesIn(folder);
    ASSERT_TRUE(before.contains(QStringLiteral("RE01re01")));
    bench.editor =
        std::make_unique<SpecialEditor>(*bench.session, bench.prompter, bench.catalogue, SpecialEditor::Kind::Players);
    bench.editor->begin();
    // The 2 comes from the result just typed, so the editor began with journaled results as well
    // as the saved tables.
    EXPECT_EQ(bench.data().matches.value(1, MatchTable::GamesWonA, 2), 2);

    // A bye for 7 releases table 4 in the editor alone.
    EXPECT_TRUE(bench.editor->bye(1, 7).done);
    EXPECT_EQ(bench.data().schedule.opponent(1, 7), ByeOpponent);
    EXPECT_FALSE(bench.data().matches.isUsed(1, 4));
    EXPECT_EQ(bench.saved().schedule.opponent(1, 7), 8);
    EXPECT_TRUE(bench.saved().matches.isUsed(1, 4));
    EXPECT_EQ(filesIn(folder), before);

    // The journaled result goes into the tables with the edit, the journals with them.
    bench.prompter.expect(1142, Answer::Ok);
    // The bye takes player 8's opponent away, so the save asks 1142 about an unpaired player and
    // goes through only because the answer is Ok. Tables 1 and 3 still have no result, which does
    // not hold up a round that was never completed.
    EXPECT_EQ(bench.editor->saveAndExit(1), SaveOutcome::Saved);
    EXPECT_FALSE(QFile::exists(bench.file(QStringLiteral("re01"))));
    const std::unique_ptr<TournamentSession> reopened = bench.open();
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->data().matches.value(1, MatchTable::GamesWonA, 2), 2);
    EXPECT_EQ(reopened->data().matches.value(1, MatchTable::GamesWonB, 2), 1);
    EXPECT_EQ(reopened->data().schedule.opponent(1, 7), ByeOpponent);
    EXPECT_EQ(reopened->data().schedule.opponent(1, 8), 0);
    bench.finish();
}

TEST(SpecialEditor, FollowsWhatOtherWindowsSaveAndSavesOnlyItsEdit)
{
    EditorBench bench;
    ASSERT_TRUE(bench.start(8, [](TournamentData &d) { pairRound(d, 1, {{1, 2}, {3, 4}, {5, 6}, {7, 8}}); }));
    // The edit is made before the other saves, so it is older than all of them. It touches players
    // 7 and 8 and table 4; the results at tables 1 to 3 and the changes to players 3 and 6 below
    // stay clear of these, which is why both sides can be kept.
    EXPECT_TRUE(bench.editor->bye(1, 7).done);
    // Beside it: results entered (the round complete with the bye), a name
    // saved, a player disqualified.
    ASSERT_NO_FATAL_FAILURE(resultTyped(bench, 1, 2, 0));
    ASSERT_NO_FATAL_FAILURE(resultTyped(bench, 2, 2, 1));
    ASSERT_NO_FATAL_FAILURE(resultTyped(bench, 3, 0, 2));
    savedElsewhere(*bench.session, [](TournamentData &d) {
        d.players[3].displayName = QStringLiteral("Renamed");
        d.players[6].status = PlayerStatus::Disqualified;
    });
    // Taken after the other window's saves, so the comparison below shows that following the
    // records only reads and leaves the files alone.
    const QMap<QString, QByteArray> files = filesIn(bench.folders.dataFolder());

    bench.editor->followRecords();
    EXPECT_EQ(filesIn(bench.folders.dataFolder()), files);
    // The result text is the games won by each side and the games drawn, run together: the 2-0
    // typed at table 1, with no draws, reads 200.
    EXPECT_EQ(bench.editor->tableRows(1).first().result, QStringLiteral("200"));
    EXPECT_EQ(bench.editor->nameOf(3), QStringLiteral("Renamed"));
    // The two status checks belong together: DQ for player 6 was saved elsewhere, while B for
    // player 7 exists only in the edit. One view has to show both after following.
    EXPECT_EQ(bench.editor->statusCode(6, 1), QStringLiteral("DQ"));
    EXPECT_EQ(bench.editor->statusCode(7, 1), QStringLiteral("B"));
    EXPECT_TRUE(bench.editor->hasUnsavedChanges());

    bench.prompter.expect(1142, Answer::Ok);
    EXPECT_EQ(bench.editor->saveAndExit(1), SaveOutcome::Saved);
    const std::unique_ptr<TournamentSession> reopened = bench.open();
    ASSERT_TRUE(reopened);
    const TournamentData &disk = reopened->data();
    // The save must write the edit on top of the newer records. Writing the records as they were
    // when the editor opened would lose the result, the new name and the disqualification checked
    // here.
    EXPECT_EQ(disk.matches.value(1, MatchTable::GamesWonA, 1), 2);
    EXPECT_EQ(disk.players[3].displayName, QStringLiteral("Renamed"));
    EXPECT_EQ(disk.players[6].status, PlayerStatus::Disqualified);
    EXPECT_EQ(disk.schedule.opponent(1, 7), ByeOpponent);
    EXPECT_FALSE(disk.matches.isUsed(1, 4));
    EXPECT_TRUE(bench.read(QStringLiteral("log.dat")).contains("ZRL Editor used "));
    bench.finish();
}

TEST(SpecialEditor, AnEditAnotherWindowChangedTooIsNotSaved)
{
    // Each case makes one edit and then lets another window change the same round, player, team or
    // pod. Whatever the clash, the outcome must be the same: nothing of the edit is written, the
    // message names the element, and the editor begins again from the saved records.
    const struct
    {
        const char *name;
        // Zero makes an event of 8 players with two rounds paired; any other value makes 4 teams
        // of that size with only round 1.
        int teamSize;
        // The editor's edit, then another window's save over the same element.
        std::function<void(EditorBench &)> edit;
        std::function<void(EditorBench &)> elsewhere;
        // Only the start of the message, the part that names the element. The rest is the same in
        // each case and is appended where the text is compared.
        const char *told;
        // Round 1's eight players seated in draft pod 1, which goes on to round 2.
        bool inPods = false;
    } cases[] = {
        {"a result entered at the table the bye released", 0,
         [](EditorBench &b) { EXPECT_TRUE(b.editor->bye(2, 5).done); }, [](EditorBench &b) { resultTyped(b, 3, 2, 0); },
         "Round 2 was changed"},
        {"the dropped player disqualified", 0, [](EditorBench &b) { EXPECT_TRUE(b.editor->drop(2, 5).done); },
         [](EditorBench &b) {
             savedElsewhere(*b.session, [](TournamentData &d) { d.players[5].status = PlayerStatus::Disqualified; });
         },
         "Player 5 (Player 05) was changed"},
        {"the round paired anew", 0,
         [](EditorBench &b) {
             // A fatal failure in one of these lambdas returns from the lambda alone. The loop
             // runs both callbacks inside ASSERT_NO_FATAL_FAILURE so that a half-made edit does
             // not reach the save.
             ASSERT_TRUE(b.editor->setMode(Mode::ReleasePairing));
             b.prompter.expect(1147, Answer::Ok);
             EXPECT_TRUE(b.editor->clearTable(2, 2).done);
         },
         [](EditorBench &b) {
             savedElsewhere(*b.session, [](TournamentData &d) {
                 // Both tables are cleared before pairing anew, since pairRound overwrites pairs
                 // and opponents but removes no old results. The new round puts 2 and 3 at table
                 // 2, the table the editor has just released.
                 d.matches.clearRound(2);
                 d.schedule.clearRound(2);
                 pairRound(d, 2, {{1, 4}, {2, 3}, {5, 7}, {6, 8}});
             });
         },
         "Round 2 was changed"},
        {"the round deleted", 0,
         [](EditorBench &b) {
             // Round 2 was set up without players 7 and 8, so table 4 is free and this pairing is
             // accepted as an ordinary edit before the round disappears beneath it.
             ASSERT_TRUE(b.editor->setMode(Mode::AddPairing));
             EXPECT_TRUE(b.editor->enter(2, entry(4, 7, 8, 2, 0, 0, 3, 0)).done);
         },
         [](EditorBench &b) {
             savedElsewhere(*b.session, [](TournamentData &d) {
                 d.matches.clearRound(2);
                 d.schedule.clearRound(2);
                 // The round number goes back by hand, as pairRound only raises it. With round 2
                 // no longer there the message speaks of a deletion, while the case before, which
                 // keeps the round and pairs it differently, is told of a change.
                 d.roundStatus.currentRound = 1;
             });
         },
         "The pairing of round 2 was deleted"},
        {"the dropped team deleted", 2, [](EditorBench &b) { EXPECT_TRUE(b.editor->drop(1, 2).done); },
         [](EditorBench &b) {
             savedElsewhere(*b.session, [](TournamentData &d) { d.teams[2].status = PlayerStatus::Deleted; });
         },
         "Team 2 (Team 2) was changed"},
        {"a player of the dropped player's pod taken out of it", 0,
         [](EditorBench &b) { EXPECT_TRUE(b.editor->drop(2, 5).done); },
         [](EditorBench &b) {
             savedElsewhere(*b.session, [](TournamentData &d) {
                 // This empties seat 8 of pod 1 and lowers the count to match. The edit dropped
                 // player 5, who sits elsewhere in the same pod, so the clash is found for the pod
                 // as a whole and not seat by seat.
                 d.pods.setItem(1, PodTable::FirstSeat + 7, 0);
                 d.pods.setItem(1, PodTable::SeatedCount, 7);
             });
             // savedElsewhere leaves the pods out, so without this call the change would be in the
             // session's records but not in the files.
             ASSERT_TRUE(b.session->savePods());
         },
         "Pod 1 was changed", true},
    };
    for (const auto &c : cases) {
        // The clash must be found both when the editor has already taken in the other window's
        // records and when it first meets them on saving. Following the records must not quietly
        // make the edit acceptable.
        for (const bool followed : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (followed ? ", followed" : ""));
            EditorBench bench;
            ASSERT_TRUE(bench.start(
                c.teamSize > 0 ? 4 : 8,
                [&c](TournamentData &d) {
                    if (c.teamSize > 0) {
                        // A team case needs only the boards of round 1, worked out from the team
                        // matches. The early return keeps the players' pairings below from
                        // overwriting them.
                        TeamBoards::derive(d, 1);
                        return;
                    }
                    if (c.inPods) {
                        d.roundStatus.draftPods = 1;
                        d.roundStatus.podCount = 1;
                        d.pods.reset(1);
                        // Seats are numbered from 1 but stored from FirstSeat on, hence the minus
                        // 1: seat 1 is at FirstSeat and seat 8 at FirstSeat + 7. The players' pod
                        // numbers are set to the same pod further down so that both records agree.
                        for (int s = 1; s <= 8; ++s)
                            d.pods.setItem(1, PodTable::FirstSeat + s - 1, s);
                        d.pods.setItem(1, PodTable::SeatedCount, 8);
                        d.pods.setItem(1, PodTable::Extra, 1);
                        for (int p = 1; p <= 8; ++p)
                            d.players[p].podNumber = 1;
                    }
                    // The order matters: playRoundOne reads the pairs written here and puts
                    // results on them, and round 2 is paired afterwards so that it stays without
                    // results.
                    pairRound(d, 1, {{1, 2}, {3, 4}, {5, 6}, {7, 8}});
                    // Round 2 paired but for 7 and 8, as a correction may leave it.
                    playRoundOne(d);
                    pairRound(d, 2, {{1, 3}, {2, 4}, {5, 6}});
                },
                c.teamSize));
            ASSERT_NO_FATAL_FAILURE(c.edit(bench));
            ASSERT_NO_FATAL_FAILURE(c.elsewhere(bench));
            if (followed)
                bench.editor->followRecords();
            // The snapshots of files and records are taken after the other window has saved,
            // because that is the state which must survive.
            const QMap<QString, QByteArray> files = filesIn(bench.folders.dataFolder());
            // A copy, not a reference: saved() returns the live records, and comparing those with
            // themselves later would hide a change made by the refused save.
            const TournamentData records = bench.saved();
            // Some of the edits leave a player unpaired and others do not, so 1142 is answered if
            // it comes and not required. The message about the clash is expected under number 0
            // and recognised by its text below.
            bench.prompter.answerWhenever(1142, Answer::Ok);
            bench.prompter.expect(0);
            EXPECT_EQ(bench.editor->saveAndExit(1), SaveOutcome::Stopped);
            EXPECT_EQ(bench.lastText(),
                      QString::fromLatin1(c.told) +
                          QStringLiteral(" in another window since this edit began, so the edit has not "
                                         "been saved. The editor now shows what is saved."));
            EXPECT_EQ(filesIn(bench.folders.dataFolder()), files);
            // The editor starts afresh from what the other window saved.
            EXPECT_FALSE(bench.editor->hasUnsavedChanges());
            EXPECT_EQ(bench.data().matches, records.matches);
            EXPECT_EQ(bench.data().schedule, records.schedule);
            EXPECT_EQ(bench.data().teams.count(), records.teams.count());
            for (int p = 1; p <= records.playerCount(); ++p)
                EXPECT_EQ(bench.data().players[p].status, records.players[p].status) << "player " << p;
            // Cancel has nothing to ask now.
            EXPECT_TRUE(bench.editor->cancel(1));
            bench.finish();
        }
    }
}

TEST(SpecialEditor, GivingTheEditUpTakesBackTheEditOnly)
{
    EditorBench bench;
    ASSERT_TRUE(bench.start(8, [](TournamentData &d) {
        pairRound(d, 1, {{1, 2}, {3, 4}, {5, 6}, {7, 8}});
        playRoundOne(d);
    }));
    // Player 3 is dropped only in the editor. The other window, unaware of it, pairs him in round
    // 2 below, so giving up has to leave him active and paired.
    EXPECT_TRUE(bench.editor->drop(1, 3).done);
    // Beside it, never followed: round 2 paired, a disqualification, a name.
    savedElsewhere(*bench.session, [](TournamentData &d) {
        pairRound(d, 2, {{1, 3}, {2, 5}, {4, 7}, {6, 8}});
        d.players[6].status = PlayerStatus::Disqualified;
        d.players[4].displayName = QStringLiteral("Renamed");
    });
    const QMap<QString, QByteArray> files = filesIn(bench.folders.dataFolder());
    // Copied for comparison, as saved() refers to the live records that a faulty undo would alter.
    const TournamentData records = bench.saved();

    // Mind the sense of the answers to 1005: Cancel gives the edit up and Ok saves it. The call
    // returns true when the editor may go, which it may after an edit has been given up.
    bench.prompter.expect(1005, Answer::Cancel);
    EXPECT_TRUE(bench.editor->cancel(1));
    EXPECT_EQ(filesIn(bench.folders.dataFolder()), files);
    EXPECT_EQ(bench.saved().matches, records.matches);
    EXPECT_EQ(bench.saved().schedule, records.schedule);
    EXPECT_EQ(bench.saved().roundStatus.currentRound, 2);
    EXPECT_EQ(bench.saved().players[3].status, PlayerStatus::Active);
    EXPECT_EQ(bench.saved().players[6].status, PlayerStatus::Disqualified);
    EXPECT_EQ(bench.saved().players[4].displayName, QStringLiteral("Renamed"));
    // The editor must show the other window's round 2 although it was never told to follow. Going
    // back to a copy made when the edit began would fail here.
    EXPECT_EQ(bench.data().matches, records.matches);
    bench.finish();
}

TEST(SpecialEditor, AClosingAsksAboutAnUnsavedEdit)
{
    const struct
    {
        const char *name;
        bool edited;
        // Dropping player 1 empties table 1, which the save refuses. Dropping player 3 empties
        // table 2 instead, which the save accepts after a question about the opponent.
        bool releasesTableOne;
        // No value means that no question may come at all; one that did would show up as a problem
        // when the prompter is verified.
        std::optional<Answer> answer;
        bool mayClose;
        bool saved;
    } cases[] = {
        {"nothing edited", false, false, std::nullopt, true, false},
        {"given up", true, false, Answer::Cancel, true, false},
        {"saved", true, false, Answer::Ok, true, true},
        {"stopped by a check", true, true, Answer::Ok, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EditorBench bench;
        ASSERT_TRUE(bench.start(8, [](TournamentData &d) { pairRound(d, 1, {{1, 2}, {3, 4}, {5, 6}, {7, 8}}); }));
        if (c.edited) {
            EXPECT_TRUE(bench.editor->drop(1, c.releasesTableOne ? 1 : 3).done);
        }
        const QMap<QString, QByteArray> files = filesIn(bench.folders.dataFolder());
        if (c.answer)
            bench.prompter.expect(1005, *c.answer);
        // The drop of player 3 leaves player 4 without an opponent, so saving asks 1142 after 1005
        // has been answered.
        if (c.saved)
            bench.prompter.expect(1142, Answer::Ok);
        // Only 1104 is scripted although player 2 is now unpaired: the empty first table stops the
        // save before 1142 would be asked.
        if (c.releasesTableOne)
            bench.prompter.expect(1104);
        EXPECT_EQ(bench.editor->mayClose(1), c.mayClose);
        EXPECT_EQ(filesIn(bench.folders.dataFolder()) != files, c.saved);
        // A dropped player's status is the round after which he dropped, so 1 stands for a drop in
        // round 1. In the last case player 3 was never touched and stays active for that reason.
        EXPECT_EQ(bench.saved().players[3].status, c.saved ? 1 : PlayerStatus::Active);
        // Nothing is dropped before the editor goes: a closing that stops
        // leaves the edit as it was.
        EXPECT_EQ(bench.editor->hasUnsavedChanges(), c.edited && !c.saved);
        if (c.edited && !c.saved) {
            EXPECT_EQ(bench.data().players[c.releasesTableOne ? 1 : 3].status, 1);
        }
        bench.finish();
    }
}

TEST(SpecialTeamEditor, TheTeamWindowsSaveStaysBesideTheEdit)
{
    EditorBench bench;
    ASSERT_TRUE(bench.start(
        4, [](TournamentData &d) { TeamBoards::derive(d, 1); }, 2));
    // With teams of two, team t has players 2t - 1 and 2t, so team 2 is players 3 and 4. Dropping
    // the team must drop both, in the editor alone until the save.
    EXPECT_TRUE(bench.editor->drop(1, 2).done);
    EXPECT_EQ(bench.data().players[3].status, 1);
    EXPECT_EQ(bench.saved().players[3].status, PlayerStatus::Active);
    savedElsewhere(*bench.session, [](TournamentData &d) {
        // The other window changes team 1 and one of its players, while the edit concerns team 2,
        // so nothing overlaps and both must reach the files.
        d.teams[1].name = QStringLiteral("Renamed");
        d.players[1].displayName = QStringLiteral("Seat A");
    });
    bench.editor->followRecords();
    EXPECT_EQ(bench.editor->nameOf(1), QStringLiteral("Renamed"));
    // No question is scripted: a dropped team keeps its match, so the drop leaves no opponent to
    // ask about.
    EXPECT_EQ(bench.editor->saveAndExit(1), SaveOutcome::Saved);
    const std::unique_ptr<TournamentSession> reopened = bench.open();
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->data().teams[1].name, QStringLiteral("Renamed"));
    EXPECT_EQ(reopened->data().players[1].displayName, QStringLiteral("Seat A"));
    EXPECT_EQ(reopened->data().teams[2].status, 1);
    EXPECT_EQ(reopened->data().players[4].status, 1);
    bench.finish();
}

TEST(SpecialEditor, SaveRefusesARoundWhoseFirstTableIsEmpty)
{
    const struct
    {
        // The offset shifts only the numbers the organiser sees. With 50 the first table is called
        // 51 in commands and messages, while the records still keep it at index 1, as the checks
        // below show.
        int offset;
        const char *text;
    } cases[] = {{0, "Table 1 is empty in round 1"}, {50, "Table 51 is empty in round 1"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.offset);
        EditorBench bench;
        ASSERT_TRUE(bench.start(6, [&](TournamentData &d) { d.header.tableOffset = c.offset; }));
        const QByteArray kamp = bench.read(QStringLiteral("kamp.dat"));
        ASSERT_TRUE(bench.editor->setMode(Mode::ReleasePairing));
        bench.prompter.expect(1147, Answer::Ok);
        EXPECT_TRUE(bench.editor->clearTable(1, c.offset + 1).done);
        EXPECT_FALSE(bench.data().matches.isUsed(1, 1));
        bench.prompter.expect(1104);
        // Stopped leaves the edit standing: the table stays released in the editor and can still
        // be given up with cancel further down.
        EXPECT_EQ(bench.editor->saveAndExit(1), SaveOutcome::Stopped);
        EXPECT_EQ(bench.lastText(), QString::fromLatin1(c.text));
        EXPECT_EQ(bench.read(QStringLiteral("kamp.dat")), kamp);

        // Cancel, answered Cancel: the round is as it was, in memory and on disk.
        bench.prompter.expect(1005, Answer::Cancel);
        EXPECT_TRUE(bench.editor->cancel(1));
        EXPECT_TRUE(bench.data().matches.isUsed(1, 1));
        EXPECT_EQ(bench.read(QStringLiteral("kamp.dat")), kamp);
        bench.finish();
    }
}

TEST(SpecialEditor, CompletedRoundNeedsEveryResultThenSavesAndRecounts)
{
    EditorBench bench;
    // Round 1 is played and completed and round 2 is paired but open. The editor then works on the
    // completed round, where a missing result is refused instead of merely leaving the round open.
    ASSERT_TRUE(bench.start(8, [](TournamentData &d) {
        pairRound(d, 1, {{1, 2}, {3, 4}, {5, 6}, {7, 8}});
        playRoundOne(d);
        pairRound(d, 2, {{1, 3}, {2, 4}, {5, 7}, {6, 8}});
    }));
    ASSERT_TRUE(bench.editor->setMode(Mode::EnterResults));
    // 0-0-0 keeps table 2 of round 1 paired without a result.
    EXPECT_TRUE(bench.editor->enter(1, entry(2, 3, 4, 0, 0, 0, 3, 0)).done);
    // Without a result only the seating remains. The entry carried 3 points for player 3, yet his
    // points and his opponent are both cleared, so the points of a 0-0-0 entry count for nothing.
    EXPECT_TRUE(bench.data().matches.isUsed(1, 2));
    EXPECT_FALSE(bench.data().matches.hasResult(1, 2));
    EXPECT_EQ(bench.data().schedule.opponent(1, 3), 0);
    EXPECT_EQ(bench.data().schedule.matchPoints(1, 3), 0);

    const QByteArray kamp = bench.read(QStringLiteral("kamp.dat"));
    bench.prompter.expect(1139);
    EXPECT_EQ(bench.editor->saveAndExit(2), SaveOutcome::Stopped);
    // The text is joined from three catalogue messages with numbers between them. Building the
    // expectation from the same catalogue keeps the test on how the parts are joined and not on
    // their wording.
    EXPECT_EQ(bench.lastText(), bench.catalogue.message(1139) + QStringLiteral("1") + bench.catalogue.message(1140) +
                                    QStringLiteral("2\r") + bench.catalogue.message(1141));
    EXPECT_EQ(bench.read(QStringLiteral("kamp.dat")), kamp);

    // Released, the table leaves 3 and 4 unpaired in round 1; the round
    // is complete again and the save asks about them (Cancel is the default).
    ASSERT_TRUE(bench.editor->setMode(Mode::ReleasePairing));
    bench.prompter.expect(1147, Answer::Ok);
    EXPECT_TRUE(bench.editor->clearTable(1, 2).done);
    // Both players of the released table must be listed. Before the release they had no opponent
    // in the schedule but still sat at a used table.
    QList<int> unpaired;
    for (const SpecialEditor::ListEntry &e : bench.editor->unpaired(1))
        unpaired << e.number;
    EXPECT_EQ(unpaired, QList<int>({3, 4}));
    bench.prompter.expect(1142, Answer::Cancel);
    // A refused question stops the save but keeps the edit, so the same save can be tried again
    // straight away and succeeds with Ok.
    EXPECT_EQ(bench.editor->saveAndExit(1), SaveOutcome::Stopped);
    bench.prompter.expect(1142, Answer::Ok);
    EXPECT_EQ(bench.editor->saveAndExit(1), SaveOutcome::Saved);
    // Saving a correction to round 1 must not move the tournament back: round 2 stays the current
    // round and round 1 stays completed.
    EXPECT_EQ(bench.data().roundStatus.currentRound, 2);
    EXPECT_EQ(bench.data().roundStatus.roundsCompleted, 1);
    EXPECT_TRUE(bench.read(QStringLiteral("log.dat")).contains("ZRL Editor used "));
    bench.finish();
}

TEST(SpecialEditor, LargeButtonWritesTheCodesOfItsEntry)
{
    const struct
    {
        int won1, won2, drawn;
        // The three stored values need not be the ones typed. 0-0-2 is stored as 99, 99, 2 and
        // still shown as 002, while 2-1-0 is stored as it is.
        int items[3];
        // False only for 0-0-0, where the table stays in use but the schedule gets neither
        // opponent nor points.
        bool paired;
        const char *shown;
    } cases[] = {
        {2, 1, 0, {2, 1, 0}, true, "210"},
        {0, 0, 2, {99, 99, 2}, true, "002"},
        {7, 7, 0, {7, 7, 0}, true, "770"},
        {0, 0, 0, {0, 0, 0}, false, "000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        EditorBench bench;
        ASSERT_TRUE(bench.start(4, [](TournamentData &d) { pairRound(d, 1, {{1, 2}, {3, 4}}); }));
        ASSERT_TRUE(bench.editor->setMode(Mode::EnterResults));
        EXPECT_TRUE(bench.editor->enter(1, entry(1, 1, 2, c.won1, c.won2, c.drawn, 3, 1)).done);
        const MatchTable &m = bench.data().matches;
        EXPECT_EQ(m.value(1, MatchTable::GamesWonA, 1), c.items[0]);
        EXPECT_EQ(m.value(1, MatchTable::GamesWonB, 1), c.items[1]);
        EXPECT_EQ(m.value(1, MatchTable::GamesDrawn, 1), c.items[2]);
        EXPECT_TRUE(m.isUsed(1, 1));
        EXPECT_EQ(bench.data().schedule.opponent(1, 1), c.paired ? 2 : 0);
        EXPECT_EQ(bench.data().schedule.matchPoints(1, 2), c.paired ? 1 : 0);
        EXPECT_EQ(bench.editor->tableRows(1).first().result, QString::fromLatin1(c.shown));

        // Table 2 is given a proper result so that table 1 alone decides whether the round is
        // completed.
        ASSERT_TRUE(bench.editor->enter(1, entry(2, 3, 4, 2, 0, 0, 3, 0)).done);
        // No question comes, not even after 0-0-0: its two players have no opponent in the
        // schedule, but they still sit at a used table and so do not count as unpaired.
        EXPECT_EQ(bench.editor->saveAndExit(1), SaveOutcome::Saved);
        // A table paired without a result leaves the round open.
        EXPECT_EQ(bench.data().roundStatus.roundsCompleted, c.paired ? 1 : 0);
        bench.finish();
    }
}

TEST(SpecialEditor, RefusedEntriesWriteNothing)
{
    EditorBench bench;
    ASSERT_TRUE(bench.start(6, [](TournamentData &d) {
        d.header.singleElimination = true;
        pairRound(d, 1, {{1, 2}, {3, 4}});
    }));
    // Copies, because data() refers to the editor's live records and each refused entry below must
    // leave them equal to this state.
    const MatchTable before = bench.data().matches;
    const ScheduleTable schedule = bench.data().schedule;

    ASSERT_TRUE(bench.editor->setMode(Mode::EnterResults));
    bench.prompter.expect(592);
    // The event is single elimination here. The same 7-7-0 is accepted in the test of the large
    // button, where the event is not.
    EXPECT_FALSE(bench.editor->enter(1, entry(1, 1, 2, 7, 7, 0, 0, 0)).done);
    ASSERT_TRUE(bench.editor->setMode(Mode::AddPairing));
    const int beeps = bench.prompter.beeps();
    // Table 1 already seats 1 and 2, so a new pairing there is refused with a beep and the focus
    // on the table field, without a message. The beeps are compared with an earlier count because
    // the prompter adds them up.
    EXPECT_EQ(bench.editor->enter(1, entry(1, 5, 6, 2, 0, 0, 3, 0)).focus, SpecialEditor::Focus::Table);
    EXPECT_EQ(bench.prompter.beeps(), beeps + 1);
    bench.prompter.expect(145);
    // Player 5 is given as his own opponent, which is refused with a message although the table
    // number raises no objection.
    EXPECT_FALSE(bench.editor->enter(1, entry(3, 5, 5, 2, 0, 0, 3, 0)).done);
    // A command of another mode.
    bench.prompter.expect(708);
    EXPECT_FALSE(bench.editor->bye(1, 5).done);
    EXPECT_EQ(bench.data().matches, before);
    EXPECT_EQ(bench.data().schedule, schedule);
    EXPECT_FALSE(bench.editor->isChanged());
    // No edit was accepted, so cancel has nothing to ask about and 1005 is not in the script.
    EXPECT_TRUE(bench.editor->cancel(1));
    EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
}

TEST(SpecialEditor, ByeDropAndClearedTableReleaseTheOpponents)
{
    EditorBench bench;
    ASSERT_TRUE(bench.start(8, [](TournamentData &d) {
        // With an offset of 50 the test uses two numberings: commands and rows speak of tables 51
        // to 54, the match table is read at 1 to 4. Table 53 is therefore index 3.
        d.header.tableOffset = 50;
        pairRound(d, 1, {{1, 2}, {3, 4}, {5, 6}, {7, 8}});
    }));
    // Asks the editor afresh on each call, so the same helper can be compared after each step of
    // the edit.
    const auto unpaired = [&] {
        QList<int> numbers;
        for (const SpecialEditor::ListEntry &e : bench.editor->unpaired(1))
            numbers << e.number;
        return numbers;
    };

    // A bye for a paired player releases his opponent; Un-Bye leaves him unpaired.
    EXPECT_TRUE(bench.editor->bye(1, 1).done);
    // A bye touches three places at once: player 1 gets the bye and its 3 points, player 2 loses
    // his opponent, and the table they shared is released.
    EXPECT_EQ(bench.data().schedule.opponent(1, 1), ByeOpponent);
    EXPECT_EQ(bench.data().schedule.matchPoints(1, 1), 3);
    EXPECT_EQ(bench.data().schedule.opponent(1, 2), 0);
    EXPECT_FALSE(bench.data().matches.isUsed(1, 1));
    EXPECT_EQ(bench.editor->statusCode(1, 1), QStringLiteral("B"));
    bench.prompter.expect(158);
    // A second bye for the same player is refused with 158. In the same way, taking back a bye
    // that is no longer there is refused with 1112 further down.
    EXPECT_FALSE(bench.editor->bye(1, 1).done);
    EXPECT_TRUE(bench.editor->unbye(1, 1).done);
    EXPECT_EQ(bench.data().schedule.opponent(1, 1), 0);
    EXPECT_EQ(bench.data().schedule.matchPoints(1, 1), 0);
    bench.prompter.expect(1112);
    EXPECT_FALSE(bench.editor->unbye(1, 1).done);
    EXPECT_EQ(unpaired(), QList<int>({1, 2}));

    // A drop in the edit round releases the table: the opponent is listed, the dropped player not.
    EXPECT_TRUE(bench.editor->drop(1, 3).done);
    EXPECT_EQ(bench.data().players[3].status, 1);
    EXPECT_FALSE(bench.data().matches.isUsed(1, 2));
    EXPECT_EQ(unpaired(), QList<int>({1, 2, 4}));

    // Clear Table with start table 51: table 53 (the third) goes, with its row.
    ASSERT_TRUE(bench.editor->setMode(Mode::ReleasePairing));
    bench.prompter.expect(1147, Answer::Ok);
    EXPECT_TRUE(bench.editor->clearTable(1, 53).done);
    EXPECT_FALSE(bench.data().matches.isUsed(1, 3));
    EXPECT_TRUE(bench.data().matches.isUsed(1, 4));
    // A released table keeps its row with entrant 0 instead of disappearing, so the rows after it
    // do not move up and table 54 stays in fourth place.
    const QList<SpecialEditor::TableRow> rows = bench.editor->tableRows(1);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[2].table, 53);
    EXPECT_EQ(rows[2].entrant1, 0);
    // An empty table says so.
    bench.prompter.expect(1109);
    EXPECT_TRUE(bench.editor->clearTable(1, 53).done);
    EXPECT_EQ(bench.lastText(), QStringLiteral("Table 53 is empty"));
    // Two cases that look alike end differently: clearing an empty table gives a message but
    // counts as done, whereas 50 lies below the first table, 51, and is refused.
    bench.prompter.expect(1110);
    EXPECT_FALSE(bench.editor->clearTable(1, 50).done);

    // Pair 1-2 at 51 and 4-5 at 52 again, leave 6 unpaired, give table 54 its result.
    ASSERT_TRUE(bench.editor->setMode(Mode::AddPairing));
    // Player 3 has dropped and table 53 was cleared, which leaves 1, 2, 4, 5 and 6 to be seated.
    // Two pairs use four of them, and player 6 remains for the question on saving.
    for (const auto &e : {entry(51, 1, 2, 2, 0, 0, 3, 0), entry(52, 4, 5, 1, 1, 1, 1, 1)})
        EXPECT_TRUE(bench.editor->enter(1, e).done);
    ASSERT_TRUE(bench.editor->setMode(Mode::EnterResults));
    EXPECT_TRUE(bench.editor->enter(1, entry(54, 7, 8, 0, 2, 0, 0, 3)).done);
    EXPECT_EQ(bench.editor->unpaired(1).size(), 1);
    bench.prompter.expect(1142, Answer::Ok);
    EXPECT_EQ(bench.editor->saveAndExit(1), SaveOutcome::Saved);
    EXPECT_EQ(bench.data().roundStatus.roundsCompleted, 1);
    // The gap at table 53 neither stops the save nor keeps the round open. An empty table is
    // refused only when it is the first one.
    EXPECT_FALSE(bench.data().matches.isUsed(1, 3));
    EXPECT_EQ(bench.data().schedule.opponent(1, 5), 4);
    bench.finish();
}

TEST(SpecialEditor, ReactivationSeatsInAPodAndCancelPutsThePodsBack)
{
    EditorBench bench;
    ASSERT_TRUE(bench.start(12, [](TournamentData &d) {
        d.roundStatus.draftPods = 1;
        d.roundStatus.podCount = 2;
        // Pod 1 is filled to eight seats and pod 2 holds two players, so the activations below can
        // meet a full pod, a missing pod and one with room.
        d.pods.reset(2);
        for (int s = 1; s <= 8; ++s)
            d.pods.setItem(1, PodTable::FirstSeat + s - 1, s);
        d.pods.setItem(1, PodTable::SeatedCount, 8);
        d.pods.setItem(1, PodTable::Extra, 1);
        d.pods.setItem(2, PodTable::FirstSeat, 9);
        d.pods.setItem(2, PodTable::FirstSeat + 1, 10);
        d.pods.setItem(2, PodTable::SeatedCount, 2);
        d.pods.setItem(2, PodTable::Extra, 2);
        for (int p = 1; p <= 10; ++p)
            d.players[p].podNumber = p <= 8 ? 1 : 2;
        d.players[11].status = PlayerStatus::Deleted;
        d.players[12].status = PlayerStatus::Deleted;
        pairRound(d, 1, {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}});
    }));
    const QByteArray pods = bench.read(QStringLiteral("pod.dat"));
    // An empty read would make the later comparisons of pod.dat pass without proving anything.
    ASSERT_FALSE(pods.isEmpty());

    // No value stands for an input that was cancelled: the activation ends without a message and
    // the player stays deleted.
    bench.prompter.expectInput(901, std::nullopt);
    EXPECT_FALSE(bench.editor->activate(1, 11).done);
    // Each wrong pod has its own message: pod 1 is full with eight players and gives 868, while
    // pod 3 does not exist, as there are two pods, and gives 1106.
    bench.prompter.expectInput(901, QStringLiteral("1")).expect(868);
    EXPECT_FALSE(bench.editor->activate(1, 11).done);
    bench.prompter.expectInput(901, QStringLiteral("3")).expect(1106);
    EXPECT_FALSE(bench.editor->activate(1, 11).done);
    EXPECT_EQ(bench.data().players[11].status, PlayerStatus::Deleted);
    // Pod 2 has players 9 and 10 in seats 1 and 2, so player 11 takes seat 3 and the count rises
    // to 3.
    bench.prompter.expectInput(901, QStringLiteral("2"));
    EXPECT_TRUE(bench.editor->activate(1, 11).done);
    EXPECT_EQ(bench.data().players[11].status, PlayerStatus::Active);
    EXPECT_EQ(bench.data().pods.seat(2, 3), 11);
    EXPECT_EQ(bench.data().pods.seated(2), 3);
    bench.prompter.expect(1105);
    EXPECT_FALSE(bench.editor->activate(1, 11).done);
    // A drop takes the player out of his pod.
    EXPECT_TRUE(bench.editor->drop(1, 9).done);
    // The seat is emptied where it is. Player 10 does not move up from seat 2.
    EXPECT_EQ(bench.data().pods.seat(2, 1), 0);
    // Nothing of it reaches pod.dat before a save.
    EXPECT_EQ(bench.read(QStringLiteral("pod.dat")), pods);

    bench.prompter.expect(1005, Answer::Cancel);
    EXPECT_TRUE(bench.editor->cancel(1));
    EXPECT_EQ(bench.data().players[11].status, PlayerStatus::Deleted);
    EXPECT_EQ(bench.data().players[9].status, PlayerStatus::Active);
    EXPECT_EQ(bench.data().pods.seat(2, 1), 9);
    EXPECT_EQ(bench.read(QStringLiteral("pod.dat")), pods);
    bench.finish();
}

TEST(SpecialEditor, CancelAnsweredOkRunsTheChecksAndTheRecount)
{
    EditorBench bench;
    ASSERT_TRUE(bench.start(4, [](TournamentData &d) { pairRound(d, 1, {{1, 2}, {3, 4}}); }));
    ASSERT_TRUE(bench.editor->setMode(Mode::ReleasePairing));
    bench.prompter.expect(1147, Answer::Ok);
    EXPECT_TRUE(bench.editor->clearTable(1, 1).done);
    // OK to 1005 saves only what Save and Exit would: table 1 is empty.
    bench.prompter.expect(1005, Answer::Ok).expect(1104);
    // False means that the editor must stay open. The edit is kept as well, which is why the test
    // can fill table 1 again and go on from there.
    EXPECT_FALSE(bench.editor->cancel(1));
    ASSERT_TRUE(bench.editor->setMode(Mode::AddPairing));
    EXPECT_TRUE(bench.editor->enter(1, entry(1, 1, 2, 2, 0, 0, 3, 0)).done);
    ASSERT_TRUE(bench.editor->setMode(Mode::EnterResults));
    EXPECT_TRUE(bench.editor->enter(1, entry(2, 3, 4, 2, 0, 0, 3, 0)).done);
    // Table 1 is filled and nobody is unpaired, so 1005 is the only question of this save.
    bench.prompter.expect(1005, Answer::Ok);
    EXPECT_TRUE(bench.editor->cancel(1));
    EXPECT_EQ(bench.data().roundStatus.roundsCompleted, 1);
    // The entries wrote match points for the round; the player's total of 3 appears only once the
    // save has recounted.
    EXPECT_EQ(bench.data().players[1].points, 3);
    bench.finish();
}

TEST(SpecialEditor, SaveWithoutChangesWritesNothing)
{
    EditorBench bench;
    ASSERT_TRUE(bench.start(4, [](TournamentData &d) {
        pairRound(d, 1, {{1, 2}, {3, 4}});
        playRoundOne(d);
        // Stored as not completed: nothing the organiser did in the editor
        // changes that, and the round is counted when the tournament is
        // next saved or closed.
        d.roundStatus.roundsCompleted = 0;
    }));
    // The bench counts the runs of the standings. An unchanged count below shows that the save
    // skipped the recount and did not merely write identical files.
    const int runs = bench.standingsRuns;
    const QMap<QString, QByteArray> files = folderSnapshot(bench.folders.dataFolder());
    EXPECT_EQ(bench.editor->saveAndExit(1), SaveOutcome::Saved);
    EXPECT_EQ(folderSnapshot(bench.folders.dataFolder()), files);
    EXPECT_EQ(bench.standingsRuns, runs);
    bench.finish();
}

TEST(SpecialEditor, PlayersWhoMissedTheCutAreNotListedInAnEarlierRound)
{
    EditorBench bench;
    ASSERT_TRUE(bench.start(8, [](TournamentData &d) {
        d.header.cutSize = 4;
        // Round 1 keeps the pairing the bench wrote, which seats all eight. From round 2 on only
        // players 1 to 4 are paired, so 5 to 8 have no table there.
        pairRound(d, 2, {{1, 2}, {3, 4}});
        pairRound(d, 3, {{1, 3}, {2, 4}});
        d.roundStatus.cutRound = 2;
        for (int p = 5; p <= 8; ++p)
            d.players[p].status = PlayerStatus::MissedCut;
        // Overwrites the status the loop has just given player 8. He has no table in round 2
        // either, but as a disqualified player he is still listed, unlike 5 to 7.
        d.players[8].status = PlayerStatus::Disqualified;
    }));
    // Round 1 is paired for everybody; round 2 leaves none of the cut unpaired.
    EXPECT_TRUE(bench.editor->unpaired(1).isEmpty());
    QList<int> listed;
    for (const SpecialEditor::ListEntry &e : bench.editor->unpaired(2))
        listed << e.number;
    EXPECT_EQ(listed, QList<int>({8}));
    EXPECT_TRUE(bench.editor->unpaired(2).first().text.endsWith(QStringLiteral(" (DQ)")));
    // After the cut a round has the cut's tables.
    ASSERT_TRUE(bench.editor->setMode(Mode::AddPairing));
    // A cut of 4 needs two tables, so two rows are shown although the event has eight players.
    EXPECT_EQ(bench.editor->tableRows(3).size(), 2);
    // Only the mode was changed, which is not an edit, so cancel returns without asking.
    EXPECT_TRUE(bench.editor->cancel(2));
    EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
}

TEST(SpecialEditor, StartPointsAndLaterByesAreEditedAndCancelAsksBeforeUndoingThem)
{
    EditorBench bench;
    // player 5 has the bye of round 1
    ASSERT_TRUE(bench.start(5, [](TournamentData &d) {
        d.roundStatus.startPointsCarried = 1;
        pairRound(d, 1, {{1, 2}, {3, 4}});
        d.players[5].status = 2; // dropped after round 2, a round later
    }));
    // Table 0 with a single entrant sets start points: the first points field, 12 here, goes to
    // player 3, and no table is touched.
    EXPECT_TRUE(bench.editor->enter(1, entry(0, 3, 0, 0, 0, 0, 12, 0)).done);
    EXPECT_EQ(bench.data().players[3].startPoints, 12);
    // The rows start at index 0 while players are numbered from 1, so index 2 is player 3.
    EXPECT_EQ(bench.editor->statusRows(1)[2].startPoints, 12);
    // Not a change for the log, but not dropped silently either.
    EXPECT_FALSE(bench.editor->isChanged());
    ASSERT_TRUE(bench.editor->setMode(Mode::EnterResults));
    // In this mode a bye is shown as a row of its own, with table 0 and only one entrant, ahead of
    // the real tables.
    const QList<SpecialEditor::TableRow> rows = bench.editor->tableRows(1);
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.first().table, 0);
    EXPECT_EQ(rows.first().entrant1, 5);
    EXPECT_EQ(rows.first().result, QStringLiteral("BYE"));
    bench.prompter.expect(1005, Answer::Cancel);
    // The question comes although isChanged() is false. Relying on that flag alone would lose the
    // start points without asking.
    EXPECT_TRUE(bench.editor->cancel(1));
    EXPECT_EQ(bench.data().players[3].startPoints, 0);
    bench.finish();
}

TEST(SpecialTeamEditor, NewTeamMatchRebuildsTheBoardsOfTheRound)
{
    EditorBench bench;
    ASSERT_TRUE(bench.start(
        4,
        [](TournamentData &d) {
            TeamBoards::derive(d, 1);
            playRoundOne(d, true);
            // The teams are paired before the boards are derived, because the boards are worked
            // out from the team matches. Deriving first would seat the players of an older
            // pairing.
            pairRound(d, 2, {{1, 2}, {3, 4}}, true);
            TeamBoards::derive(d, 2);
            // A board result entered before the change stays at its table.
            d.matches.setValue(2, MatchTable::GamesWonA, 1, 2);
        },
        2));
    ASSERT_TRUE(bench.editor->setMode(Mode::ReleasePairing));
    // Teams 1 and 3 sit in different matches, so both have to be released before they can meet.
    for (int match : {1, 2}) {
        bench.prompter.expect(1147, Answer::Ok);
        EXPECT_TRUE(bench.editor->clearTable(2, match).done);
    }
    ASSERT_TRUE(bench.editor->setMode(Mode::AddPairing));
    EXPECT_TRUE(bench.editor->enter(2, entry(1, 1, 3, 0, 0, 1, 1, 1)).done);
    const MatchTable &boards = bench.data().matches;
    EXPECT_EQ(boards.value(2, MatchTable::PlayerA, 1), 1); // seat A of team 1
    // A match of two-player teams fills two boards, so match 1 has boards 1 and 2 and match 2 has
    // boards 3 and 4. Teams 1 and 3 bring players 1, 2 and 5, 6, giving 1 against 5 and 2 against
    // 6; board 3 stays unused while match 2 is empty.
    EXPECT_EQ(boards.value(2, MatchTable::PlayerB, 1), 5); // seat A of team 3
    EXPECT_EQ(boards.value(2, MatchTable::PlayerA, 2), 2);
    EXPECT_EQ(boards.value(2, MatchTable::PlayerB, 2), 6);
    EXPECT_EQ(boards.value(2, MatchTable::GamesWonA, 1), 2);
    EXPECT_FALSE(boards.isUsed(2, 3));
    // 0-0-1 stands as it is typed in a team event.
    const MatchTable &teams = bench.data().teamMatches;
    EXPECT_EQ(teams.value(2, MatchTable::GamesWonA, 1), 0);
    EXPECT_EQ(teams.value(2, MatchTable::GamesDrawn, 1), 1);
    EXPECT_EQ(bench.data().teamSchedule.opponent(2, 3), 1);
    // 0-0-0: paired without a result.
    EXPECT_TRUE(bench.editor->enter(2, entry(2, 2, 4, 0, 0, 0, 3, 0)).done);
    EXPECT_TRUE(teams.isUsed(2, 2));
    EXPECT_EQ(bench.data().teamSchedule.opponent(2, 2), 0);
    // The boards are seated even for a match without a result: board 3 gets player 3, the first
    // player of team 2.
    EXPECT_EQ(boards.value(2, MatchTable::PlayerA, 3), 3);

    EXPECT_EQ(bench.editor->saveAndExit(2), SaveOutcome::Saved);
    EXPECT_EQ(bench.data().roundStatus.currentRound, 2);
    // Match 2 has no result, so round 2 stays open and only round 1 counts as completed.
    EXPECT_EQ(bench.data().roundStatus.roundsCompleted, 1);
    bench.finish();
}

TEST(SpecialTeamEditor, TeamByesAndDropsReachThePlayers)
{
    EditorBench bench;
    // team 5 has the bye of round 1
    ASSERT_TRUE(bench.start(
        5,
        [](TournamentData &d) {
            TeamBoards::derive(d, 1);
            // Players 9 and 10 are team 5. Their bye is written into the players' schedule by hand
            // so that the test starts with team and players in agreement.
            for (int p : {9, 10}) {
                d.schedule.setOpponent(1, p, ByeOpponent);
                d.schedule.setMatchPoints(1, p, 3);
            }
        },
        2));

    // The bye's points are Setup's.
    ASSERT_TRUE(bench.editor->setMode(Mode::EnterResults));
    bench.prompter.expect(1602);
    // The call counts as done, but the 4 points offered are not taken: the message 1602 appears
    // and the bye keeps its 3.
    EXPECT_TRUE(bench.editor->enter(1, entry(0, 5, 0, 0, 0, 0, 4, 0)).done);
    EXPECT_EQ(bench.data().teamSchedule.matchPoints(1, 5), 3);

    ASSERT_TRUE(bench.editor->setMode(Mode::ChangeStatus));
    EXPECT_TRUE(bench.editor->unbye(1, 5).done);
    // The change is made for the team, and both of its players must follow in their own schedule,
    // first losing opponent and points and then getting the bye and 3 points back.
    for (int p : {9, 10}) {
        EXPECT_EQ(bench.data().schedule.opponent(1, p), 0);
        EXPECT_EQ(bench.data().schedule.matchPoints(1, p), 0);
    }
    EXPECT_TRUE(bench.editor->bye(1, 5).done);
    for (int p : {9, 10}) {
        EXPECT_EQ(bench.data().schedule.opponent(1, p), ByeOpponent);
        EXPECT_EQ(bench.data().schedule.matchPoints(1, p), 3);
    }

    // A dropped team keeps its match; its players drop with it.
    EXPECT_TRUE(bench.editor->drop(1, 2).done);
    EXPECT_EQ(bench.data().teams[2].status, 1);
    EXPECT_EQ(bench.data().players[3].status, 1);
    EXPECT_EQ(bench.data().players[4].status, 1);
    EXPECT_TRUE(bench.data().teamMatches.isUsed(1, 1));
    bench.prompter.expect(1107);
    // The event has five teams, so number 6 is refused with 1107.
    EXPECT_FALSE(bench.editor->drop(1, 6).done);

    // Match 1 released: refused on saving, named as a match.
    ASSERT_TRUE(bench.editor->setMode(Mode::ReleasePairing));
    bench.prompter.expect(1147, Answer::Ok);
    EXPECT_TRUE(bench.editor->clearTable(1, 1).done);
    bench.prompter.expect(1104);
    EXPECT_EQ(bench.editor->saveAndExit(1), SaveOutcome::Stopped);
    EXPECT_EQ(bench.lastText(), QStringLiteral("Match 1 is empty in round 1"));

    ASSERT_TRUE(bench.editor->setMode(Mode::AddPairing));
    // Team 2 was dropped in this round a few lines above, yet it can still be entered in a match
    // of that round. With match 1 filled, the save goes through without a question.
    EXPECT_TRUE(bench.editor->enter(1, entry(1, 1, 2, 2, 1, 0, 3, 0)).done);
    EXPECT_EQ(bench.editor->saveAndExit(1), SaveOutcome::Saved);
    bench.finish();
}

// A rematch the organiser forces with the editor shows in the re-pairings list.
TEST(SpecialEditor, ForcedRematchesAreListedAsRepairings)
{
    EditorBench bench;
    ASSERT_TRUE(bench.start(8, [](TournamentData &d) {
        pairRound(d, 1, {{1, 2}, {3, 4}, {5, 6}, {7, 8}});
        playRoundOne(d);
        pairRound(d, 2, {{1, 3}, {2, 4}, {5, 7}, {6, 8}});
    }));
    ASSERT_TRUE(bench.editor->setMode(Mode::ReleasePairing));
    // Round 2 had 1 against 3 and 2 against 4. Both tables are released so that 1 and 2, and 3 and
    // 4, who met in round 1, can be paired again.
    for (int table : {1, 2}) {
        bench.prompter.expect(1147, Answer::Ok);
        EXPECT_TRUE(bench.editor->clearTable(2, table).done);
    }
    ASSERT_TRUE(bench.editor->setMode(Mode::AddPairing));
    EXPECT_TRUE(bench.editor->enter(2, entry(1, 1, 2, 2, 0, 0, 3, 0)).done);
    EXPECT_TRUE(bench.editor->enter(2, entry(2, 3, 4, 0, 2, 0, 0, 3)).done);
    EXPECT_EQ(bench.editor->saveAndExit(2), SaveOutcome::Saved);
    // The printing below is given only the data folder, so the edit has to be in the files before
    // it runs.
    bench.expectFilesHoldTheSession();

    tools::PrintArguments arguments;
    arguments.dataFolder = bench.folders.dataFolder();
    arguments.code = QStringLiteral("RE01");
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    EXPECT_EQ(tools::runPrint(QStringLiteral("repairings"), arguments, outStream, errStream), 0) << err.toStdString();
    // QTextStream buffers its output, so the string is complete only after the flush.
    outStream.flush();
    // Two rematches give four lines, one for each order of the names, while the closing number
    // counts each rematch once and is 2. The text ends with a line break, so splitting it leaves
    // an empty last entry.
    EXPECT_EQ(out.split(QLatin1Char('\n')),
              QStringList({QStringLiteral("Re-pairings so far"),
                           QStringLiteral("This list shows the re-pairings made including round 2 Each re-pair is "
                                          "listed twice with the names swapped"),
                           QStringLiteral("Player 01 - Player 02"), QStringLiteral("Player 02 - Player 01"),
                           QStringLiteral("Player 03 - Player 04"), QStringLiteral("Player 04 - Player 03"),
                           QStringLiteral("2"), QString()}));
    EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
}

} // namespace
} // namespace scv
