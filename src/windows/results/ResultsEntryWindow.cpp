#include "windows/results/ResultsEntryWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "results/MatchResult.h"
#include "results/ResultJournal.h"
#include "results/ScannerCode.h"
#include "session/ProgramContext.h"
#include "session/RoundBookkeeping.h"
#include "session/TournamentSession.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcResultsEntry, "scv.results.entry")

namespace scv {

namespace {

constexpr int TableRole = Qt::UserRole;

std::optional<int> numberIn(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || text.trimmed().isEmpty())
        return std::nullopt;
    return value;
}

// The result-code table: the button of each digit.
const char *const ButtonNames[9] = {nullptr,    "Command3", "Command4", "Command7", "Command8",
                                    "Command5", "Command9", "Command6", "Command12"};

// Pairs of points that games won 3, drawn 1, lost 0 can give in at most three games.
bool validGamePointPair(int d, int a)
{
    static const int pairs[][2] = {{0, 0}, {0, 3}, {0, 6}, {0, 9}, {1, 1}, {1, 4}, {1, 7}, {2, 2}, {2, 5}, {3, 0},
                                   {3, 3}, {3, 6}, {4, 1}, {4, 4}, {5, 2}, {6, 0}, {6, 3}, {7, 1}, {9, 0}};
    for (const auto &p : pairs) {
        if (p[0] == d && p[1] == a)
            return true;
    }
    return false;
}

} // namespace

ResultsEntryWindow::ResultsEntryWindow(TournamentSession &session, Prompter &prompter,
                                       const MessageCatalogue &catalogue, QWidget *parent)
    : FormBase(parent), m_session(session), m_prompter(prompter), m_catalogue(catalogue)
{
    setObjectName(QStringLiteral("frmResult"));
    setWindowTitle(QStringLiteral("Entry of Match Results"));
    setMaximumWidth(twips(8490));
    resize(twips(8490), twips(6615));
    buildControls();
    load();
}

ResultsEntryWindow::~ResultsEntryWindow() = default;

void ResultsEntryWindow::buildControls()
{
    const auto make = [this](auto *widget, const char *name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    m_outstandingBox = make(new QCheckBox(QStringLiteral("&Outstanding results"), this), "Check1");
    m_outstandingBox->setChecked(true);
    m_counter = make(new QLabel(QStringLiteral("0"), this), "Label10");
    m_heading = make(new QLabel(this), "Label1");
    m_tableList = make(new QListWidget(this), "List1");
    m_nameList = make(new QListWidget(this), "List2");
    m_nameList->setSortingEnabled(true);
    m_nameList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::Monospace);
    fixed.setPointSizeF(8.25);
    m_tableList->setFont(fixed);
    m_nameList->setFont(fixed);
    auto *hint = make(new QLabel(QStringLiteral(" DblClick to select  "), this), "Label3");
    m_information = make(new QLabel(this), "Label9");
    m_scannerInfo = make(new QPushButton(QStringLiteral("Scanner &Info"), this), "Command14");
    m_previousRound = make(new QRadioButton(QStringLiteral("&Previous round"), this), "Option2");
    m_roundBox = make(new QLineEdit(this), "Text1");
    m_roundBox->setMaxLength(2);
    m_currentRound = make(new QRadioButton(QStringLiteral("&Current round"), this), "Option1");
    m_currentRound->setChecked(true);
    m_roundLabel = make(new QLabel(this), "Label8");
    m_tableLabel = make(new QLabel(this), "Label4");
    m_tableBox = make(new QLineEdit(this), "Text2");
    m_tableBox->setMaxLength(3);
    m_scanner = make(new QCheckBox(QStringLiteral("Use &Scanner"), this), "Check6");
    auto *searchLabel = make(new QLabel(m_catalogue.message(253), this), "Label5");
    m_searchBox = make(new QLineEdit(this), "Text6");
    m_searchBox->setMaxLength(15);
    m_dropA = make(new QCheckBox(QStringLiteral("Drop&1"), this), "Check2");
    m_dropB = make(new QCheckBox(QStringLiteral("Drop&2"), this), "Check5");
    m_nameA = make(new QPushButton(this), "Command10");
    m_nameB = make(new QPushButton(this), "Command11");
    m_scoreA = make(new QLineEdit(this), "Text3");
    m_scoreB = make(new QLineEdit(this), "Text4");
    m_draws = make(new QLineEdit(this), "Text5");
    m_draws->setMaxLength(1);
    m_drawsLabel = make(new QLabel(QStringLiteral("D"), this), "Label2");
    m_warning = make(new QLabel(QStringLiteral("!"), this), "Pic8");
    m_warning->hide();
    m_enterButton = make(new QPushButton(QStringLiteral("Enter"), this), "Command1");
    for (int digit = 1; digit <= 8; ++digit)
        m_resultButtons[digit] = make(new QPushButton(this), ButtonNames[digit]);
    const char *legendNames[4] = {"Label6", "Label7", "Label11", "Label12"};
    for (int i = 0; i < 4; ++i) {
        m_legend[i] = make(new QLabel(QStringLiteral("%1\n%2").arg(i + 1).arg(i + 5), this), legendNames[i]);
        m_legend[i]->hide();
    }
    m_hotKeys = make(new QCheckBox(QStringLiteral("Keyboard &Hot Keys"), this), "Check4");
    m_doubleLoss = make(new QPushButton(QStringLiteral("D&L"), this), "Command16");
    m_doubleLoss->setToolTip(QStringLiteral("Double Loss"));
    m_cancelResult = make(new QPushButton(QStringLiteral("X"), this), "Command13");
    QFont bold = m_cancelResult->font();
    bold.setBold(true);
    m_cancelResult->setFont(bold);
    m_printOutstanding = make(new QPushButton(QStringLiteral("&PoT"), this), "Command17");
    m_saveExit = make(new QPushButton(QStringLiteral("  Save and E&xit"), this), "Command2");
    m_decode = make(new QPushButton(QStringLiteral("S"), this), "Command15");
    m_decode->hide();

    // Tool tips.
    m_outstandingBox->setToolTip(m_catalogue.message(1246));
    m_counter->setToolTip(m_catalogue.message(1247));
    m_previousRound->setToolTip(m_catalogue.message(1248));
    m_currentRound->setToolTip(m_catalogue.message(1249));
    m_scanner->setToolTip(m_catalogue.message(384));
    m_dropA->setToolTip(m_catalogue.message(1251));
    m_dropB->setToolTip(m_catalogue.message(1251));
    m_nameA->setToolTip(m_catalogue.message(1252));
    m_nameB->setToolTip(m_catalogue.message(1252));
    m_scoreA->setToolTip(m_catalogue.message(1253));
    m_scoreB->setToolTip(m_catalogue.message(1253));
    m_draws->setToolTip(m_catalogue.message(1256));
    m_drawsLabel->setToolTip(m_catalogue.message(1708));
    m_enterButton->setToolTip(m_catalogue.message(1254));
    m_hotKeys->setToolTip(m_catalogue.message(1258));
    m_cancelResult->setToolTip(m_catalogue.message(1257));
    m_printOutstanding->setToolTip(m_catalogue.message(1691));
    m_saveExit->setToolTip(m_catalogue.message(1255));

    // Arrangement: lists on the left, the entry controls on the right.
    auto *root = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    auto *top = new QHBoxLayout;
    top->addWidget(m_outstandingBox);
    top->addWidget(m_counter);
    left->addLayout(top);
    left->addWidget(m_heading);
    auto *lists = new QHBoxLayout;
    lists->addWidget(m_tableList);
    lists->addWidget(m_nameList);
    left->addLayout(lists);
    left->addWidget(hint);
    left->addWidget(m_information);
    root->addLayout(left, 3);
    auto *right = new QGridLayout;
    int row = 0;
    right->addWidget(m_scannerInfo, row++, 0, 1, 4);
    right->addWidget(m_previousRound, row, 0, 1, 2);
    right->addWidget(m_roundBox, row++, 2);
    right->addWidget(m_currentRound, row, 0, 1, 2);
    right->addWidget(m_roundLabel, row++, 2);
    right->addWidget(m_tableLabel, row, 0);
    right->addWidget(m_tableBox, row, 1);
    right->addWidget(m_scanner, row++, 2, 1, 2);
    right->addWidget(searchLabel, row, 0);
    right->addWidget(m_searchBox, row++, 1, 1, 3);
    right->addWidget(m_dropA, row, 0);
    right->addWidget(m_nameA, row++, 1, 1, 3);
    right->addWidget(m_dropB, row, 0);
    right->addWidget(m_nameB, row++, 1, 1, 3);
    right->addWidget(m_scoreA, row, 0);
    right->addWidget(m_scoreB, row, 1);
    right->addWidget(m_drawsLabel, row, 2);
    right->addWidget(m_draws, row++, 3);
    right->addWidget(m_warning, row, 0);
    right->addWidget(m_enterButton, row++, 1, 1, 3);
    for (int i = 0; i < 4; ++i) {
        right->addWidget(m_resultButtons[i + 1], row, i);
        right->addWidget(m_legend[i], row + 1, i);
        right->addWidget(m_resultButtons[i + 5], row + 2, i);
    }
    row += 3;
    right->addWidget(m_hotKeys, row++, 0, 1, 4);
    right->addWidget(m_doubleLoss, row, 0);
    right->addWidget(m_cancelResult, row, 1);
    right->addWidget(m_printOutstanding, row++, 2);
    right->addWidget(m_saveExit, row++, 0, 1, 4);
    root->addLayout(right, 2);

    setDefaultButton(m_enterButton);
    setExitButton(m_saveExit);

    connect(m_enterButton, &QPushButton::clicked, this, &ResultsEntryWindow::enterMatchResult);
    connect(m_cancelResult, &QPushButton::clicked, this, &ResultsEntryWindow::cancelMatchResult);
    connect(m_saveExit, &QPushButton::clicked, this, &ResultsEntryWindow::saveAndExit);
    connect(m_decode, &QPushButton::clicked, this, &ResultsEntryWindow::decodeScannedSlip);
    for (int digit = 1; digit <= 8; ++digit)
        connect(m_resultButtons[digit], &QPushButton::clicked, this, [this, digit] { pressResultButton(digit); });
    connect(m_doubleLoss, &QPushButton::clicked, this, [this] { resultButton(7, 7, 0); });
    connect(m_hotKeys, &QCheckBox::clicked, this, &ResultsEntryWindow::toggleHotKeys);
    connect(m_scanner, &QCheckBox::clicked, this, &ResultsEntryWindow::toggleScanner);
    connect(m_outstandingBox, &QCheckBox::clicked, this, &ResultsEntryWindow::toggleOutstanding);
    connect(m_currentRound, &QRadioButton::clicked, this, &ResultsEntryWindow::selectCurrentRound);
    connect(m_previousRound, &QRadioButton::clicked, this, &ResultsEntryWindow::selectPreviousRound);
    connect(m_roundBox, &QLineEdit::textChanged, this, &ResultsEntryWindow::roundBoxChanged);
    connect(m_tableBox, &QLineEdit::textChanged, this, &ResultsEntryWindow::showTableMatch);
    connect(m_searchBox, &QLineEdit::textChanged, this, &ResultsEntryWindow::searchPlayerName);
    connect(m_scoreA, &QLineEdit::textChanged, this, [this] { validateScore(true); });
    connect(m_scoreB, &QLineEdit::textChanged, this, [this] { validateScore(false); });
    connect(m_draws, &QLineEdit::textChanged, this, [this] {
        if (numberIn(m_draws->text()))
            m_warning->hide();
    });
    connect(m_tableList, &QListWidget::itemDoubleClicked, this, &ResultsEntryWindow::pickTableFromList);
    connect(m_nameList, &QListWidget::itemDoubleClicked, this, &ResultsEntryWindow::pickPlayerFromList);
    connect(m_scannerInfo, &QPushButton::clicked, this, [this] {
        if (m_writeInfo)
            m_writeInfo(m_catalogue.message(382));
    });
    const auto showData = [this](QPushButton *button, int entrant) {
        if (!button->text().isEmpty() && entrant > 0 && m_showPlayerData)
            m_showPlayerData(entrant);
    };
    connect(m_nameA, &QPushButton::clicked, this, [showData, this] { showData(m_nameA, m_entrantA); });
    connect(m_nameB, &QPushButton::clicked, this, [showData, this] { showData(m_nameB, m_entrantB); });
    for (QCheckBox *drop : {m_dropA, m_dropB}) {
        connect(drop, &QCheckBox::clicked, this, [this](bool checked) {
            if (checked)
                m_session.requestUnload({QStringLiteral("frmSpillere")});
        });
    }
    // The window sees every key first (x, d, +, -, Esc, F1), and the boxes
    // take digits only; clicks on the score and draws boxes step their values.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

bool ResultsEntryWindow::isTeamEvent() const
{
    return m_session.data().header.teamEvent != 0;
}

bool ResultsEntryWindow::isMatchPoints() const
{
    return m_session.data().header.matchPointSystem == 1;
}

bool ResultsEntryWindow::isPreviousMode() const
{
    return m_previousRound->isChecked();
}

int ResultsEntryWindow::offsetOf(int round) const
{
    const TournamentData &d = m_session.data();
    // Team matches are numbered by their index alone.
    if (isTeamEvent())
        return 0;
    if (d.header.tableStartsByRound && d.tableStarts.contains(round))
        return d.tableStarts[round];
    return d.header.tableOffset;
}

int ResultsEntryWindow::entryRound() const
{
    if (!isPreviousMode())
        return m_session.data().roundStatus.currentRound;
    return numberIn(m_roundBox->text()).value_or(0);
}

int ResultsEntryWindow::tableLimit() const
{
    const TournamentData &d = m_session.data();
    const MatchTable &table = isTeamEvent() ? d.teamMatches : d.matches;
    const int entrants = isTeamEvent() ? d.teamCount() : d.playerCount();
    return std::min(entrants / 2, table.tableCount());
}

QString ResultsEntryWindow::nameOf(int entrant) const
{
    const TournamentData &d = m_session.data();
    if (isTeamEvent())
        return d.teams.contains(entrant) ? d.teams[entrant].name : QString();
    return d.players.contains(entrant) ? d.players[entrant].displayName : QString();
}

void ResultsEntryWindow::beep()
{
    m_prompter.beep();
}

void ResultsEntryWindow::applyScoringLayout()
{
    const TournamentHeader &h = m_session.data().header;
    const bool team = isTeamEvent();
    const bool alternate = h.alternateScoring == 1;
    const int teamSize = h.teamSize;
    struct Caption
    {
        int a, b;
    };
    Caption captions[9] = {{0, 0}, {2, 0}, {2, 1}, {1, 2}, {0, 2}, {1, 1}, {0, 0}, {1, 0}, {0, 1}};
    if (alternate) {
        captions[1] = {3, 0};
        captions[2] = {2, 0};
        captions[3] = {0, 2};
        captions[4] = {0, 3};
    } else if (team && teamSize == 3) {
        captions[1] = {3, 0};
        captions[4] = {0, 3};
    }
    for (int digit = 1; digit <= 8; ++digit) {
        m_resultButtons[digit]->setText(QStringLiteral("%1\n%2").arg(captions[digit].a).arg(captions[digit].b));
        m_resultButtons[digit]->setVisible(true);
    }
    if (team && teamSize == 2) {
        m_resultButtons[2]->setText(QString());
        m_resultButtons[3]->setText(QString());
    }
    if (alternate) {
        for (int digit : {6, 7, 8})
            m_resultButtons[digit]->hide();
        m_legend[1]->setText(QStringLiteral("2"));
        m_legend[2]->setText(QStringLiteral("3"));
        m_legend[3]->setText(QStringLiteral("4"));
    }
    if (!team && !alternate) {
        const int tips[9] = {0, 1259, 1260, 1261, 1262, 1263, 1264, 1265, 1266};
        for (int digit = 1; digit <= 8; ++digit)
            m_resultButtons[digit]->setToolTip(m_catalogue.message(tips[digit]));
    }
    if (team) {
        m_scannerInfo->hide();
        m_heading->setText(m_catalogue.message(1498));
        m_tableLabel->setText(QStringLiteral("    ") + m_catalogue.message(411));
    } else {
        m_heading->setText(QLatin1Char(' ') + m_catalogue.message(254));
        m_tableLabel->setText(QStringLiteral("   ") + m_catalogue.message(156));
    }

    QStringList info;
    bool drawsShown = true;
    if (h.matchPointSystem == 1 && h.ukScoring != 1) {
        if (alternate) {
            info << m_catalogue.message(1700);
        } else {
            info << m_catalogue.message(242) << m_catalogue.message(245);
            if (!team)
                info << m_catalogue.message(246);
            info << m_catalogue.message(247);
        }
        info << m_catalogue.message(1592);
        drawsShown = !alternate;
    } else if (h.ukScoring == 1) {
        info << m_catalogue.message(242) << m_catalogue.message(248) << m_catalogue.message(246)
             << m_catalogue.message(247) << m_catalogue.message(249);
    } else {
        const bool validation = h.gameWinPoints == 3 && h.gameDrawPoints == 1 && h.gameLossPoints == 0;
        info << QString() << m_catalogue.message(validation ? 250 : 251) << m_catalogue.message(252);
        drawsShown = false;
        for (int digit = 1; digit <= 8; ++digit)
            m_resultButtons[digit]->hide();
        m_scannerInfo->hide();
        m_doubleLoss->hide();
        m_hotKeys->setChecked(false);
        m_hotKeys->hide();
        m_scanner->setChecked(false);
        m_scanner->hide();
    }
    info << QStringLiteral("X = ") + m_catalogue.message(1257);
    m_information->setText(displayText(info.join(QLatin1Char('\r'))));
    m_draws->setVisible(drawsShown);
    m_drawsLabel->setVisible(drawsShown);
    if (alternate)
        setDraws(QStringLiteral("0"));

    // Own points without the 3/1/0 validation take two-digit points.
    const bool ownUnchecked = h.matchPointSystem != 1 && h.ukScoring != 1 &&
                              !(h.gameWinPoints == 3 && h.gameDrawPoints == 1 && h.gameLossPoints == 0);
    m_scoreA->setMaxLength(ownUnchecked ? 2 : 1);
    m_scoreB->setMaxLength(ownUnchecked ? 2 : 1);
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
    const ResultJournal journal(d.dataFolder, d.tournamentCode, m_session.context().codec);
    const Result<ResultJournal::Replay> replay = journal.replayAndSave(m_session, d.roundStatus.currentRound);
    if (!replay) {
        beep();
        m_prompter.message(replay.failure().messageNumber, replay.failure().detail, Prompter::Icon::Exclamation);
    } else {
        m_replayed = replay->results;
        if (replay->skippedLines > 0)
            qCWarning(lcResultsEntry) << "journal replay skipped" << replay->skippedLines << "damaged lines";
    }
    m_cancelResult->hide();
    m_saveExit->setEnabled(true);
}

void ResultsEntryWindow::showEvent(QShowEvent *event)
{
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
    m_tableList->setUpdatesEnabled(false);
    m_nameList->setUpdatesEnabled(false);
    m_tableList->clear();
    m_nameList->clear();
    m_outstanding = 0;
    const bool team = isTeamEvent();
    const MatchTable &table = team ? d.teamMatches : d.matches;
    if (round >= 1 && round <= table.roundCount()) {
        const bool outstandingOnly = m_outstandingBox->isChecked();
        const int offset = offsetOf(round);
        for (int t = 1; t <= tableLimit(); ++t) {
            const int a = table.value(round, MatchTable::PlayerA, t);
            const int b = table.value(round, MatchTable::PlayerB, t);
            if (table.value(round, MatchTable::TableUsed, t) < 1 || a < 1 || b < 1)
                continue;
            const int shown = t + offset;
            QString line;
            if (outstandingOnly) {
                if (!MatchResult::isOutstanding(table, round, t))
                    continue;
                line = QString::number(shown).rightJustified(3, QLatin1Char(' '));
                ++m_outstanding;
            } else {
                line = MatchResult::scoreLine(d, round, t, shown);
                if (MatchResult::isOutstanding(table, round, t))
                    ++m_outstanding;
            }
            auto *item = new QListWidgetItem(line);
            item->setData(TableRole, t);
            m_tableList->addItem(item);
            for (int entrant : {a, b}) {
                const QString name = nameOf(entrant);
                if (name.isNull())
                    continue;
                auto *nameItem = new QListWidgetItem(name);
                nameItem->setData(TableRole, t);
                m_nameList->addItem(nameItem);
            }
        }
    }
    m_counter->setText(QString::number(m_outstanding));
    m_tableList->setUpdatesEnabled(true);
    m_nameList->setUpdatesEnabled(true);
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
    const TournamentData &d = m_session.data();
    const MatchTable &table = isTeamEvent() ? d.teamMatches : d.matches;
    m_entrantA = table.value(round, MatchTable::PlayerA, index);
    m_entrantB = table.value(round, MatchTable::PlayerB, index);
    m_nameA->setText(nameOf(m_entrantA).left(20));
    m_nameB->setText(nameOf(m_entrantB).left(20));
}

void ResultsEntryWindow::showTableMatch()
{
    if (m_settingBoxes)
        return;
    m_nameA->setText(QString());
    m_nameB->setText(QString());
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
    const TournamentData &d = m_session.data();
    const bool team = isTeamEvent();
    const int round = entryRound();
    const int offset =
        isPreviousMode() ? offsetOf(numberIn(m_roundBox->text()).value_or(0)) : offsetOf(d.roundStatus.currentRound);
    const int index = *number - offset;
    if (index < 1 || index > tableLimit())
        return;
    if (isPreviousMode()) {
        m_cancelResult->hide();
        const int typedRound = numberIn(m_roundBox->text()).value_or(0);
        if (typedRound < 1 || typedRound > d.roundStatus.currentRound - 1) {
            m_roundBox->setFocus();
            return;
        }
    }
    const MatchTable &table = team ? d.teamMatches : d.matches;
    if (round < 1 || round > table.roundCount() || table.value(round, MatchTable::TableUsed, index) == 0)
        return;
    showNames(round, index);
    const int a = table.value(round, MatchTable::PlayerA, index);
    const int b = table.value(round, MatchTable::PlayerB, index);
    const auto statusOf = [&](int entrant) {
        if (team)
            return d.teams.contains(entrant) ? d.teams[entrant].status : -1;
        return d.players.contains(entrant) ? d.players[entrant].status : -1;
    };
    if (!team || !isPreviousMode()) {
        const QSignalBlocker blockA(m_dropA);
        const QSignalBlocker blockB(m_dropB);
        m_dropA->setChecked(statusOf(a) == round);
        m_dropB->setChecked(statusOf(b) == round);
    }
    m_settingBoxes = true;
    if (MatchResult::isOutstanding(table, round, index)) {
        m_cancelResult->hide();
        m_scoreA->clear();
        m_scoreB->clear();
        if (isMatchPoints())
            setDraws(QStringLiteral("0"));
    } else {
        if (!isPreviousMode())
            m_cancelResult->show();
        const int i4 = table.value(round, MatchTable::GamesWonA, index);
        const int i5 = table.value(round, MatchTable::GamesWonB, index);
        const int i6 = table.value(round, MatchTable::GamesDrawn, index);
        const bool enteredZero = i4 == MatchResult::IntentionalDrawMark && i5 == MatchResult::IntentionalDrawMark;
        const bool doubleLoss = team ? (i4 == MatchResult::DoubleLossMark && i5 == MatchResult::DoubleLossMark)
                                     : i4 == MatchResult::DoubleLossMark;
        m_scoreA->setText(enteredZero || doubleLoss ? QStringLiteral("0") : QString::number(i4));
        m_scoreB->setText(enteredZero || doubleLoss ? QStringLiteral("0") : QString::number(i5));
        if (isMatchPoints())
            setDraws(QString::number(i6 >= MatchResult::IntentionalDrawMark && !team ? 0 : i6));
    }
    m_settingBoxes = guard;
    m_tableBox->setFocus();
}

void ResultsEntryWindow::enterMatchResult()
{
    TournamentData &d = m_session.mutableData();
    const bool team = isTeamEvent();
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
    // 1. A 7 in one box only.
    if (matchPoints && (m_scoreA->text() == QStringLiteral("7") || m_scoreB->text() == QStringLiteral("7")) &&
        m_scoreA->text() != m_scoreB->text() && d.roundStatus.nationalTeamFormat != 1) {
        beep();
        m_warning->show();
        return;
    }
    // 2. With the scanner on, Enter decodes the slip first.
    if (matchPoints && m_scanner->isChecked()) {
        if (!m_scanDecoded) {
            m_decode->click();
            return;
        }
        m_scanDecoded = false;
    }
    // 3.
    const int round = entryRound();
    // 5.
    if (m_searching)
        endSearch();
    // 6.
    if (previous) {
        const std::optional<int> typed = numberIn(m_roundBox->text());
        if (!typed) {
            m_roundBox->setFocus();
            return;
        }
        if (*typed < 1 || *typed > d.roundStatus.roundsCompleted) {
            beep();
            m_roundBox->setFocus();
            return;
        }
    }
    // 7, 8, 9.
    const std::optional<int> number = numberIn(m_tableBox->text());
    if (!number) {
        m_tableBox->setFocus();
        return;
    }
    const int offset = offsetOf(round);
    const MatchTable &table = team ? d.teamMatches : d.matches;
    const int index = *number - offset;
    if (index < 1 || index > tableLimit() || round < 1 || round > table.roundCount() ||
        table.value(round, MatchTable::TableUsed, index) == 0) {
        beep();
        m_tableBox->setFocus();
        return;
    }
    // 10.
    if (matchPoints && !numberIn(m_draws->text()))
        setDraws(QStringLiteral("0"));
    // 11. Enter after the table number only shows the pairing.
    if (m_scoreA->text().isEmpty() && m_scoreB->text().isEmpty()) {
        if (!previous || m_hotKeys->isChecked())
            showNames(round, index);
        m_scoreA->setFocus();
        return;
    }
    // 12.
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
    const int drawn = matchPoints ? numberIn(m_draws->text()).value_or(0) : 0;
    // 13 to 15.
    switch (MatchResult::check(d, *a, *b, drawn)) {
    case MatchResult::NothingTyped:
        m_scoreA->setFocus();
        return;
    case MatchResult::UkScoreTooHigh:
        beep();
        (*a > 2 && *a != MatchResult::DoubleLossMark ? m_scoreA : m_scoreB)->setFocus();
        return;
    case MatchResult::LoneSeven:
    case MatchResult::ImpossibleSum:
        beep();
        m_warning->show();
        return;
    case MatchResult::Accepted:
        break;
    }
    // 16.
    if (table.value(round, MatchTable::TableUsed, index) < 1) {
        beep();
        m_prompter.message(257, m_catalogue.message(257), Prompter::Icon::Exclamation, Prompter::Buttons::Ok,
                           m_catalogue.message(258));
        (previous ? m_roundBox : m_tableBox)->setFocus();
        return;
    }
    bool changed = false;
    // 17. A result already there is replaced only after the question; the
    // test is the one outstanding test, so no kind of result is overwritten
    // silently (an entered 0 : 0 worth no points included).
    if (!previous && !MatchResult::isOutstanding(table, round, index)) {
        beep();
        if (m_prompter.message(255, m_catalogue.message(255), Prompter::Icon::Question, Prompter::Buttons::OkCancel,
                               m_catalogue.message(256)) != Prompter::Answer::Ok) {
            closingSteps(false, round);
            return;
        }
        MatchTable &target = team ? d.teamMatches : d.matches;
        for (int item = MatchTable::GamesWonA; item <= MatchTable::GamesDrawn; ++item)
            target.setValue(round, item, index, 0);
        ++m_outstanding;
        changed = true;
    }
    // 18. A change before the cut.
    if (previous && round <= d.roundStatus.cutRound) {
        beep();
        QString text = m_catalogue.message(727);
        if (d.roundStatus.cutRound < d.roundStatus.roundsCompleted)
            text += m_catalogue.message(728) + QString::number(d.roundStatus.cutRound);
        else
            text += m_catalogue.message(729);
        if (m_prompter.message(727, text, Prompter::Icon::Exclamation, Prompter::Buttons::OkCancel) !=
            Prompter::Answer::Ok) {
            closingSteps(false, round);
            return;
        }
    }
    // 19, 20.
    const ResultItems items = MatchResult::itemsFor(d, *a, *b, drawn);
    if (round == d.roundStatus.currentRound)
        d.roundStatus.resultsRound = d.roundStatus.currentRound;
    // 21.
    if (!previous && !m_scanner->isChecked())
        applyDrops(round, index);
    // 22.
    MatchResult::store(d, round, index, items);
    // 23, 24.
    --m_outstanding;
    const int shown = index + offset;
    if (!previous && m_outstandingBox->isChecked()) {
        for (int row = m_tableList->count() - 1; row >= 0; --row) {
            if (m_tableList->item(row)->data(TableRole).toInt() == index)
                delete m_tableList->takeItem(row);
        }
        for (int row = m_nameList->count() - 1; row >= 0; --row) {
            if (m_nameList->item(row)->data(TableRole).toInt() == index)
                delete m_nameList->takeItem(row);
        }
    } else {
        for (int row = 0; row < m_tableList->count(); ++row) {
            if (m_tableList->item(row)->data(TableRole).toInt() == index)
                m_tableList->item(row)->setText(MatchResult::scoreLine(d, round, index, shown));
        }
    }
    m_counter->setText(QString::number(std::max(0, m_outstanding)));
    // 25. The last outstanding result closes the window by itself.
    if (m_outstandingBox->isChecked() && m_tableList->count() == 0 && !previous) {
        m_tableBox->clear();
        clearEntryBoxes();
        if (!m_dropA->isChecked() && !m_dropB->isChecked()) {
            m_saveExit->click();
            return;
        }
    }
    // 26.
    if (!m_outstandingBox->isChecked() && m_tableList->count() > 0 &&
        (m_hotKeys->isChecked() || m_scanner->isChecked()) && !previous) {
        for (int row = 0; row < m_tableList->count(); ++row) {
            if (m_tableList->item(row)->data(TableRole).toInt() == index) {
                m_tableList->setCurrentRow(row);
                m_tableList->scrollToItem(m_tableList->item(row), QAbstractItemView::PositionAtTop);
            }
        }
    }
    // 27. A correction of an earlier round is logged.
    if (previous) {
        m_session.requests().provisionalStandings = 0;
        m_session.requestUnload({QStringLiteral("frmStilling")});
        const QString where = team ? QStringLiteral(" match ") + QString::number(index)
                                   : QStringLiteral(" table ") + QString::number(shown);
        (void)m_session.appendLog(QStringLiteral("Result changed for round ") + m_roundBox->text() + where +
                                  QLatin1Char(' '));
    }
    // 28. The journals keep the result until the round is saved.
    if (!previous && matchPoints) {
        const ResultJournal journal(d.dataFolder, d.tournamentCode, m_session.context().codec);
        const Status written = journal.append(d, round, index);
        if (!written) {
            beep();
            m_prompter.message(0, written.failure().detail, Prompter::Icon::Exclamation);
            return;
        }
    }
    closingSteps(changed, round);
}

void ResultsEntryWindow::applyDrops(int round, int index)
{
    TournamentData &d = m_session.mutableData();
    const bool team = isTeamEvent();
    const MatchTable &table = team ? d.teamMatches : d.matches;
    const int a = table.value(round, MatchTable::PlayerA, index);
    const int b = table.value(round, MatchTable::PlayerB, index);
    bool playersChanged = false;
    bool teamsChanged = false;
    bool podsChanged = false;
    if (team) {
        for (const auto &[entrant, box] : {std::pair{a, m_dropA}, std::pair{b, m_dropB}}) {
            if (!box->isChecked() || !d.teams.contains(entrant))
                continue;
            d.teams[entrant].status = round;
            teamsChanged = true;
            for (PlayerRecord &p : d.players) {
                if (p.teamNumber == entrant) {
                    p.status = round;
                    playersChanged = true;
                }
            }
        }
    } else {
        const bool pods = d.roundStatus.draftPods == 1 && d.pods.count() >= 1;
        for (const auto &[entrant, box] : {std::pair{a, m_dropA}, std::pair{b, m_dropB}}) {
            if (!d.players.contains(entrant))
                continue;
            PlayerRecord &player = d.players[entrant];
            if (box->isChecked()) {
                if (player.status != round) {
                    player.status = round;
                    playersChanged = true;
                }
                if (pods) {
                    removeFromPod(entrant);
                    podsChanged = true;
                }
            } else if (player.status == round && !pods) {
                // Entering the result without the box takes this round's drop back.
                player.status = PlayerStatus::Active;
                playersChanged = true;
            }
        }
    }
    // A drop is saved at once: the journals carry results only, so a drop
    // kept in memory until the window is left would be lost by an interruption.
    if (podsChanged)
        (void)m_session.savePods();
    if (teamsChanged)
        (void)m_session.saveTeams();
    if (playersChanged || teamsChanged) {
        (void)m_session.savePlayers();
        m_session.requestUnload({QStringLiteral("vis_sp"), QStringLiteral("frmSpillere"), QStringLiteral("frmTeam3")});
    }
}

void ResultsEntryWindow::removeFromPod(int player)
{
    TournamentData &d = m_session.mutableData();
    for (int pod = 1; pod <= d.pods.count(); ++pod) {
        bool seated = false;
        for (int item = PodTable::FirstSeat; item <= PodTable::LastSeat; ++item) {
            if (d.pods.item(pod, item) == player) {
                d.pods.setItem(pod, item, 0);
                seated = true;
            }
        }
        if (!seated)
            continue;
        int count = 0;
        for (int item = PodTable::FirstSeat; item <= PodTable::LastSeat; ++item)
            count += d.pods.item(pod, item) > 0 ? 1 : 0;
        d.pods.setItem(pod, PodTable::SeatedCount, count);
    }
}

void ResultsEntryWindow::closingSteps(bool changed, int round)
{
    Q_UNUSED(round);
    TournamentData &d = m_session.mutableData();
    const bool previous = isPreviousMode();
    const RoundStatus &rs = d.roundStatus;
    if (previous || (changed && rs.roundsCompleted == rs.currentRound)) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_session.requestUnload({QStringLiteral("frmStilling")});
        (void)m_session.saveSchedules();
        (void)m_session.saveMatchTables();
        if (rs.roundsCompleted == rs.currentRound) {
            QFile::remove(m_session.tournamentFile(QStringLiteral("kold.dat")));
            QFile::remove(m_session.tournamentFile(QStringLiteral("bold.dat")));
        }
        m_session.requests().provisionalStandings = 0;
        m_session.requests().rangeStandings = 0;
        m_session.requests().listingCode = 1;
        m_session.recomputeStandings();
        if (isTeamEvent())
            (void)m_session.saveTeams();
        QApplication::restoreOverrideCursor();
    }
    m_nameA->setText(QString());
    m_nameB->setText(QString());
    if (!previous) {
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
    m_tableBox->setFocus();
}

void ResultsEntryWindow::cancelMatchResult()
{
    TournamentData &d = m_session.mutableData();
    const int round = d.roundStatus.currentRound;
    const int index = numberIn(m_tableBox->text()).value_or(0) - offsetOf(round);
    if (index < 1 || index > tableLimit() || isPreviousMode()) {
        beep();
        return;
    }
    const auto clearBoxes = [this] {
        const QSignalBlocker block(m_tableBox);
        m_tableBox->clear();
        clearEntryBoxes();
    };
    if (m_prompter.message(1115, m_catalogue.message(1115), Prompter::Icon::Question, Prompter::Buttons::OkCancel) !=
        Prompter::Answer::Ok) {
        clearBoxes();
        m_tableList->clearSelection();
        return;
    }
    const bool team = isTeamEvent();
    const MatchTable &table = team ? d.teamMatches : d.matches;
    const int a = table.value(round, MatchTable::PlayerA, index);
    const int b = table.value(round, MatchTable::PlayerB, index);
    MatchResult::clear(d, round, index);
    // At most one drop of this round is offered back: A's first.
    for (const auto &[entrant, box] : {std::pair{a, m_dropA}, std::pair{b, m_dropB}}) {
        const int status = team ? (d.teams.contains(entrant) ? d.teams[entrant].status : -1)
                                : (d.players.contains(entrant) ? d.players[entrant].status : -1);
        if (status != round)
            continue;
        beep();
        if (m_prompter.message(512, nameOf(entrant) + m_catalogue.message(512), Prompter::Icon::Question,
                               Prompter::Buttons::OkCancel) == Prompter::Answer::Ok) {
            if (team) {
                d.teams[entrant].status = PlayerStatus::Active;
                for (PlayerRecord &p : d.players) {
                    if (p.teamNumber == entrant && p.status == round)
                        p.status = PlayerStatus::Active;
                }
                (void)m_session.saveTeams();
            } else {
                d.players[entrant].status = PlayerStatus::Active;
            }
            box->setChecked(false);
        }
        break;
    }
    const Status matches = m_session.saveMatchTables();
    const Status schedules = m_session.saveSchedules();
    (void)m_session.savePlayers();
    // The journals go only once the tables hold the deletion, so the
    // deleted result cannot come back on the next replay.
    if (matches && schedules)
        ResultJournal(d.dataFolder, d.tournamentCode, m_session.context().codec).remove(round);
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

void ResultsEntryWindow::pressResultButton(int digit)
{
    const TournamentHeader &h = m_session.data().header;
    const bool team = isTeamEvent();
    const bool alternate = h.alternateScoring == 1;
    if (alternate) {
        switch (digit) {
        case 1:
            return resultButton(3, 0, 0);
        case 2:
            return resultButton(2, 0, 0);
        case 3:
            return resultButton(0, 2, 0);
        case 4:
            return resultButton(0, 3, 0);
        case 5:
            return resultButton(1, 1, 0);
        default:
            return;
        }
    }
    const bool three = team && h.teamSize == 3;
    switch (digit) {
    case 1:
        return three ? resultButton(3, 0, 0) : resultButton(2, 0, 0);
    case 2:
    case 3:
        if (team && h.teamSize == 2) {
            // No 2-1 in a team of two: a scanned code must not linger.
            m_scanDecoded = false;
            return;
        }
        return digit == 2 ? resultButton(2, 1, 0) : resultButton(1, 2, 0);
    case 4:
        return three ? resultButton(0, 3, 0) : resultButton(0, 2, 0);
    case 5:
        return resultButton(1, 1, -1);
    case 6:
        return enterIntentionalDraw();
    case 7:
        return resultButton(1, 0, -1);
    case 8:
        return resultButton(0, 1, -1);
    default:
        return;
    }
}

void ResultsEntryWindow::resultButton(int a, int b, int draws)
{
    m_settingBoxes = true;
    m_scoreA->setText(QString::number(a));
    m_scoreB->setText(QString::number(b));
    if (isMatchPoints() && draws >= 0)
        setDraws(QString::number(draws));
    m_settingBoxes = false;
    m_enterButton->click();
    m_draws->setMaxLength(1);
}

void ResultsEntryWindow::enterIntentionalDraw()
{
    resultButton(0, 0, MatchResult::IntentionalDrawMark);
}

void ResultsEntryWindow::toggleHotKeys()
{
    if (m_hotKeys->isChecked()) {
        m_scanner->setChecked(false);
        m_tableBox->setMaxLength(3);
        const bool guard = m_settingBoxes;
        m_settingBoxes = true;
        m_scoreA->clear();
        m_scoreB->clear();
        m_settingBoxes = guard;
        setDraws(QStringLiteral("0"));
        updateLegend();
        (m_tableBox->text().isEmpty() ? m_tableBox : m_scoreA)->setFocus();
    } else {
        updateLegend();
        m_tableBox->setFocus();
    }
}

void ResultsEntryWindow::leaveScannerMode()
{
    if (m_scanner->isChecked()) {
        m_scanner->setChecked(false);
        toggleScanner();
    }
}

void ResultsEntryWindow::toggleScanner()
{
    if (m_scanner->isChecked()) {
        m_scanner->setBackgroundRole(QPalette::ToolTipBase);
        m_scanner->setAutoFillBackground(true);
        m_hotKeys->setChecked(false);
        m_hotKeys->setBackgroundRole(QPalette::Shadow);
        m_hotKeys->setAutoFillBackground(true);
        m_tableBox->setMaxLength(4);
        const QSignalBlocker block(m_tableBox);
        m_tableBox->clear();
    } else {
        m_scanner->setAutoFillBackground(false);
        m_hotKeys->setAutoFillBackground(false);
        m_hotKeys->setChecked(true);
        m_tableBox->setMaxLength(3);
    }
    m_scanDecoded = false;
    for (QLabel *label : m_legend)
        label->show();
    m_tableBox->setFocus();
}

void ResultsEntryWindow::decodeScannedSlip()
{
    const std::optional<ScannerCode> scanned = ScannerCode::decode(m_tableBox->text());
    if (!scanned) {
        beep();
        m_prompter.message(383, m_catalogue.message(383), Prompter::Icon::Exclamation);
        m_tableBox->clear();
        m_tableBox->setFocus();
        return;
    }
    m_scanDecoded = true;
    m_tableBox->setText(QString::number(scanned->number));
    if (scanned->code >= 1 && scanned->code <= 8) {
        pressResultButton(scanned->code);
        return;
    }
    if (scanned->code == 9) {
        if (scanned->number > 0)
            dropByScan(scanned->number);
        else
            m_scanDecoded = false; // nothing to enter; the next scan decodes afresh
        return;
    }
    m_tableBox->clear();
    m_enterButton->click();
}

void ResultsEntryWindow::dropByScan(int number)
{
    TournamentData &d = m_session.mutableData();
    const bool team = isTeamEvent();
    const int round = d.roundStatus.currentRound;
    const bool known = team ? d.teams.contains(number) : (isMatchPoints() && d.players.contains(number));
    const auto finish = [this] {
        m_tableBox->clear();
        m_enterButton->click();
    };
    if (!known) {
        finish();
        return;
    }
    int &status = team ? d.teams[number].status : d.players[number].status;
    if (status != PlayerStatus::Active || round < 1) {
        if (round >= 1) {
            beep();
            int message = 0;
            QString text;
            if (status < PlayerStatus::MissedCut) {
                message = team ? 1618 : 1521;
                text = m_catalogue.message(message) + QString::number(status);
            } else if (status == PlayerStatus::MissedCut) {
                message = team ? 1619 : 1617;
                text = m_catalogue.message(message);
            } else {
                message = team ? 1620 : 370;
                text = m_catalogue.message(message);
            }
            m_prompter.message(message, text, Prompter::Icon::Question);
        } else {
            beep();
        }
        finish();
        return;
    }
    status = round;
    const QString who = nameOf(number) + QLatin1Char(' ') + QString::number(number);
    const QString title = team ? QStringLiteral("Drop Team") : QStringLiteral("Drop player");
    if (m_prompter.message(0, who, Prompter::Icon::Question, Prompter::Buttons::OkCancel, title) ==
        Prompter::Answer::Ok) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (team) {
            (void)m_session.saveTeams();
            for (PlayerRecord &p : d.players) {
                if (p.teamNumber == number && p.status == PlayerStatus::Active)
                    p.status = round;
            }
            (void)m_session.savePlayers();
            m_session.requestUnload(
                {QStringLiteral("vis_sp"), QStringLiteral("frmSpillere"), QStringLiteral("frmTeam3")});
        } else {
            const int pod = d.players[number].podNumber;
            if (d.roundStatus.draftPods == 1 && pod >= 1 && pod <= d.pods.count()) {
                removeFromPod(number);
                (void)m_session.savePods();
            }
            (void)m_session.savePlayers();
            m_session.requestUnload({QStringLiteral("vis_sp"), QStringLiteral("frmSpillere")});
        }
        QApplication::restoreOverrideCursor();
    } else {
        status = PlayerStatus::Active;
    }
    finish();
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
        return;
    }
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
    const TournamentData &d = m_session.data();
    const MatchTable &table = isTeamEvent() ? d.teamMatches : d.matches;
    const bool isA = round >= 1 && round <= table.roundCount() &&
                     nameOf(table.value(round, MatchTable::PlayerA, index)) == item->text();
    (isA || m_hotKeys->isChecked() ? m_scoreA : m_scoreB)->setFocus();
}

void ResultsEntryWindow::searchPlayerName()
{
    {
        const QSignalBlocker block(m_tableBox);
        m_tableBox->clear();
    }
    m_tableList->clearSelection();
    const QString text = m_searchBox->text();
    if (text.isEmpty()) {
        m_nameList->clearSelection();
        m_nameList->scrollToTop();
        m_searching = false;
        return;
    }
    m_searching = true;
    const TournamentData &d = m_session.data();
    const int round = entryRound();
    if (const std::optional<int> number = numberIn(text)) {
        const MatchTable &table = isTeamEvent() ? d.teamMatches : d.matches;
        if (round < 1 || round > table.roundCount())
            return;
        for (int t = 1; t <= tableLimit(); ++t) {
            if (table.value(round, MatchTable::TableUsed, t) < 1)
                continue;
            if (table.value(round, MatchTable::PlayerA, t) == *number ||
                table.value(round, MatchTable::PlayerB, t) == *number) {
                const QSignalBlocker block(m_tableBox);
                m_tableBox->setText(QString::number(t + offsetOf(round)));
                break;
            }
        }
        m_searchBox->setFocus();
        return;
    }
    QListWidgetItem *first = nullptr;
    for (int row = 0; row < m_nameList->count(); ++row) {
        QListWidgetItem *item = m_nameList->item(row);
        const bool match = item->text().startsWith(text, Qt::CaseInsensitive);
        item->setSelected(match);
        if (match && first == nullptr)
            first = item;
    }
    if (first != nullptr) {
        m_nameList->scrollToItem(first, QAbstractItemView::PositionAtTop);
    } else {
        m_nameList->clearSelection();
        m_tableList->clearSelection();
    }
    m_searchBox->setFocus();
}

void ResultsEntryWindow::validateScore(bool first)
{
    if (m_settingBoxes)
        return;
    const TournamentData &d = m_session.data();
    const TournamentHeader &h = d.header;
    const bool team = isTeamEvent();
    if (team && d.roundStatus.nationalTeamFormat == 1)
        return;
    QLineEdit *box = first ? m_scoreA : m_scoreB;
    QLineEdit *other = first ? m_scoreB : m_scoreA;
    if (first && m_hotKeys->isChecked()) {
        // With hot keys on, a score typed before a table is chosen goes.
        if (m_tableBox->text().isEmpty()) {
            const QSignalBlocker block(box);
            box->clear();
        }
        return;
    }
    const std::optional<int> value = numberIn(box->text());
    if (!value)
        return;
    const bool matchPoints = h.matchPointSystem == 1;
    if (matchPoints && *value == MatchResult::DoubleLossMark)
        return;
    m_warning->hide();
    if (!other->text().isEmpty() && !numberIn(other->text())) {
        beep();
        other->setFocus();
        return;
    }
    const int dv = *value;
    const int a = numberIn(other->text()).value_or(0);
    const bool validation =
        h.matchPointSystem == 0 && h.gameWinPoints == 3 && h.gameDrawPoints == 1 && h.gameLossPoints == 0;
    bool flagged = false;
    if (matchPoints && h.alternateScoring != 1) {
        if (dv <= 1)
            flagged = a > 2 && !(!first && team && (a == 3 || h.teamSize == 3 || dv == 0));
        else if (dv == 2)
            flagged = a > 1;
        else if (dv == 3)
            flagged = team && h.teamSize == 3 ? a != 0 : true;
        else
            flagged = first ? a != 0 : true;
    } else if (!matchPoints && validation && !team) {
        flagged = !validGamePointPair(dv, a);
    } else if (!matchPoints && !validation) {
        flagged = dv > 20;
    }
    if (flagged) {
        m_warning->show();
        beep();
    }
    if (first) {
        if (!flagged && validation && !m_searching)
            m_scoreB->setFocus();
        return;
    }
    if (m_searching && !m_searchBox->text().isEmpty())
        m_searchBox->setFocus();
    else if (m_scoreA->text().isEmpty())
        m_scoreA->setFocus();
}

void ResultsEntryWindow::stepScore(QLineEdit *box)
{
    const TournamentHeader &h = m_session.data().header;
    if (h.matchPointSystem != 1) {
        if (!numberIn(m_tableBox->text()))
            m_tableBox->setFocus();
        return;
    }
    const int limit = isTeamEvent() ? h.teamSize : 2;
    const std::optional<int> value = numberIn(box->text());
    const int next = !value ? 1 : (*value + 1 > limit ? 0 : *value + 1);
    box->setText(QString::number(next));
}

void ResultsEntryWindow::stepDraws()
{
    if (!isMatchPoints())
        return;
    const TournamentHeader &h = m_session.data().header;
    const int limit = isTeamEvent() ? h.teamSize : 9;
    const std::optional<int> value = numberIn(m_draws->text());
    int next = !value ? 0 : (*value == 0 ? 1 : *value + 1);
    if (next > limit)
        next = 0;
    setDraws(QString::number(next));
    m_warning->hide();
    const bool guard = m_settingBoxes;
    m_settingBoxes = true;
    if (m_scoreA->text().isEmpty())
        m_scoreA->setText(QStringLiteral("0"));
    if (m_scoreB->text().isEmpty())
        m_scoreB->setText(QStringLiteral("0"));
    m_settingBoxes = guard;
}

bool ResultsEntryWindow::scoresTyped() const
{
    return numberIn(m_scoreA->text()).has_value() || numberIn(m_scoreB->text()).has_value();
}

bool ResultsEntryWindow::handleShortcut(QKeyEvent *event)
{
    const QString text = event->text();
    const bool hotKeys = m_hotKeys->isChecked();
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_saveExit->click();
        return true;
    }
    if (event->key() == Qt::Key_F1) {
        if (m_scannerInfo->isVisible())
            m_scannerInfo->click();
        return true;
    }
    if (text.compare(QStringLiteral("x"), Qt::CaseInsensitive) == 0) {
        if (m_cancelResult->isVisible())
            m_cancelResult->click();
        return true;
    }
    const bool d = text.compare(QStringLiteral("d"), Qt::CaseInsensitive) == 0;
    if (d || (text == QStringLiteral("+") && hotKeys)) {
        const TournamentHeader &h = m_session.data().header;
        const int limit = isTeamEvent() && h.teamSize == 2 ? 2 : 3;
        const int next = numberIn(m_draws->text()).value_or(0) + 1;
        setDraws(QString::number(next > limit ? 0 : next));
        // "+" goes no further; "d" reaches the focused box.
        return !d;
    }
    if (text == QStringLiteral("-") && hotKeys) {
        if (auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
            edit->backspace();
        else if (auto *watched = qobject_cast<QLineEdit *>(focusWidget()))
            watched->backspace();
        return true;
    }
    return false;
}

bool ResultsEntryWindow::handleFirstScoreKey(QKeyEvent *event)
{
    const QString text = event->text();
    if (text.size() != 1 || text.at(0).unicode() < 32)
        return false;
    const ushort code = text.at(0).unicode();
    if (code >= 58)
        return true;
    const TournamentHeader &h = m_session.data().header;
    if (!m_hotKeys->isChecked() || h.matchPointSystem != 1 || code < '1' || code > '8')
        return false;
    const int digit = code - '0';
    const bool team = isTeamEvent();
    const bool alternate = h.alternateScoring == 1;
    bool press = true;
    if ((digit == 2 || digit == 3) && team && h.teamSize <= 2)
        press = false;
    if (digit == 6 && alternate)
        press = false;
    if ((digit == 7 || digit == 8) && (alternate || (team && m_session.data().roundStatus.nationalTeamFormat == 1)))
        press = false;
    if (press && !m_tableBox->text().isEmpty())
        m_resultButtons[digit]->click();
    return true; // the digit typed does not remain in the box
}

bool ResultsEntryWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (handleShortcut(key))
            return true;
        const QString text = key->text();
        const bool printable = text.size() == 1 && text.at(0).unicode() >= 32;
        if (watched == m_scoreA)
            return handleFirstScoreKey(key);
        if (watched == m_scoreB && m_hotKeys->isChecked() && printable) {
            m_scoreB->clear();
            m_scoreA->setFocus();
            return true;
        }
        if ((watched == m_scoreB || watched == m_tableBox || watched == m_draws || watched == m_roundBox) &&
            printable && text.at(0).unicode() >= 58)
            return true;
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == m_scoreA || watched == m_scoreB)
            stepScore(static_cast<QLineEdit *>(watched));
        else if (watched == m_draws)
            stepDraws();
        else if (watched == m_tableBox) {
            {
                const QSignalBlocker block(m_tableBox);
                m_tableBox->clear();
            }
            clearEntryBoxes();
            endSearch();
            m_tableList->clearSelection();
        }
    } else if (event->type() == QEvent::FocusIn && (watched == m_scoreA || watched == m_scoreB)) {
        if (!numberIn(m_tableBox->text()) && !m_settingBoxes)
            QMetaObject::invokeMethod(m_tableBox, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
    }
    return FormBase::eventFilter(watched, event);
}

void ResultsEntryWindow::saveAndExit()
{
    m_warning->hide();
    if (scoresTyped()) {
        beep();
        if (m_prompter.message(709, m_catalogue.message(709), Prompter::Icon::Question, Prompter::Buttons::OkCancel) !=
            Prompter::Answer::Ok)
            return;
    }
    clearEntryBoxes();
    m_draws->clear();
    if (m_writeInfo)
        m_writeInfo(QString());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    (void)m_session.savePlayers();
    if (isTeamEvent())
        (void)m_session.saveTeams();
    m_session.bookkeeping().updateRoundStatus();
    QApplication::restoreOverrideCursor();
    m_session.refreshStatus();
    hide();
    emit left();
}

void ResultsEntryWindow::closeEvent(QCloseEvent *event)
{
    if (!m_session.requests().closingTournament && scoresTyped()) {
        beep();
        if (m_prompter.message(709, m_catalogue.message(709), Prompter::Icon::Question, Prompter::Buttons::OkCancel) !=
            Prompter::Answer::Ok) {
            event->ignore();
            return;
        }
    }
    if (m_writeInfo)
        m_writeInfo(QString());
    hide();
    // After the tournament was closed there is nothing left to save.
    if (m_session.isOpen())
        m_session.bookkeeping().updateRoundStatus();
    if (m_session.isOpen() && !m_session.requests().closingTournament)
        m_session.refreshStatus();
    emit left();
    event->accept();
}

} // namespace scv
