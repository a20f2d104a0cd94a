#include "files/FieldText.h"

#include "files/TextCodec.h"

namespace scv::FieldText {

namespace {

bool isControl(QChar c)
{
    // Nearly every character of a tournament file is ASCII: those are told
    // apart without looking up the Unicode tables, which loading does for
    // every character of every value.
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u < 0x20 || u == 0x7F) && u != u'\t' && u != u'\r' && u != u'\n';
    return c.category() == QChar::Other_Control;
}

} // namespace

QString cleaned(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        if (c == u'"')
            c = u'\'';
        else if (c == u'\r' || c == u'\n' || c == u'\t')
            c = u' ';
    }
    return out;
}

bool fits(const QString &text)
{
    for (const QChar c : text) {
        if (c == u'"' || c == u'\r' || c == u'\n')
            return false;
    }
    return true;
}

bool holdsControl(const QString &text)
{
    for (const QChar c : text) {
        if (isControl(c))
            return true;
    }
    return false;
}

bool canHold(const TextCodec &codec, const QString &text)
{
    return !holdsControl(text) && codec.canEncode(text);
}

QString shown(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        if (isControl(c))
            c = QChar::ReplacementCharacter;
    }
    return out;
}

QString withoutControls(const QString &text)
{
    if (!holdsControl(text))
        return text;
    QString out = text;
    for (QChar &c : out) {
        if (isControl(c))
            c = u' ';
    }
    return out;
}

} // namespace scv::FieldText
