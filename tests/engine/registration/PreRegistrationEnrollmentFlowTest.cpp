// Enrollment from the pre-registrations: the highlighted one (ordinary and
// with awarded byes under pairing on enrollment) and all selected ones, with
// the questions asked and the files written.

#include "registration/PreRegistrationEnrollmentFlow.h"

#include "RegistrationDesk.h"
#include "common/MembershipNumbers.h"
#include "files/AtomicFileWriter.h"
#include "files/TournamentFiles.h"
#include "registration/RegistrationLines.h"

#include <cerrno>
#include <gtest/gtest.h>

using namespace scv;

namespace {

using Kind = EnrollmentOutcome::Kind;
using Answer = Questions::Answer;

// The base class is built before its derived members, so the session, the registration, the
// prompter and the catalogue exist by the time the flow is made from them. Each test or table case
// declares its own Desk, so the scripted messages, the beeps and the player numbers start afresh.
struct Desk : RegistrationDesk
{
    using RegistrationDesk::RegistrationDesk;
    PreRegistrationEnrollmentFlow flow{*session, *registration, prompter, catalogue};
};

TEST(PreRegistrationEnrollmentFlow, EnrollsTheHighlightedOneAndRewritesThePreRegistrations)
{
    // The JOE counter starts at 1. Two numbers are handed out below, JOE001 and JOE002, which
    // leaves 3 as the value expected in the header file.
    Desk desk([](TournamentData &d) { d.header.nextJoeNumber = 1; });
    // Records are numbered in the order they are added: Bo 1, Ann 2, Cy 3. enrollHighlighted()
    // takes that record number, not the place in the sorted list, where Ann comes first. Removing
    // a record closes the gap, so once Ann and Bo have gone, Cy is number 1.
    desk.addPreRegistration("Bo", "Carlsen", "1");
    desk.addPreRegistration("Ann", "Berg", "12345");
    desk.addPreRegistration("Cy", "Dahl", "JOE");

    // A five-digit number is completed in the pre-registration and in the player.
    EnrollmentOutcome outcome = desk.flow.enrollHighlighted(2);
    EXPECT_EQ(outcome.kind, Kind::Enrolled);
    EXPECT_EQ(outcome.player, 1);
    EXPECT_EQ(outcome.preRegistration, 2);
    EXPECT_TRUE(outcome.preRegisteredList.rebuilt);
    EXPECT_TRUE(outcome.preRegisteredList.menusShown);
    const QString completed = completeMembershipNumber(QStringLiteral("12345"));
    // Players are indexed from 1 in order of enrollment, so Ann, pre-registration 2, becomes
    // player 1. The expected text comes from completeMembershipNumber() itself, so this checks
    // that the flow applies the completion, not which digits it yields.
    EXPECT_EQ(desk.data().players[1].membershipNumber.toString(), completed);
    // The file follows the list: "Bo*Carlsen" before "Cy*Dahl".
    EXPECT_EQ(desk.preRegistrations(),
              (QStringList{preRegistrationLine("Bo", "Carlsen", "1"), preRegistrationLine("Cy", "Dahl", "JOE")}));

    // "1" and a text that is no number get the next JOE numbers; the header is written at once.
    EXPECT_EQ(desk.flow.enrollHighlighted(1).kind, Kind::Enrolled);
    EXPECT_EQ(desk.preRegistrations(), QStringList{preRegistrationLine("Cy", "Dahl", "JOE")});
    EXPECT_EQ(desk.flow.enrollHighlighted(1).kind, Kind::Enrolled);
    EXPECT_EQ(desk.data().preRegistrations.count(), 0);
    // The last one enrolled empties the file: nothing comes back at the next opening.
    EXPECT_EQ(desk.preRegistrations(), QStringList{});
    EXPECT_EQ(desk.data().players[2].membershipNumber.toString(), QStringLiteral("JOE001"));
    EXPECT_EQ(desk.data().players[3].membershipNumber.toString(), QStringLiteral("JOE002"));
    // A second TournamentData takes over just the file names, so the header is read from disk. The
    // counter in desk.data() would look right even if it had not been saved.
    TournamentData reread;
    reread.files = desk.data().files;
    ASSERT_TRUE(desk.session->files().readHeader(reread, LoadOptions{}).ok());
    EXPECT_EQ(reread.header.nextJoeNumber, 3);
    // The completed number and the JOE numbers are written as quoted text, whereas the full
    // eight-digit numbers in EnrollAllLeavesTheFailuresSelected are written without quotes.
    EXPECT_EQ(desk.players(),
              (QStringList{playerLine("Ann", "Berg", QLatin1Char('"') + completed + QLatin1Char('"')),
                           playerLine("Bo", "Carlsen", "\"JOE001\""), playerLine("Cy", "Dahl", "\"JOE002\"")}));
    EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
}

// Every refusal must leave the player count as it was and write neither file, whatever its reason.
// The table pairs each reason with its message and with the kind of outcome the caller gets.
TEST(PreRegistrationEnrollmentFlow, RefusalsEnrollNobody)
{
    struct Case
    {
        const char *what;
        const char *pin;
        int capacity;
        int message;
        Kind kind;
    };
    // Each row has a single cause. "20000012" is accepted in other tests, so in the last row the
    // capacity of 1, already used up by Ann, is what stops Bo; the other rows have room for 100.
    const Case cases[] = {
        {"held by an enrolled player", "10001234", 100, 1002, Kind::PinHeld},
        {"wrong check digit", "12345678", 100, 1043, Kind::Stopped},
        {"too short", "123", 100, 1001, Kind::Stopped},
        {"no room", "20000012", 1, 347, Kind::Stopped},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Desk desk([&c](TournamentData &d) { d.header.playerCapacity = c.capacity; });
        desk.addPlayer("Ann", "Berg", "10001234");
        desk.addPreRegistration("Bo", "Carlsen", c.pin);
        desk.prompter.expect(c.message);
        const EnrollmentOutcome outcome = desk.flow.enrollHighlighted(1);
        EXPECT_EQ(outcome.kind, c.kind);
        // When the number is held, the outcome names the player who holds it, here Ann as player
        // 1. The other refusals leave the player at 0.
        EXPECT_EQ(outcome.player, c.kind == Kind::PinHeld ? 1 : 0);
        EXPECT_EQ(desk.data().playerCount(), 1);
        // The desk adds players and pre-registrations in memory alone, so a missing file shows
        // that the refused enrollment saved nothing. The same holds for the pre-registrations on
        // the next check.
        EXPECT_EQ(desk.players(), QStringList{QStringLiteral("<missing>")});
        EXPECT_EQ(desk.preRegistrations(), QStringList{QStringLiteral("<missing>")});
        EXPECT_EQ(desk.prompter.beeps(), 1);
        EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
    }
    // The full tournament is run again for its wording: message 349 is the title, and the text is
    // 347, the capacity on a line of its own, then 348.
    Desk full([](TournamentData &d) { d.header.playerCapacity = 1; });
    full.addPlayer("Ann", "Berg", "10001234");
    full.addPreRegistration("Bo", "Carlsen", "20000012");
    full.prompter.expect(347);
    (void)full.flow.enrollHighlighted(1);
    EXPECT_EQ(full.prompter.shown().value(0).title, full.catalogue.message(349));
    EXPECT_EQ(full.prompter.shown().value(0).text,
              full.catalogue.message(347) + QStringLiteral("\rMaximum 1") + full.catalogue.message(348));
}

TEST(PreRegistrationEnrollmentFlow, AwardedByesTakeTheReservedNumberWhenTheOrganiserAgrees)
{
    // With pairing on enrollment a pre-registration carries its own player number, which is why
    // the test sets the numbers 1 and 2 by hand below.
    auto setUp = [](TournamentData &d) { d.header.pairingOnEnrollment = 1; };
    Desk desk(setUp);
    desk.addPreRegistration("Ann", "Berg", "10001234", 0);
    desk.addPreRegistration("Bo", "Carlsen", "20000012", 1);
    desk.data().preRegistrations[1].number = 1;
    desk.data().preRegistrations[2].number = 2;
    desk.addPlayer("Ann", "Berg", "10001234");
    // Stand In fills player number 2, the number reserved for Bo, and is then paired with Ann. Bo
    // can therefore get his number only by taking over that record and undoing the table.
    desk.addPlayer("Stand", "In", "1");
    // The reference stays bound to the desk's own data, so the checks below see what each later
    // call of the flow has changed.
    TournamentData &d = desk.data();
    desk.pairAtTableOne(1, 2);

    // Without awarded byes: message 969.
    desk.prompter.expect(969);
    EXPECT_EQ(desk.flow.enrollHighlighted(1).kind, Kind::Stopped);
    // Paired at table 1: No keeps the table, and says so.
    desk.prompter.expect(801, Answer::No).expect(981);
    EXPECT_EQ(desk.flow.enrollHighlighted(2).kind, Kind::Stopped);
    // After No, both the player record and the table must be untouched: number 2 is still Stand
    // In, and still PlayerB at table 1.
    EXPECT_EQ(d.players[2].displayName, QStringLiteral("Stand In"));
    EXPECT_EQ(d.matches.value(1, MatchTable::PlayerB, 1), 2);
    // Yes erases the table and gives him the bye in his number.
    desk.prompter.expect(801, Answer::Yes);
    const EnrollmentOutcome outcome = desk.flow.enrollHighlighted(2);
    EXPECT_EQ(outcome.kind, Kind::EnrolledWithAwardedBye);
    // The player number equals the reserved one, 2, and is not the next free one, 3. Bo replaces
    // Stand In in the same record.
    EXPECT_EQ(outcome.player, 2);
    EXPECT_EQ(outcome.preRegistration, 2);
    EXPECT_EQ(d.players[2].displayName, QStringLiteral("Bo Carlsen"));
    EXPECT_EQ(d.schedule.opponent(1, 2), ByeOpponent);
    EXPECT_EQ(d.matches.value(1, MatchTable::TableUsed, 1), 0);
    EXPECT_EQ(RegistrationLines::awardedByeEnrolledLine(d, 2, 2),
              QStringLiteral("Bo Carlsen\t   2 20000012         1"));
    // Three calls were made and four messages shown, but only the two 801 questions beep; 969 and
    // 981 come without a sound.
    EXPECT_EQ(desk.prompter.beeps(), 2); // one before each question about the table
    EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
}

// The enrollment with an awarded bye rewrites the schedules, the tables, the
// players and the pre-registrations: with the disk refusing every rename
// from the k-th on, they end all as before or all as after, unless the save
// is marked as left unfinished (which the next opening completes).
TEST(PreRegistrationEnrollmentFlow, AnAwardedByeEnrollmentSavesAllOrNothing)
{
    // Builds the same position as the test above and then saves all four files. Without those
    // saves there would be no old contents on disk to compare with after a failed enrollment.
    const auto prepared = [](Desk &desk) {
        desk.addPreRegistration("Ann", "Berg", "10001234", 0);
        desk.addPreRegistration("Bo", "Carlsen", "20000012", 1);
        desk.data().preRegistrations[1].number = 1;
        desk.data().preRegistrations[2].number = 2;
        desk.addPlayer("Ann", "Berg", "10001234");
        desk.addPlayer("Stand", "In", "1");
        desk.pairAtTableOne(1, 2);
        TournamentData &d = desk.data();
        const TournamentFiles &files = desk.session->files();
        for (const Status &saved :
             {files.saveSchedules(d), files.saveMatches(d), files.savePlayers(d), files.savePreRegistrations(d)})
            EXPECT_TRUE(saved.ok());
    };
    // Reads the files back from disk, in a fixed order, so that two sets can be compared as a
    // whole. A change in one file and not in another then shows up as a set that is neither before
    // nor after.
    const auto fileSet = [](Desk &desk) {
        const TournamentFileNames &f = desk.data().files;
        QList<QStringList> lines;
        for (const QString &path : {f.schedule, f.matches, f.players, f.preRegistrations})
            lines << desk.fileLines(path);
        return lines;
    };
    const auto setUp = [](TournamentData &d) { d.header.pairingOnEnrollment = 1; };
    QList<QStringList> before;
    QList<QStringList> after;
    {
        // A run with no failing rename supplies both reference sets, taken from the same desk just
        // before and just after the enrollment.
        Desk desk(setUp);
        prepared(desk);
        before = fileSet(desk);
        desk.prompter.expect(801, Answer::Yes);
        ASSERT_EQ(desk.flow.enrollHighlighted(2).kind, Kind::EnrolledWithAwardedBye);
        after = fileSet(desk);
    }
    // If the enrollment changed no file, before and after would be equal and the loop below could
    // not tell an old file from a new one.
    ASSERT_NE(before, after);
    // With k = 1 every rename fails; with k = 3 the first two succeed and the third and all later
    // ones fail, which is where a mixture of old and new files could arise.
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        Desk desk(setUp);
        prepared(desk);
        desk.prompter.expect(801, Answer::Yes);
        int renames = 0;
        // The seam is set after the preparation, so those saves succeed and are not counted. The
        // && stops at other steps, so just the renames advance the counter; EIO makes the step
        // fail and 0 lets it go on.
        AtomicFileWriter::setStepSeam([&renames, k](AtomicFileWriter::Step step, const QString &) {
            return step == AtomicFileWriter::Step::Rename && ++renames >= k ? EIO : 0;
        });
        const EnrollmentOutcome outcome = desk.flow.enrollHighlighted(2);
        // The seam is static and its lambda refers to the local counter, so it must be taken out
        // before this pass ends. Otherwise the next desk's preparation would run into it.
        AtomicFileWriter::setStepSeam({});
        const QList<QStringList> files = fileSet(desk);
        if (outcome.kind == Kind::EnrolledWithAwardedBye)
            EXPECT_EQ(files, after);
        else
            EXPECT_TRUE(files == before || desk.session->hasUnfinishedSave()) << "some files old, some new";
    }
}

TEST(PreRegistrationEnrollmentFlow, EnrollAllLeavesTheFailuresSelected)
{
    Desk desk;
    desk.addPreRegistration("Ann", "Berg", "10001234");
    desk.addPreRegistration("Bo", "Carlsen", "20000012");
    desk.addPreRegistration("Cy", "Dahl", "10001234"); // Ann's number again
    desk.addPreRegistration("Di", "Eklund", "1");      // no number: fails
    desk.addPreRegistration("Ed", "Falk", "42345678"); // not selected

    // The script is in order: the question for the whole selection, the refusal of Cy because Ann
    // already holds his number, and the closing list of failures. Di's failure has no message of
    // its own and appears in that list.
    desk.prompter.expect(1749).expect(1002).expect(1750);
    const EnrollmentOutcome outcome = desk.flow.enrollSelected(5, {1, 2, 3, 4});
    EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
    EXPECT_EQ(desk.prompter.shown().value(0).text, QStringLiteral("4") + desk.catalogue.message(1749));
    EXPECT_EQ(desk.prompter.shown().value(2).text,
              QStringLiteral("2") + desk.catalogue.message(1750) + QStringLiteral("\rCy Dahl, Di Eklund"));
    EXPECT_EQ(outcome.kind, Kind::EnrolledSelected);
    // The three lists count differently: players holds the new player numbers,
    // failedPreRegistrations the record numbers from before the removal, and failedLines the
    // places in the list afterwards. Cy is thus 3 in one and 1 in the other.
    EXPECT_EQ(outcome.players, (QList<int>{1, 2}));
    EXPECT_EQ(outcome.failedPreRegistrations, (QList<int>{3, 4}));
    // In the rewritten file: Cy Dahl, Di Eklund, Ed Falk.
    EXPECT_EQ(outcome.failedLines, (QList<int>{1, 2}));
    EXPECT_EQ(desk.players(),
              (QStringList{playerLine("Ann", "Berg", "10001234"), playerLine("Bo", "Carlsen", "20000012")}));
    EXPECT_EQ(desk.preRegistrations(),
              (QStringList{preRegistrationLine("Cy", "Dahl", "10001234"), preRegistrationLine("Di", "Eklund", "1"),
                           preRegistrationLine("Ed", "Falk", "42345678")}));
}

// Enroll Selected writes the players, the pre-registrations and the header:
// with the disk refusing every rename from the k-th on, they end all as
// before (the failure told, nobody enrolled) or all as after, unless the
// save is marked as left unfinished.
TEST(PreRegistrationEnrollmentFlow, EnrollSelectedSavesAllOrNothing)
{
    // The header is saved too, since it belongs to the set that the enrollment writes and needs
    // old contents to compare with. Ed is not selected below, so the rewritten pre-registrations
    // are not empty.
    const auto prepared = [](Desk &desk) {
        desk.addPreRegistration("Ann", "Berg", "10001234");
        desk.addPreRegistration("Bo", "Carlsen", "20000012");
        desk.addPreRegistration("Ed", "Falk", "42345678");
        TournamentData &d = desk.data();
        const TournamentFiles &files = desk.session->files();
        for (const Status &saved : {files.saveHeader(d), files.savePlayers(d), files.savePreRegistrations(d)})
            EXPECT_TRUE(saved.ok());
    };
    const auto fileSet = [](Desk &desk) {
        const TournamentFileNames &f = desk.data().files;
        QList<QStringList> lines;
        for (const QString &path : {f.header, f.players, f.preRegistrations})
            lines << desk.fileLines(path);
        return lines;
    };
    QList<QStringList> before;
    QList<QStringList> after;
    {
        Desk desk;
        prepared(desk);
        before = fileSet(desk);
        // Both selected numbers are free and valid, so the question is the only message scripted;
        // 1750 would come just with failures.
        desk.prompter.expect(1749);
        ASSERT_EQ(desk.flow.enrollSelected(3, {1, 2}).kind, Kind::EnrolledSelected);
        after = fileSet(desk);
    }
    ASSERT_NE(before, after);
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        Desk desk;
        prepared(desk);
        desk.prompter.expect(1749);
        int renames = 0;
        AtomicFileWriter::setStepSeam([&renames, k](AtomicFileWriter::Step step, const QString &) {
            return step == AtomicFileWriter::Step::Rename && ++renames >= k ? EIO : 0;
        });
        const EnrollmentOutcome outcome = desk.flow.enrollSelected(3, {1, 2});
        AtomicFileWriter::setStepSeam({});
        const QList<QStringList> files = fileSet(desk);
        if (outcome.kind == Kind::EnrolledSelected) {
            EXPECT_EQ(files, after);
        } else {
            EXPECT_TRUE(files == before || desk.session->hasUnfinishedSave()) << "some files old, some new";
            // Old files are not enough after a failure: the data in memory must also be back to no
            // players and three pre-registrations, or a later save would write the enrollment that
            // was refused.
            EXPECT_EQ(desk.data().playerCount(), 0);
            EXPECT_EQ(desk.data().preRegistrations.count(), 3);
        }
    }
}

TEST(PreRegistrationEnrollmentFlow, EnrollAllRefusesBeforeAskingAndCancelChangesNothing)
{
    struct Case
    {
        const char *what;
        QList<int> selected;
        int capacity;
        QList<int> messages;
        Answer answer;
        int beeps;
    };
    // A single selection is refused with a beep and no message. Two for a capacity of 1 bring 1748
    // in place of the question 1749. Cancelling the question is no error, so it does not beep.
    const Case cases[] = {
        {"one selected", {1}, 100, {}, Answer::Ok, 1},
        {"more than the capacity", {1, 2}, 1, {1748}, Answer::Ok, 1},
        {"cancelled", {1, 2}, 100, {1749}, Answer::Cancel, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Desk desk([&c](TournamentData &d) { d.header.playerCapacity = c.capacity; });
        desk.addPreRegistration("Ann", "Berg", "10001234");
        desk.addPreRegistration("Bo", "Carlsen", "20000012");
        // The first case has no messages, so its answer is not used and the prompter expects
        // nothing.
        for (const int message : c.messages)
            desk.prompter.expect(message, c.answer);
        EXPECT_EQ(desk.flow.enrollSelected(2, c.selected).kind, Kind::Stopped);
        EXPECT_EQ(desk.data().playerCount(), 0);
        EXPECT_EQ(desk.players(), QStringList{QStringLiteral("<missing>")});
        EXPECT_EQ(desk.prompter.beeps(), c.beeps);
        EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
    }
}

TEST(PreRegistrationEnrollmentFlow, ListOrderIgnoresCaseAndShowsAFreshRecordByItsName)
{
    Desk desk;
    desk.addPreRegistration("ann", "Zeller", "10001234");
    desk.addPreRegistration("Bo", "Carlsen", "20000012");
    desk.addPreRegistration("Ann", "Berg", "42345678");
    // The result lists record numbers in display order. Compared with case, "ann Zeller" would
    // come after "Bo Carlsen" and give 3, 2, 1; ignoring case gives 3, 1, 2.
    EXPECT_EQ(RegistrationLines::preRegisteredListOrder(desk.data()), (QList<int>{3, 1, 2}));
    // Equal lines: the later record goes before the earlier one, as the list inserts them.
    desk.addPreRegistration("Ann", "Berg", "42345678");
    EXPECT_EQ(RegistrationLines::preRegisteredListOrder(desk.data()), (QList<int>{4, 3, 1, 2}));
    // A fresh record's name part goes before a full line with the same name.
    EXPECT_EQ(RegistrationLines::preRegisteredListOrder(desk.data(), 3), (QList<int>{3, 4, 1, 2}));
}

} // namespace
