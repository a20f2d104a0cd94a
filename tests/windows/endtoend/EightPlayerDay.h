#pragma once

// A small finished first round and the form helpers the closing tests use.

#include "TournamentDay.h"
#include "support/FinishedTournament.h"
#include "support/WindowTest.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace scv::endtoend {

// Eight players, the first of three rounds played: 1-2, 3-4, 5-6 and 7-8,
// each won by the first.
inline FinishedTournament firstRoundOfEight(const QString &name)
{
    FinishedTournament t(name, 3);
    for (int n = 1; n <= 8; ++n)
        t.player(QStringLiteral("First%1").arg(n), QStringLiteral("Last%1").arg(n), member(n).toDouble());
    for (int a = 1; a <= 7; a += 2)
        t.match(1, a, a + 1, 2, 0);
    t.completed(1);
    Day::completeEventInformation(t.data.header);
    return t;
}

// Types text into the form's line edit box, replacing what it held.
inline void type(QWidget *form, const char *box, const QString &text)
{
    auto *edit = form->findChild<QLineEdit *>(QString::fromLatin1(box));
    QVERIFY2(edit != nullptr, box);
    edit->clear();
    QTest::keyClicks(edit, text);
}

// Clicks the form's button as the organiser does, with the mouse (on the
// indicator of a check box or option button): the program's dispatch runs it
// as an organiser action.
inline void click(QWidget *form, const char *button)
{
    auto *b = form->findChild<QAbstractButton *>(QString::fromLatin1(button));
    QVERIFY2(b != nullptr, button);
    if (qobject_cast<QCheckBox *>(b) != nullptr || qobject_cast<QRadioButton *>(b) != nullptr)
        clickIndicator(b);
    else
        QTest::mouseClick(b, Qt::LeftButton);
}

} // namespace scv::endtoend
