/*
 * Turns the top finishers of several tournaments into the pre-registration records of another one.
 * make drives the run: it checks the target, drops empty rows, compares the remaining rows with a
 * fresh list from sources(), asks about overwriting, checks the counts and then hands the rows to
 * qualify. qualify recomputes the standings of each source and walks down them until the quota is
 * met, sharing one set of membership numbers across the sources. The records reach the disk in the
 * last step of make, so an earlier stop leaves the target as it was. The object keeps a reference
 * to the folder, which must outlive it.
 */
#include "standings/Pyramid.h"

#include "common/MembershipNumbers.h"
#include "files/SequentialText.h"
#include "standings/StandingsEngine.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace scv {

bool Pyramid::isSource(const OtherTournaments::Summary &summary)
{
    const TournamentHeader &h = summary.header;
    // A positive tiebreaker system with match points is also what usesStandingsEngine asks for, so
    // qualify can call computeStandings directly.
    return summary.hasPlayersAndRounds && h.sanctioned == 1 && h.teamEvent == 0 && !h.singleElimination &&
           h.matchPointSystem == 1 && h.tiebreakerSystem > 0 && summary.roundStatus.roundsCompleted == h.rounds &&
           h.formatCode != 59 && h.formatCode != 60;
}

QList<Pyramid::Source> Pyramid::sources() const
{
    QList<Source> list;
    for (const OtherTournaments::Summary &summary : m_folder.summaries()) {
        if (isSource(summary))
            list.append(Source{summary.code.toUpper(), summary.header.name});
    }
    // The stable sort leaves names that differ in letter case alone in the order of the folder.
    std::stable_sort(list.begin(), list.end(),
                     [](const Source &a, const Source &b) { return a.name.compare(b.name, Qt::CaseInsensitive) < 0; });
    return list;
}

QString Pyramid::acceptedMembershipNumber(const FileVariant &stored)
{
    // Text and number fields both end as an optional double, so one set of range checks serves
    // both; text that does not parse leaves it empty.
    const std::optional<double> value =
        stored.isText ? SequentialText::numericValue(stored.text.trimmed()) : std::optional<double>(stored.number);
    // The range is checked before the cast to an integer below. A fraction such as 1234.5 differs
    // from its floor and is refused.
    if (!value || *value < 1000 || *value > 99999999 || std::floor(*value) != *value)
        return {};
    const QString digits = QString::number(static_cast<qint64>(*value));
    // Up to seven digits the check digit is still to be added; from 10000000 on the number must
    // already carry a right one.
    if (*value <= 9999999)
        return completeMembershipNumber(digits);
    return isValidMembershipNumber(digits) ? digits : QString();
}

Pyramid::Outcome Pyramid::qualify(const QList<Quota> &rows) const
{
    Outcome outcome;
    // Lives across the rows, so a player found in two sources is written for the earlier row.
    QSet<QString> written;
    for (const Quota &row : rows) {
        if (row.quota < 1)
            continue;
        // A working copy, because each duplicate lowers it. With a quota of 4 and the
        // second-ranked player already written, it falls to 3 and ranks 1, 3 and 4 qualify.
        int quota = row.quota;
        int given = 0;
        qsizetype firstLine = -1;
        // A source that fails to load gives no players; the check after the loop then marks the
        // outcome as reduced.
        const Result<TournamentData> loaded = m_folder.load(row.code);
        if (loaded) {
            const TournamentData &data = loaded.value();
            const Standings standings = computeStandings(data, StandingsRequest::current());
            for (const RankingPlace &place : standings.ranking) {
                if (given >= quota)
                    break;
                if (!data.players.contains(place.number))
                    continue;
                const PlayerRecord &player = data.players[place.number];
                // Deleted and disqualified players never qualify.
                if (PlayerStatus::isDeleted(player.status))
                    continue;
                const QString number = acceptedMembershipNumber(player.membershipNumber);
                // Skipping here costs no quota: the next player in the ranking takes the place.
                if (number.isEmpty())
                    continue;
                if (written.contains(number)) {
                    // Qualified already by an earlier source: this source gives one fewer.
                    outcome.reduced = true;
                    // The quota reaches 0 here only when this source has given nobody yet;
                    // otherwise the test at the top of the loop ends it.
                    if (--quota == 0)
                        break;
                    continue;
                }
                written.insert(number);
                PreRegistration record;
                // The count of records so far runs on over the sources, so numbering does not
                // restart with each row.
                record.number = int(outcome.records.size()) + 1;
                record.firstName = player.firstName;
                record.lastName = player.lastName;
                record.displayName = player.displayName;
                record.code = FileVariant::fromText(QStringLiteral(" "));
                record.membershipNumber = FileVariant::fromNumber(number.toDouble());
                record.country = player.country;
                outcome.records.append(record);
                ++given;
                if (firstLine < 0)
                    firstLine = outcome.lines.size();
                outcome.lines.append(ResultLine{given == 1 ? row.name : QString(), player.displayName,
                                                SequentialText::formatNumber(place.points)});
            }
        }
        // Compared with the quota already lowered by duplicates, so this catches a ranking that
        // ran out of usable players.
        if (given < quota)
            outcome.reduced = true;
        // Two given players guarantee that firstLine is set and that the line after it belongs to
        // the same source, as the lines of a source are added without a gap.
        if (given >= 2)
            outcome.lines[firstLine + 1].tournament = QString::number(given);
    }
    return outcome;
}

Pyramid::Run Pyramid::make(const QString &targetCode, const QList<Quota> &rows,
                           const std::function<bool()> &confirmOverwrite, int capacity,
                           const OtherTournaments::TargetQuestions &targetQuestions) const
{
    Run run;
    const Result<TournamentFileNames> target = m_folder.checkTarget(targetCode, targetQuestions);
    if (!target) {
        // The folder reports a refusal by the user as a failure too; its message number tells it
        // from a real error.
        const bool declined = target.failure().messageNumber == OtherTournaments::TargetDeclined;
        run.stop = declined ? Stop::Declined : Stop::TargetRefused;
        run.failure = target.failure();
        return run;
    }
    QList<Quota> chosen;
    long long sum = 0;
    for (const Quota &row : rows) {
        // Rows without a four-character code or a positive quota count as not filled in. The sum
        // is a long long, so adding int quotas cannot overflow it.
        if (row.code.size() == 4 && row.quota > 0) {
            chosen.append(row);
            sum += row.quota;
        }
    }
    // A row chosen in a list taken earlier whose tournament another window
    // removed or changed meanwhile (Clean-up): qualifying from the others
    // alone would make a different pyramid than the one chosen.
    const QList<Source> now = sources();
    QStringList gone;
    for (const Quota &row : std::as_const(chosen)) {
        const bool listed = std::any_of(now.cbegin(), now.cend(), [&row](const Source &source) {
            return source.code.compare(row.code, Qt::CaseInsensitive) == 0;
        });
        // Being listed rests on the summary alone, so the full data is loaded as well. The loop
        // goes on after a miss so that the failure names each row concerned.
        if (!listed || !m_folder.load(row.code))
            gone << (row.name.isEmpty() ? row.code : QStringLiteral("%1 (%2)").arg(row.name, row.code));
    }
    if (!gone.isEmpty()) {
        run.stop = Stop::SourcesGone;
        run.failure = Failure{0, gone.join(QStringLiteral(", "))};
        return run;
    }
    // The question is asked only when there is content to lose, and a missing callback counts as
    // No.
    if (OtherTournaments::hasPreRegistrations(target.value()) && !(confirmOverwrite && confirmOverwrite())) {
        run.stop = Stop::Declined;
        return run;
    }
    if (chosen.size() < 2) {
        run.stop = Stop::TooFewSources;
        run.failure = Failure{53, {}};
        return run;
    }
    // Tests the requested quotas, before duplicates can lower the real number of players.
    if (sum > capacity) {
        run.stop = Stop::TooManyPlayers;
        run.failure = Failure{54, {}};
        return run;
    }
    run.outcome = qualify(chosen);
    // The outcome stays in the run even when writing fails, so look at stop before treating the
    // records as saved.
    if (const Status saved = m_folder.writePreRegistrations(target.value(), run.outcome.records); !saved) {
        run.stop = Stop::WriteFailed;
        run.failure = saved.failure();
    }
    return run;
}

} // namespace scv
