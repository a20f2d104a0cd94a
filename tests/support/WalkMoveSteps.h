#pragma once

// The organiser's steps the walk over moves takes through real input on the
// assembled program: menu items chosen, windows closed, the players and team
// windows' commands, the pairing commands and the judges' corrections. A
// step that returns false found its item or control not offered.

#include "support/WindowPairWalk.h"

#include <optional>

class QListWidget;

namespace scv::test {

// The stages of the walk over moves beyond those of the pair walk.
inline constexpr const char *RoundBeingPlayed = "a Swiss round being played";
inline constexpr const char *BeforePairing = "a Swiss tournament before its first pairing";
inline constexpr const char *TeamsBefore = "a team tournament before its first pairing";
inline constexpr const char *Pods = "draft pods";
inline constexpr const char *DraftBefore = "a draft of sixteen before its first pairing";
inline constexpr const char *SwissNamed = "a Swiss tournament before its first pairing, its records naming players";
inline constexpr const char *TeamsNamed = "a team tournament before its first pairing, its records naming everyone";

QWidget *formNamed(ListingProgram &program, const char *form);

// Chooses a menu item as the organiser does; false when the menus do not
// offer it.
bool choose(ListingProgram &program, const char *item);

// Whether the control is there for the organiser to use.
bool offered(QWidget *window, const char *control);

// Leaves the window by Esc once the move is done in it.
void closeIfOpen(ListingProgram &program, const char *form);

// The line of a list whose data is that number; -1 when none.
int rowNumbered(const QListWidget *list, int number);

// F7 on the round: a round paired and not complete is deleted (asked) and,
// where the organiser agrees, paired anew by the pairing window's Pair; an
// unpaired one paired.
bool pairByF7(ListingProgram &program);

// Ordered Pairing pairs every player the round leaves unpaired with one he
// has not met (the last of an odd count given the bye), and saves; false
// when the round leaves nobody unpaired.
bool pairRoundByHand(ListingProgram &program);

// The players window opened by its menu item with the mode of that option
// chosen. Not the window when the item or the mode is not offered (the
// window closed again); a null window when the item opened none.
std::optional<QWidget *> playersIn(ListingProgram &program, const char *mode);

// Moves the player of that number back to the pre-registrations: Pre
// Register chosen in the players window and his line double-clicked.
bool moveBack(ListingProgram &program, int number);
bool enrolNewPlayer(ListingProgram &program);
// Deletes the player of that number in the players window (Delete, his
// number, Enter).
bool deletePlayer(ListingProgram &program, int number);
// A team of two typed into the team window's new-team form and enrolled.
void enrolNewTeam(ListingProgram &program);

// The team window (Edit > Teams) opened; null when the menus do not offer it.
QWidget *teamWindowOpened(ListingProgram &program);
// A line of a list of the team window, by the text it begins with (below
// a line: the rows under it), clicked or double-clicked as the organiser
// does; false when no line begins so.
bool clickTeamLine(QWidget *teams, const char *list, const QString &begins, int below = 0, bool twice = false,
                   int occurrence = 1);

// The judges window opened, the cell of the row whose name cell holds name
// (the head judge's row 1 included) typed over, and the grid saved by Save
// and Exit; false when the window or the judge is not there.
bool correctJudge(ListingProgram &program, const QString &name, const QString &number, const QString &newName);

} // namespace scv::test
