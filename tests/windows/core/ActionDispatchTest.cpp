// Every click, key and menu command of the assembled program is one organiser
// action whose files are written as one unit when it returns: a window whose
// button saves two files one after the other leaves both as they were when
// the second is refused, the reason is told once, and the records in memory
// are what the files hold. Showing the records again after a refusal writes
// nothing. Every open window shows what another window's action saved.

#include "files/AtomicFileWriter.h"
#include "session/SaveUnit.h"
#include "support/FinishedTournament.h"
#include "support/RefusalWalk.h"
#include "support/ScriptedPrompter.h"
#include "support/WindowTest.h"
#include "windows/common/FormBase.h"
#include "windows/listings/ListingProgram.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <cerrno>

using namespace scv;
using namespace scv::test;

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Refuses every write of the tournament file of that stem, as a full disk does.
struct FullDiskFor
{
    explicit FullDiskFor(const QString &stem)
    {
        AtomicFileWriter::setStepSeam([stem](AtomicFileWriter::Step step, const QString &path) {
            return step == AtomicFileWriter::Step::Write && QFileInfo(path).fileName().mid(4).startsWith(stem) ? ENOSPC
                                                                                                               : 0;
        });
    }
    ~FullDiskFor() { AtomicFileWriter::setStepSeam({}); }
};

// A window that shows the tournament's name as the records hold it.
class NameWindow : public FormBase
{
public:
    explicit NameWindow(TournamentSession &session) : m_session(session) { showRecords(); }
    void showRecords() override { m_shown = m_session.data().header.name; }
    const QString &shown() const { return m_shown; }

private:
    TournamentSession &m_session;
    QString m_shown;
};

} // namespace

class ActionDispatchTest : public QObject
{
    Q_OBJECT

private slots:
    // The tiebreaker options' OK saves the header, then the round status.
    void aButtonsTwoSavesAreOneUnit()
    {
        ListingProgram program(QStringLiteral("swiss-in-progress"));
        QVERIFY(program.isOpen());
        TournamentSession &session = program.session();
        session.mutableData().header.sanctioned = 0; // the values may be changed
        const TournamentHeader before = session.data().header;
        const QByteArray header = readFile(session.data().files.header);
        const QByteArray roundStatus = readFile(session.data().files.roundStatus);

        program.run("mnu_chtie");
        QWidget *options = program.child(QStringLiteral("frmTieOpt"));
        QVERIFY(options);
        auto *matchWin = options->findChild<QLineEdit *>(QStringLiteral("Text3"));
        QVERIFY(matchWin && matchWin->isEnabled());
        const int changed = (before.tiebreakerMatchWin + 1) % 10;
        matchWin->setText(QString::number(changed));
        program.prompter.expect(0);
        {
            FullDiskFor refuse(QStringLiteral("rund"));
            QTest::mouseClick(options->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        }
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.prompter.shown().size(), 1);
        const QString told = program.prompter.shown().last().text;
        QVERIFY2(told.startsWith(qt_error_string(ENOSPC)), qPrintable(told));
        QVERIFY2(told.endsWith(QStringLiteral("Nothing has been changed.")), qPrintable(told));
        QCOMPARE(session.data().header.tiebreakerMatchWin, before.tiebreakerMatchWin);
        QCOMPARE(readFile(session.data().files.header), header);
        QCOMPARE(readFile(session.data().files.roundStatus), roundStatus);
        QVERIFY(!session.isActionGathering());

        // After reopening the tournament, the files hold the values as before.
        QVERIFY(session.close());
        program.assembly->lifecycle().openTournament(QStringLiteral("LIST"));
        QVERIFY(program.isOpen());
        QCOMPARE(session.data().header.tiebreakerMatchWin, before.tiebreakerMatchWin);

        // With room, the same click writes both.
        session.mutableData().header.sanctioned = 0;
        program.run("mnu_chtie");
        options = program.child(QStringLiteral("frmTieOpt"));
        QVERIFY(options);
        options->findChild<QLineEdit *>(QStringLiteral("Text3"))->setText(QString::number(changed));
        QTest::mouseClick(options->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(session.data().header.tiebreakerMatchWin, changed);
        QVERIFY(readFile(session.data().files.header) != header);
    }

    // A menu command's saves go together the same way.
    void aCommandsSavesAreOneUnit()
    {
        ListingProgram program(QStringLiteral("swiss-in-progress"));
        QVERIFY(program.isOpen());
        TournamentSession &session = program.session();
        const QString name = session.data().header.name;
        const QByteArray header = readFile(session.data().files.header);
        program.main().setCommandHandler(QStringLiteral("scvTwoSaves"), [&session] {
            session.mutableData().header.name = QStringLiteral("Renamed");
            if (session.saveHeader())
                session.mutableData().roundStatus.resetTiebreakersAtCut = 1;
            (void)session.saveRoundStatus();
        });
        program.prompter.expect(0);
        {
            FullDiskFor refuse(QStringLiteral("rund"));
            program.run("scvTwoSaves");
        }
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(session.data().header.name, name);
        QCOMPARE(readFile(session.data().files.header), header);
    }

    // An open window follows what another window's action saved, once the
    // disk holds it; an action that saves nothing leaves it alone.
    void anOpenWindowShowsWhatAnotherSaved()
    {
        ListingProgram program(QStringLiteral("swiss-in-progress"));
        QVERIFY(program.isOpen());
        TournamentSession &session = program.session();
        const QString name = session.data().header.name;
        NameWindow window(session);
        program.main().setCommandHandler(QStringLiteral("scvRename"), [&session] {
            session.mutableData().header.name = QStringLiteral("Renamed");
            (void)session.saveHeader();
        });
        program.main().setCommandHandler(
            QStringLiteral("scvLook"), [&session] { session.mutableData().header.name = QStringLiteral("Not saved"); });
        program.run("scvLook");
        QCOMPARE(window.shown(), name);
        session.mutableData().header.name = name;
        program.prompter.expect(0);
        {
            FullDiskFor refuse(QStringLiteral("fast"));
            program.run("scvRename");
        }
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(window.shown(), name);
        program.run("scvRename");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(window.shown(), QStringLiteral("Renamed"));
        QCOMPARE(recordsOnDisk(session)->header.name, QStringLiteral("Renamed"));
    }

    // A single elimination with one active player left is decided: its
    // rounds become the rounds completed, saved with the action that left
    // him alone. Here a part of the action drops the last opponent and
    // reaches the disk, and a later part is refused: the records go back to
    // what the files hold (one active player, three rounds) and are shown
    // again. Showing them changes and writes nothing, so the header stays as
    // the organiser was told; a write there would go beside every unit.
    void showingTheRecordsAgainAfterARefusalWritesNothing()
    {
        ListingProgram program(QStringLiteral("knockout"), [](const QString &folder) {
            FinishedTournament knockout(QStringLiteral("Knockout"), 3);
            knockout.data.header.sanctioned = 0;
            knockout.data.header.singleElimination = true;
            knockout.data.header.circuitSeededElimination = true;
            knockout.player(QStringLiteral("Ada"), QStringLiteral("Quist"), 1001)
                .player(QStringLiteral("Bo"), QStringLiteral("Rand"), 1002)
                .player(QStringLiteral("Cy"), QStringLiteral("Berg"), FileVariant::fromNumber(1003), 1)
                .player(QStringLiteral("Di"), QStringLiteral("Holm"), FileVariant::fromNumber(1004), 1)
                .match(1, 1, 3, 2, 0)
                .match(1, 2, 4, 2, 0)
                .completed(1);
            QVERIFY(knockout.writeTo(folder, QStringLiteral("LIST")));
        });
        QVERIFY2(program.isOpen(), qPrintable(program.problems()));
        TournamentSession &session = program.session();
        QCOMPARE(session.data().header.rounds, 3);
        program.main().setCommandHandler(QStringLiteral("scvDropThenRefused"), [&session] {
            {
                SaveUnit unit(session);
                session.mutableData().players[2].status = 1;
                if (session.savePlayers())
                    (void)unit.commit();
            }
            session.mutableData().roundStatus.resetTiebreakersAtCut = 1;
            (void)session.saveRoundStatus();
        });
        program.prompter.expect(0);
        {
            FullDiskFor refuse(QStringLiteral("rund"));
            program.run("scvDropThenRefused");
        }
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        const QString told = program.prompter.shown().constLast().text;
        QVERIFY2(told.startsWith(qt_error_string(ENOSPC)), qPrintable(told));
        QCOMPARE(session.data().players[2].status, 1);
        QCOMPARE(session.data().header.rounds, 3);
        const std::optional<TournamentData> onDisk = recordsOnDisk(session);
        QVERIFY(onDisk);
        QCOMPARE(onDisk->players[2].status, 1);
        QCOMPARE(onDisk->header.rounds, 3);
    }
};

SCV_WINDOW_TEST_MAIN(ActionDispatchTest)
#include "ActionDispatchTest.moc"
