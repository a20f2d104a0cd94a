/*
 * Builds the release notes as a flat list of display lines, assembled afresh on each call from
 * literals in the source. Entries of one kind go through a helper that puts the kind letter and
 * release number in front, while wrapped entries are written out with their own prefixes.
 * Separator lines are placed by hand between the groups, so the order of the statements is the
 * order on display. No input is read and no state is kept between calls.
 */
#include "catalogue/ReleaseHistory.h"

namespace scv {

using namespace Qt::StringLiterals;

namespace {

// One space rather than an empty string, so a separator line still has content. The separators
// count towards the 73 lines.
const QString Blank = u" "_s;

// Returns a new list with prefix set directly before each entry, in the same order. Nothing is put
// between the two, so the prefix has to bring its own trailing space: "R. 2.0 " and "Modified
// double elimination" give "R. 2.0 Modified double elimination". An empty list stays empty.
QStringList prefixed(const QString &prefix, const QStringList &entries)
{
    QStringList result;
    for (const QString &entry : entries)
        result << prefix + entry;
    return result;
}

} // namespace

// The 73 lines add up as 4 for the legend and heading, 24 additions, 14 changes, 3 removals, 5 for
// the fixed bugs, 19 for the earlier releases, and 4 separators between these groups. Adding or
// wrapping an entry changes the total that the header states.
QStringList ReleaseHistory::lines()
{
    QStringList lines = {u"A = Addition      B = Bug fixed      C = Change      R = Removal"_s, Blank,
                         u"ZRL Scorvane 2.0 released 2001-10-24"_s, Blank};
    lines << prefixed(u"A. 2.0 "_s,
                      {
                          u"New player file layouts; files of version 1.x are read and converted"_s,
                          u"Gridfray and Wandgrove supported"_s,
                          u"Single elimination with 8 players"_s,
                          u"Single-elimination playoff of 32 players"_s,
                          u"Change between Swiss and draft pods during an event"_s,
                          u"Multi Format Select Event: a new sanctioning number during an event"_s,
                          u"Results entry with up to 9 draws in Runeveil games"_s,
                          u"Hot keys on the numeric keypad: '+' adds a draw, '-' acts as backspace"_s,
                          u"Shortcut d adds one more draw in results entry"_s,
                          u"Drop option in single-elimination results entry; the match is then not reported"_s,
                          u"Several selected pre-registered players enrolled at once"_s,
                          u"Optional two-letter player country code, shown as its three-letter code"_s,
                          u"Seat All Teams with L-seating and mono seating"_s,
                          u"Team draft seating by table and by player"_s,
                          u"Team management rewritten: pre-registered teams, enrollment of complete teams"_s,
                          u"Team master list"_s,
                          u"Team pairings by team name"_s,
                          u"Find Next in Edit/Teams"_s,
                          u"Country breakdown in the Queries window"_s,
                          u"Penalties carry the round number"_s,
                          u"Printed list of penalties"_s,
                          u"Penalty entry for an earlier round, and a team search in the penalty window"_s,
                          u"Single-pod re-pairing in the pod pairings control, now on the Perform menu"_s,
                          u"Accumulated points shown in the pairings by table"_s,
                      });
    lines << Blank;
    lines << prefixed(u"C. 2.0 "_s,
                      {
                          u"Stricter check of the top-ranked players in Swiss pairing"_s,
                          u"Pod pairing keeps a strict points order first"_s,
                          u"pin4.mdb supported"_s,
                          u"Runeveil tiebreakers record no games for intentional draws and unfinished first games"_s,
                          u"Pitchfray tiebreakers follow the 2001 floor rules of that game"_s,
                          u"Print option in the playoff window"_s,
                          u"Random selection of several tables, with printing"_s,
                          u"Quenmoor files updated"_s,
                          u"Tournament creation window redesigned"_s,
                          u"Region codes listed for some countries in the event information window"_s,
                          u"Team import reads one record per team"_s,
                          u"Progress report updated and moved to the View menu"_s,
                          u"Ordered pairing in single-elimination events"_s,
                          u"Table numbers on team result slips are optional"_s,
                      });
    lines << Blank;
    lines << prefixed(u"R. 2.0 "_s, {
                                        u"Modified double elimination"_s,
                                        u"Registration of player ratings"_s,
                                        u"The former multi-format option, replaced by Multi Format Select Event"_s,
                                    });
    lines << Blank;
    // Three entries on five lines, wrapped by hand. They do not go through prefixed(), because
    // that would repeat "B. 2.0 " on the continuation lines, which start with ten spaces instead.
    lines << u"B. 2.0 Single-elimination results entry did not update results for table numbers"_s
          << u"          above 9 typed on the keyboard"_s
          << u"B. 2.0 ZRL reporting of a team event failed when a team had been dropped or cut"_s
          << u"          and Edit/Teams had been opened before the report"_s
          << u"B. 2.0 Quenmoor files of individual events lacked the opponents in the results by table"_s;
    lines << Blank;

    const QList<std::pair<QString, QString>> earlier = {
        {u"1.7.1"_s, u"2001-04-09"_s}, {u"1.7"_s, u"2001-03-20"_s},   {u"1.6"_s, u"2000-10-29"_s},
        {u"1.5"_s, u"2000-04-11"_s},   {u"1.4.3"_s, u"2000-01-05"_s}, {u"1.4.1"_s, u"1999-10-26"_s},
        {u"1.3"_s, u"1999-04-26"_s},   {u"1.2"_s, u"1998-08-11"_s},   {u"1.1"_s, u"1998-06-16"_s},
        {u"1.0"_s, u"1998-05-01"_s},
    };
    // A separator goes between two releases but not after the last, so the 10 releases give 10 + 9
    // = 19 lines and the list ends on text.
    for (qsizetype i = 0; i < earlier.size(); ++i) {
        lines << u"ZRL Scorvane "_s + earlier[i].first + u" released "_s + earlier[i].second;
        if (i + 1 < earlier.size())
            lines << Blank;
    }
    return lines;
}

} // namespace scv
