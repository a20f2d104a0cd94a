/*
 * Checks the penalty rules from the lookup tables up to the register. The first tests need no
 * tournament: they cover the penalty suggested for an infraction at an enforcement level and the
 * text forms of a penalty value. The register tests build a PenaltyFixture, act through a
 * PenaltyRegister on its session and compare both the records in memory and the lines of the
 * penalties file. Several steps within a test build on the slots left by the steps before, so
 * their order matters.
 */
#include "sanctioning/PenaltyRegister.h"

#include "PenaltyFixture.h"
#include "sanctioning/Infractions.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace scv {
namespace {

using test::PenaltyFixture;

// Looks a row up by its exact text and gives the code of the first match. Blank rows share one
// text, so " " finds the first of them. An unknown text gives -1, which the caller must rule out
// before using the code.
int codeOf(const char *text)
{
    for (const InfractionRow &row : Infractions::rows()) {
        if (row.text == QLatin1String(text))
            return row.code;
    }
    return -1;
}

// Cases sit on both sides of a step where the suggestion changes with the level: Stalling is a
// match loss at level 3 and a disqualification at level 4. Headings such as "CHEATING:" and blank
// rows are rows too, but suggest no penalty.
TEST(Infractions, SuggestedPenaltyByInfractionAndLevel)
{
    using K = PenaltyKind;
    struct Case
    {
        const char *infraction;
        int level;
        PenaltyKind expected;
    };
    const Case cases[] = {
        {"Stalling", 1, K::Match},
        {"Stalling", 3, K::Match},
        {"Stalling", 4, K::Dq},
        {"Stalling", 5, K::Dq},
        {"Other - please describe", 1, K::Warning},
        {"Other - please describe", 5, K::Warning},
        {"Tardiness", 2, K::Warning},
        {"Tardiness", 3, K::Game},
        {"Marked Cards - No Pattern", 3, K::Caution},
        {"Marked Cards - No Pattern", 4, K::Warning},
        {"Illegal Main Decklist", 1, K::Game},
        {"Illegal Main Decklist", 3, K::Match},
        {"Procedural Error--Minor", 5, K::Caution},
        {"Unsporting Conduct - Severe", 1, K::Dq},
        {"CHEATING:", 3, K::None},
        {" ", 3, K::None},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.infraction) + " level " + std::to_string(c.level));
        const int code = codeOf(c.infraction);
        // Must be an ASSERT: a text missing from the table gives -1, and the test has to stop
        // before that reaches suggested().
        ASSERT_GE(code, 0);
        EXPECT_EQ(Infractions::suggested(code, c.level), c.expected);
    }
    // 28 infractions, 8 headings and the 7 blank rows between the groups.
    EXPECT_EQ(Infractions::rows().size(), 43u);
    EXPECT_EQ(Infractions::rows().front().text, QStringLiteral("DECK PROBLEM:"));
}

// The stored form is the kind followed by the round in two digits; the shown form drops the
// padding and puts the round in brackets, so "WARNING03" becomes "WARNING (3)". Kinds are
// recognised in either letter case.
TEST(PenaltyValue, StoredAndShownForms)
{
    EXPECT_EQ(PenaltyValue::stored(PenaltyKind::Warning, 3), QStringLiteral("WARNING03"));
    EXPECT_EQ(PenaltyValue::stored(PenaltyKind::Dq, 11), QStringLiteral("DQ11"));
    EXPECT_EQ(PenaltyValue::stored(PenaltyKind::None, 0), QStringLiteral("N/A00"));
    EXPECT_EQ(PenaltyValue::shown(QStringLiteral("WARNING03")), QStringLiteral("WARNING (3)"));
    EXPECT_EQ(PenaltyValue::shown(QStringLiteral("DQ00")), QStringLiteral("DQ (0)"));
    EXPECT_EQ(PenaltyValue::shown(QStringLiteral("MATCH12")), QStringLiteral("MATCH (12)"));
    // A text that ends in no round number is shown unchanged.
    EXPECT_EQ(PenaltyValue::shown(QStringLiteral("Odd")), QStringLiteral("Odd"));
    EXPECT_EQ(PenaltyValue::kind(QStringLiteral("game04")), PenaltyKind::Game);
    EXPECT_EQ(PenaltyValue::kind(QStringLiteral("N/A04")), PenaltyKind::None);
    EXPECT_TRUE(PenaltyValue::isDisqualification(QStringLiteral("dq02")));
}

// Judge and comment are fixed, so the file lines expected below differ just in player, value and
// infraction.
PenaltyRecord penalty(int player, const QString &value, const QString &infraction = QStringLiteral("Tardiness"))
{
    return PenaltyRecord{player, value, infraction, QStringLiteral("12345678 Ada Quill L2"), QStringLiteral("Late")};
}

// Follows one register through entering, reusing a slot, changing and deleting, reading the file
// after most steps to show that no separate save is needed.
TEST(PenaltyRegister, EveryEntryChangeAndDeletionIsOnDiskAtOnce)
{
    PenaltyFixture f(6, 5, 2);
    PenaltyRegister reg(f.session);
    const QString file = f.data().files.penalties;

    // Slots count from 1, and enter() returns the slot it filled; the file's lines, read into a
    // list, count from 0.
    Result<int> first = reg.enter(penalty(2, QStringLiteral("WARNING02")));
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first.value(), 1);
    EXPECT_EQ(f.fileLines(file),
              QStringList{QStringLiteral("2,\"WARNING02\",\"Tardiness\",\"12345678 Ada Quill L2\",\"Late\"")});

    // Pasted quotes, line breaks and tabs never reach the file.
    PenaltyRecord pasted = penalty(3, QStringLiteral("GAME02"));
    // The outer blanks are trimmed, double quotes become apostrophes, and carriage return, line
    // feed and tab each become one blank. That is why two blanks follow 'no' and one follows
    // "again".
    pasted.comment = QStringLiteral("  He said \"no\"\r\nagain\tand again  ");
    pasted.judge = QStringLiteral("12345678 Ada \"Q\"");
    ASSERT_TRUE(reg.enter(pasted).ok());
    EXPECT_EQ(f.data().penalties[2].comment, QStringLiteral("He said 'no'  again and again"));
    EXPECT_EQ(f.fileLines(file).at(1),
              QStringLiteral("3,\"GAME02\",\"Tardiness\",\"12345678 Ada 'Q'\",\"He said 'no'  again and again\""));

    // A freed slot is used first; when none is free the register grows.
    ASSERT_TRUE(reg.remove(1).ok());
    // A freed slot writes no line, so slot 2 is now the first line of the file. Line and slot
    // agree again once slot 1 is refilled.
    EXPECT_EQ(f.fileLines(file).size(), 1);
    Result<int> reused = reg.enter(penalty(4, QStringLiteral("CAUTION02")));
    ASSERT_TRUE(reused.ok());
    EXPECT_EQ(reused.value(), 1);
    EXPECT_EQ(reg.enter(penalty(5, QStringLiteral("MATCH02"))).value(), 3);

    // Change: kind None keeps the stored kind, the recorded round stays.
    f.data().roundStatus.currentRound = 6;
    // The current round is 6 by now, yet the value stays GAME02: a change keeps the round in which
    // the penalty was given. An empty infraction likewise leaves the stored one alone.
    ASSERT_TRUE(reg.change(2, PenaltyKind::None, QString(), QStringLiteral("J"), QStringLiteral("new")).ok());
    EXPECT_EQ(f.data().penalties[2].penalty, QStringLiteral("GAME02"));
    ASSERT_TRUE(reg.change(2, PenaltyKind::Warning, QStringLiteral("Stalling"), QStringLiteral("J"), {}).ok());
    EXPECT_EQ(f.data().penalties[2].penalty, QStringLiteral("WARNING02"));
    EXPECT_EQ(f.data().penalties[2].infraction, QStringLiteral("Stalling"));
    EXPECT_EQ(f.fileLines(file).at(1), QStringLiteral("3,\"WARNING02\",\"Stalling\",\"J\",\"\""));
    // A value without a round has nothing to keep, so the change below takes the current round, 6,
    // and gives GAME06.
    f.data().penalties[2].penalty = QStringLiteral("WARNING");
    ASSERT_TRUE(reg.change(2, PenaltyKind::Game, QString(), QStringLiteral("J"), {}).ok());
    EXPECT_EQ(f.data().penalties[2].penalty, QStringLiteral("GAME06"));

    // Deleting every penalty leaves an empty file, not the old one.
    for (int slot = 1; slot <= 3; ++slot)
        ASSERT_TRUE(reg.remove(slot).ok());
    // The existence check is needed because QFileInfo also reports size 0 for a missing file.
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(QFileInfo(file).size(), 0);
}

// Entering, removing and changing must each undo their change in memory when the file cannot be
// written; otherwise the register would show penalties the disk does not hold.
TEST(PenaltyRegister, AFailedSaveLeavesTheRegisterAsItWas)
{
    PenaltyFixture f(4, 3, 1);
    PenaltyRegister reg(f.session);
    ASSERT_TRUE(reg.enter(penalty(1, QStringLiteral("WARNING01"))).ok());
    // Copied after the one successful entry and before the path is changed, so it is the state all
    // three refused calls must leave behind.
    const NumberedList<PenaltyRecord> before = f.data().penalties;
    // The folder in this path does not exist, which makes each save from here on fail.
    f.data().files.penalties = f.folders.root() + QStringLiteral("/missing/PENSwarn.dat");
    EXPECT_FALSE(reg.enter(penalty(2, QStringLiteral("GAME01"))).ok());
    EXPECT_FALSE(reg.remove(1).ok());
    EXPECT_FALSE(reg.change(1, PenaltyKind::Dq, {}, QStringLiteral("J"), {}).ok());
    EXPECT_EQ(f.data().penalties, before);
}

// Four penalties in slots 1 to 4 go to players 1, 2, 3 and 1; the statuses of players 2 and 3 are
// then changed to tell the list filters apart.
TEST(PenaltyRegister, ListsJudgesOpponentsAndTeams)
{
    PenaltyFixture f(7, 5, 2);
    TournamentData &d = f.data();
    PenaltyRegister reg(f.session);
    ASSERT_TRUE(reg.enter(penalty(1, QStringLiteral("WARNING01"))).ok());
    ASSERT_TRUE(reg.enter(penalty(2, QStringLiteral("DQ02"))).ok());
    ASSERT_TRUE(reg.enter(penalty(3, QStringLiteral("GAME02"))).ok());
    ASSERT_TRUE(reg.enter(penalty(1, QStringLiteral("CAUTION02"), QStringLiteral("CHEATING:"))).ok());
    d.players[2].status = PlayerStatus::Disqualified;
    d.players[3].status = 1;

    const auto every = PenaltyRegister::fullList(d, PenaltyRegister::Listed::Every);
    // Each penalty takes three lines, the player's name, the penalty and a blank, so 4 penalties
    // give 12. The penalty line of the second entry is therefore at index 4. The narrower filters
    // leave out one entry (9 lines) and two entries (6 lines).
    ASSERT_EQ(every.size(), 12u);
    EXPECT_EQ(every[0].text, QStringLiteral("First1 Last1:"));
    EXPECT_EQ(every[1].text, QStringLiteral("WARNING (1) Tardiness"));
    EXPECT_EQ(every[1].slot, 1);
    EXPECT_EQ(every[2].text, QStringLiteral(" "));
    EXPECT_EQ(every[4].slot, 2);
    EXPECT_EQ(PenaltyRegister::fullList(d, PenaltyRegister::Listed::NotDeleted).size(), 9u);
    EXPECT_EQ(PenaltyRegister::fullList(d, PenaltyRegister::Listed::ActivePlayers).size(), 6u);
    const auto own = PenaltyRegister::playerList(d, 1);
    // A single player's list has no name or blank lines. Its second line carries slot 4, not 2, so
    // the slot must be taken from the line and never from its position.
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[1].text, QStringLiteral("CAUTION (2) CHEATING:"));
    EXPECT_EQ(own[1].slot, 4);

    // The schedule first, the match table when the schedule names no opponent.
    EXPECT_EQ(PenaltyRegister::opponent(d, 3, 2, true), 4);
    // With the schedule entry cleared, the answer comes from table 2 of round 2, where players 3
    // and 4 sit.
    d.schedule.setOpponent(2, 3, 0);
    EXPECT_EQ(PenaltyRegister::opponent(d, 3, 2, true), 4);
    EXPECT_EQ(PenaltyRegister::opponent(d, 7, 2, true), 0); // the bye
    // Round 0 has no pairing and gives 0 as well.
    EXPECT_EQ(PenaltyRegister::opponent(d, 1, 0, true), 0);

    const QList<JudgeList::Row> judges = {{QStringLiteral("0"), QStringLiteral(" ")},
                                          {test::memberNumber(5), QStringLiteral("Bo Lind L1")},
                                          {test::memberNumber(6), QStringLiteral("Xy")},
                                          {QStringLiteral("123"), QStringLiteral("Short Number")}};
    // The head judge comes first, taken from the header. Of the four rows just Bo Lind stays: the
    // others have number 0, a two-letter name, or a number of three digits.
    const auto choices = PenaltyRegister::judgeChoices(d.header, judges);
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].text, QStringLiteral("Ada Quill L2"));
    EXPECT_EQ(choices[0].number, test::memberNumber(90));
    EXPECT_EQ(choices[1].number, test::memberNumber(5));
    // A head judge number of 0 takes the head judge off the list, which is then empty.
    d.header.headJudgeNumber = FileVariant::fromNumber(0);
    EXPECT_EQ(PenaltyRegister::judgeChoices(d.header, {}).size(), 0u);

    d.header.teamSize = 2;
    d.teams.resize(2);
    d.teams[1].name = QStringLiteral("Crows");
    d.teams[2].name = QStringLiteral("crowbar");
    for (int p : {1, 2, 4, 6})
        d.players[p].teamNumber = 2;
    // Letter case is ignored, and "CROWB" passes over "Crows" to find team 2. With teamSize 2 the
    // result holds two players: 2 is skipped, 1 and 4 fill it, and 6 is not listed. The heading
    // pads the team number to two places.
    const std::optional<TeamSearchResult> found = PenaltyRegister::searchTeam(d, QStringLiteral("CROWB"));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->heading, QStringLiteral(" 2 crowbar"));
    EXPECT_EQ(found->players, (std::vector<int>{1, 4})); // player 2 is disqualified
    // Both names match "cr"; the team with the lower number is returned.
    EXPECT_EQ(PenaltyRegister::searchTeam(d, QStringLiteral("cr"))->team, 1);
    EXPECT_FALSE(PenaltyRegister::searchTeam(d, QStringLiteral("Owls")).has_value());
}

} // namespace
} // namespace scv
