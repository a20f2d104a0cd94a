// F3 while Results Entry is open behind another window: the window comes in
// front with what was typed, and the keyboard goes back to the box where the
// typing stopped, so that the organiser types on.

#include "support/ListTournament.h"
#include "support/SessionFixture.h"
#include "windows/endtoend/TournamentDay.h"
#include "windows/endtoend/WalkInput.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace scv;
using namespace scv::endtoend;
using scv::test::writtenAsList;

class ResultsEntryAgainTest : public QObject
{
    Q_OBJECT

private slots:
    void theKeyboardGoesBackWhereTheTypingStopped_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addRow("first score") << QStringLiteral("Text3");
        QTest::addRow("second score") << QStringLiteral("Text4");
        QTest::addRow("search") << QStringLiteral("Text6");
    }
    void theKeyboardGoesBackWhereTheTypingStopped()
    {
        QFETCH(QString, box);
        ListingProgram program(QString(), writtenAsList(SessionFixture::roundTwoPairedByHalves(8, 5)));
        QVERIFY2(program.isOpen(), qPrintable(program.problems()));
        program.prompter.reset();
        program.run("kamp_res");
        QWidget *results = program.child(QStringLiteral("frmResult"));
        QVERIFY(results != nullptr);
        typeInto(results, "Text2", QStringLiteral("2"));
        // Typed into box: the keyboard stays there, or goes on where the
        // window sends it (the first score box after the second alone).
        auto *typed = results->findChild<QLineEdit *>(box);
        QVERIFY(typed != nullptr);
        typed->setFocus();
        if (box != QLatin1String("Text6"))
            QTest::keyClick(typed, Qt::Key_1);
        QWidget *typing = QApplication::focusWidget();
        QVERIFY(typing != nullptr && results->isAncestorOf(typing));
        QVERIFY(typing->objectName() != QLatin1String("Text2"));

        QWidget *players = playersWindow(program);
        QVERIFY(players != nullptr);
        QVERIFY(players->isAncestorOf(QApplication::focusWidget()));

        program.run("kamp_res");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.main().mdiArea()->activeSubWindow()->widget(), results);
        QCOMPARE(QApplication::focusWidget(), typing);
        QCOMPARE(results->findChild<QLineEdit *>(QStringLiteral("Text2"))->text(), QStringLiteral("2"));
        if (box != QLatin1String("Text6"))
            QCOMPARE(typed->text(), QStringLiteral("1"));
    }
};

SCV_WINDOW_TEST_MAIN(ResultsEntryAgainTest)
#include "ResultsEntryAgainTest.moc"
