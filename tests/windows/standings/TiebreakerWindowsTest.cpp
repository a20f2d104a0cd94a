// The standings of a range of rounds, the tiebreaker calculations opened
// from the standings window, and the tiebreaker options, through the main
// window's commands on a real tournament folder.

#include "StandingsProgram.h"
#include "catalogue/MessageCatalogue.h"
#include "standings/NumberPicture.h"
#include "standings/StandingsEngine.h"
#include "standings/TiebreakerExplanation.h"
#include "support/FakePrinter.h"
#include "support/WindowTest.h"
#include "tools/StandingsOption.h"
#include "windows/standings/RangeStandingsDialog.h"
#include "windows/standings/TiebreakerWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>

using namespace scv;
using scv::test::StandingsFixture;

namespace {

// Four players, six rounds, five of them completed.
StandingsFixture fiveRoundsCompleted(int system)
{
    // Every test starts from this tournament and then overrides what it needs. The sanctioned flag
    // is set to 1 here, so tests that edit the tiebreaker values freely, or that choose sum of
    // ratios in the options, first put it back to 0.
    StandingsFixture f = test::fourPlayersSixRounds();
    f.data.header.tiebreakerSystem = system;
    f.data.header.sanctioned = 1;
    f.data.roundStatus.roundsCompleted = 5;
    // The current round moves with the number of completed rounds. A test that changes one of them
    // has to change the other as well, as the range test with 0 and 3 rounds does.
    f.data.roundStatus.currentRound = 5;
    return f;
}

// Looks a window up by the object name of the widget inside its MDI frame, and returns that inner
// widget, not the frame. A hidden window counts as closed, so nullptr is how the tests recognise a
// closed one. isHidden is asked rather than isVisible because several tests run without showing
// the main window. The pointer is borrowed: after a close the window must be looked up again.
QWidget *child(MainWindow &window, const QString &name)
{
    const auto subs = window.mdiArea()->subWindowList();
    for (QMdiSubWindow *sub : subs)
        if (sub->widget() != nullptr && sub->widget()->objectName() == name && !sub->isHidden())
            return sub->widget();
    return nullptr;
}

// Gives the raw bytes, so that two snapshots of a data file can be compared exactly. A file that
// cannot be opened reads as an empty array.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Joins what the scripted prompter complains of, one problem to a line, as the failure text of a
// verify() check.
QString problems(const ScriptedPrompter &prompter)
{
    return prompter.problems().join(QLatin1Char('\n'));
}

} // namespace

// Each test builds its own Program, so no windows, records or prompts carry over between tests.
// Expected prompts are registered before the command that raises them, and verify() is asked
// afterwards. A slot whose name ends in _data supplies the rows for the test of the same name,
// which Qt Test runs once per row.
class TiebreakerWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    // With the day's windows open at the screen's size the calculation opens
    // centred in the main window's area, whole, Exit in view; a window that
    // grows to show what it holds stays inside the area.
    void calculationOpensCentredInsideTheArea()
    {
        Program program(fiveRoundsCompleted(1).data);
        QVERIFY(program.opened);
        // The size is fixed and the window really exposed before anything is measured, because the
        // MDI area gets its final geometry from the layout of a shown window.
        program.window->resize(1280, 860);
        program.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(program.window));
        // Three other windows are opened first, so the calculation is placed in an area that is
        // already occupied.
        program.window->runCommand(QStringLiteral("mnu_stilling"));
        program.commands->showRangeWindow();
        program.commands->showTiebreakerOptions();
        // The arguments are the player's number and the kind of calculation: true leads to
        // frmTie2, the win percentage one, and false to frmTie1, the one used for sum of ratios.
        program.commands->showTiebreakers(4, true);
        auto *explanation = qobject_cast<TiebreakerWindow *>(child(*program.window, QStringLiteral("frmTie2")));
        QVERIFY(explanation);
        // The parent of the inner widget is the MDI frame with its title bar and borders. Its
        // geometry is in the coordinates of the area's viewport, so it can be held against the
        // viewport's rectangle without mapping.
        QWidget *frame = explanation->parentWidget();
        const QRect area = program.window->mdiArea()->viewport()->rect();
        QVERIFY2(area.contains(frame->geometry()), qPrintable(QStringLiteral("frame %1,%2 %3x%4 in %5x%6")
                                                                  .arg(frame->x())
                                                                  .arg(frame->y())
                                                                  .arg(frame->width())
                                                                  .arg(frame->height())
                                                                  .arg(area.width())
                                                                  .arg(area.height())));
        // One pixel of play is allowed because QRect::center rounds. A frame 300 wide in an area
        // 1001 wide starts at 350 and ends at 649, which gives centre 499, while the centre of the
        // area is 500.
        QVERIFY2(qAbs(frame->geometry().center().x() - area.center().x()) <= 1 &&
                     qAbs(frame->geometry().center().y() - area.center().y()) <= 1,
                 "not centred");
        auto *exitButton = explanation->findChild<QPushButton *>(QStringLiteral("Command2"));
        // The button's own position is relative to its parent widget, so its corner is mapped to
        // the viewport before the two rectangles are compared.
        QVERIFY(area.contains(
            QRect(exitButton->mapTo(program.window->mdiArea()->viewport(), QPoint(0, 0)), exitButton->size())));

        // Grown at the right edge, the frame moves left to stay inside.
        frame->move(area.width() - frame->width(), 0);
        // The frame stands flush with the right edge, so 49 more pixels of width would stick out
        // by 49 unless the frame is moved back by as much.
        frame->resize(frame->width() + 49, frame->height());
        QVERIFY(area.contains(frame->geometry()));
        // Being inside is not enough: equal right edges show that the frame moved by just the
        // overhang and no further.
        QCOMPARE(frame->geometry().right(), area.right());
    }

    void rangeNeedsFourCompletedRounds()
    {
        // The two counts are refused differently. With no completed round message 46 appears and
        // there is no beep; with three, one short of the four needed, there is one beep and no
        // message is expected.
        for (const int completed : {0, 3}) {
            StandingsFixture f = fiveRoundsCompleted(1);
            f.data.roundStatus.roundsCompleted = completed;
            f.data.roundStatus.currentRound = completed;
            // Built inside the loop, so the prompter's script and its count of beeps start afresh
            // for each number of rounds.
            Program program(f.data);
            QVERIFY(program.opened);
            if (completed == 0)
                program.prompter.expect(46);
            program.window->runCommand(QStringLiteral("mnu_stanrange"));
            QVERIFY(child(*program.window, QStringLiteral("frmStanRange")) == nullptr);
            QCOMPARE(program.prompter.beeps(), completed == 0 ? 0 : 1);
            QVERIFY2(program.prompter.verify(), qPrintable(problems(program.prompter)));
        }
    }

    // Follows both bars through values that would make the range empty or turned round. The bar
    // being moved is the one that gives way; the other keeps its place.
    void rangeScrollBarsKeepTheFirstRoundBelowTheLast()
    {
        Program program(fiveRoundsCompleted(1).data);
        QVERIFY(program.opened);
        // A leftover request for group standings is planted here, to show below that opening the
        // range window clears it.
        program.session.requests().groupStandings = 1;
        program.window->runCommand(QStringLiteral("pmnu_stanrange"));
        auto *dialog = qobject_cast<RangeStandingsDialog *>(child(*program.window, QStringLiteral("frmStanRange")));
        QVERIFY(dialog);
        QCOMPARE(program.session.requests().groupStandings, 0);
        auto *first = dialog->findChild<QLineEdit *>(QStringLiteral("Text1"));
        auto *last = dialog->findChild<QLineEdit *>(QStringLiteral("Text2"));
        QVERIFY(first->isReadOnly() && last->isReadOnly());
        QCOMPARE(first->text(), QStringLiteral("1"));
        QCOMPARE(last->text(), QStringLiteral("5"));
        // With five completed rounds the first round can go up to 4 and the last down to 2, so
        // each bar leaves at least one round for the other.
        QCOMPARE(dialog->firstBar()->maximum(), 4);
        QCOMPARE(dialog->lastBar()->minimum(), 2);
        dialog->firstBar()->setValue(3);
        // The first round is 3 now, so a last round of 3 is not accepted and the bar ends at 4,
        // one above the first.
        dialog->lastBar()->setValue(3);
        QCOMPARE(last->text(), QStringLiteral("4"));
        // The first bar has to go down before the last one: with the first still at 3, setting the
        // last to 3 would give 4 again.
        dialog->firstBar()->setValue(1);
        dialog->lastBar()->setValue(3);
        // The same limit from the other side: the last round is 3, so the first stops at 2.
        dialog->firstBar()->setValue(3);
        QCOMPARE(first->text(), QStringLiteral("2"));
        QCOMPARE(last->text(), QStringLiteral("3"));
        QVERIFY2(program.prompter.verify(), qPrintable(problems(program.prompter)));
    }

    // Display shows what tournament-dump --from --to prints; closing brings
    // back the ordinary standings of the tournament's own system.
    void rangeDisplayAndExit_data()
    {
        QTest::addColumn<int>("system");
        QTest::newRow("win percentage") << 1;
        QTest::newRow("sum of ratios") << 0;
    }
    // The records are noted before the range is shown and compared again while it is shown and
    // after it is closed. In between, the grid is checked against the text of the command line
    // tool, so window and tool have to agree for both tiebreaker systems.
    void rangeDisplayAndExit()
    {
        QFETCH(int, system);
        Program program(fiveRoundsCompleted(system).data);
        QVERIFY(program.opened);
        // The file is kept as bytes, so that even a rewrite with other contents in an unrelated
        // field would show up at the end.
        const QByteArray playersFile = readFile(program.session.data().files.players);
        const QList<int> points = {program.session.data().players[1].points, program.session.data().players[2].points};
        program.window->runCommand(QStringLiteral("mnu_stanrange"));
        auto *dialog = qobject_cast<RangeStandingsDialog *>(child(*program.window, QStringLiteral("frmStanRange")));
        QVERIFY(dialog);
        dialog->firstBar()->setValue(2);
        dialog->lastBar()->setValue(4);
        dialog->findChild<QPushButton *>(QStringLiteral("Command1"))->click();

        QVERIFY(program.grid());
        QCOMPARE(program.commands->window()->windowTitle(), program.window->catalogue().menuCaption(24) +
                                                                program.window->catalogue().message(1306) +
                                                                QStringLiteral("2 - 4"));
        // The standings window hides this button while it shows a range.
        QVERIFY(!program.commands->window()->findChild<QPushButton *>(QStringLiteral("Command1"))->isVisible());
        // The request is -1 while a range is on show and goes back to 0 when the range window
        // closes, as checked further down.
        QCOMPARE(program.session.requests().rangeStandings, -1);
        QString dumped;
        QTextStream out(&dumped);
        // Errors go into the same string as the listing, so an error line would upset the
        // comparison of the rows.
        QTextStream err(&dumped);
        QCOMPARE(tools::dumpRangeStandings(program.session.data(), 2, 4, out, err), 0);
        // QTextStream buffers what is written to it; without the flush the string could still be
        // incomplete when it is split.
        out.flush();
        const QStringList lines = dumped.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Two rows stand above the players in the grid, so line i of the listing belongs to grid
        // row 2 + i. Four lines make six rows, and the last player is in row 5.
        QCOMPARE(program.grid()->rowCount(), 2 + lines.size());
        for (int i = 0; i < lines.size(); ++i) {
            const QStringList fields = lines[i].split(QLatin1Char('\t'));
            // Grid columns 1 and 3 match the listing's fields 1 and 2. The cells are trimmed
            // because only their contents count here, not their padding.
            QCOMPARE(cell(program.grid(), 2 + i, 1).trimmed(), fields[1]);
            QCOMPARE(cell(program.grid(), 2 + i, 3).trimmed(), fields[2]);
        }
        // The range is a view: the players' points and file stay those of the tournament.
        QCOMPARE(program.session.data().players[1].points, points[0]);
        QCOMPARE(program.session.data().players[2].points, points[1]);

        dialog->findChild<QPushButton *>(QStringLiteral("Command3"))->click();
        // Lets work that closing has queued on the event loop run before the windows are looked
        // up.
        QCoreApplication::processEvents();
        QVERIFY(child(*program.window, QStringLiteral("frmStanRange")) == nullptr);
        // Closing the range window takes the standings window with it, so that no standings of a
        // range stay on the screen.
        QVERIFY(child(*program.window, QStringLiteral("frmStilling")) == nullptr);
        QCOMPARE(program.session.requests().rangeStandings, 0);
        QCOMPARE(program.session.requests().listingCode, 1);
        QCOMPARE(readFile(program.session.data().files.players), playersFile);
        // The ranking of the whole tournament is calculated afresh here, as the yardstick for what
        // the commands hold once the range is closed.
        const Standings current = refreshStandings(program.session.data(), StandingsRequest::current());
        const Standings *last = program.commands->currentStandings();
        QVERIFY(last != nullptr && !last->ranking.isEmpty());
        QCOMPARE(last->ranking.first().key, current.ranking.first().key);
        // The standings shown next are the current ones again.
        program.window->runCommand(QStringLiteral("mnu_stilling"));
        QCOMPARE(cell(program.grid(), 2, 1).trimmed(), QString::number(current.ranking.first().number));
        QVERIFY2(program.prompter.verify(), qPrintable(problems(program.prompter)));
    }

    // Prints a range from a team tournament whose records are built by hand, because every team
    // needs three players whose numbers agree in both directions.
    void rangePrintInATeamTournament()
    {
        StandingsFixture f(4, 6, 1, true);
        // Team 1 meets team 3, 4, 2, 3 and 4 in turn while the other two play each other. Round 1
        // gives 1 against 3 and 4 against 2; round 2 gives 1 against 4 and 2 against 3. Each team
        // therefore plays once in every round.
        for (int r = 1; r <= 5; ++r)
            f.match(r, 1, 2 + r % 3, 2, 1).match(r, 2 + (r + 1) % 3, 2 + (r + 2) % 3, 3, 0);
        f.completed(5);
        // Three players in each team's seats A, B and C.
        f.data.players.resize(12);
        // Player records are counted from 1 here, so the loop ends at 12 itself.
        for (int p = 1; p <= 12; ++p) {
            PlayerRecord &player = f.data.players[p];
            player.displayName = QStringLiteral("Player %1").arg(p);
            // Players 1 to 3 get team 1, players 4 to 6 team 2, and so on to team 4 for 10 to 12.
            // The seat below runs 1, 2, 3 within each team: player 5 has team 7 / 3 = 2 and seat 4
            // % 3 + 1 = 2.
            player.teamNumber = (p + 2) / 3;
            player.groupOrSeat = (p - 1) % 3 + 1;
        }
        // The same assignment seen from the team: team 2 has players 4, 5 and 6. It must agree
        // with the team and seat numbers stored in the player records above.
        for (int t = 1; t <= 4; ++t) {
            f.data.teams[t].seatA = 3 * t - 2;
            f.data.teams[t].seatB = 3 * t - 1;
            f.data.teams[t].seatC = 3 * t;
        }
        Program program(f.data);
        QVERIFY(program.opened);
        auto printer = std::make_unique<FakePrinter>();
        // The commands take ownership of the printer, so a plain pointer is kept first to read the
        // printouts afterwards. It must not be used once the commands have let the printer go.
        FakePrinter *recorded = printer.get();
        program.commands->setPrinter(std::move(printer));
        program.window->runCommand(QStringLiteral("pmnu_stanrange"));
        auto *dialog = qobject_cast<RangeStandingsDialog *>(child(*program.window, QStringLiteral("frmStanRange")));
        QVERIFY(dialog);
        // Only the first round is moved; the last stays at 5, the latest completed round, which
        // gives the 3 - 5 expected on the page.
        dialog->firstBar()->setValue(3);
        program.prompter.expectFont(QFont(QStringLiteral("Courier New"), 12));
        // The font choice and the answer to message 191 are both scripted before the click,
        // because printing asks for them while the click is being handled.
        program.prompter.expect(191, Prompter::Answer::Yes);
        dialog->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
        QVERIFY2(program.prompter.verify(), qPrintable(problems(program.prompter)));
        QCOMPARE(recorded->printouts.size(), 1);
        // A printout is a list of pages and a page a list of lines; the first page is joined so
        // that the heading can be sought in it whatever line it is on.
        const QString page = recorded->printouts.first().first().join(QLatin1Char('\n'));
        QVERIFY2(page.contains(QStringLiteral("Standings for rounds 3 - 5")), qPrintable(page));
        dialog->close();
    }

    // A double-click on a standings row opens the calculation of that player,
    // whose tiebreakers are those the row shows.
    void doubleClickExplainsTheRow()
    {
        Program program(fiveRoundsCompleted(1).data);
        QVERIFY(program.opened);
        // The double-click below is aimed at a position in the grid, which needs a window that is
        // shown and laid out.
        program.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(program.window));
        program.window->runCommand(QStringLiteral("mnu_stilling"));
        QTableWidget *grid = program.grid();
        QVERIFY(grid);
        // Row 3 is the second player row, so the test does not pass merely because the first
        // player is the default. The number is read before the click, from the row as shown.
        const int number = cell(grid, 3, 1).trimmed().toInt();
        // The event goes to the viewport, because visualItemRect gives viewport coordinates and a
        // Qt item view takes its mouse events there.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(3, 2)).center());
        auto *explanation = qobject_cast<TiebreakerWindow *>(child(*program.window, QStringLiteral("frmTie2")));
        QVERIFY(explanation);
        QCOMPARE(explanation->findChild<QLineEdit *>(QStringLiteral("Text1"))->text(), QString::number(number));
        QCOMPARE(explanation->findChild<QLabel *>(QStringLiteral("Label2"))->text(),
                 program.session.data().players[number].displayName);
        QTableWidget *tie = explanation->grid();
        // The last row of the calculation carries the player's own number and the resulting
        // tiebreakers; the check below relies on that.
        const int last = tie->rowCount() - 1;
        QCOMPARE(tie->item(last, 0)->text(), QString::number(number));
        // Tie 1 to 3 against the standings' own columns (percentages there, fractions here).
        for (int column = 2; column <= 4; ++column) {
            // Calculation columns 2 to 4 stand in standings columns 4 to 6, hence the offset of 2.
            // A 0.5 in the calculation has to appear as 50 in the standings; the small tolerance
            // absorbs the rounding of the displayed texts.
            const double shown = cell(grid, 3, column + 2).toDouble();
            QVERIFY2(qAbs(tie->item(last, column)->text().toDouble() * 100 - shown) < 0.01,
                     qPrintable(tie->item(last, column)->text()));
        }
        // The first tiebreaker of the result row is selected when the window opens.
        QVERIFY(tie->item(last, 2)->isSelected());
        QVERIFY(!explanation->findChild<QPushButton *>(QStringLiteral("Command1"))->isVisible());

        // Info writes its text into the Info window; closing the calculation closes both.
        explanation->findChild<QPushButton *>(QStringLiteral("Command3"))->click();
        QVERIFY(child(*program.window, QStringLiteral("frmInfo")));
        explanation->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
        QCoreApplication::processEvents();
        QVERIFY(child(*program.window, QStringLiteral("frmTie2")) == nullptr);
        QVERIFY(child(*program.window, QStringLiteral("frmInfo")) == nullptr);
        QVERIFY2(program.prompter.verify(), qPrintable(problems(program.prompter)));
    }

    void explanationFollowsTheRangeShown()
    {
        Program program(fiveRoundsCompleted(1).data);
        QVERIFY(program.opened);
        // The range window is opened before its standings because the end of the test closes it
        // and expects the calculation to close too.
        program.commands->showRangeWindow();
        program.commands->showRangeStandings(2, 4);
        program.commands->showTiebreakers(4, true);
        auto *explanation = qobject_cast<TiebreakerWindow *>(child(*program.window, QStringLiteral("frmTie2")));
        QVERIFY(explanation);
        const MessageCatalogue &c = program.window->catalogue();
        // The title is put together from the catalogue, so the check holds for whatever wording
        // the catalogue has; the range at its end is what tells this calculation from one of the
        // whole tournament.
        QCOMPARE(explanation->windowTitle(),
                 c.message(191) + QLatin1Char(' ') + c.message(421).toLower() + QStringLiteral(" 2 - 4"));
        // The expected grid comes from the same explanation function, asked for player 4 and
        // rounds 2 to 4. Comparing the number of rows and the result in the last row shows that
        // the window used the range.
        const WinPercentageExplanation expected =
            explainWinPercentage(program.session.data(), c, StandingsRequest::range(2, 4), 4);
        QCOMPARE(explanation->grid()->rowCount(), expected.grid.rowCount());
        QCOMPARE(explanation->grid()->item(expected.grid.rowCount() - 1, 2)->text(),
                 expected.grid.cell(expected.grid.rowCount() - 1, 2));
        // Closing the range window closes the calculation of the range too.
        child(*program.window, QStringLiteral("frmStanRange"))->close();
        QCoreApplication::processEvents();
        QVERIFY(child(*program.window, QStringLiteral("frmTie2")) == nullptr);
    }

    void ratioCalculationForSumOfRatios()
    {
        StandingsFixture f = fiveRoundsCompleted(0);
        // Sum of ratios goes with an event that is not sanctioned; the options refuse the
        // combination in the tests below.
        f.data.header.sanctioned = 0;
        Program program(f.data);
        QVERIFY(program.opened);
        program.window->runCommand(QStringLiteral("mnu_stilling"));
        program.commands->showTiebreakers(2, false);
        auto *explanation = qobject_cast<TiebreakerWindow *>(child(*program.window, QStringLiteral("frmTie1")));
        QVERIFY(explanation);
        const Standings ranking = rankForPairing(program.session.data(), StandingsRequest::current());
        const QTableWidget *tie = explanation->grid();
        QCOMPARE(tie->columnCount(), 8);
        // The ranking's work table holds fractions, so they are multiplied by 100 and given the
        // standard number picture. Texts are compared, not numbers, so the formatting has to agree
        // as well as the value.
        QCOMPARE(tie->item(tie->rowCount() - 1, 4)->text(), NumberPicture::fixed(ranking.work.value(2, 7) * 100));
        QCOMPARE(tie->item(tie->rowCount() - 1, 7)->text(), NumberPicture::fixed(ranking.work.value(2, 8) * 100));
        explanation->findChild<QPushButton *>(QStringLiteral("Command3"))->click();
        auto *info = child(*program.window, QStringLiteral("frmInfo"));
        QVERIFY(info);
    }

    void optionsCancelStoresNothing()
    {
        Program program(fiveRoundsCompleted(1).data);
        QVERIFY(program.opened);
        // Both files that the options write are noted, since the header holds the tiebreaker
        // values and the round status holds the reset at the cut.
        const QByteArray header = readFile(program.session.data().files.header);
        const QByteArray roundStatus = readFile(program.session.data().files.roundStatus);
        program.window->runCommand(QStringLiteral("mnu_chtie"));
        QWidget *options = child(*program.window, QStringLiteral("frmTieOpt"));
        QVERIFY(options);
        // Gives Escape a change to throw away; with nothing altered, unchanged files would prove
        // little.
        options->findChild<QCheckBox *>(QStringLiteral("Check3"))->setChecked(true);
        QTest::keyClick(options, Qt::Key_Escape);
        QCoreApplication::processEvents();
        QVERIFY(child(*program.window, QStringLiteral("frmTieOpt")) == nullptr);
        QCOMPARE(readFile(program.session.data().files.header), header);
        QCOMPARE(readFile(program.session.data().files.roundStatus), roundStatus);
        // The tick must not have reached the records in memory either.
        QCOMPARE(program.session.data().roundStatus.resetTiebreakersAtCut, 0);
    }

    void optionsStoreAndRecompute()
    {
        StandingsFixture f = fiveRoundsCompleted(1);
        f.data.header.sanctioned = 0;
        // A cut after round 3 is what makes Check1 available; the next test shows it disabled
        // until there is a cut.
        f.data.roundStatus.cutRound = 3;
        Program program(f.data);
        QVERIFY(program.opened);
        program.window->runCommand(QStringLiteral("mnu_stilling"));
        program.window->runCommand(QStringLiteral("mnu_chtie"));
        QWidget *options = child(*program.window, QStringLiteral("frmTieOpt"));
        QVERIFY(options);
        // Captures the options pointer by reference. When the window is opened a second time
        // further down and the pointer is set anew, the same lambda looks in the new window.
        auto box = [&](const char *name) { return options->findChild<QLineEdit *>(QString::fromLatin1(name)); };
        QVERIFY(options->findChild<QRadioButton *>(QStringLiteral("Option1"))->isChecked());
        QCOMPARE(box("Text1")->text(), QStringLiteral("3"));
        QVERIFY(options->findChild<QCheckBox *>(QStringLiteral("Check1"))->isEnabled());
        // One box gets text that is not a number and the next is left empty. Both are stored as 0,
        // and neither stops OK or raises a message.
        box("Text1")->setText(QStringLiteral("x"));
        box("Text2")->clear();
        box("Text3")->setText(QStringLiteral("2"));
        options->findChild<QCheckBox *>(QStringLiteral("Check3"))->setChecked(true);
        options->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        QCoreApplication::processEvents();
        const TournamentHeader &h = program.session.data().header;
        QCOMPARE(h.tiebreakerGameWin, 0);
        QCOMPARE(h.tiebreakerGameDraw, 0);
        QCOMPARE(h.tiebreakerMatchWin, 2);
        QCOMPARE(h.tiebreakerSystem, 1);
        QCOMPARE(program.session.data().roundStatus.resetTiebreakersAtCut, 1);
        // OK closes the options and also the standings window, whose figures were calculated with
        // the old values.
        QVERIFY(child(*program.window, QStringLiteral("frmStilling")) == nullptr);
        QVERIFY(child(*program.window, QStringLiteral("frmTieOpt")) == nullptr);
        // Both files carry the choice.
        TournamentData reread = program.session.data();
        const TournamentFiles files(program.context.codec);
        QVERIFY(files.readHeader(reread, {}));
        QCOMPARE(reread.header.tiebreakerMatchWin, 2);
        // The round status is read from disk into a result of its own, separate from the session's
        // records.
        const Result<RoundStatus> status = files.readRoundStatus(program.session.data().files.roundStatus);
        QVERIFY(status);
        QCOMPARE(status.value().resetTiebreakersAtCut, 1);

        // Sum of ratios keeps the stored values.
        program.window->runCommand(QStringLiteral("mnu_chtie"));
        options = child(*program.window, QStringLiteral("frmTieOpt"));
        options->findChild<QRadioButton *>(QStringLiteral("Option2"))->click();
        // Looks at whether the box itself was hidden. isVisible would also depend on the main
        // window being shown, which this test does not do.
        QVERIFY(box("Text3")->isHidden());
        options->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        QCOMPARE(program.session.data().header.tiebreakerSystem, 0);
        // The hidden box still leaves its value alone: the 2 stored by the first OK survives the
        // change of system.
        QCOMPARE(program.session.data().header.tiebreakerMatchWin, 2);
        QVERIFY2(program.prompter.verify(), qPrintable(problems(program.prompter)));
    }

    // Another window's save (a cut made, a match value stored) while the
    // options are open: what the organiser left as it was follows, what he
    // typed or ticked stays, and OK stores that onto the records as they are.
    void optionsFollowAnotherWindowsSave()
    {
        StandingsFixture f = fiveRoundsCompleted(1);
        f.data.header.sanctioned = 0;
        Program program(f.data);
        QVERIFY(program.opened);
        program.window->installActionDispatch();
        program.window->runCommand(QStringLiteral("mnu_chtie"));
        QWidget *options = child(*program.window, QStringLiteral("frmTieOpt"));
        QVERIFY(options);
        auto box = [&](const char *name) { return options->findChild<QLineEdit *>(QString::fromLatin1(name)); };
        auto *repairing = options->findChild<QCheckBox *>(QStringLiteral("Check1"));
        QVERIFY(!repairing->isEnabled());
        // Real key and mouse events are used here because Qt reports them as the user's own
        // editing, through textEdited and clicked, which setText and setChecked do not emit. The
        // window has to tell the organiser's changes from its own.
        box("Text3")->selectAll();
        QTest::keyClicks(box("Text3"), QStringLiteral("2"));
        QTest::mouseClick(options->findChild<QCheckBox *>(QStringLiteral("Check3")), Qt::LeftButton);

        TournamentSession &session = program.session;
        // Stands in for the other window. Match win is set to 7, against the 2 just typed; match
        // draw and the cut round are things the organiser has not touched.
        program.window->runAction([&session] {
            session.mutableData().header.tiebreakerMatchWin = 7;
            session.mutableData().header.tiebreakerMatchDraw = 4;
            session.mutableData().roundStatus.cutRound = 3;
            // The round status is saved only once the header has been saved.
            if (session.saveHeader())
                (void)session.saveRoundStatus();
        });
        // The typed 2 holds against the stored 7, while the untouched draw box follows to 4 and
        // the new cut enables Check1.
        QCOMPARE(box("Text3")->text(), QStringLiteral("2"));
        QCOMPARE(box("Text4")->text(), QStringLiteral("4"));
        QVERIFY(repairing->isEnabled());
        QVERIFY(options->findChild<QCheckBox *>(QStringLiteral("Check3"))->isChecked());

        QTest::mouseClick(options->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        // OK replaces only what was changed in the window: 2 goes over the 7, but the 4 and the
        // cut at round 3 remain, so the records as they were when the window opened are not
        // written back.
        QCOMPARE(session.data().header.tiebreakerMatchWin, 2);
        QCOMPARE(session.data().header.tiebreakerMatchDraw, 4);
        QCOMPARE(session.data().roundStatus.cutRound, 3);
        QCOMPARE(session.data().roundStatus.resetTiebreakersAtCut, 1);
        QVERIFY2(program.prompter.verify(), qPrintable(problems(program.prompter)));
    }

    // Sum of ratios chosen here while another window makes the tournament
    // sanctioned: OK refuses it in words (1318) and the window shows the
    // records. Nothing the organiser changed is left, so closing it asks
    // nothing more; something else changed stays, and is asked about.
    void aRefusedChoiceLeavesNothingToAskAbout_data()
    {
        QTest::addColumn<bool>("alsoTicked");
        QTest::newRow("only the choice") << false;
        QTest::newRow("a tick beside it") << true;
    }
    void aRefusedChoiceLeavesNothingToAskAbout()
    {
        QFETCH(bool, alsoTicked);
        StandingsFixture f = fiveRoundsCompleted(1);
        // The event must be open to sum of ratios when the window opens, since a sanctioned one
        // has that choice disabled.
        f.data.header.sanctioned = 0;
        Program program(f.data);
        QVERIFY(program.opened);
        program.window->installActionDispatch();
        program.window->runCommand(QStringLiteral("mnu_chtie"));
        QWidget *options = child(*program.window, QStringLiteral("frmTieOpt"));
        QVERIFY(options);
        // Chosen by the keyboard: its focus and the space key.
        auto *sumOfRatios = options->findChild<QRadioButton *>(QStringLiteral("Option2"));
        sumOfRatios->setFocus();
        QTest::keyClick(sumOfRatios, Qt::Key_Space);
        QVERIFY(sumOfRatios->isChecked());
        if (alsoTicked)
            QTest::mouseClick(options->findChild<QCheckBox *>(QStringLiteral("Check3")), Qt::LeftButton);
        TournamentSession &session = program.session;
        program.window->runAction([&session] {
            session.mutableData().header.sanctioned = 1;
            (void)session.saveHeader();
        });
        // The save from outside does not undo the choice; it stands until OK is pressed and judged
        // against the new records.
        QVERIFY(sumOfRatios->isChecked());
        program.prompter.expect(1318);
        QTest::mouseClick(options->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        QVERIFY2(program.prompter.verify(), qPrintable(problems(program.prompter)));
        // A refused OK keeps the window open, with the choice put back to what the records say.
        QVERIFY(child(*program.window, QStringLiteral("frmTieOpt")) != nullptr);
        QVERIFY(!options->findChild<QRadioButton *>(QStringLiteral("Option2"))->isChecked());
        // Clears the script after message 1318 has been dealt with, so the next verify() speaks
        // only of what closing the window asks.
        program.prompter.reset();
        if (alsoTicked)
            program.prompter.expect(1005, Prompter::Answer::Cancel);
        // Closed by its close box, as the organiser closes it.
        auto *frame = qobject_cast<QMdiSubWindow *>(options->parentWidget());
        QVERIFY(frame);
        // The close box is not a widget but something the style draws in the title bar. To find
        // it, the option is filled in the way the frame describes itself, and the style is asked
        // where the button lies.
        QStyleOptionTitleBar bar;
        bar.initFrom(frame);
        bar.subControls = QStyle::SC_All;
        // The style places title bar buttons according to the window flags, so with other flags
        // the close button could have no place or a different one.
        bar.titleBarFlags = frame->windowFlags();
        bar.titleBarState = frame->windowState() | Qt::WindowActive;
        bar.text = frame->windowTitle();
        bar.rect = QRect(0, 0, frame->width(), frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, frame));
        const QPoint closeBox =
            frame->style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarCloseButton, frame).center();
        QTest::mouseMove(frame, closeBox);
        // The frame acts on the button the pointer was last seen over. The move is sent to it
        // directly as well, so that it knows of the close box even where moving the cursor
        // delivers no event.
        QMouseEvent hover(QEvent::MouseMove, QPointF(closeBox), QPointF(frame->mapToGlobal(closeBox)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(frame, &hover);
        QTest::mouseClick(frame, Qt::LeftButton, {}, closeBox);
        QCoreApplication::processEvents();
        QVERIFY2(program.prompter.verify(), qPrintable(problems(program.prompter)));
        // Cancel on 1005 lets the tick go with the window.
        QVERIFY(child(*program.window, QStringLiteral("frmTieOpt")) == nullptr);
        // The refused choice has not been stored by any route: the system is still 1 after the
        // window is gone.
        QCOMPARE(session.data().header.tiebreakerSystem, 1);
    }

    void optionsOfSanctionedAndPointsDifferenceEvents()
    {
        // Sanctioned: the boxes are locked, sum of ratios cannot be chosen and the
        // tiebreaker values are the match points.
        StandingsFixture f = fiveRoundsCompleted(2);
        // Set by hand so that OK has a stored value to replace with the match points.
        f.data.header.tiebreakerMatchWin = 5;
        Program program(f.data);
        QVERIFY(program.opened);
        program.window->runCommand(QStringLiteral("mnu_chtie"));
        QWidget *options = child(*program.window, QStringLiteral("frmTieOpt"));
        QVERIFY(options);
        QVERIFY(!options->findChild<QRadioButton *>(QStringLiteral("Option2"))->isEnabled());
        QVERIFY(options->findChild<QLineEdit *>(QStringLiteral("Text3"))->isReadOnly());
        QCOMPARE(options->findChild<QLineEdit *>(QStringLiteral("Text1"))->text(), QStringLiteral("0"));
        QVERIFY(!options->findChild<QCheckBox *>(QStringLiteral("Check1"))->isEnabled());
        options->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        const TournamentHeader &h = program.session.data().header;
        QCOMPARE(h.tiebreakerSystem, 2);
        QCOMPARE(h.tiebreakerMatchWin, h.matchWinPoints);
        // In a sanctioned event the game value too is taken from the points for a match win, not
        // from the points for a game.
        QCOMPARE(h.tiebreakerGameWin, h.matchWinPoints);
        QCOMPARE(h.resetRepairingAtCut, 0);

        // Opponents' match points and points difference: neither system is
        // selected, and OK keeps the system.
        program.session.mutableData().header.tiebreakerSystem = 3;
        // The records are changed between two openings, so the second window has to take its state
        // from them and not from the first.
        program.session.mutableData().header.sanctioned = 0;
        program.window->runCommand(QStringLiteral("mnu_chtie"));
        options = child(*program.window, QStringLiteral("frmTieOpt"));
        QVERIFY(!options->findChild<QRadioButton *>(QStringLiteral("Option1"))->isChecked());
        // With system 3 the win percentage button is both unselected and locked, although the
        // event is no longer sanctioned.
        QVERIFY(!options->findChild<QRadioButton *>(QStringLiteral("Option1"))->isEnabled());
        QVERIFY(!options->findChild<QRadioButton *>(QStringLiteral("Option2"))->isChecked());
        QVERIFY(!options->findChild<QCheckBox *>(QStringLiteral("Check2"))->isHidden());
        QVERIFY(!options->findChild<QCheckBox *>(QStringLiteral("Check3"))->isEnabled());
        // With no system selected, OK must not fall back to 0 or 1, the values of the two buttons;
        // the stored 3 has to come through.
        options->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        QCOMPARE(program.session.data().header.tiebreakerSystem, 3);
        QVERIFY2(program.prompter.verify(), qPrintable(problems(program.prompter)));
    }
};

// Supplies the program's entry point. The moc file is included after it because the class with
// Q_OBJECT is declared in this source file and not in a header, and the generated code needs its
// full definition.
SCV_WINDOW_TEST_MAIN(TiebreakerWindowsTest)
#include "TiebreakerWindowsTest.moc"
