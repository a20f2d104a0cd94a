// The result slips window: the boxes it fills for the current round, the
// checks of the typed boxes, blank slips, the cut machine's minimum, and a
// printed PDF whose bar codes decode (zbarimg) to the codes that typed into
// the results window enter the results.

#include "windows/results/ResultSlipsWindow.h"

#include "listings/ResultSlips.h"
#include "platform/QtPrinter.h"
#include "support/FakePrinter.h"
#include "support/ResultsBench.h"
#include "support/WindowTest.h"
#include "windows/common/PrinterPreparation.h"
#include "windows/core/MainWindow.h"
#include "windows/results/ResultsEntryWindow.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <memory>

using namespace scv;

namespace {

// Looks a control up by its object name, descendants included. A name that does not exist ends the
// whole test program through qFatal, so callers use the result without a null check.
template <typename T> T *child(QWidget &window, const char *name)
{
    T *widget = window.findChild<T *>(QString::fromLatin1(name));
    if (widget == nullptr)
        qFatal("no control %s", name);
    return widget;
}

// Round 1 of six players (tables 101 to 103 with a start table of 101).
struct Slips : ResultsBench
{
    // The offset is added to the table numbers: with the default 100 the three tables run from 101
    // to 103, with 0 from 1 to 3. It goes into the header before the event is written, so the
    // window reads it from the opened session.
    explicit Slips(Printer &printer, int offset = 100)
    {
        ok = writeEvent({6, 0, [offset](TournamentData &d) { d.header.tableOffset = offset; }});
        session = open();
        preparation = std::make_unique<PrinterPreparation>(printer, prompter, mainWindow().catalogue());
        // The window gets a callback instead of the preparation itself. The callback captures
        // this, so a Slips object has to stay where it was built for as long as its window lives.
        window = std::make_unique<ResultSlipsWindow>(mainWindow(), *session,
                                                     [this]() -> PrinterPreparation & { return *preparation; });
        // Shown at once because isVisible() of a box is false while its window is hidden.
        window->show();
    }
    QString problems() const { return prompter.problems().join(QLatin1Char('\n')); }
    QLineEdit *box(const char *name) { return child<QLineEdit>(*window, name); }
    // click() runs the button's handler before it returns, so what the prompter is to expect has
    // to be registered before print() is called.
    void print() { child<QPushButton>(*window, "Command1")->click(); }

    bool ok = false;
    // The order of these members matters: they are destroyed from the last to the first, so the
    // window goes before the preparation and the session it works on.
    std::unique_ptr<TournamentSession> session;
    std::unique_ptr<PrinterPreparation> preparation;
    std::unique_ptr<ResultSlipsWindow> window;
};

} // namespace

class ResultSlipsWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void fillsTheRoundAndChecksTheTypedTables()
    {
        FakePrinter printer;
        Slips s(printer);
        QVERIFY(s.ok && s.session);
        QCOMPARE(s.box("Text1")->text(), QStringLiteral("101"));
        QCOMPARE(s.box("Text2")->text(), QStringLiteral("103"));
        QCOMPARE(s.box("Text3")->text(), QStringLiteral("1"));

        // A first table below the start table: a beep, nothing printed.
        s.box("Text1")->setText(QStringLiteral("1"));
        s.print();
        QCOMPARE(s.prompter.beeps(), 1);
        QVERIFY(printer.printouts.isEmpty());
        QVERIFY2(s.prompter.verify(), qPrintable(s.problems()));

        // Tables 102 and 103, with bar codes, in the font asked for each time.
        s.box("Text1")->setText(QStringLiteral("102"));
        child<QCheckBox>(*s.window, "Check6")->setChecked(true);
        s.prompter.expectFont(QFont(QStringLiteral("Courier New"), 12));
        s.print();
        QVERIFY2(s.prompter.verify(), qPrintable(s.problems()));
        // One printout in all: the refused range above has left none behind.
        QCOMPARE(printer.printouts.size(), 1);
        QStringList codes;
        for (const Printer::BarCode &code : printer.barCodes.first())
            codes << code.data;
        // Six codes a slip. A result code is the result's digit followed by the table number, so
        // 1102 is result 1 at table 102; 93 and 94 are a 9 followed by the numbers of the players
        // seated there, 3 and 4 at the second table.
        QCOMPARE(codes.join(QLatin1Char(' ')), QStringLiteral("1102 93 94 2102 3102 4102 1103 95 96 2103 3103 4103"));
        // The asterisks are the start and stop characters of Code 39. They belong to the printed
        // text but not to the data, which is why the codes compared above lack them.
        QVERIFY(printer.printouts.first().first().join(QLatin1Char('\n')).contains(QStringLiteral("*1102*")));
    }

    void blankSlipsAndTheCutMachineMinimum()
    {
        FakePrinter printer;
        Slips s(printer, 0);
        QVERIFY(s.ok && s.session);
        auto *blank = child<QCheckBox>(*s.window, "Check1");
        blank->setChecked(true);
        // isHidden() asks whether the box itself was hidden, isVisible() whether it and its
        // parents are shown; together they prove that the count box has taken the place of the
        // table box.
        QVERIFY(s.box("Text1")->isHidden());
        QVERIFY(s.box("Text4")->isVisible());
        // A count of 101 returns the focus to the count box without a word.
        s.box("Text4")->setText(QStringLiteral("101"));
        s.print();
        QVERIFY(printer.printouts.isEmpty());
        s.box("Text4")->setText(QStringLiteral("5"));
        s.prompter.expectFont(QFont(QStringLiteral("Courier New"), 12));
        s.print();
        QVERIFY2(s.prompter.verify(), qPrintable(s.problems()));
        QCOMPARE(printer.printouts.size(), 1);
        QCOMPARE(printer.printouts.first().size(), 2); // four slips, then the fifth on page 2

        // Back to the pairing: three tables are too few for the cut machine.
        blank->setChecked(false);
        QCOMPARE(s.box("Text2")->text(), QStringLiteral("3"));
        child<QCheckBox>(*s.window, "Check2")->setChecked(true);
        // The message does not stop the printing: the font is still asked for, the window clears
        // the cut machine's tick itself, and a second printout follows that of the blank slips.
        s.prompter.expect(870).expectFont(QFont(QStringLiteral("Courier New"), 12));
        s.print();
        QVERIFY2(s.prompter.verify(), qPrintable(s.problems()));
        QVERIFY(!child<QCheckBox>(*s.window, "Check2")->isChecked());
        QCOMPARE(printer.printouts.size(), 2);
    }

    void printedBarCodesDecodeToCodesThatEnterTheResults()
    {
        const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
        const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        // A missing tool fails the test instead of skipping it, so a machine without the decoder
        // cannot pass unnoticed.
        if (zbarimg.isEmpty() || pdftoppm.isEmpty())
            QFAIL(
                "zbarimg (zbar-tools) and pdftoppm (poppler-utils) are needed: scripts/install-deps.sh installs them");
        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("slips.pdf"));
        QtPrinter printer(nullptr, pdf);
        Slips s(printer);
        QVERIFY(s.ok && s.session);
        child<QCheckBox>(*s.window, "Check6")->setChecked(true);
        s.prompter.expectFont(QFont(QStringLiteral("Courier New"), 12));
        s.print();
        QVERIFY2(s.prompter.verify(), qPrintable(s.problems()));

        QProcess render;
        // Renders at 300 dots per inch into PNG files whose names begin with "page"; the filter of
        // the loop below relies on that prefix.
        render.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), pdf,
                                out.filePath(QStringLiteral("page"))});
        QVERIFY(render.waitForFinished(60000));
        QCOMPARE(render.exitCode(), 0);
        QStringList decoded;
        for (const QString &page : QDir(out.path()).entryList({QStringLiteral("page*.png")}, QDir::Files)) {
            QProcess scan;
            // With --raw the decoder prints the bare data without the name of the symbology, one
            // code a line, so the output can be split into codes directly.
            scan.start(zbarimg, {QStringLiteral("--quiet"), QStringLiteral("--raw"), QStringLiteral("-Scode39.enable"),
                                 out.filePath(page)});
            QVERIFY(scan.waitForFinished(60000));
            decoded += QString::fromLatin1(scan.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        }
        // The decoder's order depends on where it finds the codes on the page, so they are
        // compared sorted. The sort is by text, which puts 91 after 4103.
        decoded.sort();
        QCOMPARE(decoded.join(QLatin1Char(' ')),
                 QStringLiteral("1101 1102 1103 2101 2102 2103 3101 3102 3103 4101 4102 4103 91 92 93 94 95 96"));

        // The decoded codes typed into the results window: 2-0 at 101, 2-1 at 102, 0-2 at 103.
        ResultsEntryWindow results(*s.session, s.prompter, s.catalogue);
        results.show();
        auto *scanner = child<QCheckBox>(results, "Check6");
        scanner->click();
        for (const char *code : {"1101", "2102", "4103"}) {
            // The typed code and the Return after it stand in for the scanner, which ends its
            // input the same way.
            QTest::keyClicks(child<QLineEdit>(results, "Text2"), QString::fromLatin1(code));
            QTest::keyClick(child<QLineEdit>(results, "Text2"), Qt::Key_Return);
        }
        QVERIFY2(s.prompter.verify(), qPrintable(s.problems()));
        const MatchTable &m = s.session->data().matches;
        // The last argument is the table's index, not its printed number: table 101 is index 1.
        // Items 4 and 5 are the games won by the two sides.
        QCOMPARE(QList<int>({m.value(1, 4, 1), m.value(1, 5, 1)}), QList<int>({2, 0}));
        QCOMPARE(QList<int>({m.value(1, 4, 2), m.value(1, 5, 2)}), QList<int>({2, 1}));
        QCOMPARE(QList<int>({m.value(1, 4, 3), m.value(1, 5, 3)}), QList<int>({0, 2}));
    }
};

// The moc include has to follow, since the class with Q_OBJECT is defined in this source file and
// not in a header.
SCV_WINDOW_TEST_MAIN(ResultSlipsWindowTest)
#include "ResultSlipsWindowTest.moc"
