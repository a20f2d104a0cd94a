/*
 * Turns an old membership number into the complete new one while it is being typed. Each change of
 * the entry box runs convert, which rewrites the read-only result box, so there is no button to
 * press and nothing is stored. Delete is caught by the event filter before the entry box sees it.
 */
#include "windows/registration/PinConversionWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "common/MembershipNumbers.h"
#include "windows/common/Twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace scv {

PinConversionWindow::PinConversionWindow(const MessageCatalogue &c, QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmOldPin"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("PIN Conversion"));
    setFixedSize(twips(3570), twips(3570));
    setClosedByEscape(true);
    // Languages numbered 1 or lower use the built-in English captions; the others take theirs from
    // the catalogue.
    const bool english = c.language() <= 1;
    auto label = [this](const char *name, const QString &text, QRect place, bool bold) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(place);
        l->setWordWrap(true);
        if (bold) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        return l;
    };
    label("Label3", english ? QStringLiteral("Convert old 4 - 7 digit PIN to new 8 digit PIN") : c.message(223),
          twipsRect(120, 360, 3255, 735), false);
    label("Label2", english ? QStringLiteral("New PIN") : c.message(1679), twipsRect(240, 1440, 1095, 255), true);
    label("Label1", english ? QStringLiteral("Old PIN") : c.message(1680), twipsRect(240, 2040, 1215, 255), true);
    QLabel *hint = label("Label4", english ? QStringLiteral("Hit <Delete> to blank ") : c.message(1682),
                         twipsRect(120, 2400, 3330, 510), false);
    hint->setAlignment(Qt::AlignCenter);

    QFont bold = font();
    bold.setBold(true);
    m_newNumber = new QLineEdit(this);
    m_newNumber->setObjectName(QStringLiteral("Text2"));
    m_newNumber->setReadOnly(true);
    m_newNumber->setFocusPolicy(Qt::NoFocus);
    m_newNumber->setFont(bold);
    m_newNumber->setGeometry(twipsRect(1560, 1320, 1095, 375));
    m_oldNumber = new QLineEdit(this);
    m_oldNumber->setObjectName(QStringLiteral("Text1"));
    // Caps the input at seven digits, the upper end of the range; convert itself checks only the
    // lower end.
    m_oldNumber->setMaxLength(7);
    m_oldNumber->setAlignment(Qt::AlignRight);
    m_oldNumber->setFont(bold);
    m_oldNumber->setGeometry(twipsRect(1680, 1920, 975, 375));
    m_oldNumber->installEventFilter(this);
    // convert writes to the result box, so that box has to exist before this connection can fire.
    connect(m_oldNumber, &QLineEdit::textChanged, this, &PinConversionWindow::convert);
    m_oldNumber->setFocus();
}

void PinConversionWindow::convert(const QString &text)
{
    const bool digits =
        !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar ch) { return ch.isDigit(); });
    if (!digits) {
        m_newNumber->clear();
        return;
    }
    if (text.startsWith(u'0')) {
        // An old number never begins with a zero.
        m_oldNumber->clear();
        m_newNumber->clear();
        return;
    }
    // Below four digits the result stays blank: "123" shows nothing, "1234" is completed.
    m_newNumber->setText(text.size() >= 4 ? completeMembershipNumber(text) : QString());
}

bool PinConversionWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_oldNumber && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // Delete empties the whole entry, not one character, and the textChanged it causes blanks
        // the result too. Returning true keeps the key from the box's own handling.
        m_oldNumber->clear();
        return true;
    }
    return FormBase::eventFilter(watched, event);
}

} // namespace scv
