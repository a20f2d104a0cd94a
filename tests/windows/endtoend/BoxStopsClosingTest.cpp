// The checks that stop a window's save at a box, in the assembled program and
// driven by real input. A closing (Close Tournament, Exit, the main window's
// close box, the window's own close box, a command that closes the window
// first) whose question "save changes" is answered OK and that a check stops
// says in words what stops it and what to do, with the window in front and
// the keyboard in the box to mend; the tournament, its files and every window
// stay as they were. No check stops at a box the organiser cannot see.

#include "registration/LocalPlayersList.h"
#include "windows/endtoend/HeaderScenes.h"

#include <QCheckBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTableView>

using namespace Qt::StringLiterals;

using namespace scv;
using namespace scv::test;
using namespace scv::endtoend;

namespace {

using Answer = Prompter::Answer;

// The fixture as a tournament created with the point system cleared holds
// it: its own points for games won, drawn and lost, no match points.
void ownPointSystem(TournamentData &d)
{
    reportable(d);
    TournamentHeader &h = d.header;
    h.sanctioned = 0;
    h.matchPointSystem = 0;
    h.tiebreakerSystem = 0;
    h.gameWinPoints = 3;
    h.gameDrawPoints = 1;
    h.gameLossPoints = 0;
    h.matchWinPoints = h.matchDrawPoints = h.matchLossPoints = 0;
    h.byePoints = 6;
}

QWidget *inFrontOf(const ListingProgram &program)
{
    const QMdiSubWindow *sub = program.main().mdiArea()->activeSubWindow();
    return sub != nullptr ? sub->widget() : nullptr;
}

// Empties a box as the organiser does: all of it selected, then Delete.
void emptyBox(QWidget *window, const char *box)
{
    auto *edit = window != nullptr ? window->findChild<QLineEdit *>(QString::fromLatin1(box)) : nullptr;
    QVERIFY2(edit != nullptr, box);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
}

// Opens a window by its menu item and types into its boxes.
std::function<void(ListingProgram &)> typed(const char *item, const char *window,
                                            const QList<QPair<const char *, QString>> &boxes)
{
    return [item, window, boxes](ListingProgram &program) {
        program.run(item);
        QWidget *form = program.child(QString::fromLatin1(window));
        QVERIFY2(form != nullptr, window);
        for (const auto &[box, text] : boxes) {
            if (text.isEmpty())
                SCV_DO(emptyBox(form, box));
            else
                SCV_DO(typeInto(form, box, text));
        }
    };
}

// A window holding work that one of its boxes stops from being saved.
struct Stop
{
    const char *name;
    const char *window;
    std::function<void(ListingProgram &)> hold;
    // Where the keyboard is left to mend it, and a word of what the
    // window says of it (the box's caption, or what it takes).
    const char *mend;
    QString named;
    // What the save asks before it stops (the tournament is over).
    QList<QPair<int, Answer>> asked = {};
    std::function<void(TournamentData &)> adjust = reportableWithProFlags;
};

const QList<Stop> &stops()
{
    static const QList<Stop> table = {
        {"Setup, rounds 0",
         "frmSetup",
         typed("mnu_su", "frmSetup", {{"ARtxt", QStringLiteral("0")}}),
         "ARtxt",
         QStringLiteral("\"Number of rounds\" takes a whole number from 1 to 28."),
         {{261, Answer::Ok}}},
        {"Setup, a start table that is not a number",
         "frmSetup",
         typed("mnu_su", "frmSetup", {{"TABLEtxt", QStringLiteral("x")}}),
         "TABLEtxt",
         QStringLiteral("\"Start Table Number\" takes "),
         {{261, Answer::Ok}}},
        {"the event information, a country that is not a code", "cstaff",
         typed("mnu_chs", "cstaff", {{"Text2", QStringLiteral("X")}}), "Text2",
         QStringLiteral("\"Country Code\" takes a two-letter code")},
        {"the event information, a prize that is not a number", "cstaff",
         typed("mnu_chs", "cstaff", {{"Text8", QStringLiteral("ten")}}), "Text8",
         QStringLiteral("\"Prize Money Paid US$\" takes a number.")},
        {"the event information, a city of one letter", "cstaff",
         typed("mnu_chs", "cstaff", {{"Text9", QStringLiteral("B")}}), "Text9",
         QStringLiteral("\"Event City\" takes at least 2 characters.")},
        {"the event information, a coordinator number of two digits", "cstaff",
         typed("mnu_chs", "cstaff", {{"Text13", QStringLiteral("12")}}), "Text13",
         QStringLiteral("\"Coordinator\" takes a membership number")},
        {"the event information, a region of one letter", "cstaff",
         typed("mnu_chs", "cstaff", {{"Text2", QStringLiteral("US")}, {"Text11", QStringLiteral("A")}}), "Text11",
         QStringLiteral("\"Region\" takes a region code")},
        {"the event information, a postal code of three digits in the US", "cstaff",
         typed("mnu_chs", "cstaff",
               {{"Text2", QStringLiteral("US")}, {"Text11", QString()}, {"Text16", QStringLiteral("123")}}),
         "Text16", QStringLiteral("\"Postal Code\" takes five digits")},
        {"the event information, no format chosen",
         "cstaff",
         typed("mnu_chs", "cstaff", {{"Text9", QStringLiteral("Bergen")}}),
         "List2",
         QStringLiteral("No format has been chosen"),
         {},
         [](TournamentData &d) {
             reportableWithProFlags(d);
             d.header.formatCode = 0;
         }},
        {"the numbers by round, a number without its round", "multievent",
         typed("mnu_evch", "multievent", {{"Text1", QStringLiteral("01-02-12345")}}), "Text2",
         QStringLiteral("\"From round\" takes a whole number from 1 to")},
        {"the numbers by round, a round beyond the last", "multievent",
         typed("mnu_evch", "multievent", {{"Text1", QStringLiteral("01-02-12345")}, {"Text2", QStringLiteral("99")}}),
         "Text2", QStringLiteral("\"From round\" takes a whole number from 1 to")},
        {"the report window, a first part that is not a number", "frmZRLFile",
         typed("zrl_file", "frmZRLFile", {{"Text1", QStringLiteral("X")}}), "Text1",
         QStringLiteral("The first part of the sanctioning number")},
        {"the report window, a second part of 0", "frmZRLFile",
         typed("zrl_file", "frmZRLFile", {{"Text2", QStringLiteral("0")}}), "Text2",
         QStringLiteral("The second part of the sanctioning number")},
        {"the report window, a third part of 0", "frmZRLFile",
         typed("zrl_file", "frmZRLFile", {{"Text3", QStringLiteral("0")}}), "Text3",
         QStringLiteral("The third part of the sanctioning number")},
    };
    return table;
}

struct Closing
{
    const char *name;
    std::function<void(ListingProgram &, const char *window)> close;
};

const QList<Closing> &closings()
{
    static const QList<Closing> table = {
        {"Close Tournament", [](ListingProgram &program, const char *) { program.run("mnu_q"); }},
        {"Exit", [](ListingProgram &program, const char *) { program.run("mnu_exit"); }},
        {"the main window's close box", [](ListingProgram &program, const char *) { program.main().close(); }},
        {"its close box", [](ListingProgram &program, const char *window) { closeByItsBox(program, window); }},
    };
    return table;
}

// Every tournament file as it is on disk, by name.
QMap<QString, QByteArray> filesOf(const ListingProgram &program)
{
    QMap<QString, QByteArray> files;
    const QDir folder(program.folders.dataFolder());
    for (const QString &name : folder.entryList(QDir::Files))
        files.insert(name, readFileBytes(folder.filePath(name)));
    return files;
}

// The window stopped at its box: in front, the keyboard in the box to mend,
// what was typed kept, the tournament and its files as they were.
void stoppedAt(ListingProgram &program, const Stop &stop, QWidget *window, const QMap<QString, QByteArray> &files)
{
    QVERIFY(program.isOpen());
    QVERIFY(program.main().isVisible());
    QCOMPARE(program.child(QString::fromLatin1(stop.window)), window);
    QCOMPARE(inFrontOf(program), window);
    QCOMPARE(window->focusWidget(), window->findChild<QWidget *>(QString::fromLatin1(stop.mend)));
    QCOMPARE(filesOf(program), files);
    QCOMPARE(recordsUnlikeFiles(program.session()), QStringList());
}

} // namespace

class BoxStopsClosingTest : public QObject
{
    Q_OBJECT

private slots:
    // Created with the point system cleared, the tournament's Setup saves a
    // new name by Save and exit: the match points it does not show stop
    // nothing.
    void setupOfAnOwnPointSystemSaves()
    {
        Day day(11);
        SCV_DO(day.start());
        SCV_DO(day.create(QStringLiteral("Own Points"), 5, [&day](QWidget &creation) {
            auto *points = creation.findChild<QCheckBox *>(QStringLiteral("Check2"));
            QVERIFY(points && points->isChecked());
            QTest::mouseClick(points, Qt::LeftButton, {}, QPoint(4, points->height() / 2));
            QVERIFY(!points->isChecked());
            day.prompter.expect(1626, Answer::No);
        }));
        SCV_STEP_DONE(day, "created and opened");
        QCOMPARE(day.data().header.matchPointSystem, 0);
        day.trigger("mnu_su");
        QWidget *setup = day.shown("frmSetup");
        QVERIFY(setup);
        SCV_DO(typeInto(setup, "Text3", SavedName));
        day.prompter.expect(272);
        press(setup, "Command2");
        settleEvents();
        SCV_STEP_DONE(day, "Setup saved");
        QVERIFY(day.shown("frmSetup") == nullptr);
        QCOMPARE(day.data().header.name, SavedName);
        LoadOptions options;
        options.writeBack = false;
        const Result<TournamentData> files =
            TournamentFiles(day.program->context().codec).loadAll(day.program->context().dataFolder, day.code, options);
        QVERIFY(files);
        QCOMPARE(files.value().header.name, SavedName);
        QCOMPARE(files.value().header.gameWinPoints, 3);
    }

    // The same Setup holding a name typed goes with every closing, its name
    // saved.
    void setupOfAnOwnPointSystemLetsEveryClosingGo_data()
    {
        QTest::addColumn<int>("closing");
        QTest::newRow("Close Tournament") << 0;
        QTest::newRow("Exit") << 1;
        QTest::newRow("the main window's close box") << 2;
        QTest::newRow("its close box") << 3;
    }
    void setupOfAnOwnPointSystemLetsEveryClosingGo()
    {
        QFETCH(int, closing);
        const std::unique_ptr<ListingProgram> program = standings(ownPointSystem);
        QVERIFY(program->isOpen());
        SCV_DO(writePlayersAsHeld(*program));
        program->run("mnu_su");
        SCV_DO(typeInto(program->child(QStringLiteral("frmSetup")), "Text3", SavedName));
        program->prompter.expect(1005, Answer::Ok).expect(261, Answer::Ok).expect(272);
        SCV_DO(closeByRow(*program, closing, "frmSetup"));
        settleEvents();
        SCV_DO(scriptRan(*program));
        QVERIFY(program->child(QStringLiteral("frmSetup")) == nullptr);
        QCOMPARE(program->isOpen(), closing == 3);
        QCOMPARE(onDisk(*program).header.name, SavedName);
    }

    // Every closing that a window's check stops, its question answered OK:
    // the check says in words what stops it and what to do, asked in front
    // and named; the window stays in front with what was typed and the
    // keyboard in the box to mend; nothing is written and the tournament
    // stays open.
    void aClosingStoppedAtABoxSaysWhatStopsIt_data()
    {
        QTest::addColumn<int>("stop");
        QTest::addColumn<int>("closing");
        for (int s = 0; s < stops().size(); ++s) {
            for (int c = 0; c < closings().size(); ++c)
                QTest::addRow("%s, %s", stops()[s].name, closings()[c].name) << s << c;
        }
    }
    void aClosingStoppedAtABoxSaysWhatStopsIt()
    {
        QFETCH(int, stop);
        QFETCH(int, closing);
        const Stop &held = stops()[stop];
        const std::unique_ptr<ListingProgram> program = standings(held.adjust);
        QVERIFY(program->isOpen());
        program->prompter.reset();
        SCV_DO(writePlayersAsHeld(*program));
        SCV_DO(held.hold(*program));
        auto *window = program->child(QString::fromLatin1(held.window));
        QVERIFY(window);
        SCV_DO(scriptRan(*program));
        // Another window in front, left as it was.
        program->run("mnu_judge");
        QVERIFY(program->child(QStringLiteral("frmJudge2")));
        const QMap<QString, QByteArray> files = filesOf(*program);
        const QString caption = window->windowTitle();

        program->prompter.expect(1005, Answer::Ok);
        for (const auto &[number, answer] : held.asked)
            program->prompter.expect(number, answer);
        program->prompter.expect(0);
        SCV_DO(closings()[closing].close(*program, held.window));
        settleEvents();
        QVERIFY2(program->prompter.verify(), qPrintable(program->problems()));
        const ScriptedPrompter::Shown told = program->prompter.shown().constLast();
        QVERIFY2(told.text.contains(held.named), qPrintable(told.text));
        QVERIFY2(told.text.contains(QStringLiteral("The window stays open")), qPrintable(told.text));
        QCOMPARE(told.title, caption);
        SCV_DO(stoppedAt(*program, held, window, files));
        QVERIFY(program->child(QStringLiteral("frmJudge2")));
    }

    // The window's own button stops at the same box as the window was
    // designed to: the keyboard in the box (with a beep for most), no word;
    // nothing written.
    void itsOwnButtonStopsAsDesigned_data()
    {
        QTest::addColumn<int>("stop");
        QTest::addColumn<QString>("button");
        for (int s = 0; s < stops().size(); ++s) {
            const QString window = QString::fromLatin1(stops()[s].window);
            const QString button = window == u"frmSetup"_s     ? u"Command2"_s
                                   : window == u"cstaff"_s     ? u"cmdSave"_s
                                   : window == u"multievent"_s ? u"Command1"_s
                                                               : QString();
            if (!button.isEmpty())
                QTest::addRow("%s", stops()[s].name) << s << button;
        }
    }
    void itsOwnButtonStopsAsDesigned()
    {
        QFETCH(int, stop);
        QFETCH(QString, button);
        const Stop &held = stops()[stop];
        const std::unique_ptr<ListingProgram> program = standings(held.adjust);
        QVERIFY(program->isOpen());
        program->prompter.reset();
        SCV_DO(writePlayersAsHeld(*program));
        SCV_DO(held.hold(*program));
        auto *window = program->child(QString::fromLatin1(held.window));
        QVERIFY(window);
        SCV_DO(scriptRan(*program));
        const QMap<QString, QByteArray> files = filesOf(*program);
        for (const auto &[number, answer] : held.asked)
            program->prompter.expect(number, answer);
        press(window, button.toLatin1().constData());
        settleEvents();
        SCV_DO(scriptRan(*program));
        SCV_DO(stoppedAt(*program, held, window, files));
    }

    // A command that closes the window first (the event information, the
    // numbers by round and the summary close the report window; the
    // pre-registration import closes every window) stops at the window's
    // check in words, the window in front with the keyboard in the box, and
    // does not open beside it.
    void aCommandClosingTheWindowFirstStopsInWords_data()
    {
        QTest::addColumn<int>("stop");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("opens");
        for (int s = 0; s < stops().size(); ++s) {
            if (qstrcmp(stops()[s].window, "frmZRLFile") != 0)
                continue;
            QTest::addRow("%s, ZRL EDT Information", stops()[s].name) << s << u"mnu_chs"_s << u"cstaff"_s;
            QTest::addRow("%s, Multi Format Select Event", stops()[s].name) << s << u"mnu_evch"_s << u"multievent"_s;
            QTest::addRow("%s, Tournament Summary", stops()[s].name) << s << u"vis_ts"_s << u"tsummary"_s;
        }
    }
    void aCommandClosingTheWindowFirstStopsInWords()
    {
        QFETCH(int, stop);
        QFETCH(QString, command);
        QFETCH(QString, opens);
        const Stop &held = stops()[stop];
        const std::unique_ptr<ListingProgram> program = standings(held.adjust);
        QVERIFY(program->isOpen());
        program->prompter.reset();
        SCV_DO(writePlayersAsHeld(*program));
        SCV_DO(held.hold(*program));
        auto *window = program->child(QString::fromLatin1(held.window));
        QVERIFY(window);
        SCV_DO(scriptRan(*program));
        const QMap<QString, QByteArray> files = filesOf(*program);

        program->prompter.expect(1005, Answer::Ok).expect(0);
        program->run(command.toLatin1().constData());
        settleEvents();
        QVERIFY2(program->prompter.verify(), qPrintable(program->problems()));
        QVERIFY2(program->prompter.shown().constLast().text.contains(held.named),
                 qPrintable(program->prompter.shown().constLast().text));
        QVERIFY(program->child(opens) == nullptr);
        SCV_DO(stoppedAt(*program, held, window, files));
    }

    // Pre-register Players by File closes every window first: the event
    // information whose check stops says so, stays in front with the
    // keyboard in the box, and the import does not open beside it.
    void thePreRegistrationImportStopsAtTheEventInformation()
    {
        ListingProgram program(QString(), SmallSwissEvent()
                                              .sanctioned()
                                              .player(QStringLiteral("Ann"), QStringLiteral("Lee"))
                                              .player(QStringLiteral("Bob"), QStringLiteral("Lee"))
                                              .with([](TournamentHeader &h) { h.formatCode = 5; })
                                              .written());
        QVERIFY2(program.isOpen(), qPrintable(program.problems()));
        program.prompter.reset();
        SCV_DO(typed("mnu_chs", "cstaff", {{"Text9", QStringLiteral("B")}})(program));
        QWidget *window = program.child(QStringLiteral("cstaff"));
        QVERIFY(window);
        const QMap<QString, QByteArray> files = filesOf(program);

        program.prompter.expect(1005, Answer::Ok).expect(0);
        program.run("mnu_pld");
        settleEvents();
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QVERIFY2(program.prompter.shown().constLast().text.contains(u"\"Event City\" takes at least 2"_s),
                 qPrintable(program.prompter.shown().constLast().text));
        QVERIFY(program.child(QStringLiteral("frmSpildisk")) == nullptr);
        QCOMPARE(program.child(QStringLiteral("cstaff")), window);
        QCOMPARE(inFrontOf(program), window);
        QCOMPARE(window->focusWidget(), window->findChild<QWidget *>(QStringLiteral("Text9")));
        QCOMPARE(filesOf(program), files);
    }

    // The local players list holding a row a save does not keep (no
    // membership number): Exit and the main window's close box, its question
    // answered Yes, say why nothing can be saved and what to do, ask for no
    // file, and leave the list in front with the cursor on the row's number;
    // asked again, No lets the program end.
    void theLocalPlayersListWithNothingToSaveSaysWhy_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Exit") << false;
        QTest::newRow("the main window's close box") << true;
    }
    void theLocalPlayersListWithNothingToSaveSaysWhy()
    {
        QFETCH(bool, closeBox);
        const std::unique_ptr<ListingProgram> program = standings();
        QVERIFY(program->isOpen());
        program->prompter.reset();
        program->run("mnu_lcl");
        QWidget *local = program->child(QStringLiteral("frmLocal2"));
        QVERIFY(local);
        program->prompter.expectInput(1449, QStringLiteral("1"));
        press(local, "Command3");
        auto *grid = local->findChild<QTableView *>(QStringLiteral("MSFlexGrid1"));
        QVERIFY(grid);
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, LocalPlayersList::LastNameColumn));
        QTest::keyClick(grid, Qt::Key_L);
        auto *editor = local->findChild<QLineEdit *>(QStringLiteral("Text2"));
        QTRY_VERIFY(editor != nullptr && editor->isVisible());
        QTest::keyClicks(editor, QStringLiteral("ee"));
        QTest::keyClick(editor, Qt::Key_Return);
        SCV_DO(scriptRan(*program));
        const auto close = [&program, closeBox] {
            if (closeBox)
                program->main().close();
            else
                program->run("mnu_exit");
            settleEvents();
        };

        program->prompter.expect(1005, Answer::Yes).expect(0);
        close();
        QVERIFY2(program->prompter.verify(), qPrintable(program->problems()));
        QVERIFY2(program->prompter.shown().constLast().text.startsWith(u"No row of the list can be saved"_s),
                 qPrintable(program->prompter.shown().constLast().text));
        QVERIFY(program->isOpen());
        QVERIFY(program->main().isVisible());
        QCOMPARE(inFrontOf(*program), local);
        QCOMPARE(local->focusWidget(), grid);
        QCOMPARE(grid->currentIndex().row(), 0);
        QCOMPARE(grid->currentIndex().column(), int(LocalPlayersList::NumberColumn));
        program->prompter.reset();

        program->prompter.expect(1005, Answer::No);
        close();
        SCV_DO(scriptRan(*program));
        QVERIFY(!program->isOpen());
        QVERIFY(!program->main().isVisible());
    }
};

SCV_WINDOW_TEST_MAIN(BoxStopsClosingTest)
#include "BoxStopsClosingTest.moc"
