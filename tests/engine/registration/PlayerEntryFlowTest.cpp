// The Enter action of the players window without the window: the checks of
// the boxes, enrollment, late entry, pre-registration and changes, with the
// questions asked and the files written.

#include "registration/PlayerEntryFlow.h"

#include "RegistrationDesk.h"
#include "pairing/PairingRestore.h"
#include "registration/PlayerChange.h"
#include "registration/RegistrationMessages.h"
#include "registration/ScannerProtocol.h"

#include <gtest/gtest.h>

using namespace scv;

namespace {

using Kind = EntryOutcome::Kind;
using Answer = Questions::Answer;

// Derives from the fixture so that one object holds session, prompter, scanner and flow. The
// inherited constructors let a test pass a lambda that edits the tournament data. The two members
// below are initialised after the base, which they need, and in the order written: scanner must
// stay above flow, because flow is constructed from it.
struct Desk : RegistrationDesk
{
    using RegistrationDesk::RegistrationDesk;
    ScannerProtocol scanner{data(), prompter};
    PlayerEntryFlow flow{*session, *registration, scanner, prompter, catalogue};

    // Enter with the names and membership number typed, the next player number shown.
    EntryOutcome enter(EntryAction action, const QString &pin, const char *first, const char *last,
                       const std::function<void(EntryRequest &)> &adjust = {})
    {
        // A fresh request is built for each call, so nothing typed in one Enter leaks into the
        // next. State that must last between two calls lives in the desk: its data, its scanner
        // and its prompter.
        EntryRequest request;
        request.action = action;
        // With two players this shows "3", which suits an enrollment. A change or deletion
        // concerns an existing player, so those tests overwrite the box through adjust.
        request.boxes.playerNumber = QString::number(data().playerCount() + 1);
        request.boxes.membershipNumber = pin;
        request.boxes.firstName = QString::fromLatin1(first);
        request.boxes.lastName = QString::fromLatin1(last);
        request.boxes.byes = QStringLiteral("0");
        // Runs after the boxes are filled, so whatever it sets wins over the arguments. An empty
        // function converts to false and is skipped; calling it would throw
        // std::bad_function_call.
        if (adjust)
            adjust(request);
        return flow.apply(request);
    }
    EntryOutcome enroll(const char *pin, const char *first, const char *last)
    {
        // Leaves out adjust, so the boxes go in exactly as enter fills them, with "0" byes. Tests
        // that need another box or a flag call enter directly.
        return enter(EntryAction::Enroll, QString::fromLatin1(pin), first, last);
    }
};

TEST(PlayerEntryFlow, MembershipNumberForms)
{
    struct Case
    {
        const char *typed;
        Kind kind;
        const char *checked; // written back into the box; null: not checked
        // Zero means that no message is expected, as in the refusals of "123" and "x1", which
        // happen without a word or a beep.
        int message;
        int beeps;
    };
    // The accepted forms show what the check rewrites: " 0001234" loses its blank and gains a
    // leading 1 to become "10001234", while "10001234" typed in full stays as it is. "12345678"
    // has eight digits too and is still refused, with message 1043 and a beep, so length alone
    // does not make a number valid.
    const Case cases[] = {
        {"1", Kind::Enrolled, "1", 0, 0},
        {"joe123", Kind::Enrolled, "joe123", 0, 0},
        {" 0001234", Kind::Enrolled, "10001234", 0, 0},
        {"10001234", Kind::Enrolled, "10001234", 0, 0},
        {"12345678", Kind::Refused, nullptr, 1043, 1},
        {"123", Kind::Refused, nullptr, 0, 0},
        {"", Kind::Refused, nullptr, 0, 0},
        {"x1", Kind::Refused, nullptr, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // A new desk for each case keeps the counts independent: one player after an enrollment,
        // none after a refusal, whatever the earlier cases did.
        Desk desk;
        // The expectation has to be in place before Enter, because the message is shown inside the
        // call. The verify at the end of the loop then compares what was expected with what was
        // shown.
        if (c.message)
            desk.prompter.expect(c.message);
        const EntryOutcome outcome = desk.enroll(c.typed, "Ann", "Berg");
        EXPECT_EQ(outcome.kind, c.kind);
        // The dash stands for "no value" on both sides. A refusal that still handed back a number
        // therefore fails here, as does an accepted number that was not handed back.
        EXPECT_EQ(outcome.membershipNumber.value_or(QStringLiteral("-")),
                  c.checked ? QString::fromLatin1(c.checked) : QStringLiteral("-"));
        if (c.kind == Kind::Refused) {
            EXPECT_EQ(outcome.box, EntryBox::MembershipNumber);
        }
        EXPECT_EQ(desk.data().playerCount(), c.kind == Kind::Enrolled ? 1 : 0);
        EXPECT_EQ(desk.prompter.beeps(), c.beeps);
        EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
    }
}

TEST(PlayerEntryFlow, EnrollsWithJoeNumbersAndRefusesTheSameNumberTwice)
{
    // Starting the counter at 7 makes the number given out recognisable: typing "1" takes 7 and
    // stores JOE007. The typed "joe123" brings its own number and does not use the counter, so it
    // ends at 8 and not at 9.
    Desk desk([](TournamentData &d) { d.header.nextJoeNumber = 7; });
    EXPECT_EQ(desk.enroll("1", "Ann", "Berg").player, 1);
    EXPECT_EQ(desk.enroll("joe123", "Bo", "Carlsen").player, 2);
    EXPECT_EQ(desk.enroll("10001234", "Cy", "Dahl").player, 3);
    // Only the file paths are copied into this empty record, so the counter checked below can come
    // from nowhere but the header file. Looking at the desk's own data would not show whether the
    // enrollment saved it.
    TournamentData reread;
    reread.files = desk.data().files;
    ASSERT_TRUE(desk.session->files().readHeader(reread, LoadOptions{}).ok());
    EXPECT_EQ(reread.header.nextJoeNumber, 8);

    desk.prompter.expect(1002);
    const EntryOutcome held = desk.enroll("10001234", "Ed", "Falk");
    // A number already held is an outcome of its own, apart from Refused, and it carries the
    // holder. Here that is player 3, whose number, name and membership number also close the
    // message text.
    EXPECT_EQ(held.kind, Kind::PinHeld);
    EXPECT_EQ(held.player, 3);
    EXPECT_TRUE(desk.prompter.shown().last().text.endsWith(QStringLiteral("\r3 Cy Dahl (10001234)")));
    // A deleted holder does not count.
    desk.data().players[3].status = PlayerStatus::Deleted;
    EXPECT_EQ(desk.enroll("10001234", "Ed", "Falk").kind, Kind::Enrolled);
    EXPECT_TRUE(desk.prompter.verify()) << desk.problems();

    // The quoting is part of what is checked: JOE007 and joe123 are written as quoted text,
    // 10001234 as a bare number. Cy keeps his line after being marked deleted, so the same number
    // stands on two lines.
    EXPECT_EQ(desk.players(),
              (QStringList{playerLine("Ann", "Berg", "\"JOE007\""), playerLine("Bo", "Carlsen", "\"joe123\""),
                           playerLine("Cy", "Dahl", "10001234"), playerLine("Ed", "Falk", "10001234")}));
}

TEST(PlayerEntryFlow, ChecksOfTheOtherBoxes)
{
    struct Case
    {
        const char *what;
        std::function<void(TournamentData &)> setUp;
        std::function<void(EntryRequest &)> adjust;
        Kind kind;
        // Compared only when the entry is refused. The case that enrolls still has to name a box
        // for the table, and its PlayerNumber is never looked at.
        EntryBox box;
        int beeps;
        // Zero means that no message is expected. It cannot also announce a message without a
        // number, which the prompter knows as expect(0), so the last case is handled by its name
        // in the loop.
        int message = 0; // the message that tells why
    };
    const Case cases[] = {
        {"no first name",
         {},
         [](EntryRequest &r) { r.boxes.firstName.clear(); },
         Kind::Refused,
         EntryBox::FirstName,
         0},
        {"one-letter last name",
         {},
         [](EntryRequest &r) { r.boxes.lastName = QStringLiteral("B"); },
         Kind::Refused,
         EntryBox::LastName,
         0},
        {"byes up to the rounds",
         {},
         [](EntryRequest &r) { r.boxes.byes = QStringLiteral("5"); },
         Kind::Refused,
         EntryBox::Byes,
         1},
        {"hidden byes are not checked",
         {},
         [](EntryRequest &r) {
             // The text is no number at all, which would have to be refused if it were read. The
             // enrollment going through shows that byesShown decides whether the box is looked at.
             r.boxes.byes = QStringLiteral("x");
             r.boxes.byesShown = false;
         },
         Kind::Enrolled,
         EntryBox::PlayerNumber,
         0},
        {"age group must be a number", [](TournamentData &d) { d.header.ageModifiedSwiss = 1; },
         [](EntryRequest &r) { r.boxes.code = QStringLiteral("A"); }, Kind::Refused, EntryBox::Code, 0},
        {"pro flag 0 or 1", [](TournamentData &d) { d.header.useProFlag = 1; },
         [](EntryRequest &r) { r.boxes.proFlag = QStringLiteral("2"); }, Kind::Refused, EntryBox::ProFlag, 0},
        {"country without any default",
         [](TournamentData &d) {
             d.header.useCountryCodes = true;
             d.header.defaultCountry = FileVariant::fromText(QString());
         },
         [](EntryRequest &r) { r.boxes.country = QStringLiteral("QQ"); }, Kind::Refused, EntryBox::Country, 1},
        {"first name of blanks only",
         {},
         [](EntryRequest &r) { r.boxes.firstName = QStringLiteral("   "); },
         Kind::Refused,
         EntryBox::FirstName,
         1,
         1003},
        {"first name of a pasted line break",
         {},
         [](EntryRequest &r) { r.boxes.firstName = QStringLiteral("\r\n"); },
         Kind::Refused,
         EntryBox::FirstName,
         1,
         1003},
        {"one letter among blanks as last name",
         {},
         [](EntryRequest &r) { r.boxes.lastName = QStringLiteral("  B  "); },
         Kind::Refused,
         EntryBox::LastName,
         0},
        {"byes with a fraction",
         {},
         [](EntryRequest &r) { r.boxes.byes = QStringLiteral("2.5"); },
         Kind::Refused,
         EntryBox::Byes,
         1},
        {"text the files cannot hold",
         {},
         [](EntryRequest &r) { r.boxes.firstName = QStringLiteral("\u0418\u0432\u0430\u043d"); },
         Kind::Refused,
         EntryBox::FirstName,
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Desk desk(c.setUp);
        // Picks out the case "text the files cannot hold" by the first word of its description.
        // Renaming that case, or starting another one with "text", changes which message is
        // expected.
        if (QString::fromLatin1(c.what).startsWith(QStringLiteral("text")))
            desk.prompter.expect(0);
        if (c.message != 0)
            desk.prompter.expect(c.message);
        const EntryOutcome outcome =
            desk.enter(EntryAction::Enroll, QStringLiteral("10001234"), "Ann", "Berg", c.adjust);
        EXPECT_EQ(outcome.kind, c.kind);
        if (c.kind == Kind::Refused) {
            EXPECT_EQ(outcome.box, c.box);
            // Enrolled is the only other kind in the table, so each refusal is checked for three
            // things: the box it points at, the checks reported as not passed, and nothing
            // written.
            EXPECT_FALSE(outcome.checksPassed);
            // The desk starts without players, so the players file comes into being only when
            // something is saved. The single marker line instead of a player line shows that the
            // refused entry never got as far as a save.
            EXPECT_EQ(desk.players(), QStringList{QStringLiteral("<missing>")});
        }
        EXPECT_EQ(desk.prompter.beeps(), c.beeps);
        EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
    }
}

TEST(PlayerEntryFlow, CountryFallsBackAndClanCodesAsk)
{
    // Country codes are on with DK as the default. A code that is not accepted then falls back to
    // DK and the player is still enrolled, whereas the table above has a case that is refused for
    // want of a default.
    Desk countries([](TournamentData &d) {
        d.header.useCountryCodes = true;
        d.header.defaultCountry = FileVariant::fromText(QStringLiteral("DK"));
    });
    // Returns a lambda, so each call below can type a different country. The inner lambda keeps
    // only the pointer, which is fine for string literals because they live as long as the
    // program.
    auto withCountry = [](const char *country) {
        return [country](EntryRequest &r) { r.boxes.country = QString::fromLatin1(country); };
    };
    // Lower case is accepted and comes back in capitals: "se" gives SE. The outcome carries the
    // corrected text, so the value_or with an empty string makes a missing correction fail the
    // comparison.
    EXPECT_EQ(countries.enter(EntryAction::Enroll, QStringLiteral("10001234"), "Ann", "Berg", withCountry("se"))
                  .country.value_or(QString()),
              QStringLiteral("SE"));
    EXPECT_EQ(countries.enter(EntryAction::Enroll, QStringLiteral("20000012"), "Bo", "Carlsen", withCountry("QQ"))
                  .country.value_or(QString()),
              QStringLiteral("DK"));
    // The fallback must reach the record as well as the outcome. Players are counted from 1, so
    // index 2 is Bo, the second one enrolled.
    EXPECT_EQ(countries.data().players[2].country, QStringLiteral("DK"));

    // Clan codes need a format code of their own: the event information opens.
    Desk noFormat([](TournamentData &d) { d.header.useClanCodes = 1; });
    // Clan codes are switched on but the format code is left at what the desk starts with. The
    // flow tells message 1441 and returns EventInformation instead of enrolling, although all the
    // boxes are filled in properly.
    noFormat.prompter.expect(1441);
    EXPECT_EQ(noFormat.enroll("10001234", "Ann", "Berg").kind, Kind::EventInformation);
    EXPECT_TRUE(noFormat.prompter.verify()) << noFormat.problems();

    // The same switch with a format code set gets past the check above, so the code box itself is
    // now examined and QZ leads to question 1285.
    Desk clans([](TournamentData &d) {
        d.header.useClanCodes = 1;
        d.header.formatCode = 76;
    });
    auto withCode = [](EntryRequest &r) { r.boxes.code = QStringLiteral("QZ"); };
    // The answer decides what is stored. OK replaces QZ by XX in both the outcome and the record;
    // Cancel, asked for the second player, keeps QZ in the record and reports no replacement. Both
    // players are enrolled either way.
    clans.prompter.expect(1285, Answer::Ok);
    const EntryOutcome replaced = clans.enter(EntryAction::Enroll, QStringLiteral("10001234"), "Ann", "Berg", withCode);
    EXPECT_EQ(replaced.code.value_or(QString()), QStringLiteral("XX"));
    EXPECT_EQ(clans.data().players[1].code, QStringLiteral("XX"));
    clans.prompter.expect(1285, Answer::Cancel);
    EXPECT_FALSE(
        clans.enter(EntryAction::Enroll, QStringLiteral("20000012"), "Bo", "Carlsen", withCode).code.has_value());
    EXPECT_EQ(clans.data().players[2].code, QStringLiteral("QZ"));
    EXPECT_TRUE(clans.prompter.verify()) << clans.problems();
}

TEST(PlayerEntryFlow, ChecksBeforeTheBoxes)
{
    // Pairing on enrollment: players are pre-registered first.
    Desk poe([](TournamentData &d) { d.header.pairingOnEnrollment = 1; });
    // Message 970 ends the entry with Stopped and not Refused, although number and names would be
    // accepted: what is wrong is the action for this kind of event, not the content of a box.
    poe.prompter.expect(970);
    EXPECT_EQ(poe.enroll("10001234", "Ann", "Berg").kind, Kind::Stopped);
    EXPECT_TRUE(poe.prompter.verify()) << poe.problems();

    // The scanner's Enter is handed over; the next one confirms.
    Desk scanned;
    // Both Enters use the same desk because the pending scan is remembered in its scanner. The
    // first one enrolls nobody and leaves the scan pending; the second, with the same boxes,
    // enrolls the player and clears it.
    auto scannerOn = [](EntryRequest &r) { r.scannerOn = true; };
    EXPECT_EQ(scanned.enter(EntryAction::Enroll, QStringLiteral("10001234"), "Ann", "Berg", scannerOn).kind,
              Kind::ScanHandedOver);
    EXPECT_TRUE(scanned.scanner.isPending());
    EXPECT_EQ(scanned.enter(EntryAction::Enroll, QStringLiteral("10001234"), "Ann", "Berg", scannerOn).kind,
              Kind::Enrolled);
    EXPECT_FALSE(scanned.scanner.isPending());

    // The player number must be a number, except to pre-register.
    Desk numbers;
    // The same bad text is used for both actions. Enroll stops at the player number box with a
    // beep. PreRegister stores the entry, since a pre-registration has no player number yet, and
    // it does so on the desk where the enrollment was just refused.
    auto noNumber = [](EntryRequest &r) { r.boxes.playerNumber = QStringLiteral("x"); };
    EXPECT_EQ(numbers.enter(EntryAction::Enroll, QStringLiteral("10001234"), "Ann", "Berg", noNumber).box,
              EntryBox::PlayerNumber);
    EXPECT_EQ(numbers.prompter.beeps(), 1);
    EXPECT_EQ(numbers.enter(EntryAction::PreRegister, QStringLiteral("10001234"), "Ann", "Berg", noNumber).kind,
              Kind::PreRegistrationStored);

    // A highlighted pre-registration with "Enroll Pre-Reg" ticked is enrolled, when it is selected.
    Desk shortcut;
    shortcut.addPreRegistration("Bo", "Carlsen", "20000012");
    auto highlighted = [](bool selected) {
        return [selected](EntryRequest &r) {
            r.enrollPreRegisteredOn = true;
            r.highlightedPreRegistration = 1;
            r.highlightedSelected = selected;
        };
    };
    // Number and names are left blank on purpose. The ordinary checks would refuse such boxes, so
    // this result shows that the highlighted line is dealt with before them.
    EXPECT_EQ(shortcut.enter(EntryAction::Enroll, QString(), "", "", highlighted(true)).kind, Kind::EnrollHighlighted);
    EXPECT_EQ(shortcut.enter(EntryAction::Enroll, QString(), "", "", highlighted(false)).kind, Kind::Stopped);
    EXPECT_TRUE(shortcut.prompter.verify()) << shortcut.problems();
}

TEST(PlayerEntryFlow, AgeGroupChangedAfterARoundIsConfirmed)
{
    // Age groups are on and one round is both paired and completed. Changing a group at this point
    // asks for confirmation, which is what the two changes below compare.
    Desk desk([](TournamentData &d) {
        d.header.ageModifiedSwiss = 1;
        d.roundStatus.currentRound = 1;
        d.roundStatus.roundsCompleted = 1;
    });
    desk.addPlayer("Ann", "Berg", "10001234");
    // This one field holds the age group here and the seat in a team event. It is set directly in
    // the data so that the player starts in group 3 without a question.
    desk.data().players[1].groupOrSeat = 3;
    auto change = [](const char *group) {
        return [group](EntryRequest &r) {
            // Overrides the default of enter, which would show 2, one more than the number of
            // players, and so name nobody to change.
            r.boxes.playerNumber = QStringLiteral("1");
            r.boxes.code = QString::fromLatin1(group);
        };
    };
    // Going from group 3 to 4 asks 1506, and Cancel must leave the record at 3. That also sets up
    // the next step: typing 3 again is then no change, and no further message is expected.
    desk.prompter.expect(1506, Answer::Cancel);
    EXPECT_EQ(desk.enter(EntryAction::ChangeEnrolled, QStringLiteral("10001234"), "Ann", "Berg", change("4")).kind,
              Kind::Stopped);
    EXPECT_EQ(desk.data().players[1].groupOrSeat, 3);
    EXPECT_EQ(desk.prompter.shown().last().defaultAnswer, std::optional(Answer::Cancel)); // Enter keeps the group
    // The same group asks nothing.
    EXPECT_EQ(desk.enter(EntryAction::ChangeEnrolled, QStringLiteral("10001234"), "Ann", "Berg", change("3")).kind,
              Kind::EnrolledChanged);
    EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
}

TEST(PlayerEntryFlow, CapacityAndSingleEliminationRefuse)
{
    // With room for one player and one already there, the second is turned away with message 347
    // and RefusedReset, a kind of its own beside the Refused of a bad box.
    Desk full([](TournamentData &d) { d.header.playerCapacity = 1; });
    full.addPlayer("Ann", "Berg", "10001234");
    full.prompter.expect(347);
    EXPECT_EQ(full.enroll("20000012", "Bo", "Carlsen").kind, Kind::RefusedReset);
    // The number is in quotes here because addPlayer laid it in as text. A number typed through
    // the flow is written bare, as in the list of the Joe number test, so the two forms must not
    // be mixed up when a line is copied from one test to another.
    EXPECT_EQ(full.players(), QStringList{playerLine("Ann", "Berg", "\"10001234\"")}); // the players are saved
    EXPECT_TRUE(full.prompter.verify()) << full.problems();

    // Single elimination with round 1 paired takes no newcomer. Besides refusing with message 708,
    // the outcome proposes ChangeEnrolled as the action to choose next, and the player count stays
    // at one.
    Desk paired([](TournamentData &d) {
        d.header.singleElimination = true;
        d.roundStatus.currentRound = 1;
    });
    paired.addPlayer("Ann", "Berg", "10001234");
    paired.prompter.expect(708);
    const EntryOutcome outcome = paired.enroll("20000012", "Bo", "Carlsen");
    EXPECT_EQ(outcome.kind, Kind::RefusedReset);
    EXPECT_EQ(outcome.chooseAction, EntryAction::ChangeEnrolled);
    EXPECT_EQ(paired.data().playerCount(), 1);
    EXPECT_TRUE(paired.prompter.verify()) << paired.problems();
}

TEST(PlayerEntryFlow, NinthPlayerOfAnEightPlayerEliminationIsOffered)
{
    // Both answers end with an enrolled player number 9; what differs is the event. No keeps the
    // eight-player elimination and sets the newcomer aside, Yes turns it into a larger event.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(answer == Answer::Yes ? "yes" : "no");
        Desk desk([](TournamentData &d) {
            d.header.eightPlayerElimination = true;
            d.header.singleElimination = true;
            d.header.sanctioned = 0;
        });
        for (int n = 1; n <= 8; ++n)
            desk.addPlayer("Player", "Eight", "");
        // An empty playoff file is enough, since only its existence matters: it must survive No
        // and be gone after Yes. It is closed before the entry so that an open handle cannot get
        // in the way of the deletion.
        QFile playoff(desk.data().files.playoff);
        ASSERT_TRUE(playoff.open(QIODevice::WriteOnly));
        playoff.close();
        // The offer has no message number, hence 0. Accepting it leads to a second message, so
        // that one is expected for Yes only.
        desk.prompter.expect(0, answer);
        if (answer == Answer::Yes)
            desk.prompter.expect(0);
        const EntryOutcome outcome = desk.enroll("", "Ninth", "Player");
        EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
        // Looks at the first message and not at the last, because after Yes another one has
        // followed the offer.
        EXPECT_EQ(desk.prompter.shown().value(0).defaultAnswer, std::optional(Answer::No)); // Enter keeps eight
        EXPECT_EQ(outcome.kind, Kind::Enrolled);
        EXPECT_EQ(outcome.player, 9);
        const TournamentData &d = desk.data();
        if (answer == Answer::No) {
            EXPECT_EQ(outcome.offer, EntryOutcome::Offer::Declined);
            // Declining does not take the record away: it stays as player 9 with the status
            // Deleted and has its line in the file. That line is value(8), as lists count from 0
            // and players from 1.
            EXPECT_EQ(d.players[9].status, PlayerStatus::Deleted);
            EXPECT_TRUE(desk.players().value(8).contains(QStringLiteral("\"Ninth Player\",0,99,")));
            EXPECT_TRUE(QFile::exists(d.files.playoff));
        } else {
            EXPECT_EQ(outcome.offer, EntryOutcome::Offer::Accepted);
            // Accepting changes several places together: the flag is dropped, the rounds become
            // 10, the maximum of players becomes 100, the round status is written and the playoff
            // file goes. If one were left out, the event would be half converted.
            EXPECT_FALSE(d.header.eightPlayerElimination);
            EXPECT_EQ(d.header.rounds, 10);
            EXPECT_EQ(d.roundStatus.maxPlayers, 100);
            EXPECT_EQ(desk.fileLines(d.files.roundStatus).size() > 0, true);
            EXPECT_FALSE(QFile::exists(d.files.playoff));
        }
    }
}

TEST(PlayerEntryFlow, PastedQuotesLineBreaksAndTabsAreCleanedBeforeAnythingIsStored)
{
    // Enrolled, pre-registered and changed: every path stores the cleaned text,
    // and the tournament opens again with the names whole.
    Desk desk;
    // Each unwanted character is replaced by one other. The double quotes become single ones, so
    // the first name ends as Bo 'the'. Carriage return and line feed each become a blank, which
    // gives two blanks between Kid and Jr, and what the final tab leaves behind is trimmed off.
    const auto pasted = [](EntryRequest &r) {
        r.boxes.firstName = QStringLiteral("Bo \"the\"");
        r.boxes.lastName = QStringLiteral("Kid\r\nJr\t");
    };
    // Enroll, PreRegister and ChangeEnrolled are run one after the other on the same tournament,
    // so that a path which forgot the cleaning would show in the reopened files. ASSERT is used
    // because the later steps need player 1 to exist.
    ASSERT_EQ(desk.enter(EntryAction::Enroll, QStringLiteral("joe\"1"), "", "", pasted).kind, Kind::Enrolled);
    ASSERT_EQ(desk.enter(EntryAction::PreRegister, QStringLiteral("10001234"), "", "", pasted).kind,
              Kind::PreRegistrationStored);
    ASSERT_EQ(desk.enter(EntryAction::ChangeEnrolled, QStringLiteral("joe\"2"), "", "",
                         [&pasted](EntryRequest &r) {
                             // Has to come first, since it sets the first name anew and would wipe
                             // out the line break appended next. That break makes the text differ
                             // from the earlier paste, yet it must be cleaned to the same name.
                             pasted(r);
                             r.boxes.firstName += QStringLiteral("\n");
                             r.boxes.playerNumber = QStringLiteral("1");
                         })
                  .kind,
              Kind::EnrolledChanged);
    EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
    TournamentData &d = desk.data();
    // loadAll reads a whole tournament from disk. The round status, match tables and schedules are
    // therefore written here before it is reopened.
    ASSERT_TRUE(desk.session->saveRoundStatus().ok());
    ASSERT_TRUE(desk.session->saveMatchTables().ok());
    ASSERT_TRUE(desk.session->saveSchedules().ok());
    const Result<TournamentData> reopened =
        desk.session->files().loadAll(d.dataFolder, d.tournamentCode, LoadOptions{}, nullptr);
    ASSERT_TRUE(reopened.ok()) << qPrintable(reopened.failure().detail);
    // Reads the reloaded copy, not the desk's own data, because a stray quote or line break would
    // do its harm only when the file is parsed. The changed number joe"2 must come back as joe'2
    // and replace the one from the enrollment.
    const PlayerRecord &player = reopened->players[1];
    EXPECT_EQ(player.firstName, QStringLiteral("Bo 'the'"));
    EXPECT_EQ(player.lastName, QStringLiteral("Kid  Jr"));
    EXPECT_EQ(player.displayName, QStringLiteral("Bo 'the' Kid  Jr"));
    EXPECT_EQ(player.membershipNumber.toString(), QStringLiteral("joe'2"));
    const PreRegistration &pre = reopened->preRegistrations[1];
    EXPECT_EQ(pre.firstName, QStringLiteral("Bo 'the'"));
    EXPECT_EQ(pre.lastName, QStringLiteral("Kid  Jr"));
}

TEST(PlayerEntryFlow, LateEntryWhileRoundOneIsPaired)
{
    struct Case
    {
        const char *what;
        // What is typed into input box 350. In these cases 1 deletes the pairing, 2 pairs the
        // newcomer with the player who has the regular bye, and 3 uses the byes box; nullopt is a
        // cancelled box. An answer outside the choices, such as 7, ends like a cancel.
        std::optional<QString> answer;
        const char *byes;
        Kind kind;
        QList<int> messages; // after the input box
    };
    const Case cases[] = {
        {"cancelled", std::nullopt, "0", Kind::ChoiceAbandoned, {}},
        {"not a choice", QStringLiteral("7"), "0", Kind::ChoiceAbandoned, {}},
        {"bye through the byes box needs byes", QStringLiteral("3"), "0", Kind::Refused, {}},
        {"pairs the regular bye", QStringLiteral("2"), "0", Kind::Enrolled, {364}},
        {"an awarded bye does not fit the pairing", QStringLiteral("2"), "1", Kind::Refused, {363}},
        {"deletes the pairing and its results when confirmed", QStringLiteral("1"), "0", Kind::Stopped, {368, 359}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Setting resultsRound to 1 marks round 1 as having results, so choice 1 has to ask 368
        // before it deletes anything. The next tests vary just this.
        Desk desk([](TournamentData &d) {
            d.header.sanctioned = 0;
            d.roundStatus.currentRound = 1;
            d.roundStatus.resultsRound = 1;
        });
        for (int n = 1; n <= 3; ++n)
            desk.addPlayer("Early", "Bird", "");
        TournamentData &d = desk.data();
        // Players 1 and 2 meet at table one and player 3 has the bye, so exactly one partner is
        // free for a newcomer. Choice 2 depends on this.
        desk.pairAtTableOne(1, 2);
        d.schedule.setOpponent(1, 3, ByeOpponent);
        // The input box comes before the messages of the case. For choice 1 the whole order is
        // 350, then question 368, then 359, which tells that the pairing is gone.
        desk.prompter.expectInput(350, c.answer);
        for (const int message : c.messages)
            desk.prompter.expect(message);
        const EntryOutcome outcome = desk.enter(EntryAction::Enroll, QString(), "Late", "Comer",
                                                [&c](EntryRequest &r) { r.boxes.byes = QString::fromLatin1(c.byes); });
        EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
        EXPECT_EQ(outcome.kind, c.kind);
        // A deleted pairing also leaves three players: that Enter ends with Stopped and does not
        // go on to enroll the newcomer.
        EXPECT_EQ(d.playerCount(), c.kind == Kind::Enrolled ? 4 : 3);
        if (c.kind == Kind::Refused) {
            EXPECT_EQ(outcome.box, EntryBox::Byes);
        }
        if (c.kind == Kind::Enrolled) {
            // The newcomer is player 4 and takes over the place opposite player 3, who had the
            // bye. An enrollment without this entry would leave him in the event but out of the
            // round.
            EXPECT_EQ(d.schedule.opponent(1, 4), 3);
        }
        // The presence of message 359 in the list tells which case deletes. The flag in the
        // outcome and the current round falling from 1 to 0 must both agree with it.
        EXPECT_EQ(outcome.pairingDeleted, c.messages.contains(359));
        EXPECT_EQ(d.currentRound(), c.messages.contains(359) ? 0 : 1);
    }
}

TEST(PlayerEntryFlow, ALateEntryWhoseFilesCannotAllBeWrittenLeavesEveryFileAsItWas)
{
    // Round 1 paired with the regular bye (choice 2 pairs the newcomer with
    // it), then completed rounds (the newcomer's byes and standings): the
    // match file cannot be written, so the newcomer, his schedule and the
    // round-1 table are all taken back.
    for (const int completed : {0, 1}) {
        SCOPED_TRACE(completed == 0 ? "round 1 paired" : "round 1 completed");
        // The loop variable serves as the number of completed rounds, so 0 gives a round that is
        // only paired and 1 gives one that is finished. The two take different paths through the
        // entry, and both have to be undone.
        Desk desk([completed](TournamentData &d) {
            d.header.sanctioned = 0;
            d.roundStatus.currentRound = 1;
            d.roundStatus.roundsCompleted = completed;
            d.roundStatus.resultsRound = completed;
        });
        for (int n = 1; n <= 3; ++n)
            desk.addPlayer("Early", "Bird", "");
        TournamentData &d = desk.data();
        desk.pairAtTableOne(1, 2);
        d.schedule.setOpponent(1, 3, ByeOpponent);
        if (completed)
            d.matches.setValue(1, MatchTable::GamesWonA, 1, 2);
        // The state before the entry has to be on disk first. The line lists taken below could
        // otherwise not show that the files were put back as they were.
        ASSERT_TRUE(desk.session->savePlayers().ok());
        ASSERT_TRUE(desk.session->saveSchedules().ok());
        ASSERT_TRUE(desk.session->saveMatchTables().ok());
        const QStringList players = desk.players();
        const QStringList schedules = desk.fileLines(d.files.schedule);
        // These are copies and not references, because d refers to the live data and the entry
        // changes it in place before it has to take the change back.
        const ScheduleTable schedule = d.schedule;
        const MatchTable matches = d.matches;
        const QString matchFile = d.files.matches;
        // Points the match file into a folder that does not exist, so writing it fails while the
        // other files can be written. It must be done after the saves above, which still need the
        // proper path.
        d.files.matches = desk.folders.dataFolder() + QStringLiteral("/missing/TESTkamp.dat");

        // The path decides the question: a completed round asks 986 whether the newcomer gets a
        // bye for it, a paired round opens input box 350. The message without a number that
        // follows reports the failed save.
        if (completed)
            desk.prompter.expect(986, Answer::No);
        else
            desk.prompter.expectInput(350, QStringLiteral("2"));
        desk.prompter.expect(0);
        const EntryOutcome outcome = desk.enter(EntryAction::Enroll, QString(), "Late", "Comer");
        EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
        EXPECT_NE(outcome.kind, Kind::Enrolled);
        EXPECT_TRUE(desk.prompter.shown().last().text.endsWith(QStringLiteral("Nothing has been changed.")));
        // Memory and files are both compared. Restoring only one of them would leave a player who
        // vanishes at the next opening, or one who comes back with it.
        EXPECT_EQ(d.playerCount(), 3);
        EXPECT_EQ(d.schedule, schedule);
        EXPECT_EQ(d.matches, matches);
        EXPECT_EQ(desk.players(), players);
        EXPECT_EQ(desk.fileLines(d.files.schedule), schedules);
        d.files.matches = matchFile;
    }
}

TEST(PlayerEntryFlow, LateEntryDeletingRoundOneAsksWhenResultsExistAndKeepsABackup)
{
    struct Case
    {
        const char *what;
        bool results;
        std::optional<Answer> confirm; // message 368; none: not asked
    };
    const Case cases[] = {
        {"no results: deleted without a question", false, std::nullopt},
        {"results: Cancel keeps pairing and results", true, Answer::Cancel},
        {"results: OK deletes them, backed up", true, Answer::Ok},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Desk desk([](TournamentData &d) {
            d.header.sanctioned = 0;
            d.roundStatus.currentRound = 1;
        });
        for (int n = 1; n <= 4; ++n)
            desk.addPlayer("Early", "Bird", "");
        TournamentData &d = desk.data();
        desk.pairAtTableOne(1, 2);
        // The arguments are round, column, row and value: row 2 gets players 3 and 4. Together
        // with table one all four are paired and nobody has a bye.
        d.matches.setValue(1, MatchTable::TableUsed, 2, 2);
        d.matches.setValue(1, MatchTable::PlayerA, 2, 3);
        d.matches.setValue(1, MatchTable::PlayerB, 2, 4);
        // The games won and resultsRound are set together, since a round with results is what
        // makes the deletion ask. Without them choice 1 goes ahead without a question.
        if (c.results) {
            d.matches.setValue(1, MatchTable::GamesWonA, 1, 2);
            d.roundStatus.resultsRound = 1;
        }
        // Everything is written before the entry, and the lines of the match file are kept. They
        // are what the backup must equal afterwards, or what must still be in place after Cancel.
        ASSERT_TRUE(desk.session->saveMatchTables().ok());
        ASSERT_TRUE(desk.session->saveSchedules().ok());
        ASSERT_TRUE(desk.session->savePlayers().ok());
        ASSERT_TRUE(desk.session->saveRoundStatus().ok());
        const QStringList matchFile = desk.fileLines(d.files.matches);

        desk.prompter.expectInput(350, QStringLiteral("1"));
        if (c.confirm)
            desk.prompter.expect(368, *c.confirm);
        // An empty optional is unequal to Cancel, so this also covers the case where no question
        // is asked. Message 359 is thus expected in both cases that delete.
        if (c.confirm != Answer::Cancel)
            desk.prompter.expect(359);
        const EntryOutcome outcome = desk.enter(EntryAction::Enroll, QString(), "Late", "Comer");
        EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
        if (c.confirm) {
            // The same question as any deletion of a pairing with results.
            EXPECT_EQ(desk.prompter.shown().value(1).text,
                      desk.catalogue.message(368) + QLatin1Char('\r') + desk.catalogue.message(70));
            EXPECT_EQ(desk.prompter.shown().value(1).title, desk.catalogue.message(71));
        }
        const QString backup = desk.session->tournamentFile(QStringLiteral("kold.dat"));
        // After Cancel the pairing, the round and the file stay as they were, and no backup may
        // appear. One written before the answer could have replaced an earlier backup for nothing.
        // The checks below this block hold only for a deletion, hence the continue.
        if (c.confirm == Answer::Cancel) {
            EXPECT_FALSE(outcome.pairingDeleted);
            EXPECT_EQ(d.currentRound(), 1);
            EXPECT_EQ(desk.fileLines(d.files.matches), matchFile);
            EXPECT_FALSE(QFile::exists(backup));
            continue;
        }
        EXPECT_TRUE(outcome.pairingDeleted);
        EXPECT_EQ(d.currentRound(), 0);
        // The deleted pairing is the backup that Restore Previous Pairings brings back.
        EXPECT_EQ(desk.fileLines(backup), matchFile);
        EXPECT_TRUE(PairingRestore::backupHoldsRound(*desk.session, 1));
        EXPECT_EQ(desk.fileLines(desk.session->tournamentFile(QStringLiteral("bold.dat"))), QStringList());
    }
}

TEST(PlayerEntryFlow, LateEntryAfterCompletedRoundsAsksForEachRoundBeyondTheTypedByes)
{
    // Two rounds are completed and one bye is typed. The typed bye covers round 1 without a
    // question, so only round 2 is left to ask about, which is why 986 is expected once and its
    // text ends in "2?".
    Desk desk([](TournamentData &d) {
        d.header.sanctioned = 0;
        d.roundStatus.currentRound = 2;
        d.roundStatus.resultsRound = 2;
        d.roundStatus.roundsCompleted = 2;
    });
    for (int n = 1; n <= 2; ++n)
        desk.addPlayer("Early", "Bird", "");
    desk.prompter.expect(986, Answer::Yes);
    const EntryOutcome outcome = desk.enter(EntryAction::Enroll, QString(), "Late", "Comer",
                                            [](EntryRequest &r) { r.boxes.byes = QStringLiteral("1"); });
    EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
    EXPECT_EQ(outcome.kind, Kind::Enrolled);
    EXPECT_EQ(desk.prompter.shown().value(0).text, desk.catalogue.message(986) + QStringLiteral("2?"));
    // Enter gives no bye points for a missed round.
    EXPECT_EQ(desk.prompter.shown().value(0).defaultAnswer, std::optional(Answer::No));
    EXPECT_EQ(desk.data().schedule.opponent(1, 3), ByeOpponent);
    // The Yes to the question gives the second bye. Both rounds now show the bye as opponent of
    // player 3, so the newcomer has an entry for each round he missed.
    EXPECT_EQ(desk.data().schedule.opponent(2, 3), ByeOpponent);
    EXPECT_EQ(desk.players().size(), 3);
}

TEST(PlayerEntryFlow, PreRegistersInListOrderAndRefusesNumbersTaken)
{
    Desk desk;
    // The first pre-registration also changes the window: the outcome asks for the list with its
    // menus, for a rebuild of it, and for the control that enrolls from the list.
    EntryOutcome bo = desk.enter(EntryAction::PreRegister, QStringLiteral("20000012"), "Bo", "Carlsen");
    EXPECT_EQ(bo.kind, Kind::PreRegistrationStored);
    EXPECT_TRUE(bo.preRegisteredList.menusShown);
    EXPECT_TRUE(bo.preRegisteredList.rebuilt);
    EXPECT_TRUE(bo.enrollPreRegisteredShown);
    // Ann sorts first: her line is the first.
    EXPECT_EQ(desk.enter(EntryAction::PreRegister, QStringLiteral("10001234"), "Ann", "Berg").preRegistration, 1);
    EXPECT_EQ(desk.preRegistrations(), (QStringList{preRegistrationLine("Ann", "Berg", "10001234"),
                                                    preRegistrationLine("Bo", "Carlsen", "20000012")}));

    desk.prompter.expect(365);
    const EntryOutcome pre = desk.enter(EntryAction::PreRegister, QStringLiteral("20000012"), "Cy", "Dahl");
    EXPECT_EQ(pre.kind, Kind::PreRegistrationPinHeld);
    EXPECT_EQ(pre.preRegistration, 2);
    EXPECT_EQ(desk.prompter.shown().last().text, QStringLiteral("PIN 20000012") + desk.catalogue.message(365) +
                                                     QStringLiteral("\rBo Carlsen\r\r") + desk.catalogue.message(366) +
                                                     QStringLiteral("PIN"));
    // An enrolled player's number blocks a pre-registration as well, but with message 1002 and
    // PinHeld instead of 365 and PreRegistrationPinHeld. In both refusals the list keeps its two
    // entries.
    desk.addPlayer("Di", "Eklund", "42345678");
    desk.prompter.expect(1002);
    const EntryOutcome enrolled = desk.enter(EntryAction::PreRegister, QStringLiteral("42345678"), "Cy", "Dahl");
    EXPECT_EQ(enrolled.kind, Kind::PinHeld);
    EXPECT_EQ(enrolled.player, 1);
    EXPECT_EQ(desk.data().preRegistrations.count(), 2);
    EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
}

// With pairing on enrollment, "1" stands for a number not known yet: it is
// never held by another pre-registration.
TEST(PlayerEntryFlow, NumberOneIsNeverADuplicatePreRegistration)
{
    Desk desk([](TournamentData &d) { d.header.pairingOnEnrollment = 1; });
    desk.prompter.expect(983); // the first pre-registration of such an event
    EXPECT_EQ(desk.enter(EntryAction::PreRegister, QStringLiteral("1"), "Bo", "Carlsen").kind,
              Kind::PreRegistrationStored);
    // Message 983 was expected once and belongs to the first entry of the event. This second one
    // must go through without it and without a complaint about the repeated number.
    EXPECT_EQ(desk.enter(EntryAction::PreRegister, QStringLiteral("1"), "Cy", "Dahl").kind,
              Kind::PreRegistrationStored);
    EXPECT_EQ(desk.data().preRegistrations.count(), 2);
    EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
}

TEST(PlayerEntryFlow, ChangesTheHighlightedPreRegistration)
{
    Desk desk;
    desk.addPreRegistration("Ann", "Berg", "10001234");
    desk.addPreRegistration("Bo", "Carlsen", "20000012");
    // Nothing highlighted: a beep.
    EXPECT_EQ(desk.enter(EntryAction::ChangePreRegistered, QStringLiteral("20000012"), "Al", "Carlsen").kind,
              Kind::Stopped);
    EXPECT_EQ(desk.prompter.beeps(), 1);
    const EntryOutcome outcome = desk.enter(EntryAction::ChangePreRegistered, QStringLiteral("20000012"), "Al",
                                            "Carlsen", [](EntryRequest &r) { r.highlightedPreRegistration = 2; });
    EXPECT_EQ(outcome.kind, Kind::PreRegistrationStored);
    EXPECT_EQ(outcome.preRegistration, 1); // "Al*Carlsen" now sorts first
    // Still two lines: the change replaced Bo's line and moved it to its place in the order, and
    // did not add a third.
    EXPECT_EQ(desk.preRegistrations(), (QStringList{preRegistrationLine("Al", "Carlsen", "20000012"),
                                                    preRegistrationLine("Ann", "Berg", "10001234")}));
    EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
}

TEST(PlayerEntryFlow, ChangesAnEnrolledPlayer)
{
    Desk desk;
    desk.addPlayer("Ann", "Berg", "10001234");
    desk.addPlayer("Bo", "Carlsen", "20000012");
    auto player = [](const char *number) {
        return [number](EntryRequest &r) { r.boxes.playerNumber = QString::fromLatin1(number); };
    };
    // A number that names no enrolled player is refused in words.
    desk.prompter.expect(0);
    EXPECT_EQ(desk.enter(EntryAction::ChangeEnrolled, QStringLiteral("10001234"), "Ann", "Berg", player("3")).box,
              EntryBox::PlayerNumber);
    // The expected text comes from the same function that words the message, with 3 as the number
    // asked for. A change of wording thus does not break this test, while a wrong number still
    // does.
    EXPECT_EQ(desk.prompter.shown().last().text,
              RegistrationMessages(desk.prompter, desk.catalogue).noPlayerNumberedText(3));
    // Player 1 is given the number that player 2 holds, so the change is refused at the membership
    // number box. The change after it leaves player 1 his own number and is accepted.
    desk.prompter.expect(1002);
    EXPECT_EQ(desk.enter(EntryAction::ChangeEnrolled, QStringLiteral("20000012"), "Ann", "Berg", player("1")).box,
              EntryBox::MembershipNumber);
    const EntryOutcome changed =
        desk.enter(EntryAction::ChangeEnrolled, QStringLiteral("10001234"), "Anna", "Berg", player("1"));
    EXPECT_EQ(changed.kind, Kind::EnrolledChanged);
    EXPECT_EQ(changed.player, 1);
    EXPECT_EQ(desk.players().value(0), playerLine("Anna", "Berg", "10001234"));
    // One beep for each refusal, the unknown player number and the number already held. The
    // successful change adds none.
    EXPECT_EQ(desk.prompter.beeps(), 2);
    EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
}

TEST(PlayerEntryFlow, ChangingByesOfAPairedRoundDeletesThePairingOnlyWhenConfirmed)
{
    // Round 1 is paired and has results, and a player in that pairing is given a bye. The bye
    // cannot stand beside his match, so the change has to delete the pairing, and that is asked
    // first.
    Desk desk([](TournamentData &d) {
        d.header.sanctioned = 0;
        d.roundStatus.currentRound = 1;
        d.roundStatus.resultsRound = 1;
    });
    desk.addPlayer("Ann", "Berg", "");
    desk.addPlayer("Bo", "Carlsen", "");
    TournamentData &d = desk.data();
    desk.pairAtTableOne(1, 2);
    auto oneBye = [](EntryRequest &r) {
        r.boxes.playerNumber = QStringLiteral("1");
        r.boxes.byes = QStringLiteral("1");
    };
    // The same change is tried twice on the same desk. Cancel must leave both byes and round
    // untouched, or the second try would find nothing to change and ask no question.
    desk.prompter.expect(368, Answer::Cancel);
    EXPECT_EQ(desk.enter(EntryAction::ChangeEnrolled, QString(), "Ann", "Berg", oneBye).kind, Kind::Stopped);
    EXPECT_EQ(d.players[1].awardedByes, 0);
    EXPECT_EQ(d.currentRound(), 1);
    EXPECT_EQ(desk.prompter.shown().last().title, desk.catalogue.message(71));
    desk.prompter.expect(368, Answer::Ok);
    const EntryOutcome outcome = desk.enter(EntryAction::ChangeEnrolled, QString(), "Ann", "Berg", oneBye);
    EXPECT_EQ(outcome.kind, Kind::EnrolledChanged);
    // With OK both things happen in one Enter: the pairing goes, which takes the current round
    // from 1 to 0, and the bye is stored. The player need not be entered again, unlike a newcomer
    // whose entry deletes a pairing.
    EXPECT_TRUE(outcome.pairingDeleted);
    EXPECT_EQ(d.players[1].awardedByes, 1);
    EXPECT_EQ(d.currentRound(), 0);
    EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
}

TEST(PlayerEntryFlow, DeleteReEnterAndDisqualifyTakeOnlyThePlayerNumber)
{
    struct Case
    {
        EntryAction action;
        int statusBefore;
        int message;
        int statusAfter;
    };
    // Each row gives the status the player starts with and the one he must end with. Delete goes
    // through without a message, whereas ReEnter shows 380 and Disqualify 935.
    const Case cases[] = {
        {EntryAction::Delete, 0, 0, PlayerStatus::Deleted},
        {EntryAction::ReEnter, PlayerStatus::Deleted, 380, 0},
        {EntryAction::Disqualify, 0, 935, PlayerStatus::Disqualified},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.action));
        Desk desk;
        desk.addPlayer("Ann", "Berg", "10001234");
        desk.data().players[1].status = c.statusBefore;
        if (c.message)
            desk.prompter.expect(c.message);
        // The boxes are not checked for these.
        const EntryOutcome outcome = desk.enter(c.action, QString(), "", "",
                                                [](EntryRequest &r) { r.boxes.playerNumber = QStringLiteral("1"); });
        EXPECT_EQ(outcome.kind, Kind::StatusChanged);
        // The outcome names the players concerned as a list, which here holds the one number typed
        // in the box.
        EXPECT_EQ(outcome.players, QList<int>{1});
        EXPECT_EQ(desk.data().players[1].status, c.statusAfter);
        EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
        // Saved at once, header included.
        EXPECT_TRUE(desk.players().first().contains(QStringLiteral(",%1,0,").arg(c.statusAfter)));
        EXPECT_TRUE(QFile::exists(desk.data().files.header));
    }
}

// Three teams of three; players 3t-2, 3t-1 in seats A and B of team t, seat C free.
struct TeamDesk : Desk
{
    // The two numbers set the stage of the event: 0 and 0 is before any pairing, 1 and 1 between
    // rounds, 2 and 1 with round 2 paired but not finished. The rules for changing team or seat
    // depend on it.
    explicit TeamDesk(int paired, int completed)
        : Desk([paired, completed](TournamentData &d) {
              d.header.teamEvent = 1;
              d.header.teamSize = 3;
              d.header.sanctioned = 0;
              d.roundStatus.currentRound = paired;
              d.roundStatus.roundsCompleted = completed;
          })
    {
        for (int t = 1; t <= 3; ++t) {
            TeamRecord team;
            team.name = QStringLiteral("Team %1").arg(t);
            // Gives seats 1 and 2 to team 1, 4 and 5 to team 2, 7 and 8 to team 3. These are
            // player numbers, so they are right only if the players are added in the matching
            // order below.
            team.seatA = 3 * t - 2;
            team.seatB = 3 * t - 1;
            data().teams.append(team);
            // Three players are added on the first two turns and two on the last, eight in all.
            // The third one keeps the numbering in steps of three, and players 3 and 6 remain as
            // entrants without a team.
            addPlayer("Ann", "Berg", "1");
            addPlayer("Bo", "Carlsen", "1");
            for (int seat = 1; seat <= 2; ++seat) {
                // Sets the other side of the link: the team names its members and each member
                // names team and seat. For team 2, seat 1 this is 3*2-3+1, player 4, the same as
                // seatA above.
                data().players[3 * t - 3 + seat].teamNumber = t;
                data().players[3 * t - 3 + seat].groupOrSeat = seat;
            }
            // Players 3 and 6 belong to no team.
            if (t < 3)
                addPlayer("Cy", "Dahl", "1");
        }
    }
    // Change enrolled of player with team and seat in the boxes.
    EntryOutcome move(int player, int team, int seat)
    {
        const PlayerRecord &record = data().players[player];
        // The names are copied into byte arrays of their own, as enter takes plain character
        // pointers. A pointer into a temporary would be dangling by the time it is read.
        const QByteArray first = record.firstName.toLatin1();
        const QByteArray last = record.lastName.toLatin1();
        return enter(EntryAction::ChangeEnrolled, QString(), first.constData(), last.constData(),
                     [player, team, seat](EntryRequest &r) {
                         // A team event has no boxes of its own for these values: the code box
                         // takes the team and the byes box takes the seat.
                         r.boxes.playerNumber = QString::number(player);
                         r.boxes.code = QString::number(team);
                         r.boxes.byes = QString::number(seat);
                     });
    }
    QList<int> seats(int team) const
    {
        const TeamRecord &t = session->data().teams[team];
        // The order is A, B, C and zero means a free seat, so {1, 2, 0} is team 1 as it starts
        // out.
        return {t.seatA, t.seatB, t.seatC};
    }
};

TEST(PlayerEntryFlow, TeamMembersChangeTeamOrSeatWithTheTeamsInStep)
{
    {
        SCOPED_TRACE("before pairing: another team's free seat");
        TeamDesk desk(0, 0);
        // Player 1 leaves seat A of team 1 and takes seat C of team 3. Both teams must change
        // along with the player: {1,2,0} becomes {0,2,0} and {7,8,0} becomes {7,8,1}. A seat left
        // filled in the old team would have him sit twice.
        EXPECT_EQ(desk.move(1, 3, 3).kind, Kind::EnrolledChanged);
        EXPECT_EQ(desk.data().players[1].teamNumber, 3);
        EXPECT_EQ(desk.data().players[1].groupOrSeat, 3);
        EXPECT_EQ(desk.seats(1), (QList<int>{0, 2, 0}));
        EXPECT_EQ(desk.seats(3), (QList<int>{7, 8, 1}));
        // Saved at once: the teams file holds the seats as the players do.
        const QStringList teams = desk.fileLines(desk.data().files.teams);
        ASSERT_EQ(teams.size(), 3);
        EXPECT_TRUE(teams[0].contains(QStringLiteral("\"\",0,2,0,"))) << teams[0].toStdString();
        EXPECT_TRUE(teams[2].contains(QStringLiteral("\"\",7,8,1,"))) << teams[2].toStdString();
        EXPECT_TRUE(desk.players()[0].startsWith(QStringLiteral("3,")));
        EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
    }
    {
        SCOPED_TRACE("before pairing: a team above the team count");
        TeamDesk desk(0, 0);
        // Player 3 has no team and asks for team 5 when there are three. Teams 4 and 5 are created
        // so that the numbers have no gap, and the count is kept both in the list of teams and in
        // the round status, which have to agree.
        EXPECT_EQ(desk.move(3, 5, 1).kind, Kind::EnrolledChanged);
        EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
        // The teams up to his exist now and he sits in his: not free, and the
        // tournament opens again.
        EXPECT_EQ(desk.data().teamCount(), 5);
        EXPECT_EQ(desk.data().roundStatus.teamCount, 5);
        EXPECT_EQ(desk.seats(5), (QList<int>{3, 0, 0}));
        EXPECT_EQ(desk.fileLines(desk.data().files.teams).size(), 5);
        ASSERT_TRUE(desk.session->saveMatchTables().ok());
        ASSERT_TRUE(desk.session->saveSchedules().ok());
        const Result<TournamentData> reopened =
            desk.session->files().loadAll(desk.data().dataFolder, desk.data().tournamentCode, LoadOptions{}, nullptr);
        ASSERT_TRUE(reopened.ok()) << qPrintable(reopened.failure().detail);
        EXPECT_EQ(reopened->teamCount(), 5);
        EXPECT_EQ(reopened->roundStatus.teamCount, 5);
        EXPECT_EQ(reopened->players[3].teamNumber, 5);
        EXPECT_EQ(reopened->teams[5].seatA, 3);
    }
    {
        SCOPED_TRACE("a seat another member holds");
        TeamDesk desk(0, 0);
        desk.prompter.expect(953);
        EXPECT_EQ(desk.move(1, 2, 1).kind, Kind::Stopped);
        EXPECT_EQ(desk.data().players[1].teamNumber, 1);
        EXPECT_EQ(desk.seats(2), (QList<int>{4, 5, 0}));
        EXPECT_EQ(desk.prompter.beeps(), 1);
        EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
    }
    {
        SCOPED_TRACE("between rounds: no other team; another seat after 1046");
        TeamDesk desk(1, 1);
        desk.prompter.expect(1045);
        EXPECT_EQ(desk.move(1, 3, 3).kind, Kind::Stopped);
        desk.prompter.expect(1046, Answer::Cancel);
        EXPECT_EQ(desk.move(1, 1, 3).kind, Kind::Stopped);
        EXPECT_EQ(desk.data().players[1].groupOrSeat, 1);
        // Two messages in this order: the change of seat is confirmed first, and only then is seat
        // 2 found to be held by another member. OK does not override that check.
        desk.prompter.expect(1046, Answer::Ok).expect(953);
        EXPECT_EQ(desk.move(1, 1, 2).kind, Kind::Stopped);
        desk.prompter.expect(1046, Answer::Ok);
        EXPECT_EQ(desk.move(1, 1, 3).kind, Kind::EnrolledChanged);
        EXPECT_EQ(desk.seats(1), (QList<int>{0, 2, 1}));
        // The four moves show five messages, 1045, 1046, 1046, 953 and 1046, and there is one beep
        // for each.
        EXPECT_EQ(desk.prompter.beeps(), 5);
        EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
    }
    {
        SCOPED_TRACE("a pending round: not optional");
        // Round 2 is paired while only round 1 is completed. The same move to seat 3 that could be
        // confirmed between rounds is now refused outright with 708, and the seats stay as they
        // were.
        TeamDesk desk(2, 1);
        desk.prompter.expect(708);
        EXPECT_EQ(desk.move(1, 1, 3).kind, Kind::Stopped);
        EXPECT_EQ(desk.seats(1), (QList<int>{1, 2, 0}));
        EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
    }
}

// A team number or seat the files do not take, typed or pasted, is refused
// at its box in words naming the box and the numbers it takes, the text kept
// selected; nothing is written and the tournament opens again. A negative
// team number was saved without a word, and the tournament never opened
// again ("player 1: team -1").
TEST(PlayerEntryFlow, TeamOrSeatTheFilesDoNotTakeIsRefusedAtItsBox)
{
    struct Case
    {
        const char *team;
        const char *seat;
        EntryBox box;
        const char *caption;
    };
    // The values cover a minus sign, numbers above the limit, fractions, plain text and 1e12,
    // which a lenient conversion would read as a number. One box is wrong in each row, so the box
    // reported is not open to doubt.
    const Case cases[] = {
        {"-1", "1", EntryBox::Code, "Team No"},   {"-12", "1", EntryBox::Code, "Team No"},
        {"333", "1", EntryBox::Code, "Team No"},  {"99999999", "1", EntryBox::Code, "Team No"},
        {"1.5", "1", EntryBox::Code, "Team No"},  {"x", "1", EntryBox::Code, "Team No"},
        {"1e12", "1", EntryBox::Code, "Team No"}, {"1", "-1", EntryBox::Byes, "Seed"},
        {"1", "4", EntryBox::Byes, "Seed"},       {"1", "1.5", EntryBox::Byes, "Seed"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.team) + " " + c.seat);
        TeamDesk desk(0, 0);
        // Goes through pointers to member functions and calls each on the session, stopping at the
        // first save that fails. All these files are needed because the tournament is loaded again
        // at the end of the loop.
        for (const auto &save :
             {&TournamentSession::saveHeader, &TournamentSession::saveRoundStatus, &TournamentSession::savePlayers,
              &TournamentSession::saveTeams, &TournamentSession::saveMatchTables, &TournamentSession::saveSchedules})
            ASSERT_TRUE(((*desk.session).*save)().ok());
        const QStringList playersBefore = desk.players();
        const QStringList teamsBefore = desk.fileLines(desk.data().files.teams);
        desk.prompter.expect(0);
        const EntryOutcome outcome =
            desk.enter(EntryAction::ChangeEnrolled, QString(), "Ann", "Berg", [&c](EntryRequest &r) {
                r.boxes.playerNumber = QStringLiteral("1");
                r.boxes.code = QString::fromLatin1(c.team);
                r.boxes.byes = QString::fromLatin1(c.seat);
            });
        EXPECT_EQ(outcome.kind, Kind::Refused);
        EXPECT_EQ(outcome.box, c.box);
        EXPECT_TRUE(outcome.textSelected);
        EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
        // Calling last() on an empty list is not allowed in Qt. The assertion ends the test here
        // instead of letting the next line crash when no message was shown.
        ASSERT_FALSE(desk.prompter.shown().isEmpty());
        const QString told = desk.prompter.shown().last().text;
        // Three players make a team, so there can be no more teams than a third of the player
        // capacity. A seat goes up to 3. The message must name the limit that belongs to the
        // refused box.
        const int highest = c.box == EntryBox::Code ? PlayerCapacity / 3 : 3;
        EXPECT_TRUE(told.startsWith(QString::fromLatin1(c.caption) + QStringLiteral(": \"") +
                                    QString::fromLatin1(c.box == EntryBox::Code ? c.team : c.seat)))
            << qPrintable(told);
        EXPECT_TRUE(told.contains(QStringLiteral("a whole number from 0 to %1").arg(highest))) << qPrintable(told);
        EXPECT_EQ(desk.data().players[1].teamNumber, 1);
        EXPECT_EQ(desk.data().players[1].groupOrSeat, 1);
        EXPECT_EQ(desk.players(), playersBefore);
        EXPECT_EQ(desk.fileLines(desk.data().files.teams), teamsBefore);
        const Result<TournamentData> reopened =
            desk.session->files().loadAll(desk.data().dataFolder, desk.data().tournamentCode, LoadOptions{}, nullptr);
        EXPECT_TRUE(reopened.ok()) << qPrintable(reopened.failure().detail);
    }
}

// The save itself refuses what the loader refuses, whatever let it through:
// a negative team laid onto a member is refused in words, nothing written,
// the records as they were.
TEST(PlayerEntryFlow, ChangeOfAMemberTheLoaderWouldRefuseIsNotSaved)
{
    TeamDesk desk(0, 0);
    ASSERT_TRUE(desk.session->saveHeader().ok());
    ASSERT_TRUE(desk.session->savePlayers().ok());
    ASSERT_TRUE(desk.session->saveTeams().ok());
    const QStringList playersBefore = desk.players();
    // The entry is handed straight to PlayerChange, past the checks that the flow makes on the
    // boxes. In this way the refusal can only come from the change itself.
    PlayerEntry entry;
    entry.firstName = QStringLiteral("Ann");
    entry.lastName = QStringLiteral("Berg");
    entry.code = QStringLiteral("-1");
    entry.byes = QStringLiteral("1");
    // Marks the code as the box that was changed, which is what makes the change take up the team
    // number -1 from the entry.
    entry.changed = PlayerEntry::Code;
    PlayerChange change(desk.data(), desk.session->files());
    const Status saved = change.changeEnrolled(1, entry, false, false);
    ASSERT_FALSE(saved.ok());
    EXPECT_TRUE(saved.failure().detail.contains(QStringLiteral("player 1: team -1 cannot be saved")))
        << qPrintable(saved.failure().detail);
    // A refused save has to leave the records as they were too. If the -1 stayed in memory, the
    // next save of the players would try to write it again.
    EXPECT_EQ(desk.data().players[1].teamNumber, 1);
    EXPECT_EQ(desk.seats(1), (QList<int>{1, 2, 0}));
    EXPECT_EQ(desk.players(), playersBefore);
}

} // namespace
