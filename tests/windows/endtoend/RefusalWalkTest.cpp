// The saving commands of the assembled program, each run with the disk
// refusing each file it writes, in turn (RefusalWalk): the organiser is told
// the refusal once and nothing of a success, no line of it is logged, the
// files are as they were (or, where the program said a part stands, as the
// records hold them), and every window shows what the files hold. The
// status panel does so too when the tournament is opened again after a kill
// left results in the journals.

#include "support/RefusalWalk.h"

#include "TournamentDay.h"
#include "commands/StatusPanelModel.h"
#include "files/AtomicFileWriter.h"
#include "pairing/TableAssignment.h"
#include "registration/RegistrationLines.h"
#include "registration/TeamRegistration.h"
#include "results/ResultTables.h"
#include "sanctioning/EventNumbers.h"
#include "sanctioning/PenaltyRegister.h"
#include "sanctioning/ReportUpload.h"
#include "standings/StandingsEngine.h"
#include "windows/core/StatusPanel.h"
#include "windows/core/TournamentLifecycle.h"
#include "windows/endtoend/SmallSwissEvent.h"
#include "windows/endtoend/WalkInput.h"
#include "windows/endtoend/WalkScenes.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTableWidget>
#include <cerrno>
#include <memory>
#include <utility>

using namespace scv;
using namespace scv::test;
using namespace scv::endtoend;

namespace {

using Answer = Prompter::Answer;

void clickLine(QListWidget *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// Double-clicks the line of the teams list that lies below the line of that
// text, as the window system delivers a double click.
void doubleClickTeamLine(ListingProgram &program, const QString &text, int below = 0)
{
    auto *list = teamChild<QListWidget>(program, "List1");
    QVERIFY(list);
    const auto found = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    QListWidgetItem *item = list->item(list->row(found.first()) + below);
    QVERIFY(item);
    list->scrollToItem(item);
    const QPoint point = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, point);
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, point);
}

// Types text into a box of the team window, over what it holds.
void typeInTeamBox(ListingProgram &program, const char *box, const QString &text)
{
    auto *edit = teamChild<QLineEdit>(program, box);
    QVERIFY(edit);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
}

// The team fixture with the points the opening's standings give its
// players and teams written into its files, as the program holds them once
// opened: the team window, opened and left as it is, writes nothing, so a
// refusal is judged against files that hold what the records do.
void teamPointsAsOpened(TournamentData &d)
{
    applyStandingsPoints(d, refreshStandings(d, StandingsRequest::current()));
}

// The team window is open and its three lists show what the records hold.
void teamWindowShowsTheRecords(ListingProgram &program)
{
    QVERIFY(program.child(QStringLiteral("frmTeam3")));
    TeamRegistration teams(program.session().mutableData(), program.session().files(),
                           program.session().context().codec);
    const auto texts = [](const QList<TeamRegistration::Line> &lines) {
        QStringList result;
        for (const TeamRegistration::Line &line : lines)
            result << line.text;
        return result;
    };
    const auto listed = [&program](const char *name) {
        QStringList result;
        const auto *list = teamChild<QListWidget>(program, name);
        for (int row = 0; list && row < list->count(); ++row)
            result << list->item(row)->text();
        return result;
    };
    const MessageCatalogue &catalogue = program.main().catalogue();
    const bool activeOnly = teamChild<QCheckBox>(program, "Check2")->isChecked();
    QCOMPARE(listed("List1"), texts(teamChild<QRadioButton>(program, "Option1")->isChecked()
                                        ? teams.teamLines(catalogue, activeOnly)
                                        : teams.teamDataLines(catalogue, activeOnly)));
    QStringList free = listed("List2");
    QStringList freeRecords = texts(teams.freePlayerLines());
    free.sort();
    freeRecords.sort();
    QCOMPARE(free, freeRecords);
}

// Whether a player of that name is enrolled.
bool enrolled(ListingProgram &program, const QString &firstName, const QString &lastName)
{
    for (const PlayerRecord &player : program.session().data().players)
        if (player.firstName == firstName && player.lastName == lastName)
            return true;
    return false;
}

// The boxes of the team window keep the names typed, unless they were stored.
void teamWindowKeepsTheNamesTyped(ListingProgram &program, const QString &firstName, const QString &lastName)
{
    teamWindowShowsTheRecords(program);
    if (enrolled(program, firstName, lastName))
        return;
    QCOMPARE(teamChild<QLineEdit>(program, "Text2")->text(), firstName);
    QCOMPARE(teamChild<QLineEdit>(program, "Text3")->text(), lastName);
}

// A number to type into the PIN box where the tournament takes one.
void typeJoeNumber(ListingProgram &program)
{
    if (!teamChild<QLineEdit>(program, "Text1")->isReadOnly())
        typeInTeamBox(program, "Text1", QStringLiteral("1"));
}

// The point of the line of a list of the team window that lies below the
// line of that text, scrolled into view.
QPoint teamLinePoint(ListingProgram &program, const char *listName, const QString &text, int below = 0)
{
    auto *list = teamChild<QListWidget>(program, listName);
    if (list == nullptr)
        return {};
    const auto found = list->findItems(text, Qt::MatchExactly);
    QListWidgetItem *item = found.isEmpty() ? nullptr : list->item(list->row(found.first()) + below);
    if (item == nullptr)
        return {};
    list->scrollToItem(item);
    return list->visualItemRect(item).center();
}

// Double-clicks the line of the pre-registered teams of that text.
void doubleClickPreRegisteredTeam(ListingProgram &program, const QString &name)
{
    auto *list = teamChild<QListWidget>(program, "List3");
    QVERIFY(list);
    QVERIFY2(!list->findItems(name, Qt::MatchExactly).isEmpty(), qPrintable(name));
    doubleClickLine(list, list->row(list->findItems(name, Qt::MatchExactly).first()));
}

// The team window's lists, the pre-registered teams among them, show what
// the records hold.
void teamListsShowTheRecords(ListingProgram &program)
{
    teamWindowShowsTheRecords(program);
    TeamRegistration teams(program.session().mutableData(), program.session().files(),
                           program.session().context().codec);
    QStringList recorded;
    const bool teamLines = teamChild<QRadioButton>(program, "Option1")->isChecked();
    for (const TeamRegistration::Line &line :
         teamLines ? teams.preRegisteredLines() : teams.preRegisteredDataLines(program.main().catalogue()))
        recorded << line.text;
    QCOMPARE(lines(teamChild<QListWidget>(program, "List3")), recorded);
}

// The results window after its leaving was refused: still open, its
// counter and its list of outstanding tables as the files (with the round's
// journals) hold them, and the status panel behind it likewise.
void resultsWindowShowsTheFiles(ListingProgram &program)
{
    QVERIFY(program.child(QStringLiteral("frmResult")) != nullptr);
    const std::optional<TournamentData> onDisk = recordsOnDisk(program.session());
    QVERIFY(onDisk);
    const int missing = StatusPanelModel::resultsMissing(*onDisk);
    QCOMPARE(childOf<QLabel>(program, "frmResult", "Label10")->text(), QString::number(missing));
    QVERIFY(childOf<QCheckBox>(program, "frmResult", "Check1")->isChecked());
    QCOMPARE(childOf<QListWidget>(program, "frmResult", "List1")->count(), missing);
    statusPanelShowsTheFiles(program);
}

// The shown number of the first table the results window lists.
QString firstListedTable(ListingProgram &program)
{
    const auto *list = childOf<QListWidget>(program, "frmResult", "List1");
    return list != nullptr && list->count() > 0 ? list->item(0)->text().trimmed().section(QLatin1Char(' '), 0, 0)
                                                : QString();
}

// The results window listing the outstanding tables of the current round,
// every one but the last entered 2-0 (their journal lines written), and the
// last one's table and scores 0-2 typed, Enter not yet pressed.
void lastResultTyped(ListingProgram &program)
{
    writePlayersAsHeld(program);
    program.run("kamp_res");
    QWidget *window = program.child(QStringLiteral("frmResult"));
    QVERIFY(window);
    QVERIFY(childOf<QCheckBox>(program, "frmResult", "Check1")->isChecked());
    const auto *list = childOf<QListWidget>(program, "frmResult", "List1");
    QVERIFY(list->count() > 1);
    for (int left = list->count(); left > 1; --left) {
        enterResult(program, firstListedTable(program), QStringLiteral("2"), QStringLiteral("0"));
        QCOMPARE(list->count(), left - 1);
    }
    typeResult(window, firstListedTable(program), QStringLiteral("0"), QStringLiteral("2"));
}

// After the last outstanding result's Enter was refused somewhere: the
// results window stays active. Either its journal took the result and only
// the round's save was refused, told as such: the result is shown entered
// (no table listed, the boxes empty, the focus in the table box), the files
// hold it in the journal and the next opening lists nothing outstanding; or
// the journal refused it, told as not entered: its table is listed, its
// scores wait in the boxes with the focus where Enter was pressed, and the next opening
// lists it outstanding.
void lastResultAsTheFilesHoldIt(ListingProgram &program)
{
    QWidget *window = program.child(QStringLiteral("frmResult"));
    QVERIFY(window != nullptr);
    QCOMPARE(program.main().mdiArea()->activeSubWindow(), window->parentWidget());
    const std::optional<TournamentData> onDisk = recordsOnDisk(program.session());
    QVERIFY(onDisk);
    const int round = onDisk->roundStatus.currentRound;
    QCOMPARE(onDisk->roundStatus.roundsCompleted, round - 1);
    const int missing = StatusPanelModel::resultsMissing(*onDisk);
    QVERIFY(missing <= 1);
    const bool entered = missing == 0;
    const auto *list = childOf<QListWidget>(program, "frmResult", "List1");
    QCOMPARE(list->count(), missing);
    QCOMPARE(childOf<QLabel>(program, "frmResult", "Label10")->text(), QString::number(missing));
    const QString told = program.prompter.shown().isEmpty() ? QString() : program.prompter.shown().last().text;
    auto *table = childOf<QLineEdit>(program, "frmResult", "Text2");
    auto *scoreA = childOf<QLineEdit>(program, "frmResult", "Text3");
    auto *scoreB = childOf<QLineEdit>(program, "frmResult", "Text4");
    if (entered) {
        QVERIFY2(told.contains(QLatin1String("is entered and kept in the round's journal")), qPrintable(told));
        for (const QLineEdit *box : {table, scoreA, scoreB})
            QCOMPARE(box->text(), QString());
        QTRY_COMPARE(QApplication::focusWidget(), table);
        // The round's refused save rebuilt the status panel.
        statusPanelShowsTheFiles(program);
    } else {
        QVERIFY2(told.contains(QLatin1String("has not been entered")), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("table ") + table->text()), qPrintable(told));
        QCOMPARE(firstListedTable(program), table->text());
        QCOMPARE(scoreA->text(), QStringLiteral("0"));
        QCOMPARE(scoreB->text(), QStringLiteral("2"));
        QTRY_COMPARE(QApplication::focusWidget(), table);
        // The status panel stays hidden behind the results window, which
        // holds the round's entries, until the window is left.
        const StatusPanel *panel = program.assembly->lifecycle().statusPanel();
        QVERIFY(panel == nullptr || !panel->isVisible());
    }

    // The next opening, as after a kill: the results window lists what the files hold.
    const std::unique_ptr<ListingProgram> reopened = reopenedCopy(program);
    QVERIFY(reopened->isOpen());
    reopened->run("kamp_res");
    const auto *listed = childOf<QListWidget>(*reopened, "frmResult", "List1");
    QVERIFY(listed != nullptr);
    QCOMPARE(listed->count(), missing);
    QCOMPARE(StatusPanelModel::resultsMissing(reopened->session().data()), missing);
    QVERIFY2(reopened->prompter.verify(), qPrintable(reopened->problems()));
}

// Table 1 of the current round as the results window's change typed it:
// games won by A and by B.
QList<int> &changedTableOne()
{
    static QList<int> typed;
    return typed;
}

// The results window over the completed current round, listing its
// outstanding tables (none): table 1's result typed turned round (2-0 for a
// drawn one), Enter not yet pressed.
void changedResultTyped(ListingProgram &program)
{
    writePlayersAsHeld(program);
    program.run("kamp_res");
    QWidget *window = program.child(QStringLiteral("frmResult"));
    QVERIFY(window);
    QVERIFY(childOf<QCheckBox>(program, "frmResult", "Check1")->isChecked());
    const TournamentData &d = program.session().data();
    const int round = d.roundStatus.currentRound;
    QCOMPARE(d.roundStatus.roundsCompleted, round);
    QVERIFY(d.matches.hasResult(round, 1));
    const int a = d.matches.value(round, MatchTable::GamesWonA, 1);
    const int b = d.matches.value(round, MatchTable::GamesWonB, 1);
    changedTableOne() = a == b ? QList<int>{2, 0} : QList<int>{b, a};
    typeResult(window, QString::number(1 + ResultTables(d).offsetOf(round)),
               QString::number(changedTableOne().value(0)), QString::number(changedTableOne().value(1)));
}

// After the change's Enter was refused somewhere: the results window stays
// in front. Either its journal took the change and only the round's save
// was refused, told as such: the change is entered (the boxes empty, the
// focus in the table box), the files hold it in the journal and the next
// opening holds it; or the journal refused it, told as not entered: the
// scores wait in the boxes with the focus where Enter was pressed, and the
// files and the next opening hold the old result.
void changedResultAsTheFilesHoldIt(ListingProgram &program)
{
    QWidget *window = program.child(QStringLiteral("frmResult"));
    QVERIFY(window != nullptr);
    QCOMPARE(program.main().mdiArea()->activeSubWindow(), window->parentWidget());
    const std::optional<TournamentData> onDisk = recordsOnDisk(program.session());
    QVERIFY(onDisk);
    const int round = onDisk->roundStatus.currentRound;
    QCOMPARE(onDisk->roundStatus.roundsCompleted, round);
    const QList<int> held{onDisk->matches.value(round, MatchTable::GamesWonA, 1),
                          onDisk->matches.value(round, MatchTable::GamesWonB, 1)};
    const bool entered = held == changedTableOne();
    const TournamentData &records = program.session().data();
    QCOMPARE(QList<int>({records.matches.value(round, MatchTable::GamesWonA, 1),
                         records.matches.value(round, MatchTable::GamesWonB, 1)}),
             held);
    const QString told = program.prompter.shown().isEmpty() ? QString() : program.prompter.shown().last().text;
    auto *table = childOf<QLineEdit>(program, "frmResult", "Text2");
    auto *scoreA = childOf<QLineEdit>(program, "frmResult", "Text3");
    if (entered) {
        QVERIFY2(told.contains(QLatin1String("is entered and kept in the round's journal")), qPrintable(told));
        QCOMPARE(table->text(), QString());
        QCOMPARE(scoreA->text(), QString());
    } else {
        QVERIFY2(told.contains(QLatin1String("has not been entered")), qPrintable(told));
        QCOMPARE(scoreA->text(), QString::number(changedTableOne().value(0)));
    }
    QTRY_COMPARE(QApplication::focusWidget(), table);

    // The next opening, as after a kill, holds what the files hold.
    const std::unique_ptr<ListingProgram> reopened = reopenedCopy(program);
    QVERIFY(reopened->isOpen());
    const MatchTable &m = reopened->session().data().matches;
    QCOMPARE(QList<int>({m.value(round, MatchTable::GamesWonA, 1), m.value(round, MatchTable::GamesWonB, 1)}), held);
    QVERIFY2(reopened->prompter.verify(), qPrintable(reopened->problems()));
}

QString uploadLogOf(ListingProgram &program)
{
    QFile log(ReportUpload::logFile(program.folders.dataFolder()));
    return log.open(QIODevice::ReadOnly) ? QString::fromLatin1(log.readAll()) : QString();
}

// After a refusal the electronic reporting window is still the organiser's:
// active, the focus on the button pressed, what was typed in its boxes, and
// the number above them the one the files hold.
void reportWindowStaysAsTyped(ListingProgram &program, const char *pressed)
{
    QWidget *report = program.child(QStringLiteral("frmZRLFile"));
    QVERIFY(report);
    QMdiSubWindow *active = program.main().mdiArea()->activeSubWindow();
    QVERIFY(active != nullptr);
    QCOMPARE(active->widget(), report);
    QCOMPARE(QApplication::focusWidget(), report->findChild<QWidget *>(QString::fromLatin1(pressed)));
    for (const auto &[box, text] : {std::pair{"Text1", QStringLiteral("01")}, std::pair{"Text2", QStringLiteral("02")},
                                    std::pair{"Text3", QStringLiteral("12399")}, std::pair{"Text8", member(90)},
                                    std::pair{"Text9", QStringLiteral("s3cret!")}})
        QCOMPARE(childOf<QLineEdit>(program, "frmZRLFile", box)->text(), text);
    const std::optional<TournamentData> onDisk = recordsOnDisk(program.session());
    QVERIFY(onDisk);
    QVERIFY2(childOf<QLabel>(program, "frmZRLFile", "Label2")->text().endsWith(onDisk->header.sanctioningNumber),
             qPrintable(childOf<QLabel>(program, "frmZRLFile", "Label2")->text()));
}

// The one text that tells the refusal of the walk.
QString refusalTold(ListingProgram &program)
{
    for (const ScriptedPrompter::Shown &shown : program.prompter.shown()) {
        if (shown.text.contains(qt_error_string(ENOSPC)))
            return shown.text;
    }
    return {};
}

// What the upload sent and recorded: the report under the number typed
// when the files took it, and nothing when they did not; the upload log
// holds the number sent, or says that it does not.
void uploadOutcome(ListingProgram &program, const QString &refused)
{
    const QList<StandInUploader::Post> &posts = program.uploader.posts;
    const std::optional<TournamentData> onDisk = recordsOnDisk(program.session());
    QVERIFY(onDisk);
    const bool logRefused = refused.compare(QStringLiteral("UploadLog"), Qt::CaseInsensitive) == 0;
    if (!refused.isEmpty() && !logRefused) {
        // The number typed did not reach the files: nothing was sent.
        QVERIFY(posts.isEmpty());
        QCOMPARE(onDisk->header.sanctioningNumber, QStringLiteral("01-02-12345"));
        QCOMPARE(uploadLogOf(program), QString());
        QCOMPARE(program.prompter.shown().size(), 1);
        QVERIFY2(refusalTold(program).contains(QLatin1String("The report has not been sent")),
                 qPrintable(refusalTold(program)));
        return;
    }
    QCOMPARE(posts.size(), 1);
    QCOMPARE(posts.first().userName, member(90));
    const QStringList sent = StandInUploader::text(posts.first()).split(QStringLiteral("\r\n"));
    QVERIFY(sent.size() > 3);
    QCOMPARE(sent.at(2).section(QLatin1Char('\t'), 0, 0), typedNumber());
    QCOMPARE(onDisk->header.sanctioningNumber, typedNumber());
    if (logRefused) {
        QCOMPARE(uploadLogOf(program), QString());
        const QString told = refusalTold(program);
        QVERIFY2(told.contains(QLatin1String("upload log")) && told.contains(QLatin1String("4242")), qPrintable(told));
        QVERIFY(program.session().data().header.sanctioningNumber == typedNumber());
        return;
    }
    QCOMPARE(uploadLogOf(program), QStringLiteral("\"20250105/Upload: 4242/%1\"\r\n").arg(typedNumber()));
}

QString reportPath(ListingProgram &program)
{
    return QDir(program.folders.dataFolder()).filePath(QStringLiteral("report.txt"));
}

// What Make File wrote: the report under the number typed, once the files
// hold it; nothing when they do not.
void makeFileOutcome(ListingProgram &program, const QString &refused)
{
    const std::optional<TournamentData> onDisk = recordsOnDisk(program.session());
    QVERIFY(onDisk);
    QFile report(reportPath(program));
    if (refused.isEmpty()) {
        QVERIFY(report.open(QIODevice::ReadOnly));
        const QList<QByteArray> written = report.readAll().split('\n');
        QVERIFY(written.size() > 3);
        QVERIFY2(written.at(2).startsWith(typedNumber().toLatin1() + "\t"), written.at(2).constData());
        QCOMPARE(onDisk->header.sanctioningNumber, typedNumber());
        return;
    }
    QVERIFY(!report.exists());
    if (onDisk->header.sanctioningNumber != typedNumber())
        QVERIFY2(refusalTold(program).contains(QLatin1String("The report file has not been written")),
                 qPrintable(refusalTold(program)));
}

// The same tournament with 1 beat 2 2-0 in the enrollment journals only, as
// an interruption leaves them before the window saved its tables.
std::function<void(const QString &)> enrollmentJournaled()
{
    return [](const QString &folder) {
        enrollmentInRoundOne()(folder);
        // Table 1: winner, loser, games won by each, games drawn; then each
        // player's opponent and round points.
        for (const auto &[name, lines] :
             {std::pair{"LISTre01", "1,1,2,2,0,0\r\n"}, std::pair{"LISTsk01", "1,2,3\r\n2,1,0\r\n"}}) {
            QFile journal(QDir(folder).filePath(QLatin1String(name)));
            QVERIFY(journal.open(QIODevice::WriteOnly) && journal.write(lines) > 0);
        }
    };
}

// The results window of pairing on enrollment after a refusal: open, the
// result of 1 and 2 counted, and the boxes given as typed.
void enrollmentWindowHolds(ListingProgram &program, const QList<QPair<const char *, QString>> &typed,
                           const QString &enrolled = QStringLiteral("2"))
{
    QVERIFY(program.child(QStringLiteral("frmResult2")));
    QCOMPARE(childOf<QLineEdit>(program, "frmResult2", "Text7")->text(), enrolled);
    for (const auto &[box, text] : typed)
        QCOMPARE(childOf<QLineEdit>(program, "frmResult2", box)->text(), text);
}

// The refusal told says that the round has not been paired.
void toldTheRoundIsNotPaired(ListingProgram &program)
{
    const QString reason = qt_error_string(ENOSPC);
    for (const ScriptedPrompter::Shown &shown : program.prompter.shown()) {
        if (shown.text.contains(reason)) {
            QVERIFY2(shown.text.contains(QLatin1String("The round has not been paired.")), qPrintable(shown.text));
            return;
        }
    }
    QFAIL("no refusal told");
}

// Exit or Close Tournament (command) with a window open that saves what it
// holds as the closing begins (prepare opens it and types): refused, the
// organiser is asked once whether to close anyway, and No leaves every
// window as it was (stays checks what was typed).
WalkCommand closingWith(const char *name, const char *command, const char *fixture,
                        const std::function<void(ListingProgram &)> &prepare,
                        const std::function<void(ListingProgram &)> &stays,
                        const std::function<void(const QString &)> &build = {})
{
    const auto scene = std::make_shared<Scene>();
    WalkCommand walk{
        name,
        fixture,
        [prepare, scene](ListingProgram &program) {
            prepare(program);
            *scene = sceneOf(program);
        },
        [command](ListingProgram &program) { program.run(command); },
        {},
        {},
        [stays, scene](ListingProgram &program) {
            SCV_DO(closingStoppedAsItWas(program, *scene));
            SCV_DO(stays(program));
            statusPanelShowsTheFiles(program);
        },
    };
    walk.build = build;
    return walk;
}

// The round being played deleted from the records as read: the fixture's
// tournament with its last paired round not yet paired.
void roundNotPaired(TournamentData &d, int round)
{
    for (int t = 1; t <= d.matches.tableCount(); ++t)
        for (int item = 1; item <= MatchTable::ItemCount; ++item)
            d.matches.setValue(round, item, t, 0);
    for (int p = 1; p <= d.schedule.entrantCount(); ++p) {
        d.schedule.setOpponent(round, p, 0);
        d.schedule.setMatchPoints(round, p, 0);
    }
    d.roundStatus.currentRound = round - 1;
}

// A draft of two pods whose round 2 is completed and whose cut of five was
// made after it (four players left out), round 3 not yet paired.
void draftWithACutAfterRoundTwo(TournamentData &d)
{
    roundNotPaired(d, 3);
    RoundStatus &rs = d.roundStatus;
    rs.draftPods = 1;
    const QList<QList<int>> pods = {{1, 2, 3, 5, 6}, {7, 8, 9, 10}};
    d.pods.reset(int(pods.size()));
    for (int pod = 1; pod <= int(pods.size()); ++pod) {
        const QList<int> &seated = pods[pod - 1];
        d.pods.setItem(pod, PodTable::SeatedCount, int(seated.size()));
        for (int seat = 1; seat <= int(seated.size()); ++seat) {
            d.pods.setItem(pod, PodTable::FirstSeat + seat - 1, seated[seat - 1]);
            d.players[seated[seat - 1]].podNumber = pod;
        }
    }
    d.pods.setItem(1, PodTable::Extra, 1);
    d.pods.setItem(2, PodTable::Extra, int(pods.size()));
    rs.podCount = int(pods.size());
    for (const int p : {5, 6, 7, 8}) {
        d.players[p].status = PlayerStatus::MissedCut;
        d.players[p].reserved1 = FileVariant::fromNumber(2);
    }
    d.header.cutSize = 5;
    rs.cutRound = 2;
}

// The window in front and the focus as the command began (inFront), kept
// by the prepare step of the rows that check that a refusal leaves them so.
QString &frontAtStart()
{
    static QString front;
    return front;
}

std::function<void(ListingProgram &)> keepingFront(const std::function<void(ListingProgram &)> &prepare)
{
    return [prepare](ListingProgram &program) {
        prepare(program);
        settleEvents();
        frontAtStart() = inFront(program);
    };
}

const QList<WalkCommand> &commands()
{
    static const QList<WalkCommand> table = {
        // F7 on a round paired and not completed: its pairing is deleted (by a
        // unit of its own, with the pairing backup) and the round status
        // follows in the same action; refusing the round status comes after
        // the deletion reached the disk.
        {
            "F7 deletes the paired round",
            "swiss-in-progress",
            [](ListingProgram &) {},
            [](ListingProgram &program) { QTest::keyClick(&program.main(), Qt::Key_F7); },
            {{6, Answer::Ok}, {12, Answer::Ok}, {1354, Answer::No}, {1461, Answer::Ok}},
            {},
            toldTheRoundIsNotPaired,
        },
        // The same, going on to pair the round anew: the round status is
        // written again after the deletion's unit wrote it.
        {
            "F7 deletes the paired round and pairs it anew",
            "swiss-in-progress",
            [](ListingProgram &) {},
            [](ListingProgram &program) { QTest::keyClick(&program.main(), Qt::Key_F7); },
            {{6, Answer::Ok}, {12, Answer::Ok}, {1354, Answer::Yes}},
            {},
            [](ListingProgram &program) {
                SCV_DO(toldTheRoundIsNotPaired(program));
                // The pairing window opens only once the round's deletion is on disk.
                if (program.session().data().roundStatus.currentRound == 2)
                    QVERIFY(program.child(QStringLiteral("frmRunde")) == nullptr);
            },
        },
        // The pairing window's Pair after F7 deleted the paired round: the
        // round's tables, schedules and status as one unit; refused, the
        // window stays with Pair ready for another try.
        {
            "Pairing window: Pair",
            "swiss-in-progress",
            [](ListingProgram &program) {
                program.prompter.answerWhenever(6, Answer::Ok)
                    .answerWhenever(12, Answer::Ok)
                    .answerWhenever(1354, Answer::Yes);
                QTest::keyClick(&program.main(), Qt::Key_F7);
                QVERIFY(program.child(QStringLiteral("frmRunde")));
            },
            [](ListingProgram &program) { press(program.child(QStringLiteral("frmRunde")), "Command1"); },
            {},
            {825},
            [](ListingProgram &program) {
                SCV_DO(toldTheRoundIsNotPaired(program));
                QWidget *window = program.child(QStringLiteral("frmRunde"));
                QVERIFY(window);
                auto *pair = window->findChild<QPushButton *>(QStringLiteral("Command1"));
                QVERIFY(pair->isEnabled());
                QCOMPARE(window->focusWidget(), pair);
            },
        },
        // Cut with the current round paired: the round is deleted by a unit of
        // its own (told 123), then the cut is written as one unit. Refused
        // after the deletion, the organiser hears that what was saved before
        // stands, not that nothing changed.
        {
            "Cut after the current round's deletion",
            "swiss-completed-drops",
            keepingFront([](ListingProgram &) {}),
            [](ListingProgram &program) {
                program.prompter.expectInput(128, QStringLiteral("6"));
                program.run("selq");
            },
            {{118, Answer::Ok}, {123, Answer::Ok}},
            {136},
            [](ListingProgram &program) {
                const std::optional<TournamentData> onDisk = recordsOnDisk(program.session());
                QVERIFY(onDisk);
                QCOMPARE(onDisk->header.cutSize, 0);
                QCOMPARE(program.session().data().header.cutSize, 0);
                QCOMPARE(inFront(program), frontAtStart());
                QCOMPARE(inFront(program), QStringLiteral("Status / List1"));
            },
        },
        // A cut made after the last completed round widened in a draft: its
        // players come back and its pods go, in the cut's own unit. "Current
        // pods have been deleted" is told only once that unit is written.
        {
            "Cut widened in a draft with pods",
            "swiss-completed-drops",
            keepingFront([](ListingProgram &) {}),
            [](ListingProgram &program) {
                program.prompter.expectInput(135, QStringLiteral("7"));
                program.run("selq");
            },
            {{124, Answer::No}},
            {862, 136},
            [](ListingProgram &program) {
                const TournamentData &d = program.session().data();
                QCOMPARE(d.header.cutSize, 5);
                QCOMPARE(d.pods.count(), 2);
                QCOMPARE(inFront(program), frontAtStart());
                QCOMPARE(inFront(program), QStringLiteral("Status / List1"));
            },
            {},
            {},
            draftWithACutAfterRoundTwo,
        },
        // Change to Draft Pods with the current round paired: the round is
        // deleted first (told 9), then the method is written.
        {
            "Change to Draft Pods after the current round's deletion",
            "swiss-in-progress",
            keepingFront([](ListingProgram &) {}),
            [](ListingProgram &program) { program.run("mnu_chtord"); },
            {{846, Answer::Ok}, {848, Answer::Ok}, {849, Answer::Ok}, {9, Answer::Ok}},
            {917},
            [](ListingProgram &program) {
                QCOMPARE(program.session().data().roundStatus.draftPods, 0);
                QCOMPARE(inFront(program), frontAtStart());
                QCOMPARE(inFront(program), QStringLiteral("Status / List1"));
            },
        },
        // Change to Swiss in a draft whose round 1 is paired.
        {
            "Change to Swiss after the current round's deletion",
            "draft-pods",
            keepingFront([](ListingProgram &program) {
                // The header as the program holds it (see Save Pods).
                program.run("mnu_su");
                QWidget *setup = program.child(QStringLiteral("frmSetup"));
                press(setup, "PlNbToggle");
                press(setup, "PlNbToggle");
                press(setup, "Command1");
            }),
            [](ListingProgram &program) { program.run("mnu_chtosw"); },
            {{848, Answer::Ok}, {849, Answer::Ok}, {9, Answer::Ok}},
            {850},
            [](ListingProgram &program) {
                QCOMPARE(program.session().data().roundStatus.draftPods, 1);
                QCOMPARE(inFront(program), frontAtStart());
            },
        },
        // Ordered Pairing of round 2 with three players left unpaired and
        // dropped as asked: "Remaining players have been dropped as requested"
        // only once the players file holds the drops. Refused, the window
        // stays with its pairs and the three players listed again.
        {
            "Ordered Pairing with players left unpaired",
            "swiss-in-progress",
            [](ListingProgram &program) {
                program.prompter.expect(68, Answer::Ok);
                program.run("mnu_fp2");
                QWidget *window = program.child(QStringLiteral("freepair2"));
                QVERIFY(window);
                const int pairs[3][2] = {{1, 3}, {2, 5}, {4, 6}};
                for (int t = 0; t < 3; ++t) {
                    typeInto(window, "Text3", QString::number(101 + t));
                    typeInto(window, "Text4", QString::number(pairs[t][0]));
                    typeInto(window, "Text5", QString::number(pairs[t][1]));
                    press(window, "Command1");
                }
                QCOMPARE(lines(childOf<QListWidget>(program, "freepair2", "List1")).size(), 3);
            },
            [](ListingProgram &program) { press(program.child(QStringLiteral("freepair2")), "Command3"); },
            {{150, Answer::Yes}, {742, Answer::Ok}, {154, Answer::Ok}},
            {744, 153},
            [](ListingProgram &program) {
                QVERIFY(program.child(QStringLiteral("freepair2")));
                QCOMPARE(lines(childOf<QListWidget>(program, "freepair2", "List1")).size(), 3);
                for (const int p : {7, 8, 9})
                    QCOMPARE(program.session().data().players[p].status, PlayerStatus::Active);
                QCOMPARE(inFront(program), QStringLiteral("freepair2 / Command3"));
            },
            {},
            {},
            [](TournamentData &d) { roundNotPaired(d, 2); },
        },
        // Ordered table assignment: tables 1 and 2 clicked, then "&Swap". The
        // list stays as the records hold the tables, the numbers typed stay.
        {
            "Ordered table assignment's Swap",
            "swiss-in-progress",
            [](ListingProgram &program) {
                program.run("ots");
                auto *list = program.child(QStringLiteral("switch"))->findChild<QListWidget *>(QStringLiteral("List1"));
                clickLine(list, 0);
                clickLine(list, 1);
            },
            [](ListingProgram &program) { press(program.child(QStringLiteral("switch")), "Command1"); },
            {},
            {403},
            [](ListingProgram &program) {
                QWidget *window = program.child(QStringLiteral("switch"));
                QVERIFY(window != nullptr);
                QStringList recorded;
                const QList<TableAssignment::Line> tables = TableAssignment(program.session()).lines();
                for (const TableAssignment::Line &line : tables)
                    recorded << line.text;
                QCOMPARE(lines(window->findChild<QListWidget *>(QStringLiteral("List1"))), recorded);
                QCOMPARE(window->findChild<QLineEdit *>(QStringLiteral("Text1"))->text(),
                         QString::number(tables.value(0).number));
                QCOMPARE(window->findChild<QLineEdit *>(QStringLiteral("Text2"))->text(),
                         QString::number(tables.value(1).number));
            },
        },
        // Save Pods in a draft whose round 1 is paired, the round kept: the
        // players, the pods, the round status and the header in one unit.
        // The window stays with the pods being edited.
        {
            "Pod Management's Save Pods",
            "draft-pods",
            [](ListingProgram &program) {
                // The fixture's header asks for an age-modified Swiss, which a
                // draft sets aside as it opens: Setup's toggle pressed there
                // and back writes the header as the program holds it.
                program.run("mnu_su");
                QWidget *setup = program.child(QStringLiteral("frmSetup"));
                press(setup, "PlNbToggle");
                press(setup, "PlNbToggle");
                press(setup, "Command1");
                program.run("mnu_freepod");
            },
            [](ListingProgram &program) { press(program.child(QStringLiteral("frmFreepod")), "Command1"); },
            {{118, Answer::No}, {903, Answer::Ok}, {904, Answer::No}, {880, Answer::Ok}},
            {879},
            [](ListingProgram &program) {
                QWidget *window = program.child(QStringLiteral("frmFreepod"));
                QVERIFY(window != nullptr);
                QVERIFY(window->findChild<QTableWidget *>(QStringLiteral("Grid1"))->rowCount() > 1);
            },
        },
        // Setup's toggle of the players' numbers, written at once: its row
        // shows what the header holds.
        {
            "Setup's Print player number toggle",
            "swiss-in-progress",
            [](ListingProgram &program) { program.run("mnu_su"); },
            [](ListingProgram &program) { press(program.child(QStringLiteral("frmSetup")), "PlNbToggle"); },
            {},
            {},
            [](ListingProgram &program) {
                QWidget *window = program.child(QStringLiteral("frmSetup"));
                QVERIFY(window != nullptr);
                const bool printed = program.session().data().header.printPlayerNumbers == 1;
                QCOMPARE(window->findChild<QLineEdit *>(QStringLiteral("Text21"))->text().trimmed(),
                         printed ? QStringLiteral("Yes") : QStringLiteral("No"));
            },
        },
        // Setup's Save and exit with the tournament renamed and its players'
        // maximum typed: "Setup saved" only once the header and the round
        // status are written; refused, the window stays with what was typed.
        {
            "Setup's Save and exit",
            "swiss-in-progress",
            [](ListingProgram &program) {
                program.run("mnu_su");
                QWidget *setup = program.child(QStringLiteral("frmSetup"));
                for (const auto &[box, text] : {std::pair{"Text3", "Renamed Open"}, std::pair{"Text2", "64"}}) {
                    auto *edit = setup->findChild<QLineEdit *>(QString::fromLatin1(box));
                    edit->selectAll();
                    QTest::keyClicks(edit, QString::fromLatin1(text));
                }
            },
            [](ListingProgram &program) { press(program.child(QStringLiteral("frmSetup")), "Command2"); },
            {},
            {272},
            [](ListingProgram &program) {
                QWidget *window = program.child(QStringLiteral("frmSetup"));
                QVERIFY(window != nullptr);
                QCOMPARE(window->findChild<QLineEdit *>(QStringLiteral("Text3"))->text(),
                         QStringLiteral("Renamed Open"));
            },
        },
        // The team window after pairing: a new player typed into the empty
        // seat of a team, then entered.
        {
            "Team window: a new player in an empty seat",
            "team",
            [](ListingProgram &program) {
                QVERIFY(teamWindow(program));
                // Seat B, the second line below the team's.
                doubleClickTeamLine(program, QStringLiteral("5 Gold Bees"), 2);
                QCOMPARE(teamChild<QLineEdit>(program, "Text5")->text(), QStringLiteral("B"));
                typeJoeNumber(program);
                typeInTeamBox(program, "Text2", QStringLiteral("Nils"));
                typeInTeamBox(program, "Text3", QStringLiteral("Seated"));
            },
            [](ListingProgram &program) { pressInTeamWindow(program, "Command3"); },
            {},
            {},
            [](ListingProgram &program) {
                teamWindowKeepsTheNamesTyped(program, QStringLiteral("Nils"), QStringLiteral("Seated"));
            },
            {},
            {},
            teamPointsAsOpened,
        },
        // A player enrolled without a team.
        {
            "Team window: a free player",
            "team",
            [](ListingProgram &program) {
                QVERIFY(teamWindow(program));
                auto *free = teamChild<QCheckBox>(program, "Check1");
                free->setFocus();
                QTest::keyClick(free, Qt::Key_Space);
                typeJoeNumber(program);
                typeInTeamBox(program, "Text2", QStringLiteral("Fria"));
                typeInTeamBox(program, "Text3", QStringLiteral("Agent"));
            },
            [](ListingProgram &program) { pressInTeamWindow(program, "Command3"); },
            {},
            {},
            [](ListingProgram &program) {
                teamWindowKeepsTheNamesTyped(program, QStringLiteral("Fria"), QStringLiteral("Agent"));
            },
            {},
            {},
            teamPointsAsOpened,
        },
        // A team's data changed and entered.
        {
            "Team window: a team's data",
            "team",
            [](ListingProgram &program) {
                QVERIFY(teamWindow(program));
                doubleClickTeamLine(program, QStringLiteral("5 Gold Bees"));
                typeInTeamBox(program, "Text6", QStringLiteral("Gold Hive"));
                typeInTeamBox(program, "Text7", QStringLiteral("Honey Shop"));
            },
            [](ListingProgram &program) { pressInTeamWindow(program, "Command3"); },
            {},
            {},
            [](ListingProgram &program) {
                teamWindowShowsTheRecords(program);
                if (program.session().data().teams[5].name != QStringLiteral("Gold Hive")) {
                    QCOMPARE(teamChild<QLineEdit>(program, "Text6")->text(), QStringLiteral("Gold Hive"));
                    QCOMPARE(teamChild<QLineEdit>(program, "Text7")->text(), QStringLiteral("Honey Shop"));
                }
            },
            {},
            {},
            teamPointsAsOpened,
        },
        // Drop Team on a team chosen by its line.
        {
            "Team window: Drop Team",
            "team",
            [](ListingProgram &program) {
                QVERIFY(teamWindow(program));
                doubleClickTeamLine(program, QStringLiteral("2 Blue Owls"));
            },
            [](ListingProgram &program) { pressInTeamWindow(program, "Command12"); },
            {{954, Answer::Ok}},
            {},
            teamWindowShowsTheRecords,
            {},
            {},
            teamPointsAsOpened,
        },
        // Delete Pre Registered Team on a team double-clicked in its list:
        // refused, the list stays as the records hold it, and the next
        // deletion deletes the team its line names.
        {
            "Team window: Delete Pre Registered Team",
            "team",
            [](ListingProgram &program) {
                QVERIFY(teamWindow(program));
                doubleClickPreRegisteredTeam(program, QStringLiteral("White Hares"));
            },
            [](ListingProgram &program) { pressInTeamWindow(program, "Command17"); },
            {},
            {1724},
            [](ListingProgram &program) {
                teamListsShowTheRecords(program);
                doubleClickPreRegisteredTeam(program, QStringLiteral("Amber Crows"));
                program.prompter.reset();
                program.prompter.expect(1724);
                pressInTeamWindow(program, "Command17");
                QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
                QCOMPARE(program.prompter.shown().constLast().text,
                         QStringLiteral("Amber Crows") + program.main().catalogue().message(1724));
                QVERIFY(recordsUnlikeFiles(program.session()).isEmpty());
                QStringList left;
                for (const PreRegisteredTeam &team : program.session().data().preRegisteredTeams)
                    left << team.name;
                QCOMPARE(left, QStringList{QStringLiteral("White Hares")});
                teamListsShowTheRecords(program);
            },
            {},
            {},
            beforeTheFirstPairing,
        },
        // Team Size from two to three.
        {
            "Team window: Team Size",
            "team",
            [](ListingProgram &program) { QVERIFY(teamWindow(program)); },
            [](ListingProgram &program) {
                program.prompter.answerInputWhenever(1308, QStringLiteral("3"));
                pressInTeamWindow(program, "Command9");
            },
            {},
            {},
            teamListsShowTheRecords,
            {},
            {},
            beforeTheFirstPairing,
        },
        // A seated player released by a right click on his line.
        {
            "Team window: Release",
            "team",
            [](ListingProgram &program) { QVERIFY(teamWindow(program)); },
            [](ListingProgram &program) {
                const QPoint seatA = teamLinePoint(program, "List1", QStringLiteral("1 Red Foxes"), 1);
                QVERIFY(!seatA.isNull());
                QTest::mouseClick(teamChild<QListWidget>(program, "List1")->viewport(), Qt::RightButton, {}, seatA);
            },
            {},
            {},
            teamListsShowTheRecords,
            {},
            {},
            beforeTheFirstPairing,
        },
        // A player dragged from his seat into the empty seat of his team.
        {
            "Team window: a player dragged into a seat",
            "team",
            [](ListingProgram &program) { QVERIFY(teamWindow(program)); },
            [](ListingProgram &program) {
                const QPoint seatA = teamLinePoint(program, "List1", QStringLiteral("5 Gold Bees"), 1);
                const QPoint seatB = teamLinePoint(program, "List1", QStringLiteral("5 Gold Bees"), 2);
                QVERIFY(!seatA.isNull() && !seatB.isNull());
                QWidget *viewport = teamChild<QListWidget>(program, "List1")->viewport();
                QTest::mousePress(viewport, Qt::LeftButton, {}, seatA);
                QTest::mouseMove(viewport, seatB);
                QTest::mouseRelease(viewport, Qt::LeftButton, {}, seatB);
            },
            {},
            {},
            teamListsShowTheRecords,
            {},
            {},
            beforeTheFirstPairing,
        },
        // Clean up teams, the incomplete pre-registered teams with them, four
        // teams kept: each step a unit of its own, a refused one ends it.
        {
            "Team window: Clean up teams",
            "team",
            [](ListingProgram &program) { QVERIFY(teamWindow(program)); },
            [](ListingProgram &program) {
                program.prompter.answerInputWhenever(942, QStringLiteral("4"));
                pressInTeamWindow(program, "Command6");
            },
            {{1732, Answer::Ok}},
            {},
            teamListsShowTheRecords,
            {},
            {},
            beforeTheFirstPairing,
        },
        // Move to pre reg of a team clicked in the teams list.
        {
            "Team window: Move to pre reg",
            "team",
            [](ListingProgram &program) {
                QVERIFY(teamWindow(program));
                const QPoint team = teamLinePoint(program, "List1", QStringLiteral("2 Blue Owls"));
                QVERIFY(!team.isNull());
                QTest::mouseClick(teamChild<QListWidget>(program, "List1")->viewport(), Qt::LeftButton, {}, team);
            },
            [](ListingProgram &program) { pressInTeamWindow(program, "Command15"); },
            {{1721, Answer::Ok}},
            {},
            teamListsShowTheRecords,
            {},
            {},
            beforeTheFirstPairing,
        },
        // The new-team form's Pre Register: refused, the form stays with what
        // was typed.
        {
            "Team window: New Team's Pre Register",
            "team",
            newTeamTypedIn,
            [](ListingProgram &program) { press(newTeamForm(program), "Command3"); },
            {},
            {},
            [](ListingProgram &program) {
                teamListsShowTheRecords(program);
                newTeamStaysTyped(program);
            },
            {},
            {},
            beforeTheFirstPairing,
        },
        // The players window's Enter changing an enrolled player's name: the
        // names typed stay for another try.
        {
            "Players window: Change enrolled",
            "swiss-in-progress",
            [](ListingProgram &program) {
                QWidget *players = playersWindow(program);
                QVERIFY(players != nullptr);
                press(players, "Option1");
                typeInto(players, "Text1", QStringLiteral("3"));
                typeInto(players, "Text2", QStringLiteral("Clea"));
            },
            [](ListingProgram &program) { press(program.child(QStringLiteral("frmSpillere")), "Command1"); },
            {},
            {},
            [](ListingProgram &program) {
                playersWindowShowsTheRecords(program,
                                             {{"Text1", QStringLiteral("3")}, {"Text2", QStringLiteral("Clea")}});
            },
        },
        // Dropping a player whose round is paired and not played: his
        // opponent wins by the maximum, in one unit with the tables.
        {
            "Players window: Drop",
            "swiss-in-progress",
            [](ListingProgram &program) {
                QWidget *players = playersWindow(program);
                QVERIFY(players != nullptr);
                press(players, "Option2");
                typeInto(players, "Text1", QStringLiteral("3"));
            },
            [](ListingProgram &program) { press(program.child(QStringLiteral("frmSpillere")), "Command1"); },
            {{372, Answer::Ok}, {799, Answer::Yes}},
            {},
            [](ListingProgram &program) { playersWindowShowsTheRecords(program, {}); },
        },
        // The penalty window's Enter Penalty: the penalty is listed and
        // counted only once the penalty file holds it.
        {
            "Penalty window: Enter Penalty",
            "standings",
            [](ListingProgram &program) {
                writePlayersAsHeld(program);
                preparePenalty(program, QStringLiteral("Alder, Mina"), QStringLiteral("Tardiness"));
            },
            [](ListingProgram &program) { press(program.child(QStringLiteral("frmWarn")), "Command1"); },
            {},
            {},
            [](ListingProgram &program) { penaltiesShowTheRecords(program, 1); },
        },
        // A DQ without prize: the status, the penalty and the log line go
        // with the players file and the penalty file, or none of them.
        {
            "Penalty window: a DQ without prize",
            "standings",
            [](ListingProgram &program) {
                writePlayersAsHeld(program);
                preparePenalty(program, QStringLiteral("Cole, Ivo"), QStringLiteral("Fraud"));
            },
            [](ListingProgram &program) {
                program.prompter.expectInput(1693, QStringLiteral("1"));
                press(program.child(QStringLiteral("frmWarn")), "Command1");
            },
            {},
            {},
            [](ListingProgram &program) {
                penaltiesShowTheRecords(program, 3);
                QCOMPARE(program.session().data().players[3].status, PlayerStatus::Active);
            },
        },
        // Delete on a penalty double-clicked in the list: the line goes only
        // once the file no longer holds the penalty.
        {
            "Penalty window: Delete",
            "standings",
            [](ListingProgram &program) {
                writePlayersAsHeld(program);
                preparePenalty(program, QStringLiteral("Alder, Mina"), QStringLiteral("Tardiness"));
                press(program.child(QStringLiteral("frmWarn")), "Command1");
                doubleClickLine(childOf<QListWidget>(program, "frmWarn", "List3"), 0);
                QVERIFY(childOf<QPushButton>(program, "frmWarn", "Command4")->isEnabled());
            },
            [](ListingProgram &program) { press(program.child(QStringLiteral("frmWarn")), "Command4"); },
            {},
            {},
            [](ListingProgram &program) {
                QStringList recorded;
                for (const PenaltyListRow &row : PenaltyRegister::playerList(program.session().data(), 1))
                    recorded << row.text;
                QCOMPARE(lines(childOf<QListWidget>(program, "frmWarn", "List3")), recorded);
                QCOMPARE(recorded.size(), 1);
                // The penalty stays, and so do its comment and judge in their boxes.
                const PenaltyRecord *kept = nullptr;
                for (const PenaltyRecord &p : program.session().data().penalties)
                    kept = !p.isFree() && p.playerNumber == 1 ? &p : kept;
                QVERIFY(kept != nullptr);
                QCOMPARE(childOf<QPlainTextEdit>(program, "frmWarn", "Text1")->toPlainText(), kept->comment);
                QCOMPARE(childOf<QLineEdit>(program, "frmWarn", "Text2")->text(), kept->judge);
                QVERIFY(!kept->comment.isEmpty() && !kept->judge.isEmpty());
            },
        },
        // The judges' Save and Exit with a judge typed into row 3: the header
        // and the judge file together; refused, the window stays with the grid.
        {
            "Judges' Save and Exit",
            "standings",
            judgeTyped,
            [](ListingProgram &program) { press(program.child(QStringLiteral("frmJudge2")), "cmdSave"); },
            {},
            {},
            judgeStaysTyped,
        },
        // The event information's Save and Exit with the city typed anew.
        {
            "Event information's Save and Exit",
            "standings",
            [](ListingProgram &program) {
                writePlayersAsHeld(program);
                program.run("mnu_chs");
                typeInto(program.child(QStringLiteral("cstaff")), "Text9", QStringLiteral("Shelbyville"));
            },
            [](ListingProgram &program) { press(program.child(QStringLiteral("cstaff")), "cmdSave"); },
            {},
            {},
            [](ListingProgram &program) {
                QCOMPARE(childOf<QLineEdit>(program, "cstaff", "Text9")->text(), QStringLiteral("Shelbyville"));
                QCOMPARE(program.session().data().header.city, QStringLiteral("Springfield"));
            },
        },
        // The sanctioning numbers by round: a number from round 3 on.
        {
            "Sanctioning numbers by round: Update",
            "standings",
            [](ListingProgram &program) {
                writePlayersAsHeld(program);
                program.run("mnu_evch");
                typeInto(program.child(QStringLiteral("multievent")), "Text1", QStringLiteral("01-02-12399"));
                typeInto(program.child(QStringLiteral("multievent")), "Text2", QStringLiteral("3"));
            },
            [](ListingProgram &program) { press(program.child(QStringLiteral("multievent")), "Command1"); },
            {},
            {},
            [](ListingProgram &program) {
                const TournamentData &d = program.session().data();
                const std::optional<EventNumbers> held =
                    EventNumbers::read(d.files.eventNumbers, d.header.rounds, program.session().context().codec);
                QVERIFY(held);
                QVERIFY(!held->entries().contains(QStringLiteral("01-02-12399")));
                QVERIFY(!lines(childOf<QListWidget>(program, "multievent", "List1"))
                             .join(QLatin1Char('\n'))
                             .contains(QStringLiteral("01-02-12399")));
                QCOMPARE(childOf<QLineEdit>(program, "multievent", "Text1")->text(), QStringLiteral("01-02-12399"));
                QCOMPARE(childOf<QLineEdit>(program, "multievent", "Text2")->text(), QStringLiteral("3"));
            },
        },
        // The playoff of eight paired anew: the bracket and the folder's
        // listing together, the draw shown and logged only once they are written.
        {
            "Playoff pairing of eight",
            "standings",
            [](ListingProgram &program) {
                writePlayersAsHeld(program);
                program.prompter.expect(105, Answer::Ok);
                program.run("playoff");
                QVERIFY(program.child(QStringLiteral("frmPlayoff")));
            },
            [](ListingProgram &program) { press(program.child(QStringLiteral("frmPlayoff")), "Command6"); },
            {},
            {},
            [](ListingProgram &program) {
                QCOMPARE(childOf<QListWidget>(program, "frmPlayoff", "List1")->count(), 0);
                QVERIFY(!childOf<QPushButton>(program, "frmPlayoff", "Command2")->isEnabled());
                QVERIFY(!childOf<QPushButton>(program, "frmPlayoff", "Command4")->isEnabled());
            },
        },
        // A winner clicked in the playoff bracket (the final turned round):
        // the bracket written with the click, the qualifier file removed with
        // it; refused, the champion shown is still the one the file holds.
        {
            "Playoff bracket: a winner clicked",
            "standings",
            [](ListingProgram &program) {
                writePlayersAsHeld(program);
                program.run("R_playoff");
                QVERIFY(program.child(QStringLiteral("frmPlayoff2")));
            },
            [](ListingProgram &program) { press(program.child(QStringLiteral("frmPlayoff2")), "C17"); },
            {},
            {},
            [](ListingProgram &program) {
                // Slot 3's entry won the final.
                QCOMPARE(childOf<QPushButton>(program, "frmPlayoff2", "C25")->text(),
                         childOf<QPushButton>(program, "frmPlayoff2", "C3")->text());
                QVERIFY(!childOf<QPushButton>(program, "frmPlayoff2", "C25")->text().isEmpty());
            },
        },
        // A correction of round 1 while round 2 is current: the tables, the
        // standings and the log line, or none; the boxes keep what was typed.
        {
            "Results entry: a correction of round 1",
            "swiss-in-progress",
            [](ListingProgram &program) {
                program.run("kamp_res");
                QWidget *window = program.child(QStringLiteral("frmResult"));
                QVERIFY(window);
                clickIndicator(window->findChild<QRadioButton *>(QStringLiteral("Option2")));
                typeInto(window, "Text1", QStringLiteral("1"));
                typeResult(window, QStringLiteral("101"), QStringLiteral("0"), QStringLiteral("2"));
            },
            [](ListingProgram &program) {
                QTest::keyClick(childOf<QLineEdit>(program, "frmResult", "Text2"), Qt::Key_Return);
            },
            {},
            {},
            [](ListingProgram &program) {
                for (const auto &[box, text] : {std::pair{"Text1", "1"}, std::pair{"Text2", "101"},
                                                std::pair{"Text3", "0"}, std::pair{"Text4", "2"}})
                    QCOMPARE(childOf<QLineEdit>(program, "frmResult", box)->text(), QString::fromLatin1(text));
            },
            {},
            {},
            {},
        },
        // A result of the current round with Drop1 checked: the round status
        // and the drop written at once, then the journal lines; refused
        // anywhere, the entry goes back whole and its boxes stay.
        {
            "Results entry: a result with a drop",
            "swiss-in-progress",
            [](ListingProgram &program) {
                writePlayersAsHeld(program);
                program.run("kamp_res");
                QWidget *window = program.child(QStringLiteral("frmResult"));
                QVERIFY(window);
                typeInto(window, "Text2", QStringLiteral("101"));
                clickIndicator(window->findChild<QCheckBox *>(QStringLiteral("Check2")));
                typeScore(window, "Text3", QStringLiteral("2"));
                typeScore(window, "Text4", QStringLiteral("0"));
            },
            [](ListingProgram &program) {
                QTest::keyClick(childOf<QLineEdit>(program, "frmResult", "Text2"), Qt::Key_Return);
            },
            {},
            {},
            [](ListingProgram &program) {
                QWidget *window = program.child(QStringLiteral("frmResult"));
                QVERIFY(window);
                QCOMPARE(window->findChild<QLineEdit *>(QStringLiteral("Text2"))->text(), QStringLiteral("101"));
                QCOMPARE(window->findChild<QLineEdit *>(QStringLiteral("Text3"))->text(), QStringLiteral("2"));
                QVERIFY(window->findChild<QCheckBox *>(QStringLiteral("Check2"))->isChecked());
                const TournamentData &d = program.session().data();
                const int a = d.matches.value(2, MatchTable::PlayerA, 1);
                QCOMPARE(d.players[a].status, PlayerStatus::Active);
                QVERIFY(!d.matches.hasResult(2, 1));
            },
            {},
            {},
            {},
        },
        // The results window's Save and Exit after a result was entered: the
        // players, the tables and the round status as one unit; refused, the
        // window stays and the status panel shows what the files hold.
        {
            "Results window: Save and Exit",
            "swiss-in-progress",
            resultEntered,
            [](ListingProgram &program) { press(program.child(QStringLiteral("frmResult")), "Command2"); },
            {},
            {},
            resultsWindowShowsTheFiles,
        },
        // Enter on the last outstanding result of the round: its journal
        // lines, then Save and Exit as the window leaves by itself (the
        // players, the tables and the round status as one unit). The journal
        // refused, the result is not entered; the round refused, the result
        // stays entered in its journal and the window stays.
        {
            "Results window: the last outstanding result",
            "swiss-in-progress",
            lastResultTyped,
            [](ListingProgram &program) {
                QTest::keyClick(childOf<QLineEdit>(program, "frmResult", "Text2"), Qt::Key_Return);
            },
            {},
            {},
            lastResultAsTheFilesHoldIt,
        },
        // A result that replaces one of the completed round, Enter with the
        // outstanding tables listed: its journal lines, then Save and Exit
        // as the window leaves by itself. The journal refused, the change is
        // not entered; the round refused, it stays entered in its journal.
        {
            "Results window: a changed result of the completed round",
            "standings",
            changedResultTyped,
            [](ListingProgram &program) {
                QTest::keyClick(childOf<QLineEdit>(program, "frmResult", "Text2"), Qt::Key_Return);
            },
            {{255, Answer::Ok}},
            {},
            changedResultAsTheFilesHoldIt,
        },
        // The results window left by its close box after a result was entered:
        // it saves the round as it goes, and goes only once the disk holds
        // it; refused, it stays in front as it was, the result entered in its
        // journal.
        {
            "Results window: close box",
            "swiss-in-progress",
            resultEntered,
            [](ListingProgram &program) { closeByItsBox(program, "frmResult"); },
            {},
            {},
            resultsWindowShowsTheFiles,
        },
        // The same with scores typed and not entered, left without them
        // (question 709 answered OK): refused, the window keeps them.
        {
            "Results window: close box with scores typed",
            "swiss-in-progress",
            [](ListingProgram &program) {
                resultEntered(program);
                QWidget *window = program.child(QStringLiteral("frmResult"));
                QVERIFY(window);
                typeResult(window, firstListedTable(program), QStringLiteral("1"), QStringLiteral("2"));
            },
            [](ListingProgram &program) { closeByItsBox(program, "frmResult"); },
            {{709, Answer::Ok}},
            {},
            [](ListingProgram &program) {
                resultsWindowShowsTheFiles(program);
                QCOMPARE(childOf<QLineEdit>(program, "frmResult", "Text2")->text(), QStringLiteral("102"));
                QCOMPARE(childOf<QLineEdit>(program, "frmResult", "Text3")->text(), QStringLiteral("1"));
                QCOMPARE(childOf<QLineEdit>(program, "frmResult", "Text4")->text(), QStringLiteral("2"));
            },
        },
        // Setup's Save and exit with the results window open, which it closes
        // once Setup is saved: the window's leaving then saves its round, so a
        // refusal of that write follows a "Setup saved" that is true (the
        // walk of Setup alone checks that a refused Setup says nothing of it).
        // Setup, saved, goes; the results window, whose round the disk
        // refused, stays and takes the front with the focus in its table box.
        {
            "Setup's Save and exit with the results window open",
            "swiss-in-progress",
            [](ListingProgram &program) {
                resultEntered(program);
                program.run("mnu_su");
                for (const auto &[box, text] : {std::pair{"Text3", "Renamed Open"}, std::pair{"Text2", "64"}}) {
                    auto *edit = childOf<QLineEdit>(program, "frmSetup", box);
                    QVERIFY(edit);
                    edit->selectAll();
                    QTest::keyClicks(edit, QString::fromLatin1(text));
                }
            },
            [](ListingProgram &program) { press(program.child(QStringLiteral("frmSetup")), "Command2"); },
            {{272, Answer::Ok}},
            {},
            [](ListingProgram &program) {
                // Setup stays with what was typed unless its own files took it.
                if (program.session().data().header.name != QStringLiteral("Renamed Open"))
                    QCOMPARE(childOf<QLineEdit>(program, "frmSetup", "Text3")->text(), QStringLiteral("Renamed Open"));
                else
                    QVERIFY(program.child(QStringLiteral("frmSetup")) == nullptr);
                resultsWindowShowsTheFiles(program);
            },
            {},
            {},
            {},
            {{QStringLiteral("frmResult"), "Text2", QStringLiteral("rund.dat"), 2},
             {QStringLiteral("frmResult"), "Text2", QStringLiteral("kamp.dat")},
             {QStringLiteral("frmResult"), "Text2", QStringLiteral("skem.dat")}},
        },
        // The upload with the last part of the sanctioning number typed anew:
        // the report goes out only under a number the files hold, and the
        // upload log records the number sent. The server has the report
        // before the upload log is written: that refusal leaves the success
        // told and says what was not written.
        {
            "Electronic reporting: Upload with the number typed anew",
            "standings",
            reportTyped,
            [](ListingProgram &program) { press(program.child(QStringLiteral("frmZRLFile")), "Command1"); },
            {{0, Answer::Ok}},
            {236},
            [](ListingProgram &program) { reportWindowStaysAsTyped(program, "Command1"); },
            {},
            {QStringLiteral("21 matches reported + 3 byes")},
            reportable,
            {},
            {QStringLiteral("UploadLog")},
            uploadOutcome,
        },
        // Make File with the number typed anew: no report is written under a
        // number the files do not hold.
        {
            "Electronic reporting: Make File with the number typed anew",
            "standings",
            reportTyped,
            [](ListingProgram &program) {
                program.prompter.answerFileWhenever(reportPath(program));
                press(program.child(QStringLiteral("frmZRLFile")), "Command8");
            },
            {{0, Answer::Ok}, {633, Answer::Ok}},
            {},
            [](ListingProgram &program) { reportWindowStaysAsTyped(program, "Command8"); },
            {},
            {},
            reportable,
            {},
            {},
            makeFileOutcome,
        },
        // The results window of pairing on enrollment left by E&xit (Escape)
        // with a result entered in it and the next winner typed: it saves
        // the tables and the players as it goes, and goes only once the disk
        // holds them; refused, it stays as it was.
        {
            "Results with enrollment: Exit",
            "",
            enrollmentResultHeld,
            [](ListingProgram &program) {
                QTest::keyClick(childOf<QLineEdit>(program, "frmResult2", "Text1"), Qt::Key_Escape);
            },
            {},
            {},
            [](ListingProgram &program) {
                enrollmentResultStays(program);
                statusPanelShowsTheFiles(program);
            },
            enrollmentInRoundOne(),
        },
        // The same window entering 3 beat 4 by the 2-0 hot key: kept in the
        // journals at once; refused, not entered, the numbers stay typed.
        {
            "Results with enrollment: a result",
            "",
            enrollmentResultEntered,
            [](ListingProgram &program) {
                QWidget *window = program.child(QStringLiteral("frmResult2"));
                typeInto(window, "Text2", QStringLiteral("4"));
                press(window, "Command3");
            },
            {},
            {},
            [](ListingProgram &program) {
                enrollmentWindowHolds(program, {{"Text1", QStringLiteral("3")}, {"Text2", QStringLiteral("4")}});
                statusPanelShowsTheFiles(program);
            },
            enrollmentInRoundOne(),
        },
        // A bye entered for 3 in the same window; refused, his number stays.
        {
            "Results with enrollment: a bye",
            "",
            [](ListingProgram &program) {
                enrollmentResultEntered(program);
                QWidget *window = program.child(QStringLiteral("frmResult2"));
                typeInto(window, "Text1", QString());
                typeInto(window, "Text6", QStringLiteral("3"));
            },
            [](ListingProgram &program) { press(program.child(QStringLiteral("frmResult2")), "Command1"); },
            {},
            {},
            [](ListingProgram &program) {
                enrollmentWindowHolds(program, {{"Text6", QStringLiteral("3")}});
                statusPanelShowsTheFiles(program);
            },
            enrollmentInRoundOne(),
        },
        // End of round 1 with 1 beat 2 entered: refused, round 1 goes on and
        // the window stays as it was.
        {
            "Results with enrollment: End of round 1",
            "",
            enrollmentResultEntered,
            [](ListingProgram &program) { press(program.child(QStringLiteral("frmResult2")), "Command8"); },
            {{1127, Prompter::Answer::Ok}},
            {1128},
            [](ListingProgram &program) {
                enrollmentWindowHolds(program, {{"Text1", QStringLiteral("3")}});
                QCOMPARE(program.session().data().roundStatus.currentRound, 0);
                statusPanelShowsTheFiles(program);
            },
            enrollmentInRoundOne(),
        },
        // The window opened on the result of an interrupted day, which only
        // the journals hold: it saves the tables with it and removes the
        // journals. Refused, the window shows the result all the same, which
        // the journals keep, and ending round 1 later keeps it.
        {
            "Results with enrollment: opening after an interruption",
            "",
            [](ListingProgram &) {},
            [](ListingProgram &program) { program.run("mnu_kampres2"); },
            {},
            {},
            [](ListingProgram &program) {
                enrollmentWindowHolds(program, {});
                statusPanelShowsTheFiles(program);
                // Round 1 ended with the disk sound again keeps the result.
                program.prompter.answerWhenever(1127, Prompter::Answer::Ok);
                program.prompter.answerWhenever(1128, Prompter::Answer::Ok);
                press(program.child(QStringLiteral("frmResult2")), "Command8");
                const std::optional<TournamentData> onDisk = recordsOnDisk(program.session());
                QVERIFY(onDisk);
                QCOMPARE(onDisk->roundStatus.roundsCompleted, 1);
                QCOMPARE(onDisk->matches.value(1, MatchTable::PlayerA, 1), 1);
                QCOMPARE(onDisk->matches.value(1, MatchTable::PlayerB, 1), 2);
            },
            enrollmentJournaled(),
            {},
            {},
            // The window opens all the same, ready for the next result.
            {{QStringLiteral("frmResult2"), "Text1"}},
        },
        // Close Tournament and Exit with a window open that saves what it
        // holds as the closing begins: the results window holding an entered
        // result, the judges window with a head judge typed, the results
        // window of pairing on enrollment. A closing that cannot save asks
        // once, and No keeps the tournament and every window as they were.
        closingWith("Close Tournament with the results window open", "mnu_q", "swiss-in-progress", resultEntered,
                    resultStaysEntered),
        closingWith("Exit with the results window open", "mnu_exit", "swiss-in-progress", resultEntered,
                    resultStaysEntered),
        closingWith("Close Tournament with a head judge typed", "mnu_q", "standings", headJudgeTyped,
                    headJudgeStaysTyped),
        closingWith("Exit with a head judge typed", "mnu_exit", "standings", headJudgeTyped, headJudgeStaysTyped),
        closingWith("Close Tournament with pairing on enrollment", "mnu_q", "", enrollmentResultEntered,
                    enrollmentResultStays, enrollmentInRoundOne()),
        closingWith("Exit with pairing on enrollment", "mnu_exit", "", enrollmentResultHeld, enrollmentResultStays,
                    enrollmentInRoundOne()),
        // The judges window closed by its close box with a judge typed:
        // refused, it stays with the grid as typed.
        {
            "Judges window: close box",
            "standings",
            judgeTyped,
            [](ListingProgram &program) { closeByItsBox(program, "frmJudge2"); },
            {},
            {},
            judgeStaysTyped,
        },
    };
    return table;
}

// Refuses each step of the files named (no space left, or the file system
// read-only for a removal) while it lives.
class RefusedSteps
{
public:
    explicit RefusedSteps(const QStringList &files, AtomicFileWriter::Step refused = AtomicFileWriter::Step::Write)
    {
        AtomicFileWriter::setStepSeam([files, refused](AtomicFileWriter::Step step, const QString &path) {
            if (step != refused || !files.contains(QFileInfo(path).fileName(), Qt::CaseInsensitive))
                return 0;
            return refused == AtomicFileWriter::Step::Remove ? EROFS : ENOSPC;
        });
    }
    ~RefusedSteps() { AtomicFileWriter::setStepSeam({}); }
    RefusedSteps(const RefusedSteps &) = delete;
    RefusedSteps &operator=(const RefusedSteps &) = delete;
};

} // namespace

class RefusalWalkTest : public QObject
{
    Q_OBJECT

private slots:
    void eachFileRefusedInTurn_data() { addWalkRows(commands()); }
    void eachFileRefusedInTurn() { walkCurrentRow(commands()); }

    // The server took the report, then a log refused its line: the success
    // is told, then one sentence says which log lacks the upload and why,
    // then the closing message; the window stays as typed.
    void anUploadTellsTheLogsThatLackIt_data()
    {
        QTest::addColumn<QStringList>("refused");
        QTest::newRow("the upload log") << QStringList{QStringLiteral("UploadLog")};
        QTest::newRow("the tournament's log") << QStringList{QStringLiteral("LISTlog.dat")};
        QTest::newRow("both logs") << QStringList{QStringLiteral("UploadLog"), QStringLiteral("LISTlog.dat")};
    }
    void anUploadTellsTheLogsThatLackIt()
    {
        QFETCH(QStringList, refused);
        const WalkCommand &upload = rowNamed(commands(), "Electronic reporting: Upload with the number typed anew");
        const std::unique_ptr<ListingProgram> opened = programFor(upload);
        ListingProgram &program = *opened;
        upload.prepare(program);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        program.prompter.reset();
        program.prompter.expect(236).expect(0).expect(0);
        QByteArray logBefore;
        {
            QFile log(program.session().data().files.log);
            QVERIFY(log.open(QIODevice::ReadOnly));
            logBefore = log.readAll();
        }
        {
            RefusedSteps refusing(refused);
            upload.act(program);
        }
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.uploader.posts.size(), 1);

        const bool uploadLogRefused = refused.contains(QStringLiteral("UploadLog"));
        const bool logRefused = refused.contains(QStringLiteral("LISTlog.dat"));
        const QString reason = qt_error_string(ENOSPC);
        const QString told = program.prompter.shown().at(1).text;
        QVERIFY2(told.startsWith(QLatin1String("The report has been uploaded, but its line could not be written to ")),
                 qPrintable(told));
        QCOMPARE(told.contains(QLatin1String("the upload log")), uploadLogRefused);
        QCOMPARE(told.contains(QLatin1String("the tournament's log")), logRefused);
        QCOMPARE(told.count(reason), 1);
        // Said once, and the line the tournament's log lacks named.
        QCOMPARE(told.count(QLatin1String("could not be written")), 1);
        QCOMPARE(told.contains(QLatin1String("\"ZRL Electronic Reporting uploaded ")), logRefused);
        QCOMPARE(told.contains(QLatin1String("4242")), uploadLogRefused);
        QVERIFY(!program.prompter.shown().at(2).text.contains(reason));

        QCOMPARE(uploadLogOf(program).isEmpty(), uploadLogRefused);
        QFile log(program.session().data().files.log);
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray logAfter = log.readAll();
        QCOMPARE(logAfter == logBefore, logRefused);
        QCOMPARE(logAfter.contains("ZRL Electronic Reporting uploaded "), !logRefused);
        reportWindowStaysAsTyped(program, "Command1");
    }

    // The upload log whose removal the disk refuses: told as the log's
    // deletion failing, and the list goes on showing what the log holds.
    void aRefusedDeletionLeavesTheUploadLogListed()
    {
        ListingProgram program(QStringLiteral("standings"));
        QVERIFY(program.isOpen());
        const QString line = QStringLiteral("20250101/Upload: 7/01-02-12345");
        {
            QFile log(ReportUpload::logFile(program.folders.dataFolder()));
            QVERIFY(log.open(QIODevice::WriteOnly));
            log.write("\"" + line.toLatin1() + "\"\r\n");
        }
        program.run("zrl_file");
        QWidget *report = program.child(QStringLiteral("frmZRLFile"));
        QVERIFY(report);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(lines(childOf<QListWidget>(program, "frmZRLFile", "List1")), QStringList{line});
        program.prompter.reset();
        program.prompter.expect(374, Answer::Ok).expect(238);
        {
            RefusedSteps refusing({QStringLiteral("UploadLog")}, AtomicFileWriter::Step::Remove);
            press(report, "Command5");
        }
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QVERIFY(QFile::exists(ReportUpload::logFile(program.folders.dataFolder())));
        QCOMPARE(lines(childOf<QListWidget>(program, "frmZRLFile", "List1")), QStringList{line});
        QCOMPARE(program.main().mdiArea()->activeSubWindow()->widget(), report);
        QCOMPARE(QApplication::focusWidget(), report->findChild<QWidget *>(QStringLiteral("Command5")));

        // With the disk sound the log goes, and the list says so.
        program.prompter.reset();
        program.prompter.expect(374, Answer::Ok);
        press(report, "Command5");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QVERIFY(!QFile::exists(ReportUpload::logFile(program.folders.dataFolder())));
        QCOMPARE(lines(childOf<QListWidget>(program, "frmZRLFile", "List1")),
                 QStringList{program.main().catalogue().message(238)});
    }

    // Results of the current round entered (in its journals only) when the
    // program is killed: the tournament opened again counts them entered in
    // its status panel at once, as its results window lists them, while its
    // opening writes nothing.
    void statusPanelCountsJournaledResultsWhenReopened()
    {
        ListingProgram program(QStringLiteral("swiss-in-progress"));
        QVERIFY(program.isOpen());
        const int outstanding = StatusPanelModel::resultsMissing(program.session().data());
        QVERIFY(outstanding > 2);
        program.run("kamp_res");
        QVERIFY(program.child(QStringLiteral("frmResult")));
        for (int entered = 1; entered <= 2; ++entered)
            enterResult(program, firstListedTable(program), QStringLiteral("2"), QStringLiteral("1"));
        const QMap<QString, QByteArray> killed = folderSnapshot(program.folders.dataFolder());
        QVERIFY(killed.contains(QStringLiteral("LISTre02")));

        const std::unique_ptr<ListingProgram> reopened = reopenedCopy(program);
        QVERIFY(reopened->isOpen());
        QVERIFY2(reopened->prompter.verify(), qPrintable(reopened->problems()));
        const QString missingLine =
            program.main().catalogue().message(482) + QLatin1Char('\t') + StatusPanelModel::value(outstanding - 2);
        QVERIFY2(reopened->assembly->lifecycle().statusPanel()->lines().contains(missingLine),
                 qPrintable(reopened->assembly->lifecycle().statusPanel()->lines().join(QLatin1Char('\n'))));
        statusPanelShowsTheFiles(*reopened);
        const QMap<QString, QByteArray> opened = folderSnapshot(reopened->folders.dataFolder());
        for (const QString &file :
             {QStringLiteral("LISTkamp.dat"), QStringLiteral("LISTskem.dat"), QStringLiteral("LISTrund.dat"),
              QStringLiteral("LISTre02"), QStringLiteral("LISTsk02")})
            QVERIFY2(opened.value(file) == killed.value(file), qPrintable(file));

        // The results window lists the same tables outstanding.
        reopened->run("kamp_res");
        QCOMPARE(childOf<QListWidget>(*reopened, "frmResult", "List1")->count(), outstanding - 2);
        QVERIFY2(reopened->prompter.verify(), qPrintable(reopened->problems()));
    }
};

SCV_WINDOW_TEST_MAIN(RefusalWalkTest)
#include "RefusalWalkTest.moc"
