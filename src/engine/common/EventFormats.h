#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace scv {

// One entry of the event format list: its text and its format code (0 for
// the heading and the separator, which name no format).
struct EventFormatEntry
{
    QString text;
    int code = 0;
};

// The event format list in display order: 30 entries, and the two two-role
// formats (codes 50 and 51) when twoRoleScoring is 1. message(n) gives
// catalogue message n in the interface language.
QList<EventFormatEntry> eventFormatEntries(const std::function<QString(int)> &message, int twoRoleScoring);

// The 14 clan codes of clan-code events (entry 15, "XX" for Not Reported, is
// not a clan code). Always available: no load step is needed.
const QStringList &clanCodes();
constexpr const char *NotReportedClanCode = "XX";
// True when text is exactly two characters and one of the 14 clan codes, case ignored.
bool isClanCode(const QString &text);

} // namespace scv
