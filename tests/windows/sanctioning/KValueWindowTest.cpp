#include "windows/sanctioning/KValueWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "session/ProgramContext.h"
#include "support/WindowTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace scv {

class KValueWindowTest : public QObject
{
    Q_OBJECT

private:
    template <typename T> static T *control(QWidget *w, const char *name)
    {
        T *found = w->findChild<T *>(QString::fromLatin1(name));
        Q_ASSERT(found);
        return found;
    }
    static QString shown(QWidget *w) { return control<QLineEdit>(w, "Text1")->text(); }

    // Presses Tab in the window until target has the focus; false when a
    // round of the window's controls passes without reaching it.
    static bool tabTo(QWidget *w, QWidget *target)
    {
        for (int press = 0; press < 20 && QApplication::focusWidget() != target; ++press)
            QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : w, Qt::Key_Tab);
        return QApplication::focusWidget() == target;
    }

private slots:
    void controlsFollowTheCouplings()
    {
        ProgramContext context;
        MessageCatalogue catalogue;
        auto *w = new KValueWindow(context, catalogue);
        QPointer<KValueWindow> alive(w);
        w->show();
        QCOMPARE(w->objectName(), QStringLiteral("frmKValue"));
        QCOMPARE(shown(w), QStringLiteral("8"));
        QCOMPARE(control<QLabel>(w, "Label2")->text(), QStringLiteral("8"));
        QCOMPARE(control<QLabel>(w, "Label3")->text(), QStringLiteral("1"));
        QVERIFY(control<QCheckBox>(w, "Check3")->isChecked());
        QCOMPARE(control<QCheckBox>(w, "Check1")->text(), QStringLiteral("Judge Level  &1"));

        // 17 players clear the three-judge system: level 1 without it gives 16.
        control<QScrollBar>(w, "VScroll1")->setValue(17);
        QCOMPARE(control<QLabel>(w, "Label2")->text(), QStringLiteral("17"));
        QVERIFY(!control<QCheckBox>(w, "Check3")->isChecked());
        QCOMPARE(shown(w), QStringLiteral("16"));

        // Ticking it again lowers the players to 16.
        control<QCheckBox>(w, "Check3")->click();
        QCOMPARE(control<QScrollBar>(w, "VScroll1")->value(), 16);
        QCOMPARE(control<QLabel>(w, "Label2")->text(), QStringLiteral("16"));
        QCOMPARE(shown(w), QStringLiteral("8"));

        // Level 2 ticks deck verification; with judge level 1 and 16 players: 24.
        control<QCheckBox>(w, "Check3")->click();
        control<QScrollBar>(w, "VScroll2")->setValue(2);
        QVERIFY(control<QCheckBox>(w, "Check4")->isChecked());
        control<QCheckBox>(w, "Check1")->click();
        QCOMPARE(shown(w), QStringLiteral("24"));
        control<QCheckBox>(w, "Check2")->click();
        QVERIFY(!control<QCheckBox>(w, "Check1")->isChecked());

        // Clearing deck verification returns the level to 1.
        control<QCheckBox>(w, "Check4")->click();
        QCOMPARE(control<QLabel>(w, "Label3")->text(), QStringLiteral("1"));
        QCOMPARE(control<QScrollBar>(w, "VScroll2")->value(), 1);
        QCOMPARE(shown(w), QStringLiteral("16"));

        // Escape presses Exit.
        QTest::keyClick(w, Qt::Key_Escape);
        QTRY_VERIFY(alive.isNull());
    }

    // The players and the level are chosen by the keys alone: Tab reaches
    // each scroll bar, whose arrow keys, Page Down, Home and End move it.
    void playersAndLevelChosenByKeys()
    {
        ProgramContext context;
        MessageCatalogue catalogue;
        auto *w = new KValueWindow(context, catalogue);
        QPointer<KValueWindow> alive(w);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        control<QCheckBox>(w, "Check3")->setFocus();

        auto *players = control<QScrollBar>(w, "VScroll1");
        QVERIFY2(tabTo(w, players), "Tab does not reach the players");
        QTest::keyClick(players, Qt::Key_Down);
        QCOMPARE(control<QLabel>(w, "Label2")->text(), QStringLiteral("9"));
        QTest::keyClick(players, Qt::Key_Up);
        QCOMPARE(control<QLabel>(w, "Label2")->text(), QStringLiteral("8"));
        // More players than the three-judge system takes: level 1 without it.
        QTest::keyClick(players, Qt::Key_End);
        QCOMPARE(control<QLabel>(w, "Label2")->text(), QString::number(KValueCalculator::MaxPlayers));
        QVERIFY(!control<QCheckBox>(w, "Check3")->isChecked());
        QTest::keyClick(players, Qt::Key_Home);
        QCOMPARE(control<QLabel>(w, "Label2")->text(), QString::number(KValueCalculator::MinPlayers));

        auto *level = control<QScrollBar>(w, "VScroll2");
        QVERIFY2(tabTo(w, level), "Tab does not reach the level");
        QTest::keyClick(level, Qt::Key_Down);
        QCOMPARE(control<QLabel>(w, "Label3")->text(), QStringLiteral("2"));
        // Level 2 ticks deck verification, as the mouse's choice does.
        QVERIFY(control<QCheckBox>(w, "Check4")->isChecked());
        QCOMPARE(shown(w), QString::number(w->calculator().kValue()));
        QTest::keyClick(level, Qt::Key_Up);
        QCOMPARE(control<QLabel>(w, "Label3")->text(), QStringLiteral("1"));

        QTest::keyClick(level, Qt::Key_Escape);
        QTRY_VERIFY(alive.isNull());
    }
};

} // namespace scv

SCV_WINDOW_TEST_MAIN(scv::KValueWindowTest)
#include "KValueWindowTest.moc"
