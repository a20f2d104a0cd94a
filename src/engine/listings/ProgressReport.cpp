#include "listings/ProgressReport.h"

#include "listings/ListingFormat.h"
#include "listings/SortedWorkList.h"

namespace scv::ProgressReport {

namespace F = ListingFormat;

namespace {

QString blanks(int count)
{
    return QString(count, QLatin1Char(' '));
}

struct Entities
{
    const TournamentData &data;
    bool teams;

    int count() const { return teams ? data.teamCount() : data.playerCount(); }
    bool exists(int n) const { return n >= 1 && n <= count(); }
    int status(int n) const { return teams ? data.teams[n].status : data.players[n].status; }
    int awardedByes(int n) const { return teams ? data.teams[n].awardedByes : data.players[n].awardedByes; }
    QString name(int n) const
    {
        if (!exists(n))
            return {};
        return teams ? data.teams[n].name : data.players[n].displayName;
    }
    const ScheduleTable &schedule() const { return teams ? data.teamSchedule : data.schedule; }
    const MatchTable &matches() const { return teams ? data.teamMatches : data.matches; }
    int scheduleValue(int round, int item, int n) const
    {
        const ScheduleTable &table = schedule();
        if (round < 1 || round > table.roundCount() || n < 1 || n > table.entrantCount())
            return 0;
        return table.value(round, item, n);
    }
};

// The six-character result of the entity's table in round, or nothing when
// no table of the round holds it.
std::optional<QString> resultOf(const Entities &entities, int round, int entity)
{
    const MatchTable &table = entities.matches();
    if (round < 1 || round > table.roundCount())
        return std::nullopt;
    const int tables = std::min(entities.count() / 2, table.tableCount());
    for (int t = 1; t <= tables; ++t) {
        const int a = table.value(round, MatchTable::PlayerA, t);
        const int b = table.value(round, MatchTable::PlayerB, t);
        if (a != entity && b != entity)
            continue;
        const int wonA = table.value(round, MatchTable::GamesWonA, t);
        const int wonB = table.value(round, MatchTable::GamesWonB, t);
        int drawn = table.value(round, MatchTable::GamesDrawn, t);
        const bool bothNinetyNine = wonA == 99 && wonB == 99;
        const QString noGames =
            drawn > 0 ? QStringLiteral("   0") + QString::number(drawn) + QLatin1Char('0') : QStringLiteral("   000");
        if (entities.teams) {
            if (bothNinetyNine)
                return noGames;
            if (wonA == 7)
                return QStringLiteral("   D*L");
        } else if (wonA > 6 && entities.data.header.matchPointSystem == 1) {
            if (wonA == 7)
                return QStringLiteral("   D*L");
            if (bothNinetyNine)
                return noGames;
            return blanks(4);
        } else if (drawn > 98) {
            drawn = 0;
        }
        const int own = a == entity ? wonA : wonB;
        const int other = a == entity ? wonB : wonA;
        return QLatin1Char(' ') + F::right(own, 3) + QString::number(drawn) + QString::number(other);
    }
    return std::nullopt;
}

} // namespace

Report build(const ListingContext &context, Order order)
{
    const TournamentData &data = context.data;
    const TournamentHeader &h = data.header;
    const Entities entities{data, h.teamEvent == 1};
    Report report;
    auto add = [&report](const QString &line, bool marked = false) {
        report.lines << line;
        report.marked.push_back(marked);
    };
    add(blanks(5) + h.sanctioningNumber + QLatin1Char(' ') + h.name + context.message(515) +
        QString::number(data.roundsCompleted()));
    add(QStringLiteral(" "));
    add(context.message(507) + (h.matchPointSystem == 1 ? context.message(705) : QStringLiteral(" Score")));
    add(QStringLiteral(" "));

    std::vector<int> listed;
    if (order == Order::ByName) {
        SortedWorkList list;
        for (int n = 1; n <= entities.count(); ++n) {
            if (entities.status(n) <= 98)
                list.add(entities.name(n), n);
        }
        for (const SortedWorkList::Entry &entry : list.sorted())
            listed.push_back(entry.number);
    } else {
        for (int n = 1; n <= entities.count(); ++n) {
            if (entities.status(n) <= 98)
                listed.push_back(n);
        }
    }

    const bool games = h.matchPointSystem == 1 || h.ukScoring == 1;
    for (int entity : listed) {
        const QString head =
            F::right(entity, 4) + QLatin1Char(' ') + F::left(entities.name(entity), 28) + QLatin1Char(' ');
        const int status = entities.status(entity);
        for (int round = 1; round <= data.roundsCompleted(); ++round) {
            const int opponent = entities.scheduleValue(round, ScheduleTable::Opponent, entity);
            const int points = entities.scheduleValue(round, ScheduleTable::MatchPoints, entity);
            if (opponent == ByeOpponent) {
                const QString text = context.message(entities.awardedByes(entity) >= round ? 23 : 577);
                add((round == 1 ? head + blanks(6) : blanks(40)) + F::left(text, 29) + F::right(round, 2) + blanks(9) +
                        F::right(points, 2),
                    round == 1);
            } else if (opponent >= 1) {
                QString line = (round == 1 ? head : blanks(34)) + F::right(opponent, 5) + QLatin1Char(' ') +
                               F::left(entities.name(opponent), 28) + QLatin1Char(' ') + F::right(round, 2);
                const int theirs = entities.scheduleValue(round, ScheduleTable::MatchPoints, opponent);
                if (games) {
                    const std::optional<QString> result = resultOf(entities, round, entity);
                    if (result)
                        line += *result + F::right(points, 5) + QLatin1Char('-') + QString::number(theirs);
                    else
                        line += context.message(501);
                } else {
                    line += blanks(2) + F::right(points, 4) + QLatin1Char('-') + QString::number(theirs);
                }
                add(line, round == 1);
            }
            if (status == round) {
                add(blanks(68) + context.message(502));
                break;
            }
            if (status == PlayerStatus::MissedCut && round == data.roundStatus.cutRound)
                add(blanks(68) + context.message(189));
        }
        add(QStringLiteral(" "));
    }
    return report;
}

int find(const Report &report, const QString &text)
{
    const QString wanted = text.trimmed();
    if (wanted.isEmpty())
        return -1;
    for (int n = 4; n < int(report.lines.size()); ++n) {
        if (report.marked[std::size_t(n)] && report.lines[n].mid(5).startsWith(wanted, Qt::CaseInsensitive))
            return n;
    }
    return -1;
}

QString proposedFileName(const TournamentData &data)
{
    if (data.header.sanctioned == 1)
        return QStringLiteral("PR-") + data.header.sanctioningNumber;
    return QStringLiteral("progreport") + data.tournamentCode;
}

} // namespace scv::ProgressReport
