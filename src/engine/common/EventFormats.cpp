/*
 * Supplies the texts and codes of the event formats and works out which tiebreaker system a format
 * code leads to. The list and the tiebreaker rules meet only in the code: a picked entry's code
 * goes to tiebreakerSystemForFormat, which asks formatTiebreakerClass and settles the cases the
 * class leaves open. Nothing is stored between calls, so the wording follows whatever the message
 * callback returns at that moment.
 */
#include "common/EventFormats.h"

#include <algorithm>

namespace scv {

QList<EventFormatEntry> eventFormatEntries(const std::function<QString(int)> &message, int twoRoleScoring)
{
    const QString dash = QStringLiteral(" - ");
    const QString pairs = message(1420);
    const QString trios = message(1422);
    const QString constructed = message(1423);
    const QString limited = message(1421);
    const QString extended = message(1417);
    // The order here is the display order and the codes do not ascend with it, so an entry must be
    // found by its code, not derived from its position. Code 0 occurs twice, for the heading and
    // the dashed line.
    QList<EventFormatEntry> list = {
        {QStringLiteral("      Runeveil:"), 0},
        {QStringLiteral("Oldvault"), 15},
        {QStringLiteral("Oldvault Lite"), 6},
        {message(1416), 16},
        {extended, 8},
        {message(1652), 78},
        {message(1418), 19},
        {message(1653), 5},
        {message(1654), 26},
        {pairs + QStringLiteral(" - Oldvault / Oldvault Lite"), 30},
        {pairs + dash + constructed, 31},
        {pairs + dash + limited, 32},
        {pairs + dash + extended, 33},
        {trios + QStringLiteral(" - Oldvault / Oldvault Lite"), 34},
        {trios + dash + constructed, 35},
        {trios + dash + limited, 36},
        {trios + dash + extended, 37},
        {QString(30, QLatin1Char('-')), 0},
        {message(1482) + dash + constructed, 69},
        {message(1482) + dash + limited, 68},
        {message(1656) + dash + constructed, 74},
        {message(1656) + dash + limited, 75},
        {QStringLiteral("Gridfray - ") + constructed, 86},
        {QStringLiteral("Gridfray - ") + limited, 87},
        {message(1657) + dash + constructed, 76},
        {message(1657) + dash + limited, 77},
        {QStringLiteral("Wandgrove - ") + constructed, 82},
        {QStringLiteral("Wandgrove - ") + limited, 83},
        {message(1658) + dash + constructed, 79},
        {message(1658) + dash + limited, 80},
    };
    // Only the exact value 1 adds these two, and they go behind the fixed 30, whose positions stay
    // the same either way.
    if (twoRoleScoring == 1) {
        list.append({QStringLiteral("Cipherjack - ") + constructed, 50});
        list.append({QStringLiteral("Cipherjack - ") + limited, 51});
    }
    return list;
}

int formatTiebreakerClass(int formatCode)
{
    switch (formatCode) {
    case 68:
    case 69:
    case 78:
        return 1;
    case 59:
    case 60:
    case 76:
    case 77:
    case 79:
    case 80:
    case 82:
    case 83:
        return 2;
    case 74:
    case 75:
    case 86:
    case 87:
        return 3;
    default:
        // The bounds shut out 0 and negative codes: 37 gives 1, while 38, 50 and 0 give 0.
        return formatCode > 0 && formatCode < 38 ? 1 : 0;
    }
}

int tiebreakerSystemForFormat(int formatCode, int currentSystem, bool singleElimination)
{
    if (singleElimination)
        return currentSystem;
    // Kept on purpose: the retired formats 59 and 60 get system 1 here,
    // whatever their class says.
    if (formatCode == 59 || formatCode == 60)
        return 1;
    // Lifts class 0 to system 1: code 50 has class 0 and gets 1, while code 74 keeps its 3.
    return std::max(formatTiebreakerClass(formatCode), 1);
}

} // namespace scv
