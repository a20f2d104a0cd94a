// The standings commands of the main window on a real tournament folder:
// the menu items, the national-team question, start points, printing to a
// PDF file, and the copy command.

#include "windows/standings/StandingsCommands.h"

#include "StandingsProgram.h"
#include "catalogue/MessageCatalogue.h"
#include "platform/Clipboard.h"
#include "platform/QtPrinter.h"
#include "standings/StandingsEngine.h"
#include "standings/StandingsPrintout.h"
#include "support/FakeClipboard.h"
#include "support/SeededRandom.h"
#include "support/SessionFixture.h"
#include "support/WindowTest.h"
#include "windows/common/ClipboardCopy.h"
#include "windows/core/MainWindow.h"
#include "windows/core/TournamentLifecycle.h"
#include "windows/standings/StandingsWindow.h"

#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

using namespace scv;
using scv::test::StandingsFixture;

namespace {

// A file that cannot be opened reads as an empty array, the same as an empty file.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A child window of the main window holding one control.
QWidget *addForm(MainWindow &window, const QString &name, QWidget *control)
{
    // Builds a form with the given object name around the control, then makes it the active
    // sub-window with the focus on the control. Forms of earlier calls stay open, so this
    // activation is what makes the next copy command act on the newest one. The sub-window owns
    // the form and the form's layout takes the control in, so callers delete nothing.
    auto *form = new QWidget;
    form->setObjectName(name);
    auto *layout = new QVBoxLayout(form);
    layout->addWidget(control);
    QMdiSubWindow *sub = window.mdiArea()->addSubWindow(form);
    sub->show();
    window.mdiArea()->setActiveSubWindow(sub);
    control->setFocus();
    return form;
}

} // namespace

class StandingsCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    // Three commands on one window: the ordinary standings, the provisional ones that are refused,
    // and the view by group.
    void menuItemsShowTheStandings()
    {
        Program program(fourPlayers().data);
        // opened is false when the tournament could not be written or opened; without this check
        // the commands would run on no tournament.
        QVERIFY(program.opened);
        program.window->runCommand(QStringLiteral("mnu_stilling"));
        QVERIFY(program.grid());
        // Two heading rows and four players.
        QCOMPARE(program.grid()->rowCount(), 6);
        // The title is message 495 followed by the last completed round, here 2.
        QCOMPARE(program.commands->window()->windowTitle(),
                 program.window->catalogue().message(495) + QStringLiteral("2"));
        // No round in play: no provisional standings.
        program.prompter.expect(47);
        program.window->runCommand(QStringLiteral("vis_stilling2"));
        // No age groups in use: the by-group view still lists every player under group 0.
        program.window->runCommand(QStringLiteral("mnu_gstan"));
        // Row 2 is the first row below the headings. A group heading takes a data row of its own,
        // with its text in the name column.
        QCOMPARE(cell(program.grid(), 2, 2), QStringLiteral("     Group 0:"));
        QCOMPARE(program.session.requests().groupStandings, 1);
        QVERIFY2(program.prompter.verify(), qPrintable(program.prompter.problems().join(QLatin1Char('\n'))));
    }

    // Esc closes the standings window, its frame with it, wherever the
    // focus is in it; the next request builds it anew.
    void escapeClosesTheWindow()
    {
        Program program(fourPlayers().data);
        QVERIFY(program.opened);
        // The main window must really be shown, since the child's isVisible() is false while a
        // parent is hidden.
        program.window->show();
        // The second pass repeats the close with the focus on a button, and at the same time shows
        // that the command can build the window again after the first pass destroyed it.
        for (const bool onTheGrid : {true, false}) {
            program.window->runCommand(QStringLiteral("mnu_stilling"));
            StandingsWindow *standings = program.commands->window();
            QVERIFY(standings && standings->isVisible());
            // The cast gives both branches the same type; a table and a push button have no common
            // pointer type the compiler would pick by itself.
            QWidget *focus = onTheGrid ? static_cast<QWidget *>(program.grid())
                                       : standings->findChild<QPushButton *>(QStringLiteral("Command1"));
            focus->setFocus();
            QTest::keyClick(focus, Qt::Key_Escape);
            // A deletion put off with deleteLater() waits for the event loop. Delivering those
            // events here lets the window really go before the next line asks for it.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(program.commands->window() == nullptr);
            const auto frames = program.window->mdiArea()->subWindowList();
            // A frame may remain in the list if it is hidden or holds another form; a visible
            // frame around the standings form would be an empty shell left on the screen.
            for (const QMdiSubWindow *frame : frames)
                QVERIFY(!frame->isVisible() || frame->widget()->objectName() != QStringLiteral("frmStilling"));
        }
        QVERIFY(program.prompter.verify());
    }

    // Provisional standings count the results of the round in play, yet the players' stored points
    // must be the same before and after.
    void provisionalStandingsLeaveTheRecords()
    {
        StandingsFixture f = fourPlayers();
        // In round 3 players 1 and 2 have a 2-0 result. The match of 3 and 4 is entered with
        // nothing but zeros, which stands for no result yet.
        f.match(3, 1, 2, 2, 0).match(3, 3, 4, 0, 0, 0, 0, 0);
        f.data.roundStatus.currentRound = 3;
        Program program(f.data);
        QVERIFY(program.opened);
        // Players 1 and 2 are the ones to watch, since theirs is the match in round 3 whose result
        // could change the stored points.
        const QList<int> before = {program.session.data().players[1].points, program.session.data().players[2].points};
        program.window->runCommand(QStringLiteral("vis_stilling2"));
        // The provisional title carries the round in play, 3, where the ordinary title carries the
        // last completed one.
        QCOMPARE(program.commands->window()->windowTitle(),
                 program.window->catalogue().message(496) + QStringLiteral("3"));
        int marked = 0;
        // Rows are counted by the asterisk that opens the rank cell, starting below the two
        // heading rows.
        for (int row = 2; row < program.grid()->rowCount(); ++row)
            marked += cell(program.grid(), row, 0).startsWith(QLatin1Char('*')) ? 1 : 0;
        QCOMPARE(marked, 2); // players 3 and 4 have no result yet
        // The request for provisional standings must not stay set once the window is filled.
        QCOMPARE(program.session.requests().provisionalStandings, 0);
        QCOMPARE(program.session.requests().listingCode, 1);
        const QList<int> after = {program.session.data().players[1].points, program.session.data().players[2].points};
        QCOMPARE(after, before);
        QVERIFY(program.prompter.verify());
    }

    // Start points enter the standings on display but neither the players in memory nor the
    // players file. Both are recorded before the first command and compared after the second.
    void startPointsAreShownButNotKept()
    {
        StandingsFixture f = fourPlayers();
        f.data.roundStatus.startPointsCarried = 1;
        // Player 4 lost his match of round 1 and has no match points, so 20 start points put him
        // ahead of player 1, who leads otherwise.
        f.data.players[4].startPoints = 20;
        Program program(f.data);
        QVERIFY(program.opened);
        const QByteArray playersFile = readFile(program.session.data().files.players);
        const int points = program.session.data().players[4].points;
        program.window->runCommand(QStringLiteral("mnu_stilling"));
        // Player 4 leads with the start points, added once to his 0 match points.
        QCOMPARE(cell(program.grid(), 2, 1).trimmed(), QStringLiteral("4"));
        QCOMPARE(cell(program.grid(), 2, 3).trimmed(), QStringLiteral("20"));
        // Showing the standings again adds them once again, never on top of the last time.
        program.window->runCommand(QStringLiteral("mnu_stilling"));
        // If the first showing had left its sum in the records, this one would read 40.
        QCOMPARE(cell(program.grid(), 2, 3).trimmed(), QStringLiteral("20"));
        QCOMPARE(program.session.data().players[4].points, points);
        QCOMPARE(readFile(program.session.data().files.players), playersFile);
        QVERIFY(program.prompter.verify());
    }

    // With the national-team format on, the command first asks question 1138. No gives the table
    // of national teams, Yes the ordinary table of players.
    void nationalTeamQuestion()
    {
        StandingsFixture f = fourPlayers();
        f.data.roundStatus.nationalTeamFormat = 1;
        // Players are numbered from 1, so entry 0 is only a filler. Players 1 and 3 form one team,
        // 2 and 4 the other.
        const QString codes[] = {QString(), QStringLiteral("GB"), QStringLiteral("FR"), QStringLiteral("GB"),
                                 QStringLiteral("FR")};
        for (int p = 1; p <= 4; ++p)
            f.data.players[p].code = codes[p];
        Program program(f.data);
        QVERIFY(program.opened);
        program.prompter.expect(1138, Prompter::Answer::No);
        program.window->runCommand(QStringLiteral("mnu_stilling"));
        // Enter gives the national teams' view.
        QCOMPARE(program.prompter.shown().last().defaultAnswer, std::optional(Prompter::Answer::No));
        QCOMPARE(program.grid()->columnCount(), 7);
        QCOMPARE(program.grid()->rowCount(), 4); // two headings, two national teams
        program.prompter.expect(1138, Prompter::Answer::Yes);
        program.window->runCommand(QStringLiteral("mnu_stilling"));
        // Eight columns again, the win-percentage layout of the players, where the team table had
        // seven.
        QCOMPARE(program.grid()->columnCount(), 8);
        QVERIFY2(program.prompter.verify(), qPrintable(program.prompter.problems().join(QLatin1Char('\n'))));
    }

    // Sends the print command through a real QtPrinter into a PDF file and has pdfinfo count the
    // pages. It is skipped where that tool is missing.
    void printsToPdf()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            QSKIP("pdfinfo is not installed");
        // 100 players after one round of three: three pages of 55 lines.
        StandingsFixture f(100, 3, 1);
        // Match t pairs players 2t-1 and 2t, so t = 3 is 5 against 6. Every third match ends 2-1
        // and the others 2-0, which keeps the records from being identical.
        for (int t = 1; t <= 50; ++t)
            f.match(1, 2 * t - 1, 2 * t, 2, t % 3 == 0 ? 1 : 0);
        f.completed(1);
        Program program(f.data);
        QVERIFY(program.opened);
        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("standings.pdf"));
        program.commands->setPrinter(std::make_unique<QtPrinter>(nullptr, pdf));
        QFont courier(QStringLiteral("Courier New"));
        courier.setPointSize(12);
        program.prompter.expectFont(courier);
        program.prompter.expect(191, Prompter::Answer::Yes);
        // The paper depends on the machine the test runs on. A second printer with its own file
        // name is asked for it, and is destroyed when the lambda returns, before the real printing
        // starts.
        auto paper = [&] {
            QtPrinter probe(nullptr, pdf + QStringLiteral(".probe"));
            return probe.paperCode();
        }();
        // On paper other than A4 or Letter the command asks question 1137; the scripted Cancel is
        // followed by message 1037. On the usual two sizes neither may appear.
        if (paper != Printer::A4 && paper != Printer::Letter)
            program.prompter.expect(1137, Prompter::Answer::Cancel).expect(1037);
        program.window->runCommand(QStringLiteral("print_stilling"));
        QVERIFY2(program.prompter.verify(), qPrintable(program.prompter.problems().join(QLatin1Char('\n'))));

        StandingsPrintOptions options;
        options.linesPerPage = 55;
        // The page count is worked out with the program's own layout and pinned to 3 on the next
        // line. If the layout changes, the test fails there and not at the PDF.
        const int expectedPages =
            static_cast<int>(StandingsPrintout(program.session.data(), program.window->catalogue())
                                 .players(refreshStandings(program.session.data(), {}), options)
                                 .size());
        QCOMPARE(expectedPages, 3);
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(info.waitForFinished(20000));
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        // The word boundary after the 3 keeps a count such as 30 from passing.
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\b"))), qPrintable(text));
    }

    // An empty optional stands for a cancelled font dialogue. No further question may follow, and
    // the printer must not even create its file.
    void printDialogCancelledPrintsNothing()
    {
        Program program(fourPlayers().data);
        QVERIFY(program.opened);
        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("none.pdf"));
        program.commands->setPrinter(std::make_unique<QtPrinter>(nullptr, pdf));
        program.prompter.expectFont(std::nullopt);
        program.window->runCommand(QStringLiteral("print_stilling"));
        QVERIFY(!QFile::exists(pdf));
        QVERIFY(program.prompter.verify());
    }

    // The copy command on the controls it knows and on one it refuses.
    void copyToClipboard()
    {
        Program program(fourPlayers().data);
        QVERIFY(program.opened);
        MainWindow &window = *program.window;
        const QString copied = window.catalogue().message(558);
        // The clipboard starts with some text, so the first copy has to replace it and not merely
        // add to an empty one.
        auto clip = std::make_unique<FakeClipboard>(QStringLiteral("before"));
        // Ownership moves to the commands below; this plain pointer stays valid as long as they
        // keep the clipboard.
        FakeClipboard *clipboard = clip.get();
        program.commands->setClipboard(std::move(clip));

        auto *list = new QListWidget;
        list->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        // The default mode would let the second setSelected() undo the first.
        list->setSelectionMode(QAbstractItemView::MultiSelection);
        list->item(1)->setSelected(true);
        list->item(2)->setSelected(true);
        addForm(window, QStringLiteral("frmQuery"), list);
        program.prompter.expect(558);
        window.runCommand(QStringLiteral("mnu_copyc"));
        // Each selected item is preceded by CR LF, so the text begins with a line break. A was not
        // selected and is missing.
        QCOMPARE(clipboard->text(), QStringLiteral("\r\nB\r\nC"));
        QCOMPARE(program.prompter.shown().constLast().text, copied);

        // With nothing selected the copy still goes ahead: the same message, and the clipboard
        // ends up empty.
        list->clearSelection();
        program.prompter.expect(558);
        window.runCommand(QStringLiteral("mnu_copyc"));
        QCOMPARE(clipboard->text(), QString());

        // A listing grid with a heading row: columns 1 to 3 of rows 2 and 3.
        auto *grid = new QTableWidget(3, 4);
        grid->setObjectName(QStringLiteral("Grid1"));
        grid->setHorizontalHeaderLabels(
            {QStringLiteral("H0"), QStringLiteral("H1"), QStringLiteral("H2"), QStringLiteral("H3")});
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                grid->setItem(
                    r, c,
                    new QTableWidgetItem(c == 0 ? QString::number(r + 1) : QStringLiteral("r%1c%2").arg(r + 1).arg(c)));
        // The range counts from 0: rows 1 and 2 and columns 1 to 3 are the second and third data
        // rows.
        grid->setRangeSelected(QTableWidgetSelectionRange(1, 1, 2, 3), true);
        addForm(window, QStringLiteral("frmM1"), grid);
        program.prompter.expect(558);
        window.runCommand(QStringLiteral("mnu_copyc"));
        // Column 0 lies outside the selection but is copied in front of it, heading and row
        // numbers alike. In the heading row the tabs before H1 and H2 are followed by a blank, the
        // one before H3 is not. Each line ends with a carriage return.
        QCOMPARE(clipboard->text(), QStringLiteral("H0\t H1\t H2\tH3\r2\tr2c1\tr2c2\tr2c3\r3\tr3c1\tr3c2\tr3c3\r"));

        // The local players grid with one current cell: every data row, columns 1 to the last.
        auto *local = new QTableWidget(2, 3);
        local->setObjectName(QStringLiteral("MSFlexGrid1"));
        local->setHorizontalHeaderLabels({QString(), QStringLiteral("Name"), QStringLiteral("Pin")});
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                local->setItem(r, c, new QTableWidgetItem(QStringLiteral("%1%2").arg(r).arg(c)));
        // A single current cell is enough here, and its position does not limit the copy: row 0 is
        // copied as well.
        local->setCurrentCell(1, 1);
        addForm(window, QStringLiteral("frmLocal2"), local);
        program.prompter.expect(558);
        window.runCommand(QStringLiteral("mnu_copyc"));
        // The cells are named by row and column, so 01 and 02 are the first row. Column 0 and the
        // headings are left out.
        QCOMPARE(clipboard->text(), QStringLiteral("01\t02\r11\t12\r"));

        // The same kind of grid elsewhere is refused.
        auto *other = new QTableWidget(2, 3);
        // Grid name and type are those accepted above and only the form's name differs, so it is
        // the form that decides. The refusal leaves the clipboard as it was.
        other->setObjectName(QStringLiteral("MSFlexGrid1"));
        addForm(window, QStringLiteral("frmOther"), other);
        program.prompter.expect(559);
        window.runCommand(QStringLiteral("mnu_copyc"));
        QCOMPARE(clipboard->text(), QStringLiteral("01\t02\r11\t12\r"));

        // The Info window copies its whole text; a data-entry text box is refused.
        auto *info = new QPlainTextEdit(QStringLiteral("line 1\nline 2"));
        info->setObjectName(QStringLiteral("Text1"));
        addForm(window, QStringLiteral("frmInfo"), info);
        // The Info window confirms with message 817, not 558, and its line feeds are copied
        // unchanged.
        program.prompter.expect(817);
        window.runCommand(QStringLiteral("mnu_copyc"));
        QCOMPARE(clipboard->text(), QStringLiteral("line 1\nline 2"));

        auto *entry = new QLineEdit(QStringLiteral("typed"));
        entry->setObjectName(QStringLiteral("Text1"));
        addForm(window, QStringLiteral("frmSpillere"), entry);
        // Counting the writes catches more than comparing the text, since writing the same text
        // again would go unnoticed.
        const int puts = clipboard->puts();
        program.prompter.expect(559);
        window.runCommand(QStringLiteral("mnu_copyc"));
        QCOMPARE(clipboard->puts(), puts);
        // Covers the whole test: the refusals with message 559 do not beep either.
        QCOMPARE(program.prompter.beeps(), 0);
        QVERIFY2(program.prompter.verify(), qPrintable(program.prompter.problems().join(QLatin1Char('\n'))));
    }
};

SCV_WINDOW_TEST_MAIN(StandingsCommandsTest)
#include "StandingsCommandsTest.moc"
