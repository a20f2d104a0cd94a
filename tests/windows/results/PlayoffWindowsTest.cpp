// The playoff windows offscreen, on a tournament folder: a top-8 playoff
// chosen by standings through the menu command, played to a champion in the
// results window, each winner saved as it is clicked; the places it gives
// the final ranking; a provisional pairing; the printed bracket.

#include "catalogue/MessageCatalogue.h"
#include "files/AtomicFileWriter.h"
#include "platform/QtPrinter.h"
#include "ports/Printer.h"
#include "results/PlayoffBracketLayout.h"
#include "results/PlayoffPlacings.h"
#include "standings/StandingsEngine.h"
#include "support/FakePrinter.h"
#include "support/FullDisk.h"
#include "support/SeededRandom.h"
#include "support/SessionFixture.h"
#include "support/TestFolders.h"
#include "support/WindowTest.h"
#include "windows/common/PrinterPreparation.h"
#include "windows/core/CommandHost.h"
#include "windows/core/MainWindow.h"
#include "windows/results/PlayoffCommands.h"
#include "windows/results/PlayoffPairingWindow.h"
#include "windows/results/PlayoffResultsWindow.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <memory>

using namespace scv;

namespace {

constexpr auto Code = "PO08";

// Keeps the pages printed.
class RecordingPrinter : public Printer
{
public:
    explicit RecordingPrinter(QList<QStringList> *pages) : m_pages(pages) {}
    bool isInstalled() const override { return true; }
    QString deviceName() const override { return QStringLiteral("Recorder"); }
    int paperCode() const override { return A4; }
    bool isLandscape() const override { return false; }
    void setFont(const Font &font) override { m_font = font; }
    Font font() const override { return m_font; }
    bool showPrintDialog() override { return acceptDialog; }
    bool showPageSetupDialog() override { return true; }
    Status printPages(const QList<QStringList> &pages) override
    {
        *m_pages += pages;
        return Status::success();
    }
    bool acceptDialog = true;

private:
    QList<QStringList> *m_pages;
    Font m_font;
};

struct Bench : SessionFixture
{
    SeededRandom random;
    MainWindow *main = nullptr;
    CommandHost host;
    std::unique_ptr<PlayoffCommands> playoffs;
    QList<QStringList> printed;

    // Eight players after round 1 of `rounds`: table t seats 2t-1 and 2t, and
    // the first player wins 2-0.
    explicit Bench(int rounds)
    {
        TournamentData event = roundOneWonByFirstSeats(8, rounds);
        event.header.name = QStringLiteral("Playoff test");
        QVERIFY(writeTournament(event, QString::fromLatin1(Code)));
        main = &mainWindow();
        QVERIFY(open(QString::fromLatin1(Code)));
        main->setSession(&session);
        // Every click, key and command is an organiser action.
        main->installActionDispatch();
        playoffs = std::make_unique<PlayoffCommands>(*main, session, host, random);
        playoffs->setPrinterFactory([this] { return std::make_unique<RecordingPrinter>(&printed); });
    }

    QString file(const char *stem) const { return dataFile(QString::fromLatin1(Code), QString::fromLatin1(stem)); }
    // The playoff of eight by standings, its results window open. With
    // qualifiers, a qualifier file left by another program names players 1
    // and 2 when the results window opens.
    PlayoffResultsWindow *resultsOfEight(bool withQualifiers = false)
    {
        main->runCommand(QStringLiteral("playoff"));
        QTest::mouseClick(playoffs->pairingWindow()->findChild<QPushButton *>(QStringLiteral("Command6")),
                          Qt::LeftButton);
        if (withQualifiers) {
            QFile qualifiers(file("tour.dat"));
            if (!qualifiers.open(QIODevice::WriteOnly) || qualifiers.write("1\r\n2\r\n") != 6)
                return nullptr;
        }
        QTest::mouseClick(playoffs->pairingWindow()->findChild<QPushButton *>(QStringLiteral("Command4")),
                          Qt::LeftButton);
        if (!QTest::qWaitFor([this] { return playoffs->pairingWindow() == nullptr; }))
            return nullptr;
        return playoffs->resultsWindow();
    }
    QList<RankingPlace> ranking() const
    {
        return refreshStandings(session.data(), StandingsRequest::current()).ranking;
    }
};

template <typename T> T *child(QWidget *window, const char *name)
{
    T *widget = window->findChild<T *>(QString::fromLatin1(name));
    if (widget == nullptr)
        qFatal("no control %s", name);
    return widget;
}

// A double click on a row, as the window system delivers it.
void doubleClick(QListWidget *list, int row)
{
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, list->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &dbl);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
}

QStringList rows(const QListWidget *list)
{
    QStringList out;
    for (int row = 0; row < list->count(); ++row)
        out.append(list->item(row)->text());
    return out;
}

} // namespace

class PlayoffWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void topEightPlayedToAChampionAndSavedAfterEscape()
    {
        Bench bench(1);
        const QList<RankingPlace> standings = bench.ranking();
        auto seed = [&](int s) { return standings[s - 1].number; };

        bench.main->runCommand(QStringLiteral("playoff"));
        PlayoffPairingWindow *pairing = bench.playoffs->pairingWindow();
        QVERIFY(pairing != nullptr);
        QCOMPARE(pairing->objectName(), QStringLiteral("frmPlayoff"));
        QVERIFY(!child<QPushButton>(pairing, "Command4")->isEnabled());
        QTest::mouseClick(child<QPushButton>(pairing, "Command6"), Qt::LeftButton);

        // The pairing is saved: seeds 1, 8, 5, 4, 3, 6, 7, 2 and the listing.
        const PlayoffPlacings::Read saved = PlayoffPlacings::readBracket(bench.file("elim.dat"), TextCodec());
        QVERIFY(saved.complete);
        QCOMPARE(saved.bracket.size(), 8);
        for (int slot = 1; slot <= 8; ++slot)
            QCOMPARE(saved.bracket.cell(slot, 2), seed(PlayoffBracketLayout::seedOf(8, slot)));
        QVERIFY(QFile::exists(QDir(bench.folders.dataFolder()).filePath(QStringLiteral("qpnsepo.dat"))));
        auto *list = child<QListWidget>(pairing, "List1");
        QCOMPARE(list->count(), 13);
        QCOMPARE(list->item(1)->text(), QStringLiteral("  1 (  %1) Player %1").arg(seed(1)));

        // The printed bracket, in the font chosen for the run.
        bench.prompter.expectFont(QFont(QStringLiteral("Courier New"), 12));
        QTest::mouseClick(child<QPushButton>(pairing, "Command2"), Qt::LeftButton);
        QCOMPARE(bench.printed.size(), 1);
        QVERIFY(bench.printed[0][3].contains(bench.main->catalogue().message(213)));
        QVERIFY(bench.printed[0][16].startsWith(QStringLiteral("      1 (  %1) Player %1").arg(seed(1))));

        // Enter Results hands over to the results window.
        QTest::mouseClick(child<QPushButton>(pairing, "Command4"), Qt::LeftButton);
        QTRY_VERIFY(bench.playoffs->pairingWindow() == nullptr);
        PlayoffResultsWindow *results = bench.playoffs->resultsWindow();
        QVERIFY(results != nullptr);
        QCOMPARE(child<QPushButton>(results, "C1")->text(), QStringLiteral("Player %1").arg(seed(1)));
        QVERIFY(!child<QPushButton>(results, "C9")->isVisible());
        // Every command of the small bracket lies inside the window.
        for (const char *command : {"Command1", "Command2", "Command3", "Command4"})
            QVERIFY2(results->rect().contains(child<QPushButton>(results, command)->geometry()), command);

        // Slots 1, 3, 5 and 7 win the first round, 1 and 5 the semi-finals, 1 the final.
        for (const char *name : {"C1", "C3", "C5", "C7", "C17", "C19", "C25"})
            QTest::mouseClick(child<QPushButton>(results, name), Qt::LeftButton);
        QCOMPARE(child<QPushButton>(results, "C29")->text(), QStringLiteral("Player %1").arg(seed(1)));
        QCOMPARE(bench.session.data().playoff.cell(1, 11), seed(1));

        // Escape leaves the window and saves the results.
        QTest::keyClick(results, Qt::Key_Escape);
        QTRY_VERIFY(bench.playoffs->resultsWindow() == nullptr);
        const PlayoffPlacings::Read played = PlayoffPlacings::readBracket(bench.file("elim.dat"), TextCodec());
        QVERIFY(played.complete);
        QCOMPARE(played.bracket.cell(1, 11), seed(1));
        QCOMPARE(played.bracket.cell(1, 9), 2);
        QCOMPARE(played.bracket.cell(2, 8), seed(3));
        QVERIFY(bench.prompter.verify());

        // The listings put the playoff places at the top of the ranking.
        QList<RankingPlace> final = bench.ranking();
        PlayoffPlacings::loadPlayoffResults(bench.file("elim.dat"), TextCodec(),
                                            bench.session.data().header.tiebreakerSystem, final);
        QCOMPARE(final[0].number, seed(1));
        QCOMPARE(final[1].number, seed(3));
        QCOMPARE(final[0].points, standings[0].points + 41 + 29 + 17);

        // Opening the results again shows the saved champion.
        bench.main->runCommand(QStringLiteral("R_playoff"));
        QVERIFY(bench.playoffs->resultsWindow() != nullptr);
        QCOMPARE(child<QPushButton>(bench.playoffs->resultsWindow(), "C29")->text(),
                 QStringLiteral("Player %1").arg(seed(1)));
    }

    // Edit > Results, Playoff with the bracket open behind another window
    // brings that bracket to the front.
    void theResultsCommandBringsAnOpenBracketForward()
    {
        Bench bench(1);
        PlayoffResultsWindow *results = bench.resultsOfEight(true);
        QVERIFY(results != nullptr);
        QMdiArea *area = bench.main->mdiArea();
        QMdiSubWindow *other = area->addSubWindow(new QWidget);
        other->show();
        area->setActiveSubWindow(other);
        QCOMPARE(area->activeSubWindow(), other);
        bench.main->runCommand(QStringLiteral("R_playoff"));
        QCOMPARE(bench.playoffs->resultsWindow(), results);
        QVERIFY(area->activeSubWindow() != nullptr);
        QCOMPARE(area->activeSubWindow()->widget(), results);
        QVERIFY2(bench.prompter.verify(), qPrintable(bench.prompter.problems().join(QLatin1Char('\n'))));
    }

    // The bracket printouts go through the program's one printer preparation:
    // the font chosen for an earlier printout serves them without a dialog,
    // and a cancelled print dialog prints nothing and says nothing.
    void bracketPrintsThroughTheSharedPreparation()
    {
        Bench bench(1);
        QList<QStringList> pages;
        RecordingPrinter printer(&pages);
        PrinterPreparation shared(printer, bench.prompter, bench.main->catalogue());
        bench.playoffs->setPrinterPreparation([&shared] { return &shared; });
        bench.prompter.expectFont(QFont(QStringLiteral("Courier New"), 9));
        QVERIFY(shared.prepare({}).ok()); // an earlier printout (the standings, say)
        QVERIFY2(bench.prompter.verify(), qPrintable(bench.prompter.problems().join(QLatin1Char('\n'))));

        bench.main->runCommand(QStringLiteral("playoff"));
        PlayoffPairingWindow *pairing = bench.playoffs->pairingWindow();
        QVERIFY(pairing != nullptr);
        QTest::mouseClick(child<QPushButton>(pairing, "Command6"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(pairing, "Command2"), Qt::LeftButton);
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages[0][3].contains(bench.main->catalogue().message(213)));
        QCOMPARE(printer.font().family, QStringLiteral("Courier New"));
        QCOMPARE(printer.font().pointSize, 9.0);
        QVERIFY(bench.printed.isEmpty()); // the factory's printer is not asked for

        printer.acceptDialog = false;
        QTest::mouseClick(child<QPushButton>(pairing, "Command2"), Qt::LeftButton);
        QCOMPARE(pages.size(), 1);
        printer.acceptDialog = true;

        // Print Brackets of the results window: the same printer and font.
        QTest::mouseClick(child<QPushButton>(pairing, "Command4"), Qt::LeftButton);
        QTRY_VERIFY(bench.playoffs->resultsWindow() != nullptr);
        QTest::mouseClick(child<QPushButton>(bench.playoffs->resultsWindow(), "Command3"), Qt::LeftButton);
        QCOMPARE(pages.size(), 2);
        QCOMPARE(pages[1], pages[0]);
        QVERIFY2(bench.prompter.verify(), qPrintable(bench.prompter.problems().join(QLatin1Char('\n'))));
    }

    // Print Screen: the brackets as a picture without the buttons, on the
    // program's printer, or into a PDF file named when there is none.
    void printScreenPrintsTheBracketsAsAPicture()
    {
        Bench bench(1);
        FakePrinter printer;
        PrinterPreparation shared(printer, bench.prompter, bench.main->catalogue());
        bench.playoffs->setPrinterPreparation([&shared] { return &shared; });
        bench.main->runCommand(QStringLiteral("playoff"));
        PlayoffPairingWindow *pairing = bench.playoffs->pairingWindow();
        QVERIFY(pairing != nullptr);
        QTest::mouseClick(child<QPushButton>(pairing, "Command6"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(pairing, "Command4"), Qt::LeftButton);
        QTRY_VERIFY(bench.playoffs->resultsWindow() != nullptr);
        PlayoffResultsWindow *results = bench.playoffs->resultsWindow();
        auto *printScreen = child<QPushButton>(results, "Command4");
        QVERIFY(printScreen->isEnabled());
        QTest::mouseClick(printScreen, Qt::LeftButton);
        QCOMPARE(printer.images.size(), 1);
        QImage picture;
        QVERIFY(picture.loadFromData(printer.images.first(), "PNG"));
        QCOMPARE(picture.size(), results->size() * results->devicePixelRatio());
        // The buttons are back once the picture is taken.
        QVERIFY(!child<QPushButton>(results, "Command1")->isHidden());
        QVERIFY(!printScreen->isHidden());

        // No printer installed: the picture goes to the PDF file named, as
        // every printout does; a cancelled file dialog prints nothing.
        printer.installed = false;
        bench.prompter.expectFile(QString());
        QTest::mouseClick(printScreen, Qt::LeftButton);
        QCOMPARE(printer.images.size(), 1);
        const QString pdf = QDir(bench.folders.root()).filePath(QStringLiteral("brackets.pdf"));
        bench.prompter.expectFile(pdf);
        QTest::mouseClick(printScreen, Qt::LeftButton);
        QVERIFY2(bench.prompter.verify(), qPrintable(bench.prompter.problems().join(QLatin1Char('\n'))));
        QCOMPARE(printer.pdfFiles, QStringList{pdf});
        QCOMPARE(printer.images.size(), 2);

        // The program's own printer where none is installed writes that PDF.
        QtPrinter none(nullptr, QString(), QtPrinter::SystemPrinters::None);
        PrinterPreparation own(none, bench.prompter, bench.main->catalogue());
        bench.playoffs->setPrinterPreparation([&own] { return &own; });
        bench.prompter.expectFile(pdf);
        QTest::mouseClick(printScreen, Qt::LeftButton);
        QVERIFY2(bench.prompter.verify(), qPrintable(bench.prompter.problems().join(QLatin1Char('\n'))));
        QFile written(pdf);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.read(5), QByteArray("%PDF-"));
    }

    // A winner clicked is in the bracket file at once, with the qualifier
    // file gone, and stays there whichever way the window is left.
    void eachWinnerIsSavedAsItIsClicked_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Exit") << QStringLiteral("exit");
        QTest::newRow("Escape") << QStringLiteral("escape");
        QTest::newRow("close box") << QStringLiteral("close box");
    }
    void eachWinnerIsSavedAsItIsClicked()
    {
        QFETCH(QString, way);
        Bench bench(1);
        PlayoffResultsWindow *results = bench.resultsOfEight(true);
        QVERIFY(results != nullptr);
        const int first = bench.session.data().playoff.cell(1, 2);
        QTest::mouseClick(child<QPushButton>(results, "C1"), Qt::LeftButton);
        QCOMPARE(bench.session.data().playoff.cell(1, 5), first);
        QVERIFY(PlayoffPlacings::readBracket(bench.file("elim.dat"), TextCodec()).bracket ==
                bench.session.data().playoff);
        QVERIFY(!QFile::exists(bench.file("tour.dat")));
        clickIndicator(child<QCheckBox>(results, "Check3"));
        QCOMPARE(bench.session.data().playoff.cell(1, 3), PlayoffBracketLayout::WonByDrop);
        const PlayoffBracket clicked = bench.session.data().playoff;
        QVERIFY(PlayoffPlacings::readBracket(bench.file("elim.dat"), TextCodec()).bracket == clicked);

        if (way == QStringLiteral("exit"))
            QTest::mouseClick(child<QPushButton>(results, "Command1"), Qt::LeftButton);
        else if (way == QStringLiteral("escape"))
            QTest::keyClick(results, Qt::Key_Escape);
        else
            qobject_cast<QMdiSubWindow *>(results->parentWidget())->close();
        QTRY_VERIFY(bench.playoffs->resultsWindow() == nullptr);
        const PlayoffPlacings::Read saved = PlayoffPlacings::readBracket(bench.file("elim.dat"), TextCodec());
        QVERIFY(saved.complete);
        QVERIFY(saved.bracket == clicked);
        QVERIFY2(bench.prompter.verify(), qPrintable(bench.prompter.problems().join(QLatin1Char('\n'))));
    }

    // A winner clicked, or a win by drop ticked, while the disk refuses the
    // bracket file (or the qualifier file's removal that goes with the first
    // click): the refusal is told once and the click is not shown as made;
    // the window stays in front with the focus where it was; the records and
    // the files are as they were. With room the same click is made and saved.
    void refusedClickIsToldAndNotShown_data()
    {
        QTest::addColumn<QString>("refused");
        QTest::newRow("bracket file") << QStringLiteral("elim.dat");
        QTest::newRow("qualifier file's removal") << QStringLiteral("tour.dat");
    }
    void refusedClickIsToldAndNotShown()
    {
        QFETCH(QString, refused);
        Bench bench(1);
        PlayoffResultsWindow *results = bench.resultsOfEight(true);
        QVERIFY(results != nullptr);
        auto *sub = qobject_cast<QMdiSubWindow *>(results->parentWidget());
        auto *dropBox = child<QCheckBox>(results, "Check3");
        const auto refusedClick = [&](const std::function<void()> &click, int error) {
            const PlayoffBracket held = bench.session.data().playoff;
            const QMap<QString, QByteArray> files = folderSnapshot(bench.folders.dataFolder());
            QWidget *focus = QApplication::focusWidget();
            const QStringList captions = [&] {
                QStringList c;
                for (int k = 1; k <= 31; ++k)
                    c << child<QPushButton>(results, qPrintable(QStringLiteral("C%1").arg(k)))->text();
                return c;
            }();
            const bool ticked = dropBox->isChecked();
            bench.prompter.reset();
            bench.prompter.expect(0);
            AtomicFileWriter::setStepSeam([&](AtomicFileWriter::Step step, const QString &path) {
                const bool write = step == AtomicFileWriter::Step::Write || step == AtomicFileWriter::Step::Remove;
                return write && QFileInfo(path).fileName().contains(refused) ? error : 0;
            });
            click();
            AtomicFileWriter::setStepSeam({});
            QVERIFY2(bench.prompter.verify(), qPrintable(bench.prompter.problems().join(QLatin1Char('\n'))));
            QCOMPARE(bench.prompter.shown().size(), 1);
            const QString told = bench.prompter.shown().constLast().text;
            QVERIFY2(told.startsWith(qt_error_string(error)), qPrintable(told));
            QVERIFY2(told.endsWith(QStringLiteral("Nothing has been changed.")), qPrintable(told));
            QVERIFY(bench.session.data().playoff == held);
            QVERIFY(folderSnapshot(bench.folders.dataFolder()) == files);
            for (int k = 1; k <= 31; ++k)
                QCOMPARE(child<QPushButton>(results, qPrintable(QStringLiteral("C%1").arg(k)))->text(),
                         captions[k - 1]);
            QCOMPARE(dropBox->isChecked(), ticked);
            QCOMPARE(bench.playoffs->resultsWindow(), results);
            QCOMPARE(bench.main->mdiArea()->activeSubWindow(), sub);
            QCOMPARE(QApplication::focusWidget(), focus);
        };
        const auto clickC1 = [&] { QTest::mouseClick(child<QPushButton>(results, "C1"), Qt::LeftButton); };

        refusedClick(clickC1, refused == QStringLiteral("elim.dat") ? ENOSPC : EACCES);
        QVERIFY(child<QPushButton>(results, "C17")->text().isEmpty());
        QVERIFY(QFile::exists(bench.file("tour.dat")));
        bench.prompter.reset();
        clickC1();
        QVERIFY2(bench.prompter.verify(), qPrintable(bench.prompter.problems().join(QLatin1Char('\n'))));
        QCOMPARE(child<QPushButton>(results, "C17")->text(), child<QPushButton>(results, "C1")->text());
        QVERIFY(PlayoffPlacings::readBracket(bench.file("elim.dat"), TextCodec()).bracket ==
                bench.session.data().playoff);
        QVERIFY(!QFile::exists(bench.file("tour.dat")));

        // The win by drop: the box stays unticked.
        refused = QStringLiteral("elim.dat");
        refusedClick([&] { clickIndicator(dropBox); }, ENOSPC);
        QVERIFY(!dropBox->isChecked());
        QCOMPARE(bench.session.data().playoff.cell(1, 3), PlayoffBracketLayout::Won);
        bench.prompter.reset();
        clickIndicator(dropBox);
        QVERIFY(dropBox->isChecked());
        QCOMPARE(PlayoffPlacings::readBracket(bench.file("elim.dat"), TextCodec()).bracket.cell(1, 3),
                 PlayoffBracketLayout::WonByDrop);
        QVERIFY2(bench.prompter.verify(), qPrintable(bench.prompter.problems().join(QLatin1Char('\n'))));
    }

    // A new pairing over a played bracket whose results window is open: the
    // old bracket goes, and the window closing with it leaves no bracket
    // file behind (the pairing window starts with none).
    void newPairingOverOpenResultsLeavesNoOldBracket()
    {
        Bench bench(1);
        PlayoffResultsWindow *results = bench.resultsOfEight();
        QVERIFY(results != nullptr);
        QTest::mouseClick(child<QPushButton>(results, "C1"), Qt::LeftButton);
        bench.prompter.expect(105, Prompter::Answer::Ok);
        bench.main->runCommand(QStringLiteral("playoff"));
        QVERIFY2(bench.prompter.verify(), qPrintable(bench.prompter.problems().join(QLatin1Char('\n'))));
        QTRY_VERIFY(bench.playoffs->resultsWindow() == nullptr);
        QVERIFY(bench.playoffs->pairingWindow() != nullptr);
        QVERIFY(!QFile::exists(bench.file("elim.dat")));
        QCOMPARE(bench.session.data().playoff.size(), 0);
    }

    // A new pairing over a bracket whose qualifier file cannot go: the
    // results window, nothing clicked in it, goes writing nothing; the
    // refusal is told once, and the pairing stops there. The bracket and
    // the qualifiers stay on disk and in the records; no pairing window
    // opens. With room the same command takes the bracket and the
    // qualifiers away.
    void newPairingStopsWhenTheQualifiersCannotGo()
    {
        Bench bench(1);
        PlayoffResultsWindow *results = bench.resultsOfEight(true);
        QVERIFY(results != nullptr);
        const PlayoffBracket held = bench.session.data().playoff;
        const QMap<QString, QByteArray> files = folderSnapshot(bench.folders.dataFolder());
        bench.prompter.reset();
        bench.prompter.expect(105, Prompter::Answer::Ok).expect(0);
        AtomicFileWriter::setStepSeam([](AtomicFileWriter::Step step, const QString &path) {
            return step == AtomicFileWriter::Step::Remove && path.endsWith(QLatin1String("tour.dat")) ? EACCES : 0;
        });
        bench.main->runCommand(QStringLiteral("playoff"));
        AtomicFileWriter::setStepSeam({});
        QVERIFY2(bench.prompter.verify(), qPrintable(bench.prompter.problems().join(QLatin1Char('\n'))));
        QCOMPARE(bench.prompter.shown().size(), 2);
        const QString told = bench.prompter.shown().constLast().text;
        QVERIFY2(told.startsWith(qt_error_string(EACCES)), qPrintable(told));
        QVERIFY2(told.endsWith(QStringLiteral("Nothing has been changed.")), qPrintable(told));
        QVERIFY(folderSnapshot(bench.folders.dataFolder()) == files);
        QVERIFY(bench.session.data().playoff == held);
        QTRY_VERIFY(bench.playoffs->resultsWindow() == nullptr);
        QVERIFY(bench.playoffs->pairingWindow() == nullptr);

        bench.prompter.reset();
        bench.prompter.expect(105, Prompter::Answer::Ok);
        bench.main->runCommand(QStringLiteral("playoff"));
        QVERIFY2(bench.prompter.verify(), qPrintable(bench.prompter.problems().join(QLatin1Char('\n'))));
        QVERIFY(bench.playoffs->pairingWindow() != nullptr);
        QVERIFY(!QFile::exists(bench.file("elim.dat")));
        QVERIFY(!QFile::exists(bench.file("tour.dat")));
        QCOMPARE(bench.session.data().qualifiers.count(), 0);
        QCOMPARE(bench.session.data().playoff.size(), 0);
    }

    // A pairing, or an exchange of two entries, whose bracket or listing the
    // disk refuses: the refusal is told once, the window shows what it
    // showed, the bracket, the listing and the log are as they were. With
    // room the same press pairs (exchanges).
    void refusedPairingKeepsThePreviousOne()
    {
        for (const char *refused : {"elim", "qpnsepo"}) {
            qInfo() << "refused" << refused;
            Bench bench(1);
            bench.main->runCommand(QStringLiteral("playoff"));
            PlayoffPairingWindow *pairing = bench.playoffs->pairingWindow();
            auto *list = child<QListWidget>(pairing, "List1");
            const QString listingPath = QDir(bench.folders.dataFolder()).filePath(QStringLiteral("qpnsepo.dat"));
            const auto refusedPress = [&](const std::function<void()> &press) {
                const QByteArray log = readFileBytes(bench.file("log.dat"));
                const QStringList shown = rows(list);
                const bool printable = child<QPushButton>(pairing, "Command2")->isEnabled();
                const bool results = child<QPushButton>(pairing, "Command4")->isEnabled();
                const QByteArray bracket = readFileBytes(bench.file("elim.dat"));
                const QByteArray listing = readFileBytes(listingPath);
                const PlayoffBracket held = bench.session.data().playoff;
                bench.prompter.reset();
                bench.prompter.expect(0);
                {
                    FullDiskFor refuse(QString::fromLatin1(refused));
                    press();
                }
                QVERIFY2(bench.prompter.verify(), qPrintable(bench.prompter.problems().join(QLatin1Char('\n'))));
                QCOMPARE(bench.prompter.shown().size(), 1);
                const QString told = bench.prompter.shown().constLast().text;
                QVERIFY2(told.startsWith(qt_error_string(ENOSPC)), qPrintable(told));
                QVERIFY2(told.endsWith(QStringLiteral("Nothing has been changed.")), qPrintable(told));
                QCOMPARE(rows(list), shown);
                QCOMPARE(child<QPushButton>(pairing, "Command2")->isEnabled(), printable);
                QCOMPARE(child<QPushButton>(pairing, "Command4")->isEnabled(), results);
                QCOMPARE(readFileBytes(bench.file("elim.dat")), bracket);
                QCOMPARE(readFileBytes(listingPath), listing);
                QCOMPARE(readFileBytes(bench.file("log.dat")), log);
                QVERIFY(bench.session.data().playoff.size() == held.size());
                for (int slot = 1; slot <= held.size(); ++slot)
                    QCOMPARE(bench.session.data().playoff.cell(slot, 2), held.cell(slot, 2));
            };

            // The first pairing.
            refusedPress([&] { QTest::mouseClick(child<QPushButton>(pairing, "Command6"), Qt::LeftButton); });
            QVERIFY(!QFile::exists(bench.file("elim.dat")));
            bench.prompter.reset();
            QTest::mouseClick(child<QPushButton>(pairing, "Command6"), Qt::LeftButton);
            QVERIFY2(bench.prompter.verify(), qPrintable(bench.prompter.problems().join(QLatin1Char('\n'))));
            QCOMPARE(list->count(), 13);
            QVERIFY(readFileBytes(bench.file("log.dat")).contains("Playoff pairing performed"));

            // An exchange of the first two entries.
            const QString first = list->item(1)->text();
            const QString second = list->item(2)->text();
            refusedPress([&] {
                doubleClick(list, 1);
                QCOMPARE(list->item(1)->text().at(3), QLatin1Char('*'));
                doubleClick(list, 2);
            });
            bench.prompter.reset();
            doubleClick(list, 1);
            doubleClick(list, 2);
            QVERIFY2(bench.prompter.verify(), qPrintable(bench.prompter.problems().join(QLatin1Char('\n'))));
            QCOMPARE(list->item(1)->text(), second);
            QCOMPARE(list->item(2)->text(), first);
            const PlayoffPlacings::Read saved = PlayoffPlacings::readBracket(bench.file("elim.dat"), TextCodec());
            QCOMPARE(saved.bracket.cell(1, 2), PlayoffPairing::numberOfLine(second));
        }
    }

    void provisionalPairingKeepsNoBracket()
    {
        Bench bench(3);
        bench.prompter.expect(101, Prompter::Answer::Ok).expect(219);
        bench.main->runCommand(QStringLiteral("playoff"));
        PlayoffPairingWindow *pairing = bench.playoffs->pairingWindow();
        QVERIFY(pairing != nullptr);
        QTest::mouseClick(child<QPushButton>(pairing, "Command5"), Qt::LeftButton);
        QVERIFY(QFile::exists(bench.file("elim.dat")));
        QCOMPARE(child<QListWidget>(pairing, "List1")->count(), 7);
        // Enter Results refuses a provisional pairing.
        child<QPushButton>(pairing, "Command4")->setEnabled(true);
        QTest::mouseClick(child<QPushButton>(pairing, "Command4"), Qt::LeftButton);
        QVERIFY(bench.playoffs->pairingWindow() != nullptr);
        // Exit deletes the provisional bracket.
        QTest::keyClick(pairing, Qt::Key_Escape);
        QTRY_VERIFY(bench.playoffs->pairingWindow() == nullptr);
        QVERIFY(!QFile::exists(bench.file("elim.dat")));
        QVERIFY2(bench.prompter.verify(), qPrintable(bench.prompter.problems().join(QLatin1Char('\n'))));

        // A size above the active players is refused and changes nothing.
        bench.prompter.expect(101, Prompter::Answer::Ok).expect(184);
        bench.main->runCommand(QStringLiteral("playoff"));
        QTest::mouseClick(child<QPushButton>(bench.playoffs->pairingWindow(), "Command7"), Qt::LeftButton);
        QVERIFY(!QFile::exists(bench.file("elim.dat")));
        QVERIFY2(bench.prompter.verify(), qPrintable(bench.prompter.problems().join(QLatin1Char('\n'))));
    }

    // A bracket whose removal the disk refuses stays, with the window that
    // shows it: a new pairing does not start over it, and Exit of a
    // provisional pairing keeps its window. The refusal is told once.
    void refusedRemovalKeepsTheBracket()
    {
        const auto removalRefused = [] {
            AtomicFileWriter::setStepSeam([](AtomicFileWriter::Step step, const QString &path) {
                return step == AtomicFileWriter::Step::Remove && path.endsWith(QLatin1String("elim.dat")) ? EACCES : 0;
            });
        };
        const auto toldOnce = [](Bench &bench) {
            QVERIFY2(bench.prompter.verify(), qPrintable(bench.prompter.problems().join(QLatin1Char('\n'))));
            const QString told = bench.prompter.shown().constLast().text;
            QVERIFY2(told.startsWith(qt_error_string(EACCES)), qPrintable(told));
            QVERIFY2(told.endsWith(QStringLiteral("Nothing has been changed.")), qPrintable(told));
        };
        {
            Bench bench(1);
            bench.main->runCommand(QStringLiteral("playoff"));
            QTest::mouseClick(child<QPushButton>(bench.playoffs->pairingWindow(), "Command6"), Qt::LeftButton);
            QTest::keyClick(bench.playoffs->pairingWindow(), Qt::Key_Escape);
            QTRY_VERIFY(bench.playoffs->pairingWindow() == nullptr);
            const QByteArray bracket = readFileBytes(bench.file("elim.dat"));
            QVERIFY(!bracket.isEmpty());
            bench.prompter.reset();
            bench.prompter.expect(105, Prompter::Answer::Ok).expect(0);
            removalRefused();
            bench.main->runCommand(QStringLiteral("playoff"));
            AtomicFileWriter::setStepSeam({});
            toldOnce(bench);
            QCOMPARE(bench.prompter.shown().size(), 2);
            QVERIFY(bench.playoffs->pairingWindow() == nullptr);
            QCOMPARE(readFileBytes(bench.file("elim.dat")), bracket);
            QCOMPARE(bench.session.data().playoff.size(), 8);
        }
        {
            Bench bench(3);
            bench.prompter.expect(101, Prompter::Answer::Ok);
            bench.main->runCommand(QStringLiteral("playoff"));
            PlayoffPairingWindow *pairing = bench.playoffs->pairingWindow();
            QTest::mouseClick(child<QPushButton>(pairing, "Command5"), Qt::LeftButton);
            const QStringList shown = rows(child<QListWidget>(pairing, "List1"));
            const QByteArray bracket = readFileBytes(bench.file("elim.dat"));
            bench.prompter.reset();
            bench.prompter.expect(0);
            removalRefused();
            QTest::keyClick(pairing, Qt::Key_Escape);
            AtomicFileWriter::setStepSeam({});
            toldOnce(bench);
            QCOMPARE(bench.prompter.shown().size(), 1);
            QCOMPARE(bench.playoffs->pairingWindow(), pairing);
            QVERIFY(!pairing->isHidden());
            QCOMPARE(rows(child<QListWidget>(pairing, "List1")), shown);
            QCOMPARE(readFileBytes(bench.file("elim.dat")), bracket);
            QCOMPARE(bench.session.data().playoff.size(), 4);
            // With room Exit takes the provisional bracket away.
            bench.prompter.reset();
            QTest::keyClick(pairing, Qt::Key_Escape);
            QTRY_VERIFY(bench.playoffs->pairingWindow() == nullptr);
            QVERIFY(!QFile::exists(bench.file("elim.dat")));
        }
    }

    // The results window opened on a bracket whose listing went with an
    // earlier opening of the tournament writes nothing, and left with
    // nothing clicked writes nothing either; its printout takes the
    // listing rebuilt from the bracket.
    void resultsWindowWithoutListingWritesNothingAndPrints()
    {
        Bench bench(1);
        PlayoffResultsWindow *results = bench.resultsOfEight(true);
        QVERIFY(results != nullptr);
        QTest::keyClick(results, Qt::Key_Escape);
        QTRY_VERIFY(bench.playoffs->resultsWindow() == nullptr);
        const QString listing = QDir(bench.folders.dataFolder()).filePath(QStringLiteral("qpnsepo.dat"));
        QVERIFY(QFile::remove(listing));
        const QMap<QString, QByteArray> files = folderSnapshot(bench.folders.dataFolder());

        bench.main->runCommand(QStringLiteral("R_playoff"));
        results = bench.playoffs->resultsWindow();
        QVERIFY(results != nullptr);
        QVERIFY(folderSnapshot(bench.folders.dataFolder()) == files);
        bench.prompter.expectFont(QFont(QStringLiteral("Courier New"), 12));
        QTest::mouseClick(child<QPushButton>(results, "Command3"), Qt::LeftButton);
        QVERIFY2(bench.prompter.verify(), qPrintable(bench.prompter.problems().join(QLatin1Char('\n'))));
        QCOMPARE(bench.printed.size(), 1);
        QVERIFY(bench.printed[0][16].startsWith(QStringLiteral("      1 (")));
        QTest::keyClick(results, Qt::Key_Escape);
        QTRY_VERIFY(bench.playoffs->resultsWindow() == nullptr);
        QVERIFY(folderSnapshot(bench.folders.dataFolder()) == files);
        QVERIFY(QFile::exists(bench.file("tour.dat")));
    }

    void exchangeOfTwoEntriesRewritesBothFiles()
    {
        Bench bench(1);
        bench.main->runCommand(QStringLiteral("playoff"));
        PlayoffPairingWindow *pairing = bench.playoffs->pairingWindow();
        QTest::mouseClick(child<QPushButton>(pairing, "Command5"), Qt::LeftButton);
        auto *list = child<QListWidget>(pairing, "List1");
        const QString first = list->item(1)->text();
        const QString second = list->item(2)->text();
        doubleClick(list, 0); // a separator does nothing
        doubleClick(list, 1);
        QCOMPARE(list->item(1)->text().at(3), QLatin1Char('*'));
        doubleClick(list, 2);
        QCOMPARE(list->item(1)->text(), second);
        QCOMPARE(list->item(2)->text(), first);
        const PlayoffPlacings::Read saved = PlayoffPlacings::readBracket(bench.file("elim.dat"), TextCodec());
        QCOMPARE(saved.bracket.cell(1, 2), PlayoffPairing::numberOfLine(second));
        QCOMPARE(saved.bracket.cell(1, 1), 1);
        QFile listing(QDir(bench.folders.dataFolder()).filePath(QStringLiteral("qpnsepo.dat")));
        QVERIFY(listing.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = listing.readAll().split('\n');
        QCOMPARE(QString::fromLatin1(lines[0].trimmed()),
                 QStringLiteral("\"%1\"").arg(bench.main->catalogue().message(216)));
        QVERIFY(lines[1].startsWith(QByteArray::number(PlayoffPairing::seedOfLine(second)) + ','));
    }
};

SCV_WINDOW_TEST_MAIN(PlayoffWindowsTest)
#include "PlayoffWindowsTest.moc"
