#include "support/WalkedMoves.h"

#include "files/TournamentFiles.h"
#include "support/SessionFixture.h"
#include "support/TestsOwnWrites.h"
#include "support/WalkSteps.h"
#include "support/WalkedWindows.h"
#include "windows/endtoend/WalkScenes.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTableWidget>

namespace scv::test {

namespace {

using namespace endtoend;

constexpr const char *RoundBeingPlayed = "a Swiss round being played";
constexpr const char *BeforePairing = "a Swiss tournament before its first pairing";
constexpr const char *TeamsBefore = "a team tournament before its first pairing";
constexpr const char *Pods = "draft pods";
constexpr const char *DraftBefore = "a draft of sixteen before its first pairing";

// ---------------------------------------------------------------- a stage of the walk's own

// Writes data as the tournament LIST into the folder given.
std::function<void(const QString &)> written(TournamentData data)
{
    return [data](const QString &folder) mutable {
        const QString code = QStringLiteral("LIST");
        data.dataFolder = folder;
        data.tournamentCode = code;
        data.files = TournamentFiles::fileNames(folder, code);
        data.roundStatus.roundFileCode = code;
        const TestsOwnWrites fixture;
        const TournamentFiles files{TextCodec()};
        QVERIFY(files.saveHeader(data) && files.saveRoundStatus(data) && files.savePlayers(data) &&
                files.saveMatches(data) && files.saveSchedules(data) && files.savePods(data));
    };
}

// A draft of sixteen players before round 1, its pods not yet made: enough
// for two pods of eight.
TournamentData draftOfSixteen()
{
    TournamentData d = SessionFixture::roundOneWonByFirstSeats(16, 6);
    d.matches.clearRound(1);
    d.schedule.clearRound(1);
    d.roundStatus = RoundStatus{};
    d.roundStatus.maxPlayers = 100;
    d.roundStatus.draftPods = 1;
    d.header.name = QStringLiteral("Walked Draft");
    d.header.byePoints = 3;
    return d;
}

// The stages of the pair walk, and a draft whose pods are made.
const QList<WalkStage> &moveStages()
{
    static const QList<WalkStage> stages = [] {
        QList<WalkStage> all = walkStages();
        all << WalkStage{DraftBefore, "", {}, written(draftOfSixteen())};
        return all;
    }();
    return stages;
}

const WalkStage &moveStageNamed(const QString &name)
{
    for (const WalkStage &stage : moveStages()) {
        if (name == QLatin1String(stage.name))
            return stage;
    }
    qFatal("no stage named %s", qPrintable(name));
}

// ---------------------------------------------------------------- who

// A player as the organiser knows him: his name and membership number; a
// number past the players is named as such.
QString personOf(const TournamentData &d, int number)
{
    if (number == ByeOpponent)
        return QStringLiteral("the bye");
    if (!d.players.contains(number))
        return QStringLiteral("player %1 (past the players)").arg(number);
    const PlayerRecord &p = d.players[number];
    return QStringLiteral("%1 (%2)").arg(p.displayName, p.membershipNumber.toString());
}

bool roundInRange(const MatchTable &tables, int round)
{
    return round >= 1 && round <= tables.roundCount();
}

// The pair at a table of a round, by who, in a fixed order.
QString pairAt(const TournamentData &d, int round, int table)
{
    QStringList two{personOf(d, d.matches.value(round, MatchTable::PlayerA, table)),
                    personOf(d, d.matches.value(round, MatchTable::PlayerB, table))};
    two.sort();
    return QStringLiteral("round %1: %2").arg(round).arg(two.join(QStringLiteral(" v ")));
}

QStringList pairsOf(const TournamentData &d, int round)
{
    QStringList pairs;
    if (!roundInRange(d.matches, round))
        return pairs;
    for (int t = 1; t <= d.matches.tableCount(); ++t) {
        if (d.matches.isUsed(round, t))
            pairs << pairAt(d, round, t);
    }
    return pairs;
}

// The pair at each table of a round: "<pair> at table <t>".
QStringList seatingOf(const TournamentData &d, int round)
{
    QStringList tables;
    if (!roundInRange(d.matches, round))
        return tables;
    for (int t = 1; t <= d.matches.tableCount(); ++t) {
        if (d.matches.isUsed(round, t))
            tables << QStringLiteral("%1 at table %2").arg(pairAt(d, round, t)).arg(t);
    }
    return tables;
}

// A result as the organiser reads it: the winner, the games, the loser.
QString resultLine(const TournamentData &d, int round, int a, int b, int gamesA, int gamesB)
{
    if (gamesA < gamesB)
        return resultLine(d, round, b, a, gamesB, gamesA);
    return QStringLiteral("round %1: %2 %3-%4 %5")
        .arg(round)
        .arg(personOf(d, a))
        .arg(gamesA)
        .arg(gamesB)
        .arg(personOf(d, b));
}

QStringList resultsOf(const TournamentData &d, int round)
{
    QStringList results;
    if (!roundInRange(d.matches, round))
        return results;
    for (int t = 1; t <= d.matches.tableCount(); ++t) {
        if (d.matches.isUsed(round, t) && d.matches.hasResult(round, t))
            results << resultLine(d, round, d.matches.value(round, MatchTable::PlayerA, t),
                                  d.matches.value(round, MatchTable::PlayerB, t),
                                  d.matches.value(round, MatchTable::GamesWonA, t),
                                  d.matches.value(round, MatchTable::GamesWonB, t));
    }
    return results;
}

// The result typed in a results window (its table, both scores), by who.
QStringList typedResult(const ListingProgram &p, const char *form)
{
    QWidget *window = formOf(p, QString::fromLatin1(form));
    if (window == nullptr)
        return {};
    const auto text = [window](const char *box) {
        const auto *edit = window->findChild<QLineEdit *>(QString::fromLatin1(box));
        return edit != nullptr ? edit->text().trimmed() : QString();
    };
    const TournamentData &d = p.session().data();
    const int round = d.roundStatus.currentRound;
    const int table = text("Text2").toInt();
    if (!roundInRange(d.matches, round) || table < 1 || table > d.matches.tableCount())
        return {QStringLiteral("table %1 of round %2 (no such table)").arg(text("Text2")).arg(round)};
    return {resultLine(d, round, d.matches.value(round, MatchTable::PlayerA, table),
                       d.matches.value(round, MatchTable::PlayerB, table), text("Text3").toInt(),
                       text("Text4").toInt())};
}

// The players and pre-registrations of that first name, by last name and
// membership number (the first name is the work).
QStringList firstNamed(const TournamentData &d, const QString &first)
{
    QStringList named;
    for (int n = 1; n <= d.playerCount(); ++n) {
        const PlayerRecord &p = d.players[n];
        if (p.firstName == first && p.status != PlayerStatus::Deleted)
            named << QStringLiteral("first name %1 on %2 (%3)").arg(first, p.lastName, p.membershipNumber.toString());
    }
    for (int n = 1; n <= d.preRegistrations.count(); ++n) {
        const PreRegistration &p = d.preRegistrations[n];
        if (p.firstName == first)
            named << QStringLiteral("first name %1 on %2 (%3)").arg(first, p.lastName, p.membershipNumber.toString());
    }
    return named;
}

// The penalties with the walk's comment, on whom.
QStringList walkedPenalties(const TournamentData &d)
{
    QStringList lines;
    for (const PenaltyRecord &penalty : d.penalties) {
        if (penalty.isFree() || penalty.comment != QLatin1String("Seen by the floor judge"))
            continue;
        lines << QStringLiteral("%1 for %2").arg(penalty.infraction, personOf(d, penalty.playerNumber));
    }
    return lines;
}

// The players dropped in a round, by who and round.
QStringList droppedPlayers(const TournamentData &d)
{
    QStringList lines;
    for (int n = 1; n <= d.playerCount(); ++n) {
        const int status = d.players[n].status;
        if (status >= 1 && status <= d.roundStatus.currentRound)
            lines << QStringLiteral("%1 dropped in round %2").arg(personOf(d, n)).arg(status);
    }
    return lines;
}

// A team as the organiser knows it whatever its members and number do
// meanwhile: where it comes from (each team of the fixture from a city of
// its own).
QString teamOf(const TeamRecord &team)
{
    return QStringLiteral("the team from %1, %2").arg(team.city, team.country);
}

QStringList teamsNamed(const TournamentData &d, const QString &name)
{
    QStringList lines;
    for (int t = 1; t <= d.teamCount(); ++t) {
        if (d.teams[t].name == name)
            lines << QStringLiteral("%1 named %2").arg(teamOf(d.teams[t]), name);
    }
    return lines;
}

// The rounds the round status counts as paired.
QStringList pairedRounds(const TournamentData &d)
{
    QStringList rounds;
    for (int r = 1; r <= d.roundStatus.currentRound; ++r)
        rounds << QStringLiteral("round %1 paired").arg(r);
    return rounds;
}

// The pods as Pod Management shows them, seat by seat, by who.
QStringList podsShown(const ListingProgram &p)
{
    QWidget *window = formOf(p, QStringLiteral("frmFreepod"));
    const auto *grid = window != nullptr ? window->findChild<QTableWidget *>(QStringLiteral("Grid1")) : nullptr;
    QStringList seats;
    for (int row = 0; grid != nullptr && row < grid->rowCount(); ++row) {
        const QTableWidgetItem *number = grid->item(row, 5);
        if (number != nullptr && number->text().toInt() > 0)
            seats << QStringLiteral("pod %1: %2")
                         .arg(row / 8 + 1)
                         .arg(personOf(p.session().data(), number->text().toInt()));
    }
    return seats;
}

QStringList podsOf(const TournamentData &d)
{
    QStringList seats;
    for (int pod = 1; pod <= d.pods.count(); ++pod) {
        for (int seat = 1; seat <= PodTable::MaxSeats; ++seat) {
            if (d.pods.seat(pod, seat) > 0)
                seats << QStringLiteral("pod %1: %2").arg(pod).arg(personOf(d, d.pods.seat(pod, seat)));
        }
    }
    return seats;
}

// ---------------------------------------------------------------- input

QWidget *formNamed(ListingProgram &program, const char *form)
{
    return formOf(program, QString::fromLatin1(form));
}

// Chooses a menu item as the organiser does; false when the menus do not
// offer it.
bool choose(ListingProgram &program, const char *item)
{
    QAction *action = program.main().action(QString::fromLatin1(item));
    if (action == nullptr || !action->isVisible() || !action->isEnabled())
        return false;
    action->trigger();
    settleEvents();
    return true;
}

// Whether the control is there for the organiser to use.
bool offered(QWidget *window, const char *control)
{
    QWidget *widget = window != nullptr ? window->findChild<QWidget *>(QString::fromLatin1(control)) : nullptr;
    return widget != nullptr && widget->isVisible() && widget->isEnabled();
}

// Leaves the window by Esc once the move is done in it.
void closeIfOpen(ListingProgram &program, const char *form)
{
    for (int tries = 0; tries < 2; ++tries) {
        QWidget *window = formNamed(program, form);
        if (window == nullptr)
            return;
        if (QMdiSubWindow *frame = enclosingFrame(window))
            program.main().mdiArea()->setActiveSubWindow(frame);
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr && window->isAncestorOf(focus) ? focus : window, Qt::Key_Escape);
        settleEvents();
    }
}

int rowNumbered(const QListWidget *list, int number)
{
    for (int row = 0; list != nullptr && row < list->count(); ++row) {
        if (list->item(row)->data(Qt::UserRole).toInt() == number)
            return row;
    }
    return -1;
}

// F7 on the round: a round paired and not complete is deleted and paired
// anew (asked), an unpaired one paired.
bool pairByF7(ListingProgram &program)
{
    if (!choose(program, "the_draw"))
        return false;
    // The Swiss pairing window, or that of single elimination.
    for (const char *form : {"frmRunde", "frmRunde3"}) {
        if (QWidget *window = formNamed(program, form))
            press(window, "Command1");
        settleEvents();
        closeIfOpen(program, form);
    }
    return true;
}

// Ordered Pairing pairs every player the round leaves unpaired with one he
// has not met (the last of an odd count given the bye), and saves; false
// when the round leaves nobody unpaired.
bool pairRoundByHand(ListingProgram &program)
{
    if (!choose(program, "mnu_fp2"))
        return false;
    QWidget *window = formNamed(program, "freepair2");
    if (window == nullptr)
        return true;
    const auto *list = window->findChild<QListWidget *>(QStringLiteral("List1"));
    QList<int> unpaired;
    for (int row = 0; list != nullptr && row < list->count(); ++row) {
        if (const int number = list->item(row)->data(Qt::UserRole).toInt(); number > 0)
            unpaired << number;
    }
    if (unpaired.isEmpty()) {
        closeIfOpen(program, "freepair2");
        return false;
    }
    if (unpaired.size() % 2 == 1 && offered(window, "Text2") && offered(window, "Command5")) {
        typeInto(window, "Text2", QString::number(unpaired.takeLast()));
        press(window, "Command5");
    }
    // Pairs of players who have not met, found by trying each first one
    // with each partner in turn.
    const ScheduleTable &schedule = program.session().data().schedule;
    const auto met = [&schedule](int a, int b) {
        for (int round = 1; a <= schedule.entrantCount() && round <= schedule.roundCount(); ++round) {
            if (schedule.opponent(round, a) == b)
                return true;
        }
        return false;
    };
    QList<std::pair<int, int>> pairs;
    const std::function<bool(QList<int>)> pairAll = [&](QList<int> left) {
        if (left.isEmpty())
            return true;
        const int a = left.takeFirst();
        for (qsizetype i = 0; i < left.size(); ++i) {
            if (met(a, left.at(i)))
                continue;
            QList<int> rest = left;
            const int b = rest.takeAt(i);
            pairs << std::pair{a, b};
            if (pairAll(rest))
                return true;
            pairs.removeLast();
        }
        return false;
    };
    if (!pairAll(unpaired)) {
        // Every way meets again: in the order listed.
        pairs.clear();
        for (qsizetype i = 0; i + 1 < unpaired.size(); i += 2)
            pairs << std::pair{unpaired.at(i), unpaired.at(i + 1)};
    }
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        typeInto(window, "Text3", QString::number(i + 1));
        typeInto(window, "Text4", QString::number(pairs.at(i).first));
        typeInto(window, "Text5", QString::number(pairs.at(i).second));
        press(window, "Command1");
    }
    press(window, "Command3");
    settleEvents();
    closeIfOpen(program, "freepair2");
    return true;
}

// Moves the player of that number back to the pre-registrations: Pre
// Register chosen in the players window and his line double-clicked.
bool moveBack(ListingProgram &program, int number)
{
    if (!choose(program, "mnu_pln"))
        return false;
    QWidget *players = formNamed(program, "frmSpillere");
    if (players == nullptr)
        return true;
    if (!offered(players, "Option5")) {
        closeIfOpen(program, "frmSpillere");
        return false;
    }
    press(players, "Option5");
    auto *list = players->findChild<QListWidget *>(QStringLiteral("List1"));
    doubleClickLine(list, rowNumbered(list, number));
    return true;
}

bool enrolNewPlayer(ListingProgram &program)
{
    if (!choose(program, "mnu_pln"))
        return false;
    QWidget *players = formNamed(program, "frmSpillere");
    if (players == nullptr)
        return true;
    if (!offered(players, "Option4")) {
        closeIfOpen(program, "frmSpillere");
        return false;
    }
    press(players, "Option4");
    typeInto(players, "Text3", member(60));
    typeInto(players, "Text2", QStringLiteral("Walt"));
    typeInto(players, "Text10", QStringLiteral("Newby"));
    typeInto(players, "Text9", QStringLiteral("0"));
    typeInto(players, "Text11", QStringLiteral("NO"));
    press(players, "Command1");
    closeIfOpen(program, "frmSpillere");
    return true;
}

// Deletes the player of that number in the players window (Delete, his
// number, Enter).
bool deletePlayer(ListingProgram &program, int number)
{
    if (!choose(program, "mnu_pln"))
        return false;
    QWidget *players = formNamed(program, "frmSpillere");
    if (players != nullptr) {
        if (!offered(players, "Option2")) {
            closeIfOpen(program, "frmSpillere");
            return false;
        }
        press(players, "Option2");
        typeInto(players, "Text1", QString::number(number));
        press(players, "Command1");
    }
    closeIfOpen(program, "frmSpillere");
    return true;
}

// A team of two typed into the team window's new-team form and enrolled.
void enrolNewTeam(ListingProgram &program)
{
    QWidget *teams = formNamed(program, "frmTeam3");
    QVERIFY(teams);
    press(teams, "Command16");
    QWidget *form = newTeamForm(program);
    QVERIFY(form);
    for (const auto &[box, text] : newTeamTyped())
        typeInto(form, box, text);
    press(form, "Command4");
    settleEvents();
}

// ---------------------------------------------------------------- the moves

QList<WalkMove> buildMoves()
{
    QList<WalkMove> m;
    m << WalkMove{.name = "nothing moved",
                  .stages = {RoundBeingPlayed, BeforePairing, TeamsBefore, Pods, DraftBefore,
                             "every Swiss round played", "a team tournament, every round played", "single elimination",
                             "two-role scoring"}};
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
                  .asked = {{403, Answer::Ok}}};
    m << WalkMove{
        .name = "F7 pairs the round anew",
        .stages = {RoundBeingPlayed, BeforePairing, Pods, DraftBefore, "single elimination", "two-role scoring"},
        .forms = {QStringLiteral("frmRunde"), QStringLiteral("frmRunde3")},
        .move = pairByF7,
        .asked = {{6, Answer::Ok}, {12, Answer::Ok}, {1354, Answer::Yes}, {825, Answer::Ok}, {718, Answer::Ok}}};
    m << WalkMove{.name = "Ordered Pairing pairs tables 1 and 2 anew",
                  .stages = {RoundBeingPlayed},
                  .forms = {QStringLiteral("freepair2")},
                  .move =
                      [](ListingProgram &p) {
                          const WalkWindow *ordered = nullptr;
                          for (const WalkWindow &w : walkedWindows()) {
                              if (qstrcmp(w.name, "Ordered Pairing") == 0)
                                  ordered = &w;
                          }
                          if (ordered == nullptr || !choose(p, ordered->item))
                              return false;
                          if (formNamed(p, "freepair2") != nullptr) {
                              ordered->work(p);
                              ordered->save(p);
                          }
                          settleEvents();
                          closeIfOpen(p, "freepair2");
                          return true;
                      },
                  .asked = {{153, Answer::Ok},
                            {134, Answer::Ok},
                            {150, Answer::Yes},
                            {68, Answer::Ok},
                            {742, Answer::Cancel},
                            {118, Answer::Ok}}};
    m << WalkMove{.name = "Ordered Pairing pairs the round by hand",
                  .stages = {RoundBeingPlayed, BeforePairing},
                  .forms = {QStringLiteral("freepair2")},
                  .move = pairRoundByHand,
                  .asked = {{153, Answer::Ok},
                            {134, Answer::Ok},
                            {150, Answer::Yes},
                            {68, Answer::Ok},
                            {742, Answer::Cancel},
                            {118, Answer::Ok}}};
    m << WalkMove{.name = "Restore Previous Pairings brings back the round F7 paired anew",
                  .stages = {RoundBeingPlayed, Pods, "single elimination", "two-role scoring"},
                  .forms = {QStringLiteral("frmRunde"), QStringLiteral("frmRunde3")},
                  .before = pairByF7,
                  .move = [](ListingProgram &p) { return choose(p, "mnu_rlp"); },
                  .asked = {{6, Answer::Ok},
                            {12, Answer::Ok},
                            {1354, Answer::Yes},
                            {825, Answer::Ok},
                            {718, Answer::Ok},
                            {81, Answer::Ok},
                            {84, Answer::Ok}}};
    m << WalkMove{.name = "Results Entry enters the result of table 1",
                  .stages = {RoundBeingPlayed, Pods, "every Swiss round played"},
                  .forms = {QStringLiteral("frmResult")},
                  .move =
                      [](ListingProgram &p) {
                          if (!choose(p, "kamp_res"))
                              return false;
                          if (QWidget *window = formNamed(p, "frmResult")) {
                              typeResult(window, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0"));
                              QTest::keyClick(window->findChild<QLineEdit *>(QStringLiteral("Text2")), Qt::Key_Return);
                              press(window, "Command2");
                          }
                          settleEvents();
                          closeIfOpen(p, "frmResult");
                          return true;
                      },
                  .asked = {{255, Answer::Ok}}};
    m << WalkMove{.name = "the players window enrols a new player",
                  .stages = {RoundBeingPlayed, BeforePairing, DraftBefore},
                  .forms = {QStringLiteral("frmSpillere")},
                  .move = enrolNewPlayer,
                  .asked = {{956, Answer::Ok}, {986, Answer::No}, {709, Answer::Ok}}};
    m << WalkMove{.name = "the players window moves player 2 back to the pre-registrations",
                  .stages = {BeforePairing, RoundBeingPlayed, Pods, DraftBefore},
                  .forms = {QStringLiteral("frmSpillere")},
                  .move = [](ListingProgram &p) {
                      const bool moved = moveBack(p, 2);
                      closeIfOpen(p, "frmSpillere");
                      return moved;
                  }};
    m << WalkMove{.name = "the players window moves player 5 back to the pre-registrations",
                  .stages = {BeforePairing, DraftBefore},
                  .forms = {QStringLiteral("frmSpillere")},
                  .move = [](ListingProgram &p) {
                      const bool moved = moveBack(p, 5);
                      closeIfOpen(p, "frmSpillere");
                      return moved;
                  }};
    m << WalkMove{.name = "the players window moves player 2 back to the pre-registrations and enrols him again",
                  .stages = {BeforePairing},
                  .forms = {QStringLiteral("frmSpillere")},
                  .move = [](ListingProgram &p) {
                      const QString last =
                          p.session().data().playerCount() >= 2 ? p.session().data().players[2].lastName : QString();
                      if (!moveBack(p, 2))
                          return false;
                      if (QWidget *players = formNamed(p, "frmSpillere")) {
                          press(players, "Option4");
                          auto *list = players->findChild<QListWidget *>(QStringLiteral("List2"));
                          for (int row = 0; list != nullptr && row < list->count(); ++row) {
                              if (list->item(row)->text().contains(last))
                                  doubleClickLine(list, row);
                          }
                      }
                      settleEvents();
                      closeIfOpen(p, "frmSpillere");
                      return true;
                  }};
    m << WalkMove{.name = "the players window deletes player 3",
                  .stages = {TeamsBefore},
                  .forms = {QStringLiteral("frmSpillere")},
                  .move = [](ListingProgram &p) { return deletePlayer(p, 3); },
                  .asked = {{954, Answer::Ok}, {959, Answer::Ok}}};
    m << WalkMove{.name = "the players window deletes player 5 and New Team reuses his record",
                  .stages = {TeamsBefore},
                  .forms = {QStringLiteral("frmSpillere"), QStringLiteral("frmTeam3")},
                  .move =
                      [](ListingProgram &p) {
                          if (!deletePlayer(p, 5))
                              return false;
                          if (choose(p, "mnu_teams")) {
                              enrolNewTeam(p);
                              closeIfOpen(p, "frmTeam3");
                          }
                          return true;
                      },
                  .asked = {{954, Answer::Ok}, {959, Answer::Ok}, {723, Answer::Ok}, {1725, Answer::Ok}}};
    m << WalkMove{.name = "the team window moves team 2 to the pre-registrations and New Team reuses its records",
                  .stages = {TeamsBefore},
                  .forms = {QStringLiteral("frmTeam3")},
                  .move =
                      [](ListingProgram &p) {
                          if (!choose(p, "mnu_teams"))
                              return false;
                          QWidget *teams = formNamed(p, "frmTeam3");
                          if (teams == nullptr)
                              return true;
                          auto *list = teams->findChild<QListWidget *>(QStringLiteral("List1"));
                          for (int row = 0; list != nullptr && row < list->count(); ++row) {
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
                          settleEvents();
                          enrolNewTeam(p);
                          closeIfOpen(p, "frmTeam3");
                          return true;
                      },
                  .asked = {{1721, Answer::Ok}, {723, Answer::Ok}, {1725, Answer::Ok}}};
    return m;
}

// ---------------------------------------------------------------- the work held

QList<HeldWork> buildHeld()
{
    QList<HeldWork> h;
    // Ivo Cole (player 3) picked in Change enrolled and his first name typed
    // anew: Enter names him Ivan, wherever he now stands.
    h << HeldWork{
        .window = "Players",
        .heldFor =
            [](const ListingProgram &p) {
                const TournamentData &d = p.session().data();
                const PlayerRecord &ivo = d.players[3];
                return QStringList{
                    QStringLiteral("first name Ivan on %1 (%2)").arg(ivo.lastName, ivo.membershipNumber.toString())};
            },
        .present = [](const WalkFiles &f) { return firstNamed(f.records, QStringLiteral("Ivan")); }};
    // A penalty prepared for player 5 (judge, player, infraction, comment).
    h << HeldWork{.window = "Penalties",
                  .applying = {{1005, Answer::Ok}},
                  .heldFor =
                      [](const ListingProgram &p) {
                          const TournamentData &d = p.session().data();
                          return QStringList{
                              QStringLiteral("Tardiness for %1").arg(personOf(d, std::min(5, d.playerCount())))};
                      },
                  .present = [](const WalkFiles &f) { return walkedPenalties(f.records); }};
    // Table 2's result typed, not entered (table 1's entered).
    h << HeldWork{
        .window = "Results Entry",
        .enter = [](ListingProgram &p) { press(formNamed(p, "frmResult"), "Command1"); },
        .heldFor = [](const ListingProgram &p) { return typedResult(p, "frmResult"); },
        .present = [](const WalkFiles &f) { return resultsOf(f.records, f.records.roundStatus.currentRound); }};
    h << HeldWork{
        .window = "Results Entry of pods",
        .enter = [](ListingProgram &p) { press(formNamed(p, "frmResult"), "Command1"); },
        .heldFor = [](const ListingProgram &p) { return typedResult(p, "frmResult"); },
        .present = [](const WalkFiles &f) { return resultsOf(f.records, f.records.roundStatus.currentRound); }};
    h << HeldWork{
        .window = "Results Entry correcting",
        .enter = [](ListingProgram &p) { press(formNamed(p, "frmResult"), "Command1"); },
        .heldFor = [](const ListingProgram &p) { return typedResult(p, "frmResult"); },
        .present = [](const WalkFiles &f) { return resultsOf(f.records, f.records.roundStatus.currentRound); }};
    // Tables 1 and 2 paired anew by hand: 1 against 6, 2 against 4, as the
    // numbers named them when typed.
    h << HeldWork{.window = "Ordered Pairing",
                  .applying = {{1005, Answer::Ok}},
                  .heldFor =
                      [](const ListingProgram &p) {
                          const TournamentData &d = p.session().data();
                          const int round = d.roundStatus.currentRound;
                          QStringList pairs;
                          for (const auto &[a, b] : {std::pair{1, 6}, std::pair{2, 4}}) {
                              QStringList two{personOf(d, a), personOf(d, b)};
                              two.sort();
                              pairs << QStringLiteral("round %1: %2").arg(round).arg(two.join(QStringLiteral(" v ")));
                          }
                          return pairs;
                      },
                  .present = [](const WalkFiles &f) { return pairsOf(f.records, f.records.roundStatus.currentRound); }};
    // Round 1 by hand: 3 against 4 placed.
    h << HeldWork{.window = "Ordered Pairing of round 1",
                  .stages = {BeforePairing},
                  .enter = [](ListingProgram &p) { press(formNamed(p, "freepair2"), "Command3"); },
                  .applying = {{1005, Answer::Ok}},
                  .heldFor =
                      [](const ListingProgram &p) {
                          const TournamentData &d = p.session().data();
                          QStringList two{personOf(d, 3), personOf(d, 4)};
                          two.sort();
                          return QStringList{QStringLiteral("round 1: %1").arg(two.join(QStringLiteral(" v ")))};
                      },
                  .present = [](const WalkFiles &f) { return pairsOf(f.records, 1); }};
    // Tables 1 and 2 to be swapped: each pair to the other's table.
    h << HeldWork{
        .window = "Ordered Table Assignment",
        .applying = {{1005, Answer::Ok}},
        .heldFor =
            [](const ListingProgram &p) {
                const TournamentData &d = p.session().data();
                const int round = d.roundStatus.currentRound;
                if (!roundInRange(d.matches, round) || d.matches.tableCount() < 2)
                    return QStringList{QStringLiteral("tables 1 and 2 of round %1 (none)").arg(round)};
                return QStringList{QStringLiteral("%1 at table 2").arg(pairAt(d, round, 1)),
                                   QStringLiteral("%1 at table 1").arg(pairAt(d, round, 2))};
            },
        .present = [](const WalkFiles &f) { return seatingOf(f.records, f.records.roundStatus.currentRound); }};
    // Player 5 dropped in the current round in the Special Editor.
    h << HeldWork{
        .window = "Special Editor",
        .stages = {RoundBeingPlayed, Pods, "every Swiss round played", "single elimination", "two-role scoring"},
        .applying = {{1005, Answer::Ok}},
        .heldFor =
            [](const ListingProgram &p) {
                const TournamentData &d = p.session().data();
                return QStringList{
                    QStringLiteral("%1 dropped in round %2").arg(personOf(d, 5)).arg(d.roundStatus.currentRound)};
            },
        .present = [](const WalkFiles &f) { return droppedPlayers(f.records); }};
    // Team 2 picked in the team window and named Blue Wolves.
    h << HeldWork{.window = "Teams",
                  .stages = {TeamsBefore, "a team tournament, every round played"},
                  .applying = {{1005, Answer::Ok}},
                  .heldFor =
                      [](const ListingProgram &p) {
                          const TournamentData &d = p.session().data();
                          if (d.teamCount() < 2)
                              return QStringList{QStringLiteral("team 2 (none)")};
                          return QStringList{QStringLiteral("%1 named Blue Wolves").arg(teamOf(d.teams[2]))};
                      },
                  .present = [](const WalkFiles &f) { return teamsNamed(f.records, QStringLiteral("Blue Wolves")); }};
    // Cy Hart (player 3) picked in the team window by his seat line and his
    // first name typed anew.
    h << HeldWork{
        .window = "Teams",
        .stages = {TeamsBefore},
        .name = "Teams (a player picked)",
        .work =
            [](ListingProgram &p) {
                QWidget *teams = formNamed(p, "frmTeam3");
                auto *list = teams != nullptr ? teams->findChild<QListWidget *>(QStringLiteral("List1")) : nullptr;
                for (int row = 0; list != nullptr && row < list->count(); ++row) {
                    if (list->item(row)->text().endsWith(QLatin1String("Hart, Cy"))) {
                        doubleClickLine(list, row);
                        break;
                    }
                }
                typeInto(teams, "Text2", QStringLiteral("Ivan"));
            },
        .applying = {{1005, Answer::Ok}},
        .heldFor =
            [](const ListingProgram &p) {
                const PlayerRecord &cy = p.session().data().players[3];
                return QStringList{
                    QStringLiteral("first name Ivan on %1 (%2)").arg(cy.lastName, cy.membershipNumber.toString())};
            },
        .present = [](const WalkFiles &f) { return firstNamed(f.records, QStringLiteral("Ivan")); }};
    // New pods made in Pod Management, not saved: Save Pods seats each
    // player in the pod the window showed him in.
    h << HeldWork{.window = "Pod Management",
                  .stages = {DraftBefore},
                  .work =
                      [](ListingProgram &p) {
                          p.prompter.answerWhenever(1530, Answer::Ok).answerWhenever(908, Answer::Ok);
                          press(formNamed(p, "frmFreepod"), "Command6");
                      },
                  .givenUpByLeaving = true,
                  .heldFor = podsShown,
                  .present = [](const WalkFiles &f) { return podsOf(f.records); }};
    // F7's pairing window opened on the round: its Pair pairs the round F7
    // offered (the one after the rounds paired as it opened).
    h << HeldWork{.window = "Pairing",
                  .stages = {RoundBeingPlayed, BeforePairing},
                  .givenUpByLeaving = true,
                  .heldFor =
                      [](const ListingProgram &p) {
                          return QStringList{
                              QStringLiteral("round %1 paired").arg(p.session().data().roundStatus.currentRound + 1)};
                      },
                  .present = [](const WalkFiles &f) { return pairedRounds(f.records); }};
    return h;
}

bool describedAt(const QList<const char *> &stages, const QString &stage)
{
    return stages.isEmpty() ||
           std::any_of(stages.cbegin(), stages.cend(), [&stage](const char *s) { return stage == QLatin1String(s); });
}

const WalkWindow *rowOf(const char *name)
{
    for (const WalkWindow &window : walkedWindows()) {
        if (qstrcmp(window.name, name) == 0)
            return &window;
    }
    return nullptr;
}

} // namespace

const QList<WalkMove> &walkedMoves()
{
    static const QList<WalkMove> moves = buildMoves();
    return moves;
}

const QList<HeldWork> &heldWorks()
{
    static const QList<HeldWork> held = buildHeld();
    return held;
}

void addMoveRows(const QList<const char *> &stages)
{
    QTest::addColumn<QString>("stage");
    QTest::addColumn<int>("move");
    for (const char *stage : stages) {
        for (int i = 0; i < walkedMoves().size(); ++i) {
            const WalkMove &move = walkedMoves().at(i);
            if (!describedAt(move.stages, QString::fromLatin1(stage)))
                continue;
            const QString tag = stages.size() > 1 ? QStringLiteral("%1: %2").arg(QString::fromLatin1(stage),
                                                                                 QString::fromLatin1(move.name))
                                                  : QString::fromLatin1(move.name);
            QTest::newRow(qPrintable(tag)) << QString::fromLatin1(stage) << i;
        }
    }
}

void walkMoveRow()
{
    QFETCH(QString, stage);
    QFETCH(int, move);
    QVERIFY(move >= 0 && move < walkedMoves().size());
    QList<const HeldWork *> holders;
    for (const HeldWork &held : heldWorks()) {
        const WalkWindow *row = rowOf(held.window);
        QVERIFY2(row != nullptr, held.window);
        if (describedAt(held.stages, stage) && describedAt(row->stages, stage))
            holders << &held;
    }
    QStringList skipped;
    const QStringList faults = walkMovesOf(moveStageNamed(stage), walkedMoves().at(move), holders, &skipped);
    for (const QString &s : std::as_const(skipped))
        qInfo().noquote() << "skipped:" << s;
    if (QTest::currentTestFailed())
        return;
    judgeFaults(faults);
}

} // namespace scv::test
