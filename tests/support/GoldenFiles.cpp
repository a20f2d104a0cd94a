/*
 * Compares named byte contents with a folder of expected files, or rewrites that folder from them
 * when regenerate() is true. expectFolder() checks the names first, then the bytes of each
 * expected file, and calls firstDifference() only to describe a mismatch.
 */
#include "support/GoldenFiles.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

namespace scv::golden {

bool regenerate()
{
    return qEnvironmentVariableIsSet("SCV_REGENERATE_GOLDEN");
}

std::string firstDifference(const QString &expected, const QString &actual)
{
    const QStringList e = expected.split(QLatin1Char('\n'));
    const QStringList a = actual.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::max(e.size(), a.size()); ++i) {
        const QString left = i < e.size() ? e[i] : QStringLiteral("<end>");
        const QString right = i < a.size() ? a[i] : QStringLiteral("<end>");
        if (left != right)
            return QStringLiteral("line %1\n  expected: [%2]\n  actual:   [%3]")
                .arg(i + 1)
                .arg(left, right)
                .toStdString();
    }
    return {};
}

void expectFolder(const QString &folder, const QMap<QString, QByteArray> &files)
{
    if (regenerate()) {
        // Clears the folder first, so that files no longer produced do not stay among the expected
        // ones.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            QFile file(QDir(folder).filePath(it.key()));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << it.key().toStdString();
            file.write(it.value());
        }
        GTEST_SKIP() << "expected files written to " << folder.toStdString();
    }
    const QStringList expectedNames = QDir(folder).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(QStringList(files.keys()), expectedNames) << "files and expected files differ";
    for (const QString &name : expectedNames) {
        SCOPED_TRACE(name.toStdString());
        QFile file(QDir(folder).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray expected = file.readAll();
        // A name missing from files gives empty bytes here; the name check above has already
        // failed for it.
        const QByteArray actual = files.value(name);
        if (expected == actual)
            continue;
        // Latin-1 turns each byte into one character, so differing bytes stay different in the
        // text.
        const std::string difference = firstDifference(QString::fromLatin1(expected), QString::fromLatin1(actual));
        ADD_FAILURE() << (difference.empty() ? std::string("bytes differ") : difference);
    }
}

} // namespace scv::golden
