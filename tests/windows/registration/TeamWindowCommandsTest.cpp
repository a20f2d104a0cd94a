// The team management window's gestures and team commands driven by object
// name on a tournament of enrolled teams: every path of Enter, seats swapped
// by dragging, players released and deleted, the team size, the clean-up,
// the return to the pre-registrations, late entry and the scroll buttons;
// the teams, players and pre-registered teams files are read after each step.

#include "TeamWindowFixture.h"
#include "registration/TeamRoster.h"
#include "support/WindowTest.h"

#include <QCheckBox>
#include <QFile>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace scv;
using namespace Qt::StringLiterals;

namespace {

struct Fixture : test::TeamWindowFixture
{
    // teams: per team the seats filled ('x') or empty ('.'), seat A first.
    explicit Fixture(const QStringList &teams, int size = 2, int sanctioned = 0,
                     int language = MessageCatalogue::English)
        : TeamWindowFixture(language, "TWIN", "Team Cup", size, sanctioned)
    {
        TournamentData &d = data();
        d.teamMatches.reset(TableCapacity, 3);
        d.teamSchedule.reset(PlayerCapacity, 3);
        d.matches.reset(TableCapacity, 3);
        d.schedule.reset(PlayerCapacity, 3);
        for (int t = 0; t < teams.size(); ++t) {
            TeamRecord team;
            team.name = QStringLiteral("Team%1").arg(t + 1);
            team.country = QStringLiteral("NO");
            d.teams.append(team);
            for (int seat = 1; seat <= teams[t].size(); ++seat) {
                if (teams[t][seat - 1] != QLatin1Char('x'))
                    continue;
                PlayerRecord p;
                p.firstName = QStringLiteral("F%1%2").arg(t + 1).arg(QLatin1Char(char('@' + seat)));
                p.lastName = QStringLiteral("Last");
                p.displayName = p.firstName + QStringLiteral(" Last");
                p.code = QStringLiteral(" ");
                p.teamNumber = t + 1;
                p.groupOrSeat = seat;
                d.players.append(p);
            }
        }
        TeamRoster::rebuildSeats(d);
        d.roundStatus.teamCount = d.teamCount();
        const TournamentFiles &files = session->files();
        if (!files.saveHeader(d).ok() || !files.saveRoundStatus(d).ok() || !files.savePlayers(d).ok() ||
            !files.saveTeams(d).ok())
            qFatal("fixture not written");
    }
    void open() { openWindow(); }
    template <typename T = QWidget> T *child(const char *name) const
    {
        return window->findChild<T *>(QString::fromLatin1(name));
    }
    QListWidget *list(const char *name) const { return child<QListWidget>(name); }
    void type(const char *box, const QString &text) const { child<QLineEdit>(box)->setText(text); }
    void press(const char *button) const { child<QPushButton>(button)->click(); }
    static int row(QListWidget *list, const QString &text)
    {
        for (int r = 0; r < list->count(); ++r)
            if (list->item(r)->text() == text)
                return r;
        return -1;
    }
    static QPoint at(QListWidget *list, int row) { return list->visualItemRect(list->item(row)).center(); }
    static void doubleClick(QListWidget *list, int row)
    {
        list->setCurrentRow(row);
        emit list->itemDoubleClicked(list->item(row));
    }
    QByteArray teamLine(int team) const { return fileLines(session->data().files.teams).value(team - 1); }
    QByteArray playerLine(int player) const { return fileLines(session->data().files.players).value(player - 1); }
    // The status value of a team's and of a player's line on disk.
    int teamStatus(int team) const { return teamLine(team).split(',').value(4).toInt(); }
    int playerStatus(int player) const { return playerLine(player).split(',').value(6).toInt(); }
    void setRounds(int current, int completed)
    {
        data().roundStatus.currentRound = current;
        data().roundStatus.roundsCompleted = completed;
    }
    QString problems() const { return prompter.problems().join(QLatin1Char('\n')); }
};

} // namespace

class TeamWindowCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void entersPlayersAndTeamDataByEveryPath()
    {
        Fixture f({QStringLiteral("x."), QStringLiteral("xx")});
        f.open();
        QListWidget *teams = f.list("List1");
        QCOMPARE(teams->item(0)->text(), QStringLiteral("1 Team1"));
        QCOMPARE(teams->item(2)->text(), QStringLiteral(" B "));

        // A: a free player.
        f.child<QCheckBox>("Check1")->click();
        QCOMPARE(f.child<QLineEdit>("Text12")->text(), QStringLiteral("4"));
        f.type("Text2", QStringLiteral("Free"));
        f.type("Text3", QStringLiteral("Agent"));
        f.press("Command3");
        QCOMPARE(f.data().playerCount(), 4);
        QCOMPARE(f.list("List2")->item(0)->text(), QStringLiteral("  4 Free Agent"));
        QVERIFY(f.playerLine(4).startsWith("0,\" \",\"Free\",\"Agent\""));

        // C: the empty seat B of team 1 double-clicked, then a new player entered there.
        Fixture::doubleClick(teams, 2);
        QCOMPARE(f.child<QLineEdit>("Text4")->text(), QStringLiteral("1"));
        QCOMPARE(f.child<QLineEdit>("Text5")->text(), QStringLiteral("B"));
        QCOMPARE(f.child<QLineEdit>("Text12")->text(), QStringLiteral("5"));
        f.type("Text2", QStringLiteral("New"));
        f.type("Text3", QStringLiteral("Seat"));
        f.press("Command3");
        QCOMPARE(f.data().teams[1].seatB, 5);
        QCOMPARE(teams->item(2)->text(), QStringLiteral(" B New Seat"));
        QVERIFY2(f.teamLine(1).contains(",1,5,0,"), f.teamLine(1).constData());
        QVERIFY(f.playerLine(5).startsWith("1,\" \",\"New\",\"Seat\""));

        // B: team data; empty sponsor and city are confirmed by pressing Enter again.
        Fixture::doubleClick(teams, 0);
        QCOMPARE(f.child<QLineEdit>("Text6")->text(), QStringLiteral("Team1"));
        f.type("Text6", QStringLiteral("Oaks"));
        f.type("Text10", QStringLiteral("se"));
        f.press("Command3");
        QCOMPARE(f.child<QLineEdit>("Text7")->text(), QStringLiteral("** Sponsor **"));
        f.press("Command3");
        f.press("Command3");
        QCOMPARE(f.data().teams[1].name, QStringLiteral("Oaks"));
        QCOMPARE(f.teamLine(1), QByteArray("\"Oaks\",0,0,0,0,\"\",\"\",\"SE\",1,5,0,0,0,\"\"\r"));
        QVERIFY(f.child<QRadioButton>("Option2")->isChecked()); // the data listing shows the change
        QCOMPARE(teams->item(1)->text(), QStringLiteral(" ** Sponsor **"));
        QVERIFY2(f.prompter.verify(), qPrintable(f.problems()));
    }

    // A name the tournament files cannot hold is refused in its box on every
    // path of Enter, with the players window's refusal; no file changes.
    void namesTheFilesCannotHoldAreRefusedOnEveryPath()
    {
        Fixture f({QStringLiteral("x."), QStringLiteral("xx")});
        f.open();
        QListWidget *teams = f.list("List1");
        const QByteArray playersBefore = f.fileLines(f.data().files.players).join('\n');
        const QByteArray teamsBefore = f.fileLines(f.data().files.teams).join('\n');
        const auto refused = [&f](const char *box, const QString &name) {
            const QString text = QStringLiteral("\"%1\" cannot be stored: the tournament files cannot hold some of "
                                                "its characters. Please type it with other characters.")
                                     .arg(name);
            QVERIFY2(f.prompter.verify(), qPrintable(f.problems()));
            QCOMPARE(f.prompter.shown().constLast().text, text);
            QVERIFY(f.prompter.beeps() > 0);
            QVERIFY(f.window->focusWidget() == f.child<QLineEdit>(box));
            QCOMPARE(f.child<QLineEdit>(box)->selectedText(), name);
            f.prompter.reset();
        };

        // A: a free player.
        f.child<QCheckBox>("Check1")->click();
        f.type("Text2", QStringLiteral("\u0141ucja"));
        f.type("Text3", QStringLiteral("Agent"));
        f.prompter.expect(0);
        f.press("Command3");
        refused("Text2", QStringLiteral("\u0141ucja"));
        if (QTest::currentTestFailed())
            return;
        f.child<QCheckBox>("Check1")->click();

        // C: a new player in the empty seat B of team 1.
        Fixture::doubleClick(teams, 2);
        f.type("Text2", QStringLiteral("New"));
        f.type("Text3", QStringLiteral("W\u0105s"));
        f.prompter.expect(0);
        f.press("Command3");
        refused("Text3", QStringLiteral("W\u0105s"));
        if (QTest::currentTestFailed())
            return;

        // B: the team's data, its name and its city.
        Fixture::doubleClick(teams, 0);
        f.type("Text6", QStringLiteral("W\u0105s Team"));
        f.type("Text7", QStringLiteral("Sponsor"));
        f.type("Text8", QStringLiteral("Oslo"));
        f.type("Text9", QStringLiteral("Viken"));
        f.prompter.expect(0);
        f.press("Command3");
        refused("Text6", QStringLiteral("W\u0105s Team"));
        if (QTest::currentTestFailed())
            return;
        f.type("Text6", QStringLiteral("Oaks"));
        f.type("Text8", QStringLiteral("\u0141\u00f3d\u017a"));
        f.prompter.expect(0);
        f.press("Command3");
        refused("Text8", QStringLiteral("\u0141\u00f3d\u017a"));
        if (QTest::currentTestFailed())
            return;

        QCOMPARE(f.data().playerCount(), 3);
        QCOMPARE(f.data().teams[1].name, QStringLiteral("Team1"));
        QCOMPARE(f.fileLines(f.data().files.players).join('\n'), playersBefore);
        QCOMPARE(f.fileLines(f.data().files.teams).join('\n'), teamsBefore);
    }

    void assignsSwapsReleasesAndDeletes()
    {
        Fixture f({QStringLiteral("xx"), QStringLiteral("x.")});
        f.open();
        QListWidget *teams = f.list("List1");
        QListWidget *free = f.list("List2");
        // Drag seat A onto seat B of team 1: the two exchange seats.
        QTest::mousePress(teams->viewport(), Qt::LeftButton, {}, Fixture::at(teams, 1));
        QTest::mouseRelease(teams->viewport(), Qt::LeftButton, {}, Fixture::at(teams, 2));
        QCOMPARE(f.data().teams[1].seatA, 2);
        QCOMPARE(f.data().teams[1].seatB, 1);
        QVERIFY2(f.teamLine(1).contains(",2,1,0,"), f.teamLine(1).constData());
        QCOMPARE(teams->item(1)->text(), QStringLiteral(" A F1B Last"));

        // Right button on a seated player releases him before pairing.
        QTest::mouseClick(teams->viewport(), Qt::RightButton, {}, Fixture::at(teams, 1));
        QCOMPARE(f.data().players[2].teamNumber, 0);
        QCOMPARE(free->count(), 1);
        QVERIFY(f.playerLine(2).startsWith("0,"));
        QVERIFY2(f.teamLine(1).contains(",0,1,0,"), f.teamLine(1).constData());

        // The free player double-clicked after the empty seat B of team 2 goes there.
        Fixture::doubleClick(teams, Fixture::row(teams, QStringLiteral("2 Team2")) + 2);
        QCOMPARE(f.child<QLineEdit>("Text5")->text(), QStringLiteral("B"));
        Fixture::doubleClick(free, 0);
        QCOMPARE(f.data().teams[2].seatB, 2);
        QCOMPARE(free->count(), 0);
        QVERIFY(f.playerLine(2).startsWith("2,"));

        // Released again and deleted from the free players by the right button.
        QTest::mouseClick(teams->viewport(), Qt::RightButton, {},
                          Fixture::at(teams, Fixture::row(teams, QStringLiteral(" B F1B Last"))));
        QCOMPARE(free->count(), 1);
        QTest::mouseClick(free->viewport(), Qt::RightButton, {}, Fixture::at(free, 0));
        QCOMPARE(free->count(), 0);
        QCOMPARE(f.data().players[2].status, PlayerStatus::Deleted);
        QVERIFY(f.playerLine(2).contains(",99,"));

        // Once a round is paired a release is refused.
        f.data().roundStatus.currentRound = 1;
        f.prompter.expect(1072);
        QTest::mouseClick(teams->viewport(), Qt::RightButton, {}, Fixture::at(teams, 1));
        QCOMPARE(f.data().players[1].teamNumber, 1);
        QVERIFY2(f.prompter.verify(), qPrintable(f.problems()));
    }

    void teamSizeCleanUpAndReturnToPreRegistration()
    {
        Fixture f({QStringLiteral("xxx"), QStringLiteral("x.x"), QStringLiteral("xxx")}, 3);
        f.open();
        // Team size from 3 to 2: every seat-C player is free, every seat C empty.
        f.prompter.expectInput(1308, QStringLiteral("2"));
        f.press("Command9");
        QCOMPARE(f.data().header.teamSize, 2);
        QCOMPARE(f.list("List2")->count(), 3);
        QVERIFY2(f.teamLine(1).endsWith(",1,2,0,0,0,\"\"\r"), f.teamLine(1).constData());
        QVERIFY(f.playerLine(3).startsWith("0,"));

        // Clean up, keeping every team: the incomplete team 2 is emptied and
        // removed, team 3 becomes team 2 and its players follow.
        f.prompter.expectInput(942, QStringLiteral("3"));
        f.press("Command6");
        QCOMPARE(f.data().teamCount(), 2);
        QCOMPARE(f.data().teams[2].name, QStringLiteral("Team3"));
        QCOMPARE(f.fileLines(f.data().files.teams).size(), 2);
        QVERIFY(f.playerLine(7).startsWith("2,"));
        QVERIFY(f.playerLine(4).startsWith("0,"));

        // Team 2 back to the pre-registrations: its players deleted, the team gone.
        QListWidget *teams = f.list("List1");
        const int header = Fixture::row(teams, QStringLiteral("2 Team3"));
        teams->setCurrentRow(header);
        teams->item(header)->setSelected(true);
        QTest::mouseClick(teams->viewport(), Qt::LeftButton, {}, Fixture::at(teams, header));
        f.prompter.expect(1721);
        f.press("Command15");
        QCOMPARE(f.data().teamCount(), 1);
        QCOMPARE(f.data().preRegisteredTeams.count(), 1);
        QCOMPARE(f.list("List3")->item(0)->text(), QStringLiteral("Team3"));
        QVERIFY(f.playerLine(7).contains(",99,"));
        QCOMPARE(f.fileLines(f.data().files.teams).size(), 1);
        QVERIFY(f.fileLines(f.data().files.preRegisteredTeams).value(0).startsWith("\"Team3\""));

        // Seed (Y) finds no free seat in it; its member deleted by the right button leaves one.
        QListWidget *pre = f.list("List3");
        f.prompter.expect(1734);
        QTest::mousePress(pre->viewport(), Qt::RightButton, {}, Fixture::at(pre, 2));
        QTest::mouseRelease(pre->viewport(), Qt::RightButton, {}, Fixture::at(pre, 2));
        QCOMPARE(f.data().preRegisteredTeams[1].members[1].lastName, QString());
        f.press("Command19");
        QCOMPARE(pre->currentRow(), 2);
        // Deleting the only pre-registered team removes its file.
        Fixture::doubleClick(pre, 0);
        f.press("Command17");
        QCOMPARE(f.data().preRegisteredTeams.count(), 0);
        QVERIFY(!QFile::exists(f.data().files.preRegisteredTeams));
        QVERIFY2(f.prompter.verify(), qPrintable(f.problems()));
    }

    // A late team's name the files cannot hold is refused where it is typed,
    // in the words of the other paths of the window, and asked again.
    void lateEntryNameTheFilesCannotHoldIsRefusedWhereTyped()
    {
        const std::pair<int, QString> cases[] = {
            {MessageCatalogue::English,
             QStringLiteral("\"\u0141\u00f3d\u017a\" cannot be stored: the tournament files cannot hold some of its "
                            "characters. Please type it with other characters.")},
            {MessageCatalogue::Japanese,
             u"「\u0141\u00f3d\u017a」は保存できません。トーナメントファイルに書き込めない文字が"
             u"含まれています。別の文字で入力してください。"_s},
        };
        for (const auto &[language, refusal] : cases) {
            Fixture f({QStringLiteral("xx"), QStringLiteral("xx"), QStringLiteral("xx")}, 2, 0, language);
            TournamentData &d = f.data();
            d.roundStatus.currentRound = 1;
            d.teamSchedule.setOpponent(1, 3, ByeOpponent);
            f.open();
            const QByteArray teamsBefore = f.fileLines(d.files.teams).join('\n');
            f.prompter.expectInput(1725, QStringLiteral("\u0141\u00f3d\u017a")).expect(0).expectInput(1725, QString());
            f.press("Command4");
            QVERIFY2(f.prompter.verify(), qPrintable(f.problems()));
            // The refusal, then the name asked again.
            const auto shown = f.prompter.shown();
            QCOMPARE(shown.size(), 3);
            QCOMPARE(shown.at(1).text, refusal);
            QCOMPARE(f.prompter.beeps(), 1);
            QCOMPARE(d.teamCount(), 3);
            QCOMPARE(f.fileLines(d.files.teams).join('\n'), teamsBefore);
        }
    }

    void lateEntryDuringARound()
    {
        Fixture f({QStringLiteral("xx"), QStringLiteral("xx"), QStringLiteral("xx")});
        TournamentData &d = f.data();
        d.roundStatus.currentRound = 1;
        d.teamMatches.setValue(1, MatchTable::TableUsed, 1, 1);
        d.teamMatches.setValue(1, MatchTable::PlayerA, 1, 1);
        d.teamMatches.setValue(1, MatchTable::PlayerB, 1, 2);
        d.teamSchedule.setOpponent(1, 1, 2);
        d.teamSchedule.setOpponent(1, 2, 1);
        d.teamSchedule.setOpponent(1, 3, ByeOpponent);
        f.open();
        QVERIFY(f.child<QPushButton>("Command4")->isEnabled());
        QVERIFY(!f.child<QPushButton>("Command11")->isVisible());
        f.prompter.expectInput(1725, QStringLiteral("Latecomers")).expect(1726, Prompter::Answer::Ok).expect(1727);
        f.press("Command4");
        QCOMPARE(d.teamCount(), 4);
        QCOMPARE(d.teamMatches.value(1, MatchTable::PlayerA, 2), 3);
        QCOMPARE(d.teamMatches.value(1, MatchTable::PlayerB, 2), 4);
        QVERIFY(f.teamLine(4).startsWith("\"Latecomers\""));
        // Its players enter through the seats.
        QListWidget *teams = f.list("List1");
        f.child<QRadioButton>("Option1")->click();
        Fixture::doubleClick(teams, Fixture::row(teams, QStringLiteral("4 Latecomers")) + 1);
        f.type("Text2", QStringLiteral("Lars"));
        f.type("Text3", QStringLiteral("Late"));
        f.press("Command3");
        QCOMPARE(d.teams[4].seatA, 7);
        QVERIFY(f.playerLine(7).startsWith("4,"));
        QVERIFY2(f.prompter.verify(), qPrintable(f.problems()));
    }

    void dropsAndReEntersTeams()
    {
        Fixture f({QStringLiteral("xx"), QStringLiteral("xx"), QStringLiteral("xx")});
        f.setRounds(1, 1);
        f.open();
        QListWidget *teams = f.list("List1");
        QVERIFY(f.child<QPushButton>("Command12")->isEnabled());
        QVERIFY(f.child<QPushButton>("Command13")->isEnabled());

        // Nothing chosen yet: the organiser is told to pick the team first.
        f.prompter.expect(529);
        f.press("Command12");
        QCOMPARE(f.prompter.beeps(), 1);

        // Cancel on the confirmation leaves the team playing.
        Fixture::doubleClick(teams, Fixture::row(teams, QStringLiteral("2 Team2")));
        f.prompter.expect(954, Prompter::Answer::Cancel);
        f.press("Command12");
        QCOMPARE(f.teamStatus(2), 0);
        QVERIFY(f.prompter.shown().last().text.endsWith(QStringLiteral("2 Team2")));

        // OK: the team and its players leave with round 1, on disk at once.
        f.prompter.expect(954);
        f.press("Command12");
        QCOMPARE(f.teamStatus(2), 1);
        QCOMPARE(f.playerStatus(3), 1);
        QCOMPARE(f.playerStatus(4), 1);
        QCOMPARE(f.playerStatus(1), 0);
        QVERIFY(f.child<QRadioButton>("Option1")->isChecked());
        QCOMPARE(teams->currentItem()->text(), QStringLiteral("2 Team2"));

        // A number that is no candidate is refused without a change.
        f.prompter.expectInput(619, QStringLiteral("1"));
        f.press("Command13");
        QCOMPARE(f.prompter.beeps(), 2);
        QCOMPARE(f.teamStatus(2), 1);

        // Re-entry after the round it left in: message 795, then 380.
        f.prompter.expectInput(619, QStringLiteral("2")).expect(795).expect(380);
        f.press("Command13");
        QCOMPARE(f.teamStatus(2), 0);
        QCOMPARE(f.playerStatus(3), 0);
        QCOMPARE(f.playerStatus(4), 0);
        QCOMPARE(teams->currentItem()->text(), QStringLiteral("2 Team2"));

        // No dropped team left to come back.
        f.prompter.expect(530);
        f.press("Command13");
        QVERIFY2(f.prompter.verify(), qPrintable(f.problems()));
    }

    void reEntryOfAnEarlierDropAndRefusalsDuringARound()
    {
        Fixture f({QStringLiteral("xx"), QStringLiteral("xx")});
        f.setRounds(2, 2);
        f.data().teams[1].status = 1;
        f.data().players[1].status = f.data().players[2].status = 1;
        f.open();
        // Dropped before the last completed round: 790, Cancel the default; Cancel keeps him out.
        f.prompter.expectInput(619, QStringLiteral("1")).expect(790, Prompter::Answer::Cancel);
        f.press("Command13");
        QCOMPARE(f.prompter.shown().last().defaultAnswer, std::optional(Prompter::Answer::Cancel));
        QCOMPARE(f.data().teams[1].status, 1);

        // A round paired and not completed: both commands refuse and change nothing.
        f.setRounds(3, 2);
        f.prompter.expect(440);
        Fixture::doubleClick(f.list("List1"), 0);
        f.press("Command12");
        f.prompter.expect(618);
        f.press("Command13");
        QCOMPARE(f.data().teams[1].status, 1);
        QCOMPARE(f.data().teams[2].status, 0);
        QVERIFY2(f.prompter.verify(), qPrintable(f.problems()));
    }

    void keepsTheDesignedPlacesOnResizing()
    {
        Fixture f({QStringLiteral("xx"), QStringLiteral("x.")});
        f.data().preRegisteredTeams.resize(1);
        f.data().preRegisteredTeams[1].name = QStringLiteral("Pre Team");
        f.open();
        const auto place = [&f](const char *name) {
            QWidget *w = f.child(name);
            return QRect(w->mapTo(f.window.data(), QPoint(0, 0)), w->size());
        };
        const auto resized = [&f](int width, int height) {
            f.window->resize(width, height);
            f.window->layout()->activate();
        };
        // Never lower than the designed minimum.
        resized(100, 100);
        QVERIFY(f.window->height() >= 7000 / 15);
        QVERIFY(f.window->width() >= 3000 / 15);
        QCOMPARE(f.window->size(), f.window->minimumSize());

        const QSize least = f.window->layout()->sizeHint().expandedTo(f.window->minimumSize());
        resized(least.width(), least.height());
        const QRect pin = place("Text1");
        const QRect teams = place("List1");
        const QRect preRegistered = place("List3");
        const int enterFromBottom = f.window->height() - place("Command3").top();
        resized(least.width() + 100, least.height() + 80);
        // The boxes stay where they are; the lists take the height; the buttons keep to the bottom.
        QCOMPARE(place("Text1"), pin);
        QCOMPARE(place("List1").height(), teams.height() + 80);
        QCOMPARE(place("List3").height(), preRegistered.height() + 80);
        QCOMPARE(f.window->height() - place("Command3").top(), enterFromBottom);

        // The bottom rows from the top: the scroll buttons, Add New Team,
        // Delete Pre Registered Team, the team-size row, Country Codes, Enter.
        const char *rows[] = {"Command18", "Command16", "Command17", "Command6", "Command1", "Command3"};
        for (std::size_t i = 1; i < std::size(rows); ++i)
            QVERIFY2(place(rows[i - 1]).bottom() < place(rows[i]).top(), rows[i]);
        QCOMPARE(place("Command11").top(), place("Command6").top());
        QCOMPARE(place("Command12").top(), place("Command3").top());
        // No visible control lies over another.
        QList<QWidget *> shown;
        for (QWidget *w : f.window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (w->isVisible() && !w->objectName().isEmpty())
                shown << w;
        for (int i = 0; i < shown.size(); ++i)
            for (int j = i + 1; j < shown.size(); ++j)
                QVERIFY2(!shown[i]->geometry().intersects(shown[j]->geometry()),
                         qPrintable(shown[i]->objectName() + QStringLiteral(" / ") + shown[j]->objectName()));
    }
};

SCV_WINDOW_TEST_MAIN(TeamWindowCommandsTest)
#include "TeamWindowCommandsTest.moc"
