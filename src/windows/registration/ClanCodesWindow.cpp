/*
 * Fills a list with clan names and codes and hands a double-clicked code to whoever opened the
 * window, through two callbacks. The code travels as item data under CodeRole, so a pick does not
 * parse the visible text. The window deletes itself on closing, so a pointer to it is dead from
 * then on.
 */
#include "windows/registration/ClanCodesWindow.h"

#include "registration/ClanCodes.h"
#include "windows/common/ItemViewKeys.h"
#include "windows/common/Twips.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace scv {

namespace {
constexpr int CodeRole = Qt::UserRole;
}

ClanCodesWindow::ClanCodesWindow(std::function<bool()> canPick, std::function<void(const QString &)> pick,
                                 QWidget *parent)
    : FormBase(parent), m_canPick(std::move(canPick)), m_pick(std::move(pick))
{
    setObjectName(QStringLiteral("frmClan"));
    setWindowTitle(QStringLiteral("Clan Codes"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(twips(3000), twips(6000));
    auto *layout = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    layout->addWidget(m_list);
    auto *exit = new QPushButton(this);
    exit->hide();
    setExitButton(exit);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);

    m_list->addItem(QStringLiteral("Ringblaze:"));
    m_list->addItem(QStringLiteral(" "));
    for (const ClanCodes::Clan &clan : ClanCodes::table()) {
        // The item gets no parent list, so the addItem below is what puts it in and passes its
        // ownership to the list.
        auto *item =
            new QListWidgetItem(QString::fromLatin1(clan.name) + QLatin1Char('\t') + QString::fromLatin1(clan.code));
        item->setData(CodeRole, QString::fromLatin1(clan.code));
        m_list->addItem(item);
    }
    connect(m_list, &QListWidget::itemDoubleClicked, this, &ClanCodesWindow::pickClanCode);
    returnActsAsDoubleClick(m_list);
}

void ClanCodesWindow::pickClanCode(QListWidgetItem *item)
{
    // Only the code lines carry a code; the heading and the blank line do not.
    if (!item || item->data(CodeRole).toString().isEmpty())
        return;
    // Asked at each pick, not at opening, as the answer may change while the window stands open.
    // An empty canPick counts as no.
    if (!m_canPick || !m_canPick())
        return;
    if (m_pick)
        m_pick(item->data(CodeRole).toString());
}

} // namespace scv
