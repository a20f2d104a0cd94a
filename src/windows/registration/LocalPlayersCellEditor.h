#pragma once

#include <QStyledItemDelegate>

class QLineEdit;

namespace scv {

// The cell editor of the local players grid ("Text2", at most 30
// characters): a typed double quote becomes an apostrophe, and the keys
// that end an edit are left to the window, which knows where the cursor
// goes next: Enter stores and moves right, Up and Down store and move, Tab
// leaves the cell as it was. Leaving the cell any other way stores the text
// (a pasted control character as a blank).
class LocalPlayersCellEditor : public QStyledItemDelegate
{
    Q_OBJECT

public:
    enum class Key { Enter, Tab, Up, Down };

    explicit LocalPlayersCellEditor(QObject *parent = nullptr) : QStyledItemDelegate(parent) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

    // Ends the edit in editor: its text is written into the cell when store
    // is true, otherwise the cell keeps what it held.
    void finish(QLineEdit *editor, bool store);

signals:
    // A key that ends the edit was pressed in editor; nothing is stored yet.
    void keyPressed(QLineEdit *editor, LocalPlayersCellEditor::Key key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace scv
