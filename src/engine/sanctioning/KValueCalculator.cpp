/*
 * Works out the K-value from a set of linked inputs. The setters carry out the links, some by
 * calling each other, and kValue only reads the outcome.
 */
#include "sanctioning/KValueCalculator.h"

#include <algorithm>

namespace scv {

void KValueCalculator::setPlayers(int players)
{
    m_players = std::clamp(players, MinPlayers, MaxPlayers);
    if (m_players > 16)
        m_threeJudge = false;
}

void KValueCalculator::setLevel(int level)
{
    m_level = std::clamp(level, MinLevel, MaxLevel);
    if (m_level > 1)
        m_deckVerification = true;
}

// Neither call below clears the flag again, since setPlayers does so only above 16; 20 players
// drop to 16.
void KValueCalculator::setThreeJudgeSystem(bool on)
{
    m_threeJudge = on;
    if (!on)
        return;
    setLevel(1);
    if (m_players > 16)
        setPlayers(16);
}

void KValueCalculator::setJudgeLevel1(bool on)
{
    m_judgeLevel1 = on;
    if (on)
        m_judgeLevel2 = false;
}

void KValueCalculator::setJudgeLevel2(bool on)
{
    m_judgeLevel2 = on;
    if (on)
        m_judgeLevel1 = false;
}

// Higher levels require verification, so switching it off falls back to level 1, which leaves the
// flag alone.
void KValueCalculator::setDeckVerification(bool on)
{
    m_deckVerification = on;
    if (!on)
        setLevel(1);
}

int KValueCalculator::kValue() const
{
    const int p = m_players;
    if (m_level == 1 || m_threeJudge) {
        if (!m_threeJudge)
            return 16;
        return p <= 16 ? 8 : 0;
    }
    if (m_level == 2) {
        if (p < 16 || !m_deckVerification || (!m_judgeLevel1 && !m_judgeLevel2))
            return 16;
        return 24;
    }
    // From level 3 up, with verification and this judge, 20 players give 24 and 32 players give
    // 32.
    if (m_judgeLevel2) {
        if (!m_deckVerification)
            return 16;
        if (p >= 32)
            return 32;
        return p < 16 ? 16 : 24;
    }
    if (!m_judgeLevel1 || p < 16 || !m_deckVerification)
        return 16;
    return 24;
}

} // namespace scv
