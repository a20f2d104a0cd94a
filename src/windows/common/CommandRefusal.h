#pragma once

#include <QString>

namespace scv {

class MessageCatalogue;
class Prompter;
class TournamentSession;

// Checks command against the command rules in the session's present state
// and, when they refuse it, shows the refusal: the beep if it has one, then
// its catalogue message with the icon it names. True when refused (a silent
// refusal shows nothing and still refuses).
bool refuseByCommandRules(const QString &command, const TournamentSession &session, Prompter &prompter,
                          const MessageCatalogue &catalogue);

} // namespace scv
