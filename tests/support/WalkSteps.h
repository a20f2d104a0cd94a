#pragma once

// The organiser's steps on a window the walks over the windows describe
// (WalkWindow): opening it, answering what it asks, and each way of leaving
// it, through real input on the assembled program.

#include "support/WindowPairWalk.h"

class QMdiSubWindow;

namespace scv::test {

// The shown form of that name: an MDI child, or a form inside one (the
// new-team form); null when none shows.
QWidget *formOf(const ListingProgram &program, const QString &name);
QWidget *formOf(const ListingProgram &program, const WalkWindow &window);
// The frame of form, or of the window that holds it.
QMdiSubWindow *enclosingFrame(QWidget *form);

// Opens window as the organiser does (its step before, its item, the
// buttons then pressed); false when it did not open. A command without a
// window opens nothing and is true.
bool openWindow(ListingProgram &program, const WalkWindow &window);

// Leaves window in that way; the program-wide ways close or unload every
// window.
void leave(ListingProgram &program, const WalkWindow &window, Leaving leaving);

// Answers asked whenever it comes; for a window, also the input boxes it shows.
void answer(ScriptedPrompter &prompter, const Asked &asked);
void answer(ScriptedPrompter &prompter, const WalkWindow &window);

} // namespace scv::test
