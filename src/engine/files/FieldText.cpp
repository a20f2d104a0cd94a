#include "files/FieldText.h"

namespace scv::FieldText {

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

} // namespace scv::FieldText
