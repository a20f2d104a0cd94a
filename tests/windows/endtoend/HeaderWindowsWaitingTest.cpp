// Changes the header windows hold until their save, laid down after the
// tournament went on in another window: Setup's point conversion and pairing
// on enrollment, a format picked in the event information, the numbers typed
// by round. However the change is laid down (the window's save, or a closing
// whose question is answered OK), it is checked as its own click would check
// it now, with the same question or refusal, and the files after reopening
// hold what is right. Beside them: the event information's format chosen by
// a click and the keyboard, the windows asked for while an upload waits, and
// Update Pro Flags by File after a closing saved Setup.

#include "common/OvertakenWork.h"
#include "sanctioning/EventNumbers.h"
#include "sanctioning/UploadMessages.h"
#include "windows/endtoend/WaitingScenes.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>

using namespace scv;
using namespace scv::test;
using namespace scv::endtoend;

namespace {

using Answer = Prompter::Answer;

void addApplyingRows(const char *window, const char *save)
{
    QTest::addColumn<int>("way");
    const QList<Applying> ways = applyings(window, save);
    for (int w = 0; w < ways.size(); ++w)
        QTest::addRow("laid down by %s", ways[w].name) << w;
}

// A private Swiss of four on game points (2 a game won, 1 drawn), round 1
// paired, no result entered.
std::function<void(const QString &)> gamePointsRoundOne()
{
    return gamePointsOfFour().roundOnePaired().written();
}

// Table 1's result of round 1 entered in the results window, which is left:
// the match file holds it.
void resultEnteredAndLeft(ListingProgram &program)
{
    SCV_DO(firstResultEntered(program));
    pressEscape(program.child(QStringLiteral("frmResult")));
    settleEvents();
    QVERIFY(program.child(QStringLiteral("frmResult")) == nullptr);
    QVERIFY(onDisk(program).matches.hasResult(1, 1));
    QCOMPARE(program.session().data().roundStatus.resultsRound, 1);
}

// A sanctioned Swiss of four in Standard (win percentage), not yet paired.
std::function<void(const QString &)> sanctionedBeforeRoundOne()
{
    return fourPlayers(sanctionedStandard()).written();
}

QString message(ListingProgram &program, int number)
{
    return program.main().catalogue().message(number);
}

// The refusal a waiting change meets: told once, in the click's words and
// saying that nothing was saved.
void refusedInTheClicksWords(ListingProgram &program, int number, const QString &words, int setting)
{
    const ScriptedPrompter::Shown &told = program.prompter.shown().constLast();
    QCOMPARE(told.number, number);
    QCOMPARE(told.text, words + QStringLiteral("\r") +
                            OvertakenWork::settingOvertaken(message(program, setting).trimmed(), false));
}

// Round 1 completed beside Setup, whose save waits with a change the
// completed round no longer allows (the click's setting message `setting`):
// the save is refused as the click now is (296), nothing written, and Setup
// stays open.
void setupSaveRefusedOnceRoundOneIsCompleted(ListingProgram &program, QWidget *setup, int setting)
{
    program.run("kamp_res");
    SCV_DO(enterResult(program, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0")));
    SCV_DO(enterResult(program, QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("2")));
    settleEvents();
    if (QWidget *results = program.child(QStringLiteral("frmResult")))
        pressEscape(results);
    settleEvents();
    SCV_DO(scriptRan(program));
    QCOMPARE(onDisk(program).roundStatus.roundsCompleted, 1);
    const QMap<QString, QByteArray> files = folderSnapshot(program.folders.dataFolder());
    program.prompter.expect(296);
    press(setup, "Command2");
    settleEvents();
    QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
    SCV_DO(refusedInTheClicksWords(program, 296, message(program, 296) + QStringLiteral("\r") + message(program, 298),
                                   setting));
    program.prompter.reset();
    QCOMPARE(folderSnapshot(program.folders.dataFolder()), files);
    QCOMPARE(program.child(QStringLiteral("frmSetup")), setup);
}

// The event information's format list entry of code, chosen by a click.
void clickFormat(ListingProgram &program, int code)
{
    auto *formats = childOf<QListWidget>(program, "cstaff", "List2");
    QVERIFY(formats);
    for (int row = 0; row < formats->count(); ++row) {
        if (formats->item(row)->data(Qt::UserRole).toInt() != code)
            continue;
        formats->scrollToItem(formats->item(row));
        QTest::mouseClick(formats->viewport(), Qt::LeftButton, {},
                          formats->visualItemRect(formats->item(row)).center());
        return;
    }
    QFAIL("no such format");
}

// The same entry double-clicked.
void doubleClickFormat(ListingProgram &program, int code)
{
    auto *formats = childOf<QListWidget>(program, "cstaff", "List2");
    QVERIFY(formats);
    for (int row = 0; row < formats->count(); ++row) {
        if (formats->item(row)->data(Qt::UserRole).toInt() == code) {
            doubleClickLine(formats, row);
            return;
        }
    }
    QFAIL("no such format");
}

// The event information open, its format list `formats`, format 16 clicked
// in it and its questions answered.
void formatSixteenClicked(ListingProgram &program, QWidget *&info, QListWidget *&formats)
{
    SCV_DO(writePlayersAsHeld(program));
    program.run("mnu_chs");
    info = program.child(QStringLiteral("cstaff"));
    QVERIFY(info);
    formats = childOf<QListWidget>(program, "cstaff", "List2");
    SCV_DO(clickFormat(program, 16));
    SCV_DO(scriptRan(program));
}

// Format 16 clicked while Setup holds a change, then the Down key pressed
// three times: the list stands at format 19 and nothing has been asked.
void downFromFormatSixteenToNineteen(ListingProgram &program, QListWidget *formats)
{
    SCV_DO(clickFormat(program, 16));
    QTRY_COMPARE(QApplication::focusWidget(), formats);
    for (int step = 0; step < 3; ++step)
        QTest::keyClick(formats, Qt::Key_Down);
    settleEvents();
    QCOMPARE(formats->currentItem()->data(Qt::UserRole).toInt(), 19);
    QCOMPARE(program.prompter.shownNumbers(), QList<int>{});
}

// Perform > Pairing and the pairing window's Pair: round 1 paired.
void roundOnePairedByF7(ListingProgram &program)
{
    program.run("the_draw");
    QWidget *pairing = program.child(QStringLiteral("frmRunde"));
    QVERIFY(pairing);
    program.prompter.expect(825);
    press(pairing, "Command1");
    settleEvents();
    QCOMPARE(program.session().data().roundStatus.currentRound, 1);
}

QStringList numbersFile(const ListingProgram &program)
{
    const std::optional<EventNumbers> file = EventNumbers::readAsWritten(
        program.folders.dataFolder() + QStringLiteral("/LISTevch.dat"), program.assembly->context().codec);
    return file ? file->entries() : QStringList{QStringLiteral("<no file>")};
}

// The numbers typed in the numbers-by-round window and what the file holds
// once they are laid down after Setup saved beside the window.
struct NumbersScene
{
    const char *name;
    QList<QPair<const char *, QString>> typed;
    QList<QPair<const char *, QString>> setupTyped;
    QStringList file;
};

const QString NewNumber = QStringLiteral("01-02-88888");
const QString PlayoffNumber = QStringLiteral("01-02-77777");
const QString FixtureNumber = QStringLiteral("01-02-12345");

const QList<NumbersScene> &numbersScenes()
{
    static const QList<NumbersScene> table = {
        {"a playoff number, Setup saving a new number",
         {{"Text3", PlayoffNumber}},
         {{"Text14", SavedNumber}},
         {SavedNumber, SavedNumber, SavedNumber, SavedNumber, PlayoffNumber}},
        {"a number from round 3, Setup saving a new number",
         {{"Text1", NewNumber}, {"Text2", QStringLiteral("3")}},
         {{"Text14", SavedNumber}},
         {SavedNumber, SavedNumber, NewNumber, NewNumber, QString()}},
        {"a number from round 5, Setup raising the rounds to 6",
         {{"Text1", NewNumber}, {"Text2", QStringLiteral("5")}},
         {{"ARtxt", QStringLiteral("6")}},
         {FixtureNumber, FixtureNumber, FixtureNumber, FixtureNumber, NewNumber, NewNumber, QString()}},
    };
    return table;
}

} // namespace

class HeaderWindowsWaitingTest : public QObject
{
    Q_OBJECT

private slots:
    // Setup's point conversion toggled on game points before any result;
    // the results window enters one beside it (and is left, or stays open
    // with it). However Setup's change is laid down, the question of a late
    // change of the scoring system is asked as its click now asks it: OK
    // deletes round 1's results with the save of match points, and the files
    // hold both.
    void setupsPointConversionAsksAgainOnceResultsAreEntered_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<bool>("resultsOpen");
        const QList<Applying> ways = applyings("frmSetup", "Command2");
        for (int w = 0; w < ways.size(); ++w) {
            QTest::addRow("laid down by %s", ways[w].name) << w << false;
            QTest::addRow("laid down by %s, the results window open", ways[w].name) << w << true;
        }
    }
    void setupsPointConversionAsksAgainOnceResultsAreEntered()
    {
        QFETCH(int, way);
        QFETCH(bool, resultsOpen);
        const Applying applying = applyings("frmSetup", "Command2")[way];
        const std::unique_ptr<ListingProgram> program = programOn(gamePointsRoundOne());
        QVERIFY(program->isOpen());
        program->run("mnu_su");
        QWidget *setup = program->child(QStringLiteral("frmSetup"));
        QVERIFY(setup);
        press(setup, "PCToggle");
        QCOMPARE(boxOf(*program, "frmSetup", "PCtxt"), message(*program, 178));
        if (resultsOpen)
            SCV_DO(firstResultEntered(*program));
        else
            SCV_DO(resultEnteredAndLeft(*program));
        SCV_DO(scriptRan(*program));

        if (applying.asks)
            program->prompter.expect(1005, Answer::Ok);
        program->prompter.expect(3, Answer::Ok).expect(302).expect(272);
        applying.apply(*program, setup);
        settleEvents();
        SCV_DO(scriptRan(*program));
        QVERIFY(program->child(QStringLiteral("frmSetup")) == nullptr);
        QVERIFY(program->child(QStringLiteral("frmResult")) == nullptr);
        QCOMPARE(program->isOpen(), !applying.closesTheTournament);
        if (program->isOpen())
            QCOMPARE(recordsUnlikeFiles(program->session()), QStringList());
        QVERIFY(fileBytes(*program, "log.dat").contains("All match results entered for round 1 were deleted "));
        // Opened again, with its result journals read.
        const std::unique_ptr<ListingProgram> reopened = reopenedCopy(*program);
        const std::optional<TournamentData> files = recordsOnDisk(reopened->session());
        QVERIFY(files);
        QCOMPARE(files->header.matchPointSystem, 1);
        QVERIFY(!files->matches.hasResult(1, 1));
        QCOMPARE(files->roundStatus.resultsRound, 0);
    }

    // The same question answered Cancel: the change is taken back, nothing
    // is written, the result stays; Setup shows the scoring system as it
    // stands, and its next save keeps it.
    void setupsPointConversionCancelledAtItsSaveIsTakenBack()
    {
        const std::unique_ptr<ListingProgram> program = programOn(gamePointsRoundOne());
        QVERIFY(program->isOpen());
        program->run("mnu_su");
        QWidget *setup = program->child(QStringLiteral("frmSetup"));
        press(setup, "PCToggle");
        SCV_DO(resultEnteredAndLeft(*program));
        SCV_DO(scriptRan(*program));
        const QMap<QString, QByteArray> files = folderSnapshot(program->folders.dataFolder());
        program->prompter.expect(3, Answer::Cancel);
        press(setup, "Command2");
        settleEvents();
        SCV_DO(scriptRan(*program));
        QCOMPARE(folderSnapshot(program->folders.dataFolder()), files);
        QCOMPARE(program->child(QStringLiteral("frmSetup")), setup);
        QCOMPARE(boxOf(*program, "frmSetup", "PCtxt"), message(*program, 179));
        QCOMPARE(boxOf(*program, "frmSetup", "PDWtxt"), QStringLiteral("2"));
        program->prompter.expect(272);
        press(setup, "Command2");
        settleEvents();
        SCV_DO(scriptRan(*program));
        const TournamentData saved = onDisk(*program);
        QCOMPARE(saved.header.matchPointSystem, 0);
        QVERIFY(saved.matches.hasResult(1, 1));
    }

    // The same toggle once round 1 is completed beside it: refused as its
    // click now is (296), nothing written; Setup shows the scoring system
    // as it stands, without the toggle, and its next save keeps it.
    void setupsPointConversionIsRefusedOnceARoundIsCompleted()
    {
        const std::unique_ptr<ListingProgram> program = programOn(gamePointsRoundOne());
        QVERIFY(program->isOpen());
        program->run("mnu_su");
        QWidget *setup = program->child(QStringLiteral("frmSetup"));
        press(setup, "PCToggle");
        SCV_DO(setupSaveRefusedOnceRoundOneIsCompleted(*program, setup, 276));
        QCOMPARE(boxOf(*program, "frmSetup", "PCtxt"), message(*program, 179));
        QVERIFY(setup->findChild<QPushButton *>(QStringLiteral("PCToggle"))->isHidden());
        program->prompter.expect(272);
        press(setup, "Command2");
        settleEvents();
        SCV_DO(scriptRan(*program));
        QCOMPARE(onDisk(*program).header.matchPointSystem, 0);
        QVERIFY(onDisk(*program).matches.hasResult(1, 1));
    }

    // The sanctioned toggle pressed on game points while round 1 is paired;
    // round 1 is completed beside it. Its match points would no longer fit
    // round 1: the save is refused as the toggle's click now is (296),
    // nothing written; Setup shows the tournament private again, and its
    // next save keeps the game points.
    void setupsSanctionedToggleIsRefusedOnceARoundIsCompleted()
    {
        const std::unique_ptr<ListingProgram> program = programOn(gamePointsRoundOne());
        QVERIFY(program->isOpen());
        program->run("mnu_su");
        QWidget *setup = program->child(QStringLiteral("frmSetup"));
        press(setup, "SanctToggle");
        QCOMPARE(boxOf(*program, "frmSetup", "Text13"), message(*program, 178));
        SCV_DO(setupSaveRefusedOnceRoundOneIsCompleted(*program, setup, 291));
        QCOMPARE(boxOf(*program, "frmSetup", "Text13"), message(*program, 179));
        program->prompter.expect(272);
        press(setup, "Command2");
        settleEvents();
        SCV_DO(scriptRan(*program));
        const TournamentData saved = onDisk(*program);
        QCOMPARE(saved.header.sanctioned, 0);
        QCOMPARE(saved.header.matchPointSystem, 0);
        QVERIFY(saved.matches.hasResult(1, 1));
    }

    // Setup's pairing on enrollment toggled on before anyone enrolled; the
    // players window enrols a player beside it. However Setup's change is
    // laid down, it is refused as the toggle is now ("Sorry, too late"),
    // nothing is written, and Setup stays with the row as it stands; its
    // next save goes through without it.
    void setupsPairingOnEnrollmentIsRefusedOncePlayersEnrolled_data() { addApplyingRows("frmSetup", "Command2"); }
    void setupsPairingOnEnrollmentIsRefusedOncePlayersEnrolled()
    {
        QFETCH(int, way);
        const Applying applying = applyings("frmSetup", "Command2")[way];
        const std::unique_ptr<ListingProgram> program = programOn(SmallSwissEvent().written());
        QVERIFY(program->isOpen());
        program->run("mnu_su");
        QWidget *setup = program->child(QStringLiteral("frmSetup"));
        QVERIFY(setup);
        press(setup, "POEToggle");
        QCOMPARE(boxOf(*program, "frmSetup", "POEtxt"), message(*program, 178));
        QWidget *players = playersWindow(*program);
        typeInto(players, "Text2", QStringLiteral("Di"));
        typeInto(players, "Text10", QStringLiteral("Dahl"));
        press(players, "Command1");
        settleEvents();
        SCV_DO(scriptRan(*program));
        QCOMPARE(onDisk(*program).playerCount(), 1);
        const QMap<QString, QByteArray> files = folderSnapshot(program->folders.dataFolder());

        if (applying.asks)
            program->prompter.expect(1005, Answer::Ok);
        program->prompter.expect(1042);
        applying.apply(*program, setup);
        settleEvents();
        QVERIFY2(program->prompter.verify(), qPrintable(program->problems()));
        SCV_DO(refusedInTheClicksWords(*program, 1042, message(*program, 1042), 275));
        program->prompter.reset();
        QVERIFY(program->isOpen());
        QCOMPARE(folderSnapshot(program->folders.dataFolder()), files);
        QCOMPARE(program->child(QStringLiteral("frmSetup")), setup);
        QCOMPARE(boxOf(*program, "frmSetup", "POEtxt"), message(*program, 179));
        QVERIFY(setup->findChild<QPushButton *>(QStringLiteral("POEToggle"))->isHidden());

        program->prompter.expect(272);
        press(setup, "Command2");
        settleEvents();
        SCV_DO(scriptRan(*program));
        QVERIFY(program->child(QStringLiteral("frmSetup")) == nullptr);
        const std::unique_ptr<ListingProgram> reopened = reopenedCopy(*program);
        QCOMPARE(reopened->session().data().header.pairingOnEnrollment, 0);
        QCOMPARE(reopened->session().data().playerCount(), 1);
    }

    // A format of another tiebreaker class picked in the event information
    // before round 1; F7 pairs round 1 beside it. However the pick is laid
    // down, it is refused as the pick is now (1491): nothing is written, the
    // window shows the format saved, and the tiebreaker system stays.
    void aFormatPickedBeforeRoundOneIsRefusedOnceItIsPaired_data() { addApplyingRows("cstaff", "cmdSave"); }
    void aFormatPickedBeforeRoundOneIsRefusedOnceItIsPaired()
    {
        QFETCH(int, way);
        const Applying applying = applyings("cstaff", "cmdSave")[way];
        const std::unique_ptr<ListingProgram> program = programOn(sanctionedBeforeRoundOne());
        QVERIFY(program->isOpen());
        program->run("mnu_chs");
        QWidget *info = program->child(QStringLiteral("cstaff"));
        QVERIFY(info);
        SCV_DO(doubleClickFormat(*program, 74));
        QCOMPARE(boxOf(*program, "cstaff", "Text20"), QStringLiteral("74"));
        SCV_DO(roundOnePairedByF7(*program));
        SCV_DO(scriptRan(*program));
        QCOMPARE(boxOf(*program, "cstaff", "Text20"), QStringLiteral("74"));

        if (applying.asks)
            program->prompter.expect(1005, Answer::Ok);
        program->prompter.expect(1491);
        applying.apply(*program, info);
        settleEvents();
        QVERIFY2(program->prompter.verify(), qPrintable(program->problems()));
        SCV_DO(refusedInTheClicksWords(*program, 1491, message(*program, 1491), 787));
        program->prompter.reset();
        QVERIFY(program->isOpen());
        QCOMPARE(program->child(QStringLiteral("cstaff")), info);
        QCOMPARE(boxOf(*program, "cstaff", "Text20"), QStringLiteral("16"));
        const std::unique_ptr<ListingProgram> reopened = reopenedCopy(*program);
        QCOMPARE(reopened->session().data().header.formatCode, 16);
        QCOMPARE(reopened->session().data().header.tiebreakerSystem, 1);
    }

    // A clan-code format picked while no option stood in its way; Setup
    // turns the pro flag on beside it. The pick's question is asked at the
    // save as its click now asks it: OK saves the format with the options
    // reset, Cancel drops the pick and saves nothing.
    void aFormatPicksQuestionIsAskedAgainAtTheSave_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void aFormatPicksQuestionIsAskedAgainAtTheSave()
    {
        QFETCH(bool, ok);
        const std::unique_ptr<ListingProgram> program = programOn(sanctionedBeforeRoundOne());
        QVERIFY(program->isOpen());
        program->run("mnu_chs");
        QWidget *info = program->child(QStringLiteral("cstaff"));
        QVERIFY(info);
        SCV_DO(doubleClickFormat(*program, 76));
        QCOMPARE(boxOf(*program, "cstaff", "Text20"), QStringLiteral("76"));
        program->run("mnu_su");
        press(program->child(QStringLiteral("frmSetup")), "ProToggle");
        SCV_DO(scriptRan(*program));
        QCOMPARE(onDisk(*program).header.useProFlag, 1);
        const QByteArray header = fileBytes(*program, "fast.dat");

        program->prompter.expect(1515, ok ? Answer::Ok : Answer::Cancel);
        if (ok)
            program->prompter.expect(649); // the event date is of another year
        press(info, "cmdSave");
        settleEvents();
        SCV_DO(scriptRan(*program));
        const TournamentData files = onDisk(*program);
        if (ok) {
            QVERIFY(program->child(QStringLiteral("cstaff")) == nullptr);
            QCOMPARE(files.header.formatCode, 76);
            QCOMPARE(files.header.useClanCodes, 1);
            QCOMPARE(files.header.useProFlag, 0);
            return;
        }
        QCOMPARE(program->child(QStringLiteral("cstaff")), info);
        QCOMPARE(boxOf(*program, "cstaff", "Text20"), QStringLiteral("16"));
        QCOMPARE(fileBytes(*program, "fast.dat"), header);
    }

    // The numbers by round of a tournament with one number and no numbers
    // file: what is typed in the window is laid onto the numbers as they
    // stand when it is laid down (a number Setup saved meanwhile, the
    // rounds Setup raised), however it is laid down, and the report made
    // afterwards carries them.
    void theNumbersByRoundFollowTheHeaderAndTheRounds_data()
    {
        QTest::addColumn<int>("scene");
        QTest::addColumn<int>("way");
        const QList<Applying> ways = applyings("multievent", "Command1", "Command2");
        for (int s = 0; s < numbersScenes().size(); ++s)
            for (int w = 0; w < ways.size(); ++w)
                QTest::addRow("%s, laid down by %s", numbersScenes()[s].name, ways[w].name) << s << w;
    }
    void theNumbersByRoundFollowTheHeaderAndTheRounds()
    {
        QFETCH(int, scene);
        QFETCH(int, way);
        const NumbersScene &numbers = numbersScenes()[scene];
        const Applying applying = applyings("multievent", "Command1", "Command2")[way];
        const std::unique_ptr<ListingProgram> program = standings();
        QVERIFY(program->isOpen());
        SCV_DO(writePlayersAsHeld(*program));
        QVERIFY(QFile::remove(program->session().data().files.eventNumbers));
        program->run("mnu_evch");
        QWidget *window = program->child(QStringLiteral("multievent"));
        QVERIFY(window);
        for (const auto &[box, text] : numbers.typed)
            typeInto(window, box, text);
        SCV_DO(setupSaves(*program, numbers.setupTyped));
        SCV_DO(scriptRan(*program));
        auto *list = childOf<QListWidget>(*program, "multievent", "List1");
        const int rounds = int(numbers.file.size()) - 1;
        // The list follows: round 1 shows the header's number, and there are
        // as many rounds as the tournament has now, then the playoff's line.
        QCOMPARE(list->count(), rounds + 1);
        QVERIFY2(list->item(0)->text().endsWith(numbers.file.constFirst()), qPrintable(list->item(0)->text()));

        if (applying.asks)
            program->prompter.expect(1005, Answer::Ok);
        applying.apply(*program, window);
        settleEvents();
        SCV_DO(scriptRan(*program));
        QCOMPARE(numbersFile(*program), numbers.file);
        QCOMPARE(onDisk(*program).header.multiSanctioned.toNumber(), 1.0);
        if (!program->isOpen())
            return;
        if (way == 0) {
            // The list shows them, and the report carries them.
            QVERIFY(list->item(0)->text().endsWith(numbers.file.constFirst()));
            QVERIFY(list->item(rounds - 1)->text().endsWith(numbers.file.at(rounds - 1)));
            // Rounds raised are rounds still to play: the report is made all the same.
            if (rounds > 4)
                program->prompter.expect(48, Answer::Ok);
            SCV_DO(reportWindowReady(*program));
            program->prompter.expectFile(reportPath(*program)).expect(0);
            press(program->child(QStringLiteral("frmZRLFile")), "Command8");
            SCV_DO(scriptRan(*program));
            QFile report(reportPath(*program));
            QVERIFY(report.open(QIODevice::ReadOnly));
            const QByteArray text = report.readAll();
            for (const QString &number : numbers.file) {
                if (!number.isEmpty())
                    QVERIFY2(text.contains(number.toLatin1()), qPrintable(number));
            }
            if (numbers.file.constFirst() == SavedNumber)
                QVERIFY(!text.contains(FixtureNumber.toLatin1()));
        }
    }

    // Ctrl+I and Ctrl+M while an upload waits for the server: the organiser
    // is told that it will be done when the server has answered, and it is:
    // the reporting window goes once the upload has ended, and the window
    // asked for opens.
    void aWindowAskedForWhileAnUploadWaitsOpensOnceItHasEnded_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::newRow("the event information") << QStringLiteral("mnu_chs") << QStringLiteral("cstaff");
        QTest::newRow("the numbers by round") << QStringLiteral("mnu_evch") << QStringLiteral("multievent");
    }
    void aWindowAskedForWhileAnUploadWaitsOpensOnceItHasEnded()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        const std::unique_ptr<ListingProgram> program = standings();
        QVERIFY(program->isOpen());
        SCV_DO(writePlayersAsHeld(*program));
        SCV_DO(reportWindowReady(*program));
        bool asked = false;
        bool openedWhileWaiting = true;
        program->uploader.whileAnswerWaits = [&] {
            if (std::exchange(asked, true))
                return;
            program->main().runCommand(command);
            openedWhileWaiting = program->child(window) != nullptr;
        };
        program->prompter.expect(0).expect(236).expect(0);
        press(program->child(QStringLiteral("frmZRLFile")), "Command1");
        settleEvents();
        QVERIFY2(program->prompter.verify(), qPrintable(program->problems()));
        QCOMPARE(program->prompter.shown().constFirst().text, UploadMessages::heldUntilAnswered(false));
        program->prompter.reset();
        QVERIFY(!openedWhileWaiting);
        QCOMPARE(program->uploader.posts.size(), 1);
        QVERIFY(program->child(window) != nullptr);
        QVERIFY(program->child(QStringLiteral("frmZRLFile")) == nullptr);
        QCOMPARE(program->main().mdiArea()->activeSubWindow()->widget()->objectName(), window);
    }

    // The event information's format is chosen by a click, and by the arrow
    // keys once the organiser settles on the entry they reached (the
    // keyboard leaving the list, or Enter, which does not save); a refused
    // entry is told once per click. The save writes the format chosen.
    void theFormatIsChosenByAClickAndByTheKeyboard()
    {
        const std::unique_ptr<ListingProgram> program = standings();
        QVERIFY(program->isOpen());
        SCV_DO(writePlayersAsHeld(*program));
        program->run("mnu_chs");
        QWidget *info = program->child(QStringLiteral("cstaff"));
        QVERIFY(info);
        auto *formats = childOf<QListWidget>(*program, "cstaff", "List2");
        SCV_DO(clickFormat(*program, 16));
        QCOMPARE(boxOf(*program, "cstaff", "Text20"), QStringLiteral("16"));
        QCOMPARE(boxOf(*program, "cstaff", "Text7"), formats->currentItem()->text());
        QTRY_COMPARE(QApplication::focusWidget(), formats);
        QTest::keyClick(formats, Qt::Key_Down);
        QCOMPARE(formats->currentItem()->data(Qt::UserRole).toInt(), 8);
        QCOMPARE(boxOf(*program, "cstaff", "Text20"), QStringLiteral("16"));
        QTest::keyClick(formats, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != formats);
        QCOMPARE(boxOf(*program, "cstaff", "Text20"), QStringLiteral("08"));
        SCV_DO(clickFormat(*program, 16));
        QCOMPARE(boxOf(*program, "cstaff", "Text20"), QStringLiteral("16"));
        // A team format in an individual tournament: refused once per click.
        for (int click = 1; click <= 2; ++click) {
            program->prompter.expect(1055);
            SCV_DO(clickFormat(*program, 30));
            SCV_DO(scriptRan(*program));
            QCOMPARE(boxOf(*program, "cstaff", "Text20"), QStringLiteral("16"));
        }
        // Enter chooses the entry moved to, and leaves the window open.
        QTest::keyClick(formats, Qt::Key_Up);
        QTest::keyClick(formats, Qt::Key_Return);
        settleEvents();
        SCV_DO(scriptRan(*program));
        QCOMPARE(program->child(QStringLiteral("cstaff")), info);
        QCOMPARE(boxOf(*program, "cstaff", "Text20"), QStringLiteral("26"));
        QCOMPARE(onDisk(*program).header.formatCode, 5);
        press(info, "cmdSave");
        settleEvents();
        SCV_DO(scriptRan(*program));
        QVERIFY(program->child(QStringLiteral("cstaff")) == nullptr);
        QCOMPARE(onDisk(*program).header.formatCode, 26);
    }

    // The arrow keys walk the format list past several formats while Setup
    // holds a change that the format's pick would close it over: nothing is
    // asked at each step, and the format stays as chosen; once the keyboard
    // leaves the list, the entry it stopped at is chosen as its click would
    // be, Setup asked once about its change.
    void aKeyboardWalkThroughTheFormatsAsksOnceItSettles()
    {
        const std::unique_ptr<ListingProgram> program = standings();
        QVERIFY(program->isOpen());
        QWidget *info = nullptr;
        QListWidget *formats = nullptr;
        SCV_DO(formatSixteenClicked(*program, info, formats));
        program->run("mnu_su");
        QWidget *setup = program->child(QStringLiteral("frmSetup"));
        QVERIFY(setup);
        press(setup, "SanctToggle");
        SCV_DO(downFromFormatSixteenToNineteen(*program, formats));
        QCOMPARE(program->child(QStringLiteral("frmSetup")), setup);
        QCOMPARE(boxOf(*program, "cstaff", "Text20"), QStringLiteral("16"));

        program->prompter.expect(1005, Answer::Cancel);
        QTest::keyClick(formats, Qt::Key_Tab);
        settleEvents();
        SCV_DO(scriptRan(*program));
        QVERIFY(program->child(QStringLiteral("frmSetup")) == nullptr);
        QCOMPARE(boxOf(*program, "cstaff", "Text20"), QStringLiteral("19"));
        press(info, "cmdSave");
        settleEvents();
        SCV_DO(scriptRan(*program));
        QCOMPARE(onDisk(*program).header.formatCode, 19);
    }

    // The arrow keys walk the format list to another format while Setup holds
    // a typed name; the organiser then leaves the event information by Esc,
    // by a click on its Cancel or by Alt+C: nothing is chosen on the way out
    // (a choice would close Setup first), nothing is asked, Setup stays with
    // its name typed, and the files keep their format.
    void escapeAndCancelChooseNoFormat_data()
    {
        QTest::addColumn<QString>("way");
        for (const char *way : {"Esc", "a click on Cancel", "Alt+C"})
            QTest::newRow(way) << QString::fromLatin1(way);
    }
    void escapeAndCancelChooseNoFormat()
    {
        QFETCH(QString, way);
        const std::unique_ptr<ListingProgram> program = standings();
        QVERIFY(program->isOpen());
        QWidget *info = nullptr;
        QListWidget *formats = nullptr;
        SCV_DO(formatSixteenClicked(*program, info, formats));
        const int formatOnDisk = onDisk(*program).header.formatCode;
        program->run("mnu_su");
        QWidget *setup = program->child(QStringLiteral("frmSetup"));
        QVERIFY(setup);
        typeInto(setup, "Text3", SavedName);
        SCV_DO(downFromFormatSixteenToNineteen(*program, formats));

        if (way == QLatin1String("Esc")) {
            QTest::keyClick(formats, Qt::Key_Escape);
        } else if (way == QLatin1String("Alt+C")) {
            QTest::keyClick(formats, Qt::Key_C, Qt::AltModifier);
        } else {
            auto *cancel = childOf<QPushButton>(*program, "cstaff", "cmdCancel");
            QVERIFY(cancel);
            QTest::mouseClick(cancel, Qt::LeftButton);
        }
        settleEvents();
        QCOMPARE(program->prompter.shownNumbers(), QList<int>{});
        SCV_DO(scriptRan(*program));
        QVERIFY(program->child(QStringLiteral("cstaff")) == nullptr);
        QCOMPARE(program->child(QStringLiteral("frmSetup")), setup);
        QCOMPARE(boxOf(*program, "frmSetup", "Text3"), SavedName);
        QCOMPARE(onDisk(*program).header.formatCode, formatOnDisk);
        QCOMPARE(program->session().data().header.formatCode, formatOnDisk);
    }

    // Update Pro Flags by File with Setup holding the sanctioned toggle
    // (which turns the pro flag off): Setup's question answered OK saves it,
    // and the import then stops in words, asking nothing and changing no
    // flag.
    void updateProFlagsStopsWhenAClosingTurnedThemOff()
    {
        const std::unique_ptr<ListingProgram> program = standings();
        QVERIFY(program->isOpen());
        SCV_DO(writePlayersAsHeld(*program));
        program->run("mnu_su");
        press(program->child(QStringLiteral("frmSetup")), "SanctToggle");
        const QByteArray players = fileBytes(*program, "delt.dat");
        program->prompter.answerFileWhenever(writeText(*program, "pro.txt", member(1)));
        program->prompter.expect(1005, Answer::Ok).expect(261, Answer::Ok).expect(272).expect(0);
        program->run("mnu_upr");
        settleEvents();
        QVERIFY2(program->prompter.verify(), qPrintable(program->problems()));
        const MessageCatalogue &catalogue = program->main().catalogue();
        QCOMPARE(program->prompter.shown().constLast().text,
                 OvertakenWork::settingTurnedOff(catalogue.menuCaption(119), catalogue.message(1662), false));
        program->prompter.reset();
        const TournamentData files = onDisk(*program);
        QCOMPARE(files.header.useProFlag, 0);
        QCOMPARE(files.header.sanctioned, 0);
        QCOMPARE(fileBytes(*program, "delt.dat"), players);
        QVERIFY(!fileBytes(*program, "log.dat").contains("ProFlag file imported"));
    }
};

SCV_WINDOW_TEST_MAIN(HeaderWindowsWaitingTest)
#include "HeaderWindowsWaitingTest.moc"
