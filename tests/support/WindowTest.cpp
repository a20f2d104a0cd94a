#include "support/WindowTest.h"

#include "windows/core/MainWindow.h"

#include <QFile>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace scv {

QWidget *openChildForm(MainWindow &mainWindow, const QString &objectName)
{
    const auto subs = mainWindow.mdiArea()->subWindowList();
    for (QMdiSubWindow *sub : subs)
        if (sub->widget() && sub->widget()->objectName() == objectName && sub->isVisible())
            return sub->widget();
    return nullptr;
}

QByteArray readFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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
