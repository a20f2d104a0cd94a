// The players window and the team window beside the windows and commands
// that change the same players, through the assembled program and real
// input: what one window saves the other shows and never writes back from
// the copy its pick took; the pre-registration import has the windows that
// show the pre-registrations go before it writes, and stops when one stays;
// Team Size keeps what the new-team form holds; and Local Players' Byes,
// refused, gives the players window back with its pick.

#include "files/AtomicFileWriter.h"
#include "support/RefusalWalk.h"
#include "windows/endtoend/SmallSwissEvent.h"
#include "windows/endtoend/TournamentDay.h"
#include "windows/endtoend/WalkInput.h"
#include "windows/endtoend/WalkScenes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <cerrno>
#include <functional>

using namespace scv;
using namespace scv::test;
using namespace scv::endtoend;

namespace {

using Answer = Prompter::Answer;

// Refuses every write of one file of the data folder while it lives (and,
// when given, while refusing holds), as a full disk does.
struct RefusedWrites
{
    explicit RefusedWrites(const QString &fileName, std::function<bool()> refusing = {})
    {
        AtomicFileWriter::setStepSeam([fileName, refusing](AtomicFileWriter::Step step, const QString &path) {
            const bool ofTheFile = QFileInfo(path).fileName().startsWith(fileName, Qt::CaseInsensitive);
            return ofTheFile && step == AtomicFileWriter::Step::Write && (!refusing || refusing()) ? ENOSPC : 0;
        });
    }
    ~RefusedWrites() { AtomicFileWriter::setStepSeam({}); }
    RefusedWrites(const RefusedWrites &) = delete;
    RefusedWrites &operator=(const RefusedWrites &) = delete;
};

QWidget *players(ListingProgram &program)
{
    return program.child(QStringLiteral("frmSpillere"));
}

QLineEdit *inPlayers(ListingProgram &program, const char *box)
{
    return childOf<QLineEdit>(program, "frmSpillere", box);
}

QLineEdit *inTeams(ListingProgram &program, const char *box)
{
    return teamChild<QLineEdit>(program, box);
}

// Player 3 of the team fixture (Cy Hart, team 2 seat A) picked in the team
// window by a double click on his seat line.
void pickCyInTheTeamWindow(ListingProgram &program)
{
    QVERIFY(teamWindow(program));
    auto *list = teamChild<QListWidget>(program, "List1");
    doubleClickLine(list, rowEnding(list, QStringLiteral("Hart, Cy")));
    QCOMPARE(inTeams(program, "Text2")->text(), QStringLiteral("Cy"));
    QCOMPARE(inTeams(program, "Text12")->text(), QStringLiteral("3"));
}

// The same player picked in the players window by his number (Change
// enrolled, the team event's only choice before pairing but Delete).
void pickCyInThePlayersWindow(ListingProgram &program)
{
    QVERIFY(playersWindow(program));
    QVERIFY(childOf<QRadioButton>(program, "frmSpillere", "Option1")->isChecked());
    typeInto(players(program), "Text1", QStringLiteral("3"));
    QCOMPARE(inPlayers(program, "Text2")->text(), QStringLiteral("Cy"));
    QCOMPARE(inPlayers(program, "Text4")->text(), QStringLiteral("2"));
}

void enterIn(QLineEdit *box)
{
    QVERIFY(box);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
}

// What a second window's Enter keeps of the first window's save: the
// organiser picked player 3 in both windows, changed him in the first and
// saved, then changed another value in the second and pressed Enter there.
struct CrossChange
{
    const char *name;
    std::function<void(ListingProgram &)> first;  // saves its change; the second window follows it
    std::function<void(ListingProgram &)> second; // types and presses Enter
    std::function<void(const TournamentData &)> check;
};

const QList<CrossChange> &crossChanges()
{
    static const QList<CrossChange> table = {
        {"renamed in the team window, Enter in the players window",
         [](ListingProgram &program) {
             typeInto(teamWindow(program), "Text2", QStringLiteral("Cyrus"));
             enterIn(inTeams(program, "Text2"));
             // The players window's untouched box shows the new name.
             QCOMPARE(inPlayers(program, "Text2")->text(), QStringLiteral("Cyrus"));
         },
         [](ListingProgram &program) {
             typeInto(players(program), "Text10", QStringLiteral("Harte"));
             enterIn(inPlayers(program, "Text10"));
         },
         [](const TournamentData &d) {
             QCOMPARE(d.players[3].firstName, QStringLiteral("Cyrus"));
             QCOMPARE(d.players[3].lastName, QStringLiteral("Harte"));
             QCOMPARE(d.players[3].teamNumber, 2);
             QCOMPARE(d.players[3].groupOrSeat, 1);
         }},
        {"renamed in the players window, Enter in the team window",
         [](ListingProgram &program) {
             typeInto(players(program), "Text2", QStringLiteral("Cyrus"));
             enterIn(inPlayers(program, "Text2"));
             QCOMPARE(inTeams(program, "Text2")->text(), QStringLiteral("Cyrus"));
         },
         [](ListingProgram &program) {
             typeInto(teamWindow(program), "Text3", QStringLiteral("Harte"));
             enterIn(inTeams(program, "Text3"));
         },
         [](const TournamentData &d) {
             QCOMPARE(d.players[3].firstName, QStringLiteral("Cyrus"));
             QCOMPARE(d.players[3].lastName, QStringLiteral("Harte"));
             QCOMPARE(d.teams[2].seatA, 3);
         }},
        {"seat released in the team window, Enter in the players window",
         [](ListingProgram &program) {
             auto *list = teamChild<QListWidget>(program, "List1");
             const int row = rowEnding(list, QStringLiteral("Hart, Cy"));
             QVERIFY(list && list->item(row));
             QTest::mouseClick(list->viewport(), Qt::RightButton, {}, list->visualItemRect(list->item(row)).center());
             QCOMPARE(program.session().data().players[3].teamNumber, 0);
             // The players window's untouched team and seat boxes show him free.
             QCOMPARE(inPlayers(program, "Text4")->text(), QStringLiteral("0"));
         },
         [](ListingProgram &program) {
             typeInto(players(program), "Text10", QStringLiteral("Harte"));
             enterIn(inPlayers(program, "Text10"));
         },
         [](const TournamentData &d) {
             QCOMPARE(d.players[3].lastName, QStringLiteral("Harte"));
             QCOMPARE(d.players[3].teamNumber, 0);
             QCOMPARE(d.players[3].groupOrSeat, 0);
             QCOMPARE(d.teams[2].seatA, 0);
         }},
        {"seat changed in the players window, Enter in the team window",
         [](ListingProgram &program) {
             // Into seat A of a new team 7.
             typeInto(players(program), "Text4", QStringLiteral("7"));
             enterIn(inPlayers(program, "Text4"));
             QCOMPARE(inTeams(program, "Text4")->text(), QStringLiteral("7"));
             QCOMPARE(inTeams(program, "Text5")->text(), QStringLiteral("A"));
         },
         [](ListingProgram &program) {
             typeInto(teamWindow(program), "Text2", QStringLiteral("Cyrus"));
             enterIn(inTeams(program, "Text2"));
         },
         [](const TournamentData &d) {
             QCOMPARE(d.players[3].firstName, QStringLiteral("Cyrus"));
             QCOMPARE(d.players[3].teamNumber, 7);
             QCOMPARE(d.players[3].groupOrSeat, 1);
             QCOMPARE(d.teams[7].seatA, 3);
             QCOMPARE(d.teams[2].seatA, 0);
         }},
        {"renamed in the players window, Enter in the team window untouched",
         [](ListingProgram &program) {
             typeInto(players(program), "Text10", QStringLiteral("Harte"));
             enterIn(inPlayers(program, "Text10"));
         },
         [](ListingProgram &program) { enterIn(inTeams(program, "Text2")); },
         [](const TournamentData &d) {
             QCOMPARE(d.players[3].firstName, QStringLiteral("Cy"));
             QCOMPARE(d.players[3].lastName, QStringLiteral("Harte"));
         }},
    };
    return table;
}

// A tab-separated file of five players, first name then last name.
QString fivePlayers(ListingProgram &program)
{
    return writeText(program, "five.txt", QStringLiteral("Ed\tEng\r\nFay\tFox\r\nGil\tGray\r\nHal\tHunt\r\nIda\tIves"));
}

// Edit > Pre-register Players by File, then the players window opened
// beside it, as the organiser can.
QWidget *importWithPlayersBeside(ListingProgram &program)
{
    program.run("mnu_pld");
    if (!program.child(QStringLiteral("frmSpildisk")) || !playersWindow(program))
        return nullptr;
    return program.child(QStringLiteral("frmSpildisk"));
}

QStringList preRegisteredNames(const TournamentData &d)
{
    QStringList names;
    for (const PreRegistration &pre : d.preRegistrations)
        names << pre.firstName + QLatin1Char(' ') + pre.lastName;
    names.sort();
    return names;
}

} // namespace

class RegistrationWindowsTogetherTest : public QObject
{
    Q_OBJECT

private slots:
    // Player 3 picked in both windows; one saves, the other's Enter writes
    // only what was changed in it, onto the record as it is now.
    void aSecondWindowsEnterKeepsTheFirstsSave_data()
    {
        QTest::addColumn<int>("row");
        for (int row = 0; row < crossChanges().size(); ++row)
            QTest::newRow(crossChanges()[row].name) << row;
    }
    void aSecondWindowsEnterKeepsTheFirstsSave()
    {
        QFETCH(int, row);
        const CrossChange &change = crossChanges()[row];
        const std::unique_ptr<ListingProgram> opened = teamsBeforePairing();
        ListingProgram &program = *opened;
        QVERIFY(program.isOpen());
        SCV_DO(pickCyInThePlayersWindow(program));
        SCV_DO(pickCyInTheTeamWindow(program));
        SCV_DO(change.first(program));
        SCV_DO(change.second(program));
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QVERIFY(recordsUnlikeFiles(program.session()).isEmpty());
        const std::optional<TournamentData> onDisk = recordsOnDisk(program.session());
        QVERIFY(onDisk);
        SCV_DO(change.check(*onDisk));
    }

    // The import with the players window opened beside it: the window goes
    // before anything is written, and the count told is what the file holds
    // after reopening.
    void theImportClosesThePlayersWindowFirst()
    {
        ListingProgram program({}, SmallSwissEvent()
                                       .player(QStringLiteral("Ann"), QStringLiteral("Lee"))
                                       .preRegistration(QStringLiteral("Cy"), QStringLiteral("Cole"))
                                       .preRegistration(QStringLiteral("Di"), QStringLiteral("Dahl"))
                                       .written());
        QVERIFY(program.isOpen());
        QWidget *import = importWithPlayersBeside(program);
        QVERIFY(import);
        // A name typed and a pre-registration line current in the players
        // window: the window asks about the name before it goes (709, OK
        // leaves it unentered).
        typeInto(players(program), "Text2", QStringLiteral("Zed"));
        program.prompter.reset();
        program.prompter.expectFile(fivePlayers(program)).expect(311).answerWhenever(709, Answer::Ok);
        press(import, "Command1");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QVERIFY(program.prompter.shownNumbers().contains(709));
        QVERIFY(program.prompter.shown().constLast().text.startsWith(QStringLiteral("5")));
        settleEvents();
        QVERIFY(players(program) == nullptr);
        const std::unique_ptr<ListingProgram> reopened = reopenedCopy(program);
        QVERIFY(reopened->isOpen());
        QCOMPARE(preRegisteredNames(reopened->session().data()),
                 (QStringList{QStringLiteral("Ed Eng"), QStringLiteral("Fay Fox"), QStringLiteral("Gil Gray"),
                              QStringLiteral("Hal Hunt"), QStringLiteral("Ida Ives")}));
        // Opened again, the players window lists what the import wrote.
        QVERIFY(playersWindow(program));
        QCOMPARE(childOf<QListWidget>(program, "frmSpillere", "List2")->count(), 5);
    }

    // The players window of pairing on enrollment beside the import, left
    // as it was, goes writing nothing (a players file the disk refuses
    // changes nothing): the import is made and told.
    void anUntouchedPlayersWindowLetsTheImportGo()
    {
        SmallSwissEvent event;
        event.data.header.pairingOnEnrollment = 1;
        ListingProgram program({}, event.written());
        QVERIFY(program.isOpen());
        QWidget *import = importWithPlayersBeside(program);
        QVERIFY(import);
        const auto playersFile = [&program] {
            QFile file(QDir(program.folders.dataFolder()).filePath(QStringLiteral("LISTdelt.dat")));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const QByteArray playersBefore = playersFile();
        program.prompter.reset();
        program.prompter.expectFile(fivePlayers(program)).expect(311);
        {
            RefusedWrites full(QStringLiteral("LISTdelt.dat"));
            press(import, "Command1");
        }
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QVERIFY(program.prompter.shown().constLast().text.startsWith(QStringLiteral("5")));
        settleEvents();
        QVERIFY(players(program) == nullptr);
        QCOMPARE(playersFile(), playersBefore);
        QCOMPARE(program.session().data().preRegistrations.count(), 5);
        QVERIFY(recordsUnlikeFiles(program.session()).isEmpty());
    }

    // The team window asks its question (a team lacks a player) before the
    // import of pre-registered teams writes: Cancel stops the import with
    // nothing written; OK lets the team window go, then the import writes.
    void orderedPairingIsAskedBeforeTheImportClosesIt()
    {
        // Ordered Pairing of round 1 holding a pair typed and entered, not
        // saved: the import asks about it (1005, under its caption) before
        // any window goes, as every command that closes windows asks; Cancel
        // drops the pair as the organiser answered.
        WalkCommand opening{"Swiss before round 1", "standings", {}, {}, {}, {}, {}};
        opening.adjust = beforeTheFirstPairing;
        const std::unique_ptr<ListingProgram> opened = programFor(opening);
        ListingProgram &program = *opened;
        QVERIFY(program.isOpen());
        program.prompter.reset();
        program.prompter.answerWhenever(68, Answer::Ok);
        program.run("mnu_fp2");
        QWidget *ordered = program.child(QStringLiteral("freepair2"));
        QVERIFY(ordered);
        typeInto(ordered, "Text4", QStringLiteral("3"));
        typeInto(ordered, "Text5", QStringLiteral("4"));
        press(ordered, "Command1");
        settleEvents();
        const QString caption = ordered->windowTitle();
        program.prompter.reset();
        program.prompter.expect(1005, Answer::Cancel);
        program.run("mnu_pld");
        settleEvents();
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.prompter.shown().constFirst().title, caption);
        QVERIFY(program.child(QStringLiteral("freepair2")) == nullptr);
        QVERIFY(program.child(QStringLiteral("frmSpildisk")) != nullptr);
    }

    void theTeamWindowIsAskedBeforeTheImportWrites()
    {
        const std::unique_ptr<ListingProgram> opened = teamsBeforePairing();
        ListingProgram &program = *opened;
        QVERIFY(program.isOpen());
        program.run("mnu_pld");
        QWidget *import = program.child(QStringLiteral("frmSpildisk"));
        QVERIFY(import);
        QVERIFY(teamWindow(program));
        const QString file =
            writeText(program, "teams.txt",
                      QStringLiteral("Elm Trees\tOslo\tST\tNO\tShop\t") + member(101) +
                          QStringLiteral("\tAlder\tAnn\t") + member(102) + QStringLiteral("\tBirch\tBen"));
        const QMap<QString, QByteArray> before = folderSnapshot(program.folders.dataFolder());
        program.prompter.reset();
        program.prompter.expectFile(file).expect(723, Answer::Cancel);
        press(import, "Command1");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(folderSnapshot(program.folders.dataFolder()), before);
        QVERIFY(program.child(QStringLiteral("frmTeam3")));
        QVERIFY(program.child(QStringLiteral("frmSpildisk")));

        program.prompter.reset();
        program.prompter.expectFile(file).expect(723, Answer::Ok).expect(1598);
        press(program.child(QStringLiteral("frmSpildisk")), "Command1");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        settleEvents();
        const std::optional<TournamentData> onDisk = recordsOnDisk(program.session());
        QVERIFY(onDisk);
        QCOMPARE(onDisk->preRegisteredTeams.count(), 1);
        QCOMPARE(onDisk->preRegisteredTeams[1].name, QStringLiteral("Elm Trees"));
        // The team window comes back, showing the imported team.
        QWidget *teams = program.child(QStringLiteral("frmTeam3"));
        QVERIFY(teams);
        QVERIFY(lines(teamChild<QListWidget>(program, "List3")).contains(QStringLiteral("Elm Trees")));
    }

    // Team Size with the new-team form holding a typed team: the form stays
    // with what was typed, its seats following the new size, and the team
    // completed there is stored with three members.
    void teamSizeKeepsTheNewTeamTyped()
    {
        const std::unique_ptr<ListingProgram> opened = teamsBeforePairing();
        ListingProgram &program = *opened;
        QVERIFY(program.isOpen());
        SCV_DO(newTeamTypedIn(program));
        program.prompter.reset();
        program.prompter.expectInput(1308, QStringLiteral("3"));
        pressInTeamWindow(program, "Command9");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.session().data().header.teamSize, 3);
        SCV_DO(newTeamStaysTyped(program));
        QWidget *form = newTeamForm(program);
        QVERIFY(form->findChild<QLineEdit *>(QStringLiteral("Text11"))->isVisible());
        typeInto(form, "Text11", member(103));
        typeInto(form, "Text12", QStringLiteral("Cal"));
        typeInto(form, "Text13", QStringLiteral("Cedar"));
        program.prompter.reset();
        press(form, "Command3");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        const std::optional<TournamentData> onDisk = recordsOnDisk(program.session());
        QVERIFY(onDisk);
        const NumberedList<PreRegisteredTeam> &teams = onDisk->preRegisteredTeams;
        QVERIFY(!teams.isEmpty());
        const PreRegisteredTeam &stored = teams[teams.count()];
        QCOMPARE(stored.name, QStringLiteral("Elm Trees"));
        QCOMPARE(stored.members[0].firstName, QStringLiteral("Ann"));
        QCOMPARE(stored.members[2].lastName, QStringLiteral("Cedar"));
    }

    // Cy picked in the team window and his first name typed over; the Teams
    // item chosen again and a new team enrolled from its form: the pick and
    // the name typed stay, and Enter stores the name for Cy.
    void theTeamWindowsPickOutlastsANewTeamEnrolled()
    {
        const std::unique_ptr<ListingProgram> opened = teamsBeforePairing();
        ListingProgram &program = *opened;
        QVERIFY(program.isOpen());
        SCV_DO(pickCyInTheTeamWindow(program));
        typeInto(teamWindow(program), "Text2", QStringLiteral("Cyrus"));
        program.run("mnu_teams");
        QCOMPARE(inTeams(program, "Text2")->text(), QStringLiteral("Cyrus"));
        SCV_DO(newTeamTypedIn(program));
        program.prompter.reset();
        program.prompter.answerWhenever(723, Prompter::Answer::Ok);
        program.prompter.answerWhenever(1725, Prompter::Answer::Ok);
        press(newTeamForm(program), "Command4");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(inTeams(program, "Text2")->text(), QStringLiteral("Cyrus"));
        QCOMPARE(inTeams(program, "Text12")->text(), QStringLiteral("3"));
        enterIn(inTeams(program, "Text2"));
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        const std::optional<TournamentData> onDisk = recordsOnDisk(program.session());
        QVERIFY(onDisk);
        QCOMPARE(onDisk->players[3].firstName, QStringLiteral("Cyrus"));
        bool enrolled = false;
        for (const TeamRecord &team : onDisk->teams)
            enrolled = enrolled || team.name == QLatin1String("Elm Trees");
        QVERIFY(enrolled);
    }

    // Local Players' Byes with the players window in Change pre registered,
    // a line picked and a name typed: the window goes, then the byes' own
    // save is refused; the window comes back with its pick, and its Enter
    // stores the name into that pre-registration and no other.
    void refusedByesGiveThePickBack()
    {
        ListingProgram program({}, SmallSwissEvent()
                                       .sanctioned()
                                       .player(QStringLiteral("Ann"), QStringLiteral("Lee"))
                                       .preRegistration(QStringLiteral("Bo"), QStringLiteral("Berg"))
                                       .preRegistration(QStringLiteral("Cy"), QStringLiteral("Cole"))
                                       .written());
        QVERIFY(program.isOpen());
        QVERIFY(playersWindow(program));
        press(players(program), "Option6");
        auto *list = childOf<QListWidget>(program, "frmSpillere", "List2");
        const auto found = list->findItems(QStringLiteral("Cy*Cole"), Qt::MatchStartsWith);
        QCOMPARE(found.size(), 1);
        doubleClickLine(list, list->row(found.first()));
        typeInto(players(program), "Text2", QStringLiteral("Cyd"));
        QVERIFY(localPlayers(program, {member(1) + QStringLiteral("\tAnn\tLee\t1")}));
        const QMap<QString, QByteArray> before = folderSnapshot(program.folders.dataFolder());
        program.prompter.reset();
        // The window asks about the name typed before it goes (709, OK
        // leaves it unentered).
        program.prompter.expect(518, Answer::Yes).expect(0).answerWhenever(709, Answer::Ok);
        {
            RefusedWrites full(QStringLiteral("LISTpreg.dat"), [&program] { return players(program) == nullptr; });
            press(program.child(QStringLiteral("frmLocal2")), "Command16");
        }
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QVERIFY(program.prompter.shownNumbers().contains(709));
        QCOMPARE(folderSnapshot(program.folders.dataFolder()), before);
        settleEvents();
        QVERIFY(players(program));
        QVERIFY(childOf<QRadioButton>(program, "frmSpillere", "Option6")->isChecked());
        list = childOf<QListWidget>(program, "frmSpillere", "List2");
        QVERIFY(list->currentItem());
        QVERIFY(list->currentItem()->text().startsWith(QStringLiteral("Cy*Cole")));
        QCOMPARE(inPlayers(program, "Text2")->text(), QStringLiteral("Cyd"));
        QCOMPARE(inPlayers(program, "Text10")->text(), QStringLiteral("Cole"));

        program.prompter.reset();
        enterIn(inPlayers(program, "Text2"));
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        const std::optional<TournamentData> onDisk = recordsOnDisk(program.session());
        QVERIFY(onDisk);
        QCOMPARE(preRegisteredNames(*onDisk), (QStringList{QStringLiteral("Bo Berg"), QStringLiteral("Cyd Cole")}));
    }
};

SCV_WINDOW_TEST_MAIN(RegistrationWindowsTogetherTest)
#include "RegistrationWindowsTogetherTest.moc"
