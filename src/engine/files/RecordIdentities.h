#pragma once

#include "files/RecordIdentity.h"

namespace scv {

struct TournamentData;

// Gives identities (RecordIdentity) to the records that have none yet. The
// session owns the one of the program, so that no identity is given twice
// while the program runs, also when the records go back to an earlier copy
// or another tournament is opened.
class RecordIdentities
{
public:
    // Identifies every player, team, pre-registration and pre-registered
    // team of data, and every judge's slot, that has no identity yet; the
    // others keep theirs.
    void identify(TournamentData &data);

private:
    quint64 m_last = 0;
};

} // namespace scv
