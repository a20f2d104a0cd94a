#pragma once

#include <QListWidget>

namespace scv {

// A list of one-line rows that all have one size (uniform item sizes): a row
// whose text changes is drawn again without the whole list being laid out
// anew, so that a long list (thousands of lines) follows a change of a few
// of them at the cost of those. Whoever sizes the rows (its item delegate)
// says when their size changes (the delegate's sizeHintChanged); rows
// added or taken away lay the list out as usual.
class UniformLineList : public QListWidget
{
    Q_OBJECT

public:
    explicit UniformLineList(QWidget *parent = nullptr);

protected:
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;
};

} // namespace scv
