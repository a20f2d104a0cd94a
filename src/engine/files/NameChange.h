#pragma once

#include "files/RecordsChange.h"

namespace scv {

struct TournamentData;

// A change of the records as a window meets it that shows nothing of the
// tournament's name: where the header changed in its name alone (Setup
// saved a new one), the header did not change for that window. The records
// as they were stay named by change.before.
RecordsChange withoutNameChange(const RecordsChange &change, const TournamentData &now);

} // namespace scv
