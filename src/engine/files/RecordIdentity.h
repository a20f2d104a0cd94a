#pragma once

#include <QtGlobal>

namespace scv {

// Who a record is while the program runs, whatever number it has now: given
// to a player, team or pre-registration when it is read or made
// (RecordIdentities), carried with the record when the records move up or
// down (a player moved back to the pre-registrations, a team removed), never
// given to another record, and never written. A window holds its work by the
// identity of the person, team or pair it is for and finds their number
// anew when it applies that work. A record made anew (a deleted player's
// record taken by a new team member) is someone else: it gets a new one.
struct RecordIdentity
{
    quint64 value = 0; // 0: not given yet, and then the same as nobody

    bool isSet() const { return value != 0; }
    bool isSameAs(RecordIdentity other) const { return value != 0 && value == other.value; }
    // Kept on purpose: records compare by what the files hold, so that two
    // records equal field for field are equal whoever they are. Identities
    // themselves compare with isSameAs().
    bool operator==(const RecordIdentity &) const { return true; }
};

} // namespace scv
