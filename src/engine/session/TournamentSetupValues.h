#pragma once

// Values shared by the files of the tournament setup.

#include "files/SequentialText.h"
#include "session/TournamentSetup.h"

#include <QString>
#include <cmath>
#include <optional>

namespace scv::setupvalues {

inline constexpr int RoundLimit = 28; // Setup raises the rounds up to this
inline const QString CR = QStringLiteral("\r");

// A typed number: plain decimal only ("nan", "inf", hex and the like are
// not numbers here), within +-1e9. Every number of the window is whole, so a
// fraction ("2.5") is refused rather than rounded (the files round a fraction
// to even, a typed one would round otherwise), and so is an exponent form
// ("2e1"), which looks like no number the organiser means. "2.0" is 2.
inline bool readWholeNumber(const QString &text, int *value)
{
    if (text.contains(u'e', Qt::CaseInsensitive))
        return false;
    const std::optional<double> v = SequentialText::numericValue(text);
    if (!v || *v < -1e9 || *v > 1e9 || *v != std::trunc(*v))
        return false;
    *value = int(*v);
    return true;
}

inline constexpr TournamentSetup::Box PointBoxes[] = {TournamentSetup::Box::GameWin,   TournamentSetup::Box::GameDraw,
                                                      TournamentSetup::Box::GameLoss,  TournamentSetup::Box::MatchWin,
                                                      TournamentSetup::Box::MatchDraw, TournamentSetup::Box::MatchLoss};

} // namespace scv::setupvalues
