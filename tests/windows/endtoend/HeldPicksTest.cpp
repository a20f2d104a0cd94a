// The players window and the team window hold the record picked by who it
// is: another window beside them deletes that player, moves him back to the
// pre-registrations with his team, gives his record to a new team's member
// or renumbers him, and the work typed over the pick is then applied every
// way the window offers. It lands on the same person wherever he stands now,
// or it is refused in words with nothing written; every closing completes or
// says what stops it. The Player Data window follows its player the same way.

#include "common/OvertakenWork.h"
#include "support/RefusalWalk.h"
#include "windows/endtoend/HeaderScenes.h"
#include "windows/endtoend/SmallSwissEvent.h"
#include "windows/endtoend/TournamentDay.h"
#include "windows/endtoend/WalkInput.h"
#include "windows/endtoend/WalkScenes.h"

#include <QMdiArea>
#include <QMdiSubWindow>

using namespace scv;
using namespace scv::test;
using namespace scv::endtoend;

namespace {

using Answer = Prompter::Answer;

const QString Gone = QStringLiteral("Hart, Cy was moved, deleted or replaced in another window");

void clickRow(QListWidget *list, int row, Qt::MouseButton button = Qt::LeftButton)
{
    QVERIFY(list && list->item(row));
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), button, {}, list->visualItemRect(list->item(row)).center());
}

QWidget *players(ListingProgram &program)
{
    return program.child(QStringLiteral("frmSpillere"));
}

QString shownIn(ListingProgram &program, const char *window, const char *box)
{
    auto *edit = childOf<QLineEdit>(program, window, box);
    return edit ? edit->text() : QStringLiteral("<no box %1>").arg(QString::fromLatin1(box));
}

// The players with that last (first) name in the files.
QList<int> withLastName(const TournamentData &files, const QString &name)
{
    QList<int> found;
    for (int n = 1; n <= files.playerCount(); ++n) {
        if (files.players[n].lastName == name)
            found << n;
    }
    return found;
}

QList<int> withFirstName(const TournamentData &files, const QString &name)
{
    QList<int> found;
    for (int n = 1; n <= files.playerCount(); ++n) {
        if (files.players[n].firstName == name)
            found << n;
    }
    return found;
}

// ---- What another window does to the player picked (Cy Hart, player 3, team 2 seat A)

// Released from his seat and deleted as a free player, in the team window.
void deleteCyInTheTeamWindow(ListingProgram &program)
{
    QVERIFY(teamWindow(program));
    auto *seats = teamChild<QListWidget>(program, "List1");
    SCV_DO(clickRow(seats, rowEnding(seats, QStringLiteral("Hart, Cy")), Qt::RightButton));
    auto *free = teamChild<QListWidget>(program, "List2");
    SCV_DO(clickRow(free, rowEnding(free, QStringLiteral("Hart, Cy")), Qt::RightButton));
    QCOMPARE(program.session().data().players[3].status, PlayerStatus::Deleted);
}

// A new team enrolled from the team window's form: its first member takes
// the first deleted record.
void enrollANewTeam(ListingProgram &program)
{
    SCV_DO(newTeamTypedIn(program));
    program.prompter.answerWhenever(723, Answer::Ok).answerWhenever(1725, Answer::Ok);
    press(newTeamForm(program), "Command4");
    QCOMPARE(program.session().data().players[3].displayName, QStringLiteral("Ann Alder"));
}

// The team of that header line moved back to the pre-registered teams.
void moveTeamBack(ListingProgram &program, const QString &team)
{
    QVERIFY(teamWindow(program));
    auto *teams = teamChild<QListWidget>(program, "List1");
    SCV_DO(clickRow(teams, rowStarting(teams, team)));
    program.prompter.expect(1721, Answer::Ok);
    pressInTeamWindow(program, "Command15");
}

// Team 2, Cy's, dropped before the pairing by the players window's Delete.
void dropCysTeamInThePlayersWindow(ListingProgram &program)
{
    QWidget *window = playersWindow(program);
    QVERIFY(window);
    press(window, "Option2");
    typeInto(window, "Text1", QStringLiteral("3"));
    program.prompter.expect(954, Answer::Ok).expect(959);
    QTest::keyClick(childOf<QLineEdit>(program, "frmSpillere", "Text1"), Qt::Key_Return);
    QCOMPARE(program.session().data().players[3].status, PlayerStatus::Deleted);
    // The players window closes after a team is dropped.
    settleEvents();
    QVERIFY(players(program) == nullptr);
}

struct Move
{
    const char *name;
    std::function<void(ListingProgram &)> make;
    // The player picked is still there (with this number), or gone (0).
    int cyNow;
};

const QList<Move> &movesBesideThePlayersWindow()
{
    static const QList<Move> table = {
        {"deleted in the team window", deleteCyInTheTeamWindow, 0},
        {"deleted, his record given to a new team's member",
         [](ListingProgram &program) {
             SCV_DO(deleteCyInTheTeamWindow(program));
             SCV_DO(enrollANewTeam(program));
         },
         0},
        {"moved back to the pre-registrations with his team",
         [](ListingProgram &program) { SCV_DO(moveTeamBack(program, QStringLiteral("2 Blue Owls"))); }, 0},
        {"his team renumbered, the team before it moved back",
         [](ListingProgram &program) {
             SCV_DO(moveTeamBack(program, QStringLiteral("1 Red Foxes")));
             QCOMPARE(program.session().data().players[3].teamNumber, 1);
         },
         3},
    };
    return table;
}

const QList<Move> &movesBesideTheTeamWindow()
{
    static const QList<Move> table = {
        {"dropped with his team in the players window", dropCysTeamInThePlayersWindow, 0},
        {"dropped, his record given to a new team's member",
         [](ListingProgram &program) {
             SCV_DO(dropCysTeamInThePlayersWindow(program));
             SCV_DO(enrollANewTeam(program));
         },
         0},
    };
    return table;
}

// ---- The ways the window's work is applied, or the window left

enum class Way { Enter, SaveAndExit, Escape, CloseBox, CloseTournament, Exit };

const QList<QPair<Way, const char *>> &ways()
{
    static const QList<QPair<Way, const char *>> table = {
        {Way::Enter, "Enter"},        {Way::SaveAndExit, "Save and Exit"},        {Way::Escape, "Escape"},
        {Way::CloseBox, "close box"}, {Way::CloseTournament, "Close Tournament"}, {Way::Exit, "Exit"}};
    return table;
}

void apply(ListingProgram &program, Way way, const char *window, const char *box, const char *exitButton)
{
    QWidget *form = program.child(QString::fromLatin1(window));
    QVERIFY2(form, window);
    switch (way) {
    case Way::Enter: {
        auto *edit = form->findChild<QLineEdit *>(QString::fromLatin1(box));
        QVERIFY(edit);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
        break;
    }
    case Way::SaveAndExit:
        press(form, exitButton);
        break;
    case Way::Escape:
        pressEscape(form);
        break;
    case Way::CloseBox:
        SCV_DO(closeByItsBox(program, window));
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

void addRows(const QList<Move> &moves)
{
    QTest::addColumn<int>("move");
    QTest::addColumn<int>("way");
    for (int m = 0; m < moves.size(); ++m) {
        for (const auto &[way, name] : ways())
            QTest::addRow("%s, %s", moves[m].name, name) << m << int(way);
    }
}

// The players of an individual event: Ann, Bob, Cid, Dan and Eve Lee.
std::function<void(const QString &)> fivePlayers()
{
    SmallSwissEvent event;
    for (const char *first : {"Ann", "Bob", "Cid", "Dan", "Eve"})
        event.player(QString::fromLatin1(first), QStringLiteral("Lee"));
    return event.written();
}

} // namespace

class HeldPicksTest : public QObject
{
    Q_OBJECT

private slots:
    // Cy picked in the players window by his number, a new last name typed;
    // the team window beside it deletes him, gives his record away, moves
    // him back or renumbers him. Enter changes Cy wherever he is, or tells
    // that he has gone and writes nothing; every other way asks 709 and
    // leaves, writing nothing.
    void thePlayersWindowsPickFollowsWhoItIs_data() { addRows(movesBesideThePlayersWindow()); }
    void thePlayersWindowsPickFollowsWhoItIs()
    {
        QFETCH(int, move);
        QFETCH(int, way);
        const Move &besides = movesBesideThePlayersWindow()[move];
        const auto applied = Way(way);
        const std::unique_ptr<ListingProgram> opened = teamsBeforePairing();
        ListingProgram &program = *opened;
        QVERIFY(program.isOpen());
        QVERIFY(playersWindow(program));
        typeInto(players(program), "Text1", QStringLiteral("3"));
        QCOMPARE(shownIn(program, "frmSpillere", "Text2"), QStringLiteral("Cy"));
        typeInto(players(program), "Text10", QStringLiteral("Freex"));
        SCV_DO(besides.make(program));
        // The team window goes, so that only the players window is asked.
        program.prompter.answerWhenever(723, Answer::Ok).answerWhenever(905, Answer::Ok);
        pressInTeamWindow(program, "Command5");
        settleEvents();
        QVERIFY(program.child(QStringLiteral("frmTeam3")) == nullptr);
        SCV_DO(scriptRan(program));
        if (besides.cyNow > 0) {
            // The boxes not typed over follow him.
            QCOMPARE(shownIn(program, "frmSpillere", "Text1"), QString::number(besides.cyNow));
            QCOMPARE(shownIn(program, "frmSpillere", "Text4"),
                     QString::number(program.session().data().players[besides.cyNow].teamNumber));
        }

        if (applied == Way::Enter && besides.cyNow == 0)
            program.prompter.expect(0);
        else if (applied != Way::Enter)
            program.prompter.expect(709, Answer::Ok);
        SCV_DO(apply(program, applied, "frmSpillere", "Text10", "Command2"));
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        if (applied == Way::Enter && besides.cyNow == 0) {
            QVERIFY(program.prompter.shown().constLast().text.startsWith(Gone));
            // The window stays with what was typed; the number that named
            // him no longer does.
            QCOMPARE(shownIn(program, "frmSpillere", "Text10"), QStringLiteral("Freex"));
            QCOMPARE(shownIn(program, "frmSpillere", "Text1"), QString());
        }
        QCOMPARE(program.child(QStringLiteral("frmSpillere")) != nullptr, applied == Way::Enter);
        QCOMPARE(program.isOpen(), !closesTheTournament(applied));

        const TournamentData files = onDisk(program);
        const bool lands = applied == Way::Enter && besides.cyNow > 0;
        QCOMPARE(withLastName(files, QStringLiteral("Freex")), lands ? QList<int>{besides.cyNow} : QList<int>{});
        if (lands) {
            QCOMPARE(files.players[besides.cyNow].firstName, QStringLiteral("Cy"));
            QCOMPARE(files.players[besides.cyNow].teamNumber, program.session().data().players[3].teamNumber);
        }
        if (qstrcmp(besides.name, "deleted, his record given to a new team's member") == 0)
            QCOMPARE(files.players[3].displayName, QStringLiteral("Ann Alder"));
        if (program.isOpen())
            QCOMPARE(recordsUnlikeFiles(program.session()), QStringList());
    }

    // Cy picked in the players window by his number alone, nothing typed
    // over the pick; the team window deletes him. Enter tells that the
    // player picked has gone, in the words of a pick (nothing was typed for
    // him, and nothing was done), and writes nothing.
    void aPickAloneGoneIsToldAsAPick()
    {
        const std::unique_ptr<ListingProgram> opened = teamsBeforePairing();
        ListingProgram &program = *opened;
        QVERIFY(program.isOpen());
        QVERIFY(playersWindow(program));
        typeInto(players(program), "Text1", QStringLiteral("3"));
        QCOMPARE(shownIn(program, "frmSpillere", "Text2"), QStringLiteral("Cy"));
        SCV_DO(deleteCyInTheTeamWindow(program));
        program.prompter.answerWhenever(723, Answer::Ok).answerWhenever(905, Answer::Ok);
        pressInTeamWindow(program, "Command5");
        settleEvents();
        SCV_DO(scriptRan(program));
        const TournamentData before = onDisk(program);

        program.prompter.expect(0);
        SCV_DO(apply(program, Way::Enter, "frmSpillere", "Text2", "Command2"));
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.prompter.shown().constLast().text, OvertakenWork::pickGone(QStringLiteral("Hart, Cy"), false));
        QVERIFY(onDisk(program).players == before.players);
        QCOMPARE(recordsUnlikeFiles(program.session()), QStringList());
    }

    // Cy picked in the team window by his seat line, a new first name typed;
    // the players window beside it drops his team, and a new team may take
    // his record. Enter, and a closing's OK to 1005, tell that he has gone
    // and write nothing, the window in front; the same closing done again
    // completes.
    void theTeamWindowsPickFollowsWhoItIs_data() { addRows(movesBesideTheTeamWindow()); }
    void theTeamWindowsPickFollowsWhoItIs()
    {
        QFETCH(int, move);
        QFETCH(int, way);
        const Move &besides = movesBesideTheTeamWindow()[move];
        const auto applied = Way(way);
        const std::unique_ptr<ListingProgram> opened = teamsBeforePairing();
        ListingProgram &program = *opened;
        QVERIFY(program.isOpen());
        QVERIFY(teamWindow(program));
        auto *seats = teamChild<QListWidget>(program, "List1");
        doubleClickLine(seats, rowEnding(seats, QStringLiteral("Hart, Cy")));
        QCOMPARE(shownIn(program, "frmTeam3", "Text12"), QStringLiteral("3"));
        typeInto(teamWindow(program), "Text2", QStringLiteral("Cyrus"));
        SCV_DO(besides.make(program));
        SCV_DO(scriptRan(program));
        auto *window = program.child<FormBase>(QStringLiteral("frmTeam3"));
        QVERIFY(window);

        if (applied != Way::Enter)
            program.prompter.expect(1005, Answer::Ok);
        program.prompter.expect(0);
        SCV_DO(apply(program, applied, "frmTeam3", "Text2", "Command5"));
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QVERIFY(program.prompter.shown().constLast().text.startsWith(Gone));
        QVERIFY(program.isOpen());
        QCOMPARE(program.child<FormBase>(QStringLiteral("frmTeam3")), window);
        QCOMPARE(program.main().mdiArea()->activeSubWindow()->widget(), window);
        QCOMPARE(shownIn(program, "frmTeam3", "Text2"), QStringLiteral("Cyrus"));
        QVERIFY(withFirstName(onDisk(program), QStringLiteral("Cyrus")).isEmpty());
        QCOMPARE(recordsUnlikeFiles(program.session()), QStringList());

        // Enter now reaches nobody; a closing done again completes, asking
        // what it asks of the teams as they stand.
        program.prompter.reset();
        program.prompter.answerWhenever(723, Answer::Ok).answerWhenever(905, Answer::Ok);
        SCV_DO(apply(program, applied, "frmTeam3", "Text2", "Command5"));
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.child(QStringLiteral("frmTeam3")) != nullptr, applied == Way::Enter);
        QCOMPARE(program.isOpen(), !closesTheTournament(applied));
        const TournamentData files = onDisk(program);
        QVERIFY(withFirstName(files, QStringLiteral("Cyrus")).isEmpty());
        if (qstrcmp(besides.name, "dropped, his record given to a new team's member") == 0)
            QCOMPARE(files.players[3].displayName, QStringLiteral("Ann Alder"));
    }

    // The Player Data window shows Dan (player 4); the players window moves
    // Bob (player 2) back to the pre-registrations, so Dan becomes player 3:
    // the window goes on showing Dan.
    void playerDataFollowsThePlayerItShows()
    {
        ListingProgram program({}, fivePlayers());
        QVERIFY(program.isOpen());
        program.run("mnu_search");
        QWidget *data = program.child(QStringLiteral("search"));
        QVERIFY(data);
        auto *names = data->findChild<QListWidget *>(QStringLiteral("List1"));
        const auto dan = names->findItems(QStringLiteral("Dan"), Qt::MatchStartsWith);
        QCOMPARE(dan.size(), 1);
        doubleClickLine(names, names->row(dan.first()));
        auto *listing = data->findChild<QListWidget *>(QStringLiteral("List2"));
        QVERIFY(lines(listing).join(QLatin1Char('\n')).contains(QStringLiteral("Dan Lee")));

        QWidget *window = playersWindow(program);
        QVERIFY(window);
        press(window, "Option5");
        auto *enrolled = childOf<QListWidget>(program, "frmSpillere", "List1");
        const auto bob = enrolled->findItems(QStringLiteral("Bob"), Qt::MatchStartsWith);
        QCOMPARE(bob.size(), 1);
        doubleClickLine(enrolled, enrolled->row(bob.first()));
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.session().data().players[3].firstName, QStringLiteral("Dan"));

        const QString shown = lines(listing).join(QLatin1Char('\n'));
        QVERIFY2(shown.contains(QStringLiteral("Dan Lee")), qPrintable(shown));
        QVERIFY2(!shown.contains(QStringLiteral("Eve Lee")), qPrintable(shown));
        QCOMPARE(names->currentItem()->text(), QStringLiteral("Dan Lee"));
    }
};

SCV_WINDOW_TEST_MAIN(HeldPicksTest)
#include "HeldPicksTest.moc"
