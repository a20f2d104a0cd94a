#include "windows/registration/PlayerFileCommands.h"

#include "catalogue/MessageCatalogue.h"
#include "common/OvertakenWork.h"
#include "registration/ProFlagImport.h"
#include "session/ProgramContext.h"
#include "session/SaveUnit.h"
#include "session/TournamentSession.h"
#include "windows/common/CommandRefusal.h"
#include "windows/common/FormBase.h"
#include "windows/common/Prompter.h"
#include "windows/common/WindowsAsked.h"
#include "windows/core/CommandHost.h"
#include "windows/core/MainWindow.h"
#include "windows/registration/LocalPlayersWindow.h"
#include "windows/registration/PinConversionWindow.h"
#include "windows/registration/PreRegistrationImportWindow.h"

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <functional>

namespace scv {

PlayerFileCommands::PlayerFileCommands(MainWindow &mainWindow, MembershipLookup &lookup)
    : QObject(&mainWindow), m_mainWindow(mainWindow), m_lookup(lookup)
{
}

PlayerFileCommands::~PlayerFileCommands()
{
    // The local players window uses the look-up: it goes first.
    for (QWidget *window : {static_cast<QWidget *>(m_localPlayers.data()), static_cast<QWidget *>(m_import.data()),
                            static_cast<QWidget *>(m_pinConversion.data())}) {
        if (window)
            delete (window->parentWidget() ? window->parentWidget() : window);
    }
}

void PlayerFileCommands::install(CommandHost &host)
{
    m_host = &host;
    host.setWindowOpener(QStringLiteral("frmLocal2"), [this] { openLocalPlayers(); });
    host.setWindowOpener(QStringLiteral("frmOldPin"), [this] { openPinConversion(); });
    host.setRoutine(QStringLiteral("RequestPreRegistrationImport"), [this] { requestPreRegistrationImport(); });
    m_mainWindow.setCommandHandler(QStringLiteral("mnu_upr"), [this] {
        TournamentSession *session = m_mainWindow.session();
        if (!session || refuseByCommandRules(QStringLiteral("mnu_upr"), *session, m_mainWindow.prompter(),
                                             m_mainWindow.catalogue()))
            return;
        importProFlagFile();
    });
}

void PlayerFileCommands::addChild(QWidget *window)
{
    QMdiSubWindow *frame = m_mainWindow.mdiArea()->addSubWindow(window);
    frame->setAttribute(Qt::WA_DeleteOnClose);
}

void PlayerFileCommands::openLocalPlayers()
{
    // The list needs no tournament; it stays open when a tournament closes.
    if (!m_localPlayers) {
        m_localPlayers = new LocalPlayersWindow(m_mainWindow, m_lookup);
        LocalPlayersWindowLinks links = m_links;
        if (!links.showPlayers)
            links.showPlayers = [this] {
                if (m_host)
                    m_host->showWindow(QStringLiteral("frmSpillere"));
            };
        m_localPlayers->setLinks(std::move(links));
        addChild(m_localPlayers);
    }
    m_localPlayers->show();
    m_localPlayers->setFocus();
}

void PlayerFileCommands::openPinConversion()
{
    if (!m_pinConversion) {
        m_pinConversion = new PinConversionWindow(m_mainWindow.catalogue());
        addChild(m_pinConversion);
    }
    m_pinConversion->show();
    m_pinConversion->setFocus();
}

void PlayerFileCommands::requestPreRegistrationImport()
{
    TournamentSession *session = m_mainWindow.session();
    if (!session || !session->isOpen())
        return;
    Prompter &prompter = m_mainWindow.prompter();
    const MessageCatalogue &c = m_mainWindow.catalogue();
    const TournamentData &d = session->data();
    // Importing again with pairing on enrollment starts the tournament afresh.
    // The players and tables go only when the new file has been imported: a
    // refused import or leaving the window keeps everything.
    const bool afresh = d.header.pairingOnEnrollment == 1 && d.preRegistrations.count() > 0;
    if (afresh && (prompter.message(976, c.message(976), Prompter::Icon::Exclamation, Prompter::Buttons::OkCancel) !=
                       Prompter::Answer::Ok ||
                   prompter.message(977, c.message(977), Prompter::Icon::None, Prompter::Buttons::OkCancel) !=
                       Prompter::Answer::Ok))
        return;
    // The windows are asked first, in a closing's one order, as every command
    // that must close them asks (a window's unloading alone would drop the
    // pairs Ordered Pairing holds, or the team the new-team form holds):
    // Cancel at one keeps them all.
    (void)m_mainWindow.closeOtherWindows();
    // A window that asked and was kept open (the local players list, which
    // belongs to no tournament) stays. Any other that stayed (kept at its
    // question, its check or its own save refused, told as it stayed) holds
    // work the import would leave behind, or the list the import replaces:
    // the import does not open beside it, and that window is in front.
    const auto subs = m_mainWindow.mdiArea()->subWindowList();
    for (QMdiSubWindow *sub : subs) {
        const auto *form = qobject_cast<const FormBase *>(sub->widget());
        if (form != nullptr && !form->isClosed() && !sub->isHidden() &&
            form->objectName() != QStringLiteral("frmLocal2")) {
            WindowsAsked::showInFront(*m_mainWindow.mdiArea(), sub);
            return;
        }
    }
    m_import = new PreRegistrationImportWindow(m_mainWindow, *session);
    m_import->setStartAfresh(afresh);
    QObject::connect(m_import, &PreRegistrationImportWindow::teamWindowWanted, this, [this] {
        if (m_host)
            m_host->showWindow(QStringLiteral("frmTeam3"));
    });
    addChild(m_import);
    m_import->show();
    m_import->setFocus();
}

void PlayerFileCommands::importProFlagFile()
{
    TournamentSession *session = m_mainWindow.session();
    Prompter &prompter = m_mainWindow.prompter();
    const MessageCatalogue &c = m_mainWindow.catalogue();
    if (!session || !session->isOpen())
        return;
    if (session->data().header.useProFlag != 1) {
        prompter.beep();
        return;
    }
    // The import rewrites the players: every other window goes first, each
    // asked before any closes; one that stays stops the command. The players
    // window comes back as it was when nothing is imported.
    const std::function<void()> bringBack = m_links.keepPlayers ? m_links.keepPlayers() : nullptr;
    if (!m_mainWindow.closeOtherWindows())
        return;
    // A window saved as it closed (Setup turning the pro flag off): the
    // command's own conditions are checked again before anything is asked.
    if (!session->isOpen())
        return;
    if (session->data().header.useProFlag != 1) {
        prompter.beep();
        prompter.message(0,
                         OvertakenWork::settingTurnedOff(c.menuCaption(119), c.message(1662),
                                                         c.language() == MessageCatalogue::Japanese),
                         Prompter::Icon::Exclamation);
        return;
    }
    if (refuseByCommandRules(QStringLiteral("mnu_upr"), *session, prompter, c))
        return;
    const auto clear =
        prompter.message(964, c.message(964) + QStringLiteral("\r\r") + c.message(1671), Prompter::Icon::Question,
                         Prompter::Buttons::YesNoCancel, {}, Prompter::Answer::No);
    if (clear == Prompter::Answer::Cancel) {
        session->refreshStatus();
        return;
    }
    auto showPlayers = [this, &bringBack] {
        if (bringBack)
            bringBack();
        else if (m_host)
            m_host->showWindow(QStringLiteral("frmSpillere"));
    };
    const QString path = prompter.openFileName(c.message(678), session->data().dataFolder,
                                               QStringLiteral("Text files (*.txt *.csv);;All files (*)"));
    if (path.isEmpty()) {
        showPlayers();
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        prompter.beep();
        prompter.message(603, c.message(603), Prompter::Icon::Information);
        showPlayers();
        return;
    }
    const ProFlagFile numbers = ProFlagImport::read(m_mainWindow.context().codec.decode(file.readAll()));
    if (numbers.numbers.isEmpty()) {
        prompter.beep();
        prompter.message(316, c.message(316), Prompter::Icon::Exclamation);
        showPlayers();
        return;
    }
    session->reloadPreRegistrations();
    TournamentData &d = session->mutableData();
    // The flags change in a copy first: the tournament keeps its own until both files are written.
    TournamentData changed = d;
    const ProFlagUpdate update = [&] {
        const BusyScope busy(prompter);
        return ProFlagImport::apply(changed, numbers, clear == Prompter::Answer::Yes);
    }();
    const NumberedList<PlayerRecord> oldPlayers = d.players;
    const NumberedList<PreRegistration> oldPreRegistrations = d.preRegistrations;
    d.players = changed.players;
    d.preRegistrations = changed.preRegistrations;
    // Both files are written before the import is told and logged.
    Status saved = Status::success();
    {
        SaveUnit unit(*session);
        if (update.playersChanged)
            saved = session->savePlayers();
        if (saved.ok() && update.preRegistrationsChanged)
            saved = session->savePreRegistrations();
        if (saved.ok())
            saved = unit.commit();
    }
    if (!saved.ok()) {
        d.players = oldPlayers;
        d.preRegistrations = oldPreRegistrations;
        prompter.beep();
        prompter.message(0, saved.failure().detail, Prompter::Icon::Exclamation);
        showPlayers();
        return;
    }
    prompter.message(598, ProFlagImport::report(d, numbers, update, c), Prompter::Icon::Information);
    if (const Status logged = session->appendLog(QStringLiteral("ProFlag file imported ")); !logged.ok())
        prompter.message(0, logged.failure().detail, Prompter::Icon::Exclamation);
    // Built anew: it shows the new flags.
    if (m_host)
        m_host->showWindow(QStringLiteral("frmSpillere"));
}

const LocalPlayersTable *PlayerFileCommands::localPlayersTable()
{
    if (!m_localPlayers || m_localPlayers->list().isEmpty())
        return nullptr;
    const LocalPlayersList &list = m_localPlayers->list();
    m_table.rows = list.rows();
    m_table.standardLayout = list.isStandardLayout();
    m_table.japaneseLayout = list.isJapaneseLayout();
    m_table.countryCode = m_localPlayers->defaultCountry();
    return &m_table;
}

} // namespace scv
