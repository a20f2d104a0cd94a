// Pod Management through the Perform menu, offscreen: new pods made, closed
// without saving (nothing changes), saved as one unit (players, pod.dat,
// round status, header and the pods' coverage listing) and told only once the
// disk holds it, a failed save that keeps every file and the pods being
// edited, and the refusals of the save.

#include "windows/pairing/PodManagementWindow.h"

#include "PairingProgram.h"
#include "files/AtomicFileWriter.h"
#include "pairing/PodManagement.h"
#include "support/FullDisk.h"
#include "support/NoMembershipDatabase.h"
#include "support/WindowTest.h"
#include "windows/core/MainWindow.h"
#include "windows/core/StatusPanel.h"
#include "windows/pairing/PodPairingWindow.h"
#include "windows/registration/RegistrationCommands.h"
#include "windows/results/PlayoffPairingWindow.h"
#include "windows/results/PlayoffResultsWindow.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <cerrno>

using namespace scv;

namespace {

using test::fileBytes;

// A draft of `players` before round 1 without pods.
TournamentData draft(int players)
{
    TournamentData d = test::unpaired(players, 6, "Draft");
    d.roundStatus.draftPods = 1;
    d.header.byePoints = 3;
    for (int p = 1; p <= players; ++p)
        d.players[p].membershipNumber = FileVariant::fromNumber(5000 + p);
    return d;
}

QStringList cells(const QTableWidget *grid, int column)
{
    QStringList out;
    for (int row = 0; row < grid->rowCount(); ++row)
        out << (grid->item(row, column) != nullptr ? grid->item(row, column)->text() : QString());
    return out;
}

struct Program : test::PairingProgram
{
    Program() : PairingProgram("PM01", 7) {}

    PodManagementWindow *window() const { return pods->managementWindow(); }
    void click(const char *button)
    {
        QTest::mouseClick(window()->findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton);
    }
    // Perform > Pod Management and "&Make New Pods", announcement accepted.
    bool makePods()
    {
        run("mnu_freepod");
        if (window() == nullptr)
            return false;
        fixture.prompter.expect(1530).expect(908);
        click("Command6");
        return fixture.prompter.verify();
    }
};

} // namespace

class PodManagementWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void newPodsReachTheFilesOnlyWhenSaved()
    {
        Program program;
        QVERIFY(program.open(draft(30)));
        const QByteArray players = fileBytes(program.file("delt.dat"));
        QVERIFY2(program.makePods(), qPrintable(program.problems()));
        // 8-8-7-7 in the grid, nobody free; nothing saved yet.
        auto *grid = program.window()->findChild<QTableWidget *>(QStringLiteral("Grid1"));
        QCOMPARE(grid->rowCount(), 8 * 4 + 1);
        QCOMPARE(grid->item(24, 0)->text(), QStringLiteral("4"));
        QCOMPARE(program.window()->findChild<QListWidget *>(QStringLiteral("List1"))->count(), 0);
        QVERIFY(!QFile::exists(program.file("pod.dat")));
        QCOMPARE(fileBytes(program.file("delt.dat")), players);
        // Cancel closes it; the tournament still has no pods.
        program.click("Command2");
        QTRY_VERIFY(program.window() == nullptr);
        QCOMPARE(program.data().pods.count(), 0);
        QVERIFY(!QFile::exists(program.file("pod.dat")));

        // Made again and saved: the four files hold the pods.
        QVERIFY2(program.makePods(), qPrintable(program.problems()));
        program.fixture.prompter.expect(879);
        program.click("Command1");
        QVERIFY2(program.fixture.prompter.verify(), qPrintable(program.problems()));
        QTRY_VERIFY(program.window() == nullptr);
        LoadOptions reading;
        reading.writeBack = false;
        const Result<TournamentData> loaded =
            program.fixture.session.files().loadAll(program.data().dataFolder, QStringLiteral("PM01"), reading);
        QVERIFY(loaded);
        const TournamentData &d = loaded.value();
        QCOMPARE(d.roundStatus.podCount, 4);
        QCOMPARE(d.pods.count(), 4);
        QCOMPARE(d.pods.item(1, PodTable::Extra), 1);
        QCOMPARE(d.pods.item(2, PodTable::Extra), 4);
        const int sizes[] = {8, 8, 7, 7};
        for (int pod = 1; pod <= 4; ++pod) {
            QCOMPARE(d.pods.seated(pod), sizes[pod - 1]);
            for (int seat = 1; seat <= sizes[pod - 1]; ++seat)
                QCOMPARE(d.players[d.pods.seat(pod, seat)].podNumber, pod);
        }
        QVERIFY(fileBytes(program.file("log.dat")).contains("New pods created for round 1 "));
        // The status panel tells the pods at once.
        QVERIFY(program.lifecycle->statusPanel() != nullptr);
        const QStringList status = program.lifecycle->statusPanel()->lines();
        QVERIFY2(!status.contains(QStringLiteral("No valid pods ")), qPrintable(status.join(u'|')));
        QVERIFY2(status.contains(QStringLiteral(" Pods made for round\t   1")), qPrintable(status.join(u'|')));
        // F7 now pairs inside them.
        program.run("the_draw");
        QVERIFY(program.pods->pairingWindow() != nullptr);
    }

    // The right mouse button on a name shows that player's data (the Info
    // text says so); the scroll bar chooses a pod and brings it to the top.
    void namesShowTheirDataAndTheScrollBarChoosesAPod()
    {
        Program program;
        QVERIFY(program.open(draft(30)));
        QList<int> shown;
        program.pods->setPlayerDataOpener([&shown](int player) { shown << player; });
        QVERIFY2(program.makePods(), qPrintable(program.problems()));
        PodManagementWindow *window = program.window();
        QCOMPARE(window->windowTitle(), QStringLiteral("Pod Management"));
        auto *grid = window->findChild<QTableWidget *>(QStringLiteral("Grid1"));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const int player = grid->item(9, 5)->text().toInt();
        const QPoint name = grid->visualItemRect(grid->item(9, 2)).center();
        QContextMenuEvent menu(QContextMenuEvent::Mouse, name, grid->viewport()->mapToGlobal(name));
        QApplication::sendEvent(grid->viewport(), &menu);
        QCOMPARE(shown, QList<int>{player});
        QCOMPARE(grid->item(9, 2)->text(), program.data().players[player].displayName); // not released
        QCOMPARE(window->findChild<QListWidget *>(QStringLiteral("List1"))->count(), 0);

        auto *scroll = window->findChild<QScrollBar *>(QStringLiteral("VScroll1"));
        QVERIFY(scroll != nullptr && scroll->isVisible());
        QCOMPARE(scroll->maximum(), 4);
        scroll->setValue(3);
        QCOMPARE(window->findChild<QLineEdit *>(QStringLiteral("Text1"))->text(), QStringLiteral("3"));
        QCOMPARE(grid->rowAt(0), 16);
        QVERIFY2(program.fixture.prompter.verify(), qPrintable(program.problems()));
    }

    // The right mouse button on the name of an empty seat opens the Player
    // Data window empty, to search it for anyone; nothing is released.
    void anEmptySeatOpensAnEmptyPlayerData()
    {
        Program program;
        QVERIFY(program.open(draft(30)));
        RegistrationCommands registration(program.fixture.mainWindow(), std::make_unique<NoMembershipDatabase>());
        program.pods->setPlayerDataOpener([&registration](int player) { registration.showPlayerData(player); });
        QVERIFY2(program.makePods(), qPrintable(program.problems()));
        auto *grid = program.window()->findChild<QTableWidget *>(QStringLiteral("Grid1"));
        QVERIFY(QTest::qWaitForWindowExposed(program.window()));
        // Pods of 8, 8, 7 and 7: the eighth seat of pod 3 is empty.
        const QModelIndex empty = grid->model()->index(23, 2);
        QVERIFY(grid->item(23, 5) == nullptr || grid->item(23, 5)->text().isEmpty());
        grid->scrollTo(empty);
        const QPoint name = grid->visualRect(empty).center();
        QContextMenuEvent menu(QContextMenuEvent::Mouse, name, grid->viewport()->mapToGlobal(name));
        QApplication::sendEvent(grid->viewport(), &menu);

        QWidget *playerData = nullptr;
        for (QMdiSubWindow *frame : program.fixture.mainWindow().mdiArea()->subWindowList()) {
            if (frame->widget() != nullptr && frame->widget()->objectName() == QStringLiteral("search"))
                playerData = frame->widget();
        }
        QVERIFY(playerData != nullptr && playerData->isVisible());
        QCOMPARE(playerData->findChild<QListWidget *>(QStringLiteral("List2"))->count(), 0);
        QVERIFY(playerData->findChild<QLineEdit *>(QStringLiteral("Text1"))->text().isEmpty());
        QCOMPARE(program.window()->findChild<QListWidget *>(QStringLiteral("List1"))->count(), 0);
        QCOMPARE(program.fixture.prompter.beeps(), 0);
        QVERIFY2(program.fixture.prompter.verify(), qPrintable(program.problems()));
    }

    // In the Japanese interface the window takes its caption from the menu captions.
    void japaneseCaption()
    {
        Program program;
        QVERIFY(program.open(draft(16)));
        MessageCatalogue &catalogue = program.fixture.mainWindow().catalogue();
        catalogue.setLanguage(MessageCatalogue::Japanese);
        program.run("mnu_freepod");
        QVERIFY(program.window() != nullptr);
        QCOMPARE(program.window()->windowTitle(), catalogue.menuCaption(94, MessageCatalogue::Japanese));
        QCOMPARE(program.window()->windowTitle(), QStringLiteral("ポッド管理"));
    }

    void aFailedSaveKeepsEveryFile()
    {
        Program program;
        QVERIFY(program.open(draft(16)));
        QVERIFY2(program.makePods(), qPrintable(program.problems()));
        const char *stems[] = {"delt.dat", "rund.dat", "fast.dat"};
        QList<QByteArray> before;
        for (const char *stem : stems)
            before << fileBytes(program.file(stem));
        // A folder where pod.dat belongs: that file cannot be written.
        QVERIFY(QDir().mkpath(program.file("pod.dat")));
        program.fixture.prompter.reset();
        program.fixture.prompter.expect(880);
        program.click("Command1");
        QVERIFY2(program.fixture.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.fixture.prompter.shown().size(), 1);
        QVERIFY2(
            program.fixture.prompter.shown().constFirst().text.endsWith(QStringLiteral("Nothing has been changed.")),
            qPrintable(program.fixture.prompter.shown().constFirst().text));
        QVERIFY(program.window() != nullptr);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(fileBytes(program.file(stems[i])), before.at(i));
        QCOMPARE(program.data().pods.count(), 0);
        QCOMPARE(program.data().roundStatus.podCount, 0);
        for (const PlayerRecord &p : program.data().players)
            QCOMPARE(p.podNumber, 0);
    }

    // A save the disk refuses, of pod.dat or of the pods' coverage listing:
    // "Error saving the new Pods" with the reason and what it left, told once
    // and never "New Pods saved"; no file, log line or status line tells the
    // pods; the window stays with them. Saved again with room, "New Pods
    // saved" comes once the files, the log and the status panel hold them.
    void aRefusedSaveIsToldOnceAndTheNextIsOnDiskBeforeItIsTold_data()
    {
        QTest::addColumn<QString>("refused");
        QTest::addColumn<bool>("coverage");
        QTest::newRow("pod.dat") << QStringLiteral("pod.dat") << false;
        QTest::newRow("coverage listing") << QStringLiteral("r01pod.txt") << true;
    }
    void aRefusedSaveIsToldOnceAndTheNextIsOnDiskBeforeItIsTold()
    {
        QFETCH(QString, refused);
        QFETCH(bool, coverage);
        Program program;
        TournamentData event = draft(16);
        event.header.coverageFiles = coverage;
        QVERIFY(program.open(event));
        QVERIFY2(program.makePods(), qPrintable(program.problems()));
        ScriptedPrompter &prompter = program.fixture.prompter;
        prompter.reset();
        const QMap<QString, QByteArray> files = folderSnapshot(program.fixture.folders.dataFolder());
        auto *grid = program.window()->findChild<QTableWidget *>(QStringLiteral("Grid1"));
        const QStringList seated = cells(grid, 5);
        const QStringList status = program.lifecycle->statusPanel()->lines();

        prompter.expect(880);
        {
            FullDiskFor full(refused);
            program.click("Command1");
        }
        QVERIFY2(prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(prompter.shown().size(), 1);
        const QString told = prompter.shown().constFirst().text;
        QVERIFY2(told.contains(qt_error_string(ENOSPC)), qPrintable(told));
        QVERIFY2(told.endsWith(QStringLiteral("Nothing has been changed.")), qPrintable(told));
        QCOMPARE(folderSnapshot(program.fixture.folders.dataFolder()), files);
        QCOMPARE(program.data().pods.count(), 0);
        QCOMPARE(program.lifecycle->statusPanel()->lines(), status);
        QVERIFY(program.window() != nullptr && program.window()->isVisible());
        QCOMPARE(cells(grid, 5), seated);
        QCOMPARE(program.window()->findChild<QListWidget *>(QStringLiteral("List1"))->count(), 0);

        // With room: while "New Pods saved" is shown the disk holds the pods.
        bool podsOnDisk = false;
        QStringList statusWhenTold;
        QByteArray logWhenTold;
        prompter.whenShown([&](const ScriptedPrompter::Shown &shown) {
            if (shown.number != 879)
                return;
            LoadOptions reading;
            reading.writeBack = false;
            const Result<TournamentData> loaded =
                program.fixture.session.files().loadAll(program.data().dataFolder, QStringLiteral("PM01"), reading);
            podsOnDisk =
                loaded && loaded->pods.count() == 2 && (!coverage || QFile::exists(program.file("r01pod.txt")));
            statusWhenTold = program.lifecycle->statusPanel()->lines();
            logWhenTold = fileBytes(program.file("log.dat"));
        });
        prompter.expect(879);
        program.click("Command1");
        prompter.whenShown({});
        QVERIFY2(prompter.verify(), qPrintable(program.problems()));
        QVERIFY(podsOnDisk);
        QVERIFY2(statusWhenTold.contains(QStringLiteral(" Pods made for round\t   1")),
                 qPrintable(statusWhenTold.join(u'|')));
        QCOMPARE(logWhenTold.count("New pods created for round 1 "), 1);
    }

    void theSaveRefusesFreePlayersAndAsksAboutSmallPods()
    {
        Program program;
        QVERIFY(program.open(draft(16)));
        QVERIFY2(program.makePods(), qPrintable(program.problems()));
        PodManagement &m = program.window()->management();
        // Three released from pod 2: free players refuse the save.
        for (int seat = 1; seat <= 3; ++seat)
            QVERIFY(m.release(2, seat));
        program.fixture.prompter.expect(874);
        program.click("Command1");
        QVERIFY2(program.fixture.prompter.verify(), qPrintable(program.problems()));
        // Into a pod of their own: pod 2 keeps five, which asks 904 (Yes: review).
        program.fixture.prompter.reset();
        QVERIFY(m.addPod());
        for (int player : std::vector<int>(m.freePlayers()))
            QVERIFY(m.assign(player, 3));
        program.fixture.prompter.expect(904, Prompter::Answer::Yes);
        program.click("Command1");
        QVERIFY2(program.fixture.prompter.verify(), qPrintable(program.problems()));
        QVERIFY(!QFile::exists(program.file("pod.dat")));
        // An emptied pod disappears at the save and the later ones move up.
        program.fixture.prompter.reset();
        for (int seat = 1; seat <= 8; ++seat)
            if (m.pods()[0][std::size_t(seat - 1)] > 0)
                QVERIFY(m.release(1, seat));
        while (!m.freePlayers().empty()) {
            const auto &pod2 = m.pods()[1];
            const bool room = std::find(pod2.begin(), pod2.end(), 0) != pod2.end();
            QVERIFY(m.assign(m.freePlayers().front(), room ? 2 : 3));
        }
        program.fixture.prompter.expect(879);
        program.click("Command1");
        QVERIFY2(program.fixture.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.data().pods.count(), 2);
        QCOMPARE(program.data().pods.seated(1) + program.data().pods.seated(2), 16);
    }

    void seatNumbersExchangedByDraggingInsideAPod()
    {
        for (const int seating : {0, 3}) {
            Program program;
            TournamentData event = draft(16);
            event.header.podSeating = seating;
            for (int p = 1; p <= 16; ++p)
                event.players[p].groupOrSeat = p % 8 + 1;
            QVERIFY(program.open(event));
            QVERIFY2(program.makePods(), qPrintable(program.problems()));
            auto *grid = program.window()->findChild<QTableWidget *>(QStringLiteral("Grid1"));
            const PodManagement &m = program.window()->management();
            const int a = m.pods()[0][0];
            const int d = m.pods()[0][3];
            const int b = m.pods()[0][1];
            // Without seating inside the pods the seats are cleared (with the
            // save) and the column counts the rows; with it the column shows
            // the seats.
            QCOMPARE(grid->item(0, 1)->text(), QString::number(seating == 0 ? 1 : a % 8 + 1));
            QCOMPARE(program.data().players[b].groupOrSeat, b % 8 + 1);
            const auto drag = [&](int from, int to) {
                const QPoint start = grid->visualRect(grid->model()->index(from, 1)).center();
                const QPoint end = grid->visualRect(grid->model()->index(to, 1)).center();
                QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, start);
                QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, end);
            };
            const QString seatA = grid->item(0, 1)->text();
            const QString seatD = grid->item(3, 1)->text();
            drag(0, 3);
            QCOMPARE(grid->item(0, 1)->text(), seatD);
            QCOMPARE(grid->item(3, 1)->text(), seatA);
            // The records, which any other window's save writes, keep the
            // seats until the pods are saved.
            QCOMPARE(program.data().players[a].groupOrSeat, a % 8 + 1);
            QCOMPARE(program.data().players[d].groupOrSeat, d % 8 + 1);
            // The players keep their rows; across two pods nothing happens.
            QCOMPARE(m.pods()[0][0], a);
            const QString across = grid->item(9, 1)->text();
            drag(0, 9);
            QCOMPARE(grid->item(0, 1)->text(), seatD);
            QCOMPARE(grid->item(9, 1)->text(), across);
            // Saved with the pods.
            program.fixture.prompter.expect(879);
            program.click("Command1");
            QVERIFY2(program.fixture.prompter.verify(), qPrintable(program.problems()));
            LoadOptions reading;
            reading.writeBack = false;
            const Result<TournamentData> loaded =
                program.fixture.session.files().loadAll(program.data().dataFolder, QStringLiteral("PM01"), reading);
            QVERIFY(loaded);
            QCOMPARE(loaded->players[a].groupOrSeat, seatD.toInt());
            QCOMPARE(loaded->players[d].groupOrSeat, seatA.toInt());
            QCOMPARE(loaded->players[b].groupOrSeat, seating == 0 ? 0 : b % 8 + 1);
        }
    }
};

SCV_WINDOW_TEST_MAIN(PodManagementWindowTest)
#include "PodManagementWindowTest.moc"
