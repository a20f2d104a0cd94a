// Single-elimination rounds over many field sizes and seeds: who plays, who
// gets the byes, how seeds are matched, and knock-outs played to one winner
// in the number of rounds the field needs.

#include "pairing/EliminationPairer.h"

#include "SwissFixture.h"
#include "pairing/RoundHost.h"
#include "pairing/SwissPairingOrder.h"

#include <gtest/gtest.h>
#include <set>

namespace scv {
namespace {

// The tournament in memory as a RoundHost: recounts the rounds, nothing more.
class MemoryHost : public RoundHost
{
public:
    explicit MemoryHost(TournamentData &data) : m_data(data) {}
    TournamentData &data() override { return m_data; }
    // The recount reads only the match table, so a test can enter results straight into it and
    // call this to bring roundStatus in line.
    Status updateRoundStatus() override
    {
        RoundStatus &rs = m_data.roundStatus;
        // Both counters start again from zero, so repeated calls give the same answer instead of
        // adding up.
        rs.currentRound = rs.roundsCompleted = 0;
        // Table 1 stands for the whole round: the walk ends at the first round where it is unused,
        // so rounds must be filled in order from 1.
        for (int r = 1; r <= m_data.matches.roundCount() && m_data.matches.isUsed(r, 1); ++r) {
            ++rs.currentRound;
            bool completed = true;
            // Half the field is the most tables a round can have. Unused tables count as
            // completed, which later knock-out rounds need: with 16 players, round 2 fills 4
            // tables and tables 5 to 8 pass unused.
            for (int t = 1; t <= m_data.playerCount() / 2; ++t)
                completed = completed && (!m_data.matches.isUsed(r, t) || m_data.matches.hasResult(r, t));
            rs.roundsCompleted += completed ? 1 : 0;
        }
        return Status::success();
    }
    Status appendLog(const QString &text) override
    {
        log << text;
        return Status::success();
    }
    void recomputeStandings() override {}
    QStringList log;

private:
    // Held by reference, so the rounds are written into the caller's tournament, which must
    // outlive the host.
    TournamentData &m_data;
};

// A knock-out event of `players`, 10 rounds allowed; seeded events get
// start points 10, 20, ... by player number.
testing::SwissFixture knockOut(int players, bool seeded)
{
    testing::SwissFixture event(players, 10);
    event.data.header.singleElimination = true;
    event.data.header.circuitSeededElimination = seeded;
    event.data.header.byePoints = 0;
    event.data.header.matchPointSystem = 0;
    // Seeded start points rise with the player number and are all different, so the highest number
    // is the strongest and strict comparisons between seeds hold.
    for (int p = 1; p <= players; ++p)
        event.data.players[p].startPoints = seeded ? 10 * p : 0;
    return event;
}

int activeCount(const TournamentData &d)
{
    int active = 0;
    for (const PlayerRecord &p : d.players)
        active += p.status == PlayerStatus::Active ? 1 : 0;
    return active;
}

TEST(EliminationPairer, FieldSizesAndRounds)
{
    // The matches bring the field down to the largest power of two below it, or halve it if it is
    // one already. For 13 active, 8 go on, so 5 are knocked out in 5 matches: 10 play and 3 rest.
    // Fewer than two active leave nobody to play.
    const int playing[][2] = {{0, 0}, {1, 0},   {2, 2},   {3, 2},  {4, 4},   {5, 2},   {7, 6},
                              {8, 8}, {13, 10}, {16, 16}, {17, 2}, {31, 30}, {40, 16}, {512, 512}};
    for (const auto &[active, expected] : playing)
        EXPECT_EQ(EliminationPairer::playingCount(active), expected) << active << " active";
    // The rounds are the smallest number of doublings of 1 that reaches the field: 17 is above 16
    // and within 32, hence 5.
    const int rounds[][2] = {{2, 1},  {3, 2},  {4, 2},  {5, 3},   {8, 3},   {13, 4},
                             {16, 4}, {17, 5}, {40, 6}, {512, 9}, {998, 10}};
    for (const auto &[players, expected] : rounds)
        EXPECT_EQ(EliminationPairer::roundsFor(players), expected) << players << " players";
}

TEST(EliminationPairer, EveryActivePlayerPlaysOrHasTheByeAndTheFieldHalvesToAPowerOfTwo)
{
    for (bool seeded : {false, true}) {
        for (int players = 2; players <= 40; ++players) {
            for (std::uint64_t seed = 1; seed <= 6; ++seed) {
                SCOPED_TRACE(QStringLiteral("%1 players, seed %2%3")
                                 .arg(players)
                                 .arg(seed)
                                 .arg(seeded ? QStringLiteral(", seeded") : QString())
                                 .toStdString());
                testing::SwissFixture event = knockOut(players, seeded);
                // Two players are out already; they never play again.
                if (players > 4) {
                    // Both ways of being out are covered: a round number as status, and Deleted.
                    // In a seeded field these are also the weakest and the strongest seed, so
                    // ranking players without looking at their status would show up. The limit of
                    // 4 leaves at least three active.
                    event.data.players[1].status = 1;
                    event.data.players[players].status = PlayerStatus::Deleted;
                }
                const int active = activeCount(event.data);
                StandardRandom random(seed);
                const Result<EliminationPlan> plan = EliminationPairer(event.data, random).pair();
                ASSERT_TRUE(plan.ok());
                const int playing = EliminationPairer::playingCount(active);
                EXPECT_EQ(int(plan->tables.size()), playing / 2);
                EXPECT_EQ(int(plan->byes.size()), active - playing);
                // Winners and byes go on: a power of two.
                const int next = int(plan->tables.size() + plan->byes.size());
                // Clearing the lowest set bit leaves zero only for a power of two (or zero). With
                // 11 active, 6 play at 3 tables and 5 rest: 8 go on, and 8 & 7 is 0.
                EXPECT_EQ(next & (next - 1), 0) << next << " go on";
                std::set<int> seen;
                for (const EliminationPlan::Table &t : plan->tables) {
                    // The index comes from the element's address, so t has to stay a reference.
                    // Tables are numbered from 1 without gaps, in list order.
                    EXPECT_EQ(t.table, int(&t - plan->tables.data()) + 1);
                    for (int p : {t.a, t.b}) {
                        EXPECT_EQ(event.data.players[p].status, PlayerStatus::Active);
                        EXPECT_TRUE(seen.insert(p).second) << p << " twice";
                    }
                }
                for (int p : plan->byes) {
                    EXPECT_EQ(event.data.players[p].status, PlayerStatus::Active);
                    EXPECT_TRUE(seen.insert(p).second) << p << " twice";
                }
                // Nobody was inserted twice, so a set as large as the active field means that
                // nobody was left out.
                EXPECT_EQ(int(seen.size()), active);
                if (!seeded)
                    continue;
                // The best seeds rest; every pair is one of the better half of
                // those who play against one of the weaker half.
                std::vector<int> byStrength(seen.begin(), seen.end());
                std::sort(byStrength.begin(), byStrength.end(), [&](int x, int y) {
                    return event.data.players[x].startPoints > event.data.players[y].startPoints;
                });
                // There are as many byes as players looked up here, so finding each of the
                // strongest among them proves that nobody else rests.
                for (std::size_t i = 0; i < plan->byes.size(); ++i)
                    EXPECT_TRUE(std::find(plan->byes.begin(), plan->byes.end(), byStrength[i]) != plan->byes.end());
                // The weakest of the better half among those who play. With 13 entered, 2 to 12
                // are active: 8 to 12 rest and 2 to 7 play. Index 5 + 3 - 1 = 7 is player 5, so A
                // comes from 5 to 7 and B from 2 to 4.
                const int median = byStrength[plan->byes.size() + std::size_t(playing / 2) - 1];
                for (const EliminationPlan::Table &t : plan->tables) {
                    const int sa = event.data.players[t.a].startPoints;
                    const int sb = event.data.players[t.b].startPoints;
                    EXPECT_GE(sa, event.data.players[median].startPoints) << "A " << t.a;
                    EXPECT_LT(sb, event.data.players[median].startPoints) << "B " << t.b;
                }
            }
        }
    }
}

TEST(EliminationPairer, KnockOutsEndWithOneWinnerInTheRoundsTheFieldNeeds)
{
    for (bool seeded : {false, true}) {
        for (int players = 2; players <= 40; ++players) {
            SCOPED_TRACE(QStringLiteral("%1 players%2")
                             .arg(players)
                             .arg(seeded ? QStringLiteral(", seeded") : QString())
                             .toStdString());
            testing::SwissFixture event = knockOut(players, seeded);
            TournamentData &d = event.data;
            MemoryHost host(d);
            // The braces matter: with parentheses this would declare a function taking a parameter
            // named players.
            StandardRandom random{std::uint64_t(players)};
            int rounds = 0;
            while (activeCount(d) > 1) {
                const Result<EliminationPlan> plan = runEliminationRound(host, random);
                ASSERT_TRUE(plan.ok());
                ++rounds;
                // The round just paired must already be counted as current, with its results still
                // open.
                ASSERT_EQ(d.roundStatus.currentRound, rounds);
                EXPECT_EQ(host.log.constLast(), QStringLiteral("Pairing of round %1 completed ").arg(rounds));
                // Opponents both ways, byes with their points, no result yet.
                for (const EliminationPlan::Table &t : plan->tables) {
                    EXPECT_EQ(d.matches.value(rounds, MatchTable::TableUsed, t.table), t.table);
                    EXPECT_EQ(d.schedule.opponent(rounds, t.a), t.b);
                    EXPECT_EQ(d.schedule.opponent(rounds, t.b), t.a);
                    EXPECT_FALSE(d.matches.hasResult(rounds, t.table));
                }
                for (int p : plan->byes)
                    EXPECT_EQ(d.schedule.opponent(rounds, p), ByeOpponent);
                // Player A wins every table; the loser is out after this round.
                for (const EliminationPlan::Table &t : plan->tables) {
                    d.matches.setValue(rounds, MatchTable::GamesWonA, t.table, 1);
                    // Any round number takes the player out of the active count, which is what
                    // brings the loop to its end.
                    d.players[t.b].status = rounds;
                }
                // The recount has to follow the results: it turns the round just played into a
                // completed one before the next is paired.
                ASSERT_TRUE(host.updateRoundStatus().ok());
                ASSERT_EQ(d.roundStatus.roundsCompleted, rounds);
            }
            // For example, 13 players shrink to 8, 4, 2 and 1, which takes 4 rounds.
            EXPECT_EQ(rounds, EliminationPairer::roundsFor(players));
            EXPECT_EQ(activeCount(d), 1);
        }
    }
}

TEST(EliminationPairer, RefusalsWriteNothing)
{
    StandardRandom random(3);
    testing::SwissFixture alone = knockOut(3, false);
    alone.data.players[1].status = 1;
    alone.data.players[2].status = 1;
    // Copied after the two drop-outs are set, so any difference found later comes from the refused
    // round.
    const TournamentData before = alone.data;
    MemoryHost host(alone.data);
    const Result<EliminationPlan> tooFew = runEliminationRound(host, random);
    ASSERT_FALSE(tooFew.ok());
    EXPECT_EQ(tooFew.failure().messageNumber, EliminationFailure::TooFewPlayers);
    EXPECT_TRUE(alone.data.matches == before.matches && alone.data.schedule == before.schedule);
    EXPECT_TRUE(host.log.isEmpty());

    testing::SwissFixture unseeded = knockOut(8, false);
    // Switched on after the event was built without seeds, so the header asks for seeding while
    // all start points are 0.
    unseeded.data.header.circuitSeededElimination = true;
    const Result<EliminationPlan> noSeed = EliminationPairer(unseeded.data, random).pair();
    ASSERT_FALSE(noSeed.ok());
    EXPECT_EQ(noSeed.failure().messageNumber, EliminationFailure::NoSeededPlayer);
}

TEST(EliminationPairer, ThirteenSeededRestTheThreeBestAndEqualSeedsDrawTheirOrder)
{
    testing::SwissFixture event = knockOut(13, true);
    StandardRandom random(8);
    const Result<EliminationPlan> plan = EliminationPairer(event.data, random).pair();
    ASSERT_TRUE(plan.ok());
    // Of 13 players 10 play, so 3 rest. The comparison also fixes the order of the byes, ascending
    // by number.
    EXPECT_EQ(plan->byes, (std::vector<int>{11, 12, 13}));
    ASSERT_EQ(plan->tables.size(), 5u);
    for (const EliminationPlan::Table &t : plan->tables) {
        // Players 1 to 10 play; the better half, 6 to 10, sits on side A and 1 to 5 on side B.
        EXPECT_GE(t.a, 6);
        EXPECT_LE(t.b, 5);
    }
    // Everybody on the same start points: every player rests in some draw.
    testing::SwissFixture level = knockOut(5, true);
    for (int p = 1; p <= 5; ++p)
        level.data.players[p].startPoints = 7;
    std::set<int> rested;
    // With five players one table plays and three rest, so no single draw can cover everybody; the
    // set collects the byes over all 60 draws.
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        StandardRandom draw(seed);
        const Result<EliminationPlan> levelPlan = EliminationPairer(level.data, draw).pair();
        ASSERT_TRUE(levelPlan.ok());
        rested.insert(levelPlan->byes.begin(), levelPlan->byes.end());
    }
    EXPECT_EQ(rested.size(), 5u);
}

} // namespace
} // namespace scv
