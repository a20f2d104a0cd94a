#pragma once

#include "files/TournamentData.h"

#include <QByteArray>
#include <QHash>
#include <QString>

namespace scv {

// A small finished tournament for the tests that read several tournaments of
// a data folder: sanctioned, individual, Swiss with match points and
// tiebreaker system 1 unless changed in `data`. Players are added with their
// membership numbers, matches and byes with their match points; writeTo()
// saves header, round status, players, matches and schedules (and the
// playoff bracket when it has a size).
class FinishedTournament
{
public:
    FinishedTournament(const QString &name, int rounds);

    // Adds a player "First Last"; returns the tournament for chaining.
    FinishedTournament &player(const QString &first, const QString &last, const FileVariant &membershipNumber,
                               int status = PlayerStatus::Active);
    FinishedTournament &player(const QString &first, const QString &last, double membershipNumber)
    {
        return player(first, last, FileVariant::fromNumber(membershipNumber));
    }
    // A match of round: games won by a and b, drawn games; 3 points a win, 1 a draw.
    FinishedTournament &match(int round, int a, int b, int winsA, int winsB, int drawn = 0);
    FinishedTournament &bye(int round, int player);
    // Every round completed (the default); a smaller number leaves the rest unplayed.
    FinishedTournament &completed(int rounds);

    // Writes the tournament as `code` into folder; false on any failure.
    [[nodiscard]] bool writeTo(const QString &folder, const QString &code);

    TournamentData data;

private:
    std::vector<int> m_nextTable;
};

// The SHA-256 of every file of folder by file name.
QHash<QString, QByteArray> folderChecksums(const QString &folder);

} // namespace scv
