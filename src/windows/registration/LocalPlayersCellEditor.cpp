/*
 * Supplies the line edit for a grid cell and turns the keys that end an edit into the keyPressed
 * signal instead of acting on them. Whoever receives the signal answers with finish(), which
 * stores or drops the text and closes the editor. Until that call the cell stays open.
 */
#include "windows/registration/LocalPlayersCellEditor.h"

#include "files/FieldText.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace scv {

QWidget *LocalPlayersCellEditor::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *editor = new QLineEdit(parent);
    editor->setObjectName(QStringLiteral("Text2"));
    editor->setFrame(false);
    editor->setMaxLength(30);
    return editor;
}

void LocalPlayersCellEditor::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    // Left by a click elsewhere, the cell keeps what was typed with a pasted
    // control character as a blank: the list file never holds one.
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        model->setData(index, FieldText::withoutControls(line->text()), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

void LocalPlayersCellEditor::finish(QLineEdit *editor, bool store)
{
    // commitData makes the view call setModelData(), which reads the editor, so it has to come
    // before closeEditor, on which the view disposes of it.
    if (store)
        emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool LocalPlayersCellEditor::eventFilter(QObject *watched, QEvent *event)
{
    auto *editor = qobject_cast<QLineEdit *>(watched);
    if (editor != nullptr && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            emit keyPressed(editor, Key::Enter);
            // True keeps the key from the base class, whose own filter would commit and close the
            // editor.
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            emit keyPressed(editor, Key::Tab);
            return true;
        case Qt::Key_Up:
            emit keyPressed(editor, Key::Up);
            return true;
        case Qt::Key_Down:
            emit keyPressed(editor, Key::Down);
            return true;
        default:
            break;
        }
        if (key->text() == QStringLiteral("\"")) {
            // insert() replaces a selection and keeps to the maximum length, as typing does. A
            // pasted quote is replaced later, in LocalPlayersModel::setData().
            editor->insert(QStringLiteral("'"));
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

} // namespace scv
