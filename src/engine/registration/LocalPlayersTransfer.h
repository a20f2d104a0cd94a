#pragma once

#include "files/TournamentData.h"
#include "registration/EntryAction.h"
#include "registration/RegistrationMessages.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace scv {

class LocalPlayersList;
class MessageCatalogue;
class Questions;
class TournamentSession;

// One row of the local players list as the tournament takes it.
struct LocalPlayerRow
{
    int row = 0; // 0-based, as the grid shows the rows
    QString number;
    QString firstName;
    QString lastName;
    QString country; // the Country cell of the standard layout, else empty
};

// Why a row of the list was left out of a move or of the byes.
enum class LocalRowSkip {
    NoLastName, // nothing to enter the player by
    BadNumber,  // not a membership number the tournament can take
    Duplicate,  // the membership number is in the tournament already
    Capacity,   // the tournament holds as many players as it can
    BadByes     // awarded byes not a whole number from 0 to 3
};

struct SkippedLocalRow
{
    int row = 0;
    LocalRowSkip reason = LocalRowSkip::BadNumber;
    bool operator==(const SkippedLocalRow &) const = default;
};

// What moving rows into the tournament did.
struct LocalTransferReport
{
    int added = 0;
    QList<SkippedLocalRow> skipped;
    int skippedFor(LocalRowSkip reason) const;
};

// What setting awarded byes from the list did.
struct LocalByesReport
{
    int preRegistrations = 0; // pre-registered players given byes
    int enrolled = 0;         // enrolled players given byes
    bool changed = false;     // any player's byes changed (given or zeroed)
    QList<SkippedLocalRow> skipped;
};

// A single local player handed to the players window, entered there with
// every rule of that window (or left there for the organiser to complete).
struct LocalPlayerHandOver
{
    EntryAction action = EntryAction::Enroll; // Enroll or PreRegister
    QString firstName;
    QString lastName;
    QString membershipNumber; // digits, or empty when the tournament takes none
    QString proFlag;          // "0" with the pro flag in use, else empty
    QString country;          // upper case, or empty
    bool needsMoreInput = false;
};

// How a hand-over ended in the players window.
enum class HandOverResult {
    Entered,    // the player is pre-registered or enrolled
    NeedsInput, // the players window waits for the organiser
    NotEntered, // the players window refused the entry (its message has been shown)
    Unavailable // no players window (no tournament open)
};

// Moves players of the organiser's local list into the open tournament and
// sets awarded byes from it: the two-or-more-row paths of Pre&Reg and
// &Enroll, which need nothing but a name and a membership number per player,
// and the Byes command. Asks through the Questions port and writes the files
// at once; a failed write puts the tournament back as it was. The single-row
// paths go through the players window (LocalPlayerHandOver).
class LocalPlayersTransfer
{
public:
    enum class Outcome {
        Refused,   // a check refused the command; nothing changed
        Cancelled, // the organiser said no; nothing changed
        Done       // the tournament took what it could (possibly nothing)
    };

    LocalPlayersTransfer(TournamentSession &session, Questions &questions, const MessageCatalogue &catalogue);

    // Closes the windows (object names) that show the players before a move
    // or the byes writes them: true when every one went. A window that stays
    // stops the command, nothing written. Unset, the session unloads them.
    void setWindowCloser(std::function<bool(const QStringList &)> closer) { m_closeWindows = std::move(closer); }

    // True when a player of this tournament needs more than a name and a
    // number: team events, age-modified Swiss, clan or spread codes,
    // circuit-seeded elimination.
    static bool needsInputPerPlayer(const TournamentHeader &header);
    // The cells of row of list that a move takes (the Japanese layout's
    // second column is the first name).
    static LocalPlayerRow rowOf(const LocalPlayersList &list, int row);
    // A number cell as the membership number the tournament takes: eight
    // digits with their check digit, or four to seven digits completed with
    // it; nothing otherwise.
    static std::optional<std::int32_t> usableNumber(const QString &cell);
    // The country a player moved in bulk gets: the tournament's default
    // country, else the organiser's (localCountry), else none.
    static QString bulkCountry(const TournamentHeader &header, const QString &localCountry);

    // What the players window is given for row (Enroll or PreRegister): the
    // names; in a sanctioned tournament the number as digits and, for a
    // pre-registration, the row's country; the pro flag 0 where it is used;
    // for an enrolment the bulk country with country codes. The players
    // window waits for input where the tournament needs it per player, and
    // for an enrolment after round 1 is paired.
    static LocalPlayerHandOver handOverOf(const LocalPlayerRow &row, EntryAction action, const TournamentData &data,
                                          const QString &localCountry);

    // Appends the rows to data's pre-registrations (in memory), top to
    // bottom, until the capacity is reached. Rows without a last name and
    // rows whose number is held already are left out.
    static LocalTransferReport addPreRegistrations(TournamentData &data, const QList<LocalPlayerRow> &rows,
                                                   const QString &localCountry);
    // Appends the rows to data's players (in memory): rows with a usable
    // number (completed when short) not held by an enrolled player, until
    // the capacity is reached.
    static LocalTransferReport addPlayers(TournamentData &data, const QList<LocalPlayerRow> &rows,
                                          const QString &localCountry);
    // Sets the awarded byes of the pre-registered and enrolled players from
    // the first info column of the rows with a usable number; players not
    // found (or found with 0) get 0 when zeroMissing, else keep theirs.
    static LocalByesReport applyByes(TournamentData &data, const LocalPlayersList &list, bool zeroMissing);

    // Pre&Reg and &Enroll for two or more rows: message 1029 in a tournament
    // that needs input per player, the confirmation, the move, the files and
    // the closing message.
    Outcome preRegister(const QList<LocalPlayerRow> &rows, const QString &localCountry);
    Outcome enroll(const QList<LocalPlayerRow> &rows, const QString &localCountry);
    // Byes: the checks, question 518, the new byes saved and the count shown.
    // Done means the players window should be shown again.
    Outcome awardByes(const LocalPlayersList &list);

    // The lines naming the rows left out, rows counted from 1 with the name
    // nameOf gives (at most 20 lines and a last line for the rest).
    static QString skippedText(const QList<SkippedLocalRow> &skipped, const std::function<QString(int row)> &nameOf);

private:
    // Message 1029 where each player needs more input, the refusal of a
    // name the tournament files cannot hold, then the question (1470 or
    // 1588) for the rows: the outcome that stops the move, or nothing to go on.
    std::optional<Outcome> confirmMove(int question, const QList<LocalPlayerRow> &rows);
    // Shows the closing message of a move: count message, or the message
    // for none taken, then the rows left out.
    void tellMoved(const LocalTransferReport &report, int countMessage, int noneMessage,
                   const QList<LocalPlayerRow> &rows);

    // The players window and the player list close before the players change.
    bool closePlayerWindows();

    TournamentSession &m_session;
    RegistrationMessages m_messages;
    std::function<bool(const QStringList &)> m_closeWindows;
};

} // namespace scv
