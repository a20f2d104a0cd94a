/*
 * Keeps the register of penalties by editing the session's slot list in place and saving the whole
 * register after each edit. Entering, changing and removing share one pattern: copy the list, edit
 * one slot, then call save with the copy, which puts the copy back if writing fails. The copy must
 * therefore be taken before the edit. The static functions change nothing and work on the
 * tournament data passed in. They build the rows the window lists and look up opponents, judges
 * and teams.
 */
#include "sanctioning/PenaltyRegister.h"

#include "files/FieldText.h"
#include "session/SaveUnit.h"
#include "session/TournamentSession.h"

namespace scv {

namespace {

// Counted in QString's UTF-16 units and applied after trimming, so blanks at the ends of a comment
// use up none of the limit.
constexpr int CommentLimit = 1000;

// Guards the indexing of data.players: a penalty, schedule or match table may hold 0 or a number
// beyond the enrolled players.
bool isPlayer(const TournamentData &data, int number)
{
    return number >= 1 && number <= data.playerCount();
}

// The order of the tests matters: free slots drop out even for Every, and the player's number is
// checked before his status is read. Every therefore also lets through a penalty whose number
// belongs to no player.
bool isListed(const TournamentData &data, const PenaltyRecord &penalty, PenaltyRegister::Listed listed)
{
    if (penalty.isFree())
        return false;
    if (listed == PenaltyRegister::Listed::Every)
        return true;
    if (!isPlayer(data, penalty.playerNumber))
        return false;
    const int status = data.players[penalty.playerNumber].status;
    return listed == PenaltyRegister::Listed::ActivePlayers ? status == PlayerStatus::Active : status <= 98;
}

} // namespace

QString PenaltyRegister::cleaned(const QString &text)
{
    return FieldText::cleaned(text);
}

// Success needs both the penalty write and the commit of the unit. If either fails, the whole list
// is replaced by previous, which also undoes a slot that was appended.
Status PenaltyRegister::save(const NumberedList<PenaltyRecord> &previous)
{
    // Written before the window shows the penalty as recorded, changed or
    // deleted (within a DQ's unit, with the players file).
    SaveUnit unit(m_session);
    Status saved = m_session.savePenalties();
    if (saved)
        saved = unit.commit();
    if (!saved)
        m_session.mutableData().penalties = previous;
    return saved;
}

Result<int> PenaltyRegister::enter(PenaltyRecord record)
{
    NumberedList<PenaltyRecord> &penalties = m_session.mutableData().penalties;
    const NumberedList<PenaltyRecord> previous = penalties;
    // Cleaning comes before trimming, so a line break at the end of the judge or comment first
    // becomes a blank and is then trimmed away. The penalty and infraction are cleaned but keep
    // their outer blanks.
    record.penalty = cleaned(record.penalty);
    record.infraction = cleaned(record.infraction);
    record.judge = cleaned(record.judge).trimmed();
    record.comment = cleaned(record.comment).trimmed().left(CommentLimit);
    int slot = 0;
    for (int s = 1; s <= penalties.count(); ++s) {
        if (penalties[s].isFree()) {
            slot = s;
            break;
        }
    }
    if (slot == 0)
        slot = penalties.append(record);
    else
        penalties[slot] = record;
    if (const Status saved = save(previous); !saved)
        return saved.failure();
    return slot;
}

PenaltyRecord PenaltyRegister::changed(PenaltyRecord p, PenaltyKind kind, const QString &infraction,
                                       const QString &judge, const QString &comment, int currentRound)
{
    // A recorded round occupies the last two characters of the value. With kind None, a value
    // ending in 03 loses these two and gets 03 back below; a value without a round stays whole
    // and, in round 5, gets 05.
    const std::optional<int> round = PenaltyValue::round(p.penalty);
    QString word = PenaltyValue::kindWord(kind);
    if (kind == PenaltyKind::None)
        word = round ? p.penalty.left(p.penalty.size() - 2) : p.penalty;
    p.penalty = cleaned(word) + QStringLiteral("%1").arg(round.value_or(currentRound), 2, 10, QLatin1Char('0'));
    if (!infraction.isEmpty())
        p.infraction = cleaned(infraction);
    p.judge = cleaned(judge).trimmed();
    p.comment = cleaned(comment).trimmed().left(CommentLimit);
    return p;
}

Status PenaltyRegister::change(int slot, PenaltyKind kind, const QString &infraction, const QString &judge,
                               const QString &comment)
{
    NumberedList<PenaltyRecord> &penalties = m_session.mutableData().penalties;
    // A slot that is out of range or free counts as success, and nothing is written.
    if (!penalties.contains(slot) || penalties[slot].isFree())
        return Status::success();
    const NumberedList<PenaltyRecord> previous = penalties;
    penalties[slot] = changed(penalties[slot], kind, infraction, judge, comment, m_session.data().currentRound());
    return save(previous);
}

Status PenaltyRegister::remove(int slot)
{
    NumberedList<PenaltyRecord> &penalties = m_session.mutableData().penalties;
    if (!penalties.contains(slot) || penalties[slot].isFree())
        return Status::success();
    const NumberedList<PenaltyRecord> previous = penalties;
    // Only the player number is cleared. The slot stays in the list, so the slot numbers held by
    // listed rows remain valid, and enter can overwrite it later.
    penalties[slot].playerNumber = 0;
    return save(previous);
}

QString PenaltyRegister::rowText(const PenaltyRecord &penalty)
{
    return PenaltyValue::shown(penalty.penalty) + QLatin1Char(' ') + penalty.infraction;
}

std::vector<PenaltyListRow> PenaltyRegister::fullList(const TournamentData &data, Listed listed)
{
    std::vector<PenaltyListRow> rows;
    for (int slot = 1; slot <= data.penalties.count(); ++slot) {
        const PenaltyRecord &p = data.penalties[slot];
        if (!isListed(data, p, listed))
            continue;
        // Under Every the number may belong to no player; the name row is then just a colon.
        const QString name = isPlayer(data, p.playerNumber) ? data.players[p.playerNumber].displayName : QString();
        rows.push_back({name + QLatin1Char(':'), 0});
        rows.push_back({rowText(p), slot});
        rows.push_back({QStringLiteral(" "), 0});
    }
    return rows;
}

std::vector<PenaltyListRow> PenaltyRegister::playerList(const TournamentData &data, int player)
{
    std::vector<PenaltyListRow> rows;
    for (int slot = 1; slot <= data.penalties.count(); ++slot) {
        const PenaltyRecord &p = data.penalties[slot];
        // The test for a free slot keeps player 0 from matching all the free slots.
        if (!p.isFree() && p.playerNumber == player)
            rows.push_back({rowText(p), slot});
    }
    return rows;
}

int PenaltyRegister::opponent(const TournamentData &data, int player, int round, bool scheduleFirst)
{
    if (round < 1 || !isPlayer(data, player))
        return 0;
    if (scheduleFirst && round <= data.schedule.roundCount() && player <= data.schedule.entrantCount()) {
        const int opponent = data.schedule.opponent(round, player);
        // A real opponent in the schedule settles the answer, even when his number is not enrolled
        // and the result is 0. A bye or an empty entry falls through to the match table.
        if (opponent >= 1 && opponent != ByeOpponent)
            return isPlayer(data, opponent) ? opponent : 0;
    }
    if (round > data.matches.roundCount())
        return 0;
    // Each table seats two, so 9 players give at most 4 tables; the match table's own size limits
    // this further.
    const int tables = std::min(data.playerCount() / 2, data.matches.tableCount());
    for (int t = 1; t <= tables; ++t) {
        if (data.matches.value(round, MatchTable::TableUsed, t) < 1)
            continue;
        const int a = data.matches.value(round, MatchTable::PlayerA, t);
        const int b = data.matches.value(round, MatchTable::PlayerB, t);
        const int other = a == player ? b : (b == player ? a : 0);
        if (a == player || b == player)
            return isPlayer(data, other) ? other : 0;
    }
    return 0;
}

std::vector<JudgeChoice> PenaltyRegister::judgeChoices(const TournamentHeader &header,
                                                       const QList<JudgeList::Row> &judges,
                                                       const JudgeIdentities &identities)
{
    std::vector<JudgeChoice> choices;
    const QString head = header.headJudgeNumber.toString();
    bool numeric = false;
    head.toDouble(&numeric);
    if (numeric && head.length() >= 4 && head.length() <= 8)
        choices.push_back({header.headJudgeName, head, identities.headJudge});
    // The index is the row in the judge file, not the position in choices, so skipped rows do not
    // shift the identities. The FileRows bound limits the reads of identities.judges.
    for (qsizetype i = 0; i < judges.size() && i < JudgeIdentities::FileRows; ++i) {
        const JudgeList::Row &row = judges[i];
        if (row.number.length() > 3 && row.text.length() > 2)
            choices.push_back({row.text, row.number, identities.judges[std::size_t(i)]});
    }
    return choices;
}

std::optional<TeamSearchResult> PenaltyRegister::searchTeam(const TournamentData &data, const QString &text)
{
    for (int team = 1; team <= data.teamCount(); ++team) {
        const TeamRecord &t = data.teams[team];
        if (!t.name.startsWith(text, Qt::CaseInsensitive))
            continue;
        TeamSearchResult found;
        found.team = team;
        found.heading = QLatin1Char(' ') + QString::number(team) + QLatin1Char(' ') + t.name;
        // Stops at the team size, so later members with higher player numbers are left out; a team
        // size of 0 gives a result with no players.
        for (int p = 1; p <= data.playerCount() && int(found.players.size()) < data.header.teamSize; ++p) {
            const PlayerRecord &player = data.players[p];
            if (player.teamNumber == team && player.status <= 98)
                found.players.push_back(p);
        }
        return found;
    }
    return std::nullopt;
}

} // namespace scv
