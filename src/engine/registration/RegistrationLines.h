#pragma once

#include "files/TournamentData.h"

#include <QString>

namespace scv {

class MessageCatalogue;

// The names a pre-registered player's list line gives back.
struct SplitName
{
    QString firstName;
    QString lastName;
    QString displayName;
    bool operator==(const SplitName &) const = default;
};

// The fixed-width lines of the players window's two lists and the name rules
// shared by every registration operation. One builder per line kind: every
// operation that adds a line uses these.
namespace RegistrationLines {

// Width of a display name and of a pre-registered line's name part.
constexpr int NameWidth = 28;
// Width of the name column of an enrolled line.
constexpr int EnrolledNameWidth = 23;

// A value right-aligned in width characters; a longer text is kept whole.
QString rightAligned(const QString &text, int width);

// The status text of an enrolled line for status (empty for 0 and unknown values).
QString playerStatusText(int status, const MessageCatalogue &catalogue);

// The line of enrolled player number n. withByes false leaves out the byes or
// seat column (the enrollment of one pre-registration with start points carried).
QString enrolledPlayerLine(const TournamentData &data, int number, const MessageCatalogue &catalogue,
                           bool withByes = true);
// The heading above the enrolled list.
QString enrolledListHeading(const TournamentData &data, const MessageCatalogue &catalogue);

// "Last*First" (nameOrder 1) or "First*Last", "*Last" without a first name,
// cut to 28 characters, then a TAB.
QString preRegisteredNamePart(const QString &firstName, const QString &lastName, int nameOrder);
// The line of pre-registration number index.
QString preRegisteredPlayerLine(const TournamentData &data, int index);
// The enrolled line of pre-registration index, enrolled with awarded byes
// into its reserved number player (pairing on enrollment).
QString awardedByeEnrolledLine(const TournamentData &data, int index, int player);

// The order of the players window's sorted lists: letters compared without
// regard to case first, then with it.
bool sortsBefore(const QString &line, const QString &other);
// The pre-registrations (indices) in the order the players window lists them
// after building the list from the records: sorted by line, each line put
// before the lines equal to it as the list inserts it. Record fresh (just
// added or changed) is listed by its name part alone, as the list shows it
// until it is built again.
QList<int> preRegisteredListOrder(const TournamentData &data, int fresh = 0);

// The names held by the name part of a pre-registered line (the text before
// its first TAB within the first 28 characters).
SplitName splitNamePart(const QString &line, int nameOrder);

// Display name of an enrolled player: "Last, First" (nameOrder 1) or
// "First Last", cut to 28 characters.
QString enrolledDisplayName(const QString &firstName, const QString &lastName, int nameOrder);
// Display name of a pre-registration: as above, but one name alone when the
// other is empty.
QString preRegisteredDisplayName(const QString &firstName, const QString &lastName, int nameOrder);

} // namespace RegistrationLines

} // namespace scv
