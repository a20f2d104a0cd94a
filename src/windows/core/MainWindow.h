#pragma once

#include "catalogue/MessageCatalogue.h"
#include "session/TournamentSession.h"
#include "windows/common/WindowsAsked.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

class QAction;
class QTranslator;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace scv {

class ActionDispatch;
class FormBase;
class InfoWindow;
class Prompter;
struct ProgramContext;

// The program's main window (object name "h1"): the whole menu bar, the MDI
// area that holds every child form, the message catalogue in the interface
// language and the shared Info window. Every menu item is a QAction named as
// designed ("mnu_cnt", "rme(3)"); its command is whatever handler was
// registered for that name. The window owns no tournament: the session is
// set from outside and may be null.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // What shutting down needs of the open tournament; called only while a
    // tournament is open, after every window agreed to close and before any
    // has closed.
    struct ShutdownHooks
    {
        // Exit and the close box: the windows save what they hold into the
        // tournament, which saves players, schedules, header and round
        // status with it; only then the windows go
        // (unloadWindowsWithTournament) and the open marker is deleted (no
        // log line). False: not saved, and the organiser keeps the
        // tournament (and the program) open with every window as it was.
        std::function<bool()> saveOpenTournament;
    };

    MainWindow(ProgramContext &context, Prompter &prompter, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Every menu item and separator by object name; null when unknown.
    QAction *action(const QString &objectName) const;
    // Every menu and submenu by object name ("mnu_file", "mnu_vplayers").
    QMenu *menu(const QString &objectName) const;
    // Object names of all menu items and separators, in menu order.
    QStringList actionNames() const;

    // The command run when the item is clicked. Without a handler a command
    // refuses with message 1 while no tournament is open, else does nothing.
    void setCommandHandler(const QString &objectName, std::function<void()> handler);
    bool hasCommandHandler(const QString &objectName) const;
    // Runs the item's command as a click would, as one organiser action.
    void runCommand(const QString &objectName);
    // Runs one organiser action (a command, a button, a key) in its unit
    // (ActionDispatch, ActionUnit): what it saves is on disk before anything
    // of it is told or a window lets go, and written when it returns, all or
    // none; when the disk refuses, the reason is told once and every window
    // shows the records as the files hold them. An action begun inside
    // another is part of it.
    void runAction(const std::function<void()> &action);
    // Makes the action dispatch of the session the program's: every click,
    // key and close (ActionApplication), every prompt and every form's close
    // go through it, also after the session changes.
    void installActionDispatch();

    void setSession(TournamentSession *session);
    TournamentSession *session() const { return m_session; }
    bool isTournamentOpen() const;

    // Shows the tournament list; start-up and a double-click on the empty
    // area call it.
    void setTournamentListOpener(std::function<void()> opener);
    void openTournamentList();

    void setShutdownHooks(ShutdownHooks hooks);
    // Asked before the program closes (Exit or the close box), before any
    // window closes, while a window holds unsaved work; false keeps the
    // program open and asks no further. Asked in the order added.
    void addCloseQuestion(std::function<bool()> ask) { m_closeQuestions.append(std::move(ask)); }
    // The caption while a tournament is open (its name); the program title otherwise.
    void setOpenCaptionSource(std::function<QString()> source);
    void refreshCaption();

    QMdiArea *mdiArea() const { return m_mdiArea; }
    Prompter &prompter() { return m_prompter; }
    ProgramContext &context() { return m_context; }
    MessageCatalogue &catalogue() { return m_catalogue; }

    // A refused command: optional beep, then one catalogue message with OK.
    void refuse(int messageNumber, bool beepFirst, bool exclamation = false);

    // Puts the interface language of the context into the catalogue (any
    // value but 2 becomes 1).
    void applyLanguage();
    // Writes the catalogue captions of the current language into the menus;
    // a few items name what they do in a team or single-elimination tournament.
    void applyMenuCaptions(bool teamEvent = false, bool singleElimination = false);
    // Hides the Special Editor items and the access item, as after start-up
    // and after every close.
    void hideSpecialEditorItems();

    // The Info window, loaded and shown at the top right when not yet there.
    InfoWindow *infoWindow();
    void showInfo(const QString &text);
    // Unloads the Info window when it is loaded.
    void closeInfoWindow();
    bool isInfoWindowLoaded() const { return !m_infoWindow.isNull(); }

    // Unloads every window but the main window (child forms, the hidden ones
    // included), each closed once.
    void unloadOtherWindows();
    // The same for a command that works on the tournament with every other
    // window gone (Update Pro Flags by File): every window is asked first,
    // before any closes (a question answered Cancel keeps them all), and a
    // window whose save the disk refused stays. True when every window went.
    [[nodiscard]] bool closeOtherWindows();
    // Runs every child form's closing checks (FormBase::passesClosingChecks)
    // before a command that closes them asks any: false at the first that
    // stops, that window then in front.
    [[nodiscard]] bool windowsPassClosingChecks();
    // After a closing the disk refused (and not done anyway): the window
    // holding unsaved work comes to the front, the one in front last when
    // there are several; the window in front stays when it holds some.
    void showUnsavedWork();
    // The same once the closing tournament's files are written: a window
    // that would save what the closing saved (a results window's round)
    // leaves it to the closing.
    void unloadWindowsWithTournament();
    // True while the program itself closes the child windows (Exit, closing
    // the main window): windows then close without asking.
    bool isUnloadingWindows() const { return m_unloadingWindows; }
    // File > Exit: saves an open tournament, unloads everything and closes.
    void exitProgram();
    // Ends a start-up the user stopped: unloads everything and closes without
    // touching any file, since another instance owns them.
    void abandonStartUp();
    // True from the moment the program ends (Exit, or the main window closes):
    // the child windows then close without refusing.
    bool isClosing() const { return m_closing; }

    // Work that waits in a local event loop (the report upload) and then
    // still needs the open tournament: while one lives, Exit, Close
    // Tournament and the close box are held and done, in the order asked,
    // once the work has ended; each held command is answered with heldNotice.
    // What the action saved before the work is written first.
    class WaitingWork
    {
    public:
        WaitingWork(MainWindow &window, QString heldNotice);
        ~WaitingWork();
        WaitingWork(const WaitingWork &) = delete;
        WaitingWork &operator=(const WaitingWork &) = delete;

        // False when the files the action saved before the work were
        // refused (told already, the records back as the files hold them):
        // the work rests on them and does not go on.
        bool settled() const { return m_settled; }

    private:
        QPointer<MainWindow> m_window;
        bool m_settled = true;
    };
    bool isWorkWaiting() const { return m_waitingWork > 0; }
    // While work waits: keeps command (once per key) for its end, tells the
    // organiser so (the waiting work's notice) and returns true; otherwise
    // returns false and the caller goes on at once.
    bool holdWhileWorkWaits(const QString &key, std::function<void()> command);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A failed write of an action's files: the reason, once.
    void tellNotSaved(const Failure &failure);
    void buildMenus();
    void fillWindowList();
    void showLegalNotice();
    void keepInsideWorkArea(QMdiSubWindow *frame) const;
    // The close questions, in order; false at the first that keeps the program open.
    bool closeQuestionsAgree();
    // Every child form is asked whether it may close, before any closes
    // (FormBase::mayClose); false at the first that stays, and every form
    // asked keeps its window.
    bool windowsAgree();
    // The forms asked by windowsAgree() stay after all.
    void keepWindowsOpen();

    ProgramContext &m_context;
    QList<std::function<bool()>> m_closeQuestions;
    Prompter &m_prompter;
    MessageCatalogue m_catalogue;
    QMdiArea *m_mdiArea = nullptr;
    QPointer<TournamentSession> m_session;
    std::unique_ptr<ActionDispatch> m_dispatch;
    bool m_dispatchInstalled = false;
    QHash<QString, QAction *> m_actions;
    QHash<QString, QMenu *> m_menus;
    QStringList m_actionOrder;
    QHash<QString, std::function<void()>> m_handlers;
    std::function<void()> m_listOpener;
    std::function<QString()> m_openCaption;
    ShutdownHooks m_shutdownHooks;
    QPointer<InfoWindow> m_infoWindow;
    QPointer<QMdiSubWindow> m_infoOwner;        // the form whose help the Info window shows
    std::unique_ptr<QTranslator> m_systemTexts; // Qt's own dialog texts while Japanese is in use
    QList<QAction *> m_windowListActions;
    bool m_closing = false;
    WindowsAsked m_askedForms; // the forms windowsAgree() asked
    bool m_unloadingWindows = false;
    bool m_startUpAbandoned = false;
    int m_waitingWork = 0;
    QString m_heldNotice; // told when a command is held
    QList<QPair<QString, std::function<void()>>> m_heldCommands;
    // Exit saves and releases the tournament before the main window closes;
    // the close still owes the organiser's settings to a tournament that was open.
    bool m_tournamentOpenAtExit = false;
};

} // namespace scv
