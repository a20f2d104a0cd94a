// Closing the tournament or the program with windows open, driven through the
// assembled program: every window that can keep the tournament open is asked
// before any window closes, a running round clock goes without a question,
// and hand pairs not yet saved are neither dropped by the players window nor
// by Close Tournament, Exit or the close box unasked.

#include "EightPlayerDay.h"
#include "TournamentDay.h"
#include "files/AtomicFileWriter.h"
#include "support/FinishedTournament.h"
#include "support/FullDisk.h"
#include "windows/sanctioning/JudgesWindow.h"

using namespace scv;
using namespace scv::endtoend;

namespace {

// Places player a against player b at table in Ordered Pairing.
void placePair(QWidget *ordered, int table, int a, int b)
{
    SCV_DO(type(ordered, "Text3", QString::number(table)));
    SCV_DO(type(ordered, "Text4", QString::number(a)));
    SCV_DO(type(ordered, "Text5", QString::number(b)));
    SCV_DO(click(ordered, "Command1"));
}

// The pairs the Ordered Pairing grid shows, table by table ("1-3").
QStringList gridPairs(QWidget *ordered)
{
    QStringList pairs;
    const auto *grid = ordered->findChild<QTableWidget *>(QStringLiteral("Grid1"));
    for (int row = 0; row < grid->rowCount(); ++row) {
        const QTableWidgetItem *a = grid->item(row, 1);
        const QTableWidgetItem *b = grid->item(row, 3);
        if (a != nullptr && !a->text().isEmpty())
            pairs << a->text() + QLatin1Char('-') + (b != nullptr ? b->text() : QString());
    }
    return pairs;
}

// The pairs of a round on disk, table by table.
QStringList pairsOnDisk(const TournamentData &d, int round)
{
    QStringList pairs;
    for (int t = 1; t <= d.playerCount() / 2; ++t) {
        if (d.matches.value(round, MatchTable::TableUsed, t) >= 1)
            pairs << QStringLiteral("%1-%2")
                         .arg(d.matches.value(round, MatchTable::PlayerA, t))
                         .arg(d.matches.value(round, MatchTable::PlayerB, t));
    }
    return pairs;
}

QWidget *activeWindow(Day &day)
{
    QMdiSubWindow *sub = day.main().mdiArea()->activeSubWindow();
    return sub != nullptr ? sub->widget() : nullptr;
}

// Drops player in the players window, as the organiser does.
void dropInPlayersWindow(Day &day, int player)
{
    QWidget *players = day.openPlayers();
    QVERIFY(players != nullptr);
    SCV_DO(click(players, "Option2"));
    SCV_DO(type(players, "Text1", QString::number(player)));
    SCV_DO(click(players, "Command1"));
}

struct FullDisk
{
    FullDisk()
    {
        AtomicFileWriter::setStepSeam([](AtomicFileWriter::Step step, const QString &) {
            return step == AtomicFileWriter::Step::Write ? ENOSPC : 0;
        });
    }
    ~FullDisk() { AtomicFileWriter::setStepSeam({}); }
};

} // namespace

class ClosingOrderTest : public QObject
{
    Q_OBJECT

private slots:
    // Pairs 1-3 and 2-5 placed by hand and not saved: the players window
    // (opened or clicked back to) leaves the window with its pairs; Close
    // Tournament, Exit and the close box ask about them (1005) as its Cancel
    // does, and OK saves them with the save's own checks: the question about
    // the players left unpaired (150), answered No, stops the closing at the
    // window, in front with its pairs and every other window still open.
    // Saved, the round holds them.
    void unsavedHandPairsKeepTheirWindow()
    {
        Day day(11);
        QVERIFY(firstRoundOfEight(QStringLiteral("Closing Open"))
                    .writeTo(day.folders.dataFolder(), QStringLiteral("CO01")));
        SCV_DO(day.start());
        SCV_DO(day.openFromList(QStringLiteral("CO01")));
        QWidget *players = day.openPlayers();
        QVERIFY(players != nullptr);
        day.prompter.expect(68);
        day.trigger("mnu_fp2");
        const QPointer<QWidget> ordered = day.shown("freepair2");
        QVERIFY(ordered != nullptr);
        SCV_DO(placePair(ordered, 1, 1, 3));
        SCV_DO(placePair(ordered, 2, 2, 5));
        SCV_STEP_DONE(day, "two pairs placed");

        // The players window by its command (F2), then by a click on it.
        QCOMPARE(day.main().action(QStringLiteral("mnu_pln"))->shortcut(), QKeySequence(Qt::Key_F2));
        QVERIFY(day.openPlayers() != nullptr);
        QVERIFY(ordered != nullptr);
        day.main().mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(ordered->parentWidget()));
        day.main().mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(players->parentWidget()));
        QCOMPARE(activeWindow(day), players);
        QCOMPARE(day.shown("freepair2"), ordered.data());
        QCOMPARE(gridPairs(ordered), (QStringList{QStringLiteral("1-3"), QStringLiteral("2-5")}));
        SCV_STEP_DONE(day, "players window");

        for (const char *way : {"mnu_q", "mnu_exit", "close box"}) {
            qInfo() << way;
            day.prompter.expect(1005, Prompter::Answer::Ok).expect(150, Prompter::Answer::No);
            if (qstrcmp(way, "close box") == 0)
                day.main().close();
            else
                day.trigger(way);
            SCV_STEP_DONE(day, "closing stopped at the pairing");
            QVERIFY(day.session().isOpen());
            QVERIFY(day.main().isVisible());
            QVERIFY(ordered != nullptr);
            QCOMPARE(day.shown("freepair2"), ordered.data());
            QCOMPARE(activeWindow(day), ordered.data());
            QVERIFY(day.shown("frmSpillere") != nullptr);
            QCOMPARE(gridPairs(ordered), (QStringList{QStringLiteral("1-3"), QStringLiteral("2-5")}));
            QCOMPARE(day.load().roundStatus.currentRound, 1);
        }

        SCV_DO(placePair(ordered, 3, 4, 7));
        SCV_DO(placePair(ordered, 4, 6, 8));
        day.prompter.expect(153);
        SCV_DO(click(ordered, "Command3"));
        SCV_STEP_DONE(day, "save the pairings");
        QVERIFY(day.shown("freepair2") == nullptr);
        day.trigger("mnu_q");
        SCV_STEP_DONE(day, "close");
        QVERIFY(!day.session().isOpen());
        SCV_DO(day.openFromList(QStringLiteral("CO01")));
        const QStringList expected{QStringLiteral("1-3"), QStringLiteral("2-5"), QStringLiteral("4-7"),
                                   QStringLiteral("6-8")};
        QCOMPARE(pairsOnDisk(day.data(), 2), expected);
        QCOMPARE(day.data().roundStatus.currentRound, 2);
    }

    // A player dropped in the players window while his pair waits unsaved:
    // the save names him and keeps the window and its pairs, nothing written.
    // Taken apart, the pair leaves the dropped player out; opened again, the
    // window offers the bye the odd count now needs, and the round saves.
    void theSaveChecksThePlayersAgain()
    {
        Day day(12);
        QVERIFY(firstRoundOfEight(QStringLiteral("Closing Open"))
                    .writeTo(day.folders.dataFolder(), QStringLiteral("CO02")));
        SCV_DO(day.start());
        SCV_DO(day.openFromList(QStringLiteral("CO02")));
        day.prompter.expect(68);
        day.trigger("mnu_fp2");
        const QPointer<QWidget> ordered = day.shown("freepair2");
        QVERIFY(ordered != nullptr);
        SCV_DO(placePair(ordered, 1, 1, 3));
        SCV_DO(placePair(ordered, 2, 2, 5));
        SCV_DO(placePair(ordered, 3, 4, 7));
        SCV_DO(placePair(ordered, 4, 6, 8));
        SCV_STEP_DONE(day, "four pairs placed");
        SCV_DO(dropInPlayersWindow(day, 8));
        SCV_STEP_DONE(day, "drop 8");
        QCOMPARE(day.load().players[8].status, 1);
        QVERIFY(ordered != nullptr);
        QCOMPARE(day.shown("freepair2"), ordered.data());

        day.prompter.expect(134);
        SCV_DO(click(ordered, "Command3"));
        SCV_STEP_DONE(day, "save refused");
        QCOMPARE(day.shown("freepair2"), ordered.data());
        QCOMPARE(gridPairs(ordered).size(), 4);
        QCOMPARE(pairsOnDisk(day.load(), 2), QStringList());

        // Table 4 taken apart: 6 goes back to the list, 8 does not.
        auto *grid = ordered->findChild<QTableWidget *>(QStringLiteral("Grid1"));
        const QRect cell = grid->visualItemRect(grid->item(3, 1));
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(gridPairs(ordered).size(), 3);
        day.trigger("mnu_fp2");
        SCV_STEP_DONE(day, "ordered pairing again");
        QCOMPARE(day.shown("freepair2"), ordered.data());
        const auto *list = ordered->findChild<QListWidget *>(QStringLiteral("List1"));
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->data(Qt::UserRole).toInt(), 6);
        QVERIFY(ordered->findChild<QLineEdit *>(QStringLiteral("Text2"))->isVisible());
        SCV_DO(type(ordered, "Text2", QStringLiteral("6")));
        SCV_DO(click(ordered, "Command5"));
        day.prompter.expect(153);
        SCV_DO(click(ordered, "Command3"));
        SCV_STEP_DONE(day, "save the pairings");
        const TournamentData saved = day.load();
        QCOMPARE(pairsOnDisk(saved, 2),
                 (QStringList{QStringLiteral("1-3"), QStringLiteral("2-5"), QStringLiteral("4-7")}));
        QCOMPARE(saved.schedule.opponent(2, 6), ByeOpponent);
        QCOMPARE(saved.schedule.opponent(2, 8), 0);
        QCOMPARE(saved.header.droppedCount, 1);
    }

    // Close Tournament with a standings view, a judges grid holding an
    // invalid PIN and, in one case, a running round clock: the grid refuses
    // (1043) before any window closes, the clock asks nothing. Put right, a
    // judge file the disk refuses keeps every window as it was; written, the
    // close goes on and takes the running clock with it.
    void closeTournamentAsksEveryWindowFirst()
    {
        for (const bool withClock : {false, true}) {
            qInfo() << (withClock ? "with a running clock" : "without a clock");
            Day day(13);
            QVERIFY(firstRoundOfEight(QStringLiteral("Closing Open"))
                        .writeTo(day.folders.dataFolder(), QStringLiteral("CO03")));
            SCV_DO(day.start());
            SCV_DO(day.openFromList(QStringLiteral("CO03")));
            QStringList windows{QStringLiteral("Status"), QStringLiteral("frmStilling"), QStringLiteral("frmJudge2")};
            QPointer<QWidget> clock;
            if (withClock) {
                day.trigger("mnu_klokke");
                clock = day.shown("Klokke");
                QVERIFY(clock != nullptr);
                SCV_DO(type(clock, "Text1", QStringLiteral("50")));
                SCV_DO(click(clock, "Command1"));
                QVERIFY(clock->findChild<QWidget *>(QStringLiteral("Image1"))->isVisible());
                windows << QStringLiteral("Klokke");
            }
            day.trigger("mnu_stilling");
            QVERIFY(day.shown("frmStilling") != nullptr);
            day.trigger("mnu_judge");
            auto *judges = day.window<JudgesWindow>("frmJudge2");
            QVERIFY(judges != nullptr && judges->isVisible());
            QString bad = member(8);
            bad[0] = bad.at(0) == u'9' ? u'1' : QChar(bad.at(0).unicode() + 1);
            judges->openEditor(3, JudgesWindow::NumberColumn, true);
            judges->editor()->selectAll();
            QTest::keyClicks(judges->editor(), bad);
            QTest::keyClick(judges->editor(), Qt::Key_Return);
            judges->editor()->selectAll();
            QTest::keyClicks(judges->editor(), QStringLiteral("Some Judge"));
            QTest::keyClick(judges->editor(), Qt::Key_Return);
            SCV_STEP_DONE(day, "windows open");

            day.prompter.expect(1043);
            day.trigger("mnu_q");
            SCV_STEP_DONE(day, "close refused by the judges");
            QVERIFY(day.session().isOpen());
            for (const QString &name : std::as_const(windows))
                QVERIFY2(day.shown(qPrintable(name)) != nullptr, qPrintable(name));
            if (withClock)
                QVERIFY(clock->findChild<QWidget *>(QStringLiteral("Image1"))->isVisible());
            QCOMPARE(activeWindow(day), judges);

            judges->openEditor(3, JudgesWindow::NumberColumn, true);
            judges->editor()->selectAll();
            QTest::keyClicks(judges->editor(), member(8));
            QTest::keyClick(judges->editor(), Qt::Key_Return);
            QCOMPARE(judges->focusWidget(), judges->editor());

            // The judge file refused: Close Tournament, Exit and the close box
            // each ask once whether to close anyway, and No keeps the
            // tournament and every window as it was, none closed before the
            // judges could be saved.
            for (const char *way : {"mnu_q", "mnu_exit", "close box"}) {
                qInfo() << way;
                {
                    const FullDiskFor full(QStringLiteral("judg"));
                    day.prompter.expect(0, Prompter::Answer::No);
                    if (qstrcmp(way, "close box") == 0)
                        day.main().close();
                    else
                        day.trigger(way);
                    SCV_STEP_DONE(day, "closing refused");
                }
                QVERIFY(day.session().isOpen());
                QVERIFY(day.main().isVisible());
                for (const QString &name : std::as_const(windows))
                    QVERIFY2(day.shown(qPrintable(name)) != nullptr, qPrintable(name));
                if (withClock)
                    QVERIFY(clock->findChild<QWidget *>(QStringLiteral("Image1"))->isVisible());
                QCOMPARE(activeWindow(day), judges);
                QCOMPARE(judges->grid()->item(2, JudgesWindow::NumberColumn)->text(), member(8));
                QCOMPARE(judges->grid()->item(2, JudgesWindow::NameColumn)->text(), QStringLiteral("Some Judge"));
                QCOMPARE(judges->focusWidget(), judges->editor());
            }

            day.trigger("mnu_q");
            SCV_STEP_DONE(day, "closed");
            QVERIFY(!day.session().isOpen());
            for (const QString &name : std::as_const(windows))
                QVERIFY2(day.shown(qPrintable(name)) == nullptr, qPrintable(name));
            QVERIFY(day.shown("hovedmenu") != nullptr);
            // The grid was saved as the close went on.
            SCV_DO(day.openFromList(QStringLiteral("CO03")));
            QFile judgeFile(day.data().files.judges);
            QVERIFY(judgeFile.open(QIODevice::ReadOnly));
            QVERIFY(judgeFile.readAll().contains(member(8).toLatin1()));
        }
    }

    // A name typed and not entered in the players window after round 1:
    // Exit and the close box ask as Close Tournament does (709), before any
    // window closes; Cancel keeps the program, the tournament and every
    // window with what was typed. OK lets the program end.
    void exitAndTheCloseBoxAskEveryWindowFirst()
    {
        Day day(15);
        QVERIFY(firstRoundOfEight(QStringLiteral("Closing Open"))
                    .writeTo(day.folders.dataFolder(), QStringLiteral("CO05")));
        SCV_DO(day.start());
        SCV_DO(day.openFromList(QStringLiteral("CO05")));
        QWidget *players = day.openPlayers();
        QVERIFY(players != nullptr);
        SCV_DO(type(players, "Text2", QStringLiteral("Late")));
        SCV_STEP_DONE(day, "a name typed");
        const QPointer<QWidget> status = day.window("Status");
        QVERIFY(status != nullptr);
        const bool statusShown = status->isVisible();
        for (const char *way : {"mnu_q", "mnu_exit", "close box"}) {
            qInfo() << way;
            day.prompter.expect(709, Prompter::Answer::Cancel);
            if (qstrcmp(way, "close box") == 0)
                day.main().close();
            else
                day.trigger(way);
            SCV_STEP_DONE(day, "the players window asks");
            QVERIFY(day.session().isOpen());
            QVERIFY(day.main().isVisible());
            QCOMPARE(day.shown("frmSpillere"), players);
            QCOMPARE(day.window("Status"), status.data());
            QCOMPARE(status->isVisible(), statusShown);
            QCOMPARE(activeWindow(day), players);
            QCOMPARE(players->findChild<QLineEdit *>(QStringLiteral("Text2"))->text(), QStringLiteral("Late"));
        }
        day.prompter.expect(709, Prompter::Answer::Ok);
        day.trigger("mnu_exit");
        SCV_STEP_DONE(day, "exit");
        QVERIFY(!day.main().isVisible());
        QVERIFY(!day.session().isOpen());
    }

    // The close box with pairing on enrollment on a full disk: the schedules
    // cannot be saved, the organiser answers No and keeps the tournament,
    // with its status panel back in the main window.
    void aRefusedCloseBoxBringsTheStatusPanelBack()
    {
        Day day(14);
        FinishedTournament t = firstRoundOfEight(QStringLiteral("Closing Open"));
        t.data.header.pairingOnEnrollment = 1;
        QVERIFY(t.writeTo(day.folders.dataFolder(), QStringLiteral("CO04")));
        SCV_DO(day.start());
        SCV_DO(day.openFromList(QStringLiteral("CO04")));
        QVERIFY(day.shown("Status") != nullptr);
        SCV_STEP_DONE(day, "open");
        {
            const FullDisk full;
            day.prompter.expect(0, Prompter::Answer::No);
            day.main().close();
            SCV_STEP_DONE(day, "close box refused");
        }
        QVERIFY(day.session().isOpen());
        QVERIFY(day.main().isVisible());
        QVERIFY(day.shown("Status") != nullptr);
        day.main().close();
        SCV_STEP_DONE(day, "closed");
        QVERIFY(!day.main().isVisible());
        QVERIFY(!QFile::exists(day.dataFile("act.dat")));
    }

    // Update Pro Flags by File closes every window before it asks whether
    // to clear the other flags (964); Cancel there ends the command with
    // the status panel back in front, whichever window was open.
    void updateProFlagsCancelledBringsTheStatusPanelBack()
    {
        Day day(15);
        FinishedTournament t = firstRoundOfEight(QStringLiteral("Flags Open"));
        t.data.header.useProFlag = 1;
        QVERIFY(t.writeTo(day.folders.dataFolder(), QStringLiteral("CO05")));
        SCV_DO(day.start());
        SCV_DO(day.openFromList(QStringLiteral("CO05")));
        SCV_STEP_DONE(day, "open");
        for (const char *open : {"", "mnu_stilling", "mnu_judge"}) {
            if (*open != '\0')
                SCV_DO(day.trigger(open));
            const QByteArray players = day.read("delt.dat");
            day.prompter.expect(964, Prompter::Answer::Cancel);
            day.trigger("mnu_upr");
            SCV_STEP_DONE(day, "Update Pro Flags by File, Cancel");
            QWidget *status = day.shown("Status");
            QVERIFY2(status != nullptr, open);
            QCOMPARE(activeWindow(day), status);
            QCOMPARE(day.read("delt.dat"), players);
        }
    }
};

SCV_WINDOW_TEST_MAIN(ClosingOrderTest)
#include "ClosingOrderTest.moc"
