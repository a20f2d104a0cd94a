// tournament-dump --import-preregistrations on a fixture tournament: an
// import that takes records writes preg.dat and the log line and exits 0; a
// refused one, or one that takes nothing, exits 1 with every file as it was.

#include "files/TextCodec.h"
#include "files/TournamentFiles.h"
#include "support/TestFolders.h"
#include "tools/ImportOption.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

using namespace scv;

namespace {

// Runs the pre-registration import on a copy of a small tournament and judges it by exit code,
// printed text and files. importInto writes the given bytes to an input file, loads the
// tournament, calls the import and returns what it reported. The refused cases run first and share
// one folder, which works because each has to leave that folder exactly as it was; the accepted
// import comes last because it changes it.
struct ToolRun
{
    int exitCode = 0;
    QString out;
};

ToolRun importInto(const QString &folder, const QByteArray &bytes, const QString &layout)
{
    // The input lies one level above the data folder, so writing it does not show up in the
    // snapshots compared later.
    const QString input = QDir(folder).filePath(QStringLiteral("../import.txt"));
    QFile file(input);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    const TextCodec codec;
    LoadOptions options;
    // Loading must not write anything back, or the files could differ from the snapshot before the
    // import had done anything.
    options.writeBack = false;
    Result<TournamentData> data = TournamentFiles(codec).loadAll(folder, QStringLiteral("AB12"), options);
    EXPECT_TRUE(data.ok());
    // Returning here keeps data.value() from being used on a failed load. The -1 would pass for a
    // refusal, but the expectation above has already failed the test.
    if (!data)
        return {-1, {}};
    ToolRun run;
    QString err;
    QTextStream out(&run.out);
    QTextStream errors(&err);
    run.exitCode = tools::importPreRegistrations(data.value(), input, layout, codec, out, errors);
    // QTextStream buffers its output, so without the flush run.out could be returned incomplete.
    out.flush();
    return run;
}

} // namespace

TEST(ImportTool, AppliesOrLeavesEveryFileAsItWas)
{
    TestFolders folders;
    ASSERT_TRUE(copyFolderFiles(testDataFolder() + QStringLiteral("/files/small"), folders.dataFolder()));
    const QMap<QString, QByteArray> before = folderSnapshot(folders.dataFolder());

    const struct
    {
        const char *name;
        QByteArray file;
        const char *layout;
    } refused[] = {
        {"no record taken", "Lee\tAnn\t12345678\r\n", ""},
        {"a comma file ending inside a record", "Lee, Ann, 10001234, Berg\r\n", "comma"},
        {"an unknown layout word", "Lee\tAnn\t10001234\r\n", "semicolon"},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.name);
        // Any code other than 0 counts as a refusal. The snapshot comparison then covers the whole
        // folder and not just the pre-registration file.
        EXPECT_NE(importInto(folders.dataFolder(), c.file, QString::fromLatin1(c.layout)).exitCode, 0);
        EXPECT_EQ(folderSnapshot(folders.dataFolder()), before);
    }

    // The first record asks for 2 byes and is taken. The second asks for 7, outside 0 to 3, and is
    // refused by line number. One accepted record is enough for exit code 0.
    const ToolRun run = importInto(folders.dataFolder(), "Lee\tAnn\t10001234\t2\r\nBerg\tBo\t1234567\t7\r\n",
                                   QStringLiteral("tab+byes"));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.contains(QStringLiteral("refused line 2: awarded byes not from 0 to 3")))
        << run.out.toStdString();
    QFile preg(QDir(folders.dataFolder()).filePath(QStringLiteral("AB12preg.dat")));
    ASSERT_TRUE(preg.open(QIODevice::ReadOnly));
    // Only Lee is written, with the number and the 2 byes from the input. Comparing the whole
    // content also proves that nothing of Berg's record got in.
    EXPECT_EQ(preg.readAll(), QByteArray("1,\"Lee\",\"Ann\",\"Lee Ann\",\"\",1,\"10001234\",2,0,0,\"US\",0,0\r\n"));
}
