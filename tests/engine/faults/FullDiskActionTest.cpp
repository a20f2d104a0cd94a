// Actions that rewrite several files as one unit (UnitActions) with the disk
// full at each file their save writes: once for that file alone, and from
// that file on. Each time the failure is shown with the system's reason, no
// file of the folder changed (the log included, no temporary file or intent
// left), the records in memory are as they were before the save, and a new
// opening reads the tournament as it was.

#include "files/AtomicFileWriter.h"
#include "files/TournamentFiles.h"
#include "support/TestFolders.h"
#include "tools/RoundDay.h"
#include "tools/UnitActions.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <gtest/gtest.h>

namespace scv {
namespace {

using tools::OpenTournament;
using tools::RoundDay;
using tools::UnitActions;
using Action = UnitActions::Action;

// Answers as the tool does and keeps every text shown.
class RecordingQuestions : public tools::AnsweringQuestions
{
public:
    QStringList shown;

protected:
    Answer showMessage(int number, const QString &text, Icon icon, Buttons buttons, const QString &title,
                       std::optional<Answer> defaultAnswer) override
    {
        shown << text;
        return AnsweringQuestions::showMessage(number, text, icon, buttons, title, defaultAnswer);
    }
};

// The records an action may change.
struct Records
{
    TournamentHeader header;
    RoundStatus roundStatus;
    NumberedList<PlayerRecord> players;
    NumberedList<TeamRecord> teams;
    NumberedList<PreRegisteredTeam> preRegisteredTeams;
    MatchTable matches;
    MatchTable teamMatches;
    ScheduleTable schedule;
    ScheduleTable teamSchedule;
    PodTable pods;
    PlayoffBracket playoff;
    NumberedList<int> qualifiers;
    bool operator==(const Records &other) const = default;

    static Records of(const TournamentData &d)
    {
        return {d.header,   d.roundStatus,  d.players, d.teams,   d.preRegisteredTeams, d.matches, d.teamMatches,
                d.schedule, d.teamSchedule, d.pods,    d.playoff, d.qualifiers};
    }
};

// A unit's new file beside its target, or the intent's ("<target>.XXXXXX");
// appended files are written in place.
bool isWaitingFile(const QString &path)
{
    static const QRegularExpression waiting(QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    return waiting.match(QFileInfo(path).fileName()).hasMatch();
}

// The names of the files that differ, joined.
std::string changedFiles(const QMap<QString, QByteArray> &before, const QMap<QString, QByteArray> &after)
{
    QStringList changed;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (before.value(it.key()) != it.value() || !before.contains(it.key()))
            changed << it.key();
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (!after.contains(it.key()))
            changed << it.key() + QStringLiteral(" (gone)");
    return changed.join(QStringLiteral(", ")).toStdString();
}

class FullDiskAction : public ::testing::TestWithParam<Action>
{
protected:
    void SetUp() override
    {
        qputenv("QT_LOGGING_RULES", "scv.*=false");
        AtomicFileWriter::setSyncing(false);
        const Status prepared = UnitActions::prepare(prepared_.dataFolder(), GetParam());
        ASSERT_TRUE(prepared.ok()) << qPrintable(prepared.failure().detail);
    }
    void TearDown() override
    {
        AtomicFileWriter::setStepSeam({});
        AtomicFileWriter::setSyncing(true);
    }

    // Runs the action on a copy of the prepared tournament; the seam counts
    // (and refuses) the save's writes of new files from beforeSave on.
    struct Run
    {
        Status status;
        QStringList shown;
        int writes = 0;
        Records memory; // after the run
    };
    Run run(const QString &folder, const std::function<int(int write)> &refuse,
            const std::function<void(TournamentSession &)> &beforeSave = {})
    {
        EXPECT_TRUE(copyFolderFiles(prepared_.dataFolder(), folder));
        OpenTournament open(folder);
        EXPECT_FALSE(open.failure().has_value());
        RecordingQuestions questions;
        Run result;
        result.status = UnitActions::run(open.session(), GetParam(), questions, [&] {
            if (beforeSave)
                beforeSave(open.session());
            questions.shown.clear();
            AtomicFileWriter::setStepSeam([&result, &refuse](AtomicFileWriter::Step step, const QString &path) {
                if (step != AtomicFileWriter::Step::Write || !isWaitingFile(path))
                    return 0;
                return refuse(++result.writes);
            });
        });
        AtomicFileWriter::setStepSeam({});
        result.shown = questions.shown;
        result.memory = Records::of(open.session().data());
        // A run that looks at the files goes without closing, which writes.
        if (beforeSave)
            open.abandon();
        return result;
    }

    TestFolders prepared_;
};

TEST_P(FullDiskAction, EachRefusedWriteIsShownAndChangesNothing)
{
    int writes = 0;
    {
        TestFolders reference;
        const Run whole = run(reference.dataFolder(), [](int) { return 0; });
        ASSERT_TRUE(whole.status.ok()) << qPrintable(whole.status.failure().detail);
        writes = whole.writes;
    }
    ASSERT_GT(writes, 0);
    const QString reason = qt_error_string(ENOSPC);
    for (const bool fromThen : {false, true}) {
        for (int k = 1; k <= writes; ++k) {
            SCOPED_TRACE(testing::Message() << "write " << k << " of " << writes << (fromThen ? " and on" : " alone"));
            TestFolders folders;
            const QString folder = folders.dataFolder();
            QMap<QString, QByteArray> filesBefore;
            Records memoryBefore;
            TestFolders copyBefore;
            const Run failed = run(
                folder, [k, fromThen](int write) { return write == k || (fromThen && write > k) ? ENOSPC : 0; },
                [&](TournamentSession &session) {
                    filesBefore = folderSnapshot(folder);
                    memoryBefore = Records::of(session.data());
                    EXPECT_TRUE(copyFolderFiles(folder, copyBefore.dataFolder()));
                });
            ASSERT_FALSE(failed.status.ok()) << "the save reported success";
            EXPECT_TRUE(std::any_of(failed.shown.cbegin(), failed.shown.cend(), [&reason](const QString &text) {
                return text.contains(reason);
            })) << qPrintable(failed.shown.join(QStringLiteral("\n---\n")));
            EXPECT_EQ(changedFiles(filesBefore, folderSnapshot(folder)), "");
            EXPECT_TRUE(failed.memory == memoryBefore) << "the records in memory changed";

            OpenTournament reopened(folder);
            OpenTournament reopenedBefore(copyBefore.dataFolder());
            ASSERT_FALSE(reopened.failure().has_value());
            EXPECT_TRUE(Records::of(reopened.session().data()) == Records::of(reopenedBefore.session().data()))
                << "reopened otherwise than before";
            if (HasFailure())
                return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Actions, FullDiskAction, ::testing::ValuesIn(UnitActions::all()),
                         [](const auto &param) { return UnitActions::caseName(param.param); });

} // namespace
} // namespace scv
