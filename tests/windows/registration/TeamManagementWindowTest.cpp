// The team management window driven by object name: teams of two entered in
// the new-team form and enrolled, one of them through the pre-registered list.

#include "windows/registration/TeamManagementWindow.h"

#include "TeamWindowFixture.h"
#include "common/MembershipNumbers.h"
#include "files/AtomicFileWriter.h"
#include "registration/MembershipLookup.h"
#include "registration/TeamRoster.h"
#include "session/ChangeTransaction.h"
#include "support/NoMembershipDatabase.h"
#include "support/TestsOwnWrites.h"
#include "support/WindowTest.h"

#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <cerrno>

using namespace scv;

namespace {

// A tournament of two-player teams with the team management window open on it, and helpers that
// drive the window and its new-team form by object name. A test either passes setUp to give the
// tournament teams and players, or starts empty and enters teams through fillNewTeam(). Each loop
// pass that needs a clean state builds its own Fixture.
struct Fixture : test::TeamWindowFixture
{
    explicit Fixture(int language = MessageCatalogue::English, const std::function<void(TournamentData &)> &setUp = {})
        : TeamWindowFixture(language, "PAIR", "Pairs Cup", 2, 1)
    {
        // setUp is empty by default, and calling an empty std::function throws. It runs before
        // openWindow(), so the window finds the teams and players already there when it opens.
        if (setUp)
            setUp(data());
        openWindow();
    }
    // Looks the form up on every call and gives null when it is not there, so tests use it both to
    // reach the form and to wait for its end.
    QWidget *newTeamForm() const { return window->findChild<QWidget *>(QStringLiteral("frmTeamN")); }
    // Replaces the whole text through setText(). No key events are sent, but textChanged is
    // emitted, which is enough for the name lookup tested below.
    static void type(QWidget *form, const char *box, const QString &text)
    {
        form->findChild<QLineEdit *>(QString::fromLatin1(box))->setText(text);
    }
    static void press(QWidget *form, const char *button)
    {
        click(form->findChild<QPushButton *>(QString::fromLatin1(button)));
    }
    // Opens the new-team form and fills it with a complete team of two whose
    // members get JOE numbers.
    QWidget *fillNewTeam(const QString &name)
    {
        press(window, "Command16");
        // Null when the button did not open the form; callers verify the result before they type
        // into it.
        QWidget *form = newTeamForm();
        if (!form)
            return nullptr;
        type(form, "Text1", name);
        // Typed in small letters; the teams file checked in enrollsFourTeamsOfTwo holds "NO".
        type(form, "Text2", QStringLiteral("no"));
        type(form, "Text5", QStringLiteral("1"));
        // The first names are made from the team name, so "Ash" gives AshA Alder and AshB Birch
        // and members can be told apart between teams.
        type(form, "Text6", name + QStringLiteral("A"));
        type(form, "Text7", QStringLiteral("Alder"));
        type(form, "Text8", QStringLiteral("1"));
        type(form, "Text9", name + QStringLiteral("B"));
        type(form, "Text10", QStringLiteral("Birch"));
        return form;
    }
};

} // namespace

class TeamManagementWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // A team moved back to the pre-registrations leaves its players' records
    // deleted. The new team's members take such a record only when no saved
    // record names its player: a penalty of his (on a record deleted so by an
    // earlier edition, which moved penalised players back) stays his, and the
    // member takes another record.
    void aNewTeamLeavesTheRecordOfAPenalisedDeletedPlayer()
    {
        for (const bool penalised : {true, false}) {
            // Printed because the checks below do not say which pass of the loop they failed in.
            qInfo() << (penalised ? "a penalty names the deleted player" : "nothing names him");
            Fixture f(MessageCatalogue::English, [penalised](TournamentData &d) {
                for (int t = 1; t <= 2; ++t) {
                    TeamRecord team;
                    team.name = QStringLiteral("Team%1").arg(t);
                    team.country = QStringLiteral("NO");
                    d.teams.append(team);
                    for (int seat = 1; seat <= 2; ++seat) {
                        // Appended team by team, so the records are numbered 1 F11, 2 F12, 3 F21,
                        // 4 F22. The checks on players 3 and 4 rest on this order.
                        PlayerRecord p;
                        p.firstName = QStringLiteral("F%1%2").arg(t).arg(seat);
                        p.lastName = QStringLiteral("Last");
                        p.displayName = p.firstName + QStringLiteral(" Last");
                        p.code = QStringLiteral(" ");
                        // Gives JOE3 and JOE4 to team 1 and JOE5 and JOE6 to team 2: different for
                        // each player, and not the same as the record numbers 1 to 4.
                        p.membershipNumber = FileVariant::fromText(QStringLiteral("JOE%1").arg(2 * t + seat));
                        p.teamNumber = t;
                        p.groupOrSeat = seat;
                        d.players.append(p);
                    }
                }
                // The team records above name no seats. They are filled here from the players'
                // teamNumber and groupOrSeat, so this must wait until all four players are in.
                TeamRoster::rebuildSeats(d);
                // Set by hand to match the two teams appended, since nothing here goes through the
                // enrolment that would count them.
                d.roundStatus.teamCount = 2;
            });
            auto *teams = f.window->findChild<QListWidget *>(QStringLiteral("List1"));
            // The row is found by its text because a team takes several rows in this list, so the
            // team number is not the row number.
            QTest::mouseClick(teams->viewport(), Qt::LeftButton, {},
                              Fixture::at(teams, Fixture::row(teams, QStringLiteral("2 Team2"))));
            f.prompter.expect(1721);
            Fixture::press(f.window, "Command15");
            // Player 3 is F21, seat A of the team just moved back. The rest of the test depends on
            // his record being deleted and not removed.
            QCOMPARE(f.data().players[3].status, PlayerStatus::Deleted);
            if (penalised) {
                // As an earlier edition left it: the penalty on the deleted record.
                f.data().penalties.append(PenaltyRecord{3, QStringLiteral("WARNING00"), QStringLiteral("Tardiness"),
                                                        QStringLiteral("12345678 Jo Judge"), QStringLiteral("Late")});
                // In scope only for the save the test makes itself, and gone again before the form
                // is driven.
                const TestsOwnWrites own;
                // Written to disk as well as to memory, because the result is judged further down
                // on the tournament read back from its files.
                QVERIFY(f.session->files().savePenalties(f.data()).ok());
            }

            QWidget *form = f.fillNewTeam(QStringLiteral("Elm"));
            QVERIFY(form);
            Fixture::press(form, "Command4");
            // Waits for the form to go, which is the sign that the team was accepted.
            QTRY_VERIFY(f.newTeamForm() == nullptr);
            QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(u'\n')));
            const TournamentData saved = f.reopened();
            // Team1 and Elm. Elm got number 2, which Team2 left free, so teams[2] is the new team
            // in both passes.
            QCOMPARE(saved.teamCount(), 2);
            const TeamRecord &elm = saved.teams[2];
            QCOMPARE(elm.name, QStringLiteral("Elm"));
            // Player 4, deleted with him, is named by nothing.
            QCOMPARE(elm.seatA, penalised ? 4 : 3);
            // Reached through the seat number, so the check holds whether ElmA took record 3
            // (nothing names it) or record 4 (the penalty names 3).
            QCOMPARE(saved.players[elm.seatA].displayName, QStringLiteral("ElmA Alder"));
            // What follows concerns the penalty, and without one penalties[1] does not exist.
            if (!penalised)
                continue;
            QCOMPARE(saved.penalties.count(), 1);
            // Follows the number stored in the penalty instead of assuming 3: what counts is that
            // it still leads to F21 and not to a member of Elm.
            QCOMPARE(saved.players[saved.penalties[1].playerNumber].displayName, QStringLiteral("F21 Last"));
            QCOMPARE(saved.players[saved.penalties[1].playerNumber].status, PlayerStatus::Deleted);
        }
    }

    void japaneseCaptions()
    {
        Fixture f(MessageCatalogue::Japanese);
        const MessageCatalogue &c = f.catalogue;
        QCOMPARE(f.window->windowTitle(), c.message(794));
        const auto labelOf = [&f](const char *box) {
            // Each box stands right of its label in the same grid row.
            auto *grid = qobject_cast<QGridLayout *>(f.window->layout());
            int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
            // getItemPosition() fills in all four values, though only row and column are used. The
            // label is then the item one column to the left.
            grid->getItemPosition(grid->indexOf(f.window->findChild<QLineEdit *>(QString::fromLatin1(box))), &row,
                                  &column, &rowSpan, &columnSpan);
            return qobject_cast<QLabel *>(grid->itemAtPosition(row, column - 1)->widget())->text();
        };
        // The first-name box carries the family-name word, the last-name box the given-name word.
        QCOMPARE(labelOf("Text2"), c.message(980));
        QCOMPARE(labelOf("Text3"), c.message(979));
        QCOMPARE(labelOf("Text1"), c.message(44));
        QCOMPARE(labelOf("Text6"), c.message(722));
        QCOMPARE(f.window->findChild<QPushButton *>(QStringLiteral("Command3"))->text(), c.message(655));
        // With the Alt key of its English caption, "&Enroll Team".
        QCOMPARE(f.window->findChild<QPushButton *>(QStringLiteral("Command11"))->text(),
                 c.message(1299) + QStringLiteral("(&E)"));

        Fixture::press(f.window, "Command16");
        QWidget *form = f.newTeamForm();
        QVERIFY(form != nullptr);
        QCOMPARE(form->windowTitle(), c.message(1451));
        // With the Alt key of its English caption, "En&roll".
        QCOMPARE(form->findChild<QPushButton *>(QStringLiteral("Command4"))->text(),
                 c.message(688) + QStringLiteral("(&R)"));
        QCOMPARE(form->findChild<QLabel *>(QStringLiteral("Label3"))->text(), c.message(1663)); // the pro flag
        QVERIFY(f.prompter.verify());
    }

    // The player list on view closes when the new-team form opens.
    void addNewTeamClosesThePlayerList()
    {
        Fixture f;
        // Set up before the press, since a spy records nothing that was emitted before it existed.
        QSignalSpy unloads(f.session.get(), &TournamentSession::unloadRequested);
        Fixture::press(f.window, "Command16");
        QVERIFY(f.newTeamForm() != nullptr);
        QCOMPARE(unloads.size(), 1);
        // The first argument of the first emission. The list must hold just "vis_sp", so no other
        // window is asked to close.
        QCOMPARE(unloads.first().first().toStringList(), QStringList{QStringLiteral("vis_sp")});
        QVERIFY(f.prompter.verify());
    }

    // Delete empties the whole PIN or name box wherever the cursor stands;
    // in the other boxes it removes the character after the cursor.
    void deleteEmptiesThePinAndNameBoxes()
    {
        Fixture f;
        // With the cursor after the "1" of "12345", an ordinary Delete takes the "2" and leaves
        // "1345", as Text6 shows. The other three must end up empty from the same position.
        const std::pair<const char *, const char *> cases[] = {
            {"Text1", ""}, {"Text2", ""}, {"Text3", ""}, {"Text6", "1345"}};
        for (const auto &[name, left] : cases) {
            auto *box = f.window->findChild<QLineEdit *>(QString::fromLatin1(name));
            box->setFocus();
            box->setText(QStringLiteral("12345"));
            // Comes after setText(), which leaves the cursor at the end, where Delete would have
            // nothing to remove.
            box->setCursorPosition(1);
            QTest::keyClick(box, Qt::Key_Delete);
            QVERIFY2(box->text() == QString::fromLatin1(left), name);
        }
        QVERIFY(f.prompter.verify());
    }

    // F1 in any box of the window shows the help text, as "&Info" does.
    void f1ShowsTheHelpText()
    {
        Fixture f;
        QString shown;
        // Catches the text in a variable, so the test can compare it and no dialog has to be
        // closed.
        f.window->setInfoShower([&shown](const QString &text) { shown = text; });
        auto *name = f.window->findChild<QLineEdit *>(QStringLiteral("Text1"));
        name->setFocus();
        QTest::keyClick(name, Qt::Key_F1);
        // Two catalogue messages joined by a carriage return: 1047, then 1073.
        QCOMPARE(shown, f.catalogue.message(1047) + u'\r' + f.catalogue.message(1073));
    }

    // Leaving with free players asks 905 only; with none, an incomplete team
    // asks 723. Both take Cancel as their default and Cancel keeps the window.
    void leavingAsksAboutFreePlayersOrAnIncompleteTeam()
    {
        struct Case
        {
            const char *what;
            bool freePlayer;
            int question;
            Prompter::Answer answer;
            bool closes;
        };
        const Case cases[] = {
            {"free player, OK", true, 905, Prompter::Answer::Ok, true},
            {"free player, Cancel", true, 905, Prompter::Answer::Cancel, false},
            {"incomplete team, OK", false, 723, Prompter::Answer::Ok, true},
            {"incomplete team, Cancel", false, 723, Prompter::Answer::Cancel, false},
        };
        for (const Case &c : cases) {
            qInfo() << c.what;
            // Ash has seat A filled and seat B open in all four cases. With freePlayer there is
            // also a Player 2 without a team, so both reasons to ask are present and the
            // prompter's script shows that 905 alone is asked.
            Fixture f(MessageCatalogue::English, [&c](TournamentData &d) {
                TeamRecord team;
                team.name = QStringLiteral("Ash");
                team.seatA = 1;
                d.teams.append(team);
                d.roundStatus.teamCount = 1;
                for (int n = 1; n <= (c.freePlayer ? 2 : 1); ++n) {
                    PlayerRecord player;
                    player.displayName = QStringLiteral("Player %1").arg(n);
                    // Player 1 sits in seat A of team 1, matching seatA above. Player 2, when
                    // there is one, gets team 0 and seat 0, which makes him free.
                    player.teamNumber = n == 1 ? 1 : 0;
                    player.groupOrSeat = n == 1 ? 1 : 0;
                    d.players.append(player);
                }
            });
            f.prompter.expect(c.question, c.answer);
            Fixture::press(f.window, "Command5");
            QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(QLatin1Char('\n'))));
            // Checked apart from the answer given, so that the OK cases prove the default too.
            QCOMPARE(f.prompter.shown().first().defaultAnswer, std::optional(Prompter::Answer::Cancel));
            QCOMPARE(f.window->isVisible(), !c.closes);
        }
    }

    // After a save left unfinished every save is refused alike until the
    // tournament is opened again, as the refusal told: leaving the window,
    // which has nothing to write, and closing the tournament go without a
    // word.
    void leavingAfterAnUnfinishedSaveGoesWithoutAWord()
    {
        for (const bool closingTournament : {false, true}) {
            qInfo() << "closing the tournament" << closingTournament;
            // A complete team and no free players, so neither 905 nor 723 has a reason to come up
            // and any message would be due to the unfinished save.
            Fixture f(MessageCatalogue::English, [](TournamentData &d) {
                TeamRecord team;
                team.name = QStringLiteral("Ash");
                team.seatA = 1;
                team.seatB = 2;
                d.teams.append(team);
                d.roundStatus.teamCount = 1;
                for (int n = 1; n <= 2; ++n) {
                    PlayerRecord player;
                    player.displayName = QStringLiteral("Player %1").arg(n);
                    player.teamNumber = 1;
                    player.groupOrSeat = n;
                    d.players.append(player);
                }
            });
            int renames = 0;
            // Returning 0 lets a step go on, an error number makes it fail. Only renames are
            // counted, because the && stops before the increment at other steps: the first two go
            // through, and the third and all later ones fail with EIO.
            AtomicFileWriter::setStepSeam([&renames](AtomicFileWriter::Step step, const QString &) {
                return step == AtomicFileWriter::Step::Rename && ++renames >= 3 ? EIO : 0;
            });
            {
                const TestsOwnWrites fault;
                ChangeTransaction change(*f.session);
                (void)change.save({ChangeTransaction::File::Players, ChangeTransaction::File::RoundStatus});
            }
            // The seam is static and its function refers to the local counter, so it must be taken
            // out before this pass ends. Left in, it would make later saves fail as well.
            AtomicFileWriter::setStepSeam({});
            QVERIFY(f.session->hasUnfinishedSave());
            f.session->requests().closingTournament = closingTournament;
            Fixture::press(f.window, "Command5");
            // The window may already be deleted or only hidden. The null check comes first because
            // the pointer clears itself on deletion.
            QVERIFY(f.window.isNull() || !f.window->isVisible());
            QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(QLatin1Char('\n'))));
            // Stricter than verify() alone: nothing at all may have been shown.
            QCOMPARE(f.prompter.shown().size(), 0);
            // Cleared again before the fixture is taken down, so that the flag is set for the
            // press alone.
            f.session->requests().closingTournament = false;
        }
    }

    void enrollsFourTeamsOfTwo()
    {
        Fixture f;
        QCOMPARE(f.window->objectName(), QStringLiteral("frmTeam3"));

        // Enter alone only checks a complete form: nothing is stored.
        QWidget *form = f.fillNewTeam(QStringLiteral("Ash"));
        QVERIFY(form);
        Fixture::press(form, "Command1");
        // Checked before anything is enrolled, and the form stays open and filled for the first
        // pass of the loop below.
        QCOMPARE(f.data().preRegisteredTeams.count(), 0);
        QVERIFY(form->isVisible());

        // "Enroll" stores and enrolls at once, three times.
        const QStringList names{QStringLiteral("Ash"), QStringLiteral("Beech"), QStringLiteral("Cedar")};
        for (const QString &name : names) {
            // The form for "Ash" is still open from the check above. For the later names the
            // previous form has to be gone first, or fillNewTeam() could find the old one.
            if (name != names.first()) {
                QTRY_VERIFY(f.newTeamForm() == nullptr);
                form = f.fillNewTeam(name);
                QVERIFY(form);
            }
            Fixture::press(form, "Command4");
        }
        QTRY_VERIFY(f.newTeamForm() == nullptr);
        QCOMPARE(f.data().teamCount(), 3);

        // The fourth is pre-registered, then enrolled from the pre-registered list.
        form = f.fillNewTeam(QStringLiteral("Dogwood"));
        QVERIFY(form);
        // Command3 stores the team without enrolling it, whereas Command4 above did both at once.
        Fixture::press(form, "Command3");
        QTRY_VERIFY(f.newTeamForm() == nullptr);
        auto *preRegistered = f.window->findChild<QListWidget *>(QStringLiteral("List3"));
        QCOMPARE(preRegistered->count(), 4); // name, A, B, separator
        QCOMPARE(preRegistered->item(1)->text(), QStringLiteral(" A DogwoodA Alder"));
        // Row 0 is the team's name row. Double-clicking it loads the name into Text6, which
        // "Command11" then enrolls from.
        Fixture::doubleClick(preRegistered, 0);
        QCOMPARE(f.window->findChild<QLineEdit *>(QStringLiteral("Text6"))->text(), QStringLiteral("Dogwood"));
        Fixture::press(f.window, "Command11");
        QCOMPARE(preRegistered->count(), 0);

        const TournamentData &data = f.data();
        QCOMPARE(data.teamCount(), 4);
        QCOMPARE(data.playerCount(), 8);
        // Eight members took JOE numbers 1 to 8, so 9 is the next to give.
        QCOMPARE(data.header.nextJoeNumber, 9);
        const QList<QByteArray> teams = f.fileLines(data.files.teams);
        QCOMPARE(teams.size(), 4);
        // The fourth team's members are players 7 and 8, since three teams of two came before.
        // Those are the two seat numbers after the country.
        QCOMPARE(teams[3], QByteArray("\"Dogwood\",0,0,0,0,\"\",\"\",\"NO\",7,8,0,0,0,\"\"\r"));
        const QList<QByteArray> players = f.fileLines(data.files.players);
        QCOMPARE(players.size(), 8);
        // Record 8 holds team 4, seat 2 and its number padded to three digits, "JOE008". The \r
        // belongs to the line because the file ends its lines with CR LF and they are split at the
        // LF.
        QCOMPARE(players[7],
                 QByteArray("4,\" \",\"DogwoodB\",\"Birch\",\"DogwoodB Birch\",0,0,2,\"JOE008\",0,0,0,0,\"\",0,0,0\r"));
        // With the last pre-registered team enrolled, the file itself must be gone and not stay
        // behind empty.
        QVERIFY(!QFile::exists(data.files.preRegisteredTeams));

        auto *teamList = f.window->findChild<QListWidget *>(QStringLiteral("List1"));
        // Four rows for each of four teams: name, A, B, separator. Beech, the second team,
        // therefore starts at row 4 and has its seat B at row 6.
        QCOMPARE(teamList->count(), 16);
        QCOMPARE(teamList->item(4)->text(), QStringLiteral("2 Beech"));
        QCOMPARE(teamList->item(6)->text(), QStringLiteral(" B BeechB Birch"));
        QCOMPARE(f.window->findChild<QListWidget *>(QStringLiteral("List2"))->count(), 0);

        // Complete teams and no free players: Save and Exit asks nothing.
        Fixture::press(f.window, "Command5");
        // The window pointer becomes null only when the window is deleted, so this waits for more
        // than its hiding.
        QTRY_VERIFY(f.window == nullptr);
        QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(QLatin1Char('\n'))));
    }

    void pastedQuotesAndLineBreaksInTheNewTeamFormAreStoredCleaned()
    {
        // What reaches the boxes by typing or pasting: quotes and line breaks
        // would cut the pre-registered teams file's values.
        Fixture f;
        QWidget *form = f.fillNewTeam(QStringLiteral("The \"Best\" Team"));
        QVERIFY(form);
        // The quote becomes an apostrophe, and the carriage return and the line feed become a
        // space each, hence the two spaces in "Al'der  Jr" below.
        Fixture::type(form, "Text7", QStringLiteral("Al\"der\r\nJr"));
        Fixture::press(form, "Command3");
        QTRY_VERIFY(f.newTeamForm() == nullptr);
        QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(QLatin1Char('\n'))));
        const QList<QByteArray> stored = f.fileLines(f.data().files.preRegisteredTeams);
        // One line in the file: the line break in the last name did not split the record.
        QCOMPARE(stored.size(), 1);
        QVERIFY2(stored[0].startsWith("\"The 'Best' Team\","), stored[0].constData());
        // Read back as the program reads it when the tournament opens again.
        TournamentData reread = f.data();
        // Reads into a copy, which leaves the session's data alone. The copy already holds the
        // team, so a count of 1 below also shows that reading replaces the list and does not add
        // to it.
        f.session->files().readPreRegisteredTeams(reread);
        QCOMPARE(reread.preRegisteredTeams.count(), 1);
        QCOMPARE(reread.preRegisteredTeams[1].name, QStringLiteral("The 'Best' Team"));
        // Teams are numbered from 1, but the members of a pre-registered team from 0, so
        // members[0] is seat A.
        QCOMPARE(reread.preRegisteredTeams[1].members[0].firstName, QStringLiteral("The 'Best' TeamA"));
        QCOMPARE(reread.preRegisteredTeams[1].members[0].lastName, QStringLiteral("Al'der  Jr"));
    }

    void changesAPreRegisteredMember()
    {
        Fixture f;
        QWidget *form = f.fillNewTeam(QStringLiteral("Fir"));
        QVERIFY(form);
        Fixture::press(form, "Command3");
        QTRY_VERIFY(f.newTeamForm() == nullptr);
        auto *preRegistered = f.window->findChild<QListWidget *>(QStringLiteral("List3"));
        // Row 0 is the name and row 1 seat A, so row 2 is seat B, as Text5 confirms.
        Fixture::doubleClick(preRegistered, 2);
        QCOMPARE(f.window->findChild<QLineEdit *>(QStringLiteral("Text5"))->text(), QStringLiteral("B"));
        QCOMPARE(f.window->findChild<QLineEdit *>(QStringLiteral("Text3"))->text(), QStringLiteral("Birch"));

        // A wrong check digit is refused, then a placeholder number and new names are stored.
        Fixture::type(f.window, "Text1", QStringLiteral("12345678"));
        f.prompter.expect(1043);
        Fixture::press(f.window, "Command3");
        // The refusal must leave the stored member as he was.
        QCOMPARE(f.data().preRegisteredTeams[1].members[1].lastName, QStringLiteral("Birch"));
        Fixture::type(f.window, "Text1", QStringLiteral("1"));
        Fixture::type(f.window, "Text2", QStringLiteral("Greta"));
        Fixture::type(f.window, "Text3", QStringLiteral("Gran \"Spruce\""));
        Fixture::press(f.window, "Command3");
        // The quote before Spruce is kept as an apostrophe, while the one at the very end of the
        // name is dropped.
        QCOMPARE(preRegistered->item(2)->text(), QStringLiteral(" B Greta Gran 'Spruce"));
        const QList<QByteArray> lines = f.fileLines(f.data().files.preRegisteredTeams);
        QCOMPARE(lines.size(), 1);
        // The double quote after Spruce is the file's own closing quote, not the one typed.
        QVERIFY2(lines[0].contains("1,\"Greta\",\"Gran 'Spruce\""), lines[0].constData());
        QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(QLatin1Char('\n'))));
    }

    void newTeamLooksNamesUpInTheLocalPlayersList()
    {
        Fixture f;
        NoMembershipDatabase directory;
        MembershipLookup lookup{directory};
        // Completed by the program's own function, so the number passes the check that turns
        // 12345678 down elsewhere.
        const QString pin = completeMembershipNumber(QStringLiteral("1234567"));
        lookup.setLocalPlayers({{pin.toInt(), QStringLiteral("Ann"), QStringLiteral("Lee")}});
        // The fixture's constructor has already opened a window without this lookup. It is deleted
        // here and replaced by one that is given it.
        delete f.window.data();
        f.window = new TeamManagementWindow(*f.session, f.catalogue, f.prompter, &lookup);
        f.window->show();
        Fixture::press(f.window, "Command16");
        QWidget *form = f.newTeamForm();
        QVERIFY(form);
        // The names must appear from the change of text alone; no button is pressed.
        Fixture::type(form, "Text5", pin);
        QCOMPARE(form->findChild<QLineEdit *>(QStringLiteral("Text6"))->text(), QStringLiteral("Ann"));
        QCOMPARE(form->findChild<QLineEdit *>(QStringLiteral("Text7"))->text(), QStringLiteral("Lee"));
        // Another number takes away the names looked up for the first.
        Fixture::type(form, "Text5", QStringLiteral("1"));
        QCOMPARE(form->findChild<QLineEdit *>(QStringLiteral("Text6"))->text(), QString());
        QCOMPARE(form->findChild<QLineEdit *>(QStringLiteral("Text7"))->text(), QString());
        // A number the list does not hold leaves the names empty.
        Fixture::type(form, "Text8", completeMembershipNumber(QStringLiteral("7654321")));
        QCOMPARE(form->findChild<QLineEdit *>(QStringLiteral("Text9"))->text(), QString());
        QVERIFY(f.prompter.verify());
        // The lookup and the directory were declared after the fixture and so are destroyed before
        // it. The window holding a pointer to the lookup has to go first.
        delete f.window.data();
    }

    // Every refusal of the new-team form says what to fix and in which seat.
    void newTeamRefusalsSayWhatToFix_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("message");
        QTest::addColumn<QString>("text");
        // Each row names the one box to empty in an otherwise complete form, the message number
        // and the whole text. The two seat refusals add the seat after a carriage return; the two
        // about the team itself do not.
        QTest::newRow("no country") << "Text2" << 108 << QStringLiteral("The country code is missing or invalid");
        QTest::newRow("no team name") << "Text1" << 1725 << QStringLiteral("Please enter the name of the new team");
        QTest::newRow("no first name in seat B")
            << "Text9" << 1003 << QStringLiteral("Please enter a first name\rSeed B");
        QTest::newRow("no number in seat A") << "Text5" << 362 << QStringLiteral("At least one PIN is missing\rSeed A");
    }
    void newTeamRefusalsSayWhatToFix()
    {
        QFETCH(QString, box);
        QFETCH(int, message);
        QFETCH(QString, text);
        Fixture f;
        QWidget *form = f.fillNewTeam(QStringLiteral("Elm"));
        QVERIFY(form);
        // The temporary byte array lives until the end of this statement, so its data stays valid
        // for the call.
        Fixture::type(form, box.toLatin1().constData(), QString());
        f.prompter.expect(message);
        Fixture::press(form, "Command4");
        QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(QLatin1Char('\n'))));
        QCOMPARE(f.prompter.shown().constLast().text, text);
        QCOMPARE(f.data().preRegisteredTeams.count(), 0);
        // A refused form stays open, so that the entry can be corrected.
        QVERIFY(f.newTeamForm() != nullptr);
    }

    // A name the tournament files cannot hold is refused in its box of the
    // new-team form, with the players window's refusal in the interface's
    // language; nothing is stored.
    void newTeamRefusesANameTheFilesCannotHold_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        // The %1 takes the name as typed, filled in by text.arg(name) at the check.
        const QString english = QStringLiteral("\"%1\" cannot be stored: the tournament files cannot hold some of its "
                                               "characters. Please type it with other characters.");
        // Spelled in escapes, so the expected text does not depend on the encoding of the source.
        const QString japanese = QStringLiteral("\u300c%1\u300d\u306f\u4fdd\u5b58\u3067\u304d\u307e\u305b\u3093"
                                                "\u3002\u30c8\u30fc\u30ca\u30e1\u30f3\u30c8\u30d5\u30a1\u30a4"
                                                "\u30eb\u306b\u66f8\u304d\u8fbc\u3081\u306a\u3044\u6587\u5b57"
                                                "\u304c\u542b\u307e\u308c\u3066\u3044\u307e\u3059\u3002\u5225"
                                                "\u306e\u6587\u5b57\u3067\u5165\u529b\u3057\u3066\u304f\u3060"
                                                "\u3055\u3044\u3002");
        QTest::newRow("team name") << int(MessageCatalogue::English) << "Text1" << english;
        QTest::newRow("last name of seat A") << int(MessageCatalogue::English) << "Text7" << english;
        QTest::newRow("first name of seat B, Japanese") << int(MessageCatalogue::Japanese) << "Text9" << japanese;
    }
    void newTeamRefusesANameTheFilesCannotHold()
    {
        QFETCH(int, language);
        QFETCH(QString, box);
        QFETCH(QString, text);
        Fixture f(language);
        QWidget *form = f.fillNewTeam(QStringLiteral("Elm"));
        QVERIFY(form);
        // U+0105, an "a" with an ogonek, is the character refused; the letters round it are plain
        // ASCII. "Was" further down is the same name without it and is accepted.
        const QString name = QStringLiteral("W\u0105s");
        Fixture::type(form, box.toLatin1().constData(), name);
        // This refusal comes with number 0 and not a number of its own, so the script alone cannot
        // tell it from another; the text is compared below.
        f.prompter.expect(0);
        Fixture::press(form, "Command3");
        QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(QLatin1Char('\n'))));
        QCOMPARE(f.prompter.shown().constLast().text, text.arg(name));
        QVERIFY(f.prompter.beeps() > 0);
        // Asks for the form's own focus widget, which does not depend on the window being the
        // active one.
        QVERIFY(form->focusWidget() == form->findChild<QLineEdit *>(box));
        // The whole name is selected, so typing replaces it at once.
        QCOMPARE(form->findChild<QLineEdit *>(box)->selectedText(), name);
        QCOMPARE(f.data().preRegisteredTeams.count(), 0);
        // Neither memory nor disk may hold the team: no file may have been created by the refused
        // attempt.
        QVERIFY(!QFile::exists(f.data().files.preRegisteredTeams));

        // The same name typed for a member of a pre-registered team.
        Fixture::type(form, box.toLatin1().constData(), QStringLiteral("Was"));
        Fixture::press(form, "Command3");
        QTRY_VERIFY(f.newTeamForm() == nullptr);
        auto *preRegistered = f.window->findChild<QListWidget *>(QStringLiteral("List3"));
        // Row 1 is seat A, whose names go into the window's own boxes.
        Fixture::doubleClick(preRegistered, 1);
        // The file's lines before the refused change; the last check compares against them to show
        // that nothing was written.
        const QByteArray stored = f.fileLines(f.data().files.preRegisteredTeams).join('\n');
        Fixture::type(f.window, "Text1", QStringLiteral("1"));
        Fixture::type(f.window, "Text2", name);
        f.prompter.expect(0);
        Fixture::press(f.window, "Command3");
        QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(QLatin1Char('\n'))));
        QCOMPARE(f.prompter.shown().constLast().text, text.arg(name));
        QVERIFY(f.window->focusWidget() == f.window->findChild<QLineEdit *>(QStringLiteral("Text2")));
        QCOMPARE(f.fileLines(f.data().files.preRegisteredTeams).join('\n'), stored);
    }

    // The form's own controls: the country from the tournament's default
    // country, the pro flag toggled by a click, and "Con&vert", which
    // completes an old number, empties the names nobody could look up and
    // runs the checks without storing the team.
    void newTeamFormControls()
    {
        Fixture f(MessageCatalogue::English, [](TournamentData &d) {
            // The two countries differ and this one is in small letters, so "SE" below shows both
            // which of them is used and that it is put in capitals.
            d.header.defaultCountry = FileVariant::fromText(QStringLiteral("se"));
            d.header.country = QStringLiteral("NO");
            d.header.useProFlag = 1;
        });
        Fixture::press(f.window, "Command16");
        QWidget *form = f.newTeamForm();
        QVERIFY(form);
        QCOMPARE(form->findChild<QLineEdit *>(QStringLiteral("Text2"))->text(), QStringLiteral("SE"));
        auto *proFlag = form->findChild<QLineEdit *>(QStringLiteral("Text3"));
        QCOMPARE(proFlag->text(), QStringLiteral("0"));
        QTest::mouseClick(proFlag, Qt::LeftButton);
        QCOMPARE(proFlag->text(), QStringLiteral("1"));
        QTest::mouseClick(proFlag, Qt::LeftButton);
        QCOMPARE(proFlag->text(), QStringLiteral("0"));

        Fixture::type(form, "Text1", QStringLiteral("Oak"));
        // Only seat A is filled, and its number is set after the names, so "1234" is the last
        // thing to change before the press.
        Fixture::type(form, "Text6", QStringLiteral("Ann"));
        Fixture::type(form, "Text7", QStringLiteral("Lee"));
        Fixture::type(form, "Text5", QStringLiteral("1234"));
        auto *convert = form->findChild<QPushButton *>(QStringLiteral("Command5"));
        // The null check comes first, so a missing button fails the test instead of crashing it.
        QVERIFY(convert != nullptr && convert->isVisible());
        // Seat A has a number by the time of the checks, so the missing one is that of seat B, as
        // the text compared below says.
        f.prompter.expect(362);
        Fixture::click(convert);
        QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(QLatin1Char('\n'))));
        QCOMPARE(form->findChild<QLineEdit *>(QStringLiteral("Text5"))->text(),
                 completeMembershipNumber(QStringLiteral("1234")));
        // Nothing to look the number up in: the names typed for "1234" stay
        // with the number completed, and the checks go on to seat B.
        QCOMPARE(form->findChild<QLineEdit *>(QStringLiteral("Text6"))->text(), QStringLiteral("Ann"));
        QCOMPARE(f.prompter.shown().constLast().text, QStringLiteral("At least one PIN is missing\rSeed B"));
        // Even with the number completed, the button must not have stored the team.
        QCOMPARE(f.data().preRegisteredTeams.count(), 0);
    }

    void refusesAnInvalidNumber()
    {
        Fixture f;
        QWidget *form = f.fillNewTeam(QStringLiteral("Elm"));
        QVERIFY(form);
        // Eight digits but a wrong check digit, so the refusal is 1043 and not the 362 for a
        // missing number.
        Fixture::type(form, "Text5", QStringLiteral("12345678"));
        f.prompter.expect(1043);
        Fixture::press(form, "Command4");
        QCOMPARE(f.data().preRegisteredTeams.count(), 0);
        // Command4 stores and enrolls in one go, so both lists have to be looked at to see that
        // neither step was taken.
        QCOMPARE(f.data().teamCount(), 0);
        QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(QLatin1Char('\n'))));
    }
};

SCV_WINDOW_TEST_MAIN(TeamManagementWindowTest)
#include "TeamManagementWindowTest.moc"
