#pragma once

#include "common/Result.h"
#include "files/TournamentFileNames.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace scv {

// The intent of a save that rewrites several files of a tournament as one
// unit: a small file beside them ("<code>unit.dat") naming the temporary
// files to rename over their targets and the files to remove, by their names
// in that folder. AtomicFileWriter writes and syncs it after every temporary
// file exists and before the first rename, and removes it after the last;
// so while it is there, each rename is either done or its temporary file is
// still waiting. The next opening completes it before reading anything, and
// a reading that must not write looks through it to the waiting files.
struct UnitIntent
{
    struct Rename
    {
        QString temporary;
        QString target;
    };
    QList<Rename> renames;
    QStringList removals;

    // The intent file of the tournament whose files begin with code (four
    // characters, blank padded), found without regard to case.
    static QString pathFor(const QString &folder, const QString &code);
    QByteArray toBytes() const;
    // Nothing when the bytes are not a whole intent.
    static std::optional<UnitIntent> parse(const QByteArray &bytes);

    // The intent an interrupted save of the tournament of code left in
    // folder; nothing when there is none or it cannot be read.
    static std::optional<UnitIntent> find(const QString &folder, const QString &code);
    // Completes an interrupted save of the tournament of code: renames the
    // temporary files still waiting, removes the files named, syncs the
    // folder and removes the intent. An intent that cannot be read is removed
    // (the files it would have replaced are still the previous ones; their
    // temporaries go with the stale ones). On failure (a rename refused) the
    // detail is the system's description and the intent stays for the next
    // opening.
    static Status completeInterrupted(const QString &folder, const QString &code);

    // The file that holds what path (in folder) holds once the unit is
    // complete: its waiting temporary file, an empty path for a file the unit
    // removes, otherwise path itself.
    QString pending(const QString &folder, const QString &path) const;
    // Every name of names replaced by its pending file.
    void redirect(const QString &folder, TournamentFileNames &names) const;
};

} // namespace scv
