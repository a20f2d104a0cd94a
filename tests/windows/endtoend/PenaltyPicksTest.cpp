// The picks of the penalty window in the assembled program, driven by real
// input. The judge picked, while the judges window or the event information
// corrects the judges beside it: a judge whose number or name was corrected
// is still the judge picked, and the penalty entered names him as he is now;
// a judge removed, or replaced by someone else, is refused in words with
// nothing written. The keyboard picks as the mouse does, and each button
// has an access key of its own.

#include "common/OvertakenWork.h"
#include "sanctioning/Infractions.h"
#include "sanctioning/JudgeList.h"
#include "sanctioning/PenaltyRegister.h"
#include "windows/endtoend/HeaderScenes.h"
#include "windows/endtoend/SmallSwissEvent.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace scv;
using namespace scv::test;
using namespace scv::endtoend;

namespace {

using Answer = Prompter::Answer;

const QString Head = QStringLiteral("Jane Judge L1");
const QString Floor = QStringLiteral("Kim Judge L2");

// A sanctioned Swiss of four before round 1: the head judge, and two judges
// in the judge file.
std::unique_ptr<ListingProgram> fourWithJudges()
{
    WalkCommand command{};
    command.name = "penalty judges";
    const auto event = SmallSwissEvent()
                           .sanctioned()
                           .with([](TournamentHeader &h) {
                               h.headJudgeNumber = FileVariant::fromNumber(member(80).toDouble());
                               h.headJudgeName = Head;
                               h.formatCode = 5;
                           })
                           .player(QStringLiteral("Ann"), QStringLiteral("Lee"))
                           .player(QStringLiteral("Bob"), QStringLiteral("Lee"))
                           .player(QStringLiteral("Emil"), QStringLiteral("Quintero"))
                           .player(QStringLiteral("Zoe"), QStringLiteral("Takahashi"))
                           .written();
    command.build = [event](const QString &folder) {
        event(folder);
        const TestsOwnWrites fixture;
        const TextCodec codec;
        const QList<JudgeList::Row> judges = {{member(81), Floor}, {member(82), QStringLiteral("Lou Judge L1")}};
        QVERIFY(JudgeList::write(TournamentFiles(codec),
                                 TournamentFiles::fileNames(folder, QStringLiteral("LIST")).judges, judges, codec)
                    .ok());
    };
    return programFor(command);
}

// A penalty put together for Emil with the judge of that name picked.
void penaltyPreparedWith(ListingProgram &program, const QString &judge)
{
    program.run("mnu_warn");
    clickText(childOf<QListWidget>(program, "frmWarn", "List4"), judge);
    clickText(childOf<QListWidget>(program, "frmWarn", "List2"), QStringLiteral("Emil Quintero"));
    clickText(childOf<QListWidget>(program, "frmWarn", "List1"), QStringLiteral("Tardiness"));
    QTest::keyClicks(childOf<QPlainTextEdit>(program, "frmWarn", "Text1"), QStringLiteral("Late by ten minutes"));
}

// What the judges window or the event information saves of a judge: his
// number and his name as typed over the old ones (null: left as it was,
// empty: removed).
struct Correction
{
    std::optional<QString> number;
    std::optional<QString> name;
};

// The judges window opened, grid rows (1: the head judge, in ascending
// order) corrected by the keyboard, and saved once.
void judgesWindowCorrectsRows(ListingProgram &program, const QList<std::pair<int, Correction>> &rows)
{
    program.run("mnu_judge");
    auto *editor = childOf<QLineEdit>(program, "frmJudge2", "Text2");
    QVERIFY(editor);
    int at = 0;
    for (const auto &[row, correction] : rows) {
        for (; at < 2 * (row - 1); ++at)
            QTest::keyClick(editor, Qt::Key_Return);
        for (const std::optional<QString> &typed : {correction.number, correction.name}) {
            if (typed) {
                QTest::keyClick(editor, Qt::Key_Delete);
                QTest::keyClicks(editor, *typed);
            }
            QTest::keyClick(editor, Qt::Key_Return);
            ++at;
        }
    }
    press(program.child(QStringLiteral("frmJudge2")), "cmdSave");
    settleEvents();
    QVERIFY2(program.child(QStringLiteral("frmJudge2")) == nullptr, qPrintable(program.problems()));
}

// The judges window opened, grid row `row` (1: the head judge) corrected
// by the keyboard, and saved.
void judgesWindowCorrects(ListingProgram &program, int row, const Correction &correction)
{
    judgesWindowCorrectsRows(program, {{row, correction}});
}

// The event information opened, the head judge's boxes corrected and saved.
void eventInformationCorrects(ListingProgram &program, const Correction &correction)
{
    program.run("mnu_chs");
    QWidget *info = program.child(QStringLiteral("cstaff"));
    QVERIFY(info);
    for (const auto &[box, typed] : {std::pair{"Text10", correction.number}, std::pair{"Text1", correction.name}}) {
        if (!typed)
            continue;
        auto *edit = info->findChild<QLineEdit *>(QString::fromLatin1(box));
        QVERIFY(edit);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, *typed);
    }
    // The fixture's event date may lie in another year than the machine's.
    program.prompter.answerWhenever(649, Answer::Ok);
    press(info, "cmdSave");
    settleEvents();
    QVERIFY2(program.child(QStringLiteral("cstaff")) == nullptr, qPrintable(program.problems()));
}

QStringList judgesOfPenalties(const TournamentData &files)
{
    QStringList judges;
    for (const PenaltyRecord &p : files.penalties) {
        if (!p.isFree())
            judges << p.judge;
    }
    return judges;
}

struct JudgeScene
{
    const char *name;
    const QString *picked;
    // 0: the judges window, 1: the event information.
    int corrector;
    int row;
    Correction correction;
    // The judge line the penalty is recorded with; empty: the judge is gone.
    QString recorded;
    // With the judges window, a later row corrected in the same save (0: none).
    int alsoRow = 0;
    Correction alsoCorrection{};
};

JudgeScene scene(const char *name, const QString &picked, int corrector, int row, Correction correction,
                 const QString &recorded, int alsoRow = 0, Correction alsoCorrection = {})
{
    return {name, &picked, corrector, row, std::move(correction), recorded, alsoRow, std::move(alsoCorrection)};
}

const QList<JudgeScene> &scenes()
{
    const std::optional<QString> kept;
    static const QList<JudgeScene> table = {
        scene("a judge's number corrected", Floor, 0, 2, {member(83), kept}, member(83) + u' ' + Floor),
        scene("a judge's name corrected", Floor, 0, 2, {kept, QStringLiteral("Kim Judge L3")},
              member(81) + QStringLiteral(" Kim Judge L3")),
        scene("a judge removed", Floor, 0, 2, {QString(), QString()}, QString()),
        scene("a judge replaced", Floor, 0, 2, {member(84), QStringLiteral("Max Other L1")}, QString()),
        scene("a judge moved to another line", Floor, 0, 2, {QString(), QString()}, member(81) + u' ' + Floor, 4,
              {member(81), Floor}),
        scene("the head judge's number corrected in the judges window", Head, 0, 1, {member(83), kept},
              member(83) + u' ' + Head),
        scene("the head judge removed in the judges window", Head, 0, 1, {QString(), QString()}, QString()),
        scene("the head judge's number corrected in the event information", Head, 1, 1, {member(83), kept},
              member(83) + u' ' + Head),
        scene("the head judge's name corrected in the event information", Head, 1, 1,
              {kept, QStringLiteral("Jane Judge L2")}, member(80) + QStringLiteral(" Jane Judge L2")),
        scene("the head judge removed in the event information", Head, 1, 1, {QString(), kept}, QString()),
        scene("the head judge replaced in the event information", Head, 1, 1,
              {member(84), QStringLiteral("Max Other L1")}, QString()),
    };
    return table;
}

} // namespace

class PenaltyPicksTest : public QObject
{
    Q_OBJECT

private slots:
    // A judge picked for a penalty and corrected beside the window: the
    // judge box follows him and Enter Penalty records him as he is now; the
    // files hold that, also when opened again. Removed or replaced: Enter
    // Penalty says so, records nothing, and the next Enter asks for a judge.
    void theJudgePickedIsHeldByWhoHeIs_data()
    {
        QTest::addColumn<int>("scene");
        for (int s = 0; s < scenes().size(); ++s)
            QTest::newRow(scenes()[s].name) << s;
    }
    void theJudgePickedIsHeldByWhoHeIs()
    {
        QFETCH(int, scene);
        const JudgeScene &run = scenes()[scene];
        const std::unique_ptr<ListingProgram> program = fourWithJudges();
        QVERIFY(program->isOpen());
        SCV_DO(writePlayersAsHeld(*program));
        SCV_DO(penaltyPreparedWith(*program, *run.picked));
        const QString pickedLine = boxOf(*program, "frmWarn", "Text2");
        QCOMPARE(pickedLine, (run.picked == &Head ? member(80) : member(81)) + u' ' + *run.picked);
        if (run.corrector == 0 && run.alsoRow > 0)
            SCV_DO(judgesWindowCorrectsRows(*program, {{run.row, run.correction}, {run.alsoRow, run.alsoCorrection}}));
        else if (run.corrector == 0)
            SCV_DO(judgesWindowCorrects(*program, run.row, run.correction));
        else
            SCV_DO(eventInformationCorrects(*program, run.correction));
        SCV_DO(scriptRan(*program));
        const QByteArray before = fileBytes(*program, "warn.dat");

        QWidget *penalties = program->child(QStringLiteral("frmWarn"));
        QVERIFY(penalties);
        if (!run.recorded.isEmpty()) {
            QCOMPARE(boxOf(*program, "frmWarn", "Text2"), run.recorded);
            press(penalties, "Command1");
            settleEvents();
            SCV_DO(scriptRan(*program));
            QCOMPARE(judgesOfPenalties(onDisk(*program)), QStringList{run.recorded});
            const std::unique_ptr<ListingProgram> reopened = reopenedCopy(*program);
            QVERIFY(reopened->isOpen());
            QCOMPARE(judgesOfPenalties(reopened->session().data()), QStringList{run.recorded});
            return;
        }
        program->prompter.expect(0);
        press(penalties, "Command1");
        settleEvents();
        QVERIFY(!program->prompter.shown().isEmpty());
        QCOMPARE(program->prompter.shown().constLast().text, OvertakenWork::judgeGone(pickedLine, false));
        SCV_DO(scriptRan(*program));
        QCOMPARE(fileBytes(*program, "warn.dat"), before);
        QCOMPARE(boxOf(*program, "frmWarn", "Text2"), QString());
        QVERIFY(childOf<QListWidget>(*program, "frmWarn", "List4")->selectedItems().isEmpty());
        // The comment, the player and the infraction stay for the judge
        // picked next.
        QCOMPARE(childOf<QPlainTextEdit>(*program, "frmWarn", "Text1")->toPlainText(),
                 QStringLiteral("Late by ten minutes"));
        program->prompter.expect(1074);
        press(penalties, "Command1");
        settleEvents();
        SCV_DO(scriptRan(*program));
        QCOMPARE(fileBytes(*program, "warn.dat"), before);
    }

    // A penalty recorded with Kim, double-clicked: the judge box shows its
    // judge text. The judges window corrects Kim's number (or removes him)
    // beside it. A new penalty put together from there for Bob takes Kim as
    // he is now, by Enter Penalty or the closing's OK, or is refused in
    // words with nothing recorded; the penalty recorded keeps its own text,
    // also when Change corrects its comment. The files hold that when opened
    // again.
    void aPenaltyShownGivesItsJudgeAsHeIsNow_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("removed");
        // The judges window's correction before the penalty is shown.
        QTest::addColumn<bool>("before");
        QTest::newRow("number corrected, Enter Penalty") << QStringLiteral("Enter") << false << false;
        QTest::newRow("number corrected, the closing's OK") << QStringLiteral("closing") << false << false;
        QTest::newRow("removed, Enter Penalty") << QStringLiteral("Enter") << true << false;
        QTest::newRow("removed before the penalty is shown, Enter Penalty") << QStringLiteral("Enter") << true << true;
        QTest::newRow("number corrected, Change of the penalty shown") << QStringLiteral("Change") << false << false;
    }
    void aPenaltyShownGivesItsJudgeAsHeIsNow()
    {
        QFETCH(QString, way);
        QFETCH(bool, removed);
        QFETCH(bool, before);
        const std::unique_ptr<ListingProgram> program = fourWithJudges();
        QVERIFY(program->isOpen());
        SCV_DO(writePlayersAsHeld(*program));
        SCV_DO(penaltyPreparedWith(*program, Floor));
        QWidget *penalties = program->child(QStringLiteral("frmWarn"));
        press(penalties, "Command1");
        settleEvents();
        SCV_DO(scriptRan(*program));
        const QString oldLine = member(81) + u' ' + Floor;
        const QString newLine = member(83) + u' ' + Floor;
        QCOMPARE(judgesOfPenalties(onDisk(*program)), QStringList{oldLine});

        const Correction correction = removed ? Correction{QString(), QString()} : Correction{member(83), {}};
        if (before)
            SCV_DO(judgesWindowCorrects(*program, 2, correction));
        auto *list = childOf<QListWidget>(*program, "frmWarn", "List3");
        QCOMPARE(list->count(), 1);
        doubleClickLine(list, 0);
        QCOMPARE(boxOf(*program, "frmWarn", "Text2"), oldLine);
        auto *comment = childOf<QPlainTextEdit>(*program, "frmWarn", "Text1");
        if (way != QLatin1String("Change")) {
            clickText(childOf<QListWidget>(*program, "frmWarn", "List2"), QStringLiteral("Bob Lee"));
            clickText(childOf<QListWidget>(*program, "frmWarn", "List1"), QStringLiteral("Tardiness"));
            comment->setFocus();
            QTest::keyClicks(comment, QStringLiteral("Late again"));
        }
        if (!before)
            SCV_DO(judgesWindowCorrects(*program, 2, correction));
        SCV_DO(scriptRan(*program));
        penalties = program->child(QStringLiteral("frmWarn"));
        QVERIFY(penalties);
        const QByteArray penaltyFile = fileBytes(*program, "warn.dat");

        if (way == QLatin1String("Change")) {
            // The penalty shown shows, and keeps, its own judge text.
            QCOMPARE(boxOf(*program, "frmWarn", "Text2"), oldLine);
            comment->setFocus();
            QTest::keyClick(comment, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(comment, QStringLiteral(" twice"));
            press(penalties, "Command7");
            settleEvents();
            SCV_DO(scriptRan(*program));
            const std::unique_ptr<ListingProgram> reopened = reopenedCopy(*program);
            QVERIFY(reopened->isOpen());
            const PenaltyRecord &changed = reopened->session().data().penalties[1];
            QCOMPARE(changed.judge, oldLine);
            QCOMPARE(changed.comment, QStringLiteral("Late by ten minutes twice"));
            return;
        }
        if (removed) {
            program->prompter.expect(0);
            press(penalties, "Command1");
            settleEvents();
            QCOMPARE(fileBytes(*program, "warn.dat"), penaltyFile);
            QVERIFY(!program->prompter.shown().isEmpty());
            QCOMPARE(program->prompter.shown().constLast().text,
                     before ? OvertakenWork::judgeNotListed(oldLine, false) : OvertakenWork::judgeGone(oldLine, false));
            SCV_DO(scriptRan(*program));
            QCOMPARE(boxOf(*program, "frmWarn", "Text2"), QString());
            return;
        }
        // Checked once the files are: what the box shows is not what counts.
        const QString shownJudge = boxOf(*program, "frmWarn", "Text2");
        if (way == QLatin1String("closing")) {
            program->prompter.expect(1005, Answer::Ok);
            press(penalties, "Command2");
            settleEvents();
            QVERIFY(program->child(QStringLiteral("frmWarn")) == nullptr);
        } else {
            press(penalties, "Command1");
            settleEvents();
        }
        SCV_DO(scriptRan(*program));
        const std::unique_ptr<ListingProgram> reopened = reopenedCopy(*program);
        QVERIFY(reopened->isOpen());
        const TournamentData &files = reopened->session().data();
        QCOMPARE(judgesOfPenalties(files), (QStringList{oldLine, newLine}));
        QCOMPARE(files.penalties[2].playerNumber, 2);
        QCOMPARE(shownJudge, newLine);
    }

    // The arrow keys highlight a judge, a player and an infraction: each
    // highlight picks as a click does, the focus staying in its list to go
    // on; Enter in the comment box enters the penalty so put together.
    void theKeyboardsHighlightPicks()
    {
        const std::unique_ptr<ListingProgram> program = fourWithJudges();
        QVERIFY(program->isOpen());
        SCV_DO(writePlayersAsHeld(*program));
        program->run("mnu_warn");
        const auto arrowDown = [&program](const char *list, int times) {
            auto *picks = childOf<QListWidget>(*program, "frmWarn", list);
            QVERIFY(picks);
            picks->setFocus();
            QTest::keyClick(picks, Qt::Key_Home);
            for (int i = 0; i < times; ++i)
                QTest::keyClick(picks, Qt::Key_Down);
            QCOMPARE(QApplication::focusWidget(), picks);
        };
        // Sorted: Jane Judge L1, Kim Judge L2, Lou Judge L1.
        SCV_DO(arrowDown("List4", 1));
        QCOMPARE(boxOf(*program, "frmWarn", "Text2"), member(81) + u' ' + Floor);
        // Ann Lee, Bob Lee, Emil Quintero, Zoe Takahashi.
        SCV_DO(arrowDown("List2", 2));
        QCOMPARE(boxOf(*program, "frmWarn", "Text3"), member(3));
        QCOMPARE(childOf<QLabel>(*program, "frmWarn", "Label10")->text(), QStringLiteral("Emil Quintero"));
        // The heading "DECK PROBLEM:", then "Illegal Main Decklist".
        SCV_DO(arrowDown("List1", 1));
        const int level = program->session().data().header.enforcementLevel;
        const PenaltyKind suggested = Infractions::suggested(1, level);
        auto *option = childOf<QRadioButton>(*program, "frmWarn",
                                             qPrintable(QStringLiteral("Option%1").arg(static_cast<int>(suggested))));
        QVERIFY(option && option->isChecked());

        auto *comment = childOf<QPlainTextEdit>(*program, "frmWarn", "Text1");
        comment->setFocus();
        QTest::keyClicks(comment, QStringLiteral("Two lists handed in"));
        QTest::keyClick(comment, Qt::Key_Return);
        settleEvents();
        SCV_DO(scriptRan(*program));
        const TournamentData files = onDisk(*program);
        QCOMPARE(judgesOfPenalties(files), QStringList{member(81) + u' ' + Floor});
        const PenaltyRecord &entered = files.penalties[1];
        QCOMPARE(entered.playerNumber, 3);
        QCOMPARE(entered.infraction, QStringLiteral("Illegal Main Decklist"));
        QCOMPARE(entered.penalty, PenaltyValue::stored(suggested, 0));
    }

    // The buttons' access keys are each their own: Alt+E deletes the
    // highlighted penalty, which Print List's Alt+L never does.
    void eachButtonHasItsOwnAccessKey()
    {
        const std::unique_ptr<ListingProgram> program = fourWithJudges();
        QVERIFY(program->isOpen());
        SCV_DO(writePlayersAsHeld(*program));
        SCV_DO(penaltyPreparedWith(*program, Floor));
        QWidget *penalties = program->child(QStringLiteral("frmWarn"));
        press(penalties, "Command1");
        settleEvents();
        SCV_DO(scriptRan(*program));
        QCOMPARE(judgesOfPenalties(onDisk(*program)).size(), 1);

        QMap<QKeySequence, QString> keys;
        for (const QAbstractButton *button : penalties->findChildren<QAbstractButton *>()) {
            const QKeySequence key = QKeySequence::mnemonic(button->text());
            if (key.isEmpty() || !button->isVisible())
                continue;
            QVERIFY2(!keys.contains(key), qPrintable(keys.value(key) + QStringLiteral(" and ") + button->text()));
            keys.insert(key, button->text());
        }

        auto *list = childOf<QListWidget>(*program, "frmWarn", "List3");
        QCOMPARE(list->count(), 1);
        doubleClickLine(list, 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
        settleEvents();
        SCV_DO(scriptRan(*program));
        QVERIFY(judgesOfPenalties(onDisk(*program)).isEmpty());
    }
};

SCV_WINDOW_TEST_MAIN(PenaltyPicksTest)
#include "PenaltyPicksTest.moc"
