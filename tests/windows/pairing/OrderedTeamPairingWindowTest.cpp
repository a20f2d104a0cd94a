// The Ordered Team Pairing window through its command, offscreen, on a real
// team tournament: team B of two matches dragged from one row to the other
// and saved rewrites the team matches and the boards on disk; unsaved rows
// (a horizontal swap too) ask 828, whose Enter answer is Cancel: Cancel
// leaves the files as saved, OK saves.

#include "windows/pairing/OrderedTeamPairingWindow.h"

#include "files/AtomicFileWriter.h"
#include "files/TournamentData.h"
#include "support/ScreenFit.h"
#include "support/SeededRandom.h"
#include "support/SessionFixture.h"
#include "support/WindowTest.h"
#include "windows/core/MainWindow.h"
#include "windows/core/StatusPanel.h"
#include "windows/core/TournamentLifecycle.h"
#include "windows/pairing/OrderedPairingCommands.h"

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <memory>

using namespace scv;

namespace {

// Six teams of two (team t seats players 2t-1 and 2t), round 1 paired 1-2,
// 3-4, 5-6 without results.
TournamentData sixTeams()
{
    return SessionFixture::sixTeamsOfTwo(QStringLiteral("Team order test"));
}

void drag(QTableWidget *grid, int fromRow, int toRow, int column)
{
    QWidget *viewport = grid->viewport();
    const QPoint from = grid->visualItemRect(grid->item(fromRow, column)).center();
    const QPoint to = grid->visualItemRect(grid->item(toRow, column)).center();
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
}

// Six teams open in the assembled main window with Ordered Team Pairing
// showing a row moved and not yet saved.
struct UnsavedTeamRows
{
    SessionFixture fixture;
    SeededRandom random{5};
    std::unique_ptr<TournamentLifecycle> lifecycle;
    QPointer<QWidget> form;
    QString tamp;
    QByteArray savedTeams;

    MainWindow &window() { return fixture.mainWindow(); }
    ScriptedPrompter &prompter() { return fixture.prompter; }
    QString problems() { return fixture.prompter.problems().join(QLatin1Char('\n')); }
    // False when the tournament or the window does not open as expected.
    bool open(const QString &code)
    {
        TournamentData event = sixTeams();
        if (!fixture.writeTournament(event, code))
            return false;
        window().show();
        lifecycle = std::make_unique<TournamentLifecycle>(window(), fixture.session, random);
        new OrderedPairingCommands(window(), fixture.session, lifecycle->host());
        fixture.prompter.expect(1409, Prompter::Answer::Ok);
        lifecycle->openTournament(code);
        if (!fixture.session.isOpen() || !fixture.prompter.verify() || lifecycle->statusPanel() == nullptr)
            return false;
        tamp = fixture.session.tournamentFile(QStringLiteral("tamp.dat"));
        savedTeams = readFileBytes(tamp);
        window().runCommand(QStringLiteral("mnu_fp5"));
        form = openChildForm(window(), QStringLiteral("freepair5"));
        if (form == nullptr)
            return false;
        drag(form->findChild<QTableWidget *>(QStringLiteral("Grid1")), 0, 1, 5);
        return qobject_cast<OrderedTeamPairingWindow *>(form.data())->isChanged();
    }
};

} // namespace

class OrderedTeamPairingWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // The grid shows its headings and a team's name as long as a name is
    // kept (28 characters) whole, without a sideways scroll bar.
    void gridShowsLongNamesWhole()
    {
        SessionFixture fixture;
        SeededRandom random{5};
        TournamentData event = sixTeams();
        event.teams[1].name = QStringLiteral("Wolkenstein-Montgomery Tiger");
        QVERIFY(fixture.writeTournament(event, QStringLiteral("OT03")));
        MainWindow &window = fixture.mainWindow();
        window.show();
        TournamentLifecycle lifecycle(window, fixture.session, random);
        new OrderedPairingCommands(window, fixture.session, lifecycle.host());
        fixture.prompter.expect(1409, Prompter::Answer::Ok);
        lifecycle.openTournament(QStringLiteral("OT03"));
        QVERIFY(fixture.session.isOpen());
        window.runCommand(QStringLiteral("mnu_fp5"));
        QWidget *form = openChildForm(window, QStringLiteral("freepair5"));
        QVERIFY(form != nullptr);
        const QStringList cut = cutTexts(*form->findChild<QTableWidget *>(QStringLiteral("Grid1")));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    void teamsReorderedThroughTheGrid()
    {
        SessionFixture fixture;
        SeededRandom random{5};
        TournamentData event = sixTeams();
        QVERIFY(fixture.writeTournament(event, QStringLiteral("OT01")));
        MainWindow &window = fixture.mainWindow();
        window.show();
        TournamentLifecycle lifecycle(window, fixture.session, random);
        new OrderedPairingCommands(window, fixture.session, lifecycle.host());
        fixture.prompter.expect(1409, Prompter::Answer::Ok); // the team event is confirmed
        lifecycle.openTournament(QStringLiteral("OT01"));
        QVERIFY(fixture.session.isOpen());
        ScriptedPrompter &prompter = fixture.prompter;
        const auto problems = [&] { return prompter.problems().join(QLatin1Char('\n')); };
        QVERIFY2(prompter.verify(), qPrintable(problems()));
        TournamentSession &session = fixture.session;
        const QString tamp = session.tournamentFile(QStringLiteral("tamp.dat"));
        const QString kamp = session.tournamentFile(QStringLiteral("kamp.dat"));

        window.runCommand(QStringLiteral("mnu_fp5"));
        QWidget *form = openChildForm(window, QStringLiteral("freepair5"));
        QVERIFY(form != nullptr);
        auto *grid = form->findChild<QTableWidget *>(QStringLiteral("Grid1"));
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(grid->item(0, 5)->text(), QStringLiteral("Team 2"));

        // Team B of match 1 and of match 2 change places: 1-4 and 3-2.
        drag(grid, 0, 1, 5);
        QCOMPARE(grid->item(0, 4)->text(), QStringLiteral("4"));
        QCOMPARE(grid->item(1, 4)->text(), QStringLiteral("2"));
        prompter.expect(1079);
        form->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        QVERIFY2(prompter.verify(), qPrintable(problems()));
        const TournamentData &d = session.data();
        QCOMPARE(d.teamMatches.value(1, MatchTable::PlayerB, 1), 4);
        QCOMPARE(d.teamMatches.value(1, MatchTable::PlayerB, 2), 2);
        QCOMPARE(d.teamSchedule.opponent(1, 2), 3);
        // Boards: seat A of team 1 (player 1) against seat A of team 4 (player 7).
        QCOMPARE(d.matches.value(1, MatchTable::PlayerB, 1), 7);
        QCOMPARE(d.matches.value(1, MatchTable::PlayerB, 4), 4);
        const QByteArray savedTeams = readFileBytes(tamp);
        const QByteArray savedBoards = readFileBytes(kamp);
        QVERIFY(savedTeams.contains("4"));

        // The files hold what memory holds.
        {
            TournamentSession reread(fixture.context);
            reread.setClock(&fixture.clock);
            QVERIFY(SessionFixture::openIn(reread, QStringLiteral("OT01")));
            QCOMPARE(reread.data().teamMatches, d.teamMatches);
            QCOMPARE(reread.data().matches, d.matches);
            QCOMPARE(reread.data().teamSchedule, d.teamSchedule);
        }

        // A horizontal swap counts as a change too: leaving asks 828, Enter
        // (Cancel) drops it and the files stay as saved.
        QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, grid->visualItemRect(grid->item(2, 2)).center());
        QCOMPARE(grid->item(2, 1)->text(), QStringLiteral("6"));
        prompter.expect(828, Prompter::Answer::Cancel);
        const QPointer<QWidget> closing = form;
        form->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
        QVERIFY2(prompter.verify(), qPrintable(problems()));
        QTRY_VERIFY(closing.isNull());
        QCOMPARE(readFileBytes(tamp), savedTeams);
        QCOMPARE(readFileBytes(kamp), savedBoards);

        // OK to 828 saves the rows before the window closes.
        window.runCommand(QStringLiteral("mnu_fp5"));
        form = openChildForm(window, QStringLiteral("freepair5"));
        QVERIFY(form != nullptr);
        grid = form->findChild<QTableWidget *>(QStringLiteral("Grid1"));
        drag(grid, 1, 2, 2);
        prompter.expect(828, Prompter::Answer::Ok).expect(1079);
        form->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
        QVERIFY2(prompter.verify(), qPrintable(problems()));
        QTRY_VERIFY(openChildForm(window, QStringLiteral("freepair5")) == nullptr);
        QCOMPARE(d.teamMatches.value(1, MatchTable::PlayerA, 2), 5);
        QCOMPARE(d.teamMatches.value(1, MatchTable::PlayerA, 3), 3);
        QVERIFY(readFileBytes(tamp) != savedTeams);
    }

    // Close Tournament asks 828 before any window closes: OK with a save the
    // full disk refuses keeps the tournament open with its status panel and
    // the unsaved rows.
    void closingAsksBeforeAnyWindowCloses()
    {
        UnsavedTeamRows day;
        QVERIFY2(day.open(QStringLiteral("OT02")), qPrintable(day.problems()));
        {
            struct Full
            {
                Full()
                {
                    AtomicFileWriter::setStepSeam([](AtomicFileWriter::Step step, const QString &) {
                        return step == AtomicFileWriter::Step::Write ? ENOSPC : 0;
                    });
                }
                ~Full() { AtomicFileWriter::setStepSeam({}); }
            } full;
            day.prompter().expect(828, Prompter::Answer::Ok).expect(0);
            day.lifecycle->closeTournament();
            QVERIFY2(day.prompter().verify(), qPrintable(day.problems()));
        }
        QVERIFY(day.fixture.session.isOpen());
        QVERIFY(day.form != nullptr && day.form->isVisible());
        QVERIFY(day.lifecycle->statusPanel() != nullptr && day.lifecycle->statusPanel()->isVisible());
        QCOMPARE(readFileBytes(day.tamp), day.savedTeams);
        QVERIFY(qobject_cast<OrderedTeamPairingWindow *>(day.form.data())->isChanged());
    }

    // Exit and the close box ask about unsaved rows before any window
    // closes; OK saves them.
    void exitAsksAboutUnsavedRows()
    {
        UnsavedTeamRows day;
        QVERIFY2(day.open(QStringLiteral("OT03")), qPrintable(day.problems()));
        day.prompter().expect(828, Prompter::Answer::Ok).expect(1079);
        day.window().close();
        QVERIFY2(day.prompter().verify(), qPrintable(day.problems()));
        QVERIFY(readFileBytes(day.tamp) != day.savedTeams);
    }
};

SCV_WINDOW_TEST_MAIN(OrderedTeamPairingWindowTest)
#include "OrderedTeamPairingWindowTest.moc"
