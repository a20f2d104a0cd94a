/*
 * Copies what the focused control of the active MDI form holds to the clipboard and tells the
 * organiser how it went. copyActiveControl() finds the form, copyFrom() its focused control, and
 * copyControl() chooses by widget type between list, grid, text box and refusal. The text is
 * gathered and placed while a BusyPointer lives; the messages come after that scope has closed, so
 * that they stand under the normal pointer.
 */
#include "windows/common/ClipboardCopy.h"

#include "catalogue/MessageCatalogue.h"
#include "platform/Clipboard.h"
#include "windows/common/Prompter.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>
#include <optional>

namespace scv {

namespace {

// The busy pointer for the length of one copy, restored on every way out.
class BusyPointer
{
public:
    BusyPointer()
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Lets the new pointer take effect before the copy blocks the event loop; clicks and keys
        // are held back so that no second action starts in the middle of this one.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
};

// The form a control belongs to: the widget directly inside its MDI sub-window.
QWidget *formOf(QWidget *control)
{
    // Trails one step behind the walk, so it holds the sub-window's direct child when the
    // sub-window is met. Outside an MDI area the result is the topmost parent.
    QWidget *form = control;
    for (QWidget *w = control; w != nullptr; w = w->parentWidget()) {
        if (qobject_cast<QMdiSubWindow *>(w) != nullptr)
            return form;
        form = w;
    }
    return form;
}

// The grid's cell text with its heading as row 0 when the grid shows one.
// Read through the grid's model: the local players grid is a view of a
// model of its own, the listing grids hold items.
QString cellText(const QTableView &grid, int row, int column)
{
    const QAbstractItemModel *model = grid.model();
    const bool headingRow = !grid.horizontalHeader()->isHidden();
    // With headings shown, row 0 is the heading and row 1 is the model's row 0; with them hidden,
    // the rows are the model's own.
    if (headingRow) {
        if (row == 0)
            return model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        --row;
    }
    return model->index(row, column).data(Qt::DisplayRole).toString();
}

} // namespace

void ClipboardCopy::copyActiveControl(QMdiArea *area)
{
    QMdiSubWindow *sub = nullptr;
    if (area != nullptr) {
        // The current sub-window stays known while the main window itself is not active.
        sub = area->activeSubWindow() != nullptr ? area->activeSubWindow() : area->currentSubWindow();
    }
    if (sub == nullptr || sub->widget() == nullptr) {
        m_prompter.beep();
        return;
    }
    copyFrom(sub->widget());
}

void ClipboardCopy::copyFrom(QWidget *form)
{
    // focusWidget() remembers the form's last focused child even while another window is active,
    // so a copy started from elsewhere still finds its control.
    QWidget *control = form != nullptr ? form->focusWidget() : nullptr;
    if (control == nullptr || (control != form && !form->isAncestorOf(control))) {
        m_prompter.beep();
        return;
    }
    // The form is looked up again from the control, since copyControl() goes by the object name of
    // the widget directly inside the sub-window, which need not be the one passed in.
    copyControl(formOf(control), control);
}

void ClipboardCopy::copyControl(QWidget *form, QWidget *control)
{
    auto copied = [this](int number) {
        m_prompter.message(number, m_catalogue.message(number), Prompter::Icon::Information);
    };
    auto notSupported = [this] { m_prompter.message(559, m_catalogue.message(559), Prompter::Icon::Exclamation); };
    auto failed = [this] {
        m_prompter.beep();
        m_prompter.message(560, m_catalogue.message(560), Prompter::Icon::Exclamation);
    };
    const QString formName = form != nullptr ? form->objectName() : QString();

    if (auto *list = qobject_cast<QListWidget *>(control)) {
        bool placed = false;
        {
            BusyPointer busy;
            m_clipboard.clear();
            QStringList items;
            QList<bool> selected;
            for (int i = 0; i < list->count(); ++i) {
                items << list->item(i)->text();
                selected << list->item(i)->isSelected();
            }
            placed = m_clipboard.setText(ClipboardText::listItems(items, selected));
        }
        // A list that could not be placed only beeps; the message of failed() is kept for grids
        // and text boxes.
        if (!placed) {
            m_prompter.beep();
            return;
        }
        copied(558);
        return;
    }

    if (auto *grid = qobject_cast<QTableView *>(control); grid != nullptr && grid->model() != nullptr) {
        // Grids with this object name are copied on frmLocal2 alone; on other forms they are
        // refused before the clipboard is touched.
        const bool flexGrid = grid->objectName() == QStringLiteral("MSFlexGrid1");
        if (flexGrid && formName != QStringLiteral("frmLocal2")) {
            notSupported();
            return;
        }
        // Moves model rows to the numbering of cellText(), in which a shown heading takes row 0.
        const int rowOffset = grid->horizontalHeader()->isHidden() ? 0 : 1;
        const int rowCount = grid->model()->rowCount() + rowOffset;
        const int columnCount = grid->model()->columnCount();
        auto cell = [grid](int row, int column) { return cellText(*grid, row, column); };
        std::optional<QString> text;
        {
            BusyPointer busy;
            m_clipboard.clear();
            const QItemSelection ranges =
                grid->selectionModel() != nullptr ? grid->selectionModel()->selection() : QItemSelection();
            const QModelIndex current = grid->currentIndex();
            if (flexGrid) {
                // From the current cell to the selection's far corner.
                const int startRow = current.row() + rowOffset;
                const int startColumn = current.column();
                int endRow = startRow;
                int endColumn = startColumn;
                // Only the first selected range counts. With headings shown and rows 2 to 5
                // selected, a current row 2 gives start 3 and end 6, while a current row 5 gives
                // start 6 and end 3: the end may lie before the start.
                if (!ranges.isEmpty()) {
                    const QItemSelectionRange &r = ranges.first();
                    endRow = (r.top() + rowOffset == startRow ? r.bottom() : r.top()) + rowOffset;
                    endColumn = r.left() == startColumn ? r.right() : r.left();
                }
                grid->setUpdatesEnabled(false);
                text = ClipboardText::flexGrid(cell, rowCount, columnCount, startRow, startColumn, endRow, endColumn);
                grid->setUpdatesEnabled(true);
                if (!text) {
                    m_prompter.beep();
                    // Leaves with a beep and no message; BusyPointer's destructor still restores
                    // the pointer.
                    return;
                }
            } else {
                int firstRow = current.row() + rowOffset;
                int lastRow = firstRow;
                int firstColumn = current.column();
                int lastColumn = firstColumn;
                if (!ranges.isEmpty()) {
                    firstRow = ranges.first().top() + rowOffset;
                    lastRow = ranges.first().bottom() + rowOffset;
                    firstColumn = ranges.first().left();
                    lastColumn = ranges.first().right();
                }
                // Without a selection or a current cell the column is -1 and is caught here, even
                // though the heading offset has turned row -1 into 0.
                if (firstRow < 0 || firstColumn < 0 || lastRow >= rowCount || lastColumn >= columnCount) {
                    text.reset();
                } else {
                    text = ClipboardText::listingGrid(cell, firstRow, lastRow, firstColumn, lastColumn);
                }
            }
            // A refused write is turned into a missing text, so both failures end in the one
            // failed() call below.
            if (text && !m_clipboard.setText(*text))
                text.reset();
        }
        if (!text) {
            failed();
            return;
        }
        copied(558);
        return;
    }

    const bool textBox = qobject_cast<QPlainTextEdit *>(control) != nullptr ||
                         qobject_cast<QTextEdit *>(control) != nullptr || qobject_cast<QLineEdit *>(control) != nullptr;
    if (textBox) {
        // Text boxes are copied on these two forms alone, and then whole, whatever part is
        // selected.
        const bool wholeTextWindow = formName == QStringLiteral("Help2") || formName == QStringLiteral("frmInfo");
        // Control names compare without regard to case: the ReadMe's box is "text1".
        if (!wholeTextWindow || control->objectName().compare(QStringLiteral("Text1"), Qt::CaseInsensitive) != 0) {
            notSupported();
            return;
        }
        QString text;
        // QPlainTextEdit and QTextEdit are unrelated classes, so each needs its own cast; what is
        // left can only be the QLineEdit tested for above.
        if (auto *plain = qobject_cast<QPlainTextEdit *>(control))
            text = plain->toPlainText();
        else if (auto *rich = qobject_cast<QTextEdit *>(control))
            text = rich->toPlainText();
        else
            text = qobject_cast<QLineEdit *>(control)->text();
        bool placed = false;
        {
            BusyPointer busy;
            placed = m_clipboard.setText(text);
        }
        if (!placed) {
            failed();
            return;
        }
        copied(817);
        return;
    }

    // Reached by controls that are no list, grid or text box, and by a grid without a model;
    // unlike the refusals above, this one beeps too.
    m_prompter.beep();
    notSupported();
}

} // namespace scv
