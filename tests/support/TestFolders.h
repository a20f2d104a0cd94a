#pragma once

#include <QByteArray>
#include <QDir>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace scv {

// A fresh program folder and data folder for one test, removed afterwards.
class TestFolders
{
public:
    TestFolders()
    {
        QDir(m_root.path()).mkpath(QStringLiteral("program"));
        QDir(m_root.path()).mkpath(QStringLiteral("data"));
    }
    QString programFolder() const { return m_root.filePath(QStringLiteral("program")); }
    QString dataFolder() const { return m_root.filePath(QStringLiteral("data")); }
    QString root() const { return m_root.path(); }
    bool isValid() const { return m_root.isValid(); }

private:
    QTemporaryDir m_root;
};

// The folder of checked-in test data (tests/data), from SCV_TEST_DATA.
QString testDataFolder();
// Copies every file of source into target (no subfolders); false on any failure.
bool copyFolderFiles(const QString &source, const QString &target);
// Every file of folder (no subfolders) by name with its bytes: compare two to
// see that nothing was written.
QMap<QString, QByteArray> folderSnapshot(const QString &folder);
// The lines of a tournament file (CR LF ends each, Latin-1 read); empty when
// the file cannot be read.
QStringList fileLines(const QString &path);

} // namespace scv
