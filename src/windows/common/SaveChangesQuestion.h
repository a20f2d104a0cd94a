#pragma once

#include "catalogue/MessageCatalogue.h"
#include "files/SaveMessages.h"
#include "windows/common/Prompter.h"

namespace scv {

// "Current file(s) have changed, save changes ?", asked before a window goes
// with work the organiser has not saved: true for OK (the window saves it
// with its own checks, and a check that stops keeps it), false for Cancel
// (the work goes with the window, nothing written). Asked as the window
// closes while nothing can be saved (a save left unfinished), it is not
// asked: the organiser is told that the work goes unsaved, and false.
inline bool savesChanges(Prompter &prompter, const MessageCatalogue &catalogue)
{
    if (const Questions::Asker *asker = prompter.asker(); asker != nullptr && asker->nothingSaves) {
        prompter.beep();
        prompter.message(0, SaveMessages::workGoesUnsaved(catalogue.language() == MessageCatalogue::Japanese),
                         Prompter::Icon::Exclamation);
        return false;
    }
    return prompter.message(1005, catalogue.message(1005), Prompter::Icon::Question, Prompter::Buttons::OkCancel) ==
           Prompter::Answer::Ok;
}

} // namespace scv
