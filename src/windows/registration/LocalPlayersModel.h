#pragma once

#include "registration/LocalPlayersList.h"

#include <QAbstractTableModel>
#include <QStringList>

namespace scv {

// The grid of the local players window: the list's rows under one heading
// row, column 0 the selection mark ("V"). Edits go into the list; an edited
// number is checked by the window before it is stored. A mark typed over
// column 0 changes no cell of the list, so it never counts as an edit.
class LocalPlayersModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit LocalPlayersModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    void setHeadings(QStringList headings) { m_headings = std::move(headings); }
    LocalPlayersList &list() { return m_list; }
    const LocalPlayersList &list() const { return m_list; }
    // Replaces the whole list (a load, a sort, a bulk command).
    void reset(LocalPlayersList list);
    void refresh();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Whether typing over column 0 sets a mark (a tournament open that takes
    // players one by one and has no round paired).
    void setMarkTyping(bool allowed) { m_markTyping = allowed; }
    // Shows the rows' marks anew after the list's marks changed.
    void marksChanged();

    // A number the program cannot take as it stands: shown marked in the grid.
    static bool isWrongNumber(const QString &cell);

signals:
    void edited();

private:
    LocalPlayersList m_list;
    QStringList m_headings;
    bool m_markTyping = false;
};

} // namespace scv
