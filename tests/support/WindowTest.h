#pragma once

#include "windows/common/ActionApplication.h"

#include <QApplication>
#include <QLocale>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

class QAbstractButton;
class QWidget;

namespace scv {

class MainWindow;

// The form of the visible child window of mainWindow named objectName; null when none is open.
QWidget *openChildForm(MainWindow &mainWindow, const QString &objectName);
// The bytes of the file at path; empty when it cannot be read.
QByteArray readFileBytes(const QString &path);

// Types text into widget one key event per character, carrying the character
// as the event's text, so non-ASCII text arrives as a keyboard would send it
// (QTest::keyClicks aborts on such characters).
void typeText(QWidget *widget, const QString &text);

// Clicks a check box or an option button on its indicator, as the organiser
// does: a click on the middle of a box wider than its caption hits nothing.
void clickIndicator(QAbstractButton *button);

// Sets up the offscreen platform and the C locale before QApplication exists,
// so test discovery works without a display. With a screen size the
// offscreen platform gets one screen of that size (its whole area is the
// work area), its configuration written into folder, which must outlive the
// QApplication; on a real display (SCV_TEST_PLATFORM) the size is the
// display's own.
void prepareWindowTestEnvironment(const QSize &screen = {}, const QString &folder = {});

// Makes a write of a tournament's files outside an organiser action, an
// opening or a closing (WriteWatch) fail the test function that made it,
// naming the file: the program only logs it, the tests must not let it pass.
void failOnWritesOutsideActions();

} // namespace scv

// main() of a window test program: offscreen, C locale, then Qt Test.
#define SCV_WINDOW_TEST_MAIN(TestClass)                                                                                \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        scv::prepareWindowTestEnvironment();                                                                           \
        scv::ActionApplication app(argc, argv);                                                                        \
        scv::failOnWritesOutsideActions();                                                                             \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }

// main() of a window test program on an offscreen screen of width x height.
#define SCV_WINDOW_TEST_MAIN_ON_SCREEN(TestClass, width, height)                                                       \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        QTemporaryDir screenFolder;                                                                                    \
        scv::prepareWindowTestEnvironment(QSize(width, height), screenFolder.path());                                  \
        scv::ActionApplication app(argc, argv);                                                                        \
        scv::failOnWritesOutsideActions();                                                                             \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
