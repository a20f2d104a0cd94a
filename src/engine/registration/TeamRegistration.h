#pragma once

#include "common/Result.h"
#include "files/TextCodec.h"
#include "files/TournamentData.h"
#include "registration/PlayerRegistration.h"

#include <QList>
#include <QString>

namespace scv {

class MessageCatalogue;
class TournamentFiles;

// The boxes of the new-team form as typed: per seat (A, B, C) the membership
// number, first and last name.
struct NewTeamEntry
{
    QString name;
    QString country;
    QString proFlag;
    QString pin[3];
    QString firstName[3];
    QString lastName[3];
};

// Where a refused entry wants the organiser to look. field names the box;
// seat (0 A, 1 B, 2 C) the seat's row for the seat boxes.
struct TeamEntryRefusal
{
    enum class Field {
        None,
        TeamName,
        Country,
        ProFlag,
        Pin,
        FirstName,
        LastName,
        Team,
        Seat,
        PlayerNumber,
        Sponsor,
        City,
        State
    };
    Field field = Field::None;
    int seat = 0;
    int message = 0; // catalogue message to show, 0 for none
    bool beep = false;
    int pinHolder = 0; // the enrolled player already holding the number (message 1002)
    // A typed text the tournament files cannot hold, refused as the players
    // window refuses one (RegistrationMessages::cannotStoreText).
    QString unstorable;
    bool isRefused() const { return field != Field::None || message != 0 || !unstorable.isEmpty(); }
};

// What enrolling a pre-registered team came to: the new team's number, or the
// refusal (message 361, 362, 723, 137, 439 with the number in invalidPin, or
// 1002 with the holder).
struct TeamEnrollment
{
    int teamNumber = 0;
    int message = 0;
    QString invalidPin;
    int pinHolder = 0;
};

// Team registration on the open tournament's data: new pre-registered teams,
// their enrollment as teams with one player per seat, the seat rebuild from
// the players and the list lines of the team windows. The players' seat and
// team number are the reference; the teams' seats are rebuilt from them.
// Every change writes the files concerned at once.
class TeamRegistration
{
public:
    TeamRegistration(TournamentData &data, const TournamentFiles &files, const TextCodec &codec);

    // The players' side: membership-number holders and their message text.
    const PlayerRegistration &players() const { return m_players; }

    int seatCount() const { return m_data.header.teamSize == 3 ? 3 : 2; }
    bool isRoundPaired() const { return m_data.roundStatus.currentRound > 0; }

    // Checks the new-team form (names, country, pro flag, seats, duplicates
    // inside the team and, with players enrolled, against them). A country
    // code is checked against the country table with the international row.
    // againstEnrolled false checks the form only.
    TeamEntryRefusal checkNewTeam(const NewTeamEntry &entry, bool againstEnrolled = true) const;
    // Appends entry, already checked, as a pre-registered team and writes the
    // pre-registered teams file before it returns. Returns the team's index
    // (1..); on a write failure the records are as before.
    Result<int> addPreRegisteredTeam(const NewTeamEntry &entry);

    // Checks a pre-registered team's member as typed: in a sanctioned event
    // the number must be 1 or a valid eight-digit number held by no enrolled
    // player; both names need two characters.
    TeamEntryRefusal checkMember(const QString &pin, const QString &firstName, const QString &lastName) const;
    // Stores a checked member into seat (1..seatCount) of pre-registered team
    // index (1 as the number outside sanctioned events) and writes the
    // pre-registered teams file before it returns; on a write failure the
    // member is as before.
    Status setPreRegisteredMember(int index, int seat, const QString &pin, const QString &firstName,
                                  const QString &lastName);

    // Enrolls pre-registered team index as team TeamCount + 1 with one player
    // per seat (deleted player slots reused first; a member number 1 gets a
    // JOE number), removes it from the pre-registered teams and writes the
    // players, teams, header, round status and pre-registered teams files
    // (that file is removed with its last team), every team's seats rebuilt
    // from the players as rebuildSeats() does. defaultCountry replaces a
    // country the table does not know. A write failure puts the records and
    // the files written back and returns the failure.
    Result<TeamEnrollment> enrollPreRegisteredTeam(int index, const QString &defaultCountry);

    // Rebuilds every team's seats from the players (the lower-numbered player
    // keeps a seat claimed twice; the other loses his seat) and saves the
    // teams and players it changed, nothing when the seats stand as they are.
    // A failure puts the records back.
    Status rebuildSeats();

    // The teams list: per team with status below statusLimit the header line,
    // the seat lines and a status line, then 30 "-". Each line's number is the
    // team (header) or seated player (seat line), else 0.
    struct Line
    {
        QString text;
        int number = 0;
    };
    QList<Line> teamLines(const MessageCatalogue &catalogue, bool activeOnly) const;
    // The teams list in its data form: header (or " ** Team n **"), sponsor,
    // city, state, country (placeholders when shorter than 2), the pro flag
    // line with the pro flag in use, separator.
    QList<Line> teamDataLines(const MessageCatalogue &catalogue, bool activeOnly) const;
    // The pre-registered teams list: header (number = team index), member lines, separator.
    QList<Line> preRegisteredLines() const;
    // The pre-registered teams in the data form, as teamDataLines.
    QList<Line> preRegisteredDataLines(const MessageCatalogue &catalogue) const;
    // The free players: active players without a valid team seat; number = player.
    QList<Line> freePlayerLines() const;

private:
    QString memberName(const PreRegisteredMember &member) const;

    TournamentData &m_data;
    const TournamentFiles &m_files;
    PlayerRegistration m_players;
};

} // namespace scv
