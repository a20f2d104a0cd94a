#pragma once

#include "common/Result.h"
#include "files/TournamentData.h"
#include "standings/OtherTournaments.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace scv {

class MessageCatalogue;

// Composite standings: the players of several finished, sanctioned,
// individual tournaments of the data folder ranked together, one row per
// membership number. Match points are added over the tournaments a player
// played; tiebreakers are averaged over them. Three variants change what is
// added and how rows are ordered; "finals" adds the match-win points of each
// playoff match a player won. The tournaments are only read (OtherTournaments).
class CompositeStandings
{
public:
    enum class Variant {
        Standard,        // points, opponents' match-win, own game-win, opponents' game-win
        GameWin,         // own game-win weighted by the rounds played, then points
        TiebreakerPoints // points, opponents' match-win, the sum of tiebreaker points
    };
    struct Options
    {
        Variant variant = Variant::Standard;
        bool includeFinals = false; // not with GameWin
    };

    // One tournament that can be chosen: code (upper case) and name.
    struct Entry
    {
        QString code;
        QString name;
        QString line() const { return code + QLatin1Char(' ') + name; }
    };

    // One aggregated player.
    struct Row
    {
        double membershipNumber = 0; // eight digits after completion
        // From the first tournament (in the chosen order) that has the number.
        QString displayName;
        QString firstName;
        QString lastName;
        int events = 0;
        double points = 0;
        double opponentMatchWinSum = 0;
        // Standard: sum of own game-win %; TiebreakerPoints: sum of tiebreaker
        // points; GameWin: own game-win % weighted by active rounds, divided
        // by the regular rounds of all tournaments.
        double gameValue = 0;
        double opponentGameWinSum = 0;
        int activeRounds = 0; // GameWin: rounds the player was in each tournament, added
        QString key;          // the ranking key
    };

    // A chosen tournament that could not be read, and why.
    struct Unread
    {
        Entry entry;
        Failure failure; // the loader's: a message number and the file, or the system's description
    };

    // One computation: the rows in rank order and what they were computed from.
    struct Table
    {
        Options options;
        QList<Entry> tournaments; // the tournaments counted, in list order
        QList<Unread> unread;     // chosen but not counted, in list order
        int totalRegularRounds = 0;
        QList<Row> rows;

        // The columns of the standings grid for rows[index]: rank, number,
        // name, events, then the variant's four values (three in the
        // TiebreakerPoints variant), as shown.
        QStringList cells(int index) const;
        int columnCount() const { return options.variant == Variant::TiebreakerPoints ? 7 : 8; }
    };

    explicit CompositeStandings(const OtherTournaments &folder) : m_folder(folder) {}

    // The tournaments that may be chosen for a variant, by code ascending.
    QList<Entry> tournaments(Variant variant) const;
    static bool isListed(const OtherTournaments::Summary &summary, Variant variant);

    // Ranks the chosen tournaments together (at least two: message 231). A
    // tournament that cannot be read adds nothing, not even its rounds, and
    // is listed in unread instead of tournaments; the others are ranked.
    Result<Table> compute(const QList<Entry> &chosen, const Options &options) const;
    // What the organiser is told of a tournament left out: its code and
    // name, then the loader's message and the file concerned.
    static QString unreadText(const Unread &unread, const MessageCatalogue &catalogue);

    // The pre-registrations of the top count rows: running numbers without
    // gaps, names from the player records; a row whose number lies outside
    // 1000..99999999 is passed over but counts towards count.
    static QList<PreRegistration> preRegistrations(const Table &table, int count);

    // The membership number the composite standings aggregate a stored number
    // under: 4 to 7 digits completed with the check digit, otherwise its
    // value; 0 for a number that is not numeric or below 1000.
    static double aggregateNumber(const FileVariant &stored);

private:
    const OtherTournaments &m_folder;
};

} // namespace scv
