/*
 * Finds child windows, sends them input and prepares the process for window tests. The environment
 * is set before the application object is built and the write handler installed after it, as the
 * main macros do; the other helpers need a running application with its windows shown. Input is
 * delivered synchronously, so its direct effects can be checked as soon as a helper returns.
 */
#include "support/WindowTest.h"

#include "files/WriteWatch.h"
#include "windows/core/MainWindow.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

namespace scv {

QWidget *openChildForm(MainWindow &mainWindow, const QString &objectName)
{
    // Hidden subwindows are passed over, so a form that was closed but not yet deleted does not
    // count as open.
    const auto subs = mainWindow.mdiArea()->subWindowList();
    for (QMdiSubWindow *sub : subs)
        if (sub->widget() && sub->widget()->objectName() == objectName && sub->isVisible())
            return sub->widget();
    return nullptr;
}

QByteArray readFileBytes(const QString &path)
{
    QFile file(path);
    // An empty file and an unreadable one give the same result, so a test that must tell them
    // apart has to check existence itself.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void typeText(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        // The key code is 0 and only the text is set, so handlers that look for a particular key,
        // such as Enter or Tab, do not react.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}

void clickIndicator(QAbstractButton *button)
{
    // The style computes the indicator's place from the button's current size and state, so the
    // button needs its final layout before the click.
    QStyleOptionButton option;
    option.initFrom(button);
    const bool radio = qobject_cast<QRadioButton *>(button) != nullptr;
    const QRect indicator = button->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, button);
    QTest::mouseClick(button, Qt::LeftButton, {}, indicator.center());
}

void prepareWindowTestEnvironment(const QSize &screen, const QString &folder)
{
    // SCV_TEST_PLATFORM=xcb runs a test on a display (xvfb-run) to look at it.
    QByteArray platform =
        qEnvironmentVariableIsEmpty("SCV_TEST_PLATFORM") ? QByteArray("offscreen") : qgetenv("SCV_TEST_PLATFORM");
    // A default QSize is invalid, so calls without a size keep the platform's own screen. For 1024
    // x 768 and folder "t" the platform becomes "offscreen:configfile=t/screen.json".
    if (platform == "offscreen" && screen.isValid() && !folder.isEmpty()) {
        const QString path = QDir(folder).filePath(QStringLiteral("screen.json"));
        QFile file(path);
        const QByteArray configuration = QStringLiteral(R"({"screens": [{"name": "screen", "x": 0, "y": 0, )"
                                                        R"("width": %1, "height": %2, "logicalDpi": 96, )"
                                                        R"("logicalBaseDpi": 96, "dpr": 1.0}]})")
                                             .arg(screen.width())
                                             .arg(screen.height())
                                             .toUtf8();
        // If the file cannot be opened or fully written, the plain offscreen platform stays in
        // use. Closing flushes the configuration before Qt reads it.
        if (file.open(QIODevice::WriteOnly) && file.write(configuration) == configuration.size()) {
            file.close();
            platform += ":configfile=" + QFile::encodeName(path);
        }
    }
    // Qt reads this variable while constructing the application, so setting it later has no
    // effect.
    qputenv("QT_QPA_PLATFORM", platform);
    qputenv("LC_ALL", "C");
    QLocale::setDefault(QLocale::c());
}

void failOnWritesOutsideActions()
{
    // After a first failure in a test function, later writes there are only logged.
    WriteWatch::setHandler([](const QString &path) {
        const QByteArray text = "A tournament file was written outside an organiser action, an opening or a closing: " +
                                QFile::encodeName(path);
        // One failure per test function is enough to name the first write;
        // outside a test function the write is said all the same.
        if (QTest::currentTestFunction() != nullptr && !QTest::currentTestFailed())
            QTest::qFail(text.constData(), __FILE__, __LINE__);
        else
            qCritical("%s", text.constData());
    });
}

} // namespace scv
