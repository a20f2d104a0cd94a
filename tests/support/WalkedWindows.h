#pragma once

// The windows of the assembled program as the walk over pairs of windows
// takes them (WindowPairWalk), each described once, and the stages of a
// tournament the walk opens them at.

#include "support/WindowPairWalk.h"

namespace scv::test {

// Every window the walk knows.
const QList<WalkWindow> &walkedWindows();

// The stages in the order walked: a pair is walked at the first stage that
// offers both of its windows.
const QList<WalkStage> &walkStages();
const WalkStage &stageNamed(const char *name);

// The windows the program shows beside others on its own (the status panel,
// the Info window): never walked as a pair of their own.
bool isShownBeside(const QString &form);

// A fault the walk finds that is not yet mended: a pattern the fault's text
// matches, and what it is.
struct KnownFault
{
    const char *pattern;
    const char *what;
};
const QList<KnownFault> &knownFaults();

// The windows of a stage as the program offers them (windowsOfStage), found
// once per test program.
const StageWindows &windowsAt(const char *stage);

// A test function's data: a row for each window of the stages that saves,
// to walk with every window beside it that the stages before did not walk
// it with; part and parts split the rows among test programs.
void addSaverRows(const QList<const char *> &stages, int part = 0, int parts = 1);
// The test function: the walk of the current row; fails on a fault not
// known, and names the known ones met.
void walkSaverRow();
// Fails on a fault the known ones do not match, and names the known ones met.
void judgeFaults(const QStringList &faults);
// Every window the stage's menus open is described by the table.
void everyWindowDescribed(const char *stage);
// The same as a test function over stages: a row for each stage, and the
// check of the current row.
void addStageRows(const QList<const char *> &stages);
void everyWindowDescribedInRow();

} // namespace scv::test
