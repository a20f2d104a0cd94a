#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace scv {

class MessageCatalogue;
class Printer;
class Prompter;
class RandomSource;
class TournamentSession;
struct Standings;

// What the two playoff windows need of the program: the session that owns
// the tournament, the prompter and catalogue, the random source, a printer
// for the bracket printout, the standings last computed, the Info window,
// and a way to show the other playoff window.
struct PlayoffServices
{
    TournamentSession &session;
    Prompter &prompter;
    const MessageCatalogue &catalogue;
    RandomSource &random;
    // A printer for one printout; null or unset: nothing is printed.
    std::function<std::unique_ptr<Printer>()> printerFactory;
    // The standings last computed; unset or null: computed afresh.
    std::function<const Standings *()> lastStandings;
    std::function<void(const QString &)> showInfo;
    std::function<void()> closeInfo;
    // Shows the pairing window (frmPlayoff) or the results window (frmPlayoff2).
    std::function<void()> showPairingWindow;
    std::function<void()> showResultsWindow;
};

} // namespace scv
