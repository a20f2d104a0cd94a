/*
 * Checks how the text of an imported file becomes pre-registered players or teams, and how a list
 * of numbers sets the pro flags. The tournament header and the import options together decide
 * which fields a record has, so most tests build both before calling read(). A bad record is set
 * aside with its line while the rest are taken, but some errors refuse the whole import with a
 * message number. decode() comes before read() when the input is bytes, and summary() and
 * logText() work on the result. The pro flags follow a similar path: read() collects the numbers,
 * apply() changes the tournament and report() words the counts.
 */
#include "registration/PreRegistrationImport.h"

#include "catalogue/MessageCatalogue.h"
#include "registration/ProFlagImport.h"

#include <gtest/gtest.h>

using namespace scv;

namespace {

// Each byte becomes one character from U+0000 to U+00FF, so a control character such as \x01
// passes through unchanged. Text beyond Latin-1 needs QStringLiteral, as in the UTF-8 test.
QString q(const char *text)
{
    return QString::fromLatin1(text);
}

// A name order of 1 puts the last name first, both in the file and in the display name. The
// capacity of 998 makes 999 the first player number that is too high.
TournamentData sanctionedEvent()
{
    TournamentData d;
    d.header.sanctioned = 1;
    d.header.nameOrder = 1;
    d.header.useCountryCodes = true;
    d.header.defaultCountry = FileVariant::fromText(q("NO"));
    d.header.playerCapacity = 998;
    return d;
}

// The default country is given here as well as in the header, because the import refuses to run
// when the option is empty, even if the header has one.
PreRegistrationImportOptions withCountryAndByes()
{
    PreRegistrationImportOptions o;
    o.countryIncluded = true;
    o.byesIncluded = true;
    o.defaultCountry = q("NO");
    return o;
}

} // namespace

TEST(PreRegistrationImport, TabRecordsAreCheckedFieldByField)
{
    const TournamentData d = sanctionedEvent();
    // last name, first name, membership number, country, byes: exactly 4 TABs.
    const QString text = q("Lee\tAnn\t10001234\tse\t1\r\n"         // 1 taken, country upper-cased
                           "Berg\tBo\t1234567\tXX\t0\r\n"          // 2 completed; unknown country -> default
                           "Dahl\tCy\t12345678\tNO\t0\r\n"         // 3 wrong check digit
                           "Ek\tDo\t999\tNO\t0\r\n"                // 4 too short
                           "Fo\tEd\tJOE001\tNO\t0\r\n"             // 5 not a number
                           "Gul\tFi\t1\tNO\t4\r\n"                 // 6 byes 4
                           "Hat\tGo\t1\tNO\t2\textra\r\n"          // 7 five TABs
                           "Ive\tHa\t1\tNO\t3\r\n"                 // 8 the value 1 is accepted
                           "Jo\"n\"es\tIb\t80005555\tNO\t\x01\r\n" // 9 a control character
                           "\r\n");
    auto read = PreRegistrationImport::read(d, text, withCountryAndByes(), false);
    ASSERT_TRUE(read.ok()) << read.failure().messageNumber;
    const PreRegistrationImportResult &r = read.value();
    // Records 1, 2 and 8 are taken and six are rejected, which accounts for all nine that are not
    // blank.
    ASSERT_EQ(r.players.size(), 3);
    const PreRegistration &ann = r.players.at(0);
    EXPECT_EQ(ann.lastName, q("Lee"));
    EXPECT_EQ(ann.firstName, q("Ann"));
    EXPECT_EQ(ann.displayName, q("Lee, Ann"));
    EXPECT_EQ(ann.membershipNumber.toString(), q("10001234"));
    EXPECT_EQ(ann.country, q("SE"));
    EXPECT_EQ(ann.awardedByes, 1);
    EXPECT_EQ(ann.number, 1);
    EXPECT_EQ(ann.seat, 1);
    // Seven digits are completed to eight by a digit in front: 1234567 becomes 51234567.
    EXPECT_EQ(r.players.at(1).membershipNumber.toString(), q("51234567"));
    EXPECT_EQ(r.players.at(1).country, q("NO"));
    EXPECT_EQ(r.players.at(2).membershipNumber.toString(), q("1"));
    EXPECT_EQ(r.players.at(2).number, 3);
    QList<int> lines;
    for (const RejectedRecord &rejected : r.rejected)
        lines << rejected.line;
    EXPECT_EQ(lines, (QList<int>{3, 4, 5, 6, 7, 9}));

    const MessageCatalogue c;
    const QString summary = PreRegistrationImport::summary(r, c);
    EXPECT_TRUE(summary.startsWith(q("3 Players have been pre-registered\r\n6 records failed validation\r\n"
                                     "Please check the list of pre-registered players\r\nLine 3: ")))
        << summary.toStdString();
    EXPECT_EQ(PreRegistrationImport::logText(r), q("File of 3 pre registered players imported "));
}

// These errors give no partial result: read() fails with the message number, even where an earlier
// record in the text was good.
TEST(PreRegistrationImport, RefusalsStopTheWholeImport)
{
    TournamentData d = sanctionedEvent();
    struct Case
    {
        const char *name;
        const char *text;
        PreRegistrationImportOptions options;
        int message;
    };
    // numberOrCode adds one field whose meaning comes from the header. With pairing on enrollment
    // it is a player number at the start of the record; in CommaLayoutCodesAndCapacity it is an
    // age group at the end.
    PreRegistrationImportOptions numbered;
    numbered.numberOrCode = true;
    PreRegistrationImportOptions badDefault = withCountryAndByes();
    badDefault.defaultCountry.clear();
    PreRegistrationImportOptions comma;
    comma.commaSeparated = true;
    // A player number must run from 1 to the capacity: 0 and "x" give 1048, while 999 against 998
    // gives 973. In the duplicate case both records are valid alone, and the second 7 causes the
    // refusal. The comma file needs three fields a record, and the second record has two.
    const Case cases[] = {
        {"no name", "X\t\t10001234\r\n", {}, 971},
        {"empty default country", "Lee\tAnn\t10001234\tNO\t0\r\n", badDefault, 137},
        {"player number 0", "0\tLee\tAnn\t10001234\r\n", numbered, 1048},
        {"player number text", "x\tLee\tAnn\t10001234\r\n", numbered, 1048},
        {"player number beyond capacity", "999\tLee\tAnn\t10001234\r\n", numbered, 973},
        {"duplicate player numbers", "7\tLee\tAnn\t10001234\r\n7\tBerg\tBo\t51234567\r\n", numbered, 975},
        {"comma file ending inside a record", "Lee, Ann, 10001234\r\nBerg, Bo\r\n", comma, 316},
    };
    d.header.pairingOnEnrollment = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own copy of the event, so pairing on enrollment, switched on for the
        // numbered layouts, does not carry over to the comma case.
        TournamentData event = d;
        if (c.options.numberOrCode)
            event.header.pairingOnEnrollment = 1;
        auto read = PreRegistrationImport::read(event, q(c.text), c.options, false);
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.failure().messageNumber, c.message);
    }
}

// A record ends with a carriage return, as the layout text asks, or with a
// line feed or both: each file is read as the same records on the same lines.
TEST(PreRegistrationImport, RecordsEndWithCrLfOrEither)
{
    const TournamentData d = sanctionedEvent();
    for (const char *end : {"\r\n", "\r", "\n"}) {
        // The line ends are shown in hex, since a bare carriage return or line feed would be
        // unreadable in the trace; CR LF appears as 0d0a.
        SCOPED_TRACE(QByteArray(end).toHex().constData());
        for (const bool comma : {false, true}) {
            SCOPED_TRACE(comma ? "comma" : "TAB");
            // The comma is followed by a space, and the fields must come out without it: "Lee" and
            // the byes of 1 are expected to match the TAB file.
            const QString sep = comma ? q(", ") : q("\t");
            const QStringList records = {QStringList{q("Lee"), q("Ann"), q("10001234"), q("se"), q("1")}.join(sep),
                                         QStringList{q("Ek"), q("Do"), q("999"), q("NO"), q("0")}.join(sep),
                                         QStringList{q("Berg"), q("Bo"), q("1234567"), q("XX"), q("0")}.join(sep)};
            const QString text = records.join(q(end)) + q(end);
            PreRegistrationImportOptions o = withCountryAndByes();
            o.commaSeparated = comma;
            auto read = PreRegistrationImport::read(d, text, o, false);
            ASSERT_TRUE(read.ok()) << read.failure().messageNumber;
            ASSERT_EQ(read->players.size(), 2);
            EXPECT_EQ(read->players.at(0).lastName, q("Lee"));
            EXPECT_EQ(read->players.at(0).awardedByes, 1);
            EXPECT_EQ(read->players.at(1).membershipNumber.toString(), q("51234567"));
            EXPECT_EQ(read->players.at(1).country, q("NO"));
            ASSERT_EQ(read->rejected.size(), 1);
            EXPECT_EQ(read->rejected.at(0).line, 2);
        }
    }
}

TEST(PreRegistrationImport, PlayerNumbersOrderTheRecords)
{
    TournamentData d = sanctionedEvent();
    d.header.pairingOnEnrollment = 1;
    PreRegistrationImportOptions o;
    o.numberOrCode = true;
    auto read = PreRegistrationImport::read(d, q("9\tLee\tAnn\t10001234\r\n2\tBerg\tBo\t51234567\r\n"), o, false);
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read->players.size(), 2);
    // The records come back sorted by player number, not in file order. The numbers are kept as
    // given, so 2 and 9 are not closed up to 1 and 2, and the seat follows the number.
    EXPECT_EQ(read->players.at(0).number, 2);
    EXPECT_EQ(read->players.at(0).lastName, q("Berg"));
    EXPECT_EQ(read->players.at(0).seat, 2);
    EXPECT_EQ(read->players.at(1).number, 9);
}

TEST(PreRegistrationImport, CommaLayoutCodesAndCapacity)
{
    // This event is not set as sanctioned, so the layout has no membership number and the players
    // get 0. The name order of 0 puts the first name first, and ageModifiedSwiss makes the extra
    // field an age group.
    TournamentData d;
    d.header.nameOrder = 0;
    d.header.ageModifiedSwiss = 1;
    d.header.playerCapacity = 2;
    PreRegistrationImportOptions o;
    o.commaSeparated = true;
    o.numberOrCode = true;
    // first name, last name, age group; records run across lines.
    auto read = PreRegistrationImport::read(d, q("\"Ann, Jr\", Lee, 12, Bo\r\nBerg, 3\r\n Cy, Dahl, 1\r\n"), o, false);
    // Fields are counted in threes and a line end merely separates them: "Ann, Jr" / Lee / 12,
    // then Bo / Berg / 3 across two lines, then Cy / Dahl / 1. The quotes keep the comma inside
    // the first name.
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read->players.size(), 2);
    EXPECT_EQ(read->players.at(0).firstName, q("Ann, Jr"));
    EXPECT_EQ(read->players.at(0).displayName, q("Ann, Jr Lee"));
    // An age group out of range is set to 0 and the record is kept, unlike byes out of range,
    // which reject the record.
    EXPECT_EQ(read->players.at(0).ageGroup, 0); // above 9
    EXPECT_EQ(read->players.at(1).ageGroup, 3);
    EXPECT_EQ(read->players.at(1).membershipNumber.toString(), q("0"));
    // The capacity of 2 is reached before Cy. His record is counted as not read, and the import
    // still succeeds.
    EXPECT_EQ(read->recordsNotRead, 1);
}

TEST(PreRegistrationImport, TeamLayouts)
{
    TournamentData d;
    d.header.teamEvent = 1;
    d.header.teamSize = 2;
    d.header.sanctioned = 1;
    d.header.nameOrder = 1;
    PreRegistrationImportOptions members;
    members.memberLines = true;
    members.defaultCountry = q("se");
    // With memberLines each line holds one member, and teamSize lines in a row make a team. The
    // name, country and flag come from the team's first line, so "ignored" and "XX" on the second
    // have no effect.
    const QString text = q("Team \"A\" X\t\t3\t10001234\tLee\tAnn\t0\r\n"
                           "ignored\tXX\t0\t12345678\tBerg\tBo\t0\r\n"
                           "Team B\tno\t4\t0\tDahl\tCy\t0\r\n"
                           "x\tx\t0\t1\tEk\tDo\t0\r\n"
                           "Team C\tNO\t1\t1\tFo\tEd\t0\r\n");
    auto read = PreRegistrationImport::read(d, text, members, false);
    ASSERT_TRUE(read.ok());
    const PreRegistrationImportResult &r = read.value();
    ASSERT_EQ(r.preRegisteredTeams.size(), 2);
    const PreRegisteredTeam &a = r.preRegisteredTeams.at(0);
    // Double quotes in a team name become single ones. The empty country takes the default "se",
    // upper-cased to SE.
    EXPECT_EQ(a.name, q("Team 'A' X"));
    EXPECT_EQ(a.country, q("SE"));
    EXPECT_EQ(a.proFlag.toNumber(), 3);
    EXPECT_EQ(a.members[0].lastName, q("Lee"));
    EXPECT_EQ(a.members[0].membershipNumber.toNumber(), 10001234);
    // A member's bad number does not reject the line as it would for a single player, since that
    // would leave the team short. Members are indexed from 0, unlike the players of a tournament.
    EXPECT_EQ(a.members[1].membershipNumber.toNumber(), 1); // a wrong check digit becomes 1
    const PreRegisteredTeam &b = r.preRegisteredTeams.at(1);
    EXPECT_EQ(b.country, q("NO"));
    // The file gives 4 for this team, which is not accepted and becomes 0, while the 3 of the
    // first team is kept.
    EXPECT_EQ(b.proFlag.toNumber(), 0);
    EXPECT_EQ(b.members[0].membershipNumber.toNumber(), 0); // 0 stays an empty seat
    // Five lines at two a team leave one over, so Fo's line is rejected although its fields are in
    // order.
    ASSERT_EQ(r.rejected.size(), 1);
    EXPECT_EQ(r.rejected.at(0).line, 5); // the fifth line makes no team
    const MessageCatalogue c;
    EXPECT_TRUE(PreRegistrationImport::summary(r, c).startsWith(q("2 teams have been registered")));

    // In the layout without memberLines one record holds the whole team: the team's own fields
    // first, then number, last name and first name for each of the two members.
    PreRegistrationImportOptions standard;
    standard.commaSeparated = true;
    standard.proFlagIncluded = true;
    auto comma = PreRegistrationImport::read(
        d, q("\"Alpha, Beta\", Oslo, , no, Shop, 2, 10001234, Lee, Ann, 51234567, Berg, Bo\r\n"), standard, false);
    ASSERT_TRUE(comma.ok());
    ASSERT_EQ(comma->preRegisteredTeams.size(), 1);
    EXPECT_EQ(comma->preRegisteredTeams.at(0).name, q("Alpha, Beta"));
    EXPECT_EQ(comma->preRegisteredTeams.at(0).proFlag.toNumber(), 1);
    EXPECT_EQ(comma->preRegisteredTeams.at(0).members[1].firstName, q("Bo"));
}

TEST(PreRegistrationImport, AUtf8FileIsReadAsUtf8AndNamesTheCodePageCannotHoldAreRefused)
{
    // A file saved as UTF-8, with and without its byte-order mark: the accents
    // come through, the Japanese name cannot be stored in Windows-1252 and is
    // refused by line, as a typed name would be.
    const QString text = QStringLiteral("M\u00fcller\tJ\u00f6rg\t10001234\tDE\t0\r\n"
                                        "\u5c71\u7530\t\u592a\u90ce\t51234567\tNO\t0\r\n"
                                        "Lee\tAnn\t1\tNO\t0\r\n");
    const TextCodec windows;
    const TextCodec japanese(TextCodec::CodePage::ShiftJis);
    // Both forms must decode to the same text. A byte-order mark left in place would become part
    // of the first last name.
    for (const QByteArray &bytes : {text.toUtf8(), QByteArray("\xEF\xBB\xBF") + text.toUtf8()}) {
        SCOPED_TRACE(bytes.startsWith("\xEF") ? "with the byte-order mark" : "without it");
        const QString decoded = PreRegistrationImport::decode(bytes, windows);
        EXPECT_EQ(decoded, text);
        // The code page is passed twice for different ends: decode() falls back on it when the
        // bytes are not UTF-8, and read() checks that each name can be stored in it.
        auto read = PreRegistrationImport::read(sanctionedEvent(), decoded, withCountryAndByes(), false, windows);
        ASSERT_TRUE(read.ok()) << read.failure().messageNumber;
        ASSERT_EQ(read->players.size(), 2);
        EXPECT_EQ(read->players.at(0).displayName, QStringLiteral("M\u00fcller, J\u00f6rg"));
        EXPECT_EQ(read->players.at(1).displayName, q("Lee, Ann"));
        ASSERT_EQ(read->rejected.size(), 1);
        EXPECT_EQ(read->rejected.at(0).line, 2);
        EXPECT_TRUE(read->rejected.at(0).reason.contains(q("cannot be stored")));

        // A Shift-JIS tournament holds the Japanese name.
        auto inJapanese = PreRegistrationImport::read(sanctionedEvent(), PreRegistrationImport::decode(bytes, japanese),
                                                      withCountryAndByes(), false, japanese);
        ASSERT_TRUE(inJapanese.ok());
        const auto &players = inJapanese->players;
        // Just the record refused under Windows-1252 is looked for, by both of its names. How many
        // other players are taken under Shift-JIS is left open.
        EXPECT_TRUE(std::any_of(players.cbegin(), players.cend(), [](const PreRegistration &p) {
            return p.lastName == QStringLiteral("\u5c71\u7530") && p.firstName == QStringLiteral("\u592a\u90ce");
        }));
    }
    // A Windows-1252 file (its bytes are not UTF-8) is read in the code page, as before.
    const QByteArray latin = windows.encode(QStringLiteral("M\u00fcller\tJ\u00f6rg\t10001234\tDE\t0\r\n")).value();
    EXPECT_EQ(PreRegistrationImport::decode(latin, windows),
              QStringLiteral("M\u00fcller\tJ\u00f6rg\t10001234\tDE\t0\r\n"));
}

TEST(PreRegistrationImport, LayoutTextFollowsTheOptions)
{
    const TournamentData d = sanctionedEvent();
    const MessageCatalogue c;
    // The field names must come in the order that read() expects for the same header and options:
    // last name first because of the name order, then the country and the byes because both are
    // included.
    const QString text = PreRegistrationImport::layoutText(d, withCountryAndByes(), c, false);
    EXPECT_TRUE(text.contains(q("LastName FirstName PIN CountryCode AwardedByes"))) << text.toStdString();
    PreRegistrationImportOptions comma = withCountryAndByes();
    comma.commaSeparated = true;
    EXPECT_TRUE(PreRegistrationImport::layoutText(d, comma, c, false)
                    .contains(q("LastName, FirstName, PIN, CountryCode, AwardedByes")));
}

TEST(ProFlagImport, SetsFlagsFromTheFile)
{
    // Numbers may be separated by commas or line ends and may be quoted. The second 10001234 is
    // dropped without counting as invalid; the two invalid ones are 12345678, with its wrong check
    // digit, and JOE001.
    const ProFlagFile file = ProFlagImport::read(q("10001234, \"51234567\"\r\n12345678\r\nJOE001,10001234\r\n"));
    EXPECT_EQ(file.numbers, (QStringList{q("10001234"), q("51234567")}));
    EXPECT_EQ(file.invalid, 2);

    TournamentData d;
    d.header.numberingSystem = q("PIN");
    // Appends a player to the shared event. Indexes start at 1, so the first player added is
    // players[1].
    auto player = [&d](const char *pin, int status, int flag) {
        PlayerRecord p;
        p.membershipNumber = FileVariant::fromText(q(pin));
        p.status = status;
        p.proFlag = flag;
        d.players.append(p);
    };
    player("10001234", 0, 0);
    // A single eligible player is flagged too.
    TournamentData single = d;
    ProFlagUpdate update = ProFlagImport::apply(single, file, false);
    EXPECT_EQ(single.players[1].proFlag, 1);
    EXPECT_EQ(update.enrolledUpdated, 1);

    player("80005555", 0, 1);
    player("51234567", 99, 0); // deleted: unchanged
    PreRegistration pre;
    pre.membershipNumber = FileVariant::fromText(q("51234567"));
    d.preRegistrations.append(pre);
    // The file decides the flag both ways: player 1 is listed and goes from 0 to 1, player 2 is
    // not listed and goes from 1 to 0. Player 3 is listed but has status 99 and stays at 0.
    update = ProFlagImport::apply(d, file, true);
    EXPECT_EQ(d.players[1].proFlag, 1);
    EXPECT_EQ(d.players[2].proFlag, 0);
    EXPECT_EQ(d.players[3].proFlag, 0);
    EXPECT_EQ(d.preRegistrations[1].proFlag, 1);
    // Flags cleared are counted along with flags set, which makes 2 for the enrolled players.
    EXPECT_EQ(update.enrolledUpdated, 2);
    EXPECT_EQ(update.preRegistrationsUpdated, 1);
    const MessageCatalogue c;
    EXPECT_EQ(ProFlagImport::report(d, file, update, c),
              q("Enrolled: 2 flags updated\r\nPre-regs: 1 flags updated\r\n2 invalid PINs in the file."));
    // With no number read and nothing updated, one sentence replaces the lines of counts.
    EXPECT_EQ(ProFlagImport::report(d, ProFlagFile{}, ProFlagUpdate{}, c), q("No matching PINs. No flags updated."));
}
