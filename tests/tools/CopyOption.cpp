/*
 * Looks up a listing copy by name, builds its lines and writes them to a file, reporting through
 * the given streams. The help text and the lookup read the same table, so an entry added there
 * appears in both.
 */
#include "CopyOption.h"

#include "files/AtomicFileWriter.h"

namespace scv::tools {

const QList<CopyEntry> &copyEntries()
{
    // Built on the first call and kept until exit, so returned references stay valid.
    static const QList<CopyEntry> entries = listingCopyEntries();
    return entries;
}

QStringList copyHelpLines()
{
    QStringList lines;
    // The negative width pads names on the right to 28 characters; longer names are not cut.
    for (const CopyEntry &entry : copyEntries())
        lines << QStringLiteral("  %1  %2").arg(entry.name, -28).arg(entry.help);
    return lines;
}

int runCopy(const QString &name, const QString &file, const PrintArguments &arguments, QTextStream &out,
            QTextStream &err)
{
    for (const CopyEntry &entry : copyEntries()) {
        if (entry.name != name)
            continue;
        // The copy is built before the file is touched, so a failure here leaves an existing file
        // as it was.
        const Result<CopyEntry::Copy> copy = entry.copy(arguments);
        if (!copy) {
            err << "cannot copy " << name << ": " << copy.failure().detail << "\n";
            return 1;
        }
        const Status written = AtomicFileWriter::writeLines(file, copy->lines, arguments.codec);
        if (!written) {
            err << "cannot write " << file << ": " << written.failure().detail << "\n";
            return 1;
        }
        out << "wrote " << file << " (proposed name " << copy->proposedName << ")\n";
        return 0;
    }
    // Exit code 2 marks an unknown name, 1 a failed copy or write.
    err << "unknown copy " << name << " (see --help)\n";
    return 2;
}

} // namespace scv::tools
