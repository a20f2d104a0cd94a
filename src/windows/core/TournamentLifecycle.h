#pragma once

#include "windows/core/CommandHost.h"

#include <QObject>
#include <QPointer>

namespace scv {

struct ClosingRefusal;
struct Failure;
class CreationWindow;
struct LoadNotices;
class MainWindow;
class RandomSource;
class StatusPanel;
class TournamentListWindow;
class TournamentSession;

// Wires the tournament's life cycle into the main window: the tournament
// list, creation, opening and closing, the status panel, the menu state and
// the preconditions of every command. Commands whose checks pass hand over to
// the CommandHost, where each subsystem registers its windows and routines.
class TournamentLifecycle : public QObject
{
    Q_OBJECT

public:
    TournamentLifecycle(MainWindow &mainWindow, TournamentSession &session, RandomSource &random,
                        QObject *parent = nullptr);
    ~TournamentLifecycle() override;

    CommandHost &host() { return m_host; }
    TournamentListWindow *listWindow() const;
    StatusPanel *statusPanel() const;

    // Shows the tournament list (start-up, after every close).
    void showList();
    // Opens the tournament of code as the list's Enter does.
    void openTournament(const QString &code);
    // Close Tournament.
    void closeTournament();

    // The session's standings hook: brings the standings and the stored
    // points up to date, saving the players when their points changed.
    static void refreshStandings(TournamentSession &session, bool fullStandings);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void installCommands();
    void rememberDataFolder(const QString &folder);
    // What the opening found and put right: capacity, team countries and
    // seats, the table-start file.
    void tellLoadNotices(const LoadNotices &notices);
    void tellOpeningRefused(const Failure &failure);
    // Closing could not save: asks whether to close anyway (No keeps it open).
    bool closeAnyway(const ClosingRefusal &refusal);
    void applyMenus();
    void refreshStatusPanel();
    // After closing was refused: the status panel closed with the windows comes back.
    void showStatusPanelAgain();
    void unloadWindows(const QStringList &names);
    bool refused(const QString &command);
    void simple(const QString &command, const QString &window);
    void showCreation();
    void showSetup();
    // Shows the tournament list, also while a tournament is open.
    void showListWindow();
    void roundPicker(const QString &command, int listingCode, bool fromCompleted);
    // The Special Editor access code: shows or hides the Special Editor item.
    void askSpecialEditorAccess();

    MainWindow &m_main;
    TournamentSession &m_session;
    RandomSource &m_random;
    CommandHost m_host;
    QPointer<TournamentListWindow> m_list;
    QPointer<StatusPanel> m_status;
};

} // namespace scv
