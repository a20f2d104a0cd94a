#include "windows/core/TournamentLifecycle.h"

#include "commands/MenuRules.h"
#include "commands/SpecialEditorAccess.h"
#include "files/SaveMessages.h"
#include "files/TournamentFiles.h"
#include "session/ProgramContext.h"
#include "session/ProgramSettings.h"
#include "session/TournamentSession.h"
#include "standings/StandingsEngine.h"
#include "windows/common/CommandRefusal.h"
#include "windows/common/FormBase.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"
#include "windows/common/WindowsAsked.h"
#include "windows/core/CreationWindow.h"
#include "windows/core/MainWindow.h"
#include "windows/core/SetupWindow.h"
#include "windows/core/StatusPanel.h"
#include "windows/core/TournamentListWindow.h"

#include <QAction>
#include <QApplication>
#include <QLoggingCategory>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <algorithm>

namespace scv {

Q_LOGGING_CATEGORY(lcLifecycle, "scv.lifecycle")

namespace {

QMdiSubWindow *subWindowOf(QWidget *widget)
{
    for (QWidget *w = widget; w != nullptr; w = w->parentWidget()) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w))
            return sub;
    }
    return nullptr;
}

// Whether a child window whose form is named name is shown.
bool isShown(const QMdiArea *area, const QString &name)
{
    const auto subs = area->subWindowList();
    return std::any_of(subs.cbegin(), subs.cend(), [&name](const QMdiSubWindow *sub) {
        return sub->isVisible() && sub->widget() != nullptr && sub->widget()->isVisible() &&
               sub->widget()->objectName() == name;
    });
}

} // namespace

TournamentLifecycle::TournamentLifecycle(MainWindow &mainWindow, TournamentSession &session, RandomSource &random,
                                         QObject *parent)
    : QObject(parent), m_main(mainWindow), m_session(session), m_random(random)
{
    m_main.setSession(&m_session);
    m_main.setTournamentListOpener([this] { showList(); });
    m_main.setOpenCaptionSource([this] { return m_session.data().header.name; });
    MainWindow::ShutdownHooks hooks;
    hooks.saveOpenTournament = [this] {
        // A refusal keeps every window as it was: they go only once the
        // closing's files are written.
        return m_session.closeForExit([this](const ClosingRefusal &r) { return closeAnyway(r); },
                                      [this] {
                                          m_main.unloadWindowsWithTournament();
                                          return true;
                                      });
    };
    m_main.setShutdownHooks(hooks);

    m_session.setStandingsHook(&TournamentLifecycle::refreshStandings);
    // Messages 373, 994 and 1630 carry values of the open tournament.
    m_main.catalogue().setLiveValuesProvider([session = QPointer<TournamentSession>(&m_session)] {
        MessageCatalogue::LiveValues values;
        if (session && session->isOpen()) {
            values.numberingSystemLabel = session->data().header.numberingSystem;
            values.currentRound = session->data().roundStatus.currentRound;
            values.tableOffset = session->data().header.tableOffset;
        }
        return values;
    });
    connect(&m_session, &TournamentSession::dataFolderUsed, this, &TournamentLifecycle::rememberDataFolder);
    connect(&m_session, &TournamentSession::menusChanged, this, &TournamentLifecycle::applyMenus);
    connect(&m_session, &TournamentSession::statusChanged, this, &TournamentLifecycle::refreshStatusPanel);
    connect(&m_session, &TournamentSession::unloadRequested, this, &TournamentLifecycle::unloadWindows);
    // A window that goes with none behind it in front leaves the organiser
    // at the status panel (or, while a window still open hides the panel, at
    // that window), not nowhere.
    m_main.mdiArea()->viewport()->installEventFilter(this);
    installCommands();
    applyMenus();
}

TournamentLifecycle::~TournamentLifecycle()
{
    m_main.catalogue().setLiveValuesProvider({});
}

void TournamentLifecycle::refreshStandings(TournamentSession &session, bool fullStandings)
{
    // The engine itself chooses the full standings or the pairing rank from
    // the tournament's systems, as the session did when it asked.
    Q_UNUSED(fullStandings);
    TournamentData &data = session.mutableData();
    const Standings standings = scv::refreshStandings(data, StandingsRequest::current());
    // The points are saved with the action that changed them. Kept on
    // purpose: an individual tournament's opening writes none (they are
    // computed from the results its files hold at every opening); a team
    // tournament's players file is saved as it always was.
    const bool mustSave = applyStandingsPoints(data, standings);
    if (mustSave && (data.header.teamEvent > 0 || !session.isOpening()))
        (void)session.savePlayers();
}

void TournamentLifecycle::rememberDataFolder(const QString &folder)
{
    ProgramContext remembered = m_main.context();
    // Without a program folder there is no qpndir to keep it in.
    if (remembered.programFolder.isEmpty())
        return;
    remembered.dataFolder = ProgramSettings::defaultDataFolder(folder);
    const Status saved = ProgramSettings::saveDataFolder(remembered);
    if (!saved) {
        // The opening goes on: only the next start falls back to the old folder.
        qCWarning(lcLifecycle) << "data folder not remembered:" << saved.failure().detail;
        m_main.prompter().message(0,
                                  SaveMessages::dataFolderNotRemembered(saved.failure(), remembered.dataFolder,
                                                                        m_main.context().language == 2),
                                  Prompter::Icon::Exclamation);
    }
}

TournamentListWindow *TournamentLifecycle::listWindow() const
{
    return m_list.data();
}

StatusPanel *TournamentLifecycle::statusPanel() const
{
    return m_status.data();
}

void TournamentLifecycle::showList()
{
    if (!m_session.isOpen())
        showListWindow();
}

void TournamentLifecycle::showListWindow()
{
    if (m_list.isNull()) {
        m_list = new TournamentListWindow(m_main);
        connect(m_list, &TournamentListWindow::openRequested, this, &TournamentLifecycle::openTournament);
        // The list is left only through its own buttons: a title bar without
        // minimise, maximise or close buttons.
        QMdiSubWindow *frame =
            m_main.mdiArea()->addSubWindow(m_list, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        const QScreen *screen = m_main.screen();
        TournamentListWindow::placeFrame(*frame, screen != nullptr ? screen->size() : m_main.size(),
                                         m_main.mdiArea()->viewport()->size());
    } else {
        m_list->refreshList();
    }
    m_list->show();
    if (QMdiSubWindow *sub = subWindowOf(m_list))
        sub->show();
}

void TournamentLifecycle::openTournament(const QString &code)
{
    Prompter &prompter = m_main.prompter();
    const MessageCatalogue &catalogue = m_main.catalogue();
    TournamentSession::OpenQuestions questions;
    questions.confirmAlreadyOpen = [&](const QString &nameAndCode) {
        prompter.beep();
        return prompter.message(1039, catalogue.message(1039) + nameAndCode + catalogue.message(1040),
                                Prompter::Icon::Question, Prompter::Buttons::YesNo, {},
                                Prompter::Answer::No) == Prompter::Answer::Yes;
    };
    questions.confirm = [&](int n) {
        // Converting a player file of an older or unknown layout (646) is a
        // warning that defaults to Cancel.
        if (n == 646) {
            prompter.beep();
            return prompter.message(n, catalogue.message(n), Prompter::Icon::Critical, Prompter::Buttons::OkCancel,
                                    catalogue.message(492), Prompter::Answer::Cancel) == Prompter::Answer::Ok;
        }
        return prompter.message(n, catalogue.message(n), Prompter::Icon::Question, Prompter::Buttons::OkCancel, {}) ==
               Prompter::Answer::Ok;
    };
    questions.openDespiteDamagedRecord = [&](const QString &text) {
        prompter.beep();
        return prompter.message(0, text, Prompter::Icon::Exclamation, Prompter::Buttons::YesNo, {},
                                Prompter::Answer::No) == Prompter::Answer::Yes;
    };
    const TournamentSession::OpenResult result = m_session.open(code, questions);
    if (result.outcome == TournamentSession::OpenOutcome::Declined)
        return;
    if (result.outcome == TournamentSession::OpenOutcome::Refused) {
        tellOpeningRefused(result.failure);
        return;
    }
    m_main.applyLanguage();
    m_main.applyMenuCaptions(m_session.data().header.teamEvent >= 1, m_session.data().header.singleElimination);
    applyMenus();
    m_main.refreshCaption();
    m_main.closeInfoWindow();
    if (!m_list.isNull()) {
        if (QMdiSubWindow *sub = subWindowOf(m_list))
            sub->hide();
        m_list->hide();
    }
    if (!result.writesRefused.isEmpty()) {
        m_main.prompter().beep();
        m_main.prompter().message(0, result.writesRefused, Prompter::Icon::Exclamation);
    }
    tellLoadNotices(result.notices);
    refreshStatusPanel();
    if (result.eventInformationIncomplete)
        m_host.showWindow(QStringLiteral("cstaff"));
}

void TournamentLifecycle::tellOpeningRefused(const Failure &f)
{
    Prompter &prompter = m_main.prompter();
    const MessageCatalogue &catalogue = m_main.catalogue();
    // The file concerned follows the message after a blank line.
    const QString detail = f.detail.isEmpty() ? QString() : QStringLiteral("\r\r") + f.detail;
    switch (f.messageNumber) {
    case 446:
        // The second text begins with its own line break.
        prompter.beep();
        prompter.message(446, catalogue.message(446) + catalogue.message(447), Prompter::Icon::Critical,
                         Prompter::Buttons::Ok, catalogue.message(446));
        return;
    case 859:
        prompter.beep();
        prompter.message(859, catalogue.message(859), Prompter::Icon::Critical);
        return;
    case 1039:
        // Another running copy holds the tournament's lock.
        prompter.beep();
        prompter.message(1039,
                         catalogue.message(1039) + f.detail + catalogue.message(1040).section(QLatin1Char('\r'), 0, 0),
                         Prompter::Icon::Exclamation);
        return;
    case LoadFailure::RoundStatusUnreadable:
        prompter.beep();
        prompter.message(f.messageNumber, catalogue.message(f.messageNumber) + detail, Prompter::Icon::Critical);
        return;
    case LoadFailure::PlayersUnreadable:
    case LoadFailure::MatchesUnreadable:
    case LoadFailure::SchedulesUnreadable:
        prompter.beep();
        prompter.message(f.messageNumber, catalogue.message(f.messageNumber) + detail, Prompter::Icon::Critical,
                         Prompter::Buttons::Ok, catalogue.message(453));
        return;
    case LoadFailure::ValueOutOfRange:
        prompter.beep();
        prompter.message(f.messageNumber, SaveMessages::valueOutOfRange(f.detail, m_main.context().language == 2),
                         Prompter::Icon::Critical, Prompter::Buttons::Ok, catalogue.message(453));
        return;
    case 0:
        prompter.message(0, f.detail, Prompter::Icon::Critical);
        return;
    default:
        prompter.message(f.messageNumber, catalogue.message(f.messageNumber) + detail, Prompter::Icon::Exclamation);
    }
}

void TournamentLifecycle::tellLoadNotices(const LoadNotices &notices)
{
    Prompter &prompter = m_main.prompter();
    const MessageCatalogue &catalogue = m_main.catalogue();
    const TournamentData &d = m_session.data();
    if (notices.playersTruncated)
        prompter.message(450,
                         catalogue.message(450) + QLatin1Char('\r') + QString::number(d.header.playerCapacity) +
                             catalogue.message(451),
                         Prompter::Icon::Information);
    const QString country = m_main.context().localSettings.defaultCountry().trimmed();
    if (notices.teamsWithoutCountry + notices.preRegisteredTeamsWithoutCountry > 0 && country.size() > 1) {
        if (prompter.message(1116, catalogue.message(1116) + country + catalogue.message(1117),
                             Prompter::Icon::Question, Prompter::Buttons::YesNo,
                             catalogue.message(1406)) == Prompter::Answer::Yes)
            m_session.fillTeamCountries(country);
        else
            prompter.message(1407, catalogue.message(1407), Prompter::Icon::Information);
    }
    if (notices.teamSeatsRepaired)
        prompter.message(634, catalogue.message(634), Prompter::Icon::Information);
    if (notices.tableStartsMissing) {
        prompter.beep();
        if (d.roundStatus.roundsCompleted < d.roundStatus.currentRound)
            prompter.message(1629, catalogue.message(1629), Prompter::Icon::Critical);
        else
            prompter.message(1630, catalogue.message(1630), Prompter::Icon::Exclamation);
    }
}

void TournamentLifecycle::closeTournament()
{
    if (!m_session.isOpen())
        return;
    // A waiting upload still logs into the tournament: the close follows it.
    if (m_main.holdWhileWorkWaits(QStringLiteral("closeTournament"), [this] { closeTournament(); }))
        return;
    // Every window but the local players list closes with the tournament.
    // Each is asked first, before any closes: one that stays open (its
    // question answered Cancel) keeps the tournament and every window open as
    // they were.
    QList<QMdiSubWindow *> going;
    const auto subs = m_main.mdiArea()->subWindowList();
    for (QMdiSubWindow *sub : subs) {
        QWidget *w = sub->widget();
        if (w == nullptr || (w->objectName() != QStringLiteral("frmLocal2") && w != m_list.data()))
            going.append(sub);
    }
    // What a window would refuse without asking stops the closing before
    // any window asks or saves.
    if (!m_main.windowsPassClosingChecks())
        return;
    // Asked in the order every closing asks; the window that holds the
    // tournament open ends in front.
    const QList<QPointer<QMdiSubWindow>> closing(going.cbegin(), going.cend());
    WindowsAsked asked;
    if (!asked.ask(*m_main.mdiArea(), going))
        return;
    const auto keepOpen = [&asked] { asked.keepOpen(); };
    // The windows save what they hold into the tournament as the closing
    // begins, and go only once the closing's files are written: a refusal
    // keeps the tournament and every window as they were, the status panel
    // included.
    bool windowsWent = false;
    const auto releaseWindows = [&closing, &windowsWent] {
        windowsWent = true;
        for (const QPointer<QMdiSubWindow> &sub : std::as_const(closing)) {
            if (sub.isNull())
                continue;
            // Closed by the program: a window that would leave as its Exit
            // does (showing another window) only goes, and one whose leaving
            // saves what the closing saves leaves that to the closing.
            if (QWidget *w = sub->widget()) {
                w->setProperty("closedByProgram", true);
                w->setProperty("closedForClosing", true);
            }
            if (!sub->close()) {
                if (QWidget *w = sub->widget()) {
                    w->setProperty("closedByProgram", false);
                    w->setProperty("closedForClosing", false);
                }
                return false;
            }
            sub->deleteLater();
        }
        return true;
    };
    if (!m_session.close([this](const ClosingRefusal &r) { return closeAnyway(r); }, releaseWindows)) {
        // Not closed, and the organiser keeps the tournament open: the
        // windows that had gone by then take the status panel with them.
        keepOpen();
        if (windowsWent)
            showStatusPanelAgain();
        m_main.showUnsavedWork();
        return;
    }
    // A window that closed above may have rebuilt the status panel while the
    // tournament was still open: it goes with the tournament.
    refreshStatusPanel();
    m_main.refreshCaption();
    for (const QString &name : m_main.actionNames()) {
        if (QAction *a = m_main.action(name)) {
            a->setVisible(true);
            a->setEnabled(true);
        }
    }
    applyMenus();
    m_main.applyMenuCaptions();
    showList();
    if (const QString notLogged = m_session.takeClosingLogRefusal(); !notLogged.isEmpty()) {
        m_main.prompter().beep();
        m_main.prompter().message(0, notLogged, Prompter::Icon::Exclamation);
    }
}

bool TournamentLifecycle::closeAnyway(const ClosingRefusal &refusal)
{
    Prompter &prompter = m_main.prompter();
    prompter.beep();
    // Left unfinished, the save is made whole by the next opening; nothing
    // more can be saved meanwhile, so the tournament closes.
    if (refusal.unfinishedSave) {
        prompter.message(0, refusal.detail, Prompter::Icon::Critical);
        return true;
    }
    return prompter.message(0,
                            SaveMessages::closeAnyway(refusal, refusal.resultsKeptInRound, refusal.windowsWorkLost,
                                                      m_main.context().language == 2),
                            Prompter::Icon::Critical, Prompter::Buttons::YesNo, {},
                            Prompter::Answer::No) == Prompter::Answer::Yes;
}

void TournamentLifecycle::applyMenus()
{
    const MenuState &state = m_session.menus();
    const auto actionOf = [this](const QString &name) -> QAction * {
        if (QAction *a = m_main.action(name))
            return a;
        if (QMenu *m = m_main.menu(name))
            return m->menuAction();
        return nullptr;
    };
    for (auto it = state.visibility().cbegin(); it != state.visibility().cend(); ++it) {
        if (QAction *a = actionOf(it.key()))
            a->setVisible(it.value());
    }
    for (auto it = state.enabling().cbegin(); it != state.enabling().cend(); ++it) {
        if (QAction *a = actionOf(it.key()))
            a->setEnabled(it.value());
    }
    for (auto it = state.captions().cbegin(); it != state.captions().cend(); ++it) {
        if (QAction *a = actionOf(it.key()); a != nullptr && it.value() > 0)
            a->setText(m_main.catalogue().menuCaption(it.value()));
    }
}

bool TournamentLifecycle::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ChildRemoved && watched == m_main.mdiArea()->viewport()) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                QMdiArea *area = m_main.mdiArea();
                if (!m_session.isOpen() || area->activeSubWindow() != nullptr)
                    return;
                QMdiSubWindow *front = m_status.isNull() ? nullptr : subWindowOf(m_status);
                if (front != nullptr && !front->isVisible())
                    front = nullptr;
                // The panel is hidden behind a window that stays open (a
                // results window whose leaving the disk refused): the window
                // last in front of those still shown takes the front.
                const auto subs = area->subWindowList(QMdiArea::ActivationHistoryOrder);
                for (auto it = subs.crbegin(); front == nullptr && it != subs.crend(); ++it) {
                    if ((*it)->isVisible() && !(*it)->isMinimized())
                        front = *it;
                }
                if (front != nullptr)
                    area->setActiveSubWindow(front);
            },
            Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void TournamentLifecycle::refreshStatusPanel()
{
    if (!m_session.isOpen()) {
        if (!m_status.isNull()) {
            if (QMdiSubWindow *sub = subWindowOf(m_status))
                sub->close();
        }
        return;
    }
    // The window the organiser works in stays in front with its focus: the
    // panel shows what changed behind it (a frame that shows activates
    // itself, and a window coming back in front takes itself for entered
    // anew, so neither is told).
    QMdiArea *area = m_main.mdiArea();
    // A panel closed with the other windows (a command that unloads every
    // window and then stops) is on its way out: a new one takes its place.
    if (!m_status.isNull() && m_status->isClosed())
        m_status.clear();
    QPointer<QMdiSubWindow> front = area->activeSubWindow();
    if (!front.isNull() && (!front->isVisible() || (!m_status.isNull() && front->widget() == m_status)))
        front.clear();
    const QPointer<QWidget> focus = front.isNull() ? nullptr : QApplication::focusWidget();
    if (m_status.isNull()) {
        m_status = new StatusPanel(m_main, m_session);
        m_status->setAttribute(Qt::WA_DeleteOnClose);
        QMdiSubWindow *sub = area->addSubWindow(m_status);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->move(50 / 15, 50 / 15);
    }
    m_status->refresh();
    // Edit > Players hid the panel: it stays hidden while that window is open.
    if (m_status->isHidden() && isShown(area, QStringLiteral("frmSpillere")))
        return;
    if (front.isNull()) {
        // No other window is in front (the tournament list has just gone):
        // the panel is.
        m_status->show();
        if (QMdiSubWindow *sub = subWindowOf(m_status); sub != nullptr && area->activeSubWindow() != sub)
            area->setActiveSubWindow(sub);
        return;
    }
    if (!m_status->isVisible()) {
        const QSignalBlocker unseen(area);
        m_status->show();
        if (!front.isNull())
            area->setActiveSubWindow(front);
    }
    if (!focus.isNull() && focus->isVisible() && QApplication::focusWidget() != focus)
        focus->setFocus();
}

void TournamentLifecycle::showStatusPanelAgain()
{
    // The panel closed with the other windows goes now rather than later, so
    // that a new one takes its place.
    if (!m_status.isNull()) {
        QMdiSubWindow *sub = subWindowOf(m_status);
        if (sub == nullptr || !sub->isVisible())
            delete (sub != nullptr ? static_cast<QWidget *>(sub) : m_status.data());
    }
    refreshStatusPanel();
}

void TournamentLifecycle::unloadWindows(const QStringList &names)
{
    const auto subs = m_main.mdiArea()->subWindowList();
    for (QMdiSubWindow *sub : subs) {
        if (sub->widget() != nullptr && names.contains(sub->widget()->objectName())) {
            // A window that asks before the organiser closes it knows it is the program.
            sub->widget()->setProperty("closedByProgram", true);
            sub->close();
        }
    }
}

bool TournamentLifecycle::refused(const QString &command)
{
    return refuseByCommandRules(command, m_session, m_main.prompter(), m_main.catalogue());
}

void TournamentLifecycle::simple(const QString &command, const QString &window)
{
    m_main.setCommandHandler(command, [this, command, window] {
        if (!refused(command))
            m_host.showWindow(window);
    });
}

void TournamentLifecycle::showCreation()
{
    if (m_list)
        m_list->hide();
    auto *creation = new CreationWindow(m_main, m_random);
    connect(creation, &CreationWindow::created, this, [this] { showList(); });
    connect(creation, &QObject::destroyed, this, [this] {
        if (!m_session.isOpen())
            showList();
    });
    QMdiSubWindow *sub = m_main.mdiArea()->addSubWindow(creation);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    creation->show();
    sub->show();
}

void TournamentLifecycle::showSetup()
{
    if (!m_session.isOpen())
        return;
    const auto subs = m_main.mdiArea()->subWindowList();
    for (QMdiSubWindow *sub : subs) {
        if (sub->widget() != nullptr && sub->widget()->objectName() == QStringLiteral("frmSetup") && !sub->isHidden()) {
            m_main.mdiArea()->setActiveSubWindow(sub);
            return;
        }
    }
    auto *setup = new SetupWindow(m_main, m_session);
    // Closed for good: the form takes its frame along, and the next Setup opens anew.
    setup->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = m_main.mdiArea()->addSubWindow(setup);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    setup->show();
    sub->show();
    // Centred across the main window, near its top.
    sub->move(std::max(0, (m_main.mdiArea()->viewport()->width() - sub->width()) / 2), twips(100));
}

void TournamentLifecycle::askSpecialEditorAccess()
{
    const MessageCatalogue &catalogue = m_main.catalogue();
    Prompter &prompter = m_main.prompter();
    const std::optional<QString> answer = prompter.input(1329, catalogue.message(1329), catalogue.message(1330));
    const auto access = SpecialEditorAccess::fromProgramFolder(m_main.context().programFolder);
    const SpecialEditorAccess::Verdict verdict = access.check(answer.value_or(QString()));
    switch (verdict) {
    case SpecialEditorAccess::Verdict::Empty:
        return;
    case SpecialEditorAccess::Verdict::Granted:
        m_session.setMenuItemVisible(QStringLiteral("mnu_dpe"), true);
        m_session.setMenuItemVisible(QStringLiteral("me6"), true);
        prompter.message(910, catalogue.message(910), Prompter::Icon::Information);
        return;
    case SpecialEditorAccess::Verdict::WrongCode:
        m_session.setMenuItemVisible(QStringLiteral("mnu_dpe"), false);
        m_session.setMenuItemVisible(QStringLiteral("me6"), false);
        break;
    case SpecialEditorAccess::Verdict::WrongForm:
        break;
    }
    prompter.message(946, catalogue.message(946), Prompter::Icon::Exclamation);
}

void TournamentLifecycle::roundPicker(const QString &command, int listingCode, bool fromCompleted)
{
    m_main.setCommandHandler(command, [this, command, listingCode, fromCompleted] {
        if (refused(command))
            return;
        Q_UNUSED(fromCompleted);
        m_session.requests().listingCode = listingCode;
        m_host.showWindow(QStringLiteral("frmWR"));
    });
}

void TournamentLifecycle::installCommands()
{
    m_main.setCommandHandler(QStringLiteral("mnu_cnt"), [this] {
        if (!refused(QStringLiteral("mnu_cnt")))
            showCreation();
    });
    m_main.setCommandHandler(QStringLiteral("mnu_q"), [this] { closeTournament(); });
    m_host.setWindowOpener(QStringLiteral("frmSetup"), [this] { showSetup(); });
    // The players window steps aside for the list when the tournament holds
    // more players than it can; opening from it asks to close this one first.
    m_host.setWindowOpener(QStringLiteral("hovedmenu"), [this] { showListWindow(); });

    const std::pair<const char *, const char *> windows[] = {{"mnu_su", "frmSetup"},
                                                             {"mnu_chtie", "frmTieOpt"},
                                                             {"mnu_cop", "frmOldPin"},
                                                             {"mnu_klokke", "Klokke"},
                                                             {"mnu_kval", "frmKValue"},
                                                             {"mnu_cnt2", "frmCreate2"},
                                                             {"mnu_evch", "multievent"},
                                                             {"mnu_lcl", "frmLocal2"},
                                                             {"mnu_cftd", "frmBackup"},
                                                             {"mnu_clean", "frmClean"},
                                                             {"mnu_judge", "frmJudge2"},
                                                             {"mnu_kampres2", "frmResult2"},
                                                             {"mnu_warn", "frmWarn"},
                                                             {"mnu_chs", "cstaff"},
                                                             {"mnu_pbyp", "frmPbyPod"},
                                                             {"mnu_sap", "frmSeatall"},
                                                             {"mnu_sat", "frmSeatall"},
                                                             {"mnu_ssp", "frmSelect"},
                                                             {"mnu_mqmf", "frmQuenmoor"},
                                                             {"mnu_repair", "frmRepair"},
                                                             {"mnu_clan", "frmClan"},
                                                             {"mnu_progrep", "frmProgReport"},
                                                             {"mnu_search", "search"},
                                                             {"pmnu_ses", "frmREF"},
                                                             {"mnu_stanrange", "frmStanRange"},
                                                             {"pmnu_stanrange", "frmStanRange"}};
    for (const auto &[command, window] : windows)
        simple(QString::fromLatin1(command), QString::fromLatin1(window));

    m_main.setCommandHandler(QStringLiteral("mnu_cstand"), [this] {
        if (refused(QStringLiteral("mnu_cstand")) || !m_host.hasWindow(QStringLiteral("frmComposite")))
            return;
        if (m_list)
            m_list->hide();
        m_host.showWindow(QStringLiteral("frmComposite"));
    });
    m_main.setCommandHandler(QStringLiteral("mnu_pln"), [this] {
        if (refused(QStringLiteral("mnu_pln")) || !m_host.hasWindow(QStringLiteral("frmSpillere")))
            return;
        if (m_status)
            m_status->hide();
        m_host.showWindow(QStringLiteral("frmSpillere"));
    });
    m_main.setCommandHandler(QStringLiteral("mnu_teams"), [this] {
        if (!refused(QStringLiteral("mnu_teams")))
            m_host.showWindow(QStringLiteral("frmTeam3"));
    });
    m_main.setCommandHandler(QStringLiteral("foresp"), [this] {
        if (m_session.isOpen())
            TournamentFiles::countPlayerStatus(m_session.mutableData());
        m_host.showWindow(QStringLiteral("frmInq"));
    });
    m_main.setCommandHandler(QStringLiteral("kamp_res"), [this] {
        if (refused(QStringLiteral("kamp_res")))
            return;
        const TournamentHeader &h = m_session.data().header;
        QString window = QStringLiteral("frmResult");
        if (h.teamEvent == 1)
            window = QStringLiteral("frmResult");
        else if (h.singleElimination || h.tiebreakerSystem > 1)
            window = QStringLiteral("frmResult3");
        else if (h.twoRoleScoring != 0)
            window = QStringLiteral("frmResult4");
        m_host.showWindow(window);
    });
    m_main.setCommandHandler(QStringLiteral("mnu_dpe"), [this] {
        if (!refused(QStringLiteral("mnu_dpe")))
            m_host.showWindow(m_session.data().header.teamEvent != 0 ? QStringLiteral("premiert")
                                                                     : QStringLiteral("premier"));
    });
    m_main.setCommandHandler(QStringLiteral("mnu_pw"), [this] { askSpecialEditorAccess(); });
    m_main.setCommandHandler(QStringLiteral("mnu_freepod"), [this] {
        if (refused(QStringLiteral("mnu_freepod")))
            return;
        TournamentData &d = m_session.mutableData();
        if (d.pods.count() == 0 && d.roundStatus.roundsCompleted > 0 &&
            d.roundStatus.cutRound != d.roundStatus.roundsCompleted) {
            m_main.prompter().beep();
            m_main.prompter().message(851, m_main.catalogue().message(851), Prompter::Icon::Exclamation);
        } else if (d.roundStatus.currentRound == 0 && TournamentFiles::countPlayerStatus(d) == 8) {
            m_host.runRoutine(QStringLiteral("EightPlayerDraftPlayoff"));
            return;
        }
        if (!m_host.hasWindow(QStringLiteral("frmFreepod")))
            return;
        unloadWindows({QStringLiteral("frmRepair")});
        m_host.showWindow(QStringLiteral("frmFreepod"));
    });
    m_main.setCommandHandler(QStringLiteral("mnu_pld"), [this] {
        if (refused(QStringLiteral("mnu_pld")))
            return;
        m_host.runRoutine(QStringLiteral("RequestPreRegistrationImport"));
    });
    m_main.setCommandHandler(QStringLiteral("zrl_file"), [this] {
        const MessageCatalogue &catalogue = m_main.catalogue();
        if (!m_session.isOpen()) {
            m_main.showInfo(catalogue.message(1433) + QStringLiteral("\r\n\r\n") + catalogue.message(521));
            return;
        }
        if (refused(QStringLiteral("zrl_file")))
            return;
        const TournamentHeader &h = m_session.data().header;
        Prompter &prompter = m_main.prompter();
        if (h.sanctioningNumber.length() != 11 && h.sanctioningNumber.length() != 12) {
            prompter.message(55, catalogue.message(55), Prompter::Icon::Information);
            m_host.showWindow(QStringLiteral("cstaff"));
            return;
        }
        bool numeric = false;
        h.country.toDouble(&numeric);
        if (h.country.length() < 2 || numeric) {
            prompter.message(108, catalogue.message(108), Prompter::Icon::Exclamation);
            m_host.showWindow(QStringLiteral("cstaff"));
            return;
        }
        if (refused(QStringLiteral("zrl_file:2")))
            return;
        if (m_session.data().roundStatus.roundsCompleted < h.rounds && !h.singleElimination &&
            prompter.message(48, catalogue.message(48), Prompter::Icon::Question, Prompter::Buttons::OkCancel, {},
                             Prompter::Answer::Cancel) != Prompter::Answer::Ok)
            return;
        m_session.requests().rangeStandings = 0;
        unloadWindows({QStringLiteral("frmStanRange")});
        m_host.showWindow(QStringLiteral("frmZRLFile"));
    });

    // View and Print: round picker commands.
    const std::tuple<const char *, int, bool> pickers[] = {
        {"vis_program1", 1, false}, {"vis_program2", 2, false},    {"mnu_pabt", 3, false},
        {"mnu_pabtn", 4, false},    {"mnu_rbt", 5, true},          {"mnu_rbp", 6, true},
        {"mnu_tdst", 7, false},     {"mnu_tdsp", 8, false},        {"print_program1", 11, false},
        {"pmnu_tdst", 12, false},   {"print_program2", 21, false}, {"pmnu_tdsp", 22, false},
        {"pmnu_pabt", 31, false},   {"pmnu_pabtn", 41, false}};
    for (const auto &[command, code, completed] : pickers)
        roundPicker(QString::fromLatin1(command), code, completed);

    // Standings.
    m_main.setCommandHandler(QStringLiteral("mnu_stilling"), [this] {
        if (refused(QStringLiteral("mnu_stilling")))
            return;
        SessionRequests &r = m_session.requests();
        const TournamentData &d = m_session.data();
        r.amateurStandings =
            d.header.useProFlag == 1 && d.roundStatus.roundsCompleted == d.header.rounds && r.quenmoorMode == -1 ? -1
                                                                                                                 : 0;
        r.provisionalStandings = 0;
        r.listingCode = 1;
        r.rangeStandings = 0;
        unloadWindows({QStringLiteral("frmStanRange")});
        if (r.standingsNotCurrent == 1 && d.header.tiebreakerSystem > 0) {
            m_session.recomputeStandings();
            r.standingsNotCurrent = 0;
        }
        r.groupStandings = 0;
        m_host.runRoutine(QStringLiteral("ShowStandings"));
    });
    m_main.setCommandHandler(QStringLiteral("print_stilling"), [this] {
        if (refused(QStringLiteral("print_stilling")))
            return;
        SessionRequests &r = m_session.requests();
        r.amateurStandings = 0;
        r.rangeStandings = 0;
        unloadWindows({QStringLiteral("frmStanRange")});
        if (r.standingsNotCurrent == 1) {
            m_session.recomputeStandings();
            r.standingsNotCurrent = 0;
        }
        r.groupStandings = 0;
        m_host.runRoutine(m_session.data().header.teamEvent >= 1 ? QStringLiteral("PrintTeamStandings")
                                                                 : QStringLiteral("PrintStandings"));
    });

    // Tournament summary.
    m_main.setCommandHandler(QStringLiteral("vis_ts"), [this] {
        if (refused(QStringLiteral("vis_ts")))
            return;
        const TournamentData &d = m_session.data();
        SessionRequests &r = m_session.requests();
        // A provisional summary leaves the playoff out; the bracket file stays.
        r.summaryWithoutPlayoff = d.roundStatus.roundsCompleted < d.header.rounds;
        if (r.summaryWithoutPlayoff)
            m_main.prompter().message(48, m_main.catalogue().message(48), Prompter::Icon::Information,
                                      Prompter::Buttons::Ok, m_main.catalogue().message(49));
        if (refused(QStringLiteral("vis_ts:2")))
            return;
        if (r.rangeStandings == -1) {
            r.rangeStandings = 0;
            unloadWindows({QStringLiteral("frmStanRange")});
        }
        r.summaryToPrinter = 0;
        m_host.runRoutine(QStringLiteral("MakeTournamentSummary"));
    });
    m_main.setCommandHandler(QStringLiteral("mnu_ts"), [this] {
        if (refused(QStringLiteral("mnu_ts")))
            return;
        const TournamentData &d = m_session.data();
        if (d.roundStatus.roundsCompleted < d.header.rounds) {
            m_main.prompter().beep();
            if (m_main.prompter().message(16, m_main.catalogue().message(16), Prompter::Icon::Information,
                                          Prompter::Buttons::OkCancel,
                                          m_main.catalogue().message(87)) != Prompter::Answer::Ok)
                return;
        }
        if (refused(QStringLiteral("mnu_ts:2")))
            return;
        SessionRequests &r = m_session.requests();
        // Printed before the last round, the summary is provisional as well.
        r.summaryWithoutPlayoff = d.roundStatus.roundsCompleted < d.header.rounds;
        r.rangeStandings = 0;
        unloadWindows({QStringLiteral("frmStanRange")});
        r.summaryToPrinter = -1;
        m_host.runRoutine(QStringLiteral("MakeTournamentSummary"));
    });
}

} // namespace scv
