// The windows that work on the data folder's tournaments while none is open
// (composite standings, pyramid, clean-up) write a tournament of the folder
// themselves: its pre-registrations, or its deletion. No tournament opens
// behind them: with the tournament list back on the screen (a double click
// on the empty work area brings it), Enter on a tournament and the folder
// button bring the window to the front and say it must be closed first,
// keeping what was typed in it; once it is closed, the tournament opens.

#include "support/WindowTest.h"
#include "windows/listings/ListingProgram.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <functional>

using namespace scv;
using namespace scv::test;

namespace {

struct FolderWindow
{
    const char *command;
    const char *window;
    // Types into the window what the organiser would lose with it (optional).
    std::function<void(QWidget &)> type = {};
    // What was typed is still there (optional).
    std::function<void(QWidget &)> typedKept = {};
};

const QList<FolderWindow> &folderWindows()
{
    static const QList<FolderWindow> windows = {
        {"mnu_cstand", "frmComposite"},
        {"mnu_cnt2", "frmCreate2",
         [](QWidget &w) {
             QTest::keyClicks(w.findChild<QLineEdit *>(QStringLiteral("Text1")), QStringLiteral("NEXT"));
         },
         [](QWidget &w) {
             QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("Text1"))->text(), QStringLiteral("NEXT"));
         }},
        {"mnu_clean", "frmClean"},
    };
    return windows;
}

// The line of the tournament list that names code, clicked as the organiser does.
QListWidget *clickListLine(ListingProgram &program, const QString &code)
{
    QWidget *list = program.child(QStringLiteral("hovedmenu"));
    if (list == nullptr)
        return nullptr;
    auto *box = list->findChild<QListWidget *>(QStringLiteral("List2"));
    for (int row = 0; row < box->count(); ++row) {
        if (box->item(row)->text().endsWith(QLatin1Char('\t') + code))
            QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(box->item(row)).center());
    }
    return box->currentItem() != nullptr && box->currentItem()->text().endsWith(code) ? box : nullptr;
}

QString inFrontName(const ListingProgram &program)
{
    const QMdiSubWindow *front = program.main().mdiArea()->activeSubWindow();
    return front != nullptr && front->widget() != nullptr ? front->widget()->objectName() : QString();
}

} // namespace

class FolderWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void noTournamentOpensBehindThem_data()
    {
        QTest::addColumn<int>("row");
        for (int row = 0; row < folderWindows().size(); ++row)
            QTest::newRow(folderWindows().at(row).window) << row;
    }
    void noTournamentOpensBehindThem()
    {
        QFETCH(int, row);
        const FolderWindow &tool = folderWindows().at(row);
        ListingProgram program(QStringLiteral("standings"));
        QVERIFY2(program.isOpen(), qPrintable(program.problems()));
        program.run("mnu_q");
        QVERIFY(!program.isOpen());
        const QString folder = program.session().context().dataFolder;

        program.run(tool.command);
        QWidget *window = program.child(QString::fromLatin1(tool.window));
        QVERIFY(window != nullptr);
        if (tool.type)
            tool.type(*window);
        // The list comes back over the window, as it does after a creation.
        if (program.child(QStringLiteral("hovedmenu")) == nullptr)
            QTest::mouseDClick(program.main().mdiArea()->viewport(), Qt::LeftButton);
        QListWidget *list = clickListLine(program, QStringLiteral("LIST"));
        QVERIFY(list != nullptr);

        program.prompter.expect(629);
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.prompter.shown().constLast().icon, Prompter::Icon::Exclamation);
        QVERIFY(!program.isOpen());
        QCOMPARE(inFrontName(program), QString::fromLatin1(tool.window));
        QCOMPARE(program.child(QString::fromLatin1(tool.window)), window);
        if (tool.typedKept)
            tool.typedKept(*window);

        // The folder stays under the window as well: no folder dialog.
        program.prompter.reset();
        program.prompter.expect(629);
        QWidget *listWindow = program.child(QStringLiteral("hovedmenu"));
        QVERIFY(listWindow != nullptr);
        QTest::mouseClick(listWindow->findChild<QPushButton *>(QStringLiteral("Dir1")), Qt::LeftButton);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.session().context().dataFolder, folder);
        QCOMPARE(inFrontName(program), QString::fromLatin1(tool.window));

        // Closed, the window lets the tournament open.
        program.prompter.reset();
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(program.child(QString::fromLatin1(tool.window)) == nullptr);
        list = clickListLine(program, QStringLiteral("LIST"));
        QVERIFY(list != nullptr);
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QVERIFY(program.isOpen());
    }
};

SCV_WINDOW_TEST_MAIN(FolderWindowsTest)
#include "FolderWindowsTest.moc"
