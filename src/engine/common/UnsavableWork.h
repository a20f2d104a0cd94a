#pragma once

#include <QString>

namespace scv {

// What a window says of work it holds that can no longer be saved, because
// another window moved the tournament on beside it (made it private, left
// match points, paired round 1, deleted the team the work is for): at a
// closing, once, in place of "save changes ?" (FormBase::unsavableWork), and
// at the window's own Enter where that Enter would otherwise do nothing. In
// English or Japanese.
namespace UnsavableWork {

// At a closing: work (what goes, named as the organiser knows it) cannot be
// saved, for why (a sentence); it goes with the window, unsaved, and the
// closing goes on. The window's own save, kept open, still refuses it as
// before.
QString goesAtClosing(const QString &work, const QString &why, bool japanese);

// The tiebreaker options changed in their window, after another window left
// match points: the options are for match points only.
QString tiebreakerOptions(bool japanese);
QString tiebreakerOptionsWhy(bool japanese);
// The event information changed in its window, after another window made the
// tournament not sanctioned: it is for a sanctioned tournament only.
QString eventInformation(bool japanese);
QString eventInformationWhy(bool japanese);
// The new team (named) typed in the new-team form, or what was typed for the
// pre-registered team (named) in the team window, after another window
// paired round 1: teams are pre-registered and enrolled only before pairing
// starts; lateEntry names the team window's button that adds a team now.
QString newTeam(const QString &team, bool japanese);
QString preRegisteredTeamTyping(const QString &team, bool japanese);
QString afterPairingWhy(const QString &lateEntry, bool japanese);
// The player typed in the team window for seat (a letter) of team (named),
// which another window deleted meanwhile.
QString seatTyping(const QString &team, const QString &seat, bool japanese);
QString seatTeamDeletedWhy(bool japanese);

// At the team window's Enter: the player typed for seat of team, which
// another window deleted meanwhile, is not entered; the typing stays in the
// boxes, and the way on is another team's empty seat or a free player
// (freePlayer: the caption of the box that makes him one).
QString seatTeamDeleted(const QString &team, const QString &seat, const QString &freePlayer, bool japanese);

} // namespace UnsavableWork

} // namespace scv
