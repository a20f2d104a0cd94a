/*
 * Drives the program's windows as a user would and compares the files, messages and session state
 * that result, from creating a tournament through listing and opening it to closing or leaving. A
 * test builds a Program, puts files in its data folder where needed, queues the expected message
 * numbers with their answers in the prompter, and then acts through a menu command, a button or
 * the list. The expectations have to be queued before the action, because the questions come up
 * while it runs; verify() afterwards compares the script with what was shown. The clock is part of
 * the Program too, so the time stamps in the log files are known exactly.
 */
#include "windows/core/TournamentLifecycle.h"

#include "catalogue/MessageCatalogue.h"
#include "commands/SpecialEditorAccess.h"
#include "files/TournamentFiles.h"
#include "platform/FileTournamentLock.h"
#include "platform/InstanceLock.h"
#include "session/ProgramContext.h"
#include "session/ProgramSettings.h"
#include "session/TournamentSession.h"
#include "support/FakeClock.h"
#include "support/FullDisk.h"
#include "support/ScriptedPrompter.h"
#include "support/SeededRandom.h"
#include "support/TestFolders.h"
#include "support/WindowTest.h"
#include "windows/common/TabStopDelegate.h"
#include "windows/core/CreationWindow.h"
#include "windows/core/ListProgram.h"
#include "windows/core/MainWindow.h"
#include "windows/core/StartUp.h"
#include "windows/core/StatusPanel.h"
#include "windows/core/TournamentListWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <cerrno>
#include <functional>

using namespace scv;
using test::Program;
using test::writeTournament;

namespace {

// A file that cannot be opened gives an empty array, just like an empty file. Comparisons with
// expected bytes therefore fail by themselves when the file is absent, but an expected empty
// result would not tell the two apart.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The outcome of one creation. When nothing was written, code and files stay empty and the two
// records keep their default values.
struct Created
{
    // The first four characters of the new file names, shared by the files of one tournament.
    QString code;
    TournamentHeader header;
    RoundStatus roundStatus;
    // The names that were not in the data folder before the creation.
    QStringList files;
};

// Runs Create New Tournament: choose sets the window's boxes; the prompter
// script of the questions is set by the caller. Returns what was written.
Created createThroughWindow(Program &p, const QString &name, const std::function<void(CreationWindow &)> &choose)
{
    Created out;
    // The code is drawn by the window and not known to the caller, so the new files are found by
    // comparing the folder before and after.
    const QStringList before = p.dataFiles();
    // The window of an earlier creation is deleted once the event loop runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    p.window->runCommand(QStringLiteral("mnu_cnt"));
    // The lookup goes by object name, and a closed window still waiting for its deletion would
    // match as well. That is why the pending deletions are carried out first.
    auto *creation = p.window->findChild<CreationWindow *>(QStringLiteral("frmCreateA"));
    if (creation == nullptr)
        return out;
    // Typed key by key, so the name passes through the key handling of the box, which setText
    // would go round.
    QTest::keyClicks(creation->findChild<QLineEdit *>(QStringLiteral("Text1")), name);
    if (choose)
        choose(*creation);
    // Queued after the caller's own questions, so 192 is the last message of a successful
    // creation. It must be in the script before the click, since click() runs the whole creation
    // before it returns.
    p.prompter.expect(192);
    creation->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    QStringList after = p.dataFiles();
    for (const QString &f : before)
        after.removeAll(f);
    // What is left after removing the earlier names are the files of this creation.
    out.files = after;
    if (after.isEmpty())
        return out;
    // Either file serves here: "AB01fast.dat" and "AB01rund.dat" both give "AB01".
    out.code = after.constFirst().left(4);
    TournamentFiles files(p.context.codec);
    TournamentData d;
    d.files = TournamentFiles::fileNames(p.context.dataFolder, out.code);
    LoadOptions options;
    // The files are read here just for comparison, so the load is asked not to write anything
    // back.
    options.writeBack = false;
    // A header that cannot be read leaves the default one in out, and the caller's comparison of
    // the name then fails.
    if (files.readHeader(d, options))
        out.header = d.header;
    // The value is taken only after the result has been tested, so a read that failed leaves the
    // default round status.
    const Result<RoundStatus> status = files.readRoundStatus(d.files.roundStatus);
    if (status)
        out.roundStatus = status.value();
    return out;
}

// Finds a descendant by object name and type, and gives null when either does not match. Many
// callers use the result at once, so a renamed control ends the test with a crash instead of a
// failed check. Asking for QWidget is enough where just position or visibility matters.
template <typename T> T *child(QWidget &parent, const char *name)
{
    return parent.findChild<T *>(QString::fromLatin1(name));
}

} // namespace

// Qt Test runs the private slots one after the other; a slot ending in _data fills the table whose
// rows the slot of the same name then goes through. The class has no fields and each test builds
// its own Program, so tests do not hand state to one another and new ones can be added in
// whichever place suits.
class TournamentLifecycleTest : public QObject
{
    Q_OBJECT

private slots:
    // Each structure through the window's own option chains, then the list of
    // them both ways, then one of them opened and closed.
    void createListOpenAndClose()
    {
        Program p;
        QVERIFY(p.started);
        QVERIFY(p.list() != nullptr && p.list()->isVisible());
        // Only a title bar: no minimise, maximise or close buttons on the frame.
        auto *frame = qobject_cast<QMdiSubWindow *>(p.list()->parentWidget());
        // A null frame would mean that the list is not the direct content of an MDI subwindow; the
        // checks below would then have nothing to look at.
        QVERIFY(frame != nullptr);
        const Qt::WindowFlags flags = frame->windowFlags();
        // testFlags wants both bits set. The next line is the opposite test: the intersection is
        // empty only if none of the three button hints is set.
        QVERIFY(flags.testFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint));
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)));
        // With no tournament in the folder the list holds two catalogue texts in place of
        // tournament lines.
        QCOMPARE(p.list()->lines(),
                 QStringList{p.window->catalogue().message(491)} + QStringList{p.window->catalogue().message(431)});

        // One creation. An empty choose leaves the window as it opens; questions lists the
        // messages that come up before the closing 192; check looks at what was read back from the
        // two files.
        struct Case
        {
            const char *name;
            std::function<void(CreationWindow &)> choose;
            QList<std::pair<int, Prompter::Answer>> questions;
            std::function<void(const Created &)> check;
        };
        const Case cases[] = {
            {"Spring Swiss",
             {},
             {},
             [](const Created &c) {
                 // Nothing but the name is entered in this case, so these are the values a
                 // creation gives by default. A bye is worth 3 points here, the same as a won
                 // match, and the 7 rounds turn up again in the status panel further down.
                 QCOMPARE(c.header.sanctioned, 1);
                 QCOMPARE(c.header.numberingSystem, QStringLiteral("PIN"));
                 QCOMPARE(c.header.sanctioningNumber, QStringLiteral("1"));
                 QCOMPARE(c.header.matchPointSystem, 1);
                 QCOMPARE(c.header.tiebreakerSystem, 1);
                 QCOMPARE(c.header.matchWinPoints, 3);
                 QCOMPARE(c.header.matchDrawPoints, 1);
                 QCOMPARE(c.header.matchLossPoints, 0);
                 QCOMPARE(c.header.byePoints, 3);
                 QCOMPARE(c.header.rounds, 7);
                 QCOMPARE(c.header.maxRounds, 8);
                 QCOMPARE(c.header.formatCode, 0);
                 QCOMPARE(c.header.tableOffset, 0);
                 QCOMPARE(c.roundStatus.maxPlayers, 400);
                 QCOMPARE(c.roundStatus.draftPods, 0);
                 QCOMPARE(c.header.teamEvent, 0);
                 QVERIFY(!c.header.singleElimination);
             }},
            {"Draft Night",
             [](CreationWindow &w) {
                 child<QCheckBox>(w, "Check4")->click();
                 // Filled in on purpose: the offset of 0 checked below then shows that the number
                 // was ignored and not simply left out.
                 child<QLineEdit>(w, "Text7")->setText(QStringLiteral("50"));
             },
             {},
             [](const Created &c) {
                 QCOMPARE(c.roundStatus.draftPods, 1);
                 QCOMPARE(c.header.tableOffset, 0); // pods ignore the start table
                 QCOMPARE(c.header.sanctioned, 1);
                 QCOMPARE(c.header.tiebreakerSystem, 1);
             }},
            {"Knockout Cup",
             [](CreationWindow &w) { child<QCheckBox>(w, "Check7")->click(); },
             {},
             [](const Created &c) {
                 QVERIFY(c.header.singleElimination);
                 // No number is typed for the rounds here; the header gets 10 instead of the Swiss
                 // default of 7. Ten knockout rounds are enough for up to 2^10 = 1024 players.
                 QCOMPARE(c.header.rounds, 10);
                 QCOMPARE(c.header.maxRounds, 10);
                 // An elimination carries no points: bye points, match point system and tiebreaker
                 // system are all 0, where the Swiss has 3, 1 and 1.
                 QCOMPARE(c.header.byePoints, 0);
                 QCOMPARE(c.header.matchPointSystem, 0);
                 QCOMPARE(c.header.tiebreakerSystem, 0);
                 QVERIFY(!c.header.eightPlayerElimination);
             }},
            {"Team Trios",
             [](CreationWindow &w) {
                 child<QCheckBox>(w, "Check5")->click();
                 auto *size = child<QLineEdit>(w, "Text9");
                 // Ticking the team box fills in 3 as the size. This is compared first because the
                 // step after it relies on that number being put back.
                 QCOMPARE(size->text(), QStringLiteral("3"));
                 // setText sends no key events, so the refusal has to come from the change of the
                 // text itself, and the last valid size is back by the time setText returns.
                 size->setText(QStringLiteral("7")); // only 2 or 3
                 QCOMPARE(size->text(), QStringLiteral("3"));
                 size->setText(QStringLiteral("2"));
                 auto *rounds = child<QLineEdit>(w, "Text3");
                 // The click empties the box, so the keys that follow give "30" and are not added
                 // to the number that stood there.
                 QTest::mouseClick(rounds, Qt::LeftButton);
                 QVERIFY(rounds->text().isEmpty());
                 QTest::keyClicks(rounds, QStringLiteral("30"));
             },
             {},
             [](const Created &c) {
                 QCOMPARE(c.header.teamEvent, 1);
                 QCOMPARE(c.header.teamSize, 2);
                 QCOMPARE(c.header.rounds, 30); // team events keep up to 99
                 QCOMPARE(c.header.maxRounds, 30);
                 QCOMPARE(c.roundStatus.draftPods, 0);
             }},
            {"Walk-in League",
             [](CreationWindow &w) {
                 // The box is ticked when the window opens, so one click takes the sanctioning
                 // away.
                 child<QCheckBox>(w, "Check1")->click(); // not sanctioned
                 child<QCheckBox>(w, "Check9")->click();
                 // As with the pods, a start table is entered although the header is expected to
                 // hold an offset of 0.
                 child<QLineEdit>(w, "Text7")->setText(QStringLiteral("20"));
             },
             {{1626, Prompter::Answer::No}},
             [](const Created &c) {
                 QCOMPARE(c.header.pairingOnEnrollment, 1);
                 QCOMPARE(c.header.sanctioned, 0);
                 QCOMPARE(c.header.numberingSystem, QStringLiteral("N/A"));
                 // An unsanctioned tournament stores a single space as its number, not an empty
                 // string; code that compares with an empty string would miss it.
                 QCOMPARE(c.header.sanctioningNumber, QStringLiteral(" "));
                 QCOMPARE(c.header.tableOffset, 0);
                 QCOMPARE(c.header.matchPointSystem, 1);
                 // Question 1626 was answered No for this case, and the header has two-role
                 // scoring off.
                 QCOMPARE(c.header.twoRoleScoring, 0);
             }},
        };
        // Maps each name to the code drawn for it. The list lines compared later can be built only
        // from this record, as the codes differ from run to run.
        QHash<QString, QString> codes;
        // The cases share one Program, so the folder fills up as they run. The later checks of the
        // list need these tournaments, and createThroughWindow must tell new files from those of
        // the earlier cases.
        for (const Case &c : cases) {
            const QString name = QString::fromLatin1(c.name);
            for (const auto &[number, answer] : c.questions)
                p.prompter.expect(number, answer);
            const Created created = createThroughWindow(p, name, c.choose);
            QVERIFY2(p.prompter.verify(), qPrintable(name + u' ' + p.prompter.problems().join(u'\n')));
            // The comparison is exact, so a third file left behind by the creation fails as surely
            // as one that was not written.
            QCOMPARE(created.files, (QStringList{created.code + QStringLiteral("fast.dat"),
                                                 created.code + QStringLiteral("rund.dat")}));
            QCOMPARE(created.header.name, name);
            // The round status file repeats the code of its own file name; the two must agree.
            QCOMPARE(created.roundStatus.roundFileCode, created.code);
            c.check(created);
            // A failed QVERIFY or QCOMPARE inside choose or check returns from that lambda and no
            // further. Without this test the loop would go on to the next case, and the report
            // would not say which case failed.
            if (QTest::currentTestFailed())
                QFAIL(c.name);
            codes.insert(name, created.code);
            // The closed window may still exist until the event loop deletes it, so either no
            // window or a hidden one is accepted.
            QVERIFY(p.window->findChild<CreationWindow *>(QStringLiteral("frmCreateA")) == nullptr ||
                    !p.window->findChild<CreationWindow *>(QStringLiteral("frmCreateA"))->isVisible());
            QTRY_VERIFY(p.list()->isVisible());
        }

        // A name of 60 characters shows its first 50 before the TAB.
        const QString longName = QStringLiteral("Sixty characters long tournament name, to be cut at fifty!!!");
        QCOMPARE(longName.size(), 60);
        // Written straight into the folder and not through the window, so the code is known in
        // advance and the list has to be refreshed before it shows the entry.
        writeTournament(p.context.dataFolder, QStringLiteral("ZZ01"), longName);
        codes.insert(longName, QStringLiteral("ZZ01"));
        // A QHash gives its keys in no fixed order, so the expected order is made here. Ignoring
        // case is part of what is being tested.
        QStringList names = codes.keys();
        names.sort(Qt::CaseInsensitive);
        // A line is the name cut or padded to 50 characters, a TAB and the code. "Team Trios" has
        // 10 characters and gets 40 spaces; the 60-character name loses its last 10.
        QStringList ascending;
        for (const QString &n : names)
            ascending << n.left(50).leftJustified(50, u' ') + u'\t' + codes.value(n);
        p.list()->refreshList();
        QCOMPARE(p.list()->lines(), ascending);
        child<QRadioButton>(*p.list(), "Option2")->click();
        // The descending list is the exact reverse of the ascending one, so no second sort is
        // needed for the expectation.
        QStringList descending = ascending;
        std::reverse(descending.begin(), descending.end());
        QCOMPARE(p.list()->lines(), descending);
        child<QRadioButton>(*p.list(), "Option1")->click();
        QCOMPARE(p.list()->lines(), ascending);

        // Open the Swiss from the list.
        const QString code = codes.value(QStringLiteral("Spring Swiss"));
        p.openFromList(code);
        QVERIFY2(p.prompter.verify(), qPrintable(p.prompter.problems().join(u'\n')));
        QVERIFY(p.session.isOpen());
        // The time comes from the test clock, which has not moved since the start, so the line can
        // be compared byte for byte. The log did not exist before: the comparison covers the whole
        // file.
        QCOMPARE(readFile(p.dataFile(code, "log.dat")), QByteArray("\"Tournament opened 12/14/2026 9:30:00 AM\"\r\n"));
        // The marker that tells of an open tournament. It exists from the opening to the closing;
        // markerWhileAnotherInstanceRuns shows what follows from one that was left behind.
        QCOMPARE(readFile(p.dataFile(code, "act.dat")), QByteArray("\"***\"\r\n"));
        QCOMPARE(p.window->windowTitle(), QStringLiteral("Spring Swiss"));
        QVERIFY(!p.list()->isVisible());
        QVERIFY(p.lifecycle->statusPanel() != nullptr);
        // The counts are right-aligned in four characters after the TAB, so 7 is written as three
        // spaces and the digit. The spaces at the start and end of the texts count in this
        // comparison.
        QCOMPARE(p.lifecycle->statusPanel()->lines(),
                 (QStringList{QStringLiteral(" Tournament Code\t") + code, QStringLiteral("Swiss Draw "),
                              QStringLiteral(" Tiebreakers: Win%"), QStringLiteral(" Number of rounds\t   7"),
                              QStringLiteral(" Current round \t   0"), QStringLiteral(" Latest  round completed\t   0"),
                              QStringLiteral(" Results not entered\t   0"), QStringLiteral(" Players (max 998):"),
                              QStringLiteral("  Active\t   0"), QStringLiteral("  Enrolled\t   0"),
                              QStringLiteral("  Deleted/Disqualified\t   0"),
                              QStringLiteral("  Dropped Out/Removed\t   0")}));
        // Structure rules: a Swiss without pods hides the pod items, creation is hidden.
        QVERIFY(!p.window->action(QStringLiteral("mnu_cnt"))->isVisible());
        QVERIFY(!p.window->action(QStringLiteral("mnu_freepod"))->isVisible());
        // The catalogue's live values come from the open tournament.
        QVERIFY(p.window->catalogue().message(373).contains(QStringLiteral("by PIN")));

        // Close.
        p.clock.advanceSeconds(60);
        // The clock was moved on by a minute first, so the closing line is bound to differ from
        // the opening one: 9:31:00 against 9:30:00.
        p.window->runCommand(QStringLiteral("mnu_q"));
        QVERIFY(!p.session.isOpen());
        QVERIFY(readFile(p.dataFile(code, "log.dat")).endsWith("\"Tournament closed 12/14/2026 9:31:00 AM\"\r\n"));
        QVERIFY(!QFile::exists(p.dataFile(code, "act.dat")));
        // The title goes from the tournament's name back to the version text.
        QCOMPARE(p.window->windowTitle(), p.context.versionText);
        QTRY_VERIFY(p.list()->isVisible());
        // The three items that stay hidden with no tournament open. Everything else in the menus
        // has to be visible again, including what the structure rules took away from this Swiss.
        const QStringList specialEditor = {QStringLiteral("mnu_dpe"), QStringLiteral("me6"), QStringLiteral("mnu_pw")};
        for (const QString &name : p.window->actionNames()) {
            const QAction *item = p.window->action(name);
            // Compares two truth values, so it fails both for an item wrongly hidden and for one
            // of the three wrongly shown.
            QVERIFY2(item->isVisible() == !specialEditor.contains(name), qPrintable(name));
            // A hidden action reports itself disabled.
            QVERIFY2(item->isEnabled() || !item->isVisible(), qPrintable(name));
        }
        // The panel may already be deleted or just be hidden, so both are accepted, and the check
        // is repeated until the event loop has got there.
        QTRY_VERIFY(p.lifecycle->statusPanel() == nullptr || !p.lifecycle->statusPanel()->isVisible());
    }

    // The creation window's buttons answer the Alt keys of their English
    // captions in the Japanese interface too, whose captions show them; the
    // key never reaches the box that has the focus.
    void creationButtonsTakeTheirAltKeysInJapanese_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("letter");
        // Two languages by three buttons give six rows, named for instance "Japanese Cancel".
        for (const int language : {int(MessageCatalogue::English), int(MessageCatalogue::Japanese)}) {
            const char *tongue = language == MessageCatalogue::Japanese ? "Japanese" : "English";
            QTest::addRow("%s OK", tongue) << language << QStringLiteral("Command1") << int(Qt::Key_O);
            QTest::addRow("%s Cancel", tongue) << language << QStringLiteral("Command2") << int(Qt::Key_C);
            QTest::addRow("%s Info", tongue) << language << QStringLiteral("Command3") << int(Qt::Key_I);
        }
    }
    void creationButtonsTakeTheirAltKeysInJapanese()
    {
        QFETCH(int, language);
        QFETCH(QString, button);
        QFETCH(int, letter);
        Program p;
        // Both the context and the catalogue have to be told the language, and before the creation
        // window opens, so that it is built with captions of that language.
        p.context.language = language;
        p.window->catalogue().setLanguage(language);
        p.window->catalogue().applyLanguage();
        p.window->runCommand(QStringLiteral("mnu_cnt"));
        auto *w = p.window->findChild<CreationWindow *>(QStringLiteral("frmCreateA"));
        QVERIFY(w != nullptr);
        auto *pressed = child<QPushButton>(*w, button.toLatin1().constData());
        // mnemonic() turns the letter after the ampersand of a caption into its Alt key: "&OK"
        // gives Alt+O. This shows that the caption announces the key; the click counted below
        // shows that it works.
        QVERIFY(QKeySequence::mnemonic(pressed->text()) ==
                QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(letter))));
        auto *name = child<QLineEdit>(*w, "Text1");
        // The name box gets the focus and the key is sent to it, as it would be while someone is
        // typing a name. The key has to reach the button from there.
        name->setFocus();
        // The spy is attached before the key is pressed, since it counts only what is emitted from
        // then on.
        QSignalSpy clicked(pressed, &QPushButton::clicked);
        // OK refuses the tournament without a name: what it says is not asked here.
        p.prompter.answerWhenever(0, Prompter::Answer::Ok);
        QTest::keyClick(name, Qt::Key(letter), Qt::AltModifier);
        // Exactly one click: a key handled both as a mnemonic and by a handler of the window would
        // count two.
        QCOMPARE(clicked.count(), 1);
        QVERIFY(name->text().isEmpty());
    }

    // The boxes and keys of the creation window; Cancel writes nothing.
    void creationBoxesAndKeys()
    {
        Program p;
        p.window->runCommand(QStringLiteral("mnu_cnt"));
        auto *w = p.window->findChild<CreationWindow *>(QStringLiteral("frmCreateA"));
        QVERIFY(w != nullptr);
        // The list gives way to the creation window and returns once that is closed, which the end
        // of this test waits for. The info window comes and goes along with the creation window.
        QVERIFY(!p.list()->isVisible());
        QVERIFY(p.window->isInfoWindowLoaded());
        // Two capital letters and a number from 01 to 99. The two alternatives leave out 00:
        // "AB07" and "AB70" match, "AB00" does not.
        QVERIFY(w->drawnCode().contains(QRegularExpression(QStringLiteral("^[A-Z]{2}(0[1-9]|[1-9][0-9])$"))));

        auto *name = child<QLineEdit>(*w, "Text1");
        // The files put their texts between double quotes, as the player lines in
        // olderPlayerFileAsksBeforeConverting show. A quote inside a name would look like the end
        // of the text, so it is replaced while typing.
        QTest::keyClicks(name, QStringLiteral("Bob\"s Cup"));
        QCOMPARE(name->text(), QStringLiteral("Bob's Cup"));
        // Enter moves on like Tab instead of pressing OK.
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Return);
        QVERIFY(!name->hasFocus());
        // A name has been entered by now, so an OK pressed by the Enter key would not have been
        // held up for lack of one. The empty folder shows that Enter did not press it.
        QVERIFY(p.dataFiles().isEmpty());

        auto *number = child<QLineEdit>(*w, "Text2");
        child<QCheckBox>(*w, "Check1")->click(); // not sanctioned: the number takes no keys
        QTest::keyClicks(number, QStringLiteral("123"));
        QVERIFY(number->text().isEmpty());
        // Ticked again, the box takes the same keys that were ignored a moment ago, so what blocks
        // them is the state of the box and not the text.
        child<QCheckBox>(*w, "Check1")->click();
        QTest::keyClicks(number, QStringLiteral("123"));
        QCOMPARE(number->text(), QStringLiteral("123"));

        auto *players = child<QLineEdit>(*w, "Text4");
        QTest::mouseClick(players, Qt::LeftButton);
        QVERIFY(players->text().isEmpty());
        // The players box was emptied by the click above, and the choice fills it all the same: 8
        // players need 3 knockout rounds, as 2^3 = 8.
        child<QCheckBox>(*w, "Check10")->click(); // 8 player: 3 rounds, 8 players
        auto *rounds = child<QLineEdit>(*w, "Text3");
        QCOMPARE(rounds->text(), QStringLiteral("3"));
        QCOMPARE(players->text(), QStringLiteral("8"));
        // The two choices exclude each other, and the one made later wins. The rounds go from 3
        // back to 7.
        child<QCheckBox>(*w, "Check7")->click(); // single elimination clears 8 player
        QVERIFY(!child<QCheckBox>(*w, "Check10")->isChecked());
        QCOMPARE(rounds->text(), QStringLiteral("7"));
        QTest::mouseClick(rounds, Qt::LeftButton); // with single elimination: to the name box
        // In the Team Trios case the same click empties the box. Here the number has to stay,
        // because the box cannot be edited with single elimination.
        QCOMPARE(rounds->text(), QStringLiteral("7"));
        QVERIFY(!child<QLineEdit>(*w, "Text9")->isVisible() || child<QLineEdit>(*w, "Text9")->text().isEmpty());
        // Set by code and not by keys, so the box empties itself on the change of its text, not by
        // refusing keys.
        child<QLineEdit>(*w, "Text9")->setText(QStringLiteral("2")); // kept empty without Team Play
        QVERIFY(child<QLineEdit>(*w, "Text9")->text().isEmpty());

        // An unknown country stops at its box with message 137.
        child<QCheckBox>(*w, "Check11")->click();
        // The tournament already has a name, so the country is what the creation stops at.
        child<QLineEdit>(*w, "Text6")->setText(QStringLiteral("QQ"));
        p.prompter.expect(137);
        child<QPushButton>(*w, "Command1")->click();
        QVERIFY2(p.prompter.verify(), qPrintable(p.prompter.problems().join(u'\n')));
        // The refusal comes before anything is written, so the folder is as empty as before the
        // click.
        QVERIFY(p.dataFiles().isEmpty());

        // Escape goes to the window itself and closes it the way Cancel does, without creating the
        // tournament.
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(p.dataFiles().isEmpty());
        QTRY_VERIFY(p.list()->isVisible());
        QTRY_VERIFY(!p.window->isInfoWindowLoaded());
    }

    // A double quote pasted into a box becomes an apostrophe as a typed one
    // does. Creation writes its two files as one unit once everything is
    // accepted: a name the files cannot hold or a write that fails leaves no
    // file, so the code stays free.
    void creationWritesItsFilesWholeOrNotAtAll()
    {
        Program p;
        p.window->runCommand(QStringLiteral("mnu_cnt"));
        auto *w = p.window->findChild<CreationWindow *>(QStringLiteral("frmCreateA"));
        QVERIFY(w != nullptr);
        auto *name = child<QLineEdit>(*w, "Text1");
        auto *number = child<QLineEdit>(*w, "Text2");
        // A paste arrives as one change and not as separate keys, so a conversion that looked at
        // typed keys alone would let these quotes through.
        QGuiApplication::clipboard()->setText(QStringLiteral("01-\"02\"-345"));
        number->setFocus();
        QTest::keyClick(number, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(number->text(), QStringLiteral("01-'02'-345"));

        // In Windows-1252 the second letter of the name has a code, but the first and the fourth
        // have none. The whole name is refused; the letters are not replaced by similar ones.
        name->setText(QStringLiteral("\u0141\u00f3d\u017a Open"));
        // The expectation carries 0 instead of a catalogue number, so the wording of the message
        // is compared as well.
        p.prompter.expect(0);
        child<QPushButton>(*w, "Command1")->click();
        QVERIFY2(p.prompter.verify(), qPrintable(p.prompter.problems().join(u'\n')));
        QCOMPARE(p.prompter.shown().constLast().text,
                 QStringLiteral("\"\u0141\u00f3d\u017a Open\" cannot be stored: the tournament files cannot hold some "
                                "of its characters. Please type it with other characters."));
        QVERIFY(p.dataFiles().isEmpty());

        // The header cannot be written (a folder stands in its place): the
        // round status is not written either.
        name->setText(QStringLiteral("Lodz Open"));
        // The window keeps its drawn code after a refusal, so the file name of the next attempt
        // can be worked out in advance.
        const QString header =
            TournamentFiles::tournamentFile(p.context.dataFolder, w->drawnCode(), QStringLiteral("fast.dat"));
        // A folder cannot be opened for writing as a file, so this makes the header fail on
        // whichever system the test runs.
        QVERIFY(QDir().mkdir(header));
        p.prompter.expect(0);
        child<QPushButton>(*w, "Command1")->click();
        QVERIFY2(p.prompter.verify(), qPrintable(p.prompter.problems().join(u'\n')));
        // The folder still stands there at this moment and is not among the names dataFiles()
        // returns; a round status file would be.
        QVERIFY(p.dataFiles().isEmpty());
        // Removed again so that the next attempt fails for the reason under test and not because
        // of the folder.
        QVERIFY(QDir().rmdir(header));
        // A full disk: the reason, and that the tournament was not created.
        p.prompter.expect(0);
        {
            // Lives for the one click inside these braces, so the creation at the end of the test
            // can write again. It is aimed at the round status, the partner of the header, so an
            // attempt that kept the header alone would show up in the folder.
            const FullDiskFor full(QStringLiteral("rund"));
            QTest::mouseClick(child<QPushButton>(*w, "Command1"), Qt::LeftButton);
        }
        QVERIFY2(p.prompter.verify(), qPrintable(p.prompter.problems().join(u'\n')));
        // The reason is the system's own text for ENOSPC, fetched the same way here, so the
        // comparison does not depend on how that system words it. A carriage return separates it
        // from the second sentence.
        QCOMPARE(p.prompter.shown().constLast().text,
                 qt_error_string(ENOSPC) +
                     QStringLiteral("\rThe tournament has not been created. None of its files has been written."));
        QVERIFY(p.dataFiles().isEmpty());
        // Cancel after the failed attempts has nothing to remove, and leaves nothing behind
        // either.
        child<QPushButton>(*w, "Command2")->click();
        QVERIFY(p.dataFiles().isEmpty());

        // Accepted, both are written, the number as cleaned.
        const Created made = createThroughWindow(p, QStringLiteral("Quote Open"), [](CreationWindow &window) {
            // The quotes stand at both ends this time. The header read back below still has them,
            // as apostrophes, so the number survived both the writing and the reading.
            QGuiApplication::clipboard()->setText(QStringLiteral("\"01-02-345\""));
            auto *box = child<QLineEdit>(window, "Text2");
            box->setFocus();
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        });
        QVERIFY2(p.prompter.verify(), qPrintable(p.prompter.problems().join(u'\n')));
        QCOMPARE(made.files.size(), 2);
        QCOMPARE(made.header.sanctioningNumber, QStringLiteral("'01-02-345'"));
        QCOMPARE(made.roundStatus.roundFileCode, made.code);
    }

    // Print > Tournament Summary checks in the order View does: no tournament
    // open (1), then a team tournament without teams (1034), before anything
    // about the rounds.
    void tournamentSummaryChecksInOrder()
    {
        Program p;
        // No tournament is open yet, so the first of the checks answers. The message is a plain
        // notice: the information icon and no beep.
        p.prompter.expect(1);
        p.window->runCommand(QStringLiteral("mnu_ts"));
        QVERIFY2(p.prompter.verify(), qPrintable(p.prompter.problems().join(u'\n')));
        QCOMPARE(p.prompter.shown().constLast().icon, Prompter::Icon::Information);
        QCOMPARE(p.prompter.beeps(), 0);

        // A team tournament for which no team is written, so the second check has something to
        // find.
        writeTournament(p.context.dataFolder, QStringLiteral("TS01"), QStringLiteral("Team Summary"),
                        [](TournamentData &d) {
                            d.header.teamEvent = 1;
                            d.header.teamSize = 2;
                        });
        p.list()->refreshList();
        p.prompter.reset();
        // Opening a team tournament asks 1409 before anything else, as the table in
        // refusalsAndQuestions_data also has it; without this entry the opening would meet a
        // question that is not in the script.
        p.prompter.expect(1409);
        p.openFromList(QStringLiteral("TS01"));
        QVERIFY(p.session.isOpen());
        // View and Print have to give the same message with the same icon. The prompter is reset
        // for each, so that constLast() cannot be the message of the other command.
        for (const char *command : {"vis_ts", "mnu_ts"}) {
            p.prompter.reset();
            p.prompter.expect(1034);
            p.window->runCommand(QString::fromLatin1(command));
            QVERIFY2(p.prompter.verify(),
                     qPrintable(QString::fromLatin1(command) + QLatin1Char(' ') + p.prompter.problems().join(u'\n')));
            QCOMPARE(p.prompter.shown().constLast().icon, Prompter::Icon::Exclamation);
        }
    }

    // qpndir names a folder that is gone: the list shows the program folder,
    // and a new tournament is created there.
    void aDataFolderThatIsGoneFallsBackToTheProgramFolder()
    {
        // The process number keeps two runs on one machine from using the same name, and the check
        // below makes sure that the folder really does not exist.
        const QString gone = QDir::cleanPath(QDir::tempPath()) + QStringLiteral("/scorvane-gone-folder-") +
                             QString::number(QCoreApplication::applicationPid());
        QVERIFY(!QDir(gone).exists());
        // The function passed to Program prepares the folders ahead of the start: the folder file
        // has to be there when the program looks for its data folder.
        Program p([&gone](Program &q) {
            QFile dir(ProgramSettings::dataFolderFile(q.folders.programFolder()));
            QVERIFY(dir.open(QIODevice::WriteOnly));
            // The form of the file is one line with the path in double quotes, a slash at its end
            // and CR LF. openingRemembersTheFolderAndRanks compares the same form when the program
            // writes it.
            dir.write("\"" + gone.toUtf8() + "/\"\r\n");
            dir.close();
            writeTournament(q.folders.programFolder(), QStringLiteral("PF01"), QStringLiteral("Program Folder Open"));
        });
        QVERIFY(p.started);
        const QString programFolder = ProgramSettings::defaultDataFolder(p.folders.programFolder());
        QCOMPARE(p.context.dataFolder, programFolder);
        // One line with the code of the tournament put into the program folder: the list was read
        // from there and does not show the two texts of an empty folder.
        QCOMPARE(p.list()->lines().size(), 1);
        QVERIFY(p.list()->lines().constFirst().endsWith(QStringLiteral("\tPF01")));

        const Created created = createThroughWindow(p, QStringLiteral("Fallback Open"), {});
        QVERIFY2(p.prompter.verify(), qPrintable(p.prompter.problems().join(u'\n')));
        QVERIFY(!created.code.isEmpty());
        QCOMPARE(created.header.name, QStringLiteral("Fallback Open"));
        QVERIFY(QFile::exists(QDir(programFolder).filePath(created.code + QStringLiteral("fast.dat"))));
        // The creation must not bring the lost folder back as a side effect.
        QVERIFY(!QDir(gone).exists());
    }

    // Exit ends an open tournament without the closing line that mnu_q writes. It still removes
    // the marker and saves the settings, so the next start finds nothing left over.
    void exitWritesNoLogLine()
    {
        Program p;
        writeTournament(p.context.dataFolder, QStringLiteral("EX01"), QStringLiteral("Exit Open"));
        p.list()->refreshList();
        p.openFromList(QStringLiteral("EX01"));
        QVERIFY(p.session.isOpen());
        // Taken after the opening and compared byte for byte after Exit, so a single added line
        // would show.
        const QByteArray log = readFile(p.dataFile(QStringLiteral("EX01"), "log.dat"));
        QVERIFY(log.startsWith("\"Tournament opened "));
        const QString settings = ProgramSettings::settingsFile(p.folders.programFolder());
        // The settings file is not there yet, so its content after Exit can only come from the
        // leaving.
        QVERIFY(!QFile::exists(settings));
        p.window->runCommand(QStringLiteral("mnu_exit"));
        QVERIFY(!p.session.isOpen());
        QCOMPARE(readFile(p.dataFile(QStringLiteral("EX01"), "log.dat")), log);
        // Even without a closing line the marker has to go; a marker left behind would raise
        // question 1039 when the tournament is opened beside another instance.
        QVERIFY(!QFile::exists(p.dataFile(QStringLiteral("EX01"), "act.dat")));
        // Leaving with a tournament open keeps the organiser's settings.
        QVERIFY(readFile(settings).startsWith("1\r\n"));
        // No message was queued in this test: leaving through the menu asks nothing here.
        QVERIFY(p.prompter.verify());
    }

    // Escape on the list asks before leaving; Enter answers No.
    void escapeOnTheListDefaultsToStaying()
    {
        Program p;
        p.prompter.expect(111, Prompter::Answer::No);
        QTest::keyClick(p.listBox(), Qt::Key_Escape);
        QVERIFY2(p.prompter.verify(), qPrintable(p.prompter.problems().join(u'\n')));
        // The answer No above comes from the script, so it says nothing about what Enter does. The
        // default handed over with the question is therefore compared separately.
        QCOMPARE(p.prompter.shown().constLast().defaultAnswer, std::optional(Prompter::Answer::No));
        QVERIFY(p.list()->isVisible());
    }

    // The list opens centred near the top of the work area, three quarters of
    // the screen high; resizing keeps it within its limits; the codes stand at
    // their tab stop just after the padded names, whole; the emblem is drawn
    // in its frame above the version.
    void listPlaceLimitsColumnsAndEmblem()
    {
        Program p;
        // W is among the widest letters of a proportional font, so a name of fifty of them is
        // close to the worst case for the column that follows it.
        writeTournament(p.context.dataFolder, QStringLiteral("LW01"), QString(50, QLatin1Char('W')));
        writeTournament(p.context.dataFolder, QStringLiteral("LS01"), QStringLiteral("Short"));
        p.list()->refreshList();
        auto *frame = qobject_cast<QMdiSubWindow *>(p.list()->parentWidget());
        QVERIFY(frame != nullptr);
        // Both sizes are needed: the place depends on the area inside the main window, the height
        // on the screen as well.
        const QSize area = p.window->mdiArea()->viewport()->size();
        const QSize screen = p.window->screen()->size();
        const QString where = QStringLiteral("%1x%2 at %3,%4 in %5x%6")
                                  .arg(frame->width())
                                  .arg(frame->height())
                                  .arg(frame->x())
                                  .arg(frame->y())
                                  .arg(area.width())
                                  .arg(area.height());
        QVERIFY2(QRect(QPoint(0, 0), area).contains(frame->geometry()), qPrintable(where));
        // Halving odd sizes drops half a pixel on each side, so one pixel of difference is
        // allowed.
        QVERIFY2(qAbs(frame->x() + frame->width() / 2 - area.width() / 2) <= 1, qPrintable(where));
        // Whole-number division cuts the rest off: 200 / 15 is 13 and 6800 / 15 is 453.
        QCOMPARE(frame->y(), 200 / 15);
        QCOMPARE(frame->width(), 6800 / 15);
        // Three quarters of the screen unless the area is too low for it. On a screen 1080 high
        // that is 810; with an area of only 700 it is 700 - 13 = 687.
        QCOMPARE(frame->height(), std::min(screen.height() * 3 / 4, area.height() - 200 / 15));

        // Far beyond the upper limits, so both sides are held back: the width to 7600 / 15 = 506,
        // the height to the screen's less 100.
        frame->resize(2000, 2000);
        QCOMPARE(frame->width(), 7600 / 15);
        QCOMPARE(frame->height(), screen.height() - 1500 / 15);
        frame->resize(10, 10);
        // The lower limits are 133 by 200 pixels.
        QCOMPARE(frame->size(), QSize(2000 / 15, 3000 / 15));
        // Back to the width the list opens with, so the columns are measured at a normal size. The
        // events are processed first, so that the viewport has its new width when it is read.
        frame->resize(6800 / 15, 480);
        QCoreApplication::processEvents();

        QListWidget *box = p.listBox();
        auto *columns = dynamic_cast<TabStopDelegate *>(box->itemDelegate());
        QVERIFY(columns != nullptr);
        const QFontMetrics metrics(box->font());
        const int width = box->viewport()->width() - 4;
        QList<int> codeStarts;
        for (int i = 0; i < box->count(); ++i) {
            const QString line = box->item(i)->text();
            // partStarts gives the position of each part between the TABs; the last one belongs to
            // the code.
            const int start = columns->partStarts(line, metrics, width).constLast();
            // The start plus the width of the code must stay inside the line, otherwise its last
            // characters would be cut off.
            QVERIFY2(start + metrics.horizontalAdvance(line.section(QLatin1Char('\t'), -1)) <= width, qPrintable(line));
            codeStarts << start;
        }
        QCOMPARE(codeStarts.size(), 2);
        // The long and the short name give the same start, so the tab stop fixes the column and
        // not the width of the text before it.
        QCOMPARE(codeStarts.at(0), codeStarts.at(1));
        // At least as far to the right as fifty of the widest letters, so that no name runs into
        // the code, and at most three such letters further, so that no large gap opens.
        QVERIFY(codeStarts.at(0) >= metrics.horizontalAdvance(QString(50, QLatin1Char('W'))));
        QVERIFY(codeStarts.at(0) <= metrics.horizontalAdvance(QString(53, QLatin1Char('W'))));

        auto *shape = child<QWidget>(*p.list(), "Shape1");
        auto *picture = child<QWidget>(*p.list(), "Picture1");
        QVERIFY(shape != nullptr && picture != nullptr);
        QVERIFY(picture->isVisible());
        QVERIFY(!child<QWidget>(*p.list(), "Picture2")->isVisible());
        // The picture's geometry is relative to the frame that holds it, the frame's to the list.
        // Adding the frame's position makes them comparable: with the frame at 10,300 a picture at
        // 2,2 is at 12,302 in the list.
        QVERIFY(shape->geometry().contains(picture->geometry().translated(shape->pos())));
        QVERIFY(child<QWidget>(*p.list(), "Label2")->y() > shape->y());
        QVERIFY(p.list()->rect().contains(shape->geometry()));
        // Being visible does not prove that something was painted, so the picture is drawn into an
        // image and its colours are counted.
        const QImage drawn = picture->grab().toImage();
        QSet<QRgb> colours;
        // Every second pixel in both directions is enough to find the colours, at a quarter of the
        // work.
        for (int y = 0; y < drawn.height(); y += 2)
            for (int x = 0; x < drawn.width(); x += 2)
                colours.insert(drawn.pixel(x, y));
        QVERIFY2(colours.size() > 4, "the emblem is blank");

        // In the Japanese interface the Japanese emblem takes the place of the usual one.
        p.context.language = MessageCatalogue::Japanese;
        p.context.japaneseSystem = true;
        // The emblem is chosen when the list is shown, so the change of language takes effect only
        // after hiding and showing it.
        p.list()->hide();
        p.list()->show();
        QVERIFY(child<QWidget>(*p.list(), "Picture2")->isVisible());
        QVERIFY(!picture->isVisible());
    }

    // A code shorter than four characters is listed whole and opens.
    void shortCodesOpenFromTheList()
    {
        Program p;
        // The code is padded to four characters with two spaces, the length that codes have
        // elsewhere.
        writeTournament(p.context.dataFolder, QStringLiteral("TM  "), QStringLiteral("Short Code"));
        p.list()->refreshList();
        // The text after the last TAB is the code without its padding. The list entry is looked up
        // by that short form and still leads to the right files.
        QCOMPARE(p.listBox()->item(0)->text().section(QLatin1Char('\t'), -1), QStringLiteral("TM"));
        p.openFromList(QStringLiteral("TM"));
        QVERIFY2(p.prompter.verify(), qPrintable(p.prompter.problems().join(u'\n')));
        QVERIFY(p.session.isOpen());
        QCOMPARE(p.session.data().header.name, QStringLiteral("Short Code"));
    }

    // A value of the header out of its range refuses the opening in the
    // interface's language, under the title of the other refusals to open.
    void valueOutOfRangeRefusedInTheInterfaceLanguage_data()
    {
        // The rows differ in the first sentence alone; the line with the file name and the value
        // is the same text in both languages.
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("lead");
        QTest::newRow("English") << int(MessageCatalogue::English)
                                 << QStringLiteral("The tournament cannot be opened: one of its files holds a value "
                                                   "out of its range.");
        QTest::newRow("Japanese") << int(MessageCatalogue::Japanese)
                                  << QStringLiteral(
                                         "トーナメントのファイルに範囲外の値があるため、トーナメントを開けません。");
    }

    void valueOutOfRangeRefusedInTheInterfaceLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, lead);
        Program p;
        p.context.language = language;
        p.window->catalogue().setLanguage(language);
        p.window->catalogue().applyLanguage();
        writeTournament(p.context.dataFolder, QStringLiteral("CUT1"), QStringLiteral("Cut Open"),
                        [](TournamentData &d) { d.header.cutSize = -1; });
        p.list()->refreshList();
        // The reason for the refusal serves as the message number here, so this script does not
        // depend on the number behind it.
        p.prompter.expect(LoadFailure::ValueOutOfRange);
        p.openFromList(QStringLiteral("CUT1"));
        QVERIFY2(p.prompter.verify(), qPrintable(p.prompter.problems().join(u'\n')));
        QVERIFY(!p.session.isOpen());
        const ScriptedPrompter::Shown &shown = p.prompter.shown().constLast();
        // Two carriage returns leave a blank line before the detail, which names the file, the
        // field and the value that was found.
        QCOMPARE(shown.text, lead + QStringLiteral("\r\rCUT1fast.dat: CutSize -1 out of range"));
        QCOMPARE(shown.title, p.window->catalogue().message(453));
        QCOMPARE(shown.icon, Prompter::Icon::Critical);
    }

    void refusalsAndQuestions_data()
    {
        // kind picks the header that is written, message is the number expected with 0 for none,
        // and opens says whether the tournament is open at the end.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("message");
        QTest::addColumn<Prompter::Answer>("answer");
        QTest::addColumn<bool>("opens");
        // One above the 998 that the status panel gives as the most players.
        QTest::newRow("capacity 999") << 0 << 446 << Prompter::Answer::Ok << false;
        QTest::newRow("sanctioned format 38") << 1 << 859 << Prompter::Answer::Ok << false;
        // Sanctioned like the row before it, with another format code: the refusal depends on the
        // format, not on the sanctioning alone.
        QTest::newRow("sanctioned format 74") << 2 << 0 << Prompter::Answer::Ok << true;
        QTest::newRow("team, Cancel") << 3 << 1409 << Prompter::Answer::Cancel << false;
        QTest::newRow("team, OK") << 3 << 1409 << Prompter::Answer::Ok << true;
        QTest::newRow("elimination, Cancel") << 4 << 1440 << Prompter::Answer::Cancel << false;
        QTest::newRow("elimination, OK") << 4 << 1440 << Prompter::Answer::Ok << true;
        // The same elimination as in the two rows above, apart from the circuit seeding, and that
        // one field does away with the question.
        QTest::newRow("circuit-seeded elimination") << 5 << 0 << Prompter::Answer::Ok << true;
    }

    // Opens one prepared tournament per row and compares the signs of an opening with each other,
    // so that a refusal cannot leave a half-opened state behind.
    void refusalsAndQuestions()
    {
        QFETCH(int, kind);
        QFETCH(int, message);
        QFETCH(Prompter::Answer, answer);
        QFETCH(bool, opens);
        Program p;
        const QString code = QStringLiteral("RF01");
        writeTournament(p.context.dataFolder, code, QStringLiteral("Refusal Open"), [kind](TournamentData &d) {
            switch (kind) {
            case 0:
                d.header.playerCapacity = 999;
                break;
            case 1:
            case 2:
                d.header.sanctioned = 1;
                // Kinds 1 and 2 share this branch and differ in the format code alone.
                d.header.formatCode = kind == 1 ? 38 : 74;
                break;
            case 3:
                d.header.teamEvent = 1;
                d.header.teamSize = 3;
                break;
            case 4:
            case 5:
                d.header.singleElimination = true;
                d.header.circuitSeededElimination = kind == 5;
                break;
            }
        });
        // Kept from before the opening, to prove below that a refusal does not rewrite the header.
        const QByteArray header = readFile(p.dataFile(code, "fast.dat"));
        p.list()->refreshList();
        // A row with 0 queues nothing: the opening then has to go through without a message.
        if (message != 0)
            p.prompter.expect(message, answer);
        p.openFromList(code);
        QVERIFY2(p.prompter.verify(), qPrintable(p.prompter.problems().join(u'\n')));
        if (message == 446) {
            // One line break between the two texts, a beep, the stop icon and its own title.
            const ScriptedPrompter::Shown &shown = p.prompter.shown().constFirst();
            QCOMPARE(shown.text, QStringLiteral("Wrong program version\rThe tournament being started is not "
                                                "supported by this version of the program."));
            QCOMPARE(shown.icon, Prompter::Icon::Critical);
            QCOMPARE(shown.title, QStringLiteral("Wrong program version"));
            QCOMPARE(p.prompter.beeps(), 1);
        }
        if (message == 859) {
            QCOMPARE(p.prompter.beeps(), 1);
            QCOMPARE(p.prompter.shown().constFirst().icon, Prompter::Icon::Critical);
        }
        // The open session, the marker, the log and the hidden list have to agree. A refusal after
        // the marker or the log had been written would show in one of these four lines.
        QCOMPARE(p.session.isOpen(), opens);
        QCOMPARE(QFile::exists(p.dataFile(code, "act.dat")), opens);
        QCOMPARE(QFile::exists(p.dataFile(code, "log.dat")), opens);
        QCOMPARE(p.list()->isVisible(), !opens);
        // A refused tournament keeps its header byte for byte. For one that opened, the team flag
        // shows that the record in memory came from the file written above.
        if (!opens)
            QCOMPARE(readFile(p.dataFile(code, "fast.dat")), header);
        else
            QCOMPARE(p.session.data().header.teamEvent, kind == 3 ? 1 : 0);
    }

    // What the opening finds and puts right is told: the table-start file that
    // is gone, teams without a country (asked once; Yes fills them in), and a
    // refusal names its file after a blank line, with its icon, beep and title.
    void openingTellsWhatItFound()
    {
        using Answer = Prompter::Answer;
        // The script lists the messages in the order in which they come up; the kind decides which
        // files are prepared.
        struct Case
        {
            const char *what;
            int kind;
            QList<QPair<int, Answer>> script;
            bool opens;
        };
        const Case cases[] = {
            {"table starts missing", 0, {{1630, Answer::Ok}}, true},
            {"team without a country, Yes", 1, {{1409, Answer::Ok}, {1116, Answer::Yes}}, true},
            {"team without a country, No", 1, {{1409, Answer::Ok}, {1116, Answer::No}, {1407, Answer::Ok}}, true},
            {"round status unreadable", 2, {{445, Answer::Ok}}, false},
            {"players missing after pairing", 3, {{452, Answer::Ok}}, false},
        };
        // A new Program for each case, as the cases use the same tournament code and some end with
        // an open session.
        for (const Case &c : cases) {
            // Names the case in the output, since most of the checks below do not mention it when
            // they fail.
            qInfo() << c.what;
            Program p;
            // The setting that the country is taken from. It is written in small letters with a
            // trailing space on purpose: the question shows "no", the filled-in team gets "NO".
            p.context.localSettings.at(1, 3) = SettingValue{QStringLiteral("no "), false};
            const QString code = QStringLiteral("NT01");
            writeTournament(p.context.dataFolder, code, QStringLiteral("Notice Open"), [&c](TournamentData &d) {
                d.header.tableStartsByRound = c.kind == 0;
                // The offset is one less than the first table: 4 here is told as start table
                // number 5 in the notice of kind 0.
                d.header.tableOffset = 4;
                d.header.teamEvent = c.kind == 1 ? 1 : 0;
                d.header.teamSize = c.kind == 1 ? 2 : 0;
                // Round 1 has been paired, yet no players are written for this kind, which the
                // opening has to notice.
                d.roundStatus.currentRound = c.kind == 3 ? 1 : 0;
                if (c.kind == 1) {
                    // The one team has a name and no country, which is what question 1116 asks
                    // about. It is read back as teams[1].
                    TeamRecord team;
                    team.name = QStringLiteral("Ash");
                    d.teams.append(team);
                    TournamentFiles files{TextCodec(TextCodec::CodePage::Windows1252)};
                    // Inside a lambda a failed QVERIFY leaves the lambda alone; the case would go
                    // on, but the test stays marked as failed.
                    QVERIFY(files.saveTeams(d));
                }
            });
            // The valid round status is replaced after the tournament was written, so the rest of
            // it stays in order and the refusal can be traced to this one file.
            if (c.kind == 2) {
                QFile status(p.dataFile(code, "rund.dat"));
                QVERIFY(status.open(QIODevice::WriteOnly | QIODevice::Truncate));
                status.write("x\r\n");
            }
            p.list()->refreshList();
            for (const auto &[number, answer] : c.script)
                p.prompter.expect(number, answer);
            p.openFromList(code);
            QVERIFY2(p.prompter.verify(), qPrintable(p.prompter.problems().join(u'\n')));
            QCOMPARE(p.session.isOpen(), c.opens);
            const ScriptedPrompter::Shown &told = p.prompter.shown().constLast();
            const MessageCatalogue &catalogue = p.window->catalogue();
            switch (c.kind) {
            case 0:
                QCOMPARE(p.prompter.beeps(), 1);
                QCOMPARE(told.icon, Prompter::Icon::Exclamation);
                QVERIFY2(told.text.contains(QStringLiteral("start table number 5 for")), qPrintable(told.text));
                break;
            case 1: {
                // Position 1, because the team question 1409 was shown first.
                const ScriptedPrompter::Shown &asked = p.prompter.shown().at(1);
                QCOMPARE(asked.title, catalogue.message(1406));
                QCOMPARE(asked.text, catalogue.message(1116) + QStringLiteral("no") + catalogue.message(1117));
                // The two team cases are told apart by the length of their scripts: Yes ends after
                // two messages, while No brings a third one, 1407.
                const bool yes = c.script.size() == 2;
                // After No the country stays empty, and the tournament is open all the same.
                QCOMPARE(p.session.data().teams[1].country, yes ? QStringLiteral("NO") : QString());
                break;
            }
            default:
                QCOMPARE(p.prompter.beeps(), 1);
                QCOMPARE(told.icon, Prompter::Icon::Critical);
                // The two refusals share this branch. Their text is the catalogue message, a blank
                // line and then the detail, in which the code of the tournament has to appear.
                QVERIFY2(told.text.startsWith(catalogue.message(c.script.constFirst().first) + QStringLiteral("\r\r")),
                         qPrintable(told.text));
                QVERIFY2(told.text.contains(code), qPrintable(told.text));
                if (c.kind == 3)
                    QCOMPARE(told.title, catalogue.message(453));
            }
        }
    }

    // A player file of an older layout is converted only when the organiser
    // answers OK to the warning 646; Enter gives Cancel, which opens nothing
    // and leaves the file as it was.
    void olderPlayerFileAsksBeforeConverting()
    {
        const QString code = QStringLiteral("OL01");
        Program p;
        QVERIFY(p.started);
        writeTournament(p.context.dataFolder, code, QStringLiteral("Older Open"));
        QByteArray older;
        for (int i = 1; i <= 3; ++i)
            older += QStringLiteral("0,\" \",\"F%1\",\"L\",\"F%1 L\",1,0,0,10001234,0,0,%1,0\r\n").arg(i).toLatin1();
        {
            // The braces close the file before the program reads it; otherwise the lines might
            // still be in the buffer.
            QFile file(p.dataFile(code, "delt.dat"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(older);
        }
        p.list()->refreshList();

        p.prompter.expect(646, Prompter::Answer::Cancel);
        p.openFromList(code);
        QVERIFY2(p.prompter.verify(), qPrintable(p.prompter.problems().join(u'\n')));
        // Copied and not held by reference, as the second half of the test shows further messages.
        const ScriptedPrompter::Shown warning = p.prompter.shown().constLast();
        QCOMPARE(warning.number, 646);
        QCOMPARE(warning.icon, Prompter::Icon::Critical);
        QCOMPARE(warning.title, p.window->catalogue().message(492));
        QCOMPARE(warning.defaultAnswer, std::optional(Prompter::Answer::Cancel));
        QVERIFY(!p.session.isOpen());
        // Cancel must leave the file in the old layout, so that the older program can still use it
        // and the question comes again next time.
        QCOMPARE(readFile(p.dataFile(code, "delt.dat")), older);

        p.prompter.expect(646, Prompter::Answer::Ok);
        p.openFromList(code);
        QVERIFY2(p.prompter.verify(), qPrintable(p.prompter.problems().join(u'\n')));
        QVERIFY(p.session.isOpen());
        // The three lines have become three players, so the conversion lost none of them.
        QCOMPARE(p.session.data().playerCount(), 3);
        // The new layout is already on the disk after the opening, not just in memory.
        QVERIFY(readFile(p.dataFile(code, "delt.dat")) != older);
    }

    // A marker left while another instance runs asks 1039/1040: No opens
    // nothing, Yes logs the violation before the opening. Once the other
    // instance has ended, a marker is ignored.
    void markerWhileAnotherInstanceRuns()
    {
        const QString code = QStringLiteral("MK01");
        // Declared before the Program, whose preparing function fills it, and therefore destroyed
        // after it.
        std::unique_ptr<InstanceLock> other;
        Program p([&](Program &q) {
            // The lock is taken on the same program folder before the program starts, so the start
            // finds another instance running. It asks 58, and OK lets it go on.
            other = std::make_unique<InstanceLock>(q.folders.programFolder());
            QVERIFY(other->tryLock().isTaken());
            q.prompter.expect(58, Prompter::Answer::Ok);
        });
        QVERIFY(p.started);
        writeTournament(p.context.dataFolder, code, QStringLiteral("Marked Open"));
        // Leaves the marker an open tournament would have, without opening one. The file is closed
        // when the lambda returns.
        const auto mark = [&] {
            QFile marker(p.dataFile(code, "act.dat"));
            QVERIFY(marker.open(QIODevice::WriteOnly));
            marker.write("\"***\"\r\n");
        };
        mark();
        p.list()->refreshList();

        p.prompter.expect(1039, Prompter::Answer::No);
        p.openFromList(code);
        QVERIFY2(p.prompter.verify(), qPrintable(p.prompter.problems().join(u'\n')));
        // The question names the tournament and its code, so the organiser can see which one the
        // other instance may be using.
        QVERIFY(p.prompter.shown().constLast().text.contains(QStringLiteral("Marked Open MK01")));
        QCOMPARE(p.prompter.shown().constLast().defaultAnswer, std::optional(Prompter::Answer::No));
        QVERIFY(!p.session.isOpen());
        // After No there must not even be a log, as the tournament was not touched.
        QVERIFY(!QFile::exists(p.dataFile(code, "log.dat")));

        p.prompter.expect(1039, Prompter::Answer::Yes);
        p.openFromList(code);
        QVERIFY2(p.prompter.verify(), qPrintable(p.prompter.problems().join(u'\n')));
        QVERIFY(p.session.isOpen());
        // The violation is logged first and the opening second, so the log tells that the warning
        // was known before the work began.
        QCOMPARE(readFile(p.dataFile(code, "log.dat")),
                 QByteArray("\"Previous instance probably violated 12/14/2026 9:30:00 AM\"\r\n"
                            "\"Tournament opened 12/14/2026 9:30:00 AM\"\r\n"));
        // Closing removes the marker, which is why it has to be made again for the next part.
        p.window->runCommand(QStringLiteral("mnu_q"));

        // The question comes before the tournament's files are read: Yes is
        // logged even when the round status then turns out unreadable.
        const QByteArray status = readFile(p.dataFile(code, "rund.dat"));
        const auto writeStatus = [&](const QByteArray &bytes) {
            QFile file(p.dataFile(code, "rund.dat"));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
        };
        writeStatus("x\r\n");
        mark();
        // The order of these two expectations is the point: first the question about the marker,
        // then the refusal.
        p.prompter.expect(1039, Prompter::Answer::Yes);
        p.prompter.expect(445, Prompter::Answer::Ok);
        p.openFromList(code);
        QVERIFY2(p.prompter.verify(), qPrintable(p.prompter.problems().join(u'\n')));
        QVERIFY(!p.session.isOpen());
        // The violation is the last line of the log: no opening was recorded after it.
        QVERIFY(readFile(p.dataFile(code, "log.dat"))
                    .endsWith("\"Previous instance probably violated 12/14/2026 9:30:00 AM\"\r\n"));
        writeStatus(status);

        // Releases the lock, as the other instance would on ending. No message is queued for the
        // opening below, so the marker alone must not raise the question.
        other.reset();
        mark();
        p.openFromList(code);
        QVERIFY2(p.prompter.verify(), qPrintable(p.prompter.problems().join(u'\n')));
        QVERIFY(p.session.isOpen());
    }

    // Opening from a folder chosen in the list remembers it in qpndir; the
    // standings of the opened tournament are brought up to date; the status
    // panel names the folder as it is spelt.
    void openingRemembersTheFolderAndRanks()
    {
        Program p;
        const QString other = QDir(p.folders.root()).filePath(QStringLiteral("Season2"));
        QVERIFY(QDir().mkpath(other));
        // A tournament in which round 1 is complete. The points of the players are left unset, so
        // what is compared after the opening was worked out from the match and the schedule.
        writeTournament(other, QStringLiteral("SF01"), QStringLiteral("Second Folder"), [](TournamentData &d) {
            d.header.matchPointSystem = 1;
            d.roundStatus.currentRound = 1;
            d.roundStatus.roundsCompleted = 1;
            // The two players are reached as 1 and 2, here as well as in the session below.
            d.players.resize(2);
            for (int n = 1; n <= 2; ++n) {
                d.players[n].firstName = QStringLiteral("P%1").arg(n);
                d.players[n].lastName = QStringLiteral("L%1").arg(n);
                d.players[n].displayName = QStringLiteral("L%1, P%1").arg(n);
            }
            // Both tables are given their size before values are set in them.
            d.matches.reset(TableCapacity, d.header.maxRounds);
            d.schedule.reset(PlayerCapacity, d.header.maxRounds);
            // Table 1 of round 1: player 1 as A against player 2 as B, with two games won by A.
            d.matches.setValue(1, MatchTable::TableUsed, 1, 1);
            d.matches.setValue(1, MatchTable::PlayerA, 1, 1);
            d.matches.setValue(1, MatchTable::PlayerB, 1, 2);
            d.matches.setValue(1, MatchTable::GamesWonA, 1, 2);
            // The pairing is entered from both sides. Only player 1 gets 3 match points, so the
            // standings have to show 3 and 0.
            d.schedule.setOpponent(1, 1, 2);
            d.schedule.setOpponent(1, 2, 1);
            d.schedule.setMatchPoints(1, 1, 3);
            TournamentFiles files{TextCodec(TextCodec::CodePage::Windows1252)};
            QVERIFY(files.savePlayers(d));
            QVERIFY(files.saveMatches(d));
            QVERIFY(files.saveSchedules(d));
        });
        // The answer for the folder dialog has to be queued before the button opens it.
        p.prompter.expectFile(other);
        child<QPushButton>(*p.list(), "Dir1")->click();
        // The folder is kept with a slash at its end, although the dialog gave it without one.
        QCOMPARE(p.context.dataFolder, other + u'/');
        // Only an opening remembers the folder.
        QVERIFY(readFile(ProgramSettings::dataFolderFile(p.folders.programFolder())).contains("/data/"));
        p.openFromList(QStringLiteral("SF01"));
        QVERIFY2(p.prompter.verify(), qPrintable(p.prompter.problems().join(u'\n')));
        QVERIFY(p.session.isOpen());
        // After the opening the folder file holds the new path, in the same quoted form that the
        // program reads at its start.
        QCOMPARE(readFile(ProgramSettings::dataFolderFile(p.folders.programFolder())),
                 QByteArray("\"") + other.toUtf8() + "/\"\r\n");
        QCOMPARE(p.session.data().players[1].points, 3);
        QCOMPARE(p.session.data().players[2].points, 0);
        QVERIFY(p.window->catalogue().message(994).endsWith(QStringLiteral("round 1 from Ordered Pairing")));
        QVERIFY(p.lifecycle->statusPanel() != nullptr);
        // The label shows the last 40 characters of the path and a space. A longer path loses its
        // beginning, so the folder's own name stays readable.
        QCOMPARE(child<QLabel>(*p.lifecycle->statusPanel(), "Label2")->text(), (other + u'/').right(40) + u' ');
    }

    // The Special Editor access code: only its digest is a deployment value;
    // an empty answer changes nothing, a wrong code of the right form hides
    // the item again, any other wrong answer leaves it as it was.
    void specialEditorAccessCode()
    {
        Program p;
        QVERIFY(p.started);
        QAction *editor = p.window->action(QStringLiteral("mnu_dpe"));
        QAction *separator = p.window->action(QStringLiteral("me6"));
        const QString code = QStringLiteral("K7Q2M9X4");
        struct Step
        {
            const char *what;
            // No value stands for a cancelled dialog, an empty text for OK with nothing typed.
            std::optional<QString> answer;
            int message; // 0: none
            bool visibleAfter;
        };
        // Enters one answer and compares the message and both menu items. A failed check returns
        // from this lambda alone, which is why the loop below asks after each step whether the
        // test has failed.
        const auto run = [&](const Step &step) {
            p.prompter.expectInput(1329, step.answer);
            if (step.message != 0)
                p.prompter.expect(step.message);
            p.window->runCommand(QStringLiteral("mnu_pw"));
            QVERIFY2(p.prompter.verify(),
                     qPrintable(QString::fromLatin1(step.what) + u' ' + p.prompter.problems().join(u'\n')));
            // The separator goes with the item; shown on its own it would leave a stray line in
            // the menu.
            QVERIFY2(editor->isVisible() == step.visibleAfter, step.what);
            QVERIFY2(separator->isVisible() == step.visibleAfter, step.what);
        };

        // Without the deployment file even the code is wrong.
        run({"no code configured", code, 946, false});

        // Written while the program is running and used by the next step, so the file is read when
        // a code is entered and not once at the start.
        QSettings ini(SpecialEditorAccess::settingsFile(p.context.programFolder), QSettings::IniFormat);
        ini.setValue(QStringLiteral("access/code_sha256"), QString::fromLatin1(SpecialEditorAccess::digestOf(code)));
        // Puts the value on the disk now; without it the program might still find the file without
        // the digest.
        ini.sync();
        // The settings file must not give the code away, so its plain text is searched for.
        QVERIFY(!readFile(SpecialEditorAccess::settingsFile(p.context.programFolder)).contains(code.toLatin1()));

        // The order matters, as each step starts from the visibility the one before left. The item
        // is shown by the code, survives an answer of another form, is hidden by a code of the
        // right form that differs in its last character, and is shown again.
        const Step steps[] = {
            {"cancel", std::nullopt, 0, false},
            {"empty", QString(), 0, false},
            {"the code", code, 910, true},
            {"another form", QStringLiteral("hello"), 946, true},
            {"another code", QStringLiteral("K7Q2M9X5"), 946, false},
            {"the code again", code, 910, true},
        };
        for (const Step &step : steps) {
            run(step);
            if (QTest::currentTestFailed())
                return;
        }
        // The wrong answers give their message without a sound.
        QCOMPARE(p.prompter.beeps(), 0);
    }
};

// Gives the test its main function. The class with Q_OBJECT is defined in this source and not in a
// header, so the moc output has to be included below it, where the class is already known.
SCV_WINDOW_TEST_MAIN(TournamentLifecycleTest)
#include "TournamentLifecycleTest.moc"
