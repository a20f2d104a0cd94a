/*
 * Drives LocalPlayersList from text through the grid and its index to the written file and back,
 * then a MembershipLookup that uses such entries as its second source. Text is tab-separated with
 * the first name before the last, while the grid holds last name before first, so expected values
 * change order depending on which side is checked. Grid columns count from 0 with the number in
 * column 1, whereas rows() starts directly at the number. Reading and writing both report what
 * they left out, and the tests compare those reports with line or row numbers counted from 1.
 */
#include "registration/LocalPlayersList.h"

#include "files/TextCodec.h"
#include "files/TournamentData.h"
#include "ports/MembershipDirectory.h"
#include "registration/MembershipLookup.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace scv;

namespace {

QStringList cells(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list << QString::fromLatin1(text);
    return list;
}

// Takes the name as first, then last, the order of the index entry and of the file. The cells of a
// grid row go the other way round, so the same player is written differently in the two kinds of
// expectation.
LocalPlayerEntry entry(std::int32_t number, const char *first, const char *last)
{
    return LocalPlayerEntry{number, QString::fromLatin1(first), QString::fromLatin1(last)};
}

// 12 info fields: the membership-record layout.
QString standardLine(const char *number, const char *first, const char *last, const char *country = "",
                     const char *gender = "")
{
    // Three leading fields and 12 info fields make 15 fields, joined by 14 tabs. Country is info
    // field 8 and gender info field 11, counted from 1; the rest stay empty but keep their tabs,
    // because the position of a field is its meaning.
    QStringList fields{QString::fromLatin1(number), QString::fromLatin1(first), QString::fromLatin1(last)};
    for (int info = 1; info <= 12; ++info)
        fields << (info == 8 ? QString::fromLatin1(country) : info == 11 ? QString::fromLatin1(gender) : QString());
    return fields.join(u'\t');
}

// Raw bytes, so that line ends and encoding are compared too. A file that cannot be opened gives
// an empty array, which still fails a comparison with non-empty text.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The count is what remains after the leading fields: three in the normal layout, five in the
// Japanese one. So "1, a, b, c" gives 4 - 3 = 1, and the six fields of the last line give 6 - 5 =
// 1.
TEST(LocalPlayersList, InfoCountComesFromTheFirstLine)
{
    EXPECT_EQ(LocalPlayersList::infoCountOf(standardLine("10001234", "Ann", "Lee"), false), 12);
    EXPECT_EQ(LocalPlayersList::infoCountOf(QStringLiteral("1\ta\tb\tc"), false), 1);
    EXPECT_EQ(LocalPlayersList::infoCountOf(QStringLiteral("1\ta\tb"), false), 0);
    EXPECT_EQ(LocalPlayersList::infoCountOf(QStringLiteral("1\ta\tb\tc\td\te"), true), 1);
}

TEST(LocalPlayersList, ReadsRowsAndReportsWhatItSkipped)
{
    const QString text = QStringLiteral("10001234\tAnn \tLee\tx1\tx2\textra\r\n"
                                        "only\ttwo\ttabs\r\n"
                                        "1234567\t\"Bo\"\tSmith\ty1\r\n");
    LocalPlayersReadReport report;
    const LocalPlayersList list = LocalPlayersList::read(text, 2, false, &report);
    ASSERT_EQ(list.rowCount(), 2);
    // Column 0, then number, last name and first name, then the two info columns: 1 + 3 + 2 = 6.
    EXPECT_EQ(list.columnCount(), 6);
    // Grid order: number, last name, first name, info; the extra field is not kept.
    EXPECT_EQ(list.rows().at(0), cells({"10001234", "Lee", "Ann", "x1", "x2"}));
    // Column 3 is the first name. Double quotes are turned into single ones during reading, not
    // stripped.
    EXPECT_EQ(list.cell(1, 3), QStringLiteral("'Bo'"));
    // The second info field is absent from the line, so the row is filled up with an empty cell
    // instead of being rejected.
    EXPECT_EQ(list.cell(1, 5), QString());
    // Skipped lines are counted from 1 in the text, so the bad middle line is 2 even though the
    // line after it becomes grid row 1.
    EXPECT_EQ(report.skippedLines, QList<int>{2});
    EXPECT_TRUE(report.shortNumbers);
    EXPECT_FALSE(report.limitReached);
    ASSERT_EQ(list.index().size(), 2u);
    EXPECT_EQ(list.index().at(0), entry(10001234, "Ann", "Lee"));
    // Reading flags the seven-digit number as short but keeps its value; it is completed only on
    // request.
    EXPECT_EQ(list.index().at(1).number, 1234567);
}

TEST(LocalPlayersList, StopsAtCapacity)
{
    QString text;
    // The loop includes its upper bound and so makes Capacity + 1 lines. One line more than fits
    // is needed to show that the limit is reported.
    for (int i = 0; i <= LocalPlayersList::Capacity; ++i)
        text += QStringLiteral("%1\tF\tL\ti\r\n").arg(10000000 + i);
    LocalPlayersReadReport report;
    const LocalPlayersList list = LocalPlayersList::read(text, 1, false, &report);
    EXPECT_EQ(list.rowCount(), LocalPlayersList::Capacity);
    EXPECT_TRUE(report.limitReached);
}

TEST(LocalPlayersList, WritesEveryRowUnchangedOrSkipsIt)
{
    LocalPlayersList list(12, false);
    list.appendRow(cells({"10001234", "Lee", "Ann"}));
    // Info columns start at 4, so 4 + 10 is info field 11, the gender. It must reappear as the
    // second-last field of the written line.
    list.setCell(0, 4 + 10, QStringLiteral("x"));          // Gender "x" stays as typed
    list.appendRow(cells({"12345678", "Wrong", "Check"})); // wrong check digit: written as it stands
    list.appendRow(cells({"999", "Short", "Num"}));
    list.appendRow(cells({"123456789", "Nine", "Digits"}));
    list.appendRow(cells({" 0051234567 ", "Zeros", "Leading"})); // written as its value
    list.appendRow(cells({"JOE001", "Joe", "Number"}));
    list.appendRow(cells({"", "Empty", "Number"}));
    list.appendRow(cells({" 1234567 ", "Old", "Card"}));
    const LocalPlayersWriteReport report = list.write();
    // Of eight rows four are written. The grid's last-name-first order is turned back into
    // first-name-first, and the seven-digit number goes out as typed, without being completed.
    ASSERT_EQ(report.lines.size(), 4);
    EXPECT_EQ(report.lines.at(0), QStringLiteral("10001234\tAnn\tLee\t\t\t\t\t\t\t\t\t\t\tx\t"));
    EXPECT_EQ(report.lines.at(1).section(u'\t', 0, 2), QStringLiteral("12345678\tCheck\tWrong"));
    EXPECT_EQ(report.lines.at(2).section(u'\t', 0, 2), QStringLiteral("51234567\tLeading\tZeros"));
    EXPECT_EQ(report.lines.at(3).section(u'\t', 0, 2), QStringLiteral("1234567\tCard\tOld"));
    // Counted from 1: too short (999), too long (nine digits), not a number (JOE001) and empty.
    EXPECT_EQ(report.skippedRows, (QList<int>{3, 4, 6, 7}));
    // Only 12345678 counts here: the digits 2345678 take check digit 4, not 1. The row is written
    // all the same, so this count does not overlap with the skipped rows.
    EXPECT_EQ(report.invalidCheckDigit, 1);
}

TEST(LocalPlayersList, FileRoundTripAndNothingWrittenWithoutRows)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("local.txt"));
    const TextCodec codec;
    // The second row has characters outside ASCII, so the byte comparison below also covers the
    // codec. Both lines end in CR LF, the last one included, since that is how the list is saved.
    const QString text = standardLine("10001234", "Ann", "Lee", "NO", "F") + QStringLiteral("\r\n") +
                         standardLine("51234567", "J\xf6rg", "M\xfcller", "DE", "M") + QStringLiteral("\r\n");
    const LocalPlayersList list = LocalPlayersList::read(text, 12, false);
    const auto saved = saveLocalPlayers(path, list, codec);
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(fileBytes(path), codec.encode(text).value());

    auto loaded = readLocalPlayersText(path, codec);
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded.value(), text);
    EXPECT_EQ(LocalPlayersList::infoCountOf(firstLineOf(loaded.value()), false), 12);

    // A list in which no row qualifies leaves the file as it was.
    LocalPlayersList bad(12, false);
    // Saving with no usable row succeeds with an empty report. The earlier contents must survive,
    // so the file may not be truncated before it is known that there is something to write.
    bad.appendRow(cells({"12", "No", "Number"}));
    const auto none = saveLocalPlayers(path, bad, codec);
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none->lines.isEmpty());
    EXPECT_EQ(fileBytes(path), codec.encode(text).value());

    // A missing file is a failure, not an empty list.
    EXPECT_FALSE(readLocalPlayersText(dir.filePath(QStringLiteral("missing.txt")), codec).ok());
}

TEST(LocalPlayersList, PastedLineBreaksTabsAndQuotesNeverSplitARowOrShiftItsColumns)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("local.txt"));
    const TextCodec codec;
    LocalPlayersList list(12, false);
    ASSERT_TRUE(list.appendRow(cells({"10001234", "Lee", "Ann"})));
    // The row carries each of the three dangers: CR LF would end the line early, a tab would push
    // later fields one column on, and quotes are special to the reader.
    ASSERT_TRUE(list.appendRow(QStringList{QStringLiteral("51234567"), QStringLiteral("M\u00fcller\r\nJr"),
                                           QStringLiteral("J\u00f6rg\tK"), QStringLiteral("a \"quoted\" note")}));
    // Cells edited in the grid: a pasted line break in a name, a TAB in an info cell.
    list.setCell(0, LocalPlayersList::LastNameColumn, QStringLiteral("Lee\nSmith"));
    list.setCell(0, list.firstInfoColumn() + 7, QStringLiteral("N\tO"));
    ASSERT_TRUE(saveLocalPlayers(path, list, codec).ok());

    auto loaded = readLocalPlayersText(path, codec);
    ASSERT_TRUE(loaded.ok());
    LocalPlayersReadReport report;
    const LocalPlayersList again = LocalPlayersList::read(loaded.value(), 12, false, &report);
    // No skipped line and exactly two rows show that no name was torn into a line of its own.
    EXPECT_TRUE(report.skippedLines.isEmpty());
    ASSERT_EQ(again.rowCount(), 2);
    EXPECT_EQ(again.cell(0, LocalPlayersList::LastNameColumn), QStringLiteral("Lee Smith"));
    EXPECT_EQ(again.cell(0, LocalPlayersList::FirstNameColumn), QStringLiteral("Ann"));
    EXPECT_EQ(again.cell(0, again.firstInfoColumn() + 7), QStringLiteral("N O"));
    // Two spaces, because CR and LF are replaced one for one. The single LF in "Lee Smith" leaves
    // one space.
    EXPECT_EQ(again.cell(1, LocalPlayersList::LastNameColumn), QStringLiteral("M\u00fcller  Jr"));
    EXPECT_EQ(again.cell(1, LocalPlayersList::FirstNameColumn), QStringLiteral("J\u00f6rg K"));
    EXPECT_EQ(again.cell(1, again.firstInfoColumn()), QStringLiteral("a 'quoted' note"));
    EXPECT_EQ(again.index(), (std::vector<LocalPlayerEntry>{
                                 entry(10001234, "Ann", "Lee Smith"),
                                 {51234567, QStringLiteral("J\u00f6rg K"), QStringLiteral("M\u00fcller  Jr")}}));
}

TEST(LocalPlayersList, JapaneseLayoutKeepsItsFiveLeadingFields)
{
    const QString line = QStringLiteral("10001234\tYamada\tTaro\tYAMADA\tTARO\tinfo");
    const LocalPlayersList list = LocalPlayersList::read(line, 1, true);
    ASSERT_EQ(list.rowCount(), 1);
    // The index takes its names from the fourth and fifth fields, not from the second and third.
    // Writing must give back all five leading fields unchanged.
    EXPECT_EQ(list.index().at(0), entry(10001234, "YAMADA", "TARO"));
    EXPECT_EQ(list.write().lines, QStringList{line});
}

TEST(LocalPlayersList, SortsAndSearches)
{
    LocalPlayersList list(1, false);
    list.appendRow(cells({"51234567", "smith", "Zed"}));
    list.appendRow(cells({"1234", "Adams", "Al"})); // an old number kept without its check digit
    list.appendRow(cells({"10000999", "SMYTHE", "Ann"}));
    list.appendRow(cells({"27654321", "Smith", "Amy"}));
    list.appendRow(cells({"80005555", "Brown", "Bo"}));
    // The rows were appended by hand, so the index is rebuilt before the list is sorted and
    // searched.
    list.rebuildIndex();

    list.sortByName();
    // Order by name is Adams, Brown, Smith Amy, smith Zed, SMYTHE. Case is ignored, and equal last
    // names are ordered by first name.
    EXPECT_EQ(list.cell(0, 2), QStringLiteral("Adams"));
    EXPECT_EQ(list.cell(2, 3), QStringLiteral("Amy"));
    EXPECT_EQ(list.cell(3, 3), QStringLiteral("Zed"));
    // The pair is the first row and the number of rows whose last name begins with the typed text.
    // "sm" covers rows 2 to 4; "smi" drops SMYTHE and leaves two. No match gives no value, not a
    // run of length 0.
    EXPECT_EQ(list.findNameRun(QStringLiteral("sm")), std::make_pair(2, 3));
    EXPECT_EQ(list.findNameRun(QStringLiteral("smi")), std::make_pair(2, 2));
    EXPECT_FALSE(list.findNameRun(QStringLiteral("x")).has_value());

    list.sortByNumber();
    // Numbers are ordered by value: as text, "10000999" would come before "1234".
    EXPECT_EQ(list.cell(0, 1), QStringLiteral("1234"));
    EXPECT_EQ(list.cell(4, 1), QStringLiteral("80005555"));

    using S = LocalPlayersList::NumberSearch;
    struct Case
    {
        const char *typed;
        S outcome;
        const char *foundLastName;
    };
    // Typed numbers are judged before the search, so an invalid one is not reported as merely
    // missing. 12345678 fails on its check digit, nine digits are too many, and 99999999999 would
    // not even fit in 32 bits. 7777777 is accepted as an old number, but no row holds it. 999
    // stays too short although 10000999 is in the list.
    const Case cases[] = {
        {"51234567", S::Found, "smith"},
        {"1234567", S::Found, "smith"},  // seven digits completed with the check
                                         // digit
        {"10001234", S::Found, "Adams"}, // the list holds it without its check digit
        {"999", S::TooShort, ""},        // three digits stay at the top
        {"12345678", S::InvalidNumber, ""},
        {"123456789", S::InvalidNumber, ""},
        {"99999999999", S::InvalidNumber, ""},
        {"20000001", S::InvalidNumber, ""},
        {"7777777", S::NotFound, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const auto found = list.findNumber(QString::fromLatin1(c.typed));
        EXPECT_EQ(found.outcome, c.outcome);
        if (c.outcome == S::Found) {
            EXPECT_EQ(list.cell(found.row, 2), QString::fromLatin1(c.foundLastName));
        }
    }
}

TEST(LocalPlayersList, ProperCaseNamesAndParticles)
{
    // Particles become lower case as whole words only: the "VAN" in "IVAN" is left alone. They are
    // lower case at the start of the name as well, and a letter after an apostrophe is a capital.
    const std::pair<const char *, const char *> cases[] = {
        {"VAN DER BERG", "van der Berg"},         {"o'neil", "O'Neil"},
        {"maria DE LA cruz", "Maria de la Cruz"}, {"DE SOUZA", "de Souza"},
        {"IVAN PETROV", "Ivan Petrov"},           {"MC DONALD", "Mc Donald"},
        {"jan VON hof", "Jan von Hof"},           {"", ""},
    };
    for (const auto &[in, out] : cases) {
        SCOPED_TRACE(in);
        EXPECT_EQ(LocalPlayersList::properCaseLastName(QString::fromLatin1(in)), QString::fromLatin1(out));
    }

    LocalPlayersList list(12, false);
    list.appendRow(cells({"10001234", "O'BRIEN", "mary ann", "jr", "1 MAIN st"}));
    // Info fields count from 1 here, so field n is in column 3 + n: field 6 is column 9. The rules
    // differ by field: 7 and 8 become upper case, 10 lower case, and 6 gets a capital first
    // letter.
    for (const auto &[info, text] : std::initializer_list<std::pair<int, const char *>>{
             {6, "ny"}, {7, "ab1 2cd"}, {8, "us"}, {10, "Mary@Example.ORG"}})
        list.setCell(0, 3 + info, QString::fromLatin1(text));
    list.properCase();
    EXPECT_EQ(list.cell(0, 1), QStringLiteral("10001234"));
    EXPECT_EQ(list.cell(0, 2), QStringLiteral("O'Brien"));
    EXPECT_EQ(list.cell(0, 3), QStringLiteral("Mary Ann"));
    EXPECT_EQ(list.cell(0, 5), QStringLiteral("1 Main St"));
    EXPECT_EQ(list.cell(0, 3 + 6), QStringLiteral("Ny"));
    EXPECT_EQ(list.cell(0, 3 + 7), QStringLiteral("AB1 2CD"));
    EXPECT_EQ(list.cell(0, 3 + 8), QStringLiteral("US"));
    EXPECT_EQ(list.cell(0, 3 + 10), QStringLiteral("mary@example.org"));
}

TEST(LocalPlayersList, CompletesShortNumbers)
{
    LocalPlayersList list(1, false);
    list.appendRow(cells({"1234567", "Old", "Card"}));
    list.appendRow(cells({"999", "Too", "Short"}));
    list.appendRow(cells({"10001234", "New", "Card"}));
    // Only 1234567 is completed, to 51234567. 999 is too short to complete, and 10001234 has its
    // eight digits already.
    EXPECT_EQ(list.completeShortNumbers(), 1);
    EXPECT_EQ(list.cell(0, 1), QStringLiteral("51234567"));
    EXPECT_EQ(list.cell(1, 1), QStringLiteral("999"));
    // The index follows the changed cell without a call to rebuildIndex here.
    EXPECT_EQ(list.index().at(0).number, 51234567);
}

TEST(LocalPlayersList, AddsTournamentPlayersOnce)
{
    TournamentData data;
    auto add = [&data](const char *first, const char *last, FileVariant number, int status, const char *country) {
        PlayerRecord player;
        player.firstName = QString::fromLatin1(first);
        player.lastName = QString::fromLatin1(last);
        player.membershipNumber = number;
        player.status = status;
        player.country = QString::fromLatin1(country);
        data.players.append(player);
    };
    // Five players, of whom two qualify. The others have a text number, the status 99 and a
    // one-character last name.
    add("Ann", "Lee", FileVariant::fromNumber(10001234), 0, "NO");
    add("Joe", "Temp", FileVariant::fromText(QStringLiteral("JOE001")), 0, "");
    add("Gone", "Deleted", FileVariant::fromNumber(51234567), 99, "");
    add("Al", "X", FileVariant::fromNumber(27654321), 0, ""); // a last name of one character
    add("Bo", "Brown", FileVariant::fromNumber(80005555), 0, "");

    LocalPlayersList list(12, false);
    const auto first = list.addTournamentPlayers(data, QStringLiteral("SE"));
    // Added and bypassed come to four for five players, so one of those left out is in neither
    // count.
    EXPECT_EQ(first.added, 2);
    EXPECT_EQ(first.bypassed, 2);
    ASSERT_EQ(list.rowCount(), 2);
    // Bo Brown stands before Ann Lee although he was the last player of the tournament.
    EXPECT_EQ(list.rows().at(0).mid(0, 3), cells({"80005555", "Brown", "Bo"}));
    // Column 4 + 7 is info field 8, the country. The country passed in fills the gap for Bo, who
    // has none, and does not replace Ann's own.
    EXPECT_EQ(list.cell(0, 4 + 7), QStringLiteral("SE"));
    EXPECT_EQ(list.cell(1, 4 + 7), QStringLiteral("NO"));

    const auto second = list.addTournamentPlayers(data, QStringLiteral("SE"));
    EXPECT_EQ(second.added, 0);
    // The two players added before are now bypassed as already listed, besides the two bypassed
    // the first time.
    EXPECT_EQ(second.bypassed, 4);
}

namespace {

// A database that knows one number, or fails every look-up.
class OneNumberDirectory : public MembershipDirectory
{
public:
    // Public so that a test can switch the failure on after connecting.
    bool failing = false;
    Status open(const QString &, const QString &) override
    {
        m_open = true;
        return Status::success();
    }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    Result<std::optional<QString>> fullName(const QString &, std::int32_t pin) override
    {
        // A failure and an unknown number are different answers: the first is a failed result, the
        // second a successful one holding no name. The look-up reports them differently.
        if (failing)
            return Result<std::optional<QString>>::fail(0, QStringLiteral("table missing"));
        if (pin == 92222222)
            return std::optional<QString>(QStringLiteral("Data Base"));
        return std::optional<QString>();
    }

private:
    bool m_open = false;
};

} // namespace

TEST(MembershipLookupLocalPlayers, FallsBackOnTheLocalList)
{
    OneNumberDirectory directory;
    // The look-up works on this very directory, as the later change of failing shows, so the
    // directory is declared first and outlives it.
    MembershipLookup lookup(directory);
    using O = MembershipLookup::Outcome;

    // Neither source: nothing searched.
    auto none = lookup.lookUp(QStringLiteral("10001234"));
    EXPECT_EQ(none.outcome, O::NotConnected);
    EXPECT_FALSE(none.localSearched);

    // The three entries cover a full number, an old number held without its check digit, and a
    // player with no first name. The underscore in "Old_Card" comes out as a space.
    lookup.setLocalPlayers(
        {entry(10001234, "Ann", "Lee"), entry(1234567, "Old_Card", "Holder"), entry(80005555, "", "Solo")});
    struct Case
    {
        const char *typed;
        O outcome;
        const char *first;
        const char *last;
        bool message240;
    };
    // The last column is true only for a valid number that the list does not hold. An invalid
    // number is refused without that notice.
    const Case localOnly[] = {
        {"10001234", O::Found, "Ann", "Lee", false},
        {"51234567", O::Found, "Old Card", "Holder", false}, // found by its last seven digits
        {"1234567", O::Found, "Old Card", "Holder", false},  // typed old number, completed first
        {"80005555", O::Found, "", "Solo", false},
        {"27654321", O::NotFound, "", "", true},
        {"12345678", O::InvalidNumber, "", "", false},
    };
    for (const Case &c : localOnly) {
        SCOPED_TRACE(c.typed);
        const auto found = lookup.lookUp(QString::fromLatin1(c.typed));
        EXPECT_EQ(found.outcome, c.outcome);
        EXPECT_EQ(found.name, (MemberName{QString::fromLatin1(c.first), QString::fromLatin1(c.last)}));
        EXPECT_EQ(found.notFoundInLocalList, c.message240);
    }

    // With a database: its answer first, the list for what it does not know.
    ASSERT_TRUE(lookup.connect(QStringLiteral("/nowhere/pin4.mdb")).ok());
    EXPECT_EQ(lookup.lookUp(QStringLiteral("92222222")).fullName, QStringLiteral("Data Base"));
    const auto fallBack = lookup.lookUp(QStringLiteral("10001234"));
    EXPECT_EQ(fallBack.outcome, O::Found);
    EXPECT_TRUE(fallBack.localSearched);
    EXPECT_EQ(fallBack.name.lastName, QStringLiteral("Lee"));

    // A failing database still reports its failure, and the list answers.
    directory.failing = true;
    // The list's answer does not hide the error: the outcome is Found while databaseFailed and the
    // failure text are set.
    const auto failed = lookup.lookUp(QStringLiteral("10001234"));
    EXPECT_TRUE(failed.databaseFailed);
    EXPECT_EQ(failed.failure.detail, QStringLiteral("table missing"));
    EXPECT_EQ(failed.outcome, O::Found);

    lookup.setLocalPlayers({});
    // With the list empty again nothing makes up for the failing database, so the outcome is
    // Failed, not NotConnected as at the start.
    EXPECT_EQ(lookup.lookUp(QStringLiteral("10001234")).outcome, O::Failed);
}
