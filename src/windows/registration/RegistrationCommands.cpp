#include "windows/registration/RegistrationCommands.h"

#include "ports/MembershipDirectory.h"
#include "session/TournamentSession.h"
#include "standings/StandingsEngine.h"
#include "windows/common/Twips.h"
#include "windows/core/CommandHost.h"
#include "windows/core/MainWindow.h"
#include "windows/registration/ClanCodesWindow.h"
#include "windows/registration/PlayerDataWindow.h"
#include "windows/registration/PlayersWindow.h"
#include "windows/registration/QueriesWindow.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

namespace scv {

RegistrationCommands::RegistrationCommands(MainWindow &mainWindow, std::unique_ptr<MembershipDirectory> directory)
    : QObject(&mainWindow), m_mainWindow(mainWindow), m_directory(std::move(directory)), m_lookup(*m_directory)
{
}

RegistrationCommands::~RegistrationCommands()
{
    // The windows use the look-up and the host this object owns: they go first.
    const QList<QWidget *> windows{m_playersWindow.data(), m_playerDataWindow.data(), m_clanCodesWindow.data(),
                                   m_queriesWindow.data()};
    for (QWidget *window : windows) {
        if (window) {
            QWidget *frame = window->parentWidget() ? window->parentWidget() : window;
            delete frame;
        }
    }
}

void RegistrationCommands::install(CommandHost &host)
{
    host.setWindowOpener(QStringLiteral("frmSpillere"), [this] { openPlayersWindow(); });
    host.setWindowOpener(QStringLiteral("search"), [this] { openPlayerData(); });
    host.setWindowOpener(QStringLiteral("frmClan"), [this] { openClanCodes(); });
    host.setWindowOpener(QStringLiteral("frmInq"), [this] { openQueries(); });
    m_host = &host;
}

void RegistrationCommands::showEventInformation()
{
    if (m_host)
        m_host->showWindow(QStringLiteral("cstaff"));
}

void RegistrationCommands::openQueries()
{
    // The window answers with or without a tournament open (the cross table of a single elimination).
    if (!m_queriesWindow) {
        m_queriesWindow = new QueriesWindow(m_mainWindow, m_printer);
        addChild(m_queriesWindow);
    }
    m_queriesWindow->show();
    m_queriesWindow->setFocus();
}

void RegistrationCommands::addChild(QWidget *window)
{
    // Closing the window releases its frame too; the next command builds both again.
    QMdiSubWindow *frame = m_mainWindow.mdiArea()->addSubWindow(window);
    frame->setAttribute(Qt::WA_DeleteOnClose);
}

void RegistrationCommands::openPlayersWindow()
{
    TournamentSession *session = m_mainWindow.session();
    if (!session || !session->isOpen()) {
        m_mainWindow.refuse(1, true);
        return;
    }
    // A window closed a moment ago (hidden with its frame) is on its way
    // out: a new one takes its place.
    if (m_playersWindow && m_playersWindow->isHidden()) {
        const auto *frame = qobject_cast<QMdiSubWindow *>(m_playersWindow->parentWidget());
        if (frame == nullptr || frame->isHidden())
            m_playersWindow = nullptr;
    }
    const bool wasOpen = m_playersWindow && m_playersWindow->isVisible();
    if (!m_playersWindow) {
        m_playersWindow =
            new PlayersWindow(*session, m_mainWindow.catalogue(), m_mainWindow.prompter(), m_lookup, *this);
        addChild(m_playersWindow);
    }
    m_playersWindow->show();
    // In front of the window that asked for it (the local players list among them).
    if (auto *frame = qobject_cast<QMdiSubWindow *>(m_playersWindow->parentWidget())) {
        frame->show();
        m_mainWindow.mdiArea()->setActiveSubWindow(frame);
    }
    // A window already open takes the keyboard where the typing stopped; a
    // new one puts it into its first box once shown.
    if (wasOpen)
        m_playersWindow->takeKeyboard();
    else
        m_playersWindow->setFocus();
}

std::function<void()> RegistrationCommands::keepPlayersWindow()
{
    if (!m_playersWindow || !m_playersWindow->isVisible())
        return {};
    return [this, window = m_playersWindow, held = m_playersWindow->held()] {
        if (window && window->isVisible())
            return;
        openPlayersWindow();
        if (m_playersWindow)
            m_playersWindow->holdAgain(held);
    };
}

HandOverResult RegistrationCommands::handOverLocalPlayer(const LocalPlayerHandOver &handOver)
{
    TournamentSession *session = m_mainWindow.session();
    if (!session || !session->isOpen())
        return HandOverResult::Unavailable;
    openPlayersWindow();
    if (!m_playersWindow)
        return HandOverResult::Unavailable;
    return m_playersWindow->takeLocalPlayer(handOver);
}

void RegistrationCommands::openPlayerData()
{
    TournamentSession *session = m_mainWindow.session();
    if (!session || !session->isOpen()) {
        m_mainWindow.refuse(1, false);
        return;
    }
    const TournamentData &data = session->data();
    if ((data.header.teamEvent == 1 ? data.teamCount() : data.playerCount()) == 0) {
        m_mainWindow.refuse(31, false);
        return;
    }
    if (!m_playerDataWindow) {
        // The rank lines follow the standings of the completed rounds, computed
        // afresh on each listing, so a view of an earlier round or of a range of
        // rounds never shows up as the current rank.
        auto standings = [session] {
            QList<StandingPlace> places;
            const Standings computed = refreshStandings(session->data(), StandingsRequest::current());
            for (const RankingPlace &place : computed.ranking)
                places.append({place.number, place.points});
            return places;
        };
        m_playerDataWindow = new PlayerDataWindow(*session, m_mainWindow.catalogue(), standings);
        addChild(m_playerDataWindow);
        // It opens 500 twips from the top, centred.
        if (auto *frame = qobject_cast<QMdiSubWindow *>(m_playerDataWindow->parentWidget())) {
            frame->resize(frame->sizeHint());
            const QSize area = m_mainWindow.mdiArea()->viewport()->size();
            frame->move(std::max(0, (area.width() - frame->width()) / 2), twips(500));
        }
    }
    m_playerDataWindow->show();
    m_playerDataWindow->setFocus();
}

void RegistrationCommands::showPlayerData(int number)
{
    openPlayerData();
    if (m_playerDataWindow)
        m_playerDataWindow->showPlayer(number);
}

void RegistrationCommands::openClanCodes()
{
    if (!m_clanCodesWindow) {
        auto canPick = [this] {
            TournamentSession *session = m_mainWindow.session();
            return session && session->isOpen() && session->data().header.useClanCodes == 1;
        };
        auto pick = [this](const QString &code) {
            openPlayersWindow();
            if (m_playersWindow)
                m_playersWindow->setCode(code);
        };
        m_clanCodesWindow = new ClanCodesWindow(canPick, pick);
        addChild(m_clanCodesWindow);
    }
    m_clanCodesWindow->show();
}

void RegistrationCommands::closeClanCodes()
{
    if (m_clanCodesWindow)
        m_clanCodesWindow->close();
}

void RegistrationCommands::showInfo(const QString &text)
{
    m_mainWindow.showInfo(text);
}

void RegistrationCommands::closeInfo()
{
    m_mainWindow.closeInfoWindow();
}

void RegistrationCommands::refreshStatusPanel()
{
    // Rebuilds the status panel; it shows again once the players window that
    // hid it has gone.
    if (TournamentSession *session = m_mainWindow.session(); session && session->isOpen())
        session->refreshStatus();
}

void RegistrationCommands::playersChanged()
{
    // The open player list and the status panel show the change at once
    // (the local players list enrolls row after row with the panel in view);
    // the panel only shows the records, which the change has counted.
    if (m_host)
        m_host->runRoutine(QStringLiteral("RefreshPlayerList"));
    if (TournamentSession *session = m_mainWindow.session(); session && session->isOpen())
        emit session->statusChanged();
}

void RegistrationCommands::showTournamentList()
{
    if (m_host)
        m_host->showWindow(QStringLiteral("hovedmenu"));
}

void RegistrationCommands::setPreRegistrationMenusVisible(bool visible)
{
    for (const char *name : {"mnu_pre", "pmnu_pre"}) {
        if (QAction *action = m_mainWindow.action(QString::fromLatin1(name))) {
            action->setVisible(visible);
            action->setEnabled(visible);
        }
    }
}

} // namespace scv
