#pragma once

#include <QStringList>

namespace scv {

// The release history the About menu shows: a legend, the changes of the
// current release by kind, then the dates of the earlier releases. Fixed
// English lines, 73 of them; a line of one blank separates the groups.
class ReleaseHistory
{
public:
    static QStringList lines();
};

} // namespace scv
