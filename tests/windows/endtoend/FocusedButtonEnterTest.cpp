// Enter on a push button that has the focus presses that button, in every
// window of the assembled program: each window a menu item opens (and those
// its buttons open: the new-team form, the playoff bracket, a round's
// listing), at the stages of a tournament where it is offered, has each push
// button it shows focused in turn and Enter pressed on it; that button is
// pressed, never the default button nor another. The buttons' own work is
// left out while the walk presses them (their presses are only counted), so
// that every button is pressed on its window as it opened; a window the walk
// left without its buttons' work is never used again (the next item starts
// the program anew). A failure names every window and button.
//
// Then the organiser's flows that Enter on a focused button used to send to
// the default button: Make File retried by Enter after a refusal makes the
// file and uploads nothing, the other buttons of the report window upload
// nothing either, a penalty's Change retried by Enter records no second
// penalty, Drop Team retried by Enter drops the team and leaves the sponsor
// box alone, Cancel of the new-team form pre-registers nothing, and a Yes/No
// toggle of the event information takes Enter itself.

#include "MenuWalk.h"
#include "commands/SpecialEditorAccess.h"
#include "support/FullDisk.h"
#include "support/RefusalWalk.h"
#include "windows/common/FormBase.h"
#include "windows/endtoend/WalkInput.h"
#include "windows/endtoend/WalkScenes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QToolButton>
#include <cerrno>
#include <functional>
#include <memory>

using namespace scv;
using namespace scv::test;
using namespace scv::endtoend;
using namespace Qt::StringLiterals;

namespace {

using Answer = Prompter::Answer;

// The program on the fixture as adjust leaves it.
std::unique_ptr<ListingProgram> programOn(const char *fixture, std::function<void(TournamentData &)> adjust = {})
{
    WalkCommand command{fixture, fixture, {}, {}, {}, {}, {}};
    command.adjust = std::move(adjust);
    auto program = programFor(command);
    settleEvents();
    return program;
}

// Shows the Special Editor's item as a deployment that uses it does: F10 in
// the setup window shows the item that asks for the access code, and the
// code shows the editor's item.
void grantSpecialEditor(ListingProgram &program)
{
    const QString code = u"K7Q2M9X4"_s;
    QSettings ini(SpecialEditorAccess::settingsFile(program.folders.programFolder()), QSettings::IniFormat);
    ini.setValue(u"access/code_sha256"_s, QString::fromLatin1(SpecialEditorAccess::digestOf(code)));
    ini.sync();
    program.run("mnu_su");
    QWidget *setup = program.child(u"frmSetup"_s);
    QVERIFY(setup != nullptr);
    program.prompter.expect(0, Answer::Yes).expect(0);
    QTest::keyClick(setup, Qt::Key_F10);
    program.prompter.expectInput(1329, code).expect(910);
    program.run("mnu_pw");
    QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
    program.prompter.reset();
    QVERIFY(program.main().action(u"mnu_dpe"_s)->isVisible());
}

// The form of the visible window named name, an MDI child or a form inside
// one (the new-team form).
QWidget *formNamed(ListingProgram &program, const QString &name)
{
    if (QWidget *child = program.child(name))
        return child;
    const auto forms = program.main().findChildren<FormBase *>(name);
    for (FormBase *form : forms) {
        if (form->isVisible())
            return form;
    }
    return nullptr;
}

// A button a window opens another window with, as the organiser presses it.
struct Opener
{
    const char *item;   // the menu item that opens the window
    QStringList clicks; // the buttons of the window clicked in turn
    const char *window; // the window the last click opens
};

// The stage of a tournament a walk goes through: the program opened on it,
// the items that ask before they open their window (answered OK), the
// windows only buttons open, and the windows the walk must have reached.
struct Stage
{
    std::function<std::unique_ptr<ListingProgram>()> open;
    QList<int> openingQuestions;
    QList<Opener> openers;
    QStringList windows;
};

// Walks the windows of one stage (see the top of the file).
struct EnterWalk
{
    const Stage &stage;
    std::unique_ptr<ListingProgram> program;
    QStringList faults;
    QSet<QString> walked;
    // The buttons whose work the walk took away; while one lives, the
    // program is not used again.
    QList<QPointer<QAbstractButton>> quieted;
    QList<QAbstractButton *> presses;

    explicit EnterWalk(const Stage &walkedStage) : stage(walkedStage) { fresh(); }

    void fresh()
    {
        program.reset();
        quieted.clear();
        program = stage.open();
    }

    void freshWhenSpent()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (std::any_of(quieted.cbegin(), quieted.cend(), [](const auto &b) { return !b.isNull(); }))
            fresh();
    }

    void closeAll()
    {
        const auto frames = program->main().mdiArea()->subWindowList();
        for (QMdiSubWindow *frame : frames) {
            if (frame->widget() != nullptr && frame->widget()->objectName() != u"Status"_s)
                frame->close();
        }
        program->prompter.reset();
        settleEvents();
    }

    // Each push button of form that the organiser can focus, focused in
    // turn, takes Enter itself.
    void walk(QWidget &form, const QString &way)
    {
        const QString name = form.objectName();
        if (name.isEmpty() || walked.contains(name))
            return;
        walked.insert(name);
        const auto buttons = form.findChildren<QAbstractButton *>();
        for (QAbstractButton *b : buttons) {
            QObject::disconnect(b, &QAbstractButton::pressed, nullptr, nullptr);
            QObject::disconnect(b, &QAbstractButton::released, nullptr, nullptr);
            QObject::disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
            QObject::disconnect(b, &QAbstractButton::toggled, nullptr, nullptr);
            QObject::connect(b, &QAbstractButton::clicked, b, [this, b] { presses << b; });
            quieted << b;
        }
        QMdiSubWindow *frame = nullptr;
        for (QWidget *w = &form; w != nullptr && frame == nullptr; w = w->parentWidget())
            frame = qobject_cast<QMdiSubWindow *>(w);
        for (QAbstractButton *b : buttons) {
            const bool push = qobject_cast<QPushButton *>(b) != nullptr || qobject_cast<QToolButton *>(b) != nullptr;
            if (!push || !b->isVisible() || !b->isEnabled() || b->focusPolicy() == Qt::NoFocus)
                continue;
            if (frame != nullptr && frame->mdiArea() == program->main().mdiArea())
                program->main().mdiArea()->setActiveSubWindow(frame);
            b->setFocus(Qt::TabFocusReason);
            const QString where = u"%1 (%2) %3 \"%4\""_s.arg(name, way, b->objectName(), b->text());
            if (QApplication::focusWidget() != b) {
                faults << where + u": does not take the focus"_s;
                continue;
            }
            presses.clear();
            QTest::keyClick(b, Qt::Key_Return);
            if (presses != QList<QAbstractButton *>{b}) {
                QStringList pressed;
                for (const QAbstractButton *p : std::as_const(presses))
                    pressed << p->objectName();
                faults << where + u": Enter pressed [%1]"_s.arg(pressed.join(u", "_s));
            }
        }
    }

    // Walks the windows shown now that were not shown before.
    void walkShown(const QStringList &before, const QString &way)
    {
        for (const QString &name : shownForms(program->main())) {
            if (before.contains(name))
                continue;
            if (QWidget *form = program->child(name))
                walk(*form, way);
        }
    }

    // Chooses item, answering OK to the question the stage's items ask
    // before their window opens.
    void choose(QAction *item)
    {
        program->prompter.reset();
        for (int question : stage.openingQuestions)
            program->prompter.answerWhenever(question, Answer::Ok);
        item->trigger();
        settleEvents();
    }

    // Every item the menus offer, and the windows a round picker opens.
    void items()
    {
        QSet<QAction *> printing;
        collect(program->main().menu(u"mnu_pr"_s), printing);
        QSet<QString> printNames;
        for (const QAction *item : std::as_const(printing))
            printNames.insert(item->objectName());
        QSet<QString> listingsWalked;
        const QStringList all = program->main().actionNames();
        for (const QString &name : all) {
            freshWhenSpent();
            QAction *item = program->main().action(name);
            if (item == nullptr || item->menu() != nullptr || item->isSeparator() || !item->isVisible() ||
                !item->isEnabled())
                continue;
            // Creation opens a window of its own; the other items that leave
            // the tournament or the program, and the printouts without a
            // window, open none.
            const QSet<QAction *> printed = printNames.contains(name) ? QSet<QAction *>{item} : QSet<QAction *>{};
            if (name != u"mnu_cnt"_s && leftOut(*item, printed))
                continue;
            const QStringList before = shownForms(program->main());
            choose(item);
            if (program->child(u"frmWR"_s) != nullptr && !listingsWalked.contains(name)) {
                // The round picker's OK opens the listing; the picker itself
                // is walked on the next opening.
                listingsWalked.insert(name);
                QTest::mouseClick(program->child(u"frmWR"_s)->findChild<QPushButton *>(u"Command1"_s), Qt::LeftButton);
                settleEvents();
                walkShown(before, name);
                closeAll();
                freshWhenSpent();
                choose(program->main().action(name));
            }
            walkShown(before, name);
            closeAll();
        }
    }

    // The windows that buttons of other windows open.
    void openers()
    {
        for (const Opener &opener : stage.openers) {
            freshWhenSpent();
            const QString item = QString::fromLatin1(opener.item);
            QAction *action = program->main().action(item);
            if (action == nullptr || !action->isVisible() || !action->isEnabled()) {
                faults << u"%1: not offered"_s.arg(item);
                continue;
            }
            choose(action);
            const QStringList before = shownForms(program->main());
            QMdiSubWindow *active = program->main().mdiArea()->activeSubWindow();
            QWidget *window = active != nullptr ? active->widget() : nullptr;
            for (const QString &click : opener.clicks) {
                auto *button = window != nullptr ? window->findChild<QPushButton *>(click) : nullptr;
                if (button == nullptr || !button->isVisible() || !button->isEnabled()) {
                    faults << u"%1: no button %2 to press"_s.arg(item, click);
                    break;
                }
                QTest::mouseClick(button, Qt::LeftButton);
                settleEvents();
            }
            const QString name = QString::fromLatin1(opener.window);
            if (QWidget *opened = formNamed(*program, name))
                walk(*opened, item + u" > "_s + opener.clicks.join(u" > "_s));
            else
                faults << u"%1 > %2: %3 not shown"_s.arg(item, opener.clicks.join(u" > "_s), name);
            walkShown(before, item);
            closeAll();
        }
    }

    // The windows the program shows at this stage without an item (the
    // status panel, the tournament list), walked last.
    void standing()
    {
        fresh();
        for (const QString &name : shownForms(program->main()))
            if (QWidget *form = program->child(name))
                walk(*form, u"shown"_s);
    }
};

// The program on fixture, its tournament closed: the tools of the File menu
// and the tournament list.
std::unique_ptr<ListingProgram> withoutTournament()
{
    auto program = programOn("standings");
    program->run("mnu_q");
    settleEvents();
    program->prompter.reset();
    return program;
}

} // namespace

class FocusedButtonEnterTest : public QObject
{
    Q_OBJECT

private slots:
    void everyFocusedButtonTakesEnter_data()
    {
        QTest::addColumn<QString>("stage");
        for (const char *stage : {"no tournament", "Swiss, a round being played", "Swiss, before the first pairing",
                                  "sanctioned, every round played", "teams, before the first pairing",
                                  "teams, rounds played", "draft pods", "single elimination, a round being played",
                                  "single elimination, before the first pairing", "two-role scoring"})
            QTest::newRow(stage) << QString::fromLatin1(stage);
    }

    void everyFocusedButtonTakesEnter()
    {
        QFETCH(QString, stage);
        const auto grant = [](std::unique_ptr<ListingProgram> program) {
            grantSpecialEditor(*program);
            program->run("mnu_su");
            if (QWidget *setup = program->child(u"frmSetup"_s))
                QTest::keyClick(setup, Qt::Key_Escape);
            settleEvents();
            program->prompter.reset();
            return program;
        };
        const QHash<QString, Stage> stages = {
            {u"no tournament"_s,
             {withoutTournament,
              {},
              {},
              {u"frmCreateA"_s, u"frmLocal2"_s, u"frmComposite"_s, u"frmCreate2"_s, u"frmClean"_s, u"frmKValue"_s,
               u"hovedmenu"_s}}},
            {u"Swiss, a round being played"_s,
             {[] { return programOn("swiss-in-progress"); },
              {},
              {},
              {u"frmResult"_s, u"frmSpillere"_s, u"frmSetup"_s, u"frmREF"_s, u"frmSeatall"_s, u"frmSelect"_s,
               u"frmWR"_s, u"frmM1"_s, u"frmStilling"_s, u"frmInq"_s, u"Status"_s}}},
            {u"Swiss, before the first pairing"_s,
             {[] { return programOn("swiss-in-progress", beforeTheFirstPairing); },
              {},
              {},
              {u"frmSpillere"_s, u"frmRunde"_s, u"frmSpildisk"_s}}},
            {u"sanctioned, every round played"_s,
             {[grant] { return grant(programOn("standings", reportable)); },
              {48, 105},
              {{"playoff", {u"Command6"_s, u"Command4"_s}, "frmPlayoff2"}},
              {u"frmZRLFile"_s, u"frmWarn"_s, u"frmJudge2"_s, u"cstaff"_s, u"frmPlayoff"_s, u"frmPlayoff2"_s,
               u"premier"_s}}},
            {u"teams, before the first pairing"_s,
             {[] { return programOn("team", beforeTheFirstPairing); },
              {},
              {{"mnu_teams", {u"Command16"_s}, "frmTeamN"}},
              {u"frmTeam3"_s, u"frmTeamN"_s}}},
            {u"teams, rounds played"_s,
             {[grant] { return grant(programOn("team")); }, {}, {}, {u"frmTeam3"_s, u"premiert"_s}}},
            {u"draft pods"_s, {[] { return programOn("draft-pods"); }, {}, {}, {u"frmFreepod"_s}}},
            {u"single elimination, a round being played"_s,
             {[] { return programOn("single-elimination"); }, {}, {}, {u"frmResult3"_s}}},
            {u"single elimination, before the first pairing"_s,
             {[] { return programOn("single-elimination", beforeTheFirstPairing); }, {190}, {}, {u"frmRunde3"_s}}},
            {u"two-role scoring"_s, {[] { return programOn("two-role-scoring"); }, {}, {}, {u"frmResult4"_s}}},
        };
        QVERIFY(stages.contains(stage));
        const Stage walked = stages.value(stage);
        EnterWalk walk(walked);
        QVERIFY(walk.program != nullptr);
        SCV_DO(walk.items());
        SCV_DO(walk.openers());
        SCV_DO(walk.standing());
        for (const QString &fault : std::as_const(walk.faults))
            qWarning().noquote() << fault;
        QStringList missed;
        for (const QString &name : walked.windows) {
            if (!walk.walked.contains(name))
                missed << name;
        }
        QVERIFY2(missed.isEmpty(), qPrintable(u"not walked: "_s + missed.join(u", "_s)));
        QVERIFY2(
            walk.faults.isEmpty(),
            qPrintable(
                u"%1 buttons not pressed by Enter, the first: %2"_s.arg(walk.faults.size()).arg(walk.faults.value(0))));
    }

    // Make File refused by the disk leaves the focus on Make File; the Enter
    // that retries it makes the file and uploads nothing. Enter on the log's
    // buttons lists or asks, and uploads nothing either.
    void reportWindowButtonsTakeEnter()
    {
        auto program = programOn("standings", reportable);
        SCV_DO(reportWindowReady(*program));
        QWidget *report = program->child(u"frmZRLFile"_s);
        const QString path = QDir(program->folders.dataFolder()).filePath(u"report.txt"_s);
        program->prompter.answerFileWhenever(path);
        program->prompter.answerWhenever(0, Answer::Ok);
        program->prompter.answerWhenever(633, Answer::Ok);
        {
            FullDiskFor full(u"report"_s);
            press(report, "Command8");
        }
        bool told = false;
        for (const ScriptedPrompter::Shown &shown : program->prompter.shown())
            told = told || shown.text.contains(qt_error_string(ENOSPC));
        QVERIFY2(told, qPrintable(program->problems()));
        QVERIFY(!QFile::exists(path));
        QCOMPARE(QApplication::focusWidget(), report->findChild<QWidget *>(u"Command8"_s));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settleEvents();
        QVERIFY(QFile::exists(path));
        QVERIFY(program->uploader.posts.isEmpty());

        // Date, Event, and Delete log file (its question answered Cancel).
        program->prompter.answerWhenever(374, Answer::Cancel);
        for (const char *name : {"Command6", "Command7", "Command5"}) {
            auto *button = report->findChild<QPushButton *>(QString::fromLatin1(name));
            QVERIFY2(button != nullptr, name);
            button->setFocus(Qt::TabFocusReason);
            QTest::keyClick(button, Qt::Key_Return);
            settleEvents();
            QVERIFY2(program->uploader.posts.isEmpty(), name);
            QVERIFY2(program->child(u"frmZRLFile"_s) == report, name);
        }
        QVERIFY(program->prompter.shownNumbers().contains(374));
    }

    // A penalty's Change refused by the disk leaves the focus on Change; the
    // Enter that retries it changes the penalty and records no second one.
    void penaltyChangeRetriedByEnter()
    {
        auto program = programOn("standings");
        SCV_DO(preparePenalty(*program, u"Alder, Mina"_s, u"Tardiness"_s));
        QWidget *window = program->child(u"frmWarn"_s);
        auto *comment = window->findChild<QPlainTextEdit *>(u"Text1"_s);
        press(window, "Command1");
        const auto penaltiesOf = [&program](int player) {
            QStringList comments;
            for (const PenaltyRecord &p : program->session().data().penalties) {
                if (!p.isFree() && p.playerNumber == player)
                    comments << p.comment;
            }
            return comments;
        };
        QCOMPARE(penaltiesOf(1), QStringList{u"Seen by the floor judge"_s});
        doubleClickLine(window->findChild<QListWidget *>(u"List3"_s), 0);
        QTest::mouseClick(comment->viewport(), Qt::LeftButton);
        QTest::keyClick(comment, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(comment, u" twice"_s);
        {
            FullDiskFor full(u"warn"_s);
            press(window, "Command7");
        }
        QCOMPARE(penaltiesOf(1), QStringList{u"Seen by the floor judge"_s});
        QCOMPARE(QApplication::focusWidget(), window->findChild<QWidget *>(u"Command7"_s));
        program->prompter.reset();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settleEvents();
        QVERIFY2(program->prompter.verify(), qPrintable(program->problems()));
        QCOMPARE(penaltiesOf(1), QStringList{u"Seen by the floor judge twice"_s});
        const std::optional<TournamentData> onDisk = recordsOnDisk(program->session());
        QVERIFY(onDisk);
        int onFile = 0;
        for (const PenaltyRecord &p : onDisk->penalties)
            onFile += !p.isFree() && p.playerNumber == 1 ? 1 : 0;
        QCOMPARE(onFile, 1);
    }

    // Drop Team refused by the disk leaves the focus on Drop Team; the Enter
    // that retries it drops the team, and the sponsor box keeps what it
    // showed.
    void dropTeamRetriedByEnter()
    {
        auto program = programOn("team");
        program->run("mnu_teams");
        QWidget *window = program->child(u"frmTeam3"_s);
        QVERIFY(window != nullptr);
        auto *list = window->findChild<QListWidget *>(u"List1"_s);
        QVERIFY(list != nullptr);
        const auto found = list->findItems(u"2 Blue Owls"_s, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        const QPoint at = list->visualItemRect(found.first()).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
        const QString sponsor = window->findChild<QLineEdit *>(u"Text7"_s)->text();
        const int team = 2;
        QCOMPARE(program->session().data().teams[team].status, PlayerStatus::Active);
        program->prompter.answerWhenever(954, Answer::Ok);
        {
            FullDiskFor full(u"team"_s);
            press(window, "Command12");
        }
        QCOMPARE(program->session().data().teams[team].status, PlayerStatus::Active);
        QCOMPARE(QApplication::focusWidget(), window->findChild<QWidget *>(u"Command12"_s));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settleEvents();
        QVERIFY(program->session().data().teams[team].status != PlayerStatus::Active);
        QCOMPARE(window->findChild<QLineEdit *>(u"Text7"_s)->text(), sponsor);
        const std::optional<TournamentData> onDisk = recordsOnDisk(program->session());
        QVERIFY(onDisk);
        QCOMPARE(onDisk->teams[team].status, program->session().data().teams[team].status);
    }

    // Enter on the new-team form's Cancel closes the form: the team typed is
    // neither pre-registered nor enrolled.
    void newTeamCancelTakesEnter()
    {
        auto program = programOn("team", beforeTheFirstPairing);
        program->run("mnu_teams");
        QWidget *window = program->child(u"frmTeam3"_s);
        QVERIFY(window != nullptr);
        press(window, "Command16");
        settleEvents();
        QWidget *form = formNamed(*program, u"frmTeamN"_s);
        QVERIFY(form != nullptr);
        for (const auto &[box, text] : newTeamTyped())
            typeInto(form, box, text);
        const TournamentData before = program->session().data();
        auto *cancel = form->findChild<QPushButton *>(u"Command2"_s);
        QVERIFY(cancel != nullptr);
        cancel->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), cancel);
        QTest::keyClick(cancel, Qt::Key_Return);
        settleEvents();
        QVERIFY(formNamed(*program, u"frmTeamN"_s) == nullptr);
        QCOMPARE(program->session().data().preRegisteredTeams.count(), before.preRegisteredTeams.count());
        QCOMPARE(program->session().data().teamCount(), before.teamCount());
        QVERIFY2(program->prompter.verify(), qPrintable(program->problems()));
    }

    // A Yes/No toggle of the event information takes Enter itself: it turns
    // again, and the window stays open with the header as it was.
    void eventInformationToggleTakesEnter()
    {
        auto program = programOn("standings");
        program->run("mnu_chs");
        QWidget *window = program->child(u"cstaff"_s);
        QVERIFY(window != nullptr);
        const TournamentHeader before = program->session().data().header;
        // Deck verification (the sealed deck swap turns only for a sealed format).
        for (const char *name : {"Command1"}) {
            auto *toggle = window->findChild<QPushButton *>(QString::fromLatin1(name));
            QVERIFY2(toggle != nullptr, name);
            const QString shown = toggle->text();
            QTest::mouseClick(toggle, Qt::LeftButton);
            QVERIFY2(toggle->text() != shown, name);
            QCOMPARE(QApplication::focusWidget(), toggle);
            QTest::keyClick(toggle, Qt::Key_Return);
            settleEvents();
            QCOMPARE(toggle->text(), shown);
            QVERIFY(program->child(u"cstaff"_s) == window);
        }
        QCOMPARE(program->session().data().header.deckVerification, before.deckVerification);
        QVERIFY2(program->prompter.verify(), qPrintable(program->problems()));
    }
};

SCV_WINDOW_TEST_MAIN_ON_SCREEN(FocusedButtonEnterTest, 1280, 860)
#include "FocusedButtonEnterTest.moc"
