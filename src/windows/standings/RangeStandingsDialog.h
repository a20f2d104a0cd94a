#pragma once

#include "windows/common/FormBase.h"

#include <functional>

class QLineEdit;
class QPushButton;
class QScrollBar;

namespace scv {

class MessageCatalogue;

// The window "frmStanRange" that picks a first and a last round, then shows
// or prints the standings of those rounds alone. The two boxes "Text1" and
// "Text2" change only through their scroll bars "VScroll1" and "VScroll2",
// which keep 1 <= first < last <= the rounds completed. What Display, Print
// and closing do is the caller's (hooks); closing always tells it once.
class RangeStandingsDialog : public FormBase
{
    Q_OBJECT

public:
    struct Hooks
    {
        std::function<void(int first, int last)> display;
        std::function<void(int first, int last)> print;
        // The window closes, by any way.
        std::function<void()> closed;
    };

    RangeStandingsDialog(int roundsCompleted, const MessageCatalogue &catalogue, QWidget *parent = nullptr);

    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    int firstRound() const;
    int lastRound() const;
    QScrollBar *firstBar() const { return m_firstBar; }
    QScrollBar *lastBar() const { return m_lastBar; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void firstChanged(int value);
    void lastChanged(int value);

    int m_roundsCompleted = 0;
    Hooks m_hooks;
    bool m_closed = false;
    QLineEdit *m_first = nullptr;
    QLineEdit *m_last = nullptr;
    QScrollBar *m_firstBar = nullptr;
    QScrollBar *m_lastBar = nullptr;
};

} // namespace scv
