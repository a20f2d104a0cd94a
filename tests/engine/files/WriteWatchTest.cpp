// The watch over writes outside the organiser's actions: armed, it reports
// every way a tournament's file is written, replaced, appended to, cut or
// removed while no action, opening or closing runs, once per write, naming
// the file; it leaves the program's settings and the files the organiser
// names alone, says nothing inside an action, and nothing while unarmed
// (engine tests and tools write outside actions on purpose).

#include "files/WriteWatch.h"

#include "files/AtomicFileWriter.h"
#include "files/TextCodec.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace scv {
namespace {

class WriteWatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        WriteWatch::setHandler([this](const QString &path) { reported << QFileInfo(path).fileName(); });
    }
    void TearDown() override
    {
        while (WriteWatch::isArmed())
            WriteWatch::disarm();
        WriteWatch::setHandler({});
    }
    QString file(const char *name) const { return QDir(folder.path()).filePath(QString::fromLatin1(name)); }

    struct Write
    {
        const char *name;
        // The file the write is reported by, or none.
        const char *reported;
        std::function<void(WriteWatchTest &)> run;
    };
    // Every writer the session's files pass through, on a tournament's files
    // and on files that are no tournament's.
    static QList<Write> writes()
    {
        const TextCodec codec(TextCodec::CodePage::Windows1252);
        return {
            {"a rewrite", "AB12fast.dat",
             [](WriteWatchTest &t) {
                 (void)AtomicFileWriter::writeBytes(t.file("AB12fast.dat"), QByteArray("x\r\n"));
             }},
            {"a unit, by its first file", "AB12delt.dat",
             [](WriteWatchTest &t) {
                 (void)AtomicFileWriter::writeAllBytes(
                     {{t.file("AB12delt.dat"), QByteArray("1\r\n")}, {t.file("AB12fast.dat"), QByteArray("2\r\n")}},
                     {t.file("AB12re01")});
             }},
            {"a unit that only removes", "AB12kold.dat",
             [](WriteWatchTest &t) { (void)AtomicFileWriter::writeAllBytes({}, {t.file("AB12kold.dat")}); }},
            {"the folder's playoff listing", "qpnsepo.dat",
             [](WriteWatchTest &t) { (void)AtomicFileWriter::writeBytes(t.file("qpnsepo.dat"), QByteArray("x\r\n")); }},
            {"an appended line", "AB12log.dat",
             [codec](WriteWatchTest &t) {
                 (void)LineAppender::appendLine(t.file("AB12log.dat"), QStringLiteral("\"line\""), codec);
             }},
            {"lines taken back", "AB12re01",
             [](WriteWatchTest &t) { (void)LineAppender::takeBack(t.file("AB12re01"), 0); }},
            {"a removal", "AB12act.dat",
             [](WriteWatchTest &t) { (void)AtomicFileWriter::removeFile(t.file("AB12act.dat")); }},
            {"the program's settings", nullptr,
             [codec](WriteWatchTest &t) {
                 (void)AtomicFileWriter::writeLines(t.file("qpn_k"), {QStringLiteral("1")}, codec);
             }},
            {"a file the organiser named", nullptr,
             [codec](WriteWatchTest &t) {
                 (void)AtomicFileWriter::writeLines(t.file("AB12notes.txt"), {QStringLiteral("1")}, codec);
             }},
        };
    }

    QTemporaryDir folder;
    QStringList reported;
};

TEST_F(WriteWatchTest, ArmedReportsEachWriteOfATournamentsFileOutsideAnAction)
{
    WriteWatch::arm();
    for (const Write &write : writes()) {
        SCOPED_TRACE(write.name);
        reported.clear();
        write.run(*this);
        EXPECT_EQ(reported, write.reported ? QStringList{QString::fromLatin1(write.reported)} : QStringList{});
    }
}

TEST_F(WriteWatchTest, InsideAnActionOrUnarmedNothingIsReported)
{
    {
        SCOPED_TRACE("unarmed");
        for (const Write &write : writes())
            write.run(*this);
        EXPECT_TRUE(reported.isEmpty()) << reported.join(u' ').toStdString();
    }
    {
        SCOPED_TRACE("armed, inside an action");
        WriteWatch::arm();
        const WriteWatch::Inside action;
        for (const Write &write : writes())
            write.run(*this);
        EXPECT_TRUE(reported.isEmpty()) << reported.join(u' ').toStdString();
    }
    // Disarmed as often as armed, the watch is off again.
    WriteWatch::disarm();
    EXPECT_FALSE(WriteWatch::isArmed());
}

} // namespace
} // namespace scv
