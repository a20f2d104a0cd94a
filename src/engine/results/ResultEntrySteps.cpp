#include "results/ResultEntrySteps.h"

#include "catalogue/MessageCatalogue.h"
#include "files/MatchResult.h"
#include "files/SaveMessages.h"
#include "files/TournamentData.h"
#include "ports/Questions.h"
#include "session/ChangeTransaction.h"
#include "session/ProgramContext.h"
#include "session/ResultJournal.h"
#include "session/RoundBookkeeping.h"
#include "session/SaveUnit.h"
#include "session/TournamentSession.h"

#include <QFile>
#include <QLoggingCategory>
#include <utility>

Q_LOGGING_CATEGORY(lcResultsEntry, "scv.results.entry")

namespace scv {

ResultEntrySteps::ResultEntrySteps(TournamentSession &session, Questions &questions, const MessageCatalogue &catalogue)
    : m_session(session), m_questions(questions), m_catalogue(catalogue), m_tables(session.data())
{
    // The records may hold results of the current round's journals that the
    // files lack, until the window's load replays them.
    m_saved = recordsNow();
}

ResultEntrySteps::SavedRecords ResultEntrySteps::recordsNow() const
{
    const TournamentData &d = m_session.data();
    const RoundStatus &rs = d.roundStatus;
    SavedRecords records{d.matches,      d.schedule, d.teamMatches,
                         d.teamSchedule, {},         {rs.currentRound, rs.roundsCompleted, rs.resultsRound}};
    for (const PlayerRecord &p : d.players)
        records.statuses << p.status;
    for (const TeamRecord &t : d.teams)
        records.statuses << t.status;
    return records;
}

void ResultEntrySteps::noteSaved()
{
    m_saved = recordsNow();
    m_journalsInFiles = true;
}

bool ResultEntrySteps::hasWorkToSave() const
{
    // Journals the tables on disk may lack: found when the window loaded and
    // not replayed since.
    const int round = m_session.data().roundStatus.currentRound;
    for (const QString &journal : m_session.bookkeeping().journalFiles(round))
        if (!m_journalsInFiles && round >= 1 && QFile::exists(journal))
            return true;
    return recordsNow() != m_saved || !m_session.bookkeeping().isRoundStatusCounted();
}

int ResultEntrySteps::replayJournals()
{
    const TournamentData &d = m_session.data();
    const ResultJournal journal(d.dataFolder, d.tournamentCode, m_session.context().codec);
    const Result<ResultJournal::Replay> replay = journal.replayAndSave(m_session, d.roundStatus.currentRound);
    if (!replay) {
        m_questions.beep();
        m_questions.message(replay.failure().messageNumber, replay.failure().detail, Questions::Icon::Exclamation);
        return 0;
    }
    if (replay->skippedLines > 0)
        qCWarning(lcResultsEntry) << "journal replay skipped" << replay->skippedLines << "damaged lines";
    noteSaved();
    return replay->results;
}

Status ResultEntrySteps::writeJournal(int round, int index)
{
    const ResultJournal journal(m_session);
    const Status written = journal.append(m_session.data(), round, index);
    // A result the round's journal keeps is one the files hold: the open
    // windows show it once the action returns.
    if (written)
        emit m_session.dataChanged();
    return written;
}

bool ResultEntrySteps::journal(int round, int index)
{
    const Status written = writeJournal(round, index);
    if (written)
        return true;
    m_questions.beep();
    m_questions.message(0, written.failure().detail, Questions::Icon::Exclamation);
    return false;
}

void ResultEntrySteps::logCorrection(const QString &roundText, int round, int index)
{
    m_session.requests().provisionalStandings = 0;
    m_session.requestUnload({QStringLiteral("frmStilling")});
    const QString where = m_tables.isTeamEvent()
                              ? QStringLiteral(" match ") + QString::number(index)
                              : QStringLiteral(" table ") + QString::number(index + m_tables.offsetOf(round));
    const QString line = QStringLiteral("Result changed for round ") + roundText + where + QLatin1Char(' ');
    // Within a unit the correction is logged once the unit is written: an
    // organiser action holds the line with its files, else the unit does.
    if (m_inUnit && !m_session.isActionGathering())
        m_pendingLog << line;
    else
        (void)m_session.appendLog(line);
}

bool ResultEntrySteps::saveResultsAndStandings()
{
    Status saved;
    {
        const BusyScope busy(m_questions);
        saved = saveTablesAndStandings();
    }
    if (saved && !m_inUnit)
        noteSaved();
    return reportFailure(saved);
}

bool ResultEntrySteps::saveReplacedResult(int enteredTable)
{
    Status saved;
    {
        const BusyScope busy(m_questions);
        saved = saveTablesAndStandings();
    }
    if (saved) {
        noteSaved();
        return true;
    }
    tellResultKept(enteredTable, saved.failure());
    return false;
}

void ResultEntrySteps::tellResultKept(int enteredTable, const Failure &failure)
{
    qCWarning(lcResultsEntry) << "save failed:" << failure.detail;
    m_questions.beep();
    m_questions.message(0,
                        SaveMessages::roundNotSavedResultKept(enteredTable, m_tables.isTeamEvent(), failure,
                                                              m_session.context().language == 2),
                        Questions::Icon::Exclamation);
}

Status ResultEntrySteps::saveTablesAndStandings()
{
    const RoundStatus &rs = m_session.data().roundStatus;
    m_session.requestUnload({QStringLiteral("frmStilling")});
    // The schedules, the match tables, the standings kept in the players and
    // the teams go together: a schedule holding a result that the match file
    // does not would rank the players wrongly for good.
    SaveUnit unit(m_session);
    Status saved = m_session.saveSchedules();
    saved.keepFirstFailure(m_session.saveMatchTables());
    if (rs.roundsCompleted == rs.currentRound) {
        m_session.gathering()->remove(m_session.tournamentFile(QStringLiteral("kold.dat")));
        m_session.gathering()->remove(m_session.tournamentFile(QStringLiteral("bold.dat")));
        // A completed round keeps no journal: the lines of a result replaced
        // in it go with the tables that now hold it.
        for (const QString &journal : m_session.bookkeeping().journalFiles(rs.currentRound))
            m_session.gathering()->remove(journal);
    }
    m_session.requests().provisionalStandings = 0;
    m_session.requests().rangeStandings = 0;
    m_session.requests().listingCode = 1;
    m_session.recomputeStandings();
    if (m_tables.isTeamEvent())
        saved.keepFirstFailure(m_session.saveTeams());
    if (saved)
        saved = unit.commit();
    return saved;
}

bool ResultEntrySteps::savesAtOnce(int round, bool previousRound) const
{
    const RoundStatus &rs = m_session.data().roundStatus;
    return previousRound || (round == rs.currentRound && rs.roundsCompleted == rs.currentRound);
}

Status ResultEntrySteps::asOneUnit(const std::function<void()> &entry)
{
    ChangeTransaction before(m_session);
    Status saved;
    m_inUnit = true;
    {
        SaveUnit unit(m_session);
        entry();
        saved = unit.commit();
    }
    m_inUnit = false;
    const QStringList logged = std::exchange(m_pendingLog, {});
    // A save the next opening completes as it meant stands from now on, and
    // so does the log line that tells it.
    if (saved || (saved.failure().unfinishedSave && saved.failure().endsAsSaved.value_or(false))) {
        for (const QString &line : logged)
            (void)m_session.appendLog(line);
    }
    if (saved) {
        noteSaved();
        return saved;
    }
    // Nothing reached the disk: the records go back to what the files hold.
    before.restore();
    emit m_session.dataChanged();
    qCWarning(lcResultsEntry) << "save failed:" << saved.failure().detail;
    return saved;
}

bool ResultEntrySteps::isRoundFilled(int round) const
{
    return round == m_session.data().roundStatus.currentRound && m_tables.outstandingCount(round) == 0;
}

bool ResultEntrySteps::confirmLeavingUnentered()
{
    m_questions.beep();
    return m_questions.message(709, m_catalogue.message(709), Questions::Icon::Question,
                               Questions::Buttons::OkCancel) == Questions::Answer::Ok;
}

bool ResultEntrySteps::leave(std::optional<int> enteredTable)
{
    // Nothing entered, journaled or left to count: the files hold the round
    // already, and a window opened only to look leaves without a write.
    if (!hasWorkToSave()) {
        m_session.refreshStatus();
        return true;
    }
    Status saved;
    {
        const BusyScope busy(m_questions);
        // The players (with the header), the teams, the round's tables, the
        // completed round with its standings and the removal of its journals
        // are one unit; a failure puts the records back as they were.
        ChangeTransaction change(m_session);
        SaveUnit unit(m_session);
        saved = m_session.savePlayers();
        if (m_tables.isTeamEvent())
            saved.keepFirstFailure(m_session.saveTeams());
        saved.keepFirstFailure(m_session.bookkeeping().updateRoundStatus());
        if (saved)
            saved = unit.commit();
        if (!saved) {
            change.restore();
            emit m_session.dataChanged();
        }
    }
    m_session.refreshStatus();
    if (saved)
        noteSaved();
    if (saved || !enteredTable)
        return reportFailure(saved);
    // The result just entered stands in the round's journal, which the
    // records hold again once the action's files are put back.
    tellResultKept(*enteredTable, saved.failure());
    return false;
}

bool ResultEntrySteps::leaveByCloseBox()
{
    // After the tournament was closed there is nothing left to save; while
    // it closes after a save left unfinished, nothing can be, and the
    // refusal that asked for the closing is not told again.
    if (!m_session.isOpen() || (m_session.requests().closingTournament && m_session.hasUnfinishedSave()))
        return true;
    if (!hasWorkToSave()) {
        if (!m_session.requests().closingTournament)
            m_session.refreshStatus();
        return true;
    }
    m_session.bookkeeping().updateRoundStatus();
    if (!m_session.requests().closingTournament)
        m_session.refreshStatus();
    if (m_session.bookkeeping().lastSaveStatus())
        noteSaved();
    return reportFailure(m_session.bookkeeping().lastSaveStatus());
}

bool ResultEntrySteps::reportFailure(const Status &saved)
{
    if (saved)
        return true;
    qCWarning(lcResultsEntry) << "save failed:" << saved.failure().detail;
    m_questions.beep();
    m_questions.message(saved.failure().messageNumber, saved.failure().detail, Questions::Icon::Exclamation);
    return false;
}

ResultEntrySteps::Location ResultEntrySteps::locatePairedTable(int round, bool previousRound, std::optional<int> number)
{
    const RoundStatus &rs = m_session.data().roundStatus;
    if (previousRound && (round < 1 || round > rs.roundsCompleted || round >= rs.currentRound)) {
        m_questions.beep();
        return {Location::BadRound};
    }
    if (!number)
        return {Location::NoNumber};
    const std::optional<int> index = m_tables.indexOf(round, *number);
    if (!index || !m_tables.isPaired(round, *index) || m_tables.entrantA(round, *index) < 1 ||
        m_tables.entrantB(round, *index) < 1) {
        m_questions.beep();
        return {Location::BadTable};
    }
    return {Location::Table, *index};
}

ResultEntrySteps::Deletion ResultEntrySteps::deleteCurrentResult(int number, bool previousRound)
{
    TournamentData &d = m_session.mutableData();
    const int round = d.roundStatus.currentRound;
    const std::optional<int> index = m_tables.indexOf(round, number);
    if (!index || previousRound) {
        m_questions.beep();
        return Deletion::Refused;
    }
    if (m_questions.message(1115, m_catalogue.message(1115), Questions::Icon::Question, Questions::Buttons::OkCancel,
                            {}, Questions::Answer::Cancel) != Questions::Answer::Ok)
        return Deletion::Declined;
    const int a = m_tables.entrantA(round, *index);
    const int b = m_tables.entrantB(round, *index);
    // The records as they were, for a save that fails: the result then stays.
    ChangeTransaction change(m_session);
    MatchResult::clear(d, round, *index);
    bool statusesChanged = false;
    for (int player : {a, b}) {
        if (d.players.contains(player) && d.players[player].status == round) {
            d.players[player].status = PlayerStatus::Active;
            statusesChanged = true;
        }
    }
    QList<ChangeTransaction::File> files{ChangeTransaction::File::MatchTables, ChangeTransaction::File::Schedules};
    if (statusesChanged)
        files << ChangeTransaction::File::Players;
    // The journals go with the tables that hold the deletion, in one unit: a
    // kill between the two must not bring the deleted result back.
    if (!reportFailure(change.save(files, m_session.bookkeeping().journalFiles(round))))
        return Deletion::NotSaved;
    noteSaved();
    if (statusesChanged)
        m_session.requestUnload({QStringLiteral("frmSpillere"), QStringLiteral("vis_sp")});
    return Deletion::Deleted;
}

bool ResultEntrySteps::confirmChangeBeforeCut(int round)
{
    const RoundStatus &rs = m_session.data().roundStatus;
    if (round > rs.cutRound)
        return true;
    m_questions.beep();
    QString text = m_catalogue.message(727);
    if (rs.cutRound < rs.roundsCompleted)
        text += m_catalogue.message(728) + QString::number(rs.cutRound);
    else
        text += m_catalogue.message(729);
    return m_questions.message(727, text, Questions::Icon::Exclamation, Questions::Buttons::OkCancel) ==
           Questions::Answer::Ok;
}

} // namespace scv
