#include "session/ResultJournal.h"

#include "files/AtomicFileWriter.h"
#include "files/MatchResult.h"
#include "files/SaveMessages.h"
#include "files/TextCodec.h"
#include "files/TournamentData.h"
#include "files/TournamentFiles.h"
#include "session/ChangeTransaction.h"
#include "session/EnrollmentRecords.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <algorithm>
#include <initializer_list>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

Q_LOGGING_CATEGORY(lcJournal, "scv.results.journal")

namespace scv {

namespace {

// The lines of a journal in file order, blank lines left out: a line must end
// with a line break and hold one of the value counts given, all whole
// numbers; any other (damaged, or cut short by an interruption) keeps its
// place as nullopt and is counted as skipped.
std::vector<std::optional<std::vector<int>>> journalLines(const QByteArray &bytes, std::initializer_list<int> counts,
                                                          int &skipped)
{
    std::vector<std::optional<std::vector<int>>> lines;
    // Read in place, value by value: a journal of a full round has some
    // fifteen hundred lines, read at every opening.
    const QByteArrayView all(bytes);
    qsizetype start = 0;
    while (start < all.size()) {
        const qsizetype end = all.indexOf('\n', start);
        if (end < 0) {
            ++skipped; // cut short by an interruption
            lines.emplace_back(std::nullopt);
            break;
        }
        const QByteArrayView line = all.sliced(start, end - start).trimmed();
        start = end + 1;
        if (line.isEmpty())
            continue;
        std::vector<int> numbers;
        bool ok = true;
        for (qsizetype from = 0; ok;) {
            const qsizetype comma = line.indexOf(',', from);
            const QByteArrayView part = comma < 0 ? line.sliced(from) : line.sliced(from, comma - from);
            numbers.push_back(part.trimmed().toInt(&ok));
            if (comma < 0)
                break;
            from = comma + 1;
        }
        ok = ok && std::find(counts.begin(), counts.end(), int(numbers.size())) != counts.end();
        if (ok) {
            lines.emplace_back(std::move(numbers));
        } else {
            ++skipped;
            lines.emplace_back(std::nullopt);
        }
    }
    return lines;
}

// The complete lines of a journal holding exactly `values` numbers each.
std::vector<std::vector<int>> completeLines(const QByteArray &bytes, int values, int &skipped)
{
    std::vector<std::vector<int>> complete;
    for (auto &line : journalLines(bytes, {values}, skipped)) {
        if (line)
            complete.push_back(std::move(*line));
    }
    return complete;
}

// A result line as written since it carries its pair: the table index, items
// 4 to 6, players (teams) A and B and the round. The round makes it seven
// values, so that it is never read as one of the six-value lines of the
// enrollment journal (or the reverse). Lines of four values come from
// journals written before and carry no pair.
constexpr int ResultLineValues = 7;
constexpr int OlderResultLineValues = 4;

} // namespace

ResultJournal::ResultJournal(QString dataFolder, QString tournamentCode, const TextCodec &codec)
    : m_dataFolder(std::move(dataFolder)), m_code(std::move(tournamentCode)), m_codec(codec)
{
}

ResultJournal::ResultJournal(const TournamentSession &session)
    : m_dataFolder(session.data().dataFolder), m_code(session.data().tournamentCode), m_codec(session.context().codec),
      m_gate(&session.files())
{
}

Status ResultJournal::appendTo(const QString &path, const QStringList &lines) const
{
    return m_gate != nullptr ? m_gate->appendLines(path, lines) : LineAppender::appendLines(path, lines, m_codec);
}

Status ResultJournal::takeBack(const QString &path, qint64 size) const
{
    // Refused, as every write of the tournament, while a save is left unfinished.
    if (m_gate != nullptr && m_gate->hasUnfinishedSave())
        return Status::fail(0, SaveMessages::refusedWhileUnfinished(false));
    return LineAppender::takeBack(path, size);
}

Status ResultJournal::appendEntry(const QString &resultFile, const QString &resultLine, const QString &scheduleFile,
                                  const QStringList &scheduleLines) const
{
    const qint64 size = QFileInfo(resultFile).size();
    if (Status written = appendTo(resultFile, {resultLine}); !written)
        return written;
    const Status scheduled = appendTo(scheduleFile, scheduleLines);
    if (scheduled)
        return scheduled;
    // An entry is whole or absent: the result line goes again.
    const Status takenBack = takeBack(resultFile, size);
    if (takenBack)
        return scheduled;
    // Kept on purpose: the result line cannot be taken back, and the replay
    // enters the result from it alone (the schedule entries follow from the
    // result), so the result counts as entered.
    qCWarning(lcJournal) << "schedule lines not journaled, result line kept:" << scheduled.failure().detail << "/"
                         << takenBack.failure().detail;
    return Status::success();
}

QString ResultJournal::resultPath(int round) const
{
    return QDir(m_dataFolder).filePath(m_code + QStringLiteral("re%1").arg(round, 2, 10, QLatin1Char('0')));
}

QString ResultJournal::schedulePath(int round) const
{
    return QDir(m_dataFolder).filePath(m_code + QStringLiteral("sk%1").arg(round, 2, 10, QLatin1Char('0')));
}

Status ResultJournal::append(const TournamentData &data, int round, int index) const
{
    const bool team = data.header.teamEvent != 0;
    const MatchTable &table = team ? data.teamMatches : data.matches;
    const ScheduleTable &schedule = team ? data.teamSchedule : data.schedule;
    const auto item = [&](int i) { return QString::number(table.value(round, i, index)); };
    // The pair travels with the result: a replay applies it only to the
    // same pair at the same table, whatever changed the round meanwhile.
    const QString resultLine =
        QStringList{QString::number(index),       item(MatchTable::GamesWonA), item(MatchTable::GamesWonB),
                    item(MatchTable::GamesDrawn), item(MatchTable::PlayerA),   item(MatchTable::PlayerB),
                    QString::number(round)}
            .join(QLatin1Char(','));
    QStringList scheduleLines;
    for (int side : {MatchTable::PlayerA, MatchTable::PlayerB}) {
        const int entrant = table.value(round, side, index);
        if (entrant < 1 || entrant > schedule.entrantCount())
            continue;
        scheduleLines << QStringLiteral("%1,%2,%3")
                             .arg(entrant)
                             .arg(schedule.opponent(round, entrant))
                             .arg(schedule.matchPoints(round, entrant));
    }
    return appendEntry(resultPath(round), resultLine, schedulePath(round), scheduleLines);
}

ResultJournal::Replay ResultJournal::replay(TournamentData &data, int round) const
{
    Replay report;
    const bool team = data.header.teamEvent != 0;
    const MatchTable &table = team ? data.teamMatches : data.matches;
    const ScheduleTable &schedule = team ? data.teamSchedule : data.schedule;
    const int entrants = team ? data.teamCount() : data.playerCount();
    const int tables = std::min(entrants / 2, table.tableCount());
    if (round < 1 || round > table.roundCount())
        return report;

    QFile results(resultPath(round));
    QFile scheduleFile(schedulePath(round));
    const bool hasResults = results.open(QIODevice::ReadOnly);
    const bool hasSchedule = scheduleFile.open(QIODevice::ReadOnly);
    report.found = hasResults || hasSchedule;
    const auto resultLines =
        hasResults ? journalLines(results.readAll(), {OlderResultLineValues, ResultLineValues}, report.skippedLines)
                   : std::vector<std::optional<std::vector<int>>>();
    int scheduleSkipped = 0;
    const auto scheduleLines = hasSchedule ? journalLines(scheduleFile.readAll(), {3}, scheduleSkipped)
                                           : std::vector<std::optional<std::vector<int>>>();

    // The pair a result line was entered for: the one it carries, or for an
    // older line, the pair its two schedule lines name (each result was
    // appended with A's line and B's line, so the k-th result line goes with
    // schedule lines 2k-1 and 2k). A line whose pair cannot be told is not
    // applied: an interruption between the two appends shifts the schedule
    // lines, and then no later older line matches its table.
    const auto enteredPair = [&](std::size_t k, const std::vector<int> &line) -> std::optional<std::pair<int, int>> {
        if (line.size() == std::size_t(ResultLineValues))
            return line[6] == round ? std::optional(std::pair{line[4], line[5]}) : std::nullopt;
        const std::size_t first = 2 * k;
        if (first + 1 >= scheduleLines.size() || !scheduleLines[first] || !scheduleLines[first + 1])
            return std::nullopt;
        const std::vector<int> &a = *scheduleLines[first];
        const std::vector<int> &b = *scheduleLines[first + 1];
        if (a[0] != b[1] || a[1] != b[0])
            return std::nullopt;
        return std::pair{a[0], a[1]};
    };

    // The pairs of the tables replayed, each under both its players: a
    // schedule line is looked up by its player at once, not by a walk over
    // every table (a round of 998 players has 499 tables and 998 lines).
    std::unordered_multimap<int, int> replayedPairs;
    for (std::size_t k = 0; k < resultLines.size(); ++k) {
        if (!resultLines[k])
            continue; // counted when read
        const std::vector<int> &line = *resultLines[k];
        const int index = line[0];
        const ResultItems items{line[1], line[2], line[3]};
        const bool seated = index >= 1 && index <= tables && table.value(round, MatchTable::TableUsed, index) >= 1 &&
                            table.value(round, MatchTable::PlayerA, index) >= 1 &&
                            table.value(round, MatchTable::PlayerB, index) >= 1;
        const std::optional<std::pair<int, int>> pair = enteredPair(k, line);
        if (!seated || !pair || pair->first != table.value(round, MatchTable::PlayerA, index) ||
            pair->second != table.value(round, MatchTable::PlayerB, index) || !MatchResult::isStorable(data, items)) {
            ++report.skippedLines;
            continue;
        }
        // The schedule entries follow from the result, so a result whose
        // schedule lines were never written still counts in the standings.
        MatchResult::store(data, round, index, items);
        replayedPairs.emplace(pair->first, pair->second);
        replayedPairs.emplace(pair->second, pair->first);
        ++report.results;
    }

    // A schedule line is taken only for a table whose result was just
    // replayed: an entry of a pair that no longer stands, or of a result the
    // journal does not hold, would give points without a result.
    report.skippedLines += scheduleSkipped;
    for (const auto &read : scheduleLines) {
        if (!read)
            continue;
        const std::vector<int> &line = *read;
        const int entrant = line[0];
        const int opponent = line[1];
        const auto [first, last] = replayedPairs.equal_range(entrant);
        const bool paired = std::any_of(first, last, [opponent](const auto &p) { return p.second == opponent; });
        if (entrant < 1 || entrant > entrants || entrant > schedule.entrantCount() || !paired || line[2] < 0 ||
            line[2] > 999) {
            ++report.skippedLines;
            continue;
        }
        ScheduleTable &target = team ? data.teamSchedule : data.schedule;
        target.setOpponent(round, entrant, opponent);
        target.setMatchPoints(round, entrant, line[2]);
        ++report.scheduleLines;
    }
    if (report.skippedLines > 0)
        qCWarning(lcJournal) << "journal of round" << round << "skipped" << report.skippedLines
                             << "lines that were damaged or not entered for the pair now at their table";
    return report;
}

Result<ResultJournal::Replay> ResultJournal::replayAndSave(TournamentSession &session, int round) const
{
    using File = ChangeTransaction::File;
    ChangeTransaction change(session);
    const Replay report = replay(session.mutableData(), round);
    if (!report.found)
        return report;
    if (report.results > 0)
        session.mutableData().roundStatus.resultsRound = round;
    QList<File> files{File::MatchTables, File::Schedules};
    if (report.results > 0)
        files << File::RoundStatus;
    // The tables that take in the journals' lines and the journals' removal
    // are one unit: a failure or a kill leaves the journals with the tables
    // that do not hold their lines yet.
    if (const Status saved = change.save(files, {resultPath(round), schedulePath(round)}); !saved)
        return Result<Replay>(saved.failure());
    return report;
}

void ResultJournal::remove(int round) const
{
    QFile::remove(resultPath(round));
    QFile::remove(schedulePath(round));
}

Status ResultJournal::appendEnrollment(const TournamentData &data, int index) const
{
    const MatchTable &table = data.matches;
    QStringList values{QString::number(index)};
    for (int item = MatchTable::PlayerA; item <= MatchTable::GamesDrawn; ++item)
        values << QString::number(table.value(1, item, index));
    QStringList scheduleLines;
    for (int side : {MatchTable::PlayerA, MatchTable::PlayerB}) {
        const int player = table.value(1, side, index);
        if (player < 1 || player > data.schedule.entrantCount())
            continue;
        scheduleLines << QStringLiteral("%1,%2,%3")
                             .arg(player)
                             .arg(data.schedule.opponent(1, player))
                             .arg(data.schedule.matchPoints(1, player));
    }
    return appendEntry(resultPath(1), values.join(QLatin1Char(',')), schedulePath(1), scheduleLines);
}

ResultJournal::Replay ResultJournal::replayEnrollment(TournamentData &data, int preRegistrations) const
{
    Replay report;
    MatchTable &table = data.matches;
    ScheduleTable &schedule = data.schedule;
    if (table.roundCount() < 1)
        return report;
    const int tables = std::min(preRegistrations / 2, table.tableCount());
    const int players = std::min(preRegistrations, schedule.entrantCount());
    const auto within = [](int v, int low, int high) { return v >= low && v <= high; };
    QFile results(resultPath(1));
    if (results.open(QIODevice::ReadOnly)) {
        report.found = true;
        for (const std::vector<int> &line : completeLines(results.readAll(), 6, report.skippedLines)) {
            if (!within(line[0], 1, tables) || !within(line[1], 1, players) || !within(line[2], 1, players) ||
                line[1] == line[2] || !within(line[3], 0, 99) || !within(line[4], 0, 99) || !within(line[5], 0, 99)) {
                ++report.skippedLines;
                continue;
            }
            table.setValue(1, MatchTable::TableUsed, line[0], line[0]);
            for (int item = MatchTable::PlayerA; item <= MatchTable::GamesDrawn; ++item)
                table.setValue(1, item, line[0], line[std::size_t(item - 1)]);
            // The schedule entries follow from the result, so that a result
            // whose schedule lines were never written is whole; the lines,
            // when there, say the same.
            const RoundPoints points = MatchResult::roundPoints(data, {line[3], line[4], line[5]});
            schedule.setOpponent(1, line[1], line[2]);
            schedule.setOpponent(1, line[2], line[1]);
            schedule.setMatchPoints(1, line[1], points.a);
            schedule.setMatchPoints(1, line[2], points.b);
            ++report.results;
        }
    }
    QFile lines(schedulePath(1));
    if (lines.open(QIODevice::ReadOnly)) {
        report.found = true;
        for (const std::vector<int> &line : completeLines(lines.readAll(), 3, report.skippedLines)) {
            const bool opponent = within(line[1], 0, players) || line[1] == ByeOpponent;
            if (!within(line[0], 1, players) || !opponent || !within(line[2], 0, 99)) {
                ++report.skippedLines;
                continue;
            }
            schedule.setOpponent(1, line[0], line[1]);
            schedule.setMatchPoints(1, line[0], line[2]);
            ++report.scheduleLines;
        }
    }
    return report;
}

ResultJournal::Replay ResultJournal::readEnrollmentInto(TournamentData &data) const
{
    const Replay enrolled = replayEnrollment(data, data.preRegistrations.count());
    if (enrolled.results > 0)
        data.roundStatus.resultsRound = 1;
    if (enrolled.found) {
        EnrollmentRecords::holdPlaceholders(data);
        EnrollmentRecords::enrollPresent(data);
    }
    return enrolled;
}

void ResultJournal::readInto(TournamentData &data) const
{
    // The round has results, as the replay that saves them will write.
    if (replay(data, data.roundStatus.currentRound).results > 0)
        data.roundStatus.resultsRound = data.roundStatus.currentRound;
    if (data.header.pairingOnEnrollment != 1 || data.roundStatus.currentRound > 1)
        return;
    // The enrollment journals' lines (six values) are never read as the
    // round's (seven), nor the reverse: each replay takes its own.
    if (readEnrollmentInto(data).found)
        TournamentFiles::countPlayerStatus(data);
}

} // namespace scv
