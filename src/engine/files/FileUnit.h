#pragma once

#include "common/Result.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace scv {

// The files one action rewrites or removes, gathered while the action runs
// and then written as one unit (AtomicFileWriter::writeAllBytes): after a
// failure or a kill at any instant the files are all as before or all as
// after. A file written twice is written once, with its last bytes, in the
// place of its last write. Every file lies in one folder.
class FileUnit
{
public:
    void write(const QString &path, const QByteArray &bytes);
    void remove(const QString &path);
    bool isEmpty() const { return m_files.isEmpty() && m_removals.isEmpty(); }
    const QList<QPair<QString, QByteArray>> &files() const { return m_files; }
    const QStringList &removals() const { return m_removals; }
    // The bytes gathered for path, or null when none are (a file the unit
    // removes has none).
    const QByteArray *gathered(const QString &path) const;
    bool removes(const QString &path) const { return m_removals.contains(path); }
    // Writes the unit and empties it. On failure the detail is the system's
    // description and every file is as it was.
    Status commit();

    // The unit of a whole organiser action, which a unit begun inside the
    // action takes over (takeGathered) so that its commit writes what the
    // action saved before it together with its own files, and tells whether
    // they were written.
    void markActionWide() { m_actionWide = true; }
    bool isActionWide() const { return m_actionWide; }
    // Moves out what was gathered; the unit stays, empty.
    FileUnit takeGathered();
    // Gives back what takeGathered() took, when it could not be written.
    void giveBack(FileUnit &&taken);

private:
    QList<QPair<QString, QByteArray>> m_files;
    QStringList m_removals;
    bool m_actionWide = false;
};

} // namespace scv
