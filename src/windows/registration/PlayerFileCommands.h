#pragma once

#include "sanctioning/ElectronicReport.h"
#include "windows/registration/LocalPlayersWindow.h"

#include <QObject>
#include <QPointer>

namespace scv {

class CommandHost;
class MainWindow;
class MembershipLookup;
class PinConversionWindow;
class PreRegistrationImportWindow;

// The organiser's files of players: the Local Players window "frmLocal2",
// the PIN conversion window "frmOldPin", the pre-registration import window
// "frmSpildisk" (routine "RequestPreRegistrationImport") and the pro-flag
// file import (menu command "mnu_upr"). Owned by the main window; the local
// players list it shows is the membership look-up's second source and the
// electronic report's membership records.
// No Q_OBJECT on purpose: it has no signals or slots.
class PlayerFileCommands : public QObject
{
public:
    PlayerFileCommands(MainWindow &mainWindow, MembershipLookup &lookup);
    ~PlayerFileCommands() override;

    void install(CommandHost &host);
    // What the local players window reaches outside itself (printer, players window).
    void setLocalPlayersLinks(LocalPlayersWindowLinks links) { m_links = std::move(links); }
    void openLocalPlayers();
    void openPinConversion();
    void requestPreRegistrationImport();
    void importProFlagFile();
    // The local players list as the electronic report reads it; null when no list is loaded.
    const LocalPlayersTable *localPlayersTable();

private:
    void addChild(QWidget *window);

    MainWindow &m_mainWindow;
    MembershipLookup &m_lookup;
    CommandHost *m_host = nullptr;
    QPointer<LocalPlayersWindow> m_localPlayers;
    QPointer<PinConversionWindow> m_pinConversion;
    QPointer<PreRegistrationImportWindow> m_import;
    LocalPlayersTable m_table;
    LocalPlayersWindowLinks m_links;
};

} // namespace scv
