// The saving commands of the players window, its lists and the registration
// commands, each run with the disk refusing each file it writes, in turn
// (RefusalWalk), on tournaments written for the command: pre-registrations,
// pairing on enrollment, an eight-player single elimination before pairing.

#include "support/RefusalWalk.h"
#include "windows/endtoend/SmallSwissEvent.h"
#include "windows/endtoend/TournamentDay.h"
#include "windows/endtoend/WalkInput.h"
#include "windows/endtoend/WalkScenes.h"

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <functional>

using namespace scv;
using namespace scv::test;
using namespace scv::endtoend;

namespace {

using Answer = Prompter::Answer;

using Tournament = SmallSwissEvent;

// Two enrolled and one pre-registered.
Tournament twoAndOne()
{
    return Tournament()
        .player(QStringLiteral("Ann"), QStringLiteral("Lee"))
        .player(QStringLiteral("Bob"), QStringLiteral("Lee"))
        .preRegistration(QStringLiteral("Cy"), QStringLiteral("Cole"));
}

QWidget *players(ListingProgram &program)
{
    return program.child(QStringLiteral("frmSpillere"));
}

template <typename T = QLineEdit> T *inPlayers(ListingProgram &program, const char *name)
{
    return childOf<T>(program, "frmSpillere", name);
}

// The row of the list whose line begins with text; -1 when none does.
int rowOf(const QListWidget *list, const QString &text)
{
    for (int row = 0; list && row < list->count(); ++row) {
        if (list->item(row)->text().startsWith(text))
            return row;
    }
    return -1;
}

void rightClickLine(QListWidget *list, int row)
{
    QVERIFY(list && list->item(row));
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, list->visualItemRect(list->item(row)).center());
}

void pickLine(QListWidget *list, int row)
{
    QVERIFY(list && list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// Both lists of the players window show the records, each line the record
// of the number it carries, and the counters count them.
void listsShowTheRecords(ListingProgram &program)
{
    SCV_DO(playersWindowShowsTheRecords(program, {}));
    const TournamentData &d = program.session().data();
    const auto *list2 = inPlayers<QListWidget>(program, "List2");
    QCOMPARE(list2->count(), d.preRegistrations.count());
    for (int row = 0; row < list2->count(); ++row) {
        const int index = list2->item(row)->data(Qt::UserRole).toInt();
        QVERIFY(d.preRegistrations.contains(index));
        QCOMPARE(list2->item(row)->text(), RegistrationLines::preRegisteredPlayerLine(d, index));
    }
    QCOMPARE(inPlayers(program, "Text6")->text(), QString::number(d.playerCount()));
    QCOMPARE(inPlayers(program, "Text5")->text(), QString::number(d.preRegistrations.count()));
}

QTableView *localGrid(ListingProgram &program)
{
    return childOf<QTableView>(program, "frmLocal2", "MSFlexGrid1");
}

void markLocalRow(ListingProgram &program, int row)
{
    QTableView *grid = localGrid(program);
    QVERIFY(grid);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 0)).center());
}

QString localMark(ListingProgram &program, int row)
{
    return localGrid(program)->model()->index(row, 0).data().toString();
}

// A new player typed in with one of the players window's options.
void typeNewPlayer(ListingProgram &program, const char *option)
{
    QVERIFY(playersWindow(program));
    press(players(program), option);
    typeInto(players(program), "Text2", QStringLiteral("Di"));
    typeInto(players(program), "Text10", QStringLiteral("Dahl"));
}

void keepsTheNewPlayerTyped(ListingProgram &program, bool enrolling)
{
    SCV_DO(listsShowTheRecords(program));
    QCOMPARE(inPlayers(program, "Text2")->text(), QStringLiteral("Di"));
    QCOMPARE(inPlayers(program, "Text10")->text(), QStringLiteral("Dahl"));
    if (enrolling)
        QCOMPARE(inPlayers(program, "Text1")->text(), QString::number(program.session().data().playerCount() + 1));
}

// After a refused enrolment: the organiser's next Enter, the disk sound
// again, goes where the focus is and enrols the player typed, with these
// answers to what it asks.
void nextEnterEnrolls(ListingProgram &program, const std::function<void(ScriptedPrompter &)> &answers)
{
    const int enrolled = program.session().data().playerCount();
    QVERIFY(inPlayers<QRadioButton>(program, "Option4")->isChecked());
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus != nullptr && players(program)->isAncestorOf(focus));
    program.prompter.reset();
    answers(program.prompter);
    QTest::keyClick(focus, Qt::Key_Return);
    QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
    const TournamentData &d = program.session().data();
    QCOMPARE(d.playerCount(), enrolled + 1);
    QCOMPARE(d.players[enrolled + 1].firstName, QStringLiteral("Late"));
    QCOMPARE(d.players[enrolled + 1].lastName, QStringLiteral("Comer"));
    QVERIFY(recordsUnlikeFiles(program.session()).isEmpty());
    QCOMPARE(recordsOnDisk(program.session())->playerCount(), enrolled + 1);
    SCV_DO(playersWindowShowsTheRecords(program, {{"Text2", QString()}, {"Text10", QString()}}));
}

const QString eightPlayerQuestion = QStringLiteral("This tournament was created as a 8 player single elim\r"
                                                   "You have entered player number 9\r\r"
                                                   "Do you wish to change the tournament \r"
                                                   "into a conventional single elimination?");

const QString eightPlayerChange = QStringLiteral("OK, the tournament is now a conventional single elim");

const QList<WalkCommand> &commands()
{
    static const QList<WalkCommand> table = {
        // A right click on a pre-registration's line deletes it once asked.
        {
            "Players window: pre-registration deletion",
            "",
            [](ListingProgram &program) {
                QVERIFY(playersWindow(program));
                auto *list2 = inPlayers<QListWidget>(program, "List2");
                pickLine(list2, rowOf(list2, QStringLiteral("Bo*Berg")));
            },
            [](ListingProgram &program) {
                auto *list2 = inPlayers<QListWidget>(program, "List2");
                rightClickLine(list2, rowOf(list2, QStringLiteral("Bo*Berg")));
            },
            {{244, Answer::Ok}},
            {},
            [](ListingProgram &program) {
                SCV_DO(listsShowTheRecords(program));
                // The next deletion takes the player its line shows.
                auto *list2 = inPlayers<QListWidget>(program, "List2");
                const int count = program.session().data().preRegistrations.count();
                pickLine(list2, rowOf(list2, QStringLiteral("Cy*Cole")));
                program.prompter.expect(244);
                rightClickLine(list2, rowOf(list2, QStringLiteral("Cy*Cole")));
                const TournamentData &d = program.session().data();
                QCOMPARE(d.preRegistrations.count(), count - 1);
                for (int i = 1; i <= d.preRegistrations.count(); ++i)
                    QVERIFY(d.preRegistrations[i].firstName != QStringLiteral("Cy"));
                SCV_DO(listsShowTheRecords(program));
            },
            Tournament()
                .preRegistration(QStringLiteral("Al"), QStringLiteral("Ash"))
                .preRegistration(QStringLiteral("Bo"), QStringLiteral("Berg"))
                .preRegistration(QStringLiteral("Cy"), QStringLiteral("Cole"))
                .written(),
        },
        // A double click on an enrolled player with Option5 moves him back to
        // the pre-registrations.
        {
            "Players window: move back to the pre-registrations",
            "",
            [](ListingProgram &program) {
                QVERIFY(playersWindow(program));
                press(players(program), "Option5");
            },
            [](ListingProgram &program) {
                auto *list1 = inPlayers<QListWidget>(program, "List1");
                doubleClickLine(list1, rowOf(list1, QStringLiteral("Ann Lee")));
            },
            {},
            {},
            [](ListingProgram &program) {
                SCV_DO(listsShowTheRecords(program));
                // A double click on the last line loads that line's player.
                press(players(program), "Option1");
                auto *list1 = inPlayers<QListWidget>(program, "List1");
                const int row = list1->count() - 1;
                const int number = list1->item(row)->data(Qt::UserRole).toInt();
                doubleClickLine(list1, row);
                QCOMPARE(inPlayers(program, "Text1")->text(), QString::number(number));
                QCOMPARE(inPlayers(program, "Text2")->text(), program.session().data().players[number].firstName);
            },
            Tournament()
                .player(QStringLiteral("Ann"), QStringLiteral("Lee"))
                .player(QStringLiteral("Bob"), QStringLiteral("Lee"))
                .player(QStringLiteral("Cid"), QStringLiteral("Lee"))
                .written(),
        },
        {
            "Players window: Enroll of a new player",
            "",
            [](ListingProgram &program) { typeNewPlayer(program, "Option4"); },
            [](ListingProgram &program) { press(players(program), "Command1"); },
            {},
            {},
            [](ListingProgram &program) { keepsTheNewPlayerTyped(program, true); },
            twoAndOne().written(),
        },
        {
            "Players window: Pre-register a new player",
            "",
            [](ListingProgram &program) { typeNewPlayer(program, "Option5"); },
            [](ListingProgram &program) { press(players(program), "Command1"); },
            {},
            {},
            [](ListingProgram &program) { keepsTheNewPlayerTyped(program, false); },
            twoAndOne().written(),
        },
        // The import of a pairing-on-enrollment tournament's pre-registrations
        // starts it afresh: the enrolled players' files go with it.
        {
            "Pre-registration import starting afresh",
            "",
            [](ListingProgram &program) {
                program.prompter.expect(976).expect(977);
                program.run("mnu_pld");
                QVERIFY(program.child(QStringLiteral("frmSpildisk")));
            },
            [](ListingProgram &program) {
                program.prompter.expectFile(writeText(program, "preg.txt",
                                                      QStringLiteral("Eng\tEd\t") + member(60) +
                                                          QStringLiteral("\r\nFox\tFay\t") + member(61)));
                press(program.child(QStringLiteral("frmSpildisk")), "Command1");
            },
            {},
            {311},
            [](ListingProgram &program) { QVERIFY(program.child(QStringLiteral("frmSpildisk"))); },
            Tournament()
                .sanctioned()
                .with([](TournamentHeader &h) { h.pairingOnEnrollment = 1; })
                .player(QStringLiteral("Ann"), QStringLiteral("Lee"))
                .player(QStringLiteral("Bob"), QStringLiteral("Lee"))
                .preRegistration(QStringLiteral("Cy"), QStringLiteral("Cole"), 1, 1)
                .written(),
        },
        {
            "Update Pro Flags by File",
            "",
            [](ListingProgram &) {},
            [](ListingProgram &program) {
                program.prompter.expectFile(writeText(program, "pro.txt", member(1)));
                program.run("mnu_upr");
            },
            {{964, Answer::No}},
            {598},
            {},
            Tournament()
                .sanctioned()
                .with([](TournamentHeader &h) { h.useProFlag = 1; })
                .player(QStringLiteral("Ann"), QStringLiteral("Lee"))
                .written(),
            {},
            {},
            // The command closes the other windows first and ends in the
            // players window, also when it could not save.
            {{QStringLiteral("frmSpillere"), "Text3"}},
        },
        // Pre&Reg of the marked rows of the local players list.
        {
            "Local Players' Pre Reg of marked rows",
            "",
            [](ListingProgram &program) {
                QVERIFY(localPlayers(program, {member(70) + QStringLiteral("\tEd\tEng\t0"),
                                               member(71) + QStringLiteral("\tFay\tFox\t0")}));
                markLocalRow(program, 0);
                markLocalRow(program, 1);
            },
            [](ListingProgram &program) { press(program.child(QStringLiteral("frmLocal2")), "Command4"); },
            {{1470, Answer::Ok}},
            {871},
            [](ListingProgram &program) {
                QVERIFY(program.child(QStringLiteral("frmLocal2")));
                QCOMPARE(localMark(program, 0), QStringLiteral("V"));
                QCOMPARE(localMark(program, 1), QStringLiteral("V"));
            },
            Tournament().player(QStringLiteral("Ann"), QStringLiteral("Lee")).written(),
        },
        // An enrollment once round 1 is paired: a late entry, given the
        // losses of the rounds he missed.
        {
            "Players window: Late Entry",
            "",
            [](ListingProgram &program) {
                QVERIFY(playersWindow(program));
                press(players(program), "Option4");
                typeInto(players(program), "Text2", QStringLiteral("Late"));
                typeInto(players(program), "Text10", QStringLiteral("Comer"));
            },
            [](ListingProgram &program) {
                program.prompter.expectInput(350, QStringLiteral("2"));
                press(players(program), "Command1");
            },
            {},
            {364},
            [](ListingProgram &program) {
                SCV_DO(playersWindowShowsTheRecords(
                    program, {{"Text2", QStringLiteral("Late")}, {"Text10", QStringLiteral("Comer")}}));
                SCV_DO(nextEnterEnrolls(program, [](ScriptedPrompter &prompter) {
                    prompter.expectInput(350, QStringLiteral("2")).expect(364);
                }));
            },
            roundOneOfFour(),
        },
        // Enroll once round 1 is completed and round 2 not yet paired (the
        // late-enrolment question answered OK), a name typed, Enter in the
        // name box: refused, the window stays in Enroll with the name and the
        // focus, and the organiser's next Enter, the disk sound again, enrols
        // the player.
        {
            "Players window: late enrolment after a completed round, then Enter again",
            "swiss-in-progress",
            [](ListingProgram &program) {
                QVERIFY(playersWindow(program));
                program.prompter.expect(956);
                press(players(program), "Option4");
                typeInto(players(program), "Text2", QStringLiteral("Late"));
                typeInto(players(program), "Text10", QStringLiteral("Comer"));
            },
            [](ListingProgram &program) { QTest::keyClick(inPlayers(program, "Text10"), Qt::Key_Return); },
            {{986, Answer::No}},
            {},
            [](ListingProgram &program) {
                const int enrolled = program.session().data().playerCount();
                SCV_DO(playersWindowShowsTheRecords(program, {{"Text1", QString::number(enrolled + 1)},
                                                              {"Text2", QStringLiteral("Late")},
                                                              {"Text10", QStringLiteral("Comer")}}));
                QCOMPARE(QApplication::focusWidget(), inPlayers(program, "Text10"));
                SCV_DO(nextEnterEnrolls(program,
                                        [](ScriptedPrompter &prompter) { prompter.answerWhenever(986, Answer::No); }));
            },
            {},
            {},
            [](TournamentData &d) {
                // Round 2 not paired yet.
                d.matches.clearRound(2);
                d.schedule.clearRound(2);
                d.roundStatus.currentRound = 1;
            },
        },
        // The same in a draft-pod event whose round 1 is paired: refused,
        // the window stays in Enroll (it does not switch itself to changing
        // the enrolled), and the next Enter enrols.
        {
            "Players window: late enrolment in a draft, then Enter again",
            "draft-pods",
            [](ListingProgram &program) {
                QVERIFY(playersWindow(program));
                press(players(program), "Option4");
                typeInto(players(program), "Text2", QStringLiteral("Late"));
                typeInto(players(program), "Text10", QStringLiteral("Comer"));
                // This event asks for a country code.
                typeInto(players(program), "Text11", QStringLiteral("US"));
            },
            [](ListingProgram &program) {
                program.prompter.expectInput(350, QStringLiteral("2"));
                QTest::keyClick(inPlayers(program, "Text11"), Qt::Key_Return);
            },
            {},
            {364},
            [](ListingProgram &program) {
                SCV_DO(playersWindowShowsTheRecords(
                    program, {{"Text2", QStringLiteral("Late")}, {"Text10", QStringLiteral("Comer")}}));
                QCOMPARE(QApplication::focusWidget(), inPlayers(program, "Text11"));
                SCV_DO(nextEnterEnrolls(program, [](ScriptedPrompter &prompter) {
                    prompter.expectInput(350, QStringLiteral("2")).expect(364);
                }));
            },
            {},
            {},
            // The header as the program holds a draft's (no age-modified
            // Swiss), so that the files hold what the records do.
            [](TournamentData &d) { d.header.ageModifiedSwiss = 0; },
        },
        // The ninth player of an eight-player single elimination, enrolled by
        // a double click on his pre-registration: the offer to make it an
        // ordinary single elimination answered Yes. The change is a unit of
        // its own and stands before the enrollment's files are refused.
        {
            "Players window: the eight-player offer",
            "",
            [](ListingProgram &program) {
                QVERIFY(playersWindow(program));
                QVERIFY(inPlayers<QRadioButton>(program, "Option4")->isChecked());
            },
            [](ListingProgram &program) { doubleClickLine(inPlayers<QListWidget>(program, "List2"), 0); },
            {{0, Answer::Yes}},
            {},
            [](ListingProgram &program) {
                SCV_DO(listsShowTheRecords(program));
                // The change is told only where it stands.
                bool toldChanged = false;
                for (const ScriptedPrompter::Shown &shown : program.prompter.shown())
                    toldChanged = toldChanged || shown.text == eightPlayerChange;
                QCOMPARE(toldChanged, !program.session().data().header.eightPlayerElimination);
            },
            [] {
                Tournament t;
                t.sanctioned().with([](TournamentHeader &h) {
                    h.eightPlayerElimination = true;
                    h.rounds = 3;
                    h.maxRounds = 3;
                });
                for (int n = 1; n <= 8; ++n)
                    t.player(QStringLiteral("P%1").arg(n), QStringLiteral("Eight"));
                return t.preRegistration(QStringLiteral("Ivy"), QStringLiteral("Nine")).written();
            }(),
            {eightPlayerQuestion, eightPlayerChange},
        },
        // Byes of the local players list with the players window open, a
        // name typed there: the window asks about the name not entered
        // (709), then closes, writing nothing as it goes (it changed
        // nothing); the byes refused, the window comes back as it was,
        // behind the list.
        {
            "Local Players' Byes with the players window open",
            "",
            [](ListingProgram &program) {
                QVERIFY(playersWindow(program));
                typeInto(players(program), "Text2", QStringLiteral("Di"));
                typeInto(players(program), "Text10", QStringLiteral("Dahl"));
                QVERIFY(localPlayers(program, {member(1) + QStringLiteral("\tAnn\tLee\t1")}));
            },
            [](ListingProgram &program) { press(program.child(QStringLiteral("frmLocal2")), "Command16"); },
            {{518, Answer::Yes}, {709, Answer::Ok}},
            {1641},
            [](ListingProgram &program) {
                QVERIFY(program.child(QStringLiteral("frmLocal2")));
                QVERIFY(players(program));
                SCV_DO(listsShowTheRecords(program));
                QCOMPARE(inPlayers(program, "Text2")->text(), QStringLiteral("Di"));
                QCOMPARE(inPlayers(program, "Text10")->text(), QStringLiteral("Dahl"));
                QVERIFY(inPlayers<QRadioButton>(program, "Option4")->isChecked());
                QCOMPARE(program.session().data().players[1].awardedByes, 0);
            },
            Tournament()
                .sanctioned()
                .player(QStringLiteral("Ann"), QStringLiteral("Lee"))
                .player(QStringLiteral("Bob"), QStringLiteral("Lee"))
                .preRegistration(QStringLiteral("Cy"), QStringLiteral("Cole"), 0, 7)
                .written(),
        },
    };
    return table;
}

} // namespace

class RefusalWalkPlayersTest : public QObject
{
    Q_OBJECT

private slots:
    void eachFileRefusedInTurn_data() { addWalkRows(commands()); }
    void eachFileRefusedInTurn() { walkCurrentRow(commands()); }
};

SCV_WINDOW_TEST_MAIN(RefusalWalkPlayersTest)
#include "RefusalWalkPlayersTest.moc"
