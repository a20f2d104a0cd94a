#include "windows/results/ResultsEntryWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "results/MatchResult.h"
#include "session/TournamentSession.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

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

} // namespace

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
        // The Japanese captions come from the catalogue; two long ones take a small font.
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
        for (QWidget *small : {static_cast<QWidget *>(m_previousRound), static_cast<QWidget *>(m_saveExit)}) {
            QFont font = small->font();
            font.setPointSize(6);
            small->setFont(font);
        }
    }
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

int ResultsEntryWindow::tableLimit() const
{
    return m_flow.tables().tableLimit();
}

QString ResultsEntryWindow::nameOf(int entrant) const
{
    return m_flow.tables().nameOf(entrant);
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
    m_replayed = m_flow.steps().replayJournals();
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
    const bool outstandingOnly = m_outstandingBox->isChecked();
    for (const ResultTables::Row &row : m_flow.tables().rows(round)) {
        if (outstandingOnly && !row.outstanding)
            continue;
        m_outstanding += row.outstanding ? 1 : 0;
        const QString line = outstandingOnly ? QString::number(row.shown).rightJustified(3, QLatin1Char(' '))
                                             : MatchResult::scoreLine(d, round, row.index, row.shown);
        auto *item = new QListWidgetItem(line);
        item->setData(TableRole, row.index);
        m_tableList->addItem(item);
        for (int entrant : {row.entrantA, row.entrantB}) {
            const QString name = nameOf(entrant);
            if (name.isNull())
                continue;
            auto *nameItem = new QListWidgetItem(name);
            nameItem->setData(TableRole, row.index);
            m_nameList->addItem(nameItem);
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
    m_entrantA = m_flow.tables().entrantA(round, index);
    m_entrantB = m_flow.tables().entrantB(round, index);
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
    case ResultsEntryFlow::Outcome::Stored:
    case ResultsEntryFlow::Outcome::StoredUnjournaled:
        break;
    }
    showStoredResult(entry, outcome.replaced);
    // The last outstanding result closes the window by itself.
    if (outcome.leaveWindow) {
        m_tableBox->clear();
        clearEntryBoxes();
        m_saveExit->click();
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
    // A result the journals could not keep leaves the boxes filled.
    if (outcome.kind == ResultsEntryFlow::Outcome::Stored)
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
    m_tableBox->setFocus();
}

void ResultsEntryWindow::cancelMatchResult()
{
    const auto clearBoxes = [this] {
        const QSignalBlocker block(m_tableBox);
        m_tableBox->clear();
        clearEntryBoxes();
    };
    const ResultsEntryFlow::Deletion deletion =
        m_flow.deleteResult(numberIn(m_tableBox->text()).value_or(0), isPreviousMode());
    if (deletion.kind == ResultsEntryFlow::Deletion::Refused)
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

void ResultsEntryWindow::pressResultButton(int digit)
{
    const std::optional<ResultsEntryFlow::CodeScores> scores = m_flow.scoresForCode(digit);
    if (!scores) {
        // A code that enters nothing here: a scanned code must not linger.
        m_scanDecoded = false;
        return;
    }
    resultButton(scores->a, scores->b, scores->drawn);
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
    const std::optional<ScannerCode> scanned = m_flow.readScan(m_tableBox->text());
    if (!scanned) {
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
    if (scanned->code == 9 && scanned->number <= 0) {
        m_scanDecoded = false; // nothing to enter; the next scan decodes afresh
        return;
    }
    if (scanned->code == 9)
        m_flow.dropByScan(scanned->number);
    // The Enter that follows finds no table and only ends the scan.
    m_tableBox->clear();
    m_enterButton->click();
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
    if (m_settingBoxes || !m_flow.checksTypedScores())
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
    const ResultsEntryFlow::ScoreCheck check =
        m_flow.checkTypedScore(first, *value, numberIn(other->text()).value_or(0));
    if (check == ResultsEntryFlow::ScoreCheck::Unchecked)
        return;
    m_warning->hide();
    if (!other->text().isEmpty() && !numberIn(other->text())) {
        beep();
        other->setFocus();
        return;
    }
    const bool flagged = check == ResultsEntryFlow::ScoreCheck::Flagged;
    if (flagged) {
        m_warning->show();
        beep();
    }
    if (first) {
        if (!flagged && m_flow.validatesGamePoints() && !m_searching)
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
    if (!m_hotKeys->isChecked() || !isMatchPoints() || code < '1' || code > '8')
        return false;
    const int digit = code - '0';
    if (m_flow.isHotKey(digit) && !m_tableBox->text().isEmpty())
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
    if (scoresTyped() && !m_flow.steps().confirmLeavingUnentered())
        return;
    clearEntryBoxes();
    m_draws->clear();
    if (m_writeInfo)
        m_writeInfo(QString());
    m_flow.steps().leave();
    hide();
    emit left();
}

void ResultsEntryWindow::closeEvent(QCloseEvent *event)
{
    if (!m_session.requests().closingTournament && scoresTyped() && !m_flow.steps().confirmLeavingUnentered()) {
        event->ignore();
        return;
    }
    if (m_writeInfo)
        m_writeInfo(QString());
    hide();
    m_flow.steps().leaveByCloseBox();
    emit left();
    event->accept();
}

} // namespace scv
