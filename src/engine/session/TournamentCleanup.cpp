#include "session/TournamentCleanup.h"

#include "files/AtomicFileWriter.h"
#include "files/TournamentFileSet.h"
#include "files/TournamentFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace scv {

namespace {

using namespace Qt::StringLiterals;

const QString HeaderStem = u"fast.dat"_s;
const QString RecordStem = u"gone.dat"_s;
const QString RoundStatusStem = u"rund.dat"_s;

bool hasStem(const QString &name, const QString &stem)
{
    return name.size() == 4 + stem.size() && name.mid(4).compare(stem, Qt::CaseInsensitive) == 0;
}

// The name in the header (or the deletion's record, which is the header
// renamed); empty when it cannot be read.
QString headerName(const TournamentFiles &files, const QString &dataFolder, const QString &code, const QString &path)
{
    LoadOptions readOnly;
    readOnly.readingOtherTournament = true;
    readOnly.writeBack = false;
    TournamentData probe;
    probe.files = TournamentFiles::fileNames(dataFolder, code);
    probe.files.header = path;
    if (!files.readHeader(probe, readOnly))
        return {};
    return probe.header.name;
}

} // namespace

QString TournamentCleanup::Entry::line(bool japanese) const
{
    QString text = code + QLatin1Char(' ') + name;
    if (unfinished)
        text += japanese ? u"（削除が完了していません）"_s : u" (deletion not finished)"_s;
    return text;
}

QString TournamentCleanup::deletionRecord(const QString &dataFolder, const QString &code)
{
    return TournamentFiles::tournamentFile(dataFolder, code, RecordStem);
}

QList<TournamentCleanup::Entry> TournamentCleanup::oldTournaments(const QString &dataFolder, const TextCodec &codec,
                                                                  const QDateTime &now)
{
    QList<Entry> list;
    if (dataFolder.isEmpty())
        return list;
    const QDir folder(dataFolder);
    const TournamentFiles files(codec);
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : names) {
        const bool header = hasStem(name, HeaderStem);
        if (!header && !hasStem(name, RecordStem))
            continue;
        const Result<QString> code = TournamentFiles::normalizeCode(name.left(4));
        if (!code)
            continue;
        if (header) {
            const QDateTime changed = QFileInfo(folder.filePath(name)).lastModified();
            if (!changed.isValid() || changed.addDays(AgeDays) > now)
                continue;
            const QString listed = headerName(files, dataFolder, code.value(), folder.filePath(name));
            if (listed.isNull())
                continue;
            list.append(Entry{code.value(), listed, false});
            continue;
        }
        // The record of a deletion cut short: its tournament is listed to be
        // deleted whatever its age, unless a tournament of the same code was
        // made since (its header is there), which the record does not
        // concern.
        if (QFile::exists(TournamentFiles::tournamentFile(dataFolder, code.value(), HeaderStem)))
            continue;
        list.append(Entry{code.value(), headerName(files, dataFolder, code.value(), folder.filePath(name)), true});
    }
    return list;
}

TournamentCleanup::Deletion TournamentCleanup::deleteTournaments(const QString &dataFolder, const QStringList &codes)
{
    Deletion deletion;
    const QDir folder(dataFolder);
    bool deletedAny = false;
    for (const QString &code : codes) {
        const Result<QString> normalized = TournamentFiles::normalizeCode(code);
        if (!normalized)
            continue;
        Left tournament;
        tournament.code = normalized.value().toUpper();
        const QString header = TournamentFiles::tournamentFile(dataFolder, normalized.value(), HeaderStem);
        const QString record = deletionRecord(dataFolder, normalized.value());
        if (QFile::exists(header)) {
            // The header becomes the deletion's record: from here on the
            // tournament is no longer one to open, and the clean-up lists it
            // until all of it is gone.
            if (const Status renamed = AtomicFileWriter::renameOver(header, record); !renamed) {
                tournament.kept = true;
                tournament.files << QFileInfo(header).fileName() + QStringLiteral(": ") + renamed.failure().detail;
                deletion.left.append(tournament);
                continue;
            }
            // The record must last before any other file goes; when it is not
            // sure to, the tournament is put back as it was (when even that
            // is refused, the deletion goes on, listed until it is finished).
            // The header put back is made to last too: refused, a power cut
            // may leave the record in its place, and the organiser is told.
            if (const Status synced = AtomicFileWriter::syncFolder(dataFolder);
                !synced && AtomicFileWriter::renameOver(record, header)) {
                tournament.kept = true;
                tournament.files << QDir::toNativeSeparators(dataFolder) + QStringLiteral(": ") +
                                        synced.failure().detail;
                if (const Status back = AtomicFileWriter::syncFolder(dataFolder); !back) {
                    tournament.putBackNotSure = true;
                    tournament.headerFile = QFileInfo(header).fileName();
                    tournament.recordFile = QFileInfo(record).fileName();
                }
                deletion.left.append(tournament);
                continue;
            }
        } else if (!QFile::exists(record)) {
            continue;
        }
        deletedAny = true;
        // Its own files, the temporary files a write cut short left beside
        // them, and a damaged save record its opening set aside.
        QStringList names;
        for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
            if (TournamentFileSet::isOwnFile(name, normalized.value()) ||
                TournamentFileSet::isOwnTemporary(name, normalized.value()) ||
                TournamentFileSet::isSetAsideRecord(name, normalized.value()))
                names << name;
        }
        // The round status last, and only once every other file went: while
        // it stays, no new tournament takes the code and the files left
        // behind.
        const auto roundStatus = std::stable_partition(
            names.begin(), names.end(), [](const QString &name) { return !hasStem(name, RoundStatusStem); });
        for (auto it = names.cbegin(); it != names.cend(); ++it) {
            if (it == roundStatus && !tournament.files.isEmpty())
                break;
            if (const Status removed = AtomicFileWriter::removeFile(folder.filePath(*it)); !removed)
                tournament.files << *it + QStringLiteral(": ") + removed.failure().detail;
        }
        // The record goes only once the removals last: until then a power
        // cut may bring a file back, which the record keeps listed.
        if (tournament.files.isEmpty()) {
            if (const Status synced = AtomicFileWriter::syncFolder(dataFolder); !synced)
                tournament.files << QDir::toNativeSeparators(dataFolder) + QStringLiteral(": ") +
                                        synced.failure().detail;
        }
        if (tournament.files.isEmpty()) {
            if (const Status removed = AtomicFileWriter::removeFile(record); !removed)
                tournament.files << QFileInfo(record).fileName() + QStringLiteral(": ") + removed.failure().detail;
        }
        if (!tournament.files.isEmpty())
            deletion.left.append(tournament);
    }
    // The records' removals are made to last too; refused, a power cut may
    // bring a record back, and the clean-up lists its tournament once more.
    if (deletedAny) {
        if (const Status synced = AtomicFileWriter::syncFolder(dataFolder); !synced)
            deletion.notSynced = synced.failure().detail;
    }
    return deletion;
}

QString TournamentCleanup::notDoneText(const Deletion &deletion, const QHash<QString, QString> &lines, bool japanese)
{
    QString text;
    if (!deletion.left.isEmpty()) {
        text = japanese ? u"選択したトーナメントの一部を削除できませんでした。"_s
                        : u"Not every tournament chosen could be deleted."_s;
    }
    for (const Left &tournament : deletion.left) {
        const QString line = lines.value(tournament.code, tournament.code);
        text += u"\r"_s;
        if (tournament.kept && tournament.putBackNotSure)
            text += japanese
                        ? line +
                              u"：削除されていません。ファイルは元に戻しましたが、データフォルダーを同期できない"
                              u"ため、電源が切れるとトーナメントの一覧から消え、クリーンアップに削除が完了して"
                              u"いないものとして表示されることがあります。その場合は選択せず、データフォルダーの "_s +
                              tournament.recordFile + u" の名前を "_s + tournament.headerFile + u" に戻してください。"_s
                        : line +
                              u": not deleted; its files are back as they were, but the data folder could not "
                              u"be synced: should the computer lose power now, the tournament may be missing "
                              u"from the tournament list and listed by Clean-up as a deletion not finished. "
                              u"Do not choose it then: rename "_s +
                              tournament.recordFile + u" in the data folder back to "_s + tournament.headerFile +
                              u"."_s;
        else if (tournament.kept)
            text += japanese ? line + u"：削除されていません。元のまま残っています。"_s
                             : line + u": not deleted; it is kept as it was."_s;
        else
            text += japanese ? line + u"：削除が完了していません。クリーンアップの一覧に残り、選択すると削除を"
                                      u"続けます。データフォルダーに次のものが残っています："_s
                             : line + u": its deletion is not finished; Clean-up lists it until it is, and choosing "
                                      u"it again goes on with it. These are left in the data folder:"_s;
        for (const QString &file : tournament.files)
            text += u"\r"_s + file;
    }
    if (!deletion.notSynced.isEmpty()) {
        if (!text.isEmpty())
            text += u"\r"_s;
        text += japanese ? u"データフォルダーを同期できませんでした："_s + deletion.notSynced +
                               u"\r削除がディスクに確定していないため、電源が切れると削除したトーナメントが"
                               u"クリーンアップの一覧に戻ることがあります。その場合はもう一度削除してください。"_s
                         : u"The data folder could not be synced: "_s + deletion.notSynced +
                               u"\rThe deletions are not yet sure to last: should the computer lose power now, a "
                               u"tournament deleted here may be listed by Clean-up again, to be deleted once more."_s;
    }
    return text;
}

} // namespace scv
