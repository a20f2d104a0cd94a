// A Swiss of eight players run by the keyboard alone, each key going where
// the focus is, as the organiser's keys do: F7 and Enter pair a round (from
// the pairings listing the last pairing left in front), F3 opens the results,
// each table's number and scores are typed and entered by Enter, a result is
// corrected, the outstanding tables are printed by Tab and Enter on "&PoT"
// and the next table number typed goes into the table box, Esc leaves the
// results and the standings, the Perform menu opens the playoff, and its
// winners are entered by Tab to the winner's button and Enter. What the
// walk entered is checked in the files as the next opening reads them.

#include "windows/endtoend/WalkScenes.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

using namespace scv;
using namespace scv::test;
using namespace scv::endtoend;
using namespace Qt::StringLiterals;

namespace {

constexpr int Rounds = 3;
constexpr int Tables = 4;

// Eight players before the first pairing, three rounds.
std::function<void(const QString &)> eightPlayers()
{
    SmallSwissEvent event;
    event.data.header.rounds = Rounds;
    event.data.header.maxRounds = Rounds;
    for (const char *name : {"Ada", "Ben", "Cai", "Dan", "Eva", "Fay", "Gus", "Hal"})
        event.player(QString::fromLatin1(name), u"Keys"_s);
    return event.written();
}

// Where the organiser's next key goes: the widget with the focus, or the
// main window when none has it.
QWidget *keyTarget(ListingProgram &program)
{
    QWidget *focus = QApplication::focusWidget();
    return focus != nullptr ? focus : &program.main();
}

QString describeFocus()
{
    const QWidget *focus = QApplication::focusWidget();
    if (focus == nullptr)
        return u"no focus"_s;
    QString where = focus->objectName() + u" ("_s + QLatin1String(focus->metaObject()->className()) + u')';
    for (const QWidget *w = focus->parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (!w->objectName().isEmpty()) {
            where += u" in "_s + w->objectName();
            break;
        }
    }
    return where;
}

// A key pressed where the focus is; the program settles before the next.
void key(ListingProgram &program, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(keyTarget(program), Qt::Key(key), modifiers);
    settleEvents();
}

// Text typed key by key, each where the focus is then.
void type(ListingProgram &program, const QString &text)
{
    for (const QChar c : text) {
        QTest::keyClick(keyTarget(program), c.toLatin1());
        settleEvents();
    }
}

// The focus is on the control `name` of window `window`.
void focusIsOn(const char *window, const char *name)
{
    const QWidget *focus = QApplication::focusWidget();
    const bool there =
        focus != nullptr && focus->objectName() == QLatin1String(name) && focus->window() != nullptr && [&] {
            for (const QWidget *w = focus; w != nullptr; w = w->parentWidget()) {
                if (w->objectName() == QLatin1String(window))
                    return true;
            }
            return false;
        }();
    QVERIFY2(there, qPrintable(u"the focus is on %1, not on %2 of %3"_s.arg(describeFocus(), QLatin1String(name),
                                                                            QLatin1String(window))));
}

// Tab (or Shift+Tab, backwards) pressed until the focus is on the control
// `name` of the window in front, at most about once around the window.
void tabTo(ListingProgram &program, const char *window, const char *name, bool backwards = false)
{
    for (int presses = 0; presses < 80; ++presses) {
        const QWidget *focus = QApplication::focusWidget();
        if (focus != nullptr && focus->objectName() == QLatin1String(name))
            return;
        key(program, backwards ? Qt::Key_Backtab : Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    }
    QFAIL(qPrintable(u"Tab never reaches %1 of %2; the focus is on %3"_s.arg(QLatin1String(name), QLatin1String(window),
                                                                             describeFocus())));
}

// F7 and Enter, from wherever the organiser stands: the round paired and
// its pairings listed in front.
void pairByKeys(ListingProgram &program, int round)
{
    key(program, Qt::Key_F7);
    QVERIFY(program.child(u"frmRunde"_s));
    SCV_DO(focusIsOn("frmRunde", "Command1"));
    program.prompter.expect(825);
    key(program, Qt::Key_Return);
    QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
    program.prompter.reset();
    QCOMPARE(program.session().data().roundStatus.currentRound, round);
    QVERIFY(program.child(u"frmRunde"_s) == nullptr);
    QVERIFY(program.child(u"frmM1"_s));
}

// In the open results window: the table's number, Enter (the names shown,
// the focus on the first score), the first score, Tab (unless the box passed
// the focus on itself), the second score and Enter.
void resultByKeys(ListingProgram &program, int table, const QString &scores)
{
    SCV_DO(focusIsOn("frmResult", "Text2"));
    type(program, QString::number(table));
    key(program, Qt::Key_Return);
    SCV_DO(focusIsOn("frmResult", "Text3"));
    type(program, scores.left(1));
    if (QApplication::focusWidget()->objectName() == u"Text3"_s)
        key(program, Qt::Key_Tab);
    SCV_DO(focusIsOn("frmResult", "Text4"));
    type(program, scores.mid(1));
    key(program, Qt::Key_Return);
}

// A result entered before corrected: the table's number shows it in the
// score boxes; Tab to the first box (which selects what it holds), the
// first score, Tab, the second score, and Enter.
void correctionByKeys(ListingProgram &program, int table, const QString &scores)
{
    SCV_DO(focusIsOn("frmResult", "Text2"));
    type(program, QString::number(table));
    SCV_DO(tabTo(program, "frmResult", "Text3"));
    type(program, scores.left(1));
    if (QApplication::focusWidget()->objectName() == u"Text3"_s)
        key(program, Qt::Key_Tab);
    SCV_DO(focusIsOn("frmResult", "Text4"));
    type(program, scores.mid(1));
    key(program, Qt::Key_Return);
}

// The result of a table of a round as the files hold it: "A-B".
QString resultOf(const TournamentData &d, int round, int table)
{
    return u"%1-%2"_s.arg(d.matches.value(round, MatchTable::GamesWonA, table))
        .arg(d.matches.value(round, MatchTable::GamesWonB, table));
}

// The item of the menu opened by Alt and its letter, reached by the arrow
// keys and chosen by Enter.
void menuItemByKeys(ListingProgram &program, Qt::Key menuLetter, const char *item)
{
    QAction *wanted = program.main().action(QString::fromLatin1(item));
    QVERIFY2(wanted && wanted->isVisible() && wanted->isEnabled(), item);
    key(program, menuLetter, Qt::AltModifier);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY2(menu != nullptr, "Alt and the menu's letter open no menu");
    for (int presses = 0; menu->activeAction() != wanted && presses < 60; ++presses) {
        QTest::keyClick(menu, Qt::Key_Down);
        settleEvents();
    }
    QVERIFY2(menu->activeAction() == wanted, item);
    QTest::keyClick(menu, Qt::Key_Return);
    settleEvents();
}

} // namespace

class KeyboardRoundTest : public QObject
{
    Q_OBJECT

private slots:
    void aSwissAndItsPlayoffByKeys()
    {
        ListingProgram program(QString(), eightPlayers());
        QVERIFY(program.isOpen());
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        program.prompter.reset();

        // Round 1: paired from the status panel; every result typed, the
        // first one corrected before the round is complete (asked, OK), the
        // outstanding tables printed on the way.
        SCV_DO(pairByKeys(program, 1));
        key(program, Qt::Key_F3);
        QVERIFY(program.child(u"frmResult"_s));
        SCV_DO(resultByKeys(program, 1, u"20"_s));
        SCV_DO(resultByKeys(program, 2, u"21"_s));
        program.prompter.expect(255, Prompter::Answer::Ok);
        SCV_DO(correctionByKeys(program, 1, u"02"_s));
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        program.prompter.reset();
        {
            // "&PoT" reached by Shift+Tab (the score boxes send the focus
            // back to the empty table box) and pressed by Enter prints the
            // outstanding tables (3 and 4); the table number typed next goes
            // into the table box, and Enter shows that table, it does not
            // print again.
            const qsizetype printed = program.printouts.size();
            SCV_DO(tabTo(program, "frmResult", "Command17", true));
            program.prompter.expectFontAccepted();
            key(program, Qt::Key_Return);
            QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
            QCOMPARE(program.printouts.size(), printed + 1);
            SCV_DO(focusIsOn("frmResult", "Text2"));
        }
        SCV_DO(resultByKeys(program, 3, u"12"_s));
        QCOMPARE(program.printouts.size(), qsizetype(1));
        // The last outstanding result completes the round: the window leaves by itself.
        SCV_DO(resultByKeys(program, 4, u"20"_s));
        QTRY_VERIFY(program.child(u"frmResult"_s) == nullptr);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.session().data().roundStatus.roundsCompleted, 1);

        // Rounds 2 and 3: F7 from the pairings listing the last pairing left
        // in front; every result typed, Esc leaving once in between.
        for (int round = 2; round <= Rounds; ++round) {
            QCOMPARE(inFront(program), u"frmM1 / Grid1"_s);
            SCV_DO(pairByKeys(program, round));
            key(program, Qt::Key_F3);
            QVERIFY(program.child(u"frmResult"_s));
            SCV_DO(resultByKeys(program, 1, u"20"_s));
            key(program, Qt::Key_Escape);
            QVERIFY(program.child(u"frmResult"_s) == nullptr);
            key(program, Qt::Key_F3);
            for (int table = 2; table <= Tables; ++table)
                SCV_DO(resultByKeys(program, table, table % 2 == 0 ? u"02"_s : u"20"_s));
            QTRY_VERIFY(program.child(u"frmResult"_s) == nullptr);
            QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
            QCOMPARE(program.session().data().roundStatus.roundsCompleted, round);
        }

        // The standings by F6, left by Esc from the grid.
        key(program, Qt::Key_F6);
        QVERIFY(program.child(u"frmStilling"_s));
        key(program, Qt::Key_Escape);
        QVERIFY2(program.child(u"frmStilling"_s) == nullptr, "Esc does not close the standings");

        {
            // What the walk entered is what the next opening reads.
            const std::optional<TournamentData> files = recordsOnDisk(program.session());
            QVERIFY(files);
            const TournamentData &d = *files;
            QCOMPARE(d.roundStatus.currentRound, Rounds);
            QCOMPARE(d.roundStatus.roundsCompleted, Rounds);
            QCOMPARE(resultOf(d, 1, 1), u"0-2"_s);
            QCOMPARE(resultOf(d, 1, 2), u"2-1"_s);
            QCOMPARE(resultOf(d, 1, 3), u"1-2"_s);
            QCOMPARE(resultOf(d, 1, 4), u"2-0"_s);
            for (int round = 2; round <= Rounds; ++round) {
                for (int table = 1; table <= Tables; ++table)
                    QCOMPARE(resultOf(d, round, table), table % 2 == 0 ? u"0-2"_s : u"2-0"_s);
            }
        }

        // The playoff: Perform > Playoff Pairing by the arrow keys, "&8" and
        // "&Enter Results" by their letters, then in the bracket each
        // match's upper entry taken as its winner by Tab to its button and
        // Enter: the four quarter-finals, the semi-finals and the final.
        SCV_DO(menuItemByKeys(program, Qt::Key_M, "playoff"));
        QVERIFY(program.child(u"frmPlayoff"_s));
        key(program, Qt::Key_8, Qt::AltModifier);
        key(program, Qt::Key_E, Qt::AltModifier);
        QWidget *bracket = program.child(u"frmPlayoff2"_s);
        QVERIFY(bracket);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        const auto text = [bracket](int button) {
            return bracket->findChild<QPushButton *>(u"C%1"_s.arg(button))->text();
        };
        const QList<QPair<int, int>> winners = {{1, 17}, {3, 18}, {5, 19}, {7, 20}, {17, 25}, {19, 26}, {25, 29}};
        for (const auto &[winner, next] : winners) {
            const QString name = text(winner);
            QVERIFY(!name.isEmpty());
            // The winner buttons must take the focus for Tab to reach them.
            SCV_DO(tabTo(program, "frmPlayoff2", qPrintable(u"C%1"_s.arg(winner))));
            key(program, Qt::Key_Return);
            QCOMPARE(text(next), name);
        }
        const QString champion = text(29);
        key(program, Qt::Key_Escape);
        QTRY_VERIFY(program.child(u"frmPlayoff2"_s) == nullptr);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        const std::unique_ptr<ListingProgram> reopened = reopenedCopy(program);
        QVERIFY(reopened->isOpen());
        reopened->run("R_playoff");
        QWidget *reopenedBracket = reopened->child(u"frmPlayoff2"_s);
        QVERIFY(reopenedBracket);
        QCOMPARE(reopenedBracket->findChild<QPushButton *>(u"C29"_s)->text(), champion);
    }
};

SCV_WINDOW_TEST_MAIN(KeyboardRoundTest)
#include "KeyboardRoundTest.moc"
