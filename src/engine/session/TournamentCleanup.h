#pragma once

#include "files/TextCodec.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace scv {

// Clean-up of a data folder: the tournaments whose header file has not
// changed for at least seven days, and the deletion of the ones chosen. Only
// a tournament's own files are deleted (TournamentFileSet).
class TournamentCleanup
{
public:
    static constexpr int AgeDays = 7;

    struct Entry
    {
        QString code; // upper case, four characters
        QString name; // the first value of the header file
        // The line of the clean-up lists: code, a blank, name.
        QString line() const { return code + QLatin1Char(' ') + name; }
    };

    // The tournaments of dataFolder whose header file was last changed at
    // least seven days before now. A header that cannot be read is passed over.
    static QList<Entry> oldTournaments(const QString &dataFolder, const TextCodec &codec, const QDateTime &now);

    // Deletes the files of the tournaments of codes. Returns the names of
    // files that could not be deleted (read-only, in use); they stay.
    static QStringList deleteTournaments(const QString &dataFolder, const QStringList &codes);
};

} // namespace scv
