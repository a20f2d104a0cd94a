#include "windows/results/ResultsEntryWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "common/OvertakenWork.h"
#include "common/PrintLayout.h"
#include "files/MatchResult.h"
#include "files/NameChange.h"
#include "files/RecordsChange.h"
#include "listings/OutstandingTables.h"
#include "ports/Printer.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "windows/common/PrinterPreparation.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"
#include "windows/results/ResultLists.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

namespace scv {

ResultsEntryWindow::ResultsEntryWindow(TournamentSession &session, Prompter &prompter,
                                       const MessageCatalogue &catalogue, QWidget *parent)
    : FormBase(parent), m_session(session), m_prompter(prompter), m_catalogue(catalogue),
      m_flow(session, prompter, catalogue)
{
    setObjectName(QStringLiteral("frmResult"));
    setWindowTitle(QStringLiteral("Entry of Match Results"));
    setMaximumWidth(twips(8490));
    resize(twips(8490), twips(6615));
    buildControls();
    if (m_catalogue.language() == MessageCatalogue::Japanese) {
        // The Japanese captions come from the catalogue, in the form's own
        // font size: the grid gives the two long ones the room they need.
        setWindowTitle(m_catalogue.message(637));
        m_outstandingBox->setText(m_catalogue.message(670));
        m_dropA->setText(m_catalogue.message(1244) + QLatin1Char('1'));
        m_dropB->setText(m_catalogue.message(1244) + QLatin1Char('2'));
        m_hotKeys->setText(m_catalogue.message(1245));
        m_scanner->setText(m_catalogue.message(1542));
        m_currentRound->setText(m_catalogue.message(672));
        m_previousRound->setText(m_catalogue.message(671));
        if (auto *hint = findChild<QLabel *>(QStringLiteral("Label3")))
            hint->setText(m_catalogue.message(639));
        m_enterButton->setText(m_catalogue.message(655));
        m_saveExit->setText(m_catalogue.message(668));
        m_scannerInfo->setText(m_catalogue.message(1541));
    }
    load();
}

ResultsEntryWindow::~ResultsEntryWindow() = default;

std::optional<int> ResultsEntryWindow::numberIn(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || text.trimmed().isEmpty())
        return std::nullopt;
    return value;
}

bool ResultsEntryWindow::isTeamEvent() const
{
    return m_flow.isTeamEvent();
}

bool ResultsEntryWindow::isMatchPoints() const
{
    return m_flow.isMatchPoints();
}

bool ResultsEntryWindow::isPreviousMode() const
{
    return m_previousRound->isChecked();
}

int ResultsEntryWindow::offsetOf(int round) const
{
    return m_flow.tables().offsetOf(round);
}

int ResultsEntryWindow::entryRound() const
{
    if (!isPreviousMode())
        return m_session.data().roundStatus.currentRound;
    return numberIn(m_roundBox->text()).value_or(0);
}

QString ResultsEntryWindow::nameOf(int entrant) const
{
    return m_flow.tables().nameOf(entrant);
}

void ResultsEntryWindow::beep()
{
    m_prompter.beep();
}

void ResultsEntryWindow::load()
{
    m_saveExit->setEnabled(false);
    applyScoringLayout();
    m_hotKeys->setChecked(false);
    updateLegend();
    if (isMatchPoints())
        setDraws(QStringLiteral("0"));
    const TournamentData &d = m_session.data();
    m_roundLabel->setText(QString::number(d.roundStatus.currentRound));
    m_scoreA->clear();
    m_scoreB->clear();
    m_tableList->clearSelection();

    // An interruption leaves the results of the current round only in the
    // journals: read them back and save the tables before anything else.
    m_replayed = m_flow.steps().replayJournals();
    m_cancelResult->hide();
    m_saveExit->setEnabled(true);
}

void ResultsEntryWindow::showEvent(QShowEvent *event)
{
    m_left = false;
    FormBase::showEvent(event);
    activate();
}

void ResultsEntryWindow::activate()
{
    const TournamentHeader &h = m_session.data().header;
    m_roundLabel->setText(QString::number(m_session.data().roundStatus.currentRound));
    if (h.matchPointSystem != 1) {
        m_scanner->setChecked(false);
        m_scanner->hide();
        m_hotKeys->setChecked(false);
        m_hotKeys->hide();
        m_scannerInfo->hide();
        m_doubleLoss->hide();
    }
    if (h.alternateScoring == 1) {
        m_scanner->setChecked(false);
        m_scanner->hide();
        m_scannerInfo->hide();
    }
    updateLegend();
    fillLists();
    updatePotVisibility();
    m_tableBox->setFocus();
}

void ResultsEntryWindow::updateLegend()
{
    const bool shown = m_hotKeys->isChecked() || m_scanner->isChecked();
    for (QLabel *label : m_legend)
        label->setVisible(shown);
}

void ResultsEntryWindow::updatePotVisibility()
{
    m_printOutstanding->setVisible(m_outstandingBox->isChecked() && !isTeamEvent() && !isPreviousMode() &&
                                   m_tableList->count() > 0);
}

void ResultsEntryWindow::printOutstandingTables()
{
    // Printed or not, the next table number (typed or scanned) goes into the
    // table box, and Enter enters it rather than printing again.
    const auto backToTheTableBox = qScopeGuard([this] {
        if (m_tableBox->isVisible())
            m_tableBox->setFocus();
    });
    if (!m_outstandingBox->isChecked() || m_tableList->count() == 0 || isPreviousMode() || !m_printerPreparation)
        return;
    PrinterPreparation *preparation = m_printerPreparation();
    if (!preparation)
        return;
    const ProgramContext &context = m_session.context();
    PrinterPreparation::Options options;
    options.japanese = m_catalogue.language() == MessageCatalogue::Japanese;
    options.japaneseFonts = context.japaneseFonts;
    options.japaneseFixedFont = context.japaneseFixedFont;
    const Result<int> lines = preparation->prepare(options);
    if (!lines)
        return; // no printer, or a dialog cancelled: nothing printed, no message
    QList<int> tables;
    for (int row = 0; row < m_tableList->count(); ++row)
        tables << m_tableList->item(row)->text().trimmed().toInt();
    OutstandingTables::Settings settings;
    settings.versionText = context.versionText;
    settings.tournamentName = m_session.data().header.name;
    settings.round = m_session.data().currentRound();
    settings.dateTimeText = PrintLayout::printedDateTime(QDateTime::currentDateTime(), QLocale());
    settings.linesPerPage = lines.value();
    const Status printed = preparation->printer().printPages({OutstandingTables::page(tables, settings, m_catalogue)});
    if (!printed)
        m_prompter.message(printed.failure().messageNumber, printed.failure().detail, Prompter::Icon::Exclamation);
}

void ResultsEntryWindow::setDraws(const QString &text)
{
    const bool guard = m_settingBoxes;
    m_settingBoxes = true;
    m_draws->setMaxLength(text.size() > 1 ? 2 : 1);
    m_draws->setText(text);
    m_settingBoxes = guard;
}

void ResultsEntryWindow::fillLists()
{
    const TournamentData &d = m_session.data();
    const int round = entryRound();
    m_outstanding =
        ResultLists::fill(*m_tableList, *m_nameList, m_flow.tables(), round, m_outstandingBox->isChecked(),
                          [&](int index, int shown) { return MatchResult::scoreLine(d, round, index, shown); });
    m_counter->setText(QString::number(m_outstanding));
}

void ResultsEntryWindow::showRecords()
{
    const int currentRound = m_session.data().roundStatus.currentRound;
    if (!isPreviousMode())
        m_roundLabel->setText(QString::number(currentRound));
    // An earlier round lists its tables only while the round box names one.
    const std::optional<int> round = numberIn(m_roundBox->text());
    if (isPreviousMode() && (!round || *round < 1 || *round >= currentRound))
        return;
    QListWidgetItem *current = m_tableList->currentItem();
    const int selected = current != nullptr && current->isSelected() ? current->data(TableRole).toInt() : 0;
    fillLists();
    for (int row = 0; row < m_tableList->count() && selected > 0; ++row) {
        if (m_tableList->item(row)->data(TableRole).toInt() == selected)
            m_tableList->setCurrentRow(row);
    }
    updatePotVisibility();
    followHeldPair();
}

void ResultsEntryWindow::followHeldPair()
{
    if (m_heldPair.isEmpty()) {
        // Scores typed at a table that seated nobody when it was typed:
        // another window may have seated a pair there since, which the
        // organiser has not seen.
        if (scoresTyped() && typedForHeldPair())
            m_unheldOvertaken = true;
        return;
    }
    const std::optional<HeldTable::Place> place = heldPairNow();
    if (!place) {
        // What was typed stays with the pair it was typed for, whose names
        // the buttons go on showing, until the organiser types another table
        // or Enter says that the pair no longer plays (also when its round
        // was deleted: it may be paired again). With nothing typed the
        // table typed shows what it seats now.
        if (typedForHeldPair()) {
            // Their names as the records hold them now (a renaming beside).
            m_nameA->setText(nameOf(m_entrantA).left(20));
            m_nameB->setText(nameOf(m_entrantB).left(20));
            m_heldNames = nameOf(m_entrantA) + QStringLiteral(" - ") + nameOf(m_entrantB);
            return;
        }
        QWidget *focused = QApplication::focusWidget();
        showTableMatch();
        if (focused != nullptr && isAncestorOf(focused) && focused->isVisible())
            focused->setFocus();
        return;
    }
    moveToHeldPlace(*place);
}

std::optional<HeldTable::Place> ResultsEntryWindow::heldPairNow() const
{
    // A pair held for another round than the one entered now (its round
    // deleted, the window moved on) plays nowhere the entry can reach.
    if (m_heldPair.isEmpty() || entryRound() != m_heldPair.round)
        return std::nullopt;
    return m_heldPair.placeNow(m_session.data());
}

bool ResultsEntryWindow::typedForHeldPair() const
{
    return m_typedOver || entryBoxes() != m_shownBoxes;
}

QStringList ResultsEntryWindow::entryBoxes() const
{
    return {m_scoreA->text(), m_scoreB->text(), m_draws->text(), QString::number(m_dropA->isChecked()),
            QString::number(m_dropB->isChecked())};
}

void ResultsEntryWindow::noteShownBoxes()
{
    m_shownBoxes = entryBoxes();
    m_typedOver = false;
}

void ResultsEntryWindow::moveToHeldPlace(const HeldTable::Place &place)
{
    const int round = m_heldPair.round;
    if (place.table != m_heldPair.tableThen) {
        const bool guard = m_settingBoxes;
        m_settingBoxes = true;
        m_tableBox->setText(QString::number(place.table + offsetOf(round)));
        m_settingBoxes = guard;
        for (int row = 0; row < m_tableList->count(); ++row) {
            if (m_tableList->item(row)->data(TableRole).toInt() == place.table)
                m_tableList->setCurrentRow(row);
        }
    }
    // The pair is held anew as it sits now, so that its sides are turned
    // once for each move, whether followed now or at Enter. What was typed
    // stays typed on its new side; what the window showed stays shown.
    if (place.swapped) {
        m_typedOver = typedForHeldPair();
        swapTypedSides();
        m_shownBoxes = entryBoxes();
    }
    // The names are shown anew wherever the pair sits: a player renamed
    // beside the window shows by his name now.
    showNames(round, place.table);
}

bool ResultsEntryWindow::settleHeldPair(int round)
{
    const auto keepFocus = [this](QWidget *focused) {
        if (focused != nullptr && isAncestorOf(focused) && focused->isVisible())
            focused->setFocus();
    };
    if (m_heldPair.isEmpty()) {
        if (!m_unheldOvertaken || !scoresTyped())
            return true;
        // Typed at a table that seated nobody then, where another window
        // has seated a pair since: nothing is entered before the organiser
        // has seen who plays there.
        m_unheldOvertaken = false;
        const int index = typedIndexIn(round);
        if (index <= 0 || !m_flow.tables().isPaired(round, index))
            return true;
        beep();
        showNames(round, index);
        m_scoreA->setFocus();
        return false;
    }
    if (const std::optional<HeldTable::Place> place = heldPairNow()) {
        moveToHeldPlace(*place);
        return true;
    }
    QWidget *focused = QApplication::focusWidget();
    if (!scoresTyped() && !typedForHeldPair()) {
        // Nothing typed to enter: Enter shows the table typed as it stands.
        showTableMatch();
        m_scoreA->setFocus();
        return false;
    }
    // The pair no longer plays together in the round it was typed for:
    // nothing is entered, and the table typed shows what it seats now.
    beep();
    m_prompter.message(
        0, OvertakenWork::pairGone(m_heldPair.round, m_heldNames, m_catalogue.language() == MessageCatalogue::Japanese),
        Prompter::Icon::Exclamation);
    fillLists();
    updatePotVisibility();
    showTableMatch();
    keepFocus(focused);
    return false;
}

void ResultsEntryWindow::holdTypedTable(int round)
{
    // Another earlier round chosen with a table typed: the table stands for
    // that round's table now, and the names show who sits there.
    const int index = typedIndexIn(round);
    if (m_heldPair.isTakenAt(round, index))
        return;
    clearPair();
    if (index > 0 && m_flow.tables().isPaired(round, index))
        showNames(round, index);
}

int ResultsEntryWindow::typedIndexIn(int round) const
{
    const std::optional<int> typed = numberIn(m_tableBox->text());
    return typed ? m_flow.tables().indexOf(round, *typed).value_or(0) : 0;
}

void ResultsEntryWindow::releaseHold()
{
    m_heldPair = {};
    m_heldNames.clear();
    m_unheldOvertaken = false;
}

void ResultsEntryWindow::clearPair()
{
    releaseHold();
    m_entrantA = m_entrantB = 0;
    m_nameA->setText(QString());
    m_nameB->setText(QString());
}

void ResultsEntryWindow::holdPair(int round, int index)
{
    m_heldPair = HeldTable::at(m_session.data(), round, index);
    m_heldNames = nameOf(m_flow.tables().entrantA(round, index)) + QStringLiteral(" - ") +
                  nameOf(m_flow.tables().entrantB(round, index));
    m_unheldOvertaken = false;
}

void ResultsEntryWindow::swapTypedSides()
{
    const bool guard = m_settingBoxes;
    m_settingBoxes = true;
    const QString a = m_scoreA->text();
    m_scoreA->setText(m_scoreB->text());
    m_scoreB->setText(a);
    m_settingBoxes = guard;
    const QSignalBlocker blockA(m_dropA);
    const QSignalBlocker blockB(m_dropB);
    const bool dropA = m_dropA->isChecked();
    m_dropA->setChecked(m_dropB->isChecked());
    m_dropB->setChecked(dropA);
}

void ResultsEntryWindow::clearEntryBoxes()
{
    const bool guard = m_settingBoxes;
    m_settingBoxes = true;
    m_scoreA->clear();
    m_scoreB->clear();
    if (isMatchPoints())
        setDraws(QStringLiteral("0"));
    m_settingBoxes = guard;
}

void ResultsEntryWindow::endSearch()
{
    m_searching = false;
    const QSignalBlocker block(m_searchBox);
    m_searchBox->clear();
}

void ResultsEntryWindow::showNames(int round, int index)
{
    m_entrantA = m_flow.tables().entrantA(round, index);
    m_entrantB = m_flow.tables().entrantB(round, index);
    m_nameA->setText(nameOf(m_entrantA).left(20));
    m_nameB->setText(nameOf(m_entrantB).left(20));
    holdPair(round, index);
}

void ResultsEntryWindow::showTableMatch()
{
    if (m_settingBoxes)
        return;
    // Whatever the table shows, it is what the window filled in.
    const auto noted = qScopeGuard([this] { noteShownBoxes(); });
    clearPair();
    {
        const QSignalBlocker blockA(m_dropA);
        const QSignalBlocker blockB(m_dropB);
        m_dropA->setChecked(false);
        m_dropB->setChecked(false);
    }
    const bool guard = m_settingBoxes;
    m_settingBoxes = true;
    m_scoreA->clear();
    m_scoreB->clear();
    m_settingBoxes = guard;
    if (isMatchPoints()) {
        if (m_scanner->isChecked())
            return;
        setDraws(QStringLiteral("0"));
    }
    const QString text = m_tableBox->text();
    if (text.isEmpty() && m_searching) {
        m_tableList->clearSelection();
        m_nameList->clearSelection();
        return;
    }
    const std::optional<int> number = numberIn(text);
    if (!number)
        return;
    const ResultTables &tables = m_flow.tables();
    const int round = entryRound();
    const std::optional<int> index = tables.indexOf(round, *number);
    if (!index)
        return;
    if (isPreviousMode()) {
        m_cancelResult->hide();
        if (round < 1 || round > m_session.data().roundStatus.currentRound - 1) {
            m_roundBox->setFocus();
            return;
        }
    }
    if (!tables.isPaired(round, *index))
        return;
    showNames(round, *index);
    if (!isTeamEvent() || !isPreviousMode()) {
        const QSignalBlocker blockA(m_dropA);
        const QSignalBlocker blockB(m_dropB);
        m_dropA->setChecked(tables.statusOf(m_entrantA) == round);
        m_dropB->setChecked(tables.statusOf(m_entrantB) == round);
    }
    m_settingBoxes = true;
    const std::optional<ResultsEntryFlow::CodeScores> shown = m_flow.shownResult(round, *index);
    if (!shown) {
        m_cancelResult->hide();
        m_scoreA->clear();
        m_scoreB->clear();
        if (isMatchPoints())
            setDraws(QStringLiteral("0"));
    } else {
        if (!isPreviousMode())
            m_cancelResult->show();
        m_scoreA->setText(QString::number(shown->a));
        m_scoreB->setText(QString::number(shown->b));
        if (isMatchPoints())
            setDraws(QString::number(shown->drawn));
    }
    m_settingBoxes = guard;
    m_tableBox->setFocus();
}

void ResultsEntryWindow::showChange(const RecordsChange &given)
{
    // The window shows nothing of the tournament's name.
    const RecordsChange change = withoutNameChange(given, m_session.data());
    // The lists show the tables of one round with their pairs, results and
    // points, and the entrants' names: a change of those alone shows on the
    // lines it reaches; anything else fills the lists anew.
    const std::optional<int> typed = numberIn(m_roundBox->text());
    const int currentRound = m_session.data().roundStatus.currentRound;
    const int round = entryRound();
    const ResultTables &tables = m_flow.tables();
    const std::optional<ResultLists::Reached> reached = ResultLists::reached(change, tables, round);
    if (!reached) {
        showRecords();
        return;
    }
    if (isPreviousMode() && (!typed || *typed < 1 || *typed >= currentRound))
        return;
    if (reached->tables.isEmpty() && reached->entrants.isEmpty())
        return;
    const TournamentData &d = m_session.data();
    const auto scoreLine = [&](int index, int shown) { return MatchResult::scoreLine(d, round, index, shown); };
    for (int index : std::as_const(reached->tables))
        ResultLists::showTable(*m_tableList, *m_nameList, tables, round, index, m_outstandingBox->isChecked(),
                               scoreLine);
    for (int entrant : std::as_const(reached->entrants))
        ResultLists::showName(*m_tableList, *m_nameList, tables, entrant);
    m_outstanding = m_outstandingBox->isChecked() ? m_tableList->count() : tables.outstandingCount(round);
    m_counter->setText(QString::number(m_outstanding));
    updatePotVisibility();
    followHeldPair();
}

void ResultsEntryWindow::enterMatchResult()
{
    const bool matchPoints = isMatchPoints();
    const bool previous = isPreviousMode();

    // A second Enter after a refused result starts the table afresh. Checked
    // before the lone-seven test, which would otherwise refuse the same
    // boxes again and never let the table be cleared.
    if (m_warning->isVisible()) {
        m_warning->hide();
        clearEntryBoxes();
        m_scoreA->setFocus();
        return;
    }
    if (m_flow.refuseLoneSeven(m_scoreA->text(), m_scoreB->text())) {
        m_warning->show();
        return;
    }
    // With the scanner on, Enter decodes the slip first.
    if (matchPoints && m_scanner->isChecked()) {
        if (!m_scanDecoded) {
            m_decode->click();
            return;
        }
        m_scanDecoded = false;
    }
    const int round = entryRound();
    if (m_searching)
        endSearch();
    if (previous && !numberIn(m_roundBox->text())) {
        m_roundBox->setFocus();
        return;
    }
    // What was typed is for the pair shown, wherever it plays now.
    if (!settleHeldPair(round))
        return;
    const ResultsEntryFlow::Location location = m_flow.locate(round, previous, numberIn(m_tableBox->text()));
    if (location.kind != ResultsEntryFlow::Location::Table) {
        (location.kind == ResultsEntryFlow::Location::BadRound ? m_roundBox : m_tableBox)->setFocus();
        return;
    }
    const int index = location.index;
    if (matchPoints && !numberIn(m_draws->text()))
        setDraws(QStringLiteral("0"));
    // Enter after the table number only shows the pairing.
    if (m_scoreA->text().isEmpty() && m_scoreB->text().isEmpty()) {
        if (!previous || m_hotKeys->isChecked())
            showNames(round, index);
        m_scoreA->setFocus();
        return;
    }
    const std::optional<int> a = numberIn(m_scoreA->text());
    if (!a) {
        m_scoreA->setFocus();
        return;
    }
    const std::optional<int> b = numberIn(m_scoreB->text());
    if (!b) {
        m_scoreB->setFocus();
        return;
    }
    ResultsEntryFlow::Entry entry;
    entry.round = round;
    entry.previousRound = previous;
    entry.roundText = m_roundBox->text();
    entry.index = index;
    entry.a = *a;
    entry.b = *b;
    entry.drawn = matchPoints ? numberIn(m_draws->text()).value_or(0) : 0;
    entry.dropA = m_dropA->isChecked();
    entry.dropB = m_dropB->isChecked();
    entry.scanner = m_scanner->isChecked();
    entry.outstandingOnly = m_outstandingBox->isChecked();
    const ResultsEntryFlow::Outcome outcome = m_flow.enterResult(entry);
    switch (outcome.kind) {
    case ResultsEntryFlow::Outcome::FocusFirstScore:
        m_scoreA->setFocus();
        return;
    case ResultsEntryFlow::Outcome::FocusSecondScore:
        m_scoreB->setFocus();
        return;
    case ResultsEntryFlow::Outcome::Warning:
        m_warning->show();
        return;
    case ResultsEntryFlow::Outcome::InvalidTable:
        (previous ? m_roundBox : m_tableBox)->setFocus();
        return;
    case ResultsEntryFlow::Outcome::Declined:
        clearAfterEntry();
        return;
    case ResultsEntryFlow::Outcome::NotStored:
        // The table stays outstanding, its scores in the boxes and the focus
        // where Enter was pressed, for another try.
        return;
    case ResultsEntryFlow::Outcome::EnteredAtOpening:
        // Told: the next opening completes its save, whose files hold the
        // result; nothing can be entered before then, so the boxes empty.
        clearAfterEntry();
        return;
    case ResultsEntryFlow::Outcome::Stored:
        break;
    }
    showStoredResult(entry, outcome.replaced);
    // The last outstanding result closes the window by itself, as Save and
    // Exit does. When the round cannot be saved the result stays entered (its
    // journal holds it) and the window stays for the next try.
    if (outcome.leaveWindow) {
        m_tableBox->clear();
        clearEntryBoxes();
        if (!leave(isTeamEvent() ? index : index + offsetOf(round)))
            clearAfterEntry();
        return;
    }
    if (!m_outstandingBox->isChecked() && m_tableList->count() > 0 &&
        (m_hotKeys->isChecked() || m_scanner->isChecked()) && !previous) {
        for (int row = 0; row < m_tableList->count(); ++row) {
            if (m_tableList->item(row)->data(TableRole).toInt() == index) {
                m_tableList->setCurrentRow(row);
                m_tableList->scrollToItem(m_tableList->item(row), QAbstractItemView::PositionAtTop);
            }
        }
    }
    clearAfterEntry();
}

void ResultsEntryWindow::showStoredResult(const ResultsEntryFlow::Entry &entry, bool replaced)
{
    const int index = entry.index;
    m_outstanding += (replaced ? 1 : 0) - 1;
    if (!entry.previousRound && m_outstandingBox->isChecked()) {
        for (int row = m_tableList->count() - 1; row >= 0; --row) {
            if (m_tableList->item(row)->data(TableRole).toInt() == index)
                delete m_tableList->takeItem(row);
        }
        for (int row = m_nameList->count() - 1; row >= 0; --row) {
            if (m_nameList->item(row)->data(TableRole).toInt() == index)
                delete m_nameList->takeItem(row);
        }
    } else {
        const QString line =
            MatchResult::scoreLine(m_session.data(), entry.round, index, index + offsetOf(entry.round));
        for (int row = 0; row < m_tableList->count(); ++row) {
            if (m_tableList->item(row)->data(TableRole).toInt() == index)
                m_tableList->item(row)->setText(line);
        }
    }
    m_counter->setText(QString::number(std::max(0, m_outstanding)));
}

void ResultsEntryWindow::clearAfterEntry()
{
    m_nameA->setText(QString());
    m_nameB->setText(QString());
    releaseHold();
    if (!isPreviousMode()) {
        const QSignalBlocker block(m_roundBox);
        m_roundBox->clear();
    }
    {
        const QSignalBlocker block(m_tableBox);
        m_tableBox->clear();
    }
    clearEntryBoxes();
    m_draws->setMaxLength(1);
    m_nameList->clearSelection();
    // Drops were saved when the result was stored.
    {
        const QSignalBlocker blockA(m_dropA);
        const QSignalBlocker blockB(m_dropB);
        m_dropA->setChecked(false);
        m_dropB->setChecked(false);
    }
    noteShownBoxes();
    m_tableBox->setFocus();
}

void ResultsEntryWindow::cancelMatchResult()
{
    const auto clearBoxes = [this] {
        const QSignalBlocker block(m_tableBox);
        m_tableBox->clear();
        clearEntryBoxes();
        releaseHold();
    };
    const ResultsEntryFlow::Deletion deletion =
        m_flow.deleteResult(numberIn(m_tableBox->text()).value_or(0), isPreviousMode());
    // Refused by the disk, the result stands: the window keeps showing it,
    // its table and scores, for another try.
    if (deletion.kind == ResultsEntryFlow::Deletion::Refused || deletion.kind == ResultsEntryFlow::Deletion::NotSaved)
        return;
    if (deletion.kind == ResultsEntryFlow::Deletion::Declined) {
        clearBoxes();
        m_tableList->clearSelection();
        return;
    }
    if (deletion.dropUndoneA)
        m_dropA->setChecked(false);
    if (deletion.dropUndoneB)
        m_dropB->setChecked(false);
    {
        const QSignalBlocker block(m_roundBox);
        m_roundBox->clear();
    }
    clearBoxes();
    m_nameList->clearSelection();
    m_cancelResult->hide();
    fillLists();
    m_tableBox->setFocus();
}

void ResultsEntryWindow::toggleOutstanding()
{
    m_cancelResult->hide();
    endSearch();
    fillLists();
    m_tableList->clearSelection();
    m_nameList->clearSelection();
    updatePotVisibility();
    m_tableBox->setFocus();
}

void ResultsEntryWindow::selectCurrentRound()
{
    m_previousRound->setAutoFillBackground(false);
    m_currentRound->setChecked(true);
    m_roundLabel->setText(QString::number(m_session.data().roundStatus.currentRound));
    {
        const QSignalBlocker blockRound(m_roundBox);
        const QSignalBlocker blockTable(m_tableBox);
        m_roundBox->clear();
        m_tableBox->clear();
    }
    clearEntryBoxes();
    releaseHold();
    m_nameA->setText(QString());
    m_nameB->setText(QString());
    m_cancelResult->hide();
    if (m_session.data().roundStatus.nationalTeamFormat != 1) {
        m_dropA->setChecked(false);
        m_dropB->setChecked(false);
        m_dropA->show();
        m_dropB->show();
    }
    fillLists();
    if (m_tableList->count() > 0)
        m_tableList->setCurrentRow(0);
    updatePotVisibility();
    m_tableBox->setFocus();
}

void ResultsEntryWindow::selectPreviousRound()
{
    if (m_session.data().roundStatus.currentRound <= 1) {
        m_currentRound->setChecked(true);
        return;
    }
    leaveScannerMode();
    QPalette red = m_previousRound->palette();
    red.setColor(QPalette::Window, Qt::red);
    m_previousRound->setPalette(red);
    m_previousRound->setAutoFillBackground(true);
    m_printOutstanding->hide();
    m_cancelResult->hide();
    {
        const QSignalBlocker blockRound(m_roundBox);
        const QSignalBlocker blockTable(m_tableBox);
        m_roundBox->clear();
        m_tableBox->clear();
    }
    clearEntryBoxes();
    releaseHold();
    endSearch();
    m_roundLabel->clear();
    m_nameA->setText(QString());
    m_nameB->setText(QString());
    m_counter->setText(QStringLiteral("0"));
    m_dropA->setChecked(false);
    m_dropB->setChecked(false);
    m_dropA->hide();
    m_dropB->hide();
    m_roundBox->setFocus();
}

void ResultsEntryWindow::roundBoxChanged()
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
    if (round && *round >= 1 && *round <= m_session.data().roundStatus.currentRound - 1) {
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

void ResultsEntryWindow::pickTableFromList()
{
    QListWidgetItem *item = m_tableList->currentItem();
    if (item == nullptr)
        return;
    endSearch();
    leaveScannerMode();
    m_nameList->clearSelection();
    const int round =
        isPreviousMode() ? numberIn(m_roundBox->text()).value_or(0) : m_session.data().roundStatus.currentRound;
    m_tableBox->setText(QString::number(item->data(TableRole).toInt() + offsetOf(round)));
    m_scoreA->setFocus();
}

void ResultsEntryWindow::pickPlayerFromList()
{
    QListWidgetItem *item = m_nameList->currentItem();
    if (item == nullptr)
        return;
    endSearch();
    leaveScannerMode();
    m_nameList->clearSelection();
    item->setSelected(true);
    const int index = item->data(TableRole).toInt();
    for (int row = 0; row < m_tableList->count(); ++row) {
        if (m_tableList->item(row)->data(TableRole).toInt() == index) {
            m_tableList->setCurrentRow(row);
            m_tableList->scrollToItem(m_tableList->item(row), QAbstractItemView::PositionAtTop);
        }
    }
    const int round = entryRound();
    m_tableBox->setText(QString::number(index + offsetOf(round)));
    const ResultTables &tables = m_flow.tables();
    const bool isA = tables.hasRound(round) && nameOf(tables.entrantA(round, index)) == item->text();
    (isA || m_hotKeys->isChecked() ? m_scoreA : m_scoreB)->setFocus();
}

void ResultsEntryWindow::searchPlayerName()
{
    {
        const QSignalBlocker block(m_tableBox);
        m_tableBox->clear();
    }
    releaseHold();
    m_tableList->clearSelection();
    const QString text = m_searchBox->text();
    if (text.isEmpty()) {
        m_nameList->clearSelection();
        m_nameList->scrollToTop();
        m_searching = false;
        return;
    }
    m_searching = true;
    const int round = entryRound();
    if (const std::optional<int> number = numberIn(text)) {
        if (!m_flow.tables().hasRound(round))
            return;
        if (const std::optional<int> index = m_flow.tables().tableOf(round, *number)) {
            const QSignalBlocker block(m_tableBox);
            m_tableBox->setText(QString::number(*index + offsetOf(round)));
            // What is typed next is for the pair the number found.
            holdPair(round, *index);
            noteShownBoxes();
        }
        m_searchBox->setFocus();
        return;
    }
    ResultLists::selectNamesStartingWith(*m_nameList, *m_tableList, text);
    m_searchBox->setFocus();
}

bool ResultsEntryWindow::scoresTyped() const
{
    return numberIn(m_scoreA->text()).has_value() || numberIn(m_scoreB->text()).has_value();
}

void ResultsEntryWindow::saveAndExit()
{
    (void)leave(std::nullopt);
}

bool ResultsEntryWindow::leave(std::optional<int> enteredTable)
{
    m_warning->hide();
    if (scoresTyped() && !m_flow.steps().confirmLeavingUnentered())
        return false;
    clearEntryBoxes();
    m_draws->clear();
    if (m_writeInfo)
        m_writeInfo(QString());
    // A save that failed was reported: the window stays for another try.
    if (!m_flow.steps().leave(enteredTable))
        return false;
    hide();
    m_left = isHidden();
    emit left();
    return true;
}

bool ResultsEntryWindow::confirmClose()
{
    return !scoresTyped() || m_flow.steps().confirmLeavingUnentered();
}

void ResultsEntryWindow::closeEvent(QCloseEvent *event)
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
    if (!property("closedForClosing").toBool() && !m_flow.steps().leaveByCloseBox()) {
        event->ignore();
        return;
    }
    if (m_writeInfo)
        m_writeInfo(QString());
    hide();
    m_left = true;
    emit left();
    event->accept();
}

} // namespace scv
