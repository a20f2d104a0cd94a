#pragma once

// A small Swiss tournament built in memory for the registration tests and
// written by the program's own writers.

#include "files/TournamentFiles.h"
#include "support/TestsOwnWrites.h"
#include "windows/endtoend/TournamentDay.h"

#include <QTest>
#include <functional>

namespace scv::endtoend {

// A Swiss of five rounds, not sanctioned, before any pairing.
struct SmallSwissEvent
{
    TournamentData data;

    SmallSwissEvent()
    {
        data.header.name = QStringLiteral("Refusal Open");
        data.header.rounds = 5;
        data.header.maxRounds = 5;
        data.header.matchPointSystem = 1;
        data.header.tiebreakerSystem = 1;
        data.roundStatus.maxPlayers = 100;
        data.matches.reset(TableCapacity, 5);
        data.schedule.reset(PlayerCapacity, 5);
    }
    // Sanctioned, its event information complete; players and
    // pre-registrations added after this get membership numbers.
    SmallSwissEvent &sanctioned()
    {
        data.header.sanctioned = 1;
        data.header.numberingSystem = QStringLiteral("PIN");
        Day::completeEventInformation(data.header);
        return *this;
    }
    SmallSwissEvent &player(const QString &first, const QString &last)
    {
        PlayerRecord p;
        p.firstName = first;
        p.lastName = last;
        p.displayName = first + QLatin1Char(' ') + last;
        p.code = QStringLiteral(" ");
        if (data.header.sanctioned == 1)
            p.membershipNumber = FileVariant::fromNumber(member(data.playerCount() + 1).toDouble());
        data.players.append(p);
        return *this;
    }
    SmallSwissEvent &preRegistration(const QString &first, const QString &last, int awardedByes = 0, int number = 0)
    {
        PreRegistration p;
        p.firstName = first;
        p.lastName = last;
        p.displayName = first + QLatin1Char(' ') + last;
        p.awardedByes = awardedByes;
        p.number = number;
        if (data.header.sanctioned == 1)
            p.membershipNumber = FileVariant::fromNumber(member(50 + data.preRegistrations.count()).toDouble());
        data.preRegistrations.append(p);
        return *this;
    }
    // Round 1 paired, 1-2, 3-4 and so on, no result entered.
    SmallSwissEvent &roundOnePaired()
    {
        for (int a = 1; a + 1 <= data.playerCount(); a += 2) {
            const int table = (a + 1) / 2;
            data.matches.setValue(1, MatchTable::TableUsed, table, table);
            data.matches.setValue(1, MatchTable::PlayerA, table, a);
            data.matches.setValue(1, MatchTable::PlayerB, table, a + 1);
            data.schedule.setOpponent(1, a, a + 1);
            data.schedule.setOpponent(1, a + 1, a);
        }
        data.roundStatus.currentRound = 1;
        return *this;
    }
    SmallSwissEvent &with(const std::function<void(TournamentHeader &)> &change)
    {
        change(data.header);
        return *this;
    }
    // Written as tournament code into folder.
    [[nodiscard]] bool writeTo(const QString &folder, const QString &code)
    {
        data.dataFolder = folder;
        data.tournamentCode = code;
        data.files = TournamentFiles::fileNames(folder, code);
        data.roundStatus.roundFileCode = code;
        const TestsOwnWrites fixture;
        const TournamentFiles files{TextCodec()};
        return files.saveHeader(data) && files.saveRoundStatus(data) &&
               (data.playerCount() == 0 || files.savePlayers(data)) && files.saveMatches(data) &&
               files.saveSchedules(data) && files.savePods(data) &&
               (data.preRegistrations.isEmpty() || files.savePreRegistrations(data)) &&
               (data.penalties.isEmpty() || files.savePenalties(data));
    }
    // The refusal walk's builder: the tournament written as LIST into the data folder.
    std::function<void(const QString &)> written() const
    {
        return
            [event = *this](const QString &folder) mutable { QVERIFY(event.writeTo(folder, QStringLiteral("LIST"))); };
    }
};

} // namespace scv::endtoend
