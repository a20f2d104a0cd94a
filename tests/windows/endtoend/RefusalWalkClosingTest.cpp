// Every window that holds the organiser's typed or unsaved work, closed or
// unloaded by each command that closes or unloads it, with the disk refusing
// each file the command writes, in turn (RefusalWalk): the refusal told once,
// the files as told (and as the next opening reads them), the records as the
// files hold them, and the organiser in front of the window he worked in,
// which still holds what he typed; a closing refused and not done anyway
// leaves every window as it was, the special editors' edits included.

#include "files/AtomicFileWriter.h"
#include "sanctioning/UploadMessages.h"
#include "support/RefusalWalk.h"
#include "windows/endtoend/WalkScenes.h"
#include "windows/results/SpecialEditorWindow.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <cerrno>
#include <list>
#include <memory>
#include <string>

using namespace scv;
using namespace scv::test;
using namespace scv::endtoend;

namespace {

using Answer = Prompter::Answer;

// The fixture as the walk's windows take it: one sanctioning number and
// membership numbers with check digits (the report), and pro flags in use
// (Update Pro Flags by File).
void reportableWithProFlags(TournamentData &d)
{
    reportable(d);
    d.header.useProFlag = 1;
}

int statusOfThree(const TournamentData &d, const char *name)
{
    return qstrcmp(name, "premiert") == 0 ? d.teams[3].status : d.players[3].status;
}

// Entrant 3's status as the editor holds it (the status box shows a bye first).
int heldStatusOfThree(ListingProgram &program, const char *name)
{
    const auto *editor = program.child<SpecialEditorWindow>(QString::fromLatin1(name));
    return editor != nullptr ? statusOfThree(editor->editor().records(), name) : -1;
}

// Entrant 3 (a player, or a team in the team editor) dropped in the current
// round: an edit the editor holds apart from the records, not yet saved.
void editorDropped(ListingProgram &program, const char *name)
{
    QWidget *editor = specialEditor(program, name);
    QVERIFY(editor);
    const int before = statusOfThree(program.session().data(), name);
    typeInto(editor, "Text4", QStringLiteral("3"));
    press(editor, "Command4");
    const TournamentData &d = program.session().data();
    QVERIFY(before != d.roundStatus.currentRound);
    QCOMPARE(heldStatusOfThree(program, name), d.roundStatus.currentRound);
    QCOMPARE(statusOfThree(d, name), before);
    QVERIFY(recordsUnlikeFiles(program.session()).isEmpty());
}

// The editor still open with the number typed and the drop held.
void editorStillShowsTheDrop(ListingProgram &program, const char *name)
{
    QVERIFY(program.child(QString::fromLatin1(name)));
    QCOMPARE(childOf<QLineEdit>(program, name, "Text4")->text(), QStringLiteral("3"));
    QCOMPARE(heldStatusOfThree(program, name), program.session().data().roundStatus.currentRound);
}

// The editor leaves by its Cancel: a drop it still holds (the files do not)
// is asked about (1005) and given up; one its save at the closing wrote
// leaves without a question.
void editorLeaves(ListingProgram &program, const char *name)
{
    QWidget *editor = program.child(QString::fromLatin1(name));
    QVERIFY(editor);
    const TournamentData &d = program.session().data();
    const bool saved = statusOfThree(d, name) == d.roundStatus.currentRound;
    if (!saved)
        program.prompter.expect(1005, Answer::Cancel);
    press(editor, "Command6");
    QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
    QVERIFY(program.child(QString::fromLatin1(name)) == nullptr);
    QCOMPARE(statusOfThree(program.session().data(), name) == program.session().data().roundStatus.currentRound, saved);
}

// A tournament before its first pairing: two enrolled, two pre-registered,
// sanctioned, pro flags in use.
std::function<void(const QString &)> preRegistrationsBeforePairing()
{
    return SmallSwissEvent()
        .sanctioned()
        .with([](TournamentHeader &h) { h.useProFlag = 1; })
        .player(QStringLiteral("Ann"), QStringLiteral("Lee"))
        .player(QStringLiteral("Bob"), QStringLiteral("Lee"))
        .preRegistration(QStringLiteral("Cy"), QStringLiteral("Cole"))
        .preRegistration(QStringLiteral("Di"), QStringLiteral("Dahl"))
        .written();
}

// The players window in Change pre registered, Cy Cole picked and his first
// name typed anew.
void preRegistrationPicked(ListingProgram &program)
{
    QWidget *players = playersWindow(program);
    QVERIFY(players);
    press(players, "Option6");
    auto *list2 = childOf<QListWidget>(program, "frmSpillere", "List2");
    doubleClickLine(list2, rowStarting(list2, QStringLiteral("Cy")));
    QCOMPARE(childOf<QLineEdit>(program, "frmSpillere", "Text2")->text(), QStringLiteral("Cy"));
    typeInto(players, "Text2", QStringLiteral("Cyd"));
}

void preRegistrationStaysPicked(ListingProgram &program)
{
    QVERIFY(program.child(QStringLiteral("frmSpillere")));
    QVERIFY(childOf<QRadioButton>(program, "frmSpillere", "Option6")->isChecked());
    QCOMPARE(childOf<QLineEdit>(program, "frmSpillere", "Text2")->text(), QStringLiteral("Cyd"));
    QCOMPARE(childOf<QLineEdit>(program, "frmSpillere", "Text10")->text(), QStringLiteral("Cole"));
    const auto *list2 = childOf<QListWidget>(program, "frmSpillere", "List2");
    QVERIFY(list2->currentItem() != nullptr);
    QVERIFY2(list2->currentItem()->text().startsWith(QStringLiteral("Cy")), qPrintable(list2->currentItem()->text()));
}

// The penalty window with a penalty entered for Mina Alder and picked again
// from her list, ready for Change or Delete.
void penaltyPicked(ListingProgram &program)
{
    writePlayersAsHeld(program);
    preparePenalty(program, QStringLiteral("Alder, Mina"), QStringLiteral("Tardiness"));
    press(program.child(QStringLiteral("frmWarn")), "Command1");
    doubleClickLine(childOf<QListWidget>(program, "frmWarn", "List3"), 0);
    QVERIFY(childOf<QPushButton>(program, "frmWarn", "Command4")->isEnabled());
}

void penaltyStaysPicked(ListingProgram &program)
{
    SCV_DO(penaltiesShowTheRecords(program, 1));
    QCOMPARE(childOf<QListWidget>(program, "frmWarn", "List3")->currentRow(), 0);
    QVERIFY(childOf<QPushButton>(program, "frmWarn", "Command4")->isEnabled());
}

// The event information with a city typed anew, not saved.
void cityTyped(ListingProgram &program)
{
    writePlayersAsHeld(program);
    program.run("mnu_chs");
    QWidget *info = program.child(QStringLiteral("cstaff"));
    QVERIFY(info);
    typeInto(info, "Text9", QStringLiteral("Bergen"));
}

void cityStaysTyped(ListingProgram &program)
{
    QVERIFY(program.child(QStringLiteral("cstaff")));
    QCOMPARE(childOf<QLineEdit>(program, "cstaff", "Text9")->text(), QStringLiteral("Bergen"));
}

// Setup with a name typed anew, not saved.
void setupNameTyped(ListingProgram &program)
{
    writePlayersAsHeld(program);
    program.run("mnu_su");
    QWidget *setup = program.child(QStringLiteral("frmSetup"));
    QVERIFY(setup);
    typeInto(setup, "Text3", QStringLiteral("Autumn Open"));
}

void setupNameStaysTyped(ListingProgram &program)
{
    QVERIFY(program.child(QStringLiteral("frmSetup")));
    QCOMPARE(childOf<QLineEdit>(program, "frmSetup", "Text3")->text(), QStringLiteral("Autumn Open"));
}

// The playoff bracket opened again with the lower entry of its first match
// clicked as the winner.
void winnerClicked(ListingProgram &program)
{
    writePlayersAsHeld(program);
    program.run("R_playoff");
    QWidget *bracket = program.child(QStringLiteral("frmPlayoff2"));
    QVERIFY(bracket);
    press(bracket, "C2");
    QCOMPARE(childOf<QPushButton>(program, "frmPlayoff2", "C17")->text(),
             childOf<QPushButton>(program, "frmPlayoff2", "C2")->text());
}

void winnerStaysClicked(ListingProgram &program)
{
    QVERIFY(program.child(QStringLiteral("frmPlayoff2")));
    QCOMPARE(childOf<QPushButton>(program, "frmPlayoff2", "C17")->text(),
             childOf<QPushButton>(program, "frmPlayoff2", "C2")->text());
}

// A window that holds the organiser's work, as he left it.
struct HeldWork
{
    const char *name;
    // The tournament: a fixture of tests/data/listings, as adjusted, or
    // what build writes.
    const char *fixture;
    std::function<void(TournamentData &)> adjust;
    std::function<void(const QString &)> build;
    // Opens the window and works in it (real input).
    std::function<void(ListingProgram &)> prepare;
    // The window (its form's object name) and, after a refusal that kept
    // it, what it still holds.
    const char *window;
    std::function<void(ListingProgram &)> stays;
    // After a closing stopped: how the window is left (after stays).
    std::function<void(ListingProgram &)> letGo = {};
    // What the window asks before it lets a closing go, with its answer.
    QList<QPair<int, Answer>> asked = {};
    // The window holds work the files do not (an edit, a grid not saved):
    // after a closing refused, it is in front whatever window the command
    // was given from.
    bool unsavedWork = false;
};

enum class Way { Closes, Unloads };

// A command that closes or unloads the windows.
struct Closing
{
    const char *name;
    Way way;
    // What the command needs beside the window (the reporting window of a
    // held command), opened after it.
    std::function<void(ListingProgram &)> beside;
    std::function<void(ListingProgram &)> act;
    QList<QPair<int, Answer>> asked = {};
    QList<int> toldWhenSaved = {};
    QStringList toldAnyway = {};
    QList<QPair<QString, int>> notRefused = {};
    // Where a refusal leaves the organiser, given the window he worked in
    // (its form's object name): the window the command ended in, empty
    // where his input ran the command; none: always there.
    std::function<QString(const ListingProgram &, const QString &window)> windowAfterRefusal = {};
};

// Internet Upload, and while the program waits for the server's answer the
// command given (held until the upload has ended); then the program's event
// loop, where the held command runs.
std::function<void(ListingProgram &)> heldWhileUploading(const char *command)
{
    return [command](ListingProgram &program) {
        program.uploader.whileAnswerWaits = [&program, command] {
            program.uploader.whileAnswerWaits = {};
            program.run(command);
        };
        press(program.child(QStringLiteral("frmZRLFile")), "Command1");
        settleEvents();
    };
}

// Whether the refusal told says that nothing has been changed: no write of
// the command reached the disk.
bool toldNothingChanged(const ListingProgram &program)
{
    for (const ScriptedPrompter::Shown &shown : program.prompter.shown()) {
        if (shown.text.contains(QLatin1String("Nothing has been changed")))
            return true;
    }
    return false;
}

const QList<Closing> &closings()
{
    // The upload's own writes (the header with the number sent, the upload
    // log and the tournament's log) are walked by the upload's rows.
    const QList<QPair<QString, int>> uploadsOwn = {
        {QStringLiteral("fast.dat"), 1}, {QStringLiteral("UploadLog"), 1}, {QStringLiteral("log.dat"), 1}};
    // The report's closing message counts the playoff's matches as the
    // bracket holds them (one fewer with its first winner clicked anew).
    const QStringList uploadTells = {UploadMessages::heldUntilAnswered(false),
                                     QStringLiteral("21 matches reported + 3 byes"),
                                     QStringLiteral("20 matches reported + 3 byes")};
    static const QList<Closing> table = {
        {"Exit", Way::Closes, {}, [](ListingProgram &program) { program.run("mnu_exit"); }},
        {"Close Tournament", Way::Closes, {}, [](ListingProgram &program) { program.run("mnu_q"); }},
        {"The main window's close box", Way::Closes, {}, [](ListingProgram &program) { program.main().close(); }},
        {"Exit held while an upload waits",
         Way::Closes,
         reportWindowReady,
         heldWhileUploading("mnu_exit"),
         {{236, Answer::Ok}, {0, Answer::Ok}},
         {},
         uploadTells,
         uploadsOwn},
        {"Close Tournament held while an upload waits",
         Way::Closes,
         reportWindowReady,
         heldWhileUploading("mnu_q"),
         {{236, Answer::Ok}, {0, Answer::Ok}},
         {},
         uploadTells,
         uploadsOwn},
        // Every window goes first; the players window shows the flags set.
        // A window whose own save was refused first stays, and the command
        // stops there; refused later, it ends in the players window. The
        // players window itself goes (it has nothing to write) and, with
        // nothing imported, comes back as it was.
        {"Update Pro Flags by File",
         Way::Unloads,
         {},
         [](ListingProgram &program) {
             program.prompter.answerFileWhenever(writeText(program, "pro.txt", member(1)));
             program.run("mnu_upr");
         },
         {{964, Answer::No}},
         {598},
         {},
         {},
         [](const ListingProgram &program, const QString &window) {
             const bool stayed = window != QLatin1String("frmSpillere") && program.child(window) != nullptr &&
                                 toldNothingChanged(program);
             return stayed ? QString() : QStringLiteral("frmSpillere");
         }},
        // The round paired next: a current round with results is deleted
        // first (asked), and paired again (asked). Refused once the window
        // went (its own save on disk), it ends at the status panel.
        {"Pairing (F7)",
         Way::Unloads,
         {},
         [](ListingProgram &program) { program.run("the_draw"); },
         {{6, Answer::Ok}, {12, Answer::Ok}, {1354, Answer::Yes}},
         {},
         {},
         {},
         [](const ListingProgram &program, const QString &window) {
             return program.child(window) != nullptr ? QString() : QStringLiteral("Status");
         }},
        // Setup's name order, which rewrites every name at once.
        {"Setup's name-order toggle", Way::Unloads,
         [](ListingProgram &program) {
             program.run("mnu_su");
             QVERIFY(program.child(QStringLiteral("frmSetup")));
         },
         [](ListingProgram &program) { press(program.child(QStringLiteral("frmSetup")), "FullNameToggle"); }},
        // Setup's point conversion in round 1, which deletes the round's
        // results once asked (and tells so) before the scoring changes.
        {"Setup's point-conversion toggle",
         Way::Unloads,
         [](ListingProgram &program) {
             program.run("mnu_su");
             QVERIFY(program.child(QStringLiteral("frmSetup")));
         },
         [](ListingProgram &program) { press(program.child(QStringLiteral("frmSetup")), "PCToggle"); },
         {{3, Answer::Ok}},
         {302}},
        // The local players list's Byes for Ann Lee.
        {"Local Players' Byes",
         Way::Unloads,
         [](ListingProgram &program) { QVERIFY(localPlayers(program, {member(1) + QStringLiteral("\tAnn\tLee\t1")})); },
         [](ListingProgram &program) { press(program.child(QStringLiteral("frmLocal2")), "Command16"); },
         {{518, Answer::Yes}},
         {1641}},
    };
    return table;
}

// The windows, each with the commands that close or unload it. Left out:
// - what the walk over the saving commands walks already: Exit and Close
//   Tournament with the results window, the judges window and the window of
//   pairing on enrollment;
// - Pairing with the players window before the first pairing: the window,
//   which writes nothing as it goes, is unloaded and the pairing window
//   opens, writing nothing either;
// - a command that leaves the window open: Pairing, Setup's toggles and
//   Local Players' Byes unload only the players window and the results
//   windows (Setup's point conversion only in round 1, where it is walked;
//   Pairing refuses while round 1 of pairing on enrollment is played);
// - held commands where the upload cannot wait beside the window: it needs
//   every round completed, while a results window holds a result only in a
//   round not completed, pairing on enrollment only before round 1 has
//   ended, and pre-registrations and a new team change only before the
//   first pairing;
// - the Special Team Editor with the held commands and Update Pro Flags by
//   File: it asks and saves or gives its edit up as the Special Editor
//   does, walked with them; the new-team form with Update Pro Flags by File,
//   whose team is not yet among the players the file flags.
struct Walked
{
    HeldWork work;
    QList<const char *> closings;
};

const QList<Walked> &walked()
{
    static const QList<Walked> table = {
        // The editors ask about their edit before any window closes (1005):
        // Cancel lets it go with the editor, OK saves it first (asking about
        // the entrant the drop left unpaired), its own refusal stopping the
        // closing; a closing that stops leaves the edit held.
        {{"the Special Editor holding an edit given up",
          "standings",
          reportableWithProFlags,
          {},
          [](ListingProgram &program) {
              writePlayersAsHeld(program);
              editorDropped(program, "premier");
          },
          "premier",
          [](ListingProgram &program) { editorStillShowsTheDrop(program, "premier"); },
          [](ListingProgram &program) { editorLeaves(program, "premier"); },
          {{1005, Answer::Cancel}},
          true},
         {"Exit", "Close Tournament", "The main window's close box", "Exit held while an upload waits",
          "Close Tournament held while an upload waits", "Update Pro Flags by File"}},
        {{"the Special Editor holding an edit saved",
          "standings",
          reportableWithProFlags,
          {},
          [](ListingProgram &program) {
              writePlayersAsHeld(program);
              editorDropped(program, "premier");
          },
          "premier",
          [](ListingProgram &program) { editorStillShowsTheDrop(program, "premier"); },
          [](ListingProgram &program) { editorLeaves(program, "premier"); },
          {{1005, Answer::Ok}, {1142, Answer::Ok}}},
         {"Exit", "Close Tournament", "The main window's close box", "Update Pro Flags by File"}},
        {{"the Special Team Editor holding an edit given up",
          "team",
          {},
          {},
          [](ListingProgram &program) {
              writePlayersAsHeld(program);
              editorDropped(program, "premiert");
          },
          "premiert",
          [](ListingProgram &program) { editorStillShowsTheDrop(program, "premiert"); },
          [](ListingProgram &program) { editorLeaves(program, "premiert"); },
          {{1005, Answer::Cancel}},
          true},
         {"Exit", "Close Tournament", "The main window's close box"}},
        {{"the Special Team Editor holding an edit saved",
          "team",
          {},
          {},
          [](ListingProgram &program) {
              writePlayersAsHeld(program);
              editorDropped(program, "premiert");
          },
          "premiert",
          [](ListingProgram &program) { editorStillShowsTheDrop(program, "premiert"); },
          [](ListingProgram &program) { editorLeaves(program, "premiert"); },
          {{1005, Answer::Ok}, {1142, Answer::Ok}}},
         {"Close Tournament"}},
        {{"the results window holding an entered result",
          "swiss-in-progress",
          [](TournamentData &d) { d.header.useProFlag = 1; },
          {},
          resultEntered,
          "frmResult",
          resultStaysEntered},
         {"The main window's close box", "Update Pro Flags by File", "Pairing (F7)"}},
        {{"the results window holding a result of round 1",
          "",
          {},
          roundOneOfFour(),
          firstResultEntered,
          "frmResult",
          resultStaysEntered},
         {"Setup's point-conversion toggle"}},
        {{"the results window of pairing on enrollment",
          "",
          {},
          enrollmentInRoundOne([](TournamentHeader &h) { h.useProFlag = 1; }),
          enrollmentResultEntered,
          "frmResult2",
          enrollmentResultStays},
         {"The main window's close box", "Update Pro Flags by File"}},
        {{"the judges window with a head judge typed",
          "standings",
          reportableWithProFlags,
          {},
          headJudgeTyped,
          "frmJudge2",
          headJudgeStaysTyped,
          {},
          {},
          true},
         {"The main window's close box", "Exit held while an upload waits",
          "Close Tournament held while an upload waits", "Update Pro Flags by File"}},
        {{"the players window with a pre-registration picked",
          "",
          {},
          preRegistrationsBeforePairing(),
          preRegistrationPicked,
          "frmSpillere",
          preRegistrationStaysPicked,
          {},
          {{709, Answer::Ok}}},
         {"Exit", "Close Tournament", "The main window's close box", "Update Pro Flags by File",
          "Setup's name-order toggle", "Local Players' Byes"}},
        // The new-team form's team is asked about first (1005), and given up.
        {{"the new-team form with a team typed",
          "team",
          beforeTheFirstPairing,
          {},
          newTeamTypedIn,
          "frmTeam3",
          newTeamStaysTyped,
          {},
          {{1005, Answer::Cancel}, {723, Answer::Ok}}},
         {"Exit", "Close Tournament", "The main window's close box"}},
        {{"the penalty window with a penalty picked",
          "standings",
          reportableWithProFlags,
          {},
          penaltyPicked,
          "frmWarn",
          penaltyStaysPicked},
         {"Exit", "Close Tournament", "The main window's close box", "Exit held while an upload waits",
          "Close Tournament held while an upload waits", "Update Pro Flags by File"}},
        {{"the event information with a city typed",
          "standings",
          reportableWithProFlags,
          {},
          cityTyped,
          "cstaff",
          cityStaysTyped,
          {},
          {{1005, Answer::Ok}}},
         {"Exit", "Close Tournament", "The main window's close box", "Exit held while an upload waits",
          "Close Tournament held while an upload waits", "Update Pro Flags by File"}},
        // Asked, Setup lets its work go with the closing; a closing not done
        // keeps it. (Its save at a closing is tested with the other header
        // windows; a closing held while an upload waits is the same closing,
        // walked with the event information.)
        {{"Setup with a name typed",
          "standings",
          reportableWithProFlags,
          {},
          setupNameTyped,
          "frmSetup",
          setupNameStaysTyped,
          {},
          {{1005, Answer::Cancel}}},
         {"Exit", "Close Tournament", "The main window's close box", "Update Pro Flags by File"}},
        {{"the playoff bracket with a winner clicked",
          "standings",
          reportableWithProFlags,
          {},
          winnerClicked,
          "frmPlayoff2",
          winnerStaysClicked},
         {"Exit", "Close Tournament", "The main window's close box", "Exit held while an upload waits",
          "Close Tournament held while an upload waits", "Update Pro Flags by File"}},
    };
    return table;
}

// After a closing refused and not done anyway (No): asked at most once
// whether to close anyway, the tournament and the program open, the window
// still holding what was typed; the status panel shows what the files hold.
void closingStopped(ListingProgram &program, const HeldWork &work)
{
    QVERIFY(program.session().isOpen());
    QVERIFY(program.main().isVisible());
    int asked = 0;
    for (const ScriptedPrompter::Shown &shown : program.prompter.shown())
        asked += shown.text.contains(QLatin1String("Close it anyway?")) ? 1 : 0;
    QVERIFY2(asked <= 1, qPrintable(QStringLiteral("asked %1 times whether to close anyway").arg(asked)));
    QVERIFY2(program.child(QString::fromLatin1(work.window)), work.window);
    SCV_DO(work.stays(program));
    if (work.letGo)
        SCV_DO(work.letGo(program));
    statusPanelShowsTheFiles(program);
}

// After an unloading command refused before anything reached the disk, the
// window, still open, holds what was typed. Once a part stood, the window
// went with its work in the files (the command may show it anew).
void unloadingStopped(ListingProgram &program, const HeldWork &work)
{
    QVERIFY(program.session().isOpen());
    if (toldNothingChanged(program) && program.child(QString::fromLatin1(work.window)) != nullptr)
        SCV_DO(work.stays(program));
}

// The files as the next opening reads them: the tournament opens asking
// nothing, and holds what the files hold.
void reopensAsTheFiles(ListingProgram &program)
{
    const std::unique_ptr<ListingProgram> reopened = reopenedCopy(program);
    QVERIFY(reopened->isOpen());
    // Read with the organiser's settings of the program that reopens them.
    const std::optional<TournamentData> files = recordsOnDisk(reopened->session());
    QVERIFY(files);
    QVERIFY2(reopened->prompter.verify(), qPrintable(reopened->problems()));
    QVERIFY(recordsUnlikeFiles(reopened->session()).isEmpty());
    QCOMPARE(reopened->session().data().playerCount(), files->playerCount());
    QVERIFY(reopened->session().data().players == files->players);
}

WalkCommand rowOf(const HeldWork &work, const Closing &closing)
{
    // The table's rows live as long as the test.
    static std::list<std::string> names;
    names.push_back(std::string(closing.name) + " with " + work.name);
    WalkCommand row{
        names.back().c_str(),
        work.fixture,
        [work, closing](ListingProgram &program) {
            SCV_DO(work.prepare(program));
            if (closing.beside)
                SCV_DO(closing.beside(program));
        },
        closing.act,
        closing.asked,
        closing.toldWhenSaved,
        [work, closing](ListingProgram &program) {
            if (closing.way == Way::Closes)
                SCV_DO(closingStopped(program, work));
            else
                SCV_DO(unloadingStopped(program, work));
            reopensAsTheFiles(program);
        },
        work.build,
        closing.toldAnyway,
        work.adjust,
    };
    row.asked << work.asked;
    row.notRefused = closing.notRefused;
    // A closing writes only what changed: with the window's work left to the
    // window, it may have nothing to write.
    row.writesOnlyChanges = closing.way == Way::Closes;
    if (closing.windowAfterRefusal)
        row.windowAfterRefusal = [closing, window = QString::fromLatin1(work.window)](const ListingProgram &program) {
            return closing.windowAfterRefusal(program, window);
        };
    // A closing given from the window beside (the report window, whose
    // upload the command waited for) leaves the organiser at the work the
    // refusal left unsaved, not where the next Enter would upload again.
    if (closing.way == Way::Closes && closing.beside && work.unsavedWork)
        row.windowAfterRefusal = [window = QString::fromLatin1(work.window)](const ListingProgram &) { return window; };
    return row;
}

const QList<WalkCommand> &commands()
{
    static const QList<WalkCommand> table = [] {
        QList<WalkCommand> rows;
        for (const Walked &walkedWindow : walked()) {
            for (const char *closing : walkedWindow.closings)
                rows.append(rowOf(walkedWindow.work, rowNamed(closings(), closing)));
        }
        return rows;
    }();
    return table;
}

} // namespace

class RefusalWalkClosingTest : public QObject
{
    Q_OBJECT

private slots:
    void eachFileRefusedInTurn_data() { addWalkRows(commands()); }
    void eachFileRefusedInTurn() { walkCurrentRow(commands()); }

    // The judges window holds a head judge typed; the report window beside
    // it uploads, and Exit given while the answer waits is held until it
    // has come. The closing's header is refused and the organiser keeps the
    // tournament (No): the judges window is in front with the focus in its
    // editor, so that his next Enter enters the head judge's name and does
    // not upload the report again.
    void aRefusedHeldExitLeavesTheJudgesInFront()
    {
        WalkCommand scene{"judges beside the report", "standings", {}, {}, {}, {}, {}};
        scene.adjust = reportableWithProFlags;
        const std::unique_ptr<ListingProgram> program = programFor(scene);
        SCV_DO(headJudgeTyped(*program));
        SCV_DO(reportWindowReady(*program));
        program->prompter.answerWhenever(236, Answer::Ok).answerWhenever(0, Answer::No);
        AtomicFileWriter::setStepSeam([writes = 0](AtomicFileWriter::Step step, const QString &path) mutable {
            if (!QFileInfo(path).fileName().startsWith(QLatin1String("LISTfast.dat")))
                return 0;
            if (step == AtomicFileWriter::Step::Create)
                ++writes;
            // Any header write from here on is refused: the upload writes none
            // when its number is unchanged, so the first is the closing's.
            return step == AtomicFileWriter::Step::Write && writes >= 1 ? ENOSPC : 0;
        });
        SCV_DO(heldWhileUploading("mnu_exit")(*program));
        AtomicFileWriter::setStepSeam({});
        QVERIFY2(program->prompter.verify(), qPrintable(program->problems()));
        QVERIFY(program->session().isOpen());
        QCOMPARE(program->uploader.posts.size(), qsizetype(1));
        QCOMPARE(inFront(*program), QStringLiteral("frmJudge2 / Text2"));
        SCV_DO(headJudgeStaysTyped(*program));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settleEvents();
        QCOMPARE(program->uploader.posts.size(), qsizetype(1));
        QCOMPARE(childOf<QTableWidget>(*program, "frmJudge2", "Grid1")->item(0, 1)->text(),
                 QStringLiteral("Hedda Head L3"));
    }

    // The Special Editor gives up its edit (Cancel declined, or set aside
    // for a closing the disk refused and given back, then Cancel declined)
    // after the judges window saved a head judge while the editor was open:
    // the records keep the head judge the files hold, and the closing that
    // follows keeps it too. The closing writes only what changed: refused,
    // it is refused at the judges' own save, and the judges window, which
    // stays with its grid, saves it once the disk takes it.
    void anEditGivenUpKeepsWhatTheJudgesWindowSaved_data()
    {
        QTest::addColumn<bool>("closingRefused");
        QTest::newRow("Cancel declined") << false;
        QTest::newRow("Exit refused at the judges' save, the judges saved, then Cancel declined") << true;
    }
    void anEditGivenUpKeepsWhatTheJudgesWindowSaved()
    {
        QFETCH(bool, closingRefused);
        ListingProgram program(QStringLiteral("standings"));
        SCV_DO(writePlayersAsHeld(program));
        SCV_DO(editorDropped(program, "premier"));
        // The judges window opened beside the editor, a head judge typed.
        SCV_DO(typeHeadJudge(program));
        const QString headJudge = QStringLiteral("Hedda Head L3");
        if (closingRefused) {
            // The judges go into the header with their own save as the
            // closing begins; the disk refuses it.
            program.prompter.expect(1005, Answer::Cancel).expect(0, Answer::No);
            AtomicFileWriter::setStepSeam([](AtomicFileWriter::Step step, const QString &path) {
                return step == AtomicFileWriter::Step::Write &&
                               QFileInfo(path).fileName().startsWith(QLatin1String("LISTfast.dat"))
                           ? ENOSPC
                           : 0;
            });
            program.run("mnu_exit");
            AtomicFileWriter::setStepSeam({});
            QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
            QVERIFY(program.session().isOpen());
            QVERIFY(program.child(QStringLiteral("frmJudge2")));
            settleEvents();
            program.prompter.reset();
        }
        press(program.child(QStringLiteral("frmJudge2")), "cmdSave");
        QVERIFY(program.child(QStringLiteral("frmJudge2")) == nullptr);
        settleEvents();
        QCOMPARE(recordsOnDisk(program.session())->header.headJudgeName, headJudge);
        program.prompter.reset();
        SCV_DO(editorStillShowsTheDrop(program, "premier"));
        SCV_DO(editorLeaves(program, "premier"));
        QCOMPARE(program.session().data().header.headJudgeName, headJudge);
        QCOMPARE(recordsUnlikeFiles(program.session()), QStringList());
        const std::unique_ptr<ListingProgram> reopened = reopenedCopy(program);
        program.prompter.reset();
        program.run("mnu_q");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QVERIFY(!program.session().isOpen());
        QCOMPARE(reopened->session().data().header.headJudgeName, headJudge);
        program.assembly->lifecycle().openTournament(QStringLiteral("LIST"));
        QVERIFY(program.session().isOpen());
        QCOMPARE(program.session().data().header.headJudgeName, headJudge);
    }
};

SCV_WINDOW_TEST_MAIN(RefusalWalkClosingTest)
#include "RefusalWalkClosingTest.moc"
