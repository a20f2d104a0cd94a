/*
 * Writes the byes, pairings and standings needed by a player who enters after round 1 was paired,
 * working on the session's shared tournament data. With rounds completed, grantCompletedRoundByes
 * fills the schedule in memory; after enrollment completeAfterCompletedRounds saves it, or
 * discardPendingEntries wipes it when the entry stops. With round 1 still open, choiceFits screens
 * the choice and placeInRoundOne changes the schedule and tables, or deleteRoundOnePairing takes
 * the pairing away.
 */
#include "registration/LateEntry.h"

#include "catalogue/MessageCatalogue.h"
#include "session/RoundBookkeeping.h"
#include "session/TournamentSession.h"

#include <algorithm>

namespace scv {

LateEntry::LateEntry(TournamentSession &session) : m_session(session)
{
}

void LateEntry::clearEntries(int number)
{
    ScheduleTable &schedule = m_session.mutableData().schedule;
    // Numbers outside the schedule are ignored, so discardPendingEntries may be called even when
    // no slot is left for a newcomer.
    if (number < 1 || number > schedule.entrantCount())
        return;
    for (int round = 1; round <= schedule.roundCount(); ++round) {
        schedule.setOpponent(round, number, 0);
        schedule.setMatchPoints(round, number, 0);
    }
}

void LateEntry::giveBye(int round, int number)
{
    TournamentData &d = m_session.mutableData();
    d.schedule.setOpponent(round, number, ByeOpponent);
    d.schedule.setMatchPoints(round, number, d.header.byePoints);
}

void LateEntry::grantCompletedRoundByes(int typedByes, const std::function<bool(int round)> &grantBye)
{
    TournamentData &d = m_session.mutableData();
    const int number = d.playerCount() + 1;
    if (number > d.schedule.entrantCount())
        return;
    // The slot may hold what an abandoned entry left behind.
    clearEntries(number);
    const int completed = std::min(d.roundsCompleted(), d.schedule.roundCount());
    for (int round = 1; round <= completed; ++round) {
        // grantBye is not called for rounds the typed byes cover, and an empty function grants
        // nothing. With typedByes 1 and three rounds completed, round 1 is a bye and rounds 2 and
        // 3 are asked.
        if (round <= typedByes || (grantBye && grantBye(round)))
            giveBye(round, number);
    }
    m_session.requestUnload({QStringLiteral("vis_sp")});
}

bool LateEntry::furtherRoundPaired() const
{
    const TournamentData &d = m_session.data();
    return d.roundsCompleted() < d.currentRound();
}

void LateEntry::discardPendingEntries()
{
    clearEntries(m_session.data().playerCount() + 1);
}

Status LateEntry::completeAfterCompletedRounds(int newPlayer)
{
    (void)newPlayer;
    const Status schedules = m_session.saveSchedules();
    if (!schedules.ok())
        return schedules;
    SessionRequests &requests = m_session.requests();
    requests.provisionalStandings = 0;
    requests.listingCode = 1;
    requests.rangeStandings = 0;
    m_session.recomputeStandings();
    const Status players = m_session.savePlayers();
    if (!players.ok())
        return players;
    return m_session.saveMatchTables();
}

int LateEntry::roundOnePlayingCount() const
{
    int count = 0;
    for (const PlayerRecord &player : m_session.data().players) {
        // Ten active players, one of them with awarded byes, give 9. That is odd, so choicePrompt
        // shows messages 354 to 356 instead of 357.
        if (player.status == PlayerStatus::Active && player.awardedByes <= 0)
            ++count;
    }
    return count;
}

QString LateEntry::choicePrompt(const MessageCatalogue &catalogue) const
{
    const QChar cr = QLatin1Char('\r');
    QString text = catalogue.message(351) + cr + cr + catalogue.message(352) + cr + catalogue.message(353) + cr;
    if (roundOnePlayingCount() % 2 == 1)
        text += catalogue.message(354) + cr + catalogue.message(355) + cr + catalogue.message(356) + cr;
    else
        text += catalogue.message(357) + cr;
    return text + cr + catalogue.message(358);
}

bool LateEntry::roundOneHasResults() const
{
    const TournamentData &d = m_session.data();
    if (d.roundStatus.resultsRound == 1)
        return true;
    if (d.matches.roundCount() < 1)
        return false;
    for (int t = 1; t <= d.matches.tableCount(); ++t) {
        // Game counts are looked at only on tables in use, so leftovers on an unused table do not
        // pass for results.
        if (d.matches.value(1, MatchTable::TableUsed, t) < 1)
            continue;
        for (int item = MatchTable::GamesWonA; item <= MatchTable::GamesDrawn; ++item)
            if (d.matches.value(1, item, t) != 0)
                return true;
    }
    return false;
}

Status LateEntry::deleteRoundOnePairing()
{
    // The pairing is kept as the backup that Restore Previous Pairings brings back.
    const Status deleted = m_session.bookkeeping().backUpAndDeletePairing();
    // The round numbers go back to 0 only once the deletion has succeeded; after a failure they
    // still describe the pairing.
    if (!deleted.ok())
        return deleted;
    RoundStatus &status = m_session.mutableData().roundStatus;
    status.currentRound = 0;
    status.resultsRound = 0;
    return m_session.saveRoundStatus();
}

bool LateEntry::choiceFits(int choice, int awardedByes) const
{
    if (choice == PairWithBye)
        return awardedByes <= 0;
    if (choice == ByeThroughByesField)
        return awardedByes > 0;
    return false;
}

Status LateEntry::placeInRoundOne(int newPlayer, int choice)
{
    TournamentData &d = m_session.mutableData();
    if (!d.players.contains(newPlayer) || newPlayer > d.schedule.entrantCount() || d.schedule.roundCount() < 1)
        return Status::fail(363, QStringLiteral("player %1 cannot be placed in round 1").arg(newPlayer));
    clearEntries(newPlayer);
    // The newcomer is already among the players and, when PairWithBye fits him, is part of the
    // count, so 1 is taken off. With nine others playing, (10 - 1) % 2 is 1 and one of them has
    // the regular bye.
    const bool oddCount = (roundOnePlayingCount() - 1) % 2 == 1; // counted before the newcomer
    if (choice == PairWithBye && oddCount) {
        int byePlayer = 0;
        for (int i = 1; i < newPlayer && byePlayer == 0; ++i) {
            // A player whose bye comes from awarded byes keeps it; only the regular bye is open
            // for pairing.
            if (d.schedule.opponent(1, i) == ByeOpponent && d.players[i].awardedByes == 0)
                byePlayer = i;
        }
        int table = 0;
        for (int t = 1; t <= d.matches.tableCount() && table == 0; ++t) {
            if (d.matches.value(1, MatchTable::TableUsed, t) == 0)
                table = t;
        }
        // Without the regular bye (or a free table) he is enrolled without a
        // round-1 opponent.
        if (byePlayer > 0 && table > 0) {
            d.schedule.setOpponent(1, byePlayer, newPlayer);
            // The bye points are taken back, since both players now have a game to play.
            d.schedule.setMatchPoints(1, byePlayer, 0);
            d.schedule.setOpponent(1, newPlayer, byePlayer);
            d.schedule.setMatchPoints(1, newPlayer, 0);
            // A used table holds its own number here; 0 is what the search above takes as free.
            d.matches.setValue(1, MatchTable::TableUsed, table, table);
            d.matches.setValue(1, MatchTable::PlayerA, table, byePlayer);
            d.matches.setValue(1, MatchTable::PlayerB, table, newPlayer);
        }
    } else {
        // PairWithBye also ends here on an even count: with eight others paired among themselves,
        // the ninth has no opponent and gets the bye himself.
        giveBye(1, newPlayer);
    }
    const Status schedules = m_session.saveSchedules();
    if (!schedules.ok())
        return schedules;
    const Status matches = m_session.saveMatchTables();
    if (!matches.ok())
        return matches;
    return m_session.savePlayers();
}

} // namespace scv
