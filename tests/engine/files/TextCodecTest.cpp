/*
 * Checks how text becomes bytes in a code page and how those bytes reach the disk. The codec is
 * tried alone first, both ways and on characters it has to refuse; then the writer and the
 * appender are given a codec and the resulting files are read back byte by byte. A refused
 * character has to stop a write before the existing file is touched, which ties the two halves
 * together.
 */
#include "files/TextCodec.h"

#include "files/AtomicFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace scv;

TEST(TextCodec, RoundTripsEachCodePage)
{
    struct Case
    {
        TextCodec::CodePage page;
        QString text;
        QByteArray bytes;
    };
    // The byte literal is split after \xe9 because a hex escape takes in every hex digit that
    // follows: unsplit, the "e" of the name would be read as part of the number.
    const Case cases[] = {
        {TextCodec::CodePage::Windows1252, QStringLiteral("Ren\u00e9e \u20ac"),
         QByteArray("Ren\xe9"
                    "e \x80")},
        {TextCodec::CodePage::ShiftJis, QStringLiteral("\u5c71\u7530"), QByteArray("\x8e\x52\x93\x63")},
    };
    for (const Case &c : cases) {
        const TextCodec codec(c.page);
        SCOPED_TRACE(codec.name());
        const Result<QByteArray> encoded = codec.encode(c.text);
        ASSERT_TRUE(encoded.ok());
        EXPECT_EQ(encoded.value(), c.bytes);
        // Decoding starts from the expected bytes and not from the encoded result, so each
        // direction is tested on its own.
        EXPECT_EQ(codec.decode(c.bytes), c.text);
    }
}

TEST(TextCodec, RefusesWhatTheCodePageCannotHold)
{
    const TextCodec western(TextCodec::CodePage::Windows1252);
    EXPECT_FALSE(western.encode(QStringLiteral("\u0416uk")).ok()); // Cyrillic
    EXPECT_FALSE(western.canEncode(QStringLiteral("\u5c71")));
    EXPECT_TRUE(western.canEncode(QStringLiteral("plain")));
    // The position counts from 0: A, n, n, blank and W take 0 to 4, so the refused letter is at 5.
    // The answer is -1 when all can be encoded.
    EXPECT_EQ(western.firstUnencodable(QStringLiteral("Ann W\u0105s")), 5);
    EXPECT_EQ(western.firstUnencodable(QStringLiteral("Ren\u00e9e")), -1);
}

// The refusal quotes the value that holds the character, never the rest of
// the text, which is often a whole file.
TEST(TextCodec, ARefusalQuotesTheValueOnly)
{
    const TextCodec western(TextCodec::CodePage::Windows1252);
    QString file;
    for (int n = 1; n <= 12; ++n)
        file += QStringLiteral("%1,\"First%1\",\"Last%1\",0\r\n").arg(n);
    // "Last7" occurs once, in the seventh of twelve lines, so the refused value has plenty of text
    // on both sides that must stay out of the message.
    file.replace(QStringLiteral("Last7"), QStringLiteral("W\u0105s"));
    const Result<QByteArray> encoded = western.encode(file);
    ASSERT_FALSE(encoded.ok());
    EXPECT_EQ(encoded.failure().detail, QStringLiteral("\"W\u0105s\" cannot be written in code page windows-1252"));
    // Here the values are parted by a tab instead of a comma; still only the first quoted value
    // may be named.
    const Status written = AtomicFileWriter::writeLines(QDir::temp().filePath(QStringLiteral("never.dat")),
                                                        {QStringLiteral("\"\u0141ucja\"\t\"Lee\"")}, western);
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.failure().detail, QStringLiteral("\"\u0141ucja\" cannot be written in code page windows-1252"));
}

TEST(AtomicFileWriter, FailedWriteKeepsThePreviousFile)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("TEST.dat"));
    const TextCodec codec;
    ASSERT_TRUE(AtomicFileWriter::writeLines(path, {QStringLiteral("one"), QStringLiteral("two")}, codec).ok());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("one\r\ntwo\r\n"));
    // Closed so that the same object can be opened again, and so that no open handle stands in the
    // way of the next write.
    file.close();

    // Unencodable text: nothing written.
    EXPECT_FALSE(AtomicFileWriter::writeLines(path, {QStringLiteral("\u0416")}, codec).ok());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("one\r\ntwo\r\n"));

    // A target the system cannot replace (a folder of that name) fails and leaves it as it was.
    const QString blocked = QDir(dir.path()).filePath(QStringLiteral("BLOCKED.dat"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    EXPECT_FALSE(AtomicFileWriter::writeLines(blocked, {QStringLiteral("x")}, codec).ok());
    EXPECT_TRUE(QFileInfo(blocked).isDir());
}

TEST(LineAppender, AppendsWithCrLf)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("TESTlog.dat"));
    const TextCodec codec;
    ASSERT_TRUE(LineAppender::appendLine(path, QStringLiteral("\"a\""), codec).ok());
    // The second call must add to the file: had it replaced the content, only "b" would be left.
    ASSERT_TRUE(LineAppender::appendLine(path, QStringLiteral("\"b\""), codec).ok());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("\"a\"\r\n\"b\"\r\n"));
}
