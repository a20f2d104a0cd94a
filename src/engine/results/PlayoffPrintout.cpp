/*
 * Builds the playoff bracket as lines of fixed-width text. The page heading comes first, then
 * drawBlock lays a template of up to 23 lines over the entries, taking them in list order. A list
 * of 32 is drawn as two such blocks with the final between them. The vertical bars line up only
 * because every template line pads by the width of the name it carries, so the blank counts in the
 * template depend on each other.
 */
#include "results/PlayoffPrintout.h"

#include "catalogue/MessageCatalogue.h"
#include "common/TextCells.h"

namespace scv {

namespace {

// A negative count gives an empty string, so callers can subtract widths without checking the
// result.
QString blanks(int n)
{
    return QString(std::max(n, 0), QLatin1Char(' '));
}

// Continues line at column (from 1); a line already past it continues on a new line.
void atColumn(QStringList &out, QString &line, int column, const QString &text)
{
    // Text already reaching the wanted column would overlap, so it is flushed as a line of its own
    // and the new text starts on the next one.
    if (TextCells::width(line) > column - 1) {
        out.append(line);
        line.clear();
    }
    line += blanks(column - 1 - TextCells::width(line)) + text;
}

const QString Underline = QStringLiteral("________");
const QString Branch = QStringLiteral("|--------");

// The 23 template lines for up to 16 entries, line numbers 1..lastLine.
void drawBlock(QStringList &out, const QList<PlayoffListing::Entry> &entries, int lastLine)
{
    const int n = int(entries.size());
    int next = 0;
    for (int line = 1; line <= lastLine; ++line) {
        QString text = blanks(5);
        int l = 0;
        // Every third line carries a branch and no entry, so 5 lines hold 4 entries, 11 hold 8 and
        // 23 hold 16.
        if (line % 3 != 0) {
            const PlayoffListing::Entry e = next < n ? entries[next] : PlayoffListing::Entry{};
            ++next;
            const QString name = TextCells::cut(e.name, PlayoffListing::NameLength);
            // Seed, number and punctuation end at column 14 and the name adds l. Padding with 23 -
            // l therefore ends at column 37 for any name up to 23 wide; with l = 10 that is 14 +
            // 10 + 13. The underline then fills columns 38 to 45.
            l = TextCells::width(name);
            text += QString::number(e.seed).rightJustified(2, QLatin1Char(' ')) + QStringLiteral(" (") +
                    QString::number(e.number).rightJustified(3, QLatin1Char(' ')) + QStringLiteral(") ") + name;
        }
        switch (line) {
        case 1:
            text += blanks(23 - l) + Underline;
            break;
        case 2:
            text += blanks(31 - l) + QStringLiteral("| ");
            break;
        case 3:
            // The margin of 5 plus 40 puts this bar in column 46, right after the underlines. Each
            // later round stands 9 columns further right, at 55 and 64.
            text += blanks(40) + Branch;
            break;
        case 4:
            text += blanks(23 - l) + Underline + QLatin1Char('|');
            if (n > 4)
                text += blanks(8) + QLatin1Char('|');
            break;
        case 5:
            if (n > 4)
                text += blanks(31 - l + 9) + QLatin1Char('|');
            break;
        case 6:
            text += blanks(49) + Branch;
            break;
        case 7:
            text += blanks(23 - l) + Underline + blanks(9) + QLatin1Char('|');
            if (n > 8)
                text += blanks(8) + QLatin1Char('|');
            break;
        case 8:
            text += blanks(31 - l) + QLatin1Char('|') + blanks(8) + QLatin1Char('|');
            if (n > 8)
                text += blanks(8) + QLatin1Char('|');
            break;
        case 9:
            text += blanks(40) + Branch;
            if (n > 8)
                text += blanks(9) + QStringLiteral("| ");
            break;
        case 10:
            text += blanks(23 - l) + Underline + QLatin1Char('|');
            if (n > 8)
                text += blanks(17) + QLatin1Char('|');
            break;
        case 11:
            if (n > 8)
                text += blanks(31 - l + 18) + QLatin1Char('|');
            break;
        case 12:
            text += blanks(58) + Branch;
            break;
        case 13:
            text += blanks(23 - l) + Underline + blanks(18) + QStringLiteral("| ");
            break;
        case 14:
            text += blanks(31 - l) + QLatin1Char('|') + blanks(17) + QLatin1Char('|');
            break;
        case 15:
            text += blanks(40) + Branch + blanks(9) + QStringLiteral("| ");
            break;
        case 16:
            text += blanks(23 - l) + Underline + QLatin1Char('|') + blanks(8) + QLatin1Char('|') + blanks(8) +
                    QLatin1Char('|');
            break;
        case 17:
            text += blanks(31 - l + 9) + QLatin1Char('|') + blanks(8) + QLatin1Char('|');
            break;
        case 18:
            text += blanks(49) + Branch;
            break;
        case 19:
            text += blanks(23 - l) + Underline + blanks(9) + QLatin1Char('|');
            break;
        case 20:
            text += blanks(31 - l) + QLatin1Char('|') + blanks(8) + QLatin1Char('|');
            break;
        case 21:
            text += blanks(40) + Branch;
            break;
        case 22:
            text += blanks(23 - l) + Underline + QLatin1Char('|');
            break;
        default:
            break;
        }
        out.append(text);
    }
}

} // namespace

Result<QStringList> PlayoffPrintout::lines(const PlayoffListing &listing, int playoffSize, const Heading &heading,
                                           const MessageCatalogue &catalogue)
{
    // The limit follows the size of the playoff, not the listing: 32 entries fail when playoffSize
    // is 16.
    const int room = playoffSize > 16 ? 32 : 16;
    if (listing.entries.size() > room)
        return Result<QStringList>::fail(0, QStringLiteral("Subscript out of range"));

    QStringList out;
    out.append(QString());
    QString header = heading.pageHeaderText;
    atColumn(out, header, 62,
             catalogue.message(503) + QLatin1Char(' ') + QString::number(heading.page) + QLatin1Char(' '));
    out.append(header);
    out.append(QString());
    out.append(heading.completed ? blanks(14) + catalogue.message(213) : blanks(15) + catalogue.message(217));
    out.append(QString());
    out.append(blanks(15) + catalogue.message(218) + listing.method);
    out.append(QString());
    out.append(QString());

    const int n = int(listing.entries.size());
    // Counts without a template, such as 2 or 12, give 0 and end the printout after the heading.
    const int lastLine = n == 4 ? 5 : n == 8 ? 11 : n >= 16 ? 23 : 0;
    if (lastLine == 0)
        return out;
    // A single block is moved down by eight lines; the two blocks of a 32-entry bracket start
    // directly under the heading.
    if (n <= 16)
        for (int i = 0; i < 8; ++i)
            out.append(QString());
    drawBlock(out, listing.entries.mid(0, 16), lastLine);
    if (n == 32) {
        // These dashes fill columns 65 to 72, in line with the last branch of the blocks above and
        // below.
        out.append(blanks(64) + QStringLiteral("--------"));
        out.append(blanks(65) + catalogue.message(24));
        drawBlock(out, listing.entries.mid(16, 16), 23);
    }
    return out;
}

} // namespace scv
