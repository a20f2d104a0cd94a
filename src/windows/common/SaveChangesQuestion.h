#pragma once

#include "catalogue/MessageCatalogue.h"
#include "windows/common/Prompter.h"

namespace scv {

// "Current file(s) have changed, save changes ?", asked before a window goes
// with work the organiser has not saved: true for OK (the window saves it
// with its own checks, and a check that stops keeps it), false for Cancel
// (the work goes with the window, nothing written).
inline bool savesChanges(Prompter &prompter, const MessageCatalogue &catalogue)
{
    return prompter.message(1005, catalogue.message(1005), Prompter::Icon::Question, Prompter::Buttons::OkCancel) ==
           Prompter::Answer::Ok;
}

} // namespace scv
