// A tournament created with the coverage function: each pairing writes the
// round's pairing files into the tournament folder, and Perform > Generate
// Quenmoor Files writes a round's files into a chosen folder, names last
// name first and escaped, without changing the players' display names; a
// folder that cannot be written stops the run and names the files not written.

#include "TournamentDay.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace scv;
using namespace scv::endtoend;

// Drives one tournament day from creation to two runs of the coverage window, in an order the
// steps depend on. The option ticked at creation makes the pairing of round 1 write its files, and
// the results entered after it complete the round that the window then writes out. The first run
// goes to an existing folder and the second to one removed after it was chosen. The display names
// noted after enrollment are compared again after the first run.
class CoverageDayTest : public QObject
{
    Q_OBJECT

private:
    // A file that cannot be opened reads as an empty string, so a missing file fails the caller's
    // contains() check instead of needing a check of its own.
    static QString fileText(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }

private slots:
    void pairingAndTheCoverageWindowWriteTheFiles()
    {
        Day day(5);
        SCV_DO(day.start());
        SCV_DO(day.create(QStringLiteral("Coverage Night"), 3, [](QWidget &creation) {
            creation.findChild<QCheckBox *>(QStringLiteral("Check18"))->click();
        }));
        QVERIFY(day.data().header.coverageFiles);
        // Escape is sent just when this window is up; the test goes on either way.
        if (QWidget *information = day.shown("cstaff"))
            QTest::keyClick(information, Qt::Key_Escape);
        SCV_STEP_DONE(day, "open");

        QWidget *players = day.openPlayers();
        QVERIFY(players != nullptr);
        // The first two names hold &, < and >, which must come out as entities in the written
        // files; the other two are plain.
        const QStringList last = {QStringLiteral("Hart & Sons"), QStringLiteral("<Bold>"), QStringLiteral("Quist"),
                                  QStringLiteral("Wu")};
        for (int i = 0; i < last.size(); ++i)
            day.enroll(*players, member(70 + i), QStringLiteral("P%1").arg(i + 1), last[i]);
        SCV_STEP_DONE(day, "enroll");
        QTest::keyClick(players, Qt::Key_Escape);
        // Kept as the reference for the comparison after the window has run. The stored name has a
        // bare &, so the escaping checked below belongs to the files alone.
        QStringList names;
        for (const PlayerRecord &p : day.data().players)
            names << p.displayName;
        QCOMPARE(names.first(), QStringLiteral("Hart & Sons, P1"));

        // The pairing writes its two files into the tournament folder.
        SCV_DO(day.pair(1));
        const QString byTable = fileText(day.dataFile("r01pairs.txt"));
        QVERIFY2(byTable.contains(QStringLiteral("Hart &amp; Sons, P1")), qPrintable(byTable));
        QVERIFY(fileText(day.dataFile("r01pairp.txt")).contains(QStringLiteral("&lt;Bold&gt;, P2")));
        using O = Day::Outcome;
        SCV_DO(day.enterResults(1, [](int) { return O::WinA; }));

        // Perform > Generate Quenmoor Files into a folder of its own, round 1.
        const QString out = QDir(day.folders.root()).filePath(QStringLiteral("coverage"));
        // A fresh folder lets the listing below show just what the window wrote, apart from the
        // files of the pairing.
        QVERIFY(QDir().mkpath(out));
        day.trigger("mnu_mqmf");
        QWidget *coverage = day.shown("frmQuenmoor");
        QVERIFY(coverage != nullptr);
        QVERIFY(!coverage->findChild<QCheckBox *>(QStringLiteral("Check2"))->isVisible());
        // The answer is queued before the click, because the click asks for the folder and Dir1 is
        // read right after it.
        day.prompter.expectFile(out);
        coverage->findChild<QPushButton *>(QStringLiteral("Drive1"))->click();
        QCOMPARE(coverage->findChild<QLineEdit *>(QStringLiteral("Dir1"))->text(), QDir::toNativeSeparators(out));
        day.screenshot("coverage-window");
        QTest::mouseClick(coverage->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        QWidget *picker = day.shown("frmWR");
        QVERIFY(picker != nullptr);
        // The mode is -1 while the round is being picked and must be back at 0 once the run has
        // ended.
        QCOMPARE(day.session().requests().quenmoorMode, -1);
        day.prompter.expect(860, Prompter::Answer::No);
        day.prompter.expect(1675);
        QTest::mouseClick(picker->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        SCV_STEP_DONE(day, "coverage files");
        const QString code = day.code;
        // The whole sorted listing is compared, so an extra file fails the test just as a missing
        // one does.
        QCOMPARE(QDir(out).entryList(QDir::Files, QDir::Name),
                 (QStringList{code + QStringLiteral("r01pairp.txt"), code + QStringLiteral("r01pairs.txt"),
                              code + QStringLiteral("r01resp.txt"), code + QStringLiteral("r01rest.txt"),
                              code + QStringLiteral("r01standp.txt"), code + QStringLiteral("r01stands.txt")}));
        QVERIFY(fileText(QDir(out).filePath(code + QStringLiteral("r01standp.txt")))
                    .contains(QStringLiteral("Hart &amp; Sons, P1")));
        QCOMPARE(day.session().requests().quenmoorMode, 0);
        // Retried while events are processed, since the window may go away shortly after the click
        // returns.
        QTRY_VERIFY(day.shown("frmQuenmoor") == nullptr);
        QStringList after;
        for (const PlayerRecord &p : day.data().players)
            after << p.displayName;
        QCOMPARE(after, names);

        // A folder that is gone: nothing is said to be ready, the files are named.
        day.trigger("mnu_mqmf");
        coverage = day.shown("frmQuenmoor");
        QVERIFY(coverage != nullptr);
        const QString gone = QDir(day.folders.root()).filePath(QStringLiteral("gone"));
        QVERIFY(QDir().mkpath(gone));
        day.prompter.expectFile(gone);
        coverage->findChild<QPushButton *>(QStringLiteral("Drive1"))->click();
        // The folder must exist when it is chosen and be gone before Command1, so that the failure
        // comes from the writing and not from the choice.
        QVERIFY(QDir(gone).removeRecursively());
        QTest::mouseClick(coverage->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        picker = day.shown("frmWR");
        QVERIFY(picker != nullptr);
        day.prompter.expect(860, Prompter::Answer::No);
        // Takes the place of the 1675 expected in the successful run.
        day.prompter.expect(0);
        QTest::mouseClick(picker->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        // The last message must name a pairing file and a standings file, so a report that stopped
        // at the first failure would not pass.
        QVERIFY(day.prompter.shown().last().text.contains(code + QStringLiteral("r01pairs.txt")));
        QVERIFY(day.prompter.shown().last().text.contains(code + QStringLiteral("r01standp.txt")));
        SCV_STEP_DONE(day, "a failed run");
    }
};

SCV_WINDOW_TEST_MAIN(CoverageDayTest)
#include "CoverageDayTest.moc"
