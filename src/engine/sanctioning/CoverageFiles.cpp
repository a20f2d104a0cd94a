/*
 * Builds the coverage files of a tournament round (pairings, results, standings, a team player
 * list, a pod list) in memory as CoverageFile entries, which write() then puts into a folder.
 * roundFiles() gathers the whole set for a picked round and calls addResultsAndStandings() once a
 * round is completed; pairingFiles() gathers the pairings alone. Pairings and results mostly come
 * from the shared listings, built with a ListingContext in coverage mode and cut down by
 * coverageFragment(). The team pairings by team, the player list and the standings are laid out
 * here row by row in an HtmlTableFragment. An entry carries either its lines or, in copyOf, the
 * path of a file to copy.
 */
#include "sanctioning/CoverageFiles.h"

#include "catalogue/MessageCatalogue.h"
#include "common/PlayerNames.h"
#include "common/PrintLayout.h"
#include "common/SortedList.h"
#include "files/AtomicFileWriter.h"
#include "files/TournamentData.h"
#include "listings/CoverageFragment.h"
#include "listings/ListingContext.h"
#include "listings/ListingFormat.h"
#include "listings/PairingsByPlayerListing.h"
#include "listings/PairingsByTableListing.h"
#include "listings/ResultsByPlayerListing.h"
#include "listings/ResultsByTableListing.h"
#include "listings/TeamPairingsListing.h"
#include "standings/NumberPicture.h"
#include "standings/StandingsEngine.h"
#include "standings/StandingsGrid.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace scv {

namespace F = ListingFormat;

namespace {

// Compares the cleaned absolute paths as text, ignoring case, so "Data/../Data" and "data" under
// the same parent match. Links are not resolved: two different paths to one folder count as
// different.
bool sameFolder(const QString &a, const QString &b)
{
    return QDir::cleanPath(QDir(a).absolutePath())
               .compare(QDir::cleanPath(QDir(b).absolutePath()), Qt::CaseInsensitive) == 0;
}

// The opponents' win percentage as the alphabetical standings write it:
// two decimals before the last round, four in it; a decimal comma as a point.
QString percentText(const QString &shown, bool lastRound, int width)
{
    // Before the last round the final two characters are cut, not rounded: "66.6667" becomes
    // "66.66%". The max() keeps the length from going negative for a text shorter than two
    // characters, which leaves just the percent sign.
    QString text =
        lastRound ? shown + QLatin1Char('%') : shown.left(std::max<qsizetype>(shown.size() - 2, 0)) + QLatin1Char('%');
    text = F::right(text, width);
    const qsizetype comma = text.indexOf(u',');
    if (comma >= 0)
        text[comma] = u'.';
    return text;
}

} // namespace

// Computes nothing yet; country3 is only passed on, as countryCode3, to the listing contexts the
// other methods set up.
CoverageFiles::CoverageFiles(const TournamentData &data, const MessageCatalogue &catalogue,
                             std::function<QString(const QString &)> country3)
    : m_data(data), m_catalogue(catalogue), m_country3(std::move(country3))
{
}

// The question arises only for an individual event and its current round. The test round >= 1
// keeps the answer false before the first round, when both round numbers may be 0.
bool CoverageFiles::asksRandomSeatings(const TournamentData &data, int round)
{
    return data.header.teamEvent == 0 && round >= 1 && round == data.currentRound();
}

// The round is padded to two digits: code "ABC", round 3 and end "pairs.txt" give
// "ABCr03pairs.txt".
QString CoverageFiles::fileName(int round, const QString &end) const
{
    return m_data.tournamentCode + QStringLiteral("r%1").arg(round, 2, 10, QLatin1Char('0')) + end;
}

QStringList CoverageFiles::teamPairingsByTeam(int round, bool addStartPoints) const
{
    const TournamentData &d = m_data;
    const RoundStatus &rs = d.roundStatus;
    // Points appear while a round is being played after at least one completed round: 2 completed
    // with round 3 current shows them, 3 completed with round 3 current does not. The national
    // team format shows them in either case.
    const bool showPoints =
        (rs.roundsCompleted > 0 && rs.roundsCompleted < rs.currentRound) || rs.nationalTeamFormat == 1;
    auto points = [&](int team) {
        if (!F::isTeam(d, team))
            return QString();
        const TeamRecord &t = d.teams[team];
        // The national team format always counts the start points; otherwise they must have been
        // carried and the caller must ask for them too. A team with 9 points and 3 start points
        // then shows 12.
        const bool withStart = rs.nationalTeamFormat == 1 || (rs.startPointsCarried != 0 && addStartPoints);
        return QString::number(withStart ? t.points + t.startPoints : t.points);
    };
    // Entries by team name, then the team's own number (ByeOpponent for a bye).
    SortedList entries;
    // Pairs packed as team * 1000 + opponent; the sorted entries carry an index into this list as
    // their item data. Unpacking works only while the opponent number, ByeOpponent included, stays
    // below 1000: 12007 is team 12 against team 7.
    std::vector<int> opponents;
    auto add = [&](int team, int opponent, int number) {
        // The size is read before the push below, so it is the index the new pair is about to get.
        // Swapping the two lines would point each entry one pair too far.
        entries.add(F::left(F::teamName(d, team).left(28), 28) + F::right(number, 3), int(opponents.size()));
        opponents.push_back(team * 1000 + opponent);
    };
    // A match takes two teams, so 9 teams fill at most 4 slots; the table's own capacity limits
    // the loop as well.
    const int slotTotal = std::min(d.teamCount() / 2, d.teamMatches.tableCount());
    for (int slot = 1; slot <= slotTotal; ++slot) {
        if (!F::isPairedTeamSlot(d, round, slot))
            continue;
        const int a = F::teamMatchItem(d, round, MatchTable::PlayerA, slot);
        const int b = F::teamMatchItem(d, round, MatchTable::PlayerB, slot);
        // Each match is entered twice, once from either side, so that both teams can be looked up
        // by name.
        add(a, b, a);
        add(b, a, b);
    }
    // A team with a bye sits in no match slot, so byes are found through each team's own opponent
    // entry.
    for (int team = 1; team <= d.teamCount(); ++team) {
        if (F::teamOpponent(d, round, team) == ByeOpponent)
            add(team, ByeOpponent, ByeOpponent);
    }
    const QStringList headings = rs.roundsCompleted == 0
                                     ? QStringList{QStringLiteral("Team"), QString(), QStringLiteral("Opponent")}
                                     : QStringList{QStringLiteral("Team"), QStringLiteral("Points"), QString(),
                                                   QStringLiteral("Opponent"), QStringLiteral("Points")};
    HtmlTableFragment fragment(headings);
    const auto ref = HtmlTableFragment::reference;
    // The sorted list counts from 1, while the item data it returns is the zero-based index into
    // opponents.
    for (int n = 1; n <= entries.count(); ++n) {
        const int team = opponents[std::size_t(entries.itemData(n))] / 1000;
        const int opponent = opponents[std::size_t(entries.itemData(n))] % 1000;
        QStringList cells{ref(F::teamName(d, team))};
        if (opponent == ByeOpponent) {
            cells << (showPoints ? points(team) : QString());
            // Awarded byes count from round 1: with 2 of them, a bye in round 1 or 2 is marked as
            // awarded and one in round 3 is a plain bye.
            const bool awarded =
                F::isTeam(d, team) && d.teams[team].awardedByes >= 1 && d.teams[team].awardedByes >= round;
            cells << (awarded ? QStringLiteral("* Awarded Bye *") : QStringLiteral("* Bye *"));
        } else if (showPoints) {
            cells << points(team) << QStringLiteral("vs.") << ref(F::teamName(d, opponent)) << points(opponent);
        } else {
            cells << QStringLiteral("vs.") << ref(F::teamName(d, opponent)) << QString();
        }
        fragment.addRow(cells);
    }
    return fragment.lines();
}

// Teams are sorted by name with the team number as item data. The team name stands only on the row
// of the first seat; the rows of the other seats leave that cell empty.
QStringList CoverageFiles::playerList() const
{
    const TournamentData &d = m_data;
    SortedList teams;
    for (int team = 1; team <= d.teamCount(); ++team)
        teams.add(d.teams[team].name, team);
    HtmlTableFragment fragment({QStringLiteral("Team"), QStringLiteral("Player"), QStringLiteral("Seed")});
    for (int n = 1; n <= teams.count(); ++n) {
        const TeamRecord &t = d.teams[teams.itemData(n)];
        const int seats[] = {t.seatA, t.seatB, t.seatC};
        // Any team size other than 3 lists two seats, so seatC is read into the array but not
        // shown.
        const int shown = d.header.teamSize == 3 ? 3 : 2;
        for (int seat = 0; seat < shown; ++seat) {
            fragment.addRow({seat == 0 ? t.name : QString(),
                             HtmlTableFragment::reference(shownPlayerName(d, seats[seat], true)),
                             F::seatLetter(seat + 1)});
        }
    }
    return fragment.lines();
}

// Works in two passes: the first walks the ranking and gives out ranks, the second sorts the
// ranked entries by name. The rank has to be fixed before sorting, since the row order no longer
// tells it.
QStringList CoverageFiles::alphabeticalStandings(const Standings &standings, int round) const
{
    const TournamentData &d = m_data;
    const bool team = d.header.teamEvent != 0;
    const bool lastRound = round >= d.header.rounds;
    struct Entry
    {
        int rank;
        int number;
        double points;
    };
    std::vector<Entry> listed;
    const int places =
        team ? std::min<int>(d.teamCount(), int(standings.ranking.size())) : int(standings.ranking.size());
    for (int place = 1; place <= places; ++place) {
        const RankingPlace &p = standings.ranking[place - 1];
        const bool known = team ? F::isTeam(d, p.number) : F::isPlayer(d, p.number);
        // The known test comes first, so that the status is read only for a number that has a
        // record. Entrants with a status above 98 are left out altogether.
        if (!known || (team ? d.teams[p.number].status : d.players[p.number].status) > 98)
            continue;
        // Ranks close up over the places left out: if place 2 is skipped, place 3 gets rank 2.
        listed.push_back({int(listed.size()) + 1, p.number, p.points});
    }
    SortedList order;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const Entry &e = listed[i];
        // The ranking is searched by number again because e.rank, closed up over skipped places,
        // may differ from the place.
        const RankingPlace &p = standings.ranking[standings.placeOf(e.number) - 1];
        const QString name = team ? d.teams[e.number].name.left(28) : shownPlayerName(d, e.number, true).trimmed();
        // The name leads the key; points, row4 and rank follow it to order entries whose first 28
        // characters are the same.
        order.add(F::left(name, 28) + NumberPicture::atWhole(e.points, 3) + NumberPicture::zeros(p.row4, 3, 4) +
                      F::right(e.rank, 3),
                  int(i));
    }
    HtmlTableFragment fragment({QStringLiteral("Rank"), team ? QStringLiteral("Team") : QStringLiteral("Player"),
                                QStringLiteral("Points"), QStringLiteral("Op.Win%")});
    for (int n = 1; n <= order.count(); ++n) {
        const Entry &e = listed[std::size_t(order.itemData(n))];
        const QString name = team ? d.teams[e.number].name : shownPlayerName(d, e.number, true);
        // An entrant without a row in the work table shows a percentage of 0 instead of reading a
        // missing row.
        const QString shown = formatPercent(standings.work.contains(e.number) ? standings.work.value(e.number, 12) : 0);
        // The last round keeps the final eight characters; earlier rounds drop the first character
        // and keep the next six, which cuts the later decimals without rounding.
        QString percent = lastRound ? shown.right(8) + QLatin1Char('%') : shown.mid(1, 6) + QLatin1Char('%');
        if (const qsizetype comma = percent.indexOf(u','); comma >= 0)
            percent[comma] = u'.';
        fragment.addRow(
            {F::right(e.rank, 3), HtmlTableFragment::reference(name), NumberPicture::atWhole(e.points, 3), percent});
    }
    return fragment.lines();
}

// A picked round not yet completed falls back to the last completed one: with round 6 picked and 5
// completed, the file names carry r05. Callers come here only after a completed round.
void CoverageFiles::addResultsAndStandings(const Run &run, std::vector<CoverageFile> &files) const
{
    const TournamentData &d = m_data;
    const bool team = d.header.teamEvent != 0;
    const int completed = d.roundsCompleted();
    ListingContext context(d, m_catalogue);
    context.coverageMode = true;
    context.lastNameFirst = true;
    context.addStartPoints = run.addStartPoints;
    context.countryCode3 = m_country3;

    // The results of the picked round, or of the last completed one.
    int resultsRound = std::min(run.round, completed);
    if (d.header.pairingOnEnrollment == 1 && completed < 2)
        resultsRound = 1;
    files.push_back(
        {fileName(resultsRound, coverageSuffix(CoverageListing::ResultsByTable, team)),
         coverageFragment(CoverageListing::ResultsByTable, buildResultsByTable(context, resultsRound), d, resultsRound),
         {}});
    files.push_back({fileName(resultsRound, coverageSuffix(CoverageListing::ResultsByPlayer, team)),
                     coverageFragment(CoverageListing::ResultsByPlayer, buildResultsByPlayer(context, resultsRound), d,
                                      resultsRound),
                     {}});

    // The standings after the picked round, or the current ones.
    const int standingsRound = std::min(run.round, completed);
    // Standings are recomputed for a past round only if the event uses the standings engine: round
    // 3 picked with 5 completed gives those after round 3. In other cases the current standings
    // are refreshed, and only these are ranked again with carried start points.
    const bool earlier = run.round < completed && usesStandingsEngine(d);
    Standings standings = earlier ? computeStandings(d, StandingsRequest::afterRound(run.round))
                                  : refreshStandings(d, StandingsRequest::current());
    if (!earlier && d.roundStatus.startPointsCarried == 1)
        rankWithStartPoints(d, standings);
    StandingsView view;
    view.earlierRound = earlier;
    view.shownRound = run.round;
    view.lastNameFirst = true;
    const bool lastRound = run.round >= d.header.rounds;
    // Captures standings by reference, so the group standings filled in further down are seen by
    // the later call. The grid is built anew for each view.
    auto copyStandings = [&](const StandingsView &shown, const QString &end) {
        const StandingsGrid grid = buildStandingsGrid(d, m_catalogue, standings, shown);
        // The team grid has its points one column further right; the percentage is read from the
        // column after the points.
        const int pointsColumn = team ? 4 : 3;
        HtmlTableFragment fragment({QStringLiteral("Rank"), team ? QStringLiteral("Team") : QStringLiteral("Player"),
                                    QStringLiteral("Points"), QStringLiteral("Op.Win%")});
        for (int row = grid.fixedRows; row < int(grid.rows.size()); ++row) {
            const QString percent = grid.text(row, pointsColumn + 1);
            // The rank is the row's position below the fixed heading rows, so each view, such as
            // the amateurs', is numbered from 1.
            fragment.addRow({F::right(QString::number(row - grid.fixedRows + 1), 3) + QLatin1Char(' '),
                             HtmlTableFragment::reference(grid.text(row, 2)),
                             F::right(grid.text(row, pointsColumn).trimmed(), 3),
                             percentText(percent, lastRound, lastRound ? 8 : 7)});
        }
        files.push_back({fileName(standingsRound, end), fragment.lines(), {}});
    };
    copyStandings(view, QStringLiteral("stands.txt"));
    // The group view takes the ending "standt.txt", which the alphabetical team standings use too.
    // The !team test keeps both from landing on one name in the same run.
    if (!team && d.roundStatus.nationalTeamFormat == 1) {
        StandingsView groups = view;
        groups.groupView = true;
        // Must be set before the group view is copied, as the grid is built from this same
        // standings object.
        standings.groups = computeGroupStandings(d, standings);
        copyStandings(groups, QStringLiteral("standt.txt"));
    }
    // The amateur standings are made only when the completed rounds equal the planned ones.
    if (d.header.useProFlag == 1 && completed == d.header.rounds) {
        StandingsView amateurs = view;
        amateurs.amateur = true;
        copyStandings(amateurs, QStringLiteral("standsrf.txt"));
    }
    files.push_back({fileName(standingsRound, team ? QStringLiteral("standt.txt") : QStringLiteral("standp.txt")),
                     alphabeticalStandings(standings, run.round),
                     {}});
}

// A team event returns early with its two team lists; an individual event gets the lists by player
// and by table.
std::vector<CoverageFile> CoverageFiles::pairingFiles(int round, bool randomTables, bool addStartPoints) const
{
    const TournamentData &d = m_data;
    ListingContext context(d, m_catalogue);
    context.coverageMode = true;
    context.lastNameFirst = true;
    context.randomTablesUsed = randomTables;
    context.addStartPoints = addStartPoints;
    context.countryCode3 = m_country3;
    std::vector<CoverageFile> files;
    if (d.header.teamEvent != 0) {
        files.push_back(
            {fileName(round, QStringLiteral("pairs.txt")),
             coverageFragment(CoverageListing::TeamPairingsByMatch, buildTeamPairingsByMatch(context, round), d, round),
             {}});
        files.push_back({fileName(round, QStringLiteral("pairt.txt")), teamPairingsByTeam(round, addStartPoints), {}});
        return files;
    }
    files.push_back(
        {fileName(round, QStringLiteral("pairp.txt")),
         coverageFragment(CoverageListing::PairingsByPlayer, buildPairingsByPlayer(context, round), d, round),
         {}});
    files.push_back({fileName(round, QStringLiteral("pairs.txt")),
                     coverageFragment(CoverageListing::PairingsByTable, buildPairingsByTable(context, round), d, round),
                     {}});
    return files;
}

std::vector<CoverageFile> CoverageFiles::roundFiles(const Run &run) const
{
    const TournamentData &d = m_data;
    const RoundStatus &rs = d.roundStatus;
    std::vector<CoverageFile> files;
    // Without a round there is nothing to list, not even the player list.
    if (run.round < 1)
        return files;
    ListingContext context(d, m_catalogue);
    context.coverageMode = true;
    context.lastNameFirst = true;
    context.addStartPoints = run.addStartPoints;
    context.countryCode3 = m_country3;
    if (d.header.teamEvent != 0) {
        if (rs.currentRound >= 1) {
            // The list by team is made only for the current round while it is unfinished; the list
            // by match below is made for whichever round was picked.
            if (run.round == rs.currentRound && rs.roundsCompleted < rs.currentRound)
                files.push_back({fileName(run.round, QStringLiteral("pairt.txt")),
                                 teamPairingsByTeam(run.round, run.addStartPoints),
                                 {}});
            files.push_back({fileName(run.round, QStringLiteral("pairs.txt")),
                             coverageFragment(CoverageListing::TeamPairingsByMatch,
                                              buildTeamPairingsByMatch(context, run.round), d, run.round),
                             {}});
        }
        if (run.playerList)
            files.push_back({d.tournamentCode + QStringLiteral("playerlist.txt"), playerList(), {}});
        if (rs.roundsCompleted > 0)
            addResultsAndStandings(run, files);
        return files;
    }
    if (run.round == rs.currentRound) {
        context.randomTablesUsed = run.randomTables;
        files.push_back(
            {fileName(run.round, QStringLiteral("pairs.txt")),
             coverageFragment(CoverageListing::PairingsByTable, buildPairingsByTable(context, run.round), d, run.round),
             {}});
        // The context is shared by both lists, so the flag is switched off again: only the list by
        // table is built with the random tables.
        context.randomTablesUsed = false;
        files.push_back({fileName(run.round, QStringLiteral("pairp.txt")),
                         coverageFragment(CoverageListing::PairingsByPlayer, buildPairingsByPlayer(context, run.round),
                                          d, run.round),
                         {}});
    }
    // The pod list that saving the pods wrote into the data folder.
    if (rs.draftPods == 1 && d.pods.count() > 0) {
        // The first pod holds the round from which the pods apply, and the saved file is named
        // after that round, not the picked one: pods from round 4 are copied as "r04pod.txt" when
        // round 5 is picked. If the target is the data folder itself, source and copy would be one
        // file, so none is added.
        const int validFrom = d.pods.item(1, PodTable::Extra);
        if (validFrom >= 1 && run.round >= validFrom && !sameFolder(run.folder, d.dataFolder)) {
            const QString pods = fileName(validFrom, QStringLiteral("pod.txt"));
            files.push_back({pods, {}, QDir(d.dataFolder).filePath(pods)});
        }
    }
    if (rs.roundsCompleted > 0)
        addResultsAndStandings(run, files);
    return files;
}

// Writes in list order and stops at the first failure; files written before it stay in the folder
// and are reported in written.
CoverageFiles::Written CoverageFiles::write(const QString &folder, const std::vector<CoverageFile> &files,
                                            const TextCodec &codec)
{
    Written result;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const CoverageFile &file = files[i];
        const QString path = QDir(folder).filePath(file.name);
        Status status;
        // A copy is passed on byte for byte, without the codec; only entries with lines are
        // encoded here. A missing source is skipped and appears in neither result list.
        if (!file.copyOf.isEmpty()) {
            QFile source(file.copyOf);
            if (!source.exists())
                continue; // passed over: there is no pod list to copy
            if (!source.open(QIODevice::ReadOnly))
                status = Status::fail(0, source.errorString() + QStringLiteral(": ") + file.copyOf);
            else
                status = AtomicFileWriter::writeBytes(path, source.readAll());
        } else {
            status = AtomicFileWriter::writeLines(path, file.lines, codec);
        }
        if (!status) {
            result.failure = status.failure();
            // The failed file counts as not written together with those after it: if the third of
            // five fails, two are in written and three in notWritten.
            for (std::size_t j = i; j < files.size(); ++j)
                result.notWritten << files[j].name;
            return result;
        }
        result.written << file.name;
    }
    return result;
}

} // namespace scv
