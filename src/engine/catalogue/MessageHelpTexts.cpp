/*
 * Builds the long English help texts at run time and hands them out as one list of pairs of
 * message number and text. englishHelpTexts() is the entry point: thirty of its thirty-two entries
 * are constant literals, while 521 and 1007 come from a helper each because their wording depends
 * on the japaneseFonts flag. electronicReportHelp() in turn inserts the field list of
 * membershipRecordLayout(), and localPlayersHelp() inserts a one-line form of the same name
 * fields. Nothing is cached between calls, so a change of the flag shows only after the list has
 * been built again.
 */
#include "catalogue/MessageTextData.h"

namespace scv {

using namespace Qt::StringLiterals;

namespace {

// The file layout of the ZRL Vexa Membership records, one field per line; with
// Japanese fonts the name fields come in Japanese and in Roman characters.
QString membershipRecordLayout(bool japaneseFonts)
{
    // The order of the name fields follows the flag: PIN, First, Last normally, but PIN, Last,
    // First and then both names again in Roman characters with Japanese fonts. The asterisk of a
    // mandatory field moves as well, from the last name to the last name in Roman characters. That
    // makes three name lines or five. Both branches have to end with CR LF, since the next
    // statement puts Suffix straight after them; without it the last name line and Suffix would
    // run together. The one-line form in localPlayersHelp() lists the same fields in the same
    // order.
    const QString names = japaneseFonts ? u"PIN *\r\nLast Name\r\nFirst Name\r\nLast Name in Roman characters *\r\n"
                                          u"First Name in Roman characters\r\n"_s
                                        : u"PIN *\r\nFirst Name\r\nLast Name *\r\n"_s;
    // These are the twelve Info fields, from Suffix to Date of birth. They are the same for both
    // name layouts, so a full record shows 3 + 12 = 15 lines or, with Japanese fonts, 5 + 12 = 17.
    // The number 12 is typed out in the texts of messages 521 and 1007, so adding or removing a
    // field here makes those sentences wrong unless they change too. The last line carries no CR
    // LF because electronicReportHelp() adds its own line breaks after the list. The adjacent
    // literals form a single string, and the _s at the end applies to the whole of it.
    return names + u"Suffix\r\nAddress 1 *\r\nApt/Suite#\r\nAddress 2\r\nCity *\r\nState/Region\r\nZip Code\r\n"
                   u"Country Code (2/3-letter) *\r\nPhone\r\nemail\r\nGender (M = Male, F = Female) *\r\n"
                   u"Date of birth (dd/mm/yyyy)"_s;
}

// Text of message 521. The flag is merely passed on to membershipRecordLayout(); the sentences
// around the field list are the same in both forms. The asterisks in that list get their meaning
// from the legend appended directly below it, so a different mark has to be changed in both
// functions. The closing rules about an invalid gender, a missing Address 1 and incomplete records
// are plain text and enforce nothing here. They have to be kept in step by hand with the code that
// reads the records.
QString electronicReportHelp(bool japaneseFonts)
{
    // The first _s closes the introduction just before the field list, after a colon and an empty
    // line, so the list starts as a paragraph of its own. The literal after the list opens with
    // two CR LF pairs for the same reason: the first ends the date of birth line, the second makes
    // the empty line. Without them the legend would stick to the last field. Where a sentence is
    // split over several literals, the blank has to stay at the end of a piece, because the
    // compiler joins the pieces with nothing between them.
    return u"Make File saves the report file (EDT). Save it in a folder other than the tournament folder.\r\n\r\n"
           u"Internet Upload uploads the report without saving a file.\r\n\r\n"
           u"If Online Sanctioning was used the sanctioning number begins with a W.\r\n\r\n"
           u"Country coordinators may append a file of ZRL Vexa Membership records (new members and corrections) "
           u"to the report. Open the file in the Local Players window. It must have the standard layout with "
           u"12 Info fields, one line each:\r\n\r\n"_s +
           membershipRecordLayout(japaneseFonts) +
           u"\r\n\r\n* = mandatory\r\n\r\n"
           u"An invalid gender becomes M. A record with Address 2 but no Address 1 is accepted. A record without "
           u"all mandatory information is skipped."_s;
}

// Text of message 1007. It names the record fields in running text, so it uses a short
// comma-separated list of its own instead of membershipRecordLayout(), without the asterisks and
// without naming the twelve Info fields one by one. Both lists have to agree on the name order for
// each value of the flag, since messages 521 and 1007 both describe records of the Local Players
// window: First before Last normally, Last before First plus the Roman forms with Japanese fonts.
// A change to the name fields therefore touches two functions.
QString localPlayersHelp(bool japaneseFonts)
{
    // Chosen once and inserted three times below: as the general record layout, as the start of
    // the ZRL standard with 12 Info fields, and as the start of the file that Byes reads. One
    // variable keeps the three passages from disagreeing. The string has no separator at either
    // end, because each passage goes on differently: without Japanese fonts the first reads "PIN,
    // First, Last and 1 to 12 Info fields" and the third "PIN, First, Last, Byes". With 12 Info
    // fields a record has 3 + 12 = 15 fields, or 5 + 12 = 17 with Japanese fonts.
    const QString recordLayout =
        japaneseFonts ? u"PIN, Last, First, Last (Roman), First (Roman)"_s : u"PIN, First, Last"_s;
    // The text alternates between literals and recordLayout, and the literals bring the blanks and
    // commas that the inserted list lacks: the piece before it ends with a blank, the piece after
    // it starts with a blank or a comma. Trimming a literal would join two words. Limits such as
    // 15000 players and 1 to 12 Info fields are typed into the sentences and not taken from a
    // constant, so a limit changed elsewhere in the program has to be changed here by hand.
    return u"This utility either loads a subset of an existing file of local players or keeps such a file "
           u"itself.\r\n\r\n"
           u"The file is tab-separated and holds at most 15000 players. It is meant for a couple of thousand "
           u"players: larger files load and save slowly on older systems, but look-up and sorting stay fast. The "
           u"file loaded or saved last is loaded automatically. Add Tournament appends the enrolled players whose "
           u"PIN is not yet in the file.\r\n\r\n"
           u"Record layout: "_s +
           recordLayout + u" and 1 to 12 Info fields. With 12 Info fields the layout is always the ZRL standard: "_s +
           recordLayout +
           u" and the 12 Info fields in the order shown when a new file with 12 Info fields is created. All "
           u"records must have the same number of fields.\r\n\r\n"
           u"A file from the ZRL Vexa Membership Record spreadsheet may be loaded, updated and used to append "
           u"records to the report file. Columns are added or removed in a spreadsheet application; save the "
           u"result under a new name without headings.\r\n\r\n"
           u"Search looks up a PIN or a last name. Delete empties the box; an old PIN is completed "
           u"automatically.\r\n\r\n"
           u"The V column, or typing V, selects players for PreReg or Enroll, several at once when only name and "
           u"PIN are needed. With Enrollment as default, Enter enrolls the selected player. With team, clan code "
           u"or similar options active the player data are only passed on for further input.\r\n\r\n"
           u"Add row adds a record. To edit in the grid, double-click a cell or press Enter; Enter, Tab, Up or Down "
           u"leave it. Delete row deletes a record. Update rebuilds the search table from the grid. Add Tourney "
           u"appends the players of the open tournament.\r\n\r\n"
           u"The 12 Info fields of the ZRL standard have a fixed meaning. The Country Code check box gives all "
           u"Vexa records one country code.\r\n\r\n"
           u"Byes updates the awarded byes of the current tournament from a local file of "_s +
           recordLayout +
           u", Byes.\r\n\r\n"
           u"Sort Name and Sort PIN sort the table. Print prints it unformatted, one line per record, cut at the "
           u"page edge. Copy to ClipBoard copies the selection, or the whole table with Ctl+C.\r\n\r\n"
           u"Editing the file with a text editor may destroy the tab-separated format."_s;
}

} // namespace

// The entries stand in ascending order of message number, each number once, and a new entry
// belongs at its place in that order. The flag reaches entries 521 and 1007 only; the other thirty
// are the same for both values. It selects the name fields listed and not the language, so the
// result is English either way. The list is returned by value and built again in each call, so the
// caller owns it and may change it without effect on a later call.
QList<std::pair<int, QString>> englishHelpTexts(bool japaneseFonts)
{
    // Each literal entry is one string made of adjacent pieces, with the _s after the last piece
    // and no comma between pieces. Some texts are shaped to be read together with another: 394
    // begins with an empty line, so it can follow a text before it, and 1047 ends with a colon and
    // an empty line, which can lead into 1073. Removing those line breaks as superfluous would run
    // such passages together. A backslash has to be doubled in a literal, so the default path in
    // 1674 shows a single one.
    return {
        {232, u"Composite Standings computes the standings of the tournaments selected in the current folder, "
              u"at most 998 players.\r\n\r\n"
              u"The tournaments must be individual, sanctioned and completed (the last regular round completed equals "
              u"the number of rounds in Setup), Swiss or draft, and use the same tiebreaker system. Check Tiebreaker "
              u"Points to select the tournaments that use tiebreaker points. Only tournaments whose files are "
              u"present are listed and can be selected.\r\n\r\n"
              u"Points are added and tiebreakers averaged. A player must have the same PIN in all selected "
              u"tournaments; PINs of 4 to 7 digits are completed to 8 digits.\r\n\r\n"
              u"Some composite standings must be displayed before they can be printed.\r\n\r\n"
              u"The Pre Register option makes a file of pre-registered players from the top of the standings."_s},
        {234, u"Player Entry\r\n\r\n"
              u"General sequence: select an option, then proceed.\r\n\r\n"
              u"Pre-register a player: choose Pre Register, enter the player's data and press Enter.\r\n\r\n"
              u"Enroll a pre-registered player: double-click the name.\r\n\r\n"
              u"Enroll a new player: choose Enroll, enter the player's data and press Enter.\r\n\r\n"
              u"Enroll all selected pre-registered players: select them while holding Control, then press Enroll "
              u"All. Players failing validation are not enrolled and stay highlighted.\r\n\r\n"
              u"Move an enrolled player back to the pre-registered list: choose the option and select the "
              u"player.\r\n\r\n"
              u"Delete a pre-registered player: click left/right on the name. To delete several, select them "
              u"holding Control, then click right on one of them.\r\n\r\n"
              u"Change player data: choose the Change option, select the player and edit the data.\r\n\r\n"
              u"Drop an enrolled player: the player is dropped by the current round. When the round is already "
              u"paired or results are already entered, a series of dialogs handles it. It is best done before a new "
              u"round is paired.\r\n\r\n"
              u"Disqualify a player: choose the option and select the player.\r\n\r\n"
              u"When in doubt, read the tool tips.\r\n\r\n"
              u"Display player data: click a name or a name box.\r\n\r\n"
              u"Automatic PIN look-up: see DB Info.\r\n\r\n"
              u"Alpha Search: the upper name field takes the search string.\r\n\r\n"
              u"Enroll Pre-Regs: with this box checked, Up, Down and Enter enroll pre-registered players.\r\n\r\n"
              u"Pro flag: 1 = Pro, 0 = Amateur.\r\n\r\n"
              u"Clan codes: double-click the list of codes. Enter enrolls even without a code; Tab moves to the code "
              u"field.\r\n\r\n"
              u"In big tournaments use Save and Exit from time to time, and always before pairing round one."_s},
        {235, u"Reading the membership database file pin4.mdb (pin4.mdb, pin3.mdb, pin2.mdb and pin.mdb are all "
              u"accepted) needs the data-access runtime for DAO 3.51 / Jet 2.x databases. The database comes with "
              u"the installation files or from the organisation's download site for coordinators.\r\n\r\n"
              u"The program looks for the database in its own folder first and otherwise asks for drive and folder "
              u"(a CD is slower). The ZRL pin.mdb button connects to it.\r\n\r\n"
              u"With Enroll or Pre Register active, an entered 8-digit PIN is looked up at once and the name shown "
              u"(Convert completes shorter numbers). An open file of local players is looked up too: after the "
              u"database when the PIN is not found there, alone when no database is connected. A bar-code reader "
              u"looks up the same way.\r\n\r\n"
              u"From round one on the automatic look-up is off: the same button looks up the entered PIN, or "
              u"connects to the database when the PIN box is empty."_s},
        {259, u"Four slips are printed on a Letter or A4 page in portrait orientation.\r\n\r\n"
              u"At font size 12 some printer drivers (PCL6) use a line spacing that does not fit a page; then use a "
              u"smaller font or another driver (PCL5).\r\n\r\n"
              u"The bar code needs a bar-code font that contains the ASCII asterisk; the Code 39-Digits font is the "
              u"reference.\r\n\r\n"
              u"Print Player Number prints the player numbers below the drop lines (without bar code only).\r\n\r\n"
              u"Cut Machine prints the slips in an order that leaves them in table-number order after the whole pile "
              u"of pages has been cut."_s},
        {328, u"Use Scanner must be checked to use a bar-code scanner; typing still works.\r\n\r\n"
              u"The scanner works as a keyboard wedge and must send a carriage return after each code. On a laptop "
              u"connect it through the external keyboard socket. A wrong supply voltage damages the scanner or keeps "
              u"its laser off.\r\n\r\n"
              u"Scanned input counts as typed input: the cursor must be in the PIN box, and a scan at the wrong "
              u"place acts like typing there followed by Enter.\r\n\r\n"
              u"Scanning a membership card transfers the PIN and, with the database connected, the name.\r\n\r\n"
              u"With no pre-registered players a scanned player is enrolled at once when the look-up succeeded; "
              u"nothing more is needed. With pre-registered players only they are enrolled automatically; any other "
              u"PIN is transferred and looked up and waits for Enter (or a click on the PIN box or another option to "
              u"clear it).\r\n\r\n"
              u"Delete/Drop and Re-enter act at once on a scan, the Change options wait for input, and "
              u"disqualification needs the operator."_s},
        {382, u"Use Scanner must be checked when results are entered by scanning slips printed by ZRL Scorvane, and "
              u"unchecked when table numbers are typed (Alt-S switches it). Choosing a table or a previous round "
              u"with the mouse switches the scanner off.\r\n\r\n"
              u"One read identifies match and result. The scanner reads from right to left and must be aligned with "
              u"the right end of the bar code. The cursor must be in the Table box.\r\n\r\n"
              u"Results other than the four printed ones are entered by hand.\r\n\r\n"
              u"Scanning a Drop in an individual tournament drops the player by the current round.\r\n\r\n"
              u"Printing bar codes is explained in the help text of Print/Results Entry Slips."_s},
        {394, u"\r\n\r\nInclude Finals adds 3 points for each match won in single or double elimination finals of the "
              u"series.\r\n\r\n"
              u"The optional Composite Game Win % (only for tournaments with win-percentage tiebreakers) multiplies "
              u"each tournament's game-win percentage of the player by the regular rounds the player was active, "
              u"adds these and divides by the total regular rounds of the series.\r\n\r\n"
              u"The rankings are sorted by total points, then by the average opponents' match-win "
              u"percentage.\r\n\r\n"
              u"The ZRL has no official method for composite rankings of a series of local tournaments. This one is "
              u"offered as an alternative to adding points, and both may be compared."_s},
        {399, u"Seat All seats all active players, those with byes included (for example for sealed deck).\r\n\r\n"
              u"In an individual tournament seating by name and random seating are always available, Split seating "
              u"once round one is completed. In a draft with valid pods, unless by name or Split is chosen, players "
              u"of the same pod are seated neither at the same table nor next to each other.\r\n\r\n"
              u"Teams are seated randomly, or by Split once round one is completed, with their members "
              u"together.\r\n\r\n"
              u"Split seating seats players or teams the way Split pairing pairs them, which keeps the risk low that "
              u"players seated together meet in the next round.\r\n\r\n"
              u"Seatings print by player name or by table whatever the method. With random seating print every copy "
              u"you need before changing options or closing the window."_s},
        {521, electronicReportHelp(japaneseFonts)},
        {831, u"Pods are paired one at a time. Choose a pod with the scroll bar or by typing its number and "
              u"Enter.\r\n\r\n"
              u"All active players of the pod are shown, a regular bye included, and its pairings are reset (the "
              u"current pairings can be checked in View/Pod pairings control).\r\n\r\n"
              u"Make a pairing by dragging a player onto the opponent; a pairing that repeats an earlier one is "
              u"reported. A player left unpaired gets a bye.\r\n\r\n"
              u"A visible Next bye'd pod button means that at least one bye'd pod is still to be handled. Choosing a "
              u"bye that was already bye'd in the pod is reported.\r\n\r\n"
              u"Save saves the visible pod only."_s},
        {911, u"Click left/right on a name to review it; click in another column to release it for editing.\r\n\r\n"
              u"An X marks a player who was earlier in a pod together with another X-marked player of this pod. Move "
              u"a player to another pod by dragging the X to an empty place there; Verify Pods checks the "
              u"result.\r\n\r\n"
              u"Two seatings inside a pod are swapped by drag and drop; this only takes effect when the seating is "
              u"neither random nor by ranking.\r\n\r\n"
              u"Then save."_s},
        {1007, localPlayersHelp(japaneseFonts)},
        {1047, u"Team Management\r\n\r\n"
               u"This window makes teams ready for round one, and later updates player and team data and drops and "
               u"re-enters teams.\r\n\r\n"
               u"A team must be pre-registered and complete to be enrolled. Importing a file of complete teams from "
               u"Edit/Pre registration of teams from file overwrites the pre-registered teams.\r\n\r\n"
               u"Add players by double-clicking a seed, team data by double-clicking the team name. Teams of mixed "
               u"nationality use country code INT.\r\n\r\n"
               u"Enroll Team enrolls a team; Move to pre reg moves an enrolled team back. The membership database is "
               u"connected with its button.\r\n\r\n"
               u"Team Size changes the team size; a smaller size releases the C-seeds. Clean up teams removes "
               u"incomplete teams and renumbers the rest.\r\n\r\n"
               u"Once round one is paired the right-hand half of the window disappears.\r\n\r\n"
               u"The following applies to enrolled teams:\r\n\r\n"_s},
        {1073, u"A team may be added after the start by choosing an alternative in the dialog; then update its data "
               u"and enroll its players by double-clicking an empty seed in the lower list or an unassigned player "
               u"in the upper list.\r\n\r\n"
               u"Drop and re-entry apply to complete teams.\r\n\r\n"
               u"In the lower list double-click a team or player to edit and press Enter to save; click left/right "
               u"to release a player; drag and drop to swap seeds inside a team (dropping on another team releases "
               u"the dragged player or both).\r\n\r\n"
               u"To move a player to another team: double-click, enter the new team number and an empty seed, "
               u"Enter. The scroll button selects a team number.\r\n\r\n"
               u"After round one is paired only team data can be edited."_s},
        {1081, u"Every penalty given under the ZRL penalty guidelines is recorded here, with comments in the comment "
               u"box. Losses of games or matches are entered in results entry.\r\n\r\n"
               u"A disqualification is made in a dialog with two choices: without prize (a DQ is recorded) or with "
               u"prize (a drop is recorded, so that the player stays in the standings). Changing or deleting it "
               u"later asks you to consider the consequences; the player's status is changed in "
               u"Edit/Players.\r\n\r\n"
               u"New Penalty: choose the judge, the player, the infraction and the penalty, add a comment, review "
               u"and press Enter. Choosing an infraction selects its default penalty for the tournament's Rules "
               u"Enforcement Level.\r\n\r\n"
               u"All judges are entered in Edit/Judges."_s},
        {1118, u"Use Pro Flag must be checked to flag Pro players, so that Amateurs are marked in the standings, "
               u"separate Amateur standings can be shown and a separate final-standings file for Amateurs goes to "
               u"the coverage service.\r\n\r\n"
               u"Use Quenmoor function must be checked to make Perform/Generate Quenmoor files work. It writes all "
               u"coverage files, tagged after the service's XML standard, to a folder of your choice. A "
               u"final-standings file with Amateurs needs Use Pro Flag as well."_s},
        {1126, u"Typing valid player numbers registers the match result even when one exists; this is also how a "
               u"result or an opponent is changed, until round 2 is paired.\r\n\r\n"
               u"The Players Enrolled button shows for which players results exist.\r\n\r\n"
               u"Each result entered becomes a pairing as if the program had made it. The table numbers shown are "
               u"assigned in sequence for internal use; View/Pairings by Table shows the results in the order of "
               u"entry."_s},
        {1148, u"Any status, pairing, bye, match result and points of any round can be entered or changed "
               u"here.\r\n\r\n"
               u"Choose the option, then the command button; its action is carried out in full unless it is "
               u"rejected. An action is undone by the reverse action.\r\n\r\n"
               u"Status changes in a single-elimination event need care.\r\n\r\n"
               u"A double loss is entered as the game result 7-7-0."_s},
        {1161, u"Drag and drop swaps two teams in the same column; click left/right swaps horizontally. Pairing two "
               u"teams of one column takes two moves: first move them into separate columns, then move one.\r\n\r\n"
               u"A match result already entered for a match number is not changed. The individual pairings and "
               u"seats are updated.\r\n\r\n"
               u"A repeat pairing is accepted with a beep and a warning in the lower text box."_s},
        {1212, u"This makes a file of pre-registered players from the top of selected tournaments. Create the new "
               u"tournament first.\r\n\r\n"
               u"The completed individual Swiss and draft tournaments of the current folder are listed. Old PINs are "
               u"completed to 8 digits.\r\n\r\n"
               u"Enter the number of qualifiers per tournament (not fewer than the players of a completed playoff, "
               u"otherwise the playoff is ignored), then the code of the new tournament, then press Make "
               u"File.\r\n\r\n"
               u"An existing file brings a warning. A player already qualified from another tournament reduces the "
               u"count."_s},
        {1399, u"The program draws the bar codes (Code 39) itself: no bar-code font needs to be installed. A "
               u"scanner that reads Code 39 and types what it reads, as a keyboard does, is all that is needed. "
               u"Each bar code stands for a number printed between two asterisks.\r\n\r\n"
               u"The four most common game results are printed as bar codes, each identifying the table and the "
               u"result printed to its left (order Player 1 - Player 2). Players or judges circle the result. An odd "
               u"result is written by hand and no bar code is marked.\r\n\r\n"
               u"In tournaments with point conversion a drop bar code allows scanning a drop, which is confirmed by "
               u"a message in results entry."_s},
        {1433, u"A valid ZRL coordinator PIN and password are needed, otherwise the upload is not processed. The "
               u"sanctioning office provides them by e-mail on request.\r\n\r\n"
               u"Connect to the Internet before starting, and close browser, mail and chat programs.\r\n\r\n"
               u"When the upload is complete the file UploadLog in the tournament folder is updated. Its lines read "
               u"Date (yyyymmdd)/Reference/Event or Event Date/Reference."_s},
        {1439, u"Single Elimination gives round one the number of byes needed to end with two players in the final "
               u"and makes all pairings and selections at random. It has no special options; the ordinary playoff "
               u"pairing may be used for the last rounds.\r\n\r\n"
               u"Pairing on Enrollment is meant for huge events: the organiser pairs round one, and players count as "
               u"enrolled when their round-one result is registered. A file of pre-registered players is "
               u"mandatory."_s},
        {1448, u"What may be changed depends on the tournament type, the current round and whether results were "
               u"entered; it is normally done before players are entered.\r\n\r\n"
               u"A visible toggle is enabled. Entry boxes lock according to the setup values and the tournament "
               u"state. The tournament code cannot be changed; other values as described in ReadMe chapter "
               u"9.\r\n\r\n"
               u"A sanctioned tournament cannot change its scoring system. A private tournament can, in a non-UK "
               u"Swiss, use its own scoring, including its own tiebreaker point values in a point conversion system "
               u"and any mix of game and match points.\r\n\r\n"
               u"In a point score system the points are entered by hand; results entry is validated when Setup holds "
               u"the 3-1-0 default for games."_s},
        {1458, u"The finals are reported with all other results. A match without a winner is not reported, and "
               u"while the final is not reported the playoff does not count as completed in the tournament "
               u"summary.\r\n\r\n"
               u"A win because the opponent dropped is marked with the drop check box next to the winner and is not "
               u"rating adjusting."_s},
        {1476, u"The playoff is paired by choosing the number of players or teams.\r\n\r\n"
               u"In a small, short draft where that number equals the number of pods times 1, 2, 4 or 8, the top "
               u"players of each pod may be taken instead of the top of the overall standings (for example 8 "
               u"players need 2, 4 or 8 pods with at least 4, 2 or 1 active players each).\r\n\r\n"
               u"Brackets can be printed from this window. Enter Results opens the playoff results window (also "
               u"reached from Edit/Results, Playoff).\r\n\r\n"
               u"Random Pairing, when visible, makes new random brackets; the button with the number of players "
               u"restores the seeded order.\r\n\r\n"
               u"Any number of playoff pairings may be made, but no result is accepted until the last completed "
               u"round equals the number of rounds in Setup."_s},
        {1479, u"Every field is required except as follows.\r\n\r\n"
               u"The region code for the United States, Canada, China, Germany, Australia, Japan and Italy must be "
               u"one of the drop-down list; other countries may enter any region code, which no database update "
               u"uses.\r\n\r\n"
               u"The postal code is required for the US only and is a 5-digit integer.\r\n\r\n"
               u"The three-judge system lets the coordinator and judges play so that the minimum of 8 players of a "
               u"sanctioned tournament is reached. It reports a special PIN instead of the coordinator's, rates the "
               u"tournament at 8K and is not allowed with more than 16 players.\r\n\r\n"
               u"Event Address 2 is optional. The event date has the form mm/dd/yy, the country code is the ZRL's, "
               u"Event Address 1 is the store or place and Event City the city of the event.\r\n\r\n"
               u"This window opens by itself when reporting finds information missing or invalid."_s},
        {1496, u"Use Age Modified Swiss applies to Critterfold and to individual Swiss without Pro Flag, Clan Code or "
               u"Pairing on Enrollment. It pairs players by match points within age groups, a lower group meaning a "
               u"lower age (example: Age Group 0 under 11, Age Group 1 11 - 14, Age Group 2 15+).\r\n\r\n"
               u"The Alternate Critterfold Scoring System supports one-game matches with the point scores 3-0, 2-0 "
               u"and 1-1 and is the default for Wandgrove.\r\n\r\n"
               u"A player without a clan code is reported with clan code XX for his matches."_s},
        {1601, u"The Iteration Level counts the main runs needed to fix the bottom of the pairings. The L-number "
               u"counts the further main runs needed to keep the pairings at or near the best mathematical solution "
               u"while lots are drawn among players with equal match points. Without an iteration line every "
               u"pairing was made in the first run.\r\n\r\n"
               u"Perfect means that no paired player has more points than those of the pair before.\r\n\r\n"
               u"L-number below 10: all pairings are perfect.\r\n"
               u"10 - 16: some pairing in the bottom half may not be perfect.\r\n"
               u"17 - 24: some pairing below the first three may not be perfect.\r\n"
               u"25: some top-6 pairing may not be perfect.\r\n\r\n"
               u"Then another pairing may be tried. When 25 persists the algorithm cannot solve the top pairings "
               u"perfectly, and they may be improved with Ordered Pairing."_s},
        {1615, u"Multi Format Select Event reports a change of format during one event while carrying points and "
               u"tiebreakers.\r\n\r\n"
               u"Each new format needs its own sanctioning number, and so do finals in a format different from the "
               u"last regular round. The number of rounds without finals must be right (correct it in "
               u"Setup).\r\n\r\n"
               u"Enter the new sanctioning number and the round from which it applies, and/or a playoff sanctioning "
               u"number, and press Update."_s},
        {1674, u"The Quenmoor function writes the standard files uploaded during a premier event with Quenmoor "
               u"coverage. Extended characters of Latin 1 are converted. Tournaments without tiebreaker points are "
               u"supported.\r\n\r\n"
               u"The default path is A:\\; another drive and folder may be chosen.\r\n\r\n"
               u"Files can be made for a previous round; for the current incomplete round pairings only.\r\n\r\n"
               u"Every new pairing writes its two pairing files to the tournament folder as a backup, and in a draft "
               u"the pod file is written there when new pods are saved.\r\n\r\n"
               u"File names follow ccccrxxNNNNN.txt, where cccc is the Scorvane tournament code, rxx the round number "
               u"and NNNNN a mnemonic of the contents. The files carry the XML tags of the service.\r\n\r\n"
               u"A tournament created without the function may switch it on in Setup when its format supports "
               u"it."_s},
        {1713, u"The pod pairings are checked one by one; the scroll button moves one pod.\r\n\r\n"
               u"Re-Pair pairs an odd-looking pod again without changing the other pods: the Swiss pod pairing is "
               u"run again for that pod with a new random seed. A Re-Pair is saved to file at once.\r\n\r\n"
               u"Re-Pair is disabled when the current round is completed or a result was entered."_s},
    };
}

} // namespace scv
