#pragma once

#include "common/Result.h"

#include <QString>

namespace scv {

class TournamentSession;
struct TournamentData;

// What a pairing run needs of whoever holds the tournament: the data, the
// round bookkeeping that saves a new round, the log and the standings. The
// program passes the session (SessionRoundHost); tools pass their own files.
class RoundHost
{
public:
    virtual ~RoundHost() = default;
    virtual TournamentData &data() = 0;
    // Recounts the rounds and saves the match, schedule and round-status
    // files; the first save that failed, if any.
    virtual Status updateRoundStatus() = 0;
    // Appends text followed by the date and time to the tournament log.
    virtual Status appendLog(const QString &text) = 0;
    // Recomputes the standings by the tournament's systems (current standings).
    virtual void recomputeStandings() = 0;
};

// The session as a RoundHost.
class SessionRoundHost : public RoundHost
{
public:
    explicit SessionRoundHost(TournamentSession &session) : m_session(session) {}
    TournamentData &data() override;
    Status updateRoundStatus() override;
    Status appendLog(const QString &text) override;
    void recomputeStandings() override;

private:
    TournamentSession &m_session;
};

} // namespace scv
