#include "pairing/PodRepair.h"

#include "files/TournamentData.h"
#include "session/ChangeTransaction.h"
#include "session/RoundBookkeeping.h"
#include "session/SaveUnit.h"
#include "session/TournamentSession.h"

namespace scv {

Result<std::vector<PodPairingPlan::Table>> repairPodAndSave(TournamentSession &session, RandomSource &random, int pod)
{
    using Tables = std::vector<PodPairingPlan::Table>;
    ChangeTransaction change(session);
    SaveUnit unit(session);
    // Lines of the pairs taken apart must not come back from the journals,
    // and lines of the other pods must not be lost with them.
    if (const Status settled = session.bookkeeping().settleJournals(); !settled)
        return Result<Tables>(settled.failure());
    TournamentData &d = session.mutableData();
    TournamentData changed = d;
    Result<Tables> tables = PodPairer(d, random).repairPod(pod, changed);
    if (!tables) {
        change.restore();
        return tables;
    }
    d.matches = changed.matches;
    d.schedule = changed.schedule;
    Status saved = session.saveMatchTables();
    saved.keepFirstFailure(session.saveSchedules());
    session.bookkeeping().removeJournals(d.roundStatus.currentRound);
    if (saved)
        saved = unit.commit();
    if (!saved) {
        change.restore();
        emit session.dataChanged();
        return Result<Tables>(saved.failure());
    }
    return tables;
}

} // namespace scv
