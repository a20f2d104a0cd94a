#pragma once

#include "common/Result.h"

#include <QString>
#include <optional>

namespace scv {

class MessageCatalogue;
class Questions;
class TournamentSession;
struct TournamentData;

// A disqualification entered in the penalty register, enforced on the
// player's status before the penalty is recorded: without prize the player
// leaves the standings (status 101), with prize he is dropped after the
// current round and keeps his place. Nothing else changes: no match table,
// no schedule, no opponent's result. run() is the whole dialog; the other
// functions are its steps.
class Disqualification
{
public:
    enum class Kind { WithoutPrize, WithPrize };
    // The organiser's answer to the kind question.
    enum class Answer { Stop, WithoutPrize, WithPrize, AskAgain };

    // Outcome of enforce(): the players file, then what follows it (the log
    // line and the pod file), each reported on its own: a failure after the
    // players were saved does not undo the status.
    struct Outcome
    {
        Status saved;
        Status afterwards;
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
    // Sets the status (101, or the current round), saves the players (and the
    // header), appends the log line, empties the player's seat in his pod and
    // asks the player lists and the standings to close. A failed save leaves
    // the status as it was.
    static Outcome enforce(TournamentSession &session, int player, Kind kind);

    // The DQ of a penalty about to be entered for player: refuses a player
    // whose current table has no result yet, closes the Players window, asks
    // for the kind (again after an answer of another number), refuses a DQ
    // with prize for a player who is not active, enforces it and reports
    // "Player dropped" for a DQ with prize. True when the penalty is to be
    // recorded (also when nothing is enforced: team events, single
    // elimination, before round 1).
    static bool run(TournamentSession &session, const MessageCatalogue &catalogue, Questions &questions, int player);
};

} // namespace scv
