#pragma once

#include <QList>

namespace scv {

class PlayerRegistration;
class RegistrationMessages;

// What the players window's pre-registered list shows after a flow rewrote
// the pre-registrations in the list's order.
struct PreRegisteredListChange
{
    bool rebuilt = false;    // the records were rewritten: the list is built again from them
    bool menusShown = false; // the main window's pre-registration menus are shown

    // Rewrites the pre-registrations in order (indices) and notes what the
    // window shows; true when written. A failure is told with a beep and its
    // message and leaves the records as they were.
    bool rewrite(PlayerRegistration &registration, RegistrationMessages &messages, const QList<int> &order);
};

} // namespace scv
