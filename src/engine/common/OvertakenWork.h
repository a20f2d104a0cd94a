#pragma once

#include <QString>

namespace scv {

// What a window tells when the work it holds no longer applies because
// another window saved over what it was made from (the round it pairs, the
// draw it shows): nothing of it was written, and what it shows now. In
// English or Japanese.
namespace OvertakenWork {

// A pairing made by hand for round, which another window paired
// (wasPaired false) or changed (true) meanwhile; the window then shows the
// round as it stands, or closes when it can no longer pair it.
QString roundPairing(int round, bool wasPaired, bool windowStays, bool japanese);
// The bracket shown, which another window replaced by a new draw.
QString playoffDraw(bool japanese);

} // namespace OvertakenWork

} // namespace scv
