// The saving commands of the assembled program, each run with the disk
// refusing each file it writes, in turn (RefusalWalk): the organiser is told
// the refusal once and nothing of a success, no line of it is logged, the
// files are as they were (or, where the program said a part stands, as the
// records hold them), and every window shows what the files hold.

#include "support/RefusalWalk.h"

#include <QPushButton>

using namespace scv;
using namespace scv::test;

namespace {

using Answer = Prompter::Answer;

const QList<WalkCommand> &commands()
{
    static const QList<WalkCommand> table = {
        // F7 on a round paired and not completed: its pairing is deleted (by a
        // unit of its own, with the pairing backup) and the round status
        // follows in the same action; refusing the round status comes after
        // the deletion reached the disk.
        {
            "F7 deletes the paired round",
            "swiss-in-progress",
            [](ListingProgram &) {},
            [](ListingProgram &program) { QTest::keyClick(&program.main(), Qt::Key_F7); },
            {{6, Answer::Ok}, {12, Answer::Ok}, {1354, Answer::No}, {1461, Answer::Ok}},
            {},
            {},
        },
        // The same, going on to pair the round anew: the round status is
        // written again after the deletion's unit wrote it.
        {
            "F7 deletes the paired round and pairs it anew",
            "swiss-in-progress",
            [](ListingProgram &) {},
            [](ListingProgram &program) { QTest::keyClick(&program.main(), Qt::Key_F7); },
            {{6, Answer::Ok}, {12, Answer::Ok}, {1354, Answer::Yes}},
            {},
            [](ListingProgram &program) {
                // The pairing window opens only once the round's deletion is on disk.
                if (program.session().data().roundStatus.currentRound == 2)
                    QVERIFY(program.child(QStringLiteral("frmRunde")) == nullptr);
            },
        },
    };
    return table;
}

} // namespace

class RefusalWalkTest : public QObject
{
    Q_OBJECT

private slots:
    void eachFileRefusedInTurn_data()
    {
        QTest::addColumn<int>("command");
        for (int c = 0; c < commands().size(); ++c)
            QTest::newRow(commands()[c].name) << c;
    }
    void eachFileRefusedInTurn()
    {
        QFETCH(int, command);
        walkCommand(commands()[command]);
    }
};

SCV_WINDOW_TEST_MAIN(RefusalWalkTest)
#include "RefusalWalkTest.moc"
