// round-day FOLDER: runs (or resumes) the scripted round day of RoundDay on
// the tournament in FOLDER, printing each confirmed result and drop on its
// own line as soon as the engine has stored it. Used by the test that kills
// it at random instants. Exit code 0 when the day was completed.
//
// The tool never syncs files to the disk: the test kills it, and a kill
// loses nothing the system has been handed.
//
// round-day FOLDER --action NAME [--kill-at-step N]: runs one action of
// UnitActions (setup-rounds, save-pods) on the tournament UnitActions
// prepared in FOLDER. Without --kill-at-step it prints each file-system step
// of the run ("step <n> <kind> <file name>") and then "steps <count>"; with
// it, the program kills itself (SIGKILL) just before step N, as a power cut
// or a kill would stop it there.

#include "files/AtomicFileWriter.h"
#include "tools/RoundDay.h"
#include "tools/UnitActions.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <csignal>
#include <cstdio>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: round-day FOLDER [--action setup-rounds|save-pods [--kill-at-step N]]\n");
    return 2;
}

const char *stepName(scv::AtomicFileWriter::Step step)
{
    using Step = scv::AtomicFileWriter::Step;
    switch (step) {
    case Step::Create:
        return "create";
    case Step::Write:
        return "write";
    case Step::Sync:
        return "sync";
    case Step::Rename:
        return "rename";
    case Step::Remove:
        return "remove";
    case Step::SyncFolder:
        return "sync-folder";
    }
    return "?";
}

int runAction(const QString &folder, const QStringList &options)
{
    const std::optional<scv::tools::UnitActions::Action> action = scv::tools::UnitActions::fromName(options.value(1));
    if (!action)
        return usage();
    long killAt = 0;
    if (options.size() == 4 && options[2] == QLatin1String("--kill-at-step")) {
        bool ok = false;
        killAt = options[3].toLong(&ok);
        if (!ok || killAt < 1)
            return usage();
    } else if (options.size() != 2) {
        return usage();
    }
    static long steps = 0;
    static long stopAt = 0;
    stopAt = killAt;
    scv::AtomicFileWriter::setStepSeam([](scv::AtomicFileWriter::Step step, const QString &path) {
        if (++steps == stopAt)
            std::raise(SIGKILL);
        if (stopAt == 0)
            std::fprintf(stdout, "step %ld %s %s\n", steps, stepName(step), qPrintable(QFileInfo(path).fileName()));
        return 0;
    });
    const scv::Status status = scv::tools::UnitActions::run(folder, *action);
    if (!status) {
        std::fprintf(stderr, "%s failed: %d %s\n", qPrintable(options[1]), status.failure().messageNumber,
                     qPrintable(status.failure().detail));
        return 1;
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
