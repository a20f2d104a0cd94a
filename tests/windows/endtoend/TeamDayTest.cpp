// A team tournament of two-player teams through the windows, as far as the
// program takes it today: created and opened as a team event; the teams
// themselves are entered in the team management window, which is not built
// yet, so the day stops there and the test reports itself skipped.

#include "TournamentDay.h"

using namespace scv;
using namespace scv::endtoend;

class TeamDayTest : public QObject
{
    Q_OBJECT

private slots:
    void teamsOfTwo()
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

        // Edit > Teams opens the team management window, where teams are entered.
        day.trigger("mnu_teams");
        SCV_STEP_DONE(day, "teams");
        if (day.shown("frmTeam3") == nullptr)
            QSKIP("The team management window (frmTeam3) is not built yet: teams cannot be entered");
    }
};

SCV_WINDOW_TEST_MAIN(TeamDayTest)
#include "TeamDayTest.moc"
