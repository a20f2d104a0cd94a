#pragma once

#include "files/TournamentData.h"

#include <QString>

namespace scv {

// Membership numbers: eight characters, the first a check digit "1".."9" of
// the seven digits after it (weights 43 47 53 71 73 31 37). "1" means no
// number known and "JOE" + three digits is a tournament placeholder; neither
// is valid nor ever a duplicate. Numbers compare as text, case ignored.

// The check digit of seven digits, or an empty text when they are not seven digits.
QString membershipCheckDigit(const QString &sevenDigits);
// True for eight characters whose first is the check digit of the other seven.
bool isValidMembershipNumber(const QString &number);
bool isValidMembershipNumber(const FileVariant &number);
// An old number of 4 to 7 digits (blanks around it allowed) completed to the
// eight-digit membership number; an empty text for anything else.
QString completeMembershipNumber(const QString &oldNumber);
// True for "1" and for numbers beginning with "JOE" (any case).
bool isPlaceholderMembershipNumber(const QString &number);

// The enrolled player (1..playerCount) who already holds `number`, 0 when
// none. A deleted player (status 99) holds his number only while a penalty
// names his record (he is re-entered, not entered anew); placeholders, an
// unsanctioned tournament and an empty player list give 0. exceptPlayer is
// the player being changed (0 when enrolling a new one). The caller shows
// message 1002 (and the team line in a team event).
int duplicateMembershipHolder(const TournamentData &data, const QString &number, int exceptPlayer = 0);

} // namespace scv
