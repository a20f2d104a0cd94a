#pragma once

#include "common/Result.h"
#include "files/RecordIdentity.h"
#include "pairing/LauncherRefusal.h"
#include "pairing/RoundPairing.h"
#include "pairing/RoundSnapshot.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace scv {

class MessageCatalogue;
class Questions;
class TournamentSession;
struct TournamentData;

// The working copy of "Ordered Pairing": a round of an individual event
// paired by hand, table by table, with the bye appointed by the organiser;
// or the paired, unfinished current round edited (pairs taken apart and
// placed anew). Nothing of the tournament changes before the save, a paired
// round's pairs taken apart and byes released included: the save lays them
// onto the records as they are then, and cancel only drops them. A save
// finds a round another window paired or changed since the copy was taken,
// says so and writes nothing. A save is all or nothing: the files stay as
// they were and the edit stays when any write fails. Asks through
// Questions; the session must outlive it. What follows the records other
// windows change is in OrderedPairingFollow.cpp.
class OrderedPairing
{
public:
    struct Row
    {
        int a = 0; // player A, 0 when the table is free
        int b = 0;
        bool operator==(const Row &other) const = default;
    };
    struct Entry
    {
        int number = 0; // 0: the "Pairing complete" line
        QString text;
        bool operator==(const Entry &other) const = default;
    };
    // Where a refused step puts the focus.
    enum class Focus { None, Table, Player1, Player2, Bye, List };
    struct Step
    {
        bool done = false;
        Focus focus = Focus::None;
        int row = 0; // a row to select (1..), 0 for none
    };
    enum class SortOrder { Points, Name, Number };
    enum class ByeState { Hidden, NoBye, Open, Chosen };
    enum class SaveOutcome { Saved, Stopped, Failed, Overtaken };

    OrderedPairing(TournamentSession &session, Questions &questions, const MessageCatalogue &catalogue);

    // The checks of the Ordered Pairing command, in order (1, 31, 708, 4,
    // 1719); the questions before a paired round with results come after.
    static std::optional<LauncherRefusal> refusal(const TournamentSession &session);
    // Whether the command does anything at all: not in a team event, nor in
    // a draft-pod event (whose rounds Ordered Pod Pairing changes).
    static bool applies(const TournamentSession &session);
    // The command itself after its checks: the notice of a completed round
    // (68), the question and notice of a round with results (118, 119, 751;
    // 323) and the results only the journals hold read in and saved. True to
    // open the window.
    static bool prepare(TournamentSession &session, Questions &questions, const MessageCatalogue &catalogue);

    int round() const { return m_round; }
    bool isPairedRound() const { return m_pairedRound; }
    bool isSingleElimination() const;
    // What the shown table numbers add to the row index.
    int offset() const { return m_offset; }
    const QList<Row> &rows() const { return m_rows; }
    const QList<Entry> &unpaired() const { return m_list; }
    ByeState byeState() const { return m_byeState; }
    int bye() const { return m_bye; }
    bool isChanged() const { return m_changed; }
    // A player's display name; empty for a number that names nobody.
    QString nameOf(int player) const;

    // "&Enter Pairing": player1 against player2 at the shown table number.
    Step enterPair(std::optional<int> table, std::optional<int> player1, std::optional<int> player2);
    // "Enter &Bye" with the number typed in the bye box.
    Step enterBye(std::optional<int> player);
    // "&Release Bye".
    void releaseBye();
    // "&Delete all pairings" (a new round only: 708 otherwise).
    bool deleteAll();
    // A double-click on row (1..): the pair goes back to the list.
    void unpair(int row);
    void sort(SortOrder order);
    // The first row whose table is free; 1 when every table is taken.
    int firstFreeRow() const;

    // Every number the copy holds (its pairs, the bye, the list, the steps
    // made) follows its person after another window numbered the players
    // anew (a player moved back to the pre-registrations, or enrolled
    // again). A pair or the chosen bye whose player is no longer enrolled
    // leaves the copy, and the next save names him (entrantGone) and writes
    // nothing. The table numbers follow the round's start table as it is
    // now. Called by every step below; writes nothing.
    void followIdentities();

    // Brings the list and the bye box up to the players as they are now
    // (the players window may have dropped, awarded a bye or enrolled while
    // the pairing was open): players who can no longer play leave the list,
    // players to pair who sit nowhere join it, the bye box follows the count.
    // The pairs placed stay as they are.
    void followPlayers();

    // "Save pairings and E&xit" with its questions; it follows the players
    // first and stops at a pair or bye whose player can no longer play or
    // is gone (told by name). The command's own checks are made again as
    // its click would make them now: a tournament the command no longer
    // pairs here (its refusal, or a team or draft-pod event) is told and
    // nothing is written (Overtaken). Saved: the window closes
    // (also when nothing was made here and another window changed the round: nothing is written);
    // Stopped: a question or check ended it (focus set); Failed: a file could
    // not be written, message 154 was shown and nothing changed on disk;
    // Overtaken: another window paired, changed or completed the round since
    // the copy was taken: that was told, nothing was written, and the copy
    // was taken afresh from the records (the round it pairs may differ).
    SaveOutcome save(Focus *focus = nullptr);
    // "&Cancel": with changes, 1005 (OK saves, Cancel drops them).
    // True when the window may close.
    bool cancel();
    // Drops the changes without asking; the records are left as they are.
    void discard();

    // After another window's save: the list and the bye box follow the
    // players (followPlayers). When that save changed the round (paired,
    // re-seated, given results or completed it), the copy is taken afresh
    // and the organiser's own steps are laid onto it again where they still
    // fit, unasked; the save then says the work was overtaken and writes
    // nothing of it. Writes nothing. Returns the last pair entered when it
    // no longer fits (its table, players), for the boxes to hold it again.
    struct Typed
    {
        int table = 0;
        int a = 0;
        int b = 0;
    };
    std::optional<Typed> followRecords();
    // The round was paired, changed or completed elsewhere since the copy
    // was taken, or a table this work changes was given a result.
    bool isOvertaken() const;
    // The table (as the players see it) of the first table this work changes
    // that was given a result since the copy was taken; 0 when none.
    int resultBesideTable() const;
    // What the command would tell now instead of opening the window, as a
    // message number (0 with a text of its own) and its text; nullopt when
    // it would open it.
    struct Refusal
    {
        int number = 0;
        QString text;
    };
    std::optional<Refusal> commandRefusal() const;
    // The same, or any table of the round was given a result: the copy no
    // longer shows the round as it stands.
    bool showsOldRound() const;
    // Whether the command would open the window now as it stands, asking
    // nothing: the tournament still has a round to pair here, and the round
    // holds no results it did not hold when the copy was taken.
    bool standsOnRecords() const;
    // The copy taken afresh from the records; what was made here goes.
    void takeAfresh() { load(); }

private:
    // One step of the organiser's on the copy.
    struct Move
    {
        enum class Kind { Pair, Bye, ReleaseBye, DeleteAll, Unpair };
        Kind kind = Kind::Pair;
        int table = 0; // a shown table number, or the row taken apart
        int a = 0;     // a player, or the bye
        int b = 0;
    };
    // The copy of the round as the records hold it now.
    void load();
    // The pairs taken apart and the byes released, laid onto d.
    void applyTakenApart(TournamentData &d) const;
    QString pointsText(int player, int points) const;
    void addToList(int player);
    void removeFromList(int player);
    bool isActive(int player) const;
    bool hasAwardedBye(int player) const;
    int storedRegularBye() const;
    int pairableCount() const;
    bool sitsAtTable(int player, int *row = nullptr) const;
    bool isListed(int player) const;
    bool canPlay(int player) const { return isActive(player) && !hasAwardedBye(player); }
    // A pair or the chosen bye naming a player who could play in the round
    // when the window opened and can no longer (dropped, awarded a bye, gone
    // meanwhile): the refusal (134/142 or 143) is shown, the focus returned.
    // Kept on purpose: a stored pair whose player dropped during the round
    // is no change and stays.
    std::optional<Focus> refuseChangedPlayers();
    // The names of the persons gone from the work (followIdentities), each
    // told in a text of its own; true when there were any.
    bool tellGone();
    // Who each player number names as the copy holds it, and his name then.
    void noteIdentities();
    // The texts of its own are the interface's language's.
    bool japanese() const;
    // The tables the round has: the players (the cut's, after a cut) by two.
    int tableRows() const;
    // The rows fitted to the tables the round has now (players enrolled or
    // gone meanwhile): a pair at a table the round no longer has moves to a
    // free one, or back to the list when none is free.
    void fitRows();
    void showStoredBye();

    TournamentSession &m_session;
    Questions *m_questions; // a silent one while steps are laid again
    const MessageCatalogue &m_catalogue;
    int m_round = 0;
    bool m_pairedRound = false;
    int m_offset = 0;
    QList<Row> m_rows;
    QList<Entry> m_list;
    ByeState m_byeState = ByeState::Hidden;
    int m_bye = 0;
    bool m_changed = false;
    QList<bool> m_couldPlay; // by player number: able to play in the round when the window opened
    QList<Row> m_takenApart; // pairs of a paired round taken apart, in order
    QList<int> m_released;   // players whose bye of a paired round was released
    int m_completedWhenTaken = 0;
    RoundPairing m_pairedWhenTaken;
    QList<int> m_resultsWhenTaken;   // the games of the round's tables when the copy was taken
    RoundSnapshot m_besideWhenTaken; // the round's results and the statuses then, to tell what changed
    QList<Row> m_rowsWhenTaken;
    int m_resultsAgreedRound = 0;       // a round whose results the organiser agreed to pair over
    QList<Move> m_moves;                // the organiser's steps since the copy was taken
    QList<RecordIdentity> m_identities; // by player number, as the copy's numbers stand
    QStringList m_namesThen;            // the same players' names
    QStringList m_gone;                 // persons of the work no longer enrolled, not told yet
    // Another window changed the round under the organiser's steps: the
    // round, and whether it was paired, when his work began.
    std::optional<std::pair<int, bool>> m_overtakenWork;
};

} // namespace scv
