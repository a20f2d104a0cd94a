#include "session/TournamentBackup.h"

#include "files/AtomicFileWriter.h"
#include "files/SaveMessages.h"
#include "files/TournamentFileSet.h"
#include "files/UnitIntent.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace scv {

QStringList TournamentBackup::files(const QString &dataFolder, const QString &code)
{
    QStringList names = TournamentFileSet::ownFiles(dataFolder, code);
    // The marker and the lock say that this program has the tournament open;
    // a restored copy must not carry them, nor the intent of a save under way.
    names.removeIf([](const QString &name) {
        const QString stem = name.mid(4).toLower();
        return stem == QLatin1String("act.dat") || stem == QLatin1String("lock.dat") ||
               stem == QLatin1String("unit.dat");
    });
    return names;
}

QString TournamentBackup::logText(const RoundStatus &roundStatus)
{
    if (roundStatus.roundsCompleted < roundStatus.currentRound)
        return QStringLiteral("Backup saved after the draw of round %1 ").arg(roundStatus.currentRound);
    if (roundStatus.roundsCompleted == 0)
        return QStringLiteral("Backup saved ");
    return QStringLiteral("Backup saved after round %1 ").arg(roundStatus.roundsCompleted);
}

TournamentBackup::Outcome TournamentBackup::run(TournamentSession &session, const QString &targetFolder)
{
    Outcome outcome;
    const TournamentData &data = session.data();
    const QFileInfo target(targetFolder);
    const QFileInfo source(data.dataFolder);
    if (target.exists() && source.exists() && target.canonicalFilePath() == source.canonicalFilePath()) {
        outcome.stop = Stop::IntoDataFolder;
        outcome.failure = Failure{1098, {}};
        return outcome;
    }
    // A save left unfinished mixes the tournament's new files with its old
    // ones until the next opening completes it: such a copy would never
    // open. A record that names nothing more is no save under way.
    const UnitIntent::Reading record = UnitIntent::read(data.dataFolder, data.tournamentCode);
    const bool recordWaits = record.state == UnitIntent::Reading::State::Damaged ||
                             (record.state == UnitIntent::Reading::State::Whole &&
                              (!record.intent.renames.isEmpty() || !record.intent.removals.isEmpty()));
    if (session.hasUnfinishedSave() || recordWaits) {
        outcome.stop = Stop::SaveUnfinished;
        outcome.failure = Failure{0, SaveMessages::backupRefusedWhileUnfinished(session.context().language == 2)};
        return outcome;
    }
    const QStringList names = files(data.dataFolder, data.tournamentCode);
    if (names.isEmpty()) {
        outcome.stop = Stop::NothingToDo;
        outcome.failure = Failure{209, {}};
        return outcome;
    }
    if (!target.isDir()) {
        outcome.stop = Stop::CopyFailed;
        outcome.failure =
            Failure{0, QStringLiteral("Folder not found: %1").arg(QDir::toNativeSeparators(targetFolder))};
        return outcome;
    }
    const QDir from(data.dataFolder);
    const QDir to(targetFolder);
    QList<QPair<QString, QByteArray>> copies;
    for (const QString &name : names) {
        QFile file(from.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            outcome.stop = Stop::CopyFailed;
            outcome.failure = Failure{0, QStringLiteral("%1: %2").arg(file.fileName(), file.errorString())};
            return outcome;
        }
        copies.append({to.filePath(name), file.readAll()});
    }
    // The copy replaces the folder's older copy of the tournament whole: its
    // files that the tournament no longer has (above all the result journals
    // of a round since completed) go, or they would come back with it.
    QStringList removals;
    for (const QString &name : files(targetFolder, data.tournamentCode)) {
        if (!names.contains(name))
            removals << to.filePath(name);
    }
    // The temporary files of a backup cut short (the program killed while
    // it wrote) go first, each alone: they are nobody's files, and a record
    // naming them would be refused as damaged by the next backup or by an
    // opening of the copy. One the record of such a backup still waits for
    // stays for it.
    const std::optional<UnitIntent> waiting = UnitIntent::find(targetFolder, data.tournamentCode);
    for (const QString &name : to.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!TournamentFileSet::isOwnTemporary(name, data.tournamentCode))
            continue;
        const bool awaited =
            waiting && std::any_of(waiting->renames.cbegin(), waiting->renames.cend(),
                                   [&name](const UnitIntent::Rename &r) { return r.temporary == name; });
        if (!awaited)
            (void)AtomicFileWriter::removeFile(to.filePath(name));
    }
    // Every file is written before any replaces its older copy, and the
    // copies and removals are one unit: a failure or a kill leaves the older
    // backup as it was or the new one whole.
    const Status written = AtomicFileWriter::writeAllBytes(copies, removals);
    if (!written) {
        outcome.stop = Stop::CopyFailed;
        outcome.failure = written.failure();
        return outcome;
    }
    outcome.copied = names;
    // The record of the copy's unit has no place in the backup: copied back
    // with the files, it would be acted on by their opening. One whose
    // removal the disk refuses is named, with why.
    if (const QString left = UnitIntent::read(targetFolder, data.tournamentCode).path; !left.isEmpty()) {
        if (const Status removed = AtomicFileWriter::removeFile(left); !removed)
            outcome.recordLeft = QFileInfo(left).fileName() + QStringLiteral(": ") + removed.failure().detail;
    }
    // A log line that cannot be written does not undo the backup.
    (void)session.appendLog(logText(data.roundStatus));
    return outcome;
}

} // namespace scv
