#pragma once

#include <QString>

namespace scv {

// Latin-1 letters (codes 192 to 255 except the multiplication and division
// signs) become numeric character references ("é" -> "&#233;"); everything
// else, Japanese text included, stays as it is.
QString toHtmlEntities(const QString &text);

// Text for an HTML page: escapes &, <, > and " and then applies
// toHtmlEntities. Every HTML writer puts names and other texts through this.
QString toHtmlText(const QString &text);

} // namespace scv
