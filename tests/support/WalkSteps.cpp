#include "support/WalkSteps.h"

#include "windows/common/FormBase.h"
#include "windows/endtoend/TournamentDay.h"
#include "windows/endtoend/WalkInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace scv::test {

using endtoend::clickCloseBox;
using endtoend::press;

namespace {

QMdiSubWindow *frameOf(QWidget *form)
{
    return form != nullptr ? qobject_cast<QMdiSubWindow *>(form->parentWidget()) : nullptr;
}

// Brings the window to the front as a click on it does.
void bringToFront(ListingProgram &program, QWidget *form)
{
    if (QMdiSubWindow *frame = enclosingFrame(form))
        program.main().mdiArea()->setActiveSubWindow(frame);
    form->activateWindow();
    settleEvents();
}

// The file of membership numbers Update Pro Flags by File reads: the
// first player whose flag is set.
QString proFlagFile(ListingProgram &program)
{
    const QString path = program.folders.root() + QStringLiteral("/pro.txt");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        // A player whose flag is set already: the import changes nothing
        // the window beside would have to show.
        const TournamentData &d = program.session().data();
        int flagged = 1;
        for (int n = d.playerCount(); n >= 1; --n) {
            if (d.players[n].proFlag != 0)
                flagged = n;
        }
        const QString number = d.playerCount() > 0 ? d.players[flagged].membershipNumber.toString() : QString();
        file.write(number.toLatin1() + "\r\n");
    }
    return path;
}

} // namespace

// The form of that name shown in the program: an MDI child, or a form
// inside one (the new-team form).
QWidget *formOf(const ListingProgram &program, const QString &name)
{
    if (QWidget *child = program.child(name))
        return child;
    const auto forms = program.main().findChildren<FormBase *>(name);
    for (FormBase *form : forms) {
        if (form->isVisible())
            return form;
    }
    return nullptr;
}

QWidget *formOf(const ListingProgram &program, const WalkWindow &window)
{
    return formOf(program, QString::fromLatin1(window.form));
}

// The frame of form, or of the window that holds it (the new-team form
// inside the team window).
QMdiSubWindow *enclosingFrame(QWidget *form)
{
    QWidget *framed = form;
    while (framed != nullptr && frameOf(framed) == nullptr)
        framed = framed->parentWidget();
    return frameOf(framed);
}

// Opens window as the organiser does; false when it did not open.
bool openWindow(ListingProgram &program, const WalkWindow &window)
{
    if (window.before) {
        window.before(program);
        if (QTest::currentTestFailed())
            return false;
    }
    // A command without a window runs as its save.
    if (window.form == nullptr)
        return true;
    QAction *item = program.main().action(QString::fromLatin1(window.item));
    if (item == nullptr || !item->isVisible() || !item->isEnabled())
        return false;
    item->trigger();
    settleEvents();
    for (const QString &click : window.clicks) {
        QMdiSubWindow *front = program.main().mdiArea()->activeSubWindow();
        QWidget *form = front != nullptr ? front->widget() : nullptr;
        auto *button = form != nullptr ? form->findChild<QAbstractButton *>(click) : nullptr;
        if (button == nullptr || !button->isVisible() || !button->isEnabled())
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        settleEvents();
    }
    return formOf(program, window) != nullptr;
}

void answer(ScriptedPrompter &prompter, const Asked &asked)
{
    for (const auto &[number, given] : asked)
        prompter.answerWhenever(number, given);
}

void answer(ScriptedPrompter &prompter, const WalkWindow &window)
{
    answer(prompter, window.asked);
    for (const auto &[number, text] : window.inputs)
        prompter.answerInputWhenever(number, text);
}

void leave(ListingProgram &program, const WalkWindow &window, Leaving leaving)
{
    QWidget *form = formOf(program, window);
    const bool own = leaving == Leaving::OwnSave || leaving == Leaving::Escape || leaving == Leaving::CloseBox ||
                     leaving == Leaving::Cancel;
    if (own && form == nullptr)
        return;
    switch (leaving) {
    case Leaving::OwnSave:
        window.save(program);
        break;
    case Leaving::Escape:
        bringToFront(program, form);
        QTest::keyClick(QApplication::focusWidget() != nullptr && form->isAncestorOf(QApplication::focusWidget())
                            ? QApplication::focusWidget()
                            : form,
                        Qt::Key_Escape);
        break;
    case Leaving::CloseBox:
        bringToFront(program, form);
        clickCloseBox(enclosingFrame(form));
        break;
    case Leaving::Cancel:
        press(form, window.cancel);
        break;
    case Leaving::CloseTournament:
        program.main().action(QStringLiteral("mnu_q"))->trigger();
        break;
    case Leaving::Exit:
        program.main().action(QStringLiteral("mnu_exit"))->trigger();
        break;
    case Leaving::UpdateProFlags:
        program.prompter.answerFileWhenever(proFlagFile(program));
        program.main().action(QStringLiteral("mnu_upr"))->trigger();
        break;
    }
    settleEvents();
}

} // namespace scv::test
