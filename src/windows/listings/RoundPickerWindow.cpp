/*
 * Offers a list of lines and reports the index picked, together with the request the list was
 * filled for. fill stores the request and the lines, and confirm hides the window before sending
 * both out. showRecords exchanges the lines for current ones and finds the picked line again by
 * its text, since its index may have moved.
 */
#include "windows/listings/RoundPickerWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "windows/common/AccessKeyCaption.h"
#include "windows/common/ItemViewKeys.h"
#include "windows/common/Twips.h"

#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <algorithm>

namespace scv {

RoundPickerWindow::RoundPickerWindow(const MessageCatalogue &catalogue, QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmWR"));
    setWindowTitle(catalogue.message(1683));
    setFixedSize(twips(2745), twips(3390));
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(grey);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setGeometry(twipsRect(120, 120, 2415, 2205));

    const bool japanese = catalogue.language() == MessageCatalogue::Japanese;
    m_okButton = new QPushButton(captionIn(japanese, catalogue.message(660), QStringLiteral("&OK")), this);
    m_okButton->setObjectName(QStringLiteral("Command1"));
    m_okButton->setGeometry(twipsRect(120, 2520, 1095, 375));
    m_okButton->setDefault(true);
    m_cancelButton = new QPushButton(captionIn(japanese, catalogue.message(650), QStringLiteral("&Cancel")), this);
    m_cancelButton->setObjectName(QStringLiteral("Command2"));
    m_cancelButton->setGeometry(twipsRect(1440, 2520, 1095, 375));
    setDefaultButton(m_okButton);
    setExitButton(m_cancelButton);
    // The focus stays on the list, so the arrow keys move through the rounds.
    setFocusProxy(m_list);

    connect(m_okButton, &QPushButton::clicked, this, &RoundPickerWindow::confirm);
    connect(m_cancelButton, &QPushButton::clicked, this, &RoundPickerWindow::cancel);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &RoundPickerWindow::confirm);
    returnActsAsDoubleClick(m_list);
}

void RoundPickerWindow::fill(ListingRequest request, const QStringList &lines)
{
    m_request = request;
    m_list->clear();
    m_list->addItems(lines);
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}

void RoundPickerWindow::showRecords()
{
    if (!m_follow)
        return;
    // No value leaves the list untouched, whereas an empty list of lines empties it, and
    // selectedIndex then gives -1.
    const std::optional<QStringList> lines = m_follow(m_request);
    if (!lines)
        return;
    // The text is copied before clear() deletes the items.
    const QString picked = m_list->currentItem() ? m_list->currentItem()->text() : QString();
    m_list->clear();
    m_list->addItems(*lines);
    // If one line is added above a pick at index 2, its text is found at 3. A line no longer
    // listed gives -1, which max turns into the first row.
    const int row = static_cast<int>(lines->indexOf(picked));
    if (m_list->count() > 0)
        m_list->setCurrentRow(std::max(row, 0));
}

int RoundPickerWindow::selectedIndex() const
{
    return m_list->currentRow();
}

void RoundPickerWindow::confirm()
{
    // Hidden, not closed: the choice stays readable until the listing runs.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->hide();
    else
        hide();
    // The index can be -1 when the list is empty, so receivers have to allow for it.
    emit confirmed(m_request, selectedIndex());
}

void RoundPickerWindow::cancel()
{
    // Sent before closing, so directly connected receivers run while the window is still open.
    emit cancelled();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

} // namespace scv
