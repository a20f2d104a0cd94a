#include "windows/common/UniformLineList.h"

namespace scv {

UniformLineList::UniformLineList(QWidget *parent) : QListWidget(parent)
{
    setUniformItemSizes(true);
}

void UniformLineList::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
{
    // QListView lays every row out again when any row's data changes; rows
    // of one size keep their places, so the rows changed are only drawn again.
    if (uniformItemSizes()) {
        QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    QListWidget::dataChanged(topLeft, bottomRight, roles);
}

} // namespace scv
