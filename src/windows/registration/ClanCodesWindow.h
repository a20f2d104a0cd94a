#pragma once

#include "windows/common/FormBase.h"

#include <functional>

class QListWidget;
class QListWidgetItem;

namespace scv {

// The clan-code window "frmClan": the fourteen clans and "Not Reported", each
// with its two-letter code. A double-click on a code line hands the code to
// the players window (through the pick function) while a tournament with clan
// codes is open; headings and blank lines are never taken.
class ClanCodesWindow : public FormBase
{
    Q_OBJECT

public:
    // Called with the picked code; returns nothing. canPick tells whether a
    // tournament with clan codes is open.
    ClanCodesWindow(std::function<bool()> canPick, std::function<void(const QString &)> pick,
                    QWidget *parent = nullptr);

private:
    void pickClanCode(QListWidgetItem *item);

    std::function<bool()> m_canPick;
    std::function<void(const QString &)> m_pick;
    QListWidget *m_list = nullptr;
};

} // namespace scv
