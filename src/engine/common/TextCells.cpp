/*
 * Measures, cuts and pads text by the cells it takes in a fixed-pitch font. The width of one code
 * point comes from a table of wide ranges; text widths add these up through forEachCharacter, and
 * the padding and cellAt build on the text width. Text wholly below U+1100 skips the table, since
 * there one QChar is one cell. Nothing is kept between calls.
 */
#include "common/TextCells.h"

#include <algorithm>
#include <iterator>

namespace scv {

namespace {

struct Range
{
    char32_t first;
    char32_t last;
};

// The code points of East Asian width W or F (Unicode 14), runs merged
// across unassigned points. Ascending.
constexpr Range WideRanges[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},   {0x23F0, 0x23F0},
    {0x23F3, 0x23F3},   {0x25FD, 0x25FE},   {0x2614, 0x2615},   {0x2648, 0x2653},   {0x267F, 0x267F},
    {0x2693, 0x2693},   {0x26A1, 0x26A1},   {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},
    {0x26CE, 0x26CE},   {0x26D4, 0x26D4},   {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},
    {0x26FA, 0x26FA},   {0x26FD, 0x26FD},   {0x2705, 0x2705},   {0x270A, 0x270B},   {0x2728, 0x2728},
    {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},   {0x2757, 0x2757},   {0x2795, 0x2797},
    {0x27B0, 0x27B0},   {0x27BF, 0x27BF},   {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},
    {0x2E80, 0x303E},   {0x3041, 0x3247},   {0x3250, 0x4DBF},   {0x4E00, 0xA4C6},   {0xA960, 0xA97C},
    {0xAC00, 0xD7A3},   {0xF900, 0xFAD9},   {0xFE10, 0xFE19},   {0xFE30, 0xFE6B},   {0xFF01, 0xFF60},
    {0xFFE0, 0xFFE6},   {0x16FE0, 0x1B2FB}, {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF}, {0x1F18E, 0x1F18E},
    {0x1F191, 0x1F19A}, {0x1F200, 0x1F320}, {0x1F32D, 0x1F335}, {0x1F337, 0x1F37C}, {0x1F37E, 0x1F393},
    {0x1F3A0, 0x1F3CA}, {0x1F3CF, 0x1F3D3}, {0x1F3E0, 0x1F3F0}, {0x1F3F4, 0x1F3F4}, {0x1F3F8, 0x1F43E},
    {0x1F440, 0x1F440}, {0x1F442, 0x1F4FC}, {0x1F4FF, 0x1F53D}, {0x1F54B, 0x1F54E}, {0x1F550, 0x1F567},
    {0x1F57A, 0x1F57A}, {0x1F595, 0x1F596}, {0x1F5A4, 0x1F5A4}, {0x1F5FB, 0x1F64F}, {0x1F680, 0x1F6C5},
    {0x1F6CC, 0x1F6CC}, {0x1F6D0, 0x1F6D2}, {0x1F6D5, 0x1F6DF}, {0x1F6EB, 0x1F6EC}, {0x1F6F4, 0x1F6FC},
    {0x1F7E0, 0x1F7F0}, {0x1F90C, 0x1F93A}, {0x1F93C, 0x1F945}, {0x1F947, 0x1F9FF}, {0x1FA70, 0x1FAF6},
    {0x20000, 0x3FFFD},
};

// Surrogates lie above U+1100, so text holding a pair fails this test and is walked by code point.
// Empty text passes and measures 0.
bool isPlainText(const QString &text)
{
    // Below U+1100 every character takes one cell: the common case costs a scan.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x1100; });
}

} // namespace

int TextCells::width(char32_t codePoint)
{
    if (codePoint < 0x1100)
        return 1;
    // Finds the first range starting beyond the point, so only the one before it can hold the
    // point. For U+303F that is 0x2E80 to 0x303E, which ends too early: one cell. This needs the
    // table ascending and without overlaps.
    const auto after = std::upper_bound(std::begin(WideRanges), std::end(WideRanges), codePoint,
                                        [](char32_t point, const Range &range) { return point < range.first; });
    if (after == std::begin(WideRanges))
        return 1;
    return codePoint <= std::prev(after)->last ? 2 : 1;
}

int TextCells::width(const QString &text)
{
    if (isPlainText(text))
        return int(text.size());
    int cells = 0;
    forEachCharacter(text, [&cells](const QString &, int taken) { cells += taken; });
    return cells;
}

QString TextCells::cut(const QString &text, int cells)
{
    // QString::left returns the whole text for a negative count, hence the floor at 0.
    if (isPlainText(text))
        return text.left(std::max(cells, 0));
    QString kept;
    int used = 0;
    bool full = false;
    forEachCharacter(text, [&](const QString &character, int taken) {
        // Once a character does not fit, full stays set, so a later narrow one cannot slip in.
        // Cutting "aあb" to 2 cells keeps "a": あ would reach 3, and b is dropped although it would
        // fit.
        full = full || used + taken > cells;
        if (full)
            return;
        used += taken;
        kept += character;
    });
    return kept;
}

QString TextCells::leftAligned(const QString &text, int cells)
{
    const int used = width(text);
    return used >= cells ? text : text + QString(cells - used, QLatin1Char(' '));
}

QString TextCells::rightAligned(const QString &text, int cells)
{
    const int used = width(text);
    return used >= cells ? text : QString(cells - used, QLatin1Char(' ')) + text;
}

int TextCells::cellAt(const QString &text, qsizetype index)
{
    // An index past the end gives the width of the whole text, a negative one gives 0.
    return width(text.left(std::clamp<qsizetype>(index, 0, text.size())));
}

} // namespace scv
