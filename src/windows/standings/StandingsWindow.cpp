#include "windows/standings/StandingsWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "common/CountryTable.h"
#include "files/TournamentData.h"
#include "standings/NumberPicture.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace scv {

namespace {

QString at3(double v)
{
    return NumberPicture::atWhole(v, 3);
}

} // namespace

StandingsWindow::StandingsWindow(const TournamentData &tournament, const MessageCatalogue &catalogue,
                                 Prompter &prompter, Compute compute, QWidget *parent)
    : FormBase(parent), m_data(tournament), m_catalogue(catalogue), m_prompter(prompter), m_compute(std::move(compute))
{
    setObjectName(QStringLiteral("frmStilling"));
    setWindowTitle(QStringLiteral("The standings"));
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_currentButton = new QPushButton(QStringLiteral("&Current"), this);
    m_currentButton->setObjectName(QStringLiteral("Command1"));
    m_provisionalButton = new QPushButton(QStringLiteral("&Provisional"), this);
    m_provisionalButton->setObjectName(QStringLiteral("Command2"));
    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("Label1"));
    m_hint->setFrameShape(QFrame::Box);
    m_hint->hide();
    if (m_catalogue.language() > 1) {
        m_currentButton->setText(m_catalogue.message(679));
        m_provisionalButton->setText(m_catalogue.message(680));
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_currentButton);
    bottom->addWidget(m_provisionalButton);
    bottom->addWidget(m_hint, 1);
    layout->addLayout(bottom);
    const bool ownPoints = tournament.header.matchPointSystem == 0;
    resize(twips(ownPoints ? 6000 : (tournament.header.tiebreakerSystem == 0 ? 7000 : 8000)), twips(5880));
    if (tournament.roundStatus.nationalTeamFormat == 1)
        m_provisionalButton->hide();
    if (tournament.header.singleElimination) {
        m_hint->hide();
        m_currentButton->hide();
        m_provisionalButton->hide();
    }
    m_grid->viewport()->installEventFilter(this);
    connect(m_currentButton, &QPushButton::clicked, this, &StandingsWindow::showCurrent);
    connect(m_provisionalButton, &QPushButton::clicked, this, &StandingsWindow::showProvisional);
    setExitButton(nullptr);
}

int StandingsWindow::maximumWidthTwips() const
{
    if (m_data.header.matchPointSystem == 0)
        return 6000;
    return m_data.header.tiebreakerSystem == 0 ? 7000 : 7720;
}

void StandingsWindow::resizeEvent(QResizeEvent *event)
{
    FormBase::resizeEvent(event);
    if (isMinimized() || isMaximized())
        return;
    const int cap = twips(maximumWidthTwips());
    if (width() > cap)
        resize(cap, height());
}

void StandingsWindow::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    keepFrameInsideMdiArea();
}

void StandingsWindow::keepFrameInsideMdiArea()
{
    // The tall window would otherwise open with its lower rows and buttons
    // below the visible part of the main window: move it up and left first,
    // shrink it only where it cannot fit.
    auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (frame == nullptr || frame->isMinimized() || frame->isMaximized() || frame->mdiArea() == nullptr)
        return;
    const QRect area = frame->mdiArea()->viewport()->rect();
    if (area.isEmpty())
        return;
    QRect g = frame->geometry();
    g.setWidth(std::min(g.width(), area.width()));
    g.setHeight(std::min(g.height(), area.height()));
    if (g.right() > area.right())
        g.moveRight(area.right());
    if (g.bottom() > area.bottom())
        g.moveBottom(area.bottom());
    if (g.left() < area.left())
        g.moveLeft(area.left());
    if (g.top() < area.top())
        g.moveTop(area.top());
    if (g != frame->geometry())
        frame->setGeometry(g);
}

void StandingsWindow::closeEvent(QCloseEvent *event)
{
    if (m_hooks.closed)
        m_hooks.closed();
    FormBase::closeEvent(event);
}

bool StandingsWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid->viewport()) {
        if (event->type() == QEvent::MouseButtonDblClick &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            // The row under the pointer is the one the first click selected.
            const int row = m_grid->rowAt(static_cast<QMouseEvent *>(event)->position().toPoint().y());
            if (row >= 0)
                m_grid->setCurrentCell(row, std::max(m_grid->currentColumn(), 1));
            showTiebreakerCalculation();
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
            showPlayerDataOfRow();
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}

bool StandingsWindow::isGroupView() const
{
    return m_data.header.teamEvent != 1 && m_data.roundStatus.nationalTeamFormat == 1 && m_grid->columnCount() != 8;
}

int StandingsWindow::selectedRow() const
{
    const QList<QTableWidgetSelectionRange> ranges = m_grid->selectedRanges();
    if (!ranges.isEmpty())
        return ranges.first().topRow();
    return m_grid->currentRow();
}

void StandingsWindow::showTiebreakerCalculation()
{
    const auto &h = m_data.header;
    if (h.singleElimination || h.twoRoleScoring == 1 || h.tiebreakerSystem == 3)
        return;
    const int row = selectedRow();
    if (row < m_fixedRows || row >= m_grid->rowCount())
        return;
    const QTableWidgetItem *item = m_grid->item(row, 1);
    bool numeric = false;
    const double value = item != nullptr ? item->text().trimmed().toDouble(&numeric) : 0;
    if (!numeric)
        return;
    if (isGroupView()) {
        m_prompter.message(1041, m_catalogue.message(1041), Prompter::Icon::None, Prompter::Buttons::Ok);
        if (m_hooks.tiebreakersRefused)
            m_hooks.tiebreakersRefused();
        return;
    }
    if (m_hooks.showTiebreakers)
        m_hooks.showTiebreakers(qRound(value), h.matchPointSystem == 1 && h.tiebreakerSystem > 0);
}

void StandingsWindow::showPlayerDataOfRow()
{
    if (m_data.header.singleElimination || isGroupView())
        return;
    const int row = selectedRow();
    if (row < 0 || row >= m_grid->rowCount())
        return;
    m_grid->setCurrentCell(row, 2);
    int number = 0;
    const QTableWidgetItem *name = m_grid->item(row, 2);
    if (name != nullptr && !name->text().isEmpty() && row >= m_fixedRows) {
        // The number column names the entry whatever marks the name carries.
        const QTableWidgetItem *numberItem = m_grid->item(row, 1);
        bool numeric = false;
        const int value = numberItem != nullptr ? numberItem->text().trimmed().toInt(&numeric) : 0;
        number = numeric ? value : 0;
    }
    if (m_hooks.showPlayerData)
        m_hooks.showPlayerData(number);
}

void StandingsWindow::showCurrent()
{
    if (m_hooks.showCurrent) {
        m_hooks.showCurrent();
        return;
    }
    if (m_compute)
        showStandings(m_compute(StandingsRequest::current()), View{});
}

void StandingsWindow::showProvisional()
{
    const auto &rs = m_data.roundStatus;
    if (rs.roundsCompleted < 1 || rs.roundsCompleted == m_data.header.rounds) {
        m_prompter.beep();
        return;
    }
    if (m_hooks.showProvisional) {
        m_hooks.showProvisional();
        return;
    }
    StandingsRequest request;
    request.provisional = true;
    View view;
    view.provisional = true;
    if (m_compute)
        showStandings(m_compute(request), view);
}

QString StandingsWindow::rankText(int rank, int number, bool provisional) const
{
    const QString plain = at3(rank);
    if (!provisional)
        return plain;
    const bool team = m_data.header.teamEvent == 1;
    const MatchTable &m = team ? m_data.teamMatches : m_data.matches;
    const ScheduleTable &s = team ? m_data.teamSchedule : m_data.schedule;
    const int round = m_data.roundStatus.currentRound;
    if (round < 1 || round > m.roundCount() || round > s.roundCount())
        return plain;
    if (number <= s.entrantCount() && s.opponent(round, number) == ByeOpponent)
        return plain;
    const int count = (team ? m_data.teamCount() : m_data.playerCount()) / 2;
    for (int t = 1; t <= std::min(count, m.tableCount()); ++t) {
        if (m.value(round, MatchTable::PlayerA, t) != number && m.value(round, MatchTable::PlayerB, t) != number)
            continue;
        if (m.hasResult(round, t))
            return plain;
        return team ? plain + QLatin1Char('*') : QLatin1Char('*') + plain + QLatin1Char('*');
    }
    return plain;
}

void StandingsWindow::fillHeadings(int columns, int fixedRows)
{
    const auto &h = m_data.header;
    const bool team = h.teamEvent == 1;
    const int system = h.tiebreakerSystem;
    auto set = [&](int row, int column, const QString &text) {
        if (column < columns && row < m_grid->rowCount())
            m_grid->setItem(row, column, new QTableWidgetItem(text));
    };
    const int lower = fixedRows - 1;
    set(lower, 0, m_catalogue.message(497));
    set(lower, 1, m_catalogue.message(33));
    set(lower, 2, m_catalogue.message(34));
    const QString points = m_catalogue.message(422);
    const QString winPercent = m_catalogue.message(429);
    const QString record = QStringLiteral("P/W/D/B");
    if (h.matchPointSystem == 0) {
        set(0, 3, points);
        set(0, 4, m_catalogue.message(498));
        return;
    }
    auto pair = [&](int column, const QString &upper, const QString &below) {
        set(0, column, upper);
        set(1, column, below);
    };
    if (team) {
        pair(3, system == 3 ? m_catalogue.message(411) : QString(), QStringLiteral("Ctry"));
        pair(4, QString(), points);
        pair(5, QStringLiteral("Op-Match"), winPercent);
        pair(6, m_catalogue.message(411), winPercent);
        pair(7, m_catalogue.message(410), record);
        return;
    }
    if (h.twoRoleScoring == 1) {
        pair(3, QStringLiteral("Match"), points);
        pair(4, QStringLiteral("Game"), points);
        pair(5, QString(), QStringLiteral("Hesk"));
        pair(6, QString(), QStringLiteral("Dashel"));
        return;
    }
    const QString clanUpper = h.useClanCodes == 1 ? m_catalogue.message(1567) : QString();
    const QString clanLower = h.useClanCodes == 1 ? m_catalogue.message(1327) : QString();
    switch (system) {
    case 0:
        pair(3, QString(), points);
        pair(4, h.alternateScoring == 1 ? QStringLiteral("Op-Match") : m_catalogue.message(411),
             m_catalogue.message(420));
        pair(5, m_catalogue.message(413), m_catalogue.message(420));
        pair(6, m_catalogue.message(416), points);
        break;
    case 1:
        pair(3, QString(), points);
        pair(4, QStringLiteral("Op-Match"), winPercent);
        if (h.alternateScoring != 1) {
            pair(5, QStringLiteral("PL-Game"), winPercent);
            pair(6, QStringLiteral("Op-Game"), winPercent);
            pair(7, m_catalogue.message(410), record);
        } else {
            pair(7, QString(), record);
        }
        break;
    case 2:
        pair(3, QString(), points);
        pair(4, QStringLiteral("Op-Match"), winPercent);
        if (h.alternateScoring != 1) {
            pair(5, QString(), QStringLiteral("TBP"));
            pair(6, clanUpper, clanLower);
            pair(7, m_catalogue.message(410), record);
        } else {
            pair(7, QString(), record);
        }
        break;
    default:
        pair(3, m_catalogue.message(411), points);
        pair(4, QStringLiteral("Op-Match"), points);
        pair(5, points, QStringLiteral("Diff."));
        pair(6, clanUpper, clanLower);
        pair(7, m_catalogue.message(410), record);
        break;
    }
}

void StandingsWindow::showStandings(const Standings &standings, const View &view)
{
    const auto &h = m_data.header;
    const auto &rs = m_data.roundStatus;
    const bool team = h.teamEvent == 1;
    const bool ownPoints = h.matchPointSystem == 0;
    const int system = h.tiebreakerSystem;
    const bool amateurView = view.amateur && h.useProFlag == 1;

    // Caption.
    if (view.range && !view.amateur) {
        setWindowTitle(m_catalogue.menuCaption(24) + m_catalogue.message(1306) + QString::number(view.firstRound) +
                       QStringLiteral(" - ") + QString::number(view.lastRound));
    } else if (h.ageModifiedSwiss == 0) {
        if (view.amateur) {
            if (amateurView)
                setWindowTitle(m_catalogue.message(1672) + QString::number(rs.roundsCompleted));
        } else if (!view.provisional) {
            const int round = view.earlierRound ? view.shownRound : rs.roundsCompleted;
            setWindowTitle(m_catalogue.message(495) + QString::number(round));
        } else {
            setWindowTitle(m_catalogue.message(496) + QString::number(rs.currentRound));
        }
    } else if (view.byAgeGroup) {
        setWindowTitle(m_catalogue.message(1572) + QString::number(rs.roundsCompleted));
    }

    // Which entries are shown: with drops or a cut, everybody below 99.
    const bool allEntries =
        (!view.provisional && h.droppedCount > 0) || rs.cutRound > 0 || (rs.nationalTeamFormat == 1 && !team);
    auto statusShown = [&](int status) { return allEntries ? status < 99 : status == 0; };

    const int fixedRows = ownPoints ? 1 : 2;
    m_fixedRows = fixedRows;
    int columns = ownPoints ? 5 : (system == 0 && !team ? 7 : 8);
    if (view.groupView)
        columns = 7;
    m_grid->clear();
    m_grid->setColumnCount(columns);
    m_grid->setRowCount(fixedRows);
    const int widths[] = {
        500, 500, 2500, 600, team ? 700 : 750, (!team && system == 1) ? 700 : 750, system == 3 ? 700 : 750, 780};
    for (int c = 0; c < columns; ++c)
        m_grid->setColumnWidth(c, twips(widths[c]));
    fillHeadings(columns, fixedRows);

    int row = fixedRows;
    auto setCell = [&](int r, int c, const QString &text, bool centred) {
        if (c >= columns)
            return;
        if (r >= m_grid->rowCount())
            m_grid->setRowCount(r + 1);
        auto *item = new QTableWidgetItem(text);
        if (centred)
            item->setTextAlignment(Qt::AlignCenter);
        m_grid->setItem(r, c, item);
    };
    auto record = [&](int number) {
        const StandingsWork &w = standings.work;
        if (!w.contains(number))
            return QString();
        return QStringLiteral("%1/%2/%3/%4")
            .arg(NumberPicture::whole(w.value(number, 8)), NumberPicture::whole(w.value(number, 5)),
                 NumberPicture::whole(w.value(number, 3)), NumberPicture::whole(w.value(number, 2)));
    };
    auto tiebreakCells = [&](int r, const RankingPlace &p, int number) {
        if (ownPoints) {
            setCell(r, 3, at3(p.points), true);
            setCell(r, 4, at3(p.second), true);
            return;
        }
        if (h.twoRoleScoring == 1) {
            setCell(r, 3, at3(p.points), true);
            setCell(r, 4, at3(p.second), true);
            setCell(r, 5, at3(p.row5), true);
            setCell(r, 6, at3(p.row6), true);
            return;
        }
        const QString clan =
            (h.useClanCodes == 1 && number <= m_data.playerCount() && m_data.players[number].code.size() == 2)
                ? m_data.players[number].code
                : QString();
        switch (system) {
        case 0:
            setCell(r, 3, at3(p.points), true);
            setCell(r, 4, NumberPicture::fixed(p.row4 * 100), true);
            setCell(r, 5, NumberPicture::fixed(p.row6 * 100), true);
            setCell(r, 6, at3(p.second), true);
            break;
        case 1:
        case 2:
            setCell(r, 3, at3(p.points), true);
            setCell(r, 4, NumberPicture::fourDecimals(p.row4), true);
            if (h.alternateScoring != 1) {
                if (system == 1) {
                    setCell(r, 5, NumberPicture::fourDecimals(p.row5), true);
                    setCell(r, 6, NumberPicture::fourDecimals(p.row6), true);
                } else {
                    setCell(r, 5, NumberPicture::whole(p.second), true);
                    if (h.useClanCodes == 1)
                        setCell(r, 6, clan, true);
                }
            }
            setCell(r, 7, record(number), true);
            break;
        default:
            setCell(r, 3, at3(p.points), true);
            setCell(r, 4, at3(p.row4), true);
            setCell(r, 5, NumberPicture::whole(p.second), true);
            if (h.useClanCodes == 1)
                setCell(r, 6, clan, true);
            setCell(r, 7, record(number), true);
            break;
        }
    };

    if (view.groupView) {
        int rank = 0;
        for (const GroupPlace &g : standings.groups) {
            setCell(row, 0, at3(++rank), false);
            setCell(row, 1, at3(g.slot), true);
            setCell(row, 2, getCountryName(g.code), false);
            setCell(row, 3, QString::number(g.points.toInt()), true);
            setCell(row, 4, NumberPicture::fourDecimals(g.opponentsMatchWin.toDouble()), true);
            setCell(row, 5, NumberPicture::fourDecimals(g.ownGameWin.toDouble()), true);
            setCell(row, 6, NumberPicture::fourDecimals(g.opponentsGameWin.toDouble()), true);
            ++row;
        }
    } else if (view.byAgeGroup && !team) {
        row = 1;
        for (int g = 0; g <= 9; ++g) {
            bool any = false;
            for (const PlayerRecord &p : m_data.players)
                any = any || p.groupOrSeat == g;
            if (!any)
                continue;
            if (row < fixedRows)
                row = fixedRows;
            setCell(row++, 2, QStringLiteral("     Group %1:").arg(g), false);
            int rank = 0;
            for (const RankingPlace &place : standings.ranking) {
                const int n = place.number;
                if (n < 1 || n > m_data.playerCount())
                    continue;
                const PlayerRecord &p = m_data.players[n];
                if (p.groupOrSeat != g || p.status > 76)
                    continue;
                setCell(row, 0, QString::number(++rank), false);
                setCell(row, 1, NumberPicture::atWhole(n, 4), true);
                setCell(row, 2, p.displayName, false);
                tiebreakCells(row, place, n);
                ++row;
            }
        }
    } else {
        const int count = team ? m_data.teamCount() : m_data.playerCount();
        int rank = 0;
        for (const RankingPlace &place : standings.ranking) {
            const int n = place.number;
            if (n < 1 || n > count)
                continue;
            const int status = team ? m_data.teams[n].status : m_data.players[n].status;
            const int pro = team ? m_data.teams[n].proFlag : m_data.players[n].proFlag;
            if (!statusShown(status) || (amateurView && pro != 0))
                continue;
            setCell(row, 0, rankText(++rank, n, view.provisional), false);
            setCell(row, 1, NumberPicture::atWhole(n, 4), true);
            QString name;
            if (team) {
                const TeamRecord &t = m_data.teams[n];
                name = (h.useProFlag != 0 && t.proFlag == 0 && !amateurView) ? t.name.left(26) + QStringLiteral(" *")
                                                                             : t.name;
                setCell(row, 2, name, false);
                setCell(row, 3, getCountryCode3(t.country), true);
                setCell(row, 4, at3(place.points), true);
                setCell(row, 5, NumberPicture::fourDecimals(place.row4), true);
                setCell(row, 6, NumberPicture::fourDecimals(place.row5), true);
                setCell(row, 7, record(n), true);
            } else {
                const PlayerRecord &p = m_data.players[n];
                const QString code3 = getCountryCode3(p.country);
                if (h.useProFlag == 1 && p.proFlag == 0 && !amateurView)
                    name = h.useCountryCodes
                               ? p.displayName.left(19) + QStringLiteral(" * [") + code3 + QLatin1Char(']')
                               : p.displayName.left(26) + QStringLiteral(" *");
                else if (h.useCountryCodes)
                    name = p.displayName.left(22) + QStringLiteral(" [") + code3 + QLatin1Char(']');
                else
                    name = p.displayName;
                setCell(row, 2, name, false);
                tiebreakCells(row, place, n);
            }
            ++row;
        }
        if (team)
            m_grid->setRowCount(row);
    }
    // The designed widths are the least; a column grows to show its values
    // whole (the ratios have four decimals) instead of cutting them.
    for (int c = 0; c < columns; ++c)
        m_grid->setColumnWidth(
            c, std::max(m_grid->columnWidth(c), static_cast<QAbstractItemView *>(m_grid)->sizeHintForColumn(c)));

    // Hint and buttons.
    if (rs.nationalTeamFormat == 1) {
        m_hint->hide();
    } else if (!h.singleElimination) {
        QString hint;
        if (h.twoRoleScoring == 1)
            hint = m_catalogue.message(808);
        else if (system < 3)
            hint = m_catalogue.message(719);
        if (view.provisional && h.twoRoleScoring != 1)
            hint += QLatin1Char('\n') + m_catalogue.message(325);
        if (!team && !view.provisional && h.twoRoleScoring != 1) {
            if (system == 3)
                hint = QStringLiteral("  ") + m_catalogue.message(808);
            else
                hint += QStringLiteral("\n  ") + m_catalogue.message(808);
        }
        m_hint->setText(displayText(hint));
        m_hint->show();
        if (rs.roundsCompleted < 1)
            m_provisionalButton->show();
    }
    if (h.twoRoleScoring == 1 || rs.currentRound == rs.roundsCompleted || view.range) {
        m_currentButton->hide();
        m_provisionalButton->hide();
    }
    if (m_grid->rowCount() > fixedRows)
        m_grid->setCurrentCell(fixedRows, 1);
    show();
    keepFrameInsideMdiArea();
    m_grid->setFocus();
}

} // namespace scv
