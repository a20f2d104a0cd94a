#pragma once

namespace scv {

// The K-value calculator: the weight with which an event's results count in
// the ratings, from the number of players, the rules enforcement level, the
// judges' levels, deck verification and the three-judge system. The inputs
// are coupled (ticking one box may clear or move another); every setter
// applies those couplings, so the values read back are what the window
// shows. Reads and writes no tournament data.
class KValueCalculator
{
public:
    static constexpr int MinPlayers = 8;
    static constexpr int MaxPlayers = 32;
    static constexpr int MinLevel = 1;
    static constexpr int MaxLevel = 5;

    // Players 8..32 and level 1..5; values outside are brought inside.
    void setPlayers(int players);
    void setLevel(int level);
    void setThreeJudgeSystem(bool on);
    void setJudgeLevel1(bool on);
    void setJudgeLevel2(bool on);
    void setDeckVerification(bool on);

    int players() const { return m_players; }
    int level() const { return m_level; }
    bool threeJudgeSystem() const { return m_threeJudge; }
    bool judgeLevel1() const { return m_judgeLevel1; }
    bool judgeLevel2() const { return m_judgeLevel2; }
    bool deckVerification() const { return m_deckVerification; }

    // The K-value of the inputs as they stand: 0, 8, 16, 24 or 32.
    int kValue() const;

private:
    // At opening: 8 players, level 1, the three-judge system ticked.
    int m_players = MinPlayers;
    int m_level = MinLevel;
    bool m_threeJudge = true;
    bool m_judgeLevel1 = false;
    bool m_judgeLevel2 = false;
    bool m_deckVerification = false;
};

} // namespace scv
