/*
 * Builds the tournaments that window tests run on, in memory or on disk. The static builders fill
 * a TournamentData by hand, with match table and schedule telling the same pairing from both
 * sides; the two pod helpers only add to data that already holds its sixteen players.
 * writeTournament saves such data under a code in the temporary data folder, after which openIn
 * can load it by that code, while pointSessionAt lets a test fill the session's own data without
 * any files.
 */
#include "support/SessionFixture.h"

#include "files/TournamentData.h"
#include "files/TournamentFiles.h"
#include "pairing/TeamBoards.h"
#include "support/TestsOwnWrites.h"
#include "windows/core/MainWindow.h"

#include <QDir>

namespace scv {

SessionFixture::SessionFixture()
{
    context.programFolder = folders.programFolder();
    context.dataFolder = folders.dataFolder();
    session.setClock(&clock);
}

// The main window goes before the session it shows.
SessionFixture::~SessionFixture() = default;

namespace {

// The file names are derived from folder and code, so all three change together; setting one alone
// would leave the data naming another tournament's files.
void placeIn(TournamentData &data, const QString &folder, const QString &code)
{
    data.dataFolder = folder;
    data.tournamentCode = code;
    data.files = TournamentFiles::fileNames(folder, code);
}

} // namespace

bool SessionFixture::writeTournament(TournamentData &data, const QString &code) const
{
    // The save calls receive only the data, so its file names must point at the target before the
    // first of them runs.
    placeIn(data, folders.dataFolder(), code);
    // Has to live until the return, so that it covers every save below.
    const TestsOwnWrites fixture;
    TextCodec codec;
    TournamentFiles files(codec);
    // The chain stops at the first failure and leaves the files already written in place. Teams
    // are saved only when teamEvent is at least 1, pods in any event.
    return files.saveHeader(data).ok() && files.saveRoundStatus(data).ok() && files.savePlayers(data).ok() &&
           (data.header.teamEvent < 1 || files.saveTeams(data).ok()) && files.saveMatches(data).ok() &&
           files.saveSchedules(data).ok() && files.savePods(data).ok();
}

TournamentData &SessionFixture::pointSessionAt(const QString &code)
{
    TournamentData &data = session.mutableData();
    placeIn(data, folders.dataFolder(), code);
    return data;
}

// Both callbacks say yes whatever number or text they are given, and any outcome other than Opened
// comes back as false.
bool SessionFixture::openIn(TournamentSession &target, const QString &code)
{
    TournamentSession::OpenQuestions questions;
    questions.confirm = [](int) { return true; };
    questions.confirmAlreadyOpen = [](const QString &) { return true; };
    return target.open(code, questions).outcome == TournamentSession::OpenOutcome::Opened;
}

QString SessionFixture::dataFile(const QString &code, const QString &stem) const
{
    return QDir(folders.dataFolder()).filePath(code + stem);
}

MainWindow &SessionFixture::mainWindow()
{
    if (!m_mainWindow)
        m_mainWindow = std::make_unique<MainWindow>(context, prompter);
    return *m_mainWindow;
}

// Expects an even number of players: with 5 there are 5 / 2 = 2 tables, and player 5 is added
// without table or opponent.
TournamentData SessionFixture::roundOneWonByFirstSeats(int players, int rounds)
{
    TournamentData d;
    d.header.rounds = rounds;
    d.header.maxRounds = rounds;
    d.matches.reset(TableCapacity, rounds);
    d.schedule.reset(PlayerCapacity, rounds);
    d.teamMatches.reset(TableCapacity, rounds);
    d.teamSchedule.reset(PlayerCapacity, rounds);
    for (int p = 1; p <= players; ++p) {
        PlayerRecord player;
        player.displayName = QStringLiteral("Player %1").arg(p);
        player.code = QStringLiteral(" ");
        d.players.append(player);
    }
    // Table 3 seats players 5 and 6: each is the other's opponent in the schedule, and 5 gets 2
    // game wins and 3 match points. Nothing is set for the loser's score.
    for (int t = 1; t <= players / 2; ++t) {
        d.matches.setValue(1, MatchTable::TableUsed, t, t);
        d.matches.setValue(1, MatchTable::PlayerA, t, 2 * t - 1);
        d.matches.setValue(1, MatchTable::PlayerB, t, 2 * t);
        d.matches.setValue(1, MatchTable::GamesWonA, t, 2);
        d.schedule.setOpponent(1, 2 * t - 1, 2 * t);
        d.schedule.setOpponent(1, 2 * t, 2 * t - 1);
        d.schedule.setMatchPoints(1, 2 * t - 1, 3);
    }
    d.roundStatus.currentRound = 1;
    d.roundStatus.roundsCompleted = 1;
    return d;
}

// Writes into round 2, so rounds must be at least 2.
TournamentData SessionFixture::roundTwoPairedByHalves(int players, int rounds)
{
    TournamentData d = roundOneWonByFirstSeats(players, rounds);
    // With 8 players table 1 seats 1 and 5, table 4 seats 4 and 8. From four players up this
    // repeats no pairing of round 1, which sat neighbours together.
    for (int t = 1; t <= players / 2; ++t) {
        d.matches.setValue(2, MatchTable::TableUsed, t, t);
        d.matches.setValue(2, MatchTable::PlayerA, t, t);
        d.matches.setValue(2, MatchTable::PlayerB, t, t + players / 2);
        d.schedule.setOpponent(2, t, t + players / 2);
        d.schedule.setOpponent(2, t + players / 2, t);
    }
    d.roundStatus.currentRound = 2;
    d.roundStatus.roundsCompleted = 1;
    d.roundStatus.resultsRound = 1;
    return d;
}

void SessionFixture::seatTwoPodsOfEight(TournamentData &d)
{
    d.roundStatus.draftPods = 1;
    d.pods.reset(2);
    for (int pod = 1; pod <= 2; ++pod) {
        for (int seat = 1; seat <= 8; ++seat) {
            // Seats run on from pod to pod: pod 2, seat 3 is player 8 + 3 = 11. The pod table and
            // the player's podNumber must agree.
            const int player = 8 * (pod - 1) + seat;
            d.pods.setItem(pod, PodTable::FirstSeat + seat - 1, player);
            d.players[player].podNumber = pod;
        }
        d.pods.setItem(pod, PodTable::SeatedCount, 8);
    }
    d.pods.setItem(1, PodTable::Extra, 1);
    d.roundStatus.podCount = 2;
}

void SessionFixture::pairPodOneByeingPodTwo(TournamentData &d)
{
    // Stays within players 1 to 8, who are pod 1, and repeats none of round 1's pairs 1-2, 3-4,
    // 5-6 and 7-8.
    const int pairs[4][2] = {{1, 3}, {2, 4}, {5, 7}, {6, 8}};
    for (int t = 1; t <= 4; ++t) {
        d.matches.setValue(2, MatchTable::TableUsed, t, t);
        d.matches.setValue(2, MatchTable::PlayerA, t, pairs[t - 1][0]);
        d.matches.setValue(2, MatchTable::PlayerB, t, pairs[t - 1][1]);
    }
    // Pod 2 gets no tables: ByeOpponent stands in place of an opponent, and the 3 points match the
    // byePoints that draftRoundTwoWithByedPod sets.
    for (int p = 9; p <= 16; ++p) {
        d.schedule.setOpponent(2, p, ByeOpponent);
        d.schedule.setMatchPoints(2, p, 3);
    }
}

TournamentData SessionFixture::draftRoundTwoWithByedPod()
{
    TournamentData d = roundOneWonByFirstSeats(16, 6);
    d.header.name = QStringLiteral("Draft");
    d.header.byePoints = 3;
    seatTwoPodsOfEight(d);
    pairPodOneByeingPodTwo(d);
    d.roundStatus.currentRound = 2;
    return d;
}

TournamentData SessionFixture::sixTeamsOfTwo(const QString &name)
{
    TournamentData d;
    d.header.name = name;
    d.header.rounds = 3;
    d.header.maxRounds = 3;
    d.header.teamEvent = 1;
    d.header.teamSize = 2;
    d.matches.reset(TableCapacity, 3);
    d.schedule.reset(PlayerCapacity, 3);
    d.teamMatches.reset(TableCapacity, 3);
    d.teamSchedule.reset(PlayerCapacity, 3);
    for (int p = 1; p <= 12; ++p) {
        PlayerRecord player;
        player.displayName = QStringLiteral("Player %1").arg(p);
        player.code = QStringLiteral(" ");
        // Players 1 and 2 give team 1, players 11 and 12 team 6; the odd player takes seat 1.
        // seatA and seatB below must name the same players.
        player.teamNumber = (p + 1) / 2;
        player.groupOrSeat = p % 2 == 1 ? 1 : 2;
        d.players.append(player);
    }
    for (int t = 1; t <= 6; ++t) {
        TeamRecord team;
        team.name = QStringLiteral("Team %1").arg(t);
        team.seatA = 2 * t - 1;
        team.seatB = 2 * t;
        d.teams.append(team);
    }
    // In the team tables PlayerA and PlayerB hold team numbers, so match 2 pairs teams 3 and 4,
    // not players.
    for (int m = 1; m <= 3; ++m) {
        d.teamMatches.setValue(1, MatchTable::TableUsed, m, m);
        d.teamMatches.setValue(1, MatchTable::PlayerA, m, 2 * m - 1);
        d.teamMatches.setValue(1, MatchTable::PlayerB, m, 2 * m);
        d.teamSchedule.setOpponent(1, 2 * m - 1, 2 * m);
        d.teamSchedule.setOpponent(1, 2 * m, 2 * m - 1);
    }
    // Comes after players, teams and team pairings are filled in; the individual tables have only
    // been sized so far.
    TeamBoards::derive(d, 1);
    d.roundStatus.currentRound = 1;
    return d;
}

} // namespace scv
