#pragma once

#include "standings/OtherTournaments.h"

namespace scv {

class MessageCatalogue;
class Prompter;
class TournamentSession;

// The questions of a window that writes into another tournament of the data
// folder about that tournament's open marker, by the rule of opening: asked
// only while another copy of the program runs (the session knows), with a
// beep, message 1039, the name and code, message 1040, Yes and No, No the
// default. The references must outlive the questions.
OtherTournaments::TargetQuestions openElsewhereQuestions(const TournamentSession *session, Prompter &prompter,
                                                         const MessageCatalogue &catalogue);

} // namespace scv
