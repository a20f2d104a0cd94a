#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace scv {

class MessageCatalogue;

// The printout of the tables still waiting for a result ("PoT" in results
// entry): a heading, then the shown table numbers sixteen to a line; the
// rest of the one page is filled with copies of the list, to be cut apart.
namespace OutstandingTables {

struct Settings
{
    QString versionText;
    QString tournamentName;
    int round = 0;
    QString dateTimeText;
    int linesPerPage = 55;
};

// One page of lines; the tables as shown (index plus the round's offset).
QStringList page(const QList<int> &tables, const Settings &settings, const MessageCatalogue &catalogue);

} // namespace OutstandingTables

} // namespace scv
