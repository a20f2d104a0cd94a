#pragma once

#include <QString>

namespace scv {

// The caption of a control in the interface's language that keeps the access
// key (Alt and a letter) of its English caption: a translated caption without
// one of its own gets the English key after its text, as "(&O)", so that the
// control answers the same Alt key in either language and the key never
// falls through to the box that has the focus. A caption whose English has
// no access key is returned as it is.
QString withAccessKey(const QString &translated, const QString &english);

// The caption shown: english, or (japanese) translated with english's access
// key.
inline QString captionIn(bool japanese, const QString &translated, const QString &english)
{
    return japanese ? withAccessKey(translated, english) : english;
}

} // namespace scv
