#include "windows/registration/RegistrationCommands.h"

#include "core/TournamentSession.h"
#include "ports/MembershipDirectory.h"
#include "windows/core/MainWindow.h"
#include "windows/registration/ClanCodesWindow.h"
#include "windows/registration/PlayerDataWindow.h"
#include "windows/registration/PlayersWindow.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace scv {

RegistrationCommands::RegistrationCommands(MainWindow &mainWindow, std::unique_ptr<MembershipDirectory> directory)
    : QObject(&mainWindow), m_mainWindow(mainWindow), m_directory(std::move(directory)), m_lookup(*m_directory)
{
}

RegistrationCommands::~RegistrationCommands() = default;

void RegistrationCommands::install()
{
    m_mainWindow.setCommandHandler(QStringLiteral("mnu_pln"), [this] { openPlayersWindow(); });
    m_mainWindow.setCommandHandler(QStringLiteral("mnu_search"), [this] { openPlayerData(); });
    m_mainWindow.setCommandHandler(QStringLiteral("mnu_clan"), [this] { openClanCodes(); });
}

void RegistrationCommands::openPlayersWindow()
{
    TournamentSession *session = m_mainWindow.session();
    if (!session || !session->isOpen()) {
        m_mainWindow.refuse(1, true);
        return;
    }
    if (!m_playersWindow) {
        m_playersWindow =
            new PlayersWindow(*session, m_mainWindow.catalogue(), m_mainWindow.prompter(), m_lookup, *this);
        m_mainWindow.mdiArea()->addSubWindow(m_playersWindow);
    }
    m_playersWindow->show();
    m_playersWindow->setFocus();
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
        m_playerDataWindow = new PlayerDataWindow(*session, m_mainWindow.catalogue());
        m_mainWindow.mdiArea()->addSubWindow(m_playerDataWindow);
    }
    m_playerDataWindow->show();
    m_playerDataWindow->setFocus();
}

void RegistrationCommands::showPlayerData(int number)
{
    openPlayerData();
    if (m_playerDataWindow && number > 0)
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
        m_mainWindow.mdiArea()->addSubWindow(m_clanCodesWindow);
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
