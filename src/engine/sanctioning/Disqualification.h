#pragma once

#include "common/Result.h"
#include "files/TournamentData.h"

#include <QString>
#include <optional>

namespace scv {

class MessageCatalogue;
class Questions;
class TournamentSession;
struct PenaltyRecord;
struct TournamentData;

// A disqualification entered in the penalty register, enforced on the
// player's status together with the penalty: without prize the player leaves
// the standings (status 101), with prize he is dropped after the current round
// and keeps his place. The penalty and the status are saved both or neither.
// Nothing else changes: no match table, no schedule, no opponent's result.
// run() is the dialog, enterPenalty() the storing; the other functions are
// their steps.
class Disqualification
{
public:
    enum class Kind { WithoutPrize, WithPrize };
    // The organiser's answer to the kind question.
    enum class Answer { Stop, WithoutPrize, WithPrize, AskAgain };

    // What the dialog decided for a penalty about to be entered.
    struct Decision
    {
        bool record = false;         // the penalty is to be recorded
        std::optional<Kind> enforce; // and this DQ enforced with it (none where nothing is enforced)
    };

    // Outcome of enforce(): the penalty register, the players file and the
    // pod file as one unit (saved), then the log line (afterwards), reported
    // on its own: a failure there does not undo the DQ.
    struct Outcome
    {
        Status saved;
        Status afterwards;
        int slot = 0; // the penalty's slot when one was recorded
    };

    // False in team events, single elimination and before round 1: the DQ is
    // then recorded as a penalty only.
    static bool isEnforced(const TournamentData &data);
    // The position (1-based, without the table offset) of the player's table
    // in the current round's match table when it has no result yet; 0 when
    // the player has no table there (a bye, not paired) or its result is in.
    static int tableWithoutResult(const TournamentData &data, int player);
    // Message 938, the table, message 940.
    static QString missingResultText(const MessageCatalogue &catalogue, int table);
    // The prompt of the kind question: number, name, two line breaks, message 1693.
    static QString kindPrompt(const TournamentData &data, const MessageCatalogue &catalogue, int player);
    // Cancel, empty, no number or 0 and less stop; 1 and 2 are taken; any
    // other number asks again.
    static Answer readAnswer(const std::optional<QString> &typed);
    // Why a DQ with prize cannot be given (the player is not active): the
    // message number and text; none for an active player.
    static std::optional<Failure> withPrizeRefusal(const TournamentData &data, const MessageCatalogue &catalogue,
                                                   int player);
    // store(), then the log line.
    static Outcome enforce(TournamentSession &session, int player, Kind kind,
                           const std::optional<PenaltyRecord> &penalty = std::nullopt);
    // Sets the status (101, or the current round), with penalty records it
    // in the penalty register and empties the player's seat in his pod;
    // writes the register, the players (and the header) and the pods as one
    // unit before it returns, also inside an organiser action: all or none,
    // a failure leaves status, register and pods as they were. Then asks the
    // player lists and the standings to close.
    static Outcome store(TournamentSession &session, int player, Kind kind,
                         const std::optional<PenaltyRecord> &penalty = std::nullopt);
    // Appends "DQ without prize: ..." or "DQ with prize: ..." to the log.
    static Status log(TournamentSession &session, int player, Kind kind);

    // The DQ of a penalty about to be entered for player, asked before
    // anything is stored: refuses a player whose current table has no result
    // yet, closes the Players window, asks for the kind (again after an
    // answer of another number), refuses a DQ with prize for a player who is
    // not active. Nothing is asked (the penalty is recorded, nothing
    // enforced) in team events, single elimination and before round 1.
    static Decision run(TournamentSession &session, const MessageCatalogue &catalogue, Questions &questions,
                        int player);
    // Records penalty, with the DQ of decision enforced in the same unit;
    // shows a failure (critical: its reason, which the organiser action's
    // gate completes), then "Player dropped" for a DQ with prize, then logs
    // the DQ (a failure of the log line: exclamation). The slot, or none when
    // nothing was stored.
    static std::optional<int> enterPenalty(TournamentSession &session, const MessageCatalogue &catalogue,
                                           Questions &questions, const PenaltyRecord &penalty,
                                           const Decision &decision);
};

} // namespace scv
