#pragma once

#include "files/TournamentData.h"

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
// rebuilds the players' tables of the round. Commands change the session's
// data in memory at once; nothing reaches the files before Save and Exit
// (or Cancel answered OK, which runs the same checks), and Cancel answered
// otherwise puts every record back as it was on opening, pods included.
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

    // Opening: the windows showing the data close and the files Cancel
    // returns to are written. False (message shown) when they cannot be.
    bool begin();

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
    QList<ListEntry> unpaired(int round) const;
    // Empty when the round is outside 1 to CurrentRound or the cut leaves no tables.
    QList<TableRow> tableRows(int round) const;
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

    // "&Save and Exit": the checks, the question about unpaired entrants of
    // editRound, then the files, the removal of the current round's journals,
    // the recount and the standings as one unit. Failed: the system's reason
    // was shown, no file changed and the edit stays in memory.
    SaveOutcome saveAndExit(std::optional<int> editRound);
    // "&Cancel": with changes, 1005; OK saves as Save and Exit does (the
    // editor stays open when a check stops it), any other answer puts the
    // records back as they were on opening. True when the editor may close.
    bool cancel(std::optional<int> editRound);
    // Puts the records back as they were on opening without asking (the
    // editor closed by the program). The records then agree with the files,
    // also for a refusal of the running action, which puts them back with
    // the edit gone.
    void discard();
    // The tournament begins to close under the editor: an unsaved edit is
    // set aside and discarded, so that the closing writes no unchecked
    // edit. takeBack() gives it back, changed as it was, when the closing
    // stops and the editor stays; nothing when none was set aside.
    void setAside();
    void takeBack();
    // Puts every record the editor may change back as it was on opening.
    void restoreOpening(TournamentData &d) const;
    // True while a change (start points included) is not saved.
    bool hasUnsavedChanges() const { return m_changed || m_startPointsChanged; }

private:
    MatchTable &table();
    const MatchTable &table() const;
    ScheduleTable &schedule();
    const ScheduleTable &schedule() const;
    int statusOf(int entrant) const;
    void setStatus(int entrant, int status);
    int tablesInRound(int round) const;
    bool seatedAt(int round, int entrant, int *tableIndex, bool usedOnly) const;
    void releaseTable(int round, int index);
    void setTeamPlayersSchedule(int round, int team, int opponent, int points);
    bool inRange(std::optional<int> entrant) const;
    bool modeIs(Mode mode);
    // The refusals Bye (giving) and Un-Bye share; nullopt when the command goes on.
    std::optional<Outcome> byeRefusal(std::optional<int> round, std::optional<int> entrant, bool giving);
    Outcome refuse(Focus focus, int message = -1, bool exclamation = true);
    Outcome changed();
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
    TournamentData m_opening; // the records as they were on opening
    // The edit set aside while the tournament closes, with its flags.
    struct SetAside
    {
        TournamentData records;
        bool changed = false;
        bool startPointsChanged = false;
    };
    std::optional<SetAside> m_setAside;
};

} // namespace scv
