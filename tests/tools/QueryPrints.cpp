// The answers of the Queries window for --print, each printed as the
// window's Print prints its list: the page header with the page number,
// then the answer's lines. The tournament is read as the program holds it
// after opening; the interface language is English.

#include "PrintOption.h"
#include "catalogue/MessageCatalogue.h"
#include "files/TournamentFiles.h"
#include "listings/QueryAnswers.h"
#include "session/ProgramContext.h"

#include <QFile>

namespace scv::tools {

namespace {

using Answer = std::function<QStringList(const TournamentData &, const PrintArguments &, const MessageCatalogue &)>;

// Wraps an answer in the steps the queries share: loading, counting, language, page header and
// paging. The answer itself only has to return its lines. It is captured by value because the
// returned entry keeps the lambda long after this call has ended.
PrintEntry queryEntry(const char *name, const char *help, Answer answer)
{
    auto pages = [answer](const PrintArguments &arguments) -> Result<QList<QStringList>> {
        Result<TournamentData> loaded = readTournament(arguments);
        if (!loaded)
            return loaded.failure();
        // Moved into a local that can be changed, since the count below works on the tournament
        // itself.
        TournamentData data = std::move(loaded).value();
        // The returned count is dropped; the call comes before the answer so that the answer sees
        // the tournament as counted.
        TournamentFiles::countPlayerStatus(data);
        MessageCatalogue catalogue;
        speakPrintLanguage(catalogue, arguments, data.header.language);
        // A given --now makes the header's date repeatable from run to run; an invalid one falls
        // back to the clock.
        const QDateTime now = arguments.now.isValid() ? arguments.now : QDateTime::currentDateTime();
        // Two spaces follow the version text and one follows the tournament's name. The date has
        // no leading zeros: 2 March 2024 is written 3/2/2024.
        const QString pageHeader = ProgramContext().versionText + QStringLiteral("  ") + data.header.name +
                                   QLatin1Char(' ') + now.date().toString(QStringLiteral("M/d/yyyy"));
        return QueryAnswers::printPages(answer(data, arguments, catalogue), pageHeader, catalogue.message(503),
                                        arguments.linesPerPage);
    };
    return PrintEntry{QLatin1String(name), QLatin1String(help), pages};
}

} // namespace

// Only builds the table rows; no file is read until the pages function of an entry is called.
QList<PrintEntry> queryPrintEntries()
{
    return {
        queryEntry("queries-drop-outs", "Queries: drop-outs and missed cut",
                   [](const TournamentData &d, const PrintArguments &, const MessageCatalogue &c) {
                       // The catalogue's language is passed, not the header's: the two differ when
                       // a Japanese tournament is printed without Shift-JIS.
                       return QueryAnswers::dropOuts(d, c, c.language());
                   }),
        queryEntry("queries-log", "Queries: the tournament log",
                   [](const TournamentData &d, const PrintArguments &a, const MessageCatalogue &c) {
                       // Stays unset when the log cannot be opened, which keeps a log that could
                       // not be read distinct from one that is merely empty.
                       std::optional<QString> text;
                       QFile file(d.files.log);
                       if (file.open(QIODevice::ReadOnly))
                           text = a.codec.decode(file.readAll());
                       return QueryAnswers::tournamentLog(text, c);
                   }),
        queryEntry("queries-regular-byes", "Queries: pairing byes by round",
                   [](const TournamentData &d, const PrintArguments &, const MessageCatalogue &c) {
                       return QueryAnswers::regularByes(d, c, c.language());
                   }),
        queryEntry("queries-awarded-byes", "Queries: awarded byes, pre-registered and enrolled",
                   [](const TournamentData &d, const PrintArguments &a, const MessageCatalogue &c) {
                       // The tournament passed in is const, so the pre-registrations are read into
                       // a scratch object. It needs nothing but the file paths, and its list is
                       // then handed over beside the loaded tournament.
                       TournamentData read;
                       read.files = d.files;
                       TournamentFiles(a.codec).readPreRegistrations(read);
                       return QueryAnswers::awardedByes(d, read.preRegistrations, c);
                   }),
        queryEntry("queries-country-breakdown", "Queries: players by country",
                   [](const TournamentData &d, const PrintArguments &, const MessageCatalogue &c) {
                       return QueryAnswers::countryBreakdown(d, c);
                   }),
        queryEntry("queries-single-elim-rounds", "Queries: rounds in a single elimination",
                   [](const TournamentData &d, const PrintArguments &, const MessageCatalogue &c) {
                       return QueryAnswers::singleElimRounds(d, true, c);
                   }),
    };
}

} // namespace scv::tools
