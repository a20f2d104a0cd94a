/*
 * Applies edited entry values to an enrolled player's record in memory, then saves the affected
 * files as one unit and restores the records if that fails. decideByes and needsPenaltyNote only
 * read the data and compare new values with stored ones, so they have to be asked before
 * changeEnrolled overwrites those. changeEnrolled does not repeat the byes decision: it relies on
 * applyByes and alsoPreRegistration as passed in. moveToSeat keeps team records and player records
 * in step when a team member moves.
 */
#include "registration/PlayerChange.h"

#include "files/TournamentFiles.h"
#include "registration/EntryText.h"
#include "registration/RegistrationLines.h"
#include "session/SaveUnit.h"

namespace scv {

namespace {

bool isJoeText(const QString &text)
{
    return text.left(3).compare(QLatin1String("JOE"), Qt::CaseInsensitive) == 0;
}

} // namespace

PlayerChange::PlayerChange(TournamentData &data, const TournamentFiles &files) : m_data(data), m_files(files)
{
}

PlayerChange::ByesVerdict PlayerChange::decideByes(int number, int newByes) const
{
    ByesVerdict verdict;
    // Team events stop here as Unchanged, since changeEnrolled reads the byes box as a seat number
    // there.
    if (number < 1 || number > m_data.playerCount() || m_data.header.teamEvent != 0 ||
        m_data.roundStatus.startPointsCarried != 0)
        return verdict;
    const PlayerRecord &player = m_data.players[number];
    const int a = player.awardedByes;
    const int b = newByes;
    if (b == a || player.status != PlayerStatus::Active)
        return verdict;
    const int cr = m_data.currentRound();
    const int rc = m_data.roundsCompleted();
    // A round is paired but not yet completed; only the pairing of such a round can still be
    // deleted.
    const bool pending = rc < cr;
    const bool pairsOnEnrollment = m_data.header.pairingOnEnrollment == 1;
    const bool copyToPreRegistration = pairsOnEnrollment && rc == 0;
    // Awarded byes are treated as covering the first rounds, so a first award is free only while
    // nothing is paired. With round 1 pending its pairing must go first; once a round is completed
    // the award is refused.
    if (a == 0) {
        if (cr == 0 && !pairsOnEnrollment)
            verdict.decision = ByesDecision::Allowed;
        else if (cr == 1 && rc == 0)
            verdict.decision = ByesDecision::AfterDeletingPairing;
        else
            verdict.decision = pairsOnEnrollment && cr == 0 ? ByesDecision::NotOptional : ByesDecision::Refused;
    } else if (a < b) {
        // Raising is harmless when the old number already covers each paired round: from 2 to 3
        // with two rounds paired changes nothing that was paired. From 1 to 2 with round 2 pending
        // turns that round into a bye, so its pairing must go. From 1 to 2 with round 2 completed
        // is refused.
        if (a >= cr) {
            verdict.decision = ByesDecision::Allowed;
            verdict.alsoPreRegistration = copyToPreRegistration;
        } else if (pending && a == rc) {
            verdict.decision = ByesDecision::AfterDeletingPairing;
        } else {
            verdict.decision = ByesDecision::Refused;
        }
    } else {
        // Lowering from 3 to 1 with round 1 completed and round 2 pending takes the bye out of
        // round 2, so its pairing must be deleted.
        if (pending && b == rc) {
            verdict.decision = ByesDecision::AfterDeletingPairing;
        } else if (b > cr) {
            verdict.decision = ByesDecision::Allowed;
            verdict.alsoPreRegistration = copyToPreRegistration;
        } else if (!pending && b == cr) {
            verdict.decision = ByesDecision::Allowed;
        } else {
            verdict.decision = ByesDecision::Refused;
        }
    }
    return verdict;
}

bool PlayerChange::needsPenaltyNote(int number, const QString &newPin) const
{
    if (m_data.header.sanctioned != 1 || m_data.currentRound() < 1 || number < 1 || number > m_data.playerCount())
        return false;
    const QString oldPin = m_data.players[number].membershipNumber.toString().trimmed();
    const QString typed = newPin.trimmed();
    // Text under 4 characters is no new number: changeEnrolled either hands out a JOE number for
    // it or keeps the old one.
    if (isJoeText(typed) || isJoeText(oldPin) || typed.size() < 4)
        return false;
    // Compared as numbers, so leading zeros do not make a difference.
    return typed.toLongLong() != oldPin.toLongLong();
}

Status PlayerChange::changeEnrolled(int number, const PlayerEntry &typed, bool applyByes, bool alsoPreRegistration)
{
    const PlayerEntry entry = typed.cleaned();
    if (number < 1 || number > m_data.playerCount())
        return Status::fail(0, QStringLiteral("There is no player %1").arg(number));
    const TournamentHeader &header = m_data.header;
    // Full copies, because the edits below work directly on the shared data. They serve both the
    // test for changes and putBack.
    const PlayerRecord before = m_data.players[number];
    const NumberedList<TeamRecord> teamsBefore = m_data.teams;
    const int joeBefore = header.nextJoeNumber;
    const bool individual = header.teamEvent == 0;

    using Value = PlayerEntry::Value;
    PlayerRecord &player = m_data.players[number];
    if (entry.isChanged(Value::FirstName))
        player.firstName = entry.firstName.trimmed();
    if (entry.isChanged(Value::LastName))
        player.lastName = entry.lastName.trimmed();
    // Built from both names as they now stand in the record, so it has to follow the two
    // assignments above.
    if (entry.isChanged(Value::FirstName) || entry.isChanged(Value::LastName))
        player.displayName =
            RegistrationLines::preRegisteredDisplayName(player.firstName, player.lastName, header.nameOrder);
    if (header.sanctioned == 1 && entry.isChanged(Value::MembershipNumber)) {
        const QString pin = entry.membershipNumber.trimmed();
        // With the counter at 7, "1" stores "JOE007" and moves the counter to 8. Other short text,
        // empty included, leaves the stored number alone.
        if (pin.size() < 4) {
            if (pin == QLatin1String("1"))
                player.membershipNumber = FileVariant::fromText(
                    QStringLiteral("JOE%1").arg(m_data.header.nextJoeNumber++, 3, 10, QLatin1Char('0')));
        } else if (isJoeText(pin)) {
            player.membershipNumber = FileVariant::fromText(pin);
        } else {
            player.membershipNumber = FileVariant::fromNumber(pin.toDouble());
        }
    }
    if (header.useProFlag == 1 && individual && entry.isChanged(Value::ProFlag))
        player.proFlag = std::min(EntryText::value(entry.proFlag), 1);
    // One box serves several meanings: a clan or spread code, else an age group, and separately
    // the circuit's start points. In team events it is also read as the team number further down.
    if (entry.isChanged(Value::Code)) {
        if (header.useClanCodes == 1 || header.spreadCodes == 1)
            player.code = entry.code.trimmed();
        else if (header.ageModifiedSwiss == 1)
            player.groupOrSeat = EntryText::value(entry.code);
        if (header.circuitSeededElimination)
            player.startPoints = EntryText::value(entry.code);
    }
    if (header.useCountryCodes && header.sanctioned == 1 && individual && entry.isChanged(Value::Country))
        player.country = entry.country.trimmed().toUpper();
    // Read even when applyByes is false, because in a team event this value is the seat.
    const int byes = EntryText::value(entry.byes);
    if (applyByes)
        player.awardedByes = byes;
    // A team member moves only to the team or seat the organiser changed; a
    // team above the team count raises the count: the teams up to it exist
    // from now on, so the player is seated in his team, not left free.
    const bool moves = !individual && (entry.isChanged(Value::Code) || entry.isChanged(Value::Byes));
    const int team = entry.isChanged(Value::Code) ? EntryText::value(entry.code) : before.teamNumber;
    // Taken from the saved copy, since the code step above may already have rewritten groupOrSeat
    // in the live record.
    const int seat = entry.isChanged(Value::Byes) ? byes : before.groupOrSeat;
    const int roundStatusTeamsBefore = m_data.roundStatus.teamCount;
    const bool teamsRaised = moves && team > m_data.teamCount();
    if (teamsRaised) {
        // With 4 teams and team 6 typed, empty records 5 and 6 are appended. This has to precede
        // moveToSeat, which writes no seat for a team above the count.
        while (m_data.teamCount() < team)
            m_data.teams.append(TeamRecord{});
        m_data.roundStatus.teamCount = m_data.teamCount();
    }
    const bool seated = moves && moveToSeat(number, team, seat);
    const bool teamsChanged = teamsRaised || seated;

    // The pre-registration is the one that reserved his number, whatever its place in the list.
    const int reserving = PlayerRegistration::preRegistrationReserving(m_data, number);
    const bool preRegistrationChanged = applyByes && alsoPreRegistration && reserving > 0;
    const int preBefore = reserving > 0 ? m_data.preRegistrations[reserving].awardedByes : 0;
    if (preRegistrationChanged)
        m_data.preRegistrations[reserving].awardedByes = byes;

    // Undoes each edit made above, including the JOE counter and the raised team count, so that
    // memory matches the files after a failed save.
    auto putBack = [&] {
        m_data.players[number] = before;
        m_data.teams = teamsBefore;
        m_data.header.nextJoeNumber = joeBefore;
        m_data.roundStatus.teamCount = roundStatusTeamsBefore;
        if (preRegistrationChanged)
            m_data.preRegistrations[reserving].awardedByes = preBefore;
    };
    // Nothing changed: nothing is written.
    if (player == before && !teamsChanged && !preRegistrationChanged && m_data.header.nextJoeNumber == joeBefore)
        return Status::success();
    // The files of the change are one unit: a failure or a kill leaves them
    // all as they were, and the records go back to match them.
    SaveUnit unit(m_files);
    const TournamentFiles &files = unit.files();
    Status saved = Status::success();
    // Later saves are still attempted after a failure, but the first failure is the one reported
    // and it keeps the unit from being committed.
    if (preRegistrationChanged)
        saved.keepFirstFailure(files.savePreRegistrations(m_data));
    // The header goes out with each change, as it holds the JOE counter.
    saved.keepFirstFailure(files.saveHeader(m_data));
    if (teamsChanged)
        saved.keepFirstFailure(files.saveTeams(m_data));
    saved.keepFirstFailure(files.savePlayers(m_data));
    if (teamsRaised)
        saved.keepFirstFailure(files.saveRoundStatus(m_data));
    if (saved)
        saved = unit.commit();
    if (!saved)
        putBack();
    return saved;
}

// The result speaks only of team records. The player's own new team and seat can change while this
// returns false, which changeEnrolled catches by comparing the record with its copy.
bool PlayerChange::moveToSeat(int number, int team, int seat)
{
    PlayerRecord &player = m_data.players[number];
    if (player.teamNumber == team && player.groupOrSeat == seat)
        return false;
    // Yields nullptr for a seat outside 1 to 3, so both callers below leave the team record alone
    // in that case.
    auto seatOf = [](TeamRecord &record, int which) -> int * {
        switch (which) {
        case 1:
            return &record.seatA;
        case 2:
            return &record.seatB;
        case 3:
            return &record.seatC;
        default:
            return nullptr;
        }
    };
    bool changed = false;
    // The seat he leaves is emptied, so the team records keep showing the
    // players' own team and seat.
    if (player.teamNumber >= 1 && player.teamNumber <= m_data.teamCount()) {
        // Cleared only if the seat still shows this player. Taking a seat overwrites its holder
        // without touching the holder's own record, so if player 20 has since taken the seat of
        // player 12, moving 12 must not remove 20.
        if (int *held = seatOf(m_data.teams[player.teamNumber], player.groupOrSeat); held && *held == number) {
            *held = 0;
            changed = true;
        }
    }
    player.teamNumber = team;
    player.groupOrSeat = seat;
    if (team >= 1 && team <= m_data.teamCount()) {
        if (int *taken = seatOf(m_data.teams[team], seat)) {
            *taken = number;
            changed = true;
        }
    }
    return changed;
}

} // namespace scv
