// The team window's picks and team commands as the organiser reaches them
// by the mouse and the keyboard: a line highlighted by the keys picks as a
// click does, Enroll Team asks for the double-click in words, a member line
// of a pre-registered team holds its team by who it is, and the commands
// that would part a player from his penalty are refused in words.

#include "TeamWindowFixture.h"
#include "common/MembershipNumbers.h"
#include "registration/StatusChanges.h"
#include "registration/TeamRoster.h"
#include "support/TestsOwnWrites.h"
#include "support/WindowTest.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace scv;

namespace {

using Answer = Prompter::Answer;

// Teams 1..n of two players each (F1A Last, F1B Last, F2A Last ...), and the
// pre-registered teams added before the window opens.
struct Fixture : test::TeamWindowFixture
{
    explicit Fixture(int teams, int size = 2, int sanctioned = 0)
        : TeamWindowFixture(MessageCatalogue::English, "PICK", "Pick Cup", size, sanctioned)
    {
        TournamentData &d = data();
        for (int t = 1; t <= teams; ++t) {
            TeamRecord team;
            team.name = QStringLiteral("Team%1").arg(t);
            team.country = QStringLiteral("NO");
            d.teams.append(team);
            for (int seat = 1; seat <= 2; ++seat) {
                PlayerRecord p;
                p.firstName = QStringLiteral("F%1%2").arg(t).arg(QLatin1Char(char('@' + seat)));
                p.lastName = QStringLiteral("Last");
                p.displayName = p.firstName + QStringLiteral(" Last");
                p.code = QStringLiteral(" ");
                p.teamNumber = t;
                p.groupOrSeat = seat;
                if (sanctioned == 1)
                    p.membershipNumber = FileVariant::fromText(pinOf(d.playerCount() + 1));
                d.players.append(p);
            }
        }
        TeamRoster::rebuildSeats(d);
        d.roundStatus.teamCount = teams;
    }
    // The membership number of player n in a sanctioned fixture.
    static QString pinOf(int n)
    {
        const QString digits = QStringLiteral("%1").arg(2000000 + n, 7, 10, QLatin1Char('0'));
        return membershipCheckDigit(digits) + digits;
    }
    // A penalty of player, saved before the window opens.
    void penalise(int player)
    {
        data().penalties.append(PenaltyRecord{player, QStringLiteral("WARNING00"), QStringLiteral("Tardiness"),
                                              QStringLiteral("12345678 Jo Judge"), QStringLiteral("Late")});
        const TestsOwnWrites own;
        QVERIFY(session->files().savePenalties(data()).ok());
    }
    template <typename T = QWidget> T *child(const char *name) const
    {
        return window->findChild<T *>(QString::fromLatin1(name));
    }
    QListWidget *list(const char *name) const { return child<QListWidget>(name); }
    void press(const char *button) const { click(child<QPushButton>(button)); }
    void typeInto(const char *box, const QString &text) const
    {
        auto *edit = child<QLineEdit>(box);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
    }
    // The line of a list clicked once, as the organiser clicks it.
    static void clickLine(QListWidget *list, int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at(list, row));
    }
    // The line of a list reached by the arrow keys from the first line.
    static void keyTo(QListWidget *list, int row)
    {
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Home);
        for (int r = 0; r < row; ++r)
            QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentRow(), row);
    }
    // The new-team form opened by Add New Team, and a team typed into it:
    // members A, B and, when given, C ("First Last").
    QWidget *newTeamTyped(const QString &name, const QStringList &members)
    {
        press("Command16");
        QWidget *form = window->findChild<QWidget *>(QStringLiteral("frmTeamN"));
        if (!form)
            return nullptr;
        QList<std::pair<const char *, QString>> boxes{{"Text1", name}, {"Text2", QStringLiteral("NO")}};
        const char *seats[3][3] = {
            {"Text5", "Text6", "Text7"}, {"Text8", "Text9", "Text10"}, {"Text11", "Text12", "Text13"}};
        for (int seat = 0; seat < members.size(); ++seat) {
            boxes.append({seats[seat][0], QStringLiteral("1")});
            boxes.append({seats[seat][1], members[seat].section(QLatin1Char(' '), 0, 0)});
            boxes.append({seats[seat][2], members[seat].section(QLatin1Char(' '), 1)});
        }
        for (const auto &[box, text] : boxes) {
            auto *edit = form->findChild<QLineEdit *>(QString::fromLatin1(box));
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edit, text);
        }
        return form;
    }
    // Boxes of the new-team form typed over, in order (a membership number
    // before its names: the look-up of eight digits empties them).
    static void retype(QWidget *form, const QList<std::pair<const char *, QString>> &boxes)
    {
        for (const auto &[box, text] : boxes) {
            auto *edit = form->findChild<QLineEdit *>(QString::fromLatin1(box));
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edit, text);
        }
    }
    QMap<QString, QByteArray> folderFiles() const
    {
        QMap<QString, QByteArray> files;
        const QDir folder(session->data().dataFolder);
        for (const QString &name : folder.entryList(QDir::Files))
            if (!name.endsWith(QLatin1String("log.dat")))
                files.insert(name, fileLines(folder.filePath(name)).join('\n'));
        return files;
    }
    QString problems() const { return prompter.problems().join(QLatin1Char('\n')); }
};

} // namespace

class TeamWindowPicksTest : public QObject
{
    Q_OBJECT

private slots:
    // Enroll Team enrols the team double-clicked into the boxes while its
    // line is the one highlighted; after a click on a team's line alone, its
    // line reached by the keys, or a click in another list, it asks in words
    // for the double-click, and nothing changes.
    void enrollTeamAsksForTheDoubleClick_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("a single click on the team") << 0;
        QTest::newRow("the team reached by the keys") << 1;
        QTest::newRow("double-clicked, then a click in the teams list") << 2;
        QTest::newRow("double-clicked, then another team reached by the keys") << 3;
        QTest::newRow("double-clicked") << 4;
    }
    void enrollTeamAsksForTheDoubleClick()
    {
        QFETCH(int, way);
        Fixture f(1);
        f.addPreRegistered(QStringLiteral("Oak"), {QStringLiteral("Ann Oak"), QStringLiteral("Bo Oak")});
        f.addPreRegistered(QStringLiteral("Elm"), {QStringLiteral("Cy Elm"), QStringLiteral("Di Elm")});
        f.openWindow();
        QListWidget *pre = f.list("List3");
        const int oak = Fixture::row(pre, QStringLiteral("Oak"));
        const int elm = Fixture::row(pre, QStringLiteral("Elm"));
        if (way == 0)
            Fixture::clickLine(pre, oak);
        else if (way == 1)
            Fixture::keyTo(pre, oak);
        else
            Fixture::doubleClick(pre, oak);
        if (way == 2)
            Fixture::clickLine(f.list("List1"), 0);
        if (way == 3)
            Fixture::keyTo(pre, elm);
        const QMap<QString, QByteArray> before = f.folderFiles();
        if (way < 4)
            f.prompter.expect(52);
        f.press("Command11");
        QVERIFY2(f.prompter.verify(), qPrintable(f.problems()));
        if (way < 4) {
            QCOMPARE(f.folderFiles(), before);
            QCOMPARE(f.data().teamCount(), 1);
            return;
        }
        QCOMPARE(f.data().teamCount(), 2);
        QCOMPARE(f.reopened().teams[2].name, QStringLiteral("Oak"));
    }

    // Move to pre reg takes the team whose line the keys highlighted, as a
    // click on it does.
    void moveToPreRegistrationTakesTheTeamTheKeysHighlighted()
    {
        Fixture f(3);
        f.openWindow();
        QListWidget *teams = f.list("List1");
        Fixture::keyTo(teams, Fixture::row(teams, QStringLiteral("2 Team2")));
        f.prompter.expect(1721, Answer::Ok);
        f.press("Command15");
        QVERIFY2(f.prompter.verify(), qPrintable(f.problems()));
        const TournamentData saved = f.reopened();
        QCOMPARE(saved.teamCount(), 2);
        QCOMPARE(saved.teams[2].name, QStringLiteral("Team3"));
        QCOMPARE(saved.preRegisteredTeams[1].name, QStringLiteral("Team2"));
    }

    // Two pre-registered teams named Ash, each with seat B empty: a member
    // typed for the second one's seat B, and another window (the new-team
    // form) pre-registering a team meanwhile. Enter stores the member into
    // the second Ash, whose line the window finds again by who it is.
    void aMemberTypedForATeamStaysWithItAfterAnotherWindowsSave()
    {
        Fixture f(1);
        f.addPreRegistered(QStringLiteral("Ash"), {QStringLiteral("Ann First"), QString()});
        f.addPreRegistered(QStringLiteral("Ash"), {QStringLiteral("Bo Second"), QString()});
        f.openWindow();
        QListWidget *pre = f.list("List3");
        const int second = Fixture::row(pre, QStringLiteral(" A Bo Second"));
        QVERIFY(second > 0);
        Fixture::doubleClick(pre, second + 1);
        f.typeInto("Text2", QStringLiteral("Cy"));
        f.typeInto("Text3", QStringLiteral("Member"));

        // The new-team form pre-registers Birch.
        f.press("Command16");
        QWidget *form = f.window->findChild<QWidget *>(QStringLiteral("frmTeamN"));
        QVERIFY(form);
        const std::pair<const char *, QString> boxes[] = {
            {"Text1", QStringLiteral("Birch")}, {"Text2", QStringLiteral("NO")},   {"Text5", QStringLiteral("1")},
            {"Text6", QStringLiteral("Dan")},   {"Text7", QStringLiteral("Dale")}, {"Text8", QStringLiteral("1")},
            {"Text9", QStringLiteral("Eve")},   {"Text10", QStringLiteral("Eck")}};
        for (const auto &[box, text] : boxes) {
            auto *edit = form->findChild<QLineEdit *>(QString::fromLatin1(box));
            edit->setFocus();
            QTest::keyClicks(edit, text);
        }
        Fixture::click(form->findChild<QPushButton *>(QStringLiteral("Command3")));
        QCOMPARE(f.data().preRegisteredTeams.count(), 3);

        auto *lastName = f.child<QLineEdit>("Text3");
        QCOMPARE(lastName->text(), QStringLiteral("Member"));
        lastName->setFocus();
        QTest::keyClick(lastName, Qt::Key_Return);
        QVERIFY2(f.prompter.verify(), qPrintable(f.problems()));
        const TournamentData saved = f.reopened();
        QCOMPARE(saved.preRegisteredTeams[1].members[1].lastName, QString());
        QCOMPARE(saved.preRegisteredTeams[2].members[0].firstName, QStringLiteral("Bo"));
        QCOMPARE(saved.preRegisteredTeams[2].members[1].firstName, QStringLiteral("Cy"));
        QCOMPARE(saved.preRegisteredTeams[2].members[1].lastName, QStringLiteral("Member"));
    }

    // A member typed for the second Ash's seat B, and another window's action
    // removing that team meanwhile: Enter reaches no other team, says so in
    // words, and writes nothing; the typing stays.
    void aMemberTypedForATeamGoneIsRefusedInWords()
    {
        Fixture f(1);
        f.addPreRegistered(QStringLiteral("Ash"), {QStringLiteral("Ann First"), QString()});
        f.addPreRegistered(QStringLiteral("Ash"), {QStringLiteral("Bo Second"), QString()});
        f.openWindow();
        QListWidget *pre = f.list("List3");
        Fixture::doubleClick(pre, Fixture::row(pre, QStringLiteral(" A Bo Second")) + 1);
        f.typeInto("Text2", QStringLiteral("Cy"));
        f.typeInto("Text3", QStringLiteral("Member"));
        // Another window's action, run as the program runs it.
        f.dispatch->run([&f] {
            f.data().preRegisteredTeams.removeLast();
            QVERIFY(f.session->savePreRegisteredTeams());
        });
        const QMap<QString, QByteArray> before = f.folderFiles();
        f.prompter.expect(0);
        auto *lastName = f.child<QLineEdit>("Text3");
        lastName->setFocus();
        QTest::keyClick(lastName, Qt::Key_Return);
        QVERIFY2(f.prompter.verify(), qPrintable(f.problems()));
        QVERIFY2(f.prompter.shown().constLast().text.startsWith(QStringLiteral("Ash was moved, deleted or replaced")),
                 qPrintable(f.prompter.shown().constLast().text));
        QCOMPARE(f.folderFiles(), before);
        QCOMPARE(lastName->text(), QStringLiteral("Member"));
    }

    // A free player typed in the team window ("&Free" ticked, names typed)
    // and a team enrolled from the new-team form meanwhile: the typing
    // stays, and Enter then enrols the free player.
    void aNewTeamEnrolledKeepsTheFreePlayerTyped()
    {
        Fixture f(1);
        f.openWindow();
        Fixture::toggle(f.child<QCheckBox>("Check1"));
        f.typeInto("Text2", QStringLiteral("Gil"));
        f.typeInto("Text3", QStringLiteral("Free"));
        QWidget *form = f.newTeamTyped(QStringLiteral("Oak"), {QStringLiteral("Ann Oak"), QStringLiteral("Bo Oak")});
        QVERIFY(form);
        Fixture::click(form->findChild<QPushButton *>(QStringLiteral("Command4")));
        QCOMPARE(f.data().teamCount(), 2);
        QCOMPARE(f.child<QLineEdit>("Text2")->text(), QStringLiteral("Gil"));
        QCOMPARE(f.child<QLineEdit>("Text3")->text(), QStringLiteral("Free"));
        QVERIFY(f.child<QCheckBox>("Check1")->isChecked());

        auto *lastName = f.child<QLineEdit>("Text3");
        lastName->setFocus();
        QTest::keyClick(lastName, Qt::Key_Return);
        QVERIFY2(f.prompter.verify(), qPrintable(f.problems()));
        const TournamentData saved = f.reopened();
        QCOMPARE(saved.players[saved.playerCount()].displayName, QStringLiteral("Gil Free"));
        QCOMPARE(saved.players[saved.playerCount()].teamNumber, 0);
    }

    // A new player typed for the empty seat C of Team1 ("Player #" shows 3,
    // the next record), and the new-team form enrolling Oak meanwhile, whose
    // first member takes record 3. "Player #" then shows the record after
    // Oak's, and Enter (or the closing's OK) appends the new player into
    // Team1's seat C; Oak keeps its members and seats, in a fresh opening.
    void aNewPlayerTypedForASeatTakesNoRecordNumber_data()
    {
        QTest::addColumn<bool>("closing");
        QTest::newRow("Enter") << false;
        QTest::newRow("the closing's OK") << true;
    }
    void aNewPlayerTypedForASeatTakesNoRecordNumber()
    {
        QFETCH(bool, closing);
        Fixture f(1, 3);
        f.openWindow();
        QListWidget *teams = f.list("List1");
        const int seatC = Fixture::row(teams, QStringLiteral("1 Team1")) + 3;
        QCOMPARE(teams->item(seatC)->text(), QStringLiteral(" C "));
        Fixture::doubleClick(teams, seatC);
        auto *playerNumber = f.child<QLineEdit>("Text12");
        QCOMPARE(playerNumber->text(), QStringLiteral("3"));
        f.typeInto("Text2", QStringLiteral("Gil"));
        f.typeInto("Text3", QStringLiteral("New"));

        QWidget *form =
            f.newTeamTyped(QStringLiteral("Oak"), {QStringLiteral("Oakone Member"), QStringLiteral("Oaktwo Member"),
                                                   QStringLiteral("Oakthree Member")});
        QVERIFY(form);
        Fixture::click(form->findChild<QPushButton *>(QStringLiteral("Command4")));
        QVERIFY2(f.prompter.verify(), qPrintable(f.problems()));
        QCOMPARE(f.data().teamCount(), 2);
        QCOMPARE(f.data().players[3].firstName, QStringLiteral("Oakone"));
        QCOMPARE(f.child<QLineEdit>("Text3")->text(), QStringLiteral("New"));
        // Checked once the files are: what the box shows is not what counts.
        const QString shownNumber = playerNumber->text();

        if (closing) {
            f.prompter.expect(1005, Answer::Ok);
            f.press("Command5");
            QVERIFY(!f.window || f.window->isHidden());
        } else {
            auto *lastName = f.child<QLineEdit>("Text3");
            lastName->setFocus();
            QTest::keyClick(lastName, Qt::Key_Return);
        }
        QVERIFY2(f.prompter.verify(), qPrintable(f.problems()));
        const TournamentData saved = f.reopened();
        QCOMPARE(saved.playerCount(), 6);
        QCOMPARE(saved.players[6].displayName, QStringLiteral("Gil New"));
        QCOMPARE(saved.players[6].teamNumber, 1);
        QCOMPARE(saved.players[6].groupOrSeat, 3);
        QCOMPARE(saved.teams[1].seatC, 6);
        const char *oak[] = {"Oakone", "Oaktwo", "Oakthree"};
        for (int seat = 1; seat <= 3; ++seat) {
            const PlayerRecord &member = saved.players[2 + seat];
            QCOMPARE(member.firstName, QString::fromLatin1(oak[seat - 1]));
            QCOMPARE(member.teamNumber, 2);
            QCOMPARE(member.groupOrSeat, seat);
        }
        QCOMPARE(saved.teams[2].seatA, 3);
        QCOMPARE(shownNumber, QStringLiteral("6"));
    }

    // Teams of three cut to two with a third member typed in the new-team
    // form: the organiser is told that the member is set aside (kept in the
    // form, hidden), and the team pre-registered afterwards has two members.
    void teamSizeTwoTellsTheThirdMemberTypedIsSetAside()
    {
        Fixture f(0, 3);
        f.openWindow();
        QWidget *form = f.newTeamTyped(QStringLiteral("Oak"),
                                       {QStringLiteral("Ann Oak"), QStringLiteral("Bo Oak"), QStringLiteral("Cy Oak")});
        QVERIFY(form);
        f.prompter.expectInput(1308, QStringLiteral("2")).expect(0);
        f.press("Command9");
        QVERIFY2(f.prompter.verify(), qPrintable(f.problems()));
        const QString told = f.prompter.shown().constLast().text;
        QVERIFY2(told.startsWith(QStringLiteral("Teams are of two now: the third member typed in the new-team window, "
                                                "Cy Oak, is no longer asked for.")),
                 qPrintable(told));
        QVERIFY(!form->findChild<QLineEdit *>(QStringLiteral("Text11"))->isVisible());
        QCOMPARE(form->findChild<QLineEdit *>(QStringLiteral("Text12"))->text(), QStringLiteral("Cy"));

        Fixture::click(form->findChild<QPushButton *>(QStringLiteral("Command3")));
        QVERIFY2(f.prompter.verify(), qPrintable(f.problems()));
        const TournamentData saved = f.reopened();
        QCOMPARE(saved.preRegisteredTeams[1].members[1].firstName, QStringLiteral("Bo"));
        QCOMPARE(saved.preRegisteredTeams[1].members[2].lastName, QString());
    }

    // A player named by a penalty is not parted from it: his team's Move to
    // pre reg, his placing as a free player into a pre-registered team's
    // seat and his deletion as a free player are refused in words, naming
    // him, and nothing changes.
    void aPenalisedPlayerStaysWithHisPenalty_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("wayOn");
        QTest::newRow("move to pre reg") << 0 << QStringLiteral("Re-enter Team in the team window brings it back.");
        QTest::newRow("free player into a pre-registered seat")
            << 1
            << QStringLiteral("double-click an empty seat of an enrolled team, then the player in the free players "
                              "list.");
        QTest::newRow("free player deleted")
            << 2 << QStringLiteral("first delete what names the player (a penalty in Penalties, Edit menu).");
    }
    void aPenalisedPlayerStaysWithHisPenalty()
    {
        QFETCH(int, command);
        QFETCH(QString, wayOn);
        Fixture f(2);
        f.addPreRegistered(QStringLiteral("Ash"), {QStringLiteral("Ann First"), QString()});
        if (command > 0) {
            f.data().players[3].teamNumber = f.data().players[3].groupOrSeat = 0;
            TeamRoster::rebuildSeats(f.data());
        }
        f.openTournament();
        f.penalise(3);
        f.openWindow();
        const QMap<QString, QByteArray> before = f.folderFiles();
        QListWidget *teams = f.list("List1");
        QListWidget *free = f.list("List2");
        QListWidget *pre = f.list("List3");
        if (command == 0) {
            Fixture::clickLine(teams, Fixture::row(teams, QStringLiteral("2 Team2")));
            f.prompter.expect(1721, Answer::Ok).expect(0);
            f.press("Command15");
        } else if (command == 1) {
            Fixture::doubleClick(pre, Fixture::row(pre, QStringLiteral("Ash")) + 2);
            f.prompter.expect(0);
            Fixture::doubleClick(free, 0);
        } else {
            f.prompter.expect(0);
            Fixture::rightClick(free, 0);
        }
        QVERIFY2(f.prompter.verify(), qPrintable(f.problems()));
        const QString told = f.prompter.shown().constLast().text;
        QVERIFY2(told.startsWith(QStringLiteral("F2A Last cannot ")), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("a penalty in the penalty register")), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("Nothing has been changed.")), qPrintable(told));
        // The way on, for what was tried.
        QVERIFY2(told.endsWith(wayOn), qPrintable(told));
        QCOMPARE(f.folderFiles(), before);
        QCOMPARE(f.data().players[3].status, PlayerStatus::Active);
    }

    // A team entered in the new-team form of a tournament that is not
    // sanctioned and enrolled: each member keeps the membership number typed
    // for him, seat A's as B's.
    void aNewTeamKeepsEveryNumberTypedInAnUnsanctionedEvent()
    {
        Fixture f(1);
        f.openWindow();
        QWidget *form = f.newTeamTyped(QStringLiteral("Oak"), {QStringLiteral("Ann Oak"), QStringLiteral("Bo Oak")});
        QVERIFY(form);
        Fixture::retype(form, {{"Text5", Fixture::pinOf(11)},
                               {"Text6", QStringLiteral("Ann")},
                               {"Text7", QStringLiteral("Oak")},
                               {"Text8", Fixture::pinOf(12)},
                               {"Text9", QStringLiteral("Bo")},
                               {"Text10", QStringLiteral("Oak")}});
        Fixture::click(form->findChild<QPushButton *>(QStringLiteral("Command4")));
        QVERIFY2(f.prompter.verify(), qPrintable(f.problems()));
        QCOMPARE(f.data().teamCount(), 2);
        for (const TournamentData &d : {f.data(), f.reopened()}) {
            const TeamRecord &oak = d.teams[2];
            QCOMPARE(d.players[oak.seatA].membershipNumber.toString(), Fixture::pinOf(11));
            QCOMPARE(d.players[oak.seatB].membershipNumber.toString(), Fixture::pinOf(12));
        }
    }

    // A sanctioned team deleted before round 1 (as the players window's
    // Delete leaves it) with a penalty on a member: entered again with the
    // same numbers it is refused with 1002, which names Re-enter Team, and
    // Re-enter Team, there before round 1, brings the team back, seated, with
    // the penalty on its member; the files hold that.
    void aTeamDeletedBeforeRoundOneComesBackByReEnterTeam()
    {
        Fixture f(2, 2, 1);
        StatusChanges::dropTeamBetweenRounds(f.data(), 2);
        f.openTournament();
        f.penalise(3);
        f.openWindow();
        QWidget *form =
            f.newTeamTyped(QStringLiteral("Again"), {QStringLiteral("F2A Last"), QStringLiteral("F2B Last")});
        QVERIFY(form);
        Fixture::retype(form, {{"Text5", Fixture::pinOf(3)},
                               {"Text6", QStringLiteral("F2A")},
                               {"Text7", QStringLiteral("Last")},
                               {"Text8", Fixture::pinOf(4)},
                               {"Text9", QStringLiteral("F2B")},
                               {"Text10", QStringLiteral("Last")}});
        f.prompter.expect(1002);
        Fixture::click(form->findChild<QPushButton *>(QStringLiteral("Command4")));
        QVERIFY2(f.prompter.verify(), qPrintable(f.problems()));
        const QString told = f.prompter.shown().constLast().text;
        QVERIFY2(
            told.endsWith(QStringLiteral("Re-enter Team in the team window brings team 2 back, and the player with "
                                         "it.")),
            qPrintable(told));
        QCOMPARE(f.data().teamCount(), 2);

        auto *reEnter = f.child<QPushButton>("Command13");
        QVERIFY(reEnter->isEnabled());
        f.prompter.reset();
        f.prompter.expectInput(619, QStringLiteral("2")).expect(795).expect(380);
        f.press("Command13");
        QVERIFY2(f.prompter.verify(), qPrintable(f.problems()));
        for (const TournamentData &d : {f.data(), f.reopened()}) {
            QCOMPARE(d.teams[2].status, PlayerStatus::Active);
            QCOMPARE(d.teams[2].seatA, 3);
            QCOMPARE(d.teams[2].seatB, 4);
            QCOMPARE(d.players[3].status, PlayerStatus::Active);
            QCOMPARE(d.players[4].status, PlayerStatus::Active);
            int penalties = 0;
            for (const PenaltyRecord &p : d.penalties)
                penalties += !p.isFree() && p.playerNumber == 3 ? 1 : 0;
            QCOMPARE(penalties, 1);
        }
    }
};

SCV_WINDOW_TEST_MAIN(TeamWindowPicksTest)
#include "TeamWindowPicksTest.moc"
