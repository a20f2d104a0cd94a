/*
 * Moves a tournament's records between TournamentData and its text files. Saving methods render a
 * prepared copy of the records and pass the text to store(), which gathers the bytes in the open
 * unit m_unit or, without one, writes them at once. Direct writes run through guarded(), which
 * shares the m_unfinished flag and refuses further writes once a save was left unfinished. List
 * readers use textToRead(), so they see what the open unit has gathered. Paths come from
 * fileNames(), and a whole tournament is read by TournamentLoader through loadAll().
 */
#include "files/TournamentFiles.h"

#include "files/AtomicFileWriter.h"
#include "files/FieldText.h"
#include "files/FileText.h"
#include "files/FileUnit.h"
#include "files/RoundTableText.h"
#include "files/SaveMessages.h"
#include "files/TournamentLoader.h"
#include "files/TournamentRecords.h"
#include "files/UnitIntent.h"
#include "ports/Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <limits>
#include <utility>

namespace scv {

namespace {

// The text of a file to read, when the file is there and can be read.
std::optional<SequentialTextReader> readerFor(const QString &path, const TextCodec &codec)
{
    FileText file = FileText::read(path, codec);
    // A missing file and one that cannot be read give the same empty result, so callers treat both
    // as no data.
    if (!file.isRead())
        return std::nullopt;
    return SequentialTextReader(std::move(file.text));
}

// The player as saved: an empty code becomes one blank; in a draft-pod event
// awarded byes are cleared.
PlayerRecord playerAsSaved(const PlayerRecord &player, const FieldContext &context)
{
    // Works on a copy, so the caller's records keep their form until the store has succeeded.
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
    // The members have to be read in the order writePreRegisteredTeam writes them. One unreadable
    // member discards the whole team, so no team comes back partly filled.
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
    // The line is ended once, after the last member, which keeps the team and its members together
    // on one line.
    w.endLine();
}

QString locateFile(const QHash<QString, QString> &existing, const QString &folder, const QString &code,
                   const QString &stem)
{
    // The lookup ignores letter case, which matters on a case-sensitive file system. For code
    // "AB12" and stem "kamp.dat" the key is "ab12kamp.dat"; a file stored as "Ab12Kamp.DAT" is
    // found under that spelling, and without one the path ends in "AB12kamp.dat".
    const QString wanted = code + stem;
    const auto it = existing.constFind(wanted.toLower());
    const QString name = it != existing.constEnd() ? it.value() : code.toUpper() + stem;
    return QDir(folder).filePath(name);
}

QHash<QString, QString> folderIndex(const QString &folder)
{
    QHash<QString, QString> index;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    // The lower-case name is the key and the spelling on disk the value. Of two names that differ
    // just in case, the one listed later replaces the other.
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

Status TournamentFiles::guarded(const std::function<Status()> &write) const
{
    // Checked before the write runs, so a refused call touches no file. The flag sits behind a
    // pointer, which is why this const method can set it further down.
    if (m_unfinished->set)
        return Status::fail(0, SaveMessages::refusedWhileUnfinished(m_unfinished->japanese));
    Status status = write();
    // An ordinary failure passes through unchanged and later writes may be tried. Just a failure
    // marked unfinishedSave sets the flag, and its detail is reworded for the organiser.
    if (!status && status.failure().unfinishedSave) {
        m_unfinished->set = true;
        Failure told = status.failure();
        told.detail = SaveMessages::notSaved(told, m_unfinished->japanese);
        status = told;
    }
    return status;
}

Status TournamentFiles::commit(FileUnit &unit) const
{
    // The state before the commit is remembered, because guarded() may set the flag during it and
    // the two cases have to be told apart below.
    const bool unfinishedBefore = m_unfinished->set;
    Status status = guarded([&unit] { return unit.commit(); });
    // Three outcomes need no further text: success, a refusal because an earlier save was
    // unfinished, and a failure that left nothing unfinished.
    if (status || unfinishedBefore || !m_unfinished->set)
        return status;
    // Left unfinished by this unit: when the writer knows which way the next
    // opening ends it (the record waiting is sure to last), the organiser is
    // told.
    const std::optional<bool> asSaved = status.failure().endsAsSaved;
    // An empty value means that the way the save will end is not known, so nothing is promised to
    // the organiser.
    if (!asSaved)
        return status;
    Failure told = status.failure();
    told.detail += QLatin1Char('\r') + SaveMessages::unfinishedEnding(*asSaved, m_unfinished->japanese);
    told.endsAsSaved = asSaved;
    return told;
}

std::optional<SequentialTextReader> TournamentFiles::textToRead(const QString &path) const
{
    // The unit is asked first, so a read during a session sees that session's own changes. A file
    // the unit will remove counts as absent even while it is still on disk, and gathered bytes win
    // over the older contents of the file.
    if (m_unit != nullptr) {
        if (m_unit->removes(path))
            return std::nullopt;
        if (const QByteArray *bytes = m_unit->gathered(path))
            return SequentialTextReader(m_codec.decode(*bytes));
    }
    return readerFor(path, m_codec);
}

Status TournamentFiles::store(const QString &path, const SequentialTextWriter &writer) const
{
    // Without a unit the text goes to disk at once, and guarded() can refuse it or note an
    // unfinished save.
    if (m_unit == nullptr)
        return guarded([&] { return writeFileText(path, writer, m_codec); });
    // Encoding comes before anything is handed to the unit, so a text that cannot be encoded
    // leaves the unit as it was.
    Result<QByteArray> bytes = writer.encode(m_codec);
    if (!bytes)
        return bytes.failure();
    return writeFile(path, bytes.value());
}

const Failure *TournamentFiles::refusalOfAction() const
{
    // Null means that nothing stands against the write. That covers no open unit, a unit without
    // an action, and an action that has not refused.
    return m_unit != nullptr && m_unit->action() != nullptr ? m_unit->action()->refusal() : nullptr;
}

Status TournamentFiles::writeFile(const QString &path, const QByteArray &bytes) const
{
    if (m_unit == nullptr)
        return guarded([&] { return AtomicFileWriter::writeBytes(path, bytes); });
    // Once the surrounding action has refused, no further file is gathered for it.
    if (const Failure *refused = refusalOfAction())
        return *refused;
    // Success here means gathered, not saved. Disk errors for this file can show up when the unit
    // is committed, so callers must not take it as proof that the file has changed.
    m_unit->write(path, bytes);
    return Status::success();
}

Status TournamentFiles::removeFile(const QString &path) const
{
    if (m_unit == nullptr)
        return guarded([&] { return AtomicFileWriter::removeFile(path); });
    // Same order as in writeFile(): the refusal is asked for before the removal is noted in the
    // unit.
    if (const Failure *refused = refusalOfAction())
        return *refused;
    m_unit->remove(path);
    return Status::success();
}

Result<QString> TournamentFiles::normalizeCode(const QString &code)
{
    QString trimmed = code;
    // Just trailing blanks are padding. A leading or inner blank stays and is refused by the
    // character test below.
    while (trimmed.endsWith(QLatin1Char(' ')))
        trimmed.chop(1);
    if (trimmed.isEmpty() || trimmed.size() > 4)
        return Result<QString>::fail(LoadFailure::BadCode, code);
    // The test is limited to ASCII because QChar's own letter tests accept far more, and
    // upper-casing some of those letters changes the length: "ß" becomes "SS". With ASCII the
    // result keeps its size.
    for (const QChar c : trimmed) {
        const bool asciiAlnum = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                                (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                                (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
        if (!asciiAlnum)
            return Result<QString>::fail(LoadFailure::BadCode, code);
    }
    // Padding to four characters fixes where the stem starts in a file name. "ab1" and "ab1 " both
    // become "AB1 ", while "ab123" was refused above for its length.
    return trimmed.toUpper().leftJustified(4, QLatin1Char(' '));
}

TournamentFileNames TournamentFiles::fileNames(const QString &dataFolder, const QString &code)
{
    // One listing of the folder serves all the names below. The result is a snapshot: a path is
    // also given for a file that does not exist yet, and a file that later appears in another
    // letter case is not noticed until the names are built again.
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
    // Lists the folder anew on each call. Where several paths are needed, fileNames() gets them
    // from a single listing.
    return locateFile(folderIndex(dataFolder), dataFolder, code, stem);
}

QList<TournamentListing> TournamentFiles::listTournaments(const QString &dataFolder) const
{
    QList<TournamentListing> list;
    const QStringList names = QDir(dataFolder).entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        // Twelve is the four-character code plus the eight of "fast.dat". With the size fixed, the
        // part after the code is exactly eight long, so endsWith compares all of it.
        if (name.size() != 12 || !name.mid(4).endsWith(QLatin1String("fast.dat"), Qt::CaseInsensitive))
            continue;
        TournamentListing entry;
        entry.code = name.left(4).toUpper();
        entry.name = listedName(QDir(dataFolder).filePath(name));
        list.append(entry);
    }
    return list;
}

QString TournamentFiles::listedName(const QString &headerPath) const
{
    const FileText file = FileText::read(headerPath, m_codec);
    // A header that cannot be read gives an empty name, and listTournaments() still lists the
    // tournament under its code.
    if (!file.isRead())
        return {};
    SequentialTextReader reader(file.text);
    // Just the first value of the header is taken, which is enough for a listing and does not need
    // the rest to be valid.
    return reader.readText().value_or(QString());
}

// ---------------------------------------------------------------- round status

Result<RoundStatus> TournamentFiles::readRoundStatus(const QString &path) const
{
    const FileText file = FileText::read(path, m_codec);
    // The failure carries the path when the file is missing and the read error otherwise, so the
    // two can be told apart in the message.
    if (!file.isRead())
        return Result<RoundStatus>::fail(LoadFailure::RoundStatusUnreadable,
                                         file.state == FileState::Missing ? path : file.error);
    SequentialTextReader r(file.text);
    RoundStatus s;
    FieldContext context;
    context.fileName = QFileInfo(path).fileName();
    const RecordRead read = readRecord(r, RoundStatusLayout, s, context);
    // Too few values are reported ahead of a refusal, so a cut-off file is named as damaged even
    // if one of its values was refused as well.
    if (!read.complete)
        return Failure{LoadFailure::RoundStatusUnreadable, damaged(0, path, QStringLiteral("too few values")).detail};
    if (read.refusal)
        return *read.refusal;
    return s;
}

Status TournamentFiles::saveRoundStatus(const TournamentData &data) const
{
    // The records are const here, so the preparation for writing works on a copy and
    // data.roundStatus is left alone.
    RoundStatus s = data.roundStatus;
    prepareForWriting(RoundStatusLayout, s, {});
    SequentialTextWriter w;
    writeRecord(w, RoundStatusLayout, s);
    return store(data.files.roundStatus, w);
}

// ---------------------------------------------------------------- pods and bracket

namespace {

// Pods 1..count of pod.dat into pods; false when the file holds fewer.
bool readPodLines(const QString &text, PodTable &pods, int count)
{
    SequentialTextReader r(text);
    // Pods are numbered from 1. When the text runs out, the pods read so far have already been
    // stored in the table, so a caller that gets false must reset it or accept a partial table. A
    // count of 0 reads nothing and succeeds.
    for (int pod = 1; pod <= count; ++pod) {
        PodLine line;
        if (!readRecord(r, PodLayout, line, {}))
            return false;
        line.into(pods, pod);
    }
    return true;
}

} // namespace

void TournamentFiles::readPods(TournamentData &data) const
{
    // The count and the table are cleared together, so that the round status does not announce
    // pods the table lacks.
    auto noPods = [&data] {
        data.roundStatus.podCount = 0;
        data.pods.reset(0);
    };
    const FileText file = FileText::read(data.files.pods, m_codec);
    if (!file.isRead())
        return noPods();
    const int podCount = data.roundStatus.podCount;
    // The table just grows here. One that already has more pods than the round status says keeps
    // its size.
    if (data.pods.count() < podCount)
        data.pods.resize(podCount);
    if (readPodLines(file.text, data.pods, podCount))
        return;
    // The file does not match the round status: take the count the file
    // itself stores in item 10 of pod 2.
    PodTable firstTwo;
    // Two pods are enough to reach the stored count. A file with fewer than two readable pods has
    // none to offer, and the tournament is left without pods.
    firstTwo.reset(2);
    if (!readPodLines(file.text, firstTwo, 2))
        return noPods();
    const int stored = firstTwo.item(2, PodTable::Extra);
    if (stored < 1)
        return; // kept on purpose: the count and the pods as they are
    // The stored number is checked before it sizes the table, so a damaged value cannot ask for a
    // huge one.
    if (stored > PlayerCapacity)
        return noPods();
    // If the round status says 9 and the file holds 8 pods with 8 stored in pod 2, the first read
    // fails, both counts become 8 and the file is read again. The reset discards what the failed
    // read left behind.
    data.roundStatus.podCount = stored;
    data.pods.reset(stored);
    if (!readPodLines(file.text, data.pods, stored))
        noPods();
}

SequentialTextWriter TournamentFiles::podsText(PodTable &pods)
{
    // Writes the number of pods into pod 2, where readPods() looks for it when the round status
    // does not fit: with 8 pods, that item becomes 8. A single pod has no pod 2 and carries no
    // count. The table passed in is changed, so callers hand over a copy.
    const int podCount = pods.count();
    // Set only where it differs: the table stays shared with the records.
    if (podCount > 1 && pods.item(2, PodTable::Extra) != podCount)
        pods.setItem(2, PodTable::Extra, podCount);
    SequentialTextWriter w;
    for (int pod = 1; pod <= podCount; ++pod)
        writeRecord(w, PodLayout, PodLine::of(pods, pod));
    return w;
}

Status TournamentFiles::savePods(TournamentData &data) const
{
    // Without pods the existing file is left as it is, neither emptied nor removed.
    if (data.pods.count() < 1)
        return Status::success();
    PodTable pods = data.pods;
    Status status = store(data.files.pods, podsText(pods));
    // The copy with its stored count replaces the records once the store has accepted it, so a
    // failed save leaves data.pods unchanged.
    if (status)
        data.pods = std::move(pods);
    return status;
}

Status TournamentFiles::savePodAssignment(TournamentData &data) const
{
    // Players, pods, round status and header belong together here. All four are prepared as copies
    // and encoded, then handed to one unit, and the records take over the copies last. An early
    // return on the way leaves data as it was.
    const FieldContext context = savingContext(data);
    NumberedList<PlayerRecord> players;
    SequentialTextWriter playersText;
    // append() gives the number of the new entry, and the line is written from that stored entry.
    // The players kept in memory are therefore the same as those in the file.
    for (const PlayerRecord &p : std::as_const(data.players))
        writeRecord(playersText, PlayerLayout, players[players.append(playerAsSaved(p, context))]);
    PodTable pods = data.pods;
    const SequentialTextWriter podText = podsText(pods);
    RoundStatus status = data.roundStatus;
    prepareForWriting(RoundStatusLayout, status, {});
    SequentialTextWriter statusText;
    writeRecord(statusText, RoundStatusLayout, status);
    TournamentHeader header = data.header;
    const HeaderDefaults defaults = currentDefaults();
    FieldContext headerContext;
    headerContext.defaults = &defaults;
    prepareForWriting(HeaderLayout, header, headerContext);
    SequentialTextWriter headerText;
    writeRecord(headerText, HeaderLayout, header);

    // Gathered into the session's unit when one is open, else one of their own.
    FileUnit own;
    FileUnit &unit = m_unit != nullptr ? *m_unit : own;
    const std::pair<const QString &, const SequentialTextWriter &> texts[] = {{data.files.players, playersText},
                                                                              {data.files.pods, podText},
                                                                              {data.files.roundStatus, statusText},
                                                                              {data.files.header, headerText}};
    QList<QPair<QString, QByteArray>> encoded;
    // All texts are encoded before the first one enters the unit. Otherwise a text that fails to
    // encode could leave a session's unit holding part of the assignment.
    for (const auto &[path, text] : texts) {
        Result<QByteArray> bytes = text.encode(m_codec);
        if (!bytes)
            return bytes.failure();
        encoded.append({path, bytes.value()});
    }
    for (const auto &[path, bytes] : encoded)
        unit.write(path, bytes);
    // Just the unit made here is committed here. A session's unit is left open for whoever opened
    // it, so its files are still to be written when this returns.
    if (m_unit == nullptr)
        if (const Status written = commit(own); !written)
            return written;
    // Reached once the four files are committed or gathered, so memory does not run ahead of a
    // failed save.
    data.players = std::move(players);
    data.pods = std::move(pods);
    data.header = std::move(header);
    return Status::success();
}

void TournamentFiles::readPlayoff(TournamentData &data) const
{
    // Emptied first, so that a missing file gives an empty bracket and not the one from an earlier
    // reading.
    data.playoff.reset(0);
    if (std::optional<SequentialTextReader> r = textToRead(data.files.playoff))
        (void)RoundTableText::read(*r, data.playoff); // kept on purpose: the bracket as far as it was read
}

Status TournamentFiles::savePlayoff(const TournamentData &data) const
{
    SequentialTextWriter w;
    RoundTableText::write(w, data.playoff);
    return store(data.files.playoff, w);
}

void TournamentFiles::readQualifiers(TournamentData &data) const
{
    data.qualifiers.clear();
    std::optional<SequentialTextReader> r = textToRead(data.files.qualifiers);
    // One value beyond the capacity is read, so that such a file is refused whole.
    while (r && !r->atEnd() && data.qualifiers.count() <= PlayerCapacity) {
        const std::optional<int> v = r->readInt16();
        // The list ends at the first value that does not read as a 16-bit number, and the
        // qualifiers before it stay.
        if (!v)
            break;
        data.qualifiers.append(*v);
    }
}

Status TournamentFiles::saveQualifiers(const TournamentData &data) const
{
    // No qualifiers means no file: an empty list removes it instead of writing an empty one, and
    // when there is none on disk nothing has to be done.
    if (data.qualifiers.isEmpty()) {
        if (!QFile::exists(data.files.qualifiers))
            return Status::success();
        if (m_unit != nullptr) {
            m_unit->remove(data.files.qualifiers);
            return Status::success();
        }
        return guarded([&data] { return AtomicFileWriter::removeFile(data.files.qualifiers); });
    }
    SequentialTextWriter w;
    RoundTableText::write(w, data.qualifiers);
    return store(data.files.qualifiers, w);
}

// ---------------------------------------------------------------- header

HeaderDefaults TournamentFiles::currentDefaults() const
{
    // The year is taken from the clock on each call, so a program left running over New Year does
    // not go on with the old one. Without a clock the year given at construction stays.
    HeaderDefaults defaults = m_defaults;
    if (m_clock != nullptr)
        defaults.currentYear = m_clock->now().date().year();
    return defaults;
}

Status TournamentFiles::readHeader(TournamentData &data, const LoadOptions &options) const
{
    const FileText file = FileText::read(data.files.header, m_codec);
    if (!file.isRead())
        return Status::fail(0, file.state == FileState::Missing
                                   ? QStringLiteral("File not found: %1").arg(data.files.header)
                                   : file.error);
    // The context holds a pointer to these defaults, so they need a name of their own and must
    // outlive the readRecord call.
    const HeaderDefaults defaults = currentDefaults();
    FieldContext context;
    context.defaults = &defaults;
    context.defaultCountry = options.defaultCountry;
    context.fileName = QFileInfo(data.files.header).fileName();
    SequentialTextReader r(file.text);
    const RecordRead read = readRecord(r, HeaderLayout, data.header, context);
    // Just a refusal fails the reading. Unlike readRoundStatus(), this does not look at
    // read.complete. The values go straight into data.header, so it may already be partly
    // overwritten when a refusal is returned.
    if (read.refusal)
        return *read.refusal;
    return Status::success();
}

Status TournamentFiles::saveHeader(TournamentData &data) const
{
    // Preparation may change values, so it is done on a copy that replaces data.header after the
    // store has succeeded.
    TournamentHeader h = data.header;
    const HeaderDefaults defaults = currentDefaults();
    FieldContext context;
    context.defaults = &defaults;
    prepareForWriting(HeaderLayout, h, context);
    SequentialTextWriter w;
    w.reserve(2048);
    writeRecord(w, HeaderLayout, h);

    Status status = store(data.files.header, w);
    if (status)
        data.header = std::move(h);
    return status;
}

// ---------------------------------------------------------------- players

int TournamentFiles::countPlayerStatus(TournamentData &data)
{
    // With no players the counters in the header keep their old values.
    if (data.playerCount() < 1)
        return 0;
    int active = 0;
    int deleted = 0;
    int dropped = 0;
    // Read through a const view: the players stay shared with the copy an
    // organiser action keeps of the records.
    for (const PlayerRecord &p : std::as_const(data.players)) {
        // Whatever is neither active nor deleted counts as dropped, so the three numbers add up to
        // the number of players read. With 7 active, 1 deleted and 2 dropped the result is 7, and
        // the header gets 1 and 2.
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
    // An empty player list writes neither the players file nor the header.
    if (data.playerCount() == 0)
        return Status::success();
    const FieldContext context = savingContext(data);
    NumberedList<PlayerRecord> saved;
    saved.reserve(data.playerCount());
    SequentialTextWriter w;
    w.reserve(qsizetype(data.playerCount()) * 96);
    // Each line is written from the entry just added to the saved list, so the list that replaces
    // data.players matches the file.
    for (const PlayerRecord &p : std::as_const(data.players))
        writeRecord(w, PlayerLayout, saved[saved.append(playerAsSaved(p, context))]);
    Status status = store(data.files.players, w);
    if (!status)
        return status;
    // The header follows once the players are stored. If saving it fails, that failure is returned
    // although data.players has already taken the saved form.
    data.players = std::move(saved);
    return saveHeader(data);
}

Status TournamentFiles::appendPlayer(const TournamentData &data, int number) const
{
    if (!data.players.contains(number))
        return Status::fail(0, QStringLiteral("No player %1").arg(number));
    SequentialTextWriter w;
    writeRecord(w, PlayerLayout, playerAsSaved(data.players[number], savingContext(data)));
    // The direct path below uses content() and not encode(), so a refused value has to be caught
    // here before any line is appended.
    if (w.refusal())
        return *w.refusal();
    if (m_unit != nullptr) {
        // Within a unit the line joins the players file as the unit will
        // write it (or as it is now), never the file itself before the unit.
        Result<QByteArray> line = w.encode(m_codec);
        if (!line)
            return line.failure();
        const QString &path = data.files.players;
        QByteArray bytes;
        bool gathered = false;
        // The unit holds whole files, not additions. If the players file is already gathered, its
        // bytes are the starting point, so players added earlier in the same unit are kept.
        for (const QPair<QString, QByteArray> &file : m_unit->files()) {
            if (file.first == path) {
                bytes = file.second;
                gathered = true;
            }
        }
        // A file the unit is going to remove counts as empty, and the new line becomes its first.
        // Otherwise the contents on disk are the base.
        if (!gathered && !m_unit->removals().contains(path)) {
            QFile current(path);
            // A missing file is no error, as the first player starts it. One that exists but does
            // not open must fail here, or the unit would replace all its players with this one
            // line.
            if (current.exists() && !current.open(QIODevice::ReadOnly))
                return Status::fail(0, current.errorString());
            bytes = current.isOpen() ? current.readAll() : QByteArray();
        }
        // Without this a last line that lacks its line end would run into the new record, and both
        // would be read wrongly.
        if (!bytes.isEmpty() && !bytes.endsWith('\n'))
            bytes += "\r\n";
        m_unit->write(path, bytes + line.value());
        return Status::success();
    }
    QString line = w.content();
    line.chop(2); // LineAppender adds the CR LF
    return guarded([&] { return LineAppender::appendLine(data.files.players, line, m_codec); });
}

Status TournamentFiles::appendLines(const QString &path, const QStringList &lines) const
{
    // Goes to the file at once even while a unit is open, unlike appendPlayer(). The lines are on
    // disk before that unit is committed.
    return guarded([&] { return LineAppender::appendLines(path, lines, m_codec); });
}

// ---------------------------------------------------------------- pre-registrations

void TournamentFiles::readPreRegistrations(TournamentData &data) const
{
    data.preRegistrations.clear();
    std::optional<SequentialTextReader> r = textToRead(data.files.preRegistrations);
    if (!r)
        return;
    const ListEnd end = readRecordList(*r, PreRegistrationLayout, {}, PlayerCapacity,
                                       [&](PreRegistration &&p) { data.preRegistrations.append(std::move(p)); });
    // A damaged list is dropped whole, whereas readPenalties() keeps the part before the damage.
    if (end == ListEnd::Damaged)
        data.preRegistrations.clear();
}

Status TournamentFiles::savePreRegistrations(const TournamentData &data) const
{
    // An emptied list empties the file too: records left on disk would come
    // back at the next opening and could be enrolled a second time.
    if (data.preRegistrations.count() < 1 && !QFileInfo::exists(data.files.preRegistrations))
        return Status::success();
    SequentialTextWriter w;
    for (const PreRegistration &p : data.preRegistrations) {
        // Entries without a display name are left out of the file, so they are gone at the next
        // reading. If none has a name, the file becomes empty.
        if (!p.displayName.isEmpty())
            writeRecord(w, PreRegistrationLayout, p);
    }
    return store(data.files.preRegistrations, w);
}

// ---------------------------------------------------------------- teams

Status TournamentFiles::saveTeams(const TournamentData &data) const
{
    // Outside a team event the file is left untouched, even if one exists.
    if (data.header.teamEvent < 1)
        return Status::success();
    SequentialTextWriter w;
    for (const TeamRecord &t : data.teams)
        writeRecord(w, TeamLayout, t);
    return store(data.files.teams, w);
}

void TournamentFiles::readPreRegisteredTeams(TournamentData &data, int *withoutCountry) const
{
    data.preRegisteredTeams.clear();
    int missingCountry = 0;
    // Set before the early returns, so the caller gets 0 and not a leftover value when there is
    // nothing to read.
    if (withoutCountry)
        *withoutCountry = 0;
    if (data.header.teamEvent < 1)
        return;
    std::optional<SequentialTextReader> r = textToRead(data.files.preRegisteredTeams);
    if (!r)
        return;
    const ListEnd end = readRecordList(*r, PlayerCapacity, readPreRegisteredTeam, [&](PreRegisteredTeam &&t) {
        // A team with too short a country is counted but still kept: an empty country or "J"
        // counts, "JP" does not.
        if (t.country.size() < 2)
            ++missingCountry;
        data.preRegisteredTeams.append(std::move(t));
    });
    // The list is dropped whole, and the count goes back to 0 with it, since it would otherwise
    // speak of teams that are no longer there.
    if (end == ListEnd::Damaged) {
        data.preRegisteredTeams.clear();
        missingCountry = 0;
    }
    if (withoutCountry)
        *withoutCountry = missingCountry;
}

Status TournamentFiles::savePreRegisteredTeams(const TournamentData &data) const
{
    if (data.header.teamEvent < 1)
        return Status::success();
    // In a team event an emptied list is written too and empties the file, so removed teams do not
    // return at the next reading.
    SequentialTextWriter w;
    for (const PreRegisteredTeam &t : data.preRegisteredTeams)
        writePreRegisteredTeam(w, t);
    return store(data.files.preRegisteredTeams, w);
}

// ---------------------------------------------------------------- round tables

namespace {

// The players' table, then in a team event with teams the teams' one.
template <typename Table, typename Store>
Status saveRoundTables(const TournamentData &data, const Store &store, const Table &players, int playerEntries,
                       const QString &playerFile, const Table &teams, int teamEntries, const QString &teamFile)
{
    const int rounds = data.header.maxRounds;
    SequentialTextWriter w;
    // Room for about four characters a value, just to save reallocations; a wrong estimate does no
    // harm. The cast comes first so that the product is worked out in the wider type.
    w.reserve(qsizetype(playerEntries) * Table::ItemCount * rounds * 4);
    RoundTableText::write(w, players, playerEntries, rounds);
    // A failure with the players' table ends the save before the teams' file is touched.
    if (Status status = store(playerFile, w); !status)
        return status;
    if (data.header.teamEvent < 1 || data.teamCount() < 1)
        return Status::success();
    SequentialTextWriter tw;
    RoundTableText::write(tw, teams, teamEntries, rounds);
    return store(teamFile, tw);
}

} // namespace

Status TournamentFiles::saveMatches(const TournamentData &data) const
{
    // saveRoundTables() is a free function, so it gets the member store() as a callable and stays
    // independent of whether a unit is open.
    const auto store = [this](const QString &path, const SequentialTextWriter &w) { return this->store(path, w); };
    // One match takes two players, so 64 players write 32 entries. The integer division rounds
    // down, and 65 players also give 32. Teams are counted in the same way.
    return saveRoundTables(data, store, data.matches, data.playerCount() / 2, data.files.matches, data.teamMatches,
                           data.teamCount() / 2, data.files.teamMatches);
}

Status TournamentFiles::saveSchedules(const TournamentData &data) const
{
    const auto store = [this](const QString &path, const SequentialTextWriter &w) { return this->store(path, w); };
    // The schedule has one entry for each player or team, so the counts are not halved as they are
    // for the matches.
    return saveRoundTables(data, store, data.schedule, data.playerCount(), data.files.schedule, data.teamSchedule,
                           data.teamCount(), data.files.teamSchedule);
}

// ---------------------------------------------------------------- penalties and table starts

void TournamentFiles::readPenalties(TournamentData &data) const
{
    data.penalties.clear();
    std::optional<SequentialTextReader> r = textToRead(data.files.penalties);
    if (!r)
        return;
    // Kept on purpose: a damaged file keeps the penalties before the damage.
    (void)readRecordList(*r, PenaltyLayout, {}, std::numeric_limits<int>::max(),
                         [&](PenaltyRecord &&p) { data.penalties.append(std::move(p)); });
}

Status TournamentFiles::savePenalties(const TournamentData &data) const
{
    // An empty register writes an empty file, so a deleted last penalty stays deleted.
    SequentialTextWriter w;
    // Free entries are not written, so the penalties behind them move up at the next reading.
    // Positions in the list must not be relied on across a save.
    for (const PenaltyRecord &p : data.penalties)
        if (!p.isFree())
            writeRecord(w, PenaltyLayout, p);
    return store(data.files.penalties, w);
}

Status TournamentFiles::saveTableStarts(const TournamentData &data) const
{
    SequentialTextWriter w;
    RoundTableText::write(w, data.tableStarts);
    return store(data.files.tableStarts, w);
}

// ---------------------------------------------------------------- loading

Result<TournamentData> TournamentFiles::loadAll(const QString &dataFolder, const QString &code,
                                                const LoadOptions &options, LoadNotices *notices) const
{
    // Gives the loader somewhere to put its notices when the caller wants none, so it can work
    // with a reference and needs no null check.
    LoadNotices ignored;
    return TournamentLoader(*this, m_codec, options, notices ? *notices : ignored).load(dataFolder, code);
}

Status TournamentFiles::reloadPlayersAndRounds(TournamentData &data, const LoadOptions &options) const
{
    LoadOptions reload = options;
    // Changed on a copy, so the caller's options keep their own setting.
    reload.writeBack = false;
    Result<TournamentData> fresh = loadAll(data.dataFolder, data.tournamentCode, reload);
    // Checked before the first member is moved, so a failed reload leaves the records in memory
    // complete.
    if (!fresh)
        return fresh.failure();
    // Just the players, teams, pre-registrations, matches and schedules are replaced. The header,
    // round status, pods and penalties in memory stay as they are, including changes not yet
    // saved.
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
    QString result = text;
    qsizetype at;
    // Kept on purpose: a quote at either end is dropped, not turned into an apostrophe.
    while ((at = result.indexOf(QLatin1Char('"'))) >= 0) {
        // Each turn replaces or removes one quote, so the loop ends. The ends are judged on the
        // shortened text: "Al "Bo" Cy" with its outer quotes first loses the one in front, then
        // both around Bo become apostrophes, and the last one is dropped, giving Al 'Bo' Cy. Two
        // quotes in a row at the start are both dropped.
        if (at != 0 && at != result.size() - 1)
            result[at] = QLatin1Char('\'');
        else
            result.remove(at, 1);
    }
    return FieldText::cleaned(result);
}

} // namespace scv
