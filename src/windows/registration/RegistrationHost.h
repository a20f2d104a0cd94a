#pragma once

#include <QString>

namespace scv {

// What the registration windows ask of the rest of the program. The main
// window's registration commands implement it; tests use the defaults or a
// recording subclass. No window fills another window's controls: it calls
// one of these.
class RegistrationHost
{
public:
    virtual ~RegistrationHost() = default;

    // Shows the Player Data window listing player (team) number.
    virtual void showPlayerData(int /*number*/) {}
    // Shows the event-information window (a format code is missing).
    virtual void showEventInformation() {}
    virtual void showClanCodes() {}
    virtual void closeClanCodes() {}
    virtual void showInfo(const QString & /*text*/) {}
    virtual void closeInfo() {}
    virtual void refreshStatusPanel() {}
    // Shows the tournament list (the players window closed itself over too
    // many players).
    virtual void showTournamentList() {}
    // Players or pre-registrations changed: views listing them close.
    virtual void playersChanged() {}
    // The Pre-registrations menus of the main window.
    virtual void setPreRegistrationMenusVisible(bool /*visible*/) {}
};

} // namespace scv
