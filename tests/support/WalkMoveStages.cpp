#include "files/RoundTableText.h"
#include "files/SequentialText.h"
#include "files/TournamentFiles.h"
#include "support/ListTournament.h"
#include "support/SessionFixture.h"
#include "support/TestFolders.h"
#include "support/TestsOwnWrites.h"
#include "support/WalkMoveSteps.h"
#include "support/WalkedMoves.h"
#include "support/WalkedWindows.h"
#include "windows/endtoend/WalkScenes.h"

#include <QDir>
#include <QFile>

namespace scv::test {

namespace {

using namespace endtoend;

// ---------------------------------------------------------------- a stage of the walk's own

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

// The judges of the fixtures beside the head judge: Jane Judge L1, a row
// left empty, Kim Judge L2, as the judge file holds them.
QByteArray judgeFile()
{
    QByteArray bytes = "83000001,\"Jane Judge L1\"\r\n0,\" \"\r\n33000002,\"Kim Judge L2\"\r\n";
    for (int row = 4; row <= 29; ++row)
        bytes += "0,\" \"\r\n";
    return bytes;
}

// The backup of round 1's pairing as F7 keeps it when it deletes the round:
// the match table of that round (the entrants of pairs, in table order) and
// the byes.
QMap<QString, QByteArray> pairingBackup(const TournamentData &d, const QList<std::pair<int, int>> &pairs,
                                        const QList<int> &byes)
{
    const int rounds = d.header.maxRounds;
    const int tables = int(pairs.size());
    MatchTable table(tables, rounds);
    for (int t = 1; t <= tables; ++t) {
        table.setValue(1, MatchTable::TableUsed, t, t);
        table.setValue(1, MatchTable::PlayerA, t, pairs.at(t - 1).first);
        table.setValue(1, MatchTable::PlayerB, t, pairs.at(t - 1).second);
    }
    SequentialTextWriter matches;
    RoundTableText::write(matches, table, tables, rounds);
    QByteArray bye;
    for (const int entrant : byes)
        bye += QByteArray::number(entrant) + "\r\n";
    return {{QStringLiteral("LISTkold.dat"), matches.encode(TextCodec{}).value()},
            {QStringLiteral("LISTbold.dat"), bye}};
}

PenaltyRecord penaltyBy(int player, const char *judge)
{
    return PenaltyRecord{player, QStringLiteral("WARNING00"), QStringLiteral("Tardiness"), QString::fromLatin1(judge),
                         QStringLiteral("-")};
}

// A fixture's tournament as adjust leaves its records, with the files
// extra gives written beside them (the judges, a pairing backup).
std::function<void(const QString &)> laid(const char *fixture, const std::function<void(TournamentData &)> &adjust,
                                          const std::function<QMap<QString, QByteArray>(const TournamentData &)> &extra)
{
    return [fixture, adjust, extra](const QString &folder) {
        copyFolderFiles(testDataFolder() + QStringLiteral("/listings/") + QString::fromLatin1(fixture) +
                            QStringLiteral("/input"),
                        folder);
        const TextCodec codec;
        LoadOptions options;
        options.writeBack = false;
        Result<TournamentData> read = TournamentFiles(codec).loadAll(folder, ListCode, options);
        QVERIFY2(read.ok(), read.ok() ? "" : qPrintable(read.failure().detail));
        TournamentData data = read.value();
        adjust(data);
        const TestsOwnWrites fixtureWrites;
        const TournamentFiles files(codec);
        QVERIFY(files.saveRoundStatus(data) && files.saveHeader(data) && files.savePlayers(data) &&
                files.savePreRegistrations(data) && files.saveMatches(data) && files.saveSchedules(data) &&
                files.savePenalties(data) && files.savePlayoff(data) && files.saveQualifiers(data));
        if (data.header.teamEvent == 1)
            QVERIFY(files.saveTeams(data) && files.savePreRegisteredTeams(data));
        const QMap<QString, QByteArray> more = extra(data);
        for (auto it = more.begin(); it != more.end(); ++it) {
            QFile file(QDir(folder).filePath(it.key()));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(it.value());
        }
    };
}

// The Swiss fixture before its first pairing whose files name players by
// number beyond the players file: penalties of Ivo Cole (3) and Lars
// Eklund (6), qualifiers 6 and 4 and a bracket of the two, and the backup of a round 1 F7 deleted
// that paired 6 with 3 and 4 with 1, 5 on a bye.
void swissNamingPlayers(TournamentData &d)
{
    reportable(d);
    d.header.useProFlag = 1;
    beforeTheFirstPairing(d);
    d.playoff = PlayoffBracket{};
    d.qualifiers = {};
    d.penalties.append(penaltyBy(3, "33000002 Kim Judge L2"));
    d.penalties.append(penaltyBy(6, "83000001 Jane Judge L1"));
    // Qualifiers kept from a cut and a bracket drawn, naming players behind
    // those moved back.
    d.qualifiers.append(6);
    d.qualifiers.append(4);
    d.playoff.reset(2);
    d.playoff.setCell(1, 2, 6);
    d.playoff.setCell(2, 2, 4);
}

// The team fixture before its first pairing whose files name everyone: a
// free player (Fred Free, 13), a second pre-registered team named White
// Hares (from Tromso, one member named as the first team's first, seat B
// free), penalties of players behind the Blue Owls (team 2, players 3 and
// 4), so that its move to the pre-registrations renumbers them rather than
// being refused for a penalty that cannot go with a pre-registered team:
// Green Elks' first (5), Grey Wolves' first (7) and Ivy Petrov (9); Fred
// has none, so that his seat in a pre-registered team is made too. Then the
// judges, qualifiers (players, as in an individual event: Ivy Petrov and
// Green Elks' first, behind the Blue Owls too), and the backup of a round 1
// F7 deleted that paired the teams 4 with 3 and 5 with 6, team 1 on a bye:
// the Blue Owls, enrolled after it, are not in it, so that their move to
// the pre-registrations renumbers the teams it names rather than removing
// it.
void teamsNamingEveryone(TournamentData &d)
{
    d.header.useProFlag = 1;
    beforeTheFirstPairing(d);
    PlayerRecord fred;
    fred.firstName = QStringLiteral("Fred");
    fred.lastName = QStringLiteral("Free");
    fred.displayName = QStringLiteral("Free, Fred");
    fred.code = QStringLiteral(" ");
    fred.country = QStringLiteral("NO");
    fred.membershipNumber = FileVariant::fromNumber(member(13).toDouble());
    d.players.append(fred);
    PreRegisteredTeam hares;
    hares.name = QStringLiteral("White Hares");
    hares.city = QStringLiteral("Tromso");
    hares.country = QStringLiteral("NO");
    // Its first member bears the name of the other White Hares' first: only
    // who he is tells the two lines apart.
    hares.members[0] = PreRegisteredMember{FileVariant::fromNumber(member(31).toDouble()), QStringLiteral("Mia"),
                                           QStringLiteral("Aho")};
    d.preRegisteredTeams.append(hares);
    for (const int player : {5, 7, 9})
        d.penalties.append(penaltyBy(player, player == 9 ? "83000001 Jane Judge L1" : "33000002 Kim Judge L2"));
    // Qualifiers kept from a cut, naming players behind the team moved back.
    d.qualifiers.append(9);
    d.qualifiers.append(5);
}

} // namespace

// The stages of the pair walk, a draft whose pods are made, and the
// tournaments whose files name someone in every kind of record a move
// before the first pairing may renumber.
const QList<WalkStage> &moveStages()
{
    static const QList<WalkStage> stages = [] {
        QList<WalkStage> all = walkStages();
        all << WalkStage{DraftBefore, "", {}, writtenAsList(draftOfSixteen(), true)};
        all << WalkStage{SwissNamed, "", {}, laid("standings", swissNamingPlayers, [](const TournamentData &d) {
                             QMap<QString, QByteArray> files = pairingBackup(d, {{6, 3}, {4, 1}}, {5});
                             files.insert(QStringLiteral("LISTjudg.dat"), judgeFile());
                             return files;
                         })};
        all << WalkStage{TeamsNamed,
                         "team",
                         {},
                         laid("team", teamsNamingEveryone,
                              [](const TournamentData &d) {
                                  QMap<QString, QByteArray> files = pairingBackup(d, {{4, 3}, {5, 6}}, {1});
                                  files.insert(QStringLiteral("LISTjudg.dat"), judgeFile());
                                  return files;
                              }),
                         // Leaving the team window asks about Fred Free, in no
                         // team (905), and tells of a team not complete (723).
                         {{1409, Answer::Ok}, {905, Answer::Ok}, {723, Answer::Ok}}};
        return all;
    }();
    return stages;
}

} // namespace scv::test
