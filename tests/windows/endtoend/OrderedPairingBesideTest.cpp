// The work the manual pairing windows hold while other windows change the
// tournament beside them, through the assembled program with real clicks and
// keys: Ordered Pairing's pairs while the players window moves a player back
// to the pre-registrations (every later player takes a new number) and
// enrols another, or while Change to Draft Pods changes how the rounds are
// paired; the table numbers typed in Ordered Table Assignment while Ordered
// Pairing pairs the round anew; F7's pairing window while Ordered Pairing
// pairs its round; Ordered Pairing at the closings and as it opens. Each
// lands on the persons and pairs it was made for, or is refused in words
// with nothing written, as the files read after it show.

#include "common/OvertakenWork.h"
#include "files/TournamentFiles.h"
#include "platform/FontSupport.h"
#include "session/ProgramSettings.h"
#include "support/ListTournament.h"
#include "support/RefusalWalk.h"
#include "support/SessionFixture.h"
#include "support/TestsOwnWrites.h"
#include "windows/endtoend/EightPlayerDay.h"
#include "windows/endtoend/TournamentDay.h"
#include "windows/endtoend/WalkInput.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace scv;
using namespace scv::endtoend;
using scv::test::ListCode;
using scv::test::reopenedList;
using scv::test::writtenAsList;

namespace {

const QString &Code = ListCode;

const char *const FirstNames[] = {"Ada", "Ben", "Cy", "Dee", "Eve", "Fay", "Gus", "Hal"};
const char *const LastNames[] = {"Adams", "Brown", "Clark", "Dunn", "Evans", "Ford", "Grant", "Hill"};

// Eight players with names of their own; round 1 played (1-2, 3-4, 5-6,
// 7-8, the first seat winning), or nothing paired yet.
TournamentData eightPlayers(bool roundOnePlayed)
{
    TournamentData d = SessionFixture::roundOneWonByFirstSeats(8, 5);
    d.header.name = QStringLiteral("Beside Ordered");
    d.header.byePoints = 3;
    for (int p = 1; p <= 8; ++p) {
        PlayerRecord &player = d.players[p];
        player.firstName = QString::fromLatin1(FirstNames[p - 1]);
        player.lastName = QString::fromLatin1(LastNames[p - 1]);
        player.displayName = player.lastName + QStringLiteral(", ") + player.firstName;
    }
    if (!roundOnePlayed) {
        d.matches.clearRound(1);
        d.schedule.clearRound(1);
        d.roundStatus = RoundStatus{};
        d.roundStatus.maxPlayers = 100;
    }
    return d;
}

QString nameOf(int player)
{
    return QString::fromLatin1(LastNames[player - 1]) + QStringLiteral(", ") +
           QString::fromLatin1(FirstNames[player - 1]);
}

QString dataFile(const ListingProgram &program, const char *stem)
{
    return TournamentFiles::tournamentFile(program.folders.dataFolder() + QLatin1Char('/'), Code,
                                           QString::fromLatin1(stem));
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The files a pairing writes, as they stand.
QList<QByteArray> pairingFiles(const ListingProgram &program)
{
    return {bytesOf(dataFile(program, "kamp.dat")), bytesOf(dataFile(program, "skem.dat")),
            bytesOf(dataFile(program, "rund.dat"))};
}

// The pairs of round by name ("Adams, Ada - Brown, Ben"), table by table.
QStringList pairsByName(const TournamentData &d, int round)
{
    QStringList pairs;
    for (int t = 1; t <= d.playerCount() / 2; ++t) {
        if (d.matches.value(round, MatchTable::TableUsed, t) < 1)
            continue;
        pairs << d.players[d.matches.value(round, MatchTable::PlayerA, t)].displayName + QStringLiteral(" - ") +
                     d.players[d.matches.value(round, MatchTable::PlayerB, t)].displayName;
    }
    return pairs;
}

// The pairs the Ordered Pairing grid shows, by name, in table order.
QStringList gridPairs(QWidget *ordered)
{
    QStringList pairs;
    const auto *grid = ordered->findChild<QTableWidget *>(QStringLiteral("Grid1"));
    for (int row = 0; row < grid->rowCount(); ++row) {
        const QTableWidgetItem *a = grid->item(row, 2);
        const QTableWidgetItem *b = grid->item(row, 4);
        if (a != nullptr && !a->text().isEmpty())
            pairs << a->text() + QStringLiteral(" - ") + (b ? b->text() : QString());
    }
    return pairs;
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

QWidget *openOrderedPairing(ListingProgram &program, std::optional<int> told = 68)
{
    if (told)
        program.prompter.expect(*told);
    program.run("mnu_fp2");
    return program.child(QStringLiteral("freepair2"));
}

void placePair(QWidget *ordered, int table, int a, int b)
{
    typeInto(ordered, "Text3", QString::number(table));
    typeInto(ordered, "Text4", QString::number(a));
    typeInto(ordered, "Text5", QString::number(b));
    press(ordered, "Command1");
}

// Ordered Pairing opened on round 2 (`ordered`), its tables 1 and 2 taken
// apart (a double click each) and paired anew as 1-6 and 2-5, not saved.
void firstTwoTablesPairedAnew(ListingProgram &program, QWidget *&ordered)
{
    ordered = openOrderedPairing(program, std::nullopt);
    QVERIFY(ordered != nullptr);
    doubleClickPairsApart(ordered, {0, 1});
    placePair(ordered, 1, 1, 6);
    placePair(ordered, 2, 2, 5);
}

// The line of the list that carries number.
int rowOf(const QListWidget *list, int number)
{
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->data(Qt::UserRole).toInt() == number)
            return row;
    return -1;
}

} // namespace

class OrderedPairingBesideTest : public QObject
{
    Q_OBJECT

private slots:
    // Round 1 paired by hand and not saved (Adams-Brown, Clark-Dunn,
    // Evans-Ford, Grant-Hill); the players window moves Clark (player 3)
    // back to the pre-registrations, so that every later player takes the
    // number before his, and enrols him again or a newcomer. The save names
    // Clark, whose pair can no longer be made, and writes nothing; the grid
    // shows the other pairs on the same persons. Paired anew, the round on
    // disk holds exactly the pairs made, person for person.
    void pairsFollowTheirPlayersRenumbered_data()
    {
        QTest::addColumn<int>("enrolled"); // 0 nobody, 1 Clark again, 2 a newcomer
        QTest::newRow("moved back") << 0;
        QTest::newRow("moved back and enrolled again") << 1;
        QTest::newRow("moved back, a newcomer enrolled") << 2;
    }
    void pairsFollowTheirPlayersRenumbered()
    {
        QFETCH(int, enrolled);
        ListingProgram program(QString(), writtenAsList(eightPlayers(false)));
        QVERIFY2(program.isOpen(), qPrintable(program.problems()));
        program.prompter.reset();
        QWidget *ordered = openOrderedPairing(program);
        QVERIFY(ordered != nullptr);
        for (int t = 1; t <= 4; ++t)
            placePair(ordered, t, 2 * t - 1, 2 * t);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        const RecordIdentity clark = program.session().data().players[3].identity;
        // Hill typed and not entered.
        typeInto(ordered, "Text4", QStringLiteral("8"));

        QWidget *players = playersWindow(program);
        QVERIFY(players != nullptr);
        press(players, "Option5");
        auto *enrolledList = players->findChild<QListWidget *>(QStringLiteral("List1"));
        doubleClickLine(enrolledList, rowOf(enrolledList, 3));
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.session().data().playerCount(), 7);
        QCOMPARE(program.session().data().players[3].displayName, nameOf(4));
        if (enrolled == 1) {
            press(players, "Option4");
            auto *preRegistered = players->findChild<QListWidget *>(QStringLiteral("List2"));
            doubleClickLine(preRegistered, 0);
        } else if (enrolled == 2) {
            press(players, "Option4");
            typeInto(players, "Text2", QStringLiteral("Nia"));
            typeInto(players, "Text10", QStringLiteral("Newman"));
            press(players, "Command1");
        }
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.session().data().playerCount(), enrolled == 0 ? 7 : 8);
        const QList<QByteArray> files = pairingFiles(program);

        // The number typed follows Hill.
        QCOMPARE(ordered->findChild<QLineEdit *>(QStringLiteral("Text4"))->text(), QStringLiteral("7"));
        QCOMPARE(ordered->findChild<QLabel *>(QStringLiteral("Label6"))->text(), nameOf(8));
        // Enrolled again, Clark may be the same person as before.
        const bool sameClark = enrolled == 1 && program.session().data().players[8].identity.isSameAs(clark);
        const QStringList typed{
            nameOf(1) + QStringLiteral(" - ") + nameOf(2), nameOf(3) + QStringLiteral(" - ") + nameOf(4),
            nameOf(5) + QStringLiteral(" - ") + nameOf(6), nameOf(7) + QStringLiteral(" - ") + nameOf(8)};
        if (sameClark) {
            QCOMPARE(gridPairs(ordered), typed);
            program.prompter.expect(153);
            press(ordered, "Command3");
            QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
            QCOMPARE(pairsByName(reopenedList(program), 1), typed);
            return;
        }
        // A pair at a table the round of seven no longer has moves to the free one.
        const QStringList standing{typed[0], typed[2], typed[3]};
        QCOMPARE(sorted(gridPairs(ordered)), standing);
        program.prompter.reset();
        program.prompter.expect(0);
        press(ordered, "Command3");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.prompter.shown().constLast().text, OvertakenWork::entrantGone(nameOf(3), false));
        QCOMPARE(pairingFiles(program), files);
        QCOMPARE(program.child(QStringLiteral("freepair2")), ordered);
        QCOMPARE(sorted(gridPairs(ordered)), standing);

        // Dunn (now player 3) against whoever came in, or given the bye.
        program.prompter.reset();
        if (enrolled == 0) {
            typeInto(ordered, "Text2", QStringLiteral("3"));
            press(ordered, "Command5");
        } else {
            press(ordered, "Command11");
            typeInto(ordered, "Text4", QStringLiteral("3"));
            typeInto(ordered, "Text5", QStringLiteral("8"));
            press(ordered, "Command1");
        }
        program.prompter.expect(153);
        press(ordered, "Command3");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        const TournamentData after = reopenedList(program);
        const QString newcomer = after.playerCount() == 8 ? after.players[8].displayName : QString();
        QStringList expected = standing;
        if (enrolled != 0)
            expected << nameOf(4) + QStringLiteral(" - ") + newcomer;
        QCOMPARE(sorted(pairsByName(after, 1)), sorted(expected));
        if (enrolled == 0)
            QCOMPARE(after.schedule.opponent(1, 3), ByeOpponent);
    }

    // Pairs made for round 1, then Change to Draft Pods beside the window:
    // the save refuses as the menus refuse a hand-made first round of a
    // draft without pods, writes nothing and the window goes.
    void aSaveAfterChangeToDraftPodsIsRefused()
    {
        ListingProgram program(QString(), writtenAsList(eightPlayers(false)));
        QVERIFY2(program.isOpen(), qPrintable(program.problems()));
        program.prompter.reset();
        QWidget *ordered = openOrderedPairing(program);
        QVERIFY(ordered != nullptr);
        for (int t = 1; t <= 4; ++t)
            placePair(ordered, t, 2 * t - 1, 2 * t);
        program.prompter.expect(847, Prompter::Answer::Yes).expect(849).expect(917);
        program.run("mnu_chtord");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.session().data().roundStatus.draftPods, 1);
        const QList<QByteArray> files = pairingFiles(program);

        program.prompter.expect(0);
        press(ordered, "Command3");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.prompter.shown().constLast().text, OvertakenWork::pairingMethodChanged(1, true, false) +
                                                                QLatin1Char('\r') +
                                                                program.main().catalogue().message(844));
        QTRY_VERIFY(program.child(QStringLiteral("freepair2")) == nullptr);
        QCOMPARE(pairingFiles(program), files);
        QCOMPARE(reopenedList(program).roundStatus.currentRound, 0);
    }

    // Table numbers 1 and 2 typed in Ordered Table Assignment, not swapped;
    // Ordered Pairing pairs those tables anew beside it. Swap refuses in
    // words and swaps nothing: the files hold Ordered Pairing's tables.
    void tablesTypedForARoundPairedAnewAreNotSwapped()
    {
        TournamentData d = eightPlayers(true);
        for (int t = 1; t <= 4; ++t) {
            d.matches.setValue(2, MatchTable::TableUsed, t, t);
            d.matches.setValue(2, MatchTable::PlayerA, t, t);
            d.matches.setValue(2, MatchTable::PlayerB, t, t + 4);
        }
        d.roundStatus.currentRound = 2;
        ListingProgram program(QString(), writtenAsList(d));
        QVERIFY2(program.isOpen(), qPrintable(program.problems()));
        program.prompter.reset();
        program.run("ots");
        QWidget *tables = program.child(QStringLiteral("switch"));
        QVERIFY(tables != nullptr);
        typeInto(tables, "Text1", QStringLiteral("1"));
        typeInto(tables, "Text2", QStringLiteral("2"));

        QWidget *ordered = nullptr;
        SCV_DO(firstTwoTablesPairedAnew(program, ordered));
        program.prompter.expect(153);
        press(ordered, "Command3");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        const QStringList paired = pairsByName(reopenedList(program), 2);
        QCOMPARE(paired.value(0), nameOf(1) + QStringLiteral(" - ") + nameOf(6));
        const QList<QByteArray> files = pairingFiles(program);

        tables = program.child(QStringLiteral("switch"));
        QVERIFY(tables != nullptr);
        program.prompter.expect(0);
        press(tables, "Command1");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.prompter.shown().constLast().text, OvertakenWork::tablesRepaired(2, 1, false));
        QCOMPARE(pairingFiles(program), files);
        QCOMPARE(pairsByName(reopenedList(program), 2), paired);
        QVERIFY(tables->findChild<QLineEdit *>(QStringLiteral("Text1"))->text().isEmpty());
    }

    // Tables 1 and 2 of round 2 paired anew in Ordered Pairing, not saved,
    // while Results Entry enters a result for table 1 beside it: the save
    // names the result entered beside, the table and its pair, in the one
    // text of the commands replacing a round (not a pairing changed), and
    // writes nothing; the files keep the round's pairing and the result.
    void aResultEnteredBesideIsNamedAtTheSave()
    {
        TournamentData d = eightPlayers(true);
        for (int t = 1; t <= 4; ++t) {
            d.matches.setValue(2, MatchTable::TableUsed, t, t);
            d.matches.setValue(2, MatchTable::PlayerA, t, t);
            d.matches.setValue(2, MatchTable::PlayerB, t, t + 4);
            d.schedule.setOpponent(2, t, t + 4);
            d.schedule.setOpponent(2, t + 4, t);
        }
        d.roundStatus.currentRound = 2;
        ListingProgram program(QString(), writtenAsList(d));
        QVERIFY2(program.isOpen(), qPrintable(program.problems()));
        program.prompter.reset();
        QWidget *ordered = nullptr;
        SCV_DO(firstTwoTablesPairedAnew(program, ordered));
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));

        program.run("kamp_res");
        QWidget *results = program.child(QStringLiteral("frmResult"));
        QVERIFY(results != nullptr);
        typeInto(results, "Text2", QStringLiteral("1"));
        typeInto(results, "Text3", QStringLiteral("2"));
        typeInto(results, "Text4", QStringLiteral("0"));
        press(results, "Command1");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QVERIFY(program.session().data().matches.hasResult(2, 1));
        const QList<QByteArray> files = pairingFiles(program);

        ordered = program.child(QStringLiteral("freepair2"));
        QVERIFY(ordered != nullptr);
        program.prompter.expect(0);
        press(ordered, "Command3");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        const QString told = program.prompter.shown().constLast().text;
        const QString named =
            QStringLiteral("Round 2, table 1 (%1 - %2): a result was entered.").arg(nameOf(1), nameOf(5));
        QCOMPARE(told, OvertakenWork::changedBeside({named}, false, false));
        QVERIFY2(!told.contains(QStringLiteral("pairing of round 2 was changed")), qPrintable(told));
        QCOMPARE(pairingFiles(program), files);
        const TournamentData after = reopenedList(program);
        QCOMPARE(after.matches.value(2, MatchTable::PlayerB, 1), 5);
        QVERIFY(program.session().data().matches.hasResult(2, 1));
    }

    // F7's pairing window open for round 2 while Ordered Pairing pairs round
    // 2 beside it: its Pair refuses in words and pairs nothing; the round
    // stays as Ordered Pairing saved it and no round 3 appears.
    void theF7WindowPairsOnlyTheRoundItWasOpenedFor()
    {
        ListingProgram program(QString(), writtenAsList(eightPlayers(true)));
        QVERIFY2(program.isOpen(), qPrintable(program.problems()));
        program.prompter.reset();
        program.run("the_draw");
        QWidget *pairing = program.child(QStringLiteral("frmRunde"));
        QVERIFY(pairing != nullptr);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));

        QWidget *ordered = openOrderedPairing(program);
        QVERIFY(ordered != nullptr);
        placePair(ordered, 1, 1, 3);
        placePair(ordered, 2, 2, 4);
        placePair(ordered, 3, 5, 7);
        placePair(ordered, 4, 6, 8);
        program.prompter.expect(153);
        press(ordered, "Command3");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.session().data().roundStatus.currentRound, 2);
        const QList<QByteArray> files = pairingFiles(program);

        pairing = program.child(QStringLiteral("frmRunde"));
        QVERIFY(pairing != nullptr);
        program.prompter.expect(0);
        press(pairing, "Command1");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.prompter.shown().constLast().text, OvertakenWork::pairingWindowOvertaken(2, false));
        QCOMPARE(pairingFiles(program), files);
        const TournamentData after = reopenedList(program);
        QCOMPARE(after.roundStatus.currentRound, 2);
        QCOMPARE(after.roundStatus.roundsCompleted, 1);
        QVERIFY(!after.matches.isUsed(3, 1));
        QTRY_VERIFY(program.child(QStringLiteral("frmRunde")) == nullptr);
    }

    // Pairs placed and not saved, then Close Tournament or Exit: asked as
    // the window's Cancel asks (1005). Cancel lets the pairs go and the
    // tournament close with nothing paired; OK saves the complete round
    // ("Ordered pairing saved") and the closing completes.
    void aClosingAsksAboutUnsavedPairs_data()
    {
        QTest::addColumn<QString>("closing");
        QTest::addColumn<bool>("saves");
        for (const char *closing : {"mnu_q", "mnu_exit"}) {
            QTest::addRow("%s, Cancel", closing) << QString::fromLatin1(closing) << false;
            QTest::addRow("%s, OK", closing) << QString::fromLatin1(closing) << true;
        }
    }
    void aClosingAsksAboutUnsavedPairs()
    {
        QFETCH(QString, closing);
        QFETCH(bool, saves);
        ListingProgram program(QString(), writtenAsList(eightPlayers(false)));
        QVERIFY2(program.isOpen(), qPrintable(program.problems()));
        program.prompter.reset();
        QWidget *ordered = openOrderedPairing(program);
        QVERIFY(ordered != nullptr);
        for (int t = 1; t <= 4; ++t)
            placePair(ordered, t, 2 * t - 1, 2 * t);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        const QList<QByteArray> files = pairingFiles(program);

        program.prompter.expect(1005, saves ? Prompter::Answer::Ok : Prompter::Answer::Cancel);
        if (saves)
            program.prompter.expect(153);
        program.run(closing.toLatin1().constData());
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QVERIFY(!program.isOpen());
        const TournamentData after = reopenedList(program);
        if (!saves) {
            QCOMPARE(after.roundStatus.currentRound, 0);
            QCOMPARE(bytesOf(dataFile(program, "kamp.dat")), files[0]);
            return;
        }
        QCOMPARE(after.roundStatus.currentRound, 1);
        QCOMPARE(pairsByName(after, 1), (QStringList{nameOf(1) + QStringLiteral(" - ") + nameOf(2),
                                                     nameOf(3) + QStringLiteral(" - ") + nameOf(4),
                                                     nameOf(5) + QStringLiteral(" - ") + nameOf(6),
                                                     nameOf(7) + QStringLiteral(" - ") + nameOf(8)}));
    }

    // Pairs placed and not saved, then the window's own Cancel: asked
    // "save changes ?" under the window's caption, as its closings ask it.
    // OK saves the round, Cancel lets the pairs go; the window closes.
    void itsOwnCancelAsksUnderItsCaption_data()
    {
        QTest::addColumn<bool>("saves");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void itsOwnCancelAsksUnderItsCaption()
    {
        QFETCH(bool, saves);
        ListingProgram program(QString(), writtenAsList(eightPlayers(false)));
        QVERIFY2(program.isOpen(), qPrintable(program.problems()));
        program.prompter.reset();
        QWidget *ordered = openOrderedPairing(program);
        QVERIFY(ordered != nullptr);
        const QString form = ordered->objectName();
        const QString caption = ordered->windowTitle();
        QVERIFY(!caption.isEmpty());
        for (int t = 1; t <= 4; ++t)
            placePair(ordered, t, 2 * t - 1, 2 * t);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        program.prompter.reset();

        program.prompter.expect(1005, saves ? Prompter::Answer::Ok : Prompter::Answer::Cancel);
        if (saves)
            program.prompter.expect(153);
        press(ordered, "Command4");
        test::settleEvents();
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.prompter.shown().constFirst().number, 1005);
        QCOMPARE(program.prompter.shown().constFirst().title, caption);
        QTRY_VERIFY(program.child(form) == nullptr);
        QCOMPARE(reopenedList(program).roundStatus.currentRound, saves ? 1 : 0);
    }

    // Ordered Pairing opens with the keyboard where the organiser types: the
    // bye box when the count is odd, else the first player's box.
    void opensWithTheKeyboardWhereTheOrganiserTypes_data()
    {
        QTest::addColumn<int>("players");
        QTest::addColumn<QString>("box");
        QTest::newRow("even") << 8 << QStringLiteral("Text4");
        QTest::newRow("odd") << 7 << QStringLiteral("Text2");
    }
    void opensWithTheKeyboardWhereTheOrganiserTypes()
    {
        QFETCH(int, players);
        QFETCH(QString, box);
        TournamentData d = eightPlayers(false);
        while (d.playerCount() > players)
            d.players.removeLast();
        ListingProgram program(QString(), writtenAsList(d));
        QVERIFY2(program.isOpen(), qPrintable(program.problems()));
        program.prompter.reset();
        QWidget *ordered = openOrderedPairing(program);
        QVERIFY(ordered != nullptr);
        QTRY_COMPARE(QApplication::focusWidget(), ordered->findChild<QLineEdit *>(box));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
        QCOMPARE(ordered->findChild<QLineEdit *>(box)->text(), QStringLiteral("5"));
    }

    // In a Japanese tournament on a Japanese system Ordered Pairing tells in
    // Japanese that F7 paired its round beside it, and refuses a table the
    // round does not have in Japanese.
    void itsTextsSpeakTheTournamentsLanguage()
    {
        const QLocale japanese(QLocale::Japanese, QLocale::Japan);
        if (!FontSupport::probeJapaneseFonts(japanese).japaneseSystem)
            QSKIP("no Japanese font installed");
        Day day(7, japanese);
        // The organiser's settings of an earlier run, in Japanese.
        QFile settings(ProgramSettings::settingsFile(day.folders.programFolder()));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("2\r\n12,\" \"\r\n\"\",\"\"\r\n\"\",\"\"\r\n\"\",\"\"\r\n\"\",\"\"\r\n");
        settings.close();
        FinishedTournament t = firstRoundOfEight(QStringLiteral("Beside Japanese"));
        t.data.header.language = 2;
        QVERIFY(t.writeTo(day.folders.dataFolder(), QStringLiteral("JA01")));
        SCV_DO(day.start());
        SCV_DO(day.openFromList(QStringLiteral("JA01")));
        QCOMPARE(day.program->context().language, 2);

        day.prompter.expect(68);
        day.trigger("mnu_fp2");
        QWidget *ordered = day.shown("freepair2");
        QVERIFY(ordered != nullptr);
        day.prompter.expect(0);
        SCV_DO(type(ordered, "Text3", QStringLiteral("9")));
        SCV_DO(type(ordered, "Text4", QStringLiteral("1")));
        SCV_DO(type(ordered, "Text5", QStringLiteral("3")));
        SCV_DO(click(ordered, "Command1"));
        QVERIFY2(day.prompter.shown().constLast().text.startsWith(QStringLiteral("テーブル 9 ")),
                 qPrintable(day.prompter.shown().constLast().text));
        SCV_STEP_DONE(day, "a table the round does not have");
        SCV_DO(type(ordered, "Text3", QStringLiteral("1")));
        SCV_DO(click(ordered, "Command1"));
        SCV_STEP_DONE(day, "a pair placed");

        day.trigger("the_draw");
        QWidget *pairing = day.shown("frmRunde");
        QVERIFY(pairing != nullptr);
        day.prompter.expect(825);
        SCV_DO(click(pairing, "Command1"));
        SCV_STEP_DONE(day, "F7 pairs round 2");
        day.prompter.expect(0);
        SCV_DO(click(ordered, "Command3"));
        QCOMPARE(day.prompter.shown().constLast().text, OvertakenWork::roundPairing(2, false, true, true));
        SCV_STEP_DONE(day, "the save overtaken");
    }
};

SCV_WINDOW_TEST_MAIN(OrderedPairingBesideTest)
#include "OrderedPairingBesideTest.moc"
