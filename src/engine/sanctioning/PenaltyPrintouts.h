#pragma once

#include "ports/Printer.h"
#include "sanctioning/PenaltyRegister.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace scv {

class MessageCatalogue;
struct TournamentData;

// The two printouts of the penalty register as pages of fixed-pitch lines:
// the penalties listed in the penalty window for one player ("Print List")
// and every penalty of the tournament by player and, on request, by judge
// ("Print All"). Every line of a page, its head included, counts against
// the lines per page.
class PenaltyPrintouts
{
public:
    struct Settings
    {
        QString pageHeaderText; // program title, tournament name, opening date
        QString dateTimeText;   // the current date and time
        int linesPerPage = 55;
    };

    PenaltyPrintouts(const TournamentData &data, const MessageCatalogue &catalogue)
        : m_data(data), m_catalogue(catalogue)
    {
    }

    // The rows of the window's penalty list under the head "Infractions and
    // Penalties recorded for"; player (0 for none) names the selected player,
    // printed on the first page. A penalty row is followed by its comment
    // (cut into lines of 70 characters at most twice), its judge and an
    // empty line.
    QList<QStringList> penaltyList(const std::vector<PenaltyListRow> &rows, int player, const Settings &settings) const;
    // The styles of that printout: the player's line in bold.
    static QList<Printer::LineStyle> penaltyListStyles(int player);
    // Every penalty of an enrolled player (activeOnly: of an active one), by
    // player name and infraction; with byJudge a second part by judge,
    // infraction and penalty value, on a new page. No pages when the
    // register holds no penalty.
    QList<QStringList> allPenalties(bool activeOnly, bool byJudge, const Settings &settings) const;

    // True when some slot of the register holds a penalty.
    static bool hasPenalties(const TournamentData &data);

private:
    const TournamentData &m_data;
    const MessageCatalogue &m_catalogue;
};

} // namespace scv
