#pragma once

// The moves the walk over held work makes (WindowMoveWalk), each described
// once, and the work the windows of the pair walk's table hold for someone,
// as that walk judges where it lands.

#include "support/WindowMoveWalk.h"

namespace scv::test {

const QList<WalkMove> &walkedMoves();
const QList<HeldWork> &heldWorks();

// A test function's data: a row for each move described at the stages
// ("<stage>: <move>" where there are several stages), nothing moved first.
void addMoveRows(const QList<const char *> &stages);
// The test function: every window holding work at the row's stage, with
// the row's move, applied every way; fails on a fault not known.
void walkMoveRow();

} // namespace scv::test
