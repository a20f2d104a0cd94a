/*
 * Connects the standings commands to the window and the printouts that answer them. A command
 * handler sets flags in the session's requests (provisional, range, age group, amateur, listing
 * code) and then calls a show or print method, which reads the flags back to decide what to list.
 * Results for a range or an earlier round are kept in m_last with their round numbers, and
 * baseStandings() chooses between that copy and freshly worked out standings. The flags therefore
 * have to be set before the show or print call, and closing the range window puts them back to the
 * ordinary listing.
 */
#include "windows/standings/StandingsCommands.h"

#include "catalogue/MessageCatalogue.h"
#include "platform/Clipboard.h"
#include "platform/QtPrinter.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "standings/StandingsEngine.h"
#include "standings/StandingsPrintout.h"
#include "windows/common/ClipboardCopy.h"
#include "windows/common/CommandRefusal.h"
#include "windows/common/PrinterPreparation.h"
#include "windows/common/Prompter.h"
#include "windows/core/CommandHost.h"
#include "windows/core/MainWindow.h"
#include "windows/standings/RangeStandingsDialog.h"
#include "windows/standings/TiebreakerOptionsWindow.h"
#include "windows/standings/TiebreakerWindow.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

namespace scv {

namespace {

// Has to equal the object name that RangeStandingsDialog gives itself, since raiseOpen() finds the
// open window by that name.
const QString RangeWindow = QStringLiteral("frmStanRange");

} // namespace

// The routines and handlers registered here capture `this`, so none of them may run once this
// object is gone. The routine "ShowStandings" and the opener of "frmStilling" lead to the same
// method.
StandingsCommands::StandingsCommands(MainWindow &mainWindow, TournamentSession &session, CommandHost &host)
    : QObject(&mainWindow), m_main(mainWindow), m_session(session), m_host(host)
{
    m_host.setRoutine(QStringLiteral("ShowStandings"), [this] { showStandings(); });
    m_host.setRoutine(QStringLiteral("PrintStandings"), [this] { printStandings(); });
    m_host.setRoutine(QStringLiteral("PrintTeamStandings"), [this] { printTeamStandings(); });
    m_host.setWindowOpener(QStringLiteral("frmStilling"), [this] { showStandings(); });
    m_host.setWindowOpener(RangeWindow, [this] { showRangeWindow(); });
    m_host.setWindowOpener(QStringLiteral("frmTieOpt"), [this] { showTiebreakerOptions(); });
    installCommands();
}

// The unique_ptr members need complete types where they are destroyed; the includes above supply
// them.
StandingsCommands::~StandingsCommands() = default;

// The preparation holds on to the printer it was built with, so it is dropped here and built anew
// on next use. After a null printer, printerPreparation() falls back to a QtPrinter.
void StandingsCommands::setPrinter(std::unique_ptr<Printer> printer)
{
    m_printer = std::move(printer);
    m_preparation.reset();
}

// As with the printer, the copy helper was built on the old clipboard and must not outlast it.
void StandingsCommands::setClipboard(std::unique_ptr<Clipboard> clipboard)
{
    m_clipboard = std::move(clipboard);
    m_copy.reset();
}

// Builds the printer and its preparation on first use. printPages() relies on this having run,
// because it uses m_printer without a check.
PrinterPreparation &StandingsCommands::printerPreparation()
{
    if (!m_printer)
        m_printer = std::make_unique<QtPrinter>(&m_main);
    if (!m_preparation)
        m_preparation = std::make_unique<PrinterPreparation>(*m_printer, m_main.prompter(), m_main.catalogue());
    return *m_preparation;
}

// True means the command must stop; the handlers ask this before they touch a flag, so a refused
// command leaves the current listing as it was.
bool StandingsCommands::refused(const QString &command)
{
    return refuseByCommandRules(command, m_session, m_main.prompter(), m_main.catalogue());
}

void StandingsCommands::installCommands()
{
    // A View command brings standings of an earlier round up to date only
    // with a tiebreaker system; a Print command always does.
    auto bringUpToDate = [this](bool view) {
        // The request flags are numbers with fixed meanings: standingsNotCurrent is tested for
        // exactly 1, and listingCode 1 selects the current listing where 88 selects an earlier
        // round. The mark is cleared only after the recomputation.
        SessionRequests &r = m_session.requests();
        if (r.standingsNotCurrent == 1 && (!view || m_session.data().header.tiebreakerSystem > 0)) {
            r.listingCode = 1;
            m_session.recomputeStandings();
            r.standingsNotCurrent = 0;
        }
    };
    // Needs no bringUpToDate(): for provisional standings showStandings() itself resets the
    // listing code and the not-current mark, and baseStandings() then passes over m_last at first.
    m_main.setCommandHandler(QStringLiteral("vis_stilling2"), [this] {
        if (refused(QStringLiteral("vis_stilling2")))
            return;
        SessionRequests &r = m_session.requests();
        r.provisionalStandings = 1;
        r.rangeStandings = 0;
        r.groupStandings = 0;
        m_session.requestUnload({RangeWindow});
        r.amateurStandings = 0;
        showStandings();
    });
    m_main.setCommandHandler(QStringLiteral("mnu_visStilA"), [this, bringUpToDate] {
        if (refused(QStringLiteral("mnu_visStilA")))
            return;
        SessionRequests &r = m_session.requests();
        // The amateur and range flags use -1 for "on", while the provisional and group flags use
        // 1. The readers compare with those exact values.
        r.amateurStandings = -1;
        r.provisionalStandings = 0;
        r.listingCode = 1;
        r.rangeStandings = 0;
        m_session.requestUnload({RangeWindow});
        bringUpToDate(true);
        r.groupStandings = 0;
        showStandings();
    });
    m_main.setCommandHandler(QStringLiteral("mnu_gstan"), [this, bringUpToDate] {
        if (refused(QStringLiteral("mnu_gstan")))
            return;
        SessionRequests &r = m_session.requests();
        r.provisionalStandings = 0;
        r.listingCode = 1;
        r.rangeStandings = 0;
        r.amateurStandings = 0;
        m_session.requestUnload({RangeWindow});
        bringUpToDate(true);
        // Set just before showing, so the age-group view is chosen whatever the steps above did to
        // the flags.
        r.groupStandings = 1;
        showStandings();
    });
    m_main.setCommandHandler(QStringLiteral("pmnu_StilA"), [this, bringUpToDate] {
        if (refused(QStringLiteral("pmnu_StilA")))
            return;
        SessionRequests &r = m_session.requests();
        r.amateurStandings = -1;
        r.rangeStandings = 0;
        m_session.requestUnload({RangeWindow});
        // This command does not set listingCode itself; the code changes here only when the
        // standings were marked as not current.
        bringUpToDate(false);
        r.groupStandings = 0;
        // Any teamEvent value from 1 upwards goes to the team printout.
        if (m_session.data().header.teamEvent >= 1)
            printTeamStandings();
        else
            printStandings();
    });
    m_main.setCommandHandler(QStringLiteral("pmnu_spag"), [this, bringUpToDate] {
        if (refused(QStringLiteral("pmnu_spag")))
            return;
        SessionRequests &r = m_session.requests();
        r.rangeStandings = 0;
        m_session.requestUnload({RangeWindow});
        r.amateurStandings = 0;
        bringUpToDate(false);
        r.groupStandings = 1;
        printStandings();
    });
    m_main.setCommandHandler(QStringLiteral("mnu_copyc"), [this] { copyActiveControl(); });
}

// Chooses the standings that a listing starts from. A range or an earlier round (listing code 88)
// uses m_last while it is valid; everything else is refreshed from the tournament data. If the
// refresh computes nothing, m_last serves as a fallback, for provisional requests too, and without
// it the result may have `computed` unset. The result is a copy, so callers can rank it again or
// add groups without changing m_last.
Standings StandingsCommands::baseStandings(bool provisional) const
{
    const TournamentData &d = m_session.data();
    const SessionRequests &r = m_session.requests();
    const bool remembered = r.listingCode == 88 || r.rangeStandings == -1;
    if (!provisional && remembered && m_lastValid)
        return m_last;
    StandingsRequest request;
    request.provisional = provisional;
    Standings standings = refreshStandings(d, request);
    if (!standings.computed && m_lastValid)
        return m_last;
    return standings;
}

// Works out the standings for a view on demand, going by the view and not by the request flags,
// which may have changed since it was shown. A range takes precedence, then a completed earlier
// round, then the current or provisional standings. The result is empty when no tournament is
// open, when an earlier round is below 1, or when nothing could be computed.
std::optional<Standings> StandingsCommands::standingsOf(const StandingsWindow::View &view)
{
    if (!m_session.isOpen())
        return std::nullopt;
    const TournamentData &d = m_session.data();
    Standings standings;
    if (view.range) {
        standings = computeStandings(d, StandingsRequest::range(view.firstRound, view.lastRound));
    } else if (view.earlierRound && !view.provisional) {
        if (view.shownRound < 1)
            return std::nullopt;
        standings = computeStandings(d, StandingsRequest::afterRound(view.shownRound));
    } else {
        StandingsRequest request;
        request.provisional = view.provisional;
        standings = refreshStandings(d, request);
    }
    if (!standings.computed)
        return std::nullopt;
    // The printouts and the listings of the view read the same standings.
    if ((view.range || view.earlierRound) && !view.provisional && m_lastValid)
        m_last = standings;
    // m_last was stored before this step, so it keeps the plain result; groups and start points go
    // only into the copy that is returned.
    if (view.groupView)
        standings.groups = computeGroupStandings(d, standings);
    else if (d.roundStatus.startPointsCarried == 1 && !view.earlierRound)
        rankWithStartPoints(d, standings);
    return standings;
}

// Any answer other than Yes counts as no.
bool StandingsCommands::askYesNo(int number, const QString &text, const QString &title, Prompter::Answer byDefault)
{
    return m_main.prompter().message(number, text, Prompter::Icon::Question, Prompter::Buttons::YesNo, title,
                                     byDefault) == Prompter::Answer::Yes;
}

// Turns the request flags into a View, obtains matching standings and passes both to the standings
// window, which it creates when there is none. The hooks of that window change flags and call this
// method again, so the same window is filled anew.
void StandingsCommands::showStandings()
{
    if (!m_session.isOpen())
        return;
    const TournamentData &d = m_session.data();
    SessionRequests &r = m_session.requests();
    const MessageCatalogue &catalogue = m_main.catalogue();
    // Override cursors stack, so each one set in this method needs its own restore on the way out.
    QApplication::setOverrideCursor(Qt::WaitCursor);

    StandingsWindow::View view;
    view.provisional = r.provisionalStandings != 0;
    view.earlierRound = r.listingCode == 88;
    view.shownRound = m_lastRound;
    view.range = r.rangeStandings == -1;
    view.firstRound = m_rangeFirst;
    view.lastRound = m_rangeLast;
    view.byAgeGroup = r.groupStandings == 1;
    view.amateur = r.amateurStandings == -1;

    // National-team format: the individual standings or those of the national teams.
    if (d.header.teamEvent != 1 && d.roundStatus.nationalTeamFormat == 1 && !view.earlierRound && !view.range) {
        // The wait cursor is lifted while the question is open and set again afterwards, which
        // keeps the stack balanced.
        QApplication::restoreOverrideCursor();
        // Yes asks for the individual standings, hence the negation: No, which is also the
        // default, gives the national teams.
        view.groupView = !askYesNo(1138, catalogue.message(1138), {}, Prompter::Answer::No);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    // The view was filled before this reset, so it can be both provisional and marked as an
    // earlier round; standingsOf() checks for that pair. Listing code 1 also lets the start-point
    // ranking below apply.
    if (view.provisional) {
        r.listingCode = 1;
        r.standingsNotCurrent = 0;
    }
    Standings standings = baseStandings(view.provisional);
    if (view.groupView)
        standings.groups = computeGroupStandings(d, standings);
    // Carried start points change the order of the current listing only; an earlier round and the
    // national-team view go without them.
    if (d.roundStatus.startPointsCarried == 1 && r.listingCode == 1 && !view.groupView)
        rankWithStartPoints(d, standings);

    // Null before the first request and again once a closed window has been deleted.
    if (m_window.isNull()) {
        auto *window = new StandingsWindow(d, catalogue, m_main.prompter(), {});
        StandingsWindow::Hooks hooks;
        hooks.showCurrent = [this] {
            SessionRequests &req = m_session.requests();
            m_session.requestUnload({RangeWindow});
            // No recomputation is needed here: with the range flag off and listing code 1,
            // baseStandings() refreshes from the data and does not return m_last.
            if (req.standingsNotCurrent == 1 || req.rangeStandings == -1) {
                req.rangeStandings = 0;
                req.listingCode = 1;
                req.standingsNotCurrent = 0;
            }
            req.groupStandings = 0;
            showStandings();
        };
        // The provisional flag lasts for one showing; showStandings() clears it at its end, so
        // each request has to set it again.
        hooks.showProvisional = [this] {
            SessionRequests &req = m_session.requests();
            req.provisionalStandings = 1;
            req.listingCode = 1;
            req.groupStandings = 0;
            showStandings();
        };
        // An opener supplied from outside takes precedence; the built-in tiebreaker window is the
        // fallback.
        hooks.showTiebreakers = [this](int number, bool winPercentage) {
            if (m_tiebreakerOpener)
                m_tiebreakerOpener(number, winPercentage);
            else
                showTiebreakers(number, winPercentage);
        };
        hooks.tiebreakersRefused = [this] { m_session.requestUnload({QStringLiteral("frmTie2")}); };
        // Without an opener the general search command runs, and the player number is not passed
        // on.
        hooks.showPlayerData = [this](int number) {
            if (m_playerDataOpener)
                m_playerDataOpener(number);
            else
                m_main.runCommand(QStringLiteral("mnu_search"));
        };
        hooks.closed = [this] { m_session.requestUnload({RangeWindow}); };
        hooks.standingsNow = [this](const StandingsWindow::View &shown) { return standingsOf(shown); };
        window->setHooks(std::move(hooks));
        if (QMdiArea *area = m_main.mdiArea()) {
            QMdiSubWindow *sub =
                area->addSubWindow(window, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                               Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
            // Closing releases the window; the next request builds it again.
            sub->setAttribute(Qt::WA_DeleteOnClose);
            sub->show();
        }
        m_window = window;
    }
    m_window->showStandings(standings, view);
    // The parent is the MDI frame, which also has to be shown when an existing window is used
    // again.
    if (QWidget *sub = m_window->parentWidget())
        sub->show();

    if (view.provisional) {
        // The provisional figures lived in a copy: the records still hold the completed rounds.
        r.provisionalStandings = 0;
        r.listingCode = 1;
    }
    QApplication::restoreOverrideCursor();
}

// Carries out a choice made in the round picker, then prints or shows. The listing code is not set
// here: for a picked round it must already be 88, or baseStandings() refreshes the current
// standings and m_last serves only as its fallback.
void StandingsCommands::runPickedStandings(ListingRequest request, const RoundPicker::StandingsPick &pick)
{
    const TournamentData &d = m_session.data();
    switch (pick.kind) {
    case RoundPicker::StandingsPick::Kind::AfterRound: {
        Standings standings = computeStandings(d, StandingsRequest::afterRound(pick.round));
        // The result and its round number are replaced together, and only on success, so a failed
        // computation leaves the previously remembered pair intact.
        if (standings.computed) {
            m_last = std::move(standings);
            m_lastValid = true;
            m_lastRound = pick.round;
        }
        break;
    }
    case RoundPicker::StandingsPick::Kind::Current:
        m_session.recomputeStandings();
        break;
    // Nothing to compute; the flags decide below whether the remembered standings are used.
    case RoundPicker::StandingsPick::Kind::LastComputed:
        break;
    }
    if (request == ListingRequest::StandingsPrinted)
        printStandings();
    else
        showStandings();
}

// Shares m_last with the earlier-round listing, so a range overwrites a remembered round. The
// range flag, set by computeRange(), is what marks m_last as a range.
void StandingsCommands::rememberRange(int firstRound, int lastRound, const Standings &standings)
{
    m_rangeFirst = firstRound;
    m_rangeLast = lastRound;
    m_last = standings;
    m_lastValid = true;
}

// Expects printerPreparation() to have been called, since that is what creates the printer. A
// failure with a message number shows the catalogue text followed by the detail; number 0 shows
// the detail alone.
void StandingsCommands::printPages(const QList<QStringList> &pages)
{
    const Status printed = m_printer->printPages(pages);
    if (!printed) {
        const Failure &f = printed.failure();
        const QString text = f.messageNumber != 0 ? m_main.catalogue().message(f.messageNumber) + f.detail : f.detail;
        m_main.prompter().message(f.messageNumber, text, Prompter::Icon::Exclamation);
    }
}

// Collects the print options from the flags, the tournament header and a few questions, then
// prints the individual standings. The provisional flag is not consulted, so these pages list
// completed rounds.
void StandingsCommands::printStandings()
{
    if (!m_session.isOpen())
        return;
    const TournamentData &d = m_session.data();
    const SessionRequests &r = m_session.requests();
    const MessageCatalogue &catalogue = m_main.catalogue();
    const auto &h = d.header;
    const auto &rs = d.roundStatus;
    const bool range = r.rangeStandings == -1;
    const bool byGroup = r.groupStandings == 1;

    Standings standings = baseStandings(false);
    if (rs.startPointsCarried == 1 && !range && r.listingCode == 1)
        rankWithStartPoints(d, standings);

    // The printer is prepared before the questions are asked, so someone who cancels the dialog is
    // not asked about the layout first. The value returned is the number of lines per page.
    PrinterPreparation &preparation = printerPreparation();
    PrinterPreparation::Options prepare;
    prepare.japanese = catalogue.language() == 2;
    prepare.japaneseFonts = m_session.context().japaneseFonts;
    const Result<int> lines = preparation.prepare(prepare);
    if (!lines)
        return; // no printer or a cancelled dialog: ends without a word

    StandingsPrintOptions options;
    options.linesPerPage = lines.value();
    options.pageHeaderText = m_session.pageHeaderText();
    const QString title = catalogue.message(644);
    // Drop-outs are a question once every round is played, or after a cut when the listing is not
    // by age group. In other cases the option keeps its default.
    if (rs.roundsCompleted == h.rounds) {
        options.includeDropouts = askYesNo(798, catalogue.message(798), title);
    } else if (rs.cutRound >= 1 && !byGroup) {
        // After a cut, Enter leaves the drop-outs out.
        options.includeDropouts = askYesNo(798, catalogue.message(798), title, Prompter::Answer::No);
    }
    const bool individualTournament = h.teamEvent != 1;
    bool tiebreakers = true;
    if (rs.roundsCompleted < h.rounds && h.twoRoleScoring != 1 && rs.nationalTeamFormat != 1)
        tiebreakers = askYesNo(191, catalogue.message(191) + QLatin1Char('?'));
    // Follows the answer where the question was asked and is true otherwise. With 3 of 5 rounds
    // played, No gives false; with 5 of 5 the question is skipped and the layout is on.
    options.tiebreakerLayout = tiebreakers || rs.roundsCompleted == h.rounds || h.twoRoleScoring == 1;
    if (individualTournament && rs.nationalTeamFormat == 1) {
        // The same question as in showStandings(), with the same reversal: No selects the national
        // teams. It is left out for a range and for an earlier round.
        if (r.listingCode != 88 && !range && !askYesNo(1138, catalogue.message(1138), {}, Prompter::Answer::No)) {
            options.groupView = true;
            standings.groups = computeGroupStandings(d, standings);
        }
        options.tiebreakerLayout = true;
    }
    options.byAgeGroup = byGroup;
    // The amateur view also needs the tournament to use the pro flag; amateurRequested records the
    // request by itself, whether or not the view applies.
    options.amateurView = r.amateurStandings == -1 && h.useProFlag == 1;
    options.amateurRequested = r.amateurStandings != 0;
    options.range = range;
    // These hold the last range picked, even when this listing is not a range; options.range says
    // which case it is.
    options.firstRound = m_rangeFirst;
    options.lastRound = m_rangeLast;
    options.earlierRound = r.listingCode == 88;
    // How many rounds back the listing lies: with 6 rounds completed and round 4 picked, the
    // offset is 2.
    options.pickedOffset = options.earlierRound ? rs.roundsCompleted - m_lastRound : 0;
    options.currentListing = r.listingCode == 1;
    printPages(StandingsPrintout(d, catalogue).players(standings, options));
}

// The counterpart of printStandings() for team events. It follows the same order, standings first,
// then printer, then options, but asks only about tiebreakers, and only while rounds remain to be
// played.
void StandingsCommands::printTeamStandings()
{
    if (!m_session.isOpen())
        return;
    const TournamentData &d = m_session.data();
    const SessionRequests &r = m_session.requests();
    const MessageCatalogue &catalogue = m_main.catalogue();
    const bool range = r.rangeStandings == -1;

    Standings standings = baseStandings(false);
    if (d.roundStatus.startPointsCarried == 1 && !range)
        rankWithStartPoints(d, standings);

    PrinterPreparation::Options prepare;
    prepare.japanese = catalogue.language() == 2;
    prepare.japaneseFonts = m_session.context().japaneseFonts;
    const Result<int> lines = printerPreparation().prepare(prepare);
    if (!lines)
        return;

    StandingsPrintOptions options;
    options.linesPerPage = lines.value();
    options.pageHeaderText = m_session.pageHeaderText();
    if (d.roundStatus.roundsCompleted < d.header.rounds)
        options.tiebreakerLayout = askYesNo(191, catalogue.message(191) + QLatin1Char('?'));
    options.amateurView = r.amateurStandings == -1 && d.header.useProFlag == 1;
    options.amateurRequested = r.amateurStandings != 0;
    options.range = range;
    options.firstRound = m_rangeFirst;
    options.lastRound = m_rangeLast;
    options.currentListing = r.listingCode == 1;
    printPages(StandingsPrintout(d, catalogue).teams(standings, options));
}

// Creates the system clipboard and the copy helper on first use. The clipboard comes first because
// the helper is built on it.
void StandingsCommands::copyActiveControl()
{
    if (!m_clipboard)
        m_clipboard = std::make_unique<SystemClipboard>();
    if (!m_copy)
        m_copy = std::make_unique<ClipboardCopy>(*m_clipboard, m_main.prompter(), m_main.catalogue());
    m_copy->copyActiveControl(m_main.mdiArea());
}

// Ignores the listing flags and works out the current standings. The pointer refers to a member
// that the next call overwrites, so callers should not keep it; it is null when no tournament is
// open or nothing was computed.
const Standings *StandingsCommands::currentStandings()
{
    if (!m_session.isOpen())
        return nullptr;
    m_current = refreshStandings(m_session.data(), StandingsRequest::current());
    return m_current.computed ? &m_current : nullptr;
}

// Brings an open child window to the front by its object name. On false the caller is expected to
// build a new one.
bool StandingsCommands::raiseOpen(const QString &objectName)
{
    const auto subs = m_main.mdiArea()->subWindowList();
    for (QMdiSubWindow *sub : subs) {
        // A frame that closed is hidden until it is deleted.
        if (sub->widget() != nullptr && sub->widget()->objectName() == objectName && !sub->isHidden()) {
            m_main.mdiArea()->setActiveSubWindow(sub);
            return true;
        }
    }
    return false;
}

void StandingsCommands::addChild(QWidget *window)
{
    // Closing releases the window, by its frame or by its own Exit (which
    // takes the frame along); the next request builds it again.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The frame becomes the parent of the window, which is how callers reach it afterwards through
    // parentWidget().
    QMdiSubWindow *sub = m_main.mdiArea()->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    sub->show();
}

void StandingsCommands::showRangeWindow()
{
    if (!m_session.isOpen() || raiseOpen(RangeWindow))
        return;
    // Reached only when a new window is built; raising an open one leaves the age-group flag
    // alone.
    m_session.requests().groupStandings = 0;
    auto *dialog = new RangeStandingsDialog(m_session.data().roundStatus.roundsCompleted, m_main.catalogue());
    RangeStandingsDialog::Hooks hooks;
    hooks.display = [this](int first, int last) { showRangeStandings(first, last); };
    hooks.print = [this](int first, int last) { printRangeStandings(first, last); };
    hooks.closed = [this] { closeRange(); };
    dialog->setHooks(std::move(hooks));
    addChild(dialog);
    // Placed a third of the way across, at the height the MDI area chose: a viewport 1200 wide
    // puts the frame at x = 400.
    if (QWidget *frame = dialog->parentWidget())
        frame->move(m_main.mdiArea()->viewport()->width() / 3, frame->y());
}

// Stores the range and its standings and turns the range flag on. With that flag, baseStandings()
// returns this result without refreshing, so this has to run before showing or printing.
void StandingsCommands::computeRange(int firstRound, int lastRound)
{
    SessionRequests &r = m_session.requests();
    r.rangeStandings = -1;
    // A range is ranked by the standings engine whatever the tournament's system.
    rememberRange(firstRound, lastRound,
                  computeStandings(m_session.data(), StandingsRequest::range(firstRound, lastRound)));
    r.amateurStandings = 0;
}

void StandingsCommands::showRangeStandings(int firstRound, int lastRound)
{
    computeRange(firstRound, lastRound);
    showStandings();
}

void StandingsCommands::printRangeStandings(int firstRound, int lastRound)
{
    computeRange(firstRound, lastRound);
    if (m_session.data().header.teamEvent == 1)
        printTeamStandings();
    else
        printStandings();
}

// Undoes computeRange() when the range window closes. The windows that may still show the range
// are asked to unload first, then the flags go back, so that baseStandings() no longer prefers
// m_last.
void StandingsCommands::closeRange()
{
    m_session.requestUnload({QStringLiteral("frmStilling"), QStringLiteral("frmTie2")});
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SessionRequests &r = m_session.requests();
    r.rangeStandings = 0;
    r.listingCode = 1;
    // The ordinary standings of the tournament's own system come back.
    m_session.recomputeStandings();
    r.standingsNotCurrent = 0;
    // The listings and the playoff read the current standings again.
    m_lastValid = false;
    QApplication::restoreOverrideCursor();
}

// Opens or reuses one of two tiebreaker windows, chosen by winPercentage and told apart by object
// name, and has it explain the given player number.
void StandingsCommands::showTiebreakers(int number, bool winPercentage)
{
    if (!m_session.isOpen())
        return;
    const QString name = winPercentage ? QStringLiteral("frmTie2") : QStringLiteral("frmTie1");
    TiebreakerWindow *window = nullptr;
    bool created = false;
    const auto subs = m_main.mdiArea()->subWindowList();
    for (QMdiSubWindow *sub : subs) {
        if (sub->widget() != nullptr && sub->widget()->objectName() == name && !sub->isHidden()) {
            // The cast gives null if a window of another class bears this name, and a new
            // tiebreaker window is then built.
            window = qobject_cast<TiebreakerWindow *>(sub->widget());
            m_main.mdiArea()->setActiveSubWindow(sub);
        }
    }
    if (window == nullptr) {
        window =
            new TiebreakerWindow(winPercentage ? TiebreakerWindow::Kind::WinPercentage : TiebreakerWindow::Kind::Ratios,
                                 m_session.data(), m_main.catalogue());
        TiebreakerWindow::Hooks hooks;
        hooks.showInfo = [this](const QString &text) { m_main.showInfo(text); };
        hooks.closeInfo = [this] { m_main.closeInfoWindow(); };
        hooks.showPlayerData = [this](int player) {
            if (m_playerDataOpener)
                m_playerDataOpener(player);
        };
        window->setHooks(std::move(hooks));
        addChild(window);
        created = true;
    }
    const SessionRequests &r = m_session.requests();
    // Same precedence as elsewhere: a range first, then an earlier round if one was remembered,
    // otherwise the current standings.
    StandingsRequest view = StandingsRequest::current();
    if (r.rangeStandings == -1)
        view = StandingsRequest::range(m_rangeFirst, m_rangeLast);
    else if (r.listingCode == 88 && m_lastRound > 0)
        view = StandingsRequest::afterRound(m_lastRound);
    // Set on every call, for a reused window too, because the flags may have changed since it was
    // opened.
    window->setView(view);
    window->explain(number);
    // It opens centred, at the size its first explanation gave it.
    if (QWidget *frame = window->parentWidget(); created && frame != nullptr) {
        // A frame 600 wide in an area of 1000 goes to x = 200. One larger than the area would get
        // a negative position, so 0 keeps its top left corner in view.
        const QSize area = m_main.mdiArea()->viewport()->size();
        frame->move(std::max((area.width() - frame->width()) / 2, 0),
                    std::max((area.height() - frame->height()) / 2, 0));
    }
}

// raiseOpen() is tried first, so a second request brings the open window forward and does not
// build another.
void StandingsCommands::showTiebreakerOptions()
{
    if (m_session.isOpen() && !raiseOpen(QStringLiteral("frmTieOpt")))
        addChild(new TiebreakerOptionsWindow(m_session, m_main.catalogue(), m_main.prompter()));
}

} // namespace scv
