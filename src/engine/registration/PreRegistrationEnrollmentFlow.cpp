/*
 * Turns pre-registrations into players: the highlighted one, one with awarded byes, or a selected
 * group. The highlighted and group routes check the capacity, put the eight-player offer if it is
 * due, and then write inside asOneUnit(), which keeps the writes together or puts the records
 * back. There the players are enrolled first and the pre-registered list is rewritten afterwards;
 * if that rewrite fails, takeBackPlayers() removes the new players again. The awarded-bye route
 * goes straight to PlayerRegistration, without the offer or the unit.
 */
#include "registration/PreRegistrationEnrollmentFlow.h"

#include "files/TournamentFiles.h"
#include "registration/PlayerRegistration.h"
#include "registration/RegistrationLines.h"
#include "session/ChangeTransaction.h"
#include "session/SaveUnit.h"
#include "session/TournamentSession.h"

#include <QSet>

namespace scv {

using Kind = EnrollmentOutcome::Kind;
using Icon = Questions::Icon;
using Buttons = Questions::Buttons;
using Answer = Questions::Answer;

PreRegistrationEnrollmentFlow::PreRegistrationEnrollmentFlow(TournamentSession &session,
                                                             PlayerRegistration &registration, Questions &questions,
                                                             const MessageCatalogue &catalogue)
    : m_session(session), m_registration(registration), m_messages(questions, catalogue)
{
}

TournamentData &PreRegistrationEnrollmentFlow::data()
{
    return m_session.mutableData();
}

void PreRegistrationEnrollmentFlow::showPinHolder(int holder)
{
    m_messages.beep();
    m_messages.questions().message(
        1002, m_registration.pinHolderText(holder, m_messages.text(1002), m_messages.text(780), true),
        Icon::Information);
}

// Returns the order that was written, still in the indices from before the rewrite: a list of 3,
// 1, 2 with 1 leaving gives 3, 2. Empty when the write failed, which rewrite() has then already
// told.
std::optional<QList<int>> PreRegistrationEnrollmentFlow::rewriteWithout(const QList<int> &leaving,
                                                                        EnrollmentOutcome &outcome)
{
    QList<int> order = RegistrationLines::preRegisteredListOrder(data());
    order.removeIf([&leaving](int index) { return leaving.contains(index); });
    if (!outcome.preRegisteredList.rewrite(m_registration, m_messages, order))
        return std::nullopt;
    return order;
}

void PreRegistrationEnrollmentFlow::asOneUnit(EnrollmentOutcome &outcome, const std::function<void()> &enroll)
{
    // The players, the pre-registrations and the header an enrollment writes
    // are one unit: a failure or a kill leaves them all as they were, and the
    // records go back to match them.
    TournamentData &d = data();
    // Copied before enroll() runs and put back by hand beside change.restore().
    const NumberedList<PreRegistration> preRegistrationsBefore = d.preRegistrations;
    ChangeTransaction change(m_session);
    Status saved;
    {
        SaveUnit unit(m_session);
        // A return inside enroll leaves only the lambda, so the commit also runs after a refusal
        // such as a held PIN.
        enroll();
        saved = unit.commit();
    }
    if (saved.ok())
        return;
    // Records first, then the counts, then the signal, so that listeners find restored records
    // with matching counts.
    change.restore();
    d.preRegistrations = preRegistrationsBefore;
    TournamentFiles::countPlayerStatus(d);
    emit m_session.dataChanged();
    // An offer accepted before has changed the tournament already: that stands.
    m_messages.changeNotSaved(saved.failure(), m_session, outcome.offer == EightPlayerOffer::Answer::Accepted);
    const EightPlayerOffer::Answer offer = outcome.offer;
    // The outcome may already name enrolled players who no longer exist, so it starts afresh; only
    // the offer's answer is carried over.
    outcome = EnrollmentOutcome();
    outcome.offer = offer;
    outcome.enrolledListRebuilt = true;
}

// The copy in before must date from ahead of the enrollment. If restoring fails, that is told, but
// the outcome is reset all the same and reports nobody as enrolled.
void PreRegistrationEnrollmentFlow::takeBackPlayers(const NumberedList<PlayerRecord> &before,
                                                    EnrollmentOutcome &outcome)
{
    // The players appended to the file so far go again, so that nobody is
    // both enrolled and pre-registered.
    const Status restored = m_registration.restorePlayers(before);
    if (!restored.ok())
        m_messages.failure(restored.failure());
    TournamentFiles::countPlayerStatus(data());
    const EightPlayerOffer::Answer offer = outcome.offer;
    outcome = EnrollmentOutcome();
    outcome.offer = offer;
    outcome.enrolledListRebuilt = true;
}

// The offer is judged by the active players there would be afterwards: 6 active and 2 to add are
// tested as 8. When it is due, only Accepted lets the enrollment go on.
bool PreRegistrationEnrollmentFlow::eightPlayerOfferAllows(int adding, EnrollmentOutcome &outcome)
{
    if (!EightPlayerOffer::isDue(m_session, m_registration.activePlayerCount() + adding))
        return true;
    // Asked before anything is enrolled: No leaves the pre-registrations as they are.
    outcome.offer = EightPlayerOffer::ask(m_session, m_messages, false);
    return outcome.offer == EightPlayerOffer::Answer::Accepted;
}

EnrollmentOutcome PreRegistrationEnrollmentFlow::enrollHighlighted(int index)
{
    TournamentData &d = data();
    // Branches off before the capacity check and the offer, which belong to the ordinary route.
    if (d.header.pairingOnEnrollment == 1)
        return enrollWithAwardedBye(index);
    EnrollmentOutcome outcome;
    if (d.playerCount() >= d.header.playerCapacity) {
        m_messages.capacityReached(d.header.playerCapacity);
        return outcome;
    }
    if (!eightPlayerOfferAllows(1, outcome))
        return outcome;
    asOneUnit(outcome, [&] {
        // Both are taken before the enrollment, which may move the JOE number on and append a
        // player.
        const int joeBefore = d.header.nextJoeNumber;
        const NumberedList<PlayerRecord> playersBefore = d.players;
        const Result<PreRegistrationEnrollment> result = m_registration.enrollPreRegistration(index);
        if (!result.ok()) {
            m_messages.beepFailure(result.failure());
            return;
        }
        const PreRegistrationEnrollment &enrolled = result.value();
        if (enrolled.pinHolder > 0) {
            showPinHolder(enrolled.pinHolder);
            outcome.kind = Kind::PinHeld;
            // With PinHeld the outcome's player is the one who already holds the PIN, not a new
            // one.
            outcome.player = enrolled.pinHolder;
            return;
        }
        if (enrolled.messageNumber > 0) {
            m_messages.warn(enrolled.messageNumber);
            return;
        }
        // No message and no number: nobody was enrolled, and the outcome keeps its defaults.
        if (enrolled.playerNumber < 1)
            return;
        outcome.kind = Kind::Enrolled;
        outcome.player = enrolled.playerNumber;
        outcome.preRegistration = index;
        // In a team event the list is not rewritten here, so there is nothing that could call for
        // taking the player back.
        if (d.header.teamEvent != 1 && !rewriteWithout({index}, outcome)) {
            takeBackPlayers(playersBefore, outcome);
            return;
        }
        if (d.header.nextJoeNumber != joeBefore) {
            // Saved at once, so that a JOE number is never handed out twice.
            const Status saved = m_session.files().saveHeader(d);
            if (!saved.ok())
                m_messages.failure(saved.failure());
        }
    });
    return outcome;
}

EnrollmentOutcome PreRegistrationEnrollmentFlow::enrollWithAwardedBye(int index)
{
    // Only players with awarded byes are enrolled this way; the others take
    // their places through the results of round 1.
    EnrollmentOutcome outcome;
    const TournamentData &d = data();
    // The index is tested first, so the byes of an unknown pre-registration are never read.
    if (!d.preRegistrations.contains(index) || d.preRegistrations[index].awardedByes == 0) {
        m_messages.show(969, Icon::Information);
        return outcome;
    }
    // The registration puts its questions through these two callbacks while it enrolls. A declined
    // enrollment comes back flagged and is reported as nobody enrolled.
    AwardedByeQuestions questions;
    questions.erasePairedTable = [this](int) {
        m_messages.beep();
        return m_messages.askYes(801);
    };
    questions.cancelRegularBye = [this] { return m_messages.askYes(982); };
    const Result<PreRegistrationEnrollment> result = m_registration.enrollWithAwardedBye(index, questions);
    if (!result.ok()) {
        m_messages.beepFailure(result.failure());
        return outcome;
    }
    const PreRegistrationEnrollment &enrolled = result.value();
    if (enrolled.declined) {
        m_messages.show(981, Icon::Information);
        return outcome;
    }
    // Unlike on the ordinary route, the holder is only shown and the outcome stays at its
    // defaults.
    if (enrolled.pinHolder > 0) {
        showPinHolder(enrolled.pinHolder);
        return outcome;
    }
    if (enrolled.playerNumber < 1)
        return outcome;
    outcome.kind = Kind::EnrolledWithAwardedBye;
    outcome.player = enrolled.playerNumber;
    outcome.preRegistration = index;
    return outcome;
}

EnrollmentOutcome PreRegistrationEnrollmentFlow::enrollSelected(int listCount, const QList<int> &selected)
{
    EnrollmentOutcome outcome;
    TournamentData &d = data();
    const TournamentHeader &header = d.header;
    // Group enrollment needs round 0, at least two pre-registrations and two selected, and no
    // teams, pairing on enrollment or clan codes. Otherwise there is only a beep.
    if (d.currentRound() != 0 || listCount <= 1 || d.preRegistrations.count() <= 1 || header.teamEvent == 1 ||
        header.pairingOnEnrollment == 1 || header.useClanCodes == 1 || selected.size() < 2) {
        m_messages.beep();
        return outcome;
    }
    // The whole selection must fit: with a capacity of 64 and 60 players, 4 selected pass and 5
    // are refused.
    if (d.playerCount() + selected.size() > header.playerCapacity) {
        m_messages.show(1748, Icon::Exclamation);
        m_messages.beep();
        return outcome;
    }
    if (m_messages.questions().message(1749, QString::number(selected.size()) + m_messages.text(1749), Icon::Question,
                                       Buttons::OkCancel) != Answer::Ok)
        return outcome;

    QList<int> indices;
    // Entries of 0 or below are left out of the enrollment and of the offer's count.
    for (const int index : selected) {
        if (index > 0)
            indices.append(index);
    }
    if (!eightPlayerOfferAllows(int(indices.size()), outcome))
        return outcome;
    asOneUnit(outcome, [&] {
        const NumberedList<PlayerRecord> playersBefore = d.players;
        const Result<BulkEnrollment> result = m_registration.enrollPreRegistrations(indices);
        if (!result.ok()) {
            m_messages.beepFailure(result.failure());
            // Some of the group may have been appended before the failure, so the players go back
            // to the copy.
            takeBackPlayers(playersBefore, outcome);
            return;
        }
        const BulkEnrollment &enrolled = result.value();
        for (const int holder : enrolled.pinHolders)
            showPinHolder(holder);
        outcome.kind = Kind::EnrolledSelected;
        outcome.players = enrolled.enrolledPlayers;
        outcome.failedPreRegistrations = enrolled.failedPreRegistrations;

        // Those who failed stay pre-registered: with 2, 5 and 7 selected and 5 failed, only 2 and
        // 7 leave the list.
        const QSet<int> failed(enrolled.failedPreRegistrations.begin(), enrolled.failedPreRegistrations.end());
        QList<int> leaving;
        for (const int index : selected) {
            if (!failed.contains(index))
                leaving.append(index);
        }
        // The failed players' places in the rewritten file.
        const std::optional<QList<int>> rewritten = rewriteWithout(leaving, outcome);
        if (!rewritten) {
            takeBackPlayers(playersBefore, outcome);
            return;
        }
        const QList<int> &order = *rewritten;
        const Status saved = m_session.files().saveHeader(d);
        if (!saved.ok())
            m_messages.failure(saved.failure());
        if (!failed.isEmpty()) {
            // The order still holds the old indices, so the failed ones can be found in it. Lines
            // count from 1: if 5 failed and the order is now 5, 3, the failed line is 1.
            for (int position = 0; position < order.size(); ++position) {
                if (failed.contains(order[position]))
                    outcome.failedLines.append(position + 1);
            }
            m_messages.questions().message(1750,
                                           QString::number(failed.size()) + m_messages.text(1750) + QLatin1Char('\r') +
                                               enrolled.failedNames.join(QStringLiteral(", ")),
                                           Icon::Information);
        }
        // The early returns above need no recount of their own, as takeBackPlayers() has done it.
        TournamentFiles::countPlayerStatus(d);
    });
    return outcome;
}

} // namespace scv
