#include "session/RoundBookkeeping.h"

#include "commands/MenuRules.h"
#include "files/FileUnit.h"
#include "session/ChangeTransaction.h"
#include "session/ProgramContext.h"
#include "session/ResultJournal.h"
#include "session/SaveUnit.h"
#include "session/TournamentSession.h"

#include <QDir>
#include <QFile>
#include <tuple>
#include <utility>

namespace scv {

namespace {

bool isTeamEvent(const TournamentData &d)
{
    return d.header.teamEvent >= 1;
}

int tablesInUse(const TournamentData &d, const MatchTable &table)
{
    const int entrants = isTeamEvent(d) ? d.teamCount() : d.playerCount();
    return std::min(entrants / 2, table.tableCount());
}

// The rounds paired and completed as the match tables tell them: paired
// while table 1 is used, completed when every used table has a result.
std::pair<int, int> countRounds(const TournamentData &d)
{
    int current = 0;
    int completed = 0;
    const MatchTable &table = isTeamEvent(d) ? d.teamMatches : d.matches;
    const int tables = tablesInUse(d, table);
    const int rounds = std::min(d.header.rounds, table.roundCount());
    for (int r = 1; r <= rounds; ++r) {
        if (tables < 1 || table.value(r, MatchTable::TableUsed, 1) < 1)
            break;
        ++current;
        bool done = true;
        for (int t = 1; t <= tables && done; ++t) {
            if (table.value(r, MatchTable::TableUsed, t) >= 1 && !table.hasResult(r, t))
                done = false;
        }
        if (done)
            ++completed;
    }
    return {current, completed};
}

// The players whose status is round (they left in it) are active again;
// whether there was one.
bool reinstateLeftIn(TournamentData &d, int round)
{
    bool reinstated = false;
    for (PlayerRecord &p : d.players) {
        if (p.status == round) {
            p.status = PlayerStatus::Active;
            reinstated = true;
        }
    }
    return reinstated;
}

const QString completedRoundText()
{
    return QStringLiteral("A completed round cannot be deleted\rPlease disregard confirmation messages");
}

} // namespace

QStringList RoundBookkeeping::journalFiles(int round) const
{
    return {m_session.tournamentFile(journalStem(QStringLiteral("re"), round)),
            m_session.tournamentFile(journalStem(QStringLiteral("sk"), round))};
}

void RoundBookkeeping::removeJournals(int round)
{
    if (round < 1)
        return;
    // Inside a unit the journals go with its files, never before them.
    for (const QString &journal : journalFiles(round))
        (void)m_session.files().removeFile(journal);
}

Status RoundBookkeeping::settleJournals()
{
    const TournamentData &d = m_session.data();
    const ResultJournal journal(d.dataFolder, d.tournamentCode, m_session.context().codec);
    const Result<ResultJournal::Replay> replay = journal.replayAndSave(m_session, d.roundStatus.currentRound);
    return replay ? Status::success() : Status(replay.failure());
}

const Status &RoundBookkeeping::updateRoundStatus()
{
    TournamentData &d = m_session.mutableData();
    TournamentHeader &h = d.header;
    RoundStatus &rs = d.roundStatus;
    SessionRequests &req = m_session.requests();
    MenuState &menus = m_session.menus();

    ++m_updates;
    m_lastSave = Status::success();
    if (h.singleElimination && d.playoffSize() > 0)
        return m_lastSave;

    // The match tables, schedules and round status (with the players the
    // standings save and the journals the progress makes obsolete) are one
    // unit: a round is counted paired or completed on disk only with the
    // tables that make it so.
    SaveUnit unit(m_session);
    const int previous = rs.roundsCompleted;
    const int previousCurrent = rs.currentRound;
    std::tie(rs.currentRound, rs.roundsCompleted) = countRounds(d);

    // A round counts as completed only once the match file holds its
    // results: the tables are saved before anything follows from the
    // recount, and when they cannot be, no round is completed that was not
    // before. Its results stay in memory and in the journals, and the next
    // recount whose save succeeds completes it.
    m_lastSave = m_session.saveMatchTables();
    if (const Status schedules = m_session.saveSchedules(); m_lastSave && !schedules)
        m_lastSave = schedules;
    if (!m_lastSave)
        rs.roundsCompleted = std::min(rs.roundsCompleted, previous);

    const int done = rs.roundsCompleted;
    if (done > 0 && (done > previous || done == h.rounds || req.listingCode == 88 || done == rs.currentRound)) {
        req.listingCode = 1;
        if (req.rangeStandings == -1) {
            req.rangeStandings = 0;
            m_session.requestUnload({QStringLiteral("frmStanRange")});
        }
        if (!req.closingTournament)
            m_session.recomputeStandings();
        m_session.requestUnload(
            {QStringLiteral("vis_sp"), QStringLiteral("frmStilling"), QStringLiteral("frmProgReport")});
        if (!menus.isVisible(QStringLiteral("mnu_stanrange")) && h.matchPointSystem == 1 && h.tiebreakerSystem > 0 &&
            h.sanctioned == 1 && !h.singleElimination && done > 3) {
            menus.show(QStringLiteral("mnu_stanrange"));
            menus.show(QStringLiteral("pmnu_stanrange"));
        }
    }

    if (MenuRules::isSingleElimination(d) && done >= 1)
        menus.show(QStringLiteral("mnu_fp2"));
    if (h.pairingOnEnrollment == 1) {
        if (done >= 1)
            menus.show(QStringLiteral("mnu_sap"));
        if (rs.currentRound == 2) {
            menus.hide(QStringLiteral("mnu_kampres2"));
            menus.show(QStringLiteral("kamp_res"));
        }
    }

    if (done == h.rounds) {
        menus.show(QStringLiteral("mnu_cnt2"));
        menus.show(QStringLiteral("fim3"));
        // The pairing backup goes with the files of the last round, in their unit.
        for (const char *stem : {"kold.dat", "bold.dat"}) {
            const QString backup = m_session.tournamentFile(QString::fromLatin1(stem));
            if (QFile::exists(backup))
                (void)m_session.files().removeFile(backup);
        }
        QFile::remove(QDir(d.dataFolder).filePath(QStringLiteral("qpnwork")));
    }

    // The first failed save is kept for the caller. The journals go only
    // once the tables they hold are saved.
    if (m_lastSave && rs.currentRound == rs.roundsCompleted)
        removeJournals(rs.roundsCompleted);
    Status status = m_session.saveRoundStatus();
    if (m_lastSave && !status)
        m_lastSave = status;
    if (m_lastSave)
        m_lastSave = unit.commit();
    // Nothing written: the count stays what the files say.
    if (!m_lastSave) {
        rs.currentRound = previousCurrent;
        rs.roundsCompleted = std::min(rs.roundsCompleted, previous);
    }
    m_session.requestUnload({QStringLiteral("frmSeatall")});
    emit m_session.menusChanged();
    return m_lastSave;
}

bool RoundBookkeeping::isRoundStatusCounted() const
{
    const TournamentData &d = m_session.data();
    if (d.header.singleElimination && d.playoffSize() > 0)
        return true;
    return countRounds(d) == std::pair{d.roundStatus.currentRound, d.roundStatus.roundsCompleted};
}

bool RoundBookkeeping::isCurrentRoundDone() const
{
    const TournamentData &d = m_session.data();
    const RoundStatus &rs = d.roundStatus;
    if (rs.currentRound < 1 || rs.roundsCompleted >= rs.currentRound ||
        (d.header.singleElimination && d.playoffSize() > 0))
        return false;
    return countRounds(d) == std::pair{rs.currentRound, rs.currentRound};
}

Status RoundBookkeeping::deleteCurrentPairing()
{
    TournamentData &d = m_session.mutableData();
    RoundStatus &rs = d.roundStatus;
    const int round = rs.currentRound;
    if (round == 0)
        return Status::success();
    if (rs.roundsCompleted >= round)
        return Status::fail(0, completedRoundText());

    // The cleared round, the players back in it, the round status and the
    // journals' removal are one unit; a failure takes the deletion back.
    ChangeTransaction change(m_session);
    SaveUnit unit(m_session);
    Status saved = Status::success();
    if (isTeamEvent(d)) {
        const int tables = tablesInUse(d, d.teamMatches);
        for (int t = 1; t <= tables; ++t)
            for (int item = 1; item <= MatchTable::ItemCount; ++item)
                d.teamMatches.setValue(round, item, t, 0);
        for (int team = 1; team <= std::min(d.teamCount(), d.teamSchedule.entrantCount()); ++team) {
            d.teamSchedule.setOpponent(round, team, 0);
            d.teamSchedule.setMatchPoints(round, team, 0);
        }
        for (TeamRecord &t : d.teams) {
            if (t.status == round)
                t.status = PlayerStatus::Active;
        }
        saved.keepFirstFailure(m_session.saveTeams());
    } else {
        const int tables = tablesInUse(d, d.matches);
        for (int t = 1; t <= tables; ++t)
            for (int item = 1; item <= MatchTable::ItemCount; ++item)
                d.matches.setValue(round, item, t, 0);
        for (int p = 1; p <= std::min(d.playerCount(), d.schedule.entrantCount()); ++p) {
            d.schedule.setOpponent(round, p, 0);
            d.schedule.setMatchPoints(round, p, 0);
        }
    }
    if (d.header.singleElimination) {
        if (reinstateLeftIn(d, round))
            saved.keepFirstFailure(m_session.savePlayers());
    }
    updateRoundStatus();
    // The journals go with the tables without the round: until then they
    // still go with the round the files hold.
    removeJournals(round);
    rs.resultsRound = rs.currentRound;
    saved.keepFirstFailure(m_lastSave);
    saved.keepFirstFailure(m_session.saveRoundStatus());
    if (saved)
        saved = unit.commit();
    if (!saved) {
        change.restore();
        emit m_session.dataChanged();
        return saved;
    }
    m_session.requestUnload({QStringLiteral("frmM1"), QStringLiteral("frmM2")});
    return Status::success();
}

Status RoundBookkeeping::deleteCurrentResults()
{
    TournamentData &d = m_session.mutableData();
    RoundStatus &rs = d.roundStatus;
    if (rs.roundsCompleted >= rs.currentRound)
        return Status::fail(
            0,
            QStringLiteral("Results in a completed round cannot be deleted\rPlease disregard confirmation messages"));
    const int round = rs.currentRound;
    // The players back in the round, its tables without their results, the
    // round status and the removal of its journals are one unit: the
    // deletion is logged and shown only once the disk holds it, and a
    // failure takes it back.
    ChangeTransaction change(m_session);
    Status saved = Status::success();
    {
        SaveUnit unit(m_session);
        if (reinstateLeftIn(d, round))
            saved.keepFirstFailure(m_session.savePlayers());

        const bool team = isTeamEvent(d);
        MatchTable &table = team ? d.teamMatches : d.matches;
        ScheduleTable &schedule = team ? d.teamSchedule : d.schedule;
        const int tables = tablesInUse(d, table);
        for (int t = 1; t <= tables; ++t)
            for (int item = MatchTable::GamesWonA; item <= MatchTable::GamesDrawn; ++item)
                table.setValue(round, item, t, 0);
        const int entrants = std::min(team ? d.teamCount() : d.playerCount(), schedule.entrantCount());
        for (int e = 1; e <= entrants; ++e) {
            // Byes keep their points.
            if (schedule.opponent(round, e) != ByeOpponent)
                schedule.setMatchPoints(round, e, 0);
        }
        rs.resultsRound = rs.roundsCompleted;
        saved.keepFirstFailure(updateRoundStatus());
        // Every round's journals go with its results (not only round 1's): a
        // results window would otherwise replay the deleted results.
        removeJournals(round);
        saved.keepFirstFailure(m_session.saveRoundStatus());
        if (saved)
            saved = unit.commit();
    }
    if (!saved) {
        change.restore();
        emit m_session.dataChanged();
        return saved;
    }
    (void)m_session.appendLog(QStringLiteral("All match results entered for round %1 were deleted ").arg(round));
    m_session.refreshStatus();
    return Status::success();
}

void RoundBookkeeping::growRoundTables(int rounds)
{
    TournamentData &d = m_session.mutableData();
    const int added = rounds - d.matches.roundCount();
    // Each line of the backup, a copy of the match file as it was saved,
    // holds one item of one table round by round: the added rounds are empty.
    QFile backup(m_session.tournamentFile(QStringLiteral("kold.dat")));
    if (added > 0 && m_session.gathering() != nullptr && backup.open(QIODevice::ReadOnly)) {
        QByteArray emptyRounds;
        for (int i = 0; i < added; ++i)
            emptyRounds += ",0";
        QByteArray widened;
        for (QByteArray line : backup.readAll().split('\n')) {
            if (line.endsWith('\r'))
                line.chop(1);
            if (!line.isEmpty())
                widened += line + emptyRounds + "\r\n";
        }
        m_session.gathering()->write(backup.fileName(), widened);
    }
    d.matches.resize(d.matches.tableCount(), rounds);
    d.schedule.resize(d.schedule.entrantCount(), rounds);
    if (d.header.teamEvent == 1) {
        d.teamMatches.resize(d.teamMatches.tableCount(), rounds);
        d.teamSchedule.resize(d.teamSchedule.entrantCount(), rounds);
    }
    d.header.maxRounds = rounds;
}

Status RoundBookkeeping::backUpAndDeletePairing()
{
    TournamentData &d = m_session.mutableData();
    const RoundStatus &rs = d.roundStatus;
    // A completed round cannot be taken back: the backup of the last deleted
    // pairing must survive a refused deletion.
    if (rs.currentRound != 0 && rs.roundsCompleted >= rs.currentRound)
        return Status::fail(0, completedRoundText());

    m_session.requestUnload({QStringLiteral("frmResult"), QStringLiteral("frmResult2"), QStringLiteral("frmResult3"),
                             QStringLiteral("frmResult4")});
    const bool team = isTeamEvent(d);
    // The backup of the pairing (its match file as saved, its byes) and the
    // deletion are one unit: a deletion that cannot be saved leaves the
    // backup of the pairing deleted before it, for Restore Previous Pairings.
    ChangeTransaction change(m_session);
    Status deleted = Status::success();
    {
        SaveUnit unit(m_session);
        const QString kold = m_session.tournamentFile(QStringLiteral("kold.dat"));
        const QString bold = m_session.tournamentFile(QStringLiteral("bold.dat"));
        QFile matches(team ? d.files.teamMatches : d.files.matches);
        if (matches.open(QIODevice::ReadOnly))
            m_session.gathering()->write(kold, matches.readAll());
        else
            m_session.gathering()->remove(kold);
        QByteArray byes;
        const int round = rs.currentRound;
        if (round >= 1) {
            const ScheduleTable &schedule = team ? d.teamSchedule : d.schedule;
            const int entrants = std::min(team ? d.teamCount() : d.playerCount(), schedule.entrantCount());
            if (round <= schedule.roundCount()) {
                for (int e = 1; e <= entrants; ++e) {
                    if (schedule.opponent(round, e) == ByeOpponent)
                        byes += QByteArray::number(e) + "\r\n";
                }
            }
        }
        m_session.gathering()->write(bold, byes);

        deleted = deleteCurrentPairing();
        if (deleted) {
            SessionRequests &req = m_session.requests();
            req.provisionalStandings = 0;
            if (d.header.matchPointSystem == 1 && d.header.tiebreakerSystem > 0) {
                req.listingCode = 1;
                req.rangeStandings = 0;
            }
            m_session.recomputeStandings();
            deleted = unit.commit();
        }
    }
    if (!deleted) {
        change.restore();
        emit m_session.dataChanged();
        return deleted;
    }
    (void)m_session.appendLog(
        QStringLiteral("Pairing of round %1 was deleted ").arg(d.roundStatus.roundsCompleted + 1));
    d.roundStatus.currentRound = d.roundStatus.roundsCompleted;
    // The status panel tells the deletion once the disk holds it.
    m_session.refreshStatus();
    if (team && !d.header.singleElimination && d.roundStatus.roundsCompleted == 0) {
        m_session.menus().show(QStringLiteral("mnu_teams"));
        emit m_session.menusChanged();
    }
    emit m_session.dataChanged();
    return Status::success();
}

} // namespace scv
