#pragma once

#include "listings/ListingContext.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace scv {

struct RecordsChange;

// The progress report: for every player (team) still in the tournament, each
// completed round with the opponent, the result in games and the points of
// both sides, with byes, drops and missed cuts marked. Fixed-pitch lines;
// the first line of every section is marked, and the search looks at those.
namespace ProgressReport {

enum class Order { ByNumber = 1, ByName = 2 };

struct Report
{
    // The lines of one player's (team's) section, the blank line after it included.
    struct Section
    {
        int entity = 0;
        int first = 0;
        int count = 0;
    };

    QStringList lines;
    std::vector<bool> marked; // one per line: the round-1 line of a section
    Order order = Order::ByName;
    std::vector<Section> sections; // in the order listed
    // The first table of each completed round that holds each player
    // (team), by round, as far as the sections were built from it; follow
    // looks a round's tables through again only when they changed.
    std::vector<std::vector<int>> seats;
};

Report build(const ListingContext &context, Order order);

// What of the report a change of the records reaches: the sections of those
// players (teams), their names, statuses and results, and the opponents'
// sections that show them. The title lines are always built anew.
struct Reach
{
    QList<int> entities;
    // The completed rounds whose tables changed.
    QList<int> reseated;
};
// nullopt when the change reaches the whole report (other rounds
// completed, another point system, players enrolled).
std::optional<Reach> reachOf(const TournamentData &now, const RecordsChange &change);

// What follow tells of the lines it changes (each may be unset): line set
// to text; count lines taken away from line; lines put in from line.
struct Edits
{
    std::function<void(int line, const QString &text)> set;
    std::function<void(int line, int count)> remove;
    std::function<void(int line, const QStringList &lines)> insert;
};

// Makes report, built from the records as they were, what build gives now,
// after a change that reached only what reach names: the title lines and
// those sections are built anew, and a section whose player no longer
// stands where it is (a name changed, a player listed or no longer listed)
// is moved to where he stands now; the other lines stay as they are.
void follow(const ListingContext &context, Report &report, const Reach &reach, const Edits &edits = {});

// The first marked line, from the fifth line on, whose name (the text from
// the sixth character on) begins with text, case ignored; -1 when none does
// or the text is empty.
int find(const Report &report, const QString &text);

// The name the save dialog proposes: "PR-" and the sanctioning number, or
// "progreport" and the tournament code.
QString proposedFileName(const TournamentData &data);

} // namespace ProgressReport

} // namespace scv
