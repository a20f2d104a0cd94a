#pragma once

#include "common/Result.h"
#include "files/TextCodec.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

namespace scv {

// The one way a whole file is rewritten: the bytes go to a temporary file
// beside the target ("<target>.XXXXXX"), which is synced to the disk and then
// replaces the target; the folder is synced after the rename. A failure (no
// space, a file-size limit) leaves the previous file untouched and no
// temporary file behind; a folder that cannot be synced after the rename
// fails the write too, and a tournament's file then goes back to what it
// held.
class AtomicFileWriter
{
public:
    // Writes bytes to path. On failure the detail is the system's description.
    // A file of a tournament whose earlier unit was left unfinished is
    // written only once that unit is completed (a failure to complete it
    // refuses the write, marked as an unfinished save).
    static Status writeBytes(const QString &path, const QByteArray &bytes);
    // Rewrites several files of one folder as one unit and removes the files
    // named in removals. Every new file is written and synced beside its
    // target first; then the unit's intent (UnitIntent, "<code>unit.dat",
    // named by the first four characters of the first file's name) lists the
    // renames and removals, the targets are replaced and the intent goes
    // again. An earlier unit of the tournament left unfinished is completed
    // first. A failed write leaves every file as it was. A failed rename or
    // removal puts back what was done, by a unit of its own whose intent
    // replaces this one's; when nothing can be put back, the unit is tried
    // once more to its end. A kill at any instant leaves an intent that the
    // next opening completes, ending with all old or all new files. On
    // failure the detail is the system's description; the failure is marked
    // as an unfinished save when the files are neither as they were nor as
    // the unit meant and the intent waits for the next opening, or when what
    // was put back is not sure to last (its folder could not be synced).
    // Such a failure says which way the next opening ends the unit
    // (Failure::endsAsSaved) only when a power cut cannot change it.
    static Status writeAllBytes(const QList<QPair<QString, QByteArray>> &files, const QStringList &removals = {});
    // Encodes lines with codec, each followed by CR LF, and writes them.
    static Status writeLines(const QString &path, const QStringList &lines, const TextCodec &codec);

    // The file-system steps of the writers, the appender and the completion of
    // an interrupted unit. Only the tests that stop a save part-way (a kill,
    // a full disk at one step) look at them.
    enum class Step { Create, Write, Sync, Rename, Remove, SyncFolder };
    // Called before each step with the file or folder concerned; a non-zero
    // return fails the step with that errno value, as the system would.
    using StepSeam = std::function<int(Step step, const QString &path)>;
    // Sets the seam for the whole process (an empty one: none). Test
    // programs only; never set while a save runs.
    static void setStepSeam(StepSeam seam);

    // Whether files and folders are synced to the disk: on unless a program
    // turns it off. Only test programs that are killed on purpose and never
    // lose power do, so that their runs take as long as they were measured.
    static void setSyncing(bool on);

    // Takes away the record of a unit whose work is done (UnitIntent): removes
    // it, or when its removal is refused, replaces it by a record that names
    // nothing, so that completing it later cannot touch a file written
    // after it. False when neither can be done and the record stands.
    static bool dropUnitRecord(const QString &path);

    // Renames from over to, as one step of a unit.
    static Status renameOver(const QString &from, const QString &to);
    // Removes path; a file that is not there counts as removed.
    static Status removeFile(const QString &path);
    // Syncs the folder, so that renames and removals in it survive a power
    // cut. A file system that cannot sync folders is not an error; a disk
    // that refuses the sync (an I/O error) is, with the system's description:
    // what was renamed or removed in the folder is not sure to last.
    [[nodiscard]] static Status syncFolder(const QString &folder);
};

// Appends to the files that grow line by line (log, journals, players file):
// each line is encoded, written with CR LF and synced to the disk before
// returning, so that a line reported stored survives a power cut. A failed
// append leaves the file as it was; a line an interruption cut short stays
// on a line of its own. An earlier unit of the tournament left waiting whose
// record names the file (a journal it removes) is completed first, so that
// it never takes the new lines away; a failure to complete it refuses the
// append (marked as an unfinished save).
class LineAppender
{
public:
    static Status appendLine(const QString &path, const QString &line, const TextCodec &codec);
    static Status appendLines(const QString &path, const QStringList &lines, const TextCodec &codec);
    // Takes back what was appended to path since it held size bytes: cuts
    // it to that length and syncs it (the steps Write and Sync), so that the
    // lines are gone for good, then removes it when it was empty or not
    // there (the step Remove; refused, an empty file stays). On failure the
    // detail is the system's description and the lines stand.
    static Status takeBack(const QString &path, qint64 size);
};

} // namespace scv
