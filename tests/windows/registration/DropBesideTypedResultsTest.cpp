// The players window's Drop while Results Entry holds a result typed and not
// entered: Results Entry asks about its typed work in front, and is kept;
// the drop's own questions are then asked with the players window in front.
// When the disk refuses the drop, the players window stays in front in Drop
// mode with the keyboard, and Enter again on a sound disk drops the player.

#include "support/FullDisk.h"
#include "support/ListTournament.h"
#include "support/SessionFixture.h"
#include "windows/endtoend/TournamentDay.h"
#include "windows/endtoend/WalkInput.h"
#include "windows/endtoend/WalkScenes.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTest>

using namespace scv;
using namespace scv::endtoend;
using scv::test::reopenedList;
using scv::test::writtenAsList;
using Answer = Prompter::Answer;

namespace {

// The window in front of the main window's area, by its name.
QString inFront(ListingProgram &program)
{
    QMdiSubWindow *active = program.main().mdiArea()->activeSubWindow();
    return active != nullptr && active->widget() != nullptr ? active->widget()->objectName() : QString();
}

// Round 2 of eight players paired by halves, no result yet; Results Entry
// holds 2-0 typed for table 2, not entered; the players window in front in
// Drop mode with player 1 typed.
QWidget *dropTypedBesideResults(ListingProgram &program)
{
    program.run("kamp_res");
    QWidget *results = program.child(QStringLiteral("frmResult"));
    if (results == nullptr)
        return nullptr;
    typeInto(results, "Text2", QStringLiteral("2"));
    typeInto(results, "Text3", QStringLiteral("2"));
    typeInto(results, "Text4", QStringLiteral("0"));
    QWidget *players = playersWindow(program);
    if (players == nullptr)
        return nullptr;
    press(players, "Option2");
    typeInto(players, "Text1", QStringLiteral("1"));
    return players;
}

} // namespace

class DropBesideTypedResultsTest : public QObject
{
    Q_OBJECT

private slots:
    void aRefusedDropKeepsThePlayersWindowInDropMode()
    {
        ListingProgram program(QString(), writtenAsList(SessionFixture::roundTwoPairedByHalves(8, 5)));
        QVERIFY2(program.isOpen(), qPrintable(program.problems()));
        program.prompter.reset();
        QWidget *players = dropTypedBesideResults(program);
        QVERIFY(players != nullptr);
        QCOMPARE(inFront(program), QStringLiteral("frmSpillere"));

        QStringList fronts;
        program.prompter.whenShown([&](const ScriptedPrompter::Shown &) { fronts << inFront(program); });
        program.prompter.expect(709, Answer::Cancel).expect(372).expect(799, Answer::Yes).expect(0);
        {
            const FullDiskFor refused(QStringLiteral("delt"));
            press(players, "Command1");
        }
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        // Results Entry asks about its own work; the drop's questions and its
        // refusal come with the players window in front.
        QCOMPARE(fronts, (QStringList{QStringLiteral("frmResult"), QStringLiteral("frmSpillere"),
                                      QStringLiteral("frmSpillere"), QStringLiteral("frmSpillere")}));
        QCOMPARE(program.session().data().players[1].status, 0);
        QCOMPARE(program.session().data().roundStatus.currentRound, 2);

        // The players window stays in front, in Drop mode, with the keyboard
        // and the number typed; Results Entry keeps what was typed.
        players = program.child(QStringLiteral("frmSpillere"));
        QVERIFY(players != nullptr);
        QCOMPARE(inFront(program), QStringLiteral("frmSpillere"));
        QVERIFY(players->findChild<QRadioButton *>(QStringLiteral("Option2"))->isChecked());
        QVERIFY(players->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(players->findChild<QLineEdit *>(QStringLiteral("Text1"))->text(), QStringLiteral("1"));
        QWidget *results = program.child(QStringLiteral("frmResult"));
        QVERIFY(results != nullptr);
        QCOMPARE(results->findChild<QLineEdit *>(QStringLiteral("Text3"))->text(), QStringLiteral("2"));

        // Enter again on a sound disk drops player 1; his opponent wins.
        fronts.clear();
        program.prompter.reset();
        program.prompter.whenShown([&](const ScriptedPrompter::Shown &) { fronts << inFront(program); });
        program.prompter.expect(709, Answer::Cancel).expect(372).expect(799, Answer::Yes);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(fronts, (QStringList{QStringLiteral("frmResult"), QStringLiteral("frmSpillere"),
                                      QStringLiteral("frmSpillere")}));
        program.prompter.whenShown({});
        const TournamentData after = reopenedList(program);
        QCOMPARE(after.players[1].status, 2);
        QCOMPARE(after.matches.value(2, MatchTable::GamesWonB, 1), 2);
    }

    // Results Entry holds a result entered for table 2, which its closing
    // saves with the round's files; the players window's Drop of player 1
    // closes it first, and the disk refuses the round's match file. The
    // refusal is told, then in words that player 1 was not dropped and how
    // to go on, and nothing of the drop is asked; Results Entry stays with
    // its result, and on a sound disk Enter again drops the player.
    void aRefusedSaveOfResultsEntryStopsTheDropInWords()
    {
        ListingProgram program(QString(), writtenAsList(SessionFixture::roundTwoPairedByHalves(8, 5)));
        QVERIFY2(program.isOpen(), qPrintable(program.problems()));
        program.prompter.reset();
        program.run("kamp_res");
        const int table = program.session().data().header.tableOffset + 2;
        SCV_DO(enterResult(program, QString::number(table), QStringLiteral("2"), QStringLiteral("0")));
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        program.prompter.reset();
        QVERIFY(program.session().data().matches.hasResult(2, 2));
        QWidget *players = playersWindow(program);
        QVERIFY(players != nullptr);
        press(players, "Option2");
        typeInto(players, "Text1", QStringLiteral("1"));

        program.prompter.expect(0).expect(0);
        {
            const FullDiskFor refused(QStringLiteral("kamp"));
            press(players, "Command1");
        }
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        const QString told = program.prompter.shown().constLast().text;
        QVERIFY2(told.contains(QStringLiteral(" has not been dropped: the results entry window saves its results")),
                 qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("Make room on the disk, then drop the player again.")), qPrintable(told));
        QCOMPARE(program.session().data().players[1].status, 0);
        QVERIFY(program.child(QStringLiteral("frmResult")) != nullptr);
        QVERIFY(program.session().data().matches.hasResult(2, 2));
        players = program.child(QStringLiteral("frmSpillere"));
        QVERIFY(players != nullptr);
        QVERIFY(players->findChild<QRadioButton *>(QStringLiteral("Option2"))->isChecked());

        program.prompter.reset();
        program.prompter.expect(372).expect(799, Answer::Yes);
        press(players, "Command1");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        const TournamentData after = reopenedList(program);
        QCOMPARE(after.players[1].status, 2);
        QVERIFY(after.matches.hasResult(2, 2));
    }
};

SCV_WINDOW_TEST_MAIN(DropBesideTypedResultsTest)
#include "DropBesideTypedResultsTest.moc"
