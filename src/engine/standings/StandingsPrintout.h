#pragma once

#include "standings/Standings.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace scv {

class MessageCatalogue;
struct TournamentData;

// What a standings printout shows; the window side asks the organiser's
// questions and fills this in.
struct StandingsPrintOptions
{
    int linesPerPage = 55;
    QString pageHeaderText;        // printed at the left of every page header
    bool includeDropouts = false;  // dropped players and those who missed the cut
    bool tiebreakerLayout = true;  // the tiebreaker columns
    bool byAgeGroup = false;       // one section per age group
    bool groupView = false;        // national-team groups (individual tournaments)
    bool amateurView = false;      // AmateurStandings = -1: only players without pro flag
    bool amateurRequested = false; // AmateurStandings not 0 (with or without the pro flag)
    bool range = false;
    int firstRound = 0;
    int lastRound = 0;
    bool earlierRound = false;  // the standings after a picked round
    int pickedOffset = 0;       // RoundsCompleted minus the picked round
    bool currentListing = true; // the current standings (ListingCode 1)
};

// Builds the standings printouts as pages of fixed-pitch lines, laid out by
// column positions. Each page starts with the seven-part page header; a page
// ends when its line count passes linesPerPage.
class StandingsPrintout
{
public:
    StandingsPrintout(const TournamentData &data, const MessageCatalogue &catalogue)
        : m_data(data), m_catalogue(catalogue)
    {
    }

    // The players' standings (the individual list, by age group, or the national-team groups).
    QList<QStringList> players(const Standings &standings, const StandingsPrintOptions &options) const;
    // The teams' standings.
    QList<QStringList> teams(const Standings &standings, const StandingsPrintOptions &options) const;

    // The name as the printed player line shows it (marks and codes included).
    QString printedName(int player, bool amateurView, bool ageGroupList) const;

private:
    const TournamentData &m_data;
    const MessageCatalogue &m_catalogue;
};

// One printed line with tab positions: tab(n) continues at column n (cells
// from 1; see TextCells), on the next line when the text already reaches
// past it.
class TabLine
{
public:
    TabLine &add(const QString &text)
    {
        m_current += text;
        return *this;
    }
    TabLine &blanks(int n)
    {
        m_current += QString(n, QLatin1Char(' '));
        return *this;
    }
    TabLine &tab(int column);
    QStringList lines() const { return m_done + QStringList{m_current}; }

private:
    QStringList m_done;
    QString m_current;
};

} // namespace scv
