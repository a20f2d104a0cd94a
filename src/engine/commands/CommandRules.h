#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace scv {

struct TournamentData;

// The preconditions of the main window's commands, in their fixed order, as
// data: the first check that fails ends the command with its refusal and
// nothing changes. A refusal may beep, show one catalogue message with an
// icon, do both, or do nothing at all ("nothing happens").
namespace CommandRules {

enum class Icon { Information, Exclamation, Stop };

struct Refusal
{
    bool beep = false;
    int message = 0; // 0: no message box
    Icon icon = Icon::Information;

    bool isSilent() const { return !beep && message == 0; }
    bool operator==(const Refusal &other) const = default;
};

// What the checks read: whether a tournament is open and its data (a closed
// session holds reset data).
struct State
{
    bool open = false;
    const TournamentData *data = nullptr;
};

// The first failing check of command (a menu item's object name), or nullopt
// when every check holds. Some commands check in two stages around a question;
// their second stage is named command + ":2". Unknown names have no checks.
std::optional<Refusal> check(const QString &command, const State &state);

// Every command name the table knows (for tests and for wiring).
QStringList commands();

// Entrants that count as active: players with status 0, or in a team event the
// players of active teams.
int activePlayers(const TournamentData &data);

} // namespace CommandRules

} // namespace scv
