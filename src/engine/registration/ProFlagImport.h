#pragma once

#include "files/TournamentData.h"

#include <QString>
#include <QStringList>

namespace scv {

class MessageCatalogue;

// The pro-flag file: membership numbers of professional players, values
// separated by commas or line ends, texts optionally in double quotes.
struct ProFlagFile
{
    QStringList numbers; // the valid 8-digit membership numbers, sorted, each once
    int invalid = 0;     // every other value
};

// What setting the flags from a file changed.
struct ProFlagUpdate
{
    int enrolledUpdated = 0;
    int preRegistrationsUpdated = 0;
    bool playersChanged = false;          // the players file needs saving
    bool preRegistrationsChanged = false; // the pre-registrations file needs saving
};

// Sets the pro flag of every enrolled player (deleted and disqualified ones
// excepted) and, before round 1 is completed, of every pre-registered player
// whose membership number the file lists; with clearOthers the flag of
// everyone else is cleared.
class ProFlagImport
{
public:
    static ProFlagFile read(const QString &text);
    static ProFlagUpdate apply(TournamentData &data, const ProFlagFile &file, bool clearOthers);
    // The report of messages 598 to 602 and 594.
    static QString report(const TournamentData &data, const ProFlagFile &file, const ProFlagUpdate &update,
                          const MessageCatalogue &catalogue);
};

} // namespace scv
