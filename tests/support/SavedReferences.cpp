/*
 * Lays references to chosen players or teams in tournament data, one kind of record at a time, and
 * reads them back as names, so that a test can compare what a reference meant before and after a
 * change. Each kind pairs a function that writes numbers into the data with one that resolves them
 * through the current player or team list. Most kinds live in memory and reach the disk through
 * writeEveryRecord, to come back through reopened. The pairing backup is the exception: laying it
 * writes two files at once, and naming it reads them again.
 */
#include "support/SavedReferences.h"

#include "files/AtomicFileWriter.h"
#include "files/FileText.h"
#include "files/RoundTableText.h"
#include "files/SequentialText.h"
#include "files/TournamentFiles.h"
#include "support/TestsOwnWrites.h"

#include <algorithm>

namespace scv::test {

namespace {

// References are compared by name because numbers can shift when an entrant goes: the same number
// may then mean someone else. A number that no player holds gives "-", so a dangling reference
// shows up in the list instead of stopping the reader.
QString nameOf(const TournamentData &data, int number)
{
    // The bye is tested before the lookup, since it is a marker and not an entrant's number.
    if (number == ByeOpponent)
        return QStringLiteral("bye");
    return data.players.contains(number) ? data.players[number].displayName : QStringLiteral("-");
}

QString backupPath(const TournamentData &data, const char *stem)
{
    return TournamentFiles::tournamentFile(data.dataFolder, data.tournamentCode, QString::fromLatin1(stem));
}

// The twin of nameOf for numbers that count teams. The two lists are numbered apart, so team 3 and
// player 3 are unrelated and a caller has to pick the right twin.
QString teamNameOf(const TournamentData &data, int number)
{
    if (number == ByeOpponent)
        return QStringLiteral("bye");
    return data.teams.contains(number) ? data.teams[number].name : QStringLiteral("-");
}

// Decides whether the backup's numbers mean teams or players. It uses the same threshold as
// writeEveryRecord, which saves the teams from 1 upwards.
bool isTeamEvent(const TournamentData &data)
{
    return data.header.teamEvent >= 1;
}

// The backup of a round-1 pairing deleted: who[0] against who[1] at table 1,
// the others with byes. Of players, or of teams in a team event.
void layBackup(TournamentData &data, const QList<int> &who)
{
    // The round count fixes the shape of a table's record in the file. backupNames takes it from
    // the same header field, so maxRounds must not change between laying the backup and reading
    // it.
    const int rounds = data.header.maxRounds;
    // Half the entrants, rounded down, but at least one table, because table 1 is filled below
    // whatever the count: 5 players give 2 tables, and 1 player gives 1.
    const int tables = std::max(1, (isTeamEvent(data) ? data.teamCount() : data.playerCount()) / 2);
    MatchTable table(tables, rounds);
    table.setValue(1, MatchTable::TableUsed, 1, 1);
    // value() gives 0 for a missing entry, so a list shorter than two leaves that side of the
    // table at 0.
    table.setValue(1, MatchTable::PlayerA, 1, who.value(0));
    table.setValue(1, MatchTable::PlayerB, 1, who.value(1));
    SequentialTextWriter matches;
    RoundTableText::write(matches, table, tables, rounds);
    QByteArray byes;
    // Entrants from the third on go to the bye file, one number to a line. With who = {3, 5, 7},
    // table 1 holds 3 against 5 and the bye file holds 7. With two or fewer the bye file is
    // written empty, which replaces the byes of an earlier backup.
    for (qsizetype i = 2; i < who.size(); ++i)
        byes += QByteArray::number(who.at(i)) + "\r\n";
    // Named so that it lives until the function returns and spans both writes; an unnamed
    // temporary would be gone before the first one.
    const TestsOwnWrites own;
    (void)AtomicFileWriter::writeBytes(backupPath(data, "kold.dat"), matches.encode(TextCodec{}).value());
    (void)AtomicFileWriter::writeBytes(backupPath(data, "bold.dat"), byes);
}

// The numbers come from the files in the data's folder but the names from the data passed in, so
// both have to be at the same stage: after a deletion, pass the data as it stands after it.
QStringList backupNames(const TournamentData &data)
{
    const auto nameOfEntrant = [&data](int number) {
        return isTeamEvent(data) ? teamNameOf(data, number) : nameOf(data, number);
    };
    const FileText matches = FileText::read(backupPath(data, "kold.dat"), TextCodec{});
    // A missing or unreadable pairing file gives a marker of its own, which keeps it distinct from
    // a backup that is there but has no used table (an empty list).
    if (!matches.isRead())
        return {QStringLiteral("<no backup>")};
    QStringList names;
    const int rounds = data.header.maxRounds;
    SequentialTextReader reader(matches.text);
    // A one-table buffer, refilled on each pass, so the file can be walked without knowing how
    // many tables were written. The walk ends at the end of the text or at the first record that
    // cannot be read.
    MatchTable one(1, rounds);
    while (!reader.atEnd() && RoundTableText::read(reader, one, 1, rounds))
        if (one.isUsed(1, 1))
            names << nameOfEntrant(one.value(1, MatchTable::PlayerA, 1)) + QLatin1Char('-') +
                         nameOfEntrant(one.value(1, MatchTable::PlayerB, 1));
    const FileText byes = FileText::read(backupPath(data, "bold.dat"), TextCodec{});
    // Skipping empty parts drops the piece after the last line break, which would otherwise be
    // read as number 0.
    for (const QString &line : byes.text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        names << QStringLiteral("bye ") + nameOfEntrant(line.toInt());
    return names;
}

} // namespace

// The kinds that refer to players. The numbers in who count from 1 and should be distinct players
// of the data; the match, schedule and team seat kinds use the first two and ignore the rest.
QList<SavedReferenceKind> savedReferenceKinds(bool teamEvent)
{
    QList<SavedReferenceKind> kinds;
    kinds.append({QStringLiteral("penalty"),
                  [](TournamentData &d, const QList<int> &who) {
                      for (int player : who)
                          d.penalties.append(
                              PenaltyRecord{player, QStringLiteral("WARNING00"), QStringLiteral("Tardiness"),
                                            QStringLiteral("12345678 Jo Judge L2"), QStringLiteral("-")});
                  },
                  [](const TournamentData &d) {
                      QStringList names;
                      for (const PenaltyRecord &p : d.penalties)
                          if (!p.isFree())
                              names << nameOf(d, p.playerNumber);
                      return names;
                  }});
    // The pod is reset before its seats are filled. With who = {4, 2}, the first seat holds 4, the
    // second 2, and the seated count is 2.
    kinds.append({QStringLiteral("pod seat"),
                  [](TournamentData &d, const QList<int> &who) {
                      d.roundStatus.draftPods = 1;
                      d.pods.reset(1);
                      for (int seat = 1; seat <= who.size(); ++seat)
                          d.pods.setItem(1, PodTable::FirstSeat + seat - 1, who.at(seat - 1));
                      d.pods.setItem(1, PodTable::SeatedCount, int(who.size()));
                      d.pods.setItem(1, PodTable::Extra, 1);
                      d.roundStatus.podCount = 1;
                  },
                  [](const TournamentData &d) {
                      QStringList names;
                      for (int pod = 1; pod <= d.pods.count(); ++pod) {
                          // The count is listed beside the names, and the seats are scanned to
                          // MaxSeats and not to the count. A seat cleared without lowering the
                          // count, or a number left beyond it, therefore changes the list.
                          names << QStringLiteral("seated %1").arg(d.pods.seated(pod));
                          for (int seat = 1; seat <= PodTable::MaxSeats; ++seat)
                              if (d.pods.seat(pod, seat) != 0)
                                  names << nameOf(d, d.pods.seat(pod, seat));
                      }
                      return names;
                  }});
    kinds.append({QStringLiteral("qualifier"),
                  [](TournamentData &d, const QList<int> &who) {
                      for (int player : who)
                          d.qualifiers.append(player);
                  },
                  [](const TournamentData &d) {
                      QStringList names;
                      for (int q : d.qualifiers)
                          names << nameOf(d, q);
                      return names;
                  }});
    kinds.append({QStringLiteral("match"),
                  [](TournamentData &d, const QList<int> &who) {
                      d.matches.setValue(1, MatchTable::TableUsed, 1, 1);
                      d.matches.setValue(1, MatchTable::PlayerA, 1, who.value(0));
                      d.matches.setValue(1, MatchTable::PlayerB, 1, who.value(1));
                      d.matches.setValue(1, MatchTable::GamesWonA, 1, 2);
                  },
                  [](const TournamentData &d) {
                      QStringList names;
                      // Tables run to half the players, rounded down, so the data needs at least
                      // two players for table 1 to be listed.
                      for (int t = 1; t <= d.playerCount() / 2; ++t)
                          if (d.matches.isUsed(1, t))
                              names << nameOf(d, d.matches.value(1, MatchTable::PlayerA, t)) + QLatin1Char('-') +
                                           nameOf(d, d.matches.value(1, MatchTable::PlayerB, t));
                      return names;
                  }});
    kinds.append({QStringLiteral("schedule"),
                  [](TournamentData &d, const QList<int> &who) {
                      const int a = who.value(0);
                      const int b = who.value(1);
                      // A single player is given the bye: who = {4} reads back as player 4 against
                      // bye with 3 points. With who = {4, 6} both rows are set, each naming the
                      // other, and the points go to 4 alone.
                      d.schedule.setOpponent(1, a, b > 0 ? b : ByeOpponent);
                      d.schedule.setMatchPoints(1, a, 3);
                      if (b > 0)
                          d.schedule.setOpponent(1, b, a);
                  },
                  [](const TournamentData &d) {
                      QStringList names;
                      for (int n = 1; n <= d.playerCount(); ++n)
                          if (d.schedule.opponent(1, n) != 0 || d.schedule.matchPoints(1, n) != 0)
                              names << nameOf(d, n) + QStringLiteral(" against ") +
                                           nameOf(d, d.schedule.opponent(1, n)) +
                                           QStringLiteral(": %1").arg(d.schedule.matchPoints(1, n));
                      return names;
                  }});
    if (teamEvent) {
        kinds.append({QStringLiteral("team seat"),
                      [](TournamentData &d, const QList<int> &who) {
                          TeamRecord team;
                          team.name = QStringLiteral("Seated");
                          team.country = QStringLiteral("NO");
                          team.seatA = who.value(0);
                          team.seatB = who.value(1);
                          d.teams.append(team);
                          // Taken after the append so that the saved count includes the new team.
                          d.roundStatus.teamCount = d.teamCount();
                      },
                      [](const TournamentData &d) {
                          QStringList names;
                          for (const TeamRecord &team : d.teams)
                              names << team.name + QLatin1Char(':') + nameOf(d, team.seatA) + QLatin1Char(',') +
                                           nameOf(d, team.seatB);
                          return names;
                      }});
    } else {
        // A team event's bracket and pairing backup hold teams.
        kinds.append({QStringLiteral("pairing backup"), layBackup, backupNames});
        kinds.append({QStringLiteral("bracket cell"),
                      [](TournamentData &d, const QList<int> &who) {
                          // The bracket is sized before its cells are set, and who must not hold
                          // more entries than it has slots.
                          d.playoff.reset(4);
                          for (int slot = 1; slot <= who.size(); ++slot)
                              d.playoff.setCell(slot, 2, who.at(slot - 1));
                      },
                      [](const TournamentData &d) {
                          QStringList names;
                          // The size is tested first so that a tournament without a bracket gives
                          // an empty list and its slots are not asked for.
                          for (int slot = 1; d.playoff.size() > 0 && slot <= d.playoff.slotCount(); ++slot)
                              if (d.playoff.cell(slot, 2) != 0)
                                  names << nameOf(d, d.playoff.cell(slot, 2));
                          return names;
                      }});
    }
    return kinds;
}

// The kinds that refer to teams; here who holds team numbers. The data must be a team event,
// because the shared backup functions choose between teams and players by the header, not by the
// list they were taken from.
QList<SavedReferenceKind> teamReferenceKinds()
{
    QList<SavedReferenceKind> kinds;
    kinds.append({QStringLiteral("member"),
                  [](TournamentData &d, const QList<int> &who) {
                      // A player per team named, who names it without a seat
                      // (as one the seat rebuild left without his).
                      for (int team : who) {
                          PlayerRecord member;
                          // The number in the name keeps the members apart: with 8 players
                          // present, the first one added is Member 9. The reader finds them by the
                          // prefix, so the data's other players must not have names starting with
                          // it.
                          member.displayName = QStringLiteral("Member %1").arg(d.playerCount() + 1);
                          member.code = QStringLiteral(" ");
                          member.teamNumber = team;
                          d.players.append(member);
                      }
                  },
                  [](const TournamentData &d) {
                      QStringList names;
                      for (const PlayerRecord &p : d.players)
                          if (p.displayName.startsWith(QLatin1String("Member")))
                              names << p.displayName + QStringLiteral(" in ") + teamNameOf(d, p.teamNumber);
                      return names;
                  }});
    kinds.append({QStringLiteral("team match"),
                  [](TournamentData &d, const QList<int> &who) {
                      d.teamMatches.setValue(1, MatchTable::TableUsed, 1, 1);
                      d.teamMatches.setValue(1, MatchTable::PlayerA, 1, who.value(0));
                      d.teamMatches.setValue(1, MatchTable::PlayerB, 1, who.value(1));
                  },
                  [](const TournamentData &d) {
                      QStringList names;
                      for (int t = 1; t <= d.teamCount() / 2; ++t)
                          if (d.teamMatches.isUsed(1, t))
                              names << teamNameOf(d, d.teamMatches.value(1, MatchTable::PlayerA, t)) +
                                           QLatin1Char('-') +
                                           teamNameOf(d, d.teamMatches.value(1, MatchTable::PlayerB, t));
                      return names;
                  }});
    kinds.append({QStringLiteral("team schedule"),
                  [](TournamentData &d, const QList<int> &who) {
                      const int a = who.value(0);
                      const int b = who.value(1);
                      // As with players, a lone team gets the bye and the 3 points, and a second
                      // team gets only the opponent.
                      d.teamSchedule.setOpponent(1, a, b > 0 ? b : ByeOpponent);
                      d.teamSchedule.setMatchPoints(1, a, 3);
                      if (b > 0)
                          d.teamSchedule.setOpponent(1, b, a);
                  },
                  [](const TournamentData &d) {
                      QStringList names;
                      for (int n = 1; n <= d.teamCount(); ++n)
                          if (d.teamSchedule.opponent(1, n) != 0 || d.teamSchedule.matchPoints(1, n) != 0)
                              names << teamNameOf(d, n) + QStringLiteral(" against ") +
                                           teamNameOf(d, d.teamSchedule.opponent(1, n)) +
                                           QStringLiteral(": %1").arg(d.teamSchedule.matchPoints(1, n));
                      return names;
                  }});
    kinds.append({QStringLiteral("bracket cell"),
                  [](TournamentData &d, const QList<int> &who) {
                      d.playoff.reset(4);
                      for (int slot = 1; slot <= who.size(); ++slot)
                          d.playoff.setCell(slot, 2, who.at(slot - 1));
                  },
                  [](const TournamentData &d) {
                      QStringList names;
                      for (int slot = 1; d.playoff.size() > 0 && slot <= d.playoff.slotCount(); ++slot)
                          if (d.playoff.cell(slot, 2) != 0)
                              names << teamNameOf(d, d.playoff.cell(slot, 2));
                      return names;
                  }});
    kinds.append({QStringLiteral("pairing backup"), layBackup, backupNames});
    return kinds;
}

// Saves a copy, so the caller's data is left as it was. The saves are chained and stop at the
// first failure: false can mean that earlier files are new while later ones are still old. The
// pairing backup is not written here, since layBackup has already put it on the disk.
bool writeEveryRecord(const TournamentData &data)
{
    const TestsOwnWrites own;
    TournamentData copy = data;
    TournamentFiles files{TextCodec{}};
    return files.saveHeader(copy).ok() && files.saveRoundStatus(copy).ok() && files.savePlayers(copy).ok() &&
           (copy.header.teamEvent < 1 || files.saveTeams(copy).ok()) && files.saveMatches(copy).ok() &&
           files.saveSchedules(copy).ok() && files.savePods(copy).ok() && files.savePenalties(copy).ok() &&
           files.saveQualifiers(copy).ok() && files.savePlayoff(copy).ok();
}

// Loads the tournament afresh from its folder, taking nothing but the folder and the code from the
// data passed in. The result carries a failed load to the caller, who has to check it before using
// the value.
Result<TournamentData> reopened(const TournamentData &data)
{
    LoadOptions reading;
    // Write-back is turned off so that the test sees the files as the code under test left them,
    // not as the loading would rewrite them.
    reading.writeBack = false;
    return TournamentFiles{TextCodec{}}.loadAll(data.dataFolder, data.tournamentCode, reading);
}

} // namespace scv::test
