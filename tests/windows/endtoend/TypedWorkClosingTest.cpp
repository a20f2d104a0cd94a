// The windows whose work waits for a button of their own (the tiebreaker
// options, the numbers by round, a penalty put together, the reporting
// window's number, the players' names), holding what the organiser typed,
// chose or picked and has not saved, in the assembled program and driven by
// real input: Close Tournament
// and the window's close box ask first (1005, the players window 709). OK to
// 1005 saves with the window's own checks: a check that stops keeps the
// window in front with its work and the tournament open; Cancel drops the
// work, nothing of it written. A window left as it was asks nothing. Every
// question a closing asks is asked with its window in front and named in its
// title, in one order for every closing: the window in front first.

#include "windows/endtoend/HeaderScenes.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>

using namespace scv;
using namespace scv::test;
using namespace scv::endtoend;

namespace {

using Answer = Prompter::Answer;
using Prompts = QList<QPair<int, Answer>>;

const QString PlayoffNumber = QStringLiteral("01-02-88888");
const QString Comment = QStringLiteral("Seen by the floor judge");

bool holdsPenalty(const TournamentData &files)
{
    for (const PenaltyRecord &p : files.penalties) {
        if (!p.isFree() && p.comment == Comment)
            return true;
    }
    return false;
}

// The first line of a list of the penalty window clicked.
void clickFirst(ListingProgram &program, const char *list)
{
    auto *lines = childOf<QListWidget>(program, "frmWarn", list);
    QVERIFY2(lines && lines->count() > 0, list);
    lines->scrollToItem(lines->item(0));
    QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, lines->visualItemRect(lines->item(0)).center());
}

// What a window holds when a command would close it.
struct Work
{
    const char *name;
    const char *window;
    // Types, toggles or picks the work; with stopping, so that the save's
    // checks stop.
    std::function<void(ListingProgram &, bool stopping)> hold;
    // What the save asks and tells once 1005 is answered OK.
    Prompts saving;
    // Whether the files (or the records) hold the work.
    std::function<bool(const TournamentData &)> written;
};

const QList<Work> &works()
{
    static const QList<Work> table = {
        {"the tiebreaker options with a restart ticked",
         "frmTieOpt",
         [](ListingProgram &program, bool) {
             program.run("mnu_chtie");
             QWidget *options = program.child(QStringLiteral("frmTieOpt"));
             QVERIFY(options);
             QVERIFY(!childOf<QCheckBox>(program, "frmTieOpt", "Check3")->isChecked());
             press(options, "Check3");
         },
         {},
         [](const TournamentData &files) { return files.roundStatus.resetTiebreakersAtCut == 1; }},
        {"the numbers by round with a playoff number typed",
         "multievent",
         [](ListingProgram &program, bool stopping) {
             program.run("mnu_evch");
             QWidget *numbers = program.child(QStringLiteral("multievent"));
             QVERIFY(numbers);
             typeInto(numbers, "Text3", stopping ? QStringLiteral("nonsense") : PlayoffNumber);
         },
         {},
         [](const TournamentData &files) { return files.header.multiSanctioned.toNumber() == 1; }},
        {"a penalty put together",
         "frmWarn",
         [](ListingProgram &program, bool stopping) {
             program.run("mnu_warn");
             QVERIFY(program.child(QStringLiteral("frmWarn")));
             // Without a judge the penalty cannot be entered.
             if (!stopping)
                 SCV_DO(clickFirst(program, "List4"));
             SCV_DO(clickFirst(program, "List2"));
             SCV_DO(clickFirst(program, "List1"));
             auto *comment = childOf<QPlainTextEdit>(program, "frmWarn", "Text1");
             QVERIFY(comment);
             QTest::keyClicks(comment, Comment);
         },
         {},
         holdsPenalty},
        {"the reporting window with a sanctioning number typed",
         "frmZRLFile",
         [](ListingProgram &program, bool stopping) {
             program.run("zrl_file");
             QWidget *report = program.child(QStringLiteral("frmZRLFile"));
             QVERIFY(report);
             typeInto(report, "Text3", stopping ? QStringLiteral("1x") : QStringLiteral("12399"));
         },
         {},
         [](const TournamentData &files) { return files.header.sanctioningNumber.endsWith(QLatin1String("-12399")); }},
    };
    return table;
}

// A command that closes the window.
struct Closing
{
    const char *name;
    std::function<void(ListingProgram &, const char *window)> close;
    bool closesTheTournament = false;
};

const QList<Closing> &closings()
{
    static const QList<Closing> table = {
        {"Close Tournament", [](ListingProgram &program, const char *) { program.run("mnu_q"); }, true},
        {"its close box", [](ListingProgram &program, const char *window) { closeByItsBox(program, window); }},
    };
    return table;
}

enum class Reply { SavesOk, StopsOk, Cancels };

// Each message as it is shown: its number, its title and the child window
// in front while the organiser reads it.
struct Asked
{
    int number = 0;
    QString title;
    QString front;
};

void recordAsked(ListingProgram &program, QList<Asked> &asked)
{
    program.prompter.whenShown([&program, &asked](const ScriptedPrompter::Shown &shown) {
        const QMdiSubWindow *front = program.main().mdiArea()->activeSubWindow();
        asked.append({shown.number, shown.title,
                      front != nullptr && front->widget() != nullptr ? front->widget()->objectName() : QString()});
    });
}

QString captionOf(ListingProgram &program, const char *window)
{
    QWidget *form = program.child(QString::fromLatin1(window));
    return form != nullptr ? form->windowTitle() : QString();
}

// The closings of the tournament and the program, and the command that
// closes every window before it works on the players (with what it asks
// once every window went).
struct WholeClosing
{
    const char *name;
    std::function<void(ListingProgram &)> close;
    Prompts afterwards = {};
};

const QList<WholeClosing> &wholeClosings()
{
    static const QList<WholeClosing> table = {
        {"Close Tournament", [](ListingProgram &program) { program.run("mnu_q"); }},
        {"Exit", [](ListingProgram &program) { program.run("mnu_exit"); }},
        {"the main window's close box", [](ListingProgram &program) { program.main().close(); }},
        {"Update Pro Flags by File",
         [](ListingProgram &program) {
             program.prompter.answerFileWhenever(writeText(program, "pro.txt", member(1)));
             program.run("mnu_upr");
         },
         {{964, Answer::No}, {598, Answer::Ok}}},
    };
    return table;
}

} // namespace

class TypedWorkClosingTest : public QObject
{
    Q_OBJECT

private slots:
    void aClosingAsksAboutTheWorkAWindowHolds_data()
    {
        QTest::addColumn<int>("work");
        QTest::addColumn<int>("closing");
        QTest::addColumn<int>("reply");
        const QList<QPair<Reply, const char *>> replies = {
            {Reply::SavesOk, "OK, saved"}, {Reply::StopsOk, "OK, a check stops"}, {Reply::Cancels, "Cancel"}};
        for (int w = 0; w < works().size(); ++w) {
            for (int c = 0; c < closings().size(); ++c) {
                for (const auto &[reply, name] : replies) {
                    // The tiebreaker options take any choice.
                    if (reply == Reply::StopsOk && qstrcmp(works()[w].window, "frmTieOpt") == 0)
                        continue;
                    QTest::addRow("%s, %s, %s", works()[w].name, closings()[c].name, name) << w << c << int(reply);
                }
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
        SCV_DO(scriptRan(*program));

        program->prompter.expect(1005, answered == Reply::Cancels ? Answer::Cancel : Answer::Ok);
        if (answered == Reply::SavesOk) {
            for (const auto &[number, answer] : held.saving)
                program->prompter.expect(number, answer);
        }
        // A stopped save tells what it tells in its own way: a beep, a
        // message of its own; the reporting window, whose own buttons stop
        // at a part by a beep alone, says in words which part stops it.
        if (answered == Reply::StopsOk)
            program->prompter.answerWhenever(1634, Answer::Ok).answerWhenever(1074, Answer::Ok);
        if (answered == Reply::StopsOk && qstrcmp(held.window, "frmZRLFile") == 0)
            program->prompter.expect(0);
        SCV_DO(command.close(*program, held.window));
        settleEvents();
        QVERIFY2(program->prompter.verify(), qPrintable(program->problems()));

        if (answered == Reply::StopsOk) {
            QVERIFY(program->isOpen());
            QCOMPARE(program->child<FormBase>(QString::fromLatin1(held.window)), window);
            QCOMPARE(program->main().mdiArea()->activeSubWindow()->widget(), window);
            QVERIFY(!held.written(onDisk(*program)));
            QCOMPARE(recordsUnlikeFiles(program->session()), QStringList());
            return;
        }
        QVERIFY(program->child(QString::fromLatin1(held.window)) == nullptr);
        QCOMPARE(program->isOpen(), !command.closesTheTournament);
        QCOMPARE(held.written(onDisk(*program)), answered == Reply::SavesOk);
        if (program->isOpen())
            QCOMPARE(recordsUnlikeFiles(program->session()), QStringList());
    }

    // The numbers by round and the event information close the reporting
    // window as they open: a number typed in it is asked about first. OK
    // with a part that does not check says so in words and keeps the
    // reporting window in front and the other from opening; OK that saves,
    // or Cancel, lets it open.
    void anOpeningAsksAboutTheReportingWindowsNumber_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<int>("reply");
        const QList<QPair<Reply, const char *>> replies = {
            {Reply::SavesOk, "OK, saved"}, {Reply::StopsOk, "OK, a check stops"}, {Reply::Cancels, "Cancel"}};
        for (const auto &[reply, name] : replies) {
            QTest::addRow("the numbers by round, %s", name)
                << QStringLiteral("mnu_evch") << QStringLiteral("multievent") << int(reply);
            QTest::addRow("the event information, %s", name)
                << QStringLiteral("mnu_chs") << QStringLiteral("cstaff") << int(reply);
        }
    }
    void anOpeningAsksAboutTheReportingWindowsNumber()
    {
        QFETCH(QString, item);
        QFETCH(QString, opened);
        QFETCH(int, reply);
        const auto answered = Reply(reply);
        const Work &held = works().constLast();
        QCOMPARE(held.window, "frmZRLFile");
        const std::unique_ptr<ListingProgram> program = standings();
        QVERIFY(program->isOpen());
        SCV_DO(writePlayersAsHeld(*program));
        SCV_DO(held.hold(*program, answered == Reply::StopsOk));
        auto *report = program->child<FormBase>(QStringLiteral("frmZRLFile"));
        QVERIFY(report);
        // Another window opened since is in front.
        program->run("mnu_judge");
        QVERIFY(program->child(QStringLiteral("frmJudge2")));
        SCV_DO(scriptRan(*program));
        const QString caption = report->windowTitle();

        QList<Asked> asked;
        recordAsked(*program, asked);
        program->prompter.expect(1005, answered == Reply::Cancels ? Answer::Cancel : Answer::Ok);
        // The part that stops it is named in words.
        if (answered == Reply::StopsOk)
            program->prompter.expect(0);
        program->run(item.toLatin1().constData());
        settleEvents();
        program->prompter.whenShown({});
        QVERIFY2(program->prompter.verify(), qPrintable(program->problems()));
        if (answered == Reply::StopsOk) {
            QCOMPARE(asked.constLast().title, caption);
            QCOMPARE(asked.constLast().front, QStringLiteral("frmZRLFile"));
        }
        // The question is the reporting window's, asked in front and named.
        QVERIFY(!asked.isEmpty());
        QCOMPARE(asked.first().number, 1005);
        QCOMPARE(asked.first().title, caption);
        QCOMPARE(asked.first().front, QStringLiteral("frmZRLFile"));
        const bool stays = answered == Reply::StopsOk;
        QCOMPARE(program->child(QStringLiteral("frmZRLFile")) != nullptr, stays);
        QCOMPARE(program->child(opened) != nullptr, !stays);
        if (stays)
            QCOMPARE(program->main().mdiArea()->activeSubWindow()->widget(), report);
        QCOMPARE(held.written(onDisk(*program)), answered == Reply::SavesOk);
        QCOMPARE(recordsUnlikeFiles(program->session()), QStringList());
    }

    // The event information and Setup (opened after it) holding typed work
    // behind the judges window: every closing asks Setup first, then the
    // event information (the window in front first, the same order for
    // every closing), each question with its own window in front and named
    // in its title, the catalogue text as it is. Answered Cancel, the work
    // goes and the closing completes; answered OK where the event
    // information's check stops, Setup's work is saved, the closing stops
    // with the event information in front and the keyboard in the box to
    // correct.
    void everyClosingAsksInOneOrderWithTheAskerInFront_data()
    {
        QTest::addColumn<int>("closing");
        QTest::addColumn<bool>("stops");
        for (int c = 0; c < wholeClosings().size(); ++c) {
            QTest::addRow("%s, Cancel", wholeClosings()[c].name) << c << false;
            QTest::addRow("%s, OK, a check stops", wholeClosings()[c].name) << c << true;
        }
    }
    void everyClosingAsksInOneOrderWithTheAskerInFront()
    {
        QFETCH(int, closing);
        QFETCH(bool, stops);
        const WholeClosing &command = wholeClosings()[closing];
        const std::unique_ptr<ListingProgram> program = standings();
        QVERIFY(program->isOpen());
        SCV_DO(writePlayersAsHeld(*program));
        program->run("mnu_chs");
        QWidget *info = program->child(QStringLiteral("cstaff"));
        QVERIFY(info);
        if (stops)
            typeInto(info, "Text6", QStringLiteral("12"));
        typeInto(info, "Text9", QStringLiteral("Bergen"));
        program->run("mnu_su");
        QWidget *setup = program->child(QStringLiteral("frmSetup"));
        QVERIFY(setup);
        typeInto(setup, "Text3", SavedName);
        program->run("mnu_judge");
        QCOMPARE(program->main().mdiArea()->activeSubWindow()->widget()->objectName(), QStringLiteral("frmJudge2"));
        SCV_DO(scriptRan(*program));
        const QString setupCaption = captionOf(*program, "frmSetup");
        const QString infoCaption = captionOf(*program, "cstaff");
        QVERIFY(!setupCaption.isEmpty() && !infoCaption.isEmpty() && setupCaption != infoCaption);

        QList<Asked> asked;
        recordAsked(*program, asked);
        const Answer answer = stops ? Answer::Ok : Answer::Cancel;
        program->prompter.expect(1005, answer);
        if (stops)
            program->prompter.expect(261, Answer::Ok).expect(272);
        program->prompter.expect(1005, answer);
        if (stops)
            program->prompter.expect(170);
        else
            for (const auto &[number, reply] : command.afterwards)
                program->prompter.expect(number, reply);
        SCV_DO(command.close(*program));
        settleEvents();
        program->prompter.whenShown({});
        QVERIFY2(program->prompter.verify(), qPrintable(program->problems()));

        QList<Asked> expected{{1005, setupCaption, QStringLiteral("frmSetup")}};
        if (stops)
            expected << Asked{261, setupCaption, QStringLiteral("frmSetup")}
                     << Asked{272, setupCaption, QStringLiteral("frmSetup")};
        expected << Asked{1005, infoCaption, QStringLiteral("cstaff")};
        if (stops)
            expected << Asked{170, infoCaption, QStringLiteral("cstaff")};
        for (int i = 0; i < expected.size(); ++i) {
            QVERIFY2(i < asked.size(), "fewer messages shown");
            QCOMPARE(asked[i].number, expected[i].number);
            QCOMPARE(asked[i].title, expected[i].title);
            QCOMPARE(asked[i].front, expected[i].front);
        }
        for (const ScriptedPrompter::Shown &shown : program->prompter.shown()) {
            if (shown.number == 1005)
                QCOMPARE(shown.text, program->main().catalogue().message(1005));
        }
        QCOMPARE(onDisk(*program).header.name == SavedName, stops);
        if (!stops) {
            QVERIFY(program->child(QStringLiteral("frmSetup")) == nullptr);
            QVERIFY(program->child(QStringLiteral("cstaff")) == nullptr);
            return;
        }
        // Stopped: the tournament and the event information stay, with the
        // keyboard in the box its check named.
        QVERIFY(program->isOpen());
        QVERIFY(program->main().isVisible());
        QCOMPARE(program->child(QStringLiteral("cstaff")), info);
        QCOMPARE(program->main().mdiArea()->activeSubWindow()->widget(), info);
        QCOMPARE(QApplication::focusWidget(), info->findChild<QLineEdit *>(QStringLiteral("Text6")));
        QCOMPARE(boxOf(*program, "cstaff", "Text9"), QStringLiteral("Bergen"));
    }

    // The local players list with edits not saved, and Setup opened after it
    // holding a typed name: Exit and the main window's close box ask Setup
    // first (it is in front), then the list, each with its own window in
    // front and named; both let go, the program ends with nothing of either
    // written.
    void theLocalPlayersListIsAskedInTheClosingsOrder_data()
    {
        QTest::addColumn<int>("closing");
        QTest::newRow("Exit") << 1;
        QTest::newRow("the main window's close box") << 2;
    }
    void theLocalPlayersListIsAskedInTheClosingsOrder()
    {
        QFETCH(int, closing);
        const std::unique_ptr<ListingProgram> program = standings();
        QVERIFY(program->isOpen());
        QWidget *local = localPlayers(
            *program, {member(1) + QStringLiteral("\tada\tmoss\t0"), member(2) + QStringLiteral("\tcleo\tvane\t0")});
        QVERIFY(local);
        const QString listPath = program->folders.root() + QStringLiteral("/local.txt");
        const QByteArray listBefore = [&] {
            QFile file(listPath);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        press(local, "Command14"); // Proper Case: the list now holds edits
        program->run("mnu_su");
        QWidget *setup = program->child(QStringLiteral("frmSetup"));
        QVERIFY(setup);
        typeInto(setup, "Text3", SavedName);
        QCOMPARE(program->main().mdiArea()->activeSubWindow()->widget()->objectName(), QStringLiteral("frmSetup"));
        SCV_DO(scriptRan(*program));
        const QString setupCaption = captionOf(*program, "frmSetup");
        const QString listCaption = captionOf(*program, "frmLocal2");

        QList<Asked> asked;
        recordAsked(*program, asked);
        program->prompter.expect(1005, Answer::Cancel).expect(1005, Answer::No);
        SCV_DO(wholeClosings()[closing].close(*program));
        settleEvents();
        program->prompter.whenShown({});
        QVERIFY2(program->prompter.verify(), qPrintable(program->problems()));
        const QList<Asked> expected{{1005, setupCaption, QStringLiteral("frmSetup")},
                                    {1005, listCaption, QStringLiteral("frmLocal2")}};
        QCOMPARE(asked.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(asked[i].number, expected[i].number);
            QCOMPARE(asked[i].title, expected[i].title);
            QCOMPARE(asked[i].front, expected[i].front);
        }
        QVERIFY(!program->main().isVisible());
        QVERIFY(onDisk(*program).header.name != SavedName);
        QFile file(listPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), listBefore);
    }

    // Names typed in the players window and not entered: Save and Exit
    // (Escape), the close box and Close Tournament ask 709; Cancel keeps the
    // window with the names, OK leaves them unentered.
    void thePlayersWindowAsksAboutNamesNotEntered_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<bool>("leaves");
        for (const bool leaves : {true, false}) {
            QTest::addRow("Escape, %s", leaves ? "OK" : "Cancel") << 0 << leaves;
            QTest::addRow("its close box, %s", leaves ? "OK" : "Cancel") << 1 << leaves;
            QTest::addRow("Close Tournament, %s", leaves ? "OK" : "Cancel") << 2 << leaves;
        }
    }
    void thePlayersWindowAsksAboutNamesNotEntered()
    {
        QFETCH(int, way);
        QFETCH(bool, leaves);
        const std::unique_ptr<ListingProgram> program = standings();
        QVERIFY(program->isOpen());
        SCV_DO(writePlayersAsHeld(*program));
        program->run("mnu_pln");
        QWidget *players = program->child(QStringLiteral("frmSpillere"));
        QVERIFY(players);
        SCV_DO(scriptRan(*program));
        const QByteArray before = fileBytes(*program, "delt.dat");
        typeInto(players, "Text2", QStringLiteral("Ivan"));

        program->prompter.expect(709, leaves ? Answer::Ok : Answer::Cancel);
        if (way == 0)
            pressEscape(players);
        else if (way == 1)
            closeByItsBox(*program, "frmSpillere");
        else
            program->run("mnu_q");
        settleEvents();
        QVERIFY2(program->prompter.verify(), qPrintable(program->problems()));
        QCOMPARE(program->child(QStringLiteral("frmSpillere")) == nullptr, leaves);
        QCOMPARE(program->isOpen(), !(leaves && way == 2));
        if (!leaves)
            QCOMPARE(boxOf(*program, "frmSpillere", "Text2"), QStringLiteral("Ivan"));
        if (program->isOpen() && !leaves)
            QCOMPARE(fileBytes(*program, "delt.dat"), before);
    }

    // Opened and left as they were, the windows ask nothing as the
    // tournament closes.
    void windowsLeftAsTheyWereAskNothing()
    {
        const std::unique_ptr<ListingProgram> program = standings();
        QVERIFY(program->isOpen());
        for (const char *item : {"mnu_chtie", "mnu_evch", "mnu_warn", "zrl_file", "mnu_pln"})
            program->run(item);
        QVERIFY(program->child(QStringLiteral("frmWarn")));
        SCV_DO(scriptRan(*program));
        program->run("mnu_q");
        settleEvents();
        QVERIFY2(program->prompter.verify(), qPrintable(program->problems()));
        QVERIFY(!program->isOpen());
    }
};

SCV_WINDOW_TEST_MAIN(TypedWorkClosingTest)
#include "TypedWorkClosingTest.moc"
