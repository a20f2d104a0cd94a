#pragma once

#include "catalogue/MessageCatalogue.h"
#include "support/SessionFixture.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace scv {

// The shape of a results test's tournament: round 1 of 3 is paired, table t
// seating entrants 2t-1 and 2t; an odd last entrant has the bye. Players are
// "Player 01" ...; in a team event (teamSize 2 or 3) entrants are teams
// "Team 1" ... of consecutive players. Match points 3/1, no game points.
// adjust may change anything before the files are written (pods included).
struct PairedEvent
{
    int entrants = 6; // players, or teams in a team event
    int teamSize = 0; // 0: an individual event
    std::function<void(TournamentData &)> adjust;
};

// Round 1 of entrants completed, every table won 2-0 by its first seat, and
// round 2 paired as round 1 was (table t seating 2t-1 and 2t) and current,
// without results; resultsRound is the round of the last results saved, as
// the round status holds it.
PairedEvent secondRoundPaired(int entrants, int resultsRound);

// The program around one results tournament (code RE01 in the fixture's data
// folder): opens sessions on it as often as a test needs, each reading
// everything from disk again, with standings that count their runs (the
// fixture's own session stays closed).
struct ResultsBench : SessionFixture
{
    MessageCatalogue catalogue;
    int standingsRuns = 0;

    // Writes the tournament; false on any failure.
    [[nodiscard]] bool writeEvent(const PairedEvent &shape);
    // A session with the tournament open; null when it does not open.
    std::unique_ptr<TournamentSession> open();
    // The path of the tournament's file of stem (re01 -> RE01re01, kamp.dat ...).
    QString file(const QString &stem) const;
    // The bytes of that file; empty when it does not exist.
    QByteArray read(const QString &stem) const;
};

// A results tournament on disk, a session on it and a results flow (the
// entry flow or the winner flow) over that session.
template <typename Flow> struct FlowBench : ResultsBench
{
    std::unique_ptr<TournamentSession> session;
    std::unique_ptr<Flow> flow;

    bool start(const PairedEvent &shape)
    {
        if (!writeEvent(shape))
            return false;
        session = open();
        if (!session)
            return false;
        flow = std::make_unique<Flow>(*session, prompter, catalogue);
        return true;
    }
    const TournamentData &data() const { return session->data(); }
};

} // namespace scv
