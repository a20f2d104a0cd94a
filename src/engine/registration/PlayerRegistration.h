#pragma once

#include "common/Result.h"
#include "files/FieldText.h"
#include "files/PlayerRenumbering.h"
#include "files/TextCodec.h"
#include "files/TournamentData.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace scv {

class TournamentFiles;

// The values of the players window's entry boxes after their checks: names
// trimmed, the membership number in its checked form ("" outside sanctioned
// events, "1", a JOE text or the 8 digits), the country in upper case.
struct PlayerEntry
{
    // The values, one a box each (a flag of `changed`).
    enum Value : unsigned {
        MembershipNumber = 1u << 0,
        FirstName = 1u << 1,
        LastName = 1u << 2,
        Country = 1u << 3,
        Code = 1u << 4, // the team number of a team member
        Byes = 1u << 5, // the seat of a team member
        ProFlag = 1u << 6,
        EveryValue = (1u << 7) - 1
    };

    QString membershipNumber;
    QString firstName;
    QString lastName;
    QString country;
    QString code; // clan, spread or national code, age group or circuit points
    QString byes; // awarded byes (the seat in team events)
    QString proFlag;
    // The values the organiser changed when the boxes show a record he
    // picked: a change of that record writes only these, onto the record as
    // it is now, and every other field keeps what another window saved
    // there meanwhile. A new record takes every value.
    unsigned changed = EveryValue;

    bool isChanged(Value value) const { return (changed & value) != 0; }
    // Every value as a file value holds it (FieldText::cleaned).
    PlayerEntry cleaned() const;
};

// What the enrollment of a pre-registered player came to.
struct PreRegistrationEnrollment
{
    int playerNumber = 0;  // the new player, 0 when refused
    int messageNumber = 0; // 1001 or 1043 when the membership number was refused
    int pinHolder = 0;     // the enrolled player already holding the number
    bool declined = false; // a question about round 1 was answered No
};

// The questions enrolling a player with awarded byes in a pairing-on-enrollment
// tournament asks; each returns true to go on.
struct AwardedByeQuestions
{
    std::function<bool(int table)> erasePairedTable; // the reserved player is paired at table in round 1
    std::function<bool()> cancelRegularBye;          // the reserved player has the regular bye of round 1
};

// What enrolling several pre-registrations came to.
struct BulkEnrollment
{
    QList<int> enrolledPlayers;        // new player numbers
    QList<int> failedPreRegistrations; // indices before the rewrite
    QStringList failedNames;           // display names of the failed ones
    QList<int> pinHolders;             // holder for each duplicate (for the message)
    QList<QString> duplicatePins;
};

// Enrollment and pre-registration of single players on the open tournament's
// data (held by the session): every change is written at once, the players
// file appended to and the pre-registration file rewritten from the records
// (never from list text). A failed write leaves the data as it was.
class PlayerRegistration
{
public:
    PlayerRegistration(TournamentData &data, const TournamentFiles &files, const TextCodec &codec);

    // The text that the tournament files cannot hold (a character the code
    // page lacks, a control character), or empty.
    QString unencodableText(const PlayerEntry &entry) const;
    // True when the tournament files can hold text (FieldText::canHold).
    bool canStore(const QString &text) const { return FieldText::canHold(m_codec, text); }

    // The first player, in number order, holding pin (text compared without
    // regard to case) whose status is not deleted; 0 for "1", JOE numbers, an
    // event that is not sanctioned, or no holder. exceptPlayer never counts.
    int pinHolder(const QString &pin, int exceptPlayer = 0) const;
    // The text of message 1002 for holder (withNumber adds " (pin)").
    QString pinHolderText(int holder, const QString &messageText, const QString &teamText, bool withNumber) const;
    // For a deleted holder (whom a penalty keeps holding his number): the
    // way that brings him back as the tournament stands (Re-enter, the team
    // window's Re-enter Team now or once the round is completed), or, where
    // none is left, how to enter him anew. In the tournament's language.
    QString deletedHolderText(int holder) const;

    // "JOE" and the header's next number as three digits; raises the counter.
    QString takeJoeNumber();

    // Enrolls a new player at PlayerCount + 1 and appends him to the players
    // file; a JOE number handed out saves the header at once.
    Result<int> enrollNew(const PlayerEntry &entry);

    // The pre-registration whose membership number equals number (numbers
    // only; 1 never matches); 0 when none.
    int preRegistrationHolding(std::int32_t number) const;
    // The enrolled, not deleted player whose numeric membership number equals
    // number (1 never matches); 0 when none.
    int enrolledHolding(std::int32_t number) const;

    // Adds a pre-registration in memory and returns its index; the caller
    // writes the file in its list order with rewritePreRegistrations. Fails
    // with 450 when the capacity is reached.
    Result<int> preRegister(const PlayerEntry &entry);
    // Rewrites the values of pre-registration index that entry changed, in
    // memory (written as above).
    void changePreRegistration(int index, const PlayerEntry &entry);
    // Reorders the pre-registrations to order (indices, each once; the others
    // are dropped), numbers written as 0 except in circuit-seeded events, and
    // rewrites the pre-registration file. Failure keeps the old records.
    Status rewritePreRegistrations(const QList<int> &order);

    // Enrolls pre-registration index (the ordinary path); the caller then
    // removes its line and rewrites the pre-registrations.
    Result<PreRegistrationEnrollment> enrollPreRegistration(int index);
    // Pairing on enrollment: enrolls pre-registration index, which has awarded
    // byes, into the player number it reserves by giving him the bye of round
    // 1; a round-1 table or regular bye of that number is cleared only when the
    // question agrees. The pre-registration stays (the list hides it). Writes
    // the players, schedules, match and pre-registration files; a failed write
    // puts everything back. Fails when the pre-registration reserves no number.
    Result<PreRegistrationEnrollment> enrollWithAwardedBye(int index, const AwardedByeQuestions &questions);
    // Pairing on enrollment: the pre-registration that reserves player number
    // (the one enrollWithAwardedBye enrolled into it); 0 when none does.
    static int preRegistrationReserving(const TournamentData &data, int number);
    // Pairing on enrollment, at most round 1 paired: undoes enrollWithAwardedBye
    // for pre-registration index. The pre-registration takes back the names,
    // membership number and byes of its reserved player, whose record is
    // emptied and whose round-1 entry is cleared. Writes the players, schedules
    // and pre-registration files; a failed write puts everything back.
    Status returnToPreRegistration(int index);
    // Enrolls each pre-registration of indices that passes its checks, in order.
    // Players file and header are saved; the caller rewrites the pre-registrations.
    Result<BulkEnrollment> enrollPreRegistrations(const QList<int> &indices);
    // Puts the enrolled players back to `before` in memory and in the players
    // file (removed when before is empty), after an enrollment whose other
    // writes failed.
    Status restorePlayers(const NumberedList<PlayerRecord> &before);

    // Moves player number back to the pre-registrations before any round is
    // paired (no pairing on enrollment): a new pre-registration at the end
    // takes his names, membership number, byes and codes; the players behind
    // him move up one number, and every saved record that names a player
    // follows (PlayerRenumbering): his own pod seat is emptied as a drop
    // empties it. Refused, changing nothing, while a penalty or a record of
    // play names him (moveRefusedText, in Japanese with japanese). Writes
    // the pre-registrations, the players file and header (the players file
    // is removed with the last player) and every record carried along as
    // one unit. Returns the new pre-registration's index; a failed write puts
    // everything back.
    // A backup of a deleted pairing that pairs him, or no longer fits the
    // players who stay, is removed (pairingBackupRemoved()).
    Result<int> moveToPreRegistrations(int number, bool japanese = false);
    // Whether the last moveToPreRegistrations() removed the backup of a
    // deleted pairing (pairingBackupRemovedText tells it).
    bool pairingBackupRemoved() const { return m_pairingBackupRemoved; }
    // Why player `name` cannot go back to the pre-registrations: a record of
    // kind names him. Ends by saying that nothing has been changed.
    static QString moveRefusedText(const QString &name, PlayerReference::Kind kind, bool japanese);
    // The saved record that keeps player number in the tournament: a record
    // other than a seat (a penalty, a qualifier, a bracket cell, a match or
    // schedule entry) naming him; nullopt when none does. Such a player does
    // not become a pre-registration (nor a member of a pre-registered team),
    // and in a team event is not deleted: his new record would not have it.
    static std::optional<PlayerReference> recordKeepingPlayer(const TournamentData &data, int number);
    // Why player `name` cannot become a member of a pre-registered team (his
    // team moved back, or he is placed into a member seat): a record of kind
    // names him. Says that nothing has been changed, then the way on: for a
    // team moved back (teamMoved) how to take the team out and bring it back,
    // otherwise how to seat the player in an enrolled team.
    static QString memberMoveRefusedText(const QString &name, PlayerReference::Kind kind, bool japanese,
                                         bool teamMoved);
    // Why free player `name` of a team event cannot be deleted: a record of
    // kind names him, and a deleted player of a team event is not entered
    // again. Ends by saying that nothing has been changed.
    static QString deleteRefusedText(const QString &name, PlayerReference::Kind kind, bool japanese);
    // That the backup of a deleted pairing, kept for Restore Previous
    // Pairings, paired `names` (or no longer fitted the tournament) and went
    // with the change just saved.
    static QString pairingBackupRemovedText(const QString &names, bool japanese);

    // Pairing on enrollment before any player record exists: a record for
    // every player number the tournament can hold, so that each player is
    // enrolled into the number his pre-registration reserves. Each record is
    // an empty deleted placeholder, neither counted nor paired until round 1
    // or an awarded bye enrolls its player. In memory only; nothing is done
    // outside pairing on enrollment or when records exist.
    static void reservePlayerNumbers(TournamentData &data);

    int activePlayerCount() const;
    int preRegistrationCount() const { return m_data.preRegistrations.count(); }

private:
    // Saves the players, or removes their file and saves the header when none are left.
    Status savePlayerList();
    // Appends player number to the players file; on failure removes him again.
    Status appendNewPlayer(int number, int joeBefore);
    PlayerRecord recordFromPreRegistration(const PreRegistration &pre) const;
    // Completes a 4 to 7 digit membership number of a sanctioned event in place.
    void completePreRegisteredPin(PreRegistration &pre) const;

    TournamentData &m_data;
    const TournamentFiles &m_files;
    TextCodec m_codec;
    bool m_pairingBackupRemoved = false;
};

} // namespace scv
