#pragma once

#include <QString>

namespace scv {

// The forms of a sanctioning number: NN-NN-NNNNN or NN-NN-NNNNNN, with a W in
// place of the first digit for online sanctioning.
namespace SanctioningNumber {

// True when text reads as a decimal number (digits, optionally a sign, a
// decimal point or surrounding blanks).
bool isNumeric(const QString &text);

// The event information's test: exactly "1" (not yet known) or one of the
// four forms, the W in either case.
bool isValidForEvent(const QString &number);
// The numbers-by-round test: one of the four forms ("1" does not pass).
bool isValidForRound(const QString &number);

// The three boxes of the reporting window.
struct Parts
{
    QString first;  // "01" or "W3"
    QString second; // "02"
    QString third;  // "00345" or "123456"
};
// Splits a number of 11 or 12 characters; shortened is set when a
// 12-character number with "0" as its 7th character was cut to 11.
struct Split
{
    bool ok = false;
    Parts parts;
    QString shortened; // the number to store when it was shortened, else empty
};
Split split(const QString &number);
// Whether the boxes can be rebuilt: first numeric, or two characters "W" and
// a digit; second and third numeric and not 0. Returns 0 when they can,
// else 1, 2 or 3 for the box to correct.
int invalidPart(const Parts &parts);
// The number made from the boxes (call only when invalidPart() is 0).
QString rebuild(const Parts &parts);
// The report's file name: upper case, keeping "-", digits, ":" and A to Z.
QString reportFileName(const QString &number);

} // namespace SanctioningNumber
} // namespace scv
