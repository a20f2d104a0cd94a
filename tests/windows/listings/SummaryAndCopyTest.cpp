/*
 * Exercises the tournament summary, the progress report and the commands that copy a listing or
 * the standings to a file. Listings are opened through the round picker, which the helpers drive,
 * and the copy commands then ask for a file and for the HTML format before they write. The tests
 * compare the written bytes as well as the messages, because separators, line ends and escaping
 * are part of the result. Cancelled, refused and premature copies are covered next to the
 * successful ones.
 */
#include "ListingProgram.h"
#include "files/AtomicFileWriter.h"
#include "windows/listings/ProgressReportWindow.h"
#include "windows/listings/RoundPickerWindow.h"
#include "windows/listings/TournamentSummaryWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <cerrno>

using namespace scv;
using scv::test::ListingProgram;

namespace {

// Reads without text translation, so carriage returns stay visible to the comparisons. A file that
// cannot be opened gives the same empty result as an empty file.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opens a listing through its menu item and the picker's first line.
void showListing(ListingProgram &p, const char *command)
{
    p.run(command);
    // A failed QVERIFY leaves only this helper. The calling test goes on unless it asks
    // QTest::currentTestFailed() itself.
    auto *picker = p.child(QStringLiteral("frmWR"));
    QVERIFY(picker);
    picker->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
}

// Shows a by-table listing through its menu item, then copies it with
// Perform > Copy pairings to file into `chosen`, answering `html` to "HTML
// file format?"; the prompter's script is checked.
void copyListing(ListingProgram &p, const char *command, const QString &chosen, Prompter::Answer html)
{
    showListing(p, command);
    // Without this return a failure in showListing() would be followed by misleading failures from
    // the copy.
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY(p.child(QStringLiteral("frmM1")));
    // The script follows the order of the copy: the file name, the question about HTML, then
    // message 110 when the file is written.
    p.prompter.expectFile(chosen);
    p.prompter.expect(1162, html);
    p.prompter.expect(110);
    p.run("mnu_cpd");
    QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));
}

} // namespace

class SummaryAndCopyTest : public QObject
{
    Q_OBJECT

private slots:
    void summaryIsShownWithItsLogAndPrintedOnRequest()
    {
        ListingProgram p(QStringLiteral("standings"));
        QVERIFY(p.isOpen());
        p.run("vis_ts");
        auto *window = p.child<TournamentSummaryWindow>(QStringLiteral("tsummary"));
        QVERIFY(window);
        QCOMPARE(window->list()->currentRow(), 1);
        QStringList lines;
        // All rows are collected first, since the two headings looked for can stand anywhere in
        // the list.
        for (int row = 0; row < window->list()->count(); ++row)
            lines << window->list()->item(row)->text();
        QVERIFY(lines.contains(QStringLiteral("Tournament Log:")));
        QVERIFY(lines.contains(QStringLiteral("Final result:")));
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));
        // Escape closes the summary with its frame.
        QTest::keyClick(window->list(), Qt::Key_Escape);
        QTRY_VERIFY(!p.child(QStringLiteral("tsummary")));

        // Printing asks about the log (Cancel leaves it out) and closes the window.
        p.prompter.expect(459, Prompter::Answer::Cancel);
        p.prompter.expectFont(QFont(QStringLiteral("Courier New"), 12));
        p.run("mnu_ts");
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));
        QCOMPARE(p.printouts.size(), 1);
        // Each page is searched for the heading as a whole line, so the log must be absent from
        // the entire printout, not just from the first page.
        for (const QStringList &page : p.printouts[0])
            QVERIFY(!page.contains(QStringLiteral("Tournament Log:")));
        QTRY_VERIFY(!p.child(QStringLiteral("tsummary")));
    }

    void aProvisionalSummaryLeavesThePlayoffOutAndALaterPrintShowsIt()
    {
        ListingProgram p(QStringLiteral("standings"));
        // With five rounds planned and four completed, the summary can only be provisional, and
        // message 48 says so before it is shown.
        p.session().mutableData().header.rounds = 5;
        p.prompter.expect(48);
        p.run("vis_ts");
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));
        auto *window = p.child<TournamentSummaryWindow>(QStringLiteral("tsummary"));
        QVERIFY(window);
        // Whole lines are compared here, so a longer line that merely contains the words does not
        // count.
        QVERIFY(window->list()->findItems(QStringLiteral("Final result:"), Qt::MatchExactly).isEmpty());
        QVERIFY(!window->list()->findItems(QStringLiteral("Provisional Top 8:"), Qt::MatchExactly).isEmpty());

        // The last round planned is completed now: the printed summary shows the playoff.
        p.prompter.reset();
        // The provisional window is still open at this point. The print must therefore build its
        // lines from the present data and not take those already on screen.
        p.session().mutableData().header.rounds = 4;
        p.prompter.expect(459, Prompter::Answer::Ok);
        p.prompter.expectFont(QFont(QStringLiteral("Courier New"), 12));
        p.run("mnu_ts");
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));
        QCOMPARE(p.printouts.size(), 1);
        QVERIFY(p.printouts[0].first().contains(QStringLiteral("Final result:")));
    }

    void progressReportSearchesOrdersAndSaves()
    {
        ListingProgram p(QStringLiteral("standings"));
        p.run("mnu_progrep");
        auto *window = p.child<ProgressReportWindow>(QStringLiteral("frmProgReport"));
        QVERIFY(window);
        QCOMPARE(window->findChild<QLabel *>(QStringLiteral("Label2"))->text(),
                 QStringLiteral("Line Count: ") + QString::number(window->list()->count()));
        auto *search = window->findChild<QLineEdit *>(QStringLiteral("Text1"));
        // Typed in lower case, the search still finds the name, and it matches the name although
        // the line begins with a number.
        QTest::keyClicks(search, QStringLiteral("lee"));
        QVERIFY(window->list()->currentItem()->text().startsWith(QStringLiteral("   7 Lee, Ann")));
        window->findChild<QRadioButton *>(QStringLiteral("Option2"))->click();
        // Changing the order empties the search box, so no old search text is left beside a list
        // in another order.
        QVERIFY(search->text().isEmpty());
        // In the new order the line numbered 1 is the fifth, after four lines of heading.
        QVERIFY(window->report().lines.at(4).startsWith(QStringLiteral("   1 ")));

        // The report is saved after the change of order, with the file chosen in the dialog and
        // one message at the end.
        const QString file = p.folders.root() + QStringLiteral("/PR.txt");
        p.prompter.expectFile(file);
        p.prompter.expect(0);
        window->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));
        const QByteArray saved = contentsOf(file);
        QVERIFY(saved.startsWith("     01-02-12345 Spring Open after round 4\r\n"));
        // As many line ends as lines on screen: the last line is ended too, and no extra blank
        // line follows.
        QCOMPARE(saved.count("\r\n"), window->list()->count());
        QTest::keyClick(window->list(), Qt::Key_Escape);
        QTRY_VERIFY(!p.child(QStringLiteral("frmProgReport")));
    }

    void copyOfAListingAsAnHtmlPageShowsNamesAsText()
    {
        ListingProgram p(QStringLiteral("standings"));
        // The name consists of characters that mean something in HTML, so it shows whether the
        // copy escapes them.
        p.session().mutableData().players[1].displayName = QStringLiteral("<b>&");
        // The refusal comes before the save dialog, which is why no file is scripted.
        p.prompter.expect(29); // no listing shown yet
        p.run("mnu_cpd");
        QCOMPARE(p.prompter.beeps(), 1);
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));

        p.prompter.reset();
        // The chosen name already has an extension. The HTML copy adds its own behind it, giving
        // pairings.txt.htm, and the message must name that file.
        const QString chosen = p.folders.root() + QStringLiteral("/pairings.txt");
        copyListing(p, "vis_program1", chosen, Prompter::Answer::Yes);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(p.prompter.shown().last().text,
                 QStringLiteral("The file is ready: ") + chosen + QStringLiteral(".htm"));
        const QByteArray page = contentsOf(chosen + QStringLiteral(".htm"));
        QVERIFY(page.startsWith("<HTML>\r\n<HEAD>\r\n<TITLE>Spring Open</TITLE>\r\n"));
        // The ampersand must appear escaped once. Replacing it after the angle brackets would also
        // change the ampersands those replacements had just brought in.
        QVERIFY(page.contains("&lt;b&gt;&amp;"));
        QVERIFY(!page.contains("<b>"));

        // Cancelling the save dialog writes nothing and says nothing.
        p.prompter.reset();
        // An empty path stands for the cancelled dialog. The question about HTML is not scripted,
        // so the command must stop before it.
        p.prompter.expectFile(QString());
        p.run("mnu_crd");
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));
    }

    // A copy the disk refuses says which file, with the system's reason.
    void aRefusedCopyNamesItsFile()
    {
        ListingProgram p(QStringLiteral("standings"));
        showListing(p, "vis_program1");
        QTRY_VERIFY(p.child(QStringLiteral("frmM1")));
        const QString chosen = p.folders.root() + QStringLiteral("/pairings.txt");
        p.prompter.expectFile(chosen);
        p.prompter.expect(1162, Prompter::Answer::No);
        p.prompter.expect(0);
        // The seam is asked at each step of the write, and a result other than 0 makes that step
        // fail with that error. Here only the SyncFolder step fails, so the steps before it run as
        // usual.
        AtomicFileWriter::setStepSeam([](AtomicFileWriter::Step step, const QString &) {
            return step == AtomicFileWriter::Step::SyncFolder ? EIO : 0;
        });
        p.run("mnu_cpd");
        // The seam is static and outlives this test's program. It is cleared before the checks,
        // because a failing check returns at once and would leave it in place for the tests that
        // follow.
        AtomicFileWriter::setStepSeam({});
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));
        // The file comes first, then a carriage return, then the system's text for the same EIO
        // that the seam returned.
        QCOMPARE(p.prompter.shown().constLast().text,
                 QStringLiteral("The file could not be saved: ") + chosen + QLatin1Char('\r') + qt_error_string(EIO));
    }

    void copyTakesTheListingShownWhileAnotherWindowIsActive()
    {
        // The pairings by table are on screen; the standings opened after
        // them have the focus. The copy takes the pairings.
        ListingProgram p(QStringLiteral("standings"));
        showListing(p, "vis_program1");
        QTRY_VERIFY(p.child(QStringLiteral("frmM1")));
        p.run("mnu_stilling");
        QTRY_VERIFY(p.child(QStringLiteral("frmStilling")));
        // The standings must really be the active window before the copy. Otherwise a copy that
        // simply took the active window would pass as well.
        QTRY_COMPARE(p.main().mdiArea()->activeSubWindow()->widget()->objectName(), QStringLiteral("frmStilling"));
        const QString chosen = p.folders.root() + QStringLiteral("/shown.txt");
        p.prompter.expectFile(chosen);
        p.prompter.expect(1162, Prompter::Answer::No);
        p.prompter.expect(110);
        p.run("mnu_cpd");
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));
        // The first line names the pairings, which shows that the window in focus was not the one
        // copied.
        QVERIFY(contentsOf(chosen).startsWith("Spring Open, Pairings by table for round 4"));

        // With the listing closed, the refusal still names what to show.
        p.prompter.reset();
        // The frame around the listing is closed, not just the listing inside it, and the copy is
        // tried again only when the lookup no longer finds it.
        p.child(QStringLiteral("frmM1"))->parentWidget()->close();
        QTRY_VERIFY(!p.child(QStringLiteral("frmM1")));
        // The standings were not closed, yet they do not serve as a substitute: this command still
        // answers with 29.
        p.prompter.expect(29);
        p.run("mnu_cpd");
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));
    }

    void copyOfTheTeamPairingsByMatch()
    {
        // The newest round, completed: the match, team A, the result, team B
        // and its country; team A's country is not copied.
        ListingProgram p(QStringLiteral("team"));
        // Opening the team tournament must not have raised any message before the copy begins.
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));
        p.prompter.reset();
        const QString chosen = p.folders.root() + QStringLiteral("/matches.txt");
        copyListing(p, "mnu_pabt", chosen, Prompter::Answer::No);
        if (QTest::currentTestFailed())
            return;
        // Every row has five fields between tabs, including the empty ones. In the bye row the
        // match, the result and the country are empty, so it begins with one tab, has two before
        // the bye mark and ends with one. Grey Wolves and Green Elks are followed by their
        // country, while the teams on the left have none.
        QCOMPARE(contentsOf(chosen), QByteArray("Team Cup, Team pairings by match for round 3\r\n"
                                                "Match\tTeam\tRes\tTeam\tCtry\r\n"
                                                "\tGold Bees\t\t* BYE *\t\r\n"
                                                "  1\tRed Foxes\t0-3\tGrey Wolves\tFRA\r\n"
                                                "  2\tBlue Owls\t3-0\tGreen Elks\tSWE\r\n"));
    }

    void copyOfTheStandingsNeedsTheStandingsShown()
    {
        ListingProgram p(QStringLiteral("standings"));
        // The standings have a refusal of their own, 30, where the listing copy gives 29.
        p.prompter.expect(30);
        p.run("mnu_csd");
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));

        p.prompter.reset();
        p.run("mnu_stilling");
        QTRY_VERIFY(p.child(QStringLiteral("frmStilling")));
        const QString chosen = p.folders.root() + QStringLiteral("/standings.txt");
        p.prompter.expectFile(chosen);
        p.prompter.expect(1162, Prompter::Answer::No);
        p.prompter.expect(110);
        p.run("mnu_csd");
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));
        // Splitting at the line feed leaves the carriage return at the end of each piece, and an
        // empty piece after the last line feed.
        const QList<QByteArray> lines = contentsOf(chosen).split('\n');
        QVERIFY(lines.at(0).startsWith("Spring Open, Standings after round 4, "));
        // The second line holds a single space; the carriage return is what the split left behind.
        QCOMPARE(lines.at(1), QByteArray(" \r"));
        // The player numbers are not copied; the copy ends with the last place.
        QVERIFY(lines.at(4).startsWith("  1\tAlder, Mina * [USA]\t 10\t"));
        // The last piece is the empty one after the final line feed, so the last copied line is
        // the one before it. It must hold text, which rules out a blank line at the end.
        QVERIFY(!lines.at(lines.size() - 2).trimmed().isEmpty());
    }
};

SCV_WINDOW_TEST_MAIN(SummaryAndCopyTest)
#include "SummaryAndCopyTest.moc"
