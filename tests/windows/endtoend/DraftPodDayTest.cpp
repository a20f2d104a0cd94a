// A draft-pod event of 24 players through the assembled program: created
// with draft pods, the pods made and saved in Pod Management, three rounds
// paired inside the pods and completed, the seat order printed, then changed
// to Swiss for round 4, which is paired; the files are checked at the end.

#include "TournamentDay.h"

using namespace scv;
using namespace scv::endtoend;

namespace {

// Perform > Pairing (F7) in a draft-pod event and the pod pairing window's
// "&Pair"; the pod pairing control follows.
void pairInPods(Day &day, int round)
{
    day.trigger("the_draw");
    QWidget *pairing = day.shown("frmRunde2");
    QVERIFY(pairing != nullptr);
    // The question is lined up before the click, because the click itself runs the pairing and
    // brings it up.
    day.prompter.expect(836);
    QTest::mouseClick(pairing->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
    SCV_STEP_DONE(day, "pod pairing");
    // The current round has already moved on once the pairing is done, before any result is
    // entered.
    QCOMPARE(day.data().roundStatus.currentRound, round);
    QWidget *control = day.shown("frmPbyPod");
    QVERIFY(control != nullptr);
    QTest::keyClick(control, Qt::Key_Escape);
}

} // namespace

// One long scenario rather than separate slots: each stage works on the event the stage before it
// left, so the steps can't be reordered or run alone.
class DraftPodDayTest : public QObject
{
    Q_OBJECT

private slots:
    void twentyFourInPodsThenSwiss()
    {
        // The 24 players fix the later figures: three pods of eight, and 12 tables in each round
        // with nobody left over.
        Day day(24);
        SCV_DO(day.start());
        SCV_DO(day.create(QStringLiteral("Draft Night"), 6, [](QWidget &creation) {
            auto *draft = creation.findChild<QCheckBox *>(QStringLiteral("Check4"));
            // A plain mouseClick hits the widget's centre, which can lie to the right of the box
            // and its label and do nothing; 6 pixels in, at half height, lands on the indicator.
            QTest::mouseClick(draft, Qt::LeftButton, {}, QPoint(6, draft->height() / 2));
            QVERIFY(draft->isChecked());
        }));
        // This window may or may not come up, so its absence is no failure.
        if (QWidget *info = day.shown("cstaff"))
            QTest::keyClick(info, Qt::Key_Escape);
        SCV_STEP_DONE(day, "open");
        QCOMPARE(day.data().roundStatus.draftPods, 1);

        QWidget *players = day.openPlayers();
        QVERIFY(players != nullptr);
        const QStringList names = {
            QStringLiteral("Ada"),  QStringLiteral("Bo"),  QStringLiteral("Cy"),     QStringLiteral("Di"),
            QStringLiteral("Ed"),   QStringLiteral("Fi"),  QStringLiteral("Gus"),    QStringLiteral("Hal"),
            QStringLiteral("Ivy"),  QStringLiteral("Jo"),  QStringLiteral("Kai"),    QStringLiteral("Liv"),
            QStringLiteral("Mo"),   QStringLiteral("Nel"), QStringLiteral("Oda"),    QStringLiteral("Pim"),
            QStringLiteral("Quin"), QStringLiteral("Rut"), QStringLiteral("Sol"),    QStringLiteral("Tor"),
            QStringLiteral("Uma"),  QStringLiteral("Vik"), QStringLiteral("Wenche"), QStringLiteral("Yan")};
        for (int i = 0; i < names.size(); ++i)
            day.enroll(*players, member(200 + i), names[i], QStringLiteral("Draftsen"));
        SCV_STEP_DONE(day, "enroll");
        QTest::keyClick(players, Qt::Key_Escape);
        QCOMPARE(day.data().playerCount(), 24);

        // Pod Management: three pods of eight made at random and saved.
        day.trigger("mnu_freepod");
        QWidget *management = day.shown("frmFreepod");
        QVERIFY(management != nullptr);
        day.prompter.expect(1530).expect(908);
        QTest::mouseClick(management->findChild<QPushButton *>(QStringLiteral("Command6")), Qt::LeftButton);
        SCV_STEP_DONE(day, "make new pods");
        day.prompter.expect(879);
        QTest::mouseClick(management->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        SCV_STEP_DONE(day, "save pods");
        // Polled, since the window may go only after further events have run.
        QTRY_VERIFY(day.shown("frmFreepod") == nullptr);
        // Loaded from the files, not taken from the program's memory, so the checks below also
        // prove the save.
        const TournamentData withPods = day.load();
        QCOMPARE(withPods.pods.count(), 3);
        for (int pod = 1; pod <= 3; ++pod) {
            QCOMPARE(withPods.pods.seated(pod), 8);
            // The seating is held twice, as pod and seat to player and as each player's pod
            // number; the two must agree. Pods and seats count from 1.
            for (int seat = 1; seat <= 8; ++seat)
                QCOMPARE(withPods.players[withPods.pods.seat(pod, seat)].podNumber, pod);
        }

        using O = Day::Outcome;
        for (int round = 1; round <= 3; ++round) {
            SCV_DO(pairInPods(day, round));
            QCOMPARE(day.tablesOf(round), 12);
            for (int t = 1; t <= 12; ++t) {
                const int a = day.data().matches.value(round, MatchTable::PlayerA, t);
                const int b = day.data().matches.value(round, MatchTable::PlayerB, t);
                QCOMPARE(day.data().players[a].podNumber, day.data().players[b].podNumber);
            }
            // B wins where table plus round divides by 3: tables 2, 5, 8 and 11 in round 1, then
            // 1, 4, 7 and 10, then 3, 6, 9 and 12. Each round thus has four B wins and eight A
            // wins.
            SCV_DO(day.enterResults(round, [round](int t) { return (t + round) % 3 == 0 ? O::WinB : O::WinA; }));
        }
        SCV_DO(day.checkNoRematch(day.load(), 3));

        // The seat order printed: pods 1 and 2 side by side, then pod 3, each
        // pod's players in their seats.
        const qsizetype jobs = day.printed.size();
        day.prompter.expectFont(QFont(QStringLiteral("Courier"), 10));
        day.trigger("mnu_ppod");
        SCV_STEP_DONE(day, "print the pods");
        QCOMPARE(day.printed.size(), jobs + 1);
        // The pages are joined into one list, so the search doesn't depend on where a page breaks.
        QStringList text;
        for (const QStringList &page : day.printed.constLast())
            text << page;
        const PodTable &pods = day.data().pods;
        // Only seat 1 carries the pod number, right-aligned in three places; the other seats have
        // three blanks there. Pod 2 gives two blanks, "2", a blank and the name.
        const auto side = [&](int pod, int seat) {
            return (seat == 1 ? QStringLiteral("%1").arg(pod, 3) : QStringLiteral("   ")) + QLatin1Char(' ') +
                   day.data().players[pods.seat(pod, seat)].displayName;
        };
        // Each search starts after the line found last, so the lines must come in seat order, and
        // pod 3 after the other two.
        qsizetype from = 0;
        for (int seat = 1; seat <= 8; ++seat) {
            // Pod 1's part is padded to 36 characters so that pod 2's starts in the same column on
            // each line. The search compares whole lines, so a difference in padding fails too.
            const QString line = side(1, seat).leftJustified(36) + side(2, seat);
            const qsizetype at = text.indexOf(line, from);
            QVERIFY2(at >= 0, qPrintable(line + QStringLiteral("\n") + text.join(QLatin1Char('\n'))));
            from = at + 1;
        }
        for (int seat = 1; seat <= 8; ++seat) {
            const qsizetype at = text.indexOf(side(3, seat), from);
            QVERIFY2(at >= 0, qPrintable(side(3, seat)));
            from = at + 1;
        }

        // Change to Swiss for round 4, paired by the Swiss window.
        day.prompter.expect(846).expect(849).expect(850);
        day.trigger("mnu_chtosw");
        SCV_STEP_DONE(day, "change to Swiss");
        SCV_DO(day.pair(4));
        QCOMPARE(day.tablesOf(4), 12);

        const TournamentData onDisk = day.load();
        QCOMPARE(onDisk.roundStatus.draftPods, 0);
        QCOMPARE(onDisk.roundStatus.podCount, 0);
        QCOMPARE(onDisk.roundStatus.currentRound, 4);
        // Round 4 is paired but has no results, so the completed rounds stay one behind the
        // current round.
        QCOMPARE(onDisk.roundStatus.roundsCompleted, 3);
        QVERIFY(onDisk.header.changedToSwiss);
        QVERIFY(!QFile::exists(day.dataFile("pod.dat")));
        // Covers the pod rounds as well: the Swiss pairing must not repeat a match played inside a
        // pod.
        SCV_DO(day.checkNoRematch(onDisk, 4));
        const QStringList log = day.logTexts();
        // The list is searched for a whole entry, so the blank at the end of the text counts.
        QVERIFY(log.contains(QStringLiteral("New pods created for round 1 ")));
        for (int round = 1; round <= 4; ++round)
            QVERIFY2(log.contains(QStringLiteral("Pairing of round %1 completed ").arg(round)),
                     qPrintable(log.join(QLatin1Char('\n'))));
    }
};

SCV_WINDOW_TEST_MAIN(DraftPodDayTest)
#include "DraftPodDayTest.moc"
