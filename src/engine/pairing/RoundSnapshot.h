#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace scv {

struct TournamentData;

// What another window may change beside a command that replaces a round's
// pairing or its results (Ordered Pairing and its team and pod forms,
// Restore Previous Pairings, the special editors, Cut, the pods made anew):
// the results of the round's tables and the status of every player and team.
// Taken when the command's window opens or its rows are taken, and compared
// again before the command writes anything: every difference is told in
// words, and the command asks or refuses before it changes the round. The
// entrants are held by identity, so that numbering them anew is no change.
class RoundSnapshot
{
public:
    RoundSnapshot() = default;
    // The round's results (the player tables, and in a team event the team
    // matches) and every status as d holds them now. With players given
    // (numbers), only the tables that seat one of them and their statuses
    // (and their teams') count: a window that changes a part of the round.
    static RoundSnapshot of(const TournamentData &d, int round, const QList<int> &players = {});

    // What changed in now since this snapshot was taken, one sentence each:
    // results entered, corrected or cleared at a table, a drop, a
    // disqualification, a deletion, a re-entry. Empty when nothing did.
    QStringList changesIn(const TournamentData &now, bool japanese) const;

    // The entrants of a pairing about to be put back into round (players, or
    // teams when teams) who can no longer play it: deleted, disqualified,
    // dropped before it or left out of the cut. Their names, one each.
    static QStringList unableToPlay(const TournamentData &d, int round, bool teams, const QList<int> &entrants);
    // Whether the entrant's status lets him be paired in round.
    static bool playsIn(int status, int round);

    bool isTaken() const { return m_round >= 1; }
    int round() const { return m_round; }
    bool operator==(const RoundSnapshot &other) const = default;

private:
    struct Table
    {
        bool team = false;
        int table = 0;
        quint64 a = 0; // who sits there, by identity (who())
        quint64 b = 0;
        int wonA = 0;
        int wonB = 0;
        int drawn = 0;
        bool operator==(const Table &other) const = default;
    };
    struct Entrant
    {
        bool team = false;
        quint64 who = 0;
        QString name;
        int status = 0;
        bool operator==(const Entrant &other) const = default;
    };
    // A player or team as who he is; one without an identity by his number.
    static quint64 who(const TournamentData &d, bool team, int number);
    static QList<Table> tablesOf(const TournamentData &d, int round, const QList<quint64> &concerning);
    static QList<Entrant> entrantsOf(const TournamentData &d, const QList<quint64> &concerning);

    int m_round = 0;
    QList<quint64> m_concerning; // players and teams (who()); empty: everyone
    QList<Table> m_tables;
    QList<Entrant> m_entrants;
};

} // namespace scv
