#pragma once

#include "files/NumberedList.h"
#include "files/RecordIdentity.h"
#include "files/TournamentFileNames.h"

#include <QList>
#include <QPair>
#include <QString>
#include <array>
#include <cstdint>

namespace scv {

// Numbering used throughout the tournament data: every number a user or a file
// sees starts at 1 (players 1..playerCount, teams, tables, pods, rounds, items,
// penalty slots, bracket slots and columns). The containers below take those
// numbers directly; there is no slot 0 to forget about. Accessors assert the
// range; readers check every number taken from a file before it reaches them.

// Sentinel written in a schedule's opponent item for a bye.
constexpr int ByeOpponent = 999;
// Bound of the player tables (and of the team schedule).
constexpr int PlayerCapacity = 998;
// Bound of the match tables: PlayerCapacity / 2.
constexpr int TableCapacity = PlayerCapacity / 2;
// Rounds a tournament can ever have (Setup may raise MaxRounds to this).
constexpr int RoundCapacity = 28;

// A value that holds either a text or a number (membership numbers, postal
// code, default country ...). Written quoted when it holds text and bare when
// it holds a number; a bare number read from a file becomes a number.
struct FileVariant
{
    bool isText = false;
    QString text;      // valid when isText
    double number = 0; // valid when !isText

    static FileVariant fromText(const QString &value) { return FileVariant{true, value, 0}; }
    static FileVariant fromNumber(double value) { return FileVariant{false, {}, value}; }
    // The value as shown: the text, or the number without a fraction when whole.
    QString toString() const;
    // The numeric value of the text form (0 when it is not a number).
    double toNumber() const;
    bool operator==(const FileVariant &other) const = default;
};

// The header record, one value per line of fast.dat, in this order (the
// in-memory order differs only in that `country` comes before
// `enforcementLevel`; the file writes 44 enforcementLevel, then 45 country).
struct TournamentHeader
{
    QString name;                                             // 1
    QString numberingSystem;                                  // 2
    int rounds = 0;                                           // 3
    int matchPointSystem = 1;                                 // 4  1 match points from games, 0 own points
    int pairingOnEnrollment = 0;                              // 5
    int gameWinPoints = 3;                                    // 6
    int gameDrawPoints = 1;                                   // 7
    int gameLossPoints = 0;                                   // 8
    int byePoints = 0;                                        // 9
    int playerCapacity = PlayerCapacity;                      // 10
    int maxRounds = 0;                                        // 11
    FileVariant defaultCountry = FileVariant::fromText({});   // 12
    int sanctioned = 0;                                       // 13
    int nextJoeNumber = 1;                                    // 14
    bool singleElimination = false;                           // 15
    QString sanctioningNumber;                                // 16
    int matchWinPoints = 3;                                   // 17
    int matchDrawPoints = 1;                                  // 18
    int matchLossPoints = 0;                                  // 19
    int ukScoring = 0;                                        // 20
    int useClanCodes = 0;                                     // 21
    int deletedCount = 0;                                     // 22
    int droppedCount = 0;                                     // 23
    int language = 1;                                         // 24 1 English, 2 Japanese
    int cutSize = 0;                                          // 25
    QString headJudgeName;                                    // 26
    int nameOrder = 0;                                        // 27 1 last name first
    int podSeating = 0;                                       // 28
    QString organizerName;                                    // 29
    int tiebreakerSystem = 0;                                 // 30
    int tiebreakerGameWin = 3;                                // 31
    int tiebreakerGameDraw = 1;                               // 32
    int tableOffset = 0;                                      // 33
    int tiebreakerMatchWin = 3;                               // 34
    int tiebreakerMatchDraw = 1;                              // 35
    int teamEvent = 0;                                        // 36
    int podCycleOverride = 0;                                 // 37
    int formatCode = 0;                                       // 38
    QString deckVerification;                                 // 39
    FileVariant multiSanctioned = FileVariant::fromNumber(0); // 40 written as a number
    QString sealedDeckSwap;                                   // 41
    QString city;                                             // 42
    QString region;                                           // 43
    QString country;                                          // 45 (kept ahead of enforcementLevel)
    int enforcementLevel = 1;                                 // 44
    FileVariant headJudgeNumber = FileVariant::fromNumber(0); // 46
    std::int32_t prizeMoney = 0;                              // 47
    int resetRepairingAtCut = 0;                              // 48
    FileVariant organizerNumber = FileVariant::fromNumber(0); // 49
    int teamSize = 0;                                         // 50
    QString eventDate;                                        // 51 "mm/dd/yy"
    QString address1;                                         // 52
    QString address2;                                         // 53
    int printPlayerNumbers = 0;                               // 54
    int spreadCodes = 0;                                      // 55
    FileVariant postalCode = FileVariant::fromNumber(0);      // 56
    int ageModifiedSwiss = 0;                                 // 57
    int twoRoleScoring = 0;                                   // 58
    bool tableStartsByRound = false;                          // 59
    bool coverageFiles = false;                               // 60
    int useProFlag = 0;                                       // 61
    int alternateScoring = 0;                                 // 62
    bool changedToSwiss = false;                              // 63
    bool circuitSeededElimination = false;                    // 64
    bool useCountryCodes = false;                             // 65
    bool eightPlayerElimination = false;                      // 66

    static constexpr int ValueCount = 66;
    bool operator==(const TournamentHeader &other) const = default;

    // The postal code read as a US ZIP code: five digits, the leading zeros
    // the stored number lost put back (2134 is "02134"); empty when it is no
    // ZIP code (0, text, more than five digits).
    QString zipCode() const;
};

// The thirteen round-status values of rund.dat, in file order.
struct RoundStatus
{
    int currentRound = 0;                           // 1 rounds paired so far
    int roundsCompleted = 0;                        // 2 rounds whose every used table has a result
    int maxPlayers = 0;                             // 3 the organiser's player limit
    QString roundFileCode = QStringLiteral("    "); // 4 always four characters
    int reserved = 0;                               // 5
    int resultsRound = 0;                           // 6
    int cutRound = 0;                               // 7
    int teamCount = 0;                              // 8 as stored; the loader sets it to teams.count()
    int resetTiebreakersAtCut = 0;                  // 9
    int draftPods = 0;                              // 10
    int podCount = 0;                               // 11 as stored; the loader sets it to pods.count()
    int startPointsCarried = 0;                     // 12
    int nationalTeamFormat = 0;                     // 13

    static constexpr int ValueCount = 13;
    bool operator==(const RoundStatus &other) const = default;
};

// Player status codes (also used for teams).
namespace PlayerStatus {
constexpr int Active = 0;
constexpr int FirstDroppedRound = 1; // 1..76: dropped (eliminated) after that round
constexpr int LastDroppedRound = 76;
constexpr int MissedCut = 77;
constexpr int Deleted = 99;
constexpr int Disqualified = 101; // disqualified without prize
// One of the codes above.
inline bool isStatusCode(int status)
{
    return (status >= Active && status <= MissedCut) || status == Deleted || status == Disqualified;
}
inline bool isDeleted(int status)
{
    return status == Deleted || status == Disqualified;
}
inline bool isDropped(int status)
{
    return status != Active && !isDeleted(status);
}
} // namespace PlayerStatus

// One enrolled player: one line of 17 values in delt.dat.
struct PlayerRecord
{
    int teamNumber = 0;                                 // 1
    QString code;                                       // 2 spread, clan or national-team code; " " when empty on disk
    QString firstName;                                  // 3
    QString lastName;                                   // 4
    QString displayName;                                // 5 at most 28 characters
    int proFlag = 0;                                    // 6
    int status = PlayerStatus::Active;                  // 7
    int groupOrSeat = 0;                                // 8 age group, or seat 1..3 (A, B, C) in a team event
    FileVariant membershipNumber;                       // 9
    int awardedByes = 0;                                // 10
    int podNumber = 0;                                  // 11
    int points = 0;                                     // 12
    int startPoints = 0;                                // 13
    QString country;                                    // 14
    FileVariant reserved1 = FileVariant::fromNumber(0); // 15
    FileVariant reserved2 = FileVariant::fromNumber(0); // 16
    FileVariant reserved3 = FileVariant::fromNumber(0); // 17
    RecordIdentity identity;                            // in memory only

    static constexpr int ValueCount = 17;
    static constexpr int OlderLayoutValueCount = 13;
    bool operator==(const PlayerRecord &other) const = default;
};

// One pre-registered player: one line of 13 values in preg.dat.
struct PreRegistration
{
    int number = 0;                               // 1 player number to take (start points in circuit-seeded events)
    QString firstName;                            // 2
    QString lastName;                             // 3
    QString displayName;                          // 4 a record with an empty display name is not written
    FileVariant code = FileVariant::fromText({}); // 5 text, or 0 when the event uses no codes
    int seat = 0;                                 // 6
    FileVariant membershipNumber;                 // 7
    int awardedByes = 0;                          // 8
    int proFlag = 0;                              // 9
    int ageGroup = 0;                             // 10
    QString country;                              // 11
    FileVariant reserved1 = FileVariant::fromNumber(0); // 12
    FileVariant reserved2 = FileVariant::fromNumber(0); // 13
    RecordIdentity identity;                            // in memory only

    static constexpr int ValueCount = 13;
    bool operator==(const PreRegistration &other) const = default;
};

// One enrolled team: one line of 14 values in team.dat.
struct TeamRecord
{
    QString name;                                      // 1 at most 28 characters
    FileVariant reserved = FileVariant::fromNumber(0); // 2 written as a number
    int points = 0;                                    // 3
    int awardedByes = 0;                               // 4
    int status = PlayerStatus::Active;                 // 5
    QString city;                                      // 6
    QString state;                                     // 7
    QString country;                                   // 8
    int seatA = 0;                                     // 9 player numbers, 0 when empty
    int seatB = 0;                                     // 10
    int seatC = 0;                                     // 11
    int proFlag = 0;                                   // 12
    int startPoints = 0;                               // 13
    QString sponsor;                                   // 14
    RecordIdentity identity;                           // in memory only

    static constexpr int ValueCount = 14;
    bool operator==(const TeamRecord &other) const = default;
};

// One member of a pre-registered team.
struct PreRegisteredMember
{
    FileVariant membershipNumber = FileVariant::fromNumber(0); // written as a number
    QString firstName;
    QString lastName;
    bool operator==(const PreRegisteredMember &other) const = default;
};

// One pre-registered team: one line of 19 values in peam.dat.
struct PreRegisteredTeam
{
    QString name;                                     // 1 cut to 28 characters on reading
    QString city;                                     // 2
    QString state;                                    // 3
    QString country;                                  // 4
    QString sponsor;                                  // 5
    int awardedByes = 0;                              // 6
    FileVariant proFlag = FileVariant::fromNumber(0); // 7
    PreRegisteredMember members[4];                   // 8..19
    RecordIdentity identity;                          // in memory only

    static constexpr int ValueCount = 19;
    static constexpr int MemberCount = 4;
    bool operator==(const PreRegisteredTeam &other) const = default;
};

// Integers by round, item (1..6) and table (1..tableCount): the match table
// of players (`matches`) or teams (`teamMatches`). Item 1 is the table's own
// index when it holds a match (0 free), 2 and 3 the players (teams) A and B,
// 4 and 5 the games each won, 6 the games drawn (may pack two counts, see
// totalDraws). Stored contiguously in file order (table, item, round).
class MatchTable
{
public:
    enum Item { TableUsed = 1, PlayerA = 2, PlayerB = 3, GamesWonA = 4, GamesWonB = 5, GamesDrawn = 6 };
    static constexpr int ItemCount = 6;

    MatchTable() = default;
    MatchTable(int tableCount, int roundCount) { reset(tableCount, roundCount); }

    // Resizes to tableCount x 6 x roundCount, all zero.
    void reset(int tableCount, int roundCount);
    // Resizes keeping the values that still fit.
    void resize(int tableCount, int roundCount);

    int tableCount() const { return m_tables; }
    int roundCount() const { return m_rounds; }

    int value(int round, int item, int table) const { return m_values.at(index(round, item, table)); }
    void setValue(int round, int item, int table, int v) { m_values[index(round, item, table)] = v; }
    bool isUsed(int round, int table) const { return value(round, TableUsed, table) != 0; }
    bool hasResult(int round, int table) const
    {
        return value(round, GamesWonA, table) != 0 || value(round, GamesWonB, table) != 0 ||
               value(round, GamesDrawn, table) != 0;
    }
    // Clears every item of one round.
    void clearRound(int round);
    // Gives this copy values of its own (copies share them until one changes).
    void detach() { m_values.detach(); }

    bool operator==(const MatchTable &other) const = default;
    // The rounds and tables (round, table) whose items differ from those of
    // before, a table of the same size; at once when they share their values.
    QList<QPair<int, int>> cellsDifferingFrom(const MatchTable &before) const;

private:
    qsizetype index(int round, int item, int table) const;

    int m_tables = 0;
    int m_rounds = 0;
    QList<int> m_values;
};

// Integers by round, item (1..2) and player or team (1..count): item 1 the
// opponent (ByeOpponent for a bye, 0 unpaired), item 2 the match points of
// that round. `schedule` for players, `teamSchedule` for teams.
class ScheduleTable
{
public:
    enum Item { Opponent = 1, MatchPoints = 2 };
    static constexpr int ItemCount = 2;

    ScheduleTable() = default;
    ScheduleTable(int entrantCount, int roundCount) { reset(entrantCount, roundCount); }

    void reset(int entrantCount, int roundCount);
    void resize(int entrantCount, int roundCount);

    int entrantCount() const { return m_entrants; }
    int roundCount() const { return m_rounds; }

    int value(int round, int item, int entrant) const { return m_values.at(index(round, item, entrant)); }
    void setValue(int round, int item, int entrant, int v) { m_values[index(round, item, entrant)] = v; }
    int opponent(int round, int entrant) const { return value(round, Opponent, entrant); }
    int matchPoints(int round, int entrant) const { return value(round, MatchPoints, entrant); }
    void setOpponent(int round, int entrant, int v) { setValue(round, Opponent, entrant, v); }
    void setMatchPoints(int round, int entrant, int v) { setValue(round, MatchPoints, entrant, v); }
    void clearRound(int round);
    void detach() { m_values.detach(); }

    bool operator==(const ScheduleTable &other) const = default;
    // The rounds and entrants (round, entrant) whose entries differ from
    // those of before, a schedule of the same size.
    QList<QPair<int, int>> cellsDifferingFrom(const ScheduleTable &before) const;

private:
    qsizetype index(int round, int item, int entrant) const;

    int m_entrants = 0;
    int m_rounds = 0;
    QList<int> m_values;
};

// The draft pods: per pod (1..count) ten items: 1 seated count, 2..9 player
// numbers in seat order, 10 of pod 1 the first round of the pods, 10 of pod 2
// the pod count (when there is more than one pod).
class PodTable
{
public:
    static constexpr int ItemCount = 10;
    static constexpr int MaxSeats = 8;
    enum Item { SeatedCount = 1, FirstSeat = 2, LastSeat = 9, Extra = 10 };

    int count() const { return int(m_values.size() / ItemCount); }
    void reset(int podCount) { m_values = QList<int>(qsizetype(podCount) * ItemCount, 0); }
    void resize(int podCount) { m_values.resize(qsizetype(podCount) * ItemCount, 0); }

    int item(int pod, int item) const { return m_values.at(index(pod, item)); }
    void setItem(int pod, int item, int v) { m_values[index(pod, item)] = v; }
    int seated(int pod) const { return item(pod, SeatedCount); }
    // Player in seat 1..8.
    int seat(int pod, int seatNumber) const { return item(pod, FirstSeat + seatNumber - 1); }
    // True when one of the eight seats of pod holds player (empty seats
    // between players are looked past).
    bool seats(int pod, int player) const;
    // Seats holding a player in pod.
    int occupiedSeats(int pod) const;
    // Takes player out of the first pod that seats him: his seat becomes
    // empty (the others do not move up) and the pod's count is taken anew.
    // Returns that pod, 0 when no pod seats him.
    int removePlayer(int player);
    void detach() { m_values.detach(); }

    bool operator==(const PodTable &other) const = default;

private:
    qsizetype index(int pod, int item) const;
    QList<int> m_values;
};

// One slot of the penalty register (warn.dat). A slot whose playerNumber is
// below 1 is free and is not written.
struct PenaltyRecord
{
    int playerNumber = 0;
    QString penalty; // kind in capitals + round as two digits, e.g. "WARNING03"
    QString infraction;
    QString judge;
    QString comment;

    static constexpr int ValueCount = 5;
    bool isFree() const { return playerNumber < 1; }
    bool operator==(const PenaltyRecord &other) const = default;
};

// Who the judges are while the program runs (in memory only, never
// written): the head judge of the header and the judges of the judge file's
// rows, one identity per slot. A judge corrected in his slot (his number or
// his name) keeps it; a slot emptied or given to someone else gets a new
// one, so that a judge picked in a window is found after a correction and is
// nobody once he is gone (JudgeList::followJudges).
struct JudgeIdentities
{
    static constexpr int FileRows = 29;
    RecordIdentity headJudge;
    std::array<RecordIdentity, FileRows> judges{};
};

// The playoff bracket of elim.dat: the playoff size (0 none, at most 32), then
// cells by slot (1..slotCount) and column (1..columnCount): 16 x 12 for a
// playoff of 16 or less, 32 x 15 above.
class PlayoffBracket
{
public:
    static constexpr int MaxSize = 32;

    int size() const { return m_size; }
    int slotCount() const { return m_size > 16 ? 32 : 16; }
    int columnCount() const { return m_size > 16 ? 15 : 12; }
    // Sets the size and empties the cells in the shape that size needs.
    void reset(int playoffSize);

    int cell(int slot, int column) const { return m_cells.at(index(slot, column)); }
    void setCell(int slot, int column, int v) { m_cells[index(slot, column)] = v; }
    void detach() { m_cells.detach(); }

    bool operator==(const PlayoffBracket &other) const = default;

private:
    qsizetype index(int slot, int column) const;
    int m_size = 0;
    QList<int> m_cells = QList<int>(16 * 12, 0);
};

// The open tournament's data. Owned by TournamentSession; filled and written
// by TournamentFiles. Numbers are 1-based everywhere (see the note at the top
// of this file): players[n] is player number n, n in 1..playerCount().
struct TournamentData
{
    QString dataFolder;     // ends without a separator
    QString tournamentCode; // four characters, blank padded ("    " when none)
    TournamentFileNames files;

    TournamentHeader header;
    RoundStatus roundStatus;

    NumberedList<PlayerRecord> players;
    NumberedList<PreRegistration> preRegistrations;
    NumberedList<TeamRecord> teams;
    NumberedList<PreRegisteredTeam> preRegisteredTeams;

    MatchTable matches;         // TableCapacity tables x maxRounds
    MatchTable teamMatches;     // TableCapacity tables x maxRounds (team events)
    ScheduleTable schedule;     // PlayerCapacity players x maxRounds
    ScheduleTable teamSchedule; // PlayerCapacity teams x maxRounds (team events)

    PodTable pods;
    NumberedList<PenaltyRecord> penalties; // slots; free slots stay in place
    NumberedList<int> tableStarts;         // by round 1..maxRounds
    PlayoffBracket playoff;
    NumberedList<int> qualifiers; // player numbers
    JudgeIdentities judgeIdentities;

    int playerCount() const { return players.count(); }
    int teamCount() const { return teams.count(); }
    int currentRound() const { return roundStatus.currentRound; }
    int roundsCompleted() const { return roundStatus.roundsCompleted; }
    int maxRounds() const { return header.maxRounds; }
    int playoffSize() const { return playoff.size(); }

    // The number the record of identity has now; 0 when no record has it
    // (moved away, deleted for good, or never identified).
    int playerNumberOf(RecordIdentity identity) const;
    int teamNumberOf(RecordIdentity identity) const;
    int preRegistrationNumberOf(RecordIdentity identity) const;
    int preRegisteredTeamNumberOf(RecordIdentity identity) const;

    // Gives this copy tables and lists of their own. Copies of the records
    // share them until one changes; a copy kept while the records are being
    // changed through references taken earlier must not share them.
    void detach();
};

// Decodes item 6 of a match: hundreds plus the remainder below 100
// (305 -> 8, 203 -> 5); a value below 100 is returned unchanged.
constexpr int totalDraws(int value)
{
    return value / 100 + value % 100;
}

} // namespace scv
