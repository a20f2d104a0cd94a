#pragma once

#include "common/Result.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace scv {

// Read-only access to the membership database file: the full name stored for
// a membership number. The file holds one table per first digit ("PIN1" to
// "PIN9") or, in the old format, the single table "PIN"; every table has the
// columns PIN (integer) and FullName (text). Callers pass only those fixed
// table names; implementations refuse any other.
class MembershipDirectory
{
public:
    virtual ~MembershipDirectory() = default;

    // Opens the file at path for reading and checks that probeTable can be
    // read. Failure detail: the reason (missing file, unreadable table).
    virtual Status open(const QString &path, const QString &probeTable) = 0;
    // Forgets the open file; the next look-up needs open() again.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // FullName of the row of table whose PIN equals pin; nullopt when no row
    // has it (a NULL FullName is an empty text). Fails when the table cannot
    // be read.
    virtual Result<std::optional<QString>> fullName(const QString &table, std::int32_t pin) = 0;
};

} // namespace scv
