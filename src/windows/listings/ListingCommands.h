#pragma once

#include "common/Result.h"
#include "listings/ListingContext.h"
#include "listings/PlayerLists.h"
#include "listings/Printout.h"

#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>
#include <variant>

class QMdiSubWindow;

namespace scv {

class CommandHost;
class ListingGridWindow;
class ListingWindow;
class MainWindow;
class ProgressReportWindow;
class TournamentSummaryWindow;
class PrinterPreparation;
class RandomSource;
class TournamentSession;
struct Standings;

// The View and Print commands of the player and pre-registration lists, the
// master lists, the reports and summaries, and the copies of listings to
// files. It registers their menu handlers with the main window itself, runs
// each command's checks, builds the listing in the engine and shows it in
// its window or prints it. One per main window; it owns the windows it opens
// and closes them when the session asks for them to be unloaded.
class ListingCommands : public QObject
{
    Q_OBJECT

public:
    struct Hooks
    {
        // Opens the Player Data window at a player (right-click on a name).
        std::function<void(int player)> showPlayerData;
        // The program's one printer preparation (shared with every printout).
        std::function<PrinterPreparation *()> printerPreparation;
        // The moment of a listing, and the locale its date and time are written in.
        std::function<QDateTime()> now;
        QLocale locale = QLocale::system();
        // The random draws of the pod seat order.
        RandomSource *random = nullptr;
        // Opens the event information window (cstaff).
        std::function<void()> showEventInformation;
        // The current standings after the last completed round (the certificate's place), null when none.
        std::function<const Standings *()> currentStandings;
    };

    ListingCommands(MainWindow &mainWindow, TournamentSession &session, QObject *parent = nullptr);
    ~ListingCommands() override;

    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    // Registers the menu handlers with the main window, and with the host the
    // progress report window and the tournament summary routine that the main
    // window's own commands ask for.
    void installCommands(CommandHost &host);

    // The list commands after their checks (View > Players, Pre-registrations).
    void showPlayerList(PlayerList list);
    void showPreRegistrations(PreRegistrationList list);
    // Builds the player list shown ("vis_sp") anew from the tournament, in
    // place and without taking the focus; nothing when none is shown.
    void refreshPlayerList();

    ListingGridWindow *playerListWindow() const;
    ListingGridWindow *masterListWindow() const;
    ListingGridWindow *reportWindow() const;
    TournamentSummaryWindow *summaryWindow() const;
    ProgressReportWindow *progressReportWindow() const;

    // MakeTournamentSummary: shows the summary or prints it, as the request says.
    void makeTournamentSummary();
    void showProgressReport();
    // Perform > Copy pairings (results) to file and Copy standings to file.
    void copyListing();
    void copyStandings();

    // Prints what make builds. Unless the printer comes first, a trial with
    // the default page length decides whether anything prints, so a printout
    // that prints nothing asks for no printer; then the printer is readied
    // and the printout made for its page length. The notice is told either way.
    // afterPrinter, when set, runs once the printer is ready (a question of
    // the printout) and ends the printout when it returns false.
    void print(const std::function<Printout(const ListingContext &)> &make, bool printerFirst = false,
               const std::function<bool()> &afterPrinter = {});

private:
    ListingContext makeContext() const;
    Result<int> preparePrinter();
    void tell(const ListingNotice &notice);
    void installPrintCommands();
    void showMasterList();
    void printMasterList();
    void printTeamMasterList();
    void printCompressedSummary();
    void printCertificates();
    void printTournamentReport();
    void showTournamentReport();
    // The report's grid from the records and the numbers-by-round file as they are now.
    ListingGrid tournamentReportGrid() const;
    // The player list last shown, built from the records as they are now.
    ListingGrid playerListGrid() const;
    // The summary's lines from the records and files as they are now.
    QStringList summaryLines(bool includeLog) const;
    // The summary shown again after a save; none (the refusal told) where
    // the menu would no longer make it.
    std::optional<QStringList> followSummary();
    void saveProgressReport(const QStringList &lines);
    // Asks for the file of a copy (save dialog, then whether HTML); empty when cancelled.
    QString askCopyFile(const QString &proposedName, bool &html);
    bool writeFile(const QString &path, const QStringList &lines);
    QMdiSubWindow *subWindowNamed(const QString &objectName) const;
    // The pairings or results listing a copy takes: the current child when it
    // is one, else the topmost one shown; null when none is shown.
    ListingWindow *shownListing() const;
    bool refused(const QString &command);
    void handle(const QString &command, std::function<void()> run);
    ListingGridWindow *ensurePlayerListWindow();
    ListingGridWindow *addGridWindow(ListingGridWindow *window);
    void showChild(QWidget *widget);
    void openPlayerDataForRow(int row);
    void unload(const QStringList &objectNames);

    MainWindow &m_main;
    TournamentSession &m_session;
    Hooks m_hooks;
    QPointer<ListingGridWindow> m_playerList;
    // What the player list window shows, so that it can be built anew.
    std::variant<PlayerList, PreRegistrationList> m_playerListShown = PlayerList::ByName;
    QPointer<ListingGridWindow> m_masterList;
    QPointer<ListingGridWindow> m_report;
    QPointer<TournamentSummaryWindow> m_summary;
    QPointer<ProgressReportWindow> m_progress;
};

} // namespace scv
