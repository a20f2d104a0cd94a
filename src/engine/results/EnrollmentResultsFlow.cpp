/*
 * Takes in round 1 results and byes while players are still enrolling, and closes that round. An
 * entry is checked, laid in the session's tables and schedule together with the enrolment, and
 * normally appended to the round's journal; the full files follow in saveAll. The flag
 * m_tablesBehind records that the files lag behind the records, and close writes only then. open
 * brings journal entries back after an interruption, and endRoundOne settles who is in the
 * tournament and saves it all as one unit.
 */
#include "results/EnrollmentResultsFlow.h"

#include "catalogue/MessageCatalogue.h"
#include "files/AtomicFileWriter.h"
#include "files/MatchResult.h"
#include "files/SaveMessages.h"
#include "files/TournamentData.h"
#include "files/TournamentFiles.h"
#include "ports/Questions.h"
#include "session/ChangeTransaction.h"
#include "session/EnrollmentRecords.h"
#include "session/ProgramContext.h"
#include "session/ResultJournal.h"
#include "session/SaveUnit.h"
#include "session/TournamentSession.h"
#include "standings/StandingsEngine.h"

#include <algorithm>

namespace scv {

using Icon = Questions::Icon;
using Buttons = Questions::Buttons;
using Answer = Questions::Answer;

namespace {

ResultJournal journalOf(const TournamentSession &session)
{
    return ResultJournal(session);
}

} // namespace

EnrollmentResultsFlow::EnrollmentResultsFlow(TournamentSession &session, Questions &questions,
                                             const MessageCatalogue &catalogue)
    : m_session(session), m_questions(questions), m_catalogue(catalogue)
{
}

// Returns the position in the pre-registrations, counted from 1, or 0 when nobody has the number.
// If a number occurs twice, the first entry is used.
int EnrollmentResultsFlow::preRegistrationOf(int number) const
{
    const TournamentData &d = m_session.data();
    for (int k = 1; k <= d.preRegistrations.count(); ++k) {
        if (d.preRegistrations[k].number == number)
            return k;
    }
    return 0;
}

QString EnrollmentResultsFlow::nameOf(int number, int width) const
{
    // A number below 1 is unknown even if a pre-registration carries it. Longer names are cut to
    // width characters.
    const int k = preRegistrationOf(number);
    if (number < 1 || k == 0)
        return QStringLiteral("** Unknown **");
    return m_session.data().preRegistrations[k].displayName.left(width);
}

// Presence is read from the round 1 opponent alone: 0, which dissolveTablesOf writes, means
// absent. Numbers outside the schedule are absent too. A player with an entered bye is present,
// and endRoundOne looks for ByeOpponent among those present.
bool EnrollmentResultsFlow::isPresent(int player) const
{
    const TournamentData &d = m_session.data();
    return player >= 1 && player <= d.schedule.entrantCount() && d.schedule.opponent(1, player) > 0;
}

void EnrollmentResultsFlow::holdPlaceholders()
{
    EnrollmentRecords::holdPlaceholders(m_session.mutableData());
}

// If the save after reading the journals fails, m_tablesBehind is set, and close tries the write
// again.
void EnrollmentResultsFlow::open()
{
    // Who played or rested in the journals is enrolled again (with the
    // player table as large as the pre-registrations); without them the
    // records stay as the files hold them until something is entered.
    if (!journalOf(m_session).readEnrollmentInto(m_session.mutableData()).found)
        return;
    // The journals go with the files that hold what they brought back.
    m_tablesBehind = !report(saveAll(true));
}

// Each of the four saves is tried even after one has failed, and the first failure is the one
// returned. The unit is committed only if all went well, and m_tablesBehind is cleared only after
// the commit.
Status EnrollmentResultsFlow::saveAll(bool removeJournals)
{
    // Opened before the saves and before gathering() is used, so that the writes and the removal
    // of the journals take effect together.
    SaveUnit unit(m_session);
    Status saved = m_session.saveMatchTables();
    saved.keepFirstFailure(m_session.saveSchedules());
    saved.keepFirstFailure(m_session.savePlayers());
    // The round status says that round 1 has results, with the tables that hold them.
    saved.keepFirstFailure(m_session.saveRoundStatus());
    // The removals belong to the same unit as the writes, so a failed save leaves the journals in
    // place with the entries that the tables did not receive.
    if (removeJournals) {
        const ResultJournal journal = journalOf(m_session);
        m_session.gathering()->remove(journal.resultPath(1));
        m_session.gathering()->remove(journal.schedulePath(1));
    }
    if (saved)
        saved = unit.commit();
    if (saved)
        m_tablesBehind = false;
    return saved;
}

// Message number 0 means that the failure has no catalogue message, and the session words it;
// otherwise the failure's own detail is shown. The result is true on success, so callers can pass
// it on directly.
bool EnrollmentResultsFlow::report(const Status &saved)
{
    if (saved)
        return true;
    const Failure &failure = saved.failure();
    m_questions.beep();
    m_questions.message(failure.messageNumber,
                        failure.messageNumber == 0 ? m_session.notSavedText(failure) : failure.detail,
                        Icon::Exclamation);
    return false;
}

// Puts the records back before it speaks, so the windows behind the message no longer rest on the
// refused entry. A table above 0 is named in the text; byeEntered passes 0, as a bye has no table.
EnrollmentResultsFlow::Step EnrollmentResultsFlow::notEntered(ChangeTransaction &before, const Failure &failure,
                                                              int table)
{
    before.restore();
    m_questions.beep();
    const bool japanese = m_session.context().language == 2;
    m_questions.message(0,
                        table > 0 ? SaveMessages::resultNotEntered(table, false, failure, japanese)
                                  : m_session.notSavedText(failure),
                        Icon::Exclamation);
    return Step::NotSaved;
}

QList<EnrollmentResultsFlow::Waiting> EnrollmentResultsFlow::outstanding() const
{
    const TournamentData &d = m_session.data();
    QList<Waiting> waiting;
    for (const PreRegistration &pre : d.preRegistrations) {
        // An entry without a number or a seat is nobody to wait for.
        if (pre.number < 1 || pre.seat < 1)
            continue;
        const bool record = d.players.contains(pre.number);
        // Deleted by an earlier "End of round 1" (before it, a pre-registered
        // player's record waits as deleted anyway).
        const bool deleted = record && d.players[pre.number].status == PlayerStatus::Deleted &&
                             d.roundStatus.currentRound >= 1 && !isPresent(pre.number);
        // A bye may stand in the pre-registration or in the player record, and either one counts.
        // An absent player with a bye is not waited for, unless the record was deleted once round
        // 1 had ended: then he is listed in spite of the bye.
        const bool byes = pre.awardedByes > 0 || (record && d.players[pre.number].awardedByes > 0);
        if (deleted || (!isPresent(pre.number) && !byes))
            waiting.append({pre.number, pre.displayName});
    }
    return waiting;
}

// Players with an entered bye are counted as well, since isPresent accepts them.
int EnrollmentResultsFlow::presentCount() const
{
    int present = 0;
    for (int p = 1; p <= m_session.data().schedule.entrantCount(); ++p)
        present += isPresent(p) ? 1 : 0;
    return present;
}

void EnrollmentResultsFlow::enroll(int number)
{
    EnrollmentRecords::enroll(m_session.mutableData(), number);
}

EnrollmentResultsFlow::Step EnrollmentResultsFlow::enterBye(int number, bool resultNumbersTyped)
{
    return keepingPlaceholdersOfEntries([&] { return byeEntered(number, resultNumbersTyped); });
}

// Runs one entry and puts the old player table back unless it ends in Done. Both kinds of entry
// begin with holdPlaceholders, which may enlarge that table, so even an early refusal has
// something to undo. Only the players are restored here; notEntered takes back the rest of an
// entry that could not be written.
EnrollmentResultsFlow::Step EnrollmentResultsFlow::keepingPlaceholdersOfEntries(const std::function<Step()> &entry)
{
    // The player table grows for an entry only: one not made leaves the
    // records as the files (and the journals) hold them.
    const NumberedList<PlayerRecord> playersBefore = m_session.data().players;
    const Step step = entry();
    if (step != Step::Done)
        m_session.mutableData().players = playersBefore;
    return step;
}

// Checks a bye in the order typed fields, known number, bye already awarded, table already played,
// byes of others. The records of the round are altered only after the last check.
EnrollmentResultsFlow::Step EnrollmentResultsFlow::byeEntered(int number, bool resultNumbersTyped)
{
    holdPlaceholders();
    TournamentData &d = m_session.mutableData();
    if (resultNumbersTyped) {
        m_questions.beep();
        m_questions.message(1063, m_catalogue.message(1063), Icon::Exclamation);
        return Step::FocusWinner;
    }
    const int k = preRegistrationOf(number);
    if (number < 1 || k == 0 || !d.players.contains(number)) {
        m_questions.beep();
        m_questions.message(1065, m_catalogue.message(1065), Icon::Exclamation);
        return Step::FocusBye;
    }
    // A bye awarded with the pre-registration is already known, so there is nothing to enter and
    // the organiser is merely informed.
    if (d.preRegistrations[k].awardedByes > 0) {
        m_questions.beep();
        m_questions.message(1064, m_catalogue.message(1064), Icon::Information);
        return Step::FocusBye;
    }
    const MatchTable &table = d.matches;
    // A player who sits at a table of round 1 cannot have a bye as well. Tables whose TableUsed is
    // 0 are empty, among them dissolved ones, and are passed over.
    for (int t = 1; t <= std::min(d.preRegistrations.count() / 2, table.tableCount()); ++t) {
        if (table.value(1, MatchTable::TableUsed, t) > 0 &&
            (table.value(1, MatchTable::PlayerA, t) == number || table.value(1, MatchTable::PlayerB, t) == number)) {
            m_questions.beep();
            m_questions.message(159, m_catalogue.message(159), Icon::Exclamation);
            return Step::Refused;
        }
    }
    // Each other player with an entered bye brings up the question again: with byes for players 4
    // and 9 it is asked twice, and one Cancel ends the entry. Byes awarded in the player record
    // are no reason to ask.
    for (int p = 1; p <= d.playerCount(); ++p) {
        if (p == number || d.schedule.opponent(1, p) != ByeOpponent || d.players[p].awardedByes > 0)
            continue;
        m_questions.beep();
        // The number stands first in the Japanese sentence, and between the two message parts in
        // the other language.
        const QString text = m_catalogue.language() == MessageCatalogue::Japanese
                                 ? QString::number(p) + m_catalogue.message(1125)
                                 : m_catalogue.message(1124) + QString::number(p) + m_catalogue.message(1125);
        if (m_questions.message(1124, text, Icon::Question, Buttons::OkCancel) != Answer::Ok)
            return Step::FocusBye;
    }
    // This looks at the player record, while the earlier check looked at the pre-registration;
    // either may hold the bye.
    if (d.players[number].awardedByes > 0) {
        m_questions.beep();
        m_questions.message(143, m_catalogue.message(143), Icon::Exclamation);
        return Step::Refused;
    }
    // Taken before the enrolment. For a player who already has his bye it is false, and no second
    // journal line is written.
    const bool waiting = !isPresent(number);
    ChangeTransaction before(m_session);
    enroll(number);
    if (waiting) {
        // The schedule and the journal line get the same three values: for player 12 and 3 bye
        // points, the number 12, ByeOpponent and 3.
        d.schedule.setOpponent(1, number, ByeOpponent);
        d.schedule.setMatchPoints(1, number, d.header.byePoints);
        // Kept in the journal like a result, so an interruption loses no bye;
        // a bye the journal cannot keep is not entered.
        const QString line = QStringLiteral("%1,%2,%3").arg(number).arg(ByeOpponent).arg(d.header.byePoints);
        if (const Status written = m_session.files().appendLines(journalOf(m_session).schedulePath(1), {line});
            !written)
            return notEntered(before, written.failure(), 0);
        // What the journal keeps the open windows show.
        emit m_session.dataChanged();
    }
    // The enrolment is in the records only until the tables are written.
    m_tablesBehind = true;
    return Step::Done;
}

// Empties every round 1 table at which either player sits, and clears both sides of it. If table 3
// held 5 against 8 and the new result is 5 against 2, player 8 loses his opponent too and is
// absent until he is entered again.
void EnrollmentResultsFlow::dissolveTablesOf(int winner, int loser)
{
    TournamentData &d = m_session.mutableData();
    MatchTable &table = d.matches;
    for (int t = 1; t <= table.tableCount(); ++t) {
        if (table.value(1, MatchTable::TableUsed, t) < 1)
            continue;
        const int a = table.value(1, MatchTable::PlayerA, t);
        const int b = table.value(1, MatchTable::PlayerB, t);
        if (a != winner && a != loser && b != winner && b != loser)
            continue;
        for (int player : {a, b}) {
            // Players are checked against the size of the schedule, because a table may hold a
            // number that has no place there.
            if (player >= 1 && player <= d.schedule.entrantCount()) {
                d.schedule.setOpponent(1, player, 0);
                d.schedule.setMatchPoints(1, player, 0);
            }
        }
        // Runs through the item numbers from TableUsed to GamesDrawn, so the players and games
        // between them are zeroed too. With TableUsed at 0 the table can be taken by freeTable
        // again.
        for (int item = MatchTable::TableUsed; item <= MatchTable::GamesDrawn; ++item)
            table.setValue(1, item, t, 0);
    }
}

// Returns the lowest unused table of round 1, or 0 if none is left. Two players share a table, so
// 9 players allow 4 tables, and never more than the match table has room for.
int EnrollmentResultsFlow::freeTable() const
{
    const TournamentData &d = m_session.data();
    const int tables = std::min(std::max(d.preRegistrations.count(), d.playerCount()) / 2, d.matches.tableCount());
    for (int t = 1; t <= tables; ++t) {
        if (d.matches.value(1, MatchTable::TableUsed, t) < 1)
            return t;
    }
    return 0;
}

EnrollmentResultsFlow::Step EnrollmentResultsFlow::enterResult(std::optional<int> winner, std::optional<int> loser,
                                                               std::optional<int> winnerGames,
                                                               std::optional<int> loserGames, std::optional<int> draws)
{
    return keepingPlaceholdersOfEntries([&] { return resultEntered(winner, loser, winnerGames, loserGames, draws); });
}

// Missing or impossible input returns the field to go back to, before the round's tables are
// touched. After that the order matters: note whether an old table or bye exists, dissolve it,
// take a free table, fill table and schedule, enrol both players, then write.
EnrollmentResultsFlow::Step EnrollmentResultsFlow::resultEntered(std::optional<int> winner, std::optional<int> loser,
                                                                 std::optional<int> winnerGames,
                                                                 std::optional<int> loserGames,
                                                                 std::optional<int> draws)
{
    holdPlaceholders();
    TournamentData &d = m_session.mutableData();
    const TournamentHeader &h = d.header;
    const bool matchPoints = h.matchPointSystem == 1;
    if (!winner)
        return Step::FocusWinner;
    if (!loser)
        return Step::FocusLoser;
    if (*winner == *loser) {
        m_questions.beep();
        return Step::FocusLoser;
    }
    // Draws are required only under the match point system; otherwise they count as 0.
    if (!winnerGames || !loserGames || (matchPoints && !draws))
        return Step::FocusGames;
    // Signs are dropped, so -2 is taken as 2.
    const int w = std::abs(*winnerGames);
    const int l = std::abs(*loserGames);
    const int drawn = matchPoints ? std::abs(*draws) : 0;
    bool refused = false;
    // Under match points 2-1-1 makes 4 games and is refused, unless tiebreakerSystem is 1, where
    // the 3 games won are within the limit and draws do not count. Without match points the two
    // sides may share up to 20: 12-8 passes, 12-9 does not.
    if (matchPoints)
        refused = w + l + drawn > 3 && !(h.tiebreakerSystem == 1 && w + l <= 3);
    else
        refused = w + l > 20;
    // 0-0-0 would be stored as a table without a result: the round could
    // never be completed, so it is refused like an impossible score.
    if (matchPoints && w == 0 && l == 0 && drawn == 0)
        refused = true;
    if (refused) {
        m_questions.beep();
        return Step::FocusGames;
    }
    // Both numbers must be found in the pre-registrations, the player records and the schedule, as
    // the steps below index the records by them.
    if (preRegistrationOf(*winner) == 0 || preRegistrationOf(*loser) == 0 || !d.players.contains(*winner) ||
        !d.players.contains(*loser) || *winner > d.schedule.entrantCount() || *loser > d.schedule.entrantCount()) {
        m_questions.beep();
        m_questions.message(1065, m_catalogue.message(1065), Icon::Exclamation);
        return Step::FocusLoser;
    }

    // The records as they were, for an entry the disk refuses.
    ChangeTransaction before(m_session);
    // Entering a player again is how a result is changed: his earlier table goes.
    const bool dissolved = [&] {
        // Has to run before dissolveTablesOf, which wipes out what is looked for here. An earlier
        // bye counts like an earlier table, because its journal line would be out of date as well.
        for (int t = 1; t <= d.matches.tableCount(); ++t) {
            if (d.matches.value(1, MatchTable::TableUsed, t) < 1)
                continue;
            for (int side : {MatchTable::PlayerA, MatchTable::PlayerB}) {
                const int p = d.matches.value(1, side, t);
                if (p == *winner || p == *loser)
                    return true;
            }
        }
        return d.schedule.opponent(1, *winner) == ByeOpponent || d.schedule.opponent(1, *loser) == ByeOpponent;
    }();
    dissolveTablesOf(*winner, *loser);
    // A bye has no table, so dissolveTablesOf does not reach it and it is cleared separately.
    for (int player : {*winner, *loser}) {
        // A bye entered before gives way to the result.
        if (d.schedule.opponent(1, player) == ByeOpponent) {
            d.schedule.setOpponent(1, player, 0);
            d.schedule.setMatchPoints(1, player, 0);
        }
    }
    // Searched after the dissolving, so the table just emptied can be used again for the corrected
    // result.
    const int index = freeTable();
    if (index == 0) {
        m_questions.beep();
        return Step::FocusWinner;
    }
    ResultItems items{w, l, drawn};
    // Without match points 0-0 is allowed and stored as an intentional draw mark on both sides, so
    // that the table does not look as if it had no result.
    if (!matchPoints && w == 0 && l == 0)
        items = {MatchResult::IntentionalDrawMark, MatchResult::IntentionalDrawMark, 0};
    // The item holds the table's own number; as tables count from 1, the value is above 0 and
    // marks the table as used.
    d.matches.setValue(1, MatchTable::TableUsed, index, index);
    d.matches.setValue(1, MatchTable::PlayerA, index, *winner);
    d.matches.setValue(1, MatchTable::PlayerB, index, *loser);
    d.matches.setValue(1, MatchTable::GamesWonA, index, items.a);
    d.matches.setValue(1, MatchTable::GamesWonB, index, items.b);
    d.matches.setValue(1, MatchTable::GamesDrawn, index, items.drawn);
    const RoundPoints points = MatchResult::roundPoints(d, items);
    d.schedule.setOpponent(1, *winner, *loser);
    d.schedule.setOpponent(1, *loser, *winner);
    d.schedule.setMatchPoints(1, *winner, points.a);
    d.schedule.setMatchPoints(1, *loser, points.b);
    d.roundStatus.resultsRound = 1;
    enroll(*winner);
    enroll(*loser);

    if (dissolved) {
        // The journals cannot take a table back: the files are written now
        // and the journals, which they then hold, go.
        if (const Status saved = saveAll(true); !saved)
            return notEntered(before, saved.failure(), index);
    } else if (const Status written = journalOf(m_session).appendEnrollment(d, index); !written) {
        return notEntered(before, written.failure(), index);
    } else {
        // On this path only the journal has the result, so the files are behind until the next
        // saveAll; on the path above saveAll has already cleared the flag.
        m_tablesBehind = true;
        // What the journal keeps the open windows show.
        emit m_session.dataChanged();
    }
    // Round 1 may take results after it was ended, and the log then says so. A log line that
    // cannot be written does not undo the result.
    if (d.roundStatus.currentRound == 1)
        (void)m_session.appendLog(QStringLiteral("Match result added after round 1 completion "));
    m_session.requestUnload({QStringLiteral("frmM2")});
    return Step::Done;
}

bool EnrollmentResultsFlow::endRoundOne(bool byeTyped)
{
    holdPlaceholders();
    TournamentData &d = m_session.mutableData();
    // Asked only before the round has been ended for the first time; running it again, after late
    // results, needs no confirmation.
    if (d.roundStatus.currentRound == 0 &&
        m_questions.message(1127, m_catalogue.message(1127), Icon::Information, Buttons::OkCancel) != Answer::Ok)
        return false;
    if (byeTyped) {
        m_questions.beep();
        m_questions.message(1066, m_catalogue.message(1066), Icon::Exclamation);
        return false;
    }
    BusyScope busy(m_questions);
    // The records as they were, for a save that fails: round 1 then stays open.
    ChangeTransaction change(m_session);
    // Becomes the highest number that is present or pre-registered, and decides where the player
    // table is cut off.
    int last = 0;
    for (int j = 1; j <= d.playerCount(); ++j) {
        const int k = preRegistrationOf(j);
        PlayerRecord &player = d.players[j];
        if (isPresent(j)) {
            // A present player whose record is still marked deleted, or who has a bye, is enrolled
            // again, provided he is pre-registered.
            if (k != 0 && (player.status == PlayerStatus::Deleted || d.schedule.opponent(1, j) == ByeOpponent))
                enroll(j);
            last = j;
            continue;
        }
        // Whoever is absent is marked deleted but keeps the record, so the numbers of the others
        // do not shift. One without a pre-registration is named Unknown and does not raise last.
        player.status = PlayerStatus::Deleted;
        if (k == 0) {
            player.displayName = QStringLiteral("Unknown");
            continue;
        }
        player.displayName = d.preRegistrations[k].displayName;
        if (d.header.sanctioned == 1)
            player.membershipNumber = d.preRegistrations[k].membershipNumber;
        last = j;
    }
    // Absent players with a pre-registration raise last too, so last alone would not show that
    // nobody has played; hence the count of those present.
    if (presentCount() < 1 || last < 1) {
        m_questions.message(31, m_catalogue.message(31), Icon::Information);
        return false;
    }
    // Cuts off the unknown numbers at the end: if 9 and 10 of 10 records are neither present nor
    // pre-registered, 8 records remain. Unknown numbers below last stay as deleted records.
    d.players.resize(last);
    TournamentFiles::countPlayerStatus(d);
    // Round 1 counts as ended only once the files hold it: the players, the
    // tables, the header, the ended round and the journals' removal are one
    // unit, and a failed save puts everything back, keeps the journals and
    // says why.
    d.roundStatus.currentRound = 1;
    // Both round numbers are set before refreshStandings works on the same records.
    d.roundStatus.roundsCompleted = 1;
    // The points of round 1 go with the players in the same unit.
    (void)applyStandingsPoints(d, refreshStandings(d, StandingsRequest::current()));
    using File = ChangeTransaction::File;
    const ResultJournal journal = journalOf(m_session);
    if (!report(change.save({File::Players, File::Schedules, File::MatchTables, File::Header, File::RoundStatus},
                            {journal.resultPath(1), journal.schedulePath(1)})))
        return false;
    m_questions.message(1128, m_catalogue.message(1128), Icon::Information);
    // The standings, the status panel and the players window follow only once the save has
    // succeeded.
    m_session.recomputeStandings();
    m_session.refreshStatus();
    m_session.requestUnload({QStringLiteral("frmSpillere")});
    (void)m_session.appendLog(QStringLiteral("Pairing on Enrollment completed "));
    return true;
}

// True means that the files hold everything entered. After a failed save m_tablesBehind stays set,
// so closing again repeats the attempt.
bool EnrollmentResultsFlow::close()
{
    // Nothing entered since the tables were written: nothing to write.
    if (!m_tablesBehind)
        return true;
    Status saved;
    {
        // The busy state ends with this block, before report may show its message.
        BusyScope busy(m_questions);
        saved = saveAll();
    }
    return report(saved);
}

bool EnrollmentResultsFlow::closeWithTournament()
{
    // Inside an action the closing tells a refusal, as it asks whether to close anyway.
    if (!m_tablesBehind)
        return true;
    // While an action is gathering, a failure is returned without a message from here; otherwise
    // close does the work and reports it.
    if (m_session.isActionGathering()) {
        BusyScope busy(m_questions);
        return saveAll().ok();
    }
    return close();
}

} // namespace scv
