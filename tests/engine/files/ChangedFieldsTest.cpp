// What a window changed of a record, laid onto the record as another window
// has saved it since: the changed fields go over, every other field keeps
// the other window's value.

#include "files/TournamentRecords.h"

#include <gtest/gtest.h>

namespace scv {
namespace {

TEST(ChangedFields, OnlyWhatTheWindowChangedGoesOntoTheRecordAsItIsNow)
{
    TournamentHeader base;
    base.name = QStringLiteral("Spring Open");
    base.sanctioningNumber = QStringLiteral("W1");
    base.headJudgeName = QStringLiteral("Jo");
    base.sanctioned = 1;

    TournamentHeader mine = base; // the window changed the name and the format
    mine.name = QStringLiteral("Spring Open II");
    mine.formatCode = 12;

    TournamentHeader current = base; // another window saved the number and the head judge
    current.sanctioningNumber = QStringLiteral("W2");
    current.headJudgeName = QStringLiteral("Kim");
    current.useCountryCodes = true;

    EXPECT_TRUE(applyChangedFields(HeaderLayout, base, mine, current));
    EXPECT_EQ(current.name, QStringLiteral("Spring Open II"));
    EXPECT_EQ(current.formatCode, 12);
    EXPECT_EQ(current.sanctioningNumber, QStringLiteral("W2"));
    EXPECT_EQ(current.headJudgeName, QStringLiteral("Kim"));
    EXPECT_TRUE(current.useCountryCodes);
    EXPECT_EQ(current.sanctioned, 1);
}

TEST(ChangedFields, AnUntouchedCopyChangesNothing)
{
    PlayerRecord base;
    base.firstName = QStringLiteral("Ada");
    base.membershipNumber = FileVariant::fromNumber(1001);
    PlayerRecord current = base;
    current.lastName = QStringLiteral("Quist");
    current.status = 3;
    const PlayerRecord before = current;
    EXPECT_FALSE(applyChangedFields(PlayerLayout, base, base, current));
    EXPECT_EQ(current, before);
}

} // namespace
} // namespace scv
