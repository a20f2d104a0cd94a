#pragma once

#include <QListWidgetItem>

namespace scv {

// A line of the players window's lists and the number it stands for (a
// player number or a pre-registration index). Lines sort as the engine orders
// them (RegistrationLines::sortsBefore), so that the pre-registration file
// written in the engine's list order is the order the organiser sees.
class PlayerListItem : public QListWidgetItem
{
public:
    PlayerListItem(const QString &text, int number);
    bool operator<(const QListWidgetItem &other) const override;

    // The number item stands for; 0 without an item.
    static int numberOf(const QListWidgetItem *item);
};

} // namespace scv
