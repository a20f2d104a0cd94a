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
    // a message in the interface's language that says so and why, and names
    // no printer.
    void theOutputOfAPrintout_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("named"); // the file dialog's answer; "-" when none is shown
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("pdf"); // the file the printer was given
        QTest::addColumn<bool>("prepared");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("told"); // how the message begins
        const QString gone = QStringLiteral("/gone/r1.pdf: No such file or directory");
        QTest::newRow("printer") << true << QStringLiteral("-") << QString() << QString() << true << 1 << QString();
        QTest::newRow("no printer, bare name") << false << QStringLiteral("/out/round 1") << QString()
                                               << QStringLiteral("/out/round 1.pdf") << true << 1 << QString();
        QTest::newRow("no printer, PDF name") << false << QStringLiteral("/out/r1.PDF") << QString()
                                              << QStringLiteral("/out/r1.PDF") << true << 1 << QString();
        QTest::newRow("no printer, cancelled")
            << false << QString() << QString() << QString() << false << 1 << QString();
        QTest::newRow("no printer, cannot write")
            << false << QStringLiteral("/gone/r1.pdf") << gone << QString() << false << 1
            << QStringLiteral("This PDF file cannot be written; nothing has been printed.");
        QTest::newRow("no printer, cannot write, Japanese")
            << false << QStringLiteral("/gone/r1.pdf") << gone << QString() << false << 2
            << QStringLiteral("このPDFファイルには書き込めません。何も印刷されていません。");
    }
    void theOutputOfAPrintout()
    {
        QFETCH(bool, installed);
        QFETCH(QString, named);
        QFETCH(QString, refusal);
        QFETCH(QString, pdf);
        QFETCH(bool, prepared);
        QFETCH(int, language);
        QFETCH(QString, told);
        MessageCatalogue catalogue;
        catalogue.setLanguage(language);
        catalogue.applyLanguage();
        ScriptedPrompter prompter;
        FakePrinter printer;
        printer.installed = installed;
        printer.pdfRefusal = refusal;
        PrinterPreparation preparation(printer, prompter, catalogue);
        prompter.expectFont(QFont(QStringLiteral("Liberation Mono"), 10));
        if (named != QStringLiteral("-"))
            prompter.expectFile(named);
        if (!refusal.isEmpty())
            prompter.expect(0);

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
            QCOMPARE(shown.text, told + QStringLiteral("\r\n\r\n") + refusal);
            QVERIFY2(!shown.text.contains(catalogue.message(1312, 1).left(20)), qPrintable(shown.text));
            QCOMPARE(shown.title, catalogue.message(665));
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
