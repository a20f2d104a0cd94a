#pragma once

#include "registration/LocalPlayersTransfer.h"
#include "registration/MembershipLookup.h"
#include "windows/registration/RegistrationHost.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace scv {

class ClanCodesWindow;
class CommandHost;
class MainWindow;
class MembershipDirectory;
class PlayerDataWindow;
class PlayersWindow;
class PrinterPreparation;
class QueriesWindow;

// The main window's registration windows and the one membership look-up of
// the program. install() registers the windows "frmSpillere" (players),
// "search" (Player Data), "frmClan" (clan codes) and "frmInq" (Queries) with
// the command host, so the menu commands "mnu_pln", "mnu_search", "mnu_clan"
// and "foresp" open them after their own checks; showPlayerData() is the entry point for every other
// window that shows a player's data.
// No Q_OBJECT on purpose: it has no signals or slots, and a meta-object would
// make every user of the registration windows link the main window.
class RegistrationCommands : public QObject, public RegistrationHost
{
public:
    RegistrationCommands(MainWindow &mainWindow, std::unique_ptr<MembershipDirectory> directory);
    ~RegistrationCommands() override;

    void install(CommandHost &host);
    MembershipLookup &membershipLookup() { return m_lookup; }
    // The printer the Queries window prints with.
    void setPrinterPreparation(std::function<PrinterPreparation *()> source) { m_printer = std::move(source); }

    void openPlayersWindow();
    // What the open players window holds, to bring it back as it was once a
    // command has closed it: the function returned opens it again holding
    // that (nothing while it is open still); none when it is not open.
    std::function<void()> keepPlayersWindow();
    // Enters one local player through the players window, opened for it.
    HandOverResult handOverLocalPlayer(const LocalPlayerHandOver &handOver);
    void openPlayerData();
    void openClanCodes();
    void openQueries();

    // RegistrationHost
    void showPlayerData(int number) override;
    void showClanCodes() override { openClanCodes(); }
    void closeClanCodes() override;
    void showInfo(const QString &text) override;
    void closeInfo() override;
    void refreshStatusPanel() override;
    void playersChanged() override;
    void showTournamentList() override;
    void setPreRegistrationMenusVisible(bool visible) override;
    void showEventInformation() override;

private:
    void addChild(QWidget *window);

    MainWindow &m_mainWindow;
    std::unique_ptr<MembershipDirectory> m_directory;
    MembershipLookup m_lookup;
    QPointer<PlayersWindow> m_playersWindow;
    QPointer<PlayerDataWindow> m_playerDataWindow;
    QPointer<ClanCodesWindow> m_clanCodesWindow;
    QPointer<QueriesWindow> m_queriesWindow;
    std::function<PrinterPreparation *()> m_printer;
    CommandHost *m_host = nullptr;
};

} // namespace scv
