// A tournament opened from a folder that takes no writes (a backup copy on
// a read-only medium): every window the program offers at each stage of a
// tournament opens and leaves in each of its own ways without a write and
// without a refusal, and Make File makes the electronic report in a folder
// that takes it.

#include "support/ReadOnlyWalk.h"

#include "support/WalkedWindows.h"
#include "windows/endtoend/WalkScenes.h"

#include <QFile>
#include <cerrno>

using namespace scv;
using namespace scv::test;
using namespace scv::endtoend;

class ReadOnlyWalkTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpWalk(); }
    void cleanupTestCase() { undoWalkSetUp(); }

    void everyWindowOpensAndLeaves_data()
    {
        QTest::addColumn<QString>("stage");
        for (const WalkStage &stage : walkStages())
            QTest::newRow(stage.name) << QString::fromLatin1(stage.name);
    }
    void everyWindowOpensAndLeaves()
    {
        QFETCH(QString, stage);
        const QByteArray name = stage.toLatin1();
        QStringList faults;
        for (const WalkWindow *window : windowsAt(name.constData()).windows) {
            if (window->form == nullptr)
                continue;
            faults << walkReadOnly(stageNamed(name.constData()), *window);
            if (QTest::currentTestFailed())
                return;
        }
        SCV_DO(judgeFaults(faults));
    }

    // Make File with the sanctioning number as the files hold it: the report
    // is written where the organiser chose, nothing is tried in the
    // tournament's folder and nothing is refused.
    void makeFileMakesTheReport()
    {
        std::unique_ptr<ReadOnlyFolder> readOnly;
        std::unique_ptr<ListingProgram> program = programReadOnlyAt(stageNamed("every Swiss round played"), readOnly);
        if (QTest::currentTestFailed())
            return;
        SCV_DO(reportWindowReady(*program));
        const QString path = program->folders.root() + QStringLiteral("/report.txt");
        program->prompter.answerFileWhenever(path);
        program->prompter.answerWhenever(0, Prompter::Answer::Ok);
        press(program->child(QStringLiteral("frmZRLFile")), "Command8");
        settleEvents();
        const QString run = QStringLiteral("Make File on a tournament that takes no writes");
        QStringList faults;
        for (const ScriptedPrompter::Shown &shown : program->prompter.shown()) {
            if (shown.text.contains(qt_error_string(EROFS)))
                faults << run + QStringLiteral(" is refused: \"%1\"").arg(shown.text);
        }
        for (const QString &problem : program->prompter.problems())
            faults << run + QStringLiteral(": ") + problem;
        QFile report(path);
        if (!report.open(QIODevice::ReadOnly) || report.size() == 0)
            faults << run + QStringLiteral(" makes no report");
        if (const QStringList tried = readOnly->tried(); !tried.isEmpty())
            faults << run + QStringLiteral(" tries to write ") + tried.join(u", ");
        SCV_DO(judgeFaults(faults));
    }
};

SCV_WINDOW_TEST_MAIN(ReadOnlyWalkTest)
#include "ReadOnlyWalkTest.moc"
