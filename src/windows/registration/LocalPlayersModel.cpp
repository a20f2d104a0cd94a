/*
 * Presents a LocalPlayersList to a table view and writes cell edits back into it. Column 0 is
 * computed from the list's marks; the other columns are its cells. Code that changes the list
 * through list() bypasses the model's signals and must call refresh() or marksChanged()
 * afterwards, or the view keeps showing the old state.
 */
#include "windows/registration/LocalPlayersModel.h"

#include "common/MembershipNumbers.h"

#include <QBrush>
#include <QFont>
#include <algorithm>

namespace scv {

namespace {

bool isDigits(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

} // namespace

void LocalPlayersModel::reset(LocalPlayersList list)
{
    beginResetModel();
    m_list = std::move(list);
    endResetModel();
}

void LocalPlayersModel::marksChanged()
{
    // Column 0 alone is announced. An empty list has no last row to name, so nothing is sent.
    if (m_list.rowCount() > 0)
        emit dataChanged(index(0, 0), index(m_list.rowCount() - 1, 0));
}

void LocalPlayersModel::refresh()
{
    // An empty reset makes the view read rows, columns and headings again. It also drops the
    // selection and the current cell, so callers place the cursor after it.
    beginResetModel();
    endResetModel();
}

int LocalPlayersModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_list.rowCount();
}

int LocalPlayersModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_list.columnCount();
}

bool LocalPlayersModel::isWrongNumber(const QString &cell)
{
    const QString number = cell.trimmed();
    // Eight characters must pass the membership number check; otherwise four to seven digits are
    // needed. "1234" is taken, while "123", "12a4" and an empty cell are wrong.
    if (number.size() == 8)
        return !isValidMembershipNumber(number);
    return !(isDigits(number) && number.size() >= 4 && number.size() <= 7);
}

QVariant LocalPlayersModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_list.rowCount())
        return {};
    if (index.column() == 0) {
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return m_list.isMarked(index.row()) ? QStringLiteral("V") : QString();
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignCenter);
        return {};
    }
    const QString text = m_list.cell(index.row(), index.column());
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return text;
    if (index.column() == LocalPlayersList::NumberColumn) {
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        // A number with a wrong check digit is shown as wrong, never corrected.
        if (role == Qt::ForegroundRole && isWrongNumber(text))
            return QBrush(Qt::red);
    }
    return {};
}

bool LocalPlayersModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    if (index.column() == 0) {
        if (!m_markTyping)
            return false;
        m_list.setMarked(index.row(), !value.toString().trimmed().isEmpty());
        emit dataChanged(index, index);
        return true;
    }
    QString text = value.toString();
    text.replace(u'"', u'\'');
    // Leaving a cell with its text unchanged sends no edited(), so merely opening a cell does not
    // count as a change.
    if (text == m_list.cell(index.row(), index.column()))
        return true;
    m_list.setCell(index.row(), index.column(), text);
    emit dataChanged(index, index);
    emit edited();
    return true;
}

QVariant LocalPlayersModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_headings.size())
        return m_headings.at(section);
    if (orientation == Qt::Horizontal && role == Qt::FontRole) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags LocalPlayersModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Column 0 opens for typing only while marks may be typed; setData() refuses it by the same
    // flag.
    if (index.isValid() && (index.column() >= 1 || m_markTyping))
        f |= Qt::ItemIsEditable;
    return f;
}

} // namespace scv
