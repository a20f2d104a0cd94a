// The Queries window on the golden tournaments of tests/data/queries: each
// answer shows in the list the lines its expected printout holds, Print
// prints them under the page header, and the options follow the tournament.

#include "windows/registration/QueriesWindow.h"

#include "support/FakePrinter.h"
#include "support/SessionFixture.h"
#include "support/TestFolders.h"
#include "support/WindowTest.h"
#include "windows/common/PrinterPreparation.h"
#include "windows/core/MainWindow.h"

#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

using namespace scv;

namespace {

// Holds one tournament folder, session, printer and Queries window for a single check. openCase()
// comes first when a tournament is wanted; show() without it gives the window as it stands with
// none open. button() goes through window, so it needs show() first.
struct Desk : SessionFixture
{
    FakePrinter printer;
    std::unique_ptr<PrinterPreparation> preparation;
    QPointer<QueriesWindow> window;

    // Runs before the members are destroyed, so the window goes while the preparation its callback
    // hands out is still there. The QPointer is null if the window was never shown, and deleting
    // null does nothing.
    ~Desk() { delete window.data(); }
    bool openCase(const QString &name)
    {
        // The copy comes first because open() works on the files in the data folder. If the copy
        // fails, open() is not tried.
        if (!copyFolderFiles(testDataFolder() + QStringLiteral("/queries/") + name + QStringLiteral("/input"),
                             folders.dataFolder()) ||
            !open(QStringLiteral("LIST")))
            return false;
        mainWindow().setSession(&session);
        return true;
    }
    QueriesWindow *show()
    {
        // The window's callback reads this pointer when it is called, through the captured Desk,
        // so the Desk must stay where it is while the window lives.
        preparation = std::make_unique<PrinterPreparation>(printer, prompter, mainWindow().catalogue());
        window = new QueriesWindow(mainWindow(), [this] { return preparation.get(); });
        window->show();
        return window;
    }
    QPushButton *button(const char *name) const { return window->findChild<QPushButton *>(QLatin1String(name)); }
};

// The list lines of an expected printout: its one page without the three header lines.
QStringList expectedLines(const QString &caseName, const QString &query)
{
    // For "individual" and "drop-outs" this is /queries/individual/expected/queries-drop-outs.txt
    // under the test data folder.
    QFile file(testDataFolder() + QStringLiteral("/queries/") + caseName + QStringLiteral("/expected/queries-") +
               query + QStringLiteral(".txt"));
    // A marker line instead of an empty list: an empty list would match a query that answers
    // nothing and hide the missing file.
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<missing>")};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // Text ending in a newline splits into one empty string too many: "a\nb\n" gives "a", "b" and
    // "". Just that one goes, so a blank line before it still counts.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.mid(3);
}

} // namespace

class QueriesWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void answersShowTheirLinesAndPrintThem()
    {
        // The team rows leave out Option5 and Command3, which the next test finds disabled and
        // hidden in a team tournament.
        const struct
        {
            const char *caseName;
            const char *button;
            const char *query;
        } cases[] = {
            {"individual", "Option4", "drop-outs"},
            {"individual", "Option2", "regular-byes"},
            {"individual", "Option5", "awarded-byes"},
            {"individual", "Command3", "country-breakdown"},
            {"individual", "Option3", "single-elim-rounds"},
            {"team", "Option4", "drop-outs"},
            {"team", "Option2", "regular-byes"},
        };
        for (const auto &c : cases) {
            const QString what = QLatin1String(c.caseName) + QLatin1Char(' ') + QLatin1String(c.query);
            // A fresh Desk for each row keeps the count of one printout and the prompter's script
            // true for that row alone.
            Desk desk;
            QVERIFY2(desk.openCase(QLatin1String(c.caseName)), qPrintable(what));
            desk.show();
            desk.button(c.button)->click();
            const QStringList expected = expectedLines(QLatin1String(c.caseName), QLatin1String(c.query));
            QVERIFY2(desk.window->lines() == expected, qPrintable(what));

            // The font question has to be announced before the click that raises it; verify()
            // afterwards tells whether it was asked as announced.
            desk.prompter.expectFont(QFont(QStringLiteral("Courier New"), 10));
            desk.button("Command1")->click();
            QVERIFY2(desk.prompter.verify(), qPrintable(desk.prompter.problems().join(QLatin1Char('\n'))));
            QCOMPARE(desk.printer.printouts.size(), 1);
            // The first page of the first printout. The size check above returns from the test on
            // a mismatch, so this is not reached without a printout.
            const QStringList page = desk.printer.printouts.first().first();
            QVERIFY2(page[1].startsWith(desk.session.pageHeaderText()), qPrintable(page[1]));
            // The same cut as in expectedLines(), so list, printed page and expected file are
            // compared from the same line on.
            QVERIFY2(page.mid(3) == expected, qPrintable(what));
        }
    }

    void theLogShowsItsTextsAndTheOptionsFollowTheTournament()
    {
        Desk desk;
        QVERIFY(desk.openCase(QStringLiteral("team")));
        desk.show();
        // No awarded byes and no country breakdown in a team tournament.
        QVERIFY(!desk.button("Option5")->isEnabled());
        // isHidden() looks at the button's own state, so it does not depend on whether the window
        // round it is on screen.
        QVERIFY(desk.button("Command3")->isHidden());
        desk.button("Option6")->click();
        const QStringList lines = desk.window->lines();
        QCOMPARE(lines.first(), QStringLiteral(" Tournament Log:"));
        QVERIFY2(lines.last().startsWith(QStringLiteral("Tournament opened 12/14/2026")), qPrintable(lines.last()));

        // Closed: only the cross table of a single elimination answers.
        desk.session.close();
        // The window is hidden and shown again after the close, so the options below are those of
        // a new showing.
        desk.window->hide();
        desk.window->show();
        for (const char *name : {"Option4", "Option6", "Option2", "Option5"})
            QVERIFY2(!desk.button(name)->isEnabled(), name);
        desk.button("Option3")->click();
        QCOMPARE(desk.window->lines().size(), 13);
    }

    // The answer shown is asked again after another window's save: the log
    // lists the line that save wrote, its button stays pressed and the line
    // picked stays picked.
    void theAnswerShownFollowsAnotherWindowsSave()
    {
        Desk desk;
        QVERIFY(desk.openCase(QStringLiteral("individual")));
        desk.mainWindow().installActionDispatch();
        desk.show();
        QTest::mouseClick(desk.button("Option6"), Qt::LeftButton);
        auto *list = desk.window->findChild<QListWidget *>(QStringLiteral("List1"));
        QVERIFY(list);
        const QStringList before = desk.window->lines();
        // Item views take mouse events on their viewport, and visualItemRect() is in viewport
        // coordinates, so the click goes there and not to the list.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
        QCOMPARE(list->currentRow(), 2);

        desk.mainWindow().runAction([&desk] {
            desk.session.mutableData().header.name = QStringLiteral("Renamed Open");
            // The log line is written only if the header was saved. A refused save therefore shows
            // as a missing line in the size check below.
            if (desk.session.saveHeader())
                (void)desk.session.appendLogTimeOfDay(QStringLiteral("Renamed in another window "));
        });
        // Read without waiting for events: the list has to be up to date by the time runAction()
        // returns.
        const QStringList after = desk.window->lines();
        QCOMPARE(after.size(), before.size() + 1);
        QCOMPARE(after.mid(0, before.size()), before);
        QVERIFY2(after.last().startsWith(QStringLiteral("Renamed in another window")), qPrintable(after.last()));
        QVERIFY(desk.button("Option6")->isChecked());
        QCOMPARE(list->currentRow(), 2);
        QVERIFY2(desk.prompter.verify(), qPrintable(desk.prompter.problems().join(QLatin1Char('\n'))));
    }

    // Opened with no tournament: no country breakdown to offer.
    void withoutATournamentNoCountryBreakdown()
    {
        // openCase() is left out on purpose, so the main window is never given a session.
        Desk desk;
        desk.show();
        QVERIFY(desk.button("Command3")->isHidden());
        QVERIFY(!desk.button("Option2")->isEnabled());
        QVERIFY(desk.button("Option3")->isEnabled());
    }
};

SCV_WINDOW_TEST_MAIN(QueriesWindowTest)
#include "QueriesWindowTest.moc"
