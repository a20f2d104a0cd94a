#pragma once

#include "common/Result.h"
#include "files/TournamentData.h"

#include <QString>
#include <QStringList>

namespace scv {

class TournamentSession;

// Copies the open tournament's files into a folder the organiser chose and
// records the backup in the tournament's log. Every file of the tournament
// (TournamentFileSet) is copied, the result journals included, except the
// open marker and the lock, which belong to the running program. The copy
// replaces the folder's older copy of the tournament as a whole: its files
// that the tournament no longer has (journals of a round since completed)
// are removed, and so are the temporary files a backup cut short left there;
// a failure leaves the older copy as it was, with no log line written.
// While a save of the tournament is unfinished (its record waiting, or the
// session refusing writes) its files are a mix of old and new: no backup is
// made of them.
class TournamentBackup
{
public:
    enum class Stop {
        None,           // every file copied, the log line written
        IntoDataFolder, // message 1098: the target is the data folder itself
        NothingToDo,    // message 209
        CopyFailed,     // failure: the system's description; the folder is as it was
        SaveUnfinished  // failure: a save of the tournament is unfinished; nothing copied
    };
    struct Outcome
    {
        Stop stop = Stop::None;
        Failure failure;
        QStringList copied;
        // None: the record of the copy's unit that the backup folder keeps
        // because the disk refused its removal, "<file>: <reason>"; else empty.
        QString recordLeft;
    };

    // The names of the files a backup of the tournament copies, sorted.
    static QStringList files(const QString &dataFolder, const QString &code);
    // The log line's text for the tournament's round status: "Backup saved ",
    // "Backup saved after round 2 " or "Backup saved after the draw of round 3 ".
    static QString logText(const RoundStatus &roundStatus);
    // Copies the session's open tournament into targetFolder.
    static Outcome run(TournamentSession &session, const QString &targetFolder);
};

} // namespace scv
