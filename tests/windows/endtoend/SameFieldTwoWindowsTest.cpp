// Two windows open side by side that change the same field, in the assembled
// program and driven by real input: one window's box is typed, the other
// window types the same field and saves, then the first saves. It does not
// replace the other's save without a word: it says so, naming both values,
// and the organiser chooses. Yes saves what was typed over it, No keeps the
// other's save, Cancel saves nothing and keeps the window with what was
// typed. The fields: the head judge (the judges window and the event
// information), the tournament's name (Setup and the event information), the
// sanctioning number (Setup and the reporting window), and a player's last
// name (the players window and the team window), each pair in both orders.

#include "common/SavedMeanwhile.h"
#include "windows/endtoend/HeaderScenes.h"

#include <QListWidget>

using namespace scv;
using namespace scv::test;
using namespace scv::endtoend;

namespace {

using Answer = Prompter::Answer;

// One window's part: it is opened, the field typed (not saved), and saved.
struct Side
{
    const char *name;
    const char *form;
    std::function<void(ListingProgram &)> open;
    std::function<void(ListingProgram &, const QString &)> type;
    std::function<void(ListingProgram &)> save;
    // What the window shows of the field.
    std::function<QString(ListingProgram &)> shows;
    // The window stays open after a save that completed.
    bool staysAfterSave = false;
};

struct Field
{
    const char *name;
    std::function<std::unique_ptr<ListingProgram>()> program;
    std::function<QString(const TournamentData &)> held;
    QString mine;
    QString theirs;
    Side first;
    Side second;
};

void typeIn(ListingProgram &program, const char *form, const char *box, const QString &text)
{
    QWidget *window = program.child(QString::fromLatin1(form));
    QVERIFY2(window, form);
    auto *edit = window->findChild<QLineEdit *>(QString::fromLatin1(box));
    QVERIFY2(edit, box);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void pressIn(ListingProgram &program, const char *form, const char *button)
{
    press(program.child(QString::fromLatin1(form)), button);
    settleEvents();
}

std::unique_ptr<ListingProgram> headerFixture()
{
    return standings([](TournamentData &d) {
        reportableWithProFlags(d);
        d.header.headJudgeNumber = FileVariant::fromNumber(member(77).toDouble());
        d.header.headJudgeName = QStringLiteral("Hedda Head L3");
    });
}

Side judgesWindow()
{
    return {"the judges window",
            "frmJudge2",
            [](ListingProgram &program) { program.run("mnu_judge"); },
            [](ListingProgram &program, const QString &name) {
                auto *editor = childOf<QLineEdit>(program, "frmJudge2", "Text2");
                QVERIFY(editor);
                // Row 1's number as it is, then its name typed anew.
                QTest::keyClick(editor, Qt::Key_Return);
                QTest::keyClick(editor, Qt::Key_Delete);
                QTest::keyClicks(editor, name);
                QTest::keyClick(editor, Qt::Key_Return);
            },
            [](ListingProgram &program) { pressIn(program, "frmJudge2", "cmdSave"); },
            [](ListingProgram &program) { return gridCell(program, 0, 1); }};
}

Side eventInformation(const char *box)
{
    return {"the event information",
            "cstaff",
            [](ListingProgram &program) { program.run("mnu_chs"); },
            [box](ListingProgram &program, const QString &text) { typeIn(program, "cstaff", box, text); },
            [](ListingProgram &program) {
                // The fixture's event date may lie in another year than the machine's.
                program.prompter.answerWhenever(649, Answer::Ok);
                pressIn(program, "cstaff", "cmdSave");
            },
            [box](ListingProgram &program) { return boxOf(program, "cstaff", box); }};
}

Side setup(const char *box)
{
    return {"Setup",
            "frmSetup",
            [](ListingProgram &program) { program.run("mnu_su"); },
            [box](ListingProgram &program, const QString &text) { typeIn(program, "frmSetup", box, text); },
            [](ListingProgram &program) {
                // The fixture's rounds are all played.
                program.prompter.answerWhenever(261, Answer::Ok).answerWhenever(272, Answer::Ok);
                pressIn(program, "frmSetup", "Command2");
            },
            [box](ListingProgram &program) { return boxOf(program, "frmSetup", box); }};
}

Side reportingWindow()
{
    return {"the reporting window",
            "frmZRLFile",
            reportWindowReady,
            [](ListingProgram &program, const QString &number) {
                typeIn(program, "frmZRLFile", "Text3", number.section(u'-', 2));
            },
            [](ListingProgram &program) {
                // Make File saves the number typed first; the report made is told.
                program.prompter.answerFileWhenever(reportPath(program)).answerWhenever(0, Answer::Ok);
                pressIn(program, "frmZRLFile", "Command8");
            },
            [](ListingProgram &program) {
                return QStringList{boxOf(program, "frmZRLFile", "Text1"), boxOf(program, "frmZRLFile", "Text2"),
                                   boxOf(program, "frmZRLFile", "Text3")}
                    .join(u'-');
            },
            true};
}

// Cy Hart, player 3 of the team fixture, picked by his number.
Side playersWindow()
{
    return {"the players window",
            "frmSpillere",
            [](ListingProgram &program) {
                QWidget *players = endtoend::playersWindow(program);
                QVERIFY(players);
                typeInto(players, "Text1", QStringLiteral("3"));
                QCOMPARE(boxOf(program, "frmSpillere", "Text2"), QStringLiteral("Cy"));
            },
            [](ListingProgram &program, const QString &name) { typeIn(program, "frmSpillere", "Text10", name); },
            [](ListingProgram &program) {
                QTest::keyClick(childOf<QLineEdit>(program, "frmSpillere", "Text10"), Qt::Key_Return);
                settleEvents();
            },
            [](ListingProgram &program) { return boxOf(program, "frmSpillere", "Text10"); },
            true};
}

// Cy Hart picked by his seat line.
Side teamWindow()
{
    return {"the team window",
            "frmTeam3",
            [](ListingProgram &program) {
                QVERIFY(endtoend::teamWindow(program));
                auto *seats = teamChild<QListWidget>(program, "List1");
                doubleClickLine(seats, rowEnding(seats, QStringLiteral("Hart, Cy")));
                QCOMPARE(boxOf(program, "frmTeam3", "Text2"), QStringLiteral("Cy"));
            },
            [](ListingProgram &program, const QString &name) { typeIn(program, "frmTeam3", "Text3", name); },
            [](ListingProgram &program) {
                program.prompter.answerWhenever(723, Answer::Ok);
                pressIn(program, "frmTeam3", "Command3");
            },
            [](ListingProgram &program) { return boxOf(program, "frmTeam3", "Text3"); },
            true};
}

const QList<Field> &fields()
{
    static const QList<Field> table = [] {
        const auto headJudge = [](const TournamentData &d) { return d.header.headJudgeName; };
        const auto name = [](const TournamentData &d) { return d.header.name; };
        const auto number = [](const TournamentData &d) { return d.header.sanctioningNumber; };
        const auto lastName = [](const TournamentData &d) { return d.players[3].lastName; };
        const QString rena = QStringLiteral("Rena Head L3");
        const QString other = QStringLiteral("Other Head L2");
        const QString harbour = QStringLiteral("Harbour Open");
        const QString autumn = QStringLiteral("Autumn Open");
        const QString eleven = QStringLiteral("01-02-11111");
        const QString twenty = QStringLiteral("01-02-22222");
        const QString fox = QStringLiteral("Fox");
        const QString wolf = QStringLiteral("Wolf");
        return QList<Field>{
            {"head judge", headerFixture, headJudge, rena, other, judgesWindow(), eventInformation("Text1")},
            {"head judge", headerFixture, headJudge, rena, other, eventInformation("Text1"), judgesWindow()},
            {"name", headerFixture, name, harbour, autumn, setup("Text3"), eventInformation("Text3")},
            {"name", headerFixture, name, harbour, autumn, eventInformation("Text3"), setup("Text3")},
            {"sanctioning number", headerFixture, number, eleven, twenty, setup("Text14"), reportingWindow()},
            {"sanctioning number", headerFixture, number, twenty, eleven, reportingWindow(), setup("Text14")},
            {"last name", teamsBeforePairing, lastName, fox, wolf, playersWindow(), teamWindow()},
            {"last name", teamsBeforePairing, lastName, fox, wolf, teamWindow(), playersWindow()},
        };
    }();
    return table;
}

} // namespace

class SameFieldTwoWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void aSaveOverAnotherWindowsSaveAsksFirst_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("answer");
        for (int f = 0; f < fields().size(); ++f) {
            const Field &field = fields()[f];
            for (const auto &[answer, name] :
                 {std::pair{Answer::Yes, "Yes"}, std::pair{Answer::No, "No"}, std::pair{Answer::Cancel, "Cancel"}})
                QTest::addRow("%s typed in %s, saved in %s, %s", field.name, field.first.name, field.second.name, name)
                    << f << int(answer);
        }
    }
    void aSaveOverAnotherWindowsSaveAsksFirst()
    {
        QFETCH(int, field);
        QFETCH(int, answer);
        const Field &scene = fields()[field];
        const auto given = Answer(answer);
        const std::unique_ptr<ListingProgram> program = scene.program();
        QVERIFY(program->isOpen());
        SCV_DO(writePlayersAsHeld(*program));
        const QString before = scene.held(onDisk(*program));

        // Typed in the first window, then the same field saved in the second.
        SCV_DO(scene.first.open(*program));
        SCV_DO(scene.first.type(*program, scene.mine));
        SCV_DO(scene.second.open(*program));
        SCV_DO(scene.second.type(*program, scene.theirs));
        SCV_DO(scene.second.save(*program));
        SCV_DO(scriptRan(*program));
        QCOMPARE(scene.held(onDisk(*program)), scene.theirs);
        QVERIFY(program->child(QString::fromLatin1(scene.first.form)));

        // The first window's save asks before it writes.
        const qsizetype told = program->prompter.shown().size();
        program->prompter.expect(0, given);
        SCV_DO(scene.first.save(*program));
        QVERIFY2(program->prompter.shown().size() > told, "nothing was asked");
        const ScriptedPrompter::Shown &asked = program->prompter.shown().at(told);
        QVERIFY2(asked.text.startsWith(SavedMeanwhile::text({}, false).section(u'\r', 0, 0)), qPrintable(asked.text));
        QVERIFY2(asked.text.contains(u'"' + scene.theirs + u'"') && asked.text.contains(u'"' + scene.mine + u'"'),
                 qPrintable(asked.text));
        QCOMPARE(asked.defaultAnswer, std::optional<Answer>(Answer::Cancel));
        SCV_DO(scriptRan(*program));

        const TournamentData files = onDisk(*program);
        QCOMPARE(scene.held(files), given == Answer::Yes ? scene.mine : scene.theirs);
        QVERIFY(scene.held(files) != before);
        QWidget *first = program->child(QString::fromLatin1(scene.first.form));
        if (given == Answer::Cancel) {
            // Nothing saved: the window stays with what was typed.
            QVERIFY(first);
            QCOMPARE(scene.first.shows(*program), scene.mine);
        } else {
            QCOMPARE(first != nullptr, scene.first.staysAfterSave);
        }
        QCOMPARE(recordsUnlikeFiles(program->session()), QStringList());
        const std::unique_ptr<ListingProgram> reopened = reopenedCopy(*program);
        QVERIFY(reopened->isOpen());
        QCOMPARE(scene.held(reopened->session().data()), scene.held(files));
    }
};

SCV_WINDOW_TEST_MAIN(SameFieldTwoWindowsTest)
#include "SameFieldTwoWindowsTest.moc"
