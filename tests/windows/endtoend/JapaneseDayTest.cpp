// A tournament day in the Japanese interface of a Japanese system: the menus
// and windows speak Japanese, three players with Japanese names are enrolled,
// round 1 is paired, its results entered and the standings shown and printed
// with the points and tiebreakers under their headings, and every file the
// day writes is Shift-JIS.
//
// With SCV_SCREENSHOTS naming a folder the day leaves the PDF files of its
// printouts there; with SCV_TEST_PLATFORM=xcb under xvfb-run also two
// screenshots of the whole screen: the players window with a Japanese
// message box, and an open Japanese menu.

#include "TournamentDay.h"
#include "common/TextCells.h"
#include "platform/FontSupport.h"
#include "session/ProgramSettings.h"
#include "windows/common/Prompter.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QStringDecoder>
#include <QStringEncoder>

using namespace scv;
using namespace scv::endtoend;
using namespace Qt::StringLiterals;

namespace {

const QLocale JapaneseLocale(QLocale::Japanese, QLocale::Japan);

QByteArray shiftJis(const QString &text)
{
    QStringEncoder encoder("Shift_JIS");
    return encoder.encode(text);
}

// Every label, button, check and option box of the window shows its text whole.
void checkCaptionsShownWhole(QWidget *window)
{
    const auto controls = window->findChildren<QWidget *>();
    for (QWidget *control : controls) {
        if (!control->isVisible())
            continue;
        QString text;
        if (auto *label = qobject_cast<QLabel *>(control))
            text = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(control))
            text = button->text();
        text.remove(u'&');
        if (text.trimmed().isEmpty() || text.contains(u'\n'))
            continue;
        const int needed = QFontMetrics(control->font()).horizontalAdvance(text.trimmed());
        QVERIFY2(needed <= control->width(), qPrintable(QStringLiteral("%1 '%2': %3 wide, needs %4")
                                                            .arg(control->objectName(), text)
                                                            .arg(control->width())
                                                            .arg(needed)));
    }
}

// The printed standings put each player's points under "Points" and his last
// tiebreaker under the last "%" of the heading, whatever his name.
void checkStandingsColumns(const QList<QStringList> &printout, const QStringList &names)
{
    QVERIFY(!printout.isEmpty());
    const QStringList page = printout.first();
    const QString heading = page.filter(u"Points"_s).value(0);
    QVERIFY2(!heading.isEmpty(), qPrintable(page.join(u'\n')));
    const int pointsEnd = TextCells::cellAt(heading, heading.indexOf(u"Points"_s) + 5);
    const int lastEnd = TextCells::cellAt(heading, heading.lastIndexOf(u'%'));
    int rows = 0;
    for (const QString &line : page) {
        const auto name = std::find_if(names.begin(), names.end(), [&](const QString &n) { return line.contains(n); });
        if (name == names.end())
            continue;
        ++rows;
        const qsizetype after = line.indexOf(*name) + name->size();
        qsizetype points = after;
        while (points < line.size() && !line.at(points).isDigit())
            ++points;
        while (points + 1 < line.size() && line.at(points + 1).isDigit())
            ++points;
        QVERIFY2(TextCells::cellAt(line, points) == pointsEnd, qPrintable(u"[%1] against [%2]"_s.arg(line, heading)));
        QVERIFY2(TextCells::width(line) - 1 == lastEnd, qPrintable(u"[%1] against [%2]"_s.arg(line, heading)));
    }
    QCOMPARE(rows, names.size());
}

} // namespace

class JapaneseDayTest : public QObject
{
    Q_OBJECT

private slots:
    void japaneseDayWritesShiftJis()
    {
        if (!FontSupport::probeJapaneseFonts(JapaneseLocale).japaneseSystem)
            QSKIP("no Japanese font installed");
        Day day(5, JapaneseLocale);
        // The organiser's settings file of an earlier run: without it the
        // program starts in English even on a Japanese system.
        QFile settings(ProgramSettings::settingsFile(day.folders.programFolder()));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("2\r\n12,\" \"\r\n\"\",\"\"\r\n\"\",\"\"\r\n\"\",\"\"\r\n\"\",\"\"\r\n");
        settings.close();
        SCV_DO(day.start());
        const MessageCatalogue &catalogue = day.main().catalogue();
        QCOMPARE(day.program->context().language, 2);
        QVERIFY(day.program->context().japaneseFonts);
        QCOMPARE(day.program->context().codec.codePage(), TextCodec::CodePage::ShiftJis);
        QCOMPARE(day.main().menu(u"mnu_file"_s)->title(), u"ファイル(&F)"_s);
        QCOMPARE(day.main().action(u"mnu_pln"_s)->text(), u"プレイヤー"_s);
        QCOMPARE(day.main().action(u"the_draw"_s)->text(), u"組み合わせ"_s);
        // The system's own dialog buttons speak Japanese as well.
        QVERIFY(QCoreApplication::translate("QPlatformTheme", "Cancel") != u"Cancel"_s);

        // The tournament list in its Japanese layout.
        QWidget *list = day.shown("hovedmenu");
        QCOMPARE(list->findChild<QListWidget *>(u"List2"_s)->font().pointSize(), 10);
        QCOMPARE(list->findChild<QGroupBox *>(u"Frame1"_s)->title(), catalogue.message(458));

        // The creation window speaks Japanese; Cancel leaves it.
        day.trigger("mnu_cnt");
        QWidget *creation = day.shown("frmCreateA");
        QVERIFY(creation != nullptr);
        QCOMPARE(creation->windowTitle(), catalogue.message(164));
        QCOMPARE(creation->findChild<QCheckBox *>(u"Check1"_s)->text(), catalogue.message(269));
        // With the Alt keys of the English captions ("Pairing &on Enrollment", "&Cancel").
        QCOMPARE(creation->findChild<QCheckBox *>(u"Check9"_s)->text(), catalogue.message(275).trimmed() + u"(&O)"_s);
        QCOMPARE(creation->findChild<QPushButton *>(u"Command2"_s)->text(), catalogue.message(650) + u"(&C)"_s);
        QCOMPARE(creation->findChild<QLineEdit *>(u"Text1"_s)->font().pointSize(), 9);
        QCOMPARE(creation->findChild<QLineEdit *>(u"Text1"_s)->font().family(),
                 day.program->context().japaneseProportionalFont);
        SCV_DO(checkCaptionsShownWhole(creation));
        QTest::mouseClick(creation->findChild<QPushButton *>(u"Command2"_s), Qt::LeftButton);
        QTRY_VERIFY(day.shown("frmCreateA") == nullptr);
        SCV_STEP_DONE(day, "creation window");

        const QString name = u"春季トーナメント"_s;
        SCV_DO(day.create(name, 1));
        QCOMPARE(day.data().header.language, 2);
        QTest::keyClick(day.shown("cstaff"), Qt::Key_Escape);
        SCV_STEP_DONE(day, "open");

        QWidget *players = day.openPlayers();
        QVERIFY(players != nullptr);
        // The players window in its Japanese layout: the upper name box is
        // captioned with the family-name word.
        QCOMPARE(players->windowTitle(), catalogue.message(684));
        QCOMPARE(players->findChild<QLabel *>(u"Label13"_s)->text(), u' ' + catalogue.message(980));
        QCOMPARE(players->findChild<QLabel *>(u"Label10"_s)->text(), u' ' + catalogue.message(979));
        QCOMPARE(players->findChild<QLabel *>(u"Label16"_s)->text(), catalogue.message(389));
        QCOMPARE(players->findChild<QPushButton *>(u"Command1"_s)->text(), catalogue.message(655));
        QCOMPARE(players->findChild<QLineEdit *>(u"Text2"_s)->font().pointSize(), 10);
        QCOMPARE(players->findChild<QListWidget *>(u"List1"_s)->font().family(),
                 day.program->context().japaneseFixedFont);
        SCV_DO(checkCaptionsShownWhole(players));
        const QList<std::pair<QString, QString>> names = {
            {u"田中"_s, u"太郎"_s}, {u"佐藤"_s, u"花子"_s}, {u"鈴木"_s, u"一郎"_s}};
        for (int i = 0; i < names.size(); ++i)
            day.enroll(*players, member(70 + i), names[i].first, names[i].second);
        SCV_STEP_DONE(day, "enroll");
        QCOMPARE(day.data().playerCount(), 3);
        // The family name typed into the upper box leads the display name.
        QCOMPARE(day.data().players[1].displayName.trimmed(), u"田中 太郎"_s);
        QTest::keyClick(players, Qt::Key_Escape);

        // The status panel in its Japanese layout.
        QWidget *status = day.window("Status");
        QVERIFY(status != nullptr);
        QCOMPARE(status->windowTitle(), catalogue.message(699));
        QCOMPARE(status->findChild<QListWidget *>(u"List1"_s)->font().pointSize(), 10);
        QCOMPARE(status->findChild<QListWidget *>(u"List1"_s)->font().family(),
                 day.program->context().japaneseFixedFont);

        SCV_DO(day.pair(1));
        QCOMPARE(day.tablesOf(1), 1);
        QWidget *pairing = day.window("frmRunde");
        QCOMPARE(pairing->windowTitle(), catalogue.message(640));
        QCOMPARE(pairing->findChild<QPushButton *>(u"Command1"_s)->text(), catalogue.message(676));
        QCOMPARE(pairing->findChild<QLabel *>(u"Frame2"_s)->text(), u" 1 "_s + catalogue.message(41));
        QWidget *listing = day.shown("frmM1");
        QVERIFY(listing->windowTitle().startsWith(catalogue.message(462)));
        SCV_DO(day.enterResults(1, [](int) { return Day::Outcome::WinA; }));
        QWidget *results = day.window("frmResult");
        QCOMPARE(results->windowTitle(), catalogue.message(637));
        QCOMPARE(results->findChild<QPushButton *>(u"Command1"_s)->text(), catalogue.message(655));
        QCOMPARE(results->findChild<QCheckBox *>(u"Check2"_s)->text(), catalogue.message(1244) + u'1');
        SCV_DO(day.showAndPrintStandings(true));
        QStringList displayNames;
        for (const auto &[family, given] : names)
            displayNames << family + u' ' + given;
        SCV_DO(checkStandingsColumns(day.printed.last(), displayNames));
        QWidget *standings = day.shown("frmStilling");
        QVERIFY(standings != nullptr);
        SCV_DO(day.checkGridShownWhole("frmStilling"));

        // The files hold Shift-JIS, never UTF-8.
        const QByteArray header = day.read("fast.dat");
        QVERIFY(header.contains(shiftJis(name)));
        QVERIFY(!header.contains(name.toUtf8()));
        const QByteArray playersFile = day.read("delt.dat");
        for (const auto &[family, given] : names) {
            QVERIFY(playersFile.contains(shiftJis(family)));
            QVERIFY(playersFile.contains(shiftJis(given)));
            QVERIFY(!playersFile.contains(family.toUtf8()));
        }
        QStringDecoder decoder("Shift_JIS");
        const QString decoded = decoder.decode(playersFile);
        QVERIFY(!decoder.hasError());
        QVERIFY(decoded.contains(u"田中 太郎"_s));

        // Read back the way the program reads them.
        TournamentFiles files{TextCodec(TextCodec::CodePage::ShiftJis)};
        LoadOptions options;
        options.writeBack = false;
        Result<TournamentData> loaded = files.loadAll(day.folders.dataFolder() + QLatin1Char('/'), day.code, options);
        QVERIFY(loaded.ok());
        QCOMPARE(loaded.value().header.name.trimmed(), name);
        QCOMPARE(loaded.value().players[2].displayName.trimmed(), u"佐藤 花子"_s);
        QCOMPARE(loaded.value().roundStatus.roundsCompleted, 1);

        SCV_DO(lookAtIt(day));
    }

private:
    // The printouts, and the players window, a message box and a menu on the
    // screen, when asked for.
    void lookAtIt(Day &day)
    {
        const QString folder = qEnvironmentVariable("SCV_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        const QDir printouts(day.folders.root());
        for (const QString &pdf : printouts.entryList({u"printout-*.pdf"_s}, QDir::Files)) {
            QFile::remove(QDir(folder).filePath(u"japanese-"_s + pdf));
            QVERIFY(QFile::copy(printouts.filePath(pdf), QDir(folder).filePath(u"japanese-"_s + pdf)));
        }
        if (QGuiApplication::platformName() == u"offscreen"_s)
            return;
        day.main().show();
        QWidget *players = day.openPlayers();
        QVERIFY(players != nullptr);
        SCV_DO(checkCaptionsShownWhole(players));
        QMessageBox box(QMessageBox::Question, day.program->context().versionText,
                        displayText(day.main().catalogue().message(14)), QMessageBox::Ok | QMessageBox::Cancel,
                        &day.main());
        box.setWindowModality(Qt::NonModal);
        box.show();
        box.move(day.main().mapToGlobal(QPoint(60, 640)));
        QTest::qWait(500);
        QScreen *screen = QGuiApplication::primaryScreen();
        screen->grabWindow(0).save(QDir(folder).filePath(u"japanese-players.png"_s));
        QMenu *edit = day.main().menu(u"mnu_edit"_s);
        edit->popup(day.main().mapToGlobal(QPoint(60, 0)));
        QTest::qWait(500);
        screen->grabWindow(0).save(QDir(folder).filePath(u"japanese-menus.png"_s));
        edit->hide();
        box.hide();
    }
};

SCV_WINDOW_TEST_MAIN(JapaneseDayTest)
#include "JapaneseDayTest.moc"
