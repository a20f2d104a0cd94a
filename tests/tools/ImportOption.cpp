/*
 * Runs one import in stages: the layout words become options, the file is read and decoded, the
 * records are parsed and reported, and the accepted ones replace the old list on disk. The
 * caller's data changes in a single step after the save succeeded, so each earlier return leaves
 * it as it was. The log line comes last because it tells of an import that is already on disk.
 */
#include "ImportOption.h"

#include "catalogue/MessageCatalogue.h"
#include "common/LogDateTime.h"
#include "files/AtomicFileWriter.h"
#include "files/TournamentFiles.h"
#include "registration/PreRegistrationImport.h"

#include <QDateTime>
#include <QFile>

namespace scv::tools {

int importPreRegistrations(TournamentData &data, const QString &file, const QString &layout, const TextCodec &codec,
                           QTextStream &out, QTextStream &err)
{
    // The tournament's defaults come first and the layout words change them one by one. Empty
    // parts are skipped, so an empty layout keeps the defaults; of "tab+comma" the later word
    // wins.
    PreRegistrationImportOptions options = PreRegistrationImportOptions::defaultsFor(data, {});
    for (const QString &word : layout.split(u'+', Qt::SkipEmptyParts)) {
        if (word == QLatin1String("tab"))
            options.commaSeparated = false;
        else if (word == QLatin1String("comma"))
            options.commaSeparated = true;
        else if (word == QLatin1String("country"))
            options.countryIncluded = true;
        else if (word == QLatin1String("proflag"))
            options.proFlagIncluded = true;
        else if (word == QLatin1String("number"))
            options.numberOrCode = true;
        else if (word == QLatin1String("byes"))
            options.byesIncluded = true;
        else if (word == QLatin1String("members"))
            options.memberLines = true;
        else {
            // Returns before the file is opened. Exit 2 marks a wrong option, exit 1 a failed
            // import.
            err << "unknown layout word " << word << " (see --help)\n";
            return 2;
        }
    }
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly)) {
        err << "cannot read " << file << ": " << input.errorString() << "\n";
        return 1;
    }
    const QString text = PreRegistrationImport::decode(input.readAll(), codec);
    const MessageCatalogue catalogue;
    auto read = PreRegistrationImport::read(data, text, options, false, codec);
    if (!read.ok()) {
        const Failure &f = read.failure();
        // A failure without a catalogue message has number 0 and prints its detail alone.
        err << "refused: message " << f.messageNumber << " "
            << (f.messageNumber > 0 ? catalogue.message(f.messageNumber).replace(u'\r', u' ') : QString()) << " "
            << f.detail << "\n";
        return 1;
    }
    const PreRegistrationImportResult &result = read.value();
    for (const PreRegistration &p : result.players)
        out << "took " << p.number << " " << p.displayName << " " << p.membershipNumber.toString() << " " << p.country
            << "\n";
    for (const PreRegisteredTeam &t : result.preRegisteredTeams)
        out << "took team " << t.name << " " << t.country << "\n";
    for (const RejectedRecord &r : result.rejected)
        out << "refused line " << r.line << ": " << r.reason << "\n";
    if (result.recordsNotRead > 0)
        out << "not read: " << result.recordsNotRead << " records after the capacity\n";
    // Stops here because the code below clears the old list before filling it; an import of no
    // records would otherwise save an empty one.
    if (result.accepted() == 0) {
        err << "nothing imported; the files are unchanged\n";
        return 1;
    }
    const TournamentFiles files(codec);
    // The import replaces the list and does not add to it. It works on a copy, so a failed save
    // leaves the caller's list intact.
    TournamentData imported = data;
    if (result.teams) {
        imported.preRegisteredTeams.clear();
        for (const PreRegisteredTeam &t : result.preRegisteredTeams)
            imported.preRegisteredTeams.append(t);
    } else {
        imported.preRegistrations.clear();
        for (const PreRegistration &p : result.players)
            imported.preRegistrations.append(p);
    }
    const Status saved = result.teams ? files.savePreRegisteredTeams(imported) : files.savePreRegistrations(imported);
    if (!saved.ok()) {
        err << "not written: " << saved.failure().detail << "\n";
        return 1;
    }
    // The result of the log line is dropped on purpose: the list is saved by now, and the exit
    // code tells of that.
    data = std::move(imported);
    const QString line = QLatin1Char('"') + PreRegistrationImport::logText(result) +
                         formatLogDateTime(QDateTime::currentDateTime()) + QLatin1Char('"');
    (void)LineAppender::appendLine(data.files.log, line, codec);
    out << "imported " << result.accepted() << "\n";
    return 0;
}

} // namespace scv::tools
