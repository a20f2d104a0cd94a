#pragma once

namespace scv {

// The actions of the players window's option buttons: what Enter does with
// the entry boxes. The order is the order of the buttons.
enum class EntryAction {
    Enroll,
    PreRegister,
    ChangePreRegistered,
    ChangeEnrolled,
    Delete,
    ReEnter,
    Disqualify,
    LateDrop
};

} // namespace scv
