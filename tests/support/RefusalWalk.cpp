#include "support/RefusalWalk.h"

#include "files/AtomicFileWriter.h"
#include "files/TournamentFiles.h"
#include "session/ProgramContext.h"
#include "session/ResultJournal.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <memory>
#include <optional>

namespace scv::test {

namespace {

using Step = AtomicFileWriter::Step;

// Whether a file of the data folder is one of the tournament's own, written
// by a command (not the log, the open marker nor a unit's record, which a
// save writes on its way).
bool isWrittenFile(const QString &name)
{
    const QString stem = name.mid(4).toLower();
    return !stem.startsWith(QLatin1String("log")) && !stem.startsWith(QLatin1String("act")) &&
           !stem.startsWith(QLatin1String("unit"));
}

// The target of a step: a whole file is written beside it as "<target>.XXXXXX".
QString targetOf(const QString &path)
{
    const QFileInfo info(path);
    QString name = info.fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0 && name.size() - dot == 7 && name.left(dot).contains(QLatin1Char('.')))
        name = name.left(dot);
    return name;
}

// Records the tournament files the program begins to write while it lives,
// each with the number of times it is written (the files of the data folder:
// the program's own settings are not the tournament's).
class WrittenFiles
{
public:
    explicit WrittenFiles(const QString &dataFolder)
    {
        AtomicFileWriter::setStepSeam([this, dataFolder](Step step, const QString &path) {
            if (step == Step::Create && QFileInfo(path).absolutePath() == QFileInfo(dataFolder).absoluteFilePath() &&
                isWrittenFile(targetOf(path))) {
                if (!m_files.contains(targetOf(path)))
                    m_files.append(targetOf(path));
                ++m_times[targetOf(path)];
            }
            return 0;
        });
    }
    ~WrittenFiles() { AtomicFileWriter::setStepSeam({}); }
    QStringList files() const { return m_files; }
    int times(const QString &file) const { return m_times.value(file); }

private:
    QStringList m_files;
    QMap<QString, int> m_times;
};

// Refuses the writes of the file named from its first (or a later) one on,
// as a disk that fills up does.
class RefusedFile
{
public:
    RefusedFile(const QString &name, int fromWrite)
    {
        AtomicFileWriter::setStepSeam([name, fromWrite, writes = 0](Step step, const QString &path) mutable {
            if (targetOf(path).compare(name, Qt::CaseInsensitive) != 0)
                return 0;
            if (step == Step::Create)
                ++writes;
            return step == Step::Write && writes >= fromWrite ? ENOSPC : 0;
        });
    }
    ~RefusedFile() { AtomicFileWriter::setStepSeam({}); }
};

// The data folder's files but the log, the open marker and a unit's record.
QMap<QString, QByteArray> recordFiles(const QString &folder)
{
    QMap<QString, QByteArray> files = folderSnapshot(folder);
    for (auto it = files.begin(); it != files.end();) {
        if (isWrittenFile(it.key()) && it.key().size() > 4)
            ++it;
        else
            it = files.erase(it);
    }
    return files;
}

QByteArray logOf(const QString &folder)
{
    const QMap<QString, QByteArray> files = folderSnapshot(folder);
    for (auto it = files.begin(); it != files.end(); ++it) {
        if (it.key().mid(4).toLower().startsWith(QLatin1String("log")))
            return it.value();
    }
    return {};
}

// Every record file written from data into folder by the program's writers.
QMap<QString, QByteArray> writtenFrom(TournamentData data, const TextCodec &codec, const QString &folder)
{
    data.dataFolder = folder;
    data.files = TournamentFiles::fileNames(folder, data.tournamentCode);
    const TournamentFiles files(codec);
    (void)files.saveRoundStatus(data);
    (void)files.saveHeader(data);
    (void)files.savePlayers(data);
    (void)files.savePreRegistrations(data);
    (void)files.saveTeams(data);
    (void)files.savePreRegisteredTeams(data);
    (void)files.saveMatches(data);
    (void)files.saveSchedules(data);
    (void)files.savePods(data);
    (void)files.savePenalties(data);
    (void)files.saveTableStarts(data);
    (void)files.savePlayoff(data);
    (void)files.saveQualifiers(data);
    return folderSnapshot(folder);
}

// The program on a fresh copy of the command's fixture, as the command adjusts it.
std::unique_ptr<ListingProgram> programFor(const WalkCommand &command)
{
    if (command.build || !command.adjust)
        return std::make_unique<ListingProgram>(QString::fromLatin1(command.fixture), command.build);
    return std::make_unique<ListingProgram>(QString::fromLatin1(command.fixture), [&command](const QString &folder) {
        copyFolderFiles(testDataFolder() + QStringLiteral("/listings/") + QString::fromLatin1(command.fixture) +
                            QStringLiteral("/input"),
                        folder);
        const TextCodec codec;
        LoadOptions options;
        options.writeBack = false;
        Result<TournamentData> read = TournamentFiles(codec).loadAll(folder, QStringLiteral("LIST"), options);
        QVERIFY2(read.ok(), read.ok() ? "" : qPrintable(read.failure().detail));
        TournamentData data = read.value();
        command.adjust(data);
        (void)writtenFrom(data, codec, folder);
    });
}

void answerAsked(ScriptedPrompter &prompter, const WalkCommand &command)
{
    for (const auto &[number, answer] : command.asked)
        prompter.answerWhenever(number, answer);
}

} // namespace

std::optional<TournamentData> recordsOnDisk(const TournamentSession &session)
{
    const TournamentData &held = session.data();
    LoadOptions options;
    options.writeBack = false;
    const TournamentFiles files(session.context().codec);
    const Result<TournamentData> read = files.loadAll(held.dataFolder, held.tournamentCode, options);
    if (!read)
        return std::nullopt;
    // The results of the current round entered so far are on disk in its
    // journals, which the results window reads back into the tables.
    TournamentData onDisk = read.value();
    (void)ResultJournal(held.dataFolder, held.tournamentCode, session.context().codec)
        .replay(onDisk, onDisk.roundStatus.currentRound);
    return onDisk;
}

std::unique_ptr<ListingProgram> reopenedCopy(const ListingProgram &program)
{
    const QMap<QString, QByteArray> files = folderSnapshot(program.folders.dataFolder());
    return std::make_unique<ListingProgram>(QString(), [&files](const QString &folder) {
        for (auto it = files.begin(); it != files.end(); ++it) {
            const QString stem = it.key().mid(4).toLower();
            if (stem.startsWith(QLatin1String("act")) || it.key().contains(QLatin1String("lock"), Qt::CaseInsensitive))
                continue;
            QFile copy(QDir(folder).filePath(it.key()));
            QVERIFY2(copy.open(QIODevice::WriteOnly) && copy.write(it.value()) == it.value().size(),
                     qPrintable(it.key()));
        }
    });
}

QStringList recordsUnlikeFiles(const TournamentSession &session)
{
    const TournamentData &held = session.data();
    const std::optional<TournamentData> onDisk = recordsOnDisk(session);
    if (!onDisk)
        return {QStringLiteral("the files cannot be read")};
    QTemporaryDir heldFolder;
    QTemporaryDir readFolder;
    const QMap<QString, QByteArray> fromMemory = writtenFrom(held, session.context().codec, heldFolder.path());
    const QMap<QString, QByteArray> fromDisk = writtenFrom(*onDisk, session.context().codec, readFolder.path());
    QStringList unlike;
    for (auto it = fromMemory.begin(); it != fromMemory.end(); ++it) {
        if (fromDisk.value(it.key()) != it.value())
            unlike << it.key();
    }
    for (auto it = fromDisk.begin(); it != fromDisk.end(); ++it) {
        if (!fromMemory.contains(it.key()))
            unlike << it.key();
    }
    return unlike;
}

void walkCommand(const WalkCommand &command)
{
    // With room on the disk: the files the command writes, and what it tells.
    // Each file refused from its first write on; a file written twice (by
    // a unit of its own inside the action, then again) also from its second,
    // after a part of the action reached the disk.
    QList<QPair<QString, int>> refusals;
    {
        const std::unique_ptr<ListingProgram> opened = programFor(command);
        ListingProgram &program = *opened;
        QVERIFY2(program.isOpen(), command.name);
        command.prepare(program);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        program.prompter.reset();
        answerAsked(program.prompter, command);
        for (const int told : command.toldWhenSaved)
            program.prompter.answerWhenever(told, Prompter::Answer::Ok);
        {
            WrittenFiles recorder(program.folders.dataFolder());
            command.act(program);
            for (const QString &file : recorder.files()) {
                refusals.append({file, 1});
                if (recorder.times(file) > 1)
                    refusals.append({file, 2});
            }
        }
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QVERIFY2(!refusals.isEmpty(), command.name);
        for (const int told : command.toldWhenSaved)
            QVERIFY2(program.prompter.shownNumbers().contains(told),
                     qPrintable(QStringLiteral("%1: message %2 not told").arg(QLatin1String(command.name)).arg(told)));
    }

    for (const auto &[refused, fromWrite] : refusals) {
        const QString run =
            QStringLiteral("%1, %2 refused from write %3").arg(QLatin1String(command.name), refused).arg(fromWrite);
        const std::unique_ptr<ListingProgram> opened = programFor(command);
        ListingProgram &program = *opened;
        QVERIFY2(program.isOpen(), qPrintable(run));
        command.prepare(program);
        QVERIFY2(program.prompter.verify(), qPrintable(run + QLatin1Char('\n') + program.problems()));
        program.prompter.reset();
        const QString folder = program.folders.dataFolder();
        const QMap<QString, QByteArray> filesBefore = recordFiles(folder);
        const QByteArray logBefore = logOf(folder);
        answerAsked(program.prompter, command);
        program.prompter.answerWhenever(0, Prompter::Answer::Ok);
        {
            RefusedFile refuse(refused, fromWrite);
            command.act(program);
        }
        QVERIFY2(program.prompter.verify(), qPrintable(run + QLatin1Char('\n') + program.problems()));

        // Told once, and nothing of the success.
        const QString reason = qt_error_string(ENOSPC);
        QStringList tellings;
        for (const ScriptedPrompter::Shown &shown : program.prompter.shown()) {
            if (shown.text.contains(reason))
                tellings << shown.text;
            QVERIFY2(!command.toldWhenSaved.contains(shown.number),
                     qPrintable(QStringLiteral("%1: told %2").arg(run).arg(shown.number)));
            QVERIFY2(shown.number != 0 || shown.text.contains(reason) || command.toldAnyway.contains(shown.text),
                     qPrintable(QStringLiteral("%1: told \"%2\"").arg(run, shown.text)));
        }
        QVERIFY2(tellings.size() == 1, qPrintable(QStringLiteral("%1: told %2 times: %3")
                                                      .arg(run)
                                                      .arg(tellings.size())
                                                      .arg(tellings.join(QStringLiteral(" | ")))));
        const QString told = tellings.first();
        QVERIFY2(!told.trimmed().endsWith(reason), qPrintable(run + QStringLiteral(": the bare reason: ") + told));

        // What the files hold is what was told, and what the records hold.
        if (told.contains(QLatin1String("Nothing has been changed"))) {
            QVERIFY2(recordFiles(folder) == filesBefore, qPrintable(run + QStringLiteral(": a file changed")));
            QVERIFY2(logOf(folder) == logBefore, qPrintable(run + QStringLiteral(": a line was logged")));
        }
        const QStringList unlike = recordsUnlikeFiles(program.session());
        QVERIFY2(unlike.isEmpty(),
                 qPrintable(run + QStringLiteral(": the records differ from ") + unlike.join(QStringLiteral(", "))));
        if (command.check) {
            command.check(program);
            if (QTest::currentTestFailed())
                qWarning("%s", qPrintable(run));
        }
    }
}

void addWalkRows(const QList<WalkCommand> &commands)
{
    QTest::addColumn<int>("command");
    for (int c = 0; c < commands.size(); ++c)
        QTest::newRow(commands[c].name) << c;
}

void walkCurrentRow(const QList<WalkCommand> &commands)
{
    QFETCH(int, command);
    QVERIFY(command >= 0 && command < commands.size());
    walkCommand(commands[command]);
}

} // namespace scv::test
