#pragma once

#include "common/RoundClock.h"
#include "windows/common/FormBase.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTimer;

namespace scv {

class Clock;
class MainWindow;
class TournamentSession;

// The round clock ("Klokke"): the minutes set ("Text1" with the scroll bar
// "VScroll1"), the time left ("Text2", in digits that grow with the window so
// the room can read them), the start and current times ("Label1",
// "Label4"), Start, Stop, Silence and Exit ("Command1" to "Command4"). It
// reads the time from the program's Clock at every tick of its timer
// ("Timer1"). Closed by the user while running, it asks first; the program
// (Exit, Close Tournament) closes it without a question.
class RoundClockWindow : public FormBase
{
    Q_OBJECT

public:
    RoundClockWindow(MainWindow &mainWindow, TournamentSession &session, const Clock &clock, QWidget *parent = nullptr);

    // One tick of the timer, as the timer runs it.
    void tick();
    void start();
    void stop();
    void silence();

    bool isRunning() const;
    QTimer *timer() const { return m_timer; }
    QLineEdit *minutesSet() const { return m_minutes; }
    QLineEdit *timeLeft() const { return m_timeLeft; }
    QScrollBar *scrollBar() const { return m_scroll; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void exitClicked();
    void scrollChanged(int value);
    void minutesEdited(const QString &text);
    void clearTimes();
    void fitDigits();
    QString timeText() const;

    MainWindow &m_main;
    const Clock &m_clock;
    RoundClock m_countdown;
    QLineEdit *m_minutes = nullptr;
    QScrollBar *m_scroll = nullptr;
    QLineEdit *m_timeLeft = nullptr;
    QLabel *m_started = nullptr;
    QLabel *m_now = nullptr;
    QLabel *m_image = nullptr;
    QPushButton *m_startButton = nullptr;
    QPushButton *m_stopButton = nullptr;
    QPushButton *m_silenceButton = nullptr;
    QPushButton *m_exitButton = nullptr;
    QTimer *m_timer = nullptr;
    bool m_closedByProgram = false;
    bool m_closeConfirmed = false;
};

} // namespace scv
