#pragma once

#include "common/Result.h"
#include "files/TournamentData.h"
#include "results/PlayoffListing.h"
#include "standings/Standings.h"

#include <QList>
#include <QStringList>

namespace scv {

class MessageCatalogue;
class RandomSource;

// A playoff pairing made but not yet saved: the bracket, the playoff listing
// in the form its writer uses, and the lines of the pairing list the window
// shows (a separator first and after every second slot).
struct PlayoffDraw
{
    PlayoffBracket bracket;
    PlayoffListing listing;
    PlayoffListing::NumberForm numberForm = PlayoffListing::NumberForm::Quoted;
    QStringList lines;
    // The last Swiss round is completed: the pairing is logged.
    bool final = false;
};

// Chooses the entrants of a single-elimination playoff of 2, 4, 8, 16 or 32
// players (teams in a team tournament) and places them into bracket slots by
// the fixed seed order. Reads the tournament and the ranking last computed
// (best first); changes nothing itself: the caller saves the draw.
class PlayoffPairing
{
public:
    enum class Selection { Standings, PodStandings };
    // Message numbers of the failures (0: a beep only).
    static constexpr int TooFewActive = 184;

    PlayoffPairing(const TournamentData &data, const QList<RankingPlace> &ranking, const MessageCatalogue &catalogue,
                   RandomSource &random);

    // Active players, or active teams in a team tournament.
    int activeEntrants() const;
    // True when the organiser is asked whether to choose by pod standings.
    bool offersPodSelection(int size) const;
    // The pairing of size entries. Fails with TooFewActive when the size
    // exceeds the active entrants, with 0 (beep only) for another size than
    // 2, 4, 8, 16 or 32 or when the pods run out of ranks.
    Result<PlayoffDraw> make(int size, Selection selection);
    // The random bracket of 8 (32 when seeded by circuit points) of the first
    // active players by number. Fails with 0 when there are too few.
    Result<PlayoffDraw> makeRandom();

    // The pairing list: a separator, entry lines, a separator after every
    // second entry. Character 4 of an entry line is a blank, or "*" while it
    // is marked for an exchange; characters 6 to 8 hold the entry number.
    static QString separatorLine();
    static QString entryLine(int seed, int number, const QString &name);
    static bool isEntryLine(const QString &line);
    static bool isMarked(const QString &line);
    static QString withMark(const QString &line, bool marked);
    // The numbers of an entry line: seed (characters 1-3) and entry (6-8).
    static int seedOfLine(const QString &line);
    static int numberOfLine(const QString &line);

    // After an exchange: column 2 of the bracket from the entry lines top to bottom.
    static void refillEntries(PlayoffBracket &bracket, const QStringList &lines);
    // The listing an exchange writes: method message 216, plain numbers.
    PlayoffListing exchangedListing(const QStringList &lines) const;
    // The listing rebuilt from a bracket (method message 210, plain numbers,
    // only the slots that hold an entry).
    PlayoffListing rebuiltListing(const PlayoffBracket &bracket) const;

    // The name field of the listing: team name, or display name with the
    // country code, at most 23 characters.
    QString listingName(int entry) const;
    // The name of a list line (the whole display name, or 20 characters and the code).
    QString listName(int entry, bool circuitPlacement) const;

private:
    bool isActive(int entry) const;
    bool isTeamEvent() const { return m_data.header.teamEvent == 1; }
    QList<int> selectByStandings(int size, const QList<RankingPlace> &ranking) const;
    std::optional<QList<int>> selectByPods(int size) const;
    QList<int> circuitPlacement(const QList<int> &chosen);
    QString displayName(int entry) const;

    const TournamentData &m_data;
    const QList<RankingPlace> m_ranking; // a shared copy: callers may pass a temporary
    const MessageCatalogue &m_catalogue;
    RandomSource &m_random;
};

} // namespace scv
