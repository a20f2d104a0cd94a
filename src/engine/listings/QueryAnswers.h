#pragma once

#include "files/TournamentData.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace scv {

class MessageCatalogue;

// The answers of the Queries window, each a list of fixed-pitch lines for a
// list in a fixed-pitch font (and for its printout). They read the
// tournament and never change it; a record that names nothing is passed
// over. `language` is the interface language (2 Japanese, which puts the
// round number before the word "Round").
namespace QueryAnswers {

// The pairing byes round by round (a bye within a player's awarded byes is
// not one); " None" before round 1 is paired or when there is none.
QStringList regularByes(const TournamentData &data, const MessageCatalogue &catalogue, int language);
// The players (teams) who dropped, earliest round first, then by name, and,
// after a cut, the players who missed it. " None" alone before a round is
// completed.
QStringList dropOuts(const TournamentData &data, const MessageCatalogue &catalogue, int language);
// The pre-registered and the enrolled players who hold awarded byes, fewest
// first; deleted and disqualified players are left out. `preRegistrations`
// as the pre-registration file holds them now.
QStringList awardedByes(const TournamentData &data, const NumberedList<PreRegistration> &preRegistrations,
                        const MessageCatalogue &catalogue);
// The tournament log's texts; message 15 after the lines read when the log
// cannot be read. `logText` is the decoded file, absent when it is missing.
QStringList tournamentLog(const std::optional<QString> &logText, const MessageCatalogue &catalogue);
// How many players (not deleted or disqualified) come from each country, by
// country name; unknown, missing or odd codes count as "International".
QStringList countryBreakdown(const TournamentData &data, const MessageCatalogue &catalogue);
// The single-elimination cross table; in a single-elimination tournament
// first the rounds its field needs. `open` is false when no tournament is open.
QStringList singleElimRounds(const TournamentData &data, bool open, const MessageCatalogue &catalogue);
// Rounds a single elimination of `players` needs: 1 for 2, k for 2^k
// (k = 2..9), else the least d >= 2 with 2^d above players.
int singleElimRoundsNeeded(int players);

// The printout of lines: every page begins with an empty line, the page
// header text with "Page n" at column 62 and an empty line, then at most
// linesPerPage - 2 lines. An empty list prints one page with the header only.
QList<QStringList> printPages(const QStringList &lines, const QString &pageHeaderText, const QString &pageWord,
                              int linesPerPage);

} // namespace QueryAnswers

} // namespace scv
