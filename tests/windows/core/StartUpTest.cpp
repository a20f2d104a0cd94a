/*
 * Runs StartUp against a real MainWindow in test folders and checks what a start leaves behind in
 * the context, the window and on disk. Each case that calls run() first prepares the folders and
 * files, then builds the context, the prompter, the window and the StartUp in that order, because
 * each takes the ones before it. The scripted prompter answers in place of a user, so its
 * expectations must be set before run(). The result is then read back from the context, the menus
 * and the prompter's record.
 */
#include "windows/core/StartUp.h"

#include "platform/FontSupport.h"
#include "platform/InstanceLock.h"
#include "session/ProgramContext.h"
#include "session/ProgramSettings.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolders.h"
#include "support/WindowTest.h"
#include "windows/core/MainWindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>

using namespace scv;

namespace {

// Opens without text mode, so the "\r\n" in the test data reaches the disk unchanged. An empty
// array still creates the file, and leaving the function closes it before start-up reads it. A
// failed QVERIFY marks the test as failed but returns only from this helper.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// Qt Test calls the private slots by name and runs a slot ending in _data first to supply the rows
// for its namesake, so both must be renamed together. The class has no fields; each case builds
// its own state.
class StartUpTest : public QObject
{
    Q_OBJECT

private slots:
    void firstStartInAMissingProgramFolder()
    {
        TestFolders folders;
        const QString programFolder = QDir(folders.root()).filePath(QStringLiteral("new/program"));
        ProgramContext context;
        ScriptedPrompter prompter;
        MainWindow window(context, prompter);
        int listShown = 0;
        window.setTournamentListOpener([&] {
            // A failing QVERIFY leaves only the lambda, before the increment, so a list opened
            // ahead of the window also shows up as a count of 0 below.
            QVERIFY(window.isVisible());
            ++listShown;
        });
        StartUp startUp(window);
        QVERIFY(startUp.run({programFolder, QLocale::c(), false}));
        QVERIFY(QDir(programFolder).exists());
        QCOMPARE(listShown, 1);
        QCOMPARE(context.language, 1);
        // Without a data folder file the program folder serves as data folder. cleanPath drops a
        // trailing slash, so exactly one is expected at the end.
        QCOMPARE(context.dataFolder, QDir::cleanPath(programFolder) + QLatin1Char('/'));
        QCOMPARE(context.versionText, QStringLiteral("ZRL Scorvane 2.0.1c"));
        QCOMPARE(context.versionId, QStringLiteral("ZRLS 2.0.1c"));
        QCOMPARE(window.windowTitle(), QStringLiteral("ZRL Scorvane 2.0.1c"));
        // A first start must not create the settings file by itself.
        QVERIFY(!QFile::exists(ProgramSettings::settingsFile(programFolder)));
        QVERIFY(prompter.verify());
    }

    void settingsAndDataFolderAreRead()
    {
        TestFolders folders;
        // The path is stored in quotes, with a closing slash and a line end; only the path and its
        // single slash may reach the context.
        writeFile(ProgramSettings::dataFolderFile(folders.programFolder()),
                  QByteArray("\"") + folders.dataFolder().toUtf8() + "/\"\r\n");
        // The organizer's name is the second value of the third line, the default country the
        // first value of the fourth.
        writeFile(ProgramSettings::settingsFile(folders.programFolder()),
                  "1\r\n12,\" \"\r\n\"51234567\",\"Jane\"\r\n\"NO\",\"\"\r\n\"\",\"\"\r\n\"\",\"\"\r\n");
        ProgramContext context;
        ScriptedPrompter prompter;
        MainWindow window(context, prompter);
        StartUp startUp(window);
        QVERIFY(startUp.run({folders.programFolder(), QLocale::c(), false}));
        QCOMPARE(context.dataFolder, folders.dataFolder() + QLatin1Char('/'));
        QCOMPARE(context.localSettings.organizerName(), QStringLiteral("Jane"));
        QCOMPARE(context.localSettings.defaultCountry(), QStringLiteral("NO"));
    }

    void secondInstanceAsksAndMayStop_data()
    {
        QTest::addColumn<Prompter::Answer>("answer");
        QTest::addColumn<bool>("goesOn");
        QTest::newRow("Cancel ends it") << Prompter::Answer::Cancel << false;
        QTest::newRow("OK goes on") << Prompter::Answer::Ok << true;
    }

    void secondInstanceAsksAndMayStop()
    {
        QFETCH(Prompter::Answer, answer);
        QFETCH(bool, goesOn);
        TestFolders folders;
        // This lock has to stay in scope until run() returns, or the start would find no other
        // instance.
        InstanceLock running(folders.programFolder());
        QVERIFY(running.tryLock().isTaken());
        // The other instance's playoff listing must survive a cancelled start.
        const QString listing = folders.programFolder() + QStringLiteral("/qpnsepo.dat");
        writeFile(listing, "x");

        ProgramContext context;
        ScriptedPrompter prompter;
        prompter.expect(58, answer);
        MainWindow window(context, prompter);
        int listShown = 0;
        window.setTournamentListOpener([&listShown] { ++listShown; });
        StartUp startUp(window);
        QCOMPARE(startUp.run({folders.programFolder(), QLocale::c(), false}), goesOn);
        QVERIFY2(prompter.verify(), qPrintable(prompter.problems().join(u'\n')));
        QCOMPARE(prompter.beeps(), 1);
        // verify() is checked earlier because constFirst() needs a list that isn't empty.
        QCOMPARE(prompter.shown().constFirst().icon, Prompter::Icon::Question);
        QCOMPARE(prompter.shown().constFirst().text, window.catalogue().message(58));
        // QCOMPARE wants the same type on both sides, hence the std::optional around the expected
        // answer.
        QCOMPARE(prompter.shown().constFirst().defaultAnswer, std::optional(Prompter::Answer::Cancel));
        QCOMPARE(listShown, goesOn ? 1 : 0);
        QCOMPARE(window.isVisible(), goesOn);
        // Checked for both rows, so going on with OK must keep the listing too.
        QVERIFY(QFile::exists(listing));
    }

    // A lock left by an instance that ended (empty: killed while it was
    // made; beside its take-over lock: killed while taking it over) asks
    // nothing: only a live instance counts.
    void aLockLeftByAnEndedInstanceAsksNothing_data()
    {
        QTest::addColumn<QByteArray>("lock");
        QTest::addColumn<QByteArray>("takeOver");
        // QByteArray() is null and means no take-over file, while QByteArray("") in the next row
        // is empty but not null and means an empty file.
        QTest::newRow("empty") << QByteArray("") << QByteArray();
        QTest::newRow("beside its take-over lock") << QByteArray("4242\nscorvane\nelsewhere\n") << QByteArray("");
    }

    void aLockLeftByAnEndedInstanceAsksNothing()
    {
        QFETCH(QByteArray, lock);
        QFETCH(QByteArray, takeOver);
        TestFolders folders;
        const QString path = QDir(folders.programFolder()).filePath(InstanceLock::fileName());
        writeFile(path, lock);
        // isEmpty() would be wrong here: it would also skip the second row's empty take-over lock.
        if (!takeOver.isNull())
            writeFile(path + QStringLiteral(".rmlock"), takeOver);
        ProgramContext context;
        ScriptedPrompter prompter;
        MainWindow window(context, prompter);
        StartUp startUp(window);
        QVERIFY(startUp.run({folders.programFolder(), QLocale::c(), false}));
        QVERIFY2(prompter.verify(), qPrintable(prompter.problems().join(u'\n')));
        QCOMPARE(prompter.beeps(), 0);
        // This instance holds it now: a second one is asked.
        QVERIFY(InstanceLock(folders.programFolder()).isHeldElsewhere());
    }

    void japaneseSystemGetsJapaneseCaptions()
    {
        const JapaneseFontProbe probe = FontSupport::probeJapaneseFonts(QLocale(QLocale::Japanese, QLocale::Japan));
        if (!probe.japaneseSystem)
            QSKIP("no Japanese font installed");
        // The same installed fonts must not count under the C locale; the locale decides as well.
        QVERIFY(!FontSupport::probeJapaneseFonts(QLocale::c()).japaneseSystem);
        TestFolders folders;
        // The file starts with 1, yet language 2 is expected below: a Japanese system overrides
        // the stored choice.
        writeFile(ProgramSettings::settingsFile(folders.programFolder()),
                  "1\r\n12,\" \"\r\n\"\",\"\"\r\n\"\",\"\"\r\n\"\",\"\"\r\n\"\",\"\"\r\n");
        ProgramContext context;
        ScriptedPrompter prompter;
        MainWindow window(context, prompter);
        StartUp startUp(window);
        QVERIFY(startUp.run({folders.programFolder(), QLocale(QLocale::Japanese, QLocale::Japan), false}));
        QCOMPARE(context.language, 2);
        QVERIFY(context.japaneseFonts);
        QCOMPARE(context.codec.codePage(), TextCodec::CodePage::ShiftJis);
        QVERIFY(!context.japaneseFixedFont.isEmpty());
        const QString japaneseFile = window.catalogue().menuCaption(1, 2);
        // If both captions were equal, the title check that follows would pass without any
        // translation.
        QVERIFY(japaneseFile != window.catalogue().menuCaption(1, 1));
        QCOMPARE(window.menu(QStringLiteral("mnu_file"))->title(), japaneseFile);
        QCOMPARE(window.action(QStringLiteral("mnu_cnt"))->text(), window.catalogue().menuCaption(3, 2));
        // Items without a catalogue caption keep their design.
        QCOMPARE(window.action(QStringLiteral("mnu_exit"))->text(), QStringLiteral("Exit"));
        QVERIFY(!window.action(QStringLiteral("mnu_dpe"))->isVisible());
    }

    void japaneseFontsWithoutJapaneseLocaleStayEnglish()
    {
        TestFolders folders;
        // The reverse of the Japanese case: the file starts with 2, and the start must end with
        // language 1.
        writeFile(ProgramSettings::settingsFile(folders.programFolder()),
                  "2\r\n12,\" \"\r\n\"\",\"\"\r\n\"\",\"\"\r\n\"\",\"\"\r\n\"\",\"\"\r\n");
        ProgramContext context;
        ScriptedPrompter prompter;
        MainWindow window(context, prompter);
        StartUp startUp(window);
        QVERIFY(startUp.run({folders.programFolder(), QLocale(QLocale::NorwegianBokmal, QLocale::Norway), false}));
        QVERIFY(!context.japaneseSystem);
        QCOMPARE(context.codec.codePage(), TextCodec::CodePage::Windows1252);
        // The stored Japanese interface cannot be shown here: English menus.
        QCOMPARE(context.language, 1);
        QVERIFY(!context.japaneseFonts);
        QCOMPARE(window.menu(QStringLiteral("mnu_file"))->title(), QStringLiteral("&File"));
        QCOMPARE(window.action(QStringLiteral("mnu_cnt"))->text(), QStringLiteral("Create New Tournament"));
        // The catalogue must follow the language in effect, not the stored one.
        QCOMPARE(window.catalogue().language(), 1);
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be included after
// it.
SCV_WINDOW_TEST_MAIN(StartUpTest)
#include "StartUpTest.moc"
