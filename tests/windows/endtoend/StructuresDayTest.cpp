// The tournament structures the Create window offers beyond the plain Swiss,
// each run through the assembled program to its end: a single elimination
// of thirteen to its winner, a Swiss with tiebreaker points and one with
// two-role scoring over three rounds, and a Swiss cut to its top eight after
// round 3 and played on, and pairing on enrollment whose players arrive
// during round 1.

#include "TournamentDay.h"
#include "standings/StandingsEngine.h"
#include "support/TestsOwnWrites.h"

#include <QRadioButton>

using namespace scv;
using namespace scv::endtoend;

namespace {

void click(QWidget *window, const char *name)
{
    auto *button = window->findChild<QPushButton *>(QString::fromLatin1(name));
    QVERIFY2(button != nullptr, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

void type(QWidget *window, const char *name, const QString &text)
{
    auto *box = window->findChild<QLineEdit *>(QString::fromLatin1(name));
    QVERIFY2(box != nullptr, name);
    box->clear();
    QTest::keyClicks(box, text);
}

// Enrolls players named Player A, Player B ... with fresh membership numbers.
void enrollPlayers(Day &day, int count, int serial)
{
    QWidget *players = day.openPlayers();
    QVERIFY(players != nullptr);
    for (int i = 0; i < count; ++i) {
        // The byes box keeps its own value (read-only in a knock-out).
        type(players, "Text3", member(serial + i));
        type(players, "Text2", QStringLiteral("Player"));
        type(players, "Text10", QStringLiteral("Nilsen") + QChar(QLatin1Char('a' + i)));
        click(players, "Command1");
    }
    SCV_STEP_DONE(day, "enroll");
    QTest::keyClick(players, Qt::Key_Escape);
    QCOMPARE(day.data().playerCount(), count);
}

// Results Entry opens `window`; enter(t) enters table t; the last table
// completes the round and the window leaves by itself.
void enterRound(Day &day, const char *window, int round, const std::function<void(QWidget *, int)> &enter)
{
    day.trigger("kamp_res");
    QWidget *results = day.shown(window);
    QVERIFY2(results != nullptr, window);
    const int tables = day.tablesOf(round);
    QVERIFY(tables > 0);
    for (int t = 1; t <= tables; ++t) {
        type(results, "Text2", QString::number(t));
        enter(results, t);
        if (t == 1 && round == 1)
            day.screenshot(window);
    }
    SCV_STEP_DONE(day, "results entry");
    QTRY_VERIFY(!results->isVisible());
    QCOMPARE(day.data().roundStatus.roundsCompleted, round);
}

int activePlayers(const TournamentData &d)
{
    int active = 0;
    for (const PlayerRecord &p : d.players)
        active += p.status == PlayerStatus::Active ? 1 : 0;
    return active;
}

// The standings window opens, and its ranking follows the match points:
// every competitor ranked, nobody ahead of one with more points.
void checkStandings(Day &day, const TournamentData &onDisk)
{
    day.trigger("mnu_stilling");
    QVERIFY(day.shown("frmStilling") != nullptr);
    SCV_STEP_DONE(day, "show the standings");
    const Standings standings = refreshStandings(onDisk, StandingsRequest::current());
    QCOMPARE(standings.ranking.size(), onDisk.playerCount());
    for (qsizetype place = 1; place < standings.ranking.size(); ++place)
        QVERIFY(standings.ranking[place - 1].points >= standings.ranking[place].points);
    int most = 0;
    for (int p = 1; p <= onDisk.playerCount(); ++p) {
        int points = 0;
        for (int r = 1; r <= onDisk.roundStatus.roundsCompleted; ++r)
            points += onDisk.schedule.matchPoints(r, p);
        most = std::max(most, points);
    }
    QCOMPARE(int(standings.ranking.first().points), most);
}

} // namespace

class StructuresDayTest : public QObject
{
    Q_OBJECT

private slots:
    void singleEliminationOfThirteenToItsWinner()
    {
        Day day(13);
        SCV_DO(day.start());
        SCV_DO(day.create(QStringLiteral("Knock-out"), 7,
                          [](QWidget &creation) {
                              creation.findChild<QCheckBox *>(QStringLiteral("Check7"))->click();
                              creation.findChild<QCheckBox *>(QStringLiteral("Check2"))->click();
                          },
                          {1440}));
        QTest::keyClick(day.shown("cstaff"), Qt::Key_Escape);
        SCV_STEP_DONE(day, "open");
        QVERIFY(day.data().header.singleElimination);
        SCV_DO(enrollPlayers(day, 13, 100));

        // 13 players: 10 play round 1, 3 rest; then 8, 4, 2.
        const int tables[] = {5, 4, 2, 1};
        for (int round = 1; round <= 4; ++round) {
            if (round == 1)
                day.prompter.expect(190);
            day.trigger("the_draw");
            QWidget *pairing = day.shown("frmRunde3");
            QVERIFY(pairing != nullptr);
            day.prompter.expect(825);
            click(pairing, "Command1");
            SCV_STEP_DONE(day, "pairing");
            QCOMPARE(day.data().roundStatus.currentRound, round);
            QCOMPARE(day.data().header.rounds, 4);
            QCOMPARE(day.tablesOf(round), tables[round - 1]);
            // A and B take turns winning.
            SCV_DO(enterRound(day, "frmResult3", round,
                              [](QWidget *w, int t) { click(w, t % 2 == 1 ? "Command10" : "Command11"); }));
            QCOMPARE(activePlayers(day.data()), tables[round - 1] + (round == 1 ? 3 : 0));
        }
        const TournamentData onDisk = day.load();
        QCOMPARE(onDisk.roundStatus.roundsCompleted, 4);
        QCOMPARE(activePlayers(onDisk), 1);
        // The winner earned 2 points in every round he played after the first.
        int champion = 0;
        for (int p = 1; p <= 13; ++p)
            champion = onDisk.players[p].status == PlayerStatus::Active ? p : champion;
        QCOMPARE(onDisk.schedule.matchPoints(4, champion), 2);
        // Every loser is out after the round he lost.
        for (int p = 1; p <= 13; ++p) {
            if (p == champion)
                continue;
            const int out = onDisk.players[p].status;
            QVERIFY(out >= 1 && out <= 4);
            QCOMPARE(onDisk.schedule.matchPoints(out, p), 0);
            QVERIFY(onDisk.schedule.opponent(out, p) != ByeOpponent);
        }
        day.prompter.expect(92);
        day.trigger("the_draw");
        SCV_STEP_DONE(day, "the knock-out is over");
    }

    void tiebreakerPointsOverThreeRounds()
    {
        Day day(21);
        SCV_DO(day.start());
        SCV_DO(day.create(QStringLiteral("Wandgrove Open"), 3, [](QWidget &creation) {
            creation.findChild<QRadioButton *>(QStringLiteral("Option6"))->click();
        }));
        QTest::keyClick(day.shown("cstaff"), Qt::Key_Escape);
        SCV_STEP_DONE(day, "open");
        QCOMPARE(day.data().header.tiebreakerSystem, 2);
        SCV_DO(enrollPlayers(day, 8, 200));
        for (int round = 1; round <= 3; ++round) {
            SCV_DO(day.pair(round));
            // Table 1 is drawn, the others won by A with 10 tiebreaker points to 4.
            SCV_DO(enterRound(day, "frmResult3", round, [](QWidget *w, int t) {
                type(w, "Text3", t == 1 ? QStringLiteral("5") : QStringLiteral("10"));
                type(w, "Text4", t == 1 ? QStringLiteral("5") : QStringLiteral("4"));
                click(w, t == 1 ? "Command3" : "Command10");
            }));
        }
        const TournamentData onDisk = day.load();
        QCOMPARE(onDisk.roundStatus.roundsCompleted, 3);
        SCV_DO(day.checkNoRematch(onDisk, 3));
        for (int round = 1; round <= 3; ++round) {
            QCOMPARE(onDisk.matches.value(round, 4, 1), 905);
            QCOMPARE(onDisk.matches.value(round, 4, 2), 110);
            QCOMPARE(onDisk.matches.value(round, 5, 2), 4);
        }
        SCV_DO(checkStandings(day, onDisk));
    }

    void twoRoleScoringOverThreeRounds()
    {
        Day day(33);
        SCV_DO(day.start());
        SCV_DO(day.create(QStringLiteral("Cipherjack Cup"), 3, [&day](QWidget &creation) {
            creation.findChild<QCheckBox *>(QStringLiteral("Check1"))->click();
            day.prompter.expect(1626, Prompter::Answer::Yes);
        }));
        SCV_STEP_DONE(day, "open");
        QCOMPARE(day.data().header.twoRoleScoring, 1);
        SCV_DO(enrollPlayers(day, 6, 300));
        for (int round = 1; round <= 3; ++round) {
            SCV_DO(day.pair(round));
            // Table 1 a double loss in round 2; otherwise A wins game 1 10 to 4
            // and loses game 2 3 to 10 (2 and 4 points), or the mirror.
            SCV_DO(enterRound(day, "frmResult4", round, [round](QWidget *w, int t) {
                if (round == 2 && t == 1) {
                    click(w, "Command16");
                    return;
                }
                const bool aFirst = t % 2 == 1;
                type(w, "Text3", aFirst ? QStringLiteral("10") : QStringLiteral("4"));
                type(w, "Text5", aFirst ? QStringLiteral("4") : QStringLiteral("10"));
                type(w, "Text4", aFirst ? QStringLiteral("3") : QStringLiteral("10"));
                type(w, "Text7", aFirst ? QStringLiteral("10") : QStringLiteral("3"));
                click(w, "Command1");
            }));
        }
        const TournamentData onDisk = day.load();
        QCOMPARE(onDisk.roundStatus.roundsCompleted, 3);
        SCV_DO(day.checkNoRematch(onDisk, 3));
        QCOMPARE(onDisk.matches.value(2, 4, 1), 77);
        const int a = onDisk.matches.value(1, 2, 1);
        const int b = onDisk.matches.value(1, 3, 1);
        QCOMPARE(onDisk.matches.value(1, 6, 1), 410);
        QCOMPARE(onDisk.schedule.matchPoints(1, a), 2);
        QCOMPARE(onDisk.schedule.matchPoints(1, b), 4);
        QCOMPARE(activePlayers(onDisk), 6);
        SCV_DO(checkStandings(day, onDisk));
    }

    void swissCutToTopEightAndPlayedOn()
    {
        Day day(44);
        SCV_DO(day.start());
        SCV_DO(day.create(QStringLiteral("Cut Open"), 5));
        QTest::keyClick(day.shown("cstaff"), Qt::Key_Escape);
        SCV_STEP_DONE(day, "open");
        SCV_DO(enrollPlayers(day, 14, 400));
        using O = Day::Outcome;
        for (int round = 1; round <= 3; ++round) {
            SCV_DO(day.pair(round));
            SCV_DO(day.enterResults(round, [](int t) { return t % 3 == 0 ? O::Draw : O::WinA; }));
        }
        // Perform > Cut: the top eight go on.
        day.prompter.expectInput(128, QStringLiteral("8")).expect(136);
        day.trigger("selq");
        SCV_STEP_DONE(day, "cut");
        QWidget *options = day.shown("frmTieOpt");
        QVERIFY(options != nullptr);
        QTest::keyClick(options, Qt::Key_Escape);
        SCV_STEP_DONE(day, "tiebreaker options");
        QCOMPARE(activePlayers(day.data()), 8);
        QCOMPARE(day.data().roundStatus.cutRound, 3);
        QCOMPARE(day.data().header.cutSize, 8);
        QVERIFY(day.logTexts().contains(QStringLiteral("Cut with 8 players performed after round 3 ")));

        for (int round = 4; round <= 5; ++round) {
            // Among the eight left, round 5 cannot avoid every rematch: the
            // pairing says so.
            if (round == 5)
                day.prompter.expect(718);
            SCV_DO(day.pair(round));
            QCOMPARE(day.tablesOf(round), 4);
            SCV_DO(day.enterResults(round, [](int) { return O::WinA; }));
        }
        const TournamentData onDisk = day.load();
        QCOMPARE(onDisk.roundStatus.roundsCompleted, 5);
        // Only the eight who made the cut played on.
        for (int p = 1; p <= 14; ++p) {
            const bool playedOn = onDisk.schedule.opponent(4, p) != 0;
            QCOMPARE(playedOn, onDisk.players[p].status == PlayerStatus::Active);
        }
        SCV_DO(checkStandings(day, onDisk));
    }
    void pairingOnEnrollmentWithPlayersArrivingDuringRoundOne()
    {
        Day day(55);
        SCV_DO(day.start());
        SCV_DO(day.create(QStringLiteral("Enrollment Day"), 3, [](QWidget &creation) {
            creation.findChild<QCheckBox *>(QStringLiteral("Check9"))->click();
        }));
        QTest::keyClick(day.shown("cstaff"), Qt::Key_Escape);
        SCV_STEP_DONE(day, "open");
        QCOMPARE(day.data().header.pairingOnEnrollment, 1);
        // Before any pre-registration the window refuses.
        day.prompter.expect(711);
        day.trigger("mnu_kampres2");
        SCV_STEP_DONE(day, "no pre-registrations");

        // The pre-registration file with numbers and seats, as the
        // organiser's import leaves it (the import itself is not built).
        TournamentData d = day.load();
        for (int n = 1; n <= 10; ++n) {
            PreRegistration pre;
            pre.number = n;
            pre.seat = n;
            pre.firstName = QStringLiteral("Guest");
            pre.lastName = QString(QLatin1Char('A' + n - 1));
            pre.displayName = pre.firstName + QLatin1Char(' ') + pre.lastName;
            pre.membershipNumber = FileVariant::fromText(member(500 + n));
            d.preRegistrations.append(pre);
        }
        {
            const TestsOwnWrites fixture;
            QVERIFY(TournamentFiles(TextCodec(TextCodec::CodePage::Windows1252)).savePreRegistrations(d));
        }
        day.session().reloadPreRegistrations();
        // Results Entry is not the way into round 1: its item gives way.
        QVERIFY(!day.main().action(QStringLiteral("kamp_res"))->isVisible());

        day.trigger("mnu_kampres2");
        QWidget *window = day.shown("frmResult2");
        QVERIFY(window != nullptr);
        // F1 shows the window's help in the Info window.
        QTest::keyClick(window->findChild<QLineEdit *>(QStringLiteral("Text1")), Qt::Key_F1);
        QVERIFY(day.shown("frmInfo") != nullptr);
        window->activateWindow();
        auto *waiting = window->findChild<QLineEdit *>(QStringLiteral("Text8"));
        QCOMPARE(waiting->text(), QStringLiteral("10"));
        // The players arrive table by table: 1 beats 2, 3 beats 4 2-1, 5 rests.
        const auto result = [&](int winner, int loser, const char *hotKey) {
            type(window, "Text1", QString::number(winner));
            type(window, "Text2", QString::number(loser));
            click(window, hotKey);
        };
        result(1, 2, "Command3");
        result(3, 4, "Command4");
        type(window, "Text6", QStringLiteral("5"));
        click(window, "Command1");
        QCOMPARE(window->findChild<QLineEdit *>(QStringLiteral("Text7"))->text(), QStringLiteral("5"));
        QCOMPARE(waiting->text(), QStringLiteral("5"));
        SCV_STEP_DONE(day, "first arrivals");
        // Every caption shows whole beside the names of the numbers typed.
        type(window, "Text1", QStringLiteral("6"));
        type(window, "Text2", QStringLiteral("7"));
        day.screenshot("frmResult2");
        const QStringList cut = cutTexts(*window);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
        type(window, "Text1", QString());
        type(window, "Text2", QString());
        // The window is closed and opened again; later arrivals follow. Its
        // files say, as the records do, that round 1 has results.
        QTest::keyClick(window, Qt::Key_Escape);
        QCOMPARE(day.load().roundStatus.resultsRound, 1);
        QCOMPARE(day.data().roundStatus.resultsRound, 1);
        day.trigger("mnu_kampres2");
        window = day.shown("frmResult2");
        QVERIFY(window != nullptr);
        QCOMPARE(window->findChild<QLineEdit *>(QStringLiteral("Text7"))->text(), QStringLiteral("5"));
        result(6, 7, "Command3");
        result(8, 9, "Command3");
        day.prompter.expect(1127).expect(1128);
        click(window, "Command8");
        SCV_STEP_DONE(day, "end of round 1");
        QCOMPARE(day.data().roundStatus.roundsCompleted, 1);
        QCOMPARE(activePlayers(day.data()), 9);
        QCOMPARE(day.data().players[10].status, PlayerStatus::Deleted);
        QVERIFY(day.logTexts().contains(QStringLiteral("Pairing on Enrollment completed ")));

        using O = Day::Outcome;
        for (int round = 2; round <= 3; ++round) {
            SCV_DO(day.pair(round));
            QCOMPARE(day.tablesOf(round), 4);
            SCV_DO(day.enterResults(round, [](int t) { return t % 2 == 0 ? O::WinB : O::WinA; }));
        }
        const TournamentData onDisk = day.load();
        QCOMPARE(onDisk.roundStatus.roundsCompleted, 3);
        QCOMPARE(onDisk.matches.value(1, 2, 2), 3);
        QCOMPARE(onDisk.matches.value(1, 4, 2), 2);
        QCOMPARE(onDisk.schedule.opponent(1, 5), ByeOpponent);
        SCV_DO(day.checkNoRematch(onDisk, 3));
        SCV_DO(checkStandings(day, onDisk));
    }
};

SCV_WINDOW_TEST_MAIN(StructuresDayTest)
#include "StructuresDayTest.moc"
