#pragma once

// What the fuzz targets share: a scratch copy of a fixture tournament, the
// loaded tournament's consistency check, and the consumers run on every
// tournament that loads. A finding aborts (the fuzzer records the input).

#include "files/TournamentFiles.h"
#include "standings/StandingsEngine.h"
#include "tools/PrintOption.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace scv::fuzz {

[[noreturn]] inline void finding(const char *what, int a = 0, int b = 0)
{
    std::fprintf(stderr, "accepted a wrong tournament: %s (%d, %d)\n", what, a, b);
    std::abort();
}

inline QByteArray bytesOf(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// A fixture tournament of tests/data/files copied into a scratch folder once;
// restore() puts every file back as it was before each input.
class FixtureFolder
{
public:
    FixtureFolder(const char *fixture, const char *code) : m_code(QString::fromLatin1(code))
    {
        const QDir source(QStringLiteral(SCV_FUZZ_TEST_DATA "/files/") + QString::fromLatin1(fixture));
        for (const QString &name : source.entryList(QDir::Files)) {
            QFile file(source.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                m_files.insert(name, file.readAll());
        }
        if (m_files.isEmpty())
            finding("fixture missing");
    }
    QString dataFolder() const { return m_dir.path(); }
    QString code() const { return m_code; }
    QString path(const QString &stem) const { return m_dir.filePath(m_code + stem); }

    void restore() const
    {
        for (const QString &name : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(m_dir.filePath(name));
        for (auto it = m_files.cbegin(); it != m_files.cend(); ++it)
            write(m_dir.filePath(it.key()), it.value());
    }
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes);
    }

private:
    QTemporaryDir m_dir;
    QString m_code;
    QMap<QString, QByteArray> m_files;
};

inline bool inRange(int v, int low, int high)
{
    return v >= low && v <= high;
}

inline bool isStatusCode(int status)
{
    return status == PlayerStatus::Active ||
           inRange(status, PlayerStatus::FirstDroppedRound, PlayerStatus::MissedCut) ||
           status == PlayerStatus::Deleted || status == PlayerStatus::Disqualified;
}

// Every value a loaded tournament uses as an index or count lies within the
// tournament: a load that accepts anything else is a finding.
inline void checkLoadedTournament(const TournamentData &d)
{
    const TournamentHeader &h = d.header;
    const RoundStatus &rs = d.roundStatus;
    const int players = d.playerCount();
    const int teams = d.teamCount();
    const int maxRounds = h.maxRounds;
    const bool teamEvent = h.teamEvent >= 1;
    if (!inRange(maxRounds, 0, 99) || h.rounds > maxRounds)
        finding("rounds", h.rounds, maxRounds);
    if (!inRange(rs.currentRound, 0, maxRounds) || !inRange(rs.roundsCompleted, 0, rs.currentRound) ||
        !inRange(rs.resultsRound, 0, maxRounds) || !inRange(rs.cutRound, 0, maxRounds))
        finding("round status rounds", rs.currentRound, rs.roundsCompleted);
    if (!inRange(rs.maxPlayers, 0, PlayerCapacity) || !inRange(rs.podCount, 0, PlayerCapacity))
        finding("round status counts", rs.maxPlayers, rs.podCount);
    if (!inRange(players, 0, PlayerCapacity) || !inRange(teams, 0, PlayerCapacity) ||
        d.preRegistrations.count() > PlayerCapacity || d.preRegisteredTeams.count() > PlayerCapacity)
        finding("counts", players, teams);
    for (int n = 1; n <= players; ++n) {
        const PlayerRecord &p = d.players[n];
        if (!isStatusCode(p.status))
            finding("player status", n, p.status);
        if (p.displayName.size() > 28)
            finding("display name", n);
        if (!inRange(p.awardedByes, 0, maxRounds))
            finding("player byes", n, p.awardedByes);
        if (rs.draftPods == 1 && !inRange(p.podNumber, 0, d.pods.count()))
            finding("player pod", n, p.podNumber);
        if (teamEvent && p.status < PlayerStatus::Deleted &&
            (!inRange(p.teamNumber, 0, teams) || !inRange(p.groupOrSeat, 0, 3)))
            finding("player team or seat", n, p.teamNumber);
    }
    for (int n = 1; n <= teams; ++n) {
        const TeamRecord &t = d.teams[n];
        if (!isStatusCode(t.status) || !inRange(t.awardedByes, 0, maxRounds))
            finding("team status or byes", n, t.status);
        for (int seat : {t.seatA, t.seatB, t.seatC})
            if (!inRange(seat, 0, players))
                finding("team seat", n, seat);
    }
    for (const PreRegistration &p : d.preRegistrations)
        if (!inRange(p.awardedByes, 0, maxRounds))
            finding("pre-registration byes", p.awardedByes);
    for (const PreRegisteredTeam &t : d.preRegisteredTeams)
        if (!inRange(t.awardedByes, 0, maxRounds))
            finding("pre-registered team byes", t.awardedByes);
    auto checkMatches = [&](const MatchTable &table, int entrants, const char *what) {
        const int tables = std::min(entrants / 2, table.tableCount());
        // Kept on purpose: rounds after CurrentRound may hold entries, as a
        // pairing cut short between saving the tables and the round status
        // leaves them; the next pairing of that round replaces them.
        for (int round = 1; round <= std::min(maxRounds, table.roundCount()); ++round)
            for (int t = 1; t <= tables; ++t) {
                const int a = table.value(round, MatchTable::PlayerA, t);
                const int b = table.value(round, MatchTable::PlayerB, t);
                if (!inRange(table.value(round, MatchTable::TableUsed, t), 0, tables) ||
                    !(inRange(a, 0, entrants) || a == ByeOpponent) || !(inRange(b, 0, entrants) || b == ByeOpponent))
                    finding(what, round, t);
                for (int item = MatchTable::GamesWonA; item <= MatchTable::GamesDrawn; ++item)
                    if (table.value(round, item, t) < 0)
                        finding(what, round, t);
            }
    };
    checkMatches(d.matches, players, "match table");
    if (teamEvent)
        checkMatches(d.teamMatches, teams, "team match table");
    auto checkSchedule = [&](const ScheduleTable &s, int entrants, const char *what) {
        for (int round = 1; round <= std::min(maxRounds, s.roundCount()); ++round)
            for (int n = 1; n <= std::min(entrants, s.entrantCount()); ++n) {
                const int o = s.opponent(round, n);
                if (!(inRange(o, 0, entrants) || o == ByeOpponent))
                    finding(what, round, n);
            }
    };
    checkSchedule(d.schedule, players, "schedule");
    if (teamEvent)
        checkSchedule(d.teamSchedule, teams, "team schedule");
    for (int pod = 1; pod <= d.pods.count(); ++pod) {
        if (!inRange(d.pods.seated(pod), 0, PodTable::MaxSeats))
            finding("pod seated", pod);
        for (int seat = 1; seat <= PodTable::MaxSeats; ++seat)
            if (!inRange(d.pods.seat(pod, seat), 0, players > 0 ? players : PlayerCapacity))
                finding("pod seat", pod, seat);
    }
    for (const PenaltyRecord &p : d.penalties)
        if (p.playerNumber > players)
            finding("penalty player", p.playerNumber);
    if (d.qualifiers.count() > std::max(players, 0))
        finding("qualifier count", d.qualifiers.count());
    for (int q : d.qualifiers)
        if (!inRange(q, 0, players))
            finding("qualifier", q);
    // The bracket's entry columns (2, 5, 8, ...) hold players, or teams in a team event.
    for (int slot = 1; slot <= d.playoff.slotCount(); ++slot)
        for (int column = 2; column <= d.playoff.columnCount(); column += 3)
            if (!inRange(d.playoff.cell(slot, column), 0, teamEvent ? teams : players))
                finding("bracket entry", slot, column);
}

// The consumers of a loaded tournament: the standings, and every printout
// and listing of the rounds paired (each loads the tournament itself).
inline void useTournament(const FixtureFolder &folder, const TournamentData &data)
{
    (void)refreshStandings(data, StandingsRequest::current());
    tools::PrintArguments arguments;
    arguments.dataFolder = folder.dataFolder();
    arguments.code = folder.code();
    arguments.now = QDateTime(QDate(2026, 5, 2), QTime(14, 30));
    for (const tools::PrintEntry &entry : tools::printEntries()) {
        arguments.round = entry.rounds == tools::PrintEntry::Rounds::None ? 0 : std::max(1, data.currentRound());
        (void)entry.pages(arguments);
    }
}

// The folder's tournament loaded read-only (an older player file converted in memory).
inline Result<TournamentData> loadReadOnly(const FixtureFolder &folder, const TournamentFiles &files)
{
    LoadOptions options;
    options.writeBack = false;
    options.convertOlderLayout = true;
    return files.loadAll(folder.dataFolder(), folder.code(), options);
}

// Loads the tournament read-only; a tournament that loads must be
// consistent, and is then used.
inline void loadAndUse(const FixtureFolder &folder)
{
    TextCodec codec;
    TournamentFiles files(codec);
    const Result<TournamentData> data = loadReadOnly(folder, files);
    if (!data)
        return;
    checkLoadedTournament(data.value());
    useTournament(folder, data.value());
}

// One tournament file replaced by the input: fixture "small" (AB12) or "team".
inline int fuzzTournamentFile(const char *fixture, const char *code, const char *stem, const std::uint8_t *data,
                              std::size_t size)
{
    static const FixtureFolder folder(fixture, code);
    folder.restore();
    FixtureFolder::write(folder.path(QString::fromLatin1(stem)), bytesOf(data, size));
    loadAndUse(folder);
    return 0;
}

} // namespace scv::fuzz
