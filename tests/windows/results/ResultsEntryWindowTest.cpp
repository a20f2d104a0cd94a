// The results-entry window, offscreen, on real tournament folders: every kind
// of result by keyboard, hot key, button and scanned slip; completing a round;
// drops saved at once; the journals surviving an interruption.

#include "windows/results/ResultsEntryWindow.h"

#include "files/AtomicFileWriter.h"
#include "files/MatchResult.h"
#include "files/TournamentFiles.h"
#include "support/FakePrinter.h"
#include "support/FullDisk.h"
#include "support/ResultsBench.h"
#include "support/TestsOwnWrites.h"
#include "support/WindowTest.h"
#include "windows/common/ActionDispatch.h"
#include "windows/common/PrinterPreparation.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <cerrno>
#include <functional>
#include <memory>

using namespace scv;

using HeaderSetup = std::function<void(scv::TournamentHeader &)>;
// Lets a std::function travel as a column of test data, which QTest keeps by meta type. The macro
// specialises a Qt template and therefore stands outside the unnamed namespace.
Q_DECLARE_METATYPE(HeaderSetup)

namespace {

// A file that is missing or cannot be opened gives the same empty array as an empty file. Where
// the difference matters, the tests ask QFile::exists as well.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using Bench = ResultsBench;

// Finds a control by object name and ends the program when there is none, so a renamed control
// shows up by name and not as a null pointer in the middle of a test.
template <typename T> T *child(QWidget &window, const char *name)
{
    T *widget = window.findChild<T *>(QString::fromLatin1(name));
    if (widget == nullptr)
        qFatal("no control %s", name);
    return widget;
}

// A session of the program on the bench's tournament, opened as the program
// opens it, and the program's dispatch installed around it, which runs the
// windows' input as organiser actions.
struct OpenedTournament
{
    // Declared before the dispatch, so destroyed after it: the dispatch is built on this session.
    // The order holds for callers that unpack the pair with a structured binding too, since the
    // names refer to the members of one hidden object.
    std::unique_ptr<TournamentSession> session;
    std::unique_ptr<ActionDispatch> dispatch;
};

// The bench's tournament opened with its dispatch; no session (and no
// dispatch) when it does not open.
OpenedTournament openedWithDispatch(Bench &bench)
{
    // The dispatch is built from the bench's prompter and catalogue, so the bench has to be
    // declared before the result and outlive it. Callers check the session before they use either
    // part.
    OpenedTournament opened{bench.open(), nullptr};
    if (opened.session) {
        opened.dispatch = std::make_unique<ActionDispatch>(*opened.session, bench.prompter, bench.catalogue);
        opened.dispatch->install();
    }
    return opened;
}

// The ways a result gets into the window. The test data carries the value as an int and casts it
// back, so the enumeration needs no meta type of its own.
enum class Input { Typed, HotKey, Button, Scanned };

// Enters one result the way a case names: typed scores (a, b, draws), a hot
// key (digit), a button (object name) or a scanned slip (text).
void enter(ResultsEntryWindow &window, Input input, const QString &table, const QString &what)
{
    // The table number is typed behind whatever the box already holds, as this function does not
    // clear it. A test that calls it after a refused entry empties the box first, or a 4 typed
    // behind a 1 would read 14.
    auto *tableBox = child<QLineEdit>(window, "Text2");
    switch (input) {
    case Input::Typed: {
        // The text holds the games of A, the games of B and, if given, the drawn games: "2,1,1"
        // puts 2 and 1 into the score boxes and 1 into Text5. value() gives an empty string for a
        // part that is absent.
        const QStringList scores = what.split(QLatin1Char(','));
        QTest::keyClicks(tableBox, table);
        // Typing over what the table shows (select all, type).
        child<QLineEdit>(window, "Text3")->clear();
        child<QLineEdit>(window, "Text4")->clear();
        QTest::keyClicks(child<QLineEdit>(window, "Text3"), scores.value(0));
        QTest::keyClicks(child<QLineEdit>(window, "Text4"), scores.value(1));
        // The drawn games are set directly, not typed, and the box is left as it is when the case
        // names none.
        if (scores.size() > 2)
            child<QLineEdit>(window, "Text5")->setText(scores.value(2));
        // The key goes to the table box whichever box has the focus, as QTest delivers it to the
        // widget it is given. This Return enters the result.
        QTest::keyClick(tableBox, Qt::Key_Return);
        break;
    }
    // Here Return comes before the score: it calls the table up, and the digit then typed into the
    // first score box enters the result without another Return.
    case Input::HotKey: {
        auto *hotKeys = child<QCheckBox>(window, "Check4");
        // Clicked only while off, because a second click would switch the hot keys off again. The
        // tick stays on for later calls on the same window.
        if (!hotKeys->isChecked())
            clickIndicator(hotKeys);
        QTest::keyClicks(tableBox, table);
        QTest::keyClick(tableBox, Qt::Key_Return);
        QTest::keyClicks(child<QLineEdit>(window, "Text3"), what);
        break;
    }
    // The table number needs no Return here; the click on the button enters the result for the
    // table that stands in the box. The text is the button's object name.
    case Input::Button:
        QTest::keyClicks(tableBox, table);
        QTest::mouseClick(child<QPushButton>(window, what.toLatin1().constData()), Qt::LeftButton);
        break;
    // The table argument is not used: the scanned text names the table itself. It goes into the
    // table box as keystrokes closed by Return, the way a scanner sends it.
    case Input::Scanned: {
        auto *scanner = child<QCheckBox>(window, "Check6");
        if (!scanner->isChecked())
            clickIndicator(scanner);
        QTest::keyClicks(tableBox, what);
        QTest::keyClick(tableBox, Qt::Key_Return);
        break;
    }
    }
}

} // namespace

class ResultsEntryWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row names a scoring system, a way of entry and what the first table has to hold
    // afterwards. The header setup runs before the event is written, so the session opens with
    // that scoring.
    void entersEachKindOfResult_data()
    {
        QTest::addColumn<int>("teamSize");
        QTest::addColumn<HeaderSetup>("setup");
        QTest::addColumn<int>("input");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QList<int>>("items");  // items 4 to 6 of table index 1
        QTest::addColumn<QList<int>>("points"); // round points of A and B

        using H = TournamentHeader;
        const auto plain = [](H &) {};
        const auto gamePoints = [](H &h) {
            h.gameWinPoints = 3;
            h.gameDrawPoints = 1;
        };
        const auto uk = [](H &h) { h.ukScoring = 1; };
        const auto alternate = [](H &h) { h.alternateScoring = 1; };
        const auto own = [](H &h) { h.matchPointSystem = 0; };
        const auto startTable = [](H &h) { h.tableOffset = 100; };
        // Taking the setup as a std::function turns the lambdas into the type of the column; a
        // lambda streamed directly would have a type of its own and not match it.
        const auto add = [](const char *name, int teamSize, std::function<void(H &)> setup, Input input,
                            const char *table, const char *what, QList<int> items, QList<int> points) {
            QTest::newRow(name) << teamSize << setup << int(input) << QString::fromLatin1(table)
                                << QString::fromLatin1(what) << items << points;
        };
        // The round points include the games here: A gets 3 for the match, 2 x 3 for the games won
        // and 1 for the drawn one, which makes 10; B gets 0 + 3 + 1 = 4.
        add("typed 2-1, a drawn game, game points", 0, gamePoints, Input::Typed, "1", "2,1,1", {2, 1, 1}, {10, 4});
        add("hot key 1: 2-0", 0, plain, Input::HotKey, "1", "1", {2, 0, 0}, {3, 0});
        add("hot key 5: 1-1", 0, plain, Input::HotKey, "1", "5", {1, 1, 0}, {1, 1});
        // An intentional draw is kept as 99 drawn games with no games won, which sets it apart
        // from a played 1-1 while both give one point to each side.
        add("hot key 6: intentional draw", 0, plain, Input::HotKey, "1", "6", {0, 0, 99}, {1, 1});
        add("hot key 8: 0-1", 0, plain, Input::HotKey, "1", "8", {0, 1, 0}, {0, 3});
        // A double loss is kept as 7 games for both sides and gives no points. The button and the
        // typed pair of sevens have to lead to the same record.
        add("button D&L: double loss", 0, plain, Input::Button, "1", "Command16", {7, 7, 0}, {0, 0});
        add("typed 7 7: double loss", 0, plain, Input::Typed, "1", "7,7", {7, 7, 0}, {0, 0});
        // The first digit of a scanned code is the result and the rest is the table: 31 is result
        // 3, that is 1-2, at table 1. In the next row 1101 is result 1 at table 101, which is
        // index 1 with a start table of 101.
        add("scanned 31: 1-2", 0, plain, Input::Scanned, "", "31", {1, 2, 0}, {0, 3});
        add("scanned slip of start table 101", 0, startTable, Input::Scanned, "", "1101", {2, 0, 0}, {3, 0});
        add("typed table 101 is index 1", 0, startTable, Input::Typed, "101", "2,1", {2, 1, 0}, {3, 0});
        // In the three UK rows the points of the two sides add up to 10: 8 and 2 for a win with
        // games lost and drawn, 10 and 0 for a 2-0, 5 and 5 for an even match.
        add("UK: 2-1 with a drawn game", 0, uk, Input::Typed, "1", "2,1,1", {2, 1, 1}, {8, 2});
        add("UK: hot key 1", 0, uk, Input::HotKey, "1", "1", {2, 0, 0}, {10, 0});
        add("UK: 1-1", 0, uk, Input::Typed, "1", "1,1,1", {1, 1, 1}, {5, 5});
        // The meaning of a hot key depends on the scoring: 4 is 0-3 here, while under the plain
        // scoring the same key enters 0-2, as the test of the last result relies on.
        add("alternate: hot key 4 is 0-3", 0, alternate, Input::HotKey, "1", "4", {0, 3, 0}, {0, 3});
        add("alternate: typed 1-1", 0, alternate, Input::Typed, "1", "1,1", {1, 1, 0}, {1, 1});
        add("own points: typed 3 and 0", 0, own, Input::Typed, "1", "3,0", {3, 0, 0}, {3, 0});
        // With own points the typed numbers are the points themselves. An entered 0 : 0 is stored
        // as 99 and 99, since three zeros stand for a table without a result.
        add("own points: an entered 0 : 0", 0, own, Input::Typed, "1", "0,0", {99, 99, 0}, {0, 0});
        add("team of two: hot key 1", 2, plain, Input::HotKey, "1", "1", {2, 0, 0}, {3, 0});
        // The one row that must leave the table untouched. Its zeros make the check below expect
        // an empty journal and an unchanged number of outstanding tables.
        add("team of two: hot key 2 does nothing", 2, plain, Input::HotKey, "1", "2", {0, 0, 0}, {0, 0});
        add("team of two: D&L", 2, plain, Input::Button, "1", "Command16", {7, 7, 0}, {0, 0});
        add("team of three: button 3-0", 3, plain, Input::Button, "1", "Command3", {3, 0, 0}, {3, 0});
        add("team of three: typed 1-1 with a draw", 3, plain, Input::Typed, "1", "1,1,1", {1, 1, 1}, {1, 1});
    }

    void entersEachKindOfResult()
    {
        QFETCH(int, teamSize);
        QFETCH(HeaderSetup, setup);
        QFETCH(int, input);
        QFETCH(QString, table);
        QFETCH(QString, what);
        QFETCH(QList<int>, items);
        QFETCH(QList<int>, points);

        // Declared first in the test, so that it outlives the session, the dispatch and the window
        // that use its prompter and catalogue.
        Bench bench;
        // Four teams or six players, which gives two tables or three. The setup is applied to the
        // header while the event is written.
        QVERIFY(bench.writeEvent({teamSize > 0 ? 4 : 6, teamSize, [&](TournamentData &d) { setup(d.header); }}));
        auto [session, dispatch] = openedWithDispatch(bench);
        QVERIFY(session);
        ResultsEntryWindow window(*session, bench.prompter, bench.catalogue);
        window.show();
        enter(window, Input(input), table, what);
        QVERIFY2(bench.prompter.verify(), qPrintable(bench.prompter.problems().join(QLatin1Char('\n'))));

        const TournamentData &d = session->data();
        const bool team = teamSize > 0;
        // A team event keeps its results in tables of its own with the same layout, so one set of
        // checks serves both kinds once the right pair is picked.
        const MatchTable &matches = team ? d.teamMatches : d.matches;
        const ScheduleTable &schedule = team ? d.teamSchedule : d.schedule;
        QCOMPARE(QList<int>({matches.value(1, 4, 1), matches.value(1, 5, 1), matches.value(1, 6, 1)}), items);
        QCOMPARE(QList<int>({schedule.matchPoints(1, 1), schedule.matchPoints(1, 2)}), points);
        // Three zeros mean that nothing was entered. A double loss or an entered 0 : 0 has no
        // points either, but its items are not zero, so it counts as stored.
        const bool stored = items != QList<int>({0, 0, 0});
        const int tables = (team ? 4 : 6) / 2;
        if (stored)
            QCOMPARE(schedule.opponent(1, 1), 2);
        // Only a result of the match-point system goes to the journals.
        const QByteArray journal = readFile(bench.file(QStringLiteral("re01")));
        // The journal line begins with the table's index, the two scores and the drawn games,
        // followed by the numbers of the two sides. The index is 1 for the rows with a start table
        // of 101 as well: the displayed number does not get into the file.
        if (stored && d.header.matchPointSystem == 1) {
            QCOMPARE(journal,
                     QStringLiteral("1,%1,%2,%3,1,2,1\r\n").arg(items[0]).arg(items[1]).arg(items[2]).toLatin1());
            // One line from the view of each side: its number, its opponent, its points. For the
            // row with game points that is 1,2,10 and then 2,1,4.
            QCOMPARE(readFile(bench.file(QStringLiteral("sk01"))),
                     QStringLiteral("1,2,%1\r\n2,1,%2\r\n").arg(points[0]).arg(points[1]).toLatin1());
        } else {
            QVERIFY(journal.isEmpty());
        }
        // The table list shows the rest as outstanding; the entry boxes are empty again.
        QCOMPARE(child<QLabel>(window, "Label10")->text(), QString::number(tables - (stored ? 1 : 0)));
        QVERIFY(child<QLineEdit>(window, "Text3")->text().isEmpty());
    }

    void nameButtonsOpenPlayerDataByNumber()
    {
        // Individual: table 2 seats players 3 and 4; team of two: table 2 seats teams 3 and 4.
        for (const int teamSize : {0, 2}) {
            Bench bench;
            QVERIFY(bench.writeEvent({teamSize > 0 ? 4 : 6, teamSize, {}}));
            auto [session, dispatch] = openedWithDispatch(bench);
            QVERIFY(session);
            ResultsEntryWindow window(*session, bench.prompter, bench.catalogue);
            QList<int> opened;
            // Takes the place of the player data window: the numbers are collected in the order of
            // the clicks, so the final comparison also proves which button belongs to which side.
            window.setShowPlayerData([&](int number) { opened.append(number); });
            window.show();
            auto *nameA = child<QPushButton>(window, "Command10");
            auto *nameB = child<QPushButton>(window, "Command11");
            // No table: the buttons are empty and open nothing.
            QTest::mouseClick(nameA, Qt::LeftButton);
            QVERIFY(opened.isEmpty());
            // No Return is sent: the typed number alone has to fill the name buttons. In round 1
            // table t seats the numbers 2t - 1 and 2t, so table 2 gives 3 and 4.
            QTest::keyClicks(child<QLineEdit>(window, "Text2"), QStringLiteral("2"));
            QCOMPARE(nameA->text(), teamSize > 0 ? QStringLiteral("Team 3") : QStringLiteral("Player 03"));
            QTest::mouseClick(nameA, Qt::LeftButton);
            QTest::mouseClick(nameB, Qt::LeftButton);
            QCOMPARE(opened, QList<int>({3, 4}));
            QVERIFY2(bench.prompter.verify(), qPrintable(bench.prompter.problems().join(QLatin1Char('\n'))));
        }
    }

    void printsTheOutstandingTablesAndCopiesOfThemToFillThePage()
    {
        Bench bench;
        QVERIFY(bench.writeEvent({6, 0, [](TournamentData &d) { d.header.tableOffset = 100; }}));
        auto [session, dispatch] = openedWithDispatch(bench);
        QVERIFY(session);
        FakePrinter printer;
        // Declared before the window because the callback given to the window returns its address.
        PrinterPreparation preparation(printer, bench.prompter, bench.catalogue);
        ResultsEntryWindow window(*session, bench.prompter, bench.catalogue);
        window.setPrinterPreparation([&preparation] { return &preparation; });
        window.show();
        // QApplication::focusWidget() gives nothing while no window of the program is active, so
        // the focus checks further down need the window activated and the activation waited for.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // With 101 entered, 102 and 103 remain; the printed line can then show that entered tables
        // are left out.
        enter(window, Input::Typed, QStringLiteral("101"), QStringLiteral("2,0"));
        auto *pot = child<QPushButton>(window, "Command17");
        QVERIFY(pot->isVisible());
        bench.prompter.expectFont(QFont(QStringLiteral("Courier New"), 12));
        QTest::mouseClick(pot, Qt::LeftButton);
        QVERIFY2(bench.prompter.verify(), qPrintable(bench.prompter.problems().join(QLatin1Char('\n'))));
        QCOMPARE(printer.printouts.size(), 1);
        const QStringList page = printer.printouts.first().first();
        QVERIFY(page.at(3).startsWith(QStringLiteral("    Outstanding Tables  Round 1 ")));
        QCOMPARE(page.at(5), QStringLiteral("  102 103 "));
        // Copies of five lines each fill the 55 lines: 1 + 5 + 9 more.
        QCOMPARE(page.count(QStringLiteral("  102 103 ")), 10);
        QVERIFY(page.size() <= 55);
        // The focus is back in the table box: the next table number (typed
        // or scanned) goes there, and its Enter shows the table, it does not
        // print again.
        auto *tableBox = child<QLineEdit>(window, "Text2");
        QCOMPARE(QApplication::focusWidget(), tableBox);
        // The keys go to the widget that has the focus and not to a box picked by name. Had the
        // focus stayed on the print button, the Return would have reached that button.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("102"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(tableBox->text(), QStringLiteral("102"));
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(window, "Text3"));
        QCOMPARE(printer.printouts.size(), 1);
        QVERIFY2(bench.prompter.verify(), qPrintable(bench.prompter.problems().join(QLatin1Char('\n'))));
    }

    void refusalsStoreNothing()
    {
        Bench bench;
        QVERIFY(bench.writeEvent({6, 0, {}}));
        auto [session, dispatch] = openedWithDispatch(bench);
        QVERIFY(session);
        ResultsEntryWindow window(*session, bench.prompter, bench.catalogue);
        window.show();
        auto *warning = child<QLabel>(window, "Pic8");
        // A 7 in one box only: the warning as it is typed, or at Enter; the
        // next Enter starts the table afresh.
        auto *tableBox = child<QLineEdit>(window, "Text2");
        auto *scoreA = child<QLineEdit>(window, "Text3");
        auto *scoreB = child<QLineEdit>(window, "Text4");
        // The order of typing matters. With the 7 in the first box, the 2 typed into the second
        // completes a pair that cannot be, and the warning appears before any Return.
        QTest::keyClicks(tableBox, QStringLiteral("1"));
        QTest::keyClicks(scoreA, QStringLiteral("7"));
        QTest::keyClicks(scoreB, QStringLiteral("2"));
        QVERIFY(warning->isVisible());
        QTest::keyClick(tableBox, Qt::Key_Return);
        QVERIFY(!warning->isVisible());
        QVERIFY(scoreA->text().isEmpty() && scoreB->text().isEmpty());
        // The same pair typed in the opposite order: no warning while the 7 is typed, so the check
        // at Return is what stops it. The Return after that clears the boxes.
        QTest::keyClicks(scoreB, QStringLiteral("2"));
        QTest::keyClicks(scoreA, QStringLiteral("7"));
        QVERIFY(!warning->isVisible());
        QTest::keyClick(tableBox, Qt::Key_Return);
        QVERIFY(warning->isVisible());
        QTest::keyClick(tableBox, Qt::Key_Return);
        QVERIFY(scoreA->text().isEmpty() && scoreB->text().isEmpty());
        // A table that is not paired (table 4 of 3) beeps.
        child<QLineEdit>(window, "Text2")->clear();
        // Counted from here, since only the beep for the unpaired table is of interest and earlier
        // steps may have raised the number.
        const int beeps = bench.prompter.beeps();
        enter(window, Input::Typed, QStringLiteral("4"), QStringLiteral("2,0"));
        QVERIFY(bench.prompter.beeps() > beeps);
        // A scanned text of one digit is not a bar code.
        child<QLineEdit>(window, "Text2")->clear();
        bench.prompter.expect(383);
        enter(window, Input::Scanned, QString(), QStringLiteral("1"));
        QVERIFY2(bench.prompter.verify(), qPrintable(bench.prompter.problems().join(QLatin1Char('\n'))));
        // None of the refused entries may have reached the session, and no journal may have been
        // started for them.
        for (int t = 1; t <= 3; ++t)
            QVERIFY(!session->data().matches.hasResult(1, t));
        QVERIFY(!QFile::exists(bench.file(QStringLiteral("re01"))));
    }

    void replacingAResultAsksFirst()
    {
        Bench bench;
        QVERIFY(bench.writeEvent({6, 0, {}}));
        auto [session, dispatch] = openedWithDispatch(bench);
        QVERIFY(session);
        ResultsEntryWindow window(*session, bench.prompter, bench.catalogue);
        window.show();
        clickIndicator(child<QCheckBox>(window, "Check1"));                            // all tables
        // The first result is an intentional draw so that the replacement has to clear the 99 in
        // the drawn games as well as write the two scores.
        enter(window, Input::Button, QStringLiteral("1"), QStringLiteral("Command9")); // intentional draw
        // Cancel must leave the old result as it was. The prompter answers while the entry runs,
        // so the answer is registered before it.
        bench.prompter.expect(255, Prompter::Answer::Cancel);
        enter(window, Input::Typed, QStringLiteral("1"), QStringLiteral("2,0"));
        QCOMPARE(session->data().matches.value(1, 6, 1), 99);
        bench.prompter.expect(255, Prompter::Answer::Ok);
        enter(window, Input::Typed, QStringLiteral("1"), QStringLiteral("2,0"));
        QVERIFY2(bench.prompter.verify(), qPrintable(bench.prompter.problems().join(QLatin1Char('\n'))));
        QCOMPARE(session->data().matches.value(1, 4, 1), 2);
        QCOMPARE(session->data().matches.value(1, 6, 1), 0);
        // Both lines are journaled; the later one wins on replay.
        QCOMPARE(readFile(bench.file(QStringLiteral("re01"))), QByteArray("1,0,0,99,1,2,1\r\n1,2,0,0,1,2,1\r\n"));
        // The line shows the table, the three items run together and the points: 200 is 2-0
        // without a drawn game, worth 3-0.
        QCOMPARE(child<QListWidget>(window, "List1")->item(0)->text(), QStringLiteral("  1 200  3-0"));
    }

    void dropWithAResultIsSavedAtOnce()
    {
        Bench bench;
        QVERIFY(bench.writeEvent({6, 0, {}}));
        auto [session, dispatch] = openedWithDispatch(bench);
        QVERIFY(session);
        ResultsEntryWindow window(*session, bench.prompter, bench.catalogue);
        window.show();
        QTest::keyClicks(child<QLineEdit>(window, "Text2"), QStringLiteral("2"));
        // The tick alone is not the drop: it belongs to the entry and takes effect with the result
        // that the button enters next. Table 2 seats players 3 and 4, so side B is player 4.
        clickIndicator(child<QCheckBox>(window, "Check5"));                        // drop player B (4)
        QTest::mouseClick(child<QPushButton>(window, "Command3"), Qt::LeftButton); // 2-0
        QCOMPARE(session->data().players[4].status, 1);
        // On disk before the window is left: a reload sees the drop.
        auto reloaded = bench.open();
        QVERIFY(reloaded);
        QCOMPARE(reloaded->data().players[4].status, 1);
        // The other player of the table stays in, which shows that the tick was applied to the
        // right side.
        QCOMPARE(reloaded->data().players[3].status, 0);
    }

    void scannedDropAsksAndSaves()
    {
        Bench bench;
        QVERIFY(bench.writeEvent({6, 0, {}}));
        auto [session, dispatch] = openedWithDispatch(bench);
        QVERIFY(session);
        ResultsEntryWindow window(*session, bench.prompter, bench.catalogue);
        window.show();
        bench.prompter.expect(0, Prompter::Answer::Ok); // "Drop player"
        // A 9 followed by the player's number is the drop code, as the slips print it: 95 drops
        // player 5. No table is involved.
        enter(window, Input::Scanned, QString(), QStringLiteral("95"));
        QCOMPARE(session->data().players[5].status, 1);
        // Opens the tournament a second time from disk while the first session is still open, so
        // the drop has to be in the files and not just in memory.
        QCOMPARE(bench.open()->data().players[5].status, 1);
        // Scanning the same drop again reports the earlier drop and changes nothing.
        bench.prompter.expect(1521);
        enter(window, Input::Scanned, QString(), QStringLiteral("95"));
        QVERIFY2(bench.prompter.verify(), qPrintable(bench.prompter.problems().join(QLatin1Char('\n'))));
        QCOMPARE(bench.prompter.shown().last().text, bench.catalogue.message(1521) + QStringLiteral("1"));
        // The box is emptied after the scan, or the next code would be typed behind this one.
        QVERIFY(child<QLineEdit>(window, "Text2")->text().isEmpty());
    }

    void lastResultCompletesTheRound()
    {
        Bench bench;
        // Five players make two tables, so the second result below is the one that completes the
        // round.
        QVERIFY(bench.writeEvent({5, 0, {}})); // player 5 has the bye
        auto [session, dispatch] = openedWithDispatch(bench);
        QVERIFY(session);
        ResultsEntryWindow window(*session, bench.prompter, bench.catalogue);
        bool left = false;
        // Notes that the window has reported being left. The test sends no key or click for
        // leaving, so the signal has to come from the entry of the last result.
        connect(&window, &ResultsEntryWindow::left, this, [&] { left = true; });
        window.show();
        QCOMPARE(child<QLabel>(window, "Label10")->text(), QStringLiteral("2"));
        enter(window, Input::HotKey, QStringLiteral("1"), QStringLiteral("1"));
        QVERIFY(QFile::exists(bench.file(QStringLiteral("re01"))));
        QCOMPARE(session->data().roundStatus.roundsCompleted, 0);
        // Taken before the last result, so the later comparison shows that completing the round
        // ran the standings again.
        const int runs = bench.standingsRuns;
        // Hot key 4 is 0-2, so the winner at table 2 is player 4 in the second seat. Together with
        // the 2-0 at table 1 this gives players 1 and 4 their 3 points.
        enter(window, Input::HotKey, QStringLiteral("2"), QStringLiteral("4"));
        QVERIFY2(bench.prompter.verify(), qPrintable(bench.prompter.problems().join(QLatin1Char('\n'))));
        // The window left by itself through Save and Exit.
        QVERIFY(left);
        QVERIFY(window.isHidden());
        const TournamentData &d = session->data();
        QCOMPARE(d.roundStatus.roundsCompleted, 1);
        QVERIFY(bench.standingsRuns > runs);
        QCOMPARE(d.players[1].points, 3);
        QCOMPARE(d.players[4].points, 3);
        QCOMPARE(d.players[5].points, 3); // the bye is untouched
        QCOMPARE(d.schedule.opponent(1, 5), ByeOpponent);
        QVERIFY(readFile(bench.file(QStringLiteral("rund.dat"))).startsWith("1\r\n1\r\n"));
        // The journals go once the tables hold the round. The session opened next therefore reads
        // these results from the tables.
        QVERIFY(!QFile::exists(bench.file(QStringLiteral("re01"))));
        QVERIFY(!QFile::exists(bench.file(QStringLiteral("sk01"))));
        auto reloaded = bench.open();
        QVERIFY(reloaded);
        QCOMPARE(reloaded->data().matches.value(1, 5, 2), 2);
        QCOMPARE(reloaded->data().schedule.matchPoints(1, 4), 3);
    }

    // A result the files cannot take (every write of the data folder
    // refused) is not entered: the organiser is told which table and why,
    // the table stays outstanding with its scores in the boxes, and leaving
    // the window once the folder takes writes again, without entering it,
    // leaves the files without it. The first result of a round is refused
    // at the round status' save, a later one at its journal lines.
    void aResultTheFilesCannotTakeIsNotEntered()
    {
        // Two runs because the first result of a round and a later one meet the refusal at
        // different saves. For the second run table 1 is entered beforehand, while the files still
        // take it.
        for (const int refusedTable : {1, 2}) {
            qInfo() << "refused table" << refusedTable;
            Bench bench;
            QVERIFY(bench.writeEvent({5, 0, {}})); // tables 1 and 2, player 5 has the bye
            auto [session, dispatch] = openedWithDispatch(bench);
            QVERIFY(session);
            ResultsEntryWindow window(*session, bench.prompter, bench.catalogue);
            window.show();
            // The table that is not refused: 3 - 1 = 2 and 3 - 2 = 1.
            const int other = 3 - refusedTable;
            if (refusedTable == 2)
                enter(window, Input::Typed, QString::number(other), QStringLiteral("2,0"));
            const QString table = QString::number(refusedTable);
            {
                // Refuses the file writer's steps for the length of the block. The seam is shared
                // by the whole program, so the destructor takes it away again; left in place, it
                // would refuse the writes of later tests too.
                struct Refused
                {
                    Refused()
                    {
                        // The error number returned from the seam is taken as the failure of that
                        // step, and its text has to turn up in the message to the organiser.
                        AtomicFileWriter::setStepSeam([](AtomicFileWriter::Step, const QString &) { return EACCES; });
                    }
                    ~Refused() { AtomicFileWriter::setStepSeam({}); }
                } refused;
                // The message is expected under number 0, which does not say which message it is,
                // so its text is compared further down.
                bench.prompter.expect(0);
                enter(window, Input::Typed, table, QStringLiteral("1,1"));
            }
            QVERIFY2(bench.prompter.verify(), qPrintable(bench.prompter.problems().join(QLatin1Char('\n'))));
            const QString told = bench.prompter.shown().constLast().text;
            QVERIFY2(told.startsWith(QStringLiteral("The result of table %1 could not be saved and has not been "
                                                    "entered:\r%2")
                                         .arg(table, qt_error_string(EACCES))),
                     qPrintable(told));
            QVERIFY2(told.contains(QStringLiteral("Nothing has been changed.")), qPrintable(told));
            QVERIFY(!window.isHidden());
            // Two tables are paired. When table 2 is refused, table 1 has already been entered and
            // 1 remains; when table 1 is refused, both remain.
            QCOMPARE(child<QLabel>(window, "Label10")->text(),
                     refusedTable == 2 ? QStringLiteral("1") : QStringLiteral("2"));
            QCOMPARE(child<QLineEdit>(window, "Text3")->text(), QStringLiteral("1"));
            QCOMPARE(child<QLineEdit>(window, "Text4")->text(), QStringLiteral("1"));
            QVERIFY(!session->data().matches.hasResult(1, refusedTable));
            // Side A is read from the match table instead of assumed, as it differs between the
            // two runs. Its points must still be 0: a result may not be half entered, with points
            // but no match.
            const int a = session->data().matches.value(1, MatchTable::PlayerA, refusedTable);
            QCOMPARE(session->data().schedule.matchPoints(1, a), 0);

            // Leaving with the scores typed asks first; OK leaves them behind.
            bench.prompter.expect(709, Prompter::Answer::Ok);
            QTest::keyClick(&window, Qt::Key_Escape);
            QVERIFY2(bench.prompter.verify(), qPrintable(bench.prompter.problems().join(QLatin1Char('\n'))));
            QVERIFY(window.isHidden());
            QVERIFY(!session->data().matches.hasResult(1, refusedTable));
            QCOMPARE(session->data().roundStatus.roundsCompleted, 0);
            auto reloaded = bench.open();
            QVERIFY(reloaded);
            QVERIFY(!reloaded->data().matches.hasResult(1, refusedTable));
            // Only the run that refused table 2 has entered the other table. That result must have
            // survived both the refusal and the leaving of the window.
            QCOMPARE(reloaded->data().matches.hasResult(1, other), refusedTable == 2);
            QCOMPARE(reloaded->data().roundStatus.roundsCompleted, 0);
        }
    }

    // A correction of an earlier round, or a result of the current round
    // entered with a drop, that a file refuses: the organiser reads once
    // which table was not entered and why, that nothing has been changed;
    // the round, table and score boxes keep what was typed, the lists show
    // the old result, no file (journals, players, tables, log) changed. With
    // room Enter enters it.
    void aRefusedResultIsToldOnceAndKeepsItsBoxes()
    {
        struct Case
        {
            // The stem of the file whose writes are refused, as FullDiskFor takes it.
            const char *refused;
            bool correction; // of round 1 while round 2 is current; else a result of round 1 with Drop&1
        };
        // The files differ by the kind of entry. A correction of an earlier round is saved into
        // the tables, while a result of the current round goes to the two journals and, with a
        // drop, to the players' file. Each case refuses one of them.
        const Case cases[] = {{"kamp", true}, {"skem", true}, {"re01", false}, {"sk01", false}, {"delt", false}};
        // Makes round 1 complete with three 2-0 results and pairs round 2 so that nobody meets the
        // same opponent again. Round 1 is then an earlier round and changing it counts as a
        // correction.
        const auto roundTwo = [](TournamentData &d) {
            for (int t = 1; t <= 3; ++t) {
                MatchResult::store(d, 1, t, {2, 0, 0});
                // Round 2: 1-3, 2-5, 4-6.
                d.matches.setValue(2, MatchTable::TableUsed, t, t);
            }
            const int pairs[3][2] = {{1, 3}, {2, 5}, {4, 6}};
            for (int t = 1; t <= 3; ++t) {
                d.matches.setValue(2, MatchTable::PlayerA, t, pairs[t - 1][0]);
                d.matches.setValue(2, MatchTable::PlayerB, t, pairs[t - 1][1]);
            }
            d.roundStatus.currentRound = 2;
            d.roundStatus.roundsCompleted = 1;
            d.roundStatus.resultsRound = 1;
        };
        for (const Case &c : cases) {
            qInfo() << "refused" << c.refused << (c.correction ? "correction" : "drop");
            Bench bench;
            // The cast gives both branches one type. The nullptr becomes an empty function, which
            // leaves the event at round 1 without results.
            QVERIFY(bench.writeEvent({6, 0, c.correction ? std::function<void(TournamentData &)>(roundTwo) : nullptr}));
            auto [session, dispatch] = openedWithDispatch(bench);
            QVERIFY(session);
            ResultsEntryWindow window(*session, bench.prompter, bench.catalogue);
            window.show();
            auto *roundBox = child<QLineEdit>(window, "Text1");
            auto *tableBox = child<QLineEdit>(window, "Text2");
            auto *scoreA = child<QLineEdit>(window, "Text3");
            auto *scoreB = child<QLineEdit>(window, "Text4");
            // Fills the boxes but does not send Return, so that the entry itself can run once with
            // the file refused and once more with room.
            const auto typeEntry = [&] {
                if (c.correction) {
                    clickIndicator(child<QRadioButton>(window, "Option2"));
                    QTest::keyClicks(roundBox, QStringLiteral("1"));
                    QTest::keyClicks(tableBox, QStringLiteral("2"));
                } else {
                    QTest::keyClicks(tableBox, QStringLiteral("2"));
                    clickIndicator(child<QCheckBox>(window, "Check2")); // drop player A (3)
                }
                // For a correction the table shows its stored 2-0, and digits typed into a filled
                // box would be added to it.
                scoreA->clear();
                scoreB->clear();
                QTest::keyClicks(scoreA, QStringLiteral("1"));
                QTest::keyClicks(scoreB, QStringLiteral("2"));
            };
            typeEntry();
            const QStringList tableLines = [&] {
                QStringList lines;
                auto *list = child<QListWidget>(window, "List1");
                for (int row = 0; row < list->count(); ++row)
                    lines << list->item(row)->text();
                return lines;
            }();
            // The contents before the refused entry. They are compared byte by byte afterwards, so
            // even a log line written too early would be found.
            QMap<QString, QByteArray> files;
            for (const char *stem : {"kamp.dat", "skem.dat", "delt.dat", "log.dat", "re01", "sk01"})
                files.insert(QString::fromLatin1(stem), bench.read(QString::fromLatin1(stem)));
            // A copy, not a reference: the session goes on changing its own data, and the
            // comparison needs the state from before the entry.
            const TournamentData before = session->data();
            bench.prompter.expect(0);
            {
                // Limited to this block: when it ends, the file can be written again, and the
                // later Return meets no refusal.
                FullDiskFor refuse(QString::fromLatin1(c.refused));
                QTest::keyClick(tableBox, Qt::Key_Return);
            }
            QVERIFY2(bench.prompter.verify(), qPrintable(bench.prompter.problems().join(QLatin1Char('\n'))));
            // The bench is new for each case, so the number of messages shown is that of this one
            // entry.
            QCOMPARE(bench.prompter.shown().size(), 1);
            const QString told = bench.prompter.shown().constLast().text;
            QVERIFY2(told.startsWith(QStringLiteral("The result of table 2 could not be saved and has not been "
                                                    "entered:\r%1")
                                         .arg(qt_error_string(ENOSPC))),
                     qPrintable(told));
            QVERIFY2(told.contains(QStringLiteral("Nothing has been changed.")), qPrintable(told));
            QCOMPARE(roundBox->text(), c.correction ? QStringLiteral("1") : QString());
            QCOMPARE(tableBox->text(), QStringLiteral("2"));
            QCOMPARE(scoreA->text(), QStringLiteral("1"));
            QCOMPARE(scoreB->text(), QStringLiteral("2"));
            QList<QString> linesAfter;
            auto *list = child<QListWidget>(window, "List1");
            for (int row = 0; row < list->count(); ++row)
                linesAfter << list->item(row)->text();
            QCOMPARE(linesAfter, tableLines);
            for (auto file = files.cbegin(); file != files.cend(); ++file)
                QVERIFY2(bench.read(file.key()) == file.value(), qPrintable(file.key()));
            QVERIFY(session->data().matches == before.matches);
            QVERIFY(session->data().schedule == before.schedule);
            // The ticked drop must not have been carried out in memory either. Player 3 is side A
            // of table 2.
            QCOMPARE(session->data().players[3].status, 0);
            auto reread = bench.open();
            QVERIFY(reread);
            QVERIFY(reread->data().matches == before.matches);
            QCOMPARE(reread->data().players[3].status, 0);
            // The second session is let go before the first one writes again.
            reread.reset();

            // With room the same Enter enters it.
            bench.prompter.reset();
            // Nothing is typed again: the boxes still hold the entry, and Return alone has to be
            // enough. The prompter was reset before, so the earlier message does not count any
            // more.
            QTest::keyClick(tableBox, Qt::Key_Return);
            QVERIFY2(bench.prompter.verify(), qPrintable(bench.prompter.problems().join(QLatin1Char('\n'))));
            // Table 2 of round 1 either way: the correction's round, or the current round.
            QCOMPARE(session->data().matches.value(1, MatchTable::GamesWonA, 2), 1);
            QCOMPARE(session->data().matches.value(1, MatchTable::GamesWonB, 2), 2);
            if (c.correction) {
                QVERIFY(bench.read(QStringLiteral("log.dat")).contains("Result changed for round 1 table 2"));
                QCOMPARE(bench.open()->data().matches.value(1, MatchTable::GamesWonB, 2), 2);
            } else {
                QCOMPARE(session->data().players[3].status, 1);
                QCOMPARE(bench.open()->data().players[3].status, 1);
                // The journal stays because the round is not complete: one of its three tables has
                // a result.
                QVERIFY(!bench.read(QStringLiteral("re01")).isEmpty());
            }
        }
    }

    // A result that replaces one of the completed round, the round's save
    // then refused (the match file cannot be written): the result is entered
    // and kept in the round's journal, as the organiser is told once; the
    // window stays with the result shown and the focus in its table box. The
    // tournament opened again (as after a kill) holds it, and leaving the
    // window with room saves it into the tables, no journal left. Listing the
    // outstanding tables, the window's own Save and Exit follows the entry;
    // listing every table, the entry saves the round at once.
    void aChangedResultOfTheCompletedRoundIsKeptInItsJournal_data()
    {
        QTest::addColumn<bool>("outstandingOnly");
        QTest::newRow("outstanding tables: Save and Exit follows") << true;
        QTest::newRow("every table: saved at once") << false;
    }
    void aChangedResultOfTheCompletedRoundIsKeptInItsJournal()
    {
        QFETCH(bool, outstandingOnly);
        Bench bench;
        // Two tables, both with a 2-0 result, and the round marked completed. It is still the
        // current round, so a new result replaces one in a round whose files are already saved.
        QVERIFY(bench.writeEvent({4, 0, [](TournamentData &d) {
                                      for (int t = 1; t <= 2; ++t)
                                          MatchResult::store(d, 1, t, {2, 0, 0});
                                      d.roundStatus.roundsCompleted = 1;
                                      d.roundStatus.resultsRound = 1;
                                  }}));
        const QByteArray matches = readFile(bench.file(QStringLiteral("kamp.dat")));
        // True when table 1 stands at 0-2 and the points have moved with it, 3 for player 2 and 0
        // for player 1. It looks at both the match table and the schedule, as a replay that
        // restored just one of them would leave the two at odds.
        const auto changed = [](const TournamentSession &s) {
            const MatchTable &m = s.data().matches;
            return m.value(1, MatchTable::GamesWonA, 1) == 0 && m.value(1, MatchTable::GamesWonB, 1) == 2 &&
                   s.data().schedule.matchPoints(1, 2) == 3 && s.data().schedule.matchPoints(1, 1) == 0;
        };
        auto [session, dispatch] = openedWithDispatch(bench);
        QVERIFY(session);
        ResultsEntryWindow window(*session, bench.prompter, bench.catalogue);
        window.show();
        auto *outstanding = child<QCheckBox>(window, "Check1");
        // Clicked only when the box differs from what the case wants, so the test does not depend
        // on how the window sets it at first.
        if (outstanding->isChecked() != outstandingOnly)
            clickIndicator(outstanding);
        // Two messages in turn: the question whether to replace the result, answered with OK, and
        // then the report that the round's files could not be saved.
        bench.prompter.expect(255, Prompter::Answer::Ok).expect(0);
        {
            // Only the match file is refused. The journals can still be written, which is what
            // allows the result to be kept.
            FullDiskFor refuse(QStringLiteral("kamp"));
            enter(window, Input::Typed, QStringLiteral("1"), QStringLiteral("0,2"));
        }
        QVERIFY2(bench.prompter.verify(), qPrintable(bench.prompter.problems().join(QLatin1Char('\n'))));
        const QString told = bench.prompter.shown().constLast().text;
        QVERIFY2(told.startsWith(QStringLiteral("The result of table 1 is entered and kept in the round's journal, "
                                                "but the round's files could not be saved:\r%1")
                                     .arg(qt_error_string(ENOSPC))),
                 qPrintable(told));
        QVERIFY(!window.isHidden());
        QVERIFY(changed(*session));
        QCOMPARE(child<QLineEdit>(window, "Text2")->text(), QString());
        // Tried repeatedly while events are processed, because the focus may reach the box only
        // after the entry has returned.
        QTRY_COMPARE(QApplication::focusWidget(), child<QLineEdit>(window, "Text2"));
        // The match file still holds the old result byte for byte; the new one is in the journal
        // alone until the window is left.
        QCOMPARE(readFile(bench.file(QStringLiteral("kamp.dat"))), matches);
        QVERIFY(QFile::exists(bench.file(QStringLiteral("re01"))));
        {
            // Killed here: the next opening holds the changed result.
            auto reopened = bench.open();
            QVERIFY(reopened);
            QVERIFY(changed(*reopened));
        }

        // With room, leaving the window writes it into the tables.
        bench.prompter.reset();
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY2(bench.prompter.verify(), qPrintable(bench.prompter.problems().join(QLatin1Char('\n'))));
        QVERIFY(window.isHidden());
        QVERIFY(!QFile::exists(bench.file(QStringLiteral("re01"))));
        QVERIFY(!QFile::exists(bench.file(QStringLiteral("sk01"))));
        // Reads the stored files with the loader itself instead of opening a session, after the
        // checks that no journal remains, so the changed result has to come from the tables.
        const Result<TournamentData> stored = [&] {
            const TestsOwnWrites reading; // the loader writes back what it makes whole
            return TournamentFiles(bench.context.codec).loadAll(bench.context.dataFolder, QStringLiteral("RE01"), {});
        }();
        QVERIFY(stored.ok());
        QCOMPARE(stored->matches.value(1, MatchTable::GamesWonB, 1), 2);
        QCOMPARE(stored->schedule.matchPoints(1, 2), 3);
        QCOMPARE(stored->roundStatus.roundsCompleted, 1);
    }

    // A correction of round 1 whose save the disk leaves unfinished (every
    // rename refused from one on, the putting back too): told as the next
    // opening ends it. When that opening completes it, the log tells the
    // correction as it tells one saved whole; when it puts the files back,
    // the log says nothing of it.
    void aCorrectionTheNextOpeningCompletesIsLogged()
    {
        const QByteArray logged = "Result changed for round 1 table 1 ";
        bool endedAsSaved = false;
        // Moves the point of failure one rename further in each run. With 1 the first rename
        // already fails; with a high number the save may get through before the failures begin.
        for (int from = 1; from <= 10; ++from) {
            Bench bench;
            QVERIFY(bench.writeEvent({4, 0, [](TournamentData &d) {
                                          // Round 1 gets its results and round 2 its pairings, 1-3
                                          // and 2-4, so that round 1 is an earlier round and
                                          // changing it is a correction.
                                          for (int t = 1; t <= 2; ++t) {
                                              MatchResult::store(d, 1, t, {2, 0, 0});
                                              d.matches.setValue(2, MatchTable::TableUsed, t, t);
                                              d.matches.setValue(2, MatchTable::PlayerA, t, t);
                                              d.matches.setValue(2, MatchTable::PlayerB, t, t + 2);
                                          }
                                          d.roundStatus.currentRound = 2;
                                          d.roundStatus.roundsCompleted = 1;
                                          d.roundStatus.resultsRound = 1;
                                      }}));
            QString told;
            {
                auto [session, dispatch] = openedWithDispatch(bench);
                QVERIFY(session);
                ResultsEntryWindow window(*session, bench.prompter, bench.catalogue);
                window.show();
                clickIndicator(child<QRadioButton>(window, "Option2"));
                QTest::keyClicks(child<QLineEdit>(window, "Text1"), QStringLiteral("1"));
                // Answers the message however often it comes, since the number of messages depends
                // on where the save breaks off.
                bench.prompter.answerWhenever(0, Prompter::Answer::Ok);
                {
                    int renames = 0;
                    // Counts the renames and lets the other steps pass. With from = 3 the first
                    // two renames go through and the third and all later ones fail, among them
                    // those that would put the files back. The counter is captured by reference,
                    // so the seam has to be removed before this block ends.
                    AtomicFileWriter::setStepSeam([from, &renames](AtomicFileWriter::Step step, const QString &) {
                        return step == AtomicFileWriter::Step::Rename && ++renames >= from ? EIO : 0;
                    });
                    enter(window, Input::Typed, QStringLiteral("1"), QStringLiteral("0,2"));
                    AtomicFileWriter::setStepSeam({});
                }
                // A run that leaves no unfinished save has nothing for the next opening to end and
                // is passed over.
                if (!session->hasUnfinishedSave())
                    continue;
                QVERIFY(!bench.prompter.shown().isEmpty());
                // Copied out because the session and the window end with this block; the
                // tournament is opened again only after that.
                told = bench.prompter.shown().constLast().text;
            }
            auto reopened = bench.open();
            QVERIFY(reopened);
            const MatchTable &m = reopened->data().matches;
            // Either outcome is allowed, so the reopened data decides which one it was. The
            // message shown before and the log are then both held to that outcome.
            const bool changed = m.value(1, MatchTable::GamesWonA, 1) == 0 && m.value(1, MatchTable::GamesWonB, 1) == 2;
            QVERIFY2(told.contains(QStringLiteral("it is entered when the tournament is opened again")) == changed,
                     qPrintable(told));
            QCOMPARE(readFile(bench.file(QStringLiteral("log.dat"))).contains(logged), changed);
            endedAsSaved = endedAsSaved || changed;
        }
        // Without this the test would also pass if no run had ended with the correction completed,
        // and the log line would not have been tested.
        QVERIFY(endedAsSaved);
    }

    void journalsSurviveAnInterruption()
    {
        Bench bench;
        // Ten players make five tables. Three get a result below, so the round stays open and
        // tables 2 and 4 can show that the replay adds nothing of its own.
        QVERIFY(bench.writeEvent({10, 0, {}}));
        const QByteArray kampBefore = readFile(bench.file(QStringLiteral("kamp.dat")));
        {
            auto [session, dispatch] = openedWithDispatch(bench);
            QVERIFY(session);
            // Held by pointer so that the test can destroy it without leaving it first, which is
            // how the interruption is played.
            auto window = std::make_unique<ResultsEntryWindow>(*session, bench.prompter, bench.catalogue);
            window->show();
            enter(*window, Input::Typed, QStringLiteral("1"), QStringLiteral("2,1,1"));
            enter(*window, Input::HotKey, QStringLiteral("3"), QStringLiteral("6"));
            enter(*window, Input::Button, QStringLiteral("5"), QStringLiteral("Command16"));
            // Killed: neither the window nor the session is closed; nothing but the journals was written.
            window.reset();
            // Compared after the window is gone and once more after the session is gone: neither
            // destructor may save the round, or the replay below would have nothing to prove.
            QCOMPARE(readFile(bench.file(QStringLiteral("kamp.dat"))), kampBefore);
        }
        QCOMPARE(readFile(bench.file(QStringLiteral("kamp.dat"))), kampBefore);
        auto [session, dispatch] = openedWithDispatch(bench);
        QVERIFY(session);
        // The opening holds what the journals hold, writing nothing.
        QVERIFY(session->data().matches.hasResult(1, 1));
        QCOMPARE(readFile(bench.file(QStringLiteral("kamp.dat"))), kampBefore);
        QVERIFY(QFile::exists(bench.file(QStringLiteral("re01"))));
        // Opened as its command opens it, in an organiser action.
        std::unique_ptr<ResultsEntryWindow> opened;
        // Building the window is what replays the journals and saves the tables, so it runs inside
        // an action of the dispatch like any other change.
        dispatch->run(
            [&] { opened = std::make_unique<ResultsEntryWindow>(*session, bench.prompter, bench.catalogue); });
        ResultsEntryWindow &window = *opened;
        QCOMPARE(window.replayedResults(), 3);
        // Used twice, on the session that replayed the journals and on one that read the saved
        // tables. A failed comparison leaves only this lambda; the test is marked as failed but
        // goes on.
        const auto check = [](const TournamentData &d) {
            QCOMPARE(QList<int>({d.matches.value(1, 4, 1), d.matches.value(1, 5, 1), d.matches.value(1, 6, 1)}),
                     QList<int>({2, 1, 1}));
            // Table 3 had hot key 6, the intentional draw, and table 5 the double loss. Both
            // markers, 99 and 7, have to come through the journal as they were entered.
            QCOMPARE(d.matches.value(1, 6, 3), 99);
            QCOMPARE(d.matches.value(1, 4, 5), 7);
            QCOMPARE(d.schedule.matchPoints(1, 1), 3);
            // Table 3 seats players 5 and 6, and the intentional draw gives one point. Player 10
            // has no points from the double loss at table 5, but the schedule still has to name
            // the opponent.
            QCOMPARE(d.schedule.matchPoints(1, 5), 1);
            QCOMPARE(d.schedule.opponent(1, 10), 9);
            QVERIFY(!d.matches.hasResult(1, 2));
            QVERIFY(!d.matches.hasResult(1, 4));
        };
        check(session->data());
        QVERIFY(!QFile::exists(bench.file(QStringLiteral("re01"))));
        QVERIFY(!QFile::exists(bench.file(QStringLiteral("sk01"))));
        window.show();
        // Five tables less the three replayed ones.
        QCOMPARE(child<QLabel>(window, "Label10")->text(), QStringLiteral("2"));
        // The replay saved the tables: a third opening reads them from disk.
        auto third = bench.open();
        QVERIFY(third);
        check(third->data());
    }

    void truncatedJournalReplaysCompleteLines()
    {
        Bench bench;
        QVERIFY(bench.writeEvent({6, 0, {}}));
        QFile results(bench.file(QStringLiteral("re01")));
        QVERIFY(results.open(QIODevice::WriteOnly));
        // Two whole lines, table, scores and drawn games, and a third that breaks off after its
        // first score, as a write cut short would leave it.
        results.write("1,2,0,0\r\n2,0,2,0\r\n3,2,");
        // Closing brings the buffered text to the disk; the session opened below reads the file by
        // its path.
        results.close();
        QFile schedule(bench.file(QStringLiteral("sk01")));
        QVERIFY(schedule.open(QIODevice::WriteOnly));
        // The points that belong to the first two tables, one line for each player, and a last
        // line that ends before its points.
        schedule.write("1,2,3\r\n2,1,0\r\n3,4,0\r\n4,3,3\r\n5,6");
        schedule.close();
        auto [session, dispatch] = openedWithDispatch(bench);
        QVERIFY(session);
        // Opened as its command opens it, in an organiser action.
        std::unique_ptr<ResultsEntryWindow> opened;
        dispatch->run(
            [&] { opened = std::make_unique<ResultsEntryWindow>(*session, bench.prompter, bench.catalogue); });
        ResultsEntryWindow &window = *opened;
        // Two and not three: the broken line is dropped, while the whole lines before it count.
        QCOMPARE(window.replayedResults(), 2);
        const TournamentData &d = session->data();
        QCOMPARE(d.matches.value(1, 4, 1), 2);
        QCOMPARE(d.matches.value(1, 5, 2), 2);
        QVERIFY(!d.matches.hasResult(1, 3));
        // The broken schedule line already names players 5 and 6, yet no opponent may be taken
        // from it. Player 4, whose line is whole, has the 3 points for the 0-2 at table 2.
        QCOMPARE(d.schedule.opponent(1, 5), 0);
        QCOMPARE(d.schedule.matchPoints(1, 4), 3);
        window.show();
        QCOMPARE(child<QLabel>(window, "Label10")->text(), QStringLiteral("1"));
        // Table 3 alone is listed, so it is still open for its result to be entered again.
        QCOMPARE(child<QListWidget>(window, "List1")->count(), 1);
    }
};

SCV_WINDOW_TEST_MAIN(ResultsEntryWindowTest)
#include "ResultsEntryWindowTest.moc"
