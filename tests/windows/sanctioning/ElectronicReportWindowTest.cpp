/*
 * Drives the electronic report window against loopback HTTP servers and checks what was sent, what
 * the user was told and what was left on disk. Each test builds its own Setup, a played one-round
 * tournament in its own session. Expected messages are queued on the prompter before a button is
 * pressed, because the upload and its messages run inside click(). The test then reads the results
 * straight away: the posts the servers received, the texts shown and the files in the data folder.
 * Tests that need something done in the middle of an upload hang it on a server's
 * whileAnswerWaits.
 */
#include "windows/sanctioning/ElectronicReportWindow.h"

#include "common/MembershipNumbers.h"
#include "files/AtomicFileWriter.h"
#include "platform/HttpReportUploader.h"
#include "registration/MembershipLookup.h"
#include "sanctioning/UploadMessages.h"
#include "support/LoopbackServer.h"
#include "support/NoMembershipDatabase.h"
#include "support/SessionFixture.h"
#include "support/TestFolders.h"
#include "support/WindowTest.h"
#include "windows/core/MainWindow.h"
#include "windows/registration/PlayerFileCommands.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <cerrno>

namespace scv {

// Qt Test runs the private slots as tests. A slot whose name ends in _data is run first and
// supplies the rows, and the test of the same name then runs once for each row and reads its
// values with QFETCH.
class ElectronicReportWindowTest : public QObject
{
    Q_OBJECT

private:
    // Makes a membership number that passes the check-digit rule: seven digits with the check
    // digit put in front. Serial 1 gives the seven digits 1000137 and serial 90 gives 1012330, so
    // different serials give different numbers.
    static QString member(int serial)
    {
        const QString seven = QStringLiteral("%1").arg(1000000 + serial * 137, 7, 10, QLatin1Char('0'));
        return membershipCheckDigit(seven) + seven;
    }
    // Encodes text as UTF-16 with the low byte first and no byte order mark, whatever the
    // machine's own byte order: "N" becomes 4E 00. The tests compare the result with raw request
    // bodies and file contents.
    static QByteArray utf16(const QString &text)
    {
        QByteArray bytes;
        for (const QChar c : text) {
            bytes.append(char(c.unicode() & 0xff));
            bytes.append(char(c.unicode() >> 8));
        }
        return bytes;
    }

    // A finished tournament with one round and two players, ready to be reported. The tests change
    // single values of it before they make the window.
    struct Setup : SessionFixture
    {
        MainWindow *main = nullptr;
        // The argument is the time to wait for an answer, in milliseconds; an uploader made with
        // 2000 reports a server silent for 2 seconds. Ten seconds leaves room for the loopback
        // servers that do answer.
        HttpReportUploader uploader{10000};

        Setup()
        {
            // The setting is stored before mainWindow() is called, so it is already there when the
            // main window is first asked for. The header's organizerNumber below gets the same
            // number, and the upload test looks for it in the request's head and in its body.
            context.localSettings.at(1, 2) = SettingValue{member(90), true};
            main = &mainWindow();
            // The reference leads to the session's own data, so what is filled in below is what
            // the window reports. The name given here also begins the log file's name,
            // TESTlog.dat.
            TournamentData &d = pointSessionAt(QStringLiteral("TEST"));
            TournamentHeader &h = d.header;
            h.name = QStringLiteral("Open");
            h.rounds = 1;
            h.maxRounds = 1;
            h.sanctioned = 1;
            h.tiebreakerSystem = 1;
            // This number turns up again in the report's header line, in the upload log and as the
            // name of the report file, so changing it means changing the expected values in many
            // tests.
            h.sanctioningNumber = QStringLiteral("01-02-00345");
            h.formatCode = 16;
            h.organizerNumber = FileVariant::fromNumber(member(90).toDouble());
            h.eventDate = QStringLiteral("06/01/26");
            h.city = QStringLiteral("Oslo");
            h.country = QStringLiteral("NO");
            h.address1 = QStringLiteral("Main St 1");
            // As the header file gives them to a tournament without them.
            h.deckVerification = QStringLiteral("No ");
            // The trailing space belongs to the value: the report's header line is expected to
            // carry "No " with it.
            h.sealedDeckSwap = QStringLiteral("No ");
            // The tables are given their size, for one round, before any cell is set.
            d.matches.reset(TableCapacity, 1);
            d.schedule.reset(PlayerCapacity, 1);
            for (int n = 1; n <= 2; ++n) {
                PlayerRecord p;
                p.firstName = QStringLiteral("P%1").arg(n);
                p.lastName = QStringLiteral("Player");
                p.membershipNumber = FileVariant::fromNumber(member(n).toDouble());
                d.players.append(p);
            }
            // One table is used: player 1 meets player 2 and wins two games. GamesWonB is not set
            // here.
            d.matches.setValue(1, MatchTable::TableUsed, 1, 1);
            d.matches.setValue(1, MatchTable::PlayerA, 1, 1);
            d.matches.setValue(1, MatchTable::PlayerB, 1, 2);
            d.matches.setValue(1, MatchTable::GamesWonA, 1, 2);
            // The schedule tells the same match from both sides, 2 as the opponent of 1 and 1 as
            // the opponent of 2, and must agree with the match table above. The winner gets 3
            // points.
            d.schedule.setOpponent(1, 1, 2);
            d.schedule.setOpponent(1, 2, 1);
            d.schedule.setMatchPoints(1, 1, 3);
            // Current round and completed rounds both equal the header's single round, so no round
            // is left open when the report is made.
            d.roundStatus.currentRound = 1;
            d.roundStatus.roundsCompleted = 1;
        }

        // Opens the window, types the password and presses Upload.
        void upload(const UploadEndpoints &endpoints)
        {
            // Returns only when the upload has ended, since click() does not come back before
            // then; callers can check messages, posts and files on the next line. An empty string
            // among the endpoints stands for an address that is not set up.
            auto *window = new ElectronicReportWindow(*main, session, uploader, endpoints);
            // Controls are looked up by object name. findChild gives null for a name it does not
            // find, so renaming a control in the window makes these tests crash instead of failing
            // a check.
            window->findChild<QLineEdit *>(QStringLiteral("Text9"))->setText(QStringLiteral("s3cret!"));
            window->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
            window->close();
        }

        // No file anywhere under the program and data folders holds the
        // password, in the single-byte or the UTF-16 encoding.
        bool passwordLeftOnDisk() const
        {
            // Hidden and system files have to be asked for, as the iterator would otherwise pass
            // over them, and Subdirectories makes it go below the root folder.
            QDirIterator it(folders.root(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile file(it.next());
                // A file that cannot be opened is skipped, so the answer speaks for the files that
                // can be read.
                if (!file.open(QIODevice::ReadOnly))
                    continue;
                const QByteArray bytes = file.readAll();
                // The search leaves out the last character of the password, so it matches both
                // "s3cret!" and the variant ending in another character. The bytes are compared at
                // any offset, so the UTF-16 form is found even where it starts at an odd position.
                if (bytes.contains("s3cret") || bytes.contains(utf16(QStringLiteral("s3cret"))))
                    return true;
            }
            return false;
        }
        // Gives the same empty result for a missing file and for an empty one. A test that expects
        // isEmpty() therefore accepts either.
        QByteArray fileBytes(const QString &name) const
        {
            QFile file(QDir(folders.dataFolder()).filePath(name));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }
    };

    // Uploads through uploader, to first and then, when it fails, alternative.
    static void uploadWith(Setup &s, ReportUploader &uploader, const LoopbackServer &first,
                           const LoopbackServer &alternative)
    {
        // Differs from Setup::upload in taking the uploader from the caller, so that a test can
        // use a shorter time limit. The addresses come from the running servers, whose ports are
        // known only at run time.
        auto *window = new ElectronicReportWindow(
            *s.main, s.session, uploader,
            {UploadEndpoints::endpointFrom(first.url()), UploadEndpoints::endpointFrom(alternative.url())});
        window->findChild<QLineEdit *>(QStringLiteral("Text9"))->setText(QStringLiteral("s3cret!"));
        window->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        window->close();
    }

private slots:
    void successfulUploadSendsTheBodyAndLogs_data()
    {
        QTest::addColumn<QByteArray>("reply");
        // The two replies differ in the capital letter and in the line end. Both must count as a
        // confirmation, and the log must keep the reply as it was spelled, without the line end.
        QTest::newRow("capitalised") << QByteArray("Upload: 12345\r\n");
        QTest::newRow("lower case") << QByteArray("upload: 12345");
    }
    void successfulUploadSendsTheBodyAndLogs()
    {
        QFETCH(QByteArray, reply);
        LoopbackServer server(reply);
        Setup s;
        // The upload log is dated by the program's clock.
        s.clock.set(QDateTime(QDate(2031, 5, 6), QTime(14, 0)));
        // Expectations are queued in the order the messages appear: 236 first, with the number
        // from the server's reply in its text, then a second message that is expected as 0.
        s.prompter.expect(236).expect(0);
        s.upload({UploadEndpoints::endpointFrom(server.url()), QString()});
        QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(u'\n')));
        QVERIFY(s.prompter.shown().at(0).text.contains(QStringLiteral("12345")));

        QCOMPARE(server.posts().size(), 1);
        const auto &[head, body] = server.requests.last();
        QVERIFY(head.startsWith("POST /upload/postfile.asp HTTP/1.1\r\n"));
        // Basic authentication carries the membership number as the user name and nothing after
        // the colon. The password typed in the window travels in the body's header line instead.
        QVERIFY(head.contains("Authorization: Basic " + (member(90).toUtf8() + ':').toBase64()));
        QVERIFY(head.toLower().contains("content-type: application/octet-stream"));
        // The header line is separated by tabs: sanctioning number, organiser's number, password,
        // an empty field, the format code 16, and so on. Both the empty field and the spaces after
        // "No" count in the comparison.
        const QString header = QStringLiteral("01-02-00345\t%1\ts3cret!\t\t16\tNo \tNo \tNo \t1\t0").arg(member(90));
        // The body has to start with the version line itself, so a byte order mark in front of it
        // would fail the check.
        const QByteArray expectedStart =
            utf16(QStringLiteral("ZRLS 2.0.1c\r\n****\r\n") + header + QStringLiteral("\r\n"));
        QVERIFY2(body.startsWith(expectedStart),
                 qPrintable(QString::fromUtf16(reinterpret_cast<const char16_t *>(body.constData()), 60)));
        // The last line end is not plain UTF-16. After "NO" come 0D 00, a two-byte carriage
        // return, and then the single bytes 0D 0A. The length 4 is needed because the literal
        // holds a zero byte, at which a plain C string would stop. These four bytes keep the
        // body's size even, as the next check asks.
        QVERIFY(body.endsWith(utf16(QStringLiteral("NO")) + QByteArray("\r\0\r\n", 4)));
        QCOMPARE(body.size() % 2, 0);

        // With the clock set to 6 May 2031 and the first reply, the log holds one quoted line:
        // 20310506/Upload: 12345/01-02-00345.
        const QString date = QStringLiteral("20310506");
        const QString replyText = QString::fromLatin1(reply).trimmed();
        QCOMPARE(s.fileBytes(QStringLiteral("UploadLog")),
                 QStringLiteral("\"%1/%2/01-02-00345\"\r\n").arg(date, replyText).toLatin1());
        QVERIFY(s.fileBytes(QStringLiteral("TESTlog.dat")).startsWith("\"ZRL Electronic Reporting uploaded "));
        QVERIFY(!s.passwordLeftOnDisk());
    }

    void unconfirmedReplyFallsBackThenFails()
    {
        // "Upload: abc" has the right beginning but no number after it, so it does not confirm
        // anything. The report goes once to each server, then message 1349 ends with the reply,
        // and no line is added to the upload log.
        LoopbackServer first("Upload: abc");
        LoopbackServer second("Upload: abc");
        Setup s;
        s.prompter.expect(1349);
        s.upload({UploadEndpoints::endpointFrom(first.url()), UploadEndpoints::endpointFrom(second.url())});
        QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(u'\n')));
        QVERIFY(s.prompter.shown().at(0).text.endsWith(QStringLiteral("Upload: abc")));
        QCOMPARE(first.posts().size(), 1);
        QCOMPARE(second.posts().size(), 1);
        QVERIFY(s.fileBytes(QStringLiteral("UploadLog")).isEmpty());
        QVERIFY(!s.passwordLeftOnDisk());
    }

    void unreachableDefaultFallsBack()
    {
        LoopbackServer alternative("Upload: 777");
        QTcpServer closed;
        // Listening without naming a port lets the system choose a free one. Once the socket is
        // closed nothing answers there, so the connection fails. The port must be read before
        // close(), which forgets it.
        closed.listen(QHostAddress::LocalHost);
        const QString deadUrl = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
        closed.close();
        Setup s;
        s.prompter.expect(236).expect(0);
        s.upload({UploadEndpoints::endpointFrom(deadUrl), UploadEndpoints::endpointFrom(alternative.url())});
        QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(u'\n')));
        QCOMPARE(alternative.posts().size(), 1);
        // The logged reply is the one from the alternative, the server that confirmed the report.
        QVERIFY(s.fileBytes(QStringLiteral("UploadLog")).contains("/Upload: 777/01-02-00345"));
        QVERIFY(!s.passwordLeftOnDisk());
    }

    // The label beside the upload names the endpoint in use: the default
    // while its answer is awaited, the alternative once it has been taken,
    // and the default again, hidden, when the upload has ended.
    void theLabelNamesTheEndpointInUse()
    {
        LoopbackServer first("Upload: abc");
        LoopbackServer second("Upload: 777");
        Setup s;
        auto *window = new ElectronicReportWindow(
            *s.main, s.session, s.uploader,
            {UploadEndpoints::endpointFrom(first.url()), UploadEndpoints::endpointFrom(second.url())});
        // A QPointer turns null if the label is deleted, so the check below catches a missing
        // label before the servers' callbacks use it.
        const QPointer<QLabel> label = window->findChild<QLabel *>(QStringLiteral("Label5"));
        QVERIFY(label);
        QStringList seen;
        // The callbacks run inside click(), while the window waits for that server. They must be
        // set before the button is pressed. Each adds one text, so the list also shows the order
        // of the two servers and that neither was asked twice.
        first.whileAnswerWaits = [&] { seen << label->text(); };
        second.whileAnswerWaits = [&] { seen << label->text(); };
        s.prompter.expect(236).expect(0);
        window->findChild<QLineEdit *>(QStringLiteral("Text9"))->setText(QStringLiteral("s3cret!"));
        window->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(u'\n')));
        QCOMPARE(seen, (QStringList{QStringLiteral("Default URL"), QStringLiteral("Alternative URL")}));
        QCOMPARE(label->text(), QStringLiteral("Default URL"));
        // The window is never shown in this test, so isVisible() would be false for any label.
        // isVisibleTo() asks whether the label would appear if the window were shown.
        QVERIFY(!label->isVisibleTo(window));
        window->close();
    }

    void bothEndpointsDownShowTheFailure()
    {
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost);
        const QString deadUrl =
            UploadEndpoints::endpointFrom(QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort()));
        // The same closed port serves as default and as alternative, so both attempts fail to
        // connect. One message and a beep are expected for the two failures together.
        closed.close();
        Setup s;
        s.prompter.expect(0);
        s.upload({deadUrl, deadUrl});
        QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(u'\n')));
        QVERIFY(s.prompter.beeps() > 0);
        QVERIFY(s.fileBytes(QStringLiteral("UploadLog")).isEmpty());
        QVERIFY(!s.passwordLeftOnDisk());
    }

    // A default endpoint that takes the report but does not begin to answer
    // (it drops the connection, or stays silent) has failed: the report goes
    // to the alternative, which confirms it, and the upload is logged.
    void aDefaultThatDoesNotAnswerLeavesTheReportToTheAlternative_data()
    {
        // The enum value travels as an int, a type Qt Test handles without registration, and is
        // turned back into a PostAnswer when the server is made.
        QTest::addColumn<int>("answer");
        QTest::newRow("connection dropped") << int(LoopbackServer::PostAnswer::DropAfterReceiving);
        QTest::newRow("no answer") << int(LoopbackServer::PostAnswer::Silence);
    }
    void aDefaultThatDoesNotAnswerLeavesTheReportToTheAlternative()
    {
        QFETCH(int, answer);
        // The default would have confirmed with 12345, but this answer is never delivered. Since
        // the alternative uses 777, the message and the log show which server the confirmation
        // came from.
        LoopbackServer first("Upload: 12345\r\n", LoopbackServer::PostAnswer(answer));
        LoopbackServer alternative("Upload: 777\r\n");
        Setup s;
        // The shorter limit is for the silent row, which has to wait it out in full. The dropped
        // connection ends the wait by itself.
        HttpReportUploader impatient{2000};
        s.prompter.expect(236).expect(0);
        uploadWith(s, impatient, first, alternative);
        QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(u'\n')));
        QCOMPARE(first.posts().size(), 1); // never a second sending to the same server
        QCOMPARE(alternative.posts().size(), 1);
        QVERIFY(s.prompter.shown().at(0).text.contains(QStringLiteral("777")));
        QVERIFY(s.fileBytes(QStringLiteral("UploadLog")).contains("/Upload: 777/01-02-00345"));
        QVERIFY(!s.passwordLeftOnDisk());
    }

    // Both endpoints fail before answering: the organiser is told how the
    // alternative failed, in the interface's language, and nothing is logged.
    void bothEndpointsFailingBeforeAnsweringAreTold_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("told");
        QTest::newRow("dropped") << int(LoopbackServer::PostAnswer::DropAfterReceiving) << 1
                                 << QStringLiteral("The server closed the connection without answering.");
        // The "2 seconds" here and in the Japanese row is the 2000 milliseconds given to the
        // uploader in the test. The limit and these texts have to change together.
        QTest::newRow("silent") << int(LoopbackServer::PostAnswer::Silence) << 1
                                << QStringLiteral("The server did not answer within 2 seconds.");
        QTest::newRow("dropped, Japanese") << int(LoopbackServer::PostAnswer::DropAfterReceiving) << 2
                                           << QStringLiteral("サーバーが応答せずに接続を閉じました。");
        QTest::newRow("silent, Japanese") << int(LoopbackServer::PostAnswer::Silence) << 2
                                          << QStringLiteral("サーバーから 2 秒以内に応答がありませんでした。");
    }
    void bothEndpointsFailingBeforeAnsweringAreTold()
    {
        QFETCH(int, answer);
        QFETCH(int, language);
        QFETCH(QString, told);
        LoopbackServer first("Upload: 12345\r\n", LoopbackServer::PostAnswer(answer));
        LoopbackServer alternative("Upload: 777\r\n", LoopbackServer::PostAnswer(answer));
        Setup s;
        // The language is set before the window is made, 1 for English and 2 for Japanese.
        s.context.language = language;
        HttpReportUploader impatient{2000};
        s.prompter.expect(0);
        uploadWith(s, impatient, first, alternative);
        QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(u'\n')));
        QCOMPARE(s.prompter.shown().at(0).text, told);
        QVERIFY(s.prompter.beeps() > 0);
        QCOMPARE(first.posts().size(), 1);
        QCOMPARE(alternative.posts().size(), 1);
        QVERIFY(s.fileBytes(QStringLiteral("UploadLog")).isEmpty());
    }

    // Once the server has begun to answer it has the report: a connection
    // broken then ends the upload, the report is sent nowhere again, and the
    // organiser is told that it may have arrived.
    void aReportTheServerBeganToAnswerIsNotSentAgain_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("told");
        // The \r inside the text separates the lines of the message and is part of the exact
        // comparison.
        QTest::newRow("English") << 1
                                 << QStringLiteral("The server's answer broke off before it was complete.\rThe report "
                                                   "may have arrived: wait for the ZRL's confirmation email, or ask "
                                                   "the ZRL, before sending it again.");
        QTest::newRow("Japanese") << 2
                                  << QStringLiteral(
                                         "サーバーの応答が完了する前に途切れました。\rレポートは届いている可能性"
                                         "があります。もう一度送信する前に、ZRL からの確認メールを待つか、"
                                         "ZRL に問い合わせてください。");
    }
    void aReportTheServerBeganToAnswerIsNotSentAgain()
    {
        QFETCH(int, language);
        QFETCH(QString, told);
        // The part that arrives, "Upload: 12", looks like a complete confirmation. It must not be
        // taken for one: the upload log stays empty, and the alternative receives no post even
        // though it would have confirmed.
        LoopbackServer first("Upload: 12", LoopbackServer::PostAnswer::CutAnswer);
        LoopbackServer alternative("Upload: 777\r\n");
        Setup s;
        s.context.language = language;
        s.prompter.expect(0);
        uploadWith(s, s.uploader, first, alternative);
        QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(u'\n')));
        QCOMPARE(s.prompter.shown().at(0).text, told);
        QVERIFY(s.prompter.beeps() > 0);
        QCOMPARE(first.posts().size(), 1);
        QCOMPARE(alternative.posts().size(), 0);
        QVERIFY(s.fileBytes(QStringLiteral("UploadLog")).isEmpty());
        QVERIFY(!s.passwordLeftOnDisk());
    }

    // Without an alternative set up, a default that fails before answering is
    // what the organiser is told of, not the missing alternative.
    void withoutAnAlternativeTheDefaultsFailureIsTold()
    {
        // The default gets the report and drops the connection, which would normally pass the
        // report on. With an empty alternative there is nowhere to go, so the first failure is the
        // one to show.
        LoopbackServer first("Upload: 12345\r\n", LoopbackServer::PostAnswer::DropAfterReceiving);
        Setup s;
        s.prompter.expect(0);
        s.upload({UploadEndpoints::endpointFrom(first.url()), QString()});
        QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(u'\n')));
        QCOMPARE(s.prompter.shown().at(0).text, QStringLiteral("The server closed the connection without answering."));
        QCOMPARE(first.posts().size(), 1);
    }

    // Without an alternative set up, a default that answers without a
    // confirmation is told with its answer, not as an address missing; the
    // report is sent once and nothing is logged.
    void withoutAnAlternativeTheDefaultsAnswerIsTold_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("English") << 1;
        QTest::newRow("Japanese") << 2;
    }
    void withoutAnAlternativeTheDefaultsAnswerIsTold()
    {
        QFETCH(int, language);
        LoopbackServer first("Closed for maintenance\r\n");
        Setup s;
        s.context.language = language;
        s.prompter.expect(0);
        s.upload({UploadEndpoints::endpointFrom(first.url()), QString()});
        QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(u'\n')));
        // The server's answer follows the fixed sentence on a line of its own, without the line
        // end it was sent with. The sentence comes from UploadMessages, so this test does not
        // depend on its wording.
        QCOMPARE(s.prompter.shown().at(0).text,
                 UploadMessages::defaultNotConfirmed(language == 2) + QStringLiteral("\rClosed for maintenance"));
        QVERIFY(s.prompter.beeps() > 0);
        QCOMPARE(first.posts().size(), 1);
        QVERIFY(s.fileBytes(QStringLiteral("UploadLog")).isEmpty());
    }

    void noAddressSetUpIsTold_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("told");
        QTest::newRow("English") << 1 << QStringLiteral("No upload address is set up.");
        QTest::newRow("Japanese") << 2 << QStringLiteral("アップロード先のアドレスが設定されていません。");
    }
    void noAddressSetUpIsTold()
    {
        QFETCH(int, language);
        QFETCH(QString, told);
        Setup s;
        s.context.language = language;
        s.prompter.expect(0);
        // Both endpoints are empty strings, so the upload has no address to try and ends with this
        // one message.
        s.upload({});
        QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(u'\n')));
        QCOMPARE(s.prompter.shown().at(0).text, told);
    }

    // Everything that disturbs the upload happens inside the server's callback, while click() is
    // still running further down the stack. If the window were deleted at that point, the upload
    // would return into an object that is gone, so the close has to be put off until the answer is
    // in.
    void closingWhileTheServerIsAwaitedWaitsForTheUpload()
    {
        LoopbackServer server("Upload: 12345\r\n");
        Setup s;
        // The close box and Escape are each answered that the close waits.
        s.prompter.expect(0).expect(0).expect(236).expect(0);
        auto *window = new ElectronicReportWindow(*s.main, s.session, s.uploader,
                                                  {UploadEndpoints::endpointFrom(server.url()), {}});
        QMdiSubWindow *sub = s.main->mdiArea()->addSubWindow(window);
        // With this attribute a close that goes through deletes the subwindow and the report
        // window in it. The QPointer made below notices this.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        const QPointer<QMdiSubWindow> frame(sub);
        auto *upload = window->findChild<QPushButton *>(QStringLiteral("Command1"));
        bool buttonsOffWhileWaiting = false;
        // A QVERIFY that fails in here leaves only this function. The failure is still recorded,
        // but the upload goes on and so does the test around it.
        server.whileAnswerWaits = [&] {
            // The close box, Escape and a second click while the answer is awaited.
            QVERIFY(!frame.isNull());
            frame->close();
            QTest::keyClick(window, Qt::Key_Escape);
            // The state is stored at this moment and checked after the upload, because it is the
            // state during the wait that matters.
            buttonsOffWhileWaiting =
                !upload->isEnabled() && !window->findChild<QPushButton *>(QStringLiteral("Command8"))->isEnabled();
            // click() does nothing on a disabled button, so no second upload starts. The count of
            // one post further down confirms it.
            upload->click();
            QVERIFY(!frame.isNull() && !frame->isHidden() && !window->isHidden());
        };
        window->findChild<QLineEdit *>(QStringLiteral("Text9"))->setText(QStringLiteral("s3cret!"));
        upload->click();
        QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(u'\n')));
        QVERIFY(buttonsOffWhileWaiting);
        // Both attempts to close, by the close box and by Escape, get this same text as the first
        // two messages. Only then come the two messages of the successful upload.
        const QString held = QStringLiteral("The report upload is waiting for the server's answer: this will be done "
                                            "when the server has answered.");
        QCOMPARE(s.prompter.shown().at(0).text, held);
        QCOMPARE(s.prompter.shown().at(1).text, held);
        QCOMPARE(server.posts().size(), 1);
        QVERIFY(s.fileBytes(QStringLiteral("UploadLog")).contains("12345"));
        // The close asked for meanwhile is done once the upload has ended.
        QTRY_VERIFY(frame.isNull() || frame->isHidden());
    }

    void codePageRefusalNeverShowsThePassword_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        // U+4E00 is the character that the conversion to the code page refuses. The first row puts
        // it in a player's name, the second in the password, where a message that quoted the
        // refused text would give the password away.
        QTest::newRow("a name") << QStringLiteral("P\u4e00") << QStringLiteral("s3cret!");
        QTest::newRow("the password") << QStringLiteral("P1") << QStringLiteral("s3cret\u4e00");
    }
    void codePageRefusalNeverShowsThePassword()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        LoopbackServer server("Upload: 12345\r\n");
        Setup s;
        // The list counts from zero, so this is the second player, the one Setup called P2. The
        // password row puts in the harmless name P1, so only the password is refused there.
        s.session.mutableData().players[1].firstName = name;
        s.prompter.expect(633);
        auto *window = new ElectronicReportWindow(*s.main, s.session, s.uploader,
                                                  {UploadEndpoints::endpointFrom(server.url()), {}});
        window->findChild<QLineEdit *>(QStringLiteral("Text9"))->setText(password);
        window->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        window->close();
        QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(u'\n')));
        QVERIFY(!s.prompter.shown().at(0).text.contains(QStringLiteral("s3cret")));
        // The refusal comes before anything is sent: the server would have confirmed the report
        // but gets no post.
        QVERIFY(server.posts().isEmpty());
    }

    void zipCodeWithALeadingZeroIsAccepted()
    {
        Setup s;
        TournamentHeader &h = s.session.mutableData().header;
        h.country = QStringLiteral("US");
        h.region = QStringLiteral("MA");
        // Stored as a number the code loses its leading zero and has only four digits left. The
        // window must still accept it for a US address: no message is expected and the upload
        // button stays enabled.
        h.postalCode = FileVariant::fromNumber(2134); // "02134" as the header stores it
        auto *window = new ElectronicReportWindow(*s.main, s.session, s.uploader, {});
        window->show();
        QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(u'\n')));
        QVERIFY(window->findChild<QPushButton *>(QStringLiteral("Command1"))->isEnabled());
        window->close();
    }

    void membershipRecordsComeFromTheLocalPlayersWindow()
    {
        Setup s;
        // The organiser's list in the membership-record layout (12 info fields).
        QStringList fields{member(5), QStringLiteral("First"), QStringLiteral("Last")};
        // Every record has 15 fields separated by tabs: number, first name, last name and 12 info
        // fields. Only info 8 and 11 are filled; the empty ones must stay so that the later fields
        // keep their places.
        for (int info = 1; info <= 12; ++info)
            fields << (info == 8 ? QStringLiteral("NO") : info == 11 ? QStringLiteral("f") : QString());
        QFile list(QDir(s.folders.dataFolder()).filePath(QStringLiteral("local.txt")));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write(fields.join(u'\t').toLatin1() + "\r\n");
        // Closing writes out what is still buffered, so the list is complete on disk before the
        // program opens it.
        list.close();
        s.context.localSettings.at(2, 1) = SettingValue{list.fileName(), false};
        NoMembershipDatabase directory;
        MembershipLookup lookup{directory};
        auto *files = new PlayerFileCommands(*s.main, lookup); // the main window owns it

        auto *window = new ElectronicReportWindow(*s.main, s.session, s.uploader, {});
        // The window is given a function, not a table, so it asks for the list each time it needs
        // it. That is why the same window finds no list at the first click and has one after
        // openLocalPlayers().
        window->setLocalPlayersSource([files] { return files->localPlayersTable(); });
        auto *records = window->findChild<QCheckBox *>(QStringLiteral("Check1"));
        // No list open: message 605 and the box stays clear.
        s.prompter.expect(605);
        // A click sets a check box by itself, so finding it clear afterwards means that the window
        // has taken the mark back.
        records->click();
        QVERIFY(!records->isChecked());

        files->openLocalPlayers();
        records->click();
        QVERIFY(records->isChecked());
        const QString path = QDir(s.folders.dataFolder()).filePath(QStringLiteral("01-02-00345"));
        s.prompter.expectFile(path).expect(0);
        window->findChild<QPushButton *>(QStringLiteral("Command8"))->click();
        QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(u'\n')));
        const QByteArray report = s.fileBytes(QStringLiteral("01-02-00345"));
        // The report has the last name first, then an empty field, then the first name, whereas
        // the list file has the first name before the last.
        QVERIFY2(report.contains((member(5) + QStringLiteral("\tLast\t\tFirst\t")).toLatin1()), report.constData());
        QCOMPARE(window->findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("1"));
        window->close();
    }

    // A header the disk refuses, with the last part of the number typed
    // anew: the run ends before the report is sent or written, told once
    // with what was not done; the number stays as the files hold it, the
    // boxes as typed.
    void aRefusedHeaderEndsTheRunBeforeTheReport_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("notDone");
        // Each row names a button and the sentence that says what did not happen. Both buttons
        // save the header before they send or write the report, so both runs stop at the same
        // refused file.
        QTest::newRow("upload") << QStringLiteral("Command1") << QStringLiteral("The report has not been sent.");
        QTest::newRow("make file") << QStringLiteral("Command8")
                                   << QStringLiteral("The report file has not been written.");
    }
    void aRefusedHeaderEndsTheRunBeforeTheReport()
    {
        QFETCH(QString, button);
        QFETCH(QString, notDone);
        LoopbackServer server("Upload: 12345\r\n");
        Setup s;
        s.prompter.expect(0);
        auto *window = new ElectronicReportWindow(*s.main, s.session, s.uploader,
                                                  {UploadEndpoints::endpointFrom(server.url()), {}});
        window->show();
        auto *part3 = window->findChild<QLineEdit *>(QStringLiteral("Text3"));
        part3->setFocus();
        // Ctrl+A selects the old text so that the typing replaces it. Real key strokes are used
        // because setText() does not emit textEdited and does not mark the field as modified, as
        // typing by a user does.
        QTest::keyClick(part3, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(part3, QStringLiteral("399"));
        QTest::keyClicks(window->findChild<QLineEdit *>(QStringLiteral("Text9")), QStringLiteral("s3cret!"));
        const QString label = window->findChild<QLabel *>(QStringLiteral("Label2"))->text();
        // The hook is asked at the writer's steps and returns an error number, or 0 to let the
        // step go on. Only the write step of a path containing fast.dat reports a full disk; other
        // files are written as usual.
        AtomicFileWriter::setStepSeam([](AtomicFileWriter::Step step, const QString &path) {
            return step == AtomicFileWriter::Step::Write &&
                           path.contains(QStringLiteral("fast.dat"), Qt::CaseInsensitive)
                       ? ENOSPC
                       : 0;
        });
        QTest::mouseClick(window->findChild<QPushButton *>(button), Qt::LeftButton);
        // The hook is static and would go on refusing files in later tests. It is removed before
        // the first check, because a failing QVERIFY returns from the function at once.
        AtomicFileWriter::setStepSeam({});
        QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(u'\n')));
        // The message has three lines: the system's own text for a full disk, the sentence for the
        // button pressed, and the closing assurance. Taking the first from qt_error_string keeps
        // the test independent of the system's language.
        QCOMPARE(s.prompter.shown().at(0).text,
                 qt_error_string(ENOSPC) + u'\r' + notDone + QStringLiteral("\rNothing has been changed."));
        QVERIFY(server.posts().isEmpty());
        QCOMPARE(s.session.data().header.sanctioningNumber, QStringLiteral("01-02-00345"));
        QCOMPARE(part3->text(), QStringLiteral("399"));
        QCOMPARE(window->findChild<QLabel *>(QStringLiteral("Label2"))->text(), label);
        QVERIFY(s.fileBytes(QStringLiteral("UploadLog")).isEmpty());
        // The typed 399 stands for the number 01-02-00399, with the last part filled up to five
        // digits. No report file may exist under that name.
        QVERIFY(!QDir(s.folders.dataFolder()).exists(QStringLiteral("01-02-00399")));
        window->close();
    }

    // A window left without a report made writes no work file.
    void closedWithoutAReportWritesNoWorkFile()
    {
        Setup s;
        // The snapshot is taken after Setup, which may write files of its own, so the comparison
        // at the end covers only what opening and closing the window does.
        const QMap<QString, QByteArray> before = folderSnapshot(s.folders.dataFolder());
        auto *window = new ElectronicReportWindow(*s.main, s.session, s.uploader, {});
        window->close();
        QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(u'\n')));
        QVERIFY(!QDir(s.folders.dataFolder()).exists(QStringLiteral("qpnwork2")));
        QVERIFY(folderSnapshot(s.folders.dataFolder()) == before);
    }

    void makeFileWritesTheReportWithoutPassword()
    {
        Setup s;
        const QString path = QDir(s.folders.dataFolder()).filePath(QStringLiteral("01-02-00345"));
        s.prompter.expectFile(path).expect(0);
        auto *window = new ElectronicReportWindow(*s.main, s.session, s.uploader, {});
        window->findChild<QLineEdit *>(QStringLiteral("Text9"))->setText(QStringLiteral("s3cret!"));
        window->findChild<QPushButton *>(QStringLiteral("Command8"))->click();
        window->close();
        QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(u'\n')));
        // The report file is in a single-byte encoding, unlike the UTF-16 body of an upload, but
        // starts with the same lines.
        QVERIFY(s.fileBytes(QStringLiteral("01-02-00345")).startsWith("ZRLS 2.0.1c\r\n****\r\n01-02-00345\t"));
        // The work file exists once a report has been made and holds just this quoted word. A
        // window closed without a report must not leave one.
        QCOMPARE(s.fileBytes(QStringLiteral("qpnwork2")), QByteArray("\"Finished\"\r\n"));
        QVERIFY(!s.passwordLeftOnDisk());

        // The search does find the password in a subfolder, in UTF-16.
        QVERIFY(QDir(s.folders.dataFolder()).mkpath(QStringLiteral("reports")));
        QFile planted(QDir(s.folders.dataFolder()).filePath(QStringLiteral("reports/body")));
        QVERIFY(planted.open(QIODevice::WriteOnly));
        // The letters around the password make it start in the middle of the file, at byte 2, so
        // the search has to look further than the beginning.
        planted.write(utf16(QStringLiteral("xs3cret!x")));
        planted.close();
        // A search that never found anything would let every check for a password left on disk
        // pass. This one case where it must answer yes gives the others their meaning.
        QVERIFY(s.passwordLeftOnDisk());
    }
};

} // namespace scv

// The class is declared in a source file, so the output of moc has to be included here, after the
// class, for its Q_OBJECT code to be compiled.
SCV_WINDOW_TEST_MAIN(scv::ElectronicReportWindowTest)
#include "ElectronicReportWindowTest.moc"
