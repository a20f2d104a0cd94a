#include "windows/core/StatusPanel.h"

#include "commands/StatusPanelModel.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "windows/common/MdiWindows.h"
#include "windows/common/TabStopDelegate.h"
#include "windows/common/Twips.h"
#include "windows/core/MainWindow.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace scv {

StatusPanel::StatusPanel(MainWindow &mainWindow, TournamentSession &session, QWidget *parent)
    : FormBase(parent), m_mainWindow(mainWindow), m_session(session)
{
    setObjectName(QStringLiteral("Status"));
    setWindowTitle(QStringLiteral("Status"));
    auto *layout = new QVBoxLayout(this);
    m_folderLabel = new QLabel(this);
    m_folderLabel->setObjectName(QStringLiteral("Label2"));
    m_folderLabel->setFrameShape(QFrame::Box);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(9.75);
    m_list->setFont(font);
    // The values stand at one tab stop whatever the widths of the labels'
    // characters (Japanese labels mix full- and half-width ones).
    m_columns = new TabStopDelegate(1, m_list);
    m_list->setItemDelegate(m_columns);
    layout->addWidget(m_folderLabel);
    layout->addWidget(m_list);
    resize(twips(4215), twips(session.data().header.useProFlag != 0 ? 5400 : 4965));
    // The Japanese layout: larger list text in a lower panel.
    const ProgramContext &context = mainWindow.context();
    if (context.japaneseFonts) {
        font.setPointSize(10);
        m_list->setFont(font);
        if (context.language == MessageCatalogue::Japanese)
            resize(width(), twips(4750));
    }
}

void StatusPanel::refresh()
{
    if (m_mainWindow.context().language > 1)
        setWindowTitle(m_mainWindow.catalogue().message(699));
    m_list->clear();
    if (!m_session.isOpen())
        return;
    m_folderLabel->setText(StatusPanelModel::folderLabel(m_session.data().dataFolder));
    // The panel is as wide as the data folder's name needs.
    widenMdiWindow(this, layout()->minimumSize().width());
    const MessageCatalogue &catalogue = m_mainWindow.catalogue();
    const QStringList lines = StatusPanelModel::lines(
        m_session.data(), [&](int n) { return catalogue.message(n); }, [&](int n) { return catalogue.menuCaption(n); },
        m_mainWindow.context().language);
    updateTabStop();
    for (const QString &line : lines) {
        auto *item = new QListWidgetItem(line, m_list);
        item->setData(Qt::UserRole, line);
    }
}

void StatusPanel::updateTabStop()
{
    // The single tab stop lines the values up (108 dialog units, 128 with Japanese fonts).
    const int tabUnits = m_mainWindow.context().japaneseFonts ? 128 : 108;
    m_columns->setTabStop(tabUnits * QFontMetrics(m_list->font()).averageCharWidth() / 4);
    m_list->viewport()->update();
}

void StatusPanel::showEvent(QShowEvent *event)
{
    updateTabStop();
    FormBase::showEvent(event);
}

QStringList StatusPanel::lines() const
{
    QStringList out;
    for (int i = 0; i < m_list->count(); ++i)
        out << m_list->item(i)->data(Qt::UserRole).toString();
    return out;
}

void StatusPanel::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the panel only once round 1 is paired.
    if (event->key() == Qt::Key_Escape) {
        if (m_session.data().roundStatus.currentRound > 0)
            close();
        return;
    }
    FormBase::keyPressEvent(event);
}

} // namespace scv
