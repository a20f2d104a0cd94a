#pragma once

#include "common/Result.h"
#include "files/TournamentData.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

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
    // Whether writing the unit would change a file: one of its files holds
    // other bytes than the disk (and than alike gives it), or a file it
    // removes is there.
    bool changesFiles(const QHash<QString, QByteArray> &alike = {}) const;
    // Leaves out the files the disk holds already with the same bytes (or
    // that would get the bytes alike gives them) and the removals of files
    // that are not there, so that a unit that changes nothing writes
    // nothing. Nothing is left out while a record of a save cut short waits
    // in the folder (what it names is not yet what it will be).
    void leaveOutUnchanged(const QHash<QString, QByteArray> &alike = {});
    // Writes the unit and empties it. On failure the detail is the system's
    // description and every file is as it was.
    Status commit();

    // A records file gathered from data: the loader's rules that read it
    // are checked when the unit is written, on the records of the last such
    // write (a command changes its records step by step while it gathers;
    // what is written must open as a whole).
    void noteRecords(const QString &path, const TournamentData &data);
    const std::optional<TournamentData> &records() const { return m_records; }
    const QStringList &recordFiles() const { return m_recordFiles; }

    // The unit of a whole organiser action, which a unit begun inside the
    // action takes over (takeGathered) so that its commit writes what the
    // action saved before it together with its own files, and tells the
    // action whether they were written (innerCommitted).
    class Action
    {
    public:
        virtual ~Action() = default;
        // A unit begun inside the action wrote what it had taken over (with
        // files: whether it held anything to write), or could not (then
        // nothing of it reached the disk).
        virtual void innerCommitted(const Status &written, bool withFiles) = 0;
        // Once a write of the action was refused, every later one is: the
        // refusal, else null.
        virtual const Failure *refusal() const = 0;
    };
    void markActionWide(Action *action) { m_action = action; }
    bool isActionWide() const { return m_action != nullptr; }
    Action *action() const { return m_action; }
    // Moves out what was gathered; the unit stays, empty.
    FileUnit takeGathered();
    // Gives back what takeGathered() took, when the unit that took it was
    // dropped without writing.
    void giveBack(FileUnit &&taken);

private:
    QList<QPair<QString, QByteArray>> m_files;
    QStringList m_removals;
    std::optional<TournamentData> m_records;
    QStringList m_recordFiles;
    Action *m_action = nullptr;
};

} // namespace scv
