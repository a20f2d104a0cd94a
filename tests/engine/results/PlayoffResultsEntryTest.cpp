// The winners clicked in the playoff bracket are written as they are clicked:
// each click that changes the bracket is in the bracket file at once, with
// the qualifier file removed in the same unit; a click that changes nothing
// writes nothing; a click the disk refuses leaves the bracket, the
// qualifiers and the files as they were, and the same click goes through
// once the disk has room.

#include "results/PlayoffResultsEntry.h"

#include "files/AtomicFileWriter.h"
#include "results/PlayoffBracketLayout.h"
#include "results/PlayoffPlacings.h"
#include "support/TestFolders.h"
#include "tools/RoundDay.h"
#include "tools/UnitActions.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>

namespace scv {
namespace {

using tools::OpenTournament;
using tools::UnitActions;

class PlayoffResultsEntryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qputenv("QT_LOGGING_RULES", "scv.*=false");
        const Status prepared = UnitActions::prepare(folders.dataFolder(), UnitActions::Action::PlayoffWinners);
        ASSERT_TRUE(prepared.ok()) << qPrintable(prepared.failure().detail);
    }
    void TearDown() override { AtomicFileWriter::setStepSeam({}); }

    QString file(const char *stem) const
    {
        return QDir(folders.dataFolder()).filePath(tools::RoundDay::code() + QString::fromLatin1(stem));
    }
    PlayoffBracket stored() const { return PlayoffPlacings::readBracket(file("elim.dat"), TextCodec()).bracket; }

    TestFolders folders;
};

TEST_F(PlayoffResultsEntryTest, EachWinnerIsInTheBracketFileAtOnce)
{
    OpenTournament open(folders.dataFolder());
    ASSERT_FALSE(open.failure().has_value());
    TournamentSession &session = open.session();
    ASSERT_TRUE(QFile::exists(file("tour.dat")));
    ASSERT_EQ(session.data().qualifiers.count(), 2);
    PlayoffResultsEntry entry(session);
    int steps = 0;
    AtomicFileWriter::setStepSeam([&steps](AtomicFileWriter::Step, const QString &) {
        ++steps;
        return 0;
    });

    struct Click
    {
        const char *what;
        std::function<PlayoffResultsEntry::Click()> click;
    };
    const QList<Click> clicks{{"C1", [&] { return entry.clickButton(1); }},
                              {"C4", [&] { return entry.clickButton(4); }},
                              {"Check3 ticked", [&] { return entry.clickDropBox(3, true); }},
                              {"C17", [&] { return entry.clickButton(17); }},
                              {"Check3 unticked", [&] { return entry.clickDropBox(3, false); }}};
    for (const Click &c : clicks) {
        SCOPED_TRACE(c.what);
        const PlayoffBracket before = session.data().playoff;
        const PlayoffResultsEntry::Click clicked = c.click();
        EXPECT_TRUE(clicked.applied);
        ASSERT_TRUE(clicked.saved.ok()) << qPrintable(clicked.saved.failure().detail);
        EXPECT_FALSE(session.data().playoff == before);
        EXPECT_TRUE(stored() == session.data().playoff);
        EXPECT_FALSE(QFile::exists(file("tour.dat")));
        EXPECT_EQ(session.data().qualifiers.count(), 0);
    }
    // Slot 1 (player 1) won its quarter-final and its semi-final.
    EXPECT_EQ(session.data().playoff.cell(1, 5), 1);
    EXPECT_EQ(session.data().playoff.cell(1, 6), 2);
    EXPECT_EQ(session.data().playoff.cell(1, 8), 1);

    // Clicking the winner shown again changes nothing and writes nothing.
    steps = 0;
    const PlayoffResultsEntry::Click again = entry.clickButton(1);
    EXPECT_TRUE(again.applied);
    EXPECT_TRUE(again.saved.ok());
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(entry.leave().ok());
    EXPECT_EQ(steps, 0);
    // The closing of the tournament at the end must not count into steps,
    // which is gone by then.
    AtomicFileWriter::setStepSeam({});
}

// Opened and left with nothing clicked, the bracket writes nothing: the
// qualifiers stay in their file.
TEST_F(PlayoffResultsEntryTest, LeftWithNothingClickedWritesNothing)
{
    OpenTournament open(folders.dataFolder());
    ASSERT_FALSE(open.failure().has_value());
    TournamentSession &session = open.session();
    const QMap<QString, QByteArray> filesBefore = folderSnapshot(folders.dataFolder());
    int steps = 0;
    AtomicFileWriter::setStepSeam([&steps](AtomicFileWriter::Step, const QString &) {
        ++steps;
        return 0;
    });
    PlayoffResultsEntry entry(session);
    EXPECT_TRUE(entry.leave().ok());
    AtomicFileWriter::setStepSeam({});
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(folderSnapshot(folders.dataFolder()) == filesBefore);
    EXPECT_EQ(session.data().qualifiers.count(), 2);
}

// The bracket file's write or the qualifier file's removal refused.
TEST_F(PlayoffResultsEntryTest, RefusedClickLeavesTheBracketAndItsFilesAsTheyWere)
{
    struct Refusal
    {
        const char *stem;
        AtomicFileWriter::Step step;
        int error;
    };
    for (const Refusal &r : {Refusal{"elim.dat", AtomicFileWriter::Step::Write, ENOSPC},
                             Refusal{"tour.dat", AtomicFileWriter::Step::Remove, EACCES}}) {
        SCOPED_TRACE(r.stem);
        TestFolders run;
        ASSERT_TRUE(copyFolderFiles(folders.dataFolder(), run.dataFolder()));
        OpenTournament open(run.dataFolder());
        ASSERT_FALSE(open.failure().has_value());
        TournamentSession &session = open.session();
        PlayoffResultsEntry entry(session);
        const TournamentData before = session.data();
        const QMap<QString, QByteArray> filesBefore = folderSnapshot(run.dataFolder());
        AtomicFileWriter::setStepSeam([&r](AtomicFileWriter::Step step, const QString &path) {
            return step == r.step && QFileInfo(path).fileName().contains(QLatin1String(r.stem)) ? r.error : 0;
        });
        const PlayoffResultsEntry::Click refused = entry.clickButton(1);
        AtomicFileWriter::setStepSeam({});
        ASSERT_FALSE(refused.saved.ok());
        EXPECT_TRUE(refused.saved.failure().detail.startsWith(qt_error_string(r.error)))
            << qPrintable(refused.saved.failure().detail);
        EXPECT_TRUE(session.data().playoff == before.playoff);
        EXPECT_TRUE(session.data().qualifiers == before.qualifiers);
        EXPECT_EQ(entry.results().buttonEntry(17), 0);
        EXPECT_TRUE(folderSnapshot(run.dataFolder()) == filesBefore);

        // With room, the same click is made and kept.
        const PlayoffResultsEntry::Click made = entry.clickButton(1);
        ASSERT_TRUE(made.saved.ok()) << qPrintable(made.saved.failure().detail);
        EXPECT_EQ(entry.results().buttonEntry(17), 1);
        EXPECT_TRUE(PlayoffPlacings::readBracket(session.data().files.playoff, TextCodec()).bracket ==
                    session.data().playoff);
        EXPECT_FALSE(QFile::exists(session.data().files.qualifiers));
    }
}

// A draw another window made while the bracket was shown: a click on the
// name shown, or on a box, is not made and writes nothing; once the window
// shows the new draw, the click acts on it.
TEST_F(PlayoffResultsEntryTest, AClickOnADrawReplacedMeanwhileIsNotMade)
{
    OpenTournament open(folders.dataFolder());
    ASSERT_FALSE(open.failure().has_value());
    TournamentSession &session = open.session();
    PlayoffResultsEntry entry(session);
    const int shownFirst = entry.results().buttonEntry(1);
    const int shownSecond = entry.results().buttonEntry(2);
    ASSERT_GE(shownFirst, 1);
    // The other window's new draw: the first two slots exchanged, saved.
    PlayoffBracket &bracket = session.mutableData().playoff;
    bracket.setCell(1, PlayoffBracketLayout::EntryColumn, shownSecond);
    bracket.setCell(2, PlayoffBracketLayout::EntryColumn, shownFirst);
    ASSERT_TRUE(session.savePlayoff().ok());
    const PlayoffBracket drawn = session.data().playoff;
    const QMap<QString, QByteArray> filesBefore = folderSnapshot(folders.dataFolder());

    for (const auto &click :
         {std::function<PlayoffResultsEntry::Click()>([&] { return entry.clickButton(1); }),
          std::function<PlayoffResultsEntry::Click()>([&] { return entry.clickDropBox(3, true); })}) {
        const PlayoffResultsEntry::Click refused = click();
        EXPECT_TRUE(refused.drawReplaced);
        EXPECT_FALSE(refused.applied);
        EXPECT_TRUE(session.data().playoff == drawn);
        EXPECT_TRUE(folderSnapshot(folders.dataFolder()) == filesBefore);
    }

    entry.showingDraw();
    const PlayoffResultsEntry::Click made = entry.clickButton(1);
    EXPECT_FALSE(made.drawReplaced);
    ASSERT_TRUE(made.saved.ok()) << qPrintable(made.saved.failure().detail);
    EXPECT_EQ(entry.results().buttonEntry(17), shownSecond);
}

} // namespace
} // namespace scv
