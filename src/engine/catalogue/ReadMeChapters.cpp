/*
 * Produces the ReadMe one chapter at a time, as plain text with CR LF line ends.
 * ReadMeChapters::text() picks a builder function by chapter number; the builder passes its title
 * and paragraphs to chapter(), which sets the empty lines, and runs its lists through lines()
 * first so that each list counts as one paragraph. ReadMeChapters::chapterOfMenuItem() translates
 * a menu index into a chapter number that text() accepts. There is no shared state and no order of
 * calls to keep. The only value that varies in the output is the version number, which appears in
 * chapter 1.
 */
#include "catalogue/ReadMeChapters.h"

#include <QStringList>
#include <array>

namespace scv {

using namespace Qt::StringLiterals;

namespace {

// A chapter: its title line, an empty line, the paragraphs separated by empty
// lines. A paragraph of several lines (a list, a sub-heading over its text)
// breaks them with CR LF itself.
QString chapter(const QString &title, const QStringList &paragraphs)
{
    // The separator goes between paragraphs and a single CR LF ends the chapter. A title T with
    // the paragraphs a and b gives T, an empty line, a, an empty line, b and a line end. With an
    // empty list the join yields nothing, and the title is followed by three CR LF pairs. Since a
    // chapter ends with one line break only, two chapters placed one after the other would have no
    // empty line between them.
    return title + u"\r\n\r\n"_s + paragraphs.join(u"\r\n\r\n"_s) + u"\r\n"_s;
}

// Turns a list into one paragraph for chapter(), with its items on consecutive lines. If the items
// were handed to chapter() directly, each would become a paragraph of its own with an empty line
// after it.
QString lines(const QStringList &lines)
{
    // Inside the function the name lines means the parameter, which hides the function itself, so
    // this is the join of the string list and not a recursive call. The items a, b, c become three
    // lines with two breaks and none at the end, because chapter() adds the break that follows.
    // One item comes back unchanged, and an empty list gives an empty paragraph, which shows as
    // additional empty lines in the chapter.
    return lines.join(u"\r\n"_s);
}

// Chapter 1, and the only builder that takes an argument. The version number is inserted as it
// comes, without a check or a format; an empty string would merely leave two blanks in the first
// sentence.
QString introduction(const QString &versionNumber)
{
    // The braces form the list of paragraphs, so the commas decide where one paragraph ends. Two
    // literals without a comma between them are joined by the compiler into one paragraph without
    // any message, even when both carry _s. This holds for the other chapters too, and inside
    // lines() a lost comma merges two lines in the same way. The blank after Scorvane and the one
    // before runs enclose the version number and have to stay. In the block on organising, the
    // sub-heading is simply the first item of lines(), which keeps it directly above its text.
    return chapter(
        u"1. Introduction"_s,
        {
            u"ZRL Scorvane "_s + versionNumber +
                u" runs and reports tournaments of Runeveil, Critterfold, Pitchfray, Gridfray, Ringblaze, Mutara "
                u"and Wandgrove."_s,
            u"Help comes in four levels: this ReadMe, the Info windows (the Info button or F1 of a window), the tool "
            u"tips of the controls, and the dialogs, which say what happens next."_s,
            u"Sanctioned and private tournaments are supported. The pairing algorithms are fixed; a private tournament "
            u"may use its own point system and its own tiebreakers."_s,
            u"Keep the tournament files of every sanctioned tournament for 12 months."_s,
            u"Capacity: 998 players and 28 rounds per tournament."_s,
            u"Several instances of the program may run at the same time, but a tournament must never be open in two "
            u"of them. Give every tournament that runs at the same time as another its own start table number, so "
            u"that the table numbers of the events do not overlap; in individual Swiss and draft events (not "
            u"Pitchfray, Mutara or Cipherjack) the start table may be changed from Setup during the event."_s,
            u"A multi-format event needs a sanctioning number for each format."_s,
            u"A bar-code reader working as a keyboard wedge reads membership cards and result slips."_s,
            lines({
                u"Formats and features:"_s,
                u"- Swiss, age-modified Swiss, draft pods and single elimination"_s,
                u"- team tournaments of 2 or 3 players per team (up to 499 teams, 998 players)"_s,
                u"- pairing on enrollment (under a Level IV judge)"_s,
                u"- awarded byes"_s,
                u"- cuts, by pod in drafts"_s,
                u"- playoffs of 2, 4, 8, 16 or 32 players"_s,
                u"- clan codes for Ringblaze (pre-registration with clan codes excludes awarded byes)"_s,
                u"- pyramid and composite standings"_s,
                u"- the local players utility"_s,
                u"- look-up in the ZRL membership database (needs the mdbtools library, libmdb)"_s,
                u"- the penalty module"_s,
            }),
            u"Hardware: a PC running Linux with a screen of at least 800 x 600 pixels, and a Letter or A4 printer that "
            u"prints Courier New 12 (or another fixed-pitch font of that size) or, for a Japanese interface, a "
            u"Japanese Gothic font."_s,
            u"Advice: back up the tournament files after each pairing (File/Back up tournament files). The log "
            u"records all major actions. Standings and pairings can be copied to files."_s,
            lines({
                u"Organising a tournament"_s,
                u"Set yourself three objectives:"_s,
                u"1. Start on time."_s,
                u"2. At most 10 minutes from the last match of a round to the posting of the next pairings."_s,
                u"3. At most 5 minutes for a player to find the next table."_s,
            }),
            u"With 50-minute rounds, aim at 60 to 65 minutes per round."_s,
            lines({
                u"Plan five processes before the event:"_s,
                u"- registration"_s,
                u"- posting the pairings"_s,
                u"- collecting the results"_s,
                u"- drop-outs"_s,
                u"- the fall-back procedures when something fails (printer, power, computer)"_s,
            }),
            u"Run a test tournament with the staff before the real one."_s,
        });
}

// Chapter 2. The figures are part of the sentences and are not taken from the pairing code, so a
// change of the algorithm has to be repeated here. Under the first rule a tournament of 5 rounds
// formally needs 2 x 5 = 10 active players. The first run and up to 24 further ones make at most
// 25 pairing runs; message 1601 in MessageHelpTexts.cpp also tells the user about further runs, so
// both texts need a look when that number changes.
QString swissAlgorithms()
{
    // The rules and the options are two separate calls of lines(), so each block keeps its heading
    // directly above its items and an empty line parts the two. The dash and the blank in front of
    // an item are typed into the literal; lines() adds no marks.
    return chapter(
        u"2. Swiss algorithms supported"_s,
        {
            u"The formal minimum of active players is twice the number of rounds. The pairing works in iterations; "
            u"the last iteration stops when no legal pairing exists within the bottom 80% of the active players."_s,
            u"A Swiss tournament may change to draft pods from round 2 on."_s,
            lines({
                u"Pairing rules:"_s,
                u"- Players are paired top-down by the current standings; tiebreakers are ignored."_s,
                u"- Two players meet only once."_s,
                u"- A player gets at most one regular bye (in drafts: one per pod)."_s,
                u"- Lots are drawn among players with equal match points."_s,
                u"- The result is validated; a failed validation launches up to 24 further pairing runs, each with a "
                u"new random seed."_s,
            }),
            lines({
                u"Options:"_s,
                u"- The re-pairing control may be reset after a cut."_s,
                u"- The re-pairing control may start from a chosen round."_s,
                u"- Awarded byes are given from round 1 on."_s,
                u"- Ordered pairing pairs players by hand."_s,
                u"- Age-modified Swiss gives a player an opponent from his own age group when the Swiss rules allow "
                u"it."_s,
            }),
            u"Tables: the highest ranked players get the lowest table numbers. Alternatively the tables are assigned "
            u"at random, or in an order of your own after the pairing (Ordered Table Assignment)."_s,
            u"With an odd number of players the bye goes to the lowest ranked player who has not yet had a regular "
            u"bye, by lot among equals."_s,
        });
}

// Chapter 3. The pod size of 6 to 8 explains the excluded number: 17 players are too many for two
// pods, which hold 16, and too few for three, which need 18. The playoff rule is a multiple of the
// number of pods: with 4 pods, a playoff of 8 takes the top 2 of each. Message 1476 gives the same
// rule with its own example, so the two have to agree.
QString draftPods()
{
    // The cut by pod in the last paragraph divides first and then hands out the remainder: cutting
    // to 18 players with 4 pods takes 4 from each, which makes 16, and the remaining 2 come from
    // the first pods in ascending order. A cut to 3 with 4 pods would leave nothing to take from
    // each pod, which is the case the text excludes. The numbers of the typical sequence are typed
    // into the items, so a step put in between means renumbering those after it.
    return chapter(
        u"3. Draft Pods"_s,
        {
            u"Draft pods are meant for events of more than 100 players, and can be used from 14 players on. A "
            u"sanctioned draft cannot have 17 players, since a pod has at least 6."_s,
            u"Pods have 6 to 8 players, 8 by default, and are always made as big as possible; an event has 2 to 99 "
            u"pods. An 8-player draft opens its playoff pairing by itself. A playoff may take the top players of "
            u"each pod when its size is 1, 2, 4 or 8 times the number of pods."_s,
            u"The first pods are made at random, later pods by the standings; new pods are usually made every 3 or "
            u"4 rounds. In the pod lists an X marks players who were pod-mates before."_s,
            u"Round 1 is paired at random within the pods; later rounds are paired Swiss, top-down, inside the pod "
            u"without re-pairing (an option allows re-pairing of players from previous pods). The top two players "
            u"and the pod bye are paired 100% Swiss, then only the top player; a pod that still cannot be paired has "
            u"all its players bye'd, and the organiser pairs them in Ordered Pod Pairing (Next bye'd pod). A single "
            u"pod can be re-paired alone."_s,
            lines({
                u"Typical sequence per round:"_s,
                u"1. Pair the round (Perform/Pairing, F7)."_s,
                u"2. Check the pods (View/Pod pairings control) and re-pair a pod if needed."_s,
                u"3. Print the pairings and the result slips."_s,
                u"4. Enter the results."_s,
                u"5. When the pods are due, make a cut first if there is one, then make new pods."_s,
            }),
            u"Late enrollment is impossible in a draft. A cut comes before new pods. A bye goes to an odd pod, and "
            u"to each player only once. Changing to Swiss carries the points and the tiebreakers."_s,
            u"A cut by pod takes the same number of players from each pod and the rest in ascending pod order; it "
            u"is not offered when the cut is smaller than the number of pods."_s,
        });
}

// Chapter 4. The limit on teams follows from the limit on players: 998 / 2 = 499 teams of two, and
// 998 / 3 gives 332 full teams of three with 996 players. Chapter 1 quotes the 499 as the upper
// bound, so a different player limit changes both chapters.
QString teamTournament()
{
    // The record described here has five team fields followed by three fields per member, which
    // makes 5 + 2 x 3 = 11 values for teams of two and 5 + 3 x 3 = 14 for teams of three. The
    // order of first and last name within a member is not fixed in the text but refers to Setup,
    // the name order that chapter 9 lists as value 10. The country code INT for mixed teams also
    // appears in message 1047.
    return chapter(
        u"4. Team Tournament"_s,
        {
            u"A team tournament has no draft pods, no single elimination and no clan codes, and cannot pre-register "
            u"from the local players. A team has 2 or 3 players; the tournament holds at most 998 players and 998 "
            u"divided by the team size teams."_s,
            u"Teams are entered from Edit/Teams. A file of teams has one record per team: TeamName, City, State, "
            u"CountryCode, Sponsor, then for each member PIN, first name and last name (the name order of Setup), "
            u"separated by commas or tabs."_s,
            u"A country code is required; without one the default country is used. Teams of mixed nationality use "
            u"INT, which the import of the report checks. Teams are identified by the membership numbers of their "
            u"players."_s,
            u"Pairing is Swiss, round 1 at random. There are no awarded byes; an odd number of teams gives a bye. "
            u"Tables are random in round 1 and later follow the team points; the players of two teams face each "
            u"other in seed order."_s,
            u"A team match gives 3, 1 or 0 round points, decided by 3-1-0 game points over the members' matches. A "
            u"tie is decided by a face-off game of two selected players, and is a draw if that game is tied too."_s,
            u"Tiebreakers: the opponents' match win percentage, then the team's match win percentage."_s,
            u"Ordered team pairing is possible while a round is paired but not completed."_s,
        });
}

// Chapter 5. This format reverses the usual order, since the result of round 1 is what enrolls a
// player; that is why the text keeps apart pre-registered and enrolled so strictly. Messages 1126
// and 1439 describe the same procedure for its windows and have to follow a change made here.
QString pairingOnEnrollment()
{
    // The four steps are given in the order of work: the option is ticked at creation, the import
    // supplies the player numbers, and the results are then entered by those numbers. The rule
    // that every record or none has a number matches the first field of the record in chapter 11,
    // which is meant for this format only. The deletion of players without a result or a bye comes
    // as a paragraph after the list, because it applies once the results and the awarded byes of
    // steps 3 and 4 are in.
    return chapter(
        u"5. Pairing on enrollment"_s,
        {
            u"Pairing on enrollment is not for draft, team, Cipherjack, single-elimination or clan-code events. It "
            u"is meant for very big events under a Level IV judge."_s,
            u"Players count as enrolled when their round-1 result is entered, and keep their pre-registration "
            u"number. New players are pre-registered, not enrolled."_s,
            lines({
                u"Steps:"_s,
                u"1. Tick Pairing on Enrollment when you create the tournament."_s,
                u"2. Import the pre-registrations. Either every record or none carries a player number; numbers run "
                u"from 1 in steps of 1, otherwise the file order gives the numbers."_s,
                u"3. Enter the round-1 results with both players' numbers in the enrollment results window."_s,
                u"4. Enroll the players with awarded byes from Player Entry."_s,
            }),
            u"A button of the enrollment results window then deletes every player without a result or a bye and "
            u"enrolls the rest. Changes stay possible until round 2 is paired; dropping and re-entering are locked "
            u"until round 1 is completed."_s,
            u"Planning: allow 30 minutes for corrections, and 2 hours for round 1 with 750 players."_s,
        });
}

// Chapter 6. Several figures here are repeated elsewhere in the ReadMe: the limit of 9 drawn games
// in chapter 13, the 3-1-0 match points in the team match of chapter 4. The condition that results
// are validated only with the game values 3, 1 and 0 also stands in message 1448. A change to one
// of them means looking up the other places.
QString points()
{
    // The lines of the UK scoring can be checked against their heading, since the two halves of
    // each line add up to 10: 10 + 0, 9 + 1, 8 + 2, 7 + 3 and 5 + 5. An edited line should still
    // do so. The heading is an item of the same lines() call, so the table stays one block below
    // it.
    return chapter(
        u"6. Points"_s,
        {
            u"Sanctioned events must use the ZRL standard scoring: a match win gives 3, a draw 1 and a loss 0 match "
            u"points."_s,
            u"Valid game results are 2-0, 2-1, 1-1, 1-0 and 0-0 with 0 to 9 drawn games and at most 3 won games. "
            u"The double loss has its own button; 0-0-0 is not a result."_s,
            u"Private events may set their own match and game values, or their own point system."_s,
            u"The alternate Critterfold scoring has one game per match and the results 3-0, 2-0 and 1-1; it is the "
            u"default for Wandgrove."_s,
            u"Pitchfray and Gridfray play one-game matches whose game points are entered as tiebreakers; the winner "
            u"gets 3 points."_s,
            lines({
                u"The UK scoring divides 10 points per match:"_s,
                u"10-0 for 2-0"_s,
                u"9-1 for 2-0 with a draw"_s,
                u"8-2 for 2-1"_s,
                u"7-3 for any unfinished win"_s,
                u"5-5 for any drawn match"_s,
            }),
            u"In a point system the points are entered per player: a match win may give at most 20 points; "
            u"negative, fractional and secondary points are not possible. Results are validated only when the game "
            u"values are 3, 1 and 0."_s,
            u"Changing the points for a bye recalculates the standings."_s,
        });
}

// Chapter 7. The tiebreakers depend on the game, so the first list is arranged by games; a game
// added to the introduction in chapter 1 may need a mention here as well. Only the text is kept
// here, the calculation is not part of this function.
QString breakingTies()
{
    // The uplift in the last paragraph extrapolates the points of an opponent who played fewer
    // rounds. In a tournament of 6 rounds, an opponent who dropped after 3 rounds with 6 match
    // points counts as 6 x 6 / 3 = 12. An opponent who played all 6 rounds has the factor 6 / 6 =
    // 1 and counts unchanged.
    return chapter(
        u"7. Breaking Ties"_s,
        {
            lines({
                u"Sanctioned events must use the ZRL tiebreakers:"_s,
                u"- opponents' match win %, game win % and opponents' game win % (Critterfold with the alternate "
                u"scoring: opponents' match win % only)"_s,
                u"- team play: opponents' match win % and the team's match win %"_s,
                u"- Mutara, Ringblaze and Wandgrove: opponents' match win % and the sum of tiebreaker points"_s,
                u"- Pitchfray and Gridfray: opponents' match points and the game point differential"_s,
            }),
            u"Private individual events may use the sum of the own and the opponents' match and game win ratios, or "
            u"the Cipherjack system."_s,
            u"Tiebreakers rank the players for cuts and playoffs; they do not decide the winner. Double-click a "
            u"player in the standings to see the calculation."_s,
            u"Dropped players and players who missed a cut have their tiebreakers computed up to the round of the "
            u"drop or the cut. The latest cut counts (not the cut for the playoff final). After a cut the "
            u"tiebreakers cover all rounds (the default) or only the rounds after the cut."_s,
            u"For private point systems the enhanced resistance points are the sum of the opponents' match points, "
            u"uplifted (multiplied by the tournament's rounds divided by the rounds played) for opponents who "
            u"dropped, for opponents who had byes and for the player's own byes."_s,
        });
}

// Chapter 8. It covers the moment of creation, while chapter 9 lists the same values again with
// the time until which each may be changed. The last paragraph is a summary of that list, so a
// change to the rules in tournamentSetup() has to be carried over to it.
QString createTournament()
{
    // The paragraphs are single literals without a call of lines(), so an empty line stands
    // between each of them. The placeholder 1 for an unknown sanctioning number concerns the field
    // listed in chapter 9 as value 9, which may be changed at any time; that is what allows the
    // number to be completed before reporting.
    return chapter(
        u"8. Create Tournament"_s,
        {
            u"The creation window takes the game, the options and the identification: name, sanctioning number, "
            u"rounds, start table and maximum number of players. The program assigns the tournament code."_s,
            u"An unknown sanctioning number is entered as 1 and must be completed before reporting."_s,
            u"Clan codes (Ringblaze only) are fixed at creation."_s,
            u"The pro flag marks the amateurs in the standings (made for Highmark events); with the Quenmoor "
            u"function it also writes a Quenmoor file of the amateur standings."_s,
            u"Age-modified Swiss is for individual Swiss tournaments without clan codes. Most special options "
            u"exclude one another."_s,
            u"Everything can be changed later except the tournament code and type; the scoring system until the "
            u"first result is entered; the number of rounds never below the current round."_s,
        });
}

// Chapter 9. Message 1448 sends the user to ReadMe chapter 9 by number, so moving this chapter to
// another place makes that reference wrong. The number also stands in the title and in the switch
// of ReadMeChapters::text().
QString tournamentSetup()
{
    // The second list refers to the values of the first by number only, so inserting or
    // renumbering a value in the first means going through the second. At present each number from
    // 0 to 13 is covered exactly once: 0, 1, 7 and 9 to 13 in the first item, then 2, then 3, 5
    // and 6, then 4, then 8. The one-digit numbers are followed by two blanks and the two-digit
    // ones by one, which lines up the names in a fixed-pitch font.
    return chapter(
        u"9. Tournament Setup"_s,
        {
            lines({
                u"The setup values:"_s,
                u"0  Maximum players"_s,
                u"1  Name"_s,
                u"2  Rounds"_s,
                u"3  ZRL point system"_s,
                u"4  Start table"_s,
                u"5  Pairing on enrollment"_s,
                u"6  Points for win, draw and loss"_s,
                u"7  Points for a bye"_s,
                u"8  Sanctioned"_s,
                u"9  Sanctioned event number"_s,
                u"10 Name order"_s,
                u"11 Print player numbers"_s,
                u"12 Quenmoor function"_s,
                u"13 Pro flag"_s,
            }),
            lines({
                u"When each may change:"_s,
                u"- 0, 1, 7 and 9 to 13 at any time"_s,
                u"- 2 only to a number above the current round"_s,
                u"- 3, 5 and 6 before the first result is entered"_s,
                u"- 4 at any time in individual Swiss or draft events of Runeveil or Critterfold, otherwise before "
                u"round 1 is paired"_s,
                u"- 8 before the first player is entered"_s,
            }),
        });
}

// Chapter 10. It describes the ways of entering players side by side; the format of the file of
// pre-registered players is left to chapter 11, and changes, drops and re-entries to chapter 12.
// Keeping that division avoids the same rule being stated in two places.
QString playerEntry()
{
    // Three lists are announced with a number or a colon, and some counts are typed out: three
    // ways to handle a late entry match the three items below that line, and the four ways to
    // enter awarded byes are counted in the sentence itself. Another way added to either means
    // changing the number word too. The three dashes for a late entry are alternatives and not
    // steps, which is why they carry no numbers.
    return chapter(
        u"10. Player Entry"_s,
        {
            lines({
                u"Players are pre-registered and enrolled in any combination of these ways:"_s,
                u"- by keyboard, for walk-ins and corrections"_s,
                u"- with the ZRL membership database, which fills the names from the membership number"_s,
                u"- with a bar-code scanner, which reads the membership cards"_s,
                u"- from a file of pre-registered players, for players registered in advance"_s,
                u"- from the local players file, for the regulars of your store or region"_s,
            }),
            u"The player number is the program's reference to a player (except with pairing on enrollment). Names "
            u"are shown as entered and sorted left to right on the full name."_s,
            lines({
                u"A late entry before round 1 is completed can be handled in three ways:"_s,
                u"- pair the late player with the bye, or give a regular bye"_s,
                u"- delete round 1, enroll the player and pair round 1 again"_s,
                u"- give the player an awarded bye"_s,
            }),
            u"After completed rounds (not in draft, single-elimination or team events) awarded byes earn their "
            u"points, and for every other completed round you are asked whether to give a regular bye."_s,
            u"Awarded byes can be entered in four ways: the Byes awarded box, the bye hot keys 1, 2 and 3, the "
            u"pre-registration file and the local players file."_s,
            u"Clan codes are picked from the clan-code list. A lower age group means a lower age."_s,
        });
}

// Chapter 11. The list gives the fields in the order in which they stand in a record. Some of them
// occur only in certain events: the player number with pairing on enrollment, the team number and
// seed with teams. Because every record must have the same fields, an optional field such as the
// awarded byes is present in the whole file or not at all.
QString preRegistrationFile()
{
    // The name order is again a reference to Setup, as in the team file of chapter 4, so no fixed
    // order is promised here. The warning that an import replaces the existing pre-registrations
    // stands directly after the record format; message 1047 gives the same warning for files of
    // teams.
    return chapter(
        u"11. File of pre registered players"_s,
        {
            u"A file of pre-registered players is comma or tab separated and is accepted until round 1 is paired. "
            u"In a sanctioned event a record without a valid membership number is rejected."_s,
            lines({
                u"Record:"_s,
                u"- player number (pairing on enrollment only)"_s,
                u"- first name and last name, in the name order of Setup"_s,
                u"- membership number"_s,
                u"- awarded byes (optional)"_s,
                u"- team number and seed (team events)"_s,
            }),
            u"Every record has the same fields; a record ends with a carriage return. The import replaces all "
            u"existing pre-registrations."_s,
            u"Pro flags can be updated from a file of membership numbers and flags (File/Update Pro Flags by "
            u"File)."_s,
        });
}

// Chapter 12. The text uses three words for taking a player out, depending on the time: deletion
// before the start, drop during the tournament, removal afterwards. Other chapters and messages
// speak of dropping in this sense, so the words should not be exchanged for one another when
// editing.
QString changePlayers()
{
    // The refused action in the last paragraph is worth tracing: a player who dropped after round
    // 3 has no part in round 4, so bringing the player back for the ordered pairing of round 5
    // would leave a round without a record. The advice before it, to drop players before the next
    // pairing, avoids the question about the opponent that a later drop raises.
    return chapter(
        u"12. Change, deletion, drop and re-entry of players"_s,
        {
            u"Choose the option first, then the player; a double-click on a player transfers the data."_s,
            u"All data may be changed within obvious limits; awarded byes cannot change after the start."_s,
            u"A drop before the tournament starts is a deletion, during the tournament a drop, after it a removal. "
            u"Disqualification has its own button. Deleted players leave the name lists but stay in the master "
            u"lists."_s,
            u"A drop after a new pairing asks what happens to the opponent. Once a round is paired, teams can be "
            u"dropped only from results entry."_s,
            u"Re-entry is keyed by the player number."_s,
            u"Advice: drop players before the next round is paired; ask dropping players to tell the scorekeeper, "
            u"and enter the drop with the result where you can."_s,
            u"Example of a refused action: in round 5 a player who dropped after round 3 cannot be re-entered for "
            u"ordered pairing."_s,
        });
}

// Chapter 13. The table number serves as the key throughout, and the result slips carry it in
// their bar codes; messages 382 and 1399 explain the scanning side. The limit of 9 drawn games
// repeats the one in chapter 6.
QString matchResults()
{
    // The four slips to a page and the order for a cutting machine are also described in message
    // 259, where that order is an option of the print window. If the layout of the slips changes,
    // both texts have to be edited.
    return chapter(
        u"13. Entry of match results"_s,
        {
            u"The key to a match is its table number. The window lists the tables and the players by name; both "
            u"lists toggle between the outstanding matches and all matches."_s,
            u"A match is found by its table number, by a double-click on a table or a player, or by a name "
            u"search."_s,
            u"Results of completed rounds can be corrected; the standings follow at once."_s,
            u"Game scores are validated: best of 3, at most 9 drawn games. Clicking a score box adds one."_s,
            u"Result entry slips show the round, the table and the names, four to a page, in the order a cutting "
            u"machine needs. They carry bar codes for the scanner, with a bar-coded drop in individual events."_s,
        });
}

// Chapter 14. The same word covers two things that follow different rules: a whole tournament
// drawn at random, and a playoff seeded from the standings. The two paragraphs that begin with "As
// the format" and "As a playoff" keep them apart, and a new rule has to go under the right one.
QString singleElimination()
{
    // The rule for round 1 can be followed with 13 players. The next round should have 8, so 5
    // matches are played by 10 players and the other 3 get byes: 5 winners + 3 byes = 8, and from
    // there 4 and 2 remain without further byes. With 16 players 8 matches give 8 winners and no
    // bye is needed, which is the power of 2 named in the text.
    return chapter(
        u"14. Single Elimination"_s,
        {
            u"As the format of a whole tournament: round 1 pairs the number of players that lets the event run down "
            u"to two without byes and gives the others byes (none when the number of players is a power of 2). Later "
            u"rounds pair all winners. At 2, 4, 8, 16 or 32 active players the playoff format may take over. There "
            u"is an 8-player option."_s,
            u"Everything is drawn at random. There is no late enrollment, no awarded byes and no clan codes. When a "
            u"winner drops, the next round is paired like round 1 so that the brackets fill. A win by the "
            u"opponent's drop is not reported when it is marked."_s,
            u"As a playoff: 2, 4, 8, 16 or 32 players are seeded from the total standings by the common cup "
            u"seeding; swaps are allowed, and drafts may select per pod. The results are entered on a bracket of "
            u"player buttons. The finishing order goes into the tournament summary and the performance "
            u"certificate."_s,
        });
}

// Chapter 15. It joins two subjects, the ways of reporting and the rating formula, since the
// K-value is settled by data that go into the report. The formula is shown to the reader only;
// nothing is calculated in this function.
QString reporting()
{
    // The formula is set in lines() to keep its three parts together, and the example after it is
    // worked out by hand, so a different K or expectancy means recalculating each result. The two
    // expectancies add up to 1, as 0.6 + 0.4 does, and therefore one player loses what the other
    // gains: when the favourite gains 16 x (1 - 0.6) = 6.4, the other changes by 16 x (0 - 0.4) =
    // -6.4. An expectancy of 0.6 corresponds to a lead of about 70 rating points.
    return chapter(
        u"15. ZRL Reporting and Variable K-value"_s,
        {
            u"Tournaments are reported electronically over the internet to the ZRL database, or as a file sent by "
            u"other means, or as printed reports by mail. The master record created at sanctioning must exist."_s,
            u"The report holds the event summary, the master player list, the tournament report, the penalties and "
            u"the judges."_s,
            u"The upload needs a coordinator membership number and password. Confirmation mails follow."_s,
            u"Membership records can be added from the local players utility."_s,
            u"Make File writes a backup of the upload, which cannot itself be uploaded."_s,
            u"There are two upload addresses; the alternative one is called when the default does not answer."_s,
            u"The K-value is the largest rating change one match may cause. It varies with the number of players, "
            u"the enforcement level, deck verification and the judge level; the standard values are 8 and 16."_s,
            lines({
                u"Rating change = K x (outcome - win expectancy)"_s,
                u"outcome: 0 for a loss, 0.5 for a draw, 1 for a win"_s,
                u"win expectancy = 1 / (10 ^ ((opponent rating - player rating) / 400) + 1)"_s,
            }),
            u"Example: two players with win expectancies 0.6 and 0.4 play at K 16. When the favourite wins he gains "
            u"16 x (1 - 0.6) = 6.4 points; when the other player wins he gains 16 x (1 - 0.4) = 9.6 points; a draw "
            u"gives the other player 16 x (0.5 - 0.4) = 1.6 points."_s,
        });
}

// Chapter 16. It also points to places outside the Queries window where details are found, such as
// the standings and the pairings by table, because a user looking for them may open this chapter
// first.
QString queries()
{
    // The word six in the heading counts the items below it and has to be changed together with
    // them.
    return chapter(
        u"16. Queries"_s,
        {
            lines({
                u"The Queries window answers six questions:"_s,
                u"- the byes so far"_s,
                u"- the drop-outs and the players who missed a cut"_s,
                u"- the awarded byes"_s,
                u"- the log"_s,
                u"- the country breakdown"_s,
                u"- the rounds of a single elimination"_s,
            }),
            u"The log serves productivity studies and is part of the tournament summary."_s,
            u"Tiebreaker details come from the standings; the results of completed rounds are in the pairings by "
            u"table."_s,
            u"Player Data looks up one player: from the View menu (F12), or by clicking a name in most listings."_s,
        });
}

// Chapter 17. The figures of 55 and 43 lines per page hold for the two default fonts at size 12
// only, as the sentence says, and chapter 1 names the same fonts under the hardware.
QString printing()
{
    // The numbers 1 to 24 are typed into the items and not counted by lines(), so a report added
    // in the middle means renumbering the rest. They are list numbers of this chapter alone and
    // have nothing to do with the chapter numbers used by ReadMeChapters::text().
    return chapter(
        u"17. Printing"_s,
        {
            u"All output is in rows and columns; most headings carry the date."_s,
            u"Never send print jobs from two instances of the program at the same time."_s,
            u"The program prints on the system's default printer unless you choose another in the print dialog."_s,
            u"The default fonts are Courier New 12 (10 characters per inch) and, for a Japanese interface, Gothic 12: "
            u"55 lines per page in portrait and 43 in landscape orientation, adjusted to other font sizes. Use "
            u"fixed-width fonts only."_s,
            u"Check the paper size at the first printout. The font of the first printout becomes the default until "
            u"Print/Cancel Default Font."_s,
            u"To print to a file, choose Print to File (PDF) in the print dialog."_s,
            lines({
                u"The printed reports and forms:"_s,
                u"1. Master list by name"_s,
                u"2. Master list by number"_s,
                u"3. Players by country code"_s,
                u"4. Players with awarded byes"_s,
                u"5. Pre-registrations"_s,
                u"6. Pairings by table"_s,
                u"7. Pairings by player"_s,
                u"8. Team pairings by match"_s,
                u"9. Team pairings by team"_s,
                u"10. Results by table"_s,
                u"11. Results by player"_s,
                u"12. Standings"_s,
                u"13. Standings by a previous round"_s,
                u"14. Standings for a range of rounds"_s,
                u"15. Amateur standings"_s,
                u"16. Judges"_s,
                u"17. Penalties"_s,
                u"18. ZRL master list"_s,
                u"19. ZRL tournament report"_s,
                u"20. Performance certificate"_s,
                u"21. Tournament progress report"_s,
                u"22. Tournament summary"_s,
                u"23. Result entry slips"_s,
                u"24. Playoff brackets"_s,
            }),
        });
}

// Chapter 18. A collection of short notes that do not depend on one another, so a new one may be
// put anywhere. Some repeat a point of an earlier chapter in brief, such as ordered pairing or the
// start table number, and need a look when that chapter changes.
QString specialFeatures()
{
    // No note is wrapped in lines(), so each becomes a paragraph with an empty line after it.
    // Wrapping them would turn the chapter into one solid block.
    return chapter(
        u"18. Comments about special features"_s,
        {
            u"Cancelling the current pairing: Perform/Pairing offers to delete a round that is paired but not "
            u"completed."_s,
            u"Tiebreaker options: File/Tiebreaker Options."_s,
            u"Awarded byes are worth a normal bye."_s,
            u"Random tables: the Random Tables option of the pairing window."_s,
            u"Multi-format events: a sanctioning number for each round (Multi Format Select Event)."_s,
            u"Changing between Swiss and draft pods carries the points and the tiebreakers."_s,
            u"Correcting a previous single-elimination result swaps the former loser with the winner currently "
            u"paired."_s,
            u"Standings by a previous round, and amateur standings, are on the View and Print menus."_s,
            u"Cuts can be made from round 2 on, on the total standings with tiebreakers."_s,
            u"Ordered pairing is possible until the round is completed."_s,
            u"Ordered table assignment helps against scouting."_s,
            u"A tournament already played can be entered afterwards with ordered pairing and results entry."_s,
            u"Restore Previous Pairings brings back the pairing deleted last."_s,
            u"Provisional standings: an * flags an outstanding result."_s,
            u"The start table number separates the tables of events that run at the same time."_s,
            u"Seat All Players seats everyone at random, by name, or split."_s,
            u"Random selection picks a player or a table at random."_s,
            u"Several tournaments can run at once, each in its own instance of the program."_s,
            u"To copy a tournament, copy all its files: they are all named by the 4-character tournament code."_s,
        });
}

// Chapter 19, the shortest one: two paragraphs without a list. It goes through chapter() all the
// same, so that its title and line ends match those of the longer chapters.
QString clipboard()
{
    return chapter(u"19. Copy to ClipBoard"_s,
                   {
                       u"Every View listing and the ReadMe can be copied with Edit/Copy to ClipBoard."_s,
                       u"Grids are copied tab-separated, lists as they are."_s,
                   });
}

// Chapter 20, the last one. It ends the range that ReadMeChapters::text() and the menu table in
// ReadMeChapters::chapterOfMenuItem() cover, so a chapter 21 would need a case in the one and an
// entry in the other besides its builder.
QString design()
{
    // The printing formula takes about 50 players per page. For 200 players and 2 copies that is
    // 200 x 2 / 50 = 8 pages; a printer with 8 pages per minute needs 1 minute, and the overhead
    // of 25% makes it 1.25 minutes.
    return chapter(
        u"20. Program Design."_s,
        {
            lines({
                u"Design:"_s,
                u"- one main window that holds a child window per task"_s,
                u"- standard controls only"_s,
                u"- plain text files for the tournaments, SQL for the membership database"_s,
                u"- all tournament data in memory while the tournament is open"_s,
                u"- tool tips on the controls"_s,
                u"- F1 opens the Info text of a window, Escape closes the active window"_s,
                u"- a screen of at least 800 x 600 pixels and 24-bit colour"_s,
                u"- files in the Windows-1252 code page (Shift-JIS for a Japanese system)"_s,
                u"- printing through the system's print dialog"_s,
                u"- English and Japanese interfaces"_s,
            }),
            u"Performance: scrolling the list boxes is the critical speed, so switch off desktop effects on a slow "
            u"computer."_s,
            u"Printing time in minutes = ((players x copies) / 50) / the printer's pages per minute, plus 25% "
            u"overhead."_s,
        });
}

} // namespace

// Returns the full text of one chapter, built anew in each call. The version number is used for
// chapter 1 and ignored for the others. The parameter chapter hides the helper function of the
// same name in this body, so the text has to come from the builder functions and chapter() cannot
// be called here directly.
QString ReadMeChapters::text(int chapter, const QString &versionNumber)
{
    // Each case returns at once, so no break is needed and the order of the cases has no effect.
    // The number of a case has to match the number typed into the title of its builder, since
    // nothing compares the two: exchanging two cases would open a chapter under the wrong number.
    switch (chapter) {
    case 2:
        return swissAlgorithms();
    case 3:
        return draftPods();
    case 4:
        return teamTournament();
    case 5:
        return pairingOnEnrollment();
    case 6:
        return points();
    case 7:
        return breakingTies();
    case 8:
        return createTournament();
    case 9:
        return tournamentSetup();
    case 10:
        return playerEntry();
    case 11:
        return preRegistrationFile();
    case 12:
        return changePlayers();
    case 13:
        return matchResults();
    case 14:
        return singleElimination();
    case 15:
        return reporting();
    case 16:
        return queries();
    case 17:
        return printing();
    case 18:
        return specialFeatures();
    case 19:
        return clipboard();
    case 20:
        return design();
    // Chapter 1 has no case of its own and is reached here. Numbers outside 2 to 20 end up here as
    // well, for example 0, 21 or -1, so the caller gets the introduction for an unknown number
    // instead of an empty text.
    default:
        return introduction(versionNumber);
    }
}

// Translates the position of a ReadMe menu entry into a chapter number. The separators take up
// positions too, so the two run apart: index 4 is chapter 5, index 5 a separator and index 6
// chapter 6, while index 28 is chapter 20. The 29 entries are 20 chapters and 9 separators. An
// entry or separator added to the menu has to be added to the table at the same place, or the
// items after it open the wrong chapter.
int ReadMeChapters::chapterOfMenuItem(int index)
{
    // rme(0)..rme(28); 0 marks a separator.
    static constexpr std::array<int, 29> Chapters = {1, 2,  3, 4,  5, 0,  6, 7,  0, 8,  9,  0,  10, 11, 12,
                                                     0, 13, 0, 14, 0, 15, 0, 16, 0, 17, 18, 19, 0,  20};
    // The range is tested before the table is read, and the short-circuit of the conditions makes
    // that order necessary: with the table access first, an index of -1 or 29 would read outside
    // the array. The size is cast to int so that two signed values are compared. A separator, for
    // example index 5, is treated like an index out of range, so the zero never reaches the
    // caller.
    if (index < 0 || index >= int(Chapters.size()) || Chapters[size_t(index)] == 0)
        return FirstChapter;
    // From here the index lies between 0 and 28, so the cast to size_t cannot turn a negative
    // number into a huge one. The result lies between 1 and 20, and ReadMeChapters::text() has a
    // builder for each of these numbers.
    return Chapters[size_t(index)];
}

} // namespace scv
