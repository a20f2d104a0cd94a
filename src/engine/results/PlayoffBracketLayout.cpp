#include "results/PlayoffBracketLayout.h"

#include "files/TournamentData.h"

#include <vector>

namespace scv {

namespace {

const std::vector<int> &seedTable(int size)
{
    static const std::vector<int> two{1, 2};
    static const std::vector<int> four{1, 4, 3, 2};
    static const std::vector<int> eight{1, 8, 5, 4, 3, 6, 7, 2};
    static const std::vector<int> sixteen{1, 16, 9, 8, 5, 12, 13, 4, 3, 14, 11, 6, 7, 10, 15, 2};
    // Kept on purpose: slots 3-4 pair 17 with 16 and slots 7-8 pair 24 with 9,
    // as every printed bracket of this size has always shown.
    static const std::vector<int> thirtyTwo{1, 32, 17, 16, 8,  25, 24, 9, 5, 28, 21, 12, 13, 20, 29, 4,
                                            3, 30, 19, 14, 11, 22, 27, 6, 7, 26, 23, 10, 15, 18, 31, 2};
    static const std::vector<int> none;
    switch (size) {
    case 2:
        return two;
    case 4:
        return four;
    case 8:
        return eight;
    case 16:
        return sixteen;
    case 32:
        return thirtyTwo;
    default:
        return none;
    }
}

// clang-format off
constexpr std::array<PlayoffBracketLayout::AdvanceRule, PlayoffBracketLayout::AdvanceRuleCount> Rules{{
    // button, outcome col, first slot, copy col, copy slot, copy min, clear col, clear slot, shows, box, min size
    {1,  3,  1,  5,  1, 4,  6,  1, 17, 3,  2},
    {3,  3,  3,  5,  2, 4,  6,  1, 18, 4,  4},
    {5,  3,  5,  5,  3, 4,  6,  3, 19, 5,  8},
    {7,  3,  7,  5,  4, 4,  6,  3, 20, 6,  8},
    {9,  3,  9,  5,  5, 4,  6,  5, 21, 7,  16},
    {11, 3,  11, 5,  6, 4,  6,  5, 22, 8,  16},
    {13, 3,  13, 5,  7, 4,  6,  7, 23, 9,  16},
    {15, 3,  15, 5,  8, 4,  6,  7, 24, 10, 16},
    {17, 6,  1,  8,  1, 4,  9,  1, 25, 11, 4},
    {19, 6,  3,  8,  2, 4,  9,  1, 26, 12, 8},
    {21, 6,  5,  8,  3, 4,  9,  3, 27, 13, 16},
    {23, 6,  7,  8,  4, 4,  9,  3, 28, 14, 16},
    {25, 9,  1,  11, 1, 8,  12, 1, 29, 15, 8},
    {27, 9,  3,  11, 2, 8,  12, 1, 30, 16, 16},
    {29, 12, 1,  0,  0, 32, 15, 1, 31, 17, 8},
}};
// clang-format on

} // namespace

bool PlayoffBracketLayout::isPlayoffSize(int size)
{
    return size == 2 || size == 4 || size == 8 || size == 16 || size == 32;
}

int PlayoffBracketLayout::seedOf(int size, int slot)
{
    const std::vector<int> &table = seedTable(size);
    if (slot < 1 || slot > static_cast<int>(table.size()))
        return 0;
    return table[std::size_t(slot - 1)];
}

void PlayoffBracketLayout::writeMatchNumbers(PlayoffBracket &bracket)
{
    const int size = bracket.size();
    if (!isPlayoffSize(size))
        return;
    for (int slot = 1; slot <= size; slot += 2)
        bracket.setCell(slot, 1, (slot + 1) / 2);

    if (size < 4)
        return;
    // Later rounds run through slots 1, 3, 5 ... of each column, at least two
    // numbers per column (the last two columns number the final and a match
    // for third place), also in a bracket of 32 whose entries keep the halves
    // apart: the readers of the file rely on these places.
    int number = size / 2;
    int matches = size / 4;
    for (int column = 4; number < size && column <= bracket.columnCount(); column += 3) {
        const int count = matches > 2 ? matches : 2;
        for (int m = 1; m <= count; ++m)
            bracket.setCell(2 * m - 1, column, ++number);
        matches /= 2;
    }
}

const std::array<PlayoffBracketLayout::AdvanceRule, PlayoffBracketLayout::AdvanceRuleCount> &
PlayoffBracketLayout::advanceRules()
{
    return Rules;
}

const PlayoffBracketLayout::AdvanceRule *PlayoffBracketLayout::ruleOfButton(int button)
{
    for (const AdvanceRule &rule : Rules)
        if (button == rule.firstButton || button == rule.firstButton + 1)
            return &rule;
    return nullptr;
}

const PlayoffBracketLayout::AdvanceRule *PlayoffBracketLayout::ruleOfMatch(int outcomeColumn, int slot)
{
    for (const AdvanceRule &rule : Rules)
        if (rule.outcomeColumn == outcomeColumn && (slot == rule.firstSlot || slot == rule.firstSlot + 1))
            return &rule;
    return nullptr;
}

const PlayoffBracketLayout::AdvanceRule *PlayoffBracketLayout::ruleOfDropBox(int box)
{
    for (const AdvanceRule &rule : Rules)
        if (rule.dropBox == box)
            return &rule;
    return nullptr;
}

} // namespace scv
