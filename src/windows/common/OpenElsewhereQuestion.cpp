/*
 * Builds the callbacks that decide whether to write into a tournament that may be open elsewhere.
 */
#include "windows/common/OpenElsewhereQuestion.h"

#include "catalogue/MessageCatalogue.h"
#include "session/TournamentSession.h"
#include "windows/common/Prompter.h"

namespace scv {

OtherTournaments::TargetQuestions openElsewhereQuestions(const TournamentSession *session, Prompter &prompter,
                                                         const MessageCatalogue &catalogue)
{
    OtherTournaments::TargetQuestions questions;
    // Asked anew at each call; a null session counts as no other instance. The pointer is captured
    // as it is, so a session must outlive the questions too.
    questions.otherInstanceRunning = [session] { return session != nullptr && session->isOtherInstanceRunning(); };
    questions.confirmAlreadyOpen = [&prompter, &catalogue](const QString &nameAndCode) {
        prompter.beep();
        // Only an explicit Yes confirms.
        return prompter.message(1039, catalogue.message(1039) + nameAndCode + catalogue.message(1040),
                                Prompter::Icon::Question, Prompter::Buttons::YesNo, {},
                                Prompter::Answer::No) == Prompter::Answer::Yes;
    };
    return questions;
}

} // namespace scv
