#pragma once

#include "common/Result.h"
#include "files/TournamentFileNames.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace scv {

struct UnitIntentReading;

// The intent of a save that rewrites several files of a tournament as one
// unit: a small file beside them ("<code>unit.dat") naming the temporary
// files to rename over their targets and the files to remove, by their names
// in that folder. AtomicFileWriter writes and syncs it after every temporary
// file exists and before the first rename, and removes it after the last;
// so while it is there, each rename is either done or its temporary file is
// still waiting. The next opening completes it before reading anything, and
// a reading that must not write looks through it to the waiting files.
//
// A record is acted on only when it is whole, a plain file of sensible size,
// and names nothing but the tournament's own files and the temporary names
// its writer makes of them ("<own file>.XXXXXX"); anything else is damaged
// and is never completed, dropped or looked through without the organiser.
struct UnitIntent
{
    struct Rename
    {
        QString temporary;
        QString target;
    };
    QList<Rename> renames;
    QStringList removals;

    // Where the writer puts the intent of the tournament whose files begin
    // with code (four characters, blank padded), found without regard to case.
    static QString pathFor(const QString &folder, const QString &code);
    // Whether an intent of the tournament of code may be in folder, by two
    // lookups of the names the writer gives it (no listing of the folder):
    // false means there is none to complete before a write.
    static bool mayBeWaiting(const QString &folder, const QString &code);
    QByteArray toBytes() const;
    // Nothing when the bytes are not a whole intent.
    static std::optional<UnitIntent> parse(const QByteArray &bytes);
    // Whether every name is the tournament's own file (never its intent, open
    // marker or lock) or a temporary name the writer makes of its target.
    bool namesOnlyOwnFilesOf(const QString &code) const;
    // Whether a record of the tournament of code may name the file name: one
    // of its own files but its intent, open marker and lock, or the folder's
    // playoff listing. A record naming anything else is never acted on.
    static bool mayName(const QString &name, const QString &code);

    // What lies where the intent of the tournament of code would be.
    using Reading = UnitIntentReading;
    static Reading read(const QString &folder, const QString &code);

    // The whole intent an interrupted save of the tournament of code left in
    // folder; nothing when there is none or it is damaged.
    static std::optional<UnitIntent> find(const QString &folder, const QString &code);
    // Completes an interrupted save of the tournament of code: renames the
    // temporary files still waiting, removes the files named, syncs the
    // folder and removes the intent. On failure nothing more is done, the
    // intent stays for another attempt and the detail is "<file>: <reason>",
    // the file that stands in the way (for a damaged intent, the intent).
    // An intent whose removal is refused is emptied instead (one that names
    // nothing may stay); only when that fails too does it stand in the way.
    static Status completeInterrupted(const QString &folder, const QString &code);
    // Moves a damaged intent of the tournament of code aside, to
    // "<its name>.damaged" (numbered when that exists), so that the
    // tournament opens with its files as they are. The new name, or the
    // failure "<file>: <reason>".
    static Result<QString> setAside(const QString &folder, const QString &code);

    // The file that holds what path (in folder) holds once the unit is
    // complete: its waiting temporary file, an empty path for a file the unit
    // removes, otherwise path itself.
    QString pending(const QString &folder, const QString &path) const;
    // Every name of names replaced by its pending file.
    void redirect(const QString &folder, TournamentFileNames &names) const;
};

struct UnitIntentReading
{
    enum class State { None, Whole, Damaged };
    State state = State::None;
    UnitIntent intent; // Whole
    QString path;      // Whole or Damaged: the entry found
    QString reason;    // Damaged: why it cannot be used
};

} // namespace scv
