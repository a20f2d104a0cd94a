#pragma once

#include "files/RecordIdentity.h"
#include "pairing/LauncherRefusal.h"
#include "pairing/RoundSnapshot.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace scv {

class MessageCatalogue;
class Questions;
class RandomSource;
class TournamentSession;

// The working copy of "Ordered Pod Pairing": the paired, unfinished current
// round of a draft-pod event changed by hand, one pod at a time. The shown
// pod's active players stand in eight rows ordered by points, each with his
// opponent or bye; two rows are paired by a drag, and a save writes the
// shown pod's pairs and byes into the round's match table and schedule (the
// other pods keep theirs). A table that receives no pair is freed; table 1,
// which tells that the round is paired, stays used and seated. A save is all or nothing: when a
// step or a file fails the round stays as it was in memory and on disk. A
// save finds a pod another window re-paired since its rows were filled, or
// whose tables got results or whose players were dropped, disqualified,
// deleted or entered again meanwhile (RoundSnapshot), says so and writes
// nothing.
// Asks through Questions; the session must outlive it.
class OrderedPodPairing
{
public:
    enum class Cell { Empty, Opponent, Bye, MarkedBye };
    struct Row
    {
        int player = 0; // 0: an empty row (no player, or one with an awarded bye)
        Cell cell = Cell::Empty;
        int opponent = 0; // with Cell::Opponent
        bool operator==(const Row &other) const = default;
    };
    using Rows = std::array<Row, 8>;
    enum class SaveOutcome { Saved, Stopped, Failed, Overtaken };

    OrderedPodPairing(TournamentSession &session, Questions &questions, const MessageCatalogue &catalogue,
                      RandomSource &random);

    // The checks of the Ordered Pod Pairing command that stop it: 1 (no
    // tournament), 855 (the current round is not paired, or completed), 857
    // (a table of the round seats players of two pods). Team events and
    // Swiss events are left to the caller (the command does nothing there).
    static std::optional<LauncherRefusal> refusal(const TournamentSession &session);
    // Whether the command would open the window now: a draft-pod event
    // whose round it may change (no refusal).
    static bool stillApplies(const TournamentSession &session);
    // The notices after the checks: 856 when the round has results, 858 when
    // a player dropped in the current round.
    static void notify(const TournamentSession &session, Questions &questions, const MessageCatalogue &catalogue);

    // Opening: the permission to pair players of earlier pods again (from
    // the pod pairing window's box when the pods are valid from round 2 on;
    // 557 asked when the box is not ticked), then pod 1 is shown.
    void load(bool previousPodsBoxTicked);

    int round() const { return m_round; }
    int podCount() const;
    int shownPod() const { return m_pod; }
    const Rows &rows() const { return m_rows; }
    // The warning line (Label2).
    const QString &warning() const { return m_warning; }
    void clearWarning() { m_warning.clear(); }
    bool isChanged() const { return m_changed; }
    bool showsNextByedPod() const { return m_nextByedShown; }
    // The first round of the meeting checks.
    int meetingStart() const;
    QString nameOf(int player) const;
    int pointsOf(int player) const;

    // "Enter" with the pod box: false (nothing shown) when it names no pod.
    bool showPod(std::optional<int> pod);
    // A drag from row `first` to row `last` (1..8).
    void pair(int first, int last);
    // "&Reset".
    void reset();
    // "&Next bye'd pod".
    void showNextByedPod();
    // "&Save these pairings". Overtaken: another window changed the round's
    // pairs of the shown pod, the pod or the round itself since the rows were
    // filled, or the tournament so that the command would no longer open the
    // window (its refusal, or a change to Swiss pairing); that was told,
    // nothing was written, and the pod's rows are filled afresh (left as they
    // were when the round is no longer current). The rows hold their players
    // by who they are: numbered anew, they follow them; a player no longer
    // enrolled is named and nothing is written.
    SaveOutcome save();
    // Closing by the organiser: 828 for unsaved drags, 819 while a pod holds
    // bye'd players only. True when the window may close.
    bool mayClose();

private:
    QString message(int number) const;
    bool isActive(int player) const;
    bool hasAwardedBye(int player) const;
    bool hasBye(int player) const;
    // The first round of the meeting checks up to the completed rounds: the
    // round a and b met in, 0 when they did not.
    int metIn(int a, int b) const;
    // True when a pod's seated players all have the bye of the round (only
    // the active ones when activeOnly); pods with nobody counted do not count.
    bool isByedOnly(int pod, bool activeOnly) const;
    bool anyByedOnlyPod(bool activeOnly) const;
    int tableOf(int player) const;
    void fillRows();
    // The shown pod as the records hold it: the round, its seats, and each
    // player's table, entrants and bye.
    // Players by who they are, so that a renumbering alone changes nothing.
    QList<quint64> shownPodAsRecorded() const;
    // The rows' numbers after another window numbered the players anew;
    // false when a row's player or opponent is no longer enrolled (named).
    bool followIdentities();
    bool writeRows(QString &failure);

    TournamentSession &m_session;
    Questions &m_questions;
    const MessageCatalogue &m_catalogue;
    RandomSource &m_random;
    int m_round = 0;
    int m_pod = 0;
    Rows m_rows{};
    QString m_warning;
    bool m_previousPods = false;
    bool m_changed = false;
    bool m_nextByedShown = false;
    QList<quint64> m_shownWhenTaken;
    RoundSnapshot m_besideWhenTaken;    // the shown pod's results and statuses when its rows were filled
    QList<RecordIdentity> m_identities; // by player number, as the rows' numbers stand
    QStringList m_namesThen;
};

} // namespace scv
