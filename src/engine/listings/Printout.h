#pragma once

#include "listings/PageFrame.h"

#include <QString>
#include <optional>

namespace scv {

// What a listing command tells the organiser besides what it lists or
// prints: a beep, a message box, or both.
struct ListingNotice
{
    enum class Icon { None, Information, Exclamation };

    bool beep = false;
    int message = 0; // the catalogue number of the text; 0 for a composed text
    QString text;    // empty: no message box
    Icon icon = Icon::Information;

    static ListingNotice beeping() { return ListingNotice{true, 0, {}, Icon::None}; }
    bool isShown() const { return !text.isEmpty(); }
    bool isEmpty() const { return !beep && text.isEmpty(); }
};

// A printout as plain values: the pages to print, or none when the printout
// does not print, and what it tells the organiser instead (or besides).
struct Printout
{
    std::optional<PrintedDocument> document;
    ListingNotice notice;

    static Printout of(PrintedDocument document) { return Printout{std::move(document), {}}; }
    static Printout nothing(ListingNotice notice = {}) { return Printout{std::nullopt, std::move(notice)}; }
};

} // namespace scv
