#pragma once

#include "listings/ListingRequest.h"
#include "listings/RoundPicker.h"
#include "standings/Standings.h"
#include "windows/common/Prompter.h"
#include "windows/standings/StandingsWindow.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

namespace scv {

class Clipboard;
class ClipboardCopy;
class CommandHost;
class MainWindow;
class Printer;
class PrinterPreparation;
class TournamentSession;

// The standings side of the main window: the routines "ShowStandings",
// "PrintStandings" and "PrintTeamStandings" of the command host, the special
// standings menu items, the standings after a picked round, the windows
// "frmStanRange" (a range of rounds), "frmTieOpt" (tiebreaker options) and
// the tiebreaker calculations "frmTie1" and "frmTie2", and the program's one
// copy command (mnu_copyc). It owns the standings window, the printer and its
// preparation, and the standings of the last earlier-round or range request,
// which count only while their window is open. Shown and printed standings are
// copies: start points added for a view never reach the players' or teams' records.
//
// No meta-object on purpose: it has no signals or slots, and keeping it out of the
// module's moc unit keeps the standings window linkable without the main window.
class StandingsCommands : public QObject
{
public:
    StandingsCommands(MainWindow &mainWindow, TournamentSession &session, CommandHost &host);
    ~StandingsCommands() override;

    // Ports; the program uses the system clipboard and the default printer.
    void setPrinter(std::unique_ptr<Printer> printer);
    void setClipboard(std::unique_ptr<Clipboard> clipboard);
    // The Player Data window at a player or team (right-click on a name).
    void setPlayerDataOpener(std::function<void(int number)> opener) { m_playerDataOpener = std::move(opener); }
    // The tiebreaker calculation windows (double-click on a row).
    void setTiebreakerOpener(std::function<void(int number, bool winPercentage)> opener)
    {
        m_tiebreakerOpener = std::move(opener);
    }

    // Fills and shows the standings window as the session's request flags ask.
    void showStandings();
    // The printouts; a cancelled print dialog ends them without a message.
    void printStandings();
    void printTeamStandings();
    // The round picker's OK for requests 77 and 78 (the flags are already set).
    void runPickedStandings(ListingRequest request, const RoundPicker::StandingsPick &pick);
    // Standings of a round range computed elsewhere, for the next show or print
    // (the standings after a picked round are remembered the same way).
    void rememberRange(int firstRound, int lastRound, const Standings &standings);
    // Ctrl+C: copies the active child window's selection.
    void copyActiveControl();

    // The round-range window; Display and Print show or print rounds first..last
    // alone, closing it brings back the current standings.
    void showRangeWindow();
    void showRangeStandings(int firstRound, int lastRound);
    void printRangeStandings(int firstRound, int lastRound);
    // The tiebreaker calculation of a player or team for the standings shown.
    void showTiebreakers(int number, bool winPercentage);
    void showTiebreakerOptions();

    // The standings the listings, the certificate and the playoff read: the
    // current standings after the last completed round, whatever standings
    // window is open (start points are not added); null when none.
    const Standings *currentStandings();
    StandingsWindow *window() const { return m_window.data(); }
    PrinterPreparation &printerPreparation();

private:
    void installCommands();
    bool refused(const QString &command);
    // The standings a view or printout starts from, before start points.
    Standings baseStandings(bool provisional) const;
    // The standings of a view of the window computed from the records as
    // they are now, as the command that opened it computes them; nullopt
    // when there are none to compute (a team tournament without teams).
    std::optional<Standings> standingsOf(const StandingsWindow::View &view);
    // A Yes/No question; byDefault is the answer Enter gives.
    bool askYesNo(int number, const QString &text, const QString &title = {},
                  Prompter::Answer byDefault = Prompter::Answer::Yes);
    void printPages(const QList<QStringList> &pages);
    void computeRange(int firstRound, int lastRound);
    void closeRange();
    // Brings an open child window of that object name to the front.
    bool raiseOpen(const QString &objectName);
    void addChild(QWidget *window);

    MainWindow &m_main;
    TournamentSession &m_session;
    CommandHost &m_host;
    std::unique_ptr<Printer> m_printer;
    std::unique_ptr<PrinterPreparation> m_preparation;
    std::unique_ptr<Clipboard> m_clipboard;
    std::unique_ptr<ClipboardCopy> m_copy;
    std::function<void(int)> m_playerDataOpener;
    std::function<void(int, bool)> m_tiebreakerOpener;
    QPointer<StandingsWindow> m_window;
    Standings m_last;
    bool m_lastValid = false;
    Standings m_current; // the current standings last handed out
    int m_lastRound = 0; // the round of the last earlier-round standings
    int m_rangeFirst = 0;
    int m_rangeLast = 0;
};

} // namespace scv
