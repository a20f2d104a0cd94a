// The organiser's keys in the assembled program, pressed where the keyboard
// is: a menu key reaches its menu item from a text box (Ctrl+E, Ctrl+Z; the
// offscreen platform gives a box no Ctrl+E of its own, a display does), a
// command button's access key comes before a check box's of the same letter
// (Alt+O in the creation window), the players window's modes are chosen by
// their access keys in Japanese too, and F2 with the players window open
// puts the keyboard into a box of it.

#include "catalogue/MessageCatalogue.h"
#include "windows/endtoend/HeaderScenes.h"

#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>

using namespace scv;
using namespace scv::test;
using namespace scv::endtoend;

namespace {

using Answer = Prompter::Answer;

QWidget *inFrontOf(const ListingProgram &program)
{
    const QMdiSubWindow *sub = program.main().mdiArea()->activeSubWindow();
    return sub != nullptr ? sub->widget() : nullptr;
}

// The box of a window the keyboard is put into, as a click puts it.
QLineEdit *keyboardIn(ListingProgram &program, const char *window, const char *box)
{
    auto *edit = childOf<QLineEdit>(program, window, box);
    if (edit != nullptr)
        QTest::mouseClick(edit, Qt::LeftButton);
    return edit;
}

} // namespace

class KeysInBoxesTest : public QObject
{
    Q_OBJECT

private slots:
    // Ctrl+E closes the tournament and Ctrl+Z opens the round clock while the
    // keyboard is in a text box, as from anywhere else.
    void aMenuKeyReachesItsItemFromABox_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("key");
        for (const auto &[item, window, box] :
             {std::tuple{"mnu_su", "frmSetup", "Text3"}, std::tuple{"mnu_pln", "frmSpillere", "Text2"},
              std::tuple{"mnu_chs", "cstaff", "Text9"}}) {
            QTest::addRow("Ctrl+E in %s", window) << QString::fromLatin1(item) << QString::fromLatin1(window)
                                                  << QString::fromLatin1(box) << int(Qt::Key_E);
            QTest::addRow("Ctrl+Z in %s", window) << QString::fromLatin1(item) << QString::fromLatin1(window)
                                                  << QString::fromLatin1(box) << int(Qt::Key_Z);
        }
    }
    void aMenuKeyReachesItsItemFromABox()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(int, key);
        const std::unique_ptr<ListingProgram> program = standings();
        QVERIFY(program->isOpen());
        SCV_DO(writePlayersAsHeld(*program));
        program->prompter.reset();
        program->run(item.toLatin1().constData());
        QLineEdit *edit = keyboardIn(*program, window.toLatin1().constData(), box.toLatin1().constData());
        QVERIFY(edit);
        QCOMPARE(QApplication::focusWidget(), edit);
        const QString before = edit->text();

        QTest::keyClick(edit, Qt::Key(key), Qt::ControlModifier);
        settleEvents();
        SCV_DO(scriptRan(*program));
        if (key == Qt::Key_E) {
            QVERIFY(!program->isOpen());
            return;
        }
        QVERIFY(program->isOpen());
        QVERIFY(program->child(QStringLiteral("Klokke")));
        QCOMPARE(inFrontOf(*program), program->child(QStringLiteral("Klokke")));
        QCOMPARE(edit->text(), before);
    }

    // Alt+O in the creation window presses OK, not "Pairing on Enrollment".
    void altOPressesOkInTheCreationWindow()
    {
        Day day(5);
        SCV_DO(day.start());
        day.trigger("mnu_cnt");
        QWidget *creation = day.shown("frmCreateA");
        QVERIFY(creation);
        auto *name = creation->findChild<QLineEdit *>(QStringLiteral("Text1"));
        QTest::keyClicks(name, QStringLiteral("Keyed Open"));
        auto *enrollment = creation->findChild<QCheckBox *>(QStringLiteral("Check9"));
        QVERIFY(enrollment && !enrollment->isChecked());
        day.prompter.expect(192);
        QTest::keyClick(name, Qt::Key_O, Qt::AltModifier);
        settleEvents();
        SCV_STEP_DONE(day, "created by Alt+O");
        QVERIFY(day.shown("frmCreateA") == nullptr);
        QStringList headers = QDir(day.folders.dataFolder()).entryList({QStringLiteral("*fast.dat")}, QDir::Files);
        QCOMPARE(headers.size(), 1);
    }

    // In Japanese the players window's modes carry the access keys of their
    // English captions, and Alt with that key chooses the mode.
    void thePlayersModesHaveAccessKeysInJapanese()
    {
        const std::unique_ptr<ListingProgram> program = standings();
        QVERIFY(program->isOpen());
        MessageCatalogue &catalogue = program->main().catalogue();
        catalogue.setLanguage(MessageCatalogue::Japanese);
        catalogue.applyLanguage();
        program->prompter.reset();
        program->run("mnu_pln");
        QWidget *players = program->child(QStringLiteral("frmSpillere"));
        QVERIFY(players);
        const QList<std::tuple<const char *, int, char>> modes = {{"Option4", 688, 'E'}, {"Option5", 687, 'P'},
                                                                  {"Option6", 689, 'H'}, {"Option1", 690, 'C'},
                                                                  {"Option3", 692, 'T'}, {"Option7", 1276, 'Q'}};
        for (const auto &[name, message, letter] : modes) {
            const auto *option = players->findChild<QRadioButton *>(QString::fromLatin1(name));
            QVERIFY2(option, name);
            QCOMPARE(option->text(), catalogue.message(message) + QStringLiteral("(&%1)").arg(QLatin1Char(letter)));
        }
        auto *disqualify = players->findChild<QRadioButton *>(QStringLiteral("Option7"));
        QVERIFY(!disqualify->isChecked());
        QLineEdit *edit = keyboardIn(*program, "frmSpillere", "Text2");
        QVERIFY(edit);
        QTest::keyClick(edit, Qt::Key_Q, Qt::AltModifier);
        settleEvents();
        QVERIFY2(disqualify->isChecked(), qPrintable(program->problems()));
        SCV_DO(scriptRan(*program));
    }

    // F2 with the players window open puts the keyboard into a box of it,
    // never on the form: in front already, it stays in the box the typing
    // stopped in; behind another window, it comes in front with the
    // keyboard where a window coming back gives it (the membership number
    // in a sanctioned tournament). What was typed stays.
    void f2PutsTheKeyboardIntoABox_data()
    {
        QTest::addColumn<bool>("behind");
        QTest::newRow("in front") << false;
        QTest::newRow("behind another window") << true;
    }
    void f2PutsTheKeyboardIntoABox()
    {
        QFETCH(bool, behind);
        const std::unique_ptr<ListingProgram> program = standings();
        QVERIFY(program->isOpen());
        program->prompter.reset();
        program->run("mnu_pln");
        QWidget *players = program->child(QStringLiteral("frmSpillere"));
        QVERIFY(players);
        QLineEdit *edit = keyboardIn(*program, "frmSpillere", "Text10");
        QVERIFY(edit);
        QTest::keyClicks(edit, QStringLiteral("Nor"));
        if (behind) {
            program->run("mnu_judge");
            QVERIFY(program->child(QStringLiteral("frmJudge2")));
            QCOMPARE(inFrontOf(*program), program->child(QStringLiteral("frmJudge2")));
        }

        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, Qt::Key_F2);
        settleEvents();
        QCOMPARE(inFrontOf(*program), players);
        QCOMPARE(QApplication::focusWidget(),
                 behind ? players->findChild<QWidget *>(QStringLiteral("Text3")) : static_cast<QWidget *>(edit));
        QCOMPARE(edit->text(), QStringLiteral("Nor"));
        SCV_DO(scriptRan(*program));
    }
};

SCV_WINDOW_TEST_MAIN(KeysInBoxesTest)
#include "KeysInBoxesTest.moc"
