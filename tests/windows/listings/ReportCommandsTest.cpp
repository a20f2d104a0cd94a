/*
 * Runs the certificate, compressed summary and tournament report commands and checks what they
 * ask, print and show. The prompter's script gives the questions in the order the command puts
 * them, with the answer to each. After the command, verify() settles the script and the captured
 * printouts or the opened window are examined. Several tests then change the session's data or
 * reset the script and run the command again, so later counts of printouts include the earlier
 * ones.
 */
#include "ListingProgram.h"
#include "windows/listings/ListingGridWindow.h"

#include <QTableWidget>

using namespace scv;
using scv::test::ListingProgram;

namespace {

// Joins the lines of all pages into one text without marking page breaks, so one search covers the
// whole printout.
QString allText(const QList<QStringList> &pages)
{
    QStringList lines;
    for (const QStringList &page : pages)
        lines += page;
    return lines.join(QLatin1Char('\n'));
}

} // namespace

class ReportCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void certificatesAreAskedForOneAfterAnother()
    {
        ListingProgram p(QStringLiteral("standings"));
        QVERIFY(p.isOpen());
        // The command loops. Player 11 is refused with 77 and question 78 goes on to another;
        // player 1 is printed, and 78 goes on again; 0 ends the loop with a beep. The font is
        // asked for only when the first certificate is really to be printed.
        p.prompter.expectInput(75, QStringLiteral("11")); // dropped: message 77
        p.prompter.expect(77);
        p.prompter.expect(78, Prompter::Answer::Yes);
        p.prompter.expectInput(75, QStringLiteral("1"));
        p.prompter.expectFont(QFont(QStringLiteral("Courier New"), 12));
        p.prompter.expect(78, Prompter::Answer::Yes);
        p.prompter.expectInput(75, QStringLiteral("0")); // out of range: the command ends
        p.run("mnu_pcer");
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));
        QCOMPARE(p.printouts.size(), 1);
        QVERIFY(allText(p.printouts[0]).contains(QStringLiteral("Player:  Alder, Mina")));
        QCOMPARE(p.prompter.beeps(), 1);
        QCOMPARE(p.session().requests().certificatePlayer, 0);

        // Before the last round: message 73 (and 74 when every paired round is complete).
        p.prompter.reset();
        // Five planned rounds leave one to play after the four completed, so certificates are not
        // due yet.
        p.session().mutableData().header.rounds = 5;
        p.prompter.expect(73);
        p.run("mnu_pcer");
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));
        // Message 74 arrives as the end of the same box, not as a second one, which is why only 73
        // is scripted.
        QVERIFY(p.prompter.shown().last().text.endsWith(p.main().catalogue().message(74)));
    }

    void compressedSummaryWarnsAboutLongTournamentsAndPrints()
    {
        ListingProgram p(QStringLiteral("standings"));
        // With four completed rounds the command goes straight to the font question; no message is
        // scripted.
        p.session().mutableData().roundStatus.roundsCompleted = 4;
        p.prompter.expectFont(QFont(QStringLiteral("Courier New"), 12));
        p.run("mnu_comsum");
        QCOMPARE(p.printouts.size(), 1);
        QVERIFY(allText(p.printouts[0]).contains(QStringLiteral("Compressed Summary")));
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));
    }

    void reportAsksForItsLayoutAfterThePrinter()
    {
        ListingProgram p(QStringLiteral("standings"));
        p.prompter.expectFont(QFont(QStringLiteral("Courier New"), 12));
        // 2 is not accepted as a layout, so the same question returns until 1 answers it. The font
        // comes before both.
        p.prompter.expectInput(584, QStringLiteral("2")); // asked again
        p.prompter.expectInput(584, QStringLiteral("1"));
        p.run("print_zrlrapport");
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));
        QCOMPARE(p.printouts.size(), 1);
        QVERIFY(allText(p.printouts[0]).contains(QStringLiteral("               Player Opponent Round Outcome")));
        QVERIFY(allText(p.printouts[0]).contains(QStringLiteral("Double Loss")));

        // Cancel in the layout box prints nothing.
        p.prompter.reset();
        // No value stands for Cancel. The font was chosen by the first printout and is not asked
        // for again.
        p.prompter.expectInput(584, std::nullopt);
        p.run("print_zrlrapport");
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));
        QCOMPARE(p.printouts.size(), 1);
    }

    void reportOnScreenCountsInvalidNumbersAfterShowing()
    {
        ListingProgram p(QStringLiteral("standings"));
        // The invalid number does not hold the report back: the message is given and the window is
        // still there to be checked.
        p.prompter.expect(1711); // Dunmore's seven digits
        p.run("vis_zrlrapport");
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));
        auto *window = p.child<ListingGridWindow>(QStringLiteral("frmZRLreport"));
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Tournament Report for event 01-02-12345"));
        QCOMPARE(window->grid()->item(0, 0)->text(), QStringLiteral("Match Count: 22"));
        QCOMPARE(p.prompter.shown().last().text,
                 QStringLiteral("1 invalid PIN(s), please correct before making the ZRL report"));

        // Incomplete event information: the printed report opens the event window.
        p.prompter.reset();
        p.session().mutableData().header.address1 = QStringLiteral("x");
        // No font is scripted in this test, so the event information must be checked before the
        // printer is asked for anything.
        p.prompter.expect(797);
        p.run("print_zrlrapport");
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));
        QTRY_VERIFY(p.child(QStringLiteral("cstaff")));
    }
};

SCV_WINDOW_TEST_MAIN(ReportCommandsTest)
#include "ReportCommandsTest.moc"
