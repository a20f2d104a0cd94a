#pragma once

#include "files/RecordIdentity.h"
#include "listings/PageFrame.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace scv {

class MessageCatalogue;
class RandomSource;
struct TournamentData;

// Seats every active player (or every active team with its members) at a
// numbered table, apart from the round's pairing: at random, by name, split
// by the standings, by draft-pod seat, and for teams of three in linked
// L-shapes or one player per table. The seating lives only in the grid it
// returns; nothing is stored. Reads the tournament it is given.
class SeatAllPlayers
{
public:
    // The window's four boxes.
    struct Choice
    {
        bool split = false;
        bool byName = false;
        bool lSeating = false;
        bool mono = false;
    };

    // One seating: the heading row and the rows below it, each with the
    // grid's cells (5 in individual events, 9 in team events).
    struct Seating
    {
        QStringList heading;
        QList<QStringList> rows;
        bool teamEvent = false;
        bool mono = false;
        // Made at random: printing warns that a new seating differs.
        bool random = false;
        // Who was seated, in seating order (players, or teams in a team
        // event), held by who they are, each with whether it was active
        // then; and how the rows were laid out. follow() reads them.
        QList<RecordIdentity> seated;
        Choice choice;
        bool podNumbers = false;
    };

    // The page settings of a printout.
    struct PrintSettings
    {
        QString programTitle;
        QString dateTimeText; // the moment of printing as the heading shows it
        int linesPerPage = 55;
    };

    SeatAllPlayers(const TournamentData &data, const MessageCatalogue &catalogue);

    // Which boxes the window offers now.
    bool offersSplit() const;
    bool offersByName() const;
    bool offersLSeating() const;
    bool offersMono() const;
    bool offersTrioArrangements() const;

    // The grid's heading row (also the empty grid's).
    QStringList heading() const;

    // A new seating. ranking: the competitor numbers by place (place 1
    // first), read only for split seating after a completed round. None (the
    // window beeps) with fewer than two active players or a team event
    // without teams.
    std::optional<Seating> seat(const Choice &choice, RandomSource &random, const QList<int> &ranking) const;

    // The seating laid out again on the records as they are now: each one
    // seated keeps his seat under the number and name he has now; one no
    // longer there, or no longer active (moved back to the pre-registrations,
    // deleted, dropped), leaves his seat empty, and a partner left alone at
    // a table takes its first seat. The records must carry identities
    // (TournamentSession::identifyRecords) from before the seating was made.
    void follow(Seating &seating) const;

    // The competitor numbers by place of the current standings, as split
    // seating reads them (empty before the first completed round).
    static QList<int> currentRanking(const TournamentData &data);

    // The seating printed by name (byTable false) or in table order.
    PrintedDocument print(const Seating &seating, bool byTable, const PrintSettings &settings) const;

private:
    bool isActive(int number) const;
    QList<int> activeNumbers() const;
    QList<int> randomOrder(const QList<int> &numbers, RandomSource &random) const;
    QList<int> splitOrder(const QList<int> &ranking, RandomSource &random) const;
    QList<int> nameOrder() const;
    QList<int> podOrder(RandomSource &random) const;
    int podOf(int player) const;
    int tableOffset() const;
    QList<QStringList> individualRows(const QList<int> &order, bool podNumbers) const;
    // The rows of order (0: an empty seat) by the seating's choice.
    void layOut(Seating &seating, const QList<int> &order) const;
    QList<QStringList> teamRows(const QList<int> &order, const Choice &choice) const;
    QStringList teamCells(int team, int player, bool first) const;

    const TournamentData &m_data;
    const MessageCatalogue &m_catalogue;
};

} // namespace scv
