// The players window and the new-team form holding work for a team while the
// team window renumbers or removes teams, or F7 pairs round 1, beside them,
// through the assembled program and real input: a team number typed in the
// players window goes with its team to its new number, or is refused in
// words when the team is gone, never made anew; a team moved back to the
// pre-registrations takes with it the backup of a deleted pairing that
// paired it, and says so; the new-team form's team is refused in words once
// round 1 is paired.

#include "support/RefusalWalk.h"
#include "windows/endtoend/TournamentDay.h"
#include "windows/endtoend/WalkInput.h"
#include "windows/endtoend/WalkScenes.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

using namespace scv;
using namespace scv::test;
using namespace scv::endtoend;

namespace {

using Answer = Prompter::Answer;

// The team fixture before its first pairing, with Gold Bees (team 5) lacking
// its seat B: Ivy Petrov sits alone in it.
//   1 Red Foxes, 2 Blue Owls (Cy Hart, player 3, seat A), 3 Green Elks,
//   4 Grey Wolves (Hal Lee in seat B), 5 Gold Bees, 6 Black Cats.
QLineEdit *inPlayers(ListingProgram &program, const char *box)
{
    return childOf<QLineEdit>(program, "frmSpillere", box);
}

// Cy Hart picked in the players window by his number, then a team and seat
// 2 typed for him.
void cyTypedInto(ListingProgram &program, int team)
{
    QWidget *players = playersWindow(program);
    QVERIFY(players);
    typeInto(players, "Text1", QStringLiteral("3"));
    QCOMPARE(inPlayers(program, "Text2")->text(), QStringLiteral("Cy"));
    typeInto(players, "Text4", QString::number(team));
    typeInto(players, "Text9", QStringLiteral("2"));
}

// Hal Lee released from Grey Wolves' seat B by the team window's right button.
void halReleased(ListingProgram &program)
{
    QVERIFY(teamWindow(program));
    auto *list = teamChild<QListWidget>(program, "List1");
    const int row = rowEnding(list, QStringLiteral("Lee, Hal"));
    QVERIFY(row >= 0);
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, list->visualItemRect(list->item(row)).center());
    QCOMPARE(program.session().data().players[8].teamNumber, 0);
}

void enterInPlayers(ListingProgram &program)
{
    QLineEdit *box = inPlayers(program, "Text4");
    QVERIFY(box);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
}

// Team 1 (Red Foxes) back to the pre-registrations by the team window's
// Move to pre reg, its line clicked first.
void redFoxesMovedBack(ListingProgram &program)
{
    QVERIFY(teamWindow(program));
    auto *list = teamChild<QListWidget>(program, "List1");
    clickText(list, QStringLiteral("1 Red Foxes"));
    program.prompter.answerWhenever(1721, Answer::Ok);
    pressInTeamWindow(program, "Command15");
    QCOMPARE(program.session().data().teams[1].name, QStringLiteral("Blue Owls"));
}

// Clean up teams in the team window keeping teams 1 to 4: Gold Bees, emptied
// as incomplete, and Black Cats go.
void teamsCutToFour(ListingProgram &program)
{
    QVERIFY(teamWindow(program));
    program.prompter.expect(1732, Answer::Cancel).expectInput(942, QStringLiteral("4"));
    pressInTeamWindow(program, "Command6");
}

QByteArray fileBytes(ListingProgram &program, const char *stem)
{
    QFile file(QDir(program.folders.dataFolder()).filePath(QStringLiteral("LIST") + QString::fromLatin1(stem)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TeamsRenumberedBesideTest : public QObject
{
    Q_OBJECT

private slots:
    // Team 4 (Grey Wolves, its seat B freed) typed for Cy in the players
    // window; the team window then closes up the team table before Grey
    // Wolves, which becomes team 3: the box follows it, and Enter seats Cy
    // in Grey Wolves.
    void aTeamTypedInThePlayersWindowGoesWithItsTeam()
    {
        const std::unique_ptr<ListingProgram> opened = teamsBeforePairing();
        ListingProgram &program = *opened;
        QVERIFY(program.isOpen());
        SCV_DO(halReleased(program));
        SCV_DO(cyTypedInto(program, 4));
        SCV_DO(redFoxesMovedBack(program));
        QCOMPARE(program.session().data().teams[3].name, QStringLiteral("Grey Wolves"));
        QCOMPARE(inPlayers(program, "Text4")->text(), QStringLiteral("3"));

        SCV_DO(enterInPlayers(program));
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        const std::optional<TournamentData> onDisk = recordsOnDisk(program.session());
        QVERIFY(onDisk);
        QCOMPARE(onDisk->teams[onDisk->players[3].teamNumber].name, QStringLiteral("Grey Wolves"));
        QCOMPARE(onDisk->players[3].groupOrSeat, 2);
        QCOMPARE(onDisk->teams[3].seatB, 3);
    }

    // Team 5 (Gold Bees) typed for Cy; the clean-up keeps four teams, and Gold Bees is
    // gone: Enter says so in words and writes nothing, and no team is made
    // for the number left in the box.
    void aTeamGoneFromUnderThePlayersWindowIsRefusedInWords()
    {
        const std::unique_ptr<ListingProgram> opened = teamsBeforePairing();
        ListingProgram &program = *opened;
        QVERIFY(program.isOpen());
        SCV_DO(cyTypedInto(program, 5));
        SCV_DO(teamsCutToFour(program));
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.session().data().teamCount(), 4);
        const std::optional<TournamentData> before = recordsOnDisk(program.session());
        QVERIFY(before);

        program.prompter.expect(0);
        SCV_DO(enterInPlayers(program));
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        const QString told = program.prompter.shown().constLast().text;
        QVERIFY2(told.startsWith(QStringLiteral("Gold Bees was moved, deleted or replaced in another window")),
                 qPrintable(told));
        const std::optional<TournamentData> after = recordsOnDisk(program.session());
        QVERIFY(after);
        QCOMPARE(after->teamCount(), 4);
        QCOMPARE(after->players, before->players);
        QCOMPARE(after->teams, before->teams);
        // The typing stays, the focus in the team box.
        QCOMPARE(inPlayers(program, "Text4")->text(), QStringLiteral("5"));
        QCOMPARE(QApplication::focusWidget(), inPlayers(program, "Text4"));
    }

    // A new player's names typed in the team window for Gold Bees' empty seat
    // B; the players window deletes Ivy Petrov, Gold Bees' only member, and
    // the team with her. The team window's Enter says in words that the team
    // is gone and how to go on; nothing is written, the names stay typed.
    void aPlayerTypedForASeatOfATeamDeletedBesideIsRefusedInWords()
    {
        const std::unique_ptr<ListingProgram> opened = teamsBeforePairing();
        ListingProgram &program = *opened;
        QVERIFY(program.isOpen());
        SCV_DO(seatTypedForGoldBees(program));
        SCV_DO(goldBeesDeleted(program));
        const QByteArray playersFile = fileBytes(program, "delt.dat");
        const QByteArray teamsFile = fileBytes(program, "team.dat");

        program.prompter.expect(0);
        pressInTeamWindow(program, "Command3");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        const QString told = program.prompter.shown().constLast().text;
        QVERIFY2(told.startsWith(QStringLiteral("Gold Bees was deleted in another window while a player was typed "
                                                "here for its seat B.")),
                 qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("Nothing has been stored")), qPrintable(told));
        QCOMPARE(fileBytes(program, "delt.dat"), playersFile);
        QCOMPARE(fileBytes(program, "team.dat"), teamsFile);
        QCOMPARE(teamChild<QLineEdit>(program, "Text2")->text(), QStringLiteral("Nils"));
        QCOMPARE(teamChild<QLineEdit>(program, "Text3")->text(), QStringLiteral("Seated"));
        QVERIFY(program.child(QStringLiteral("frmTeam3"))->isAncestorOf(QApplication::focusWidget()));
    }

    // A team typed into the new-team form, and round 1 paired by F7 beside
    // it: the form's Pre Register and Enroll are no longer offered, and the
    // team window's Save and Exit tells once, in words, that the team cannot
    // be stored and why, asking nothing about it; nothing is written, and
    // the windows go (a closing that stopped there would stop at every try).
    void aNewTeamTypedIsRefusedInWordsOnceRoundOneIsPaired()
    {
        const std::unique_ptr<ListingProgram> opened = goldBeesComplete();
        ListingProgram &program = *opened;
        QVERIFY(program.isOpen());
        SCV_DO(newTeamTypedIn(program));
        SCV_DO(pairRoundOne(program));
        QWidget *form = newTeamForm(program);
        QVERIFY(form);
        QVERIFY(!form->findChild<QPushButton *>(QStringLiteral("Command3"))->isEnabled());
        const QByteArray preRegistered = fileBytes(program, "peam.dat");

        program.prompter.reset();
        program.prompter.expect(0);
        pressInTeamWindow(program, "Command5");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        const QString told = program.prompter.shown().constLast().text;
        QVERIFY2(told.startsWith(QStringLiteral("The new team Elm Trees cannot be saved: round 1 was paired in another "
                                                "window while it was typed")),
                 qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("Late Entry")), qPrintable(told));
        QCOMPARE(fileBytes(program, "peam.dat"), preRegistered);
        QVERIFY(program.child(QStringLiteral("frmTeam3")) == nullptr);
    }

    // Round 1 paired Blue Owls - Red Foxes ... and deleted by F7 (its backup
    // kept for Restore Previous Pairings); Red Foxes then goes back to the
    // pre-registrations. The backup paired it: it goes with the move, which
    // says so, and Restore, once round 1 is paired anew, finds none and
    // changes nothing.
    void aTeamMovedBackTakesTheDeletedPairingWithItAndSaysSo()
    {
        const std::unique_ptr<ListingProgram> opened = goldBeesComplete();
        ListingProgram &program = *opened;
        QVERIFY(program.isOpen());
        SCV_DO(pairRoundOne(program));
        const QString backup = QDir(program.folders.dataFolder()).filePath(QStringLiteral("LISTkold.dat"));
        // F7 again: the pairing is deleted and kept, and round 1 is not
        // paired anew for now.
        program.prompter.expect(12, Answer::Ok).expect(1354, Answer::No).expect(1461);
        program.run("the_draw");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QVERIFY2(QFile::exists(backup), "no backup of the deleted pairing");
        QCOMPARE(program.session().data().roundStatus.currentRound, 0);

        program.prompter.expect(0);
        SCV_DO(redFoxesMovedBack(program));
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        const QString told = program.prompter.shown().constLast().text;
        QVERIFY2(told.startsWith(QStringLiteral("The pairing deleted before, kept for Restore Previous Pairings, "
                                                "paired Red Foxes")),
                 qPrintable(told));
        QVERIFY(!QFile::exists(backup));
        QVERIFY(!QFile::exists(QDir(program.folders.dataFolder()).filePath(QStringLiteral("LISTbold.dat"))));

        // Round 1 paired anew, Restore finds no pairing to bring back.
        SCV_DO(pairRoundOne(program));
        const QByteArray paired = fileBytes(program, "tamp.dat");
        program.prompter.reset();
        program.prompter.expect(81, Answer::Ok).expect(85);
        program.run("mnu_rlp");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(fileBytes(program, "tamp.dat"), paired);
    }
};

SCV_WINDOW_TEST_MAIN(TeamsRenumberedBesideTest)
#include "TeamsRenumberedBesideTest.moc"
