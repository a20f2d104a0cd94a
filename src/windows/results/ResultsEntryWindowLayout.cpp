/*
 * Builds the window where match results are typed in, then fits it to the scoring rules of the
 * tournament. buildControls creates the widgets, places them and connects their signals to the
 * window's handlers; applyScoringLayout then rewrites captions, tool tips and visibility from the
 * tournament header. The second step writes through the button and label pointers that the first
 * one fills, so it has to run after it. Both address the result buttons by digit, 1 to 8, and
 * leave index 0 unused.
 */
#include "catalogue/MessageCatalogue.h"
#include "session/TournamentSession.h"
#include "windows/common/ItemViewKeys.h"
#include "windows/common/Prompter.h"
#include "windows/results/ResultLists.h"
#include "windows/results/ResultsEntryWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The controls of the results-entry window, their arrangement and what the
// tournament's scoring shows of them.

namespace scv {

namespace {

// The result-code table: the button of each digit.
const char *const ButtonNames[9] = {nullptr,    "Command3", "Command4", "Command7", "Command8",
                                    "Command5", "Command9", "Command6", "Command12"};

} // namespace

// The steps depend on their order: widgets first, then the grid, then the connections, and the
// event filter last of all. The filter goes to whatever children exist at that moment, so a
// control created after that loop would miss the key handling.
void ResultsEntryWindow::buildControls()
{
    // Hands back the same pointer with its concrete type, so a widget can be created, named and
    // stored in a typed member in one expression.
    const auto make = [](auto *widget, const char *name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    m_outstandingBox = make(new QCheckBox(QStringLiteral("&Outstanding results"), this), "Check1");
    m_outstandingBox->setChecked(true);
    m_counter = make(new QLabel(QStringLiteral("0"), this), "Label10");
    m_heading = make(new QLabel(this), "Label1");
    m_tableList = make(new QListWidget(this), "List1");
    m_nameList = make(new QListWidget(this), "List2");
    ResultLists::setUp(*m_tableList, *m_nameList);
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
    // The digit is the index, and the object names do not follow its order: digit 3 is Command7
    // and digit 5 is Command5. Code that looks a button up by name has to go through the table.
    for (int digit = 1; digit <= 8; ++digit)
        m_resultButtons[digit] = make(new QPushButton(this), ButtonNames[digit]);
    const char *legendNames[4] = {"Label6", "Label7", "Label11", "Label12"};
    for (int i = 0; i < 4; ++i) {
        // One label stands between two buttons and names the digit of the upper one over that of
        // the lower one: i = 0 gives 1 over 5, i = 3 gives 4 over 8. The labels start hidden.
        m_legend[i] = make(new QLabel(QStringLiteral("%1\n%2").arg(i + 1).arg(i + 5), this), legendNames[i]);
        m_legend[i]->hide();
    }
    m_hotKeys = make(new QCheckBox(QStringLiteral("Keyboard &Hot Keys"), this), "Check4");
    m_doubleLoss = make(new QPushButton(QStringLiteral("D&L"), this), "Command16");
    m_doubleLoss->setToolTip(QStringLiteral("Double Loss"));
    m_cancelResult = make(new QPushButton(QStringLiteral("X"), this), "Command13");
    // Works on a copy of the button's own font, so that family and size stay and only the weight
    // changes.
    QFont bold = m_cancelResult->font();
    bold.setBold(true);
    m_cancelResult->setFont(bold);
    m_printOutstanding = make(new QPushButton(QStringLiteral("&PoT"), this), "Command17");
    m_saveExit = make(new QPushButton(QStringLiteral("  Save and E&xit"), this), "Command2");
    // This button gets no cell in the grid below and starts hidden; its clicked signal is still
    // connected to decodeScannedSlip.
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
    // The stretch factors 3 here and 2 for the right side share out spare width, three fifths of
    // it to the lists.
    root->addLayout(
        ResultLists::column(m_outstandingBox, m_counter, m_heading, m_tableList, m_nameList, hint, m_information), 3);
    auto *right = new QGridLayout;
    // The last widget of a grid row raises the counter, so a control added to a row must come
    // before the one with row++. The scanner button takes row 0, the score boxes row 7, and the
    // result buttons start at row 9.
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
    // Column i holds button i + 1, its legend and button i + 5 under each other, so the first
    // column reads 1, legend, 5.
    for (int i = 0; i < 4; ++i) {
        right->addWidget(m_resultButtons[i + 1], row, i);
        right->addWidget(m_legend[i], row + 1, i);
        right->addWidget(m_resultButtons[i + 5], row + 2, i);
    }
    // The loop placed its widgets at row, row + 1 and row + 2 without moving the counter: from 9
    // it goes to 12, where the hot-key box follows.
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
    connect(m_printOutstanding, &QPushButton::clicked, this, &ResultsEntryWindow::printOutstandingTables);
    connect(m_decode, &QPushButton::clicked, this, &ResultsEntryWindow::decodeScannedSlip);
    // The digit is captured by value, so each button keeps its own number after the loop has moved
    // on.
    for (int digit = 1; digit <= 8; ++digit)
        connect(m_resultButtons[digit], &QPushButton::clicked, this, [this, digit] { pressResultButton(digit); });
    // Goes straight to resultButton with fixed arguments, since a double loss has no digit among
    // the eight result buttons.
    connect(m_doubleLoss, &QPushButton::clicked, this, [this] { resultButton(7, 7, 0); });
    // The check boxes and radio buttons use clicked, which setChecked does not raise. Code can
    // therefore tick or clear them, as applyScoringLayout does, without running these handlers.
    connect(m_hotKeys, &QCheckBox::clicked, this, &ResultsEntryWindow::toggleHotKeys);
    connect(m_scanner, &QCheckBox::clicked, this, &ResultsEntryWindow::toggleScanner);
    connect(m_outstandingBox, &QCheckBox::clicked, this, &ResultsEntryWindow::toggleOutstanding);
    connect(m_currentRound, &QRadioButton::clicked, this, &ResultsEntryWindow::selectCurrentRound);
    connect(m_previousRound, &QRadioButton::clicked, this, &ResultsEntryWindow::selectPreviousRound);
    // textChanged also fires when code sets the text, so the handlers of these boxes run for
    // program changes as well as for typing.
    connect(m_roundBox, &QLineEdit::textChanged, this, &ResultsEntryWindow::roundBoxChanged);
    connect(m_tableBox, &QLineEdit::textChanged, this, &ResultsEntryWindow::showTableMatch);
    connect(m_searchBox, &QLineEdit::textChanged, this, &ResultsEntryWindow::searchPlayerName);
    connect(m_scoreA, &QLineEdit::textChanged, this, [this] { validateScore(true); });
    connect(m_scoreB, &QLineEdit::textChanged, this, [this] { validateScore(false); });
    // A number in the draws box takes the warning away; any other text leaves it as it is, shown
    // or hidden.
    connect(m_draws, &QLineEdit::textChanged, this, [this] {
        if (numberIn(m_draws->text()))
            m_warning->hide();
    });
    connect(m_tableList, &QListWidget::itemDoubleClicked, this, &ResultsEntryWindow::pickTableFromList);
    returnActsAsDoubleClick(m_tableList);
    connect(m_nameList, &QListWidget::itemDoubleClicked, this, &ResultsEntryWindow::pickPlayerFromList);
    returnActsAsDoubleClick(m_nameList);
    // m_writeInfo is tested at the click, so the window also works when no callback has been set.
    connect(m_scannerInfo, &QPushButton::clicked, this, [this] {
        if (m_writeInfo)
            m_writeInfo(m_catalogue.message(382));
    });
    // A name button without a caption, an entrant number of 0 or an unset callback makes the click
    // do nothing.
    const auto showData = [this](QPushButton *button, int entrant) {
        if (!button->text().isEmpty() && entrant > 0 && m_showPlayerData)
            m_showPlayerData(entrant);
    };
    // showData is copied into the handler because the local one ends with this method. The entrant
    // is read through this at the click, so the button follows whichever match is loaded then.
    connect(m_nameA, &QPushButton::clicked, this, [showData, this] { showData(m_nameA, m_entrantA); });
    connect(m_nameB, &QPushButton::clicked, this, [showData, this] { showData(m_nameB, m_entrantB); });
    for (QCheckBox *drop : {m_dropA, m_dropB}) {
        // Ticking a drop box sends the unload request; clearing it sends nothing.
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

// Three cases of scoring decide the layout: match point system 1 without UK scoring, UK scoring,
// and the tournament's own points. Team play and alternate scoring then vary the captions, the
// information lines and the draws box within them.
void ResultsEntryWindow::applyScoringLayout()
{
    const TournamentHeader &h = m_session.data().header;
    const bool team = isTeamEvent();
    const bool alternate = h.alternateScoring == 1;
    // Each button shows the games it enters, A's over B's; one that enters nothing here shows none.
    for (int digit = 1; digit <= 8; ++digit) {
        const std::optional<ResultsEntryFlow::CodeScores> scores = m_flow.scoresForCode(digit);
        m_resultButtons[digit]->setText(scores ? QStringLiteral("%1\n%2").arg(scores->a).arg(scores->b) : QString());
        // Every button is shown first, because the alternate and own-points cases below hide
        // theirs afterwards; the other order would bring them back.
        m_resultButtons[digit]->setVisible(true);
    }
    // With 6, 7 and 8 hidden, the legends of columns 2 to 4 lose their lower digit. The first
    // legend keeps 1 over 5, since button 5 stays.
    if (alternate) {
        for (int digit : {6, 7, 8})
            m_resultButtons[digit]->hide();
        m_legend[1]->setText(QStringLiteral("2"));
        m_legend[2]->setText(QStringLiteral("3"));
        m_legend[3]->setText(QStringLiteral("4"));
    }
    if (!team && !alternate) {
        // The zero at the front is a filler that lets the digit serve as the index; the loop
        // starts at 1 and does not read it.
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
    // UK scoring is tested in both conditions, so it wins over the match point system: with both
    // set to 1 the second branch runs.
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
        // Win, draw and loss points of exactly 3, 1 and 0 choose message 250; 3, 1 and 1 would
        // choose 251.
        const bool validation = h.gameWinPoints == 3 && h.gameDrawPoints == 1 && h.gameLossPoints == 0;
        info << QString() << m_catalogue.message(validation ? 250 : 251) << m_catalogue.message(252);
        drawsShown = false;
        for (int digit = 1; digit <= 8; ++digit)
            m_resultButtons[digit]->hide();
        m_scannerInfo->hide();
        m_doubleLoss->hide();
        // Unticked before it is hidden, because the user could no longer clear a hidden box that
        // was still on. The scanner box below is treated the same way.
        m_hotKeys->setChecked(false);
        m_hotKeys->hide();
        m_scanner->setChecked(false);
        m_scanner->hide();
    }
    info << QStringLiteral("X = ") + m_catalogue.message(1257);
    m_information->setText(displayText(info.join(QLatin1Char('\r'))));
    m_draws->setVisible(drawsShown);
    m_drawsLabel->setVisible(drawsShown);
    // Alternate scoring under match point system 1 hides the draws box, so its value has to be set
    // here rather than typed.
    if (alternate)
        setDraws(QStringLiteral("0"));

    // Own points without the 3/1/0 validation take two-digit points.
    const bool ownUnchecked = h.matchPointSystem != 1 && h.ukScoring != 1 &&
                              !(h.gameWinPoints == 3 && h.gameDrawPoints == 1 && h.gameLossPoints == 0);
    // Own points of 2, 1 and 0 allow two characters, while 3, 1 and 0 allow one. Lowering the
    // limit also cuts text that is already longer.
    m_scoreA->setMaxLength(ownUnchecked ? 2 : 1);
    m_scoreB->setMaxLength(ownUnchecked ? 2 : 1);
}

} // namespace scv
