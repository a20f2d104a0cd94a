#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace scv {

// The kinds of penalty a judge gives, in the order of the penalty window's
// option buttons; None when no option is chosen ("N/A" on file).
enum class PenaltyKind { None, Caution, Warning, Game, Match, Dq };

// One row of the infraction list. Headings (ending in a colon) and the blank
// rows between the groups carry code 0 and suggest nothing.
struct InfractionRow
{
    int code = 0;
    QString text;
};

namespace Infractions {

// The infraction list in its order; the same texts in every interface language.
const std::vector<InfractionRow> &rows();
// The penalty the rules suggest for an infraction code at an enforcement
// level (1 to 5; any other level counts as the nearest). Code 0 suggests
// None; a code without a rule of its own suggests Warning.
PenaltyKind suggested(int code, int enforcementLevel);

} // namespace Infractions

// The stored penalty value: the kind in capitals followed by the round in two
// digits ("WARNING03", "DQ11", "N/A00").
namespace PenaltyValue {

QString kindWord(PenaltyKind kind);
QString stored(PenaltyKind kind, int round);
// The round of a stored value whose last two characters form a number.
std::optional<int> round(const QString &stored);
// A stored value as the lists and printouts show it: "WARNING (3)", "DQ (0)";
// a value that does not end in a number as it is.
QString shown(const QString &stored);
// The first of Caution, Warning, Game, Match and DQ found in the value
// (letter case ignored); None for "N/A" and anything else.
PenaltyKind kind(const QString &stored);
bool isDisqualification(const QString &stored);

} // namespace PenaltyValue

} // namespace scv
