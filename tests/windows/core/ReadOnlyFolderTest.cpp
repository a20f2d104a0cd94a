// A data folder that takes no more writes (a medium mounted read-only): every
// file created, renamed or removed in it is refused. Leaving the results
// window and closing the tournament tell the system's reason with what was
// not done and what changed, never the bare reason, through the program's
// dispatch as the organiser meets it; windows opened only to look leave
// without writing.

#include "files/AtomicFileWriter.h"
#include "support/WindowTest.h"
#include "windows/core/StatusPanel.h"
#include "windows/endtoend/SmallSwissEvent.h"
#include "windows/endtoend/TournamentDay.h"
#include "windows/endtoend/WalkInput.h"
#include "windows/pairing/OrderedPairingCommands.h"
#include "windows/pairing/PairingProgram.h"
#include "windows/results/PlayoffPairingWindow.h"
#include "windows/results/PlayoffResultsWindow.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <cerrno>

using namespace scv;

namespace {

constexpr int Players = 8;

// Round 1 played by eight players, round 2 paired (1-5, 2-6, 3-7, 4-8), no result yet.
TournamentData roundTwoPaired()
{
    TournamentData d = SessionFixture::roundTwoPairedByHalves(Players, 5);
    d.header.name = QStringLiteral("Read-only test");
    d.header.byePoints = 3;
    return d;
}

// Refuses every file created, renamed or removed while it lives.
struct ReadOnlyFolder
{
    ReadOnlyFolder()
    {
        AtomicFileWriter::setStepSeam([](AtomicFileWriter::Step step, const QString &) {
            const bool changesTheFolder = step == AtomicFileWriter::Step::Create ||
                                          step == AtomicFileWriter::Step::Rename ||
                                          step == AtomicFileWriter::Step::Remove;
            return changesTheFolder ? EROFS : 0;
        });
    }
    ~ReadOnlyFolder() { AtomicFileWriter::setStepSeam({}); }
};

struct Program : test::PairingProgram
{
    Program() : PairingProgram("RO01", 3) {}

    // Results Entry with the result of table 3 entered (2-0): it waits in
    // the round's journals.
    QWidget *resultsWithOneEntered()
    {
        run("kamp_res");
        QWidget *results = openChildForm(fixture.mainWindow(), QStringLiteral("frmResult"));
        if (results == nullptr)
            return nullptr;
        auto *table = results->findChild<QLineEdit *>(QStringLiteral("Text2"));
        QTest::keyClicks(table, QStringLiteral("3"));
        QTest::keyClicks(results->findChild<QLineEdit *>(QStringLiteral("Text3")), QStringLiteral("2"));
        QTest::keyClicks(results->findChild<QLineEdit *>(QStringLiteral("Text4")), QStringLiteral("0"));
        QTest::keyClick(table, Qt::Key_Return);
        return QFile::exists(file("re02")) ? results : nullptr;
    }
    void closeTournament() { fixture.mainWindow().action(QStringLiteral("mnu_q"))->trigger(); }
};

// Refuses every file created, renamed or removed while it lives, and notes
// each file the program tried to write.
struct ReadOnlyNoting
{
    ReadOnlyNoting()
    {
        AtomicFileWriter::setStepSeam([this](AtomicFileWriter::Step step, const QString &path) {
            const bool changesTheFolder = step == AtomicFileWriter::Step::Create ||
                                          step == AtomicFileWriter::Step::Rename ||
                                          step == AtomicFileWriter::Step::Remove;
            if (!changesTheFolder)
                return 0;
            tried << QFileInfo(path).fileName();
            return EROFS;
        });
    }
    ~ReadOnlyNoting() { AtomicFileWriter::setStepSeam({}); }
    ReadOnlyNoting(const ReadOnlyNoting &) = delete;
    ReadOnlyNoting &operator=(const ReadOnlyNoting &) = delete;
    QStringList tried;
};

QString refusedWithNothingChanged()
{
    return qt_error_string(EROFS) + QStringLiteral("\rNothing has been changed.");
}

} // namespace

class ReadOnlyFolderTest : public QObject
{
    Q_OBJECT

private slots:
    // The players window and the team window opened to look and left as
    // they were: nothing to write, so on a folder that takes no writes they
    // open and leave, however they are left, without a refusal, the files'
    // bytes as they were. The pre-registrations stand out of the list's
    // order, numbered: leaving does not number them afresh either.
    void windowsOpenedToLookLeaveWithoutWriting_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("leaving");
        for (const char *window : {"frmSpillere", "frmTeam3"}) {
            for (const char *leaving : {"Save and Exit", "Escape", "close box"})
                QTest::addRow("%s, %s", window, leaving) << QString::fromLatin1(window) << QString::fromLatin1(leaving);
        }
    }
    void windowsOpenedToLookLeaveWithoutWriting()
    {
        QFETCH(QString, window);
        QFETCH(QString, leaving);
        const bool teams = window == QLatin1String("frmTeam3");
        const std::function<void(const QString &)> individual =
            endtoend::SmallSwissEvent()
                .player(QStringLiteral("Ann"), QStringLiteral("Lee"))
                .player(QStringLiteral("Bob"), QStringLiteral("Lee"))
                .preRegistration(QStringLiteral("Zoe"), QStringLiteral("Zell"), 0, 7)
                .preRegistration(QStringLiteral("Al"), QStringLiteral("Ash"), 0, 3)
                .written();
        test::ListingProgram program(teams ? QStringLiteral("team") : QString(),
                                     teams ? std::function<void(const QString &)>() : individual);
        QVERIFY(program.isOpen());
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        program.prompter.reset();
        const QMap<QString, QByteArray> files = folderSnapshot(program.folders.dataFolder());
        ReadOnlyNoting readOnly;
        program.run(teams ? "mnu_teams" : "mnu_pln");
        QWidget *form = program.child(window);
        QVERIFY(form);
        // The team window asks about its incomplete team as it is left.
        if (teams)
            program.prompter.expect(723, Prompter::Answer::Ok);
        if (leaving == QLatin1String("Save and Exit"))
            endtoend::press(form, teams ? "Command5" : "Command2");
        else if (leaving == QLatin1String("Escape"))
            QTest::keyClick(form, Qt::Key_Escape);
        else
            endtoend::clickCloseBox(qobject_cast<QMdiSubWindow *>(form->parentWidget()));
        QCoreApplication::processEvents();
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QVERIFY(program.child(window) == nullptr);
        QCOMPARE(readOnly.tried, QStringList());
        QCOMPARE(folderSnapshot(program.folders.dataFolder()), files);
    }

    // Save and Exit cannot save the round: told once with what it left; the
    // window stays with the result, which the journals keep.
    void leavingTheResultsWindowTellsWhatItLeft()
    {
        Program program;
        QVERIFY(program.open(roundTwoPaired(), {}, false));
        QWidget *results = program.resultsWithOneEntered();
        QVERIFY2(results != nullptr, qPrintable(program.problems()));
        ScriptedPrompter &prompter = program.fixture.prompter;
        prompter.reset();
        const QMap<QString, QByteArray> files = folderSnapshot(program.fixture.folders.dataFolder());
        prompter.expect(0);
        {
            ReadOnlyFolder readOnly;
            QTest::mouseClick(results->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
        }
        QVERIFY2(prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(prompter.shown().size(), 1);
        QCOMPARE(prompter.shown().constFirst().text, refusedWithNothingChanged());
        QCOMPARE(folderSnapshot(program.fixture.folders.dataFolder()), files);
        QVERIFY(results->isVisible());

        // With the folder writable again the same press leaves, the result saved.
        QTest::mouseClick(results->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
        QVERIFY2(prompter.verify(), qPrintable(program.problems()));
        QTRY_VERIFY(!results->isVisible());
        QVERIFY(program.data().matches.hasResult(2, 3));
    }

    // Close Tournament with the results window open: the window leaves its
    // round to the closing, which asks once whether to close anyway, naming
    // the reason and that the round's journal keeps the result, before any
    // window closes. No keeps the tournament open
    // with every window as it was: the results window, and the status panel
    // it keeps hidden while it shows. Yes closes it, and the log line it
    // could not write is told.
    void closingTellsWhatItLeft()
    {
        Program program;
        QVERIFY(program.open(roundTwoPaired(), {}, false));
        QWidget *results = program.resultsWithOneEntered();
        QVERIFY2(results != nullptr, qPrintable(program.problems()));
        const QPointer<StatusPanel> panel = program.lifecycle->statusPanel();
        QVERIFY(panel != nullptr);
        const bool panelShown = panel->isVisible();
        ScriptedPrompter &prompter = program.fixture.prompter;
        prompter.reset();
        {
            ReadOnlyFolder readOnly;
            prompter.expect(0, Prompter::Answer::No);
            program.closeTournament();
            QVERIFY2(prompter.verify(), qPrintable(program.problems()));
            QCOMPARE(prompter.shown().size(), 1);
            const QString asked = prompter.shown().constLast().text;
            QVERIFY2(asked.contains(qt_error_string(EROFS)) && asked.contains(QStringLiteral("Close it anyway?")),
                     qPrintable(asked));
            // The round's journal keeps the result: closing anyway loses nothing.
            QVERIFY2(asked.endsWith(QStringLiteral("The results entered in round 2 stay in its journal and are "
                                                   "entered when the tournament is opened again.")),
                     qPrintable(asked));
            QVERIFY2(!asked.contains(QStringLiteral("lost")), qPrintable(asked));
            QVERIFY(program.fixture.session.isOpen());
            QVERIFY(results->isVisible());
            QCOMPARE(program.lifecycle->statusPanel(), panel.data());
            QCOMPARE(panel->isVisible(), panelShown);

            // Closed anyway, without its line in the log, which is told too.
            prompter.reset();
            prompter.expect(0, Prompter::Answer::Yes).expect(0);
            program.closeTournament();
            QVERIFY2(prompter.verify(), qPrintable(program.problems()));
            QVERIFY(!program.fixture.session.isOpen());
            const QString notLogged = prompter.shown().constLast().text;
            QVERIFY2(notLogged.contains(QStringLiteral("\"Tournament closed ")), qPrintable(notLogged));
        }
        // The result typed waits in the journals for the next opening.
        QVERIFY(QFile::exists(program.file("re02")));
    }

    // Results Entry and Ordered Pairing opened only to look: each leaves by
    // its own exit without a write and without a refusal, the folder as it
    // was.
    void windowsLeftUntouchedWriteNothing()
    {
        struct Case
        {
            const char *command;
            const char *window;
            const char *exit;
        };
        const Case cases[] = {
            {"kamp_res", "frmResult", "Command2"},
            {"mnu_fp2", "freepair2", "Command4"},
        };
        for (const Case &c : cases) {
            Program program;
            QVERIFY(program.open(roundTwoPaired(), {}, false));
            new OrderedPairingCommands(program.fixture.mainWindow(), program.fixture.session,
                                       program.lifecycle->host());
            ScriptedPrompter &prompter = program.fixture.prompter;
            prompter.reset();
            const QMap<QString, QByteArray> files = folderSnapshot(program.fixture.folders.dataFolder());
            {
                ReadOnlyFolder readOnly;
                program.run(c.command);
                const QPointer<QWidget> window =
                    openChildForm(program.fixture.mainWindow(), QString::fromLatin1(c.window));
                QVERIFY2(window != nullptr, c.window);
                QTest::mouseClick(window->findChild<QPushButton *>(QString::fromLatin1(c.exit)), Qt::LeftButton);
                QTRY_VERIFY2(window.isNull() || !window->isVisible(), c.window);
            }
            QVERIFY2(prompter.verify(), qPrintable(program.problems()));
            QCOMPARE(prompter.shown().size(), 0);
            QCOMPARE(folderSnapshot(program.fixture.folders.dataFolder()), files);
        }
    }
};

SCV_WINDOW_TEST_MAIN(ReadOnlyFolderTest)
#include "ReadOnlyFolderTest.moc"
