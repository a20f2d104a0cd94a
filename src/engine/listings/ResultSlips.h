#pragma once

#include "files/TournamentData.h"
#include "listings/PageFrame.h"

#include <QList>
#include <QString>
#include <utility>

namespace scv {

class MessageCatalogue;

// The result slips of the current round: four slips a page, one per table
// (team events: per match), with boxes for the games, the draws and a drop
// and lines for the signatures; or blank slips for hand-written pairings.
// With bar codes each result a slip offers carries a Code 39 bar code that
// the scanner input of results entry reads back: the code digit followed by
// the shown table (match) number, or 9 followed by the player (team) number
// of a drop. Only reads the tournament.
class ResultSlips
{
public:
    struct Options
    {
        bool blank = false;
        int blankCount = 0;
        bool cutMachine = false;
        bool judgeSignature = true;
        bool playerNumbers = false;
        bool tableNumbers = false; // team events: the individual tables of a match
        bool barCodes = false;
        int first = 0; // shown table (match) numbers, inclusive
        int last = 0;
        bool japanese = false;
        QString dateText; // the system's short date
    };

    // Which options the window offers for this tournament.
    struct Offer
    {
        bool barCodes = false;
        bool playerNumbers = false;
        bool tableNumbers = false;
    };

    // The boxes the window fills when it becomes active.
    struct Defaults
    {
        bool blank = true; // no round paired
        int first = 0;
        int last = 0;
        int round = 0;
    };

    // Why a printout does not go ahead as asked.
    struct Check
    {
        enum class Box { None, First, Last, Count };
        bool printable = true;
        Box focus = Box::None;
        bool beep = false;
        // Message 870: too few tables for the cut machine; printing goes on
        // in table order.
        bool cutMachineRefused = false;
    };

    // One printed line of a slip: its text, the bar codes in it (0-based
    // column of "*data*", data) and the length of the bold label at its start.
    struct SlipLine
    {
        QString text;
        QList<std::pair<int, QString>> codes;
        int boldLength = 0;
    };

    ResultSlips(const TournamentData &data, const MessageCatalogue &catalogue) : m_data(data), m_catalogue(catalogue) {}

    static Offer offer(const TournamentHeader &header);
    Defaults defaults() const;
    // The tables (team events: matches) of the current round marked as paired.
    int pairedCount() const;
    // Added to a table index for its shown number in the current round.
    int tableOffset() const;

    // Checks the typed boxes (first, last, count as typed) against the round.
    Check check(const Options &options, const QString &first, const QString &last, const QString &count) const;

    // The table (match) indices in the order the slips are printed for the
    // shown numbers first..last: table order, or the cut-machine order in
    // which four strips cut from the pages and stacked come out in table
    // order. In table order only indices with both players are listed; in
    // cut-machine order every place is listed (0 never appears).
    QList<int> order(const Options &options) const;
    // The cut-machine places of k slips: place p (0-based) holds the
    // (returned[p])-th slip (0-based) in table order.
    static QList<int> cutMachinePlaces(int k);

    // The printout: an empty line, then the slips, four a page. In
    // cut-machine order a table without both players keeps its place as an
    // empty slip, so the stack stays in table order.
    PrintedDocument print(const Options &options) const;

private:
    QList<SlipLine> slip(const Options &options, int index, const QList<int> &teamTableStarts) const;
    QList<SlipLine> plainSlip(const Options &options, int index, const QList<int> &teamTableStarts) const;
    QList<SlipLine> barCodeSlip(const Options &options, int index) const;
    QString boxHeading() const;
    bool hasBothSides(int index) const;
    int shownNumber(int index) const;
    QList<int> teamTableStarts() const;

    const TournamentData &m_data;
    const MessageCatalogue &m_catalogue;
};

} // namespace scv
