/*
 * Gathers file rewrites and removals in memory until commit hands them to AtomicFileWriter as one
 * unit. The latest call for a path wins, so a path is either written or removed, not both.
 * Gathered work can be moved out with takeGathered and merged back with giveBack when newer saves
 * may have arrived.
 */
#include "files/FileUnit.h"

#include "files/AtomicFileWriter.h"
#include "files/TournamentFileSet.h"
#include "files/UnitIntent.h"

#include <QFile>
#include <QFileInfo>
#include <utility>

namespace scv {

void FileUnit::write(const QString &path, const QByteArray &bytes)
{
    // A path written again moves to the end of the list, and its earlier bytes or removal are
    // dropped.
    m_files.removeIf([&path](const QPair<QString, QByteArray> &file) { return file.first == path; });
    m_removals.removeAll(path);
    m_files.append({path, bytes});
}

void FileUnit::remove(const QString &path)
{
    m_files.removeIf([&path](const QPair<QString, QByteArray> &file) { return file.first == path; });
    if (!m_removals.contains(path))
        m_removals.append(path);
}

// The pointer leads into m_files, so it holds only until that list next changes.
const QByteArray *FileUnit::gathered(const QString &path) const
{
    for (const QPair<QString, QByteArray> &file : m_files)
        if (file.first == path)
            return &file.second;
    return nullptr;
}

FileUnit FileUnit::takeGathered()
{
    // Each member is exchanged for an empty one, so this unit can gather new saves while the taken
    // one is dealt with.
    FileUnit taken;
    taken.m_files = std::exchange(m_files, {});
    taken.m_removals = std::exchange(m_removals, {});
    taken.m_records = std::exchange(m_records, std::nullopt);
    taken.m_recordFiles = std::exchange(m_recordFiles, {});
    return taken;
}

void FileUnit::noteRecords(const QString &path, const TournamentData &data)
{
    m_records = data;
    if (!m_recordFiles.contains(path))
        m_recordFiles.append(path);
}

void FileUnit::giveBack(FileUnit &&taken)
{
    // What was saved again since keeps its later bytes; the rest goes first,
    // in its place before the later files.
    QList<QPair<QString, QByteArray>> files;
    // With A and B taken, and B and C saved since, the result is the old A, then the new B and C.
    for (const QPair<QString, QByteArray> &file : taken.m_files)
        if (gathered(file.first) == nullptr && !removes(file.first))
            files.append(file);
    QStringList removals;
    for (const QString &path : taken.m_removals)
        if (gathered(path) == nullptr && !removes(path))
            removals.append(path);
    m_files = files + m_files;
    m_removals = removals + m_removals;
    // The records saved since are the later ones.
    if (!m_records)
        m_records = std::move(taken.m_records);
    for (const QString &path : std::as_const(taken.m_recordFiles))
        if (!m_recordFiles.contains(path))
            m_recordFiles.append(path);
}

namespace {

// Whether path holds bytes already; a file that cannot be read holds none.
bool holds(const QString &path, const QByteArray &bytes)
{
    // Comparing sizes first spares reading a file that cannot match.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() != bytes.size())
        return false;
    return file.readAll() == bytes;
}

// Whether a record of a save cut short may wait beside the files of paths
// (of one tournament, by the first that is not the folder's playoff listing).
bool recordMayWait(const QStringList &paths)
{
    // The first path that is not the folder listing decides; with listings alone the answer is
    // false.
    for (const QString &path : paths) {
        const QFileInfo info(path);
        if (!TournamentFileSet::isFolderListing(info.fileName()))
            return UnitIntent::mayBeWaiting(info.absolutePath(), info.fileName().left(4));
    }
    return false;
}

} // namespace

bool FileUnit::changesFiles(const QHash<QString, QByteArray> &alike) const
{
    for (const auto &[path, bytes] : m_files)
        if (!holds(path, bytes) && !(alike.contains(path) && alike.value(path) == bytes))
            return true;
    // exists() follows links and is false for a dangling one, so the link itself is asked about
    // too.
    for (const QString &path : m_removals)
        if (QFileInfo(path).exists() || QFileInfo(path).isSymLink())
            return true;
    return false;
}

void FileUnit::leaveOutUnchanged(const QHash<QString, QByteArray> &alike)
{
    QStringList paths = m_removals;
    for (const auto &file : std::as_const(m_files))
        paths << file.first;
    // Writing completes a waiting unit first, which may change files that match now, so nothing is
    // left out on the strength of a comparison made before that.
    if (recordMayWait(paths))
        return;
    m_files.removeIf([&alike](const QPair<QString, QByteArray> &file) {
        return (alike.contains(file.first) && alike.value(file.first) == file.second) || holds(file.first, file.second);
    });
    m_removals.removeIf([](const QString &path) { return !QFileInfo(path).exists() && !QFileInfo(path).isSymLink(); });
}

Status FileUnit::commit()
{
    // The unit is emptied whether or not the write succeeds, so a caller that wants to try again
    // must have kept its own copy.
    const Status written = AtomicFileWriter::writeAllBytes(m_files, m_removals);
    m_files.clear();
    m_removals.clear();
    m_records.reset();
    m_recordFiles.clear();
    return written;
}

} // namespace scv
