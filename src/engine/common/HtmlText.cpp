/*
 * Prepares text for HTML pages by escaping the markup characters and writing accented Latin-1
 * letters as numeric references.
 */
#include "common/HtmlText.h"

namespace scv {

QString toHtmlEntities(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code >= 192 && code <= 255 && code != 215 && code != 247) {
            out += QLatin1String("&#");
            out += QString::number(code);
            out += QLatin1Char(';');
        } else {
            out += c;
        }
    }
    return out;
}

QString toHtmlText(const QString &text)
{
    // Escaping must come first: done afterwards, it would turn the & of "&#233;" into "&amp;" and
    // the page would show the code instead of the letter.
    return toHtmlEntities(text.toHtmlEscaped());
}

} // namespace scv
