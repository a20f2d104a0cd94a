#pragma once

#include "common/HeldWork.h"
#include "common/Result.h"

#include <QString>
#include <QStringList>
#include <array>
#include <utility>
#include <vector>

namespace scv {

class MessageCatalogue;
class Questions;
class RandomSource;
class TournamentSession;

// The pod management window's decisions without the window: a working copy
// of the pods (each pod eight seats) and the free active players, edited by
// assigning, releasing, exchanging and adding pods, remade by "Make New
// Pods", checked by "Verify Pods", and turned into the tournament's pods by
// "Save Pods". Nothing reaches the tournament's records or files before the
// save, the seats exchanged and the players released included, which writes
// the players, pod.dat, the round status, the header and the pods' coverage
// listing as one unit, and tells, logs and counts the new pods only once the
// disk holds them; discarding or closing leaves the saved pods as they
// were. The free players are the active players in no seat as the records
// hold them when asked (another window may enrol or drop one meanwhile).
// The pods being edited hold their players by who they are (HeldEntrant),
// not by number: a player renumbered by another window keeps his seat under
// his new number, and one moved back to the pre-registrations, deleted,
// dropped or whose record went to someone else leaves an empty seat, which
// the save refuses in words before writing anything.
// Asks through Questions; the session must outlive it.
class PodManagement
{
public:
    using Pod = std::array<int, 8>; // player numbers in seat order, 0 an empty seat

    PodManagement(TournamentSession &session, Questions &questions, const MessageCatalogue &catalogue,
                  RandomSource &random);

    // The saved pods (empty pods sized for the active players when there
    // are none yet, unnumbered) and the free players; verifies at once when
    // pods exist and the last completed round is not the cut round.
    void open();

    // The pods being edited, each seat by the number its player has now (0
    // for an empty seat and for one whose player can no longer sit there).
    const std::vector<Pod> &pods() const { return m_pods; }
    // True while the grid shows pods that carry numbers (saved or made).
    bool hasNumberedPods() const { return m_numbered; }
    // Unnumbered empty rows shown before any pod exists (a multiple of eight).
    int emptyRows() const { return m_emptyRows; }
    // Active players in no seat, ascending by points (the free list's order).
    const std::vector<int> &freePlayers() const { return m_free; }
    // The seats and the free players again from the records as they are
    // now (another window renumbered, enrolled or dropped players, or a
    // refused save put them back); who sits where in the pods being edited
    // stays. Pods not edited here are the saved pods as they stand now.
    void followRecords();
    // Whether the pods shown hold the organiser's work not saved (new pods
    // made, a player assigned, released or exchanged, a pod added, seats
    // exchanged): false on opening and after Discard or a save.
    bool isEdited() const { return m_edited; }
    // The "Re-P" mark of a seat.
    bool marked(int pod, int seat) const;
    // The number in a seat row's seat column: the row's place in its pod, or
    // after "Make New Pods" with seating inside the pods the player's seat.
    int seatNumber(int pod, int seat) const;
    // The text of a free-list item: points right-aligned in three, name, code.
    QString freeItemText(int player) const;

    // Double-click on a free player: into the first empty seat of `pod`
    // (beep when there is no such pod, 868 when it is full).
    bool assign(int player, int pod);
    // Right button outside the name column: the player goes back to the free
    // list (his team and seat numbers cleared with the save); beep on an
    // empty seat.
    bool release(int pod, int seat);
    // A drag in the "Re-P" column: exactly one of the two seats marked.
    bool exchangeMarked(int podA, int seatA, int podB, int seatB);
    // A drag in the seat column inside one pod: the two rows exchange their
    // seat numbers, which the save stores as the players' seats (GroupOrSeat).
    bool exchangeSeatNumbers(int podA, int seatA, int podB, int seatB);
    // "&Add Pod": 883 with no free players, 261 when the tournament is over.
    bool addPod();
    // "&Verify Pods".
    void verify();
    // "&Make New Pods" (useSpreadCode: the "&Use Spread Code" box).
    bool makeNewPods(bool useSpreadCode);
    // "&Discard changes": the saved pods again (884 when there are none).
    void discard();
    // "&Save Pods", checked against the players as the records hold them
    // now: a seated player who can no longer sit there is refused in words
    // (OvertakenWork::podSeatsGone) and his seat emptied, 874 for an active
    // player in no pod; nothing is written then. True when the pods were
    // saved (the window then closes).
    bool save();
    // "&Cancel": 905 when free players remain; true to close.
    bool mayClose();

private:
    // A seat of the pods being edited: who sits there, and whether he was
    // active when he took it (one who left the tournament since is gone).
    struct HeldSeat
    {
        HeldEntrant who;
        bool activeThen = false;
    };
    using HeldPod = std::array<HeldSeat, 8>;

    HeldSeat holdSeat(int player) const;
    // m_pods from m_held: the number each seated player has now.
    void placeHeld();
    // Empties the seats whose player can no longer sit there; their names.
    QStringList emptyGoneSeats();
    // The seat the save gives player (a seat exchange, or 0 once released).
    void giveSeatWithSave(int player, int seat);
    int activeCount() const;
    void fillFromSaved();
    void refillFree();
    // The seat column of every pod: 1 to 8 in row order.
    void numberSeatsInOrder();
    bool met(int a, int b, int fromRound) const;
    // Marks the players of a pod who met before ("Re-P"); true when any.
    bool markMeetings();
    QString message(int number) const;
    bool isJapanese() const;
    bool tournamentOver();

    TournamentSession &m_session;
    Questions &m_questions;
    const MessageCatalogue &m_catalogue;
    RandomSource &m_random;
    std::vector<HeldPod> m_held; // the pods being edited
    std::vector<Pod> m_pods;     // the same by the numbers now (placeHeld)
    std::vector<std::array<bool, 8>> m_marks;
    std::vector<std::array<int, 8>> m_seatNumbers;
    std::vector<int> m_free;
    bool m_numbered = false;
    bool m_edited = false;
    int m_emptyRows = 0;
    std::vector<std::pair<HeldEntrant, int>> m_seats; // player and the seat the save gives him
    std::vector<HeldEntrant> m_teamCleared;           // players released: no team number with the save
};

} // namespace scv
