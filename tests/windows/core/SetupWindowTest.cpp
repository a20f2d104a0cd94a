// The Tournament Setup window on a real tournament folder: its rows, the
// checks of Save and exit, the toggles that write at once and those that
// wait, the late change of point values, Cancel and F10.

#include "windows/core/SetupWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "files/AtomicFileWriter.h"
#include "files/TournamentFiles.h"
#include "support/FakePrinter.h"
#include "support/FullDisk.h"
#include "support/RefusalWalk.h"
#include "support/SeededRandom.h"
#include "support/SessionFixture.h"
#include "support/TestsOwnWrites.h"
#include "support/WindowTest.h"
#include "windows/common/PrinterPreparation.h"
#include "windows/core/MainWindow.h"
#include "windows/core/TournamentLifecycle.h"
#include "windows/pairing/RandomSelectionWindow.h"
#include "windows/results/ResultsCommands.h"
#include "windows/sanctioning/PenaltyWindow.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <cerrno>

using namespace scv;
using Box = TournamentSetup::Box;
using Toggle = TournamentSetup::Toggle;

namespace {

// A file that can't be opened reads as empty. Tests that compare two readings therefore check,
// where it matters, that the first one held something.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Players 1..n over `rounds` (MaxRounds 8 or more): rounds 1..completed won
// 2-0 by the first seat, round `paired` (when above completed) paired without
// results; player n has the bye when n is odd.
TournamentData swiss(int players, int rounds, int completed, int paired = 0)
{
    // The header starts on match points with the game points at 0, and the tables are sized for
    // maxRounds, not for the rounds played. Tests change single fields of the result before
    // writing it, for instance to a tournament on game points.
    TournamentData d;
    TournamentHeader &h = d.header;
    h.name = QStringLiteral("Setup test");
    h.rounds = rounds;
    h.maxRounds = std::max(rounds, 8);
    h.matchPointSystem = 1;
    h.tiebreakerSystem = 1;
    h.gameWinPoints = h.gameDrawPoints = h.gameLossPoints = 0;
    h.byePoints = 3;
    h.defaultCountry = FileVariant::fromText(QStringLiteral("DK"));
    d.roundStatus.maxPlayers = 64;
    d.matches.reset(TableCapacity, h.maxRounds);
    d.schedule.reset(PlayerCapacity, h.maxRounds);
    d.teamMatches.reset(TableCapacity, h.maxRounds);
    d.teamSchedule.reset(PlayerCapacity, h.maxRounds);
    for (int p = 1; p <= players; ++p) {
        PlayerRecord player;
        player.firstName = QStringLiteral("First%1").arg(p);
        player.lastName = QStringLiteral("Last%1").arg(p);
        player.displayName = QStringLiteral("Last%1, First%1").arg(p);
        player.code = QStringLiteral(" ");
        d.players.append(player);
    }
    h.nameOrder = 1;
    const int last = std::max(completed, paired);
    for (int r = 1; r <= last; ++r) {
        for (int t = 1; t <= players / 2; ++t) {
            // A different opponent each round.
            const int a = t;
            // The second half of the players shifts by one seat each round. With eight players
            // table 1 has 1-5 in round 1 and 1-6 in round 2, while table 4 has 4-8 and then 4-5.
            // Pairings repeat after players / 2 rounds, so round 5 is like round 1 again. Without
            // players the loop isn't entered and nothing is divided by zero.
            const int b = (players / 2) + ((t + r - 2) % (players / 2)) + 1;
            d.matches.setValue(r, MatchTable::TableUsed, t, t);
            d.matches.setValue(r, MatchTable::PlayerA, t, a);
            d.matches.setValue(r, MatchTable::PlayerB, t, b);
            d.schedule.setOpponent(r, a, b);
            d.schedule.setOpponent(r, b, a);
            // Rounds above completed keep their pairing but get no games and no points. The
            // loser's points are left at the value the reset tables hold.
            if (r <= completed) {
                d.matches.setValue(r, MatchTable::GamesWonA, t, 2);
                d.schedule.setMatchPoints(r, a, 3);
            }
        }
        // The odd player is outside the loop over tables, since players / 2 rounds down. With nine
        // players the tables take 1 to 8 and player 9 has the bye in each round, paired or
        // completed, with its 3 points already given.
        if (players % 2 == 1) {
            d.schedule.setOpponent(r, players, ByeOpponent);
            d.schedule.setMatchPoints(r, players, 3);
        }
    }
    d.roundStatus.currentRound = last;
    d.roundStatus.roundsCompleted = completed;
    d.roundStatus.resultsRound = completed;
    return d;
}

// The program around one open tournament, with the Setup window open.
struct Program : SessionFixture
{
    // A Japanese tournament opens in Japanese, as on a Japanese system.
    explicit Program(TournamentData data, bool japanese = false)
    {
        // Both settings must be in place before the tournament is written and opened below. The
        // data is taken by value, so the change of language stays inside this program.
        if (japanese) {
            context.japaneseSystem = true;
            data.header.language = 2;
        }
        window = &mainWindow();
        // Every click and key runs as one organiser action, as in the program.
        window->installActionDispatch();
        // The lifecycle exists before the tournament is opened, so that the opening runs with it
        // in place. The constructor can't fail a test by itself; it notes the outcome in opened,
        // which each test checks first.
        lifecycle = std::make_unique<TournamentLifecycle>(*window, session, random);
        opened = writeTournament(data, QStringLiteral("SU01")) && open(QStringLiteral("SU01"));
    }
    SetupWindow *openSetup()
    {
        // Setup is opened by its menu command, the way the program does it. The result is null
        // when no Setup window came up.
        window->runCommand(QStringLiteral("mnu_su"));
        return setup();
    }
    SetupWindow *setup() const
    {
        // Hidden subwindows are passed over, because a closed one may stay in the list until it is
        // deleted. The test is isHidden and not isVisible: most tests never show the main window,
        // and then none of its children counts as visible.
        const auto subs = window->mdiArea()->subWindowList();
        for (QMdiSubWindow *sub : subs)
            if (!sub->isHidden())
                if (auto *w = qobject_cast<SetupWindow *>(sub->widget()))
                    return w;
        return nullptr;
    }
    QByteArray headerFile() const { return readFile(session.data().files.header); }
    TournamentHeader storedHeader() const
    {
        // The header is read into a copy of the session's data, so the records under test stay as
        // they are. With writeBack off the reading is meant to leave the files alone, which the
        // byte comparisons rely on.
        TournamentData reread = session.data();
        LoadOptions options;
        options.writeBack = false;
        (void)session.files().readHeader(reread, options);
        return reread.header;
    }
    // The tournament as its files hold it now.
    Result<TournamentData> reloaded() const
    {
        // Reads the whole folder through its own TournamentFiles, apart from the session. What a
        // test finds here comes from the disk and can't be a leftover in the program's memory.
        const TournamentFiles files(context.codec);
        LoadOptions options;
        options.writeBack = false;
        return files.loadAll(folders.dataFolder(), QStringLiteral("SU01"), options);
    }
    QString message(int n) { return window->catalogue().message(n); }
    QString problems() const { return prompter.problems().join(QLatin1Char('\n')); }

    // The fixed seed makes each run draw the same numbers. The order of declaration counts:
    // members are destroyed from the last to the first, so the lifecycle, which was given random,
    // goes before it.
    SeededRandom random{3};
    MainWindow *window = nullptr;
    std::unique_ptr<TournamentLifecycle> lifecycle;
    bool opened = false;
};

// Replaces the whole text at once without key events. It works on a read-only box as well, and it
// bypasses whatever the box does with typed keys; tests of typing itself use QTest::keyClicks.
void type(SetupWindow *w, Box b, const QString &text)
{
    w->box(b)->setText(text);
}

// The row of a toggle written at once.
Box toggleRow(Toggle toggle)
{
    // Meant for the five toggles that write at once. Any other toggle would fall through to the
    // country codes row, so a deferred one must not be passed in.
    switch (toggle) {
    case Toggle::NameOrder:
        return Box::NameOrder;
    case Toggle::PrintNumbers:
        return Box::PrintNumbers;
    case Toggle::Coverage:
        return Box::Coverage;
    case Toggle::ProFlag:
        return Box::ProFlag;
    default:
        return Box::CountryCodes;
    }
}

// A real mouse click goes through the event dispatch installed by Program, which calling the
// button's slot would not do. A disabled button ignores it.
void click(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

void press(SetupWindow *w, const char *name)
{
    click(w->findChild<QPushButton *>(QString::fromLatin1(name)));
}

// Save and exit.
void save(SetupWindow *w)
{
    press(w, "Command2");
}

// Unlocks the point boxes of a private tournament the way the organiser does:
// the sanctioned toggle there and back.
void unlockPoints(SetupWindow *w)
{
    // The first click makes the tournament sanctioned, which locks the point boxes and sets their
    // texts; the second makes it private again with the boxes open. Call this before typing
    // points, or the typed values are replaced. Nothing is stored by it, as both clicks wait for
    // Save and exit.
    click(w->toggleButton(Toggle::Sanctioned));
    click(w->toggleButton(Toggle::Sanctioned));
}

} // namespace

// Each test builds its own tournament folder and program, so none depends on what another has
// saved. Expected messages are scripted by number before the action, where 0 stands for a text
// without a catalogue number, and verify checks afterwards that the script was met. Message 272 is
// "Setup saved". Buttons go by object name: Command2 is Save and exit, Command1 is Cancel.
class SetupWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void rowsShowTheTournament()
    {
        Program program(swiss(8, 5, 2));
        QVERIFY(program.opened);
        SetupWindow *w = program.openSetup();
        QVERIFY(w);
        QCOMPARE(w->box(Box::DefaultCountry)->text(), QStringLiteral("DK"));
        QCOMPARE(w->box(Box::Name)->text(), QStringLiteral("Setup test"));
        QCOMPARE(w->box(Box::Rounds)->text(), QStringLiteral("5"));
        QCOMPARE(w->box(Box::MaxPlayers)->text(), QStringLiteral("64"));
        // Messages 178 and 179 are the two states of a switch row, on and off. Here sanctioned is
        // off, while point conversion is on because swiss sets matchPointSystem to 1.
        QCOMPARE(w->box(Box::Sanctioned)->text(), program.message(179));
        QCOMPARE(w->box(Box::EventId)->text(), program.message(1413));
        QCOMPARE(w->box(Box::PointConversion)->text(), program.message(178));
        QCOMPARE(w->box(Box::MatchWin)->text(), QStringLiteral("3"));
        QCOMPARE(w->box(Box::Bye)->text(), QStringLiteral("3"));
        QCOMPARE(w->box(Box::NameOrder)->text(), program.message(985));
        QCOMPARE(w->box(Box::StartTable)->text(), QStringLiteral("1"));
        QVERIFY(w->box(Box::Structure)->isReadOnly());
        // A round is completed: the points stay, and so does the scoring system.
        QVERIFY(w->box(Box::GameWin)->isReadOnly());
        QVERIFY(w->box(Box::MatchWin)->isReadOnly());
        // isHidden tells what Setup itself hid. Since the main window isn't shown in this test,
        // isVisible would be false for all of the toggles and prove nothing.
        QVERIFY(w->toggleButton(Toggle::PointConversion)->isHidden());
        QVERIFY(w->toggleButton(Toggle::PairingOnEnrollment)->isHidden());
        // Private: no coverage files and no pro flags.
        QVERIFY(w->toggleButton(Toggle::Coverage)->isHidden());
        QVERIFY(w->toggleButton(Toggle::ProFlag)->isHidden());
        QVERIFY(!w->toggleButton(Toggle::NameOrder)->isHidden());
        const auto labels = w->findChildren<QLabel *>();
        QStringList texts;
        for (const QLabel *label : labels)
            texts << label->text();
        // The captions are looked for among the texts of all labels, since only their wording
        // matters here. Each one is the catalogue's message with a blank added.
        QVERIFY(texts.contains(program.message(1408) + QLatin1Char(' ')));
        QVERIFY(texts.contains(program.message(1412) + QLatin1Char(' ')));
        QVERIFY(w->findChild<QLabel *>(QStringLiteral("Label1"))->isHidden());
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
    }

    void ownPointSystemRows()
    {
        // The counterpart of the rows above: no round is completed and the tournament scores by
        // game points, 3 for a win and 1 for a draw. The game boxes can then be edited, the match
        // boxes are hidden and the conversion toggle is offered.
        TournamentData d = swiss(8, 5, 0);
        d.header.matchPointSystem = 0;
        d.header.tiebreakerSystem = 0;
        d.header.gameWinPoints = 3;
        d.header.gameDrawPoints = 1;
        d.header.matchWinPoints = d.header.matchDrawPoints = 0;
        Program program(d);
        QVERIFY(program.opened);
        SetupWindow *w = program.openSetup();
        QVERIFY(w);
        QVERIFY(!w->box(Box::GameWin)->isReadOnly());
        QVERIFY(w->box(Box::MatchWin)->isHidden());
        QVERIFY(!w->toggleButton(Toggle::PointConversion)->isHidden());
        QCOMPARE(w->box(Box::PointConversion)->text(), program.message(179));
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("Label1"))->text(), displayText(program.message(294)));
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
    }

    // Each check of Save and exit stops at its box and leaves the window open.
    void saveStopsAtTheBox_data()
    {
        // The columns are the box typed into, its text, the message expected and whether a beep
        // is. Message 0 means that the window says nothing and just moves the focus; for rounds
        // that are no number or 0 it doesn't even beep.
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("message");
        QTest::addColumn<bool>("beep");
        QTest::newRow("unknown country") << int(Box::DefaultCountry) << "XQ" << 137 << true;
        QTest::newRow("three-letter country") << int(Box::DefaultCountry) << "DNK" << 137 << true;
        QTest::newRow("country emptied") << int(Box::DefaultCountry) << "" << 137 << true;
        QTest::newRow("rounds not a number") << int(Box::Rounds) << "x" << 0 << false;
        QTest::newRow("rounds 0") << int(Box::Rounds) << "0" << 0 << false;
        QTest::newRow("start table beyond the capacity") << int(Box::StartTable) << "500" << 0 << true;
        QTest::newRow("game drawn above game won") << int(Box::GameDraw) << "4" << 0 << true;
        QTest::newRow("game lost not 0") << int(Box::GameLoss) << "1" << 0 << true;
        QTest::newRow("game won above 20") << int(Box::GameWin) << "21" << 0 << true;
        QTest::newRow("match won 11") << int(Box::MatchWin) << "11" << 0 << true;
        QTest::newRow("match won 0") << int(Box::MatchWin) << "0" << 0 << true;
        QTest::newRow("match drawn above match won") << int(Box::MatchDraw) << "4" << 0 << true;
        QTest::newRow("bye not a number") << int(Box::Bye) << "b" << 0 << true;
        // Typed values outside their range are refused with it, never replaced.
        QTest::newRow("players not a number") << int(Box::MaxPlayers) << "abc" << 176 << true;
        QTest::newRow("players below 1") << int(Box::MaxPlayers) << "-5" << 176 << true;
        QTest::newRow("players empty") << int(Box::MaxPlayers) << "" << 176 << true;
        QTest::newRow("players above the capacity") << int(Box::MaxPlayers) << "999" << 176 << true;
        QTest::newRow("players with a fraction") << int(Box::MaxPlayers) << "10.5" << 176 << true;
        QTest::newRow("rounds beyond the tables") << int(Box::Rounds) << "99999" << 274 << true;
        QTest::newRow("rounds 29") << int(Box::Rounds) << "29" << 274 << true;
        // Only a plain decimal number is a number.
        QTest::newRow("start table nan") << int(Box::StartTable) << "nan" << 0 << true;
        QTest::newRow("game won nan") << int(Box::GameWin) << "nan" << 0 << true;
        QTest::newRow("match drawn nan") << int(Box::MatchDraw) << "NaN" << 0 << true;
        QTest::newRow("rounds nan") << int(Box::Rounds) << "nan" << 0 << false;
        QTest::newRow("players nan") << int(Box::MaxPlayers) << "nan" << 176 << true;
        QTest::newRow("players infinite") << int(Box::MaxPlayers) << "-infinity" << 176 << true;
        // Every number of the window is whole and typed plainly: an exponent
        // form or a fraction is refused, never read as some other number.
        QTest::newRow("players 2e1") << int(Box::MaxPlayers) << "2e1" << 176 << true;
        QTest::newRow("start table 1E1") << int(Box::StartTable) << "1E1" << 0 << true;
        QTest::newRow("start table 2.5") << int(Box::StartTable) << "2.5" << 0 << true;
        QTest::newRow("game won .5") << int(Box::GameWin) << ".5" << 0 << true;
        QTest::newRow("match won .5") << int(Box::MatchWin) << ".5" << 0 << true;
        QTest::newRow("bye .5") << int(Box::Bye) << ".5" << 0 << true;
    }
    void saveStopsAtTheBox()
    {
        QFETCH(int, box);
        QFETCH(QString, value);
        QFETCH(int, message);
        QFETCH(bool, beep);
        // Without a completed round the point boxes can be unlocked. The 600 players differ from
        // each refused value and from the 64 of swiss, so the comparison at the end would notice a
        // refused entry replaced by some default.
        TournamentData d = swiss(8, 5, 0);
        d.roundStatus.maxPlayers = 600;
        Program program(d);
        QVERIFY(program.opened);
        SetupWindow *w = program.openSetup();
        unlockPoints(w);
        // The points 3, 1 and 0 are a valid set, so the value typed last is the single wrong one.
        // It overwrites one of them where the row is about points: 4 for a draw is then above the
        // 3 for a win.
        type(w, Box::GameWin, QStringLiteral("3"));
        type(w, Box::GameDraw, QStringLiteral("1"));
        type(w, Box::GameLoss, QStringLiteral("0"));
        type(w, Box(box), value);
        if (message != 0)
            program.prompter.expect(message);
        // Taken after typing and before the save, so any difference found later comes from Save
        // and exit.
        const QByteArray before = program.headerFile();
        save(w);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.setup(), w);
        // The focus is asked of the Setup window itself, which remembers its focus widget even
        // while the main window isn't shown or active.
        QCOMPARE(w->focusWidget(), static_cast<QWidget *>(w->box(Box(box))));
        QCOMPARE(program.prompter.beeps() > 0, beep);
        if (box != int(Box::DefaultCountry) && box != int(Box::Rounds) && box != int(Box::StartTable))
            QCOMPARE(program.storedHeader().gameWinPoints, 0); // nothing stored past the rounds
        if (box == int(Box::DefaultCountry))
            QCOMPARE(program.headerFile(), before);
        QCOMPARE(program.storedHeader().rounds, 5);
        // These two messages are completed with the allowed range, so their whole text is
        // compared. The upper limit for players comes from the open tournament's capacity, while
        // the one for rounds is fixed at 28: 29 is refused and 28 is accepted by the test of
        // raised rounds.
        if (message == 176 || message == 274) {
            // The message gives the range; the value stays what it was.
            const int capacity = program.session.data().header.playerCapacity;
            QCOMPARE(program.prompter.shown().last().text,
                     message == 176 ? QStringLiteral("Maximum number of players: 1 - %1").arg(capacity)
                                    : QStringLiteral("Number of rounds: 1 - 28"));
            QCOMPARE(program.session.data().roundStatus.maxPlayers, 600);
            QCOMPARE(program.storedHeader().rounds, 5);
        }
    }

    // A tournament made without a default country (and no organiser's default):
    // the empty box left alone does not stop the save of the rounds.
    void anEmptyDefaultCountryLeftAloneDoesNotStopTheSave()
    {
        // Here the stored country is already empty and the box isn't touched. That is the
        // difference from the refused rows above, where a tournament with DK gets another text in
        // the box.
        TournamentData d = swiss(8, 5, 0);
        d.header.defaultCountry = FileVariant::fromText({});
        Program program(d);
        QVERIFY(program.opened);
        SetupWindow *w = program.openSetup();
        QCOMPARE(w->box(Box::DefaultCountry)->text(), QString());
        type(w, Box::Rounds, QStringLiteral("6"));
        program.prompter.expect(272);
        save(w);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QVERIFY(program.setup() == nullptr);
        QCOMPARE(program.storedHeader().rounds, 6);
        QCOMPARE(program.storedHeader().defaultCountry.toString().trimmed(), QString());
    }

    // Seven rounds have tables for eight, so 28 forces the match table and the schedule to be
    // enlarged. The results of the two completed rounds must come through, in memory and on disk.
    void raisingTheRoundsEnlargesTheTablesAndKeepsThePlayoff()
    {
        Program program(swiss(8, 7, 2));
        QVERIFY(program.opened);
        // The playoff gets one cell with a value of its own and is written before Setup opens. Its
        // file is noted as bytes, so that a bracket written afresh with other contents would show
        // at the end.
        program.session.mutableData().playoff.reset(8);
        program.session.mutableData().playoff.setCell(1, 1, 3);
        {
            const TestsOwnWrites fixture;
            QVERIFY(program.session.savePlayoff());
        }
        const QByteArray bracket = readFile(program.session.data().files.playoff);
        QVERIFY(!bracket.isEmpty());
        SetupWindow *w = program.openSetup();
        type(w, Box::Rounds, QStringLiteral("28"));
        program.prompter.expect(272);
        save(w);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QVERIFY(program.setup() == nullptr);
        const TournamentData &s = program.session.data();
        QCOMPARE(s.header.rounds, 28);
        QCOMPARE(s.header.maxRounds, 28);
        QCOMPARE(s.matches.roundCount(), 28);
        QCOMPARE(s.schedule.roundCount(), 28);
        // Round 2, table 1 has the two games won that swiss entered, and player 1 the 3 points of
        // round 1. Tables that were emptied while they grew would give 0 in both places.
        QCOMPARE(s.matches.value(2, MatchTable::GamesWonA, 1), 2);
        QCOMPARE(s.schedule.matchPoints(1, 1), 3);
        QCOMPARE(program.storedHeader().maxRounds, 28);
        // The tables on disk carry the new rounds; the bracket stays.
        const Result<TournamentData> loaded = program.reloaded();
        QVERIFY(loaded);
        QCOMPARE(loaded.value().matches.value(2, MatchTable::GamesWonA, 1), 2);
        QCOMPARE(loaded.value().playoffSize(), 8);
        QCOMPARE(readFile(program.session.data().files.playoff), bracket);
    }

    // On a full disk the tables were enlarged and saved one by one, a failure
    // shown and the header written all the same with "Setup saved": the
    // tournament then no longer opened. A failed write now stops the save,
    // puts every record back and says so; the files stay as they were.
    void aFailedWriteWhileRaisingTheRoundsChangesNothing_data()
    {
        // One row for each file written on the way, so that the save is stopped at different
        // points. The later the refusal comes, the more files already written have to be put back.
        QTest::addColumn<QString>("failing");
        QTest::newRow("match table") << QStringLiteral("kamp.dat");
        QTest::newRow("schedule") << QStringLiteral("skem.dat");
        QTest::newRow("header") << QStringLiteral("fast.dat");
        QTest::newRow("round status") << QStringLiteral("rund.dat");
    }
    void aFailedWriteWhileRaisingTheRoundsChangesNothing()
    {
        QFETCH(QString, failing);
        Program program(swiss(8, 7, 2));
        QVERIFY(program.opened);
        // A copy and not a reference, since the session's own data is what the save changes.
        const TournamentData before = program.session.data();
        SetupWindow *w = program.openSetup();
        // Taken once Setup is open, so that only what the save does can make a difference. The
        // whole folder is compared, which also catches a temporary or new file left behind.
        const QMap<QString, QByteArray> files = folderSnapshot(program.folders.dataFolder());
        // Twelve is above the eight rounds that the tables have room for. A smaller number would
        // leave the tables as they are and never reach the writes under test.
        type(w, Box::Rounds, QStringLiteral("12"));
        program.prompter.expect(0);
        {
            // The refusal lasts for this block only. The second save further down finds room
            // again, with the same window and the typed 12 still in its box.
            FullDiskFor full(failing);
            save(w);
        }
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        const QString shown = program.prompter.shown().last().text;
        QVERIFY2(shown.startsWith(qt_error_string(ENOSPC)), qPrintable(shown));
        QVERIFY2(shown.endsWith(QStringLiteral("Nothing has been changed.")), qPrintable(shown));
        QVERIFY(program.setup() != nullptr); // no "Setup saved", the window stays
        QCOMPARE(w->box(Box::Rounds)->text(), QStringLiteral("12"));
        // The tables are checked beside the header because they were enlarged in memory first.
        // Records left at 12 rounds over files with 8 would go wrong at the next save of any other
        // window.
        const TournamentData &d = program.session.data();
        QCOMPARE(d.header.rounds, before.header.rounds);
        QCOMPARE(d.header.maxRounds, before.header.maxRounds);
        QCOMPARE(d.matches.roundCount(), before.matches.roundCount());
        QCOMPARE(d.schedule.roundCount(), before.schedule.roundCount());
        QCOMPARE(folderSnapshot(program.folders.dataFolder()), files);
        QVERIFY(program.reloaded());

        // Saved again with room: all of it is written.
        program.prompter.expect(272);
        save(w);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        const Result<TournamentData> loaded = program.reloaded();
        QVERIFY(loaded);
        QCOMPARE(loaded.value().header.maxRounds, 12);
        QCOMPARE(loaded.value().matches.roundCount(), 12);
        QCOMPARE(loaded.value().matches.value(2, MatchTable::GamesWonA, 1), 2);
    }

    // A toggle written at once whose files the disk refuses is told once,
    // with the reason and that nothing changed; its row, the header and the
    // menus stay as the files hold them. Pressed again with room, it writes.
    void aRefusedImmediateToggleKeepsItsRow_data() { immediateTogglesWriteAtOnce_data(); }
    // Runs over the same toggles as the test of the successful writes, since it takes its rows
    // from that test's data function. A toggle added there is covered here as well.
    void aRefusedImmediateToggleKeepsItsRow()
    {
        QFETCH(int, toggle);
        TournamentData d = swiss(8, 5, 0);
        // A sanctioned tournament with this format shows the coverage and pro flag toggles, which
        // a private one hides. Coverage and country codes start switched on, so pressing their
        // toggles switches them off.
        d.header.sanctioned = 1;
        d.header.formatCode = 16;
        d.header.coverageFiles = true;
        d.header.useCountryCodes = true;
        Program program(d);
        QVERIFY(program.opened);
        SetupWindow *w = program.openSetup();
        QVERIFY(!w->toggleButton(Toggle(toggle))->isHidden());
        const QMap<QString, QByteArray> files = folderSnapshot(program.folders.dataFolder());
        const QByteArray header = program.headerFile();
        const TournamentData before = program.session.data();
        const QString row = w->box(toggleRow(Toggle(toggle)))->text();
        // The menu items that the coverage, pro flag and country codes toggles show or hide. Their
        // state is noted beforehand and compared one by one, so a menu changed ahead of the write
        // is noticed.
        const QStringList menus = {QStringLiteral("mnu_mqmf"), QStringLiteral("mnu_visStilA"),
                                   QStringLiteral("mnu_cc")};
        QList<bool> shown;
        for (const QString &menu : menus)
            shown << program.session.menus().isVisible(menu);

        program.prompter.expect(0);
        {
            // All five toggles store their value in fast.dat, so refusing this one file stops each
            // of them. The name order also rewrites the players file, which must then be as before
            // too.
            FullDiskFor full(QStringLiteral("fast.dat"));
            click(w->toggleButton(Toggle(toggle)));
        }
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.prompter.shown().size(), 1);
        QCOMPARE(program.prompter.shown().constFirst().text,
                 qt_error_string(ENOSPC) + QStringLiteral("\rNothing has been changed."));
        QCOMPARE(folderSnapshot(program.folders.dataFolder()), files);
        QVERIFY(program.session.data().header == before.header);
        QVERIFY(program.session.data().players == before.players);
        QCOMPARE(w->box(toggleRow(Toggle(toggle)))->text(), row);
        for (int i = 0; i < menus.size(); ++i)
            QCOMPARE(program.session.menus().isVisible(menus[i]), shown[i]);
        QCOMPARE(program.setup(), w);

        // The same button pressed with room again. A toggle that had kept its new state inside the
        // window after the refusal would now switch back, and the row would show the old text.
        click(w->toggleButton(Toggle(toggle)));
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QVERIFY(w->box(toggleRow(Toggle(toggle)))->text() != row);
        QVERIFY(program.headerFile() != header);
    }

    // Round 1's results deleted for a late change of the scoring system (the
    // toggle, or a click in a point box), with the match file refused: told
    // once that nothing changed, no "deleted" message, no log line; the
    // results stay on disk and in the records. With room, the files hold the
    // deletion before it is told, and the log line follows them.
    void aRefusedResultsDeletionKeepsTheResults_data()
    {
        QTest::addColumn<bool>("byToggle");
        QTest::newRow("point conversion toggle") << true;
        QTest::newRow("click in a point box") << false;
    }
    void aRefusedResultsDeletionKeepsTheResults()
    {
        QFETCH(bool, byToggle);
        // Round 1 is paired but not completed, and one result is entered at table 1. This is the
        // state in which the scoring can still be changed at the price of the results entered.
        TournamentData d = swiss(8, 5, 0, 1);
        if (byToggle) {
            d.header.matchPointSystem = 0;
            d.header.tiebreakerSystem = 0;
            d.header.gameWinPoints = 3;
            d.header.gameDrawPoints = 1;
        }
        d.matches.setValue(1, MatchTable::GamesWonA, 1, 2);
        // The points fit the scoring in use: two games won at 3 points each make 6 on game points,
        // while a match won gives 3 on match points.
        d.schedule.setMatchPoints(1, 1, byToggle ? 6 : 3);
        d.roundStatus.resultsRound = 1;
        Program program(d);
        QVERIFY(program.opened);
        // The second way of acting clicks inside a text box, so the main window is shown and
        // exposed before the mouse is used.
        program.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(program.window));
        SetupWindow *w = program.openSetup();
        const QMap<QString, QByteArray> files = folderSnapshot(program.folders.dataFolder());
        const QString conversion = w->box(Box::PointConversion)->text();
        const int told = byToggle ? 302 : 308;
        // Both ways end in the same deletion and differ in the message that reports it, 302 for
        // the toggle and 308 for the box. Written once, the action is the same for the refused and
        // the successful attempt.
        const auto act = [&] {
            if (byToggle)
                click(w->toggleButton(Toggle::PointConversion));
            else
                QTest::mouseClick(w->box(Box::MatchWin), Qt::LeftButton);
        };

        // Message 3 is the question whether to delete, answered with OK. What follows is the
        // refusal in place of the report, so the numbers shown are 3 and 0.
        program.prompter.expect(3, Prompter::Answer::Ok).expect(0);
        {
            FullDiskFor full(QStringLiteral("kamp.dat"));
            act();
        }
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.prompter.shownNumbers(), (QList<int>{3, 0}));
        QCOMPARE(program.prompter.shown().constLast().text,
                 qt_error_string(ENOSPC) + QStringLiteral("\rNothing has been changed."));
        QCOMPARE(folderSnapshot(program.folders.dataFolder()), files);
        QCOMPARE(program.session.data().matches.value(1, MatchTable::GamesWonA, 1), 2);
        QCOMPARE(program.session.data().roundStatus.resultsRound, 1);
        QCOMPARE(w->box(Box::PointConversion)->text(), conversion);

        program.prompter.reset();
        bool deletedOnDisk = false;
        // The callback reads the folder at the moment the report is shown. This is what proves the
        // order: had the files been written after the message, the result would still be on disk
        // here and deletedOnDisk would stay false.
        program.prompter.whenShown([&](const ScriptedPrompter::Shown &shown) {
            const Result<TournamentData> disk = program.reloaded();
            if (shown.number == told)
                deletedOnDisk = disk && !disk->matches.hasResult(1, 1) && disk->roundStatus.resultsRound == 0;
        });
        program.prompter.expect(3, Prompter::Answer::Ok).expect(told);
        act();
        // The callback refers to local variables of this test, so it is taken out as soon as the
        // action is over.
        program.prompter.whenShown({});
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QVERIFY(deletedOnDisk);
        // The log is looked at after the successful attempt. The folder comparison above has
        // already shown that the refused one added no line.
        QVERIFY(readFile(program.session.tournamentFile(QStringLiteral("log.dat")))
                    .contains("All match results entered for round 1 were deleted "));
    }

    // Save and exit with the results window open and a result entered in
    // it: "Setup saved", then the results window, closed to be rebuilt,
    // cannot save its round: the refusal is told once, saying that what was
    // saved before stands, and the records are what the files hold.
    void aRefusalAfterTheSetupWasSavedIsToldOnce()
    {
        TournamentData d = swiss(8, 5, 0, 1);
        d.matches.setValue(1, MatchTable::GamesWonA, 1, 2);
        d.schedule.setMatchPoints(1, 1, 3);
        d.roundStatus.resultsRound = 1;
        Program program(d);
        QVERIFY(program.opened);
        // This object brings the results commands to the main window, so it must exist before
        // kamp_res is run and stay alive as long as the window is used.
        ResultsCommands results(*program.window, program.session, program.random, program.lifecycle->host(),
                                &program.clock);
        program.window->show();
        program.window->runCommand(QStringLiteral("kamp_res"));
        QWidget *resultsWindow = openChildForm(*program.window, QStringLiteral("frmResult"));
        QVERIFY(resultsWindow != nullptr);
        // Types by keys, as the results window takes its input, after emptying the box so that a
        // value already there isn't added to.
        const auto typeInto = [resultsWindow](const char *box, const QString &text) {
            auto *edit = resultsWindow->findChild<QLineEdit *>(QString::fromLatin1(box));
            QVERIFY2(edit != nullptr, box);
            edit->clear();
            QTest::keyClicks(edit, text);
        };
        typeInto("Text2", QStringLiteral("2"));
        typeInto("Text3", QStringLiteral("2"));
        typeInto("Text4", QStringLiteral("1"));
        // Return enters the line: table 2 with 2-1, beside the 2-0 at table 1 that came with the
        // tournament. It is now in the records, while the round itself hasn't been saved to
        // kamp.dat by this window.
        QTest::keyClick(resultsWindow->findChild<QLineEdit *>(QStringLiteral("Text2")), Qt::Key_Return);
        QVERIFY(program.session.data().matches.hasResult(1, 2));
        // Whatever was shown while the result was entered is dropped, so that the numbers compared
        // below come from the save alone.
        program.prompter.reset();
        SetupWindow *w = program.openSetup();
        type(w, Box::Name, QStringLiteral("Renamed"));
        program.prompter.expect(272).expect(0);
        {
            // Only the match file is refused. The new name goes to fast.dat and is saved, and the
            // refusal doesn't come until the results window tries to save its round.
            FullDiskFor full(QStringLiteral("kamp.dat"));
            save(w);
        }
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.prompter.shownNumbers(), (QList<int>{272, 0}));
        QCOMPARE(program.prompter.shown().constLast().text,
                 qt_error_string(ENOSPC) +
                     QStringLiteral("\rThe last change has not been saved; what was saved before it stands."));
        QCOMPARE(program.storedHeader().name, QStringLiteral("Renamed"));
        // Lists the records that differ from what the files hold. An empty list means that the
        // result which couldn't be saved doesn't linger in the records as if it had been.
        const QStringList unlike = test::recordsUnlikeFiles(program.session);
        QVERIFY2(unlike.isEmpty(), qPrintable(unlike.join(QStringLiteral(", "))));
        QTRY_VERIFY(program.setup() == nullptr);
    }

    // Save and exit that leaves every record as it was (nothing typed, or
    // the name typed over with itself) writes no file and carries out the
    // request: "Setup saved", the window closes. A name changed is written.
    void aSaveThatChangesNothingWritesNothing()
    {
        Program program(swiss(8, 5, 0, 1));
        QVERIFY(program.opened);
        // A first save takes what Setup derives from the settings.
        program.prompter.expect(272);
        save(program.openSetup());
        QTRY_VERIFY(program.setup() == nullptr);
        // The order matters: the two passes that change nothing run first, while the stored name
        // is still the original one. The pass that renames the tournament comes last.
        for (const QString &name : {QString(), QStringLiteral("Setup test"), QStringLiteral("Renamed")}) {
            qInfo() << "name typed:" << name;
            SetupWindow *w = program.openSetup();
            QVERIFY(w);
            if (!name.isEmpty())
                type(w, Box::Name, name);
            const QByteArray header = program.headerFile();
            int writes = 0;
            // Each file written begins with a Create step, so counting these counts the attempts
            // to write. The seam returns 0, which lets the step go ahead; an error number would
            // refuse it.
            AtomicFileWriter::setStepSeam([&writes](AtomicFileWriter::Step step, const QString &) {
                writes += step == AtomicFileWriter::Step::Create ? 1 : 0;
                return 0;
            });
            program.prompter.expect(272);
            save(w);
            // The seam is global and holds a reference to writes, which ends with this pass of the
            // loop. It is removed before anything else can write.
            AtomicFileWriter::setStepSeam({});
            QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
            QTRY_VERIFY(program.setup() == nullptr);
            const bool renamed = name == QStringLiteral("Renamed");
            // Two checks that complete each other: the count shows a file written again with the
            // same bytes, and the comparison shows that the rename really reached the header.
            QCOMPARE(writes > 0, renamed);
            QCOMPARE(program.headerFile() == header, !renamed);
            QCOMPARE(program.storedHeader().name, renamed ? name : QStringLiteral("Setup test"));
            QCOMPARE(test::recordsUnlikeFiles(program.session), QStringList());
        }
    }

    void loweringTheRoundsBelowAPairedRound_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("OK drops the pairing") << true;
        QTest::newRow("Cancel keeps the rounds") << false;
    }
    void loweringTheRoundsBelowAPairedRound()
    {
        QFETCH(bool, confirm);
        // Five of seven rounds are completed and round 6 is paired without results. Lowering to 5
        // keeps the completed rounds and leaves the pairing of round 6 above the new limit.
        Program program(swiss(8, 7, 5, 6));
        QVERIFY(program.opened);
        SetupWindow *w = program.openSetup();
        type(w, Box::Rounds, QStringLiteral("5"));
        // 265 asks about the pairing and 268 reports that it is gone. Cancel refuses just the new
        // number of rounds: the save goes on and ends with "Setup saved" in both rows.
        program.prompter.expect(265, confirm ? Prompter::Answer::Ok : Prompter::Answer::Cancel);
        if (confirm)
            program.prompter.expect(268);
        program.prompter.expect(272);
        save(w);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        const TournamentData &s = program.session.data();
        if (confirm) {
            QCOMPARE(s.roundStatus.currentRound, 5);
            QCOMPARE(s.header.rounds, 5);
            QCOMPARE(program.storedHeader().rounds, 5);
            // The table entries of round 6 are cleared as well, not merely the round counter.
            // Otherwise the pairing could turn up again once the rounds are raised.
            QCOMPARE(s.matches.value(6, MatchTable::TableUsed, 1), 0);
        } else {
            QCOMPARE(s.roundStatus.currentRound, 6);
            QCOMPARE(s.header.rounds, 7);
        }
    }

    // Rounds lowered below the paired round, OK: the pairing's deletion is
    // written by a unit of its own and told; the rest of the save refused
    // says that what was saved before it stands. The window stays with what
    // was typed, and the records are what the files hold.
    void aSaveRefusedAfterTheDeletedPairingSaysThatItStands()
    {
        Program program(swiss(8, 7, 5, 6));
        QVERIFY(program.opened);
        // The points the opening ranked by are held in memory only.
        const QStringList unlikeAtOpening = test::recordsUnlikeFiles(program.session);
        SetupWindow *w = program.openSetup();
        type(w, Box::Rounds, QStringLiteral("5"));
        program.prompter.expect(265, Prompter::Answer::Ok).expect(268).expect(0);
        {
            // The deletion of the pairing doesn't need fast.dat and gets through. The header with
            // the new number of rounds does need it and is refused, which splits the save exactly
            // between its two parts.
            FullDiskFor full(QStringLiteral("fast.dat"));
            save(w);
        }
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.prompter.shownNumbers(), (QList<int>{265, 268, 0}));
        QCOMPARE(program.prompter.shown().constLast().text,
                 qt_error_string(ENOSPC) +
                     QStringLiteral("\rThe last change has not been saved; what was saved before it stands."));
        const Result<TournamentData> disk = program.reloaded();
        QVERIFY(disk);
        // On disk the current round is 5 and the header still says 7 rounds. Both are valid
        // together: round 6 is simply not paired yet.
        QCOMPARE(disk->roundStatus.currentRound, 5);
        QCOMPARE(disk->header.rounds, 7);
        // Compared with the list taken at the opening and not with an empty one, because some
        // differences were there before Setup did anything.
        QCOMPARE(test::recordsUnlikeFiles(program.session), unlikeAtOpening);
        QCOMPARE(program.setup(), w);
        QCOMPARE(w->box(Box::Rounds)->text(), QStringLiteral("5"));
    }

    // Rounds lowered below the paired round, OK, and a later step stopping
    // at its box: the deletion stands, written and told, while nothing of
    // the steps stands in the records that the files do not hold; the window
    // keeps what was typed, and its next Save and exit saves it.
    void aStopAfterTheDeletedPairingLeavesTheRecordsAsTheFiles()
    {
        Program program(swiss(8, 7, 5, 6));
        QVERIFY(program.opened);
        const QStringList unlikeAtOpening = test::recordsUnlikeFiles(program.session);
        SetupWindow *w = program.openSetup();
        // Three valid changes and one wrong start table. The x is found after the deletion has
        // been written, so the name and the 40 players have to be kept out of the records although
        // they passed.
        type(w, Box::Rounds, QStringLiteral("5"));
        type(w, Box::Name, QStringLiteral("Renamed"));
        type(w, Box::MaxPlayers, QStringLiteral("40"));
        type(w, Box::StartTable, QStringLiteral("x"));
        // The stop itself has no message; after the question and the report of the deletion just
        // the focus moves to the wrong box.
        program.prompter.expect(265, Prompter::Answer::Ok).expect(268);
        save(w);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.setup(), w);
        QCOMPARE(w->focusWidget(), static_cast<QWidget *>(w->box(Box::StartTable)));
        const Result<TournamentData> disk = program.reloaded();
        QVERIFY(disk);
        QCOMPARE(disk->roundStatus.currentRound, 5);
        QCOMPARE(program.session.data().roundStatus.currentRound, 5);
        // The whole header is compared with the one on disk, so a field taken over by a step
        // before the stop would be found, whichever it is.
        QCOMPARE(program.session.data().header, program.storedHeader());
        QCOMPARE(program.session.data().roundStatus.maxPlayers, disk->roundStatus.maxPlayers);
        QCOMPARE(test::recordsUnlikeFiles(program.session), unlikeAtOpening);
        QCOMPARE(w->box(Box::Name)->text(), QStringLiteral("Renamed"));

        type(w, Box::StartTable, QStringLiteral("1"));
        // No question this time: the pairing of round 6 is already gone, so 5 rounds conflict with
        // nothing. The name, the rounds and the 40 players all come from the boxes as typed
        // earlier.
        program.prompter.expect(272);
        save(w);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.storedHeader().name, QStringLiteral("Renamed"));
        QCOMPARE(program.storedHeader().rounds, 5);
        QCOMPARE(program.reloaded()->roundStatus.maxPlayers, 40);
    }

    // Four rounds are completed and 2 is typed. Unlike a number out of range, this one isn't
    // refused: the save ends normally and the 7 rounds stay, so results already played can't be
    // cut off here.
    void roundsBelowTheCompletedOnesAreIgnored()
    {
        Program program(swiss(8, 7, 4));
        QVERIFY(program.opened);
        SetupWindow *w = program.openSetup();
        type(w, Box::Rounds, QStringLiteral("2"));
        program.prompter.expect(272);
        save(w);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.session.data().header.rounds, 7);
    }

    void startTableBetweenRoundsIsKeptPerRound()
    {
        Program program(swiss(8, 7, 3));
        QVERIFY(program.opened);
        SetupWindow *w = program.openSetup();
        type(w, Box::StartTable, QStringLiteral("101"));
        program.prompter.expect(1358).expect(272);
        save(w);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        const TournamentData &s = program.session.data();
        QCOMPARE(s.tableStarts.count(), 8);
        // Three rounds are completed, so the change counts from round 4. The table starts hold
        // offsets: 101 typed means 100 tables skipped, and rounds 1 to 3 keep 0. There are eight
        // entries because the tables have room for eight rounds, one more than will be played.
        const QList<int> expected = {0, 0, 0, 100, 100, 100, 100, 100};
        for (int r = 1; r <= 8; ++r)
            QCOMPARE(s.tableStarts[r], expected[r - 1]);
        // The common offset in the header stays 0 and a flag points to the starts by round. If the
        // offset were changed too, the tables of the completed rounds would get new numbers.
        QCOMPARE(s.header.tableOffset, 0);
        QVERIFY(s.header.tableStartsByRound);
        QVERIFY(QFile::exists(s.files.tableStarts));
        // The message is put together from two catalogue texts with the first round concerned, 4,
        // and the table as typed, 101, not the offset 100.
        QCOMPARE(program.prompter.shown().first().text,
                 program.message(1358) + QStringLiteral(" 4") + program.message(1518) + QStringLiteral("101"));
    }

    // The start table kept per round from the next round on is told only
    // once the files hold it: with the table starts or the header refused,
    // the refusal is all the organiser hears, and the files are as before.
    void startTableKeptPerRoundIsToldOnceWritten_data()
    {
        // Two files are written for this change, the table starts and the header that points to
        // them. Each row refuses one of them.
        QTest::addColumn<QString>("refused");
        QTest::newRow("table starts refused") << QStringLiteral("dtab.dat");
        QTest::newRow("header refused") << QStringLiteral("fast.dat");
    }
    void startTableKeptPerRoundIsToldOnceWritten()
    {
        QFETCH(QString, refused);
        Program program(swiss(8, 7, 3));
        QVERIFY(program.opened);
        const QByteArray header = program.headerFile();
        SetupWindow *w = program.openSetup();
        type(w, Box::StartTable, QStringLiteral("101"));
        program.prompter.expect(0);
        {
            FullDiskFor full(refused);
            save(w);
        }
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        // No 1358 among the messages: the notice about the new start must not be heard for a
        // change that wasn't stored.
        QCOMPARE(program.prompter.shownNumbers(), QList<int>{0});
        QCOMPARE(program.prompter.shown().constLast().text,
                 qt_error_string(ENOSPC) + QStringLiteral("\rNothing has been changed."));
        QCOMPARE(program.headerFile(), header);
        // Must hold in both rows. With the header refused, a file of table starts already written
        // has to be taken away again, as the header doesn't refer to it.
        QVERIFY(!QFile::exists(program.session.data().files.tableStarts));
        QCOMPARE(program.setup(), w);
    }

    // A changed bye value re-scores the byes already given and the standings.
    void byeChangeRescoresTheByes_data()
    {
        QTest::addColumn<QString>("bye");
        QTest::addColumn<int>("stored");
        QTest::newRow("bye 5") << "5" << 5;
        QTest::newRow("bye 40 is set back") << "40" << 3;
    }
    void byeChangeRescoresTheByes()
    {
        QFETCH(QString, bye);
        QFETCH(int, stored);
        // With nine players and two completed rounds, player 9 has had the bye twice at 3 points
        // each.
        Program program(swiss(9, 5, 2));
        QVERIFY(program.opened);
        SetupWindow *w = program.openSetup();
        // The bye box can be unlocked although rounds are completed, and is checked to be open
        // before the value is typed.
        unlockPoints(w);
        QVERIFY(!w->box(Box::Bye)->isReadOnly());
        type(w, Box::Bye, bye);
        // 271 asks before byes already given are scored again. It comes for the 40 as well,
        // although that value is then set back to the old 3; a text that is no number is stopped
        // at the box instead.
        program.prompter.expect(271).expect(272);
        save(w);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        const TournamentData &s = program.session.data();
        QCOMPARE(s.header.byePoints, stored);
        QCOMPARE(program.storedHeader().byePoints, stored);
        QCOMPARE(s.schedule.matchPoints(1, 9), stored == 5 ? 5 : 3);
        QCOMPARE(s.schedule.matchPoints(2, 9), stored == 5 ? 5 : 3);
        if (stored == 5) {
            // Two byes at 5 points make 10. The standings have to be counted again in the same
            // save, or the player would keep the 6 points from before.
            QCOMPARE(s.players[9].points, 10);
            // skem.dat carries the new points.
            const Result<TournamentData> loaded = program.reloaded();
            QVERIFY(loaded);
            QCOMPARE(loaded.value().schedule.matchPoints(2, 9), 5);
        }
    }

    void cancelledByeQuestionSavesNothing()
    {
        Program program(swiss(9, 5, 2));
        QVERIFY(program.opened);
        SetupWindow *w = program.openSetup();
        unlockPoints(w);
        type(w, Box::Bye, QStringLiteral("5"));
        // Cancel stops the whole save, and there is no "Setup saved" after it. The box returns to
        // the stored 3, so the next save doesn't ask again.
        program.prompter.expect(271, Prompter::Answer::Cancel);
        save(w);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(w->box(Box::Bye)->text(), QStringLiteral("3"));
        QCOMPARE(program.setup(), w);
        QCOMPARE(program.session.data().schedule.matchPoints(1, 9), 3);
    }

    // Saving takes the tiebreaker system from the format through the shared
    // format table, and never turns tiebreaker points into win percentage.
    void savingSetsTheTiebreakerSystemFromTheFormat_data()
    {
        // The columns are the format code, the system stored before and the one expected after the
        // save. The two systems are equal in these rows, so a save that put another system in
        // place of a fitting one would fail here.
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("system");
        QTest::newRow("Runeveil") << 16 << 1 << 1;
        QTest::newRow("74 points difference") << 74 << 3 << 3;
        QTest::newRow("76 tiebreaker points") << 76 << 2 << 2;
        QTest::newRow("82 tiebreaker points") << 82 << 2 << 2;
        QTest::newRow("no format, tiebreaker points stay") << 0 << 2 << 2;
    }
    void savingSetsTheTiebreakerSystemFromTheFormat()
    {
        QFETCH(int, format);
        QFETCH(int, before);
        QFETCH(int, system);
        TournamentData d = swiss(8, 5, 0);
        d.header.sanctioned = 1;
        d.header.formatCode = format;
        d.header.tiebreakerSystem = before;
        // A sanctioned tournament needs its number for the save to go through. It is compared at
        // the end as well, since it passes through a box of the window and must come back
        // unchanged.
        d.header.sanctioningNumber = QStringLiteral("01-02-123456");
        d.header.numberingSystem = QStringLiteral("PIN");
        Program program(d);
        QVERIFY(program.opened);
        SetupWindow *w = program.openSetup();
        program.prompter.expect(272);
        save(w);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.storedHeader().tiebreakerSystem, system);
        QCOMPARE(program.storedHeader().sanctioningNumber, QStringLiteral("01-02-123456"));
    }

    void singleEliminationSavesByeOne()
    {
        // A knockout tournament with a bye of 0 in its files, which differs from the 1 that Setup
        // would store. This makes visible whether a save has written or not.
        TournamentData d = swiss(8, 3, 0);
        d.header.singleElimination = true;
        d.header.matchPointSystem = 0;
        d.header.tiebreakerSystem = 0;
        d.header.byePoints = 0;
        Program program(d);
        QVERIFY(program.opened);
        // Saved with nothing changed in it, Setup writes nothing: the files
        // keep what they hold, the bye included.
        const QMap<QString, QByteArray> files = folderSnapshot(program.folders.dataFolder());
        SetupWindow *w = program.openSetup();
        QVERIFY(w->box(Box::Rounds)->isReadOnly());
        QCOMPARE(w->box(Box::GameWin)->text(), QStringLiteral("0"));
        program.prompter.expect(272);
        save(w);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QVERIFY(folderSnapshot(program.folders.dataFolder()) == files);
        QCOMPARE(program.storedHeader().byePoints, 0);

        // A save of something changed takes the bye of one.
        w = program.openSetup();
        // One changed field is enough for the header to be written, and the bye goes along with
        // it. The first save ran through the same window and left the 0 alone.
        type(w, Box::Name, QStringLiteral("Knockout"));
        program.prompter.expect(272);
        save(w);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.storedHeader().byePoints, 1);
        QCOMPARE(program.storedHeader().name, QStringLiteral("Knockout"));
    }

    // The toggles beside rows 19 to 23 rewrite fast.dat at once; Cancel keeps it.
    void immediateTogglesWriteAtOnce_data()
    {
        // Shared with the test of the refused toggles, so a row added here must suit both. Each
        // toggle needs a row in toggleRow and a case in the switch below, where an unknown one
        // fails the test.
        QTest::addColumn<int>("toggle");
        QTest::newRow("name order") << int(Toggle::NameOrder);
        QTest::newRow("print player numbers") << int(Toggle::PrintNumbers);
        QTest::newRow("coverage files") << int(Toggle::Coverage);
        QTest::newRow("pro flag") << int(Toggle::ProFlag);
        QTest::newRow("country codes") << int(Toggle::CountryCodes);
    }
    void immediateTogglesWriteAtOnce()
    {
        QFETCH(int, toggle);
        TournamentData d = swiss(8, 5, 0);
        d.header.sanctioned = 1;
        d.header.formatCode = 16;
        d.header.coverageFiles = true;
        d.header.useCountryCodes = true;
        // A pro flag other than 0 and 1, and a value in the neighbouring field. Switching the pro
        // flag on must bring the 5 to 1 and leave the 3 alone.
        d.players[2].proFlag = 5;
        d.players[2].groupOrSeat = 3;
        Program program(d);
        QVERIFY(program.opened);
        SetupWindow *w = program.openSetup();
        QVERIFY(!w->toggleButton(Toggle(toggle))->isHidden());
        const QByteArray before = program.headerFile();
        // A copy, because the click changes the session's header. The case for player numbers
        // compares with this old value.
        const TournamentHeader old = program.session.data().header;
        click(w->toggleButton(Toggle(toggle)));
        QVERIFY(program.headerFile() != before);
        const TournamentHeader stored = program.storedHeader();
        switch (Toggle(toggle)) {
        case Toggle::NameOrder:
            QCOMPARE(stored.nameOrder, 0);
            // The new order reaches the display names of the players, in the records and in the
            // players file. Had only the header been written, names and order would disagree after
            // the next opening.
            QCOMPARE(program.session.data().players[3].displayName, QStringLiteral("First3 Last3"));
            QVERIFY(readFile(program.session.data().files.players).contains("\"First3 Last3\""));
            QCOMPARE(w->box(Box::NameOrder)->text(), program.message(984));
            break;
        case Toggle::PrintNumbers:
            // The flag is 0 or 1, so 1 minus the old value is the other one, whatever the
            // tournament started with.
            QCOMPARE(stored.printPlayerNumbers, 1 - old.printPlayerNumbers);
            break;
        case Toggle::Coverage:
            QVERIFY(!stored.coverageFiles);
            QVERIFY(!program.session.menus().isVisible(QStringLiteral("mnu_mqmf")));
            break;
        case Toggle::ProFlag:
            QCOMPARE(stored.useProFlag, 1);
            // Only the pro flag is normalised; the age group stays.
            QCOMPARE(program.session.data().players[2].proFlag, 1);
            QCOMPARE(program.session.data().players[2].groupOrSeat, 3);
            QVERIFY(program.session.menus().isVisible(QStringLiteral("mnu_visStilA")));
            break;
        case Toggle::CountryCodes:
            QVERIFY(!stored.useCountryCodes);
            QVERIFY(!program.session.menus().isVisible(QStringLiteral("mnu_cc")));
            break;
        default:
            QFAIL("not an immediate toggle");
        }
        // Cancel is pressed after the toggle has written. The bytes must stay the same: Cancel
        // doesn't take an immediate toggle back, unlike the deferred ones.
        const QByteArray written = program.headerFile();
        press(w, "Command1");
        QVERIFY(program.setup() == nullptr);
        QCOMPARE(program.headerFile(), written);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
    }

    // The sanctioned, pairing-on-enrollment and point-conversion toggles wait
    // for Save in Setup itself: the records keep the header as saved, so no
    // other window's save can write them; Cancel drops them.
    void deferredTogglesWaitForSave()
    {
        Program program(swiss(8, 5, 0));
        QVERIFY(program.opened);
        SetupWindow *w = program.openSetup();
        const QByteArray before = program.headerFile();
        click(w->toggleButton(Toggle::Sanctioned));
        // The window shows the sanctioned state at once, with the event number's row asking for
        // one and the points locked, while the records and the file below still say private.
        QCOMPARE(w->box(Box::Sanctioned)->text(), program.message(178));
        QCOMPARE(w->box(Box::EventId)->text(), program.message(1341));
        QCOMPARE(w->box(Box::GameWin)->text(), QStringLiteral("0"));
        QVERIFY(w->box(Box::MatchWin)->isReadOnly());
        QCOMPARE(program.session.data().header.sanctioned, 0);
        QCOMPARE(program.headerFile(), before);
        // Back to private, the match points return to 3 and are open for editing. unlockPoints
        // relies on this effect.
        click(w->toggleButton(Toggle::Sanctioned));
        QVERIFY(!w->box(Box::MatchWin)->isReadOnly());
        QCOMPARE(w->box(Box::MatchWin)->text(), QStringLiteral("3"));
        // Cancel after typing: the header as stored.
        click(w->toggleButton(Toggle::Sanctioned));
        type(w, Box::Name, QStringLiteral("Renamed"));
        press(w, "Command1");
        QVERIFY(program.setup() == nullptr);
        // The toggle was left on by an odd number of clicks and a name was typed, so Cancel has
        // two things to drop. Neither may have reached the records or the file.
        QCOMPARE(program.session.data().header.sanctioned, 0);
        QCOMPARE(program.session.data().header.name, QStringLiteral("Setup test"));
        QCOMPARE(program.headerFile(), before);

        // Saved, the same toggle takes effect.
        w = program.openSetup();
        click(w->toggleButton(Toggle::Sanctioned));
        type(w, Box::EventId, QStringLiteral("01-02-654321"));
        // This time the number is typed before the save, and both the flag and the number are
        // found in the file.
        program.prompter.expect(272);
        save(w);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.storedHeader().sanctioned, 1);
        QCOMPARE(program.storedHeader().sanctioningNumber, QStringLiteral("01-02-654321"));
    }

    void pairingOnEnrollmentToggle()
    {
        // The tournament has no players. With eight players enrolled the toggle is hidden, as the
        // first test of this class checks.
        TournamentData d = swiss(0, 5, 0);
        d.header.defaultCountry = FileVariant::fromText(QStringLiteral("DK"));
        d.players.clear();
        Program program(d);
        QVERIFY(program.opened);
        SetupWindow *w = program.openSetup();
        QVERIFY(!w->toggleButton(Toggle::PairingOnEnrollment)->isHidden());
        type(w, Box::StartTable, QStringLiteral("7"));
        click(w->toggleButton(Toggle::PairingOnEnrollment));
        QCOMPARE(w->box(Box::PairingOnEnrollment)->text(), program.message(178));
        // Switching it on sets the start table back to 1, over the 7 just typed. The records don't
        // change yet, since this toggle waits for the save.
        QCOMPARE(w->box(Box::StartTable)->text(), QStringLiteral("1"));
        QCOMPARE(program.session.data().header.pairingOnEnrollment, 0);
        program.prompter.expect(272);
        save(w);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.storedHeader().pairingOnEnrollment, 1);
        // After the save one results command takes the place of the other in the menus. Both are
        // checked, so that the organiser never has the two side by side.
        QVERIFY(program.session.menus().isVisible(QStringLiteral("mnu_kampres2")));
        QVERIFY(!program.session.menus().isVisible(QStringLiteral("kamp_res")));
    }

    // Pairing on enrollment reserves a placeholder record for every player
    // number once the players window is left. Switching it off gives those
    // numbers back: the players file goes, enrollment starts again at
    // number 1 and the switch stays within reach.
    void pairingOnEnrollmentOffGivesTheReservedNumbersBack()
    {
        TournamentData d = swiss(0, 5, 0);
        d.players.clear();
        d.header.pairingOnEnrollment = 1;
        // All numbers up to the capacity are filled with deleted placeholders, so the list is full
        // although nobody is enrolled. A check that simply counted the records would take this for
        // a tournament with players and hide the toggle.
        for (int n = 1; n <= PlayerCapacity; ++n) {
            PlayerRecord placeholder;
            placeholder.status = PlayerStatus::Deleted;
            placeholder.code = QStringLiteral(" ");
            d.players.append(placeholder);
        }
        Program program(d);
        QVERIFY(program.opened);
        QVERIFY(QFile::exists(program.session.data().files.players));
        SetupWindow *w = program.openSetup();
        QVERIFY(!w->toggleButton(Toggle::PairingOnEnrollment)->isHidden());
        click(w->toggleButton(Toggle::PairingOnEnrollment));
        QCOMPARE(w->box(Box::PairingOnEnrollment)->text(), program.message(179));
        program.prompter.expect(272);
        save(w);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        // The numbers are given back in three places: the records, the data read again, and the
        // players file, which is removed instead of being written empty.
        QCOMPARE(program.session.data().playerCount(), 0);
        const Result<TournamentData> reread = program.reloaded();
        QVERIFY(reread);
        QCOMPARE(reread->header.pairingOnEnrollment, 0);
        QCOMPARE(reread->playerCount(), 0);
        QVERIFY(!QFile::exists(program.session.data().files.players));
        QVERIFY(program.setup() == nullptr);
        // Setup is opened a second time, since the window reads the tournament afresh. The toggle
        // must be there again, so the switch can be made in both directions.
        w = program.openSetup();
        QVERIFY(w != nullptr);
        QVERIFY(!w->toggleButton(Toggle::PairingOnEnrollment)->isHidden());
    }

    void pointConversionBeforeAndAfterResults()
    {
        // Round 1 paired, results entered: the question, then round 1's results go.
        TournamentData d = swiss(8, 5, 0, 1);
        d.header.matchPointSystem = 0;
        d.header.tiebreakerSystem = 0;
        d.header.gameWinPoints = 3;
        d.header.gameDrawPoints = 1;
        d.matches.setValue(1, MatchTable::GamesWonA, 1, 2);
        // Two games won at 3 points each give 6. The deletion has to take the games away with the
        // points, or the result would be scored again under the new system.
        d.schedule.setMatchPoints(1, 1, 6);
        d.roundStatus.resultsRound = 1;
        Program program(d);
        QVERIFY(program.opened);
        SetupWindow *w = program.openSetup();
        // 3 is the question and 302 the report. The results go at once, while the new scoring
        // system waits for the save; the checks below follow these two halves separately.
        program.prompter.expect(3, Prompter::Answer::Ok).expect(302);
        click(w->toggleButton(Toggle::PointConversion));
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.session.data().matches.value(1, MatchTable::GamesWonA, 1), 0);
        QCOMPARE(w->box(Box::PointConversion)->text(), program.message(178));
        QCOMPARE(w->box(Box::MatchWin)->text(), QStringLiteral("3"));
        QCOMPARE(w->box(Box::Bye)->text(), QStringLiteral("3"));
        // The scoring system waits in Setup for Save and exit: the records
        // score under the one saved meanwhile.
        QCOMPARE(program.session.data().header.matchPointSystem, 0);
        QCOMPARE(program.storedHeader().matchPointSystem, 0);
        // The coverage function is off until the window opens again.
        QVERIFY(w->toggleButton(Toggle::Coverage)->isHidden());
        program.prompter.expect(272);
        save(w);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.storedHeader().matchPointSystem, 1);
        QCOMPARE(program.session.data().header.matchPointSystem, 1);

        // After a completed round the scoring system stays: no toggle.
        Program later(swiss(8, 5, 1));
        QVERIFY(later.opened);
        // Changed in the records after the opening, so that the completed round from swiss stays
        // as it is. Setup takes its rows from the records when it opens and sees game points here.
        later.session.mutableData().header.matchPointSystem = 0;
        SetupWindow *x = later.openSetup();
        QVERIFY(x->toggleButton(Toggle::PointConversion)->isHidden());
        QVERIFY(x->box(Box::GameWin)->isReadOnly());
    }

    // A private tournament on game points with round 1 completed: making it
    // sanctioned would count match points from round 2 on while round 1's
    // winners keep their game points. The sanctioned toggle is refused as
    // the point conversion toggle is there (296/298), its rows stay, and
    // Save and exit leaves the tournament private on game points, in the
    // files as read again.
    void theSanctionedToggleKeepsGamePointsOnceARoundIsCompleted()
    {
        // Table t has player t in its first seat, so players 1 to 4 won round 1. Each gets 6
        // points, two games at 3, in place of the 3 match points that swiss gave.
        TournamentData d = swiss(8, 5, 1);
        d.header.matchPointSystem = 0;
        d.header.tiebreakerSystem = 0;
        d.header.gameWinPoints = 3;
        d.header.gameDrawPoints = 1;
        for (int t = 1; t <= 4; ++t)
            d.schedule.setMatchPoints(1, t, 6);
        Program program(d);
        QVERIFY(program.opened);
        SetupWindow *w = program.openSetup();
        const QString gameWin = w->box(Box::GameWin)->text();
        // The toggle is there and can be pressed but does nothing except explain itself. Its text
        // is made of two catalogue messages, one to a line.
        program.prompter.expect(296);
        click(w->toggleButton(Toggle::Sanctioned));
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.prompter.shown().constLast().text,
                 program.message(296) + QStringLiteral("\r") + program.message(298));
        QCOMPARE(w->box(Box::Sanctioned)->text(), program.message(179));
        QCOMPARE(w->box(Box::PointConversion)->text(), program.message(179));
        QCOMPARE(w->box(Box::GameWin)->text(), gameWin);
        // A save after the refusal must succeed and change nothing about the scoring. If the
        // window had kept the toggle's state inside, it would be written now.
        program.prompter.expect(272);
        save(w);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        const Result<TournamentData> saved = program.reloaded();
        QVERIFY(saved);
        // Checked in the data read from disk: still private, still on game points, and the winner
        // of table 1 still with 6.
        QCOMPARE(saved.value().header.sanctioned, 0);
        QCOMPARE(saved.value().header.matchPointSystem, 0);
        QCOMPARE(saved.value().schedule.matchPoints(1, 1), 6);
    }

    // A click in a point box once results count.
    void latePointChange_data()
    {
        // Message 0 stands for a refusal by beep alone. focusCancel says whether the focus is
        // expected to move to the Cancel button, away from the box that can't be changed.
        QTest::addColumn<bool>("sanctioned");
        QTest::addColumn<int>("completed");
        QTest::addColumn<int>("paired");
        QTest::addColumn<int>("message");
        QTest::addColumn<bool>("focusCancel");
        QTest::newRow("sanctioned") << true << 0 << 1 << 0 << true;
        QTest::newRow("round 1 with results") << false << 0 << 1 << 3 << false;
        QTest::newRow("round 2 paired") << false << 1 << 2 << 309 << true;
    }
    void latePointChange()
    {
        QFETCH(bool, sanctioned);
        QFETCH(int, completed);
        QFETCH(int, paired);
        QFETCH(int, message);
        QFETCH(bool, focusCancel);
        TournamentData d = swiss(8, 5, completed, paired);
        d.header.sanctioned = sanctioned ? 1 : 0;
        d.header.formatCode = 16;
        d.roundStatus.resultsRound = 1;
        // In the rows without a completed round a single result is entered at table 1. In the row
        // with round 1 completed the results are already there from swiss.
        if (completed == 0)
            d.matches.setValue(1, MatchTable::GamesWonA, 1, 2);
        Program program(d);
        QVERIFY(program.opened);
        program.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(program.window));
        SetupWindow *w = program.openSetup();
        if (message == 3)
            program.prompter.expect(3, Prompter::Answer::Ok).expect(308);
        else if (message != 0)
            program.prompter.expect(message);
        // A click and not a setText, because the question belongs to entering the box. The window
        // had to be exposed for this and for the focus check below.
        QTest::mouseClick(w->box(Box::MatchWin), Qt::LeftButton);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        // After question 3 the results are gone and nothing beeps by requirement. In the other two
        // rows the points stay locked, and the beep is what tells the organiser.
        if (message == 3)
            QCOMPARE(program.session.data().matches.value(1, MatchTable::GamesWonA, 1), 0);
        else
            QVERIFY(program.prompter.beeps() > 0);
        // The focus may move through a posted event after the click has returned, so the check
        // waits for it.
        if (focusCancel)
            QTRY_VERIFY(w->findChild<QPushButton *>(QStringLiteral("Command1"))->hasFocus());
    }

    void countryCodesNeedADefaultCountry()
    {
        TournamentData d = swiss(8, 5, 0);
        d.header.defaultCountry = FileVariant::fromText(QString());
        Program program(d);
        QVERIFY(program.opened);
        SetupWindow *w = program.openSetup();
        const QByteArray before = program.headerFile();
        // Switching the codes on without a default country is refused by a beep, with no message.
        // Neither the records nor the file change, although this toggle otherwise writes at once.
        click(w->toggleButton(Toggle::CountryCodes));
        QVERIFY(program.prompter.beeps() > 0);
        QVERIFY(!program.session.data().header.useCountryCodes);
        QCOMPARE(program.headerFile(), before);
    }

    void nameOrderOfMissingAndLongNames()
    {
        TournamentData d = swiss(4, 5, 0);
        // Player 1 has a blank for a first name. Player 2 has two names of 21 characters each,
        // which with the comma and blank between them make 44 and have to be cut to the 28 that a
        // display name holds.
        d.players[1].firstName = QStringLiteral(" ");
        d.players[2].firstName = QStringLiteral("Maximiliana-Josephine");
        d.players[2].lastName = QStringLiteral("Brookfield-Hargreaves");
        d.header.nameOrder = 0;
        Program program(d);
        QVERIFY(program.opened);
        SetupWindow *w = program.openSetup();
        click(w->toggleButton(Toggle::NameOrder));
        // Last name first gives the name, a comma and a blank, then the blank that stands for the
        // first name: two blanks at the end. Pressed again, first name first leaves no blank in
        // front.
        QCOMPARE(program.session.data().players[1].displayName, QStringLiteral("Last1,  "));
        QCOMPARE(program.session.data().players[2].displayName.size(), 28);
        click(w->toggleButton(Toggle::NameOrder));
        QCOMPARE(program.session.data().players[1].displayName, QStringLiteral("Last1"));
    }

    // F10 asks, in the tournament's language, whether to show the access
    // item; No (the default) leaves it hidden, Yes shows it, says in words
    // where it is now, and Setup goes.
    void f10RevealsThePasswordItem_data()
    {
        QTest::addColumn<bool>("japanese");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("told");
        QTest::newRow("English") << false << QStringLiteral("Do you wish to make the ZRLSE password menu item visible?")
                                 << QStringLiteral("The item \"%1\" is now shown in the %2 menu.");
        QTest::newRow("Japanese") << true << QStringLiteral("ZRLSE パスワードのメニュー項目を表示しますか？")
                                  << QStringLiteral("「%1」を%2メニューに表示しました。");
    }
    void f10RevealsThePasswordItem()
    {
        QFETCH(bool, japanese);
        QFETCH(QString, question);
        QFETCH(QString, told);
        Program program(swiss(8, 5, 0), japanese);
        QVERIFY(program.opened);
        // Makes sure that the language was really taken from the tournament. Otherwise the
        // Japanese row could fail later for a reason that is hard to see.
        QCOMPARE(program.session.context().language, japanese ? 2 : 1);
        QVERIFY(!program.session.menus().isVisible(QStringLiteral("mnu_pw")));
        SetupWindow *w = program.openSetup();
        // The first press is answered with No. The menu item stays hidden and Setup stays open, so
        // the second press runs in the same window.
        program.prompter.expect(0, Prompter::Answer::No);
        QTest::keyClick(w, Qt::Key_F10);
        QVERIFY(!program.session.menus().isVisible(QStringLiteral("mnu_pw")));
        QCOMPARE(program.setup(), w);
        QCOMPARE(program.prompter.shown().last().text, question);
        QCOMPARE(program.prompter.shown().last().defaultAnswer, std::optional(Prompter::Answer::No));
        program.prompter.expect(0, Prompter::Answer::Yes).expect(0);
        QTest::keyClick(w, Qt::Key_F10);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        // The item and its menu named as the menus show them.
        const auto caption = [&program](int number) {
            QString text = program.window->catalogue().menuCaption(number);
            text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
            return text.remove(QLatin1Char('&')).trimmed();
        };
        // Both captions go in with a single call to arg, which doesn't search the text put in
        // first for further place marks.
        QCOMPARE(program.prompter.shown().last().text, told.arg(caption(105), caption(34)));
        if (!japanese)
            QCOMPARE(told.arg(caption(105), caption(34)),
                     QStringLiteral("The item \"ZRL Special Editor Password\" is now shown in the Perform menu."));
        QVERIFY(program.session.menus().isVisible(QStringLiteral("mnu_pw")));
        QVERIFY(program.setup() == nullptr);
    }

    // A name the files cannot hold (a letter outside the code page, a
    // control character): Save and exit tells it once, naming it, before
    // anything is saved; the header and the records keep the stored name,
    // and Setup stays with the name typed, the focus in its box.
    void aNameTheFilesCannotHoldIsToldOnce_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("a letter outside the code page") << QStringLiteral("Omega \u03A9 Open");
        QTest::newRow("a control character") << QStringLiteral("Bell \u0007 Open");
    }
    void aNameTheFilesCannotHoldIsToldOnce()
    {
        // Typed through setText, so the character gets into the box whatever its key handling
        // does, and the check at the save has to find it.
        QFETCH(QString, name);
        Program program(swiss(8, 5, 0));
        QVERIFY(program.opened);
        SetupWindow *w = program.openSetup();
        QVERIFY(w);
        // Compared byte by byte after the refusal. The name is one of many fields in the header,
        // and none of them may be written when it can't be stored.
        const QByteArray headerBefore = program.headerFile();
        type(w, Box::Name, name);
        program.prompter.expect(0);
        save(w);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.prompter.shown().size(), 1);
        QVERIFY2(program.prompter.shown().constLast().text.contains(QLatin1String("cannot be stored")),
                 qPrintable(program.prompter.shown().constLast().text));
        QCOMPARE(w->focusWidget(), w->box(Box::Name));
        QCOMPARE(program.headerFile(), headerBefore);
        QCOMPARE(program.session.data().header.name, QStringLiteral("Setup test"));
        QCOMPARE(program.setup(), w);
        QCOMPARE(w->box(Box::Name)->text(), name);
        // Closed now, asked about the name and its work dropped, the
        // tournament keeps its stored name.
        program.prompter.expect(1005, Prompter::Answer::Cancel);
        // Setup is still open with the name that can't be saved, so closing the tournament asks.
        // Cancel in this question gives up the typed work and lets the closing go on, as the check
        // that the session is closed shows.
        program.window->runCommand(QStringLiteral("mnu_q"));
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QVERIFY(!program.session.isOpen());
        const Result<TournamentData> stored = program.reloaded();
        QVERIFY(stored.ok());
        QCOMPARE(stored.value().header.name, QStringLiteral("Setup test"));
    }

    void closingTheTournamentClosesSetup()
    {
        Program program(swiss(8, 5, 0));
        QVERIFY(program.opened);
        QVERIFY(program.openSetup());
        program.window->runCommand(QStringLiteral("mnu_q"));
        // Deferred deletions normally wait for the event loop. They are carried out here by hand,
        // so that the closed window is gone before the checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!program.session.isOpen());
        QVERIFY(program.setup() == nullptr);
        // The number of players is back at the default of an empty record, so the closed
        // tournament's data hasn't stayed behind in the session.
        QCOMPARE(program.session.data().roundStatus.maxPlayers, RoundStatus{}.maxPlayers);
    }

    // Renamed in Setup, the tournament heads every printout with its new
    // name: the random selection, the penalty list and the penalty register
    // as much as the listings.
    void aRenameReachesTheHeadingOfEveryPrintout()
    {
        // Player 2 gets a membership number and, further down, a penalty in the records, which
        // gives the penalty window something to print. Both are test data and don't bear on the
        // heading.
        TournamentData d = swiss(8, 5, 2, 3);
        d.players[2].membershipNumber = FileVariant::fromNumber(12345678);
        Program program(d);
        QVERIFY(program.opened);
        program.session.mutableData().penalties.append({2, QStringLiteral("WARNING03"), QStringLiteral("Tardiness"),
                                                        QStringLiteral("Bo Lind"), QStringLiteral("late")});
        SetupWindow *w = program.openSetup();
        type(w, Box::Name, QStringLiteral("Renamed Open"));
        program.prompter.expect(272);
        save(w);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.storedHeader().name, QStringLiteral("Renamed Open"));

        FakePrinter printer;
        PrinterPreparation preparation(printer, program.prompter, program.window->catalogue());
        // The windows ask for the printer through this function when they need it. It refers to
        // preparation, which is declared before both windows and so outlives them.
        const auto printerOf = [&preparation] { return &preparation; };
        // The font question is scripted once and comes before the first window is built; the
        // printer is the same for all three printouts.
        program.prompter.expectFont(QFont(QStringLiteral("Courier New"), 12));
        RandomSelectionWindow selection({*program.window, program.session, program.random, program.clock, printerOf});
        selection.show();
        click(selection.findChild<QRadioButton *>(QStringLiteral("Option1")));
        QTest::keyClick(&selection, '?');
        click(selection.findChild<QPushButton *>(QStringLiteral("Command1")));

        PenaltyWindow penalties(*program.window, program.session, printerOf);
        penalties.show();
        auto *players = penalties.findChild<QListWidget *>(QStringLiteral("List2"));
        const QList<QListWidgetItem *> second = players->findItems(QStringLiteral("Last2, First2"), Qt::MatchExactly);
        QVERIFY(!second.isEmpty());
        // An item in a list widget is no widget of its own, so the click goes to the viewport at
        // the middle of the item's rectangle. The window has been shown by then, so the list is
        // laid out.
        QTest::mouseClick(players->viewport(), Qt::LeftButton, {}, players->visualItemRect(second.first()).center());
        click(penalties.findChild<QPushButton *>(QStringLiteral("Command9")));
        program.prompter.expect(1597, Prompter::Answer::Ok).expect(1596, Prompter::Answer::Cancel);
        click(penalties.findChild<QPushButton *>(QStringLiteral("Command8")));
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));

        // The count is checked first. With a printout missing, the loop below would pass for those
        // that are there.
        QCOMPARE(printer.printouts.size(), 3); // the selection, the list, the register
        const QString heading = program.context.versionText + QStringLiteral("  Renamed Open ");
        // The heading stands in the second line of each printout's first page. value returns an
        // empty text if the page is shorter, so the check fails with a message and doesn't read
        // past the end.
        for (const QList<QStringList> &printout : printer.printouts)
            QVERIFY2(printout.first().value(1).startsWith(heading), qPrintable(printout.first().value(1)));
    }

    void typedDoubleQuotesBecomeApostrophes()
    {
        Program program(swiss(8, 5, 0));
        QVERIFY(program.opened);
        SetupWindow *w = program.openSetup();
        QLineEdit *name = w->box(Box::Name);
        // Emptied and focused first, then typed key by key. The replacement belongs to typing, and
        // the helper type would go past it.
        name->clear();
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("O\"Neil"));
        QCOMPARE(name->text(), QStringLiteral("O'Neil"));
    }
};

SCV_WINDOW_TEST_MAIN(SetupWindowTest)
#include "SetupWindowTest.moc"
