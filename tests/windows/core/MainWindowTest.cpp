/*
 * Drives a real MainWindow, built on a scripted prompter and temporary folders, and checks what a
 * user would meet: the menu tree, commands and shortcuts, the Info window, form fonts and exit.
 * Tests that need the started program call start(), which builds the window and runs StartUp on
 * it; the two font tests make their own context instead. The menu test flattens the live menu bar
 * with walk() and compares it row by row with ExpectedTree. Effects are observed through the
 * prompter's record, through counters set by callbacks, and through files on disk.
 */
#include "windows/core/MainWindow.h"

#include "session/ProgramContext.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolders.h"
#include "support/WindowTest.h"
#include "windows/common/FormFonts.h"
#include "windows/common/InfoWindow.h"
#include "windows/common/Twips.h"
#include "windows/core/StartUp.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTableWidget>

using namespace scv;

namespace {

// One row of the table below. Rows are matched by position, so a new menu item needs its row at
// the same place in the order: a menu first, then its whole content, then the menu's next sibling.
struct ExpectedItem
{
    // Object name of the action, which is also the key for MainWindow::action(), menu() and
    // setCommandHandler(). Names such as "rme(5)" carry their index as plain text.
    const char *name;
    const char *parent; // empty for a top-level menu
    // Compared with its mnemonic ampersand, so "&File" and "File" differ. A lone "-" stands for a
    // separator.
    const char *caption;
    // Written as QKeySequence::toString() gives it in its portable form, for example "Ctrl+N";
    // empty where the item has no shortcut.
    const char *shortcut;
};

// The menu bar as designed, in menu order.
const ExpectedItem ExpectedTree[] = {
    {"mnu_file", "", "&File", ""},
    {"mnu_cnt", "mnu_file", "Create New Tournament", "Ctrl+N"},
    {"fim8", "mnu_file", "-", ""},
    {"mnu_su", "mnu_file", "Tournament Setup", "Ctrl+S"},
    {"mnu_chtie", "mnu_file", "Tiebreaker Options", ""},
    {"mnu_cop", "mnu_file", "PIN Conversion", "Ctrl+O"},
    {"mnu_klokke", "mnu_file", "Round Clock", "Ctrl+Z"},
    {"mnu_kval", "mnu_file", "Variable K-Value", "Ctrl+K"},
    {"fim1", "mnu_file", "-", ""},
    {"mnu_cstand", "mnu_file", "Composite Standings", "Ctrl+G"},
    {"fim3", "mnu_file", "-", ""},
    {"mnu_cnt2", "mnu_file", "Pyramid", "Ctrl+Y"},
    {"mnu_evch", "mnu_file", "Multi Format Select Event", "Ctrl+M"},
    {"fim2", "mnu_file", "-", ""},
    {"mnu_lcl", "mnu_file", "Local Players", "Ctrl+L"},
    {"fim7", "mnu_file", "-", ""},
    {"mnu_cftd", "mnu_file", "Back up tournament files", "Ctrl+B"},
    {"mnu_clean", "mnu_file", "Clean-up", ""},
    {"fim5", "mnu_file", "-", ""},
    {"mnu_q", "mnu_file", "Close Tournament", "Ctrl+E"},
    {"fim6", "mnu_file", "-", ""},
    {"mnu_exit", "mnu_file", "Exit", "Ctrl+Q"},
    {"mnu_edit", "", "&Edit", ""},
    {"mnu_pln", "mnu_edit", "Players", "F2"},
    {"mnu_teams", "mnu_edit", "Teams", "Ctrl+T"},
    {"mnu_judge", "mnu_edit", "Judges", "Ctrl+J"},
    {"me5", "mnu_edit", "-", ""},
    {"mnu_pld", "mnu_edit", "Pre-register Players by File", "Ctrl+F"},
    {"mnu_upr", "mnu_edit", "Update Pro Flags by File", ""},
    {"me1", "mnu_edit", "-", ""},
    {"kamp_res", "mnu_edit", "Results Entry", "F3"},
    {"mnu_kampres2", "mnu_edit", "Results Entry + Enrollment", ""},
    {"me2", "mnu_edit", "-", ""},
    {"R_playoff", "mnu_edit", "Results, Playoff", ""},
    {"me3", "mnu_edit", "-", ""},
    {"mnu_warn", "mnu_edit", "Penalties", "Ctrl+W"},
    {"me7", "mnu_edit", "-", ""},
    {"mnu_chs", "mnu_edit", "ZRL EDT Information", "Ctrl+I"},
    {"me4", "mnu_edit", "-", ""},
    {"mnu_copyc", "mnu_edit", "Copy to ClipBoard", "Ctrl+C"},
    {"me6", "mnu_edit", "-", ""},
    {"mnu_dpe", "mnu_edit", "ZRL Special Editor", ""},
    {"mnu_view", "", "&View", ""},
    {"mnu_vplayers", "mnu_view", "Players", ""},
    {"vis_spillere2", "mnu_vplayers", "Master List", ""},
    {"vis_spillere", "mnu_vplayers", "by Name", ""},
    {"mnu_cc", "mnu_vplayers", "by Country Code", ""},
    {"mnu_pbid", "mnu_vplayers", "by Pin", ""},
    {"mnu_pbp", "mnu_vplayers", "by Pod", ""},
    {"mnu_pbt", "mnu_vplayers", "by Team", ""},
    {"mnu_ag", "mnu_vplayers", "by Age Group", ""},
    {"mnu_flag", "mnu_vplayers", "with Pro Flag", ""},
    {"mnu_cwp", "mnu_vplayers", "by CW Points", ""},
    {"mnu_pre", "mnu_view", "Pre-registrations", ""},
    {"mnu_vprereg(0)", "mnu_pre", "by Name", ""},
    {"mnu_vprereg(1)", "mnu_pre", "by Pin", ""},
    {"mnu_vprereg(2)", "mnu_pre", "Awarded Byes", ""},
    {"mnu_vprereg(3)", "mnu_pre", "by Country Code", ""},
    {"mnu_vprereg(4)", "mnu_pre", "by Team", ""},
    {"mnu_vprereg(5)", "mnu_pre", "by Number", ""},
    {"mnu_pag", "mnu_pre", "by Age Group", ""},
    {"mnu_pflag", "mnu_pre", "with Pro Flag", ""},
    {"mnu_pcwp", "mnu_pre", "by CW Points", ""},
    {"mv1", "mnu_view", "-", ""},
    {"vis_program1", "mnu_view", "Pairings by Table", "F4"},
    {"vis_program2", "mnu_view", "Pairings by Player", "F5"},
    {"mnu_pabt", "mnu_view", "Team pairings by match", ""},
    {"mnu_pabtn", "mnu_view", "Team pairings by team", ""},
    {"mnu_tdst", "mnu_view", "Team Draft Seating by Table", ""},
    {"mnu_tdsp", "mnu_view", "Team Draft Seating by Player", ""},
    {"mnu_repair", "mnu_view", "Re-pairings", ""},
    {"mv2", "mnu_view", "-", ""},
    {"mnu_rbt", "mnu_view", "Results by Table", ""},
    {"mnu_rbp", "mnu_view", "Results by Player", ""},
    {"mv7", "mnu_view", "-", ""},
    {"mnu_stilling", "mnu_view", "Standings", "F6"},
    {"mnu_specstand", "mnu_view", "Special Standings", ""},
    {"mnu_standsel", "mnu_specstand", "by a previous round", ""},
    {"mnu_stanrange", "mnu_specstand", "for a range of rounds", ""},
    {"vis_stilling2", "mnu_specstand", "provisional, current round", ""},
    {"mnu_visStilA", "mnu_specstand", "Amateur flagged players", ""},
    {"mnu_gstan", "mnu_specstand", "by group", ""},
    {"mv3", "mnu_view", "-", ""},
    {"foresp", "mnu_view", "Queries", ""},
    {"mnu_clan", "mnu_view", "Clan Codes", ""},
    {"mv4", "mnu_view", "-", ""},
    {"vis_master", "mnu_view", "ZRL Master List", ""},
    {"vis_zrlrapport", "mnu_view", "ZRL Tournament Report", ""},
    {"mv5", "mnu_view", "-", ""},
    {"vis_ts", "mnu_view", "Tournament Summary", "Ctrl+U"},
    {"mnu_progrep", "mnu_view", "Progress Report", ""},
    {"mv6", "mnu_view", "-", ""},
    {"mnu_search", "mnu_view", "Look up player data", "F12"},
    {"mnu_perf", "", "Perfor&m", ""},
    {"the_draw", "mnu_perf", "Pairing", "F7"},
    {"mnu_chtosw", "mnu_perf", "Change to Swiss", ""},
    {"mnu_chtord", "mnu_perf", "Change to  Draft Pods", ""},
    {"mpf5", "mnu_perf", "-", ""},
    {"mnu_freepod", "mnu_perf", "Pod Management", ""},
    {"mnu_pbyp", "mnu_perf", "Pod Pairings Control", ""},
    {"mpf6", "mnu_perf", "-", ""},
    {"selq", "mnu_perf", "Cut", ""},
    {"mpf7", "mnu_perf", "-", ""},
    {"mnu_sap", "mnu_perf", "Seat All Players", ""},
    {"mnu_sat", "mnu_perf", "Seat All Teams", ""},
    {"mnu_ssp", "mnu_perf", "Select random player or table", "Ctrl+R"},
    {"mpf9", "mnu_perf", "-", ""},
    {"mnu_fp4", "mnu_perf", "Ordered Pod Pairing", ""},
    {"mnu_fp5", "mnu_perf", "Ordered Team Pairing", ""},
    {"mnu_fp2", "mnu_perf", "Ordered Pairing", ""},
    {"ots", "mnu_perf", "Ordered Table Assignment", ""},
    {"mpf3", "mnu_perf", "-", ""},
    {"playoff", "mnu_perf", "Playoff Pairing", ""},
    {"mpf1", "mnu_perf", "-", ""},
    {"zrl_file", "mnu_perf", "ZRL Electronic Reporting", "Ctrl+D"},
    {"mpf8", "mnu_perf", "-", ""},
    {"mnu_csd", "mnu_perf", "Copy standings to file", ""},
    {"mnu_cpd", "mnu_perf", "Copy pairings to file", ""},
    {"mnu_crd", "mnu_perf", "Copy results to file", ""},
    {"mnu_mqmf", "mnu_perf", "Generate Quenmoor Files", "Ctrl+H"},
    {"mpf4", "mnu_perf", "-", ""},
    {"mnu_rlp", "mnu_perf", "Restore Previous Pairings", ""},
    {"mnu_pw", "mnu_perf", "ZRL Special Editor Password", ""},
    {"mnu_pr", "", "&Print", ""},
    {"pmnu_csf", "mnu_pr", "Cancel Default Font", ""},
    {"mpr7", "mnu_pr", "-", ""},
    {"mnu_pplayers", "mnu_pr", "Players", ""},
    {"mnu_pspil2", "mnu_pplayers", "Master List", ""},
    {"mnu_pspil", "mnu_pplayers", "by Name", ""},
    {"pmnu_cc", "mnu_pplayers", "by Country Code", ""},
    {"pmnu_pin", "mnu_pplayers", "by PIN", ""},
    {"pmnu_ab", "mnu_pplayers", "with awarded byes", ""},
    {"pmnu_flag", "mnu_pplayers", "with Pro Flag", ""},
    {"mnu_ppod", "mnu_pplayers", "by Pod", ""},
    {"pmnu_cwp", "mnu_pplayers", "by CW Points", ""},
    {"pmnu_pre", "mnu_pr", "Pre Registrations", ""},
    {"mnu_pre0", "pmnu_pre", "by Name", ""},
    {"pmnu_pcc", "pmnu_pre", "by Country Code", ""},
    {"pmnu_ab2", "pmnu_pre", "Awarded Byes", ""},
    {"pmnu_pflag", "pmnu_pre", "with Pro Flag", ""},
    {"mnu_pre3", "pmnu_pre", "by Number", ""},
    {"pmnu_pag", "pmnu_pre", "by Age Group", ""},
    {"pmnu_pcwp", "pmnu_pre", "by CW Points", ""},
    {"pmnu_tml", "mnu_pr", "Team Master List", ""},
    {"pmnu_ses", "mnu_pr", "Results Entry Slips", "Ctrl+P"},
    {"mpr1", "mnu_pr", "-", ""},
    {"print_program1", "mnu_pr", "Pairings by Table", "F8"},
    {"print_program2", "mnu_pr", "Pairings by Player", "F9"},
    {"pmnu_pabt", "mnu_pr", "Team pairings by match", ""},
    {"pmnu_pabtn", "mnu_pr", "Team parings by team", ""},
    {"pmnu_tdst", "mnu_pr", "Team Draft Seating by Table", ""},
    {"pmnu_tdsp", "mnu_pr", "Team Draft Seating by Player", ""},
    {"mpr2", "mnu_pr", "-", ""},
    {"print_stilling", "mnu_pr", "Standings", "F11"},
    {"pmnu_specstand", "mnu_pr", "Special Standings", ""},
    {"pmnu_standsel", "pmnu_specstand", "by a previous round", ""},
    {"pmnu_stanrange", "pmnu_specstand", "for a range of rounds", ""},
    {"pmnu_StilA", "pmnu_specstand", "Amateur flagged players", ""},
    {"pmnu_spag", "pmnu_specstand", "by group", ""},
    {"mpr3", "mnu_pr", "-", ""},
    {"print_master", "mnu_pr", "ZRL Master List", ""},
    {"print_zrlrapport", "mnu_pr", "ZRL Tournament Report", ""},
    {"mpr4", "mnu_pr", "-", ""},
    {"mnu_pcer", "mnu_pr", "Performance Certificate", ""},
    {"mnu_comsum", "mnu_pr", "Compressed Summary", ""},
    {"mnu_ts", "mnu_pr", "Tournament Summary", ""},
    {"readme", "", "&ReadMe", ""},
    {"rme(0)", "readme", "1. Introduction", ""},
    {"rme(1)", "readme", "2. Swiss Algorithms", ""},
    {"rme(2)", "readme", "3. Draft Pods", ""},
    {"rme(3)", "readme", "4. Team Tournament", ""},
    {"rme(4)", "readme", "5. Pairing on enrollment", ""},
    {"rme(5)", "readme", "-", ""},
    {"rme(6)", "readme", "6. Points", ""},
    {"rme(7)", "readme", "7. Breaking Ties", ""},
    {"rme(8)", "readme", "-", ""},
    {"rme(9)", "readme", "8. Create Tournament", ""},
    {"rme(10)", "readme", "9. Tournament Setup", ""},
    {"rme(11)", "readme", "-", ""},
    {"rme(12)", "readme", "10. Player Entry", ""},
    {"rme(13)", "readme", "11. File of pre registered players", ""},
    {"rme(14)", "readme", "12. Change/Delete/Re-enter players", ""},
    {"rme(15)", "readme", "-", ""},
    {"rme(16)", "readme", "13. Entry of Match Results", ""},
    {"rme(17)", "readme", "-", ""},
    {"rme(18)", "readme", "14. Single Elimination", ""},
    {"rme(19)", "readme", "-", ""},
    {"rme(20)", "readme", "15. ZRL Reporting and Variable K-Value", ""},
    {"rme(21)", "readme", "-", ""},
    {"rme(22)", "readme", "16. Queries", ""},
    {"rme(23)", "readme", "-", ""},
    {"rme(24)", "readme", "17. Printing", ""},
    {"rme(25)", "readme", "18. Comments about special features", ""},
    {"rme(26)", "readme", "19. Copy to ClipBoard", ""},
    {"rme(27)", "readme", "-", ""},
    {"rme(28)", "readme", "20. Program design and performance", ""},
    {"mnuab", "", "&About", ""},
    {"mnu_hist", "mnuab", "History", ""},
    {"om", "mnuab", "License and Legal Matters", ""},
};

// What walk() reads from one live action. The first four fields line up with ExpectedItem, so the
// two can be compared member by member.
struct FoundItem
{
    QString name;
    QString parent;
    QString caption;
    QString shortcut;
    // The action's own visibility flag, not whether it is on screen: an item in a closed menu
    // still counts as visible.
    bool visible = true;
};

// Flattens the menus depth first, appending an item before its children. Under mnu_view that gives
// mnu_view, mnu_vplayers, vis_spillere2 and the other player lists, and only then mnu_pre. Hidden
// items are recorded too.
void walk(const QList<QAction *> &actions, const QString &parent, QList<FoundItem> &found)
{
    for (QAction *entry : actions) {
        // An entry that opens a submenu takes its caption from the menu. Its name is still read
        // from the action, so the action of a submenu must carry the object name, not just the
        // QMenu.
        const QString caption = entry->menu() ? entry->menu()->title() : entry->text();
        found.append({entry->objectName(), parent, caption, entry->shortcut().toString(), entry->isVisible()});
        if (entry->menu())
            walk(entry->menu()->actions(), entry->objectName(), found);
    }
}

} // namespace

// Qt Test runs the private slots one by one on the same object. The class has no data members, so
// a test passes nothing on to the next and builds all it needs itself.
class MainWindowTest : public QObject
{
    Q_OBJECT

private:
    // Member order matters: the window is built on context and prompter, and startUp on the
    // window. Destruction runs in reverse, so startUp and the window go before the objects they
    // were built on.
    struct Started
    {
        TestFolders folders;
        ProgramContext context;
        ScriptedPrompter prompter;
        std::unique_ptr<MainWindow> window;
        std::unique_ptr<StartUp> startUp;
    };

    // Builds a window and takes it through start-up with no tournament open. The parts live on the
    // heap together, so the context and prompter handed to the window keep their addresses when
    // the result is returned.
    static std::unique_ptr<Started> start()
    {
        auto started = std::make_unique<Started>();
        started->window = std::make_unique<MainWindow>(started->context, started->prompter);
        started->startUp = std::make_unique<StartUp>(*started->window);
        // Run outside the assertion because Q_ASSERT drops its expression in builds without debug
        // checks, which would skip start-up itself. The C locale is passed in place of the
        // machine's own.
        const bool ran = started->startUp->run({started->folders.programFolder(), QLocale::c(), false});
        Q_ASSERT(ran);
        return started;
    }

private slots:
    // Compares the complete menu bar with ExpectedTree: order, nesting, captions, shortcuts and
    // visibility, and then whether the window finds its items by name.
    void menuBarAsStartUpLeavesIt()
    {
        const auto started = start();
        QList<FoundItem> found;
        walk(started->window->menuBar()->actions(), QString(), found);
        const qsizetype expectedCount = sizeof(ExpectedTree) / sizeof(ExpectedTree[0]);
        // A failed QCOMPARE leaves the test, so past this line found.at(i) is in range for each
        // index of the loop.
        QCOMPARE(found.size(), expectedCount);
        // These items are in the menu bar but hidden once start-up is done. They keep their rows
        // in the table because walk() does not skip hidden entries.
        const QStringList hidden = {QStringLiteral("mnu_dpe"), QStringLiteral("me6"), QStringLiteral("mnu_pw")};
        for (qsizetype i = 0; i < expectedCount; ++i) {
            const ExpectedItem &expected = ExpectedTree[i];
            const FoundItem &item = found.at(i);
            const QString name = QString::fromLatin1(expected.name);
            // The name is checked first and reported with its position, since one missing or extra
            // item shifts all rows after it and the first mismatch shows where.
            QVERIFY2(item.name == name,
                     qPrintable(QStringLiteral("position %1: %2 instead of %3").arg(i).arg(item.name, name)));
            QCOMPARE(item.parent, QString::fromLatin1(expected.parent));
            QCOMPARE(item.caption, QString::fromLatin1(expected.caption));
            QCOMPARE(item.shortcut, QString::fromLatin1(expected.shortcut));
            // Passes when exactly one side holds: mnu_su is visible and not in the list, mnu_dpe
            // is in the list and not visible. An item that is both, or neither, fails.
            QVERIFY2(item.visible != hidden.contains(name), qPrintable(name));
            // Menus and separators need to be found by one of the two lookups. What remains is an
            // ordinary command, which action() must find under its own name, as handlers are
            // attached by that name.
            if (expected.parent[0] == '\0' || item.caption == QStringLiteral("-") || started->window->menu(name))
                QVERIFY(started->window->menu(name) || started->window->action(name));
            else
                QCOMPARE(started->window->action(name)->objectName(), name);
        }
        // The title while no tournament is open; opening one puts the tournament's name there.
        QCOMPARE(started->window->windowTitle(), QStringLiteral("ZRL Scorvane 2.0.1c"));
        QCOMPARE(started->window->objectName(), QStringLiteral("h1"));
    }

    // Triggers the same command twice, first with no handler and then with one, while no
    // tournament is open throughout.
    void commandWithoutHandlerRefusesWhileNoTournamentIsOpen()
    {
        const auto started = start();
        MainWindow &window = *started->window;
        // The expected message is scripted before the trigger; verify() afterwards tells whether
        // the prompts went as scripted, and problems() says what differed.
        started->prompter.expect(1);
        window.action(QStringLiteral("mnu_su"))->trigger();
        QVERIFY2(started->prompter.verify(), qPrintable(started->prompter.problems().join(u'\n')));
        QCOMPARE(started->prompter.beeps(), 1);
        QCOMPARE(started->prompter.shown().constLast().icon, Prompter::Icon::Information);
        QCOMPARE(started->prompter.shown().constLast().text, window.catalogue().message(1));
        // Guards the comparison above: with an empty catalogue text, an empty prompt would have
        // matched it.
        QVERIFY(!window.catalogue().message(1).isEmpty());

        int runs = 0;
        // With a handler set, the command reaches it even though no tournament is open, and the
        // count of shown messages stays at 1. A handler that needs a tournament therefore can't
        // count on this refusal.
        window.setCommandHandler(QStringLiteral("mnu_su"), [&runs] { ++runs; });
        window.action(QStringLiteral("mnu_su"))->trigger();
        QCOMPARE(runs, 1);
        QCOMPARE(started->prompter.shown().size(), 1);
    }

    // Sends the key to the window rather than triggering the action, so the path from shortcut to
    // command handler is covered. F2 is the shortcut of mnu_pln in ExpectedTree.
    void shortcutRunsItsCommand()
    {
        const auto started = start();
        MainWindow &window = *started->window;
        int runs = 0;
        window.setCommandHandler(QStringLiteral("mnu_pln"), [&runs] { ++runs; });
        window.activateWindow();
        // Qt matches window shortcuts against the active window, so the key would go unanswered if
        // it were sent before activation is complete.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_F2);
        QCOMPARE(runs, 1);
    }

    void doubleClickOnTheEmptyAreaShowsTheList()
    {
        const auto started = start();
        MainWindow &window = *started->window;
        int listShown = 0;
        window.setTournamentListOpener([&listShown] { ++listShown; });
        // The click goes to the viewport because QMdiArea is a scroll area: its empty surface is
        // the viewport widget, and mouse events arrive there.
        QTest::mouseDClick(window.mdiArea()->viewport(), Qt::LeftButton);
        QCOMPARE(listShown, 1);
    }

    // Follows the Info window through a full cycle: opened with text, extended, moved, closed by
    // Escape, and opened again at its starting height with fresh text.
    void infoWindowOpensTopRightAndClosesOnEscape()
    {
        const auto started = start();
        MainWindow &window = *started->window;
        // A fixed size gives the viewport a known room for the placement checked below.
        window.resize(900, 600);
        QVERIFY(!window.isInfoWindowLoaded());
        // The line break goes in as CR LF and is read back as a single LF, the form in which
        // QPlainTextEdit returns its text.
        window.showInfo(QStringLiteral("First\r\nSecond"));
        InfoWindow *info = window.findChild<InfoWindow *>(QStringLiteral("frmInfo"));
        QVERIFY(info);
        QVERIFY(info->isVisible());
        QCOMPARE(info->findChild<QPlainTextEdit *>(QStringLiteral("Text1"))->toPlainText(),
                 QStringLiteral("First\nSecond"));
        QVERIFY(info->textBox()->isReadOnly());
        // QMdiArea wraps a widget in a QMdiSubWindow, so position and outer width belong to the
        // parent, not to the InfoWindow itself.
        QMdiSubWindow *frame = qobject_cast<QMdiSubWindow *>(info->parentWidget());
        QVERIFY(frame);
        QCOMPARE(frame->width(), twips(InfoWindow::WidthTwips));
        // QRect::right() is left + width - 1, so one is added to get the true edge: a frame at x
        // 100 and 200 wide has right() 299 and ends at 300.
        QCOMPARE(frame->geometry().right() + 1,
                 window.mdiArea()->viewport()->width() - twips(InfoWindow::RightMarginTwips));
        // An appended paragraph is set off by an empty line, hence the two line feeds before
        // "Third".
        info->appendParagraph(QStringLiteral("Third"));
        QCOMPARE(info->text(), QStringLiteral("First\nSecond\n\nThird"));

        // Moved away from its opening place, so the height check at the end shows that a new Info
        // window is placed afresh and does not take over where the last one stood.
        frame->move(10, 200);
        QTest::keyClick(info->textBox(), Qt::Key_Escape);
        // Closing may need a turn of the event loop, so the condition is polled. The next
        // showInfo() must come after it, or the search by name could still find the first window.
        QTRY_VERIFY(!window.isInfoWindowLoaded());
        window.showInfo(QStringLiteral("Again"));
        InfoWindow *second = window.findChild<InfoWindow *>(QStringLiteral("frmInfo"));
        QVERIFY(second);
        QCOMPARE(second->text(), QStringLiteral("Again"));
        QCOMPARE(second->parentWidget()->y(), twips(InfoWindow::TopTwips));
    }

    // The help goes with the form it explained: closing that form closes the
    // Info window; closing another form leaves it.
    void infoWindowClosesWithTheFormItExplained()
    {
        const auto started = start();
        MainWindow &window = *started->window;
        window.resize(900, 600);
        // Opens a plain child window and makes it the active one. WA_DeleteOnClose makes close()
        // dispose of the frame and its widget instead of merely hiding them.
        const auto form = [&window](const char *name) {
            auto *widget = new QWidget;
            widget->setObjectName(QString::fromLatin1(name));
            QMdiSubWindow *frame = window.mdiArea()->addSubWindow(widget);
            frame->setAttribute(Qt::WA_DeleteOnClose);
            frame->show();
            window.mdiArea()->setActiveSubWindow(frame);
            return frame;
        };
        // The order decides the test: "explained" is opened last and so is the active form when
        // showInfo() is called, which ties the help to it. Swapping the two lines would swap the
        // roles.
        QMdiSubWindow *other = form("other");
        QMdiSubWindow *explained = form("explained");
        window.showInfo(QStringLiteral("Help"));
        QVERIFY(window.isInfoWindowLoaded());
        other->close();
        // Lets events posted by the close run before looking again; otherwise the check could pass
        // simply because nothing had been handled yet.
        QCoreApplication::processEvents();
        QVERIFY(window.isInfoWindowLoaded());
        explained->close();
        QTRY_VERIFY(!window.isInfoWindowLoaded());
    }

    // Calls setFormFonts() directly on a form that is not shown, first with the Japanese fonts
    // switched off and then on, using one context for both.
    void formFontsFollowTheLanguage()
    {
        ProgramContext context;
        context.japaneseFixedFont = QStringLiteral("Fixed JP");
        context.japaneseProportionalFont = QStringLiteral("Proportional JP");
        QWidget form;
        auto *list = new QListWidget(&form);
        list->setFont(QFont(QStringLiteral("Courier New"), 10));
        auto *label = new QLabel(&form);
        label->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
        auto *grid = new QTableWidget(&form);
        grid->setFont(QFont(QStringLiteral("Arial"), 12));

        // The Japanese font names are already set here, but japaneseFonts is not, and the families
        // stay as they were: the flag makes the switch, not the names.
        setFormFonts(&form, context);
        QCOMPARE(list->font().family(), QStringLiteral("Courier New"));
        QCOMPARE(label->font().family(), QStringLiteral("MS Sans Serif"));

        context.japaneseFonts = true;
        setFormFonts(&form, context);
        QCOMPARE(list->font().family(), QStringLiteral("Fixed JP"));
        QCOMPARE(label->font().family(), QStringLiteral("Proportional JP"));
        QCOMPARE(grid->font().family(), QStringLiteral("Proportional JP"));
        // The size can change along with the family: the grid goes from 12 points to 9, while the
        // list keeps its 10.
        QCOMPARE(grid->font().pointSize(), 9);
        QCOMPARE(list->font().pointSize(), 10);
    }

    // Never calls setFormFonts() itself: the window must apply the fonts when a child form is
    // shown, so code that opens a form need not do it. With the flag off, the form's own fonts
    // must survive.
    void childFormsTakeTheJapaneseFontsWhenShown()
    {
        // Context and window are made anew in each pass, so the fonts of one pass cannot carry
        // over into the other.
        for (bool japanese : {false, true}) {
            ProgramContext context;
            context.japaneseFonts = japanese;
            context.japaneseFixedFont = QStringLiteral("Fixed JP");
            context.japaneseProportionalFont = QStringLiteral("Proportional JP");
            ScriptedPrompter prompter;
            MainWindow window(context, prompter);
            // The main window is shown first because a child widget receives its show event only
            // once its ancestors are visible.
            window.show();
            auto *form = new QWidget;
            auto *list = new QListWidget(form);
            list->setFont(QFont(QStringLiteral("Courier New"), 10));
            auto *label = new QLabel(QStringLiteral("x"), form);
            label->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
            // The frame made by addSubWindow() takes the form over, which is why it is created
            // with new and not deleted here.
            window.mdiArea()->addSubWindow(form)->show();
            QCOMPARE(list->font().family(), japanese ? QStringLiteral("Fixed JP") : QStringLiteral("Courier New"));
            QCOMPARE(label->font().family(),
                     japanese ? QStringLiteral("Proportional JP") : QStringLiteral("MS Sans Serif"));
            QCOMPARE(list->font().pointSize(), 10);
        }
    }

    // Exits through the menu command and checks what is left behind: the listing file is gone, the
    // save hook has not run, and the windows are closed.
    void exitWithoutTournamentDeletesThePlayoffListingOnly()
    {
        const auto started = start();
        MainWindow &window = *started->window;
        // dataFolder is joined without a slash, so it must end in one; programFolder has none, as
        // the "/qpn_k" further down shows.
        const QString listing = window.context().dataFolder + QStringLiteral("qpnsepo.dat");
        QFile file(listing);
        // Opening for writing is enough to create the file. It stays empty, since only its
        // existence is tested.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        bool saved = false;
        // The assignment inside the return both records the call and gives true as the answer, so
        // the hook would let a save count as done if it were called.
        window.setShutdownHooks({[&saved] { return saved = true; }});
        // An open Info window is added so that exit has one to take down, which the last check
        // looks for.
        window.showInfo(QStringLiteral("x"));
        window.action(QStringLiteral("mnu_exit"))->trigger();
        QTRY_VERIFY(!window.isVisible());
        QVERIFY(!saved);
        QVERIFY(!QFile::exists(listing));
        // The test makes no qpn_k itself, so this checks that neither start-up nor exit leaves one
        // in the program folder.
        QVERIFY(!QFile::exists(window.context().programFolder + QStringLiteral("/qpn_k")));
        QVERIFY(!window.isInfoWindowLoaded());
    }
};

// The class with Q_OBJECT is defined in this source file, not in a header, so its moc output has
// to be included here, after the class definition, for the test to link.
SCV_WINDOW_TEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
