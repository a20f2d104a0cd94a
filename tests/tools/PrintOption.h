#pragma once

// The --print NAME [--round R] option of tournament-dump: prints one printout
// or listing as its text lines, one NAME per printout (all listed by --help).
// Pages follow one another; a line holding only a form feed ("\f") stands
// between two pages. Nothing is written to the tournament's files.

#include "common/Result.h"
#include "files/TextCodec.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>

namespace scv::tools {

// What a printout is asked for on the command line.
struct PrintArguments
{
    QString dataFolder;
    // The CODE argument as typed: one tournament code, or, for printouts
    // over several tournaments, their codes joined by '+' ("AAAA+BBBB").
    QString code;
    int round = 0; // --round R, 0 when not given
    TextCodec codec;
};

// One printout the option knows: its name, one line of help, and the
// function that builds its pages (a failure carries the reason to print).
struct PrintEntry
{
    QString name;
    QString help;
    std::function<Result<QList<QStringList>>(const PrintArguments &)> pages;
};

// Every printout, in the order --help lists them.
const QList<PrintEntry> &printEntries();

// The help lines of --print: one "  NAME  help" line per printout.
QStringList printHelpLines();

// Prints the pages of printout `name`. Returns the exit code: 0 printed,
// 1 the printout failed (the reason on err), 2 an unknown name.
int runPrint(const QString &name, const PrintArguments &arguments, QTextStream &out, QTextStream &err);

} // namespace scv::tools
