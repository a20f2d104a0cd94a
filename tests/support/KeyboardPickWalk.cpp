#include "support/KeyboardPickWalk.h"

#include "support/WalkSteps.h"
#include "support/WalkedWindows.h"
#include "windows/common/FormBase.h"
#include "windows/endtoend/WalkInput.h"
#include "windows/endtoend/WalkScenes.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeySequence>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTableView>
#include <QTextEdit>

namespace scv::test {

namespace {

using endtoend::press;

// ---------------------------------------------------------------- the lists of a window

// The form a list belongs to: the nearest form around it (the new-team form
// inside the team window is a form of its own).
QString formOfList(const QWidget *list)
{
    for (const QWidget *w = list->parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (qobject_cast<const FormBase *>(w) != nullptr)
            return w->objectName();
    }
    return {};
}

QString nameOf(const QWidget *w)
{
    if (w == nullptr)
        return QStringLiteral("none");
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// A list or grid of the window the organiser can pick in: shown, enabled,
// taking the keyboard or the selection (the headings and the fixed columns
// laid over a grid are parts of it).
bool isPickingList(const QAbstractItemView *view)
{
    if (qobject_cast<const QHeaderView *>(view) != nullptr || !view->isVisible() || !view->isEnabled())
        return false;
    return view->focusPolicy() != Qt::NoFocus || view->selectionMode() != QAbstractItemView::NoSelection;
}

QList<QAbstractItemView *> pickingLists(QWidget *form)
{
    QList<QAbstractItemView *> lists;
    const auto views = form->findChildren<QAbstractItemView *>();
    for (QAbstractItemView *view : views) {
        if (isPickingList(view))
            lists << view;
    }
    return lists;
}

// The list of that form and name shown in the program.
QAbstractItemView *listOf(const ListingProgram &program, const QString &form, const QString &name)
{
    const auto frames = program.main().mdiArea()->subWindowList();
    for (QMdiSubWindow *frame : frames) {
        if (!frame->isVisible() || frame->widget() == nullptr)
            continue;
        const auto views = frame->widget()->findChildren<QAbstractItemView *>(name);
        for (QAbstractItemView *view : views) {
            if (isPickingList(view) && formOfList(view) == form)
                return view;
        }
    }
    return nullptr;
}

QString lineText(const QAbstractItemView *view, int row, int column)
{
    const QModelIndex index = view->model()->index(row, column);
    return index.data(Qt::DisplayRole).toString();
}

// The column a click picks in: the one described, else the first whose
// cells can be picked (a listing's first columns may only show).
int columnToPick(const QAbstractItemView *view, const PickedList &described)
{
    if (described.column >= 0)
        return described.column;
    const QAbstractItemModel *model = view->model();
    const auto *grid = qobject_cast<const QTableView *>(view);
    for (int column = 0; model != nullptr && column < model->columnCount(); ++column) {
        if (grid != nullptr && grid->isColumnHidden(column))
            continue;
        for (int row = 0; row < model->rowCount(); ++row) {
            const Qt::ItemFlags flags = model->flags(model->index(row, column));
            if ((flags & Qt::ItemIsSelectable) && (flags & Qt::ItemIsEnabled))
                return column;
        }
    }
    return 0;
}

// The line the walk picks: the second of the lines a pick means something
// on, the first when there is one only; -1 when there is none.
int lineToPick(const QAbstractItemView *view, const PickedList &described)
{
    QList<int> rows;
    const QAbstractItemModel *model = view->model();
    const int column = columnToPick(view, described);
    for (int row = 0; model != nullptr && row < model->rowCount(); ++row) {
        const auto *list = qobject_cast<const QListView *>(view);
        const auto *grid = qobject_cast<const QTableView *>(view);
        if ((list != nullptr && list->isRowHidden(row)) || (grid != nullptr && grid->isRowHidden(row)))
            continue;
        const Qt::ItemFlags flags = model->flags(model->index(row, column));
        if (!(flags & Qt::ItemIsSelectable) || !(flags & Qt::ItemIsEnabled))
            continue;
        if (!described.pickable || described.pickable(lineText(view, row, column)))
            rows << row;
    }
    return rows.size() >= 2 ? rows[1] : rows.value(0, -1);
}

// ---------------------------------------------------------------- what the organiser meets

// Everything a step leaves that the organiser meets, one line each: the
// messages told since the run began, the beeps, the files, the window in
// front with the focus, every window's contents, the list's pick and the
// clipboard.
QStringList metAfter(const ListingProgram &program, qsizetype toldBefore, int beepsBefore, const PickedList &described)
{
    QStringList met;
    const QList<ScriptedPrompter::Shown> &shown = program.prompter.shown();
    for (qsizetype i = toldBefore; i < shown.size(); ++i)
        met << QStringLiteral("told %1: %2").arg(shown[i].number).arg(shown[i].text);
    met << QStringLiteral("beeps: %1").arg(program.prompter.beeps() - beepsBefore);
    const QMap<QString, QByteArray> files = folderSnapshot(program.folders.dataFolder());
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        met << QStringLiteral("file %1: %2")
                   .arg(it.key(),
                        QString::fromLatin1(QCryptographicHash::hash(it.value(), QCryptographicHash::Md5).toHex()));
    met << QStringLiteral("in front: ") + inFront(program);
    const auto frames = program.main().mdiArea()->subWindowList();
    for (QMdiSubWindow *frame : frames) {
        if (!frame->isVisible() || frame->widget() == nullptr)
            continue;
        const QString form = frame->widget()->objectName();
        for (const QString &line : shownContents(*frame->widget()))
            met << form + QStringLiteral(" ") + line;
    }
    if (const QAbstractItemView *view =
            listOf(program, QString::fromLatin1(described.form), QString::fromLatin1(described.list))) {
        QList<int> picked;
        if (view->selectionModel() != nullptr) {
            for (const QModelIndex &index : view->selectionModel()->selectedIndexes()) {
                if (!picked.contains(index.row()))
                    picked << index.row();
            }
        }
        std::sort(picked.begin(), picked.end());
        QStringList rows;
        for (const int row : picked)
            rows << QString::number(row);
        met << QStringLiteral("%1 picked: line %2 current, lines %3 selected")
                   .arg(QString::fromLatin1(described.list))
                   .arg(view->currentIndex().row())
                   .arg(rows.join(u','));
    }
    met << QStringLiteral("clipboard: ") + QGuiApplication::clipboard()->text();
    // Each program has a folder of its own, named with a random part (the
    // status panel shows the end of its name): no difference.
    const QString name = QFileInfo(program.folders.root()).fileName();
    const QString random = name.mid(name.lastIndexOf(QLatin1Char('-')) + 1);
    for (QString &line : met)
        line.replace(random, QStringLiteral("<random>"));
    return met;
}

// ---------------------------------------------------------------- the organiser's input

// The widget the keyboard's keys go to.
QWidget *keyTarget(QWidget *form)
{
    QWidget *focus = QApplication::focusWidget();
    return focus != nullptr ? focus : form;
}

// The presses of Tab (forward) or Shift+Tab that bring the focus from the
// widget that has it to target along the window's focus chain; -1 when the
// chain does not lead there.
int tabsTo(QWidget *form, QWidget *target, bool forward)
{
    QWidget *from = keyTarget(form);
    int presses = 0;
    for (QWidget *w = from;;) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w == nullptr || w == from)
            return -1;
        if (!form->isAncestorOf(w) || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        ++presses;
        if (w == target)
            return presses;
    }
}

bool reached(QWidget *target)
{
    QWidget *focus = QApplication::focusWidget();
    return focus != nullptr && (focus == target || target->isAncestorOf(focus));
}

// Brings the focus to target (or a part of it, the editor laid over a grid)
// by Tab or Shift+Tab, whichever the focus chain says is shorter, and by
// the other when the window's controls take the first elsewhere; false when
// neither reaches it.
bool tabTo(QWidget *form, QWidget *target)
{
    constexpr int Presses = 400;
    const int ahead = tabsTo(form, target, true);
    const int behind = tabsTo(form, target, false);
    const bool backFirst = behind >= 0 && (ahead < 0 || behind < ahead);
    for (const bool back : {backFirst, !backFirst}) {
        for (int press = 0; press < Presses && !reached(target); ++press) {
            QTest::keyClick(keyTarget(form), Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            settleEvents();
        }
        if (reached(target))
            return true;
    }
    return false;
}

void key(QWidget *form, Qt::Key pressed, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(keyTarget(form), pressed, modifiers);
    settleEvents();
}

// Presses button by the keyboard: reached by Tab and pressed by the space
// bar; from a grid, which keeps Tab for its cells, by its Alt key. Returns
// what stops the keyboard, empty when it pressed the button.
QString pressButton(QWidget *form, QAbstractButton *button)
{
    const auto *grid = qobject_cast<const QTableView *>(QApplication::focusWidget());
    if (grid != nullptr && grid->tabKeyNavigation()) {
        const QKeySequence alt = QKeySequence::mnemonic(button->text());
        if (alt.isEmpty())
            return QStringLiteral("%1 has no Alt key to reach it from %2, which keeps Tab")
                .arg(nameOf(button), nameOf(grid));
        const QKeyCombination combination = alt[0];
        key(form, combination.key(), combination.keyboardModifiers());
        return {};
    }
    if (!tabTo(form, button))
        return QStringLiteral("Tab does not reach %1 from the list (the focus stays in %2)")
            .arg(nameOf(button), nameOf(QApplication::focusWidget()));
    key(form, Qt::Key_Space);
    return {};
}

// Highlights row (in column) of the list with the keys alone: Home, then the
// arrows down past it where there is a line beyond, and up to it again.
void highlightByKeys(QWidget *form, QAbstractItemView *view, int row, int column)
{
    const QPointer<QAbstractItemView> list(view);
    key(form, Qt::Key_Home);
    const auto current = [&list] { return list != nullptr ? list->currentIndex().row() : -1; };
    const int rows = view->model()->rowCount();
    for (int step = 0; step < rows && list != nullptr && current() < std::min(row + 1, rows - 1); ++step)
        key(form, Qt::Key_Down);
    for (int step = 0; step < rows && list != nullptr && current() > row; ++step)
        key(form, Qt::Key_Up);
    for (int step = 0; step < column && list != nullptr; ++step)
        key(form, Qt::Key_Right);
    // A line the focus made current that no arrow could move to (a list of
    // one line) is picked by the space bar, as the keyboard picks in a list.
    if (list != nullptr && list->selectionModel() != nullptr && current() == row &&
        !list->selectionModel()->isSelected(list->currentIndex()))
        key(form, Qt::Key_Space);
}

// Clicks a button that sets the window's mode or fills its lists, where the
// window offers it at this stage.
void pressMode(QWidget *form, const char *name)
{
    auto *button = form != nullptr ? form->findChild<QAbstractButton *>(QString::fromLatin1(name)) : nullptr;
    if (button == nullptr || !button->isVisible() || !button->isEnabled())
        return;
    press(form, name);
    settleEvents();
}

int titleBarHeight(QMdiSubWindow *frame)
{
    QStyleOptionTitleBar bar;
    bar.initFrom(frame);
    bar.titleBarFlags = frame->windowFlags();
    return frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, frame);
}

void clickLine(QAbstractItemView *view, int row, int column)
{
    const QModelIndex index = view->model()->index(row, column);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    settleEvents();
}

void doubleClickLine(QAbstractItemView *view, int row, int column)
{
    const QModelIndex index = view->model()->index(row, column);
    view->scrollTo(index);
    // As the window system sends it: a click, then the second press as a
    // double click, and its release.
    // The second press goes to what lies under the pointer then (a cell
    // editor the first click opened).
    const QPoint at = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    settleEvents();
    QWidget *under = view->viewport();
    QPoint there = at;
    if (QWidget *child = view->viewport()->childAt(at)) {
        there = child->mapFrom(view->viewport(), at);
        under = child;
    }
    QTest::mouseDClick(under, Qt::LeftButton, {}, there);
    QTest::mouseRelease(under, Qt::LeftButton, {}, there);
    settleEvents();
}

// ---------------------------------------------------------------- one list walked

// A pick by a click, by the keys alone, by two clicks (not a double click),
// by a double click, or by the keys and the key that does what the double
// click does.
enum class Way { Click, Keys, TwoClicks, DoubleClick, KeysForDoubleClick };

struct RunEnd
{
    QList<QStringList> steps; // what the organiser met after each step
    QString fault;            // a step the keyboard could not take
    bool buttonAway = false;  // the button is not offered here (hidden, disabled)
    int row = -1;             // the line picked (-1: the list has none to pick)
    QString line;
};

// The steps after which the two ways are compared.
enum Step { Picked, BackInFront, Copied, Acted };
const char *const StepNames[] = {"the pick", "the window sent behind another and brought back", "Ctrl+C", "the act"};

class ListRun
{
public:
    ListRun(const WalkStage &stage, const WalkWindow &window, const PickedList &described)
        : m_stage(stage), m_window(window), m_described(described)
    {
    }

    // The whole walk of the list, or (pickOnly) the pick alone.
    RunEnd run(Way way, bool pickOnly = false)
    {
        RunEnd end;
        QGuiApplication::clipboard()->clear();
        std::unique_ptr<ListingProgram> program = programAt(m_stage);
        if (QTest::currentTestFailed())
            return end;
        ListingProgram &p = *program;
        answer(p.prompter, m_stage.asked);
        answer(p.prompter, m_window);
        p.prompter.answerWhenever(558, Prompter::Answer::Ok);
        if (m_described.fill)
            m_described.fill(p);
        if (!openWindow(p, m_window)) {
            end.fault = QStringLiteral("the window does not open");
            return end;
        }
        const QString formName = QString::fromLatin1(m_described.form);
        QWidget *form = formOf(p, formName);
        for (const char *mode : m_described.modes)
            pressMode(form, mode);
        for (const char *other : m_described.withPicks) {
            QAbstractItemView *view = listOf(p, formName, QString::fromLatin1(other));
            const PickedList along{m_described.form, other};
            const int row = view != nullptr ? lineToPick(view, along) : -1;
            if (row < 0) {
                end.fault = QStringLiteral("%1 has no line to pick").arg(QString::fromLatin1(other));
                return end;
            }
            clickLine(view, row, columnToPick(view, along));
        }
        QAbstractItemView *view = listOf(p, formName, QString::fromLatin1(m_described.list));
        // Shown in another mode, or without a line to pick: nothing to walk.
        if (form == nullptr || view == nullptr)
            return end;
        end.row = lineToPick(view, m_described);
        if (end.row < 0)
            return end;
        end.line = lineText(view, end.row, columnToPick(view, m_described));
        const qsizetype toldBefore = p.prompter.shown().size();
        const int beepsBefore = p.prompter.beeps();
        const auto met = [&] { end.steps << metAfter(p, toldBefore, beepsBefore, m_described); };
        if (way == Way::Click) {
            clickLine(view, end.row, columnToPick(view, m_described));
        } else if (way == Way::TwoClicks) {
            clickLine(view, end.row, columnToPick(view, m_described));
            clickLine(view, end.row, columnToPick(view, m_described));
        } else if (way == Way::DoubleClick) {
            doubleClickLine(view, end.row, columnToPick(view, m_described));
        } else if (way == Way::KeysForDoubleClick) {
            if (!tabTo(form, view)) {
                end.fault = QStringLiteral("Tab does not reach the list (the focus stays in %1)")
                                .arg(nameOf(QApplication::focusWidget()));
                return end;
            }
            highlightByKeys(form, view, end.row, columnToPick(view, m_described));
            key(form, m_described.doubleClickKey);
        } else {
            if (!tabTo(form, view)) {
                end.fault = QStringLiteral("Tab does not reach the list (the focus stays in %1)")
                                .arg(nameOf(QApplication::focusWidget()));
                return end;
            }
            highlightByKeys(form, view, end.row, columnToPick(view, m_described));
            if (m_described.enterPicks)
                key(form, Qt::Key_Return);
            if (m_described.focusAfterClick != nullptr) {
                auto *box = form->findChild<QWidget *>(QString::fromLatin1(m_described.focusAfterClick));
                if (box == nullptr || !tabTo(form, box)) {
                    end.fault =
                        QStringLiteral("Tab does not reach %1 from the list (the focus stays in %2)")
                            .arg(QString::fromLatin1(m_described.focusAfterClick), nameOf(QApplication::focusWidget()));
                    return end;
                }
            }
        }
        met();
        if (pickOnly)
            return end;
        // Another window in front and this one again, each by a click on its
        // title bar: a window that fills its lists anew as it comes in front
        // keeps the line picked.
        QMdiSubWindow *own = enclosingFrame(form);
        QMdiSubWindow *other = nullptr;
        for (QMdiSubWindow *frame : p.main().mdiArea()->subWindowList()) {
            if (frame != own && frame->isVisible() && other == nullptr)
                other = frame;
        }
        if (other != nullptr && own != nullptr) {
            for (QMdiSubWindow *frame : {other, own}) {
                QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(frame->width() / 2, titleBarHeight(frame) / 2));
                settleEvents();
            }
        }
        met();
        key(form, Qt::Key_C, Qt::ControlModifier);
        met();
        if (m_described.button == nullptr) {
            key(form, Qt::Key_Return);
        } else {
            auto *button = form->findChild<QAbstractButton *>(QString::fromLatin1(m_described.button));
            if (button == nullptr) {
                end.fault = QStringLiteral("it has no button %1").arg(QString::fromLatin1(m_described.button));
                return end;
            }
            if (!button->isVisible() || !button->isEnabled()) {
                end.buttonAway = true;
                return end;
            }
            if (const QString fault = pressButton(form, button); !fault.isEmpty()) {
                end.fault = fault;
                return end;
            }
        }
        met();
        return end;
    }

private:
    const WalkStage &m_stage;
    const WalkWindow &m_window;
    const PickedList &m_described;
};

// What Ctrl+C leads to: what it tells and what it copies.
QStringList copyOf(const QStringList &met)
{
    QStringList copy;
    for (const QString &line : met) {
        if (line.startsWith(QLatin1String("told ")) || line.startsWith(QLatin1String("beeps: ")) ||
            line.startsWith(QLatin1String("clipboard: ")))
            copy << line;
    }
    return copy;
}

// The first line in which two accounts differ, as "<by a click> | <by the keys>".
QString firstDifference(const QStringList &clicked, const QStringList &keyed)
{
    for (qsizetype i = 0; i < std::max(clicked.size(), keyed.size()); ++i) {
        const QString a = clicked.value(i, QStringLiteral("(nothing)"));
        const QString b = keyed.value(i, QStringLiteral("(nothing)"));
        if (a != b)
            return QStringLiteral("by a click \"%1\", by the keys \"%2\"").arg(a.left(300), b.left(300));
    }
    return {};
}

QStringList walkList(const WalkStage &stage, const WalkWindow &window, const PickedList &described)
{
    const RunEnd clicked = ListRun(stage, window, described).run(Way::Click);
    if (QTest::currentTestFailed() || (clicked.row < 0 && clicked.fault.isEmpty()))
        return {};
    const QString act = described.button != nullptr ? QString::fromLatin1(described.button) + QStringLiteral(" pressed")
                                                    : QStringLiteral("Enter");
    const QString run =
        QStringLiteral("%1: %2's %3, line %4 (\"%5\") picked, then %6")
            .arg(QString::fromLatin1(stage.name), QString::fromLatin1(window.name), QString::fromLatin1(described.list))
            .arg(clicked.row)
            .arg(clicked.line.simplified().left(40), act);
    if (!clicked.fault.isEmpty())
        return {run + QStringLiteral(": by a click, ") + clicked.fault};
    // The button does not act at this stage, picked or not.
    if (clicked.buttonAway)
        return {};
    const RunEnd keyed = ListRun(stage, window, described).run(Way::Keys);
    if (QTest::currentTestFailed())
        return {};
    if (!keyed.fault.isEmpty())
        return {run + QStringLiteral(": by the keys, ") + keyed.fault};
    if (keyed.row != clicked.row)
        return {run +
                QStringLiteral(": the window opened again shows the list otherwise (line %1 to pick)").arg(keyed.row)};
    // What the pick leads to is compared: what Ctrl+C copies and tells, and
    // everything once the pick is acted on. Before that the window may hold
    // the line the keys highlight and take it only at the act (a pick that
    // asks, which the arrow keys must not ask at each line passed).
    const QString copied = firstDifference(copyOf(clicked.steps.value(Copied)), copyOf(keyed.steps.value(Copied)));
    const QString acted = firstDifference(clicked.steps.value(Acted), keyed.steps.value(Acted));
    if (!copied.isEmpty() || !acted.isEmpty()) {
        QString parted;
        for (qsizetype step = 0; step < clicked.steps.size() && parted.isEmpty(); ++step) {
            if (const QString differs = firstDifference(clicked.steps[step], keyed.steps.value(step));
                !differs.isEmpty())
                parted = QStringLiteral(" (they part after %1: %2)").arg(QString::fromLatin1(StepNames[step]), differs);
        }
        return {run +
                (copied.isEmpty() ? QStringLiteral(": after the act ") + acted
                                  : QStringLiteral(": after Ctrl+C ") + copied) +
                parted};
    }
    // Copy to ClipBoard copies the lines of any list and the range of any
    // grid of the windows (the local players grid included).
    for (const QString &met : clicked.steps.value(Copied)) {
        if (met.startsWith(QLatin1String("told 559:")))
            return {run + QStringLiteral(": Ctrl+C says that it cannot copy the line picked")};
    }
    // What the pick came to, for the account of the walk.
    QStringList told;
    for (const QString &met : clicked.steps.value(clicked.steps.size() - 1)) {
        if (met.startsWith(QLatin1String("told ")))
            told << met.section(QLatin1Char(':'), 0, 0).mid(5);
    }
    const auto filesOf = [](const QStringList &met) {
        QStringList files;
        for (const QString &line : met) {
            if (line.startsWith(QLatin1String("file ")))
                files << line;
        }
        return files;
    };
    const bool wrote = filesOf(clicked.steps.value(Picked)) != filesOf(clicked.steps.value(Acted));
    qInfo().noquote() << "walked:" << run << "-- told" << (told.isEmpty() ? QStringLiteral("nothing") : told.join(u','))
                      << (wrote ? "-- saved" : "");
    return {};
}

// The same line picked by two clicks, by a double click and, where the
// double click does what two clicks do not, by the keys and the double
// click's key.
QStringList walkDoubleClick(const WalkStage &stage, const WalkWindow &window, const PickedList &described)
{
    const RunEnd clicked = ListRun(stage, window, described).run(Way::TwoClicks, true);
    if (QTest::currentTestFailed() || clicked.row < 0 || !clicked.fault.isEmpty())
        return {};
    const RunEnd doubled = ListRun(stage, window, described).run(Way::DoubleClick, true);
    if (QTest::currentTestFailed())
        return {};
    const QString run =
        QStringLiteral("%1: %2's %3, line %4 (\"%5\")")
            .arg(QString::fromLatin1(stage.name), QString::fromLatin1(window.name), QString::fromLatin1(described.list))
            .arg(clicked.row)
            .arg(clicked.line.simplified().left(40));
    if (!doubled.fault.isEmpty())
        return {run + QStringLiteral(" double-clicked: ") + doubled.fault};
    // A double click that does no more than two clicks asks nothing of the
    // keys (a click on a picked line may take it back, or pick it again).
    const QString acts = firstDifference(clicked.steps.value(Picked), doubled.steps.value(Picked));
    if (acts.isEmpty())
        return {};
    const RunEnd keyed = ListRun(stage, window, described).run(Way::KeysForDoubleClick, true);
    if (QTest::currentTestFailed())
        return {};
    const QString key = QKeySequence(described.doubleClickKey).toString();
    if (!keyed.fault.isEmpty())
        return {run + QStringLiteral(" highlighted by the keys for %1: ").arg(key) + keyed.fault};
    QString differs = firstDifference(doubled.steps.value(Picked), keyed.steps.value(Picked));
    if (!differs.isEmpty())
        return {run + QStringLiteral(": %1 on the line highlighted does not do what a double click does: ").arg(key) +
                differs.replace(QStringLiteral("by a click"), QStringLiteral("by a double click")) +
                QStringLiteral(" (what the double click does that two clicks do not: %1)")
                    .arg(QString(acts)
                             .replace(QStringLiteral("by a click"), QStringLiteral("by two clicks"))
                             .replace(QStringLiteral("by the keys"), QStringLiteral("by a double click")))};
    qInfo().noquote() << "walked:" << run << "-- a double click, and" << key << "on the line highlighted";
    return {};
}

// The forms' lists as the walk finds them: the shown lists, grids and
// multi-line boxes of the window, in its form.
template <typename Found> QList<QWidget *> shownIn(const ListingProgram &program, const char *form, Found found)
{
    QList<QWidget *> shown;
    const auto frames = program.main().mdiArea()->subWindowList();
    for (QMdiSubWindow *frame : frames) {
        if (!frame->isVisible() || frame->widget() == nullptr)
            continue;
        const auto widgets = frame->widget()->findChildren<QWidget *>();
        for (QWidget *w : widgets) {
            if (found(w) && w->isVisible() && w->isEnabled() && formOfList(w) == QLatin1String(form) &&
                !shown.contains(w))
                shown << w;
        }
    }
    return shown;
}

// A grid, or a box of several lines the organiser can reach.
bool isTabbedBox(const QWidget *w)
{
    if (qobject_cast<const QTableView *>(w) != nullptr)
        return isPickingList(static_cast<const QAbstractItemView *>(w)) || (w->focusPolicy() & Qt::TabFocus);
    if (qobject_cast<const QTextEdit *>(w) == nullptr && qobject_cast<const QPlainTextEdit *>(w) == nullptr)
        return false;
    return (w->focusPolicy() & Qt::TabFocus) != 0;
}

QString boxText(const QWidget *box)
{
    if (const auto *text = qobject_cast<const QTextEdit *>(box))
        return text->toPlainText();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(box))
        return plain->toPlainText();
    return {};
}

// Whether the window has a control Tab can bring the focus to besides box.
bool hasOtherTabStop(QWidget *form, QWidget *box)
{
    const auto widgets = form->findChildren<QWidget *>();
    for (const QWidget *w : widgets) {
        if (w != box && !box->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            return true;
    }
    return false;
}

} // namespace

QStringList walkDoubleClicksAt(const WalkStage &stage)
{
    QStringList faults;
    for (const WalkWindow *window : windowsAt(stage.name).windows) {
        if (window->form == nullptr)
            continue;
        // A list whose pick serves several buttons is double-clicked once.
        QStringList seen;
        for (const PickedList &entry : pickedLists()) {
            if (qstrcmp(entry.form, window->form) != 0)
                continue;
            QStringList same{QString::fromLatin1(entry.list), QString::number(entry.column)};
            for (const char *mode : entry.modes)
                same << QString::fromLatin1(mode);
            same << QStringLiteral("|");
            for (const char *other : entry.withPicks)
                same << QString::fromLatin1(other);
            if (seen.contains(same.join(u' ')))
                continue;
            seen << same.join(u' ');
            faults << walkDoubleClick(stage, *window, entry);
            if (QTest::currentTestFailed())
                return faults;
        }
    }
    return faults;
}

QStringList walkTabOutAt(const WalkStage &stage)
{
    QStringList faults;
    for (const WalkWindow *window : windowsAt(stage.name).windows) {
        if (window->form == nullptr)
            continue;
        std::unique_ptr<ListingProgram> program = programAt(stage);
        if (QTest::currentTestFailed())
            return faults;
        answer(program->prompter, stage.asked);
        answer(program->prompter, *window);
        program->prompter.answerWhenever(558, Prompter::Answer::Ok);
        for (const PickedList &entry : pickedLists()) {
            if (qstrcmp(entry.form, window->form) == 0 && entry.fill) {
                entry.fill(*program);
                break;
            }
        }
        if (!openWindow(*program, *window)) {
            faults << QStringLiteral("%1: %2 does not open")
                          .arg(QString::fromLatin1(stage.name), QString::fromLatin1(window->name));
            continue;
        }
        QWidget *form = formOf(*program, QString::fromLatin1(window->form));
        if (form == nullptr)
            continue;
        QList<const TabbedBox *> entries;
        for (const TabbedBox &entry : tabbedBoxes()) {
            if (qstrcmp(entry.form, window->form) == 0)
                entries << &entry;
        }
        for (const TabbedBox *entry : std::as_const(entries)) {
            for (const char *mode : entry->modes)
                pressMode(form, mode);
        }
        const QString where = QStringLiteral("%1: %2 (%3)")
                                  .arg(QString::fromLatin1(stage.name), QString::fromLatin1(window->name),
                                       QString::fromLatin1(window->form));
        const QList<QWidget *> shown = shownIn(*program, window->form, isTabbedBox);
        for (QWidget *box : shown) {
            bool described = false;
            for (const TabbedBox *entry : std::as_const(entries))
                described = described || box->objectName() == QLatin1String(entry->box);
            if (!described) {
                faults << where + QStringLiteral(" holds a grid or box of several lines the walk does not describe: ") +
                              nameOf(box);
                continue;
            }
            // A grid alone in its window has nothing to leave for.
            if (!hasOtherTabStop(form, box))
                continue;
            const TabbedBox *entry = nullptr;
            for (const TabbedBox *candidate : std::as_const(entries)) {
                if (box->objectName() == QLatin1String(candidate->box))
                    entry = candidate;
            }
            if (entry->keepsTab) {
                const auto buttons = form->findChildren<QPushButton *>();
                for (const QPushButton *button : buttons) {
                    if (button->isVisible() && button->isEnabled() && QKeySequence::mnemonic(button->text()).isEmpty())
                        faults << where + QStringLiteral(": %1 keeps Tab, and %2 has no Alt key to reach it from there")
                                              .arg(nameOf(box), nameOf(button));
                }
                continue;
            }
            const QPointer<QWidget> alive(box);
            for (const bool back : {false, true}) {
                if (alive == nullptr || !box->isVisible())
                    break;
                if (!tabTo(form, box)) {
                    faults << where + QStringLiteral(": Tab does not reach %1 (the focus stays in %2)")
                                          .arg(nameOf(box), nameOf(QApplication::focusWidget()));
                    break;
                }
                const QString before = boxText(box);
                const Qt::KeyboardModifiers modifiers = back ? Qt::ShiftModifier : Qt::NoModifier;
                key(form, Qt::Key_Tab, modifiers);
                const QString pressed = QKeySequence(QKeyCombination(modifiers, Qt::Key_Tab)).toString();
                if (alive == nullptr)
                    break;
                QWidget *focus = QApplication::focusWidget();
                if (reached(box))
                    faults << where + QStringLiteral(": %1 does not leave %2 (the focus stays in %3)")
                                          .arg(pressed, nameOf(box), nameOf(focus));
                else if (focus == nullptr || !form->isAncestorOf(focus))
                    faults << where + QStringLiteral(": %1 leaves %2 for %3, outside the window")
                                          .arg(pressed, nameOf(box), nameOf(focus));
                else if (boxText(box) != before)
                    faults << where + QStringLiteral(": %1 changes what %2 holds").arg(pressed, nameOf(box));
                else
                    qInfo().noquote() << "walked:" << where << pressed << "leaves" << nameOf(box) << "for"
                                      << nameOf(focus);
            }
        }
    }
    return faults;
}

QStringList walkPicksAt(const WalkStage &stage)
{
    const auto entriesOf = [](const char *form) {
        QList<const PickedList *> entries;
        for (const PickedList &entry : pickedLists()) {
            if (qstrcmp(entry.form, form) == 0)
                entries << &entry;
        }
        return entries;
    };
    QStringList faults;
    for (const WalkWindow *window : windowsAt(stage.name).windows) {
        if (window->form == nullptr)
            continue;
        // The window as it opens: its lists.
        std::unique_ptr<ListingProgram> program = programAt(stage);
        if (QTest::currentTestFailed())
            return faults;
        answer(program->prompter, stage.asked);
        answer(program->prompter, *window);
        const QList<const PickedList *> entries = entriesOf(window->form);
        for (const PickedList *entry : entries) {
            if (entry->fill)
                entry->fill(*program);
        }
        if (!openWindow(*program, *window)) {
            faults << QStringLiteral("%1: %2 does not open")
                          .arg(QString::fromLatin1(stage.name), QString::fromLatin1(window->name));
            continue;
        }
        // The lists the window shows as it opens and in every mode a pick is
        // described in.
        QWidget *opened = formOf(*program, QString::fromLatin1(window->form));
        QList<QPointer<QAbstractItemView>> shown;
        const auto look = [&program, &shown, window] {
            const auto frames = program->main().mdiArea()->subWindowList();
            for (QMdiSubWindow *frame : frames) {
                if (!frame->isVisible() || frame->widget() == nullptr)
                    continue;
                for (QAbstractItemView *view : pickingLists(frame->widget())) {
                    if (formOfList(view) == QLatin1String(window->form) && !shown.contains(view))
                        shown << view;
                }
            }
        };
        look();
        for (const PickedList *entry : entries) {
            for (const char *mode : entry->modes)
                pressMode(opened, mode);
        }
        look();
        QList<const PickedList *> walked;
        for (const QPointer<QAbstractItemView> &view : std::as_const(shown)) {
            if (view == nullptr)
                continue;
            bool described = false;
            for (const PickedList *entry : entries) {
                if (view->objectName() == QLatin1String(entry->list)) {
                    described = true;
                    if (!walked.contains(entry))
                        walked << entry;
                }
            }
            if (!described)
                faults << QStringLiteral("%1: %2 (%3) holds a list the walk does not describe: %4")
                              .arg(QString::fromLatin1(stage.name), QString::fromLatin1(window->name),
                                   QString::fromLatin1(window->form), nameOf(view));
        }
        program.reset();
        for (const PickedList *entry : std::as_const(walked)) {
            faults << walkList(stage, *window, *entry);
            if (QTest::currentTestFailed())
                return faults;
        }
    }
    return faults;
}

} // namespace scv::test
