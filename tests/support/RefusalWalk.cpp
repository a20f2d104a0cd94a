#include "support/RefusalWalk.h"

#include "files/AtomicFileWriter.h"
#include "files/TournamentFiles.h"
#include "files/TournamentRecords.h"
#include "session/ProgramContext.h"
#include "session/ResultJournal.h"
#include "support/TestsOwnWrites.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>

namespace scv::test {

namespace {

using Step = AtomicFileWriter::Step;

// Whether a file of the data folder is one of the tournament's own, written
// by a command (not the log, the open marker nor a unit's record, which a
// save writes on its way, nor the work files of the reporting window, which
// marks its last run there whatever the disk does).
bool isWrittenFile(const QString &name)
{
    const QString stem = name.mid(4).toLower();
    return !stem.startsWith(QLatin1String("log")) && !stem.startsWith(QLatin1String("act")) &&
           !stem.startsWith(QLatin1String("unit")) && !name.startsWith(QLatin1String("qpnwork"));
}

// Whether a file of the data folder is the tournament's log.
bool isLog(const QString &name)
{
    return name.size() > 4 && name.mid(4).toLower().startsWith(QLatin1String("log"));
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
            if (step == Step::Create && QFileInfo(path).absolutePath() == QFileInfo(dataFolder).absoluteFilePath()) {
                if (isWrittenFile(targetOf(path))) {
                    if (!m_files.contains(targetOf(path)))
                        m_files.append(targetOf(path));
                    ++m_times[targetOf(path)];
                } else if (isLog(targetOf(path))) {
                    m_log = targetOf(path);
                }
            }
            return 0;
        });
    }
    ~WrittenFiles() { AtomicFileWriter::setStepSeam({}); }
    QStringList files() const { return m_files; }
    int times(const QString &file) const { return m_times.value(file); }
    // The log, when a line was appended to it; empty otherwise.
    QString log() const { return m_log; }

private:
    QStringList m_files;
    QMap<QString, int> m_times;
    QString m_log;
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
    const TestsOwnWrites comparison;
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

void answerAsked(ScriptedPrompter &prompter, const WalkCommand &command)
{
    for (const auto &[number, answer] : command.asked)
        prompter.answerWhenever(number, answer);
}

} // namespace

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

namespace {

// The place the organiser is in: the child window in front and the widget
// with the focus.
struct Place
{
    QPointer<QMdiSubWindow> frame;
    QPointer<QWidget> focus;
    QString window;
    QString focusName;
};

Place placeNow(const ListingProgram &program)
{
    Place place;
    place.frame = program.main().mdiArea()->activeSubWindow();
    if (place.frame && place.frame->isVisible() && place.frame->widget())
        place.window = place.frame->widget()->objectName();
    else
        place.frame.clear();
    place.focus = QApplication::focusWidget();
    if (place.focus)
        place.focusName = place.focus->objectName();
    return place;
}

QString describe(const QString &window, const QWidget *focus, const QString &focusName)
{
    const QString in = window.isEmpty() ? QStringLiteral("no window in front") : window;
    if (focus == nullptr && focusName.isEmpty())
        return in + QStringLiteral(", no focus");
    return in + QStringLiteral(", focus in ") + (focusName.isEmpty() ? QStringLiteral("<unnamed>") : focusName) +
           (focus != nullptr
                ? QStringLiteral(" (") + QLatin1String(focus->metaObject()->className()) + QStringLiteral(")")
                : QString());
}

// Keeps the place of the organiser's last key or mouse press while it lives:
// where his input ran the command.
class PressedPlace : public QObject
{
public:
    explicit PressedPlace(const ListingProgram &program) : m_program(program)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~PressedPlace() override { QCoreApplication::instance()->removeEventFilter(this); }
    const std::optional<Place> &place() const { return m_place; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A press the focused widget leaves goes up to its parents: the place
        // is the same at each of them.
        const QEvent::Type type = event->type();
        if ((type == QEvent::KeyPress || type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) &&
            event->spontaneous() && watched->isWidgetType())
            m_place = placeNow(m_program);
        return QObject::eventFilter(watched, event);
    }

private:
    const ListingProgram &m_program;
    std::optional<Place> m_place;
};

// After a refusal: the organiser is where his input ran the command, or
// where the row says the program leaves him.
void checkPlace(const ListingProgram &program, const WalkCommand &command, const Place &before, const QString &refused,
                int fromWrite, const QString &run)
{
    // The organiser's next key comes once the program has gone back to its
    // event loop: what it left to do there is done by then.
    settleEvents();
    const Place after = placeNow(program);
    // Left in the window the command ended in: any control of it may have
    // the focus.
    if (const QString window = command.windowAfterRefusal ? command.windowAfterRefusal(program) : QString();
        !window.isEmpty()) {
        QVERIFY2(after.window == window,
                 qPrintable(QStringLiteral("%1: the organiser is left in %2, not in %3")
                                .arg(run, describe(after.window, after.focus, after.focusName), window)));
        return;
    }
    const auto said = std::find_if(command.placesAfterRefusal.cbegin(), command.placesAfterRefusal.cend(),
                                   [&refused, fromWrite](const WalkPlace &place) {
                                       return place.refused.isEmpty() ||
                                              (refused.mid(4).compare(place.refused, Qt::CaseInsensitive) == 0 &&
                                               (place.fromWrite == 0 || place.fromWrite == fromWrite));
                                   });
    if (said != command.placesAfterRefusal.cend()) {
        const bool focusAsSaid = said->focus == nullptr || after.focusName == QLatin1String(said->focus) ||
                                 (QLatin1String(said->focus).isEmpty() && after.focus.isNull());
        QVERIFY2(after.window == said->window && focusAsSaid,
                 qPrintable(QStringLiteral("%1: the organiser is left in %2, not in %3")
                                .arg(run, describe(after.window, after.focus, after.focusName),
                                     describe(said->window, nullptr,
                                              said->focus ? QLatin1String(said->focus) : QStringLiteral("*")))));
        return;
    }
    const bool sameWindow = after.window == before.window && (before.frame.isNull() || after.frame == before.frame);
    const bool sameFocus =
        before.focus.isNull() ? after.focus.isNull() && before.focusName.isEmpty() : after.focus == before.focus;
    QVERIFY2(sameWindow && sameFocus, qPrintable(QStringLiteral("%1: the organiser is left in %2, not in %3")
                                                     .arg(run, describe(after.window, after.focus, after.focusName),
                                                          describe(before.window, before.focus, before.focusName))));
}

// The records the session holds, as the program's writers write them.
QMap<QString, QByteArray> heldRecords(const TournamentSession &session)
{
    QTemporaryDir folder;
    return writtenFrom(session.data(), session.context().codec, folder.path());
}

// How the command left the program, with room on the disk: the files, the
// records held, what was told, and the window in front with its focus.
struct Ending
{
    QMap<QString, QByteArray> files;
    QMap<QString, QByteArray> records;
    QStringList told;
    QString front;
};

} // namespace

void settleEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // What the windows closed leave to do (the window in front changing).
    QCoreApplication::processEvents();
}

QString inFront(const ListingProgram &program)
{
    const QMdiSubWindow *frame = program.main().mdiArea()->activeSubWindow();
    const QWidget *form = frame != nullptr && frame->isVisible() ? frame->widget() : nullptr;
    const QWidget *focus = QApplication::focusWidget();
    QString focused = QStringLiteral("none");
    if (focus != nullptr)
        focused =
            focus->objectName().isEmpty() ? QString::fromLatin1(focus->metaObject()->className()) : focus->objectName();
    return QStringLiteral("%1 / %2").arg(form != nullptr ? form->objectName() : QStringLiteral("none"), focused);
}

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
    // journals (those of pairing on enrollment too), which the results
    // window reads back into the tables.
    TournamentData onDisk = read.value();
    // A player stored without a country is held with the organiser's
    // default one, as the program holds him.
    (void)fillFromDefaultCountry(onDisk, session.context().localSettings.defaultCountry());
    ResultJournal(held.dataFolder, held.tournamentCode, session.context().codec).readInto(onDisk);
    return onDisk;
}

std::unique_ptr<ListingProgram> reopenedCopy(const ListingProgram &program)
{
    const QMap<QString, QByteArray> files = folderSnapshot(program.folders.dataFolder());
    // A team tournament is confirmed (message 1409) as the team fixture is.
    const QString confirmed = program.session().data().header.teamEvent > 0 ? QStringLiteral("team") : QString();
    return std::make_unique<ListingProgram>(confirmed, [&files](const QString &folder) {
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

QMap<QString, QByteArray> recordFilesOf(const TournamentData &data, const TextCodec &codec)
{
    QTemporaryDir folder;
    return writtenFrom(data, codec, folder.path());
}

void walkCommand(const WalkCommand &command)
{
    // With room on the disk: the files the command writes, and what it tells.
    // Each file refused from its first write on; a file written twice (by
    // a unit of its own inside the action, then again) also from its second,
    // after a part of the action reached the disk. The log, when the command
    // appends to it, is refused from its first line on.
    QList<QPair<QString, int>> refusals;
    Ending withRoom;
    {
        const std::unique_ptr<ListingProgram> opened = programFor(command);
        ListingProgram &program = *opened;
        QVERIFY2(program.isOpen(), command.name);
        command.prepare(program);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        program.prompter.reset();
        settleEvents();
        answerAsked(program.prompter, command);
        for (const int told : command.toldWhenSaved)
            program.prompter.answerWhenever(told, Prompter::Answer::Ok);
        const QMap<QString, QByteArray> filesAtStart = recordFiles(program.folders.dataFolder());
        {
            WrittenFiles recorder(program.folders.dataFolder());
            command.act(program);
            for (const QString &file : recorder.files()) {
                refusals.append({file, 1});
                if (recorder.times(file) > 1)
                    refusals.append({file, 2});
            }
            if (!recorder.log().isEmpty())
                refusals.append({recorder.log(), 1});
            refusals.removeIf([&command](const QPair<QString, int> &refusal) {
                return std::any_of(command.notRefused.cbegin(), command.notRefused.cend(),
                                   [&refusal](const QPair<QString, int> &left) {
                                       // The name with or without the tournament's code.
                                       return (refusal.first.compare(left.first, Qt::CaseInsensitive) == 0 ||
                                               refusal.first.mid(4).compare(left.first, Qt::CaseInsensitive) == 0) &&
                                              refusal.second == left.second;
                                   });
            });
        }
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        if (refusals.isEmpty() && command.writesOnlyChanges) {
            // Nothing changed, nothing written: no question, the tournament's
            // files as they were (but what the work it waited for wrote; its
            // lock and the folder's playoff listing go with any closing).
            for (const ScriptedPrompter::Shown &shown : program.prompter.shown())
                QVERIFY2(!shown.text.contains(QLatin1String("Close it anyway?")), qPrintable(shown.text));
            const auto kept = [&command](QMap<QString, QByteArray> files) {
                files.removeIf([&command](const auto &file) {
                    const bool waitedFor =
                        std::any_of(command.notRefused.cbegin(), command.notRefused.cend(), [&file](const auto &left) {
                            return file.key().compare(left.first, Qt::CaseInsensitive) == 0 ||
                                   file.key().mid(4).compare(left.first, Qt::CaseInsensitive) == 0;
                        });
                    return waitedFor ||
                           file.key().mid(4).compare(QLatin1String("lock.dat"), Qt::CaseInsensitive) == 0 ||
                           file.key().compare(QLatin1String("qpnsepo.dat"), Qt::CaseInsensitive) == 0;
                });
                return files;
            };
            QVERIFY(kept(recordFiles(program.folders.dataFolder())) == kept(filesAtStart));
            return;
        }
        QVERIFY2(!refusals.isEmpty(), command.name);
        for (const int told : command.toldWhenSaved)
            QVERIFY2(program.prompter.shownNumbers().contains(told),
                     qPrintable(QStringLiteral("%1: message %2 not told").arg(QLatin1String(command.name)).arg(told)));
        if (command.checkOutcome) {
            command.checkOutcome(program, {});
            if (QTest::currentTestFailed())
                qWarning("%s: with room on the disk", command.name);
        }
        withRoom.files = recordFiles(program.folders.dataFolder());
        withRoom.records = heldRecords(program.session());
        for (const ScriptedPrompter::Shown &shown : program.prompter.shown())
            withRoom.told << shown.text;
        withRoom.front = inFront(program);
    }

    for (const auto &[refused, fromWrite] : refusals) {
        const QString run =
            QStringLiteral("%1, %2 refused from write %3").arg(QLatin1String(command.name), refused).arg(fromWrite);
        // The log refused: the command's files are written and it goes on as
        // with room on the disk; only the log lacks its lines, and says so.
        const bool logRefused = isLog(refused);
        const std::unique_ptr<ListingProgram> opened = programFor(command);
        ListingProgram &program = *opened;
        QVERIFY2(program.isOpen(), qPrintable(run));
        command.prepare(program);
        QVERIFY2(program.prompter.verify(), qPrintable(run + QLatin1Char('\n') + program.problems()));
        program.prompter.reset();
        // The organiser acts once the program has gone back to its event loop.
        settleEvents();
        const QString folder = program.folders.dataFolder();
        const QMap<QString, QByteArray> filesBefore = recordFiles(folder);
        const QByteArray logBefore = logOf(folder);
        answerAsked(program.prompter, command);
        program.prompter.answerWhenever(0, Prompter::Answer::Ok);
        // A refused file that only records a success already reached (the
        // log, the upload log) leaves that success told.
        const bool afterSuccess = logRefused || command.recordedAfterSuccess.contains(refused, Qt::CaseInsensitive);
        if (afterSuccess) {
            for (const int told : command.toldWhenSaved)
                program.prompter.answerWhenever(told, Prompter::Answer::Ok);
        }
        Place before = placeNow(program);
        {
            RefusedFile refuse(refused, fromWrite);
            PressedPlace pressed(program);
            command.act(program);
            if (pressed.place())
                before = *pressed.place();
        }
        QVERIFY2(program.prompter.verify(), qPrintable(run + QLatin1Char('\n') + program.problems()));

        // Told once, and nothing of the success (unless the refused file
        // only records a success already reached).
        const QString reason = qt_error_string(ENOSPC);
        QStringList tellings;
        for (const ScriptedPrompter::Shown &shown : program.prompter.shown()) {
            if (shown.text.contains(reason))
                tellings << shown.text;
            QVERIFY2(afterSuccess || !command.toldWhenSaved.contains(shown.number),
                     qPrintable(QStringLiteral("%1: told %2").arg(run).arg(shown.number)));
            QVERIFY2(shown.number != 0 || shown.text.contains(reason) || command.toldAnyway.contains(shown.text) ||
                         (logRefused && withRoom.told.contains(shown.text)),
                     qPrintable(QStringLiteral("%1: told \"%2\"").arg(run, shown.text)));
        }
        for (const int told : command.toldWhenSaved)
            QVERIFY2(!afterSuccess || program.prompter.shownNumbers().contains(told),
                     qPrintable(QStringLiteral("%1: message %2 not told").arg(run).arg(told)));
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
        if (logRefused) {
            // The files, the records and the windows as the command leaves
            // them with room on the disk; only the log lacks its lines.
            QVERIFY2(told.contains(QLatin1String("tournament's log")),
                     qPrintable(run + QStringLiteral(": the log not named: ") + told));
            QVERIFY2(recordFiles(folder) == withRoom.files,
                     qPrintable(run + QStringLiteral(": the files are not as the command wrote them")));
            QVERIFY2(logOf(folder) == logBefore, qPrintable(run + QStringLiteral(": a line was logged")));
            QVERIFY2(heldRecords(program.session()) == withRoom.records,
                     qPrintable(run + QStringLiteral(": the records are not as the command left them")));
            QCOMPARE(inFront(program), withRoom.front);
            continue;
        }
        const QStringList unlike = recordsUnlikeFiles(program.session());
        QVERIFY2(unlike.isEmpty(),
                 qPrintable(run + QStringLiteral(": the records differ from ") + unlike.join(QStringLiteral(", "))));
        checkPlace(program, command, before, refused, fromWrite, run);
        if (QTest::currentTestFailed())
            return;
        if (command.check) {
            command.check(program);
            if (QTest::currentTestFailed())
                qWarning("%s", qPrintable(run));
        }
        if (command.checkOutcome) {
            command.checkOutcome(program, refused);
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
