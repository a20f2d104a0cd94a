#pragma once

namespace scv {

class MessageCatalogue;
class Questions;
class TournamentSession;

// "Change to Swiss" and "Change to  Draft Pods" of the Perform menu: an
// individual tournament switches between Swiss pairing and draft pods while
// rounds remain. Both ask first; a current round without complete results is
// deleted (keeping the pairing backup) only once every question has been
// answered, so declining any of them leaves the tournament as it was. Asks
// through Questions and changes the tournament through the session.
class PairingMethodChange
{
public:
    PairingMethodChange(TournamentSession &session, Questions &questions, const MessageCatalogue &catalogue);

    // True when the method was changed (the windows concerned are then asked to close).
    bool changeToSwiss();
    bool changeToDraftPods();

private:
    bool confirm(bool toPods);

    TournamentSession &m_session;
    Questions &m_questions;
    const MessageCatalogue &m_catalogue;
    bool m_roundDeleted = false; // confirm() deleted the unfinished current round
};

} // namespace scv
