#include "common/TextCells.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace scv {
namespace {

TEST(TextCells, WideAndFullWidthCharactersTakeTwoCellsEverythingElseOne)
{
    const struct
    {
        QString text;
        int cells;
    } cases[] = {
        {u""_s, 0},           {u"Ada Quist"_s, 9}, {u"Élise Ørsted"_s, 12}, // Latin letters of the Windows code page
        {u"鈴木 一郎"_s, 9},                                                // kanji
        {u"ひらがな"_s, 8},                                                 // hiragana
        {u"カタカナ"_s, 8},                                                 // katakana
        {u"ｶﾀｶﾅ"_s, 4},                                                     // half-width katakana: one cell each
        {u"ＡＢ１"_s, 6},                                                   // full-width Latin letters and digits
        {u"、。・ー"_s, 8},   // Japanese punctuation and the long vowel mark
        {u"한글"_s, 4},       // Hangul
        {u"\U00020B9F"_s, 2}, // a kanji beyond the first plane (two UTF-16 units)
        {u"Ω×±"_s, 3},        // ambiguous width: one cell, as in a Latin font
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(TextCells::width(c.text), c.cells);
    }
}

TEST(TextCells, PaddingAndCuttingCountCellsAndNeverSplitACharacter)
{
    EXPECT_EQ(TextCells::leftAligned(u"鈴木"_s, 6), u"鈴木  "_s);
    EXPECT_EQ(TextCells::rightAligned(u"鈴木"_s, 6), u"  鈴木"_s);
    EXPECT_EQ(TextCells::leftAligned(u"鈴木 一郎"_s, 4), u"鈴木 一郎"_s); // wider: whole
    EXPECT_EQ(TextCells::rightAligned(u"Ada"_s, 5), u"  Ada"_s);

    EXPECT_EQ(TextCells::cut(u"鈴木 一郎"_s, 9), u"鈴木 一郎"_s);
    EXPECT_EQ(TextCells::cut(u"鈴木 一郎"_s, 8), u"鈴木 一"_s);
    EXPECT_EQ(TextCells::cut(u"鈴木 一郎"_s, 7), u"鈴木 一"_s);
    EXPECT_EQ(TextCells::cut(u"鈴木 一郎"_s, 6), u"鈴木 "_s); // 一 would stand across the edge
    EXPECT_EQ(TextCells::cut(u"a\U00020B9Fb"_s, 2), u"a"_s);  // no half of a surrogate pair
    EXPECT_EQ(TextCells::cut(u"a\U00020B9Fb"_s, 3), u"a\U00020B9F"_s);
    EXPECT_EQ(TextCells::cut(u"Ada Quist"_s, 3), u"Ada"_s);
    EXPECT_EQ(TextCells::cut(u"Ada"_s, -1), QString());

    EXPECT_EQ(TextCells::cellAt(u"鈴木 一郎|"_s, 5), 9);
    EXPECT_EQ(TextCells::cellAt(u"鈴木 一郎|"_s, 99), 10);
}

} // namespace
} // namespace scv
