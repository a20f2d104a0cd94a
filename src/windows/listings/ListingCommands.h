#pragma once

#include "listings/ListingContext.h"
#include "listings/PlayerLists.h"

#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <functional>

namespace scv {

class ListingGridWindow;
class MainWindow;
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
    };

    ListingCommands(MainWindow &mainWindow, TournamentSession &session, QObject *parent = nullptr);
    ~ListingCommands() override;

    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    // Registers the menu handlers with the main window.
    void installCommands();

    // The list commands after their checks (View > Players, Pre-registrations).
    void showPlayerList(PlayerList list);
    void showPreRegistrations(PreRegistrationList list);

    ListingGridWindow *playerListWindow() const;

private:
    ListingContext makeContext() const;
    bool refused(const QString &command);
    void handle(const QString &command, std::function<void()> run);
    ListingGridWindow *ensurePlayerListWindow();
    void showChild(QWidget *widget);
    void openPlayerDataForRow(int row);
    void unload(const QStringList &objectNames);

    MainWindow &m_main;
    TournamentSession &m_session;
    Hooks m_hooks;
    QPointer<ListingGridWindow> m_playerList;
};

} // namespace scv
