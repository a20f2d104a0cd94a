/*
 * Runs the print commands and inspects the captured pages instead of paper. A printout is a list
 * of pages and a page is a list of text lines, collected in p.printouts in the order printed. The
 * tests cover the font choice shared between printouts, the checks that stop a list before it
 * reaches the printer, and a print that follows a save. Questions and answers are scripted on the
 * prompter before each command, and the number of printouts shows whether the command got as far
 * as printing.
 */
#include "ListingProgram.h"
#include "support/FullDisk.h"

#include <QPushButton>
#include <cerrno>

using namespace scv;
using scv::test::ListingProgram;

namespace {

// Looks for the text inside single lines, so a text broken over two lines is not found. A printout
// without pages gives false.
bool printed(const QList<QStringList> &pages, const QString &text)
{
    for (const QStringList &page : pages) {
        for (const QString &line : page) {
            if (line.contains(text))
                return true;
        }
    }
    return false;
}

} // namespace

class PrintCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void playerListsPrintOnTheProgramsPrinterWithOneFontChoice()
    {
        ListingProgram p(QStringLiteral("standings"));
        QVERIFY(p.isOpen());
        // One font answer is scripted for two print commands, so the second has to reuse the
        // choice made for the first.
        p.prompter.expectFont(QFont(QStringLiteral("Courier New"), 12));
        p.run("mnu_pspil");
        p.run("pmnu_pin");
        QCOMPARE(p.printouts.size(), 2);
        QVERIFY(printed(p.printouts[0], QStringLiteral("Players sorted by name 5 Jan 2025")));
        QVERIFY(printed(p.printouts[1], QStringLiteral("Players sorted by PIN 5 Jan 2025")));
        QCOMPARE(p.session().requests().playerListKind, 3);

        // Nobody with the pro flag: a beep and no printer dialog.
        TournamentData &data = p.session().mutableData();
        for (int n = 1; n <= data.playerCount(); ++n)
            data.players[n].proFlag = 0;
        p.run("pmnu_flag");
        // Still the two printouts from before: an empty list must not produce a blank one.
        QCOMPARE(p.printouts.size(), 2);
        QCOMPARE(p.prompter.beeps(), 1);
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));
    }

    // The two checks are met one at a time: first a bad number with the event information
    // untouched, then good numbers with bad event information.
    void masterListChecksNumbersAndEventInformationFirst()
    {
        ListingProgram p(QStringLiteral("standings"));
        TournamentData &data = p.session().mutableData();
        // A text value instead of a number makes exactly one player invalid, which is the 1 in the
        // message below.
        data.players[3].membershipNumber = FileVariant::fromText(QStringLiteral("JOE001"));
        p.prompter.expect(1331);
        p.run("print_master");
        QVERIFY(p.printouts.isEmpty());
        QCOMPARE(p.prompter.shown().last().text,
                 QStringLiteral("1 players are not registered with a valid PIN. Please correct."));
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));

        // Seven digits are accepted here, because the command completes the number to eight; the
        // last check of this test reads that result.
        data.players[3].membershipNumber = FileVariant::fromNumber(1000003);
        data.header.postalCode = FileVariant::fromNumber(9999);
        p.prompter.reset();
        p.run("print_master");
        QVERIFY(p.printouts.isEmpty());
        // The window is waited for, since it need not be there yet when the command returns.
        QTRY_VERIFY(p.child(QStringLiteral("cstaff")));
        QCOMPARE(p.prompter.beeps(), 1);
        // The short number was completed in memory on the way.
        QCOMPARE(data.players[3].membershipNumber.toString().size(), 8);
    }

    void teamMasterListAsksForTheActiveTeamsAfterDrops()
    {
        ListingProgram p(QStringLiteral("team"));
        QVERIFY(p.isOpen());
        // The question about the teams comes before the font. Answered with Ok, it leaves Black
        // Cats out of the printout while Red Foxes stay.
        p.prompter.expect(589, Prompter::Answer::Ok);
        p.prompter.expectFont(QFont(QStringLiteral("Courier New"), 12));
        p.run("pmnu_tml");
        QCOMPARE(p.printouts.size(), 1);
        QVERIFY(printed(p.printouts[0], QStringLiteral("Red Foxes")));
        QVERIFY(!printed(p.printouts[0], QStringLiteral("Black Cats")));
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));

        // The screen master list of a team tournament: three rows per team.
        p.run("vis_master");
        auto *window = p.child(QStringLiteral("frmMaster"));
        QVERIFY(window);
        // The first 33 characters are the 22 of the fixed words, with their last space, and the 11
        // of the event number; the rest of the title is left open.
        QCOMPARE(window->windowTitle().left(33), QStringLiteral("Master List for event 01-02-12345"));
    }

    // One click that saves and then prints, with the print font kept from an
    // earlier printout, so that the print dialog is the first thing the
    // printout shows: the dialog comes only once the disk holds the save.
    // Refused, no dialog is shown and nothing is printed, and the refusal is
    // told once.
    void aPrintAfterASaveWaitsForTheSave_data()
    {
        // Qt Test runs the slot of the same name without _data once for each row added here.
        QTest::addColumn<bool>("refused");
        QTest::newRow("room on the disk") << false;
        QTest::newRow("the header refused") << true;
    }
    void aPrintAfterASaveWaitsForTheSave()
    {
        QFETCH(bool, refused);
        ListingProgram p(QStringLiteral("standings"));
        QVERIFY(p.isOpen());
        p.prompter.expectFont(QFont(QStringLiteral("Courier New"), 12));
        p.run("mnu_pspil");
        QCOMPARE(p.printouts.size(), 1);
        QCOMPARE(p.printDialogs, 1);
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));
        p.prompter.reset();

        const QString headerFile = p.session().data().files.header;
        // Kept to show that a refused save leaves the file as it was, byte for byte.
        const QByteArray before = readFileBytes(headerFile);
        const QString renamed = QStringLiteral("Saved Before Printing");
        QByteArray onDiskAtDialog;
        // The file is read at the moment the dialog appears. Read after the click, it could not
        // tell a save made before the dialog from one made behind it.
        p.whenPrintDialogShown = [&] { onDiskAtDialog = readFileBytes(headerFile); };
        QPushButton saveAndPrint(QStringLiteral("Save and print"));
        // The handler ignores the result of the save and asks for the print regardless, so the
        // waiting and the refusal have to come from the program itself.
        QObject::connect(&saveAndPrint, &QPushButton::clicked, [&] {
            p.session().mutableData().header.name = renamed;
            (void)p.session().saveHeader();
            p.run("mnu_pspil");
        });
        saveAndPrint.show();
        // The optional limits the full disk to the click: it begins just before and is ended by
        // reset() before the checks. In the other row it stays empty and reset() does nothing.
        std::optional<FullDiskFor> full;
        if (refused) {
            full.emplace(QStringLiteral("fast"));
            p.prompter.expect(0);
        }
        // The checks below do not wait, so the save, the dialog and the printout must all be
        // finished when the click returns.
        QTest::mouseClick(&saveAndPrint, Qt::LeftButton);
        full.reset();

        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));
        QStringList told;
        for (const ScriptedPrompter::Shown &shown : p.prompter.shown())
            told << shown.text;
        if (!refused) {
            // Counted from the start of the test: one dialog for the first printout and one for
            // this one.
            QCOMPARE(p.printDialogs, 2);
            QVERIFY2(onDiskAtDialog.contains(renamed.toLatin1()),
                     "the print dialog came before the header was written");
            QCOMPARE(p.printouts.size(), 2);
            QVERIFY2(told.isEmpty(), qPrintable(told.join(QLatin1Char('\n'))));
            return;
        }
        // Both counts stand where the first printout left them.
        QCOMPARE(p.printDialogs, 1);
        QCOMPARE(p.printouts.size(), 1);
        QCOMPARE(readFileBytes(headerFile), before);
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().startsWith(qt_error_string(ENOSPC)), qPrintable(told.first()));
        QVERIFY2(told.first().endsWith(QStringLiteral("Nothing has been changed.")), qPrintable(told.first()));
        // The handler had already set the new name in memory, so a refused save must also take
        // that change back.
        QVERIFY(p.session().data().header.name != renamed);
    }
};

SCV_WINDOW_TEST_MAIN(PrintCommandsTest)
#include "PrintCommandsTest.moc"
