/*
 * Carries a disqualification from the organiser's answer to the saved files. run() only asks and
 * hands back a Decision; enterPenalty() takes that Decision with the penalty and does the storing,
 * so the player given to run() must be the one named in the penalty. store() changes the session's
 * data in place, keeps copies from before its first change and puts them back if a step fails. The
 * log line comes after the save, so its failure is reported separately. enforce() is the same
 * store and log without a dialog.
 */
#include "sanctioning/Disqualification.h"

#include "catalogue/MessageCatalogue.h"
#include "files/TournamentData.h"
#include "ports/Questions.h"
#include "sanctioning/PenaltyRegister.h"
#include "session/SaveUnit.h"
#include "session/TournamentSession.h"

#include <QStringList>

namespace scv {

namespace {

// Player numbers start at 1, so 0 and anything above the player count are turned away before they
// are used as an index.
bool isPlayer(const TournamentData &data, int number)
{
    return number >= 1 && number <= data.playerCount();
}

} // namespace

bool Disqualification::isEnforced(const TournamentData &data)
{
    return data.header.teamEvent == 0 && !data.header.singleElimination && data.currentRound() >= 1;
}

// The first used table that seats the player decides the answer; later tables are not looked at.
int Disqualification::tableWithoutResult(const TournamentData &data, int player)
{
    const int round = data.currentRound();
    if (round < 1 || round > data.matches.roundCount())
        return 0;
    // Two players fill a table, so 9 players give at most 4 tables to search; the match table's
    // own table count caps this as well.
    const int tables = std::min(data.playerCount() / 2, data.matches.tableCount());
    for (int t = 1; t <= tables; ++t) {
        if (data.matches.value(round, MatchTable::TableUsed, t) < 1)
            continue;
        if (data.matches.value(round, MatchTable::PlayerA, t) != player &&
            data.matches.value(round, MatchTable::PlayerB, t) != player)
            continue;
        return data.matches.hasResult(round, t) ? 0 : t;
    }
    return 0;
}

QString Disqualification::missingResultText(const MessageCatalogue &catalogue, int table)
{
    return catalogue.message(938) + QString::number(table) + catalogue.message(940);
}

QString Disqualification::kindPrompt(const TournamentData &data, const MessageCatalogue &catalogue, int player)
{
    const QString name = isPlayer(data, player) ? data.players[player].displayName : QString();
    return QString::number(player) + QLatin1Char(' ') + name + QStringLiteral("\r\r") + catalogue.message(1693);
}

// The text is trimmed and read as a number, so " 2 " and "2.0" both mean WithPrize, "abc" and "-1"
// mean Stop, and "1.5" or "3" falls through to AskAgain.
Disqualification::Answer Disqualification::readAnswer(const std::optional<QString> &typed)
{
    if (!typed)
        return Answer::Stop;
    bool numeric = false;
    const double value = typed->trimmed().toDouble(&numeric);
    if (!numeric || value <= 0)
        return Answer::Stop;
    if (value == 1)
        return Answer::WithoutPrize;
    if (value == 2)
        return Answer::WithPrize;
    return Answer::AskAgain;
}

std::optional<Failure> Disqualification::withPrizeRefusal(const TournamentData &data, const MessageCatalogue &catalogue,
                                                          int player)
{
    if (!isPlayer(data, player))
        return Failure{1075, catalogue.message(1075)};
    const int status = data.players[player].status;
    switch (status) {
    case PlayerStatus::Active:
        return std::nullopt;
    case PlayerStatus::MissedCut:
        return Failure{1617, catalogue.message(1617)};
    case PlayerStatus::Deleted:
        return Failure{370, catalogue.message(370)};
    case PlayerStatus::Disqualified:
        return Failure{1144, catalogue.message(1144)};
    // Any other status is taken as the round after which the player left, which is also what
    // store() writes for a DQ with prize. Status 3 therefore puts a 3 into the refusal text.
    default:
        break;
    }
    if (catalogue.language() == MessageCatalogue::Japanese)
        return Failure{1521, QStringLiteral("このプレイヤーは、ラウンド ") + QString::number(status) +
                                 QStringLiteral("の後に退出しています")};
    return Failure{1521, catalogue.message(1521) + QString::number(status)};
}

Disqualification::Outcome Disqualification::enforce(TournamentSession &session, int player, Kind kind,
                                                    const std::optional<PenaltyRecord> &penalty)
{
    Outcome outcome = store(session, player, kind, penalty);
    if (outcome.saved)
        outcome.afterwards = log(session, player, kind);
    return outcome;
}

Disqualification::Outcome Disqualification::store(TournamentSession &session, int player, Kind kind,
                                                  const std::optional<PenaltyRecord> &penalty)
{
    Outcome outcome;
    TournamentData &data = session.mutableData();
    if (!isPlayer(data, player)) {
        outcome.saved = Status::fail(0, QStringLiteral("Player %1 is not enrolled").arg(player));
        return outcome;
    }
    const int previous = data.players[player].status;
    const int round = data.currentRound();
    // Whole copies are taken before anything is changed, because entering the penalty and emptying
    // the seat both alter these tables in place.
    const NumberedList<PenaltyRecord> penaltiesBefore = data.penalties;
    const PodTable podsBefore = data.pods;
    // Used by every failure path after the first change. It restores the data in memory and clears
    // the slot, so the caller never gets the number of a penalty that was taken back.
    const auto takeBack = [&] {
        data.players[player].status = previous;
        data.penalties = penaltiesBefore;
        data.pods = podsBefore;
        outcome.slot = 0;
    };
    // The status, the penalty and the player's empty pod seat are written
    // together, before anything tells of the DQ or logs it: a file the disk
    // refuses leaves all of them as they were.
    SaveUnit unit(session);
    // For a DQ with prize the status is the current round itself: given in round 4, the player's
    // status becomes 4.
    data.players[player].status = kind == Kind::WithoutPrize ? PlayerStatus::Disqualified : round;
    if (penalty) {
        // A refused penalty ends the work here, before the players file is saved, so no DQ is
        // stored without its penalty.
        const Result<int> entered = PenaltyRegister(session).enter(*penalty);
        if (!entered) {
            takeBack();
            outcome.saved = entered.failure();
            return outcome;
        }
        outcome.slot = entered.value();
    }
    outcome.saved = session.savePlayers();
    // The first pod that seats the player loses him; the other seats stay.
    if (outcome.saved && data.roundStatus.draftPods == 1) {
        // A player found in no pod leaves the pods untouched, and savePods() is then not called.
        for (int pod = 1; pod <= data.pods.count(); ++pod) {
            int seat = 0;
            // The search stops as soon as seat is no longer 0, so seat holds the first seat with
            // this player.
            for (int s = 1; s <= PodTable::MaxSeats && seat == 0; ++s)
                seat = data.pods.seat(pod, s) == player ? s : 0;
            if (seat == 0)
                continue;
            // Seats are numbered from 1 but stored from FirstSeat on, hence the minus 1: seat 3 is
            // item FirstSeat + 2.
            data.pods.setItem(pod, PodTable::FirstSeat + seat - 1, 0);
            // The count is taken again from the seats that are still filled, so it agrees with
            // them whatever was stored before.
            int seated = 0;
            for (int s = 1; s <= PodTable::MaxSeats; ++s)
                seated += data.pods.seat(pod, s) > 0 ? 1 : 0;
            data.pods.setItem(pod, PodTable::SeatedCount, seated);
            outcome.saved = session.savePods();
            break;
        }
    }
    if (outcome.saved)
        outcome.saved = unit.commit();
    // One check covers a failure of the players file, the pods or the commit, since each later
    // step runs only if the earlier one succeeded.
    if (!outcome.saved) {
        takeBack();
        return outcome;
    }
    // Asked for only after the commit, so a failed save closes no window.
    session.requestUnload({QStringLiteral("frmSpillere"), QStringLiteral("vis_sp"), QStringLiteral("frmStilling")});
    return outcome;
}

Status Disqualification::log(TournamentSession &session, int player, Kind kind)
{
    const TournamentData &data = session.data();
    const QString what = kind == Kind::WithoutPrize ? QStringLiteral("DQ without prize: Round ")
                                                    : QStringLiteral("DQ with prize: Round ");
    const QString name = isPlayer(data, player) ? data.players[player].displayName : QString();
    return session.appendLog(what + QString::number(data.currentRound()) + QStringLiteral(", ") +
                             QString::number(player) + QLatin1Char(' ') + name + QLatin1Char(' '));
}

// Each early return after the isEnforced() test hands back a Decision with record still false, so
// a missing result, a cancelled question or a refusal also keeps the penalty out of the register.
Disqualification::Decision Disqualification::run(TournamentSession &session, const MessageCatalogue &catalogue,
                                                 Questions &questions, int player)
{
    Decision decision;
    const TournamentData &d = session.data();
    if (!isEnforced(d)) {
        decision.record = true;
        return decision;
    }
    if (const int table = tableWithoutResult(d, player); table > 0) {
        questions.beep();
        questions.message(938, missingResultText(catalogue, table), Questions::Icon::Information);
        return decision;
    }
    session.requestUnload({QStringLiteral("frmSpillere")});
    Answer answer = Answer::AskAgain;
    while (answer == Answer::AskAgain)
        answer = readAnswer(questions.input(1693, kindPrompt(d, catalogue, player), {}, QStringLiteral("1")));
    if (answer == Answer::Stop)
        return decision;
    const bool withPrize = answer == Answer::WithPrize;
    if (withPrize) {
        // Only a DQ with prize is checked against the status; one without prize goes ahead
        // whatever the status is.
        if (const std::optional<Failure> refusal = withPrizeRefusal(d, catalogue, player)) {
            questions.message(refusal->messageNumber, refusal->detail, Questions::Icon::Exclamation);
            return decision;
        }
    }
    decision.record = true;
    decision.enforce = withPrize ? Kind::WithPrize : Kind::WithoutPrize;
    return decision;
}

std::optional<int> Disqualification::enterPenalty(TournamentSession &session, const MessageCatalogue &catalogue,
                                                  Questions &questions, const PenaltyRecord &penalty,
                                                  const Decision &decision)
{
    if (!decision.record)
        return std::nullopt;
    // No DQ goes with this penalty, so it goes straight into the register and the player's status
    // stays as it is.
    if (!decision.enforce) {
        const Result<int> slot = PenaltyRegister(session).enter(penalty);
        if (!slot) {
            questions.message(slot.failure().messageNumber, slot.failure().detail, Questions::Icon::Critical);
            return std::nullopt;
        }
        return slot.value();
    }
    Outcome outcome;
    {
        // The scope ends before any message is shown, so the busy state covers the storing alone.
        const BusyScope busy(questions);
        outcome = store(session, penalty.playerNumber, *decision.enforce, penalty);
    }
    if (!outcome.saved) {
        questions.message(outcome.saved.failure().messageNumber, outcome.saved.failure().detail,
                          Questions::Icon::Critical);
        return std::nullopt;
    }
    // Saved, then told, then logged.
    if (decision.enforce == Kind::WithPrize)
        questions.message(1690, catalogue.message(1690), Questions::Icon::None);
    // The DQ is already saved here, so a failed log line is shown but the slot is still returned.
    // store() and log() are called separately, instead of enforce(), to let the message come
    // between them.
    if (const Status logged = log(session, penalty.playerNumber, *decision.enforce); !logged)
        questions.message(logged.failure().messageNumber, logged.failure().detail, Questions::Icon::Exclamation);
    return outcome.slot;
}

} // namespace scv
