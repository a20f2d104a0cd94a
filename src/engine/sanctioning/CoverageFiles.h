#pragma once

#include "common/Result.h"
#include "files/TextCodec.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace scv {

class MessageCatalogue;
struct Standings;
struct TournamentData;

// One file of a coverage run: its name (no folder) and its lines, or, for
// the pod list, the file of the data folder it is a copy of.
struct CoverageFile
{
    QString name;
    QStringList lines;
    QString copyOf; // a copy: the source path (a missing source is passed over)
};

// The coverage files of a round for the event-coverage service: HTML table
// fragments of the pairings, results and standings, the team pairings by
// team and a team player list, named by the tournament code, "r", the round
// in two digits and a fixed end. The files are built from the listings in
// their coverage form and from standings computed for the round; the
// tournament's data is only read (the names are shown last name first
// through the listings, the players' display names stay as they are, and
// the session's standings are not touched).
class CoverageFiles
{
public:
    struct Run
    {
        int round = 0;               // the round picked (QMround)
        bool randomTables = false;   // "Were seatings made randomly?" answered Yes
        bool playerList = false;     // team tournaments: the player list too
        bool addStartPoints = false; // the organiser adds start points
        QString folder;              // where the files go (the pod list is copied only elsewhere)
    };

    // country3: two-letter country code -> three-letter code.
    CoverageFiles(const TournamentData &data, const MessageCatalogue &catalogue,
                  std::function<QString(const QString &)> country3);

    // Whether a run for round asks whether the seatings were made randomly:
    // individual tournaments, the current round.
    static bool asksRandomSeatings(const TournamentData &data, int round);
    // The files of a run of the coverage window, in the order they are
    // written. Empty when there is nothing to write.
    std::vector<CoverageFile> roundFiles(const Run &run) const;
    // The pairing files written into the data folder right after round was
    // paired (the team pairings and the team pairings by team, or the
    // pairings by player and by table).
    std::vector<CoverageFile> pairingFiles(int round, bool randomTables, bool addStartPoints) const;
    // The file name: code, "r", the round in two digits, the end given.
    QString fileName(int round, const QString &end) const;

    // What writing gave: the files written, and on the first failure the
    // files not written (that one and every later one) and the reason.
    struct Written
    {
        QStringList written;
        QStringList notWritten;
        Failure failure;
        bool ok() const { return notWritten.isEmpty(); }
    };
    // Writes the files into folder in order (each through the atomic writer,
    // lines ended by CR LF in the code page); stops at the first failure.
    static Written write(const QString &folder, const std::vector<CoverageFile> &files, const TextCodec &codec);

private:
    QStringList teamPairingsByTeam(int round, bool addStartPoints) const;
    QStringList playerList() const;
    QStringList alphabeticalStandings(const Standings &standings, int round) const;
    void addResultsAndStandings(const Run &run, std::vector<CoverageFile> &files) const;

    const TournamentData &m_data;
    const MessageCatalogue &m_catalogue;
    std::function<QString(const QString &)> m_country3;
};

} // namespace scv
