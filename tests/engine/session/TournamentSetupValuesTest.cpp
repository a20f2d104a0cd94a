// How Setup reads what is typed into its number boxes: plain whole decimal
// numbers only, as every number box of the window refuses anything else.
#include "session/TournamentSetupValues.h"

#include <gtest/gtest.h>

using namespace scv;

TEST(SetupNumbers, OnlyPlainWholeDecimalNumbersAreNumbers)
{
    struct Case
    {
        const char *typed;
        bool number;
        int value;
    };
    const Case cases[] = {
        {"3", true, 3},      {" 12 ", true, 12},       {"-2", true, -2},  {"2.0", true, 2},        {"+4", true, 4},
        {"2.5", false, 0},   {"-0.5", false, 0},       {"1e3", false, 0}, {"2E1", false, 0},       {"1e0", false, 0},
        {"nan", false, 0},   {"NaN", false, 0},        {"inf", false, 0}, {"-infinity", false, 0}, {"0x10", false, 0},
        {"1e400", false, 0}, {"2000000000", false, 0}, {"", false, 0},    {"3 4", false, 0},       {"1,5", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        int value = -7;
        EXPECT_EQ(setupvalues::readWholeNumber(QString::fromLatin1(c.typed), &value), c.number);
        EXPECT_EQ(value, c.number ? c.value : -7); // untouched when refused
    }
}
