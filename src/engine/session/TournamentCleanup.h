#pragma once

#include "common/Result.h"
#include "files/TextCodec.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace scv {

// Clean-up of a data folder: the tournaments whose header file has not
// changed for at least seven days, and the deletion of the ones chosen. Only
// a tournament's own files are deleted (TournamentFileSet), and the record
// the deletion keeps of itself. A deletion that began and did not end (a
// kill, a file that would not go) is listed until it is finished: at no
// instant are a tournament's files left neither listed for the organiser to
// open nor listed here to delete.
class TournamentCleanup
{
public:
    static constexpr int AgeDays = 7;

    struct Entry
    {
        QString code; // upper case, four characters
        QString name; // the first value of the header file
        // A deletion that began and was not finished: whatever is left of the
        // tournament goes when it is chosen again, whatever its age.
        bool unfinished = false;
        // The line of the clean-up lists: code, a blank, name (and, for an
        // unfinished deletion, that it is one, in English or Japanese).
        QString line(bool japanese = false) const;
    };

    // The tournaments of dataFolder whose header file was last changed at
    // least seven days before now, and those whose deletion was not
    // finished. A header that cannot be read is passed over.
    static QList<Entry> oldTournaments(const QString &dataFolder, const TextCodec &codec, const QDateTime &now);

    // The record a deletion keeps while it runs: the tournament's header,
    // renamed so that no list shows the tournament as one to open.
    static QString deletionRecord(const QString &dataFolder, const QString &code);

    // A tournament chosen whose files did not all go.
    struct Left
    {
        QString code; // upper case, four characters
        // Its header file could not be renamed: nothing of it was deleted,
        // and it opens as before. Otherwise its deletion is unfinished: the
        // files below are left, it is no longer listed to open, and the
        // clean-up lists it until its deletion is finished.
        bool kept = false;
        // Kept, but its header was put back while the data folder refused
        // its sync: a power cut may still leave it as a deletion begun, its
        // header under the record's name. The two file names, to be told.
        QStringList files; // "<file>: <reason>" for each file left, or the folder not synced
        bool putBackNotSure = false;
        QString headerFile;
        QString recordFile;
    };
    struct Deletion
    {
        QList<Left> left;
        // The data folder could not be synced once the deletions were done
        // (the system's reason): a power cut may still take some of them back,
        // and the clean-up then lists those tournaments again.
        QString notSynced;
        bool done() const { return left.isEmpty() && notSynced.isEmpty(); }
    };
    // Deletes the files of the tournaments of codes (their own files, and the
    // temporary files a write cut short left beside them). Each header file is
    // first renamed to the deletion's record (deletionRecord) and the folder
    // synced, then the other files go, the round status last (while it
    // stays, no new tournament takes the code), and the record last of all:
    // a tournament whose header cannot be renamed keeps all its files, and
    // one that loses only some of them stays listed to be deleted. Returns
    // the tournaments whose files did not all go (read-only, in use), in the
    // order of codes, and a final sync the folder refused.
    static Deletion deleteTournaments(const QString &dataFolder, const QStringList &codes);
    // What the organiser is told of a deletion not done: each tournament
    // left by its line (lines maps a code to its line of the clean-up
    // lists), whether it was kept whole or is listed until its deletion is
    // finished, and the files left with why; then a sync the folder refused,
    // in English or Japanese.
    static QString notDoneText(const Deletion &deletion, const QHash<QString, QString> &lines, bool japanese);
};

} // namespace scv
