#pragma once

#include "files/AtomicFileWriter.h"

#include <QFileInfo>
#include <QString>
#include <cerrno>

namespace scv {

// While it lives, every write of the files whose name after the tournament
// code begins with stem ("warn", "re01"), or whose whole name does
// ("qpnsepo"), is refused as a full disk refuses it: the step Write fails
// with ENOSPC. Appends, temporary files of a rewrite and the unit's files
// alike.
struct FullDiskFor
{
    explicit FullDiskFor(const QString &stem)
    {
        AtomicFileWriter::setStepSeam([stem](AtomicFileWriter::Step step, const QString &path) {
            const QString name = QFileInfo(path).fileName();
            const bool refused = name.mid(4).startsWith(stem) || name.startsWith(stem);
            return step == AtomicFileWriter::Step::Write && refused ? ENOSPC : 0;
        });
    }
    ~FullDiskFor() { AtomicFileWriter::setStepSeam({}); }
    FullDiskFor(const FullDiskFor &) = delete;
    FullDiskFor &operator=(const FullDiskFor &) = delete;
};

} // namespace scv
