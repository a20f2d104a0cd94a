#include "windows/common/FormBase.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMdiSubWindow>

namespace scv {

FormBase::FormBase(QWidget *parent) : QWidget(parent)
{
}

QSize FormBase::sizeHint() const
{
    const QSize layoutHint = QWidget::sizeHint();
    if (!m_designedSize.isValid())
        return layoutHint;
    return layoutHint.isValid() ? m_designedSize.expandedTo(layoutHint) : m_designedSize;
}

bool FormBase::event(QEvent *event)
{
    // An MDI frame opens at its widget's size hint, which would drop the
    // size the form was designed with; keep that size as the hint.
    if (event->type() == QEvent::ParentChange && testAttribute(Qt::WA_Resized) && !isVisible() &&
        !m_designedSize.isValid())
        m_designedSize = size();
    const bool handled = QWidget::event(event);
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
            close();
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

} // namespace scv
