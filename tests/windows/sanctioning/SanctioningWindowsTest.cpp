/*
 * Drives three sanctioning windows (event information, event numbers by round, judges) against a
 * scratch tournament, then checks what was told to the user, what the session holds and what the
 * disk holds. Simple cases point a session at the tournament TEST, fill boxes and call the
 * window's save method directly. Refusal cases first write and open the tournament, click real
 * buttons while chosen file operations fail, and compare bytes and records with those taken before
 * the click. Expected messages are registered with the scripted prompter before the action that
 * raises them, and are verified afterwards. Each test builds its own fixture, so data passes
 * between windows only within one test.
 */
#include "common/MembershipNumbers.h"
#include "files/AtomicFileWriter.h"
#include "files/UnitIntent.h"
#include "files/WriteWatch.h"
#include "ports/Clock.h"
#include "ports/MembershipDirectory.h"
#include "registration/ClanCodes.h"
#include "registration/MembershipLookup.h"
#include "session/ProgramSettings.h"
#include "support/FullDisk.h"
#include "support/SessionFixture.h"
#include "support/TestFolders.h"
#include "support/WindowTest.h"
#include "windows/common/ActionDispatch.h"
#include "windows/core/MainWindow.h"
#include "windows/sanctioning/EventInformationWindow.h"
#include "windows/sanctioning/EventNumbersWindow.h"
#include "windows/sanctioning/JudgesWindow.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>

namespace scv {

// A membership database of one table held in memory.
class MemoryDirectory : public MembershipDirectory
{
public:
    // Both arguments are ignored and the result is success, so a test can connect to a database
    // path where no file exists.
    Status open(const QString &, const QString &) override
    {
        m_open = true;
        return {};
    }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    // A number that is not in names gives a successful result holding an empty optional, which
    // keeps "no such member" apart from a database error. The table does not narrow the search:
    // the same pin is found whichever table is asked for.
    Result<std::optional<QString>> fullName(const QString &table, std::int32_t pin) override
    {
        // Recorded before the search, so lookups that find nothing are listed too and a test can
        // check which table was asked.
        tables.append(table);
        if (names.contains(pin))
            return std::optional<QString>(names.value(pin));
        return std::optional<QString>();
    }
    QHash<std::int32_t, QString> names;
    QStringList tables;

private:
    bool m_open = false;
};

// QTest runs the private slots as test cases, while the helpers in the plain private section are
// not run. Windows are built from references to the fixture's main window and session, so a test
// deletes its window before its Setup goes out of scope.
class SanctioningWindowsTest : public QObject
{
    Q_OBJECT

private:
    // Builds a membership number with a correct check digit in front. Serial 7 gives 1000000 + 7 *
    // 137 = 1000959, and the check digit computed from those seven digits is prepended. Different
    // serials give different numbers. Serials from 0 to 65693 keep the body at seven digits; 65694
    // would give 10000078, which has eight.
    static QString member(int serial)
    {
        const QString seven = QStringLiteral("%1").arg(1000000 + serial * 137, 7, 10, QLatin1Char('0'));
        return membershipCheckDigit(seven) + seven;
    }
    // The starting point of each test: a session pointed at TEST with a sanctioned tournament of
    // 10 rounds. Its constructor works on records in memory; a test that needs the tournament on
    // disk and the program's dispatch also calls openOnDisk.
    struct Setup : SessionFixture
    {
        MainWindow *main = nullptr;
        Setup()
        {
            main = &mainWindow();
            TournamentData &d = pointSessionAt(QStringLiteral("TEST"));
            d.header.rounds = 10;
            d.header.maxRounds = 10;
            d.header.sanctioned = 1;
            // The trailing blank belongs to the value: the save test expects exactly these three
            // characters back when the choice is left alone.
            d.header.deckVerification = QStringLiteral("No ");
            d.header.sealedDeckSwap = QStringLiteral("No ");
        }
        // Opened without text mode, so the CR LF line ends that some tests look for stay as they
        // are on disk. A file that cannot be opened reads as empty, which makes a later search for
        // content fail as an ordinary test failure.
        QString fileText(const QString &path) const
        {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
        }
        // The tournament written and opened as the program opens it, every
        // click and key an organiser action of the program's dispatch.
        bool openOnDisk()
        {
            TournamentData &d = session.mutableData();
            d.header.maxRounds = d.header.rounds;
            // The match and schedule tables, single and team, get the same number of rounds as the
            // header, 10 here, so the tournament written agrees with itself.
            d.matches.reset(TableCapacity, d.header.rounds);
            d.schedule.reset(PlayerCapacity, d.header.rounds);
            d.teamMatches.reset(TableCapacity, d.header.rounds);
            d.teamSchedule.reset(PlayerCapacity, d.header.rounds);
            d.roundStatus.roundFileCode = QStringLiteral("TEST");
            d.roundStatus.maxPlayers = 400;
            if (!writeTournament(d, QStringLiteral("TEST")))
                return false;
            TournamentSession::OpenQuestions questions;
            // Both questions are answered yes at once, so the opening runs through without waiting
            // for anyone.
            questions.confirm = [](int) { return true; };
            questions.confirmAlreadyOpen = [](const QString &) { return true; };
            const TournamentSession::OpenResult opened = session.open(QStringLiteral("TEST"), questions);
            if (opened.outcome != TournamentSession::OpenOutcome::Opened) {
                qWarning() << "not opened:" << opened.failure.messageNumber << opened.failure.detail;
                return false;
            }
            // Installed only after a successful opening. Tests that never call openOnDisk
            // therefore run without this dispatch and reach the window's own code directly.
            dispatch = std::make_unique<ActionDispatch>(session, prompter, main->catalogue());
            dispatch->install();
            return true;
        }
        // The refusal told once, in full.
        void checkRefusalTold()
        {
            QVERIFY2(prompter.verify(), qPrintable(prompter.problems().join(u'\n')));
            QCOMPARE(prompter.shown().size(), 1);
            const QString told = prompter.shown().constLast().text;
            QVERIFY2(told.startsWith(qt_error_string(ENOSPC)), qPrintable(told));
            QVERIFY2(told.endsWith(QStringLiteral("Nothing has been changed.")), qPrintable(told));
        }
        // A member of the derived struct, so it is destroyed before the base part that holds the
        // session and prompter it was built from.
        std::unique_ptr<ActionDispatch> dispatch;
    };
    // The numbers-by-round window of a tournament under 01-02-00345, opened
    // as the program opens it, with 01-02-00999 typed for the rounds from 6
    // on; null when the tournament does not open.
    static QPointer<EventNumbersWindow> numbersTypedFromRoundSix(Setup &s)
    {
        s.session.mutableData().header.sanctioningNumber = QStringLiteral("01-02-00345");
        if (!s.openOnDisk())
            return nullptr;
        QPointer<EventNumbersWindow> w = new EventNumbersWindow(*s.main, s.session);
        w->show();
        QTest::keyClicks(w->findChild<QLineEdit *>(QStringLiteral("Text1")), QStringLiteral("01-02-00999"));
        QTest::keyClicks(w->findChild<QLineEdit *>(QStringLiteral("Text2")), QStringLiteral("6"));
        return w;
    }
    // Double-clicks the row of list whose item data is value, as the window system delivers it.
    static void doubleClickRow(QListWidget *list, int value)
    {
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->data(Qt::UserRole).toInt() != value)
                continue;
            // Row rectangles are in viewport coordinates, so the row is brought into view first;
            // the centre of a row scrolled away would lie outside the area that receives the mouse
            // events.
            list->scrollToItem(list->item(i));
            const QPoint at = list->visualItemRect(list->item(i)).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
            // The second press is followed by an explicit double-click event before the last
            // release. Together with the earlier click, the list sees press, release, press,
            // double-click, release.
            QMouseEvent dbl(QEvent::MouseButtonDblClick, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(list->viewport(), &dbl);
            QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
            return;
        }
        QFAIL("no such row");
    }
    static QStringList rows(const QListWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    // Puts the whole text in at once, without key events, so that the save's own checks can be
    // tested with values that need not be typable. A misspelt box name is reported by the check
    // instead of crashing on a null pointer.
    static void fill(QWidget *w, const char *name, const QString &text)
    {
        auto *edit = w->findChild<QLineEdit *>(QString::fromLatin1(name));
        QVERIFY(edit);
        edit->setText(text);
    }
    // Calls the window's handler directly instead of sending mouse events. The widget must really
    // be an EventInformationWindow, because the cast is not checked. A code that is not in the
    // list leaves the window untouched.
    static void pickFormat(QWidget *w, int code)
    {
        auto *list = w->findChild<QListWidget *>(QStringLiteral("List2"));
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->data(Qt::UserRole).toInt() == code)
                static_cast<EventInformationWindow *>(w)->selectFormatCode(list->item(i));
        }
    }
    // Valid entries, dated today by the program's clock.
    static void fillValid(QWidget *w, const Clock &clock)
    {
        fill(w, "Text6", QStringLiteral("w1-02-123456"));
        fill(w, "Text2", QStringLiteral("DE"));
        fill(w, "Text11", QStringLiteral("by"));
        fill(w, "Text15", clock.now().date().toString(QStringLiteral("MM/dd/yy")));
        fill(w, "Text9", QStringLiteral("Berlin"));
        fill(w, "Text12", QStringLiteral("Hauptstr. 1"));
        fill(w, "Text13", QStringLiteral("1234"));
        fill(w, "Text4", QStringLiteral("Organiser Name"));
        fill(w, "Text8", QStringLiteral("99.6"));
    }

private slots:
    void saveStoresHeaderAndDefaults()
    {
        Setup s;
        auto *w = new EventInformationWindow(*s.main, s.session);
        pickFormat(w, 16);
        fillValid(w, s.clock);
        QVERIFY(w->saveEventInfo());
        QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(u'\n')));
        const TournamentHeader &h = s.session.data().header;
        QCOMPARE(h.sanctioningNumber, QStringLiteral("W1-02-123456"));
        QCOMPARE(h.formatCode, 16);
        QCOMPARE(h.tiebreakerSystem, 1);
        QCOMPARE(h.region, QStringLiteral("BY"));
        QCOMPARE(h.prizeMoney, 100);
        // The expected number comes from the same completion function as the judges test uses, so
        // the check does not depend on a literal check digit.
        QCOMPARE(h.organizerNumber.toString(), completeMembershipNumber(QStringLiteral("1234")));
        // Left as it was, the deck verification keeps what the header holds.
        QCOMPARE(h.deckVerification, QStringLiteral("No "));
        // The quotes are part of the search, so the number must stand in the header file as a
        // complete quoted field.
        QVERIFY(s.fileText(s.session.data().files.header).contains(QStringLiteral("\"W1-02-123456\"")));
        // Country, city and coordinator number also go to the program's settings file as the
        // organiser's defaults.
        const QString settings = s.fileText(ProgramSettings::settingsFile(s.context.programFolder));
        QVERIFY(settings.contains(QStringLiteral("\"DE\"")));
        QVERIFY(settings.contains(QStringLiteral("\"Berlin\"")));
        QVERIFY(settings.contains(completeMembershipNumber(QStringLiteral("1234"))));
        delete w;
    }

    // Each row spoils one box of an otherwise valid window. A message of 0 means that the value is
    // refused with a beep and no message, as with DNK for the country.
    void saveRefusals_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("message");
        QTest::newRow("ten-character number") << "Text6"
                                              << "01-02-1234" << 170;
        // Twelve characters, as many as the valid W1-02-123456, so the length cannot be the reason
        // for the refusal; only the hyphens stand in the wrong places.
        QTest::newRow("misplaced hyphens") << "Text6"
                                           << "0102-123456-" << 170;
        QTest::newRow("letter X") << "Text6"
                                  << "X1-02-12345" << 170;
        QTest::newRow("three-letter country") << "Text2"
                                              << "DNK" << 0;
        QTest::newRow("short address") << "Text12"
                                       << "ab" << 161;
        QTest::newRow("coordinator check digit") << "Text13"
                                                 << "12345678" << 1043;
        QTest::newRow("coordinator too short") << "Text13"
                                               << "12" << 0;
    }
    void saveRefusals()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(int, message);
        Setup s;
        auto *w = new EventInformationWindow(*s.main, s.session);
        pickFormat(w, 16);
        fillValid(w, s.clock);
        // This row needs a number whose check digit is wrong. Should the validity function accept
        // it, the row is skipped, since it would no longer test a refusal.
        if (field == QStringLiteral("Text13") && isValidMembershipNumber(value))
            QSKIP("the typed number happens to be valid");
        // Comes after fillValid, which would otherwise put a valid value back into this box.
        fill(w, qPrintable(field), value);
        if (message != 0)
            s.prompter.expect(message);
        QVERIFY(!w->saveEventInfo());
        QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(u'\n')));
        QVERIFY(s.prompter.beeps() > 0);
        // This test never writes the tournament, so a header file can only come from the refused
        // save.
        QVERIFY(!QFile::exists(s.session.data().files.header));
        delete w;
    }

    void unknownRegionAsksAndNoClearsIt()
    {
        Setup s;
        auto *w = new EventInformationWindow(*s.main, s.session);
        pickFormat(w, 16);
        fillValid(w, s.clock);
        fill(w, "Text11", QStringLiteral("XY"));
        // XY is no region the window knows for DE. The answer No does not stop the save: it
        // succeeds and stores an empty region.
        s.prompter.expect(1668, Prompter::Answer::No);
        QVERIFY(w->saveEventInfo());
        QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(u'\n')));
        QCOMPARE(s.session.data().header.region, QString());
        delete w;
    }

    // Today and the current year come from the program's clock, not the system's.
    void datesAreJudgedByTheProgramsClock()
    {
        Setup s;
        // Set before the window is built and before fillValid, which takes its date from the same
        // clock. The fixed day, 10 March 1999, lets the test expect exact texts such as 03/10/99.
        s.clock.set(QDateTime(QDate(1999, 3, 10), QTime(10, 0)));
        auto *w = new EventInformationWindow(*s.main, s.session);
        pickFormat(w, 16);
        fillValid(w, s.clock);
        auto *date = w->findChild<QLineEdit *>(QStringLiteral("Text15"));
        // With the box empty, the button fills in today's date without a question; the question
        // appears further down, where another date is already there.
        date->clear();
        w->findChild<QPushButton *>(QStringLiteral("cmdToday"))->click();
        QCOMPARE(date->text(), QStringLiteral("03/10/99"));
        // The last day of the clock's year draws no message, which shows that the year is compared
        // and not the distance in days.
        fill(w, "Text15", QStringLiteral("12/31/99"));
        QVERIFY(w->saveEventInfo());
        QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(u'\n')));

        // A date of another year than the clock's is announced after saving.
        fill(w, "Text15", QStringLiteral("03/15/26"));
        // The message only informs: the save still returns true and 03/15/26 reaches the header.
        s.prompter.expect(649);
        QVERIFY(w->saveEventInfo());
        QCOMPARE(s.session.data().header.eventDate, QStringLiteral("03/15/26"));
        // Today over another typed date asks first; Cancel keeps it.
        s.prompter.expect(1616, Prompter::Answer::Cancel);
        w->findChild<QPushButton *>(QStringLiteral("cmdToday"))->click();
        QCOMPARE(date->text(), QStringLiteral("03/15/26"));
        QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(u'\n')));
        delete w;
    }

    // The format picked shows in the window and waits there for Save and
    // Exit; the records keep the format saved meanwhile.
    void formatListRefusals()
    {
        Setup s;
        auto *w = new EventInformationWindow(*s.main, s.session);
        const auto *code = w->findChild<QLineEdit *>(QStringLiteral("Text20"));
        s.prompter.expect(1055);
        pickFormat(w, 32); // a team format in an individual tournament
        QCOMPARE(code->text(), QStringLiteral("00"));
        pickFormat(w, 16);
        QCOMPARE(code->text(), QStringLiteral("16"));
        // With round 1 current and tiebreaker system 1 in the header, code 74 is refused with
        // message 1491 and the box keeps 16, while code 5 is still accepted and shown with two
        // digits as 05.
        s.session.mutableData().roundStatus.currentRound = 1;
        s.session.mutableData().header.tiebreakerSystem = 1;
        s.prompter.expect(1491);
        pickFormat(w, 74);
        QCOMPARE(code->text(), QStringLiteral("16"));
        pickFormat(w, 5);
        QCOMPARE(code->text(), QStringLiteral("05"));
        // Several codes were picked, but none was saved, so the header still holds 0.
        QCOMPARE(s.session.data().header.formatCode, 0);
        QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(u'\n')));
        QCOMPARE(w->findChild<QListWidget *>(QStringLiteral("List2"))->count(), 30);
        delete w;
    }

    // A refused code changes nothing: no question, and the options stay.
    void refusedFormatKeepsTheOptions()
    {
        Setup s;
        // A reference into the session's own records, so the comparisons at the end see whatever
        // the window changed.
        TournamentHeader &h = s.session.mutableData().header;
        h.formatCode = 16;
        h.tiebreakerSystem = 1;
        h.ageModifiedSwiss = 1;
        s.session.mutableData().roundStatus.currentRound = 1;
        auto *w = new EventInformationWindow(*s.main, s.session);
        // This is the only message registered. Picking 76 would otherwise bring clan codes into
        // play, and the two option checks below show that the refusal comes before any of that.
        s.prompter.expect(1491);
        pickFormat(w, 76); // a clan-code format of another tiebreaker class
        QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(u'\n')));
        QCOMPARE(h.formatCode, 16);
        QCOMPARE(h.ageModifiedSwiss, 1);
        QCOMPARE(h.useClanCodes, 0);
        delete w;
    }

    // The codes the players window offers survive saving the event information.
    void clanCodesOfThePlayersSurviveTheSave()
    {
        Setup s;
        TournamentData &d = s.session.mutableData();
        // Taken from the program's own table, so the test follows the table when its entries
        // change. The second code, QQ, is the counterpart that no clan has.
        const QString offered = QString::fromLatin1(ClanCodes::table().front().code);
        for (const QString &code : {offered, QStringLiteral("QQ")}) {
            PlayerRecord p;
            p.firstName = QStringLiteral("Ann");
            p.lastName = QStringLiteral("Berg");
            p.displayName = QStringLiteral("Ann Berg");
            p.code = code;
            d.players.append(p);
        }
        auto *w = new EventInformationWindow(*s.main, s.session);
        pickFormat(w, 76);
        fillValid(w, s.clock);
        QVERIFY(w->saveEventInfo());
        QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(u'\n')));
        // Players are counted from 1, so the first one appended is players[1]. The listed code
        // stays, and the unlisted QQ is replaced by XX.
        QCOMPARE(s.session.data().players[1].code, offered);
        QCOMPARE(s.session.data().players[2].code, QStringLiteral("XX"));
        const QString onDisk = s.fileText(s.session.data().files.players);
        QVERIFY2(onDisk.contains(QLatin1Char('"') + offered + QLatin1Char('"')), qPrintable(onDisk));
        delete w;
    }

    // A ZIP code beginning with 0 is shown and saved as its five digits.
    void zipCodeKeepsItsLeadingZero()
    {
        Setup s;
        TournamentHeader &h = s.session.mutableData().header;
        h.country = QStringLiteral("US");
        // Stored as a number, the code has lost its zero: 2134 must come out as 02134 because the
        // country is US. Both values are set before the window is built, since it fills its boxes
        // from the header.
        h.postalCode = FileVariant::fromNumber(2134);
        auto *w = new EventInformationWindow(*s.main, s.session);
        auto *zip = w->findChild<QLineEdit *>(QStringLiteral("Text16"));
        QCOMPARE(zip->text(), QStringLiteral("02134"));
        pickFormat(w, 16);
        fillValid(w, s.clock);
        // fillValid has just put DE and by into these boxes. A US country and region are needed
        // again for the ZIP code to be treated as one.
        fill(w, "Text2", QStringLiteral("US"));
        fill(w, "Text11", QStringLiteral("MA"));
        fill(w, "Text16", QStringLiteral("02134"));
        QVERIFY(w->saveEventInfo());
        QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(u'\n')));
        QCOMPARE(s.session.data().header.zipCode(), QStringLiteral("02134"));
        delete w;
        // A second window on the same session shows that the saved value, and not just the text
        // left in the first window's box, brings the zero back.
        auto *again = new EventInformationWindow(*s.main, s.session);
        QCOMPARE(again->findChild<QLineEdit *>(QStringLiteral("Text16"))->text(), QStringLiteral("02134"));
        delete again;
    }

    void numbersByRoundWriteTheFile()
    {
        Setup s;
        s.session.mutableData().header.sanctioningNumber = QStringLiteral("01-02-00345");
        auto *w = new EventNumbersWindow(*s.main, s.session);
        fill(w, "Text1", QStringLiteral("01-02-00999"));
        fill(w, "Text2", QStringLiteral("6"));
        // The number applies from the typed round to the last one. With 10 rounds and 6 typed,
        // rounds 1 to 5 keep 01-02-00345 and rounds 6 to 10 take 01-02-00999, hence five of each
        // in the file.
        w->updateRoundEventNumbers();
        const QString text = s.fileText(s.session.data().files.eventNumbers);
        QCOMPARE(text.count(QStringLiteral("\"01-02-00345\"")), 5);
        QCOMPARE(text.count(QStringLiteral("\"01-02-00999\"")), 5);
        // The last entry in the file is an empty quoted one, closed by CR LF.
        QVERIFY(text.endsWith(QStringLiteral("\"\"\r\n")));
        QCOMPARE(s.session.data().header.multiSanctioned.toNumber(), 1.0);
        // Typing the header's own number from round 1 makes all rounds alike again. There is then
        // nothing to record by round, so the file is removed and the header's mark goes back to 0.
        fill(w, "Text1", QStringLiteral("01-02-00345"));
        fill(w, "Text2", QStringLiteral("1"));
        w->updateRoundEventNumbers();
        QVERIFY(!QFile::exists(s.session.data().files.eventNumbers));
        QCOMPARE(s.session.data().header.multiSanctioned.toNumber(), 0.0);
        s.prompter.expect(1634);
        // Ten characters again. This window reports a badly formed number with message 1634, where
        // the event information window uses 170.
        fill(w, "Text1", QStringLiteral("01-02-1234"));
        w->updateRoundEventNumbers();
        QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(u'\n')));
        delete w;
    }

    // Update pressed with nothing typed writes nothing: a file of numbers
    // found with the header unmarked stays so, the opening included.
    void numbersByRoundUpdatedWithNothingTypedWriteNothing()
    {
        Setup s;
        s.session.mutableData().header.sanctioningNumber = QStringLiteral("01-02-00345");
        auto *first = new EventNumbersWindow(*s.main, s.session);
        fill(first, "Text1", QStringLiteral("01-02-00999"));
        fill(first, "Text2", QStringLiteral("3"));
        first->updateRoundEventNumbers();
        delete first;
        QVERIFY(QFile::exists(s.session.data().files.eventNumbers));
        // Builds the mismatch by hand: the numbers file stays on disk while the header, in memory
        // and on disk, says there are none. The snapshot is taken after this, so it holds the
        // mismatch itself.
        s.session.mutableData().header.multiSanctioned = FileVariant::fromNumber(0);
        QVERIFY(s.session.saveHeader().ok());
        const QMap<QString, QByteArray> files = folderSnapshot(s.folders.dataFolder());

        auto *w = new EventNumbersWindow(*s.main, s.session);
        w->show();
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(u'\n')));
        // Compares the contents of the whole data folder, so a change to any other file in it
        // would show as well.
        QVERIFY(folderSnapshot(s.folders.dataFolder()) == files);
        QCOMPARE(s.session.data().header.multiSanctioned.toNumber(), 0.0);

        // A number typed is the window's work: the marking goes with it.
        fill(w, "Text1", QStringLiteral("01-02-00888"));
        fill(w, "Text2", QStringLiteral("4"));
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        QCOMPARE(s.session.data().header.multiSanctioned.toNumber(), 1.0);
        QVERIFY(s.fileText(s.session.data().files.eventNumbers).contains(QStringLiteral("\"01-02-00888\"")));
        delete w;
    }

    void judgesSaveTwentyNineLinesAndLookUpNames()
    {
        Setup s;
        MemoryDirectory directory;
        MembershipLookup lookup(directory);
        QVERIFY(lookup.connect(QDir(s.folders.dataFolder()).filePath(QStringLiteral("pin4.mdb"))).ok());
        const QString judge = member(7);
        // The in-memory directory is keyed by the full number, check digit included. Eight digits
        // fit easily into a 32-bit integer.
        directory.names.insert(judge.toInt(), QStringLiteral("Rowe, Max \"Mad\""));
        // Kept from before the window is built, to show later that an untouched first row does not
        // overwrite the head judge.
        const FileVariant headJudgeNumber = s.session.data().header.headJudgeNumber;
        const QString headJudgeName = s.session.data().header.headJudgeName;
        auto *w = new JudgesWindow(*s.main, s.session, lookup);
        QTableWidget *grid = w->grid();
        // openEditor counts rows from 1 and the grid's items from 0, so editor row 3 is the item
        // at index 2 checked below.
        w->openEditor(3, JudgesWindow::NumberColumn, false);
        w->editor()->setText(judge);
        w->lookUpJudgeName();
        // Quotes of a name from the database are removed, its commas kept.
        QCOMPARE(grid->item(2, 1)->text(), QStringLiteral("Rowe, Max Mad"));
        // The table name is PIN followed by the first digit of the number, which is the check
        // digit.
        QCOMPARE(directory.tables.last(), QStringLiteral("PIN") + judge.at(0));
        grid->item(3, 0)->setText(QStringLiteral("12345"));
        grid->item(3, 1)->setText(QStringLiteral("Short Number L1"));
        QVERIFY(w->saveJudges());
        QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(u'\n')));
        const QStringList lines =
            s.fileText(s.session.data().files.judges).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 29);
        QCOMPARE(lines.at(0), QStringLiteral("0,\" \""));
        QCOMPARE(lines.at(1), judge + QStringLiteral(",\"Rowe, Max Mad\""));
        QCOMPARE(lines.at(2),
                 completeMembershipNumber(QStringLiteral("12345")) + QStringLiteral(",\"Short Number L1\""));
        // Row 1 left as it was: the header keeps the head judge it holds.
        QCOMPARE(s.session.data().header.headJudgeNumber, headJudgeNumber);
        QCOMPARE(s.session.data().header.headJudgeName, headJudgeName);
        delete w;
    }

    // Save and Exit with a file refused: the refusal is told once, the
    // window stays with what was typed, the header and the players are as
    // the disk holds them and the organiser's defaults are not written. With
    // room the same press saves and closes.
    void eventInformationStaysWhenItsFilesAreRefused()
    {
        // One pass for each refused file, since a save that spans several files must undo itself
        // wherever it breaks off. Each pass starts from a fresh fixture.
        for (const char *refused : {"fast", "delt"}) {
            qInfo() << "refused" << refused;
            Setup s;
            PlayerRecord player;
            player.firstName = QStringLiteral("Ann");
            player.lastName = QStringLiteral("Berg");
            player.displayName = QStringLiteral("Ann Berg");
            player.code = QStringLiteral("QQ"); // no clan code: a clan-code format replaces it
            s.session.mutableData().players.append(player);
            QVERIFY(s.openOnDisk());
            // A QPointer becomes null if the window is deleted when it closes. The later wait
            // accepts both a deleted and a hidden window, and deleting a null pointer does
            // nothing.
            QPointer<EventInformationWindow> w = new EventInformationWindow(*s.main, s.session);
            w->show();
            doubleClickRow(w->findChild<QListWidget *>(QStringLiteral("List2")), 76);
            fillValid(w, s.clock);
            const QString settingsFile = ProgramSettings::settingsFile(s.context.programFolder);
            // Read after the window is filled and just before the click, so any difference found
            // later comes from the refused save.
            const QByteArray settings = readFileBytes(settingsFile);
            const QByteArray header = readFileBytes(s.session.data().files.header);
            const QByteArray players = readFileBytes(s.session.data().files.players);
            const QString sanctioningBefore = s.session.data().header.sanctioningNumber;
            s.prompter.expect(0);
            {
                // The refusal lasts only as long as this object. The closing brace ends it, which
                // gives the second click its room on the disk.
                FullDiskFor refuse(QString::fromLatin1(refused));
                QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdSave")), Qt::LeftButton);
            }
            s.checkRefusalTold();
            QVERIFY(!w.isNull() && w->isVisible());
            QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("Text9"))->text(), QStringLiteral("Berlin"));
            QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("Text6"))->text(), QStringLiteral("W1-02-123456"));
            QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("Text20"))->text(), QStringLiteral("76"));
            QCOMPARE(readFileBytes(s.session.data().files.header), header);
            QCOMPARE(readFileBytes(s.session.data().files.players), players);
            QCOMPARE(readFileBytes(settingsFile), settings);
            QCOMPARE(s.session.data().header.sanctioningNumber, sanctioningBefore);
            QCOMPARE(s.session.data().players[1].code, QStringLiteral("QQ"));
            // The settings held in memory must stay unchanged too, otherwise a later write of them
            // could carry the refused city to disk.
            QVERIFY(s.context.localSettings.at(1, 5).text != QStringLiteral("Berlin"));

            // Clears the refusal already told and its expectation, so the second press is judged
            // alone: any message it raised would be unexpected.
            s.prompter.reset();
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdSave")), Qt::LeftButton);
            QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(u'\n')));
            QTRY_VERIFY(w.isNull() || !w->isVisible());
            QCOMPARE(s.session.data().header.sanctioningNumber, QStringLiteral("W1-02-123456"));
            QCOMPARE(s.session.data().players[1].code, QStringLiteral("XX"));
            QVERIFY(s.fileText(s.session.data().files.header).contains(QStringLiteral("\"W1-02-123456\"")));
            QVERIFY(s.fileText(settingsFile).contains(QStringLiteral("\"Berlin\"")));
            delete w.data();
        }
    }

    // The judges' Save and Exit with the header or the judge file refused:
    // neither is written, the window stays with the grid as typed; with room
    // both are written and the window closes.
    void judgesStayWhenTheirFilesAreRefused()
    {
        for (const char *refused : {"fast", "judg"}) {
            qInfo() << "refused" << refused;
            Setup s;
            QVERIFY(s.openOnDisk());
            MemoryDirectory directory;
            MembershipLookup lookup(directory);
            QPointer<JudgesWindow> w = new JudgesWindow(*s.main, s.session, lookup);
            w->show();
            const QString head = member(3);
            const QString judge = member(7);
            // The window opens with the editor on the head judge's number.
            QTest::keyClicks(w->editor(), head);
            QTest::keyClick(w->editor(), Qt::Key_Return);
            QTest::keyClicks(w->editor(), QStringLiteral("Head Judge L3"));
            QTest::keyClick(w->editor(), Qt::Key_Return);
            QTest::keyClicks(w->editor(), judge);
            QTest::keyClick(w->editor(), Qt::Key_Return);
            QTest::keyClicks(w->editor(), QStringLiteral("Cy Berg L1"));
            QTest::keyClick(w->editor(), Qt::Key_Return);
            const QByteArray header = readFileBytes(s.session.data().files.header);
            const QByteArray judges = readFileBytes(s.session.data().files.judges);
            // A copy, not a reference: a reference would follow the session's records and the
            // comparisons below would compare them with themselves.
            const TournamentHeader before = s.session.data().header;
            s.prompter.expect(0);
            {
                FullDiskFor refuse(QString::fromLatin1(refused));
                QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdSave")), Qt::LeftButton);
            }
            s.checkRefusalTold();
            QVERIFY(!w.isNull() && w->isVisible());
            QCOMPARE(w->grid()->item(0, 0)->text(), head);
            QCOMPARE(w->grid()->item(1, 0)->text(), judge);
            QCOMPARE(w->grid()->item(1, 1)->text(), QStringLiteral("Cy Berg L1"));
            QCOMPARE(readFileBytes(s.session.data().files.header), header);
            QCOMPARE(readFileBytes(s.session.data().files.judges), judges);
            QCOMPARE(s.session.data().header.headJudgeNumber, before.headJudgeNumber);
            QCOMPARE(s.session.data().header.headJudgeName, before.headJudgeName);

            s.prompter.reset();
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdSave")), Qt::LeftButton);
            QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(u'\n')));
            QTRY_VERIFY(w.isNull() || !w->isVisible());
            // The head judge goes to the header, while the judge file begins with the second grid
            // row, so one press has to write both files.
            QCOMPARE(s.session.data().header.headJudgeNumber.toString(), head);
            QVERIFY(s.fileText(s.session.data().files.judges).startsWith(judge + QStringLiteral(",\"Cy Berg L1\"")));
            delete w.data();
        }
    }

    // Update with evch.dat or the header refused: the list and the boxes stay
    // as they were, neither file changes; with room the list takes the numbers.
    void numbersByRoundStayWhenTheirFilesAreRefused()
    {
        for (const char *refused : {"evch", "fast"}) {
            qInfo() << "refused" << refused;
            Setup s;
            QPointer<EventNumbersWindow> w = numbersTypedFromRoundSix(s);
            QVERIFY(w);
            auto *list = w->findChild<QListWidget *>(QStringLiteral("List1"));
            // The list's texts before the update. After a refusal they must be identical, which
            // shows that the list is not refreshed from numbers that were never stored.
            const QStringList shown = rows(list);
            const QByteArray header = readFileBytes(s.session.data().files.header);
            const double multiSanctioned = s.session.data().header.multiSanctioned.toNumber();
            s.prompter.expect(0);
            {
                FullDiskFor refuse(QString::fromLatin1(refused));
                QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
            }
            s.checkRefusalTold();
            QCOMPARE(rows(list), shown);
            QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("Text1"))->text(), QStringLiteral("01-02-00999"));
            QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("Text2"))->text(), QStringLiteral("6"));
            // The tournament had no numbers by round, so a refused update must leave no such file,
            // even when it was the header and not this file that was refused.
            QVERIFY(!QFile::exists(s.session.data().files.eventNumbers));
            QCOMPARE(readFileBytes(s.session.data().files.header), header);
            QCOMPARE(s.session.data().header.multiSanctioned.toNumber(), multiSanctioned);

            s.prompter.reset();
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
            QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(u'\n')));
            // Rounds 6 to 10 make five rows with the new number. The emptied box marks the update
            // as done, while after the refusal it kept its text.
            QCOMPARE(rows(list).filter(QStringLiteral("01-02-00999")).size(), 5);
            QVERIFY(w->findChild<QLineEdit *>(QStringLiteral("Text1"))->text().isEmpty());
            QCOMPARE(s.fileText(s.session.data().files.eventNumbers).count(QStringLiteral("\"01-02-00999\"")), 5);
            delete w.data();
        }
    }

    // An update whose save can be neither finished nor put back (the header's
    // rename refused, then the removal that would take evch.dat back): the
    // refusal is told, and the list shows the numbers as the records hold
    // them, not those the half-done save left in evch.dat, which the next
    // opening takes back.
    void numbersByRoundShowTheRecordsAfterASaveLeftUnfinished()
    {
        Setup s;
        QPointer<EventNumbersWindow> w = numbersTypedFromRoundSix(s);
        QVERIFY(w);
        auto *list = w->findChild<QListWidget *>(QStringLiteral("List1"));
        const QStringList shown = rows(list);
        s.prompter.expect(0);
        // The seam is asked before a file step and answers with an error number, or 0 to let the
        // step proceed. Failing the header's rename breaks the save after evch.dat is in place,
        // and failing the removal of evch.dat blocks the way back.
        AtomicFileWriter::setStepSeam([](AtomicFileWriter::Step step, const QString &path) {
            const QString name = QFileInfo(path).fileName();
            const bool header = step == AtomicFileWriter::Step::Rename && name.endsWith(QLatin1String("fast.dat"));
            const bool numbers = step == AtomicFileWriter::Step::Remove && name.endsWith(QLatin1String("evch.dat"));
            // The condition groups as (header || numbers), so either of the two steps gets the
            // input/output error and all others succeed.
            return header || numbers ? EIO : 0;
        });
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        // The seam is static and would outlive this test, so it is cleared right after the click,
        // with no check in between that could return early. The recovery below also needs file
        // steps that work.
        AtomicFileWriter::setStepSeam({});
        QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(u'\n')));
        QCOMPARE(s.prompter.shown().size(), 1);
        QVERIFY(s.session.hasUnfinishedSave());
        const QString numbersFile = s.session.data().files.eventNumbers;
        // The new number really is on disk at this point, so the unchanged list below can only
        // come from the records.
        QVERIFY(s.fileText(numbersFile).contains(QStringLiteral("01-02-00999")));
        QCOMPARE(rows(list), shown);
        QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("Text1"))->text(), QStringLiteral("01-02-00999"));

        // What the next opening holds: the save taken back, no numbers by round.
        QTemporaryDir copy;
        // The recovery runs on a copy of the folder, because the session is still open on the
        // original with its save unfinished.
        QVERIFY(copyFolderFiles(s.folders.dataFolder(), copy.path()));
        {
            const WriteWatch::Inside opening;
            QVERIFY(UnitIntent::completeInterrupted(copy.path(), QStringLiteral("TEST")));
        }
        QVERIFY(!QFile::exists(QDir(copy.path()).filePath(QFileInfo(numbersFile).fileName())));
        delete w.data();
    }

    void judgeWithWrongCheckDigitRefusesTheSave()
    {
        Setup s;
        MemoryDirectory directory;
        MembershipLookup lookup(directory);
        auto *w = new JudgesWindow(*s.main, s.session, lookup);
        QString bad = member(8);
        // Changes only the leading check digit: a 3 becomes 4, and 9 becomes 1 so that the
        // character stays a digit. The seven digits behind it are untouched, so the number has the
        // right length and fails on the check digit alone.
        bad[0] = bad.at(0) == u'9' ? u'1' : QChar(bad.at(0).unicode() + 1);
        w->grid()->item(6, 0)->setText(bad);
        w->grid()->item(6, 1)->setText(QStringLiteral("Some Judge"));
        s.prompter.expect(1043);
        QVERIFY(!w->saveJudges());
        // The message ends with the number as typed, so the user can tell which of the rows is
        // meant.
        QVERIFY(s.prompter.shown().last().text.endsWith(bad));
        QVERIFY(!QFile::exists(s.session.data().files.judges));
        delete w;
    }
};

} // namespace scv

// Stands outside the namespace, so the class name is qualified. The class uses Q_OBJECT inside a
// .cpp, so its generated moc code is included at the end, after the full class definition.
SCV_WINDOW_TEST_MAIN(scv::SanctioningWindowsTest)
#include "SanctioningWindowsTest.moc"
