#pragma once

#include "files/TournamentData.h"

#include <QList>
#include <QPair>
#include <QStringList>

namespace scv {

// A stable text dump of a loaded tournament, for tests and for the
// tournament-dump tool. Format, one item per line:
//   header.<FieldName> = <value>           the 66 header values in file order
//   roundStatus.<FieldName> = <value>      the 13 round-status values
//   player <n>: status=<s> name="<first>" "<last>" display="<d>" pin=<m> points=<p> ...
//   preRegistration <n>: ...   team <n>: ...   preRegisteredTeam <n>: ...
//   match <round> <table>: <used> <A> <B> <winsA> <winsB> <drawn>   (used tables only)
//   schedule <round> <player>: <opponent> <points>                   (paired entries only)
//   teamMatch ... / teamSchedule ... (team events)
//   pod <n>: <10 items>   penalty <slot>: ...   tableStart <round> = <v>
//   playoff.Size = <n>, playoff <slot>: <cells>   qualifier <n> = <player>
// Texts are shown between double quotes; variants that hold numbers bare.
// Further sections (standings, next pairing) can be appended by other code.
class TournamentDump
{
public:
    // The header values as (field name, shown value), in file order.
    static QList<QPair<QString, QString>> headerValues(const TournamentHeader &header);
    static QStringList lines(const TournamentData &data);
};

} // namespace scv
