// A sanctioned Swiss of nine players through the windows: eight at the start,
// one of them with an awarded bye, so round 1 has an awarded and a regular
// bye; a late arrival after round 1 makes nine, with a regular bye in every
// later round; and a walk-in's placeholder number stops the electronic report.

#include "TournamentDay.h"

#include <QRadioButton>

using namespace scv;
using namespace scv::endtoend;

class SmallSwissDayTest : public QObject
{
    Q_OBJECT

private slots:
    void nineWithByesAndAPlaceholderNumber()
    {
        Day day(9);
        SCV_DO(day.start());
        SCV_DO(day.create(QStringLiteral("Club Night"), 3));
        QTest::keyClick(day.shown("cstaff"), Qt::Key_Escape);
        SCV_STEP_DONE(day, "open");

        QWidget *players = day.openPlayers();
        QVERIFY(players != nullptr);
        const QStringList first = {QStringLiteral("Ada"), QStringLiteral("Bo"), QStringLiteral("Cy"),
                                   QStringLiteral("Di"),  QStringLiteral("Ed"), QStringLiteral("Fi"),
                                   QStringLiteral("Gus")};
        for (int i = 0; i < first.size(); ++i)
            day.enroll(*players, member(40 + i), first[i], QStringLiteral("Nilsen"), i == 0 ? 1 : 0);
        day.enroll(*players, QStringLiteral("1"), QStringLiteral("Walk"), QStringLiteral("In")); // the JOE number
        SCV_STEP_DONE(day, "enroll");
        QTest::keyClick(players, Qt::Key_Escape);
        QCOMPARE(day.data().playerCount(), 8);
        QCOMPARE(day.data().players[1].awardedByes, 1);
        QCOMPARE(day.data().players[8].membershipNumber.toString(), QStringLiteral("JOE001"));

        using O = Day::Outcome;
        SCV_DO(day.pair(1));
        // Seven at three tables and a regular bye; the awarded bye is the eighth.
        QCOMPARE(day.tablesOf(1), 3);
        QCOMPARE(day.data().schedule.opponent(1, 1), ByeOpponent);
        int regularBye = 0;
        for (int p = 2; p <= 8; ++p)
            regularBye = day.data().schedule.opponent(1, p) == ByeOpponent ? p : regularBye;
        QVERIFY(regularBye != 0);
        SCV_DO(day.enterResults(1, [](int t) { return t == 2 ? O::Draw : O::WinA; }));

        // A late arrival after round 1, enrolled without a bye for the round missed.
        players = day.openPlayers();
        QVERIFY(players != nullptr);
        day.prompter.expect(956, Prompter::Answer::Ok); // choosing Enroll after round 1 asks first
        players->findChild<QRadioButton *>(QStringLiteral("Option4"))->click();
        day.prompter.expect(986, Prompter::Answer::No);
        day.enroll(*players, member(60), QStringLiteral("Late"), QStringLiteral("Comer"));
        SCV_STEP_DONE(day, "late entry");
        QTest::keyClick(players, Qt::Key_Escape);
        QCOMPARE(day.data().playerCount(), 9);
        QCOMPARE(day.data().schedule.opponent(1, 9), 0);

        for (int round = 2; round <= 3; ++round) {
            SCV_DO(day.pair(round));
            QCOMPARE(day.tablesOf(round), 4);
            int byes = 0;
            for (int p = 1; p <= 9; ++p)
                byes += day.data().schedule.opponent(round, p) == ByeOpponent ? 1 : 0;
            QCOMPARE(byes, 1);
            SCV_DO(day.enterResults(round, [](int t) { return t % 2 == 0 ? O::WinB : O::WinA; }));
        }
        const TournamentData onDisk = day.load();
        QCOMPARE(onDisk.roundStatus.roundsCompleted, 3);
        SCV_DO(day.checkNoRematch(onDisk, 3));
        // Nobody has two byes.
        for (int p = 1; p <= 9; ++p) {
            int byes = 0;
            for (int r = 1; r <= 3; ++r)
                byes += onDisk.schedule.opponent(r, p) == ByeOpponent ? 1 : 0;
            QVERIFY2(byes <= 1, qPrintable(onDisk.players[p].displayName));
        }

        SCV_DO(day.showAndPrintStandings(true));
        SCV_DO(day.fillEventInformation(QStringLiteral("01-02-00346"), 16));
        const QString reportFile = QDir(day.folders.root()).filePath(QStringLiteral("club.txt"));
        SCV_DO(day.makeReport(reportFile, 788));
        QCOMPARE(day.lastReportMessage, day.main().catalogue().message(788));
        QVERIFY(!QFile::exists(reportFile));
    }
};

SCV_WINDOW_TEST_MAIN(SmallSwissDayTest)
#include "SmallSwissDayTest.moc"
