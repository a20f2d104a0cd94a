#pragma once

// What the organiser holds in the windows the refusal walks leave, close or
// unload, typed through real input on the assembled program, and what those
// windows show after a refusal; shared by the walks over the saving commands
// and over the closings.

#include "commands/SpecialEditorAccess.h"
#include "commands/StatusPanelModel.h"
#include "sanctioning/PenaltyRegister.h"
#include "sanctioning/ReportUpload.h"
#include "session/ActionUnit.h"
#include "support/RefusalWalk.h"
#include "windows/core/StatusPanel.h"
#include "windows/core/TournamentLifecycle.h"
#include "windows/endtoend/SmallSwissEvent.h"
#include "windows/endtoend/TournamentDay.h"
#include "windows/endtoend/WalkInput.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSettings>
#include <QTableWidget>
#include <QTest>
#include <functional>

namespace scv::endtoend {

using scv::test::ListingProgram;
using scv::test::recordsOnDisk;
using scv::test::recordsUnlikeFiles;

// The fixture's players (and teams) hold standings points that opening
// computes and their files lack: they are written as the program holds
// them, so that a command's refusal can be judged against the files. (A
// window the organiser leaves without a change writes nothing, so this is
// the test's own step, not the organiser's.)
inline void writePlayersAsHeld(ListingProgram &program)
{
    {
        ActionUnit action(program.session());
        QVERIFY(program.session().savePlayers());
        if (program.session().data().header.teamEvent == 1)
            QVERIFY(program.session().saveTeams());
        (void)action.finish();
    }
    QVERIFY(recordsUnlikeFiles(program.session()).isEmpty());
}

// Types scores into a results window's box, over what it shows.
inline void typeScore(QWidget *window, const char *box, const QString &text)
{
    auto *edit = window->findChild<QLineEdit *>(QString::fromLatin1(box));
    QVERIFY2(edit != nullptr, box);
    edit->clear();
    QTest::keyClicks(edit, text);
}

// Types a result into a results window: the table's number, then both
// scores over what the boxes show; Enter is not pressed.
inline void typeResult(QWidget *window, const QString &table, const QString &scoreA, const QString &scoreB)
{
    typeInto(window, "Text2", table);
    typeScore(window, "Text3", scoreA);
    typeScore(window, "Text4", scoreB);
}

// Enters a result in the open results window as the organiser does: typed,
// then Enter in the table's box.
inline void enterResult(ListingProgram &program, const QString &table, const QString &scoreA, const QString &scoreB)
{
    QWidget *window = program.child(QStringLiteral("frmResult"));
    QVERIFY(window);
    typeResult(window, table, scoreA, scoreB);
    QTest::keyClick(childOf<QLineEdit>(program, "frmResult", "Text2"), Qt::Key_Return);
}

// A private Swiss of four whose round 1 is paired, no result entered.
inline std::function<void(const QString &)> roundOneOfFour()
{
    return SmallSwissEvent()
        .player(QStringLiteral("Ann"), QStringLiteral("Lee"))
        .player(QStringLiteral("Bob"), QStringLiteral("Lee"))
        .player(QStringLiteral("Cid"), QStringLiteral("Lee"))
        .player(QStringLiteral("Dan"), QStringLiteral("Lee"))
        .roundOnePaired()
        .written();
}

// The results window with table 1's result of round 1 entered.
inline void firstResultEntered(ListingProgram &program)
{
    program.run("kamp_res");
    enterResult(program, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0"));
    QVERIFY(program.session().data().matches.hasResult(1, 1));
}

// The penalty window with a penalty prepared for player, typed as the
// organiser types it: a judge, the player, the infraction and a comment.
inline void preparePenalty(ListingProgram &program, const QString &player, const QString &infraction)
{
    program.run("mnu_warn");
    clickText(childOf<QListWidget>(program, "frmWarn", "List4"), QStringLiteral("Jane Judge L1"));
    clickText(childOf<QListWidget>(program, "frmWarn", "List2"), player);
    clickText(childOf<QListWidget>(program, "frmWarn", "List1"), infraction);
    auto *comment = childOf<QPlainTextEdit>(program, "frmWarn", "Text1");
    QVERIFY(comment);
    QTest::keyClicks(comment, QStringLiteral("Seen by the floor judge"));
}

// The penalty list shows the selected player's penalties as the records hold
// them, counted, and the comment typed stays.
inline void penaltiesShowTheRecords(ListingProgram &program, int player)
{
    QVERIFY(program.child(QStringLiteral("frmWarn")));
    QStringList recorded;
    for (const PenaltyListRow &row : PenaltyRegister::playerList(program.session().data(), player))
        recorded << row.text;
    const QString count = QString::number(recorded.size());
    if (recorded.isEmpty())
        recorded << program.main().catalogue().message(631);
    QCOMPARE(lines(childOf<QListWidget>(program, "frmWarn", "List3")), recorded);
    QCOMPARE(childOf<QLineEdit>(program, "frmWarn", "Text4")->text(), count);
    QCOMPARE(childOf<QPlainTextEdit>(program, "frmWarn", "Text1")->toPlainText(),
             QStringLiteral("Seen by the floor judge"));
}

// The results window with the result of the first table of the current
// round entered (its journals written) and the players written as held.
inline void resultEntered(ListingProgram &program)
{
    writePlayersAsHeld(program);
    program.run("kamp_res");
    enterResult(program, QStringLiteral("101"), QStringLiteral("2"), QStringLiteral("0"));
    const TournamentData &d = program.session().data();
    QVERIFY(d.matches.hasResult(d.roundStatus.currentRound, 1));
}

// The status panel shows what the files hold.
inline void statusPanelShowsTheFiles(ListingProgram &program)
{
    const StatusPanel *panel = program.assembly->lifecycle().statusPanel();
    QVERIFY(panel != nullptr);
    const std::optional<TournamentData> onDisk = recordsOnDisk(program.session());
    QVERIFY(onDisk);
    const MessageCatalogue &catalogue = program.main().catalogue();
    QCOMPARE(panel->lines(), StatusPanelModel::lines(
                                 *onDisk, [&](int n) { return catalogue.message(n); },
                                 [&](int n) { return catalogue.menuCaption(n); }, program.main().context().language));
}

// Clicks the close box of the frame of that window.
inline void closeByItsBox(ListingProgram &program, const char *window)
{
    QWidget *form = program.child(QString::fromLatin1(window));
    QVERIFY2(form != nullptr, window);
    endtoend::clickCloseBox(qobject_cast<QMdiSubWindow *>(form->parentWidget()));
}

// One of the closings a table of rows names by its index: 0 Close
// Tournament, 1 Exit, 2 the main window's close box, otherwise the close box
// of the frame of `window`.
inline void closeByRow(ListingProgram &program, int closing, const char *window)
{
    switch (closing) {
    case 0:
        program.run("mnu_q");
        break;
    case 1:
        program.run("mnu_exit");
        break;
    case 2:
        program.main().close();
        break;
    default:
        closeByItsBox(program, window);
        break;
    }
}

// The judges window with a judge typed into row 3, past the head judge and
// the first judge of the file.
inline void judgeTyped(ListingProgram &program)
{
    writePlayersAsHeld(program);
    program.run("mnu_judge");
    auto *editor = childOf<QLineEdit>(program, "frmJudge2", "Text2");
    QVERIFY(editor);
    for (int cell = 0; cell < 4; ++cell)
        QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral("12345"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClick(editor, Qt::Key_Delete); // the blank the file holds for no name
    QTest::keyClicks(editor, QStringLiteral("Ned Judge L1"));
    QTest::keyClick(editor, Qt::Key_Return);
}

inline void judgeStaysTyped(ListingProgram &program)
{
    auto *grid = childOf<QTableWidget>(program, "frmJudge2", "Grid1");
    QVERIFY(grid);
    QCOMPARE(grid->item(2, 0)->text(), QStringLiteral("12345"));
    QCOMPARE(grid->item(2, 1)->text(), QStringLiteral("Ned Judge L1"));
}

// The upload addresses set up in the program's settings; the stand-in
// uploader answers both.
inline void setUpUploadAddresses(ListingProgram &program)
{
    QSettings ini(QDir(program.folders.programFolder()).filePath(QString::fromLatin1(UploadEndpoints::FileName)),
                  QSettings::IniFormat);
    ini.setValue(QStringLiteral("upload/default"), QStringLiteral("http://default.zrl.test/"));
    ini.setValue(QStringLiteral("upload/alternative"), QStringLiteral("http://alternative.zrl.test/"));
}

// The fixture as a report takes it: one sanctioning number for every round,
// and membership numbers with their check digits.
inline void reportable(TournamentData &d)
{
    d.header.multiSanctioned = FileVariant::fromNumber(0);
    for (int n = 1; n <= d.playerCount(); ++n)
        d.players[n].membershipNumber = FileVariant::fromNumber(member(n).toDouble());
}

inline const QString &typedNumber()
{
    static const QString number = QStringLiteral("01-02-12399");
    return number;
}

// The electronic reporting window, its upload addresses set up, with the
// coordinator's number and the password typed.
inline void reportWindowReady(ListingProgram &program)
{
    setUpUploadAddresses(program);
    program.run("zrl_file");
    QWidget *report = program.child(QStringLiteral("frmZRLFile"));
    QVERIFY(report);
    typeInto(report, "Text8", member(90));
    typeInto(report, "Text9", QStringLiteral("s3cret!"));
}

// The electronic reporting window with the coordinator's number, the
// password and a new last part of the sanctioning number typed.
inline void reportTyped(ListingProgram &program)
{
    writePlayersAsHeld(program);
    reportWindowReady(program);
    typeInto(program.child(QStringLiteral("frmZRLFile")), "Text3", typedNumber().section(QLatin1Char('-'), 2));
}

// The judges window opened and a head judge typed into row 1: the number
// entered, the name still in the editor.
inline void typeHeadJudge(ListingProgram &program)
{
    program.run("mnu_judge");
    auto *editor = childOf<QLineEdit>(program, "frmJudge2", "Text2");
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, QStringLiteral("12345"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, QStringLiteral("Hedda Head L3"));
}

// The same, with the players written as the records hold them first.
inline void headJudgeTyped(ListingProgram &program)
{
    writePlayersAsHeld(program);
    typeHeadJudge(program);
}

inline void resultStaysEntered(ListingProgram &program)
{
    QVERIFY(program.child(QStringLiteral("frmResult")));
    const TournamentData &d = program.session().data();
    QVERIFY(d.matches.hasResult(d.roundStatus.currentRound, 1));
}

inline void headJudgeStaysTyped(ListingProgram &program)
{
    auto *grid = childOf<QTableWidget>(program, "frmJudge2", "Grid1");
    auto *editor = childOf<QLineEdit>(program, "frmJudge2", "Text2");
    QVERIFY(grid && editor);
    QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("12345"));
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->text(), QStringLiteral("Hedda Head L3"));
}

// Pairing on enrollment before round 1 has ended: four players
// pre-registered with their numbers and seats.
inline std::function<void(const QString &)>
enrollmentInRoundOne(const std::function<void(TournamentHeader &)> &change = {})
{
    SmallSwissEvent event;
    event.data.header.pairingOnEnrollment = 1;
    if (change)
        change(event.data.header);
    for (int n = 1; n <= 4; ++n) {
        PreRegistration pre;
        pre.number = n;
        pre.seat = n;
        pre.firstName = QStringLiteral("Guest");
        pre.lastName = QString(QLatin1Char(char('A' + n - 1)));
        pre.displayName = pre.firstName + QLatin1Char(' ') + pre.lastName;
        event.data.preRegistrations.append(pre);
    }
    return event.written();
}

// The results window of pairing on enrollment after 1 beat 2 (entered, the
// window left and opened again, so that the files hold the result and the
// journals are gone), with 3 typed as the next winner.
inline void enrollmentResultEntered(ListingProgram &program)
{
    program.run("mnu_kampres2");
    QWidget *window = program.child(QStringLiteral("frmResult2"));
    QVERIFY(window);
    typeInto(window, "Text1", QStringLiteral("1"));
    typeInto(window, "Text2", QStringLiteral("2"));
    press(window, "Command3");
    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(program.child(QStringLiteral("frmResult2")) == nullptr);
    program.run("mnu_kampres2");
    window = program.child(QStringLiteral("frmResult2"));
    QVERIFY(window);
    typeInto(window, "Text1", QStringLiteral("3"));
    QCOMPARE(childOf<QLineEdit>(program, "frmResult2", "Text7")->text(), QStringLiteral("2"));
}

// The same result entered in the window still open (in the journals, not
// yet in the tables), the next winner typed.
inline void enrollmentResultHeld(ListingProgram &program)
{
    program.run("mnu_kampres2");
    QWidget *window = program.child(QStringLiteral("frmResult2"));
    QVERIFY(window);
    typeInto(window, "Text1", QStringLiteral("1"));
    typeInto(window, "Text2", QStringLiteral("2"));
    press(window, "Command3");
    typeInto(window, "Text1", QStringLiteral("3"));
    QCOMPARE(childOf<QLineEdit>(program, "frmResult2", "Text7")->text(), QStringLiteral("2"));
}

inline void enrollmentResultStays(ListingProgram &program)
{
    QVERIFY(program.child(QStringLiteral("frmResult2")));
    QCOMPARE(childOf<QLineEdit>(program, "frmResult2", "Text7")->text(), QStringLiteral("2"));
    QCOMPARE(childOf<QLineEdit>(program, "frmResult2", "Text1")->text(), QStringLiteral("3"));
}

// What the organiser has in front of him: the active window, the control
// with the focus in it, and the status panel with whether it shows.
struct Scene
{
    QPointer<QWidget> active;
    QPointer<QWidget> focus;
    QPointer<StatusPanel> panel;
    bool panelShown = false;
};

inline Scene sceneOf(ListingProgram &program)
{
    Scene scene;
    if (QMdiSubWindow *sub = program.main().mdiArea()->activeSubWindow())
        scene.active = sub->widget();
    scene.focus = scene.active ? scene.active->focusWidget() : nullptr;
    scene.panel = program.assembly->lifecycle().statusPanel();
    scene.panelShown = scene.panel && scene.panel->isVisible();
    return scene;
}

// Exit or Close Tournament refused, and not closed anyway (No): the question
// asked at most once, the tournament and the program open, and the windows
// as they were: the same window active with the focus where it was, the
// status panel there, shown as before.
inline void closingStoppedAsItWas(ListingProgram &program, const Scene &before)
{
    QVERIFY(program.session().isOpen());
    QVERIFY(program.main().isVisible());
    int asked = 0;
    for (const ScriptedPrompter::Shown &shown : program.prompter.shown())
        asked += shown.text.contains(QLatin1String("Close it anyway?")) ? 1 : 0;
    QVERIFY2(asked <= 1, qPrintable(QStringLiteral("asked %1 times whether to close anyway").arg(asked)));
    const Scene after = sceneOf(program);
    QVERIFY(before.active);
    QCOMPARE(after.active.data(), before.active.data());
    QCOMPARE(after.focus.data(), before.focus.data());
    QVERIFY(after.panel);
    QCOMPARE(after.panel.data(), before.panel.data());
    QCOMPARE(after.panelShown, before.panelShown);
}

// The Special Editor's item shown as Setup's access code shows it, and the
// editor of the tournament's kind ("premier", or "premiert" for a team
// tournament) opened by it.
inline QWidget *specialEditor(ListingProgram &program, const char *name)
{
    const QString code = QStringLiteral("K7Q2M9X4");
    QSettings ini(SpecialEditorAccess::settingsFile(program.folders.programFolder()), QSettings::IniFormat);
    ini.setValue(QStringLiteral("access/code_sha256"), QString::fromLatin1(SpecialEditorAccess::digestOf(code)));
    ini.sync();
    program.prompter.expectInput(1329, code).expect(910);
    program.run("mnu_pw");
    program.run("mnu_dpe");
    return program.child(QString::fromLatin1(name));
}

// The team management window of the program, opened as the Teams menu opens it.
inline QWidget *teamWindow(ListingProgram &program)
{
    if (QWidget *window = program.child(QStringLiteral("frmTeam3")))
        return window;
    program.run("mnu_teams");
    return program.child(QStringLiteral("frmTeam3"));
}

template <typename T> inline T *teamChild(ListingProgram &program, const char *name)
{
    QWidget *window = program.child(QStringLiteral("frmTeam3"));
    return window ? window->findChild<T *>(QString::fromLatin1(name)) : nullptr;
}

inline void pressInTeamWindow(ListingProgram &program, const char *button)
{
    auto *pressed = teamChild<QPushButton>(program, button);
    QVERIFY(pressed);
    QTest::mouseClick(pressed, Qt::LeftButton);
}

// The team fixture before its first pairing: no round paired, every team and
// player in, the pre-registered teams on view.
inline void beforeTheFirstPairing(TournamentData &d)
{
    d.roundStatus.currentRound = 0;
    d.roundStatus.roundsCompleted = 0;
    d.roundStatus.resultsRound = 0;
    for (MatchTable *tables : {&d.matches, &d.teamMatches})
        tables->reset(tables->tableCount(), tables->roundCount());
    for (ScheduleTable *schedule : {&d.schedule, &d.teamSchedule})
        schedule->reset(schedule->entrantCount(), schedule->roundCount());
    for (TeamRecord &team : d.teams)
        team.status = PlayerStatus::Active;
    for (PlayerRecord &player : d.players) {
        if (player.status != PlayerStatus::Deleted)
            player.status = PlayerStatus::Active;
    }
}

// The team fixture before its first pairing, opened.
inline std::unique_ptr<ListingProgram> teamsBeforePairing()
{
    test::WalkCommand opening{"team fixture", "team", {}, {}, {}, {}, {}};
    opening.adjust = beforeTheFirstPairing;
    std::unique_ptr<ListingProgram> program = test::programFor(opening);
    if (program->isOpen() && program->prompter.verify())
        program->prompter.reset();
    return program;
}

// The team fixture before its first pairing with every team complete (Jo Wu
// back in Gold Bees' seat B), so that F7 pairs every team.
inline std::unique_ptr<ListingProgram> goldBeesComplete()
{
    test::WalkCommand opening{"team fixture", "team", {}, {}, {}, {}, {}};
    opening.adjust = [](TournamentData &d) {
        beforeTheFirstPairing(d);
        d.players[10].status = PlayerStatus::Active;
        d.teams[5].seatB = 10;
    };
    std::unique_ptr<ListingProgram> program = test::programFor(opening);
    if (program->isOpen() && program->prompter.verify())
        program->prompter.reset();
    return program;
}

// Perform > Pairing (F7) and the pairing window's Pair: round 1 of the teams.
inline void pairRoundOne(ListingProgram &program)
{
    program.run("the_draw");
    QWidget *pairing = program.child(QStringLiteral("frmRunde"));
    QVERIFY(pairing);
    program.prompter.expect(825);
    press(pairing, "Command1");
    QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
    QCOMPARE(program.session().data().roundStatus.currentRound, 1);
}

// The row of the list whose line ends with text (a seat line ends with the
// player's display name), or begins with it; -1 when none does.
inline int rowEnding(const QListWidget *list, const QString &text)
{
    for (int row = 0; list && row < list->count(); ++row) {
        if (list->item(row)->text().endsWith(text))
            return row;
    }
    return -1;
}
inline int rowStarting(const QListWidget *list, const QString &text)
{
    for (int row = 0; list && row < list->count(); ++row) {
        if (list->item(row)->text().startsWith(text))
            return row;
    }
    return -1;
}

// A new player's names typed for Gold Bees' empty seat B in the team window.
inline void seatTypedForGoldBees(ListingProgram &program)
{
    QVERIFY(teamWindow(program));
    auto *list = teamChild<QListWidget>(program, "List1");
    QVERIFY(list);
    const int team = rowStarting(list, QStringLiteral("5 Gold Bees"));
    QVERIFY(team >= 0);
    doubleClickLine(list, team + 2);
    QCOMPARE(teamChild<QLineEdit>(program, "Text5")->text(), QStringLiteral("B"));
    if (!teamChild<QLineEdit>(program, "Text1")->isReadOnly())
        typeInto(teamWindow(program), "Text1", member(77));
    typeInto(teamWindow(program), "Text2", QStringLiteral("Nils"));
    typeInto(teamWindow(program), "Text3", QStringLiteral("Seated"));
}

// The players window deletes Gold Bees' only member, Ivy Petrov: the whole
// team is deleted with her (954 answered OK).
inline void goldBeesDeleted(ListingProgram &program)
{
    const TournamentData &d = program.session().data();
    int ivy = 0;
    for (int p = 1; p <= d.playerCount(); ++p) {
        if (d.players[p].firstName == QStringLiteral("Ivy") && d.players[p].teamNumber == 5)
            ivy = p;
    }
    QVERIFY(ivy > 0);
    QWidget *players = playersWindow(program);
    QVERIFY(players);
    press(players, "Option2");
    typeInto(players, "Text1", QString::number(ivy));
    program.prompter.expect(954, Prompter::Answer::Ok).expect(959);
    press(players, "Command1");
    test::settleEvents();
    QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
    program.prompter.reset();
    QCOMPARE(program.session().data().teams[5].status, PlayerStatus::Deleted);
    if (QWidget *left = program.child(QStringLiteral("frmSpillere")))
        press(left, "Command2");
    test::settleEvents();
}

// The new-team form of the team window, when it is open.
inline QWidget *newTeamForm(ListingProgram &program)
{
    QWidget *window = program.child(QStringLiteral("frmTeam3"));
    QWidget *form = window ? window->findChild<QWidget *>(QStringLiteral("frmTeamN")) : nullptr;
    return form && form->isVisible() ? form : nullptr;
}

// A team of two typed into the new-team form, with membership numbers of
// the sanctioned tournament.
inline const QList<std::pair<const char *, QString>> &newTeamTyped()
{
    static const QList<std::pair<const char *, QString>> typed{
        {"Text1", QStringLiteral("Elm Trees")}, {"Text2", QStringLiteral("NO")},    {"Text5", endtoend::member(101)},
        {"Text6", QStringLiteral("Ann")},       {"Text7", QStringLiteral("Alder")}, {"Text8", endtoend::member(102)},
        {"Text9", QStringLiteral("Ben")},       {"Text10", QStringLiteral("Birch")}};
    return typed;
}

// The team window's new-team form opened by its New Team button, and the
// team of two typed into it.
inline void newTeamTypedIn(ListingProgram &program)
{
    QVERIFY(teamWindow(program));
    pressInTeamWindow(program, "Command16");
    QWidget *form = newTeamForm(program);
    QVERIFY(form);
    for (const auto &[box, text] : newTeamTyped())
        typeInto(form, box, text);
}

// The new-team form still open with the team typed.
inline void newTeamStaysTyped(ListingProgram &program)
{
    QWidget *form = newTeamForm(program);
    QVERIFY(form);
    for (const auto &[box, text] : newTeamTyped())
        QCOMPARE(form->findChild<QLineEdit *>(QString::fromLatin1(box))->text(), text);
}

// The row of a walk's table (its commands, its closings) of that name; a
// name no row has is a mistake of the test itself.
template <typename Row> const Row &rowNamed(const QList<Row> &table, const char *name)
{
    for (const Row &row : table) {
        if (qstrcmp(row.name, name) == 0)
            return row;
    }
    qFatal("no row named %s", name);
}

// A text file beside the data folder, for a file dialog to answer with.
inline QString writeText(ListingProgram &program, const char *name, const QString &text)
{
    const QString path = program.folders.root() + QLatin1Char('/') + QString::fromLatin1(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text.toLatin1() + "\r\n");
    return path;
}

// Edit > Local Players on a list of these rows (TAB-separated).
inline QWidget *localPlayers(ListingProgram &program, const QStringList &rows)
{
    const QString path = writeText(program, "local.txt", rows.join(QStringLiteral("\r\n")));
    program.assembly->context().localSettings.at(2, 1) = SettingValue{path, false};
    program.run("mnu_lcl");
    return program.child(QStringLiteral("frmLocal2"));
}

} // namespace scv::endtoend
