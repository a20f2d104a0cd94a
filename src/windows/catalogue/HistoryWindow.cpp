/*
 * Shows the lines of ReleaseHistory in a grey list that follows the size of the window. The
 * constructor sets up the empty list and a first caption; showHistory then writes the final
 * caption and the lines, and can be called again on an open window.
 */
#include "windows/catalogue/HistoryWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "catalogue/ReleaseHistory.h"
#include "platform/FontSupport.h"
#include "session/ProgramContext.h"
#include "windows/common/FormFonts.h"
#include "windows/common/Twips.h"

#include <QListWidget>

namespace scv {

namespace {

constexpr QRgb DesignGrey = 0xC0C0C0;

} // namespace

HistoryWindow::HistoryWindow(const ProgramContext &context, const MessageCatalogue &catalogue, QWidget *parent)
    : FormBase(parent), m_context(context), m_catalogue(catalogue)
{
    setObjectName(QStringLiteral("Help"));
    setAttribute(Qt::WA_DeleteOnClose);
    setClosedByEscape(true);
    // This caption stands only until showHistory replaces it.
    setWindowTitle(catalogue.language() == MessageCatalogue::English ? QStringLiteral("ReadMe")
                                                                     : catalogue.message(645));
    setMaximumWidth(twips(MaximumWidthTwips));

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QPalette grey = m_list->palette();
    grey.setColor(QPalette::Base, QColor(DesignGrey));
    m_list->setPalette(grey);
    m_list->move(twips(120), twips(120));
    setFormFonts(this, context);
}

void HistoryWindow::showHistory()
{
    setWindowTitle(m_catalogue.menuCaption(85));
    // Emptied first, because a further call on the open window would otherwise add the same lines
    // again.
    m_list->clear();
    if (!m_context.japaneseFonts)
        m_list->setFont(FontSupport::designFont(QStringLiteral("MS Sans Serif"), 8));
    m_list->addItems(ReleaseHistory::lines());
    // Set after the lines are added, since an empty list has no row 0 to select.
    m_list->setCurrentRow(0);
}

void HistoryWindow::resizeEvent(QResizeEvent *event)
{
    FormBase::resizeEvent(event);
    // The lower bound of 0 keeps a very small window from asking for a negative size.
    m_list->resize(std::max(0, width() - twips(200)), std::max(0, height() - twips(550)));
}

} // namespace scv
