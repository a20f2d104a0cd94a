// The special editors through the main window's Special Editor item,
// offscreen, on real tournament folders: a bye given and taken back and the
// table paired again through the grid, the list and the boxes leave the
// round's files byte for byte as they were, with the editor's log line;
// Escape with a change asks and writes nothing; a team event opens the team
// editor. Through the assembled program, beside the editor holding an edit:
// Results Entry, F7 and the team window save what they hold and nothing of
// the edit, and the editor shows what they saved; a result entered at a
// table the edit released stops the editor's save (said in the tournament's
// language); Cancel declined takes back the edit alone; every closing asks
// about the edit and does as answered, and once a save was left unfinished
// says that the edit goes unsaved and goes on. Save and Exit of an untouched
// editor writes nothing, and beside a results window asks its question once.

#include "windows/results/SpecialEditorWindow.h"

#include "files/AtomicFileWriter.h"
#include "files/MatchResult.h"
#include "files/SaveMessages.h"
#include "files/TournamentData.h"
#include "files/TournamentFiles.h"
#include "pairing/TeamBoards.h"
#include "results/SpecialEditor.h"
#include "support/SeededRandom.h"
#include "support/SessionFixture.h"
#include "support/WindowTest.h"
#include "windows/core/CommandHost.h"
#include "windows/core/MainWindow.h"
#include "windows/core/TournamentLifecycle.h"
#include "windows/endtoend/WalkScenes.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <cerrno>
#include <optional>

using namespace scv;
using namespace scv::endtoend;
using scv::test::settleEvents;

namespace {

using Answer = Prompter::Answer;

struct Program
{
    SessionFixture fixture;
    SeededRandom random{5};
    std::unique_ptr<TournamentLifecycle> lifecycle;

    bool open(TournamentData event)
    {
        event.header.name = QStringLiteral("Editor test");
        event.header.byePoints = 3;
        if (!fixture.writeTournament(event, QStringLiteral("SE01")))
            return false;
        MainWindow &window = fixture.mainWindow();
        window.show();
        lifecycle = std::make_unique<TournamentLifecycle>(window, fixture.session, random);
        TournamentSession &session = fixture.session;
        lifecycle->host().setWindowOpener(QStringLiteral("premier"), [&window, &session] {
            SpecialEditorWindow::open(window, session, SpecialEditor::Kind::Players);
        });
        lifecycle->host().setWindowOpener(QStringLiteral("premiert"), [&window, &session] {
            SpecialEditorWindow::open(window, session, SpecialEditor::Kind::Teams);
        });
        lifecycle->openTournament(QStringLiteral("SE01"));
        return fixture.session.isOpen();
    }
    QString problems() const { return fixture.prompter.problems().join(QLatin1Char('\n')); }
    QString file(const char *stem) const { return fixture.session.tournamentFile(QString::fromLatin1(stem)); }
};

void click(QWidget *form, const char *button)
{
    press(form, button);
}

QString boxText(QWidget *form, const char *box)
{
    auto *edit = form->findChild<QLineEdit *>(QString::fromLatin1(box));
    return edit ? edit->text() : QStringLiteral("<none>");
}

void doubleClickRow(QTableWidget *grid, int row)
{
    QVERIFY(grid->item(row, 1) != nullptr);
    grid->scrollToItem(grid->item(row, 1));
    const QPoint point = grid->visualItemRect(grid->item(row, 1)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, point);
}

// Six players, round 1 paired 1-2, 3-4, 5-6; played (every table won 2-0 by
// its first seat, the round completed) or not yet.
std::function<void(const QString &)> roundOneOfSix(bool played)
{
    SmallSwissEvent event;
    for (const char *first : {"Ann", "Bob", "Cid", "Dan", "Eve", "Fay"})
        event.player(QString::fromLatin1(first), QStringLiteral("Lee"));
    event.roundOnePaired();
    event.with([](TournamentHeader &h) {
        h.matchWinPoints = 3;
        h.matchDrawPoints = 1;
        h.byePoints = 3;
    });
    if (played) {
        for (int t = 1; t <= 3; ++t)
            MatchResult::store(event.data, 1, t, {2, 0, 0});
        event.data.roundStatus.roundsCompleted = 1;
        event.data.roundStatus.resultsRound = 1;
    }
    return event.written();
}

// The tournament as its files hold it (the program may have ended).
TournamentData onDisk(const ListingProgram &program)
{
    LoadOptions options;
    options.writeBack = false;
    const Result<TournamentData> read =
        TournamentFiles(TextCodec()).loadAll(program.folders.dataFolder(), QStringLiteral("LIST"), options);
    return read ? read.value() : TournamentData{};
}

// Player of number given a bye in the editor's current round (Change Status).
void byeGiven(ListingProgram &program, QWidget *editor, int player)
{
    typeInto(editor, "Text4", QString::number(player));
    press(editor, "Command5");
    QCOMPARE(childOf<QLineEdit>(program, "premier", "Text5")->text(), QStringLiteral("B"));
}

// Player 5 given a bye in round 1 of six players (roundOneOfSix), which
// releases table 3: the editor holds an edit.
QWidget *editorWithAByeForFive(ListingProgram &program)
{
    QWidget *editor = specialEditor(program, "premier");
    if (editor == nullptr)
        return nullptr;
    byeGiven(program, editor, 5);
    return editor;
}

// A data folder that takes no writes: every file created, renamed or
// removed in it is refused, as on a medium mounted read-only.
struct ReadOnlyData
{
    explicit ReadOnlyData(const QString &folder)
    {
        AtomicFileWriter::setStepSeam([folder](AtomicFileWriter::Step step, const QString &path) {
            const bool changes = step == AtomicFileWriter::Step::Create || step == AtomicFileWriter::Step::Rename ||
                                 step == AtomicFileWriter::Step::Remove;
            return changes && QFileInfo(path).absolutePath().startsWith(QFileInfo(folder).absoluteFilePath()) ? EROFS
                                                                                                              : 0;
        });
    }
    ~ReadOnlyData() { AtomicFileWriter::setStepSeam({}); }
};

// A disk that fails from the second rename on (the first puts the save's
// record in place): a save of several files stops part-way and cannot put
// back what it did, and is left unfinished for the next opening.
struct FailingAfterTheFirstRename
{
    FailingAfterTheFirstRename()
    {
        AtomicFileWriter::setStepSeam([renames = 0](AtomicFileWriter::Step step, const QString &) mutable {
            if (step == AtomicFileWriter::Step::Rename)
                ++renames;
            return step != AtomicFileWriter::Step::SyncFolder && renames >= 2 ? EIO : 0;
        });
    }
    ~FailingAfterTheFirstRename() { AtomicFileWriter::setStepSeam({}); }
};

// The texts of a column of the editor's grid, row by row.
QStringList column(QWidget *editor, int c)
{
    QStringList texts;
    const auto *grid = editor->findChild<QTableWidget *>(QStringLiteral("Grid1"));
    for (int row = 0; row < grid->rowCount(); ++row)
        texts << (grid->item(row, c) ? grid->item(row, c)->text().trimmed() : QString());
    return texts;
}

} // namespace

class SpecialEditorWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void byeUndoneAndTablePairedAgainLeaveTheFiles()
    {
        Program program;
        QVERIFY(program.open(SessionFixture::roundOneWonByFirstSeats(6, 3)));
        MainWindow &window = program.fixture.mainWindow();
        ScriptedPrompter &prompter = program.fixture.prompter;
        const QByteArray kamp = readFileBytes(program.file("kamp.dat"));
        const QByteArray skem = readFileBytes(program.file("skem.dat"));

        window.runCommand(QStringLiteral("mnu_dpe"));
        QWidget *form = openChildForm(window, QStringLiteral("premier"));
        QVERIFY(form != nullptr);
        QCOMPARE(boxText(form, "Text3"), QStringLiteral("1"));
        auto *grid = form->findChild<QTableWidget *>(QStringLiteral("Grid1"));
        auto *list = form->findChild<QListWidget *>(QStringLiteral("List1"));
        QCOMPARE(grid->rowCount(), 6);
        QCOMPARE(list->count(), 0);

        typeInto(form, "Text4", QStringLiteral("2"));
        QCOMPARE(form->findChild<QLabel *>(QStringLiteral("Label11"))->text(), QStringLiteral("Player 2"));
        QCOMPARE(boxText(form, "Text5"), QStringLiteral("0"));
        click(form, "Command5");
        QCOMPARE(boxText(form, "Text5"), QStringLiteral("B"));
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->data(Qt::UserRole).toInt(), 1);
        click(form, "Command8");
        QCOMPARE(list->count(), 2);

        // Table 1 is free now: pair 1 and 2 there again, 2-0 and 3 points.
        click(form, "Option4");
        QVERIFY(!form->findChild<QPushButton *>(QStringLiteral("Command3"))->isEnabled());
        QCOMPARE(grid->rowCount(), 3);
        doubleClickRow(grid, 0);
        QCOMPARE(boxText(form, "Text11"), QStringLiteral("1"));
        doubleClickLine(list, 0);
        doubleClickLine(list, 1);
        QCOMPARE(boxText(form, "Text12"), QStringLiteral("1"));
        QCOMPARE(boxText(form, "Text13"), QStringLiteral("2"));
        typeInto(form, "Text6", QStringLiteral("2"));
        typeInto(form, "Text7", QStringLiteral("0"));
        typeInto(form, "Text8", QStringLiteral("0"));
        typeInto(form, "Text9", QStringLiteral("3"));
        typeInto(form, "Text10", QStringLiteral("0"));
        click(form, "Command1");
        QCOMPARE(grid->item(0, 5)->text(), QStringLiteral("200"));
        QCOMPARE(grid->item(0, 6)->text(), QStringLiteral("3-0"));
        QCOMPARE(list->count(), 0);

        click(form, "Command2");
        QVERIFY2(prompter.verify(), qPrintable(program.problems()));
        QTRY_VERIFY(openChildForm(window, QStringLiteral("premier")) == nullptr);
        QCOMPARE(readFileBytes(program.file("kamp.dat")), kamp);
        QCOMPARE(readFileBytes(program.file("skem.dat")), skem);
        QVERIFY(readFileBytes(program.file("log.dat")).contains("ZRL Editor used "));
        QCOMPARE(program.fixture.session.data().roundStatus.roundsCompleted, 1);
    }

    void escapeAfterAChangeAsksAndWritesNothing()
    {
        Program program;
        QVERIFY(program.open(SessionFixture::roundOneWonByFirstSeats(6, 3)));
        MainWindow &window = program.fixture.mainWindow();
        ScriptedPrompter &prompter = program.fixture.prompter;
        const QByteArray players = readFileBytes(program.file("delt.dat"));
        const QByteArray matches = readFileBytes(program.file("kamp.dat"));
        window.runCommand(QStringLiteral("mnu_dpe"));
        QWidget *form = openChildForm(window, QStringLiteral("premier"));
        QVERIFY(form != nullptr);
        typeInto(form, "Text4", QStringLiteral("3"));
        click(form, "Command4");
        QCOMPARE(boxText(form, "Text5"), QStringLiteral("1"));
        // The drop is the editor's alone until it is saved.
        QCOMPARE(program.fixture.session.data().players[3].status, PlayerStatus::Active);
        QCOMPARE(readFileBytes(program.file("delt.dat")), players);
        QCOMPARE(readFileBytes(program.file("kamp.dat")), matches);

        prompter.expect(1005, Prompter::Answer::Cancel);
        QTest::keyClick(form, Qt::Key_Escape);
        QVERIFY2(prompter.verify(), qPrintable(program.problems()));
        QTRY_VERIFY(openChildForm(window, QStringLiteral("premier")) == nullptr);
        QCOMPARE(program.fixture.session.data().players[3].status, PlayerStatus::Active);
        QCOMPARE(readFileBytes(program.file("delt.dat")), players);
        QVERIFY(!readFileBytes(program.file("log.dat")).contains("ZRL Editor used "));
    }

    void teamEventOpensTheTeamEditor()
    {
        Program program;
        TournamentData event = SessionFixture::roundOneWonByFirstSeats(8, 3);
        event.header.teamEvent = 1;
        event.header.teamSize = 2;
        for (int t = 1; t <= 4; ++t) {
            TeamRecord team;
            team.name = QStringLiteral("Team %1").arg(t);
            team.seatA = 2 * t - 1;
            team.seatB = 2 * t;
            event.teams.append(team);
            event.players[2 * t - 1].teamNumber = t;
            event.players[2 * t].teamNumber = t;
        }
        for (int m = 1; m <= 2; ++m) {
            event.teamMatches.setValue(1, MatchTable::TableUsed, m, m);
            event.teamMatches.setValue(1, MatchTable::PlayerA, m, 2 * m - 1);
            event.teamMatches.setValue(1, MatchTable::PlayerB, m, 2 * m);
            event.teamMatches.setValue(1, MatchTable::GamesWonA, m, 2);
            event.teamSchedule.setOpponent(1, 2 * m - 1, 2 * m);
            event.teamSchedule.setOpponent(1, 2 * m, 2 * m - 1);
        }
        TeamBoards::derive(event, 1);
        program.fixture.prompter.expect(1409, Prompter::Answer::Ok); // a team event is confirmed
        QVERIFY(program.open(event));
        MainWindow &window = program.fixture.mainWindow();
        window.runCommand(QStringLiteral("mnu_dpe"));
        QWidget *form = openChildForm(window, QStringLiteral("premiert"));
        QVERIFY(form != nullptr);
        QCOMPARE(form->findChild<QLabel *>(QStringLiteral("Label5"))->text(), QStringLiteral("Team Number"));
        QCOMPARE(form->findChild<QPushButton *>(QStringLiteral("Command7"))->text(), QStringLiteral("&Clear Match"));
        auto *grid = form->findChild<QTableWidget *>(QStringLiteral("Grid1"));
        QCOMPARE(grid->rowCount(), 4);
        QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("Team 1"));
        click(form, "Option3");
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->item(1, 2)->text(), QStringLiteral("Team 3"));
        click(form, "Command6");
        QTRY_VERIFY(openChildForm(window, QStringLiteral("premiert")) == nullptr);
        QVERIFY2(program.fixture.prompter.verify(), qPrintable(program.problems()));
    }

    // Beside the editor holding a bye that releases table 3, the results of
    // tables 1 and 2 are entered and Results Entry leaves by Save and Exit:
    // the files hold round 1 whole (table 3 paired, the round current) with
    // both results, and the editor shows them beside its bye; its own save
    // then writes the bye and keeps them.
    void byeBesideResultsEntryStaysInTheEditor()
    {
        ListingProgram program(QString(), roundOneOfSix(false));
        QVERIFY(program.isOpen());
        QWidget *editor = specialEditor(program, "premier");
        QVERIFY(editor);
        SCV_DO(byeGiven(program, editor, 5));

        // The results window the editor's opening unloaded goes before the
        // organiser's next command.
        settleEvents();
        program.run("kamp_res");
        SCV_DO(enterResult(program, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0")));
        SCV_DO(enterResult(program, QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("1")));
        press(program.child(QStringLiteral("frmResult")), "Command2");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        const TournamentData files = onDisk(program);
        QVERIFY(files.matches.isUsed(1, 3));
        QCOMPARE(files.schedule.opponent(1, 5), 6);
        QCOMPARE(files.roundStatus.currentRound, 1);
        QCOMPARE(files.roundStatus.roundsCompleted, 0);
        QVERIFY(files.matches.hasResult(1, 1));
        QVERIFY(files.matches.hasResult(1, 2));

        // The editor: its bye, and what Results Entry saved.
        QVERIFY(program.child(QStringLiteral("premier")) == editor);
        press(editor, "Option3");
        QCOMPARE(column(editor, 1),
                 QStringList({QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("0")}));
        QCOMPARE(column(editor, 5), QStringList({QStringLiteral("BYE"), QStringLiteral("200"), QStringLiteral("210"),
                                                 QStringLiteral("000")}));

        program.prompter.expect(1142, Answer::Ok);
        press(editor, "Command2");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QTRY_VERIFY(program.child(QStringLiteral("premier")) == nullptr);
        const TournamentData saved = onDisk(program);
        QCOMPARE(saved.schedule.opponent(1, 5), ByeOpponent);
        QCOMPARE(saved.schedule.opponent(1, 6), 0);
        QVERIFY(!saved.matches.isUsed(1, 3));
        QVERIFY(saved.matches.hasResult(1, 1));
        QVERIFY(saved.matches.hasResult(1, 2));
        QCOMPARE(saved.roundStatus.roundsCompleted, 1);
    }

    // A result entered at the very table the editor's bye released: the
    // editor's save says the round was changed elsewhere, writes nothing and
    // shows the round as saved, its mode and edit round kept.
    void aResultAtTheReleasedTableStopsTheEditorsSave_data()
    {
        QTest::addColumn<bool>("japanese");
        QTest::addColumn<QString>("told");
        QTest::newRow("English") << false
                                 << QStringLiteral("Round 1 was changed in another window since this edit began, so "
                                                   "the edit has not been saved. The editor now shows what is saved.");
        QTest::newRow("Japanese") << true
                                  << QStringLiteral("ラウンド 1 は、この編集を始めてからほかの画面で変更されたため、"
                                                    "編集は保存されていません。エディターには保存されている内容を表示"
                                                    "します。");
    }
    void aResultAtTheReleasedTableStopsTheEditorsSave()
    {
        QFETCH(bool, japanese);
        QFETCH(QString, told);
        ListingProgram program(QString(), [japanese](const QString &folder) {
            const auto written = roundOneOfSix(false);
            written(folder);
            if (japanese) {
                // The tournament in Japanese, which a Japanese system opens in Japanese.
                TournamentFiles files{TextCodec()};
                TournamentData d;
                d.files = TournamentFiles::fileNames(folder, QStringLiteral("LIST"));
                LoadOptions options;
                options.writeBack = false;
                QVERIFY(files.readHeader(d, options));
                d.header.language = 2;
                QVERIFY(files.saveHeader(d));
            }
        });
        QVERIFY(program.isOpen());
        if (japanese) {
            program.run("mnu_q");
            QVERIFY(!program.isOpen());
            program.assembly->context().japaneseSystem = true;
            program.assembly->lifecycle().openTournament(QStringLiteral("LIST"));
            QVERIFY(program.isOpen());
            QCOMPARE(program.session().context().language, 2);
        }
        QWidget *editor = specialEditor(program, "premier");
        QVERIFY(editor);
        SCV_DO(byeGiven(program, editor, 5));
        settleEvents();
        program.run("kamp_res");
        SCV_DO(enterResult(program, QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("0")));
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        press(editor, "Option3");
        QCOMPARE(column(editor, 5).first(), QStringLiteral("BYE"));
        const QMap<QString, QByteArray> before = folderSnapshot(program.folders.dataFolder());

        program.prompter.expect(0);
        press(editor, "Command2");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.prompter.shown().last().text, told);
        QCOMPARE(folderSnapshot(program.folders.dataFolder()), before);
        QVERIFY(program.child(QStringLiteral("premier")) == editor);
        QVERIFY(childOf<QRadioButton>(program, "premier", "Option3")->isChecked());
        QCOMPARE(childOf<QLineEdit>(program, "premier", "Text3")->text(), QStringLiteral("1"));
        QCOMPARE(column(editor, 1), QStringList({QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("5")}));
        QCOMPARE(column(editor, 5), QStringList({QStringLiteral("000"), QStringLiteral("000"), QStringLiteral("200")}));
        // Nothing is left to ask about.
        QTest::keyClick(editor, Qt::Key_Escape);
        QTRY_VERIFY(program.child(QStringLiteral("premier")) == nullptr);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
    }

    // Beside the editor holding a bye that releases a played table of round
    // 1, F7 pairs round 2 from round 1 as saved: round 1 keeps its result,
    // the rounds are counted 2 paired and 1 completed, and the editor shows
    // round 2 beside its bye. Cancel, declined, then takes back the bye alone.
    void pairingBesideTheEditorAndCancelDeclined()
    {
        ListingProgram program(QString(), roundOneOfSix(true));
        QVERIFY(program.isOpen());
        QWidget *editor = specialEditor(program, "premier");
        QVERIFY(editor);
        SCV_DO(byeGiven(program, editor, 5));

        program.run("the_draw");
        QWidget *pairing = program.child(QStringLiteral("frmRunde"));
        QVERIFY(pairing);
        program.prompter.answerWhenever(825, Answer::Ok);
        press(pairing, "Command1");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        TournamentData files = onDisk(program);
        QCOMPARE(files.roundStatus.currentRound, 2);
        QCOMPARE(files.roundStatus.roundsCompleted, 1);
        QCOMPARE(files.matches.value(1, MatchTable::GamesWonA, 3), 2);
        QCOMPARE(files.schedule.opponent(1, 5), 6);
        QStringList seated;
        for (int t = 1; t <= 3; ++t) {
            QVERIFY(files.matches.isUsed(2, t));
            for (const int item : {MatchTable::PlayerA, MatchTable::PlayerB})
                seated << QString::number(files.matches.value(2, item, t));
        }
        seated.sort();
        QCOMPARE(seated, QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                      QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")}));

        QVERIFY(program.child(QStringLiteral("premier")) == editor);
        QCOMPARE(childOf<QLineEdit>(program, "premier", "Text2")->text(), QStringLiteral("2"));
        QCOMPARE(childOf<QLineEdit>(program, "premier", "Text5")->text(), QStringLiteral("B"));

        const QMap<QString, QByteArray> before = folderSnapshot(program.folders.dataFolder());
        program.prompter.expect(1005, Answer::Cancel);
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QTRY_VERIFY(program.child(QStringLiteral("premier")) == nullptr);
        QCOMPARE(folderSnapshot(program.folders.dataFolder()), before);
        const TournamentData &d = program.session().data();
        QCOMPARE(d.roundStatus.currentRound, 2);
        QCOMPARE(d.schedule.opponent(1, 5), 6);
        QCOMPARE(d.matches.value(1, MatchTable::GamesWonA, 3), 2);
    }

    // Every closing with an edit held asks 1005 before any window closes:
    // Cancel lets the edit go with the editor, nothing of it written; OK
    // saves it first; OK with a check that stops keeps the editor, its edit
    // and the tournament, and nothing is written.
    void closingsAskAboutTheEdit_data()
    {
        QTest::addColumn<QString>("closing");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("checkStops");
        for (const char *closing : {"Close Tournament", "Exit", "the close box", "Update Pro Flags by File"}) {
            const QString name = QString::fromLatin1(closing);
            QTest::newRow(qPrintable(name + QStringLiteral(", Cancel"))) << name << int(Answer::Cancel) << false;
            QTest::newRow(qPrintable(name + QStringLiteral(", OK"))) << name << int(Answer::Ok) << false;
            QTest::newRow(qPrintable(name + QStringLiteral(", OK, a check stops"))) << name << int(Answer::Ok) << true;
        }
    }
    void closingsAskAboutTheEdit()
    {
        QFETCH(QString, closing);
        QFETCH(int, answer);
        QFETCH(bool, checkStops);
        SmallSwissEvent event;
        event.sanctioned().with([](TournamentHeader &h) { h.useProFlag = 1; });
        for (const char *first : {"Ann", "Bob", "Cid", "Dan"})
            event.player(QString::fromLatin1(first), QStringLiteral("Lee"));
        event.roundOnePaired();
        ListingProgram program(QString(), event.written());
        QVERIFY(program.isOpen());
        QWidget *editor = specialEditor(program, "premier");
        QVERIFY(editor);
        // Dropping player 1 releases table 1, which Save and Exit refuses.
        const int dropped = checkStops ? 1 : 3;
        typeInto(editor, "Text4", QString::number(dropped));
        press(editor, "Command4");
        const QMap<QString, QByteArray> before = folderSnapshot(program.folders.dataFolder());

        const bool saves = answer == int(Answer::Ok) && !checkStops;
        program.prompter.expect(1005, Answer(answer));
        if (checkStops)
            program.prompter.expect(1104);
        else if (saves)
            program.prompter.expect(1142, Answer::Ok);
        const bool proFlags = closing == QStringLiteral("Update Pro Flags by File");
        if (proFlags && !checkStops) {
            program.prompter.answerFileWhenever(writeText(program, "pro.txt", member(1)));
            program.prompter.expect(964, Answer::No).expect(598);
        }
        if (closing == QStringLiteral("Close Tournament"))
            program.run("mnu_q");
        else if (closing == QStringLiteral("Exit"))
            program.run("mnu_exit");
        else if (closing == QStringLiteral("the close box"))
            program.main().close();
        else
            program.run("mnu_upr");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        settleEvents();

        const TournamentData files = onDisk(program);
        if (checkStops) {
            // Everything as it was: the tournament, the editor and its edit.
            QVERIFY(program.session().isOpen());
            QVERIFY(program.main().isVisible());
            QVERIFY(program.child(QStringLiteral("premier")) == editor);
            QCOMPARE(childOf<QLineEdit>(program, "premier", "Text5")->text(), QStringLiteral("1"));
            QCOMPARE(folderSnapshot(program.folders.dataFolder()), before);
            return;
        }
        QVERIFY(program.child(QStringLiteral("premier")) == nullptr);
        QCOMPARE(files.players[dropped].status, saves ? 1 : PlayerStatus::Active);
        QCOMPARE(files.schedule.opponent(1, dropped), saves ? 0 : 4);
        QCOMPARE(readFileBytes(QDir(program.folders.dataFolder()).filePath(QStringLiteral("LISTlog.dat")))
                     .contains("ZRL Editor used "),
                 saves);
    }

    // Save and Exit of an editor left as it opened writes nothing (a
    // tournament only read stays so, and a data folder that takes no writes
    // refuses nothing) and the editor goes.
    void anUntouchedSaveAndExitWritesNothing_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("a folder that takes writes") << false;
        QTest::newRow("a folder that takes none") << true;
    }
    void anUntouchedSaveAndExitWritesNothing()
    {
        QFETCH(bool, readOnly);
        ListingProgram program(QString(), roundOneOfSix(false));
        QVERIFY(program.isOpen());
        program.run("kamp_res");
        SCV_DO(enterResult(program, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0")));
        press(program.child(QStringLiteral("frmResult")), "Command2");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QWidget *editor = specialEditor(program, "premier");
        QVERIFY(editor);
        settleEvents();
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        program.prompter.reset();
        const QMap<QString, QByteArray> before = folderSnapshot(program.folders.dataFolder());
        {
            std::optional<ReadOnlyData> noWrites;
            if (readOnly)
                noWrites.emplace(program.folders.dataFolder());
            press(editor, "Command2");
            settleEvents();
        }
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QVERIFY(program.prompter.shown().isEmpty());
        QTRY_VERIFY(program.child(QStringLiteral("premier")) == nullptr);
        QCOMPARE(folderSnapshot(program.folders.dataFolder()), before);
        QVERIFY(program.session().isOpen());
    }

    // Save and Exit beside a results window holding a score typed and not
    // entered: the results window asks its question (709) once as the save
    // closes it; kept, it keeps what was typed.
    void saveAndExitAsksTheResultsWindowOnce()
    {
        ListingProgram program(QString(), roundOneOfSix(false));
        QVERIFY(program.isOpen());
        QWidget *editor = editorWithAByeForFive(program);
        QVERIFY(editor);
        settleEvents();
        program.run("kamp_res");
        QWidget *results = program.child(QStringLiteral("frmResult"));
        QVERIFY(results);
        SCV_DO(typeResult(results, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0")));
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        program.prompter.reset();

        program.prompter.expect(1142, Answer::Ok).expect(709, Answer::Cancel);
        press(editor, "Command2");
        settleEvents();
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.prompter.shownNumbers(), (QList<int>{1142, 709}));
        QTRY_VERIFY(program.child(QStringLiteral("premier")) == nullptr);
        QCOMPARE(program.child(QStringLiteral("frmResult")), results);
        QCOMPARE(childOf<QLineEdit>(program, "frmResult", "Text2")->text(), QStringLiteral("1"));
        QCOMPARE(onDisk(program).schedule.opponent(1, 5), ByeOpponent);
    }

    // Once a save of the tournament was left unfinished (nothing more can be
    // saved until the tournament is opened again; here Setup's, beside the
    // editor holding an edit), no closing offers to save the edit: the
    // editor says, in its own name, that what it holds cannot be saved now,
    // and the closing goes on to its end; the next opening makes the files
    // whole.
    void aSaveLeftUnfinishedLetsEveryClosingGoOn_data()
    {
        QTest::addColumn<QString>("closing");
        for (const char *closing : {"Close Tournament", "Exit", "the close box", "its Cancel"})
            QTest::newRow(closing) << QString::fromLatin1(closing);
    }
    void aSaveLeftUnfinishedLetsEveryClosingGoOn()
    {
        QFETCH(QString, closing);
        ListingProgram program(QString(), roundOneOfSix(false));
        QVERIFY(program.isOpen());
        QWidget *editor = editorWithAByeForFive(program);
        QVERIFY(editor);
        program.run("mnu_su");
        QWidget *setup = program.child(QStringLiteral("frmSetup"));
        QVERIFY(setup);
        typeInto(setup, "Text3", QStringLiteral("Unfinished Open"));
        program.prompter.expect(0);
        {
            const FailingAfterTheFirstRename failing;
            press(setup, "Command2");
        }
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QVERIFY(program.session().hasUnfinishedSave());
        QCOMPARE(program.child(QStringLiteral("premier")), editor);
        program.prompter.reset();

        // What this window holds cannot be saved now ... (no 1005 offered).
        program.prompter.expect(0);
        // The closing's log line cannot be written either, and says so.
        if (closing == QStringLiteral("Close Tournament"))
            program.prompter.answerWhenever(0, Answer::Ok);
        if (closing == QStringLiteral("Close Tournament"))
            program.run("mnu_q");
        else if (closing == QStringLiteral("Exit"))
            program.run("mnu_exit");
        else if (closing == QStringLiteral("the close box"))
            program.main().close();
        else
            QTest::keyClick(editor, Qt::Key_Escape);
        settleEvents();
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QVERIFY(!program.prompter.shownNumbers().contains(1005));
        const ScriptedPrompter::Shown &told = program.prompter.shown().constFirst();
        // A closing names the window that tells it; its own Cancel is the
        // window in front.
        if (closing != QStringLiteral("its Cancel"))
            QCOMPARE(told.title, QStringLiteral("ZRL Special Editor"));
        QCOMPARE(told.text, SaveMessages::workGoesUnsaved(false));
        QVERIFY(program.child(QStringLiteral("premier")) == nullptr);
        if (closing == QStringLiteral("its Cancel"))
            QVERIFY(program.isOpen());
        else if (closing == QStringLiteral("Close Tournament"))
            QVERIFY(!program.isOpen());
        else
            QVERIFY(!program.main().isVisible());
    }

    // Beside the Special Team Editor holding team 3 dropped, the team window
    // is opened and left: the files keep team 3 in, the editor its drop;
    // the editor's save then drops the team and its players.
    void teamWindowBesideTheTeamEditor()
    {
        ListingProgram program(QStringLiteral("team"));
        QVERIFY(program.isOpen());
        QWidget *editor = specialEditor(program, "premiert");
        QVERIFY(editor);
        const int round = program.session().data().roundStatus.currentRound;
        const int status = program.session().data().teams[3].status;
        QVERIFY(status != round);
        typeInto(editor, "Text4", QStringLiteral("3"));
        press(editor, "Command4");

        QWidget *teams = teamWindow(program);
        QVERIFY(teams);
        // The fixture holds a team short of players, which the window names
        // as it goes (and again as the editor's save unloads it).
        program.prompter.answerWhenever(723, Answer::Ok);
        QTest::keyClick(teams, Qt::Key_Escape);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QTRY_VERIFY(program.child(QStringLiteral("frmTeam3")) == nullptr);
        QCOMPARE(onDisk(program).teams[3].status, status);
        QVERIFY(program.child(QStringLiteral("premiert")) == editor);
        QCOMPARE(childOf<QLineEdit>(program, "premiert", "Text4")->text(), QStringLiteral("3"));
        QCOMPARE(childOf<QLineEdit>(program, "premiert", "Text5")->text(), QString::number(round));

        program.prompter.answerWhenever(1142, Answer::Ok);
        press(editor, "Command2");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QTRY_VERIFY(program.child(QStringLiteral("premiert")) == nullptr);
        const TournamentData files = onDisk(program);
        QCOMPARE(files.teams[3].status, round);
        for (int p = 1; p <= files.playerCount(); ++p) {
            if (files.players[p].teamNumber == 3)
                QCOMPARE(files.players[p].status, round);
        }
    }
};

SCV_WINDOW_TEST_MAIN(SpecialEditorWindowTest)
#include "SpecialEditorWindowTest.moc"
