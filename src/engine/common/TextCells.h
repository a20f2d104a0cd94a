#pragma once

#include <QString>

namespace scv {

// The width of text in the cells of a fixed-pitch font, as printouts and
// text copies lay it out: an East Asian wide or full-width character takes
// two cells, every other character one (half-width katakana included).
// Every column a printout pads, cuts or tabs to is counted in cells, so a
// Japanese name keeps the columns after it where a Latin name keeps them;
// for Latin text a cell is a character and nothing changes.
namespace TextCells {

// Cells of one character (a code point).
int width(char32_t codePoint);
// Cells of a text.
int width(const QString &text);
// The characters of text one by one (a surrogate pair as one character):
// calls visit(character, cells).
template <typename Visit> void forEachCharacter(const QString &text, Visit visit)
{
    for (qsizetype i = 0; i < text.size();) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const char32_t point = pair ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
        visit(text.mid(i, pair ? 2 : 1), width(point));
        i += pair ? 2 : 1;
    }
}

// The longest beginning of text that takes at most `cells` cells; a
// character that would stand across the edge is left out whole.
QString cut(const QString &text, int cells);
// The text followed by blanks up to `cells` cells; a wider text whole.
QString leftAligned(const QString &text, int cells);
// Blanks, then the text, up to `cells` cells; a wider text whole.
QString rightAligned(const QString &text, int cells);
// The cell (0-based) at which the character at `index` starts.
int cellAt(const QString &text, qsizetype index);

} // namespace TextCells
} // namespace scv
