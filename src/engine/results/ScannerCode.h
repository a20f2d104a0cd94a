#pragma once

#include <QString>
#include <optional>

namespace scv {

// The digits a bar-code reader types from a result slip: a code digit (1 to 8
// the result codes, 9 a drop, 0 nothing) followed by the shown table number
// (or the player or team number for a drop).
struct ScannerCode
{
    int code = 0;
    int number = 0;

    // 2 to 4 digits; nullopt otherwise (message 383, "Invalid bar code").
    static std::optional<ScannerCode> decode(const QString &text);
};

} // namespace scv
