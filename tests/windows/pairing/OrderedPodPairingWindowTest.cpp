// Ordered Pod Pairing (freepair4) through the Perform menu and F7, offscreen:
// the command's checks and notices, a pod of emergency byes paired by hand
// (a drag onto a player met before is refused) and saved with the files
// checked, a table left without a pair freed, and the window that F7 opens
// when a pod could not be paired, with its question on closing.

#include "windows/pairing/OrderedPodPairingWindow.h"

#include "pairing/OrderedPodPairing.h"
#include "session/RoundBookkeeping.h"
#include "support/ScreenFit.h"
#include "support/SeededRandom.h"
#include "support/SessionFixture.h"
#include "support/WindowTest.h"
#include "windows/core/MainWindow.h"
#include "windows/core/TournamentLifecycle.h"
#include "windows/pairing/PodCommands.h"
#include "windows/pairing/PodPairingWindow.h"
#include "windows/results/PlayoffCommands.h"
#include "windows/results/PlayoffPairingWindow.h"
#include "windows/results/PlayoffResultsWindow.h"
#include "windows/results/ResultsCommands.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace scv;

namespace {

// A file that cannot be opened reads as empty, so a contains check on it comes out false instead
// of stopping the test.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes the match table only, using the table's own number as its TableUsed mark. The schedule's
// opponents stay as they were, so a caller that needs both to agree sets them itself.
void pairAt(TournamentData &d, int round, int table, int a, int b)
{
    d.matches.setValue(round, MatchTable::TableUsed, table, table);
    d.matches.setValue(round, MatchTable::PlayerA, table, a);
    d.matches.setValue(round, MatchTable::PlayerB, table, b);
}

// Sixteen players in two pods of eight (1-8, 9-16) valid from round 1;
// round 1 played 1-2, 3-4 ...; round 2 paired: pod 1 as 1-3, 2-4, 5-7, 6-8
// at tables 1 to 4, pod 2 all on emergency byes.
TournamentData roundTwoWithByedPod()
{
    return SessionFixture::draftRoundTwoWithByedPod();
}

// The fixture is declared first and so destroyed last. The lifecycle and the command objects are
// built on its window and session and must go before it.
struct Program
{
    SessionFixture fixture;
    SeededRandom random{11};
    std::unique_ptr<TournamentLifecycle> lifecycle;
    std::unique_ptr<ResultsCommands> commands;
    std::unique_ptr<PlayoffCommands> playoffs;
    std::unique_ptr<PodCommands> pods;

    // The lifecycle has to exist before the command objects, which take its host. False means the
    // tournament could not be written, did not open, or opened with prompts other than expected.
    bool open(TournamentData data)
    {
        if (!fixture.writeTournament(data, QStringLiteral("OP01")))
            return false;
        MainWindow &window = fixture.mainWindow();
        window.show();
        lifecycle = std::make_unique<TournamentLifecycle>(window, fixture.session, random);
        commands =
            std::make_unique<ResultsCommands>(window, fixture.session, random, lifecycle->host(), &fixture.clock);
        playoffs = std::make_unique<PlayoffCommands>(window, fixture.session, lifecycle->host(), random);
        pods = std::make_unique<PodCommands>(window, fixture.session, lifecycle->host(), random, fixture.clock);
        lifecycle->openTournament(QStringLiteral("OP01"));
        // Taken before the reset, because the result must still reflect the prompts shown while
        // opening.
        const bool opened = fixture.session.isOpen() && fixture.prompter.verify();
        fixture.prompter.reset();
        return opened;
    }
    void run(const char *command) { fixture.mainWindow().runCommand(QString::fromLatin1(command)); }
    QString file(const char *stem) const { return fixture.dataFile(QStringLiteral("OP01"), QString::fromLatin1(stem)); }
    QString problems() const { return fixture.prompter.problems().join(QLatin1Char('\n')); }
    // Null while no ordered pairing window is open. The grid, click and row helpers use it
    // unchecked, so a test confirms the window first.
    OrderedPodPairingWindow *window() const { return pods->orderedPairingWindow(); }
    QTableWidget *grid() const { return window()->findChild<QTableWidget *>(QStringLiteral("Grid1")); }
    void click(const char *button)
    {
        QTest::mouseClick(window()->findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton);
    }
    // Finds a player by the number in column 4 of the eight rows shown. The callers pass the
    // result straight on as a row, so the player must belong to the pod on display; otherwise they
    // would get -1.
    int rowOf(int player) const
    {
        // QTableWidget returns null for a cell that was never given an item, hence the test before
        // reading the text.
        for (int r = 0; r < 8; ++r)
            if (grid()->item(r, 4) && grid()->item(r, 4)->text() == QString::number(player))
                return r;
        return -1;
    }
    QString opponentCell(int player) const { return grid()->item(rowOf(player), 5)->text(); }
    // A drag with the left button from one player's row to another's.
    void drag(int from, int to)
    {
        // Mouse events go to the viewport because visualRect gives its positions in viewport
        // coordinates. Both rows are looked up again for every drag, and no move event is sent
        // between press and release.
        QWidget *viewport = grid()->viewport();
        const QPoint start = grid()->visualRect(grid()->model()->index(rowOf(from), 2)).center();
        const QPoint end = grid()->visualRect(grid()->model()->index(rowOf(to), 2)).center();
        QTest::mousePress(viewport, Qt::LeftButton, {}, start);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, end);
    }
    // Loads the event from disk again, so comparisons check what was really written and not what
    // the session holds in memory. A failed load yields a default TournamentData, which the
    // caller's comparisons have to catch.
    TournamentData saved() const
    {
        LoadOptions reading;
        reading.writeBack = false;
        const Result<TournamentData> loaded =
            fixture.session.files().loadAll(fixture.session.data().dataFolder, QStringLiteral("OP01"), reading);
        return loaded ? loaded.value() : TournamentData{};
    }
};

} // namespace

class OrderedPodPairingWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Each case gets a fresh program. Messages 855 and 857 keep the window from opening, while 856
    // and 858 are shown and the window opens all the same.
    void theCommandChecksTheRoundFirst()
    {
        struct Case
        {
            const char *name;
            std::function<void(TournamentData &)> change;
            QList<int> messages;
            bool opens;
        };
        // The changes start from a valid round 2. For example, the second case seats 9 from pod 2
        // against 8 from pod 1 at table 5, which the fixture leaves free.
        const Case cases[] = {
            {"round completed", [](TournamentData &d) { d.roundStatus.currentRound = 1; }, {855}, false},
            {"paired across pods", [](TournamentData &d) { pairAt(d, 2, 5, 9, 8); }, {857}, false},
            {"results entered",
             [](TournamentData &d) {
                 d.matches.setValue(2, MatchTable::GamesWonA, 1, 2);
                 d.roundStatus.resultsRound = 2;
             },
             {856},
             true},
            {"dropped after the pairing", [](TournamentData &d) { d.players[16].status = 2; }, {858}, true},
        };
        for (const Case &c : cases) {
            Program program;
            // The change has to come before open, which writes the data to disk and loads the
            // session from there.
            TournamentData event = roundTwoWithByedPod();
            c.change(event);
            QVERIFY2(program.open(event), c.name);
            for (int message : c.messages)
                program.fixture.prompter.expect(message);
            program.run("mnu_fp4");
            QVERIFY2(program.fixture.prompter.verify(), qPrintable(QString::fromLatin1(c.name) + program.problems()));
            QVERIFY2((program.window() != nullptr) == c.opens, c.name);
        }
    }

    // The grid shows its headings and a name as long as a name is shown
    // (28 characters) whole, without a sideways scroll bar.
    void gridShowsLongNamesWhole()
    {
        Program program;
        TournamentData event = roundTwoWithByedPod();
        // Player 1 belongs to pod 1, the pod shown first, so the long name is in the grid without
        // changing pods.
        event.players[1].displayName = QStringLiteral("Wolkenstein-Montgomery, Maxi");
        QVERIFY(program.open(event));
        program.run("mnu_fp4");
        QVERIFY(program.window() != nullptr);
        const QStringList cut = cutTexts(*program.grid());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    // One window is used for three saves, and each step starts from the pairs the step before it
    // left behind. The order of the steps therefore matters.
    void aByedPodPairedByHandAndSaved()
    {
        Program program;
        QVERIFY(program.open(roundTwoWithByedPod()));
        program.run("mnu_fp4");
        QVERIFY2(program.fixture.prompter.verify(), qPrintable(program.problems()));
        QVERIFY(program.window() != nullptr);
        // Pod 1 is shown with its pairs; "&Next bye'd pod" goes to pod 2.
        QCOMPARE(program.grid()->item(0, 0)->text(), QStringLiteral("1"));
        QCOMPARE(program.opponentCell(1), QStringLiteral("3"));
        auto *next = program.window()->findChild<QPushButton *>(QStringLiteral("Command6"));
        QVERIFY(next->isVisible());
        program.click("Command6");
        QCOMPARE(program.grid()->item(0, 0)->text(), QStringLiteral("2"));
        for (int p = 9; p <= 16; ++p)
            QCOMPARE(program.opponentCell(p), QStringLiteral("Bye"));

        // 9 met 10 in round 1: refused with the warning, both unpaired.
        program.drag(9, 10);
        const QString warning = program.window()->findChild<QLabel *>(QStringLiteral("Label2"))->text();
        QCOMPARE(warning, QStringLiteral("9 Player 9 met 10 Player 10 in round 1"));
        QCOMPARE(program.opponentCell(9), QString());
        // Saving now would bye players who could still meet.
        program.fixture.prompter.expect(1686);
        program.click("Command3");
        QVERIFY2(program.fixture.prompter.verify(), qPrintable(program.problems()));
        // A completed save adds this line to the log, as checked further down. Its absence shows
        // that message 1686 ended the attempt before anything was logged.
        QVERIFY(!readFile(program.file("log.dat")).contains("Ordered pairing round"));

        // Round 1 paired 9-10, 11-12, 13-14 and 15-16, so none of these four pairs has met.
        const int pairs[4][2] = {{9, 11}, {10, 12}, {13, 15}, {14, 16}};
        for (const auto &pair : pairs)
            program.drag(pair[0], pair[1]);
        // Read from the player dropped onto, to show that one drag fills in both rows.
        QCOMPARE(program.opponentCell(11), QStringLiteral("9"));
        program.fixture.prompter.expect(822);
        program.click("Command3");
        QVERIFY2(program.fixture.prompter.verify(), qPrintable(program.problems()));

        // The files: pod 2 at the free tables 5 to 8, opponents both ways, no byes; pod 1 unchanged.
        TournamentData d = program.saved();
        QCOMPARE(d.roundStatus.currentRound, 2);
        // Saving pairs does not complete a round, so round 1 remains the last one completed.
        QCOMPARE(d.roundStatus.roundsCompleted, 1);
        for (int t = 1; t <= 8; ++t)
            QCOMPARE(d.matches.value(2, MatchTable::TableUsed, t), t);
        for (const auto &pair : pairs) {
            QCOMPARE(d.schedule.opponent(2, pair[0]), pair[1]);
            QCOMPARE(d.schedule.opponent(2, pair[1]), pair[0]);
            // A bye is worth 3 points here, as player 16 shows later, so pairing a player by hand
            // must take those points away again.
            QCOMPARE(d.schedule.matchPoints(2, pair[0]), 0);
        }
        // Which pair sits at which table is left open. Whoever is in seat A must be a pod 2 player
        // whose scheduled opponent is in seat B of the same table.
        for (int t = 5; t <= 8; ++t) {
            const int a = d.matches.value(2, MatchTable::PlayerA, t);
            QVERIFY(a >= 9 && a <= 16);
            QCOMPARE(d.schedule.opponent(2, a), d.matches.value(2, MatchTable::PlayerB, t));
        }
        QCOMPARE(d.matches.value(2, MatchTable::PlayerA, 1), 1);
        QCOMPARE(d.matches.value(2, MatchTable::PlayerB, 1), 3);
        QVERIFY(readFile(program.file("log.dat")).contains("Ordered pairing round 2 Pod 2 "));

        // Pod 2 again as three pairs and two byes for 15 and 16, who met:
        // the table that gets no pair is freed.
        const int fewer[3][2] = {{9, 11}, {10, 13}, {12, 14}};
        // Dragging players who already have opponents sets those opponents free. 10 onto 13 breaks
        // up 10-12 and 13-15, then 12 onto 14 breaks up 14-16, which leaves just 15 and 16.
        for (const auto &pair : fewer)
            program.drag(pair[0], pair[1]);
        program.drag(15, 16); // refused: they met
        QCOMPARE(program.opponentCell(15), QString());
        QCOMPARE(program.opponentCell(16), QString());
        program.fixture.prompter.expect(822);
        // Two players are unpaired again, but these two have met, so the save goes through with
        // 822 where 1686 came before.
        program.click("Command3");
        QVERIFY2(program.fixture.prompter.verify(), qPrintable(program.problems()));
        QVERIFY(program.fixture.prompter.problems().isEmpty());
        d = program.saved();
        int used = 0;
        for (int t = 1; t <= 8; ++t) {
            const bool isUsed = d.matches.isUsed(2, t);
            used += isUsed ? 1 : 0;
            // No used table without players.
            QCOMPARE(isUsed, d.matches.value(2, MatchTable::PlayerA, t) > 0);
        }
        // Four tables of pod 1 plus three of pod 2.
        QCOMPARE(used, 7);
        QCOMPARE(d.schedule.opponent(2, 15), ByeOpponent);
        QCOMPARE(d.schedule.opponent(2, 16), ByeOpponent);
        // The points for the bye come back along with the bye itself.
        QCOMPARE(d.schedule.matchPoints(2, 16), 3);
        for (const auto &pair : fewer)
            QCOMPARE(d.schedule.opponent(2, pair[0]), pair[1]);
        // Pod 1 as three new pairs with byes for 1 and 2, who met: table 1
        // keeps a pair, the freed tables hold nobody.
        auto *podBox = program.window()->findChild<QLineEdit *>(QStringLiteral("Text1"));
        podBox->setText(QStringLiteral("1"));
        program.click("Command1");
        // Pod 1 must be on display before the drags, since rows are found only among the players
        // shown.
        QCOMPARE(program.grid()->item(0, 0)->text(), QStringLiteral("1"));
        const int newPairs[3][2] = {{3, 6}, {4, 7}, {5, 8}};
        // Starting from 1-3, 2-4, 5-7 and 6-8, dragging 3 onto 6 frees 1 and 8, and 4 onto 7 frees
        // 2 and 5. The last drag joins 5 and 8, so 1 and 2 remain.
        for (const auto &pair : newPairs)
            program.drag(pair[0], pair[1]);
        QCOMPARE(program.opponentCell(1), QString());
        QCOMPARE(program.opponentCell(2), QString());
        program.fixture.prompter.expect(822);
        program.click("Command3");
        QVERIFY2(program.fixture.prompter.verify(), qPrintable(program.problems()));
        d = program.saved();
        used = 0;
        for (int t = 1; t <= 8; ++t) {
            const bool isUsed = d.matches.isUsed(2, t);
            used += isUsed ? 1 : 0;
            QCOMPARE(isUsed, d.matches.value(2, MatchTable::PlayerA, t) > 0);
        }
        // Three pairs in each pod now.
        QCOMPARE(used, 6);
        QVERIFY(d.matches.isUsed(2, 1));
        QCOMPARE(d.schedule.opponent(2, 1), ByeOpponent);
        for (const auto &pair : newPairs)
            QCOMPARE(d.schedule.opponent(2, pair[1]), pair[0]);
        QCOMPARE(d.roundStatus.currentRound, 2);
        // Results for the six tables complete the round.
        TournamentData &live = program.fixture.session.mutableData();
        // This works on the session's own data, not on the copy read from disk. Only used tables
        // get a result, so the round can complete only if the freed tables are not waited for.
        for (int t = 1; t <= 8; ++t)
            if (live.matches.isUsed(2, t))
                live.matches.setValue(2, MatchTable::GamesWonA, t, 2);
        program.fixture.session.bookkeeping().updateRoundStatus();
        QCOMPARE(live.roundStatus.roundsCompleted, 2);
    }

    void f7OpensItForEmergencyByes()
    {
        // Pod 2 (9-16) played a whole round robin in rounds 1 to 7; pod 1 met
        // only its round-1 partners. Round 8 cannot be paired in pod 2.
        TournamentData d = SessionFixture::roundOneWonByFirstSeats(16, 9);
        d.header.name = QStringLiteral("Draft");
        d.header.byePoints = 3;
        SessionFixture::seatTwoPodsOfEight(d);
        // Four tables over seven rounds make 28 pairings, which is every possible pair among eight
        // players exactly once.
        for (int round = 1; round <= 7; ++round) {
            // The circle method: 8 stays, the others turn.
            std::vector<int> ring{1, 2, 3, 4, 5, 6, 7};
            // In round 2 the ring reads 2 3 4 5 6 7 1, giving 2-8, 3-1, 4-7 and 5-6. With 8 added
            // these become 10-16, 11-9, 12-15 and 13-14.
            std::rotate(ring.begin(), ring.begin() + (round - 1), ring.end());
            const int robin[4][2] = {{ring[0], 8}, {ring[1], ring[6]}, {ring[2], ring[5]}, {ring[3], ring[4]}};
            for (int k = 0; k < 4; ++k) {
                // The first entry repeats the pod 1 pairs 1-2, 3-4, 5-6 and 7-8 in every round,
                // which leaves that pod plenty of new opponents for round 8.
                const int pairs[2][2] = {{2 * k + 1, 2 * k + 2}, {8 + robin[k][0], 8 + robin[k][1]}};
                for (int side = 0; side < 2; ++side) {
                    // Pod 1 takes tables 1 to 4 and pod 2 tables 5 to 8; side 1 with k = 2 gives
                    // table 7.
                    const int t = 4 * side + k + 1;
                    pairAt(d, round, t, pairs[side][0], pairs[side][1]);
                    d.matches.setValue(round, MatchTable::GamesWonA, t, 2);
                    // pairAt leaves the schedule alone, so both directions are entered here.
                    // Without them the players would not be on record as having met.
                    d.schedule.setOpponent(round, pairs[side][0], pairs[side][1]);
                    d.schedule.setOpponent(round, pairs[side][1], pairs[side][0]);
                }
            }
        }
        // With all seven rounds completed, the next draw is for round 8.
        d.roundStatus.currentRound = 7;
        d.roundStatus.roundsCompleted = 7;
        Program program;
        QVERIFY(program.open(d));
        program.run("the_draw");
        QVERIFY(program.pods->pairingWindow() != nullptr);
        program.fixture.prompter.expect(812);
        QTest::mouseClick(program.pods->pairingWindow()->findChild<QPushButton *>(QStringLiteral("Command1")),
                          Qt::LeftButton);
        QVERIFY2(program.fixture.prompter.verify(), qPrintable(program.problems()));
        // No menu command was run for this window; pairing the round opened it.
        QVERIFY(program.window() != nullptr);
        const TournamentData saved = program.saved();
        QCOMPARE(saved.roundStatus.currentRound, 8);
        // The byes are already on disk before anything is done in the ordered pairing window.
        for (int p = 9; p <= 16; ++p)
            QCOMPARE(saved.schedule.opponent(8, p), ByeOpponent);
        // Pod 2 holds bye'd players only: leaving asks first (Cancel stays).
        program.fixture.prompter.reset();
        program.fixture.prompter.expect(819, Prompter::Answer::Cancel);
        program.click("Command2");
        QVERIFY2(program.fixture.prompter.verify(), qPrintable(program.problems()));
        QVERIFY(program.window() != nullptr && program.window()->isVisible());
        program.fixture.prompter.reset();
        program.fixture.prompter.expect(819);
        program.click("Command2");
        QVERIFY2(program.fixture.prompter.verify(), qPrintable(program.problems()));
        // The window may go away only after the event loop has run, so the check is retried
        // instead of made once.
        QTRY_VERIFY(program.window() == nullptr);
        QVERIFY(readFile(program.file("log.dat")).contains("Ordered Pod Pairing round 8 exited with bye'd pods "));
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in a source file and not
// in a header.
SCV_WINDOW_TEST_MAIN(OrderedPodPairingWindowTest)
#include "OrderedPodPairingWindowTest.moc"
