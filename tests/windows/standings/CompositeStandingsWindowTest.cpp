// The composite standings window over the golden tournaments of
// tests/data/standings/composite: choosing, computing, the variant boxes,
// the printout on the program's printer and the pre-registration dialogue.
#include "windows/standings/CompositeStandingsWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "session/ProgramContext.h"
#include "standings/CompositePrintout.h"
#include "support/FakePrinter.h"
#include "support/FinishedTournament.h"
#include "support/SessionFixture.h"
#include "support/WindowTest.h"
#include "windows/common/InfoWindow.h"
#include "windows/common/PrinterPreparation.h"
#include "windows/core/MainWindow.h"

#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace scv;

namespace {

// The composite window on a real session whose data folder holds copies of the golden tournaments
// and one extra tournament, TRGT, to pre-register into. The base fixture supplies the folders, the
// scripted prompter and the main window.
struct Setup : SessionFixture
{
    Setup()
    {
        (void)copyFolderFiles(testDataFolder() + QStringLiteral("/standings/composite/input"), folders.dataFolder());
        // The folder has to be filled before the window is built, because the tests read the
        // tournament list straight after construction without asking for a reload.
        FinishedTournament target(QStringLiteral("Qualifier"), 3);
        target.completed(0);
        (void)target.writeTo(folders.dataFolder(), QStringLiteral("TRGT"));
        preparation = std::make_unique<PrinterPreparation>(printer, prompter, mainWindow().catalogue());
        // The window gets a function that hands out a reference, so Setup keeps ownership of the
        // preparation. The lambda captures this, which is why the window must be gone before the
        // members are.
        window = new CompositeStandingsWindow(mainWindow(), [this]() -> PrinterPreparation & { return *preparation; });
        window->show();
    }
    // A destructor body runs before the members are destroyed, so the window goes while the
    // preparation, the printer and the main window still exist.
    ~Setup() { delete window; }

    // Sets the check state of the items whose text begins with the code, through the item itself,
    // so the window reacts to the change as it does to a user's tick. A code that is not in the
    // list changes nothing and reports nothing.
    void tick(const QString &code, bool on = true)
    {
        QListWidget *list = window->tournamentList();
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->text().startsWith(code))
                list->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    // Looks the control up by object name as a QAbstractButton, so one helper serves push buttons
    // and check boxes; on a check box the click toggles. The name must exist, as the lookup result
    // is used at once.
    void click(const char *name) { window->findChild<QAbstractButton *>(QString::fromLatin1(name))->click(); }
    // A grid position without an item reads as an empty string, so the tests cannot tell it from
    // an item with empty text.
    QString cell(int row, int column) const
    {
        const QTableWidgetItem *item = window->grid()->item(row, column);
        return item ? item->text() : QString();
    }
    QStringList listLines() const
    {
        QStringList lines;
        for (int row = 0; row < window->tournamentList()->count(); ++row)
            lines << window->tournamentList()->item(row)->text();
        return lines;
    }
    QString problems() const { return prompter.problems().join(QLatin1Char('\n')); }

    FakePrinter printer;
    // Declared after the printer it was given, so it is destroyed first.
    std::unique_ptr<PrinterPreparation> preparation;
    CompositeStandingsWindow *window = nullptr;
};

} // namespace

class CompositeStandingsWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Walks one window through its states in order: nothing ticked, one ticked, three computed,
    // one unticked again, then computed anew with Check1 set.
    void computesTheTickedTournaments()
    {
        Setup s;
        QVERIFY(s.mainWindow().infoWindow()->text().startsWith(QStringLiteral("Composite Standings computes")));
        QCOMPARE(s.listLines(), (QStringList{QStringLiteral("AUTU Autumn Open"), QStringLiteral("BAYC Bay Classic"),
                                             QStringLiteral("COVE Cove Cup")}));
        // Before the first computation the grid stands at 30 rows, with the column headings in row
        // 1.
        QCOMPARE(s.window->grid()->rowCount(), 30);
        QCOMPARE(s.cell(1, 0), QStringLiteral("Rank"));

        s.tick(QStringLiteral("AUTU"));
        // One ticked tournament is not enough to compute. The prompter is scripted, so each
        // expected message has to be queued before the click that raises it.
        s.prompter.expect(231);
        s.click("Command1");
        QCOMPARE(s.prompter.beeps(), 1);
        // The refused computation left no standings, so the print button answers with message 233
        // and no font is asked for.
        s.prompter.expect(233);
        s.click("Command4");
        QVERIFY2(s.prompter.verify(), qPrintable(s.problems()));

        s.tick(QStringLiteral("BAYC"));
        s.tick(QStringLiteral("COVE"));
        s.click("Command1");
        // Nine players, two heading rows above them and one blank row below: the players fill rows
        // 2 to 10, and row 11 is the one checked to be empty.
        QCOMPARE(s.window->grid()->rowCount(), 9 + 3);
        QCOMPARE(s.cell(0, 2), QStringLiteral("Regular rounds: 8"));
        QCOMPARE(s.cell(2, 2), QStringLiteral("Ada Quist"));
        QCOMPARE(s.cell(2, 4), QStringLiteral("18"));
        QCOMPARE(s.cell(11, 1), QString());

        // Any change of the choice discards the standings.
        s.tick(QStringLiteral("COVE"), false);
        // Discarding leaves 3 rows, not the 30 of a new window, and the round count in the top row
        // goes too.
        QCOMPARE(s.window->grid()->rowCount(), 3);
        QCOMPARE(s.cell(0, 2), QString());
        QVERIFY(!s.window->table());
        // Ticking COVE again does not bring the standings back; they have to be computed again.
        // With Check1 set the same three tournaments give Ada Quist 24 points where she had 18.
        s.tick(QStringLiteral("COVE"));
        s.click("Check1");
        s.click("Command1");
        QCOMPARE(s.cell(2, 4), QStringLiteral("24"));
        QVERIFY(s.prompter.verify());
    }

    // Check1 and Check2 each clear the other, and the headings follow at once without a
    // computation. Check3 goes further: it swaps the list of tournaments, hides Check2 and leaves
    // seven columns.
    void theVariantBoxesExcludeEachOther()
    {
        Setup s;
        QCheckBox *finals = s.window->findChild<QCheckBox *>(QStringLiteral("Check1"));
        QCheckBox *gameWin = s.window->findChild<QCheckBox *>(QStringLiteral("Check2"));
        s.click("Check1");
        s.click("Check2");
        QVERIFY(!finals->isChecked());
        QCOMPARE(s.cell(1, 4), QStringLiteral("Rounds"));
        QCOMPARE(s.cell(0, 6), QStringLiteral("Composite"));
        s.click("Check1");
        QVERIFY(!gameWin->isChecked());
        QCOMPARE(s.cell(1, 4), QStringLiteral("Points"));

        s.click("Check3");
        // isHidden() tells whether the box itself was hidden, whatever the state of its parents;
        // isVisible() would also depend on the windows around it.
        QVERIFY(gameWin->isHidden());
        QCOMPARE(s.listLines(),
                 (QStringList{QStringLiteral("DUNE Dune Masters"), QStringLiteral("ELMS Elm Invitational")}));
        QCOMPARE(s.window->grid()->columnCount(), 7);
        QCOMPARE(s.cell(0, 6), QStringLiteral("Tiebreaker"));
        // Overwrites the help text, so that finding it again below proves that the second click on
        // Check3 put it there and that it was not left over from the start.
        s.mainWindow().showInfo(QStringLiteral("Another text"));
        s.click("Check3");
        QVERIFY(!gameWin->isHidden());
        QCOMPARE(s.listLines().size(), 3);
        // The list of the other variants comes with the help text.
        QVERIFY(s.mainWindow().infoWindow()->text().startsWith(QStringLiteral("Composite Standings computes")));
    }

    // The expected pages come from the table the window holds, laid out at 55 lines a page. The
    // test thus shows that the window hands its own table, the version text and the page length to
    // the layout, not that the layout itself is right.
    void printsOnTheProgramsPrinter()
    {
        Setup s;
        for (const char *code : {"AUTU", "BAYC", "COVE"})
            s.tick(QString::fromLatin1(code));
        s.click("Command1");
        s.prompter.expectFont(QFont(QStringLiteral("Courier New"), 12));
        s.click("Command4");
        QVERIFY2(s.prompter.verify(), qPrintable(s.problems()));
        QCOMPARE(s.printer.printouts.size(), 1);
        const QList<QStringList> expected =
            CompositePrintout::pages(*s.window->table(), {55, s.context.versionText}, s.mainWindow().catalogue());
        QCOMPARE(s.printer.printouts.first(), expected);
        // A check on the content that does not lean on the comparison above: the title stands on
        // the second line of the first page.
        QVERIFY(expected.first().at(1).contains(QStringLiteral("Composite Standings")));
    }

    // A ticked tournament whose files went bad after it was listed: the
    // organiser is told which and why, the others are ranked, and neither
    // the regular rounds nor the printout count it.
    void aTournamentThatCannotBeReadIsNamedAndLeftOut()
    {
        Setup s;
        for (const char *code : {"AUTU", "BAYC", "COVE"})
            s.tick(QString::fromLatin1(code));
        const QString matches = s.dataFile(QStringLiteral("COVE"), QStringLiteral("kamp.dat"));
        // Removed after ticking, so the tournament was readable when it was listed and fails only
        // when the standings are computed.
        QVERIFY(QFile::remove(matches));
        s.prompter.expect(454);
        s.click("Command1");
        QVERIFY2(s.prompter.verify(), qPrintable(s.problems()));
        QCOMPARE(s.prompter.beeps(), 1);
        const ScriptedPrompter::Shown &told = s.prompter.shown().first();
        QCOMPARE(told.title, QStringLiteral("Can't open tournament"));
        QCOMPARE(told.icon, Prompter::Icon::Exclamation);
        // Parts are separated by carriage returns: the tournament as listed, an empty line, the
        // reason, and the full path of the file at fault.
        QCOMPARE(told.text, QStringLiteral("COVE Cove Cup\r\rMatch file not found or wrong format\r") + matches);

        // The three tournaments together gave 8 regular rounds; without COVE 6 are left.
        QCOMPARE(s.cell(0, 2), QStringLiteral("Regular rounds: 6"));
        QCOMPARE(s.window->table()->tournaments.size(), 2);
        s.prompter.expectFont(QFont(QStringLiteral("Courier New"), 12));
        s.click("Command4");
        QVERIFY2(s.prompter.verify(), qPrintable(s.problems()));
        QCOMPARE(s.printer.printouts.size(), 1);
        const QStringList firstPage = s.printer.printouts.first().first();
        // QStringList::contains compares whole lines, so the four leading blanks are part of what
        // is checked. The search for COVE below looks inside each line instead.
        QVERIFY(firstPage.contains(QStringLiteral("    AUTU Autumn Open")));
        QVERIFY(firstPage.contains(QStringLiteral("    BAYC Bay Classic")));
        for (const QList<QStringList> &printout : s.printer.printouts)
            for (const QStringList &page : printout)
                for (const QString &line : page)
                    QVERIFY2(!line.contains(QStringLiteral("COVE")) && !line.contains(QStringLiteral("Cove Cup")),
                             qPrintable(line));
    }

    void preRegistersTheTopRowsIntoAnotherTournament()
    {
        Setup s;
        for (const char *code : {"AUTU", "BAYC", "COVE"})
            s.tick(QString::fromLatin1(code));
        s.click("Command1");
        // Taken before the dialogue, so that the comparison further down covers every file of the
        // data folder, the target's other files included.
        const auto before = folderChecksums(s.folders.dataFolder());
        // The script follows the dialogue through its wrong answers. TRG is asked again without a
        // message, NONE gets prompt 0 first, and trgt is accepted in lower case. For the number,
        // ten is asked again without a message, 10 is refused with 1213 because there are nine
        // players, and 3 is accepted and confirmed by 1466.
        s.prompter.expect(1610, Prompter::Answer::Ok)
            .expectInput(1609, QStringLiteral("TRG"))
            .expectInput(1609, QStringLiteral("NONE"))
            .expect(0)
            .expectInput(1609, QStringLiteral("trgt"))
            .expectInput(1612, QStringLiteral("ten"))
            .expectInput(1612, QStringLiteral("10"))
            .expect(1213)
            .expectInput(1612, QStringLiteral("3"))
            .expect(1466);
        s.click("Command5");
        QVERIFY2(s.prompter.verify(), qPrintable(s.problems()));
        // The loop alone would pass if 1213 had not been shown; verify() above has already made
        // sure that it was.
        for (const ScriptedPrompter::Shown &shown : s.prompter.shown())
            if (shown.number == 1213)
                QCOMPARE(shown.text, QStringLiteral("This selection is too large, maximum 9"));
        QCOMPARE(s.prompter.shown().last().text, QStringLiteral("A file of 3 pre registered players has been created"));
        QFile preg(s.dataFile(QStringLiteral("TRGT"), QStringLiteral("preg.dat")));
        QVERIFY(preg.open(QIODevice::ReadOnly));
        // Splitting at the line feed leaves the carriage return on each line, so the comparisons
        // below also fix the line ending as CR LF.
        const QList<QByteArray> lines = preg.readAll().split('\n');
        QCOMPARE(lines.at(0), QByteArray("1,\"Ada\",\"Quist\",\"Ada Quist\",\" \",0,31010101,0,0,0,\" \",0,0\r"));
        QCOMPARE(lines.at(1), QByteArray("2,\"Bram\",\"Olsen\",\"Bram Olsen\",\" \",0,90234567,0,0,0,\" \",0,0\r"));
        // Only the target's pre-registration file is new.
        auto after = folderChecksums(s.folders.dataFolder());
        after.remove(QStringLiteral("TRGTpreg.dat"));
        QCOMPARE(after, before);

        // Again: the file has content now, and Cancel keeps it.
        s.prompter.expect(1610)
            .expectInput(1609, QStringLiteral("TRGT"))
            .expectInput(1612, QStringLiteral("1"))
            .expect(765, Prompter::Answer::Cancel);
        s.click("Command5");
        QVERIFY2(s.prompter.verify(), qPrintable(s.problems()));
        QFile again(s.dataFile(QStringLiteral("TRGT"), QStringLiteral("preg.dat")));
        QVERIFY(again.open(QIODevice::ReadOnly));
        // One line feed for each of the three players. The file is closed here because the same
        // QFile is opened once more after the next run.
        QCOMPARE(again.readAll().count('\n'), 3);
        again.close();

        // No qualifiers asked for: message 1211, and the file keeps its players.
        s.prompter.expect(1610)
            .expectInput(1609, QStringLiteral("TRGT"))
            .expectInput(1612, QStringLiteral("0"))
            .expect(765, Prompter::Answer::Ok)
            .expect(1211);
        s.click("Command5");
        QVERIFY2(s.prompter.verify(), qPrintable(s.problems()));
        QVERIFY(again.open(QIODevice::ReadOnly));
        QCOMPARE(again.readAll().count('\n'), 3);
    }
};

// The test class is declared in this source file, so its moc output has to be included here as
// well for Q_OBJECT to link.
SCV_WINDOW_TEST_MAIN(CompositeStandingsWindowTest)
#include "CompositeStandingsWindowTest.moc"
