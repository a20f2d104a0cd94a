// The writers refuse what the loader refuses, from the same rules: every
// number of every record description that the loader would not read back
// (a number beyond its field's width, a value a check rule refuses), and
// every value the loader's rules between records refuse (a team, a seat, a
// round, a player of a table out of range). A refused save writes nothing,
// says what and why, and the tournament opens as it was.

#include "files/LoaderChecks.h"
#include "files/TournamentFiles.h"
#include "files/TournamentRecords.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace scv {
namespace {

// The values of an integer field of `layout` that the loader refuses or
// does not read back, and the highest it takes, from the field's description.
template <typename Record> struct FieldLimits
{
    std::vector<int> refused;
    int highest = std::numeric_limits<std::int16_t>::max();
};

template <typename Record> FieldLimits<Record> limitsOf(const FieldEntry<Record> &field, const Record &valid)
{
    FieldLimits<Record> limits;
    if (field.kind == FieldKind::Int16)
        limits.refused = {std::numeric_limits<std::int16_t>::max() + 1, std::numeric_limits<std::int16_t>::min() - 1};
    else
        limits.highest = std::numeric_limits<int>::max();
    for (int i = 0; i < field.ruleCount; ++i) {
        const FieldRule &rule = field.rules[std::size_t(i)];
        if (rule.phase != RulePhase::Check || rule.action != RuleAction::Refuse)
            continue;
        const int high = field.highField ? valid.*field.highField : rule.high;
        if (rule.low > Rules::Lowest)
            limits.refused.push_back(rule.low - 1);
        limits.refused.push_back(high + 1);
        limits.highest = std::min(limits.highest, high);
    }
    return limits;
}

// Every integer field of every record kind: the values the loader refuses
// are refused before writing (the writer's text fails to encode), and the
// loader indeed does not take them back; the highest value it takes is
// written and read back as it was.
template <typename Record>
void expectGateFollowsTheLoader(const char *kind, const RecordLayout<Record> &layout, const Record &valid)
{
    SCOPED_TRACE(kind);
    ASSERT_FALSE(refusalBeforeWriting(layout, valid));
    const TextCodec codec;
    int checkedFields = 0;
    for (const FieldEntry<Record> &field : layout.fields) {
        if (field.kind != FieldKind::Int16 && field.kind != FieldKind::Int32)
            continue;
        ++checkedFields;
        const FieldLimits<Record> limits = limitsOf(field, valid);
        for (const int value : limits.refused) {
            SCOPED_TRACE(std::string(field.name) + " " + std::to_string(value));
            Record record = valid;
            record.*field.integer = value;
            const std::optional<Failure> refused = refusalBeforeWriting(layout, record);
            ASSERT_TRUE(refused);
            EXPECT_TRUE(refused->detail.startsWith(
                QStringLiteral("%1 %2 cannot be saved").arg(QString::fromLatin1(field.name)).arg(value)))
                << qPrintable(refused->detail);
            SequentialTextWriter writer;
            writeRecord(writer, layout, record);
            EXPECT_FALSE(writer.encode(codec).ok());
            // The text as it would have been written: the loader refuses it,
            // or reads another value.
            SequentialTextReader reader(writer.content());
            Record back = valid;
            const RecordRead read = readRecord(reader, layout, back, FieldContext{});
            EXPECT_FALSE(read && back.*field.integer == value);
        }
        if (field.kind == FieldKind::Int32)
            continue;
        Record record = valid;
        record.*field.integer = limits.highest;
        SequentialTextWriter writer;
        writeRecord(writer, layout, record);
        EXPECT_TRUE(writer.encode(codec).ok()) << field.name;
        SequentialTextReader reader(writer.content());
        Record back = valid;
        const RecordRead read = readRecord(reader, layout, back, FieldContext{});
        EXPECT_TRUE(read) << field.name;
        // A read rule may repair the value (a repair is no refusal); else it comes back.
        if (!field.hasRules(RulePhase::Read)) {
            EXPECT_EQ(back.*field.integer, limits.highest) << field.name;
        }
    }
    EXPECT_GT(checkedFields, 0);
}

TEST(WriteGate, EveryRecordKindRefusesWhatItsLoaderRefuses)
{
    expectGateFollowsTheLoader("header", HeaderLayout, TournamentHeader{});
    RoundStatus status;
    status.currentRound = 2;
    status.roundsCompleted = 1;
    expectGateFollowsTheLoader("round status", RoundStatusLayout, status);
    expectGateFollowsTheLoader("player", PlayerLayout, PlayerRecord{});
    expectGateFollowsTheLoader("pre-registration", PreRegistrationLayout, PreRegistration{});
    expectGateFollowsTheLoader("team", TeamLayout, TeamRecord{});
    expectGateFollowsTheLoader("pre-registered team", PreRegisteredTeamLayout, PreRegisteredTeam{});
    expectGateFollowsTheLoader("penalty", PenaltyLayout, PenaltyRecord{});
    expectGateFollowsTheLoader("pod", PodLayout, PodLine{});
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Fixture
{
    const char *folder;
    const char *code;
};
constexpr Fixture Small{"small", "AB12"}; // 5 players, 3 of 4 rounds, 2 pods, round 1 paired, playoff of 4
constexpr Fixture Team{"team", "TM  "};   // 2 teams of players, round 1 completed

using Save = Status (*)(const TournamentFiles &, TournamentData &);
Status savePlayers(const TournamentFiles &f, TournamentData &d)
{
    return f.savePlayers(d);
}
Status saveHeader(const TournamentFiles &f, TournamentData &d)
{
    return f.saveHeader(d);
}
Status saveRoundStatus(const TournamentFiles &f, TournamentData &d)
{
    return f.saveRoundStatus(d);
}
Status saveTeams(const TournamentFiles &f, TournamentData &d)
{
    return f.saveTeams(d);
}
Status saveMatches(const TournamentFiles &f, TournamentData &d)
{
    return f.saveMatches(d);
}
Status saveSchedules(const TournamentFiles &f, TournamentData &d)
{
    return f.saveSchedules(d);
}
Status savePlayoff(const TournamentFiles &f, TournamentData &d)
{
    return f.savePlayoff(d);
}
Status saveQualifiers(const TournamentFiles &f, TournamentData &d)
{
    return f.saveQualifiers(d);
}
Status savePenalties(const TournamentFiles &f, TournamentData &d)
{
    return f.savePenalties(d);
}
Status savePreRegisteredTeams(const TournamentFiles &f, TournamentData &d)
{
    return f.savePreRegisteredTeams(d);
}
Status appendPlayerOne(const TournamentFiles &f, TournamentData &d)
{
    return f.appendPlayer(d, 1);
}
Status savePodAssignment(const TournamentFiles &f, TournamentData &d)
{
    return f.savePodAssignment(d);
}

struct Case
{
    const char *what;
    Fixture fixture;
    std::function<void(TournamentData &)> change;
    Save save;
    const char *stem;   // the file that holds the refused value
    const char *detail; // what the loader says of it
};

const Case Refused[] = {
    // A team number typed below zero: the player file of the team event
    // never opened again.
    {"negative team", Team, [](TournamentData &d) { d.players[1].teamNumber = -1; }, savePlayers, "delt.dat",
     "player 1: team -1"},
    {"team without a team", Team, [](TournamentData &d) { d.players[1].teamNumber = 3; }, savePlayers, "delt.dat",
     "player 1: team 3"},
    {"seat above 3", Team, [](TournamentData &d) { d.players[1].groupOrSeat = 4; }, savePlayers, "delt.dat",
     "player 1: seat 4"},
    {"negative seat", Team, [](TournamentData &d) { d.players[1].groupOrSeat = -1; }, savePlayers, "delt.dat",
     "player 1: seat -1"},
    {"negative team, written on its own", Team, [](TournamentData &d) { d.players[1].teamNumber = -1; },
     appendPlayerOne, "delt.dat", "player 1: team -1"},
    {"negative team, with the header", Team, [](TournamentData &d) { d.players[1].teamNumber = -1; }, saveHeader,
     "delt.dat", "player 1: team -1"},
    {"no status code", Small, [](TournamentData &d) { d.players[1].status = 88; }, savePlayers, "delt.dat",
     "player 1: status 88"},
    {"dropped beyond MaxRounds", Small, [](TournamentData &d) { d.players[2].status = 5; }, savePlayers, "delt.dat",
     "player 2: dropped in round 5"},
    {"display name of 29 characters", Small,
     [](TournamentData &d) { d.players[2].displayName = QStringLiteral("Bob Smith of a very long name"); }, savePlayers,
     "delt.dat", "player 2: display name longer than 28 characters"},
    {"byes beyond the rounds", Small, [](TournamentData &d) { d.players[2].awardedByes = 5; }, savePlayers, "delt.dat",
     "player 2: awarded byes 5"},
    {"negative byes", Small, [](TournamentData &d) { d.players[2].awardedByes = -1; }, savePlayers, "delt.dat",
     "player 2: awarded byes -1"},
    {"pod above the pod count", Small, [](TournamentData &d) { d.players[3].podNumber = 3; }, savePodAssignment,
     "delt.dat", "player 3: pod 3"},
    {"Rounds above MaxRounds", Small, [](TournamentData &d) { d.header.rounds = 5; }, saveHeader, "fast.dat",
     "Rounds 5 above MaxRounds 4"},
    {"team size of four", Team, [](TournamentData &d) { d.header.teamSize = 4; }, saveHeader, "fast.dat",
     "TeamSize 4 out of range"},
    {"ResultsRound above MaxRounds", Small, [](TournamentData &d) { d.roundStatus.resultsRound = 5; }, saveRoundStatus,
     "rund.dat", "ResultsRound 5 beyond MaxRounds"},
    {"team status", Team, [](TournamentData &d) { d.teams[1].status = 150; }, saveTeams, "team.dat",
     "team 1: status 150"},
    {"team seat beyond the players", Team, [](TournamentData &d) { d.teams[1].seatA = d.playerCount() + 1; }, saveTeams,
     "team.dat", "team 1: player"},
    {"table number above the tables", Small,
     [](TournamentData &d) { d.matches.setValue(1, MatchTable::TableUsed, 1, 3); }, saveMatches, "kamp.dat",
     "round 1 table 1: value out of range"},
    {"negative games", Small, [](TournamentData &d) { d.matches.setValue(1, MatchTable::GamesWonA, 1, -1); },
     saveMatches, "kamp.dat", "round 1 table 1: value out of range"},
    {"opponent outside the players", Small, [](TournamentData &d) { d.schedule.setOpponent(1, 1, 6); }, saveSchedules,
     "skem.dat", "round 1 player 1: opponent out of range"},
    {"bracket entry outside the players", Small, [](TournamentData &d) { d.playoff.setCell(1, 5, 6); }, savePlayoff,
     "elim.dat", "slot 1 column 5: entry out of range"},
    {"more qualifiers than players", Small,
     [](TournamentData &d) {
         d.qualifiers.clear();
         for (int q : {1, 2, 3, 4, 5, 1})
             d.qualifiers.append(q);
     },
     saveQualifiers, "tour.dat", "6 qualifiers of 5 players"},
    {"penalty of a player beyond the players", Small,
     [](TournamentData &d) {
         PenaltyRecord p;
         p.playerNumber = 6;
         p.penalty = QStringLiteral("WARNING01");
         d.penalties.append(p);
     },
     savePenalties, "warn.dat", "player 6 out of range"},
    {"pre-registered team's byes beyond the rounds", Team,
     [](TournamentData &d) {
         PreRegisteredTeam t;
         t.name = QStringLiteral("Oak");
         t.awardedByes = d.header.maxRounds + 1;
         d.preRegisteredTeams.append(t);
     },
     savePreRegisteredTeams, "peam.dat", "awarded byes"},
};

class WriteGateBetweenRecords : public ::testing::TestWithParam<Case>
{
};

TEST_P(WriteGateBetweenRecords, RefusesInWordsWritesNothingAndTheTournamentOpens)
{
    const Case &c = GetParam();
    TestFolders folders;
    ASSERT_TRUE(copyFolderFiles(testDataFolder() + QStringLiteral("/files/") + QString::fromLatin1(c.fixture.folder),
                                folders.dataFolder()));
    const QString code = QString::fromLatin1(c.fixture.code);
    TextCodec codec;
    TournamentFiles files(codec);
    Result<TournamentData> loaded = files.loadAll(folders.dataFolder(), code, LoadOptions{});
    ASSERT_TRUE(loaded.ok()) << qPrintable(loaded.failure().detail);
    TournamentData data = std::move(loaded.value());
    ASSERT_FALSE(LoaderChecks::refusal(data));
    QHash<QString, QByteArray> before;
    for (const QString &name : QDir(folders.dataFolder()).entryList(QDir::Files))
        before.insert(name, readBytes(QDir(folders.dataFolder()).filePath(name)));

    c.change(data);
    const Status saved = c.save(files, data);
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.failure().messageNumber, 0);
    EXPECT_TRUE(saved.failure().detail.contains(QString::fromLatin1(c.detail))) << qPrintable(saved.failure().detail);
    EXPECT_TRUE(saved.failure().detail.contains(QStringLiteral("cannot be saved: the tournament would not open again")))
        << qPrintable(saved.failure().detail);
    EXPECT_TRUE(saved.failure().detail.startsWith(code + QString::fromLatin1(c.stem), Qt::CaseInsensitive))
        << qPrintable(saved.failure().detail);

    // Nothing written: every file as it was, and the tournament opens.
    const QStringList after = QDir(folders.dataFolder()).entryList(QDir::Files);
    EXPECT_EQ(after.size(), before.size());
    for (const QString &name : after)
        EXPECT_EQ(readBytes(QDir(folders.dataFolder()).filePath(name)), before.value(name)) << qPrintable(name);
    const Result<TournamentData> reopened = files.loadAll(folders.dataFolder(), code, LoadOptions{});
    EXPECT_TRUE(reopened.ok()) << qPrintable(reopened.failure().detail);
}

INSTANTIATE_TEST_SUITE_P(Values, WriteGateBetweenRecords, ::testing::ValuesIn(Refused),
                         [](const ::testing::TestParamInfo<Case> &param) { return std::to_string(param.index); });

// The checks of a written file read the files it is checked against: a
// player's team out of range refuses the players and the teams files (whose
// count it is checked with), not a file the player's team does not reach.
TEST(WriteGate, ChecksTheRulesThatReadTheFileWritten)
{
    TestFolders folders;
    ASSERT_TRUE(copyFolderFiles(testDataFolder() + QStringLiteral("/files/team"), folders.dataFolder()));
    TextCodec codec;
    TournamentFiles files(codec);
    Result<TournamentData> loaded = files.loadAll(folders.dataFolder(), QStringLiteral("TM  "), LoadOptions{});
    ASSERT_TRUE(loaded.ok());
    TournamentData data = std::move(loaded.value());
    data.players[1].teamNumber = -1;
    const TournamentFileNames &f = data.files;
    EXPECT_TRUE(LoaderChecks::refusal(data));
    EXPECT_TRUE(LoaderChecks::refusal(data, &f.players));
    EXPECT_TRUE(LoaderChecks::refusal(data, &f.teams));
    EXPECT_TRUE(LoaderChecks::refusal(data, &f.header));
    EXPECT_FALSE(LoaderChecks::refusal(data, &f.penalties));
    EXPECT_FALSE(LoaderChecks::refusal(data, &f.tableStarts));
}

} // namespace
} // namespace scv
