// The penalty window beside the players window, in the assembled program and
// driven by real input: a penalty put together for a player stays with that
// player when the players window renumbers the players (a player before him
// moved back to the pre-registrations), and is refused in words, nothing
// written, when he himself is moved back or deleted. The penalty window's
// lists follow every save without being built anew when nothing they list
// changed.

#include "common/OvertakenWork.h"
#include "windows/endtoend/HeaderScenes.h"

#include <QAbstractItemModel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>

using namespace scv;
using namespace scv::test;
using namespace scv::endtoend;

namespace {

using Answer = Prompter::Answer;

const QString Emil = QStringLiteral("Emil Quintero");
const QString Quinn = QStringLiteral("Quinn Moss");
const QString Comment = QStringLiteral("Seen by the floor judge");

// A sanctioned Swiss of six before round 1, a head judge to pick.
std::unique_ptr<ListingProgram> sixBeforePairing()
{
    WalkCommand command{};
    command.name = "penalties beside the players";
    command.build = SmallSwissEvent()
                        .sanctioned()
                        .with([](TournamentHeader &h) {
                            h.headJudgeNumber = FileVariant::fromNumber(member(80).toDouble());
                            h.headJudgeName = QStringLiteral("Jane Judge L1");
                        })
                        .player(QStringLiteral("Ann"), QStringLiteral("Lee"))
                        .player(QStringLiteral("Bob"), QStringLiteral("Lee"))
                        .player(QStringLiteral("Cid"), QStringLiteral("Lee"))
                        .player(QStringLiteral("Quinn"), QStringLiteral("Moss"))
                        .player(QStringLiteral("Emil"), QStringLiteral("Quintero"))
                        .player(QStringLiteral("Zoe"), QStringLiteral("Takahashi"))
                        .written();
    return programFor(command);
}

int numberOf(const TournamentData &d, const QString &name)
{
    for (int p = 1; p <= d.playerCount(); ++p) {
        if (d.players[p].displayName == name)
            return p;
    }
    return 0;
}

// The enrolled line of that player in the players window.
int enrolledRow(ListingProgram &program, const QString &name)
{
    const auto *list = childOf<QListWidget>(program, "frmSpillere", "List1");
    const int number = numberOf(program.session().data(), name);
    for (int row = 0; list != nullptr && row < list->count(); ++row) {
        if (list->item(row)->data(Qt::UserRole).toInt() == number)
            return row;
    }
    return -1;
}

// The players window beside the penalty window takes that player away:
// moved back to the pre-registrations (a double click in Pre Register), or
// deleted.
enum class Away { MovedBack, Deleted };

void takeAway(ListingProgram &program, const QString &name, Away away)
{
    program.run("mnu_pln");
    QWidget *players = program.child(QStringLiteral("frmSpillere"));
    QVERIFY(players);
    if (away == Away::MovedBack) {
        press(players, "Option5");
        const int row = enrolledRow(program, name);
        QVERIFY2(row >= 0, qPrintable(name));
        doubleClickLine(childOf<QListWidget>(program, "frmSpillere", "List1"), row);
    } else {
        press(players, "Option2");
        typeInto(players, "Text1", QString::number(numberOf(program.session().data(), name)));
        press(players, "Command1");
    }
    settleEvents();
    const TournamentData &d = program.session().data();
    const int number = numberOf(d, name);
    QVERIFY2(number == 0 || d.players[number].status == PlayerStatus::Deleted, qPrintable(program.problems()));
}

QString pickedPlayer(ListingProgram &program)
{
    const auto *players = childOf<QListWidget>(program, "frmWarn", "List2");
    const QList<QListWidgetItem *> picked = players->selectedItems();
    return picked.isEmpty() ? QString() : picked.first()->text();
}

// The penalties the files hold, each as "player name: penalty value".
QStringList penaltiesOnDisk(const TournamentData &files)
{
    QStringList out;
    for (const PenaltyRecord &p : files.penalties) {
        if (!p.isFree())
            out << (files.players.contains(p.playerNumber) ? files.players[p.playerNumber].displayName
                                                           : QStringLiteral("player %1").arg(p.playerNumber)) +
                       QStringLiteral(": ") + p.penalty;
    }
    return out;
}

} // namespace

class PenaltiesBesidePlayersTest : public QObject
{
    Q_OBJECT

private slots:
    // A judge, Emil (player 5), an infraction and a comment put together;
    // the players window moves Quinn (player 4) back: Emil, now player 4,
    // stays picked and Enter Penalty records the penalty on him, which the
    // tournament holds when opened again.
    void aPenaltyPutTogetherFollowsItsPlayerWhenTheNumbersMove()
    {
        const std::unique_ptr<ListingProgram> program = sixBeforePairing();
        QVERIFY(program->isOpen());
        SCV_DO(writePlayersAsHeld(*program));
        SCV_DO(preparePenalty(*program, Emil, QStringLiteral("Tardiness")));
        SCV_DO(scriptRan(*program));
        QCOMPARE(numberOf(program->session().data(), Emil), 5);

        SCV_DO(takeAway(*program, Quinn, Away::MovedBack));
        SCV_DO(scriptRan(*program));
        QCOMPARE(numberOf(program->session().data(), Emil), 4);
        QCOMPARE(pickedPlayer(*program), Emil);
        QCOMPARE(childOf<QLabel>(*program, "frmWarn", "Label10")->text(), Emil);

        press(program->child(QStringLiteral("frmWarn")), "Command1");
        settleEvents();
        SCV_DO(scriptRan(*program));
        QCOMPARE(penaltiesOnDisk(onDisk(*program)), QStringList{Emil + QStringLiteral(": WARNING00")});
        const std::unique_ptr<ListingProgram> reopened = reopenedCopy(*program);
        QVERIFY(reopened->isOpen());
        QCOMPARE(penaltiesOnDisk(reopened->session().data()), QStringList{Emil + QStringLiteral(": WARNING00")});
    }

    // The player picked is himself moved back, or deleted, beside the
    // window: Enter Penalty records nothing and says so in a fixed text; the
    // pick is given up and the next Enter asks for a player.
    void aPenaltyForAPlayerTakenAwayIsRefusedInWords_data()
    {
        QTest::addColumn<int>("away");
        QTest::newRow("moved back") << int(Away::MovedBack);
        QTest::newRow("deleted") << int(Away::Deleted);
    }
    void aPenaltyForAPlayerTakenAwayIsRefusedInWords()
    {
        QFETCH(int, away);
        const std::unique_ptr<ListingProgram> program = sixBeforePairing();
        QVERIFY(program->isOpen());
        SCV_DO(writePlayersAsHeld(*program));
        SCV_DO(preparePenalty(*program, Emil, QStringLiteral("Tardiness")));
        SCV_DO(takeAway(*program, Emil, Away(away)));
        SCV_DO(scriptRan(*program));
        QCOMPARE(pickedPlayer(*program), QString());
        // Nothing shows him picked any more: neither his membership number
        // nor his name; Enter Penalty tells why.
        QCOMPARE(boxOf(*program, "frmWarn", "Text3"), QString());
        QCOMPARE(childOf<QLabel>(*program, "frmWarn", "Label10")->text(), QString());
        const QByteArray before = fileBytes(*program, "warn.dat");

        program->prompter.expect(0);
        press(program->child(QStringLiteral("frmWarn")), "Command1");
        settleEvents();
        QVERIFY(!program->prompter.shown().isEmpty());
        QCOMPARE(program->prompter.shown().constLast().text, OvertakenWork::entrantGone(Emil, false));
        SCV_DO(scriptRan(*program));
        QCOMPARE(fileBytes(*program, "warn.dat"), before);
        QVERIFY(penaltiesOnDisk(onDisk(*program)).isEmpty());

        program->prompter.expect(1075);
        press(program->child(QStringLiteral("frmWarn")), "Command1");
        settleEvents();
        SCV_DO(scriptRan(*program));
        QVERIFY(penaltiesOnDisk(onDisk(*program)).isEmpty());
    }

    // The refill after every save shows the players list in the order of
    // the program's sorted lists, leaves it (its pick with it) when the
    // players it lists did not change, and otherwise sets only the lines
    // that differ: a player taken away takes one line, no line is added.
    void theListsAreBuiltAnewOnlyWhenWhatTheyListChanged()
    {
        const std::unique_ptr<ListingProgram> program = sixBeforePairing();
        QVERIFY(program->isOpen());
        SCV_DO(writePlayersAsHeld(*program));
        program->run("mnu_warn");
        auto *players = childOf<QListWidget>(*program, "frmWarn", "List2");
        auto *judges = childOf<QListWidget>(*program, "frmWarn", "List4");
        QVERIFY(players && judges);
        QCOMPARE(lines(players),
                 (QStringList{QStringLiteral("Ann Lee"), QStringLiteral("Bob Lee"), QStringLiteral("Cid Lee"), Emil,
                              Quinn, QStringLiteral("Zoe Takahashi")}));
        int inserted = 0;
        connect(players->model(), &QAbstractItemModel::rowsInserted, this,
                [&inserted](const QModelIndex &, int first, int last) { inserted += last - first + 1; });
        int removed = 0;
        connect(players->model(), &QAbstractItemModel::rowsRemoved, this,
                [&removed](const QModelIndex &, int first, int last) { removed += last - first + 1; });
        int judgesInserted = 0;
        connect(judges->model(), &QAbstractItemModel::rowsInserted, this,
                [&judgesInserted](const QModelIndex &, int first, int last) { judgesInserted += last - first + 1; });

        // A penalty entered is a save: every open window shows the records
        // again, and the players and judges did not change.
        clickText(judges, QStringLiteral("Jane Judge L1"));
        clickText(players, Emil);
        clickText(childOf<QListWidget>(*program, "frmWarn", "List1"), QStringLiteral("Tardiness"));
        QTest::keyClicks(childOf<QPlainTextEdit>(*program, "frmWarn", "Text1"), Comment);
        press(program->child(QStringLiteral("frmWarn")), "Command1");
        settleEvents();
        SCV_DO(scriptRan(*program));
        QCOMPARE(penaltiesOnDisk(onDisk(*program)), QStringList{Emil + QStringLiteral(": WARNING00")});
        QCOMPARE(inserted, 0);
        QCOMPARE(judgesInserted, 0);
        QCOMPARE(pickedPlayer(*program), Emil);

        SCV_DO(takeAway(*program, Quinn, Away::MovedBack));
        SCV_DO(scriptRan(*program));
        QCOMPARE(inserted, 0);
        QCOMPARE(removed, 1);
        QCOMPARE(lines(players), (QStringList{QStringLiteral("Ann Lee"), QStringLiteral("Bob Lee"),
                                              QStringLiteral("Cid Lee"), Emil, QStringLiteral("Zoe Takahashi")}));
        QCOMPARE(pickedPlayer(*program), Emil);
    }
};

SCV_WINDOW_TEST_MAIN(PenaltiesBesidePlayersTest)
#include "PenaltiesBesidePlayersTest.moc"
