#include "files/FileUnit.h"

#include "files/AtomicFileWriter.h"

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

Status FileUnit::commit()
{
    const Status written = AtomicFileWriter::writeAllBytes(m_files, m_removals);
    m_files.clear();
    m_removals.clear();
    return written;
}

} // namespace scv
