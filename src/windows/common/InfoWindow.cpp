/*
 * Shows read-only text in one box that fills the window. The constructor builds the box and
 * settles its fonts; setText then replaces the content and appendParagraph adds to it, both
 * passing the new text through displayText.
 */
#include "windows/common/InfoWindow.h"

#include "platform/FontSupport.h"
#include "session/ProgramContext.h"
#include "windows/common/FormFonts.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace scv {

InfoWindow::InfoWindow(const ProgramContext &context, QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmInfo"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setReadOnly(true);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The box paints its background from Base and its letters from Text, so the tooltip colours
    // are copied into those two roles.
    QPalette tooltip = m_text->palette();
    tooltip.setColor(QPalette::Base, tooltip.color(QPalette::ToolTipBase));
    tooltip.setColor(QPalette::Text, tooltip.color(QPalette::ToolTipText));
    m_text->setPalette(tooltip);
    m_text->setFont(FontSupport::designFont(QStringLiteral("MS Sans Serif"), 8.25, true));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_text);
    resize(twips(WidthTwips), twips(HeightTwips));

    setFormFonts(this, context);
    // Has to follow setFormFonts, which changes only the family of a text box: starting from the
    // font it left keeps that family while size and weight change.
    if (context.japaneseFonts) {
        QFont font = m_text->font();
        font.setPointSize(10);
        font.setBold(false);
        m_text->setFont(font);
    }
}

void InfoWindow::setText(const QString &text)
{
    m_text->setPlainText(displayText(text));
}

void InfoWindow::appendParagraph(const QString &text)
{
    // Only the addition goes through displayText; the text already shown is put back as it stands.
    // In an empty box the result starts with two line breaks.
    m_text->setPlainText(m_text->toPlainText() + QStringLiteral("\n\n") + displayText(text));
}

QString InfoWindow::text() const
{
    return m_text->toPlainText();
}

void InfoWindow::keyPressEvent(QKeyEvent *event)
{
    // Taken before the base class, which closes on Escape only without modifiers and with an exit
    // button or setClosedByEscape.
    if (event->key() == Qt::Key_Escape) {
        // Inside the MDI area the frame is the window to close.
        QWidget *frame = parentWidget() ? parentWidget() : this;
        frame->close();
        return;
    }
    FormBase::keyPressEvent(event);
}

} // namespace scv
