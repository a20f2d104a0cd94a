/*
 * Turns text into code page bytes and back with Qt's string converters, which are picked by the
 * name that name() gives. Each call makes its own stateless converter, so no state passes from one
 * call to the next. encode() converts the whole text in one go; only when that fails does it
 * search again, with firstUnencodable() for the position and valueAround() for the words to quote.
 */
#include "files/TextCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

namespace scv {

const char *TextCodec::name() const
{
    return m_codePage == CodePage::ShiftJis ? "Shift_JIS" : "windows-1252";
}

namespace {

// The value of a file line that holds position at: the run of characters
// around it up to a quote, comma, tab or line break, at most 60 characters.
QString valueAround(const QString &text, qsizetype at)
{
    constexpr qsizetype Longest = 60;
    const auto ends = [](QChar c) { return c == u'"' || c == u',' || c == u'\t' || c == u'\r' || c == u'\n'; };
    qsizetype from = at;
    while (from > 0 && at - from < Longest && !ends(text.at(from - 1)))
        --from;
    qsizetype to = at;
    while (to < text.size() && to - from < Longest && !ends(text.at(to)))
        ++to;
    // At least one character is asked for, so a position that itself holds a comma or quote, with
    // another such character before it, still gives something to quote.
    return text.mid(from, std::max<qsizetype>(to - from, 1));
}

} // namespace

Result<QByteArray> TextCodec::encode(const QString &text) const
{
    QStringEncoder encoder(name(), QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    // isValid() is false when Qt has no converter of that name, so this fails as well.
    // firstUnencodable() may return -1, which the max() turns into position 0.
    if (encoder.hasError() || !encoder.isValid())
        return Result<QByteArray>::fail(0, QStringLiteral("\"%1\" cannot be written in code page %2")
                                               .arg(valueAround(text, std::max<qsizetype>(firstUnencodable(text), 0)),
                                                    QString::fromLatin1(name())));
    return bytes;
}

qsizetype TextCodec::firstUnencodable(const QString &text) const
{
    QStringEncoder encoder(name(), QStringConverter::Flag::Stateless);
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is tried as one character, since either half alone would count as an
        // error.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray bytes = encoder.encode(QStringView(text).mid(i, length));
        if (encoder.hasError() || !encoder.isValid())
            return i;
        i += length;
    }
    return -1;
}

QString TextCodec::decode(const QByteArray &bytes) const
{
    QStringDecoder decoder(name(), QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

bool TextCodec::canEncode(const QString &text) const
{
    QStringEncoder encoder(name(), QStringConverter::Flag::Stateless);
    // The encoding happens when its result is taken.
    const QByteArray bytes = encoder.encode(text);
    return encoder.isValid() && !encoder.hasError();
}

} // namespace scv
