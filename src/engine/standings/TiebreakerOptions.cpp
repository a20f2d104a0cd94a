/*
 * Moves the tiebreaker settings between the tournament data and the options window. load turns the
 * header and round status into a Form with the values to show and the controls to enable, lock or
 * hide; apply writes the organiser's Entry back. Both treat a sanctioned tournament specially:
 * load locks the values, and apply replaces them with the match points.
 */
#include "standings/TiebreakerOptions.h"

#include "files/TournamentData.h"

#include <cmath>

namespace scv::TiebreakerOptions {

Form load(const TournamentData &data)
{
    const TournamentHeader &h = data.header;
    const RoundStatus &rs = data.roundStatus;
    Form f;
    if (h.sanctioned == 1) {
        // The two flags below last, but the choice is set again from tiebreakerSystem further
        // down.
        f.choice = Choice::WinPercentage;
        f.sumOfRatiosEnabled = false;
        f.valuesLocked = true;
    }
    // The re-pairing control restarts after a cut in team and plain individual
    // tournaments, not in individual draft pods.
    f.resetRepairingEnabled = rs.cutRound != 0 && (h.teamEvent == 1 || (h.teamEvent == 0 && rs.draftPods != 1));
    // A stored setting shows as ticked only while its control is enabled.
    f.resetRepairing = f.resetRepairingEnabled && h.resetRepairingAtCut == 1;
    f.resetTiebreakersEnabled = h.matchPointSystem == 1;
    f.resetTiebreakers = f.resetTiebreakersEnabled && rs.resetTiebreakersAtCut == 1;
    if (h.tiebreakerSystem < 1) {
        f.choice = Choice::SumOfRatios;
        f.valuesShown = false;
    } else {
        f.choice = Choice::WinPercentage;
        // Under other systems or alternate scoring the boxes show 0, whatever the header holds.
        const bool gameValues = h.tiebreakerSystem == 1 && h.alternateScoring == 0;
        f.gameWin = gameValues ? QString::number(h.tiebreakerGameWin) : QStringLiteral("0");
        f.gameDraw = gameValues ? QString::number(h.tiebreakerGameDraw) : QStringLiteral("0");
        if (h.tiebreakerSystem == 3) {
            f.choice = Choice::Neither;
            f.winPercentageEnabled = false;
            f.tiebreakerPointsShown = true;
            // Overrides the values set above, so this branch has to come after them.
            f.resetTiebreakers = false;
            f.resetTiebreakersEnabled = false;
        }
        f.matchWin = QString::number(h.tiebreakerMatchWin);
        f.matchDraw = QString::number(h.tiebreakerMatchDraw);
        f.gameValuesShown = h.teamEvent != 1;
    }
    return f;
}

namespace {

// A number rounded to a whole value; anything else (empty, a letter) 0.
int boxValue(const QString &text)
{
    bool numeric = false;
    const double value = text.trimmed().toDouble(&numeric);
    // "2.5" gives 3, as halves round away from zero; the finite test turns "inf" and "nan" into 0.
    return numeric && std::isfinite(value) ? int(std::lround(value)) : 0;
}

} // namespace

void apply(TournamentData &data, const Entry &entry)
{
    TournamentHeader &h = data.header;
    switch (entry.choice) {
    case Choice::SumOfRatios:
        // The stored win and draw values are left as they are.
        h.tiebreakerSystem = 0;
        break;
    case Choice::WinPercentage:
        h.tiebreakerGameWin = boxValue(entry.gameWin);
        h.tiebreakerGameDraw = boxValue(entry.gameDraw);
        h.tiebreakerMatchWin = boxValue(entry.matchWin);
        h.tiebreakerMatchDraw = boxValue(entry.matchDraw);
        // A system already chosen, such as 2, is kept.
        if (h.tiebreakerSystem == 0)
            h.tiebreakerSystem = 1;
        break;
    case Choice::Neither:
        // Kept on purpose: the points-difference system is never switched
        // without the organiser choosing another one.
        break;
    }
    data.roundStatus.resetTiebreakersAtCut = h.matchPointSystem == 1 && entry.resetTiebreakers ? 1 : 0;
    h.resetRepairingAtCut = entry.resetRepairing ? 1 : 0;
    // Runs last so that the match points replace whatever was typed in.
    if (h.sanctioned == 1) {
        h.matchPointSystem = 1;
        h.tiebreakerMatchWin = h.matchWinPoints;
        h.tiebreakerMatchDraw = h.matchDrawPoints;
        if (h.tiebreakerSystem > 0) {
            h.tiebreakerGameWin = h.matchWinPoints;
            h.tiebreakerGameDraw = h.matchDrawPoints;
        }
    }
}

} // namespace scv::TiebreakerOptions
