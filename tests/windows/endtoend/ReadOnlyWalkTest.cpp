// A tournament opened from a folder that takes no writes (a backup copy on
// a read-only medium): every window the program offers at each stage of a
// tournament opens and leaves in each of its own ways without a write and
// without a refusal, and Make File makes the electronic report in a folder
// that takes it.

#include "support/ReadOnlyWalk.h"
#include "support/WalkedWindows.h"
#include "windows/endtoend/WalkScenes.h"

#include <QFile>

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
    // is written where the organiser chose, and nothing is refused.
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
        for (const ScriptedPrompter::Shown &shown : program->prompter.shown())
            QVERIFY2(!shown.text.contains(qt_error_string(EROFS)), qPrintable(shown.text));
        QVERIFY2(program->prompter.verify(), qPrintable(program->problems()));
        QFile report(path);
        QVERIFY(report.open(QIODevice::ReadOnly));
        QVERIFY(report.size() > 0);
        QCOMPARE(readOnly->tried(), QStringList());
    }
};

SCV_WINDOW_TEST_MAIN(ReadOnlyWalkTest)
#include "ReadOnlyWalkTest.moc"
