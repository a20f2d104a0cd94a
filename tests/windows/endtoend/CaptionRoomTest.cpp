// Every window a menu item opens, before a tournament's first round, after
// it and with the second round paired, in English and in the Japanese
// interface of a Japanese system, at the main window's size on a 1280x860
// screen: each caption of its labels, check boxes, option buttons and
// buttons, and each heading and cell of its grids, has the room its text
// needs in the font it is drawn in (ScreenFit's cutTexts), no grid needs a
// sideways scroll bar, and the window lies inside the main window's work
// area. The players' names are as long as a name shown may be. The listings
// the round picker opens are looked at too. A failure names every window,
// control and text cut.

#include "MenuWalk.h"
#include "TournamentDay.h"
#include "platform/FontSupport.h"
#include "session/ProgramSettings.h"
#include "support/ScreenFit.h"

#include <QMenu>
#include <QTableView>
#include <functional>

using namespace scv;
using namespace scv::endtoend;
using namespace Qt::StringLiterals;

namespace {

const QLocale JapaneseLocale(QLocale::Japanese, QLocale::Japan);

// What cutTexts finds of form's captions (its labels, check boxes, option
// buttons and buttons) and grids (a heading or cell cut, columns that run
// past the grid's edge, which takes a sideways scroll bar); the faults name
// the control first.
QStringList captionsCut(QWidget &form)
{
    QStringList captions;
    const QStringList found = cutTexts(form);
    for (const QString &fault : found) {
        const QString name = fault.section(u' ', 0, 0);
        const QWidget *control = name == form.objectName() ? &form : form.findChild<QWidget *>(name);
        if (qobject_cast<const QLabel *>(control) != nullptr ||
            qobject_cast<const QAbstractButton *>(control) != nullptr)
            captions << fault;
        else if (qobject_cast<const QTableView *>(control) != nullptr)
            captions << fault;
    }
    return captions;
}

} // namespace

class CaptionRoomTest : public QObject
{
    Q_OBJECT

private slots:
    void everyCaptionHasItsRoom_data()
    {
        QTest::addColumn<bool>("japanese");
        QTest::newRow("English") << false;
        QTest::newRow("Japanese") << true;
    }

    void everyCaptionHasItsRoom()
    {
        QFETCH(bool, japanese);
        if (japanese && !FontSupport::probeJapaneseFonts(JapaneseLocale).japaneseSystem)
            QSKIP("no Japanese font installed");
        Day day(21, japanese ? JapaneseLocale : QLocale::c());
        if (japanese) {
            // The organiser's settings file of an earlier run: without it the
            // program starts in English even on a Japanese system.
            QFile settings(ProgramSettings::settingsFile(day.folders.programFolder()));
            QVERIFY(settings.open(QIODevice::WriteOnly));
            settings.write("2\r\n12,\" \"\r\n\"\",\"\"\r\n\"\",\"\"\r\n\"\",\"\"\r\n\"\",\"\"\r\n");
            settings.close();
        }
        SCV_DO(day.start());
        QCOMPARE(day.program->context().language, japanese ? 2 : 1);
        SCV_DO(day.create(japanese ? u"春季オープン"_s : u"Spring Open"_s, 3));
        if (QWidget *info = day.shown("cstaff"))
            QTest::keyClick(info, Qt::Key_Escape);
        QWidget *players = day.openPlayers();
        QVERIFY(players != nullptr);
        // Names the window shows cut to the 28 characters a display name keeps.
        for (int i = 0; i < 8; ++i)
            day.enroll(*players, member(500 + i), u"Maximilian%1"_s.arg(i), u"Wolkenstein-Montgomery"_s);
        QTest::keyClick(players, Qt::Key_Escape);
        SCV_STEP_DONE(day, "enroll");

        QSet<QAction *> printing;
        collect(day.main().menu(u"mnu_pr"_s), printing);
        QStringList faults;
        QSet<QString> told;
        QSet<QString> looked;
        // Each window is looked at once at each stage of the day: its grids
        // show other names and rounds at the next.
        QString stage;
        QSet<QString> lookedAtStage;
        const auto lookAtAll = [&](const QString &item) {
            for (const QString &name : shownForms(day.main())) {
                QWidget *form = day.shown(name.toLatin1().constData());
                if (form == nullptr || name.isEmpty() || lookedAtStage.contains(stage + u'/' + name))
                    continue;
                looked.insert(name);
                lookedAtStage.insert(stage + u'/' + name);
                QStringList found = frameOutside(*form, day.main().mdiArea()->viewport()->rect());
                found << captionsCut(*form);
                // A fault is told once, with the item it was first met after.
                for (const QString &fault : std::as_const(found)) {
                    if (!told.contains(name + u": "_s + fault)) {
                        told.insert(name + u": "_s + fault);
                        faults << u"%1 (%2): %3"_s.arg(name, item, fault);
                    }
                }
            }
        };
        const auto closeAllBut = [&](const QStringList &kept) {
            const auto frames = day.main().mdiArea()->subWindowList();
            for (QMdiSubWindow *frame : frames) {
                if (frame->widget() != nullptr && !kept.contains(frame->widget()->objectName()))
                    frame->close();
            }
            day.prompter.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        // Every item the menus offer at this stage of the day.
        const auto walk = [&] {
            lookAtAll(u"start"_s);
            const auto items = day.main().findChildren<QAction *>();
            for (QAction *item : items) {
                if (item->objectName().isEmpty() || item->menu() != nullptr || item->isSeparator() ||
                    leftOut(*item, printing) || !item->isVisible() || !item->isEnabled() || !day.session().isOpen())
                    continue;
                item->trigger();
                // A round picker opens the listing of the round picked first.
                if (QWidget *picker = day.shown("frmWR")) {
                    lookAtAll(item->objectName());
                    if (auto *ok = picker->findChild<QPushButton *>(u"Command1"_s))
                        ok->click();
                }
                lookAtAll(item->objectName());
                closeAllBut({u"Status"_s});
            }
        };
        // Before the first round (the import of pre-registrations among them), then after it.
        stage = u"before round 1"_s;
        walk();
        QVERIFY(day.session().isOpen());
        SCV_DO(day.pair(1));
        SCV_DO(day.enterResults(1, [](int) { return Day::Outcome::WinA; }));
        day.prompter.reset();
        stage = u"after round 1"_s;
        walk();
        SCV_DO(day.pair(2));
        day.prompter.reset();
        stage = u"round 2 paired"_s;
        walk();
        QVERIFY(looked.contains(u"frmSpildisk"_s));
        QVERIFY2(looked.size() > 30, qPrintable(QStringList(looked.begin(), looked.end()).join(u' ')));
        for (const QString &fault : std::as_const(faults))
            qWarning().noquote() << fault;
        QVERIFY2(faults.isEmpty(),
                 qPrintable(u"%1 captions without room, the first: %2"_s.arg(faults.size()).arg(faults.value(0))));
    }
};

SCV_WINDOW_TEST_MAIN_ON_SCREEN(CaptionRoomTest, 1280, 860)
#include "CaptionRoomTest.moc"
