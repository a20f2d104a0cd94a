#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>

namespace scv {

// The round-day tool the kill tests run and kill: the test programs are in
// <build>/tests, the tools in <build>/tools.
inline QString roundDayTool()
{
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    return QDir(self.canonicalPath()).filePath(QStringLiteral("../tools/round-day"));
}

} // namespace scv
