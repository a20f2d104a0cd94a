#include "pairing/PairingCommand.h"

#include "catalogue/MessageCatalogue.h"
#include "common/OvertakenWork.h"
#include "files/SaveMessages.h"
#include "files/TournamentFiles.h"
#include "pairing/EliminationPairer.h"
#include "pairing/PairingRestore.h"
#include "ports/Questions.h"
#include "session/ChangeTransaction.h"
#include "session/ProgramContext.h"
#include "session/RoundBookkeeping.h"
#include "session/SaveUnit.h"
#include "session/TournamentSession.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <vector>

namespace scv {

using Icon = Questions::Icon;
using Buttons = Questions::Buttons;
using Answer = Questions::Answer;

PairingCommand::PairingCommand(TournamentSession &session, Questions &questions, const MessageCatalogue &catalogue)
    : m_session(session), m_questions(questions), m_catalogue(catalogue)
{
}

int PairingCommand::activeAfterDeletion() const
{
    const TournamentData &d = m_session.data();
    const RoundStatus &rs = d.roundStatus;
    const bool unfinished = rs.roundsCompleted < rs.currentRound;
    int active = 0;
    for (const PlayerRecord &p : d.players) {
        // Deleting an unfinished elimination round brings its losers back.
        if (p.status == PlayerStatus::Active || (unfinished && p.status == rs.currentRound))
            ++active;
    }
    return active;
}

bool PairingCommand::eliminationAccepts()
{
    const TournamentData &d = m_session.data();
    if (d.playoffSize() > 0) {
        m_questions.message(1511, m_catalogue.message(1511), Icon::Information);
        return false;
    }
    if (activeAfterDeletion() <= 1) {
        m_questions.beep();
        m_questions.message(92, m_catalogue.message(92), Icon::Information);
        return false;
    }
    const RoundStatus &rs = d.roundStatus;
    const bool roundOneAhead = rs.currentRound == 0 || (rs.currentRound == 1 && rs.roundsCompleted == 0);
    if (roundOneAhead &&
        m_questions.message(190, m_catalogue.message(190), Icon::Question, Buttons::OkCancel) != Answer::Ok)
        return false;
    return true;
}

bool PairingCommand::saved(ChangeTransaction &change, const QList<ChangeTransaction::File> &files)
{
    const Status written = change.save(files);
    return told(written);
}

bool PairingCommand::told(const Status &written)
{
    if (!written) {
        m_questions.beep();
        // A round deleted on the way was written by a unit of its own and stands.
        m_questions.message(0, m_session.notSavedText(written.failure(), m_roundDeleted), Icon::Critical);
    }
    return written.ok();
}

bool PairingCommand::savedWithRoomForRounds(ChangeTransaction &change, QList<ChangeTransaction::File> files)
{
    TournamentData &d = m_session.mutableData();
    TournamentHeader &h = d.header;
    const int rounds = std::max(h.rounds, d.roundStatus.currentRound);
    if (rounds <= h.maxRounds)
        return saved(change, files);

    Status written = Status::success();
    {
        // The tables grow to the rounds planned, as Setup grows them, with
        // the backup of a deleted pairing, in one unit: a header planning
        // more rounds than its tables hold is one no opening accepts.
        SaveUnit unit(m_session);
        m_session.bookkeeping().growRoundTables(rounds);
        files << ChangeTransaction::File::MatchTables << ChangeTransaction::File::Schedules;
        if (h.tableStartsByRound && d.tableStarts.count() > 0) {
            // Rounds to come start where the last one known does.
            const int last = d.tableStarts[d.tableStarts.count()];
            const int known = d.tableStarts.count();
            d.tableStarts.resize(rounds);
            for (int round = known + 1; round <= rounds; ++round)
                d.tableStarts[round] = last;
            files << ChangeTransaction::File::TableStarts;
        }
        written = change.save(files);
        if (written)
            written = unit.commit();
    }
    if (!written) {
        change.restore();
        emit m_session.dataChanged();
    }
    return told(written);
}

PairingCommand::Route PairingCommand::circuitSeededTurn()
{
    TournamentData &d = m_session.mutableData();
    TournamentHeader &h = d.header;
    RoundStatus &rs = d.roundStatus;
    const int active = TournamentFiles::countPlayerStatus(d);
    if (active == 32 && m_questions.message(0, QStringLiteral("Is this a Laurels Event (not a Portwell)?"),
                                            Icon::Question, Buttons::YesNo) == Answer::Yes) {
        ChangeTransaction change(m_session);
        h.rounds = std::max(h.rounds, 5);
        rs.roundsCompleted = std::max(h.rounds, 1);
        rs.currentRound = rs.roundsCompleted;
        // The raised rounds must survive the next opening as well.
        if (!savedWithRoomForRounds(change, {ChangeTransaction::File::RoundStatus, ChangeTransaction::File::Header}))
            return Route::None;
        return d.playoffSize() > 0 ? Route::PlayoffResults : Route::PlayoffOfThirtyTwo;
    }
    if (active == 2) {
        ChangeTransaction change(m_session);
        h.rounds = rs.roundsCompleted;
        if (!saved(change, {ChangeTransaction::File::Header}))
            return Route::None;
        m_questions.message(0, QStringLiteral("The Portwell is over"), Icon::Information);
        return Route::None;
    }
    return Route::Swiss;
}

bool PairingCommand::tournamentIsOver()
{
    const TournamentData &d = m_session.data();
    if (d.roundStatus.roundsCompleted < d.header.rounds || d.header.singleElimination)
        return false;
    QString text = m_catalogue.message(4) + QLatin1Char('\r');
    if (d.header.rounds < d.header.maxRounds)
        text += m_catalogue.message(5);
    m_questions.message(4, text, Icon::Information);
    return true;
}

bool PairingCommand::settleCurrentRound()
{
    m_roundDeleted = false;
    TournamentData &d = m_session.mutableData();
    if (!m_session.isOpen()) {
        m_questions.message(1, m_catalogue.message(1), Icon::Information);
        return false;
    }
    if (d.playerCount() == 0) {
        m_questions.message(31, m_catalogue.message(31), Icon::Exclamation);
        return false;
    }
    if (tournamentIsOver())
        return false;
    const RoundStatus &rs = d.roundStatus;
    if (rs.roundsCompleted < rs.currentRound) {
        const int current = rs.currentRound;
        const bool withResults = rs.resultsRound == current;
        m_questions.beep();
        if (withResults) {
            const QString text =
                m_catalogue.message(6) + QString::number(current) + QLatin1Char('\r') + m_catalogue.message(7);
            if (m_questions.message(6, text, Icon::Question, Buttons::OkCancel, m_catalogue.message(8)) != Answer::Ok)
                return false;
        } else if (m_questions.message(12, m_catalogue.message(12) + QString::number(current), Icon::Question,
                                       Buttons::OkCancel, m_catalogue.message(122), Answer::Cancel) != Answer::Ok) {
            return false;
        }
        const Status deleted = m_session.bookkeeping().backUpAndDeletePairing();
        if (!deleted && m_session.data().roundStatus.roundsCompleted >= current) {
            // A results window that went first saved the round it held, and
            // that completed it: a completed round is not deleted. Nothing
            // was refused, so the refusal alone is told.
            m_questions.beep();
            m_questions.message(0, deleted.failure().detail, Icon::Exclamation);
            return false;
        }
        if (!deleted) {
            // A results window that went with the round saved it first: what
            // it wrote stands, and is not told as unchanged.
            m_questions.beep();
            m_questions.message(0,
                                SaveMessages::roundNotPaired(deleted.failure(), m_session.context().language == 2,
                                                             m_session.actionWrotePart()),
                                Icon::Exclamation);
            return false;
        }
        m_roundDeleted = true;
        const int again = m_session.data().roundStatus.currentRound + 1;
        QString question = m_catalogue.message(1354) + QString::number(again);
        if (withResults)
            question = m_catalogue.message(9) + QString::number(again) + m_catalogue.message(10) + QLatin1Char('\r') +
                       question + QStringLiteral(" ?");
        if (m_questions.message(1354, question, Icon::Question, Buttons::YesNo) != Answer::Yes) {
            m_questions.message(1461,
                                m_catalogue.message(1461) + QString::number(m_session.data().roundStatus.currentRound),
                                Icon::Information);
            return false;
        }
        // The pairing window opens only on a round status the disk holds.
        Status saved = Status::success();
        {
            SaveUnit unit(m_session);
            saved = m_session.saveRoundStatus();
            if (saved)
                saved = unit.commit();
        }
        if (!saved) {
            // The deletion was written before and stands.
            m_questions.beep();
            m_questions.message(0,
                                SaveMessages::roundNotPaired(saved.failure(), m_session.context().language == 2, true),
                                Icon::Critical);
            return false;
        }
    } else if (!PairingRestore::backupHoldsRound(m_session, m_session.data().roundStatus.roundsCompleted + 1)) {
        // A backup lives only until the next pairing from a completed round,
        // unless it holds the pairing of the round now paired again (deleted
        // for a late entry or a change of byes): that one can still be restored.
        for (const char *stem : {"kold.dat", "bold.dat"}) {
            const QString backup = m_session.tournamentFile(QString::fromLatin1(stem));
            if (QFile::exists(backup))
                (void)m_session.files().removeFile(backup);
        }
    }
    m_session.requests().rangeStandings = 0;
    m_session.requestUnload({QStringLiteral("frmStanRange"), QStringLiteral("frmSpillere"), QStringLiteral("frmM1"),
                             QStringLiteral("frmM2")});
    // A window that goes saves what it holds first; refused, it stays with
    // it (the refusal is told when the command returns), and the pairing
    // waits for the organiser.
    return m_session.mayLetGo();
}

PairingCommand::Route PairingCommand::pairNextRound(const std::function<bool(Route)> &windowExists)
{
    TournamentData &d = m_session.mutableData();
    const TournamentHeader &h = d.header;
    if (m_session.isOpen())
        TournamentFiles::countPlayerStatus(d);
    if (!m_session.isOpen()) {
        m_questions.message(1, m_catalogue.message(1), Icon::Information);
        return Route::None;
    }
    if (d.playerCount() == 0) {
        m_questions.message(31, m_catalogue.message(31), Icon::Exclamation);
        return Route::None;
    }
    // Round 1 of pairing on enrollment belongs to the enrollment window.
    if (h.pairingOnEnrollment == 1 && d.roundStatus.roundsCompleted == 0) {
        m_questions.beep();
        m_questions.message(708, m_catalogue.message(708), Icon::Exclamation);
        return Route::None;
    }
    // The special single-elimination formats are played in the playoff windows.
    const int active = TournamentFiles::countPlayerStatus(d);
    if (h.circuitSeededElimination && active < 33) {
        if (d.playoffSize() == 32)
            return Route::PlayoffResults;
    } else if (h.eightPlayerElimination) {
        return d.playoffSize() > 0 ? Route::PlayoffResults : Route::PlayoffPairing;
    }

    // A finished tournament says so before any other check (teams, pods).
    if (tournamentIsOver())
        return Route::None;

    const bool team = h.teamEvent != 0;
    Route route = Route::Swiss;
    if (!team && d.roundStatus.draftPods == 1)
        route = Route::DraftPods;
    else if (!team && h.singleElimination)
        route = Route::SingleElimination;
    // The draft's own refusals come before anything is deleted; eight
    // players before round 1 play a playoff instead.
    if (route == Route::DraftPods) {
        route = draftPodsTurn();
        if (route == Route::None)
            return route;
    }
    // Nothing is deleted on the way to a window this program cannot open.
    if (windowExists && !windowExists(route))
        return Route::None;
    if (route == Route::PlayoffPairing)
        return route;
    // The teams are checked before a round is deleted, so an incomplete team
    // leads to the team window with the paired round still in place.
    if (team && !teamsArePairable())
        return m_session.requests().teamToShow > 0 ? Route::TeamManagement : Route::None;
    if (route == Route::SingleElimination && !eliminationAccepts())
        return Route::None;

    if (!settleCurrentRound())
        return Route::None;
    if (h.circuitSeededElimination) {
        const Route turn = circuitSeededTurn();
        if (turn != Route::Swiss)
            return turn;
    }
    if (route == Route::DraftPods)
        m_session.requestUnload({QStringLiteral("frmFreepod"), QStringLiteral("freepair4"), QStringLiteral("frmPbyPod"),
                                 QStringLiteral("frmRepair")});
    if (route == Route::SingleElimination && d.roundStatus.roundsCompleted == 0) {
        ChangeTransaction change(m_session);
        d.header.rounds = EliminationPairer::roundsFor(d.playerCount() - d.header.deletedCount);
        if (!savedWithRoomForRounds(change, {ChangeTransaction::File::Header}))
            return Route::None;
    }
    return route;
}

bool PairingCommand::stillPairs(Route route, int round)
{
    if (!m_session.isOpen()) {
        m_questions.message(1, m_catalogue.message(1), Icon::Information);
        return false;
    }
    TournamentData &d = m_session.mutableData();
    const TournamentHeader &h = d.header;
    const RoundStatus &rs = d.roundStatus;
    TournamentFiles::countPlayerStatus(d);
    if (d.playerCount() == 0) {
        m_questions.message(31, m_catalogue.message(31), Icon::Exclamation);
        return false;
    }
    if (h.pairingOnEnrollment == 1 && rs.roundsCompleted == 0) {
        m_questions.beep();
        m_questions.message(708, m_catalogue.message(708), Icon::Exclamation);
        return false;
    }
    if (tournamentIsOver())
        return false;
    const bool team = h.teamEvent != 0;
    const Route now = !team && rs.draftPods == 1     ? Route::DraftPods
                      : !team && h.singleElimination ? Route::SingleElimination
                                                     : Route::Swiss;
    // Another window paired the round (Ordered Pairing, a pairing window of
    // its own), completed it or changed how the tournament pairs.
    if (rs.currentRound != rs.roundsCompleted || rs.roundsCompleted + 1 != round || now != route) {
        m_questions.beep();
        m_questions.message(0, OvertakenWork::pairingWindowOvertaken(round, m_session.context().language == 2),
                            Icon::Exclamation);
        return false;
    }
    if (route == Route::DraftPods) {
        const Route turn = draftPodsTurn();
        if (turn == Route::PlayoffPairing) {
            m_questions.beep();
            m_questions.message(0, OvertakenWork::pairingWindowOvertaken(round, m_session.context().language == 2),
                                Icon::Exclamation);
        }
        if (turn != Route::DraftPods)
            return false;
    }
    if (team) {
        const bool pairable = teamsArePairable();
        m_session.requests().teamToShow = 0;
        if (!pairable)
            return false;
    }
    if (route == Route::SingleElimination) {
        if (d.playoffSize() > 0) {
            m_questions.message(1511, m_catalogue.message(1511), Icon::Information);
            return false;
        }
        if (activeAfterDeletion() <= 1) {
            m_questions.beep();
            m_questions.message(92, m_catalogue.message(92), Icon::Information);
            return false;
        }
    }
    return true;
}

PairingCommand::Route PairingCommand::draftPodsTurn()
{
    TournamentData &d = m_session.mutableData();
    if (d.roundStatus.roundsCompleted == 0) {
        const int active = TournamentFiles::countPlayerStatus(d);
        if (active < 14 && active != 8) {
            m_questions.beep();
            m_questions.message(837, m_catalogue.message(837), Icon::Exclamation);
            return Route::None;
        }
        if (d.header.sanctioned == 1 && active == 17) {
            m_questions.beep();
            m_questions.message(1446, m_catalogue.message(1446), Icon::Exclamation);
            return Route::None;
        }
        if (active == 8)
            return Route::PlayoffPairing;
    }
    if (d.pods.count() > 0) {
        // A player enrolled or re-entered after the pods were saved sits in
        // none: the pods would leave him without table or bye.
        std::vector<bool> seated(std::size_t(d.playerCount()) + 1, false);
        for (int pod = 1; pod <= d.pods.count(); ++pod) {
            for (int seat = 1; seat <= PodTable::MaxSeats; ++seat) {
                const int p = d.pods.seat(pod, seat);
                if (p >= 1 && p <= d.playerCount())
                    seated[std::size_t(p)] = true;
            }
        }
        for (int p = 1; p <= d.playerCount(); ++p) {
            if (std::as_const(d).players[p].status == PlayerStatus::Active && !seated[std::size_t(p)]) {
                m_questions.beep();
                m_questions.message(874, m_catalogue.message(874), Icon::Exclamation);
                return Route::None;
            }
        }
        return Route::DraftPods;
    }
    if (d.roundStatus.roundsCompleted == 0) {
        m_questions.message(844, m_catalogue.message(844), Icon::Information);
    } else {
        m_questions.beep();
        m_questions.message(845, m_catalogue.message(845), Icon::Exclamation);
    }
    return Route::None;
}

bool PairingCommand::teamsArePairable()
{
    const TournamentData &d = m_session.data();
    m_session.requests().teamToShow = 0;
    const int size = d.header.teamSize;
    if (size != 2 && size != 3) {
        m_questions.message(947, m_catalogue.message(947), Icon::Exclamation);
        return false;
    }
    if (d.teamCount() == 0) {
        m_questions.message(948, m_catalogue.message(948), Icon::Exclamation);
        return false;
    }
    // Held seats per team; a seat claimed twice counts as a fault as well.
    std::vector<std::array<int, 3>> held(std::size_t(d.teamCount()) + 1, std::array<int, 3>{0, 0, 0});
    for (int n = 1; n <= d.playerCount(); ++n) {
        const PlayerRecord &player = d.players[n];
        if (player.status != PlayerStatus::Active || player.teamNumber < 1 || player.teamNumber > d.teamCount() ||
            player.groupOrSeat < 1 || player.groupOrSeat > size)
            continue;
        ++held[std::size_t(player.teamNumber)][std::size_t(player.groupOrSeat - 1)];
    }
    for (int t = 1; t <= d.teamCount(); ++t) {
        if (d.teams[t].status != PlayerStatus::Active)
            continue;
        bool complete = true;
        for (int seat = 0; seat < size; ++seat)
            complete = complete && held[std::size_t(t)][std::size_t(seat)] == 1;
        if (!complete) {
            m_questions.beep();
            m_questions.message(
                777, m_catalogue.message(777) + QLatin1Char(' ') + QString::number(t) + m_catalogue.message(965),
                Icon::Exclamation);
            m_session.requests().teamToShow = t;
            return false;
        }
    }
    return true;
}

} // namespace scv
