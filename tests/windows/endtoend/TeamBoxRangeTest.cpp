// The players window's team box in a team event, typed or pasted with what
// the tournament files do not take (a sign, a number beyond the teams, a
// fraction, letters, a control character, a letter the code page lacks):
// Enter says in words which box takes which numbers, the typing stays with
// the keyboard in the box, nothing is written, and the tournament opens in a
// fresh process with the player as he was. A negative team number was saved
// without a word, and the tournament never opened again.

#include "support/FreshOpening.h"
#include "support/RefusalWalk.h"
#include "support/TestFolders.h"
#include "windows/endtoend/TournamentDay.h"
#include "windows/endtoend/WalkInput.h"
#include "windows/endtoend/WalkScenes.h"

#include <QApplication>
#include <QClipboard>

using namespace scv;
using namespace scv::test;
using namespace scv::endtoend;

namespace {

QLineEdit *inPlayers(ListingProgram &program, const char *box)
{
    return childOf<QLineEdit>(program, "frmSpillere", box);
}

// The text put into the box over what it holds: by the keys, or by the
// clipboard and Ctrl+V.
void putInto(QLineEdit *box, const QString &text, bool pasted)
{
    QVERIFY(box);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (pasted) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(box, text);
    }
}

} // namespace

class TeamBoxRangeTest : public QObject
{
    Q_OBJECT

private slots:
    void aTeamTheFilesDoNotTakeIsRefusedAtTheBox_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("pasted");
        QTest::newRow("typed -1") << QStringLiteral("-1") << false;
        QTest::newRow("pasted -1") << QStringLiteral("-1") << true;
        QTest::newRow("typed -12") << QStringLiteral("-12") << false;
        QTest::newRow("typed 999") << QStringLiteral("999") << false;
        QTest::newRow("typed 1.5") << QStringLiteral("1.5") << false;
        QTest::newRow("typed letters") << QStringLiteral("ab") << false;
        QTest::newRow("pasted a tab") << QStringLiteral("1\t2") << true;
        QTest::newRow("pasted a letter the code page lacks") << QStringLiteral("\u03a91") << true;
    }

    // Cy Hart (player 3, Blue Owls' seat A) shown by his number, seat 2 and
    // the value in the team box, then Enter in the team box.
    void aTeamTheFilesDoNotTakeIsRefusedAtTheBox()
    {
        QFETCH(QString, value);
        QFETCH(bool, pasted);
        const std::unique_ptr<ListingProgram> opened = teamsBeforePairing();
        ListingProgram &program = *opened;
        QVERIFY(program.isOpen());
        QWidget *players = playersWindow(program);
        QVERIFY(players);
        typeInto(players, "Text1", QStringLiteral("3"));
        QCOMPARE(inPlayers(program, "Text2")->text(), QStringLiteral("Cy"));
        typeInto(players, "Text9", QStringLiteral("2"));
        SCV_DO(putInto(inPlayers(program, "Text4"), value, pasted));
        // What the box holds: a pasted line keeps its tab as the line edit does.
        const QString shown = inPlayers(program, "Text4")->text();
        QVERIFY2(!shown.isEmpty(), qPrintable(value));
        const QMap<QString, QByteArray> before = folderSnapshot(program.folders.dataFolder());

        program.prompter.expect(0);
        QTest::keyClick(inPlayers(program, "Text4"), Qt::Key_Return);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        const QString told = program.prompter.shown().constLast().text;
        QVERIFY2(told.startsWith(QStringLiteral("Team No: \"")), qPrintable(told));
        const int highest = PlayerCapacity / program.session().data().header.teamSize;
        QVERIFY2(told.contains(QStringLiteral("type a whole number from 0 to %1").arg(highest)), qPrintable(told));
        QVERIFY2(told.endsWith(QStringLiteral("Nothing has been changed.")), qPrintable(told));
        // The typing stays, the keyboard in the team box; nothing written.
        QCOMPARE(inPlayers(program, "Text4")->text(), shown);
        QCOMPARE(QApplication::focusWidget(), inPlayers(program, "Text4"));
        QCOMPARE(folderSnapshot(program.folders.dataFolder()), before);
        QCOMPARE(program.session().data().players[3].teamNumber, 2);

        const FreshOpening fresh = openInFreshProcess(program.folders.dataFolder(), QStringLiteral("LIST"));
        QVERIFY2(fresh.opened, qPrintable(fresh.told));
        QVERIFY2(fresh.playerLine(3).contains(QStringLiteral(" team=2 seat=1 ")), qPrintable(fresh.playerLine(3)));
    }

    // The box takes the numbers it names: Cy taken out of his team (team 0,
    // seat 0) is saved, and the fresh process opens the tournament with it.
    void aTeamWithinTheRangeIsSavedAndOpensAgain()
    {
        const std::unique_ptr<ListingProgram> opened = teamsBeforePairing();
        ListingProgram &program = *opened;
        QVERIFY(program.isOpen());
        QWidget *players = playersWindow(program);
        QVERIFY(players);
        typeInto(players, "Text1", QStringLiteral("3"));
        QCOMPARE(inPlayers(program, "Text2")->text(), QStringLiteral("Cy"));
        typeInto(players, "Text9", QStringLiteral("0"));
        SCV_DO(putInto(inPlayers(program, "Text4"), QStringLiteral("0"), true));
        QTest::keyClick(inPlayers(program, "Text4"), Qt::Key_Return);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.session().data().players[3].groupOrSeat, 0);
        QCOMPARE(program.session().data().players[3].teamNumber, 0);

        const FreshOpening fresh = openInFreshProcess(program.folders.dataFolder(), QStringLiteral("LIST"));
        QVERIFY2(fresh.opened, qPrintable(fresh.told));
        QVERIFY2(fresh.playerLine(3).contains(QStringLiteral(" team=0 seat=0 ")), qPrintable(fresh.playerLine(3)));
    }
};

SCV_WINDOW_TEST_MAIN(TeamBoxRangeTest)
#include "TeamBoxRangeTest.moc"
