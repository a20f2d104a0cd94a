#include "windows/common/FormBase.h"

#include "support/ScriptedPrompter.h"
#include "support/WindowTest.h"
#include "windows/common/ItemViewKeys.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace scv;

class FormBaseTest : public QObject
{
    Q_OBJECT

private slots:
    void enterAndEscapeReachTheirButtons()
    {
        FormBase form;
        auto *layout = new QVBoxLayout(&form);
        auto *edit = new QLineEdit(&form);
        auto *ok = new QPushButton(QStringLiteral("OK"), &form);
        auto *exit = new QPushButton(QStringLiteral("Exit"), &form);
        layout->addWidget(edit);
        layout->addWidget(ok);
        layout->addWidget(exit);
        form.setDefaultButton(ok);
        form.setExitButton(exit);
        int okClicks = 0;
        int exitClicks = 0;
        connect(ok, &QPushButton::clicked, this, [&] { ++okClicks; });
        connect(exit, &QPushButton::clicked, this, [&] { ++exitClicks; });
        form.show();
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(okClicks, 1);
        QTest::keyClick(edit, Qt::Key_Escape);
        QCOMPARE(exitClicks, 1);
        ok->setEnabled(false);
        QTest::keyClick(edit, Qt::Key_Enter);
        QCOMPARE(okClicks, 1);
    }

    // A push button that has the focus takes Enter itself, also in a form
    // without a default button, before the form's own keys see it; a box, a
    // check box and an option button leave it to the default button.
    void enterPressesTheFocusedPushButton()
    {
        struct OwnEnter : FormBase
        {
            int enters = 0;
            void keyPressEvent(QKeyEvent *event) override
            {
                if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
                    ++enters;
                FormBase::keyPressEvent(event);
            }
        };
        for (const bool withDefault : {true, false}) {
            OwnEnter form;
            auto *layout = new QVBoxLayout(&form);
            auto *edit = new QLineEdit(&form);
            auto *tick = new QCheckBox(QStringLiteral("Tick"), &form);
            auto *option = new QRadioButton(QStringLiteral("Option"), &form);
            auto *ok = new QPushButton(QStringLiteral("OK"), &form);
            auto *other = new QPushButton(QStringLiteral("Other"), &form);
            for (QWidget *w : std::initializer_list<QWidget *>{edit, tick, option, ok, other})
                layout->addWidget(w);
            if (withDefault)
                form.setDefaultButton(ok);
            QList<QAbstractButton *> pressed;
            for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{tick, option, ok, other})
                connect(b, &QAbstractButton::clicked, this, [&pressed, b] { pressed << b; });
            form.show();
            QVERIFY(QTest::qWaitForWindowActive(&form));
            const struct
            {
                QWidget *focus;
                QList<QAbstractButton *> pressed;
            } cases[] = {
                {other, {other}},
                {ok, {ok}},
                {edit, withDefault ? QList<QAbstractButton *>{ok} : QList<QAbstractButton *>{}},
                {tick, withDefault ? QList<QAbstractButton *>{ok} : QList<QAbstractButton *>{}},
                {option, withDefault ? QList<QAbstractButton *>{ok} : QList<QAbstractButton *>{}},
            };
            for (const auto &c : cases) {
                for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
                    pressed.clear();
                    form.enters = 0;
                    c.focus->setFocus();
                    QCOMPARE(QApplication::focusWidget(), c.focus);
                    QTest::keyClick(c.focus, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
                    QCOMPARE(pressed, c.pressed);
                    // The form's own keys see Enter only where no focused button took it.
                    const bool taken = c.pressed == QList<QAbstractButton *>{qobject_cast<QAbstractButton *>(c.focus)};
                    QCOMPARE(form.enters, taken ? 0 : 1);
                    QVERIFY(!tick->isChecked() && !option->isChecked());
                }
            }
            // A button that cannot be pressed leaves Enter to the form.
            other->setFocus();
            other->setEnabled(false);
            pressed.clear();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY(!pressed.contains(other));
        }
    }

    // With the focus on the frame itself (after a click on its title bar)
    // Escape still reaches the form: its exit button, or closing it with its
    // frame. Ctrl+W is left to the main window.
    // Return on the line a list highlights does what its double click does;
    // with no line highlighted it goes to the default button, and a push
    // button that has the focus still takes it. Tab leaves a grid and a box
    // of several lines, which keep their text.
    void returnOnALineActsAsItsDoubleClickAndTabLeavesGrids()
    {
        FormBase form;
        auto *layout = new QVBoxLayout(&form);
        auto *list = new QListWidget(&form);
        list->addItems({QStringLiteral("one"), QStringLiteral("two")});
        auto *grid = new QTableWidget(2, 2, &form);
        auto *comment = new QPlainTextEdit(&form);
        auto *ok = new QPushButton(QStringLiteral("OK"), &form);
        auto *other = new QPushButton(QStringLiteral("Other"), &form);
        for (QWidget *w : std::initializer_list<QWidget *>{list, grid, comment, ok, other})
            layout->addWidget(w);
        form.setDefaultButton(ok);
        QStringList doubleClicked;
        int okClicks = 0;
        int otherClicks = 0;
        connect(list, &QListWidget::itemDoubleClicked, this,
                [&](QListWidgetItem *item) { doubleClicked << item->text(); });
        connect(ok, &QPushButton::clicked, this, [&] { ++okClicks; });
        connect(other, &QPushButton::clicked, this, [&] { ++otherClicks; });
        returnActsAsDoubleClick(list);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return); // nothing highlighted yet
        QCOMPARE(okClicks, 1);
        QTest::keyClick(list, Qt::Key_Home);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(doubleClicked, (QStringList{QStringLiteral("two"), QStringLiteral("two")}));
        QCOMPARE(okClicks, 1);
        other->setFocus();
        QTest::keyClick(other, Qt::Key_Return);
        QCOMPARE(otherClicks, 1);
        QCOMPARE(okClicks, 1);

        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), comment);
        QTest::keyClick(comment, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ok);
        QVERIFY(comment->toPlainText().isEmpty());
        QTest::keyClick(ok, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), comment);
        QTest::keyClick(comment, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), grid);
        QTest::keyClick(grid, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), list);
        QVERIFY(comment->toPlainText().isEmpty());
    }

    void escapeOnTheFrameReachesTheForm()
    {
        QMdiArea area;
        area.show();
        QVERIFY(QTest::qWaitForWindowActive(&area));
        auto *withExit = new FormBase;
        auto *exit = new QPushButton(QStringLiteral("Exit"), withExit);
        exit->setFocusPolicy(Qt::NoFocus); // nothing in the form takes the focus from its frame
        withExit->setExitButton(exit);
        int exitClicks = 0;
        connect(exit, &QPushButton::clicked, this, [&] { ++exitClicks; });
        QMdiSubWindow *exitFrame = area.addSubWindow(withExit);
        exitFrame->show();
        exitFrame->setFocus();
        QCOMPARE(QApplication::focusWidget(), exitFrame);
        QTest::keyClick(exitFrame, Qt::Key_Escape);
        QCOMPARE(exitClicks, 1);

        auto *closed = new FormBase;
        closed->setClosedByEscape(true);
        QMdiSubWindow *frame = area.addSubWindow(closed);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->show();
        const auto items = frame->systemMenu()->actions();
        for (const QAction *item : items)
            QVERIFY(!item->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_W)));
        frame->setFocus();
        QTest::keyClick(frame, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(area.subWindowList(), QList<QMdiSubWindow *>{exitFrame});
    }

    // A form that closes itself takes its frame off the screen; for good
    // (delete on close) the frame goes too, otherwise it waits hidden.
    void closingTheFormReleasesItsFrame()
    {
        QMdiArea area;
        area.show();
        for (const bool deleteOnClose : {true, false}) {
            auto *form = new FormBase;
            form->setAttribute(Qt::WA_DeleteOnClose, deleteOnClose);
            QMdiSubWindow *frame = area.addSubWindow(form);
            frame->setAttribute(Qt::WA_DeleteOnClose);
            frame->show();
            QVERIFY(frame->isVisible());
            form->close();
            QVERIFY(!frame->isVisible());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCOMPARE(area.subWindowList().size(), deleteOnClose ? 0 : 1);
            if (!deleteOnClose)
                delete frame;
        }
    }

    // Hiding and showing the form hides and shows its frame; a minimised
    // frame is left alone.
    void hiddenFormHidesItsFrame()
    {
        QMdiArea area;
        area.show();
        auto *form = new FormBase;
        form->resize(200, 100);
        QMdiSubWindow *frame = area.addSubWindow(form);
        frame->show();
        form->hide();
        QVERIFY(!frame->isVisible());
        form->show();
        QVERIFY(frame->isVisible());
        frame->showMinimized();
        QVERIFY(frame->isVisible());
        frame->showNormal();
        QVERIFY(frame->isVisible());
        QVERIFY(form->isVisible());
    }

    // The frame opens at the size the form was designed with, with or
    // without a layout; a layout that needs more gets more.
    void frameOpensAtTheDesignedSize()
    {
        QMdiArea area;
        area.resize(1000, 800);
        area.show();
        for (const bool withLayout : {false, true}) {
            auto *form = new FormBase;
            if (withLayout) {
                auto *layout = new QVBoxLayout(form);
                layout->addWidget(new QPushButton(QStringLiteral("OK"), form));
            }
            form->resize(420, 300);
            QMdiSubWindow *frame = area.addSubWindow(form);
            frame->show();
            QCOMPARE(form->size(), QSize(420, 300));
            delete frame;
        }
        auto *crowded = new FormBase;
        auto *layout = new QVBoxLayout(crowded);
        for (int i = 0; i < 30; ++i)
            layout->addWidget(new QPushButton(QStringLiteral("Button %1").arg(i), crowded));
        crowded->resize(100, 50);
        QMdiSubWindow *frame = area.addSubWindow(crowded);
        frame->show();
        QVERIFY(crowded->height() >= layout->minimumSize().height());
        delete frame;
    }

    void typeTextCarriesNonAsciiCharacters()
    {
        QLineEdit edit;
        edit.show();
        typeText(&edit, QStringLiteral("Ren\u00e9e \u5c71"));
        QCOMPARE(edit.text(), QStringLiteral("Ren\u00e9e \u5c71"));
    }

    void scriptedPrompterReportsSurprises()
    {
        ScriptedPrompter prompter;
        prompter.expect(1, Prompter::Answer::Ok).expect(58, Prompter::Answer::Cancel);
        QCOMPARE(prompter.message(1, QStringLiteral("No active tournament"), Prompter::Icon::Exclamation,
                                  Prompter::Buttons::Ok, {}),
                 Prompter::Answer::Ok);
        QVERIFY(!prompter.verify());
        QCOMPARE(prompter.message(7, QStringLiteral("x"), Prompter::Icon::Exclamation, Prompter::Buttons::Ok, {}),
                 Prompter::Answer::Cancel);
        QCOMPARE(prompter.problems().size(), 1);
    }
};

SCV_WINDOW_TEST_MAIN(FormBaseTest)
#include "FormBaseTest.moc"
