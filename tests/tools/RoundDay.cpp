/*
 * Writes a small tournament to disk and plays it to its last round through the session, pairing
 * and results entry code, with no window. The files must exist before a run, so creating comes
 * first; the run then opens them, pairs when no round is open, replays the journals, enters the
 * outstanding tables and leaves the entry. It keeps no progress of its own: each pass reads the
 * round status and match table of the session, so it goes on from whatever state the files hold.
 * Callers follow it through two optional callbacks.
 */
#include "tools/RoundDay.h"

#include "catalogue/MessageCatalogue.h"
#include "common/StandardRandom.h"
#include "files/MatchResult.h"
#include "files/TournamentFiles.h"
#include "pairing/RoundHost.h"
#include "pairing/SwissRound.h"
#include "results/ResultsEntryFlow.h"
#include "session/ProgramContext.h"
#include "session/RoundBookkeeping.h"
#include "session/TournamentSession.h"
#include "standings/StandingsEngine.h"
#include "tools/ToolPorts.h"

#include <QObject>

namespace scv::tools {

namespace {

// The scores of a table: fixed by round and table, so a resumed day enters
// the same results.
ResultsEntryFlow::Entry entryFor(int round, int index)
{
    static const int scores[4][2] = {{2, 0}, {0, 2}, {2, 1}, {1, 2}};
    // Round 1 gives table 1 (7 + 3) % 4 = 2, a 2-1, and table 2 13 % 4 = 1, a 0-2. The step of 3
    // shares no factor with 4, so four tables in a row get the four different scores.
    const int pattern = (round * 7 + index * 3) % 4;
    ResultsEntryFlow::Entry e;
    e.round = round;
    e.index = index;
    e.a = scores[pattern][0];
    e.b = scores[pattern][1];
    // The only drop of the day is side A of table 1 in round 2; a day of one round has none.
    e.dropA = round == 2 && index == 1;
    e.outstandingOnly = true;
    return e;
}

} // namespace

Status RoundDay::create(const QString &folder, int players, int rounds)
{
    TournamentData d;
    d.dataFolder = folder;
    d.tournamentCode = code();
    d.files = TournamentFiles::fileNames(folder, code());
    TournamentHeader &h = d.header;
    h.name = QStringLiteral("Interrupted day");
    h.rounds = rounds;
    h.maxRounds = rounds;
    h.matchPointSystem = 1;
    h.tiebreakerSystem = 1;
    h.byePoints = 3;
    h.language = 1;
    h.enforcementLevel = 1;
    d.roundStatus.maxPlayers = players;
    d.roundStatus.roundFileCode = code();
    // Sized by the capacities, not by the number of players, and the second size is the number of
    // rounds.
    d.matches.reset(TableCapacity, rounds);
    d.schedule.reset(PlayerCapacity, rounds);
    for (int p = 1; p <= players; ++p) {
        PlayerRecord player;
        player.firstName = QStringLiteral("Player");
        player.lastName = QString::number(p);
        // Padded to two digits: 7 gives "Player 07", 12 gives "Player 12".
        player.displayName = QStringLiteral("Player %1").arg(p, 2, 10, QLatin1Char('0'));
        player.membershipNumber = FileVariant::fromText(QStringLiteral("1"));
        d.players.append(player);
    }
    const TournamentFiles files{TextCodec()};
    // The braces call the four saves before the loop looks at a result, so a failed save does not
    // stop the later ones; the first failure in this order is returned.
    for (Status s : {files.saveRoundStatus(d), files.savePlayers(d), files.saveMatches(d), files.saveSchedules(d)})
        if (!s)
            return s;
    return Status::success();
}

TournamentSession::OpenResult RoundDay::open(TournamentSession &session)
{
    TournamentSession::OpenQuestions questions;
    questions.confirm = [](int) { return true; };
    questions.confirmAlreadyOpen = [](const QString &) { return true; };
    return session.open(code(), questions);
}

RoundDay::RoundDay(QString folder, Events events) : m_folder(std::move(folder)), m_events(std::move(events))
{
}

Status RoundDay::run()
{
    // Either callback may be left empty, and calling an empty std::function throws, so both
    // wrappers test first.
    const auto step = [this] {
        if (m_events.step)
            m_events.step();
    };
    const auto confirmed = [this](const QString &line) {
        if (m_events.confirmed)
            m_events.confirmed(line);
    };
    ProgramContext context;
    context.dataFolder = m_folder;
    // Declared before the session, which is handed its address, so the clock is destroyed after
    // it.
    FixedClock clock;
    AnsweringQuestions questions;
    const MessageCatalogue catalogue;
    TournamentSession session(context);
    session.setClock(&clock);
    session.setStandingsHook([](TournamentSession &s, bool) {
        const Standings standings = refreshStandings(s.data(), StandingsRequest::current());
        if (applyStandingsPoints(s.mutableData(), standings))
            (void)s.savePlayers();
    });
    // Connected before the opening, so changes signalled while the tournament opens are reported
    // too.
    QObject::connect(&session, &TournamentSession::dataChanged, step);
    const TournamentSession::OpenResult opened = open(session);
    if (opened.outcome != TournamentSession::OpenOutcome::Opened)
        return Status::fail(opened.failure.messageNumber, QStringLiteral("not opened: ") + opened.failure.detail);
    step();

    // A reference to the live data, not a copy: the loop ends only because it sees the completed
    // rounds go up.
    const TournamentData &d = session.data();
    while (d.roundStatus.roundsCompleted < d.header.rounds) {
        // Equal numbers mean no round is open. With 2 completed and round 3 current, the day was
        // interrupted inside round 3, and its pairings are kept.
        if (d.roundStatus.currentRound == d.roundStatus.roundsCompleted) {
            SessionRoundHost host(session);
            // Seeded from the round before pairing: 1000 when none has been played, 1001 after the
            // first. Pairing again after an interruption starts from the same seed.
            StandardRandom random(1000 + std::uint64_t(d.roundStatus.currentRound));
            SwissPairingOptions options;
            options.repairingStartText = d.roundStatus.roundsCompleted > 0 ? 1 : 0;
            const Result<SwissPairingPlan> plan = runSwissRound(host, random, options);
            if (!plan)
                return plan.failure();
            step();
        }
        // Read after the pairing, so it is the round just paired, and copied, so it stays put
        // while leaving the entry changes the status.
        const int round = d.roundStatus.currentRound;
        ResultsEntryFlow flow(session, questions, catalogue);
        // Must come before the tables are walked, so results found in the journals are no longer
        // outstanding and are not entered twice.
        flow.steps().replayJournals();
        step();
        const auto resultLine = [&](int index) {
            const MatchTable &t = d.matches;
            return QStringLiteral("result %1 %2 %3 %4 %5")
                .arg(round)
                .arg(index)
                .arg(t.value(round, MatchTable::GamesWonA, index))
                .arg(t.value(round, MatchTable::GamesWonB, index))
                .arg(t.value(round, MatchTable::GamesDrawn, index));
        };
        // Holds the lines of results that are saved only by leaving, so they are not reported
        // before they are on disk.
        QStringList leftToConfirm;
        for (int index = 1; index <= flow.tables().tableLimit(); ++index) {
            if (!flow.tables().isPaired(round, index) ||
                !MatchResult::isOutstanding(flow.tables().table(), round, index))
                continue;
            const ResultsEntryFlow::Entry entry = entryFor(round, index);
            const int dropped = entry.dropA ? flow.tables().entrantA(round, index) : 0;
            const ResultsEntryFlow::Outcome outcome = flow.enterResult(entry);
            if (outcome.kind != ResultsEntryFlow::Outcome::Stored)
                return Status::fail(0, QStringLiteral("round %1 table %2 not stored").arg(round).arg(index));
            QStringList lines{resultLine(index)};
            if (dropped > 0)
                lines.prepend(QStringLiteral("drop %1 %2").arg(dropped).arg(round));
            if (outcome.leaveWindow) {
                leftToConfirm += lines; // saved by leaving
            } else {
                for (const QString &line : lines)
                    confirmed(line);
            }
            step();
        }
        flow.steps().leave();
        for (const QString &line : leftToConfirm)
            confirmed(line);
        step();
        // Without this check a round that stays open would be taken up again by the loop without
        // end.
        if (d.roundStatus.roundsCompleted < round)
            return Status::fail(0, QStringLiteral("round %1 not completed").arg(round));
    }
    session.close();
    step();
    return Status::success();
}

} // namespace scv::tools
