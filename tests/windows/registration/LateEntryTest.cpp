// Late entry through the players window once round 1 is paired: the round-1
// choice and the byes of completed rounds, driven by object name.

#include "catalogue/MessageCatalogue.h"
#include "files/TournamentFiles.h"
#include "platform/MdbMembershipDirectory.h"
#include "registration/MembershipLookup.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolders.h"
#include "support/WindowTest.h"
#include "windows/registration/PlayersWindow.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace scv;

namespace {

// Drives the players window through enrolling a late player after pairing has begun, then checks
// the outcome in the session's data and in the files. A Fixture builds a tournament straight in
// the session, saves its players and opens the window on that same session. The prompter is
// scripted before the click that raises a question, and its verify then tells whether the script
// was kept. Option4 has to be chosen before a name is entered.
class QuietHost : public RegistrationHost
{
public:
    void showPlayerData(int) override {}
};

// A Swiss of `players` (not sanctioned), byes worth 3, rounds 1..paired paired
// (1-2, 3-4 ..., the last one's bye when odd), rounds up to completed with results.
struct Fixture
{
    TestFolders folders;
    ProgramContext context;
    std::unique_ptr<TournamentSession> session;
    MessageCatalogue catalogue;
    ScriptedPrompter prompter;
    MdbMembershipDirectory directory;
    MembershipLookup lookup{directory};
    QuietHost host;
    // Declared last so that it is destroyed first, ahead of the session, catalogue, prompter,
    // lookup and host it was built with.
    std::unique_ptr<PlayersWindow> window;

    Fixture(int players, int paired, int completed)
    {
        context.programFolder = folders.programFolder();
        context.dataFolder = folders.dataFolder();
        session = std::make_unique<TournamentSession>(context);
        TournamentData &d = session->mutableData();
        d.dataFolder = folders.dataFolder();
        d.tournamentCode = QStringLiteral("TEST");
        // The names are made from the folder and the tournament code, so both are set before this
        // line.
        d.files = TournamentFiles::fileNames(d.dataFolder, d.tournamentCode);
        d.header.name = QStringLiteral("Test");
        d.header.rounds = 5;
        d.header.maxRounds = 5;
        d.header.byePoints = 3;
        d.roundStatus.maxPlayers = 100;
        // Sized by capacity, not by the number of players, which leaves room for the newcomer.
        // Both tables must be reset before the pairing loop writes to them.
        d.schedule.reset(PlayerCapacity, 5);
        d.matches.reset(TableCapacity, 5);
        for (int n = 1; n <= players; ++n) {
            PlayerRecord player;
            player.firstName = QStringLiteral("F%1").arg(n);
            player.lastName = QStringLiteral("L%1").arg(n);
            player.displayName = player.firstName + QLatin1Char(' ') + player.lastName;
            player.code = QStringLiteral(" ");
            d.players.append(player);
        }
        for (int round = 1; round <= paired; ++round) {
            int table = 0;
            // Stops when no partner is left: five players give 1-2 and 3-4, and player 5 falls
            // through to the bye below.
            for (int a = 1; a + 1 <= players; a += 2) {
                ++table;
                d.matches.setValue(round, MatchTable::TableUsed, table, table);
                d.matches.setValue(round, MatchTable::PlayerA, table, a);
                d.matches.setValue(round, MatchTable::PlayerB, table, a + 1);
                // Each pairing is held twice, by table in matches and by player in both directions
                // in schedule; the two must agree.
                d.schedule.setOpponent(round, a, a + 1);
                d.schedule.setOpponent(round, a + 1, a);
                if (round <= completed) {
                    d.matches.setValue(round, MatchTable::GamesWonA, table, 2);
                    d.schedule.setMatchPoints(round, a, 3);
                }
            }
            // The bye's points are given even when the round is not completed, unlike those of a
            // played table.
            if (players % 2 == 1) {
                d.schedule.setOpponent(round, players, ByeOpponent);
                d.schedule.setMatchPoints(round, players, 3);
            }
        }
        d.roundStatus.currentRound = paired;
        // Follows paired, not completed, so a round without results still counts here;
        // choiceOneDeletesThePairingAndTheNextEnterEnrolls depends on that for question 368.
        d.roundStatus.resultsRound = paired;
        d.roundStatus.roundsCompleted = completed;
        (void)session->files().savePlayers(d);
    }
    TournamentData &data() { return session->mutableData(); }
    PlayersWindow *open()
    {
        window = std::make_unique<PlayersWindow>(*session, catalogue, prompter, lookup, host);
        window->show();
        return window.get();
    }
    // Gives null when no child has both this name and this type; box and click need a match, as
    // their callers use the result unchecked.
    template <typename T> T *child(const char *name) const { return window->findChild<T *>(QString::fromLatin1(name)); }
    QLineEdit *box(const char *name) const { return child<QLineEdit>(name); }
    void click(const char *name) const { child<QAbstractButton>(name)->click(); }
    void enter(const QString &first, const QString &last)
    {
        box("Text2")->setText(first);
        box("Text10")->setText(last);
        click("Command1");
    }
    // Counts line ends, one for each player saved. A file that cannot be opened gives 0, which
    // fails the comparisons here, as they expect at least 4.
    int playersOnDisk() const
    {
        QFile file(session->data().files.players);
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        return int(file.readAll().count("\r\n"));
    }
    QString problems() const { return prompter.problems().join(QLatin1Char('\n')); }
};

} // namespace

class LateEntryTest : public QObject
{
    Q_OBJECT

private slots:
    void roundOnePairedOffersTheChoice_data()
    {
        QTest::addColumn<int>("players");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("expectedOpponent"); // of the newcomer in round 1; -1 nobody enrolled
        QTest::newRow("odd count: pairs the regular bye") << 5 << QStringLiteral("2") << 5;
        QTest::newRow("even count: a bye") << 4 << QStringLiteral("2") << ByeOpponent;
        QTest::newRow("wrong answer") << 4 << QStringLiteral("7") << -1;
        QTest::newRow("cancel") << 4 << QString() << -1;
    }
    void roundOnePairedOffersTheChoice()
    {
        QFETCH(int, players);
        QFETCH(QString, answer);
        QFETCH(int, expectedOpponent);
        Fixture f(players, 1, 0);
        f.open();
        f.click("Option4");
        QVERIFY(f.child<QRadioButton>("Option4")->isChecked());
        // A null answer, as in the cancel row, becomes nullopt; an empty but non-null text would
        // be passed on as typed.
        f.prompter.expectInput(350, answer.isNull() ? std::nullopt : std::optional<QString>(answer));
        if (expectedOpponent > 0)
            f.prompter.expect(364, Prompter::Answer::Ok);
        f.enter(QStringLiteral("Late"), QStringLiteral("Comer"));
        QVERIFY2(f.prompter.verify(), qPrintable(f.problems()));

        const TournamentData &d = f.data();
        // Nobody was enrolled: the count is unchanged in memory and on disk, and the first name
        // box has been emptied.
        if (expectedOpponent < 0) {
            QCOMPARE(d.playerCount(), players);
            QCOMPARE(f.playersOnDisk(), players);
            QVERIFY(f.box("Text2")->text().isEmpty());
            return;
        }
        const int n = players + 1;
        QCOMPARE(d.playerCount(), n);
        QCOMPARE(f.playersOnDisk(), n);
        QCOMPARE(d.schedule.opponent(1, n), expectedOpponent);
        QCOMPARE(d.schedule.matchPoints(1, n), expectedOpponent == ByeOpponent ? 3 : 0);
        if (expectedOpponent != ByeOpponent) {
            // Five players fill tables 1 and 2, so the former bye, player 5, takes seat A of table
            // 3 and newcomer 6 seat B.
            QCOMPARE(d.matches.value(1, MatchTable::PlayerA, 3), expectedOpponent);
            QCOMPARE(d.matches.value(1, MatchTable::PlayerB, 3), n);
        }
        QCOMPARE(f.child<QListWidget>("List1")->count(), n);
        QVERIFY(QFile::exists(d.files.schedule));
    }

    // Takes two presses of Command1: the first only removes the round and leaves four players, the
    // second enrolls the newcomer without the name being typed again. With no round paired, his
    // round 1 opponent is 0.
    void choiceOneDeletesThePairingAndTheNextEnterEnrolls()
    {
        Fixture f(4, 1, 0);
        f.open();
        f.click("Option4");
        // The round status says results of round 1 were entered: asked first.
        f.prompter.expectInput(350, QStringLiteral("1"));
        f.prompter.expect(368, Prompter::Answer::Ok).expect(359);
        f.enter(QStringLiteral("Late"), QStringLiteral("Comer"));
        QCOMPARE(f.data().currentRound(), 0);
        QCOMPARE(f.data().playerCount(), 4);
        f.click("Command1");
        QVERIFY2(f.prompter.verify(), qPrintable(f.problems()));
        QCOMPARE(f.data().playerCount(), 5);
        QCOMPARE(f.data().schedule.opponent(1, 5), 0);
    }

    void completedRoundsGiveByesAndAsk()
    {
        Fixture f(4, 3, 3);
        f.open();
        // Scripted before the click, because with completed rounds choosing Option4 itself raises
        // 956.
        f.prompter.expect(956, Prompter::Answer::Ok);
        f.click("Option4");
        f.box("Text9")->setText(QStringLiteral("2"));
        f.prompter.expect(986, Prompter::Answer::No);
        f.enter(QStringLiteral("Late"), QStringLiteral("Comer"));
        QVERIFY2(f.prompter.verify(), qPrintable(f.problems()));
        const TournamentData &d = f.data();
        QCOMPARE(d.playerCount(), 5);
        QCOMPARE(f.playersOnDisk(), 5);
        // The 2 typed in Text9 fills completed rounds from the first: rounds 1 and 2 become byes,
        // while round 3 keeps opponent 0 and 0 points although it is completed too.
        QCOMPARE(d.players[5].awardedByes, 2);
        QCOMPARE(d.schedule.opponent(1, 5), ByeOpponent);
        QCOMPARE(d.schedule.opponent(2, 5), ByeOpponent);
        QCOMPARE(d.schedule.matchPoints(2, 5), 3);
        QCOMPARE(d.schedule.opponent(3, 5), 0);
        QCOMPARE(d.schedule.matchPoints(3, 5), 0);
    }
};

SCV_WINDOW_TEST_MAIN(LateEntryTest)
#include "LateEntryTest.moc"
