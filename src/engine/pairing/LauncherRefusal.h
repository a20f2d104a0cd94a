#pragma once

namespace scv {

// Why a manual pairing tool may not open: the catalogue message, whether it
// beeps first, and its icon (exclamation, else information).
struct LauncherRefusal
{
    int message = 0;
    bool beep = false;
    bool exclamation = false;
};

} // namespace scv
