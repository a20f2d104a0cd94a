// Every window a menu item opens, before a tournament's first round, after
// it and with the second round paired, in English and in the Japanese
// interface of a Japanese system, at the main window's size on a 1280x860
// screen: each caption of its labels, check boxes, option buttons and
// buttons, and each heading and cell of its grids, has the room its text
// needs in the font it is drawn in (ScreenFit's cutTexts), no grid needs a
// sideways scroll bar, and the window lies inside the main window's work
// area. The players' names are as long as a name shown may be, and so are
// the teams' names. The listings the round picker opens and the Special
// Editor are looked at too. The same walk goes through a team tournament, a
// draft-pod tournament, a single elimination and an eight-player bracket, at
// the stages where their own windows show rounds and names. The pyramid
// window, which opens only while no tournament is open, is looked at with
// finished tournaments listed and the players written. A failure names every
// window, control and text cut.

#include "MenuWalk.h"
#include "TournamentDay.h"
#include "commands/SpecialEditorAccess.h"
#include "platform/FontSupport.h"
#include "session/ProgramSettings.h"
#include "support/ScreenFit.h"

#include <QMenu>
#include <QSettings>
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

// Writes the organiser's settings file of an earlier run: without it the
// program starts in English even on a Japanese system.
void writeJapaneseSettings(Day &day)
{
    QFile settings(ProgramSettings::settingsFile(day.folders.programFolder()));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("2\r\n12,\" \"\r\n\"\",\"\"\r\n\"\",\"\"\r\n\"\",\"\"\r\n\"\",\"\"\r\n");
}

// A row for each language of the interface.
void addLanguageRows()
{
    QTest::addColumn<bool>("japanese");
    QTest::newRow("English") << false;
    QTest::newRow("Japanese") << true;
}

// Starts the program of day in English, or in Japanese as an organiser's
// earlier run chose it.
void startInLanguage(Day &day, bool japanese)
{
    if (japanese)
        SCV_DO(writeJapaneseSettings(day));
    SCV_DO(day.start());
    QCOMPARE(day.program->context().language, japanese ? 2 : 1);
}

// Shows the Special Editor's item as a deployment that uses it does (F10 in
// the setup window shows the item asking for its access code, the code shows
// the editor's item), so that the walk reaches the editor too.
void grantSpecialEditor(Day &day)
{
    const QString code = u"K7Q2M9X4"_s;
    QSettings ini(SpecialEditorAccess::settingsFile(day.folders.programFolder()), QSettings::IniFormat);
    ini.setValue(u"access/code_sha256"_s, QString::fromLatin1(SpecialEditorAccess::digestOf(code)));
    ini.sync();
    day.trigger("mnu_su");
    QWidget *setup = day.shown("frmSetup");
    QVERIFY(setup != nullptr);
    day.prompter.expect(0, Prompter::Answer::Yes).expect(0);
    QTest::keyClick(setup, Qt::Key_F10);
    day.prompter.expectInput(1329, code).expect(910);
    day.trigger("mnu_pw");
    SCV_STEP_DONE(day, "Special Editor access");
    QVERIFY(day.main().action(u"mnu_dpe"_s)->isVisible());
}

// Walks every item the menus offer at each stage of a day and looks at every
// window it opens; a fault is told once, with the item it was first met after.
struct RoomWalk
{
    explicit RoomWalk(Day &walked) : day(walked) { collect(day.main().menu(u"mnu_pr"_s), printing); }

    Day &day;
    QSet<QAction *> printing;
    QStringList faults;
    QSet<QString> told;
    QSet<QString> looked;
    // Each window is looked at once at each stage of the day: its grids
    // show other names and rounds at the next.
    QString stage;
    QSet<QString> lookedAtStage;

    void lookAtAll(const QString &item)
    {
        for (const QString &name : shownForms(day.main())) {
            QWidget *form = day.shown(name.toLatin1().constData());
            if (form == nullptr || name.isEmpty() || lookedAtStage.contains(stage + u'/' + name))
                continue;
            looked.insert(name);
            lookedAtStage.insert(stage + u'/' + name);
            QStringList found = frameOutside(*form, day.main().mdiArea()->viewport()->rect());
            found << captionsCut(*form);
            for (const QString &fault : std::as_const(found)) {
                if (!told.contains(name + u": "_s + fault)) {
                    told.insert(name + u": "_s + fault);
                    faults << u"%1 (%2, %3): %4"_s.arg(name, item, stage, fault);
                }
            }
        }
    }

    void closeAllBut(const QStringList &kept)
    {
        const auto frames = day.main().mdiArea()->subWindowList();
        for (QMdiSubWindow *frame : frames) {
            if (frame->widget() != nullptr && !kept.contains(frame->widget()->objectName()))
                frame->close();
        }
        day.prompter.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Every item the menus offer at this stage of the day.
    void walk(const QString &stageNow)
    {
        stage = stageNow;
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
    }

    // Fails naming every fault found.
    void done()
    {
        for (const QString &fault : std::as_const(faults))
            qWarning().noquote() << fault;
        QVERIFY2(faults.isEmpty(),
                 qPrintable(u"%1 captions without room, the first: %2"_s.arg(faults.size()).arg(faults.value(0))));
    }
};

// Names as long as a name is shown: the players' names are cut to the 28
// characters a display name keeps, and a team's name has as many.
QString longFirstName(int i)
{
    return u"Maximilian%1"_s.arg(i);
}
const QString LongLastName = u"Wolkenstein-Montgomery"_s;

// firstSerial: the serial of the first player's membership number.
void enrollLongNames(Day &day, int count, int firstSerial = 500)
{
    QWidget *players = day.openPlayers();
    QVERIFY(players != nullptr);
    // The byes box keeps its own value (read-only in a knock-out).
    for (int i = 0; i < count; ++i) {
        for (const auto &[box, text] : {std::pair{"Text3", member(firstSerial + i)},
                                        std::pair{"Text2", longFirstName(i)}, std::pair{"Text10", LongLastName}}) {
            auto *edit = players->findChild<QLineEdit *>(QString::fromLatin1(box));
            edit->clear();
            Day::typeInto(edit, text);
        }
        QTest::mouseClick(players->findChild<QPushButton *>(u"Command1"_s), Qt::LeftButton);
    }
    QCOMPARE(day.data().playerCount(), count);
    QTest::keyClick(players, Qt::Key_Escape);
    SCV_STEP_DONE(day, "enroll");
}

} // namespace

class CaptionRoomTest : public QObject
{
    Q_OBJECT

private slots:
    void everyCaptionHasItsRoom_data() { addLanguageRows(); }

    void everyCaptionHasItsRoom()
    {
        QFETCH(bool, japanese);
        if (japanese && !FontSupport::probeJapaneseFonts(JapaneseLocale).japaneseSystem)
            QSKIP("no Japanese font installed");
        Day day(21, japanese ? JapaneseLocale : QLocale::c());
        SCV_DO(startInLanguage(day, japanese));
        SCV_DO(day.create(japanese ? u"春季オープン"_s : u"Spring Open"_s, 3));
        if (QWidget *info = day.shown("cstaff"))
            QTest::keyClick(info, Qt::Key_Escape);
        SCV_DO(enrollLongNames(day, 8));
        SCV_DO(grantSpecialEditor(day));

        RoomWalk room(day);
        // Before the first round (the import of pre-registrations among them), then after it.
        room.walk(u"before round 1"_s);
        QVERIFY(day.session().isOpen());
        SCV_DO(day.pair(1));
        SCV_DO(day.enterResults(1, [](int) { return Day::Outcome::WinA; }));
        day.prompter.reset();
        room.walk(u"after round 1"_s);
        SCV_DO(day.pair(2));
        day.prompter.reset();
        room.walk(u"round 2 paired"_s);
        QVERIFY(room.looked.contains(u"frmSpildisk"_s));
        QVERIFY2(room.looked.size() > 30, qPrintable(QStringList(room.looked.begin(), room.looked.end()).join(u' ')));
        room.done();
    }

    // The windows only a team tournament, a draft-pod tournament or a single
    // elimination opens (its bracket among them), at the stages where they
    // show rounds and names.
    void everyStructureGivesItsNamesRoom_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("japanese");
        for (const QString &kind : {u"teams"_s, u"pods"_s, u"knock-out"_s, u"eight-player bracket"_s}) {
            QTest::newRow(qPrintable(kind + u" English"_s)) << kind << false;
            QTest::newRow(qPrintable(kind + u" Japanese"_s)) << kind << true;
        }
    }

    void everyStructureGivesItsNamesRoom()
    {
        QFETCH(QString, kind);
        QFETCH(bool, japanese);
        if (japanese && !FontSupport::probeJapaneseFonts(JapaneseLocale).japaneseSystem)
            QSKIP("no Japanese font installed");
        Day day(21, japanese ? JapaneseLocale : QLocale::c());
        SCV_DO(startInLanguage(day, japanese));
        const QString name = japanese ? u"春季オープン"_s : u"Spring Open"_s;
        if (kind == u"teams"_s || kind == u"pods"_s || kind == u"knock-out"_s) {
            SCV_DO(createOfKind(day, kind, name));
        } else {
            SCV_DO(day.create(name, 3, [](QWidget &creation) { tick(creation, "Check10"); }, {1440}));
        }
        if (QWidget *info = day.shown("cstaff"))
            QTest::keyClick(info, Qt::Key_Escape);
        SCV_STEP_DONE(day, "open");

        RoomWalk room(day);
        if (kind == u"teams"_s) {
            day.trigger("mnu_teams");
            QWidget *teams = day.shown("frmTeam3");
            QVERIFY(teams != nullptr);
            QStringList teamNames;
            for (QChar letter : u"ABCDEF"_s)
                teamNames << LongLastName + u" Club"_s + letter;
            SCV_DO(day.enterSixTeams(teams, u"no"_s, 100, {LongLastName, LongLastName}, teamNames));
            QTest::mouseClick(teams->findChild<QPushButton *>(u"Command5"_s), Qt::LeftButton);
            SCV_STEP_DONE(day, "teams");
            SCV_DO(grantSpecialEditor(day));
            room.walk(u"before round 1"_s);
            SCV_DO(day.pair(1));
            SCV_DO(day.enterResults(1, [](int) { return Day::Outcome::WinA; }));
            day.prompter.reset();
            room.walk(u"after round 1"_s);
            SCV_DO(day.pair(2));
            day.prompter.reset();
            room.walk(u"round 2 paired"_s);
            for (const QString &window : {u"frmTeam3"_s, u"freepair5"_s, u"premiert"_s})
                QVERIFY2(room.looked.contains(window), qPrintable(window));
        } else if (kind == u"pods"_s) {
            SCV_DO(enrollLongNames(day, 16));
            // Pod Management: two pods of eight made at random and saved.
            day.trigger("mnu_freepod");
            QWidget *management = day.shown("frmFreepod");
            QVERIFY(management != nullptr);
            day.prompter.expect(1530).expect(908);
            QTest::mouseClick(management->findChild<QPushButton *>(u"Command6"_s), Qt::LeftButton);
            SCV_STEP_DONE(day, "make new pods");
            day.prompter.expect(879);
            QTest::mouseClick(management->findChild<QPushButton *>(u"Command1"_s), Qt::LeftButton);
            SCV_STEP_DONE(day, "save pods");
            QTRY_VERIFY(day.shown("frmFreepod") == nullptr);
            SCV_DO(grantSpecialEditor(day));
            room.walk(u"pods made"_s);
            day.trigger("the_draw");
            QWidget *pairing = day.shown("frmRunde2");
            QVERIFY(pairing != nullptr);
            day.prompter.expect(836);
            QTest::mouseClick(pairing->findChild<QPushButton *>(u"Command1"_s), Qt::LeftButton);
            SCV_STEP_DONE(day, "pod pairing");
            room.closeAllBut({u"Status"_s});
            room.walk(u"round 1 paired"_s);
            for (const QString &window : {u"frmFreepod"_s, u"frmPbyPod"_s, u"freepair4"_s})
                QVERIFY2(room.looked.contains(window), qPrintable(window));
        } else if (kind == u"knock-out"_s) {
            SCV_DO(enrollLongNames(day, 10));
            SCV_DO(grantSpecialEditor(day));
            // Pairing a knock-out asks first whether late enrollments may be left out.
            day.prompter.expect(190);
            day.trigger("the_draw");
            QWidget *pairing = day.shown("frmRunde3");
            QVERIFY(pairing != nullptr);
            room.stage = u"before round 1"_s;
            room.lookAtAll(u"the_draw"_s);
            day.prompter.expect(825);
            QTest::mouseClick(pairing->findChild<QPushButton *>(u"Command1"_s), Qt::LeftButton);
            SCV_STEP_DONE(day, "pairing");
            room.closeAllBut({u"Status"_s});
            room.walk(u"round 1 paired"_s);
            for (const QString &window : {u"frmRunde3"_s, u"frmResult3"_s})
                QVERIFY2(room.looked.contains(window), qPrintable(window));
        } else {
            SCV_DO(enrollLongNames(day, 8));
            // The eight play their bracket at once; the winners of the
            // quarter-finals move on.
            day.trigger("the_draw");
            QWidget *playoff = day.shown("frmPlayoff");
            QVERIFY(playoff != nullptr);
            QTest::mouseClick(playoff->findChild<QPushButton *>(u"Command6"_s), Qt::LeftButton);
            QTest::mouseClick(playoff->findChild<QPushButton *>(u"Command4"_s), Qt::LeftButton);
            QWidget *bracket = day.shown("frmPlayoff2");
            QVERIFY(bracket != nullptr);
            SCV_STEP_DONE(day, "bracket");
            room.stage = u"bracket paired"_s;
            room.lookAtAll(u"the_draw"_s);
            for (int first : {1, 3, 5, 7})
                QTest::mouseClick(bracket->findChild<QPushButton *>(u"C%1"_s.arg(first)), Qt::LeftButton);
            SCV_STEP_DONE(day, "quarter-finals");
            room.stage = u"quarter-finals played"_s;
            room.lookAtAll(u"the_draw"_s);
            room.closeAllBut({u"Status"_s});
            room.walk(u"quarter-finals played"_s);
            QVERIFY(room.looked.contains(u"frmPlayoff2"_s));
        }
        room.done();
    }

    // The pyramid window opens only while no tournament is open: two
    // finished Swiss tournaments with long names (the English ones fill the
    // name box) and players with names as long as a name is shown, listed as
    // sources, then the players they give written for a third tournament and
    // listed.
    void pyramidGivesItsNamesRoom_data() { addLanguageRows(); }

    void pyramidGivesItsNamesRoom()
    {
        QFETCH(bool, japanese);
        if (japanese && !FontSupport::probeJapaneseFonts(JapaneseLocale).japaneseSystem)
            QSKIP("no Japanese font installed");
        Day day(21, japanese ? JapaneseLocale : QLocale::c());
        SCV_DO(startInLanguage(day, japanese));
        // The creation window's defaults make a source: sanctioned, individual
        // Swiss, match points with tiebreakers.
        constexpr int Rounds = 3;
        for (int source = 1; source <= 2; ++source) {
            const QString name = japanese ? u"ヴォルケンシュタイン＝モンゴメリー記念オープン第%1回"_s.arg(source)
                                          : u"Wolkenstein-Montgomery Memorial Spring Cup Final %1"_s.arg(source);
            SCV_DO(day.create(name, Rounds));
            QCOMPARE(day.data().header.name, name);
            if (QWidget *info = day.shown("cstaff"))
                QTest::keyClick(info, Qt::Key_Escape);
            SCV_DO(enrollLongNames(day, 8, 400 + 100 * source));
            for (int round = 1; round <= Rounds; ++round) {
                SCV_DO(day.pair(round));
                SCV_DO(day.enterResults(round, [](int) { return Day::Outcome::WinA; }));
            }
            day.trigger("mnu_q");
            SCV_STEP_DONE(day, "close the source");
            QVERIFY(!day.session().isOpen());
        }
        SCV_DO(day.create(japanese ? u"全国大会"_s : u"Nationals"_s, Rounds));
        if (QWidget *info = day.shown("cstaff"))
            QTest::keyClick(info, Qt::Key_Escape);
        const QString target = day.code;
        day.trigger("mnu_q");
        SCV_STEP_DONE(day, "close the target");

        RoomWalk room(day);
        day.trigger("mnu_cnt2");
        QWidget *pyramid = day.shown("frmCreate2");
        QVERIFY(pyramid != nullptr);
        room.stage = u"sources listed"_s;
        room.lookAtAll(u"mnu_cnt2"_s);
        auto *sources = pyramid->findChild<QTableWidget *>(u"MSFlexGrid1"_s);
        QCOMPARE(sources->rowCount(), 2);
        // Four players of each source, typed into its quota cell.
        for (int row = 0; row < sources->rowCount(); ++row) {
            const QRect cell = sources->visualItemRect(sources->item(row, 2));
            QTest::mouseClick(sources->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::keyClicks(sources, u"4"_s);
            QCOMPARE(sources->item(row, 2)->text(), u"4"_s);
        }
        auto *code = pyramid->findChild<QLineEdit *>(u"Text1"_s);
        QTest::mouseClick(code, Qt::LeftButton);
        QTest::keyClicks(code, target);
        day.prompter.expect(311);
        QTest::mouseClick(pyramid->findChild<QPushButton *>(u"Command1"_s), Qt::LeftButton);
        SCV_STEP_DONE(day, "make file");
        QCOMPARE(pyramid->findChild<QTableWidget *>(u"Grid1"_s)->rowCount(), 8);
        room.stage = u"players written"_s;
        room.lookAtAll(u"Command1"_s);
        room.done();
    }
};

SCV_WINDOW_TEST_MAIN_ON_SCREEN(CaptionRoomTest, 1280, 860)
#include "CaptionRoomTest.moc"
