/*
 * Lays out the match slips of the current round as text lines and gathers them into pages.
 * defaults() and check() settle a range of shown numbers, order() turns that range into table or
 * match indices, and print() builds and places a slip for each index. Both slip layouts, plain and
 * with bar codes, assemble their lines through LineBuilder, which notes where the bar codes and
 * the bold label fall. Shown numbers and indices differ by tableOffset() in individual events and
 * are equal in team events, so each step must know which of the two it holds.
 */
#include "listings/ResultSlips.h"

#include "catalogue/MessageCatalogue.h"
#include "common/TextCells.h"
#include "files/SequentialText.h"
#include "listings/ListingFormat.h"

#include <algorithm>

namespace scv {

namespace {

// Text column of a slip's left edge, counted from 1. Places counted from 0, such as the
// underline's indent and the bold style, use LeftMargin - 1.
constexpr int LeftMargin = 4;
constexpr int SlipsPerPage = 4;
// Shown numbers 101 to 113 make 13 slips and qualify, 101 to 112 do not. check() reports the
// refusal, but order() and print() apply the limit themselves as well.
constexpr int CutMachineMinimum = 13;

// A negative count gives an empty text; the padding in boxHeading() can go below zero when the
// catalogue's words are long.
QString repeated(char c, int count)
{
    return QString(std::max(count, 0), QLatin1Char(c));
}

// Builds slip lines from columns, keeping track of the bar codes placed.
class LineBuilder
{
public:
    LineBuilder &at(int column, const QString &text)
    {
        m_line.at(column, text);
        return *this;
    }
    LineBuilder &add(const QString &text)
    {
        m_line.add(text);
        return *this;
    }
    // The text of a result and its bar code at column 58.
    LineBuilder &result(const QString &text, const QString &data)
    {
        at(58, text);
        return code(data);
    }
    // The column is the length of the last physical line so far, so it must be taken before the
    // text is added. The asterisks are the start and stop characters of Code 39 and are not part
    // of the stored data.
    LineBuilder &code(const QString &data)
    {
        m_codes.append({int(m_line.lines().constLast().size()), data});
        m_line.add(QLatin1Char('*') + data + QLatin1Char('*'));
        return *this;
    }
    void boldLabel(int length) { m_bold = length; }

    // The physical lines; the bar codes go with the last of them, the bold
    // label with the first.
    void appendTo(QList<ResultSlips::SlipLine> &lines) const
    {
        // One built line can come out as several physical lines, which is why a slip's height is
        // measured by print() and not assumed.
        const QStringList physical = m_line.lines();
        for (int i = 0; i < physical.size(); ++i) {
            ResultSlips::SlipLine slipLine;
            slipLine.text = physical.at(i);
            if (i == 0)
                slipLine.boldLength = m_bold;
            if (i == physical.size() - 1)
                slipLine.codes = m_codes;
            lines.append(slipLine);
        }
    }

private:
    PrintLine m_line;
    QList<std::pair<int, QString>> m_codes;
    int m_bold = 0;
};

} // namespace

ResultSlips::Offer ResultSlips::offer(const TournamentHeader &header)
{
    Offer offer;
    // The two bar code layouts offer results in games only, so each of the other ways of scoring
    // switches them off.
    offer.barCodes = !header.singleElimination && header.matchPointSystem != 0 && header.tiebreakerSystem != 2 &&
                     header.alternateScoring == 0;
    // Individual events that may have bar codes qualify, and so does any event with alternate
    // scoring, team events included.
    offer.playerNumbers = (offer.barCodes && header.teamEvent == 0) || header.alternateScoring != 0;
    offer.tableNumbers = header.teamEvent != 0;
    return offer;
}

// Asks for the shown number of index 0, which is exactly what has to be added to the other
// indices: if table 1 is shown as 101, the result is 100.
int ResultSlips::tableOffset() const
{
    const int round = m_data.currentRound();
    return ListingFormat::tableNumber(m_data, round, 0);
}

int ResultSlips::pairedCount() const
{
    const int round = m_data.currentRound();
    if (!ListingFormat::hasRound(m_data, round))
        return 0;
    const bool team = m_data.header.teamEvent != 0;
    const MatchTable &table = team ? m_data.teamMatches : m_data.matches;
    // Halving rounds down, so 9 players give 4 slots. The cap keeps the loop inside the match
    // table when it holds fewer tables than that.
    const int tableSlots = std::min((team ? m_data.teamCount() : m_data.playerCount()) / 2, table.tableCount());
    int count = 0;
    for (int slot = 1; slot <= tableSlots; ++slot) {
        if (table.value(round, MatchTable::TableUsed, slot) > 0)
            ++count;
    }
    return count;
}

ResultSlips::Defaults ResultSlips::defaults() const
{
    Defaults d;
    // Before the first round the initial values stand, and these select blank slips.
    if (m_data.currentRound() < 1)
        return d;
    const int n = pairedCount();
    const bool team = m_data.header.teamEvent != 0;
    d.blank = false;
    // With 12 paired tables and an offset of 100 the boxes read 101 and 112; a team event with 12
    // matches reads 1 and 12.
    d.first = team ? 1 : tableOffset() + 1;
    d.last = team ? n : n + tableOffset();
    d.round = m_data.currentRound();
    return d;
}

ResultSlips::Check ResultSlips::check(const Options &options, const QString &firstText, const QString &lastText,
                                      const QString &countText) const
{
    Check c;
    // Fills in the refusal and returns a copy, so the first box that fails decides the focus and
    // later boxes are not looked at.
    const auto refuse = [&c](Check::Box box, bool beep) {
        c.printable = false;
        c.focus = box;
        c.beep = beep;
        return c;
    };
    if (options.blank) {
        const std::optional<double> count = SequentialText::numericValue(countText.trimmed());
        // Blank slips depend on no pairing, so only the count is checked, from 1 to 100 inclusive;
        // the range boxes are ignored.
        if (!count || *count < 1 || *count > 100)
            return refuse(Check::Box::Count, false);
        return c;
    }
    const std::optional<double> firstValue = SequentialText::numericValue(firstText.trimmed());
    if (!firstValue)
        return refuse(Check::Box::First, false);
    const std::optional<double> lastValue = SequentialText::numericValue(lastText.trimmed());
    if (!lastValue)
        return refuse(Check::Box::Last, false);
    const double first = *firstValue;
    const double last = *lastValue;
    const int n = pairedCount();
    if (m_data.header.teamEvent != 0) {
        if (first < 1 || first > n)
            return refuse(Check::Box::First, true);
        if (last < 1 || last > n)
            return refuse(Check::Box::Last, true);
    } else {
        const int offset = tableOffset();
        // The typed numbers are shown numbers. With an offset of 100 and 12 paired tables, 100 and
        // 113 are refused and 101 to 112 pass.
        if (first < 1 || first < offset + 1 || first > n + offset)
            return refuse(Check::Box::First, true);
        if (last < 1 || last > n + offset)
            return refuse(Check::Box::Last, true);
    }
    // Both ends are within the round by now, so only their order is left to check. This also keeps
    // the slip count below at 1 or more.
    if (last < first)
        return refuse(Check::Box::First, true);
    // The printout stays printable here: this only raises the notice, and print() falls back to
    // table order on its own.
    c.cutMachineRefused = options.cutMachine && last - first + 1 < CutMachineMinimum;
    return c;
}

// Takes an index, not a shown number. An item of zero or less counts as no player or team on that
// side.
bool ResultSlips::hasBothSides(int index) const
{
    const int round = m_data.currentRound();
    if (m_data.header.teamEvent != 0)
        return ListingFormat::teamMatchItem(m_data, round, MatchTable::PlayerA, index) > 0 &&
               ListingFormat::teamMatchItem(m_data, round, MatchTable::PlayerB, index) > 0;
    return ListingFormat::matchItem(m_data, round, MatchTable::PlayerA, index) > 0 &&
           ListingFormat::matchItem(m_data, round, MatchTable::PlayerB, index) > 0;
}

int ResultSlips::shownNumber(int index) const
{
    return m_data.header.teamEvent != 0 ? index : index + tableOffset();
}

// Walks down the first strip (places 0, 4, 8, ...), then the second, third and fourth, handing out
// slips in table order. For k = 13 the first strip gets slips 0 to 3, the second 4 to 6, the third
// 7 to 9 and the fourth 10 to 12, so the first page holds slips 0, 4, 7 and 10.
QList<int> ResultSlips::cutMachinePlaces(int k)
{
    QList<int> places(k, 0);
    int next = 0;
    for (int pass = 0; pass < SlipsPerPage; ++pass) {
        for (int place = pass; place < k; place += SlipsPerPage)
            places[place] = next++;
    }
    return places;
}

QList<int> ResultSlips::order(const Options &options) const
{
    QList<int> indices;
    const bool team = m_data.header.teamEvent != 0;
    // Turns a shown number back into an index, the reverse of shownNumber().
    const int shift = team ? 0 : tableOffset();
    if (options.cutMachine && options.last - options.first + 1 >= CutMachineMinimum) {
        // With an offset of 100 and the range 101 to 113 the indices begin 1, 5, 8, 11. Tables
        // without both players are kept in, because dropping one would shift every later slip to
        // another strip.
        for (int slip : cutMachinePlaces(options.last - options.first + 1))
            indices.append(options.first - shift + slip);
        return indices;
    }
    const int tableSlots = (team ? m_data.teamCount() : m_data.playerCount()) / 2;
    for (int index = 1; index <= tableSlots; ++index) {
        const int shown = shownNumber(index);
        // Here a gap does no harm, so tables without both players are left out and the following
        // slips move up.
        if (shown >= options.first && shown <= options.last && hasBothSides(index))
            indices.append(index);
    }
    return indices;
}

// For each match, finds the individual table where the player with groupOrSeat 1 of its team A
// sits as player A, and returns that table's shown number. The list is indexed by match, and 0
// means no such table was found.
QList<int> ResultSlips::teamTableStarts() const
{
    QList<int> starts;
    const int round = m_data.currentRound();
    const int matches = m_data.teamCount() / 2;
    // One entry more than there are matches, so that match numbers from 1 index it directly; entry
    // 0 stays unused.
    starts.fill(0, matches + 1);
    for (int match = 1; match <= matches; ++match) {
        const int teamA = ListingFormat::teamMatchItem(m_data, round, MatchTable::PlayerA, match);
        if (teamA < 1)
            continue;
        for (int table = 1; table <= m_data.matches.tableCount(); ++table) {
            const int player = ListingFormat::matchItem(m_data, round, MatchTable::PlayerA, table);
            if (ListingFormat::isPlayer(m_data, player) && m_data.players[player].teamNumber == teamA &&
                m_data.players[player].groupOrSeat == 1) {
                starts[match] = ListingFormat::tableNumber(m_data, round, table);
                break;
            }
        }
    }
    return starts;
}

// The branches follow the boxes plainSlip() draws, so a change to the conditions here needs the
// matching change to its columns.
QString ResultSlips::boxHeading() const
{
    const TournamentHeader &h = m_data.header;
    const MessageCatalogue &c = m_catalogue;
    const auto upper = [&c](int number) { return c.message(number).toUpper(); };
    if (h.matchPointSystem == 0)
        return upper(h.singleElimination ? 24 : 422) + QLatin1Char(':');
    const QString drop = c.message(1244) + QLatin1Char('?');
    if (h.teamEvent != 0 || (h.tiebreakerSystem != 2 && h.alternateScoring == 0))
        return upper(h.teamEvent != 0 ? 410 : 412) + QLatin1Char(' ') + upper(419) + QStringLiteral(" / ") +
               upper(1370) + QStringLiteral("    ") + drop;
    if (h.tiebreakerSystem == 2)
        return c.message(1540) + QStringLiteral("   ") + drop;
    // The padding keeps the heading 25 cells wide, with the colon and question mark, as long as
    // the two words together take at most 23 cells. That holds the last word in place whatever the
    // language.
    return upper(422) + QLatin1Char(':') +
           repeated(' ', 23 - TextCells::width(c.message(422)) - TextCells::width(c.message(1244))) + drop;
}

QList<ResultSlips::SlipLine> ResultSlips::slip(const Options &options, int index, const QList<int> &tableStarts) const
{
    // Blank slips have no table to encode, so they take the plain layout even when bar codes are
    // asked for.
    if (options.barCodes && !options.blank)
        return barCodeSlip(options, index);
    return plainSlip(options, index, tableStarts);
}

QList<ResultSlips::SlipLine> ResultSlips::plainSlip(const Options &options, int index,
                                                    const QList<int> &tableStarts) const
{
    const TournamentHeader &h = m_data.header;
    const MessageCatalogue &c = m_catalogue;
    const bool team = h.teamEvent != 0;
    // The layout for tiebreaker system 2 has four boxes to a side line, so its columns are set
    // apart from the others below.
    const bool tbp = h.matchPointSystem != 0 && h.tiebreakerSystem == 2 && !team;
    const int round = m_data.currentRound();
    const QString roundText = options.blank ? QString() : QString::number(round);
    QList<SlipLine> lines;
    const auto push = [&lines](const LineBuilder &builder) { builder.appendTo(lines); };
    const auto empty = [&lines] { lines.append(SlipLine{}); };

    LineBuilder title;
    if (options.japanese) {
        // The Japanese title puts the round number before the word for it. A blank slip ends with
        // a colon there and leaves out the event name and date, which the other title keeps.
        title.at(LeftMargin, c.message(315) + QStringLiteral(" - ") + roundText + QLatin1Char(' ') + c.message(41));
        if (options.blank)
            title.add(QStringLiteral(":"));
        else
            title.add(QStringLiteral("- ") + h.name + QStringLiteral("  ") + options.dateText);
    } else {
        title.at(LeftMargin, c.message(315) + QStringLiteral(" - ") + c.message(41) + roundText +
                                 QStringLiteral(" - ") + h.name + QStringLiteral("  ") + options.dateText);
    }
    push(title);
    empty();

    QString label = c.message(team ? 411 : 156);
    label += options.blank ? QStringLiteral(":") : QStringLiteral("  ") + QString::number(shownNumber(index));
    LineBuilder labelLine;
    labelLine.at(LeftMargin, label);
    if (team && options.tableNumbers && !options.blank && index < tableStarts.size() && tableStarts.at(index) > 0) {
        const int start = tableStarts.at(index);
        // A match of teams of 3 starting at table 5 shows "5 - 7". A match without a known start
        // has 0 in the list and gets no range.
        labelLine.add(QStringLiteral("   Tables: ") + QString::number(start) + QStringLiteral(" - ") +
                      QString::number(start + h.teamSize - 1));
    }
    // The start depends on which heading boxHeading() returns, so that its words stand over the
    // boxes drawn further down.
    const int headingColumn = h.matchPointSystem == 0 || (h.alternateScoring != 0 && !team) ? 46 : team ? 44 : 45;
    labelLine.at(headingColumn, boxHeading());
    push(labelLine);
    // Measured in cells and not in characters, so the underline also fits a label with wide
    // characters.
    lines.append(SlipLine{QString(LeftMargin - 1, QLatin1Char(' ')) + repeated('=', TextCells::width(label)), {}, 0});
    empty();

    const bool draws = h.matchPointSystem != 0 && (team || h.alternateScoring == 0);
    const QString drawsBox = tbp ? QStringLiteral("____") : QStringLiteral("_____");
    const int drawsColumn = team ? 58 : tbp ? 54 : 57;
    const int winColumn = tbp ? 45 : 47;
    const int dropColumn = tbp ? 68 : (options.blank && !team ? 66 : 67);
    // Writes the line of side 1 or 2. On a blank slip the number stays 0 and the name empty, and
    // no match item is read, so index may be 0.
    const auto side = [&](int n) {
        int number = 0;
        QString name;
        if (!options.blank) {
            if (team) {
                number = ListingFormat::teamMatchItem(m_data, round, n == 1 ? MatchTable::PlayerA : MatchTable::PlayerB,
                                                      index);
                name = ListingFormat::teamName(m_data, number);
            } else {
                number =
                    ListingFormat::matchItem(m_data, round, n == 1 ? MatchTable::PlayerA : MatchTable::PlayerB, index);
                name = ListingFormat::displayName(m_data, number);
            }
        }
        LineBuilder sideLine;
        // The number is filled into the literal alone, before the name is joined on, so a percent
        // sign in a name is left as it is.
        sideLine.at(LeftMargin, c.message(team ? 780 : 157) + QStringLiteral(" %1: ").arg(n) + name.toUpper());
        sideLine.at(winColumn, QStringLiteral("______"));
        if (tbp)
            sideLine.at(61, QStringLiteral("____"));
        sideLine.at(dropColumn, QStringLiteral("____"));
        push(sideLine);
        if (!options.blank && !team) {
            QString pin;
            if (ListingFormat::isPlayer(m_data, number))
                pin = m_data.players[number].membershipNumber.toString();
            LineBuilder member;
            // The 4 is the length of " 1: ", which puts the membership number right under the
            // first letter of the name.
            member.at(LeftMargin + TextCells::width(c.message(157)) + 4,
                      QStringLiteral("ZRL# ") + ListingFormat::left(pin, 8));
            if (options.playerNumbers)
                member.at(dropColumn, QLatin1Char('#') + QString::number(number));
            push(member);
        }
    };
    side(1);
    if (draws) {
        LineBuilder drawsLine;
        drawsLine.at(drawsColumn, drawsBox);
        push(drawsLine);
    } else {
        // Without a draws box an empty line takes its place, so the height of the slip does not
        // depend on the scoring.
        empty();
    }
    side(2);
    empty();

    const bool judge = options.judgeSignature;
    // Each signature line is 16 wide with a gap of 2, hence the steps of 18 below. Two lines from
    // column 37 and three from column 19 both end at column 70.
    const int start = judge ? 19 : 37;
    LineBuilder signature;
    signature.at(start, repeated('_', 16) + QStringLiteral("  ") + repeated('_', 16) +
                            (judge ? QStringLiteral("  ") + repeated('_', 16) : QString()));
    push(signature);
    const QString who = c.message(team ? 780 : 157);
    LineBuilder labels;
    labels.at(start, who + QStringLiteral(" 1")).at(start + 18, who + QStringLiteral(" 2"));
    if (judge)
        labels.at(start + 36, c.message(624));
    push(labels);
    if (team)
        empty();
    return lines;
}

QList<ResultSlips::SlipLine> ResultSlips::barCodeSlip(const Options &options, int index) const
{
    const TournamentHeader &h = m_data.header;
    const MessageCatalogue &c = m_catalogue;
    const bool team = h.teamEvent != 0;
    const bool pairs = team && h.teamSize == 2;
    const bool trios = team && h.teamSize == 3;
    const int round = m_data.currentRound();
    const QString shown = QString::number(shownNumber(index));
    const MatchTable::Item a = MatchTable::PlayerA;
    const MatchTable::Item b = MatchTable::PlayerB;
    const int numberA = team ? ListingFormat::teamMatchItem(m_data, round, a, index)
                             : ListingFormat::matchItem(m_data, round, a, index);
    const int numberB = team ? ListingFormat::teamMatchItem(m_data, round, b, index)
                             : ListingFormat::matchItem(m_data, round, b, index);
    const auto name = [&](int number) {
        return team ? ListingFormat::teamName(m_data, number) : ListingFormat::displayName(m_data, number);
    };
    QList<SlipLine> lines;
    const auto push = [&lines](const LineBuilder &builder) { builder.appendTo(lines); };
    // First digits of the result codes: 1 all games won by side 1, 2 for 2-1, 3 for 1-2, 4 all
    // games lost. Table 12 won 2-0 therefore carries 112. The scanner input relies on these
    // digits.
    const QString allWon = trios ? QStringLiteral("3-0  ") : QStringLiteral("2-0  ");
    const QString allLost = trios ? QStringLiteral("0-3  ") : QStringLiteral("0-2  ");

    LineBuilder title;
    if (options.japanese) {
        title.at(LeftMargin, c.message(315) + QStringLiteral(" - ") + QString::number(round) + QLatin1Char(' ') +
                                 c.message(41) + QStringLiteral("- ") + h.name + QStringLiteral("  ") +
                                 options.dateText);
        push(title);
        // The Japanese title has its line to itself, so the first result goes on a line of its own
        // and the slip becomes one line taller.
        LineBuilder first;
        first.result(allWon, QLatin1Char('1') + shown);
        push(first);
    } else {
        title.at(LeftMargin, c.message(41) + QString::number(round) + QStringLiteral(" - ") + h.name +
                                 QStringLiteral("  ") + options.dateText);
        title.result(allWon, QLatin1Char('1') + shown);
        push(title);
    }

    const QString label = c.message(team ? 411 : 156) + QStringLiteral("  ") + shown;
    LineBuilder labelLine;
    labelLine.at(LeftMargin, label);
    labelLine.boldLabel(int(label.size()));
    // A drop is coded by player or team number, not by table: player 37 gives 937.
    labelLine.add(QStringLiteral("  Drop 1 ")).code(QLatin1Char('9') + QString::number(numberA));
    labelLine.add(QStringLiteral("  Drop 2 ")).code(QLatin1Char('9') + QString::number(numberB));
    push(labelLine);

    LineBuilder heading;
    // The first word ends at column 49, the right edge of the games box that starts at 44, and the
    // second begins at 51, over the draws box.
    heading.at(50 - TextCells::width(c.message(392)), c.message(392) + QLatin1Char(' ') + c.message(1370));
    // Teams of two have only the results 2-0 and 0-2 here, so codes 2 and 3 are left out for them.
    if (!pairs)
        heading.result(QStringLiteral("2-1  "), QLatin1Char('2') + shown);
    push(heading);

    const QString who = c.message(team ? 780 : 157);
    LineBuilder sideA;
    sideA.at(LeftMargin, who + QStringLiteral(" 1: ") + name(numberA).toUpper()).at(44, QStringLiteral("______"));
    push(sideA);
    if (pairs)
        lines.append(SlipLine{});
    LineBuilder drawsLine;
    drawsLine.at(team ? 52 : 51, team ? QStringLiteral("____") : QStringLiteral("_____"));
    push(drawsLine);
    LineBuilder sideB;
    sideB.at(LeftMargin, who + QStringLiteral(" 2: ") + name(numberB).toUpper()).at(44, QStringLiteral("______"));
    if (!pairs)
        sideB.result(QStringLiteral("1-2  "), QLatin1Char('3') + shown);
    push(sideB);
    lines.append(SlipLine{});

    const bool judge = options.judgeSignature;
    LineBuilder signature;
    signature.at(LeftMargin, repeated('_', 16) + QStringLiteral("  ") + repeated('_', 16) +
                                 (judge ? QStringLiteral("  ") + repeated('_', 16) : QString()));
    push(signature);
    LineBuilder labels;
    // Columns 22 and 40 are the left margin plus 18 and 36, the starts of the second and third
    // signature lines.
    labels.at(LeftMargin, who + QStringLiteral(" 1")).at(22, who + QStringLiteral(" 2"));
    if (judge)
        labels.at(40, c.message(624));
    labels.result(allLost, QLatin1Char('4') + shown);
    push(labels);
    return lines;
}

PrintedDocument ResultSlips::print(const Options &asked) const
{
    Options options = asked;
    // Works on a copy, so the options asked for stay untouched and slip() and order() see the
    // settled ones.
    if (options.blank) {
        options.cutMachine = false;
        options.barCodes = false;
    }
    if (options.cutMachine && options.last - options.first + 1 < CutMachineMinimum)
        options.cutMachine = false;
    const bool team = m_data.header.teamEvent != 0;
    // Worked out once for the whole printout, since finding the starts searches the individual
    // tables for every match.
    const QList<int> starts = team && !options.blank ? teamTableStarts() : QList<int>{};

    PrintedDocument document;
    document.pages.push_back({QString()});
    int onPage = 0;
    // Appends one slip to the current page and records its bold label and bar codes by page and
    // line. The line index must be read before the append, as it is the position the line is about
    // to take.
    const auto place = [&](const QList<SlipLine> &lines) {
        QStringList &page = document.pages.back();
        const int pageIndex = int(document.pages.size()) - 1;
        for (const SlipLine &line : lines) {
            const int lineIndex = int(page.size());
            page.append(line.text);
            if (line.boldLength > 0)
                document.styles.push_back({pageIndex, lineIndex, LeftMargin - 1, 0, true, false, line.boldLength});
            for (const auto &[column, data] : line.codes)
                document.barCodes.push_back({pageIndex, lineIndex, column, data});
        }
        if (++onPage < SlipsPerPage) {
            page << repeated('*', 70) << QString();
        } else {
            // The reference to the page is not used after this point, because adding a page may
            // move the stored pages.
            document.pages.push_back({QString()});
            onPage = 0;
        }
    };

    if (options.blank) {
        for (int i = 0; i < options.blankCount; ++i)
            place(slip(options, 0, starts));
    } else {
        // The room a slip takes, for a cut-machine place without a match.
        const QList<int> indices = order(options);
        int slipHeight = 0;
        for (int index : indices) {
            // All slips of a printout share one layout, so the first real one gives the height. It
            // stays 0 when no place has both players.
            if (index >= 1 && hasBothSides(index)) {
                slipHeight = int(slip(options, index, starts).size());
                break;
            }
        }
        for (int index : indices) {
            // In table order this holds for each index, as order() has already filtered them; only
            // cut-machine order brings places without a match. These get empty lines of the
            // measured height, which keeps the following slips on their strips.
            if (index >= 1 && hasBothSides(index))
                place(slip(options, index, starts));
            else
                place(QList<SlipLine>(slipHeight));
        }
    }
    // A last page that holds only its opening empty line is not printed.
    if (document.pages.size() > 1 && document.pages.back() == QStringList{QString()})
        document.pages.pop_back();
    return document;
}

} // namespace scv
