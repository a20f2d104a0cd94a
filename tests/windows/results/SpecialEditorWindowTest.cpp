// The special editors through the main window's Special Editor item,
// offscreen, on real tournament folders: a bye given and taken back and the
// table paired again through the grid, the list and the boxes leave the
// round's files byte for byte as they were, with the editor's log line;
// Escape with a change asks and puts everything back; a team event opens
// the team editor.

#include "windows/results/SpecialEditorWindow.h"

#include "files/TournamentData.h"
#include "pairing/TeamBoards.h"
#include "results/SpecialEditor.h"
#include "support/SeededRandom.h"
#include "support/SessionFixture.h"
#include "support/WindowTest.h"
#include "windows/core/CommandHost.h"
#include "windows/core/MainWindow.h"
#include "windows/core/TournamentLifecycle.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace scv;

namespace {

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

void typeInto(QWidget *form, const char *box, const QString &text)
{
    auto *edit = form->findChild<QLineEdit *>(QString::fromLatin1(box));
    QVERIFY(edit != nullptr);
    edit->clear();
    QTest::keyClicks(edit, text);
}

void click(QWidget *form, const char *button)
{
    auto *b = form->findChild<QAbstractButton *>(QString::fromLatin1(button));
    QVERIFY(b != nullptr);
    b->click();
}

QString boxText(QWidget *form, const char *box)
{
    auto *edit = form->findChild<QLineEdit *>(QString::fromLatin1(box));
    return edit ? edit->text() : QStringLiteral("<none>");
}

void doubleClickRow(QTableWidget *grid, int row)
{
    emit grid->cellDoubleClicked(row, 1);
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
        emit list->itemDoubleClicked(list->item(0));
        emit list->itemDoubleClicked(list->item(1));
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

    void escapeAfterAChangeAsksAndPutsItBack()
    {
        Program program;
        QVERIFY(program.open(SessionFixture::roundOneWonByFirstSeats(6, 3)));
        MainWindow &window = program.fixture.mainWindow();
        ScriptedPrompter &prompter = program.fixture.prompter;
        window.runCommand(QStringLiteral("mnu_dpe"));
        QWidget *form = openChildForm(window, QStringLiteral("premier"));
        QVERIFY(form != nullptr);
        // Written on opening: the players Cancel returns to.
        const QByteArray players = readFileBytes(program.file("delt.dat"));
        typeInto(form, "Text4", QStringLiteral("3"));
        click(form, "Command4");
        QCOMPARE(boxText(form, "Text5"), QStringLiteral("1"));
        QCOMPARE(program.fixture.session.data().players[3].status, 1);
        // The frame does not close it while the drop is unsaved.
        form->parentWidget()->close();
        QVERIFY(openChildForm(window, QStringLiteral("premier")) != nullptr);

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
};

SCV_WINDOW_TEST_MAIN(SpecialEditorWindowTest)
#include "SpecialEditorWindowTest.moc"
