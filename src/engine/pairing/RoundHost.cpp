/*
 * Forwards each call of a pairing run to the tournament session, so the run works on the session's
 * own data, bookkeeping and log.
 */
#include "pairing/RoundHost.h"

#include "session/RoundBookkeeping.h"
#include "session/TournamentSession.h"

namespace scv {

TournamentData &SessionRoundHost::data()
{
    return m_session.mutableData();
}

Status SessionRoundHost::updateRoundStatus()
{
    return m_session.bookkeeping().updateRoundStatus();
}

Status SessionRoundHost::appendLog(const QString &text)
{
    return m_session.appendLog(text);
}

void SessionRoundHost::recomputeStandings()
{
    // Set before the call so that the recomputation runs with this listing code in place.
    m_session.requests().listingCode = 1;
    m_session.recomputeStandings();
}

} // namespace scv
