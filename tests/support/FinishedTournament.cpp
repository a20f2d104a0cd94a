/*
 * Builds a tournament in memory through chained calls and saves it as a set of files, and takes
 * checksums of a folder's files. The constructor sizes the match and schedule tables for its round
 * count; player(), match() and bye() then fill data, which a test may also change directly before
 * writeTo(). A round given to match() must lie within the constructor's count, because it indexes
 * the table counters unchecked.
 */
#include "support/FinishedTournament.h"

#include "files/TextCodec.h"
#include "files/TournamentFiles.h"
#include "support/TestsOwnWrites.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace scv {

FinishedTournament::FinishedTournament(const QString &name, int rounds)
{
    TournamentHeader &h = data.header;
    h.name = name;
    h.rounds = rounds;
    h.maxRounds = rounds;
    h.sanctioned = 1;
    h.matchPointSystem = 1;
    h.tiebreakerSystem = 1;
    h.formatCode = 5;
    data.matches.reset(TableCapacity, rounds);
    data.schedule.reset(PlayerCapacity, rounds);
    // The extra entry lets a round number be the index: 3 rounds give entries 0 to 3, each
    // starting at table 1.
    m_nextTable.assign(std::size_t(rounds) + 1, 1);
    completed(rounds);
}

FinishedTournament &FinishedTournament::player(const QString &first, const QString &last,
                                               const FileVariant &membershipNumber, int status)
{
    PlayerRecord p;
    p.firstName = first;
    p.lastName = last;
    p.displayName = first + QLatin1Char(' ') + last;
    p.code = QStringLiteral(" ");
    p.membershipNumber = membershipNumber;
    p.status = status;
    p.country = QStringLiteral("US");
    data.players.append(p);
    return *this;
}

FinishedTournament &FinishedTournament::match(int round, int a, int b, int winsA, int winsB, int drawn)
{
    // Takes the round's next table number and advances it, so tables follow the order of the
    // calls; a bye takes none.
    const int t = m_nextTable[std::size_t(round)]++;
    data.matches.setValue(round, MatchTable::TableUsed, t, t);
    data.matches.setValue(round, MatchTable::PlayerA, t, a);
    data.matches.setValue(round, MatchTable::PlayerB, t, b);
    data.matches.setValue(round, MatchTable::GamesWonA, t, winsA);
    data.matches.setValue(round, MatchTable::GamesWonB, t, winsB);
    data.matches.setValue(round, MatchTable::GamesDrawn, t, drawn);
    data.schedule.setOpponent(round, a, b);
    data.schedule.setOpponent(round, b, a);
    // Only the games won decide: 2-1 gives 3 and 0, 1-1 gives 1 and 1, and drawn games change
    // nothing.
    data.schedule.setMatchPoints(round, a, winsA > winsB ? 3 : (winsA == winsB ? 1 : 0));
    data.schedule.setMatchPoints(round, b, winsB > winsA ? 3 : (winsA == winsB ? 1 : 0));
    return *this;
}

FinishedTournament &FinishedTournament::bye(int round, int player)
{
    data.schedule.setOpponent(round, player, ByeOpponent);
    data.schedule.setMatchPoints(round, player, 3);
    return *this;
}

FinishedTournament &FinishedTournament::completed(int rounds)
{
    data.roundStatus.currentRound = rounds;
    data.roundStatus.roundsCompleted = rounds;
    return *this;
}

bool FinishedTournament::writeTo(const QString &folder, const QString &code)
{
    data.dataFolder = folder;
    data.tournamentCode = code;
    data.files = TournamentFiles::fileNames(folder, code);
    data.roundStatus.roundFileCode = code;
    const TestsOwnWrites fixture;
    const TextCodec codec;
    const TournamentFiles files(codec);
    // The chain stops at the first save that fails, and the files saved before it stay in place. A
    // bracket of size 0 is not written and counts as success.
    return files.saveHeader(data).ok() && files.saveRoundStatus(data).ok() && files.savePlayers(data).ok() &&
           files.saveMatches(data).ok() && files.saveSchedules(data).ok() &&
           (data.playoff.size() == 0 || files.savePlayoff(data).ok());
}

QHash<QString, QByteArray> folderChecksums(const QString &folder)
{
    QHash<QString, QByteArray> sums;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden)) {
        QFile file(dir.filePath(name));
        // A file that cannot be opened gets no entry, so when two results are compared it looks
        // like a missing file.
        if (file.open(QIODevice::ReadOnly))
            sums.insert(name, QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
    }
    return sums;
}

} // namespace scv
