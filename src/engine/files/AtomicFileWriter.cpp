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

// Writes bytes to path through a temporary file beside it.
Status writeFileBytes(const QString &path, const QByteArray &bytes)
{
    Result<QString> temporary = writeTemporary(path, bytes);
    if (!temporary)
        return temporary.failure();
    if (Status renamed = AtomicFileWriter::renameOver(temporary.value(), path); !renamed) {
        ::unlink(QFile::encodeName(temporary.value()).constData());
        return renamed;
    }
    AtomicFileWriter::syncFolder(folderOf(path));
    return Status::success();
}

// A unit of the caller's, or the putting back of one that failed: the
// latter replaces the failed one's intent with its own and is not put back
// in its turn.
enum class UnitKind { Change, PutBack };

// How far a unit got.
enum class Outcome {
    Done,       // every file as the unit meant
    AsBefore,   // every file as it was, no intent left
    Unfinished, // an intent left that the next opening completes
};

struct UnitResult
{
    Outcome outcome = Outcome::Done;
    Status status;
};

UnitResult writeUnit(const QList<QPair<QString, QByteArray>> &files, const QStringList &removals, UnitKind kind);

Status unitStatus(const UnitResult &result)
{
    if (result.outcome != Outcome::Unfinished)
        return result.status;
    Failure failure = result.status.failure();
    failure.unfinishedSave = true;
    return failure;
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
        if (files.size() == 1 && removals.isEmpty()) {
            const Status written = writeFileBytes(files.first().first, files.first().second);
            return {written ? Outcome::Done : Outcome::AsBefore, written};
        }
        if (files.isEmpty() && removals.size() == 1) {
            const Status removed = removeStep(removals.first());
            if (removed)
                AtomicFileWriter::syncFolder(folder);
            return {removed ? Outcome::Done : Outcome::AsBefore, removed};
        }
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
    AtomicFileWriter::syncFolder(folder);

    // What the targets hold now, to put back should a rename fail.
    QList<std::optional<QByteArray>> previous;
    if (mayPutBack) {
        for (const auto &entry : files)
            previous.append(readWhole(entry.first));
        for (const QString &path : removals)
            previous.append(readWhole(path));
    }

    const QString intentPath = UnitIntent::pathFor(folder, code);
    if (Status written = writeFileBytes(intentPath, intent.toBytes()); !written)
        return {Outcome::AsBefore, written};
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
        AtomicFileWriter::syncFolder(folder);
        // Every file is in place. A record that can be neither removed nor
        // emptied names only work already done; every later write of the
        // tournament completes it first, so it never acts on a newer file.
        (void)AtomicFileWriter::dropUnitRecord(intentPath);
        return {};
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
            if (AtomicFileWriter::dropUnitRecord(intentPath)) {
                AtomicFileWriter::syncFolder(folder);
                unlinkAll(waiting);
                return {Outcome::AsBefore, failed};
            }
        } else {
            // Some files replaced: put back what they held. The putting back
            // is a unit of its own whose intent replaces this one's, so that
            // from then on an interruption ends with the previous files too;
            // this unit's files still waiting are then nobody's and go.
            const UnitResult putBack = writeUnit(back, gone, UnitKind::PutBack);
            if (putBack.outcome != Outcome::AsBefore) {
                unlinkAll(waiting, std::min(step, waiting.size()));
                return {putBack.outcome == Outcome::Done ? Outcome::AsBefore : Outcome::Unfinished, failed};
            }
        }
    }

    // The intent still stands (it could not be put back or dropped, or this
    // is the putting back): one more try at finishing it, then it waits for
    // the next opening.
    for (; step < steps.count(); ++step)
        if (!steps.run(step))
            return {Outcome::Unfinished, failed};
    AtomicFileWriter::syncFolder(folder);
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
    // completed later without touching anything.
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

void AtomicFileWriter::syncFolder(const QString &folder)
{
    if (!stepAllowed(Step::SyncFolder, folder) || !syncing())
        return;
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    (void)::fsync(fd); // kept on purpose: a folder the file system cannot sync is no failure of the save
    ::close(fd);
}

Status AtomicFileWriter::writeBytes(const QString &path, const QByteArray &bytes)
{
    WriteWatch::noteWrite(path);
    if (Status finished = finishEarlierUnit(path); !finished)
        return finished;
    return writeFileBytes(path, bytes);
}

Status AtomicFileWriter::writeAllBytes(const QList<QPair<QString, QByteArray>> &files, const QStringList &removals)
{
    QStringList paths;
    for (const auto &entry : files)
        paths << entry.first;
    WriteWatch::noteWrites(paths + removals);
    return unitStatus(writeUnit(files, removals, UnitKind::Change));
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
    // A new file's name must survive a power cut as well as its lines.
    if (created)
        AtomicFileWriter::syncFolder(folderOf(path));
    return Status::success();
}

Status LineAppender::takeBack(const QString &path, qint64 size)
{
    WriteWatch::noteWrite(path);
    const QByteArray name = QFile::encodeName(path);
    if (size <= 0) {
        if (Status removed = removeStep(path); !removed)
            return removed;
        AtomicFileWriter::syncFolder(folderOf(path));
        return Status::success();
    }
    if (!stepAllowed(AtomicFileWriter::Step::Write, path))
        return systemFailure(errno);
    const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return systemFailure(errno);
    bool ok = ::ftruncate(fd, off_t(size)) == 0;
    ok = ok && stepAllowed(AtomicFileWriter::Step::Sync, path) && syncData(fd) == 0;
    const int error = errno;
    ::close(fd);
    return ok ? Status::success() : systemFailure(error);
}

} // namespace scv
