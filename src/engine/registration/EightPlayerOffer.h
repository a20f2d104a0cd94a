#pragma once

namespace scv {

class RegistrationMessages;
class TournamentSession;

// The eight-player single elimination's offer, made by every way of
// enrolling before the first pairing when the event would hold more than
// eight active players: change it into an ordinary single elimination, or
// leave the newcomer out. The question is fixed text outside the catalogue,
// No the default.
class EightPlayerOffer
{
public:
    enum class Answer { NotMade, Declined, Accepted };

    // True when activeAfter active players (the newcomers counted) call for
    // the offer.
    static bool isDue(const TournamentSession &session, int activeAfter);
    // Asks; on Yes says so and turns the tournament into an ordinary single
    // elimination of 10 rounds and 100 players (header and round status
    // saved, empty match and schedule tables, elim.dat deleted, all in one
    // unit). When they cannot be written nothing changes: the failure is
    // shown and the answer is NotMade. afterEnrollment: the newcomer was
    // saved before the question, and stays when the change is not.
    static Answer ask(TournamentSession &session, RegistrationMessages &messages, bool afterEnrollment);
};

} // namespace scv
