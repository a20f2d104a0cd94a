#include "windows/core/MainWindow.h"

#include "catalogue/MenuCaptionMap.h"
#include "session/ChangeTransaction.h"
#include "session/ProgramContext.h"
#include "session/ProgramSettings.h"
#include "session/TournamentSession.h"
#include "windows/common/ActionDispatch.h"
#include "windows/common/BusyCursor.h"
#include "windows/common/CaptionRoom.h"
#include "windows/common/FormBase.h"
#include "windows/common/FormFonts.h"
#include "windows/common/InfoWindow.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"
#include "windows/core/MenuKeysFirst.h"
#include "windows/core/MenuTree.h"

#include <QAction>
#include <QApplication>
#include <QChildEvent>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTranslator>
#include <algorithm>
#include <utility>

namespace scv {

Q_LOGGING_CATEGORY(lcMainWindow, "scv.mainwindow")

namespace {

// Marks a child frame whose form already took the Japanese fonts.
constexpr const char *FormFontsApplied = "scvFormFontsApplied";

const QString WindowListMarker = QStringLiteral("scvWindowList");

} // namespace

MainWindow::MainWindow(ProgramContext &context, Prompter &prompter, QWidget *parent)
    : QMainWindow(parent), m_context(context), m_prompter(prompter)
{
    setObjectName(QStringLiteral("h1"));
    setWindowTitle(m_context.versionText);
    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName(QStringLiteral("mdiArea"));
    m_mdiArea->viewport()->installEventFilter(this);
    // A form larger than the work area can still be scrolled into view.
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdiArea);
    m_catalogue.setLanguage(m_context.language);
    buildMenus();
    // A menu key pressed in a text box reaches its menu item.
    new MenuKeysFirst(*this);

    setCommandHandler(QStringLiteral("mnu_exit"), [this] { exitProgram(); });
    setCommandHandler(QStringLiteral("om"), [this] { showLegalNotice(); });
}

MainWindow::~MainWindow() = default;

void MainWindow::buildMenus()
{
    for (const MenuEntry &entry : mainMenuTree()) {
        const QString name = QString::fromLatin1(entry.objectName);
        const QString caption = QString::fromLatin1(entry.caption);
        QMenu *holder = entry.parent ? m_menus.value(QString::fromLatin1(entry.parent)) : nullptr;
        Q_ASSERT(entry.parent == nullptr || holder != nullptr);
        switch (entry.kind) {
        case MenuEntry::Kind::Menu:
        case MenuEntry::Kind::Submenu: {
            QMenu *menu = holder ? holder->addMenu(caption) : menuBar()->addMenu(caption);
            menu->setObjectName(name);
            menu->menuAction()->setObjectName(name);
            m_menus.insert(name, menu);
            break;
        }
        case MenuEntry::Kind::Separator: {
            QAction *separator = holder->addSeparator();
            separator->setObjectName(name);
            separator->setText(caption);
            m_actions.insert(name, separator);
            m_actionOrder.append(name);
            break;
        }
        case MenuEntry::Kind::Item: {
            QAction *item = holder->addAction(caption);
            item->setObjectName(name);
            if (entry.shortcut[0] != '\0')
                item->setShortcut(QKeySequence(QString::fromLatin1(entry.shortcut)));
            connect(item, &QAction::triggered, this, [this, name] { runCommand(name); });
            m_actions.insert(name, item);
            m_actionOrder.append(name);
            break;
        }
        }
    }
    // The File menu lists the open child windows below its last item.
    QMenu *file = m_menus.value(QStringLiteral("mnu_file"));
    connect(file, &QMenu::aboutToShow, this, &MainWindow::fillWindowList);
}

void MainWindow::fillWindowList()
{
    QMenu *file = m_menus.value(QStringLiteral("mnu_file"));
    for (QAction *entry : std::as_const(m_windowListActions)) {
        file->removeAction(entry);
        entry->deleteLater();
    }
    m_windowListActions.clear();
    const QList<QMdiSubWindow *> windows = m_mdiArea->subWindowList();
    bool first = true;
    for (QMdiSubWindow *window : windows) {
        if (!window->isVisible())
            continue;
        if (first) {
            QAction *separator = file->addSeparator();
            separator->setProperty(WindowListMarker.toLatin1().constData(), true);
            m_windowListActions.append(separator);
            first = false;
        }
        QAction *entry = file->addAction(window->windowTitle());
        entry->setCheckable(true);
        entry->setChecked(window == m_mdiArea->activeSubWindow());
        connect(entry, &QAction::triggered, this, [this, guard = QPointer<QMdiSubWindow>(window)] {
            if (guard)
                m_mdiArea->setActiveSubWindow(guard);
        });
        m_windowListActions.append(entry);
    }
}

QAction *MainWindow::action(const QString &objectName) const
{
    return m_actions.value(objectName);
}

QMenu *MainWindow::menu(const QString &objectName) const
{
    return m_menus.value(objectName);
}

QStringList MainWindow::actionNames() const
{
    return m_actionOrder;
}

void MainWindow::setCommandHandler(const QString &objectName, std::function<void()> handler)
{
    Q_ASSERT_X(m_actions.contains(objectName), "setCommandHandler", qPrintable(objectName));
    m_handlers.insert(objectName, std::move(handler));
}

bool MainWindow::hasCommandHandler(const QString &objectName) const
{
    return m_handlers.contains(objectName);
}

void MainWindow::runCommand(const QString &objectName)
{
    const auto handler = m_handlers.constFind(objectName);
    if (handler != m_handlers.constEnd() && *handler) {
        // Copy first: a handler may replace itself while it runs.
        const std::function<void()> command = *handler;
        runAction(command);
        return;
    }
    if (!isTournamentOpen())
        refuse(1, true);
}

void MainWindow::runAction(const std::function<void()> &action)
{
    if (m_session.isNull() || !m_dispatch) {
        action();
        return;
    }
    m_dispatch->run(action);
}

void MainWindow::installActionDispatch()
{
    m_dispatchInstalled = true;
    if (m_dispatch)
        m_dispatch->install();
}

void MainWindow::tellNotSaved(const Failure &failure)
{
    m_prompter.beep();
    if (failure.messageNumber == 0)
        m_prompter.message(
            0, ChangeTransaction::notSavedText(failure, m_catalogue.language() == MessageCatalogue::Japanese),
            Prompter::Icon::Critical);
    else
        m_prompter.message(failure.messageNumber, m_catalogue.message(failure.messageNumber),
                           Prompter::Icon::Exclamation);
}

void MainWindow::setSession(TournamentSession *session)
{
    m_session = session;
    const bool installed = m_dispatchInstalled;
    m_dispatch.reset();
    if (session != nullptr) {
        m_dispatch = std::make_unique<ActionDispatch>(*session, m_prompter, m_catalogue);
        if (installed)
            m_dispatch->install();
    }
    refreshCaption();
}

bool MainWindow::isTournamentOpen() const
{
    return m_session && m_session->isOpen();
}

void MainWindow::setTournamentListOpener(std::function<void()> opener)
{
    m_listOpener = std::move(opener);
}

void MainWindow::openTournamentList()
{
    if (m_listOpener)
        m_listOpener();
}

void MainWindow::setShutdownHooks(ShutdownHooks hooks)
{
    m_shutdownHooks = std::move(hooks);
}

void MainWindow::setOpenCaptionSource(std::function<QString()> source)
{
    m_openCaption = std::move(source);
    refreshCaption();
}

void MainWindow::refreshCaption()
{
    QString caption = m_context.versionText;
    if (isTournamentOpen() && m_openCaption)
        caption = m_openCaption();
    if (windowTitle() != caption)
        setWindowTitle(caption);
}

void MainWindow::refuse(int messageNumber, bool beepFirst, bool exclamation)
{
    if (beepFirst)
        m_prompter.beep();
    m_prompter.message(messageNumber, m_catalogue.message(messageNumber),
                       exclamation ? Prompter::Icon::Exclamation : Prompter::Icon::Information);
}

void MainWindow::applyLanguage()
{
    if (m_context.language != MessageCatalogue::Japanese)
        m_context.language = MessageCatalogue::English;
    m_catalogue.setLanguage(m_context.language);
    m_catalogue.setJapaneseFonts(m_context.japaneseFonts);
    m_catalogue.applyLanguage();
    // The header writer fills empty fields with the language's texts.
    if (m_session != nullptr) {
        HeaderDefaults defaults = m_session->files().headerDefaults();
        defaults.toBeEntered = m_catalogue.message(1341);
        defaults.numberingLabel = m_catalogue.message(44);
        defaults.no = m_catalogue.message(179);
        m_session->setHeaderDefaults(defaults);
    }

    // The buttons and labels of the system's own dialogs (OK, Cancel, Yes, No,
    // the file and print dialogs) follow the interface language too.
    const bool japanese = m_context.language == MessageCatalogue::Japanese;
    if (japanese && !m_systemTexts) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
            QCoreApplication::installTranslator(translator.get()))
            m_systemTexts = std::move(translator);
    } else if (!japanese && m_systemTexts) {
        QCoreApplication::removeTranslator(m_systemTexts.get());
        m_systemTexts.reset();
    }
}

void MainWindow::applyMenuCaptions(bool teamEvent, bool singleElimination)
{
    const QList<MenuCaptionMap::ItemCaption> captions =
        MenuCaptionMap::captions(m_catalogue, teamEvent, singleElimination);
    for (const MenuCaptionMap::ItemCaption &item : captions) {
        if (QAction *entry = action(item.objectName))
            entry->setText(item.caption);
        else if (QMenu *holder = menu(item.objectName))
            holder->setTitle(item.caption);
    }
}

void MainWindow::hideSpecialEditorItems()
{
    for (const char *name : {"mnu_dpe", "me6", "mnu_pw"}) {
        if (QAction *item = action(QString::fromLatin1(name)))
            item->setVisible(false);
    }
}

InfoWindow *MainWindow::infoWindow()
{
    if (m_infoWindow)
        return m_infoWindow;
    auto *info = new InfoWindow(m_context);
    QMdiSubWindow *frame =
        m_mdiArea->addSubWindow(info, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setObjectName(QStringLiteral("frmInfoFrame"));
    frame->resize(twips(InfoWindow::WidthTwips), twips(InfoWindow::HeightTwips));
    const int left = m_mdiArea->viewport()->width() - frame->width() - twips(InfoWindow::RightMarginTwips);
    frame->move(qMax(0, left), twips(InfoWindow::TopTwips));
    frame->show();
    m_infoWindow = info;
    return info;
}

void MainWindow::showInfo(const QString &text)
{
    // The help belongs to the form that asked for it and goes when that form does.
    QMdiSubWindow *asking = m_mdiArea->currentSubWindow();
    InfoWindow *info = infoWindow();
    if (asking != nullptr && asking->widget() != info)
        m_infoOwner = asking;
    info->setText(text);
}

void MainWindow::closeInfoWindow()
{
    if (!m_infoWindow)
        return;
    QWidget *frame = m_infoWindow->parentWidget();
    (frame ? frame : m_infoWindow.data())->close();
}

void MainWindow::unloadOtherWindows()
{
    const QScopedValueRollback<bool> unloading(m_unloadingWindows, true);
    // Hidden child forms count as loaded windows too. Each window is closed
    // once: one that stays (its save refused) is not asked to save again,
    // and one that a closing window opened is closed in turn.
    QList<QPointer<QMdiSubWindow>> closed;
    for (bool more = true; more;) {
        more = false;
        const QList<QMdiSubWindow *> windows = m_mdiArea->subWindowList();
        for (QMdiSubWindow *window : windows) {
            if (closed.contains(window))
                continue;
            closed.append(window);
            more = true;
            window->close();
        }
    }
    const QWidgetList topLevels = QApplication::topLevelWidgets();
    for (QWidget *widget : topLevels) {
        if (widget != this && widget->isWindow() && widget->parentWidget() == this)
            widget->close();
    }
}

bool MainWindow::closeOtherWindows()
{
    if (!windowsAgree())
        return false;
    unloadOtherWindows();
    // A window whose save the disk refused stays with what it holds (the
    // refusal is told when the action returns), and so do the windows after it.
    const auto subs = m_mdiArea->subWindowList();
    return std::none_of(subs.cbegin(), subs.cend(), [](const QMdiSubWindow *sub) {
        const auto *form = qobject_cast<const FormBase *>(sub->widget());
        return form != nullptr ? !form->isClosed() : sub->isVisible();
    });
}

void MainWindow::showUnsavedWork()
{
    // The window in front may be one a held command left there (the report
    // window whose upload it waited for), where the next Enter would upload
    // again rather than reach the work the refusal left unsaved.
    const auto subs = m_mdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = subs.crbegin(); it != subs.crend(); ++it) {
        const auto *form = qobject_cast<const FormBase *>((*it)->widget());
        if (form == nullptr || !(*it)->isVisible() || (*it)->isMinimized() || !form->holdsUnsavedWork())
            continue;
        if (m_mdiArea->activeSubWindow() != *it)
            m_mdiArea->setActiveSubWindow(*it);
        return;
    }
}

void MainWindow::unloadWindowsWithTournament()
{
    const auto subs = m_mdiArea->subWindowList();
    for (QMdiSubWindow *sub : subs) {
        if (QWidget *w = sub->widget())
            w->setProperty("closedForClosing", true);
    }
    unloadOtherWindows();
}

MainWindow::WaitingWork::WaitingWork(MainWindow &window, QString heldNotice) : m_window(&window)
{
    ++window.m_waitingWork;
    window.m_heldNotice = std::move(heldNotice);
    // Other actions run while the work waits: what this one saved so far is
    // written now, and each of them writes its own files.
    if (!window.m_session.isNull()) {
        if (const Status written = window.m_session->settleAction(); !written) {
            m_settled = false;
            window.tellNotSaved(written.failure());
        }
    }
}

MainWindow::WaitingWork::~WaitingWork()
{
    if (m_window.isNull() || --m_window->m_waitingWork > 0 || m_window->m_heldCommands.isEmpty())
        return;
    // The work's caller still runs: the held commands follow once it has
    // returned, each as the organiser's action it is (its files one unit, a
    // refusal told once and the windows kept as they were).
    QMetaObject::invokeMethod(
        m_window.data(),
        [window = m_window] {
            if (window.isNull() || window->isWorkWaiting())
                return;
            const auto held = std::exchange(window->m_heldCommands, {});
            for (const auto &[key, command] : held) {
                if (window.isNull())
                    return;
                window->runAction(command);
            }
        },
        Qt::QueuedConnection);
}

bool MainWindow::holdWhileWorkWaits(const QString &key, std::function<void()> command)
{
    if (m_waitingWork == 0)
        return false;
    bool alreadyHeld = false;
    for (const auto &held : std::as_const(m_heldCommands))
        alreadyHeld = alreadyHeld || held.first == key;
    if (!alreadyHeld)
        m_heldCommands.append({key, std::move(command)});
    // Asked again or not, the organiser learns that the command waits.
    if (!m_heldNotice.isEmpty())
        prompter().message(0, m_heldNotice, Prompter::Icon::Information);
    return true;
}

bool MainWindow::windowsPassClosingChecks()
{
    return WindowsAsked::passChecks(*m_mdiArea, m_mdiArea->subWindowList());
}

bool MainWindow::windowsAgree()
{
    // What a window would refuse without asking stops the closing before
    // any window asks or saves.
    if (!windowsPassClosingChecks())
        return false;
    // Every child window goes with the program, in one order with the
    // other closings; the one that holds the program open ends in front.
    return m_askedForms.ask(*m_mdiArea, m_mdiArea->subWindowList());
}

void MainWindow::keepWindowsOpen()
{
    m_askedForms.keepOpen();
}

void MainWindow::exitProgram()
{
    // Closing the tournament under a waiting upload would lose its log lines.
    if (holdWhileWorkWaits(QStringLiteral("exit"), [this] { exitProgram(); }))
        return;
    if (!windowsPassClosingChecks())
        return;
    // Every window is asked before any closes, as the program ends: a window
    // that would refuse its entries at its own close saves them as they are.
    m_closing = true;
    if (!windowsAgree()) {
        m_closing = false;
        return;
    }
    {
        BusyCursor busy;
        m_tournamentOpenAtExit = isTournamentOpen();
        // The windows save what they hold into the tournament and go only
        // once its files are written: a refusal keeps every one as it was.
        if (isTournamentOpen() && m_shutdownHooks.saveOpenTournament && !m_shutdownHooks.saveOpenTournament()) {
            m_closing = false;
            keepWindowsOpen();
            showUnsavedWork();
            return;
        }
        if (isTournamentOpen())
            m_session->beginClosing();
        unloadOtherWindows();
    }
    close();
    QCoreApplication::sendPostedEvents();
}

void MainWindow::abandonStartUp()
{
    m_startUpAbandoned = true;
    unloadOtherWindows();
    close();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (holdWhileWorkWaits(QStringLiteral("close"), [this] { close(); })) {
        event->ignore();
        return;
    }
    // Closing the main window is refused only by the organiser's answer to a
    // window's question about unsaved work, asked of every window before any
    // closes, and by a closing the disk refused.
    if (!m_closing && !m_startUpAbandoned) {
        if (!windowsPassClosingChecks()) {
            event->ignore();
            return;
        }
        m_closing = true;
        if (!windowsAgree()) {
            m_closing = false;
            event->ignore();
            return;
        }
    }
    m_closing = true;
    if (!m_startUpAbandoned) {
        BusyCursor busy;
        // As Exit: the windows save what they hold into the tournament, which
        // is written as one unit with it before any of them closes; a
        // refusal asks whether to close anyway, and No keeps every window
        // and the program as they were.
        const bool tournamentOpen = isTournamentOpen();
        if (tournamentOpen && m_shutdownHooks.saveOpenTournament && !m_shutdownHooks.saveOpenTournament()) {
            m_closing = false;
            keepWindowsOpen();
            showUnsavedWork();
            event->ignore();
            return;
        }
        QFile::remove(QDir(m_context.dataFolder).filePath(QStringLiteral("qpnsepo.dat")));
        if (tournamentOpen || m_tournamentOpenAtExit) {
            const Status saved = ProgramSettings::saveLocalSettings(m_context);
            if (!saved.ok())
                qCWarning(lcMainWindow) << "settings not saved:" << saved.failure().detail;
        }
    }
    unloadOtherWindows();
    event->accept();
    QMainWindow::closeEvent(event);
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        refreshCaption();
    QMainWindow::changeEvent(event);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    refreshCaption();
    QMainWindow::resizeEvent(event);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Every child form takes the Japanese fonts while Japanese is in use, once,
    // when its frame is first shown: after the form has built its controls and
    // set the sizes it wants, before anything is painted.
    if (watched == m_mdiArea->viewport() && event->type() == QEvent::ChildPolished) {
        if (auto *frame = qobject_cast<QMdiSubWindow *>(static_cast<QChildEvent *>(event)->child());
            frame != nullptr && frame->widget() != nullptr && !frame->property(FormFontsApplied).toBool()) {
            frame->setProperty(FormFontsApplied, true);
            setFormFonts(frame->widget(), m_context);
            giveCaptionsRoom(*frame->widget());
            frame->installEventFilter(this);
        }
    }
    // A child form always opens and stays inside the main window's work area,
    // its title bar and left edge within reach, also when it grows to show
    // what it holds.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(watched);
        frame != nullptr &&
        (event->type() == QEvent::Show || event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
        !frame->isMaximized() && !frame->isMinimized())
        keepInsideWorkArea(frame);
    if (event->type() == QEvent::Hide && !m_infoOwner.isNull() && watched == m_infoOwner.data()) {
        m_infoOwner.clear();
        closeInfoWindow();
    }
    if (watched == m_mdiArea->viewport() && event->type() == QEvent::MouseButtonDblClick && !isTournamentOpen()) {
        openTournamentList();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::keepInsideWorkArea(QMdiSubWindow *frame) const
{
    const QSize area = m_mdiArea->viewport()->size();
    const QPoint at = frame->pos();
    const int x = std::max(0, std::min(at.x(), area.width() - frame->width()));
    const int y = std::max(0, std::min(at.y(), area.height() - frame->height()));
    if (x != at.x() || y != at.y())
        frame->move(x, y);
}

void MainWindow::showLegalNotice()
{
    m_prompter.message(0,
                       QStringLiteral("%1\r\rThis program is provided as is, without warranty of any kind. "
                                      "Tournament reports made with it are the organiser's responsibility; "
                                      "the ZRL's rules for sanctioned tournaments apply.")
                           .arg(m_context.versionText),
                       Prompter::Icon::None);
}

} // namespace scv
