#pragma once

#include <QString>

namespace scv {

// How the registration flows read what the organiser typed into a box: a
// number is any text the C locale reads as a number, blanks around it
// allowed, and its value is rounded to the nearest integer.
namespace EntryText {

// True when text (trimmed) reads as a number; an empty text does not.
bool isNumeric(const QString &text);
// True when text (trimmed) reads as a number without a fraction ("2", "2.0";
// not "2.5").
bool isWholeNumber(const QString &text);
// True when text (trimmed) reads as a whole number from low to high.
bool isWholeIn(const QString &text, int low, int high);
// The value of text rounded to an integer; 0 when it is not a number.
int value(const QString &text);
// True when text is one or more ASCII digits and nothing else.
bool isDigits(const QString &text);

} // namespace EntryText

} // namespace scv
