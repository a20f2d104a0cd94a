#pragma once

#include <QString>

namespace scv::test {

// A tournament opened by a process of its own, as the next start of the
// program opens it: the tournament-dump tool (tests/tools), built beside the
// test programs, reads the folder and prints its records.
struct FreshOpening
{
    bool opened = false;
    QString printed; // the records, one line each (see TournamentDump.h)
    QString told;    // why it did not open, or why the tool did not run
    // The line of player n as printed ("player 3: status=0 ... team=2 seat=1 ...").
    QString playerLine(int n) const;
};

// Opens the tournament of code in folder in a fresh process, reading the
// files as the program does, writing nothing to them.
FreshOpening openInFreshProcess(const QString &folder, const QString &code);

} // namespace scv::test
