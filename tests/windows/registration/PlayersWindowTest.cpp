/*
 * Drives the players window through its widgets and compares the result in three places: the
 * session's data, the lines of the files on disk, and the messages shown. Most tests use Fixture,
 * which fills the session in memory; a few use OpenDesk, which writes a tournament to disk, opens
 * it and sends real clicks and keys through the dispatch. In both, a test first queues the
 * messages it expects on the scripted prompter, then acts, then calls verify(), so an expectation
 * has to be queued before the click that causes it. Widgets are found by object name, which ties
 * the tests to names such as Text3, Command1 and List2.
 */
#include "windows/registration/PlayersWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "files/AtomicFileWriter.h"
#include "files/TournamentFiles.h"
#include "platform/MdbMembershipDirectory.h"
#include "registration/MembershipLookup.h"
#include "session/ChangeTransaction.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "support/NoMembershipDatabase.h"
#include "support/ScriptedPrompter.h"
#include "support/SessionFixture.h"
#include "support/TestFolders.h"
#include "support/TestsOwnWrites.h"
#include "support/WindowTest.h"
#include "windows/common/ActionDispatch.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <cerrno>
#include <tuple>

using namespace scv;

namespace {

// A save of several files whose renames are refused from the third on, so
// that what it replaced cannot be put back: it is left unfinished.
void leaveASaveUnfinished(TournamentSession &session)
{
    // The count goes up only at a Rename step, because && stops before the increment at the other
    // steps. Renames one and two therefore return 0 and pass, and the third and later ones return
    // EIO, including those that would put the first two files back.
    int renames = 0;
    AtomicFileWriter::setStepSeam([&renames](AtomicFileWriter::Step step, const QString &) {
        return step == AtomicFileWriter::Step::Rename && ++renames >= 3 ? EIO : 0;
    });
    const TestsOwnWrites fault;
    ChangeTransaction change(session);
    // The transaction is built before the name is altered, so the change falls inside it. Three
    // files are named in the save so that the count of renames can get as far as the third.
    session.mutableData().header.name = QStringLiteral("Changed");
    (void)change.save(
        {ChangeTransaction::File::Header, ChangeTransaction::File::RoundStatus, ChangeTransaction::File::MatchTables});
    // The seam is static and its lambda holds a reference to the local count. It has to be emptied
    // before this function returns, or the next save in the process would count into a variable
    // that is gone.
    AtomicFileWriter::setStepSeam({});
}

// Records what the players window asks of the rest of the program.
class RecordingHost : public RegistrationHost
{
public:
    void showPlayerData(int number) override { shownPlayers.append(number); }
    void showTournamentList() override { ++tournamentListShown; }
    QList<int> shownPlayers;
    // A count and not a flag, so that a test can demand that the list was asked for exactly once.
    int tournamentListShown = 0;
};

// One sanctioned individual tournament "TEST" in a temporary data folder.
struct Fixture
{
    // The order of the members matters. The session is built from the context and the lookup from
    // the directory, so those come first. The window comes last and is therefore destroyed first,
    // while the session, catalogue, prompter, lookup and host given to its constructor still
    // exist.
    TestFolders folders;
    ProgramContext context;
    std::unique_ptr<TournamentSession> session;
    MessageCatalogue catalogue;
    ScriptedPrompter prompter;
    MdbMembershipDirectory directory;
    MembershipLookup lookup{directory};
    RecordingHost host;
    std::unique_ptr<PlayersWindow> window;

    // Fills the session in memory and writes no tournament file, so a file a test reads was
    // written by the window's own saves. setUp runs after all the defaults and can override any of
    // them. It also runs before open(), so the window is built on the finished data.
    explicit Fixture(const std::function<void(TournamentData &)> &setUp = {})
    {
        context.programFolder = folders.programFolder();
        context.dataFolder = folders.dataFolder();
        session = std::make_unique<TournamentSession>(context);
        TournamentData &data = session->mutableData();
        data.dataFolder = folders.dataFolder();
        data.tournamentCode = QStringLiteral("TEST");
        // The paths are worked out from the folder and the code, so both must be set before this
        // line.
        data.files = TournamentFiles::fileNames(data.dataFolder, data.tournamentCode);
        data.header.name = QStringLiteral("Test");
        data.header.numberingSystem = QStringLiteral("PIN");
        data.header.sanctioned = 1;
        data.header.rounds = 5;
        data.header.maxRounds = 5;
        data.roundStatus.maxPlayers = 100;
        if (setUp)
            setUp(data);
    }
    // May be called again to open the window anew. The assignment destroys the earlier window
    // together with its widgets, so pointers to its lists or boxes must be fetched again
    // afterwards.
    PlayersWindow *open()
    {
        window = std::make_unique<PlayersWindow>(*session, catalogue, prompter, lookup, host);
        window->show();
        return window.get();
    }
    // Matches both the object name and the type, and gives null when no child fits. T may be a
    // base class: QAbstractButton finds push buttons, radio buttons and check boxes alike, and
    // QWidget finds anything of that name.
    template <typename T> T *child(const char *name) const { return window->findChild<T *>(QString::fromLatin1(name)); }
    QLineEdit *box(const char *name) const { return child<QLineEdit>(name); }
    // Calls click() directly, with no mouse event, so the place of the button does not matter. A
    // disabled button ignores it, as it would the mouse.
    void click(const char *name) const { child<QAbstractButton>(name)->click(); }
    // Fills the boxes and presses Enter.
    void enter(const QString &pin, const QString &first, const QString &last)
    {
        // The number goes in first. A change of Text3 can look the number up and fill or empty the
        // two name boxes, so names set before it could be overwritten.
        box("Text3")->setText(pin);
        box("Text2")->setText(first);
        box("Text10")->setText(last);
        click("Command1");
    }
    // Gives write access, which the tests use to alter a player's status or the current round
    // directly in the session while the window is open.
    TournamentData &data() { return session->mutableData(); }
    // Splits the file at its CR LF line ends. "a\r\nb\r\n" splits into "a", "b" and an empty
    // string, and the empty one is dropped, leaving two lines. An empty file gives an empty list
    // and an absent one gives the single line "<missing>", so a comparison can tell the two apart.
    QStringList fileLines(const QString &path) const
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("<missing>")};
        QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    QStringList players() { return fileLines(data().files.players); }
    QStringList preRegistrations() { return fileLines(data().files.preRegistrations); }
};

// Builds the line a player is expected to have in the players file. The number is put in without
// quotes, because the file holds it either way: the caller passes "\"JOE007\"" for a quoted number
// and "10001234" for a bare one.
QString playerLine(const char *code, const char *first, const char *last, const char *display, const char *pin,
                   int byes = 0, const char *country = "")
{
    return QStringLiteral("0,\"%1\",\"%2\",\"%3\",\"%4\",0,0,0,%5,%6,0,0,0,\"%7\",0,0,0")
        .arg(QString::fromLatin1(code), QString::fromLatin1(first), QString::fromLatin1(last),
             QString::fromLatin1(display), QString::fromLatin1(pin), QString::number(byes),
             QString::fromLatin1(country));
}

// A tournament written to the data folder and opened, its players window
// built as the program builds it, and every click, key and close of the
// window run as one organiser action through the program's dispatch.
struct OpenDesk : SessionFixture
{
    // The session, context and prompter come from SessionFixture, and as parts of the base they
    // exist before these members. The dispatch is given the catalogue, so the catalogue is
    // declared ahead of it.
    MessageCatalogue catalogue;
    NoMembershipDatabase directory;
    MembershipLookup lookup{directory};
    RecordingHost host;
    ActionDispatch dispatch{session, prompter, catalogue};
    // The pointer does not own the window. It turns null by itself if the window is deleted
    // elsewhere, for instance on closing, so that a test can ask whether the window still exists.
    QPointer<PlayersWindow> window;

    // The steps run from left to right and stop at the first failure: the tournament is written,
    // then its pre-registrations if it has any, then it is opened from those files. After a
    // failure no window is built, which is why the tests begin by verifying that the window is
    // there.
    OpenDesk(TournamentData event, const QString &code)
    {
        if (!writeTournament(event, code) ||
            (!event.preRegistrations.isEmpty() && !TournamentFiles(context.codec).savePreRegistrations(event)) ||
            !open(code))
            return;
        dispatch.install();
        window = new PlayersWindow(session, catalogue, prompter, lookup, host);
        window->show();
    }
    // Runs before the members are destroyed, so the window goes while the host, lookup and
    // dispatch still exist. If the window is already gone the pointer is null, and deleting null
    // does nothing.
    ~OpenDesk() { delete window.data(); }
    template <typename T> T *child(const char *name) const { return window->findChild<T *>(QString::fromLatin1(name)); }
    void press(const char *button) const { QTest::mouseClick(child<QAbstractButton>(button), Qt::LeftButton); }
    void choose(const char *option) const
    {
        auto *radio = child<QRadioButton>(option);
        // A radio button answers only to clicks on its indicator and caption, not on its whole
        // rectangle. Four pixels in from the left at half height hits the indicator, where the
        // centre of a wide button with a short caption would miss.
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(4, radio->height() / 2));
    }
    // The lines of a list are no widgets of their own. The click goes to the viewport, in whose
    // coordinates visualItemRect answers. With Shift as the modifier the click extends the
    // selection from the line clicked before.
    void pick(QListWidget *list, int row, Qt::KeyboardModifiers modifiers = {}) const
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualItemRect(list->item(row)).center());
    }
    QString problems() const { return prompter.problems().join(QLatin1Char('\n')); }
};

} // namespace

// Qt Test runs each private slot as a test of its own, and a slot ending in _data supplies the
// rows for the slot of the same name. The tests build their fixture inside the slot, or inside its
// loop, so no tournament carries over from one case to the next.
class PlayersWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Takes one window through the kinds of number that can be typed. The steps build on each
    // other: the three accepted entries become players 1 to 3, the three refused ones leave the
    // count at 3, and the last of them needs player 3 as the holder of its number.
    void enrollsTypedPlayersWithCheckedNumbers()
    {
        Fixture f([](TournamentData &data) { data.header.nextJoeNumber = 7; });
        f.open();
        // Text1 shows the number the next player will get. It starts at 1, and at the end of the
        // test it stands at 4 after three enrollments.
        QCOMPARE(f.box("Text1")->text(), QStringLiteral("1"));

        // "1" gives the next JOE number and the header is written at once.
        f.enter(QStringLiteral("1"), QStringLiteral("Ann"), QStringLiteral("Berg"));
        // The players are indexed from 1, so the first one enrolled is players[1]. The header's 7
        // becomes JOE007, filled up to three digits, and the header moves on to 8.
        QCOMPARE(f.data().players[1].membershipNumber.toString(), QStringLiteral("JOE007"));
        QCOMPARE(f.data().header.nextJoeNumber, 8);
        // A fresh object that knows only the file paths is filled from disk. The 8 it then holds
        // can only come from the file, which shows that the header was saved while the window was
        // still open.
        TournamentData reread;
        reread.files = f.data().files;
        QVERIFY(f.session->files().readHeader(reread, LoadOptions{}).ok());
        QCOMPARE(reread.header.nextJoeNumber, 8);

        // A typed JOE number is kept as typed; 7 digits are completed.
        f.enter(QStringLiteral("joe123"), QStringLiteral("Bo"), QStringLiteral("Carlsen"));
        f.enter(QStringLiteral("0001234"), QStringLiteral("Cy"), QStringLiteral("Dahl"));
        // The typed 0001234 gets a 1 in front and becomes the eight-digit 10001234. The duplicate
        // entry further down uses the completed form, so the comparison of numbers has to work on
        // what was stored and not on what was typed.
        QCOMPARE(f.data().players[3].membershipNumber.toString(), QStringLiteral("10001234"));

        // A wrong check digit: message 1043, nobody enrolled.
        f.prompter.expect(1043);
        // 42345678, with the same last seven digits, is accepted in
        // longNamesSurviveDeletionsOfOtherLines. Only the leading digit is wrong here.
        f.enter(QStringLiteral("12345678"), QStringLiteral("Di"), QStringLiteral("Eklund"));
        QCOMPARE(f.data().playerCount(), 3);

        // A 3-digit number other than 1 is refused silently.
        f.enter(QStringLiteral("123"), QStringLiteral("Di"), QStringLiteral("Eklund"));
        QCOMPARE(f.data().playerCount(), 3);

        // The same number again: message 1002 names the holder, who is highlighted.
        f.prompter.expect(1002);
        f.enter(QStringLiteral("10001234"), QStringLiteral("Ed"), QStringLiteral("Falk"));
        QCOMPARE(f.data().playerCount(), 3);
        QVERIFY(f.prompter.shown().last().text.contains(QStringLiteral("3 Cy Dahl (10001234)")));
        // A line of the enrolled list carries the player's number under Qt::UserRole. The test
        // asks for that value because the row depends on how the list is ordered.
        QCOMPARE(f.child<QListWidget>("List1")->currentItem()->data(Qt::UserRole).toInt(), 3);
        QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(QLatin1Char('\n'))));

        // The JOE numbers stand in quotes and the eight-digit one is bare. "joe123" also keeps its
        // small letters, as the window stores a typed JOE number without rewriting it.
        QCOMPARE(f.players(), (QStringList{playerLine(" ", "Ann", "Berg", "Ann Berg", "\"JOE007\""),
                                           playerLine(" ", "Bo", "Carlsen", "Bo Carlsen", "\"joe123\""),
                                           playerLine(" ", "Cy", "Dahl", "Cy Dahl", "10001234")}));
        QCOMPARE(f.box("Text1")->text(), QStringLiteral("4"));
    }

    // Gives the same number to several entries and changes the holder's status between them. The
    // status is set straight in the session, so the check made on Enter has to look at the current
    // records.
    void duplicatesFollowTheHoldersStatus()
    {
        Fixture f;
        f.open();
        f.enter(QStringLiteral("10001234"), QStringLiteral("Cy"), QStringLiteral("Dahl"));
        f.data().players[1].status = PlayerStatus::Deleted;
        // A deleted holder does not count.
        f.enter(QStringLiteral("10001234"), QStringLiteral("Ed"), QStringLiteral("Falk"));
        QCOMPARE(f.data().playerCount(), 2);
        // A dropped one does.
        f.data().players[2].status = 3;
        f.prompter.expect(1002);
        f.enter(QStringLiteral("10001234"), QStringLiteral("Gus"), QStringLiteral("Holm"));
        // Player 1 holds the number too but is still marked deleted, so the refusal comes from
        // player 2 alone.
        QCOMPARE(f.data().playerCount(), 2);
        QVERIFY(f.prompter.verify());
    }

    // Two limits of an entry in one test: the country typed with it and the number of players
    // allowed. Two players fill the capacity of 2, and each of them tries one kind of country
    // code.
    void capacityAndCountryFallBack()
    {
        Fixture f([](TournamentData &data) {
            // Fixture leaves roundStatus.maxPlayers at 100, so the refusal of the third player
            // comes from this capacity of 2.
            data.header.playerCapacity = 2;
            data.header.useCountryCodes = true;
            data.header.defaultCountry = FileVariant::fromText(QStringLiteral("DK"));
        });
        f.open();
        f.box("Text11")->setText(QStringLiteral("se"));
        f.enter(QStringLiteral("10001234"), QStringLiteral("Ann"), QStringLiteral("Berg"));
        f.box("Text11")->setText(QStringLiteral("QQ"));
        f.enter(QStringLiteral("20000012"), QStringLiteral("Bo"), QStringLiteral("Carlsen"));
        // "se" is stored in capitals as SE. "QQ" is not taken over, and the player gets the
        // default country DK instead.
        QCOMPARE(f.data().players[1].country, QStringLiteral("SE"));
        QCOMPARE(f.data().players[2].country, QStringLiteral("DK"));
        f.prompter.expect(347);
        f.enter(QStringLiteral("42345678"), QStringLiteral("Cy"), QStringLiteral("Dahl"));
        QCOMPARE(f.data().playerCount(), 2);
        const auto &shown = f.prompter.shown().last();
        // Only 347 is queued, though the message is put together from several parts: the text of
        // 347, the line with the maximum, then the text of 348, with 349 as the title. A change to
        // any of these shows up here.
        QCOMPARE(shown.text, f.catalogue.message(347) + QStringLiteral("\rMaximum 2") + f.catalogue.message(348));
        QCOMPARE(shown.title, f.catalogue.message(349));
        QVERIFY(f.prompter.verify());
    }

    // The refusal puts the focus in the box that holds the text, with the text selected.
    void textTheCodePageCannotHoldIsRefused()
    {
        // In each row one name holds characters outside the code page and the other is plain
        // ASCII, so the refusal can be traced to a single box.
        const struct
        {
            const char *name;
            QString first;
            QString last;
            const char *box; // the box holding the refused text
        } cases[] = {
            {"first name", QStringLiteral("\u0418\u0432\u0430\u043d"), QStringLiteral("Petrov"), "Text2"},
            {"last name", QStringLiteral("Ivo"), QStringLiteral("Kova\u010d"), "Text10"},
        };
        for (const auto &c : cases) {
            // Printed so that a failure inside the loop can be matched to its row.
            qInfo() << c.name;
            Fixture f;
            f.open();
            // QApplication::focusWidget() reports a widget only in the active window, so without
            // this line the check of the focus below would find null.
            QApplication::setActiveWindow(f.window.get());
            f.prompter.expect(0);
            f.enter(QStringLiteral("10001234"), c.first, c.last);
            QCOMPARE(f.data().playerCount(), 0);
            // The fixture writes no players file itself, so its absence shows that the refusal
            // came before any save.
            QCOMPARE(f.players(), QStringList{QStringLiteral("<missing>")});
            QLineEdit *box = f.box(c.box);
            // The message opens with the refused text in quotes. The box is read after the
            // refusal, so this also shows that the text was left in it.
            QVERIFY(f.prompter.shown().constLast().text.startsWith(u'"' + box->text() + u'"'));
            // The focus may move only when the event loop runs, so this check is repeated for a
            // while and not made once.
            QTRY_COMPARE(QApplication::focusWidget(), box);
            QCOMPARE(box->selectedText(), box->text());
            // Two empty strings would pass the comparison of the selection above. This check rules
            // that out.
            QVERIFY(!box->text().isEmpty());
            QVERIFY(f.prompter.verify());
        }
    }

    // Follows two pre-registrations through entry, a change and an enrollment, reading the file
    // after each step. The same boxes and the same Enter button serve all of them, and the option
    // buttons decide what Enter does.
    void preRegistersChangesAndEnrolls()
    {
        Fixture f;
        f.open();
        // Chooses Pre Register, so that what enter() types goes to the pre-registrations and not
        // to the players.
        f.click("Option5");
        f.enter(QStringLiteral("20000012"), QStringLiteral("Bo"), QStringLiteral("Carlsen"));
        f.enter(QStringLiteral("10001234"), QStringLiteral("Ann"), QStringLiteral("Berg"));
        // Bo was entered first but stands second: the file keeps the pre-registrations in order of
        // name, not of entry. The row numbers used below depend on that.
        QCOMPARE(
            f.preRegistrations(),
            (QStringList{QStringLiteral("0,\"Ann\",\"Berg\",\"Ann Berg\",\"\",0,\"10001234\",0,0,0,\"\",0,0"),
                         QStringLiteral("0,\"Bo\",\"Carlsen\",\"Bo Carlsen\",\"\",0,\"20000012\",0,0,0,\"\",0,0")}));
        // The same number again: message 365.
        f.prompter.expect(365);
        f.enter(QStringLiteral("10001234"), QStringLiteral("Cy"), QStringLiteral("Dahl"));
        QCOMPARE(f.data().preRegistrations.count(), 2);

        // Change the highlighted one (Bo Carlsen, second line).
        auto *list2 = f.child<QListWidget>("List2");
        f.click("Option6");
        list2->setCurrentRow(1);
        // The number is the one Bo already has. No message is queued, so a change must not count
        // the record being changed as a duplicate of itself.
        f.enter(QStringLiteral("20000012"), QStringLiteral("Bob"), QStringLiteral("Carlsen"));
        QCOMPARE(f.preRegistrations().at(1),
                 QStringLiteral("0,\"Bob\",\"Carlsen\",\"Bob Carlsen\",\"\",0,\"20000012\",0,0,0,\"\",0,0"));

        // Enroll the first through Enter with Enr&oll Pre-Reg ticked.
        f.click("Option4");
        f.child<QCheckBox>("Check3")->setChecked(true);
        list2->setCurrentRow(0);
        // The boxes are not filled this time. With Check3 ticked, Enter takes the player from the
        // highlighted line of List2.
        f.click("Command1");
        QCOMPARE(f.data().playerCount(), 1);
        QCOMPARE(f.players(), QStringList{playerLine(" ", "Ann", "Berg", "Ann Berg", "\"10001234\"")});
        // Enrolling moves the record: Ann's line leaves the pre-registrations in the same action
        // that writes her to the players file.
        QCOMPARE(
            f.preRegistrations(),
            QStringList{QStringLiteral("0,\"Bob\",\"Carlsen\",\"Bob Carlsen\",\"\",0,\"20000012\",0,0,0,\"\",0,0")});
        QCOMPARE(list2->count(), 1);
        QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(QLatin1Char('\n'))));
    }

    // Enrolls three selected pre-registrations at once, two of which share a number. The other two
    // players must get through, and the one refused must stay in the list and in the file.
    void enrollAllLeavesTheDuplicateHighlighted()
    {
        Fixture f;
        f.open();
        f.click("Option5");
        f.enter(QStringLiteral("10001234"), QStringLiteral("Ann"), QStringLiteral("Berg"));
        f.enter(QStringLiteral("20000012"), QStringLiteral("Bo"), QStringLiteral("Carlsen"));
        // Cy is first entered with 1, because entering Ann's number for him directly would be
        // refused with message 365. The change below then gives him the duplicate number.
        f.enter(QStringLiteral("1"), QStringLiteral("Cy"), QStringLiteral("Dahl"));
        // A second pre-registration with Ann's number, made by a change.
        auto *list2 = f.child<QListWidget>("List2");
        f.click("Option6");
        // Row 2 is Cy, the third in order of name after Ann and Bo.
        list2->setCurrentRow(2);
        f.enter(QStringLiteral("10001234"), QStringLiteral("Cy"), QStringLiteral("Dahl"));
        f.click("Option4");
        list2->selectAll();
        f.prompter.expect(1749).expect(1002).expect(1750);
        // Three messages are queued in the order they must come: 1749 at the start, 1002 for the
        // duplicate, as for a typed one, and 1750 at the end, whose text closes with the name of
        // the player left behind.
        f.click("Command14");
        QCOMPARE(f.data().playerCount(), 2);
        QCOMPARE(list2->count(), 1);
        QVERIFY(list2->item(0)->isSelected());
        QVERIFY(f.prompter.shown().last().text.endsWith(QStringLiteral("\rCy Dahl")));
        QCOMPARE(f.players(), (QStringList{playerLine(" ", "Ann", "Berg", "Ann Berg", "10001234"),
                                           playerLine(" ", "Bo", "Carlsen", "Bo Carlsen", "20000012")}));
        QCOMPARE(f.preRegistrations(),
                 QStringList{QStringLiteral("0,\"Cy\",\"Dahl\",\"Cy Dahl\",\"\",0,\"10001234\",0,0,0,\"\",0,0")});
        QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(QLatin1Char('\n'))));
    }

    // A pre-registration file that cannot be rewritten stops the enrollment
    // whole: nobody is both enrolled and still pre-registered.
    void enrollmentWhosePreRegistrationsCannotBeWrittenEnrollsNobody()
    {
        // Both ways of enrolling from the pre-registrations are tried, each on a newly written
        // tournament, because each has to cope with the failed write.
        for (const bool all : {true, false}) {
            qInfo() << (all ? "Enroll All" : "one player");
            TournamentData event = SessionFixture::roundOneWonByFirstSeats(0, 5);
            // The helper's round status is replaced by a default one. The maximum has to be set
            // after that, since the replacement would wipe it.
            event.roundStatus = RoundStatus{};
            event.roundStatus.maxPlayers = 100;
            event.header.name = QStringLiteral("Open");
            event.header.numberingSystem = QStringLiteral("PIN");
            event.header.sanctioned = 1;
            for (const auto &[first, last, pin] :
                 {std::tuple{"Ann", "Berg", "10001234"}, {"Bo", "Carlsen", "20000012"}}) {
                PreRegistration pre;
                pre.firstName = QString::fromLatin1(first);
                pre.lastName = QString::fromLatin1(last);
                pre.displayName = pre.firstName + QLatin1Char(' ') + pre.lastName;
                pre.membershipNumber = FileVariant::fromText(QString::fromLatin1(pin));
                event.preRegistrations.append(pre);
            }
            OpenDesk f(event, QStringLiteral("ENR1"));
            QVERIFY(f.window);
            const TournamentFileNames files = f.session.data().files;
            // The bytes are read before the file is moved away, to be compared with the file at
            // the very end.
            const QByteArray preRegisteredBefore = readFileBytes(files.preRegistrations);
            // A folder stands where the pre-registration file is replaced.
            QVERIFY(QFile::rename(files.preRegistrations, files.preRegistrations + QStringLiteral(".kept")));
            // A file cannot be put in place over a folder, so the save of the pre-registrations
            // fails. The window has already loaded them by now, so only the writing is disturbed
            // and the list still shows both players.
            QVERIFY(QDir().mkpath(files.preRegistrations));
            auto *list2 = f.child<QListWidget>("List2");
            QCOMPARE(list2->count(), 2);
            QVERIFY(f.child<QRadioButton>("Option4")->isChecked());
            if (all) {
                // The plain click selects the first line, and the click with Shift extends the
                // selection to the second.
                f.pick(list2, 0);
                f.pick(list2, 1, Qt::ShiftModifier);
                f.prompter.expect(1749).expect(0);
                f.press("Command14");
            } else {
                auto *enrollPreRegistered = f.child<QCheckBox>("Check3");
                // Clicked near its left edge for the same reason as a radio button: only the
                // indicator and caption of a check box take the click.
                QTest::mouseClick(enrollPreRegistered, Qt::LeftButton, {},
                                  QPoint(4, enrollPreRegistered->height() / 2));
                QVERIFY(enrollPreRegistered->isChecked());
                f.pick(list2, 0);
                f.prompter.expect(0);
                f.press("Command1");
            }
            QVERIFY2(f.prompter.verify(), qPrintable(f.problems()));
            // Enroll All shows its opening message 1749 and then the failure, two in all. The
            // single enrollment shows the failure alone.
            QCOMPARE(f.prompter.shown().size(), all ? 2 : 1);
            QVERIFY2(f.prompter.shown().constLast().text.endsWith(QStringLiteral("Nothing has been changed.")),
                     qPrintable(f.prompter.shown().constLast().text));
            // The failure must leave no trace in any place: no player in the session or in List1,
            // both pre-registrations still in List2 and in the session, and no players file left
            // behind on disk.
            QCOMPARE(f.session.data().playerCount(), 0);
            QCOMPARE(f.child<QListWidget>("List1")->count(), 0);
            QCOMPARE(list2->count(), 2);
            QCOMPARE(f.session.data().preRegistrations.count(), 2);
            QVERIFY(!QFile::exists(files.players));
            // rmdir removes only an empty folder, so its success also shows that nothing was left
            // inside.
            QVERIFY(QDir().rmdir(files.preRegistrations));
            QVERIFY(QFile::rename(files.preRegistrations + QStringLiteral(".kept"), files.preRegistrations));
            // The file put back must match byte for byte, so the failed attempt may not have
            // reached the renamed copy either.
            QCOMPARE(readFileBytes(files.preRegistrations), preRegisteredBefore);
        }
    }

    // A name of blanks, first or last, typed with the other name: Enter
    // enrolls nobody and says why, the focus in the box of blanks with the
    // blanks selected, so that the name typed next takes their place and
    // Enter enrolls him. An empty box is refused as it stands, the focus
    // going to it.
    void aNameOfBlanksIsAskedFor_data()
    {
        // lastBox picks the box under test, typed is what goes into it, and message is the number
        // to expect. A 0 in the message column means that no message is queued and none may be
        // shown. The row "last name of blanks" types Ann, then three blanks in Text10, and expects
        // 1004.
        QTest::addColumn<bool>("lastBox");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("message");
        QTest::newRow("first name of blanks") << false << QStringLiteral("   ") << 1003;
        QTest::newRow("first name empty") << false << QString() << 0;
        QTest::newRow("last name of blanks") << true << QStringLiteral("   ") << 1004;
        QTest::newRow("last name empty") << true << QString() << 0;
    }
    // Uses real clicks and keys through OpenDesk, since the test is about where the focus goes and
    // what the next key replaces. Setting the text of a box directly would do neither.
    void aNameOfBlanksIsAskedFor()
    {
        QFETCH(bool, lastBox);
        QFETCH(QString, typed);
        QFETCH(int, message);
        TournamentData event = SessionFixture::roundOneWonByFirstSeats(0, 5);
        event.roundStatus = RoundStatus{};
        event.roundStatus.maxPlayers = 100;
        event.header.name = QStringLiteral("Open");
        OpenDesk f(event, QStringLiteral("BLK1"));
        QVERIFY(f.window);
        QApplication::setActiveWindow(f.window);
        QVERIFY(f.child<QRadioButton>("Option4")->isChecked());
        auto *firstName = f.child<QLineEdit>("Text2");
        auto *lastName = f.child<QLineEdit>("Text10");
        QLineEdit *blank = lastBox ? lastName : firstName;
        QLineEdit *other = lastBox ? firstName : lastName;
        const QString otherName = lastBox ? QStringLiteral("Ann") : QStringLiteral("Berg");
        QTest::mouseClick(firstName, Qt::LeftButton);
        QTest::keyClicks(firstName, lastBox ? otherName : typed);
        QTest::mouseClick(lastName, Qt::LeftButton);
        QTest::keyClicks(lastName, lastBox ? typed : otherName);
        if (message != 0)
            f.prompter.expect(message);
        // Return is pressed in the last name box in every row. When the first name is the blank
        // one, the window itself has to move the focus back to it.
        QTest::keyClick(lastName, Qt::Key_Return);
        QVERIFY2(f.prompter.verify(), qPrintable(f.problems()));
        QCOMPARE(f.prompter.shown().size(), message != 0 ? 1 : 0);
        QCOMPARE(f.session.data().playerCount(), 0);
        QTRY_COMPARE(QApplication::focusWidget(), blank);
        // For blanks, all three must be selected. For an empty box both sides of the comparison
        // are empty and it passes with nothing selected.
        QCOMPARE(blank->selectedText(), typed);
        QCOMPARE(other->text(), otherName);

        // The name is typed without clearing the box. If the blanks were not selected they would
        // stay beside the name, and the comparison with "Ann" or "Berg" below would fail.
        QTest::keyClicks(blank, lastBox ? QStringLiteral("Berg") : QStringLiteral("Ann"));
        QTest::keyClick(blank, Qt::Key_Return);
        QVERIFY2(f.prompter.verify(), qPrintable(f.problems()));
        QCOMPARE(f.session.data().playerCount(), 1);
        QCOMPARE(f.session.data().players[1].firstName, QStringLiteral("Ann"));
        QCOMPARE(f.session.data().players[1].lastName, QStringLiteral("Berg"));
    }

    // Deletes three short pre-registrations around one with a long name and checks that the long
    // one comes through unshortened in the file.
    void longNamesSurviveDeletionsOfOtherLines()
    {
        Fixture f;
        f.open();
        f.click("Option5");
        f.enter(QStringLiteral("10001234"), QStringLiteral("Maximiliana Theodora"), QStringLiteral("Vandenberghe"));
        f.enter(QStringLiteral("20000012"), QStringLiteral("Bo"), QStringLiteral("Aa"));
        f.enter(QStringLiteral("20000026"), QStringLiteral("Cy"), QStringLiteral("Ab"));
        f.enter(QStringLiteral("42345678"), QStringLiteral("Di"), QStringLiteral("Ac"));
        auto *list2 = f.child<QListWidget>("List2");
        for (int i = 0; i < 3; ++i) {
            // The first line must belong to one of the three short entries in every round. Once
            // that holds, the choice of row below picks row 0, and its test for "Max" keeps the
            // long entry from being picked.
            const QString line = list2->item(0)->text();
            QVERIFY(line.startsWith(QStringLiteral("A")) || line.startsWith(QStringLiteral("Bo")) ||
                    line.startsWith(QStringLiteral("Cy")) || line.startsWith(QStringLiteral("Di")));
            list2->clearSelection();
            list2->setCurrentRow(
                list2->count() - 1 == 0 ? 0 : (list2->item(0)->text().startsWith(QStringLiteral("Max")) ? 1 : 0));
            // A right-click on a single selected line deletes it, with message 244. Several
            // selected lines get a different question, 1644.
            f.prompter.expect(244);
            QTest::mouseClick(list2->viewport(), Qt::RightButton, {},
                              list2->visualItemRect(list2->currentItem()).center());
        }
        QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(QLatin1Char('\n'))));
        // The first and last name fields stay whole, while the display name stops after 28
        // characters: 11 for Maximiliana, a space, 8 for Theodora, a space and 7 for Vandenb. The
        // replacement looks for Vanden with its closing quote, so the full Vandenberghe in the
        // last name field is not touched.
        QCOMPARE(f.preRegistrations(),
                 QStringList{QStringLiteral(
                                 "0,\"Maximiliana Theodora\",\"Vandenberghe\",\"Maximiliana Theodora Vanden\",\"\",0,"
                                 "\"10001234\",0,0,0,\"\",0,0")
                                 .replace(QStringLiteral("Vanden\""), QStringLiteral("Vandenb\""))});
    }

    // Deleting several pre-registrations asks 1644 with Cancel the default:
    // Enter keeps them all; OK deletes exactly the selected ones.
    void deletingSeveralPreRegistrationsDefaultsToCancel()
    {
        Fixture f;
        f.open();
        f.click("Option5");
        f.enter(QStringLiteral("10001234"), QStringLiteral("Ann"), QStringLiteral("Berg"));
        f.enter(QStringLiteral("20000012"), QStringLiteral("Bo"), QStringLiteral("Carlsen"));
        f.enter(QStringLiteral("20000026"), QStringLiteral("Cy"), QStringLiteral("Dahl"));
        const QStringList before = f.preRegistrations();
        auto *list2 = f.child<QListWidget>("List2");
        // Selects the first two lines afresh and right-clicks one of them. It clears the selection
        // first, so it can be used a second time whatever the first answer left behind.
        const auto deleteFirstTwo = [&] {
            list2->clearSelection();
            list2->setCurrentRow(0);
            list2->item(0)->setSelected(true);
            list2->item(1)->setSelected(true);
            QTest::mouseClick(list2->viewport(), Qt::RightButton, {}, list2->visualItemRect(list2->item(0)).center());
        };
        f.prompter.expect(1644, Prompter::Answer::Cancel);
        deleteFirstTwo();
        QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(QLatin1Char('\n'))));
        // The scripted answer and the default are separate things. The answer is what the script
        // gave back, and this line checks which button the window offered for a bare Enter.
        QCOMPARE(f.prompter.shown().constLast().defaultAnswer, std::optional(Prompter::Answer::Cancel));
        QCOMPARE(f.preRegistrations(), before);
        QCOMPARE(list2->count(), 3);
        // Cancel also clears the selection, so a second right-click cannot take up the old one by
        // accident.
        QVERIFY(list2->selectedItems().isEmpty());

        f.prompter.expect(1644, Prompter::Answer::Ok);
        deleteFirstTwo();
        QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(QLatin1Char('\n'))));
        QCOMPARE(f.preRegistrations(), QStringList{before.constLast()});
    }

    // An eight-player single elimination holding eight players: a ninth
    // enrolled from the pre-registrations, by any of the three ways, is
    // offered the change to an ordinary single elimination. No enrolls
    // nobody and keeps the pre-registration; Yes changes the event and enrolls.
    void aNinthPlayerFromThePreRegistrationsIsOfferedTheChange()
    {
        // The three ways go through different controls: a double-click on the line, Enter with
        // Check3 ticked, and the Enroll All button. Each is run with both answers, six cases in
        // all, and each case has its own tournament.
        enum class Way { DoubleClick, EnrollPreReg, EnrollAll };
        for (const Way way : {Way::DoubleClick, Way::EnrollPreReg, Way::EnrollAll}) {
            for (const bool change : {false, true}) {
                qInfo() << int(way) << change;
                Fixture f([](TournamentData &data) {
                    data.header.eightPlayerElimination = true;
                    data.header.rounds = 3;
                    data.header.maxRounds = 3;
                });
                f.open();
                // Fills the event to its eight players. Each is entered with 1 and so gets a JOE
                // number of his own, which avoids any message about duplicates.
                for (int n = 1; n <= 8; ++n)
                    f.enter(QStringLiteral("1"), QStringLiteral("Player"), QStringLiteral("No%1").arg(n));
                f.click("Option5");
                f.enter(QStringLiteral("10001234"), QStringLiteral("Ann"), QStringLiteral("Berg"));
                f.enter(QStringLiteral("20000012"), QStringLiteral("Bo"), QStringLiteral("Carlsen"));
                QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(QLatin1Char('\n'))));
                // Taken after the setup and before the attempt, so that No can be checked against
                // the exact lines of both files.
                const QStringList playersBefore = f.players();
                const QStringList preRegisteredBefore = f.preRegistrations();
                f.click("Option4");
                auto *list2 = f.child<QListWidget>("List2");
                if (way == Way::EnrollAll)
                    f.prompter.expect(1749);
                // The offer is queued once even for Enroll All, which brings in players 9 and 10:
                // after Yes the event has changed and player 10 must not raise it again. One
                // further message follows a Yes.
                f.prompter.expect(0, change ? Prompter::Answer::Yes : Prompter::Answer::No);
                if (change)
                    f.prompter.expect(0);
                switch (way) {
                case Way::DoubleClick: {
                    // The lines need their final places before a point in one of them can be
                    // worked out, so the test waits until the window is on the screen.
                    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
                    list2->setCurrentRow(0);
                    const QPoint centre = list2->visualItemRect(list2->item(0)).center();
                    // The list reports a double-click only for the line that was pressed last. The
                    // press and release before it make sure that this line is the one.
                    QTest::mousePress(list2->viewport(), Qt::LeftButton, {}, centre);
                    QTest::mouseRelease(list2->viewport(), Qt::LeftButton, {}, centre);
                    QTest::mouseDClick(list2->viewport(), Qt::LeftButton, {}, centre);
                    break;
                }
                case Way::EnrollPreReg:
                    f.child<QCheckBox>("Check3")->setChecked(true);
                    list2->setCurrentRow(0);
                    f.click("Command1");
                    break;
                case Way::EnrollAll:
                    list2->selectAll();
                    f.click("Command14");
                    break;
                }
                QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(QLatin1Char('\n'))));
                // Enroll All shows 1749 first, so there the offer is the second message, at index
                // 1. For the other two ways it is the first.
                const ScriptedPrompter::Shown &offer = f.prompter.shown().at(way == Way::EnrollAll ? 1 : 0);
                QVERIFY(offer.text.contains(QStringLiteral("You have entered player number 9")));
                QCOMPARE(offer.defaultAnswer, std::optional(Prompter::Answer::No));
                // Read back from disk, since the session alone would not show that the change was
                // saved. The header file exists even after No, because each entry of 1 above has
                // written it.
                TournamentData reread;
                reread.files = f.data().files;
                QVERIFY(f.session->files().readHeader(reread, LoadOptions{}).ok());
                if (!change) {
                    QCOMPARE(f.players(), playersBefore);
                    QCOMPARE(f.preRegistrations(), preRegisteredBefore);
                    QVERIFY(reread.header.eightPlayerElimination);
                    continue;
                }
                QVERIFY(!reread.header.eightPlayerElimination);
                // The elimination leaves its fixed length of 3 rounds, and the header now holds
                // 10.
                QCOMPARE(reread.header.rounds, 10);
                // Enroll All takes both pre-registrations, 8 + 2 = 10. The other ways take only
                // the first line, 8 + 1 = 9.
                QCOMPARE(f.data().playerCount(), way == Way::EnrollAll ? 10 : 9);
                QCOMPARE(f.players().size(), f.data().playerCount());
            }
        }
    }

    // Plays a card scanner at the number box, which sends its digits as keystrokes followed by
    // Enter. Each step starts from the players the earlier steps left, so the order cannot be
    // changed freely.
    void scannerProtocol()
    {
        Fixture f;
        f.open();
        // A pre-registered player, an enrolled player with a JOE number and one with a number.
        f.click("Option5");
        f.enter(QStringLiteral("20000012"), QStringLiteral("Bo"), QStringLiteral("Carlsen"));
        f.click("Option4");
        // With Check3 off, an enrollment from the pre-registrations can only come from the scan
        // itself.
        f.child<QCheckBox>("Check3")->setChecked(false);
        auto *scanner = f.child<QCheckBox>("Check5");
        auto *pin = f.box("Text3");
        // The box is cleared and given the focus before each scan, so the digits never join what
        // an earlier one left.
        auto scan = [&](const QString &digits) {
            pin->clear();
            pin->setFocus();
            QTest::keyClicks(pin, digits);
            QTest::keyClick(pin, Qt::Key_Return);
        };
        scanner->setChecked(true);

        // Too short: the box is cleared, nothing pending.
        scan(QStringLiteral("123"));
        QVERIFY(!f.window->isScanPending());
        QCOMPARE(pin->text(), QString());

        // A pre-registered player's card enrolls him at once.
        scan(QStringLiteral("20000012"));
        QCOMPARE(f.data().playerCount(), 1);
        QCOMPARE(f.data().players[1].displayName, QStringLiteral("Bo Carlsen"));
        QVERIFY(!f.window->isScanPending());

        // No pre-registrations left: the scan's Enter is handed over, then enrolls with the typed names.
        f.box("Text2")->setText(QStringLiteral("Ann"));
        f.box("Text10")->setText(QStringLiteral("Berg"));
        pin->setFocus();
        QTest::keyClicks(pin, QStringLiteral("10001234"));
        QTest::keyClick(pin, Qt::Key_Return);
        QCOMPARE(f.data().playerCount(), 2);
        QCOMPARE(f.data().players[2].membershipNumber.toString(), QStringLiteral("10001234"));

        // Change enrolled: the scan shows the player and waits for the confirming Enter.
        f.data().players[1].membershipNumber = FileVariant::fromText(QStringLiteral("JOE001"));
        f.click("Option1");
        scan(QStringLiteral("10001234"));
        QCOMPARE(f.box("Text1")->text(), QStringLiteral("2"));
        // In this mode the first Enter, which belongs to the scan, changes nothing yet. The window
        // stays pending until a second Enter confirms, and only then does it leave the mode.
        QVERIFY(f.window->isScanPending());
        QTest::keyClick(pin, Qt::Key_Return);
        QVERIFY(!f.window->isScanPending());
        QCOMPARE(f.data().players[2].membershipNumber.toString(), QStringLiteral("10001234"));
        // Before round 1 the window goes back to Enroll with the next number.
        QVERIFY(f.window->findChild<QRadioButton *>(QStringLiteral("Option4"))->isChecked());
        QCOMPARE(f.box("Text1")->text(), QStringLiteral("3"));

        // Delete acts at once; a number nobody holds only beeps.
        f.click("Option2");
        scan(QStringLiteral("10001234"));
        QCOMPARE(f.data().players[2].status, PlayerStatus::Deleted);
        // The record is kept and only its status changes, which the second line of the players
        // file shows as 99.
        QVERIFY(f.players()[1].contains(QStringLiteral(",99,")));
        // The beeps are counted before the scan and compared afterwards, so beeps from earlier
        // steps do not matter.
        const int beeps = f.prompter.beeps();
        scan(QStringLiteral("42345678"));
        // The scan of an unknown number must not fall on another player, so player 1 still has
        // status 0.
        QCOMPARE(f.data().players[1].status, 0);
        QCOMPARE(f.prompter.beeps(), beeps + 1);
        QVERIFY(!f.window->isScanPending());
        QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(QLatin1Char('\n'))));
    }

    void typedNumberLooksUpTheDatabase()
    {
        Fixture f;
        // The copy has to stand in the program folder under the name pin4.mdb before the button is
        // pressed. With it there, the button connects without asking for a file.
        QVERIFY(QFile::copy(testDataFolder() + QStringLiteral("/registration/pin4.mdb"),
                            f.folders.programFolder() + QStringLiteral("/pin4.mdb")));
        f.open();
        f.click("Command12"); // connects the default file
        QVERIFY(f.lookup.isConnected());
        QVERIFY(f.child<QWidget>("Label1")->isVisible());
        // Setting the text is enough to start the lookup, so the names are filled in before Enter
        // is pressed.
        f.box("Text3")->setText(QStringLiteral("10001234"));
        QCOMPARE(f.box("Text2")->text(), QStringLiteral("Anna Maria"));
        QCOMPARE(f.box("Text10")->text(), QStringLiteral("Van Dyke"));
        f.box("Text3")->clear();
        f.prompter.expect(1043);
        f.box("Text3")->setText(QStringLiteral("12345678"));
        // The wrong number is reported while it is being typed, and the names of the player found
        // before do not stay in the boxes.
        QCOMPARE(f.box("Text2")->text(), QString());
        QVERIFY(f.prompter.verify());
    }

    // Without a database the local players list answers: the label says so,
    // a known number fills the names (also by its last seven digits), an
    // unknown 8-digit number shows "PIN not found".
    void typedNumberFallsBackOnTheLocalPlayersList()
    {
        Fixture f;
        // The list is handed over before the window opens, because the label that announces it
        // must be visible at once. One entry has an eight-digit number and the other only seven
        // digits, which gives the two ways of matching.
        f.lookup.setLocalPlayers({{10001234, QStringLiteral("Ann_Marie"), QStringLiteral("Lee")},
                                  {1234567, QStringLiteral("Old"), QStringLiteral("Card")}});
        f.open();
        QVERIFY(f.child<QLabel>("Label1")->isVisible());
        QCOMPARE(f.child<QLabel>("Label1")->text(), f.catalogue.message(1504));
        f.box("Text3")->setText(QStringLiteral("10001234"));
        // The list writes the name with an underscore, and the box shows a blank in its place.
        QCOMPARE(f.box("Text2")->text(), QStringLiteral("Ann Marie"));
        QCOMPARE(f.box("Text10")->text(), QStringLiteral("Lee"));
        f.box("Text3")->clear();
        // 51234567 is not in the list as it stands. Without its first digit it is 1234567, the
        // number of the second entry.
        f.box("Text3")->setText(QStringLiteral("51234567"));
        QCOMPARE(f.box("Text10")->text(), QStringLiteral("Card"));
        f.box("Text3")->clear();
        f.prompter.expect(240);
        // Neither 27654321 nor its last seven digits, 7654321, is in the list. The last name found
        // before must also be gone from its box.
        f.box("Text3")->setText(QStringLiteral("27654321"));
        QCOMPARE(f.box("Text10")->text(), QString());
        QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(QLatin1Char('\n'))));
    }

    // Without a default database the organiser picks a file; a name that is not
    // one of the per-digit databases is read in the old one-table format, after
    // the question 1583 and the note 1584. Cancelling the question connects nothing.
    // The file dialog is titled by the button's caption without its access key
    // and starts at the default database of the program folder.
    void oldOneTableFormatAfterItsMessages()
    {
        Fixture f;
        // The copy lies outside the program folder and has a name of its own. The program folder
        // therefore has no default database, and the button has to ask for a file.
        const QString picked = f.folders.root() + QStringLiteral("/members.mdb");
        QVERIFY(QFile::copy(testDataFolder() + QStringLiteral("/registration/pin.mdb"), picked));
        f.open();
        // The order is that of the dialogs: first the choice of the file, then the question about
        // its format. The answer Cancel must leave the lookup unconnected even though a file was
        // picked.
        f.prompter.expectFile(picked).expect(1583, Prompter::Answer::Cancel);
        f.click("Command12");
        QVERIFY(!f.lookup.isConnected());
        QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(QLatin1Char('\n'))));
        QCOMPARE(f.prompter.shown().constLast().defaultAnswer, std::optional(Prompter::Answer::Cancel));
        QCOMPARE(f.prompter.openDialogs().size(), 1);
        QCOMPARE(f.prompter.openDialogs().first().caption, QStringLiteral("ZRL pin.mdb"));
        // The dialog gets the full path of the default file, not just the folder it would stand
        // in.
        QCOMPARE(f.prompter.openDialogs().first().folder,
                 QDir(f.context.programFolder).filePath(QStringLiteral("pin4.mdb")));

        // The same button works again after the cancelled attempt. The note 1584 is expected only
        // on this path, after OK.
        f.prompter.expectFile(picked).expect(1583, Prompter::Answer::Ok).expect(1584);
        f.click("Command12");
        QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(QLatin1Char('\n'))));
        QVERIFY(f.lookup.isConnected());
        QCOMPARE(f.lookup.format(), MembershipLookup::Format::SingleTable);
        QVERIFY(f.child<QWidget>("Label1")->isVisible());
        f.box("Text3")->setText(QStringLiteral("59999999"));
        QCOMPARE(f.box("Text10")->text(), QStringLiteral("Nines"));
        // Enter on "Disconnect current database?" keeps it.
        f.prompter.expect(1581, Prompter::Answer::No).expect(1582, Prompter::Answer::No);
        f.click("Command12");
        QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(QLatin1Char('\n'))));
        QCOMPARE(f.prompter.shown().constLast().defaultAnswer, std::optional(Prompter::Answer::No));
        QVERIFY(f.lookup.isConnected());
    }

    // In a single elimination the change of an enrolled player is refused with 708. The window
    // then has to choose another option by itself, and that must not set off a second refusal,
    // since only one message is queued.
    void optionChainStopsAfterOneRefusal()
    {
        Fixture f([](TournamentData &data) { data.header.singleElimination = true; });
        f.open();
        f.prompter.expect(708);
        f.click("Option1");
        QVERIFY(f.prompter.verify());
        // Counts the checked radio buttons of the whole window. After the refusal exactly one may
        // be checked, neither none nor both the refused option and the one that replaces it.
        int checked = 0;
        for (QRadioButton *option : f.window->findChildren<QRadioButton *>())
            checked += option->isChecked() ? 1 : 0;
        QCOMPARE(checked, 1);
    }

    void doubleClickMovesAnEnrolledPlayerBackToThePreRegistrations()
    {
        Fixture f;
        f.open();
        f.enter(QStringLiteral("10001234"), QStringLiteral("Ann"), QStringLiteral("Berg"));
        f.enter(QStringLiteral("1"), QStringLiteral("Bo"), QStringLiteral("Carlsen"));
        f.enter(QStringLiteral("20000012"), QStringLiteral("Cy"), QStringLiteral("Dahl"));
        QCOMPARE(f.data().playerCount(), 3);
        auto *list1 = f.child<QListWidget>("List1");
        auto *list2 = f.child<QListWidget>("List2");
        QListWidgetItem *bo = nullptr;
        // Looks for the player's number in the data of each line, so the search does not depend on
        // the order of the list.
        for (int row = 0; row < list1->count(); ++row) {
            if (list1->item(row)->data(Qt::UserRole).toInt() == 2)
                bo = list1->item(row);
        }
        QVERIFY(bo);

        // In Enroll mode a double-click only moves the focus.
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        const auto doubleClick = [list1](QListWidgetItem *item) {
            const QPoint centre = list1->visualItemRect(item).center();
            QTest::mousePress(list1->viewport(), Qt::LeftButton, {}, centre);
            QTest::mouseRelease(list1->viewport(), Qt::LeftButton, {}, centre);
            QTest::mouseDClick(list1->viewport(), Qt::LeftButton, {}, centre);
        };
        doubleClick(bo);
        QCOMPARE(f.data().playerCount(), 3);

        // With Pre Register chosen the player leaves and Cy Dahl becomes number 2;
        // his JOE number goes back as 1.
        f.click("Option5");
        // The pointer found above is still used here, so neither the first double-click nor the
        // change of option may rebuild the list.
        doubleClick(bo);
        QCOMPARE(f.data().playerCount(), 2);
        // The gap closes: Cy moves from number 3 to number 2, and the file has two lines. With
        // pairing on enrollment the numbers are kept instead, as the tests below show.
        QCOMPARE(f.players(), (QStringList{playerLine(" ", "Ann", "Berg", "Ann Berg", "10001234"),
                                           playerLine(" ", "Cy", "Dahl", "Cy Dahl", "20000012")}));
        QCOMPARE(f.preRegistrations(),
                 QStringList{QStringLiteral("0,\"Bo\",\"Carlsen\",\"Bo Carlsen\",\"\",0,1,0,0,0,\"\",0,0")});
        QCOMPARE(list1->count(), 2);
        QCOMPARE(list2->count(), 1);
        QVERIFY(!f.child<QCheckBox>("Check3")->isHidden());
        QCOMPARE(f.box("Text1")->text(), QStringLiteral("3"));

        // Once a round is paired nobody goes back.
        f.data().roundStatus.currentRound = 1;
        // The round is set straight in the session, and Pre Register is still chosen. The
        // double-click must therefore be refused because of the round alone.
        doubleClick(list1->item(0));
        QCOMPARE(f.data().playerCount(), 2);
        QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(QLatin1Char('\n'))));
    }

    // What the window shows as it becomes active, by the state of the rounds.
    void activationFollowsTheRounds()
    {
        // Fills in players with made-up names and gives the schedule and the tables room for five
        // rounds. It runs as part of the fixture's setup, before the window exists.
        const auto enrolled = [](TournamentData &data, int players) {
            data.schedule.reset(PlayerCapacity, 5);
            data.matches.reset(TableCapacity, 5);
            for (int p = 1; p <= players; ++p) {
                PlayerRecord player;
                player.firstName = QStringLiteral("P%1").arg(p);
                player.lastName = QStringLiteral("Lee");
                player.displayName = player.firstName + QStringLiteral(" Lee");
                data.players.append(player);
            }
        };
        // The names are in pairs, a label and the box that belongs to it.
        const char *counters[] = {"Label5", "Text5", "Label6", "Text6", "Label7", "Text7", "Label8", "Text8"};
        {
            // Pairing on enrollment before round 2: no counters, the number locked.
            Fixture f([&](TournamentData &data) {
                data.header.pairingOnEnrollment = 1;
                enrolled(data, 2);
            });
            f.open();
            for (const char *name : counters)
                QVERIFY2(f.child<QWidget>(name)->isHidden(), name);
            QVERIFY(f.box("Text1")->isReadOnly());
        }
        {
            // After a completed round the enrolled list takes the top.
            Fixture f([&](TournamentData &data) {
                enrolled(data, 4);
                data.roundStatus.currentRound = 1;
                data.roundStatus.roundsCompleted = 1;
            });
            f.open();
            QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
            for (const char *name : {"Label5", "Text5", "List2", "Label3"})
                QVERIFY2(f.child<QWidget>(name)->isHidden(), name);
            QVERIFY(!f.child<QWidget>("Text6")->isHidden());
            // Label2 must stand about level with Label7. A difference of up to 12 pixels is
            // allowed, so the exact layout does not matter.
            const int top = f.child<QWidget>("Label7")->y();
            QVERIFY2(std::abs(f.child<QWidget>("Label2")->y() - top) <= 12,
                     qPrintable(QStringLiteral("%1 against %2").arg(f.child<QWidget>("Label2")->y()).arg(top)));
        }
        {
            // More players than the capacity: the window gives way to the tournament list.
            Fixture f([&](TournamentData &data) {
                enrolled(data, 3);
                data.header.playerCapacity = 2;
            });
            // Queued before open(), because the message comes while the window is being shown and
            // not after a click.
            f.prompter.expect(347);
            f.open();
            QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(QLatin1Char('\n'))));
            // The window has closed or hidden itself, and the host was asked for the tournament
            // list exactly once. Without that call the organiser would be left with no window.
            QVERIFY(!f.window->isVisible());
            QCOMPARE(f.host.tournamentListShown, 1);
        }
    }

    // With pairing on enrollment a pre-registration reserves a player number in round 1. The test
    // takes two such players into the event over numbers already in use, reopens the window, and
    // moves one of them back.
    void pairingOnEnrollmentGivesAwardedByesTheRoundOneBye()
    {
        Fixture f([](TournamentData &data) {
            data.header.pairingOnEnrollment = 1;
            data.header.byePoints = 3;
            data.schedule.reset(PlayerCapacity, 5);
            data.matches.reset(TableCapacity, 5);
            // The number is the player number reserved for the record. The byes decide whether the
            // record is listed at all: Ann has none and does not appear.
            const auto pre = [&data](int number, const char *first, const char *last, const char *pin, int byes) {
                PreRegistration record;
                record.number = number;
                record.firstName = QString::fromLatin1(first);
                record.lastName = QString::fromLatin1(last);
                record.displayName = record.firstName + QLatin1Char(' ') + record.lastName;
                record.membershipNumber = FileVariant::fromText(QString::fromLatin1(pin));
                record.awardedByes = byes;
                data.preRegistrations.append(record);
            };
            pre(1, "Ann", "Berg", "10001234", 0);
            pre(2, "Bo", "Carlsen", "20000012", 2);
            pre(3, "Cy", "Dahl", "1", 1);
            // Ann and a stand-in for number 2 play at table 1 of round 1; number 3 has the regular bye.
            for (const char *name : {"Ann Berg", "Stand In"}) {
                PlayerRecord player;
                player.displayName = QString::fromLatin1(name);
                data.players.append(player);
            }
            // The table and the schedule describe the same game and must agree. The table seats
            // players 1 and 2, the schedule names each as the other's opponent in round 1, and
            // number 3 has the bye with 3 points, the byePoints of the header.
            data.matches.setValue(1, MatchTable::TableUsed, 1, 1);
            data.matches.setValue(1, MatchTable::PlayerA, 1, 1);
            data.matches.setValue(1, MatchTable::PlayerB, 1, 2);
            data.schedule.setOpponent(1, 1, 2);
            data.schedule.setOpponent(1, 2, 1);
            data.schedule.setOpponent(1, 3, ByeOpponent);
            data.schedule.setMatchPoints(1, 3, 3);
        });
        f.open();
        f.click("Option4");
        auto *list1 = f.child<QListWidget>("List1");
        auto *list2 = f.child<QListWidget>("List2");
        QCOMPARE(list2->count(), 2); // only the players with awarded byes
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        // Finds the line by the index of the pre-registration it carries, because rows shift as
        // lines leave the list.
        const auto doubleClick = [list2](int index) {
            for (int row = 0; row < list2->count(); ++row) {
                if (list2->item(row)->data(Qt::UserRole).toInt() != index)
                    continue;
                const QPoint centre = list2->visualItemRect(list2->item(row)).center();
                QTest::mousePress(list2->viewport(), Qt::LeftButton, {}, centre);
                QTest::mouseRelease(list2->viewport(), Qt::LeftButton, {}, centre);
                QTest::mouseDClick(list2->viewport(), Qt::LeftButton, {}, centre);
                return;
            }
            QFAIL("no such line");
        };

        // Number 2 is paired: No keeps everything as it was.
        f.prompter.expect(801, Prompter::Answer::No).expect(981);
        // After No a further message, 981, follows. The record, the schedule and the table are
        // then checked one by one, since a refusal after a partial change would show in one of
        // them.
        doubleClick(2);
        QCOMPARE(f.data().players[2].displayName, QStringLiteral("Stand In"));
        QCOMPARE(f.data().schedule.opponent(1, 2), 1);
        QCOMPARE(f.data().matches.value(1, MatchTable::PlayerB, 1), 2);

        // Yes erases the table and gives Bo the bye in number 2.
        f.prompter.expect(801, Prompter::Answer::Yes);
        doubleClick(2);
        QCOMPARE(f.data().players[2].displayName, QStringLiteral("Bo Carlsen"));
        QCOMPARE(f.data().players[2].awardedByes, 2);
        QCOMPARE(f.data().schedule.opponent(1, 2), ByeOpponent);
        QCOMPARE(f.data().schedule.matchPoints(1, 2), 3);
        // Ann, who was to play number 2, has lost her opponent: 0 means nobody is set. Her table
        // is marked unused, so she can be paired again.
        QCOMPARE(f.data().schedule.opponent(1, 1), 0);
        QCOMPARE(f.data().matches.value(1, MatchTable::TableUsed, 1), 0);
        QCOMPARE(list1->count(), 1);
        QCOMPARE(list1->item(0)->text(), QStringLiteral("Bo Carlsen\t   2 20000012         2"));
        QCOMPARE(list2->count(), 1);

        // Number 3 holds the regular bye and has no record yet.
        f.prompter.expect(982, Prompter::Answer::Yes);
        // Number 3 already has the bye, so there is no table to erase, and the question is 982 and
        // not 801. The enrollment adds the missing record, which brings the count to 3.
        doubleClick(3);
        QCOMPARE(f.data().playerCount(), 3);
        QCOMPARE(f.data().players[3].displayName, QStringLiteral("Cy Dahl"));
        QCOMPARE(f.data().schedule.opponent(1, 3), ByeOpponent);
        QCOMPARE(list2->count(), 0);
        QCOMPARE(f.players().size(), 3);
        QCOMPARE(f.preRegistrations().size(), 3); // the reserved numbers stay

        // Opened again, the window lists the players enrolled with awarded byes.
        f.window->close();
        f.open();
        // The first lists went with the old window, so both are fetched again from the new one.
        list1 = f.child<QListWidget>("List1");
        list2 = f.child<QListWidget>("List2");
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QCOMPARE(list1->count(), 2);
        QCOMPARE(list1->item(0)->text(), QStringLiteral("Bo Carlsen\t   2 20000012         2"));

        // With Pre Register chosen a double-click on Bo's line gives his bye back.
        f.click("Option5");
        QListWidgetItem *bo = list1->findItems(QStringLiteral("Bo Carlsen"), Qt::MatchStartsWith).value(0);
        QVERIFY(bo);
        const QPoint centre = list1->visualItemRect(bo).center();
        QTest::mousePress(list1->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseRelease(list1->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(list1->viewport(), Qt::LeftButton, {}, centre);
        // The record is emptied but not removed. Cy is number 3 and is named so in the schedule,
        // so nobody behind Bo may move up.
        QCOMPARE(f.data().players[2].displayName, QString());
        QCOMPARE(f.data().players[2].awardedByes, 0);
        QCOMPARE(f.data().schedule.opponent(1, 2), 0);
        QCOMPARE(f.data().preRegistrations[2].displayName, QStringLiteral("Bo Carlsen"));
        QCOMPARE(f.data().preRegistrations[2].awardedByes, 2);
        QCOMPARE(list1->count(), 1);
        QCOMPARE(list2->count(), 1);
        // The line that has come back is also the current one, so the organiser sees where the
        // player went.
        QCOMPARE(list2->currentItem()->data(Qt::UserRole).toInt(), 2);
        QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(QLatin1Char('\n'))));
    }

    // Before round 2 of pairing on enrollment the players with awarded byes
    // are listed only while pre-registrations exist to move them back to.
    void pairingOnEnrollmentListsByePlayersOnlyWithPreRegistrations()
    {
        // The two cases differ only in whether a pre-registration exists. The enrolled player with
        // a bye is the same in both, so the count of List1 shows the effect of that alone.
        for (const bool preRegistered : {false, true}) {
            Fixture f([preRegistered](TournamentData &data) {
                data.header.pairingOnEnrollment = 1;
                data.schedule.reset(PlayerCapacity, 5);
                data.matches.reset(TableCapacity, 5);
                data.roundStatus.currentRound = 1;
                PlayerRecord player;
                player.displayName = QStringLiteral("Bo Carlsen");
                player.awardedByes = 1;
                data.players.append(player);
                if (preRegistered) {
                    PreRegistration record;
                    record.number = 2;
                    record.displayName = QStringLiteral("Cy Dahl");
                    record.awardedByes = 1;
                    data.preRegistrations.append(record);
                }
            });
            f.open();
            QCOMPARE(f.child<QListWidget>("List1")->count(), preRegistered ? 1 : 0);
            QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(QLatin1Char('\n'))));
        }
    }

    // The enrolled list's lines carry player numbers, whichever way they were
    // added: here the pre-registration that reserves number 2 is the first
    // of the list and the second reserves number 1, a paired player.
    void pairingOnEnrollmentLinesCarryPlayerNumbersAfterReopening()
    {
        Fixture f([](TournamentData &data) {
            data.header.pairingOnEnrollment = 1;
            data.header.byePoints = 3;
            data.schedule.reset(PlayerCapacity, 5);
            data.matches.reset(TableCapacity, 5);
            const auto pre = [&data](int number, const char *first, const char *last, const char *pin, int byes) {
                PreRegistration record;
                record.number = number;
                record.firstName = QString::fromLatin1(first);
                record.lastName = QString::fromLatin1(last);
                record.displayName = record.firstName + QLatin1Char(' ') + record.lastName;
                record.membershipNumber = FileVariant::fromText(QString::fromLatin1(pin));
                record.awardedByes = byes;
                data.preRegistrations.append(record);
            };
            pre(2, "Ann", "Berg", "10001234", 1);
            pre(1, "Bo", "Carlsen", "20000012", 0);
            pre(3, "Cy", "Dahl", "1", 0);
            // Number 2 has a record with an empty name, so it is free for Ann. Players 1 and 3 are
            // paired with each other and must stay untouched throughout.
            for (const char *name : {"Bo Carlsen", "", "Cy Dahl"}) {
                PlayerRecord player;
                player.displayName = QString::fromLatin1(name);
                data.players.append(player);
            }
            data.matches.setValue(1, MatchTable::TableUsed, 1, 1);
            data.matches.setValue(1, MatchTable::PlayerA, 1, 1);
            data.matches.setValue(1, MatchTable::PlayerB, 1, 3);
            data.schedule.setOpponent(1, 1, 3);
            data.schedule.setOpponent(1, 3, 1);
        });
        f.open();
        f.click("Option4");
        auto *list1 = f.child<QListWidget>("List1");
        auto *list2 = f.child<QListWidget>("List2");
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        const auto doubleClick = [](QListWidget *list, QListWidgetItem *item) {
            const QPoint centre = list->visualItemRect(item).center();
            QTest::mousePress(list->viewport(), Qt::LeftButton, {}, centre);
            QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, centre);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
        };
        QCOMPARE(list2->count(), 1);
        // Number 2 is unpaired and has no name, so this enrollment needs no question, and none is
        // queued.
        doubleClick(list2, list2->item(0));
        QCOMPARE(f.data().players[2].displayName, QStringLiteral("Ann Berg"));
        QCOMPARE(list1->count(), 1);
        // The same player carries different values in the two lists: her player number 2 here, and
        // the index 1 of her pre-registration in List2, as checked at the end.
        QCOMPARE(list1->item(0)->data(Qt::UserRole).toInt(), 2);

        // Change enrolled finds her line by her number.
        f.click("Option1");
        // With no current line to begin with, the line found below can only have been chosen
        // through the number typed in Text1.
        list1->setCurrentItem(nullptr);
        f.box("Text1")->setText(QStringLiteral("2"));
        QCOMPARE(list1->currentItem(), list1->item(0));

        // Opened again: the same line, the same value; moving her back empties her
        // own number, never the paired player 1.
        f.window->close();
        f.open();
        list1 = f.child<QListWidget>("List1");
        list2 = f.child<QListWidget>("List2");
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QCOMPARE(list1->count(), 1);
        QCOMPARE(list1->item(0)->data(Qt::UserRole).toInt(), 2);
        f.click("Option5");
        doubleClick(list1, list1->item(0));
        // If the line's value were taken for an index, moving Ann back would empty player 1. His
        // name and his opponent, number 3, show that this did not happen.
        QCOMPARE(f.data().players[1].displayName, QStringLiteral("Bo Carlsen"));
        QCOMPARE(f.data().schedule.opponent(1, 1), 3);
        QCOMPARE(f.data().players[2].displayName, QString());
        QCOMPARE(f.data().preRegistrations[1].displayName, QStringLiteral("Ann Berg"));
        QCOMPARE(f.data().preRegistrations[1].awardedByes, 1);
        QCOMPARE(f.data().preRegistrations[2].displayName, QStringLiteral("Bo Carlsen"));
        QCOMPARE(list1->count(), 0);
        QCOMPARE(list2->count(), 1);
        QCOMPARE(list2->currentItem()->data(Qt::UserRole).toInt(), 1);
        // As the files hold it.
        TournamentData reread = f.data();
        f.session->files().readPreRegistrations(reread);
        QCOMPARE(reread.preRegistrations[2].displayName, QStringLiteral("Bo Carlsen"));
        QVERIFY(f.players().at(0).contains(QStringLiteral("\"Bo Carlsen\"")));
        QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(QLatin1Char('\n'))));
    }

    // After a save left unfinished every save is refused alike until the
    // tournament is opened again: leaving the window, which has nothing to
    // write, and closing the tournament, which the refusal asked for, tell
    // nothing more.
    void leavingAfterAnUnfinishedSaveTellsNothingMore()
    {
        for (const bool closingTournament : {false, true}) {
            qInfo() << "closing the tournament" << closingTournament;
            TournamentData event = SessionFixture::roundOneWonByFirstSeats(0, 5);
            event.roundStatus = RoundStatus{};
            event.roundStatus.maxPlayers = 100;
            event.header.name = QStringLiteral("Open");
            event.header.pairingOnEnrollment = 1;
            OpenDesk s(event, QStringLiteral("UNF1"));
            QVERIFY(s.window);
            // The window is opened first and the save is broken afterwards, so the window has to
            // cope with a session that changed its state under it.
            leaveASaveUnfinished(s.session);
            QVERIFY(s.session.hasUnfinishedSave());
            if (closingTournament) {
                // The program closes the window with the tournament, in the action of its command.
                s.dispatch.run([&s] {
                    s.session.requests().closingTournament = true;
                    QVERIFY(s.window->close());
                });
                s.session.requests().closingTournament = false;
            } else {
                s.press("Command2");
            }
            QVERIFY2(s.prompter.verify(), qPrintable(s.problems()));
            // The window may be deleted on closing or only hidden. The first leaves a null pointer
            // and the second a window that is not visible, and either will do. The check is
            // repeated because this may happen only in the event loop.
            QTRY_VERIFY(!s.window || !s.window->isVisible());
            // No message is queued in either case, and the count makes sure that none was shown.
            QCOMPARE(s.prompter.shown().size(), 0);
        }
    }

    // Leaving the window of a tournament that has no player record yet,
    // nothing changed in it, writes no players file, with pairing on
    // enrollment or without.
    void leavingWithNoPlayersWritesNoPlayersFile()
    {
        for (const int pairingOnEnrollment : {1, 0}) {
            // Builds the window by hand on a plain SessionFixture, without OpenDesk and its
            // dispatch, because nothing is clicked. The tournament and its pre-registration are
            // written first and then opened from disk.
            SessionFixture s;
            TournamentData event = SessionFixture::roundOneWonByFirstSeats(0, 5);
            event.roundStatus = RoundStatus{};
            event.roundStatus.maxPlayers = 100;
            event.header.name = QStringLiteral("Open");
            event.header.numberingSystem = QStringLiteral("PIN");
            event.header.sanctioned = 1;
            event.header.pairingOnEnrollment = pairingOnEnrollment;
            PreRegistration pre;
            pre.number = 1;
            pre.firstName = QStringLiteral("Ann");
            pre.lastName = QStringLiteral("Berg");
            pre.displayName = QStringLiteral("Ann Berg");
            pre.membershipNumber = FileVariant::fromText(QStringLiteral("10001234"));
            event.preRegistrations.append(pre);
            QVERIFY(s.writeTournament(event, QStringLiteral("POE1")));
            QVERIFY(TournamentFiles(s.context.codec).savePreRegistrations(event).ok());
            QVERIFY(s.open(QStringLiteral("POE1")));
            MessageCatalogue catalogue;
            NoMembershipDatabase directory;
            MembershipLookup lookup{directory};
            RecordingHost host;
            // Declared after the objects handed to it, so it is destroyed before them when the
            // loop starts again.
            auto window = std::make_unique<PlayersWindow>(s.session, catalogue, s.prompter, lookup, host);
            window->show();
            QVERIFY(window->close());
            QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(QLatin1Char('\n'))));

            const TournamentFileNames files = s.session.data().files;
            QCOMPARE(s.session.data().playerCount(), 0);
            // The pre-registration gives the window something to list, but nobody was enrolled.
            // Closing must not create a players file, not even an empty one.
            QVERIFY(!QFile::exists(files.players));
        }
    }
};

// The class is declared in a source file and not in a header, so the code that moc makes for
// Q_OBJECT has to be included here, after the class.
SCV_WINDOW_TEST_MAIN(PlayersWindowTest)
#include "PlayersWindowTest.moc"
