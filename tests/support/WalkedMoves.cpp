/*
 * Builds the list of moves that a test walk makes in a running ListingProgram, and turns that list
 * into Qt Test rows and checks. Moves written out by hand come first, followed by moves derived
 * from the table of walked windows. A move is a lambda or helper that drives the program's menus
 * and windows, stored with the stages it fits, the answers to the questions it raises and patterns
 * for the references it may change. addMoveRows writes a stage and an index into the list for a
 * move the stage offers; walkMoveRow reads them back and walks that move past the windows holding
 * work. The remaining checks fail when a menu command, a window or a record kind is left out of
 * the tables.
 */
#include "support/WalkedMoves.h"

#include "support/ReferencesByWho.h"
#include "support/WalkMoveSteps.h"
#include "support/WalkRegistry.h"
#include "support/WalkSteps.h"
#include "support/WalkedWindows.h"
#include "windows/endtoend/WalkScenes.h"

#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace scv::test {

namespace {

using namespace endtoend;

// Finds a stage by its exact name. A name with no match ends the whole test program through
// qFatal, so callers need no null check and a misspelled stage cannot pass as an empty walk. The
// reference returned points into what moveStages() hands out, so that list must outlive the call.
const WalkStage &moveStageNamed(const QString &name)
{
    for (const WalkStage &stage : moveStages()) {
        if (name == QLatin1String(stage.name))
            return stage;
    }
    qFatal("no stage named %s", qPrintable(name));
}

// ---------------------------------------------------------------- the moves described here

// F7's questions: the results entered (6), the round's deletion (12),
// whether to pair it anew (1354), and what the pairing window tells.
Asked f7Asked(Answer deletion, Answer pairAnew)
{
    // 1461: the round deleted and left unpaired, the one before it current;
    // 837: a draft too small to pair.
    // The deletion is asked by 6 where the round holds results, else by 12.
    return {{6, deletion},     {12, deletion},     {1354, pairAnew}, {825, Answer::Ok},
            {718, Answer::Ok}, {1461, Answer::Ok}, {837, Answer::Ok}};
}

// The answers for Ordered Pairing, shared by the moves that pair through it and added to F7's
// answers where both commands run in one move. Of these, 742 is the one answered with Cancel and
// 150 the one answered with Yes.
Asked orderedPairingAsked()
{
    return {{153, Answer::Ok}, {134, Answer::Ok},     {150, Answer::Yes},
            {68, Answer::Ok},  {742, Answer::Cancel}, {118, Answer::Ok}};
}

// The references a move that pairs the round anew (or deletes it) changes:
// the round's pairs and schedules, in a team event its team matches, the
// backup it keeps, the pods a new pairing seats.
QStringList roundPairedAnew()
{
    // The patterns are anchored at the front and {round} stands for a round number. The [ :] after
    // it ends the number: with 1 in its place, "match round 1 " and "match round 1:" fit but
    // "match round 12 " does not, so changes in another round are not excused.
    return {QStringLiteral("^(match|schedule|team match|team schedule) round {round}[ :]"), QStringLiteral("^backup"),
            QStringLiteral("^pod ")};
}

// Who sits at each table of the current round, by number.
QList<std::pair<int, int>> seatedPairs(const TournamentData &d)
{
    // The pairs come in table order and player A stays first, so comparing two of these lists is
    // strict: (3, 7) and (7, 3) differ, and so do the same two pairs at swapped tables.
    QList<std::pair<int, int>> pairs;
    const int round = d.roundStatus.currentRound;
    // Rounds and tables count from 1. The round's bounds stand in the loop condition, so with no
    // current round (0), or one beyond the rounds held, the loop ends before its first read and
    // the list is empty.
    for (int t = 1; round >= 1 && round <= d.matches.roundCount() && t <= d.matches.tableCount(); ++t) {
        // An unused table adds nothing, so a position in the list is not a table number: with
        // table 1 unused, the pair of table 2 stands first.
        if (d.matches.isUsed(round, t))
            pairs << std::pair{d.matches.value(round, MatchTable::PlayerA, t),
                               d.matches.value(round, MatchTable::PlayerB, t)};
    }
    return pairs;
}

// Moves that delete, remake or change the pairing of the round. In these lambdas false means that
// the stage does not offer the move, while true means that it was made, or was declined at its
// question where .declined is set.
QList<WalkMove> pairingMoves()
{
    QList<WalkMove> m;
    const QStringList f7Forms = {QStringLiteral("frmRunde"), QStringLiteral("frmRunde3")};
    // F7 agreed to delete the round, and told not to pair it anew: the
    // round being played is gone, the one before it is the current round.
    m << WalkMove{.name = "F7 deletes the round and leaves it unpaired",
                  .stages = {RoundBeingPlayed, Pods, "single elimination", "two-role scoring"},
                  .forms = f7Forms,
                  .move =
                      [](ListingProgram &p) {
                          // Read before the command runs, because the command itself changes it.
                          // If round 3 is deleted, the current round falls to 2 and 2 < 3 gives
                          // true; if F7 pairs without deleting, the number does not fall and the
                          // result is false.
                          const int round = p.session().data().roundStatus.currentRound;
                          if (!choose(p, "the_draw"))
                              return false;
                          // Both of F7's windows are closed by name, whichever of the two came up,
                          // so that none stays open after the move.
                          closeIfOpen(p, "frmRunde");
                          closeIfOpen(p, "frmRunde3");
                          // Where F7 pairs at once, without deleting the round
                          // (single elimination), the stage does not offer it.
                          return p.session().data().roundStatus.currentRound < round;
                      },
                  .asked = f7Asked(Answer::Ok, Answer::No),
                  .command = "the_draw",
                  .changes = roundPairedAnew()};
    // The same declined at its first question: nothing changes, and the work
    // is applied after it.
    m << WalkMove{.name = "F7 declined at the round's deletion",
                  .stages = {RoundBeingPlayed, Pods},
                  .forms = f7Forms,
                  .move =
                      [](ListingProgram &p) {
                          // Being able to choose the command is enough here. The Cancel given to 6
                          // and 12 does the declining, and .declined together with the missing
                          // .changes says that no reference may differ afterwards.
                          if (!choose(p, "the_draw"))
                              return false;
                          closeIfOpen(p, "frmRunde");
                          return true;
                      },
                  .asked = f7Asked(Answer::Cancel, Answer::No),
                  .command = "the_draw",
                  .declined = true};
    // F7 pairing the round anew under another seed (the pairing's seed is
    // the clock's), so that other pairs sit at the tables than before; a
    // pairing that seats the same pairs again under every seed tried could
    // not show whether work follows its pair.
    // (Draft pods pair by seat within each pod: no seed gives other pairs.)
    m << WalkMove{.name = "F7 pairs the round anew into another pairing",
                  .stages = {RoundBeingPlayed},
                  .forms = f7Forms,
                  .move =
                      [](ListingProgram &p) {
                          // Taken once, ahead of the loop, so every try is compared with the
                          // pairing the round had at the start and not with the try before it.
                          const QList<std::pair<int, int>> before = seatedPairs(p.session().data());
                          for (int day = 1; day <= 8; ++day) {
                              // The steps add up, since each starts from the clock as the last one
                              // left it: the first try is 1 day and 37 s on, the second 2 days and
                              // 111 s, the eighth 8 days and 1332 s. No two tries therefore share
                              // a clock value, and so none repeats a seed by repeating the time.
                              p.clock.set(p.clock.now().addDays(1).addSecs(day * 37));
                              // The clock has to be set before this call, as the pairing takes its
                              // seed from it. A false ends the move as not offered, with no
                              // further seeds tried.
                              if (!pairByF7(p))
                                  return false;
                              if (seatedPairs(p.session().data()) != before)
                                  return true;
                          }
                          // qFail marks the test as failed but does not leave the function. True
                          // is returned after it because false would read as a stage that does not
                          // offer the move; walkMoveRow looks for the recorded failure once the
                          // walk is back.
                          QTest::qFail("F7 seated the same pairs again under every seed tried", __FILE__, __LINE__);
                          return true;
                      },
                  .asked = f7Asked(Answer::Ok, Answer::Yes),
                  .command = "the_draw",
                  .changes = roundPairedAnew()};
    // The round deleted by F7, left unpaired, and paired by hand in Ordered
    // Pairing into pairs the Swiss pairing would not make.
    m << WalkMove{.name = "F7 deletes the round and Ordered Pairing pairs it by hand",
                  .stages = {RoundBeingPlayed},
                  .forms = f7Forms + QStringList{QStringLiteral("freepair2")},
                  .move =
                      [](ListingProgram &p) {
                          // Two commands make up this move, and the order matters: the No to 1354
                          // leaves the round without a pairing, and pairRoundByHand then fills it.
                          // The answers of both are joined in .asked, while .command names F7
                          // alone, so F7's menu item decides whether a stage offers the move.
                          if (!choose(p, "the_draw"))
                              return false;
                          closeIfOpen(p, "frmRunde");
                          pairRoundByHand(p);
                          return true;
                      },
                  .asked = f7Asked(Answer::Ok, Answer::No) + orderedPairingAsked(),
                  .command = "the_draw",
                  .changes = roundPairedAnew()};
    // The pairing method changed while the round is played: its pairing
    // deleted (asked), the pods made or dropped.
    const Asked methodAsked = {{846, Answer::Ok}, {848, Answer::Ok}, {849, Answer::Ok},
                               {9, Answer::Ok},   {917, Answer::Ok}, {850, Answer::Ok}};
    // The command does its work through questions and no window is listed in .forms, so there is
    // nothing to close and the result of choose is the result of the move.
    m << WalkMove{.name = "Change to Draft Pods while the round is played",
                  .stages = {RoundBeingPlayed},
                  .move = [](ListingProgram &p) { return choose(p, "mnu_chtord"); },
                  .asked = methodAsked,
                  .command = "mnu_chtord",
                  .changes = roundPairedAnew()};
    // Pod Management's new pods saved: the pods made anew (asked), and with
    // a round being played its pairing deleted first.
    m << WalkMove{.name = "Pod Management makes new pods and saves them",
                  .stages = {Pods, DraftBefore},
                  .forms = {QStringLiteral("frmFreepod")},
                  .move =
                      [](ListingProgram &p) {
                          if (!choose(p, "mnu_freepod"))
                              return false;
                          QWidget *pods = formNamed(p, "frmFreepod");
                          // The window may not come up, or may come up with the button out of use.
                          // Either way the stage does not offer the move, and the window is closed
                          // first so that it does not stay open behind the result.
                          if (pods == nullptr || !offered(pods, "Command6")) {
                              closeIfOpen(p, "frmFreepod");
                              return false;
                          }
                          // New pods are made first and saved second. Pressed the other way round,
                          // the save would come before there was anything new to save.
                          press(pods, "Command6");
                          press(pods, "Command1");
                          settleEvents();
                          closeIfOpen(p, "frmFreepod");
                          return true;
                      },
                  .asked = {{1530, Answer::Ok},
                            {908, Answer::Ok},
                            {903, Answer::Ok},
                            {904, Answer::No},
                            {118, Answer::Ok},
                            {879, Answer::Ok}},
                  .command = "mnu_freepod",
                  .changes = roundPairedAnew()};
    // Pod Pairings Control pairs pod 1 anew.
    m << WalkMove{.name = "Pod Pairings Control pairs pod 1 anew",
                  .stages = {Pods},
                  .forms = {QStringLiteral("frmPbyPod")},
                  .move =
                      [](ListingProgram &p) {
                          if (!choose(p, "mnu_pbyp"))
                              return false;
                          QWidget *control = formNamed(p, "frmPbyPod");
                          // Checked before anything is typed or the clock is moved, so a stage
                          // that cannot pair a pod here is left with its clock unchanged.
                          if (control == nullptr || !offered(control, "Command1")) {
                              closeIfOpen(p, "frmPbyPod");
                              return false;
                          }
                          // The pod's pairing drawn under another seed (the
                          // clock's); where the pod pairs by seat whatever the
                          // seed, the same pairs again are no move.
                          const QList<std::pair<int, int>> before = seatedPairs(p.session().data());
                          // One new seed is tried, unlike F7's move, which goes through up to
                          // eight. The clock must move before Command1 is pressed, since the
                          // pairing is drawn at that press.
                          p.clock.set(p.clock.now().addDays(1));
                          typeInto(control, "Text1", QStringLiteral("1"));
                          press(control, "Command1");
                          settleEvents();
                          closeIfOpen(p, "frmPbyPod");
                          // The same pairs again give false, so the stage counts as not offering
                          // the move. F7's move fails the test in that case; here a pod that pairs
                          // by seat is an expected outcome.
                          return seatedPairs(p.session().data()) != before;
                      },
                  .command = "mnu_pbyp",
                  .changes = roundPairedAnew()};
    // The copy still holds {849, Ok}, and the Cancel is put in front of it, so 849 stands in the
    // list twice. The decline works as long as the first entry for a number is the one used;
    // appended instead, the Cancel would stand behind the Ok.
    Asked declinedAsked = methodAsked;
    declinedAsked.prepend({849, Answer::Cancel});
    m << WalkMove{.name = "Change to Draft Pods declined at its question",
                  .stages = {RoundBeingPlayed},
                  .move = [](ListingProgram &p) { return choose(p, "mnu_chtord"); },
                  .asked = declinedAsked,
                  .command = "mnu_chtord",
                  .declined = true};
    // The way back from pods to Swiss. It shares the answers of the change to pods, and starts at
    // the one stage of these where pods already exist.
    m << WalkMove{.name = "Change to Swiss while the round is played",
                  .stages = {Pods},
                  .move = [](ListingProgram &p) { return choose(p, "mnu_chtosw"); },
                  .asked = methodAsked,
                  .command = "mnu_chtosw",
                  .changes = roundPairedAnew()};
    return m;
}

// A command of the team window on the team window opened (its step), the
// window left by Esc after it.
std::function<bool(ListingProgram &)> inTeamWindow(const std::function<bool(ListingProgram &, QWidget *)> &step)
{
    // The step is captured by value because the returned function is stored in the list of moves
    // and runs long after this call has ended; a captured reference would dangle by then.
    return [step](ListingProgram &p) {
        QWidget *teams = teamWindowOpened(p);
        if (teams == nullptr)
            return false;
        // The step's result is kept and not returned at once, so that the window is closed even
        // when the step finds its line or button missing. Closing is also what raises the
        // questions of leaving, which is why the moves built on this add the leaving answers to
        // their own.
        const bool offeredHere = step(p, teams);
        settleEvents();
        closeIfOpen(p, "frmTeam3");
        return offeredHere;
    };
}

// Moves made in the team window, each wrapped by inTeamWindow, so a step deals only with its own
// clicks. A step returns false as soon as the line or button it needs is not there.
QList<WalkMove> teamMoves()
{
    QList<WalkMove> m;
    const QStringList forms = {QStringLiteral("frmTeam3"), QStringLiteral("frmTeamN")};
    // Leaving the team window asks about the free players (905) and tells of
    // a team not complete (723).
    const Asked leaving = {{905, Answer::Ok}, {723, Answer::Ok}};
    m << WalkMove{.name = "the team window moves team 2 to the pre-registrations",
                  .stages = {TeamsBefore, TeamsNamed},
                  .forms = forms,
                  .move = inTeamWindow([](ListingProgram &, QWidget *teams) {
                      // The line is clicked before the button is looked at, and the || keeps that
                      // order: the question is whether Command15 can be used with team 2 picked.
                      // The blank in "2 " ends the number, so the front of a line for team 20 does
                      // not fit.
                      if (!clickTeamLine(teams, "List1", QStringLiteral("2 "), 0, true) || !offered(teams, "Command15"))
                          return false;
                      press(teams, "Command15");
                      return true;
                  }),
                  .asked = Asked{{1721, Answer::Ok}} + leaving,
                  .command = "mnu_teams"};
    // The same step as in the move before. What turns it into a decline is the Cancel to 1721, and
    // .declined tells the walk to expect nothing changed.
    m << WalkMove{.name = "the team window's Move to pre reg declined at its question",
                  .stages = {TeamsNamed},
                  .forms = forms,
                  .move = inTeamWindow([](ListingProgram &, QWidget *teams) {
                      if (!clickTeamLine(teams, "List1", QStringLiteral("2 "), 0, true) || !offered(teams, "Command15"))
                          return false;
                      press(teams, "Command15");
                      return true;
                  }),
                  .asked = Asked{{1721, Answer::Cancel}} + leaving,
                  .command = "mnu_teams",
                  .declined = true};
    // Clean up teams: the incomplete teams emptied and the teams closed up,
    // the incomplete pre-registered teams erased with them or not (1732),
    // every team kept or the first four (Keep Teams, 942).
    for (const auto &[name, preRegistered, kept] :
         {std::tuple{"Clean up teams, the pre-registered ones too, every team kept", Answer::Ok, "6"},
          std::tuple{"Clean up teams keeping the first four, the pre-registered ones not", Answer::Cancel, "4"}}) {
        // The two variants differ in the answer to 1732 and in the text given to 942, "6" or "4".
        // The name can be stored as a bare pointer because it points to a string literal, which
        // outlives the loop.
        m << WalkMove{.name = name,
                      .stages = {TeamsBefore, TeamsNamed},
                      .forms = forms,
                      .move = inTeamWindow([](ListingProgram &, QWidget *teams) {
                          if (!offered(teams, "Command6"))
                              return false;
                          press(teams, "Command6");
                          return true;
                      }),
                      .asked = Asked{{1732, preRegistered}, {966, Answer::Ok}, {1071, Answer::Ok}} + leaving,
                      .inputs = {{942, QString::fromLatin1(kept)}},
                      .command = "mnu_teams"};
    }
    // Fred Free, in no team, double-clicked into the free seat B of the
    // second pre-registered White Hares.
    m << WalkMove{.name = "the team window seats a free player in a pre-registered team",
                  .stages = {TeamsNamed},
                  .forms = forms,
                  .move = inTeamWindow([](ListingProgram &, QWidget *teams) {
                      // The seat is clicked first and the player second, and && leaves the player
                      // alone if the seat's line is not found. The blanks around 13 keep the text
                      // from fitting 113 or 130.
                      return clickTeamLine(teams, "List3", QStringLiteral("White Hares"), 2, true, 2) &&
                             clickTeamLine(teams, "List2", QStringLiteral(" 13 "), 0, true);
                  }),
                  .asked = leaving,
                  .command = "mnu_teams"};
    m << WalkMove{.name = "New Team enrols a team",
                  .stages = {TeamsBefore, TeamsNamed},
                  .forms = forms,
                  .move = inTeamWindow([](ListingProgram &p, QWidget *) {
                      // enrolNewTeam works from the program and not from the window's widget,
                      // which is why the second parameter has no name. Other moves that call it
                      // also choose the team window's command first.
                      enrolNewTeam(p);
                      return true;
                  }),
                  .asked = Asked{{1725, Answer::Ok}} + leaving,
                  .command = "mnu_teams"};
    m << WalkMove{.name = "Enroll Team enrols the pre-registered White Hares of Turku",
                  .stages = {TeamsBefore, TeamsNamed},
                  .forms = forms,
                  .move = inTeamWindow([](ListingProgram &, QWidget *teams) {
                      // Both the line and the button must be there. Without a picked line the
                      // press would have no team to act on, so the step gives up before it.
                      if (!clickTeamLine(teams, "List3", QStringLiteral("White Hares"), 0, true) ||
                          !offered(teams, "Command11"))
                          return false;
                      press(teams, "Command11");
                      return true;
                  }),
                  .asked = leaving,
                  .command = "mnu_teams"};
    m << WalkMove{.name = "the team window deletes the pre-registered Amber Crows",
                  .stages = {TeamsBefore, TeamsNamed},
                  .forms = forms,
                  .move = inTeamWindow([](ListingProgram &, QWidget *teams) {
                      if (!clickTeamLine(teams, "List3", QStringLiteral("Amber Crows"), 0, true) ||
                          !offered(teams, "Command17"))
                          return false;
                      press(teams, "Command17");
                      return true;
                  }),
                  .asked = Asked{{1723, Answer::Ok}, {1724, Answer::Ok}} + leaving,
                  .command = "mnu_teams"};
    return m;
}

// Corrections of judges' numbers, made from two windows: the judges window and the event
// information. The new numbers 77, 78 and 79 differ from move to move. None of these moves lists
// .changes, so the references the walk compares are expected to stay as they are.
QList<WalkMove> judgeMoves()
{
    QList<WalkMove> m;
    m << WalkMove{.name = "the judges window corrects Kim Judge L2's number",
                  .stages = {RoundBeingPlayed, TeamsNamed},
                  .forms = {QStringLiteral("frmJudge2")},
                  .move =
                      [](ListingProgram &p) {
                          return correctJudge(p, QStringLiteral("Kim Judge L2"), member(77),
                                              QStringLiteral("Kim Judge L2"));
                      },
                  .command = "mnu_judge"};
    // Where the correction passes a new number along with the unchanged name, the removal passes
    // both empty. That is how one helper serves for both.
    m << WalkMove{.name = "the judges window removes Kim Judge L2",
                  .stages = {RoundBeingPlayed, TeamsNamed},
                  .forms = {QStringLiteral("frmJudge2")},
                  .move = [](ListingProgram &p) { return correctJudge(p, QStringLiteral("Kim Judge L2"), {}, {}); },
                  .command = "mnu_judge"};
    m << WalkMove{.name = "the judges window corrects the head judge's number",
                  .stages = {RoundBeingPlayed, TeamsNamed},
                  .forms = {QStringLiteral("frmJudge2")},
                  .move =
                      [](ListingProgram &p) {
                          return correctJudge(p, QStringLiteral("Hal Judge L2"), member(78),
                                              QStringLiteral("Hal Judge L2"));
                      },
                  .command = "mnu_judge"};
    m << WalkMove{.name = "the event information corrects the head judge's number",
                  .stages = {RoundBeingPlayed, TeamsNamed},
                  .forms = {QStringLiteral("cstaff")},
                  .move =
                      [](ListingProgram &p) {
                          if (!choose(p, "mnu_chs"))
                              return false;
                          QWidget *info = formNamed(p, "cstaff");
                          // The field is tested as well as the window, since a number typed into a
                          // field out of use would leave the save with nothing new. The window is
                          // closed before giving up.
                          if (info == nullptr || !offered(info, "Text10")) {
                              closeIfOpen(p, "cstaff");
                              return false;
                          }
                          typeInto(info, "Text10", member(79));
                          press(info, "cmdSave");
                          settleEvents();
                          closeIfOpen(p, "cstaff");
                          return true;
                      },
                  .asked = {{1005, Answer::Cancel}},
                  .command = "mnu_chs"};
    return m;
}

// ---------------------------------------------------------------- the moves derived from the windows

// The references a window's save changes on purpose, where the pair walk's
// work renames someone (Ivo Cole named Ivan, team 2 Blue Wolves) or
// replaces what names the qualifiers (a new playoff, a cut).
QStringList changesOfSave(const WalkWindow &window)
{
    // Keyed by the window's name exactly as the table of walked windows spells it. The hash is
    // static and so built once.
    static const QHash<QString, QStringList> changes = {
        {QStringLiteral("Playoff Pairing"), {QStringLiteral("^(bracket|qualifier) ")}},
        {QStringLiteral("Playoff bracket"), {QStringLiteral("^(bracket|qualifier) ")}},
        // A player or team dropped in the round being played leaves its table.
        {QStringLiteral("Special Editor"), roundPairedAnew()},
        {QStringLiteral("Special Team Editor"), roundPairedAnew()},
        {QStringLiteral("Cut"),
         {QStringLiteral("^(bracket|qualifier) "), QStringLiteral("^(match|schedule) round {round}[ :]")}},
        {QStringLiteral("Single elimination pairing"), roundPairedAnew()},
    };
    // A window without an entry gives an empty list, which means that its save is expected to
    // change no reference. A window whose save does change some on purpose needs an entry above,
    // or its changes count as unexpected.
    return changes.value(QString::fromLatin1(window.name));
}

// Every window of the pair walk's table whose save changes the records is
// a move of its own: the window opened, its work typed and saved, the
// window left. Those a move described above makes already (with the
// questions between answered every way) are left to it.
QList<WalkMove> savesOfTheWindows(const QList<WalkMove> &described)
{
    // These names are compared with the window's name letter for letter. A window renamed in the
    // table but not here would be walked a second time, as a derived move beside the one written
    // by hand.
    static const QStringList madeAbove = {QStringLiteral("Pairing"), QStringLiteral("Ordered Pairing"),
                                          QStringLiteral("Ordered Table Assignment"), QStringLiteral("Results Entry"),
                                          QStringLiteral("New team")};
    Q_UNUSED(described);
    // Saves that change what names no one (the event's settings, its
    // numbers): walked where a round is played and where the files name
    // everyone, not at every stage.
    static const QStringList ofNoOne = {QStringLiteral("Setup"), QStringLiteral("Tiebreaker Options"),
                                        QStringLiteral("Sanctioning numbers by round"),
                                        QStringLiteral("Electronic reporting")};
    // Used only for a window of ofNoOne that names no stages itself. A window that names its own
    // keeps them, and any other with an empty list passes describedAt at every stage.
    static const QList<const char *> fewStages = {RoundBeingPlayed, SwissNamed, TeamsNamed};
    QList<WalkMove> m;
    for (const WalkWindow &window : walkedWindows()) {
        // A window counts as saving in three cases: it has a save step and values to type, it has
        // no form because the command itself does the work, or its work lies on disk and it has
        // values. One with a form and a save step but no values is left out, as its save would
        // have nothing to store.
        const bool saves = (window.save && !window.values.isEmpty()) || window.form == nullptr ||
                           (window.workOnDisk && !window.values.isEmpty());
        if (!saves || madeAbove.contains(QString::fromLatin1(window.name)))
            continue;
        // The lambda below keeps this pointer and uses it when the move is walked, long after the
        // loop. It points at the element in walkedWindows() and not at anything local, so that
        // list's elements must stay where they are.
        const WalkWindow *row = &window;
        // qstrdup gives the name memory of its own, since the buffer behind qPrintable is gone at
        // the end of the statement. savedBy finds the window again by building the same text, so
        // the wording "%1 saves its work" must be changed in both places or in neither.
        m << WalkMove{
            .name = qstrdup(qPrintable(QStringLiteral("%1 saves its work").arg(QString::fromLatin1(window.name)))),
            .stages = window.stages.isEmpty() && ofNoOne.contains(QString::fromLatin1(window.name)) ? fewStages
                                                                                                    : window.stages,
            .forms = window.form != nullptr ? QStringList{QString::fromLatin1(window.form)} : QStringList{},
            .move =
                [row](ListingProgram &p) {
                    // The answers are handed over before the window opens, so that a question
                    // raised during the opening already finds its answer.
                    answer(p.prompter, *row);
                    if (!openWindow(p, *row))
                        return false;
                    // A command without a window of its own is its item.
                    if (row->form == nullptr && !choose(p, row->item))
                        return false;
                    // Work and save are both optional, and calling an empty std::function would
                    // throw. Work comes first because the save stores what it typed.
                    if (row->work)
                        row->work(p);
                    if (row->save)
                        row->save(p);
                    settleEvents();
                    if (row->form != nullptr)
                        closeIfOpen(p, row->form);
                    return true;
                },
            .asked = window.asked + window.askedWhenLeft,
            .inputs = window.inputs,
            .command = window.item,
            .changes = changesOfSave(window),
            // The import of pre-registered teams replaces them all.
            .replacesWorkOf = qstrcmp(window.name, "Pre-registration of teams by file") == 0
                                  ? QStringList{QStringLiteral("New team"),
                                                QStringLiteral("Teams (a member of a pre-registered team picked)")}
                                  : QStringList{}};
    }
    return m;
}

// ---------------------------------------------------------------- the moves

QList<WalkMove> buildMoves()
{
    // The moves' order is fixed here, and the rows of the tests refer to a move by its position.
    // The first entry has neither .move nor .command: it shows what the walk reports when nothing
    // is done, and offers() lets it through because its command is null.
    QList<WalkMove> m;
    m << WalkMove{.name = "nothing moved",
                  .stages = {RoundBeingPlayed, BeforePairing, TeamsBefore, Pods, DraftBefore,
                             "every Swiss round played", "a team tournament, every round played", "single elimination",
                             "two-role scoring", SwissNamed, TeamsNamed}};
    // Swapping tables moves pairs about without making new ones, so .changes is narrower than
    // roundPairedAnew(): match references of the round may differ, but schedules, backups and pods
    // may not.
    m << WalkMove{.name = "Ordered Table Assignment swaps tables 1 and 2",
                  .stages = {RoundBeingPlayed, Pods, "single elimination", "two-role scoring"},
                  .forms = {QStringLiteral("switch")},
                  .move =
                      [](ListingProgram &p) {
                          if (!choose(p, "ots"))
                              return false;
                          if (QWidget *window = formNamed(p, "switch")) {
                              typeInto(window, "Text1", QStringLiteral("1"));
                              typeInto(window, "Text2", QStringLiteral("2"));
                              press(window, "Command1");
                          }
                          closeIfOpen(p, "switch");
                          return true;
                      },
                  .asked = {{403, Answer::Ok}},
                  .command = "ots",
                  .changes = {QStringLiteral("^match round {round} ")}};
    // pairByF7 stands here as the move itself. It also serves as the .before step of the restoring
    // move below, and inside the loop that looks for another pairing.
    m << WalkMove{
        .name = "F7 pairs the round anew",
        .stages = {RoundBeingPlayed, BeforePairing, Pods, DraftBefore, "single elimination", "two-role scoring"},
        .forms = {QStringLiteral("frmRunde"), QStringLiteral("frmRunde3")},
        .move = pairByF7,
        .asked = f7Asked(Answer::Ok, Answer::Yes),
        .command = "the_draw",
        .changes = roundPairedAnew()};
    m << WalkMove{.name = "Ordered Pairing pairs tables 1 and 2 anew",
                  .stages = {RoundBeingPlayed},
                  .forms = {QStringLiteral("freepair2")},
                  .move =
                      [](ListingProgram &p) {
                          // The row is wanted for its work and save steps, so that this move types
                          // what the walked window types. The search is written out because rowOf
                          // is defined further down.
                          const WalkWindow *ordered = nullptr;
                          for (const WalkWindow &w : walkedWindows()) {
                              if (qstrcmp(w.name, "Ordered Pairing") == 0)
                                  ordered = &w;
                          }
                          if (ordered == nullptr || !choose(p, ordered->item))
                              return false;
                          if (formNamed(p, "freepair2") != nullptr) {
                              // Both steps are called without a test for emptiness, so the Ordered
                              // Pairing row must have both; an empty one would throw. They run
                              // only if the window came up.
                              ordered->work(p);
                              ordered->save(p);
                          }
                          settleEvents();
                          closeIfOpen(p, "freepair2");
                          return true;
                      },
                  .asked = orderedPairingAsked(),
                  .command = "mnu_fp2",
                  .changes = roundPairedAnew()};
    m << WalkMove{.name = "Ordered Pairing pairs the round by hand",
                  .stages = {RoundBeingPlayed, BeforePairing},
                  .forms = {QStringLiteral("freepair2")},
                  .move = pairRoundByHand,
                  .asked = orderedPairingAsked(),
                  .command = "mnu_fp2",
                  .changes = roundPairedAnew()};
    // There must be an earlier pairing to bring back, so .before has F7 pair the round anew first.
    // Whether a stage offers the move is still judged by the menu as the stage opens, before that
    // step has run. The answers cover F7's questions as well as the restore's own.
    m << WalkMove{.name = "Restore Previous Pairings brings back the round F7 paired anew",
                  .stages = {RoundBeingPlayed, Pods, "single elimination", "two-role scoring"},
                  .forms = {QStringLiteral("frmRunde"), QStringLiteral("frmRunde3")},
                  .before = pairByF7,
                  .move = [](ListingProgram &p) { return choose(p, "mnu_rlp"); },
                  .asked = f7Asked(Answer::Ok, Answer::Yes) + Asked{{81, Answer::Ok}, {84, Answer::Ok}},
                  .command = "mnu_rlp",
                  .changes = roundPairedAnew()};
    m << WalkMove{.name = "Results Entry enters the result of table 1",
                  .stages = {RoundBeingPlayed, Pods, "every Swiss round played"},
                  .forms = {QStringLiteral("frmResult")},
                  .move =
                      [](ListingProgram &p) {
                          if (!choose(p, "kamp_res"))
                              return false;
                          if (QWidget *window = formNamed(p, "frmResult")) {
                              // Table 1 gets the result 2 to 0. Return is sent to the second field
                              // before Command2 is pressed, so the typed line is entered first.
                              // The move lists no .changes: a result is not expected to alter who
                              // sits where.
                              typeResult(window, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0"));
                              QTest::keyClick(window->findChild<QLineEdit *>(QStringLiteral("Text2")), Qt::Key_Return);
                              press(window, "Command2");
                          }
                          settleEvents();
                          closeIfOpen(p, "frmResult");
                          return true;
                      },
                  .asked = {{255, Answer::Ok}},
                  .command = "kamp_res"};
    // Enroll is refused in words while a round is played (708), and asked
    // about once every round paired is played (956).
    m << WalkMove{.name = "the players window enrols a new player",
                  .stages = {RoundBeingPlayed, BeforePairing, DraftBefore, "every Swiss round played"},
                  .forms = {QStringLiteral("frmSpillere")},
                  .move = enrolNewPlayer,
                  .asked = {{956, Answer::Ok}, {986, Answer::No}, {709, Answer::Ok}},
                  .command = "mnu_pln"};
    m << WalkMove{.name = "the players window moves player 2 back to the pre-registrations",
                  .stages = {BeforePairing, RoundBeingPlayed, Pods, DraftBefore, SwissNamed},
                  .forms = {QStringLiteral("frmSpillere")},
                  .move =
                      [](ListingProgram &p) {
                          // The result is kept until the window has been closed, so the window
                          // does not stay open when the player could not be moved.
                          const bool moved = moveBack(p, 2);
                          closeIfOpen(p, "frmSpillere");
                          return moved;
                      },
                  .command = "mnu_pln"};
    m << WalkMove{.name = "the players window moves player 5 back to the pre-registrations",
                  .stages = {BeforePairing, DraftBefore, SwissNamed},
                  .forms = {QStringLiteral("frmSpillere")},
                  .move =
                      [](ListingProgram &p) {
                          const bool moved = moveBack(p, 5);
                          closeIfOpen(p, "frmSpillere");
                          return moved;
                      },
                  .command = "mnu_pln"};
    m << WalkMove{.name = "the players window moves player 2 back to the pre-registrations and enrols him again",
                  .stages = {BeforePairing, SwissNamed},
                  .forms = {QStringLiteral("frmSpillere")},
                  .move =
                      [](ListingProgram &p) {
                          // The name is read before the move, because afterwards number 2 may
                          // belong to someone else or to no one. The count is checked first so
                          // that players[2] is not read when fewer than two are enrolled.
                          const QString last = p.session().data().playerCount() >= 2
                                                   ? p.session().data().players[2].lastName
                                                   : QString();
                          if (!moveBack(p, 2))
                              return false;
                          if (QWidget *players = formNamed(p, "frmSpillere")) {
                              press(players, "Option4");
                              auto *list = players->findChild<QListWidget *>(QStringLiteral("List2"));
                              // The count is asked for again on every pass, since a double-click
                              // may take the line out of the list; the row therefore cannot run
                              // past the end. A missing list ends the loop before it starts.
                              for (int row = 0; list != nullptr && row < list->count(); ++row) {
                                  if (list->item(row)->text().contains(last))
                                      doubleClickLine(list, row);
                              }
                          }
                          settleEvents();
                          closeIfOpen(p, "frmSpillere");
                          return true;
                      },
                  .command = "mnu_pln"};
    m << WalkMove{.name = "the players window deletes player 3",
                  .stages = {TeamsBefore, TeamsNamed},
                  .forms = {QStringLiteral("frmSpillere")},
                  .move = [](ListingProgram &p) { return deletePlayer(p, 3); },
                  .asked = {{954, Answer::Ok}, {959, Answer::Ok}},
                  .command = "mnu_pln"};
    m << WalkMove{.name = "the players window deletes player 5 and New Team reuses his record",
                  .stages = {TeamsBefore, TeamsNamed},
                  .forms = {QStringLiteral("frmSpillere"), QStringLiteral("frmTeam3"), QStringLiteral("frmTeamN")},
                  .move =
                      [](ListingProgram &p) {
                          // The deletion comes first because it is what frees the record for the
                          // new team to take. Once it is done the move counts as made, even where
                          // the team window's command cannot be chosen afterwards.
                          if (!deletePlayer(p, 5))
                              return false;
                          if (choose(p, "mnu_teams")) {
                              enrolNewTeam(p);
                              closeIfOpen(p, "frmTeam3");
                          }
                          return true;
                      },
                  .asked = {{954, Answer::Ok}, {959, Answer::Ok}, {723, Answer::Ok}, {1725, Answer::Ok}},
                  .command = "mnu_pln"};
    m << WalkMove{.name = "the team window moves team 2 to the pre-registrations and New Team reuses its records",
                  .stages = {TeamsBefore, TeamsNamed},
                  .forms = {QStringLiteral("frmTeam3"), QStringLiteral("frmTeamN")},
                  .move =
                      [](ListingProgram &p) {
                          if (!choose(p, "mnu_teams"))
                              return false;
                          QWidget *teams = formNamed(p, "frmTeam3");
                          if (teams == nullptr)
                              return true;
                          auto *list = teams->findChild<QListWidget *>(QStringLiteral("List1"));
                          for (int row = 0; list != nullptr && row < list->count(); ++row) {
                              // The blank matters: "2 " fits the front of team 2's line but not
                              // that of "20 ". The loop stops at the first fit, so it does not go
                              // on reading a list that the double-click may have changed.
                              if (list->item(row)->text().startsWith(QLatin1String("2 "))) {
                                  doubleClickLine(list, row);
                                  break;
                              }
                          }
                          if (!offered(teams, "Command15")) {
                              closeIfOpen(p, "frmTeam3");
                              return false;
                          }
                          press(teams, "Command15");
                          // The move to the pre-registrations has to be finished before the new
                          // team is enrolled, or team 2's records would not yet be free to be used
                          // again.
                          settleEvents();
                          enrolNewTeam(p);
                          closeIfOpen(p, "frmTeam3");
                          return true;
                      },
                  .asked = {{1721, Answer::Ok}, {723, Answer::Ok}, {1725, Answer::Ok}},
                  .command = "mnu_teams"};
    // New entries may go in anywhere, since positions are counted afresh in each run. The derived
    // moves come last, after everything written by hand.
    m << pairingMoves();
    m << teamMoves();
    m << judgeMoves();
    m << savesOfTheWindows(m);
    return m;
}

// An empty list stands for every stage, so a move or window that names none is never turned away
// here. Names are compared by their text and not by pointer, because the same name may come from a
// constant in one place and a literal in another.
bool describedAt(const QList<const char *> &stages, const QString &stage)
{
    return stages.isEmpty() ||
           std::any_of(stages.cbegin(), stages.cend(), [&stage](const char *s) { return stage == QLatin1String(s); });
}

// Returns a pointer into walkedWindows(), or null if no row has exactly this name. The tests that
// look up held work turn a null into a failure naming the window, before they use the row.
const WalkWindow *rowOf(const char *name)
{
    for (const WalkWindow &window : walkedWindows()) {
        if (qstrcmp(window.name, name) == 0)
            return &window;
    }
    return nullptr;
}

// The menu items the stage offers as it opens (visible and enabled), found
// once per stage and test program.
const QSet<QString> &offeredAt(const WalkStage &stage)
{
    // Keyed by the stage's name, so a program is opened for a stage only the first time it is
    // asked about. Only the names of the items are kept; the program itself is closed at the end
    // of the block.
    static QHash<QString, QSet<QString>> found;
    const QString key = QString::fromLatin1(stage.name);
    if (!found.contains(key)) {
        QSet<QString> items;
        const std::unique_ptr<ListingProgram> program = programAt(stage);
        for (const QString &name : program->main().actionNames()) {
            const QAction *item = program->main().action(name);
            // An item that is hidden or greyed out counts as not offered, and so does a name
            // without an action behind it.
            if (item != nullptr && item->isVisible() && item->isEnabled())
                items.insert(name);
        }
        found.insert(key, items);
    }
    // The reference is into the hash, and adding another stage may move its entries. It should be
    // used before the next call, as offers() does.
    return found[key];
}

// The window of the pair walk's table whose save a move derived from it is.
const WalkWindow *savedBy(const WalkMove &move)
{
    // The link from a derived move back to its window is the name alone, rebuilt here in the
    // wording savesOfTheWindows gives it. A move written by hand fits no window and gives null.
    for (const WalkWindow &window : walkedWindows()) {
        if (QString::fromLatin1(move.name) == QStringLiteral("%1 saves its work").arg(QString::fromLatin1(window.name)))
            return &window;
    }
    return nullptr;
}

// Whether the stage's menus offer a command: its item shown and enabled as
// the stage opens, or shown after a step of the organiser's (the special
// editors' item after the access code). A window the item does not open at
// the stage (another structure's) is found so as the walk goes, and skipped.
bool offers(const WalkStage &stage, const char *command, bool afterAStep)
{
    // The cheap tests come first. A null command or a step beforehand settles the matter without
    // offeredAt, which may have to open a program for the stage.
    return command == nullptr || afterAStep || offeredAt(stage).contains(QString::fromLatin1(command));
}

// Both must hold: the move names the stage, and the stage's menus offer its command. The stage is
// checked first, so a menu is not looked up for a move that does not fit. For a derived move whose
// window has a .before step, the item may still be missing as the stage opens, and the menu is
// then not consulted.
bool moveOfferedAt(const WalkMove &move, const WalkStage &stage)
{
    const WalkWindow *saving = savedBy(move);
    return describedAt(move.stages, QString::fromLatin1(stage.name)) &&
           offers(stage, move.command, saving != nullptr && static_cast<bool>(saving->before));
}

} // namespace

// Builds the list on the first call and returns the same one from then on. The index stored in a
// test row is therefore good for the whole run, and so are pointers to the moves' names.
const QList<WalkMove> &walkedMoves()
{
    static const QList<WalkMove> moves = buildMoves();
    return moves;
}

// Fills the data table of a test, so it belongs in a _data function. The column names and types
// must be those walkMoveRow fetches. A stage name that moveStages() does not know ends the
// program.
void addMoveRows(const QList<const char *> &stages)
{
    QTest::addColumn<QString>("stage");
    QTest::addColumn<int>("move");
    for (const char *stage : stages) {
        const WalkStage &walked = moveStageNamed(QString::fromLatin1(stage));
        for (int i = 0; i < walkedMoves().size(); ++i) {
            const WalkMove &move = walkedMoves().at(i);
            if (!moveOfferedAt(move, walked))
                continue;
            // With several stages the same move can appear once for each, so the stage goes in
            // front to keep the tags apart, as in "single elimination: F7 pairs the round anew".
            // With one stage the move's name is enough.
            const QString tag = stages.size() > 1 ? QStringLiteral("%1: %2").arg(QString::fromLatin1(stage),
                                                                                 QString::fromLatin1(move.name))
                                                  : QString::fromLatin1(move.name);
            QTest::newRow(qPrintable(tag)) << QString::fromLatin1(stage) << i;
        }
    }
}

// The body of a test whose rows come from addMoveRows. It gathers the windows that can hold work
// at the row's stage, has the move walked against them and passes the faults found to judgeFaults.
void walkMoveRow()
{
    QFETCH(QString, stage);
    QFETCH(int, move);
    QVERIFY(move >= 0 && move < walkedMoves().size());
    const WalkStage &walked = moveStageNamed(stage);
    // Every window holding work that the stage offers: the held work's own
    // stages where it names them, else its window's.
    QList<const HeldWork *> holders;
    for (const HeldWork &held : heldWorks()) {
        const WalkWindow *row = rowOf(held.window);
        // Held work that names a window not in the table fails the test here, with that name as
        // the message, before the row is used.
        QVERIFY2(row != nullptr, held.window);
        const bool described =
            held.stages.isEmpty() ? describedAt(row->stages, stage) : describedAt(held.stages, stage);
        // The same rule as for moves: a window reached only after a step of its own counts as
        // offered though its item is missing at the start. The holders are pointers into
        // heldWorks(), not copies.
        if (described && offers(walked, row->item, static_cast<bool>(row->before)))
            holders << &held;
    }
    QStringList skipped;
    const QStringList faults = walkMovesOf(walked, walkedMoves().at(move), holders, &skipped);
    // What the walk passed over is written to the log and does not fail the test, so a row with
    // few windows left can be told from a full one.
    for (const QString &s : std::as_const(skipped))
        qInfo().noquote() << "skipped:" << s;
    // A failure recorded inside the walk, such as the qFail of F7's move, does not stop the code
    // that called it. Without this return the faults of a walk that had already failed would be
    // judged as well.
    if (QTest::currentTestFailed())
        return;
    judgeFaults(faults);
}

// Holds the tables against the menus in both directions: every command named in them must exist,
// and every command of the menus must be walked as a move or said to move nothing.
void everyCommandDescribed()
{
    QStringList moveCommands;
    for (const WalkMove &move : walkedMoves()) {
        if (move.command != nullptr)
            moveCommands << QString::fromLatin1(move.command);
    }
    QStringList known;
    for (const MenuCommand &command : menuCommands())
        known << command.name;
    // The spelling is checked before the coverage. A misspelled command is then reported under its
    // own name, and not as a gap for the command it was meant to be.
    for (const QString &command : std::as_const(moveCommands))
        QVERIFY2(known.contains(command), qPrintable(command + QStringLiteral(" is no command of the menus")));
    for (const NoMove &noMove : commandsMovingNothing())
        QVERIFY2(known.contains(QString::fromLatin1(noMove.command)), noMove.command);
    const QStringList undescribed = undescribedCommands(moveCommands);
    QVERIFY2(undescribed.isEmpty(),
             qPrintable(QStringLiteral("commands neither walked as a move nor said to move nothing: ") +
                        undescribed.join(u", ")));
}

// Requires every window to hold work that the walk applies or to be said to hold none.
void everyWindowDescribed()
{
    const std::unique_ptr<ListingProgram> program = programAt(moveStageNamed(QString::fromLatin1(RoundBeingPlayed)));
    // The program's own registry is the starting point, read at one stage. Forms named by the
    // table of walked windows are added where the registry lacks them, without doubling those it
    // has.
    QStringList forms = registeredWindows(*program);
    for (const WalkWindow &window : walkedWindows()) {
        if (window.form != nullptr && !forms.contains(QString::fromLatin1(window.form)))
            forms << QString::fromLatin1(window.form);
    }
    QStringList holderForms;
    for (const HeldWork &held : heldWorks()) {
        const WalkWindow *row = rowOf(held.window);
        QVERIFY2(row != nullptr, held.window);
        // Held work in a row without a form adds nothing here, since there is no window to tick
        // off.
        if (row->form != nullptr)
            holderForms << QString::fromLatin1(row->form);
    }
    const QStringList undescribed = undescribedWindows(forms, holderForms);
    QVERIFY2(undescribed.isEmpty(),
             qPrintable(QStringLiteral("windows neither holding work the walk applies nor said to hold none: ") +
                        undescribed.join(u", ")));
}

// Opens every stage and checks two things: that the walk can read each of the stage's files as
// some record kind, and that each kind able to give references has some at one stage or more.
void everyRecordKindDescribed()
{
    QSet<QString> held;
    for (const WalkStage &stage : moveStages()) {
        const std::unique_ptr<ListingProgram> program = programAt(stage);
        // These checks leave the function at the first stage that fails, so the files are read
        // only from a program that did open, and *files is used only when it has a value.
        QVERIFY2(program->isOpen(), stage.name);
        const std::optional<WalkFiles> files = walkFilesOf(*program);
        QVERIFY2(files.has_value(), stage.name);
        const QStringList undescribed = undescribedFiles(*files);
        QVERIFY2(undescribed.isEmpty(), qPrintable(QStringLiteral("%1: files of no record kind the walk reads: %2")
                                                       .arg(QString::fromLatin1(stage.name), undescribed.join(u", "))));
        for (const RecordKind &kind : recordKinds()) {
            // A kind may have no references function, and that is tested before the call. The set
            // is kept across the stages, so a kind found at one stage need not turn up at the
            // others.
            if (kind.references && !kind.references(*files).isEmpty())
                held.insert(QString::fromLatin1(kind.name));
        }
    }
    // A kind of reference no stage holds is one whose carrying no move is
    // seen to get right.
    QStringList unheld;
    // Kinds without a references function are passed over, as there is nothing a stage could hold
    // for them. The names are gathered first and reported together, so one run shows every gap.
    for (const RecordKind &kind : recordKinds()) {
        if (kind.references && !held.contains(QString::fromLatin1(kind.name)))
            unheld << QString::fromLatin1(kind.name);
    }
    QVERIFY2(unheld.isEmpty(), qPrintable(QStringLiteral("record kinds no stage of the walk holds references in: ") +
                                          unheld.join(u", ")));
}

} // namespace scv::test
