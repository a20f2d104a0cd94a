#include "ListingProgram.h"
#include "windows/listings/ProgressReportWindow.h"
#include "windows/listings/TournamentSummaryWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace scv;
using scv::test::ListingProgram;

namespace {

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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
        for (int row = 0; row < window->list()->count(); ++row)
            lines << window->list()->item(row)->text();
        QVERIFY(lines.contains(QStringLiteral("Tournament Log:")));
        QVERIFY(lines.contains(QStringLiteral("Final result:")));
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));

        // Printing asks about the log (Cancel leaves it out) and closes the window.
        p.prompter.expect(459, Prompter::Answer::Cancel);
        p.prompter.expectFont(QFont(QStringLiteral("Courier New"), 12));
        p.run("mnu_ts");
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));
        QCOMPARE(p.printouts.size(), 1);
        for (const QStringList &page : p.printouts[0])
            QVERIFY(!page.contains(QStringLiteral("Tournament Log:")));
        QTRY_VERIFY(!p.child(QStringLiteral("tsummary")));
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
        QTest::keyClicks(search, QStringLiteral("lee"));
        QVERIFY(window->list()->currentItem()->text().startsWith(QStringLiteral("   7 Lee, Ann")));
        window->findChild<QRadioButton *>(QStringLiteral("Option2"))->click();
        QVERIFY(search->text().isEmpty());
        QVERIFY(window->report().lines.at(4).startsWith(QStringLiteral("   1 ")));

        const QString file = p.folders.root() + QStringLiteral("/PR.txt");
        p.prompter.expectFile(file);
        p.prompter.expect(0);
        window->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));
        const QByteArray saved = contentsOf(file);
        QVERIFY(saved.startsWith("     01-02-12345 Spring Open after round 4\r\n"));
        QCOMPARE(saved.count("\r\n"), window->list()->count());
    }
};

SCV_WINDOW_TEST_MAIN(SummaryAndCopyTest)
#include "SummaryAndCopyTest.moc"
