/*
 * Backs a tournament setup page: it turns the session's header into rows of boxes and toggles and
 * carries the user's changes back. Construction copies the header, fills the boxes from that copy
 * and snapshots their texts, so later edits can be told from what the records held. Some toggles
 * change just the boxes and the working copy, and cancel() drops their header changes; others
 * write through writeAtOnce(), which puts the records back if the save is refused. When the
 * records change underneath, followRecords() merges the pending edits onto the new header.
 */
#include "session/TournamentSetup.h"

#include "common/CountryTable.h"
#include "common/EventFormats.h"
#include "files/TournamentRecords.h"
#include "session/ProgramContext.h"
#include "session/RoundBookkeeping.h"
#include "session/TournamentSession.h"
#include "session/TournamentSetupValues.h"

#include <QRegularExpression>
#include <algorithm>

namespace scv {

namespace {

using namespace setupvalues;
using B = TournamentSetup::Box;
using T = TournamentSetup::Toggle;

// Game and match boxes are kept as separate groups because the scoring in use decides which group
// is shown, locked or given values; a switch between game and match points treats them in opposite
// ways.
const B GameBoxes[] = {B::GameWin, B::GameDraw, B::GameLoss};
const B MatchBoxes[] = {B::MatchWin, B::MatchDraw, B::MatchLoss};

} // namespace

// The order of steps matters. The message function must be in place before load(), which asks it
// for texts, and the box texts are snapshotted before takeOrganisersCountry(), so a country that
// could not be saved still differs from what the records hold.
TournamentSetup::TournamentSetup(TournamentSession &session, Questions &questions, Texts texts)
    : m_session(session), m_questions(questions), m_message(std::move(texts.message)),
      m_menuCaption(std::move(texts.menuCaption)), m_japanese(texts.japanese)
{
    m_toggles.fill(true);
    // Both start equal. m_header takes the edits while m_base stays as the records were, which
    // lets cancel() go back and followRecords() work out which fields Setup changed.
    m_base = m_header = savedHeader();
    load();
    for (int b = 0; b < BoxCount; ++b)
        m_recordTexts[std::size_t(b)] = m_boxes[std::size_t(b)].text;
    takeOrganisersCountry();
}

// Returns the session's own header by reference, not a copy, so its values move as soon as
// something writes to the records. Code that needs the earlier state must copy it first.
const TournamentHeader &TournamentSetup::savedHeader() const
{
    return m_session.data().header;
}

QString TournamentSetup::yes() const
{
    return m_message(178);
}

QString TournamentSetup::no() const
{
    return m_message(179);
}

// The answer is read from the displayed text, so yes/no rows must be filled with exactly the texts
// that yes() and no() return, or the comparison fails.
bool TournamentSetup::isYes(Box b) const
{
    return box(b).text == yes();
}

// Compares the records, not the working copy, so an unsaved change to the number of rounds has no
// effect here. With 5 rounds, 4 completed gives false and 5 gives true; 0 rounds with none
// completed also gives true.
bool TournamentSetup::isTournamentOver() const
{
    return m_session.data().roundStatus.roundsCompleted == m_session.data().header.rounds;
}

// Both flags must be set in the records; a team event with another format value follows the
// ordinary scoring branches in load().
bool TournamentSetup::isNationalTeamEvent() const
{
    const TournamentData &d = m_session.data();
    return d.roundStatus.nationalTeamFormat == 1 && d.header.teamEvent == 1;
}

// The system already in the header is both an input to the lookup and the fallback. If the header
// holds 3 and the lookup gives 1, 3 stays; if the lookup gives 2, 2 is taken; if the header holds
// 1 and the lookup gives 0, the result is 0.
int TournamentSetup::tiebreakerSystemFromFormat(const TournamentHeader &h) const
{
    const int system = tiebreakerSystemForFormat(h.formatCode, h.tiebreakerSystem, h.singleElimination);
    // Kept on purpose: tiebreaker points and points difference are never
    // turned into win percentage by a setup whose format names no system.
    if (system < 2 && h.tiebreakerSystem >= 2)
        return h.tiebreakerSystem;
    return system;
}

Questions::Answer TournamentSetup::ask(int number, const QString &text, Questions::Icon icon,
                                       Questions::Buttons buttons, const QString &title)
{
    return m_questions.message(number, text, icon, buttons, title);
}

void TournamentSetup::tell(int number, const QString &text, Questions::Icon icon)
{
    m_questions.message(number, text, icon, Questions::Buttons::Ok);
}

// While m_unit is set the message is queued in m_onceWritten with its number and icon instead of
// being shown, so no message box opens in the middle of the write. Without a unit it is told
// immediately.
void TournamentSetup::tellOnceWritten(int number, const QString &text, Questions::Icon icon)
{
    if (!m_unit) {
        tell(number, text, icon);
        return;
    }
    m_onceWritten.append({number, text, icon});
}

// Hands the saved flag straight back, so a caller can show the failure and return the result in
// one statement. The detail text matters only when saved is false.
bool TournamentSetup::report(bool saved, const QString &detail)
{
    if (!saved)
        tell(0, detail, Questions::Icon::Critical);
    return saved;
}

QString TournamentSetup::notSaved(const Failure &failure) const
{
    return m_session.notSavedText(failure);
}

// Runs the change and commits it as one unit; true means that both succeeded. On failure the whole
// tournament data returns to its earlier state and the user is told why, so callers need no undo
// of their own for the records. Anything a caller changed outside the records, such as a box or
// m_header, is not rolled back.
bool TournamentSetup::writeAtOnce(const std::function<Status()> &change)
{
    // The records share their tables with this copy until the change makes
    // its own.
    const TournamentData before = m_session.data();
    Status saved = Status::success();
    {
        // The inner braces end the unit's life before the records are put back and before the
        // failure message opens, so neither happens while the unit still exists.
        SaveUnit unit(m_session);
        saved = change();
        if (saved)
            saved = unit.commit();
    }
    if (saved)
        return true;
    // The old data is assigned into the existing object, so references that callers took from
    // mutableData() before the write still refer to the restored records. The signal follows the
    // restore, so listeners read the old values and not the failed ones.
    m_session.mutableData() = before;
    emit m_session.dataChanged();
    m_questions.beep();
    tell(0, notSaved(saved.failure()), Questions::Icon::Critical);
    return false;
}

bool TournamentSetup::saveHeader()
{
    const Status saved = m_session.saveHeader();
    return report(saved.ok(), saved ? QString() : saved.failure().detail);
}

void TournamentSetup::setMenu(const char *item, bool visible)
{
    m_session.setMenuItemVisible(QString::fromLatin1(item), visible);
}

// ---------------------------------------------------------------- loading

void TournamentSetup::load()
{
    const TournamentData &d = m_session.data();
    // h is Setup's working copy, while d and rs are the session's live data. Switching off
    // coverageFiles further down therefore leaves the records untouched until a save.
    TournamentHeader &h = m_header;
    const RoundStatus &rs = d.roundStatus;
    const bool team = h.teamEvent == 1;
    const bool elimination = h.singleElimination;

    // 1. Default country (the organiser's is offered afterwards).
    const QString country = h.defaultCountry.toString();
    // A value of fewer than two characters counts as no country and leaves the box as it is.
    // Longer values are cut to three characters and then trimmed, so "DK  " becomes "DK".
    if (country.length() > 1)
        at(B::DefaultCountry).text = country.left(3).trimmed();
    // 2. Only the box shows the capacity for a maximum out of range: the
    // round status in memory stays what its file holds until Save and exit
    // takes the box.
    const int maxPlayers = rs.maxPlayers < 1 || rs.maxPlayers > h.playerCapacity ? h.playerCapacity : rs.maxPlayers;
    // With a capacity of 128, a stored maximum of 0 or 200 is shown as 128, while 64 is shown as
    // 64.
    at(B::MaxPlayers).text = QString::number(maxPlayers);
    at(B::Name).text = h.name;
    at(B::Rounds).text = QString::number(h.rounds);
    // The values in braces are text, visible, locked and an extra text. These rows are shown but
    // locked, because those with a toggle change through toggle() and not by typing.
    at(B::Structure) = {yes(), true, true, {}};
    at(B::Sanctioned).locked = true;
    at(B::PairingOnEnrollment) = {yesNo(h.pairingOnEnrollment == 1), true, true, {}};
    at(B::PointConversion) = {yesNo(h.matchPointSystem == 1 && !elimination), true, true, {}};
    at(B::NameOrder) = {m_message(h.nameOrder == 1 ? 985 : 984), true, true, {}};
    at(B::PrintNumbers) = {yesNo(h.printPlayerNumbers == 1), true, true, {}};
    at(B::ProFlag) = {yesNo(h.useProFlag == 1), true, true, {}};
    at(B::CountryCodes) = {yesNo(h.useCountryCodes), true, true, {}};

    // 3. Pairing on enrollment can be chosen only before anything depends on it.
    if (rs.currentRound > 0 || rs.nationalTeamFormat == 1 || (h.pairingOnEnrollment == 0 && d.playerCount() > 0) ||
        (h.pairingOnEnrollment == 1 && !d.preRegistrations.isEmpty()) || rs.draftPods == 1 || team ||
        h.tiebreakerSystem > 1)
        show(T::PairingOnEnrollment, false);

    // 4. Start table.
    if (h.tableStartsByRound) {
        const int round = rs.currentRound;
        // A round without an entry of its own falls back on the common offset. The stored number
        // counts from zero and the box from one, so an offset of 20 appears as table 21.
        const int start = d.tableStarts.contains(round) ? d.tableStarts[round] : h.tableOffset;
        at(B::StartTable).text = QString::number(start + 1);
        m_dynamic = true;
    } else {
        at(B::StartTable).text = QString::number(h.tableOffset + 1);
    }
    at(B::StartTable).locked =
        team || h.pairingOnEnrollment == 1 || h.twoRoleScoring == 1 || h.tiebreakerSystem > 1 || elimination;

    // 5. Point boxes: all locked to begin with.
    for (B b : PointBoxes)
        at(b).locked = true;
    at(B::Bye).locked = true;
    // In a national team event the points are per player, which the "x" text beside the box spells
    // out, while the bye is given for the whole team: with 3 points for a win and a team size of 4
    // the bye box shows 12.
    if (isNationalTeamEvent()) {
        const QString times = QStringLiteral("x ") + QString::number(h.teamSize);
        at(B::MatchWin) = {QString::number(h.matchWinPoints), true, false, times};
        at(B::MatchDraw) = {QString::number(h.matchDrawPoints), true, false, times};
        at(B::MatchLoss) = {QStringLiteral("0"), true, false, {}};
        setPointBoxes({B::GameWin, B::GameDraw, B::GameLoss}, {"0", "0", "0"});
        at(B::Bye).text = QString::number(h.matchWinPoints * h.teamSize);
    } else {
        // The order of these tests sets the priority: UK scoring wins over single elimination,
        // which wins over two-role scoring. The first two put fixed texts in the boxes, so the
        // point values stored in the header are not displayed.
        if (h.ukScoring == 1) {
            setPointBoxes({B::GameWin, B::GameDraw, B::GameLoss}, {"UK", "UK", "UK"});
        } else if (elimination) {
            setPointBoxes({B::GameWin, B::GameDraw, B::GameLoss}, {"0", "0", "0"});
            at(B::Rounds).locked = true;
        } else if (h.twoRoleScoring == 1) {
            for (B b : GameBoxes)
                at(b).visible = false;
            show(T::PointConversion, false);
        } else {
            at(B::GameWin).text = QString::number(h.gameWinPoints);
            at(B::GameDraw).text = QString::number(h.gameDrawPoints);
            at(B::GameLoss).text = QString::number(h.gameLossPoints);
        }
        // With match points the game boxes stay locked from the start of this step. With game
        // points they are unlocked, the match boxes disappear and the conversion toggle is
        // offered, unless a later step hides it again.
        if (h.matchPointSystem == 1) {
            if (h.ukScoring == 1) {
                setPointBoxes({B::MatchWin, B::MatchDraw, B::MatchLoss}, {"UK", "UK", "UK"});
            } else if (elimination) {
                setPointBoxes({B::MatchWin, B::MatchDraw, B::MatchLoss}, {"0", "0", "0"});
            } else if (h.twoRoleScoring == 1) {
                for (B b : MatchBoxes)
                    at(b).visible = false;
            } else {
                at(B::MatchWin).text = QString::number(h.matchWinPoints);
                at(B::MatchDraw).text = QString::number(h.matchDrawPoints);
                at(B::MatchLoss).text = QString::number(h.matchLossPoints);
            }
            show(T::PointConversion, false);
        } else {
            for (B b : GameBoxes)
                at(b).locked = false;
            for (B b : MatchBoxes)
                at(b).visible = false;
            show(T::PointConversion, true);
        }
        at(B::Bye).text = elimination ? QStringLiteral("0") : QString::number(h.byePoints);
        if (h.twoRoleScoring == 1)
            at(B::Bye).locked = false;
    }
    // 6.
    if (h.ukScoring == 1 || elimination) {
        // This must come after the point boxes, since the game point branch above may just have
        // shown the conversion toggle that is taken away here.
        show(T::PointConversion, false);
        show(T::Sanctioned, false);
        show(T::PairingOnEnrollment, false);
        at(B::EventId).locked = true;
        at(B::NumberingSystem).locked = true;
    }
    if (h.useClanCodes == 1)
        show(T::PointConversion, false);
    // Also placed after the point boxes, because it hides rows whatever the scoring branches
    // decided about them.
    if (h.alternateScoring == 1)
        hideForAlternateScoring();
    // 7.
    const QString notApplicable = m_message(1413);
    at(B::Sanctioned).text = yesNo(h.sanctioned == 1);
    at(B::EventId).text = h.sanctioned == 1 ? h.sanctioningNumber : notApplicable;
    at(B::NumberingSystem).text = h.sanctioned == 1 ? h.numberingSystem : notApplicable;
    // 8.
    if (m_japanese) {
        at(B::NameOrder).visible = false;
        show(T::NameOrder, false);
    }
    // 9. The coverage function off is Setup's change, written by its save.
    if (h.sanctioned != 1) {
        h.coverageFiles = false;
        show(T::Coverage, false);
    }
    show(T::ProFlag,
         h.sanctioned == 1 && !elimination && h.twoRoleScoring != 1 && h.ukScoring != 1 && rs.nationalTeamFormat != 1);
    if (team) {
        at(B::CountryCodes).visible = false;
        show(T::CountryCodes, false);
    }
    // 11. Once a round is completed the points stay.
    if (rs.roundsCompleted > 0) {
        show(T::PointConversion, false);
        // Runs last among the steps that touch the point boxes, so it overrides the unlocking done
        // for game points or a national team event.
        lockPointBoxes(true);
    }
    // 12.
    if (h.twoRoleScoring == 1 || elimination || h.matchPointSystem == 0 || h.tiebreakerSystem != 1 ||
        h.ukScoring == 1) {
        show(T::Coverage, false);
        h.coverageFiles = false;
    }
    // Filled only now because two of the steps above can switch coverageFiles off; set earlier,
    // the box could show yes for a function that is already off.
    at(B::Coverage) = {yesNo(h.coverageFiles), true, true, {}};
    printLabels(false);
    // 10.
    updateNote();
}

// Acts only when the tournament has no usable country and the local settings have one; both sides
// use the same test of more than one character. The header receives the upper-case form of the box
// text, so "dnk" is stored as DNK.
void TournamentSetup::takeOrganisersCountry()
{
    const QString organiser = m_session.context().localSettings.defaultCountry();
    if (m_header.defaultCountry.toString().length() > 1 || organiser.length() <= 1)
        return;
    at(B::DefaultCountry).text = organiser.left(3).trimmed();
    const FileVariant country = FileVariant::fromText(box(B::DefaultCountry).text.toUpper());
    // Set before the write and outside the records, so the rollback in writeAtOnce() does not take
    // it away when the save is refused.
    m_header.defaultCountry = country;
    // Refused, the row keeps the country for Save and exit to write.
    if (writeAtOnce([&] {
            m_session.mutableData().header.defaultCountry = country;
            return m_session.saveHeader();
        }))
        settleWritten(&TournamentHeader::defaultCountry, B::DefaultCountry);
    else
        m_offeredCountry = box(B::DefaultCountry).text;
}

// A country that takeOrganisersCountry() filled in but could not save is not the user's work, so
// it is skipped as long as the box still shows that text. Once the user types something else, the
// row is judged like the others.
bool TournamentSetup::hasUnsavedWork() const
{
    for (int b = 0; b < BoxCount; ++b) {
        const Box row = Box(b);
        if (row == B::DefaultCountry && !m_offeredCountry.isEmpty() && box(row).text == m_offeredCountry)
            continue;
        if (isChanged(row))
            return true;
    }
    return false;
}

void TournamentSetup::hideForAlternateScoring()
{
    // One game per match: no point values, and the scoring cannot change.
    for (B b : PointBoxes)
        at(b).visible = false;
    show(T::PointConversion, false);
    show(T::Sanctioned, false);
    show(T::PairingOnEnrollment, false);
}

// Boxes and texts are paired by position, and only the boxes are counted. There must be at least
// as many texts as boxes, or the iterator runs past the end of the list.
void TournamentSetup::setPointBoxes(std::initializer_list<Box> boxes, std::initializer_list<const char *> texts)
{
    auto text = texts.begin();
    for (Box b : boxes)
        at(b).text = QString::fromLatin1(*text++);
}

void TournamentSetup::lockPointBoxes(bool locked)
{
    for (B b : PointBoxes)
        at(b).locked = locked;
}

// Rebuilds the whole label list from the working header. Draft pods take the structure label ahead
// of all else. The two other paths differ: on a redraw age-modified Swiss is tested before single
// elimination, on loading after it, and tiebreaker system 2 has its own label only on loading. A
// header with both of those flags therefore gets message 1556 on a redraw and 222 on loading.
void TournamentSetup::printLabels(bool redraw)
{
    const TournamentData &d = m_session.data();
    const TournamentHeader &h = m_header;
    const bool team = h.teamEvent == 1;
    auto m = [&](int n) { return m_message(n); };
    const QString blank = QStringLiteral(" ");
    QString structure;
    if (d.roundStatus.draftPods == 1) {
        structure = (m_menuCaption ? m_menuCaption(88) : QStringLiteral("Draft Pods")) + blank;
        if (h.spreadCodes == 1)
            structure += QStringLiteral(" + Spread Code");
    } else if (redraw) {
        if (team)
            structure = m(776) + blank;
        else if (h.useClanCodes == 1)
            structure = m(1555);
        else if (h.spreadCodes == 1)
            structure = m(1272) + blank;
        else if (h.ageModifiedSwiss == 1)
            structure = m(1556);
        else if (h.singleElimination)
            structure = m(222) + blank;
        else
            structure = m(1412) + blank;
    } else if (team) {
        structure = m(776) + blank;
    } else if (h.useClanCodes == 1) {
        structure = m(1555);
    } else if (h.spreadCodes == 1) {
        structure = m(1272) + blank;
    } else if (h.singleElimination) {
        structure = m(222) + blank;
    } else if (h.ageModifiedSwiss == 1) {
        structure = m(1556);
    } else if (h.tiebreakerSystem == 2) {
        structure = m(1315) + blank;
    } else {
        structure = m(1412) + blank;
    }
    // Two-role scoring hides the match boxes even when match points count, so their labels must go
    // as well.
    const bool matchPointLabels = h.matchPointSystem == 1 && h.twoRoleScoring == 0;
    // The list has a fixed length and order. A label that does not apply becomes an empty string
    // instead of being left out, which keeps the later entries at their positions.
    m_labels = QStringList{
        m(1408) + blank,
        m(174),
        m(291),
        m(292),
        m(293),
        m(176),
        m(274),
        structure,
        m(275),
        h.alternateScoring == 1 ? QStringLiteral(" Alternate Critterfold") : m(276),
        h.twoRoleScoring == 1 ? QString() : m(278),
        h.twoRoleScoring == 1 ? QString() : m(279),
        h.twoRoleScoring == 1 ? m(764) : m(280),
        matchPointLabels ? m(281) : QString(),
        matchPointLabels ? m(282) : QString(),
        matchPointLabels ? m(283) : QString(),
        team ? m(243) : m(289),
        m(1051) + blank,
        m_japanese ? QString() : m(993),
        m(1554),
        m(1649),
        m(1662) + blank,
        team ? QString() : m(1755) + blank,
    };
}

// The note concerns game points outside single elimination and is empty otherwise. Values of 3, 1
// and 0 select message 294, any other combination 295. They come from the working header, not from
// what is typed in the boxes.
void TournamentSetup::updateNote()
{
    const TournamentHeader &h = m_header;
    m_note.clear();
    if (h.matchPointSystem == 0 && !h.singleElimination) {
        const bool validation = h.gameWinPoints == 3 && h.gameDrawPoints == 1 && h.gameLossPoints == 0;
        m_note = m_message(validation ? 294 : 295);
    }
}

// Brings the page into line after a toggle has changed the scoring in the working header. It also
// changes that header itself: coverageFiles goes off, and useProFlag is cleared where the pro flag
// no longer applies. Call it after the header fields are set, since the labels, the flag test and
// the note are worked out from them.
void TournamentSetup::redrawLabels()
{
    const TournamentData &d = m_session.data();
    TournamentHeader &h = m_header;
    // 1. An unsaved edit of the default country is lost here.
    at(B::DefaultCountry).text = h.defaultCountry.toString().left(3).trimmed();
    // 2., 3. and 6.
    printLabels(true);
    // 4.
    if (h.alternateScoring == 1)
        hideForAlternateScoring();
    // 5.
    at(B::PrintNumbers).text = yesNo(h.printPlayerNumbers == 1);
    // 7. The coverage function is off until the window is opened again.
    at(B::Coverage).text = no();
    show(T::Coverage, false);
    h.coverageFiles = false;
    // 8.
    const bool proFlag = h.sanctioned == 1 && !h.singleElimination && h.useClanCodes != 1 &&
                         h.pairingOnEnrollment != 1 && h.ageModifiedSwiss != 1 && h.twoRoleScoring != 1 &&
                         d.roundStatus.nationalTeamFormat != 1 && h.ukScoring != 1;
    show(T::ProFlag, proFlag);
    // Cleared before the box text is set, so the row cannot show yes while its toggle is hidden.
    if (!proFlag)
        h.useProFlag = 0;
    at(B::ProFlag).text = yesNo(h.useProFlag == 1);
    // 9.
    updateNote();
}

// ---------------------------------------------------------------- toggles

TournamentSetup::Outcome TournamentSetup::toggle(Toggle t)
{
    const TournamentData &d = m_session.data();
    TournamentHeader &h = m_header;
    Outcome out;
    // The cases fall into two kinds. Sanctioned, pairing on enrollment and point conversion change
    // the page and remember a flip, leaving the header to be saved later, though point conversion
    // may first delete results. The others write the header at once and update their box only if
    // that succeeded.
    switch (t) {
    case T::Sanctioned: {
        const bool wasSanctioned = box(B::Sanctioned).text != no();
        // Taken before any row is touched, because noteFlip() needs the rows as they were to
        // compare with the result.
        const Rows before = rows();
        if (wasSanctioned) {
            at(B::Sanctioned).text = no();
            const QString notApplicable = m_message(1413);
            at(B::EventId).text = notApplicable;
            at(B::NumberingSystem).text = notApplicable;
            show(T::PointConversion, h.twoRoleScoring != 1);
            lockPointBoxes(false);
            at(B::Bye).locked = false;
            h.sanctioned = 0;
        } else {
            // A sanctioned tournament counts match points: one counting
            // game points keeps them once a round is completed, as the
            // point conversion toggle keeps them (its rounds' points would
            // count twice as much as every later round's).
            if (changesScoringTooLate()) {
                // Tested before the first change, so a refusal leaves the boxes and the working
                // header exactly as they were.
                m_questions.beep();
                tell(296, m_message(296) + CR + m_message(298), Questions::Icon::Exclamation);
                return out;
            }
            // Sanctioning fixes the values: games count 0, and a match 3, 1 and 0 with a bye of 3.
            // With two-role scoring the match values, their visibility and the bye are left alone.
            setPointBoxes({B::GameWin, B::GameDraw, B::GameLoss}, {"0", "0", "0"});
            for (B b : GameBoxes)
                at(b).locked = true;
            if (h.twoRoleScoring != 1) {
                setPointBoxes({B::MatchWin, B::MatchDraw, B::MatchLoss}, {"3", "1", "0"});
                for (B b : MatchBoxes)
                    at(b).visible = true;
                at(B::Bye).text = QStringLiteral("3");
                at(B::Bye).locked = true;
            }
            for (B b : MatchBoxes)
                at(b).locked = true;
            at(B::PointConversion).text = yes();
            at(B::Sanctioned).text = yes();
            at(B::EventId).text = m_message(1341);
            at(B::PrintNumbers).visible = true;
            show(T::PointConversion, false);
            h.sanctioned = 1;
            h.matchPointSystem = 1;
            h.tiebreakerSystem = tiebreakerSystemFromFormat(h);
            h.numberingSystem = m_message(44);
            at(B::NumberingSystem).text = h.numberingSystem;
        }
        redrawLabels();
        // Noted after redrawLabels(), so the flip also covers the rows and header fields which
        // that call changes.
        noteFlip(m_sanctionedFlip, before);
        if (!wasSanctioned)
            out.focus = B::EventId;
        return out;
    }
    case T::PairingOnEnrollment:
        // These formats rule the choice out, so the click is ignored without a message. The next
        // test is for a choice that has come too late, and that one is explained to the user.
        if (d.roundStatus.draftPods == 1 || h.teamEvent == 1 || h.singleElimination)
            return out;
        if (d.roundStatus.roundsCompleted > 0 || d.roundStatus.resultsRound > 0) {
            m_questions.beep();
            tell(1042, m_message(1042), Questions::Icon::Exclamation);
            return out;
        }
        {
            const Rows before = rows();
            if (isYes(B::PairingOnEnrollment)) {
                at(B::PairingOnEnrollment).text = no();
            } else {
                at(B::PairingOnEnrollment).text = yes();
                // Table 1 is the displayed form of offset 0, because the box counts from one.
                // Turning the option off again does not bring back the earlier start table here.
                at(B::StartTable).text = QStringLiteral("1");
            }
            noteFlip(m_enrollmentFlip, before);
        }
        return out;
    case T::PointConversion:
        return togglePointConversion();
    case T::NameOrder:
        return toggleNameOrder();
    case T::PrintNumbers: {
        const int printed = h.printPlayerNumbers == 1 ? 0 : 1;
        if (writeAtOnce([&] {
                m_session.mutableData().header.printPlayerNumbers = printed;
                return m_session.saveHeader();
            })) {
            // Updated only after the write went through, so a refused save leaves the box agreeing
            // with the records.
            at(B::PrintNumbers).text = yesNo(printed == 1);
            settleWritten(&TournamentHeader::printPlayerNumbers, B::PrintNumbers);
        }
        return out;
    }
    case T::Coverage: {
        m_session.requestUnload({QStringLiteral("frmQuenmoor")});
        const bool coverage = !h.coverageFiles;
        if (writeAtOnce([&] {
                m_session.mutableData().header.coverageFiles = coverage;
                return m_session.saveHeader();
            })) {
            setMenu("mnu_mqmf", coverage);
            at(B::Coverage).text = yesNo(coverage);
            settleWritten(&TournamentHeader::coverageFiles, B::Coverage);
        }
        return out;
    }
    case T::ProFlag:
        return toggleProFlag();
    case T::CountryCodes:
        return toggleCountryCodes();
    }
    return out;
}

// Reads the saved header on purpose: the working copy may already say match points from an unsaved
// toggle, while the completed rounds were counted under the saved system. Saved game points with
// one round completed gives true; saved match points gives false however many rounds are done.
bool TournamentSetup::changesScoringTooLate() const
{
    return savedHeader().matchPointSystem != 1 && m_session.data().roundStatus.roundsCompleted >= 1;
}

// The guards run from firm to negotiable. Sanctioned match points give just a beep, and a
// completed round is refused with a reason. Results in an unfinished first round may be deleted
// after a question, and a current round above 1 is refused. Round 1 without results, or no round
// at all, goes straight to the switch.
TournamentSetup::Outcome TournamentSetup::togglePointConversion()
{
    const TournamentData &d = m_session.data();
    TournamentHeader &h = m_header;
    const RoundStatus &rs = d.roundStatus;
    if (h.sanctioned == 1 && h.matchPointSystem == 1) {
        m_questions.beep();
        return {};
    }
    if (rs.roundsCompleted >= 1) {
        m_questions.beep();
        tell(296, m_message(296) + CR + m_message(298), Questions::Icon::Exclamation);
        return {};
    }
    if (rs.currentRound == 1 && rs.roundsCompleted == 0 && rs.resultsRound == 1) {
        m_questions.beep();
        const QString question = m_message(3) + CR + m_message(299) + CR + CR + m_message(300);
        if (ask(3, question, Questions::Icon::Question, Questions::Buttons::OkCancel, m_message(301)) !=
            Questions::Answer::Ok)
            return {};
        // The results windows go first, each saving what it holds: refused,
        // a window stays with it, the results stay too, and the refusal is
        // told once. Then the round's results go, with the match tables and
        // schedules that no longer hold them; the scoring system follows.
        m_session.requestUnload({QStringLiteral("frmResult"), QStringLiteral("frmResult3")});
        if (!m_session.mayLetGo())
            return {};
        // The deletion comes before any box or header field changes, so a failure leaves Setup as
        // it was. It acts on the records at once, and cancel() does not bring the results back.
        const Status deleted = m_session.bookkeeping().deleteCurrentResults();
        if (!deleted) {
            tell(0, notSaved(deleted.failure()), Questions::Icon::Exclamation);
            return {};
        }
        tell(302, m_message(302), Questions::Icon::Information);
    } else if (rs.currentRound > 1) {
        m_questions.beep();
        tell(304, m_message(304), Questions::Icon::Exclamation);
        return {};
    }
    // Taken after the last point where the toggle can be refused, so a flip is noted only for a
    // switch that really happens.
    const Rows before = rows();
    if (isYes(B::PointConversion)) {
        at(B::PointConversion).text = no();
        h.matchPointSystem = 0;
        h.tiebreakerSystem = 0;
        h.ukScoring = 0;
        setPointBoxes({B::GameWin, B::GameDraw, B::GameLoss}, {"3", "1", "0"});
        // Keeps the text just set but resets the rest of the row: visible, unlocked and without
        // the extra text.
        for (B b : GameBoxes)
            at(b) = {at(b).text, true, false, {}};
        setPointBoxes({B::MatchWin, B::MatchDraw, B::MatchLoss}, {"0", "0", "0"});
        for (B b : MatchBoxes)
            at(b).visible = false;
    } else {
        at(B::PointConversion).text = yes();
        if (d.roundStatus.resultsRound == 0)
            for (B b : GameBoxes)
                at(b).locked = false;
        for (B b : PointBoxes)
            at(b).visible = true;
        h.matchPointSystem = 1;
        h.ukScoring = 0;
        // The working header's own tiebreaker system goes into this call, so a value of 2 or more
        // can survive the switch; see tiebreakerSystemFromFormat().
        h.tiebreakerSystem = tiebreakerSystemFromFormat(h);
        setPointBoxes({B::GameWin, B::GameDraw, B::GameLoss}, {"0", "0", "0"});
        setPointBoxes({B::MatchWin, B::MatchDraw, B::MatchLoss}, {"3", "1", "0"});
        at(B::Bye).text = QStringLiteral("3");
    }
    redrawLabels();
    noteFlip(m_conversionFlip, before);
    return {};
}

TournamentSetup::Outcome TournamentSetup::toggleNameOrder()
{
    if (m_japanese)
        return {};
    TournamentData &d = m_session.mutableData();
    m_session.requestUnload({QStringLiteral("frmSpillere"), QStringLiteral("vis_sp"), QStringLiteral("frmSpildisk")});
    const bool lastFirst = m_header.nameOrder != 1;
    // Builds "Last, First" or "First Last". An empty name or a single space counts as missing, and
    // the other part then stands alone without comma or space. The result is cut to 28 characters
    // after joining, so a long first part can push out the second.
    auto displayName = [lastFirst](const QString &first, const QString &last) {
        const auto missing = [](const QString &text) { return text.isEmpty() || text == QStringLiteral(" "); };
        QString name;
        if (lastFirst)
            name = missing(last) ? first : last + QStringLiteral(", ") + first;
        else
            name = missing(first) ? last : first + QLatin1Char(' ') + last;
        return name.left(28);
    };
    const bool written = writeAtOnce([&] {
        for (PlayerRecord &p : d.players)
            p.displayName = displayName(p.firstName, p.lastName);
        for (PreRegistration &p : d.preRegistrations)
            p.displayName = displayName(p.firstName, p.lastName);
        d.header.nameOrder = lastFirst ? 1 : 0;
        // Each save that applies is attempted even if an earlier one failed, and the first failure
        // is the one reported. Any failure makes writeAtOnce() restore the names and the header
        // together. Empty lists are not saved.
        Status saved = Status::success();
        if (d.playerCount() > 0)
            saved.keepFirstFailure(m_session.savePlayers());
        if (!d.preRegistrations.isEmpty())
            saved.keepFirstFailure(m_session.savePreRegistrations());
        saved.keepFirstFailure(m_session.saveHeader());
        return saved;
    });
    if (written) {
        // Left until the write has succeeded, so the reload takes place with the new names already
        // stored.
        if (!m_session.data().preRegistrations.isEmpty())
            m_session.reloadPreRegistrations();
        at(B::NameOrder).text = m_message(lastFirst ? 985 : 984);
        settleWritten(&TournamentHeader::nameOrder, B::NameOrder);
    }
    return {};
}

TournamentSetup::Outcome TournamentSetup::toggleProFlag()
{
    TournamentData &d = m_session.mutableData();
    const bool team = m_header.teamEvent == 1;
    QStringList windows = {QStringLiteral("frmSpillere"), QStringLiteral("frmSpildisk"), QStringLiteral("vis_sp")};
    if (team)
        windows << QStringLiteral("frmTeam3");
    m_session.requestUnload(windows);
    const bool turnedOn = m_header.useProFlag != 1;
    const bool written = writeAtOnce([&] {
        Status saved = Status::success();
        d.header.useProFlag = turnedOn ? 1 : 0;
        // Player flags are touched only when the function is turned on outside a team event: -1
        // and 0 become 0, while 1 and 5 become 1. Turning it off leaves them unchanged.
        if (turnedOn && !team && d.playerCount() > 0) {
            // Every pro flag becomes 0 or 1; age groups and seats stay as they are.
            for (PlayerRecord &p : d.players)
                p.proFlag = p.proFlag < 1 ? 0 : 1;
            saved.keepFirstFailure(m_session.savePlayers());
        }
        saved.keepFirstFailure(m_session.saveHeader());
        return saved;
    });
    if (written && !turnedOn) {
        for (const char *item :
             {"mnu_visStilA", "pmnu_StilA", "mnu_upr", "mnu_flag", "pmnu_flag", "mnu_pflag", "pmnu_pflag"})
            setMenu(item, false);
    } else if (written) {
        // Turning off hides all seven items, but turning on restores only those that fit. The flag
        // items need an event without teams, and the pflag items and mnu_upr are shown only before
        // round one.
        const bool beforeRoundOne = d.roundStatus.currentRound == 0;
        setMenu("mnu_visStilA", true);
        setMenu("pmnu_StilA", true);
        if (!team) {
            setMenu("mnu_flag", true);
            setMenu("pmnu_flag", true);
        }
        if (beforeRoundOne) {
            setMenu("mnu_pflag", true);
            setMenu("pmnu_pflag", true);
            setMenu("mnu_upr", true);
        }
    }
    if (written) {
        at(B::ProFlag).text = yesNo(turnedOn);
        settleWritten(&TournamentHeader::useProFlag, B::ProFlag);
        m_session.refreshStatus();
    }
    return {};
}

TournamentSetup::Outcome TournamentSetup::toggleCountryCodes()
{
    m_session.requestUnload({QStringLiteral("frmSpillere"), QStringLiteral("frmSpildisk")});
    const char *items[] = {"mnu_cc", "pmnu_cc", "pmnu_pcc", "mnu_vprereg(3)"};
    const bool turnedOn = !m_header.useCountryCodes;
    // Turning the codes on needs a default country of at least two characters. The box is tested,
    // not the header, so a country typed but not yet saved is enough. On refusal the outcome names
    // that box so the focus can go there; turning the codes off has no such condition.
    if (turnedOn && box(B::DefaultCountry).text.trimmed().length() < 2) {
        m_questions.beep();
        return {B::DefaultCountry, false, false};
    }
    if (writeAtOnce([&] {
            m_session.mutableData().header.useCountryCodes = turnedOn;
            return m_session.saveHeader();
        })) {
        for (const char *item : items)
            setMenu(item, turnedOn);
        at(B::CountryCodes).text = yesNo(turnedOn);
        settleWritten(&TournamentHeader::useCountryCodes, B::CountryCodes);
    }
    return {};
}

// The order of the tests decides the outcome. In round 1 without results the click passes, and a
// sanctioned event refuses it with a beep unless it is a national team event. Match points with
// results in an unfinished first round lead to the offer to delete them, and other rounds under
// match points are refused with message 309. Unsanctioned game points pass.
TournamentSetup::Outcome TournamentSetup::pointBoxClicked()
{
    const TournamentData &d = m_session.data();
    const TournamentHeader &h = m_header;
    const RoundStatus &rs = d.roundStatus;
    if (rs.currentRound == 1 && rs.resultsRound == 0)
        return {};
    if (h.sanctioned == 1) {
        if (isNationalTeamEvent())
            return {};
        m_questions.beep();
        return {std::nullopt, true, false};
    }
    if (h.matchPointSystem == 1 && rs.currentRound == 1 && rs.roundsCompleted == 0 && rs.resultsRound >= 1) {
        const QString question = m_message(3) + CR + m_message(306);
        if (ask(3, question, Questions::Icon::Exclamation, Questions::Buttons::OkCancel, m_message(307)) ==
            Questions::Answer::Ok) {
            const Status deleted = m_session.bookkeeping().deleteCurrentResults();
            if (deleted)
                tell(308, m_message(308), Questions::Icon::Information);
            else
                tell(0, notSaved(deleted.failure()), Questions::Icon::Exclamation);
        }
        return {};
    }
    if (rs.currentRound >= 1 && h.matchPointSystem == 1) {
        m_questions.beep();
        tell(309, m_message(309), Questions::Icon::Exclamation);
        return {std::nullopt, true, false};
    }
    return {};
}

// Covers the header and the remembered flips; toggles that wrote at once stay written, and the box
// texts are not reset here.
void TournamentSetup::cancel()
{
    // The records never held what was not written: dropping Setup's copy is all.
    m_header = m_base;
    m_enrollmentFlip.reset();
    m_conversionFlip.reset();
    m_sanctionedFlip.reset();
}

// Merges three states: the header Setup started from, Setup's own copy and the records as they are
// now. If rounds were 5 at the start and the records now say 6, an untouched field becomes 6,
// while one that Setup set to 7 stays 7.
void TournamentSetup::followRecords()
{
    if (!m_session.isOpen())
        return;
    const Rows loaded = loadedFromRecords();
    const TournamentHeader mine = m_header;
    // What Setup changed stays, laid onto the header as it is now.
    m_header = savedHeader();
    // Needs the old m_base to see which fields Setup changed, so m_base may move to the new header
    // only after this call.
    applyChangedFields(HeaderLayout, m_base, mine, m_header);
    m_base = savedHeader();
    for (int b = 0; b < BoxCount; ++b) {
        // An edited row keeps both its text and its old snapshot, so it still counts as changed.
        // The other rows take the new text in the box and the snapshot together; updating just one
        // would make them look edited.
        if (isChanged(B(b)))
            continue;
        at(B(b)).text = loaded.boxes[std::size_t(b)].text;
        m_recordTexts[std::size_t(b)] = loaded.boxes[std::size_t(b)].text;
    }
}

TournamentSetup::Outcome TournamentSetup::offerPasswordItem()
{
    if (m_session.menus().isVisible(QStringLiteral("mnu_pw")))
        return {};
    const QString question = m_session.context().language == 2
                                 ? QStringLiteral("ZRLSE パスワードのメニュー項目を表示しますか？")
                                 : QStringLiteral("Do you wish to make the ZRLSE password menu item visible?");
    // No is passed as the default, and anything other than Yes leaves the item hidden.
    if (m_questions.message(0, question, Questions::Icon::Question, Questions::Buttons::YesNo, {},
                            Questions::Answer::No) != Questions::Answer::Yes)
        return {};
    setMenu("mnu_pw", true);
    // Said in words where the item now is (the item's caption and its
    // menu's, as the menus show them).
    const auto caption = [this](int number, const QString &english) {
        QString text = m_menuCaption ? m_menuCaption(number) : english;
        // The bracketed shortcut must go before the bare ampersand. "Name(&N)" becomes "Name";
        // with the ampersand removed first, the pattern would no longer match and "(N)" would be
        // left behind. A caption such as "&Perform" is handled by the second step.
        text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
        return text.remove(QLatin1Char('&')).trimmed();
    };
    const QString item = caption(105, QStringLiteral("ZRL Special Editor Password"));
    const QString menu = caption(34, QStringLiteral("Perform"));
    tell(0,
         m_session.context().language == 2
             ? QStringLiteral("「%1」を%2メニューに表示しました。").arg(item, menu)
             : QStringLiteral("The item \"%1\" is now shown in the %2 menu.").arg(item, menu),
         Questions::Icon::Information);
    return {std::nullopt, false, true};
}

} // namespace scv
