/*
 * Decides whether a format code fits the tournament and adjusts the header options that depend on
 * it. checkKind(), checkChange() and questionFor() only read the data; applyOptions() alone
 * changes it. questionFor() has to be asked before applyOptions(), which clears the very flags it
 * tests.
 */
#include "sanctioning/FormatTable.h"

#include "common/EventFormats.h"
#include "files/TournamentData.h"

namespace scv::FormatTable {

int tiebreakerClass(int formatCode)
{
    return formatTiebreakerClass(formatCode);
}

int tiebreakerSystemFor(int formatCode, int currentSystem, bool singleElimination)
{
    return tiebreakerSystemForFormat(formatCode, currentSystem, singleElimination);
}

bool isPairsFormat(int formatCode)
{
    return formatCode >= 30 && formatCode <= 33;
}
bool isTriosFormat(int formatCode)
{
    return formatCode >= 34 && formatCode <= 37;
}
bool isTeamFormat(int formatCode)
{
    // Spans the pairs codes 30 to 33 and the trios codes 34 to 37, so a change to either range
    // must be made here too.
    return formatCode >= 30 && formatCode <= 37;
}
bool isClanCodeFormat(int formatCode)
{
    return formatCode == 76 || formatCode == 77;
}
bool isTwoRoleFormat(int formatCode)
{
    return formatCode == 50 || formatCode == 51;
}
bool isAlternateScoringFormat(int formatCode)
{
    return formatCode == 68 || formatCode == 69;
}
bool hasSealedDeckSwap(int formatCode)
{
    return formatCode == 19 || formatCode == 32 || formatCode == 36;
}
bool isRetiredFormat(int formatCode)
{
    return formatCode == 59 || formatCode == 60;
}

Refusal checkKind(const TournamentData &data, int formatCode)
{
    const TournamentHeader &h = data.header;
    if (h.teamEvent == 1) {
        // Tested before the size, so 1057 is given only for a team code of the wrong size, such as
        // 34 with teams of 2.
        if (!isTeamFormat(formatCode))
            return {1052, {}, false};
        if (h.teamSize == 2) {
            if (!isPairsFormat(formatCode))
                return {1057, QString::number(h.teamSize), true};
        } else if (h.teamSize == 3) {
            if (!isTriosFormat(formatCode))
                return {1057, QString::number(h.teamSize), true};
        } else if (data.roundStatus.nationalTeamFormat != 1) {
            // Sizes other than 2 and 3 pass only with the national team flag, and then with any
            // code from 30 to 37.
            return {1056, {}, true};
        }
    } else if (isTeamFormat(formatCode)) {
        return {1055, {}, true};
    }
    // Team events never get this far with codes 50 or 51, having been refused with 1052 above.
    if (isTwoRoleFormat(formatCode) && h.twoRoleScoring == 0)
        return {1058, {}, true};
    return {};
}

Question questionFor(const TournamentData &data, int formatCode)
{
    const TournamentHeader &h = data.header;
    if (isClanCodeFormat(formatCode))
        return (h.ageModifiedSwiss == 1 || h.spreadCodes == 1 || h.alternateScoring == 1 || h.useProFlag == 1)
                   ? Question::ResetForClanCodes
                   : Question::None;
    if (h.useClanCodes == 1)
        return Question::ResetClanCodes;
    return Question::None;
}

void applyOptions(TournamentData &data, int formatCode, const QString &noCaption)
{
    TournamentHeader &h = data.header;
    if (isClanCodeFormat(formatCode)) {
        h.ageModifiedSwiss = 0;
        h.spreadCodes = 0;
        h.alternateScoring = 0;
        h.useProFlag = 0;
        h.useClanCodes = 1;
        h.sealedDeckSwap = noCaption;
    } else if (h.useClanCodes == 1) {
        // The options cleared on entering a clan code format are not restored here.
        h.useClanCodes = 0;
    }
}

Refusal checkChange(const TournamentData &data, int formatCode)
{
    const TournamentHeader &h = data.header;
    // Moving between 68 and 69 stays allowed.
    if (isAlternateScoringFormat(h.formatCode) && h.alternateScoring == 1 && !isAlternateScoringFormat(formatCode))
        return {1699, {}, true};
    if (data.roundStatus.currentRound > 0 && h.formatCode != 0 && !h.singleElimination) {
        const int cls = tiebreakerClass(formatCode);
        // Class 0 sets no demand; any other class must equal the system stored in the header, not
        // the old format's class.
        if (cls != 0 && cls != h.tiebreakerSystem)
            return {1491, {}, true};
    }
    return {};
}

} // namespace scv::FormatTable
