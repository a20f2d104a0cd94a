// The players window's Delete (Drop), Re-enter and DQ, and the team part of
// Change enrolled, driven through its option buttons and Enter: the
// questions asked, the list line, and what the files hold after each step.

#include "engine/registration/LifecycleDesk.h"
#include "platform/MdbMembershipDirectory.h"
#include "registration/MembershipLookup.h"
#include "registration/TeamRoster.h"
#include "support/WindowTest.h"
#include "windows/registration/PlayersWindow.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>

using namespace scv;

namespace {

using Answer = Questions::Answer;

// Puts the players window over the tournament of LifecycleDesk. A test fills the data, calls
// saveAll(), then open(), scripts the questions and calls act(). Results are mostly read back
// through disk(), so it is the stored files that are checked and not what the window holds.
struct Desk : LifecycleDesk
{
    using LifecycleDesk::LifecycleDesk;
    // The order of these members matters: lookup is built from directory, and the window from
    // lookup and host. Being destroyed in reverse, the window goes before the objects it was
    // given.
    MdbMembershipDirectory directory;
    MembershipLookup lookup{directory};
    RegistrationHost host;
    std::unique_ptr<PlayersWindow> window;

    PlayersWindow *open()
    {
        window = std::make_unique<PlayersWindow>(*session, catalogue, prompter, lookup, host);
        window->show();
        return window.get();
    }
    QLineEdit *box(const char *name) const { return window->findChild<QLineEdit *>(QLatin1String(name)); }
    // Chooses the option, types the player number and presses Enter.
    void act(const char *option, int player)
    {
        // The option is chosen first because it decides what Enter does with the number: Option2
        // deletes or drops, Option3 re-enters and Option7 disqualifies.
        window->findChild<QAbstractButton *>(QLatin1String(option))->click();
        box("Text1")->setText(QString::number(player));
        window->findChild<QAbstractButton *>(QStringLiteral("Command1"))->click();
    }
    // The players file's status of player (17 values a line; the display name holds a comma or not).
    int statusOnDisk(int player) { return disk().players[player].status; }
    // The row is found by the player number stored with it, not by its position. A player without
    // a row gives an empty string, which fails the endsWith() checks.
    QString lineOf(int player) const
    {
        const auto *list = window->findChild<QListWidget *>(QStringLiteral("List1"));
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->data(Qt::UserRole).toInt() == player)
                return list->item(i)->text();
        }
        return {};
    }
    QStringList log() const { return fileLines(session->data().files.log); }
    QString problems() const { return prompter.problems().join(QLatin1Char('\n')); }
};

// A team event of teams of `size`, not sanctioned: players 1 to 4 in two
// teams, team t seating player 2t - 1 on A and 2t on B.
struct TeamDesk : Desk
{
    // Two seats a team are filled whatever the size, so with teams of three seat C is free for the
    // tests that move a player.
    explicit TeamDesk(int size)
        : Desk([size](TournamentData &d) {
              d.header.teamEvent = 1;
              d.header.teamSize = size;
              d.header.sanctioned = 0;
          })
    {
        addPlayers(4);
        formTeamsOfTwo(2);
    }
};

// Eight players; round 1 completed, round 2 paired: 1-3 at table 1, 5-7 at
// table 2, 2-4 at table 3, 6 has the bye; 8 sits at no table.
void roundTwoPending(Desk &desk)
{
    desk.addPlayers(8);
    // Round 1 pairs 1-2, 3-4, 5-6 and 7-8 at tables 1 to 4, and the odd numbers win.
    for (int t = 1; t <= 4; ++t) {
        desk.seat(1, t, 2 * t - 1, 2 * t);
        desk.winByA(1, t);
    }
    desk.seat(2, 1, 1, 3);
    desk.seat(2, 2, 5, 7);
    desk.seat(2, 3, 2, 4);
    desk.bye(2, 6);
    // Two rounds paired and one completed: that gap is what makes round 2 the pending one.
    desk.setRounds(2, 1);
}

} // namespace

// The message numbers and answers are scripted before the action, because the questions come up
// while the click is still being handled. verify() then tells whether they came as expected, and
// problems() gives the text for a failure.
class PlayerLifecycleWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void deleteBeforeRoundOneAndDropBetweenRounds()
    {
        Desk before;
        before.addPlayers(4);
        QVERIFY(before.saveAll());
        before.open();
        before.act("Option2", 2);
        // Before round 1 the option deletes the player: he gets a status of his own, and the
        // header counts him.
        QCOMPARE(before.statusOnDisk(2), PlayerStatus::Deleted);
        QVERIFY(before.lineOf(2).endsWith(QLatin1Char(' ') + before.catalogue.message(38)));
        QCOMPARE(before.disk().header.deletedCount, 1);

        Desk between;
        between.addPlayers(8);
        // The three rounds repeat the same four pairings; the test looks at nothing but the status
        // that a drop after them leaves.
        for (int round = 1; round <= 3; ++round) {
            for (int t = 1; t <= 4; ++t) {
                between.seat(round, t, 2 * t - 1, 2 * t);
                between.winByA(round, t);
            }
        }
        between.setRounds(3, 3);
        QVERIFY(between.saveAll());
        between.open();
        between.act("Option2", 5);
        // For a drop the status is a round number, the last round that counts for the player, here
        // 3. Re-entry later reads from it how long he has been away.
        QCOMPARE(between.statusOnDisk(5), 3);
        QVERIFY2(between.prompter.verify(), qPrintable(between.problems()));
    }

    void theOpponentOfAPlayerWhoLeavesAPendingRound()
    {
        // answers lists the message numbers in the order they come. leaver and opponent are the
        // statuses of players 1 and 3 afterwards; opponentsRound is what the schedule then holds
        // for player 3 in round 2, his opponent and his match points.
        struct Case
        {
            const char *what;
            QList<QPair<int, Answer>> answers;
            int leaver;
            int opponent;
            int tableOne[6]; // used, A, B, games of A, games of B, drawn
            int opponentsRound[2];
        };
        // Player 1 drops while his match with player 3 at table 1 is open. After 372 the choices
        // are offered in turn, 799, 800, 899 and 900: a No or Cancel passes to the next one, and
        // the first Yes or OK settles the match. A Cancel on the last gives up the drop.
        const Case cases[] = {
            {"799: the opponent wins", {{372, Answer::Ok}, {799, Answer::Yes}}, 2, 0, {1, 1, 3, 0, 2, 0}, {1, 3}},
            {"800: both leave",
             {{372, Answer::Ok}, {799, Answer::No}, {800, Answer::Yes}},
             1,
             1,
             {1, 0, 0, 0, 0, 1},
             {0, 0}},
            {"899: the opponent's bye",
             {{372, Answer::Ok}, {799, Answer::No}, {800, Answer::No}, {899, Answer::Ok}},
             1,
             0,
             {1, 0, 0, 0, 0, 1},
             {ByeOpponent, 3}},
            {"900: paired with himself for ordered pairing",
             {{372, Answer::Ok}, {799, Answer::No}, {800, Answer::No}, {899, Answer::Cancel}, {900, Answer::Ok}},
             1,
             0,
             {1, 3, 3, 0, 0, 0},
             {1, 0}},
            {"Cancel on 900 changes nothing",
             {{372, Answer::Ok}, {799, Answer::No}, {800, Answer::No}, {899, Answer::Cancel}, {900, Answer::Cancel}},
             0,
             0,
             {1, 1, 3, 0, 0, 0},
             {1, 0}},
        };
        for (const Case &c : cases) {
            // A desk of its own for each case, since the drop changes the stored round.
            Desk desk;
            roundTwoPending(desk);
            QVERIFY(desk.saveAll());
            desk.open();
            for (const auto &[number, answer] : c.answers)
                desk.prompter.expect(number, answer);
            desk.act("Option2", 1);
            QVERIFY2(desk.prompter.verify(), qPrintable(QLatin1String(c.what) + QLatin1Char(' ') + desk.problems()));
            const TournamentData onDisk = desk.disk();
            // The leaver's status shows whether round 2 counts for him: 2 when the opponent is
            // given the win, 1 when he is taken out of the round, and 0 when the drop was
            // cancelled.
            QVERIFY2(onDisk.players[1].status == c.leaver, c.what);
            QVERIFY2(onDisk.players[3].status == c.opponent, c.what);
            // Items 1 to 6 of table 1 follow the order of tableOne. A table emptied by 800 or 899
            // is not freed: it stays used, with both players 0 and one drawn game.
            for (int item = 1; item <= 6; ++item)
                QVERIFY2(onDisk.matches.value(2, item, 1) == c.tableOne[item - 1], c.what);
            QVERIFY2(onDisk.schedule.opponent(2, 3) == c.opponentsRound[0], c.what);
            QVERIFY2(onDisk.schedule.matchPoints(2, 3) == c.opponentsRound[1], c.what);
        }
    }

    void aTeamDropClosesTheWindow()
    {
        TeamDesk desk(2);
        // Both rounds are completed, so no open match has to be settled and the questions are
        // those about the team.
        desk.setRounds(2, 2);
        QVERIFY(desk.saveAll());
        desk.open();
        desk.prompter.expect(954).expect(959);
        // Player 3 has seat A of team 2, and dropping him takes the whole team along. The team and
        // player 4 get status 2 as well, the last completed round, while team 1 stays in.
        desk.act("Option2", 3);
        QVERIFY2(desk.prompter.verify(), qPrintable(desk.problems()));
        // The window may close after the click has returned, so its closing is waited for.
        QTRY_VERIFY(!desk.window->isVisible());
        const TournamentData onDisk = desk.disk();
        QCOMPARE(onDisk.teams[2].status, 2);
        QCOMPARE(onDisk.players[3].status, 2);
        QCOMPARE(onDisk.players[4].status, 2);
        QCOMPARE(onDisk.players[1].status, 0);
    }

    void reEntryMatrix()
    {
        // paired and completed are the round counters, status is player 2's before the attempt and
        // statusAfter what the file must hold after it.
        struct Case
        {
            const char *what;
            int paired;
            int completed;
            int status;
            QList<QPair<int, Answer>> answers;
            int statusAfter;
        };
        // Whether a player may return depends on the gap between his status and the completed
        // rounds. With 3 completed, status 1 is too far back and stays 1, while status 3 goes back
        // to 0. If round 4 is already paired, 409 is asked before that, and Cancel leaves the 3.
        const Case cases[] = {
            {"not left: 376", 3, 3, 0, {{376, Answer::Ok}}, 0},
            {"dropped two rounds back: 381", 3, 3, 1, {{381, Answer::Ok}}, 1},
            {"dropped after the last round", 3, 3, 3, {{380, Answer::Ok}}, 0},
            {"left before the pending round: 409 OK", 4, 3, 3, {{409, Answer::Ok}, {380, Answer::Ok}}, 0},
            {"left before the pending round: 409 Cancel", 4, 3, 3, {{409, Answer::Cancel}}, 3},
        };
        for (const Case &c : cases) {
            Desk desk;
            desk.addPlayers(8);
            // The status is set directly and not through a drop. Re-entry is judged here by the
            // status and the round counters, so no matches are seated.
            desk.data().players[2].status = c.status;
            desk.setRounds(c.paired, c.completed);
            QVERIFY(desk.saveAll());
            desk.open();
            for (const auto &[number, answer] : c.answers)
                desk.prompter.expect(number, answer);
            desk.act("Option3", 2);
            QVERIFY2(desk.prompter.verify(), qPrintable(QLatin1String(c.what) + QLatin1Char(' ') + desk.problems()));
            QVERIFY2(desk.statusOnDisk(2) == c.statusAfter, c.what);
        }
    }

    void reEntryIntoAPod()
    {
        // Round 2 pending; pod 1 seats eight, pod 2 seats players 9 to 11.
        Desk desk;
        desk.addPlayers(12);
        // With draft pods in use, re-entry also asks for a pod, question 901, which the cases
        // above do not meet.
        desk.data().roundStatus.draftPods = 1;
        desk.data().pods.resize(2);
        // Seat s lies at FirstSeat + s - 1, so seat 1 is FirstSeat itself. Pod 2 below uses the
        // same rule with players 8 + s, that is 9, 10 and 11 on seats 1 to 3.
        for (int s = 1; s <= 8; ++s)
            desk.data().pods.setItem(1, PodTable::FirstSeat + s - 1, s);
        // The number seated is stored apart from the seats, so it has to be set along with them;
        // it must match the seats filled above.
        desk.data().pods.setItem(1, PodTable::SeatedCount, 8);
        for (int s = 1; s <= 3; ++s)
            desk.data().pods.setItem(2, PodTable::FirstSeat + s - 1, 8 + s);
        desk.data().pods.setItem(2, PodTable::SeatedCount, 3);
        desk.setRounds(2, 1);
        desk.data().players[12].status = 2; // left in the pending round, which counts for him
        QVERIFY(desk.saveAll());
        desk.open();
        // Pod 1 is full (868), asked again; pod 2 then holds four: 996.
        desk.prompter.expectInput(901, QStringLiteral("1")).expect(868).expectInput(901, QStringLiteral("2"));
        desk.prompter.expect(996).expect(380);
        // Player 12 is in neither pod at this point, so wherever he is found afterwards is the
        // work of the re-entry.
        desk.act("Option3", 12);
        QVERIFY2(desk.prompter.verify(), qPrintable(desk.problems()));
        const TournamentData onDisk = desk.disk();
        QCOMPARE(onDisk.players[12].status, 0);
        // Pod 2 goes from three to four seated, and player 12 gets the next free seat, 4.
        QCOMPARE(onDisk.pods.seated(2), 4);
        QCOMPARE(onDisk.pods.seat(2, 4), 12);
    }

    void disqualification()
    {
        {
            // Cancel on 937: a result is needed first, at the table the players see.
            Desk desk;
            roundTwoPending(desk);
            QVERIFY(desk.saveAll());
            desk.open();
            desk.prompter.expect(935).expect(937, Answer::Cancel).expect(938);
            desk.act("Option7", 2);
            QVERIFY2(desk.prompter.verify(), qPrintable(desk.problems()));
            // The 3 is the table of 2-4 in round 2 from roundTwoPending(); the message must name
            // it, as that is where the result is missing.
            QVERIFY(desk.prompter.shown().last().text.endsWith(QStringLiteral("3 before disqualifying.")));
            QCOMPARE(desk.statusOnDisk(2), 0);
        }
        {
            // OK on 937: the opponent's bye, status 101, the log line.
            Desk desk;
            roundTwoPending(desk);
            QVERIFY(desk.saveAll());
            desk.open();
            desk.prompter.expect(935).expect(937, Answer::Ok);
            desk.act("Option7", 2);
            QVERIFY2(desk.prompter.verify(), qPrintable(desk.problems()));
            const TournamentData onDisk = desk.disk();
            QCOMPARE(onDisk.players[2].status, PlayerStatus::Disqualified);
            // Player 4 was to meet player 2 in round 2. The schedule now gives him the bye for
            // that round, so he is not left with a disqualified opponent.
            QCOMPARE(onDisk.schedule.opponent(2, 4), ByeOpponent);
            QVERIFY(desk.lineOf(2).endsWith(QStringLiteral(" DQ")));
            // The quotation marks are part of the stored line, so they belong to the expected
            // text.
            QCOMPARE(desk.log().last(),
                     QStringLiteral("\"DQ without prize, round 2, 2 P2 Last2 12/14/2026 9:30:00 AM\""));
        }
    }

    void teamAndSeatChanges()
    {
        TeamDesk desk(3);
        desk.setRounds(1, 1);
        QVERIFY(desk.saveAll());
        desk.open();
        // Changes one player through the boxes: his number, then the team, then the seat. The
        // number goes first because it refills the other two and would overwrite what was put
        // there.
        auto change = [&desk](int player, int team, int seat) {
            desk.window->findChild<QAbstractButton *>(QStringLiteral("Option1"))->click();
            // Typed anew, the number fills the boxes from the record.
            desk.box("Text1")->clear();
            // The same player is entered three times. Without the clear(), setting an equal text
            // would be no change, the box would send no signal and the others would not be
            // refilled.
            desk.box("Text1")->setText(QString::number(player));
            desk.box("Text4")->setText(QString::number(team));
            desk.box("Text9")->setText(QString::number(seat));
            desk.window->findChild<QAbstractButton *>(QStringLiteral("Command1"))->click();
        };
        // Player 1 starts on seat A of team 1. Team 2 seat 1 is player 3's and brings 1045. Seat 2
        // of his own team is player 2's and brings 1046, then 953. Seat 3 is free, so 1046 alone
        // is asked and the change is stored.
        desk.prompter.expect(1045);
        change(1, 2, 1);
        desk.prompter.expect(1046, Answer::Ok).expect(953);
        change(1, 1, 2);
        desk.prompter.expect(1046, Answer::Ok);
        change(1, 1, 3);
        QVERIFY2(desk.prompter.verify(), qPrintable(desk.problems()));
        const TournamentData onDisk = desk.disk();
        QCOMPARE(onDisk.players[1].teamNumber, 1);
        QCOMPARE(onDisk.players[1].groupOrSeat, 3);
        // The team record follows: the seat he left is empty, the new one his.
        QCOMPARE(onDisk.teams[1].seatA, 0);
        // Seats hold player numbers, so the 1 here is player 1 and a 0 is an empty seat. Seat 3 of
        // the player's record is seatC of the team's.
        QCOMPARE(onDisk.teams[1].seatC, 1);
    }

    // A player's team or seat typed and stored by Enter leaves nothing
    // unentered: Save and Exit closes the window without asking 709.
    void aSeatStoredByEnterLeavesNothingToAskAbout_data()
    {
        QTest::addColumn<QString>("team");
        QTest::addColumn<QString>("seat");
        // Seat B, left free: the next Enter is readied for seat C of the
        // same team, the team typed left in its box.
        QTest::newRow("seat") << QStringLiteral("1") << QStringLiteral("2");
        QTest::newRow("team and seat") << QStringLiteral("2") << QStringLiteral("2");
    }
    void aSeatStoredByEnterLeavesNothingToAskAbout()
    {
        QFETCH(QString, team);
        QFETCH(QString, seat);
        TeamDesk desk(3);
        // Players 2 and 4 held seat B of teams 1 and 2. Without them seat 2 is free in both teams,
        // so the target of either row is open.
        for (const int free : {2, 4})
            desk.data().players[free].teamNumber = desk.data().players[free].groupOrSeat = 0;
        // Team records keep their own list of seats, which has to be rebuilt after the players'
        // fields were changed directly.
        TeamRoster::rebuildSeats(desk.data());
        QVERIFY(desk.saveAll());
        desk.open();
        // Mouse and key events are used here instead of act(), because this test is about typing,
        // and setText() does not send the textEdited signal that keys do.
        QTest::mouseClick(desk.window->findChild<QAbstractButton *>(QStringLiteral("Option1")), Qt::LeftButton);
        desk.box("Text1")->clear();
        desk.box("Text1")->setText(QStringLiteral("1"));
        for (const auto &[box, typed] : {std::pair{"Text4", team}, std::pair{"Text9", seat}}) {
            QLineEdit *edit = desk.box(box);
            edit->setFocus();
            // Selects what the record put in the box, so the typed digits replace it and are not
            // added to it.
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edit, typed);
        }
        // The two rows need not bring the same questions, one staying in team 1 and the other
        // moving to team 2. They are therefore answered if they come and not demanded in order.
        desk.prompter.answerWhenever(1045, Answer::Ok).answerWhenever(1046, Answer::Ok).answerWhenever(953, Answer::Ok);
        QTest::mouseClick(desk.window->findChild<QAbstractButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        // Read before the window is closed, so it is Enter that stored the change and not Save and
        // Exit.
        QCOMPARE(desk.disk().players[1].teamNumber, team.toInt());
        QCOMPARE(desk.disk().players[1].groupOrSeat, 2);
        QTest::mouseClick(desk.window->findChild<QAbstractButton *>(QStringLiteral("Command2")), Qt::LeftButton);
        // Looked up by its number, so the failure points at this one question and not just at some
        // mismatch in the script.
        QVERIFY2(!desk.prompter.shownNumbers().contains(709), qPrintable(desk.problems()));
        QVERIFY2(desk.prompter.verify(), qPrintable(desk.problems()));
        QTRY_VERIFY(!desk.window->isVisible());
    }
};

// As the class is declared in this source file, its moc output is included below.
SCV_WINDOW_TEST_MAIN(PlayerLifecycleWindowTest)
#include "PlayerLifecycleWindowTest.moc"
