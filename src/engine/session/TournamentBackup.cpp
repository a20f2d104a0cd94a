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
    // it wrote) go with it.
    for (const QString &name : to.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (TournamentFileSet::isOwnTemporary(name, data.tournamentCode))
            removals << to.filePath(name);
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
    // A log line that cannot be written does not undo the backup.
    (void)session.appendLog(logText(data.roundStatus));
    return outcome;
}

} // namespace scv
