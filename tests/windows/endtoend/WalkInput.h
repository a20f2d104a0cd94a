#pragma once

// The organiser's input to the assembled program in the walks over its
// commands: buttons, boxes and list lines reached through real input events,
// and the players window as the organiser opens and reads it.

#include "registration/RegistrationLines.h"
#include "windows/listings/ListingProgram.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace scv::endtoend {

using scv::test::ListingProgram;

// The players window (Edit > Players), opened as the organiser opens it.
inline QWidget *playersWindow(ListingProgram &program)
{
    if (QWidget *open = program.child(QStringLiteral("frmSpillere")))
        return open;
    program.run("mnu_pln");
    return program.child(QStringLiteral("frmSpillere"));
}

inline void press(QWidget *window, const char *button)
{
    QVERIFY2(window != nullptr, button);
    auto *b = window->findChild<QAbstractButton *>(QString::fromLatin1(button));
    QVERIFY2(b != nullptr, button);
    // An option button or a check box takes a click on its indicator.
    const bool indicator = qobject_cast<QRadioButton *>(b) != nullptr || qobject_cast<QCheckBox *>(b) != nullptr;
    QTest::mouseClick(b, Qt::LeftButton, {}, indicator ? QPoint(4, b->height() / 2) : b->rect().center());
}

// The players window after a refusal: still open, the boxes as typed, and
// each line of the enrolled list showing the record of the number it carries.
inline void playersWindowShowsTheRecords(ListingProgram &program, const QList<QPair<const char *, QString>> &typed)
{
    QWidget *players = program.child(QStringLiteral("frmSpillere"));
    QVERIFY(players != nullptr);
    for (const auto &[box, text] : typed)
        QCOMPARE(players->findChild<QLineEdit *>(QString::fromLatin1(box))->text(), text);
    const TournamentData &d = program.session().data();
    const auto *list = players->findChild<QListWidget *>(QStringLiteral("List1"));
    QCOMPARE(list->count(), d.playerCount());
    for (int row = 0; row < list->count(); ++row) {
        const int number = list->item(row)->data(Qt::UserRole).toInt();
        QVERIFY(d.players.contains(number));
        const QString expected = RegistrationLines::enrolledPlayerLine(d, number, program.main().catalogue(), true);
        QCOMPARE(list->item(row)->text().left(expected.indexOf(QLatin1Char('\t'))),
                 expected.left(expected.indexOf(QLatin1Char('\t'))));
    }
}

inline QStringList lines(const QListWidget *list)
{
    QStringList out;
    for (int row = 0; row < list->count(); ++row)
        out << list->item(row)->text();
    return out;
}

// Clicks the line of that text, as the organiser does.
inline void clickText(QListWidget *list, const QString &text)
{
    QVERIFY(list);
    const auto found = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    list->scrollToItem(found.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
}

// Double-clicks a line, as the window system delivers a double click.
inline void doubleClickLine(QListWidget *list, int row)
{
    QVERIFY(list && list->item(row));
    list->scrollToItem(list->item(row));
    const QPoint point = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, point);
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, point);
}

// Ordered Pairing: each of rows of its grid taken apart as the organiser
// does it, a click on the table cell and then a double click on it.
inline void doubleClickPairsApart(QWidget *ordered, const QList<int> &rows)
{
    auto *grid = ordered->findChild<QTableWidget *>(QStringLiteral("Grid1"));
    for (int row : rows) {
        const QPoint cell = grid->visualItemRect(grid->item(row, 2)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cell);
    }
}

// Types text into a box of a window, over what it holds.
inline void typeInto(QWidget *window, const char *box, const QString &text)
{
    QVERIFY2(window != nullptr, box);
    auto *edit = window->findChild<QLineEdit *>(QString::fromLatin1(box));
    QVERIFY2(edit != nullptr, box);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
}

template <typename T> inline T *childOf(ListingProgram &program, const char *window, const char *name)
{
    QWidget *form = program.child(QString::fromLatin1(window));
    return form ? form->findChild<T *>(QString::fromLatin1(name)) : nullptr;
}

} // namespace scv::endtoend
