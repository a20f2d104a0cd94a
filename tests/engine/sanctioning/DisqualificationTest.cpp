/*
 * Exercises a disqualification from the question about its kind, through the refusals, to the
 * status, log and penalty that end up stored. Two routes are covered: enforce() changes the status
 * directly, while run() only returns a decision that enterPenalty() then carries out together with
 * the penalty. The tests read results back both from the tournament data in memory and from the
 * files on disk, because a failed save must leave the two in agreement. Failures are provoked by
 * pointing a file name into a folder that does not exist.
 */
#include "sanctioning/Disqualification.h"

#include "PenaltyFixture.h"
#include "catalogue/MessageCatalogue.h"
#include "support/ScriptedPrompter.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace scv {
namespace {

using test::PenaltyFixture;

// Fourteen players in round 3 of 5, with player 12 renamed so that log lines and prompts can be
// compared as literal text. The penalty fixture holds the session and files; the catalogue
// supplies the message texts.
struct Dq
{
    PenaltyFixture f{14, 5, 3};
    MessageCatalogue catalogue;

    Dq()
    {
        f.data().players[12].displayName = QStringLiteral("Smith, John");
        catalogue.applyLanguage();
        catalogue.loadMenuCaptions();
    }
};

TEST(Disqualification, WithoutPrizeSetsStatusAndLogsEvenWhenRepeated)
{
    Dq dq;
    // The spy has to exist before enforce() runs, since it records only signals emitted after it
    // is attached.
    QSignalSpy unloads(&dq.f.session, &TournamentSession::unloadRequested);
    const Disqualification::Outcome outcome =
        Disqualification::enforce(dq.f.session, 12, Disqualification::Kind::WithoutPrize);
    ASSERT_TRUE(outcome.saved.ok());
    ASSERT_TRUE(outcome.afterwards.ok());
    EXPECT_EQ(dq.f.data().players[12].status, PlayerStatus::Disqualified);
    const QString line = QStringLiteral("\"DQ without prize: Round 3, 12 Smith, John 12/14/2026 9:30:00 AM\"");
    // The log entry is one quoted line, so the comma in the name does not split it. Comparing the
    // time literally works only because the fixture's session reports a fixed one.
    EXPECT_EQ(dq.f.fileLines(dq.f.data().files.log), QStringList{line});
    // The players file on disk carries the new status.
    EXPECT_TRUE(dq.f.fileLines(dq.f.data().files.players).at(11).contains(QStringLiteral(",101,")));
    ASSERT_EQ(unloads.count(), 1);
    // The list is the first argument of the single emission, and its order is part of the
    // comparison.
    EXPECT_EQ(unloads.first().first().toStringList(),
              (QStringList{QStringLiteral("frmSpillere"), QStringLiteral("vis_sp"), QStringLiteral("frmStilling")}));

    // A player who is already disqualified is not refused here: the save succeeds again and the
    // same line is appended a second time.
    ASSERT_TRUE(Disqualification::enforce(dq.f.session, 12, Disqualification::Kind::WithoutPrize).saved.ok());
    EXPECT_EQ(dq.f.data().players[12].status, PlayerStatus::Disqualified);
    EXPECT_EQ(dq.f.fileLines(dq.f.data().files.log), (QStringList{line, line}));
}

TEST(Disqualification, WithPrizeDropsAnActivePlayerOnly)
{
    Dq dq;
    EXPECT_FALSE(Disqualification::withPrizeRefusal(dq.f.data(), dq.catalogue, 12).has_value());
    ASSERT_TRUE(Disqualification::enforce(dq.f.session, 12, Disqualification::Kind::WithPrize).saved.ok());
    // A drop is stored as the number of the round it follows, so disqualifying with prize in round
    // 3 gives status 3, unlike the fixed status used without prize.
    EXPECT_EQ(dq.f.data().players[12].status, 3);
    EXPECT_EQ(dq.f.fileLines(dq.f.data().files.log),
              QStringList{QStringLiteral("\"DQ with prize: Round 3, 12 Smith, John 12/14/2026 9:30:00 AM\"")});

    struct Case
    {
        int status;
        int message;
        const char *text;
    };
    // Status 2 shows the round number going into the text: it reads as dropped after round 2. The
    // other three statuses are fixed codes, each with its own message.
    const Case cases[] = {{2, 1521, "This player was dropped after round 2"},
                          {77, 1617, "This player was cut"},
                          {99, 370, "This player is deleted already"},
                          {101, 1144, "This player/team was disqualified."}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        dq.f.data().players[5].status = c.status;
        const std::optional<Failure> refusal = Disqualification::withPrizeRefusal(dq.f.data(), dq.catalogue, 5);
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(refusal->messageNumber, c.message);
        EXPECT_EQ(refusal->detail, QString::fromLatin1(c.text));
    }
}

TEST(Disqualification, ATableWithoutResultStopsIt)
{
    PenaltyFixture f(16, 5, 2, false);
    TournamentData &d = f.data();
    // The offset would print the seventh table as 107, yet both the lookup and the message below
    // keep the plain number 7.
    d.header.tableOffset = 100; // printed tables 101 ...
    // Player 13 plays at the seventh table of round 2, without a result.
    EXPECT_EQ(Disqualification::tableWithoutResult(d, 13), 7);
    MessageCatalogue catalogue;
    EXPECT_EQ(Disqualification::missingResultText(catalogue, 7),
              QStringLiteral("Please enter a match result for table 7 before disqualifying."));
    // One game won by side B is enough for the table to count as having a result; 0 then means
    // that no table holds up the disqualification.
    d.matches.setValue(2, MatchTable::GamesWonB, 7, 1);
    EXPECT_EQ(Disqualification::tableWithoutResult(d, 13), 0);
    // A bye (no table) goes on.
    d.matches.setValue(2, MatchTable::TableUsed, 8, 0);
    EXPECT_EQ(Disqualification::tableWithoutResult(d, 15), 0);
}

TEST(Disqualification, EnforcedOnlyInIndividualSwissRounds)
{
    // Starts before round 1, then changes one condition at a time. The team flag is cleared again
    // before single elimination is set, so the last refusal can come only from the latter.
    PenaltyFixture f(8, 5, 0);
    EXPECT_FALSE(Disqualification::isEnforced(f.data()));
    f.data().roundStatus.currentRound = 1;
    EXPECT_TRUE(Disqualification::isEnforced(f.data()));
    f.data().header.teamEvent = 1;
    EXPECT_FALSE(Disqualification::isEnforced(f.data()));
    f.data().header.teamEvent = 0;
    f.data().header.singleElimination = true;
    EXPECT_FALSE(Disqualification::isEnforced(f.data()));
}

TEST(Disqualification, AnswersToTheKindQuestion)
{
    using A = Disqualification::Answer;
    // Cancelling, text that is no number and values of zero or below end the dialog, while a
    // positive number other than 1 or 2 repeats the question. 1.5 must not be truncated to 1, and
    // blanks around a valid answer are ignored.
    const std::pair<std::optional<QString>, A> cases[] = {
        {std::nullopt, A::Stop},
        {QStringLiteral(""), A::Stop},
        {QStringLiteral("abc"), A::Stop},
        {QStringLiteral("0"), A::Stop},
        {QStringLiteral("-2"), A::Stop},
        {QStringLiteral(" 1 "), A::WithoutPrize},
        {QStringLiteral("2"), A::WithPrize},
        {QStringLiteral("3"), A::AskAgain},
        {QStringLiteral("1.5"), A::AskAgain},
    };
    for (const auto &[typed, expected] : cases) {
        SCOPED_TRACE(typed.value_or(QStringLiteral("<cancel>")).toStdString());
        EXPECT_EQ(Disqualification::readAnswer(typed), expected);
    }
    Dq dq;
    EXPECT_EQ(Disqualification::kindPrompt(dq.f.data(), dq.catalogue, 12),
              QStringLiteral("12 Smith, John\r\rPlease enter type of DQ:\r\r1. Without prize\r2. With prize"));
}

TEST(Disqualification, TheDialogAsksUntilAnAnswerIsTaken)
{
    Dq dq;
    ScriptedPrompter prompter;
    using Kind = Disqualification::Kind;
    // The 3 is no valid kind, so the same question comes up again and takes the 2; with only one
    // answer queued the dialog would run out of script.
    prompter.expectInput(1693, QStringLiteral("3")).expectInput(1693, QStringLiteral("2"));
    Disqualification::Decision decision = Disqualification::run(dq.f.session, dq.catalogue, prompter, 12);
    EXPECT_TRUE(decision.record);
    EXPECT_EQ(decision.enforce, Kind::WithPrize);
    // The dialog stores nothing: the status changes with the penalty.
    EXPECT_EQ(dq.f.data().players[12].status, PlayerStatus::Active);
    EXPECT_EQ(prompter.shown().first().text,
              QStringLiteral("12 Smith, John\r\rPlease enter type of DQ:\r\r1. Without prize\r2. With prize"));
    prompter.expect(1690);
    // The value returned is 1 for this first penalty; a failed save returns an empty optional
    // instead, as the test of both-or-neither checks.
    EXPECT_EQ(Disqualification::enterPenalty(dq.f.session, dq.catalogue, prompter,
                                             {12, QStringLiteral("DQ03"), QStringLiteral("Fraud"), {}, {}}, decision),
              1);
    EXPECT_TRUE(prompter.verify()) << prompter.problems().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dq.f.data().players[12].status, 3);

    // Dropped after round 3 now: a DQ with prize is refused, one without prize goes on.
    prompter.reset();
    // The status is now 3, so answering 2 meets the refusal for dropped players, and the decision
    // says that no penalty is to be recorded either.
    prompter.expectInput(1693, QStringLiteral("2")).expect(1521);
    EXPECT_FALSE(Disqualification::run(dq.f.session, dq.catalogue, prompter, 12).record);
    prompter.expectInput(1693, QStringLiteral("1"));
    decision = Disqualification::run(dq.f.session, dq.catalogue, prompter, 12);
    EXPECT_TRUE(decision.record);
    EXPECT_EQ(decision.enforce, Kind::WithoutPrize);
    // Cancelling also leaves record false, which differs from the team event below, where record
    // is true but no kind is set.
    prompter.expectInput(1693, std::nullopt);
    EXPECT_FALSE(Disqualification::run(dq.f.session, dq.catalogue, prompter, 5).record);
    EXPECT_EQ(dq.f.data().players[5].status, PlayerStatus::Active);
    EXPECT_TRUE(prompter.verify()) << prompter.problems().join(QLatin1Char('\n')).toStdString();

    // Nothing is asked where nothing is enforced: the penalty alone is recorded.
    dq.f.data().header.teamEvent = 1;
    decision = Disqualification::run(dq.f.session, dq.catalogue, prompter, 5);
    EXPECT_TRUE(decision.record);
    EXPECT_FALSE(decision.enforce.has_value());
    EXPECT_TRUE(prompter.verify());
}

TEST(Disqualification, ThePenaltyAndTheStatusAreSavedBothOrNeither)
{
    // A register that cannot be written, then players that cannot be written:
    // each time neither the status nor the penalty is stored, in memory or on disk.
    for (const bool penaltiesFail : {true, false}) {
        SCOPED_TRACE(penaltiesFail ? "penalty register" : "players file");
        Dq dq;
        TournamentData &d = dq.f.data();
        // Saving first puts a known players file on disk, against which the file is compared after
        // the failed attempt.
        ASSERT_TRUE(dq.f.session.savePlayers().ok());
        const QStringList playersBefore = dq.f.fileLines(d.files.players);
        // The real paths are kept because one of them is redirected next; they are needed to look
        // at the files afterwards.
        const QString penaltiesFile = d.files.penalties;
        const QString playersFile = d.files.players;
        (penaltiesFail ? d.files.penalties : d.files.players) =
            dq.f.folders.root() + QStringLiteral("/missing/PENS.dat");
        ScriptedPrompter prompter;
        // The failure is reported through a prompt with message number 0.
        prompter.expect(0);
        Disqualification::Decision decision{true, Disqualification::Kind::WithoutPrize};
        EXPECT_FALSE(Disqualification::enterPenalty(dq.f.session, dq.catalogue, prompter,
                                                    {12, QStringLiteral("DQ03"), QStringLiteral("Fraud"), {}, {}},
                                                    decision)
                         .has_value());
        EXPECT_TRUE(prompter.verify()) << prompter.problems().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(d.players[12].status, PlayerStatus::Active);
        // An empty register and a free first entry both count as nothing stored; testing for empty
        // first avoids reading an entry that is not there.
        EXPECT_TRUE(d.penalties.isEmpty() || d.penalties[1].isFree());
        d.files.penalties = penaltiesFile;
        d.files.players = playersFile;
        // This matters most in the second pass, where the register itself is writable: a players
        // file that fails must not leave the penalty behind.
        EXPECT_TRUE(dq.f.fileLines(penaltiesFile).isEmpty());
        EXPECT_EQ(dq.f.fileLines(playersFile), playersBefore);
        EXPECT_TRUE(dq.f.fileLines(d.files.log).isEmpty());
    }
}

TEST(Disqualification, LeavesThePlayersPodSeatEmpty)
{
    PenaltyFixture f(16, 5, 1);
    TournamentData &d = f.data();
    d.roundStatus.draftPods = 1;
    d.pods.reset(2);
    for (int pod = 1; pod <= 2; ++pod) {
        d.pods.setItem(pod, PodTable::SeatedCount, 8);
        // Seats are filled in player order, (pod - 1) * 8 + seat, so player 12 gets pod 2, seat 4,
        // as 8 + 4 = 12.
        for (int seat = 1; seat <= 8; ++seat)
            d.pods.setItem(pod, PodTable::FirstSeat + seat - 1, (pod - 1) * 8 + seat);
    }
    ASSERT_TRUE(Disqualification::enforce(f.session, 12, Disqualification::Kind::WithoutPrize).saved.ok());
    // The seat becomes 0 and the players after it do not move up: player 13 stays in seat 5, and
    // only the count of pod 2 falls from 8 to 7.
    EXPECT_EQ(d.pods.seat(2, 4), 0);
    EXPECT_EQ(d.pods.seat(2, 5), 13);
    EXPECT_EQ(d.pods.seated(2), 7);
    EXPECT_EQ(d.pods.seated(1), 8);
    EXPECT_FALSE(f.fileLines(d.files.pods).isEmpty());
}

TEST(Disqualification, AFailedSaveKeepsTheStatus)
{
    PenaltyFixture f(4, 3, 1);
    // Only the players file is redirected, so the empty log shows that no disqualification is
    // logged when the status could not be saved.
    f.data().files.players = f.folders.root() + QStringLiteral("/missing/PENSdelt.dat");
    const Disqualification::Outcome outcome =
        Disqualification::enforce(f.session, 2, Disqualification::Kind::WithoutPrize);
    EXPECT_FALSE(outcome.saved.ok());
    EXPECT_EQ(f.data().players[2].status, PlayerStatus::Active);
    EXPECT_TRUE(f.fileLines(f.data().files.log).isEmpty());
}

} // namespace
} // namespace scv
