/*
 * Gives item views a Return key that acts on the current line, and lets Tab leave grids and text
 * boxes. Both forms of returnActsAsDoubleClick end in an event filter on the view, which sees a
 * key press before the view does and either runs the stored action and swallows the key or lets it
 * pass.
 */
#include "windows/common/ItemViewKeys.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace scv {

namespace {

// Takes a plain Return or Enter in its view, with a line highlighted, and
// acts on that line.
class ReturnOnLine : public QObject
{
public:
    ReturnOnLine(QAbstractItemView *view, std::function<void(const QModelIndex &)> act)
        : QObject(view), m_view(view), m_act(std::move(act))
    {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_view || event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto *key = static_cast<QKeyEvent *>(event);
        // Enter on the number pad carries KeypadModifier, so it has to count as plain; Return with
        // Ctrl, Shift or Alt goes on to the view.
        const bool plain = key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier;
        if (!plain || (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter))
            return false;
        const QModelIndex line = m_view->currentIndex();
        // A line the focus made current and the organiser did not highlight
        // is no pick: Enter goes to the form's default button then.
        const QItemSelectionModel *selection = m_view->selectionModel();
        // With NoSelection the user cannot select a line, so a valid current index is enough
        // there.
        const bool highlighted = line.isValid() && (m_view->selectionMode() == QAbstractItemView::NoSelection ||
                                                    (selection != nullptr && selection->isSelected(line)));
        if (!highlighted || !m_view->isEnabled())
            return false;
        m_act(line);
        return true;
    }

private:
    QAbstractItemView *m_view;
    std::function<void(const QModelIndex &)> m_act;
};

} // namespace

void returnActsAsDoubleClick(QAbstractItemView *view)
{
    returnActsAsDoubleClick(view, [view](const QModelIndex &line) { emit view->doubleClicked(line); });
}

void returnActsAsDoubleClick(QAbstractItemView *view, std::function<void(const QModelIndex &line)> act)
{
    // The view owns the filter as its parent. After a second call for the same view, the filter
    // installed last runs first and consumes the key.
    new ReturnOnLine(view, std::move(act));
}

void letTabLeave(QWidget *form)
{
    const auto views = form->findChildren<QAbstractItemView *>();
    for (QAbstractItemView *view : views) {
        // Headers inside a table or tree are item views too, so the search finds them; they keep
        // their setting.
        if (qobject_cast<QHeaderView *>(view) == nullptr)
            view->setTabKeyNavigation(false);
    }
    const auto boxes = form->findChildren<QTextEdit *>();
    for (QTextEdit *box : boxes)
        box->setTabChangesFocus(true);
    // QPlainTextEdit does not derive from QTextEdit, so it needs its own search.
    const auto plainBoxes = form->findChildren<QPlainTextEdit *>();
    for (QPlainTextEdit *box : plainBoxes)
        box->setTabChangesFocus(true);
}

} // namespace scv
