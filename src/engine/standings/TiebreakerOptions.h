#pragma once

#include <QString>

namespace scv {

struct TournamentData;

// The tiebreaker options of a tournament as the options window shows and
// stores them: the system chosen by hand (win percentage or sum of ratios),
// the four point values used for the tiebreakers only, and whether the
// tiebreakers and the re-pairing control restart after a cut.
namespace TiebreakerOptions {

enum class Choice { WinPercentage, SumOfRatios, Neither };

// What the window shows when it opens.
struct Form
{
    Choice choice = Choice::WinPercentage;
    bool winPercentageEnabled = true;
    bool sumOfRatiosEnabled = true;
    bool valuesShown = true;     // the four boxes and their labels
    bool gameValuesShown = true; // hidden in team tournaments
    bool valuesLocked = false;   // sanctioned: the boxes cannot be edited
    QString gameWin, gameDraw, matchWin, matchDraw;
    bool tiebreakerPointsShown = false; // the indicator of system 3, checked
    bool resetTiebreakersEnabled = false;
    bool resetTiebreakers = false;
    bool resetRepairingEnabled = false;
    bool resetRepairing = false;
};

Form load(const TournamentData &data);

// What the organiser chose; the boxes as typed.
struct Entry
{
    Choice choice = Choice::WinPercentage;
    QString gameWin, gameDraw, matchWin, matchDraw;
    bool resetTiebreakers = false;
    bool resetRepairing = false;
};

// Stores the entry into the header and round status (nothing is saved):
// sum of ratios keeps the stored point values; win percentage stores the four
// boxes (a box that is not a number stores 0) and turns sum of ratios into
// win percentage, keeping tiebreaker points; with neither chosen (the points
// difference system) the system and its values stay. A sanctioned tournament
// always takes its match points as the tiebreaker values.
void apply(TournamentData &data, const Entry &entry);

} // namespace TiebreakerOptions
} // namespace scv
