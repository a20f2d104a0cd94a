#pragma once

#include "files/TournamentData.h"
#include "results/EditedElements.h"

#include <QList>
#include <QString>
#include <optional>

namespace scv {

class MessageCatalogue;
class Questions;
class TournamentSession;

// The special editors' working model: corrections of any paired round of the
// open tournament (status, byes, pairings, games and round points, start
// points), for individual events or, with Kind::Teams, for team events, where
// a team's status and byes reach its players and every team pairing written
// rebuilds the players' tables of the round. The editor works on a copy of
// the records of its own: every command, grid and list reads and changes the
// copy, and the session's records are not touched before Save and Exit (or
// Cancel answered OK, which runs the same checks). The copy follows what
// other windows save (followRecords) in every element the edit did not
// change; the save lays only the elements the edit changed onto the records
// as they are then (EditedElements). An element another window changed too
// cannot take the edit: the save says so, writes nothing and starts afresh
// from the records. Giving the edit up drops the copy and writes nothing.
// Entrants are players or teams; tables are matches in a team event. Asks
// through Questions; the session must outlive it.
class SpecialEditor
{
public:
    enum class Kind { Players, Teams };
    enum class Mode { ChangeStatus, ReleasePairing, EnterResults, AddPairing };
    // Where a refused command puts the focus.
    enum class Focus { None, EditRound, Number, Table, Entrant1, Entrant2 };
    struct Outcome
    {
        bool done = false;
        Focus focus = Focus::None;
    };
    struct StatusRow
    {
        int number = 0;
        QString name;
        QString status; // "B", "DQ" or the status number
        QString text;
        int startPoints = 0;
    };
    struct ListEntry
    {
        int number = 0;
        QString text;
    };
    // One row of the table grid: a bye row (table 0) or a table.
    struct TableRow
    {
        int table = 0; // the shown table (match) number; 0 for a bye row
        int entrant1 = 0;
        QString name1;
        int entrant2 = 0;
        QString name2;
        QString result; // games (or team match score) as typed digits, "BYE" or a bye text
        QString points;
    };
    // The boxes of the large button (a box that is not a number is nullopt).
    struct Entry
    {
        std::optional<int> table;
        std::optional<int> entrant1;
        std::optional<int> entrant2;
        std::optional<int> won1;
        std::optional<int> won2;
        std::optional<int> drawn;
        std::optional<int> points1;
        std::optional<int> points2;
    };
    enum class SaveOutcome { Saved, Stopped, Failed };

    SpecialEditor(TournamentSession &session, Questions &questions, const MessageCatalogue &catalogue, Kind kind);

    // Opening: the windows showing the data close and the copy is taken
    // from the records. Nothing is written.
    void begin();
    // Takes up what other windows saved since the copy was taken: every
    // element the edit did not change shows the records as they are now;
    // the elements it changed keep the edit. Writes nothing.
    void followRecords();
    // The records as the editor shows them: the session's with the edit.
    const TournamentData &records() const { return m_work; }

    Kind kind() const { return m_kind; }
    bool isTeams() const { return m_kind == Kind::Teams; }
    Mode mode() const { return m_mode; }
    // Set by every applied command but a start-points entry; decides the log line.
    bool isChanged() const { return m_changed; }
    int entrantCount() const;
    // Tables (matches) a round may hold: half the entrants.
    int tableCapacity() const { return entrantCount() / 2; }
    // What a shown table number adds to the table index in round.
    int offset(int round) const;
    QString nameOf(int entrant) const;
    // "B", "DQ" or the status number of entrant in round (the status box).
    QString statusCode(int entrant, int round) const;
    bool hasBye(int entrant, int round) const;
    bool isValidRound(std::optional<int> round) const;

    // Chooses a mode; the three table modes are refused (beep) before round 1 is paired.
    bool setMode(Mode mode);

    // The grids and the list for the edit round.
    QList<StatusRow> statusRows(std::optional<int> round) const;
    // The status row of entrant (a number of 1 to entrantCount()).
    StatusRow statusRow(int entrant, std::optional<int> round) const;
    QList<ListEntry> unpaired(int round) const;
    // Empty when the round is outside 1 to CurrentRound or the cut leaves no tables.
    QList<TableRow> tableRows(int round) const;
    // The row of table index t (1 to the tables of a valid round).
    TableRow tableRow(int round, int t) const;
    // The tables a round shows (bye rows aside).
    int tablesInRound(int round) const;
    // The boxes a double-click on the table grid fills: the entry of the
    // shown table (or of the bye of entrant in a bye row); nullopt refused.
    std::optional<Entry> pick(int round, int shownTable, int byeEntrant) const;

    // The commands; each beeps and says why when it refuses.
    Outcome activate(std::optional<int> round, std::optional<int> entrant);
    Outcome drop(std::optional<int> round, std::optional<int> entrant);
    Outcome bye(std::optional<int> round, std::optional<int> entrant);
    Outcome unbye(std::optional<int> round, std::optional<int> entrant);
    Outcome clearTable(std::optional<int> round, std::optional<int> shownTable);
    // The large button. In an event carrying start points and the Change
    // Status mode it writes entrant1's start points from points1.
    Outcome enter(std::optional<int> round, const Entry &entry);

    // "&Save and Exit": the checks on the copy, the question about unpaired
    // entrants of editRound, then the edit laid onto the records, the files,
    // the removal of the current round's journals, the recount and the
    // standings as one unit. Failed: the system's reason was shown, no file
    // changed and the edit stays in the editor. Stopped also when another
    // window changed an element the edit changed: said so, nothing written,
    // and the editor starts afresh from the records. With nothing edited it
    // checks, writes and closes nothing.
    SaveOutcome saveAndExit(std::optional<int> editRound);
    // "&Cancel": with changes, 1005; OK saves as Save and Exit does (the
    // editor stays open when a check stops it), any other answer drops the
    // edit. True when the editor may close. After a save left unfinished
    // the edit cannot be saved: said so instead of asking, and dropped.
    bool cancel(std::optional<int> editRound);
    // Before a closing takes the editor away: with changes, 1005; OK saves as
    // Save and Exit does (false when a check or the disk stops it), any other
    // answer lets the edit go with the editor. Nothing is dropped here: a
    // closing that stops leaves the edit as it was. After a save left
    // unfinished the edit cannot be saved: said so instead of asking, and
    // the edit goes with the editor (the closing goes on).
    bool mayClose(std::optional<int> editRound);
    // Drops the edit: the copy is the records again. Writes nothing.
    void discard();
    // True while a change (start points included) is not saved.
    bool hasUnsavedChanges() const { return m_changed || m_startPointsChanged; }

private:
    MatchTable &table();
    const MatchTable &table() const;
    ScheduleTable &schedule();
    const ScheduleTable &schedule() const;
    int statusOf(int entrant) const;
    void setStatus(int entrant, int status);
    bool seatedAt(int round, int entrant, int *tableIndex, bool usedOnly) const;
    void releaseTable(int round, int index);
    void setTeamPlayersSchedule(int round, int team, int opponent, int points);
    bool inRange(std::optional<int> entrant) const;
    bool modeIs(Mode mode);
    // The refusals Bye (giving) and Un-Bye share; nullopt when the command goes on.
    std::optional<Outcome> byeRefusal(std::optional<int> round, std::optional<int> entrant, bool giving);
    Outcome refuse(Focus focus, int message = -1, bool exclamation = true);
    Outcome changed();
    // The copy and its base taken from the records, with no edit.
    void startAfresh();
    // Save and Exit met an element another window changed too.
    SaveOutcome giveUpClashingEdit();
    bool isJapanese() const;
    // An edit held after a save was left unfinished, which nothing can save
    // now: said so and dropped, and true. False when there is no edit or it
    // can still be saved.
    bool editCannotBeSaved();
    bool activatePod(int player);
    void writeCodes(int round, int index, const Entry &entry);
    void unloadViews();

    TournamentSession &m_session;
    Questions &m_questions;
    const MessageCatalogue &m_catalogue;
    Kind m_kind;
    Mode m_mode = Mode::ChangeStatus;
    bool m_changed = false;
    bool m_startPointsChanged = false;
    TournamentData m_base; // the records the copy was last taken from
    TournamentData m_work; // m_base with the edit
    // An element of the edit that another window changed too.
    std::optional<EditedElements::Clash> m_clash;
};

} // namespace scv
