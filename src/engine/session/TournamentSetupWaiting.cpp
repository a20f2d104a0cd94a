// The toggles whose settings wait for Save and exit, checked again when the
// save lays them down.

#include "common/OvertakenWork.h"
#include "files/TournamentRecords.h"
#include "session/TournamentSession.h"
#include "session/TournamentSetup.h"
#include "session/TournamentSetupValues.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace scv {

namespace {

using namespace setupvalues;
using B = TournamentSetup::Box;
using T = TournamentSetup::Toggle;

} // namespace

TournamentSetup::Rows TournamentSetup::rows() const
{
    return {m_boxes, m_toggles, m_labels, m_note, m_dynamic, m_header};
}

void TournamentSetup::setRows(const Rows &rows)
{
    m_boxes = rows.boxes;
    m_toggles = rows.toggles;
    m_labels = rows.labels;
    m_note = rows.note;
    m_dynamic = rows.dynamic;
    m_header = rows.header;
}

TournamentSetup::Rows TournamentSetup::loadedFromRecords()
{
    // Loaded into the rows themselves, which are put back afterwards.
    const Rows shown = rows();
    m_boxes = {};
    m_toggles.fill(true);
    m_dynamic = false;
    m_header = savedHeader();
    load();
    const Rows loaded = rows();
    setRows(shown);
    return loaded;
}

void TournamentSetup::noteFlip(std::optional<WaitingFlip> &flip, const Rows &before)
{
    if (!flip)
        flip = WaitingFlip{before, {}};
    flip->after = rows();
}

void TournamentSetup::takeBack(std::optional<WaitingFlip> &flip, Toggle toggle)
{
    if (!flip)
        return;
    const WaitingFlip taken = *std::exchange(flip, std::nullopt);
    Rows now = rows();
    for (int b = 0; b < BoxCount; ++b) {
        const std::size_t i = std::size_t(b);
        if (!(taken.before.boxes[i] == taken.after.boxes[i]))
            now.boxes[i] = taken.before.boxes[i];
    }
    for (int t = 0; t < ToggleCount; ++t) {
        const std::size_t i = std::size_t(t);
        if (taken.before.toggles[i] != taken.after.toggles[i])
            now.toggles[i] = taken.before.toggles[i];
    }
    if (taken.before.labels != taken.after.labels)
        now.labels = taken.before.labels;
    if (taken.before.note != taken.after.note)
        now.note = taken.before.note;
    // The header's fields the flips changed go back; what else Setup holds stays.
    applyChangedFields(HeaderLayout, taken.after.header, taken.before.header, now.header);
    setRows(now);
    show(toggle, loadedFromRecords().toggles[std::size_t(toggle)]);
    followRecords();
}

bool TournamentSetup::allowsPairingOnEnrollmentChange() const
{
    const TournamentData &d = m_session.data();
    const TournamentHeader &h = m_header;
    const RoundStatus &rs = d.roundStatus;
    // Offered as loading offers it...
    if (rs.currentRound > 0 || rs.nationalTeamFormat == 1 || (h.pairingOnEnrollment == 0 && d.playerCount() > 0) ||
        (h.pairingOnEnrollment == 1 && !d.preRegistrations.isEmpty()) || rs.draftPods == 1 || h.teamEvent == 1 ||
        h.tiebreakerSystem > 1 || h.ukScoring == 1 || h.singleElimination || h.alternateScoring == 1)
        return false;
    // ... and accepted as its click accepts it.
    return rs.roundsCompleted == 0 && rs.resultsRound == 0;
}

void TournamentSetup::refuseWaiting(int number, const QString &text, int setting)
{
    m_questions.beep();
    tell(number, text + CR + OvertakenWork::settingOvertaken(m_message(setting).trimmed(), m_japanese),
         Questions::Icon::Exclamation);
}

bool TournamentSetup::waitingTogglesStillApply()
{
    const RoundStatus &rs = m_session.data().roundStatus;
    m_deleteResults = false;
    if (m_enrollmentFlip && isChanged(B::PairingOnEnrollment) && !allowsPairingOnEnrollmentChange()) {
        refuseWaiting(1042, m_message(1042), 275);
        takeBack(m_enrollmentFlip, T::PairingOnEnrollment);
        return false;
    }
    // Made sanctioned while no round was completed, and one completed
    // meanwhile: the match points it implies would no longer fit the rounds
    // scored with game points.
    if (m_sanctionedFlip && isYes(B::Sanctioned) && changesScoringTooLate()) {
        refuseWaiting(296, m_message(296) + CR + m_message(298), 291);
        takeBack(m_sanctionedFlip, T::Sanctioned);
        return false;
    }
    if (!m_conversionFlip || !isChanged(B::PointConversion))
        return typedPointsStillApply();
    if (rs.roundsCompleted >= 1) {
        refuseWaiting(296, m_message(296) + CR + m_message(298), 276);
        takeBack(m_conversionFlip, T::PointConversion);
        return false;
    }
    if (rs.currentRound > 1) {
        refuseWaiting(304, m_message(304), 276);
        takeBack(m_conversionFlip, T::PointConversion);
        return false;
    }
    if (rs.currentRound == 1 && rs.resultsRound == 1) {
        // Results were entered after the toggle: its question is asked now,
        // and the results go with the save that changes the scoring system.
        m_questions.beep();
        const QString question = m_message(3) + CR + m_message(299) + CR + CR + m_message(300);
        if (ask(3, question, Questions::Icon::Question, Questions::Buttons::OkCancel, m_message(301)) !=
            Questions::Answer::Ok) {
            takeBack(m_conversionFlip, T::PointConversion);
            return false;
        }
        if (!resultsGoWithTheSave(302))
            return false;
    }
    return true;
}

bool TournamentSetup::resultsGoWithTheSave(int notice)
{
    // The results windows go first, each saving what it holds: one that
    // stays keeps the results, and the save stops.
    m_session.requestUnload({QStringLiteral("frmResult"), QStringLiteral("frmResult3")});
    if (!m_session.mayLetGo())
        return false;
    m_deleteResults = m_session.data().roundStatus.resultsRound >= 1;
    m_deletedNotice = notice;
    return true;
}

bool TournamentSetup::typedPointsStillApply()
{
    const RoundStatus &rs = m_session.data().roundStatus;
    const TournamentHeader &h = m_header;
    // A sanctioned tournament's save sets its point values itself.
    if (h.sanctioned == 1)
        return true;
    // The boxes of the points that score, first: a changed one names the
    // change by its label (278 to 283, in the boxes' order).
    const Box matchFirst[] = {B::MatchWin, B::MatchDraw, B::MatchLoss, B::GameWin, B::GameDraw, B::GameLoss};
    const Box *order = h.matchPointSystem == 1 ? std::begin(matchFirst) : std::begin(PointBoxes);
    const Box *typed = std::find_if(order, order + 6, [this](Box b) { return isChanged(b); });
    if (typed == order + 6)
        return true;
    const int label = 278 + int(*typed) - int(B::GameWin);
    // Once a round is completed the point values stay (the boxes lock).
    if (rs.roundsCompleted > 0) {
        refuseWaiting(309, m_message(309), label);
        takeBackPoints();
        return false;
    }
    if (rs.currentRound == 1 && rs.resultsRound == 0)
        return true;
    if (h.matchPointSystem == 1 && rs.currentRound == 1 && rs.resultsRound >= 1) {
        // Results were entered after the boxes were typed: the click's
        // question is asked now, and the results go with the save.
        const QString question = m_message(3) + CR + m_message(306);
        if (ask(3, question, Questions::Icon::Exclamation, Questions::Buttons::OkCancel, m_message(307)) !=
            Questions::Answer::Ok) {
            takeBackPoints();
            return false;
        }
        return resultsGoWithTheSave(308);
    }
    if (rs.currentRound >= 1 && h.matchPointSystem == 1) {
        refuseWaiting(309, m_message(309), label);
        takeBackPoints();
        return false;
    }
    return true;
}

void TournamentSetup::takeBackPoints()
{
    const Rows loaded = loadedFromRecords();
    for (Box b : PointBoxes) {
        const std::size_t i = std::size_t(b);
        m_boxes[i] = loaded.boxes[i];
        m_recordTexts[i] = loaded.boxes[i].text;
    }
}

} // namespace scv
