#pragma once

#include <QString>

namespace scv {

// The paths of one tournament's files: the data folder, the code padded to
// four characters, and a fixed stem. Built by TournamentFiles::fileNames();
// valid until the tournament code changes.
struct TournamentFileNames
{
    QString header;             // fast.dat
    QString players;            // delt.dat
    QString matches;            // kamp.dat
    QString roundStatus;        // rund.dat
    QString schedule;           // skem.dat
    QString playoff;            // elim.dat
    QString log;                // log.dat
    QString preRegistrations;   // preg.dat
    QString pods;               // pod.dat
    QString penalties;          // warn.dat
    QString judges;             // judg.dat
    QString teams;              // team.dat
    QString preRegisteredTeams; // peam.dat
    QString teamMatches;        // tamp.dat
    QString teamSchedule;       // tkem.dat
    QString eventNumbers;       // evch.dat
    QString tableStarts;        // dtab.dat
    QString qualifiers;         // tour.dat

    bool operator==(const TournamentFileNames &other) const = default;
};

} // namespace scv
