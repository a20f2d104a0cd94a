// A unit whose record cannot be removed: with a refused rename before it or
// not, the files end as the organiser was told, and the record never outlives
// what it describes. A line appended to a journal afterwards (the next result
// typed) is kept by the next opening, whatever the record named.

#include "files/AtomicFileWriter.h"
#include "files/FileUnit.h"
#include "files/TextCodec.h"
#include "files/UnitIntent.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <gtest/gtest.h>

namespace scv {
namespace {

using Step = AtomicFileWriter::Step;
using Files = QMap<QString, QByteArray>;

struct SeamGuard
{
    explicit SeamGuard(AtomicFileWriter::StepSeam seam) { AtomicFileWriter::setStepSeam(std::move(seam)); }
    ~SeamGuard() { AtomicFileWriter::setStepSeam({}); }
};

// Two faults at once: the k-th rename refused (once, or from then on; none
// when k is 0), and removals refused (the record's once or always, or every
// removal of any file).
struct Faults
{
    enum class Removals { RecordOnce, RecordAlways, Every };
    int k = 0;
    bool renamesFromOn = false;
    Removals removals = Removals::RecordOnce;
    int renames = 0;
    int recordRemovals = 0;
    int operator()(Step step, const QString &path)
    {
        if (step == Step::Rename && k > 0) {
            ++renames;
            if (renamesFromOn ? renames >= k : renames == k)
                return EIO;
        }
        if (step != Step::Remove)
            return 0;
        const bool record = path.endsWith(QLatin1String("unit.dat"), Qt::CaseInsensitive);
        switch (removals) {
        case Removals::RecordOnce:
            return record && ++recordRemovals == 1 ? EACCES : 0;
        case Removals::RecordAlways:
            return record ? EACCES : 0;
        case Removals::Every:
            return EACCES;
        }
        return 0;
    }
};

class RecordRemoval : public ::testing::Test
{
protected:
    void SetUp() override
    {
        put("AB12fast.dat", "old header\r\n");
        put("AB12kamp.dat", "old matches\r\n");
        put("AB12re01", "1,2,0,0,1,2,1\r\n");
        before = files();
        after = before;
        after.insert(QStringLiteral("AB12fast.dat"), "new header\r\n");
        after.insert(QStringLiteral("AB12kamp.dat"), "new matches\r\n");
        after.insert(QStringLiteral("AB12pod.dat"), "new pods\r\n");
        after.remove(QStringLiteral("AB12re01"));
    }
    QString path(const QString &name) const { return QDir(folders.dataFolder()).filePath(name); }
    void put(const char *name, const QByteArray &bytes)
    {
        QFile f(path(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // The tournament's files, without the record and the temporary files
    // the opening removes.
    Files files() const
    {
        Files found;
        for (const QString &name : QDir(folders.dataFolder()).entryList(QDir::Files | QDir::Hidden)) {
            if (name.contains(QLatin1String(".dat.")) || name.endsWith(QLatin1String("unit.dat")))
                continue;
            QFile f(path(name));
            if (f.open(QIODevice::ReadOnly))
                found.insert(name, f.readAll());
        }
        return found;
    }
    void reset()
    {
        for (const QString &name : QDir(folders.dataFolder()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(path(name));
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            put(qPrintable(it.key()), it.value());
    }
    // The unit: two files replaced, one created, the journal removed.
    Status write() const
    {
        FileUnit unit;
        unit.write(path(QStringLiteral("AB12fast.dat")), "new header\r\n");
        unit.write(path(QStringLiteral("AB12kamp.dat")), "new matches\r\n");
        unit.write(path(QStringLiteral("AB12pod.dat")), "new pods\r\n");
        unit.remove(path(QStringLiteral("AB12re01")));
        return unit.commit();
    }

    TestFolders folders;
    Files before;
    Files after;
};

TEST_F(RecordRemoval, ARefusedRemovalOfTheRecordNeverCostsALineWrittenAfterIt)
{
    const QString line = QStringLiteral("2,0,2,0,3,4,1");
    const TextCodec codec;
    int cases = 0;
    // Four renames: three files and the record itself.
    for (int k = 0; k <= 4; ++k) {
        for (const bool fromOn : {false, true}) {
            if (k == 0 && fromOn)
                continue;
            for (const Faults::Removals removals :
                 {Faults::Removals::RecordOnce, Faults::Removals::RecordAlways, Faults::Removals::Every}) {
                SCOPED_TRACE(testing::Message() << "rename " << k << (fromOn ? " on" : " once") << " refused, removals "
                                                << int(removals) << " refused");
                ++cases;
                reset();
                Status status;
                Status appended;
                {
                    SeamGuard guard(Faults{k, fromOn, removals});
                    status = write();
                    // The next result typed goes to the journal, the faults
                    // still there.
                    appended = LineAppender::appendLine(path(QStringLiteral("AB12re01")), line, codec);
                }
                const Files told = status.ok() ? after : before;
                if (!status.ok() && !status.failure().unfinishedSave) {
                    EXPECT_EQ(files().value(QStringLiteral("AB12fast.dat")),
                              before.value(QStringLiteral("AB12fast.dat")))
                        << "told nothing changed, but the files did";
                }
                // The next opening.
                const Status opened = UnitIntent::completeInterrupted(folders.dataFolder(), QStringLiteral("AB12"));
                ASSERT_TRUE(opened.ok()) << qPrintable(opened.failure().detail);
                Files now = files();
                const QByteArray journal = now.take(QStringLiteral("AB12re01"));
                Files expected = told;
                QByteArray expectedJournal = expected.take(QStringLiteral("AB12re01"));
                if (!status.ok() && status.failure().unfinishedSave) {
                    // Told that the opening makes the files whole: all old or all new.
                    Files withoutJournal = after;
                    withoutJournal.remove(QStringLiteral("AB12re01"));
                    expected = now == withoutJournal ? withoutJournal : expected;
                    expectedJournal = now == withoutJournal ? QByteArray() : expectedJournal;
                }
                EXPECT_EQ(now, expected);
                if (appended.ok())
                    expectedJournal += line.toLatin1() + "\r\n";
                else
                    EXPECT_TRUE(appended.failure().unfinishedSave) << qPrintable(appended.failure().detail);
                EXPECT_EQ(journal, expectedJournal) << "a line reported stored was lost, or an old one came back";
                EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("AB12unit.dat"))));
                if (HasFailure())
                    return;
            }
        }
    }
    EXPECT_EQ(cases, 27);
}

} // namespace
} // namespace scv
