#include "files/TournamentLoader.h"

#include "files/LoaderChecks.h"
#include "files/RoundTableText.h"
#include "files/TournamentFileSet.h"
#include "files/TournamentRecords.h"
#include "files/UnitIntent.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <utility>

namespace scv {

namespace {

// Number of values on each non-empty line of a file.
QList<int> valuesPerLine(const QString &text)
{
    QList<int> counts;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        SequentialTextReader reader(line);
        if (reader.atEnd())
            continue;
        int n = 0;
        while (!reader.atEnd()) {
            (void)reader.readText();
            ++n;
        }
        counts.append(n);
    }
    return counts;
}

// The temporaries of the folder's playoff listing that a record of a save
// cut short still names (another tournament's, whose next opening completes
// it).
QStringList listingTemporariesWaiting(const QDir &dir)
{
    QStringList waiting;
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (name.size() != 12 || name.mid(4).compare(QLatin1String("unit.dat"), Qt::CaseInsensitive) != 0)
            continue;
        if (const std::optional<UnitIntent> record = UnitIntent::find(dir.path(), name.left(4))) {
            for (const UnitIntent::Rename &r : record->renames)
                if (TournamentFileSet::isFolderListing(r.target))
                    waiting << r.temporary;
        }
    }
    return waiting;
}

// The temporary files of saves that an interruption cut short, or that a
// save put back left ("<code>kamp.dat.XXXXXX", "<code>re01.XXXXXX"); never
// another tournament's, never a file that merely begins with the same
// letters. The playoff listing's temporaries go too, as the listing itself
// does, unless a record of another tournament's save waits for one.
void removeStaleTemporaryFiles(const QString &folder, const QString &code)
{
    const QDir dir(folder);
    QStringList listingWaiting;
    bool listingLooked = false;
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (TournamentFileSet::isFolderListingTemporary(name)) {
            if (!std::exchange(listingLooked, true))
                listingWaiting = listingTemporariesWaiting(dir);
            if (listingWaiting.contains(name))
                continue;
        } else if (!TournamentFileSet::isOwnTemporary(name, code)) {
            continue;
        }
        QFile::remove(dir.filePath(name));
    }
}

} // namespace

TournamentLoader::TournamentLoader(const TournamentFiles &files, const TextCodec &codec, const LoadOptions &options,
                                   LoadNotices &notices)
    : m_files(files), m_codec(codec), m_options(options), m_notes(notices)
{
}

Result<TournamentData> TournamentLoader::load(const QString &dataFolder, const QString &code)
{
    m_notes = LoadNotices{};
    Result<QString> normalized = TournamentFiles::normalizeCode(code);
    if (!normalized)
        return normalized.failure();

    TournamentData &data = m_data;
    data.dataFolder = dataFolder;
    data.tournamentCode = normalized.value();
    // A save of several files that an interruption cut short is completed
    // before anything is read; a load that must not write reads its files as
    // the completion will leave them.
    std::optional<TournamentFileNames> realNames;
    if (m_options.writeBack) {
        if (Status completed = UnitIntent::completeInterrupted(dataFolder, data.tournamentCode); !completed)
            return completed.failure();
        data.files = TournamentFiles::fileNames(dataFolder, data.tournamentCode);
    } else {
        data.files = TournamentFiles::fileNames(dataFolder, data.tournamentCode);
        if (const std::optional<UnitIntent> intent = UnitIntent::find(dataFolder, data.tournamentCode)) {
            realNames = data.files;
            intent->redirect(dataFolder, data.files);
        }
    }

    // Round status, with the pods and the bracket.
    Result<RoundStatus> status = m_files.readRoundStatus(data.files.roundStatus);
    if (!status)
        return status.failure();
    data.roundStatus = status.value();
    if (data.roundStatus.draftPods == 1) {
        if (data.roundStatus.podCount > 0)
            data.pods.reset(data.roundStatus.podCount);
        m_files.readPods(data);
    }
    m_files.readPlayoff(data);

    // Header.
    if (Status header = m_files.readHeader(data, m_options); !header)
        return header.failure();
    if (data.roundStatus.maxPlayers > PlayerCapacity) {
        data.roundStatus.maxPlayers = PlayerCapacity;
        m_notes.maxPlayersLowered = true;
    }
    const TournamentHeader &h = data.header;
    if (h.matchPointSystem == 0 && h.gameWinPoints == 3 && h.gameDrawPoints == 1 && h.gameLossPoints == 0)
        m_notes.gamePointValidation = 1;
    if (h.tableStartsByRound)
        readTableStarts();

    if (Status players = readPlayers(); !players)
        return players.failure();
    if (m_playersMissing && data.roundStatus.currentRound > 0)
        return Failure{LoadFailure::PlayersUnreadable, data.files.players};
    // Teams: read even when the player file is missing, so that a later save
    // of the teams cannot write an empty team file over them.
    if (Status teams = readTeams(); !teams)
        return teams.failure();

    const int maxRounds = data.header.maxRounds;
    data.matches.reset(TableCapacity, maxRounds);
    data.schedule.reset(PlayerCapacity, maxRounds);
    if (data.header.teamEvent >= 1) {
        data.teamMatches.reset(TableCapacity, maxRounds);
        data.teamSchedule.reset(PlayerCapacity, maxRounds);
    }
    if (!m_playersMissing) {
        repairTeamSeats();
        TournamentFiles::countPlayerStatus(data);
        if (Status tables = readRoundTables(); !tables)
            return tables.failure();
    }
    if (data.roundStatus.roundsCompleted == 0 && data.header.teamEvent == 0)
        m_files.readPreRegistrations(data);
    m_files.readPenalties(data);
    m_files.readPreRegisteredTeams(data, &m_notes.preRegisteredTeamsWithoutCountry);
    m_files.readQualifiers(data);
    if (realNames)
        data.files = *realNames;

    if (std::optional<Failure> failure = LoaderChecks::refusal(data))
        return *failure;
    if (Status written = writeBack(); !written)
        return written.failure();
    m_notes.playersConverted = m_convert;
    return std::move(m_data);
}

// The start table per round: a short file repeats its last value; a missing
// or damaged one makes the header stop keeping them.
void TournamentLoader::readTableStarts()
{
    TournamentData &data = m_data;
    const int maxRounds = data.header.maxRounds;
    const FileText file = FileText::read(data.files.tableStarts, m_codec);
    bool ok = file.isRead();
    data.tableStarts = NumberedList<int>(maxRounds);
    int read = 0;
    if (ok) {
        SequentialTextReader r(file.text);
        while (read < maxRounds && !r.atEnd()) {
            const std::optional<int> v = r.readInt16();
            if (!v) {
                ok = false;
                break;
            }
            data.tableStarts[++read] = *v;
        }
    }
    if (ok) {
        const int last = read > 0 ? data.tableStarts[read] : 0;
        for (int round = read + 1; round <= maxRounds; ++round)
            data.tableStarts[round] = last;
    } else {
        data.header.tableStartsByRound = false;
        data.tableStarts.clear();
        m_tableStartsFallback = true;
        m_notes.tableStartsMissing = true;
    }
}

Status TournamentLoader::readPlayers()
{
    TournamentData &data = m_data;
    const FileText file = FileText::read(data.files.players, m_codec);
    if (file.state == FileState::Failed)
        return Failure{0, file.error};
    if (file.state == FileState::Missing) {
        m_playersMissing = true;
        return Status::success();
    }
    const QList<int> counts = valuesPerLine(file.text);
    const bool current = std::all_of(counts.begin(), counts.end(), [](int n) { return n == PlayerRecord::ValueCount; });
    const bool older = !counts.isEmpty() && std::all_of(counts.begin(), counts.end(),
                                                        [](int n) { return n == PlayerRecord::OlderLayoutValueCount; });
    if (older) {
        if (!m_options.convertOlderLayout)
            return Failure{LoadFailure::ConversionPossible, data.files.players};
        m_convert = true;
    } else if (!current) {
        return damaged(LoadFailure::DamagedPlayerFile, data.files.players,
                       QStringLiteral("records of the wrong length"));
    }
    SequentialTextReader r(file.text);
    FieldContext context;
    context.defaultCountry = m_options.defaultCountry;
    context.useProFlag = data.header.useProFlag != 0;
    const ListEnd end =
        readRecordList(r, m_convert ? OlderPlayerLayout : PlayerLayout, context, data.header.playerCapacity,
                       [&](PlayerRecord &&p) { data.players.append(std::move(p)); });
    if (end == ListEnd::Damaged)
        return damaged(LoadFailure::DamagedPlayerFile, data.files.players,
                       QStringLiteral("player %1 cannot be read").arg(data.playerCount() + 1));
    m_notes.playersTruncated = end == ListEnd::Full;
    return Status::success();
}

Status TournamentLoader::readTeams()
{
    TournamentData &data = m_data;
    if (data.header.teamEvent <= 0)
        return Status::success();
    const FileText file = FileText::read(data.files.teams, m_codec);
    if (file.state == FileState::Failed)
        return Failure{0, file.error};
    if (file.isRead()) {
        SequentialTextReader r(file.text);
        // One team beyond the capacity is read, so that it is refused whole.
        const ListEnd end = readRecordList(r, TeamLayout, {}, PlayerCapacity + 1, [&](TeamRecord &&t) {
            if (t.country.size() < 2)
                ++m_notes.teamsWithoutCountry;
            data.teams.append(std::move(t));
        });
        if (end == ListEnd::Damaged)
            return damaged(0, data.files.teams, QStringLiteral("team %1 cannot be read").arg(data.teamCount() + 1));
        if (data.teamCount() > PlayerCapacity)
            return damaged(0, data.files.teams, QStringLiteral("too many teams"));
    }
    data.roundStatus.teamCount = data.teamCount();
    return Status::success();
}

// A player's own team and seat fill an empty seat of that team.
void TournamentLoader::repairTeamSeats()
{
    TournamentData &data = m_data;
    bool repaired = false;
    if (data.playerCount() > 0 && data.teamCount() > 0) {
        for (int n = 1; n <= data.playerCount(); ++n) {
            const PlayerRecord &p = data.players[n];
            if (p.status >= PlayerStatus::Deleted || p.teamNumber < 1 || p.groupOrSeat < 1 ||
                p.teamNumber > data.teamCount())
                continue;
            TeamRecord &t = data.teams[p.teamNumber];
            int *seat = nullptr;
            if (p.groupOrSeat == 1)
                seat = &t.seatA;
            else if (p.groupOrSeat == 2)
                seat = &t.seatB;
            else if (p.groupOrSeat == 3 && data.header.teamSize == 3)
                seat = &t.seatC;
            if (seat && *seat == 0) {
                *seat = n;
                repaired = true;
            }
        }
    }
    m_notes.teamSeatsRepaired = repaired;
}

template <typename Table>
TournamentLoader::TableRead TournamentLoader::readTable(const QString &path, Table &table, int entries,
                                                        int rounds) const
{
    const FileText file = FileText::read(path, m_codec);
    TableRead result{false, file.state, file.error};
    if (file.isRead()) {
        SequentialTextReader r(file.text);
        result.complete = RoundTableText::read(r, table, entries, rounds);
    }
    return result;
}

// The players' match table and schedule must be whole once they are in use;
// the teams' are taken as far as they can be read.
Status TournamentLoader::readRoundTables()
{
    TournamentData &data = m_data;
    const TournamentHeader &h = data.header;
    const int rounds = h.maxRounds;
    const bool oneRoundElimination = h.singleElimination && h.rounds == 1;
    auto unreadable = [](const TableRead &read, int message, const QString &path) {
        return read.state == FileState::Failed ? Failure{0, read.error} : Failure{message, path};
    };
    const TableRead matches = readTable(data.files.matches, data.matches, data.playerCount() / 2, rounds);
    if (!matches.complete && data.roundStatus.currentRound != 0 && !oneRoundElimination)
        return unreadable(matches, LoadFailure::MatchesUnreadable, data.files.matches);
    if (h.teamEvent == 1 && data.teamCount() >= 1)
        (void)readTable(data.files.teamMatches, data.teamMatches, data.teamCount() / 2, rounds);
    const TableRead schedule = readTable(data.files.schedule, data.schedule, data.playerCount(), rounds);
    if (!schedule.complete && data.roundStatus.roundsCompleted != 0 && !oneRoundElimination)
        return unreadable(schedule, LoadFailure::SchedulesUnreadable, data.files.schedule);
    if (h.teamEvent >= 1 && data.teamCount() > 0)
        (void)readTable(data.files.teamSchedule, data.teamSchedule, data.teamCount(), rounds);
    return Status::success();
}

// Everything is read: write back what loading changed, or apply it in memory only.
Status TournamentLoader::writeBack()
{
    TournamentData &data = m_data;
    if (!m_options.writeBack) {
        if (m_convert) {
            const FieldContext context = savingContext(data);
            for (PlayerRecord &p : data.players)
                prepareForWriting(PlayerLayout, p, context);
        }
        return Status::success();
    }
    if (m_convert) {
        const QString aside =
            TournamentFiles::tournamentFile(data.dataFolder, data.tournamentCode, QStringLiteral("delt.old"));
        QFile::remove(aside);
        if (!QFile::copy(data.files.players, aside))
            return Failure{0, QStringLiteral("Cannot copy %1 to %2").arg(data.files.players, aside)};
        if (Status saved = m_files.savePlayers(data); !saved)
            return saved;
    }
    // A folder that refuses what is written back (a backup copy on a
    // read-only medium) still lets the tournament be read: the opening tells
    // it, and every later save meets the disk as it is.
    const auto writtenBack = [this](const Status &saved, const QString &path) {
        if (saved)
            return;
        if (!m_notes.writeBackRefused)
            m_notes.writeBackRefused = saved.failure();
        m_notes.notWrittenBack << QFileInfo(path).fileName();
    };
    if (m_notes.maxPlayersLowered)
        writtenBack(m_files.saveRoundStatus(data), data.files.roundStatus);
    if (m_notes.teamSeatsRepaired)
        writtenBack(m_files.saveTeams(data), data.files.teams);
    if (!m_playersMissing || m_tableStartsFallback)
        writtenBack(m_files.saveHeader(data), data.files.header);
    // The playoff listing of a previous session is stale once a tournament opens.
    QFile::remove(QDir(data.dataFolder).filePath(QStringLiteral("qpnsepo.dat")));
    removeStaleTemporaryFiles(data.dataFolder, data.tournamentCode);
    return Status::success();
}

} // namespace scv
