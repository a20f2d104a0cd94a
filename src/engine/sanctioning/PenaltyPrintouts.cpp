/*
 * Lays out two penalty printouts as pages of text lines: a given list of penalty rows, and the
 * penalties of the whole event sorted by player and, on request, once more by judge. Both gather
 * their lines in a Pages object and open each page through a local head function, which must run
 * before the first line is added. An entry is written whole before the count is compared with the
 * page length, so page breaks fall between entries.
 */
#include "sanctioning/PenaltyPrintouts.h"

#include "catalogue/MessageCatalogue.h"
#include "common/SortedList.h"
#include "common/TextCells.h"
#include "files/TournamentData.h"
#include "listings/ListingFormat.h"
#include "listings/PageFrame.h"

namespace scv {

namespace {

namespace F = ListingFormat;

// Where penaltyList breaks a comment; allPenalties puts a comment on one line whatever its length.
constexpr int CommentLineLength = 70;

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// Lines counted against the lines per page, in pages.
class Pages
{
public:
    QList<QStringList> pages;
    // Lines on the current page. newPage does not reset it, so the head functions do.
    int count = 0;

    void newPage() { pages.append(QStringList()); }
    void add(const QString &line)
    {
        pages.last().append(line);
        ++count;
    }
};

} // namespace

// A slot may exist and still be free, so the number of slots alone does not answer this.
bool PenaltyPrintouts::hasPenalties(const TournamentData &data)
{
    for (const PenaltyRecord &p : data.penalties) {
        if (!p.isFree())
            return true;
    }
    return false;
}

QList<QStringList> PenaltyPrintouts::penaltyList(const std::vector<PenaltyListRow> &rows, int player,
                                                 const Settings &settings) const
{
    Pages out;
    auto head = [&] {
        out.newPage();
        out.count = 0;
        out.add(QString());
        out.add(settings.pageHeaderText + QLatin1Char(' ') + settings.dateTimeText);
        out.add(QString());
        out.add(blanks(20) + m_catalogue.message(1745));
        out.add(QString());
    };
    head();
    if (player >= 1 && player <= m_data.playerCount()) {
        const PlayerRecord &p = m_data.players[player];
        out.add(QLatin1Char(' ') + p.membershipNumber.toString() + QLatin1Char(' ') + p.displayName);
        out.add(QString());
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const PenaltyListRow &row = rows[i];
        out.add(QLatin1Char(' ') + row.text);
        // A row whose slot is not in the records prints its own text and nothing more.
        if (m_data.penalties.contains(row.slot)) {
            const PenaltyRecord &p = m_data.penalties[row.slot];
            if (!p.comment.isEmpty()) {
                // What the cut leaves over follows on a second line in one piece, however long it
                // is.
                const QString first = TextCells::cut(p.comment, CommentLineLength);
                out.add(QLatin1Char(' ') + first);
                if (first.size() < p.comment.size())
                    out.add(QLatin1Char(' ') + p.comment.mid(first.size()));
            }
            out.add(QLatin1Char(' ') + m_catalogue.message(624) + QStringLiteral(": ") + p.judge);
            out.add(QString());
        }
        // The last row opens no new page, which would hold nothing but the head.
        if (out.count > settings.linesPerPage && i + 1 < rows.size())
            head();
    }
    return out.pages;
}

QList<Printer::LineStyle> PenaltyPrintouts::penaltyListStyles(int player)
{
    // The player's line follows the five lines of the first page's head.
    if (player < 1)
        return {};
    Printer::LineStyle bold;
    // Lines count from 0, so 5 is the sixth line of the page.
    bold.line = 5;
    bold.bold = true;
    return {bold};
}

// Both parts use the same selected slots and the same page counter, so the judge part starts a new
// page with the next number. When penalties exist but none is selected, the result is still a page
// with the head alone.
QList<QStringList> PenaltyPrintouts::allPenalties(bool activeOnly, bool byJudge, const Settings &settings) const
{
    if (!hasPenalties(m_data))
        return {};
    std::vector<int> selected;
    for (int slot = 1; slot <= m_data.penalties.count(); ++slot) {
        const PenaltyRecord &p = m_data.penalties[slot];
        // The player number is checked before the status test below, which looks the player up by
        // it.
        if (p.isFree() || p.playerNumber > m_data.playerCount())
            continue;
        if (activeOnly && m_data.players[p.playerNumber].status != PlayerStatus::Active)
            continue;
        selected.push_back(slot);
    }
    auto nameOf = [&](const PenaltyRecord &p) { return m_data.players[p.playerNumber].displayName; };

    const PageFrame frame({settings.pageHeaderText, QString(), m_catalogue.message(503), settings.linesPerPage});
    Pages out;
    int page = 0;
    auto head = [&](int titleMessage, bool firstOfPart) {
        out.newPage();
        out.count = 0;
        out.add(QString());
        for (const QString &line : frame.headerLine(++page, false).split(QLatin1Char('\n')))
            out.add(line);
        out.add(QString());
        const QString title = m_catalogue.message(titleMessage);
        out.add(blanks(15) + title + QLatin1Char(' ') + settings.dateTimeText);
        out.add(blanks(15) + QString(TextCells::width(title), QLatin1Char('=')));
        // The head is set to count as 6 lines, or 7 with the extra blank of a continued page,
        // however many lines the header text was split into.
        out.count = 6;
        if (!firstOfPart) {
            out.add(QString());
            out.count = 7;
        }
    };

    SortedList byPlayer;
    for (int slot : selected) {
        const PenaltyRecord &p = m_data.penalties[slot];
        // With the name first in the key, a player's penalties stand together, ordered by
        // infraction.
        byPlayer.add(F::left(nameOf(p), 28) + p.infraction, slot);
    }
    head(167, true);
    int previousPlayer = 0;
    for (int n = 1; n <= byPlayer.count(); ++n) {
        const PenaltyRecord &p = m_data.penalties[byPlayer.itemData(n)];
        // Compares numbers, not names, so a change between two players of the same name still
        // starts a new heading.
        if (n == 1 || p.playerNumber != previousPlayer) {
            out.add(QString());
            out.add(QStringLiteral("  ") + nameOf(p) +
                    F::right(m_data.players[p.playerNumber].membershipNumber.toString(), 8));
        }
        previousPlayer = p.playerNumber;
        out.add(blanks(3) + PenaltyValue::shown(p.penalty) + QLatin1Char('/') + p.infraction + QLatin1Char('/') +
                p.judge);
        out.add(blanks(4) + p.comment);
        // At 60 lines a page, a count of 58 or more ends the page here.
        if (out.count > settings.linesPerPage - 3 && n < byPlayer.count())
            head(167, false);
    }
    if (!byJudge)
        return out.pages;

    SortedList judges;
    for (int slot : selected) {
        const PenaltyRecord &p = m_data.penalties[slot];
        judges.add(F::keyField(p.judge, 28) + F::keyField(p.infraction, 23) + p.penalty, slot);
    }
    head(168, true);
    QString previousJudge;
    for (int n = 1; n <= judges.count(); ++n) {
        const PenaltyRecord &p = m_data.penalties[judges.itemData(n)];
        // Letter case is ignored, so the same judge written in other capitals starts no new
        // heading.
        if (n == 1 || p.judge.compare(previousJudge, Qt::CaseInsensitive) != 0) {
            out.add(QString());
            out.add(QStringLiteral("  ") + p.judge);
        }
        previousJudge = p.judge;
        out.add(blanks(3) + p.infraction + QLatin1Char('/') + PenaltyValue::shown(p.penalty) + QLatin1Char('/') +
                nameOf(p));
        out.add(blanks(4) + p.comment);
        // One line more is allowed than in the player part: at 60 lines a page, the count must
        // reach 59.
        if (out.count > settings.linesPerPage - 2 && n < judges.count())
            head(168, false);
    }
    return out.pages;
}

} // namespace scv
