// The penalty window's lists: the players (or a team's, by the team search),
// the judges and the penalties, filled from the records, and what a refill
// keeps (the picks, the highlighted penalty, the names shown); the player and
// the judge picked, found again by who they are when a penalty is entered.

#include "catalogue/MessageCatalogue.h"
#include "common/OvertakenWork.h"
#include "files/NameChange.h"
#include "files/RecordsChange.h"
#include "sanctioning/JudgeList.h"
#include "sanctioning/PenaltyRegister.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "windows/common/Prompter.h"
#include "windows/core/MainWindow.h"
#include "windows/sanctioning/PenaltyListRows.h"
#include "windows/sanctioning/PenaltyWindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace scv {

using PenaltyListRows::numberOf;

void PenaltyWindow::fillPlayers(bool activeOnly, bool allButDeleted)
{
    m_activePlayersListed = activeOnly;
    m_allButDeletedListed = allButDeleted;
    const TournamentData &d = m_session.data();
    std::vector<PenaltyListRows::Row> rows;
    rows.reserve(std::size_t(d.playerCount()));
    for (int p = 1; p <= d.playerCount(); ++p) {
        const int status = d.players[p].status;
        const bool shown = activeOnly ? status == PlayerStatus::Active
                                      : (allButDeleted ? status <= 98 : status != PlayerStatus::Deleted);
        if (shown)
            rows.push_back({d.players[p].displayName, p});
    }
    if (!PenaltyListRows::inShownOrder(m_players, rows))
        PenaltyListRows::sort(rows);
    if (PenaltyListRows::show(m_players, rows))
        selectPickedPlayer();
}

QListWidgetItem *PenaltyWindow::fillTeamSearch(const QString &text)
{
    const TournamentData &d = m_session.data();
    std::vector<PenaltyListRows::Row> rows;
    // Nothing typed yet: no team is searched.
    const std::optional<TeamSearchResult> found = text.isEmpty() ? std::nullopt : PenaltyRegister::searchTeam(d, text);
    if (found) {
        rows.push_back({found->heading, 0});
        for (int player : found->players)
            rows.push_back({d.players[player].displayName, player});
    }
    // The heading begins with a blank: it sorts first.
    PenaltyListRows::sort(rows);
    PenaltyListRows::show(m_players, rows);
    return found && m_players->count() > 0 ? m_players->item(0) : nullptr;
}

void PenaltyWindow::selectPickedPlayer()
{
    if (m_picked.isEmpty())
        return;
    const int number = m_picked.numberNow(m_session.data());
    for (int row = 0; row < m_players->count() && number > 0; ++row) {
        if (numberOf(m_players->item(row)) == number) {
            if (m_players->currentRow() != row || !m_players->item(row)->isSelected())
                m_players->setCurrentRow(row);
            return;
        }
    }
    // No longer listed (moved back, deleted, his record given to another):
    // nothing shows him picked; Enter Penalty tells why.
    m_players->setCurrentItem(nullptr);
    m_players->clearSelection();
}

void PenaltyWindow::fillJudges()
{
    const TournamentData &d = m_session.data();
    const QList<JudgeList::Row> judges = JudgeList::read(d.files.judges, m_main.context().codec);
    std::vector<PenaltyListRows::Row> rows;
    for (const JudgeChoice &judge : PenaltyRegister::judgeChoices(d.header, judges, d.judgeIdentities))
        rows.push_back({judge.text, judge.number, QVariant::fromValue(judge.identity.value)});
    PenaltyListRows::sort(rows);
    // The judge highlighted is the one the next penalty is for: he stays so,
    // also when another window corrected his number or his name.
    const QList<QListWidgetItem *> selected = m_judges->selectedItems();
    const QVariant highlighted = selected.isEmpty() ? QVariant() : selected.first()->data(PenaltyListRows::Identity);
    if (!PenaltyListRows::show(m_judges, rows) || !highlighted.isValid())
        return;
    for (int row = 0; row < m_judges->count(); ++row) {
        if (m_judges->item(row)->data(PenaltyListRows::Identity) == highlighted) {
            m_judges->setCurrentRow(row);
            return;
        }
    }
}

void PenaltyWindow::reloadJudges()
{
    fillJudges();
}

bool PenaltyWindow::showFullList(bool onOpening)
{
    m_listed = onOpening                   ? PenaltyRegister::Listed::Every
               : m_activeOnly->isChecked() ? PenaltyRegister::Listed::ActivePlayers
                                           : PenaltyRegister::Listed::NotDeleted;
    fillFullList();
    // Built anew by the organiser's step: no penalty highlighted.
    m_penalties->setCurrentItem(nullptr);
    m_penalties->clearSelection();
    return m_penalties->count() > 0;
}

void PenaltyWindow::fillFullList()
{
    std::vector<PenaltyListRows::Row> rows;
    int penalties = 0;
    for (const PenaltyListRow &row : PenaltyRegister::fullList(m_session.data(), m_listed)) {
        rows.push_back({row.text, row.slot});
        penalties += row.slot > 0 ? 1 : 0;
    }
    PenaltyListRows::show(m_penalties, rows);
    m_fullList = true;
    m_listedPlayer = {};
    setCount(penalties);
}

void PenaltyWindow::showPlayerList(int player)
{
    m_listedPlayer = HeldEntrant::player(m_session.data(), player);
    const bool listed = fillPlayerList(player);
    m_penalties->setCurrentItem(nullptr);
    m_penalties->clearSelection();
    if (!listed)
        m_comment->clear();
}

bool PenaltyWindow::fillPlayerList(int player)
{
    m_fullList = false;
    std::vector<PenaltyListRows::Row> rows;
    // A player no longer there (0) has no penalties to list.
    if (player >= 1) {
        for (const PenaltyListRow &row : PenaltyRegister::playerList(m_session.data(), player))
            rows.push_back({row.text, row.slot});
    }
    const int penalties = int(rows.size());
    if (rows.empty())
        rows.push_back({m_main.catalogue().message(631), 0});
    PenaltyListRows::show(m_penalties, rows);
    setCount(penalties);
    return penalties > 0;
}

void PenaltyWindow::followEnteredRows()
{
    // The penalties entered since the list was emptied: those the records
    // no longer hold leave it, the others show as recorded.
    const TournamentData &d = m_session.data();
    int penalties = 0;
    for (int row = m_penalties->count() - 1; row >= 0; --row) {
        QListWidgetItem *item = m_penalties->item(row);
        const int slot = numberOf(item);
        if (slot < 1)
            continue;
        if (!d.penalties.contains(slot) || d.penalties[slot].isFree()) {
            delete m_penalties->takeItem(row);
            continue;
        }
        const QString text = PenaltyRegister::rowText(d.penalties[slot]);
        if (item->text() != text)
            item->setText(text);
        ++penalties;
    }
    setCount(penalties);
}

void PenaltyWindow::showRecords()
{
    const TournamentData &d = m_session.data();
    const int highlighted = highlightedSlot();
    // The players (their statuses may have gone back, their numbers moved),
    // or the team the search shows.
    if (m_searchTeam->isChecked()) {
        const bool headingPicked = m_picked.isEmpty() && !m_players->selectedItems().isEmpty();
        QListWidgetItem *heading = fillTeamSearch(m_teamName->text());
        if (!m_picked.isEmpty())
            selectPickedPlayer();
        else if (headingPicked && heading != nullptr)
            m_players->setCurrentItem(heading);
    } else {
        fillPlayers(m_activePlayersListed, m_allButDeletedListed);
        // Also where the list stayed: the same lines may now carry him elsewhere.
        selectPickedPlayer();
    }
    // A player picked whom the list no longer shows (moved back, deleted,
    // his record given to someone else) shows as picked no more: his number
    // and name leave the boxes. The pick itself stays for Enter Penalty,
    // which tells why nothing is entered.
    if (!m_picked.isEmpty() && m_players->selectedItems().isEmpty()) {
        m_pin->clear();
        if (m_named.player.identity.isSameAs(m_picked.identity)) {
            m_name->clear();
            m_named = {};
        }
        if (m_opposed.player.identity.isSameAs(m_picked.identity)) {
            m_opponent->clear();
            m_opposed = {};
        }
    }
    fillJudges();
    followShownPlayer();
    if (m_fullList)
        fillFullList();
    else if (!m_listedPlayer.isEmpty())
        (void)fillPlayerList(m_listedPlayer.numberNow(d));
    else
        followEnteredRows();
    bool stillHighlighted = false;
    for (int row = 0; row < m_penalties->count() && highlighted > 0; ++row) {
        if (numberOf(m_penalties->item(row)) == highlighted) {
            if (m_penalties->currentRow() != row || !m_penalties->item(row)->isSelected())
                m_penalties->setCurrentRow(row);
            stillHighlighted = true;
        }
    }
    // A penalty highlighted that the records no longer hold takes the
    // buttons that act on it with it; with none highlighted they stay as the
    // window's own steps left them (the focus with them).
    if (highlighted > 0 && !stillHighlighted) {
        m_delete->setEnabled(false);
        m_change->setEnabled(false);
    }
}

void PenaltyWindow::showChange(const RecordsChange &given)
{
    // The window shows nothing of the tournament's name.
    const RecordsChange change = withoutNameChange(given, m_session.data());
    if (change.isEmpty() && !given.isEmpty())
        return;
    if (change.isEmpty() || !change.onlyRoundCells()) {
        showRecords();
        return;
    }
    followShownPlayer();
}

void PenaltyWindow::setCount(int count)
{
    const QString text = QString::number(count);
    if (m_count->text() != text)
        m_count->setText(text);
}

int PenaltyWindow::count() const
{
    return m_count->text().toInt();
}

QString PenaltyWindow::opponentName(int player, int round, bool scheduleFirst) const
{
    const TournamentData &d = m_session.data();
    const int opponent = PenaltyRegister::opponent(d, player, round, scheduleFirst);
    return opponent > 0 ? d.players[opponent].displayName : QString();
}

void PenaltyWindow::showName(int player)
{
    const TournamentData &d = m_session.data();
    m_named = {HeldEntrant::player(d, player), 0, false, d.players[player].displayName};
    m_name->setText(m_named.shown);
}

void PenaltyWindow::showOpponent(int player, int round, bool scheduleFirst)
{
    const TournamentData &d = m_session.data();
    m_opposed = {HeldEntrant::player(d, player), round, scheduleFirst,
                 opponentName(player, round > 0 ? round : d.currentRound(), scheduleFirst)};
    m_opponent->setText(m_opposed.shown);
}

void PenaltyWindow::followShownPlayer()
{
    // The name, the opponent and the judge picked, where they still show
    // what this window put there, as the records hold them now (a name
    // saved, the player renumbered, a round paired anew or cut, a judge
    // renamed meanwhile). A player no longer there keeps what was shown:
    // the step that would act on him tells so.
    const TournamentData &d = m_session.data();
    if (const int named = m_named.player.numberNow(d); named > 0 && m_name->text() == m_named.shown)
        showName(named);
    if (const int opposed = m_opposed.player.numberNow(d);
        opposed > 0 && m_opponent->text() == m_opposed.shown && (m_opposed.round > 0 || d.currentRound() >= 1))
        showOpponent(opposed, m_opposed.round, m_opposed.scheduleFirst);
    // The judge picked is followed by who he is: a judge no longer listed
    // keeps his line until Enter Penalty or Change tells that he is gone.
    // A penalty shown shows its own judge text as long as it is shown.
    if (m_judgePicked.identity.isSet() && m_judgeText->text() == m_judgePicked.line &&
        (!m_judgePicked.fromPenalty || m_shownPenalty.slot < 1)) {
        for (int row = 0; row < m_judges->count(); ++row) {
            const QListWidgetItem *judge = m_judges->item(row);
            if (judge->data(PenaltyListRows::Identity).toULongLong() != m_judgePicked.identity.value)
                continue;
            m_judgePicked.line = judge->data(PenaltyListRows::Number).toString() + QLatin1Char(' ') + judge->text();
            if (m_judgeText->text() != m_judgePicked.line)
                m_judgeText->setText(m_judgePicked.line);
            break;
        }
    }
}

void PenaltyWindow::activePlayersToggled()
{
    m_opponent->clear();
    fillPlayers(m_activeOnly->isChecked(), true);
    // A player the list no longer shows is picked no more.
    if (m_players->selectedItems().isEmpty())
        m_picked = {};
    if (showFullList(false))
        m_enter->setEnabled(false);
    m_shownPenalty = {};
    if (isTeamEvent())
        m_teamName->clear();
}

void PenaltyWindow::setSearchTeam(bool on)
{
    if (on) {
        m_players->clear();
        m_picked = {};
        m_teamName->setFocus();
        return;
    }
    fillPlayers(m_activeOnly->isChecked(), false);
    showAll();
}

void PenaltyWindow::searchTeam(const QString &typed)
{
    if (typed.isEmpty()) {
        if (m_searchTeam->isChecked())
            m_searchTeam->setChecked(false);
        return;
    }
    const TournamentData &d = m_session.data();
    if (!isTeamEvent() || d.teamCount() == 0 || d.playerCount() == 0)
        return;
    if (!m_searchTeam->isChecked())
        m_searchTeam->setChecked(true);
    QString text = typed;
    while (text.startsWith(QLatin1Char(' ')))
        text.remove(0, 1);
    if (text != typed) {
        QSignalBlocker block(m_teamName);
        m_teamName->setText(text);
    }
    QListWidgetItem *heading = fillTeamSearch(text);
    if (heading == nullptr)
        return;
    m_players->setCurrentItem(heading);
    selectPlayer(heading);
}

std::optional<int> PenaltyWindow::pickedPlayerNow()
{
    const int selected = selectedPlayer();
    // Picked before the records knew who is who: as the list shows him.
    if (m_picked.isEmpty())
        return selected;
    const TournamentData &d = m_session.data();
    const int now = m_picked.numberNow(d);
    if (now >= 1 && now == selected)
        return now;
    bool listed = false;
    for (int row = 0; row < m_players->count() && now >= 1 && !listed; ++row)
        listed = numberOf(m_players->item(row)) == now;
    if (listed) {
        // Listed, and no longer highlighted: no player is picked.
        forgetPick();
        return 0;
    }
    // Moved back, deleted or his record given to someone else beside this
    // window: nothing is entered, and the pick goes (told as work typed for
    // him when a comment was typed, else as the pick it was).
    const bool typed = !m_comment->toPlainText().trimmed().isEmpty();
    m_main.prompter().message(0,
                              typed ? OvertakenWork::entrantGone(m_picked.name, isJapanese())
                                    : OvertakenWork::pickGone(m_picked.name, isJapanese()),
                              Prompter::Icon::Exclamation);
    forgetPick();
    m_players->setFocus();
    return std::nullopt;
}

void PenaltyWindow::forgetPick()
{
    const TournamentData &d = m_session.data();
    if (!m_picked.isEmpty()) {
        m_pin->clear();
        if (m_named.player.isEmpty() || m_named.player.identity.isSameAs(m_picked.identity) ||
            m_named.player.numberNow(d) == 0) {
            m_name->clear();
            m_named = {};
        }
        if (m_opposed.player.isEmpty() || m_opposed.player.identity.isSameAs(m_picked.identity) ||
            m_opposed.player.numberNow(d) == 0) {
            m_opponent->clear();
            m_opposed = {};
        }
    }
    m_picked = {};
}

PenaltyWindow::PickedJudge PenaltyWindow::judgeOfPenalty(const QString &judgeText) const
{
    PickedJudge judge{{}, judgeText, true};
    for (int row = 0; row < m_judges->count(); ++row) {
        const QListWidgetItem *item = m_judges->item(row);
        const QString line = item->data(PenaltyListRows::Number).toString() + QLatin1Char(' ') + item->text();
        // As the register stores a judge picked.
        if (PenaltyRegister::cleaned(line).trimmed() == judgeText) {
            judge.identity = RecordIdentity{item->data(PenaltyListRows::Identity).toULongLong()};
            break;
        }
    }
    return judge;
}

std::optional<QString> PenaltyWindow::pickedJudgeNow(bool correction)
{
    const bool shown = m_judgeText->text() == m_judgePicked.line;
    // The penalty shown keeps the judge text it was recorded with, in the
    // box as in the register.
    const bool penaltyShown = m_judgePicked.fromPenalty && m_shownPenalty.slot >= 1;
    if (m_judgePicked.fromPenalty && shown && correction)
        return m_judgeText->text();
    // Refused: nothing is recorded, and the pick goes (the text of a
    // penalty still shown stays, as its own).
    const auto refused = [this, penaltyShown](const QString &text) {
        m_main.prompter().message(0, text, Prompter::Icon::Exclamation);
        if (!penaltyShown) {
            m_judgePicked = {};
            m_judgeText->clear();
        }
        m_judges->setCurrentItem(nullptr);
        m_judges->clearSelection();
        m_judges->setFocus();
        return std::nullopt;
    };
    if (m_judgePicked.fromPenalty && shown && !m_judgePicked.identity.isSet())
        return refused(OvertakenWork::judgeNotListed(m_judgePicked.line, isJapanese()));
    if (!m_judgePicked.identity.isSet() || !shown)
        return m_judgeText->text();
    const TournamentData &d = m_session.data();
    const std::vector<JudgeChoice> judges = PenaltyRegister::judgeChoices(
        d.header, JudgeList::read(d.files.judges, m_main.context().codec), d.judgeIdentities);
    for (const JudgeChoice &judge : judges) {
        if (!judge.identity.isSameAs(m_judgePicked.identity))
            continue;
        if (penaltyShown)
            return judge.line();
        m_judgePicked.line = judge.line();
        if (m_judgeText->text() != m_judgePicked.line)
            m_judgeText->setText(m_judgePicked.line);
        return m_judgePicked.line;
    }
    // Removed, or someone else put in his place, beside this window.
    return refused(OvertakenWork::judgeGone(m_judgePicked.line, isJapanese()));
}

} // namespace scv
