/*
 * Counts down the minutes of a round. start() gives the minutes to m_countdown and sets off a
 * timer; on each timeout tick() asks m_countdown what to show, whether to beep and how long to
 * wait for the next one. stop(), or the scroll bar at 0, ends it. There is no flag for a running
 * clock: the visibility of m_image stands for it, and the questions on exit and close depend on
 * that. The scroll bar starts the clock when its value changes, so the code moves it only with its
 * signals blocked.
 */
#include "windows/core/RoundClockWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "ports/Clock.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "windows/common/FormFonts.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"
#include "windows/core/MainWindow.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace scv {

RoundClockWindow::RoundClockWindow(MainWindow &mainWindow, TournamentSession &session, const Clock &clock,
                                   QWidget *parent)
    : FormBase(parent), m_main(mainWindow), m_clock(clock)
{
    setObjectName(QStringLiteral("Klokke"));
    setAttribute(Qt::WA_DeleteOnClose);
    const MessageCatalogue &c = m_main.catalogue();
    const bool english = m_main.context().language != 2;
    const auto caption = [&](const char *text, int message) {
        return english ? QString::fromUtf8(text) : c.message(message);
    };
    setWindowTitle(caption("Round Clock", 1635));
    resize(twips(2790), twips(2880));

    QFont bold = font();
    bold.setPointSizeF(9.75);
    bold.setBold(true);
    m_minutes = new QLineEdit(QStringLiteral("0"), this);
    m_minutes->setObjectName(QStringLiteral("Text1"));
    m_minutes->setAlignment(Qt::AlignCenter);
    m_minutes->setFont(bold);
    m_minutes->setMaxLength(4);
    m_minutes->setFixedWidth(twips(735));
    // Lets through an optional minus and up to three digits, so -999 to 999 can be typed;
    // minutesEdited() then brings the number into the clock's range.
    m_minutes->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]{0,3}")), m_minutes));
    m_minutes->installEventFilter(this);
    connect(m_minutes, &QLineEdit::textEdited, this, &RoundClockWindow::minutesEdited);

    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->setObjectName(QStringLiteral("VScroll1"));
    m_scroll->setRange(0, RoundClock::MaxMinutes);
    // The up arrow adds a minute.
    m_scroll->setInvertedAppearance(true);
    m_scroll->setInvertedControls(true);
    connect(m_scroll, &QScrollBar::valueChanged, this, &RoundClockWindow::scrollChanged);

    m_timeLeft = new QLineEdit(QStringLiteral("0"), this);
    m_timeLeft->setObjectName(QStringLiteral("Text2"));
    m_timeLeft->setReadOnly(true);
    m_timeLeft->setFocusPolicy(Qt::NoFocus);
    m_timeLeft->setAlignment(Qt::AlignCenter);
    m_timeLeft->setFont(bold);
    // The digits take whatever room the window gives them (fitDigits).
    m_timeLeft->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_timeLeft->setMinimumSize(twips(1215), twips(495));
    m_timeLeft->installEventFilter(this);
    // A longer text may need smaller digits, so the font is fitted on a change of text as well as
    // on a resize.
    connect(m_timeLeft, &QLineEdit::textChanged, this, &RoundClockWindow::fitDigits);

    auto label = [this](const char *name, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    m_started = label("Label1", QString());
    m_started->setToolTip(QStringLiteral("When the clock started running"));
    m_now = label("Label4", QString());
    m_now->setToolTip(QStringLiteral("Current time"));
    QLabel *minutesLabel = label("Label2", caption("Minutes set", 1639));
    QLabel *leftLabel = label("Label3", caption("Minutes left", 1640));
    m_image = label("Image1", QString());
    m_image->setPixmap(style()->standardIcon(QStyle::SP_MediaPlay).pixmap(twips(480), twips(480)));
    // Hidden means not running, see isRunning().
    m_image->hide();

    m_startButton = new QPushButton(caption("St&art", 1636), this);
    m_startButton->setObjectName(QStringLiteral("Command1"));
    m_startButton->setToolTip(QStringLiteral("Start the clock with the minutes set"));
    m_stopButton = new QPushButton(caption("St&op", 1638), this);
    m_stopButton->setObjectName(QStringLiteral("Command2"));
    m_stopButton->setToolTip(QStringLiteral("Stop the clock"));
    m_silenceButton = new QPushButton(caption("Silen&ce !", 1637), this);
    m_silenceButton->setObjectName(QStringLiteral("Command4"));
    m_silenceButton->setToolTip(QStringLiteral("Stop the beep'ing, let the clock continue running"));
    // Stays off until tick() reports that there is something to silence.
    m_silenceButton->setEnabled(false);
    m_exitButton = new QPushButton(caption("E&xit", 652), this);
    m_exitButton->setObjectName(QStringLiteral("Command3"));
    for (QPushButton *b : {m_startButton, m_stopButton, m_silenceButton, m_exitButton})
        b->setAutoDefault(false);
    setExitButton(m_exitButton);
    connect(m_startButton, &QPushButton::clicked, this, &RoundClockWindow::start);
    connect(m_stopButton, &QPushButton::clicked, this, &RoundClockWindow::stop);
    connect(m_silenceButton, &QPushButton::clicked, this, &RoundClockWindow::silence);
    connect(m_exitButton, &QPushButton::clicked, this, &RoundClockWindow::exitClicked);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    // Only a starting value: start() sets the interval that m_countdown asks for.
    m_timer->setInterval(1);
    connect(m_timer, &QTimer::timeout, this, &RoundClockWindow::tick);

    // Left: the start time and the minutes set, compact; right: the current
    // time and the time left, which take whatever room the window has.
    auto *left = new QWidget(this);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(m_started);
    auto *minutesRow = new QHBoxLayout;
    minutesRow->addWidget(m_minutes);
    minutesRow->addWidget(m_scroll);
    leftLayout->addLayout(minutesRow);
    leftLayout->addWidget(minutesLabel);
    leftLayout->addStretch();
    left->setFixedWidth(twips(1215));
    auto *right = new QVBoxLayout;
    right->addWidget(m_now);
    right->addWidget(m_timeLeft, 1);
    right->addWidget(leftLabel);
    auto *top = new QHBoxLayout;
    top->addWidget(left);
    top->addLayout(right, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_image);
    buttons->addWidget(m_startButton);
    buttons->addWidget(m_stopButton);
    buttons->addWidget(m_silenceButton);
    buttons->addWidget(m_exitButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    setFormFonts(this, m_main.context());

    // Close Tournament closes every window right after the session closed:
    // the clock then goes without a question.
    connect(&session, &TournamentSession::closed, this, [this] {
        // The flag holds for the current pass only. The zero timer clears it once control is back
        // in the event loop, so windows closed directly after the signal go without a question,
        // while a later close by the user asks again.
        m_closedByProgram = true;
        QTimer::singleShot(0, this, [this] { m_closedByProgram = false; });
    });
}

bool RoundClockWindow::isRunning() const
{
    // isHidden() tells only whether the image itself was hidden. isVisible() would also be false
    // while the window is not on screen, and a running clock would then count as stopped.
    return !m_image->isHidden();
}

QString RoundClockWindow::timeText() const
{
    // Taken from m_clock, as the countdown is, so that both go by the same time.
    return QLocale().toString(m_clock.now().time(), QStringLiteral("HH:mm:ss"));
}

void RoundClockWindow::clearTimes()
{
    m_started->clear();
    m_now->clear();
}

void RoundClockWindow::start()
{
    // Text that is no number, such as an empty box or a lone minus, reads as 0.
    const int minutes = RoundClock::clampMinutes(m_minutes->text().toInt());
    {
        // With its signals on, the bar would call scrollChanged(), which calls start() again.
        const QSignalBlocker quiet(m_scroll);
        m_scroll->setValue(minutes);
    }
    m_minutes->setText(QString::number(minutes));
    m_timeLeft->setText(m_minutes->text());
    // With 0 minutes the boxes show 0 and nothing is set off.
    if (minutes == 0) {
        clearTimes();
        return;
    }
    // The minutes cannot be typed over while the clock runs; stop() or the scroll bar at 0 opens
    // the box again.
    m_minutes->setReadOnly(true);
    m_started->setText(timeText());
    m_now->setText(m_started->text());
    m_countdown.start(minutes, m_clock.now());
    m_silenceButton->setEnabled(false);
    m_image->show();
    // m_countdown must be started before it is asked for its interval. On a timer already running
    // this begins the wait anew, which a restart from the scroll bar relies on.
    m_timer->start(m_countdown.startIntervalMs());
    m_exitButton->setFocus();
}

void RoundClockWindow::tick()
{
    m_now->setText(timeText());
    // The current time above is renewed even when the countdown itself no longer runs.
    if (!m_countdown.isRunning())
        return;
    const RoundClock::Display display = m_countdown.tick(m_clock.now());
    m_timeLeft->setText(display.timeLeft);
    m_silenceButton->setEnabled(display.silenceable);
    if (display.ringing)
        m_image->show();
    if (display.beep)
        m_main.prompter().beep();
    // Setting the interval of an active timer starts its wait over, so it is done only when the
    // value differs.
    if (m_timer->interval() != display.intervalMs)
        m_timer->setInterval(display.intervalMs);
}

void RoundClockWindow::stop()
{
    m_timer->stop();
    m_image->hide();
    clearTimes();
    m_countdown.stop();
    {
        // Without this, going to 0 would run scrollChanged() and do the same work a second time.
        const QSignalBlocker quiet(m_scroll);
        m_scroll->setValue(0);
    }
    m_minutes->setText(QStringLiteral("0"));
    m_timeLeft->setText(QStringLiteral("0"));
    m_silenceButton->setEnabled(true);
    m_minutes->setReadOnly(false);
}

void RoundClockWindow::silence()
{
    // Only m_countdown is told; the timer goes on, so the times shown keep changing.
    m_countdown.silence();
    m_exitButton->setFocus();
}

void RoundClockWindow::scrollChanged(int value)
{
    // Zero ends the clock in the same way as stop(), but leaves the silence button as it is.
    if (value == 0) {
        m_timer->stop();
        m_image->hide();
        clearTimes();
        m_countdown.stop();
        m_minutes->setReadOnly(false);
    }
    // The box must have the new value before start(), which reads the minutes from it. Moving the
    // bar from 50 to 51 during a round puts 51 in both boxes and begins a new countdown of 51
    // minutes with a new start time.
    m_minutes->setText(QString::number(value));
    m_timeLeft->setText(m_minutes->text());
    // A new number of minutes restarts the clock at once, also while it runs.
    if (value > 0)
        start();
}

void RoundClockWindow::minutesEdited(const QString &text)
{
    bool number = false;
    const int minutes = text.toInt(&number);
    // An empty box or a lone minus is not a number yet and is left alone, so typing can go on.
    // setText() does not emit textEdited, so the correction does not come back here.
    if (number && minutes != RoundClock::clampMinutes(minutes))
        m_minutes->setText(QString::number(RoundClock::clampMinutes(minutes)));
}

void RoundClockWindow::exitClicked()
{
    // The question is asked here and the answer kept in m_closeConfirmed, so that closeEvent(),
    // which close() leads to, does not ask it again.
    if (isRunning()) {
        m_main.prompter().beep();
        if (m_main.prompter().message(1512, m_main.catalogue().message(1512), Prompter::Icon::Exclamation,
                                      Prompter::Buttons::OkCancel, {},
                                      Prompter::Answer::Cancel) != Prompter::Answer::Ok)
            return;
    }
    m_closeConfirmed = true;
    close();
}

bool RoundClockWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The resize is not swallowed; the box still handles it itself.
    if (watched == m_timeLeft && event->type() == QEvent::Resize)
        fitDigits();
    // Enter in the minutes box does nothing.
    if (watched == m_minutes && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return FormBase::eventFilter(watched, event);
}

void RoundClockWindow::closeEvent(QCloseEvent *event)
{
    // Closing the tournament or the program closes a running clock without a question.
    const bool byProgram = m_closedByProgram || m_main.isUnloadingWindows() || property("closedByProgram").toBool();
    // The property counts for one close: it is read above and cleared here, even when the user
    // then chooses to keep the window.
    setProperty("closedByProgram", false);
    // The question comes last in the condition, so it appears only for a running clock whose
    // closing was neither confirmed nor started by the program. Any answer but Ok keeps the window
    // and the countdown going.
    if (isRunning() && !m_closeConfirmed && !byProgram &&
        m_main.prompter().message(1512, m_main.catalogue().message(1512), Prompter::Icon::Exclamation,
                                  Prompter::Buttons::OkCancel, {}, Prompter::Answer::Cancel) != Prompter::Answer::Ok) {
        event->ignore();
        return;
    }
    m_closeConfirmed = false;
    m_timer->stop();
    FormBase::closeEvent(event);
}

void RoundClockWindow::fitDigits()
{
    // As large as the box allows for the usual widest text ("-00:00", or the
    // text shown when wider), so the time left stays readable across the room
    // on a large window and keeps its size while it counts.
    const QRect room = m_timeLeft->contentsRect();
    QFont digits = m_timeLeft->font();
    // The height sets the first size, the width can only reduce it. A box 100 pixels high gives
    // 70; sizes never go below 12, even if the text then does not fit.
    int size = std::max(12, int(room.height() * 0.7));
    digits.setPixelSize(size);
    const QFontMetrics metrics(digits);
    const int wide =
        std::max(metrics.horizontalAdvance(QStringLiteral("-00:00")), metrics.horizontalAdvance(m_timeLeft->text()));
    // Scales the size down in proportion until the text fills nine tenths of the width: if it
    // takes 300 pixels at size 70 and the box is 200 wide, 70 * 180 / 300 gives 42.
    if (wide > room.width() * 0.9)
        size = std::max(12, int(size * room.width() * 0.9 / wide));
    digits.setPixelSize(size);
    m_timeLeft->setFont(digits);
    // The current time grows with the digits, within the width of the box.
    QFont now = m_now->font();
    // A third of the digits' size, so 42 gives 14, then held to the same width limit. The measure
    // is a fixed 00:00:00, so the size does not change from second to second.
    int nowSize = std::max(12, size / 3);
    now.setPixelSize(nowSize);
    const int nowWide = QFontMetrics(now).horizontalAdvance(QStringLiteral("00:00:00"));
    if (nowWide > room.width() * 0.9)
        nowSize = std::max(12, int(nowSize * room.width() * 0.9 / nowWide));
    now.setPixelSize(nowSize);
    m_now->setFont(now);
}

} // namespace scv
