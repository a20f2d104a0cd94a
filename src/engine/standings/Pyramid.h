#pragma once

#include "common/Result.h"
#include "files/TournamentData.h"
#include "standings/OtherTournaments.h"

#include <QList>
#include <QString>
#include <functional>

namespace scv {

// A pyramid: the best players of several finished tournaments of the data
// folder become the pre-registered players of a tournament created for them.
// Each source gives its quota of players in the order of its standings; a
// membership number is written once over the whole run, for the first source
// (in the given row order) that qualifies it. Reads the sources through
// OtherTournaments and writes only the target's pre-registration file.
class Pyramid
{
public:
    // A tournament that may give players: sanctioned, individual, Swiss with
    // match points and a tiebreaker system, every round completed.
    struct Source
    {
        QString code; // upper case
        QString name;
    };
    // One chosen source with the number of players it gives.
    struct Quota
    {
        QString code;
        QString name;
        int quota = 0;
    };
    // One line of the result list: the source's name on the first player it
    // gave and the number it gave on the second; the player's display name
    // and points in the source.
    struct ResultLine
    {
        QString tournament;
        QString player;
        QString points;
    };
    struct Outcome
    {
        QList<PreRegistration> records; // numbered 1, 2, 3 ... in the order written
        QList<ResultLine> lines;
        // A source gave fewer players than its quota: duplicates, or too few
        // ranked players with a usable membership number.
        bool reduced = false;
    };
    enum class Stop {
        None,           // written (or nothing qualified: records empty, nothing written)
        TargetRefused,  // failure: OtherTournaments::checkTarget
        Declined,       // the open-elsewhere question or the overwrite question was declined
        TooFewSources,  // message 53
        TooManyPlayers, // message 54
        SourcesGone,    // chosen sources no longer finished tournaments of the folder: failure detail names them
        WriteFailed     // failure: the system's description
    };
    struct Run
    {
        Stop stop = Stop::None;
        Failure failure;
        Outcome outcome;
    };

    explicit Pyramid(const OtherTournaments &folder) : m_folder(folder) {}

    // The sources of the folder, by name ascending (letter case ignored).
    QList<Source> sources() const;
    static bool isSource(const OtherTournaments::Summary &summary);

    // Ranks each source of rows (in their order) and picks its qualifiers;
    // rows with a quota below 1 are passed over. Writes nothing.
    Outcome qualify(const QList<Quota> &rows) const;

    // Make File: checks the target code (asking targetQuestions when it is
    // marked open while another copy runs; No stops as Declined), asks
    // confirmOverwrite when its pre-registration file has content, checks the
    // chosen rows (each still a source of the folder that can be read, as
    // sources() lists them now: SourcesGone naming those that are not; at
    // least two; quotas adding up to at most capacity), qualifies and writes
    // the target's pre-registration file. Nothing is written before every
    // check passed, nor when no player qualifies.
    Run make(const QString &targetCode, const QList<Quota> &rows, const std::function<bool()> &confirmOverwrite,
             int capacity = PlayerCapacity, const OtherTournaments::TargetQuestions &targetQuestions = {}) const;

    // The eight-digit membership number a pyramid accepts for a stored
    // number: 1000 to 9999999 completed with the check digit, an eight-digit
    // number with a right check digit; empty for anything else.
    static QString acceptedMembershipNumber(const FileVariant &stored);

private:
    const OtherTournaments &m_folder;
};

} // namespace scv
