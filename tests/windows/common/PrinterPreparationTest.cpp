#include "windows/common/PrinterPreparation.h"

#include "catalogue/MessageCatalogue.h"
#include "support/FakePrinter.h"
#include "support/ScriptedPrompter.h"
#include "support/WindowTest.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStandardPaths>

using namespace scv;

class PrinterPreparationTest : public QObject
{
    Q_OBJECT

private slots:
    // Where the printout goes: the printer's own dialog, or, with no printer
    // installed, the PDF file named (".pdf" added to a bare name); a
    // cancelled file dialog ends quietly, a file that cannot be written with
    // message 1312 and the reason.
    void theOutputOfAPrintout_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("named"); // the file dialog's answer; "-" when none is shown
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("pdf"); // the file the printer was given
        QTest::addColumn<bool>("prepared");
        QTest::newRow("printer") << true << QStringLiteral("-") << QString() << QString() << true;
        QTest::newRow("no printer, bare name")
            << false << QStringLiteral("/out/round 1") << QString() << QStringLiteral("/out/round 1.pdf") << true;
        QTest::newRow("no printer, PDF name")
            << false << QStringLiteral("/out/r1.PDF") << QString() << QStringLiteral("/out/r1.PDF") << true;
        QTest::newRow("no printer, cancelled") << false << QString() << QString() << QString() << false;
        QTest::newRow("no printer, cannot write")
            << false << QStringLiteral("/gone/r1.pdf") << QStringLiteral("/gone/r1.pdf: No such file or directory")
            << QString() << false;
    }
    void theOutputOfAPrintout()
    {
        QFETCH(bool, installed);
        QFETCH(QString, named);
        QFETCH(QString, refusal);
        QFETCH(QString, pdf);
        QFETCH(bool, prepared);
        const MessageCatalogue catalogue;
        ScriptedPrompter prompter;
        FakePrinter printer;
        printer.installed = installed;
        printer.pdfRefusal = refusal;
        PrinterPreparation preparation(printer, prompter, catalogue);
        prompter.expectFont(QFont(QStringLiteral("Liberation Mono"), 10));
        if (named != QStringLiteral("-"))
            prompter.expectFile(named);
        if (!refusal.isEmpty())
            prompter.expect(1312);

        const Result<int> lines = preparation.prepare({});
        QVERIFY2(prompter.verify(), qPrintable(prompter.problems().join(QLatin1Char('\n'))));
        QCOMPARE(lines.ok(), prepared);
        if (prepared)
            QCOMPARE(lines.value(), 66); // 10 points, portrait
        else
            QCOMPARE(lines.failure().messageNumber, PrinterPreparation::Cancelled);
        QCOMPARE(printer.pdfFiles, pdf.isEmpty() ? QStringList() : QStringList{pdf});
        if (!installed) {
            const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            QCOMPARE(prompter.saveFolders(), QStringList{QDir(documents).exists() ? documents : QDir::homePath()});
        }
        if (!refusal.isEmpty()) {
            const ScriptedPrompter::Shown &shown = prompter.shown().last();
            QCOMPARE(shown.text, catalogue.message(1312) + QStringLiteral("\r\n\r\n") + refusal);
            QCOMPARE(shown.title, catalogue.message(1357));
            QCOMPARE(shown.icon, Prompter::Icon::Exclamation);
        } else {
            QVERIFY(prompter.shown().isEmpty());
        }
    }

    // The font dialog opens at a fixed-pitch family it lists (the one the
    // system gives for "Courier New", which the dialog does not list), so
    // that accepting it prints aligned columns.
    void theFontDialogOpensAtAFixedPitchFamily()
    {
        const MessageCatalogue catalogue;
        ScriptedPrompter prompter;
        FakePrinter printer;
        PrinterPreparation preparation(printer, prompter, catalogue);
        prompter.expectFontAccepted();
        QVERIFY(preparation.prepare({}).ok());
        QVERIFY2(prompter.verify(), qPrintable(prompter.problems().join(QLatin1Char('\n'))));
        const QFont preset = prompter.fontPresets().first();
        QVERIFY2(QFontInfo(preset).fixedPitch(), qPrintable(preset.family()));
        QVERIFY2(QFontDatabase::families().contains(preset.family()), qPrintable(preset.family()));
        QCOMPARE(preset.pointSize(), 12);
        QCOMPARE(printer.font().family, preset.family());
        QCOMPARE(printer.font().pointSize, 12.0);
    }
};

SCV_WINDOW_TEST_MAIN(PrinterPreparationTest)
#include "PrinterPreparationTest.moc"
