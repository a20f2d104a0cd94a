#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace scv {

// The one date-and-time format of the program: log lines, journals and the
// electronic report all carry it, for example "12/14/2026 6:05:04 AM".
inline QString formatLogDateTime(const QDateTime &when)
{
    return QLocale::c().toString(when, QStringLiteral("M/d/yyyy h:mm:ss AP"));
}

} // namespace scv
