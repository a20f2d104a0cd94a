#pragma once

#include "common/Result.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace scv {

class ChangeTransaction;

class MessageCatalogue;
class Questions;
class TournamentSession;
struct TournamentData;

// Round 1 of pairing on enrollment: the players are pre-registered, not
// enrolled; each result entered makes the round-1 table of its two players
// and enrolls them, a bye enrolls its player with the bye, and "End of round
// 1" deletes who neither played nor rested and completes the round. A player
// number is the number of his pre-registration. Every result is appended at
// once to the round-1 journals, which the next opening replays, so nothing
// entered is lost before the tables are written when the window closes.
// Asks through Questions and changes the tournament through the session.
class EnrollmentResultsFlow
{
public:
    // One outstanding pre-registered player.
    struct Waiting
    {
        int number = 0;
        QString name;
    };

    enum class Step {
        Done,        // entered; the number boxes are emptied
        FocusWinner, // the winner's number (or the games) is missing or refused
        FocusLoser,
        FocusGames,
        FocusBye,
        Refused, // a refusal was shown
        NotSaved // the disk refused the entry, told: not entered, what was typed stays
    };

    EnrollmentResultsFlow(TournamentSession &session, Questions &questions, const MessageCatalogue &catalogue);

    // Opening the window: the journals replayed (and kept until the tables
    // are written), with the player table at least as large as the
    // pre-registrations when they hold something.
    void open();
    // The name a number typed shows: the pre-registration's display name cut
    // to width, "** Unknown **" for a number without one.
    QString nameOf(int number, int width) const;

    QList<Waiting> outstanding() const;
    // Players present in round 1: an opponent or a bye.
    int presentCount() const;

    Step enterBye(int number, bool resultNumbersTyped);
    // games: the winner's and the loser's games, draws with match points.
    Step enterResult(std::optional<int> winner, std::optional<int> loser, std::optional<int> winnerGames,
                     std::optional<int> loserGames, std::optional<int> draws);
    // "End of round 1"; true when the round was ended (the window closes).
    // A failed save is reported and ends nothing: round 1 stays open with
    // its journals, and the records are as before.
    bool endRoundOne(bool byeTyped);
    // The window closes: the tables and players written (the journals stay).
    // A failed save is reported (beep, the system's description): false.
    bool close();
    // The tournament closes with the window: the same save, as the closing
    // begins. Inside an organiser action a refusal is not reported: the
    // closing meets it and tells it once, as it asks whether to close anyway.
    bool closeWithTournament();

private:
    // Saves the match tables, schedules, players and round status as one
    // unit, with the removal of round 1's journals when removeJournals; the
    // first failure.
    Status saveAll(bool removeJournals = false);
    // A failed save: beep and its text (exclamation); false. True for a success.
    bool report(const Status &saved);
    // A refused entry: its records put back, told as not entered.
    Step notEntered(ChangeTransaction &before, const Failure &failure, int table);
    // The pre-registered players' numbers as deleted records, held in memory
    // only: each entry holds them again after a refusal put the records back.
    void holdPlaceholders();
    // Something entered here is in the records and the journals, not yet
    // in the tables.
    bool m_tablesBehind = false;
    Step keepingPlaceholdersOfEntries(const std::function<Step()> &entry);
    Step byeEntered(int number, bool resultNumbersTyped);
    Step resultEntered(std::optional<int> winner, std::optional<int> loser, std::optional<int> winnerGames,
                       std::optional<int> loserGames, std::optional<int> draws);
    int preRegistrationOf(int number) const;
    void enroll(int number);
    void dissolveTablesOf(int winner, int loser);
    int freeTable() const;
    bool isPresent(int player) const;

    TournamentSession &m_session;
    Questions &m_questions;
    const MessageCatalogue &m_catalogue;
};

} // namespace scv
