#pragma once

#include "files/RecordsChange.h"
#include "listings/ListingContext.h"
#include "listings/ListingGrid.h"
#include "listings/Printout.h"

#include <QList>
#include <QStringList>
#include <optional>
#include <vector>

namespace scv {

// The tournament report for the sanctioning body: every decided match as
// winner and loser (membership numbers, in team events team numbers), round
// and outcome, round by round in table order, then the playoff matches of
// the bracket column by column. A double loss is reported as "Double Loss"
// ("DL" in the six characters of the three-column outcome).
namespace TournamentReport {

struct Match
{
    int round = 0;
    int winner = 0; // player or team number
    int loser = 0;
    QString outcome; // "Win", "Draw", "Two", "Upper", "Double Loss"
};

// The reported matches of one round, in table order.
std::vector<Match> roundMatches(const TournamentData &data, int round);
// The reported matches of the playoff bracket; group g is numbered
// firstRound + g - 1.
std::vector<Match> playoffMatches(const PlayoffBracket &bracket, int firstRound);

// The event information the printed report needs is incomplete.
bool eventInformationIncomplete(const TournamentHeader &header);
// Tests the membership numbers in number order (deleted players skipped)
// and completes those of 4 to 7 digits in the records (in memory); false at
// the first number that is not valid. Team events have nothing to test.
bool completeReportNumbers(TournamentData &data);

// The printed report in one column (also in the clan formats) or three.
Printout print(const ListingContext &context, bool threeColumns);
// Whether the clan formats (76, 77) force one column and add clan codes.
bool isClanFormat(const TournamentHeader &header);

// The report on screen: the grid (count row first), with each row's
// sanctioning number from eventNumbers (rounds 1..Rounds, then the playoff;
// an empty entry or an empty list gives the tournament's number).
ListingGrid screen(const ListingContext &context, const QStringList &eventNumbers);
// Whether the report shows player alike in both records (his number and
// clan code): a change of his names or his country leaves it as it is.
bool showsPlayerAlike(const TournamentData &before, const TournamentData &now, int player);
// What changes in the report on screen (shown, as screen() made it for the
// same tournament) when only the tables and schedules of rounds changed (no
// player, team, header or round status): the count row and the rows of
// those rounds. Nullopt where it cannot tell the rounds' rows apart (a
// playoff, the numbers of a multi-sanctioned event): screen() builds it then.
std::optional<ListingSplices> screenChanges(const ListingContext &context, const ListingGrid &shown,
                                            const QList<int> &rounds);
// What a change of the records changes in the report on screen (shown, as
// screen() made it from change.before): the rows of the rounds whose tables
// changed, where a player whose number the report shows otherwise (one
// enrolled late, one gone) sits at a table, where a player whose points
// changed sits at a table, and where the tables counted (half the players)
// reach a table more or less; a change of what the report does not read (a
// player's name, a pre-registration, a penalty) none. Nullopt where the
// header, the round status or the playoff changed, a table was reshaped or
// a team event counts another team or shows a player otherwise: screen()
// builds it then.
std::optional<ListingSplices> screenChanges(const ListingContext &context, const ListingGrid &shown,
                                            const RecordsChange &change);
// The players (not deleted) whose membership number is not valid.
int invalidNumbers(const TournamentData &data);

} // namespace TournamentReport

} // namespace scv
