/*
 * Runs the tournament-dump tool on a folder and collects the outcome: printed holds its output,
 * opened is true only for a normal exit with code 0, and told holds the reason otherwise.
 */
#include "support/FreshOpening.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

namespace scv::test {

QString FreshOpening::playerLine(int n) const
{
    // The colon ends the number, so player 1 does not match the line of player 10.
    const QString start = QStringLiteral("player %1:").arg(n);
    for (const QString &line : printed.split(QLatin1Char('\n'))) {
        if (line.startsWith(start))
            return line.trimmed();
    }
    return {};
}

FreshOpening openInFreshProcess(const QString &folder, const QString &code)
{
    FreshOpening opening;
    // The tools are built into tools/ beside the folder of the test programs.
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    const QString tool = QDir(self.canonicalPath()).filePath(QStringLiteral("../tools/tournament-dump"));
    if (!QFileInfo::exists(tool)) {
        opening.told = QStringLiteral("%1 is not built").arg(tool);
        return opening;
    }
    QProcess process;
    process.start(tool, {folder, code});
    // False after two minutes, and also when the tool could not be started; errorString() tells
    // which.
    if (!process.waitForFinished(120000)) {
        opening.told = QStringLiteral("tournament-dump did not finish: %1").arg(process.errorString());
        return opening;
    }
    opening.printed = QString::fromUtf8(process.readAllStandardOutput());
    opening.opened = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!opening.opened)
        opening.told = QString::fromUtf8(process.readAllStandardError()).trimmed();
    return opening;
}

} // namespace scv::test
