// The two-role results window, offscreen: a refused score shows the error
// sign as it is typed, "-" works as Backspace, Enter with a table and empty
// boxes only shows the table, and a match entered lists its score line.

#include "windows/results/TwoRoleResultsWindow.h"

#include "files/TournamentData.h"
#include "support/ResultsBench.h"
#include "support/WindowTest.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace scv;

namespace {

// Looks a control up by object name anywhere below the window. A missing name ends the run through
// qFatal, so callers use the pointer without a null check.
template <typename T> T *child(QWidget &window, const char *name)
{
    T *widget = window.findChild<T *>(QString::fromLatin1(name));
    if (widget == nullptr)
        qFatal("no control %s", name);
    return widget;
}

} // namespace

class TwoRoleResultsWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void scoresAreCheckedAsTypedAndEntered()
    {
        ResultsBench bench;
        QVERIFY(bench.writeEvent({4, 0, [](TournamentData &d) { d.header.twoRoleScoring = 1; }}));
        auto session = bench.open();
        QVERIFY(session);
        TwoRoleResultsWindow window(*session, bench.prompter, bench.catalogue);
        window.show();
        window.activate();
        auto *sign = child<QLabel>(window, "Pic8");
        auto *tableBox = child<QLineEdit>(window, "Text2");
        auto *a1 = child<QLineEdit>(window, "Text3");
        QTest::keyClicks(tableBox, QStringLiteral("1"));
        QCOMPARE(child<QPushButton>(window, "Command10")->text(), QStringLiteral("Player 01"));
        // Enter with empty boxes only shows the table.
        child<QPushButton>(window, "Command1")->click();
        // Item 4 of table 1 still reads 0, so the click above stored no result.
        QCOMPARE(session->data().matches.value(1, 4, 1), 0);

        QTest::keyClicks(a1, QStringLiteral("7"));
        QVERIFY(sign->isVisible());
        QCOMPARE(bench.prompter.beeps(), 1);
        // The key takes the refused 7 away, which leaves the box empty for the 10 typed next.
        QTest::keyClicks(a1, QStringLiteral("-"));
        QVERIFY(a1->text().isEmpty());
        QTest::keyClicks(a1, QStringLiteral("10"));
        QVERIFY(!sign->isVisible());
        QTest::keyClicks(child<QLineEdit>(window, "Text4"), QStringLiteral("3"));
        // Text3 already holds 10, and a second 10 here brings the sign back; the 4 typed later is
        // the score that goes through.
        QTest::keyClicks(child<QLineEdit>(window, "Text5"), QStringLiteral("10"));
        QVERIFY(sign->isVisible());
        child<QLineEdit>(window, "Text5")->clear();
        QTest::keyClicks(child<QLineEdit>(window, "Text5"), QStringLiteral("4"));
        QTest::keyClicks(child<QLineEdit>(window, "Text7"), QStringLiteral("10"));
        child<QCheckBox>(window, "Check1")->click(); // all tables listed
        // keyClicks adds to what a box holds, so typing everything again counts on the click above
        // having left the boxes empty.
        QTest::keyClicks(tableBox, QStringLiteral("1"));
        QTest::keyClicks(a1, QStringLiteral("10"));
        QTest::keyClicks(child<QLineEdit>(window, "Text4"), QStringLiteral("3"));
        QTest::keyClicks(child<QLineEdit>(window, "Text5"), QStringLiteral("4"));
        QTest::keyClicks(child<QLineEdit>(window, "Text7"), QStringLiteral("10"));
        child<QPushButton>(window, "Command1")->click();
        QVERIFY2(bench.prompter.verify(), qPrintable(bench.prompter.problems().join(QLatin1Char('\n'))));
        // The 4 from Text5 and the 10 from Text7 share one number: 4 * 100 + 10 = 410.
        QCOMPARE(session->data().matches.value(1, 6, 1), 410);
        // The totals are sums of two boxes: 10 + 3 = 13 and 4 + 10 = 14.
        QCOMPARE(child<QListWidget>(window, "List1")->item(0)->text(), QStringLiteral("  1 13-14 2-4"));
        // Four players make two tables, so one entered result leaves one open.
        QCOMPARE(child<QLabel>(window, "Label10")->text(), QStringLiteral("1"));
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its moc output is included below, after the
// full definition.
SCV_WINDOW_TEST_MAIN(TwoRoleResultsWindowTest)
#include "TwoRoleResultsWindowTest.moc"
