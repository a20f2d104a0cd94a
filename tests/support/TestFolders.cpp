#include "support/TestFolders.h"

#include <QFile>

namespace scv {

QString testDataFolder()
{
    const QByteArray fromEnvironment = qgetenv("SCV_TEST_DATA");
    if (!fromEnvironment.isEmpty())
        return QString::fromLocal8Bit(fromEnvironment);
    return QStringLiteral(SCV_SOURCE_TEST_DATA);
}

bool copyFolderFiles(const QString &source, const QString &target)
{
    const QDir from(source);
    if (!from.exists())
        return false;
    QDir().mkpath(target);
    for (const QString &name : from.entryList(QDir::Files | QDir::Hidden)) {
        const QString destination = QDir(target).filePath(name);
        QFile::remove(destination);
        if (!QFile::copy(from.filePath(name), destination))
            return false;
        QFile::setPermissions(destination, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    return true;
}

} // namespace scv
