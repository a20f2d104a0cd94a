#include "files/RecordIdentities.h"

#include "files/TournamentData.h"

namespace scv {

namespace {

template <typename Record> void identifyList(NumberedList<Record> &records, quint64 &last)
{
    // Read first: the lists share their elements with earlier copies until
    // written, and most calls find every record identified.
    bool unidentified = false;
    for (const Record &record : std::as_const(records))
        unidentified = unidentified || !record.identity.isSet();
    if (!unidentified)
        return;
    for (Record &record : records)
        if (!record.identity.isSet())
            record.identity.value = ++last;
}

} // namespace

void RecordIdentities::identify(TournamentData &data)
{
    identifyList(data.players, m_last);
    identifyList(data.teams, m_last);
    identifyList(data.preRegistrations, m_last);
    identifyList(data.preRegisteredTeams, m_last);
    JudgeIdentities &judges = data.judgeIdentities;
    if (!judges.headJudge.isSet())
        judges.headJudge.value = ++m_last;
    for (RecordIdentity &judge : judges.judges) {
        if (!judge.isSet())
            judge.value = ++m_last;
    }
}

} // namespace scv
