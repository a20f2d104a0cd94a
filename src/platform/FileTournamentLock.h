#pragma once

#include "ports/TournamentLock.h"

#include <QLockFile>

namespace scv {

// A lock file beside the tournament's files (code + "lock.dat"); a lock left
// by a copy that no longer runs is taken over.
class FileTournamentLock : public TournamentLock
{
public:
    explicit FileTournamentLock(const QString &path);
    bool tryLock() override;
    void unlock() override;

private:
    QLockFile m_lock;
};

} // namespace scv
