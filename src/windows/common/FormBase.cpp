#include "windows/common/FormBase.h"

#include "files/RecordsChange.h"
#include "windows/common/ActionApplication.h"
#include "windows/common/ItemViewKeys.h"
#include "windows/common/SaveChangesQuestion.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace scv {

namespace {

// Between the shortcut check and the key press of a mnemonic the form has
// claimed: presses the button on that key press and keeps it from the
// focused control, then leaves.
class MnemonicKeys : public QObject
{
public:
    explicit MnemonicKeys(QObject *parent) : QObject(parent) {}
    void claim(QAbstractButton *button, int key)
    {
        m_button = button;
        m_key = key;
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        QCoreApplication::instance()->removeEventFilter(this);
        const QPointer<QAbstractButton> button = m_button;
        m_button.clear();
        if (static_cast<QKeyEvent *>(event)->key() != m_key || button.isNull())
            return false;
        button->click();
        return true;
    }

private:
    QPointer<QAbstractButton> m_button;
    int m_key = 0;
};

} // namespace

FormBase::FormBase(QWidget *parent) : QWidget(parent)
{
}

QSize FormBase::sizeHint() const
{
    const QSize layoutHint = QWidget::sizeHint();
    QSize hint = layoutHint;
    if (m_designedSize.isValid())
        hint = layoutHint.isValid() ? m_designedSize.expandedTo(layoutHint) : m_designedSize;
    // Never larger than the form may be: its frame opens at this size.
    return hint.isValid() ? hint.boundedTo(maximumSize()) : hint;
}

QAbstractButton *FormBase::mnemonicButton(const QKeyEvent &key) const
{
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier || key.key() < Qt::Key_0 || key.key() > Qt::Key_Z)
        return nullptr;
    const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(key.key())));
    // A command button of that key comes before a check box or an option of
    // the same key: Alt+O presses "&OK" beside "Pairing &on Enrollment".
    QAbstractButton *option = nullptr;
    const auto buttons = findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        if (!button->isVisible() || !button->isEnabled() || QKeySequence::mnemonic(button->text()) != pressed)
            continue;
        if (qobject_cast<QPushButton *>(button) != nullptr || qobject_cast<QToolButton *>(button) != nullptr)
            return button;
        if (option == nullptr)
            option = button;
    }
    return option;
}

bool FormBase::mayClose()
{
    // Whatever the window asks, it asks in front and named as the asker.
    if (!m_closeAgreed)
        m_closeAgreed = ActionApplication::askAs(this, [this] { return confirmClose(); });
    return m_closeAgreed;
}

bool FormBase::savesWorkAtClosing(Prompter &prompter, const MessageCatalogue &catalogue) const
{
    if (const QString gone = unsavableWork(); !gone.isEmpty()) {
        prompter.beep();
        prompter.message(0, gone, Prompter::Icon::Exclamation);
        return false;
    }
    return savesChanges(prompter, catalogue);
}

void FormBase::showChange(const RecordsChange &)
{
    showRecords();
}

void FormBase::setVisible(bool visible)
{
    if (!visible && isVisible() && !ActionApplication::mayLetGo(this))
        return;
    QWidget::setVisible(visible);
}

QAbstractButton *FormBase::focusedButton(const QKeyEvent &key) const
{
    const bool plain = key.modifiers() == Qt::NoModifier || key.modifiers() == Qt::KeypadModifier;
    if (!plain || (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter))
        return nullptr;
    QWidget *focus = QApplication::focusWidget();
    if (focus == nullptr || !isAncestorOf(focus))
        return nullptr;
    // A check box or an option button leaves Enter to the default button, as
    // in any dialog: a tick is not a command.
    if (qobject_cast<QPushButton *>(focus) == nullptr && qobject_cast<QToolButton *>(focus) == nullptr)
        return nullptr;
    auto *button = static_cast<QAbstractButton *>(focus);
    return button->isEnabled() && button->isVisible() ? button : nullptr;
}

bool FormBase::event(QEvent *event)
{
    // Enter presses the push button that has the focus, before the form's
    // own keys see it (they give Enter to the default button, or to a box).
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (QAbstractButton *button = focusedButton(*key)) {
            key->accept();
            button->click();
            return true;
        }
    }
    // The form's own mnemonics come before the main window's menus.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (QAbstractButton *button = mnemonicButton(*key)) {
            if (m_mnemonicKeys == nullptr)
                m_mnemonicKeys = new MnemonicKeys(this);
            static_cast<MnemonicKeys *>(m_mnemonicKeys)->claim(button, key->key());
            key->accept();
            return true;
        }
    }
    // An MDI frame opens at its widget's size hint, which would drop the
    // size the form was designed with; keep that size as the hint.
    if (event->type() == QEvent::ParentChange && testAttribute(Qt::WA_Resized) && !isVisible() &&
        !m_designedSize.isValid())
        m_designedSize = size();
    // A frame that has the focus itself (after a click on its title bar)
    // gets the key presses meant for the form.
    if (event->type() == QEvent::ParentChange) {
        if (m_frame)
            m_frame->removeEventFilter(this);
        auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget());
        m_frame = frame;
        if (frame != nullptr) {
            frame->installEventFilter(this);
            // The frame's Close takes Ctrl+F4 only: Ctrl+W is a menu item of
            // the main window, which the frame would make ambiguous.
            if (const QMenu *menu = frame->systemMenu()) {
                const auto items = menu->actions();
                for (QAction *item : items) {
                    if (item->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_W)))
                        item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
                }
            }
        }
    }
    const bool handled = QWidget::event(event);
    // The form's own close handler has saved what it holds: it closes only
    // once the disk has it, else it stays with what was typed.
    if (event->type() == QEvent::Close && event->isAccepted() && !ActionApplication::mayLetGo(this))
        event->ignore();
    // A yes to mayClose() is for one close: the next asks again.
    if (event->type() == QEvent::Close)
        m_closeAgreed = false;
    if (event->type() == QEvent::Close && event->isAccepted())
        m_closed = true;
    else if (event->type() == QEvent::Show)
        m_closed = false;
    // Tab and Shift+Tab leave every grid and multi-line box the form shows,
    // as they leave any other control: the grids keep their arrow keys, the
    // boxes type no TAB.
    if (event->type() == QEvent::Show)
        letTabLeave(this);
    // A form that hides or shows itself takes its frame along (a minimised
    // frame hides its form on its own and stays).
    if (event->type() == QEvent::HideToParent || event->type() == QEvent::ShowToParent) {
        if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget());
            frame != nullptr && frame->widget() == this && !frame->isMinimized())
            frame->setVisible(event->type() == QEvent::ShowToParent);
    }
    // The frame is not told when its widget closes itself (Exit, Cancel,
    // Escape); without this the frame stays on screen, empty.
    if (event->type() == QEvent::Close && event->isAccepted() && testAttribute(Qt::WA_DeleteOnClose)) {
        if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()); frame != nullptr && frame->widget() == this) {
            frame->hide();
            if (frame->testAttribute(Qt::WA_DeleteOnClose))
                frame->deleteLater();
        }
    }
    return handled;
}

bool FormBase::eventFilter(QObject *watched, QEvent *event)
{
    // Only the presses the frame gets as the focus widget: those that come up
    // from the form have been offered to it already.
    if (watched == m_frame && event->type() == QEvent::KeyPress && QApplication::focusWidget() == m_frame) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            key->ignore();
            keyPressEvent(key);
            if (key->isAccepted())
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FormBase::closeWindow()
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()); frame != nullptr && frame->widget() == this)
        frame->close();
    else
        close();
}

void FormBase::keyPressEvent(QKeyEvent *event)
{
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        if (m_defaultButton && m_defaultButton->isEnabled() && m_defaultButton->isVisible()) {
            m_defaultButton->click();
            event->accept();
            return;
        }
    } else if (plain && event->key() == Qt::Key_Escape) {
        if (m_exitButton && m_exitButton->isEnabled()) {
            m_exitButton->click();
            event->accept();
            return;
        }
        if (!m_exitButton && m_closedByEscape) {
            closeWindow();
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

} // namespace scv
