#pragma once

#include "common/Result.h"

#include <QByteArray>
#include <QString>

namespace scv {

// The code page of every tournament file, settings file and journal. One
// program-wide value: Windows-1252, or Shift-JIS when the system counts as
// Japanese. Encoding never replaces a character silently: text the code page
// cannot hold is a failure the caller reports.
class TextCodec
{
public:
    enum class CodePage { Windows1252, ShiftJis };

    explicit TextCodec(CodePage codePage = CodePage::Windows1252) : m_codePage(codePage) {}

    CodePage codePage() const { return m_codePage; }
    const char *name() const;

    // Text to file bytes; fails (message 0) when a character has no place in
    // the code page. The detail quotes the value around the first such
    // character (up to the nearest quote, comma, tab or line break), never
    // the whole text: a text is often a whole file.
    Result<QByteArray> encode(const QString &text) const;
    // File bytes to text. Bytes the code page does not define decode as U+FFFD.
    QString decode(const QByteArray &bytes) const;
    // True when every character of text can be written in the code page.
    bool canEncode(const QString &text) const;
    // The index of the first character of text that the code page cannot
    // hold; -1 when there is none.
    qsizetype firstUnencodable(const QString &text) const;

private:
    CodePage m_codePage;
};

} // namespace scv
