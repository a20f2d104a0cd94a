/*
 * Pins down small helpers shared by the engine: membership numbers, country and clan codes, HTML
 * escaping, event formats, print layout and a sorted list. The tests are independent of each other
 * and compare fixed inputs with fixed results, chiefly at the edges, such as empty text, wrong
 * length, odd letter case and unknown codes. Several rows record behaviour that looks surprising
 * but is expected, so a changed result here means callers will see different text or a different
 * decision.
 */
#include "common/CountryTable.h"
#include "common/EventFormats.h"
#include "common/HtmlText.h"
#include "common/MembershipNumbers.h"
#include "common/PrintLayout.h"
#include "common/SortedList.h"
#include "registration/ClanCodes.h"

#include <gtest/gtest.h>

namespace scv {
namespace {

TEST(MembershipNumbersTest, CheckDigitValidityAndCompletion)
{
    // The check digit is worked out from exactly the seven digits that follow it in a full number.
    // A letter among them gives an empty string instead of a digit.
    EXPECT_EQ(membershipCheckDigit(QStringLiteral("2345678")), QStringLiteral("4"));
    EXPECT_EQ(membershipCheckDigit(QStringLiteral("0001234")), QStringLiteral("1"));
    EXPECT_EQ(membershipCheckDigit(QStringLiteral("0000000")), QStringLiteral("1"));
    EXPECT_EQ(membershipCheckDigit(QStringLiteral("9999999")), QStringLiteral("5"));
    EXPECT_EQ(membershipCheckDigit(QStringLiteral("12a4567")), QString());

    // A valid number has eight digits and leads with its check digit. 2345678 has check digit 4,
    // so 42345678 passes and 52345678 fails; the row with a leading space has eight characters and
    // still fails.
    for (auto [number, valid] : {std::pair{"42345678", true},
                                 {"52345678", false},
                                 {"4234567", false},
                                 {"423456789", false},
                                 {"JOE001", false},
                                 {"1", false},
                                 {"", false},
                                 {"10000000", true},
                                 {"59999999", true},
                                 {" 4234567", false}})
        EXPECT_EQ(isValidMembershipNumber(QString::fromLatin1(number)), valid) << number;
    // A number stored as a numeric variant is accepted just like its text form.
    EXPECT_TRUE(isValidMembershipNumber(FileVariant::fromNumber(42345678)));

    // Completion trims the input, fills four digits up to seven with zeros and puts the check
    // digit in front: 1234 becomes 0001234 and then 10001234. Three digits, eight digits or a
    // letter give an empty result.
    for (auto [old, completed] : {std::pair{"1234", "10001234"},
                                  {" 1234 ", "10001234"},
                                  {"0001234", "10001234"},
                                  {"123", ""},
                                  {"12345678", ""},
                                  {"12a4", ""},
                                  {"2345678", "42345678"}})
        EXPECT_EQ(completeMembershipNumber(QString::fromLatin1(old)), QString::fromLatin1(completed)) << old;
}

TEST(MembershipNumbersTest, DuplicateHolders)
{
    TournamentData data;
    data.header.sanctioned = 1;
    auto add = [&data](const char *pin, int status) {
        PlayerRecord p;
        p.membershipNumber = FileVariant::fromText(QString::fromLatin1(pin));
        p.status = status;
        data.players.append(p);
    };
    // The deleted record comes first on purpose: the search has to pass over player 1 and report
    // player 2.
    add("42345678", PlayerStatus::Deleted);
    add("42345678", 3); // dropped players still hold their number
    add("joe001", 0);
    add("1", 0);
    EXPECT_EQ(duplicateMembershipHolder(data, QStringLiteral("42345678")), 2);
    // The third argument leaves one player out of the search, so someone who keeps his own number
    // is not reported as its duplicate.
    EXPECT_EQ(duplicateMembershipHolder(data, QStringLiteral("42345678"), 2), 0); // changing player 2 himself
    // Players 3 and 4 do hold these texts, but neither is a valid membership number, so they do
    // not count as duplicates.
    EXPECT_EQ(duplicateMembershipHolder(data, QStringLiteral("JOE001")), 0);
    EXPECT_EQ(duplicateMembershipHolder(data, QStringLiteral("1")), 0);
    // The same data without sanctioning reports no holder at all.
    data.header.sanctioned = 0;
    EXPECT_EQ(duplicateMembershipHolder(data, QStringLiteral("42345678")), 0);
}

TEST(CountryTableTest, RowsOrderAndLookups)
{
    const CountryTable &table = CountryTable::table();
    ASSERT_EQ(table.rowCount(), CountryTable::RowCount);
    EXPECT_EQ(table.displayLines().first(), QStringLiteral("Afghanistan AF"));
    EXPECT_EQ(table.displayLines().last(), QStringLiteral("Zimbabwe ZW"));
    EXPECT_TRUE(table.displayLines().contains(QStringLiteral("Terran UNV")));

    // Lookup ignores case, and an unknown code of two or three characters becomes INT. That
    // includes USA, which is a result and not a code here, and "US " with its trailing space.
    // Shorter input comes back as it is. Two codes can share a result, as MK and MO do, so the
    // mapping cannot be reversed.
    for (auto [code, long3] : {std::pair{"us", "USA"},
                               {"GB", "GBR"},
                               {"UK", "GBR"},
                               {"MK", "MAC"},
                               {"MO", "MAC"},
                               {"ENG", "ENG"},
                               {"CH", "SWI"},
                               {"DE", "GER"},
                               {"NL", "HOL"},
                               {"USA", "INT"},
                               {"XX", "INT"},
                               {"X", "X"},
                               {"", ""},
                               {"US ", "INT"}})
        EXPECT_EQ(getCountryCode3(QString::fromLatin1(code)), QString::fromLatin1(long3)) << code;

    for (const char *code : {"ENG", "NIR", "SCO", "WAL", "UNV", "us", "AD"})
        EXPECT_TRUE(isCountryCode(QString::fromLatin1(code))) << code;
    // INT is what unknown codes turn into, so it counts as a country code only when the second
    // argument asks for it.
    EXPECT_FALSE(isCountryCode(QStringLiteral("INT")));
    EXPECT_TRUE(isCountryCode(QStringLiteral("INT"), true));
    EXPECT_FALSE(isCountryCode(QStringLiteral("US ")));

    EXPECT_EQ(getCountryName(QStringLiteral("KP")), QStringLiteral("Korea (North)"));
    EXPECT_EQ(getCountryName(QStringLiteral("WAL")), QStringLiteral("Wales"));
    // An unknown code is returned in place of a name, so the caller still has something to print.
    EXPECT_EQ(getCountryName(QStringLiteral("XX")), QStringLiteral("XX"));
}

TEST(HtmlTextTest, LatinLettersBecomeReferences)
{
    EXPECT_EQ(toHtmlEntities(QString()), QString());
    EXPECT_EQ(toHtmlEntities(QStringLiteral("Zoé")), QStringLiteral("Zo&#233;"));
    EXPECT_EQ(toHtmlEntities(QStringLiteral("Öberg Müllerÿ")), QStringLiteral("&#214;berg M&#252;ller&#255;"));
    EXPECT_EQ(toHtmlEntities(QStringLiteral("À")), QStringLiteral("&#192;"));
    // The multiplication and division signs lie among the accented Latin letters in the character
    // table but are not letters, so they stay as they are, as do the currency and section signs.
    EXPECT_EQ(toHtmlEntities(QStringLiteral("2×3÷1 £ € §")), QStringLiteral("2×3÷1 £ € §"));
    // An ampersand is left alone here, so a reference already in the text is not escaped twice.
    EXPECT_EQ(toHtmlEntities(QStringLiteral("太郎 &#233;")), QStringLiteral("太郎 &#233;"));
    // Markup characters have to be escaped before the letters are replaced; in the other order the
    // ampersand of each new reference would be escaped as well.
    EXPECT_EQ(toHtmlText(QStringLiteral("<b>\"Zoé\" & co")), QStringLiteral("&lt;b&gt;&quot;Zo&#233;&quot; &amp; co"));
}

TEST(EventFormatsTest, ListAndClanCodes)
{
    auto message = [](int n) { return QStringLiteral("m%1").arg(n); };
    const QList<EventFormatEntry> plain = eventFormatEntries(message, 0);
    // The flag adds two entries at the end, so the positions of the first thirty stay the same.
    const QList<EventFormatEntry> twoRole = eventFormatEntries(message, 1);
    ASSERT_EQ(plain.size(), 30);
    ASSERT_EQ(twoRole.size(), 32);
    EXPECT_EQ(twoRole[30].code, 50);
    EXPECT_EQ(twoRole[31].code, 51);
    EXPECT_EQ(plain[10].text, QStringLiteral("m1420 - m1423"));
    EXPECT_EQ(plain[10].code, 31);
    // Position 17 is a divider of dashes inside the list, so a position is not the same as a count
    // of formats.
    EXPECT_EQ(plain[17].text, QString(30, QLatin1Char('-')));

    // One clan-code table: fourteen clans, then "XX", which is no clan code.
    EXPECT_EQ(ClanCodes::table().size(), std::size_t(15));
    EXPECT_EQ(QLatin1String(ClanCodes::table().back().code), QLatin1String(NotReportedClanCode));
    // Lower case is accepted for real clans. The closing XX entry is in the table yet refused in
    // either case, so being in the table is not enough.
    EXPECT_TRUE(isClanCode(QString::fromLatin1(ClanCodes::table().front().code).toLower()));
    for (const char *bad : {"XX", "xx", "ABC", ""})
        EXPECT_FALSE(isClanCode(QString::fromLatin1(bad))) << bad;
}

TEST(PrintLayoutTest, PercentBandsAndLinesPerPage)
{
    EXPECT_EQ(formatPercent(0), QStringLiteral("   0.0000"));
    EXPECT_EQ(formatPercent(5.5), QStringLiteral("   5.5000"));
    EXPECT_EQ(formatPercent(33.3333333), QStringLiteral("  33.3333"));
    EXPECT_EQ(formatPercent(100), QStringLiteral(" 100.0000"));
    EXPECT_EQ(formatPercent(120), QStringLiteral(" 100.0000"));
    // The padding follows the value before rounding. 99.99996 is below 100 and gets two spaces,
    // then rounds up to 100.0000, which makes the text one character wider than for 100 itself.
    // Values above 100 are capped.
    EXPECT_EQ(formatPercent(99.99996), QStringLiteral("  100.0000"));

    struct Case
    {
        double size;
        int portrait;
        int landscape;
    };
    for (const Case c : {Case{9, 73, 57}, Case{10, 66, 51}, Case{11, 59, 46}, Case{12, 55, 43}, Case{14, 47, 36}}) {
        // The page holds fewer lines as the type grows, and fewer in landscape than in portrait at
        // the same size.
        EXPECT_EQ(PrintLayout::linesPerPage(c.size, false), c.portrait) << c.size;
        EXPECT_EQ(PrintLayout::linesPerPage(c.size, true), c.landscape) << c.size;
    }
}

TEST(SortedListTest, StableAndCaseInsensitive)
{
    SortedList list;
    list.add(QStringLiteral("beta"), 1);
    list.add(QStringLiteral("Alpha"), 2);
    list.add(QStringLiteral("BETA"), 3);
    list.add(QStringLiteral("alpha"), 4);
    ASSERT_EQ(list.count(), 4);
    // Positions start at 1. Entries that differ only in case count as equal and keep the order
    // they were added in, so the two alphas give 2 then 4, and the two betas 1 then 3.
    EXPECT_EQ(list.itemData(1), 2);
    EXPECT_EQ(list.itemData(2), 4);
    EXPECT_EQ(list.itemData(3), 1);
    EXPECT_EQ(list.itemData(4), 3);
    // Descending reads the same order from the end, so among equal entries the one added last
    // comes first.
    EXPECT_EQ(list.itemDataDescending(1), 3);
}

} // namespace
} // namespace scv
