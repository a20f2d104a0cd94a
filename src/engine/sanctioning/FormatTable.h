#pragma once

#include <QString>

namespace scv {

struct TournamentData;

// The one table of what a sanctioned event's format code means: team size,
// clan codes, two-role scoring, sealed deck swap and the tiebreaker class.
// Setup, tournament creation and the event information all ask here, so a
// format's tiebreaker system is decided in one place.
namespace FormatTable {

// The tiebreaker class and system of a format, from the shared format table
// (formatTiebreakerClass and tiebreakerSystemForFormat in common/EventFormats.h).
int tiebreakerClass(int formatCode);
int tiebreakerSystemFor(int formatCode, int currentSystem, bool singleElimination);

bool isPairsFormat(int formatCode);            // 30 to 33
bool isTriosFormat(int formatCode);            // 34 to 37
bool isTeamFormat(int formatCode);             // 30 to 37
bool isClanCodeFormat(int formatCode);         // 76, 77
bool isTwoRoleFormat(int formatCode);          // 50, 51
bool isAlternateScoringFormat(int formatCode); // 68, 69
bool hasSealedDeckSwap(int formatCode);        // 19, 32, 36
bool isRetiredFormat(int formatCode);          // 59, 60: no longer reported

// The checks of choosing a format from the list, in two halves around the
// questions the window asks (1515 for the clan-code formats, 1068 for
// leaving them).
struct Refusal
{
    int message = 0; // 0: no refusal
    QString suffix;  // text shown after the message (the team size of 1057)
    bool exclamation = true;
};
enum class Question { None, ResetForClanCodes /*1515*/, ResetClanCodes /*1068*/ };

// Team and two-role checks of the chosen code; nationalTeamFormat from the round status.
Refusal checkKind(const TournamentData &data, int formatCode);
// The question to ask before the options change, if any.
Question questionFor(const TournamentData &data, int formatCode);
// The option changes once the question (if any) was answered OK.
void applyOptions(TournamentData &data, int formatCode, const QString &noCaption);
// The checks that follow the option changes: alternate scoring (1699) and
// the tiebreaker class once a round is paired (1491).
Refusal checkChange(const TournamentData &data, int formatCode);

} // namespace FormatTable
} // namespace scv
