/*
 * Puts a whole program around the standings commands with one tournament written to disk and
 * opened. The constructor builds the lifecycle before the commands, which need its host, and opens
 * the tournament last. Failures do not throw: a test has to check opened before it runs a command.
 */
#pragma once

// The program around the standings commands with one tournament open, for
// the standings window tests.

#include "../../engine/standings/StandingsFixture.h"
#include "support/SeededRandom.h"
#include "support/SessionFixture.h"
#include "windows/core/MainWindow.h"
#include "windows/core/TournamentLifecycle.h"
#include "windows/standings/StandingsCommands.h"

#include <QTableWidget>
#include <memory>

namespace scv {

inline test::StandingsFixture fourPlayers()
{
    // Player 1 wins and then has the bye, players 2 and 3 draw 1-1 in round 2, and player 4 only
    // has his lost match.
    test::StandingsFixture f(4, 3, 1);
    f.match(1, 1, 2, 2, 0).match(1, 3, 4, 2, 1).bye(2, 1).match(2, 2, 3, 1, 1, 1);
    f.completed(2);
    return f;
}

// The program around the standings commands, with one tournament open.
struct Program : SessionFixture
{
    explicit Program(TournamentData data)
    {
        data.header.name = QStringLiteral("Standings test");
        const bool written = writeTournament(data, QStringLiteral("ST01"));
        window = &mainWindow();
        lifecycle = std::make_unique<TournamentLifecycle>(*window, session, random);
        commands = std::make_unique<StandingsCommands>(*window, session, lifecycle->host());
        opened = written && open(QStringLiteral("ST01"));
    }
    // Null while no standings window is open.
    QTableWidget *grid() const { return commands->window() ? commands->window()->grid() : nullptr; }

    SeededRandom random{5};
    MainWindow *window = nullptr;
    std::unique_ptr<TournamentLifecycle> lifecycle;
    std::unique_ptr<StandingsCommands> commands;
    bool opened = false;
};

inline QString cell(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item != nullptr ? item->text() : QString();
}

} // namespace scv
