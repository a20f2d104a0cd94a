// The players window in the assembled program when the disk refuses what an
// action of it saves: the refusal is told once and nothing else (no success,
// no log line), the lists and counters show the records, the records are what
// a reopened tournament holds, what was typed stays, and the next ordinary
// step acts on the record its line shows.

#include "files/AtomicFileWriter.h"
#include "files/RoundTableText.h"
#include "files/SaveMessages.h"
#include "files/SequentialText.h"
#include "registration/RegistrationLines.h"
#include "support/TestsOwnWrites.h"
#include "windows/endtoend/SmallSwissEvent.h"
#include "windows/endtoend/TournamentDay.h"

#include <QFileInfo>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <cerrno>

using namespace scv;
using namespace scv::endtoend;

// Verifies the prompter's script of one step, keeping what it showed.
#define SCV_SCRIPT_DONE(day, step)                                                                                     \
    QVERIFY2((day).prompter.verify(),                                                                                  \
             qPrintable(QStringLiteral(step) + QStringLiteral(": ") + scv::endtoend::problemsOf((day).prompter)))

namespace {

using Event = SmallSwissEvent;

// Refuses, for its scope, every write of the tournament's files whose names
// (after the tournament code) begin with one of stems, as a full disk does.
struct FullDisk
{
    explicit FullDisk(const QStringList &stems)
    {
        AtomicFileWriter::setStepSeam([stems](AtomicFileWriter::Step step, const QString &path) {
            const QString stem = QFileInfo(path).fileName().mid(4).toLower();
            const bool refused =
                std::any_of(stems.cbegin(), stems.cend(), [&stem](const QString &s) { return stem.startsWith(s); });
            return step == AtomicFileWriter::Step::Write && refused ? ENOSPC : 0;
        });
    }
    ~FullDisk() { AtomicFileWriter::setStepSeam({}); }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;
};

// What the records say of the players and pre-registrations, in number order.
QStringList entriesOf(const TournamentData &d)
{
    QStringList entries;
    for (int n = 1; n <= d.playerCount(); ++n)
        entries << QStringLiteral("%1 %2 [%3]").arg(n).arg(d.players[n].displayName).arg(d.players[n].status);
    for (int i = 1; i <= d.preRegistrations.count(); ++i)
        entries << QStringLiteral("pre %1 %2").arg(i).arg(d.preRegistrations[i].displayName);
    return entries;
}

// The row of the list whose line begins with text; -1 when none does.
int rowOf(const QListWidget *list, const QString &text)
{
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text().startsWith(text))
            return row;
    }
    return -1;
}

QPoint centreOf(const QListWidget *list, int row)
{
    return list->visualItemRect(list->item(row)).center();
}

struct Desk
{
    Day day{17};
    QPointer<QWidget> players;

    // The tournament written as RF01, the program started on it and, unless
    // told otherwise, the players window opened.
    explicit Desk(Event event, bool openPlayers = true)
    {
        QVERIFY(event.writeTo(day.folders.dataFolder(), QStringLiteral("RF01")));
        SCV_DO(day.start());
        SCV_DO(day.openFromList(QStringLiteral("RF01")));
        SCV_STEP_DONE(day, "open the tournament");
        if (!openPlayers)
            return;
        players = day.openPlayers();
        QVERIFY(players != nullptr);
        SCV_STEP_DONE(day, "open the players window");
    }
    template <typename T = QWidget> T *child(const char *name) const
    {
        return players->findChild<T *>(QString::fromLatin1(name));
    }
    QListWidget *enrolled() const { return child<QListWidget>("List1"); }
    QListWidget *preRegistered() const { return child<QListWidget>("List2"); }
    QString text(const char *box) const { return child<QLineEdit>(box)->text(); }
    void press(const char *button) const { QTest::mouseClick(child<QAbstractButton>(button), Qt::LeftButton); }
    void choose(const char *option) const
    {
        auto *radio = child<QRadioButton>(option);
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(4, radio->height() / 2));
        QVERIFY(radio->isChecked());
    }
    void typeInto(const char *box, const QString &text) const
    {
        auto *edit = child<QLineEdit>(box);
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    void pick(QListWidget *list, int row) const
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centreOf(list, row));
    }
    void rightClick(QListWidget *list, int row) const
    {
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, centreOf(list, row));
    }
    // After the questions asked, exactly one message was shown since the
    // last step, the refusal of a full disk; ending says what it changed.
    void toldOnceThatNothingChanged(int asked = 0, const QString &ending = QStringLiteral("Nothing has been changed."))
    {
        QCOMPARE(day.prompter.shown().size(), asked + 1);
        const QString told = day.prompter.shown().constLast().text;
        QVERIFY2(told.startsWith(qt_error_string(ENOSPC)), qPrintable(told));
        QVERIFY2(told.endsWith(ending), qPrintable(told));
        day.prompter.reset();
    }
    // The records are what the files hold (unless a save waits for the next
    // opening), and the window's lists and counters show the records: each
    // line carries the number of the record whose name it shows.
    void showsWhatTheFilesHold(bool saveWaiting = false)
    {
        const TournamentData &d = day.data();
        if (!saveWaiting)
            QCOMPARE(entriesOf(d), entriesOf(day.load()));
        QListWidget *list1 = enrolled();
        QCOMPARE(list1->count(), d.playerCount());
        for (int row = 0; row < list1->count(); ++row) {
            const int number = list1->item(row)->data(Qt::UserRole).toInt();
            QVERIFY(d.players.contains(number));
            QVERIFY2(list1->item(row)->text().startsWith(d.players[number].displayName),
                     qPrintable(list1->item(row)->text()));
        }
        QListWidget *list2 = preRegistered();
        QCOMPARE(list2->count(), d.preRegistrations.count());
        for (int row = 0; row < list2->count(); ++row) {
            const int index = list2->item(row)->data(Qt::UserRole).toInt();
            QVERIFY(d.preRegistrations.contains(index));
            const PreRegistration &p = d.preRegistrations[index];
            QVERIFY2(list2->item(row)->text().startsWith(p.firstName + QLatin1Char('*') + p.lastName),
                     qPrintable(list2->item(row)->text()));
        }
        QCOMPARE(text("Text6"), QString::number(d.playerCount()));
        QCOMPARE(text("Text5"), QString::number(d.preRegistrations.count()));
    }
};

} // namespace

class PlayersWindowRefusalTest : public QObject
{
    Q_OBJECT

private slots:
    // A right click deleting a pre-registration whose file is refused: the
    // list keeps it, and the next deletion and Save and Exit write the list
    // as the records hold it.
    void aRefusedPreRegistrationDeletionKeepsTheLine()
    {
        Desk desk(Event()
                      .preRegistration(QStringLiteral("Al"), QStringLiteral("Ash"))
                      .preRegistration(QStringLiteral("Bo"), QStringLiteral("Berg"))
                      .preRegistration(QStringLiteral("Cy"), QStringLiteral("Cole")));
        if (QTest::currentTestFailed())
            return;
        Day &day = desk.day;
        QListWidget *list2 = desk.preRegistered();
        QCOMPARE(list2->count(), 3);
        const QByteArray log = day.read("log.dat");
        const QByteArray preg = day.read("preg.dat");

        desk.pick(list2, rowOf(list2, QStringLiteral("Bo*Berg")));
        day.prompter.expect(244).expect(0);
        {
            FullDisk disk({QStringLiteral("preg")});
            desk.rightClick(list2, rowOf(list2, QStringLiteral("Bo*Berg")));
        }
        SCV_SCRIPT_DONE(day, "refused deletion");
        desk.toldOnceThatNothingChanged(1);
        QCOMPARE(day.read("preg.dat"), preg);
        QCOMPARE(day.read("log.dat"), log);
        SCV_DO(desk.showsWhatTheFilesHold());

        // The next deletion takes the line picked, and leaving keeps the rest.
        desk.pick(list2, rowOf(list2, QStringLiteral("Bo*Berg")));
        day.prompter.expect(244);
        desk.rightClick(list2, rowOf(list2, QStringLiteral("Bo*Berg")));
        SCV_STEP_DONE(day, "deletion");
        SCV_DO(desk.showsWhatTheFilesHold());
        QCOMPARE(entriesOf(day.load()), (QStringList{QStringLiteral("pre 1 Al Ash"), QStringLiteral("pre 2 Cy Cole")}));
        desk.press("Command2");
        SCV_STEP_DONE(day, "save and exit");
        QCOMPARE(entriesOf(day.load()), (QStringList{QStringLiteral("pre 1 Al Ash"), QStringLiteral("pre 2 Cy Cole")}));
    }

    // The penalty register names players by number. A player with a penalty
    // does not go back to the pre-registrations: the double click is refused
    // in words naming him, and nothing changes. An earlier player does, and
    // the penalty follows its player to his new number.
    void aPenaltyStaysWithItsPlayerWhenTheOthersMoveBack()
    {
        Event event;
        for (const char *name : {"Ann", "Bob", "Cid"})
            event.player(QString::fromLatin1(name), QStringLiteral("Lee"));
        event.data.penalties.append(PenaltyRecord{2, QStringLiteral("WARNING00"), QStringLiteral("Tardiness"),
                                                  QStringLiteral("12345678 Jo Judge"), QStringLiteral("Late")});
        Desk desk(event);
        if (QTest::currentTestFailed())
            return;
        Day &day = desk.day;
        QListWidget *list1 = desk.enrolled();
        SCV_DO(desk.choose("Option5"));
        const QMap<QString, QByteArray> files = folderSnapshot(day.folders.dataFolder());
        day.prompter.expect(0);
        Day::doubleClick(list1, rowOf(list1, QStringLiteral("Bob Lee")));
        SCV_SCRIPT_DONE(day, "move back of a penalised player");
        const QString told = day.prompter.shown().constLast().text;
        QVERIFY2(told.startsWith(QStringLiteral("Bob Lee cannot go back to the pre-registrations: a penalty")),
                 qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("Nothing has been changed.")), qPrintable(told));
        QCOMPARE(folderSnapshot(day.folders.dataFolder()), files);
        SCV_DO(desk.showsWhatTheFilesHold());
        day.prompter.reset();

        Day::doubleClick(list1, rowOf(list1, QStringLiteral("Ann Lee")));
        SCV_STEP_DONE(day, "move back of the first player");
        const TournamentData saved = day.load();
        QCOMPARE(entriesOf(saved), (QStringList{QStringLiteral("1 Bob Lee [0]"), QStringLiteral("2 Cid Lee [0]"),
                                                QStringLiteral("pre 1 Ann Lee")}));
        QCOMPARE(saved.penalties.count(), 1);
        QCOMPARE(saved.players[saved.penalties[1].playerNumber].displayName, QStringLiteral("Bob Lee"));
        SCV_DO(desk.showsWhatTheFilesHold());
    }

    // A player moved back whom the backup of a deleted pairing pairs: the
    // backup can no longer be restored and goes with the move, which says so
    // once the disk holds it.
    void aMoveBackThatTakesTheDeletedPairingWithItSaysSo()
    {
        Event event;
        for (const char *name : {"Ann", "Bob", "Cid", "Dee"})
            event.player(QString::fromLatin1(name), QStringLiteral("Lee"));
        Desk desk(event);
        if (QTest::currentTestFailed())
            return;
        Day &day = desk.day;
        {
            // Round 1 paired Ann - Bob and Cid - Dee, then deleted by the Pairing command.
            const int rounds = day.load().header.maxRounds;
            MatchTable tables(2, rounds);
            for (int t = 1; t <= 2; ++t) {
                tables.setValue(1, MatchTable::TableUsed, t, t);
                tables.setValue(1, MatchTable::PlayerA, t, 2 * t - 1);
                tables.setValue(1, MatchTable::PlayerB, t, 2 * t);
            }
            SequentialTextWriter text;
            RoundTableText::write(text, tables, 2, rounds);
            const TestsOwnWrites own;
            QVERIFY(AtomicFileWriter::writeBytes(day.dataFile("kold.dat"), text.encode(TextCodec{}).value()).ok());
            QVERIFY(AtomicFileWriter::writeBytes(day.dataFile("bold.dat"), QByteArray()).ok());
        }
        QListWidget *list1 = desk.enrolled();
        SCV_DO(desk.choose("Option5"));
        day.prompter.expect(0);
        Day::doubleClick(list1, rowOf(list1, QStringLiteral("Ann Lee")));
        SCV_SCRIPT_DONE(day, "move back of a player the kept pairing pairs");
        const QString told = day.prompter.shown().constLast().text;
        QVERIFY2(told.startsWith(QStringLiteral("The pairing deleted before, kept for Restore Previous Pairings, "
                                                "paired Ann Lee")),
                 qPrintable(told));
        QVERIFY(!QFile::exists(day.dataFile("kold.dat")));
        QVERIFY(!QFile::exists(day.dataFile("bold.dat")));
        QCOMPARE(entriesOf(day.load()).constLast(), QStringLiteral("pre 1 Ann Lee"));
    }

    // A double click moving an enrolled player back to the pre-registrations
    // whose files are refused: the players keep their numbers and their
    // file (the last one's too), and the next double click loads the player
    // of its line.
    void aRefusedMoveBackKeepsThePlayersAndTheirNumbers()
    {
        for (const int count : {3, 1}) {
            qInfo() << count << "players";
            Event event;
            for (const char *name : {"Ann", "Bob", "Cid"}) {
                if (event.data.playerCount() < count)
                    event.player(QString::fromLatin1(name), QStringLiteral("Lee"));
            }
            Desk desk(event);
            if (QTest::currentTestFailed())
                return;
            Day &day = desk.day;
            QListWidget *list1 = desk.enrolled();
            const QByteArray players = day.read("delt.dat");
            SCV_DO(desk.choose("Option5"));
            day.prompter.expect(0);
            {
                FullDisk disk({QStringLiteral("preg")});
                Day::doubleClick(list1, rowOf(list1, QStringLiteral("Ann Lee")));
            }
            SCV_SCRIPT_DONE(day, "refused move back");
            desk.toldOnceThatNothingChanged();
            QCOMPARE(day.read("delt.dat"), players);
            QVERIFY(!QFile::exists(day.dataFile("preg.dat")));
            SCV_DO(desk.showsWhatTheFilesHold());

            if (count == 1) {
                // With room the last player goes back, and his file with him.
                Day::doubleClick(list1, rowOf(list1, QStringLiteral("Ann Lee")));
                SCV_STEP_DONE(day, "move back");
                QVERIFY(!QFile::exists(day.dataFile("delt.dat")));
                QCOMPARE(entriesOf(day.load()), QStringList{QStringLiteral("pre 1 Ann Lee")});
                continue;
            }
            // The third line is the third player: a change of his name goes to him.
            SCV_DO(desk.choose("Option1"));
            Day::doubleClick(list1, rowOf(list1, QStringLiteral("Cid Lee")));
            QCOMPARE(desk.text("Text1"), QStringLiteral("3"));
            QCOMPARE(desk.text("Text2"), QStringLiteral("Cid"));
            SCV_DO(desk.typeInto("Text2", QStringLiteral("Cyd")));
            desk.press("Command1");
            SCV_STEP_DONE(day, "change the third player");
            const TournamentData saved = day.load();
            QCOMPARE(saved.players[2].firstName, QStringLiteral("Bob"));
            QCOMPARE(saved.players[3].firstName, QStringLiteral("Cyd"));
        }
    }

    // Enter enrolling or pre-registering a player whose file is refused: the
    // boxes keep what was typed, the lists and counters stay as the records
    // are, and the next Enter gives the player the number he was to have.
    void aRefusedEntryKeepsWhatWasTypedAndTheNumber_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("file");
        QTest::newRow("enroll") << QStringLiteral("Option4") << QStringLiteral("delt");
        QTest::newRow("pre-register") << QStringLiteral("Option5") << QStringLiteral("preg");
    }
    void aRefusedEntryKeepsWhatWasTypedAndTheNumber()
    {
        QFETCH(QString, option);
        QFETCH(QString, file);
        Desk desk(Event()
                      .player(QStringLiteral("Ann"), QStringLiteral("Lee"))
                      .player(QStringLiteral("Bob"), QStringLiteral("Lee"))
                      .preRegistration(QStringLiteral("Cy"), QStringLiteral("Cole")));
        if (QTest::currentTestFailed())
            return;
        Day &day = desk.day;
        const bool enrolling = option == QStringLiteral("Option4");
        SCV_DO(desk.choose(option.toLatin1().constData()));
        const QByteArray log = day.read("log.dat");
        SCV_DO(desk.typeInto("Text2", QStringLiteral("Di")));
        SCV_DO(desk.typeInto("Text10", QStringLiteral("Dahl")));
        day.prompter.expect(0);
        {
            FullDisk disk({file});
            desk.press("Command1");
        }
        SCV_SCRIPT_DONE(day, "refused entry");
        desk.toldOnceThatNothingChanged();
        QCOMPARE(day.read("log.dat"), log);
        SCV_DO(desk.showsWhatTheFilesHold());
        QCOMPARE(desk.text("Text2"), QStringLiteral("Di"));
        QCOMPARE(desk.text("Text10"), QStringLiteral("Dahl"));
        if (enrolling)
            QCOMPARE(desk.text("Text1"), QStringLiteral("3"));

        // With room the same Enter stores him, once.
        desk.press("Command1");
        SCV_STEP_DONE(day, "entry");
        SCV_DO(desk.showsWhatTheFilesHold());
        const QStringList entries = entriesOf(day.load());
        QVERIFY2(entries.contains(enrolling ? QStringLiteral("3 Di Dahl [0]") : QStringLiteral("pre 2 Di Dahl")),
                 qPrintable(entries.join(u'\n')));
        if (enrolling) {
            QListWidget *list1 = desk.enrolled();
            SCV_DO(desk.choose("Option1"));
            Day::doubleClick(list1, rowOf(list1, QStringLiteral("Di Dahl")));
            QCOMPARE(desk.text("Text1"), QStringLiteral("3"));
        }
    }

    // Leaving the window of a pairing-on-enrollment tournament, nothing
    // changed in it, writes nothing: on a full disk it goes without a word
    // and the files are as they were.
    void leavingAPairingOnEnrollmentTournamentWritesNothing()
    {
        Event event;
        event.data.header.pairingOnEnrollment = 1;
        Desk desk(event.preRegistration(QStringLiteral("Ann"), QStringLiteral("Lee"), 1, 1));
        if (QTest::currentTestFailed())
            return;
        Day &day = desk.day;
        const QMap<QString, QByteArray> files = folderSnapshot(day.folders.dataFolder());
        {
            FullDisk disk({QStringLiteral("delt"), QStringLiteral("fast")});
            desk.press("Command2");
        }
        SCV_SCRIPT_DONE(day, "save and exit");
        QVERIFY(day.shown("frmSpillere") == nullptr);
        QVERIFY(folderSnapshot(day.folders.dataFolder()) == files);
        QCOMPARE(day.data().playerCount(), 0);
        QCOMPARE(entriesOf(day.data()), entriesOf(day.load()));
    }

    // Byes of the local players list unload the players window, which
    // writes nothing as it goes: the byes refused by a full disk are told
    // once.
    void byesWithThePlayersWindowOpenAreToldOnce()
    {
        Desk desk(Event()
                      .sanctioned()
                      .player(QStringLiteral("Ann"), QStringLiteral("Lee"))
                      .player(QStringLiteral("Bob"), QStringLiteral("Lee")));
        QWidget *local = byesListOpen(desk);
        if (local == nullptr)
            return;
        Day &day = desk.day;
        day.prompter.expect(518, Prompter::Answer::Yes).expect(0);
        {
            FullDisk disk({QStringLiteral("delt"), QStringLiteral("preg")});
            QTest::mouseClick(local->findChild<QPushButton *>(QStringLiteral("Command16")), Qt::LeftButton);
        }
        SCV_SCRIPT_DONE(day, "refused byes");
        QCOMPARE(day.prompter.shown().size(), 2);
        QVERIFY2(day.prompter.shown().constLast().text.endsWith(QStringLiteral("Nothing has been changed.")),
                 qPrintable(day.prompter.shown().constLast().text));
        QCOMPARE(day.data().players[1].awardedByes, 0);
        QCOMPARE(entriesOf(day.data()), entriesOf(day.load()));
        QCOMPARE(day.load().players[1].awardedByes, 0);
    }

    // Leaving the players window while a pre-registration is picked in
    // Change pre registered and its name typed anew, on a full disk: by the
    // local players' Byes that close the window and are refused themselves.
    // The window comes back with the name and the line picked, and Enter
    // then stores the change into that pre-registration.
    void aRefusedLeavingKeepsThePickedPreRegistration_data()
    {
        QTest::addColumn<bool>("byes");
        QTest::newRow("Byes of the local players list") << true;
    }
    void aRefusedLeavingKeepsThePickedPreRegistration()
    {
        QFETCH(bool, byes);
        Event event;
        event.sanctioned();
        if (byes)
            event.player(QStringLiteral("Ann"), QStringLiteral("Lee"));
        else
            event.data.header.pairingOnEnrollment = 1;
        Desk desk(event.preRegistration(QStringLiteral("Al"), QStringLiteral("Ash"), byes ? 0 : 1, byes ? 0 : 1)
                      .preRegistration(QStringLiteral("Bo"), QStringLiteral("Berg"), byes ? 0 : 1, byes ? 0 : 2));
        if (QTest::currentTestFailed())
            return;
        Day &day = desk.day;
        QListWidget *list2 = desk.preRegistered();
        SCV_DO(desk.choose("Option6"));
        Day::doubleClick(list2, rowOf(list2, QStringLiteral("Bo*Berg")));
        QCOMPARE(desk.text("Text2"), QStringLiteral("Bo"));
        SCV_DO(desk.typeInto("Text2", QStringLiteral("Bosse")));
        QWidget *local = byes ? byesListOpen(desk) : nullptr;
        if (QTest::currentTestFailed())
            return;
        const QByteArray preg = day.read("preg.dat");
        if (byes)
            day.prompter.expect(518, Prompter::Answer::Yes);
        day.prompter.expect(0);
        // The name typed and not entered is asked about before the window goes.
        day.prompter.answerWhenever(709, Prompter::Answer::Ok);
        {
            FullDisk disk({QStringLiteral("delt"), QStringLiteral("preg"), QStringLiteral("fast")});
            if (byes)
                QTest::mouseClick(local->findChild<QPushButton *>(QStringLiteral("Command16")), Qt::LeftButton);
            else
                desk.press("Command2");
        }
        SCV_SCRIPT_DONE(day, "refused leaving");
        QVERIFY(day.prompter.shownNumbers().contains(709));
        desk.toldOnceThatNothingChanged(byes ? 2 : 1);
        QCOMPARE(day.read("preg.dat"), preg);
        QVERIFY(day.shown("frmSpillere") != nullptr);
        // Byes closed the window, which wrote nothing, and gave it back as it was.
        desk.players = day.shown("frmSpillere");
        list2 = desk.preRegistered();
        SCV_DO(desk.showsWhatTheFilesHold());
        QCOMPARE(desk.text("Text2"), QStringLiteral("Bosse"));
        QVERIFY(list2->currentItem() != nullptr);
        QVERIFY2(list2->currentItem()->text().startsWith(QStringLiteral("Bo*Berg")),
                 qPrintable(list2->currentItem()->text()));
        QVERIFY(list2->currentItem()->isSelected());

        // The refused button keeps the focus (its Enter would press it
        // again): the organiser goes back into the name box and stores the
        // change there.
        // From the local players list the first click brings the players
        // window back in front, which puts the cursor in its first entry box.
        auto *firstName = desk.child<QLineEdit>("Text2");
        if (byes)
            QTest::mouseClick(firstName, Qt::LeftButton);
        QTest::mouseClick(firstName, Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), firstName);
        QTest::keyClick(firstName, Qt::Key_Return);
        SCV_STEP_DONE(day, "the change entered");
        QVERIFY2(entriesOf(day.load()).contains(QStringLiteral("pre 2 Bosse Berg")),
                 qPrintable(entriesOf(day.load()).join(u'\n')));
    }

    // With room on the disk Byes closes the players window and opens it
    // again, built anew, in front, showing the byes given.
    void byesOpenThePlayersWindowAgainShowingThem()
    {
        Desk desk(Event()
                      .sanctioned()
                      .player(QStringLiteral("Ann"), QStringLiteral("Lee"))
                      .player(QStringLiteral("Bob"), QStringLiteral("Lee")));
        QWidget *local = byesListOpen(desk);
        if (local == nullptr)
            return;
        Day &day = desk.day;
        day.prompter.expect(518, Prompter::Answer::Yes).expect(1641);
        QTest::mouseClick(local->findChild<QPushButton *>(QStringLiteral("Command16")), Qt::LeftButton);
        SCV_SCRIPT_DONE(day, "byes");
        QCOMPARE(day.data().players[1].awardedByes, 1);
        QCOMPARE(day.load().players[1].awardedByes, 1);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(desk.players.isNull());
        QWidget *players = day.shown("frmSpillere");
        QVERIFY(players != nullptr);
        QCOMPARE(day.main().mdiArea()->activeSubWindow()->widget(), players);
        desk.players = players;
        SCV_DO(desk.showsWhatTheFilesHold());
        QCOMPARE(desk.enrolled()->item(0)->text(),
                 RegistrationLines::enrolledPlayerLine(day.data(), 1, day.main().catalogue(), true));
        QCOMPARE(day.data().players[1].awardedByes, 1);
    }

    // Each of these tells (and logs) what it did only once the disk holds
    // it: on a full disk the refusal alone is told, the log gains nothing,
    // the records are the files', and what the organiser chose or typed
    // stays; with room the same step tells it done.
    void successIsToldOnlyOnceTheFilesHoldIt_data()
    {
        QTest::addColumn<int>("command");
        QTest::newRow("Update Pro Flags by File") << 0;
        QTest::newRow("pre-registration import starting afresh") << 1;
        QTest::newRow("Pre&Reg of marked local players") << 2;
        QTest::newRow("late entry") << 3;
    }
    void successIsToldOnlyOnceTheFilesHoldIt()
    {
        QFETCH(int, command);
        struct Command
        {
            Event event;
            bool openPlayers = false;
            QStringList refused; // the files the full disk refuses
            // Sets the expected prompts (the last one the refusal, or the
            // success message `told`) and gives the command.
            std::function<void(Desk &, bool refused)> act;
            int told = 0;
            QString logged; // the log line of the success, if any
            // What stays of the organiser's choice after the refusal.
            std::function<void(Desk &)> kept;
        };
        QTemporaryDir files;
        const QString pro = writeText(files.path() + QStringLiteral("/pro.txt"), member(1));
        const QString import =
            writeText(files.path() + QStringLiteral("/preg.txt"),
                      QStringLiteral("Eng\tEd\t") + member(60) + QStringLiteral("\r\nFox\tFay\t") + member(61));
        Command c;
        switch (command) {
        case 0:
            c.event.sanctioned().player(QStringLiteral("Ann"), QStringLiteral("Lee"));
            c.event.data.header.useProFlag = 1;
            c.refused = {QStringLiteral("delt")};
            c.act = [pro](Desk &desk, bool refused) {
                desk.day.prompter.expect(964, Prompter::Answer::No).expectFile(pro).expect(refused ? 0 : 598);
                desk.day.trigger("mnu_upr");
            };
            c.told = 598;
            c.logged = QStringLiteral("ProFlag file imported");
            break;
        case 1:
            c.event.sanctioned()
                .player(QStringLiteral("Ann"), QStringLiteral("Lee"))
                .player(QStringLiteral("Bob"), QStringLiteral("Lee"))
                .preRegistration(QStringLiteral("Cy"), QStringLiteral("Cole"), 1, 1);
            c.event.data.header.pairingOnEnrollment = 1;
            c.refused = {QStringLiteral("preg")};
            c.act = [import](Desk &desk, bool refused) {
                if (desk.day.shown("frmSpildisk") == nullptr) {
                    desk.day.prompter.expect(976).expect(977);
                    desk.day.trigger("mnu_pld");
                }
                QWidget *window = desk.day.shown("frmSpildisk");
                QVERIFY(window != nullptr);
                desk.day.prompter.expectFile(import).expect(refused ? 0 : 311);
                QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
            };
            c.told = 311;
            c.logged = QStringLiteral("File of 2 pre registered players imported");
            c.kept = [](Desk &desk) {
                QVERIFY(desk.day.shown("frmSpildisk") != nullptr);
                for (const char *stem : {"delt.dat", "kamp.dat", "skem.dat"})
                    QVERIFY2(QFile::exists(desk.day.dataFile(stem)), stem);
            };
            break;
        case 2:
            c.event.player(QStringLiteral("Ann"), QStringLiteral("Lee"));
            c.refused = {QStringLiteral("preg")};
            c.act = [](Desk &desk, bool refused) {
                QWidget *local = desk.day.shown("frmLocal2");
                if (local == nullptr) {
                    local = openLocalPlayers(desk.day, {member(70) + QStringLiteral("\tEd\tEng\t0"),
                                                        member(71) + QStringLiteral("\tFay\tFox\t0")});
                    QVERIFY(local != nullptr);
                    markRow(local, 0);
                    markRow(local, 1);
                }
                desk.day.prompter.expect(1470).expect(refused ? 0 : 871);
                QTest::mouseClick(local->findChild<QPushButton *>(QStringLiteral("Command4")), Qt::LeftButton);
            };
            c.told = 871;
            c.kept = [](Desk &desk) {
                QWidget *local = desk.day.shown("frmLocal2");
                QVERIFY(local != nullptr);
                QCOMPARE(cellOf(local, 0, 0), QStringLiteral("V"));
                QCOMPARE(cellOf(local, 1, 0), QStringLiteral("V"));
            };
            break;
        case 3:
            c.event.player(QStringLiteral("Ann"), QStringLiteral("Lee"))
                .player(QStringLiteral("Bob"), QStringLiteral("Lee"))
                .player(QStringLiteral("Cid"), QStringLiteral("Lee"))
                .player(QStringLiteral("Dan"), QStringLiteral("Lee"))
                .roundOnePaired();
            c.openPlayers = true;
            c.refused = {QStringLiteral("delt")};
            c.act = [](Desk &desk, bool refused) {
                // The names are typed once: after a refusal they wait in their boxes.
                if (refused) {
                    SCV_DO(desk.choose("Option4"));
                    SCV_DO(desk.typeInto("Text2", QStringLiteral("Late")));
                    SCV_DO(desk.typeInto("Text10", QStringLiteral("Comer")));
                }
                desk.day.prompter.expectInput(350, QStringLiteral("2")).expect(refused ? 0 : 364);
                desk.press("Command1");
            };
            c.told = 364;
            c.kept = [](Desk &desk) {
                QCOMPARE(desk.text("Text2"), QStringLiteral("Late"));
                QCOMPARE(desk.text("Text10"), QStringLiteral("Comer"));
            };
            break;
        }
        Desk desk(c.event, c.openPlayers);
        if (QTest::currentTestFailed())
            return;
        Day &day = desk.day;
        const QByteArray log = day.read("log.dat");
        {
            FullDisk disk(c.refused);
            SCV_DO(c.act(desk, true));
        }
        SCV_SCRIPT_DONE(day, "refused");
        QVERIFY(!day.prompter.shownNumbers().contains(c.told));
        const QString told = day.prompter.shown().constLast().text;
        QVERIFY2(told.startsWith(qt_error_string(ENOSPC)) && told.endsWith(QStringLiteral("Nothing has been changed.")),
                 qPrintable(told));
        QCOMPARE(day.read("log.dat"), log);
        QCOMPARE(entriesOf(day.data()), entriesOf(day.load()));
        if (c.kept)
            SCV_DO(c.kept(desk));
        day.prompter.reset();

        SCV_DO(c.act(desk, false));
        SCV_SCRIPT_DONE(day, "with room");
        QCOMPARE(day.prompter.shownNumbers().constLast(), c.told);
        QCOMPARE(entriesOf(day.data()), entriesOf(day.load()));
        if (!c.logged.isEmpty())
            QVERIFY(QString::fromLatin1(day.read("log.dat")).contains(c.logged));
    }

    // One marked row of the local players list is entered through the
    // players window: when the disk refuses it there, the row keeps its mark
    // for another try.
    void aRefusedSingleRowKeepsItsMark()
    {
        Desk desk(Event().player(QStringLiteral("Ann"), QStringLiteral("Lee")), false);
        if (QTest::currentTestFailed())
            return;
        Day &day = desk.day;
        QWidget *local = openLocalPlayers(day, {member(70) + QStringLiteral("\tEd\tEng\t0")});
        QVERIFY(local != nullptr);
        markRow(local, 0);
        QCOMPARE(cellOf(local, 0, 0), QStringLiteral("V"));
        auto *preRegister = local->findChild<QPushButton *>(QStringLiteral("Command4"));
        day.prompter.expect(0);
        {
            FullDisk disk({QStringLiteral("preg")});
            QTest::mouseClick(preRegister, Qt::LeftButton);
        }
        SCV_SCRIPT_DONE(day, "refused pre-registration");
        desk.players = day.shown("frmSpillere");
        QVERIFY(desk.players != nullptr);
        desk.toldOnceThatNothingChanged();
        QCOMPARE(cellOf(local, 0, 0), QStringLiteral("V"));
        SCV_DO(desk.showsWhatTheFilesHold());

        QTest::mouseClick(preRegister, Qt::LeftButton);
        SCV_STEP_DONE(day, "pre-registration");
        QCOMPARE(cellOf(local, 0, 0), QString());
        QCOMPARE(entriesOf(day.load()), (QStringList{QStringLiteral("1 Ann Lee [0]"), QStringLiteral("pre 1 Ed Eng")}));
    }

    // An eight-player single elimination holding eight: the ninth, enrolled
    // by a double click on his pre-registration, is offered the change to
    // an ordinary single elimination. Yes changes the tournament (its own
    // unit), then the enrollment's unit meets a disk refusing every rename
    // from one on: the organiser is told that the change stands and the
    // enrollment does not, or, when the enrollment was left unfinished, how
    // the next opening ends it; reopened, the tournament is as told.
    void theEightPlayerOfferOnAFailingDisk_data()
    {
        QTest::addColumn<int>("from");     // the first rename refused
        QTest::addColumn<QString>("told"); // the end of what the organiser is told
        QTest::addColumn<int>("players");  // as the tournament opens again
        QTest::newRow("enrollment refused")
            << 4 << SaveMessages::notSavedAfterPart(Failure{0, {}}, false).trimmed() << 8;
        QTest::newRow("enrollment left unfinished") << 6 << SaveMessages::unfinishedEnding(true, false) << 9;
    }
    void theEightPlayerOfferOnAFailingDisk()
    {
        QFETCH(int, from);
        QFETCH(QString, told);
        QFETCH(int, players);
        Event event;
        event.sanctioned();
        event.data.header.eightPlayerElimination = true;
        event.data.header.rounds = 3;
        event.data.header.maxRounds = 3;
        for (int n = 1; n <= 8; ++n)
            event.player(QStringLiteral("P%1").arg(n), QStringLiteral("Eight"));
        Desk desk(event.preRegistration(QStringLiteral("Ivy"), QStringLiteral("Nine")));
        if (QTest::currentTestFailed())
            return;
        Day &day = desk.day;
        QVERIFY(desk.child<QRadioButton>("Option4")->isChecked());
        int renames = 0;
        AtomicFileWriter::setStepSeam([&renames, from](AtomicFileWriter::Step step, const QString &) {
            return step == AtomicFileWriter::Step::Rename && ++renames >= from ? EIO : 0;
        });
        day.prompter.expect(0, Prompter::Answer::Yes).expect(0).expect(0);
        Day::doubleClick(desk.preRegistered(), 0);
        AtomicFileWriter::setStepSeam({});
        SCV_SCRIPT_DONE(day, "offer");
        QCOMPARE(day.prompter.shown().at(1).text,
                 QStringLiteral("OK, the tournament is now a conventional single elim"));
        const QString refusal = day.prompter.shown().constLast().text;
        QVERIFY2(refusal.startsWith(qt_error_string(EIO)) && refusal.endsWith(told), qPrintable(refusal));
        QVERIFY2(!refusal.contains(QStringLiteral("Nothing has been changed")), qPrintable(refusal));
        QCOMPARE(day.data().playerCount(), 8);
        QVERIFY(!day.data().header.eightPlayerElimination);
        SCV_DO(desk.showsWhatTheFilesHold(players == 9));
        day.prompter.reset();

        day.trigger("mnu_q");
        SCV_DO(day.openFromList(QStringLiteral("RF01")));
        SCV_STEP_DONE(day, "open again");
        QVERIFY(!day.data().header.eightPlayerElimination);
        QCOMPARE(day.data().header.rounds, 10);
        QCOMPARE(day.data().playerCount(), players);
        QCOMPARE(day.data().preRegistrations.count(), 9 - players);
    }

private:
    static QString writeText(const QString &path, const QString &text)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(text.toLatin1() + "\r\n");
        return path;
    }
    // Edit > Local Players on a list of these rows (TAB-separated).
    static QWidget *openLocalPlayers(Day &day, const QStringList &rows)
    {
        const QString path =
            writeText(day.folders.root() + QStringLiteral("/local.txt"), rows.join(QStringLiteral("\r\n")));
        day.program->context().localSettings.at(2, 1) = SettingValue{path, false};
        day.trigger("mnu_lcl");
        return day.shown("frmLocal2");
    }

    // The local players list opened beside the players window, giving Ann
    // Lee (member 1) one awarded bye; none when the program could not get there.
    static QWidget *byesListOpen(Desk &desk)
    {
        if (QTest::currentTestFailed())
            return nullptr;
        QWidget *local = openLocalPlayers(desk.day, {member(1) + QStringLiteral("\tAnn\tLee\t1")});
        if (local == nullptr)
            QTest::qFail("the local players list did not open", __FILE__, __LINE__);
        return local;
    }
    static QTableView *gridOf(QWidget *local) { return local->findChild<QTableView *>(QStringLiteral("MSFlexGrid1")); }
    static void markRow(QWidget *local, int row)
    {
        QTableView *grid = gridOf(local);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 0)).center());
    }
    static QString cellOf(QWidget *local, int row, int column)
    {
        return gridOf(local)->model()->index(row, column).data().toString();
    }
};

SCV_WINDOW_TEST_MAIN(PlayersWindowRefusalTest)
#include "PlayersWindowRefusalTest.moc"
