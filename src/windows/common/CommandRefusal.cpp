/*
 * Turns the outcome of CommandRules::check into what the user sees and hears, and into a yes or no
 * for the caller. It keeps no state, so each call judges the session afresh.
 */
#include "windows/common/CommandRefusal.h"

#include "catalogue/MessageCatalogue.h"
#include "commands/CommandRules.h"
#include "session/TournamentSession.h"
#include "windows/common/Prompter.h"

namespace scv {

namespace {

Prompter::Icon iconOf(CommandRules::Icon icon)
{
    switch (icon) {
    case CommandRules::Icon::Exclamation:
        return Prompter::Icon::Exclamation;
    case CommandRules::Icon::Stop:
        return Prompter::Icon::Critical;
    case CommandRules::Icon::Information:
        // Information leaves the switch for the return below, which also serves any value without
        // a case.
        break;
    }
    return Prompter::Icon::Information;
}

} // namespace

bool refuseByCommandRules(const QString &command, const TournamentSession &session, Prompter &prompter,
                          const MessageCatalogue &catalogue)
{
    // The data is passed by address whether or not a tournament is open; the flag beside it tells
    // the rules which.
    const auto refusal = CommandRules::check(command, {session.isOpen(), &session.data()});
    if (!refusal)
        return false;
    if (refusal->beep)
        prompter.beep();
    if (refusal->message != 0)
        prompter.message(refusal->message, catalogue.message(refusal->message), iconOf(refusal->icon));
    return true;
}

} // namespace scv
