/*
 * Keeps the fixed clan table and matches a code against it. The search stops after the first
 * fourteen entries, so the closing "XX" row can be read through table() but cannot match: "af"
 * succeeds at entry 0, while "xx" runs through the loop and is refused.
 */
#include "registration/ClanCodes.h"

namespace scv::ClanCodes {

const std::array<Clan, CodeCount> &table()
{
    static constexpr std::array<Clan, CodeCount> clans{{
        {"Ashfang", "AF"},
        {"Brightmoor", "BM"},
        {"Cinderveil", "CV"},
        {"Dawnreach", "DR"},
        {"Emberhold", "EH"},
        {"Frostmere", "FM"},
        {"Gloomwood", "GW"},
        {"Hollowcrest", "HC"},
        {"Ironspire", "IS"},
        {"Jadewater", "JW"},
        {"Kestrel Rock", "KR"},
        {"Lumenfall", "LF"},
        {"Mistral Keep", "MK"},
        {"Nightbloom", "NB"},
        {"Not Reported", "XX"},
    }};
    return clans;
}

bool isClanCode(const QString &code)
{
    if (code.size() != 2)
        return false;
    for (int i = 0; i < ClanCount; ++i) {
        if (code.compare(QLatin1String(table()[std::size_t(i)].code), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace scv::ClanCodes
