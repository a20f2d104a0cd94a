#pragma once

#include "common/Result.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace scv {

class RandomSource;

// One place of the ranked list handed to the pairing order: the points key
// (points, or points x 10 + age group under age-modified Swiss) and the player
// or team number; number 0 marks a place that is not to be paired.
struct RankedEntry
{
    int key = 0;
    int number = 0;
};

// Who met whom inside the re-pairing control window. Entities are numbered
// from 1; a number outside the table never met anybody.
class MeetingIndex
{
public:
    explicit MeetingIndex(int entityCount = 0) : m_opponents(std::size_t(entityCount) + 1) {}

    // Records that a and b met (both directions are recorded by the caller's
    // schedule; this records only a's side, as the schedule does).
    void addOpponent(int entity, int opponent);
    bool met(int a, int b) const;

private:
    std::vector<std::vector<int>> m_opponents;
};

// Everything the pairing order needs, prepared by SwissPairer.
struct SwissOrderInput
{
    std::vector<RankedEntry> ranked; // best first; only the entries to pair are non-zero
    int positions = 0;               // N, even
    int roundsCompleted = 0;         // C
    bool roundOne = false;           // random round-1 order instead of the main run
    bool spreadCodes = false;
    bool ageModified = false;
    // Per entity, indexed by number (index 0 unused): spread code and age group.
    std::vector<QString> codes;
    std::vector<int> ageGroups;
    MeetingIndex meetings;
};

// The finished order: positions[2k-2] and positions[2k-1] form pair k.
struct SwissOrder
{
    std::vector<int> positions;
    int iterationLevel = 0;
    int lNumber = 0;
    int sameCodePlayers = 0; // round-1 spread codes: players paired with their own code
};

// Message numbers of the two ways a pairing order fails.
namespace PairingFailure {
constexpr int NotPossible = 442;
constexpr int Critical = 444;
} // namespace PairingFailure

// Makes the Swiss pairing order: round 1 at random (by age group or across
// spread codes when asked), later rounds top-down by score group with a random
// draw among equal keys, a rematch-free iteration over growing windows at the
// bottom and up to 25 further runs when the finished order fails the points
// check. Fails with PairingFailure::NotPossible or ::Critical.
class SwissPairingOrder
{
public:
    static constexpr int MaxRestarts = 25;

    SwissPairingOrder(const SwissOrderInput &input, RandomSource &random);

    Result<SwissOrder> make();

private:
    enum class RunOutcome { Complete, NotPossible, Critical };

    Result<SwissOrder> makeRoundOne();
    RunOutcome mainRun(std::vector<int> &order, int &iterationLevel);
    RunOutcome iterate(std::vector<int> &order, int startPosition, int &iterationLevel);
    bool passesPointsCheck(const std::vector<int> &order, int lNumber) const;
    int pickPartner(int a, const std::vector<int> &candidates, const std::vector<int> &live);
    bool isBlankCode(int entity) const;
    bool sameCode(int a, int b) const;
    int keyOf(int entity) const;

    const SwissOrderInput &m_input;
    RandomSource &m_random;
    std::vector<int> m_keyByEntity;
};

} // namespace scv
