#pragma once

#include <QString>

namespace scv {

// The one rule for text that becomes a value of a tournament file. A quoted
// file value ends at the next double quote and a record ends at a line break,
// so neither may reach a file: every name or text typed, pasted or imported
// is cleaned where it enters the engine, and the file writer refuses a value
// that still holds one.
namespace FieldText {

// text as a file value holds it: a double quote becomes an apostrophe, each
// CR, LF and tab a blank.
QString cleaned(const QString &text);
// True when text can be written as a quoted file value and read back whole.
bool fits(const QString &text);

} // namespace FieldText

} // namespace scv
