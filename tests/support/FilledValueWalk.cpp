/*
 * Holds two tables, the values windows fill from the records and the windows that lay none, and
 * checks a list of forms against them. Both tables are built once, on first use, and handed out by
 * reference. undeclaredFillingWindows() reads both and returns the forms found in neither, so a
 * row in either table accounts for a window. The nameOf() overloads put the changes and ways a row
 * lists into words.
 */
#include "support/FilledValueWalk.h"

#include <algorithm>

namespace scv::test {

namespace {

using Change = BesideChange;

// Shared by the six rows for ticks that depend on a player's status, so a change added here is
// added to all six. Combined with the three ways below, such a row stands for 4 x 3 = 12 cases.
const QList<Change> StatusChanges = {Change::DisqualifiedWithPrize, Change::DisqualifiedWithoutPrize, Change::Dropped,
                                     Change::ReEntered};
// The two Text2 rows do not use this list; they name Enter alone.
const QList<Applied> EveryWay = {Applied::Enter, Applied::Save, Applied::ClosingOk};

} // namespace

// The rows copy StatusChanges and EveryWay, which are built at program start, so the first call
// has to come after that and not from the initialiser of a global in another file.
const QList<FilledValue> &filledValues()
{
    // The form is matched by its exact text, case included, so it must be the window's object
    // name. One form may have several rows: frmResult has three, one for each value declared.
    static const QList<FilledValue> table = {
        {"frmResult", "Check2", "Drop&1: ticked when the table is shown and player A's status is the round",
         StatusChanges, EveryWay},
        {"frmResult", "Check5", "Drop&2: ticked when the table is shown and player B's status is the round",
         StatusChanges, EveryWay},
        {"frmResult",
         "Text2",
         "the table number: moved to where the pair held plays, numbered as the round is now",
         {Change::RoundPairedAgain},
         {Applied::Enter}},
        {"frmResult4", "Check2", "Drop&1: ticked when the table is shown and player A's status is the round",
         StatusChanges, EveryWay},
        {"frmResult4", "Check5", "Drop&2: ticked when the table is shown and player B's status is the round",
         StatusChanges, EveryWay},
        {"frmResult3", "Check2", "Drop&A: ticked when the table is shown and player A's status is the round",
         StatusChanges, EveryWay},
        {"frmResult3", "Check5", "Drop&B: ticked when the table is shown and player B's status is the round",
         StatusChanges, EveryWay},
        {"frmWarn",
         "Text2",
         "the judge: a stored penalty's judge text, when its line is double-clicked",
         {Change::JudgeRenumbered},
         {Applied::Enter}},
    };
    return table;
}

const QList<FillsNothingLaid> &windowsLayingNothingFilled()
{
    // A row here is enough by itself for undeclaredFillingWindows() to accept a form; the reason
    // is for the reader and is not checked. A window that begins to lay a value filled from the
    // records has to move to filledValues(), since its old row would go on satisfying the check.
    static const QList<FillsNothingLaid> table = {
        {"hovedmenu", "the tournament list: opening another tournament closes this one"},
        {"Help", "the history: shows text"},
        {"Help2", "the ReadMe: shows text"},
        {"Klokke", "the round clock: a time typed, for no record"},
        {"frmKValue", "a K-value typed, for no record"},
        {"frmOldPin", "a number typed to convert, for no record"},
        {"frmBackup", "copies the files; lays no record"},
        {"frmClean", "removes other tournaments' files"},
        {"frmComposite", "standings over other tournaments"},
        {"frmCreate2", "Pyramid: creates other tournaments from the sources chosen"},
        {"frmClan", "the program's clan codes, typed; no record of the tournament"},
        {"frmQuenmoor", "writes coverage files where the organiser names"},
        {"frmLocal2", "the organiser's own file of local players; its Enroll appends, numbering at the end"},
        {"frmInq", "Queries: a view"},
        {"frmStilling", "a view of the standings"},
        {"frmStanRange", "a range of rounds typed for a view"},
        {"frmRepair", "a view of the re-pairings"},
        {"frmProgReport", "a name typed to find in a view"},
        {"frmREF", "result slips: the tables to print"},
        {"frmSeatall", "a view of the seating"},
        {"frmSelect", "a random draw shown; lays nothing"},
        {"search", "Player Data: a name typed to find; lays nothing"},
        {"vis_sp", "a view of the players"},
        {"frmWR", "the round picker of the pairings views"},
        {"frmM1", "a view of the pairings"},
        {"frmMaster", "a view of the master list"},
        {"frmZRLreport", "a view of the tournament report"},
        {"tsummary", "a view of the tournament summary"},
        {"frmSpildisk", "a file of pre-registrations chosen at its save; nothing filled from the records"},
        {"frmSetup", "every box is the event's own setting, laid as shown; the pair walk saves it beside every "
                     "window and its save checks each setting against the tournament as it then stands"},
        {"frmTieOpt", "the tiebreaker settings, laid as shown (walked by the pair walk)"},
        {"multievent", "sanctioning numbers by round, laid as shown (walked by the pair walk)"},
        {"frmZRLFile", "the report's sanctioning number and password, laid as shown (walked by the pair walk)"},
        {"cstaff", "the event information: header values; a field typed over one changed beside asks the "
                   "same-field question (SameFieldTwoWindowsTest); its untouched boxes are not yet walked here"},
        {"frmSpillere", "a picked player is held by identity (the move walk); a field typed over one changed "
                        "beside asks the same-field question (SameFieldTwoWindowsTest); its untouched boxes are not "
                        "yet walked here"},
        {"frmTeamN", "a new team: every box typed by the organiser, the team appended at its save"},
        {"frmJudge2", "the judges grid: each cell laid as shown; the penalty window's judge is held by identity"},
        {"frmTeam3", "its \"Player #\" box only shows the next record for a new player: a new player holds no "
                     "record number and is appended at Enter (TeamWindowPicksTest)"},
        {"frmRunde", "the pairing window: its Pair pairs the round as it then stands"},
        {"frmRunde2", "the draft pods' pairing window: its Pair pairs the round as it then stands"},
        {"frmRunde3", "the single elimination's pairing window: its Pair pairs the round as it then stands"},
        {"frmPbyPod", "Pod Pairings Control: its Re-Pair pairs the pod as it then stands"},
        {"frmFreepod", "Pod Management: the pods made are checked against the players at its save (the move walk)"},
        {"freepair2", "Ordered Pairing: the pairs placed are the organiser's; its save refuses what came in beside "
                      "(OrderedPairingBesideTest), and its table numbers follow the start table"},
        {"freepair4", "Ordered Pod Pairing: the pairs dragged are the organiser's; its save is checked by the walk "
                      "over commands replacing a round"},
        {"switch", "Ordered Table Assignment: the two tables typed are the organiser's, swapped as they then stand"},
        {"frmResult2", "results of pairing on enrollment: walked by the pair walk at its own stage"},
        {"frmPlayoff", "Playoff Pairing draws its bracket from the standings when it saves"},
        {"frmPlayoff2", "the bracket: each winner clicked is saved as it is clicked"},
        {"premier", "the Special Editor: its grid follows the round beside it (SpecialEditorWindowFollow); its save "
                    "is checked by the walk over commands replacing a round"},
        {"premiert", "the team Special Editor: as the Special Editor"},
    };
    return table;
}

// Keeps the order of forms and reports a name once however often it is given. For example
// {frmWarn, frmNew, Help, frmNew} gives {frmNew}: frmWarn has a filled value and Help is among
// those laying none. An empty input gives an empty list.
QStringList undeclaredFillingWindows(const QStringList &forms)
{
    QStringList undeclared;
    for (const QString &form : forms) {
        // Both filledValues() calls return the same static list, so the two iterators form a valid
        // range. Whole names are compared: frmResult2 does not match the rows of frmResult and
        // needs an entry of its own.
        const bool fills = std::any_of(filledValues().cbegin(), filledValues().cend(),
                                       [&form](const FilledValue &v) { return form == QLatin1String(v.form); });
        const bool laysNone = std::any_of(windowsLayingNothingFilled().cbegin(), windowsLayingNothingFilled().cend(),
                                          [&form](const FillsNothingLaid &n) { return form == QLatin1String(n.form); });
        // A form found in both tables passes as well; only missing entries are looked for, not
        // contradicting ones.
        if (!fills && !laysNone && !undeclared.contains(form))
            undeclared << form;
    }
    return undeclared;
}

// Returns a string literal, which lives for the whole run and must not be freed.
const char *nameOf(BesideChange change)
{
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when BesideChange grows.
    switch (change) {
    case Change::DisqualifiedWithPrize:
        return "disqualified with prize";
    case Change::DisqualifiedWithoutPrize:
        return "disqualified without prize";
    case Change::Dropped:
        return "dropped";
    case Change::ReEntered:
        return "re-entered";
    case Change::RoundPairedAgain:
        return "round paired again";
    case Change::TeamEnrolled:
        return "team enrolled";
    case Change::JudgeRenumbered:
        return "judge renumbered";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast; it keeps the
    // function from ending without a return.
    return "";
}

// Chosen by the enum's type, so the same call serves both lists of a FilledValue row.
const char *nameOf(Applied way)
{
    switch (way) {
    case Applied::Enter:
        return "Enter";
    case Applied::Save:
        return "Save";
    case Applied::ClosingOk:
        return "closing OK";
    }
    return "";
}

} // namespace scv::test
