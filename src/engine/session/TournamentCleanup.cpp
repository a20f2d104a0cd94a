#include "session/TournamentCleanup.h"

#include "files/TournamentFileSet.h"
#include "files/TournamentFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace scv {

QList<TournamentCleanup::Entry> TournamentCleanup::oldTournaments(const QString &dataFolder, const TextCodec &codec,
                                                                  const QDateTime &now)
{
    QList<Entry> list;
    if (dataFolder.isEmpty())
        return list;
    const QDir folder(dataFolder);
    const TournamentFiles files(codec);
    LoadOptions readOnly;
    readOnly.readingOtherTournament = true;
    readOnly.writeBack = false;
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : names) {
        if (name.size() != 12 || !name.endsWith(QLatin1String("fast.dat"), Qt::CaseInsensitive))
            continue;
        const QDateTime changed = QFileInfo(folder.filePath(name)).lastModified();
        if (!changed.isValid() || changed.addDays(AgeDays) > now)
            continue;
        const Result<QString> code = TournamentFiles::normalizeCode(name.left(4));
        if (!code)
            continue;
        TournamentData probe;
        probe.files = TournamentFiles::fileNames(dataFolder, code.value());
        if (!files.readHeader(probe, readOnly))
            continue;
        list.append(Entry{code.value(), probe.header.name});
    }
    return list;
}

QStringList TournamentCleanup::deleteTournaments(const QString &dataFolder, const QStringList &codes)
{
    QStringList left;
    const QDir folder(dataFolder);
    for (const QString &code : codes) {
        const Result<QString> normalized = TournamentFiles::normalizeCode(code);
        if (!normalized)
            continue;
        for (const QString &name : TournamentFileSet::ownFiles(dataFolder, normalized.value())) {
            if (!QFile::remove(folder.filePath(name)))
                left << name;
        }
    }
    return left;
}

} // namespace scv
