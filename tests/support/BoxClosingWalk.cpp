/*
 * Types awkward values into the boxes of a window, closes it in several ways and collects as text
 * what goes wrong. walkBoxesOf first opens the window in one program, where valuesOfBoxes finds
 * which values each box keeps; then BoxRun repeats the opening in a new program for each value and
 * closing. Widgets do not outlive their program, so a box is passed on as its position in the list
 * of boxesOf together with its name. addBoxClosingRows must set up the rows before
 * walkBoxClosingRow fetches stage and window from them and sorts the faults into known and unknown
 * ones.
 */
#include "support/BoxClosingWalk.h"

#include "support/WalkSteps.h"
#include "support/WalkedWindows.h"
#include "windows/common/FormBase.h"
#include "windows/endtoend/TournamentDay.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTextEdit>

namespace scv::test {

namespace {

// A fault the walk finds that is not yet mended: a pattern its text
// matches, and what it is.
struct KnownBoxFault
{
    // A regular expression searched for anywhere in the fault text, so it needs anchors to match
    // the whole of it.
    const char *pattern;
    const char *what;
};

const QList<KnownBoxFault> &knownBoxFaults()
{
    static const QList<KnownBoxFault> faults = {};
    return faults;
}

// ---------------------------------------------------------------- the boxes of a window

// The form a widget belongs to: the nearest form around it (the new-team
// form inside the team window is a form of its own).
QString formAround(const QWidget *widget)
{
    // The search starts at the parent, so a form passed in gives the form around it, not itself.
    // With no form around, the name is empty.
    for (const QWidget *w = widget->parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (qobject_cast<const FormBase *>(w) != nullptr)
            return w->objectName();
    }
    return {};
}

// True when an item view is among the ancestors. The line a list opens to edit a cell is a child
// of the view's viewport, and this keeps it from being taken for a box of the form.
bool insideList(const QWidget *widget)
{
    for (const QWidget *w = widget->parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (qobject_cast<const QAbstractItemView *>(w) != nullptr)
            return true;
    }
    return false;
}

// The box the organiser types into that widget is part of: a line, a
// text, a spin box, an editable list box (by its own line); null for
// anything else.
QWidget *boxOf(QWidget *widget)
{
    // The line has to be looked at first: a spin box or an editable list box holds a line edit of
    // its own, and both that line and its owner must lead to the same outer box.
    if (auto *line = qobject_cast<QLineEdit *>(widget)) {
        if (auto *spin = qobject_cast<QAbstractSpinBox *>(line->parentWidget()))
            return spin->isReadOnly() ? nullptr : spin;
        if (auto *combo = qobject_cast<QComboBox *>(line->parentWidget()))
            return combo->isEditable() ? combo : nullptr;
        return line->isReadOnly() ? nullptr : line;
    }
    if (auto *plain = qobject_cast<QPlainTextEdit *>(widget))
        return plain->isReadOnly() ? nullptr : plain;
    if (auto *rich = qobject_cast<QTextEdit *>(widget))
        return rich->isReadOnly() ? nullptr : rich;
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget))
        return spin->isReadOnly() ? nullptr : spin;
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        return combo->isEditable() ? combo : nullptr;
    return nullptr;
}

// Visible and enabled take the parents into account too, so a box on a hidden page or in a
// disabled group does not count.
bool reachable(const QWidget *widget)
{
    return widget->isVisible() && widget->isEnabled() && widget->focusPolicy() != Qt::NoFocus;
}

// What the box holds as the organiser reads it.
QString textOf(const QWidget *box)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(box))
        return plain->toPlainText();
    if (const auto *rich = qobject_cast<const QTextEdit *>(box))
        return rich->toPlainText();
    // This text includes a prefix or suffix. With the suffix " pt" a typed 0 can read "0 pt",
    // which is not the candidate "0" and so is not kept.
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(box))
        return spin->text();
    if (const auto *combo = qobject_cast<const QComboBox *>(box))
        return combo->currentText();
    return {};
}

bool unwalked(const QString &form, const QString &box)
{
    return std::any_of(unwalkedBoxes().cbegin(), unwalkedBoxes().cend(), [&](const UnwalkedBox &u) {
        return form == QLatin1String(u.form) && box == QLatin1String(u.box);
    });
}

struct Boxes
{
    // The pointers turn null when a box is deleted, which typing into another box may cause. The
    // order matters: the position here is how a later run finds the same box again.
    QList<QPointer<QWidget>> boxes;
    // Widgets that take the keyboard's typing and are none of the boxes
    // the walk knows.
    QStringList unknown;
};

// Every box of the form the organiser can type into, as it shows.
Boxes boxesOf(QWidget *form)
{
    Boxes found;
    if (form == nullptr)
        return found;
    // The frame around the form holds it and, for a form inside a
    // window, the window's own boxes.
    QWidget *frame = enclosingFrame(form) != nullptr ? enclosingFrame(form) : form;
    const QString name = form->objectName();
    const auto widgets = frame->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        // Comparing the form's name leaves out the boxes of a form nested in this one, which have
        // that nested form as their nearest.
        if (!reachable(widget) || insideList(widget) || formAround(widget) != name)
            continue;
        QWidget *box = boxOf(widget);
        if (box == nullptr) {
            // A widget with input methods enabled takes text, so it is reported instead of passed
            // over in silence. Item views are left out, and a line edit that comes here is
            // read-only or part of a box that takes no typing.
            if (widget->testAttribute(Qt::WA_InputMethodEnabled) &&
                qobject_cast<QAbstractItemView *>(widget) == nullptr && qobject_cast<QLineEdit *>(widget) == nullptr)
                found.unknown << widget->objectName() + QLatin1Char(' ') +
                                     QString::fromLatin1(widget->metaObject()->className());
            continue;
        }
        // The box may be the owner of the widget tested above, so it has to pass the same test
        // itself.
        if (!reachable(box) || unwalked(name, box->objectName()))
            continue;
        // A spin box and its inner line are both found as children and give the same box; it is
        // listed once.
        if (!found.boxes.contains(box))
            found.boxes << box;
    }
    return found;
}

// Boxes without an object name share their class name, so the name alone does not tell two of them
// apart; the position goes with it.
QString boxNamed(const QWidget *box)
{
    return box->objectName().isEmpty() ? QString::fromLatin1(box->metaObject()->className()) : box->objectName();
}

// Types text into the box as the organiser does: a click into it, all of
// it selected, the keys. False when the click does not bring the keyboard
// there.
bool typeInto(QWidget *box, const QString &text)
{
    QWidget *target = box;
    // The text area of these editors is the viewport, a child widget, and it is the one that
    // receives the mouse.
    if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        target = plain->viewport();
    else if (auto *rich = qobject_cast<QTextEdit *>(box))
        target = rich->viewport();
    // The arrows of a spin box take clicks without placing the cursor, so the click goes near the
    // left edge at half height: (4, 10) in a box 20 high.
    const bool arrows = qobject_cast<QAbstractSpinBox *>(box) != nullptr;
    QTest::mouseClick(target, Qt::LeftButton, {}, arrows ? QPoint(4, target->height() / 2) : target->rect().center());
    settleEvents();
    QWidget *focus = QApplication::focusWidget();
    // The keyboard may be in the box or in a child such as the inner line. The keys below go to
    // the widget that has it, so typing stops here if that is some other box.
    if (focus == nullptr || (focus != box && !box->isAncestorOf(focus)))
        return false;
    QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
    // Deleting the selection first makes the empty candidate work: nothing is typed after it and
    // the box stays empty.
    QTest::keyClick(focus, Qt::Key_Delete);
    if (!text.isEmpty())
        QTest::keyClicks(focus, text);
    settleEvents();
    return true;
}

// The values the walk tries in every box: each kept only where the box
// keeps it as something the box did not hold.
QStringList candidates()
{
    return {QString(),
            QStringLiteral("x"),
            QStringLiteral("0"),
            QStringLiteral("-1"),
            QStringLiteral("99999999"),
            QString(120, QLatin1Char('w'))};
}

// ---------------------------------------------------------------- one closing

enum class Closing { CloseTournament, Exit, MainCloseBox, CloseBox, Escape };

// These words end up in the fault texts, so a pattern in knownBoxFaults can pick out one closing;
// changing them can stop such a pattern from matching.
QString closingName(Closing closing)
{
    switch (closing) {
    case Closing::CloseTournament:
        return QStringLiteral("Close Tournament");
    case Closing::Exit:
        return QStringLiteral("Exit");
    case Closing::MainCloseBox:
        return QStringLiteral("the main window's close box");
    case Closing::CloseBox:
        return QStringLiteral("its close box");
    case Closing::Escape:
        return QStringLiteral("Esc");
    }
    return {};
}

bool inFront(const ListingProgram &program, const QWidget *form)
{
    // A form of its own over its window (the new-team form) is in front as
    // the active window.
    if (form->isWindow())
        return form->isActiveWindow();
    // The form can be the widget of the active subwindow or lie deeper inside it; both count as in
    // front.
    const QMdiSubWindow *active = program.main().mdiArea()->activeSubWindow();
    return active != nullptr && active->widget() != nullptr &&
           (active->widget() == form || active->widget()->isAncestorOf(form));
}

QString shortened(const QString &value)
{
    // Only the first character of a long value is shown, which suits a run of one letter: 120
    // times w becomes 120 x "w", while 99999999 has 8 characters and is quoted whole.
    return value.size() > 12 ? QStringLiteral("%1 x \"%2\"").arg(value.size()).arg(value.left(1))
                             : QLatin1Char('"') + value + QLatin1Char('"');
}

struct ClosingEnd
{
    QStringList faults;
    // Set only when the window is still there after the closing and counts as having stopped it. A
    // run that ends early leaves it false, and walkBoxesOf then tries no further closing for that
    // value.
    bool stopped = false;
    bool typed = true;
};

// One value in one box, which can be closed in any of the ways: each call of run starts its own
// program, so nothing carries over from one closing to the next. The stage and the window are held
// by reference and must outlive the object.
class BoxRun
{
public:
    BoxRun(const WalkStage &stage, const WalkWindow &window, int box, const QString &boxName, const QString &value)
        : m_stage(stage), m_window(window), m_box(box), m_boxName(boxName), m_value(value)
    {
    }

    // Opens the window, types the value, closes, and then judges by what changed: whether the form
    // is still there, which prompts came, how often it beeped, where the keyboard is and what the
    // files hold.
    ClosingEnd run(Closing closing)
    {
        ClosingEnd end;
        const QString run = QStringLiteral("%1: %2, %3 holding %4, left by %5")
                                .arg(QString::fromLatin1(m_stage.name), QString::fromLatin1(m_window.name), m_boxName,
                                     shortened(m_value), closingName(closing));
        const auto fault = [&end, &run](const QString &what) { end.faults << run + QStringLiteral(": ") + what; };
        std::unique_ptr<ListingProgram> program = programAt(m_stage);
        // A failure already recorded in this test ends the run before the program is used.
        if (QTest::currentTestFailed())
            return end;
        ListingProgram &p = *program;
        // Prompt 1005 is answered OK whenever it comes. Below it is counted as a question and not
        // as a message that explains a stop.
        p.prompter.answerWhenever(1005, Prompter::Answer::Ok);
        answer(p.prompter, m_stage.asked);
        answer(p.prompter, m_window);
        if (!openWindow(p, m_window)) {
            fault(QStringLiteral("the window does not open"));
            return end;
        }
        // The closing may delete the form, so a plain pointer could be left dangling.
        QPointer<QWidget> form = formOf(p, m_window);
        const Boxes found = boxesOf(form);
        // A position past the end gives null, and the name check catches a window that now shows
        // another box at this position. Either way the value is not typed into the wrong box.
        QWidget *box = found.boxes.value(m_box);
        if (box == nullptr || boxNamed(box) != m_boxName) {
            fault(QStringLiteral("the box is not shown as the window opens again"));
            return end;
        }
        // The box must hold exactly the value before the closing means anything; otherwise the run
        // ends with typed false and no fault.
        if (!typeInto(box, m_value) || textOf(box) != m_value) {
            end.typed = false;
            return end;
        }
        // These three are taken after the typing and before the closing, so that a prompt or beep
        // caused by opening or typing is not counted against the closing. With 3 prompts before
        // and 5 after, only the last 2 are judged.
        const std::optional<WalkFiles> before = walkFilesOf(p);
        const qsizetype shownBefore = p.prompter.shown().size();
        const int beepsBefore = p.prompter.beeps();
        switch (closing) {
        case Closing::CloseTournament:
            leave(p, m_window, Leaving::CloseTournament);
            break;
        case Closing::Exit:
            leave(p, m_window, Leaving::Exit);
            break;
        case Closing::MainCloseBox:
            p.main().close();
            settleEvents();
            break;
        case Closing::CloseBox:
            leave(p, m_window, Leaving::CloseBox);
            break;
        case Closing::Escape:
            leave(p, m_window, Leaving::Escape);
            break;
        }
        const QList<ScriptedPrompter::Shown> shown = p.prompter.shown().mid(shownBefore);
        int asked = 0;
        QStringList told;
        for (const ScriptedPrompter::Shown &s : shown) {
            if (s.number == 1005)
                ++asked;
            else
                told << QStringLiteral("%1 \"%2\"").arg(s.number).arg(s.text.left(60));
        }
        const int beeps = p.prompter.beeps() - beepsBefore;
        // These two closings concern the window alone; the other three aim at the tournament or
        // the whole program.
        const bool own = closing == Closing::CloseBox || closing == Closing::Escape;
        // Looked up again, since null is how the checks below learn that the window has gone.
        form = formOf(p, m_window);
        // Closed as the closing means it: the tournament, the program, or
        // the window (a window of the program's own, as the local players
        // list, outlives the tournament).
        const bool completed = closing == Closing::CloseTournament ? !p.isOpen()
                               : own                               ? form == nullptr
                                                                   : !p.main().isVisible();
        if (completed || (own && form == nullptr)) {
            // A completed closing is not enough: the tournament also has to open again, and what
            // goes wrong there is reported under this run's text.
            for (const QString &again : faultsOpeningAgain(p, m_stage))
                fault(again);
            return end;
        }
        // The window has gone but the tournament or program it was meant to end is still there. A
        // message makes that acceptable; without one it is a fault.
        if (form == nullptr) {
            if (told.isEmpty())
                fault(QStringLiteral("the window closes and the closing stops without a word"));
            return end;
        }
        // The window stays: a stop.
        if (closing == Closing::Escape && asked == 0 && told.isEmpty() && beeps == 0)
            return end; // Esc is not a way this window leaves.
        end.stopped = true;
        // Only messages other than 1005 count as words. One question, no message and one beep is
        // reported as a beep and no word.
        if (told.isEmpty())
            fault(beeps > 0 ? QStringLiteral("it stops with a beep and no word")
                            : QStringLiteral("it stops without a word"));
        if (asked > 1)
            fault(QStringLiteral("it asks about the window's work %1 times").arg(asked));
        if (!inFront(p, form)) {
            const QMdiSubWindow *active = p.main().mdiArea()->activeSubWindow();
            fault(QStringLiteral("the window that stops it is not in front (%1 is)")
                      .arg(active != nullptr && active->widget() != nullptr ? boxNamed(active->widget())
                                                                            : QStringLiteral("none")));
        }
        QWidget *focus = QApplication::focusWidget();
        // A widget is not its own ancestor, so the keyboard resting on the form itself is a fault
        // as well.
        if (focus == nullptr || !form->isAncestorOf(focus))
            fault(QStringLiteral("the keyboard is not in the window (it is in %1)")
                      .arg(focus != nullptr ? boxNamed(focus) : QStringLiteral("none")));
        else if (boxOf(focus) == nullptr && qobject_cast<QAbstractItemView *>(focus) == nullptr)
            fault(QStringLiteral("the keyboard is in %1, not in a box to mend").arg(boxNamed(focus)));
        const std::optional<WalkFiles> after = walkFilesOf(p);
        // A box named in savedAtStop may have written the files, but only on the form named with
        // it, as the same box name can occur on other forms.
        const bool mayWrite = std::any_of(savedAtStop().cbegin(), savedAtStop().cend(), [this](const SavedAtStop &s) {
            return m_boxName == QLatin1String(s.box) && qstrcmp(m_window.form, s.form) == 0;
        });
        // The files are compared only if they could be read both before and after the closing.
        if (!mayWrite && before && after && before->bytes != after->bytes)
            fault(QStringLiteral("a stopped closing writes the files"));
        if (!told.isEmpty())
            qInfo().noquote() << "stopped:" << run << "-- told" << told.join(u',');
        return end;
    }

private:
    const WalkStage &m_stage;
    const WalkWindow &m_window;
    const int m_box;
    const QString m_boxName;
    const QString m_value;
};

// The values each box keeps of the candidates, unlike what it holds as
// the window opens.
QList<QPair<int, QStringList>> valuesOfBoxes(ListingProgram &program, QWidget *form, QStringList &boxNames)
{
    QList<QPair<int, QStringList>> values;
    // The boxes are listed once, before any typing, so that positions stay the same even if a box
    // disappears on the way.
    const Boxes found = boxesOf(form);
    // The names are taken up front because a box deleted later could no longer give one. A null
    // box still adds an empty name, which keeps names and positions in step.
    for (qsizetype i = 0; i < found.boxes.size(); ++i)
        boxNames << (found.boxes[i] != nullptr ? boxNamed(found.boxes[i]) : QString());
    for (qsizetype i = 0; i < found.boxes.size(); ++i) {
        QWidget *box = found.boxes[i];
        // Typing into an earlier box may have deleted, hidden or disabled this one, or closed the
        // tournament; such a box is passed over.
        if (box == nullptr || !reachable(box) || !program.isOpen())
            continue;
        const QString opening = textOf(box);
        QStringList kept;
        for (const QString &candidate : candidates()) {
            // The pointer is checked again because the typing itself can delete the box.
            if (!typeInto(box, candidate) || box == nullptr)
                break;
            const QString text = textOf(box);
            // The box must read back the candidate unchanged. A plain line limited to 3 characters
            // that opens with "0" keeps the empty text, "x" and "-1"; "0" is what it held already,
            // and 99999999 reads back as 999 and is dropped.
            if (text == candidate && text != opening && !kept.contains(text))
                kept << text;
        }
        // The opening text is put back so that the next box is tried with this one as it was, in
        // case one depends on the other.
        if (box != nullptr)
            typeInto(box, opening);
        values << qMakePair(int(i), kept);
    }
    return values;
}

} // namespace

const QList<UnwalkedBox> &unwalkedBoxes()
{
    static const QList<UnwalkedBox> table = {};
    return table;
}

const QList<SavedAtStop> &savedAtStop()
{
    // The event date that is not a date is told, the rest of the event
    // information saved, and the window stays open with the keyboard in it.
    static const QList<SavedAtStop> table = {{"cstaff", "Text15"}};
    return table;
}

QStringList walkBoxesOf(const WalkStage &stage, const WalkWindow &window)
{
    QStringList faults;
    // A window without a form has no boxes to look for, so it gives no faults.
    if (window.form == nullptr)
        return faults;
    QStringList names;
    QList<QPair<int, QStringList>> values;
    {
        // The block ends this program before the runs below start their own; only positions, names
        // and values leave it.
        std::unique_ptr<ListingProgram> program = programAt(stage);
        if (QTest::currentTestFailed())
            return faults;
        program->prompter.answerWhenever(1005, Prompter::Answer::Ok);
        answer(program->prompter, stage.asked);
        answer(program->prompter, window);
        if (!openWindow(*program, window)) {
            faults << QStringLiteral("%1: %2 does not open")
                          .arg(QString::fromLatin1(stage.name), QString::fromLatin1(window.name));
            return faults;
        }
        QWidget *form = formOf(*program, window);
        // A widget that takes typing but is not a known kind of box is a fault, so a new kind
        // cannot go unwalked unnoticed.
        for (const QString &unknown : boxesOf(form).unknown)
            faults << QStringLiteral("%1: %2 (%3) holds a box the walk does not know: %4")
                          .arg(QString::fromLatin1(stage.name), QString::fromLatin1(window.name),
                               QString::fromLatin1(window.form), unknown);
        values = valuesOfBoxes(*program, form, names);
    }
    for (const auto &[index, kept] : std::as_const(values)) {
        for (const QString &value : kept) {
            BoxRun run(stage, window, index, names.value(index), value);
            // Exit closes every window, also those that outlive the
            // tournament; a value that stops it is walked with every closing.
            const ClosingEnd first = run.run(Closing::Exit);
            faults << first.faults;
            if (QTest::currentTestFailed())
                return faults;
            qInfo().noquote() << "walked:" << stage.name << window.name << names.value(index) << shortened(value)
                              << (first.stopped ? "-- stops Exit" : "");
            // Most of the cost is starting programs, so Exit acts as a filter: a value that passes
            // it needs one run, a value that stops it needs five. Four values of which one stops
            // take 3 + 5 = 8 runs.
            if (!first.stopped)
                continue;
            for (const Closing closing :
                 {Closing::CloseTournament, Closing::MainCloseBox, Closing::CloseBox, Closing::Escape}) {
                faults << run.run(closing).faults;
                if (QTest::currentTestFailed())
                    return faults;
            }
        }
    }
    return faults;
}

// Adds columns and rows, so it has to be called from the data function of the test. The column
// names must match those fetched in walkBoxClosingRow.
void addBoxClosingRows()
{
    QTest::addColumn<QString>("stage");
    QTest::addColumn<QString>("window");
    for (const WalkStage &stage : walkStages()) {
        for (const WalkWindow *window : windowsAt(stage.name).windows) {
            if (window->form != nullptr)
                QTest::addRow("%s, %s", stage.name, window->name)
                    << QString::fromLatin1(stage.name) << QString::fromLatin1(window->name);
        }
        // The empty window name marks this row as the one that checks for windows not described.
        if (!windowsAt(stage.name).undescribed.isEmpty())
            QTest::addRow("%s, windows not described", stage.name) << QString::fromLatin1(stage.name) << QString();
    }
}

void walkBoxClosingRow()
{
    QFETCH(QString, stage);
    QFETCH(QString, window);
    // Kept in a variable because the pointer from constData is used for two lookups and is valid
    // only while these bytes live.
    const QByteArray stageName = stage.toLatin1();
    const StageWindows &found = windowsAt(stageName.constData());
    if (window.isEmpty()) {
        QVERIFY2(found.undescribed.isEmpty(),
                 qPrintable(QStringLiteral("not described: ") + found.undescribed.join(u", ")));
        return;
    }
    const WalkWindow *walked = nullptr;
    for (const WalkWindow *w : found.windows) {
        if (window == QLatin1String(w->name) && w->form != nullptr)
            walked = w;
    }
    // Guards the use of the pointer below: it is null when no window with a form has the name in
    // the row.
    QVERIFY2(walked != nullptr, qPrintable(window));
    const QStringList faults = walkBoxesOf(stageNamed(stageName.constData()), *walked);
    if (QTest::currentTestFailed())
        return;
    QStringList unknown;
    for (const QString &fault : faults) {
        const auto known =
            std::find_if(knownBoxFaults().cbegin(), knownBoxFaults().cend(), [&fault](const KnownBoxFault &k) {
                return QRegularExpression(QString::fromLatin1(k.pattern)).match(fault).hasMatch();
            });
        // A known fault is only logged and leaves the row passing; the others are gathered so that
        // the whole list is in the log before the row fails.
        if (known != knownBoxFaults().cend()) {
            qWarning().noquote() << "known:" << fault << "--" << known->what;
        } else {
            qWarning().noquote() << "FAULT:" << fault;
            unknown << fault;
        }
    }
    // The failure message gives the number and the first fault only; the rest stand in the log as
    // FAULT lines.
    QVERIFY2(unknown.isEmpty(),
             qPrintable(QStringLiteral("%1 faults, the first: %2").arg(unknown.size()).arg(unknown.value(0))));
}

} // namespace scv::test
