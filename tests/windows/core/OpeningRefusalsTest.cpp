// Opening a tournament whose lock or folder is not as expected: only a live
// copy holding the lock keeps it closed, and what the disk refuses of what
// opening and closing write is told with its reason, the tournament opening
// all the same. Through the tournament list and the main window's commands,
// as the organiser opens and closes.

#include "catalogue/MessageCatalogue.h"
#include "files/AtomicFileWriter.h"
#include "platform/FileTournamentLock.h"
#include "session/ProgramSettings.h"
#include "support/FullDisk.h"
#include "support/TestsOwnWrites.h"
#include "support/WindowTest.h"
#include "windows/core/ListProgram.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <optional>

using namespace scv;
using test::Program;
using test::writeTournament;

class OpeningRefusalsTest : public QObject
{
    Q_OBJECT

private slots:
    // Only a live copy holding a tournament's lock keeps it closed, told by
    // 1039 with the tournament's name and code. Whatever a copy that ended
    // left beside the files is claimed again: an empty lock (killed while it
    // was made), a lock beside its take-over lock (killed while taking it
    // over), a lock whose removal at closing was refused.
    void onlyALiveHolderOfTheLockKeepsATournamentClosed()
    {
        const QString code = QStringLiteral("LK01");
        Program p;
        QVERIFY(p.started);
        writeTournament(p.context.dataFolder, code, QStringLiteral("Locked Open"));
        p.list()->refreshList();
        const QString lock = p.dataFile(code, "lock.dat");
        const auto leave = [](const QString &path, const QByteArray &bytes) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
        };
        struct Leftover
        {
            const char *what;
            QByteArray lock;
            QByteArray takeOver;
        };
        const Leftover leftovers[] = {
            {"an empty lock", {}, {}},
            {"a lock beside its take-over lock", "4242\nscorvane\nelsewhere\n", "4243\nscorvane\nelsewhere\n"},
            {"a lock left at closing", "4242\n", {}},
        };
        for (const Leftover &left : leftovers) {
            qInfo() << left.what;
            leave(lock, left.lock);
            if (!left.takeOver.isNull())
                leave(lock + QStringLiteral(".rmlock"), left.takeOver);
            p.openFromList(code);
            QVERIFY2(p.prompter.verify(), qPrintable(p.prompter.problems().join(u'\n')));
            QVERIFY(p.session.isOpen());
            p.window->runCommand(QStringLiteral("mnu_q"));
            QVERIFY(!p.session.isOpen());
            QFile::remove(lock + QStringLiteral(".rmlock"));
        }

        FileTournamentLock otherCopy(lock);
        QVERIFY(otherCopy.tryLock().isTaken());
        p.prompter.expect(1039);
        p.openFromList(code);
        QVERIFY2(p.prompter.verify(), qPrintable(p.prompter.problems().join(u'\n')));
        QVERIFY(!p.session.isOpen());
        const MessageCatalogue &catalogue = p.window->catalogue();
        QCOMPARE(p.prompter.shown().constLast().text, catalogue.message(1039) + QStringLiteral("Locked Open LK01") +
                                                          catalogue.message(1040).section(u'\r', 0, 0));

        // That copy running with its open marker beside the files: said at
        // once, without asking whether to open it all the same, and nothing
        // is logged in the tournament it holds.
        p.session.setOtherInstanceRunning([] { return true; });
        leave(p.dataFile(code, "act.dat"), "\"***\"\r\n");
        const QByteArray logged = [&] {
            QFile log(p.dataFile(code, "log.dat"));
            return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
        }();
        p.prompter.reset();
        p.prompter.expect(1039);
        p.openFromList(code);
        QVERIFY2(p.prompter.verify(), qPrintable(p.prompter.problems().join(u'\n')));
        QVERIFY(!p.session.isOpen());
        QCOMPARE(p.prompter.shown().size(), 1);
        QCOMPARE(p.prompter.shown().constLast().text, catalogue.message(1039) + QStringLiteral("Locked Open LK01") +
                                                          catalogue.message(1040).section(u'\r', 0, 0));
        QFile log(p.dataFile(code, "log.dat"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(log.readAll(), logged);
        log.close();

        // Once it has let go, the marker is asked about as before; No opens nothing.
        otherCopy.unlock();
        p.prompter.reset();
        p.prompter.expect(1039, Prompter::Answer::No);
        p.openFromList(code);
        QVERIFY2(p.prompter.verify(), qPrintable(p.prompter.problems().join(u'\n')));
        QVERIFY(!p.session.isOpen());
        QVERIFY(p.prompter.shown().constLast().text.endsWith(catalogue.message(1040)));
        p.session.setOtherInstanceRunning({});
        p.openFromList(code);
        QVERIFY2(p.prompter.verify(), qPrintable(p.prompter.problems().join(u'\n')));
        QVERIFY(p.session.isOpen());
    }

    // A lock the disk refuses is held by no other copy either: the
    // tournament opens, and the organiser learns why, and that nothing keeps
    // another copy out.
    void aLockTheDiskRefusesOpensAndSaysWhy()
    {
        const QString code = QStringLiteral("LK02");
        Program p([](Program &q) {
            q.session.setLockFactory([](const QString &path) -> std::unique_ptr<TournamentLock> {
                // Beside the files, in a folder that is not there.
                const QFileInfo file(path);
                return std::make_unique<FileTournamentLock>(file.dir().filePath(QStringLiteral("gone/")) +
                                                            file.fileName());
            });
        });
        QVERIFY(p.started);
        writeTournament(p.context.dataFolder, code, QStringLiteral("Lockless Open"));
        p.list()->refreshList();
        p.prompter.expect(0);
        p.openFromList(code);
        QVERIFY2(p.prompter.verify(), qPrintable(p.prompter.problems().join(u'\n')));
        QVERIFY(p.session.isOpen());
        const ScriptedPrompter::Shown &told = p.prompter.shown().constLast();
        QCOMPARE(told.icon, Prompter::Icon::Exclamation);
        QVERIFY2(told.text.startsWith(qt_error_string(ENOENT) + QLatin1Char('\r')), qPrintable(told.text));
        QVERIFY2(told.text.contains(QStringLiteral("lock file could not be written")), qPrintable(told.text));
        QCOMPARE(p.prompter.beeps(), 1);
    }

    // A tournament on a medium that takes no writes (a backup copy) opens to
    // be read, with one account of what opening could not write, its reason
    // said once. Closing, with nothing changed, writes nothing and asks
    // nothing: it only tells the log line it could not write. The folder is
    // as it was.
    void aFolderThatTakesNoWritesOpensToBeRead()
    {
        const QString code = QStringLiteral("RO02");
        Program p([](Program &q) { q.window->installActionDispatch(); });
        QVERIFY(p.started);
        std::optional<TestsOwnWrites> fixture(std::in_place);
        writeTournament(p.context.dataFolder, code, QStringLiteral("Backup Copy"), [](TournamentData &d) {
            d.players.resize(3);
            for (int n = 1; n <= 3; ++n) {
                d.players[n].firstName = QStringLiteral("P%1").arg(n);
                d.players[n].lastName = QStringLiteral("L%1").arg(n);
                d.players[n].displayName = QStringLiteral("L%1, P%1").arg(n);
            }
            TournamentFiles files{TextCodec(TextCodec::CodePage::Windows1252)};
            QVERIFY(files.savePlayers(d));
        });
        fixture.reset();
        p.list()->refreshList();
        const QMap<QString, QByteArray> before = folderSnapshot(p.context.dataFolder);
        const QString reason = qt_error_string(EROFS);
        // The data folder alone takes no writes; the program folder does.
        AtomicFileWriter::setStepSeam(
            [folder = p.context.dataFolder](AtomicFileWriter::Step step, const QString &path) {
                const bool changesTheFolder = step == AtomicFileWriter::Step::Create ||
                                              step == AtomicFileWriter::Step::Rename ||
                                              step == AtomicFileWriter::Step::Remove;
                return changesTheFolder && path.startsWith(folder) ? EROFS : 0;
            });
        p.prompter.expect(0);
        p.openFromList(code);
        QVERIFY2(p.prompter.verify(), qPrintable(p.prompter.problems().join(u'\n')));
        QVERIFY(p.session.isOpen());
        QCOMPARE(p.session.data().playerCount(), 3);
        QCOMPARE(p.window->windowTitle(), QStringLiteral("Backup Copy"));
        QCOMPARE(p.prompter.shown().size(), 1);
        const QString told = p.prompter.shown().constFirst().text;
        QCOMPARE(told.count(reason), 1);
        QVERIFY2(told.startsWith(reason + QLatin1Char('\r')), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("(RO02fast.dat) could not be written")), qPrintable(told));
        QVERIFY2(told.endsWith(QStringLiteral("\r\"Tournament opened 12/14/2026 9:30:00 AM\"")), qPrintable(told));

        p.prompter.reset();
        p.prompter.expect(0);
        p.window->runCommand(QStringLiteral("mnu_q"));
        AtomicFileWriter::setStepSeam({});
        QVERIFY2(p.prompter.verify(), qPrintable(p.prompter.problems().join(u'\n')));
        QVERIFY(!p.session.isOpen());
        QCOMPARE(p.prompter.shown().size(), 1);
        const QString notLogged = p.prompter.shown().at(0).text;
        QVERIFY2(notLogged.startsWith(reason + QLatin1Char('\r')), qPrintable(notLogged));
        QVERIFY2(notLogged.endsWith(QStringLiteral("\r\"Tournament closed 12/14/2026 9:30:00 AM\"")),
                 qPrintable(notLogged));
        QCOMPARE(folderSnapshot(p.context.dataFolder), before);
    }

    // A folder the disk cannot sync: the header written back cannot be put
    // back either, and the opening does not say it is as it was.
    void aFolderThatCannotBeSyncedOpensWithoutSayingTheFilesAreAsTheyWere()
    {
        const QString code = QStringLiteral("SY02");
        Program p([](Program &q) { q.window->installActionDispatch(); });
        QVERIFY(p.started);
        {
            const TestsOwnWrites fixture;
            writeTournament(p.context.dataFolder, code, QStringLiteral("Unsynced"), [](TournamentData &d) {
                d.players.resize(3);
                for (int n = 1; n <= 3; ++n)
                    d.players[n].lastName = QStringLiteral("L%1").arg(n);
                TournamentFiles files{TextCodec(TextCodec::CodePage::Windows1252)};
                QVERIFY(files.savePlayers(d));
            });
        }
        p.list()->refreshList();
        AtomicFileWriter::setStepSeam(
            [folder = p.context.dataFolder](AtomicFileWriter::Step step, const QString &path) {
                return step == AtomicFileWriter::Step::SyncFolder && path.startsWith(folder.chopped(1)) ? EIO : 0;
            });
        p.prompter.expect(0);
        p.openFromList(code);
        AtomicFileWriter::setStepSeam({});
        QVERIFY2(p.prompter.verify(), qPrintable(p.prompter.problems().join(u'\n')));
        QVERIFY(p.session.isOpen());
        const QString told = p.prompter.shown().constLast().text;
        QVERIFY2(told.startsWith(qt_error_string(EIO) + QLatin1Char('\r')), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("(SY02fast.dat) could not be written")), qPrintable(told));
        QVERIFY2(!told.contains(QStringLiteral("as they were")), qPrintable(told));
    }

    // The program folder refusing qpndir as a tournament opens: the opening
    // goes on, and the organiser is told, in the interface's language, the
    // system's reason and which choice was not kept (the data folder).
    void aRefusedDataFolderChoiceIsToldInWords_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("told");
        QTest::newRow("English") << int(MessageCatalogue::English)
                                 << QStringLiteral("No space left on device\rThe data folder %1 could not be "
                                                   "remembered for the next start of the program (its file qpndir "
                                                   "was not written), so the program will not start in it next "
                                                   "time. The tournament opens all the same.");
        QTest::newRow("Japanese") << int(MessageCatalogue::Japanese)
                                  << QStringLiteral("No space left on device\rデータフォルダー %1 "
                                                    "を次回の起動のために記録できませんでした（qpndir "
                                                    "ファイルに書き込めませんでした）。次回の起動はこのフォルダーでは"
                                                    "始まりません。トーナメントはこのまま開きます。");
    }
    void aRefusedDataFolderChoiceIsToldInWords()
    {
        QFETCH(int, language);
        QFETCH(QString, told);
        Program p;
        p.context.language = language;
        p.window->catalogue().setLanguage(language);
        p.window->catalogue().applyLanguage();
        writeTournament(p.context.dataFolder, QStringLiteral("QD01"), QStringLiteral("Folder Open"));
        p.list()->refreshList();
        const QByteArray before = readFileBytes(ProgramSettings::dataFolderFile(p.folders.programFolder()));
        {
            const FullDiskFor full(QStringLiteral("qpndir"));
            p.prompter.expect(0);
            p.openFromList(QStringLiteral("QD01"));
        }
        QVERIFY2(p.prompter.verify(), qPrintable(p.prompter.problems().join(u'\n')));
        QVERIFY(p.session.isOpen());
        QCOMPARE(p.prompter.shown().constLast().text, told.arg(p.context.dataFolder));
        QCOMPARE(readFileBytes(ProgramSettings::dataFolderFile(p.folders.programFolder())), before);
    }
};

SCV_WINDOW_TEST_MAIN(OpeningRefusalsTest)
#include "OpeningRefusalsTest.moc"
