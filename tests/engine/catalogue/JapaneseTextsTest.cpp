/*
 * Compares the Japanese wording of the message catalogue with its English text. A list of numbers
 * says which messages must have Japanese wording: one test compares the form of each listed pair
 * in both font settings, another requires the remaining numbers to read the same in both
 * languages, so the list and the catalogue have to change together. The catalogue is built with
 * conspicuous live values, which makes an inserted value easy to tell from ordinary text. Menu
 * captions are loaded separately and get a similar comparison.
 */
#include "catalogue/MessageCatalogue.h"
#include "files/TextCodec.h"

#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace scv {
namespace {

using namespace Qt::StringLiterals;

constexpr int English = MessageCatalogue::English;
constexpr int Japanese = MessageCatalogue::Japanese;

// The numbers that have Japanese wording; every other number shows its English
// text in a Japanese interface.
const QSet<int> &japaneseNumbers()
{
    // Parsed once, on the first call; later calls return the same set, so the loops below can ask
    // for it again for each number.
    static const QSet<int> numbers = [] {
        const QString ranges = u"1-12 14-28 30-42 44-52 55-62 64-89 92-97 99 101 103-104 107 109-110 112-134 139 "
                               u"141-159 161-162 164-171 174-197 222-223 227 229 234-238 240 242-258 260-267 269 "
                               u"271-276 278-283 289 291-302 304 306-309 311-314 317-324 326-328 331 336-337 342 "
                               u"347-364 367-368 370-372 374 376 379-386 389-391 398 402 409 411 430 433-440 442 444 "
                               u"450 462 464-465 472-476 479-487 490 502 512 514 516-523 529-530 532-533 556-557 569 "
                               u"577 593 605 614 616 618-619 623-624 627 629-630 637-643 648-652 655-660 663 665 "
                               u"667-668 670-676 678 684-698 703 707-709 715 718 722-723 727 729 733 737-739 741-744 "
                               u"751 756-758 763 776-777 780 785-788 790-791 793-795 797 799-801 803 805-806 810-813 "
                               u"815 819-820 825 827 830-832 834-842 865-866 868-869 871-872 890-892 895-897 899-902 "
                               u"905 915 926-930 935-938 940 942-943 945 953-958 960-962 964 966 968-975 978-984 "
                               u"986-989 994-996 1000-1001 1005 1007-1009 1011-1015 1018-1021 1024-1033 1043-1048 "
                               u"1051-1052 1055-1059 1063-1068 1071-1079 1081-1087 1089-1097 1105 1107 1115-1121 "
                               u"1125-1134 1152 1161 1164-1173 1175-1192 1199-1202 1204 1207-1210 1217 1225 "
                               u"1244-1263 1265-1268 1270-1284 1286-1299 1301-1305 1308 1327-1328 1336 1339 1341 1349 "
                               u"1353-1356 1358 1399 1402-1403 1406-1408 1413-1414 1424-1428 1433-1435 1437-1439 "
                               u"1441 1448-1450 1452-1453 1455-1457 1459 1461-1465 1468 1479-1482 1485-1487 1491 1493 "
                               u"1496-1498 1502-1507 1509-1510 1514-1515 1518-1519 1522-1524 1532-1539 1541-1552 "
                               u"1554-1563 1565 1567 1571 1573-1585 1587 1589-1590 1592 1594 1596-1599 1601 1603 "
                               u"1605-1606 1616-1617 1619-1620 1624-1626 1628 1641-1642 1644 1647-1649 1655 "
                               u"1661-1664 1667 1669 1671 1673 1686 1690-1691 1693-1697 1702 1706-1707 1709 1713 "
                               u"1719-1737 1739-1744 "
                               // The captions, headings and hints of the windows a Japanese
                               // organiser meets that had only their English text: the
                               // tournament list, creation, the round clock, the status
                               // panel, the standings, queries and the playoff windows.
                               u"200-201 215 325 410 422 431 458 491 495-497 586 632 666 699 719 721 808 854 1216 "
                               u"1237 1306 1412 1513 1572 1635-1640 1672 1684-1685 1753-1754"_s;
        QSet<int> result;
        for (const QString &range : ranges.split(u' ')) {
            const QStringList ends = range.split(u'-');
            // A lone number such as 99 splits into one part that is both first and last, so the
            // loop runs once; 103-104 inserts 103 and 104.
            for (int number = ends.first().toInt(); number <= ends.last().toInt(); ++number)
                result.insert(number);
        }
        return result;
    }();
    return numbers;
}

// A catalogue whose live texts carry values that cannot occur otherwise, so
// that each inserted value can be counted in both languages.
MessageCatalogue japaneseCatalogue(bool japaneseFonts)
{
    MessageCatalogue catalogue;
    catalogue.setLanguage(Japanese);
    catalogue.setJapaneseFonts(japaneseFonts);
    catalogue.applyLanguage();
    // The provider can be set after the language is applied, because live values are asked for
    // when a message is fetched.
    catalogue.setLiveValuesProvider([] { return MessageCatalogue::LiveValues{u"<label>"_s, 4711, 8150}; });
    return catalogue;
}

// The star also matches nothing, so a text without such blanks gives an empty string and not a
// failed match.
QString leadingBlanks(const QString &text)
{
    return QRegularExpression(u"^[ \\t\\r\\n]*"_s).match(text).captured();
}

// Finds the first place from which only blanks run to the end. Blanks between words are passed
// over, since the match has to reach the end.
QString trailingBlanks(const QString &text)
{
    return QRegularExpression(u"[ \\t\\r\\n]*$"_s).match(text).captured();
}

TEST(JapaneseTextsTest, EveryJapaneseTextKeepsTheShapeOfItsEnglishText)
{
    // A number dropped or added while editing the ranges changes this total. One listed twice
    // counts once, since the set merges it.
    ASSERT_EQ(japaneseNumbers().size(), 948);
    const TextCodec shiftJis(TextCodec::CodePage::ShiftJis);
    for (bool japaneseFonts : {false, true}) {
        const MessageCatalogue catalogue = japaneseCatalogue(japaneseFonts);
        for (int number : japaneseNumbers()) {
            SCOPED_TRACE(number);
            const QString english = catalogue.message(number, English);
            const QString japanese = catalogue.message(number, Japanese);
            // An assertion, which ends the test at once: the comparisons below mean nothing
            // against an empty English text.
            ASSERT_FALSE(english.isEmpty());
            EXPECT_FALSE(japanese.trimmed().isEmpty());
            if (number != 660 && number != 1482) { // "OK" and a game's name read the same in Japanese
                EXPECT_NE(japanese, english);
            }
            // Callers join these fragments with numbers and names, line them
            // up in columns and show them in message boxes line by line.
            EXPECT_EQ(leadingBlanks(japanese), leadingBlanks(english));
            EXPECT_EQ(trailingBlanks(japanese), trailingBlanks(english));
            // Equal counts keep the line breaks, tabs and access keys; where they stand within the
            // text is not compared.
            for (QChar c : {QChar(u'\r'), QChar(u'\n'), QChar(u'\t'), QChar(u'&')})
                EXPECT_EQ(japanese.count(c), english.count(c)) << "character " << int(c.unicode());
            // The live values hold 8150 but 8151 is looked for, as that value is shown one higher.
            // Counting %1 finds a placeholder that was filled in one language only.
            for (const QString &value : {u"<label>"_s, u"4711"_s, u"8151"_s, u"%1"_s})
                EXPECT_EQ(japanese.count(value), english.count(value)) << value.toStdString();
            // The two blank helpers know only ASCII blanks, and Shift-JIS includes this character,
            // so neither they nor the next check would notice it.
            EXPECT_FALSE(japanese.contains(QChar(0x3000))); // no ideographic blank at either end or inside
            EXPECT_TRUE(shiftJis.canEncode(japanese));
        }
    }
}

TEST(JapaneseTextsTest, OnlyTheListedNumbersHaveJapaneseWording)
{
    const MessageCatalogue catalogue = japaneseCatalogue(false);
    for (int number = 1; number <= MessageCatalogue::MessageCount; ++number) {
        if (!japaneseNumbers().contains(number)) {
            // Numbers without any text pass as well, since both columns are then empty.
            ASSERT_EQ(catalogue.message(number, Japanese), catalogue.message(number, English)) << number;
        }
    }
}

TEST(JapaneseTextsTest, NewRoundMessageNamesTheCurrentRoundInJapanese)
{
    const MessageCatalogue catalogue = japaneseCatalogue(false);
    // Without a language argument message() follows the interface language, here Japanese; 4711 is
    // the current round from the live values.
    EXPECT_TRUE(catalogue.message(994).endsWith(u"ラウンド 4711"_s));
}

TEST(JapaneseTextsTest, MenuCaptionsWithJapaneseWording)
{
    MessageCatalogue catalogue = japaneseCatalogue(false);
    catalogue.loadMenuCaptions();
    const QSet<int> englishOnly = {11, 20, 47, 72, 100, 128, 129, 130};
    const TextCodec shiftJis(TextCodec::CodePage::ShiftJis);
    int japaneseCaptions = 0;
    for (int number = 1; number <= MessageCatalogue::MenuCaptionCount; ++number) {
        SCOPED_TRACE(number);
        const QString english = catalogue.menuCaption(number, English);
        const QString japanese = catalogue.menuCaption(number, Japanese);
        // A number without an English caption must have no Japanese one either; the eight listed
        // numbers show their English text.
        if (english.isEmpty() || englishOnly.contains(number)) {
            EXPECT_EQ(japanese, english);
            continue;
        }
        ++japaneseCaptions;
        EXPECT_NE(japanese, english);
        EXPECT_EQ(japanese.count(u'&'), english.count(u'&')); // the access key stays
        EXPECT_TRUE(shiftJis.canEncode(japanese));
    }
    // Guards the branch above: a caption that lost its text in both languages would pass there,
    // but lowers this total.
    EXPECT_EQ(japaneseCaptions, 111);
}

} // namespace
} // namespace scv
