/*
 * Drives listing requests through ListingController to the picker of rounds, and from there to a
 * grid window, a printer or the standings hook. Each test builds its own Fixture: copied
 * tournament files, a session, an MDI area, and a controller whose hooks write what they receive
 * into the fixture's lists for the test to read. Some tests call showListing or printListing with
 * a round number and so go past the picker. Questions are scripted on the prompter before the
 * action that asks them. QTRY checks cover windows that open or close only once events have run.
 */
#include "catalogue/MessageCatalogue.h"
#include "platform/QtPrinter.h"
#include "support/SessionFixture.h"
#include "support/WindowTest.h"
#include "windows/common/PrinterPreparation.h"
#include "windows/listings/ListingController.h"
#include "windows/listings/ListingWindow.h"
#include "windows/listings/RoundPickerWindow.h"

#include <QHeaderView>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableWidget>
#include <memory>

using namespace scv;

namespace {

// A printer that keeps the pages it is given.
class FakePrinter : public Printer
{
public:
    // The sink belongs to the caller and must outlive the printer; the pages can therefore still
    // be read after the controller has let the printer go.
    explicit FakePrinter(QList<QStringList> *sink) : m_sink(sink) {}
    bool isInstalled() const override { return true; }
    QString deviceName() const override { return QStringLiteral("fake"); }
    int paperCode() const override { return A4; }
    bool isLandscape() const override { return false; }
    void setFont(const Font &font) override { m_font = font; }
    Font font() const override { return m_font; }
    // Confirms at once, so no test waits for a modal dialog.
    bool showPrintDialog() override { return true; }
    bool showPageSetupDialog() override { return true; }
    // Replaces the sink's content instead of adding to it: after two printouts only the pages of
    // the second are left.
    Status printPages(const QList<QStringList> &pages) override
    {
        *m_sink = pages;
        return Status::success();
    }

private:
    QList<QStringList> *m_sink;
    Font m_font;
};

// One open fixture tournament with a main-window area and the controller.
struct Fixture : SessionFixture
{
    explicit Fixture(const QString &caseName)
    {
        // The files must be in the data folder before the session opens LIST from there.
        copyFolderFiles(testDataFolder() + QStringLiteral("/listings/") + caseName + QStringLiteral("/input"),
                        folders.dataFolder());
        // A failed check in a constructor would not end the test that builds the fixture, so the
        // outcome is kept in a flag, as is the exposure of the area below, for the test to verify.
        opened = session.open(QStringLiteral("LIST"), {}).outcome == TournamentSession::OpenOutcome::Opened;
        area.resize(1000, 700);
        area.show();
        exposed = QTest::qWaitForWindowExposed(&area);
        controller = std::make_unique<ListingController>(session, catalogue, prompter, &area);
        ListingController::Hooks hooks;
        // The hooks capture this fixture and write into its lists, so they may run only while it
        // lives.
        hooks.showPlayerData = [this](int player) { playerDataShown << player; };
        hooks.printerFactory = [this] { return std::make_unique<FakePrinter>(&printed); };
        hooks.standings = [this](ListingRequest request, const RoundPicker::StandingsPick &pick) {
            standingsRequests << static_cast<int>(request);
            standingsRounds << pick.round;
        };
        // A fixed text instead of the time of day, the same in every run.
        hooks.timeText = [] { return QStringLiteral("10:00:00 AM"); };
        controller->setHooks(hooks);
        // Scripts one answer to the question for the printer font. A test that prints uses it up;
        // a second font question would find no answer left.
        prompter.expectFont(QFont(QStringLiteral("Courier New"), 12));
    }

    // Searches the area at any depth and also finds hidden windows, so a result that is not null
    // does not mean the organiser sees it; isShown tells that.
    RoundPickerWindow *picker() const { return area.findChild<RoundPickerWindow *>(QStringLiteral("frmWR")); }
    ListingWindow *window(const char *name) const { return area.findChild<ListingWindow *>(QLatin1String(name)); }
    // A form counts as shown only when it sits in an MDI child window and both are visible. Null
    // gives false, so the result of picker() or window() can be passed unchecked.
    static bool isShown(QWidget *widget)
    {
        auto *sub = widget ? qobject_cast<QMdiSubWindow *>(widget->parentWidget()) : nullptr;
        return sub && sub->isVisible() && widget->isVisible();
    }

    MessageCatalogue catalogue;
    QMdiArea area;
    // Declared after the catalogue and the area, and so destroyed before them; the controller is
    // built on both.
    std::unique_ptr<ListingController> controller;
    bool opened = false;
    bool exposed = false;
    QList<int> playerDataShown;
    // The pages of the last printout, each page a list of lines.
    QList<QStringList> printed;
    // The code of each request that reached the standings hook; standingsRounds holds the round
    // picked at the same index.
    QList<int> standingsRequests;
    QList<int> standingsRounds;
};

} // namespace

class ListingWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void pickerListsRoundsNewestFirstAndOpensEachListing_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::newRow("1") << 1 << 1 << "frmM1"
                           << "Pairings by table for round 2";
        QTest::newRow("2") << 2 << 2 << "frmM2"
                           << "Pairings by player for round 1";
        QTest::newRow("5") << 5 << 1 << "frmM1"
                           << "Results by table, Round 1";
        QTest::newRow("6") << 6 << 1 << "frmM2"
                           << "Results by player, Round 1";
        QTest::newRow("7") << 7 << 1 << "frmM1"
                           << "Team Draft Seating, round 2";
        QTest::newRow("8") << 8 << 2 << "frmM2"
                           << "Team Draft Seating, round 1";
        // Printed titles are compared to the letter: two blanks stand before the round number and
        // one after it, unlike the window titles above.
        QTest::newRow("11") << 11 << 1 << "print"
                            << "Pairings by table for round  2 ";
        QTest::newRow("12") << 12 << 2 << "print"
                            << "Team Draft Seating, round  1 ";
        QTest::newRow("21") << 21 << 2 << "print"
                            << "Pairings by player for round  1 ";
        QTest::newRow("22") << 22 << 1 << "print"
                            << "Team Draft Seating, round  2 ";
        // Standings open no listing window here; the hook records the request, and the caption is
        // not looked at.
        QTest::newRow("77") << 77 << 2 << "standings"
                            << "";
        QTest::newRow("78") << 78 << 1 << "standings"
                            << "";
    }

    // The completed-rounds tournament: round 3 paired, rounds 1 and 2 completed.
    void pickerListsRoundsNewestFirstAndOpensEachListing()
    {
        QFETCH(int, code);
        QFETCH(int, line);
        QFETCH(QString, window);
        QFETCH(QString, caption);
        Fixture f(QStringLiteral("swiss-in-progress"));
        QVERIFY(f.opened && f.exposed);
        // Set in the open data, not in the files, and before the request, since the picker's lines
        // depend on it: with 1 the results start at Round 1, with 2 the standings start at Round
        // 2.
        f.session.mutableData().roundStatus.roundsCompleted = code >= 77 ? 2 : 1;
        f.controller->request(static_cast<ListingRequest>(code));
        RoundPickerWindow *picker = f.picker();
        QVERIFY(picker);
        QVERIFY(Fixture::isShown(picker));
        auto *list = picker->findChild<QListWidget *>(QStringLiteral("List1"));
        QCOMPARE(list->item(0)->text(), code == 5 || code == 6 ? QStringLiteral("Round 1") : QStringLiteral("Round 2"));
        QCOMPARE(list->currentRow(), 0);
        if (line > list->count())
            QSKIP("the request lists fewer rounds");
        // A double-click confirms like OK.
        QListWidgetItem *item = list->item(line - 1);
        list->setCurrentItem(item);
        // The click needs the line's place on the screen, so wait until the view has laid it out.
        QTRY_VERIFY(list->visualItemRect(item).isValid());
        const QRect rect = list->visualItemRect(item);
        // The view takes a double-click only on the line it was pressed on.
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());

        if (window == QStringLiteral("print")) {
            QTRY_VERIFY(!f.printed.isEmpty());
            // Line 4 of the page header is the title, indented by 15 blanks here.
            QCOMPARE(f.printed.first().at(3), QString(15, QLatin1Char(' ')) + caption);
        } else if (window == QStringLiteral("standings")) {
            QCOMPARE(f.standingsRequests, QList<int>{code});
            QCOMPARE(f.standingsRounds, QList<int>{2 - (line - 1)});
            QCOMPARE(f.session.requests().standingsNotCurrent, 1);
            QCOMPARE(f.session.requests().listingCode, 88);
        } else {
            ListingWindow *shown = f.window(window.toLatin1().constData());
            QVERIFY(shown);
            QTRY_VERIFY(Fixture::isShown(shown));
            QCOMPARE(shown->windowTitle(), caption);
            // The two listing windows share the work by kind: the one not asked for must be absent
            // or hidden.
            ListingWindow *other = f.window(window == QStringLiteral("frmM1") ? "frmM2" : "frmM1");
            QVERIFY(!other || !Fixture::isShown(other));
        }
        // The picker is gone (or, after standings, hidden).
        QTRY_VERIFY(!f.picker() || !Fixture::isShown(f.picker()));
        // Only the print rows use the scripted font, so only they must leave the prompter without
        // problems; for the other rows the condition holds whatever it recorded.
        QVERIFY2(f.prompter.problems().isEmpty() || window != QStringLiteral("print"),
                 qPrintable(f.prompter.problems().join(QLatin1Char('\n'))));
    }

    void enterConfirmsAndEscapeCancels()
    {
        Fixture f(QStringLiteral("swiss-in-progress"));
        QVERIFY(f.opened && f.exposed);
        // Starts from a value other than 0, so that the 0 found after Escape must have been
        // written by the cancelling.
        f.session.requests().quenmoorMode = -1;
        f.controller->request(ListingRequest::PairingsByPlayer);
        auto *list = f.picker()->findChild<QListWidget *>(QStringLiteral("List1"));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Escape);
        QTRY_VERIFY(!f.picker());
        QCOMPARE(f.session.requests().quenmoorMode, 0);
        QVERIFY(!f.window("frmM2"));

        f.controller->request(ListingRequest::PairingsByPlayer);
        // The first picker is gone and its list with it, so the list is looked up again. Row 1,
        // counted from 0, is the second line, round 1.
        list = f.picker()->findChild<QListWidget *>(QStringLiteral("List1"));
        list->setCurrentRow(1);
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(f.window("frmM2"));
        QCOMPARE(f.window("frmM2")->windowTitle(), QStringLiteral("Pairings by player for round 1"));
    }

    void menuCommandsRefuseWithTheirMessages()
    {
        Fixture f(QStringLiteral("swiss-in-progress"));
        f.session.close();
        // Drops the font question scripted by the fixture, which no refused request comes to. It
        // must come before the expectations, or it would drop them too.
        f.prompter.reset();
        // One message for each request, in the order of the loop below: 40 for the pairings, 1 for
        // the results, 57 for the printout and 46 for the standings.
        f.prompter.expect(40).expect(1).expect(57).expect(46);
        for (ListingRequest request : {ListingRequest::PairingsByTable, ListingRequest::ResultsByTable,
                                       ListingRequest::PrintPairingsByPlayer, ListingRequest::StandingsOnScreen})
            f.controller->request(request);
        QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(QLatin1Char('\n'))));
        QVERIFY(!f.picker());
    }

    void rightClickOnANameOpensThatPlayersData()
    {
        Fixture f(QStringLiteral("swiss-in-progress"));
        QVERIFY(f.opened && f.exposed);
        f.controller->showListing(ListingRequest::PairingsByPlayer, 2);
        ListingWindow *window = f.window("frmM2");
        QTRY_VERIFY(Fixture::isShown(window));
        QTableWidget *grid = window->findChild<QTableWidget *>(QStringLiteral("Grid1"));
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("Ada Quist                    #1"));
        // Item rectangles are in the viewport's coordinates, so the click goes to the viewport and
        // not to the grid. Column 3 holds the opponent, whose number the hook receives.
        QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, grid->visualItemRect(grid->item(1, 3)).center());
        QCOMPARE(f.playerDataShown, QList<int>{8}); // bram Olsen's opponent, Hana Lee
        // The table column opens nothing.
        QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, grid->visualItemRect(grid->item(1, 2)).center());
        QCOMPARE(f.playerDataShown.size(), 1);
        // Esc closes the window.
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Escape);
        QTRY_VERIFY(!f.window("frmM2"));
    }

    // The table numbers of the listing by table stay at the grid's left edge
    // when it scrolls sideways, in the headings' colour, and nothing in them
    // can be selected; they scroll up and down with the rest.
    void tableNumbersStayInPlaceWhenScrolledSideways()
    {
        Fixture f(QStringLiteral("swiss-in-progress"));
        QVERIFY(f.opened && f.exposed);
        f.controller->showListing(ListingRequest::PairingsByTable, 2);
        ListingWindow *window = f.window("frmM1");
        QTRY_VERIFY(Fixture::isShown(window));
        // Narrow enough that the grid scrolls sideways.
        window->parentWidget()->resize(window->parentWidget()->width() / 2, window->parentWidget()->height() / 2);
        QTableWidget *grid = window->grid();
        QScrollBar *sideways = grid->horizontalScrollBar();
        // Without room to scroll, the checks below would pass even if the table numbers moved with
        // the grid.
        QVERIFY(sideways->maximum() > 0);
        sideways->setValue(sideways->maximum());
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();

        // What shows at the grid's left edge, at the last row shown.
        const QPoint edge = grid->viewport()->mapTo(grid, QPoint(3, grid->viewport()->height() - 3));
        QWidget *shown = grid->childAt(edge);
        QVERIFY(shown != nullptr);
        // The child found is a view's viewport, so its parent is the view. The grid is a
        // QTableView too and would pass this check; it is column 0, asked below after scrolling
        // fully sideways, that shows the fixed table numbers lie on top.
        auto *view = qobject_cast<QTableView *>(shown->parentWidget());
        QVERIFY2(view != nullptr, shown->metaObject()->className());
        const QModelIndex index = view->indexAt(shown->mapFrom(grid, edge));
        QCOMPARE(index.column(), 0);
        // Both views must show the same row at the same height, which fails if the table numbers
        // do not follow the grid up and down.
        QCOMPARE(index.row(), grid->rowAt(grid->viewport()->height() - 3));
        QCOMPARE(index.data().toString(), grid->item(index.row(), 0)->text());
        QVERIFY(!(index.flags() & Qt::ItemIsSelectable));
        QCOMPARE(grid->item(index.row(), 0)->background().color(), grid->palette().color(QPalette::Button));
        // The heading of the table numbers stays over them.
        QCOMPARE(view->model()->headerData(0, Qt::Horizontal).toString(), grid->horizontalHeaderItem(0)->text());
        QVERIFY(view->horizontalHeader()->isVisible());
        QCOMPARE(view->horizontalHeader()->sectionSize(0), grid->columnWidth(0));
    }

    void aSharedPreparationPrintsOnItsPrinterAndAsksTheFontOnce()
    {
        // The program's one preparation: a font chosen for another printout
        // is not asked again, and the pages go to the shared printer.
        Fixture f(QStringLiteral("swiss-in-progress"));
        QVERIFY(f.opened && f.exposed);
        QList<QStringList> shared;
        FakePrinter printer(&shared);
        PrinterPreparation preparation(printer, f.prompter, f.catalogue);
        // Uses up the one scripted font answer. If either printout below asked again, the
        // prompter's verify at the end would report it.
        QVERIFY(preparation.prepare({}).ok());
        ListingController::Hooks hooks;
        hooks.printerPreparation = [&preparation] { return &preparation; };
        // Writes to another list than the shared printer does, so an empty f.printed proves that
        // the factory's printer was not used.
        hooks.printerFactory = [&f] { return std::make_unique<FakePrinter>(&f.printed); };
        hooks.timeText = [] { return QStringLiteral("10:00:00 AM"); };
        f.controller->setHooks(hooks);
        QVERIFY(f.controller->printListing(ListingRequest::PrintPairingsByTable, 2));
        QVERIFY(f.controller->printListing(ListingRequest::PrintPairingsByPlayer, 2));
        QVERIFY(f.printed.isEmpty());
        QVERIFY(!shared.isEmpty());
        // The sink keeps the last printout only, so the title is that of the second listing, by
        // player.
        QVERIFY(shared.first().at(3).contains(QStringLiteral("Pairings by player for round")));
        QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(QLatin1Char('\n'))));
    }

    void printedPairingsReachAPdfUnderThePageFrame()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        Fixture f(QStringLiteral("swiss-in-progress"));
        QVERIFY(f.opened && f.exposed);
        const QString pdf = f.folders.root() + QStringLiteral("/pairings.pdf");
        ListingController::Hooks hooks;
        // The same path serves both printouts of this test, so the PDF must be converted and read
        // before the next listing is printed.
        hooks.printerFactory = [pdf] { return std::make_unique<QtPrinter>(nullptr, pdf); };
        hooks.timeText = [] { return QStringLiteral("10:00:00 AM"); };
        f.controller->setHooks(hooks);
        QVERIFY(f.controller->printListing(ListingRequest::PrintPairingsByTable, 2));
        QProcess convert;
        // The last argument, a single dash, makes pdftotext write the text to its standard output,
        // where it is read below.
        convert.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(convert.waitForFinished(30000));
        // The PDF keeps the words; -layout may widen the blanks between them.
        const QString text = QString::fromUtf8(convert.readAllStandardOutput()).simplified();
        // Both sides are simplified, so line breaks and runs of blanks in the header count as one
        // blank. The title's two blanks before the round number shrink to one in the same way.
        QVERIFY2(text.contains(f.session.pageHeaderText().simplified()), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("swiss-in-progress")));
        QVERIFY(text.contains(QStringLiteral("Page 1")));
        QVERIFY(text.contains(QStringLiteral("Pairings by table for round 2")));
        QVERIFY(text.contains(QStringLiteral("Ada Quist")));
        // The two listings word a bye differently: this one by table, "*** BYE ***" in the one by
        // player below.
        QVERIFY(text.contains(QStringLiteral("** Awarded Bye **")));

        QVERIFY(f.controller->printListing(ListingRequest::PrintPairingsByPlayer, 2));
        // The process can be started again because the first run has finished, and its output has
        // already been read, so only the second text arrives.
        convert.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(convert.waitForFinished(30000));
        const QString byPlayer = QString::fromUtf8(convert.readAllStandardOutput()).simplified();
        QVERIFY(byPlayer.contains(QStringLiteral("Pairings by player for round 2")));
        QVERIFY(byPlayer.contains(QStringLiteral("*** BYE ***")));
        QVERIFY(byPlayer.contains(QStringLiteral("Page 1")));
    }
};

SCV_WINDOW_TEST_MAIN(ListingWindowsTest)
#include "ListingWindowsTest.moc"
