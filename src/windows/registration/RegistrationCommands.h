#pragma once

#include "registration/MembershipLookup.h"
#include "windows/registration/RegistrationHost.h"

#include <QObject>
#include <QPointer>
#include <memory>

namespace scv {

class ClanCodesWindow;
class MainWindow;
class MembershipDirectory;
class PlayerDataWindow;
class PlayersWindow;

// The main window's registration commands and the one membership look-up of
// the program. install() registers "mnu_pln" (players window), "mnu_search"
// (Player Data) and "mnu_clan" (clan codes); showPlayerData() is the entry
// point for every other window that shows a player's data.
class RegistrationCommands : public QObject, public RegistrationHost
{
    Q_OBJECT

public:
    RegistrationCommands(MainWindow &mainWindow, std::unique_ptr<MembershipDirectory> directory);
    ~RegistrationCommands() override;

    void install();
    MembershipLookup &membershipLookup() { return m_lookup; }

    void openPlayersWindow();
    void openPlayerData();
    void openClanCodes();

    // RegistrationHost
    void showPlayerData(int number) override;
    void showClanCodes() override { openClanCodes(); }
    void closeClanCodes() override;
    void showInfo(const QString &text) override;
    void setPreRegistrationMenusVisible(bool visible) override;

private:
    MainWindow &m_mainWindow;
    std::unique_ptr<MembershipDirectory> m_directory;
    MembershipLookup m_lookup;
    QPointer<PlayersWindow> m_playersWindow;
    QPointer<PlayerDataWindow> m_playerDataWindow;
    QPointer<ClanCodesWindow> m_clanCodesWindow;
};

} // namespace scv
