// The event information's format list: a format chosen, checked as the
// tournament allows it, and the pick that waits for the window's save.

#include "catalogue/MessageCatalogue.h"
#include "common/OvertakenWork.h"
#include "files/TournamentRecords.h"
#include "sanctioning/FormatTable.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "windows/common/Prompter.h"
#include "windows/core/MainWindow.h"
#include "windows/sanctioning/EventInformationWindow.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <algorithm>
#include <utility>

namespace scv {

namespace {

constexpr int CodeRole = Qt::UserRole; // a format list entry's code

} // namespace

void EventInformationWindow::chooseAgain(QListWidgetItem *item)
{
    // An entry chosen already (its format shown) is not chosen twice.
    if (item != nullptr && item->data(CodeRole).toInt() != m_formatCode->text().toInt())
        selectFormatCode(item);
}

void EventInformationWindow::takeHighlightedFormat()
{
    if (!std::exchange(m_formatHighlighted, false))
        return;
    chooseAgain(m_formats->currentItem());
}

bool EventInformationWindow::holdsHighlightedFormat() const
{
    const QListWidgetItem *current = m_formats->currentItem();
    if (!m_formatHighlighted || current == nullptr)
        return false;
    const int code = current->data(CodeRole).toInt();
    return code != 0 && code != m_formatCode->text().toInt();
}

std::optional<TournamentHeader> EventInformationWindow::checkedFormat(TournamentData td, int code,
                                                                      const QString &overtaken)
{
    Prompter &prompter = m_main.prompter();
    auto refuseWith = [&](const FormatTable::Refusal &r) {
        prompter.beep();
        QString text = msg(r.message) + r.suffix;
        if (!overtaken.isEmpty())
            text += QStringLiteral("\r") + overtaken;
        prompter.message(r.message, text, r.exclamation ? Prompter::Icon::Exclamation : Prompter::Icon::Information);
    };
    if (const FormatTable::Refusal r = FormatTable::checkKind(td, code); r.message != 0) {
        refuseWith(r);
        return std::nullopt;
    }
    // Every check comes before the question and the option changes: a
    // refused code leaves the tournament's options as they were.
    if (const FormatTable::Refusal r = FormatTable::checkChange(td, code); r.message != 0) {
        refuseWith(r);
        return std::nullopt;
    }
    const FormatTable::Question question = FormatTable::questionFor(td, code);
    if (question != FormatTable::Question::None) {
        const int number = question == FormatTable::Question::ResetForClanCodes ? 1515 : 1068;
        if (prompter.message(number, msg(number), Prompter::Icon::Question, Prompter::Buttons::OkCancel, {},
                             Prompter::Answer::Cancel) != Prompter::Answer::Ok)
            return std::nullopt;
    }
    FormatTable::applyOptions(td, code, msg(179));
    td.header.formatCode = code;
    return td.header;
}

bool EventInformationWindow::formatWindowsGo()
{
    // The windows that show what the format decides go first, each asked
    // about its own work; one that stays (its save stopped) stops the pick.
    const QStringList showing = {QStringLiteral("vis_sp"), QStringLiteral("frmSpillere"), QStringLiteral("frmClan"),
                                 QStringLiteral("frmZRLreport"), QStringLiteral("frmSetup")};
    m_session.requestUnload(showing);
    return !staysOpen(showing);
}

void EventInformationWindow::selectFormatCode(QListWidgetItem *item)
{
    if (!item)
        return;
    const int code = item->data(CodeRole).toInt();
    if (code == 0)
        return;
    // The format and the options it resets wait in this window until its
    // Save and Exit: the tournament as it would be with what was picked.
    TournamentData td = m_session.data();
    td.header = pendingHeader();
    const std::optional<TournamentHeader> chosen = checkedFormat(td, code);
    if (!chosen)
        return;
    // The pick is laid onto the header as it is now, whatever a window
    // closing below saves of its own.
    const TournamentHeader picked = m_session.data().header;
    if (!formatWindowsGo())
        return;
    std::optional<QString> swapBefore = m_pick ? m_pick->swapBefore : std::nullopt;
    if (FormatTable::isClanCodeFormat(code)) {
        if (!swapBefore)
            swapBefore = m_swap->text();
        m_swap->setText(msg(179));
    }
    m_pick = FormatPick{picked, *chosen, swapBefore};
    m_formatCode->setText(QStringLiteral("%1").arg(code, 2, 10, QLatin1Char('0')));
    m_formatName->setText(item->text());
}

bool EventInformationWindow::pickStillApplies()
{
    if (!m_pick)
        return true;
    const int code = m_pick->mine.formatCode;
    // As the pick would be made now: on the tournament as it stands, with
    // the options the pick reset (and no others) laid onto it.
    TournamentData td = m_session.data();
    td.header = pendingHeader();
    td.header.formatCode = m_session.data().header.formatCode;
    const bool asks = FormatTable::questionFor(td, code) != FormatTable::Question::None;
    const std::optional<TournamentHeader> chosen = checkedFormat(
        td, code, OvertakenWork::settingOvertaken(msg(787), m_main.context().language == MessageCatalogue::Japanese));
    if (!chosen) {
        dropPick();
        m_formats->setFocus();
        return false;
    }
    if (asks && !formatWindowsGo())
        return false;
    m_pick->base = m_session.data().header;
    m_pick->mine = *chosen;
    return true;
}

void EventInformationWindow::dropPick()
{
    if (!m_pick)
        return;
    const std::optional<QString> swapBefore = m_pick->swapBefore;
    m_pick.reset();
    for (const auto &[box, text] : recordTexts(m_session.data().header)) {
        if (box == m_formatCode || box == m_formatName)
            m_shown.show(box, text);
    }
    if (swapBefore)
        m_swap->setText(*swapBefore);
}

bool EventInformationWindow::staysOpen(const QStringList &windows) const
{
    const auto subs = m_main.mdiArea()->subWindowList();
    return std::any_of(subs.cbegin(), subs.cend(), [&windows](const QMdiSubWindow *sub) {
        const auto *form = qobject_cast<const FormBase *>(sub->widget());
        return form != nullptr && windows.contains(form->objectName()) && !form->isClosed();
    });
}

} // namespace scv
