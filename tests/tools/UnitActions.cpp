/*
 * Sets up tournament folders on disk in fixed starting states and carries out one action on each
 * through the same flow, editor and registration classes that the windows use. prepare() writes
 * the starting state, then opens and closes the folder once; run() on a folder opens it again,
 * performs the action in that session and reports the outcome as a Status. OpenTournament owns a
 * session for the length of a scope, and its destructor closes it unless it was abandoned, so the
 * scopes decide what is on disk for the next step. Random seeds and scores are constants, so a
 * repeated run takes the same path. The beforeSave callback marks the point just before an
 * action's final save.
 */
#include "tools/UnitActions.h"

#include "catalogue/MessageCatalogue.h"
#include "common/MembershipNumbers.h"
#include "common/StandardRandom.h"
#include "files/SaveMessages.h"
#include "files/TournamentFiles.h"
#include "pairing/OrderedPairing.h"
#include "pairing/OrderedPodPairing.h"
#include "pairing/OrderedTeamPairing.h"
#include "pairing/PairingRestore.h"
#include "pairing/PodManagement.h"
#include "pairing/PodPairer.h"
#include "pairing/PodRepair.h"
#include "pairing/RoundHost.h"
#include "pairing/SwissRound.h"
#include "registration/EightPlayerOffer.h"
#include "registration/LocalPlayersList.h"
#include "registration/LocalPlayersTransfer.h"
#include "registration/PlayerRegistration.h"
#include "registration/RegistrationMessages.h"
#include "registration/TeamRegistration.h"
#include "registration/TeamRoster.h"
#include "results/PlayoffBracketLayout.h"
#include "results/PlayoffResultsEntry.h"
#include "results/ResultsEntryFlow.h"
#include "results/SpecialEditor.h"
#include "session/ResultJournal.h"
#include "session/RoundBookkeeping.h"
#include "session/TournamentSetup.h"
#include "standings/StandingsEngine.h"
#include "tools/RoundDay.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace scv::tools {

namespace {

using Action = UnitActions::Action;

// Pairs an action with its text name. The two are looked up in both directions, so within the
// table a name and an action may each stand once; of two equal entries the lookups would find just
// the first.
struct Names
{
    Action action;
    const char *name;
};
// The order here is the order of all() and names(), which therefore match index by index. An
// enumerator left out of the table gets an empty name from name() and cannot be reached through
// fromName(), even if prepare() and run() handle it.
constexpr Names ActionNames[] = {{Action::SetupRaisesRounds, "setup-rounds"},
                                 {Action::SavePods, "save-pods"},
                                 {Action::RestorePairing, "restore-pairing"},
                                 {Action::SpecialEditor, "special-editor"},
                                 {Action::OrderedPairing, "ordered-pairing"},
                                 {Action::OrderedPodPairing, "ordered-pod-pairing"},
                                 {Action::OrderedTeamPairing, "ordered-team-pairing"},
                                 {Action::RePairPod, "repair-pod"},
                                 {Action::JournalReplay, "journal-replay"},
                                 {Action::ResultsSaveAndExit, "results-save-exit"},
                                 {Action::TeamSize, "team-size"},
                                 {Action::SeatMove, "seat-move"},
                                 {Action::ReleasePlayer, "release-player"},
                                 {Action::FreePlayer, "free-player"},
                                 {Action::SeatPlayer, "seat-player"},
                                 {Action::KeepTeams, "keep-teams"},
                                 {Action::Correction, "correction"},
                                 {Action::PairingDeletion, "pairing-deletion"},
                                 {Action::LocalByes, "local-byes"},
                                 {Action::LocalEnroll, "local-enroll"},
                                 {Action::EightPlayerOffer, "eight-player-offer"},
                                 {Action::EnrollTeam, "enroll-team"},
                                 {Action::SpecialEditorOpening, "special-editor-opening"},
                                 {Action::PlayoffWinners, "playoff-winners"},
                                 {Action::ChangedResult, "changed-result"}};

// Turns a plain "no" from a flow or editor into a failed Status. Message number 0 goes with it, so
// the text is what tells one refusal from another.
Status refused(const QString &what)
{
    return Status::fail(0, what);
}

// A fixed score for table index of round, so that every run enters the same.
ResultsEntryFlow::Entry scoreFor(int round, int index)
{
    // The index steps by 3 modulo 4, so four neighbouring tables get four different scores. In
    // round 1, table 1 gives (5 + 3) % 4 = 0 and so 2-0, table 2 gives 11 % 4 = 3 and 1-2, table 3
    // gives 2-1 and table 4 gives 0-2. None of the patterns is a tie, so a result turned round
    // always differs from the one before it.
    static const int scores[4][2] = {{2, 0}, {0, 2}, {2, 1}, {1, 2}};
    const int pattern = (round * 5 + index * 3) % 4;
    ResultsEntryFlow::Entry e;
    e.round = round;
    e.index = index;
    e.a = scores[pattern][0];
    e.b = scores[pattern][1];
    // The entry is made as in the window that lists the outstanding tables. changedResult() starts
    // from this function to get the same mode.
    e.outstandingOnly = true;
    return e;
}

// Results entered in the results window for the current round's tables
// (indexes); each is journaled as the window does it.
Status enterResults(TournamentSession &session, Questions &questions, const QList<int> &indexes)
{
    // The flow is built anew on each call, so what must last between calls has to live in the
    // session or in its journals. Entry stops at the first table that is not stored; results
    // entered before it stay.
    const MessageCatalogue catalogue;
    ResultsEntryFlow flow(session, questions, catalogue);
    const int round = session.data().roundStatus.currentRound;
    for (const int index : indexes) {
        if (flow.enterResult(scoreFor(round, index)).kind != ResultsEntryFlow::Outcome::Stored)
            return refused(QStringLiteral("round %1 table %2 not stored").arg(round).arg(index));
    }
    return Status::success();
}

// Results of every table of the current round, then Save and Exit.
Status completeRound(TournamentSession &session)
{
    // The table numbers are gathered before the first result is entered, so entering cannot
    // disturb the loop that looks for used tables. With 8 players the loop tries tables 1 to 4,
    // with 15 it tries 1 to 7, and unused tables are passed over.
    AnsweringQuestions questions;
    QList<int> indexes;
    const int round = session.data().roundStatus.currentRound;
    for (int t = 1; t <= session.data().playerCount() / 2; ++t)
        if (session.data().matches.isUsed(round, t))
            indexes << t;
    if (Status entered = enterResults(session, questions, indexes); !entered)
        return entered;
    const MessageCatalogue catalogue;
    ResultsEntryFlow flow(session, questions, catalogue);
    // leave() is asked only after all the results are in. A false answer becomes a failure here,
    // so a caller never goes on to pair the next round on top of an unfinished one.
    return flow.steps().leave() ? Status::success() : refused(QStringLiteral("round not completed"));
}

// Pairs the next round of the open session. The seed is the sole source of chance handed to the
// pairing, so the same session state and seed lead to the same draw.
Status pairSwiss(TournamentSession &session, std::uint64_t seed)
{
    SessionRoundHost host(session);
    StandardRandom random(seed);
    SwissPairingOptions options;
    // The start text depends on progress: 0 before any round is completed, 1 afterwards. The first
    // pairing of a fresh day therefore runs with 0, and round 2 in pairedAnew() with 1.
    options.repairingStartText = session.data().roundStatus.roundsCompleted > 0 ? 1 : 0;
    const Result<SwissPairingPlan> plan = runSwissRound(host, random, options);
    return plan ? Status::success() : Status(plan.failure());
}

// Results entered into the journals of the current round only: the program
// was killed before it saved the tables that hold them.
Status journalOnly(const QString &folder, const QList<int> &indexes)
{
    OpenTournament open(folder);
    if (open.failure())
        return *open.failure();
    AnsweringQuestions questions;
    const Status entered = enterResults(open.session(), questions, indexes);
    // Must come before open goes out of scope. The destructor closes a session that is not
    // abandoned, and that closing could bring the results into the saved tables. It is called even
    // when entering failed, so a partial run is not closed normally either.
    open.abandon();
    return entered;
}

// An individual event of `players`, round 1 paired; `journaled` tables of it
// with results in the journals only.
Status pairedRoundOne(const QString &folder, int players, const QList<int> &journaled = {})
{
    if (Status created = RoundDay::create(folder, players, 3); !created)
        return created;
    {
        // The inner block ends the first session before journalOnly() opens the same folder.
        // Without it the second session would read the folder while the first was still open and
        // its closing had yet to run.
        OpenTournament open(folder);
        if (open.failure())
            return *open.failure();
        if (Status paired = pairSwiss(open.session(), 11); !paired)
            return paired;
    }
    // An empty list leaves round 1 paired with no results anywhere; otherwise the listed tables
    // get theirs in a second, abandoned session.
    return journaled.isEmpty() ? Status::success() : journalOnly(folder, journaled);
}

// Round 1 completed; round 2 paired, a result saved in its tables, its
// pairing backed up and deleted by the Pairing command, round 2 paired anew
// with a result saved in the tables and one in the journals only.
Status pairedAnew(const QString &folder)
{
    if (Status created = RoundDay::create(folder, 8, 3); !created)
        return created;
    {
        OpenTournament open(folder);
        if (open.failure())
            return *open.failure();
        TournamentSession &session = open.session();
        AnsweringQuestions questions;
        // From here each step runs only if the ones before it succeeded, and the first failure is
        // carried in step to the end of the block.
        Status step = pairSwiss(session, 11);
        if (step)
            step = completeRound(session);
        if (step)
            step = pairSwiss(session, 12);
        if (step)
            step = enterResults(session, questions, {1});
        // The results window's close box saves the tables with the result.
        session.bookkeeping().updateRoundStatus();
        // Follows the save of the status above, so the pairing that is backed up already holds the
        // result of table 1. The restore-pairing action later has this backup to work from.
        if (step)
            step = session.bookkeeping().backUpAndDeletePairing();
        // A different seed from the 12 of the deleted pairing, so that the new draw of round 2
        // does not simply repeat the old one's random sequence.
        if (step)
            step = pairSwiss(session, 23);
        if (step)
            step = enterResults(session, questions, {2});
        session.bookkeeping().updateRoundStatus();
        // The check stands inside the block, so on failure the session is closed and the journal
        // step is skipped. On success the folder holds the new round 2 with table 2 saved, and
        // table 3 is then added in the journals alone.
        if (!step)
            return step;
    }
    return journalOnly(folder, {3});
}

// A draft of twenty players in saved pods, round 1 paired in the pods.
Status pairedPods(const QString &folder)
{
    if (Status created = RoundDay::create(folder, 20, 3); !created)
        return created;
    // The draft setting is written to the files directly, before any session exists. The session
    // opened below reads it from disk, so the save has to succeed and come first.
    const TournamentFiles files{TextCodec()};
    Result<TournamentData> d = files.loadAll(folder, RoundDay::code(), {});
    if (!d)
        return d.failure();
    d->roundStatus.draftPods = 1;
    if (Status saved = files.saveRoundStatus(d.value()); !saved)
        return saved;
    OpenTournament open(folder);
    if (open.failure())
        return *open.failure();
    AnsweringQuestions questions;
    const MessageCatalogue catalogue;
    // One generator serves both the pods and their pairing. The pairing continues the sequence
    // where making the pods left off, so changing how the pods are drawn changes the pairing as
    // well.
    StandardRandom random(7);
    PodManagement pods(open.session(), questions, catalogue, random);
    pods.open();
    // The || stops at the first failure, so pods that could not be made are not saved. The pairing
    // below needs the saved pods and is not tried without them.
    if (!pods.makeNewPods(false) || !pods.save())
        return refused(QStringLiteral("pods not saved"));
    SessionRoundHost host(open.session());
    const Result<PodPairingPlan> plan = runPodRound(host, random, PodPairingOptions{});
    return plan ? Status::success() : Status(plan.failure());
}

// A team event not yet paired: teams 1 to 3 of three seated players, team 4
// of two, players 13 and 14 free, and one pre-registered team of three; or,
// paired, four teams of two with round 1 paired.
Status teamEvent(const QString &folder, bool paired)
{
    // The event is built from an empty record instead of by RoundDay::create(), so whatever the
    // files need (codes, file names, table sizes and counts) has to be filled in here before the
    // first save.
    TournamentData d;
    d.dataFolder = folder;
    d.tournamentCode = RoundDay::code();
    d.files = TournamentFiles::fileNames(folder, RoundDay::code());
    TournamentHeader &h = d.header;
    h.name = QStringLiteral("Team day");
    h.rounds = 3;
    h.maxRounds = 3;
    h.matchPointSystem = 1;
    h.byePoints = 3;
    h.language = 1;
    h.teamEvent = 1;
    h.teamSize = paired ? 2 : 3;
    h.sanctioned = 1;
    d.roundStatus.roundFileCode = RoundDay::code();
    // The tables take the full capacity, not the number of teams or players present, and three
    // rounds to agree with h.rounds above.
    d.matches.reset(TableCapacity, 3);
    d.schedule.reset(PlayerCapacity, 3);
    d.teamMatches.reset(TableCapacity, 3);
    d.teamSchedule.reset(PlayerCapacity, 3);
    // The entries are seats per team. Unpaired, 3 + 3 + 3 + 2 gives players 1 to 11 and leaves
    // team 4 one short of the team size; paired, four teams of two give players 1 to 8.
    const QList<int> seats = paired ? QList<int>{2, 2, 2, 2} : QList<int>{3, 3, 3, 2};
    for (int t = 1; t <= seats.size(); ++t) {
        TeamRecord team;
        team.name = QStringLiteral("Team %1").arg(t);
        team.country = QStringLiteral("DK");
        d.teams.append(team);
    }
    // The number comes from the current count, so the order of the calls fixes who is who: the
    // fifth call makes "Player 05" with membership JOE005. Unpaired, that is the second seat of
    // team 2. Team 0 and seat 0 stand for a player on no team.
    const auto addPlayer = [&d](int team, int seat) {
        PlayerRecord p;
        const int n = d.playerCount() + 1;
        p.firstName = QStringLiteral("Player");
        p.lastName = QString::number(n);
        p.displayName = QStringLiteral("Player %1").arg(n, 2, 10, QLatin1Char('0'));
        p.membershipNumber = FileVariant::fromText(QStringLiteral("JOE%1").arg(n, 3, 10, QLatin1Char('0')));
        p.code = QStringLiteral(" ");
        p.teamNumber = team;
        p.groupOrSeat = seat;
        d.players.append(p);
    };
    for (int t = 1; t <= seats.size(); ++t)
        for (int seat = 1; seat <= seats[t - 1]; ++seat)
            addPlayer(t, seat);
    h.nextJoeNumber = d.playerCount() + 1;
    if (!paired) {
        addPlayer(0, 0);
        addPlayer(0, 0);
        // Set a second time because the two free players have taken JOE012 and JOE013 in the
        // meantime. The first setting gave 12; this one gives 14, so the next number handed out is
        // not a duplicate.
        h.nextJoeNumber = d.playerCount() + 1;
        PreRegisteredTeam pre;
        pre.name = QStringLiteral("Waiting");
        pre.country = QStringLiteral("DK");
        // Fills each place in the record with the same member, so the waiting team has no gaps.
        for (PreRegisteredMember &m : pre.members)
            m = PreRegisteredMember{FileVariant::fromNumber(1), QStringLiteral("Pre"), QStringLiteral("Member")};
        d.preRegisteredTeams.append(pre);
    }
    // Comes after the last player is appended, since team and seat are given in the player
    // records. The counts that follow are likewise set before the saves, or the files would hold
    // the old values.
    TeamRoster::rebuildSeats(d);
    d.roundStatus.maxPlayers = d.playerCount();
    d.roundStatus.teamCount = d.teamCount();
    TournamentFiles::countPlayerStatus(d);
    const TournamentFiles files{TextCodec()};
    // The list is built completely before the loop looks at it, so all six saves are attempted
    // even if an early one fails. The first failure in this order is the one returned.
    for (const Status &s : {files.saveHeader(d), files.saveRoundStatus(d), files.savePlayers(d), files.saveTeams(d),
                            files.saveMatches(d), files.saveSchedules(d)}) {
        if (!s)
            return s;
    }
    if (!paired)
        return files.savePreRegisteredTeams(d);
    OpenTournament open(folder);
    if (open.failure())
        return *open.failure();
    // The pairing is done before open is destroyed, so the closing of the session sees the paired
    // round.
    return pairSwiss(open.session(), 13);
}

// Raises the rounds of a finished three-round day to 5 through the Setup window's boxes. The boxes
// are filled before beforeSave() is called, so the callback sees the session with Setup still
// unsaved.
Status raiseRounds(TournamentSession &session, Questions &questions, const std::function<void()> &beforeSave)
{
    const MessageCatalogue catalogue;
    TournamentSetup::Texts texts;
    // Both functions hold a reference to catalogue, which must therefore outlive setup. It is
    // declared first, so it is destroyed last.
    texts.message = [&catalogue](int n) { return catalogue.message(n); };
    texts.menuCaption = [&catalogue](int n) { return catalogue.menuCaption(n); };
    TournamentSetup setup(session, questions, texts);
    setup.setText(TournamentSetup::Box::DefaultCountry, QStringLiteral("DK"));
    setup.setText(TournamentSetup::Box::Rounds, QStringLiteral("5"));
    beforeSave();
    // Setup reports whether its window would close. A window that stays open means that the values
    // were not accepted or not saved, and that counts as a refusal.
    if (!setup.save().close)
        return refused(QStringLiteral("Setup not saved"));
    return Status::success();
}

// Makes new pods and saves them as two steps, with the callback between them. Pods that cannot be
// made end the action before the callback is reached.
Status savePods(TournamentSession &session, Questions &questions, const std::function<void()> &beforeSave)
{
    const MessageCatalogue catalogue;
    StandardRandom random(7);
    PodManagement pods(session, questions, catalogue, random);
    pods.open();
    if (!pods.makeNewPods(false))
        return refused(QStringLiteral("pods not made"));
    beforeSave();
    if (!pods.save())
        return refused(QStringLiteral("pods not saved"));
    return Status::success();
}

Status restorePairing(TournamentSession &session, Questions &questions, const std::function<void()> &beforeSave)
{
    const MessageCatalogue catalogue;
    // The callback comes before the restore object is even built, because run() asks, restores and
    // saves in one call and leaves no later point for it.
    beforeSave();
    PairingRestore restore(session, questions, catalogue);
    return restore.run() ? Status::success() : refused(QStringLiteral("pairing not restored"));
}

// The results window opened beside the editor (the journals replayed into
// the tables) and a result entered there, then cleared in the editor, where
// the result of table 1 is turned round; the editor saves.
Status specialEditor(TournamentSession &session, Questions &questions, const std::function<void()> &beforeSave)
{
    const MessageCatalogue catalogue;
    SpecialEditor editor(session, questions, catalogue, SpecialEditor::Kind::Players);
    // The editor begins before the replay and the new result, so it is already open when the
    // session changes beneath it. Moving this line down would test a different order of events.
    editor.begin();
    // The starting state has table 1 in the journals only. A count of 0 means that this state was
    // not there, and the action stops instead of passing without having tested the replay.
    if (ResultsEntryFlow(session, questions, catalogue).steps().replayJournals() == 0)
        return refused(QStringLiteral("nothing replayed"));
    if (Status entered = enterResults(session, questions, {2}); !entered)
        return entered;
    const MatchTable &m = session.data().matches;
    // The players are read from the tables at the moment of the call, so the entry keeps the pair
    // as it is seated and changes only the score and the points. m is a reference and shows what
    // the replay put in.
    const auto entry = [&m](int table, int won1, int won2, int points1, int points2) {
        return SpecialEditor::Entry{table,
                                    m.value(1, MatchTable::PlayerA, table),
                                    m.value(1, MatchTable::PlayerB, table),
                                    won1,
                                    won2,
                                    0,
                                    points1,
                                    points2};
    };
    // The order matters: first the mode, then the edits. Table 2, just entered as 1-2, is set back
    // to zeros. Table 1 was 2-0 and becomes 0-2, with the points going over as 0 and 3.
    if (!editor.setMode(SpecialEditor::Mode::EnterResults) || !editor.enter(1, entry(2, 0, 0, 0, 0)).done ||
        !editor.enter(1, entry(1, 0, 2, 0, 3)).done)
        return refused(QStringLiteral("results not edited"));
    beforeSave();
    return editor.saveAndExit(1) == SpecialEditor::SaveOutcome::Saved ? Status::success()
                                                                      : refused(QStringLiteral("editor not saved"));
}

// Tables 1 and 2 taken apart and paired crosswise, with a result entered in
// the results window meanwhile.
Status orderedPairing(TournamentSession &session, Questions &questions, const std::function<void()> &beforeSave)
{
    const MessageCatalogue catalogue;
    // The || keeps prepare() from running when the session refuses the command. Both come before
    // the pairing object is built, which takes its rows from the session.
    if (OrderedPairing::refusal(session) || !OrderedPairing::prepare(session, questions, catalogue))
        return refused(QStringLiteral("ordered pairing refused"));
    OrderedPairing pairing(session, questions, catalogue);
    if (pairing.rows().size() < 2)
        return refused(QStringLiteral("too few tables"));
    // Copies, not references: unpairing the tables changes the rows, and the four players would be
    // lost before they could be paired again.
    const OrderedPairing::Row first = pairing.rows()[0];
    const OrderedPairing::Row second = pairing.rows()[1];
    // Table 3 is not touched by the exchange. Its result enters the session after the rows were
    // taken, so the save meets data newer than the pairing's own view.
    if (Status entered = enterResults(session, questions, {3}); !entered)
        return entered;
    // Both tables are taken apart before a pair is entered, since each new pair needs one player
    // from each of them. Tables A1-B1 and A2-B2 become A1-A2 and B1-B2.
    pairing.unpair(1);
    pairing.unpair(2);
    if (!pairing.enterPair(1, first.a, second.a).done || !pairing.enterPair(2, first.b, second.b).done)
        return refused(QStringLiteral("pairs not entered"));
    beforeSave();
    return pairing.save() == OrderedPairing::SaveOutcome::Saved ? Status::success()
                                                                : refused(QStringLiteral("pairing not saved"));
}

// In pod 1 the first row is paired with the first row that is not its
// opponent, and the two left without one with each other.
Status orderedPodPairing(TournamentSession &session, Questions &questions, const std::function<void()> &beforeSave)
{
    const MessageCatalogue catalogue;
    if (OrderedPodPairing::refusal(session))
        return refused(QStringLiteral("ordered pod pairing refused"));
    StandardRandom random(5);
    OrderedPodPairing pairing(session, questions, catalogue, random);
    pairing.load(false);
    using Cell = OrderedPodPairing::Cell;
    // A reference, so the search for players left over further down sees the effect of pair(). Row
    // numbers passed to pair() count from 1, while the vector counts from 0, hence the r - 1.
    const auto &rows = pairing.rows();
    int other = 0;
    // Starts at row 2, skips the present opponent of row 1 and stops at the first match. Taking
    // the opponent itself would leave the pod as it was. other stays 0 if the pod has no second
    // pair.
    for (int r = 2; r <= int(rows.size()) && other == 0; ++r)
        if (rows[std::size_t(r - 1)].cell == Cell::Opponent && rows[std::size_t(r - 1)].player != rows[0].opponent)
            other = r;
    if (rows[0].cell != Cell::Opponent || other == 0)
        return refused(QStringLiteral("no pairs to change"));
    pairing.pair(1, other);
    // With pairs 1-2 and 3-4, pairing row 1 with row 3 leaves rows 2 and 4 empty, and these become
    // the second pair. Rows without a player are not counted. A player who had no opponent from
    // the start would make three, and the action is refused.
    QList<int> left;
    for (int r = 1; r <= int(rows.size()); ++r)
        if (rows[std::size_t(r - 1)].player >= 1 && rows[std::size_t(r - 1)].cell == Cell::Empty)
            left << r;
    if (left.size() != 2)
        return refused(QStringLiteral("%1 players left without an opponent").arg(left.size()));
    pairing.pair(left[0], left[1]);
    beforeSave();
    return pairing.save() == OrderedPodPairing::SaveOutcome::Saved ? Status::success()
                                                                   : refused(QStringLiteral("pods not saved"));
}

// Team A of match 1 exchanged with team A of match 2.
Status orderedTeamPairing(TournamentSession &session, Questions &questions, const std::function<void()> &beforeSave)
{
    const MessageCatalogue catalogue;
    if (OrderedTeamPairing::refusal(session))
        return refused(QStringLiteral("ordered team pairing refused"));
    OrderedTeamPairing pairing(session, questions, catalogue);
    // The swap changes the pairing object; the session's files follow with save(), so the callback
    // falls between the two.
    if (pairing.swapVertically(1, 2, false) != OrderedTeamPairing::Swap::Done)
        return refused(QStringLiteral("teams not swapped"));
    beforeSave();
    const Status saved = pairing.save();
    // A failed save is shown as a message as well as returned, so that the told text can be
    // compared along with the status.
    if (!saved)
        questions.message(0, saved.failure().detail, Questions::Icon::Critical);
    return saved;
}

Status rePairPod(TournamentSession &session, Questions &questions, const std::function<void()> &beforeSave)
{
    StandardRandom random(9);
    // Repairing and saving pod 1 is one call, so the callback has to come before the whole of it.
    // The generator is created first and is not affected by the callback.
    beforeSave();
    const Result<std::vector<PodPairingPlan::Table>> tables = repairPodAndSave(session, random, 1);
    if (!tables)
        questions.message(tables.failure().messageNumber, tables.failure().detail, Questions::Icon::Critical);
    return tables ? Status::success() : Status(tables.failure());
}

Status journalReplay(TournamentSession &session, Questions &questions, const std::function<void()> &beforeSave)
{
    const MessageCatalogue catalogue;
    ResultsEntryFlow flow(session, questions, catalogue);
    beforeSave();
    // The starting state has three tables in the journals, so a replay that brings back none is a
    // failure and not an empty success.
    return flow.steps().replayJournals() > 0 ? Status::success() : refused(QStringLiteral("nothing replayed"));
}

// The window opens (the journals replayed), the last result is entered and
// Save and Exit completes the round.
Status resultsSaveAndExit(TournamentSession &session, Questions &questions, const std::function<void()> &beforeSave)
{
    const MessageCatalogue catalogue;
    ResultsEntryFlow flow(session, questions, catalogue);
    if (flow.steps().replayJournals() == 0)
        return refused(QStringLiteral("nothing replayed"));
    // Eight players make four tables, and the replay has filled 1 to 3. Table 4 gets 0-2, and
    // because nothing is then outstanding the flow must also ask to leave the window. The test
    // below checks both, as leaving early would not complete the round.
    const ResultsEntryFlow::Outcome last = flow.enterResult(scoreFor(1, 4));
    if (last.kind != ResultsEntryFlow::Outcome::Stored || !last.leaveWindow)
        return refused(QStringLiteral("the last result not stored"));
    beforeSave();
    return flow.steps().leave() ? Status::success() : refused(QStringLiteral("round not saved"));
}

// Round 1 completed: table 1's result turned round in the results window
// listing the outstanding tables (question 255 answered OK), its journal
// lines written; then the window's own Save and Exit, as after the round's
// last result.
Status changedResult(TournamentSession &session, Questions &questions, const std::function<void()> &beforeSave)
{
    const MessageCatalogue catalogue;
    ResultsEntryFlow flow(session, questions, catalogue);
    const MatchTable &m = session.data().matches;
    const int round = session.data().roundStatus.currentRound;
    ResultsEntryFlow::Entry e = scoreFor(round, 1);
    // Turns the stored score round by reading the games of B into a and those of A into b, so 2-0
    // becomes 0-2. scoreFor() has supplied the round, the index and the mode.
    e.a = m.value(round, MatchTable::GamesWonB, 1);
    e.b = m.value(round, MatchTable::GamesWonA, 1);
    const ResultsEntryFlow::Outcome changed = flow.enterResult(e);
    // replaced must be set too: it tells that an earlier result gave way, while Stored alone would
    // also fit a first entry.
    if (changed.kind != ResultsEntryFlow::Outcome::Stored || !changed.replaced || !changed.leaveWindow)
        return refused(QStringLiteral("the changed result not entered"));
    beforeSave();
    if (!flow.steps().leave(1 + flow.tables().offsetOf(round)))
        return refused(QStringLiteral("round not saved"));
    // Read back through the reference m after leaving, so this sees the tables as the save left
    // them. An old result brought back on the way out would be noticed here.
    return m.value(round, MatchTable::GamesWonA, 1) == e.a && m.value(round, MatchTable::GamesWonB, 1) == e.b
               ? Status::success()
               : refused(QStringLiteral("the changed result not saved"));
}

// The team window's commands; a failure is shown as the window shows it.
Status roster(TournamentSession &session, Questions &questions, Action action, const std::function<void()> &beforeSave)
{
    // The registration and the roster work on the same data object, so a player changed through
    // one is seen by the other. The roster is given players and so has to be built after it.
    TournamentData &d = session.mutableData();
    PlayerRegistration players(d, session.files(), session.context().codec);
    TeamRoster roster(d, session.files(), players);
    const auto shown = [&questions](const Status &status) {
        if (!status)
            questions.message(status.failure().messageNumber, status.failure().detail);
        return status;
    };
    // Separates two kinds of "no". A failed operation is shown and passed on with its own message
    // number, while an outcome that says refused becomes a failure without a message from here.
    const auto done = [&shown](const Result<RosterOutcome> &outcome) {
        if (!outcome)
            return shown(outcome.failure());
        return outcome->refused() ? refused(QStringLiteral("refused")) : Status::success();
    };
    switch (action) {
    case Action::TeamSize:
        beforeSave();
        return shown(roster.changeTeamSize(2));
    case Action::SeatMove:
        beforeSave();
        return shown(roster.moveSeat(1, 2, 2));
    case Action::ReleasePlayer:
        beforeSave();
        return done(roster.releasePlayer(5));
    case Action::FreePlayer:
        beforeSave();
        return done(roster.enterFreePlayer(QStringLiteral("1"), QStringLiteral("Free"), QStringLiteral("Player")));
    case Action::SeatPlayer:
        beforeSave();
        // In the prepared event team 4 has seats 1 and 2 filled and seat 3 vacant, and player 13
        // is the last one added, on no team.
        return done(roster.seatPlayer(13, 4, 3, QStringLiteral("1"), QStringLiteral("Seated"), QStringLiteral("Player"),
                                      false));
    case Action::KeepTeams:
        // Two commands in a row. Team 4 has two of three players, so it is the incomplete one and
        // goes first; the remaining teams are then cut to two. The callback comes between them, so
        // it sees the first change already made.
        if (Status emptied = shown(roster.emptyIncompleteTeams()); !emptied)
            return emptied;
        beforeSave();
        return shown(roster.keepTeams(2));
    default:
        return refused(QStringLiteral("not a roster command"));
    }
}

// Eight players, round 1 completed and current; with roundTwoPaired, round
// 2 paired as well.
Status roundOneCompleted(const QString &folder, bool roundTwoPaired)
{
    if (Status created = RoundDay::create(folder, 8, 3); !created)
        return created;
    OpenTournament open(folder);
    if (open.failure())
        return *open.failure();
    // The whole day so far is played in one session, which closes on return. Without round 2 the
    // session is left with round 1 completed and still the current one, as changedResult() needs;
    // correction() needs round 2 paired so that round 1 is a previous round.
    Status step = pairSwiss(open.session(), 11);
    if (step)
        step = completeRound(open.session());
    if (step && roundTwoPaired)
        step = pairSwiss(open.session(), 12);
    return step;
}

// Eight players not yet paired, changed by change and saved.
Status enrolledDay(const QString &folder, const std::function<void(TournamentData &)> &change)
{
    // Works on the files alone, with no session open, so change may alter anything in the record.
    // Only the header, the round status, the players and the pre-registrations are written back; a
    // change to other parts would be lost.
    if (Status created = RoundDay::create(folder, 8, 3); !created)
        return created;
    const TournamentFiles files{TextCodec()};
    Result<TournamentData> d = files.loadAll(folder, RoundDay::code(), {});
    if (!d)
        return d.failure();
    change(d.value());
    for (const Status &s :
         {files.saveHeader(d.value()), files.saveRoundStatus(d.value()), files.savePlayers(d.value())}) {
        if (!s)
            return s;
    }
    // The pre-registration file is written only when there is something to put in it, so a day
    // without pre-registrations gets none from here.
    return d->preRegistrations.isEmpty() ? Status::success() : files.savePreRegistrations(d.value());
}

// Completes a short number to its full form. The stored players and the rows of the local lists
// both go through it, so that a number in a row can match the one on record.
QString membership(const char *number)
{
    return completeMembershipNumber(QString::fromLatin1(number));
}

// Player 1 holds number 1111, a pre-registration number 2222.
void withNumbers(TournamentData &d)
{
    d.players[1].membershipNumber = FileVariant::fromNumber(membership("1111").toDouble());
    PreRegistration pre;
    pre.firstName = QStringLiteral("Pre");
    pre.lastName = QStringLiteral("Registered");
    pre.displayName = QStringLiteral("Registered, Pre");
    pre.membershipNumber = FileVariant::fromNumber(membership("2222").toDouble());
    d.preRegistrations.append(pre);
}

// Table 1 of round 1 turned round in previous-round mode.
Status correction(TournamentSession &session, Questions &questions, const std::function<void()> &beforeSave)
{
    const MessageCatalogue catalogue;
    ResultsEntryFlow flow(session, questions, catalogue);
    const MatchTable &m = session.data().matches;
    ResultsEntryFlow::Entry e;
    e.round = 1;
    // Round 2 is the current round in the prepared state, so the entry must say that it is for an
    // earlier one. The round is given both as a number and as the text that the window's box would
    // hold.
    e.previousRound = true;
    e.roundText = QStringLiteral("1");
    e.index = 1;
    e.a = m.value(1, MatchTable::GamesWonB, 1);
    e.b = m.value(1, MatchTable::GamesWonA, 1);
    // In this mode there is no separate save to wait for: the entry itself is followed by the
    // check of the tables. The callback therefore precedes it.
    beforeSave();
    if (flow.enterResult(e).kind != ResultsEntryFlow::Outcome::Stored)
        return refused(QStringLiteral("correction not stored"));
    return m.value(1, MatchTable::GamesWonA, 1) == e.a && m.value(1, MatchTable::GamesWonB, 1) == e.b
               ? Status::success()
               : refused(QStringLiteral("correction not saved"));
}

Status registration(TournamentSession &session, Questions &questions, Action action,
                    const std::function<void()> &beforeSave)
{
    const MessageCatalogue catalogue;
    LocalPlayersTransfer transfer(session, questions, catalogue);
    using Outcome = LocalPlayersTransfer::Outcome;
    const auto done = [](Outcome outcome) {
        return outcome == Outcome::Done ? Status::success() : refused(QStringLiteral("not done"));
    };
    switch (action) {
    case Action::LocalByes: {
        // One row matches an enrolled player and the other a pre-registration, so a single
        // transfer goes through both cases, with 2 byes for the first and 1 for the second.
        LocalPlayersList list(1, false);
        list.appendRow({membership("1111"), QStringLiteral("Player"), QStringLiteral("1"), QStringLiteral("2")});
        list.appendRow({membership("2222"), QStringLiteral("Registered"), QStringLiteral("Pre"), QStringLiteral("1")});
        beforeSave();
        return done(transfer.awardByes(list));
    }
    case Action::LocalEnroll: {
        // Neither number is among those given out by withNumbers(), and the rows carry the
        // positions 0 and 1.
        const QList<LocalPlayerRow> rows{
            {0, membership("3333"), QStringLiteral("Local"), QStringLiteral("One"), QString()},
            {1, membership("4444"), QStringLiteral("Local"), QStringLiteral("Two"), QString()}};
        beforeSave();
        return done(transfer.enroll(rows, QStringLiteral("DK")));
    }
    case Action::EightPlayerOffer: {
        RegistrationMessages messages(questions, catalogue);
        beforeSave();
        // Only an accepted offer counts as success. Any other answer becomes a refusal, so a test
        // cannot pass with the offer silently skipped.
        return EightPlayerOffer::ask(session, messages, false) == EightPlayerOffer::Answer::Accepted
                   ? Status::success()
                   : refused(QStringLiteral("offer not taken"));
    }
    case Action::EnrollTeam: {
        TeamRegistration teams(session.mutableData(), session.files(), session.context().codec);
        beforeSave();
        // Team 1 of the pre-registrations is the one that teamEvent() adds to its unpaired event.
        // The other states prepared here have no waiting team.
        const Result<TeamEnrollment> enrolled = teams.enrollPreRegisteredTeam(1, QStringLiteral("DK"));
        if (!enrolled)
            questions.message(0, enrolled.failure().detail, Questions::Icon::Critical);
        return enrolled ? Status::success() : Status(enrolled.failure());
    }
    default:
        return refused(QStringLiteral("not a registration command"));
    }
}

// The day of eight players played to its end, their playoff of eight paired
// (player n is seed n) and a qualifier file left by another program.
Status pairedPlayoff(const QString &folder)
{
    if (Status created = RoundDay::create(folder, 8, 3); !created)
        return created;
    // The rounds are played to their end first. The playoff is then written straight into the
    // files, with no session open that could save over it.
    if (Status played = RoundDay(folder, {}).run(); !played)
        return played;
    const TournamentFiles files{TextCodec()};
    Result<TournamentData> d = files.loadAll(folder, RoundDay::code(), {});
    if (!d)
        return d.failure();
    d->playoff.reset(8);
    // Seed n is player n, so the seed number that belongs to a slot can be stored directly as the
    // player. The match numbers are written only after the slots are filled.
    for (int slot = 1; slot <= 8; ++slot)
        d->playoff.setCell(slot, 2, PlayoffBracketLayout::seedOf(8, slot));
    PlayoffBracketLayout::writeMatchNumbers(d->playoff);
    d->qualifiers.append(1);
    d->qualifiers.append(2);
    Status saved = files.savePlayoff(d.value());
    // Both saves are attempted, and the earlier failure wins, so a failed playoff save is not
    // hidden by a qualifier save that worked.
    saved.keepFirstFailure(files.saveQualifiers(d.value()));
    return saved;
}

// Winners clicked in the bracket, each written as the results window writes
// it: the quarter-finals (the first with the qualifier file's removal), a
// win by drop, then a semi-final.
Status playoffWinners(TournamentSession &session, Questions &questions, const std::function<void()> &beforeSave)
{
    PlayoffResultsEntry entry(session);
    // A click that was not applied is a refusal even if nothing failed to save. A click whose save
    // failed is shown with the session's own text and, if it was applied, returned with that
    // failure.
    const auto shown = [&](const PlayoffResultsEntry::Click &click) {
        if (!click.saved)
            questions.message(0, session.notSavedText(click.saved.failure()), Questions::Icon::Critical);
        return click.applied ? click.saved : refused(QStringLiteral("click not applied"));
    };
    // Stops at the first click that fails, since the semi-final needs the winners of the
    // quarter-finals.
    for (const int button : {1, 4, 5, 8})
        if (Status clicked = shown(entry.clickButton(button)); !clicked)
            return clicked;
    if (Status ticked = shown(entry.clickDropBox(3, true)); !ticked)
        return ticked;
    // The earlier clicks have each been saved already. The callback thus marks the semi-final's
    // save alone, not the whole sequence.
    beforeSave();
    return shown(entry.clickButton(17));
}

} // namespace

// Opens the folder in a new session. A failure is kept for failure() and not thrown, so a caller
// has to ask for it before using session(). The clock and the standings hook are set before the
// opening, so they are in place for anything it sets off.
OpenTournament::OpenTournament(const QString &folder)
{
    m_context.dataFolder = folder;
    m_session.setClock(&m_clock);
    // Works out the standings anew from the session it is given and writes the points into its
    // data. The players are saved only when applyStandingsPoints() returns true. The result of
    // that save is dropped here, because the hook has no way to return it.
    m_session.setStandingsHook([](TournamentSession &s, bool) {
        const Standings standings = refreshStandings(s.data(), StandingsRequest::current());
        if (applyStandingsPoints(s.mutableData(), standings))
            (void)s.savePlayers();
    });
    const TournamentSession::OpenResult opened = RoundDay::open(m_session);
    if (opened.outcome != TournamentSession::OpenOutcome::Opened) {
        // The prefix marks the text as coming from the opening. told may be unset, and calling an
        // empty function would throw, hence the test before each use.
        m_failure = Failure{opened.failure.messageNumber, QStringLiteral("not opened: ") + opened.failure.detail};
        // The program tells a refused opening in a message box.
        if (AnsweringQuestions::told)
            AnsweringQuestions::told(m_failure->detail);
    }
}

// Closes on every way out of a scope, early returns included, and also after a failed opening,
// since only m_abandoned prevents it. The result is discarded because a destructor cannot return
// it, so a refused closing shows itself through told alone.
OpenTournament::~OpenTournament()
{
    // A closing that cannot save asks, as the program does, and is answered
    // Yes; what it tells is marked as the closing's.
    if (!m_abandoned)
        (void)m_session.close([](const TournamentSession::ClosingRefusal &refusal) {
            if (AnsweringQuestions::told)
                AnsweringQuestions::told(QStringLiteral("closing: ") +
                                         (refusal.unfinishedSave
                                              ? refusal.detail
                                              : SaveMessages::closeAnyway(refusal, refusal.resultsKeptInRound,
                                                                          refusal.windowsWorkLost, false)));
            return true;
        });
}

// Joins the words of the text name with capitals: "results-save-exit" becomes "ResultsSaveExit".
// It follows the table and not the enumerator, so the two can differ. An action without a name
// gives an empty string.
std::string UnitActions::caseName(Action action)
{
    QString cased;
    for (const QString &word : name(action).split(QLatin1Char('-')))
        cased += word.left(1).toUpper() + word.mid(1);
    return cased.toStdString();
}

QList<UnitActions::Action> UnitActions::all()
{
    QList<Action> list;
    for (const Names &n : ActionNames)
        list << n.action;
    return list;
}

QStringList UnitActions::names()
{
    QStringList list;
    for (const Names &n : ActionNames)
        list << QString::fromLatin1(n.name);
    return list;
}

// The comparison is exact, including case and hyphens. An unknown name gives no value, which a
// caller can tell apart from every real action.
std::optional<UnitActions::Action> UnitActions::fromName(const QString &name)
{
    for (const Names &n : ActionNames)
        if (name == QLatin1String(n.name))
            return n.action;
    return std::nullopt;
}

QString UnitActions::name(Action action)
{
    for (const Names &n : ActionNames)
        if (n.action == action)
            return QString::fromLatin1(n.name);
    return {};
}

// Brings the folder into the state that the action of the same name expects in run(). The numbers
// of players, tables and rounds chosen here are relied on there, so the two have to be changed
// together.
Status UnitActions::prepare(const QString &folder, Action action)
{
    Status prepared = Status::success();
    switch (action) {
    case Action::SetupRaisesRounds:
        prepared = RoundDay::create(folder, 15, 3);
        if (prepared)
            prepared = RoundDay(folder, {}).run();
        break;
    case Action::SavePods: {
        prepared = RoundDay::create(folder, 20, 3);
        if (!prepared)
            break;
        const TournamentFiles files{TextCodec()};
        Result<TournamentData> d = files.loadAll(folder, RoundDay::code(), {});
        if (!d)
            return d.failure();
        // Set in the file because the pod window is opened later in a session of its own, which
        // reads the round status from disk.
        d->roundStatus.draftPods = 1;
        prepared = files.saveRoundStatus(d.value());
        break;
    }
    case Action::RestorePairing:
        prepared = pairedAnew(folder);
        break;
    case Action::SpecialEditor:
    case Action::OrderedPairing:
        prepared = pairedRoundOne(folder, 8, {1});
        break;
    case Action::JournalReplay:
    case Action::SpecialEditorOpening:
        // Table 4 is left without a result on purpose: it is the one that the
        // special-editor-opening action edits. Results-save-exit likewise needs it as the round's
        // last table.
        prepared = pairedRoundOne(folder, 8, {1, 2, 3});
        break;
    case Action::ResultsSaveAndExit:
        prepared = pairedRoundOne(folder, 8, {1, 2, 3});
        break;
    case Action::OrderedPodPairing:
    case Action::RePairPod:
        prepared = pairedPods(folder);
        break;
    case Action::OrderedTeamPairing:
        prepared = teamEvent(folder, true);
        break;
    case Action::TeamSize:
    case Action::SeatMove:
    case Action::ReleasePlayer:
    case Action::FreePlayer:
    case Action::SeatPlayer:
    case Action::KeepTeams:
    case Action::EnrollTeam:
        prepared = teamEvent(folder, false);
        break;
    case Action::Correction:
    case Action::PairingDeletion:
        prepared = roundOneCompleted(folder, true);
        break;
    case Action::ChangedResult:
        prepared = roundOneCompleted(folder, false);
        break;
    case Action::LocalByes:
    case Action::LocalEnroll:
        prepared = enrolledDay(folder, withNumbers);
        break;
    case Action::PlayoffWinners:
        prepared = pairedPlayoff(folder);
        break;
    case Action::EightPlayerOffer:
        prepared = enrolledDay(folder, [](TournamentData &d) {
            // A copy of player 8 under a new name, so that the ninth has the remaining fields of
            // an ordinary player. The limit is set to 8 further down, which leaves one player more
            // than it allows.
            PlayerRecord ninth = d.players[8];
            ninth.lastName = QStringLiteral("9");
            ninth.displayName = QStringLiteral("Player 09");
            d.players.append(ninth);
            d.header.singleElimination = true;
            d.header.eightPlayerElimination = true;
            d.header.rounds = 3;
            d.header.maxRounds = 3;
            d.roundStatus.maxPlayers = 8;
        });
        break;
    }
    if (!prepared)
        return prepared;
    // Opens and closes the finished folder once. Whatever an opening or a closing writes on its
    // own is then already written, and files that change later can be put down to the action. An
    // opening that fails here fails the preparation.
    OpenTournament settled(folder);
    return settled.failure() ? Status(*settled.failure()) : Status::success();
}

// The session stays open until the return, so afterwards can look at it before the closing. It is
// called for a failed action as well, and therefore must not count on the action's success.
Status UnitActions::run(const QString &folder, Action action, const Afterwards &afterwards)
{
    OpenTournament open(folder);
    if (open.failure())
        return *open.failure();
    AnsweringQuestions questions;
    const Status ran = run(open.session(), action, questions);
    if (afterwards)
        afterwards(open.session());
    // Checked after the callback and placed above the action's own result: a save left unfinished
    // is reported as a failure even if the action said it succeeded. The flag is set so that a
    // caller can tell this failure from an ordinary one.
    if (open.session().hasUnfinishedSave()) {
        Failure unfinished{0, QStringLiteral("a save left unfinished")};
        unfinished.unfinishedSave = true;
        return unfinished;
    }
    return ran;
}

// Writes a journal line for table 1 of the current round and returns the journal's file name and
// that line, parted by a space. No value comes back when there is no table, or when the journal
// cannot be written or read.
std::optional<QString> UnitActions::typeResult(TournamentSession &session)
{
    const TournamentData &d = session.data();
    const MatchTable &table = d.header.teamEvent != 0 ? d.teamMatches : d.matches;
    if (table.roundCount() < 1 || table.tableCount() < 1)
        return std::nullopt;
    // The round may still be 0 before the first pairing, and then counts as 1; one beyond the
    // table counts as the last. The check above has made sure that there is at least one round,
    // without which the bounds would be the wrong way round.
    const int round = std::clamp(d.roundStatus.currentRound, 1, table.roundCount());
    const ResultJournal journal(session);
    if (const Status written = journal.append(d, round, 1); !written) {
        if (AnsweringQuestions::told)
            AnsweringQuestions::told(written.failure().detail);
        return std::nullopt;
    }
    QFile file(journal.resultPath(round));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Trimming first takes off the final line break, or the last piece would be empty. The trim in
    // the return line then removes a carriage return left by the split.
    const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
    return QFileInfo(file.fileName()).fileName() + QLatin1Char(' ') + QString::fromLatin1(lines.last().trimmed());
}

// Runs the action in a session that the caller owns, opens and closes. An action that refuses
// early returns without having called beforeSave, so a caller cannot take the call for granted.
Status UnitActions::run(TournamentSession &session, Action action, Questions &questions,
                        const std::function<void()> &beforeSave)
{
    // An empty callback is replaced by one that does nothing, so the functions below can call it
    // without a test.
    const std::function<void()> before = beforeSave ? beforeSave : [] {};
    switch (action) {
    case Action::SetupRaisesRounds:
        return raiseRounds(session, questions, before);
    case Action::SavePods:
        return savePods(session, questions, before);
    case Action::RestorePairing:
        return restorePairing(session, questions, before);
    case Action::SpecialEditor:
        return specialEditor(session, questions, before);
    case Action::OrderedPairing:
        return orderedPairing(session, questions, before);
    case Action::OrderedPodPairing:
        return orderedPodPairing(session, questions, before);
    case Action::OrderedTeamPairing:
        return orderedTeamPairing(session, questions, before);
    case Action::RePairPod:
        return rePairPod(session, questions, before);
    case Action::JournalReplay:
        return journalReplay(session, questions, before);
    case Action::ResultsSaveAndExit:
        return resultsSaveAndExit(session, questions, before);
    case Action::TeamSize:
    case Action::SeatMove:
    case Action::ReleasePlayer:
    case Action::FreePlayer:
    case Action::SeatPlayer:
    case Action::KeepTeams:
        return roster(session, questions, action, before);
    case Action::Correction:
        return correction(session, questions, before);
    case Action::ChangedResult:
        return changedResult(session, questions, before);
    case Action::SpecialEditorOpening: {
        // The opening writes nothing: the results only the journals hold
        // reach the tables with the save of an edit (table 4's result),
        // which removes the journals. An editor left untouched writes
        // nothing at all.
        const MessageCatalogue catalogue;
        SpecialEditor editor(session, questions, catalogue, SpecialEditor::Kind::Players);
        editor.begin();
        const MatchTable &m = session.data().matches;
        // The values follow the same order as the entries in specialEditor(): the table, its two
        // players, games 2 and 0, then 0, and points 3 and 0. Tables 1 to 3 are not edited; their
        // results are in the journals.
        const SpecialEditor::Entry tableFour{
            4, m.value(1, MatchTable::PlayerA, 4), m.value(1, MatchTable::PlayerB, 4), 2, 0, 0, 3, 0};
        if (!editor.setMode(SpecialEditor::Mode::EnterResults) || !editor.enter(1, tableFour).done)
            return refused(QStringLiteral("result not edited"));
        before();
        return editor.saveAndExit(1) == SpecialEditor::SaveOutcome::Saved ? Status::success()
                                                                          : refused(QStringLiteral("editor not saved"));
    }
    case Action::PairingDeletion: {
        // Backing up and deleting is one call, so the callback precedes both. Round 2 is paired in
        // the prepared state, and a failure is shown before it is returned.
        before();
        const Status deleted = session.bookkeeping().backUpAndDeletePairing();
        if (!deleted)
            questions.message(0, deleted.failure().detail, Questions::Icon::Exclamation);
        return deleted;
    }
    case Action::LocalByes:
    case Action::LocalEnroll:
    case Action::EightPlayerOffer:
    case Action::EnrollTeam:
        return registration(session, questions, action, before);
    case Action::PlayoffWinners:
        return playoffWinners(session, questions, before);
    }
    return Status::success();
}

} // namespace scv::tools
