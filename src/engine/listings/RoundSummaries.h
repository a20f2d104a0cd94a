#pragma once

#include "listings/ListingContext.h"
#include "listings/Printout.h"

namespace scv {

// The compressed summary (Print > Compressed Summary): one line per player
// (team) with the opponent and the games won, drawn and lost of every
// completed round, rounds 1 to CompressedSummaryRounds at most, under a page
// header of its own.
constexpr int CompressedSummaryRounds = 12;
Printout printCompressedSummary(const ListingContext &context);
// What the command tells before printing: messages 863 and 864 after more
// than 12 completed rounds, 864 alone after 8 to 12; nothing otherwise.
ListingNotice compressedSummaryNotice(const ListingContext &context);

// The performance certificate of one player of a finished tournament: the
// event, the Swiss place and points (from context.standings, with the start
// points where they are carried, as the standings window shows), each round,
// the playoff matches and a closing line; some lines in larger, bold or
// italic print.
Printout printPerformanceCertificate(const ListingContext &context, int player);

// The word of the game a format code plays, followed by a blank; empty for
// team formats and any format code not listed.
QString gameWord(int formatCode);

} // namespace scv
