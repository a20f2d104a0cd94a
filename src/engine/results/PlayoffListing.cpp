/*
 * Turns a playoff listing into text and back. Writing gathers the method's line and one line per
 * entry in memory, encodes them and hands the bytes to TournamentFiles. Reading decodes the whole
 * file first and takes the fields in the same order, so a change of order must be made in both.
 */
#include "results/PlayoffListing.h"

#include "files/SequentialText.h"
#include "files/TournamentFiles.h"

#include <QDir>
#include <QFile>

namespace scv {

QString PlayoffListing::path(const QString &dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("qpnsepo.dat"));
}

Status PlayoffListing::write(const TournamentFiles &files, const QString &path, const PlayoffListing &listing,
                             NumberForm form, const TextCodec &codec)
{
    SequentialTextWriter w;
    w.text(listing.method).endLine();
    for (const Entry &e : listing.entries) {
        if (form == NumberForm::Quoted)
            w.text(QString::number(e.seed)).text(QString::number(e.number));
        else
            w.integer(e.seed).integer(e.number);
        // The name is cut as it is written, so a listing with a longer name does not compare equal
        // to the one read back.
        w.text(e.name.left(NameLength)).endLine();
    }
    // Encoding comes before the file is touched, so a failure here leaves the previous listing in
    // place.
    Result<QByteArray> bytes = w.encode(codec);
    if (!bytes)
        return bytes.failure();
    return files.writeFile(path, bytes.value());
}

Result<PlayoffListing> PlayoffListing::read(const QString &path, const TextCodec &codec)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result<PlayoffListing>::fail(0, file.errorString());
    SequentialTextReader r(codec.decode(file.readAll()));
    PlayoffListing listing;
    const std::optional<QString> method = r.readText();
    if (!method)
        return Result<PlayoffListing>::fail(0, QStringLiteral("Input past end of file"));
    listing.method = *method;
    while (!r.atEnd()) {
        const std::optional<int> seed = r.readInt16();
        const std::optional<int> number = r.readInt16();
        const std::optional<QString> name = r.readText();
        if (!seed || !number || !name)
            return Result<PlayoffListing>::fail(0, QStringLiteral("Input past end of file"));
        listing.entries.append({*seed, *number, *name});
    }
    return listing;
}

} // namespace scv
