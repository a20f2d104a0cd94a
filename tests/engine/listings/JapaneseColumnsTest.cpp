// A Japanese tournament day keeps its columns: every tournament of
// tests/data/listings is made twice as a Japanese tournament in Shift-JIS,
// once with Japanese names (the players, the pre-registered, the teams and
// the tournament) and once with Latin stand-ins of the same width, where
// each kanji is two capitals that sort as the kanji do. Every printout and
// copy that tournament-dump makes of the two twins (standings, brackets,
// pairings, results, player lists, slips, summaries, reports ...) must put
// every character in the same cell: the Japanese one read cell by cell is
// the Latin one.

#include "common/TextCells.h"
#include "files/TournamentFiles.h"
#include "results/PlayoffBracketLayout.h"
#include "results/PlayoffListing.h"
#include "support/TestFolders.h"
#include "tools/CopyOption.h"
#include "tools/PrintOption.h"

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace scv;
using namespace Qt::StringLiterals;

namespace {

const QStringList Families = {u"田中"_s, u"佐藤"_s, u"鈴木"_s, u"高橋"_s, u"伊藤"_s, u"渡辺"_s,
                              u"山本"_s, u"中村"_s, u"小林"_s, u"加藤"_s, u"吉田"_s, u"山田"_s};
const QStringList Givens = {u"太郎"_s, u"花子"_s, u"一郎"_s, u"次郎"_s, u"美咲"_s, u"健太"_s,
                            u"陽子"_s, u"大輔"_s, u"直樹"_s, u"恵子"_s, u"翔太"_s, u"真央"_s};
const QStringList Teams = {u"東京連合"_s, u"大阪組"_s, u"京都会"_s, u"札幌隊"_s, u"福岡団"_s, u"横浜党"_s};
const QString TournamentName = u"春季大会"_s;

// Each kanji of the names above as two capitals, in the order of the kanji,
// so that the stand-ins sort as the names do.
QHash<char32_t, QString> standInPairs()
{
    QList<char32_t> kanji;
    for (const QString &text : Families + Givens + Teams + QStringList{TournamentName})
        for (const char32_t c : text.toUcs4())
            kanji.append(c);
    std::sort(kanji.begin(), kanji.end());
    kanji.erase(std::unique(kanji.begin(), kanji.end()), kanji.end());
    QHash<char32_t, QString> pairs;
    for (int i = 0; i < kanji.size(); ++i)
        pairs.insert(kanji[i], QString(QChar(u'A' + i / 26)) + QChar(u'A' + i % 26));
    return pairs;
}

// A Japanese text as the twin spells it: Japanese, or its Latin stand-in.
struct Spelling
{
    bool japanese = true;
    QHash<char32_t, QString> pairs;

    QString operator()(const QString &text) const
    {
        if (japanese)
            return text;
        QString out;
        for (const char32_t c : text.toUcs4())
            out += pairs.contains(c) ? pairs.value(c) : QString::fromUcs4(&c, 1);
        return out;
    }
};

// A printed line cell by cell: the names' kanji as their stand-ins, any other
// wide character (the catalogue's Japanese) followed by a filler cell.
QString cellByCell(const QString &line, const QHash<char32_t, QString> &pairs)
{
    QString out;
    for (const char32_t c : line.toUcs4()) {
        if (pairs.contains(c))
            out += pairs.value(c);
        else
            out += QString::fromUcs4(&c, 1) + (TextCells::width(c) == 2 ? u"\u2591"_s : QString());
    }
    return out;
}

// The Japanese twin of tournament `source` (a folder of tests/data/listings),
// spelt as `spell` says, in the data folder of folders.
bool makeTwin(const QString &source, const Spelling &spell, const TestFolders &folders)
{
    if (!copyFolderFiles(testDataFolder() + u"/listings/"_s + source + u"/input"_s, folders.dataFolder()))
        return false;
    LoadOptions options;
    options.writeBack = false;
    Result<TournamentData> loaded = TournamentFiles(TextCodec()).loadAll(folders.dataFolder(), u"LIST"_s, options);
    if (!loaded)
        return false;
    TournamentData data = std::move(loaded).value();
    const auto family = [&](int n) { return spell(Families[(n - 1) % Families.size()]); };
    const auto given = [&](int n) { return spell(Givens[((n - 1) / Families.size()) % Givens.size()]); };
    data.header.name = spell(TournamentName);
    data.header.language = 2;
    for (int n = 1; n <= data.playerCount(); ++n) {
        PlayerRecord &p = data.players[n];
        p.lastName = family(n);
        p.firstName = given(n);
        p.displayName = family(n) + u' ' + given(n);
    }
    for (int n = 1; n <= data.preRegistrations.count(); ++n) {
        PreRegistration &p = data.preRegistrations[n];
        p.lastName = family(n + 5);
        p.firstName = given(n + 5);
        p.displayName = family(n + 5) + u' ' + given(n + 5);
    }
    for (int t = 1; t <= data.teamCount(); ++t)
        data.teams[t].name = spell(Teams[(t - 1) % Teams.size()]);
    for (int t = 1; t <= data.preRegisteredTeams.count(); ++t) {
        PreRegisteredTeam &team = data.preRegisteredTeams[t];
        team.name = spell(Teams[(t + 2) % Teams.size()]);
        for (int m = 0; m < PreRegisteredTeam::MemberCount; ++m) {
            team.members[m].lastName = family(3 * t + m);
            team.members[m].firstName = given(3 * t + m);
        }
    }
    const TournamentFiles files{TextCodec(TextCodec::CodePage::ShiftJis)};
    if (!files.saveHeader(data) || !files.savePlayers(data))
        return false;
    if (data.preRegistrations.count() > 0 && !files.savePreRegistrations(data))
        return false;
    if (data.teamCount() > 0 && !files.saveTeams(data))
        return false;
    if (data.preRegisteredTeams.count() > 0 && !files.savePreRegisteredTeams(data))
        return false;
    // The bracket's entries as the playoff pairing leaves them for its Print.
    if (data.playoff.size() > 0) {
        PlayoffListing listing;
        listing.method = u"Standings"_s;
        for (int slot = 1; slot <= data.playoff.size(); ++slot) {
            const int player = data.playoff.cell(slot, 2);
            if (data.players.contains(player))
                listing.entries.append({PlayoffBracketLayout::seedOf(data.playoff.size(), slot), player,
                                        data.players[player].displayName});
        }
        const TextCodec shiftJis(TextCodec::CodePage::ShiftJis);
        if (!PlayoffListing::write(TournamentFiles(shiftJis), PlayoffListing::path(folders.dataFolder()), listing,
                                   PlayoffListing::NumberForm::Plain, shiftJis))
            return false;
    }
    return true;
}

tools::PrintArguments argumentsFor(const QString &folder, int round)
{
    tools::PrintArguments arguments;
    arguments.dataFolder = folder;
    arguments.code = u"LIST"_s;
    arguments.round = round;
    arguments.codec = TextCodec(TextCodec::CodePage::ShiftJis);
    arguments.now = QDateTime(QDate(2025, 1, 5), QTime(10, 0));
    return arguments;
}

// Every output of tournament-dump for one twin, by name: the printouts'
// lines and the copies' lines; a refusal counts as no output.
QMap<QString, QStringList> outputsOf(const QString &folder)
{
    LoadOptions options;
    options.writeBack = false;
    const Result<TournamentData> loaded =
        TournamentFiles(TextCodec(TextCodec::CodePage::ShiftJis)).loadAll(folder, u"LIST"_s, options);
    if (!loaded)
        return {};
    const auto roundsOf = [&loaded](tools::PrintEntry::Rounds rounds) {
        if (rounds == tools::PrintEntry::Rounds::None)
            return QList<int>{0};
        QList<int> list;
        const int top = rounds == tools::PrintEntry::Rounds::Paired ? loaded.value().currentRound()
                                                                    : loaded.value().roundsCompleted();
        for (int round = 1; round <= top; ++round)
            list << round;
        return list;
    };
    QMap<QString, QStringList> outputs;
    for (const tools::PrintEntry &entry : tools::printEntries()) {
        for (int round : roundsOf(entry.rounds)) {
            const Result<QList<QStringList>> pages = entry.pages(argumentsFor(folder, round));
            QStringList lines;
            if (pages) {
                for (const QStringList &page : pages.value())
                    lines << page << u"\f"_s;
            }
            outputs.insert(entry.name + u"-r"_s + QString::number(round), lines);
        }
    }
    for (const tools::CopyEntry &entry : tools::copyEntries()) {
        for (int round : roundsOf(entry.rounds)) {
            const Result<tools::CopyEntry::Copy> copy = entry.copy(argumentsFor(folder, round));
            outputs.insert(u"copy "_s + entry.name + u"-r"_s + QString::number(round),
                           copy ? copy.value().lines : QStringList());
        }
    }
    return outputs;
}

class JapaneseColumns : public ::testing::TestWithParam<std::string>
{
};

TEST_P(JapaneseColumns, EveryPrintoutPutsEveryCharacterInTheCellOfItsLatinTwin)
{
    const QString tournament = QString::fromStdString(GetParam());
    const QHash<char32_t, QString> pairs = standInPairs();
    TestFolders japaneseFolders;
    TestFolders latinFolders;
    ASSERT_TRUE(makeTwin(tournament, Spelling{true, pairs}, japaneseFolders));
    ASSERT_TRUE(makeTwin(tournament, Spelling{false, pairs}, latinFolders));
    const QMap<QString, QStringList> japanese = outputsOf(japaneseFolders.dataFolder());
    const QMap<QString, QStringList> latin = outputsOf(latinFolders.dataFolder());
    ASSERT_FALSE(japanese.isEmpty());
    ASSERT_EQ(japanese.keys(), latin.keys());

    int withNames = 0;
    for (auto it = japanese.cbegin(); it != japanese.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const QStringList &ours = it.value();
        const QStringList &theirs = latin.value(it.key());
        ASSERT_EQ(ours.size(), theirs.size());
        bool named = false;
        for (qsizetype n = 0; n < ours.size(); ++n) {
            named = named || ours[n] != theirs[n];
            const QString cells = cellByCell(ours[n], pairs);
            ASSERT_EQ(cells, cellByCell(theirs[n], pairs))
                << "line " << n + 1 << "\n  Japanese: [" << ours[n].toStdString() << "]\n  Latin:    ["
                << theirs[n].toStdString() << "]";
        }
        withNames += named ? 1 : 0;
    }
    // The names reach the printouts at all.
    EXPECT_GT(withNames, 5);
}

std::vector<std::string> cases()
{
    std::vector<std::string> names;
    for (const QString &name : QDir(QStringLiteral(SCV_SOURCE_TEST_DATA "/listings"))
                                   .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        names.push_back(name.toStdString());
    return names;
}

INSTANTIATE_TEST_SUITE_P(Cases, JapaneseColumns, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<std::string> &param) {
                             std::string name = param.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
