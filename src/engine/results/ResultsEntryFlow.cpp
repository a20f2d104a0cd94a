#include "results/ResultsEntryFlow.h"

#include "catalogue/MessageCatalogue.h"
#include "common/OvertakenWork.h"
#include "files/MatchResult.h"
#include "files/SaveMessages.h"
#include "files/TournamentData.h"
#include "ports/Questions.h"
#include "results/DropBoxes.h"
#include "session/ChangeTransaction.h"
#include "session/ProgramContext.h"
#include "session/RoundBookkeeping.h"
#include "session/SaveUnit.h"
#include "session/TournamentSession.h"

namespace scv {

namespace {

// Pairs of points that games won 3, drawn 1, lost 0 can give in at most three games.
bool validGamePointPair(int d, int a)
{
    static const int pairs[][2] = {{0, 0}, {0, 3}, {0, 6}, {0, 9}, {1, 1}, {1, 4}, {1, 7}, {2, 2}, {2, 5}, {3, 0},
                                   {3, 3}, {3, 6}, {4, 1}, {4, 4}, {5, 2}, {6, 0}, {6, 3}, {7, 1}, {9, 0}};
    for (const auto &p : pairs) {
        if (p[0] == d && p[1] == a)
            return true;
    }
    return false;
}

bool gamePointsAre310(const TournamentHeader &h)
{
    return h.gameWinPoints == 3 && h.gameDrawPoints == 1 && h.gameLossPoints == 0;
}

} // namespace

ResultsEntryFlow::ResultsEntryFlow(TournamentSession &session, Questions &questions, const MessageCatalogue &catalogue)
    : m_steps(session, questions, catalogue)
{
}

bool ResultsEntryFlow::isMatchPoints() const
{
    return m_steps.session().data().header.matchPointSystem == 1;
}

bool ResultsEntryFlow::refuseLoneSeven(const QString &scoreA, const QString &scoreB)
{
    const QString seven = QString::number(MatchResult::DoubleLossMark);
    if (!isMatchPoints() || (scoreA != seven && scoreB != seven) || scoreA == scoreB ||
        m_steps.session().data().roundStatus.nationalTeamFormat == 1)
        return false;
    m_steps.questions().beep();
    return true;
}

ResultsEntryFlow::Location ResultsEntryFlow::locate(int round, bool previousRound, std::optional<int> number)
{
    const ResultTables &t = tables();
    if (previousRound && (round < 1 || round > m_steps.session().data().roundStatus.roundsCompleted)) {
        m_steps.questions().beep();
        return {Location::BadRound};
    }
    if (!number)
        return {Location::NoNumber};
    const std::optional<int> index = t.indexOf(round, *number);
    if (!index || !t.isPaired(round, *index)) {
        m_steps.questions().beep();
        return {Location::BadTable};
    }
    return {Location::Table, *index};
}

ResultsEntryFlow::Outcome ResultsEntryFlow::enterResult(const Entry &entry)
{
    // A result of the current round is entered once its journal holds it,
    // also one that replaces a result of the completed round: its save
    // follows, and whatever becomes of it, the journal keeps the result.
    if (!m_steps.savesAtOnce(entry.round, entry.previousRound) || isJournaled(entry))
        return storeResult(entry);
    Outcome outcome;
    const Status saved = m_steps.asOneUnit([&] { outcome = storeResult(entry); });
    if (saved || outcome.kind != Outcome::Stored)
        return outcome;
    // A save left unfinished is told as the next opening will end it; when
    // that opening completes it, the result stands as entered.
    if (saved.failure().unfinishedSave) {
        m_steps.questions().beep();
        m_steps.questions().message(0,
                                    SaveMessages::resultSavedInPart(shownNumber(entry), isTeamEvent(), saved.failure(),
                                                                    m_steps.session().context().language == 2),
                                    Questions::Icon::Exclamation);
        if (saved.failure().endsAsSaved.value_or(false))
            return {Outcome::EnteredAtOpening, outcome.replaced};
        return {Outcome::NotStored};
    }
    // The files could not take the correction (or the replaced result): it
    // is not entered, and the boxes keep it for another try.
    return refuseUnsaved(entry, saved.failure());
}

ResultsEntryFlow::Outcome ResultsEntryFlow::storeResult(const Entry &entry)
{
    TournamentSession &session = m_steps.session();
    Questions &questions = m_steps.questions();
    const MessageCatalogue &catalogue = m_steps.catalogue();
    TournamentData &d = session.mutableData();
    const int round = entry.round;
    const int index = entry.index;
    const bool previous = entry.previousRound;

    switch (MatchResult::check(d, entry.a, entry.b, entry.drawn)) {
    case MatchResult::NothingTyped:
        return {Outcome::FocusFirstScore};
    case MatchResult::UkScoreTooHigh:
        questions.beep();
        return {entry.a > 2 && entry.a != MatchResult::DoubleLossMark ? Outcome::FocusFirstScore
                                                                      : Outcome::FocusSecondScore};
    case MatchResult::LoneSeven:
    case MatchResult::ImpossibleSum:
        questions.beep();
        return {Outcome::Warning};
    case MatchResult::Accepted:
        break;
    }
    const MatchTable &table = tables().table();
    if (table.value(round, MatchTable::TableUsed, index) < 1) {
        questions.beep();
        questions.message(257, catalogue.message(257), Questions::Icon::Exclamation, Questions::Buttons::Ok,
                          catalogue.message(258));
        return {Outcome::InvalidTable};
    }
    // The records as they were, for an entry the files cannot take: the old
    // result (if any) then stands.
    ChangeTransaction beforeEntry(session);
    // A result already there is replaced only after the question; the test
    // is the one outstanding test, so no kind of result is overwritten
    // silently (an entered 0 : 0 worth no points included).
    bool replaced = false;
    if (!previous && !MatchResult::isOutstanding(table, round, index)) {
        questions.beep();
        if (questions.message(255, catalogue.message(255), Questions::Icon::Question, Questions::Buttons::OkCancel,
                              catalogue.message(256)) != Questions::Answer::Ok) {
            finishEntry(entry, false);
            return {Outcome::Declined};
        }
        MatchTable &target = isTeamEvent() ? d.teamMatches : d.matches;
        for (int item = MatchTable::GamesWonA; item <= MatchTable::GamesDrawn; ++item)
            target.setValue(round, item, index, 0);
        replaced = true;
    }
    // A change before the cut.
    if (previous && !m_steps.confirmChangeBeforeCut(round)) {
        finishEntry(entry, false);
        return {Outcome::Declined, replaced};
    }
    const ResultItems items = MatchResult::itemsFor(d, entry.a, entry.b, entry.drawn);
    // Saved at once, as one unit before the journal lines, which must never
    // stand on the disk without them (also inside an organiser action that
    // gathers its saves): the round status of the round's first result, so
    // that an interruption before the round is left does not take the round
    // of the last results back, and the drops, which the journals do not
    // carry. Refused, nothing of the entry changes.
    using File = ChangeTransaction::File;
    QList<File> written;
    if (round == d.roundStatus.currentRound && d.roundStatus.resultsRound != round) {
        d.roundStatus.resultsRound = round;
        written << File::RoundStatus;
    }
    if (!previous && !entry.scanner)
        written << applyDrops(entry);
    if (!written.isEmpty()) {
        if (const Status saved = beforeEntry.save(written); !saved)
            return refuseUnsaved(entry, saved.failure());
        if (written.contains(File::Players))
            session.requestUnload(
                {QStringLiteral("vis_sp"), QStringLiteral("frmSpillere"), QStringLiteral("frmTeam3")});
    }
    // What the files hold once those are written.
    ChangeTransaction afterWritten(session);
    MatchResult::store(d, round, index, items);
    if (previous)
        m_steps.logCorrection(entry.roundText, round, index);
    // The journals keep the result until the round is saved; the last
    // outstanding one too, since the save of Save and Exit may fail, and one
    // that replaces a result of the completed round, whose save follows. A
    // result they cannot keep is not entered: the window, the status panel
    // and a later save of the round would otherwise hold what the files lack.
    if (isJournaled(entry)) {
        const Status journaled = m_steps.writeJournal(round, index);
        if (!journaled) {
            // The entry goes back whole, the files it wrote at once too; when
            // they cannot be written back, the records keep them, as the files do.
            return refuseUnsaved(entry, journaled.failure(), !beforeEntry.takeBack(written, afterWritten));
        }
    }
    // The last outstanding result leaves the window through Save and Exit,
    // which saves the round. A drop box checked on that entry holds the
    // window open.
    if (entry.outstandingOnly && !previous && m_steps.isRoundFilled(round) && !entry.dropA && !entry.dropB)
        return {Outcome::Stored, replaced, true};
    finishEntry(entry, replaced);
    return {Outcome::Stored, replaced};
}

ResultsEntryFlow::Outcome ResultsEntryFlow::refuseUnsaved(const Entry &entry, const Failure &failure, bool partStands)
{
    TournamentSession &session = m_steps.session();
    m_steps.questions().beep();
    m_steps.questions().message(0,
                                SaveMessages::resultNotEntered(shownNumber(entry), isTeamEvent(), failure,
                                                               session.context().language == 2, partStands),
                                Questions::Icon::Exclamation);
    return {Outcome::NotStored};
}

int ResultsEntryFlow::shownNumber(const Entry &entry) const
{
    return isTeamEvent() ? entry.index : entry.index + tables().offsetOf(entry.round);
}

bool ResultsEntryFlow::isJournaled(const Entry &entry) const
{
    return !entry.previousRound && isMatchPoints();
}

void ResultsEntryFlow::finishEntry(const Entry &entry, bool replaced)
{
    const RoundStatus &rs = m_steps.session().data().roundStatus;
    if (entry.previousRound) {
        m_steps.saveResultsAndStandings();
        return;
    }
    if (!replaced || rs.roundsCompleted != rs.currentRound)
        return;
    // A replaced result of the completed round is saved at once, its journal
    // lines going with it; refused, the result stays entered in its journal.
    if (isJournaled(entry))
        (void)m_steps.saveReplacedResult(shownNumber(entry));
    else
        m_steps.saveResultsAndStandings();
}

QList<ChangeTransaction::File> ResultsEntryFlow::applyDrops(const Entry &entry)
{
    TournamentSession &session = m_steps.session();
    TournamentData &d = session.mutableData();
    const int round = entry.round;
    const int a = tables().entrantA(round, entry.index);
    const int b = tables().entrantB(round, entry.index);
    bool playersChanged = false;
    bool teamsChanged = false;
    bool podsChanged = false;
    const bool japanese = session.context().language == 2;
    const auto tellNotApplied = [&](int entrant, bool checked, int status) {
        m_steps.questions().beep();
        m_steps.questions().message(
            0, OvertakenWork::dropBoxOvertaken(tables().nameOf(entrant), checked, status, round, japanese),
            Questions::Icon::Exclamation);
    };
    struct Box
    {
        int entrant;
        bool checked;
        std::optional<bool> shown;
    };
    const Box boxes[] = {{a, entry.dropA, entry.shownDropA}, {b, entry.dropB, entry.shownDropB}};
    if (isTeamEvent()) {
        for (const Box &box : boxes) {
            // Kept on purpose: an unticked box never takes a team's drop back.
            if (!box.checked || !d.teams.contains(box.entrant))
                continue;
            const DropBoxes::Laid laid = DropBoxes::lay(true, box.shown, d.teams[box.entrant].status, round, false);
            if (laid.cannotApply)
                tellNotApplied(box.entrant, true, d.teams[box.entrant].status);
            if (!laid.changes)
                continue;
            d.teams[box.entrant].status = round;
            teamsChanged = true;
            for (PlayerRecord &p : d.players) {
                if (p.teamNumber == box.entrant) {
                    p.status = round;
                    playersChanged = true;
                }
            }
        }
    } else {
        const bool pods = d.roundStatus.draftPods == 1 && d.pods.count() >= 1;
        for (const Box &box : boxes) {
            if (!d.players.contains(box.entrant))
                continue;
            PlayerRecord &player = d.players[box.entrant];
            // Entering the result with the box unticked by the organiser takes
            // this round's drop back (not with draft pods).
            const DropBoxes::Laid laid = DropBoxes::lay(box.checked, box.shown, player.status, round, !pods);
            if (laid.cannotApply)
                tellNotApplied(box.entrant, box.checked, player.status);
            if (laid.changes) {
                player.status = laid.status;
                playersChanged = true;
            }
            if (box.checked && laid.applies && pods) {
                removeFromPod(box.entrant);
                podsChanged = true;
            }
        }
    }
    QList<ChangeTransaction::File> files;
    if (podsChanged)
        files << ChangeTransaction::File::Pods;
    if (teamsChanged)
        files << ChangeTransaction::File::Teams;
    if (playersChanged || teamsChanged)
        files << ChangeTransaction::File::Players;
    return files;
}

void ResultsEntryFlow::removeFromPod(int player)
{
    TournamentData &d = m_steps.session().mutableData();
    for (int pod = 1; pod <= d.pods.count(); ++pod) {
        bool seated = false;
        for (int item = PodTable::FirstSeat; item <= PodTable::LastSeat; ++item) {
            if (d.pods.item(pod, item) == player) {
                d.pods.setItem(pod, item, 0);
                seated = true;
            }
        }
        if (!seated)
            continue;
        int count = 0;
        for (int item = PodTable::FirstSeat; item <= PodTable::LastSeat; ++item)
            count += d.pods.item(pod, item) > 0 ? 1 : 0;
        d.pods.setItem(pod, PodTable::SeatedCount, count);
    }
}

ResultsEntryFlow::Deletion ResultsEntryFlow::deleteResult(int number, bool previousRound)
{
    TournamentSession &session = m_steps.session();
    Questions &questions = m_steps.questions();
    const MessageCatalogue &catalogue = m_steps.catalogue();
    TournamentData &d = session.mutableData();
    const int round = d.roundStatus.currentRound;
    const int index = number - tables().offsetOf(round);
    if (index < 1 || index > tables().tableLimit() || previousRound) {
        questions.beep();
        return {Deletion::Refused};
    }
    if (questions.message(1115, catalogue.message(1115), Questions::Icon::Question, Questions::Buttons::OkCancel, {},
                          Questions::Answer::Cancel) != Questions::Answer::Ok)
        return {Deletion::Declined};
    const bool team = isTeamEvent();
    const int a = tables().entrantA(round, index);
    const int b = tables().entrantB(round, index);
    // The records as they were, for a save that fails: the result then stays.
    ChangeTransaction change(session);
    {
        const BusyScope busy(questions);
        MatchResult::clear(d, round, index);
    }
    Deletion deletion{Deletion::Deleted};
    // At most one drop of this round is offered back: A's first.
    for (const auto &[entrant, undone] : {std::pair{a, &deletion.dropUndoneA}, std::pair{b, &deletion.dropUndoneB}}) {
        if (tables().statusOf(entrant) != round)
            continue;
        questions.beep();
        if (questions.message(512, tables().nameOf(entrant) + catalogue.message(512), Questions::Icon::Question,
                              Questions::Buttons::OkCancel) == Questions::Answer::Ok) {
            if (team) {
                d.teams[entrant].status = PlayerStatus::Active;
                for (PlayerRecord &p : d.players) {
                    if (p.teamNumber == entrant && p.status == round)
                        p.status = PlayerStatus::Active;
                }
            } else {
                d.players[entrant].status = PlayerStatus::Active;
            }
            *undone = true;
        }
        break;
    }
    QList<ChangeTransaction::File> files;
    if (team)
        files << ChangeTransaction::File::Teams;
    files << ChangeTransaction::File::Players << ChangeTransaction::File::MatchTables
          << ChangeTransaction::File::Schedules;
    // The journals go with the tables that hold the deletion, in one unit,
    // so that the deleted result cannot come back on the next replay.
    Status saved;
    {
        const BusyScope busy(questions);
        saved = change.save(files, session.bookkeeping().journalFiles(round));
    }
    // A deletion that cannot be saved is undone (the result stands, as the
    // files and journals hold it) and reported.
    if (!m_steps.reportFailure(saved))
        return {Deletion::NotSaved};
    return deletion;
}

std::optional<ResultsEntryFlow::CodeScores> ResultsEntryFlow::shownResult(int round, int index) const
{
    const MatchTable &table = tables().table();
    if (MatchResult::isOutstanding(table, round, index))
        return std::nullopt;
    const bool team = isTeamEvent();
    const int i4 = table.value(round, MatchTable::GamesWonA, index);
    const int i5 = table.value(round, MatchTable::GamesWonB, index);
    const int i6 = table.value(round, MatchTable::GamesDrawn, index);
    const bool enteredZero = i4 == MatchResult::IntentionalDrawMark && i5 == MatchResult::IntentionalDrawMark;
    const bool doubleLoss = team ? (i4 == MatchResult::DoubleLossMark && i5 == MatchResult::DoubleLossMark)
                                 : i4 == MatchResult::DoubleLossMark;
    if (enteredZero || doubleLoss)
        return CodeScores{0, 0, i6 >= MatchResult::IntentionalDrawMark && !team ? 0 : i6};
    return CodeScores{i4, i5, i6 >= MatchResult::IntentionalDrawMark && !team ? 0 : i6};
}

std::optional<ResultsEntryFlow::CodeScores> ResultsEntryFlow::scoresForCode(int code) const
{
    const TournamentHeader &h = m_steps.session().data().header;
    const bool team = isTeamEvent();
    if (h.alternateScoring == 1) {
        switch (code) {
        case 1:
            return CodeScores{3, 0, 0};
        case 2:
            return CodeScores{2, 0, 0};
        case 3:
            return CodeScores{0, 2, 0};
        case 4:
            return CodeScores{0, 3, 0};
        case 5:
            return CodeScores{1, 1, 0};
        default:
            return std::nullopt;
        }
    }
    const bool three = team && h.teamSize == 3;
    switch (code) {
    case 1:
        return three ? CodeScores{3, 0, 0} : CodeScores{2, 0, 0};
    case 2:
    case 3:
        // No 2-1 in a team of two.
        if (team && h.teamSize == 2)
            return std::nullopt;
        return code == 2 ? CodeScores{2, 1, 0} : CodeScores{1, 2, 0};
    case 4:
        return three ? CodeScores{0, 3, 0} : CodeScores{0, 2, 0};
    case 5:
        return CodeScores{1, 1, -1};
    case 6:
        return CodeScores{0, 0, MatchResult::IntentionalDrawMark};
    case 7:
        return CodeScores{1, 0, -1};
    case 8:
        return CodeScores{0, 1, -1};
    default:
        return std::nullopt;
    }
}

bool ResultsEntryFlow::isHotKey(int digit) const
{
    const TournamentData &d = m_steps.session().data();
    const bool team = isTeamEvent();
    const bool alternate = d.header.alternateScoring == 1;
    if (digit < 1 || digit > 8)
        return false;
    if ((digit == 2 || digit == 3) && team && d.header.teamSize <= 2)
        return false;
    if (digit == 6 && alternate)
        return false;
    if ((digit == 7 || digit == 8) && (alternate || (team && d.roundStatus.nationalTeamFormat == 1)))
        return false;
    return true;
}

bool ResultsEntryFlow::validatesGamePoints() const
{
    const TournamentHeader &h = m_steps.session().data().header;
    return h.matchPointSystem == 0 && gamePointsAre310(h);
}

bool ResultsEntryFlow::checksTypedScores() const
{
    return !(isTeamEvent() && m_steps.session().data().roundStatus.nationalTeamFormat == 1);
}

ResultsEntryFlow::ScoreCheck ResultsEntryFlow::checkTypedScore(bool firstBox, int value, int other) const
{
    const TournamentHeader &h = m_steps.session().data().header;
    const bool team = isTeamEvent();
    const bool matchPoints = h.matchPointSystem == 1;
    // The double loss is checked on Enter.
    if (matchPoints && value == MatchResult::DoubleLossMark)
        return ScoreCheck::Unchecked;
    const int dv = value;
    const int a = other;
    const bool validation = validatesGamePoints();
    bool flagged = false;
    if (matchPoints && h.alternateScoring != 1) {
        if (dv <= 1)
            flagged = a > 2 && !(!firstBox && team && (a == 3 || h.teamSize == 3 || dv == 0));
        else if (dv == 2)
            flagged = a > 1;
        else if (dv == 3)
            flagged = team && h.teamSize == 3 ? a != 0 : true;
        else
            flagged = firstBox ? a != 0 : true;
    } else if (!matchPoints && validation && !team) {
        flagged = !validGamePointPair(dv, a);
    } else if (!matchPoints && !validation) {
        flagged = dv > 20;
    }
    return flagged ? ScoreCheck::Flagged : ScoreCheck::Valid;
}

std::optional<ScannerCode> ResultsEntryFlow::readScan(const QString &text)
{
    const std::optional<ScannerCode> scanned = ScannerCode::decode(text);
    if (!scanned) {
        m_steps.questions().beep();
        m_steps.questions().message(383, m_steps.catalogue().message(383), Questions::Icon::Exclamation);
    }
    return scanned;
}

void ResultsEntryFlow::dropByScan(int number)
{
    TournamentSession &session = m_steps.session();
    Questions &questions = m_steps.questions();
    const MessageCatalogue &catalogue = m_steps.catalogue();
    TournamentData &d = session.mutableData();
    const bool team = isTeamEvent();
    const int round = d.roundStatus.currentRound;
    const bool known = team ? d.teams.contains(number) : (isMatchPoints() && d.players.contains(number));
    if (!known)
        return;
    // The records as they were, for a save that fails: the drop is then undone.
    ChangeTransaction change(session);
    int &status = team ? d.teams[number].status : d.players[number].status;
    if (status != PlayerStatus::Active || round < 1) {
        questions.beep();
        if (round < 1)
            return;
        int message = 0;
        QString text;
        if (status < PlayerStatus::MissedCut) {
            message = team ? 1618 : 1521;
            text = catalogue.message(message) + QString::number(status);
        } else if (status == PlayerStatus::MissedCut) {
            message = team ? 1619 : 1617;
            text = catalogue.message(message);
        } else {
            message = team ? 1620 : 370;
            text = catalogue.message(message);
        }
        questions.message(message, text, Questions::Icon::Question);
        return;
    }
    status = round;
    const QString who = tables().nameOf(number) + QLatin1Char(' ') + QString::number(number);
    const QString title = team ? QStringLiteral("Drop Team") : QStringLiteral("Drop player");
    if (questions.message(0, who, Questions::Icon::Question, Questions::Buttons::OkCancel, title) !=
        Questions::Answer::Ok) {
        status = PlayerStatus::Active;
        return;
    }
    QList<ChangeTransaction::File> files;
    if (team) {
        files << ChangeTransaction::File::Teams;
        for (PlayerRecord &p : d.players) {
            if (p.teamNumber == number && p.status == PlayerStatus::Active)
                p.status = round;
        }
    } else {
        const int pod = d.players[number].podNumber;
        if (d.roundStatus.draftPods == 1 && pod >= 1 && pod <= d.pods.count()) {
            removeFromPod(number);
            files << ChangeTransaction::File::Pods;
        }
    }
    files << ChangeTransaction::File::Players;
    Status saved;
    {
        const BusyScope busy(questions);
        saved = change.save(files);
    }
    // A drop that cannot be saved is undone and reported.
    if (!m_steps.reportFailure(saved))
        return;
    if (team)
        session.requestUnload({QStringLiteral("vis_sp"), QStringLiteral("frmSpillere"), QStringLiteral("frmTeam3")});
    else
        session.requestUnload({QStringLiteral("vis_sp"), QStringLiteral("frmSpillere")});
}

} // namespace scv
