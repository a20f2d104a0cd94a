#pragma once

#include "files/TournamentData.h"

#include <QString>
#include <functional>
#include <optional>

namespace scv {

class MessageCatalogue;
struct Standings;

// Everything a round listing reads besides the round itself: the tournament
// data, the catalogue in the interface language and the program-wide request
// values of the moment. Listings only read; they never change the data.
struct ListingContext
{
    ListingContext(const TournamentData &tournament, const MessageCatalogue &texts) : data(tournament), catalogue(texts)
    {
    }

    const TournamentData &data;
    const MessageCatalogue &catalogue;

    // Coverage files are being made: listings use their coverage forms.
    bool coverageMode = false;
    // The round was paired with random table numbers (coverage ordering).
    bool randomTablesUsed = false;
    // The organiser's setting to show start points added to the points.
    bool addStartPoints = false;
    // The interface uses Japanese fonts: by-player names carry no number.
    bool japaneseFonts = false;
    // The current standings after the last completed round, without start
    // points (printed pairings of a round in progress show the points they
    // give); null when none were computed. Where they are not given, the
    // source computes them the first time a listing reads them
    // (currentStandings()): most listings never do.
    const Standings *standings = nullptr;
    std::function<const Standings *()> standingsSource;
    // Two-letter country code -> three-letter code ("INT" when unknown);
    // without one, codes of two letters or more read "INT".
    std::function<QString(const QString &)> countryCode3;

    // The moment of the listing as the system writes it: the short date and
    // the long time of day (titles and captions), and the default date and
    // time (the first line of a text copy).
    QString dateText;
    QString timeText;
    QString dateTimeText;
    // The program title and the page header's first item (program title,
    // tournament name, date of opening), and the printer's lines per page.
    QString programTitle;
    QString pageHeaderText;
    int linesPerPage = 55;

    QString message(int number) const;
    QString caption(int number) const;
    QString country3(const QString &code) const;
    // The coverage files show every name last name first, whatever the
    // tournament's name order; the players' display names stay as they are.
    bool lastNameFirst = false;
    // The name a listing shows for player: the display name, or with
    // lastNameFirst in a tournament that puts the first name first the last
    // name, ", " and the first name (the first name alone without a last
    // name), at most 28 characters. Empty for a number that is no player.
    QString playerName(int player) const;
    // The standings given, or those of the source, computed once; null when none.
    const Standings *currentStandings() const;
    // The points of player's place in the standings; none when unranked.
    std::optional<double> rankingPoints(int player) const;

private:
    mutable bool m_standingsRead = false;
    mutable const Standings *m_sourced = nullptr;
};

} // namespace scv
