// Every printout and the playoff read the current standings of the open
// tournament, as the program computes them: the printed pairings of a round
// in progress, the playoff seeds and the performance certificate, also after
// the organiser looked at the standings of an earlier round.

#include "TournamentDay.h"
#include "results/PlayoffBracketLayout.h"
#include "results/PlayoffPlacings.h"
#include "standings/StandingsEngine.h"
#include "support/FinishedTournament.h"

using namespace scv;
using namespace scv::endtoend;

namespace {

// Eight players, three rounds planned, two played: after round 1 players 1,
// 3, 5 and 7 lead with 3 points; after round 2 players 3 and 5 lead with 6.
FinishedTournament twoRoundsOfThree()
{
    FinishedTournament t(QStringLiteral("Standings Open"), 3);
    const char *names[][2] = {{"Ada", "Quist"}, {"Ivo", "Petrov"}, {"Cy", "Berg"},  {"Di", "Lund"},
                              {"Eva", "Moe"},   {"Fay", "Nes"},    {"Gus", "Dahl"}, {"Hal", "Aas"}};
    int serial = 1;
    for (const auto &name : names)
        t.player(QString::fromLatin1(name[0]), QString::fromLatin1(name[1]), member(serial++).toDouble());
    t.match(1, 1, 2, 2, 0).match(1, 3, 4, 2, 0).match(1, 5, 6, 2, 0).match(1, 7, 8, 2, 0);
    t.match(2, 1, 3, 0, 2).match(2, 5, 7, 2, 0).match(2, 2, 4, 2, 0).match(2, 6, 8, 2, 0);
    t.completed(2);
    Day::completeEventInformation(t.data.header);
    return t;
}

constexpr int Points[] = {0, 3, 3, 6, 0, 6, 3, 3, 0}; // by player, after round 2

// The same two rounds as a finished tournament of two rounds whose start
// points are carried: Hal (8), without a match point, brings 10.
FinishedTournament startPointsCarried()
{
    FinishedTournament t = twoRoundsOfThree();
    t.data.header.rounds = 2;
    t.data.roundStatus.startPointsCarried = 1;
    t.data.players[8].startPoints = 10;
    return t;
}

// Views the standings after round `round` through View > Special Standings >
// by a previous round.
void viewEarlierRound(Day &day, int round)
{
    day.trigger("mnu_standsel");
    QWidget *picker = day.shown("frmWR");
    QVERIFY(picker != nullptr);
    auto *rounds = picker->findChild<QListWidget *>(QStringLiteral("List1"));
    const int row = day.data().roundStatus.roundsCompleted - round;
    QVERIFY(row >= 0 && row < rounds->count());
    rounds->setCurrentRow(row);
    QTest::mouseClick(picker->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
    QWidget *standings = day.shown("frmStilling");
    QVERIFY(standings != nullptr);
    QVERIFY2(standings->windowTitle().endsWith(QString::number(round)), qPrintable(standings->windowTitle()));
}

} // namespace

class CurrentStandingsTest : public QObject
{
    Q_OBJECT

private slots:
    // F8 while round 3 is paired: every table shows both players' points.
    void printedPairingsOfARoundInProgressShowThePoints()
    {
        Day day(33);
        QVERIFY(twoRoundsOfThree().writeTo(day.folders.dataFolder(), QStringLiteral("CS01")));
        SCV_DO(day.start());
        SCV_DO(day.openFromList(QStringLiteral("CS01")));
        SCV_STEP_DONE(day, "open");
        SCV_DO(day.pair(3));
        day.prompter.expectFont(QFont(QStringLiteral("Courier New"), 12));
        const QStringList lines = day.printPicked("print_program1");
        SCV_STEP_DONE(day, "print the pairings");
        QVERIFY(!lines.isEmpty());
        const TournamentData &d = day.data();
        int tables = 0;
        for (int t = 1; t <= day.tablesOf(3); ++t) {
            const int a = d.matches.value(3, MatchTable::PlayerA, t);
            const int b = d.matches.value(3, MatchTable::PlayerB, t);
            const QString name = d.players[a].displayName;
            const auto line = std::find_if(lines.cbegin(), lines.cend(), [&](const QString &l) {
                return l.mid(6).startsWith(name + QLatin1Char(' '));
            });
            QVERIFY2(line != lines.cend(), qPrintable(name + QLatin1Char('\n') + lines.join(QLatin1Char('\n'))));
            // Column 67: "6-6", the points of both players before the round.
            QCOMPARE(line->mid(66).trimmed(), QStringLiteral("%1-%2").arg(Points[a]).arg(Points[b]));
            ++tables;
        }
        QCOMPARE(tables, 4);
    }

    // Playoff Pairing while the standings after round 1 are still on the
    // screen: the seeds are those of the standings after round 3, as
    // elim.dat holds them when the tournament is opened again.
    void playoffSeedsFromTheCompletedRoundsWhileAnEarlierRoundIsShown()
    {
        Day day(35);
        QVERIFY(twoRoundsOfThree().writeTo(day.folders.dataFolder(), QStringLiteral("CS03")));
        SCV_DO(day.start());
        SCV_DO(day.openFromList(QStringLiteral("CS03")));
        SCV_DO(day.pair(3));
        SCV_DO(day.enterResults(3, [](int) { return Day::Outcome::WinA; }));
        SCV_STEP_DONE(day, "round 3");
        const TournamentData onDisk = day.load();
        const QList<RankingPlace> current = refreshStandings(onDisk, StandingsRequest::current()).ranking;
        const QList<RankingPlace> afterOne = computeStandings(onDisk, StandingsRequest::afterRound(1)).ranking;
        QVERIFY(current[0].number != afterOne[0].number || current[1].number != afterOne[1].number);

        SCV_DO(viewEarlierRound(day, 1));
        SCV_STEP_DONE(day, "round 1 viewed");
        QVERIFY(!day.playOffTopEight({true, true, true, true, true, true, true}).isEmpty());
        SCV_STEP_DONE(day, "playoff");
        QVERIFY(day.shown("frmStilling") != nullptr);

        day.trigger("mnu_q");
        QVERIFY(!day.session().isOpen());
        SCV_DO(day.openFromList(QStringLiteral("CS03")));
        SCV_STEP_DONE(day, "reopened");
        const PlayoffBracket &bracket = day.data().playoff;
        QCOMPARE(bracket.size(), 8);
        for (int slot = 1; slot <= 8; ++slot)
            QCOMPARE(bracket.cell(slot, 2), current[PlayoffBracketLayout::seedOf(8, slot) - 1].number);
    }

    // With start points carried the certificate gives the place and points
    // that View > Standings shows, start points included.
    void theCertificateShowsThePlaceOfTheStandingsWindowWithStartPoints()
    {
        Day day(36);
        QVERIFY(startPointsCarried().writeTo(day.folders.dataFolder(), QStringLiteral("CS04")));
        SCV_DO(day.start());
        SCV_DO(day.openFromList(QStringLiteral("CS04")));
        day.trigger("mnu_stilling");
        SCV_STEP_DONE(day, "standings");
        auto *grid = day.shown("frmStilling")->findChild<QTableWidget *>(QStringLiteral("Grid1"));
        QVERIFY(grid != nullptr);
        QString place;
        QString points;
        for (int row = 2; row < grid->rowCount(); ++row) {
            if (grid->item(row, 1) != nullptr && grid->item(row, 1)->text().trimmed() == QLatin1String("8")) {
                place = grid->item(row, 0)->text().trimmed();
                points = grid->item(row, 3)->text().trimmed();
            }
        }
        // Ten start points put Hal above the six points of Cy and Eva.
        QCOMPARE(place, QStringLiteral("1"));
        QCOMPARE(points, QStringLiteral("10"));

        const qsizetype jobs = day.printed.size();
        day.prompter.expectInput(75, QStringLiteral("8"));
        day.prompter.expectFont(QFont(QStringLiteral("Courier New"), 12));
        day.prompter.expect(78, Prompter::Answer::No);
        day.trigger("mnu_pcer");
        SCV_STEP_DONE(day, "certificate");
        QCOMPARE(day.printed.size(), jobs + 1);
        const QStringList lines = day.printed.constLast().first();
        const MessageCatalogue &texts = day.main().catalogue();
        const QString ranking = texts.message(571) + place + texts.message(572) + points + texts.message(573);
        QVERIFY2(lines.contains(ranking), qPrintable(lines.join(u'\n')));
    }

    // The standings open while F7 pairs round 3 beside them, then while its
    // results complete it: their Current and Provisional buttons show as a
    // window opened at that moment shows them.
    void theOpenStandingsOfferTheirButtonsAsAFreshWindow()
    {
        Day day(37);
        QVERIFY(twoRoundsOfThree().writeTo(day.folders.dataFolder(), QStringLiteral("CS05")));
        SCV_DO(day.start());
        SCV_DO(day.openFromList(QStringLiteral("CS05")));
        day.trigger("mnu_stilling");
        QWidget *standings = day.shown("frmStilling");
        QVERIFY(standings != nullptr);
        const auto buttons = [&day] {
            QWidget *window = day.shown("frmStilling");
            if (window == nullptr)
                return QStringList{QStringLiteral("(the standings are gone)")};
            QStringList shown;
            for (const char *name : {"Command1", "Command2"})
                shown << QStringLiteral("%1 %2")
                             .arg(QString::fromLatin1(name))
                             .arg(window->findChild<QPushButton *>(QString::fromLatin1(name))->isVisibleTo(window));
            return shown;
        };
        const QStringList completed{QStringLiteral("Command1 0"), QStringLiteral("Command2 0")};
        const QStringList inProgress{QStringLiteral("Command1 1"), QStringLiteral("Command2 1")};
        QCOMPARE(buttons(), completed);

        SCV_DO(day.pair(3));
        SCV_STEP_DONE(day, "round 3 paired");
        QCOMPARE(day.shown("frmStilling"), standings);
        QCOMPARE(buttons(), inProgress);

        SCV_DO(day.enterResults(3, [](int) { return Day::Outcome::WinA; }));
        SCV_STEP_DONE(day, "round 3 completed");
        // Still open, the window hides them again, as one opened now does.
        if (QWidget *open = day.shown("frmStilling")) {
            QCOMPARE(buttons(), completed);
            open->parentWidget()->close();
            QTRY_VERIFY(day.shown("frmStilling") == nullptr);
        }
        day.trigger("mnu_stilling");
        QVERIFY(day.shown("frmStilling") != nullptr);
        QCOMPARE(buttons(), completed);
    }

    // The standings after round 1 viewed, then View > Standings: the playoff
    // seeds from the standings after round 3. The earlier round viewed and
    // its window closed: the Swiss winner's certificate shows his place, his
    // points after round 3 and the playoff.
    void playoffAndCertificateAfterAnEarlierRoundWasViewed()
    {
        Day day(34);
        QVERIFY(twoRoundsOfThree().writeTo(day.folders.dataFolder(), QStringLiteral("CS02")));
        SCV_DO(day.start());
        SCV_DO(day.openFromList(QStringLiteral("CS02")));
        SCV_DO(day.pair(3));
        SCV_DO(day.enterResults(3, [](int) { return Day::Outcome::WinA; }));
        SCV_STEP_DONE(day, "round 3");

        const TournamentData onDisk = day.load();
        const QList<RankingPlace> current = refreshStandings(onDisk, StandingsRequest::current()).ranking;
        const QList<RankingPlace> afterOne = computeStandings(onDisk, StandingsRequest::afterRound(1)).ranking;
        QCOMPARE(current.size(), 8);
        // The two orders differ at the top, so a seed from the wrong one shows.
        QVERIFY(current[0].number != afterOne[0].number || current[1].number != afterOne[1].number);

        SCV_DO(viewEarlierRound(day, 1));
        day.trigger("mnu_stilling");
        SCV_STEP_DONE(day, "standings");
        QVERIFY(!day.playOffTopEight({true, true, true, true, true, true, true}).isEmpty());
        SCV_STEP_DONE(day, "playoff");
        const PlayoffPlacings::Read bracket = PlayoffPlacings::readBracket(day.dataFile("elim.dat"), TextCodec());
        QVERIFY(bracket.complete);
        for (int slot = 1; slot <= 8; ++slot)
            QCOMPARE(bracket.bracket.cell(slot, 2), current[PlayoffBracketLayout::seedOf(8, slot) - 1].number);

        SCV_DO(viewEarlierRound(day, 1));
        day.shown("frmStilling")->parentWidget()->close(); // the close box
        QTRY_VERIFY(day.shown("frmStilling") == nullptr);
        SCV_STEP_DONE(day, "an earlier round viewed");

        const int winner = current[0].number;
        const qsizetype jobs = day.printed.size();
        day.prompter.expectInput(75, QString::number(winner));
        day.prompter.expectFont(QFont(QStringLiteral("Courier New"), 12));
        day.prompter.expect(78, Prompter::Answer::No);
        day.trigger("mnu_pcer");
        SCV_STEP_DONE(day, "certificate");
        QCOMPARE(day.printed.size(), jobs + 1);
        const QStringList lines = day.printed.constLast().first();
        const MessageCatalogue &texts = day.main().catalogue();
        const QString ranking = texts.message(571) + QStringLiteral("1") + texts.message(572) +
                                QString::number(current[0].points) + texts.message(573);
        QVERIFY2(lines.contains(ranking), qPrintable(lines.join(u'\n')));
        QVERIFY(lines.contains(QStringLiteral("   ") + texts.message(578)));
    }
};

SCV_WINDOW_TEST_MAIN(CurrentStandingsTest)
#include "CurrentStandingsTest.moc"
