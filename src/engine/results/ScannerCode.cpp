/*
 * Splits a scanned digit string into its leading code digit and the number after it, so "1012"
 * gives code 1, number 12.
 */
#include "results/ScannerCode.h"

namespace scv {

std::optional<ScannerCode> ScannerCode::decode(const QString &text)
{
    if (text.size() < 2 || text.size() > 4)
        return std::nullopt;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    ScannerCode result;
    result.code = text.at(0).digitValue();
    result.number = text.mid(1).toInt();
    return result;
}

} // namespace scv
