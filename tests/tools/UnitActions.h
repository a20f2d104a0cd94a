#pragma once

#include "common/Result.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace scv::tools {

// Actions that rewrite several files of a tournament as one unit, each run
// on a tournament prepared for it, as the windows run them: Setup raising
// the rounds above the size of the round tables (a round day of three
// rounds played, then five rounds), and Save Pods (new pods made for a
// draft of twenty). Used by the test that kills them at each file-system
// step; the same run always writes the same files.
class UnitActions
{
public:
    enum class Action { SetupRaisesRounds, SavePods };

    static QStringList names();
    static std::optional<Action> fromName(const QString &name);
    static QString name(Action action);

    // Writes the tournament of RoundDay::code() as it is before the action
    // into folder (opened and closed once, as the program leaves it).
    static Status prepare(const QString &folder, Action action);
    // Opens the tournament, runs the action and closes it; fails when the
    // tournament does not open or the action does not save.
    static Status run(const QString &folder, Action action);
};

} // namespace scv::tools
