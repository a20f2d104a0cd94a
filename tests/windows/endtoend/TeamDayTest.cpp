// A team tournament of two-player teams through the windows: created and
// opened as a team event, six teams entered in the team management window,
// three rounds paired and played, and the team standings shown and printed.

#include "TournamentDay.h"

using namespace scv;
using namespace scv::endtoend;

class TeamDayTest : public QObject
{
    Q_OBJECT

private slots:
    void sixTeamsOfTwoToTheStandings()
    {
        Day day(2);
        SCV_DO(day.start());
        SCV_DO(day.create(QStringLiteral("Pairs Cup"), 3,
                          [](QWidget &creation) {
                              creation.findChild<QCheckBox *>(QStringLiteral("Check5"))->click();
                              auto *size = creation.findChild<QLineEdit *>(QStringLiteral("Text9"));
                              size->selectAll(); // typing over the 3 shown
                              QTest::keyClicks(size, QStringLiteral("2"));
                          },
                          {1409})); // opening a team tournament is confirmed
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
        const QStringList names = {QStringLiteral("Ash"),     QStringLiteral("Beech"), QStringLiteral("Cedar"),
                                   QStringLiteral("Dogwood"), QStringLiteral("Elm"),   QStringLiteral("Fir")};
        for (int t = 0; t < names.size(); ++t) {
            QTest::mouseClick(teams->findChild<QPushButton *>(QStringLiteral("Command16")), Qt::LeftButton);
            QWidget *form = day.shown("frmTeamN");
            QVERIFY(form != nullptr);
            const auto type = [form](const char *box, const QString &text) {
                auto *edit = form->findChild<QLineEdit *>(QString::fromLatin1(box));
                QVERIFY2(edit != nullptr, box);
                edit->clear();
                QTest::keyClicks(edit, text);
            };
            type("Text1", names[t]);
            type("Text2", QStringLiteral("no"));
            type("Text5", member(100 + 2 * t));
            type("Text6", names[t] + QStringLiteral("a"));
            type("Text7", QStringLiteral("Alder"));
            type("Text8", member(101 + 2 * t));
            type("Text9", names[t] + QStringLiteral("b"));
            type("Text10", QStringLiteral("Birch"));
            QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("Command4")), Qt::LeftButton);
            SCV_STEP_DONE(day, "enroll a team");
            QTRY_VERIFY(day.shown("frmTeamN") == nullptr);
        }
        QCOMPARE(day.data().teamCount(), 6);
        QCOMPARE(day.data().playerCount(), 12);
        QTest::mouseClick(teams->findChild<QPushButton *>(QStringLiteral("Command5")), Qt::LeftButton);
        SCV_STEP_DONE(day, "leave the teams window");

        using O = Day::Outcome;
        for (int round = 1; round <= 3; ++round) {
            SCV_DO(day.pair(round));
            QCOMPARE(day.tablesOf(round), 3);
            SCV_DO(day.enterResults(round, [round](int table) {
                if (round == 2 && table == 1)
                    return O::DoubleLoss;
                return table % 2 == 1 ? O::WinA : O::WinB;
            }));
        }
        const TournamentData onDisk = day.load();
        QCOMPARE(onDisk.roundStatus.roundsCompleted, 3);
        // No two teams met twice.
        QSet<QPair<int, int>> met;
        for (int r = 1; r <= 3; ++r) {
            for (int t = 1; t <= 3; ++t) {
                const int a = onDisk.teamMatches.value(r, MatchTable::PlayerA, t);
                const int b = onDisk.teamMatches.value(r, MatchTable::PlayerB, t);
                QVERIFY(a > 0 && b > 0);
                QVERIFY(!met.contains({qMin(a, b), qMax(a, b)}));
                met.insert({qMin(a, b), qMax(a, b)});
            }
        }
        SCV_DO(day.showAndPrintStandings(false));
        SCV_DO(day.checkGridShownWhole("frmStilling"));
    }
};

SCV_WINDOW_TEST_MAIN(TeamDayTest)
#include "TeamDayTest.moc"
