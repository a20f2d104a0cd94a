/*
 * Runs typed membership numbers through MembershipLookup and checks the outcome, the split name
 * and the table that is read. A lookup is built on a directory object, connected to a file whose
 * name decides the format, and then asked for numbers; once disconnected it answers NotConnected.
 * The database tests use Access fixtures, copied to a temporary folder where another name or place
 * is needed. The last test swaps in a recording directory, which shows that a refused number
 * causes no read.
 */
#include "registration/MembershipLookup.h"

#include "platform/MdbMembershipDirectory.h"
#include "support/TestFolders.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace scv;

namespace {

QString fixture(const char *name)
{
    return testDataFolder() + QStringLiteral("/registration/") + QString::fromLatin1(name);
}

} // namespace

TEST(MembershipLookup, PerDigitDatabaseCases)
{
    MdbMembershipDirectory directory;
    MembershipLookup lookup(directory);
    ASSERT_TRUE(lookup.connect(fixture("pin4.mdb")).ok());
    EXPECT_EQ(lookup.format(), MembershipLookup::Format::PerDigitTables);

    // The two names are compared only when the outcome is Found, so the other rows leave them
    // empty.
    struct Case
    {
        const char *typed;
        MembershipLookup::Outcome outcome;
        const char *first;
        const char *last;
    };
    // The first digit picks the table: 10000021 passes the number check and is looked for in PIN1,
    // so it ends as NotFound and not as InvalidNumber. The accented name is split into two
    // literals because a hex escape takes in every hex digit that follows, and the next letter, e,
    // is one.
    const Case cases[] = {
        {"10001234", MembershipLookup::Outcome::Found, "Anna Maria", "Van Dyke"},
        {"10000005", MembershipLookup::Outcome::Found, "", "Kestrel"},
        {"20000012", MembershipLookup::Outcome::Found,
         "Ren\xc3\xa9"
         "e",
         "Dubois"},
        {"20000026", MembershipLookup::Outcome::Found, "Sean", "O'Neill"},
        {"30000008", MembershipLookup::Outcome::Found, "Mary Ann", "de la Cruz"},
        {"80000002", MembershipLookup::Outcome::Found, "Pieter de", "Vries"},
        {"40000001", MembershipLookup::Outcome::Found, "", ""},               // NULL FullName
        {"10000021", MembershipLookup::Outcome::NotFound, "", ""},            // stored in PIN2, searched in PIN1
        {"1234", MembershipLookup::Outcome::Found, "Anna Maria", "Van Dyke"}, // completed to 10001234
        {" 42345678 ", MembershipLookup::Outcome::Found, "Lars Erik", "Holm"},
        {"12345678", MembershipLookup::Outcome::InvalidNumber, "", ""}, // wrong check digit
        {"1 OR 1=1", MembershipLookup::Outcome::InvalidNumber, "", ""},
        {"10001234; drop", MembershipLookup::Outcome::InvalidNumber, "", ""},
        {"123", MembershipLookup::Outcome::InvalidNumber, "", ""},
        {"", MembershipLookup::Outcome::InvalidNumber, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const auto result = lookup.lookUp(QString::fromUtf8(c.typed));
        EXPECT_EQ(result.outcome, c.outcome);
        if (c.outcome == MembershipLookup::Outcome::Found) {
            EXPECT_EQ(result.name.firstName, QString::fromUtf8(c.first));
            EXPECT_EQ(result.name.lastName, QString::fromUtf8(c.last));
        }
    }
    // The leading 2 of 20000012 gives PIN2.
    EXPECT_EQ(MembershipLookup::tableFor(MembershipLookup::Format::PerDigitTables, 20000012), QStringLiteral("PIN2"));
    // The full name is compared here, not its split parts. The expected text is spelled as UTF-8
    // bytes, so it does not depend on the encoding the compiler assumes for the source.
    EXPECT_EQ(lookup.lookUp(QStringLiteral("30000003")).fullName,
              QString::fromUtf8("\xe5\xb1\xb1\xe7\x94\xb0 \xe5\xa4\xaa\xe9\x83\x8e"));
}

TEST(MembershipLookup, OldSingleTableFormat)
{
    TestFolders folders;
    // Any name but pin2/3/4.mdb is read as the old one-table format.
    const QString copy = folders.root() + QStringLiteral("/members.mdb");
    ASSERT_TRUE(QFile::copy(fixture("pin.mdb"), copy));
    MdbMembershipDirectory directory;
    MembershipLookup lookup(directory);
    ASSERT_TRUE(lookup.connect(copy).ok());
    EXPECT_EQ(lookup.format(), MembershipLookup::Format::SingleTable);
    // In pin4.mdb this number belongs to Anna Maria Van Dyke, so the different name proves that
    // the copied file is the one being read.
    EXPECT_EQ(lookup.lookUp(QStringLiteral("10001234")).name,
              (MemberName{QStringLiteral("Old Format"), QStringLiteral("Anna")}));
    EXPECT_EQ(lookup.lookUp(QStringLiteral("59999999")).name.lastName, QStringLiteral("Nines"));
    // A name of one word becomes the last name and leaves the first name empty.
    EXPECT_EQ(lookup.lookUp(QStringLiteral("30000003")).name, (MemberName{QString(), QStringLiteral("Single")}));

    // The per-digit connection test finds no table PIN9 in the old format.
    const QString misnamed = folders.root() + QStringLiteral("/pin4.mdb");
    ASSERT_TRUE(QFile::copy(fixture("pin.mdb"), misnamed));
    // The lookup is still connected to the first copy when this second connect is tried and fails.
    EXPECT_FALSE(lookup.connect(misnamed).ok());
}

TEST(MembershipLookup, DefaultFileInProgramFolder)
{
    TestFolders folders;
    MdbMembershipDirectory directory;
    MembershipLookup lookup(directory);
    // The program folder holds no database yet, so the default connection has to fail and leave
    // the lookup unconnected.
    EXPECT_FALSE(lookup.connectDefault(folders.programFolder()).ok());
    EXPECT_FALSE(lookup.isConnected());
    ASSERT_TRUE(QFile::copy(fixture("pin4.mdb"), folders.programFolder() + QStringLiteral("/pin4.mdb")));
    ASSERT_TRUE(lookup.connectDefault(folders.programFolder()).ok());
    EXPECT_EQ(lookup.lookUp(QStringLiteral("90000023")).name.lastName, QStringLiteral("Nine"));
    lookup.disconnect();
    // The same number was found just before, so only the disconnect can explain the outcome.
    EXPECT_EQ(lookup.lookUp(QStringLiteral("90000023")).outcome, MembershipLookup::Outcome::NotConnected);
}

TEST(MembershipLookup, SplitFullName)
{
    // Trailing spaces are dropped, and underscores keep a last name of several words together
    // until the split is done, when they turn into spaces.
    EXPECT_EQ(MembershipLookup::splitFullName(QStringLiteral("Jan van_der_Berg  ")),
              (MemberName{QStringLiteral("Jan"), QStringLiteral("van der Berg")}));
    // The outer double quotes disappear, while the two inner ones come back as apostrophes.
    EXPECT_EQ(MembershipLookup::splitFullName(QStringLiteral("\"Al\" \"Bo\"")),
              (MemberName{QStringLiteral("Al'"), QStringLiteral("'Bo")}));
}

namespace {

// Records every read the look-up asks of the database.
class RecordingDirectory : public MembershipDirectory
{
public:
    // Ignores the path and succeeds, so the file name given to connect only selects the format.
    Status open(const QString &, const QString &probeTable) override
    {
        m_open = true;
        tables << probeTable;
        return {};
    }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    // Gives the same name for any table and number, so a lookup that gets this far ends as Found.
    Result<std::optional<QString>> fullName(const QString &table, std::int32_t pin) override
    {
        tables << table;
        pins << pin;
        return std::optional<QString>(QStringLiteral("Ada Lovelace"));
    }

    QStringList tables;
    QList<std::int32_t> pins;

private:
    bool m_open = false;
};

} // namespace

TEST(MembershipLookup, OnlyCheckedNumbersReachTheDatabase)
{
    RecordingDirectory directory;
    MembershipLookup lookup(directory);
    ASSERT_TRUE(lookup.connect(QStringLiteral("pin4.mdb")).ok());
    // Connecting has already recorded its probe table, which would otherwise look like a read
    // caused by a refused number.
    directory.tables.clear();
    directory.pins.clear();
    // Some entries, such as 1000123x and -1000123, are eight characters long, so a test of length
    // alone would let them through.
    for (const char *typed :
         {"1 OR 1=1", "10001234; drop", "1000123x", "PIN1", "-1000123", "12345678", "123", "123456789", "1e5", ""}) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(lookup.lookUp(QString::fromLatin1(typed)).outcome, MembershipLookup::Outcome::InvalidNumber);
    }
    EXPECT_TRUE(directory.tables.isEmpty());
    EXPECT_TRUE(directory.pins.isEmpty());

    // A checked number reads its own table with the number as an integer.
    EXPECT_EQ(lookup.lookUp(QStringLiteral(" 20000012 ")).outcome, MembershipLookup::Outcome::Found);
    // Comparing whole lists also proves that there was exactly one read.
    EXPECT_EQ(directory.tables, QStringList{QStringLiteral("PIN2")});
    EXPECT_EQ(directory.pins, QList<std::int32_t>{20000012});
}
