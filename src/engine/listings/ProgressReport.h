#pragma once

#include "listings/ListingContext.h"

#include <QStringList>
#include <vector>

namespace scv {

// The progress report: for every player (team) still in the tournament, each
// completed round with the opponent, the result in games and the points of
// both sides, with byes, drops and missed cuts marked. Fixed-pitch lines;
// the first line of every section is marked, and the search looks at those.
namespace ProgressReport {

enum class Order { ByNumber = 1, ByName = 2 };

struct Report
{
    QStringList lines;
    std::vector<bool> marked; // one per line: the round-1 line of a section
};

Report build(const ListingContext &context, Order order);

// The first marked line, from the fifth line on, whose name (the text from
// the sixth character on) begins with text, case ignored; -1 when none does
// or the text is empty.
int find(const Report &report, const QString &text);

// The name the save dialog proposes: "PR-" and the sanctioning number, or
// "progreport" and the tournament code.
QString proposedFileName(const TournamentData &data);

} // namespace ProgressReport

} // namespace scv
