#pragma once

#include <QString>

namespace scv {

class TextCodec;

// The one rule for text that becomes a value of a tournament file. A quoted
// file value ends at the next double quote and a record ends at a line break,
// so neither may reach a file: every name or text typed, pasted or imported
// is cleaned where it enters the engine, and the file writer refuses a value
// that still holds one. Any other control character (a NUL, an escape)
// would reach the file unseen: it is refused where it is typed, as a letter
// the code page cannot hold is, and the file writer refuses it too.
namespace FieldText {

// text as a file value holds it: a double quote becomes an apostrophe, each
// CR, LF and tab a blank.
QString cleaned(const QString &text);
// True when text can be written as a quoted file value and read back whole.
bool fits(const QString &text);
// True when text holds a control character other than a tab or line break
// (which cleaned() makes blanks).
bool holdsControl(const QString &text);
// True when the tournament files can hold text as typed: the code page holds
// every character and none is a control character.
bool canHold(const TextCodec &codec, const QString &text);
// text as a message quotes it: each control character shown as U+FFFD.
QString shown(const QString &text);
// text with each control character other than a tab a blank: a value read
// from a file that an earlier version let such a character into.
QString withoutControls(const QString &text);

} // namespace FieldText

} // namespace scv
