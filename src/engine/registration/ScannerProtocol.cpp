/*
 * Turns a scanned membership number into the window's next action, reading the tournament records
 * without changing them. takeEnter() flips the pending flag at each Enter, and handle() acts on a
 * well-formed number only while that flag is up. Some outcomes lower the flag because the scan is
 * settled; the others leave it up for the Enter that confirms.
 */
#include "registration/ScannerProtocol.h"

#include "files/TournamentData.h"
#include "ports/Questions.h"
#include "registration/EntryText.h"

#include <optional>

namespace scv {

namespace {

// Stored numbers are compared by value, so a stored "00123" matches a scanned 123. Text that is no
// whole number gives nullopt, which equals no scanned number.
std::optional<qlonglong> numberOf(const FileVariant &pin)
{
    bool ok = false;
    const qlonglong value = pin.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional<qlonglong>(value) : std::nullopt;
}

} // namespace

ScannerProtocol::ScannerProtocol(const TournamentData &data, Questions &questions)
    : m_data(data), m_questions(questions)
{
}

bool ScannerProtocol::takeEnter()
{
    m_pending = !m_pending;
    return m_pending;
}

int ScannerProtocol::preRegistrationHolding(const Scan &scan, qlonglong number) const
{
    // Lines whose record no longer exists are skipped, and 0 tells the caller that nobody matched.
    for (const int index : scan.preRegisteredLines) {
        if (m_data.preRegistrations.contains(index) &&
            numberOf(m_data.preRegistrations[index].membershipNumber) == number)
            return index;
    }
    return 0;
}

ScannerProtocol::Step ScannerProtocol::handle(const Scan &scan)
{
    using Kind = Step::Kind;
    const QString text = scan.text.trimmed();
    // Tested before the pending flag, so unusable text empties the box even when the scanner is
    // not in use.
    if (text.size() <= 3 || !EntryText::isDigits(text)) {
        m_pending = false;
        return {Kind::ClearBox};
    }
    if (m_data.header.sanctioned != 1 || !scan.scannerTicked || !m_pending)
        return {Kind::Ignored};
    const qlonglong scanned = text.toLongLong();
    const bool paired = m_data.currentRound() > 0;
    const bool preRegistered = !scan.preRegisteredLines.isEmpty();

    if (scan.action == EntryAction::Enroll && preRegistered && !paired) {
        if (const int index = preRegistrationHolding(scan, scanned)) {
            m_pending = false;
            return {Kind::EnrollPreRegistration, index};
        }
    }
    if (scan.action == EntryAction::Enroll || scan.action == EntryAction::PreRegister) {
        Step step{Kind::LookUp};
        step.lookUp = scan.databaseShown;
        if (paired) {
            // The organiser completes the late entry and presses Enter himself.
            m_pending = false;
        } else if (scan.action == EntryAction::Enroll && preRegistered) {
            // Not among the pre-registered players.
            m_questions.beep();
            m_pending = false;
        } else {
            // The flag stays up here, so the Enter that the window presses next is taken by
            // takeEnter() as the confirming one.
            step.pressEnter = true;
        }
        return step;
    }
    if (scan.action == EntryAction::ChangePreRegistered) {
        if (paired || !preRegistered)
            return {Kind::FocusBox};
        const int index = preRegistrationHolding(scan, scanned);
        if (index == 0)
            return {Kind::FocusBox};
        return {Kind::LoadPreRegistration, index};
    }
    if (scan.enrolledLines.isEmpty())
        return {Kind::FocusBox};
    for (const int number : scan.enrolledLines) {
        if (!m_data.players.contains(number) || numberOf(m_data.players[number].membershipNumber) != scanned)
            continue;
        Step step{Kind::ShowPlayer};
        step.player = number;
        step.pressEnter = scan.action == EntryAction::Delete || scan.action == EntryAction::ReEnter;
        return step;
    }
    m_questions.beep();
    m_pending = false;
    return {Kind::ClearBox};
}

} // namespace scv
