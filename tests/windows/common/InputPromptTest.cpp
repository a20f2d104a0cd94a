// The input box the program shows (QtPrompter) on a 1280x860 screen, over
// a main window that fills it: every prompt the program asks with it wraps
// its text, and the box, its buttons and its text lie inside the work area.

#include "catalogue/MessageCatalogue.h"
#include "support/ScreenFit.h"
#include "support/WindowTest.h"
#include "windows/common/Prompter.h"

#include <QDir>
#include <QInputDialog>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

using namespace scv;

class InputPromptTest : public QObject
{
    Q_OBJECT

private slots:
    void everyPromptFitsTheScreen_data()
    {
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("title");
        const MessageCatalogue catalogue;
        // The cut's three prompts, then the other questions asked with an input box.
        for (int message : {128, 944, 135, 901, 1693, 1308, 942, 1725, 1449, 198, 1609, 1612, 75, 1329})
            QTest::addRow("%d", message) << catalogue.message(message) << QString();
        QTest::addRow("584 and 585") << catalogue.message(584) + QStringLiteral("\r\n\r\n") + catalogue.message(585)
                                     << QString();
    }

    void everyPromptFitsTheScreen()
    {
        QFETCH(QString, prompt);
        QFETCH(QString, title);
        QMainWindow main;
        main.setWindowTitle(QStringLiteral("Scorvane"));
        main.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        const QRect area = main.screen()->availableGeometry();
        QCOMPARE(area.size(), QSize(1280, 860));

        QtPrompter prompter(&main);
        QStringList faults;
        bool looked = false;
        QTimer look;
        look.setInterval(10);
        connect(&look, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible())
                return;
            look.stop();
            looked = true;
            if (!area.contains(box->frameGeometry()))
                faults << QStringLiteral("box %1x%2 at %3,%4")
                              .arg(box->frameGeometry().width())
                              .arg(box->frameGeometry().height())
                              .arg(box->frameGeometry().x())
                              .arg(box->frameGeometry().y());
            const auto buttons = box->findChildren<QPushButton *>();
            if (buttons.size() != 2)
                faults << QStringLiteral("%1 buttons").arg(buttons.size());
            for (QPushButton *button : buttons) {
                if (!box->rect().contains(QRect(button->mapTo(box, QPoint(0, 0)), button->size())))
                    faults << QStringLiteral("button %1 outside the box").arg(button->text());
            }
            faults << cutTexts(*box);
            // With SCV_SCREENSHOTS naming a folder, the box is saved there to look at.
            if (const QString folder = qEnvironmentVariable("SCV_SCREENSHOTS"); !folder.isEmpty())
                box->grab().save(QDir(folder).filePath(
                    QStringLiteral("input-%1.png").arg(QString::fromLatin1(QTest::currentDataTag()))));
            box->reject();
        });
        look.start();
        const std::optional<QString> answer = prompter.input(0, prompt, title, QStringLiteral("8"));
        QVERIFY(looked);
        QVERIFY(!answer.has_value());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

SCV_WINDOW_TEST_MAIN_ON_SCREEN(InputPromptTest, 1280, 860)
#include "InputPromptTest.moc"
