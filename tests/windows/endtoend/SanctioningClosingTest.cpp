// The penalty and judges windows at every closing, in the assembled program
// and driven by real input. Picks in the penalty window that could not be
// entered are no work: nothing is asked. A penalty that could be entered, or
// a comment typed, is asked about (1005); OK enters it, or says what is
// missing with the window in front and the focus on what to mend. A
// correction of a penalty shown by a double click changes that penalty,
// also when a closing's OK saves it. A judge's number without a name stops
// every closing in words, with the judges window in front and the editor on
// the name, before any other window asks or saves.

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

const QString Mina = QStringLiteral("Alder, Mina");
const QString Comment = QStringLiteral("Seen by the floor judge");
const QString JaneLine = QStringLiteral("83000001 Jane Judge L1");
const QString KimLine = QStringLiteral("33000002 Kim Judge L2");

// A command that closes the window, with what it asks once every window
// has agreed.
struct Closing
{
    const char *name;
    std::function<void(ListingProgram &, const char *window)> close;
    Prompts afterwards = {};
    bool closesTheTournament = false;
    // The window's own way out (it leaves the tournament open).
    bool own = false;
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
         {{964, Answer::No}, {598, Answer::Ok}}},
        {"Escape",
         [](ListingProgram &program, const char *window) { pressEscape(program.child(QString::fromLatin1(window))); },
         {},
         false,
         true},
        {"its close box",
         [](ListingProgram &program, const char *window) { closeByItsBox(program, window); },
         {},
         false,
         true},
    };
    return table;
}

void expect(ListingProgram &program, const Prompts &prompts)
{
    for (const auto &[number, answer] : prompts)
        program.prompter.expect(number, answer);
}

QWidget *inFrontOf(ListingProgram &program)
{
    const QMdiSubWindow *sub = program.main().mdiArea()->activeSubWindow();
    return sub != nullptr ? sub->widget() : nullptr;
}

QListWidget *penaltyList(ListingProgram &program, const char *list)
{
    return childOf<QListWidget>(program, "frmWarn", list);
}

QStringList penaltiesOf(const TournamentData &files)
{
    QStringList out;
    for (const PenaltyRecord &p : files.penalties) {
        if (!p.isFree())
            out << QStringLiteral("%1 %2 %3 %4 / %5")
                       .arg(p.playerNumber)
                       .arg(p.penalty, p.infraction, p.judge, p.comment);
    }
    return out;
}

// The fixture as a report takes it, with one penalty recorded for Mina
// (player 1) by Jane.
void withAPenalty(TournamentData &d)
{
    reportableWithProFlags(d);
    PenaltyRecord penalty;
    penalty.playerNumber = 1;
    penalty.penalty = QStringLiteral("WARNING02");
    penalty.infraction = QStringLiteral("Tardiness");
    penalty.judge = JaneLine;
    penalty.comment = QStringLiteral("Late by ten minutes");
    d.penalties.append(penalty);
}

const QString RecordedPenalty =
    QStringLiteral("1 WARNING02 Tardiness ") + JaneLine + QStringLiteral(" / Late by ten minutes");
const QString CorrectedPenalty =
    QStringLiteral("1 WARNING02 Tardiness ") + KimLine + QStringLiteral(" / Late by ten minutes");

// What the organiser did in the penalty window before the closing.
enum class Picks { JudgeAndInfraction, Enterable, CommentWithoutPlayer };

void pick(ListingProgram &program, Picks picks)
{
    program.run("mnu_warn");
    QVERIFY(program.child(QStringLiteral("frmWarn")));
    clickText(penaltyList(program, "List4"), QStringLiteral("Jane Judge L1"));
    if (picks == Picks::Enterable)
        clickText(penaltyList(program, "List2"), Mina);
    clickText(penaltyList(program, "List1"), QStringLiteral("Tardiness"));
    if (picks == Picks::CommentWithoutPlayer) {
        auto *comment = childOf<QPlainTextEdit>(program, "frmWarn", "Text1");
        QVERIFY(comment);
        QTest::keyClicks(comment, Comment);
    }
    settleEvents();
}

// The judges window with row 3's number typed and entered, its name left
// empty (the blank the file holds for none).
void judgeWithoutName(ListingProgram &program)
{
    program.run("mnu_judge");
    auto *editor = childOf<QLineEdit>(program, "frmJudge2", "Text2");
    QVERIFY(editor);
    for (int cell = 0; cell < 4; ++cell)
        QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral("12345"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(gridCell(program, 2, 0), QStringLiteral("12345"));
    QVERIFY(gridCell(program, 2, 1).trimmed().isEmpty());
}

} // namespace

class SanctioningClosingTest : public QObject
{
    Q_OBJECT

private slots:
    // Every closing with the penalty window holding picks: a judge and an
    // infraction alone (which could not be entered) ask nothing and write
    // nothing; a judge, a player and an infraction are asked about and OK
    // enters the penalty (its comment confirmed empty); a comment typed
    // without a player is asked about, and OK tells what is missing, keeps
    // the window in front with the focus in the players list and stops the
    // closing; the next try's Cancel lets it go.
    void picksInThePenaltyWindowAtEveryClosing_data()
    {
        QTest::addColumn<int>("closing");
        QTest::addColumn<int>("picks");
        const QList<QPair<Picks, const char *>> picks = {{Picks::JudgeAndInfraction, "a judge and an infraction"},
                                                         {Picks::Enterable, "a penalty that can be entered"},
                                                         {Picks::CommentWithoutPlayer, "a comment, no player"}};
        for (int c = 0; c < closings().size(); ++c) {
            for (const auto &[p, name] : picks)
                QTest::addRow("%s, %s", closings()[c].name, name) << c << int(p);
        }
    }
    void picksInThePenaltyWindowAtEveryClosing()
    {
        QFETCH(int, closing);
        QFETCH(int, picks);
        const Closing &command = closings()[closing];
        const auto picked = Picks(picks);
        const std::unique_ptr<ListingProgram> program = standings();
        QVERIFY(program->isOpen());
        SCV_DO(writePlayersAsHeld(*program));
        SCV_DO(pick(*program, picked));
        auto *window = program->child<FormBase>(QStringLiteral("frmWarn"));
        // Another window opened since is in front, left as it was.
        program->run("mnu_kval");
        SCV_DO(scriptRan(*program));
        const QByteArray before = fileBytes(*program, "warn.dat");

        if (picked == Picks::Enterable)
            program->prompter.expect(1005, Answer::Ok).expect(1077, Answer::Ok);
        if (picked == Picks::CommentWithoutPlayer)
            program->prompter.expect(1005, Answer::Ok).expect(1075);
        const bool stops = picked == Picks::CommentWithoutPlayer;
        if (!stops)
            expect(*program, command.afterwards);
        SCV_DO(command.close(*program, "frmWarn"));
        settleEvents();
        SCV_DO(scriptRan(*program));

        if (stops) {
            QVERIFY(program->isOpen());
            QCOMPARE(program->child<FormBase>(QStringLiteral("frmWarn")), window);
            QCOMPARE(inFrontOf(*program), window);
            QCOMPARE(window->focusWidget(), penaltyList(*program, "List2"));
            QCOMPARE(childOf<QPlainTextEdit>(*program, "frmWarn", "Text1")->toPlainText(), Comment);
            QCOMPARE(fileBytes(*program, "warn.dat"), before);
            // The organiser gives the comment up at the next try.
            program->prompter.expect(1005, Answer::Cancel);
            expect(*program, command.afterwards);
            SCV_DO(command.close(*program, "frmWarn"));
            settleEvents();
            SCV_DO(scriptRan(*program));
        }
        QVERIFY(program->child(QStringLiteral("frmWarn")) == nullptr);
        QCOMPARE(program->isOpen(), !command.closesTheTournament);
        const TournamentData files = onDisk(*program);
        if (picked == Picks::Enterable) {
            QCOMPARE(penaltiesOf(files), QStringList{QStringLiteral("1 WARNING04 Tardiness ") + JaneLine +
                                                     QStringLiteral(" / No comment")});
        } else {
            QVERIFY(penaltiesOf(files).isEmpty());
            QCOMPARE(fileBytes(*program, "warn.dat"), before);
        }
        if (program->isOpen())
            QCOMPARE(recordsUnlikeFiles(program->session()), QStringList());
    }

    // The judge picked stays highlighted when a penalty is entered (which
    // fills every window's lists again): he is the judge of the next one,
    // which is entered for him without picking him again.
    void theJudgePickedStaysForTheNextPenalty()
    {
        const std::unique_ptr<ListingProgram> program = standings();
        QVERIFY(program->isOpen());
        SCV_DO(writePlayersAsHeld(*program));
        SCV_DO(pick(*program, Picks::Enterable));
        QTest::keyClicks(childOf<QPlainTextEdit>(*program, "frmWarn", "Text1"), Comment);
        press(program->child(QStringLiteral("frmWarn")), "Command1");
        settleEvents();
        SCV_DO(scriptRan(*program));
        const QList<QListWidgetItem *> judge = penaltyList(*program, "List4")->selectedItems();
        QCOMPARE(judge.size(), 1);
        QCOMPARE(judge.first()->text(), QStringLiteral("Jane Judge L1"));
        QCOMPARE(childOf<QLineEdit>(*program, "frmWarn", "Text2")->text(), JaneLine);

        clickText(penaltyList(*program, "List2"), QStringLiteral("Cole, Ivo"));
        clickText(penaltyList(*program, "List1"), QStringLiteral("Playing Slowly"));
        // A player without penalties empties the comment box.
        program->prompter.expect(1077, Answer::Ok);
        press(program->child(QStringLiteral("frmWarn")), "Command1");
        settleEvents();
        SCV_DO(scriptRan(*program));
        QCOMPARE(penaltyList(*program, "List4")->selectedItems().size(), 1);
        const QStringList files = penaltiesOf(onDisk(*program));
        QCOMPARE(files.size(), 2);
        QVERIFY2(files.last().startsWith(QStringLiteral("3 ")) &&
                     files.last().contains(QStringLiteral(" Playing Slowly ") + JaneLine),
                 qPrintable(files.last()));
    }

    // A recorded penalty shown by a double click (from the full list, or
    // from its player's list), another judge clicked: Change, or OK to the
    // question of Escape, Exit, the close box or Close Tournament, changes
    // that penalty and enters none; the tournament opened again holds it.
    // Cancel leaves it as it was.
    void aCorrectionChangesThePenaltyShown_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("fromPlayer");
        QTest::addColumn<bool>("saved");
        for (const bool fromPlayer : {false, true}) {
            const char *list = fromPlayer ? "from the player's list" : "from the full list";
            for (const char *way : {"Change", "Escape", "Exit", "its close box", "Close Tournament"})
                QTest::addRow("%s, %s", way, list) << QString::fromLatin1(way) << fromPlayer << true;
            QTest::addRow("Escape, Cancel, %s", list) << QStringLiteral("Escape") << fromPlayer << false;
        }
    }
    void aCorrectionChangesThePenaltyShown()
    {
        QFETCH(QString, way);
        QFETCH(bool, fromPlayer);
        QFETCH(bool, saved);
        const std::unique_ptr<ListingProgram> program = standings(withAPenalty);
        QVERIFY(program->isOpen());
        SCV_DO(writePlayersAsHeld(*program));
        QCOMPARE(penaltiesOf(onDisk(*program)), QStringList{RecordedPenalty});
        program->run("mnu_warn");
        QWidget *window = program->child(QStringLiteral("frmWarn"));
        QVERIFY(window);
        if (fromPlayer)
            clickText(penaltyList(*program, "List2"), Mina);
        const int row = fromPlayer ? 0 : 1;
        QCOMPARE(penaltyList(*program, "List3")->item(row)->text(), QStringLiteral("WARNING (2) Tardiness"));
        doubleClickLine(penaltyList(*program, "List3"), row);
        QCOMPARE(childOf<QLineEdit>(*program, "frmWarn", "Text2")->text(), JaneLine);
        clickText(penaltyList(*program, "List4"), QStringLiteral("Kim Judge L2"));
        QCOMPARE(childOf<QLineEdit>(*program, "frmWarn", "Text2")->text(), KimLine);
        settleEvents();
        SCV_DO(scriptRan(*program));

        if (way != QLatin1String("Change"))
            program->prompter.expect(1005, saved ? Answer::Ok : Answer::Cancel);
        if (way == QLatin1String("Change"))
            press(window, "Command7");
        else if (way == QLatin1String("Escape"))
            pressEscape(window);
        else if (way == QLatin1String("Exit"))
            press(window, "Command2");
        else if (way == QLatin1String("its close box"))
            closeByItsBox(*program, "frmWarn");
        else
            program->run("mnu_q");
        settleEvents();
        SCV_DO(scriptRan(*program));

        QCOMPARE(program->child(QStringLiteral("frmWarn")) != nullptr, way == QLatin1String("Change"));
        QCOMPARE(penaltiesOf(onDisk(*program)), QStringList{saved ? CorrectedPenalty : RecordedPenalty});
        if (program->isOpen()) {
            const std::unique_ptr<ListingProgram> reopened = reopenedCopy(*program);
            QVERIFY(reopened->isOpen());
            QCOMPARE(penaltiesOf(reopened->session().data()), QStringList{saved ? CorrectedPenalty : RecordedPenalty});
        }
        if (way == QLatin1String("Change")) {
            // The window shows the penalty as changed, still highlighted.
            const QList<QListWidgetItem *> shown = penaltyList(*program, "List3")->selectedItems();
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.first()->text(), QStringLiteral("WARNING (2) Tardiness"));
            // Nothing more to ask about as it closes.
            pressEscape(window);
            settleEvents();
            SCV_DO(scriptRan(*program));
            QVERIFY(program->child(QStringLiteral("frmWarn")) == nullptr);
        }
    }

    // A judge's number typed without a name, with Setup and the event
    // information holding typed work beside it: every closing, the judges
    // window's own ways out included, beeps and says in words which line
    // lacks its name, brings the judges window to the front with the editor
    // on that name, and stops before any other window asks or saves. With
    // the name typed, the closing goes on (the other windows' work given
    // up) and the judge file holds him.
    void aJudgeWithoutANameStopsEveryClosingInWords_data()
    {
        QTest::addColumn<int>("closing");
        for (int c = 0; c < closings().size(); ++c)
            QTest::addRow("%s", closings()[c].name) << c;
        QTest::addRow("its Save and Exit") << -1;
    }
    void aJudgeWithoutANameStopsEveryClosingInWords()
    {
        QFETCH(int, closing);
        const Closing save{"its Save and Exit",
                           [](ListingProgram &program, const char *window) {
                               press(program.child(QString::fromLatin1(window)), "cmdSave");
                           },
                           {},
                           false,
                           true};
        const Closing &command = closing >= 0 ? closings()[closing] : save;
        const std::unique_ptr<ListingProgram> program = standings();
        QVERIFY(program->isOpen());
        SCV_DO(writePlayersAsHeld(*program));
        program->run("mnu_su");
        typeInto(program->child(QStringLiteral("frmSetup")), "Text3", SavedName);
        SCV_DO(judgeWithoutName(*program));
        auto *judges = program->child<FormBase>(QStringLiteral("frmJudge2"));
        program->run("mnu_chs");
        typeInto(program->child(QStringLiteral("cstaff")), "Text9", QStringLiteral("Bergen"));
        QVERIFY(inFrontOf(*program) != judges);
        SCV_DO(scriptRan(*program));
        const QByteArray header = fileBytes(*program, "fast.dat");
        const QByteArray judgeFile = fileBytes(*program, "judg.dat");

        program->prompter.expect(0);
        SCV_DO(command.close(*program, "frmJudge2"));
        settleEvents();
        const QList<ScriptedPrompter::Shown> told = program->prompter.shown();
        const int beeps = program->prompter.beeps();
        SCV_DO(scriptRan(*program));
        QCOMPARE(beeps, 1);
        QVERIFY(!told.isEmpty());
        QVERIFY2(told.constLast().text.startsWith(QStringLiteral("Line 3 holds the PIN 12345 but no name.")),
                 qPrintable(told.constLast().text));
        QVERIFY(program->isOpen());
        QCOMPARE(program->child<FormBase>(QStringLiteral("frmJudge2")), judges);
        QCOMPARE(inFrontOf(*program), judges);
        auto *editor = childOf<QLineEdit>(*program, "frmJudge2", "Text2");
        QCOMPARE(judges->focusWidget(), editor);
        QVERIFY(editor->isVisible());
        auto *grid = childOf<QTableWidget>(*program, "frmJudge2", "Grid1");
        QCOMPARE(grid->currentRow(), 2);
        QCOMPARE(grid->currentColumn(), 1);
        QVERIFY(program->child(QStringLiteral("frmSetup")));
        QCOMPARE(boxOf(*program, "frmSetup", "Text3"), SavedName);
        QCOMPARE(boxOf(*program, "cstaff", "Text9"), QStringLiteral("Bergen"));
        QCOMPARE(fileBytes(*program, "fast.dat"), header);
        QCOMPARE(fileBytes(*program, "judg.dat"), judgeFile);

        // The name typed where the editor stands, and the same closing again.
        QTest::keyClicks(editor, QStringLiteral("Ned Judge L1"));
        QTest::keyClick(editor, Qt::Key_Return);
        if (!command.own)
            program->prompter.expect(1005, Answer::Cancel).expect(1005, Answer::Cancel);
        expect(*program, command.afterwards);
        SCV_DO(command.close(*program, "frmJudge2"));
        settleEvents();
        SCV_DO(scriptRan(*program));
        QVERIFY(program->child(QStringLiteral("frmJudge2")) == nullptr);
        QCOMPARE(program->isOpen(), !command.closesTheTournament);
        const QString judgesNow = QString::fromLatin1(fileBytes(*program, "judg.dat"));
        QVERIFY2(judgesNow.contains(QStringLiteral(",\"Ned Judge L1\"")), qPrintable(judgesNow));
        const TournamentData files = onDisk(*program);
        QCOMPARE(files.header.name == SavedName, false);
        QCOMPARE(files.header.city == QLatin1String("Bergen"), false);
    }
};

SCV_WINDOW_TEST_MAIN(SanctioningClosingTest)
#include "SanctioningClosingTest.moc"
