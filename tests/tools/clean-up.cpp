// clean-up FOLDER CODE... [--kill-at-step N]: deletes the tournaments of the
// codes from FOLDER as Clean-up's Delete does. Without --kill-at-step it
// prints each file-system step ("step <n> <kind> <file name>"), then
// "steps <count>" and, for each tournament left, "left <code>"; with it, the
// program kills itself (SIGKILL) just before step N, as a power cut or a kill
// would stop it there. Used by the test that kills a clean-up at each step.
// Exit code 0 when every tournament went, 1 when some were left.

#include "files/AtomicFileWriter.h"
#include "session/TournamentCleanup.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <csignal>
#include <cstdio>

namespace {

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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    static long killAt = 0;
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--kill-at-step")); at >= 0) {
        bool ok = false;
        killAt = arguments.value(at + 1).toLong(&ok);
        if (!ok || killAt < 1) {
            std::fprintf(stderr, "usage: clean-up FOLDER CODE... [--kill-at-step N]\n");
            return 2;
        }
        arguments.remove(at, 2);
    }
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: clean-up FOLDER CODE... [--kill-at-step N]\n");
        return 2;
    }
    // Killed on purpose, never by a power cut: no syncing to the disk.
    scv::AtomicFileWriter::setSyncing(false);
    static long steps = 0;
    scv::AtomicFileWriter::setStepSeam([](scv::AtomicFileWriter::Step step, const QString &path) {
        if (++steps == killAt)
            std::raise(SIGKILL);
        if (killAt == 0)
            std::fprintf(stdout, "step %ld %s %s\n", steps, stepName(step), qPrintable(QFileInfo(path).fileName()));
        return 0;
    });
    const scv::TournamentCleanup::Deletion deletion =
        scv::TournamentCleanup::deleteTournaments(arguments.first(), arguments.mid(1));
    std::fprintf(stdout, "steps %ld\n", steps);
    for (const scv::TournamentCleanup::Left &left : deletion.left)
        std::fprintf(stdout, "left %s\n", qPrintable(left.code));
    return deletion.done() ? 0 : 1;
}
