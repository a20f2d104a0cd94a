#pragma once

#include "files/RecordIdentity.h"
#include "listings/PageFrame.h"
#include "listings/Printout.h"

#include <QList>
#include <QString>

namespace scv {

class MessageCatalogue;
class RandomSource;
struct TournamentData;

// Draws at random one active player, one enrolled player, or a number of
// tables of the current round (door prizes, deck checks), with the drawn
// player's table and opponent in the current round. Nothing is stored: the
// draw is a value the window shows and prints. Reads the tournament given.
class RandomSelection
{
public:
    enum class Kind { None, ActivePlayer, EnrolledPlayer, Tables };

    // One line of the table list: its text and the table index it carries
    // (ByeOpponent for a bye).
    struct TableLine
    {
        QString text;
        int table = 0;
    };

    struct Draw
    {
        Kind kind = Kind::None;
        QList<int> firstPlayers;  // the drawn player, or player A of each drawn table
        QList<int> secondPlayers; // his opponent, or player B of each drawn table
        QList<TableLine> tables;  // sorted by text
        QList<int> drawnTables;   // a table draw: the tables in the order drawn
        QString teamName;         // team events: the drawn player's team
        QString opponentTeamName;
        ListingNotice notice; // a beep or message 57 instead of a draw
        RecordIdentity drawn; // a player draw: who was drawn
    };

    RandomSelection(const TournamentData &data, const MessageCatalogue &catalogue);

    // The paired tables of the current round: tables 1 .. PlayerCount / 2
    // whose table item and both players are set (the upper end of the table count).
    int pairedTableCount() const;

    // A player draw: kind ActivePlayer draws among the active players while
    // there are any, else (and for EnrolledPlayer) among those not deleted
    // or disqualified; team events only players of a team. An empty draw
    // when there is no such player.
    Draw drawPlayer(Kind kind, RandomSource &random) const;
    // A draw of count different paired tables (at most all of them), or a
    // notice: message 57 before any pairing, a beep without paired tables or
    // for a count below 1.
    Draw drawTables(int count, RandomSource &random) const;

    // The draw as the records hold it now, after another window's save: a
    // drawn player (by who he is) at his table and against his opponent of
    // the current round now (nobody when he is gone); drawn tables with the
    // players they seat now.
    Draw asItStands(const Draw &draw) const;

    // A list line: the membership number right-aligned in 8, a blank, the name.
    QString playerLine(int player) const;

    // The draw printed; nothing but a beep when its table list is empty.
    Printout print(const Draw &draw, const QString &pageHeaderText, int linesPerPage) const;

private:
    // A draw of player (kind a player kind) with his table and opponent of
    // the current round.
    Draw placed(Kind kind, int player) const;
    int shownTable(int table) const;
    int teamOf(int player) const;
    QString teamNameOf(int player) const;

    const TournamentData &m_data;
    const MessageCatalogue &m_catalogue;
};

} // namespace scv
