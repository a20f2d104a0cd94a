// Faults an organiser met in the assembled program: what a new tournament
// is saved with, closing the tournament or the program while a window still
// holds input or an upload waits, a window pairing players who changed
// meanwhile, and the event information a tournament opens with.

#include "EightPlayerDay.h"
#include "TournamentDay.h"
#include "files/AtomicFileWriter.h"
#include "platform/HttpReportUploader.h"
#include "results/PlayoffPlacings.h"
#include "sanctioning/ReportUpload.h"
#include "support/FinishedTournament.h"
#include "support/LoopbackServer.h"

#include <QSettings>

using namespace scv;
using namespace scv::endtoend;

namespace {

// Eight players, every one of three rounds played: ready for a playoff.
FinishedTournament finishedSwissOfEight()
{
    FinishedTournament t(QStringLiteral("Playoff Open"), 3);
    for (int n = 1; n <= 8; ++n)
        t.player(QStringLiteral("First%1").arg(n), QStringLiteral("Last%1").arg(n), member(n).toDouble());
    for (int round = 1; round <= 3; ++round) {
        for (int table = 0; table < 4; ++table) {
            const int a = 1 + (table + round) % 8;
            const int b = 1 + (table + round + 4) % 8;
            t.match(round, a, b, 2, 0);
        }
    }
    Day::completeEventInformation(t.data.header);
    return t;
}

// The player numbers Ordered Pairing lists as still to pair.
QList<int> listedForPairing(QWidget *ordered)
{
    QList<int> numbers;
    const auto *list = ordered->findChild<QListWidget *>(QStringLiteral("List1"));
    for (int row = 0; row < list->count(); ++row)
        numbers << list->item(row)->data(Qt::UserRole).toInt();
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

} // namespace

class NothingLostTest : public QObject
{
    Q_OBJECT

private slots:
    // The event date of a new tournament carries the clock's year, not "00".
    void newTournamentIsDatedThisYear()
    {
        Day day(3);
        day.clock.set(QDateTime(QDate(2031, 5, 6), QTime(10, 0)));
        SCV_DO(day.start());
        SCV_DO(day.create(QStringLiteral("Dated Open"), 3));
        QTest::keyClick(day.shown("cstaff"), Qt::Key_Escape);
        SCV_STEP_DONE(day, "open");
        QCOMPARE(day.load().header.eventDate, QStringLiteral("31"));
        // Saving again keeps it.
        bool saved = false;
        day.main().runAction([&day, &saved] { saved = day.session().saveHeader().ok(); });
        QVERIFY(saved);
        QCOMPARE(day.load().header.eventDate, QStringLiteral("31"));
    }

    // Close Tournament (Ctrl+E) with the players window open: the window
    // saves into the open tournament first, with no error shown.
    // A player dropped in the players window while Ordered Pairing is open,
    // the players window opened after it or already open and come back to:
    // Ordered Pairing then pairs the players as they are now, with the bye
    // the odd count needs, and the round saves.
    void orderedPairingFollowsADropInThePlayersWindow()
    {
        for (const bool playersFirst : {false, true}) {
            qInfo() << (playersFirst ? "players window already open" : "players window opened after");
            Day day(6);
            QVERIFY(firstRoundOfEight(QStringLiteral("Ordered Open"))
                        .writeTo(day.folders.dataFolder(), QStringLiteral("OD01")));
            SCV_DO(day.start());
            SCV_DO(day.openFromList(QStringLiteral("OD01")));
            if (playersFirst)
                QVERIFY(day.openPlayers() != nullptr);
            day.prompter.expect(68);
            day.trigger("mnu_fp2");
            QWidget *ordered = day.shown("freepair2");
            QVERIFY(ordered != nullptr);
            QCOMPARE(listedForPairing(ordered), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
            SCV_STEP_DONE(day, "ordered pairing");

            QWidget *players = day.openPlayers();
            QVERIFY(players != nullptr);
            SCV_DO(click(players, "Option2"));
            SCV_DO(type(players, "Text1", QStringLiteral("8")));
            SCV_DO(click(players, "Command1"));
            SCV_STEP_DONE(day, "drop 8");
            QCOMPARE(day.load().players[8].status, 1);

            day.prompter.expect(68);
            day.trigger("mnu_fp2");
            ordered = day.shown("freepair2");
            QVERIFY(ordered != nullptr);
            SCV_STEP_DONE(day, "ordered pairing again");
            QCOMPARE(listedForPairing(ordered), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
            QVERIFY(ordered->findChild<QLineEdit *>(QStringLiteral("Text2"))->isVisible());

            SCV_DO(type(ordered, "Text2", QStringLiteral("7")));
            SCV_DO(click(ordered, "Command5"));
            const int pairs[3][2] = {{1, 3}, {2, 5}, {4, 6}};
            for (int t = 0; t < 3; ++t) {
                SCV_DO(type(ordered, "Text3", QString::number(t + 1)));
                SCV_DO(type(ordered, "Text4", QString::number(pairs[t][0])));
                SCV_DO(type(ordered, "Text5", QString::number(pairs[t][1])));
                SCV_DO(click(ordered, "Command1"));
            }
            day.prompter.expect(153);
            SCV_DO(click(ordered, "Command3"));
            SCV_STEP_DONE(day, "save the pairings");
            const TournamentData saved = day.load();
            QCOMPARE(saved.roundStatus.currentRound, 2);
            QCOMPARE(saved.schedule.opponent(2, 7), ByeOpponent);
            QCOMPARE(saved.schedule.opponent(2, 8), 0);
        }
    }

    void closingWithThePlayersWindowOpenSavesFirst()
    {
        Day day(4);
        SCV_DO(day.start());
        SCV_DO(day.create(QStringLiteral("Closing Open"), 3));
        QTest::keyClick(day.shown("cstaff"), Qt::Key_Escape);
        SCV_STEP_DONE(day, "open");
        QWidget *players = day.openPlayers();
        QVERIFY(players != nullptr);
        day.enroll(*players, member(1), QStringLiteral("Ada"), QStringLiteral("Berg"));
        SCV_STEP_DONE(day, "enroll");
        QCOMPARE(day.main().action(QStringLiteral("mnu_q"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
        day.trigger("mnu_q");
        SCV_STEP_DONE(day, "close");
        QVERIFY(!day.session().isOpen());
        QVERIFY(day.shown("frmSpillere") == nullptr);
        QCOMPARE(day.load().playerCount(), 1);
        QVERIFY(day.shown("hovedmenu") != nullptr);
    }

    // Results entered in the playoff bracket are in elim.dat as they are
    // clicked, the window still open, and stay there however the program
    // ends: File > Exit or the main window's close box.
    void leavingTheProgramSavesTheOpenPlayoffBracket()
    {
        for (const bool closeBox : {false, true}) {
            qInfo() << (closeBox ? "close box" : "File > Exit");
            Day day(5);
            QVERIFY(finishedSwissOfEight().writeTo(day.folders.dataFolder(), QStringLiteral("PX01")));
            SCV_DO(day.start());
            SCV_DO(day.openFromList(QStringLiteral("PX01")));
            day.trigger("playoff");
            QWidget *pairing = day.shown("frmPlayoff");
            QVERIFY(pairing != nullptr);
            QTest::mouseClick(pairing->findChild<QPushButton *>(QStringLiteral("Command6")), Qt::LeftButton);
            QTest::mouseClick(pairing->findChild<QPushButton *>(QStringLiteral("Command4")), Qt::LeftButton);
            QWidget *bracket = day.shown("frmPlayoff2");
            QVERIFY(bracket != nullptr);
            const PlayoffBracket paired = day.data().playoff;
            // The winners of the first two quarter-finals.
            for (const char *button : {"C1", "C4"})
                QTest::mouseClick(bracket->findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton);
            const PlayoffBracket entered = day.data().playoff;
            QVERIFY(!(entered == paired));
            QVERIFY(PlayoffPlacings::readBracket(day.dataFile("elim.dat"), TextCodec()).bracket == entered);
            SCV_STEP_DONE(day, "playoff results entered");

            if (closeBox)
                day.main().close();
            else
                day.trigger("mnu_exit");
            SCV_STEP_DONE(day, "leave the program");
            const PlayoffPlacings::Read saved = PlayoffPlacings::readBracket(day.dataFile("elim.dat"), TextCodec());
            QVERIFY(saved.complete);
            QVERIFY(saved.bracket == entered);
            QVERIFY(!QFile::exists(day.dataFile("act.dat")));
        }
    }

    // Closing the tournament or the program on a full disk: the closing save
    // fails, the organiser is told why and asked; No keeps the tournament
    // (and the program) open with the status panel, Yes closes it and tells
    // the log line Close Tournament could not write.
    void aClosingThatCannotSaveAsksBeforeClosing()
    {
        for (const char *command : {"mnu_q", "mnu_exit"}) {
            qInfo() << command;
            Day day(7);
            QVERIFY(finishedSwissOfEight().writeTo(day.folders.dataFolder(), QStringLiteral("FD01")));
            SCV_DO(day.start());
            SCV_DO(day.openFromList(QStringLiteral("FD01")));
            SCV_STEP_DONE(day, "open");
            const QByteArray header = day.read("fast.dat");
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
                day.prompter.expect(0, Prompter::Answer::No);
                day.trigger(command);
                QVERIFY(day.session().isOpen());
                QVERIFY(day.main().isVisible());
                QVERIFY(day.shown("Status") != nullptr);
                QCOMPARE(day.prompter.shown().size(), 1);
                const ScriptedPrompter::Shown asked = day.prompter.shown().constFirst();
                QVERIFY2(asked.text.contains(QStringLiteral("could not be saved")), qPrintable(asked.text));
                QVERIFY2(asked.text.contains(qt_error_string(ENOSPC)), qPrintable(asked.text));
                QCOMPARE(asked.defaultAnswer, std::optional<Prompter::Answer>(Prompter::Answer::No));
                SCV_STEP_DONE(day, "closing refused by a full disk, kept open");
                day.prompter.expect(0, Prompter::Answer::Yes);
                // Closed anyway: the closing's log line the disk refused too
                // is told with the line (Exit writes none).
                const bool logged = qstrcmp(command, "mnu_q") == 0;
                if (logged)
                    day.prompter.expect(0);
                day.trigger(command);
                if (logged)
                    QVERIFY(day.prompter.shown().constLast().text.contains(QStringLiteral("\"Tournament closed ")));
                SCV_STEP_DONE(day, "closed anyway");
                QVERIFY(!day.session().isOpen());
            }
            QCOMPARE(day.read("fast.dat"), header);
            QVERIFY(!QFile::exists(day.dataFile("act.dat")));
        }
    }

    // Exit, Close Tournament or the close box while the report upload waits
    // for the server: the organiser is told that it waits for the server's
    // answer; the upload ends with the tournament still open (its
    // number in the upload log, its line in the tournament's log), then the
    // program or the tournament closes.
    void leavingWhileTheUploadWaitsWaitsForIt()
    {
        for (const QString &way : {QStringLiteral("mnu_exit"), QStringLiteral("mnu_q"), QStringLiteral("close box")}) {
            qInfo() << way;
            LoopbackServer server("Upload: 4242\r\n");
            HttpReportUploader http;
            Day day(8);
            day.clock.set(QDateTime(QDate(2026, 12, 14), QTime(18, 0)));
            day.uploader.sendTo = &http;
            {
                QSettings ini(
                    QDir(day.folders.programFolder()).filePath(QString::fromLatin1(UploadEndpoints::FileName)),
                    QSettings::IniFormat);
                ini.setValue(QStringLiteral("upload/default"), server.url());
            }
            QVERIFY(finishedSwissOfEight().writeTo(day.folders.dataFolder(), QStringLiteral("UP01")));
            SCV_DO(day.start());
            SCV_DO(day.openFromList(QStringLiteral("UP01")));
            SCV_STEP_DONE(day, "open");
            day.trigger("zrl_file");
            QWidget *report = day.shown("frmZRLFile");
            QVERIFY(report != nullptr);
            report->findChild<QLineEdit *>(QStringLiteral("Text8"))->setText(member(90));
            report->findChild<QLineEdit *>(QStringLiteral("Text9"))->setText(QStringLiteral("s3cret!"));
            bool tournamentOpenWhileWaiting = false;
            server.whileAnswerWaits = [&] {
                if (way == QLatin1String("close box"))
                    day.main().close();
                else
                    day.main().runCommand(way);
                QCoreApplication::processEvents();
                tournamentOpenWhileWaiting = day.session().isOpen();
            };
            // The organiser is told at once that the command waits for the server.
            day.prompter.expect(0).expect(236).expect(0);
            QTest::mouseClick(report->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
            SCV_STEP_DONE(day, "upload");
            QCOMPARE(day.prompter.shown().at(0).text,
                     QStringLiteral("The report upload is waiting for the server's answer: this will be done when "
                                    "the server has answered."));
            QVERIFY(tournamentOpenWhileWaiting);
            QFile log(QDir(day.folders.dataFolder()).filePath(QStringLiteral("UploadLog")));
            QVERIFY(log.open(QIODevice::ReadOnly));
            QCOMPARE(log.readAll(), QByteArray("\"20261214/Upload: 4242/01-02-00345\"\r\n"));
            QVERIFY(day.logTexts().contains(QStringLiteral("ZRL Electronic Reporting uploaded ")));

            // What was asked is done once the upload has ended.
            if (way == QLatin1String("mnu_q")) {
                QTRY_VERIFY(!day.session().isOpen());
                QVERIFY(day.shown("hovedmenu") != nullptr);
            } else {
                QTRY_VERIFY(!day.main().isVisible());
            }
            QVERIFY(!QFile::exists(day.dataFile("act.dat")));
            SCV_STEP_DONE(day, "closed");
        }
    }

    // A US ZIP code with a leading zero (02134, kept as the number 2134) is a
    // whole ZIP code: the tournament opens without the event information
    // window. A missing one still opens it.
    void aZipCodeWithALeadingZeroIsComplete()
    {
        const std::pair<double, bool> cases[] = {{2134, false}, {90210, false}, {0, true}, {213456, true}};
        for (const auto &[zip, asked] : cases) {
            qInfo() << "ZIP" << zip;
            Day day(6);
            FinishedTournament t = finishedSwissOfEight();
            t.data.header.country = QStringLiteral("US");
            t.data.header.region = QStringLiteral("MA");
            t.data.header.postalCode = FileVariant::fromNumber(zip);
            QVERIFY(t.writeTo(day.folders.dataFolder(), QStringLiteral("ZP01")));
            SCV_DO(day.start());
            SCV_DO(day.openFromList(QStringLiteral("ZP01")));
            SCV_STEP_DONE(day, "open");
            QCOMPARE(day.shown("cstaff") != nullptr, asked);
        }
    }
};

SCV_WINDOW_TEST_MAIN(NothingLostTest)
#include "NothingLostTest.moc"
