#pragma once

// The moves the walk over held work makes (WindowMoveWalk) and the work the
// windows of the pair walk's table hold for someone, as that walk judges
// where it lands. Both are derived from the program's registries where
// they can be (WalkRegistry): the moves are the saves of the pair walk's
// windows and the moves described here for the commands whose steps and
// questions a save does not cover; the rows of a test are every move whose
// command the stage's menus offer, with every window holding work that the
// stage offers.

#include "support/WindowMoveWalk.h"

namespace scv::test {

const QList<WalkMove> &walkedMoves();
const QList<HeldWork> &heldWorks();

// The stages of the walk over moves: those of the pair walk and its own.
const QList<WalkStage> &moveStages();

// A test function's data: a row for each move offered at the stages
// ("<stage>: <move>" where there are several stages), nothing moved first.
void addMoveRows(const QList<const char *> &stages);
// The test function: every window holding work at the row's stage, with
// the row's move, applied every way; fails on a fault not known.
void walkMoveRow();

// The checks that the walk describes every entry of the program's
// registries: every command of the command table is a move's or is said to
// move nothing; every window the assembly registers, or the pair walk's
// table opens, holds work the walk applies or is said to hold none; every
// file of every stage is of a record kind read by who, and every record kind
// that holds references is held by a stage some move walks.
void everyCommandDescribed();
void everyWindowDescribed();
void everyRecordKindDescribed();

} // namespace scv::test
