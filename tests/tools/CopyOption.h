#pragma once

// The --copy NAME FILE [--round R] option of tournament-dump: writes one copy
// of a listing or of the standings into FILE as Perform > Copy ... to file
// writes it (the text file, the HTML page, or the coverage table fragment),
// made as the program makes it after opening the tournament. Prints one line
// "wrote FILE (proposed name NAME)". Nothing else is written.

#include "PrintOption.h"

namespace scv::tools {

struct CopyEntry
{
    QString name;
    QString help;
    // The lines of the file and the name the program proposes for it.
    struct Copy
    {
        QStringList lines;
        QString proposedName;
    };
    std::function<Result<Copy>(const PrintArguments &)> copy;
    PrintEntry::Rounds rounds = PrintEntry::Rounds::None;
    QString extension = QStringLiteral("txt"); // of the golden files
};

// Every copy, in the order --help lists them.
const QList<CopyEntry> &copyEntries();
// The copies of the listings subsystem (ListingPrints.cpp).
QList<CopyEntry> listingCopyEntries();
QStringList copyHelpLines();

// Writes copy `name` into file. Returns the exit code: 0 written, 1 the copy
// or the write failed (the reason on err), 2 an unknown name.
int runCopy(const QString &name, const QString &file, const PrintArguments &arguments, QTextStream &out,
            QTextStream &err);

} // namespace scv::tools
