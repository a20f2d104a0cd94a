// Team tournaments through the windows: created and opened as team events,
// six teams of two (or three) entered in the team management window, three
// rounds paired and played; the team standings shown and printed, and the
// team pairings by match and by team shown and printed.

#include "TournamentDay.h"

#include <QFileInfo>

using namespace scv;
using namespace scv::endtoend;

// Drives two complete team tournaments through the program's own windows and checks the outcome in
// memory, on disk and in print. Each test builds its own Day, which holds the program, temporary
// folders, scripted prompter and printed jobs, so the two share no state. The order of steps is
// fixed: the data folder is chosen, the event created and opened, the teams entered, and then each
// round is paired before its results are typed. The pairs test ends with the saved matches and the
// standings, the trios test with printouts compared to stored text.
class TeamDayTest : public QObject
{
    Q_OBJECT

private slots:
    void sixTeamsOfTwoToTheStandings()
    {
        // The argument is the seed of the random source, not the team size, which is typed in the
        // creation window below.
        Day day(2);
        // A failed check inside a helper leaves only that helper; SCV_DO sees the failure and
        // leaves the test too.
        SCV_DO(day.start());
        // The callback runs after name and rounds are filled in and before the create button is
        // clicked.
        SCV_DO(day.create(QStringLiteral("Pairs Cup"), 3,
                          [](QWidget &creation) {
                              creation.findChild<QCheckBox *>(QStringLiteral("Check5"))->click();
                              auto *size = creation.findChild<QLineEdit *>(QStringLiteral("Text9"));
                              size->selectAll(); // typing over the 3 shown
                              QTest::keyClicks(size, QStringLiteral("2"));
                          },
                          {1409})); // opening a team tournament is confirmed
        // The information window may or may not come up on opening; it is closed only when shown.
        if (QWidget *info = day.shown("cstaff"))
            QTest::keyClick(info, Qt::Key_Escape);
        SCV_STEP_DONE(day, "open");
        QCOMPARE(day.data().header.teamEvent, 1);
        QCOMPARE(day.data().header.teamSize, 2);
        QCOMPARE(day.main().action(QStringLiteral("mnu_teams"))->text(), QStringLiteral("Teams"));
        QCOMPARE(day.main().action(QStringLiteral("mnu_pln"))->isVisible(), true);

        // Edit > Teams: six teams of two, each through "Add New Team" and enrolled at once.
        day.trigger("mnu_teams");
        QWidget *teams = day.shown("frmTeam3");
        QVERIFY(teams != nullptr);
        // Serials run from 100 + 2 * t + seat, so Ash gets 100 and 101 and Fir (t = 5) gets 110
        // and 111.
        SCV_DO(day.enterSixTeams(teams, QStringLiteral("no"), 100, {QStringLiteral("Alder"), QStringLiteral("Birch")}));
        QCOMPARE(day.data().teamCount(), 6);
        QCOMPARE(day.data().playerCount(), 12);
        QTest::mouseClick(teams->findChild<QPushButton *>(QStringLiteral("Command5")), Qt::LeftButton);
        SCV_STEP_DONE(day, "leave the teams window");

        using O = Day::Outcome;
        for (int round = 1; round <= 3; ++round) {
            SCV_DO(day.pair(round));
            // In a team event tablesOf() counts team matches, so six teams fill three tables.
            QCOMPARE(day.tablesOf(round), 3);
            // Team A wins at odd tables and team B at table 2, except for the double loss at table
            // 1 in round 2.
            SCV_DO(day.enterResults(round, [round](int table) {
                if (round == 2 && table == 1)
                    return O::DoubleLoss;
                return table % 2 == 1 ? O::WinA : O::WinB;
            }));
        }
        // Read back from the files without writing to them, so the checks below cover what was
        // saved, not what the session holds.
        const TournamentData onDisk = day.load();
        QCOMPARE(onDisk.roundStatus.roundsCompleted, 3);
        // No two teams met twice.
        QSet<QPair<int, int>> met;
        for (int r = 1; r <= 3; ++r) {
            for (int t = 1; t <= 3; ++t) {
                const int a = onDisk.teamMatches.value(r, MatchTable::PlayerA, t);
                const int b = onDisk.teamMatches.value(r, MatchTable::PlayerB, t);
                QVERIFY(a > 0 && b > 0);
                // The smaller number goes first in the key, so 5 against 2 and 2 against 5 both
                // count as (2, 5).
                QVERIFY(!met.contains({qMin(a, b), qMax(a, b)}));
                met.insert({qMin(a, b), qMax(a, b)});
            }
        }
        // No result drops a team, so the printout's question about dropped players is not
        // scripted.
        SCV_DO(day.showAndPrintStandings(false));
        SCV_DO(day.checkGridShownWhole("frmStilling"));
    }

    void sixTeamsOfThreeWithTheirTeamPairings()
    {
        Day day(3);
        SCV_DO(day.start());
        // The size box is left alone here: it already shows 3.
        SCV_DO(day.create(QStringLiteral("Trios Cup"), 3,
                          [](QWidget &creation) { creation.findChild<QCheckBox *>(QStringLiteral("Check5"))->click(); },
                          {1409}));
        if (QWidget *info = day.shown("cstaff"))
            QTest::keyClick(info, Qt::Key_Escape);
        SCV_STEP_DONE(day, "open");
        QCOMPARE(day.data().header.teamSize, 3);

        day.trigger("mnu_teams");
        QWidget *teams = day.shown("frmTeam3");
        QVERIFY(teams != nullptr);
        // All three seats share a last name; the first names differ by their final letter, as in
        // Asha, Ashb and Ashc.
        SCV_DO(day.enterSixTeams(teams, QStringLiteral("se"), 200,
                                 {QStringLiteral("Linden"), QStringLiteral("Linden"), QStringLiteral("Linden")}));
        QCOMPARE(day.data().teamCount(), 6);
        QCOMPARE(day.data().playerCount(), 18);
        day.screenshot("team-window-trios");
        QTest::mouseClick(teams->findChild<QPushButton *>(QStringLiteral("Command5")), Qt::LeftButton);
        SCV_STEP_DONE(day, "leave the teams window");

        using O = Day::Outcome;
        for (int round = 1; round <= 3; ++round) {
            SCV_DO(day.pair(round));
            // After a team pairing the pairings by match are shown.
            QVERIFY(day.shown("frmM1")->windowTitle().startsWith(QStringLiteral("Team pairings by match")));
            SCV_DO(day.enterResults(round, [](int table) { return table == 2 ? O::WinB : O::WinA; }));
        }

        // View and Print > Team Pairings, by match and by team, for round 3.
        const auto pick = [&day](const char *item) {
            day.trigger(item);
            QWidget *picker = day.shown("frmWR");
            QVERIFY(picker != nullptr);
            // Row 0 is the newest round, which is round 3 once three rounds are played.
            picker->findChild<QListWidget *>(QStringLiteral("List1"))->setCurrentRow(0);
            QTest::mouseClick(picker->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        };
        pick("mnu_pabt");
        QCOMPARE(day.shown("frmM1")->windowTitle(), QStringLiteral("Team pairings by match for round 3"));
        pick("mnu_pabtn");
        // The two spaces before the 3 belong to the expected title, which is compared exactly.
        QCOMPARE(day.shown("frmM2")->windowTitle(), QStringLiteral("Team pairings by team for round  3"));
        SCV_STEP_DONE(day, "view the team pairings");
        // One font answer is scripted for the two print commands that follow.
        day.prompter.expectFont(QFont(QStringLiteral("Courier"), 10));
        pick("pmnu_pabt");
        pick("pmnu_pabtn");
        SCV_STEP_DONE(day, "print the team pairings");
        // Checked before indexing; jobs are kept in print order, by match first and by team
        // second.
        QCOMPARE(day.printed.size(), 2);
        SCV_DO(compareGolden(day.printed[0], QStringLiteral("trios-team-pairings-by-match-r3.txt")));
        SCV_DO(compareGolden(day.printed[1], QStringLiteral("trios-team-pairings-by-team-r3.txt")));
    }

private:
    // The printed pages against tests/data/teams/<name>; SCV_REGENERATE_GOLDEN writes them.
    static void compareGolden(const QList<QStringList> &pages, const QString &name)
    {
        QStringList lines;
        // Pages [a, b] and [c] become "=== page ===", a, b, "=== page ===", c, one per line, so a
        // moved page break also shows as a difference.
        for (const QStringList &page : pages)
            lines << QStringLiteral("=== page ===") << page;
        const QString text = lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
        const QString path = QStringLiteral(SCV_SOURCE_TEST_DATA "/teams/") + name;
        // Being set is enough, whatever the value; the file is then overwritten and nothing is
        // compared.
        if (qEnvironmentVariableIsSet("SCV_REGENERATE_GOLDEN")) {
            QDir().mkpath(QFileInfo(path).path());
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(text.toUtf8());
            return;
        }
        QFile in(path);
        // Opened without text mode, so line endings count: the stored file must use bare line
        // feeds.
        QVERIFY2(in.open(QIODevice::ReadOnly), qPrintable(path));
        QCOMPARE(text, QString::fromUtf8(in.readAll()));
    }
};

SCV_WINDOW_TEST_MAIN(TeamDayTest)
#include "TeamDayTest.moc"
