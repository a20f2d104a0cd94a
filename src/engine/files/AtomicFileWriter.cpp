#include "files/AtomicFileWriter.h"

#include "files/TournamentFileSet.h"
#include "files/UnitIntent.h"
#include "files/WriteWatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace scv {

namespace {

AtomicFileWriter::StepSeam &stepSeam()
{
    static AtomicFileWriter::StepSeam seam;
    return seam;
}

std::atomic<bool> &syncing()
{
    static std::atomic<bool> on{true};
    return on;
}

int syncData(int fd)
{
    return syncing() ? ::fdatasync(fd) : 0;
}

// Runs the seam before a step; false (with errno set) when it fails the step.
bool stepAllowed(AtomicFileWriter::Step step, const QString &path)
{
    const AtomicFileWriter::StepSeam &seam = stepSeam();
    if (!seam)
        return true;
    const int error = seam(step, path);
    if (error == 0)
        return true;
    errno = error;
    return false;
}

// The system's reason for the failed call that set errno ("No space left on
// device", "File too large").
Status systemFailure(int error)
{
    return Status::fail(0, error != 0 ? qt_error_string(error) : QStringLiteral("Unknown error"));
}

Result<QByteArray> encodeLines(const QStringList &lines, const TextCodec &codec)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        Result<QByteArray> encoded = codec.encode(line);
        if (!encoded)
            return encoded.failure();
        bytes += encoded.value();
        bytes += "\r\n";
    }
    return bytes;
}

// Writes all of bytes to fd; false with errno set on a refused or short write.
bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += qsizetype(n);
    }
    return true;
}

// A new file "<target>.XXXXXX" beside target holding bytes, synced to the
// disk, with the target's permissions when it exists. On failure nothing is
// left behind.
Result<QString> writeTemporary(const QString &target, const QByteArray &bytes)
{
    const QByteArray targetName = QFile::encodeName(target);
    struct stat targetStat
    {
    };
    const bool targetExists = ::stat(targetName.constData(), &targetStat) == 0;
    static const char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    if (!stepAllowed(AtomicFileWriter::Step::Create, target))
        return systemFailure(errno).failure();
    QString path;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        QString suffix;
        for (int i = 0; i < 6; ++i)
            suffix += QLatin1Char(Letters[QRandomGenerator::global()->bounded(int(sizeof Letters) - 1)]);
        path = target + QLatin1Char('.') + suffix;
        fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return systemFailure(errno).failure();
    }
    if (fd < 0)
        return systemFailure(EEXIST).failure();
    const QByteArray pathName = QFile::encodeName(path);
    bool ok = !targetExists || ::fchmod(fd, targetStat.st_mode & 07777) == 0 || errno == EPERM;
    ok = ok && stepAllowed(AtomicFileWriter::Step::Write, path) && writeAll(fd, bytes);
    ok = ok && stepAllowed(AtomicFileWriter::Step::Sync, path) && syncData(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(pathName.constData());
        return systemFailure(error).failure();
    }
    return path;
}

QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

// Removes path as one step of a write; a file that is not there counts as
// removed.
Status removeStep(const QString &path)
{
    if (!stepAllowed(AtomicFileWriter::Step::Remove, path))
        return systemFailure(errno);
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
        return systemFailure(errno);
    return Status::success();
}

// The temporaries written for a unit, removed unless handed on.
struct Temporaries
{
    QStringList paths;
    ~Temporaries()
    {
        for (const QString &path : paths)
            ::unlink(QFile::encodeName(path).constData());
    }
};

std::optional<QByteArray> readWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// How far a write through a temporary file got: replaced tells whether the
// temporary took the target's place, also when the folder's sync then failed.
struct Replacement
{
    Status status;
    bool replaced = false;
};

// Writes bytes to path through a temporary file beside it, then syncs the
// folder. A failed sync leaves the new file in place, not sure to last.
Replacement replaceFile(const QString &path, const QByteArray &bytes)
{
    Result<QString> temporary = writeTemporary(path, bytes);
    if (!temporary)
        return {temporary.failure(), false};
    if (Status renamed = AtomicFileWriter::renameOver(temporary.value(), path); !renamed) {
        ::unlink(QFile::encodeName(temporary.value()).constData());
        return {renamed, false};
    }
    return {AtomicFileWriter::syncFolder(folderOf(path)), true};
}

Status writeFileBytes(const QString &path, const QByteArray &bytes)
{
    return replaceFile(path, bytes).status;
}

// A unit of the caller's, or the putting back of one that failed: the
// latter replaces the failed one's intent with its own and is not put back
// in its turn.
enum class UnitKind { Change, PutBack };

// How far a unit got.
enum class Outcome {
    Done,       // every file as the unit meant
    AsBefore,   // every file as it was, no intent left
    Unfinished, // an intent left that the next opening completes, or a
                // change in place that a power cut may yet undo
};

struct UnitResult
{
    Outcome outcome = Outcome::Done;
    Status status;
    // Unfinished: whether what the folder holds now (the record waiting with
    // its files, or the files alone) is sure to last, so that the next
    // opening ends the unit as it would end it now. False while a rename or
    // removal that changed which way it ends awaits a folder sync that was
    // refused: a power cut may yet take it back.
    bool lasts = true;
};

UnitResult writeUnit(const QList<QPair<QString, QByteArray>> &files, const QStringList &removals, UnitKind kind);

// Whether the unit of files and removals, left unfinished, ends as it meant
// at the next opening: every file it wrote waits (or stands) with its new
// bytes and every removal is still to come. False when the record waiting
// puts the previous files back; nothing when no whole record waits.
std::optional<bool> endsAsSaved(const QList<QPair<QString, QByteArray>> &files, const QStringList &removals)
{
    const QString first = !files.isEmpty() ? files.first().first : removals.value(0);
    if (first.isEmpty())
        return std::nullopt;
    const QFileInfo info(first);
    const QString folder = info.absolutePath();
    const std::optional<UnitIntent> record = UnitIntent::find(folder, info.fileName().left(4));
    if (!record)
        return std::nullopt;
    for (const auto &[path, bytes] : files) {
        QFile pending(record->pending(folder, path));
        if (pending.fileName().isEmpty() || !pending.open(QIODevice::ReadOnly) || pending.readAll() != bytes)
            return false;
    }
    for (const QString &path : removals) {
        if (!record->pending(folder, path).isEmpty())
            return false;
    }
    return true;
}

Status unitStatus(const UnitResult &result)
{
    if (result.outcome != Outcome::Unfinished)
        return result.status;
    Failure failure = result.status.failure();
    failure.unfinishedSave = true;
    return failure;
}

// What a file held before it was replaced or removed: opened beforehand, so
// that its bytes stay readable from the file it was. Only a plain file is
// held (a pipe never blocks the save).
class HeldFile
{
public:
    explicit HeldFile(const QString &path)
    {
        const QByteArray name = QFile::encodeName(path);
        struct stat st
        {
        };
        m_existed = ::lstat(name.constData(), &st) == 0;
        if (!m_existed || !S_ISREG(st.st_mode))
            return;
        m_fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }
    ~HeldFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    HeldFile(const HeldFile &) = delete;
    HeldFile &operator=(const HeldFile &) = delete;

    bool existed() const { return m_existed; }
    // The bytes it held; none when it was not there or cannot be read.
    std::optional<QByteArray> bytes() const
    {
        if (m_fd < 0)
            return std::nullopt;
        QByteArray out;
        char buffer[65536];
        for (off_t at = 0;;) {
            const ssize_t n = ::pread(m_fd, buffer, sizeof buffer, at);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return std::nullopt;
            if (n == 0)
                return out;
            out.append(buffer, qsizetype(n));
            at += n;
        }
    }

private:
    int m_fd = -1;
    bool m_existed = false;
};

// After a change of one file whose folder could not be synced: puts back
// what the file held, or removes it when it was not there, by a unit of its
// own, so that the refused change leaves the file as it was. What cannot be
// read back leaves the change in place, not sure to last: unfinished.
UnitResult putBackOne(const QString &path, const HeldFile &previous, const Status &failed)
{
    QList<QPair<QString, QByteArray>> back;
    QStringList gone;
    if (const std::optional<QByteArray> held = previous.bytes())
        back.append({path, *held});
    else if (!previous.existed())
        gone.append(path);
    else
        return {Outcome::Unfinished, failed, false};
    // A file that no record may name (the open marker) goes back by its own
    // rename or removal, which is whole by itself; a record naming it would
    // be refused by the next opening as damaged.
    const QString name = QFileInfo(path).fileName();
    if (!UnitIntent::mayName(name, name.left(4))) {
        Status putBack = back.isEmpty() ? removeStep(path) : replaceFile(path, back.first().second).status;
        if (putBack && back.isEmpty())
            putBack = AtomicFileWriter::syncFolder(folderOf(path));
        return {putBack ? Outcome::AsBefore : Outcome::Unfinished, failed, false};
    }
    const UnitResult putBack = writeUnit(back, gone, UnitKind::PutBack);
    if (putBack.outcome == Outcome::Done)
        return {Outcome::AsBefore, failed};
    // A putting back that could not even begin leaves the change in place
    // too, not sure to last.
    return {Outcome::Unfinished, failed, putBack.outcome == Outcome::Unfinished && putBack.lasts};
}

// One file of a tournament replaced through a temporary beside it; a folder
// that cannot be synced after the rename puts the file back.
UnitResult writeOne(const QString &path, const QByteArray &bytes)
{
    const HeldFile previous(path);
    const Replacement written = replaceFile(path, bytes);
    if (written.status)
        return {};
    if (!written.replaced)
        return {Outcome::AsBefore, written.status};
    return putBackOne(path, previous, written.status);
}

// One file of a tournament removed; a folder that cannot be synced after
// the removal puts the file back.
UnitResult removeOne(const QString &path)
{
    const HeldFile previous(path);
    const Status removed = removeStep(path);
    if (!removed)
        return {Outcome::AsBefore, removed};
    // A file that was not there is not there, synced or not.
    const Status synced = AtomicFileWriter::syncFolder(folderOf(path));
    if (synced || !previous.existed())
        return {};
    return putBackOne(path, previous, synced);
}

// The tournament code of a file's name: its first four characters.
QString codeOf(const QString &path)
{
    return QFileInfo(path).fileName().left(4);
}

// Before a file of a tournament is written, an earlier unit of that
// tournament left unfinished is completed, so that it can never later replace
// the newer file; when it cannot be, the write is refused.
Status finishEarlierUnit(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const QString code = codeOf(path);
    if (!TournamentFileSet::isOwnFile(name, code))
        return Status::success();
    const QString folder = folderOf(path);
    if (!UnitIntent::mayBeWaiting(folder, code))
        return Status::success();
    if (Status completed = UnitIntent::completeInterrupted(folder, code); !completed) {
        Failure failure = completed.failure();
        failure.unfinishedSave = true;
        return failure;
    }
    return Status::success();
}

// Before lines go into a file of a tournament, a unit of it left waiting
// whose record names that file (a journal it removes, a file it replaces) is
// completed, so that its completion can never take the lines away later. A
// record that names other files alone is left to the next write or opening.
Status finishUnitNaming(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const QString code = codeOf(path);
    if (!TournamentFileSet::isOwnFile(name, code) || !UnitIntent::mayBeWaiting(folderOf(path), code))
        return Status::success();
    const UnitIntent::Reading record = UnitIntent::read(folderOf(path), code);
    if (record.state != UnitIntent::Reading::State::Whole)
        return Status::success();
    bool named = false;
    for (const UnitIntent::Rename &r : record.intent.renames)
        named = named || r.target.compare(name, Qt::CaseInsensitive) == 0;
    for (const QString &removed : record.intent.removals)
        named = named || removed.compare(name, Qt::CaseInsensitive) == 0;
    return named ? finishEarlierUnit(path) : Status::success();
}

// The renames and then the removals of a unit, each one step by its index.
struct Steps
{
    const QList<QPair<QString, QByteArray>> &files;
    const QStringList &removals;
    const QStringList &waiting;
    qsizetype count() const { return files.size() + removals.size(); }
    Status run(qsizetype step) const
    {
        if (step < files.size())
            return AtomicFileWriter::renameOver(waiting[step], files[step].first);
        return removeStep(removals[step - files.size()]);
    }
};

void unlinkAll(const QStringList &paths, qsizetype from = 0)
{
    for (qsizetype i = from; i < paths.size(); ++i)
        ::unlink(QFile::encodeName(paths[i]).constData());
}

// Takes away the record of a unit that changed nothing, so that no power
// cut can bring it back: removed and its folder synced, or emptied (which
// syncs the folder). False when its going is not sure to last.
bool dropUnitRecordLastingly(const QString &path)
{
    if (removeStep(path))
        return AtomicFileWriter::syncFolder(folderOf(path)).ok();
    return AtomicFileWriter::dropUnitRecord(path);
}

UnitResult writeUnit(const QList<QPair<QString, QByteArray>> &files, const QStringList &removals, UnitKind kind)
{
    const bool mayPutBack = kind == UnitKind::Change;
    if (files.isEmpty() && removals.isEmpty())
        return {};
    const QString firstPath = files.isEmpty() ? removals.first() : files.first().first;
    const QString folder = folderOf(firstPath);
    for (const auto &entry : files)
        if (folderOf(entry.first) != folder)
            return {Outcome::AsBefore, Status::fail(0, QStringLiteral("%1 is not in %2").arg(entry.first, folder))};
    for (const QString &path : removals)
        if (folderOf(path) != folder)
            return {Outcome::AsBefore, Status::fail(0, QStringLiteral("%1 is not in %2").arg(path, folder))};
    // The tournament's code comes from its own files, not from the folder's
    // playoff listing that a unit may carry along.
    QString ownPath = firstPath;
    for (const auto &entry : files) {
        if (!TournamentFileSet::isFolderListing(QFileInfo(entry.first).fileName())) {
            ownPath = entry.first;
            break;
        }
    }
    const QString code = codeOf(ownPath);
    if (mayPutBack) {
        // An earlier unit of the tournament left unfinished comes first: this
        // one's intent must never take the place of one still needed.
        if (Status finished = finishEarlierUnit(ownPath); !finished)
            return {Outcome::Unfinished, finished};
        if (files.size() == 1 && removals.isEmpty())
            return writeOne(files.first().first, files.first().second);
        if (files.isEmpty() && removals.size() == 1)
            return removeOne(removals.first());
    }

    // Every new file first: a failure here changes nothing.
    Temporaries temporaries;
    UnitIntent intent;
    for (const auto &[path, bytes] : files) {
        Result<QString> temporary = writeTemporary(path, bytes);
        if (!temporary)
            return {Outcome::AsBefore, temporary.failure()};
        temporaries.paths << temporary.value();
        intent.renames.append({QFileInfo(temporary.value()).fileName(), QFileInfo(path).fileName()});
    }
    for (const QString &path : removals)
        intent.removals << QFileInfo(path).fileName();
    // The intent may name the new files only once their names last.
    if (Status synced = AtomicFileWriter::syncFolder(folder); !synced)
        return {Outcome::AsBefore, synced};

    // What the targets hold now, to put back should a rename fail.
    QList<std::optional<QByteArray>> previous;
    if (mayPutBack) {
        for (const auto &entry : files)
            previous.append(readWhole(entry.first));
        for (const QString &path : removals)
            previous.append(readWhole(path));
    }

    const QString intentPath = UnitIntent::pathFor(folder, code);
    if (const Replacement written = replaceFile(intentPath, intent.toBytes()); !written.status) {
        // An intent in place but not sure to last (its folder not synced)
        // never goes ahead of its files. A unit of the caller's takes it
        // away again and changes nothing, once its going lasts: until then
        // a power cut may bring it back, and its files stay with it so that
        // the next opening completes it whole. A putting back has replaced
        // the intent it puts back with its own, which stands with its files
        // for the next opening.
        if (!written.replaced || (mayPutBack && dropUnitRecordLastingly(intentPath)))
            return {Outcome::AsBefore, written.status};
        (void)std::exchange(temporaries.paths, {});
        return {Outcome::Unfinished, written.status, false};
    }
    // From here on the intent holds the unit: the temporaries are its files.
    const QStringList waiting = std::exchange(temporaries.paths, {});
    const Steps steps{files, removals, waiting};

    qsizetype step = 0;
    Status failed;
    for (; step < steps.count(); ++step) {
        failed = steps.run(step);
        if (!failed)
            break;
    }
    if (step == steps.count()) {
        // Every file is in place once the folder is synced; a folder that
        // cannot be synced is a refusal like any step's: what the steps did
        // is put back. A record that can be neither removed nor emptied
        // names only work already done; every later write of the tournament
        // completes it first, so it never acts on a newer file.
        failed = AtomicFileWriter::syncFolder(folder);
        if (failed) {
            (void)AtomicFileWriter::dropUnitRecord(intentPath);
            return {};
        }
    }

    if (mayPutBack) {
        // What the steps done so far changed: the files they replaced with
        // what they held, and the files they created where there were none.
        QList<QPair<QString, QByteArray>> back;
        QStringList gone;
        for (qsizetype i = 0; i < step; ++i) {
            if (previous[i])
                back.append({i < files.size() ? files[i].first : removals[i - files.size()], *previous[i]});
            else if (i < files.size())
                gone.append(files[i].first);
        }
        // Nothing changed yet: the intent goes (or is emptied) before the
        // files it names, so that an interruption never finds it naming
        // files already gone. An intent that stands keeps its waiting files.
        if (back.isEmpty() && gone.isEmpty()) {
            if (dropUnitRecordLastingly(intentPath)) {
                unlinkAll(waiting);
                return {Outcome::AsBefore, failed};
            }
            // Gone or emptied, its going may not last: a power cut may bring
            // it back, so its files stay for it and the next opening ends the
            // unit one way or the other. Still whole, it covers one more try.
            const std::optional<UnitIntent> standing = UnitIntent::find(folder, code);
            if (!standing || (standing->renames.isEmpty() && standing->removals.isEmpty()))
                return {Outcome::Unfinished, failed, false};
        } else {
            // Some files replaced: put back what they held. The putting back
            // is a unit of its own whose intent replaces this one's, so that
            // from then on an interruption ends with the previous files too;
            // this unit's files still waiting are then nobody's and go.
            const UnitResult putBack = writeUnit(back, gone, UnitKind::PutBack);
            if (putBack.outcome != Outcome::AsBefore) {
                unlinkAll(waiting, std::min(step, waiting.size()));
                if (putBack.outcome == Outcome::Done)
                    return {Outcome::AsBefore, failed};
                return {Outcome::Unfinished, failed, putBack.lasts};
            }
        }
    }

    // The intent still stands (it could not be put back or dropped, or this
    // is the putting back): one more try at finishing it, then it waits for
    // the next opening. A folder that cannot be synced keeps it waiting.
    for (; step < steps.count(); ++step)
        if (!steps.run(step))
            return {Outcome::Unfinished, failed};
    if (Status synced = AtomicFileWriter::syncFolder(folder); !synced)
        return {Outcome::Unfinished, failed ? synced : failed};
    (void)AtomicFileWriter::dropUnitRecord(intentPath);
    return {};
}

} // namespace

void AtomicFileWriter::setStepSeam(StepSeam seam)
{
    stepSeam() = std::move(seam);
}

bool AtomicFileWriter::dropUnitRecord(const QString &path)
{
    if (removeStep(path))
        return true;
    // The record must not outlive what it describes: emptied, it is
    // completed later without touching anything. An emptied record not sure
    // to last (its folder not synced) counts as standing.
    return writeFileBytes(path, UnitIntent{}.toBytes()).ok();
}

Status AtomicFileWriter::renameOver(const QString &from, const QString &to)
{
    if (!stepAllowed(Step::Rename, to) ||
        ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return systemFailure(errno);
    return Status::success();
}

Status AtomicFileWriter::removeFile(const QString &path)
{
    WriteWatch::noteWrite(path);
    return removeStep(path);
}

void AtomicFileWriter::setSyncing(bool on)
{
    syncing() = on;
}

Status AtomicFileWriter::syncFolder(const QString &folder)
{
    // A file system that cannot sync folders at all says so (or refuses to
    // open one for reading): no failure of the save. The disk's own refusal
    // is one: what was renamed or removed may not last.
    const auto refused = [](int error) { return error != EINVAL && error != ENOTSUP; };
    if (!stepAllowed(Step::SyncFolder, folder))
        return refused(errno) ? systemFailure(errno) : Status::success();
    if (!syncing())
        return Status::success();
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno == EIO ? systemFailure(errno) : Status::success();
    const int synced = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    return synced != 0 && refused(error) ? systemFailure(error) : Status::success();
}

Status AtomicFileWriter::writeBytes(const QString &path, const QByteArray &bytes)
{
    WriteWatch::noteWrite(path);
    if (Status finished = finishEarlierUnit(path); !finished)
        return finished;
    // A tournament's file whose folder cannot be synced goes back to what it
    // held, as in a unit; another file (settings, a list, a printout) is
    // told as not saved, with its new bytes in place.
    if (TournamentFileSet::isOwnFile(QFileInfo(path).fileName(), codeOf(path)))
        return unitStatus(writeOne(path, bytes));
    return writeFileBytes(path, bytes);
}

Status AtomicFileWriter::writeAllBytes(const QList<QPair<QString, QByteArray>> &files, const QStringList &removals)
{
    QStringList paths;
    for (const auto &entry : files)
        paths << entry.first;
    WriteWatch::noteWrites(paths + removals);
    const UnitResult result = writeUnit(files, removals, UnitKind::Change);
    Status status = unitStatus(result);
    // Which way the next opening ends it is known only while nothing that
    // decides it waits for a folder sync.
    if (result.outcome == Outcome::Unfinished && result.lasts) {
        Failure failure = status.failure();
        failure.endsAsSaved = endsAsSaved(files, removals);
        status = failure;
    }
    return status;
}

Status AtomicFileWriter::writeLines(const QString &path, const QStringList &lines, const TextCodec &codec)
{
    Result<QByteArray> bytes = encodeLines(lines, codec);
    if (!bytes)
        return bytes.failure();
    return writeBytes(path, bytes.value());
}

Status LineAppender::appendLine(const QString &path, const QString &line, const TextCodec &codec)
{
    return appendLines(path, QStringList{line}, codec);
}

Status LineAppender::appendLines(const QString &path, const QStringList &lines, const TextCodec &codec)
{
    WriteWatch::noteWrite(path);
    Result<QByteArray> bytes = encodeLines(lines, codec);
    if (!bytes)
        return bytes.failure();
    if (Status finished = finishUnitNaming(path); !finished)
        return finished;
    const QByteArray name = QFile::encodeName(path);
    const bool created = !QFileInfo::exists(path);
    if (!stepAllowed(AtomicFileWriter::Step::Create, path))
        return systemFailure(errno);
    const int fd = ::open(name.constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return systemFailure(errno);
    // A new file's name must last before any line goes into it: a line told
    // refused is then never found after a power cut in a file whose name
    // reached the disk later. When its folder cannot be synced, the file,
    // still empty, goes again, as any refused append leaves no file where
    // there was none.
    if (created) {
        if (Status synced = AtomicFileWriter::syncFolder(folderOf(path)); !synced) {
            ::close(fd);
            (void)::unlink(name.constData());
            return synced;
        }
    }
    struct stat st
    {
    };
    const off_t size = ::fstat(fd, &st) == 0 ? st.st_size : 0;
    QByteArray out = bytes.value();
    // A file that does not end with a line break holds a line cut short (an
    // earlier append interrupted by the program's end): the new lines start
    // on a line of their own, so that they cannot join it and make both
    // unreadable. Nothing already in the file is removed.
    char last = 0;
    if (size > 0 && ::pread(fd, &last, 1, size - 1) == 1 && last != '\n')
        out.prepend("\r\n");
    bool ok = stepAllowed(AtomicFileWriter::Step::Write, path) && writeAll(fd, out);
    ok = ok && stepAllowed(AtomicFileWriter::Step::Sync, path) && syncData(fd) == 0;
    if (!ok) {
        // A failed append leaves the file as it was: no partial line, and no
        // file where there was none.
        const int error = errno;
        (void)::ftruncate(fd, size);
        ::close(fd);
        if (created)
            (void)::unlink(name.constData());
        return systemFailure(error);
    }
    ::close(fd);
    return Status::success();
}

Status LineAppender::takeBack(const QString &path, qint64 size)
{
    WriteWatch::noteWrite(path);
    const QByteArray name = QFile::encodeName(path);
    const off_t keep = off_t(std::max<qint64>(size, 0));
    if (!stepAllowed(AtomicFileWriter::Step::Write, path))
        return systemFailure(errno);
    const int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT && keep == 0 ? Status::success() : systemFailure(errno);
    // The lines go for good before the file may go: cut and synced, no power
    // cut brings them back, whatever becomes of its removal. A cut that does
    // not reach the disk is undone, so that the lines stand as the caller is
    // told they do.
    QByteArray cut;
    char buffer[4096];
    for (off_t at = keep;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        cut.append(buffer, qsizetype(n));
        at += n;
    }
    const bool truncated = ::ftruncate(fd, keep) == 0;
    const bool ok = truncated && stepAllowed(AtomicFileWriter::Step::Sync, path) && syncData(fd) == 0;
    const int error = errno;
    if (!ok && truncated)
        (void)::pwrite(fd, cut.constData(), std::size_t(cut.size()), keep);
    ::close(fd);
    if (!ok)
        return systemFailure(error);
    // Empty now, a file that was empty or not there goes. Kept on purpose: a
    // removal refused, or not sure to last, leaves an empty file, which holds
    // no line.
    if (keep == 0 && removeStep(path))
        (void)AtomicFileWriter::syncFolder(folderOf(path));
    return Status::success();
}

} // namespace scv
