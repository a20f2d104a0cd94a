// What an organiser meets on screen in the assembled program, at the main
// window's opening size: windows that come back, focus, shown refusals.

#include "TournamentDay.h"

#include <QApplication>

using namespace scv;
using namespace scv::endtoend;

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

    // Every window of a tournament day at the main window's size on a
    // 1280x860 screen: its frame inside the work area and every control it
    // shows inside the window, within reach. With SCV_SCREENSHOTS set each
    // window is saved as a picture to look at.
    void everyWindowOfTheDayWithinReach()
    {
        Day day(11);
        SCV_DO(day.start());
        const auto look = [&day](const char *name) {
            QWidget *w = day.shown(name);
            QVERIFY2(w != nullptr, name);
            day.screenshot(name);
            const QRect area = day.main().mdiArea()->viewport()->rect();
            auto *frame = qobject_cast<QMdiSubWindow *>(w->parentWidget());
            QVERIFY2(frame != nullptr, name);
            QVERIFY2(area.contains(frame->geometry()), qPrintable(QStringLiteral("%1: %2x%3 at %4,%5 in %6x%7")
                                                                      .arg(QString::fromLatin1(name))
                                                                      .arg(frame->width())
                                                                      .arg(frame->height())
                                                                      .arg(frame->x())
                                                                      .arg(frame->y())
                                                                      .arg(area.width())
                                                                      .arg(area.height())));
            const auto controls = w->findChildren<QWidget *>();
            for (QWidget *control : controls) {
                const bool operable = qobject_cast<QAbstractButton *>(control) != nullptr ||
                                      qobject_cast<QLineEdit *>(control) != nullptr ||
                                      qobject_cast<QAbstractItemView *>(control) != nullptr;
                if (!operable || !control->isVisible() || control->objectName().isEmpty())
                    continue;
                // Controls inside a scrolled area are reached by scrolling.
                bool scrolled = false;
                for (QWidget *up = control->parentWidget(); up != nullptr && up != w; up = up->parentWidget())
                    scrolled = scrolled || qobject_cast<QAbstractScrollArea *>(up) != nullptr;
                if (scrolled)
                    continue;
                const QRect at(control->mapTo(w, QPoint(0, 0)), control->size());
                QVERIFY2(w->rect().contains(at), qPrintable(QStringLiteral("%1.%2 at %3,%4 %5x%6 in %7x%8")
                                                                .arg(QString::fromLatin1(name), control->objectName())
                                                                .arg(at.x())
                                                                .arg(at.y())
                                                                .arg(at.width())
                                                                .arg(at.height())
                                                                .arg(w->width())
                                                                .arg(w->height())));
            }
        };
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
        QWidget *players = day.openPlayers();
        QVERIFY(players != nullptr);
        for (int i = 0; i < 8; ++i)
            day.enroll(*players, member(40 + i), QStringLiteral("Player%1").arg(i), QStringLiteral("Review"));
        SCV_STEP_DONE(day, "enroll");
        SCV_DO(look("frmSpillere"));
        QTest::keyClick(players, Qt::Key_Escape);
        day.trigger("the_draw");
        SCV_DO(look("frmRunde"));
        day.prompter.expect(825);
        QTest::mouseClick(day.shown("frmRunde")->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        SCV_STEP_DONE(day, "pairing");
        SCV_DO(look("frmM1"));
        day.trigger("vis_program2");
        SCV_DO(look("frmWR"));
        QTest::mouseClick(day.shown("frmWR")->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        SCV_DO(look("frmM2"));
        day.trigger("kamp_res");
        SCV_DO(look("frmResult"));
        QTest::keyClick(day.shown("frmResult"), Qt::Key_Escape);
        SCV_DO(day.enterResults(1, [](int) { return Day::Outcome::WinA; }));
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
        SCV_DO(day.fillEventInformation(QStringLiteral("01-02-00347"), 16));
        // Reporting before the planned rounds are played asks first.
        day.prompter.expect(48, Prompter::Answer::Ok);
        day.trigger("zrl_file");
        SCV_STEP_DONE(day, "electronic reporting");
        SCV_DO(look("frmZRLFile"));
        SCV_STEP_DONE(day, "review");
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
};

SCV_WINDOW_TEST_MAIN(ScreenDayTest)
#include "ScreenDayTest.moc"
