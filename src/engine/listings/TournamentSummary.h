#pragma once

#include "listings/ListingContext.h"
#include "listings/Printout.h"

#include <QList>
#include <QPair>
#include <QStringList>

namespace scv {

// The tournament summary as text lines: title, staff, the playoff result,
// the circuit invitations, the top 8 of the Swiss rounds, the last cut,
// byes, drop-outs, disqualifications, the counts and the tournament log.
// The standings are computed afresh from the data (with the carried start
// points added); the program's own standings are not touched.
namespace TournamentSummary {

struct Sources
{
    // The judge list as (membership number, name and level) rows; empty
    // when the judges file is missing.
    QList<QPair<QString, QString>> judges;
    // The tournament log's texts in file order; logRead false when the log
    // could not be opened.
    QStringList log;
    bool logRead = false;
    bool includeLog = true;
    // A provisional summary (before the last round) leaves the playoff out.
    bool withoutPlayoff = false;
};

QStringList lines(const ListingContext &context, const Sources &sources);

// The lines on pages: the first page as it is, every further page headed by
// the first line, the second line with "Page " and the number, an empty line.
Printout print(const ListingContext &context, const QStringList &lines);

} // namespace TournamentSummary

} // namespace scv
