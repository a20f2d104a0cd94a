// The windows that take players from outside files: the pre-registration
// import (its options, the layout text, a file imported or refused with the
// old pre-registrations kept), the PIN conversion window and the pro-flag
// file import.

#include "catalogue/MessageCatalogue.h"
#include "files/TournamentFiles.h"
#include "registration/MembershipLookup.h"
#include "support/NoMembershipDatabase.h"
#include "support/SessionFixture.h"
#include "support/WindowTest.h"
#include "windows/core/MainWindow.h"
#include "windows/registration/PinConversionWindow.h"
#include "windows/registration/PlayerFileCommands.h"
#include "windows/registration/PreRegistrationImportWindow.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

using namespace scv;

namespace {

// A macro and not a function, because QVERIFY2 returns from the function it stands in: a failed
// script has to end the test slot itself. The failure text holds the prompter's problems, one to a
// line.
#define VERIFY_SCRIPT(prompter) QVERIFY2((prompter).verify(), qPrintable((prompter).problems().join(u'\n')))

// A tournament on disk with the import window opened over it on demand. openEvent() comes first,
// since it writes the files and gives the session to the main window on which show() builds.
// child() looks inside window, so it needs show() or a window stored there by the test.
struct Desk : SessionFixture
{
    // Guarded, so it turns null once the window has been deleted; the import test waits for that
    // as the sign that the window is gone.
    QPointer<PreRegistrationImportWindow> window;

    // Deleting null does nothing, so a window that is already gone needs no check. One left open
    // by a refused import is removed here, before the base fixture is destroyed.
    ~Desk() { delete window.data(); }
    // A sanctioned individual tournament with country codes and the pro flag.
    bool openEvent(const std::function<void(TournamentData &)> &adjust = {})
    {
        // The sample comes with round 1 played. Setting both counters to 0 puts the event before
        // its first round, while the sample's match and schedule files are still written for the
        // tests that look for them.
        TournamentData data = SessionFixture::roundOneWonByFirstSeats(2, 3);
        data.roundStatus.currentRound = 0;
        data.roundStatus.roundsCompleted = 0;
        data.header.sanctioned = 1;
        data.header.nameOrder = 1;
        data.header.useCountryCodes = true;
        data.header.useProFlag = 1;
        data.header.defaultCountry = FileVariant::fromText(QStringLiteral("NO"));
        data.players[1].membershipNumber = FileVariant::fromText(QStringLiteral("10001234"));
        data.players[2].membershipNumber = FileVariant::fromText(QStringLiteral("51234567"));
        // Player 2 is given the flag and player 1 is not, so the pro flag import can be seen to
        // set one and clear the other.
        data.players[2].proFlag = 1;
        // One old entry gives the import something to replace: it must survive a refused file and
        // be gone after an accepted one.
        PreRegistration old;
        old.firstName = QStringLiteral("Old");
        old.lastName = QStringLiteral("Entry");
        old.displayName = QStringLiteral("Entry, Old");
        old.membershipNumber = FileVariant::fromText(QStringLiteral("80005555"));
        data.preRegistrations.append(old);
        if (adjust)
            adjust(data);
        // adjust has run by now, so its changes reach the disk too. The pre-registrations are
        // saved by a call of their own, and both writes must succeed before the session is opened
        // from them.
        if (!writeTournament(data, QStringLiteral("IM01")) ||
            !TournamentFiles(context.codec).savePreRegistrations(data).ok())
            return false;
        // Both questions that opening may put are answered with yes here, so the tests need not
        // script them.
        TournamentSession::OpenQuestions questions;
        questions.confirm = [](int) { return true; };
        questions.confirmAlreadyOpen = [](const QString &) { return true; };
        if (session.open(QStringLiteral("IM01"), questions).outcome != TournamentSession::OpenOutcome::Opened)
            return false;
        mainWindow().setSession(&session);
        return true;
    }
    PreRegistrationImportWindow *show()
    {
        window = new PreRegistrationImportWindow(mainWindow(), session);
        window->show();
        return window;
    }
    template <typename T> T *child(const char *name) const { return window->findChild<T *>(QLatin1String(name)); }
    // The bytes go out unconverted, so tabs and \r\n reach the importer exactly as the test spells
    // them. The file is closed when the function returns, before the path is used.
    QString writeFile(const char *name, const QByteArray &bytes) const
    {
        const QString path = folders.root() + u'/' + QLatin1String(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }
    // A file that cannot be opened reads as "<missing>" and not as empty, so a comparison tells a
    // file that has gone from one that was emptied.
    QByteArray fileBytes(const QString &path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
};

} // namespace

// Slots that need a tournament build their own Desk, so no state passes between them. Dialogs are
// scripted in advance: expectFile() supplies the path to choose, expect() the message number that
// must come, and VERIFY_SCRIPT checks afterwards that it happened so.
class PlayerFileWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void optionsFollowTheTournamentAndEachOther()
    {
        Desk d;
        QVERIFY(d.openEvent());
        d.show();
        // isVisibleTo() asks whether the box would show along with its window, so the answer does
        // not hang on the window itself being on the screen yet.
        QVERIFY(!d.child<QCheckBox>("Check3")->isVisibleTo(d.window)); // teams only
        QVERIFY(d.child<QCheckBox>("Check5")->isVisibleTo(d.window));
        QVERIFY(d.child<QCheckBox>("Check1")->isVisibleTo(d.window));
        QCOMPARE(d.child<QCheckBox>("Check4")->text(), d.mainWindow().catalogue().message(1698));
        QVERIFY(!d.child<QCheckBox>("Check2")->isVisibleTo(d.window)); // no codes in this tournament
        // The box starts with the default country from the tournament header.
        QCOMPARE(d.child<QLineEdit>("Text1")->text(), QStringLiteral("NO"));
        QVERIFY(d.window->layoutText().contains(QStringLiteral("LastName FirstName PIN")));

        // Country Code included ticks the pro flag box too, and the layout text follows.
        d.child<QCheckBox>("Check5")->click();
        QVERIFY(d.child<QCheckBox>("Check4")->isChecked());
        QVERIFY(d.window->layoutText().contains(QStringLiteral("PIN CountryCode ProFlag")));
        // The columns stay as chosen when the delimiter changes; the layout text just shows commas
        // between them.
        d.child<QRadioButton>("Option1")->click();
        QVERIFY(d.window->layoutText().contains(QStringLiteral("PIN, CountryCode, ProFlag")));
    }

    // The English captions are the designed ones with their access keys; in
    // Japanese they are the catalogue's.
    void captionsFollowTheLanguage()
    {
        for (const int language : {int(MessageCatalogue::English), int(MessageCatalogue::Japanese)}) {
            Desk d;
            QVERIFY(d.openEvent());
            MessageCatalogue &c = d.mainWindow().catalogue();
            // The language is applied before show(), so the window is built with it already in
            // force.
            c.setLanguage(language);
            c.applyLanguage();
            d.show();
            const bool english = language == MessageCatalogue::English;
            // The message number counts in Japanese alone. In English the literal decides, so a
            // moved access key, such as the m of Co&mma, fails the test.
            const auto caption = [&c, english](const char *designed, int message) {
                return english ? QString::fromLatin1(designed) : c.message(message);
            };
            QCOMPARE(d.child<QRadioButton>("Option2")->text(), caption("&Tab Delimited", 1356));
            QCOMPARE(d.child<QRadioButton>("Option1")->text(), caption("Co&mma Delimited", 1355));
            QCOMPARE(d.child<QPushButton>("Command1")->text(), caption("&Select File", 678));
            QCOMPARE(d.child<QPushButton>("Command2")->text(), caption("E&xit", 652));
            QCOMPARE(d.child<QLabel>("Label1")->text(), caption("Default Country Code", 1408));
        }
    }

    void importsAFileAndRefusesWithoutLosingTheOldOnes()
    {
        Desk d;
        QVERIFY(d.openEvent());
        const QString pregPath = d.session.data().files.preRegistrations;
        // Kept from before the first attempt, so a refusal is proved by the whole file being the
        // same and not just by the number of entries.
        const QByteArray before = d.fileBytes(pregPath);
        d.show();
        // With the box ticked a record has a fourth field for the awarded byes, which is why both
        // files below have four fields a line.
        d.child<QCheckBox>("Check1")->click(); // byes

        // A record without a name stops the import: the old file and list stay.
        const QString bad = d.writeFile("bad.txt", "Lee\tAnn\t10001234\t1\r\nX\t\t1\t0\r\n");
        d.prompter.expectFile(bad).expect(971);
        d.child<QPushButton>("Command1")->click();
        VERIFY_SCRIPT(d.prompter);
        QVERIFY(d.prompter.shown().constLast().text.contains(QStringLiteral("line 2")));
        QCOMPARE(d.fileBytes(pregPath), before);
        QCOMPARE(d.session.data().preRegistrations.count(), 1);
        // After a refusal the window stays open, so the next file is chosen from the same one.
        QVERIFY(d.window);

        // A good file replaces them; the failed record is named by its line.
        const QString good = d.writeFile("good.txt", "Lee\tAnn\t10001234\t1\r\nBerg\tBo\t1234\t4\r\n");
        d.prompter.expectFile(good).expect(311);
        d.child<QPushButton>("Command1")->click();
        VERIFY_SCRIPT(d.prompter);
        const QString summary = d.prompter.shown().constLast().text;
        QVERIFY2(summary.contains(QStringLiteral("1 Players have been pre-registered")), qPrintable(summary));
        QVERIFY2(summary.contains(QStringLiteral("Line 2: awarded byes not from 0 to 3")), qPrintable(summary));
        // The count is 1 as it was before, so it proves little by itself; the last name tells Lee
        // from the old Entry. The list is numbered from 1.
        QCOMPARE(d.session.data().preRegistrations.count(), 1);
        QCOMPARE(d.session.data().preRegistrations[1].lastName, QStringLiteral("Lee"));
        QVERIFY(d.fileBytes(pregPath) != before);
        QVERIFY(d.fileBytes(pregPath).contains("\"Lee\""));
        QVERIFY(d.fileBytes(d.session.data().files.log).contains("File of 1 pre registered players imported "));
        // The window may be deleted later, from the event loop, so the check is repeated for a
        // while instead of made once.
        QTRY_VERIFY(!d.window);
    }

    // Records can all fail without the file being refused as a whole. The summary 311 then comes
    // and not 971, but the outcome for the old list is the same: it stays.
    void nothingAcceptedKeepsTheFile()
    {
        Desk d;
        QVERIFY(d.openEvent());
        const QString pregPath = d.session.data().files.preRegistrations;
        const QByteArray before = d.fileBytes(pregPath);
        d.show();
        // The three fields are filled in; what fails is the number 12345678, which the pro flag
        // test below also counts as invalid.
        const QString none = d.writeFile("none.txt", "Lee\tAnn\t12345678\r\n");
        d.prompter.expectFile(none).expect(311);
        d.child<QPushButton>("Command1")->click();
        VERIFY_SCRIPT(d.prompter);
        QVERIFY(d.prompter.shown().constLast().text.startsWith(
            QStringLiteral("1 records failed validation\r\nNo records pre-registered, 1 records failed validation")));
        QCOMPARE(d.fileBytes(pregPath), before);
        QCOMPARE(d.session.data().preRegistrations.count(), 1);
        QCOMPARE(d.session.data().preRegistrations[1].lastName, QStringLiteral("Entry"));
    }

    // The 2 in both notes is the two enrolled players that openEvent() sets up.
    void importingAgainWithPairingOnEnrollmentStartsAfreshOnceTheFileIsTaken_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("erasedNote");
        QTest::newRow("English") << int(MessageCatalogue::English)
                                 << QStringLiteral("2 enrolled players and their results were erased.");
        QTest::newRow("Japanese") << int(MessageCatalogue::Japanese)
                                  << QStringLiteral("参加登録済みのプレイヤー 2 人とその結果を消去しました。");
    }

    void importingAgainWithPairingOnEnrollmentStartsAfreshOnceTheFileIsTaken()
    {
        QFETCH(int, language);
        QFETCH(QString, erasedNote);
        Desk d;
        // The flag is set through adjust, before the files are written, so the session reads it
        // from disk like the rest of the header.
        QVERIFY(d.openEvent([](TournamentData &t) { t.header.pairingOnEnrollment = 1; }));
        d.mainWindow().catalogue().setLanguage(language);
        d.mainWindow().catalogue().applyLanguage();
        // A copy of the names, so the later checks look at the same paths whatever the import does
        // to the session's data.
        const TournamentFileNames files = d.session.data().files;
        // The three files must be there to begin with, or finding them gone at the end would prove
        // nothing.
        QVERIFY(QFile::exists(files.players) && QFile::exists(files.matches) && QFile::exists(files.schedule));
        NoMembershipDatabase directory;
        MembershipLookup lookup{directory};
        auto *commands = new PlayerFileCommands(d.mainWindow(), lookup); // the main window owns it

        // Cancel at the second question: nothing changes, no window.
        d.prompter.expect(976).expect(977, Prompter::Answer::Cancel);
        // 976 lets the command go on to 977, and the window is made after both. A cancel at the
        // second must leave no import window under the main window.
        commands->requestPreRegistrationImport();
        VERIFY_SCRIPT(d.prompter);
        QVERIFY(!d.mainWindow().findChild<PreRegistrationImportWindow *>());

        d.prompter.expect(976).expect(977);
        commands->requestPreRegistrationImport();
        VERIFY_SCRIPT(d.prompter);
        // The command made this window itself, so it is looked up under the main window and stored
        // where child() and the destructor of Desk expect it.
        d.window = d.mainWindow().findChild<PreRegistrationImportWindow *>();
        QVERIFY(d.window);
        QCOMPARE(d.session.data().playerCount(), 2); // nothing goes before a file is taken

        // A refused file keeps the players, their tables and their files.
        const QByteArray players = d.fileBytes(files.players);
        const QString bad = d.writeFile("bad.txt", "X\t\t10001234\r\n");
        d.prompter.expectFile(bad).expect(971);
        d.child<QPushButton>("Command1")->click();
        VERIFY_SCRIPT(d.prompter);
        QCOMPARE(d.session.data().playerCount(), 2);
        QCOMPARE(d.fileBytes(files.players), players);
        QVERIFY(QFile::exists(files.matches));

        // A file taken starts the tournament afresh and says what went.
        const QString good = d.writeFile("good.txt", "Lee\tAnn\t10001234\r\nBerg\tBo\t51234567\r\n");
        d.prompter.expectFile(good).expect(311);
        d.child<QPushButton>("Command1")->click();
        VERIFY_SCRIPT(d.prompter);
        // The note follows the usual summary after an empty line, so just the end of the text is
        // compared.
        QVERIFY2(d.prompter.shown().constLast().text.endsWith(QStringLiteral("\r\n\r\n") + erasedNote),
                 qPrintable(d.prompter.shown().constLast().text));
        QCOMPARE(d.session.data().playerCount(), 0);
        // Two and not three: the old entry is replaced as well. Both records carry the numbers of
        // the enrolled players, 10001234 and 51234567, and are still accepted.
        QCOMPARE(d.session.data().preRegistrations.count(), 2);
        QVERIFY(!QFile::exists(files.players));
        QVERIFY(!QFile::exists(files.matches));
        QVERIFY(!QFile::exists(files.schedule));
        QVERIFY(d.fileBytes(files.preRegistrations).contains("\"Lee\""));
        // Removing the files is not enough; the match table held in memory must be empty too, as
        // the session goes on working with it.
        QCOMPARE(d.session.data().matches.isUsed(1, 1), false);
    }

    void pinConversionShowsTheFullNumber()
    {
        const MessageCatalogue catalogue;
        PinConversionWindow window(catalogue);
        // The window lives on the stack, so it must not delete itself when it closes.
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.show();
        auto *oldPin = window.findChild<QLineEdit *>(QStringLiteral("Text1"));
        auto *newPin = window.findChild<QLineEdit *>(QStringLiteral("Text2"));
        QTest::keyClicks(oldPin, QStringLiteral("123"));
        // Three digits do not convert yet, and the result stays empty until the fourth.
        QCOMPARE(newPin->text(), QString());
        QTest::keyClicks(oldPin, QStringLiteral("4"));
        // The number is filled with zeros to seven places and gets one digit in front: 1234
        // becomes 0001234 and then 10001234, while 2345678 has its seven places and becomes
        // 42345678.
        QCOMPARE(newPin->text(), QStringLiteral("10001234"));
        oldPin->setText(QStringLiteral("2345678"));
        QCOMPARE(newPin->text(), QStringLiteral("42345678"));
        // A letter empties the result, so the number converted before does not stay beside the
        // wrong input.
        oldPin->setText(QStringLiteral("23a"));
        QCOMPARE(newPin->text(), QString());
        // A leading zero is not accepted at all: here the input box itself is emptied.
        oldPin->setText(QStringLiteral("0123"));
        QCOMPARE(oldPin->text(), QString());
        oldPin->setText(QStringLiteral("1234"));
        // setText() leaves the cursor at the end, where Delete would ordinarily remove nothing.
        // The key therefore has to clear the whole box, and the result with it.
        QTest::keyClick(oldPin, Qt::Key_Delete);
        QCOMPARE(oldPin->text(), QString());
        QCOMPARE(newPin->text(), QString());
    }

    void proFlagFileSetsAndClearsFlags()
    {
        Desk d;
        QVERIFY(d.openEvent());
        NoMembershipDatabase directory;
        MembershipLookup lookup(directory);
        PlayerFileCommands commands(d.mainWindow(), lookup);
        // 10001234 is enrolled player 1; 12345678 is the one invalid PIN of the summary.
        const QString file = d.writeFile("pros.txt", "10001234\r\n12345678\r\n");
        d.prompter.expect(964, Prompter::Answer::Yes).expectFile(file).expect(598);
        commands.importProFlagFile();
        VERIFY_SCRIPT(d.prompter);
        // Two enrolled flags change: player 1 is in the file and gains the flag, player 2 is not
        // and loses the one he had.
        QCOMPARE(
            d.prompter.shown().constLast().text,
            QStringLiteral("Enrolled: 2 flags updated\r\nPre-regs: 1 flags updated\r\n1 invalid PINs in the file."));
        QCOMPARE(d.session.data().players[1].proFlag, 1);
        QCOMPARE(d.session.data().players[2].proFlag, 0);
        QVERIFY(d.fileBytes(d.session.data().files.log).contains("ProFlag file imported "));

        // A file without one valid number changes nothing.
        const QString bad = d.writeFile("bad.txt", "12345678\r\n");
        d.prompter.expect(964, Prompter::Answer::No).expectFile(bad).expect(316);
        commands.importProFlagFile();
        VERIFY_SCRIPT(d.prompter);
        // The flag from the first file is still there, although this file does not name player 1:
        // a file with no valid number is not taken as an empty list that clears the flags.
        QCOMPARE(d.session.data().players[1].proFlag, 1);
    }
};

// The class with Q_OBJECT is declared in this source file, so its moc output is included after it.
SCV_WINDOW_TEST_MAIN(PlayerFileWindowsTest)
#include "PlayerFileWindowsTest.moc"
