// The backup and clean-up windows: what they list, their refusals and
// questions, and the files they leave behind. The backup's button is pressed
// as the organiser presses it, one organiser action through the dispatch.
#include "files/AtomicFileWriter.h"
#include "support/FinishedTournament.h"
#include "support/SessionFixture.h"
#include "support/WindowTest.h"
#include "windows/common/ActionDispatch.h"
#include "windows/core/BackupWindow.h"
#include "windows/core/CleanupWindow.h"
#include "windows/core/MainWindow.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <utility>

using namespace scv;

namespace {

// Writes the three bytes "1\r\n", replacing whatever the file held. Without the Text flag nothing
// is translated, so the count is 3 on any platform; a failed open or a short write gives false,
// which the callers check.
bool touch(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("1\r\n") == 3;
}

// Gives the texts in row order, so a comparison with a list checks the order of the lines as well
// as their presence.
QStringList lines(const QListWidget *list)
{
    QStringList out;
    for (int row = 0; row < list->count(); ++row)
        out << list->item(row)->text();
    return out;
}

void press(QWidget *window, const char *button)
{
    QTest::mouseClick(window->findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton);
}

// A tournament with its first round played, opened, and a folder to back it up into.
struct Backup
{
    // A constructor cannot fail a test, so the result of the whole setup is gathered in opened,
    // and each test that uses this struct verifies it before anything else.
    Backup()
    {
        FinishedTournament t(QStringLiteral("Spring Open"), 3);
        t.player(QStringLiteral("Ann"), QStringLiteral("Lee"), 12345678);
        t.completed(1);
        // The order matters: the tournament must be on disk before it is opened. The && stops at
        // the first step that fails and leaves opened false.
        opened = t.writeTo(f.folders.dataFolder(), QStringLiteral("AB12")) &&
                 touch(f.dataFile(QStringLiteral("AB12"), QStringLiteral("re02"))) && f.open(QStringLiteral("AB12")) &&
                 QDir().mkpath(target);
        dispatch.install();
    }
    // Reads the file again at each call, so a test can compare the log before and after a press,
    // or catch it at the moment a prompt is shown.
    QByteArray log() const { return readFileBytes(f.dataFile(QStringLiteral("AB12"), QStringLiteral("log.dat"))); }

    // Stands first because dispatch and target are initialised from it; being destroyed last, it
    // also outlives the dispatch that refers to its session, prompter and main window.
    SessionFixture f;
    ActionDispatch dispatch{f.session, f.prompter, f.mainWindow().catalogue()};
    const QString target = QDir(f.folders.root()).filePath(QStringLiteral("usb"));
    bool opened = false;
};

// Emits the list's signal directly, without mouse events, so it needs neither a laid-out nor an
// exposed window. A missing row fails the test here instead of passing null to the slot.
void doubleClick(QListWidget *list, int row)
{
    QListWidgetItem *item = list->item(row);
    QVERIFY(item);
    emit list->itemDoubleClicked(item);
}

// Double-clicks a line as the window system delivers a double click.
void doubleClickLine(QListWidget *list, int row)
{
    QVERIFY(list && list->item(row));
    // The rectangle is in viewport coordinates, which is why the events below go to the viewport
    // and not to the list itself.
    const QPoint point = list->visualItemRect(list->item(row)).center();
    // A whole click comes first, then press, double click and release. The release arrives after
    // the double click has been handled, when the line may already have moved to the other list
    // and another line lies under the pointer.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, point);
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, point);
}

// Refuses the removal of the files whose names end with one of removals,
// and the renames onto those named in renames.
struct RemovalsRefused
{
    // The seam is one static hook of AtomicFileWriter, so a second seam set meanwhile would
    // replace this one. The lists are captured by value, because the hook is called long after the
    // constructor's arguments are gone.
    explicit RemovalsRefused(QStringList removals, QStringList renames = {})
    {
        AtomicFileWriter::setStepSeam([removals, renames](AtomicFileWriter::Step step, const QString &path) {
            const auto named = [&path](const QStringList &names) {
                // The slash in front makes the whole file name match: OLD2sk01 matches a path
                // ending in /OLD2sk01, but not one ending in /XOLD2sk01.
                return std::any_of(names.cbegin(), names.cend(),
                                   [&path](const QString &name) { return path.endsWith(u'/' + name); });
            };
            const bool refused = (step == AtomicFileWriter::Step::Remove && named(removals)) ||
                                 (step == AtomicFileWriter::Step::Rename && named(renames));
            // A value other than 0 is the error the step fails with, and its text turns up in the
            // messages the tests compare; 0 lets the step go ahead.
            return refused ? EACCES : 0;
        });
    }
    // Takes the hook away at the end of the scope, so the tests put this object in a block around
    // the one press that should fail.
    ~RemovalsRefused() { AtomicFileWriter::setStepSeam({}); }
};

// Refuses the from-th to the to-th sync of the data folder, as a failing disk
// refuses them.
struct FolderSyncRefused
{
    // Counts from 1 with both ends included: 1 and 1 refuse just the first sync, 1 and 2 the first
    // two, 3 and 3 just the third.
    FolderSyncRefused(int from, int to)
    {
        // The count lives in the lambda itself, hence mutable; it begins at 0 when the object is
        // made, so syncs done before that are not counted.
        AtomicFileWriter::setStepSeam([from, to, seen = 0](AtomicFileWriter::Step step, const QString &) mutable {
            if (step != AtomicFileWriter::Step::SyncFolder)
                return 0;
            // Reached by folder syncs alone, as other steps have returned above. With from and to
            // at 2, the first sync makes seen 1 and passes, the second makes it 2 and gets EIO,
            // the third passes again.
            ++seen;
            return seen >= from && seen <= to ? EIO : 0;
        });
    }
    ~FolderSyncRefused() { AtomicFileWriter::setStepSeam({}); }
};

// Tournaments OLD1 "Winter Open" and OLD2 "Autumn Cup", their headers eight
// days old.
bool writeOldTournaments(SessionFixture &f)
{
    // The ages are reckoned from the fixture's clock, the same one the tests hand to
    // CleanupWindow, and not from the computer's time.
    const QDateTime now = f.clock.now();
    for (const auto &[code, name] : {std::pair{"OLD1", "Winter Open"}, std::pair{"OLD2", "Autumn Cup"}}) {
        FinishedTournament t(QString::fromLatin1(name), 3);
        t.player(QStringLiteral("Ann"), QStringLiteral("Lee"), 12345678);
        if (!t.writeTo(f.folders.dataFolder(), QString::fromLatin1(code)))
            return false;
        // The header's modification time is what makes a tournament old here. Setting it needs an
        // open file, and ReadWrite keeps the contents where WriteOnly would empty them.
        QFile header(f.dataFile(QString::fromLatin1(code), QStringLiteral("fast.dat")));
        if (!header.open(QIODevice::ReadWrite) ||
            !header.setFileTime(now.addSecs(-8 * 86400), QFileDevice::FileModificationTime))
            return false;
    }
    return true;
}

// The files of folder whose names begin with code.
QStringList filesOf(const QString &folder, const QString &code)
{
    // QDir lists by name unless told otherwise, so two calls on an unchanged folder give equal
    // lists and the tests can compare them directly.
    QStringList own;
    for (const QString &name : QDir(folder).entryList(QDir::Files))
        if (name.startsWith(code))
            own << name;
    return own;
}

} // namespace

// Each test builds its own fixture, so no folder, prompter or clock is shared between them. What
// the organiser will be asked is scripted with expect before the press, since the prompt comes up
// during it; verify afterwards fails with the prompter's own list of problems. Where 0 is
// expected, the message is composed by the program and its text is checked as well.
class BackupWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void backUpCopiesAndCloses()
    {
        Backup b;
        QVERIFY(b.opened);
        SessionFixture &f = b.f;
        // A QPointer becomes null when the window is deleted, so the test can ask after the press
        // whether it is gone without touching freed memory.
        QPointer<BackupWindow> w = new BackupWindow(f.mainWindow(), f.session);
        w->show();
        // Kept until the end, where the backup folder must hold exactly these files.
        const QStringList files = lines(w->fileList());
        QVERIFY(files.contains(QStringLiteral("AB12re02")));
        QVERIFY(files.contains(QStringLiteral("AB12fast.dat")));
        QVERIFY(!files.contains(QStringLiteral("AB12act.dat")));
        QVERIFY(!w->targetFolder()->text().isEmpty());

        // The data folder itself is refused and the folder box starts over.
        w->targetFolder()->setText(f.folders.dataFolder());
        // The refusal leaves the window open, so the same window goes on below with a proper
        // folder.
        f.prompter.expect(1098);
        press(w, "Command2");
        QCOMPARE(f.prompter.beeps(), 1);
        QVERIFY(w->targetFolder()->text() != f.folders.dataFolder());

        // The answer of the folder dialog must be ready before Drive1 is pressed, as the press
        // asks for it at once.
        f.prompter.expectFile(b.target);
        press(w, "Drive1");
        // The box may show the platform's separators, backslashes on Windows, while target has
        // forward slashes; they are made alike before the comparison.
        QCOMPARE(QDir::fromNativeSeparators(w->targetFolder()->text()), b.target);
        // Told once the log records it.
        QByteArray logWhenTold;
        // Runs while the message is on the screen. Reading the log here, and not after the press,
        // shows that the line was written before the organiser was told.
        f.prompter.whenShown([&](const ScriptedPrompter::Shown &) { logWhenTold = b.log(); });
        f.prompter.expect(1099);
        press(w, "Command2");
        // The callback holds references to locals of this test, and logWhenTold goes before the
        // fixture does, so it is taken off as soon as the press is over.
        f.prompter.whenShown({});
        QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(QLatin1Char('\n'))));
        QCOMPARE(f.prompter.shown().last().text,
                 QStringLiteral("Backup to ") + b.target + QStringLiteral(" completed"));
        QVERIFY(logWhenTold.contains("Backup saved after round 1 "));
        // Closing may take a turn of the event loop, so this waits. A deleted window and a hidden
        // one both count as closed.
        QTRY_VERIFY(w.isNull() || !w->isVisible());
        // Equality also rules out extra files: a temporary file or a save record left in the
        // folder would fail here.
        QCOMPARE(QDir(b.target).entryList(QDir::Files), files);
    }

    // A copy the target's disk refuses: told once, with the reason, that no
    // backup was made and that nothing changed; the window stays, the folder
    // stays empty and the log has no line of it.
    void aRefusedCopyIsToldWithWhatItLeft()
    {
        Backup b;
        QVERIFY(b.opened);
        SessionFixture &f = b.f;
        const QByteArray log = b.log();
        QPointer<BackupWindow> w = new BackupWindow(f.mainWindow(), f.session);
        w->show();
        w->targetFolder()->setText(QDir::toNativeSeparators(b.target));
        f.prompter.expect(0);
        {
            // Refuses writes below the target and no others. The data folder can still be written,
            // so the unchanged log at the end shows that no line was attempted, not that the disk
            // kept it out.
            AtomicFileWriter::setStepSeam([&b](AtomicFileWriter::Step step, const QString &path) {
                return step == AtomicFileWriter::Step::Write && path.startsWith(b.target) ? ENOSPC : 0;
            });
            press(w, "Command2");
            AtomicFileWriter::setStepSeam({});
        }
        QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(QLatin1Char('\n'))));
        QCOMPARE(f.prompter.shown().size(), 1);
        // The reason is taken from qt_error_string because its wording belongs to the system; the
        // \r parts the lines of the message.
        QCOMPARE(f.prompter.shown().constFirst().text,
                 qt_error_string(ENOSPC) + QStringLiteral("\rNo backup was made. Neither the tournament's files nor "
                                                          "the backup folder have been changed."));
        QVERIFY(!w.isNull() && w->isVisible());
        // Hidden files are asked for too, so a leftover that the plain listing would pass over is
        // found.
        QCOMPARE(QDir(b.target).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(b.log(), log);
    }

    // The record of the copy's unit has no place in the backup: when the
    // disk refuses its removal, the success says which file stays and why.
    void aRecordTheBackupFolderKeepsIsNamed()
    {
        Backup b;
        QVERIFY(b.opened);
        SessionFixture &f = b.f;
        QPointer<BackupWindow> w = new BackupWindow(f.mainWindow(), f.session);
        w->show();
        w->targetFolder()->setText(QDir::toNativeSeparators(b.target));
        f.prompter.expect(1099);
        {
            // The refusal lasts for this press alone; the second backup below runs with the seam
            // removed.
            RemovalsRefused refused({QStringLiteral("AB12unit.dat")});
            press(w, "Command2");
        }
        QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(QLatin1Char('\n'))));
        QCOMPARE(f.prompter.shown().constLast().text,
                 QStringLiteral("Backup to ") + b.target +
                     QStringLiteral(" completed\rThis file could not be removed from the backup folder; delete it "
                                    "before the backup is used:\rAB12unit.dat: ") +
                     qt_error_string(EACCES));
        // The backup still counts as made, so the window closes although a file was left behind.
        QTRY_VERIFY(w.isNull() || !w->isVisible());
        QVERIFY(QFile::exists(QDir(b.target).filePath(QStringLiteral("AB12unit.dat"))));

        // The next backup, the disk sound again, takes it away.
        w = new BackupWindow(f.mainWindow(), f.session);
        w->show();
        w->targetFolder()->setText(QDir::toNativeSeparators(b.target));
        // Clears the first backup's prompts, so that what follows is judged on the second backup
        // alone.
        f.prompter.reset();
        f.prompter.expect(1099);
        press(w, "Command2");
        QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(QLatin1Char('\n'))));
        QCOMPARE(f.prompter.shown().constLast().text,
                 QStringLiteral("Backup to ") + b.target + QStringLiteral(" completed"));
        QVERIFY(!QFile::exists(QDir(b.target).filePath(QStringLiteral("AB12unit.dat"))));
    }

    void backUpIsRefusedWhileASaveIsUnfinished()
    {
        Backup b;
        QVERIFY(b.opened);
        SessionFixture &f = b.f;
        // A save of two files stopped between its renames: its record waits
        // for the next opening with the header's new contents.
        QVERIFY(touch(f.dataFile(QStringLiteral("AB12"), QStringLiteral("fast.dat.Abc123"))));
        QFile record(f.dataFile(QStringLiteral("AB12"), QStringLiteral("unit.dat")));
        QVERIFY(record.open(QIODevice::WriteOnly));
        // The record gives the waiting file and the name it is to take, parted by tabs:
        // AB12fast.dat.Abc123 is still to become AB12fast.dat.
        record.write("Scorvane save unit 1\nrename\tAB12fast.dat.Abc123\tAB12fast.dat\nend\n");
        // Closing flushes the record to disk, so the window finds all of it when the button is
        // pressed.
        record.close();
        const QString &target = b.target;

        QPointer<BackupWindow> w = new BackupWindow(f.mainWindow(), f.session);
        w->show();
        w->targetFolder()->setText(target);
        f.prompter.expect(0);
        press(w, "Command2");
        QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(QLatin1Char('\n'))));
        QVERIFY2(f.prompter.shown().last().text.contains(QStringLiteral("cannot be backed up")),
                 qPrintable(f.prompter.shown().last().text));
        QVERIFY(!w.isNull() && w->isVisible());
        QCOMPARE(QDir(target).entryList(QDir::Files), QStringList());
        QFile log(f.dataFile(QStringLiteral("AB12"), QStringLiteral("log.dat")));
        // A log that cannot be opened counts as one without the line; otherwise its contents must
        // not mention a saved backup.
        QVERIFY(!log.open(QIODevice::ReadOnly) || !log.readAll().contains("Backup saved"));
    }

    void cleanUpDeletesTheChosenOldTournaments()
    {
        SessionFixture f;
        const QDateTime now = f.clock.now();
        // Ages in seconds: 8 days is 691200, 7 days 604800, and NEW1 is one hour old. The list
        // below has the first two, so a tournament exactly seven days old is already offered.
        const std::tuple<const char *, const char *, qint64> tournaments[] = {
            {"OLD1", "Winter Open", 8 * 86400}, {"OLD2", "Autumn Cup", 7 * 86400}, {"NEW1", "Spring", 3600}};
        for (const auto &[code, name, age] : tournaments) {
            FinishedTournament t(QString::fromLatin1(name), 3);
            t.player(QStringLiteral("Ann"), QStringLiteral("Lee"), 12345678);
            QVERIFY(t.writeTo(f.folders.dataFolder(), QString::fromLatin1(code)));
            QFile header(f.dataFile(QString::fromLatin1(code), QStringLiteral("fast.dat")));
            QVERIFY(header.open(QIODevice::ReadWrite));
            QVERIFY(header.setFileTime(now.addSecs(-age), QFileDevice::FileModificationTime));
        }
        QVERIFY(touch(f.dataFile(QStringLiteral("OLD1"), QStringLiteral("sk01"))));
        // Begins with the tournament's code but is not one of its files, so it must outlive the
        // deletion; sk01 above must not.
        QVERIFY(touch(f.dataFile(QStringLiteral("OLD1"), QStringLiteral("notes.txt"))));
        // What a save cut short left beside the tournament's files goes with
        // them; a file beside another program's file stays.
        QVERIFY(touch(f.dataFile(QStringLiteral("OLD1"), QStringLiteral("kamp.dat.x7Gq2Z"))));
        // In capitals, to show that the names of leftovers are matched without regard to case.
        QVERIFY(touch(f.dataFile(QStringLiteral("OLD1"), QStringLiteral("UNIT.DAT.Ab12Cd"))));
        QVERIFY(touch(f.dataFile(QStringLiteral("OLD1"), QStringLiteral("notes.txt.x7Gq2Z"))));

        QPointer<CleanupWindow> w = new CleanupWindow(f.mainWindow(), f.clock);
        w->show();
        QCOMPARE(lines(w->candidates()),
                 (QStringList{QStringLiteral("OLD1 Winter Open"), QStringLiteral("OLD2 Autumn Cup")}));
        QPushButton *del = w->findChild<QPushButton *>(QStringLiteral("Command1"));
        del->click(); // nothing chosen: a beep
        QCOMPARE(f.prompter.beeps(), 1);
        doubleClick(w->candidates(), 0);
        QCOMPARE(lines(w->chosen()), QStringList{QStringLiteral("OLD1 Winter Open")});
        // Sends OLD1 back and then chooses it again from row 0, so the lists are shown to work
        // both ways before anything is deleted.
        doubleClick(w->chosen(), 0);
        doubleClick(w->candidates(), 0);

        // After Cancel the files are still there and OLD1 is still chosen, so the next click asks
        // the same question without a new choice.
        f.prompter.expect(1069, Prompter::Answer::Cancel);
        del->click();
        QVERIFY(QFile::exists(f.dataFile(QStringLiteral("OLD1"), QStringLiteral("fast.dat"))));
        f.prompter.expect(1069, Prompter::Answer::Ok).expect(1645);
        del->click();
        QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(QLatin1Char('\n'))));
        QTRY_VERIFY(w.isNull() || !w->isVisible());
        QStringList left;
        for (const QString &name : QDir(f.folders.dataFolder()).entryList(QDir::Files))
            if (name.startsWith(QLatin1String("OLD1")))
                left << name;
        // Both names are left because neither belongs to the tournament: the second is a leftover
        // of notes.txt, not of a tournament file.
        QCOMPARE(left, (QStringList{QStringLiteral("OLD1notes.txt"), QStringLiteral("OLD1notes.txt.x7Gq2Z")}));
        QVERIFY(QFile::exists(f.dataFile(QStringLiteral("OLD2"), QStringLiteral("fast.dat"))));
    }

    // The keys choose as the double click does: Return on the tournament
    // highlighted moves it to the other list; Delete is not pressed by it.
    void cleanUpChoosesByTheKeys()
    {
        SessionFixture f;
        const QDateTime now = f.clock.now();
        for (const auto &[code, name] : {std::pair{"OLD1", "Winter Open"}, std::pair{"OLD2", "Autumn Cup"}}) {
            FinishedTournament t(QString::fromLatin1(name), 3);
            t.player(QStringLiteral("Ann"), QStringLiteral("Lee"), 12345678);
            QVERIFY(t.writeTo(f.folders.dataFolder(), QString::fromLatin1(code)));
            QFile header(f.dataFile(QString::fromLatin1(code), QStringLiteral("fast.dat")));
            QVERIFY(header.open(QIODevice::ReadWrite));
            QVERIFY(header.setFileTime(now.addSecs(-8 * 86400), QFileDevice::FileModificationTime));
        }
        QPointer<CleanupWindow> w = new CleanupWindow(f.mainWindow(), f.clock);
        w->show();
        QListWidget *candidates = w->candidates();
        candidates->setFocus();
        // Home makes the first line current; Down and Up go to OLD2 and back, so Return acts on a
        // line reached by the keys.
        QTest::keyClick(candidates, Qt::Key_Home);
        QTest::keyClick(candidates, Qt::Key_Down);
        QTest::keyClick(candidates, Qt::Key_Up);
        QTest::keyClick(candidates, Qt::Key_Return);
        QCOMPARE(lines(w->chosen()), QStringList{QStringLiteral("OLD1 Winter Open")});
        QCOMPARE(lines(candidates), QStringList{QStringLiteral("OLD2 Autumn Cup")});
        w->chosen()->setFocus();
        QTest::keyClick(w->chosen(), Qt::Key_Home);
        // The keypad's Enter is a different key from Return and carries the keypad modifier, so it
        // is tried separately.
        QTest::keyClick(w->chosen(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(lines(w->chosen()), QStringList());
        // Delete pressed with nothing chosen would beep, and with OLD1 chosen would bring up a
        // question nobody expects. No beep here and a clean verify below show that neither key
        // reached the button.
        QCOMPARE(f.prompter.beeps(), 0);
        QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(QLatin1Char('\n'))));
        QVERIFY(QFile::exists(f.dataFile(QStringLiteral("OLD1"), QStringLiteral("fast.dat"))));
        // The window was never closed, so it is deleted here while the fixture's main window and
        // clock still exist.
        delete w;
    }

    // Files that cannot be deleted: a tournament whose header stays keeps
    // all its files (listed, it opens as before); one whose header went is no
    // longer listed to open, the files it left are named, and Clean-up lists
    // it as a deletion not finished until, chosen again, it is. Nothing says
    // "Done" until then.
    void cleanUpSaysWhatItCouldNotDelete()
    {
        SessionFixture f;
        ActionDispatch dispatch{f.session, f.prompter, f.mainWindow().catalogue()};
        dispatch.install();
        QVERIFY(writeOldTournaments(f));
        QVERIFY(touch(f.dataFile(QStringLiteral("OLD2"), QStringLiteral("sk01"))));
        // Taken before the deletion, to show later that OLD1 kept every one of its files.
        const QStringList old1 = filesOf(f.folders.dataFolder(), QStringLiteral("OLD1"));

        QPointer<CleanupWindow> w = new CleanupWindow(f.mainWindow(), f.clock);
        w->show();
        // The double clicks below are aimed at positions on the screen, so the window has to be
        // shown and laid out first.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        doubleClickLine(w->candidates(), 0);
        // Row 0 again: the first double click moved OLD1 away, so OLD2 has taken its place.
        doubleClickLine(w->candidates(), 0);
        QCOMPARE(lines(w->chosen()),
                 (QStringList{QStringLiteral("OLD1 Winter Open"), QStringLiteral("OLD2 Autumn Cup")}));
        f.prompter.expect(1069, Prompter::Answer::Ok).expect(0);
        {
            // A deletion starts by renaming the header fast.dat to gone.dat. Refusing that for
            // OLD1 stops it before any file is lost; OLD2 gets past it and is held up at sk01.
            RemovalsRefused refused({QStringLiteral("OLD2sk01")}, {QStringLiteral("OLD1gone.dat")});
            press(w, "Command1");
        }
        QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(QLatin1Char('\n'))));
        const QString denied = qt_error_string(EACCES);
        QCOMPARE(f.prompter.shown().constLast().text,
                 QStringLiteral("Not every tournament chosen could be deleted.\rOLD1 Winter Open: not deleted; it is "
                                "kept as it was.\rOLD1fast.dat: ") +
                     denied +
                     QStringLiteral("\rOLD2 Autumn Cup: its deletion is not finished; Clean-up lists it until it "
                                    "is, and choosing it again goes on with it. These are left in the data "
                                    "folder:\rOLD2sk01: ") +
                     denied);
        QCOMPARE(f.prompter.beeps(), 1);
        QTRY_VERIFY(w.isNull() || !w->isVisible());
        QCOMPARE(filesOf(f.folders.dataFolder(), QStringLiteral("OLD1")), old1);
        // OLD2gone.dat is the renamed header and marks the deletion as unfinished. It stays, with
        // OLD2rund.dat, as long as another file could not be removed, so that Clean-up can still
        // list the tournament by name.
        QCOMPARE(
            filesOf(f.folders.dataFolder(), QStringLiteral("OLD2")),
            (QStringList{QStringLiteral("OLD2gone.dat"), QStringLiteral("OLD2rund.dat"), QStringLiteral("OLD2sk01")}));
        QVERIFY(f.open(QStringLiteral("OLD1")));

        // Clean-up lists what is left of OLD2; chosen, it goes.
        f.prompter.reset();
        QPointer<CleanupWindow> again = new CleanupWindow(f.mainWindow(), f.clock);
        again->show();
        QVERIFY(QTest::qWaitForWindowExposed(again));
        QVERIFY(lines(again->candidates()).contains(QStringLiteral("OLD2 Autumn Cup (deletion not finished)")));
        // The row is looked up by its text, since OLD1 was kept and may stand in the list as well.
        const int row =
            int(lines(again->candidates()).indexOf(QStringLiteral("OLD2 Autumn Cup (deletion not finished)")));
        doubleClickLine(again->candidates(), row);
        f.prompter.expect(1069, Prompter::Answer::Ok).expect(1645);
        press(again, "Command1");
        QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(QLatin1Char('\n'))));
        QCOMPARE(filesOf(f.folders.dataFolder(), QStringLiteral("OLD2")), QStringList());
    }

    // The data folder refusing its sync (a failing disk) as OLD1 is deleted:
    // refused before any file went, OLD1 is put back whole (and when the
    // folder refuses to make that last too, the organiser learns what a power
    // cut may leave and how to have the tournament back); refused once its
    // files went, Clean-up lists it until its deletion is finished; refused
    // at the end, the organiser learns that the deletion may not last. Never
    // "Done".
    void aRefusedFolderSyncIsToldAsNotDone_data()
    {
        // from and to say which folder syncs fail, told is the message expected and left the files
        // of OLD1 that remain. %1 stands for the data folder, which differs for each row's fixture
        // and is not known yet.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QStringList>("left");
        const QString failed = qt_error_string(EIO);
        // The first sync follows the header's rename. It fails, the header is renamed back, and
        // the sync after that succeeds, so the message can say that OLD1 is as it was.
        QTest::newRow("before any file went")
            << 1 << 1
            << QStringLiteral("Not every tournament chosen could be deleted.\rOLD1 Winter Open: not deleted; it is "
                              "kept as it was.\r%1: ") +
                   failed
            << QStringList{};
        // The sync after putting the header back fails too. OLD1 is whole on the disk's present
        // view, but a power cut could bring back OLD1gone.dat, hence the longer advice.
        QTest::newRow("before any file went, and as it was put back")
            << 1 << 2
            << QStringLiteral("Not every tournament chosen could be deleted.\rOLD1 Winter Open: not deleted; its files "
                              "are back as they were, but the data folder could not be synced: should the computer "
                              "lose power now, the tournament may be missing from the tournament list and listed by "
                              "Clean-up as a deletion not finished. Do not choose it then: rename OLD1gone.dat in the "
                              "data folder back to OLD1fast.dat.\r%1: ") +
                   failed
            << QStringList{};
        // The first sync passes and the files are removed; the second fails, so the renamed header
        // stays to keep the tournament listed.
        QTest::newRow("once its files went")
            << 2 << 2
            << QStringLiteral("Not every tournament chosen could be deleted.\rOLD1 Winter Open: its deletion is not "
                              "finished; Clean-up lists it until it is, and choosing it again goes on with it. These "
                              "are left in the data folder:\r%1: ") +
                   failed
            << QStringList{QStringLiteral("OLD1gone.dat")};
        // The third sync comes when nothing of OLD1 is left. There is no file to name, so this
        // text has no %1.
        QTest::newRow("at the end")
            << 3 << 3
            << QStringLiteral("The data folder could not be synced: ") + failed +
                   QStringLiteral("\rThe deletions are not yet sure to last: should the computer lose power now, a "
                                  "tournament deleted here may be listed by Clean-up again, to be deleted once more.")
            << QStringList{};
    }
    void aRefusedFolderSyncIsToldAsNotDone()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, told);
        QFETCH(QStringList, left);
        SessionFixture f;
        ActionDispatch dispatch{f.session, f.prompter, f.mainWindow().catalogue()};
        dispatch.install();
        QVERIFY(writeOldTournaments(f));
        const QStringList old1 = filesOf(f.folders.dataFolder(), QStringLiteral("OLD1"));
        QPointer<CleanupWindow> w = new CleanupWindow(f.mainWindow(), f.clock);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        doubleClickLine(w->candidates(), 0);
        QCOMPARE(lines(w->chosen()), QStringList{QStringLiteral("OLD1 Winter Open")});
        f.prompter.expect(1069, Prompter::Answer::Ok).expect(0);
        {
            // Made after the tournaments are written and the window is open, so the first sync
            // counted is the first one of the deletion.
            FolderSyncRefused refused(from, to);
            press(w, "Command1");
        }
        QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(QLatin1Char('\n'))));
        // The folder is put in only where the text has a place for it; arg on a text without %1
        // would give a warning.
        QCOMPARE(f.prompter.shown().constLast().text, told.contains(QStringLiteral("%1"))
                                                          ? told.arg(QDir::toNativeSeparators(f.folders.dataFolder()))
                                                          : told);
        // Where the first sync fails, OLD1 must have all the files it began with, and the row's
        // left is not used; in the other rows left is the whole remainder.
        QCOMPARE(filesOf(f.folders.dataFolder(), QStringLiteral("OLD1")), from == 1 ? old1 : left);
    }

    void nothingOldDisablesDelete()
    {
        SessionFixture f;
        FinishedTournament t(QStringLiteral("Spring"), 3);
        QVERIFY(t.writeTo(f.folders.dataFolder(), QStringLiteral("NEW1")));
        // Declared after the fixture, so it is destroyed before the main window and clock it was
        // given.
        CleanupWindow w(f.mainWindow(), f.clock);
        w.show();
        // This line is a notice and not a tournament, though it is an ordinary item of the list;
        // the double click below must not move it to the chosen ones.
        QCOMPARE(lines(w.candidates()), QStringList{QStringLiteral("No files older than 7 days")});
        QVERIFY(!w.findChild<QPushButton *>(QStringLiteral("Command1"))->isEnabled());
        doubleClick(w.candidates(), 0);
        QCOMPARE(w.chosen()->count(), 0);
    }
};

SCV_WINDOW_TEST_MAIN(BackupWindowsTest)
#include "BackupWindowsTest.moc"
