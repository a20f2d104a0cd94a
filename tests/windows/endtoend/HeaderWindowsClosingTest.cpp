// Setup and the event information holding what the organiser typed, toggled
// or picked and has not saved, in the assembled program and driven by real
// input: whatever closes them but their own Cancel asks first (1005). OK
// saves with the window's own checks: a check that stops (or the disk's
// refusal) keeps the window in front with what was typed (and the focus on
// the box to correct), and the command goes no further; a save that
// completes lets the command go on, checked again (Update Pro Flags by File
// stops in words once Setup's save turned the pro flag off).
// Cancel drops the work, nothing of it written. The format pick that unloads
// Setup asks the same, and stops, nothing of it kept, when Setup stays.

#include "windows/endtoend/HeaderScenes.h"

#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <optional>

using namespace scv;
using namespace scv::test;
using namespace scv::endtoend;

namespace {

using Answer = Prompter::Answer;
using Prompts = QList<QPair<int, Answer>>;

const QString Bergen = QStringLiteral("Bergen");

// Double-clicks the format of that code in the event information's list.
void pickFormat(ListingProgram &program, int code)
{
    auto *formats = childOf<QListWidget>(program, "cstaff", "List2");
    QVERIFY(formats);
    for (int row = 0; row < formats->count(); ++row) {
        if (formats->item(row)->data(Qt::UserRole).toInt() == code)
            doubleClickLine(formats, row);
    }
}

// Setup's name typed, and with a stop a maximum of players its save refuses.
void setupTyped(ListingProgram &program, bool stopping)
{
    program.run("mnu_su");
    QWidget *setup = program.child(QStringLiteral("frmSetup"));
    QVERIFY(setup);
    if (stopping)
        typeInto(setup, "Text2", QStringLiteral("0"));
    typeInto(setup, "Text3", SavedName);
}

// What a window holds when a command would close it.
struct Work
{
    const char *name;
    const char *window;
    // Types, toggles or picks the work; with stopping, a value the save's
    // checks refuse too.
    std::function<void(ListingProgram &, bool stopping)> hold;
    // What the window's save asks and tells once 1005 is answered OK: saved,
    // and stopped by its check.
    Prompts saving;
    Prompts stopping;
    // The box the stopping check puts the focus in, and what it keeps.
    const char *stopBox;
    QString stopText;
    // What the files hold of the work, saved or not.
    std::function<void(const TournamentData &files, bool saved)> written;
    // The window still holds the work.
    std::function<void(ListingProgram &)> kept;
    // Saved, the work turns the pro flag off.
    bool turnsProFlagsOff = false;
};

const QList<Work> &works()
{
    static const QList<Work> table = {
        {"Setup with a name typed",
         "frmSetup",
         setupTyped,
         {{261, Answer::Ok}, {272, Answer::Ok}},
         {{261, Answer::Ok}, {176, Answer::Ok}},
         "Text2",
         QStringLiteral("0"),
         [](const TournamentData &files, bool saved) { QCOMPARE(files.header.name == SavedName, saved); },
         [](ListingProgram &program) { QCOMPARE(boxOf(program, "frmSetup", "Text3"), SavedName); }},
        {"Setup with its sanctioned row toggled",
         "frmSetup",
         [](ListingProgram &program, bool stopping) {
             program.run("mnu_su");
             QWidget *setup = program.child(QStringLiteral("frmSetup"));
             QVERIFY(setup);
             if (stopping)
                 typeInto(setup, "Text2", QStringLiteral("0"));
             press(setup, "SanctToggle");
         },
         {{261, Answer::Ok}, {272, Answer::Ok}},
         {{261, Answer::Ok}, {176, Answer::Ok}},
         "Text2",
         QStringLiteral("0"),
         [](const TournamentData &files, bool saved) { QCOMPARE(files.header.sanctioned, saved ? 0 : 1); },
         [](ListingProgram &program) {
             QCOMPARE(boxOf(program, "frmSetup", "Text13"), program.main().catalogue().message(179));
         },
         true},
        {"the event information with a city typed",
         "cstaff",
         [](ListingProgram &program, bool stopping) {
             program.run("mnu_chs");
             QWidget *info = program.child(QStringLiteral("cstaff"));
             QVERIFY(info);
             if (stopping)
                 typeInto(info, "Text6", QStringLiteral("12"));
             typeInto(info, "Text9", Bergen);
         },
         {},
         {{170, Answer::Ok}},
         "Text6",
         QStringLiteral("12"),
         [](const TournamentData &files, bool saved) { QCOMPARE(files.header.city == Bergen, saved); },
         [](ListingProgram &program) { QCOMPARE(boxOf(program, "cstaff", "Text9"), Bergen); }},
        {"the event information with a format picked",
         "cstaff",
         [](ListingProgram &program, bool stopping) {
             program.run("mnu_chs");
             QWidget *info = program.child(QStringLiteral("cstaff"));
             QVERIFY(info);
             if (stopping)
                 typeInto(info, "Text6", QStringLiteral("12"));
             SCV_DO(pickFormat(program, 16));
             QCOMPARE(boxOf(program, "cstaff", "Text20"), QStringLiteral("16"));
         },
         {},
         {{170, Answer::Ok}},
         "Text6",
         QStringLiteral("12"),
         [](const TournamentData &files, bool saved) { QCOMPARE(files.header.formatCode, saved ? 16 : 5); },
         [](ListingProgram &program) { QCOMPARE(boxOf(program, "cstaff", "Text20"), QStringLiteral("16")); }},
    };
    return table;
}

// A command that closes the window, with what it asks once every window
// has agreed.
struct Closing
{
    const char *name;
    std::function<void(ListingProgram &, const char *window)> close;
    Prompts afterwards = {};
    bool closesTheTournament = false;
    // The command works on pro flags: once a window saved as it closed has
    // turned them off, it stops and tells why.
    bool needsProFlags = false;
};

const QList<Closing> &closings()
{
    static const QList<Closing> table = {
        {"Close Tournament", [](ListingProgram &program, const char *) { program.run("mnu_q"); }, {}, true},
        {"Exit", [](ListingProgram &program, const char *) { program.run("mnu_exit"); }, {}, true},
        {"the main window's close box",
         [](ListingProgram &program, const char *) { program.main().close(); },
         {},
         true},
        {"Update Pro Flags by File",
         [](ListingProgram &program, const char *) {
             program.prompter.answerFileWhenever(writeText(program, "pro.txt", member(1)));
             program.run("mnu_upr");
         },
         {{964, Answer::No}, {598, Answer::Ok}},
         false,
         true},
        {"its close box", [](ListingProgram &program, const char *window) { closeByItsBox(program, window); }},
    };
    return table;
}

enum class Reply { SavesOk, StopsOk, RefusedOk, Cancels };

// The disk refuses every write of the header.
struct HeaderRefused
{
    HeaderRefused()
    {
        AtomicFileWriter::setStepSeam([](AtomicFileWriter::Step step, const QString &path) {
            return step == AtomicFileWriter::Step::Write &&
                           QFileInfo(path).fileName().startsWith(QLatin1String("LISTfast"))
                       ? ENOSPC
                       : 0;
        });
    }
    ~HeaderRefused() { AtomicFileWriter::setStepSeam({}); }
};

void expect(ListingProgram &program, const Prompts &prompts)
{
    for (const auto &[number, answer] : prompts)
        program.prompter.expect(number, answer);
}

} // namespace

class HeaderWindowsClosingTest : public QObject
{
    Q_OBJECT

private slots:
    // Every command that closes Setup or the event information while it
    // holds the organiser's unsaved work asks 1005 before any window closes.
    // OK with a check that stops keeps every window and the tournament
    // open, the window in front with its work and the focus on the box to
    // correct, the files as they were and the command stopped there; OK
    // that saves writes the work and the command goes on; Cancel drops it.
    void aClosingAsksAboutTheWorkAWindowHolds_data()
    {
        QTest::addColumn<int>("work");
        QTest::addColumn<int>("closing");
        QTest::addColumn<int>("reply");
        const QList<QPair<Reply, const char *>> replies = {{Reply::SavesOk, "OK, saved"},
                                                           {Reply::StopsOk, "OK, a check stops"},
                                                           {Reply::RefusedOk, "OK, the disk refuses"},
                                                           {Reply::Cancels, "Cancel"}};
        for (int w = 0; w < works().size(); ++w) {
            for (int c = 0; c < closings().size(); ++c) {
                for (const auto &[reply, name] : replies)
                    QTest::addRow("%s, %s, %s", works()[w].name, closings()[c].name, name) << w << c << int(reply);
            }
        }
    }
    void aClosingAsksAboutTheWorkAWindowHolds()
    {
        QFETCH(int, work);
        QFETCH(int, closing);
        QFETCH(int, reply);
        const Work &held = works()[work];
        const Closing &command = closings()[closing];
        const auto answered = Reply(reply);
        const std::unique_ptr<ListingProgram> program = standings();
        QVERIFY(program->isOpen());
        SCV_DO(writePlayersAsHeld(*program));
        SCV_DO(held.hold(*program, answered == Reply::StopsOk));
        auto *window = program->child<FormBase>(QString::fromLatin1(held.window));
        QVERIFY(window);
        // Another window opened since is in front, left as it was.
        program->run("mnu_judge");
        QVERIFY(program->child(QStringLiteral("frmJudge2")));
        SCV_DO(scriptRan(*program));
        const QByteArray header = fileBytes(*program, "fast.dat");

        program->prompter.expect(1005, answered == Reply::Cancels ? Answer::Cancel : Answer::Ok);
        if (answered == Reply::SavesOk)
            expect(*program, held.saving);
        if (answered == Reply::RefusedOk) {
            // What the save asks before it writes, then the refusal.
            for (const auto &[number, answer] : held.saving) {
                if (number != 272)
                    program->prompter.expect(number, answer);
            }
            program->prompter.expect(0);
        }
        const bool stays = answered == Reply::StopsOk || answered == Reply::RefusedOk;
        if (answered == Reply::StopsOk)
            expect(*program, held.stopping);
        else if (!stays && answered == Reply::SavesOk && held.turnsProFlagsOff && command.needsProFlags)
            program->prompter.expect(0);
        else if (!stays)
            expect(*program, command.afterwards);
        {
            std::optional<HeaderRefused> refused;
            if (answered == Reply::RefusedOk)
                refused.emplace();
            SCV_DO(command.close(*program, held.window));
            settleEvents();
        }
        SCV_DO(scriptRan(*program));

        if (stays) {
            QVERIFY(program->isOpen());
            QVERIFY(program->main().isVisible());
            QCOMPARE(program->child<FormBase>(QString::fromLatin1(held.window)), window);
            QVERIFY(program->child(QStringLiteral("frmJudge2")));
            QCOMPARE(program->main().mdiArea()->activeSubWindow()->widget(), window);
            SCV_DO(held.kept(*program));
            if (answered == Reply::StopsOk) {
                auto *box = window->findChild<QLineEdit *>(QString::fromLatin1(held.stopBox));
                QCOMPARE(box->text(), held.stopText);
                QCOMPARE(window->focusWidget(), box);
            }
            QCOMPARE(fileBytes(*program, "fast.dat"), header);
            SCV_DO(held.written(onDisk(*program), false));
            QCOMPARE(recordsUnlikeFiles(program->session()), QStringList());
            return;
        }
        QVERIFY(program->child(QString::fromLatin1(held.window)) == nullptr);
        QCOMPARE(program->isOpen(), !command.closesTheTournament);
        SCV_DO(held.written(onDisk(*program), answered == Reply::SavesOk));
        if (program->isOpen()) {
            QCOMPARE(recordsUnlikeFiles(program->session()), QStringList());
            SCV_DO(held.written(program->session().data(), answered == Reply::SavesOk));
        }
    }

    // A format picked in the event information unloads Setup, which asks
    // about the name typed in it: a check that stops keeps Setup with what
    // was typed and stops the pick, nothing of it kept; Setup saved or its
    // work dropped, the pick goes on and the event information's save
    // writes it.
    void theFormatPickAsksAboutSetupsWork_data()
    {
        QTest::addColumn<int>("reply");
        QTest::newRow("OK, saved") << int(Reply::SavesOk);
        QTest::newRow("OK, a check stops") << int(Reply::StopsOk);
        QTest::newRow("Cancel") << int(Reply::Cancels);
    }
    void theFormatPickAsksAboutSetupsWork()
    {
        QFETCH(int, reply);
        const auto answered = Reply(reply);
        const std::unique_ptr<ListingProgram> program = standings();
        QVERIFY(program->isOpen());
        SCV_DO(writePlayersAsHeld(*program));
        SCV_DO(setupTyped(*program, answered == Reply::StopsOk));
        auto *setup = program->child<FormBase>(QStringLiteral("frmSetup"));
        program->run("mnu_chs");
        QWidget *info = program->child(QStringLiteral("cstaff"));
        QVERIFY(info);
        SCV_DO(scriptRan(*program));

        program->prompter.expect(1005, answered == Reply::Cancels ? Answer::Cancel : Answer::Ok);
        if (answered != Reply::Cancels)
            program->prompter.expect(261, Answer::Ok).expect(answered == Reply::SavesOk ? 272 : 176);
        SCV_DO(pickFormat(*program, 16));
        settleEvents();
        SCV_DO(scriptRan(*program));
        const bool picked = answered != Reply::StopsOk;
        QCOMPARE(boxOf(*program, "cstaff", "Text20"), picked ? QStringLiteral("16") : QStringLiteral("05"));
        if (picked) {
            QVERIFY(program->child(QStringLiteral("frmSetup")) == nullptr);
        } else {
            QCOMPARE(program->child<FormBase>(QStringLiteral("frmSetup")), setup);
            QCOMPARE(boxOf(*program, "frmSetup", "Text3"), SavedName);
            QCOMPARE(boxOf(*program, "frmSetup", "Text2"), QStringLiteral("0"));
        }
        QCOMPARE(onDisk(*program).header.name == SavedName, answered == Reply::SavesOk);
        QCOMPARE(program->session().data().header.formatCode, 5);

        press(info, "cmdSave");
        settleEvents();
        SCV_DO(scriptRan(*program));
        QVERIFY(program->child(QStringLiteral("cstaff")) == nullptr);
        const TournamentData files = onDisk(*program);
        QCOMPARE(files.header.formatCode, picked ? 16 : 5);
        QCOMPARE(files.header.name == SavedName, answered == Reply::SavesOk);
        QCOMPARE(recordsUnlikeFiles(program->session()), QStringList());
    }

    // A window left as it was, or typed over with what it showed, asks
    // nothing at a closing.
    void aWindowHoldingNothingChangedAsksNothing()
    {
        const std::unique_ptr<ListingProgram> program = standings();
        QVERIFY(program->isOpen());
        SCV_DO(writePlayersAsHeld(*program));
        const QString name = program->session().data().header.name;
        const QString city = program->session().data().header.city;
        program->run("mnu_su");
        typeInto(program->child(QStringLiteral("frmSetup")), "Text3", name);
        program->run("mnu_chs");
        typeInto(program->child(QStringLiteral("cstaff")), "Text9", city);
        program->run("mnu_q");
        settleEvents();
        SCV_DO(scriptRan(*program));
        QVERIFY(!program->isOpen());
        QVERIFY(program->child(QStringLiteral("frmSetup")) == nullptr);
        QVERIFY(program->child(QStringLiteral("cstaff")) == nullptr);
        const TournamentData held = onDisk(*program);
        QCOMPARE(held.header.name, name);
        QCOMPARE(held.header.city, city);
    }
};

SCV_WINDOW_TEST_MAIN(HeaderWindowsClosingTest)
#include "HeaderWindowsClosingTest.moc"
