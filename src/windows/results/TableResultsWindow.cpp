#include "windows/results/TableResultsWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "common/OvertakenWork.h"
#include "files/RecordsChange.h"
#include "results/ResultEntrySteps.h"
#include "session/TournamentSession.h"
#include "windows/common/AccessKeyCaption.h"
#include "windows/common/ItemViewKeys.h"
#include "windows/common/Prompter.h"
#include "windows/results/ResultLists.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QVBoxLayout>

namespace scv {

TableResultsWindow::TableResultsWindow(TournamentSession &session, Prompter &prompter,
                                       const MessageCatalogue &catalogue, QWidget *parent)
    : FormBase(parent), m_session(session), m_prompter(prompter), m_catalogue(catalogue)
{
    setWindowTitle(m_catalogue.language() == MessageCatalogue::Japanese ? m_catalogue.message(637)
                                                                        : QStringLiteral("Entry of Match Results"));
}

std::optional<int> TableResultsWindow::numberIn(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

void TableResultsWindow::beep()
{
    m_prompter.beep();
}

const ResultTables &TableResultsWindow::tables()
{
    return steps().tables();
}

bool TableResultsWindow::isPreviousMode() const
{
    return m_previousRound->isChecked();
}

int TableResultsWindow::entryRound() const
{
    if (!isPreviousMode())
        return m_session.data().roundStatus.currentRound;
    return numberIn(m_roundBox->text()).value_or(0);
}

std::optional<int> TableResultsWindow::typedIndex()
{
    const std::optional<int> number = numberIn(m_tableBox->text());
    if (!number)
        return std::nullopt;
    return tables().indexOf(entryRound(), *number);
}

void TableResultsWindow::buildControls()
{
    const bool japanese = m_catalogue.language() == MessageCatalogue::Japanese;
    const auto caption = [&](const char *english, int message) {
        return captionIn(japanese, m_catalogue.message(message), QString::fromLatin1(english));
    };
    m_outstandingBox = named(new QCheckBox(caption("&Outstanding results", 670), this), "Check1");
    m_outstandingBox->setChecked(true);
    m_counter = named(new QLabel(QStringLiteral("0"), this), "Label10");
    m_heading = named(new QLabel(this), "Label1");
    m_tableList = named(new QListWidget(this), "List1");
    m_nameList = named(new QListWidget(this), "List2");
    ResultLists::setUp(*m_tableList, *m_nameList);
    auto *hint = named(new QLabel(m_catalogue.message(639), this), "Label3");
    m_information = named(new QLabel(this), "Label9");
    m_information->setWordWrap(true);
    m_instruction = named(new QLabel(this), "Label2");
    m_previousRound = named(new QRadioButton(caption("&Previous round", 671), this), "Option2");
    m_roundBox = named(new QLineEdit(this), "Text1");
    m_roundBox->setMaxLength(2);
    m_currentRound = named(new QRadioButton(caption("&Current round", 672), this), "Option1");
    m_currentRound->setChecked(true);
    m_roundLabel = named(new QLabel(this), "Label8");
    auto *tableLabel = named(new QLabel(QStringLiteral("    ") + m_catalogue.message(156), this), "Label4");
    m_tableBox = named(new QLineEdit(this), "Text2");
    m_tableBox->setMaxLength(3);
    auto *searchLabel = named(new QLabel(m_catalogue.message(253), this), "Label5");
    m_searchBox = named(new QLineEdit(this), "Text6");
    m_searchBox->setMaxLength(15);
    m_searchFlag = named(new QCheckBox(caption("Search", 638), this), "Check3");
    m_searchFlag->hide();
    m_dropA = named(new QCheckBox(this), "Check2");
    m_dropB = named(new QCheckBox(this), "Check5");
    m_nameA = named(new QPushButton(this), "Command10");
    m_nameB = named(new QPushButton(this), "Command11");
    m_cancelButton = named(new QPushButton(QStringLiteral("X"), this), "Command13");
    QFont bold = m_cancelButton->font();
    bold.setBold(true);
    m_cancelButton->setFont(bold);
    m_cancelButton->hide();
    m_saveExit = named(new QPushButton(caption("Save and E&xit", 668), this), "Command2");

    m_outstandingBox->setToolTip(m_catalogue.message(1246));
    m_counter->setToolTip(m_catalogue.message(1247));
    m_previousRound->setToolTip(m_catalogue.message(1248));
    m_currentRound->setToolTip(m_catalogue.message(1249));
    m_cancelButton->setToolTip(m_catalogue.message(1257));
    m_saveExit->setToolTip(m_catalogue.message(1255));

    // Lists on the left, the table and its entry on the right.
    auto *root = new QHBoxLayout(this);
    root->addLayout(
        ResultLists::column(m_outstandingBox, m_counter, m_heading, m_tableList, m_nameList, hint, m_information), 3);
    auto *right = new QGridLayout;
    int row = 0;
    right->addWidget(m_previousRound, row, 0, 1, 2);
    right->addWidget(m_roundBox, row++, 2);
    right->addWidget(m_currentRound, row, 0, 1, 2);
    right->addWidget(m_roundLabel, row++, 2);
    right->addWidget(tableLabel, row, 0);
    right->addWidget(m_tableBox, row++, 1);
    right->addWidget(searchLabel, row, 0);
    right->addWidget(m_searchBox, row++, 1, 1, 3);
    right->addWidget(m_instruction, row++, 0, 1, 4);
    right->addWidget(m_dropA, row, 0);
    right->addWidget(m_nameA, row++, 1, 1, 3);
    right->addWidget(m_dropB, row, 0);
    right->addWidget(m_nameB, row++, 1, 1, 3);
    m_entryArea = new QGridLayout;
    right->addLayout(m_entryArea, row++, 0, 1, 4);
    right->addWidget(m_cancelButton, row++, 0);
    right->addWidget(m_saveExit, row++, 0, 1, 4);
    root->addLayout(right, 2);
    setExitButton(m_saveExit);

    connect(m_cancelButton, &QPushButton::clicked, this, [this] { cancelResult(); });
    connect(m_saveExit, &QPushButton::clicked, this, &TableResultsWindow::saveAndExit);
    connect(m_outstandingBox, &QCheckBox::clicked, this, &TableResultsWindow::toggleOutstanding);
    connect(m_currentRound, &QRadioButton::clicked, this, &TableResultsWindow::selectCurrentRound);
    connect(m_previousRound, &QRadioButton::clicked, this, &TableResultsWindow::selectPreviousRound);
    connect(m_roundBox, &QLineEdit::textChanged, this, &TableResultsWindow::roundBoxChanged);
    connect(m_tableBox, &QLineEdit::textChanged, this, &TableResultsWindow::tableBoxChanged);
    connect(m_searchBox, &QLineEdit::textChanged, this, &TableResultsWindow::searchPlayerName);
    connect(m_tableList, &QListWidget::itemDoubleClicked, this, &TableResultsWindow::pickTableFromList);
    returnActsAsDoubleClick(m_tableList);
    connect(m_nameList, &QListWidget::itemDoubleClicked, this, &TableResultsWindow::pickPlayerFromList);
    returnActsAsDoubleClick(m_nameList);
    for (QCheckBox *drop : {m_dropA, m_dropB}) {
        connect(drop, &QCheckBox::clicked, this, [this](bool checked) {
            if (checked)
                m_session.requestUnload({QStringLiteral("frmSpillere")});
        });
    }
}

void TableResultsWindow::showEvent(QShowEvent *event)
{
    m_left = false;
    FormBase::showEvent(event);
    activate();
}

void TableResultsWindow::activate()
{
    if (!isPreviousMode())
        m_roundLabel->setText(QString::number(m_session.data().roundStatus.currentRound));
    fillLists();
    m_tableBox->setFocus();
}

void TableResultsWindow::showRecords()
{
    if (!isPreviousMode())
        m_roundLabel->setText(QString::number(m_session.data().roundStatus.currentRound));
    const int selected = selectedTableIndex();
    fillLists();
    if (selected > 0)
        (void)selectTableLine(selected);
    followTypedTable();
}

void TableResultsWindow::showChange(const RecordsChange &change)
{
    // The lists show the tables of one round with their pairs, results and
    // points, and the entrants' names: a change of those alone shows on the
    // lines it reaches; anything else fills the lists anew.
    const int round = entryRound();
    const std::optional<ResultLists::Reached> reached =
        round < 1 ? std::nullopt : ResultLists::reached(change, tables(), round);
    if (!reached) {
        showRecords();
        return;
    }
    if (reached->tables.isEmpty() && reached->entrants.isEmpty())
        return;
    const auto line = [&](int index, int shown) { return scoreLine(round, index, shown); };
    for (int index : std::as_const(reached->tables))
        ResultLists::showTable(*m_tableList, *m_nameList, tables(), round, index, m_outstandingBox->isChecked(), line);
    for (int entrant : std::as_const(reached->entrants))
        ResultLists::showName(*m_tableList, *m_nameList, tables(), entrant);
    m_counter->setText(QString::number(tables().outstandingCount(round)));
    followTypedTable();
}

void TableResultsWindow::followTypedTable()
{
    QWidget *focused = QApplication::focusWidget();
    const auto keepFocus = [&] {
        if (focused != nullptr && isAncestorOf(focused) && focused->isVisible())
            focused->setFocus();
    };
    if (m_heldPair.isEmpty()) {
        // No pair shown for the table typed: it shows the pair it seats now,
        // unless scores were typed there, which wait for Enter to show the
        // pair first.
        const std::optional<int> index = typedIndex();
        if (!index || !tables().isPaired(entryRound(), *index))
            return;
        if (typedOverShown()) {
            m_unheldOvertaken = true;
            return;
        }
        tableBoxChanged();
        keepFocus();
        return;
    }
    const std::optional<HeldTable::Place> place = heldPairNow();
    if (!place) {
        // What was typed for a pair that no longer plays in the round
        // entered (its round deleted too) stays, with its names, for the
        // next entry, which says so; with nothing typed the table typed
        // shows what it seats now.
        if (typedOverShown()) {
            // Their names as the records hold them now (a renaming beside).
            m_nameA->setText(nameCaption(tables().nameOf(m_entrantA), true));
            m_nameB->setText(nameCaption(tables().nameOf(m_entrantB), false));
            m_heldNames = tables().nameOf(m_entrantA) + QStringLiteral(" - ") + tables().nameOf(m_entrantB);
            return;
        }
        tableBoxChanged();
        keepFocus();
        return;
    }
    followPairTo(m_heldPair.round, place->table, place->swapped);
}

std::optional<HeldTable::Place> TableResultsWindow::heldPairNow() const
{
    if (m_heldPair.isEmpty() || entryRound() != m_heldPair.round)
        return std::nullopt;
    return m_heldPair.placeNow(m_session.data());
}

void TableResultsWindow::holdTypedTable(int round)
{
    // Another earlier round chosen with a table typed: the table stands for
    // that round's table now, and the names show who sits there.
    const std::optional<int> index = typedIndex();
    if (index && m_heldPair.isTakenAt(round, *index))
        return;
    clearPair();
    if (index && tables().isPaired(round, *index))
        showPair(round, *index);
}

QStringList TableResultsWindow::shownBoxes() const
{
    QStringList boxes = scoreTexts();
    boxes << QString::number(m_dropA->isChecked()) << QString::number(m_dropB->isChecked());
    return boxes;
}

void TableResultsWindow::noteShownBoxes()
{
    m_shownBoxes = shownBoxes();
    m_typedOver = false;
    m_shownDropA = m_dropA->isChecked();
    m_shownDropB = m_dropB->isChecked();
}

bool TableResultsWindow::typedOverShown() const
{
    return m_typedOver || shownBoxes() != m_shownBoxes;
}

void TableResultsWindow::releaseHold()
{
    m_heldPair = {};
    m_heldNames.clear();
    m_unheldOvertaken = false;
}

void TableResultsWindow::clearPair()
{
    releaseHold();
    m_entrantA = m_entrantB = 0;
    m_nameA->setText(QString());
    m_nameB->setText(QString());
}

void TableResultsWindow::showPair(int round, int index)
{
    m_entrantA = tables().entrantA(round, index);
    m_entrantB = tables().entrantB(round, index);
    m_nameA->setText(nameCaption(tables().nameOf(m_entrantA), true));
    m_nameB->setText(nameCaption(tables().nameOf(m_entrantB), false));
    m_heldPair = HeldTable::at(m_session.data(), round, index);
    m_heldNames = tables().nameOf(m_entrantA) + QStringLiteral(" - ") + tables().nameOf(m_entrantB);
    m_unheldOvertaken = false;
}

void TableResultsWindow::followPairTo(int round, int index, bool swapped)
{
    // The table box shows the pair's table as numbered now, also when only
    // the start table changed beside it: the number typed under the old one
    // stands for another table now, or for none.
    const QString number = QString::number(index + tables().offsetOf(round));
    if (index != m_heldPair.tableThen || m_tableBox->text().trimmed() != number) {
        {
            const QSignalBlocker block(m_tableBox);
            m_tableBox->setText(number);
        }
        (void)selectTableLine(index);
    } else if (selectedTableIndex() == 0) {
        // The lists filled for another round meanwhile (the pair's round
        // deleted, then paired again) lost the line of the table shown.
        (void)selectTableLine(index);
    }
    if (swapped) {
        // What was typed stays typed on its new side; what the window
        // showed stays shown.
        m_typedOver = typedOverShown();
        swapTypedScores();
        const bool dropA = m_dropA->isChecked();
        setDropsChecked(m_dropB->isChecked(), dropA);
        m_shownBoxes = shownBoxes();
        std::swap(m_shownDropA, m_shownDropB);
    }
    showPair(round, index);
}

TableResultsWindow::HeldPairNow TableResultsWindow::settleHeldPair(int round)
{
    QWidget *focused = QApplication::focusWidget();
    if (m_heldPair.isEmpty()) {
        if (!m_unheldOvertaken || !scoresTyped())
            return {};
        // Typed at a table that seated nobody then, where another window
        // has seated a pair since: nothing is entered before the organiser
        // has seen who plays there.
        m_unheldOvertaken = false;
        const std::optional<int> index = typedIndex();
        if (!index || !tables().isPaired(round, *index))
            return {};
        beep();
        showPair(round, *index);
        (void)selectTableLine(*index);
        if (!isPreviousMode())
            setDropsChecked(showsDropped(round, *index, true), showsDropped(round, *index, false));
        m_shownDropA = m_dropA->isChecked();
        m_shownDropB = m_dropB->isChecked();
        focusAfterPick(true);
        return {true, false};
    }
    if (const std::optional<HeldTable::Place> place = heldPairNow()) {
        const std::optional<int> index = typedIndex();
        if (!index || place->table != *index || place->swapped)
            followPairTo(round, place->table, place->swapped);
        return {false, place->swapped};
    }
    // The pair no longer plays together in the round it was typed for:
    // nothing is entered, and the table typed shows what it seats now.
    beep();
    m_prompter.message(0,
                       OvertakenWork::pairGone(m_heldPair.round, m_heldNames,
                                               m_session.data().currentRound() < m_heldPair.round,
                                               m_catalogue.language() == MessageCatalogue::Japanese),
                       Prompter::Icon::Exclamation);
    fillLists();
    tableBoxChanged();
    if (focused != nullptr && isAncestorOf(focused) && focused->isVisible())
        focused->setFocus();
    return {true, false};
}

void TableResultsWindow::fillLists()
{
    const int round = entryRound();
    const int outstanding = ResultLists::fill(*m_tableList, *m_nameList, tables(), round, m_outstandingBox->isChecked(),
                                              [&](int index, int shown) { return scoreLine(round, index, shown); });
    m_counter->setText(QString::number(outstanding));
}

bool TableResultsWindow::selectTableLine(int index)
{
    for (int row = 0; row < m_tableList->count(); ++row) {
        if (m_tableList->item(row)->data(TableRole).toInt() == index) {
            m_tableList->setCurrentRow(row);
            return true;
        }
    }
    m_tableList->clearSelection();
    m_tableList->setCurrentRow(-1);
    return false;
}

int TableResultsWindow::selectedTableIndex() const
{
    const QList<QListWidgetItem *> selected = m_tableList->selectedItems();
    return selected.isEmpty() ? 0 : selected.first()->data(TableRole).toInt();
}

void TableResultsWindow::clearTableBox()
{
    const QSignalBlocker block(m_tableBox);
    m_tableBox->clear();
    // Emptied by the organiser's choice or after an entry: nothing is held.
    releaseHold();
}

void TableResultsWindow::showDeletion(ResultEntrySteps::Deletion deletion)
{
    // Refused by the disk, the result stands: the window keeps showing it,
    // its table and scores, for another try.
    if (deletion == ResultEntrySteps::Deletion::Refused || deletion == ResultEntrySteps::Deletion::NotSaved)
        return;
    clearTableBox();
    clearScores();
    m_tableList->clearSelection();
    if (deletion == ResultEntrySteps::Deletion::Declined)
        return;
    {
        const QSignalBlocker block(m_roundBox);
        m_roundBox->clear();
    }
    m_nameList->clearSelection();
    setDropsChecked(false, false);
    m_cancelButton->hide();
    fillLists();
    m_tableBox->setFocus();
}

void TableResultsWindow::setDropsChecked(bool a, bool b)
{
    const QSignalBlocker blockA(m_dropA);
    const QSignalBlocker blockB(m_dropB);
    m_dropA->setChecked(a);
    m_dropB->setChecked(b);
}

void TableResultsWindow::endSearch()
{
    m_searching = false;
    m_searchFlag->setChecked(false);
    const QSignalBlocker block(m_searchBox);
    m_searchBox->clear();
}

void TableResultsWindow::refreshAfterEntry(int index)
{
    const int scroll = m_tableList->verticalScrollBar()->value();
    fillLists();
    clearTableBox();
    clearScores();
    setDropsChecked(false, false);
    clearPair();
    m_cancelButton->hide();
    noteShownBoxes();
    if (!m_outstandingBox->isChecked()) {
        m_tableList->verticalScrollBar()->setValue(scroll);
        selectTableLine(index);
    }
    m_tableBox->setFocus();
}

void TableResultsWindow::tableBoxChanged()
{
    // Whatever the table shows, it is what the window filled in.
    const auto noted = qScopeGuard([this] { noteShownBoxes(); });
    clearPair();
    setDropsChecked(false, false);
    clearScores();
    m_cancelButton->hide();
    const QString text = m_tableBox->text();
    if (text.isEmpty() && m_searching) {
        m_tableList->clearSelection();
        m_nameList->clearSelection();
        return;
    }
    const std::optional<int> index = typedIndex();
    if (!index)
        return;
    // A table already entered is not listed among the outstanding ones:
    // the box is unchecked to correct it.
    if (!selectTableLine(*index) && showsListedTablesOnly())
        return;
    const int round = entryRound();
    if (isPreviousMode() && (round < 1 || round > m_session.data().roundStatus.currentRound - 1)) {
        m_roundBox->setFocus();
        return;
    }
    if (!tables().isPaired(round, *index))
        return;
    showPair(round, *index);
    if (!isPreviousMode())
        setDropsChecked(showsDropped(round, *index, true), showsDropped(round, *index, false));
    const bool hasResult = showResult(round, *index);
    m_cancelButton->setVisible(hasResult && !isPreviousMode());
    m_tableBox->setFocus();
}

void TableResultsWindow::selectCurrentRound()
{
    m_previousRound->setAutoFillBackground(false);
    m_currentRound->setChecked(true);
    m_roundLabel->setText(QString::number(m_session.data().roundStatus.currentRound));
    {
        const QSignalBlocker block(m_roundBox);
        m_roundBox->clear();
    }
    clearTableBox();
    clearScores();
    m_nameA->setText(QString());
    m_nameB->setText(QString());
    m_cancelButton->hide();
    setDropsChecked(false, false);
    m_dropA->setEnabled(true);
    m_dropB->setEnabled(true);
    m_dropA->show();
    m_dropB->show();
    fillLists();
    if (m_tableList->count() > 0)
        m_tableList->setCurrentRow(0);
    m_tableBox->setFocus();
}

void TableResultsWindow::selectPreviousRound()
{
    if (m_session.data().roundStatus.currentRound <= 1) {
        m_currentRound->setChecked(true);
        return;
    }
    QPalette red = m_previousRound->palette();
    red.setColor(QPalette::Window, Qt::red);
    m_previousRound->setPalette(red);
    m_previousRound->setAutoFillBackground(true);
    {
        const QSignalBlocker block(m_roundBox);
        m_roundBox->clear();
    }
    clearTableBox();
    clearScores();
    endSearch();
    m_roundLabel->clear();
    m_nameA->setText(QString());
    m_nameB->setText(QString());
    m_cancelButton->hide();
    m_counter->setText(QStringLiteral("0"));
    setDropsChecked(false, false);
    m_dropA->setEnabled(false);
    m_dropB->setEnabled(false);
    m_dropA->setVisible(!m_hideDropsForEarlierRounds);
    m_dropB->setVisible(!m_hideDropsForEarlierRounds);
    m_roundBox->setFocus();
}

void TableResultsWindow::roundBoxChanged()
{
    if (!isPreviousMode()) {
        if (!m_roundBox->text().isEmpty()) {
            const QSignalBlocker block(m_roundBox);
            m_roundBox->clear();
        }
        m_tableBox->setFocus();
        return;
    }
    const std::optional<int> round = numberIn(m_roundBox->text());
    if (round && *round >= std::max(1, firstListedEarlierRound()) &&
        *round <= m_session.data().roundStatus.currentRound - 1) {
        // An earlier round always lists all its tables.
        m_outstandingBox->setChecked(false);
        fillLists();
        holdTypedTable(*round);
        return;
    }
    releaseHold();
    m_tableList->clear();
    m_nameList->clear();
    m_roundBox->setFocus();
}

void TableResultsWindow::toggleOutstanding()
{
    if (isPreviousMode())
        return;
    m_cancelButton->hide();
    endSearch();
    clearTableBox();
    fillLists();
    m_tableList->clearSelection();
    m_nameList->clearSelection();
    m_tableBox->setFocus();
}

void TableResultsWindow::pickTableFromList()
{
    QListWidgetItem *item = m_tableList->currentItem();
    if (item == nullptr)
        return;
    endSearch();
    m_nameList->clearSelection();
    const int round = entryRound();
    m_tableBox->setText(QString::number(item->data(TableRole).toInt() + tables().offsetOf(round)));
    focusAfterPick(true);
}

void TableResultsWindow::pickPlayerFromList()
{
    QListWidgetItem *item = m_nameList->currentItem();
    if (item == nullptr)
        return;
    endSearch();
    m_nameList->clearSelection();
    item->setSelected(true);
    const int index = item->data(TableRole).toInt();
    const int round = entryRound();
    m_tableBox->setText(QString::number(index + tables().offsetOf(round)));
    if (selectTableLine(index))
        m_tableList->scrollToItem(m_tableList->currentItem(), QAbstractItemView::PositionAtTop);
    const bool isA = tables().hasRound(round) && tables().nameOf(tables().entrantA(round, index)) == item->text();
    focusAfterPick(isA);
}

void TableResultsWindow::searchPlayerName()
{
    clearTableBox();
    m_tableList->clearSelection();
    const QString text = m_searchBox->text();
    if (text.isEmpty()) {
        m_nameList->clearSelection();
        m_nameList->scrollToTop();
        m_searching = false;
        m_searchFlag->setChecked(false);
        return;
    }
    m_searching = true;
    m_searchFlag->setChecked(true);
    const int round = entryRound();
    if (const std::optional<int> number = numberIn(text)) {
        if (const std::optional<int> index = tables().tableOf(round, *number)) {
            m_tableBox->setText(QString::number(*index + tables().offsetOf(round)));
            selectTableLine(*index);
        }
        m_searchBox->setFocus();
        return;
    }
    ResultLists::selectNamesStartingWith(*m_nameList, *m_tableList, text);
    m_searchBox->setFocus();
}

bool TableResultsWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // "x" cancels the result shown (when it can) and is never typed.
        if (key->text().compare(QStringLiteral("x"), Qt::CaseInsensitive) == 0) {
            if (m_cancelButton->isVisible())
                m_cancelButton->click();
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress && watched == m_tableBox) {
        clearTableBox();
        clearScores();
        endSearch();
        m_nameA->setText(QString());
        m_nameB->setText(QString());
        m_tableList->clearSelection();
    }
    return FormBase::eventFilter(watched, event);
}

void TableResultsWindow::saveAndExit()
{
    (void)leave(std::nullopt);
}

bool TableResultsWindow::leave(std::optional<int> enteredTable)
{
    if (scoresTyped() && !steps().confirmLeavingUnentered())
        return false;
    clearScores();
    // A save that failed was reported: the window stays for another try.
    if (!steps().leave(enteredTable))
        return false;
    hide();
    m_left = isHidden();
    emit left();
    return true;
}

bool TableResultsWindow::confirmClose()
{
    return !scoresTyped() || steps().confirmLeavingUnentered();
}

void TableResultsWindow::closeEvent(QCloseEvent *event)
{
    // Left already, the window saved its round as it was left, and nothing
    // has been typed into it since: closed by the program (a command that
    // rebuilds the results windows, one that unloads every window), it goes
    // without writing the round again.
    if (m_left) {
        event->accept();
        return;
    }
    if (!m_session.requests().closingTournament && !mayClose()) {
        event->ignore();
        return;
    }
    // Closed by Close Tournament, the window leaves the round to the
    // closing, which saves it with the tables and tells a refusal once, as
    // it asks whether to close anyway. Closed by its close box or by a
    // command that rebuilds the results windows, it saves the round first
    // and goes only once the disk holds it: a refusal, told, keeps the
    // window open as it was, in front with its focus and what it shows.
    if (!property("closedForClosing").toBool() && !steps().leaveByCloseBox()) {
        event->ignore();
        return;
    }
    hide();
    m_left = true;
    emit left();
    event->accept();
}

} // namespace scv
