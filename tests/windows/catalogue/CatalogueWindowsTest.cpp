/*
 * Drives the ReadMe and History windows, mostly through the main window's menu commands, and
 * checks what they show, how an open window is reused and how Escape closes it. Each test builds
 * its own Setup, which shows a main window in the chosen language and installs CatalogueWindows on
 * it, so no window state passes from one test to the next. The tests then look up widgets by
 * object name and compare texts, titles and scroll values. Those that end by verifying the
 * scripted prompter also fail on a message nobody expected.
 */
#include "windows/catalogue/CatalogueWindows.h"

#include "catalogue/MessageCatalogue.h"
#include "support/FakeClipboard.h"
#include "support/SessionFixture.h"
#include "support/WindowTest.h"
#include "windows/catalogue/HistoryWindow.h"
#include "windows/catalogue/ReadMeWindow.h"
#include "windows/common/ClipboardCopy.h"
#include "windows/common/Twips.h"
#include "windows/core/CommandHost.h"
#include "windows/core/MainWindow.h"

#include <QAction>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

using namespace scv;

namespace {

// The main window without a tournament, the catalogue windows installed.
struct Setup : SessionFixture
{
    CommandHost host;
    CatalogueWindows *windows = nullptr;

    explicit Setup(int language = MessageCatalogue::English)
    {
        // The language goes into the context before applyLanguage and applyMenuCaptions run, so
        // that they find it there; the Japanese test reads the translated captions afterwards.
        context.language = language;
        context.japaneseFonts = language == MessageCatalogue::Japanese;
        MainWindow &main = mainWindow();
        main.applyLanguage();
        main.applyMenuCaptions();
        main.resize(1000, 760);
        main.show();
        windows = new CatalogueWindows(main, &main);
        windows->install(host);
    }

    // Finds forms by the object name of the widget inside the frame, not of the frame itself. The
    // number found shows whether a repeated command reused its window: Help2 is the ReadMe and
    // Help the history.
    QList<QWidget *> forms(const QString &name)
    {
        QList<QWidget *> found;
        for (QMdiSubWindow *sub : mainWindow().mdiArea()->subWindowList()) {
            if (sub->widget() && sub->widget()->objectName() == name)
                found << sub->widget();
        }
        return found;
    }
};

} // namespace

class CatalogueWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void readMeOpensAtTheChosenChapterAndSwitchesInPlace()
    {
        Setup s;
        s.mainWindow().runCommand(QStringLiteral("rme(0)"));
        ReadMeWindow *readMe = s.windows->readMeWindow();
        QVERIFY(readMe);
        auto *text = readMe->findChild<QPlainTextEdit *>(QStringLiteral("text1"));
        auto *bar = readMe->findChild<QScrollBar *>(QStringLiteral("VScroll1"));
        QVERIFY(text && bar);
        QCOMPARE(readMe->windowTitle(), QStringLiteral("ReadMe"));
        QVERIFY(text->toPlainText().startsWith(QStringLiteral("1. Introduction\n\n")));
        QVERIFY(text->toPlainText().contains(QStringLiteral("ZRL Scorvane 2.0.1 ")));
        // The scroll value is the chapter number itself, which is why the range runs from 1 to 20.
        QCOMPARE(bar->value(), 1);
        QCOMPARE(bar->minimum(), 1);
        QCOMPARE(bar->maximum(), 20);

        // A further choice switches the open window's chapter and scroll value.
        s.mainWindow().runCommand(QStringLiteral("rme(14)"));
        // The number in rme() is not the chapter number: 0 opens chapter 1, 3 opens chapter 4, 14
        // opens chapter 12 and 28 opens chapter 20.
        QCOMPARE(s.forms(QStringLiteral("Help2")).size(), 1);
        QCOMPARE(bar->value(), 12);
        QVERIFY(text->toPlainText().startsWith(QStringLiteral("12. Change, deletion, drop and re-entry of players")));
        s.mainWindow().runCommand(QStringLiteral("rme(3)"));
        QVERIFY(text->toPlainText().startsWith(QStringLiteral("4. Team Tournament")));

        // The arrows step one chapter and stop at 1 and 20.
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(bar->value(), 5);
        QVERIFY(text->toPlainText().startsWith(QStringLiteral("5. Pairing on enrollment")));
        s.mainWindow().runCommand(QStringLiteral("rme(28)"));
        // The bar already stands at its maximum of 20, so the slider clamps the step and the
        // chapter stays.
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(bar->value(), 20);
        QVERIFY(text->toPlainText().startsWith(QStringLiteral("20. Program Design.")));
        s.mainWindow().runCommand(QStringLiteral("rme(0)"));
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(bar->value(), 1);
        QVERIFY(text->toPlainText().startsWith(QStringLiteral("1. Introduction")));

        // Stepping through every chapter shows each once, in order.
        QStringList titles;
        // Starts at chapter 1, where the step back above left the bar. Each pass notes the first
        // line of the text and then steps on; the step after chapter 20 changes nothing.
        for (int chapter = 1; chapter <= 20; ++chapter) {
            titles << text->toPlainText().section(QLatin1Char('\n'), 0, 0);
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        }
        QCOMPARE(titles.size(), 20);
        // removeDuplicates returns how many entries it dropped, so 0 proves that all titles differ
        // and that the list is still whole for the check by position below.
        QCOMPARE(titles.removeDuplicates(), 0);
        for (int chapter = 1; chapter <= 20; ++chapter)
            QVERIFY2(titles.at(chapter - 1).startsWith(QString::number(chapter) + QLatin1Char('.')),
                     qPrintable(titles.at(chapter - 1)));

        // Escape closes the window; no tournament was needed and nothing was asked.
        QTest::keyClick(text, Qt::Key_Escape);
        // The window may go away only once pending events are processed, so these checks poll
        // instead of looking once.
        QTRY_VERIFY(s.windows->readMeWindow() == nullptr);
        QTRY_VERIFY(s.forms(QStringLiteral("Help2")).isEmpty());
        QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(QLatin1Char('\n'))));
    }

    void readMeTextIsCopiedWhole()
    {
        Setup s;
        // showReadMe takes the chapter number itself, unlike the rme() commands: 19 shows chapter
        // 19.
        s.windows->showReadMe(19);
        auto *text = s.windows->readMeWindow()->findChild<QPlainTextEdit *>(QStringLiteral("text1"));
        text->setFocus();
        FakeClipboard clipboard;
        // The message has to be scripted before the copy shows it; verify() also fails when an
        // expected message never came.
        s.prompter.expect(817);
        ClipboardCopy(clipboard, s.prompter, s.mainWindow().catalogue()).copyFrom(s.windows->readMeWindow());
        QCOMPARE(clipboard.text(), text->toPlainText());
        QVERIFY(clipboard.text().startsWith(QStringLiteral("19. Copy to ClipBoard")));
        QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(QLatin1Char('\n'))));
    }

    void historyShowsItsLinesOnce()
    {
        Setup s;
        s.mainWindow().runCommand(QStringLiteral("mnu_hist"));
        // The second run has to find the window already open; a second window would make the count
        // below 2.
        s.mainWindow().runCommand(QStringLiteral("mnu_hist"));
        QCOMPARE(s.forms(QStringLiteral("Help")).size(), 1);
        HistoryWindow *history = s.windows->historyWindow();
        QVERIFY(history);
        QCOMPARE(history->windowTitle(), QStringLiteral("History"));
        auto *list = history->findChild<QListWidget *>(QStringLiteral("List1"));
        QVERIFY(list);
        // 73 lines fill rows 0 to 72, so item(72) below is the last one.
        QCOMPARE(list->count(), 73);
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(list->selectionMode(), QAbstractItemView::ExtendedSelection);
        QCOMPARE(list->item(2)->text(), QStringLiteral("ZRL Scorvane 2.0 released 2001-10-24"));
        QCOMPARE(list->item(72)->text(), QStringLiteral("ZRL Scorvane 1.0 released 1998-05-01"));

        // Never wider than 8000 twips, however wide it is pulled.
        auto *frame = qobject_cast<QMdiSubWindow *>(history->parentWidget());
        frame->resize(2000, frame->height());
        // A twip is 1/1440 inch, so 8000 twips are about 5.56 inches, or 533 pixels at 96 dpi, far
        // less than the 2000 pixels the frame was just given.
        QVERIFY(history->width() <= twips(HistoryWindow::MaximumWidthTwips));

        QTest::keyClick(list, Qt::Key_Escape);
        QTRY_VERIFY(s.windows->historyWindow() == nullptr);
        QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(QLatin1Char('\n'))));
    }

    void japaneseCaptionsAndEnglishChapters()
    {
        Setup s(MessageCatalogue::Japanese);
        QCOMPARE(s.mainWindow().action(QStringLiteral("rme(0)"))->text(), QStringLiteral("1. はじめに"));
        QCOMPARE(s.mainWindow().action(QStringLiteral("rme(3)"))->text(), QStringLiteral("4. チームトーナメント"));
        s.mainWindow().runCommand(QStringLiteral("rme(0)"));
        ReadMeWindow *readMe = s.windows->readMeWindow();
        // The title follows the language while the chapter text stays English, as the next check
        // shows.
        QCOMPARE(readMe->windowTitle(), s.mainWindow().catalogue().message(645));
        QVERIFY(readMe->text().startsWith(QStringLiteral("1. Introduction")));

        s.mainWindow().runCommand(QStringLiteral("mnu_hist"));
        QCOMPARE(s.windows->historyWindow()->windowTitle(), QStringLiteral("履歴"));
        QCOMPARE(s.windows->historyWindow()->list()->count(), 73);
    }
};

// The test class is declared in this source file, so the moc output has to be included below for
// its Q_OBJECT code to be compiled.
SCV_WINDOW_TEST_MAIN(CatalogueWindowsTest)
#include "CatalogueWindowsTest.moc"
