// tournament-dump --print local-players: the organiser's file printed as the
// Local Players window prints it after opening it (sorted by name), and the
// refusals for a missing or unreadable file.

#include "tools/PrintOption.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace scv;

namespace {

struct Printed
{
    int exitCode;
    QString out;
    QString err;
};

Printed print(const QString &file)
{
    tools::PrintArguments arguments;
    arguments.file = file;
    Printed printed;
    QTextStream out(&printed.out);
    QTextStream err(&printed.err);
    printed.exitCode = tools::runPrint(QStringLiteral("local-players"), arguments, out, err);
    out.flush();
    err.flush();
    return printed;
}

} // namespace

TEST(LocalPlayersPrint, PrintsTheFileSortedByNameUnderItsHeader)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("local.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // number, first name, last name, one info column
    file.write("30000003\tEva\tStrand\tBergen\r\n"
               "10000001\tOla\tAhlberg\tOslo\r\n"
               "20000002\tKari\tMoe\tTromso\r\n");
    file.close();

    const Printed printed = print(path);
    ASSERT_EQ(printed.exitCode, 0) << printed.err.toStdString();
    const QStringList lines = printed.out.split(QLatin1Char('\n'));
    EXPECT_FALSE(printed.out.contains(QLatin1Char('\f')));
    // A long file path pushes the page number onto a line of its own: the
    // rows are found under the column heading wherever it lands.
    const qsizetype heading = lines.indexOf(QRegularExpression(QStringLiteral("\\s*PIN Name.*")));
    ASSERT_GT(heading, 0) << printed.out.toStdString();
    EXPECT_TRUE(lines.mid(0, heading).join(u'\n').contains(QStringLiteral("File of local players (") + path + u')'))
        << printed.out.toStdString();
    const QStringList rows = lines.mid(heading + 2, 3);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows.at(0).contains(QStringLiteral("Ahlberg, Ola"))) << rows.at(0).toStdString();
    EXPECT_TRUE(rows.at(1).contains(QStringLiteral("Moe, Kari"))) << rows.at(1).toStdString();
    EXPECT_TRUE(rows.at(2).contains(QStringLiteral("Strand, Eva"))) << rows.at(2).toStdString();
    EXPECT_TRUE(rows.at(0).contains(QStringLiteral("Oslo"))) << rows.at(0).toStdString();
}

TEST(LocalPlayersPrint, RefusesWithoutAReadableFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString noTabs = dir.filePath(QStringLiteral("plain.txt"));
    QFile file(noTabs);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("just one line\r\n");
    file.close();

    const struct
    {
        QString file;
        const char *reason;
    } cases[] = {
        {QString(), "--file PATH"},
        {dir.filePath(QStringLiteral("missing.txt")), "cannot print local-players"},
        {noTabs, "message 316"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const Printed printed = print(c.file);
        EXPECT_EQ(printed.exitCode, 1);
        EXPECT_TRUE(printed.out.isEmpty());
        EXPECT_TRUE(printed.err.contains(QString::fromLatin1(c.reason))) << printed.err.toStdString();
    }
}
