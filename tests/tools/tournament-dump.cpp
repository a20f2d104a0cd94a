// tournament-dump DATAFOLDER CODE
// tournament-dump --pair-next --seed N DATAFOLDER CODE (see PairNextOption.h)
// tournament-dump --standings [--round N | --from R1 --to R2] DATAFOLDER CODE (see StandingsOption.h)
// tournament-dump --print NAME [--round R] [--player N] [--now ISO] [--lines N]
//                 [--method M] [--seed N] [--file PATH] DATAFOLDER CODE (see PrintOption.h)
// tournament-dump --coverage R OUTDIR [--random-tables] [--player-list] DATAFOLDER CODE (see CoverageOption.h)
// tournament-dump --copy NAME FILE [--round R] [--now ISO] DATAFOLDER CODE (see CopyOption.h)
// tournament-dump --import-preregistrations FILE [--layout NAME] DATAFOLDER CODE (see ImportOption.h)
// tournament-dump --help
// Loads a tournament read only and prints the stable text dump described in
// core/TournamentDump.h. Exits 1 with the reason when it cannot be opened.
#include "CopyOption.h"
#include "CoverageOption.h"
#include "ImportOption.h"
#include "PairNextOption.h"
#include "PrintOption.h"
#include "StandingsOption.h"
#include "files/TextCodec.h"
#include "files/TournamentFiles.h"
#include "files/UnitIntent.h"
#include "tools/TournamentDump.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>
#include <optional>
#include <utility>

// Takes the command line apart piece by piece: each recognised option is removed from args
// together with its values, until only DATAFOLDER and CODE remain. What was found is kept in
// locals, and the verb is chosen only after the whole line has been accepted. A bad command line
// exits with 2 and a tournament that cannot be opened with 1; otherwise the exit code is that of
// the verb's function, or 0 for help and the plain dump.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    bool japanese = false;
    // removeAll gives the number of entries removed, so the flag may stand anywhere and be
    // repeated. It goes first because the verbs below read their values by position: in --print
    // --shift-jis NAME it would otherwise be taken as the name.
    if (args.removeAll(QStringLiteral("--shift-jis")) > 0)
        japanese = true;
    // Both streams buffer their text and write it out when they are destroyed at the end of main.
    // Leave by return, as the paths here do; calling exit() would skip the destructors and could
    // lose output.
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (args.contains(QStringLiteral("--help"))) {
        out << "usage: tournament-dump [--shift-jis] [VERB] DATAFOLDER CODE\n"
               "  --shift-jis               the files are read (and copies written) in Shift-JIS,\n"
               "                            as on a Japanese system; printouts and copies then\n"
               "                            speak the tournament's own language\n"
               "  (no verb)                 the whole tournament as a stable text dump\n"
               "  --standings [--round N]   one line per place of the standings (after round N)\n"
               "  --standings --from R1 --to R2\n"
               "                            the standings of rounds R1 to R2 alone\n"
               "  --pair-next --seed N      pairs the next round as F7 does (Swiss, inside\n"
               "                            the saved pods of a draft-pod event, or the\n"
               "                            knock-out round of a single-elimination event)\n"
               "                            and writes its files\n"
               "  --print NAME [--round R]  a printout as its text lines, pages separated\n"
               "                            by a form-feed line; also --player N (the\n"
               "                            certificate's holder), --now YYYY-MM-DDTHH:MM:SS\n"
               "                            (dates and times printed), --lines N (lines per\n"
               "                            page, 55), --method M and --seed N (the draws'\n"
               "                            method and seed), --file PATH (a file the\n"
               "                            printout lists); NAME is one of:\n";
        for (const QString &line : scv::tools::printHelpLines())
            out << line << "\n";
        out << "  --coverage R OUTDIR [--random-tables] [--player-list]\n"
               "                            writes the coverage files of round R into OUTDIR as the\n"
               "                            coverage window does and names each file written\n";
        out << "  --copy NAME FILE [--round R]\n"
               "                            writes the copy of a listing or the standings into\n"
               "                            FILE as Perform > Copy ... to file does; also --now;\n"
               "                            NAME is one of:\n";
        for (const QString &line : scv::tools::copyHelpLines())
            out << line << "\n";
        out << "  --import-preregistrations FILE [--layout NAME]\n"
               "                            imports FILE as the pre-registrations (teams) as the\n"
               "                            import window does; NAME joins the window's options\n"
               "                            with +: tab or comma, country, proflag, number, byes,\n"
               "                            members; prints what it took and refused; exit 0 when\n"
               "                            applied, 1 when refused with the files unchanged\n";
        return 0;
    }
    QString importFile;
    QString importLayout;
    if (const int at = args.indexOf(QStringLiteral("--import-preregistrations")); at >= 0) {
        if (at + 1 >= args.size()) {
            err << "--import-preregistrations needs a file (see --help)\n";
            return 2;
        }
        importFile = args.at(at + 1);
        args.remove(at, 2);
        // --layout is looked for only together with an import; otherwise it stays in args and is
        // left for the count check further down.
        if (const int l = args.indexOf(QStringLiteral("--layout")); l >= 0 && l + 1 < args.size()) {
            importLayout = args.at(l + 1);
            args.remove(l, 2);
        }
    }
    std::optional<scv::tools::CoverageArguments> coverage;
    if (const int at = args.indexOf(QStringLiteral("--coverage")); at >= 0) {
        bool ok = false;
        coverage.emplace();
        // ok starts false, so a missing round fails the same test as one that is not a number. For
        // --coverage 3 OUT DATA CODE, at is 0: the round is 3, the folder is entry 2, and removing
        // three entries leaves DATA CODE.
        coverage->round = at + 1 < args.size() ? args.at(at + 1).toInt(&ok) : 0;
        if (!ok || at + 2 >= args.size()) {
            err << "--coverage needs a round and a folder (see --help)\n";
            return 2;
        }
        coverage->folder = args.at(at + 2);
        args.remove(at, 3);
        coverage->randomTables = args.removeAll(QStringLiteral("--random-tables")) > 0;
        coverage->playerList = args.removeAll(QStringLiteral("--player-list")) > 0;
    }
    QString copyName;
    QString copyFile;
    if (const int at = args.indexOf(QStringLiteral("--copy")); at >= 0) {
        if (at + 2 >= args.size()) {
            err << "--copy needs a copy name and a file (see --help)\n";
            return 2;
        }
        copyName = args.at(at + 1);
        copyFile = args.at(at + 2);
        args.remove(at, 3);
    }
    QString printName;
    if (const int at = args.indexOf(QStringLiteral("--print")); at >= 0) {
        if (at + 1 >= args.size()) {
            err << "--print needs a printout name (see --help)\n";
            return 2;
        }
        printName = args.at(at + 1);
        args.remove(at, 2);
    }
    // Filled in stages: the options below go in as they are parsed, while folder, code, round,
    // seed and codec are added once the rest of the line has been read. runCopy is given the same
    // structure as runPrint.
    scv::tools::PrintArguments print;
    // Without a value after it the option is left in args and not reported here; the count check
    // then refuses the line. The same goes for --file, --seed, --round, --from and --to.
    if (const int at = args.indexOf(QStringLiteral("--method")); at >= 0 && at + 1 < args.size()) {
        print.method = args.at(at + 1);
        args.remove(at, 2);
    }
    if (const int at = args.indexOf(QStringLiteral("--file")); at >= 0 && at + 1 < args.size()) {
        print.file = args.at(at + 1);
        args.remove(at, 2);
    }
    // These three report a missing value themselves: value is then a null string, which converts
    // neither to a number nor to a date, so ok turns false.
    for (const char *option : {"--player", "--now", "--lines"}) {
        const int at = args.indexOf(QString::fromLatin1(option));
        if (at < 0)
            continue;
        const QString value = at + 1 < args.size() ? args.at(at + 1) : QString();
        // As the last entry the option has no value to remove with it. With size 3 and at 2 the
        // count is min(2, 1) = 1, which keeps the removal within the list.
        args.remove(at, std::min(2, int(args.size()) - at));
        bool ok = true;
        if (qstrcmp(option, "--player") == 0)
            print.player = value.toInt(&ok);
        else if (qstrcmp(option, "--lines") == 0)
            print.linesPerPage = value.toInt(&ok);
        else
            ok = (print.now = QDateTime::fromString(value, Qt::ISODate)).isValid();
        if (!ok || print.linesPerPage < 1) {
            err << option << " needs a value (see --help)\n";
            return 2;
        }
    }
    const bool pairNext = args.removeAll(QStringLiteral("--pair-next")) > 0;
    // 1 stands when --seed is not given, so repeated runs hand the same seed to a printout or the
    // pairing.
    std::uint64_t seed = 1;
    if (const int at = args.indexOf(QStringLiteral("--seed")); at >= 0 && at + 1 < args.size()) {
        bool ok = false;
        seed = args.at(at + 1).toULongLong(&ok);
        if (!ok) {
            err << "--seed needs a whole number\n";
            return 2;
        }
        args.remove(at, 2);
    }
    const bool standings = args.removeAll(QStringLiteral("--standings")) > 0;
    // 0 means that no round was given; it cannot be typed, since --round refuses values below 1.
    // Printouts and copies receive this value as well, not only the standings.
    int standingsRound = 0;
    if (const int at = args.indexOf(QStringLiteral("--round")); at >= 0 && at + 1 < args.size()) {
        bool ok = false;
        standingsRound = args.at(at + 1).toInt(&ok);
        if (!ok || standingsRound < 1) {
            err << "--round needs a round number\n";
            return 2;
        }
        args.remove(at, 2);
    }
    // --from R1 --to R2: the standings of a range of rounds.
    std::optional<int> rangeFrom;
    std::optional<int> rangeTo;
    for (const auto &[option, target] :
         {std::pair{QStringLiteral("--from"), &rangeFrom}, std::pair{QStringLiteral("--to"), &rangeTo}}) {
        if (const int at = args.indexOf(option); at >= 0 && at + 1 < args.size()) {
            bool ok = false;
            *target = args.at(at + 1).toInt(&ok);
            if (!ok) {
                err << option << " needs a round number\n";
                return 2;
            }
            args.remove(at, 2);
        }
    }
    // Three cases are refused: one bound without the other, a range without --standings, and a
    // range combined with --round. Past this test a value in rangeFrom means that rangeTo has one
    // too, which the unchecked *rangeTo below relies on.
    if (rangeFrom.has_value() != rangeTo.has_value() || (rangeFrom && (!standings || standingsRound != 0))) {
        err << "--from and --to go together, with --standings and without --round\n";
        return 2;
    }
    // An entry that was not recognised or lacked its value is still in args, so next to the folder
    // and the code it makes three or more and ends here. A new option must therefore be removed
    // from args before this point.
    if (args.size() != 2) {
        err << "usage: tournament-dump [--shift-jis] DATAFOLDER CODE\n";
        return 2;
    }
    const scv::TextCodec codec(japanese ? scv::TextCodec::CodePage::ShiftJis : scv::TextCodec::CodePage::Windows1252);
    // Printouts and copies leave before the load below; they are given the folder and the code,
    // not a loaded tournament. If both were asked for, the copy is made, as its name is tested
    // first.
    if (!printName.isEmpty() || !copyName.isEmpty()) {
        print.dataFolder = args.at(0);
        print.code = args.at(1);
        print.round = standingsRound;
        print.seed = seed;
        print.codec = codec;
        if (!copyName.isEmpty())
            return scv::tools::runCopy(copyName, copyFile, print, out, err);
        return scv::tools::runPrint(printName, print, out, err);
    }
    const scv::TournamentFiles files(codec);
    // A verb that writes completes a save cut short first, as the program's
    // opening does, so that it reads and replaces the files themselves.
    if (pairNext || !importFile.isEmpty() || coverage) {
        // A code that cannot be normalised becomes a failed Status, so both kinds of failure leave
        // through the one message below, and completeInterrupted is called only with a code that
        // was accepted.
        const scv::Result<QString> code = scv::TournamentFiles::normalizeCode(args.at(1));
        const scv::Status completed =
            code ? scv::UnitIntent::completeInterrupted(args.at(0), code.value()) : scv::Status(code.failure());
        if (!completed) {
            err << "cannot open tournament " << args.at(1) << ": message " << completed.failure().messageNumber << " "
                << completed.failure().detail << "\n";
            return 1;
        }
    }
    scv::LoadOptions options;
    options.writeBack = false; // --pair-next writes only what the pairing writes
    scv::Result<scv::TournamentData> data = files.loadAll(args.at(0), args.at(1), options);
    if (!data) {
        err << "cannot open tournament " << args.at(1) << ": message " << data.failure().messageNumber << " "
            << data.failure().detail << "\n";
        return 1;
    }
    // The verbs are tested in a fixed order and each one returns, so only the first selected runs:
    // with both --coverage and --standings, just the coverage is written.
    if (!importFile.isEmpty())
        return scv::tools::importPreRegistrations(data.value(), importFile, importLayout, codec, out, err);
    if (coverage)
        return scv::tools::writeCoverage(data.value(), *coverage, codec, out, err);
    // The range is tested before the plain standings because standings is true for both; the other
    // way round a range would never be reached.
    if (standings && rangeFrom)
        return scv::tools::dumpRangeStandings(data.value(), *rangeFrom, *rangeTo, out, err);
    if (standings)
        return scv::tools::dumpStandings(data.value(), standingsRound, out, err);
    if (pairNext)
        return scv::tools::pairNext(data.value(), files, codec, seed, out, err);
    for (const QString &line : scv::TournamentDump::lines(data.value()))
        out << line << "\n";
    return 0;
}
