/*
 * Keeps a number in each list line's item data, apart from the text, which alone decides the sort
 * order.
 */
#include "windows/registration/PlayerListItem.h"

#include "registration/RegistrationLines.h"

namespace scv {

namespace {

constexpr int NumberRole = Qt::UserRole;

} // namespace

PlayerListItem::PlayerListItem(const QString &text, int number) : QListWidgetItem(text)
{
    setData(NumberRole, number);
}

bool PlayerListItem::operator<(const QListWidgetItem &other) const
{
    return RegistrationLines::sortsBefore(text(), other.text());
}

int PlayerListItem::numberOf(const QListWidgetItem *item)
{
    // A plain QListWidgetItem that never had this role set also gives 0.
    return item ? item->data(NumberRole).toInt() : 0;
}

} // namespace scv
