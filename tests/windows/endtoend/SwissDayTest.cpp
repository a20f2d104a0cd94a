// A sanctioned Swiss tournament of 16 players, run the way an organiser runs
// it: from start-up with empty folders, through the menus and windows only,
// to a top-8 playoff and the electronic report file. The files in the data
// folder are only read, for the assertions.

#include "TournamentDay.h"
#include "results/PlayoffPlacings.h"
#include "standings/StandingsEngine.h"
#include "windows/common/TabStopDelegate.h"

#include <QRadioButton>

using namespace scv;
using namespace scv::endtoend;

class SwissDayTest : public QObject
{
    Q_OBJECT

private slots:
    void sanctionedSwissOfSixteenToTheReport()
    {
        Day day(20261214);
        SCV_DO(day.start());
        SCV_DO(day.create(QStringLiteral("Winter Open"), 5));
        // Without event information the tournament opens that window; it is filled in at the end.
        QWidget *eventInfo = day.shown("cstaff");
        QVERIFY(eventInfo != nullptr);
        day.screenshot("event-information");
        QTest::keyClick(eventInfo, Qt::Key_Escape);
        QVERIFY(day.shown("cstaff") == nullptr);
        day.screenshot("open");
        SCV_STEP_DONE(day, "open");
        QCOMPARE(day.data().header.sanctioned, 1);
        QCOMPARE(day.data().header.rounds, 5);

        // Registration: numbers from the membership database, numbers of seven
        // digits completed with their check digit, and typed names.
        QWidget *players = day.openPlayers();
        QVERIFY(players != nullptr);
        QTest::mouseClick(players->findChild<QPushButton *>(QStringLiteral("Command12")), Qt::LeftButton);
        SCV_STEP_DONE(day, "connect the membership database");
        struct Entry
        {
            QString typed;
            QString first;
            QString last;
            QString stored;
            QString shown;
        };
        const QList<Entry> entries = {
            {QStringLiteral("10001234"), {}, {}, QStringLiteral("10001234"), QStringLiteral("Van Dyke, Anna Maria")},
            {QStringLiteral("10000019"), {}, {}, QStringLiteral("10000019"), QStringLiteral("Smith, John")},
            {QStringLiteral("20000012"), {}, {}, QStringLiteral("20000012"), QStringLiteral("Dubois, Ren\u00e9e")},
            {QStringLiteral("20000026"), {}, {}, QStringLiteral("20000026"), QStringLiteral("O'Neill, Sean")},
            {QStringLiteral("42345678"), {}, {}, QStringLiteral("42345678"), QStringLiteral("Holm, Lars Erik")},
            {QStringLiteral("50000006"), {}, {}, QStringLiteral("50000006"), QStringLiteral("Wei, Chen")},
            {QStringLiteral("70000009"), {}, {}, QStringLiteral("70000009"), QStringLiteral("Garcia, Ines")},
            {QStringLiteral("80000002"), {}, {}, QStringLiteral("80000002"), QStringLiteral("Vries, Pieter de")},
            {QStringLiteral("90000014"), {}, {}, QStringLiteral("90000014"), QStringLiteral("Adams, Zoe")},
            {QStringLiteral("1"), QStringLiteral("Walk"), QStringLiteral("In"), member(10), QStringLiteral("In, Walk")},
            {member(11).mid(1), QStringLiteral("Kai"), QStringLiteral("Lund"), member(11), QStringLiteral("Lund, Kai")},
            {member(12).mid(1), QStringLiteral("Mia"), QStringLiteral("Strand"), member(12),
             QStringLiteral("Strand, Mia")},
            {member(13).mid(1), QStringLiteral("Ola"), QStringLiteral("Berg"), member(13), QStringLiteral("Berg, Ola")},
            {member(14), QStringLiteral("Pia"), QStringLiteral("Holm"), member(14), QStringLiteral("Holm, Pia")},
            {member(15), QStringLiteral("Rolf"), QStringLiteral("Eng"), member(15), QStringLiteral("Eng, Rolf")},
            {member(16), QStringLiteral("Siv"), QStringLiteral("Aas"), member(16), QStringLiteral("Aas, Siv")},
        };
        for (const Entry &e : entries)
            day.enroll(*players, e.typed, e.first, e.last);
        SCV_STEP_DONE(day, "enroll");
        {
            // The walk-in came without his card and got a JOE number; Change
            // enrolled puts his real number in, so the report can be made.
            QVERIFY(day.data().players[10].membershipNumber.toString().startsWith(QStringLiteral("JOE")));
            auto *changeOption = players->findChild<QRadioButton *>(QStringLiteral("Option1"));
            changeOption->click();
            QVERIFY(changeOption->isChecked());
            auto *number = players->findChild<QLineEdit *>(QStringLiteral("Text1"));
            number->clear();
            QTest::keyClicks(number, QStringLiteral("10"));
            QCOMPARE(players->findChild<QLineEdit *>(QStringLiteral("Text2"))->text(), QStringLiteral("Walk"));
            auto *pin = players->findChild<QLineEdit *>(QStringLiteral("Text3"));
            // Typed over the JOE number: emptying the box would clear the names.
            pin->selectAll();
            QTest::keyClicks(pin, member(10).mid(1)); // seven digits, completed with the check digit
            QTest::keyClick(pin, Qt::Key_Return);
            QCOMPARE(day.data().players[10].membershipNumber.toString(), member(10));
            QCOMPARE(day.load().players[10].membershipNumber.toString(), member(10));
        }
        SCV_STEP_DONE(day, "correct a JOE number");
        day.screenshot("players");
        {
            // The enrolled list's columns line up, long names or short.
            auto *enrolled = players->findChild<QListWidget *>(QStringLiteral("List1"));
            auto *tabs = dynamic_cast<TabStopDelegate *>(enrolled->itemDelegate());
            QVERIFY(tabs != nullptr);
            QSet<int> numberColumn;
            for (int i = 0; i < enrolled->count(); ++i)
                numberColumn.insert(tabs->partStarts(enrolled->item(i)->text(), enrolled->fontMetrics()).value(1));
            QCOMPARE(numberColumn.size(), 1);
        }
        QTest::keyClick(players, Qt::Key_Escape);
        SCV_STEP_DONE(day, "leave the players window");
        {
            const TournamentData onDisk = day.load();
            QCOMPARE(onDisk.playerCount(), 16);
            for (int n = 1; n <= 16; ++n) {
                QCOMPARE(onDisk.players[n].membershipNumber.toString(), entries[n - 1].stored);
                QCOMPARE(onDisk.players[n].displayName, entries[n - 1].shown);
            }
        }

        // Five rounds: a draw in round 1, a double loss in round 2, a drop in round 3.
        using O = Day::Outcome;
        for (int round = 1; round <= 5; ++round) {
            SCV_DO(day.pair(round));
            if (round == 2) {
                day.screenshot("pairings");
            }
            SCV_DO(day.enterResults(round, [round](int table) {
                if (round == 1 && table == 1)
                    return O::Draw;
                if (round == 2 && table == 2)
                    return O::DoubleLoss;
                if (round == 3 && table == 3)
                    return O::DropA;
                return table % 2 == 1 ? O::WinA : O::WinB;
            }));
        }
        const TournamentData afterRounds = day.load();
        QCOMPARE(afterRounds.roundStatus.currentRound, 5);
        QCOMPARE(afterRounds.roundStatus.roundsCompleted, 5);
        SCV_DO(day.checkNoRematch(afterRounds, 5));
        QCOMPARE(afterRounds.matches.value(1, MatchTable::GamesDrawn, 1), 1);
        QCOMPARE(afterRounds.matches.value(2, MatchTable::GamesWonA, 2), 7);
        const int dropped = afterRounds.matches.value(3, MatchTable::PlayerA, 3);
        QCOMPARE(afterRounds.players[dropped].status, 3);
        // Fifteen players after the drop: a bye in rounds 4 and 5, never for the one who dropped.
        for (int round = 4; round <= 5; ++round) {
            QCOMPARE(day.tablesOf(round), 7);
            QCOMPARE(afterRounds.schedule.opponent(round, dropped), 0);
        }

        SCV_DO(day.showAndPrintStandings(true));
        day.screenshot("standings");
        SCV_DO(day.checkGridShownWhole("frmStilling"));
        const QList<RankingPlace> standings = refreshStandings(afterRounds, StandingsRequest::current()).ranking;
        // The printout starts with the leader.
        QStringList printedLines;
        for (const QStringList &page : day.printed.constLast())
            printedLines << page;
        const QString leader = afterRounds.players[standings[0].number].displayName;
        const auto firstNamed = std::find_if(printedLines.cbegin(), printedLines.cend(), [&](const QString &line) {
            return std::any_of(standings.cbegin(), standings.cend(), [&](const RankingPlace &p) {
                return line.contains(afterRounds.players[p.number].displayName);
            });
        });
        QVERIFY(firstNamed != printedLines.cend());
        QVERIFY2(firstNamed->contains(leader), qPrintable(*firstNamed));

        day.screenshot("after-standings");
        const QString champion = day.playOffTopEight({true, false, true, false, true, false, true});
        SCV_STEP_DONE(day, "playoff");
        QVERIFY(!champion.isEmpty());
        QTRY_VERIFY(day.shown("frmPlayoff2") == nullptr);
        const PlayoffPlacings::Read bracket = PlayoffPlacings::readBracket(day.dataFile("elim.dat"), TextCodec());
        QVERIFY(bracket.complete);
        QCOMPARE(bracket.bracket.size(), 8);
        QCOMPARE(afterRounds.players[bracket.bracket.cell(1, 11)].displayName, champion);

        SCV_DO(day.fillEventInformation(QStringLiteral("01-02-00345"), 16));
        const QString reportFile = QDir(day.folders.root()).filePath(QStringLiteral("01-02-00345.txt"));
        SCV_DO(day.makeReport(reportFile));
        QCOMPARE(day.uploader.calls, 0);

        // The report lists the players by the standings after the playoff places.
        QFile file(reportFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString reportText = QString::fromLatin1(file.readAll());
        const QStringList sections = reportText.split(QStringLiteral("****\r\n"));
        QVERIFY(sections.size() > 3);
        QStringList reported;
        for (const QString &line : sections[2].split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            reported << line.section(QLatin1Char('\t'), 1, 1);
        QList<RankingPlace> final = standings;
        PlayoffPlacings::loadPlayoffResults(day.dataFile("elim.dat"), TextCodec(), afterRounds.header.tiebreakerSystem,
                                            final);
        PlayoffPlacings::applyPlayoffPlacings(bracket.bracket, final);
        QStringList expected;
        for (const RankingPlace &place : final)
            expected << afterRounds.players[place.number].membershipNumber.toString();
        QCOMPARE(reported, expected);
        // The report ends its copy of the log with its own creation, dated by the program's clock.
        QVERIFY(reportText.contains(QStringLiteral("\r\nZRL Electronic Reporting created ") +
                                    formatLogDateTime(day.clock.now()) + QStringLiteral("\r\n")));
        QCOMPARE(reported.first(), afterRounds.players[bracket.bracket.cell(1, 11)].membershipNumber.toString());

        // Every step of the day is in the log, with the program's clock.
        QCOMPARE(day.logTexts(),
                 (QStringList{
                     QStringLiteral("Tournament opened "), QStringLiteral("Pairing of round 1 completed "),
                     QStringLiteral("Pairing of round 2 completed "), QStringLiteral("Pairing of round 3 completed "),
                     QStringLiteral("Pairing of round 4 completed "), QStringLiteral("Pairing of round 5 completed "),
                     QStringLiteral("Playoff pairing performed ")}));

        day.trigger("mnu_q");
        QVERIFY(!day.session().isOpen());
        QVERIFY(day.logTexts().endsWith(QStringLiteral("Tournament closed ")));
        QVERIFY(!QFile::exists(day.dataFile("act.dat")));
        QVERIFY2(day.prompter.verify(), qPrintable(problemsOf(day.prompter)));
    }
};

SCV_WINDOW_TEST_MAIN(SwissDayTest)
#include "SwissDayTest.moc"
