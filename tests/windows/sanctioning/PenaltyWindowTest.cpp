/*
 * Drives the penalty window through simulated clicks and keys, then checks its lists, labels and
 * prompts, the tournament data in memory and the files on disk. Each test builds its own Setup,
 * which supplies a small tournament, a judge file, a scripted prompter, a fake printer and the
 * action dispatch. A test scripts the prompts it expects before the click that raises them, and
 * check() afterwards compares the script with what was asked. Tests that read the tournament back
 * from disk call openOnDisk() before open(), so that the files hold the same state as the session.
 * Controls are found by object name, rows by their exact text.
 */
#include "windows/sanctioning/PenaltyWindow.h"

#include "../../engine/sanctioning/PenaltyFixture.h"
#include "ports/MembershipDirectory.h"
#include "ports/ReportUploader.h"
#include "registration/MembershipLookup.h"
#include "sanctioning/JudgeList.h"
#include "support/FakePrinter.h"
#include "support/FullDisk.h"
#include "support/SeededRandom.h"
#include "support/TestsOwnWrites.h"
#include "support/WindowTest.h"
#include "windows/common/ActionDispatch.h"
#include "windows/common/PrinterPreparation.h"
#include "windows/core/MainWindow.h"
#include "windows/core/TournamentLifecycle.h"
#include "windows/sanctioning/JudgesWindow.h"
#include "windows/sanctioning/SanctioningWindows.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace scv {

using test::memberNumber;

// A membership directory that stays closed: opening it and asking it for a name both fail with
// number 0 and the text "none". It fills the constructor argument of MembershipLookup in the menu
// test, where judge names are typed by hand.
class NoDirectory : public MembershipDirectory
{
public:
    Status open(const QString &, const QString &) override { return Status::fail(0, QStringLiteral("none")); }
    void close() override {}
    bool isOpen() const override { return false; }
    Result<std::optional<QString>> fullName(const QString &, std::int32_t) override
    {
        return Result<std::optional<QString>>::fail(0, QStringLiteral("none"));
    }
};

// Answers each request with a default-constructed Reply and sends nothing, so the windows can be
// installed without a network.
class NoUploads : public ReportUploader
{
public:
    Reply probe(const QString &, const QString &) override { return {}; }
    Reply post(const QString &, const QString &, const QByteArray &) override { return {}; }
};

class PenaltyWindowTest : public QObject
{
    Q_OBJECT

private:
    // Eight players in round 3 of 5 (rounds 1 and 2 completed, round 3
    // without results), one judge besides the head judge. Every click and key
    // is an organiser action of the program's dispatch.
    struct Setup : test::PenaltyFixture
    {
        // Declared before the preparation that is built on it, so it is destroyed after it.
        FakePrinter printer;
        // Handed to the window through a callback, so the window asks for it when it needs it.
        std::unique_ptr<PrinterPreparation> preparation;
        // Also runs changes that stand for another window's save; see dispatch->run in the test of
        // a followed rename.
        std::unique_ptr<ActionDispatch> dispatch;
        // Becomes null by itself when the window is deleted, so the destructor can delete it
        // whether or not it still exists.
        QPointer<PenaltyWindow> window;
        // A constructor cannot return a test failure, so the outcome of writing the judge file is
        // kept here and open() acts on it.
        bool written = false;

        Setup() : PenaltyFixture(8, 5, 3, false)
        {
            // The comma makes this name differ from the "FirstN LastN" pattern of the others; the
            // list and the log line are both expected to show it unchanged.
            data().players[5].displayName = QStringLiteral("Smith, John");
            const QList<JudgeList::Row> judges = {{memberNumber(50), QStringLiteral("Bo Lind L1")}};
            // The judge file is written before the dispatch is installed below, so this write lies
            // outside it; later writes by the tests themselves are put under a TestsOwnWrites
            // guard.
            written = JudgeList::write(session.files(), data().files.judges, judges, context.codec).ok();
            preparation = std::make_unique<PrinterPreparation>(printer, prompter, mainWindow().catalogue());
            dispatch = std::make_unique<ActionDispatch>(session, prompter, mainWindow().catalogue());
            dispatch->install();
        }
        // Runs before the members and the fixture base are destroyed, so the window goes while the
        // session, main window and preparation it was given still exist. Deleting a null pointer
        // does nothing, which covers tests that open no window.
        ~Setup() { delete window.data(); }
        // The tournament as set up, written and opened as the program opens it.
        bool openOnDisk()
        {
            // A short name for the chain of saves below; it is the fixture's own session, not a
            // copy.
            TournamentSession &s = session;
            // Lives until the function returns, so it spans the saves and the opening that follows
            // them.
            const TestsOwnWrites fixture;
            // The chain stops at the first save that fails, and the tournament is opened only when
            // all files are written. The caller checks the result, as a false here means the files
            // and the session may differ.
            return s.saveHeader() && s.saveRoundStatus() && s.savePlayers() && s.saveMatchTables() &&
                   s.saveSchedules() && s.savePenalties() && SessionFixture::openIn(session, QStringLiteral("PENS"));
        }
        // What a tournament opened again holds (read without writing anything).
        TournamentData reread() const
        {
            // Comparing this with data() shows whether memory and disk agree. Write-back is
            // switched off because a read that altered the files would spoil the comparison and
            // any later one.
            LoadOptions options;
            options.writeBack = false;
            Result<TournamentData> read =
                TournamentFiles(context.codec).loadAll(folders.dataFolder(), QStringLiteral("PENS"), options);
            // The function returns a value, so the QVERIFY macros, which return nothing, cannot be
            // used here; a failed read ends the program instead.
            if (!read)
                qFatal("the tournament cannot be read again");
            return read.value();
        }
        // Call it after the test has arranged its data, since several tests check what the lists
        // show straight after opening.
        PenaltyWindow *open()
        {
            // Without the judge file every step that picks Bo Lind would fail with a misleading
            // message, so the run ends here with the real cause.
            if (!written)
                qFatal("the judge file was not written");
            // The callback captures this Setup, so the Setup has to outlive the window; the
            // destructor sees to that.
            window = new PenaltyWindow(mainWindow(), session, [this] { return preparation.get(); });
            window->show();
            return window;
        }
        // Finds a child of the window by type and object name together, so a right name with the
        // wrong T finds nothing.
        template <typename T> T *control(const char *name) const
        {
            T *found = window->findChild<T *>(QString::fromLatin1(name));
            Q_ASSERT(found);
            return found;
        }
        // Returns the first row whose whole text matches, or null when there is none. With equal
        // rows only the topmost can be reached this way.
        QListWidgetItem *item(const char *list, const QString &text) const
        {
            const QList<QListWidgetItem *> found = control<QListWidget>(list)->findItems(text, Qt::MatchExactly);
            return found.isEmpty() ? nullptr : found.first();
        }
        // Clicks the centre of a row as the mouse would, so that the window's own handlers run. A
        // row that is not there fails the test, but QVERIFY2 returns from this helper only and the
        // calling test goes on.
        void click(const char *list, const QString &text, bool twice = false)
        {
            QListWidget *l = control<QListWidget>(list);
            QListWidgetItem *row = item(list, text);
            QVERIFY2(row, qPrintable(text));
            // The rectangle of a row scrolled out of view lies outside the viewport, so the row is
            // brought into view before its centre is taken.
            l->scrollToItem(row);
            const QPoint at = l->visualItemRect(row).center();
            // Item views receive their mouse events through the viewport, not through the list
            // widget itself.
            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, at);
            if (twice) {
                // As the window system delivers it: the second press, then the double click.
                QTest::mousePress(l->viewport(), Qt::LeftButton, {}, at);
                // The event takes the position twice, relative to the viewport and on the screen,
                // hence the mapping to global coordinates.
                QMouseEvent dbl(QEvent::MouseButtonDblClick, at, l->viewport()->mapToGlobal(at), Qt::LeftButton,
                                Qt::LeftButton, Qt::NoModifier);
                // sendEvent delivers before it returns, so the event can live on the stack. The
                // release that follows completes the sequence press, release, press, double click,
                // release.
                QApplication::sendEvent(l->viewport(), &dbl);
                QTest::mouseRelease(l->viewport(), Qt::LeftButton, {}, at);
            }
        }
        // Returns the texts from top to bottom, including the name headings and the " " separator
        // rows, so a comparison also fixes order and layout.
        QStringList rows(const char *list) const
        {
            QStringList out;
            QListWidget *l = control<QListWidget>(list);
            for (int i = 0; i < l->count(); ++i)
                out << l->item(i)->text();
            return out;
        }
        // Fills in judge, player, infraction and comment but does not press Command1, so that a
        // test can script its prompts first. The comment is set directly rather than typed: quotes
        // and control characters reach the box as they are, and no key triggers the entry.
        void prepareEntry(const QString &player, const QString &infraction, const QString &comment)
        {
            click("List4", QStringLiteral("Bo Lind L1"));
            click("List2", player);
            click("List1", infraction);
            control<QPlainTextEdit>("Text1")->setPlainText(comment);
        }
        // Fails with all the prompter's problems joined into one message. Calling it between steps
        // ties a stray or unasked prompt to the step that caused it.
        void check() { QVERIFY2(prompter.verify(), qPrintable(prompter.problems().join(QLatin1Char('\n')))); }
    };

private slots:
    // Runs the real menu commands with the sanctioning windows installed, rather than creating the
    // window directly as open() does. The first commands are given before the tournament is
    // opened.
    void menuCommandsOpenTheWindows()
    {
        Setup s;
        TournamentSession &session = s.session;
        {
            // The block ends the guard with the saves, so the commands that follow run without it.
            const TestsOwnWrites fixture;
            QVERIFY(session.saveHeader() && session.saveRoundStatus() && session.savePlayers() &&
                    session.saveMatchTables() && session.saveSchedules());
        }
        MainWindow &main = s.mainWindow();
        // A fixed seed keeps the run repeatable.
        SeededRandom random{1};
        TournamentLifecycle lifecycle(main, session, random);
        NoDirectory directory;
        MembershipLookup lookup(directory);
        NoUploads uploads;
        // These locals are destroyed before the Setup, whose main window therefore outlives them.
        SanctioningWindows windows(main, session, lookup, uploads);
        windows.install(lifecycle.host());
        // Counts the frames in the MDI area whose widget has this object name. A count, unlike a
        // yes or no, also shows a second copy of a window.
        auto shown = [&](const char *name) {
            int count = 0;
            for (QMdiSubWindow *frame : main.mdiArea()->subWindowList())
                count += frame->widget() && frame->widget()->objectName() == QLatin1String(name) ? 1 : 0;
            return count;
        };
        // The calculator needs no tournament.
        main.runCommand(QStringLiteral("mnu_kval"));
        QCOMPARE(shown("frmKValue"), 1);
        // Without an open tournament the penalty command shows message 1 and opens no window.
        s.prompter.expect(1);
        main.runCommand(QStringLiteral("mnu_warn"));
        QCOMPARE(shown("frmWarn"), 0);
        QVERIFY(SessionFixture::openIn(session, QStringLiteral("PENS")));
        main.runCommand(QStringLiteral("mnu_warn"));
        // The command is given twice on purpose: the second must not add another window, so the
        // count stays 1.
        main.runCommand(QStringLiteral("mnu_warn"));
        QCOMPARE(shown("frmWarn"), 1);
        s.check();

        // A penalty being typed when the judges are saved stays, and the new
        // judge can be chosen for it at once.
        auto *penalties = main.findChild<PenaltyWindow *>(QStringLiteral("frmWarn"));
        QVERIFY(penalties != nullptr);
        auto *comment = penalties->findChild<QPlainTextEdit *>(QStringLiteral("Text1"));
        // Text that belongs to no saved record; it would be lost if the judges' save rebuilt the
        // penalty window's entry fields.
        comment->setPlainText(QStringLiteral("Late for round 3"));
        main.runCommand(QStringLiteral("mnu_judge"));
        auto *judges = main.findChild<JudgesWindow *>(QStringLiteral("frmJudge2"));
        QVERIFY(judges != nullptr);
        // Row 1 holds the head judge and row 2 Bo Lind, so row 3 is the first free one. The true
        // argument is the one the judges tests use when typing into a cell.
        judges->openEditor(3, JudgesWindow::NumberColumn, true);
        QTest::keyClicks(judges->editor(), memberNumber(51));
        // Return stores the number and moves the editor to the name cell of the same row, so the
        // next text goes there.
        QTest::keyClick(judges->editor(), Qt::Key_Return);
        QTest::keyClicks(judges->editor(), QStringLiteral("Cy Berg L1"));
        QTest::keyClick(judges->editor(), Qt::Key_Return);
        QTest::mouseClick(judges->findChild<QPushButton *>(QStringLiteral("cmdSave")), Qt::LeftButton);
        // The frame may leave only when the event loop runs again, so the count is polled instead
        // of compared once.
        QTRY_COMPARE(shown("frmJudge2"), 0);
        s.check();
        QCOMPARE(shown("frmWarn"), 1);
        QCOMPARE(comment->toPlainText(), QStringLiteral("Late for round 3"));
        auto *judgeList = penalties->findChild<QListWidget *>(QStringLiteral("List4"));
        QStringList names;
        for (int i = 0; i < judgeList->count(); ++i)
            names << judgeList->item(i)->text();
        // The head judge comes first, followed by the judges of the file in row order, the new one
        // last.
        QCOMPARE(names, (QStringList{QStringLiteral("Ada Quill L2"), QStringLiteral("Bo Lind L1"),
                                     QStringLiteral("Cy Berg L1")}));
        // Clears the opened windows while the lookup, the uploader and the installer declared
        // above still exist.
        main.unloadOtherWindows();
    }

    // With no judge to choose from, the refusal has to point to the menu item where judges are
    // entered, and it must leave the typed comment alone.
    void withoutJudgesThePenaltyRefusalSaysWhereTheyAreEntered()
    {
        Setup s;
        // A head judge number of 0 stands for no head judge, so List4 gets no row from the header.
        s.data().header.headJudgeNumber = FileVariant::fromNumber(0);
        {
            const TestsOwnWrites fixture;
            // An empty list replaces the judge file that Setup wrote, which removes Bo Lind as
            // well.
            QVERIFY(JudgeList::write(s.session.files(), s.data().files.judges, {}, s.context.codec).ok());
        }
        s.open();
        QCOMPARE(s.rows("List4"), QStringList());
        s.click("List2", QStringLiteral("First3 Last3"));
        s.click("List1", QStringLiteral("Drawing Extra Cards"));
        s.control<QPlainTextEdit>("Text1")->setPlainText(QStringLiteral("Drew two"));
        // Player, infraction and comment are all given, so the judge is the only thing left to ask
        // for.
        s.prompter.expect(1074);
        QTest::mouseClick(s.control<QPushButton>("Command1"), Qt::LeftButton);
        s.check();
        QCOMPARE(s.prompter.shown().constLast().text,
                 QStringLiteral("Please select the responsible judge\rEdit/Judges"));
        QCOMPARE(s.control<QPlainTextEdit>("Text1")->toPlainText(), QStringLiteral("Drew two"));
    }

    void entersASuggestedPenaltyAndSavesItAtOnce()
    {
        Setup s;
        // A kind and two digits make up the stored penalty: WARNING01 is listed as "WARNING (1)".
        s.data().penalties.append(
            {1, QStringLiteral("WARNING01"), QStringLiteral("Tardiness"), QStringLiteral("J"), QStringLiteral("c")});
        // Status does not matter for the list shown on opening, which includes this player's
        // penalty, nor for the player list, which still offers him. Show All further down does
        // leave him out.
        s.data().players[1].status = PlayerStatus::Disqualified;
        s.open();
        QCOMPARE(s.window->objectName(), QStringLiteral("frmWarn"));
        // On opening: every penalty, Enter Penalty disabled as the list has rows.
        QCOMPARE(s.rows("List3"), (QStringList{QStringLiteral("First1 Last1:"), QStringLiteral("WARNING (1) Tardiness"),
                                               QStringLiteral(" ")}));
        QVERIFY(!s.control<QPushButton>("Command1")->isEnabled());
        QCOMPARE(s.rows("List4"), (QStringList{QStringLiteral("Ada Quill L2"), QStringLiteral("Bo Lind L1")}));
        QVERIFY(s.item("List2", QStringLiteral("First1 Last1")));

        // Level 3: drawing extra cards suggests a game loss.
        s.prepareEntry(QStringLiteral("First3 Last3"), QStringLiteral("Drawing Extra Cards"),
                       QStringLiteral("Drew \"two\""));
        // The judge box shows number, space and name, the same text that the record stores as its
        // judge.
        QCOMPARE(s.control<QLineEdit>("Text2")->text(), memberNumber(50) + QStringLiteral(" Bo Lind L1"));
        QCOMPARE(s.control<QLineEdit>("Text3")->text(), memberNumber(3));
        // The label names the opponent in the current round: players 3 and 4 sit at one table.
        QCOMPARE(s.control<QLabel>("Label11")->text(), QStringLiteral("First4 Last4"));
        // Picking a player narrows the list to his own penalties, and he has none although the
        // register already holds one for player 1. This also enables Command1.
        QCOMPARE(s.rows("List3"), QStringList{QStringLiteral("No penalties recorded")});
        QVERIFY(s.control<QRadioButton>("Option3")->isChecked());
        QVERIFY(s.control<QPushButton>("Command1")->isEnabled());
        // Enter in the comment box enters the penalty.
        QTest::keyClick(s.control<QPlainTextEdit>("Text1"), Qt::Key_Return);
        // One player's list has no name heading and no separator row, unlike the list of every
        // penalty. The new record is stored as GAME03 in round 3.
        QCOMPARE(s.rows("List3"), QStringList{QStringLiteral("GAME (3) Drawing Extra Cards")});
        // The register now holds two penalties, so a count of 1 covers the picked player's only.
        QCOMPARE(s.control<QLineEdit>("Text4")->text(), QStringLiteral("1"));
        // The new record is the last line of the file. The typed double quotes have become
        // apostrophes, since double quotes enclose the fields of a line.
        QCOMPARE(s.fileLines(s.data().files.penalties).last(),
                 QStringLiteral("3,\"GAME03\",\"Drawing Extra Cards\",\"") + memberNumber(50) +
                     QStringLiteral(" Bo Lind L1\",\"Drew 'two'\""));

        // Show All leaves out the disqualified player's penalty.
        QTest::mouseClick(s.control<QPushButton>("Command5"), Qt::LeftButton);
        QCOMPARE(s.rows("List3"), (QStringList{QStringLiteral("First3 Last3:"),
                                               QStringLiteral("GAME (3) Drawing Extra Cards"), QStringLiteral(" ")}));
        s.check();
    }

    // Another window's save renames the player picked, his opponent and the
    // judge picked: the labels and the judge box follow, while the
    // infraction and the comment typed stay.
    void thePlayerAndJudgePickedFollowAnotherWindowsSave()
    {
        // Written and opened first, because the simulated save below writes the player and judge
        // files of this tournament.
        Setup s;
        QVERIFY(s.openOnDisk());
        s.open();
        s.prepareEntry(QStringLiteral("First3 Last3"), QStringLiteral("Drawing Extra Cards"),
                       QStringLiteral("Seen at the table"));
        QCOMPARE(s.control<QLabel>("Label10")->text(), QStringLiteral("First3 Last3"));
        QCOMPARE(s.control<QLabel>("Label11")->text(), QStringLiteral("First4 Last4"));

        // The whole change runs as one dispatched action, as a save in another window would. The
        // labels are compared right after run() returns, without waiting, so the window has to be
        // up to date by then.
        s.dispatch->run([&s] {
            TournamentSession &session = s.session;
            session.mutableData().players[3].displayName = QStringLiteral("Third, Renamed");
            session.mutableData().players[4].displayName = QStringLiteral("Fourth, Renamed");
            // The judge keeps number 50 and only the name changes, from L1 to L2, so the number
            // still identifies the one picked.
            const QList<JudgeList::Row> judges = {{memberNumber(50), QStringLiteral("Bo Lind L2")}};
            if (session.savePlayers())
                (void)JudgeList::write(session.files(), session.data().files.judges, judges, s.context.codec);
        });
        QCOMPARE(s.control<QLabel>("Label10")->text(), QStringLiteral("Third, Renamed"));
        QCOMPARE(s.control<QLabel>("Label11")->text(), QStringLiteral("Fourth, Renamed"));
        QCOMPARE(s.control<QLineEdit>("Text2")->text(), memberNumber(50) + QStringLiteral(" Bo Lind L2"));
        QCOMPARE(s.control<QPlainTextEdit>("Text1")->toPlainText(), QStringLiteral("Seen at the table"));
        // The game loss suggested for the infraction stays chosen, so following the rename does
        // not reset the entry.
        QVERIFY(s.control<QRadioButton>("Option3")->isChecked());
        s.check();
    }

    // Supplies one item at a time to fix the order of the checks: judge (1074), player (1075),
    // infraction (1076), then the empty comment (1077).
    void refusesIncompleteEntries()
    {
        Setup s;
        s.open();
        QPushButton *enter = s.control<QPushButton>("Command1");
        s.prompter.expect(1074);
        QTest::mouseClick(enter, Qt::LeftButton);
        s.click("List4", QStringLiteral("Ada Quill L2"));
        s.prompter.expect(1075);
        QTest::mouseClick(enter, Qt::LeftButton);
        s.click("List2", QStringLiteral("First2 Last2"));
        s.prompter.expect(1076);
        QTest::mouseClick(enter, Qt::LeftButton);
        // A blank separator row is no infraction; an empty comment asks first.
        s.click("List1", QStringLiteral("CARD DRAWING:"));
        // A heading row suggests no penalty, so no option is set by picking it.
        QVERIFY(!s.control<QRadioButton>("Option2")->isChecked());
        // Unlike the refusals before it, 1077 is a question: Cancel enters nothing, Ok goes on
        // with the comment left empty.
        s.prompter.expect(1077, Prompter::Answer::Cancel);
        QTest::mouseClick(enter, Qt::LeftButton);
        QCOMPARE(s.data().penalties.count(), 0);
        // A heading is recorded as its text, with no option chosen: N/A.
        s.prompter.expect(1077, Prompter::Answer::Ok);
        QTest::mouseClick(enter, Qt::LeftButton);
        QCOMPARE(s.data().penalties.count(), 1);
        // With no option chosen the kind is N/A, and round 3 gives the digits 03. Records are
        // numbered from 1, so [1] is the first.
        QCOMPARE(s.data().penalties[1].penalty, QStringLiteral("N/A03"));
        QCOMPARE(s.data().penalties[1].infraction, QStringLiteral("CARD DRAWING:"));
        // An empty comment that was accepted is stored as this text rather than as an empty field.
        QCOMPARE(s.data().penalties[1].comment, QStringLiteral("No comment"));
        s.check();
    }

    // A comment the penalty file cannot hold (a letter outside the code
    // page, a pasted control character) is refused naming its box as the
    // window shows it, with the focus in it: no penalty is entered, none
    // changed.
    void aCommentTheFileCannotHoldIsRefusedInItsBox()
    {
        Setup s;
        // The tournament must be on disk, as reread() below checks the files as well as the
        // memory.
        QVERIFY(s.openOnDisk());
        s.open();
        // Read from the window, so the expected message follows the label's wording.
        const QString caption = s.control<QLabel>("Label2")->text();
        for (const QString &comment :
             {QStringLiteral("Drew \u0141 cards"), QStringLiteral("Drew") + QChar(0x07) + QStringLiteral("two")}) {
            // The entry is filled in anew on each pass, with a letter the code page lacks and then
            // a control character; both must give the same refusal.
            s.prepareEntry(QStringLiteral("First3 Last3"), QStringLiteral("Drawing Extra Cards"), comment);
            s.prompter.expect(0);
            QTest::mouseClick(s.control<QPushButton>("Command1"), Qt::LeftButton);
            s.check();
            const QString told = s.prompter.shown().constLast().text;
            // The message opens with the label less its last character, then a colon and the
            // quoted comment.
            QVERIFY2(told.startsWith(caption.chopped(1) + QStringLiteral(": \"")), qPrintable(told));
            QCOMPARE(s.data().penalties.count(), 0);
            // This asks the window for its own focus child, which does not depend on the window
            // being the active one.
            QCOMPARE(s.window->focusWidget(), s.control<QPlainTextEdit>("Text1"));
            QCOMPARE(s.control<QPlainTextEdit>("Text1")->toPlainText(), comment);
            // Clears the script and the prompts shown, so the second pass starts from an empty
            // record.
            s.prompter.reset();
        }
        QCOMPARE(s.reread().penalties.count(), 0);

        // Change refuses it the same way and leaves the penalty as it was.
        s.prepareEntry(QStringLiteral("First3 Last3"), QStringLiteral("Drawing Extra Cards"), QStringLiteral("Drew"));
        QTest::mouseClick(s.control<QPushButton>("Command1"), Qt::LeftButton);
        QCOMPARE(s.data().penalties.count(), 1);
        // The double click loads the entered penalty into the fields, which is what Change works
        // on.
        s.click("List3", QStringLiteral("GAME (3) Drawing Extra Cards"), true);
        s.control<QPlainTextEdit>("Text1")->setPlainText(QStringLiteral("Drew \u0141"));
        s.prompter.expect(0);
        QTest::mouseClick(s.control<QPushButton>("Command7"), Qt::LeftButton);
        s.check();
        QCOMPARE(s.data().penalties[1].comment, QStringLiteral("Drew"));
        // Memory and file are checked separately: a change refused in one but made in the other
        // would pass a single check.
        QCOMPARE(s.reread().penalties[1].comment, QStringLiteral("Drew"));
    }

    // Follows a disqualification from the suggested option through the question about its kind to
    // the player's status, the register and the log.
    void disqualifiesThroughTheRegister()
    {
        Setup s;
        // Round 2 is both current and completed, so no result is outstanding and the
        // disqualification is not held back as it would be in the fixture's round 3.
        s.data().roundStatus.currentRound = 2;
        s.data().roundStatus.roundsCompleted = 2;
        s.open();
        s.prepareEntry(QStringLiteral("Smith, John"), QStringLiteral("Fraud"), QStringLiteral("Marked deck"));
        QVERIFY(s.control<QRadioButton>("Option5")->isChecked());
        // Answer 3 asks again; 2 drops the player after the current round.
        s.prompter.expectInput(1693, QStringLiteral("3")).expectInput(1693, QStringLiteral("2")).expect(1690);
        QTest::mouseClick(s.control<QPushButton>("Command1"), Qt::LeftButton);
        // The status is the number 2 here, not PlayerStatus::Disqualified, which the answer 1
        // gives.
        QCOMPARE(s.data().players[5].status, 2);
        // The digits follow the current round: 02 here, where an entry in round 3 gets 03.
        QCOMPARE(s.data().penalties[1].penalty, QStringLiteral("DQ02"));
        // The line is compared whole, time included, which works because the fixture supplies a
        // fixed time.
        QCOMPARE(s.fileLines(s.data().files.log),
                 QStringList{QStringLiteral("\"DQ with prize: Round 2, 5 Smith, John 12/14/2026 9:30:00 AM\"")});
        s.check();

        // Cancelling the kind question records nothing.
        s.prepareEntry(QStringLiteral("First6 Last6"), QStringLiteral("Fraud"), QStringLiteral("Again"));
        // An empty optional stands for a cancelled input; the player stays active and the register
        // keeps its one record.
        s.prompter.expectInput(1693, std::nullopt);
        QTest::mouseClick(s.control<QPushButton>("Command1"), Qt::LeftButton);
        QCOMPARE(s.data().players[6].status, PlayerStatus::Active);
        QCOMPARE(s.data().penalties.count(), 1);
        s.check();
    }

    // A disqualification is refused before anything is recorded while the player's table has no
    // result.
    void aDqWaitsForTheResultOfTheCurrentTable()
    {
        Setup s; // round 3 has no results yet
        s.open();
        s.prepareEntry(QStringLiteral("First6 Last6"), QStringLiteral("Bribery/Collusion"), QStringLiteral("Paid"));
        s.prompter.expect(938);
        QTest::mouseClick(s.control<QPushButton>("Command1"), Qt::LeftButton);
        // Players are paired 1 with 2, 3 with 4 and so on, so player 6 sits at table 3.
        QCOMPARE(s.prompter.shown().last().text,
                 QStringLiteral("Please enter a match result for table 3 before disqualifying."));
        QCOMPARE(s.data().penalties.count(), 0);
        QCOMPARE(s.data().players[6].status, PlayerStatus::Active);
        s.check();
    }

    // Changes one penalty and deletes another, checking records, list, count and file after each
    // step.
    void changesAndDeletesTheHighlightedPenalty()
    {
        Setup s;
        // Put straight into memory before the window opens; the files are written later by the
        // window's own saves.
        s.data().penalties.append({2, QStringLiteral("WARNING01"), QStringLiteral("Tardiness"),
                                   QStringLiteral("12345678 Ada"), QStringLiteral("late")});
        s.data().penalties.append({4, QStringLiteral("DQ02"), QStringLiteral("Fraud"), QStringLiteral("12345678 Ada"),
                                   QStringLiteral("cards")});
        s.data().players[4].status = PlayerStatus::Disqualified;
        s.open();
        s.click("List3", QStringLiteral("WARNING (1) Tardiness"), true);
        QCOMPARE(s.control<QPlainTextEdit>("Text1")->toPlainText(), QStringLiteral("late"));
        QVERIFY(s.control<QRadioButton>("Option2")->isChecked());
        // Loading the penalty also picks its player: number 2, whose opponent is player 1.
        QCOMPARE(s.control<QLabel>("Label11")->text(), QStringLiteral("First1 Last1"));
        QVERIFY(s.control<QPushButton>("Command7")->isEnabled());
        clickIndicator(s.control<QRadioButton>("Option4"));
        s.control<QPlainTextEdit>("Text1")->setPlainText(QStringLiteral("very late"));
        QTest::mouseClick(s.control<QPushButton>("Command7"), Qt::LeftButton);
        // The kind changes but the digits stay 01 although the tournament is in round 3, so a
        // changed penalty keeps the round it was entered with.
        QCOMPARE(s.data().penalties[1].penalty, QStringLiteral("MATCH01"));
        QVERIFY(s.item("List3", QStringLiteral("MATCH (1) Tardiness")));
        QCOMPARE(s.fileLines(s.data().files.penalties).first(),
                 QStringLiteral("2,\"MATCH01\",\"Tardiness\",\"12345678 Ada\",\"very late\""));

        // Deleting a DQ of a disqualified player asks first; the status stays.
        s.click("List3", QStringLiteral("DQ (2) Fraud"), true);
        s.prompter.expect(1694, Prompter::Answer::Cancel);
        QTest::mouseClick(s.control<QPushButton>("Command4"), Qt::LeftButton);
        // Cancel leaves the record in its slot. The penalty is then picked again by a double click
        // before the second attempt.
        QCOMPARE(s.data().penalties[2].playerNumber, 4);
        s.click("List3", QStringLiteral("DQ (2) Fraud"), true);
        s.prompter.expect(1694, Prompter::Answer::Ok);
        QTest::mouseClick(s.control<QPushButton>("Command4"), Qt::LeftButton);
        // Deletion frees the slot and does not move later records up, so the other penalties keep
        // their numbers.
        QVERIFY(s.data().penalties[2].isFree());
        // Removing the record does not reinstate the player.
        QCOMPARE(s.data().players[4].status, PlayerStatus::Disqualified);
        QCOMPARE(s.rows("List3"), (QStringList{QStringLiteral("First2 Last2:"), QStringLiteral("MATCH (1) Tardiness"),
                                               QStringLiteral(" ")}));
        QCOMPARE(s.control<QLineEdit>("Text4")->text(), QStringLiteral("1"));
        // The freed slot is not written: two records were added and one line remains.
        QCOMPARE(s.fileLines(s.data().files.penalties).size(), 1);
        // The question defaults to Cancel, so a hasty Enter deletes nothing.
        QCOMPARE(s.prompter.shown().first().defaultAnswer, std::optional(Prompter::Answer::Cancel));

        // The last one deleted: an empty register on disk.
        s.click("List3", QStringLiteral("MATCH (1) Tardiness"), true);
        // No prompt is scripted, as the question is asked for the DQ of a disqualified player and
        // not for this match loss.
        QTest::mouseClick(s.control<QPushButton>("Command4"), Qt::LeftButton);
        QVERIFY(s.fileLines(s.data().files.penalties).isEmpty());
        // The file has to stay, with no lines in it, rather than be removed with the last penalty.
        QVERIFY(QFile::exists(s.data().files.penalties));
        s.check();
    }

    // Delete frees the penalty highlighted and no other: the row the list
    // comes to after the deletion is not highlighted, so that a second Enter
    // on the focused De&lete (or its key held down) frees nothing more and
    // C&hange rewrites no penalty the organiser did not pick; in the list of
    // every penalty and in one player's list.
    void aDeletionLeavesNoOtherPenaltyHighlighted_data()
    {
        // False works on the list shown on opening; true picks player 2 first, so List3 holds only
        // his rows.
        QTest::addColumn<bool>("playersList");
        QTest::newRow("every penalty") << false;
        QTest::newRow("the player's penalties") << true;
    }
    void aDeletionLeavesNoOtherPenaltyHighlighted()
    {
        QFETCH(bool, playersList);
        Setup s;
        // Both penalties belong to the same player, so in either list a row remains that could
        // wrongly take over the highlight.
        s.data().penalties.append({2, QStringLiteral("WARNING01"), QStringLiteral("Tardiness"),
                                   QStringLiteral("12345678 Ada"), QStringLiteral("late")});
        s.data().penalties.append({2, QStringLiteral("CAUTION02"), QStringLiteral("Slow Play"),
                                   QStringLiteral("12345678 Ada"), QStringLiteral("slow")});
        QVERIFY(s.openOnDisk());
        s.open()->activateWindow();
        // QApplication::focusWidget() below gives the button only while its window is active, so
        // the test waits for that.
        QVERIFY(QTest::qWaitForWindowActive(s.window));
        if (playersList)
            s.click("List2", QStringLiteral("First2 Last2"));
        s.click("List3", QStringLiteral("WARNING (1) Tardiness"), true);
        auto *deleteButton = s.control<QPushButton>("Command4");
        QTest::mouseClick(deleteButton, Qt::LeftButton);
        QVERIFY(s.data().penalties[1].isFree());
        // The focus must stay on the button, otherwise the Return that follows would not test a
        // repeated deletion.
        QCOMPARE(QApplication::focusWidget(), deleteButton);
        // With nothing highlighted this must free nothing; the click on Command7 after it must
        // change nothing either.
        QTest::keyClick(deleteButton, Qt::Key_Return);
        QTest::mouseClick(s.control<QPushButton>("Command7"), Qt::LeftButton);
        // The second penalty is still at number 2, as freeing number 1 does not shift it.
        QCOMPARE(s.data().penalties[2].playerNumber, 2);
        QCOMPARE(s.data().penalties[2].penalty, QStringLiteral("CAUTION02"));
        QCOMPARE(s.data().penalties[2].comment, QStringLiteral("slow"));
        QVERIFY(s.item("List3", QStringLiteral("CAUTION (2) Slow Play")));
        QVERIFY(s.control<QListWidget>("List3")->selectedItems().isEmpty());
        QStringList onDisk;
        // Free slots are skipped so that only penalties in use are compared.
        for (const PenaltyRecord &penalty : s.reread().penalties) {
            if (!penalty.isFree())
                onDisk << penalty.penalty;
        }
        QCOMPARE(onDisk, QStringList{QStringLiteral("CAUTION02")});
        s.check();
    }

    // A penalty entered, changed or deleted, or a DQ, whose file the disk
    // refuses: the organiser reads the refusal once and nothing else, the
    // list, the count and the typed comment stay as they were, the records
    // are what the files hold, and the same step with room acts on the same
    // penalty.
    void aRefusedSaveChangesNothingAndTheNextStepActsOnTheSamePenalty()
    {
        // One refused step and its repetition. The loop below runs the functions in the order
        // arrange, prepare, asked with the disk refusing, then asked and withRoom with room.
        struct Case
        {
            // Printed when the case starts, and also compared below to pick out the case with an
            // extra message, so the two have to match.
            const char *name;
            const char *refused; // the file the disk refuses
            // Runs before the tournament is written, so what it sets is on disk as well as in
            // memory.
            std::function<void(Setup &)> arrange;
            std::function<void(Setup &)> prepare; // what the organiser does first
            const char *button;                   // pressed with the disk refusing, then with room
            // Scripts the questions that come before the save; it is called for both presses,
            // since the question is put anew each time.
            std::function<void(ScriptedPrompter &)> asked;
            // False for the deletion, whose case makes no claim about the comment box after the
            // refusal.
            bool keepsComment;
            std::function<void(Setup &)> withRoom; // what the same press does with room
        };
        // Both DQ cases need a round with its results in, or the window would refuse before it
        // tries to save.
        const auto roundTwo = [](Setup &s) {
            s.data().roundStatus.currentRound = 2;
            s.data().roundStatus.roundsCompleted = 2;
        };
        const auto nothing = [](ScriptedPrompter &) {};
        const Case cases[] = {
            {"new penalty", "warn", [](Setup &) {},
             [](Setup &s) {
                 // The entry is complete, so the press gets as far as the save and the refusal
                 // comes from the disk alone.
                 s.prepareEntry(QStringLiteral("First3 Last3"), QStringLiteral("Drawing Extra Cards"),
                                QStringLiteral("Drew two"));
             },
             "Command1", nothing, true,
             [](Setup &s) {
                 QCOMPARE(s.rows("List3"), QStringList{QStringLiteral("GAME (3) Drawing Extra Cards")});
                 QCOMPARE(s.control<QLineEdit>("Text4")->text(), QStringLiteral("1"));
                 QCOMPARE(s.data().penalties[1].playerNumber, 3);
             }},
            {"DQ without prize", "delt", roundTwo,
             [](Setup &s) {
                 // The two DQ cases refuse different files. Whichever write fails, the register,
                 // players and log compared below must all be as before.
                 s.prepareEntry(QStringLiteral("First6 Last6"), QStringLiteral("Fraud"), QStringLiteral("Marked deck"));
             },
             "Command1", [](ScriptedPrompter &p) { p.expectInput(1693, QStringLiteral("1")); }, true,
             [](Setup &s) {
                 QCOMPARE(s.rows("List3"), QStringList{QStringLiteral("DQ (2) Fraud")});
                 QCOMPARE(s.data().players[6].status, PlayerStatus::Disqualified);
                 // Only the start of the log line is compared, up to the player's name.
                 QVERIFY(s.fileLines(s.data().files.log)
                             .constLast()
                             .startsWith(QStringLiteral("\"DQ without prize: Round 2, 6 First6 Last6 ")));
             }},
            {"DQ with prize", "warn", roundTwo,
             [](Setup &s) {
                 s.prepareEntry(QStringLiteral("First6 Last6"), QStringLiteral("Fraud"), QStringLiteral("Marked deck"));
             },
             "Command1", [](ScriptedPrompter &p) { p.expectInput(1693, QStringLiteral("2")); }, true,
             [](Setup &s) {
                 QCOMPARE(s.rows("List3"), QStringList{QStringLiteral("DQ (2) Fraud")});
                 // The same press as in the case before, but the answer 2 leaves the status at 2.
                 QCOMPARE(s.data().players[6].status, 2);
                 QVERIFY(s.fileLines(s.data().files.log)
                             .constLast()
                             .startsWith(QStringLiteral("\"DQ with prize: Round 2, 6 First6 Last6 ")));
             }},
            {"change", "warn",
             [](Setup &s) {
                 s.data().penalties.append({2, QStringLiteral("WARNING01"), QStringLiteral("Tardiness"),
                                            QStringLiteral("12345678 Ada"), QStringLiteral("late")});
             },
             [](Setup &s) {
                 s.click("List3", QStringLiteral("WARNING (1) Tardiness"), true);
                 // Moves the choice from the loaded warning to a match loss, so the repetition can
                 // be told from the record as it was.
                 clickIndicator(s.control<QRadioButton>("Option4"));
                 s.control<QPlainTextEdit>("Text1")->setPlainText(QStringLiteral("very late"));
             },
             "Command7", nothing, true,
             [](Setup &s) {
                 QCOMPARE(s.data().penalties[1].penalty, QStringLiteral("MATCH01"));
                 QCOMPARE(s.data().penalties[1].comment, QStringLiteral("very late"));
                 QVERIFY(s.item("List3", QStringLiteral("MATCH (1) Tardiness")));
             }},
            {"deletion", "warn",
             [](Setup &s) {
                 s.data().penalties.append({2, QStringLiteral("WARNING01"), QStringLiteral("Tardiness"),
                                            QStringLiteral("12345678 Ada"), QStringLiteral("late")});
                 // A second penalty follows the deleted one, to show that the repeated press hits
                 // the first and leaves this one.
                 s.data().penalties.append({4, QStringLiteral("GAME02"), QStringLiteral("Marked Cards - No Pattern"),
                                            QStringLiteral("12345678 Ada"), QStringLiteral("sleeves")});
             },
             [](Setup &s) { s.click("List3", QStringLiteral("WARNING (1) Tardiness"), true); }, "Command4", nothing,
             false,
             [](Setup &s) {
                 // The count still includes the freed slot, so it stays 2 while one penalty is in
                 // use.
                 QCOMPARE(s.data().penalties.count(), 2);
                 QVERIFY(s.data().penalties[1].isFree());
                 QCOMPARE(s.data().penalties[2].playerNumber, 4);
                 QCOMPARE(s.rows("List3"),
                          (QStringList{QStringLiteral("First4 Last4:"),
                                       QStringLiteral("GAME (2) Marked Cards - No Pattern"), QStringLiteral(" ")}));
                 QCOMPARE(s.control<QLineEdit>("Text4")->text(), QStringLiteral("1"));
             }},
        };
        // Keeps the records in use, in order, so that lists from memory and from disk compare
        // equal whatever free slots either contains.
        const auto occupied = [](const NumberedList<PenaltyRecord> &penalties) {
            QList<PenaltyRecord> held;
            for (const PenaltyRecord &p : penalties)
                if (!p.isFree())
                    held.append(p);
            return held;
        };
        for (const Case &c : cases) {
            // The cases run inside one test function, so the output names the current one; a
            // failure stops the loop and the last name printed tells which it was.
            qInfo() << c.name;
            Setup s;
            c.arrange(s);
            QVERIFY(s.openOnDisk());
            s.open();
            c.prepare(s);
            // Preparing must raise no prompt, so that whatever is shown afterwards belongs to the
            // press.
            s.check();
            // Everything from here to the comment is a snapshot taken before the press, which the
            // checks after the refusal use.
            const QList<PenaltyRecord> penalties = occupied(s.data().penalties);
            QList<int> statuses;
            for (const PlayerRecord &p : s.data().players)
                statuses.append(p.status);
            // The files are kept as raw bytes, so even a rewrite with the same meaning but another
            // form would be noticed.
            const QByteArray log = readFileBytes(s.data().files.log);
            const QByteArray warn = readFileBytes(s.data().files.penalties);
            const QByteArray players = readFileBytes(s.data().files.players);
            const QStringList rows = s.rows("List3");
            const QString count = s.control<QLineEdit>("Text4")->text();
            const QString comment = s.control<QPlainTextEdit>("Text1")->toPlainText();
            s.prompter.reset();
            c.asked(s.prompter);
            // Added after the case's own questions: the refusal comes last, and it is the only
            // message for the failure.
            s.prompter.expect(0);
            {
                // The refusal ends with this block, so the checks, the reading back and the second
                // press all run with room on the disk.
                FullDiskFor refuse(QString::fromLatin1(c.refused));
                QTest::mouseClick(s.control<QPushButton>(c.button), Qt::LeftButton);
            }
            s.check();
            const QList<ScriptedPrompter::Shown> &shown = s.prompter.shown();
            QCOMPARE(shown.constLast().number, 0);
            QVERIFY(shown.constLast().icon == Prompter::Icon::Critical);
            // The expected text is made from the error code, so it matches the platform's own
            // wording.
            QVERIFY2(shown.constLast().text.startsWith(qt_error_string(ENOSPC)), qPrintable(shown.constLast().text));
            QVERIFY2(shown.constLast().text.endsWith(QStringLiteral("Nothing has been changed.")),
                     qPrintable(shown.constLast().text));
            QVERIFY(s.window->isVisible());
            QCOMPARE(s.rows("List3"), rows);
            QCOMPARE(s.control<QLineEdit>("Text4")->text(), count);
            if (c.keepsComment)
                QCOMPARE(s.control<QPlainTextEdit>("Text1")->toPlainText(), comment);
            // Records and statuses in memory must be back as they were, or the next save would
            // write the refused step after all.
            QCOMPARE(occupied(s.data().penalties), penalties);
            QList<int> statusesAfter;
            for (const PlayerRecord &p : s.data().players)
                statusesAfter.append(p.status);
            QCOMPARE(statusesAfter, statuses);
            QCOMPARE(readFileBytes(s.data().files.log), log);
            QCOMPARE(readFileBytes(s.data().files.penalties), warn);
            QCOMPARE(readFileBytes(s.data().files.players), players);
            // Compares the parsed files with the same snapshot, so memory and disk are shown to
            // agree.
            QCOMPARE(occupied(s.reread().penalties), penalties);

            // With room, the same press does what it was asked to, on the same penalty.
            s.prompter.reset();
            c.asked(s.prompter);
            // Message 1690 follows a completed DQ with prize, so it is expected only now and not
            // for the refused press.
            if (QByteArray(c.name) == "DQ with prize")
                s.prompter.expect(1690);
            // Nothing is prepared again: the fields and the highlight that survived the refusal
            // must be enough for the step to succeed.
            QTest::mouseClick(s.control<QPushButton>(c.button), Qt::LeftButton);
            s.check();
            c.withRoom(s);
            QCOMPARE(occupied(s.reread().penalties), occupied(s.data().penalties));
        }
    }

    // Covers both print buttons: Command9 for the picked player's list and Command8 for every
    // penalty.
    void printsThePlayersListAndEveryPenalty()
    {
        Setup s;
        s.data().penalties.append({2, QStringLiteral("WARNING01"), QStringLiteral("Tardiness"),
                                   QStringLiteral("12345678 Ada"), QStringLiteral("late")});
        s.open();
        // Without a selected player Print List beeps and asks for one.
        s.prompter.expect(1681);
        QTest::mouseClick(s.control<QPushButton>("Command9"), Qt::LeftButton);
        QCOMPARE(s.prompter.beeps(), 1);
        // The refusal comes before anything reaches the printer.
        QVERIFY(s.printer.printouts.isEmpty());

        s.click("List2", QStringLiteral("First2 Last2"));
        // Scripts the answer to the font question of the first printout; the second one below
        // scripts none.
        s.prompter.expectFont(QFont(QStringLiteral("Courier New"), 12));
        QTest::mouseClick(s.control<QPushButton>("Command9"), Qt::LeftButton);
        QCOMPARE(s.printer.printouts.size(), 1);
        // A printout is a list of pages and a page a list of lines, so this is the first page of
        // the first printout.
        const QStringList page = s.printer.printouts.first().first();
        QCOMPARE(page.at(3), QStringLiteral("                    Infractions and Penalties recorded for"));
        QCOMPARE(page.at(5), QStringLiteral(" ") + memberNumber(2) + QStringLiteral(" First2 Last2"));
        // The player's line alone is bold.
        QCOMPARE(s.printer.styles.first().size(), 1);
        QCOMPARE(s.printer.styles.first().first().page, 0);
        QCOMPARE(s.printer.styles.first().first().line, 5);
        QVERIFY(s.printer.styles.first().first().bold);
        QCOMPARE(page.at(7), QStringLiteral(" WARNING (1) Tardiness"));

        // Two questions come before the printout of every penalty. Cancel to the second does not
        // stop it: a second printout of one page is expected.
        s.prompter.expect(1597, Prompter::Answer::Ok).expect(1596, Prompter::Answer::Cancel);
        QTest::mouseClick(s.control<QPushButton>("Command8"), Qt::LeftButton);
        QCOMPARE(s.printer.printouts.size(), 2);
        QCOMPARE(s.printer.printouts.last().size(), 1);
        // Here kind, infraction and judge share a line, parted by slashes, unlike in the player's
        // own list.
        QVERIFY(s.printer.printouts.last().first().contains(QStringLiteral("   WARNING (1)/Tardiness/12345678 Ada")));
        s.check();
    }
};

} // namespace scv

// The class uses Q_OBJECT inside a source file, so its generated moc code has to be included here,
// after the class definition.
SCV_WINDOW_TEST_MAIN(scv::PenaltyWindowTest)
#include "PenaltyWindowTest.moc"
