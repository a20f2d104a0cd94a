// Results entered in an unfinished round wait in its journals; an
// interruption leaves them nowhere else. Each command that rewrites the
// round (Restore Previous Pairings, Ordered Pairing, Ordered Pod Pairing,
// Ordered Team Pairing, the Special Editor and the Special Team Editor) then
// changes it; the tournament is closed and opened again, and the results
// window, whose opening replays the journals, must show exactly what the
// command saved: no old result on a new pair, no cleared result come back,
// and no result of a pair the command left alone lost.

#include "files/MatchResult.h"
#include "pairing/OrderedPairing.h"
#include "pairing/OrderedPodPairing.h"
#include "pairing/OrderedTeamPairing.h"
#include "pairing/PairingRestore.h"
#include "pairing/TeamBoards.h"
#include "results/SpecialEditor.h"
#include "session/RoundBookkeeping.h"
#include "support/ResultsBench.h"
#include "support/SeededRandom.h"
#include "support/WindowTest.h"
#include "windows/results/ResultsEntryWindow.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>
#include <functional>
#include <memory>

using namespace scv;

namespace {

using Answer = Prompter::Answer;
using Pair = std::pair<int, int>;

// The pairs of round 2 as the results are entered: 1-3, 2-4, 5-7, 6-8.
const QList<Pair> RoundTwo = {{1, 3}, {2, 4}, {5, 7}, {6, 8}};

void pairRound(TournamentData &d, int round, const QList<Pair> &pairs)
{
    const bool team = d.header.teamEvent != 0;
    MatchTable &table = team ? d.teamMatches : d.matches;
    for (int t = 1; t <= pairs.size(); ++t) {
        table.setValue(round, MatchTable::TableUsed, t, t);
        table.setValue(round, MatchTable::PlayerA, t, pairs[t - 1].first);
        table.setValue(round, MatchTable::PlayerB, t, pairs[t - 1].second);
        for (int item = MatchTable::GamesWonA; item <= MatchTable::GamesDrawn; ++item)
            table.setValue(round, item, t, 0);
    }
    if (team)
        TeamBoards::derive(d, round);
}

// Eight players (or teams of two): round 1 (1-2, 3-4, 5-6, 7-8) won 2-0 by
// the first seat and completed; round 2 paired as `second`.
PairedEvent eightEntrants(int teamSize, bool pods, QList<Pair> second)
{
    PairedEvent shape;
    shape.entrants = 8;
    shape.teamSize = teamSize;
    shape.adjust = [=](TournamentData &d) {
        if (teamSize > 0)
            TeamBoards::derive(d, 1);
        for (int t = 1; t <= 4; ++t)
            MatchResult::store(d, 1, t, {2, 0, 0});
        pairRound(d, 2, second);
        d.roundStatus.currentRound = 2;
        d.roundStatus.roundsCompleted = 1;
        d.roundStatus.resultsRound = 1;
        if (pods) {
            // Two pods from round 1: players 1-4 and 5-8.
            d.roundStatus.draftPods = 1;
            d.roundStatus.podCount = 2;
            d.pods.reset(2);
            for (int pod = 1; pod <= 2; ++pod) {
                for (int seat = 1; seat <= 4; ++seat) {
                    const int player = 4 * (pod - 1) + seat;
                    d.pods.setItem(pod, PodTable::FirstSeat + seat - 1, player);
                    d.players[player].podNumber = pod;
                }
                d.pods.setItem(pod, PodTable::SeatedCount, 4);
            }
            d.pods.setItem(1, PodTable::Extra, 1);
        }
    };
    return shape;
}

template <typename T> T *child(QWidget &window, const char *name)
{
    T *widget = window.findChild<T *>(QString::fromLatin1(name));
    if (widget == nullptr)
        qFatal("no control %s", name);
    return widget;
}

// Types a result as the organiser does: the table, both scores, Enter.
void typeResult(ResultsEntryWindow &window, int table, int a, int b)
{
    auto *tableBox = child<QLineEdit>(window, "Text2");
    QTest::keyClicks(tableBox, QString::number(table));
    child<QLineEdit>(window, "Text3")->clear();
    child<QLineEdit>(window, "Text4")->clear();
    QTest::keyClicks(child<QLineEdit>(window, "Text3"), QString::number(a));
    QTest::keyClicks(child<QLineEdit>(window, "Text4"), QString::number(b));
    QTest::keyClick(tableBox, Qt::Key_Return);
}

// The result of the table (match) of round 2 that seats pair, as items 4 to
// 6 seen from pair.first; nullopt when no table seats it.
std::optional<QList<int>> resultOf(const TournamentData &d, const Pair &pair)
{
    const MatchTable &table = d.header.teamEvent != 0 ? d.teamMatches : d.matches;
    for (int t = 1; t <= 4; ++t) {
        const int a = table.value(2, MatchTable::PlayerA, t);
        const int b = table.value(2, MatchTable::PlayerB, t);
        if (!table.isUsed(2, t) || std::minmax(a, b) != std::minmax(pair.first, pair.second))
            continue;
        const int wonA = table.value(2, MatchTable::GamesWonA, t);
        const int wonB = table.value(2, MatchTable::GamesWonB, t);
        const bool reversed = a != pair.first;
        return QList<int>{reversed ? wonB : wonA, reversed ? wonA : wonB, table.value(2, MatchTable::GamesDrawn, t)};
    }
    return std::nullopt;
}

struct Case
{
    int teamSize = 0;
    bool pods = false;
    // Round 2 as the files hold it before the results are entered.
    QList<Pair> second = RoundTwo;
    // Anything the command needs before the results (a pairing backup).
    std::function<void(ResultsBench &, TournamentSession &)> before;
    // The command, with its questions scripted.
    std::function<void(ResultsBench &, TournamentSession &)> command;
    // Round 2 after the command: each pair and its result (empty: none).
    QList<std::pair<Pair, QList<int>>> expected;
};

using CaseSetup = std::function<Case()>;

} // namespace

Q_DECLARE_METATYPE(CaseSetup)

class RoundRewriteJournalsTest : public QObject
{
    Q_OBJECT

private slots:
    void windowShowsWhatTheCommandSaved_data()
    {
        QTest::addColumn<CaseSetup>("setup");
        const QList<int> none;
        const QList<int> kept = {2, 1, 0}; // 5 beat 7 by 2-1, only in the journals

        QTest::newRow("Restore Previous Pairings") << CaseSetup([=] {
            Case c;
            // The round was paired 1-4, 2-3, 5-8, 6-7 first; Pairing kept it
            // in its backup and paired the round anew.
            c.second = {{1, 4}, {2, 3}, {5, 8}, {6, 7}};
            c.before = [](ResultsBench &, TournamentSession &session) {
                QVERIFY(session.bookkeeping().backUpAndDeletePairing().ok());
                pairRound(session.mutableData(), 2, RoundTwo);
                QVERIFY(session.saveMatchTables().ok());
                session.bookkeeping().updateRoundStatus();
                QCOMPARE(session.data().roundStatus.currentRound, 2);
            };
            c.command = [](ResultsBench &bench, TournamentSession &session) {
                bench.prompter.expect(81).expect(84);
                QVERIFY(PairingRestore(session, bench.prompter, bench.catalogue).run());
            };
            c.expected = {{{1, 4}, none}, {{2, 3}, none}, {{5, 8}, none}, {{6, 7}, none}};
            return c;
        });
        QTest::newRow("Ordered Pairing") << CaseSetup([=] {
            Case c;
            c.command = [](ResultsBench &bench, TournamentSession &session) {
                bench.prompter.expect(118, Answer::Yes).expect(323);
                QVERIFY(OrderedPairing::prepare(session, bench.prompter, bench.catalogue));
                OrderedPairing pairing(session, bench.prompter, bench.catalogue);
                pairing.unpair(1);
                pairing.unpair(2);
                QVERIFY(pairing.enterPair(1, 1, 4).done);
                QVERIFY(pairing.enterPair(2, 2, 3).done);
                bench.prompter.expect(153);
                QCOMPARE(pairing.save(), OrderedPairing::SaveOutcome::Saved);
            };
            c.expected = {{{1, 4}, none}, {{2, 3}, none}, {{5, 7}, kept}, {{6, 8}, none}};
            return c;
        });
        QTest::newRow("Ordered Pod Pairing") << CaseSetup([=] {
            Case c;
            c.pods = true;
            c.command = [](ResultsBench &bench, TournamentSession &session) {
                SeededRandom random(3);
                OrderedPodPairing pairing(session, bench.prompter, bench.catalogue, random);
                pairing.load(false);
                const auto rowOf = [&](int player) {
                    for (int r = 1; r <= 8; ++r)
                        if (pairing.rows()[std::size_t(r - 1)].player == player)
                            return r;
                    return 0;
                };
                pairing.pair(rowOf(1), rowOf(4));
                pairing.pair(rowOf(2), rowOf(3));
                bench.prompter.expect(822);
                QCOMPARE(pairing.save(), OrderedPodPairing::SaveOutcome::Saved);
            };
            c.expected = {{{1, 4}, none}, {{2, 3}, none}, {{5, 7}, kept}, {{6, 8}, none}};
            return c;
        });
        QTest::newRow("Ordered Team Pairing") << CaseSetup([=] {
            Case c;
            c.teamSize = 2;
            c.command = [](ResultsBench &bench, TournamentSession &session) {
                OrderedTeamPairing pairing(session, bench.prompter, bench.catalogue);
                QCOMPARE(pairing.swapVertically(1, 2, true), OrderedTeamPairing::Swap::Done);
                bench.prompter.expect(1079);
                QVERIFY(pairing.save().ok());
            };
            c.expected = {{{1, 4}, none}, {{2, 3}, none}, {{5, 7}, kept}, {{6, 8}, none}};
            return c;
        });
        for (const int teamSize : {0, 2}) {
            const char *name = teamSize == 0 ? "Special Editor" : "Special Team Editor";
            QTest::newRow(name) << CaseSetup([=] {
                Case c;
                c.teamSize = teamSize;
                c.command = [teamSize](ResultsBench &bench, TournamentSession &session) {
                    SpecialEditor editor(session, bench.prompter, bench.catalogue,
                                         teamSize > 0 ? SpecialEditor::Kind::Teams : SpecialEditor::Kind::Players);
                    editor.begin();
                    QVERIFY(editor.setMode(SpecialEditor::Mode::EnterResults));
                    // Table 1's result cleared, table 3's corrected to 1-2.
                    SpecialEditor::Entry cleared{1, 1, 3, 0, 0, 0, 0, 0};
                    QVERIFY(editor.enter(2, cleared).done);
                    SpecialEditor::Entry corrected{3, 5, 7, 1, 2, 0, 0, 3};
                    QVERIFY(editor.enter(2, corrected).done);
                    QCOMPARE(editor.saveAndExit(2), SpecialEditor::SaveOutcome::Saved);
                };
                c.expected = {{{1, 3}, none}, {{2, 4}, none}, {{5, 7}, {1, 2, 0}}, {{6, 8}, none}};
                return c;
            });
        }
    }

    void windowShowsWhatTheCommandSaved()
    {
        QFETCH(CaseSetup, setup);
        const Case c = setup();
        ResultsBench bench;
        QVERIFY(bench.writeEvent(eightEntrants(c.teamSize, c.pods, c.second)));
        const QString matchFile = c.teamSize > 0 ? QStringLiteral("tamp.dat") : QStringLiteral("kamp.dat");
        const QString scheduleFile = c.teamSize > 0 ? QStringLiteral("tkem.dat") : QStringLiteral("skem.dat");
        const auto verified = [&] {
            const bool ok = bench.prompter.verify();
            if (!ok)
                qWarning("%s", qPrintable(bench.prompter.problems().join(QLatin1Char('\n'))));
            bench.prompter.reset();
            return ok;
        };
        {
            auto session = bench.open();
            QVERIFY(session);
            if (c.before)
                c.before(bench, *session);
            // 1 beats 3 at table 1 and 5 beats 7 at table 3; the program is
            // then interrupted: the results are in the journals only.
            ResultsEntryWindow window(*session, bench.prompter, bench.catalogue);
            window.show();
            typeResult(window, 1, 2, 0);
            typeResult(window, 3, 2, 1);
            QVERIFY(verified());
            QVERIFY(QFile::exists(bench.file(QStringLiteral("re02"))));
        }
        QByteArray savedMatches;
        QByteArray savedSchedules;
        {
            auto session = bench.open();
            QVERIFY(session);
            c.command(bench, *session);
            QVERIFY(verified());
            savedMatches = bench.read(matchFile);
            savedSchedules = bench.read(scheduleFile);
        }
        // What the command saved, read back as the next opening reads it.
        QStringList savedLines;
        {
            auto session = bench.open();
            QVERIFY(session);
            for (const auto &[pair, items] : c.expected) {
                const std::optional<QList<int>> found = resultOf(session->data(), pair);
                QVERIFY2(found, qPrintable(QStringLiteral("%1-%2 not paired").arg(pair.first).arg(pair.second)));
                QCOMPARE(*found, items.isEmpty() ? QList<int>({0, 0, 0}) : items);
            }
            for (int t = 1; t <= 4; ++t)
                savedLines << MatchResult::scoreLine(session->data(), 2, t, t);
        }
        auto session = bench.open();
        QVERIFY(session);
        ResultsEntryWindow window(*session, bench.prompter, bench.catalogue);
        window.show();
        QVERIFY(verified());
        child<QCheckBox>(window, "Check1")->click(); // every table with its score
        auto *list = child<QListWidget>(window, "List1");
        QStringList shown;
        for (int row = 0; row < list->count(); ++row)
            shown << list->item(row)->text();
        QCOMPARE(shown, savedLines);
        for (const auto &[pair, items] : c.expected)
            QCOMPARE(*resultOf(session->data(), pair), items.isEmpty() ? QList<int>({0, 0, 0}) : items);
        // Opening the window changed nothing the command saved, and no
        // journal is left to change it later.
        QCOMPARE(bench.read(matchFile), savedMatches);
        QCOMPARE(bench.read(scheduleFile), savedSchedules);
        QVERIFY(!QFile::exists(bench.file(QStringLiteral("re02"))));
        QVERIFY(!QFile::exists(bench.file(QStringLiteral("sk02"))));
    }
};

SCV_WINDOW_TEST_MAIN(RoundRewriteJournalsTest)
#include "RoundRewriteJournalsTest.moc"
