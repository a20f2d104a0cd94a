#include "windows/common/FormBase.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace scv {

FormBase::FormBase(QWidget *parent) : QWidget(parent)
{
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
    }
    QWidget::keyPressEvent(event);
}

} // namespace scv
