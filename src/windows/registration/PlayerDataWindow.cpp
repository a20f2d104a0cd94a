#include "windows/registration/PlayerDataWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "common/CountryTable.h"
#include "files/NameChange.h"
#include "files/RecordsChange.h"
#include "session/TournamentSession.h"
#include "windows/common/ItemViewKeys.h"
#include "windows/common/TabStopDelegate.h"
#include "windows/common/Twips.h"

#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

namespace scv {

namespace {

constexpr int ItemNumberRole = Qt::UserRole;
// Who the entry is (RecordIdentity::value), to find him again after the
// records were renumbered.
constexpr int ItemIdentityRole = Qt::UserRole + 1;

class NameItem : public QListWidgetItem
{
public:
    NameItem(const QString &text, int number, RecordIdentity identity) : QListWidgetItem(text)
    {
        setData(ItemNumberRole, number);
        setData(ItemIdentityRole, QVariant::fromValue(identity.value));
    }
    bool operator<(const QListWidgetItem &other) const override
    {
        const int byCase = text().compare(other.text(), Qt::CaseInsensitive);
        return byCase != 0 ? byCase < 0 : text() < other.text();
    }
};

} // namespace

PlayerDataWindow::PlayerDataWindow(const TournamentSession &session, const MessageCatalogue &catalogue,
                                   StandingsSource standings, QWidget *parent)
    : FormBase(parent), m_session(session), m_catalogue(catalogue), m_standings(std::move(standings))
{
    setObjectName(QStringLiteral("search"));
    setAttribute(Qt::WA_DeleteOnClose);
    const TournamentData &tournament = session.data();
    const bool teamEvent = tournament.header.teamEvent == 1;
    const int widest = twips(tournament.header.twoRoleScoring == 1 ? 7745 : 7815);
    resize(widest, twips(4500));
    // Resizing keeps the height at 4290 twips or more and the width at the designed one or less.
    setMinimumHeight(twips(4290));
    setMaximumWidth(widest);
    setWindowTitle(teamEvent ? catalogue.message(779) : catalogue.message(681));

    auto *layout = new QGridLayout(this);
    m_listing = new QListWidget(this);
    m_listing->setObjectName(QStringLiteral("List2"));
    m_listing->setFont(QFont(QStringLiteral("Courier New"), 8));
    m_listing->setToolTip(teamEvent ? catalogue.message(1325) : QStringLiteral("Data of the selected player"));
    m_tabStop = new TabStopDelegate(1, m_listing);
    m_listing->setItemDelegate(m_tabStop);
    m_names = new QListWidget(this);
    m_names->setObjectName(QStringLiteral("List1"));
    m_names->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_names->setSortingEnabled(true);
    // One line per name: a name changed lays out the list without
    // measuring every name again.
    m_names->setUniformItemSizes(true);
    m_names->setToolTip(teamEvent ? catalogue.message(1324) : QStringLiteral("Players including drop-outs"));
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("Text1"));
    auto *hint = new QLabel(catalogue.message(683), this);
    hint->setObjectName(QStringLiteral("Label1"));
    auto *namesHint = new QLabel(teamEvent ? catalogue.message(1323) : catalogue.message(682), this);
    namesHint->setObjectName(QStringLiteral("Label2"));
    m_showButton = new QPushButton(QStringLiteral("Command1"), this);
    m_showButton->setObjectName(QStringLiteral("Command1"));
    m_showButton->hide();
    m_closeButton = new QPushButton(this);
    m_closeButton->hide();
    layout->addWidget(m_listing, 0, 0, 1, 2);
    layout->addWidget(m_names, 0, 2);
    layout->addWidget(m_search, 1, 0);
    layout->addWidget(hint, 2, 0);
    layout->addWidget(namesHint, 1, 2);
    setExitButton(m_closeButton);
    // Whoever gives the window the focus puts the typing into the search box.
    setFocusProxy(m_search);

    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_search, &QLineEdit::textChanged, this, &PlayerDataWindow::filterPlayerList);
    connect(m_showButton, &QPushButton::clicked, this, &PlayerDataWindow::showPlayerData);
    connect(m_names, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        m_names->setCurrentItem(item);
        m_showButton->click();
    });
    returnActsAsDoubleClick(m_names);
    fillNameList();
}

void PlayerDataWindow::fillNameList()
{
    const TournamentData &tournament = m_session.data();
    m_names->clear();
    if (tournament.header.teamEvent == 1) {
        for (int n = 1; n <= tournament.teamCount(); ++n)
            m_names->addItem(new NameItem(tournament.teams[n].name, n, tournament.teams[n].identity));
    } else {
        for (int n = 1; n <= tournament.playerCount(); ++n)
            m_names->addItem(new NameItem(tournament.players[n].displayName, n, tournament.players[n].identity));
    }
    m_listing->clear();
}

void PlayerDataWindow::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    m_search->setFocus();
}

void PlayerDataWindow::filterPlayerList()
{
    if (m_names->count() == 0)
        return;
    pickBySearch();
    m_search->setFocus();
}

void PlayerDataWindow::pickBySearch()
{
    const QString text = m_search->text();
    m_listing->clear();
    m_names->clearSelection();
    if (text.isEmpty())
        return;
    for (int row = 0; row < m_names->count(); ++row) {
        QListWidgetItem *item = m_names->item(row);
        if (item->text().size() >= text.size() && item->text().startsWith(text, Qt::CaseInsensitive)) {
            m_names->setCurrentItem(item);
            m_names->scrollToItem(item);
            break;
        }
    }
}

void PlayerDataWindow::showPlayerData()
{
    QListWidgetItem *item = m_names->currentItem();
    if (!item || !item->isSelected() || item->data(ItemNumberRole).toInt() < 1)
        return;
    const int number = item->data(ItemNumberRole).toInt();
    {
        const QSignalBlocker block(m_search);
        m_search->clear();
    }
    m_listing->clear();
    const TournamentData &tournament = m_session.data();
    QString country;
    if (tournament.header.teamEvent != 1 && tournament.players.contains(number))
        country = getCountryName(tournament.players[number].country);
    const QList<StandingPlace> places = m_standings ? m_standings() : QList<StandingPlace>();
    const QStringList lines = PlayerDataListing::lines(tournament, number, m_catalogue, places, country);
    // One tab stop: every fact's value stands in one column, two blanks
    // after the longest label of the listing (in the language shown).
    const QFontMetrics metrics(m_listing->font());
    int widestLabel = 0;
    for (const QString &line : lines) {
        if (line.contains(QLatin1Char('\t')))
            widestLabel = std::max(widestLabel, metrics.horizontalAdvance(line.section(QLatin1Char('\t'), 0, 0)));
    }
    m_tabStop->setTabStop(widestLabel + 2 * metrics.horizontalAdvance(QLatin1Char(' ')));
    m_listing->addItems(lines);
    m_listing->scrollToTop();
}

void PlayerDataWindow::showRecords()
{
    // The names as the records hold them now (a name, a team saved
    // meanwhile); the entry chosen is the same player (team) as before,
    // whatever number another window gave him since.
    QListWidgetItem *current = m_names->currentItem();
    const bool chosen = current && current->isSelected();
    RecordIdentity picked;
    if (chosen)
        picked.value = current->data(ItemIdentityRole).value<quint64>();
    const bool listed = m_listing->count() > 0;
    const int top = m_names->verticalScrollBar()->value();
    const QString typed = m_search->text();
    fillNameList();
    m_names->verticalScrollBar()->setValue(top);
    if (!typed.isEmpty()) {
        // A search typed and not yet shown finds its name anew.
        pickBySearch();
        return;
    }
    for (int row = 0; picked.isSet() && row < m_names->count(); ++row) {
        QListWidgetItem *item = m_names->item(row);
        if (picked.isSameAs(RecordIdentity{item->data(ItemIdentityRole).value<quint64>()})) {
            m_names->setCurrentItem(item);
            if (listed)
                showPlayerData();
            break;
        }
    }
    m_names->verticalScrollBar()->setValue(top);
}

void PlayerDataWindow::showChange(const RecordsChange &given)
{
    const TournamentData &tournament = m_session.data();
    // The window shows nothing of the tournament's name.
    const RecordsChange change = withoutNameChange(given, tournament);
    const bool team = tournament.header.teamEvent == 1;
    const QList<int> &renamed = team ? change.teams : change.players;
    if (team ? change.teamCount : change.playerCount) {
        // Entrants added: their names take their places in the list, the
        // rest stays as it is.
        if (!addEntrants(change))
            showRecords();
        return;
    }
    if (change.touchesMoreThanRecordsAndRounds() || (!m_search->text().isEmpty() && !change.isEmpty())) {
        showRecords();
        return;
    }
    // The names as the records hold them now; the list keeps its order
    // of numbers, its pick and its place.
    for (int number : renamed) {
        const QString name = team ? tournament.teams[number].name : tournament.players[number].displayName;
        for (int row = 0; row < m_names->count(); ++row) {
            QListWidgetItem *item = m_names->item(row);
            if (item->data(ItemNumberRole).toInt() == number && item->text() != name)
                item->setText(name);
        }
    }
    // The data listed: his rounds, his opponents, his place.
    if (m_listing->count() > 0 && !change.isEmpty()) {
        const int top = m_listing->verticalScrollBar()->value();
        showPlayerData();
        m_listing->verticalScrollBar()->setValue(top);
    }
}

bool PlayerDataWindow::addEntrants(const RecordsChange &change)
{
    const TournamentData &now = m_session.data();
    const TournamentData *before = change.before;
    const bool team = now.header.teamEvent == 1;
    if (change.everything || before == nullptr || before->header.teamEvent != now.header.teamEvent)
        return false;
    const int was = team ? before->teamCount() : before->playerCount();
    const int is = team ? now.teamCount() : now.playerCount();
    // Only growth of a list that shows the entrants as they were.
    if (is < was || m_names->count() != was)
        return false;
    const QList<int> &changed = team ? change.teams : change.players;
    QHash<int, QListWidgetItem *> itemOf;
    if (std::any_of(changed.cbegin(), changed.cend(), [was](int n) { return n <= was; })) {
        itemOf.reserve(m_names->count());
        for (int row = 0; row < m_names->count(); ++row)
            itemOf.insert(m_names->item(row)->data(ItemNumberRole).toInt(), m_names->item(row));
    }
    const auto nameOf = [&now, team](int n) { return team ? now.teams[n].name : now.players[n].displayName; };
    const auto identityOf = [&now, team](int n) { return team ? now.teams[n].identity : now.players[n].identity; };
    // The entrant shown at the top stays there.
    QListWidgetItem *top = m_names->itemAt(0, 0);
    const int topRow = top != nullptr ? m_names->row(top) : -1;
    for (int n : changed) {
        if (n > was)
            continue;
        QListWidgetItem *item = itemOf.value(n);
        // Another entrant under this number: the list is laid anew.
        if (item == nullptr || !identityOf(n).isSameAs(RecordIdentity{item->data(ItemIdentityRole).value<quint64>()}))
            return false;
        if (item->text() != nameOf(n))
            item->setText(nameOf(n));
    }
    for (int n = was + 1; n <= is; ++n)
        m_names->addItem(new NameItem(nameOf(n), n, identityOf(n)));
    if (top != nullptr && m_names->row(top) != topRow) {
        m_names->doItemsLayout();
        m_names->scrollToItem(top, QAbstractItemView::PositionAtTop);
    }
    if (!m_search->text().isEmpty()) {
        // A search typed and not yet shown finds its name anew.
        pickBySearch();
        return true;
    }
    // The data listed: his place among more players.
    if (m_listing->count() > 0) {
        const int listingTop = m_listing->verticalScrollBar()->value();
        showPlayerData();
        m_listing->verticalScrollBar()->setValue(listingTop);
    }
    return true;
}

void PlayerDataWindow::showPlayer(int number)
{
    // As an emptied search: nothing chosen, nothing listed.
    m_search->clear();
    m_names->clearSelection();
    m_listing->clear();
    for (int row = 0; row < m_names->count(); ++row) {
        QListWidgetItem *item = m_names->item(row);
        if (item->data(ItemNumberRole).toInt() == number) {
            m_names->setCurrentItem(item);
            m_names->scrollToItem(item);
            m_showButton->click();
            break;
        }
    }
    setFocus();
}

} // namespace scv
