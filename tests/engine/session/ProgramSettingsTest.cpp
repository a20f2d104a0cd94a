/*
 * Checks that the settings file and the data-folder file come back byte for byte when read and
 * saved, and that short, odd or missing ones leave usable values behind. The tests point a fresh
 * ProgramContext at a temporary folder, put raw bytes there, let ProgramSettings read them into
 * the context and compare the context, or the bytes saved from it, with what the case names. The
 * context carries the state from reading to saving, so the program folder, and where a case needs
 * them the codec and the system flag, must be set before the read.
 */
#include "session/ProgramSettings.h"

#include "session/ProgramContext.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace scv;

namespace {

// A file that cannot be opened gives the same empty array as an empty one, so a comparison with
// expected text fails either way.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opened without the Text flag, so the CR LF pairs of the cases reach the disk unchanged. A failed
// ASSERT leaves only this helper; the calling test runs on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

struct SettingsCase
{
    const char *name;
    QByteArray input;
    TextCodec::CodePage codePage;
    // Overrules the language of the file: with it set, a file that says 1 is read as 2, as the
    // last case shows.
    bool japaneseSystem;
    int language;        // after reading
    QByteArray expected; // written back; empty: same as input
};

const QByteArray Canonical = "1\r\n"
                             "12,\"/home/org/players.txt\"\r\n"
                             "\"51234567\",\"Jane Organiser\"\r\n"
                             "\"NO\",\"OS\"\r\n"
                             "\"Storgata 1\",\"\"\r\n"
                             "\"Oslo\",\"0150\"\r\n";

} // namespace

TEST(ProgramSettingsTest, SettingsFileReadAndWrittenBack)
{
    // The first three cases must come back unchanged; the others show what reading corrects: a
    // one-character file name becomes a blank, and languages 3 and 0 become 1.
    const SettingsCase cases[] = {
        {"canonical English", Canonical, TextCodec::CodePage::Windows1252, false, 1, {}},
        {"Latin-1 letters",
         "2\r\n1,\" \"\r\n\"1\",\"Ren\xe9 \xc5se\"\r\n\"\",\"\"\r\n\"\",\"\"\r\n\"\",\"\"\r\n",
         TextCodec::CodePage::Windows1252,
         false,
         2,
         {}},
        {"Shift-JIS name",
         "2\r\n3,\"/tmp/a.txt\"\r\n\"1\",\"\x8e\x52\x93\x63\"\r\n\"JP\",\"13\"\r\n\"\",\"\"\r\n\"\",\"\"\r\n",
         TextCodec::CodePage::ShiftJis,
         true,
         2,
         {}},
        {"one-character file name becomes a blank",
         "1\r\n12,\"x\"\r\n\"1\",\"A\"\r\n\"\",\"\"\r\n\"\",\"\"\r\n\"\",\"\"\r\n", TextCodec::CodePage::Windows1252,
         false, 1, "1\r\n12,\" \"\r\n\"1\",\"A\"\r\n\"\",\"\"\r\n\"\",\"\"\r\n\"\",\"\"\r\n"},
        {"language 3 read as 1", "3\r\n12,\" \"\r\n\"\",\"\"\r\n\"\",\"\"\r\n\"\",\"\"\r\n\"\",\"\"\r\n",
         TextCodec::CodePage::Windows1252, false, 1,
         "1\r\n12,\" \"\r\n\"\",\"\"\r\n\"\",\"\"\r\n\"\",\"\"\r\n\"\",\"\"\r\n"},
        {"language 0 read as 1", "0\r\n12,\" \"\r\n\"\",\"\"\r\n\"\",\"\"\r\n\"\",\"\"\r\n\"\",\"\"\r\n",
         TextCodec::CodePage::Windows1252, false, 1,
         "1\r\n12,\" \"\r\n\"\",\"\"\r\n\"\",\"\"\r\n\"\",\"\"\r\n\"\",\"\"\r\n"},
        {"Japanese system turns English to Japanese", Canonical, TextCodec::CodePage::ShiftJis, true, 2,
         QByteArray(Canonical).replace(0, 1, "2")},
    };
    for (const SettingsCase &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        ProgramContext context;
        context.programFolder = folder.path();
        // The same codec decodes the bytes and encodes them again, so it has to be in place before
        // the read for the non-ASCII names to come back.
        context.codec = TextCodec(c.codePage);
        context.japaneseSystem = c.japaneseSystem;
        const QString path = ProgramSettings::settingsFile(folder.path());
        writeBytes(path, c.input);
        ProgramSettings::readLocalSettings(context);
        EXPECT_EQ(context.language, c.language);
        ASSERT_TRUE(ProgramSettings::saveLocalSettings(context).ok());
        // Empty stands for "same as input", so a case cannot use it to ask for an empty file.
        const QByteArray expected = c.expected.isEmpty() ? c.input : c.expected;
        EXPECT_EQ(readBytes(path).toStdString(), expected.toStdString());
    }
}

// The ten values differ from one another, so a getter that looks at a wrong position cannot pass
// by luck.
TEST(ProgramSettingsTest, ValuesLandInTheirPairs)
{
    QTemporaryDir folder;
    ProgramContext context;
    context.programFolder = folder.path();
    writeBytes(ProgramSettings::settingsFile(folder.path()), Canonical);
    ProgramSettings::readLocalSettings(context);
    const LocalSettings &s = context.localSettings;
    EXPECT_EQ(s.localPlayersInfoFields(), QStringLiteral("12"));
    // Follows from the missing quotes in the file, not from the digits: the organiser number below
    // is all digits and still text.
    EXPECT_TRUE(s.at(1, 1).isNumber);
    EXPECT_EQ(s.localPlayersFile(), QStringLiteral("/home/org/players.txt"));
    EXPECT_EQ(s.organizerNumber(), QStringLiteral("51234567"));
    EXPECT_FALSE(s.at(1, 2).isNumber);
    EXPECT_EQ(s.organizerName(), QStringLiteral("Jane Organiser"));
    EXPECT_EQ(s.defaultCountry(), QStringLiteral("NO"));
    EXPECT_EQ(s.region(), QStringLiteral("OS"));
    EXPECT_EQ(s.address1(), QStringLiteral("Storgata 1"));
    EXPECT_EQ(s.address2(), QString());
    EXPECT_EQ(s.city(), QStringLiteral("Oslo"));
    // Quoted, so it stays text and keeps its leading zero.
    EXPECT_EQ(s.postalCode(), QStringLiteral("0150"));
}

TEST(ProgramSettingsTest, UnreadableFilesLeaveTheDefaults)
{
    struct Case
    {
        const char *name;
        std::optional<QByteArray> input; // nullopt: no file
        bool japaneseSystem;
        int language;
        bool organizerKept; // the organiser name set before reading survives
        const char *country;
    };
    const Case cases[] = {
        {"missing file", std::nullopt, false, 1, true, "SE"},
        {"missing file on a Japanese system", std::nullopt, true, 1, true, "SE"},
        {"empty file", QByteArray(), false, 1, true, "SE"},
        {"first value not a number", "\"x\"\r\n12,\" \"\r\n", false, 1, true, "SE"},
        {"second line missing, even on a Japanese system", "2\r\n", true, 1, true, "SE"},
        {"second line with one value", "2\r\n12\r\n\"1\",\"New\"\r\n", false, 1, true, "SE"},
        {"short fourth line keeps pair 3", "2\r\n12,\" \"\r\n\"1\",\"New\"\r\n\"DK\"\r\n", false, 2, false, "SE"},
        {"file ends after pair 2", "2\r\n12,\" \"\r\n\"1\",\"New\"\r\n", false, 2, false, "SE"},
        {"pair 3 read", "1\r\n12,\" \"\r\n\"1\",\"New\"\r\n\"DK\",\"\"\r\n", false, 1, false, "DK"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        ProgramContext context;
        context.programFolder = folder.path();
        context.japaneseSystem = c.japaneseSystem;
        // Starts at 2, so a result of 1 shows that reading reset the language and did not just
        // leave it alone.
        context.language = 2;
        context.localSettings.at(2, 2) = SettingValue{QStringLiteral("Old"), false};
        context.localSettings.at(1, 3) = SettingValue{QStringLiteral("SE"), false};
        if (c.input)
            writeBytes(ProgramSettings::settingsFile(folder.path()), *c.input);
        ProgramSettings::readLocalSettings(context);
        EXPECT_EQ(context.language, c.language);
        EXPECT_EQ(context.localSettings.organizerName(),
                  c.organizerKept ? QStringLiteral("Old") : QStringLiteral("New"));
        EXPECT_EQ(context.localSettings.defaultCountry(), QString::fromLatin1(c.country));
    }
}

TEST(ProgramSettingsTest, DataFolderFile)
{
    struct Case
    {
        const char *name;
        std::optional<QByteArray> input;
        const char *expectedFolder; // nullptr: the program folder
        // Must stay false without input, because the comparison dereferences it, and where reading
        // changes the path: /srv/t is held as /srv/t/ and would be saved that way.
        bool roundTrip;
    };
    const Case cases[] = {
        {"missing file", std::nullopt, nullptr, false},
        {"empty file", QByteArray(), nullptr, false},
        {"empty path", "\"\"\r\n", nullptr, false},
        {"quoted path", "\"/srv/tournaments/\"\r\n", "/srv/tournaments/", true},
        {"path with a Latin-1 letter", "\"/srv/Turn\xe9ringer/\"\r\n", "/srv/Turn\u00e9ringer/", true},
        {"separator added", "\"/srv/t\"\r\n", "/srv/t/", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        ProgramContext context;
        context.programFolder = folder.path();
        const QString path = ProgramSettings::dataFolderFile(folder.path());
        if (c.input)
            writeBytes(path, *c.input);
        ProgramSettings::readDataFolder(context);
        // cleanPath drops a slash at the end, so the fallback ends in exactly one, like the
        // folders read from the file.
        const QString expected =
            c.expectedFolder ? QString::fromUtf8(c.expectedFolder) : QDir::cleanPath(folder.path()) + QLatin1Char('/');
        EXPECT_EQ(context.dataFolder, expected);
        if (c.roundTrip) {
            ASSERT_TRUE(ProgramSettings::saveDataFolder(context).ok());
            EXPECT_EQ(readBytes(path).toStdString(), c.input->toStdString());
        }
    }
}

TEST(ProgramSettingsTest, WritingCreatesAMissingProgramFolder)
{
    QTemporaryDir root;
    ProgramContext context;
    // Three levels are missing, so saving has to create the whole path and not just the last
    // folder.
    context.programFolder = QDir(root.path()).filePath(QStringLiteral("not/yet/there"));
    context.dataFolder = QStringLiteral("/srv/t/");
    ASSERT_TRUE(ProgramSettings::saveLocalSettings(context).ok());
    ASSERT_TRUE(ProgramSettings::saveDataFolder(context).ok());
    // Nine bytes cover the language line and the first pair: 1, CR, LF, two quotes, a comma and a
    // quoted blank. An unset players file is thus written as a blank, not as empty text.
    EXPECT_EQ(readBytes(ProgramSettings::settingsFile(context.programFolder)).left(9).toStdString(), "1\r\n\"\",\" \"");
    EXPECT_EQ(readBytes(ProgramSettings::dataFolderFile(context.programFolder)).toStdString(), "\"/srv/t/\"\r\n");
}

TEST(ProgramSettingsTest, UnencodableValueKeepsThePreviousFile)
{
    QTemporaryDir folder;
    ProgramContext context;
    context.programFolder = folder.path();
    const QString path = ProgramSettings::settingsFile(folder.path());
    writeBytes(path, Canonical);
    ProgramSettings::readLocalSettings(context);
    // The context keeps its default code page, which has no codes for these two characters, so the
    // save must fail and leave the file written above untouched.
    context.localSettings.at(2, 2) = SettingValue{QStringLiteral("\u5c71\u7530"), false};
    EXPECT_FALSE(ProgramSettings::saveLocalSettings(context).ok());
    EXPECT_EQ(readBytes(path).toStdString(), Canonical.toStdString());
}
