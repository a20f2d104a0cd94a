#include "files/TournamentFiles.h"

#include "files/AtomicFileWriter.h"
#include "files/SequentialText.h"
#include "files/TournamentRecords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <algorithm>

Q_LOGGING_CATEGORY(lcTournamentFiles, "scv.files")

namespace scv {

namespace {

enum class FileState { Read, Missing, Failed };

struct FileText
{
    FileState state = FileState::Missing;
    QString text;
    QString error;
};

FileText readFile(const QString &path, const TextCodec &codec)
{
    FileText result;
    QFileInfo info(path);
    if (!info.exists()) {
        result.state = FileState::Missing;
        return result;
    }
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        result.state = FileState::Failed;
        result.error = info.isDir() ? QStringLiteral("%1 is a folder").arg(path) : file.errorString();
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.state = FileState::Failed;
        result.error = file.errorString();
        return result;
    }
    result.state = FileState::Read;
    result.text = codec.decode(bytes);
    return result;
}

Status writeFile(const QString &path, const SequentialTextWriter &writer, const TextCodec &codec)
{
    Result<QByteArray> bytes = writer.encode(codec);
    if (!bytes)
        return bytes.failure();
    Status status = AtomicFileWriter::writeBytes(path, bytes.value());
    if (!status)
        qCWarning(lcTournamentFiles) << "writing" << path << "failed:" << status.failure().detail;
    return status;
}

Failure damaged(int messageNumber, const QString &path, const QString &what)
{
    return Failure{messageNumber, QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), what)};
}

bool inRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

// Reads `count` 16-bit values; false when any is missing or not a number.
template <typename Store> bool readInts(SequentialTextReader &reader, int count, Store store)
{
    for (int i = 0; i < count; ++i) {
        const std::optional<int> value = reader.readInt16();
        if (!value)
            return false;
        store(i, *value);
    }
    return true;
}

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

// What the record rules take from a tournament being saved.
FieldContext savingContext(const TournamentData &data)
{
    FieldContext context;
    context.draftPods = data.roundStatus.draftPods == 1;
    return context;
}

// The player as saved: an empty code becomes one blank; in a draft-pod event
// awarded byes are cleared.
PlayerRecord playerAsSaved(const PlayerRecord &player, const FieldContext &context)
{
    PlayerRecord p = player;
    prepareForWriting(PlayerLayout, p, context);
    return p;
}

// A pre-registered team's line: the team, then its four members.
std::optional<PreRegisteredTeam> readPreRegisteredTeam(SequentialTextReader &r)
{
    PreRegisteredTeam t;
    if (!readRecord(r, PreRegisteredTeamLayout, t, {}))
        return std::nullopt;
    for (PreRegisteredMember &m : t.members)
        if (!readRecord(r, PreRegisteredMemberLayout, m, {}))
            return std::nullopt;
    return t;
}

void writePreRegisteredTeam(SequentialTextWriter &w, const PreRegisteredTeam &t)
{
    writeRecord(w, PreRegisteredTeamLayout, t);
    for (const PreRegisteredMember &m : t.members)
        writeRecord(w, PreRegisteredMemberLayout, m);
    w.endLine();
}

QString locateFile(const QHash<QString, QString> &existing, const QString &folder, const QString &code,
                   const QString &stem)
{
    const QString wanted = code + stem;
    const auto it = existing.constFind(wanted.toLower());
    const QString name = it != existing.constEnd() ? it.value() : code.toUpper() + stem;
    return QDir(folder).filePath(name);
}

QHash<QString, QString> folderIndex(const QString &folder)
{
    QHash<QString, QString> index;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names)
        index.insert(name.toLower(), name);
    return index;
}

} // namespace

// ---------------------------------------------------------------- names

TournamentFiles::TournamentFiles(const TextCodec &codec, HeaderDefaults defaults)
    : m_codec(codec), m_defaults(std::move(defaults))
{
}

Result<QString> TournamentFiles::normalizeCode(const QString &code)
{
    QString trimmed = code;
    while (trimmed.endsWith(QLatin1Char(' ')))
        trimmed.chop(1);
    if (trimmed.isEmpty() || trimmed.size() > 4)
        return Result<QString>::fail(LoadFailure::BadCode, code);
    for (const QChar c : trimmed) {
        const bool asciiAlnum = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                                (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                                (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
        if (!asciiAlnum)
            return Result<QString>::fail(LoadFailure::BadCode, code);
    }
    return trimmed.toUpper().leftJustified(4, QLatin1Char(' '));
}

TournamentFileNames TournamentFiles::fileNames(const QString &dataFolder, const QString &code)
{
    const QHash<QString, QString> existing = folderIndex(dataFolder);
    auto name = [&](const char *stem) { return locateFile(existing, dataFolder, code, QString::fromLatin1(stem)); };
    TournamentFileNames f;
    f.header = name("fast.dat");
    f.players = name("delt.dat");
    f.matches = name("kamp.dat");
    f.roundStatus = name("rund.dat");
    f.schedule = name("skem.dat");
    f.playoff = name("elim.dat");
    f.log = name("log.dat");
    f.preRegistrations = name("preg.dat");
    f.pods = name("pod.dat");
    f.penalties = name("warn.dat");
    f.judges = name("judg.dat");
    f.teams = name("team.dat");
    f.preRegisteredTeams = name("peam.dat");
    f.teamMatches = name("tamp.dat");
    f.teamSchedule = name("tkem.dat");
    f.eventNumbers = name("evch.dat");
    f.tableStarts = name("dtab.dat");
    f.qualifiers = name("tour.dat");
    return f;
}

QString TournamentFiles::tournamentFile(const QString &dataFolder, const QString &code, const QString &stem)
{
    return locateFile(folderIndex(dataFolder), dataFolder, code, stem);
}

QList<TournamentListing> TournamentFiles::listTournaments(const QString &dataFolder) const
{
    QList<TournamentListing> list;
    const QStringList names = QDir(dataFolder).entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        if (name.size() != 12 || !name.mid(4).endsWith(QLatin1String("fast.dat"), Qt::CaseInsensitive))
            continue;
        TournamentListing entry;
        entry.code = name.left(4).toUpper();
        const FileText file = readFile(QDir(dataFolder).filePath(name), m_codec);
        if (file.state == FileState::Read) {
            SequentialTextReader reader(file.text);
            entry.name = reader.readText().value_or(QString());
        }
        list.append(entry);
    }
    return list;
}

// ---------------------------------------------------------------- round status

Result<RoundStatus> TournamentFiles::readRoundStatus(const QString &path) const
{
    const FileText file = readFile(path, m_codec);
    if (file.state != FileState::Read)
        return Result<RoundStatus>::fail(LoadFailure::RoundStatusUnreadable,
                                         file.state == FileState::Missing ? path : file.error);
    SequentialTextReader r(file.text);
    RoundStatus s;
    FieldContext context;
    context.fileName = QFileInfo(path).fileName();
    const RecordRead read = readRecord(r, RoundStatusLayout, s, context);
    if (!read.complete)
        return Failure{LoadFailure::RoundStatusUnreadable, damaged(0, path, QStringLiteral("too few values")).detail};
    if (read.refusal)
        return *read.refusal;
    return s;
}

Status TournamentFiles::saveRoundStatus(const TournamentData &data) const
{
    RoundStatus s = data.roundStatus;
    prepareForWriting(RoundStatusLayout, s, {});
    SequentialTextWriter w;
    writeRecord(w, RoundStatusLayout, s);
    return writeFile(data.files.roundStatus, w, m_codec);
}

// ---------------------------------------------------------------- pods and bracket

void TournamentFiles::readPods(TournamentData &data) const
{
    const FileText file = readFile(data.files.pods, m_codec);
    if (file.state != FileState::Read) {
        data.roundStatus.podCount = 0;
        data.pods.reset(0);
        return;
    }
    const int podCount = data.roundStatus.podCount;
    if (data.pods.count() < podCount)
        data.pods.resize(podCount);
    {
        SequentialTextReader r(file.text);
        bool complete = true;
        for (int pod = 1; pod <= podCount && complete; ++pod)
            complete = readInts(r, PodTable::ItemCount, [&](int i, int v) { data.pods.setItem(pod, i + 1, v); });
        if (complete)
            return;
    }
    // The file does not match the round status: take the count the file
    // itself stores in item 10 of pod 2.
    SequentialTextReader probe(file.text);
    int stored = 0;
    for (int i = 1; i <= 2 * PodTable::ItemCount; ++i) {
        const std::optional<int> v = probe.readInt16();
        if (!v) {
            data.roundStatus.podCount = 0;
            data.pods.reset(0);
            return;
        }
        stored = *v;
    }
    if (stored < 1)
        return;
    if (stored > PlayerCapacity) {
        data.roundStatus.podCount = 0;
        data.pods.reset(0);
        return;
    }
    data.roundStatus.podCount = stored;
    data.pods.reset(stored);
    SequentialTextReader r(file.text);
    for (int pod = 1; pod <= stored; ++pod) {
        if (!readInts(r, PodTable::ItemCount, [&](int i, int v) { data.pods.setItem(pod, i + 1, v); })) {
            data.roundStatus.podCount = 0;
            data.pods.reset(0);
            return;
        }
    }
}

Status TournamentFiles::savePods(TournamentData &data) const
{
    const int podCount = data.pods.count();
    if (podCount < 1)
        return Status::success();
    PodTable pods = data.pods;
    if (podCount > 1)
        pods.setItem(2, PodTable::Extra, podCount);
    SequentialTextWriter w;
    for (int pod = 1; pod <= podCount; ++pod) {
        for (int i = 1; i <= PodTable::ItemCount; ++i)
            w.integer(pods.item(pod, i));
        w.endLine();
    }
    Status status = writeFile(data.files.pods, w, m_codec);
    if (status)
        data.pods = std::move(pods);
    return status;
}

void TournamentFiles::readPlayoff(TournamentData &data) const
{
    data.playoff.reset(0);
    const FileText file = readFile(data.files.playoff, m_codec);
    if (file.state != FileState::Read)
        return;
    SequentialTextReader r(file.text);
    const std::optional<int> size = r.readInt16();
    if (!size || !inRange(*size, 0, PlayoffBracket::MaxSize))
        return;
    data.playoff.reset(*size);
    for (int slot = 1; slot <= data.playoff.slotCount(); ++slot) {
        for (int column = 1; column <= data.playoff.columnCount(); ++column) {
            const std::optional<int> v = r.readInt16();
            if (!v)
                return; // kept on purpose: the bracket as far as it was read
            data.playoff.setCell(slot, column, *v);
        }
    }
}

Status TournamentFiles::savePlayoff(const TournamentData &data) const
{
    SequentialTextWriter w;
    w.integer(data.playoff.size()).endLine();
    for (int slot = 1; slot <= data.playoff.slotCount(); ++slot)
        for (int column = 1; column <= data.playoff.columnCount(); ++column)
            w.integer(data.playoff.cell(slot, column)).endLine();
    return writeFile(data.files.playoff, w, m_codec);
}

void TournamentFiles::readQualifiers(TournamentData &data) const
{
    data.qualifiers.clear();
    const FileText file = readFile(data.files.qualifiers, m_codec);
    if (file.state != FileState::Read)
        return;
    SequentialTextReader r(file.text);
    while (!r.atEnd()) {
        const std::optional<int> v = r.readInt16();
        if (!v)
            break;
        data.qualifiers.append(*v);
    }
}

Status TournamentFiles::saveQualifiers(const TournamentData &data) const
{
    if (data.qualifiers.isEmpty()) {
        if (QFile::exists(data.files.qualifiers) && !QFile::remove(data.files.qualifiers))
            return Status::fail(0, QFile(data.files.qualifiers).errorString());
        return Status::success();
    }
    SequentialTextWriter w;
    for (int number : data.qualifiers)
        w.integer(number).endLine();
    return writeFile(data.files.qualifiers, w, m_codec);
}

// ---------------------------------------------------------------- header

Status TournamentFiles::readHeader(TournamentData &data, const LoadOptions &options) const
{
    const FileText file = readFile(data.files.header, m_codec);
    if (file.state != FileState::Read)
        return Status::fail(0, file.state == FileState::Missing
                                   ? QStringLiteral("File not found: %1").arg(data.files.header)
                                   : file.error);
    FieldContext context;
    context.defaults = &m_defaults;
    context.defaultCountry = options.defaultCountry;
    context.fileName = QFileInfo(data.files.header).fileName();
    SequentialTextReader r(file.text);
    const RecordRead read = readRecord(r, HeaderLayout, data.header, context);
    if (read.refusal)
        return *read.refusal;
    return Status::success();
}

Status TournamentFiles::saveHeader(TournamentData &data) const
{
    TournamentHeader h = data.header;
    FieldContext context;
    context.defaults = &m_defaults;
    prepareForWriting(HeaderLayout, h, context);
    SequentialTextWriter w;
    w.reserve(2048);
    writeRecord(w, HeaderLayout, h);

    Status status = writeFile(data.files.header, w, m_codec);
    if (status)
        data.header = std::move(h);
    return status;
}

// ---------------------------------------------------------------- players

int TournamentFiles::countPlayerStatus(TournamentData &data)
{
    if (data.playerCount() < 1)
        return 0;
    int active = 0;
    int deleted = 0;
    int dropped = 0;
    for (const PlayerRecord &p : data.players) {
        if (p.status == PlayerStatus::Active)
            ++active;
        else if (PlayerStatus::isDeleted(p.status))
            ++deleted;
        else
            ++dropped;
    }
    data.header.deletedCount = deleted;
    data.header.droppedCount = dropped;
    return active;
}

Status TournamentFiles::savePlayers(TournamentData &data) const
{
    if (data.playerCount() == 0)
        return Status::success();
    const FieldContext context = savingContext(data);
    NumberedList<PlayerRecord> saved;
    saved.reserve(data.playerCount());
    SequentialTextWriter w;
    w.reserve(qsizetype(data.playerCount()) * 96);
    for (const PlayerRecord &p : data.players)
        writeRecord(w, PlayerLayout, saved[saved.append(playerAsSaved(p, context))]);
    Status status = writeFile(data.files.players, w, m_codec);
    if (!status)
        return status;
    data.players = std::move(saved);
    return saveHeader(data);
}

Status TournamentFiles::appendPlayer(const TournamentData &data, int number) const
{
    if (!data.players.contains(number))
        return Status::fail(0, QStringLiteral("No player %1").arg(number));
    SequentialTextWriter w;
    writeRecord(w, PlayerLayout, playerAsSaved(data.players[number], savingContext(data)));
    QString line = w.content();
    line.chop(2); // LineAppender adds the CR LF
    return LineAppender::appendLine(data.files.players, line, m_codec);
}

// ---------------------------------------------------------------- pre-registrations

void TournamentFiles::readPreRegistrations(TournamentData &data) const
{
    data.preRegistrations.clear();
    const FileText file = readFile(data.files.preRegistrations, m_codec);
    if (file.state != FileState::Read)
        return;
    SequentialTextReader r(file.text);
    while (!r.atEnd() && data.preRegistrations.count() < PlayerCapacity) {
        std::optional<PreRegistration> p = readRecord(r, PreRegistrationLayout, {});
        if (!p) {
            data.preRegistrations.clear();
            return;
        }
        data.preRegistrations.append(std::move(*p));
    }
}

Status TournamentFiles::savePreRegistrations(const TournamentData &data) const
{
    if (data.preRegistrations.count() < 1)
        return Status::success();
    SequentialTextWriter w;
    for (const PreRegistration &p : data.preRegistrations) {
        if (!p.displayName.isEmpty())
            writeRecord(w, PreRegistrationLayout, p);
    }
    return writeFile(data.files.preRegistrations, w, m_codec);
}

// ---------------------------------------------------------------- teams

Status TournamentFiles::saveTeams(const TournamentData &data) const
{
    if (data.header.teamEvent < 1)
        return Status::success();
    SequentialTextWriter w;
    for (const TeamRecord &t : data.teams)
        writeRecord(w, TeamLayout, t);
    return writeFile(data.files.teams, w, m_codec);
}

void TournamentFiles::readPreRegisteredTeams(TournamentData &data, int *withoutCountry) const
{
    data.preRegisteredTeams.clear();
    if (withoutCountry)
        *withoutCountry = 0;
    if (data.header.teamEvent < 1)
        return;
    const FileText file = readFile(data.files.preRegisteredTeams, m_codec);
    if (file.state != FileState::Read)
        return;
    SequentialTextReader r(file.text);
    while (!r.atEnd()) {
        std::optional<PreRegisteredTeam> t = readPreRegisteredTeam(r);
        if (!t) {
            data.preRegisteredTeams.clear();
            if (withoutCountry)
                *withoutCountry = 0;
            return;
        }
        if (withoutCountry && t->country.size() < 2)
            ++*withoutCountry;
        data.preRegisteredTeams.append(std::move(*t));
    }
}

Status TournamentFiles::savePreRegisteredTeams(const TournamentData &data) const
{
    if (data.header.teamEvent < 1)
        return Status::success();
    SequentialTextWriter w;
    for (const PreRegisteredTeam &t : data.preRegisteredTeams)
        writePreRegisteredTeam(w, t);
    return writeFile(data.files.preRegisteredTeams, w, m_codec);
}

// ---------------------------------------------------------------- round tables

namespace {

void writeMatchTable(SequentialTextWriter &w, const MatchTable &table, int tables, int rounds)
{
    for (int t = 1; t <= tables; ++t) {
        for (int item = 1; item <= MatchTable::ItemCount; ++item) {
            for (int round = 1; round <= rounds; ++round)
                w.integer(t <= table.tableCount() && round <= table.roundCount() ? table.value(round, item, t) : 0);
            w.endLine();
        }
    }
}

void writeScheduleTable(SequentialTextWriter &w, const ScheduleTable &table, int entrants, int rounds)
{
    for (int e = 1; e <= entrants; ++e) {
        for (int item = 1; item <= ScheduleTable::ItemCount; ++item) {
            for (int round = 1; round <= rounds; ++round)
                w.integer(e <= table.entrantCount() && round <= table.roundCount() ? table.value(round, item, e) : 0);
            w.endLine();
        }
    }
}

// Reads tables 1..tables of a match file; false when the file is short.
bool readMatchTable(SequentialTextReader &r, MatchTable &table, int tables, int rounds)
{
    for (int t = 1; t <= tables; ++t)
        for (int item = 1; item <= MatchTable::ItemCount; ++item)
            if (!readInts(r, rounds, [&](int i, int v) { table.setValue(i + 1, item, t, v); }))
                return false;
    return true;
}

bool readScheduleTable(SequentialTextReader &r, ScheduleTable &table, int entrants, int rounds)
{
    for (int e = 1; e <= entrants; ++e)
        for (int item = 1; item <= ScheduleTable::ItemCount; ++item)
            if (!readInts(r, rounds, [&](int i, int v) { table.setValue(i + 1, item, e, v); }))
                return false;
    return true;
}

bool hasTeamTables(const TournamentData &data)
{
    return data.header.teamEvent >= 1 && data.teamCount() >= 1;
}

} // namespace

Status TournamentFiles::saveMatches(const TournamentData &data) const
{
    const int rounds = data.header.maxRounds;
    SequentialTextWriter w;
    w.reserve(qsizetype(data.playerCount() / 2) * 6 * rounds * 3);
    writeMatchTable(w, data.matches, data.playerCount() / 2, rounds);
    if (Status status = writeFile(data.files.matches, w, m_codec); !status)
        return status;
    if (!hasTeamTables(data))
        return Status::success();
    SequentialTextWriter tw;
    writeMatchTable(tw, data.teamMatches, data.teamCount() / 2, rounds);
    return writeFile(data.files.teamMatches, tw, m_codec);
}

Status TournamentFiles::saveSchedules(const TournamentData &data) const
{
    const int rounds = data.header.maxRounds;
    SequentialTextWriter w;
    w.reserve(qsizetype(data.playerCount()) * 2 * rounds * 4);
    writeScheduleTable(w, data.schedule, data.playerCount(), rounds);
    if (Status status = writeFile(data.files.schedule, w, m_codec); !status)
        return status;
    if (!hasTeamTables(data))
        return Status::success();
    SequentialTextWriter tw;
    writeScheduleTable(tw, data.teamSchedule, data.teamCount(), rounds);
    return writeFile(data.files.teamSchedule, tw, m_codec);
}

// ---------------------------------------------------------------- penalties and table starts

void TournamentFiles::readPenalties(TournamentData &data) const
{
    data.penalties.clear();
    const FileText file = readFile(data.files.penalties, m_codec);
    if (file.state != FileState::Read)
        return;
    SequentialTextReader r(file.text);
    while (!r.atEnd()) {
        std::optional<PenaltyRecord> p = readRecord(r, PenaltyLayout, {});
        if (!p)
            break; // kept on purpose: what was read stays
        data.penalties.append(std::move(*p));
    }
}

Status TournamentFiles::savePenalties(const TournamentData &data) const
{
    // An empty register writes an empty file, so a deleted last penalty stays deleted.
    SequentialTextWriter w;
    for (const PenaltyRecord &p : data.penalties)
        if (!p.isFree())
            writeRecord(w, PenaltyLayout, p);
    return writeFile(data.files.penalties, w, m_codec);
}

Status TournamentFiles::saveTableStarts(const TournamentData &data) const
{
    SequentialTextWriter w;
    for (int v : data.tableStarts)
        w.integer(v).endLine();
    return writeFile(data.files.tableStarts, w, m_codec);
}

// ---------------------------------------------------------------- loading

namespace {

// Every number used as an index elsewhere, checked once after loading.
std::optional<Failure> checkIndexes(const TournamentData &data)
{
    const int players = data.playerCount();
    const int teams = data.teamCount();
    const TournamentFileNames &f = data.files;
    auto bad = [](int message, const QString &path, const QString &what) {
        return std::optional<Failure>(damaged(message, path, what));
    };
    if (data.roundStatus.currentRound > data.header.maxRounds)
        return bad(LoadFailure::RoundStatusUnreadable, f.roundStatus,
                   QStringLiteral("round %1 beyond MaxRounds").arg(data.roundStatus.currentRound));
    const bool teamEvent = data.header.teamEvent >= 1;
    for (int n = 1; n <= players; ++n) {
        const PlayerRecord &p = data.players[n];
        if (teamEvent && teams > 0 && !inRange(p.teamNumber, 0, teams) && p.status < PlayerStatus::Deleted)
            return bad(LoadFailure::PlayersUnreadable, f.players,
                       QStringLiteral("player %1: team %2").arg(n).arg(p.teamNumber));
    }
    for (int n = 1; n <= teams; ++n) {
        const TeamRecord &t = data.teams[n];
        for (int seat : {t.seatA, t.seatB, t.seatC})
            if (!inRange(seat, 0, players))
                return bad(0, f.teams, QStringLiteral("team %1: player %2").arg(n).arg(seat));
    }
    auto entrantOk = [](int v, int count) { return inRange(v, 0, count) || v == ByeOpponent; };
    const int rounds = data.header.maxRounds;
    for (int round = 1; round <= rounds; ++round) {
        for (int t = 1; t <= players / 2 && t <= data.matches.tableCount(); ++t) {
            if (!entrantOk(data.matches.value(round, MatchTable::PlayerA, t), players) ||
                !entrantOk(data.matches.value(round, MatchTable::PlayerB, t), players))
                return bad(LoadFailure::MatchesUnreadable, f.matches,
                           QStringLiteral("round %1 table %2: player out of range").arg(round).arg(t));
        }
        for (int n = 1; n <= players && n <= data.schedule.entrantCount(); ++n)
            if (!entrantOk(data.schedule.opponent(round, n), players))
                return bad(LoadFailure::SchedulesUnreadable, f.schedule,
                           QStringLiteral("round %1 player %2: opponent out of range").arg(round).arg(n));
        if (teamEvent) {
            for (int t = 1; t <= teams / 2 && t <= data.teamMatches.tableCount(); ++t)
                if (!entrantOk(data.teamMatches.value(round, MatchTable::PlayerA, t), teams) ||
                    !entrantOk(data.teamMatches.value(round, MatchTable::PlayerB, t), teams))
                    return bad(0, f.teamMatches,
                               QStringLiteral("round %1 table %2: team out of range").arg(round).arg(t));
            for (int n = 1; n <= teams && n <= data.teamSchedule.entrantCount(); ++n)
                if (!entrantOk(data.teamSchedule.opponent(round, n), teams))
                    return bad(0, f.teamSchedule,
                               QStringLiteral("round %1 team %2: opponent out of range").arg(round).arg(n));
        }
    }
    for (int pod = 1; pod <= data.pods.count(); ++pod) {
        if (!inRange(data.pods.seated(pod), 0, PodTable::MaxSeats))
            return bad(0, f.pods, QStringLiteral("pod %1: seated count").arg(pod));
        for (int seat = 1; seat <= PodTable::MaxSeats; ++seat)
            if (!inRange(data.pods.seat(pod, seat), 0, players > 0 ? players : PlayerCapacity))
                return bad(0, f.pods, QStringLiteral("pod %1: player out of range").arg(pod));
    }
    for (const PenaltyRecord &p : data.penalties)
        if (!inRange(p.playerNumber, 0, players))
            return bad(0, f.penalties, QStringLiteral("player %1 out of range").arg(p.playerNumber));
    for (int q : data.qualifiers)
        if (!inRange(q, 0, players))
            return bad(0, f.qualifiers, QStringLiteral("player %1 out of range").arg(q));
    return std::nullopt;
}

} // namespace

Result<TournamentData> TournamentFiles::loadAll(const QString &dataFolder, const QString &code,
                                                const LoadOptions &options, LoadNotices *notices) const
{
    LoadNotices ignored;
    LoadNotices &note = notices ? *notices : ignored;
    note = LoadNotices{};

    Result<QString> normalized = normalizeCode(code);
    if (!normalized)
        return normalized.failure();

    TournamentData data;
    data.dataFolder = dataFolder;
    data.tournamentCode = normalized.value();
    data.files = fileNames(dataFolder, data.tournamentCode);

    // Round status, with the pods and the bracket.
    Result<RoundStatus> status = readRoundStatus(data.files.roundStatus);
    if (!status)
        return status.failure();
    data.roundStatus = status.value();
    if (data.roundStatus.draftPods == 1) {
        if (data.roundStatus.podCount > 0)
            data.pods.reset(data.roundStatus.podCount);
        readPods(data);
    }
    readPlayoff(data);

    // Header.
    if (Status header = readHeader(data, options); !header)
        return header.failure();
    if (data.roundStatus.maxPlayers > PlayerCapacity) {
        data.roundStatus.maxPlayers = PlayerCapacity;
        note.maxPlayersLowered = true;
    }
    const TournamentHeader &h = data.header;
    if (h.matchPointSystem == 0 && h.gameWinPoints == 3 && h.gameDrawPoints == 1 && h.gameLossPoints == 0)
        note.gamePointValidation = 1;
    bool tableStartsFallback = false;
    if (h.tableStartsByRound) {
        const FileText file = readFile(data.files.tableStarts, m_codec);
        bool ok = file.state == FileState::Read;
        data.tableStarts = NumberedList<int>(h.maxRounds);
        int read = 0;
        if (ok) {
            SequentialTextReader r(file.text);
            while (read < h.maxRounds && !r.atEnd()) {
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
            for (int round = read + 1; round <= h.maxRounds; ++round)
                data.tableStarts[round] = last;
        } else {
            data.header.tableStartsByRound = false;
            data.tableStarts.clear();
            tableStartsFallback = true;
            note.tableStartsMissing = true;
        }
    }

    // Players.
    const FileText playerFile = readFile(data.files.players, m_codec);
    bool playersMissing = false;
    bool convert = false;
    if (playerFile.state == FileState::Failed)
        return Failure{0, playerFile.error};
    if (playerFile.state == FileState::Missing) {
        playersMissing = true;
    } else {
        const QList<int> counts = valuesPerLine(playerFile.text);
        const bool current =
            std::all_of(counts.begin(), counts.end(), [](int n) { return n == PlayerRecord::ValueCount; });
        const bool older = !counts.isEmpty() && std::all_of(counts.begin(), counts.end(), [](int n) {
            return n == PlayerRecord::OlderLayoutValueCount;
        });
        if (older) {
            if (!options.convertOlderLayout)
                return Failure{LoadFailure::ConversionPossible, data.files.players};
            convert = true;
        } else if (!current) {
            return damaged(LoadFailure::DamagedPlayerFile, data.files.players,
                           QStringLiteral("records of the wrong length"));
        }
        SequentialTextReader r(playerFile.text);
        FieldContext context;
        context.defaultCountry = options.defaultCountry;
        context.useProFlag = data.header.useProFlag != 0;
        const RecordLayout<PlayerRecord> &layout = convert ? OlderPlayerLayout : PlayerLayout;
        while (!r.atEnd()) {
            if (data.playerCount() >= data.header.playerCapacity) {
                note.playersTruncated = true;
                break;
            }
            std::optional<PlayerRecord> p = readRecord(r, layout, context);
            if (!p)
                return damaged(LoadFailure::DamagedPlayerFile, data.files.players,
                               QStringLiteral("player %1 cannot be read").arg(data.playerCount() + 1));
            data.players.append(std::move(*p));
        }
    }
    if (playersMissing && data.roundStatus.currentRound > 0)
        return Failure{LoadFailure::PlayersUnreadable, data.files.players};

    // Teams: read even when the player file is missing, so that a later save
    // of the teams cannot write an empty team file over them.
    if (data.header.teamEvent > 0) {
        const FileText teamFile = readFile(data.files.teams, m_codec);
        if (teamFile.state == FileState::Failed)
            return Failure{0, teamFile.error};
        if (teamFile.state == FileState::Read) {
            SequentialTextReader r(teamFile.text);
            while (!r.atEnd()) {
                std::optional<TeamRecord> t = readRecord(r, TeamLayout, {});
                if (!t)
                    return damaged(0, data.files.teams,
                                   QStringLiteral("team %1 cannot be read").arg(data.teamCount() + 1));
                if (t->country.size() < 2)
                    ++note.teamsWithoutCountry;
                data.teams.append(std::move(*t));
                if (data.teamCount() > PlayerCapacity)
                    return damaged(0, data.files.teams, QStringLiteral("too many teams"));
            }
        }
        data.roundStatus.teamCount = data.teamCount();
    }

    const int maxRounds = data.header.maxRounds;
    data.matches.reset(TableCapacity, maxRounds);
    data.schedule.reset(PlayerCapacity, maxRounds);
    if (data.header.teamEvent >= 1) {
        data.teamMatches.reset(TableCapacity, maxRounds);
        data.teamSchedule.reset(PlayerCapacity, maxRounds);
    }

    if (!playersMissing) {
        // Team seat repair: a player's own team and seat fill an empty seat.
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
        note.teamSeatsRepaired = repaired;
        countPlayerStatus(data);

        // Round tables.
        {
            const FileText matchFile = readFile(data.files.matches, m_codec);
            bool ok = matchFile.state == FileState::Read;
            if (ok) {
                SequentialTextReader r(matchFile.text);
                ok = readMatchTable(r, data.matches, data.playerCount() / 2, maxRounds);
            }
            const bool tolerated =
                data.roundStatus.currentRound == 0 || (data.header.singleElimination && data.header.rounds == 1);
            if (!ok && !tolerated)
                return Failure{matchFile.state == FileState::Failed ? 0 : LoadFailure::MatchesUnreadable,
                               matchFile.state == FileState::Failed ? matchFile.error : data.files.matches};
            if (data.header.teamEvent == 1 && data.teamCount() >= 1) {
                const FileText teamMatchFile = readFile(data.files.teamMatches, m_codec);
                if (teamMatchFile.state == FileState::Read) {
                    SequentialTextReader r(teamMatchFile.text);
                    (void)readMatchTable(r, data.teamMatches, data.teamCount() / 2, maxRounds);
                }
            }
        }
        {
            const FileText scheduleFile = readFile(data.files.schedule, m_codec);
            bool ok = scheduleFile.state == FileState::Read;
            if (ok) {
                SequentialTextReader r(scheduleFile.text);
                ok = readScheduleTable(r, data.schedule, data.playerCount(), maxRounds);
            }
            const bool tolerated =
                data.roundStatus.roundsCompleted == 0 || (data.header.singleElimination && data.header.rounds == 1);
            if (!ok && !tolerated)
                return Failure{scheduleFile.state == FileState::Failed ? 0 : LoadFailure::SchedulesUnreadable,
                               scheduleFile.state == FileState::Failed ? scheduleFile.error : data.files.schedule};
            if (data.header.teamEvent >= 1 && data.teamCount() > 0) {
                const FileText teamScheduleFile = readFile(data.files.teamSchedule, m_codec);
                if (teamScheduleFile.state == FileState::Read) {
                    SequentialTextReader r(teamScheduleFile.text);
                    (void)readScheduleTable(r, data.teamSchedule, data.teamCount(), maxRounds);
                }
            }
        }
    }
    if (data.roundStatus.roundsCompleted == 0 && data.header.teamEvent == 0)
        readPreRegistrations(data);

    readPenalties(data);
    readPreRegisteredTeams(data, &note.preRegisteredTeamsWithoutCountry);
    readQualifiers(data);

    if (std::optional<Failure> failure = checkIndexes(data))
        return *failure;

    // Everything is read: write back what loading changes.
    if (options.writeBack) {
        if (convert) {
            const QString aside = tournamentFile(dataFolder, data.tournamentCode, QStringLiteral("delt.old"));
            QFile::remove(aside);
            if (!QFile::copy(data.files.players, aside))
                return Failure{0, QStringLiteral("Cannot copy %1 to %2").arg(data.files.players, aside)};
            if (Status saved = savePlayers(data); !saved)
                return saved.failure();
        }
        if (note.maxPlayersLowered)
            if (Status saved = saveRoundStatus(data); !saved)
                return saved.failure();
        if (note.teamSeatsRepaired)
            if (Status saved = saveTeams(data); !saved)
                return saved.failure();
        if (!playersMissing || tableStartsFallback)
            if (Status saved = saveHeader(data); !saved)
                return saved.failure();
        // The playoff listing of a previous session is stale once a tournament opens.
        QFile::remove(QDir(dataFolder).filePath(QStringLiteral("qpnsepo.dat")));
    } else if (convert) {
        const FieldContext context = savingContext(data);
        for (PlayerRecord &p : data.players)
            prepareForWriting(PlayerLayout, p, context);
    }
    note.playersConverted = convert;
    return data;
}

Status TournamentFiles::reloadPlayersAndRounds(TournamentData &data, const LoadOptions &options) const
{
    LoadOptions reload = options;
    reload.writeBack = false;
    Result<TournamentData> fresh = loadAll(data.dataFolder, data.tournamentCode, reload);
    if (!fresh)
        return fresh.failure();
    data.players = std::move(fresh->players);
    data.teams = std::move(fresh->teams);
    data.preRegistrations = std::move(fresh->preRegistrations);
    data.matches = std::move(fresh->matches);
    data.teamMatches = std::move(fresh->teamMatches);
    data.schedule = std::move(fresh->schedule);
    data.teamSchedule = std::move(fresh->teamSchedule);
    return Status::success();
}

// ---------------------------------------------------------------- quotes

QString replaceQuotes(const QString &text)
{
    if (!text.contains(QLatin1Char('"')))
        return text;
    QString result = text;
    qsizetype at;
    while ((at = result.indexOf(QLatin1Char('"'))) >= 0) {
        if (at != 0 && at != result.size() - 1)
            result[at] = QLatin1Char('\'');
        else
            result.remove(at, 1);
    }
    return result;
}

} // namespace scv
