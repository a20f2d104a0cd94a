#pragma once

#include <QString>

namespace scv {

class Questions;

// What a window says when a check of what it holds stops it at a box, in
// English or Japanese: what the box takes, and that the window stays open
// with what was typed. A window's own button may stop at such a box with a
// beep alone, the organiser's eyes on the box; a closing (Close Tournament,
// Exit, a close box, a command that closes the window first), where the
// organiser answered "save changes" elsewhere, always says it.
namespace ClosingStops {

// The box's caption as it stands by the box: without its access key, the
// blanks around it or a closing colon.
QString boxName(const QString &caption);

// "<box>" takes a whole number from low to high (one value when they are
// the same; no range with low above high).
QString wholeNumber(const QString &box, int low, int high, bool japanese);
// "<box>" takes a number.
QString number(const QString &box, bool japanese);
// "<box>" takes at least count characters.
QString characters(const QString &box, int count, bool japanese);
// "<box>" takes a two-letter code of the country table.
QString countryCode(const QString &box, bool japanese);
// No format chosen yet: one is chosen by a double-click in the format list.
QString formatNotChosen(bool japanese);
// "<box>" takes a membership number of 4 to 8 digits, or nothing.
QString membershipNumber(const QString &box, bool japanese);
// "<box>" takes a region code of 2 or 3 characters, or nothing.
QString regionCode(const QString &box, bool japanese);
// "<box>" takes five digits for an event in the US.
QString usPostalCode(const QString &box, bool japanese);
// Part (1, 2 or 3) of the sanctioning number typed in three boxes: the first
// takes a number or W and a digit, the others a number other than 0.
QString sanctioningNumberPart(int part, bool japanese);
// No row of the local players list can be saved: each needs a membership
// number from 1000 to 99999999.
QString noLocalPlayerSavable(bool japanese);

// need, then that the window stays open with what was typed, to be
// corrected before it is saved or closed again.
QString told(const QString &need, bool japanese);

// Whether questions are asked for a window that a closing asks about the
// work it holds (Questions::Asker): a stop is then told in words.
bool isClosing(const Questions &questions);
// Tells need (told()) when a closing asks, where the window's own button
// stops without a word (a beep, where the window gives one, is the
// caller's); does nothing otherwise.
void tellAtClosing(Questions &questions, const QString &need, bool japanese);

} // namespace ClosingStops

} // namespace scv
