// Saving the tournament setup: the checks of Save and exit and what they write.

#include "common/ClosingStops.h"
#include "common/CountryTable.h"
#include "common/EventFormats.h"
#include "common/SavedMeanwhile.h"
#include "files/FileUnit.h"
#include "files/TournamentRecords.h"
#include "session/ProgramContext.h"
#include "session/RoundBookkeeping.h"
#include "session/TournamentSession.h"
#include "session/TournamentSetup.h"
#include "session/TournamentSetupValues.h"

#include <algorithm>
#include <utility>

namespace scv {

namespace {

using namespace setupvalues;
using B = TournamentSetup::Box;

} // namespace

std::optional<TournamentSetup::Box> TournamentSetup::settleSavedMeanwhile()
{
    const Rows loaded = loadedFromRecords();
    QList<Box> boxes;
    QList<SavedMeanwhile::Field> fields;
    for (int b = 0; b < BoxCount; ++b) {
        const std::size_t i = std::size_t(b);
        const QString &now = loaded.boxes[i].text;
        // Only a row the organiser typed in: not what a waiting toggle
        // changed (checked again on its own), nor the organiser's default
        // country offered.
        const bool flipped =
            (m_enrollmentFlip && !(m_enrollmentFlip->before.boxes[i] == m_enrollmentFlip->after.boxes[i])) ||
            (m_conversionFlip && !(m_conversionFlip->before.boxes[i] == m_conversionFlip->after.boxes[i]));
        const bool offered =
            Box(b) == Box::DefaultCountry && !m_offeredCountry.isEmpty() && m_boxes[i].text == m_offeredCountry;
        if (!isChanged(Box(b)) || flipped || offered || now == m_recordTexts[i] || now == m_boxes[i].text)
            continue;
        QString caption = b < m_labels.size() ? m_labels[b].trimmed() : QString();
        while (caption.endsWith(u':'))
            caption = caption.chopped(1).trimmed();
        boxes << Box(b);
        fields << SavedMeanwhile::Field{caption, now, m_boxes[i].text};
    }
    const SavedMeanwhile::Choice choice = SavedMeanwhile::ask(m_questions, fields, m_japanese);
    if (choice == SavedMeanwhile::Choice::Stop)
        return boxes.isEmpty() ? Box::Name : boxes.constFirst();
    for (const Box b : std::as_const(boxes)) {
        const std::size_t i = std::size_t(b);
        // Yes: the typing is now taken to change what the other window
        // saved; No: the row shows it, as saved, and nothing of it is written.
        m_recordTexts[i] = loaded.boxes[i].text;
        if (choice == SavedMeanwhile::Choice::Keep)
            m_boxes[i].text = loaded.boxes[i].text;
    }
    return std::nullopt;
}

// Every file the steps change is gathered and written at the end as one
// unit: a failed write puts every record back and says so, and "Setup
// saved" comes only once everything is written. A step that stops writes
// nothing and puts the records back as they are saved (a pairing deleted on
// the way stands, written by a unit of its own): the rows keep what was
// typed and toggled, so the next Save and exit takes it all again. Steps
// that leave the records as they were write nothing (the files already hold
// them, and a folder that takes no writes does not refuse such a save); the
// organiser's request is carried out all the same.
TournamentSetup::Outcome TournamentSetup::save()
{
    m_partSaved = false;
    if (!isAnythingChanged()) {
        // Nothing typed or toggled: the values the steps would derive from
        // the rows are the records' own business, and nothing is written.
        // The question of a tournament over comes first all the same.
        if (isTournamentOver()) {
            const QString text = m_message(261) + CR + m_message(262) + CR + m_message(263) + CR + m_message(264);
            if (ask(261, text, Questions::Icon::Information, Questions::Buttons::OkCancel) != Questions::Answer::Ok)
                return {};
        }
        m_base = m_header = savedHeader();
        tell(272, m_message(272), Questions::Icon::Information);
        m_session.showStatus();
        return {std::nullopt, false, true};
    }
    // What another window saved after it was typed here is not replaced
    // without a word: the organiser chooses.
    if (const std::optional<Box> stop = settleSavedMeanwhile())
        return {*stop};
    // A toggle clicked before the tournament went on in another window is
    // checked again as its click would check it now.
    if (!waitingTogglesStillApply())
        return {};
    beginUnit();
    bool completed = false;
    const Outcome outcome = saveSteps(completed);
    m_deleteResults = false;
    if (!completed) {
        dropUnit();
        return outcome;
    }
    const bool changed = !m_change->changesNothing();
    if (changed && !endUnit()) {
        if (!m_endsAsSaved)
            return {};
        // Left unfinished so that the next opening gives the files what
        // Setup saved (as just told): the rows are settled as saved and
        // Setup leaves as after its save, holding nothing that a closing
        // would call unsaved.
        settleAsSaved();
        return {std::nullopt, false, true};
    }
    if (!changed)
        dropUnchangedUnit();
    settleAsSaved();
    // 18.
    tell(272, m_message(272), Questions::Icon::Information);
    if (!changed && !m_partSaved) {
        // Nothing the results or standings windows show has changed.
        m_session.showStatus();
        return {std::nullopt, false, true};
    }
    // 19. Results and standings windows are rebuilt from the new settings.
    m_session.requestUnload({QStringLiteral("frmResult"), QStringLiteral("frmResult2"), QStringLiteral("frmResult3"),
                             QStringLiteral("frmResult4"), QStringLiteral("frmTieOpt"), QStringLiteral("frmStilling"),
                             QStringLiteral("frmTie1"), QStringLiteral("frmTie2")});
    m_session.refreshStatus();
    return {std::nullopt, false, true};
}

void TournamentSetup::settleAsSaved()
{
    m_base = m_header = savedHeader();
    for (int b = 0; b < BoxCount; ++b)
        settleRow(Box(b));
    m_offeredCountry.clear();
    m_enrollmentFlip.reset();
    m_conversionFlip.reset();
    m_sanctionedFlip.reset();
}

bool TournamentSetup::isAnythingChanged() const
{
    if (!(m_header == m_base))
        return true;
    for (int b = 0; b < BoxCount; ++b) {
        if (isChanged(Box(b)))
            return true;
    }
    return false;
}

void TournamentSetup::beginUnit()
{
    m_change.emplace(m_session);
    m_unit.emplace(m_session);
}

void TournamentSetup::dropUnit()
{
    m_unit.reset();
    m_onceWritten.clear();
    if (!m_change)
        return;
    m_change->restore();
    m_change.reset();
    if (m_partSaved) {
        // A pairing deleted on the way was written with what the records
        // held then, the steps before it included: the header and the
        // players' maximum go back to what the files hold.
        TournamentData &d = m_session.mutableData();
        LoadOptions options;
        options.writeBack = false;
        (void)m_session.files().readHeader(d, options);
        if (const Result<RoundStatus> status = m_session.files().readRoundStatus(d.files.roundStatus))
            d.roundStatus.maxPlayers = status.value().maxPlayers;
    }
    emit m_session.dataChanged();
}

void TournamentSetup::dropUnchangedUnit()
{
    // What was gathered would write the files as they are: it goes unwritten.
    m_unit.reset();
    m_change.reset();
    m_onceWritten.clear();
}

bool TournamentSetup::endUnit()
{
    const Status written = m_unit->commit();
    m_unit.reset();
    m_endsAsSaved = !written && written.failure().unfinishedSave && written.failure().endsAsSaved.value_or(false);
    const QList<Notice> notices = std::exchange(m_onceWritten, {});
    if (written) {
        m_partSaved = true;
        for (const Notice &notice : notices)
            tell(notice.number, notice.text, notice.icon);
    } else {
        m_change->restore();
        emit m_session.dataChanged();
        // A pairing deleted on the way was written by a unit of its own and stands.
        tell(0, m_session.notSavedText(written.failure(), m_partSaved), Questions::Icon::Critical);
    }
    m_change.reset();
    return written.ok();
}

TournamentSetup::Outcome TournamentSetup::saveSteps(bool &completed)
{
    TournamentData &d = m_session.mutableData();
    TournamentHeader &h = d.header;
    RoundStatus &rs = d.roundStatus;
    auto stopAt = [](Box b) { return Outcome{b, false, false}; };
    // What the toggles changed, laid onto the header as it is now: every
    // other field keeps what the records hold, whoever saved it.
    applyChangedFields(HeaderLayout, m_base, m_header, h);
    // 1.
    if (isTournamentOver()) {
        const QString text = m_message(261) + CR + m_message(262) + CR + m_message(263) + CR + m_message(264);
        if (ask(261, text, Questions::Icon::Information, Questions::Buttons::OkCancel) != Questions::Answer::Ok)
            return {};
    }
    // 2. A box that was empty on opening and is empty still (the tournament
    // has no default country, nor has the organiser) is no reason to refuse
    // the save of something else; the tournament keeps no default country.
    const QString country = box(B::DefaultCountry).text.trimmed();
    at(B::DefaultCountry).text = country;
    const bool leftEmpty = country.isEmpty() && h.defaultCountry.toString().trimmed().isEmpty();
    if (!leftEmpty) {
        if (country.length() != 2 || !isCountryCode(country.toUpper())) {
            m_questions.beep();
            tell(137, m_message(137), Questions::Icon::Exclamation);
            return stopAt(B::DefaultCountry);
        }
        h.defaultCountry = FileVariant::fromText(country.toUpper());
    }
    // 3. A number outside 1 to the capacity is refused with the range, not
    // silently replaced by the capacity.
    int maxPlayers = 0;
    if (!readWholeNumber(box(B::MaxPlayers).text, &maxPlayers) || maxPlayers <= 0 || maxPlayers > h.playerCapacity) {
        m_questions.beep();
        tell(176, rangeText(176, 1, h.playerCapacity), Questions::Icon::Exclamation);
        return stopAt(B::MaxPlayers);
    }
    rs.maxPlayers = maxPlayers;
    at(B::MaxPlayers).text = QString::number(maxPlayers);
    // 4. A name the organiser left as it was keeps the one saved, also
    // when another window saved it while Setup was open.
    if (isChanged(B::Name))
        h.name = replaceQuotes(box(B::Name).text);
    // 5. to 7.
    if (const std::optional<Box> stop = saveRounds())
        return stopAt(*stop);
    // 8.
    if (!h.singleElimination) {
        const bool enrollmentPairingOff = h.pairingOnEnrollment == 1 && !isYes(B::PairingOnEnrollment);
        h.pairingOnEnrollment = isYes(B::PairingOnEnrollment) ? 1 : 0;
        if (enrollmentPairingOff)
            releaseReservedPlayerNumbers();
        h.matchPointSystem = isYes(B::PointConversion) ? 1 : 0;
    }
    // 9.
    if (const std::optional<Box> stop = saveStartTable())
        return stopAt(*stop);
    // 10.
    if (const std::optional<Box> stop = savePoints())
        return stopAt(*stop);
    // 11.
    std::optional<Box> byeStop;
    if (!saveBye(byeStop))
        return byeStop ? stopAt(*byeStop) : Outcome{};
    // 12.
    h.sanctioned = isYes(B::Sanctioned) ? 1 : 0;
    if (h.sanctioned == 1) {
        h.matchPointSystem = 1;
        h.tiebreakerSystem = tiebreakerSystemFromFormat(h);
        h.ukScoring = 0;
        int win = 3;
        int draw = 1;
        if (isNationalTeamEvent()) {
            (void)readWholeNumber(box(B::MatchWin).text, &win);
            (void)readWholeNumber(box(B::MatchDraw).text, &draw);
        }
        h.matchWinPoints = win;
        h.matchDrawPoints = draw;
        if (h.twoRoleScoring != 1)
            h.byePoints = 3;
        h.matchLossPoints = 0;
        h.gameWinPoints = h.gameDrawPoints = h.gameLossPoints = 0;
        h.tiebreakerMatchWin = 3;
        h.tiebreakerMatchDraw = 1;
        h.tiebreakerGameWin = 3;
        h.tiebreakerGameDraw = 1;
    } else if (h.matchPointSystem == 1) {
        h.tiebreakerSystem = tiebreakerSystemFromFormat(h);
        h.tiebreakerMatchWin = 3;
        h.tiebreakerMatchDraw = 1;
        h.tiebreakerGameWin = 3;
        h.tiebreakerGameDraw = 1;
    }
    if (h.matchPointSystem == 0) {
        h.tiebreakerSystem = 0;
        h.tiebreakerMatchWin = h.tiebreakerMatchDraw = h.tiebreakerGameWin = h.tiebreakerGameDraw = 0;
    }
    if (h.singleElimination)
        h.byePoints = 1;
    // 13.
    const QString notApplicable = m_message(1413);
    if (h.sanctioned != 1 || box(B::EventId).text == notApplicable) {
        h.sanctioningNumber = QStringLiteral(" ");
        h.numberingSystem = QStringLiteral(" ");
        at(B::EventId).text.clear();
        at(B::NumberingSystem).text.clear();
    } else {
        // The boxes left as they were keep what is saved (the event
        // information may have saved a number meanwhile).
        if (isChanged(B::EventId))
            h.sanctioningNumber = replaceQuotes(box(B::EventId).text);
        if (isChanged(B::NumberingSystem) && box(B::NumberingSystem).text != notApplicable)
            h.numberingSystem = replaceQuotes(box(B::NumberingSystem).text);
    }
    // 14.
    h.nameOrder = (m_japanese || box(B::NameOrder).text == m_message(984)) ? 0 : 1;
    if (m_deleteResults && !deleteResultsAtSave())
        return {};
    // 8., 15. to 17.
    if (!h.singleElimination) {
        const bool enrollmentEntry = h.pairingOnEnrollment == 1 && rs.currentRound <= 1;
        setMenu("kamp_res", !enrollmentEntry);
        setMenu("mnu_kampres2", enrollmentEntry);
    }
    applySaveMenus();
    m_session.configureMenus();
    if (h.rounds == rs.roundsCompleted && h.rounds > 0)
        m_session.bookkeeping().updateRoundStatus();
    // 20. The files first: "Setup saved" only once they are.
    if (!saveHeader())
        return {};
    const Status roundStatus = m_session.saveRoundStatus();
    if (!report(roundStatus.ok(), roundStatus ? QString() : roundStatus.failure().detail))
        return {};
    completed = true;
    return {};
}

// Pairing on enrollment reserves every player number by an empty deleted
// record once the players window is left; nobody was enrolled while the
// switch is offered. Without it those records would fill the tournament, so
// they go, with the players file, in the unit of the save.
void TournamentSetup::releaseReservedPlayerNumbers()
{
    TournamentData &d = m_session.mutableData();
    if (d.playerCount() == 0 || d.roundStatus.currentRound > 0)
        return;
    for (const PlayerRecord &p : std::as_const(d.players)) {
        if (p.status != PlayerStatus::Deleted || !p.firstName.trimmed().isEmpty() || !p.lastName.trimmed().isEmpty() ||
            !p.displayName.trimmed().isEmpty() || p.membershipNumber.toNumber() != 0)
            return;
    }
    FileUnit *unit = m_session.files().gathering();
    Q_ASSERT(unit != nullptr);
    if (unit == nullptr)
        return;
    d.players.clear();
    unit->remove(d.files.players);
}

bool TournamentSetup::deleteResultsAtSave()
{
    // The checks that may stop the save have passed: the results go in its
    // unit, and are told (and logged) once it is written.
    const Status deleted = m_session.bookkeeping().deleteCurrentResults();
    if (!deleted) {
        tell(0, notSaved(deleted.failure()), Questions::Icon::Exclamation);
        return false;
    }
    tellOnceWritten(m_deletedNotice, m_message(m_deletedNotice), Questions::Icon::Information);
    return true;
}

QString TournamentSetup::rangeText(int label, int low, int high) const
{
    return m_message(label).trimmed() + QStringLiteral(": %1 - %2").arg(low).arg(high);
}

std::optional<TournamentSetup::Box> TournamentSetup::saveRounds()
{
    TournamentData &d = m_session.mutableData();
    TournamentHeader &h = d.header;
    RoundStatus &rs = d.roundStatus;
    int rounds = 0;
    if (!readWholeNumber(box(B::Rounds).text, &rounds) || rounds < 1) {
        stopTold(B::Rounds, 1, std::max(RoundLimit, h.maxRounds));
        return B::Rounds;
    }
    // Rounds beyond what the tables can grow to are refused with the range.
    if (rounds > std::max(RoundLimit, h.maxRounds)) {
        m_questions.beep();
        tell(274, rangeText(274, 1, std::max(RoundLimit, h.maxRounds)), Questions::Icon::Exclamation);
        return B::Rounds;
    }
    if (h.singleElimination) {
        h.rounds = (rounds >= rs.roundsCompleted && rounds <= h.maxRounds) ? rounds : h.maxRounds;
        at(B::Rounds).text = QString::number(h.rounds);
        return std::nullopt;
    }
    const int before = h.rounds;
    if (rounds < rs.currentRound && rounds == rs.roundsCompleted) {
        // The paired round would no longer be played.
        const QString question = m_message(265) + QString::number(rs.currentRound) + CR + m_message(266);
        if (ask(265, question, Questions::Icon::Question, Questions::Buttons::OkCancel, m_message(267)) ==
            Questions::Answer::Ok) {
            const int round = rs.currentRound;
            const Status deleted = m_session.bookkeeping().backUpAndDeletePairing();
            // The deletion is told as done: its files are written before the
            // steps go on, and the rest of the save is a unit of its own.
            if (!endUnit())
                return B::Rounds;
            beginUnit();
            if (deleted)
                tell(268, m_message(268) + QString::number(round) + m_message(10), Questions::Icon::Information);
            else
                tell(0, deleted.failure().detail, Questions::Icon::Exclamation);
        } else {
            at(B::Rounds).text = QString::number(h.rounds);
            rounds = h.rounds;
        }
    }
    if (rounds > h.maxRounds) {
        rounds = std::min(rounds, RoundLimit);
        if (rounds > h.maxRounds) {
            // Kept on purpose: the playoff bracket stays; its shape does not
            // depend on the rounds.
            m_session.bookkeeping().growRoundTables(rounds);
            if (rs.currentRound > 0) {
                const Status matches = m_session.saveMatchTables();
                const Status schedules = matches ? m_session.saveSchedules() : matches;
                report(schedules.ok(), schedules ? QString() : schedules.failure().detail);
            }
        }
        h.rounds = rounds;
        at(B::Rounds).text = QString::number(rounds);
    } else if (rounds >= rs.currentRound && rounds != h.rounds) {
        h.rounds = rounds;
    }
    if (h.rounds != before && h.multiSanctioned.toNumber() > 0)
        tellOnceWritten(1666, m_message(1666), Questions::Icon::Information);
    saveHeader();
    return std::nullopt;
}

std::optional<TournamentSetup::Box> TournamentSetup::saveStartTable()
{
    TournamentData &d = m_session.mutableData();
    TournamentHeader &h = d.header;
    const RoundStatus &rs = d.roundStatus;
    const bool excluded = h.teamEvent == 1 || h.pairingOnEnrollment == 1 || h.twoRoleScoring == 1 ||
                          h.tiebreakerSystem > 1 || h.singleElimination;
    int start = 0;
    const bool numeric = readWholeNumber(box(B::StartTable).text, &start);
    if (excluded) {
        if (rs.currentRound == 0 && numeric && start >= 1) {
            h.tableOffset = start - 1;
            h.tableStartsByRound = false;
            saveHeader();
        }
        return std::nullopt;
    }
    const int highest = h.playerCapacity - rs.maxPlayers + 1;
    if (!numeric) {
        m_questions.beep();
        stopTold(B::StartTable, 1, highest);
        return B::StartTable;
    }
    start = std::max(start, 1);
    at(B::StartTable).text = QString::number(start);
    if (start - 1 + rs.maxPlayers > h.playerCapacity) {
        m_questions.beep();
        stopTold(B::StartTable, 1, highest);
        return B::StartTable;
    }
    if (start - 1 == h.tableOffset && !h.tableStartsByRound)
        return std::nullopt;
    if (rs.currentRound == 0) {
        h.tableOffset = start - 1;
        h.tableStartsByRound = false;
        saveHeader();
    } else if (rs.roundsCompleted > 0 && rs.roundsCompleted == rs.currentRound && rs.roundsCompleted < h.maxRounds) {
        keepStartTablesPerRound(start);
    }
    return std::nullopt;
}

void TournamentSetup::keepStartTablesPerRound(int start)
{
    TournamentData &d = m_session.mutableData();
    TournamentHeader &h = d.header;
    const int completed = d.roundStatus.roundsCompleted;
    if (h.tableStartsByRound) {
        if (d.tableStarts.count() < h.maxRounds)
            d.tableStarts.resize(h.maxRounds);
    } else {
        d.tableStarts.clear();
        d.tableStarts.resize(h.maxRounds);
        for (int r = 1; r <= completed; ++r)
            d.tableStarts[r] = h.tableOffset;
    }
    for (int r = completed + 1; r <= d.tableStarts.count(); ++r)
        d.tableStarts[r] = start - 1;
    tellOnceWritten(1358,
                    m_message(1358) + QLatin1Char(' ') + QString::number(completed + 1) + m_message(1518) +
                        QString::number(start),
                    Questions::Icon::Information);
    const Status saved = m_session.saveTableStarts();
    report(saved.ok(), saved ? QString() : saved.failure().detail);
    h.tableStartsByRound = true;
    m_dynamic = true;
    saveHeader();
}

std::optional<TournamentSetup::Box> TournamentSetup::savePoints()
{
    TournamentHeader &h = m_session.mutableData().header;
    if (h.ukScoring == 1 || h.singleElimination || h.twoRoleScoring == 1 || h.alternateScoring == 1)
        return std::nullopt;
    // Only the boxes the window shows are read: the match points are shown
    // (and kept) only with match points in use, and a box the organiser
    // cannot see never stops the save. The ranges are those of the boxes'
    // rows, said in words when a closing stops at them.
    const auto stop = [this](Box b, int low, int high) {
        m_questions.beep();
        stopTold(b, low, high);
        return std::optional<Box>(b);
    };
    int gameWin = h.gameWinPoints;
    int gameDraw = h.gameDrawPoints;
    int gameLoss = h.gameLossPoints;
    const auto read = [this](Box b, int &value) { return !box(b).visible || readWholeNumber(box(b).text, &value); };
    if (!read(B::GameWin, gameWin) || gameWin < 0 || gameWin > 20)
        return stop(B::GameWin, 0, 20);
    if (!read(B::GameDraw, gameDraw) || gameDraw < 0 || gameDraw > gameWin)
        return stop(B::GameDraw, 0, gameWin);
    if (!read(B::GameLoss, gameLoss) || gameLoss != 0)
        return stop(B::GameLoss, 0, 0);
    h.gameWinPoints = gameWin;
    h.gameDrawPoints = gameDraw;
    h.gameLossPoints = gameLoss;
    if (h.matchPointSystem == 1) {
        int matchWin = h.matchWinPoints;
        int matchDraw = h.matchDrawPoints;
        int matchLoss = h.matchLossPoints;
        const bool checked = !isNationalTeamEvent();
        if (!read(B::MatchWin, matchWin) || (checked && (matchWin < 1 || matchWin > 10)))
            return checked ? stop(B::MatchWin, 1, 10) : stop(B::MatchWin, 1, 0);
        if (!read(B::MatchDraw, matchDraw) || (checked && (matchDraw < 0 || matchDraw > matchWin)))
            return checked ? stop(B::MatchDraw, 0, matchWin) : stop(B::MatchDraw, 1, 0);
        if (!read(B::MatchLoss, matchLoss) || matchLoss != 0)
            return stop(B::MatchLoss, 0, 0);
        h.matchWinPoints = matchWin;
        h.matchDrawPoints = matchDraw;
        h.matchLossPoints = matchLoss;
    }
    return std::nullopt;
}

void TournamentSetup::stopTold(Box b, int low, int high)
{
    ClosingStops::tellAtClosing(
        m_questions, ClosingStops::wholeNumber(ClosingStops::boxName(labels().value(int(b))), low, high, m_japanese),
        m_japanese);
}

bool TournamentSetup::saveBye(std::optional<Box> &stop)
{
    TournamentHeader &h = m_session.mutableData().header;
    int bye = 0;
    if (!readWholeNumber(box(B::Bye).text, &bye)) {
        m_questions.beep();
        stopTold(B::Bye, 1, 36);
        stop = B::Bye;
        return false;
    }
    if (bye == h.byePoints || h.singleElimination)
        return true;
    m_questions.beep();
    QString text = m_message(271);
    if (isTournamentOver())
        text += CR + m_message(261);
    if (ask(271, text, Questions::Icon::Exclamation, Questions::Buttons::OkCancel) != Questions::Answer::Ok) {
        at(B::Bye).text = QString::number(h.byePoints);
        return false;
    }
    const int before = h.byePoints;
    h.byePoints = bye;
    saveHeader();
    if (bye < 1 || bye > 36) {
        h.byePoints = before;
        at(B::Bye).text = QString::number(before);
        saveHeader();
        return true;
    }
    rescoreByes();
    return true;
}

void TournamentSetup::rescoreByes()
{
    TournamentData &d = m_session.mutableData();
    const int current = d.roundStatus.currentRound;
    const int points = d.header.byePoints;
    if (current <= 0 || d.header.singleElimination)
        return;
    auto rescore = [&](ScheduleTable &schedule, int count) {
        const int rounds = std::min(current, schedule.roundCount());
        const int entrants = std::min(count, schedule.entrantCount());
        for (int e = 1; e <= entrants; ++e)
            for (int r = 1; r <= rounds; ++r)
                if (schedule.opponent(r, e) == ByeOpponent)
                    schedule.setMatchPoints(r, e, points);
    };
    rescore(d.schedule, d.playerCount());
    if (d.header.teamEvent == 1) {
        ScheduleTable &schedule = d.teamSchedule;
        const int teams = std::min(d.teamCount(), schedule.entrantCount());
        for (int t = 1; t <= teams; ++t) {
            const int n = d.teams[t].awardedByes;
            if (n >= 1 && n <= current && n <= schedule.roundCount())
                schedule.setOpponent(n, t, ByeOpponent);
        }
        rescore(schedule, d.teamCount());
    }
    m_session.recomputeStandings();
    const Status saved = m_session.saveSchedules();
    report(saved.ok(), saved ? QString() : saved.failure().detail);
}

void TournamentSetup::applySaveMenus()
{
    const TournamentData &d = m_session.data();
    const TournamentHeader &h = d.header;
    MenuState &menus = m_session.menus();
    menus.setEnabled(QStringLiteral("mnu_chtie"), h.matchPointSystem == 1 && !h.singleElimination);
    for (const char *item : {"vis_master", "print_master", "vis_zrlrapport", "print_zrlrapport", "zrl_file", "mnu_chs",
                             "mnu_pbid", "pmnu_pin"})
        menus.setEnabled(QString::fromLatin1(item), h.sanctioned == 1);
    if (h.useProFlag == 1 && h.teamEvent != 1 && d.roundStatus.currentRound == 0)
        menus.show(QStringLiteral("mnu_upr"));
    else if (h.useProFlag == 0)
        menus.hide(QStringLiteral("mnu_upr"));
}

} // namespace scv
