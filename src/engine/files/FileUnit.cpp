#include "files/FileUnit.h"

#include "files/AtomicFileWriter.h"

#include <utility>

namespace scv {

void FileUnit::write(const QString &path, const QByteArray &bytes)
{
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

const QByteArray *FileUnit::gathered(const QString &path) const
{
    for (const QPair<QString, QByteArray> &file : m_files)
        if (file.first == path)
            return &file.second;
    return nullptr;
}

FileUnit FileUnit::takeGathered()
{
    FileUnit taken;
    taken.m_files = std::exchange(m_files, {});
    taken.m_removals = std::exchange(m_removals, {});
    return taken;
}

void FileUnit::giveBack(FileUnit &&taken)
{
    // What was saved again since keeps its later bytes; the rest goes first,
    // in its place before the later files.
    QList<QPair<QString, QByteArray>> files;
    for (const QPair<QString, QByteArray> &file : taken.m_files)
        if (gathered(file.first) == nullptr && !removes(file.first))
            files.append(file);
    QStringList removals;
    for (const QString &path : taken.m_removals)
        if (gathered(path) == nullptr && !removes(path))
            removals.append(path);
    m_files = files + m_files;
    m_removals = removals + m_removals;
}

Status FileUnit::commit()
{
    const Status written = AtomicFileWriter::writeAllBytes(m_files, m_removals);
    m_files.clear();
    m_removals.clear();
    return written;
}

} // namespace scv
