// Result slips: the layouts of every kind of tournament as golden text
// (tests/data/results/slips), the cut-machine order, the checks of the typed
// boxes and the codes the bar codes carry.

#include "listings/ResultSlips.h"

#include "ListingFixture.h"
#include "results/ScannerCode.h"
#include "support/GoldenFiles.h"
#include "support/TestFolders.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace scv {
namespace {

using test::ListingFixture;

// A round 2 of `tables` tables in play; table t seats players 2t-1 and 2t.
ListingFixture individual(int tables, int offset = 0)
{
    // One player more than the tables can seat, so the last number has no opponent in either
    // round.
    ListingFixture f(2 * tables + 1, 3);
    f.data.header.matchPointSystem = 1;
    f.data.header.tableOffset = offset;
    f.data.roundStatus.currentRound = 2;
    // Round 2 seats the same pairs with the sides swapped and no result given. The offset is not
    // applied here: matches are stored under tables 1, 2 and so on, and an offset of 100 makes
    // table 1 print as 101.
    for (int t = 1; t <= tables; ++t)
        f.pair(1, t, 2 * t - 1, 2 * t, 2, 0).pair(2, t, 2 * t, 2 * t - 1);
    return f;
}

// Four teams of `size` players in round 1: match 1 teams 1-2, match 2 teams
// 3-4; the players of each team sit at consecutive individual tables.
ListingFixture teams(int size)
{
    ListingFixture f(4 * size, 3);
    TournamentData &d = f.data;
    d.header.matchPointSystem = 1;
    d.header.teamEvent = 1;
    d.header.teamSize = size;
    d.roundStatus.currentRound = 1;
    d.teams.resize(4);
    d.teamMatches.reset(2, 3);
    for (int team = 1; team <= 4; ++team) {
        d.teams[team].name = QStringLiteral("Team %1").arg(QChar(u'A' + team - 1));
        for (int seat = 1; seat <= size; ++seat) {
            PlayerRecord &p = d.players[(team - 1) * size + seat];
            p.teamNumber = team;
            p.groupOrSeat = seat;
        }
    }
    for (int match = 1; match <= 2; ++match) {
        d.teamMatches.setValue(1, MatchTable::TableUsed, match, match);
        d.teamMatches.setValue(1, MatchTable::PlayerA, match, 2 * match - 1);
        d.teamMatches.setValue(1, MatchTable::PlayerB, match, 2 * match);
        for (int seat = 1; seat <= size; ++seat) {
            // Equal seats of the two teams meet. With three to a team, match 2 starts at
            // individual table 4, where player 7 of team 3 meets player 10 of team 4, and ends at
            // table 6.
            const int table = (match - 1) * size + seat;
            f.pair(1, table, (2 * match - 2) * size + seat, (2 * match - 1) * size + seat);
        }
    }
    return f;
}

// Turns a document into the bytes compared with the golden files. A form feed on a line of its own
// marks a page break, and the text ends with a newline. Characters outside Latin-1 would be lost
// in the conversion.
QByteArray text(const PrintedDocument &document)
{
    QStringList lines;
    for (std::size_t p = 0; p < document.pages.size(); ++p) {
        if (p > 0)
            lines << QStringLiteral("\f");
        lines += document.pages[p];
    }
    return lines.join(QLatin1Char('\n')).toLatin1() + '\n';
}

// Starts from the table range that the slips propose themselves. The fixed date keeps the golden
// text the same on any day.
ResultSlips::Options options(const ResultSlips &slips)
{
    ResultSlips::Options o;
    const ResultSlips::Defaults d = slips.defaults();
    o.first = d.first;
    o.last = d.last;
    o.dateText = QStringLiteral("1/5/2025");
    return o;
}

TEST(ResultSlips, LayoutsOfEveryKindOfTournamentMatchTheGoldenText)
{
    struct Case
    {
        const char *name;
        ListingFixture fixture;
        // Changes the default options for one case. A case without changes still needs a function
        // that does nothing, because the loop calls it without testing for an empty one.
        std::function<void(ResultSlips::Options &)> set;
    };
    ListingFixture tiebreakerPoints = individual(2);
    tiebreakerPoints.data.header.tiebreakerSystem = 2;
    ListingFixture alternate = individual(2);
    alternate.data.header.alternateScoring = 1;
    ListingFixture ownPoints = individual(2);
    ownPoints.data.header.matchPointSystem = 0;
    const std::vector<Case> cases = {
        {"individual", individual(5), [](ResultSlips::Options &) {}},
        {"individual-bar-codes", individual(2, 100), [](ResultSlips::Options &o) { o.barCodes = true; }},
        {"individual-numbers-no-judge", individual(2),
         [](ResultSlips::Options &o) {
             o.playerNumbers = true;
             o.judgeSignature = false;
         }},
        {"blank", individual(2),
         [](ResultSlips::Options &o) {
             o.blank = true;
             o.blankCount = 2;
         }},
        {"team-of-2-bar-codes", teams(2), [](ResultSlips::Options &o) { o.barCodes = true; }},
        {"team-of-3-table-numbers", teams(3), [](ResultSlips::Options &o) { o.tableNumbers = true; }},
        {"team-of-3-bar-codes", teams(3), [](ResultSlips::Options &o) { o.barCodes = true; }},
        {"team-blank", teams(3),
         [](ResultSlips::Options &o) {
             o.blank = true;
             o.blankCount = 1;
         }},
        {"tiebreaker-points", tiebreakerPoints, [](ResultSlips::Options &) {}},
        {"tiebreaker-points-blank", tiebreakerPoints,
         [](ResultSlips::Options &o) {
             o.blank = true;
             o.blankCount = 1;
         }},
        {"alternate-scoring", alternate, [](ResultSlips::Options &o) { o.playerNumbers = true; }},
        {"own-point-system", ownPoints, [](ResultSlips::Options &) {}},
    };
    // Keyed by file name, so two cases of the same name would leave one text, the later one. The
    // folder is compared once, after all cases have been printed.
    QMap<QString, QByteArray> files;
    for (const Case &c : cases) {
        // The slips read the fixture in place, as the cut-machine test shows by changing it after
        // construction, so the fixture must outlive them.
        const ResultSlips slips(c.fixture.data, c.fixture.catalogue);
        ResultSlips::Options o = options(slips);
        c.set(o);
        files[QString::fromLatin1(c.name) + QStringLiteral(".txt")] = text(slips.print(o));
    }
    golden::expectFolder(testDataFolder() + QStringLiteral("/results/slips"), files);
}

TEST(ResultSlips, OptionsOfferedFollowTheScoring)
{
    // offer() needs a header and no tournament. Bar codes are expected for plain match points and
    // team events, player numbers for plain match points and alternate scoring. Table numbers go
    // with the team event, so they have no field here.
    struct Case
    {
        const char *name;
        int matchPointSystem, tiebreakerSystem, alternateScoring, teamEvent;
        bool singleElimination;
        bool barCodes, playerNumbers;
    } cases[] = {
        {"match points", 1, 1, 0, 0, false, true, true},        {"team event", 1, 1, 0, 1, false, true, false},
        {"tiebreaker points", 1, 2, 0, 0, false, false, false}, {"alternate scoring", 1, 1, 1, 0, false, false, true},
        {"own point system", 0, 0, 0, 0, false, false, false},  {"single elimination", 1, 1, 0, 0, true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TournamentHeader h;
        h.matchPointSystem = c.matchPointSystem;
        h.tiebreakerSystem = c.tiebreakerSystem;
        h.alternateScoring = c.alternateScoring;
        h.teamEvent = c.teamEvent;
        h.singleElimination = c.singleElimination;
        const ResultSlips::Offer offer = ResultSlips::offer(h);
        EXPECT_EQ(offer.barCodes, c.barCodes);
        EXPECT_EQ(offer.playerNumbers, c.playerNumbers);
        EXPECT_EQ(offer.tableNumbers, c.teamEvent != 0);
    }
}

// The table numbers of the slips, page by page.
QList<QList<int>> tablesByPage(const PrintedDocument &document)
{
    // Matches the table line of a slip. An empty slip has no such line and is missing from the
    // result, which is how the gap shows in the cut-machine test.
    static const QRegularExpression label(QStringLiteral("^   Table  (\\d+)"));
    QList<QList<int>> pages;
    for (const QStringList &page : document.pages) {
        QList<int> tables;
        for (const QString &line : page) {
            const QRegularExpressionMatch m = label.match(line);
            if (m.hasMatch())
                tables << m.captured(1).toInt();
        }
        pages << tables;
    }
    return pages;
}

TEST(ResultSlips, CutMachineOrderStacksTheStripsInTableOrder)
{
    ListingFixture f = individual(13);
    ResultSlips slips(f.data, f.catalogue);
    ResultSlips::Options o = options(slips);
    o.cutMachine = true;
    EXPECT_FALSE(slips.check(o, QStringLiteral("1"), QStringLiteral("13"), {}).cutMachineRefused);
    // Thirteen slips at four to a page need four pages. The first place on the pages takes tables
    // 1 to 4, the second 5 to 7, the third 8 to 10 and the last 11 to 13, so page 1 holds 1, 5, 8
    // and 11. Once cut, the four piles laid together run from 1 to 13.
    EXPECT_EQ(tablesByPage(slips.print(o)), (QList<QList<int>>{{1, 5, 8, 11}, {2, 6, 9, 12}, {3, 7, 10, 13}, {4}}));

    // A table without its players keeps its place as an empty slip of the same height.
    f.data.matches.setValue(2, MatchTable::PlayerB, 6, 0);
    const PrintedDocument gap = slips.print(o);
    EXPECT_EQ(tablesByPage(gap), (QList<QList<int>>{{1, 5, 8, 11}, {2, 9, 12}, {3, 7, 10, 13}, {4}}));
    // Page 2 with the gap must be as long as the full page 1. A shorter empty slip would move
    // tables 9 and 12 away from the cutting lines.
    EXPECT_EQ(gap.pages[1].size(), slips.print(o).pages[0].size());

    // Twelve tables are too few: message 870, then table order.
    o.last = 12;
    EXPECT_TRUE(slips.check(o, QStringLiteral("1"), QStringLiteral("12"), {}).cutMachineRefused);
    // Seats player 2 * 6 - 1 = 11 again, so that the gap plays no part in the order. The cut
    // option is still on, yet print() goes back to table order.
    f.data.matches.setValue(2, MatchTable::PlayerB, 6, 11);
    EXPECT_EQ(tablesByPage(slips.print(o)), (QList<QList<int>>{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}}));
}

TEST(ResultSlips, CutMachinePlacesForTwelveAndThirteenSlips)
{
    // The values are slips counted from 0, listed place by place, four to a page. With 13 the
    // first pile has four slips and the others three: 0 to 3, 4 to 6, 7 to 9 and 10 to 12. This
    // function orders 12 slips as well; check() and print() are what turn twelve down.
    EXPECT_EQ(ResultSlips::cutMachinePlaces(13), (QList<int>{0, 4, 7, 10, 1, 5, 8, 11, 2, 6, 9, 12, 3}));
    EXPECT_EQ(ResultSlips::cutMachinePlaces(12), (QList<int>{0, 3, 6, 9, 1, 4, 7, 10, 2, 5, 8, 11}));
}

TEST(ResultSlips, TypedBoxesAreCheckedAgainstThePairedTables)
{
    const ListingFixture f = individual(5, 100);
    const ResultSlips slips(f.data, f.catalogue);
    const ResultSlips::Defaults d = slips.defaults();
    EXPECT_FALSE(d.blank);
    EXPECT_EQ(d.first, 101);
    EXPECT_EQ(d.last, 105);
    EXPECT_EQ(d.round, 2);

    using Box = ResultSlips::Check::Box;
    // In blank mode the table boxes may stay empty, and the count must lie between 1 and 100. A
    // number out of range in a table box beeps; text, an empty box or a bad count moves the focus
    // silently.
    struct Case
    {
        const char *first, *last, *count;
        bool blank;
        bool printable;
        Box focus;
        bool beep;
    } cases[] = {
        {"101", "105", "", false, true, Box::None, false},
        {"1", "105", "", false, false, Box::First, true},   // below the start table
        {"103", "102", "", false, false, Box::First, true}, // first after last
        {"101", "106", "", false, false, Box::Last, true},  // beyond the paired tables
        {"x", "105", "", false, false, Box::First, false},  // not a number: focus only
        {"101", "", "", false, false, Box::Last, false},
        {"", "", "0", true, false, Box::Count, false},
        {"", "", "101", true, false, Box::Count, false},
        {"", "", "100", true, true, Box::None, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.first) + " " + c.last + " " + c.count);
        ResultSlips::Options o;
        o.blank = c.blank;
        const ResultSlips::Check check =
            slips.check(o, QString::fromLatin1(c.first), QString::fromLatin1(c.last), QString::fromLatin1(c.count));
        EXPECT_EQ(check.printable, c.printable);
        EXPECT_EQ(check.focus, c.focus);
        EXPECT_EQ(check.beep, c.beep);
    }
}

TEST(ResultSlips, BarCodesCarryTheCodesTheScannerInputDecodes)
{
    const ListingFixture f = individual(2, 100);
    const ResultSlips slips(f.data, f.catalogue);
    ResultSlips::Options o = options(slips);
    o.barCodes = true;
    const PrintedDocument document = slips.print(o);
    // A slip carries six codes: 1 and the table number, 9 and the number of each player, then the
    // table number after 2, 3 and 4. Table 102 gives 1102, 94, 93, 2102, 3102 and 4102.
    QStringList codes;
    for (const PrintedDocument::BarCode &code : document.barCodes) {
        const QString &line = document.pages[std::size_t(code.page)][code.line];
        // The column points at the opening asterisk. The printed line has an asterisk on both
        // sides of the code while data has none, hence the two extra characters.
        EXPECT_EQ(line.mid(code.column, code.data.size() + 2), QLatin1Char('*') + code.data + QLatin1Char('*'));
        const std::optional<ScannerCode> decoded = ScannerCode::decode(code.data);
        ASSERT_TRUE(decoded) << code.data.toStdString();
        codes << code.data;
    }
    // Table 101 seats players 2 and 1 in round 2; table 102 players 4 and 3.
    EXPECT_EQ(codes.join(QLatin1Char(' ')), QStringLiteral("1101 92 91 2101 3101 4101 1102 94 93 2102 3102 4102"));
    // The labels are bold up to their end only.
    ASSERT_EQ(document.styles.size(), 2u);
    EXPECT_TRUE(document.styles[0].bold);
    EXPECT_EQ(document.styles[0].length, QStringLiteral("Table  101").size());
}

} // namespace
} // namespace scv
