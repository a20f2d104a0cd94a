/*
 * Keeps two counts in one process-wide record: how often the watch is armed and how many Inside
 * objects live. Each noted path is checked against both counts and its file name, and a write that
 * escapes goes to the handler, or to the log when none is set. The writers get no result back.
 */
#include "files/WriteWatch.h"

#include "files/TournamentFileSet.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QStringList>
#include <utility>

namespace scv {

namespace {

Q_LOGGING_CATEGORY(lcWrites, "scv.writes")

struct Watch
{
    int armed = 0;
    int inside = 0;
    WriteWatch::Handler handler;
};

Watch &watch()
{
    static Watch w;
    return w;
}

// The first four characters of the name serve as the code, so files of every tournament match, not
// just those of an open one.
bool isTournamentFile(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    return TournamentFileSet::isOwnFile(name, name.left(4)) || TournamentFileSet::isFolderListing(name);
}

// Whether a write of path now escapes every action.
bool escapes(const QString &path)
{
    const Watch &w = watch();
    return w.armed > 0 && w.inside == 0 && isTournamentFile(path);
}

void report(const QString &path)
{
    // A copy: the handler may replace itself.
    const WriteWatch::Handler handler = watch().handler;
    if (handler)
        handler(path);
    else
        qCWarning(lcWrites) << "a tournament file written outside an organiser action:" << path;
}

} // namespace

void WriteWatch::arm()
{
    ++watch().armed;
}

void WriteWatch::disarm()
{
    // A disarm without an arm is ignored; a negative count would swallow the next arm.
    if (watch().armed > 0)
        --watch().armed;
}

bool WriteWatch::isArmed()
{
    return watch().armed > 0;
}

void WriteWatch::setHandler(Handler handler)
{
    watch().handler = std::move(handler);
}

WriteWatch::Inside::Inside()
{
    ++watch().inside;
}

WriteWatch::Inside::~Inside()
{
    --watch().inside;
}

bool WriteWatch::isInside()
{
    return watch().inside > 0;
}

void WriteWatch::noteWrite(const QString &path)
{
    if (escapes(path))
        report(path);
}

void WriteWatch::noteWrites(const QStringList &paths)
{
    for (const QString &path : paths) {
        if (escapes(path)) {
            report(path);
            return;
        }
    }
}

} // namespace scv
