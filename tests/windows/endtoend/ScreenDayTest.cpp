// What an organiser meets on screen in the assembled program, at the main
// window's opening size: windows that come back, focus, shown refusals.
//
// SCV_TEST_PLATFORM=xcb runs it on a display (xvfb-run), where the window
// system decides which window is active.

#include "TournamentDay.h"
#include "commands/StatusPanelModel.h"
#include "registration/RegistrationMessages.h"
#include "windows/common/TabStopDelegate.h"
#include "windows/core/StatusPanel.h"
#include "windows/core/TournamentLifecycle.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>

using namespace scv;
using namespace scv::endtoend;

namespace {

// The child windows of the main window shown, by name, front to back.
QStringList shownWindows(Day &day)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList names;
    const auto frames = day.main().mdiArea()->subWindowList(QMdiArea::StackingOrder);
    for (auto it = frames.crbegin(); it != frames.crend(); ++it) {
        if ((*it)->isVisible() && (*it)->widget() != nullptr && (*it)->widget()->isVisible())
            names << (*it)->widget()->objectName();
    }
    return names;
}

// The status panel's lines are those of the tournament the files hold.
void statusPanelShowsTheFiles(Day &day)
{
    const StatusPanel *panel = day.program->lifecycle().statusPanel();
    QVERIFY(panel != nullptr);
    const TournamentData onDisk = day.load();
    QCOMPARE(onDisk.playerCount(), day.data().playerCount());
    const MessageCatalogue &catalogue = day.main().catalogue();
    QCOMPARE(panel->lines(), StatusPanelModel::lines(
                                 onDisk, [&](int n) { return catalogue.message(n); },
                                 [&](int n) { return catalogue.menuCaption(n); }, day.main().context().language));
}

} // namespace

class ScreenDayTest : public QObject
{
    Q_OBJECT

private slots:
    void statusPanelComesBackAfterThePlayersWindow()
    {
        Day day(5);
        SCV_DO(day.start(true));
        SCV_DO(day.create(QStringLiteral("Club Night"), 3));
        QTest::keyClick(day.shown("cstaff"), Qt::Key_Escape);
        SCV_STEP_DONE(day, "open");
        QVERIFY(day.shown("Status") != nullptr);
        QWidget *players = day.openPlayers();
        QVERIFY(players != nullptr);
        day.enroll(*players, member(1), QStringLiteral("Ada"), QStringLiteral("Nilsen"));
        QTest::mouseClick(players->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
        SCV_STEP_DONE(day, "enroll");
        QVERIFY(day.shown("frmSpillere") == nullptr);
        QVERIFY(day.shown("Status") != nullptr);
    }

    // The status panel and the open player list follow the data: they come
    // back after Pre-register Players by File is left with Exit, show an
    // enrollment made while the list is open, and go with the tournament.
    void statusPanelAndPlayerListFollowTheData()
    {
        Day day(5);
        SCV_DO(day.start(true));
        SCV_DO(day.create(QStringLiteral("Club Night"), 3));
        QTest::keyClick(day.shown("cstaff"), Qt::Key_Escape);
        SCV_STEP_DONE(day, "open");
        day.trigger("mnu_pld");
        QWidget *import = day.shown("frmSpildisk");
        QVERIFY(import != nullptr);
        QVERIFY(day.shown("Status") == nullptr);
        QTest::mouseClick(import->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
        SCV_STEP_DONE(day, "leave the import");
        QVERIFY(day.shown("frmSpildisk") == nullptr);
        QVERIFY(day.shown("Status") != nullptr);

        QWidget *players = day.openPlayers();
        QVERIFY(players != nullptr);
        day.enroll(*players, member(1), QStringLiteral("Bo"), QStringLiteral("Berg"));
        SCV_STEP_DONE(day, "first enrollment");
        day.trigger("vis_spillere");
        QWidget *list = day.shown("vis_sp");
        QVERIFY(list != nullptr);
        day.enroll(*players, member(2), QStringLiteral("Ada"), QStringLiteral("Nilsen"));
        SCV_STEP_DONE(day, "enroll");
        QVERIFY(day.shown("vis_sp") == list);
        auto *grid = list->findChild<QTableWidget *>(QStringLiteral("Grid1"));
        QVERIFY(grid != nullptr);
        bool listed = false;
        for (int r = 0; r < grid->rowCount(); ++r) {
            for (int c = 0; c < grid->columnCount(); ++c)
                listed = listed ||
                         (grid->item(r, c) != nullptr && grid->item(r, c)->text().contains(QStringLiteral("Nilsen")));
        }
        QVERIFY(listed);

        // Closed with the players window open: no status panel stays behind.
        QVERIFY(day.shown("frmSpillere") != nullptr);
        day.trigger("mnu_q");
        SCV_STEP_DONE(day, "close");
        QVERIFY(!day.session().isOpen());
        QVERIFY(day.shown("Status") == nullptr);
        QVERIFY(day.shown("hovedmenu") != nullptr);
    }

    // The creation window's number boxes take digits only.
    void numberBoxesTakeDigitsOnly()
    {
        Day day(5);
        SCV_DO(day.start(true));
        day.trigger("mnu_cnt");
        QWidget *creation = day.shown("frmCreateA");
        QVERIFY(creation != nullptr);
        for (const char *name : {"Text3", "Text4", "Text7"}) {
            auto *box = creation->findChild<QLineEdit *>(QString::fromLatin1(name));
            QTest::mouseClick(box, Qt::LeftButton);
            box->clear();
            QTest::keyClicks(box, QStringLiteral("x3"));
            QCOMPARE(box->text(), QStringLiteral("3"));
        }
    }

    // At the main window's opening size the players window lies inside the
    // work area with all its buttons, and F2 puts the typing into it.
    void playersWindowFitsAndTakesTheTyping()
    {
        Day day(5);
        SCV_DO(day.start(true));
        SCV_DO(day.create(QStringLiteral("Club Night"), 3));
        QTest::keyClick(day.shown("cstaff"), Qt::Key_Escape);
        SCV_STEP_DONE(day, "open");
        QTest::keyClick(&day.main(), Qt::Key_F2);
        QWidget *players = day.shown("frmSpillere");
        QVERIFY(players != nullptr);
        const QRect area = day.main().mdiArea()->viewport()->rect();
        auto *frame = qobject_cast<QMdiSubWindow *>(players->parentWidget());
        QVERIFY(frame != nullptr);
        QVERIFY2(area.contains(frame->geometry()), qPrintable(QStringLiteral("%1x%2 at %3,%4 in %5x%6")
                                                                  .arg(frame->width())
                                                                  .arg(frame->height())
                                                                  .arg(frame->x())
                                                                  .arg(frame->y())
                                                                  .arg(area.width())
                                                                  .arg(area.height())));
        for (const char *name : {"Command1", "Command13", "Command2", "Command3", "Command4", "Command5", "Command7",
                                 "Command9", "Command11"}) {
            auto *button = players->findChild<QPushButton *>(QString::fromLatin1(name));
            QVERIFY2(button != nullptr, name);
            if (button->isVisible())
                QVERIFY2(players->rect().contains(QRect(button->mapTo(players, QPoint(0, 0)), button->size())), name);
        }
        QTest::keyClicks(QApplication::focusWidget(), member(1));
        QCOMPARE(players->findChild<QLineEdit *>(QStringLiteral("Text3"))->text(), member(1));
    }

    // A round paired by the pairing window's mnemonic, then its standings: the
    // window shows its last column whole at its opening size, and its grid
    // follows the window when it is made larger.
    void aRoundByKeyboardAndItsStandings()
    {
        Day day(5);
        SCV_DO(day.start(true));
        SCV_DO(day.create(QStringLiteral("Club Night"), 3));
        QTest::keyClick(day.shown("cstaff"), Qt::Key_Escape);
        SCV_STEP_DONE(day, "open");
        QWidget *players = day.openPlayers();
        QVERIFY(players != nullptr);
        for (int i = 0; i < 4; ++i)
            day.enroll(*players, member(70 + i), QStringLiteral("P%1").arg(i), QStringLiteral("Nilsen"));
        QTest::keyClick(players, Qt::Key_Escape);
        SCV_STEP_DONE(day, "enroll");
        // Alt+P presses the pairing window's "&Pair", not the main window's Print menu.
        day.trigger("the_draw");
        QWidget *pairing = day.shown("frmRunde");
        QVERIFY(pairing != nullptr);
        day.prompter.expect(825);
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr && pairing->isAncestorOf(focus) ? focus : pairing, Qt::Key_P, Qt::AltModifier);
        QVERIFY(QApplication::activePopupWidget() == nullptr);
        SCV_STEP_DONE(day, "pairing");
        QCOMPARE(day.data().roundStatus.currentRound, 1);
        SCV_DO(day.enterResults(1, [](int) { return Day::Outcome::WinA; }));
        day.trigger("mnu_stilling");
        QWidget *standings = day.shown("frmStilling");
        QVERIFY(standings != nullptr);
        auto *grid = standings->findChild<QTableWidget *>(QStringLiteral("Grid1"));
        QVERIFY(grid != nullptr);
        const int last = grid->columnCount() - 1;
        QVERIFY2(grid->columnViewportPosition(last) + grid->columnWidth(last) <= grid->viewport()->width(),
                 qPrintable(QStringLiteral("last column ends at %1 in a grid %2 wide")
                                .arg(grid->columnViewportPosition(last) + grid->columnWidth(last))
                                .arg(grid->viewport()->width())));
        auto *frame = qobject_cast<QMdiSubWindow *>(standings->parentWidget());
        QVERIFY(frame != nullptr);
        const int gridHeight = grid->height();
        frame->resize(frame->width(), frame->height() + 60);
        QTRY_COMPARE(grid->height(), gridHeight + 60);
    }

    // Every window of a tournament day at the main window's opening size on a
    // 1280x860 screen: its frame inside the work area, every control it shows
    // inside the window, within reach, and no text it shows cut. With
    // SCV_SCREENSHOTS set each window is saved as a picture to look at.
    void everyWindowOfTheDayWithinReach()
    {
        Day day(11);
        SCV_DO(day.start(true));
        const auto look = [&day](const char *name) { day.checkOnScreen(name); };
        SCV_DO(look("hovedmenu"));
        day.trigger("mnu_cnt");
        SCV_DO(look("frmCreateA"));
        QTest::keyClick(day.shown("frmCreateA"), Qt::Key_Escape);
        QTRY_VERIFY(day.shown("frmCreateA") == nullptr);
        SCV_DO(day.create(QStringLiteral("Review Open"), 4));
        SCV_DO(look("cstaff"));
        QTest::keyClick(day.shown("cstaff"), Qt::Key_Escape);
        SCV_STEP_DONE(day, "open");
        SCV_DO(look("Status"));
        day.trigger("mnu_su");
        SCV_DO(look("frmSetup"));
        QTest::keyClick(day.shown("frmSetup"), Qt::Key_Escape);
        QTRY_VERIFY(day.shown("frmSetup") == nullptr);
        SCV_STEP_DONE(day, "setup");
        SCV_DO(day.fillEventInformation(QStringLiteral("01-02-00347"), 16));
        QWidget *players = day.openPlayers();
        QVERIFY(players != nullptr);
        for (int i = 0; i < 8; ++i)
            day.enroll(*players, member(40 + i), QStringLiteral("Player%1").arg(i), QStringLiteral("Review"));
        SCV_STEP_DONE(day, "enroll");
        SCV_DO(look("frmSpillere"));
        QTest::keyClick(players, Qt::Key_Escape);
        // The judges open on the head judge's PIN, typed with the name after it.
        day.trigger("mnu_judge");
        SCV_DO(look("frmJudge2"));
        QWidget *judges = day.shown("frmJudge2");
        auto *judgeEditor = judges->findChild<QLineEdit *>(QStringLiteral("Text2"));
        judgeEditor->selectAll();
        QTest::keyClicks(judgeEditor, member(90));
        SCV_DO(look("frmJudge2"));
        QTest::keyClick(judgeEditor, Qt::Key_Return);
        QTest::keyClicks(judgeEditor, QStringLiteral("Olav Organiser"));
        QTest::keyClick(judgeEditor, Qt::Key_Return);
        SCV_DO(look("frmJudge2"));
        QTest::mouseClick(judges->findChild<QPushButton *>(QStringLiteral("cmdSave")), Qt::LeftButton);
        QTRY_VERIFY(day.shown("frmJudge2") == nullptr);
        SCV_STEP_DONE(day, "judges");
        // Penalties, with a player chosen: the PIN box shows the whole PIN.
        day.trigger("mnu_warn");
        QWidget *penalties = day.shown("frmWarn");
        QVERIFY(penalties != nullptr);
        auto *penaltyPlayers = penalties->findChild<QListWidget *>(QStringLiteral("List2"));
        QVERIFY(penaltyPlayers->count() > 0);
        QTest::mouseClick(penaltyPlayers->viewport(), Qt::LeftButton, {},
                          penaltyPlayers->visualItemRect(penaltyPlayers->item(0)).center());
        QCOMPARE(penalties->findChild<QLineEdit *>(QStringLiteral("Text3"))->text().size(), 8);
        SCV_DO(look("frmWarn"));
        QTest::keyClick(penalties, Qt::Key_Escape);
        QTRY_VERIFY(day.shown("frmWarn") == nullptr);
        SCV_STEP_DONE(day, "penalties");
        day.trigger("the_draw");
        SCV_DO(look("frmRunde"));
        day.prompter.expect(825);
        QTest::mouseClick(day.shown("frmRunde")->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        SCV_STEP_DONE(day, "pairing");
        SCV_DO(look("frmM1"));
        day.trigger("mnu_sap");
        SCV_DO(look("frmSeatall"));
        QTest::mouseClick(day.shown("frmSeatall")->findChild<QPushButton *>(QStringLiteral("Command2")),
                          Qt::LeftButton);
        QTRY_VERIFY(day.shown("frmSeatall") == nullptr);
        SCV_STEP_DONE(day, "seat all");
        day.trigger("vis_program2");
        SCV_DO(look("frmWR"));
        QTest::mouseClick(day.shown("frmWR")->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        SCV_DO(look("frmM2"));
        day.trigger("kamp_res");
        SCV_DO(look("frmResult"));
        QTest::keyClick(day.shown("frmResult"), Qt::Key_Escape);
        SCV_DO(day.enterResults(1, [](int) { return Day::Outcome::WinA; }));
        day.trigger("mnu_rbt");
        QTest::mouseClick(day.shown("frmWR")->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        SCV_DO(look("frmM1"));
        day.trigger("mnu_rbp");
        QTest::mouseClick(day.shown("frmWR")->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        SCV_DO(look("frmM2"));
        day.trigger("mnu_stilling");
        SCV_DO(look("frmStilling"));
        day.trigger("mnu_search");
        SCV_DO(look("search"));
        SCV_STEP_DONE(day, "standings and player data");
        // A playoff before the planned rounds are played asks first.
        day.prompter.expect(101, Prompter::Answer::Ok);
        day.trigger("playoff");
        SCV_DO(look("frmPlayoff"));
        QTest::mouseClick(day.shown("frmPlayoff")->findChild<QPushButton *>(QStringLiteral("Command3")),
                          Qt::LeftButton);
        SCV_STEP_DONE(day, "playoff");
        // Reporting before the planned rounds are played asks first.
        day.prompter.expect(48, Prompter::Answer::Ok);
        day.trigger("zrl_file");
        SCV_STEP_DONE(day, "electronic reporting");
        SCV_DO(look("frmZRLFile"));
        SCV_STEP_DONE(day, "review");
        SCV_OFF_SCREEN_DONE(day);
    }

    // The windows of a draft-pod day at the opening size, checked as above:
    // Pod Management shows all eight columns of its grid.
    void everyWindowOfADraftPodDayWithinReach()
    {
        Day day(16);
        SCV_DO(day.start(true));
        SCV_DO(day.create(QStringLiteral("Draft Night"), 3, [](QWidget &creation) {
            auto *draft = creation.findChild<QCheckBox *>(QStringLiteral("Check4"));
            QTest::mouseClick(draft, Qt::LeftButton, {}, QPoint(6, draft->height() / 2));
            QVERIFY(draft->isChecked());
        }));
        if (QWidget *info = day.shown("cstaff"))
            QTest::keyClick(info, Qt::Key_Escape);
        SCV_STEP_DONE(day, "open");
        QWidget *players = day.openPlayers();
        QVERIFY(players != nullptr);
        for (int i = 0; i < 16; ++i)
            day.enroll(*players, member(300 + i), QStringLiteral("Drafter%1").arg(i), QStringLiteral("Podsen"));
        SCV_STEP_DONE(day, "enroll");
        SCV_DO(day.checkOnScreen("frmSpillere"));
        QTest::keyClick(players, Qt::Key_Escape);

        day.trigger("mnu_freepod");
        QWidget *management = day.shown("frmFreepod");
        QVERIFY(management != nullptr);
        SCV_DO(day.checkOnScreen("frmFreepod"));
        day.prompter.expect(1530).expect(908);
        QTest::mouseClick(management->findChild<QPushButton *>(QStringLiteral("Command6")), Qt::LeftButton);
        SCV_STEP_DONE(day, "make new pods");
        SCV_DO(day.checkOnScreen("frmFreepod"));
        day.prompter.expect(879);
        QTest::mouseClick(management->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        SCV_STEP_DONE(day, "save pods");
        QTRY_VERIFY(day.shown("frmFreepod") == nullptr);

        day.trigger("the_draw");
        SCV_DO(day.checkOnScreen("frmRunde2"));
        day.prompter.expect(836);
        QTest::mouseClick(day.shown("frmRunde2")->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        SCV_STEP_DONE(day, "pod pairing");
        SCV_DO(day.checkOnScreen("frmPbyPod"));
        QTest::keyClick(day.shown("frmPbyPod"), Qt::Key_Escape);
        SCV_OFF_SCREEN_DONE(day);
    }

    // The windows of a team day (teams of three) at the opening size,
    // checked as above: the team windows and the team pairings.
    void everyWindowOfATeamDayWithinReach()
    {
        Day day(3);
        SCV_DO(day.start(true));
        SCV_DO(day.create(QStringLiteral("Trios Cup"), 3,
                          [](QWidget &creation) { creation.findChild<QCheckBox *>(QStringLiteral("Check5"))->click(); },
                          {1409}));
        if (QWidget *info = day.shown("cstaff"))
            QTest::keyClick(info, Qt::Key_Escape);
        SCV_STEP_DONE(day, "open");
        day.trigger("mnu_teams");
        QWidget *teams = day.shown("frmTeam3");
        QVERIFY(teams != nullptr);
        SCV_DO(day.checkOnScreen("frmTeam3"));
        QTest::mouseClick(teams->findChild<QPushButton *>(QStringLiteral("Command16")), Qt::LeftButton);
        SCV_DO(day.checkOnScreen("frmTeamN"));
        QTest::keyClick(day.shown("frmTeamN"), Qt::Key_Escape);
        QTRY_VERIFY(day.shown("frmTeamN") == nullptr);
        SCV_STEP_DONE(day, "new team");
        SCV_DO(day.enterSixTeams(teams, QStringLiteral("se"), 400,
                                 {QStringLiteral("Linden"), QStringLiteral("Linden"), QStringLiteral("Linden")}));
        SCV_DO(day.checkOnScreen("frmTeam3"));
        QTest::mouseClick(teams->findChild<QPushButton *>(QStringLiteral("Command5")), Qt::LeftButton);
        SCV_STEP_DONE(day, "leave the teams window");

        SCV_DO(day.pair(1));
        SCV_DO(day.checkOnScreen("frmM1"));
        day.trigger("mnu_pabtn");
        QTest::mouseClick(day.shown("frmWR")->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        SCV_DO(day.checkOnScreen("frmM2"));
        day.trigger("mnu_sat");
        SCV_DO(day.checkOnScreen("frmSeatall"));
        SCV_STEP_DONE(day, "team listings");
        SCV_OFF_SCREEN_DONE(day);
    }

    // The enrolled list's headings stand over their columns: each heading
    // ends within two characters of where its column's values end.
    void enrolledListHeadingsStandOverTheirColumns()
    {
        Day day(5);
        SCV_DO(day.start(true));
        SCV_DO(day.create(QStringLiteral("Club Night"), 3));
        QTest::keyClick(day.shown("cstaff"), Qt::Key_Escape);
        SCV_STEP_DONE(day, "open");
        QWidget *players = day.openPlayers();
        QVERIFY(players != nullptr);
        day.enroll(*players, member(1), QStringLiteral("Ada"), QStringLiteral("Nilsen"), 2);
        SCV_STEP_DONE(day, "enroll");
        auto *heading = players->findChild<QLabel *>(QStringLiteral("Label2"));
        auto *enrolled = players->findChild<QListWidget *>(QStringLiteral("List1"));
        auto *tabs = dynamic_cast<TabStopDelegate *>(enrolled->itemDelegate());
        QVERIFY(heading != nullptr && enrolled != nullptr && tabs != nullptr);
        QCOMPARE(enrolled->count(), 1);
        const QString line = enrolled->item(0)->text();
        const QStringList parts = line.split(QLatin1Char('\t'));
        QCOMPARE(parts.size(), 2);
        QVERIFY2(parts.at(1).contains(member(1)), qPrintable(line));

        // Where the heading's text and the line's text begin, in the window.
        const QFontMetrics headingMetrics(heading->font());
        const int headingLeft = heading->mapTo(players, heading->contentsRect().topLeft()).x() + heading->indent();
        QStyleOptionViewItem option;
        option.initFrom(enrolled->viewport());
        option.rect = enrolled->visualItemRect(enrolled->item(0));
        option.text = line;
        option.features = QStyleOptionViewItem::HasDisplay;
        const QRect textRect = enrolled->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, enrolled);
        const QFontMetrics lineMetrics(enrolled->font());
        const int columnsLeft = enrolled->viewport()->mapTo(players, textRect.topLeft()).x() +
                                TabStopDelegate::TextIndent + tabs->partStarts(line, lineMetrics).at(1);
        // The number ends 4 characters after the stop, the PIN 13, the byes at the end.
        const struct
        {
            QString word;
            int columnEnd;
        } columns[] = {
            {QStringLiteral("No"), 4}, {QStringLiteral("PIN"), 13}, {QStringLiteral("Byes"), int(parts.at(1).size())}};
        const int slack = 2 * lineMetrics.horizontalAdvance(QLatin1Char('0'));
        for (const auto &column : columns) {
            const qsizetype at = heading->text().indexOf(column.word);
            QVERIFY2(at >= 0, qPrintable(heading->text()));
            const int headingEnd =
                headingLeft + headingMetrics.horizontalAdvance(heading->text().left(at + column.word.size()));
            const int valueEnd = columnsLeft + lineMetrics.horizontalAdvance(parts.at(1).left(column.columnEnd));
            QVERIFY2(
                qAbs(headingEnd - valueEnd) <= slack,
                qPrintable(
                    QStringLiteral("%1 ends at %2, its column at %3").arg(column.word).arg(headingEnd).arg(valueEnd)));
        }
    }

    // The listings of a round close as every child window does: by the close
    // button of their frame, by Escape wherever the focus is in them (their
    // frame included, as after a click on its title bar) and by Ctrl+F4.
    void listingWindowsCloseLikeTheOthers()
    {
        Day day(5);
        SCV_DO(day.start(true));
        SCV_DO(day.create(QStringLiteral("Club Night"), 3));
        QTest::keyClick(day.shown("cstaff"), Qt::Key_Escape);
        SCV_STEP_DONE(day, "open");
        QWidget *players = day.openPlayers();
        QVERIFY(players != nullptr);
        for (int i = 0; i < 4; ++i)
            day.enroll(*players, member(60 + i), QStringLiteral("P%1").arg(i), QStringLiteral("Nilsen"));
        QTest::keyClick(players, Qt::Key_Escape);
        SCV_STEP_DONE(day, "enroll");
        SCV_DO(day.pair(1));
        SCV_DO(day.enterResults(1, [](int) { return Day::Outcome::WinA; }));
        QTest::keyClick(day.shown("frmM1"), Qt::Key_Escape);
        QTRY_VERIFY(day.shown("frmM1") == nullptr);

        // The keys go to the focus in the active window.
        day.main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&day.main()));
        enum class Way { CloseButton, EscapeOnTheFrame, EscapeOnTheGrid, ControlF4 };
        // Each is opened from the View menu, its round picked in the round picker.
        const struct
        {
            const char *item;
            const char *window;
        } listings[] = {{"vis_program1", "frmM1"}, {"vis_program2", "frmM2"}, {"mnu_rbt", "frmM1"}};
        for (const auto &listing : listings) {
            for (Way way : {Way::CloseButton, Way::EscapeOnTheFrame, Way::EscapeOnTheGrid, Way::ControlF4}) {
                const QString what = QStringLiteral("%1, way %2").arg(QString::fromLatin1(listing.item)).arg(int(way));
                day.trigger(listing.item);
                QWidget *picker = day.shown("frmWR");
                QVERIFY2(picker != nullptr, qPrintable(what));
                QTest::mouseClick(picker->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
                QWidget *shown = day.shown(listing.window);
                QVERIFY2(shown != nullptr, qPrintable(what));
                auto *frame = qobject_cast<QMdiSubWindow *>(shown->parentWidget());
                QVERIFY2(frame != nullptr, qPrintable(what));
                auto *grid = shown->findChild<QTableWidget *>(QStringLiteral("Grid1"));
                switch (way) {
                case Way::CloseButton:
                    SCV_DO(clickCloseBox(frame));
                    break;
                case Way::EscapeOnTheFrame:
                    frame->setFocus();
                    QCOMPARE(QApplication::focusWidget(), frame);
                    QTest::keyClick(frame, Qt::Key_Escape);
                    break;
                case Way::EscapeOnTheGrid:
                    grid->setFocus();
                    QTest::keyClick(grid, Qt::Key_Escape);
                    break;
                case Way::ControlF4:
                    grid->setFocus();
                    QTest::keyClick(grid, Qt::Key_F4, Qt::ControlModifier);
                    break;
                }
                QTRY_VERIFY2(day.shown(listing.window) == nullptr, qPrintable(what));
            }
        }
        SCV_STEP_DONE(day, "close the listings");
        // Ctrl+W stays the main window's Penalties, a listing open or not.
        day.trigger("vis_program1");
        QTest::mouseClick(day.shown("frmWR")->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        day.shown("frmM1")->findChild<QTableWidget *>(QStringLiteral("Grid1"))->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier);
        QVERIFY(day.shown("frmM1") != nullptr);
        QVERIFY(day.shown("frmWarn") != nullptr);
    }

    // F12 puts the typing into the Player Data search box, which picks the
    // first name it begins; the round picker's arrow keys move through its
    // rounds and Enter lists the round chosen.
    void playerDataAndRoundPickerTakeTheKeys()
    {
        Day day(5);
        SCV_DO(day.start(true));
        SCV_DO(day.create(QStringLiteral("Club Night"), 3));
        QTest::keyClick(day.shown("cstaff"), Qt::Key_Escape);
        SCV_STEP_DONE(day, "open");
        QWidget *players = day.openPlayers();
        QVERIFY(players != nullptr);
        const QStringList lastNames = {QStringLiteral("Nilsen"), QStringLiteral("Smed"), QStringLiteral("Smith"),
                                       QStringLiteral("Berg")};
        for (int i = 0; i < lastNames.size(); ++i)
            day.enroll(*players, member(80 + i), QStringLiteral("P%1").arg(i), lastNames.at(i));
        QTest::keyClick(players, Qt::Key_Escape);
        SCV_STEP_DONE(day, "enroll");

        QTest::keyClick(&day.main(), Qt::Key_F12);
        QWidget *search = day.shown("search");
        QVERIFY(search != nullptr);
        // 500 twips from the top, centred.
        auto *frame = qobject_cast<QMdiSubWindow *>(search->parentWidget());
        QVERIFY(frame != nullptr);
        QCOMPARE(frame->y(), 500 / 15);
        QVERIFY2(
            qAbs(frame->geometry().center().x() - day.main().mdiArea()->viewport()->rect().center().x()) <= 1,
            qPrintable(QStringLiteral("at %1 in %2").arg(frame->x()).arg(day.main().mdiArea()->viewport()->width())));
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus != nullptr);
        QTest::keyClicks(focus, QStringLiteral("smi"));
        QCOMPARE(search->findChild<QLineEdit *>(QStringLiteral("Text1"))->text(), QStringLiteral("smi"));
        const QList<QListWidgetItem *> picked =
            search->findChild<QListWidget *>(QStringLiteral("List1"))->selectedItems();
        QCOMPARE(picked.size(), 1);
        QVERIFY2(picked.first()->text().startsWith(QStringLiteral("Smith")), qPrintable(picked.first()->text()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(day.shown("search") == nullptr);

        SCV_DO(day.pair(1));
        SCV_DO(day.enterResults(1, [](int) { return Day::Outcome::WinA; }));
        SCV_DO(day.pair(2));
        QTest::keyClick(&day.main(), Qt::Key_F4);
        QWidget *picker = day.shown("frmWR");
        QVERIFY(picker != nullptr);
        auto *rounds = picker->findChild<QListWidget *>(QStringLiteral("List1"));
        QCOMPARE(rounds->count(), 2);
        QCOMPARE(rounds->currentRow(), 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(rounds->currentRow(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        SCV_STEP_DONE(day, "pick a round");
        QWidget *listing = day.shown("frmM1");
        QVERIFY(listing != nullptr);
        QVERIFY2(listing->windowTitle().contains(QLatin1Char('1')) &&
                     !listing->windowTitle().contains(QLatin1Char('2')),
                 qPrintable(listing->windowTitle()));
    }

    // Pre-register Players by File closes every window, the status panel
    // among them: however the organiser leaves it (Exit, Escape or the close
    // box of its frame), the status panel is back.
    void everyWayOutOfTheImportBringsTheStatusPanelBack()
    {
        Day day(5);
        SCV_DO(day.start(true));
        SCV_DO(day.create(QStringLiteral("Club Night"), 3));
        QTest::keyClick(day.shown("cstaff"), Qt::Key_Escape);
        SCV_STEP_DONE(day, "open");
        // The keys and clicks go to the active window.
        day.main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&day.main()));
        enum class Way { Exit, Escape, CloseBox };
        for (Way way : {Way::Exit, Way::Escape, Way::CloseBox}) {
            const QByteArray what = QByteArray("way ") + QByteArray::number(int(way));
            day.trigger("mnu_pld");
            QWidget *import = day.shown("frmSpildisk");
            QVERIFY2(import != nullptr, what);
            QVERIFY2(day.shown("Status") == nullptr, what);
            switch (way) {
            case Way::Exit:
                QTest::mouseClick(import->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
                break;
            case Way::Escape:
                QTest::keyClick(import, Qt::Key_Escape);
                break;
            case Way::CloseBox:
                SCV_DO(clickCloseBox(qobject_cast<QMdiSubWindow *>(import->parentWidget())));
                break;
            }
            QTRY_VERIFY2(day.shown("frmSpildisk") == nullptr, what);
            QVERIFY2(day.shown("Status") != nullptr, what);
            QCOMPARE(shownWindows(day), QStringList{QStringLiteral("Status")});
            SCV_STEP_DONE(day, "leave the import");
        }
    }

    // Enroll of Local Players hands the marked player to the players window,
    // which enrolls him and stays in front, the active window, whether it
    // lay behind the list or was not open at all.
    void localPlayersEnrollLeavesThePlayersWindowInFront()
    {
        for (const bool playersOpen : {false, true}) {
            const QByteArray what = playersOpen ? "players window open behind" : "players window closed";
            Day day(5);
            SCV_DO(day.start(true));
            SCV_DO(day.create(QStringLiteral("Club Night"), 3));
            QTest::keyClick(day.shown("cstaff"), Qt::Key_Escape);
            SCV_STEP_DONE(day, "open");
            const QString path = QDir(day.folders.dataFolder()).filePath(QStringLiteral("local.txt"));
            QFile list(path);
            QVERIFY(list.open(QIODevice::WriteOnly));
            list.write((member(1) + QStringLiteral("\tAda\tNilsen\tBergen\r\n") + member(2) +
                        QStringLiteral("\tBo\tBerg\tOslo\r\n"))
                           .toLatin1());
            list.close();
            if (playersOpen)
                QVERIFY2(day.openPlayers() != nullptr, what);
            // Which window is active follows the focus only in the active main window.
            day.main().activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&day.main()));
            day.trigger("mnu_lcl");
            QWidget *local = day.shown("frmLocal2");
            QVERIFY2(local != nullptr, what);
            day.prompter.expectFile(path);
            QTest::mouseClick(local->findChild<QPushButton *>(QStringLiteral("Command7")), Qt::LeftButton);
            SCV_STEP_DONE(day, "load the list");
            QCOMPARE(day.main().mdiArea()->activeSubWindow()->widget(), local);
            auto *grid = local->findChild<QTableView *>(QStringLiteral("MSFlexGrid1"));
            QVERIFY2(grid != nullptr && grid->model()->rowCount() == 2, what);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(grid->model()->index(0, 0)).center());
            QTest::mouseClick(local->findChild<QPushButton *>(QStringLiteral("Command5")), Qt::LeftButton);
            SCV_STEP_DONE(day, "enroll");
            QCOMPARE(day.data().playerCount(), 1);
            QWidget *players = day.shown("frmSpillere");
            QVERIFY2(players != nullptr, what);
            QTRY_COMPARE(day.main().mdiArea()->activeSubWindow()->widget(), players);
            QCOMPARE(shownWindows(day).constFirst(), QStringLiteral("frmSpillere"));
            QVERIFY2(shownWindows(day).contains(QStringLiteral("frmLocal2")), what);
            // It shows the player enrolled.
            auto *enrolled = players->findChild<QListWidget *>(QStringLiteral("List1"));
            QCOMPARE(enrolled->count(), 1);
        }
    }

    // With "Enrollment as Default" ticked the list stays in front after each
    // Enter, its grid holding the focus: Down and Enter enroll the next row,
    // row after row by keyboard alone, from the first row of the day on,
    // whether the players window was open already or opens with that row.
    // The status panel counts each player enrolled as the files hold him.
    void enrollmentAsDefaultEnrollsRowAfterRowByKeyboard_data()
    {
        QTest::addColumn<bool>("playersOpen");
        QTest::newRow("players window closed at the start") << false;
        QTest::newRow("players window open at the start") << true;
    }

    void enrollmentAsDefaultEnrollsRowAfterRowByKeyboard()
    {
        QFETCH(bool, playersOpen);
        Day day(5);
        SCV_DO(day.start(true));
        SCV_DO(day.create(QStringLiteral("Club Night"), 3));
        QTest::keyClick(day.shown("cstaff"), Qt::Key_Escape);
        SCV_STEP_DONE(day, "open");
        const QString path = QDir(day.folders.dataFolder()).filePath(QStringLiteral("local.txt"));
        QFile list(path);
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write((member(1) + QStringLiteral("\tAda\tNilsen\tBergen\r\n") + member(2) +
                    QStringLiteral("\tBo\tBerg\tOslo\r\n") + member(3) + QStringLiteral("\tCy\tCole\tMoss\r\n"))
                       .toLatin1());
        list.close();
        day.main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&day.main()));
        if (playersOpen) {
            QTest::keyClick(&day.main(), Qt::Key_F2);
            QVERIFY(day.shown("frmSpillere") != nullptr);
        }
        day.trigger("mnu_lcl");
        QWidget *local = day.shown("frmLocal2");
        QVERIFY(local != nullptr);
        day.prompter.expectFile(path);
        QTest::mouseClick(local->findChild<QPushButton *>(QStringLiteral("Command7")), Qt::LeftButton);
        SCV_STEP_DONE(day, "load the list");
        QCOMPARE(day.shown("frmSpillere") != nullptr, playersOpen);
        auto *grid = local->findChild<QTableView *>(QStringLiteral("MSFlexGrid1"));
        QVERIFY(grid != nullptr && grid->model()->rowCount() == 3);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
        QVERIFY(local->findChild<QCheckBox *>(QStringLiteral("Check1"))->isChecked());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 2)).center());
        QTRY_COMPARE(QApplication::focusWidget(), grid);
        for (int row = 0; row < 3; ++row) {
            if (row > 0)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            SCV_STEP_DONE(day, "enroll by Enter");
            QCOMPARE(day.data().playerCount(), row + 1);
            // What the Enter left to the event loop (a players window opened
            // by it takes its first focus there) has run before the checks.
            QCoreApplication::processEvents();
            QCOMPARE(day.main().mdiArea()->activeSubWindow()->widget(), local);
            QCOMPARE(QApplication::focusWidget(), grid);
            QCOMPARE(grid->currentIndex().row(), row);
            // The row under the cursor is the one enrolled.
            QCOMPARE(day.data().players[row + 1].lastName, grid->model()->index(row, 2).data().toString());
            SCV_DO(statusPanelShowsTheFiles(day));
        }
        QVERIFY(shownWindows(day).contains(QStringLiteral("frmSpillere")));
        // Closed, the players window leaves the panel as the files are.
        QTest::keyClick(day.shown("frmSpillere"), Qt::Key_Escape);
        QTRY_VERIFY(day.shown("frmSpillere") == nullptr);
        QVERIFY(day.shown("Status") != nullptr);
        SCV_DO(statusPanelShowsTheFiles(day));
    }

    // A control character pasted (Ctrl+V) into a box whose text goes into a
    // tournament file is refused as a letter the code page cannot hold is,
    // showing where it stands: the creation window and the players window
    // refuse it where it is typed, leaving it selected in its box; the event
    // information refuses it as it saves, naming the field. None reaches the
    // files; the box keeps what was pasted.
    void pastedControlCharacterIsRefused()
    {
        Day day(5);
        SCV_DO(day.start(true));
        QClipboard *clipboard = QGuiApplication::clipboard();
        const auto paste = [clipboard](QLineEdit *box, const QString &text) {
            QTest::mouseClick(box, Qt::LeftButton);
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            clipboard->setText(text);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(box->text(), text);
        };
        const auto refusal = [&day](const QString &text) {
            return RegistrationMessages::cannotStoreText(day.main().catalogue(), text);
        };

        // The creation window: no tournament is created.
        day.trigger("mnu_cnt");
        QWidget *creation = day.shown("frmCreateA");
        QVERIFY(creation != nullptr);
        auto *name = creation->findChild<QLineEdit *>(QStringLiteral("Text1"));
        const QString escaped = QStringLiteral("Club") + QChar(0x1b) + QStringLiteral("Night");
        SCV_DO(paste(name, escaped));
        day.prompter.expect(0);
        QTest::mouseClick(creation->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        QVERIFY(!day.prompter.shown().isEmpty());
        QVERIFY(day.prompter.shown().constLast().text == refusal(escaped));
        QVERIFY(day.prompter.shown().constLast().text.contains(QChar(QChar::ReplacementCharacter)));
        SCV_STEP_DONE(day, "create");
        QCOMPARE(QApplication::focusWidget(), name);
        QVERIFY(QDir(day.folders.dataFolder()).entryList({QStringLiteral("*fast.dat")}, QDir::Files).isEmpty());
        QTest::keyClick(creation, Qt::Key_Escape);
        SCV_DO(day.create(QStringLiteral("Club Night"), 3));
        QTest::keyClick(day.shown("cstaff"), Qt::Key_Escape);
        SCV_STEP_DONE(day, "open");

        // The players window, each name box and several control characters.
        QWidget *players = day.openPlayers();
        QVERIFY(players != nullptr);
        const struct
        {
            const char *box;
            QChar control;
        } cases[] = {{"Text2", QChar(0)}, {"Text10", QChar(0x07)}, {"Text2", QChar(0x7f)}, {"Text10", QChar(0x1f)}};
        for (const auto &c : cases) {
            const QByteArray what = QByteArray(c.box) + " U+" + QByteArray::number(c.control.unicode(), 16);
            auto *pin = players->findChild<QLineEdit *>(QStringLiteral("Text3"));
            pin->clear();
            QTest::keyClicks(pin, member(1));
            for (const char *box : {"Text2", "Text10"}) {
                auto *edit = players->findChild<QLineEdit *>(QString::fromLatin1(box));
                edit->clear();
                QTest::keyClicks(edit, QStringLiteral("Nilsen"));
            }
            auto *box = players->findChild<QLineEdit *>(QString::fromLatin1(c.box));
            const QString pasted = QStringLiteral("Ada") + c.control + QStringLiteral("Lou");
            SCV_DO(paste(box, pasted));
            day.prompter.expect(0);
            QTest::mouseClick(players->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
            QVERIFY2(day.prompter.verify(),
                     qPrintable(QString::fromLatin1(what) + QStringLiteral(": ") + problemsOf(day.prompter)));
            QVERIFY2(day.prompter.shown().constLast().text == refusal(pasted), what.constData());
            day.prompter.reset();
            QCOMPARE(day.data().playerCount(), 0);
            QCOMPARE(QApplication::focusWidget(), box);
            QCOMPARE(box->selectedText(), pasted);
        }
        QCOMPARE(day.load().playerCount(), 0);
        QVERIFY(!day.read("delt").contains('\0'));
        day.enroll(*players, member(1), QStringLiteral("Ada"), QStringLiteral("Nilsen"));
        SCV_STEP_DONE(day, "enroll");
        QCOMPARE(day.load().playerCount(), 1);
        QTest::keyClick(players, Qt::Key_Escape);

        // The event information: refused as it saves, naming the box as the
        // window shows it, with the focus in it.
        SCV_DO(day.fillEventInformation(QStringLiteral("01-02-00349"), 16));
        const QByteArray header = day.read("fast");
        day.trigger("mnu_chs");
        QWidget *info = day.shown("cstaff");
        QVERIFY(info != nullptr);
        auto *city = info->findChild<QLineEdit *>(QStringLiteral("Text9"));
        const QString bell = QStringLiteral("Ber") + QChar(0x07) + QStringLiteral("gen");
        SCV_DO(paste(city, bell));
        day.prompter.expect(0);
        QTest::mouseClick(info->findChild<QPushButton *>(QStringLiteral("cmdSave")), Qt::LeftButton);
        QVERIFY(!day.prompter.shown().isEmpty());
        const QString told = day.prompter.shown().constLast().text;
        SCV_STEP_DONE(day, "save the event information");
        QVERIFY2(told.startsWith(QStringLiteral("Event City: \"Ber\uFFFDgen\" cannot be stored")), qPrintable(told));
        QCOMPARE(QApplication::focusWidget(), city);
        QCOMPARE(day.read("fast"), header);
        QCOMPARE(day.data().header.city, QStringLiteral("Bergen"));
        QVERIFY(day.shown("cstaff") != nullptr);
        QCOMPARE(city->text(), bell);
    }

    // Close Tournament asks the windows that hold input before it closes
    // any: Cancel to the question of the results window (a score typed) or
    // of the players window (a name typed after a round) leaves the
    // tournament and every window open as they were; OK closes them all.
    void cancelToCloseTournamentKeepsEveryWindow()
    {
        for (const bool inResults : {true, false}) {
            const QByteArray what =
                inResults ? "score typed in the results window" : "name typed in the players window";
            Day day(5);
            SCV_DO(day.start(true));
            SCV_DO(day.create(QStringLiteral("Club Night"), 3));
            QTest::keyClick(day.shown("cstaff"), Qt::Key_Escape);
            SCV_STEP_DONE(day, "open");
            QWidget *players = day.openPlayers();
            QVERIFY(players != nullptr);
            for (int i = 0; i < 4; ++i)
                day.enroll(*players, member(60 + i), QStringLiteral("P%1").arg(i), QStringLiteral("Nilsen"));
            QTest::keyClick(players, Qt::Key_Escape);
            SCV_STEP_DONE(day, "enroll");
            SCV_DO(day.pair(1));
            QLineEdit *typed = nullptr;
            if (inResults) {
                day.trigger("kamp_res");
                QWidget *results = day.shown("frmResult");
                QVERIFY2(results != nullptr, what);
                QTest::keyClicks(results->findChild<QLineEdit *>(QStringLiteral("Text2")), QStringLiteral("1"));
                typed = results->findChild<QLineEdit *>(QStringLiteral("Text3"));
                QTest::keyClicks(typed, QStringLiteral("2"));
            } else {
                SCV_DO(day.enterResults(1, [](int) { return Day::Outcome::WinA; }));
                players = day.openPlayers();
                QVERIFY2(players != nullptr, what);
                typed = players->findChild<QLineEdit *>(QStringLiteral("Text2"));
                QTest::keyClicks(typed, QStringLiteral("Late"));
            }
            const QString typedText = typed->text();
            const QStringList before = shownWindows(day);
            QVERIFY2(before.contains(QStringLiteral("frmM1")) && before.size() >= 2,
                     qPrintable(before.join(QLatin1Char(' '))));

            day.prompter.expect(709, Prompter::Answer::Cancel);
            day.trigger("mnu_q");
            QCOMPARE(day.prompter.beeps(), 1);
            SCV_STEP_DONE(day, "close, Cancel");
            QVERIFY2(day.session().isOpen(), what);
            QCOMPARE(shownWindows(day), before);
            QCOMPARE(typed->text(), typedText);

            day.prompter.expect(709, Prompter::Answer::Ok);
            day.trigger("mnu_q");
            SCV_STEP_DONE(day, "close, OK");
            QVERIFY2(!day.session().isOpen(), what);
            QCOMPARE(shownWindows(day), QStringList{QStringLiteral("hovedmenu")});
        }
    }

    // The results-entry window gives the names of its list the room they
    // need: the longest name of the round shows whole, as does every other
    // text of the window, at the main window's opening size.
    void resultsEntryShowsWholeNames()
    {
        Day day(5);
        SCV_DO(day.start(true));
        SCV_DO(day.create(QStringLiteral("Club Night"), 3));
        QTest::keyClick(day.shown("cstaff"), Qt::Key_Escape);
        SCV_STEP_DONE(day, "open");
        QWidget *players = day.openPlayers();
        QVERIFY(players != nullptr);
        const QStringList first = {QStringLiteral("Lars Erik"), QStringLiteral("Anna-Karin"),
                                   QStringLiteral("Per Olav"), QStringLiteral("Marie Louise")};
        const QStringList last = {QStringLiteral("Holm"), QStringLiteral("Vestergaard-Lindqvist"),
                                  QStringLiteral("Kristiansen"), QStringLiteral("Oxenstierna")};
        for (int i = 0; i < first.size(); ++i)
            day.enroll(*players, member(60 + i), first.at(i), last.at(i));
        QTest::keyClick(players, Qt::Key_Escape);
        SCV_STEP_DONE(day, "enroll");
        SCV_DO(day.pair(1));
        day.trigger("kamp_res");
        QWidget *results = day.shown("frmResult");
        QVERIFY(results != nullptr);
        auto *names = results->findChild<QListWidget *>(QStringLiteral("List2"));
        QCOMPARE(names->count(), 4);
        SCV_DO(day.checkOnScreen("frmResult"));
        SCV_OFF_SCREEN_DONE(day);
    }

    // Player Data lists a player's facts with their values in one column
    // after the longest label, none run into its label, none cut.
    void playerDataValuesStandInOneColumn()
    {
        Day day(5);
        SCV_DO(day.start(true));
        SCV_DO(day.create(QStringLiteral("Club Night"), 3));
        QTest::keyClick(day.shown("cstaff"), Qt::Key_Escape);
        SCV_STEP_DONE(day, "open");
        QWidget *players = day.openPlayers();
        QVERIFY(players != nullptr);
        for (int i = 0; i < 4; ++i)
            day.enroll(*players, member(60 + i), QStringLiteral("P%1").arg(i), QStringLiteral("Nilsen"));
        QTest::keyClick(players, Qt::Key_Escape);
        SCV_STEP_DONE(day, "enroll");
        SCV_DO(day.pair(1));
        SCV_DO(day.enterResults(1, [](int) { return Day::Outcome::WinA; }));
        SCV_DO(day.pair(2));
        day.trigger("mnu_search");
        QWidget *search = day.shown("search");
        QVERIFY(search != nullptr);
        auto *names = search->findChild<QListWidget *>(QStringLiteral("List1"));
        QVERIFY(names->count() > 0);
        Day::doubleClick(names, 0);
        auto *facts = search->findChild<QListWidget *>(QStringLiteral("List2"));
        // Name, number, status, PIN, awarded and regular byes, table, rank, points.
        QStringList labels;
        for (int i = 0; i < facts->count(); ++i) {
            if (facts->item(i)->text().contains(QLatin1Char('\t')))
                labels << facts->item(i)->text().section(QLatin1Char('\t'), 0, 0);
        }
        QVERIFY2(labels.contains(QStringLiteral("Awarded byes")) && labels.contains(QStringLiteral("Current rank")),
                 qPrintable(labels.join(QLatin1Char('|'))));
        const QStringList faults = valuesOutOfColumn(*facts) + cutTexts(*search);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

SCV_WINDOW_TEST_MAIN_ON_SCREEN(ScreenDayTest, 1280, 860)
#include "ScreenDayTest.moc"
