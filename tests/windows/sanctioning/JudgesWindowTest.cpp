#include "windows/sanctioning/JudgesWindow.h"

#include "../../engine/sanctioning/PenaltyFixture.h"
#include "ports/MembershipDirectory.h"
#include "registration/MembershipLookup.h"
#include "support/FakePrinter.h"
#include "support/WindowTest.h"
#include "windows/common/PrinterPreparation.h"
#include "windows/core/MainWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace scv {

using test::memberNumber;

class NoDirectory : public MembershipDirectory
{
public:
    Status open(const QString &, const QString &) override { return Status::fail(0, QStringLiteral("none")); }
    void close() override {}
    bool isOpen() const override { return false; }
    Result<std::optional<QString>> fullName(const QString &, std::int32_t) override
    {
        return Result<std::optional<QString>>::fail(0, QStringLiteral("none"));
    }
};

class JudgesWindowTest : public QObject
{
    Q_OBJECT

private:
    // A sanctioned tournament written to disk and open, without judges.
    struct Setup : test::PenaltyFixture
    {
        NoDirectory directory;
        MembershipLookup lookup{directory};
        FakePrinter printer;
        std::unique_ptr<PrinterPreparation> preparation;
        QPointer<JudgesWindow> window;
        bool opened = false;

        Setup() : PenaltyFixture(4, 3, 1)
        {
            opened = session.saveHeader() && session.saveRoundStatus() && session.savePlayers() &&
                     session.saveMatchTables() && session.saveSchedules() &&
                     SessionFixture::openIn(session, QStringLiteral("PENS"));
            preparation = std::make_unique<PrinterPreparation>(printer, prompter, mainWindow().catalogue());
        }
        ~Setup() { delete window.data(); }
        JudgesWindow *open()
        {
            window = new JudgesWindow(mainWindow(), session, lookup, [this] { return preparation.get(); });
            QMdiSubWindow *frame = mainWindow().mdiArea()->addSubWindow(window);
            frame->setAttribute(Qt::WA_DeleteOnClose);
            mainWindow().show();
            frame->show();
            window->show();
            return window;
        }
        QString cell(int row, int column) const { return window->grid()->item(row - 1, column)->text(); }
        QLineEdit *editor() const { return window->editor(); }
        // Types text into the editor and presses Enter.
        void enter(const QString &text)
        {
            editor()->selectAll();
            QTest::keyClicks(editor(), text);
            QTest::keyClick(editor(), Qt::Key_Return);
        }
        QStringList judgeFile() const { return fileLines(session.data().files.judges); }
        void check() { QVERIFY2(prompter.verify(), qPrintable(prompter.problems().join(QLatin1Char('\n')))); }
    };

private slots:
    void editorKeysMoveAndWriteCells()
    {
        Setup s;
        QVERIFY(s.opened);
        s.open();
        // The editor opens on the head judge's number.
        QVERIFY(s.editor()->isVisible());
        QCOMPARE(s.editor()->text(), memberNumber(90));
        QCOMPARE(s.window->grid()->currentRow(), 0);
        s.enter(memberNumber(1));
        QCOMPARE(s.cell(1, JudgesWindow::NumberColumn), memberNumber(1));
        // Enter goes on to the name; a typed quote is an apostrophe, a typed comma is dropped.
        s.enter(QStringLiteral("Ada \"Q\", L2"));
        QCOMPARE(s.cell(1, JudgesWindow::NameColumn), QStringLiteral("Ada 'Q' L2"));
        QCOMPARE(s.window->grid()->currentRow(), 1);
        QCOMPARE(s.editor()->maxLength(), 8);

        // The Right arrow moves on without writing the number.
        QTest::keyClicks(s.editor(), QStringLiteral("1234"));
        QTest::keyClick(s.editor(), Qt::Key_Right);
        QCOMPARE(s.cell(2, JudgesWindow::NumberColumn), QString());
        QCOMPARE(s.window->grid()->currentColumn(), int(JudgesWindow::NameColumn));
        QCOMPARE(s.editor()->maxLength(), 28);
        s.enter(QStringLiteral("Bo Lind"));
        QTest::keyClick(s.editor(), Qt::Key_Left); // on row 3's number: nothing to the left
        QCOMPARE(s.window->grid()->currentRow(), 2);

        // Delete empties the editor and its cell.
        QTest::keyClick(s.editor(), Qt::Key_Up);
        QVERIFY(!s.editor()->isVisible());
        s.window->openEditor(2, JudgesWindow::NameColumn, false);
        QTest::keyClick(s.editor(), Qt::Key_Delete);
        QCOMPARE(s.cell(2, JudgesWindow::NameColumn), QString());
        QCOMPARE(s.editor()->text(), QString());
        QTest::keyClick(s.editor(), Qt::Key_Left);
        QCOMPARE(s.window->grid()->currentColumn(), int(JudgesWindow::NumberColumn));

        // Home leaves the editor for row 1's number cell; Enter on the grid opens it again.
        QTest::keyClick(s.editor(), Qt::Key_Home);
        QVERIFY(!s.editor()->isVisible());
        QCOMPARE(s.window->grid()->currentRow(), 0);
        QTest::keyClick(s.window->grid(), Qt::Key_Return);
        QVERIFY(s.editor()->isVisible());
        QCOMPARE(s.editor()->text(), memberNumber(1));

        // Row 30's name: Enter hides the editor.
        s.window->openEditor(30, JudgesWindow::NameColumn, true);
        s.enter(QStringLiteral("Last Row"));
        QVERIFY(!s.editor()->isVisible());
        QCOMPARE(s.cell(30, JudgesWindow::NameColumn), QStringLiteral("Last Row"));
        s.check();
    }

    // Tab and Shift+Tab take the text typed so far into its cell and move on,
    // so a name typed after them is stored with its number.
    void tabKeepsWhatWasTyped()
    {
        Setup s;
        QVERIFY(s.opened);
        s.open();
        QApplication::setActiveWindow(&s.mainWindow());
        s.window->openEditor(2, JudgesWindow::NumberColumn, true);
        QTRY_COMPARE(QApplication::focusWidget(), s.editor());
        QTest::keyClicks(QApplication::focusWidget(), memberNumber(6));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ed Park L1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(s.cell(2, JudgesWindow::NumberColumn), memberNumber(6));
        QCOMPARE(s.cell(2, JudgesWindow::NameColumn), QStringLiteral("Ed Park L1"));
        QCOMPARE(QApplication::focusWidget(), s.editor());
        QCOMPARE(s.window->grid()->currentRow(), 2);

        // Shift+Tab from row 3's number: row 2's name, with the number kept.
        QTest::keyClicks(s.editor(), memberNumber(7));
        QTest::keyClick(s.editor(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(s.cell(3, JudgesWindow::NumberColumn), memberNumber(7));
        QCOMPARE(QApplication::focusWidget(), s.editor());
        QCOMPARE(s.window->grid()->currentRow(), 1);
        QCOMPARE(s.window->grid()->currentColumn(), int(JudgesWindow::NameColumn));
        s.window->openEditor(3, JudgesWindow::NameColumn, true);
        s.enter(QStringLiteral("Flo Ray L2"));

        s.window->findChild<QPushButton *>(QStringLiteral("cmdSave"))->click();
        QTRY_VERIFY(s.window.isNull());
        QCOMPARE(s.judgeFile().mid(0, 2), (QStringList{memberNumber(6) + QStringLiteral(",\"Ed Park L1\""),
                                                       memberNumber(7) + QStringLiteral(",\"Flo Ray L2\"")}));
        s.check();
    }

    // A name the files cannot hold (the head judge's, a letter outside the
    // code page) is refused by Save and Exit naming its column as the grid
    // heads it; the window stays with the cell current and nothing written.
    void aNameTheFilesCannotHoldIsRefusedNamingItsColumn()
    {
        Setup s;
        QVERIFY(s.opened);
        s.open();
        const QString headJudge = s.session.data().header.headJudgeName;
        const QString name = QStringLiteral("\u0141ukasz Head L3");
        s.window->openEditor(1, JudgesWindow::NameColumn, true);
        s.editor()->selectAll();
        typeText(s.editor(), name);
        QTest::keyClick(s.editor(), Qt::Key_Return);
        QCOMPARE(s.cell(1, JudgesWindow::NameColumn), name);
        s.prompter.expect(0);
        QTest::mouseClick(s.window->findChild<QPushButton *>(QStringLiteral("cmdSave")), Qt::LeftButton);
        s.check();
        const QString heading = s.window->grid()->horizontalHeaderItem(JudgesWindow::NameColumn)->text();
        const QString told = s.prompter.shown().constLast().text;
        QVERIFY2(told.startsWith(heading + QStringLiteral(": \"") + name + u'"'), qPrintable(told));
        QVERIFY(!s.window.isNull());
        QCOMPARE(s.window->grid()->currentRow(), 0);
        QCOMPARE(s.window->grid()->currentColumn(), int(JudgesWindow::NameColumn));
        QVERIFY(s.judgeFile().isEmpty());
        QCOMPARE(s.session.data().header.headJudgeName, headJudge);
    }

    void printsTheSignatureList()
    {
        Setup s;
        QVERIFY(s.opened);
        s.session.mutableData().header.headJudgeNumber = FileVariant::fromNumber(0);
        s.open();
        s.window->openEditor(2, JudgesWindow::NumberColumn, true);
        s.enter(memberNumber(2));
        s.enter(QStringLiteral("Bo Lind L1"));
        s.window->openEditor(5, JudgesWindow::NumberColumn, true);
        s.enter(memberNumber(5));
        s.enter(QStringLiteral("Cy Marr L2"));
        s.prompter.expectFont(QFont(QStringLiteral("Courier New"), 12));
        s.window->findChild<QPushButton *>(QStringLiteral("cmdPrint"))->click();
        QCOMPARE(s.printer.printouts.size(), 1);
        const QStringList page = s.printer.printouts.first().first();
        // No head judge: the list begins with row 2; row 3 and 4 hold no number.
        QCOMPARE(page.mid(3), (QStringList{QStringLiteral("                    Judge Signature List"), QString(),
                                           QStringLiteral(" 2  ") + memberNumber(2) + QStringLiteral("  Bo Lind L1") +
                                               QString(18, u' ') + QString(25, u'_'),
                                           QString(),
                                           QStringLiteral(" 5  ") + memberNumber(5) + QStringLiteral("  Cy Marr L2") +
                                               QString(18, u' ') + QString(25, u'_'),
                                           QString()}));
        s.check();
    }

    void escapeSavesAndCancelDoesNot()
    {
        Setup s;
        QVERIFY(s.opened);
        s.open();
        s.window->openEditor(2, JudgesWindow::NumberColumn, true);
        s.enter(memberNumber(3));
        s.enter(QStringLiteral("Cy Marr L2"));
        s.window->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
        QTRY_VERIFY(s.window.isNull());
        QVERIFY(s.judgeFile().isEmpty());

        s.open();
        s.window->openEditor(2, JudgesWindow::NumberColumn, true);
        s.enter(memberNumber(3));
        s.enter(QStringLiteral("Cy Marr L2"));
        QTest::keyClick(s.editor(), Qt::Key_Escape);
        QTRY_VERIFY(s.window.isNull());
        QCOMPARE(s.judgeFile().size(), 29);
        QCOMPARE(s.judgeFile().first(), memberNumber(3) + QStringLiteral(",\"Cy Marr L2\""));
        s.check();
    }

    void closingTheTournamentSavesWhatWasTyped()
    {
        Setup s;
        QVERIFY(s.opened);
        s.open();
        // Typed but not entered: the name is still in the editor.
        s.window->openEditor(2, JudgesWindow::NumberColumn, true);
        s.enter(memberNumber(4));
        QTest::keyClicks(s.editor(), QStringLiteral("Di Nolan L1"));
        const QString judges = s.session.data().files.judges;
        s.session.close();
        QCOMPARE(s.fileLines(judges).first(), memberNumber(4) + QStringLiteral(",\"Di Nolan L1\""));
        s.check();
    }

    // The main window's close box runs the checks of Save and Exit, as Close
    // Tournament does: a refused judge keeps the window and the program open
    // and nothing is written; corrected, the program closes with the judge
    // saved.
    void closingTheProgramChecksTheJudgesFirst()
    {
        Setup s;
        QVERIFY(s.opened);
        s.open();
        QString bad = memberNumber(8);
        bad[0] = bad.at(0) == u'9' ? u'1' : QChar(bad.at(0).unicode() + 1);
        s.window->openEditor(7, JudgesWindow::NumberColumn, true);
        s.enter(bad);
        s.enter(QStringLiteral("Some Judge"));
        // Save and Exit refuses the check digit and keeps the window open.
        s.prompter.expect(1043);
        s.window->findChild<QPushButton *>(QStringLiteral("cmdSave"))->click();
        QVERIFY(!s.window.isNull());
        QVERIFY(s.judgeFile().isEmpty());
        // So does the program's closing, before any window closes.
        s.prompter.expect(1043);
        s.mainWindow().close();
        s.check();
        QVERIFY(!s.window.isNull());
        QVERIFY(s.mainWindow().isVisible());
        QVERIFY(s.judgeFile().isEmpty());
        QCOMPARE(s.window->grid()->currentRow(), 6);
        QVERIFY(s.prompter.shown().last().text.endsWith(bad));

        s.window->openEditor(7, JudgesWindow::NumberColumn, true);
        s.enter(memberNumber(8));
        s.mainWindow().close();
        QTRY_VERIFY(s.window.isNull());
        QCOMPARE(s.judgeFile().at(5), memberNumber(8) + QStringLiteral(",\"Some Judge\""));
        s.check();
    }
};

} // namespace scv

SCV_WINDOW_TEST_MAIN(scv::JudgesWindowTest)
#include "JudgesWindowTest.moc"
