// The message box the program shows (QtPrompter) on a screen 800 pixels
// high, over a main window that fills it: however long its text, the box
// lies inside the work area with its icon, title and buttons in view, a
// text too tall for it scrolls inside the box, every line of it reachable,
// and a word too long for a line wraps without a character put into it.

#include "catalogue/MessageCatalogue.h"
#include "support/WindowTest.h"
#include "windows/common/Prompter.h"

#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>

using namespace scv;

Q_DECLARE_METATYPE(scv::Prompter::Icon)
Q_DECLARE_METATYPE(scv::Prompter::Buttons)
Q_DECLARE_METATYPE(scv::Prompter::Answer)

class MessageBoxFitTest : public QObject
{
    Q_OBJECT

private slots:
    void everyMessageFitsTheScreen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Prompter::Icon>("icon");
        QTest::addColumn<Prompter::Buttons>("buttons");
        QTest::addColumn<Prompter::Answer>("defaultAnswer");
        QTest::addColumn<bool>("scrolls");
        const MessageCatalogue catalogue;
        // A server's error page of 300 lines after the upload's failure text.
        QString page = catalogue.message(1349) + QLatin1Char('\r');
        for (int line = 1; line <= 300; ++line)
            page += QStringLiteral("<p>Line %1 of the server's error page: the request could not be handled.</p>\r\n")
                        .arg(line);
        QTest::newRow("error page") << page << Prompter::Icon::Critical << Prompter::Buttons::Ok << Prompter::Answer::Ok
                                    << true;
        // A long quoted text wraps, then scrolls.
        QString quoted = catalogue.message(1349) + QLatin1Char('\r');
        for (int word = 1; word <= 3000; ++word)
            quoted += QStringLiteral("word%1 ").arg(word);
        QTest::newRow("long quoted text")
            << quoted << Prompter::Icon::Exclamation << Prompter::Buttons::OkCancel << Prompter::Answer::Cancel << true;
        // A reply of one long line without blanks wraps inside the box.
        QTest::newRow("one long line without blanks")
            << catalogue.message(1349) + QLatin1Char('\r') + QString(5000, QLatin1Char('x')) << Prompter::Icon::Critical
            << Prompter::Buttons::Ok << Prompter::Answer::Ok << true;
        // A file's whole name after a copy to file: too long for a line, it
        // wraps as it stands.
        QTest::newRow("a long file name")
            << catalogue.message(110) +
                   QStringLiteral(
                       "/home/organiser/.local/share/Scorvane/Scorvane/tournaments/2025/BF17PT01-pairings.txt")
            << Prompter::Icon::Information << Prompter::Buttons::Ok << Prompter::Answer::Ok << false;
        // A message that fits shows as it always did.
        QTest::newRow("short") << catalogue.message(709) << Prompter::Icon::Question << Prompter::Buttons::OkCancel
                               << Prompter::Answer::Cancel << false;
    }

    void everyMessageFitsTheScreen()
    {
        QFETCH(QString, text);
        QFETCH(Prompter::Icon, icon);
        QFETCH(Prompter::Buttons, buttons);
        QFETCH(Prompter::Answer, defaultAnswer);
        QFETCH(bool, scrolls);
        QMainWindow main;
        main.setWindowTitle(QStringLiteral("Scorvane"));
        main.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        const QRect area = main.screen()->availableGeometry();
        QCOMPARE(area.height(), 800);

        QtPrompter prompter(&main);
        const QString title = QStringLiteral("Upload");
        QStringList faults;
        bool looked = false;
        QTimer look;
        look.setInterval(10);
        connect(&look, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible())
                return;
            look.stop();
            looked = true;
            const QRect frame = box->frameGeometry();
            if (!area.contains(frame))
                faults << QStringLiteral("box %1x%2 at %3,%4 in %5x%6")
                              .arg(frame.width())
                              .arg(frame.height())
                              .arg(frame.x())
                              .arg(frame.y())
                              .arg(area.width())
                              .arg(area.height());
            if (box->windowTitle() != title)
                faults << QStringLiteral("title '%1'").arg(box->windowTitle());
            const QMessageBox::Icon shownIcon = icon == Prompter::Icon::Critical      ? QMessageBox::Critical
                                                : icon == Prompter::Icon::Exclamation ? QMessageBox::Warning
                                                : icon == Prompter::Icon::Information ? QMessageBox::Information
                                                                                      : QMessageBox::Question;
            if (box->icon() != shownIcon || box->iconPixmap().isNull())
                faults << QStringLiteral("icon %1").arg(int(box->icon()));
            const auto *iconLabel = box->findChild<QLabel *>(QStringLiteral("qt_msgboxex_icon_label"));
            if (iconLabel == nullptr || !iconLabel->isVisible() ||
                !box->rect().contains(QRect(iconLabel->mapTo(box, QPoint(0, 0)), iconLabel->size())))
                faults << QStringLiteral("icon not in view");
            const auto boxButtons = box->findChildren<QPushButton *>();
            const qsizetype expected = buttons == Prompter::Buttons::Ok ? 1 : 2;
            if (boxButtons.size() != expected)
                faults << QStringLiteral("%1 buttons").arg(boxButtons.size());
            for (QPushButton *button : boxButtons) {
                if (!button->isVisible() ||
                    !box->rect().contains(QRect(button->mapTo(box, QPoint(0, 0)), button->size())))
                    faults << QStringLiteral("button %1 not in view").arg(button->text());
            }
            const QMessageBox::StandardButton enter =
                defaultAnswer == Prompter::Answer::Cancel ? QMessageBox::Cancel : QMessageBox::Ok;
            if (box->defaultButton() != box->button(enter))
                faults << QStringLiteral("default button %1").arg(box->defaultButton()->text());
            // The whole text is there as it was said, nothing put into it (a
            // name copied from the box is the name); a text too tall
            // scrolls, to its last line.
            const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            if (label == nullptr || label->text() != displayText(text))
                faults << QStringLiteral("text not shown whole");
            // A word too long for any line is shown in a view that wraps it
            // anywhere, the text as it stands.
            auto *view = box->findChild<QTextEdit *>(QStringLiteral("messageText"));
            const bool viewShown = view != nullptr && view->isVisible();
            if (viewShown && view->toPlainText() != displayText(text))
                faults << QStringLiteral("the text view shows other text");
            // No line is cut at the box's right edge: the widest word (what
            // lies between blanks) fits, or its view wraps it.
            if (viewShown) {
                const int right = view->mapTo(box, QPoint(view->width(), 0)).x();
                if (view->document()->idealWidth() > view->viewport()->width() || right > box->width())
                    faults << QStringLiteral("a text %1 px wide in a view %2 px wide ending at %3 px in a box %4 wide")
                                  .arg(view->document()->idealWidth())
                                  .arg(view->viewport()->width())
                                  .arg(right)
                                  .arg(box->width());
            } else if (label != nullptr) {
                int widest = 0;
                const QStringList words =
                    label->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
                for (const QString &word : words)
                    widest = std::max(widest, label->fontMetrics().horizontalAdvance(word));
                const int right = label->mapTo(box, QPoint(label->width(), 0)).x();
                if (widest > label->contentsRect().width() || right > box->width())
                    faults << QStringLiteral("a word %1 px wide in a text %2 px wide ending at %3 px in a box %4 wide")
                                  .arg(widest)
                                  .arg(label->contentsRect().width())
                                  .arg(right)
                                  .arg(box->width());
            }
            auto *scroll = box->findChild<QScrollArea *>();
            const bool scrolled =
                (scroll != nullptr && scroll->isVisible()) || (viewShown && view->verticalScrollBar()->maximum() > 0);
            if (scrolled != scrolls)
                faults << (scrolls ? QStringLiteral("no scrolling") : QStringLiteral("scrolls"));
            if (viewShown && view->verticalScrollBar()->maximum() > 0) {
                view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
                if (view->verticalScrollBar()->value() != view->verticalScrollBar()->maximum())
                    faults << QStringLiteral("last line out of reach");
            }
            if (scroll != nullptr && label != nullptr) {
                const int needed =
                    label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
                if (label->height() < needed)
                    faults << QStringLiteral("text %1 px high of %2").arg(label->height()).arg(needed);
                scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
                const QRect shown(QPoint(0, 0), scroll->viewport()->size());
                const QPoint labelEnd = label->mapTo(scroll->viewport(), QPoint(0, label->height() - 1));
                if (!shown.contains(labelEnd))
                    faults << QStringLiteral("last line out of reach");
            }
            // With SCV_SCREENSHOTS naming a folder, the box is saved there to look at.
            if (const QString folder = qEnvironmentVariable("SCV_SCREENSHOTS"); !folder.isEmpty())
                box->grab().save(QDir(folder).filePath(
                    QStringLiteral("message-%1.png").arg(QString::fromLatin1(QTest::currentDataTag()))));
            box->button(QMessageBox::Ok)->click();
        });
        look.start();
        const Prompter::Answer answer = prompter.message(1349, text, icon, buttons, title, defaultAnswer);
        QVERIFY(looked);
        QCOMPARE(answer, Prompter::Answer::Ok);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

SCV_WINDOW_TEST_MAIN_ON_SCREEN(MessageBoxFitTest, 1280, 800)
#include "MessageBoxFitTest.moc"
