#pragma once

#include "catalogue/MessageCatalogue.h"
#include "common/CountryTable.h"
#include "common/MembershipNumbers.h"
#include "files/TournamentData.h"
#include "listings/ListingContext.h"
#include "listings/ListingGrid.h"

#include <QStringList>

namespace scv::test {

// A small tournament in memory for the listing tests: players 1..n named
// "Player n" with valid membership numbers, match and schedule tables of
// `rounds` rounds, and a context on it with a fixed moment.
struct ListingFixture
{
    explicit ListingFixture(int players, int rounds = 3)
    {
        data.header.name = QStringLiteral("Spring Open");
        data.header.numberingSystem = QStringLiteral("PIN");
        data.header.rounds = rounds;
        data.header.maxRounds = rounds;
        data.header.tiebreakerSystem = 1;
        data.players.resize(players);
        for (int n = 1; n <= players; ++n) {
            data.players[n].displayName = QStringLiteral("Player %1").arg(n, 2, 10, QLatin1Char('0'));
            data.players[n].membershipNumber = FileVariant::fromText(pin(n));
        }
        data.matches.reset(std::max(players / 2, 1), rounds);
        data.schedule.reset(std::max(players, 1), rounds);
    }

    // A valid eight-digit membership number made from n.
    static QString pin(int n)
    {
        const QString digits = QString::number(1000000 + n);
        return membershipCheckDigit(digits) + digits;
    }

    ListingFixture &pair(int round, int table, int a, int b, int wonA = 0, int wonB = 0, int drawn = 0)
    {
        data.matches.setValue(round, MatchTable::TableUsed, table, table);
        data.matches.setValue(round, MatchTable::PlayerA, table, a);
        data.matches.setValue(round, MatchTable::PlayerB, table, b);
        data.matches.setValue(round, MatchTable::GamesWonA, table, wonA);
        data.matches.setValue(round, MatchTable::GamesWonB, table, wonB);
        data.matches.setValue(round, MatchTable::GamesDrawn, table, drawn);
        data.schedule.setOpponent(round, a, b);
        data.schedule.setOpponent(round, b, a);
        return *this;
    }

    ListingContext context() const
    {
        ListingContext context(data, catalogue);
        context.countryCode3 = getCountryCode3;
        context.timeText = QStringLiteral("10:00:00 AM");
        context.dateText = QStringLiteral("1/5/2025");
        context.dateTimeText = QStringLiteral("1/5/2025 10:00:00 AM");
        context.programTitle = QStringLiteral("ZRL Scorvane 2.0.1c");
        context.pageHeaderText = QStringLiteral("ZRL Scorvane 2.0.1c  Spring Open 1/5/2025");
        return context;
    }

    TournamentData data;
    MessageCatalogue catalogue;
};

// The texts of one column of a grid's body rows, empty rows included.
inline QStringList columnTexts(const ListingGrid &grid, int column)
{
    QStringList texts;
    for (const ListingGrid::Row &row : grid.rows)
        texts << row[std::size_t(column)].text;
    return texts;
}

} // namespace scv::test
