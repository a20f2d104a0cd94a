// The Swiss pairing window and the Pairing command, offscreen, on a real
// tournament folder.

#include "windows/pairing/PairingWindow.h"

#include "PairingProgram.h"
#include "catalogue/MessageCatalogue.h"
#include "engine/pairing/SwissFixture.h"
#include "files/AtomicFileWriter.h"
#include "pairing/PodMaking.h"
#include "support/FullDisk.h"
#include "support/SeededRandom.h"
#include "support/SessionFixture.h"
#include "support/WindowTest.h"
#include "windows/common/ActionDispatch.h"
#include "windows/pairing/EliminationPairingWindow.h"
#include "windows/pairing/PodPairingWindow.h"
#include "windows/results/PlayoffPairingWindow.h"
#include "windows/results/PlayoffResultsWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <cerrno>
#include <functional>

using namespace scv;
using namespace Qt::StringLiterals;

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes an event of `players` after `completed` played rounds as PT01 and opens it.
void openEvent(SessionFixture &program, int players, int completed, int rounds,
               const std::function<void(TournamentHeader &)> &adjust = {})
{
    SeededRandom random(77);
    testing::SwissFixture fixture(players, 8);
    fixture.data.header.name = QStringLiteral("Pairing test");
    fixture.data.header.rounds = rounds;
    fixture.data.header.tiebreakerSystem = 0;
    if (adjust)
        adjust(fixture.data.header);
    for (int r = 1; r <= completed; ++r) {
        QVERIFY(fixture.pairNext(random).ok());
        fixture.playRound(random);
    }
    QVERIFY(program.writeTournament(fixture.data, QStringLiteral("PT01")));
    QVERIFY(program.open(QStringLiteral("PT01")));
}

// Sixteen players before round 1 in the three kinds of pairing F7 opens a
// window for: Swiss, a knock-out, and draft pods with their pods made.
enum class Kind { Swiss, KnockOut, DraftPods };

TournamentData sixteenBeforeRoundOne(Kind kind)
{
    TournamentData d = test::unpaired(16, 4, "Keys");
    if (kind == Kind::KnockOut) {
        d.header.singleElimination = true;
        d.header.matchPointSystem = 0;
        d.header.tiebreakerSystem = 0;
        d.header.byePoints = 0;
    } else if (kind == Kind::DraftPods) {
        d.roundStatus.draftPods = 1;
        d.header.byePoints = 3;
        const std::vector<int> sizes = podSizes(16);
        d.pods.reset(int(sizes.size()));
        int player = 0;
        for (int pod = 1; pod <= int(sizes.size()); ++pod) {
            for (int seat = 1; seat <= sizes[std::size_t(pod - 1)]; ++seat) {
                d.pods.setItem(pod, PodTable::FirstSeat + seat - 1, ++player);
                d.players[player].podNumber = pod;
            }
            d.pods.setItem(pod, PodTable::SeatedCount, sizes[std::size_t(pod - 1)]);
        }
        d.pods.setItem(1, PodTable::Extra, 1);
        d.roundStatus.podCount = d.pods.count();
    }
    return d;
}

} // namespace

class PairingWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // F7 opens the pairing window of the tournament's kind with the focus on
    // "&Pair", so that the next Enter pairs the round: at its first opening
    // and when F7 shows it again to pair the round anew.
    void f7LeavesEnterToPair_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QList<int>>("opening"); // asked as the tournament opens
        QTest::addColumn<QList<int>>("asked");   // asked by F7 before the window shows
        QTest::addColumn<QList<int>>("again");   // asked by F7 pairing the round anew
        QTest::addColumn<int>("told");           // told once the round is paired
        QTest::newRow("Swiss") << Kind::Swiss << u"frmRunde"_s << QList<int>{} << QList<int>{} << QList<int>{12, 1354}
                               << 825;
        QTest::newRow("knock-out") << Kind::KnockOut << u"frmRunde3"_s << QList<int>{1440} << QList<int>{190}
                                   << QList<int>{190, 12, 1354} << 825;
        QTest::newRow("draft pods") << Kind::DraftPods << u"frmRunde2"_s << QList<int>{} << QList<int>{}
                                    << QList<int>{12, 1354} << 836;
    }
    void f7LeavesEnterToPair()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, window);
        QFETCH(QList<int>, opening);
        QFETCH(QList<int>, asked);
        QFETCH(QList<int>, again);
        QFETCH(int, told);
        test::PairingProgram program("KP01", 5);
        QVERIFY(program.open(sixteenBeforeRoundOne(kind), [&] {
            for (int question : opening)
                program.fixture.prompter.expect(question);
        }));
        MainWindow &main = program.fixture.mainWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        ScriptedPrompter &prompter = program.fixture.prompter;
        // The round deleted and paired anew the second time (OK, Yes).
        const QList<QList<int>> questions = {asked, again};
        for (const QList<int> &questionsOfF7 : questions) {
            for (int question : questionsOfF7)
                prompter.expect(question, question == 1354 ? Prompter::Answer::Yes : Prompter::Answer::Ok);
            QWidget *focus = QApplication::focusWidget();
            QTest::keyClick(focus != nullptr ? focus : &main, Qt::Key_F7);
            QVERIFY2(prompter.verify(), qPrintable(program.problems()));
            QWidget *pair = QApplication::focusWidget();
            QVERIFY(pair != nullptr);
            QCOMPARE(pair->objectName(), u"Command1"_s);
            QCOMPARE(pair->parentWidget()->objectName(), window);
            prompter.reset();
            prompter.expect(told);
            QTest::keyClick(pair, Qt::Key_Return);
            QVERIFY2(prompter.verify(), qPrintable(program.problems()));
            prompter.reset();
            QCOMPARE(program.data().roundStatus.currentRound, 1);
        }
    }

    // A pairing whose files cannot be saved showed 444 "A critical pairing
    // error occurred" without the reason, and had written some of them. Its
    // "&Pair" pressed as one organiser action, it tells the reason, that the
    // round was not paired and that nothing changed; the window stays with
    // "&Pair" for another try.
    void aFailedSaveShowsTheReasonAndLeavesTheFiles()
    {
        SessionFixture program;
        openEvent(program, 9, 1, 5);
        TournamentSession &session = program.session;
        ScriptedPrompter &prompter = program.prompter;
        MessageCatalogue catalogue;
        ActionDispatch dispatch(session, prompter, catalogue);
        dispatch.install();
        SeededRandom random(5);
        QVERIFY(preparePairNextRound(session, prompter, catalogue));
        const QMap<QString, QByteArray> before = folderSnapshot(program.folders.dataFolder());
        const MatchTable matches = session.data().matches;
        PairingWindow window(session, prompter, catalogue, random, program.clock);
        window.show();
        prompter.expect(0);
        {
            FullDiskFor noSpace(QStringLiteral("skem.dat"));
            QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        }
        QVERIFY2(prompter.verify(), qPrintable(prompter.problems().join(QLatin1Char('\n'))));
        QCOMPARE(prompter.shown().size(), 1);
        QCOMPARE(prompter.shown().last().text,
                 qt_error_string(ENOSPC) +
                     QStringLiteral("\rThe round has not been paired. Nothing has been changed."));
        QVERIFY(window.isVisible());
        auto *pair = window.findChild<QPushButton *>(QStringLiteral("Command1"));
        QVERIFY(pair->isEnabled());
        QCOMPARE(window.focusWidget(), pair);
        QCOMPARE(folderSnapshot(program.folders.dataFolder()), before);
        QCOMPARE(session.data().roundStatus.currentRound, 1);
        QVERIFY(session.data().matches == matches);
    }

    // Match point pairing without points for a match win: 715, and the window
    // stays with "&Pair" enabled and focused, as the organiser's Enter on it
    // left it (disabled while it ran, it had passed the focus to Cancel,
    // whose Enter would then close the window).
    void missingMatchWinPointsLeavePairFocused()
    {
        SessionFixture program;
        openEvent(program, 9, 1, 5, [](TournamentHeader &h) {
            h.ukScoring = 1;
            h.matchWinPoints = 0;
        });
        TournamentSession &session = program.session;
        ScriptedPrompter &prompter = program.prompter;
        MessageCatalogue catalogue;
        ActionDispatch dispatch(session, prompter, catalogue);
        dispatch.install();
        SeededRandom random(5);
        QVERIFY(preparePairNextRound(session, prompter, catalogue));
        PairingWindow window(session, prompter, catalogue, random, program.clock);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *matchPoints = window.findChild<QCheckBox *>(QStringLiteral("Check3"));
        QVERIFY(matchPoints->isVisible());
        QTest::mouseClick(matchPoints, Qt::LeftButton, {}, QPoint(4, matchPoints->height() / 2));
        QVERIFY(matchPoints->isChecked());
        auto *pair = window.findChild<QPushButton *>(QStringLiteral("Command1"));
        pair->setFocus(Qt::TabFocusReason);
        prompter.expect(715);
        QTest::keyClick(pair, Qt::Key_Return);
        QVERIFY2(prompter.verify(), qPrintable(prompter.problems().join(QLatin1Char('\n'))));
        QVERIFY(window.isVisible());
        QVERIFY(pair->isEnabled());
        QCOMPARE(QApplication::focusWidget(), pair);
        QCOMPARE(session.data().roundStatus.currentRound, 1);
    }

    void pairsWritesTheFilesAndLogs()
    {
        SessionFixture program;
        openEvent(program, 9, 1, 5);
        QVERIFY(program.session.isOpen());
        TournamentSession &session = program.session;
        ScriptedPrompter &prompter = program.prompter;
        const QString kamp = session.tournamentFile(QStringLiteral("kamp.dat"));
        const QByteArray before = readFile(kamp);

        MessageCatalogue catalogue;
        SeededRandom random(5);
        QVERIFY(preparePairNextRound(session, prompter, catalogue));
        PairingWindow window(session, prompter, catalogue, random, program.clock);
        int shownRound = 0;
        window.setShowPairings([&](int round) { shownRound = round; });
        window.show();
        prompter.expect(825);
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        QVERIFY2(prompter.verify(), qPrintable(prompter.problems().join(QLatin1Char('\n'))));
        QCOMPARE(shownRound, 2);
        QCOMPARE(session.data().roundStatus.currentRound, 2);
        QVERIFY(readFile(kamp) != before);
        QVERIFY(readFile(session.tournamentFile(QStringLiteral("rund.dat"))).startsWith("2\r\n1\r\n"));
        const QByteArray log = readFile(session.tournamentFile(QStringLiteral("log.dat")));
        QVERIFY(log.contains("\"Pairing of round 2 completed 12/14/2026 9:30:00 AM\""));
        QVERIFY(window.isHidden());

        // F7 again: the unfinished round 2 is deleted with its backup and paired anew.
        prompter.expect(12, Prompter::Answer::Ok).expect(1354, Prompter::Answer::Yes);
        QVERIFY(preparePairNextRound(session, prompter, catalogue));
        QVERIFY(prompter.verify());
        QCOMPARE(session.data().roundStatus.currentRound, 1);
        QVERIFY(QFile::exists(session.tournamentFile(QStringLiteral("kold.dat"))));
        QVERIFY(QFile::exists(session.tournamentFile(QStringLiteral("bold.dat"))));
    }

    void notPossibleLeavesEveryFileUnchanged()
    {
        SessionFixture program;
        openEvent(program, 4, 3, 8); // four players who all met
        QVERIFY(program.session.isOpen());
        TournamentSession &session = program.session;
        ScriptedPrompter &prompter = program.prompter;
        QStringList names{QStringLiteral("kamp.dat"), QStringLiteral("skem.dat"), QStringLiteral("rund.dat"),
                          QStringLiteral("log.dat"), QStringLiteral("delt.dat")};
        QList<QByteArray> before;
        for (const QString &name : names)
            before << readFile(session.tournamentFile(name));
        MessageCatalogue catalogue;
        SeededRandom random(5);
        PairingWindow window(session, prompter, catalogue, random, program.clock);
        window.show();
        // Four players left for round 4 (fewer than twice the round): the
        // warning comes first, then the run goes on and fails.
        prompter.expect(718).expect(442);
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        QVERIFY2(prompter.verify(), qPrintable(prompter.problems().join(QLatin1Char('\n'))));
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(readFile(session.tournamentFile(names.at(i))), before.at(i));
        QCOMPARE(session.data().roundStatus.currentRound, 3);
    }

    void fewActivePlayersWarnBeforeThePairingGoesOn()
    {
        // Six players for round 4: fewer than twice the round, still pairable.
        SessionFixture program;
        openEvent(program, 6, 3, 8);
        QVERIFY(program.session.isOpen());
        ScriptedPrompter &prompter = program.prompter;
        MessageCatalogue catalogue;
        SeededRandom random(5);
        PairingWindow window(program.session, prompter, catalogue, random, program.clock);
        window.show();
        prompter.expect(718).expect(825);
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        QVERIFY2(prompter.verify(), qPrintable(prompter.problems().join(QLatin1Char('\n'))));
        QVERIFY(prompter.beeps() >= 1);
        QCOMPARE(program.session.data().roundStatus.currentRound, 4);

        // Eight players for round 4 are enough: no warning.
        SessionFixture enough;
        openEvent(enough, 8, 3, 8);
        PairingWindow second(enough.session, enough.prompter, catalogue, random, enough.clock);
        second.show();
        enough.prompter.expect(825);
        QTest::mouseClick(second.findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        QVERIFY2(enough.prompter.verify(), qPrintable(enough.prompter.problems().join(QLatin1Char('\n'))));
        QCOMPARE(enough.prompter.beeps(), 0);
    }

    void infoWritesItsHelpAndLeavingClosesIt()
    {
        SessionFixture program;
        openEvent(program, 8, 1, 4);
        MessageCatalogue catalogue;
        SeededRandom random(5);
        PairingWindow window(program.session, program.prompter, catalogue, random, program.clock);
        QStringList written;
        window.setInfoWriter([&written](const QString &text) { written << text; });
        window.show();
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("Command3")), Qt::LeftButton);
        QTest::keyClick(&window, Qt::Key_F1);
        QCOMPARE(written, QStringList({catalogue.message(1601), catalogue.message(1601)}));
        QVERIFY(!written.first().isEmpty());
        // Cancel leaves the window and closes the Info window.
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
        QCOMPARE(written.last(), QString());
        QVERIFY2(program.prompter.verify(), qPrintable(program.prompter.problems().join(QLatin1Char('\n'))));
    }
};

SCV_WINDOW_TEST_MAIN(PairingWindowTest)
#include "PairingWindowTest.moc"
