// Which characters a value of the tournament files may not hold: the control
// characters other than the tab and the line breaks (which cleaning makes
// blanks), in the ASCII range and beyond it, and nothing printable.

#include "files/FieldText.h"

#include <QString>
#include <gtest/gtest.h>

namespace scv {
namespace {

TEST(FieldText, AControlCharacterIsOneOfTheControlsOtherThanTabAndLineBreaks)
{
    struct Case
    {
        char16_t character;
        bool control;
    };
    const Case cases[] = {
        {0x00, true},  {0x07, true},  {0x09, false}, {0x0A, false},   {0x0D, false},   {0x1B, true}, {0x1F, true},
        {0x20, false}, {u'A', false}, {u'"', false}, {0x7E, false},   {0x7F, true},    {0x80, true}, {0x85, true},
        {0x9F, true},  {0xA0, false}, {0xE9, false}, {0x20AC, false}, {0x3042, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.character));
        const QString text = QStringLiteral("Bo") + QChar(c.character) + QStringLiteral("Kid");
        EXPECT_EQ(FieldText::holdsControl(text), c.control);
        EXPECT_EQ(FieldText::withoutControls(text), c.control ? QStringLiteral("Bo Kid") : text);
        EXPECT_EQ(FieldText::shown(text), c.control ? QStringLiteral("Bo\uFFFDKid") : text);
    }
}

} // namespace
} // namespace scv
