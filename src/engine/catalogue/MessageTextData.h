#pragma once

#include <QList>
#include <QString>
#include <span>
#include <string_view>
#include <utility>

namespace scv {

// The built-in texts from which the MessageCatalogue fills its tables. Plain
// constant data compiled into the program; nothing here is read from a file.

struct MessageText
{
    int number;
    std::u16string_view text;
};

struct MenuCaptionText
{
    int number;
    std::u16string_view text;
    std::u16string_view japanese; // empty: the English caption shows in Japanese as well
};

// The English texts quoted word for word (every number in use except the help
// texts and the three texts that carry a live value), ascending by number.
std::span<const MessageText> quotedEnglishMessageTexts();

// The English help texts of the Info window and the other multi-line panes.
// Messages 521 and 1007 list the Roman-character name fields as well when
// japaneseFonts is true.
QList<std::pair<int, QString>> englishHelpTexts(bool japaneseFonts);

// The Japanese texts, ascending by number, except messages 521 and 1007; every
// number missing here receives the English copy when the table is loaded.
std::span<const MessageText> japaneseMessageTexts();
// The Japanese texts of messages 521 and 1007, which list the Roman-character
// name fields as well when japaneseFonts is true.
std::span<const MessageText> japaneseLayoutTexts(bool japaneseFonts);

// The menu captions in both languages, ascending by number (caption 47
// excluded).
std::span<const MenuCaptionText> menuCaptionTexts();

} // namespace scv
