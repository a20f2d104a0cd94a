#pragma once

#include <QString>
#include <array>

namespace scv {

// The two-letter clan codes that Ringblaze players may carry: fourteen clans,
// then "XX" for a clan not reported. isClanCode never accepts "XX", so a
// refused code is stored as "XX" by its callers.
namespace ClanCodes {

struct Clan
{
    const char *name;
    const char *code;
};

constexpr int ClanCount = 14;
constexpr int CodeCount = 15; // the fourteen clans and "XX"

// Entries 0..13 the clans, entry 14 "Not Reported" / "XX".
const std::array<Clan, CodeCount> &table();

// True when code has exactly two characters and is one of the fourteen clan
// codes, without regard to letter case.
bool isClanCode(const QString &code);

} // namespace ClanCodes

inline bool isClanCode(const QString &code)
{
    return ClanCodes::isClanCode(code);
}

} // namespace scv
