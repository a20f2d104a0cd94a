#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace scv {

// One entry of the event format list: its text and its format code (0 for
// the heading and the separator, which name no format).
struct EventFormatEntry
{
    QString text;
    int code = 0;
};

// The event format list in display order: 30 entries, and the two two-role
// formats (codes 50 and 51) when twoRoleScoring is 1. message(n) gives
// catalogue message n in the interface language.
QList<EventFormatEntry> eventFormatEntries(const std::function<QString(int)> &message, int twoRoleScoring);

// The tiebreaker class of a format: 1 for codes below 38 and 68, 69, 78; 2
// for 59, 60, 76, 77, 79, 80, 82, 83; 3 for 74, 75, 86, 87; 0 for a code of
// no class (the two-role formats, unknown codes).
int formatTiebreakerClass(int formatCode);
// The tiebreaker system a tournament of that format uses: the class of the
// code, 1 for a code of no class; a single-elimination tournament keeps
// currentSystem. Setup, creation and the event information all ask here.
int tiebreakerSystemForFormat(int formatCode, int currentSystem, bool singleElimination);

// The code of a player whose clan is not reported (the clan codes
// themselves are registration/ClanCodes.h).
constexpr const char *NotReportedClanCode = "XX";

} // namespace scv
