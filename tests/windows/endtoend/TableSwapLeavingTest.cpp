// Ordered Table Assignment in the assembled program, driven by real input:
// each swap is saved at once, so one table number alone (a line clicked, a
// table typed) is half a swap and no work to ask about at any closing; the
// keyboard's highlight takes a line as a click does, so that a swap is made
// by the keyboard alone; and a window closed because another window deleted
// its round says so, not what the menu says of the rounds it is offered in.

#include "catalogue/MessageCatalogue.h"
#include "common/OvertakenWork.h"
#include "support/ListTournament.h"
#include "support/SessionFixture.h"
#include "windows/endtoend/HeaderScenes.h"

#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace scv;
using namespace scv::test;
using namespace scv::endtoend;

namespace {

using Answer = Prompter::Answer;

// Eight players, round 1 played and round 2 paired (1-5, 2-6, 3-7, 4-8 at
// tables 1 to 4), no result of it yet.
std::unique_ptr<ListingProgram> roundTwoPaired()
{
    auto program =
        std::make_unique<ListingProgram>(QString(), writtenAsList(SessionFixture::roundTwoPairedByHalves(8, 5)));
    program->prompter.reset();
    return program;
}

QWidget *tableAssignment(ListingProgram &program)
{
    program.run("ots");
    return program.child(QStringLiteral("switch"));
}

QString boxText(QWidget *window, const char *box)
{
    const auto *edit = window->findChild<QLineEdit *>(QString::fromLatin1(box));
    return edit != nullptr ? edit->text() : QStringLiteral("<no box>");
}

// The players at round 2's table t, "A-B".
QString seatedAt(const TournamentData &d, int table)
{
    return QStringLiteral("%1-%2")
        .arg(d.matches.value(2, MatchTable::PlayerA, table))
        .arg(d.matches.value(2, MatchTable::PlayerB, table));
}

} // namespace

class TableSwapLeavingTest : public QObject
{
    Q_OBJECT

private slots:
    // One table number, clicked or typed, goes with the window at every
    // closing without a question; the tables stay as they were.
    void halfASwapGoesUnasked_data()
    {
        QTest::addColumn<bool>("clicked");
        QTest::addColumn<int>("closing");
        const char *const closings[] = {"Close Tournament", "Exit", "the main window's close box", "its close box",
                                        "Escape"};
        for (int c = 0; c < 5; ++c) {
            QTest::addRow("a line clicked, %s", closings[c]) << true << c;
            QTest::addRow("a table typed, %s", closings[c]) << false << c;
        }
    }
    void halfASwapGoesUnasked()
    {
        QFETCH(bool, clicked);
        QFETCH(int, closing);
        const std::unique_ptr<ListingProgram> program = roundTwoPaired();
        QVERIFY2(program->isOpen(), qPrintable(program->problems()));
        QWidget *window = tableAssignment(*program);
        QVERIFY(window);
        if (clicked) {
            auto *lines = window->findChild<QListWidget *>(QStringLiteral("List1"));
            SCV_DO(clickText(lines, lines->item(1)->text()));
        } else {
            SCV_DO(typeInto(window, "Text1", QStringLiteral("2")));
        }
        QCOMPARE(boxText(window, "Text1"), QStringLiteral("2"));
        QCOMPARE(boxText(window, "Text2"), QString());
        const QByteArray matches = fileBytes(*program, "kamp.dat");

        if (closing < 4)
            SCV_DO(closeByRow(*program, closing, "switch"));
        else
            SCV_DO(pressEscape(window));
        settleEvents();
        SCV_DO(scriptRan(*program));
        QVERIFY(program->child(QStringLiteral("switch")) == nullptr);
        QCOMPARE(program->isOpen(), closing >= 3);
        QCOMPARE(fileBytes(*program, "kamp.dat"), matches);
    }

    // The arrow keys take the line they move to, as a click does: two
    // lines taken and Enter swap their tables by the keyboard alone. A
    // click takes its line once.
    void theKeyboardHighlightTakesALine()
    {
        const std::unique_ptr<ListingProgram> program = roundTwoPaired();
        QVERIFY2(program->isOpen(), qPrintable(program->problems()));
        QWidget *window = tableAssignment(*program);
        QVERIFY(window);
        auto *lines = window->findChild<QListWidget *>(QStringLiteral("List1"));
        QVERIFY(lines && lines->count() == 4);

        SCV_DO(clickText(lines, lines->item(2)->text()));
        QCOMPARE(boxText(window, "Text1"), QStringLiteral("3"));
        QCOMPARE(boxText(window, "Text2"), QString());
        auto *first = window->findChild<QLineEdit *>(QStringLiteral("Text1"));
        first->setFocus();
        QTest::keyClick(first, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(first, Qt::Key_Delete);

        lines->setFocus();
        QTest::keyClick(lines, Qt::Key_Up);
        QCOMPARE(boxText(window, "Text1"), QStringLiteral("2"));
        QCOMPARE(boxText(window, "Text2"), QString());
        // The arrows move that one pick until the space bar keeps it; the
        // next highlight fills the other box.
        QTest::keyClick(lines, Qt::Key_Home);
        QCOMPARE(boxText(window, "Text1"), QStringLiteral("1"));
        QTest::keyClick(lines, Qt::Key_Down);
        QCOMPARE(boxText(window, "Text1"), QStringLiteral("2"));
        QCOMPARE(boxText(window, "Text2"), QString());
        QTest::keyClick(lines, Qt::Key_Space);
        QTest::keyClick(lines, Qt::Key_End);
        QCOMPARE(boxText(window, "Text1"), QStringLiteral("2"));
        QCOMPARE(boxText(window, "Text2"), QStringLiteral("4"));
        const QString second = seatedAt(program->session().data(), 2);
        const QString fourth = seatedAt(program->session().data(), 4);

        program->prompter.expect(403);
        QTest::keyClick(lines, Qt::Key_Return);
        SCV_DO(scriptRan(*program));
        const TournamentData files = onDisk(*program);
        QCOMPARE(seatedAt(files, 2), fourth);
        QCOMPARE(seatedAt(files, 4), second);
        QCOMPARE(boxText(window, "Text1"), QString());
        QCOMPARE(boxText(window, "Text2"), QString());
    }

    // F7 deleting round 2's pairing beside the window closes it with words
    // of what happened, not with the menu's "This option is available from
    // round 3".
    void aRoundDeletedBesideSaysSo()
    {
        const std::unique_ptr<ListingProgram> program = roundTwoPaired();
        QVERIFY2(program->isOpen(), qPrintable(program->problems()));
        QWidget *window = tableAssignment(*program);
        QVERIFY(window);
        for (const auto &[number, answer] : {QPair<int, Answer>{6, Answer::Ok},
                                             {12, Answer::Ok},
                                             {1354, Answer::Yes},
                                             {825, Answer::Ok},
                                             {718, Answer::Ok}})
            program->prompter.answerWhenever(number, answer);
        program->prompter.answerWhenever(0, Answer::Ok);
        program->run("the_draw");
        settleEvents();
        QVERIFY(program->child(QStringLiteral("switch")) == nullptr);
        QVERIFY(!program->prompter.shownNumbers().contains(64));
        QStringList texts;
        for (const ScriptedPrompter::Shown &shown : program->prompter.shown())
            texts << shown.text;
        QVERIFY2(texts.contains(OvertakenWork::tablesRoundDeleted(2, false)), qPrintable(texts.join(u'\n')));
    }

    // A closing stopped by a typed table that seats no pair of the round
    // leaves the keyboard in the box holding the table named, whichever box
    // holds it and wherever the keyboard was.
    void aClosingStopLeavesTheKeyboardInTheBoxItNames_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("named");
        QTest::addColumn<int>("closing");
        const char *const closings[] = {"Close Tournament", "Exit", "the main window's close box", "its close box"};
        for (int c = 0; c < 4; ++c) {
            QTest::addRow("the first box, %s", closings[c])
                << QStringLiteral("9") << QStringLiteral("1") << QStringLiteral("Text1") << c;
            QTest::addRow("the second box, %s", closings[c])
                << QStringLiteral("1") << QStringLiteral("9") << QStringLiteral("Text2") << c;
        }
    }
    void aClosingStopLeavesTheKeyboardInTheBoxItNames()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, named);
        QFETCH(int, closing);
        const std::unique_ptr<ListingProgram> program = roundTwoPaired();
        QVERIFY2(program->isOpen(), qPrintable(program->problems()));
        QWidget *window = tableAssignment(*program);
        QVERIFY(window);
        SCV_DO(typeInto(window, "Text1", first));
        SCV_DO(typeInto(window, "Text2", second));
        // The keyboard is in the other box than the one the stop names.
        window
            ->findChild<QLineEdit *>(named == QLatin1String("Text1") ? QStringLiteral("Text2")
                                                                     : QStringLiteral("Text1"))
            ->setFocus();
        const QByteArray matches = fileBytes(*program, "kamp.dat");
        program->prompter.expect(1005, Answer::Ok).expect(0);
        SCV_DO(closeByRow(*program, closing, "switch"));
        settleEvents();
        QStringList told;
        for (const ScriptedPrompter::Shown &shown : program->prompter.shown())
            told << shown.text;
        SCV_DO(scriptRan(*program));
        QVERIFY(program->isOpen());
        QCOMPARE(told.value(told.size() - 1), QStringLiteral("Table 9 is not a table of this round with two players"));
        QCOMPARE(program->child(QStringLiteral("switch")), window);
        QWidget *focused = QApplication::focusWidget();
        QVERIFY2(focused != nullptr && window->isAncestorOf(focused),
                 qPrintable(focused != nullptr ? focused->objectName() : QStringLiteral("nothing")));
        QCOMPARE(focused->objectName(), named);
        QCOMPARE(boxText(window, "Text1"), first);
        QCOMPARE(boxText(window, "Text2"), second);
        QCOMPARE(fileBytes(*program, "kamp.dat"), matches);
    }

    // A typed table that seats no pair of the round is named, in the
    // interface's language, and nothing is swapped.
    void aTableOfNoPairIsNamedInTheInterfacesLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("told");
        QTest::newRow("English") << int(MessageCatalogue::English)
                                 << QStringLiteral("Table 9 is not a table of this round with two players");
        QTest::newRow("Japanese") << int(MessageCatalogue::Japanese)
                                  << QStringLiteral(
                                         "テーブル 9 は、このラウンドで2人のプレイヤーがいるテーブルではありません。");
    }
    void aTableOfNoPairIsNamedInTheInterfacesLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, told);
        const std::unique_ptr<ListingProgram> program = roundTwoPaired();
        QVERIFY2(program->isOpen(), qPrintable(program->problems()));
        program->main().catalogue().setLanguage(language);
        program->main().catalogue().applyLanguage();
        QWidget *window = tableAssignment(*program);
        QVERIFY(window);
        SCV_DO(typeInto(window, "Text1", QStringLiteral("1")));
        SCV_DO(typeInto(window, "Text2", QStringLiteral("9")));
        const QByteArray matches = fileBytes(*program, "kamp.dat");
        program->prompter.expect(0);
        press(window, "Command1");
        QVERIFY2(program->prompter.verify(), qPrintable(program->problems()));
        QCOMPARE(program->prompter.shown().constLast().text, told);
        QCOMPARE(fileBytes(*program, "kamp.dat"), matches);
    }
};

SCV_WINDOW_TEST_MAIN(TableSwapLeavingTest)
#include "TableSwapLeavingTest.moc"
