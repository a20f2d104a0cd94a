#include "support/WindowTest.h"

#include <QKeyEvent>
#include <QWidget>

namespace scv {

void typeText(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}

void prepareWindowTestEnvironment()
{
    // SCV_TEST_PLATFORM=xcb runs a test on a display (xvfb-run) to look at it.
    qputenv("QT_QPA_PLATFORM",
            qEnvironmentVariableIsEmpty("SCV_TEST_PLATFORM") ? QByteArray("offscreen") : qgetenv("SCV_TEST_PLATFORM"));
    qputenv("LC_ALL", "C");
    QLocale::setDefault(QLocale::c());
}

} // namespace scv
