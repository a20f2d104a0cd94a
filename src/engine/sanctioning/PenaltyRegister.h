#pragma once

#include "common/Result.h"
#include "files/TournamentData.h"
#include "sanctioning/Infractions.h"
#include "sanctioning/JudgeList.h"

#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace scv {

class TournamentSession;

// One row of the penalty window's penalty list: a name row, a penalty row
// (carrying its slot) or a blank row.
struct PenaltyListRow
{
    QString text;
    int slot = 0; // 0 for rows that are no penalty
};

// A judge the penalty window offers: the text shown and the membership
// number it carries (the head judge's may be the three-judge mark 33333),
// and who he is (his slot's identity; none where none was given).
struct JudgeChoice
{
    QString text;
    QString number;
    RecordIdentity identity;

    // The judge as a penalty records him: his number, a blank, his text.
    QString line() const { return number + QLatin1Char(' ') + text; }
};

// The players of the first team whose name begins with a typed text.
struct TeamSearchResult
{
    int team = 0;
    QString heading; // a blank, the team number, a blank, the team name
    std::vector<int> players;
};

// The penalty register of the open tournament (TournamentData::penalties):
// slots numbered from 1, a free slot has player number 0 and is reused
// first. Every entry, change and deletion is written before it returns (also
// inside an organiser action, whose files so far go with it); when the
// penalty file cannot be written the register is left as it was and the
// failure is returned. The texts are cleaned before they are stored (a double quote
// becomes an apostrophe, line breaks and tabs become blanks), whatever way
// they reached the window.
class PenaltyRegister
{
public:
    explicit PenaltyRegister(TournamentSession &session) : m_session(session) {}

    // Records a new penalty in the lowest free slot (or a new last slot) and
    // saves the register; returns the slot.
    Result<int> enter(PenaltyRecord record);
    // Rewrites a penalty: kind None keeps the stored kind, an empty
    // infraction keeps the stored one; the round stays the recorded one (the
    // current round for a value without a round). The player never changes.
    Status change(int slot, PenaltyKind kind, const QString &infraction, const QString &judge, const QString &comment);
    // The penalty as change() would store it (currentRound for a value
    // without a round), so that a window can tell whether a correction
    // changes anything.
    static PenaltyRecord changed(PenaltyRecord penalty, PenaltyKind kind, const QString &infraction,
                                 const QString &judge, const QString &comment, int currentRound);
    // Frees the slot and saves the register (an empty register is an empty file).
    Status remove(int slot);

    // Which penalties a full list shows.
    enum class Listed { Every, NotDeleted, ActivePlayers };

    // A penalty row: the shown penalty value, a blank and the infraction.
    static QString rowText(const PenaltyRecord &penalty);
    // Per listed penalty, in slot order: the player's name and ":", the
    // penalty row, a blank row.
    static std::vector<PenaltyListRow> fullList(const TournamentData &data, Listed listed);
    // One row per penalty of the player, in slot order.
    static std::vector<PenaltyListRow> playerList(const TournamentData &data, int player);
    // The opponent of player in round: with scheduleFirst the schedule's
    // opponent (not a bye), otherwise or failing that the other player of
    // the player's table in that round's match table; 0 when none.
    static int opponent(const TournamentData &data, int player, int round, bool scheduleFirst);
    // The head judge (when the number has 4 to 8 characters) and the judges
    // of the judge file whose number has more than 3 characters and whose
    // text has more than 2, each with the identity of his slot in identities.
    static std::vector<JudgeChoice> judgeChoices(const TournamentHeader &header, const QList<JudgeList::Row> &judges,
                                                 const JudgeIdentities &identities = {});
    // The first team, in team number order, whose name begins with text
    // (letter case ignored), with its players of status 98 or below in number
    // order, at most the team size; none when no team matches.
    static std::optional<TeamSearchResult> searchTeam(const TournamentData &data, const QString &text);
    // A text as the register stores it.
    static QString cleaned(const QString &text);

private:
    Status save(const NumberedList<PenaltyRecord> &previous);

    TournamentSession &m_session;
};

} // namespace scv
