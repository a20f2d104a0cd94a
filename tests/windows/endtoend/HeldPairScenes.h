#pragma once

// What the tests of a result typed for a pair that another window moves
// share: the table a pair sits at, the results windows with a result typed
// for table 1 that its player A wins, and Ordered Pairing's pairs placed and
// saved.

#include "files/TournamentData.h"
#include "windows/endtoend/TournamentDay.h"
#include "windows/endtoend/WalkInput.h"

#include <QTest>

namespace scv::endtoend {

// The table of round seating a and b (either way round), 0 for none.
inline int tableOf(const TournamentData &d, int round, int a, int b)
{
    for (int t = 1; t <= d.matches.tableCount(); ++t) {
        if (!d.matches.isUsed(round, t))
            continue;
        const int x = d.matches.value(round, MatchTable::PlayerA, t);
        const int y = d.matches.value(round, MatchTable::PlayerB, t);
        if ((x == a && y == b) || (x == b && y == a))
            return t;
    }
    return 0;
}

// The results windows: each with its boxes for a result in which the first
// player named (side A of the table typed) wins.
enum class ResultsWindow { Plain, TwoRole, Winner };

inline const char *nameOf(ResultsWindow window)
{
    switch (window) {
    case ResultsWindow::Plain:
        return "frmResult";
    case ResultsWindow::TwoRole:
        return "frmResult4";
    case ResultsWindow::Winner:
        break;
    }
    return "frmResult3";
}

// Types at table 1 a result that its player A wins, not entered.
inline void typeWinForA(QWidget *results, ResultsWindow window)
{
    typeInto(results, "Text2", QStringLiteral("1"));
    switch (window) {
    case ResultsWindow::Plain:
        typeInto(results, "Text3", QStringLiteral("2"));
        typeInto(results, "Text4", QStringLiteral("0"));
        break;
    case ResultsWindow::TwoRole:
        typeInto(results, "Text3", QStringLiteral("10"));
        typeInto(results, "Text4", QStringLiteral("10"));
        typeInto(results, "Text5", QStringLiteral("4"));
        typeInto(results, "Text7", QStringLiteral("3"));
        break;
    case ResultsWindow::Winner:
        typeInto(results, "Text3", QStringLiteral("5"));
        typeInto(results, "Text4", QStringLiteral("2"));
        break;
    }
}

// In Ordered Pairing (ordered), pairs placed (table, player A, player B) and
// saved; the window is gone.
inline void placePairsAndSave(ListingProgram &program, QWidget *ordered, const QList<QList<int>> &pairs)
{
    for (const QList<int> &pair : pairs) {
        typeInto(ordered, "Text3", QString::number(pair[0]));
        typeInto(ordered, "Text4", QString::number(pair[1]));
        typeInto(ordered, "Text5", QString::number(pair[2]));
        press(ordered, "Command1");
    }
    program.prompter.expect(153);
    press(ordered, "Command3");
    QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
    QTRY_VERIFY(program.child(QStringLiteral("freepair2")) == nullptr);
}

} // namespace scv::endtoend
