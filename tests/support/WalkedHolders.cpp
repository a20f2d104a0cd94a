#include "support/ReferencesByWho.h"
#include "support/WalkMoveSteps.h"
#include "support/WalkSteps.h"
#include "support/WalkedMoves.h"
#include "support/WalkedWindows.h"
#include "windows/endtoend/WalkScenes.h"

#include <QHash>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTableWidget>

namespace scv::test {

namespace {

using namespace endtoend;

// ---------------------------------------------------------------- who

// A player as the organiser knows him: his name and membership number; a
// number past the players is named as such.
QString knownAs(const TournamentData &d, int number)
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
    QStringList two{knownAs(d, d.matches.value(round, MatchTable::PlayerA, table)),
                    knownAs(d, d.matches.value(round, MatchTable::PlayerB, table))};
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
        .arg(knownAs(d, a))
        .arg(gamesA)
        .arg(gamesB)
        .arg(knownAs(d, b));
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

// A judge as the judges' records hold him: his place (the head judge, or a
// row of the judge file), his number and name. A judge is who holds his
// place: his number or his name corrected, he is still the same judge; both
// changed, another.
struct JudgeSlot
{
    QString place;
    QString number;
    QString name;
};

QList<JudgeSlot> judgeSlots(const WalkFiles &f)
{
    QList<JudgeSlot> judges;
    const TournamentHeader &h = f.records.header;
    if (!h.headJudgeName.trimmed().isEmpty())
        judges.append({QStringLiteral("the head judge"), h.headJudgeNumber.toString(), h.headJudgeName.trimmed()});
    static const QRegularExpression row(QStringLiteral(R"re(^\s*(\d+)\s*,\s*"(.*)"\s*$)re"));
    const QStringList lines = f.text("judg").split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (qsizetype r = 0; r < lines.size(); ++r) {
        const QRegularExpressionMatch m = row.match(lines.at(r));
        if (m.hasMatch() && m.captured(1) != QLatin1String("0") && !m.captured(2).trimmed().isEmpty())
            judges.append({QStringLiteral("the judge of row %1").arg(r + 1), m.captured(1), m.captured(2).trimmed()});
    }
    return judges;
}

// A penalty's judge as the judges' records know him now: his place, said
// so where the number or name recorded is not his as the records hold him
// now, or where no judge is there any more.
QString judgeNow(const WalkFiles &f, const QString &recorded)
{
    const QString text = recorded.trimmed();
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    const QString number = blank > 0 ? text.left(blank) : QString();
    const QString name = blank > 0 ? text.mid(blank + 1).trimmed() : text;
    const QList<JudgeSlot> judges = judgeSlots(f);
    const auto same = std::find_if(judges.cbegin(), judges.cend(),
                                   [&](const JudgeSlot &j) { return j.number == number && j.name == name; });
    if (same != judges.cend())
        return same->place;
    const auto one = std::find_if(judges.cbegin(), judges.cend(),
                                  [&](const JudgeSlot &j) { return j.number == number || j.name == name; });
    if (one == judges.cend())
        return QStringLiteral("%1, who is no longer a judge").arg(text);
    return QStringLiteral("%1 recorded as %2, not as he is now (%3 %4)").arg(one->place, text, one->number, one->name);
}

// The penalties with the walk's comment, on whom and by which judge.
QStringList walkedPenalties(const WalkFiles &f)
{
    const TournamentData &d = f.records;
    QStringList lines;
    for (const PenaltyRecord &penalty : d.penalties) {
        if (penalty.isFree() || penalty.comment != QLatin1String("Seen by the floor judge"))
            continue;
        lines << QStringLiteral("%1 for %2 by %3")
                     .arg(penalty.infraction, knownAs(d, penalty.playerNumber), judgeNow(f, penalty.judge));
    }
    return lines;
}

// The judge picked in the penalty window, by his place as the files hold
// him when he is picked.
QString judgePicked(const ListingProgram &p)
{
    const QWidget *window = formOf(p, QStringLiteral("frmWarn"));
    const auto *judges = window != nullptr ? window->findChild<QListWidget *>(QStringLiteral("List4")) : nullptr;
    const QListWidgetItem *picked = judges != nullptr ? judges->currentItem() : nullptr;
    const std::optional<WalkFiles> files = walkFilesOf(p);
    if (picked == nullptr || !files)
        return QStringLiteral("no judge");
    for (const JudgeSlot &judge : judgeSlots(*files)) {
        if (judge.name == picked->text().trimmed())
            return judge.place;
    }
    return picked->text().trimmed();
}

// The judges of the judge file with that name.
QStringList judgesNamed(const WalkFiles &f, const QString &name)
{
    const QList<JudgeSlot> judges = judgeSlots(f);
    return std::any_of(judges.cbegin(), judges.cend(), [&name](const JudgeSlot &j) { return j.name == name; })
               ? QStringList{QStringLiteral("judge %1").arg(name)}
               : QStringList{};
}

// The walk's penalty prepared with the judge of that name picked (the first
// listed where he is not), and player 5.
void penaltyByJudge(ListingProgram &p, const QString &judge)
{
    const TournamentData &d = p.session().data();
    const QString player = d.playerCount() > 0 ? d.players[std::min(5, d.playerCount())].displayName : QString();
    for (const auto &[list, wanted] : {std::pair{"List4", judge}, std::pair{"List2", player}}) {
        auto *lines = childOf<QListWidget>(p, "frmWarn", list);
        QVERIFY2(lines && lines->count() > 0, list);
        const QList<QListWidgetItem *> named = lines->findItems(wanted, Qt::MatchExactly);
        QListWidgetItem *item = named.isEmpty() ? lines->item(0) : named.first();
        lines->scrollToItem(item);
        QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, lines->visualItemRect(item).center());
    }
    clickText(childOf<QListWidget>(p, "frmWarn", "List1"), QStringLiteral("Tardiness"));
    auto *comment = childOf<QPlainTextEdit>(p, "frmWarn", "Text1");
    QVERIFY(comment);
    QTest::keyClicks(comment, QStringLiteral("Seen by the floor judge"));
}

QString teamFrom(const TeamRecord &team);

// The team membership of every player in a team event: whose seat in which
// team (the team known by where it comes from).
QStringList teamSeats(const TournamentData &d)
{
    QStringList lines;
    for (int n = 1; n <= d.playerCount(); ++n) {
        const PlayerRecord &player = d.players[n];
        if (player.teamNumber < 1 || PlayerStatus::isDeleted(player.status))
            continue;
        const QString team =
            player.teamNumber <= d.teamCount()
                ? QStringLiteral("%1 (%2)").arg(teamFrom(d.teams[player.teamNumber]), d.teams[player.teamNumber].name)
                : QStringLiteral("team %1, which is not there").arg(player.teamNumber);
        lines << QStringLiteral("%1 in %2, seat %3").arg(knownAs(d, n), team).arg(player.groupOrSeat);
    }
    return lines;
}

// A pre-registered team as the organiser knows it: its name and home.
QString preRegisteredTeamOf(const PreRegisteredTeam &team)
{
    return QStringLiteral("pre-registered team %1 of %2").arg(team.name, team.city);
}

// The members of the pre-registered teams with that first name.
QStringList preRegisteredFirstNamed(const TournamentData &d, const QString &first)
{
    QStringList lines;
    for (const PreRegisteredTeam &team : d.preRegisteredTeams) {
        for (int seat = 0; seat < PreRegisteredTeam::MemberCount; ++seat) {
            if (team.members[seat].firstName == first)
                lines << QStringLiteral("first name %1 on %2, seat %3 (%4)")
                             .arg(first, preRegisteredTeamOf(team), QChar(u'A' + seat), team.members[seat].lastName);
        }
    }
    return lines;
}

// The teams of that name with their members, enrolled or pre-registered
// (a closing's OK pre-registers what the new-team form holds): the same
// line, where the team window can show it. A pre-registered team once the
// first round is paired is one nothing shows or enrols any more.
QStringList teamsWithMembers(const TournamentData &d, const QString &name)
{
    QStringList lines;
    for (int t = 1; t <= d.teamCount(); ++t) {
        if (d.teams[t].name != name)
            continue;
        QStringList members;
        for (int n = 1; n <= d.playerCount(); ++n) {
            if (d.players[n].teamNumber == t && !PlayerStatus::isDeleted(d.players[n].status))
                members << d.players[n].firstName + QLatin1Char(' ') + d.players[n].lastName;
        }
        members.sort();
        lines << QStringLiteral("team %1 with %2").arg(name, members.join(u", "));
    }
    for (const PreRegisteredTeam &team : d.preRegisteredTeams) {
        if (team.name != name)
            continue;
        QStringList members;
        for (const PreRegisteredMember &member : team.members) {
            if (!member.firstName.isEmpty() || !member.lastName.isEmpty())
                members << member.firstName + QLatin1Char(' ') + member.lastName;
        }
        members.sort();
        lines << (d.roundStatus.currentRound == 0
                      ? QStringLiteral("team %1 with %2").arg(name, members.join(u", "))
                      : QStringLiteral("%1 with %2, pre-registered after round %3 was paired, where nothing shows it")
                            .arg(preRegisteredTeamOf(team), members.join(u", "))
                            .arg(d.roundStatus.currentRound));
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
            lines << QStringLiteral("%1 dropped in round %2").arg(knownAs(d, n)).arg(status);
    }
    return lines;
}

// A team as the organiser knows it whatever its members and number do
// meanwhile: where it comes from (each team of the fixture from a city of
// its own).
QString teamFrom(const TeamRecord &team)
{
    return QStringLiteral("the team from %1, %2").arg(team.city, team.country);
}

QStringList teamsNamed(const TournamentData &d, const QString &name)
{
    QStringList lines;
    for (int t = 1; t <= d.teamCount(); ++t) {
        if (d.teams[t].name == name)
            lines << QStringLiteral("%1 named %2").arg(teamFrom(d.teams[t]), name);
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
                         .arg(knownAs(p.session().data(), number->text().toInt()));
    }
    return seats;
}

QStringList podsOf(const TournamentData &d)
{
    QStringList seats;
    for (int pod = 1; pod <= d.pods.count(); ++pod) {
        for (int seat = 1; seat <= PodTable::MaxSeats; ++seat) {
            if (d.pods.seat(pod, seat) > 0)
                seats << QStringLiteral("pod %1: %2").arg(pod).arg(knownAs(d, d.pods.seat(pod, seat)));
        }
    }
    return seats;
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
    const auto penaltyFor = [](const ListingProgram &p) {
        const TournamentData &d = p.session().data();
        return QStringList{
            QStringLiteral("Tardiness for %1 by %2").arg(knownAs(d, std::min(5, d.playerCount())), judgePicked(p))};
    };
    h << HeldWork{
        .window = "Penalties", .applying = {{1005, Answer::Ok}}, .heldFor = penaltyFor, .present = walkedPenalties};
    // The same penalty by a judge of the judge file, whom the judges window
    // corrects or removes beside it.
    h << HeldWork{.window = "Penalties",
                  .stages = {RoundBeingPlayed, TeamsNamed},
                  .name = "Penalties (Kim Judge L2 picked)",
                  .work = [](ListingProgram &p) { penaltyByJudge(p, QStringLiteral("Kim Judge L2")); },
                  .applying = {{1005, Answer::Ok}},
                  .heldFor = penaltyFor,
                  .present = walkedPenalties};
    // A judge typed into the judges window's row 3.
    h << HeldWork{.window = "Judges",
                  .stages = {RoundBeingPlayed, TeamsNamed},
                  .heldFor = [](const ListingProgram &) { return QStringList{QStringLiteral("judge Ned Judge L1")}; },
                  .present = [](const WalkFiles &f) { return judgesNamed(f, QStringLiteral("Ned Judge L1")); }};
    // Table 2's result typed, not entered (table 1's entered).
    // Enter on a result of a round already completed confirms the change
    // (255): the organiser means the pair he typed it for.
    h << HeldWork{
        .window = "Results Entry",
        .enter = [](ListingProgram &p) { press(formNamed(p, "frmResult"), "Command1"); },
        .applying = {{255, Answer::Ok}},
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
                              QStringList two{knownAs(d, a), knownAs(d, b)};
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
                          QStringList two{knownAs(d, 3), knownAs(d, 4)};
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
                    QStringLiteral("%1 dropped in round %2").arg(knownAs(d, 5)).arg(d.roundStatus.currentRound)};
            },
        .present = [](const WalkFiles &f) { return droppedPlayers(f.records); }};
    // Team 2 picked in the team window and named Blue Wolves.
    h << HeldWork{.window = "Teams",
                  .stages = {TeamsBefore, TeamsNamed, "a team tournament, every round played"},
                  .applying = {{1005, Answer::Ok}},
                  .heldFor =
                      [](const ListingProgram &p) {
                          const TournamentData &d = p.session().data();
                          if (d.teamCount() < 2)
                              return QStringList{QStringLiteral("team 2 (none)")};
                          return QStringList{QStringLiteral("%1 named Blue Wolves").arg(teamFrom(d.teams[2]))};
                      },
                  .present = [](const WalkFiles &f) { return teamsNamed(f.records, QStringLiteral("Blue Wolves")); }};
    // Cy Hart (player 3) picked in the team window by his seat line and his
    // first name typed anew.
    h << HeldWork{
        .window = "Teams",
        .stages = {TeamsBefore, TeamsNamed},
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
    // A member of the second pre-registered team named White Hares (from
    // Tromso; the first is from Turku) picked by his seat line and his first
    // name typed anew.
    h << HeldWork{
        .window = "Teams",
        .stages = {TeamsNamed},
        .name = "Teams (a member of a pre-registered team picked)",
        .work =
            [](ListingProgram &p) {
                QWidget *teams = formNamed(p, "frmTeam3");
                QVERIFY(clickTeamLine(teams, "List3", QStringLiteral("White Hares"), 1, true, 2));
                typeInto(teams, "Text2", QStringLiteral("Ivan"));
            },
        .applying = {{1005, Answer::Ok}},
        .heldFor =
            [](const ListingProgram &p) {
                const TournamentData &d = p.session().data();
                for (const PreRegisteredTeam &team : d.preRegisteredTeams) {
                    if (team.name == QLatin1String("White Hares") && team.city == QLatin1String("Tromso"))
                        return QStringList{QStringLiteral("first name Ivan on %1, seat A (%2)")
                                               .arg(preRegisteredTeamOf(team), team.members[0].lastName)};
                }
                return QStringList{QStringLiteral("the White Hares of Tromso (not there)")};
            },
        .present = [](const WalkFiles &f) { return preRegisteredFirstNamed(f.records, QStringLiteral("Ivan")); }};
    // Fred Free (player 13, in no team) picked in Change enrolled, and team 5
    // (the Gold Bees of Nice) and seat 2 typed for him.
    h << HeldWork{
        .window = "Players",
        .stages = {TeamsNamed},
        .name = "Players (a team typed for a free player)",
        .work =
            [](ListingProgram &p) {
                QWidget *players = formNamed(p, "frmSpillere");
                QVERIFY(players != nullptr);
                press(players, "Option1");
                auto *list = players->findChild<QListWidget *>(QStringLiteral("List1"));
                doubleClickLine(list, rowNumbered(list, 13));
                typeInto(players, "Text4", QStringLiteral("5"));
                typeInto(players, "Text9", QStringLiteral("2"));
            },
        .heldFor =
            [](const ListingProgram &p) {
                const TournamentData &d = p.session().data();
                if (d.playerCount() < 13 || d.teamCount() < 5)
                    return QStringList{QStringLiteral("Fred Free in team 5 (not there)")};
                return QStringList{
                    QStringLiteral("%1 in %2 (%3), seat 2").arg(knownAs(d, 13), teamFrom(d.teams[5]), d.teams[5].name)};
            },
        .present = [](const WalkFiles &f) { return teamSeats(f.records); }};
    // The new-team form holding a team of two typed: its Enroll enrolls it.
    h << HeldWork{
        .window = "New team",
        .stages = {TeamsBefore, TeamsNamed},
        .enter = [](ListingProgram &p) { press(newTeamForm(p), "Command4"); },
        .applying = {{1005, Answer::Ok}},
        .heldFor =
            [](const ListingProgram &) {
                return QStringList{QStringLiteral("team Elm Trees with Ann Alder, Ben Birch")};
            },
        .present = [](const WalkFiles &f) { return teamsWithMembers(f.records, QStringLiteral("Elm Trees")); }};
    // The event information's name, city and head judge typed: Save and
    // Exit writes them, whatever another window corrected of the head judge's
    // number meanwhile.
    h << HeldWork{.window = "Event information",
                  .stages = {RoundBeingPlayed, TeamsNamed},
                  .applying = {{1005, Answer::Ok}},
                  .heldFor =
                      [](const ListingProgram &) {
                          return QStringList{QStringLiteral("event Harbour Open"), QStringLiteral("in Bergen"),
                                             QStringLiteral("head judge Hedda Head L3")};
                      },
                  .present =
                      [](const WalkFiles &f) {
                          const TournamentHeader &header = f.records.header;
                          return QStringList{QStringLiteral("event ") + header.name,
                                             QStringLiteral("in ") + header.city,
                                             QStringLiteral("head judge ") + header.headJudgeName};
                      }};
    // Team 3 dropped in the current round in the Special Team Editor.
    h << HeldWork{
        .window = "Special Team Editor",
        .stages = {"a team tournament, every round played"},
        .applying = {{1005, Answer::Ok}},
        .heldFor =
            [](const ListingProgram &p) {
                const TournamentData &d = p.session().data();
                if (d.teamCount() < 3)
                    return QStringList{QStringLiteral("team 3 (none)")};
                return QStringList{
                    QStringLiteral("%1 dropped in round %2").arg(teamFrom(d.teams[3])).arg(d.roundStatus.currentRound)};
            },
        .present =
            [](const WalkFiles &f) {
                const TournamentData &d = f.records;
                QStringList lines;
                for (int t = 1; t <= d.teamCount(); ++t) {
                    if (PlayerStatus::isDropped(d.teams[t].status))
                        lines << QStringLiteral("%1 dropped in round %2")
                                     .arg(teamFrom(d.teams[t]))
                                     .arg(d.teams[t].status);
                }
                return lines;
            }};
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

} // namespace

const QList<HeldWork> &heldWorks()
{
    static const QList<HeldWork> held = buildHeld();
    return held;
}

} // namespace scv::test
