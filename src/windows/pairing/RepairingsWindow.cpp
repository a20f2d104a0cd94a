/*
 * Lays out one or two columns of heading, list and count and fills them from the lists that
 * RepairingsList builds. The constructor decides from the cut whether the second column exists,
 * then calls fill(). showRecords() calls fill() again, which replaces the contents but never the
 * layout.
 */
#include "windows/pairing/RepairingsWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "pairing/RepairingsList.h"
#include "session/TournamentSession.h"
#include "windows/common/FormFonts.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

namespace scv {

RepairingsWindow::RepairingsWindow(const TournamentSession &session, const MessageCatalogue &catalogue, QWidget *parent)
    : FormBase(parent), m_session(session), m_catalogue(catalogue)
{
    setObjectName(QStringLiteral("frmRepair"));
    setWindowTitle(QStringLiteral("Re-pairings so far"));
    setClosedByEscape(true);
    auto *grid = new QGridLayout(this);
    // The last three parameters are references to member pointers, so each call creates the
    // widgets and stores them where fill() finds them.
    const auto side = [&](int column, const char *heading, const char *list, const char *count, QLabel *&headingLabel,
                          QListWidget *&listWidget, QLabel *&countLabel) {
        headingLabel = new QLabel(this);
        headingLabel->setObjectName(QString::fromLatin1(heading));
        headingLabel->setWordWrap(true);
        listWidget = new QListWidget(this);
        listWidget->setObjectName(QString::fromLatin1(list));
        countLabel = new QLabel(this);
        countLabel->setObjectName(QString::fromLatin1(count));
        grid->addWidget(headingLabel, 0, column);
        grid->addWidget(listWidget, 1, column);
        grid->addWidget(countLabel, 2, column);
    };
    side(0, "Label1", "List1", "Label3", m_wholeHeading, m_whole, m_wholeCount);
    // The cut is looked at only once. Without one the three members of the recent side stay null
    // for the life of the window.
    const bool cut = session.data().roundStatus.cutRound >= 1;
    if (cut)
        side(1, "Label2", "List2", "Label5", m_recentHeading, m_recent, m_recentCount);
    resize(twips(cut ? 8505 : 4250), twips(3930));
    setFormFonts(this, session.context());
    fill();
}

void RepairingsWindow::showRecords()
{
    fill();
}

void RepairingsWindow::fill()
{
    const RepairingsList::Lists lists = RepairingsList::build(m_session.data(), m_catalogue);
    const auto show = [](const RepairingsList::Side &shown, QLabel *heading, QListWidget *list, QLabel *count) {
        // The three widgets of a side are created together, so a null list means that its heading
        // and count are null too.
        if (list == nullptr)
            return;
        heading->setText(displayText(shown.heading));
        // addItems appends, so a refresh has to empty the list first.
        list->clear();
        list->addItems(shown.lines);
        count->setText(QString::number(shown.count));
    };
    show(lists.whole, m_wholeHeading, m_whole, m_wholeCount);
    show(lists.recent, m_recentHeading, m_recent, m_recentCount);
}

} // namespace scv
