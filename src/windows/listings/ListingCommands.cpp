#include "windows/listings/ListingCommands.h"

#include "catalogue/MessageCatalogue.h"
#include "commands/MenuRules.h"
#include "common/CountryTable.h"
#include "listings/MasterLists.h"
#include "listings/PrintedPlayerLists.h"
#include "pairing/PodSeats.h"
#include "ports/Printer.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "windows/common/CommandRefusal.h"
#include "windows/common/PrinterPreparation.h"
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
    connect(&m_session, &TournamentSession::closed, this, [this] {
        unload({QStringLiteral("vis_sp"), QStringLiteral("frmMaster")});
    });
}

ListingCommands::~ListingCommands() = default;

ListingGridWindow *ListingCommands::playerListWindow() const
{
    return m_playerList;
}

ListingGridWindow *ListingCommands::masterListWindow() const
{
    return m_masterList;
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
    installPrintCommands();
}

void ListingCommands::installPrintCommands()
{
    const auto byName = [](bool pin) {
        return [pin](const ListingContext &context) { return printPlayersByName(context, pin); };
    };
    handle(QStringLiteral("mnu_pspil"), [this, byName] {
        m_session.requests().playerListKind = 1;
        print(byName(false));
    });
    handle(QStringLiteral("pmnu_pin"), [this, byName] {
        m_session.requests().playerListKind = 3;
        print(byName(true));
    });
    handle(QStringLiteral("mnu_pspil2"), [this] { print(printPlayerMasterList, true); });
    handle(QStringLiteral("pmnu_cc"), [this] { print(printPlayersByCountry); });
    handle(QStringLiteral("pmnu_flag"), [this] { print(printPlayersWithProFlag); });
    handle(QStringLiteral("pmnu_cwp"), [this] { print(printPlayersByCircuitPoints, true); });
    handle(QStringLiteral("mnu_ppod"), [this] { print(printPlayersByPod); });

    // The awarded byes of both menus read the pre-registration file again first.
    for (const char *command : {"pmnu_ab", "pmnu_ab2"}) {
        handle(QString::fromLatin1(command), [this] {
            if (m_session.data().header.teamEvent == 0)
                m_session.reloadPreRegistrations();
            print(printAwardedByes);
        });
    }
    // by Name and by Number read the file again before their checks.
    for (const char *command : {"mnu_pre0", "mnu_pre3"}) {
        const QString name = QString::fromLatin1(command);
        m_main.setCommandHandler(name, [this, name] {
            if (m_session.isOpen() && m_session.data().header.teamEvent == 0)
                m_session.reloadPreRegistrations();
            if (refused(name))
                return;
            m_session.requests().playerListKind = 1;
            print([](const ListingContext &context) {
                return printPreRegistrations(context, PrintedPreRegistrations::ByName);
            });
        });
    }
    const std::pair<const char *, PrintedPreRegistrations> preRegistrations[] = {
        {"pmnu_pcc", PrintedPreRegistrations::ByCountry},
        {"pmnu_pflag", PrintedPreRegistrations::WithProFlag},
        {"pmnu_pag", PrintedPreRegistrations::ByAgeGroup},
        {"pmnu_pcwp", PrintedPreRegistrations::ByCircuitPoints}};
    for (const auto &[command, list] : preRegistrations) {
        handle(QString::fromLatin1(command), [this, list = list] {
            m_session.requests().playerListKind = static_cast<int>(list);
            print([list](const ListingContext &context) { return printPreRegistrations(context, list); });
        });
    }

    handle(QStringLiteral("vis_master"), [this] { showMasterList(); });
    handle(QStringLiteral("print_master"), [this] { printMasterList(); });
    handle(QStringLiteral("pmnu_tml"), [this] { printTeamMasterList(); });
}

Result<int> ListingCommands::preparePrinter()
{
    PrinterPreparation *preparation = m_hooks.printerPreparation ? m_hooks.printerPreparation() : nullptr;
    if (!preparation)
        return Result<int>::fail(PrinterPreparation::Cancelled);
    PrinterPreparation::Options options;
    options.japanese = m_main.catalogue().language() == MessageCatalogue::Japanese;
    options.japaneseFonts = m_session.context().japaneseFonts;
    options.japaneseFixedFont = m_session.context().japaneseFixedFont;
    return preparation->prepare(options);
}

void ListingCommands::print(const std::function<Printout(const ListingContext &)> &make, bool printerFirst)
{
    if (!printerFirst) {
        const Printout trial = make(makeContext());
        if (!trial.document) {
            tell(trial.notice);
            return;
        }
    }
    // A missing printer has been reported; a cancelled dialog ends without a word.
    const Result<int> linesPerPage = preparePrinter();
    if (!linesPerPage)
        return;
    ListingContext context = makeContext();
    context.linesPerPage = linesPerPage.value();
    const Printout printout = make(context);
    if (printout.document) {
        QList<Printer::LineStyle> styles;
        for (const PrintedDocument::Style &style : printout.document->styles)
            styles.append({style.page, style.line, style.column, style.pointSize, style.bold, style.italic});
        const QList<QStringList> pages(printout.document->pages.begin(), printout.document->pages.end());
        Printer &printer = m_hooks.printerPreparation()->printer();
        const Status printed = printer.printStyledPages(pages, styles);
        if (!printed) {
            m_main.prompter().message(printed.failure().messageNumber, printed.failure().detail,
                                      Prompter::Icon::Exclamation);
            return;
        }
    }
    tell(printout.notice);
}

void ListingCommands::tell(const ListingNotice &notice)
{
    Prompter &prompter = m_main.prompter();
    if (notice.beep)
        prompter.beep();
    if (!notice.isShown())
        return;
    const Prompter::Icon icon = notice.icon == ListingNotice::Icon::Exclamation   ? Prompter::Icon::Exclamation
                                : notice.icon == ListingNotice::Icon::Information ? Prompter::Icon::Information
                                                                                  : Prompter::Icon::None;
    prompter.message(notice.message, notice.text, icon);
}

void ListingCommands::showMasterList()
{
    if (!m_masterList) {
        addGridWindow(m_masterList = new ListingGridWindow(
                          {QStringLiteral("frmMaster"), QStringLiteral("Sanctioned Master List"), 6870, 5625, 6870}));
        if (m_main.catalogue().language() == MessageCatalogue::Japanese)
            m_masterList->setWindowTitle(m_main.catalogue().message(635));
    }
    m_masterList->show(buildMasterList(makeContext()));
    showChild(m_masterList);
}

void ListingCommands::printMasterList()
{
    const int invalid = completeMasterListNumbers(m_session.mutableData());
    if (invalid > 0) {
        tell({true, 1331, QString::number(invalid) + m_main.catalogue().message(1331),
              ListingNotice::Icon::Exclamation});
        return;
    }
    if (masterListEventInformationMissing(m_session.data().header)) {
        m_main.prompter().beep();
        if (m_hooks.showEventInformation)
            m_hooks.showEventInformation();
        return;
    }
    print(scv::printMasterList, true);
}

void ListingCommands::printTeamMasterList()
{
    const TournamentData &data = m_session.data();
    const MessageCatalogue &catalogue = m_main.catalogue();
    Prompter &prompter = m_main.prompter();
    bool include = false;
    if (data.currentRound() == 0 && data.preRegisteredTeams.count() > 0)
        include = prompter.message(290, catalogue.message(290), Prompter::Icon::Question, Prompter::Buttons::YesNo) ==
                  Prompter::Answer::Yes;
    if (!include && data.teamCount() == 0) {
        tell({false, 647, catalogue.message(647), ListingNotice::Icon::Exclamation});
        return;
    }
    bool activeOnly = false;
    if (data.header.cutSize > 0 || data.header.droppedCount > 0)
        activeOnly = prompter.message(589, catalogue.message(589), Prompter::Icon::Question,
                                      Prompter::Buttons::OkCancel) == Prompter::Answer::Ok;
    print([include, activeOnly](const ListingContext &context) {
        return scv::printTeamMasterList(context, include, activeOnly);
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
    return addGridWindow(m_playerList);
}

ListingGridWindow *ListingCommands::addGridWindow(ListingGridWindow *window)
{
    QMdiArea *area = m_main.mdiArea();
    QMdiSubWindow *sub = area->addSubWindow(window, Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
                                                        Qt::WindowCloseButtonHint);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // The bound applies to the frame as well, now that there is one.
    window->setMaximumWidthTwips(window->maximumWidthTwips());
    sub->move(std::max((area->width() - sub->width()) / 2, 0), std::max((area->height() - sub->height()) / 2, 0));
    return window;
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
    for (QPointer<ListingGridWindow> *window : {&m_playerList, &m_masterList}) {
        if (!*window || !objectNames.contains((*window)->objectName()))
            continue;
        if (auto *sub = qobject_cast<QMdiSubWindow *>((*window)->parentWidget()))
            sub->close();
        else
            (*window)->close();
        window->clear();
    }
}

} // namespace scv
