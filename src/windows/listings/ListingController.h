#pragma once

#include "listings/ListingRequest.h"
#include "listings/PageFrame.h"
#include "listings/RoundPicker.h"
#include "ports/Printer.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QMdiArea;
class QWidget;

namespace scv {

class ListingWindow;
class MainWindow;
class MessageCatalogue;
class PrinterPreparation;
class Prompter;
class RoundPickerWindow;
class TournamentSession;
struct ListingContext;
struct ListingGrid;
struct Standings;

// Runs the round listings: menu commands ask it for a request, it refuses or
// fills the round picker, and the picker's OK runs the listing for the
// picked round: the by-table or by-player window, a printout, the standings
// after an earlier round, or (in coverage mode) the coverage files. Pairing
// and results windows call showListing() or confirmAtOnce() directly. One
// per main window; it owns the picker and the two listing windows.
class ListingController : public QObject
{
    Q_OBJECT

public:
    struct Hooks
    {
        // Opens the Player Data window at a player (right-click on a name).
        std::function<void(int player)> showPlayerData;
        // The program's one printer preparation with the printer it readies,
        // so the font chosen and the paper question are shared with every
        // other printout. Unset (or null): the controller readies a printer
        // of printerFactory itself, once for its lifetime.
        std::function<PrinterPreparation *()> printerPreparation;
        // The printer of the listings when no shared preparation is set
        // (QtPrinter in the program).
        std::function<std::unique_ptr<Printer>()> printerFactory;
        // Requests 77 and 78: show or print the standings the pick names.
        std::function<void(ListingRequest request, const RoundPicker::StandingsPick &pick)> standings;
        // OK in coverage mode: make the coverage files of the round.
        std::function<void(int round)> coverageFiles;
        // The current standings after the last completed round (points of the printed pairings).
        std::function<const Standings *()> currentStandings;
        // The time of day for printed headers (system format when unset).
        std::function<QString()> timeText;
    };

    ListingController(TournamentSession &session, const MessageCatalogue &catalogue, Prompter &prompter,
                      QMdiArea *mdiArea, QObject *parent = nullptr);
    ~ListingController() override;

    // Replacing the hooks drops a printer made by the previous factory.
    void setHooks(Hooks hooks);

    // The menu items (object names) and the request each one makes.
    static const std::vector<std::pair<QString, ListingRequest>> &menuCommands();
    // Registers the View and Print items of the round listings with the main
    // window: the command's checks, then the round picker (or the refusal of
    // the listing itself).
    void installCommands(MainWindow &mainWindow);

    // A menu command: refuses with its message when the request cannot be
    // listed, otherwise fills and shows the round picker.
    void request(ListingRequest request);
    // An automatic requester (pairing or results window): lists the top round
    // at once without showing the picker.
    void confirmAtOnce(ListingRequest request);
    // The coverage window's Make files: coverage mode on, the picker filled
    // with every paired round, newest first; its OK makes the coverage files
    // of the picked round (Hooks::coverageFiles), its Cancel ends the mode.
    void requestCoverageRound();
    // The picker's OK: runs request for the line at selectedIndex.
    void run(ListingRequest request, int selectedIndex);
    // Shows the listing of a round on screen (requests 1, 2, 5, 6, 7, 8).
    void showListing(ListingRequest request, int round);
    // The grid of a listing on screen from the records as they are now; none
    // for a request that is not one.
    std::optional<ListingGrid> listingGrid(ListingRequest request, int round) const;
    // The picker's lines for request (the coverage mode's every paired
    // round), from the records as they are now; none where it lists nothing.
    std::optional<QStringList> pickerLines(ListingRequest request) const;
    // Prints the pairings of a round (requests 11, 12, 21, 22). False when
    // cancelled or failed (a failure has been shown).
    bool printListing(ListingRequest request, int round);

    RoundPickerWindow *picker() const;
    ListingWindow *byTableWindow() const;
    ListingWindow *byPlayerWindow() const;

private:
    ListingContext makeContext() const;
    RoundPickerWindow *ensurePicker();
    ListingWindow *ensureWindow(bool byTable);
    void showChild(QWidget *widget, bool focus);
    void hideChild(QWidget *widget);
    void closeChild(QWidget *widget);
    void closePicker();
    void runStandings(ListingRequest request, int selectedIndex);
    PrinterPreparation *printerPreparation();
    void unload(const QStringList &objectNames);

    TournamentSession &m_session;
    const MessageCatalogue &m_catalogue;
    Prompter &m_prompter;
    QPointer<QMdiArea> m_mdiArea;
    Hooks m_hooks;
    QPointer<RoundPickerWindow> m_picker;
    QPointer<ListingWindow> m_byTable;
    QPointer<ListingWindow> m_byPlayer;
    // Without a shared preparation: the listings' own printer, kept with its
    // preparation (remembered font, paper checked once) while the controller lives.
    std::unique_ptr<Printer> m_ownPrinter;
    std::unique_ptr<PrinterPreparation> m_ownPreparation;
};

} // namespace scv
