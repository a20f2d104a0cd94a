#include "windows/listings/ListingCommands.h"

#include "catalogue/MessageCatalogue.h"
#include "commands/MenuRules.h"
#include "common/CountryTable.h"
#include "pairing/PodSeats.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "windows/common/CommandRefusal.h"
#include "windows/common/Prompter.h"
#include "windows/core/MainWindow.h"
#include "windows/listings/ListingGridWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>

namespace scv {

ListingCommands::ListingCommands(MainWindow &mainWindow, TournamentSession &session, QObject *parent)
    : QObject(parent), m_main(mainWindow), m_session(session)
{
    connect(&m_session, &TournamentSession::unloadRequested, this, &ListingCommands::unload);
    connect(&m_session, &TournamentSession::closed, this, [this] { unload({QStringLiteral("vis_sp")}); });
}

ListingCommands::~ListingCommands() = default;

ListingGridWindow *ListingCommands::playerListWindow() const
{
    return m_playerList;
}

ListingContext ListingCommands::makeContext() const
{
    ListingContext context(m_session.data(), m_main.catalogue());
    const SessionRequests &requests = m_session.requests();
    context.coverageMode = requests.quenmoorMode != 0;
    context.addStartPoints = requests.addStartPoints != 0;
    context.japaneseFonts = m_session.context().japaneseFonts;
    context.countryCode3 = getCountryCode3;
    const QDateTime now = m_hooks.now ? m_hooks.now() : QDateTime::currentDateTime();
    context.dateText = m_hooks.locale.toString(now.date(), QLocale::ShortFormat);
    context.timeText = m_hooks.locale.toString(now.time(), QLocale::LongFormat);
    context.dateTimeText = context.dateText + QLatin1Char(' ') + context.timeText;
    context.programTitle = m_session.context().versionText;
    context.pageHeaderText = m_session.pageHeaderText();
    return context;
}

bool ListingCommands::refused(const QString &command)
{
    return refuseByCommandRules(command, m_session, m_main.prompter(), m_main.catalogue());
}

void ListingCommands::handle(const QString &command, std::function<void()> run)
{
    m_main.setCommandHandler(command, [this, command, run = std::move(run)] {
        if (!refused(command))
            run();
    });
}

void ListingCommands::installCommands()
{
    const std::pair<const char *, PlayerList> players[] = {{"vis_spillere2", PlayerList::MasterList},
                                                           {"vis_spillere", PlayerList::ByName},
                                                           {"mnu_cc", PlayerList::ByCountry},
                                                           {"mnu_pbid", PlayerList::ByPin},
                                                           {"mnu_pbp", PlayerList::ByPod},
                                                           {"mnu_pbt", PlayerList::ByTeam},
                                                           {"mnu_ag", PlayerList::ByAgeGroup},
                                                           {"mnu_flag", PlayerList::WithProFlag},
                                                           {"mnu_pag", PlayerList::PreRegistrationsByAgeGroup}};
    for (const auto &[command, list] : players)
        handle(QString::fromLatin1(command), [this, list = list] { showPlayerList(list); });
    // Hidden whenever a tournament is open; without one it does nothing.
    m_main.setCommandHandler(QStringLiteral("mnu_cwp"), [] {});

    for (int n = 0; n <= 5; ++n) {
        handle(MenuRules::preRegistrationItem(n), [this, n] {
            m_session.requests().playerListKind = n;
            showPreRegistrations(static_cast<PreRegistrationList>(n));
        });
    }
    handle(QStringLiteral("mnu_pflag"), [this] {
        m_session.requests().playerListKind = 8;
        showPreRegistrations(PreRegistrationList::WithProFlag);
    });
    handle(QStringLiteral("mnu_pcwp"), [this] {
        m_session.requests().playerListKind = 5;
        showPreRegistrations(PreRegistrationList::ByNumber);
    });
}

void ListingCommands::showPlayerList(PlayerList list)
{
    if (list == PlayerList::ByPod && m_hooks.random)
        orderPodSeats(m_session.mutableData(), *m_hooks.random);
    const PlayerListing listing = buildPlayerList(makeContext(), list);
    ListingGridWindow *window = ensurePlayerListWindow();
    window->show(listing.grid, listing.widthTwips);
    showChild(window);
    Prompter &prompter = m_main.prompter();
    if (listing.nothingListed)
        prompter.beep();
    if (listing.pinsFlagged)
        prompter.message(1623, m_main.catalogue().message(1623), Prompter::Icon::Exclamation);
}

void ListingCommands::showPreRegistrations(PreRegistrationList list)
{
    const PlayerListing listing = buildPreRegistrationList(makeContext(), list);
    ListingGridWindow *window = ensurePlayerListWindow();
    window->show(listing.grid, listing.widthTwips);
    showChild(window);
    if (listing.nothingListed)
        m_main.prompter().beep();
}

ListingGridWindow *ListingCommands::ensurePlayerListWindow()
{
    if (m_playerList)
        return m_playerList;
    m_playerList = new ListingGridWindow(
        {QStringLiteral("vis_sp"), QStringLiteral("List of players sorted by name"), 7400, 5640, 7900});
    if (m_main.catalogue().language() == MessageCatalogue::Japanese)
        m_playerList->setWindowTitle(m_main.catalogue().message(42));
    m_playerList->setRightClickHandler([this](int row) { openPlayerDataForRow(row); });
    QMdiArea *area = m_main.mdiArea();
    QMdiSubWindow *sub = area->addSubWindow(m_playerList, Qt::Window | Qt::WindowTitleHint |
                                                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    m_playerList->setMaximumWidthTwips(7900);
    sub->move(std::max((area->width() - sub->width()) / 2, 0), std::max((area->height() - sub->height()) / 2, 0));
    return m_playerList;
}

void ListingCommands::showChild(QWidget *widget)
{
    auto *sub = qobject_cast<QMdiSubWindow *>(widget->parentWidget());
    widget->show();
    if (sub) {
        sub->show();
        m_main.mdiArea()->setActiveSubWindow(sub);
    }
    widget->setFocus();
}

void ListingCommands::openPlayerDataForRow(int row)
{
    // Team lists name members and teams; they open nothing.
    if (m_session.data().header.teamEvent == 1 || !m_playerList || !m_hooks.showPlayerData)
        return;
    const ListingGrid &listing = m_playerList->listing();
    if (row < 0 || row >= int(listing.rows.size()) || listing.columnCount() < 3)
        return;
    const ListingGrid::Row &cells = listing.rows[std::size_t(row)];
    bool numeric = false;
    cells[1].text.trimmed().toDouble(&numeric);
    const ListingCell &name = numeric ? cells[2] : cells[1];
    if (name.text.isEmpty())
        return;
    // A pre-registered name goes to the enrolled player whose name begins with it.
    const int player = name.player > 0 ? name.player : firstPlayerNamed(m_session.data(), name.text);
    m_hooks.showPlayerData(player);
}

void ListingCommands::unload(const QStringList &objectNames)
{
    if (m_playerList && objectNames.contains(m_playerList->objectName())) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(m_playerList->parentWidget()))
            sub->close();
        else
            m_playerList->close();
        m_playerList.clear();
    }
}

} // namespace scv
