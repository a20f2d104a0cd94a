#pragma once

#include <QList>
#include <QString>
#include <span>
#include <string_view>

namespace scv {

class MessageCatalogue;

// Which text every captioned menu item of the main window shows: a menu
// caption or a message of the catalogue, some of them depending on whether the
// open tournament is a team or a single-elimination tournament. Items not in
// the map keep the caption of the window's design. Object names are those of
// the main window's actions and menus, control-array items written "rme(0)".
class MenuCaptionMap
{
public:
    enum class Source { MenuCaption, Message };
    // When a rule applies; at most one rule of an item applies at a time.
    enum class Condition { Always, TeamEvent, IndividualEvent, SingleElimination, NotSingleElimination };

    struct Rule
    {
        std::u16string_view objectName;
        Condition condition;
        Source source;
        int number;
        std::u16string_view prefix = {}; // put before the text (ReadMe chapter numbers)
        bool trimLeadingBlanks = false;  // message 385 " Active players" loses its leading blanks
    };

    struct ItemCaption
    {
        QString objectName;
        QString caption;
    };

    // Every rule, unconditional ones first, in the order they are applied.
    static std::span<const Rule> rules();

    // The caption of every mapped item in the catalogue's current language for
    // the given tournament type (both false before any tournament is open).
    // One entry per object name; the caller sets each item's text and skips
    // names it does not have.
    static QList<ItemCaption> captions(const MessageCatalogue &catalogue, bool teamEvent, bool singleElimination);
};

} // namespace scv
