#pragma once

#include "ports/MembershipDirectory.h"

namespace scv {

// A membership database that is never there: every open and look-up fails.
class NoMembershipDatabase : public MembershipDirectory
{
public:
    Status open(const QString &, const QString &) override { return Status::fail(0, QStringLiteral("none")); }
    void close() override {}
    bool isOpen() const override { return false; }
    Result<std::optional<QString>> fullName(const QString &, std::int32_t) override
    {
        return Result<std::optional<QString>>::fail(0, QStringLiteral("none"));
    }
};

} // namespace scv
