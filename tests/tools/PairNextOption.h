#pragma once

// The --pair-next option of tournament-dump: pairs the next round of a
// tournament folder with a fixed seed as F7 and the pairing window do (the
// Swiss engine with the window's default options, or the knock-out round of
// a single-elimination event, whose number of rounds is first set from the
// field as F7 sets it), and writes the files the window writes (kamp.dat,
// skem.dat, rund.dat, fast.dat when the rounds were set, and the log line).
// Refusals and failures exit non-zero and leave every file as it was.

#include "common/LogDateTime.h"
#include "common/StandardRandom.h"
#include "files/AtomicFileWriter.h"
#include "files/FileUnit.h"
#include "files/TournamentFiles.h"
#include "pairing/EliminationPairer.h"
#include "pairing/PodPairer.h"
#include "pairing/RoundHost.h"
#include "pairing/SwissRound.h"
#include "standings/StandingsEngine.h"

#include <QDateTime>
#include <QTextStream>

namespace scv::tools {

// The tournament files as a RoundHost: the bookkeeping a fresh pairing needs
// (recount, save match, schedule and round-status files) without a session.
// Everything saved until the recount (the players' standings, the header when
// saveHeader is set) is written with the recount's files as one unit, so that
// a failure leaves every file as it was.
class FilesRoundHost : public RoundHost
{
public:
    FilesRoundHost(TournamentData &data, const TournamentFiles &files, const TextCodec &codec)
        : m_data(data), m_gathering(files), m_codec(codec)
    {
        m_gathering.gatherInto(&m_unit);
    }
    // The header is saved with the pairing (a knock-out's number of rounds).
    bool saveHeader = false;
    TournamentData &data() override { return m_data; }
    Status updateRoundStatus() override
    {
        const bool team = m_data.header.teamEvent == 1;
        const MatchTable &table = team ? m_data.teamMatches : m_data.matches;
        const int tables = std::min((team ? m_data.teamCount() : m_data.playerCount()) / 2, table.tableCount());
        RoundStatus &rs = m_data.roundStatus;
        rs.currentRound = 0;
        rs.roundsCompleted = 0;
        for (int r = 1; r <= std::min(m_data.header.rounds, table.roundCount()); ++r) {
            if (tables < 1 || table.value(r, MatchTable::TableUsed, 1) < 1)
                break;
            ++rs.currentRound;
            bool completed = true;
            for (int t = 1; t <= tables && completed; ++t)
                completed = table.value(r, MatchTable::TableUsed, t) < 1 || table.hasResult(r, t);
            rs.roundsCompleted += completed ? 1 : 0;
        }
        Status saved = m_gathering.saveMatches(m_data);
        if (saved)
            saved = m_gathering.saveSchedules(m_data);
        if (saved)
            saved = m_gathering.saveRoundStatus(m_data);
        if (saved && saveHeader)
            saved = m_gathering.saveHeader(m_data);
        if (saved)
            saved = m_unit.commit();
        m_gathering.gatherInto(nullptr);
        return saved;
    }
    Status appendLog(const QString &text) override
    {
        const QString line =
            QLatin1Char('"') + text + formatLogDateTime(QDateTime::currentDateTime()) + QLatin1Char('"');
        return LineAppender::appendLine(m_data.files.log, line, m_codec);
    }
    void recomputeStandings() override
    {
        const Standings standings = refreshStandings(m_data, StandingsRequest::current());
        // Kept on purpose: standings points saved after the pairing are
        // recomputed from the tables whenever the file is read.
        if (applyStandingsPoints(m_data, standings))
            (void)m_gathering.savePlayers(m_data);
    }

private:
    TournamentData &m_data;
    TournamentFiles m_gathering;
    FileUnit m_unit;
    const TextCodec &m_codec;
};

// The knock-out round of a single-elimination event, after F7's checks.
inline int pairNextElimination(TournamentData &data, const TournamentFiles &files, const TextCodec &codec,
                               std::uint64_t seed, QTextStream &out, QTextStream &err)
{
    const TournamentHeader &h = data.header;
    if (data.roundStatus.roundsCompleted < data.roundStatus.currentRound) {
        err << "round " << data.roundStatus.currentRound << " is paired but not completed\n";
        return 1;
    }
    if (h.eightPlayerElimination || (h.circuitSeededElimination && data.playoffSize() == 32)) {
        err << "the playoff windows pair this event\n";
        return 1;
    }
    if (data.playoffSize() > 0) {
        err << "message 1511: playoff is the current format\n";
        return 1;
    }
    if (TournamentFiles::countPlayerStatus(data) <= 1) {
        err << "message 92: the tournament is completed\n";
        return 1;
    }
    FilesRoundHost host(data, files, codec);
    StandardRandom random(seed);
    const TournamentHeader before = data.header;
    if (data.roundStatus.roundsCompleted == 0)
        data.header.rounds = EliminationPairer::roundsFor(data.playerCount() - data.header.deletedCount);
    // The number of rounds is saved with the pairing, before its log line.
    host.saveHeader = !(data.header == before);
    const Result<EliminationPlan> plan = runEliminationRound(host, random);
    if (!plan) {
        data.header = before;
        if (plan.failure().messageNumber == 0)
            err << "cannot save: " << plan.failure().detail << "\n";
        else
            err << "message " << plan.failure().messageNumber << "\n";
        return 1;
    }
    out << "paired round " << plan->round << " seed " << seed << " tables " << plan->tables.size() << " byes "
        << plan->byes.size() << "\n";
    return 0;
}

// The next round of a draft-pod event inside its saved pods, with the pod
// pairing window's default options (tables by points; previous pods may
// meet again when the pods began after round 1), after F7's draft checks.
inline int pairNextInPods(TournamentData &data, const TournamentFiles &files, const TextCodec &codec,
                          std::uint64_t seed, QTextStream &out, QTextStream &err)
{
    const RoundStatus &rs = data.roundStatus;
    if (rs.roundsCompleted == 0) {
        const int active = TournamentFiles::countPlayerStatus(data);
        if (active == 8) {
            err << "the playoff window pairs an eight-player draft\n";
            return 1;
        }
        if (data.header.sanctioned == 1 && active == 17) {
            err << "message 1446\n";
            return 1;
        }
    }
    if (data.pods.count() < 1) {
        err << "message " << (rs.roundsCompleted == 0 ? 844 : 845) << ": no pods\n";
        return 1;
    }
    FilesRoundHost host(data, files, codec);
    StandardRandom random(seed);
    PodPairingOptions options;
    options.previousPodsMayMeet = data.pods.item(1, PodTable::Extra) > 1;
    const Result<PodPairingPlan> plan = runPodRound(host, random, options);
    if (!plan) {
        if (plan.failure().messageNumber == 0)
            err << "cannot save: " << plan.failure().detail << "\n";
        else
            err << "message " << plan.failure().messageNumber << "\n";
        return 1;
    }
    out << "paired round " << plan->round << " in pods seed " << seed << " tables " << plan->tables.size() << " byes "
        << plan->byes.size() << " emergency byes " << plan->emergencyByes.size() << " iteration level "
        << plan->iterationLevel << "\n";
    return 0;
}

// Exit code of --pair-next: 0 paired and written, 1 failure (nothing written).
inline int pairNext(TournamentData &data, const TournamentFiles &files, const TextCodec &codec, std::uint64_t seed,
                    QTextStream &out, QTextStream &err)
{
    if (data.header.singleElimination)
        return pairNextElimination(data, files, codec, seed, out, err);
    if (data.roundStatus.roundsCompleted < data.roundStatus.currentRound) {
        err << "round " << data.roundStatus.currentRound << " is paired but not completed\n";
        return 1;
    }
    if (data.roundStatus.roundsCompleted >= data.header.rounds) {
        err << "message 4: the base tournament is over\n";
        return 1;
    }
    if (data.roundStatus.draftPods == 1 && data.header.teamEvent == 0)
        return pairNextInPods(data, files, codec, seed, out, err);
    FilesRoundHost host(data, files, codec);
    StandardRandom random(seed);
    SwissPairingOptions options;
    options.repairingStartText = data.roundStatus.roundsCompleted > 0 ? 1 : 0;
    const Result<SwissPairingPlan> plan = runSwissRound(host, random, options);
    if (!plan && plan.failure().messageNumber == 0) {
        err << "cannot save: " << plan.failure().detail << "\n";
        return 1;
    }
    if (!plan) {
        err << "message " << plan.failure().messageNumber;
        if (!plan.failure().detail.isEmpty())
            err << " " << plan.failure().detail;
        err << "\n";
        return 1;
    }
    out << "paired round " << plan->round << " seed " << seed << " iteration level " << plan->iterationLevel << " L"
        << plan->lNumber << "\n";
    return 0;
}

} // namespace scv::tools
