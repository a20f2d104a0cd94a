#pragma once

#include "common/Result.h"
#include "files/TextCodec.h"

#include <QList>
#include <QString>

namespace scv {

class TournamentFiles;

// The playoff listing of the data folder (qpnsepo.dat): the method by which
// the playoff was paired, then one entry per bracket slot in slot order
// (seed, entry number, name of at most 23 characters). One file per data
// folder, read only by the bracket printout.
struct PlayoffListing
{
    struct Entry
    {
        int seed = 0;
        int number = 0;
        QString name;
        bool operator==(const Entry &other) const = default;
    };
    // How the seed and the number are written: the pairing writes them as
    // quoted text, an exchange of entries and a rebuild as plain numbers. The
    // reader takes both.
    enum class NumberForm { Quoted, Plain };

    static constexpr int NameLength = 23;

    QString method;
    QList<Entry> entries;

    // The listing's path in a data folder.
    static QString path(const QString &dataFolder);
    // Rewrites the whole file through files (with the unit being gathered,
    // else at once); a failure keeps the previous file.
    static Status write(const TournamentFiles &files, const QString &path, const PlayoffListing &listing,
                        NumberForm form, const TextCodec &codec);
    // Reads the method and every entry up to the end of the file; fails when
    // the file cannot be read or an entry is cut short.
    static Result<PlayoffListing> read(const QString &path, const TextCodec &codec);

    bool operator==(const PlayoffListing &other) const = default;
};

} // namespace scv
