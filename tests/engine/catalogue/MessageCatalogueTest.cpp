/*
 * Pins down what the message catalogue returns: exact English texts, which numbers are empty, the
 * fallback to English where Japanese wording is lacking, and texts that depend on fonts or live
 * values. Most tests start from a catalogue switched to Japanese, because applying English empties
 * the Japanese message column and leaves nothing to compare. Menu captions live in a table of
 * their own with its own load call, and keep both columns in either language.
 */
#include "catalogue/MessageCatalogue.h"

#include <QList>
#include <QString>
#include <gtest/gtest.h>

namespace scv {
namespace {

using namespace Qt::StringLiterals;

constexpr int English = MessageCatalogue::English;
constexpr int Japanese = MessageCatalogue::Japanese;

// The catalogue as the Japanese interface sees it after a load.
MessageCatalogue japaneseCatalogue(bool japaneseFonts = false)
{
    MessageCatalogue catalogue;
    catalogue.setLanguage(Japanese);
    catalogue.setJapaneseFonts(japaneseFonts);
    // Setting the language alone is not enough: the message columns follow it when it is applied.
    catalogue.applyLanguage();
    return catalogue;
}

// A message number with the exact English text expected for it.
struct TextCase
{
    int number;
    QString text;
};

// Texts whose exact form matters to the callers that join them: line breaks,
// leading and trailing blanks, quotes, the ends of the range.
const QList<TextCase> &quotedTexts()
{
    static const QList<TextCase> cases = {
        {1, u"No active tournament"_s},
        {5, u"If you wish to increase number of rounds\rplease do it from the File/Setup menu item"_s},
        {10, u" have been deleted."_s},
        {13, u"The default printer font and font size\r used in ZRL Scorvane have been canceled."_s},
        {94, u"from menu 'Perform'"_s},
        {116, u"The winner  "_s},
        {160,
         u"Please do not exit and do not make a new seating\runtil you printed all the copies you need.\r\r"
         u"Hitting 'Seat All' makes an entirely new seating each time.\rThe seating displayed is the one printed."_s},
        {179, u"No "_s},
        {185, u"  Eliminated"_s},
        {202, u"                                     Opp-Match                 Oppon.  Awrd"_s},
        {329, u"If a player/team dropped out or missed the cut the tiebreakers are calculated by the round the player "
              u"left tournament. For the calculation of opponents' win percentage tiebreakers this means that the win "
              u"percentages of opponents are calculated by the round the player/team left tournament thus freezing "
              u"tiebreakers for the rest of the tournament unless another cut is made.\r\n\r\nIf tiebreakers have "
              u"been reset after a cut by user option only opponents counting towards the tiebreakers are "
              u"displayed."_s},
        {1195, u"A file with identical file name will be replaced"_s},
        {1197, u"Close this window without doing anything else"_s},
        {1411, u" active teams left"_s},
        {1508, u"\r\n\r\nGame results cannot be changed if Pitchfray/Gridfray or Mutara"_s},
        {1756, u"Make new random brackets"_s},
    };
    return cases;
}

// Numbers inside the range that have no text in either language. A message added under one of them
// has to be taken off this list, and the total of texts below raised.
const QList<int> &emptyNumbers()
{
    static const QList<int> numbers = {796,  1196, 1410, 1415, 1429, 1430, 1431, 1516,
                                       1712, 1716, 1717, 1757, 1758, 1759, 1760};
    return numbers;
}

TEST(MessageCatalogueTest, EnglishTextsAreExact)
{
    const MessageCatalogue catalogue;
    // The calls below pass no language and so depend on the current one; with another language
    // each comparison would fail for the wrong reason.
    ASSERT_EQ(catalogue.language(), English);
    for (const TextCase &expected : quotedTexts()) {
        SCOPED_TRACE(expected.number);
        EXPECT_EQ(catalogue.message(expected.number), expected.text);
    }
}

TEST(MessageCatalogueTest, EveryNumberInUseHasTextAndNoOtherDoes)
{
    // A Japanese catalogue is needed here: in an English one the whole Japanese column is empty,
    // and the check of the empty numbers would prove nothing for it.
    const MessageCatalogue catalogue = japaneseCatalogue();
    int withText = 0;
    for (int number = 1; number <= MessageCatalogue::MessageCount; ++number) {
        if (!catalogue.message(number, English).isEmpty())
            ++withText;
    }
    // Together with the 15 empty numbers this makes 1760, the highest number in that list, so a
    // text lost elsewhere shows up in the total.
    EXPECT_EQ(withText, 1745);
    for (int number : emptyNumbers()) {
        SCOPED_TRACE(number);
        EXPECT_TRUE(catalogue.message(number, English).isEmpty());
        EXPECT_TRUE(catalogue.message(number, Japanese).isEmpty());
    }
    // Numbers on either side of the range give an empty text and not an error.
    for (int number : {-1, 0, MessageCatalogue::MessageCount + 1, 100000})
        EXPECT_TRUE(catalogue.message(number).isEmpty()) << number;
}

TEST(MessageCatalogueTest, HelpTextsSeparateParagraphsWithEmptyLines)
{
    const MessageCatalogue catalogue;
    for (int number : {232, 234, 521, 1007, 1047, 1674}) {
        SCOPED_TRACE(number);
        const QString text = catalogue.message(number);
        // Two CR LF pairs make one empty line between paragraphs. The texts for message boxes use
        // a bare CR instead, doubled for an empty line, as in message 160.
        EXPECT_TRUE(text.contains(u"\r\n\r\n"_s));
        EXPECT_FALSE(text.contains(u"\r\r"_s)); // message-box breaks do not belong in help panes
    }
    // Message 394 continues 232 in the same pane and 1073 continues 1047.
    EXPECT_TRUE(catalogue.message(394).startsWith(u"\r\n\r\n"_s));
    EXPECT_TRUE(catalogue.message(1047).startsWith(u"Team Management\r\n"_s));
    // Here the empty line closes the first text, while with 232 and 394 it opens the second. Each
    // pair can therefore be joined as it stands, and moving the break would double or lose the
    // gap.
    EXPECT_TRUE(catalogue.message(1047).endsWith(u"The following applies to enrolled teams:\r\n\r\n"_s));
}

// The slips' Bar Code Info: the program draws the codes itself, so no
// bar-code font is to be installed, in either language.
TEST(MessageCatalogueTest, BarCodeInfoNeedsNoBarCodeFont)
{
    // Japanese is applied so that both columns are filled and one catalogue serves both checks.
    const MessageCatalogue catalogue = japaneseCatalogue();
    const QString english = catalogue.message(1399, English);
    EXPECT_TRUE(english.startsWith(u"The program draws the bar codes (Code 39) itself: no bar-code font needs to be "
                                   u"installed."_s));
    EXPECT_FALSE(english.contains(u"fonts folder"_s));
    EXPECT_TRUE(catalogue.message(1399, Japanese).startsWith(u"バーコード（Code 39）はプログラムが自分で描きます。"_s));
}

TEST(MessageCatalogueTest, JapaneseInterfaceShowsTheEnglishCopyWhereNoJapaneseWording)
{
    const MessageCatalogue catalogue = japaneseCatalogue();
    // Fetched without a language, as the interface does it: the Japanese column already holds the
    // English copy, so the caller needs no fallback of its own.
    EXPECT_EQ(catalogue.message(29), u"Some pairings have to be displayed in order to copy"_s);
    for (int number : {43, 63, 198, 1630, 1756})
        EXPECT_EQ(catalogue.message(number, Japanese), catalogue.message(number, English)) << number;
    // A message with Japanese wording shows that.
    EXPECT_EQ(catalogue.message(1), u"開いているトーナメントがありません"_s);
    EXPECT_NE(catalogue.message(994, Japanese), catalogue.message(994, English));
}

TEST(MessageCatalogueTest, EnglishInterfaceEmptiesTheJapaneseColumnAfterEveryLoad)
{
    MessageCatalogue catalogue = japaneseCatalogue();
    // Shows that the column was filled beforehand; otherwise the emptiness checked below would not
    // prove that switching to English cleared it.
    ASSERT_FALSE(catalogue.message(1, Japanese).isEmpty());

    catalogue.setLanguage(English);
    catalogue.applyLanguage();
    for (int number = 1; number <= MessageCatalogue::MessageCount; ++number)
        ASSERT_TRUE(catalogue.message(number, Japanese).isEmpty()) << number;
    EXPECT_EQ(catalogue.message(1), u"No active tournament"_s);

    // Any language but 1 or 2 is taken as English.
    catalogue.setLanguage(7);
    // The replacement happens in setLanguage itself: the language already reads as English
    // although applyLanguage has not been called again.
    EXPECT_EQ(catalogue.language(), English);
}

TEST(MessageCatalogueTest, LoadingTwiceGivesTheSameTable)
{
    MessageCatalogue once = japaneseCatalogue();
    MessageCatalogue twice = japaneseCatalogue();
    // The helper has loaded the table once, so this is the second load. Loading has to replace
    // entries, not add to them, or the texts would differ from those of the first catalogue.
    twice.loadMessageTable();
    for (int number = 1; number <= MessageCatalogue::MessageCount; ++number) {
        for (int language : {English, Japanese})
            ASSERT_EQ(twice.message(number, language), once.message(number, language)) << number;
    }
}

TEST(MessageCatalogueTest, JapaneseFontsNameTheRomanCharacterFields)
{
    const MessageCatalogue plain = japaneseCatalogue(false);
    const MessageCatalogue withFonts = japaneseCatalogue(true);
    // The font setting changes the English text as well as the Japanese one, so both columns are
    // checked with the fonts off and on.
    for (int number : {521, 1007}) {
        SCOPED_TRACE(number);
        EXPECT_FALSE(plain.message(number, English).contains(u"Roman"_s));
        EXPECT_TRUE(withFonts.message(number, English).contains(u"Roman"_s));
        EXPECT_FALSE(plain.message(number, Japanese).contains(u"ローマ字"_s));
        EXPECT_TRUE(withFonts.message(number, Japanese).contains(u"ローマ字"_s));
    }
    EXPECT_TRUE(plain.message(521, English).contains(u"PIN *\r\nFirst Name\r\nLast Name *\r\nSuffix"_s));
    // With the fonts on, the last name comes before the first name, and the asterisk moves from
    // the last name to its Roman form.
    EXPECT_TRUE(withFonts.message(521, English)
                    .contains(u"PIN *\r\nLast Name\r\nFirst Name\r\nLast Name in Roman characters "
                              u"*\r\nFirst Name in Roman characters\r\nSuffix"_s));
    // The other texts do not depend on the fonts.
    EXPECT_EQ(plain.message(1674), withFonts.message(1674));
}

TEST(MessageCatalogueTest, LiveTextsShowTheValueAtTheMomentTheyAreFetched)
{
    MessageCatalogue catalogue = japaneseCatalogue();
    MessageCatalogue::LiveValues values;
    // The lambda holds a reference, so each assignment to values below takes effect at the next
    // fetch without setting the provider again. For the same reason values has to exist as long as
    // messages are fetched.
    catalogue.setLiveValuesProvider([&values] { return values; });

    values = {u"PIN"_s, 3, 0};
    EXPECT_EQ(catalogue.message(373, English), u"Players sorted by PIN "_s);
    EXPECT_EQ(catalogue.message(994, English),
              u"A new round has been paired\rPlease pair or bye the late player immediately "
              u"for round 3 from Ordered Pairing"_s);
    // The third live value is shown one higher: 0 gives start table number 1 here, and 100 gives
    // 101 further down.
    EXPECT_EQ(catalogue.message(1630, English),
              u"The Dynamic Start Table index file was not found.\rYou must use start table "
              u"number 1 for the\rrest of the tournament and it will not be safe to correct"
              u"\rresults from previous rounds."_s);

    values = {u"Name"_s, 12, 100};
    EXPECT_EQ(catalogue.message(373, English), u"Players sorted by Name "_s);
    EXPECT_TRUE(catalogue.message(994, English).contains(u"for round 12 from"_s));
    EXPECT_TRUE(catalogue.message(994, Japanese).contains(u"ラウンド 12"_s));
    EXPECT_TRUE(catalogue.message(1630, English).contains(u"number 101 for"_s));

    // A label that looks like a placeholder is inserted as it is.
    values.numberingSystemLabel = u"%1 %2"_s;
    // Chained calls of QString::arg would fill a %1 that came in with an earlier value. The label
    // must reach the text untouched, whatever characters it holds.
    EXPECT_EQ(catalogue.message(373, English), u"Players sorted by %1 %2 "_s);

    // With no provider the numbers fall back to zero, so message 994 can still be fetched and
    // names round 0.
    catalogue.setLiveValuesProvider({});
    EXPECT_TRUE(catalogue.message(994, English).contains(u"for round 0 from"_s));
}

TEST(MessageCatalogueTest, LiveTextsStayEmptyInTheEmptiedJapaneseColumn)
{
    MessageCatalogue catalogue; // English: the Japanese column is empty
    catalogue.setLiveValuesProvider([] { return MessageCatalogue::LiveValues{u"PIN"_s, 4, 0}; });
    // An empty entry has to stay empty: fetching a live text must not bring back wording or values
    // in a column that was cleared.
    EXPECT_TRUE(catalogue.message(994, Japanese).isEmpty());
    EXPECT_FALSE(catalogue.message(994, English).isEmpty());
}

TEST(MessageCatalogueTest, MenuCaptions)
{
    MessageCatalogue catalogue = japaneseCatalogue();
    // Applying the language is followed by this separate call, which fills the captions.
    catalogue.loadMenuCaptions();
    struct CaptionCase
    {
        int number;
        QString english;
    };
    const QList<CaptionCase> cases = {
        {1, u"&File"_s},
        {11, u"with Pro Flag"_s},
        {20, u"by Country Code"_s},
        {47, u"by Country Code"_s},
        {34, u"Perfor&m"_s},
        {100, u"Team Master List"_s},
        {130, u"Team Draft Seating by Player"_s},
    };
    for (const CaptionCase &expected : cases) {
        SCOPED_TRACE(expected.number);
        EXPECT_EQ(catalogue.menuCaption(expected.number, English), expected.english);
    }
    // 0 and 131 lie just outside the captions 1 and 130 tested above; the others are gaps between
    // numbers in use.
    for (int number : {6, 13, 37, 82, 102, 108, 124, 0, 131}) {
        EXPECT_TRUE(catalogue.menuCaption(number, English).isEmpty()) << number;
        EXPECT_TRUE(catalogue.menuCaption(number, Japanese).isEmpty()) << number;
    }

    // The File menu's Japanese caption begins with a Japanese character, which
    // start-up uses to test whether Japanese can be shown.
    const QString file = catalogue.menuCaption(1);
    // Stops the test before at(0), which must not be called on an empty string.
    ASSERT_FALSE(file.isEmpty());
    // Kana and kanji lie above U+3000 and Latin letters far below it, so a fallback to the English
    // caption, which begins with an ampersand, would fail here.
    EXPECT_GT(file.at(0).unicode(), 0x3000);
    // Captions without Japanese wording show the English text in Japanese.
    for (int number : {11, 20, 47, 72, 100, 128, 129, 130})
        EXPECT_EQ(catalogue.menuCaption(number), catalogue.menuCaption(number, English)) << number;

    EXPECT_EQ(catalogue.menuCaption(2), u"トーナメント設定"_s);
    // The Japanese word has no letter M to underline, so the access key of the English caption
    // follows in parentheses.
    EXPECT_EQ(catalogue.menuCaption(34), u"実行(&M)"_s);

    // Both columns and the English copy are filled whatever the language.
    catalogue.setLanguage(English);
    catalogue.loadMenuCaptions();
    // Unlike the message table, the captions keep their Japanese column in an English interface;
    // only the call without a language changes to English.
    EXPECT_EQ(catalogue.menuCaption(2, Japanese), u"トーナメント設定"_s);
    EXPECT_EQ(catalogue.menuCaption(11, Japanese), u"with Pro Flag"_s);
    EXPECT_EQ(catalogue.menuCaption(2), u"Tournament Setup"_s);
}

} // namespace
} // namespace scv
