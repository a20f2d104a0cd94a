// The team management window's gestures and team commands driven by object
// name on a tournament of enrolled teams: every path of Enter, seats swapped
// by dragging, players released and deleted, the team size, the clean-up,
// the return to the pre-registrations, late entry and the scroll buttons;
// the teams, players and pre-registered teams files are read after each step.

#include "TeamWindowFixture.h"
#include "registration/TeamRoster.h"
#include "support/WindowTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <cerrno>
#include <functional>

using namespace scv;
using namespace Qt::StringLiterals;

namespace {

// Builds a tournament in memory on top of TeamWindowFixture and reads back both sides of what a
// gesture does: the records through data() and the files through teamLine(), playerLine() and
// folderFiles(). The constructor does not open the window, so a test can still change rounds,
// pairings or extra records before calling open(). Teams and players are numbered from 1, in the
// records as well as in the helpers.
struct Fixture : test::TeamWindowFixture
{
    // teams: per team the seats filled ('x') or empty ('.'), seat A first.
    explicit Fixture(const QStringList &teams, int size = 2, int sanctioned = 0,
                     int language = MessageCatalogue::English)
        : TeamWindowFixture(language, "TWIN", "Team Cup", size, sanctioned)
    {
        // The four tables get their size here because tests such as lateEntryDuringARound write
        // pairings into them before the window opens.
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
            // Players are numbered in the order they are appended, team after team, and an empty
            // seat uses up no number. With {"x.", "xx"} player 1 sits in seat A of team 1, players
            // 2 and 3 fill team 2, and the next player entered is number 4. Many expected values
            // below rest on this count.
            for (int seat = 1; seat <= teams[t].size(); ++seat) {
                if (teams[t][seat - 1] != QLatin1Char('x'))
                    continue;
                PlayerRecord p;
                // '@' is the character before 'A', so seat 1 becomes A and seat 2 becomes B: the
                // player in seat B of team 1 is called F1B. The tests recognise players in the
                // lists by these names.
                p.firstName = QStringLiteral("F%1%2").arg(t + 1).arg(QLatin1Char(char('@' + seat)));
                p.lastName = QStringLiteral("Last");
                p.displayName = p.firstName + QStringLiteral(" Last");
                p.code = QStringLiteral(" ");
                p.teamNumber = t + 1;
                p.groupOrSeat = seat;
                d.players.append(p);
            }
        }
        // The loop sets no seat in the team records; the players alone carry team and seat
        // numbers. The seats are therefore rebuilt after the last player has been appended, since
        // a rebuild inside the loop would miss those still to come.
        TeamRoster::rebuildSeats(d);
        d.roundStatus.teamCount = d.teamCount();
    }
    void open() { openWindow(); }
    // Looks a control up by object name and type together. findChild gives nullptr when either
    // does not match, and the helpers below use the pointer without testing it, so a renamed
    // control ends the run with a crash instead of a failed comparison.
    template <typename T = QWidget> T *child(const char *name) const
    {
        return window->findChild<T *>(QString::fromLatin1(name));
    }
    QListWidget *list(const char *name) const { return child<QListWidget>(name); }
    void type(const char *box, const QString &text) const { child<QLineEdit>(box)->setText(text); }
    void press(const char *button) const { click(child<QPushButton>(button)); }
    // The line is read from disk at each call, so it shows what has been saved and not what the
    // records hold. value() turns a line number past the end into an empty array, which then fails
    // the startsWith and contains checks of the tests.
    QByteArray teamLine(int team) const { return fileLines(session->data().files.teams).value(team - 1); }
    QByteArray playerLine(int player) const { return fileLines(session->data().files.players).value(player - 1); }
    // The status value of a team's and of a player's line on disk.
    int teamStatus(int team) const { return teamLine(team).split(',').value(4).toInt(); }
    // Field 6 counts from 0 and the split is made at each comma, quoted or not. It therefore holds
    // just as long as the names in the test data contain no comma; the same goes for field 4 of a
    // team's line. Text that is not a number reads as 0.
    int playerStatus(int player) const { return playerLine(player).split(',').value(6).toInt(); }
    // A player without a team.
    void addFreePlayer(const QString &firstName)
    {
        // The team number is left as PlayerRecord sets it, which is what makes him free. Called
        // before open(), he takes the number after the seated players: with one full team of two
        // he is player 3.
        PlayerRecord p;
        p.firstName = firstName;
        p.lastName = QStringLiteral("Free");
        p.displayName = firstName + QStringLiteral(" Free");
        p.code = QStringLiteral(" ");
        data().players.append(p);
    }
    // The form is found among the window's descendants and the result is nullptr while it is not
    // open. Tests use that nullptr to tell that the form has gone.
    QWidget *newTeamForm() const { return window->findChild<QWidget *>(QStringLiteral("frmTeamN")); }
    QLineEdit *formBox(const char *name) const
    {
        // The search starts at the form and not at the window because the two share object names,
        // Text1 and Text2 among them. The form must be open, as the pointer is not tested.
        return newTeamForm()->findChild<QLineEdit *>(QString::fromLatin1(name));
    }
    // Opens the new-team form and types a complete team of two into it.
    void fillNewTeam(const QString &name)
    {
        // The form has to exist as soon as this click returns, because the loop below types into
        // its boxes straight away without waiting for events.
        press("Command16");
        const std::pair<const char *, QString> boxes[] = {{"Text1", name},
                                                          {"Text2", QStringLiteral("no")},
                                                          {"Text5", QStringLiteral("1")},
                                                          {"Text6", QStringLiteral("Ann")},
                                                          {"Text7", QStringLiteral("Alder")},
                                                          {"Text8", QStringLiteral("1")},
                                                          {"Text9", QStringLiteral("Ben")},
                                                          {"Text10", QStringLiteral("Birch")}};
        for (const auto &[box, text] : boxes)
            formBox(box)->setText(text);
    }
    void pressOnForm(const char *button) const
    {
        // Command3 and Command4 exist in the window too, with other actions, so this lookup also
        // starts at the form.
        click(newTeamForm()->findChild<QPushButton *>(QString::fromLatin1(button)));
    }
    void setRounds(int current, int completed)
    {
        // Sets the records without saving or telling the window. The pair decides what the team
        // commands allow: (1, 0) is a round paired and still being played, (1, 1) a round
        // completed, and (3, 2) a third round being played after two completed ones.
        data().roundStatus.currentRound = current;
        data().roundStatus.roundsCompleted = completed;
    }
    QString problems() const { return prompter.problems().join(QLatin1Char('\n')); }
    // Every file of the data folder by name.
    QMap<QString, QByteArray> folderFiles() const
    {
        QMap<QString, QByteArray> files;
        const QDir folder(session->data().dataFolder);
        // Hidden files are included so that a file left behind under a dotted name counts as a
        // difference between two snapshots. A file that cannot be opened gets a marker text, which
        // keeps it distinct from an empty file.
        for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden)) {
            QFile file(folder.filePath(name));
            files.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
        }
        return files;
    }
    // The three lists show what the records hold.
    void compareListsWithRecords()
    {
        // The expected lines are produced afresh from the records, in the listing the window
        // currently shows: Option1 chooses between seats and team data, Check2 limits the teams. A
        // window that kept old lines after its records were put back fails here. A failed
        // comparison returns from this helper only, so a caller that must stop has to ask
        // QTest::currentTestFailed().
        TeamRegistration teams(data(), session->files(), context.codec);
        const bool teamLines = child<QRadioButton>("Option1")->isChecked();
        const bool activeOnly = child<QCheckBox>("Check2")->isChecked();
        QCOMPARE(texts(list("List1")), texts(teamLines ? teams.teamLines(catalogue, activeOnly)
                                                       : teams.teamDataLines(catalogue, activeOnly)));
        // Both sides are sorted, so the comparison covers who is free and not the order in which
        // the list shows them.
        QStringList free = texts(list("List2"));
        QStringList freeRecords = texts(teams.freePlayerLines());
        free.sort();
        freeRecords.sort();
        QCOMPARE(free, freeRecords);
        QStringList preRegistered;
        // Once a round has been paired the expected list stays empty, whatever pre-registered
        // teams the records hold.
        if (data().currentRound() == 0)
            preRegistered = texts(teamLines ? teams.preRegisteredLines() : teams.preRegisteredDataLines(catalogue));
        QCOMPARE(texts(list("List3")), preRegistered);
    }
};

// A team command run with the disk refusing the files of some stems.
struct RefusedCommand
{
    // The name of the data row, printed by Qt Test with a failure, and what to give on the command
    // line to run one case alone.
    const char *what;
    QStringList teams;
    int size = 2;
    // More records before the tournament opens.
    std::function<void(Fixture &)> prepare;
    // Stems of the files the disk refuses, handed to FullDiskFor around the command. Naming just
    // one of several files a command writes shows whether the others are put back as well.
    QStringList refused;
    // The organiser's gestures, the refused one last, with their questions
    // scripted (the refusal is a message of number 0).
    std::function<void(Fixture &)> command;
    // How the refusal ends; with "Nothing has been changed." every file is as before.
    QString told;
    // The boxes (object names) whose typed text stays, with that text.
    QList<std::pair<const char *, QString>> kept;
    // Once the disk takes the files again: the next step and what it did.
    std::function<void(Fixture &)> then;
};

// Besides being the expected end of the message, this constant selects the file check: with it the
// whole folder must equal the snapshot taken before the command, while with LastChangeLost only
// the log must, since an earlier step of the same command has already been saved.
const QString NothingChanged = QStringLiteral("Nothing has been changed.");
const QString LastChangeLost = QStringLiteral("The last change has not been saved; what was saved before it stands.");

// Called once to name the rows and again in each row to fetch its case by index, so the order must
// be the same on every call. The list is built from constants and holds no state between calls.
QList<RefusedCommand> refusedCommands()
{
    using Answer = Prompter::Answer;
    // Fills four boxes so that a single Enter reaches the save. An empty sponsor or city would
    // make Enter put a placeholder into the box first and wait for another press, and the refused
    // save would not happen where the script expects it.
    const auto typeTeamData = [](Fixture &f) {
        f.type("Text6", QStringLiteral("Oaks"));
        f.type("Text7", QStringLiteral("Acme"));
        f.type("Text8", QStringLiteral("Oslo"));
        f.type("Text9", QStringLiteral("Viken"));
    };
    // Must repeat the texts of typeTeamData box for box: after the refusal the boxes are compared
    // with this list.
    const QList<std::pair<const char *, QString>> teamData{{"Text6", QStringLiteral("Oaks")},
                                                           {"Text7", QStringLiteral("Acme")},
                                                           {"Text8", QStringLiteral("Oslo")},
                                                           {"Text9", QStringLiteral("Viken")}};
    // The expected contents of the two name boxes after a refusal; a case passes the same two
    // names it has typed.
    const auto names = [](const char *first, const char *last) {
        return QList<std::pair<const char *, QString>>{{"Text2", QString::fromLatin1(first)},
                                                       {"Text3", QString::fromLatin1(last)}};
    };
    const auto pine = [](Fixture &f) {
        f.addPreRegistered(QStringLiteral("Pine"), {QStringLiteral("Pia Pine"), QStringLiteral("Per Pine")});
    };
    return {
        {"a free player entered",
         {QStringLiteral("x."), QStringLiteral("xx")},
         2,
         {},
         {QStringLiteral("delt")},
         [](Fixture &f) {
             // The check box goes first because it decides which path Enter takes: with it on, the
             // typed name becomes a free player and needs no seat.
             Fixture::toggle(f.child<QCheckBox>("Check1"));
             f.type("Text2", QStringLiteral("Free"));
             f.type("Text3", QStringLiteral("Agent"));
             // The answers are scripted before the click, because the messages appear while
             // press() is still running.
             f.prompter.expect(0);
             f.press("Command3");
         },
         NothingChanged,
         names("Free", "Agent"),
         [](Fixture &f) {
             // The box still being checked lets the second Enter repeat the same path without
             // retyping. Three players are seated, so the number must be 4 as if the refused
             // attempt had not happened; a number used up by the refusal would show as 5.
             QVERIFY(f.child<QCheckBox>("Check1")->isChecked());
             f.press("Command3");
             QCOMPARE(f.data().playerCount(), 4);
             QCOMPARE(Fixture::texts(f.list("List2")), QStringList{QStringLiteral("  4 Free Agent")});
         }},
        {"a new player in an empty seat",
         {QStringLiteral("x."), QStringLiteral("xx")},
         2,
         {},
         {QStringLiteral("team")},
         [](Fixture &f) {
             // Rows count from 0: row 0 is the team's heading, row 1 seat A and row 2 the empty
             // seat B. The double click must come before the typing, as it chooses the seat that
             // Enter will fill.
             Fixture::doubleClick(f.list("List1"), 2);
             f.type("Text2", QStringLiteral("New"));
             f.type("Text3", QStringLiteral("Seat"));
             f.prompter.expect(0);
             f.press("Command3");
         },
         NothingChanged,
         names("New", "Seat"),
         [](Fixture &f) {
             // Entering into a seat changes the player's line and the team's line. The refused
             // attempt must have left neither, so this second Enter gives the new player number 4
             // and puts that number into seat B.
             f.press("Command3");
             QCOMPARE(f.data().teams[1].seatB, 4);
             QCOMPARE(f.list("List1")->item(2)->text(), QStringLiteral(" B New Seat"));
         }},
        {"a team's data",
         {QStringLiteral("x."), QStringLiteral("xx")},
         2,
         {},
         {QStringLiteral("team")},
         [typeTeamData](Fixture &f) {
             Fixture::doubleClick(f.list("List1"), 0);
             typeTeamData(f);
             f.prompter.expect(0);
             f.press("Command3");
         },
         NothingChanged,
         teamData,
         {}},
        {"a seated player released",
         {QStringLiteral("xx"), QStringLiteral("xx")},
         2,
         {},
         {QStringLiteral("delt")},
         [](Fixture &f) {
             f.prompter.expect(0);
             // Row 1 is seat A, which holds player 1. The same gesture is repeated in the next
             // step and then has to work, which it can only do if the refused release left him in
             // his seat.
             Fixture::rightClick(f.list("List1"), 1);
         },
         NothingChanged,
         {},
         [](Fixture &f) {
             Fixture::rightClick(f.list("List1"), 1);
             QCOMPARE(f.data().players[1].teamNumber, 0);
             QCOMPARE(Fixture::texts(f.list("List2")), QStringList{QStringLiteral("  1 F1A Last")});
         }},
        {"a seat dragged onto another",
         {QStringLiteral("xx"), QStringLiteral("x.")},
         2,
         {},
         {QStringLiteral("team")},
         [](Fixture &f) {
             f.prompter.expect(0);
             Fixture::drag(f.list("List1"), 1, 2);
         },
         NothingChanged,
         {},
         {}},
        {"a free player deleted",
         {QStringLiteral("xx")},
         2,
         [](Fixture &f) { f.addFreePlayer(QStringLiteral("Fay")); },
         {QStringLiteral("delt")},
         [](Fixture &f) {
             f.prompter.expect(0);
             Fixture::rightClick(f.list("List2"), 0);
         },
         NothingChanged,
         {},
         {}},
        {"a free player into a pre-registered team's empty seat",
         {QStringLiteral("xx")},
         2,
         [](Fixture &f) {
             f.addFreePlayer(QStringLiteral("Fay"));
             f.addPreRegistered(QStringLiteral("Pine"), {QStringLiteral("Pia Pine"), QString()});
         },
         {QStringLiteral("peam")},
         [](Fixture &f) {
             // The order of the two double clicks matters: the first picks the empty seat as the
             // target, the second sends the free player there. Row 2 is seat B of Pine, left empty
             // by the QString() above.
             Fixture::doubleClick(f.list("List3"), 2);
             f.prompter.expect(0);
             Fixture::doubleClick(f.list("List2"), 0);
         },
         NothingChanged,
         {},
         {}},
        {"Team Size",
         {QStringLiteral("xxx"), QStringLiteral("x.x")},
         3,
         {},
         {QStringLiteral("fast")},
         [](Fixture &f) {
             // The new size is asked for first and the refusal follows. Going from 3 to 2 would
             // free the seat C players, numbers 3 and 5 here, so the check afterwards covers the
             // players and the teams as well as the size in the header.
             f.prompter.expectInput(1308, QStringLiteral("2")).expect(0);
             f.press("Command9");
         },
         NothingChanged,
         {},
         {}},
        {"Clean up teams, its first step",
         {QStringLiteral("xx"), QStringLiteral("x."), QStringLiteral("xx")},
         2,
         {},
         {QStringLiteral("team")},
         [](Fixture &f) {
             // Question 942 is not scripted because this refusal comes before it is asked. The
             // case below lets the first step through and is refused after the answer, which is
             // why it ends with LastChangeLost.
             f.prompter.expect(0);
             f.press("Command6");
         },
         NothingChanged,
         {},
         {}},
        {"Clean up teams, the teams kept",
         {QStringLiteral("xx"), QStringLiteral("x."), QStringLiteral("xx")},
         2,
         {},
         {QStringLiteral("rund")},
         [](Fixture &f) {
             f.prompter.expectInput(942, QStringLiteral("3")).expect(0);
             f.press("Command6");
         },
         LastChangeLost,
         {},
         {}},
        {"Move to pre reg",
         {QStringLiteral("xx"), QStringLiteral("xx")},
         2,
         {},
         {QStringLiteral("peam")},
         [](Fixture &f) {
             QListWidget *teams = f.list("List1");
             // A single click on the heading is enough to choose the team for this command, and
             // the heading is found by its text, so the case does not depend on how many rows team
             // 1 takes.
             QTest::mouseClick(teams->viewport(), Qt::LeftButton, {},
                               Fixture::at(teams, Fixture::row(teams, QStringLiteral("2 Team2"))));
             f.prompter.expect(1721).expect(0);
             f.press("Command15");
         },
         NothingChanged,
         {},
         {}},
        {"Late Entry with a bye",
         {QStringLiteral("xx"), QStringLiteral("xx")},
         2,
         [](Fixture &f) { f.setRounds(1, 0); },
         {QStringLiteral("team")},
         [](Fixture &f) {
             // No bye is in the schedule here, so after the name comes message 1728. With a team
             // sitting out, as in lateEntryDuringARound, the questions are 1726 and 1727 instead.
             f.prompter.expectInput(1725, QStringLiteral("Latecomers")).expect(1728).expect(0);
             f.press("Command4");
         },
         NothingChanged,
         {},
         {}},
        {"Enroll Team",
         {QStringLiteral("xx")},
         2,
         pine,
         {QStringLiteral("team")},
         [](Fixture &f) {
             Fixture::doubleClick(f.list("List3"), 0);
             f.prompter.expect(0);
             f.press("Command11");
         },
         NothingChanged,
         {},
         {}},
        {"a pre-registered team's data",
         {QStringLiteral("xx")},
         2,
         pine,
         {QStringLiteral("peam")},
         [typeTeamData](Fixture &f) {
             Fixture::doubleClick(f.list("List3"), 0);
             typeTeamData(f);
             f.prompter.expect(0);
             f.press("Command3");
         },
         NothingChanged,
         teamData,
         {}},
        {"a pre-registered team's member",
         {QStringLiteral("xx")},
         2,
         pine,
         {QStringLiteral("peam")},
         [](Fixture &f) {
             // Row 2 is the second member, Per Pine. Pre-registered teams are numbered from 1 but
             // their members from 0, so the same person is members[1] of preRegisteredTeams[1] in
             // the check below.
             Fixture::doubleClick(f.list("List3"), 2);
             f.type("Text2", QStringLiteral("Greta"));
             f.type("Text3", QStringLiteral("Gran"));
             f.prompter.expect(0);
             f.press("Command3");
         },
         NothingChanged,
         names("Greta", "Gran"),
         [](Fixture &f) {
             f.press("Command3");
             QCOMPARE(f.list("List3")->item(2)->text(), QStringLiteral(" B Greta Gran"));
             QCOMPARE(f.reopened().preRegisteredTeams[1].members[1].lastName, QStringLiteral("Gran"));
         }},
        {"a pre-registered team's member deleted",
         {QStringLiteral("xx")},
         2,
         pine,
         {QStringLiteral("peam")},
         [](Fixture &f) {
             // The question comes before the write, so it is answered first and the refusal
             // follows it. In the exchange of two members below there is no question and the
             // refusal stands alone.
             f.prompter.expect(1734).expect(0);
             Fixture::rightClick(f.list("List3"), 1);
         },
         NothingChanged,
         {},
         {}},
        {"two pre-registered members exchanged",
         {QStringLiteral("xx")},
         2,
         pine,
         {QStringLiteral("peam")},
         [](Fixture &f) {
             f.prompter.expect(0);
             Fixture::drag(f.list("List3"), 1, 2);
         },
         NothingChanged,
         {},
         {}},
        {"Delete Pre Registered Team",
         {QStringLiteral("xx")},
         2,
         [](Fixture &f) {
             // Three teams are needed because the refused deletion is tried on one and the next
             // step deletes another. With a single team, a command acting on a wrongly remembered
             // choice would go unnoticed.
             for (const char *name : {"Ash", "Beech", "Cedar"})
                 f.addPreRegistered(QString::fromLatin1(name), {QStringLiteral("A One"), QStringLiteral("B Two")});
         },
         {QStringLiteral("peam")},
         [](Fixture &f) {
             Fixture::doubleClick(f.list("List3"), Fixture::row(f.list("List3"), QStringLiteral("Ash")));
             f.prompter.expect(0);
             f.press("Command17");
         },
         NothingChanged,
         {},
         [](Fixture &f) {
             // The team named is the one deleted, and the one told.
             QListWidget *preRegistered = f.list("List3");
             // The refusal was for Ash; now Cedar is chosen. If the window still held the earlier
             // choice, the message would name Ash and the files would lose it, so the message, the
             // file and the list are each checked.
             Fixture::doubleClick(preRegistered, Fixture::row(preRegistered, QStringLiteral("Cedar")));
             f.prompter.expect(1724);
             f.press("Command17");
             QCOMPARE(f.prompter.shown().constLast().text, QStringLiteral("Cedar") + f.catalogue.message(1724));
             QStringList left;
             for (const PreRegisteredTeam &team : f.reopened().preRegisteredTeams)
                 left << team.name;
             QCOMPARE(left, (QStringList{QStringLiteral("Ash"), QStringLiteral("Beech")}));
             QCOMPARE(Fixture::row(preRegistered, QStringLiteral("Cedar")), -1);
             QVERIFY(Fixture::row(preRegistered, QStringLiteral("Ash")) >= 0);
         }},
        {"Drop Team",
         {QStringLiteral("xx"), QStringLiteral("xx")},
         2,
         [](Fixture &f) { f.setRounds(1, 1); },
         {QStringLiteral("team")},
         [](Fixture &f) {
             // The round is completed, so dropping is allowed. The confirmation 954 is answered
             // before anything is written, and the refusal comes from the save.
             Fixture::doubleClick(f.list("List1"), Fixture::row(f.list("List1"), QStringLiteral("2 Team2")));
             f.prompter.expect(954).expect(0);
             f.press("Command12");
         },
         NothingChanged,
         {},
         {}},
        {"Re-enter Team",
         {QStringLiteral("xx"), QStringLiteral("xx")},
         2,
         [](Fixture &f) {
             f.setRounds(1, 1);
             // Makes team 2 a dropped one before the window opens: status 1 on the team and on its
             // players 3 and 4. With round 1 as the last completed round, the question is 795; an
             // accepted re-entry would go on to message 380, which is not scripted because the
             // refusal takes its place.
             f.data().teams[2].status = 1;
             f.data().players[3].status = f.data().players[4].status = 1;
         },
         {QStringLiteral("team")},
         [](Fixture &f) {
             f.prompter.expectInput(619, QStringLiteral("2")).expect(795, Answer::Ok).expect(0);
             f.press("Command13");
         },
         NothingChanged,
         {},
         {}},
        {"New Team's Pre Register",
         {QStringLiteral("xx")},
         2,
         {},
         {QStringLiteral("peam")},
         [](Fixture &f) {
             f.fillNewTeam(QStringLiteral("Elm"));
             f.prompter.expect(0);
             f.pressOnForm("Command3");
         },
         NothingChanged,
         {},
         [](Fixture &f) {
             // The form stays with what was typed; Pre Register again stores it.
             QVERIFY(f.newTeamForm() && f.newTeamForm()->isVisible());
             QCOMPARE(f.formBox("Text1")->text(), QStringLiteral("Elm"));
             QCOMPARE(f.formBox("Text10")->text(), QStringLiteral("Birch"));
             f.pressOnForm("Command3");
             // The form need not be gone when the click returns. QTRY_VERIFY keeps handling events
             // until it is, and fails after its timeout.
             QTRY_VERIFY(f.newTeamForm() == nullptr);
             QCOMPARE(f.list("List3")->item(0)->text(), QStringLiteral("Elm"));
             QCOMPARE(f.reopened().preRegisteredTeams.count(), 1);
         }},
        {"New Team's Enroll, the team stored and its enrollment refused",
         {QStringLiteral("xx")},
         2,
         {},
         {QStringLiteral("team")},
         [](Fixture &f) {
             f.fillNewTeam(QStringLiteral("Elm"));
             f.prompter.expect(0);
             // Enroll on the form makes two changes: it stores the team among the pre-registered
             // ones and then enrols it. Only the second needs the refused file, so the first stays
             // on disk and the message is LastChangeLost.
             f.pressOnForm("Command4");
         },
         LastChangeLost,
         {},
         [](Fixture &f) {
             // What the disk holds: the team pre-registered, to be enrolled from its list.
             QTRY_VERIFY(f.newTeamForm() == nullptr);
             QCOMPARE(f.reopened().preRegisteredTeams.count(), 1);
             QCOMPARE(f.data().teamCount(), 1);
             // The team is left with the pre-registered ones, so the way on is the ordinary one:
             // choose it in List3 and press Enroll Team. Enrolling takes it out of that list,
             // hence the count of 0 at the end.
             Fixture::doubleClick(f.list("List3"), Fixture::row(f.list("List3"), QStringLiteral("Elm")));
             f.press("Command11");
             QCOMPARE(f.data().teamCount(), 2);
             QCOMPARE(f.reopened().teams[2].name, QStringLiteral("Elm"));
             QCOMPARE(f.list("List3")->count(), 0);
         }},
        {"New Team's Enroll, the team stored and its enrollment refused, then Enter",
         {QStringLiteral("xx")},
         2,
         {},
         {QStringLiteral("team")},
         [](Fixture &f) {
             f.fillNewTeam(QStringLiteral("Elm"));
             f.prompter.expect(0);
             f.pressOnForm("Command4");
         },
         LastChangeLost,
         {},
         [](Fixture &f) {
             // The keyboard on Enroll Team, the stored team picked as a
             // double-click picks it: Enter enrols it.
             QTRY_VERIFY(f.newTeamForm() == nullptr);
             // The key goes to whichever widget has the focus, not to a button looked up by name.
             // Checking the object name first shows that Return acts on Enroll Team; no row is
             // clicked, so the team must already be chosen.
             QWidget *focused = QApplication::focusWidget();
             QVERIFY(focused != nullptr);
             QCOMPARE(focused->objectName(), QStringLiteral("Command11"));
             QTest::keyClick(focused, Qt::Key_Return);
             QCOMPARE(f.data().teamCount(), 2);
             QCOMPARE(f.reopened().teams[2].name, QStringLiteral("Elm"));
             QCOMPARE(f.list("List3")->count(), 0);
         }},
    };
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. The tests share nothing: each creates its own Fixture, with its own
// tournament and window, so they can run alone or in another order.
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
        Fixture::toggle(f.child<QCheckBox>("Check1"));
        // Text12 shows the number the new player will get: three are seated, so 4. After he is
        // stored the same box shows 5 for the next one.
        QCOMPARE(f.child<QLineEdit>("Text12")->text(), QStringLiteral("4"));
        f.type("Text2", QStringLiteral("Free"));
        f.type("Text3", QStringLiteral("Agent"));
        f.press("Command3");
        QCOMPARE(f.data().playerCount(), 4);
        QCOMPARE(f.list("List2")->item(0)->text(), QStringLiteral("  4 Free Agent"));
        // The line starts with the team number, and 0 marks a free player. For the player entered
        // into a seat further down it starts with 1, his team.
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
        // The three numbers are seats A, B and C: player 1, the new player 5, and 0 for the seat a
        // team of two does not use.
        QVERIFY2(f.teamLine(1).contains(",1,5,0,"), f.teamLine(1).constData());
        QVERIFY(f.playerLine(5).startsWith("1,\" \",\"New\",\"Seat\""));

        // B: team data; empty sponsor and city are confirmed by pressing Enter again.
        Fixture::doubleClick(teams, 0);
        QCOMPARE(f.child<QLineEdit>("Text6")->text(), QStringLiteral("Team1"));
        f.type("Text6", QStringLiteral("Oaks"));
        f.type("Text10", QStringLiteral("se"));
        // Three presses are needed: the first stores nothing and puts the placeholder into the
        // sponsor box, and the team is stored after the third, once sponsor and city have both
        // been left empty on purpose.
        f.press("Command3");
        QCOMPARE(f.child<QLineEdit>("Text7")->text(), QStringLiteral("** Sponsor **"));
        f.press("Command3");
        f.press("Command3");
        QCOMPARE(f.data().teams[1].name, QStringLiteral("Oaks"));
        // The empty texts are stored as empty strings; the placeholder belongs to the list and
        // does not reach the file. The country typed as "se" is stored in capitals. The \r is the
        // end of the line on disk, which fileLines leaves in place.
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
        // Checks one refusal completely: the message, a beep, and the focus in the box at fault
        // with its text selected, so that typing replaces it. The reset at the end lets the next
        // path script and check its own refusal.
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
        Fixture::toggle(f.child<QCheckBox>("Check1"));
        f.type("Text2", QStringLiteral("\u0141ucja"));
        f.type("Text3", QStringLiteral("Agent"));
        f.prompter.expect(0);
        f.press("Command3");
        refused("Text2", QStringLiteral("\u0141ucja"));
        // A failed check inside the lambda returns from the lambda alone. Without this test the
        // function would go on and report follow-on failures from a window in an unexpected state.
        if (QTest::currentTestFailed())
            return;
        // Switches free-player entry off again; otherwise the next Enter would take that path and
        // not the one for the chosen seat.
        Fixture::toggle(f.child<QCheckBox>("Check1"));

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
        // Sponsor, city and the fourth box are filled too, so that Enter reaches the check of the
        // names and does not stop to ask about an empty box.
        f.type("Text6", QStringLiteral("W\u0105s Team"));
        f.type("Text7", QStringLiteral("Sponsor"));
        f.type("Text8", QStringLiteral("Oslo"));
        f.type("Text9", QStringLiteral("Viken"));
        f.prompter.expect(0);
        f.press("Command3");
        refused("Text6", QStringLiteral("W\u0105s Team"));
        if (QTest::currentTestFailed())
            return;
        // With a name that can be stored, the next refusal can only come from the city. The name
        // must not be saved on its own either, so the team is still called Team1 at the end.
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
        // A deleted player keeps his record and his line and only changes status. The numbers of
        // the players after him, which the seats refer to, therefore stay valid.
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
        // The players are 1 to 3 in team 1, 4 and 5 in seats A and C of team 2, and 6 to 8 in team
        // 3. Going down to two seats frees 3, 5 and 8, which makes the three free players expected
        // below, and leaves team 2 with player 4 alone.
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
        // The heading is the team's number followed by its name, so the former third team is now
        // found as "2 Team3".
        const int header = Fixture::row(teams, QStringLiteral("2 Team3"));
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
        // Row 2 is the second member, index 1. Deleting him blanks his name and keeps the row, and
        // that empty row is the free seat Command19 then moves to.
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
        // The language is fixed when the Fixture is built, so each one gets a tournament and a
        // window of its own.
        for (const auto &[language, refusal] : cases) {
            Fixture f({QStringLiteral("xx"), QStringLiteral("xx"), QStringLiteral("xx")}, 2, 0, language);
            TournamentData &d = f.data();
            d.roundStatus.currentRound = 1;
            d.teamSchedule.setOpponent(1, 3, ByeOpponent);
            f.open();
            const QByteArray teamsBefore = f.fileLines(d.files.teams).join('\n');
            // The script is the order of the dialogue: the name, the refusal, then the name again.
            // The empty second answer ends the command without a team, which is why the count and
            // the file must be unchanged.
            f.prompter.expectInput(1725, QStringLiteral("\u0141\u00f3d\u017a")).expect(0).expectInput(1725, QString());
            f.press("Command4");
            QVERIFY2(f.prompter.verify(), qPrintable(f.problems()));
            // The refusal, then the name asked again.
            const auto shown = f.prompter.shown();
            // Inputs count as shown too, so there are three entries and the refusal is the middle
            // one. The single beep belongs to it; the two inputs make none.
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
        // Round 1 has teams 1 and 2 at table 1 and team 3 with a bye. A pairing is kept in two
        // places, the table with its two sides and the schedule with the opponent of either team,
        // so both are filled here.
        d.teamMatches.setValue(1, MatchTable::TableUsed, 1, 1);
        d.teamMatches.setValue(1, MatchTable::PlayerA, 1, 1);
        d.teamMatches.setValue(1, MatchTable::PlayerB, 1, 2);
        d.teamSchedule.setOpponent(1, 1, 2);
        d.teamSchedule.setOpponent(1, 2, 1);
        d.teamSchedule.setOpponent(1, 3, ByeOpponent);
        f.open();
        QVERIFY(f.child<QPushButton>("Command4")->isEnabled());
        QVERIFY(!f.child<QPushButton>("Command11")->isVisible());
        // The third team sits out, so the late team can be its opponent: the name is typed, 1726
        // is accepted and 1727 tells the result. The new team is number 4, and table 2 then holds
        // teams 3 and 4.
        f.prompter.expectInput(1725, QStringLiteral("Latecomers")).expect(1726, Prompter::Answer::Ok).expect(1727);
        f.press("Command4");
        QCOMPARE(d.teamCount(), 4);
        QCOMPARE(d.teamMatches.value(1, MatchTable::PlayerA, 2), 3);
        QCOMPARE(d.teamMatches.value(1, MatchTable::PlayerB, 2), 4);
        QVERIFY(f.teamLine(4).startsWith("\"Latecomers\""));
        // Its players enter through the seats.
        QListWidget *teams = f.list("List1");
        // Goes to the listing with a row for each seat; the team-data listing has none to
        // double-click. The heading row plus 1 is seat A.
        Fixture::toggle(f.child<QRadioButton>("Option1"));
        Fixture::doubleClick(teams, Fixture::row(teams, QStringLiteral("4 Latecomers")) + 1);
        f.type("Text2", QStringLiteral("Lars"));
        f.type("Text3", QStringLiteral("Late"));
        f.press("Command3");
        // Three full teams of two make six players, so the late one is number 7.
        QCOMPARE(d.teams[4].seatA, 7);
        QVERIFY(f.playerLine(7).startsWith("4,"));
        QVERIFY2(f.prompter.verify(), qPrintable(f.problems()));
    }

    // A player entered once a round is completed, free or into an empty
    // seat, has his place in the round tables: the tournament opens again
    // with him.
    void aPlayerEnteredAfterACompletedRoundOpensAgain()
    {
        const std::pair<const char *, bool> paths[] = {{"free player", true}, {"into an empty seat", false}};
        for (const auto &[what, free] : paths) {
            qInfo() << what;
            Fixture f({QStringLiteral("xx"), QStringLiteral("x.")});
            f.setRounds(1, 1);
            f.open();
            if (free)
                Fixture::toggle(f.child<QCheckBox>("Check1"));
            else
                Fixture::doubleClick(f.list("List1"), Fixture::row(f.list("List1"), QStringLiteral("2 Team2")) + 2);
            f.type("Text2", QStringLiteral("Lena"));
            f.type("Text3", QStringLiteral("Late"));
            f.press("Command3");
            QVERIFY2(f.prompter.verify(), qPrintable(f.problems()));
            LoadOptions options;
            options.writeBack = false;
            // Reads the folder into a separate TournamentData, so the player found here comes from
            // the files and not from the records in memory. Three players were seated at the
            // start, which makes the new one number 4 on either path.
            const Result<TournamentData> reread =
                f.session->files().loadAll(f.data().dataFolder, f.data().tournamentCode, options);
            // The conditional keeps failure() from being called on a result that succeeded.
            QVERIFY2(reread.ok(), reread.ok() ? "" : qPrintable(reread.failure().detail));
            QCOMPARE(reread.value().playerCount(), 4);
            QCOMPARE(reread.value().players[4].lastName, QStringLiteral("Late"));
        }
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
        // The status is read from the file and not from the records, so a Cancel that still saved
        // something would be noticed.
        QCOMPARE(f.teamStatus(2), 0);
        QVERIFY(f.prompter.shown().last().text.endsWith(QStringLiteral("2 Team2")));

        // OK: the team and its players leave with round 1, on disk at once.
        f.prompter.expect(954);
        f.press("Command12");
        // The status is the number of the round the team left with, here 1, and its players 3 and
        // 4 carry the same number. Player 1 of another team is checked as well, to show that he
        // keeps 0.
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
        // The team left with round 1 while round 2 is the last one completed, so it has missed a
        // round and the question is 790. In the test above both numbers are 1 and the question is
        // 795.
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

    // Every team command with the disk refusing a file it writes: the
    // refusal is told once and nothing else is, the files and the log are as
    // before (or as the step before the refused one left them), the lists
    // show the records, the records are what a reopened tournament holds,
    // what was typed stays and the window stays open; then the next step
    // acts on the record it names.
    void aRefusedCommandShowsWhatTheFilesHold_data()
    {
        QTest::addColumn<int>("index");
        const QList<RefusedCommand> commands = refusedCommands();
        for (int i = 0; i < commands.size(); ++i)
            QTest::newRow(commands[i].what) << i;
    }
    void aRefusedCommandShowsWhatTheFilesHold()
    {
        QFETCH(int, index);
        // Copied and not bound as a reference, because at() returns a reference into a list that
        // is gone at the end of this statement.
        const RefusedCommand c = refusedCommands().at(index);
        Fixture f(c.teams, c.size);
        if (c.prepare)
            c.prepare(f);
        f.open();
        // Taken after the window has opened, so that the comparison covers the command alone.
        const QMap<QString, QByteArray> before = f.folderFiles();
        {
            // The disk refuses the files only inside this block. The reading back below and the
            // next step need a disk that works again.
            test::FullDiskFor full(c.refused);
            c.command(f);
        }
        QVERIFY2(f.prompter.verify(), qPrintable(f.problems()));
        QStringList tellings;
        // The refusal is recognised by the system's own text for a full disk, obtained from the
        // same function in whatever language the system uses. Counting these messages shows that a
        // command which writes several files tells of the refusal once.
        for (const ScriptedPrompter::Shown &shown : f.prompter.shown())
            if (shown.text.contains(qt_error_string(ENOSPC)))
                tellings << shown.text;
        QCOMPARE(tellings.size(), 1);
        QVERIFY2(tellings.first().endsWith(c.told), qPrintable(tellings.first()));
        const QMap<QString, QByteArray> after = f.folderFiles();
        // For a command refused in a later step the other files may rightly differ, so only the
        // log is compared: a change that was lost must not be recorded there.
        if (c.told == NothingChanged)
            QCOMPARE(after, before);
        else
            QCOMPARE(after.value(QFileInfo(f.data().files.log).fileName()),
                     before.value(QFileInfo(f.data().files.log).fileName()));

        QVERIFY(f.window && f.window->isVisible());
        for (const auto &[box, text] : c.kept)
            QCOMPARE(f.child<QLineEdit>(box)->text(), text);
        // The reopened tournament is the measure of what was really saved. Records that kept the
        // refused change would differ from it, and the next save would then write that change
        // without anybody asking for it.
        const TournamentData reread = f.reopened();
        QVERIFY(f.data().players == reread.players);
        QVERIFY(f.data().teams == reread.teams);
        QVERIFY(f.data().preRegisteredTeams == reread.preRegisteredTeams);
        QCOMPARE(f.data().header.teamSize, reread.header.teamSize);
        f.compareListsWithRecords();
        // The comparison of the lists may have failed inside its helper, which does not end this
        // function, so the state is asked for here before the next step runs.
        if (QTest::currentTestFailed() || !c.then)
            return;
        f.prompter.reset();
        c.then(f);
        QVERIFY2(f.prompter.verify(), qPrintable(f.problems()));
    }

    // Every change of the window was saved when it was made: Save and Exit
    // writes nothing, so with the disk refusing every file of the teams and
    // players it leaves without a word, the files as they were.
    void saveAndExitWritesNothing()
    {
        Fixture f({QStringLiteral("xx")}, 2);
        f.open();
        // Typed but not entered, so it is no change yet. Leaving must drop it without a question
        // and without writing it.
        f.type("Text2", QStringLiteral("Half"));
        f.type("Text3", QStringLiteral("Typed"));
        const QMap<QString, QByteArray> before = f.folderFiles();
        {
            test::FullDiskFor full(
                {QStringLiteral("team"), QStringLiteral("peam"), QStringLiteral("delt"), QStringLiteral("fast")});
            f.press("Command5");
        }
        // The window may be deleted on closing or merely hidden. The guarded pointer becomes null
        // when it is deleted, and either outcome counts, as soon as the events have been handled.
        QTRY_VERIFY(f.window.isNull() || !f.window->isVisible());
        QVERIFY2(f.prompter.verify(), qPrintable(f.problems()));
        QCOMPARE(f.folderFiles(), before);
    }

    // Another window's action that the disk refuses puts the records back to
    // what the files hold, which the team window shows again: a team another
    // window removed before is gone from its list, what was typed stays, and
    // the team chosen is still the one the next command acts on.
    void showsTheRecordsAgainAfterAnotherWindowsRefusedAction()
    {
        Fixture f({QStringLiteral("xx")});
        for (const char *name : {"Ash", "Beech", "Cedar"})
            f.addPreRegistered(QString::fromLatin1(name), {QStringLiteral("A One"), QStringLiteral("B Two")});
        f.open();
        QListWidget *preRegistered = f.list("List3");
        Fixture::doubleClick(preRegistered, Fixture::row(preRegistered, QStringLiteral("Cedar")));
        f.type("Text8", QStringLiteral("Bergen"));

        // Other windows' actions, run as the program runs them: the first
        // removes Ash, the second is refused.
        f.dispatch->run([&f] {
            // The list is rebuilt without its first team, so Cedar moves from number 3 to number
            // 2. A window that remembered the number would then point past the end; it has to find
            // the chosen team again by what it is.
            NumberedList<PreRegisteredTeam> left;
            left.append(f.data().preRegisteredTeams[2]);
            left.append(f.data().preRegisteredTeams[3]);
            f.data().preRegisteredTeams = left;
            QVERIFY(f.session->savePreRegisteredTeams());
        });
        f.prompter.expect(0);
        {
            test::FullDiskFor full({QStringLiteral("delt")});
            f.dispatch->run([&f] {
                // The record is changed first and the save is then refused. That is the case in
                // which the records are put back to what the files hold and the window has to fill
                // its lists anew.
                f.data().players[1].firstName = QStringLiteral("Zed");
                (void)f.session->savePlayers();
            });
        }
        QVERIFY2(f.prompter.verify(), qPrintable(f.problems()));
        f.compareListsWithRecords();
        QCOMPARE(f.child<QLineEdit>("Text8")->text(), QStringLiteral("Bergen"));
        QCOMPARE(preRegistered->currentItem()->text(), QStringLiteral("Cedar"));

        f.prompter.reset();
        f.prompter.expect(1724);
        // Nothing is clicked in between, so the command acts on the team chosen before the other
        // windows' actions. Message and file must both name Cedar, which leaves Beech as the only
        // team.
        f.press("Command17");
        QVERIFY2(f.prompter.verify(), qPrintable(f.problems()));
        QCOMPARE(f.prompter.shown().constLast().text, QStringLiteral("Cedar") + f.catalogue.message(1724));
        const TournamentData reread = f.reopened();
        QCOMPARE(reread.preRegisteredTeams.count(), 1);
        QCOMPARE(reread.preRegisteredTeams[1].name, QStringLiteral("Beech"));
    }

    void keepsTheDesignedPlacesOnResizing()
    {
        Fixture f({QStringLiteral("xx"), QStringLiteral("x.")});
        f.data().preRegisteredTeams.resize(1);
        f.data().preRegisteredTeams[1].name = QStringLiteral("Pre Team");
        f.open();
        const auto place = [&f](const char *name) {
            QWidget *w = f.child(name);
            // Positions are mapped to the window, so controls can be compared with each other and
            // with the bottom edge even when they have different parents.
            return QRect(w->mapTo(f.window.data(), QPoint(0, 0)), w->size());
        };
        const auto resized = [&f](int width, int height) {
            // A layout normally places its controls later, when events are handled. activate()
            // does it at once, so the positions read right after are those of the new size.
            f.window->resize(width, height);
            f.window->layout()->activate();
        };
        // Never lower than the designed minimum.
        resized(100, 100);
        // The division is done in integers, so the limits are 466 and 200. The request for 100 by
        // 100 lies below both and must be raised to the minimum size.
        QVERIFY(f.window->height() >= 7000 / 15);
        QVERIFY(f.window->width() >= 3000 / 15);
        QCOMPARE(f.window->size(), f.window->minimumSize());

        // The larger of the layout's hint and the minimum in each direction. From a size at which
        // nothing is squeezed, the 80 added below must go to the lists in full.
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
        // Compares neighbouring rows only, which is enough to fix the order of the whole column.
        // The test is strict, so two rows may not share even one line of pixels.
        for (std::size_t i = 1; i < std::size(rows); ++i)
            QVERIFY2(place(rows[i - 1]).bottom() < place(rows[i]).top(), rows[i]);
        QCOMPARE(place("Command11").top(), place("Command6").top());
        QCOMPARE(place("Command12").top(), place("Command3").top());
        // No visible control lies over another.
        QList<QWidget *> shown;
        // Direct children share the window's coordinates, so their geometry can be compared
        // without mapping. Deeper ones are left out because they lie over their own parents by
        // nature.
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
