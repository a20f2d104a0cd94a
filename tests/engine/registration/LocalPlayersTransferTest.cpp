/*
 * Moves rows of a local players' list into a tournament: as pre-registrations, as enrolled
 * players, as awarded byes or as one player handed over for entry. The bulk calls change the
 * TournamentData passed in and return how much they did, with a reason for each row left out. Rows
 * are identified by an index counted from 0, while records in the tournament count from 1. The
 * printed listing of the same list is checked as well, line by line.
 */
#include "registration/LocalPlayersTransfer.h"

#include "common/MembershipNumbers.h"
#include "listings/LocalPlayersPrintout.h"
#include "registration/LocalPlayersList.h"

#include <gtest/gtest.h>

using namespace scv;

namespace {

// Completes a short number with zeros and its check digit, so tests can name players by four
// digits: "1234" becomes 10001234.
QString pin(const char *oldNumber)
{
    return completeMembershipNumber(QString::fromLatin1(oldNumber));
}

// The country stays empty, so whatever country a record ends up with came from the tournament or
// from the call's argument.
LocalPlayerRow row(int index, const QString &number, const char *first, const char *last)
{
    return LocalPlayerRow{index, number, QString::fromLatin1(first), QString::fromLatin1(last), QString()};
}

// Name order 1 gives display names as "Lee, Ann", and the default country NO is what rows without
// a country fall back on.
TournamentData sanctionedTournament()
{
    TournamentData d;
    d.header.sanctioned = 1;
    d.header.nameOrder = 1;
    d.header.defaultCountry = FileVariant::fromText(QStringLiteral("NO"));
    return d;
}

PlayerRecord player(const QString &number, int status = PlayerStatus::Active)
{
    PlayerRecord p;
    p.lastName = QStringLiteral("Held");
    p.displayName = QStringLiteral("Held");
    p.status = status;
    p.membershipNumber =
        number.startsWith(u'J') ? FileVariant::fromText(number) : FileVariant::fromNumber(number.toDouble());
    return p;
}

// A list of one info column (the awarded byes) from "number|first|last|info" lines.
LocalPlayersList listOf(std::initializer_list<QString> lines)
{
    LocalPlayersList list(1, false);
    for (const QString &line : lines) {
        const QStringList f = line.split(u'|');
        // The lines are written first name before last, but the grid wants the last name first,
        // hence 2 before 1. value() gives an empty string for a part that is missing.
        list.appendRow({f.value(0), f.value(2), f.value(1), f.value(3)}); // number, last, first, info
    }
    return list;
}

} // namespace

TEST(LocalPlayersTransfer, UsableNumbersAreCheckedOrCompleted)
{
    // Four to seven digits are completed and eight are checked: 2345678 gets check digit 4, which
    // is also why 12345678 is refused. Blanks around the number do not matter, but a letter inside
    // it does.
    const struct
    {
        const char *cell;
        std::int32_t expected; // 0: not usable
    } cases[] = {
        {"1234", 10001234},
        {"2345678", 42345678},
        {" 10001234 ", 10001234},
        {"12345678", 0},
        {"999", 0},
        {"1", 0},
        {"JOE001", 0},
        {"", 0},
        {"123456789", 0},
        {"12a4", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(LocalPlayersTransfer::usableNumber(QString::fromLatin1(c.cell)).value_or(0), c.expected);
    }
}

TEST(LocalPlayersTransfer, BulkPreRegistrationStopsAtTheCapacityAndSaysSo)
{
    TournamentData d = sanctionedTournament();
    // 996 entries exist, so two of the three rows fit and the third, index 2, is reported instead
    // of being dropped silently.
    d.header.playerCapacity = 998;
    for (int i = 0; i < 996; ++i)
        d.preRegistrations.append(PreRegistration{});
    const QList<LocalPlayerRow> rows{row(0, pin("1111"), "Ann", "Lee"), row(1, pin("2222"), "Bo", "Berg"),
                                     row(2, pin("3333"), "Cy", "Dahl")};
    const LocalTransferReport report = LocalPlayersTransfer::addPreRegistrations(d, rows, QString());
    EXPECT_EQ(report.added, 2);
    EXPECT_EQ(report.skipped, (QList<SkippedLocalRow>{{2, LocalRowSkip::Capacity}}));
    ASSERT_EQ(d.preRegistrations.count(), 998);
    // Records count from 1, so the first one added after 996 is number 997.
    const PreRegistration &ann = d.preRegistrations[997];
    EXPECT_EQ(ann.displayName, QStringLiteral("Lee, Ann"));
    EXPECT_EQ(ann.membershipNumber.toString(), pin("1111"));
    EXPECT_EQ(ann.country, QStringLiteral("NO"));
    EXPECT_EQ(ann.number, 0);
    EXPECT_EQ(ann.awardedByes, 0);
}

TEST(LocalPlayersTransfer, BulkPreRegistrationLeavesOutNumbersHeldAlready)
{
    TournamentData d = sanctionedTournament();
    // With no default country, the SE checked at the end can only come from the argument "se",
    // which is put in upper case.
    d.header.defaultCountry = FileVariant::fromText(QString());
    PreRegistration held;
    held.lastName = QStringLiteral("Held");
    held.displayName = QStringLiteral("Held");
    held.membershipNumber = FileVariant::fromNumber(pin("1111").toDouble());
    d.preRegistrations.append(held);
    d.players.append(player(pin("2222")));
    // Row 0 is a short form of a number already pre-registered, so it must be completed before it
    // is compared. Row 1 is held by an enrolled player, and row 3 repeats a number added by row 2
    // in the same call. Rows 5 and 6 share "1", which is no real number and so does not count as a
    // duplicate.
    const QList<LocalPlayerRow> rows{row(0, QStringLiteral("1111"), "Ann", "Lee"),
                                     row(1, pin("2222"), "Bo", "Berg"),
                                     row(2, pin("3333"), "Cy", "Dahl"),
                                     row(3, pin("3333"), "Cy", "Dahl again"),
                                     row(4, pin("4444"), "Di", ""),
                                     row(5, QStringLiteral("1"), "Ed", "Eng"),
                                     row(6, QStringLiteral("1"), "Flo", "Fox")};
    const LocalTransferReport report = LocalPlayersTransfer::addPreRegistrations(d, rows, QStringLiteral("se"));
    EXPECT_EQ(report.added, 3); // Dahl, and both players who take a substitute number
    EXPECT_EQ(report.skipped, (QList<SkippedLocalRow>{{0, LocalRowSkip::Duplicate},
                                                      {1, LocalRowSkip::Duplicate},
                                                      {3, LocalRowSkip::Duplicate},
                                                      {4, LocalRowSkip::NoLastName}}));
    EXPECT_EQ(d.preRegistrations[2].country, QStringLiteral("SE")); // the organiser's country
}

TEST(LocalPlayersTransfer, BulkEnrollmentTakesUsableNumbersOnce)
{
    TournamentData d = sanctionedTournament();
    // Two records exist, one of them deleted, and the deleted one still takes up a place: 2 + 2
    // added = 4, so the last row is refused for capacity.
    d.header.playerCapacity = 4;
    d.header.useCountryCodes = true;
    d.header.useProFlag = 1;
    d.players.append(player(pin("1111")));
    d.players.append(player(pin("2222"), PlayerStatus::Deleted));
    const QList<LocalPlayerRow> rows{row(0, pin("1111"), "Ann", "Lee"),
                                     row(1, QStringLiteral("2222"), "Bo", "Berg"), // an old card: completed
                                     row(2, QStringLiteral("12345678"), "Cy", "Dahl"),
                                     row(3, QStringLiteral("JOE001"), "Di", "Dee"),
                                     row(4, pin("5555"), "Ed", ""),
                                     row(5, pin("6666"), "Flo", "Fox"),
                                     row(6, pin("7777"), "Gus", "Gray")};
    const LocalTransferReport report = LocalPlayersTransfer::addPlayers(d, rows, QString());
    // Bo and Flo. Bo's number belongs to a deleted player and is therefore free. Unlike
    // pre-registration, enrolling refuses a row without a usable number.
    EXPECT_EQ(report.added, 2);
    EXPECT_EQ(report.skipped, (QList<SkippedLocalRow>{{0, LocalRowSkip::Duplicate},
                                                      {2, LocalRowSkip::BadNumber},
                                                      {3, LocalRowSkip::BadNumber},
                                                      {4, LocalRowSkip::NoLastName},
                                                      {6, LocalRowSkip::Capacity}}));
    ASSERT_EQ(d.playerCount(), 4);
    // Bo gets a new record at the end; the deleted record 2 is not brought back to life.
    EXPECT_EQ(d.players[3].membershipNumber.toString(), pin("2222"));
    EXPECT_EQ(d.players[3].displayName, QStringLiteral("Berg, Bo"));
    EXPECT_EQ(d.players[3].country, QStringLiteral("NO"));
    EXPECT_EQ(d.players[3].status, PlayerStatus::Active);
    EXPECT_EQ(d.players[4].lastName, QStringLiteral("Fox"));
}

TEST(LocalPlayersTransfer, ByesComeOnlyFromRowsWithAValidNumber)
{
    // Rows by index: 0 and 1 share a number, 2 to 4 have no valid one, 5 asks for four byes, and 6
    // has a valid number with an empty byes cell, which reads as 0.
    const LocalPlayersList list =
        listOf({pin("1111") + QStringLiteral("|Ann|Lee|2"), pin("1111") + QStringLiteral("|Ann|Lee|3"),
                QStringLiteral("12345678|Bad|Check|3"), QStringLiteral("1|Joe|Sub|2"), QStringLiteral("|No|Number|1"),
                pin("2222") + QStringLiteral("|Bo|Berg|4"), pin("3333") + QStringLiteral("|Cy|Dahl|")});
    for (const bool zeroMissing : {false, true}) {
        SCOPED_TRACE(zeroMissing);
        // Built anew in each pass, because applyByes changes the records and the second answer
        // must start from the same byes.
        TournamentData d = sanctionedTournament();
        auto pre = [&d](const QString &number, int byes) {
            PreRegistration p;
            p.membershipNumber = FileVariant::fromNumber(number.toDouble());
            p.awardedByes = byes;
            d.preRegistrations.append(p);
        };
        pre(pin("1111"), 0);
        pre(QStringLiteral("999"), 1); // no real number: kept whatever the answer
        pre(pin("2222"), 1);           // its row's byes are refused
        d.players.append(player(pin("3333")));
        d.players[1].awardedByes = 2;
        d.players.append(player(QStringLiteral("JOE001")));
        d.players[2].awardedByes = 1;
        d.players.append(player(QStringLiteral("1")));

        const LocalByesReport report = LocalPlayersTransfer::applyByes(d, list, zeroMissing);
        // Only the first pre-registration is counted, with either answer: byes set to 0 because of
        // zeroMissing do not enter the counts.
        EXPECT_EQ(report.preRegistrations, 1);
        EXPECT_EQ(report.enrolled, 0);
        EXPECT_EQ(d.preRegistrations[1].awardedByes, 2); // the first row of a number counts
        EXPECT_EQ(d.preRegistrations[2].awardedByes, 1);
        // A refused row counts as missing: the old bye stays, or goes to 0 when zeroMissing is
        // set.
        EXPECT_EQ(d.preRegistrations[3].awardedByes, zeroMissing ? 0 : 1);
        EXPECT_EQ(d.players[1].awardedByes, zeroMissing ? 0 : 2); // found with 0 byes
        // An enrolled player with a substitute number is set to 0 by zeroMissing, whereas the
        // pre-registration numbered 999 keeps its bye.
        EXPECT_EQ(d.players[2].awardedByes, zeroMissing ? 0 : 1); // a substitute number never matches
        // The list has a row "1" with two byes, yet the player numbered "1" gets none.
        EXPECT_EQ(d.players[3].awardedByes, 0);
        EXPECT_EQ(report.skipped, (QList<SkippedLocalRow>{{2, LocalRowSkip::BadNumber},
                                                          {3, LocalRowSkip::BadNumber},
                                                          {4, LocalRowSkip::BadNumber},
                                                          {5, LocalRowSkip::BadByes}}));
        // The caller supplies the name for a row index. The text counts rows from 1, so index 5 is
        // shown as row 6.
        const QString text = LocalPlayersTransfer::skippedText(
            report.skipped, [](int r) { return r == 5 ? QStringLiteral("Berg, Bo") : QString(); });
        EXPECT_TRUE(text.startsWith(QStringLiteral("4 row(s) left out:\r"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Row 6 (Berg, Bo): awarded byes not 0, 1, 2 or 3")))
            << text.toStdString();
    }
}

TEST(LocalPlayersPrintout, PagesHoldLinesPerPageLessFourRows)
{
    LocalPlayersList list(2, false);
    for (int i = 0; i < 99; ++i)
        list.appendRow({QString::number(10000000 + i), QStringLiteral("Lee"), QStringLiteral("Ann"),
                        QStringLiteral("Oslo"), QStringLiteral("x")});
    list.appendRow({QStringLiteral("JOE001"), QStringLiteral("A very long last name here"), QStringLiteral("Bo")});
    // The estimate changes from 2 to 3 between 99 and 100 rows. It is taken from the row count
    // alone and need not equal the pages built: the 100 rows below fill two.
    EXPECT_EQ(LocalPlayersPrintout::estimatedPages(99), 2);
    EXPECT_EQ(LocalPlayersPrintout::estimatedPages(100), 3);

    const PrintedDocument document = LocalPlayersPrintout::build(
        list, QStringLiteral("/data/local.txt"), QStringLiteral("File of local players"), QStringLiteral("Page "), 55);
    ASSERT_EQ(document.pages.size(), 2u);
    const QStringList &first = document.pages[0];
    // Five heading lines come on top of 55 - 4 = 51 rows. The second page repeats the heading and
    // takes the remaining 100 - 51 = 49.
    ASSERT_EQ(first.size(), 5 + 51);
    EXPECT_EQ(first[0], QString());
    EXPECT_EQ(first[1], QStringLiteral("     File of local players (/data/local.txt)") + QString(17, u' ') +
                            QStringLiteral("Page  1 "));
    EXPECT_EQ(first[3], QStringLiteral("     PIN Name                         Info"));
    // The number is right-aligned in eight places and the name is padded so that the info begins
    // under its heading. Info cells are not padded; each is followed by one space.
    EXPECT_EQ(first[5], QStringLiteral("10000000 Lee, Ann") + QString(21, u' ') + QStringLiteral("Oslo x "));
    const QStringList &second = document.pages[1];
    EXPECT_EQ(second.size(), 5 + 49);
    EXPECT_TRUE(second[1].endsWith(QStringLiteral("Page  2 ")));
    // A number cell that is no number prints 0; a long name is printed whole.
    EXPECT_EQ(second.last(), QStringLiteral("       0 A very long last name here, Bo   "));
}

TEST(LocalPlayersTransfer, OnePlayerIsHandedOverWithWhatTheTournamentTakes)
{
    TournamentData d = sanctionedTournament();
    d.header.useProFlag = 1;
    d.header.useCountryCodes = true;
    // Blanks around the number and first name check the trimming, and the row's own country
    // differs from the tournament's NO so that the two actions can be told apart.
    LocalPlayerRow r = row(4, QStringLiteral(" 10001234 "), " Ann ", "Lee");
    r.country = QStringLiteral("se");

    const LocalPlayerHandOver pre = LocalPlayersTransfer::handOverOf(r, EntryAction::PreRegister, d, QString());
    EXPECT_EQ(pre.firstName, QStringLiteral("Ann"));
    EXPECT_EQ(pre.membershipNumber, QStringLiteral("10001234"));
    EXPECT_EQ(pre.country, QStringLiteral("SE")); // the row's own country
    EXPECT_EQ(pre.proFlag, QStringLiteral("0"));
    EXPECT_FALSE(pre.needsMoreInput);

    const LocalPlayerHandOver enroll = LocalPlayersTransfer::handOverOf(r, EntryAction::Enroll, d, QString());
    EXPECT_EQ(enroll.country, QStringLiteral("NO")); // the tournament's default country
    // Once a round is current, enrolling needs more input than the row can give.
    d.roundStatus.currentRound = 1;
    EXPECT_TRUE(LocalPlayersTransfer::handOverOf(r, EntryAction::Enroll, d, QString()).needsMoreInput);
    // Back to 0, so that the clan codes alone account for the next answer.
    d.roundStatus.currentRound = 0;
    d.header.useClanCodes = 1;
    EXPECT_TRUE(LocalPlayersTransfer::handOverOf(r, EntryAction::PreRegister, d, QString()).needsMoreInput);

    // useProFlag is still 1, so it is the missing sanction that empties both the number and the
    // pro flag.
    d.header.sanctioned = 0;
    const LocalPlayerHandOver open = LocalPlayersTransfer::handOverOf(r, EntryAction::PreRegister, d, QString());
    EXPECT_TRUE(open.membershipNumber.isEmpty());
    EXPECT_TRUE(open.proFlag.isEmpty());
}
