#pragma once

#include "common/Result.h"
#include "session/TournamentSession.h"

#include <QString>
#include <functional>

namespace scv::tools {

// A scripted round day run through the engine as the windows run it: opens
// the tournament (replaying the journals of an interrupted round as the
// results window does), and until the last round is completed pairs each
// round (a fixed seed per round), enters the result of every table with a
// drop in round 2, and leaves the results entry, which completes the round
// and its standings. Every run is the same for the same tournament, so a
// run interrupted anywhere can be resumed by running again. The clock is
// fixed, so the files of two runs match byte for byte.
class RoundDay
{
public:
    struct Events
    {
        // A result or drop the engine has confirmed (it is on disk):
        // "result <round> <index> <games A> <games B> <drawn>" (items 4 to 6
        // as stored) or "drop <player> <round>".
        std::function<void(const QString &line)> confirmed;
        // After opening, after each save and after each step.
        std::function<void()> step;
    };

    static QString code() { return QStringLiteral("FI01"); }
    // Writes a new tournament of `players` players and `rounds` rounds (none
    // paired) into folder.
    static Status create(const QString &folder, int players, int rounds);
    // Opens the tournament of the session's data folder as an organiser who
    // goes on with the day: Yes to each question of the opening (a save left
    // unfinished, the tournament marked open after a kill).
    static TournamentSession::OpenResult open(TournamentSession &session);

    RoundDay(QString folder, Events events);
    // Runs the day to its end; fails when the tournament does not open or a
    // step is refused.
    Status run();

private:
    QString m_folder;
    Events m_events;
};

} // namespace scv::tools
