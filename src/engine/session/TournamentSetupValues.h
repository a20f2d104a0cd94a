#pragma once

// Values shared by the files of the tournament setup.

#include "session/TournamentSetup.h"

#include <QString>
#include <cmath>

namespace scv::setupvalues {

inline constexpr int RoundLimit = 28; // Setup raises the rounds up to this
inline const QString CR = QStringLiteral("\r");

inline bool readNumber(const QString &text, int *value)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || v < -1e9 || v > 1e9)
        return false;
    *value = int(std::lround(v));
    return true;
}

// As readNumber, but a number with a fraction ("2.5") is not taken.
inline bool readWholeNumber(const QString &text, int *value)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || v < -1e9 || v > 1e9 || v != std::trunc(v))
        return false;
    *value = int(v);
    return true;
}

inline constexpr TournamentSetup::Box PointBoxes[] = {TournamentSetup::Box::GameWin,   TournamentSetup::Box::GameDraw,
                                                      TournamentSetup::Box::GameLoss,  TournamentSetup::Box::MatchWin,
                                                      TournamentSetup::Box::MatchDraw, TournamentSetup::Box::MatchLoss};

} // namespace scv::setupvalues
