#pragma once

#include "files/TextCodec.h"

#include <QDateTime>
#include <QHash>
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

    // A tournament chosen whose files did not all go.
    struct Left
    {
        QString code; // upper case, four characters
        // Its header file could not be deleted: nothing of it was, and it
        // opens as before. Otherwise the files below are left, and the
        // tournament is no longer listed.
        bool kept = false;
        QStringList files; // "<file>: <reason>" for each file left
    };
    // Deletes the files of the tournaments of codes, each header file first:
    // a tournament whose header cannot go keeps all its files, so that the
    // lists never show a tournament that has lost some of them. Returns the
    // tournaments whose files did not all go (read-only, in use), in the
    // order of codes; their files stay.
    static QList<Left> deleteTournaments(const QString &dataFolder, const QStringList &codes);
    // What the organiser is told of the tournaments left: each by its line
    // (lines maps a code to its line of the clean-up lists), whether it was
    // kept whole, and the files left with why, in English or Japanese.
    static QString leftText(const QList<Left> &left, const QHash<QString, QString> &lines, bool japanese);
};

} // namespace scv
