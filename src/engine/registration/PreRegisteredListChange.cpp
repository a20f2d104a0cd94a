/*
 * Writes the pre-registrations in a given order and sets the window's flags, which a failed write
 * leaves untouched.
 */
#include "registration/PreRegisteredListChange.h"

#include "registration/PlayerRegistration.h"
#include "registration/RegistrationMessages.h"

namespace scv {

bool PreRegisteredListChange::rewrite(PlayerRegistration &registration, RegistrationMessages &messages,
                                      const QList<int> &order)
{
    const bool hadAny = registration.preRegistrationCount() > 0;
    const Status written = registration.rewritePreRegistrations(order);
    if (!written.ok()) {
        messages.beepFailure(written.failure());
        return false;
    }
    // Not set when the rewrite removed the last record, as from 1 to 0.
    if (!hadAny || registration.preRegistrationCount() > 0)
        menusShown = true;
    rebuilt = true;
    return true;
}

} // namespace scv
