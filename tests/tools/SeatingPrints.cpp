// The printouts of Perform > Seat All Players and Random Selection for
// --print, made from the tournament as it is on disk. Both draw at random:
// --seed N gives the seed (1 by default), so one seed prints one seating or
// draw. --method chooses how: for the seating random (the default), name,
// split, l-seating or mono; for the draw active (the default), enrolled or
// tables:N.

#include "PrintOption.h"
#include "catalogue/MessageCatalogue.h"
#include "common/StandardRandom.h"
#include "files/TournamentFiles.h"
#include "listings/RandomSelection.h"
#include "listings/SeatAllPlayers.h"

#include <QLocale>

namespace scv::tools {

namespace {

using Pages = Result<QList<QStringList>>;

// Copies the pages in order into the list type the print entries return; a document without pages
// gives an empty list.
QList<QStringList> pagesOf(const PrintedDocument &document)
{
    return QList<QStringList>(document.pages.begin(), document.pages.end());
}

// The byTable flag reaches only the printing, not the seating, so the by-name and by-table
// printouts show the same seating for the same tournament, method and seed.
Pages seating(const PrintArguments &arguments, bool byTable)
{
    Result<TournamentData> loaded = readTournament(arguments);
    if (!loaded)
        return loaded.failure();
    // A reference into the loaded result, on which the seating object is built, so that result
    // must live until the pages are made.
    const TournamentData &data = loaded.value();
    SeatAllPlayers::Choice choice;
    const QString method = arguments.method.isEmpty() ? QStringLiteral("random") : arguments.method;
    // Each name sets one flag of the choice. "random" sets none and so stands for the default
    // choice; an unknown name is refused before anything is drawn.
    if (method == QLatin1String("split"))
        choice.split = true;
    else if (method == QLatin1String("name"))
        choice.byName = true;
    else if (method == QLatin1String("l-seating"))
        choice.lSeating = true;
    else if (method == QLatin1String("mono"))
        choice.mono = true;
    else if (method != QLatin1String("random"))
        return Pages::fail(0, QStringLiteral("--method must be random, name, split, l-seating or mono"));
    MessageCatalogue catalogue;
    speakPrintLanguage(catalogue, arguments, data.header.language);
    const SeatAllPlayers seatAll(data, catalogue);
    // A new generator for each printout, so the draw starts from the seed and does not depend on
    // what was printed before.
    StandardRandom random(arguments.seed);
    const std::optional<SeatAllPlayers::Seating> seated =
        seatAll.seat(choice, random, SeatAllPlayers::currentRanking(data));
    // The seating is optional: an empty one means nobody could be seated, and it must not be
    // dereferenced below.
    if (!seated)
        return Pages::fail(0, QStringLiteral("too few active players (or no teams) to seat"));
    const QDateTime now = arguments.now.isValid() ? arguments.now : QDateTime::currentDateTime();
    SeatAllPlayers::PrintSettings settings;
    settings.programTitle = QStringLiteral("ZRL Scorvane");
    // For 2 May 2026 at 10:00 this gives "5/2/2026 10:00:00 AM"; the C locale keeps AM and PM in
    // English.
    settings.dateTimeText = now.date().toString(QStringLiteral("M/d/yyyy")) + QLatin1Char(' ') +
                            QLocale::c().toString(now.time(), QStringLiteral("h:mm:ss AP"));
    settings.linesPerPage = arguments.linesPerPage;
    return pagesOf(seatAll.print(*seated, byTable, settings));
}

// Draws first and prints afterwards. The method picks one of two kinds of draw, a single player or
// a number of tables, and each takes its random numbers from the one seeded generator.
Pages randomSelection(const PrintArguments &arguments)
{
    Result<TournamentData> loaded = readTournament(arguments);
    if (!loaded)
        return loaded.failure();
    const TournamentData &data = loaded.value();
    MessageCatalogue catalogue;
    speakPrintLanguage(catalogue, arguments, data.header.language);
    const RandomSelection selection(data, catalogue);
    StandardRandom random(arguments.seed);
    const QString method = arguments.method.isEmpty() ? QStringLiteral("active") : arguments.method;
    RandomSelection::Draw draw;
    if (method == QLatin1String("active") || method == QLatin1String("enrolled")) {
        // Only two names reach this branch, so whatever is not "active" is "enrolled".
        draw = selection.drawPlayer(method == QLatin1String("active") ? RandomSelection::Kind::ActivePlayer
                                                                      : RandomSelection::Kind::EnrolledPlayer,
                                    random);
    } else if (method.startsWith(QLatin1String("tables:"))) {
        bool ok = false;
        // Skips the 7 characters of "tables:". "tables:12" gives 12; "tables:" or "tables:x"
        // leaves ok false; "tables:0" converts but falls to the test for less than 1.
        const int count = method.mid(7).toInt(&ok);
        if (!ok || count < 1)
            return Pages::fail(0, QStringLiteral("--method tables:N needs a number of tables of 1 or more"));
        draw = selection.drawTables(count, random);
        // A notice raised by the table draw ends the printout, and its own message number and text
        // become the failure.
        if (draw.notice.isShown())
            return Pages::fail(draw.notice.message, draw.notice.text);
    } else {
        return Pages::fail(0, QStringLiteral("--method must be active, enrolled or tables:N"));
    }
    const QDateTime now = arguments.now.isValid() ? arguments.now : QDateTime::currentDateTime();
    const QString header = QStringLiteral("ZRL Scorvane  ") + data.header.name + QLatin1Char(' ') +
                           now.date().toString(QStringLiteral("M/d/yyyy"));
    const Printout printout = selection.print(draw, header, arguments.linesPerPage);
    // The document is optional, and a draw that yields none is reported as a failure instead of as
    // empty pages.
    if (!printout.document)
        return Pages::fail(0, QStringLiteral("nothing to print: the draw holds no table"));
    return pagesOf(*printout.document);
}

} // namespace

// The two seating entries call the same function and differ only in the byTable flag. The help
// texts repeat the method names that the functions above compare against, so a new method has to
// be added in both places.
QList<PrintEntry> seatingPrintEntries()
{
    return {
        {QStringLiteral("seat-all-by-name"),
         QStringLiteral("Seat All Players printed by name; --method random|name|split|l-seating|mono, --seed N"),
         [](const PrintArguments &arguments) { return seating(arguments, false); }},
        {QStringLiteral("seat-all-by-table"),
         QStringLiteral("Seat All Players printed by table; --method and --seed as seat-all-by-name"),
         [](const PrintArguments &arguments) { return seating(arguments, true); }},
        {QStringLiteral("random-selection"),
         QStringLiteral("Random Selection of the current round; --method active|enrolled|tables:N, --seed N"),
         randomSelection},
    };
}

} // namespace scv::tools
