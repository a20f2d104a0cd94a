#include "files/UnitIntent.h"

#include "files/AtomicFileWriter.h"
#include "files/TournamentFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace scv {

namespace {

// The first line says what the file is, the last that it is whole.
constexpr char FirstLine[] = "Scorvane save unit 1";
constexpr char LastLine[] = "end";

bool isPlainName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\t')) &&
           !name.contains(QLatin1Char('\n')) && !name.contains(QLatin1Char('\r')) && name != QLatin1String(".") &&
           name != QLatin1String("..");
}

} // namespace

QString UnitIntent::pathFor(const QString &folder, const QString &code)
{
    return TournamentFiles::tournamentFile(folder, code, QStringLiteral("unit.dat"));
}

QByteArray UnitIntent::toBytes() const
{
    QByteArray bytes = QByteArray(FirstLine) + '\n';
    for (const Rename &r : renames)
        bytes += "rename\t" + r.temporary.toUtf8() + '\t' + r.target.toUtf8() + '\n';
    for (const QString &name : removals)
        bytes += "remove\t" + name.toUtf8() + '\n';
    bytes += QByteArray(LastLine) + '\n';
    return bytes;
}

std::optional<UnitIntent> UnitIntent::parse(const QByteArray &bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    if (lines.size() < 3 || !lines.last().isEmpty())
        return std::nullopt;
    lines.removeLast();
    if (lines.first() != FirstLine || lines.last() != LastLine)
        return std::nullopt;
    UnitIntent intent;
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        const QList<QByteArray> v = lines[i].split('\t');
        if (v.size() == 3 && v[0] == "rename") {
            const Rename r{QString::fromUtf8(v[1]), QString::fromUtf8(v[2])};
            if (!isPlainName(r.temporary) || !isPlainName(r.target))
                return std::nullopt;
            intent.renames.append(r);
        } else if (v.size() == 2 && v[0] == "remove") {
            const QString name = QString::fromUtf8(v[1]);
            if (!isPlainName(name))
                return std::nullopt;
            intent.removals.append(name);
        } else {
            return std::nullopt;
        }
    }
    return intent;
}

std::optional<UnitIntent> UnitIntent::find(const QString &folder, const QString &code)
{
    if (folder.isEmpty())
        return std::nullopt;
    QFile file(pathFor(folder, code));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parse(file.readAll());
}

Status UnitIntent::completeInterrupted(const QString &folder, const QString &code)
{
    if (folder.isEmpty())
        return Status::success();
    const QString path = pathFor(folder, code);
    if (!QFileInfo::exists(path))
        return Status::success();
    const std::optional<UnitIntent> intent = find(folder, code);
    if (intent) {
        const QDir dir(folder);
        for (const Rename &r : intent->renames) {
            // A temporary file that is gone was renamed before the interruption.
            if (!QFileInfo::exists(dir.filePath(r.temporary)))
                continue;
            if (Status renamed = AtomicFileWriter::renameOver(dir.filePath(r.temporary), dir.filePath(r.target));
                !renamed)
                return renamed;
        }
        for (const QString &name : intent->removals)
            if (Status removed = AtomicFileWriter::removeFile(dir.filePath(name)); !removed)
                return removed;
        AtomicFileWriter::syncFolder(folder);
    }
    return AtomicFileWriter::removeFile(path);
}

QString UnitIntent::pending(const QString &folder, const QString &path) const
{
    const QDir dir(folder);
    const QString name = QFileInfo(path).fileName();
    // Tournament files are found without regard to case, so are they here.
    // The removals come after the renames, and a later rename of the same
    // file after an earlier one.
    for (const QString &removed : removals)
        if (removed.compare(name, Qt::CaseInsensitive) == 0)
            return {};
    for (auto r = renames.crbegin(); r != renames.crend(); ++r) {
        if (r->target.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        const QString temporary = dir.filePath(r->temporary);
        if (QFileInfo::exists(temporary))
            return temporary;
        break;
    }
    return path;
}

void UnitIntent::redirect(const QString &folder, TournamentFileNames &n) const
{
    for (QString *name : {&n.header, &n.players, &n.matches, &n.roundStatus, &n.schedule, &n.playoff, &n.log,
                          &n.preRegistrations, &n.pods, &n.penalties, &n.judges, &n.teams, &n.preRegisteredTeams,
                          &n.teamMatches, &n.teamSchedule, &n.eventNumbers, &n.tableStarts, &n.qualifiers})
        *name = pending(folder, *name);
}

} // namespace scv
