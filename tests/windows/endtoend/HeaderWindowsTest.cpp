// The windows that show and save the tournament's header (Setup, the event
// information, the judges and the electronic reporting window), open side by
// side in the assembled program and driven by real input: a window the
// organiser left as it was shows what another saved and writes none of it
// back, however it is left; what one window holds unsaved (Setup's toggles,
// a format picked) stays in it and never reaches the files through another's
// save; every closing refuses a judge's name the files cannot hold; and on a
// disk that takes no writes these windows open and leave without writing.

#include "windows/endtoend/HeaderScenes.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <cerrno>

using namespace scv;
using namespace scv::test;
using namespace scv::endtoend;

namespace {

using Answer = Prompter::Answer;

// A window left as it was while another saves what it shows.
struct Beside
{
    const char *name;
    // Opens the window left untouched (and types what the window needs
    // beside the header's fields).
    std::function<void(ListingProgram &)> open;
    const char *window;
    // Another window saves.
    std::function<void(ListingProgram &)> otherSaves;
    // The untouched window shows what was saved.
    std::function<void(ListingProgram &)> shows;
    // What the files hold of that save.
    std::function<void(const TournamentData &)> kept;
};

// How the window is left, with what it asks or tells on the way.
struct Leaving
{
    const char *name;
    std::function<void(ListingProgram &, QWidget *window)> leave;
    QList<QPair<int, Answer>> asked = {};
    bool closesTheTournament = false;
};

const QList<Beside> &besides()
{
    static const QList<Beside> table = {
        {"judges", [](ListingProgram &program) { program.run("mnu_judge"); }, "frmJudge2",
         [](ListingProgram &program) {
             eventInformationSaves(program, {{"Text10", member(77)}, {"Text1", SavedJudge}});
         },
         [](ListingProgram &program) {
             QCOMPARE(gridCell(program, 0, 0), member(77));
             QCOMPARE(gridCell(program, 0, 1), SavedJudge);
             // The editor the window opened on the head judge's number shows it too.
             QCOMPARE(boxOf(program, "frmJudge2", "Text2"), member(77));
         },
         [](const TournamentData &files) {
             QCOMPARE(files.header.headJudgeNumber.toString(), member(77));
             QCOMPARE(files.header.headJudgeName, SavedJudge);
         }},
        {"Setup", [](ListingProgram &program) { program.run("mnu_su"); }, "frmSetup",
         [](ListingProgram &program) {
             eventInformationSaves(program, {{"Text3", SavedName}, {"Text6", SavedNumber}});
         },
         [](ListingProgram &program) {
             QCOMPARE(boxOf(program, "frmSetup", "Text3"), SavedName);
             QCOMPARE(boxOf(program, "frmSetup", "Text14"), SavedNumber);
         },
         [](const TournamentData &files) {
             QCOMPARE(files.header.name, SavedName);
             QCOMPARE(files.header.sanctioningNumber, SavedNumber);
         }},
        {"the reporting window", reportWindowReady, "frmZRLFile",
         [](ListingProgram &program) {
             setupSaves(program, {{"Text14", SavedNumber}});
         },
         [](ListingProgram &program) {
             QCOMPARE(boxOf(program, "frmZRLFile", "Text1"), QStringLiteral("01"));
             QCOMPARE(boxOf(program, "frmZRLFile", "Text2"), QStringLiteral("02"));
             QCOMPARE(boxOf(program, "frmZRLFile", "Text3"), QStringLiteral("54321"));
             QVERIFY(childOf<QLabel>(program, "frmZRLFile", "Label2")->text().endsWith(SavedNumber));
             // Chosen again, the window in front shows the number saved.
             QWidget *report = program.child(QStringLiteral("frmZRLFile"));
             program.run("zrl_file");
             QCOMPARE(program.child(QStringLiteral("frmZRLFile")), report);
             QCOMPARE(boxOf(program, "frmZRLFile", "Text3"), QStringLiteral("54321"));
         },
         [](const TournamentData &files) { QCOMPARE(files.header.sanctioningNumber, SavedNumber); }},
    };
    return table;
}

// The ways each window is left, by its own buttons and keys and by the
// commands that close it.
QList<Leaving> leavings(const char *window)
{
    QList<Leaving> ways;
    const auto button = [](const char *name) { return [name](ListingProgram &, QWidget *form) { press(form, name); }; };
    if (qstrcmp(window, "frmJudge2") == 0) {
        ways << Leaving{"Save and Exit", button("cmdSave")} << Leaving{"Cancel", button("cmdCancel")};
    } else if (qstrcmp(window, "frmSetup") == 0) {
        ways << Leaving{"Save and exit", button("Command2"), {{261, Answer::Ok}, {272, Answer::Ok}}}
             << Leaving{"Cancel", button("Command1")}
             << Leaving{"F10",
                        [](ListingProgram &, QWidget *form) { QTest::keyClick(form, Qt::Key_F10); },
                        {{0, Answer::Yes}, {0, Answer::Ok}}};
    } else {
        ways << Leaving{"Make File",
                        [](ListingProgram &program, QWidget *form) {
                            program.prompter.expectFile(reportPath(program)).expect(0);
                            press(form, "Command8");
                            // The window stays; its Exit follows.
                            program.prompter.reset();
                            press(form, "Command2");
                        }}
             << Leaving{"Exit", button("Command2")};
    }
    ways << Leaving{"Escape", [](ListingProgram &, QWidget *form) { pressEscape(form); }}
         << Leaving{"its close box", [window](ListingProgram &program, QWidget *) { closeByItsBox(program, window); }}
         << Leaving{"Close Tournament", [](ListingProgram &program, QWidget *) { program.run("mnu_q"); }, {}, true}
         << Leaving{"Exit", [](ListingProgram &program, QWidget *) { program.run("mnu_exit"); }, {}, true}
         << Leaving{"Update Pro Flags by File",
                    [](ListingProgram &program, QWidget *) {
                        program.prompter.answerFileWhenever(writeText(program, "pro.txt", member(1)));
                        program.run("mnu_upr");
                    },
                    {{964, Answer::No}, {598, Answer::Ok}}};
    return ways;
}

// The Setup window's toggle of the sanctioned row pressed, not saved.
void setupToggledUnsanctioned(ListingProgram &program)
{
    program.run("mnu_su");
    QWidget *setup = program.child(QStringLiteral("frmSetup"));
    QVERIFY(setup);
    press(setup, "SanctToggle");
    QCOMPARE(boxOf(program, "frmSetup", "Text13"), program.main().catalogue().message(179));
    QCOMPARE(program.session().data().header.sanctioned, 1);
}

// Another window saves the header while Setup holds its toggle.
struct HeaderSaver
{
    const char *name;
    std::function<void(ListingProgram &)> save;
    // The command closes Setup with the other windows (and the tournament,
    // when it is closed).
    bool closesSetup = false;
};

const QList<HeaderSaver> &headerSavers()
{
    static const QList<HeaderSaver> table = {
        {"the judges window's Save and Exit",
         [](ListingProgram &program) {
             SCV_DO(typeHeadJudgeEntered(program));
             press(program.child(QStringLiteral("frmJudge2")), "cmdSave");
         }},
        {"the event information's Save and Exit",
         [](ListingProgram &program) {
             eventInformationSaves(program, {{"Text9", QStringLiteral("Bergen")}});
         }},
        {"the numbers by round's Update",
         [](ListingProgram &program) {
             program.run("mnu_evch");
             QWidget *numbers = program.child(QStringLiteral("multievent"));
             QVERIFY(numbers);
             typeInto(numbers, "Text1", QStringLiteral("01-02-00999"));
             typeInto(numbers, "Text2", QStringLiteral("3"));
             press(numbers, "Command1");
             QCOMPARE(onDisk(program).header.multiSanctioned.toNumber(), 1.0);
         }},
        {"the reporting window's Make File with a number typed",
         [](ListingProgram &program) {
             SCV_DO(reportWindowReady(program));
             QWidget *report = program.child(QStringLiteral("frmZRLFile"));
             typeInto(report, "Text3", QStringLiteral("54321"));
             program.prompter.expectFile(reportPath(program)).expect(0);
             press(report, "Command8");
             QCOMPARE(onDisk(program).header.sanctioningNumber, SavedNumber);
         }},
        {"the players window left by Escape",
         [](ListingProgram &program) {
             QWidget *players = playersWindow(program);
             QVERIFY(players);
             pressEscape(players);
         }},
        // The closings ask about Setup's toggle; Cancel drops it.
        {"Update Pro Flags by File with the judges window open",
         [](ListingProgram &program) {
             program.run("mnu_judge");
             program.prompter.answerFileWhenever(writeText(program, "pro.txt", member(1)));
             program.prompter.expect(1005, Answer::Cancel).expect(964, Answer::No).expect(598);
             program.run("mnu_upr");
         },
         true},
        {"Close Tournament with the judges window open",
         [](ListingProgram &program) {
             program.run("mnu_judge");
             program.prompter.expect(1005, Answer::Cancel);
             program.run("mnu_q");
         },
         true},
        {"Exit with the judges window open",
         [](ListingProgram &program) {
             program.run("mnu_judge");
             program.prompter.expect(1005, Answer::Cancel);
             program.run("mnu_exit");
         },
         true},
    };
    return table;
}

// A judge's name with a letter the code page cannot hold, entered in row 1.
const QString &unstorableName()
{
    static const QString name = QStringLiteral("\u0141ukasz Head L3");
    return name;
}

void unstorableJudgeEntered(ListingProgram &program)
{
    program.run("mnu_judge");
    auto *editor = childOf<QLineEdit>(program, "frmJudge2", "Text2");
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Return); // the number as it is: on to the name
    QTest::keyClick(editor, Qt::Key_Delete);
    typeText(editor, unstorableName());
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(gridCell(program, 0, 1), unstorableName());
}

// Internet Upload, and while the program waits for the server the command
// given, held until the upload has ended.
void heldWhileUploading(ListingProgram &program, const char *command)
{
    program.uploader.whileAnswerWaits = [&program, command] {
        program.uploader.whileAnswerWaits = {};
        program.run(command);
    };
    press(program.child(QStringLiteral("frmZRLFile")), "Command1");
    settleEvents();
}

// The cell of an open listing window that names the player, or nothing.
QString listedWithName(ListingProgram &program, const char *window, const QString &name)
{
    QWidget *form = program.child(QString::fromLatin1(window));
    auto *grid = form ? form->findChild<QTableWidget *>(QStringLiteral("Grid1")) : nullptr;
    if (!grid)
        return {};
    for (int row = 0; row < grid->rowCount(); ++row)
        for (int column = 0; column < grid->columnCount(); ++column)
            if (const QTableWidgetItem *cell = grid->item(row, column); cell && cell->text().contains(name))
                return cell->text();
    return {};
}

// Pairings by Table of the round the picker offers first.
void pairingsByTableShown(ListingProgram &program)
{
    program.run("vis_program1");
    QWidget *picker = program.child(QStringLiteral("frmWR"));
    QVERIFY(picker != nullptr);
    press(picker, "Command1");
    settleEvents();
    QVERIFY(program.child(QStringLiteral("frmM1")) != nullptr);
}

// The files as they hold the records, read without the organiser's default
// country filling anything.
TournamentData asWritten(const ListingProgram &program)
{
    LoadOptions options;
    options.writeBack = false;
    const Result<TournamentData> read =
        TournamentFiles(program.assembly->context().codec)
            .loadAll(program.folders.dataFolder() + QLatin1Char('/'), QStringLiteral("LIST"), options);
    return read ? read.value() : TournamentData{};
}

} // namespace

class HeaderWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    // Another window saves what an untouched window shows: the untouched
    // window shows it, and however it is left it writes none of its opening
    // copy back; the files keep the other window's save, and the judges
    // window left as it was writes no judge file.
    void anUntouchedWindowKeepsWhatAnotherSaved_data()
    {
        QTest::addColumn<int>("beside");
        QTest::addColumn<int>("way");
        for (int b = 0; b < besides().size(); ++b) {
            const QList<Leaving> ways = leavings(besides()[b].window);
            for (int w = 0; w < ways.size(); ++w)
                QTest::addRow("%s left by %s", besides()[b].name, ways[w].name) << b << w;
        }
    }
    void anUntouchedWindowKeepsWhatAnotherSaved()
    {
        QFETCH(int, beside);
        QFETCH(int, way);
        const Beside &scene = besides()[beside];
        const Leaving leaving = leavings(scene.window)[way];
        const std::unique_ptr<ListingProgram> program = standings();
        QVERIFY(program->isOpen());
        SCV_DO(writePlayersAsHeld(*program));
        SCV_DO(scene.open(*program));
        QWidget *window = program->child(QString::fromLatin1(scene.window));
        QVERIFY(window);
        const QByteArray judges = fileBytes(*program, "judg.dat");
        SCV_DO(scene.otherSaves(*program));
        SCV_DO(scriptRan(*program));
        SCV_DO(scene.shows(*program));
        SCV_DO(scene.kept(onDisk(*program)));

        for (const auto &[number, answer] : leaving.asked)
            program->prompter.expect(number, answer);
        {
            const WritesCounted judgeFile(QStringLiteral("judg.dat"));
            SCV_DO(leaving.leave(*program, window));
            settleEvents();
            QCOMPARE(judgeFile.writes, 0);
        }
        SCV_DO(scriptRan(*program));
        QVERIFY(program->child(QString::fromLatin1(scene.window)) == nullptr);
        QCOMPARE(program->isOpen(), !leaving.closesTheTournament);
        const TournamentData files = onDisk(*program);
        SCV_DO(scene.kept(files));
        QCOMPARE(fileBytes(*program, "judg.dat"), judges);
        if (program->isOpen()) {
            QCOMPARE(recordsUnlikeFiles(program->session()), QStringList());
            const std::unique_ptr<ListingProgram> reopened = reopenedCopy(*program);
            QVERIFY(reopened->isOpen());
            SCV_DO(scene.kept(reopened->session().data()));
        }
        if (qstrcmp(leaving.name, "Make File") == 0) {
            QFile report(reportPath(*program));
            QVERIFY(report.open(QIODevice::ReadOnly));
            QVERIFY(report.readAll().contains(SavedNumber.toLatin1()));
        }
    }

    // The reverse orders: a window saves while the event information (or
    // Setup) is open and left as it was; it shows the save, and its own
    // Save and Exit of something else keeps it.
    void theEventInformationAndSetupKeepWhatAnotherSaved()
    {
        // The judges window saves a head judge beside the event information.
        {
            const std::unique_ptr<ListingProgram> program = standings();
            SCV_DO(writePlayersAsHeld(*program));
            program->run("mnu_chs");
            SCV_DO(typeHeadJudgeEntered(*program));
            press(program->child(QStringLiteral("frmJudge2")), "cmdSave");
            settleEvents();
            SCV_DO(scriptRan(*program));
            QCOMPARE(boxOf(*program, "cstaff", "Text1"), SavedJudge);
            const QString judgeNumber = onDisk(*program).header.headJudgeNumber.toString();
            QCOMPARE(boxOf(*program, "cstaff", "Text10"), judgeNumber);
            SCV_DO(eventInformationSaves(*program, {{"Text9", QStringLiteral("Bergen")}}));
            const TournamentData files = onDisk(*program);
            QCOMPARE(files.header.headJudgeName, SavedJudge);
            QCOMPARE(files.header.headJudgeNumber.toString(), judgeNumber);
            QCOMPARE(files.header.city, QStringLiteral("Bergen"));
        }
        // Setup saves a name beside the event information, which saves a city.
        {
            const std::unique_ptr<ListingProgram> program = standings();
            SCV_DO(writePlayersAsHeld(*program));
            program->run("mnu_chs");
            SCV_DO(setupSaves(*program, {{"Text3", SavedName}}));
            SCV_DO(scriptRan(*program));
            QCOMPARE(boxOf(*program, "cstaff", "Text3"), SavedName);
            SCV_DO(eventInformationSaves(*program, {{"Text9", QStringLiteral("Bergen")}}));
            const TournamentData files = onDisk(*program);
            QCOMPARE(files.header.name, SavedName);
            QCOMPARE(files.header.city, QStringLiteral("Bergen"));
        }
        // The reporting window saves a number beside Setup and the event
        // information; both show it, and their saves keep it.
        {
            const std::unique_ptr<ListingProgram> program = standings();
            SCV_DO(writePlayersAsHeld(*program));
            program->run("mnu_chs");
            program->run("mnu_su");
            SCV_DO(reportWindowReady(*program));
            typeInto(program->child(QStringLiteral("frmZRLFile")), "Text3", QStringLiteral("54321"));
            program->prompter.expectFile(reportPath(*program)).expect(0);
            press(program->child(QStringLiteral("frmZRLFile")), "Command8");
            SCV_DO(scriptRan(*program));
            QCOMPARE(onDisk(*program).header.sanctioningNumber, SavedNumber);
            QCOMPARE(boxOf(*program, "frmSetup", "Text14"), SavedNumber);
            QCOMPARE(boxOf(*program, "cstaff", "Text6"), SavedNumber);
            SCV_DO(setupSaves(*program, {{"Text3", SavedName}}));
            SCV_DO(eventInformationSaves(*program, {{"Text9", QStringLiteral("Bergen")}}));
            const TournamentData files = onDisk(*program);
            QCOMPARE(files.header.sanctioningNumber, SavedNumber);
            QCOMPARE(files.header.name, SavedName);
            QCOMPARE(files.header.city, QStringLiteral("Bergen"));
        }
    }

    // Setup's sanctioned toggle pressed and not saved: another window's save
    // of the header writes the header as saved, never the toggle; a closing
    // asks about it, and Cancel drops it; Setup keeps its toggle until Cancel
    // or F10, which drop it and write nothing.
    void setupsUnsavedToggleStaysInSetup_data()
    {
        QTest::addColumn<int>("saver");
        QTest::addColumn<bool>("f10");
        for (int s = 0; s < headerSavers().size(); ++s) {
            const HeaderSaver &saver = headerSavers()[s];
            if (saver.closesSetup) {
                QTest::addRow("%s", saver.name) << s << false;
                continue;
            }
            QTest::addRow("%s, then Setup's Cancel", saver.name) << s << false;
            QTest::addRow("%s, then F10 in Setup", saver.name) << s << true;
        }
    }
    void setupsUnsavedToggleStaysInSetup()
    {
        QFETCH(int, saver);
        QFETCH(bool, f10);
        const HeaderSaver &other = headerSavers()[saver];
        const std::unique_ptr<ListingProgram> program = standings();
        SCV_DO(writePlayersAsHeld(*program));
        SCV_DO(setupToggledUnsanctioned(*program));
        SCV_DO(other.save(*program));
        settleEvents();
        SCV_DO(scriptRan(*program));
        QCOMPARE(onDisk(*program).header.sanctioned, 1);
        QCOMPARE(onDisk(*program).header.matchPointSystem, 1);
        if (other.closesSetup) {
            QVERIFY(program->child(QStringLiteral("frmSetup")) == nullptr);
            if (program->isOpen())
                QCOMPARE(program->session().data().header.sanctioned, 1);
            return;
        }
        QCOMPARE(program->session().data().header.sanctioned, 1);
        QCOMPARE(boxOf(*program, "frmSetup", "Text13"), program->main().catalogue().message(179));
        QWidget *setup = program->child(QStringLiteral("frmSetup"));
        QVERIFY(setup);
        if (f10) {
            program->prompter.expect(0, Answer::Yes).expect(0);
            QTest::keyClick(setup, Qt::Key_F10);
        } else {
            press(setup, "Command1");
        }
        settleEvents();
        SCV_DO(scriptRan(*program));
        QVERIFY(program->child(QStringLiteral("frmSetup")) == nullptr);
        QCOMPARE(program->session().data().header.sanctioned, 1);
        QCOMPARE(onDisk(*program).header.sanctioned, 1);
        QCOMPARE(recordsUnlikeFiles(program->session()), QStringList());
    }

    // A format picked in the event information stays in it: the judges
    // window's save meanwhile writes the format saved, and Cancel drops the
    // pick; picked again and saved, it is written.
    void aPickedFormatWaitsForTheEventInformationsSave()
    {
        const std::unique_ptr<ListingProgram> program = standings();
        SCV_DO(writePlayersAsHeld(*program));
        program->run("mnu_chs");
        QWidget *info = program->child(QStringLiteral("cstaff"));
        QVERIFY(info);
        auto *formats = childOf<QListWidget>(*program, "cstaff", "List2");
        const auto pick = [&](int code) {
            for (int row = 0; row < formats->count(); ++row) {
                if (formats->item(row)->data(Qt::UserRole).toInt() == code)
                    doubleClickLine(formats, row);
            }
        };
        const int saved = program->session().data().header.formatCode;
        QCOMPARE(saved, 5);
        SCV_DO(pick(16));
        QCOMPARE(boxOf(*program, "cstaff", "Text20"), QStringLiteral("16"));
        QCOMPARE(program->session().data().header.formatCode, saved);
        SCV_DO(typeHeadJudgeEntered(*program));
        press(program->child(QStringLiteral("frmJudge2")), "cmdSave");
        settleEvents();
        SCV_DO(scriptRan(*program));
        QCOMPARE(onDisk(*program).header.formatCode, saved);
        QCOMPARE(boxOf(*program, "cstaff", "Text20"), QStringLiteral("16"));
        press(info, "cmdCancel");
        settleEvents();
        QCOMPARE(program->session().data().header.formatCode, saved);
        SCV_DO(eventInformationSaves(*program, {{"Text9", QStringLiteral("Bergen")}}));
        QCOMPARE(onDisk(*program).header.formatCode, saved);
        QCOMPARE(onDisk(*program).header.headJudgeName, SavedJudge);

        program->run("mnu_chs");
        info = program->child(QStringLiteral("cstaff"));
        formats = childOf<QListWidget>(*program, "cstaff", "List2");
        SCV_DO(pick(16));
        press(info, "cmdSave");
        settleEvents();
        SCV_DO(scriptRan(*program));
        QCOMPARE(onDisk(*program).header.formatCode, 16);
        QCOMPARE(onDisk(*program).header.city, QStringLiteral("Bergen"));
        QCOMPARE(recordsUnlikeFiles(program->session()), QStringList());
    }

    // A clan-code format picked with Setup open: the options it resets
    // (asked, OK) close Setup, whose closing takes back nothing, and the
    // event information's save writes the format with its options reset.
    void aFormatsResetOptionsAreSavedWithSetupOpen()
    {
        const std::unique_ptr<ListingProgram> program = standings([](TournamentData &d) {
            reportableWithProFlags(d);
            d.header.formatCode = 79;
            d.header.tiebreakerSystem = 2;
        });
        QVERIFY(program->isOpen());
        program->run("mnu_su");
        QVERIFY(program->child(QStringLiteral("frmSetup")));
        program->run("mnu_chs");
        QWidget *info = program->child(QStringLiteral("cstaff"));
        auto *formats = childOf<QListWidget>(*program, "cstaff", "List2");
        program->prompter.expect(1515, Answer::Ok);
        for (int row = 0; row < formats->count(); ++row) {
            if (formats->item(row)->data(Qt::UserRole).toInt() == 76)
                doubleClickLine(formats, row);
        }
        settleEvents();
        SCV_DO(scriptRan(*program));
        QVERIFY(program->child(QStringLiteral("frmSetup")) == nullptr);
        QCOMPARE(program->session().data().header.useProFlag, 1);
        press(info, "cmdSave");
        settleEvents();
        SCV_DO(scriptRan(*program));
        QVERIFY(program->child(QStringLiteral("cstaff")) == nullptr);
        const TournamentData files = onDisk(*program);
        QCOMPARE(files.header.formatCode, 76);
        QCOMPARE(files.header.useClanCodes, 1);
        QCOMPARE(files.header.useProFlag, 0);
        QCOMPARE(program->session().data().header, files.header);
    }

    // A judge's name the code page cannot hold: every closing refuses it as
    // Close Tournament does, naming the column, before any window closes;
    // the window stays in front with the cell current and the grid holding
    // the focus, nothing written. Corrected, the closing goes on.
    void everyClosingRefusesAJudgeTheFilesCannotHold_data()
    {
        QTest::addColumn<QString>("closing");
        for (const char *closing :
             {"Close Tournament", "Exit", "the main window's close box", "Exit held while an upload waits"})
            QTest::newRow(closing) << QString::fromLatin1(closing);
    }
    void everyClosingRefusesAJudgeTheFilesCannotHold()
    {
        QFETCH(QString, closing);
        const std::unique_ptr<ListingProgram> program = standings();
        SCV_DO(writePlayersAsHeld(*program));
        SCV_DO(unstorableJudgeEntered(*program));
        auto *judges = program->child<FormBase>(QStringLiteral("frmJudge2"));
        auto *grid = childOf<QTableWidget>(*program, "frmJudge2", "Grid1");
        const QByteArray header = fileBytes(*program, "fast.dat");
        const QByteArray judgeFile = fileBytes(*program, "judg.dat");
        if (closing.startsWith(QLatin1String("Exit held"))) {
            SCV_DO(reportWindowReady(*program));
            program->prompter.expect(0).expect(236).expect(0);
        }
        program->prompter.expect(0);
        if (closing == QLatin1String("Close Tournament"))
            program->run("mnu_q");
        else if (closing == QLatin1String("Exit"))
            program->run("mnu_exit");
        else if (closing.startsWith(QLatin1String("Exit held")))
            heldWhileUploading(*program, "mnu_exit");
        else
            program->main().close();
        settleEvents();
        QVERIFY2(program->prompter.verify(), qPrintable(program->problems()));
        const QString heading = grid->horizontalHeaderItem(1)->text();
        const QString told = program->prompter.shown().constLast().text;
        QVERIFY2(told.startsWith(heading + QStringLiteral(": \"") + unstorableName() + u'"'), qPrintable(told));
        program->prompter.reset();
        QVERIFY(program->isOpen());
        QVERIFY(program->main().isVisible());
        QCOMPARE(program->main().mdiArea()->activeSubWindow()->widget(), judges);
        QCOMPARE(grid->currentRow(), 0);
        QCOMPARE(grid->currentColumn(), 1);
        QCOMPARE(judges->focusWidget(), grid);
        QCOMPARE(grid->item(0, 1)->text(), unstorableName());
        QCOMPARE(fileBytes(*program, "fast.dat"), header);
        QCOMPARE(fileBytes(*program, "judg.dat"), judgeFile);

        // Corrected, Close Tournament goes on and saves the judge.
        auto *editor = childOf<QLineEdit>(*program, "frmJudge2", "Text2");
        QTest::keyClick(grid, Qt::Key_Return);
        QVERIFY(editor->isVisible());
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("Lukasz Head L3"));
        QTest::keyClick(editor, Qt::Key_Return);
        program->run("mnu_q");
        settleEvents();
        SCV_DO(scriptRan(*program));
        QVERIFY(!program->isOpen());
        QCOMPARE(onDisk(*program).header.headJudgeName, QStringLiteral("Lukasz Head L3"));
    }

    // The header's MultiSanctioned changes only by the numbers-by-round
    // window's Update: the window opened on a numbers file the header does
    // not name, and a report made while the header names a file that is
    // gone, leave it as saved, and the saves of other windows beside them
    // write it as it was.
    void multiSanctionedStaysAsSavedBesideOtherSaves_data()
    {
        QTest::addColumn<bool>("report");
        QTest::newRow("the numbers by round open on a file") << false;
        QTest::newRow("a report made without the file") << true;
    }
    void multiSanctionedStaysAsSavedBesideOtherSaves()
    {
        QFETCH(bool, report);
        const std::unique_ptr<ListingProgram> program = standings([report](TournamentData &d) {
            reportableWithProFlags(d);
            d.header.multiSanctioned = FileVariant::fromNumber(report ? 1 : 0);
        });
        QVERIFY(program->isOpen());
        SCV_DO(writePlayersAsHeld(*program));
        const double saved = report ? 1 : 0;
        const QString numbers = program->session().data().files.eventNumbers;
        if (report) {
            QVERIFY(QFile::remove(numbers));
            SCV_DO(reportWindowReady(*program));
            program->prompter.expectFile(reportPath(*program)).expect(0);
            press(program->child(QStringLiteral("frmZRLFile")), "Command8");
        } else {
            QFile file(numbers);
            QVERIFY(file.open(QIODevice::WriteOnly));
            for (int line = 1; line <= program->session().data().header.rounds + 1; ++line)
                file.write(line == 1 ? "\"01-02-00999\"\r\n" : "\"01-02-12345\"\r\n");
            file.close();
            program->run("mnu_evch");
            QVERIFY(program->child(QStringLiteral("multievent")));
        }
        SCV_DO(scriptRan(*program));
        QCOMPARE(program->session().data().header.multiSanctioned.toNumber(), saved);
        SCV_DO(eventInformationSaves(*program, {{"Text9", QStringLiteral("Bergen")}}));
        SCV_DO(setupSaves(*program, {{"Text3", SavedName}}));
        SCV_DO(scriptRan(*program));
        const TournamentData files = onDisk(*program);
        QCOMPARE(files.header.city, QStringLiteral("Bergen"));
        QCOMPARE(files.header.name, SavedName);
        QCOMPARE(files.header.multiSanctioned.toNumber(), saved);
        QCOMPARE(program->session().data().header.multiSanctioned.toNumber(), saved);
    }

    // The reporting window opened beside the numbers by round: the numbers'
    // Update that makes the event multi-format shows in the reporting
    // window's caption of the numbers, and in its number boxes, as the window
    // opened anew shows them.
    void theReportWindowFollowsTheNumbersByRound()
    {
        const std::unique_ptr<ListingProgram> program = standings();
        QVERIFY(program->isOpen());
        SCV_DO(writePlayersAsHeld(*program));
        program->run("mnu_evch");
        QWidget *numbers = program->child(QStringLiteral("multievent"));
        QVERIFY(numbers);
        SCV_DO(reportWindowReady(*program));
        QVERIFY(program->child(QStringLiteral("multievent")) == numbers);
        const auto caption = [&program] {
            const auto *label = childOf<QLabel>(*program, "frmZRLFile", "Label2");
            return label != nullptr ? label->text() : QStringLiteral("<no caption>");
        };
        const QString single = caption();
        QVERIFY(!childOf<QLineEdit>(*program, "frmZRLFile", "Text3")->isReadOnly());

        typeInto(numbers, "Text1", QStringLiteral("01-02-00999"));
        typeInto(numbers, "Text2", QStringLiteral("3"));
        press(numbers, "Command1");
        settleEvents();
        SCV_DO(scriptRan(*program));
        QCOMPARE(onDisk(*program).header.multiSanctioned.toNumber(), 1.0);
        const QString followed = caption();
        QVERIFY2(followed != single && followed.contains(QStringLiteral(", 01-02-00999")), qPrintable(followed));
        for (const char *part : {"Text1", "Text2", "Text3"})
            QVERIFY(childOf<QLineEdit>(*program, "frmZRLFile", part)->isReadOnly());

        // The window opened anew shows the same.
        press(program->child(QStringLiteral("frmZRLFile")), "Command2");
        settleEvents();
        QTRY_VERIFY(program->child(QStringLiteral("frmZRLFile")) == nullptr);
        program->run("zrl_file");
        QVERIFY(program->child(QStringLiteral("frmZRLFile")));
        QCOMPARE(caption(), followed);
        SCV_DO(scriptRan(*program));
    }

    // A tournament whose folder takes no writes: the judges window, Setup,
    // the event information and the reporting window open and leave every
    // way without a write and without a refusal (Setup's Save and exit and
    // the event information's Save and Exit of nothing changed included),
    // and Make File makes the report.
    void onAFolderThatTakesNoWritesTheWindowsOpenAndLeave()
    {
        // The settings as Setup saves them for a sanctioned event, so that
        // its Save and exit of nothing changed has nothing to write.
        const std::unique_ptr<ListingProgram> program = standings([](TournamentData &d) {
            reportableWithProFlags(d);
            d.header.gameWinPoints = d.header.gameDrawPoints = d.header.gameLossPoints = 0;
            d.header.byePoints = 3;
            d.roundStatus.maxPlayers = 64;
        });
        QVERIFY(program->isOpen());
        SCV_DO(writePlayersAsHeld(*program));
        SCV_DO(scriptRan(*program));
        const QMap<QString, QByteArray> files = folderSnapshot(program->folders.dataFolder());
        const ReadOnlyFolder readOnly(program->folders.dataFolder());
        const QList<QPair<const char *, QList<const char *>>> windows = {
            {"frmJudge2", {"cmdSave", "cmdCancel", "Escape", "close box"}},
            {"frmSetup", {"Command2", "Command1", "Escape", "close box"}},
            {"cstaff", {"cmdSave", "cmdCancel", "Escape", "close box"}},
            {"frmZRLFile", {"Command2", "Escape", "close box"}},
        };
        const QMap<QString, const char *> commands = {{QStringLiteral("frmJudge2"), "mnu_judge"},
                                                      {QStringLiteral("frmSetup"), "mnu_su"},
                                                      {QStringLiteral("cstaff"), "mnu_chs"},
                                                      {QStringLiteral("frmZRLFile"), "zrl_file"}};
        for (const auto &[window, ways] : windows) {
            for (const char *way : ways) {
                qInfo() << window << way;
                program->run(commands.value(QString::fromLatin1(window)));
                QWidget *form = program->child(QString::fromLatin1(window));
                QVERIFY(form);
                // Setup's Save and exit of nothing changed carries out the
                // request without a write (the tournament is over).
                if (qstrcmp(window, "frmSetup") == 0 && qstrcmp(way, "Command2") == 0)
                    program->prompter.expect(261, Answer::Ok).expect(272);
                if (qstrcmp(way, "Escape") == 0)
                    pressEscape(form);
                else if (qstrcmp(way, "close box") == 0)
                    closeByItsBox(*program, window);
                else
                    press(form, way);
                settleEvents();
                SCV_DO(scriptRan(*program));
                QVERIFY(program->child(QString::fromLatin1(window)) == nullptr);
                QCOMPARE(folderSnapshot(program->folders.dataFolder()), files);
            }
        }
        SCV_DO(reportWindowReady(*program));
        program->prompter.expectFile(reportPath(*program)).expect(0);
        press(program->child(QStringLiteral("frmZRLFile")), "Command8");
        SCV_DO(scriptRan(*program));
        QFile report(reportPath(*program));
        QVERIFY(report.open(QIODevice::ReadOnly));
        QVERIFY(report.readAll().contains("01-02-12345"));
        QCOMPARE(folderSnapshot(program->folders.dataFolder()), files);
    }

    // A player without a country, in a tournament opened while the
    // organiser had no default country: the event information's save sets
    // one (its country). The open pairings show the player with it at once,
    // as a reopening would; the players window's next save writes it, and
    // the tournament opens again with what the pairings showed. A save the
    // disk refuses sets nothing and fills nothing.
    void aPlayerWithoutACountryTakesTheDefaultTheEventInformationSets_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::addRow("saved") << false;
        QTest::addRow("refused by the disk") << true;
    }
    void aPlayerWithoutACountryTakesTheDefaultTheEventInformationSets()
    {
        QFETCH(bool, refused);
        const std::unique_ptr<ListingProgram> program = standings([](TournamentData &d) {
            reportableWithProFlags(d);
            d.header.useCountryCodes = 1;
            d.players[1].country.clear();
        });
        QVERIFY(program->isOpen());
        SCV_DO(scriptRan(*program));
        const QString name = program->session().data().players[1].displayName;
        QCOMPARE(program->assembly->context().localSettings.defaultCountry(), QString());
        QCOMPARE(program->session().data().players[1].country, QString());
        SCV_DO(pairingsByTableShown(*program));
        SCV_DO(scriptRan(*program));
        const QString before = listedWithName(*program, "frmM1", name);
        QVERIFY2(before.endsWith(QStringLiteral("[]")), qPrintable(name + QStringLiteral(": ") + before));

        if (refused) {
            const QMap<QString, QByteArray> files = folderSnapshot(program->folders.dataFolder());
            AtomicFileWriter::setStepSeam([](AtomicFileWriter::Step step, const QString &path) {
                return step == AtomicFileWriter::Step::Create && path.contains(QLatin1String("fast")) ? ENOSPC : 0;
            });
            const auto seamGone = qScopeGuard([] { AtomicFileWriter::setStepSeam({}); });
            program->run("mnu_chs");
            QWidget *info = program->child(QStringLiteral("cstaff"));
            QVERIFY(info);
            SCV_DO(typeInto(info, "Text9", QStringLiteral("Bergen")));
            program->prompter.expect(0);
            press(info, "cmdSave");
            settleEvents();
            SCV_DO(scriptRan(*program));
            QVERIFY(program->child(QStringLiteral("cstaff")) != nullptr);
            QCOMPARE(program->assembly->context().localSettings.defaultCountry(), QString());
            QCOMPARE(program->session().data().players[1].country, QString());
            QVERIFY(listedWithName(*program, "frmM1", name).endsWith(QStringLiteral("[]")));
            QCOMPARE(folderSnapshot(program->folders.dataFolder()), files);
            return;
        }
        SCV_DO(eventInformationSaves(*program, {{"Text9", QStringLiteral("Bergen")}}));
        SCV_DO(scriptRan(*program));
        QCOMPARE(program->assembly->context().localSettings.defaultCountry(), QStringLiteral("US"));
        // Shown at once as a reopening shows it; nothing written for it.
        QCOMPARE(program->session().data().players[1].country, QStringLiteral("US"));
        QCOMPARE(asWritten(*program).players[1].country, QString());
        const QString shown = listedWithName(*program, "frmM1", name);
        QVERIFY2(shown.endsWith(QStringLiteral("[USA]")), qPrintable(shown));

        // Another player's first name changed in the players window and saved.
        QWidget *players = playersWindow(*program);
        QVERIFY(players != nullptr);
        press(players, "Option1");
        auto *list = players->findChild<QListWidget *>(QStringLiteral("List1"));
        QVERIFY(list != nullptr);
        int row = 0;
        while (row < list->count() && list->item(row)->data(Qt::UserRole).toInt() != 3)
            ++row;
        QVERIFY(row < list->count());
        doubleClickLine(list, row);
        typeInto(players, "Text2", QStringLiteral("Ivan"));
        press(players, "Command1");
        settleEvents();
        SCV_DO(scriptRan(*program));
        QCOMPARE(onDisk(*program).players[3].firstName, QStringLiteral("Ivan"));
        // The players file holds the country the pairings showed, and the
        // tournament opens again with it.
        QCOMPARE(asWritten(*program).players[1].country, QStringLiteral("US"));
        QCOMPARE(onDisk(*program).players[1].country, QStringLiteral("US"));
        QCOMPARE(recordsUnlikeFiles(program->session()), QStringList());
        const std::unique_ptr<ListingProgram> reopened = reopenedCopy(*program);
        QVERIFY(reopened->isOpen());
        QCOMPARE(reopened->session().data().players[1].country, QStringLiteral("US"));
        SCV_DO(pairingsByTableShown(*reopened));
        QCOMPARE(listedWithName(*reopened, "frmM1", name), listedWithName(*program, "frmM1", name));
    }
};

SCV_WINDOW_TEST_MAIN(HeaderWindowsTest)
#include "HeaderWindowsTest.moc"
