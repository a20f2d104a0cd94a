#pragma once

// What the tests of the changes a window holds until its save share: the
// ways such a change is laid down, and the small Swiss events they open.

#include "windows/endtoend/HeaderScenes.h"

namespace scv::endtoend {

// How a window's held change is laid down.
struct Applying
{
    const char *name;
    std::function<void(ListingProgram &, QWidget *window)> apply;
    // A closing: the window asks about its work (1005) first.
    bool asks = false;
    // The tournament closes once the window has gone.
    bool closesTheTournament = false;
};

// The ways of a window: its save, its close box, Close Tournament, Exit, and
// where the window has one, its own exit button (which asks, as Escape does).
inline QList<Applying> applyings(const char *window, const char *save, const char *exit = nullptr)
{
    QList<Applying> ways = {
        {"its save", [save](ListingProgram &, QWidget *form) { press(form, save); }},
        {"its close box", [window](ListingProgram &program, QWidget *) { closeByItsBox(program, window); }, true},
        {"Close Tournament", [](ListingProgram &program, QWidget *) { program.run("mnu_q"); }, true, true},
        {"Exit", [](ListingProgram &program, QWidget *) { program.run("mnu_exit"); }, true, true},
    };
    if (exit != nullptr) {
        ways << Applying{"its exit button", [exit](ListingProgram &, QWidget *form) { press(form, exit); }, true}
             << Applying{"Escape", [](ListingProgram &, QWidget *form) { pressEscape(form); }, true};
    }
    return ways;
}

// The program open on the tournament build writes (over the standings
// fixture's folder).
inline std::unique_ptr<ListingProgram> programOn(const std::function<void(const QString &)> &build)
{
    test::WalkCommand command{};
    command.name = "waiting changes";
    command.fixture = "standings";
    command.build = build;
    return test::programFor(command);
}

// Ann, Bob, Cid and Dan Lee enrolled in event.
inline SmallSwissEvent fourPlayers(SmallSwissEvent event = SmallSwissEvent())
{
    return event.player(QStringLiteral("Ann"), QStringLiteral("Lee"))
        .player(QStringLiteral("Bob"), QStringLiteral("Lee"))
        .player(QStringLiteral("Cid"), QStringLiteral("Lee"))
        .player(QStringLiteral("Dan"), QStringLiteral("Lee"));
}

// A private Swiss of four on game points (2 a game won, 1 drawn; 3 for a
// bye), not yet paired.
inline SmallSwissEvent gamePointsOfFour()
{
    return fourPlayers(SmallSwissEvent().with([](TournamentHeader &h) {
        h.matchPointSystem = 0;
        h.tiebreakerSystem = 0;
        h.gameWinPoints = 2;
        h.gameDrawPoints = 1;
        h.gameLossPoints = 0;
        h.byePoints = 3;
    }));
}

// A sanctioned Swiss in Standard (win percentage), with no player yet.
inline SmallSwissEvent sanctionedStandard()
{
    return SmallSwissEvent().sanctioned().with([](TournamentHeader &h) {
        h.formatCode = 16;
        h.tiebreakerSystem = 1;
    });
}

} // namespace scv::endtoend
