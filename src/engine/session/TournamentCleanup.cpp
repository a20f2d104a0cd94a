#include "session/TournamentCleanup.h"

#include "files/AtomicFileWriter.h"
#include "files/TournamentFileSet.h"
#include "files/TournamentFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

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

QList<TournamentCleanup::Left> TournamentCleanup::deleteTournaments(const QString &dataFolder, const QStringList &codes)
{
    QList<Left> left;
    const QDir folder(dataFolder);
    for (const QString &code : codes) {
        const Result<QString> normalized = TournamentFiles::normalizeCode(code);
        if (!normalized)
            continue;
        QStringList names = TournamentFileSet::ownFiles(dataFolder, normalized.value());
        // The header first: while it stays, the tournament is listed, and
        // listed it must open.
        std::stable_partition(names.begin(), names.end(), [](const QString &name) {
            return name.mid(4).compare(QLatin1String("fast.dat"), Qt::CaseInsensitive) == 0;
        });
        Left tournament{normalized.value().toUpper(), false, {}};
        for (const QString &name : std::as_const(names)) {
            const Status removed = AtomicFileWriter::removeFile(folder.filePath(name));
            if (removed)
                continue;
            tournament.files << name + QStringLiteral(": ") + removed.failure().detail;
            if (name == names.constFirst() &&
                name.mid(4).compare(QLatin1String("fast.dat"), Qt::CaseInsensitive) == 0) {
                tournament.kept = true;
                break;
            }
        }
        if (!tournament.files.isEmpty())
            left.append(tournament);
    }
    // The deletions are made to last; a folder that cannot be synced leaves
    // them to the system, as nothing deleted can be put back.
    (void)AtomicFileWriter::syncFolder(dataFolder);
    return left;
}

QString TournamentCleanup::leftText(const QList<Left> &left, const QHash<QString, QString> &lines, bool japanese)
{
    using namespace Qt::StringLiterals;
    QString text = japanese ? u"選択したトーナメントの一部を削除できませんでした。"_s
                            : u"Not every tournament chosen could be deleted."_s;
    for (const Left &tournament : left) {
        const QString line = lines.value(tournament.code, tournament.code);
        text += u"\r"_s;
        if (tournament.kept)
            text += japanese ? line + u"：削除されていません。元のまま残っています。"_s
                             : line + u": not deleted; it is kept as it was."_s;
        else
            text += japanese ? line + u"：削除されましたが、次のファイルがデータフォルダーに残っています。"_s
                             : line + u": deleted, but these of its files are left in the data folder:"_s;
        for (const QString &file : tournament.files)
            text += u"\r"_s + file;
    }
    return text;
}

} // namespace scv
