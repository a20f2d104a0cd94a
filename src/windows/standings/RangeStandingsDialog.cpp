/*
 * Lets the user pick a span of rounds with two scroll bars and hands it to callbacks that show or
 * print it. The constructor builds the controls and sets both bars with their signals blocked;
 * from then on each bar movement runs a slot that corrects the bar against the other one and
 * copies its value into the text box. The buttons read the rounds back from those boxes, so the
 * text has to follow the bars. Closing reports to the owner before the base class handles the
 * event.
 */
#include "windows/standings/RangeStandingsDialog.h"

#include "catalogue/MessageCatalogue.h"
#include "windows/common/AccessKeyCaption.h"
#include "windows/common/Twips.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace scv {

RangeStandingsDialog::RangeStandingsDialog(int roundsCompleted, const MessageCatalogue &catalogue, QWidget *parent)
    : FormBase(parent), m_roundsCompleted(roundsCompleted)
{
    setObjectName(QStringLiteral("frmStanRange"));
    setWindowTitle(QStringLiteral("Standings, select range"));
    const bool japanese = catalogue.language() > 1;
    auto *firstLabel = new QLabel(japanese ? catalogue.message(1358) : QStringLiteral("From Round"), this);
    firstLabel->setObjectName(QStringLiteral("Label1"));
    auto *lastLabel = new QLabel(japanese ? catalogue.message(1359) : QStringLiteral("To Round"), this);
    lastLabel->setObjectName(QStringLiteral("Label2"));
    QFont labelFont = font();
    labelFont.setBold(true);
    firstLabel->setFont(labelFont);
    lastLabel->setFont(labelFont);

    // Read-only and without focus, so typing cannot get past the limits that the bars enforce.
    auto box = [this](const char *name) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setReadOnly(true);
        edit->setAlignment(Qt::AlignCenter);
        edit->setFocusPolicy(Qt::NoFocus);
        edit->setBackgroundRole(QPalette::Button);
        QFont bold = edit->font();
        bold.setBold(true);
        bold.setPointSizeF(9.75);
        edit->setFont(bold);
        return edit;
    };
    m_first = box("Text1");
    m_last = box("Text2");
    m_firstBar = new QScrollBar(Qt::Vertical, this);
    m_firstBar->setObjectName(QStringLiteral("VScroll1"));
    m_lastBar = new QScrollBar(Qt::Vertical, this);
    m_lastBar->setObjectName(QStringLiteral("VScroll2"));

    auto *display = new QPushButton(captionIn(japanese, catalogue.message(916), QStringLiteral("&Display")), this);
    display->setObjectName(QStringLiteral("Command1"));
    auto *print = new QPushButton(captionIn(japanese, catalogue.message(665), QStringLiteral("&Print")), this);
    print->setObjectName(QStringLiteral("Command2"));
    auto *exit = new QPushButton(captionIn(japanese, catalogue.message(652), QStringLiteral("E&xit")), this);
    exit->setObjectName(QStringLiteral("Command3"));
    if (japanese)
        setWindowTitle(catalogue.menuCaption(91));

    auto *grid = new QGridLayout;
    grid->addWidget(firstLabel, 0, 0);
    grid->addWidget(m_first, 0, 1);
    grid->addWidget(m_firstBar, 0, 2);
    grid->addWidget(lastLabel, 1, 0);
    grid->addWidget(m_last, 1, 1);
    grid->addWidget(m_lastBar, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(display);
    buttons->addWidget(print);
    buttons->addWidget(exit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    resize(twips(4560), twips(2400));

    // The first range is the whole tournament so far.
    {
        const QSignalBlocker blockFirst(m_firstBar);
        const QSignalBlocker blockLast(m_lastBar);
        // With 5 rounds completed the first bar runs from 1 to 4 and the last from 2 to 5,
        // starting at 1 and 5. std::max keeps a range from turning upside down early in a
        // tournament.
        m_firstBar->setRange(1, std::max(1, roundsCompleted - 1));
        m_firstBar->setValue(1);
        m_lastBar->setRange(2, std::max(2, roundsCompleted));
        m_lastBar->setValue(roundsCompleted);
    }
    // The slots are connected further down, so the boxes need their first text here.
    m_first->setText(QString::number(m_firstBar->value()));
    m_last->setText(QString::number(m_lastBar->value()));

    connect(m_firstBar, &QScrollBar::valueChanged, this, &RangeStandingsDialog::firstChanged);
    connect(m_lastBar, &QScrollBar::valueChanged, this, &RangeStandingsDialog::lastChanged);
    // The hook is looked up at the click, so setHooks() may follow construction; calling an empty
    // std::function would throw.
    connect(display, &QPushButton::clicked, this, [this] {
        if (m_hooks.display)
            m_hooks.display(firstRound(), lastRound());
    });
    connect(print, &QPushButton::clicked, this, [this] {
        if (m_hooks.print)
            m_hooks.print(firstRound(), lastRound());
    });
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    setExitButton(exit);
}

int RangeStandingsDialog::firstRound() const
{
    return m_first->text().toInt();
}

int RangeStandingsDialog::lastRound() const
{
    return m_last->text().toInt();
}

// Setting the bar from here emits valueChanged again and re-enters this slot. With the last round
// at 3, moving the first to 3 sets it back to 2. The text is therefore taken from the bar and not
// from `value`, which is stale after a correction.
void RangeStandingsDialog::firstChanged(int value)
{
    // The first round stays below the last; otherwise it goes back to the round before it.
    if (!(value < m_lastBar->value() && value <= m_roundsCompleted - 1) && m_lastBar->value() >= 2)
        m_firstBar->setValue(m_lastBar->value() - 1);
    m_first->setText(QString::number(m_firstBar->value()));
}

void RangeStandingsDialog::lastChanged(int value)
{
    // With the first round at 4, moving the last down to 3 puts it at 5.
    if (!(m_firstBar->value() < value))
        m_lastBar->setValue(m_firstBar->value() + 1);
    m_last->setText(QString::number(m_lastBar->value()));
}

void RangeStandingsDialog::closeEvent(QCloseEvent *event)
{
    if (!m_closed) {
        // Set before the hook runs, because the hook can lead to another request to close this
        // window while it is still closing.
        m_closed = true;
        if (m_hooks.closed)
            m_hooks.closed();
    }
    FormBase::closeEvent(event);
}

} // namespace scv
