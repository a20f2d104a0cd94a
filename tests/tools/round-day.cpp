// round-day FOLDER: runs (or resumes) the scripted round day of RoundDay on
// the tournament in FOLDER, printing each confirmed result and drop on its
// own line as soon as the engine has stored it. Used by the test that kills
// it at random instants. Exit code 0 when the day was completed.
//
// The tool never syncs files to the disk: the test kills it, and a kill
// loses nothing the system has been handed.
//
// round-day FOLDER --action NAME [--refuse-renames once|from K]
// [--refuse-removals record|any once|from K] [--then-journal]
// [--kill-at-step N]: runs one action of UnitActions on the tournament
// UnitActions prepared in FOLDER. Without --kill-at-step it prints each
// file-system step of the run ("step <n> <kind> <file name>") and then
// "steps <count>"; with it, the program kills itself (SIGKILL) just before
// step N, as a power cut or a kill would stop it there. --refuse-renames
// makes the K-th rename fail (once), or every rename from the K-th on
// (from), with an I/O error, as a failing disk would. --refuse-removals
// does the same to the removals of files (any) or of a save's record
// alone (record), counted among those, with a permission error; both may
// be given, to combine two faults. --then-journal types a result after the
// action, before the tournament closes: the current round's first table's
// is appended to the result journals as Results Entry does, and printed as
// "journaled <file name> <line>" when it was stored. Every message the
// action shows is printed as "told <text>" (line breaks as " | "). Exit
// code 0 when the action saved, 1 when it failed, 3 when it failed with its
// save left unfinished for the next opening.
//
// round-day FOLDER --prepare NAME: writes the tournament the action NAME
// runs on into FOLDER (to run it by hand).

#include "files/AtomicFileWriter.h"
#include "tools/RoundDay.h"
#include "tools/ToolPorts.h"
#include "tools/UnitActions.h"
#include "tools/WriteSteps.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <cstdio>

namespace {

int usage()
{
    std::fprintf(stderr,
                 "usage: round-day FOLDER [--action %s [--refuse-renames once|from K] [--refuse-removals record|any "
                 "once|from K] [--then-journal] [--kill-at-step N]]\n",
                 qPrintable(scv::tools::UnitActions::names().join(QLatin1Char('|'))));
    return 2;
}

int runAction(const QString &folder, const QStringList &options)
{
    const std::optional<scv::tools::UnitActions::Action> action = scv::tools::UnitActions::fromName(options.value(1));
    if (!action)
        return usage();
    static long killAt = 0;
    // How a kind of step is refused: the K-th alone, or every one from the K-th on.
    struct Refusal
    {
        long from = 0;
        bool once = false;
        long seen = 0;
        bool refuses()
        {
            ++seen;
            return from > 0 && (once ? seen == from : seen >= from);
        }
    };
    static Refusal renames;
    static Refusal removals;
    static bool recordRemovalsOnly = false;
    bool thenJournal = false;
    const auto refusal = [&options](qsizetype at, Refusal &into) {
        bool ok = false;
        into.once = options.value(at) == QLatin1String("once");
        if (into.once || options.value(at) == QLatin1String("from"))
            into.from = options.value(at + 1).toLong(&ok);
        return ok && into.from > 0;
    };
    for (qsizetype i = 2; i < options.size();) {
        bool ok = false;
        if (options[i] == QLatin1String("--kill-at-step")) {
            killAt = options.value(i + 1).toLong(&ok);
            ok = ok && killAt >= 0;
            i += 2;
        } else if (options[i] == QLatin1String("--refuse-renames")) {
            ok = refusal(i + 1, renames);
            i += 3;
        } else if (options[i] == QLatin1String("--refuse-removals")) {
            recordRemovalsOnly = options.value(i + 1) == QLatin1String("record");
            ok = (recordRemovalsOnly || options.value(i + 1) == QLatin1String("any")) && refusal(i + 2, removals);
            i += 4;
        } else if (options[i] == QLatin1String("--then-journal")) {
            ok = thenJournal = true;
            i += 1;
        }
        if (!ok)
            return usage();
    }
    static long steps = 0;
    scv::AtomicFileWriter::setStepSeam([](scv::AtomicFileWriter::Step step, const QString &path) {
        using Step = scv::AtomicFileWriter::Step;
        if (++steps == killAt)
            std::raise(SIGKILL);
        if (killAt == 0)
            std::fprintf(stdout, "step %ld %s %s\n", steps, scv::tools::stepName(step),
                         qPrintable(QFileInfo(path).fileName()));
        if (step == Step::Rename && renames.refuses())
            return EIO;
        const bool record = path.endsWith(QLatin1String("unit.dat"), Qt::CaseInsensitive);
        if (step == Step::Remove && (record || !recordRemovalsOnly) && removals.refuses())
            return EACCES;
        return 0;
    });
    scv::tools::AnsweringQuestions::told = [](const QString &text) {
        QString line = text;
        line.replace(QStringLiteral("\r\n"), QStringLiteral(" | ")).replace(QLatin1Char('\r'), QStringLiteral(" | "));
        std::fprintf(stdout, "told %s\n", qPrintable(line));
    };
    const auto journal = [](scv::TournamentSession &session) {
        const std::optional<QString> line = scv::tools::UnitActions::typeResult(session);
        if (line)
            std::fprintf(stdout, "journaled %s\n", qPrintable(*line));
    };
    const scv::Status status =
        scv::tools::UnitActions::run(folder, *action, thenJournal ? journal : scv::tools::UnitActions::Afterwards{});
    if (!status) {
        std::fprintf(stderr, "%s failed: %d %s\n", qPrintable(options[1]), status.failure().messageNumber,
                     qPrintable(status.failure().detail));
        return status.failure().unfinishedSave ? 3 : 1;
    }
    std::fprintf(stdout, "steps %ld\n", steps);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Killed on purpose, never by a power cut: no syncing to the disk.
    scv::AtomicFileWriter::setSyncing(false);
    const QStringList arguments = QCoreApplication::arguments();
    if (argc < 2)
        return usage();
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (argc == 4 && arguments[2] == QLatin1String("--prepare")) {
        const std::optional<scv::tools::UnitActions::Action> action = scv::tools::UnitActions::fromName(arguments[3]);
        if (!action)
            return usage();
        const scv::Status prepared = scv::tools::UnitActions::prepare(folder, *action);
        if (!prepared)
            std::fprintf(stderr, "not prepared: %s\n", qPrintable(prepared.failure().detail));
        return prepared ? 0 : 1;
    }
    if (argc > 2) {
        if (arguments[2] != QLatin1String("--action"))
            return usage();
        return runAction(folder, arguments.mid(2));
    }
    scv::tools::RoundDay::Events events;
    events.confirmed = [](const QString &line) {
        std::fprintf(stdout, "%s\n", qPrintable(line));
        std::fflush(stdout);
    };
    scv::tools::RoundDay day(folder, events);
    const scv::Status status = day.run();
    if (!status) {
        std::fprintf(stderr, "round day failed: %d %s\n", status.failure().messageNumber,
                     qPrintable(status.failure().detail));
        return 1;
    }
    return 0;
}
