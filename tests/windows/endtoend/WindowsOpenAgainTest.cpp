// Every child window a menu item opens, in the program without a tournament,
// in a Swiss tournament before its first round and after it, and in a team,
// draft-pod and single-elimination tournament: closed by its Exit button, by
// the close box of its frame or by Escape, the same item opens it again,
// shown and in front. The organiser's way to an item is taken: its shortcut,
// or a click on each menu on the way and on the item. A question the closing
// asks is answered OK (Yes). A failure names every window, item and way that
// did not open again.

#include "MenuWalk.h"
#include "TournamentDay.h"
#include "windows/common/FormBase.h"

#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>

using namespace scv;
using namespace scv::endtoend;
using namespace Qt::StringLiterals;

namespace {

enum class Way { Exit, CloseBox, Escape };

QString nameOf(Way way)
{
    switch (way) {
    case Way::Exit:
        return u"Exit"_s;
    case Way::CloseBox:
        return u"close box"_s;
    case Way::Escape:
        return u"Escape"_s;
    }
    return {};
}

// The menus from the menu bar down to the one that holds item; empty when
// no menu of the menu bar leads to it.
QList<QMenu *> menusLeadingTo(const QList<QAction *> &entries, const QAction *item)
{
    for (QAction *entry : entries) {
        QMenu *menu = entry->menu();
        if (menu == nullptr)
            continue;
        if (menu->actions().contains(const_cast<QAction *>(item)))
            return {menu};
        if (QList<QMenu *> below = menusLeadingTo(menu->actions(), item); !below.isEmpty()) {
            below.prepend(menu);
            return below;
        }
    }
    return {};
}

// Whether the organiser reaches item: it and every menu on its way are shown
// and enabled.
bool reachable(MainWindow &main, const QAction *item)
{
    if (!item->isVisible() || !item->isEnabled())
        return false;
    const QList<QMenu *> path = menusLeadingTo(main.menuBar()->actions(), item);
    if (path.isEmpty())
        return false;
    for (const QMenu *menu : path) {
        if (!menu->menuAction()->isVisible() || !menu->menuAction()->isEnabled())
            return false;
    }
    return true;
}

// Chooses item as the organiser does: by its shortcut, or by a click on each
// menu on the way to it and on the item itself.
void choose(MainWindow &main, QAction *item)
{
    // The offscreen platform leaves the last menu closed the active window,
    // where a window system gives the main window back its focus.
    if (QApplication::activeWindow() != &main) {
        main.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &main);
    }
    bool chosen = false;
    const QMetaObject::Connection watch = QObject::connect(item, &QAction::triggered, [&chosen] { chosen = true; });
    const auto done = qScopeGuard([&watch] { QObject::disconnect(watch); });
    if (!item->shortcut().isEmpty()) {
        const QKeyCombination key = item->shortcut()[0];
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : &main, key.key(), key.keyboardModifiers());
        QVERIFY2(chosen, qPrintable(item->objectName()));
        return;
    }
    QMenuBar *bar = main.menuBar();
    const QList<QMenu *> path = menusLeadingTo(bar->actions(), item);
    QVERIFY2(!path.isEmpty(), qPrintable(item->objectName()));
    // The pointer goes to the menu's title first: a menu takes the pointer's
    // moves only from where it was when the menu opened.
    const QPoint title = bar->actionGeometry(path.first()->menuAction()).center();
    QTest::mouseMove(bar, title);
    QTest::mouseClick(bar, Qt::LeftButton, {}, title);
    QTRY_VERIFY2(path.first()->isVisible(), qPrintable(item->objectName()));
    for (qsizetype i = 0; i < path.size(); ++i) {
        QMenu *menu = path[i];
        QAction *entry = i + 1 < path.size() ? path[i + 1]->menuAction() : item;
        const QRect at = menu->actionGeometry(entry);
        if (menu->rect().contains(at)) {
            // Resting on a submenu's entry opens it; a click chooses an item.
            QTest::mouseMove(menu, at.center());
            if (entry == item)
                QTest::mouseClick(menu, Qt::LeftButton, {}, at.center());
        } else {
            // A menu taller than the screen shows the rest as it scrolls: the
            // arrow keys go down to the entry, Enter takes it.
            for (qsizetype step = 0; step < menu->actions().size() && menu->activeAction() != entry; ++step)
                QTest::keyClick(menu, Qt::Key_Down);
            QVERIFY2(menu->activeAction() == entry, qPrintable(item->objectName()));
            QTest::keyClick(menu, Qt::Key_Return);
        }
        if (entry != item)
            QTRY_VERIFY2(path[i + 1]->isVisible(), qPrintable(item->objectName()));
    }
    QVERIFY2(chosen, qPrintable(item->objectName()));
}

// How many child windows, shown or hidden, hold a form named name.
int framesOf(MainWindow &main, const QString &name)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int frames = 0;
    const auto all = main.mdiArea()->subWindowList();
    for (QMdiSubWindow *frame : all)
        frames += frame->widget() != nullptr && frame->widget()->objectName() == name ? 1 : 0;
    return frames;
}

// The form of the child window in front, when it is shown.
QWidget *formInFront(MainWindow &main)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QMdiSubWindow *frame = main.mdiArea()->activeSubWindow();
    if (frame == nullptr || !frame->isVisible() || frame->widget() == nullptr || !frame->widget()->isVisible())
        return nullptr;
    return frame->widget();
}

// Closes form the way given; false when the window has no such way (no Exit
// button, no close box).
bool close(QWidget &form, Way way)
{
    auto *frame = qobject_cast<QMdiSubWindow *>(form.parentWidget());
    switch (way) {
    case Way::Exit: {
        auto *base = qobject_cast<FormBase *>(&form);
        QAbstractButton *exit = base != nullptr ? base->exitButton() : nullptr;
        if (exit == nullptr || !exit->isVisible() || !exit->isEnabled())
            return false;
        QTest::mouseClick(exit, Qt::LeftButton);
        return true;
    }
    case Way::CloseBox:
        if (frame == nullptr || closeBoxOf(frame).isEmpty())
            return false;
        clickCloseBox(frame);
        return true;
    case Way::Escape: {
        QWidget *focus = QApplication::focusWidget();
        const bool inside = focus != nullptr && (focus == frame || form.isAncestorOf(focus) || focus == &form);
        QTest::keyClick(inside ? focus : &form, Qt::Key_Escape);
        return true;
    }
    }
    return false;
}

// Walks the items the menus offer at one stage of a day: each window an
// item opens is closed each way and opened again by the same item.
struct Walk
{
    Day &day;
    // The question an item asks each time before its window opens, answered OK.
    QHash<QString, int> openingQuestions;
    QStringList faults;
    QSet<QString> walked;

    // Closes every child window but the status panel.
    void closeAll()
    {
        const auto frames = day.main().mdiArea()->subWindowList();
        for (QMdiSubWindow *frame : frames) {
            if (frame->widget() != nullptr && frame->widget()->objectName() != u"Status"_s)
                frame->close();
        }
        day.prompter.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The window open() brings in front, when it was not shown before, closed
    // each way and brought back each time by open(); returns its name.
    QString window(const QString &item, const std::function<void()> &open)
    {
        const QStringList before = shownForms(day.main());
        open();
        QWidget *opened = formInFront(day.main());
        if (QTest::currentTestFailed() || opened == nullptr || before.contains(opened->objectName()))
            return {};
        const QString name = opened->objectName();
        const QByteArray key = name.toLatin1();
        const QString where = u"%1 (%2)"_s.arg(name, item);
        walked.insert(name);
        for (Way way : {Way::Exit, Way::CloseBox, Way::Escape}) {
            QWidget *form = day.shown(key.constData());
            if (form == nullptr) {
                open();
                form = day.shown(key.constData());
            }
            if (form == nullptr) {
                faults << u"%1: not open before %2"_s.arg(where, nameOf(way));
                return name;
            }
            day.prompter.reset();
            if (!close(*form, way))
                continue;
            // The question the closing asks, answered OK, then Yes.
            for (Prompter::Answer answer : {Prompter::Answer::Ok, Prompter::Answer::Yes}) {
                if (day.shown(key.constData()) == nullptr || day.prompter.shown().isEmpty())
                    break;
                const int question = day.prompter.shown().constLast().number;
                day.prompter.reset();
                day.prompter.expect(question, answer);
                close(*form, way);
            }
            if (day.shown(key.constData()) != nullptr) {
                // Escape is no way to close every window.
                if (way != Way::Escape || !day.prompter.shown().isEmpty())
                    faults << u"%1: %2 leaves it open"_s.arg(where, nameOf(way));
                continue;
            }
            day.prompter.reset();
            open();
            QWidget *again = formInFront(day.main());
            if (again == nullptr || again->objectName() != name)
                faults << u"%1: after %2 the item shows %3"_s.arg(
                    where, nameOf(way), again != nullptr ? again->objectName() : u"nothing in front"_s);
            // A window kept for its next use comes back in its own frame; one
            // opened anew leaves no frame of the closed one behind, hidden.
            else if (const int frames = framesOf(day.main(), name); frames != 1)
                faults << u"%1: after %2 the item shows it with %3 frames of its name"_s.arg(where, nameOf(way))
                              .arg(frames);
        }
        return name;
    }

    // Every item the menus offer now; a round picker's listing is walked too.
    void items()
    {
        QSet<QAction *> printing;
        collect(day.main().menu(u"mnu_pr"_s), printing);
        const QStringList names = day.main().actionNames();
        for (const QString &name : names) {
            QAction *item = day.main().action(name);
            if (item == nullptr || item->menu() != nullptr || item->isSeparator() || leftOut(*item, printing) ||
                !reachable(day.main(), item))
                continue;
            const auto chooseItem = [&] {
                if (openingQuestions.contains(name))
                    day.prompter.expect(openingQuestions.value(name));
                choose(day.main(), item);
            };
            const QString opened = window(name, chooseItem);
            closeAll();
            if (opened == u"frmWR"_s) {
                window(name, [&] {
                    SCV_DO(chooseItem());
                    if (QWidget *picker = day.shown("frmWR"))
                        QTest::mouseClick(picker->findChild<QPushButton *>(u"Command1"_s), Qt::LeftButton);
                });
                closeAll();
            }
        }
    }
};

} // namespace

class WindowsOpenAgainTest : public QObject
{
    Q_OBJECT

private slots:
    // Seat All Players and the random selection after a draw: Exit (with OK
    // to the question whether to leave the seating) and the same item opens
    // the window again in front, as often as it is left.
    void drawWindowsOpenAgainAfterTheirDraw()
    {
        Day day(21);
        SCV_DO(day.start());
        SCV_DO(day.create(u"Spring Open"_s, 3));
        if (QWidget *info = day.shown("cstaff"))
            QTest::keyClick(info, Qt::Key_Escape);
        QWidget *players = day.openPlayers();
        QVERIFY(players != nullptr);
        for (int i = 0; i < 8; ++i)
            day.enroll(*players, member(500 + i), u"Player%1"_s.arg(i), u"Again"_s);
        QTest::keyClick(players, Qt::Key_Escape);
        SCV_STEP_DONE(day, "enroll");
        const struct
        {
            const char *item;
            const char *window;
            int leaveQuestion; // asked on Exit after a draw; 0: none
        } draws[] = {{"mnu_sap", "frmSeatall", 1135}, {"mnu_ssp", "frmSelect", 0}};
        for (const auto &draw : draws) {
            QAction *item = day.main().action(QString::fromLatin1(draw.item));
            QVERIFY2(item != nullptr, draw.item);
            for (int time = 1; time <= 3; ++time) {
                SCV_DO(choose(day.main(), item));
                QWidget *form = formInFront(day.main());
                QVERIFY2(form != nullptr && form->objectName() == QString::fromLatin1(draw.window),
                         qPrintable(u"%1, time %2"_s.arg(QString::fromLatin1(draw.item)).arg(time)));
                // Enter draws.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                SCV_STEP_DONE(day, "draw");
                if (draw.leaveQuestion != 0)
                    day.prompter.expect(draw.leaveQuestion);
                QTest::mouseClick(form->findChild<QPushButton *>(u"Command2"_s), Qt::LeftButton);
                SCV_STEP_DONE(day, "leave");
                QVERIFY(day.shown(draw.window) == nullptr);
            }
        }
    }

    // The windows of an individual Swiss tournament, of the program without
    // a tournament, and those only other kinds of tournament have.
    void everyWindowOpensAgainAfterItCloses_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("Swiss") << u"Swiss"_s;
        QTest::newRow("teams of two") << u"teams"_s;
        QTest::newRow("draft pods") << u"pods"_s;
        QTest::newRow("single elimination") << u"knock-out"_s;
    }

    void everyWindowOpensAgainAfterItCloses()
    {
        QFETCH(QString, kind);
        Day day(21);
        SCV_DO(day.start());
        Walk walk{day, {}, {}, {}};
        if (kind == u"Swiss"_s) {
            walk.items();
            SCV_DO(day.create(u"Spring Open"_s, 3));
        } else {
            static const QMap<QString, QString> names = {
                {u"teams"_s, u"Pairs Cup"_s}, {u"pods"_s, u"Draft Night"_s}, {u"knock-out"_s, u"Knock-out"_s}};
            SCV_DO(createOfKind(day, kind, names.value(kind)));
        }
        if (QWidget *info = day.shown("cstaff"))
            QTest::keyClick(info, Qt::Key_Escape);
        SCV_STEP_DONE(day, "open");
        QCOMPARE(day.data().header.teamEvent != 0, kind == u"teams"_s);
        QCOMPARE(day.data().roundStatus.draftPods != 0, kind == u"pods"_s);
        QCOMPARE(day.data().header.singleElimination != 0, kind == u"knock-out"_s);
        if (kind == u"teams"_s) {
            day.trigger("mnu_teams");
            QWidget *teams = day.shown("frmTeam3");
            QVERIFY(teams != nullptr);
            SCV_DO(day.enterSixTeams(teams, u"no"_s, 100, {u"Alder"_s, u"Birch"_s}));
            QTest::mouseClick(teams->findChild<QPushButton *>(u"Command5"_s), Qt::LeftButton);
        } else {
            QWidget *players = day.openPlayers();
            QVERIFY(players != nullptr);
            // Nine: eight players of a draft go to a play-off at once. The
            // byes box keeps its own value (read-only in a knock-out).
            for (int i = 0; i < 9; ++i) {
                for (const auto &[box, text] :
                     {std::pair{"Text3", member(500 + i)}, std::pair{"Text2", u"Player%1"_s.arg(i)},
                      std::pair{"Text10", u"Again"_s}}) {
                    auto *edit = players->findChild<QLineEdit *>(QString::fromLatin1(box));
                    edit->clear();
                    QTest::keyClicks(edit, text);
                }
                QTest::mouseClick(players->findChild<QPushButton *>(u"Command1"_s), Qt::LeftButton);
            }
            QCOMPARE(day.data().playerCount(), 9);
            QTest::keyClick(players, Qt::Key_Escape);
        }
        SCV_STEP_DONE(day, "enter the players");
        // Pairing a knock-out asks first whether late enrollments may be left out.
        if (kind == u"knock-out"_s)
            walk.openingQuestions.insert(u"the_draw"_s, 190);
        // Before the first round, then after it.
        walk.items();
        if (kind == u"Swiss"_s || kind == u"teams"_s) {
            QVERIFY(day.session().isOpen());
            SCV_DO(day.pair(1));
            SCV_DO(day.enterResults(1, [](int) { return Day::Outcome::WinA; }));
            day.prompter.reset();
            walk.items();
        }
        for (const QString &fault : std::as_const(walk.faults))
            qWarning().noquote() << fault;
        // Among the windows walked, those of this kind of tournament.
        const QHash<QString, QStringList> ownWindows = {
            {u"Swiss"_s,
             {u"frmSeatall"_s, u"frmSelect"_s, u"frmWarn"_s, u"Klokke"_s, u"frmLocal2"_s, u"frmSpillere"_s, u"frmM1"_s,
              u"frmClean"_s, u"frmCreate2"_s}},
            {u"teams"_s, {u"frmTeam3"_s}},
            {u"pods"_s, {u"frmFreepod"_s}},
            {u"knock-out"_s, {u"frmRunde3"_s}}};
        for (const QString &name : ownWindows.value(kind))
            QVERIFY2(walk.walked.contains(name), qPrintable(name));
        QVERIFY2(
            walk.faults.isEmpty(),
            qPrintable(
                u"%1 windows not opened again, the first: %2"_s.arg(walk.faults.size()).arg(walk.faults.value(0))));
    }
};

SCV_WINDOW_TEST_MAIN_ON_SCREEN(WindowsOpenAgainTest, 1280, 860)
#include "WindowsOpenAgainTest.moc"
