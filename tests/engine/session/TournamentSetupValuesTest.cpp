// How Setup reads what is typed into its number boxes: plain decimal numbers
// only, as every number box of the window refuses anything else.
#include "session/TournamentSetupValues.h"

#include <gtest/gtest.h>

using namespace scv;

TEST(SetupNumbers, OnlyPlainDecimalNumbersAreNumbers)
{
    struct Case
    {
        const char *typed;
        bool number;
        int value;  // readNumber's value
        bool whole; // readWholeNumber takes it
    };
    const Case cases[] = {
        {"3", true, 3, true},           {" 12 ", true, 12, true},  {"-2", true, -2, true},     {"2.5", true, 3, false},
        {"1e3", true, 1000, true},      {"nan", false, 0, false},  {"NaN", false, 0, false},   {"inf", false, 0, false},
        {"-infinity", false, 0, false}, {"0x10", false, 0, false}, {"1e400", false, 0, false}, {"2e9", false, 0, false},
        {"", false, 0, false},          {"3 4", false, 0, false},  {"1,5", false, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        int value = -7;
        EXPECT_EQ(setupvalues::readNumber(QString::fromLatin1(c.typed), &value), c.number);
        EXPECT_EQ(value, c.number ? c.value : -7); // untouched when refused
        int whole = -7;
        EXPECT_EQ(setupvalues::readWholeNumber(QString::fromLatin1(c.typed), &whole), c.whole);
        EXPECT_EQ(whole, c.whole ? c.value : -7);
    }
}
