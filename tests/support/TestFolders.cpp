/*
 * Locates the checked-in test data and gives tests the means to copy a folder, read a file as
 * lines and capture a folder's contents.
 */
#include "support/TestFolders.h"

#include <QFile>

namespace scv {

QString testDataFolder()
{
    // A variable that is set but empty counts as unset, and the path compiled in is used.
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
        // QFile::copy never overwrites, so an earlier copy has to go first.
        QFile::remove(destination);
        if (!QFile::copy(from.filePath(name), destination))
            return false;
        // The copy takes over the source's permissions; a read-only original would otherwise leave
        // the test a file it cannot change.
        QFile::setPermissions(destination, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    return true;
}

QStringList fileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    // A closing CR LF leaves one empty piece after the split; only that one goes, so real blank
    // lines stay.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QMap<QString, QByteArray> folderSnapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            files.insert(name, file.readAll());
    }
    return files;
}

} // namespace scv
