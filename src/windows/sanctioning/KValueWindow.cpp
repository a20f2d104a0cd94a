/*
 * Builds a small calculator form and keeps its controls in step with one calculator object, which
 * holds the real state. A scroll bar moved or a box ticked passes its new value to the calculator,
 * then a hidden button is clicked, whose slot writes the calculator's values back into the
 * controls and the result box. Since that writing makes the controls signal again, a flag shared
 * by the slot and the input handlers stops the loop. The constructor connects the inputs only once
 * the controls are built, and ends with a first showing.
 */
#include "windows/sanctioning/KValueWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "session/ProgramContext.h"
#include "windows/common/AccessKeyCaption.h"
#include "windows/common/FormFonts.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace scv {

KValueWindow::KValueWindow(const ProgramContext &context, const MessageCatalogue &catalogue, QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmKValue"));
    // Closing destroys the window and the calculator inside it, so the inputs are not kept for the
    // next opening, and a plain pointer to the window must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    const bool japanese = context.language == 2;
    auto text = [&](int message, const char *english) {
        return captionIn(japanese, catalogue.message(message), QString::fromUtf8(english));
    };
    setWindowTitle(QStringLiteral("K-Value calculator"));
    resize(twips(4065), twips(4260));

    auto scrollBar = [this](const char *name, int minimum, int maximum) {
        auto *bar = new QScrollBar(Qt::Vertical, this);
        bar->setObjectName(QString::fromLatin1(name));
        bar->setRange(minimum, maximum);
        // Qt's default page step is 10; with 1, Page Up and Page Down move by a single value, as
        // the arrow keys do.
        bar->setPageStep(1);
        // Chosen by the keys too: reached by Tab, moved by the arrow keys,
        // Page Up/Down, Home and End.
        bar->setFocusPolicy(Qt::StrongFocus);
        return bar;
    };
    m_players = scrollBar("VScroll1", KValueCalculator::MinPlayers, KValueCalculator::MaxPlayers);
    m_level = scrollBar("VScroll2", KValueCalculator::MinLevel, KValueCalculator::MaxLevel);
    auto valueBox = [this](const char *name) {
        auto *box = new QLabel(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setFrameShape(QFrame::Box);
        box->setAlignment(Qt::AlignCenter);
        return box;
    };
    m_playersBox = valueBox("Label2");
    m_levelBox = valueBox("Label3");
    auto checkBox = [this](const char *name, const QString &caption) {
        auto *box = new QCheckBox(caption, this);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    m_threeJudge = checkBox("Check3", QStringLiteral("&3-Judge System"));
    // Both judge boxes share one catalogue text, so the digit added here tells them apart and is
    // also the access key: Alt+1 for this one, Alt+2 for the next.
    m_judgeLevel1 = checkBox("Check1", catalogue.message(1678) + QStringLiteral(" &1"));
    m_judgeLevel2 = checkBox("Check2", catalogue.message(1678) + QStringLiteral(" &2"));
    m_deck = checkBox("Check4", captionIn(japanese, catalogue.message(1165), QStringLiteral("Deck &Verification")));
    m_result = new QLineEdit(this);
    m_result->setObjectName(QStringLiteral("Text1"));
    m_result->setReadOnly(true);
    m_result->setAlignment(Qt::AlignCenter);
    QFont bold = m_result->font();
    bold.setBold(true);
    m_result->setFont(bold);

    auto *exit = new QPushButton(text(652, "E&xit"), this);
    exit->setObjectName(QStringLiteral("Command2"));
    auto *calculate = new QPushButton(text(1198, "Calculate"), this);
    calculate->setObjectName(QStringLiteral("Command1"));
    // Stays hidden but must stay enabled: the input handlers call click() on it, and Qt ignores
    // click() on a disabled button, which would leave the controls showing old values.
    calculate->hide();
    setExitButton(exit);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    connect(calculate, &QPushButton::clicked, this, &KValueWindow::showValues);

    auto *date = new QLabel(QStringLiteral("April 1st 2000"), this);
    date->setObjectName(QStringLiteral("Label5"));
    QFont italic = date->font();
    italic.setItalic(true);
    date->setFont(italic);
    auto *note = new QLabel(displayText(catalogue.message(1613)), this);
    note->setObjectName(QStringLiteral("Label4"));
    note->setWordWrap(true);

    auto *inputs = new QGridLayout;
    inputs->addWidget(new QLabel(catalogue.message(740), this), 0, 0);
    inputs->addWidget(m_playersBox, 0, 1);
    inputs->addWidget(m_players, 0, 2);
    inputs->addWidget(new QLabel(QStringLiteral("Rules Enforcement Level (REL)"), this), 1, 0);
    inputs->addWidget(m_levelBox, 1, 1);
    inputs->addWidget(m_level, 1, 2);
    auto *frame = new QGroupBox(QStringLiteral("K-Value"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(m_result);
    auto *checks = new QVBoxLayout;
    for (QCheckBox *box : {m_threeJudge, m_judgeLevel1, m_judgeLevel2, m_deck})
        checks->addWidget(box);
    auto *middle = new QHBoxLayout;
    middle->addLayout(checks);
    middle->addWidget(frame);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(date, 0, Qt::AlignRight);
    layout->addLayout(inputs);
    layout->addLayout(middle);
    layout->addWidget(note);
    layout->addWidget(exit, 0, Qt::AlignRight);

    // Every input changes the calculator, which applies its couplings; the
    // controls then show what it holds.
    auto input = [this, calculate](auto change) {
        return [this, calculate, change](auto value) {
            // The signal came from showValues() setting a control, not from the user. Passing it
            // on would feed a half-updated form back into the calculator and start a nested
            // showing.
            if (m_showing)
                return;
            // The calculator must take the value before the click, as the click reads everything
            // back from it at once.
            change(value);
            calculate->click();
        };
    };
    connect(m_players, &QScrollBar::valueChanged, this, input([this](int v) { m_calculator.setPlayers(v); }));
    connect(m_level, &QScrollBar::valueChanged, this, input([this](int v) { m_calculator.setLevel(v); }));
    connect(m_threeJudge, &QCheckBox::toggled, this, input([this](bool on) { m_calculator.setThreeJudgeSystem(on); }));
    connect(m_judgeLevel1, &QCheckBox::toggled, this, input([this](bool on) { m_calculator.setJudgeLevel1(on); }));
    connect(m_judgeLevel2, &QCheckBox::toggled, this, input([this](bool on) { m_calculator.setJudgeLevel2(on); }));
    connect(m_deck, &QCheckBox::toggled, this, input([this](bool on) { m_calculator.setDeckVerification(on); }));

    setFormFonts(this, context);
    // Replaces the controls' own starting values with the calculator's, so the result box is
    // filled before the first input.
    showValues();
}

// Copies the whole calculator state each time, not just the input that changed, because setting
// one input may alter others.
void KValueWindow::showValues()
{
    // Must be set before the first setter, since Qt delivers these signals during the call, and
    // cleared after the last one; left set, it would make the form ignore all further input.
    m_showing = true;
    m_players->setValue(m_calculator.players());
    m_level->setValue(m_calculator.level());
    // Taken from the calculator rather than from the scroll bar, which would clamp a value outside
    // its range.
    m_playersBox->setText(QString::number(m_calculator.players()));
    m_levelBox->setText(QString::number(m_calculator.level()));
    m_threeJudge->setChecked(m_calculator.threeJudgeSystem());
    m_judgeLevel1->setChecked(m_calculator.judgeLevel1());
    m_judgeLevel2->setChecked(m_calculator.judgeLevel2());
    m_deck->setChecked(m_calculator.deckVerification());
    m_result->setText(QString::number(m_calculator.kValue()));
    m_showing = false;
}

} // namespace scv
