#include "catalogue/MessageTextData.h"

namespace scv {

namespace {

// The File menu's caption begins with a Japanese character on purpose: start-up
// reads it back and falls back to English when it comes back as "?".
constexpr MessageText JapaneseCaptions[] = {
    {1, u"\u30D5\u30A1\u30A4\u30EB(&F)"},
};

} // namespace

std::span<const MessageText> japaneseMessageTexts(bool)
{
    // No Japanese message wording is held yet: the English copy fills the column.
    return {};
}

std::span<const MessageText> japaneseMenuCaptions()
{
    return JapaneseCaptions;
}

} // namespace scv
