#pragma once

#include <QString>
#include <functional>

namespace scv {

class MessageCatalogue;
class PrinterPreparation;
class Prompter;
class RandomSource;
class TournamentSession;
struct Standings;

// What the two playoff windows need of the program: the session that owns
// the tournament, the prompter and catalogue, the random source, the
// printer preparation of the bracket printout, the standings last computed,
// the Info window, and a way to show the other playoff window.
struct PlayoffServices
{
    TournamentSession &session;
    Prompter &prompter;
    const MessageCatalogue &catalogue;
    RandomSource &random;
    // The program's printer preparation (one for the run, shared with the
    // other printouts, so the font chosen once serves them all); null or
    // unset: nothing is printed.
    std::function<PrinterPreparation *()> printerPreparation;
    // The current standings after the last completed round; unset or null: computed afresh.
    std::function<const Standings *()> currentStandings;
    std::function<void(const QString &)> showInfo;
    std::function<void()> closeInfo;
    // Shows the pairing window (frmPlayoff) or the results window (frmPlayoff2).
    std::function<void()> showPairingWindow;
    std::function<void()> showResultsWindow;
};

} // namespace scv
