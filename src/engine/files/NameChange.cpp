#include "files/NameChange.h"

#include "files/TournamentData.h"

namespace scv {

RecordsChange withoutNameChange(const RecordsChange &change, const TournamentData &now)
{
    RecordsChange seen = change;
    if (!seen.header || seen.everything || seen.before == nullptr)
        return seen;
    // The count of dropped players is no change of the header either
    // (RecordsChange::between).
    TournamentHeader header = now.header;
    header.name = seen.before->header.name;
    header.droppedCount = seen.before->header.droppedCount;
    seen.header = !(header == seen.before->header);
    return seen;
}

} // namespace scv
