// The players window and the team window asked before what the organiser
// typed in them goes, in the assembled program through real input: a
// closing completes or says what stops it; the new-team form's team is asked
// about when the team window goes; a choice another window's pairing took
// away is checked again at Enter; Local Players and a disqualification ask
// the players window once before they take it over.

#include "support/RefusalWalk.h"
#include "windows/endtoend/HeaderScenes.h"
#include "windows/endtoend/SmallSwissEvent.h"
#include "windows/endtoend/TournamentDay.h"
#include "windows/endtoend/WalkInput.h"
#include "windows/endtoend/WalkScenes.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>

using namespace scv;
using namespace scv::test;
using namespace scv::endtoend;

namespace {

using Answer = Prompter::Answer;

QString shownIn(ListingProgram &program, const char *window, const char *box)
{
    auto *edit = childOf<QLineEdit>(program, window, box);
    return edit ? edit->text() : QStringLiteral("<no box %1>").arg(QString::fromLatin1(box));
}

// The ways the team window goes.
enum class Way { SaveAndExit, Escape, CloseBox, CloseTournament, Exit };

const QList<QPair<Way, const char *>> &teamWindowClosings()
{
    static const QList<QPair<Way, const char *>> table = {{Way::SaveAndExit, "Save and Exit"},
                                                          {Way::Escape, "Escape"},
                                                          {Way::CloseBox, "close box"},
                                                          {Way::CloseTournament, "Close Tournament"},
                                                          {Way::Exit, "Exit"}};
    return table;
}

void closeTheTeamWindow(ListingProgram &program, Way way)
{
    QWidget *teams = program.child(QStringLiteral("frmTeam3"));
    QVERIFY(teams);
    switch (way) {
    case Way::SaveAndExit:
        pressInTeamWindow(program, "Command5");
        break;
    case Way::Escape:
        pressEscape(teams);
        break;
    case Way::CloseBox:
        SCV_DO(closeByItsBox(program, "frmTeam3"));
        break;
    case Way::CloseTournament:
        program.run("mnu_q");
        break;
    case Way::Exit:
        program.run("mnu_exit");
        break;
    }
    settleEvents();
}

bool closesTheTournament(Way way)
{
    return way == Way::CloseTournament || way == Way::Exit;
}

const PreRegisteredTeam *preRegisteredNamed(const TournamentData &files, const QString &name)
{
    for (const PreRegisteredTeam &team : files.preRegisteredTeams) {
        if (team.name == name)
            return &team;
    }
    return nullptr;
}

const TeamRecord *teamNamed(const TournamentData &files, const QString &name)
{
    for (const TeamRecord &team : files.teams) {
        if (team.name == name)
            return &team;
    }
    return nullptr;
}

// The individual event of four players, not yet paired; with a
// pre-registration when asked.
std::function<void(const QString &)> fourPlayers(bool preRegistration = false)
{
    SmallSwissEvent event;
    for (const char *first : {"Ann", "Bob", "Cid", "Dan"})
        event.player(QString::fromLatin1(first), QStringLiteral("Lee"));
    if (preRegistration)
        event.preRegistration(QStringLiteral("Fay"), QStringLiteral("Fox"));
    return event.written();
}

// Perform > Pairing and the pairing window's Pair; the players window beside
// it is kept with what was typed (709 Cancel).
void pairRoundOneKeepingThePlayersWindow(ListingProgram &program)
{
    program.prompter.expect(709, Answer::Cancel).expect(825);
    program.run("the_draw");
    QWidget *pairing = program.child(QStringLiteral("frmRunde"));
    QVERIFY(pairing);
    QTest::mouseClick(pairing->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
    settleEvents();
    QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
    program.prompter.reset();
    QCOMPARE(program.session().data().currentRound(), 1);
    QVERIFY(program.child(QStringLiteral("frmSpillere")));
}

QTableView *localGrid(ListingProgram &program)
{
    return childOf<QTableView>(program, "frmLocal2", "MSFlexGrid1");
}

void markLocalRow(ListingProgram &program, int row)
{
    QTableView *grid = localGrid(program);
    QVERIFY(grid);
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

} // namespace

class RegistrationLeavingTest : public QObject
{
    Q_OBJECT

private slots:
    // A team made by New Team (no sponsor, city or state), its header line
    // double-clicked in the teams list (enrolled) or the pre-registered list
    // and its name typed anew: one closing's OK to 1005 stores it, the
    // missing values as placeholders, and the closing completes.
    void aNewTeamsNameIsStoredAtOneClosing_data()
    {
        QTest::addColumn<bool>("enrolled");
        QTest::addColumn<int>("way");
        for (const bool enrolled : {true, false}) {
            for (const auto &[way, name] : teamWindowClosings())
                QTest::addRow("%s, %s", enrolled ? "enrolled" : "pre-registered", name) << enrolled << int(way);
        }
    }
    void aNewTeamsNameIsStoredAtOneClosing()
    {
        QFETCH(bool, enrolled);
        QFETCH(int, way);
        const std::unique_ptr<ListingProgram> opened = teamsBeforePairing();
        ListingProgram &program = *opened;
        QVERIFY(program.isOpen());
        SCV_DO(newTeamTypedIn(program));
        program.prompter.answerWhenever(723, Answer::Ok).answerWhenever(1725, Answer::Ok);
        press(newTeamForm(program), enrolled ? "Command4" : "Command3");
        settleEvents();
        SCV_DO(scriptRan(program));
        auto *list = teamChild<QListWidget>(program, enrolled ? "List1" : "List3");
        const int row = enrolled ? rowStarting(list, QStringLiteral("7 Elm Trees"))
                                 : rowStarting(list, QStringLiteral("Elm Trees"));
        doubleClickLine(list, row);
        QCOMPARE(shownIn(program, "frmTeam3", "Text6"), QStringLiteral("Elm Trees"));
        QCOMPARE(shownIn(program, "frmTeam3", "Text7"), QString());
        typeInto(teamWindow(program), "Text6", QStringLiteral("Elm Grove"));

        program.prompter.expect(1005, Answer::Ok).answerWhenever(723, Answer::Ok).answerWhenever(905, Answer::Ok);
        SCV_DO(closeTheTeamWindow(program, Way(way)));
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QVERIFY(program.child(QStringLiteral("frmTeam3")) == nullptr);
        QCOMPARE(program.isOpen(), !closesTheTournament(Way(way)));
        const TournamentData files = onDisk(program);
        if (enrolled) {
            const TeamRecord *team = teamNamed(files, QStringLiteral("Elm Grove"));
            QVERIFY(team);
            QCOMPARE(team->sponsor + team->city + team->state, QString());
        } else {
            const PreRegisteredTeam *team = preRegisteredNamed(files, QStringLiteral("Elm Grove"));
            QVERIFY(team);
            QCOMPARE(team->sponsor + team->city + team->state, QString());
        }
    }

    // A team picked and its name typed down to one letter, which Enter
    // refuses with the focus alone: a closing's OK to 1005 says in words
    // what stops it, the team window in front with the focus in the name's
    // box, the tournament open and nothing written.
    void aClosingStoppedByTheTeamWindowSaysWhy_data()
    {
        QTest::addColumn<int>("way");
        for (const auto &[way, name] : teamWindowClosings())
            QTest::newRow(name) << int(way);
    }
    void aClosingStoppedByTheTeamWindowSaysWhy()
    {
        QFETCH(int, way);
        const std::unique_ptr<ListingProgram> opened = teamsBeforePairing();
        ListingProgram &program = *opened;
        QVERIFY(program.isOpen());
        QVERIFY(teamWindow(program));
        auto *list = teamChild<QListWidget>(program, "List1");
        doubleClickLine(list, rowStarting(list, QStringLiteral("3 Green Elks")));
        QCOMPARE(shownIn(program, "frmTeam3", "Text6"), QStringLiteral("Green Elks"));
        typeInto(teamWindow(program), "Text6", QStringLiteral("G"));
        SCV_DO(scriptRan(program));
        const QByteArray before = fileBytes(program, "team.dat");
        auto *window = program.child<FormBase>(QStringLiteral("frmTeam3"));

        program.prompter.expect(1005, Answer::Ok).expect(0);
        SCV_DO(closeTheTeamWindow(program, Way(way)));
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QVERIFY(program.prompter.shown().constLast().text.contains(QStringLiteral("\"Team Name\"")));
        QVERIFY(program.isOpen());
        QCOMPARE(program.child<FormBase>(QStringLiteral("frmTeam3")), window);
        QCOMPARE(program.main().mdiArea()->activeSubWindow()->widget(), window);
        QCOMPARE(window->focusWidget(), window->findChild<QLineEdit *>(QStringLiteral("Text6")));
        QCOMPARE(shownIn(program, "frmTeam3", "Text6"), QStringLiteral("G"));
        QCOMPARE(fileBytes(program, "team.dat"), before);
    }

    // Enter alone keeps its confirmation of an empty sponsor and city: the
    // first two fill the placeholders, the third stores.
    void enterConfirmsAnEmptySponsorAndCity()
    {
        const std::unique_ptr<ListingProgram> opened = teamsBeforePairing();
        ListingProgram &program = *opened;
        QVERIFY(program.isOpen());
        SCV_DO(newTeamTypedIn(program));
        press(newTeamForm(program), "Command3");
        settleEvents();
        SCV_DO(scriptRan(program));
        auto *list = teamChild<QListWidget>(program, "List3");
        doubleClickLine(list, rowStarting(list, QStringLiteral("Elm Trees")));
        typeInto(teamWindow(program), "Text6", QStringLiteral("Elm Grove"));
        for (int press = 1; press <= 3; ++press) {
            QTest::keyClick(childOf<QLineEdit>(program, "frmTeam3", "Text6"), Qt::Key_Return);
            QCOMPARE(preRegisteredNamed(onDisk(program), QStringLiteral("Elm Grove")) != nullptr, press == 3);
        }
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
    }

    // A team typed into the new-team form and not stored: every way the team
    // window goes asks 1005 first, with the form in front. OK pre-registers
    // it and the closing goes on; a check that stops it says so and keeps
    // both windows and the tournament; Cancel lets it go.
    void theNewTeamFormIsAskedAboutAsTheTeamWindowGoes_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<int>("reply");
        const QList<QPair<int, const char *>> replies = {{0, "OK"}, {1, "OK, a check stops"}, {2, "Cancel"}};
        for (const auto &[way, name] : teamWindowClosings()) {
            for (const auto &[reply, answer] : replies)
                QTest::addRow("%s, %s", name, answer) << int(way) << reply;
        }
    }
    void theNewTeamFormIsAskedAboutAsTheTeamWindowGoes()
    {
        QFETCH(int, way);
        QFETCH(int, reply);
        const bool stops = reply == 1;
        const std::unique_ptr<ListingProgram> opened = teamsBeforePairing();
        ListingProgram &program = *opened;
        QVERIFY(program.isOpen());
        SCV_DO(newTeamTypedIn(program));
        QWidget *form = newTeamForm(program);
        if (stops) {
            auto *lastName = form->findChild<QLineEdit *>(QStringLiteral("Text10"));
            lastName->setFocus();
            QTest::keyClick(lastName, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(lastName, Qt::Key_Backspace);
            QCOMPARE(lastName->text(), QString());
        }
        bool formShown = false;
        program.prompter.whenShown([&](const ScriptedPrompter::Shown &shown) {
            if (shown.number == 1005)
                formShown = newTeamForm(program) == form;
        });
        program.prompter.expect(1005, reply == 2 ? Answer::Cancel : Answer::Ok);
        if (stops)
            program.prompter.expect(1004);
        else
            program.prompter.answerWhenever(723, Answer::Ok).answerWhenever(905, Answer::Ok);
        SCV_DO(closeTheTeamWindow(program, Way(way)));
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QVERIFY(formShown);
        const TournamentData files = onDisk(program);
        QCOMPARE(preRegisteredNamed(files, QStringLiteral("Elm Trees")) != nullptr, reply == 0);
        if (stops) {
            QVERIFY(program.isOpen());
            QVERIFY(program.child(QStringLiteral("frmTeam3")));
            QCOMPARE(newTeamForm(program), form);
            QTRY_COMPARE(QApplication::activeWindow(), form);
            QCOMPARE(form->focusWidget(), form->findChild<QLineEdit *>(QStringLiteral("Text10")));
            QCOMPARE(shownIn(program, "frmTeam3", "Text6"), QString());
            QCOMPARE(form->findChild<QLineEdit *>(QStringLiteral("Text1"))->text(), QStringLiteral("Elm Trees"));
            return;
        }
        QVERIFY(program.child(QStringLiteral("frmTeam3")) == nullptr);
        QCOMPARE(program.isOpen(), !closesTheTournament(Way(way)));
    }

    // "Pre Register" (or "Change pre registered" with a line picked) chosen
    // and a name typed; beside the window round 1 is paired. Enter is
    // refused as the choice itself now is (396), nothing stored, the names
    // kept, and "Change enrolled" chosen.
    void aPreRegistrationAfterThePairingIsRefused_data()
    {
        QTest::addColumn<bool>("change");
        QTest::newRow("Pre Register") << false;
        QTest::newRow("Change pre registered") << true;
    }
    void aPreRegistrationAfterThePairingIsRefused()
    {
        QFETCH(bool, change);
        ListingProgram program({}, fourPlayers(change));
        QVERIFY(program.isOpen());
        QWidget *players = playersWindow(program);
        QVERIFY(players);
        press(players, change ? "Option6" : "Option5");
        if (change) {
            auto *list = childOf<QListWidget>(program, "frmSpillere", "List2");
            doubleClickLine(list, rowStarting(list, QStringLiteral("Fay")));
            QCOMPARE(shownIn(program, "frmSpillere", "Text10"), QStringLiteral("Fox"));
        }
        typeInto(players, "Text2", QStringLiteral("Eve"));
        typeInto(players, "Text10", QStringLiteral("Moss"));
        SCV_DO(scriptRan(program));
        SCV_DO(pairRoundOneKeepingThePlayersWindow(program));
        const QByteArray before = fileBytes(program, "preg.dat");

        program.prompter.expect(396);
        QTest::keyClick(childOf<QLineEdit>(program, "frmSpillere", "Text10"), Qt::Key_Return);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(fileBytes(program, "preg.dat"), before);
        QCOMPARE(onDisk(program).preRegistrations.count(), change ? 1 : 0);
        QCOMPARE(shownIn(program, "frmSpillere", "Text2"), QStringLiteral("Eve"));
        QCOMPARE(shownIn(program, "frmSpillere", "Text10"), QStringLiteral("Moss"));
        QVERIFY(childOf<QRadioButton>(program, "frmSpillere", "Option1")->isChecked());
    }

    // A name typed in the players window and not entered; Local Players
    // hands a player over (Enroll on one marked row, Pre Reg on one, or
    // Enter with "Enrollment as Default"). The players window asks 709 first:
    // Cancel keeps it with the name, nothing handed over; OK lets the player
    // in.
    void localPlayersAskBeforeTheyTakeThePlayersWindow_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<bool>("leaves");
        const char *hows[] = {"Enroll", "Pre Reg", "Enrollment as Default"};
        for (int how = 0; how < 3; ++how) {
            for (const bool leaves : {true, false})
                QTest::addRow("%s, %s", hows[how], leaves ? "OK" : "Cancel") << how << leaves;
        }
    }
    void localPlayersAskBeforeTheyTakeThePlayersWindow()
    {
        QFETCH(int, how);
        QFETCH(bool, leaves);
        ListingProgram program({}, fourPlayers());
        QVERIFY(program.isOpen());
        QWidget *players = playersWindow(program);
        QVERIFY(players);
        typeInto(players, "Text2", QStringLiteral("Zed"));
        QWidget *local = localPlayers(program, {member(21) + QStringLiteral("\tGus\tGrey\tOslo"),
                                                member(22) + QStringLiteral("\tHal\tHill\tOslo")});
        QVERIFY(local);
        SCV_DO(scriptRan(program));

        program.prompter.expect(709, leaves ? Answer::Ok : Answer::Cancel);
        if (how == 2) {
            press(local, "Check1");
            QTableView *grid = localGrid(program);
            grid->setCurrentIndex(grid->model()->index(0, 2));
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_Return);
        } else {
            SCV_DO(markLocalRow(program, 0));
            press(local, how == 0 ? "Command5" : "Command4");
        }
        settleEvents();
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        const TournamentData files = onDisk(program);
        const bool preRegistered = how == 1;
        QCOMPARE(files.playerCount(), leaves && !preRegistered ? 5 : 4);
        QCOMPARE(files.preRegistrations.count(), leaves && preRegistered ? 1 : 0);
        if (!leaves) {
            QCOMPARE(shownIn(program, "frmSpillere", "Text2"), QStringLiteral("Zed"));
            QCOMPARE(program.main().mdiArea()->activeSubWindow()->widget(),
                     program.child(QStringLiteral("frmSpillere")));
        }
    }

    // A membership number typed in the players window and not entered: its
    // close box asks 709; Cancel keeps the window with the number.
    void theCloseBoxAsksAboutATypedMembershipNumber()
    {
        ListingProgram program(
            {}, SmallSwissEvent().sanctioned().player(QStringLiteral("Ann"), QStringLiteral("Lee")).written());
        QVERIFY(program.isOpen());
        QWidget *players = playersWindow(program);
        QVERIFY(players);
        typeInto(players, "Text3", member(7));
        SCV_DO(scriptRan(program));
        program.prompter.expect(709, Answer::Cancel);
        SCV_DO(closeByItsBox(program, "frmSpillere"));
        settleEvents();
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(shownIn(program, "frmSpillere", "Text3"), member(7));
        program.prompter.expect(709, Answer::Ok);
        SCV_DO(closeByItsBox(program, "frmSpillere"));
        settleEvents();
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QVERIFY(program.child(QStringLiteral("frmSpillere")) == nullptr);
    }

    // A team and seat typed for an enrolled player in the players window of
    // a team event and not entered: every way of leaving asks 709 first, and
    // Cancel keeps the window with what was typed, in front.
    void aTeamAndSeatTypedAreAskedAboutAtEveryLeaving()
    {
        for (const char *way : {"Escape", "close box", "Close Tournament", "Exit"}) {
            const std::unique_ptr<ListingProgram> program = teamsBeforePairing();
            QVERIFY2(program->isOpen(), way);
            QWidget *players = playersWindow(*program);
            QVERIFY(players);
            press(players, "Option1");
            auto *list = players->findChild<QListWidget *>(QStringLiteral("List1"));
            int row = -1;
            for (int r = 0; list != nullptr && r < list->count(); ++r) {
                if (list->item(r)->data(Qt::UserRole).toInt() == 3)
                    row = r;
            }
            doubleClickLine(list, row);
            typeInto(players, "Text4", QStringLiteral("5"));
            typeInto(players, "Text9", QStringLiteral("2"));
            SCV_DO(scriptRan(*program));
            program->prompter.expect(709, Answer::Cancel);
            if (qstrcmp(way, "Escape") == 0)
                pressEscape(players);
            else if (qstrcmp(way, "close box") == 0)
                SCV_DO(closeByItsBox(*program, "frmSpillere"));
            else
                program->run(qstrcmp(way, "Exit") == 0 ? "mnu_exit" : "mnu_q");
            settleEvents();
            QVERIFY2(program->prompter.verify(),
                     qPrintable(QString::fromLatin1(way) + QStringLiteral(": ") + program->problems()));
            QVERIFY2(program->isOpen(), way);
            QCOMPARE(shownIn(*program, "frmSpillere", "Text4"), QStringLiteral("5"));
            QCOMPARE(shownIn(*program, "frmSpillere", "Text9"), QStringLiteral("2"));
            QCOMPARE(program->main().mdiArea()->activeSubWindow()->widget(),
                     program->child(QStringLiteral("frmSpillere")));
        }
    }

    // A disqualification entered in the penalty window beside the players
    // window holding a typed name asks the players window's 709 once, and
    // the disqualification is made: Cancel keeps the players window with
    // the name, OK lets it go.
    void aDisqualificationAsksThePlayersWindowOnce_data()
    {
        QTest::addColumn<bool>("leaves");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void aDisqualificationAsksThePlayersWindowOnce()
    {
        QFETCH(bool, leaves);
        const std::unique_ptr<ListingProgram> program = standings();
        QVERIFY(program->isOpen());
        SCV_DO(writePlayersAsHeld(*program));
        QWidget *players = playersWindow(*program);
        QVERIFY(players);
        typeInto(players, "Text2", QStringLiteral("Ivan"));
        program->run("mnu_warn");
        clickText(childOf<QListWidget>(*program, "frmWarn", "List4"), QStringLiteral("Jane Judge L1"));
        clickText(childOf<QListWidget>(*program, "frmWarn", "List2"), QStringLiteral("Cole, Ivo"));
        clickText(childOf<QListWidget>(*program, "frmWarn", "List1"), QStringLiteral("Fraud"));
        SCV_DO(scriptRan(*program));

        program->prompter.expect(1077, Answer::Ok)
            .expect(709, leaves ? Answer::Ok : Answer::Cancel)
            .expectInput(1693, QStringLiteral("1"));
        press(program->child(QStringLiteral("frmWarn")), "Command1");
        settleEvents();
        QVERIFY2(program->prompter.verify(), qPrintable(program->problems()));
        const TournamentData files = onDisk(*program);
        bool disqualified = false;
        for (const PlayerRecord &player : files.players)
            disqualified = disqualified || (player.displayName == QLatin1String("Cole, Ivo") &&
                                            player.status == PlayerStatus::Disqualified);
        QVERIFY(disqualified);
        QCOMPARE(program->child(QStringLiteral("frmSpillere")) == nullptr, leaves);
        if (!leaves)
            QCOMPARE(shownIn(*program, "frmSpillere", "Text2"), QStringLiteral("Ivan"));
    }
};

SCV_WINDOW_TEST_MAIN(RegistrationLeavingTest)
#include "RegistrationLeavingTest.moc"
