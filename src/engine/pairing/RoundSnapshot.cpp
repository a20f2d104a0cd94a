/*
 * Records the results and entrants of one round and later tells in words what has changed since.
 * of fills the snapshot, optionally narrowed to some players and their teams; changesIn reads the
 * same tables again from the current data and compares them with the stored ones. Entrants are
 * held by a key from who rather than by number, so the comparison survives a renumbering, and
 * numberNow turns a key back into today's number. unableToPlay needs no snapshot and checks a list
 * of entrants against playsIn.
 */
#include "pairing/RoundSnapshot.h"

#include "files/TournamentData.h"

namespace scv {

using namespace Qt::StringLiterals;

namespace {

// Top bit of a key: set when the rest is a plain entrant number, clear when the key is a record
// identity. An identity that used this bit would be misread as a number.
constexpr quint64 ByNumber = quint64(1) << 63;

QString entrantName(const TournamentData &d, bool team, int number)
{
    if (team)
        return number >= 1 && number <= d.teamCount() ? d.teams[number].name : QString::number(number);
    return number >= 1 && number <= d.playerCount() ? d.players[number].displayName : QString::number(number);
}

// The number the entrant known as who has in d now; 0 when none.
int numberNow(const TournamentData &d, bool team, quint64 who)
{
    // A key made from a number cannot follow a renumbering; it is only checked against the present
    // count of entrants.
    if (who & ByNumber) {
        const int number = int(who & ~ByNumber);
        return number <= (team ? d.teamCount() : d.playerCount()) ? number : 0;
    }
    return team ? d.teamNumberOf(RecordIdentity{who}) : d.playerNumberOf(RecordIdentity{who});
}

// The new status is tested first, so a deleted, disqualified or active entrant gets that wording
// whatever he was before. Any other new status reads as a drop only if the entrant was active; a
// move between two inactive statuses gets the general sentence.
QString statusChange(const QString &name, int before, int after, bool team, bool japanese)
{
    using namespace PlayerStatus;
    const QString who = team && !japanese ? u"Team "_s + name : name;
    if (after == Deleted)
        return japanese ? u"%1 は削除されました。"_s.arg(who) : u"%1 was deleted."_s.arg(who);
    if (after == Disqualified)
        return japanese ? u"%1 は失格になりました。"_s.arg(who) : u"%1 was disqualified."_s.arg(who);
    if (after == Active)
        return japanese ? u"%1 は再登録されました。"_s.arg(who) : u"%1 was entered again."_s.arg(who);
    if (before == Active)
        return japanese ? u"%1 はドロップしました。"_s.arg(who) : u"%1 was dropped."_s.arg(who);
    return japanese ? u"%1 の状態が変更されました。"_s.arg(who) : u"The status of %1 was changed."_s.arg(who);
}

} // namespace

quint64 RoundSnapshot::who(const TournamentData &d, bool team, int number)
{
    if (number < 1)
        return 0;
    if (team && number <= d.teamCount() && d.teams[number].identity.isSet())
        return d.teams[number].identity.value;
    if (!team && number <= d.playerCount() && d.players[number].identity.isSet())
        return d.players[number].identity.value;
    // Without an identity the number itself becomes the key, marked so that numberNow can tell the
    // two kinds apart.
    return ByNumber | quint64(number);
}

// A status other than the named ones is compared with the round as the last round played: status 3
// still plays in round 3 but not in round 4. Active, deleted and missed-cut entrants must be
// settled before that comparison.
bool RoundSnapshot::playsIn(int status, int round)
{
    using namespace PlayerStatus;
    if (status == Active)
        return true;
    if (isDeleted(status) || status == MissedCut)
        return false;
    return status >= round;
}

QList<RoundSnapshot::Table> RoundSnapshot::tablesOf(const TournamentData &d, int round,
                                                    const QList<quint64> &concerning)
{
    QList<Table> tables;
    // Runs once for the players' tables and, in a team event, again for the team matches; the team
    // flag keeps equal table numbers of the two apart.
    const auto add = [&](const MatchTable &matches, bool team) {
        if (round < 1 || round > matches.roundCount())
            return;
        for (int t = 1; t <= matches.tableCount(); ++t) {
            if (!matches.isUsed(round, t) && !matches.hasResult(round, t))
                continue;
            // A table cleared of its pair seats nobody: the marks it may keep
            // (table 1's) are no result.
            if (matches.value(round, MatchTable::PlayerA, t) == 0 && matches.value(round, MatchTable::PlayerB, t) == 0)
                continue;
            const quint64 a = who(d, team, matches.value(round, MatchTable::PlayerA, t));
            const quint64 b = who(d, team, matches.value(round, MatchTable::PlayerB, t));
            // An empty list means no restriction. Otherwise one concerned entrant is enough to
            // keep the table, so the opponent's key may be missing from the list.
            if (!concerning.isEmpty() && !concerning.contains(a) && !concerning.contains(b))
                continue;
            tables.append(Table{team, t, a, b, matches.value(round, MatchTable::GamesWonA, t),
                                matches.value(round, MatchTable::GamesWonB, t),
                                matches.value(round, MatchTable::GamesDrawn, t)});
        }
    };
    add(d.matches, false);
    if (d.header.teamEvent >= 1)
        add(d.teamMatches, true);
    return tables;
}

QList<RoundSnapshot::Entrant> RoundSnapshot::entrantsOf(const TournamentData &d, const QList<quint64> &concerning)
{
    QList<Entrant> entrants;
    for (int p = 1; p <= d.playerCount(); ++p) {
        const quint64 w = who(d, false, p);
        if (concerning.isEmpty() || concerning.contains(w))
            entrants.append(Entrant{false, w, d.players[p].displayName, d.players[p].status});
    }
    if (d.header.teamEvent >= 1) {
        for (int t = 1; t <= d.teamCount(); ++t) {
            const quint64 w = who(d, true, t);
            if (concerning.isEmpty() || concerning.contains(w))
                entrants.append(Entrant{true, w, d.teams[t].name, d.teams[t].status});
        }
    }
    return entrants;
}

RoundSnapshot RoundSnapshot::of(const TournamentData &d, int round, const QList<int> &players)
{
    RoundSnapshot snapshot;
    snapshot.m_round = round;
    for (const int p : players) {
        if (p < 1 || p > d.playerCount())
            continue;
        snapshot.m_concerning << who(d, false, p);
        // A player's team is concerned too, so that its match results and status changes are
        // reported along with his own.
        const int team = d.players[p].teamNumber;
        if (d.header.teamEvent >= 1 && team >= 1 && team <= d.teamCount())
            snapshot.m_concerning << who(d, true, team);
    }
    snapshot.m_tables = tablesOf(d, round, snapshot.m_concerning);
    snapshot.m_entrants = entrantsOf(d, snapshot.m_concerning);
    return snapshot;
}

QStringList RoundSnapshot::changesIn(const TournamentData &now, bool japanese) const
{
    QStringList changes;
    if (!isTaken())
        return changes;
    // The name stored in the snapshot comes first, so an entrant renamed since is still reported
    // under the name known then. An opponent outside the snapshot is looked up in the current
    // data.
    const auto nameNow = [&](bool team, quint64 w) {
        for (const Entrant &e : m_entrants)
            if (e.team == team && e.who == w)
                return e.name;
        const int number = numberNow(now, team, w);
        return number >= 1 ? entrantName(now, team, number) : QString();
    };
    const QList<Table> tables = tablesOf(now, m_round, m_concerning);
    for (const Table &table : tables) {
        // The same table seating the same entrants then; a table paired anew
        // is the pairing's own check, not a result.
        const Table *then = nullptr;
        // Seats count as well: the same two entrants with A and B exchanged do not match, since
        // their won games would be exchanged too.
        for (const Table &old : m_tables)
            if (old.team == table.team && old.table == table.table && old.a == table.a && old.b == table.b)
                then = &old;
        // Three zeros mean no result. From 0-0-0 to 2-1-0 a result was entered, from 2-1-0 to
        // 1-2-0 it was changed, and back to 0-0-0 it was cleared. Without a matching old table,
        // had is false and a result counts as entered.
        const bool had = then && (then->wonA != 0 || then->wonB != 0 || then->drawn != 0);
        const bool has = table.wonA != 0 || table.wonB != 0 || table.drawn != 0;
        if (!had && !has)
            continue;
        if (then && then->wonA == table.wonA && then->wonB == table.wonB && then->drawn == table.drawn)
            continue;
        const QString pair = nameNow(table.team, table.a) + u" - "_s + nameNow(table.team, table.b);
        QString what;
        if (japanese) {
            const QString where =
                (table.team ? u"ラウンド %1 のマッチ %2（%3）"_s : u"ラウンド %1 のテーブル %2（%3）"_s)
                    .arg(m_round)
                    .arg(table.table)
                    .arg(pair);
            what = where + (!had ? u"に結果が入力されました。"_s
                                 : (has ? u"の結果が変更されました。"_s : u"の結果が取り消されました。"_s));
        } else {
            const QString where = (table.team ? u"Round %1, match %2 (%3): "_s : u"Round %1, table %2 (%3): "_s)
                                      .arg(m_round)
                                      .arg(table.table)
                                      .arg(pair);
            what = where + (!had ? u"a result was entered."_s
                                 : (has ? u"the result was changed."_s : u"the result was cleared."_s));
        }
        changes << what;
    }
    // Goes through the entrants of the snapshot, so someone enrolled since then is not reported.
    for (const Entrant &then : m_entrants) {
        const int number = numberNow(now, then.team, then.who);
        if (number < 1) {
            const QString who = then.team && !japanese ? u"Team "_s + then.name : then.name;
            changes << (japanese ? u"%1 は登録から外れました。"_s.arg(who) : u"%1 is no longer enrolled."_s.arg(who));
            // Number 0 must not reach the status lookup below, which uses it as an index.
            continue;
        }
        const int status = then.team ? now.teams[number].status : now.players[number].status;
        if (status != then.status)
            changes << statusChange(then.name, then.status, status, then.team, japanese);
    }
    return changes;
}

QStringList RoundSnapshot::unableToPlay(const TournamentData &d, int round, bool teams, const QList<int> &entrants)
{
    QStringList names;
    for (const int e : entrants) {
        if (e < 1 || e > (teams ? d.teamCount() : d.playerCount()))
            continue;
        const int status = teams ? d.teams[e].status : d.players[e].status;
        const QString name = entrantName(d, teams, e);
        // Names are compared as shown, so an entrant passed twice is listed once.
        if (!playsIn(status, round) && !names.contains(name))
            names << name;
    }
    return names;
}

} // namespace scv
