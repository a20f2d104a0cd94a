#include "files/UnitIntent.h"

#include "files/AtomicFileWriter.h"
#include "files/TournamentFileSet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace scv {

namespace {

// The first line says what the file is, the last that it is whole.
constexpr char FirstLine[] = "Scorvane save unit 1";
constexpr char LastLine[] = "end";
constexpr char Stem[] = "unit.dat";
// A unit names at most every file of one tournament with its temporary
// name: a few kilobytes. Anything much larger is not one of ours.
constexpr qint64 LargestRecord = 64 * 1024;

bool isPlainName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\t')) &&
           !name.contains(QLatin1Char('\n')) && !name.contains(QLatin1Char('\r')) && name != QLatin1String(".") &&
           name != QLatin1String("..");
}

// A file of the tournament's that a unit may replace or remove: not the
// intent itself, nor the open marker or the lock, which no unit writes; or
// the folder's playoff listing, written with the bracket.
bool isUnitFile(const QString &name, const QString &code)
{
    if (TournamentFileSet::isFolderListing(name))
        return true;
    if (!TournamentFileSet::isOwnFile(name, code))
        return false;
    const QString stem = name.mid(4);
    for (const char *never : {Stem, "act.dat", "lock.dat"})
        if (stem.compare(QLatin1String(never), Qt::CaseInsensitive) == 0)
            return false;
    return true;
}

// The name the writer gives the new contents of target: the target's name,
// a dot and six letters or digits.
bool isTemporaryOf(const QString &temporary, const QString &target)
{
    static const QRegularExpression suffix(QStringLiteral("^\\.[A-Za-z0-9]{6}$"));
    return temporary.size() == target.size() + 7 && temporary.startsWith(target) &&
           suffix.match(temporary.mid(target.size())).hasMatch();
}

QString entryName(const QString &path)
{
    return QFileInfo(path).fileName();
}

QString failedAt(const QString &path, const Status &status)
{
    return entryName(path) + QStringLiteral(": ") + status.failure().detail;
}

// What kind of entry path is, without following a link; empty for a plain
// file, else why it cannot be used. ENOENT when it is not there.
QString notPlainFile(const QString &path, int *error = nullptr)
{
    struct stat st
    {
    };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
        if (error != nullptr)
            *error = errno;
        return qt_error_string(errno);
    }
    if (error != nullptr)
        *error = 0;
    if (S_ISREG(st.st_mode))
        return {};
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("a folder, not a file");
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("a link, not a file");
    return QStringLiteral("not a plain file");
}

// The entry of the intent's name in folder, whatever its kind and letter case.
QString recordIn(const QString &folder, const QString &code)
{
    const QString wanted = code + QLatin1String(Stem);
    const QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names)
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return QDir(folder).filePath(name);
    return {};
}

// Reads a plain file of at most LargestRecord bytes without following a
// link or waiting on a pipe; nothing (with why) otherwise.
std::optional<QByteArray> readRecord(const QString &path, QString &why)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = qt_error_string(errno);
        return std::nullopt;
    }
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = QStringLiteral("not a plain file");
        return std::nullopt;
    }
    QByteArray bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            why = qt_error_string(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        bytes.append(buffer, n);
        if (bytes.size() > LargestRecord) {
            ::close(fd);
            why = QStringLiteral("too large for the record of a save");
            return std::nullopt;
        }
    }
    ::close(fd);
    return bytes;
}

} // namespace

QString UnitIntent::pathFor(const QString &folder, const QString &code)
{
    const QString found = recordIn(folder, code);
    return found.isEmpty() ? QDir(folder).filePath(code.toUpper() + QLatin1String(Stem)) : found;
}

bool UnitIntent::mayBeWaiting(const QString &folder, const QString &code)
{
    struct stat st
    {
    };
    const QDir dir(folder);
    for (const QString &name : {code + QLatin1String(Stem), code.toUpper() + QLatin1String(Stem)})
        if (::lstat(QFile::encodeName(dir.filePath(name)).constData(), &st) == 0)
            return true;
    return false;
}

QByteArray UnitIntent::toBytes() const
{
    QByteArray bytes = QByteArray(FirstLine) + '\n';
    for (const Rename &r : renames)
        bytes += "rename\t" + r.temporary.toUtf8() + '\t' + r.target.toUtf8() + '\n';
    for (const QString &name : removals)
        bytes += "remove\t" + name.toUtf8() + '\n';
    bytes += QByteArray(LastLine) + '\n';
    return bytes;
}

std::optional<UnitIntent> UnitIntent::parse(const QByteArray &bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    if (lines.size() < 3 || !lines.last().isEmpty())
        return std::nullopt;
    lines.removeLast();
    if (lines.first() != FirstLine || lines.last() != LastLine)
        return std::nullopt;
    UnitIntent intent;
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        const QList<QByteArray> v = lines[i].split('\t');
        if (v.size() == 3 && v[0] == "rename") {
            const Rename r{QString::fromUtf8(v[1]), QString::fromUtf8(v[2])};
            if (!isPlainName(r.temporary) || !isPlainName(r.target))
                return std::nullopt;
            intent.renames.append(r);
        } else if (v.size() == 2 && v[0] == "remove") {
            const QString name = QString::fromUtf8(v[1]);
            if (!isPlainName(name))
                return std::nullopt;
            intent.removals.append(name);
        } else {
            return std::nullopt;
        }
    }
    return intent;
}

bool UnitIntent::mayName(const QString &name, const QString &code)
{
    return isUnitFile(name, code);
}

bool UnitIntent::namesOnlyOwnFilesOf(const QString &code) const
{
    for (const Rename &r : renames)
        if (!isUnitFile(r.target, code) || !isTemporaryOf(r.temporary, r.target))
            return false;
    for (const QString &name : removals)
        if (!isUnitFile(name, code))
            return false;
    return true;
}

UnitIntent::Reading UnitIntent::read(const QString &folder, const QString &code)
{
    Reading reading;
    if (folder.isEmpty())
        return reading;
    reading.path = recordIn(folder, code);
    if (reading.path.isEmpty())
        return reading;
    reading.state = Reading::State::Damaged;
    int error = 0;
    if (const QString kind = notPlainFile(reading.path, &error); !kind.isEmpty()) {
        if (error == ENOENT)
            reading = Reading{};
        else
            reading.reason = kind;
        return reading;
    }
    const std::optional<QByteArray> bytes = readRecord(reading.path, reading.reason);
    if (!bytes)
        return reading;
    const std::optional<UnitIntent> intent = parse(*bytes);
    if (!intent) {
        reading.reason = QStringLiteral("not a whole record of a save");
        return reading;
    }
    if (!intent->namesOnlyOwnFilesOf(code)) {
        reading.reason = QStringLiteral("names files that are not this tournament's");
        return reading;
    }
    const QDir dir(folder);
    for (const Rename &r : intent->renames) {
        if (const QString kind = notPlainFile(dir.filePath(r.temporary), &error); !kind.isEmpty() && error != ENOENT) {
            reading.reason = r.temporary + QStringLiteral(" is ") + kind;
            return reading;
        }
    }
    reading.state = Reading::State::Whole;
    reading.intent = *intent;
    return reading;
}

std::optional<UnitIntent> UnitIntent::find(const QString &folder, const QString &code)
{
    Reading reading = read(folder, code);
    if (reading.state != Reading::State::Whole)
        return std::nullopt;
    return std::move(reading.intent);
}

Status UnitIntent::completeInterrupted(const QString &folder, const QString &code)
{
    const Reading reading = read(folder, code);
    if (reading.state == Reading::State::None)
        return Status::success();
    if (reading.state == Reading::State::Damaged)
        return Status::fail(0, entryName(reading.path) + QStringLiteral(": ") + reading.reason);
    const QDir dir(folder);
    for (const Rename &r : reading.intent.renames) {
        // A temporary file that is gone was renamed before the interruption.
        int error = 0;
        (void)notPlainFile(dir.filePath(r.temporary), &error);
        if (error == ENOENT)
            continue;
        if (Status renamed = AtomicFileWriter::renameOver(dir.filePath(r.temporary), dir.filePath(r.target)); !renamed)
            return Status::fail(0, failedAt(dir.filePath(r.target), renamed));
    }
    for (const QString &name : reading.intent.removals)
        if (Status removed = AtomicFileWriter::removeFile(dir.filePath(name)); !removed)
            return Status::fail(0, failedAt(dir.filePath(name), removed));
    // The record goes only once what it did is sure to last.
    if (Status synced = AtomicFileWriter::syncFolder(folder); !synced)
        return Status::fail(0, failedAt(folder, synced));
    // A record that names nothing more is harmless where it stays; one that
    // does is emptied when it cannot go, so that a file written after it is
    // never removed or replaced by it.
    if (reading.intent.renames.isEmpty() && reading.intent.removals.isEmpty()) {
        (void)AtomicFileWriter::removeFile(reading.path);
        return Status::success();
    }
    if (Status removed = AtomicFileWriter::removeFile(reading.path); !removed) {
        if (AtomicFileWriter::dropUnitRecord(reading.path))
            return Status::success();
        return Status::fail(0, failedAt(reading.path, removed));
    }
    return Status::success();
}

Result<QString> UnitIntent::setAside(const QString &folder, const QString &code)
{
    const QString path = recordIn(folder, code);
    if (path.isEmpty())
        return QString();
    QString aside = path + QStringLiteral(".damaged");
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = path + QStringLiteral(".damaged%1").arg(n);
    if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) != 0)
        return Result<QString>::fail(0, entryName(path) + QStringLiteral(": ") + qt_error_string(errno));
    // Kept on purpose: a record set aside is never acted on, under either name.
    (void)AtomicFileWriter::syncFolder(folder);
    return entryName(aside);
}

QString UnitIntent::pending(const QString &folder, const QString &path) const
{
    const QDir dir(folder);
    const QString name = QFileInfo(path).fileName();
    // Tournament files are found without regard to case, so are they here.
    // The removals come after the renames, and a later rename of the same
    // file after an earlier one.
    for (const QString &removed : removals)
        if (removed.compare(name, Qt::CaseInsensitive) == 0)
            return {};
    for (auto r = renames.crbegin(); r != renames.crend(); ++r) {
        if (r->target.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        const QString temporary = dir.filePath(r->temporary);
        if (QFileInfo::exists(temporary))
            return temporary;
        break;
    }
    return path;
}

void UnitIntent::redirect(const QString &folder, TournamentFileNames &n) const
{
    for (QString *name : {&n.header, &n.players, &n.matches, &n.roundStatus, &n.schedule, &n.playoff, &n.log,
                          &n.preRegistrations, &n.pods, &n.penalties, &n.judges, &n.teams, &n.preRegisteredTeams,
                          &n.teamMatches, &n.teamSchedule, &n.eventNumbers, &n.tableStarts, &n.qualifiers})
        *name = pending(folder, *name);
}

} // namespace scv
