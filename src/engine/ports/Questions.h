#pragma once

#include <QString>
#include <optional>

namespace scv {

// What an engine flow may ask the user: a message box with buttons, an input
// box, the beep. The windows' Prompter is one (real dialogs in the program, a
// script in tests), so a flow and the window that runs it ask through the same
// object. Catalogue messages are identified by their number; fixed English
// texts pass number 0.
class Questions
{
public:
    enum class Icon { None, Information, Exclamation, Question, Critical };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
    enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

    virtual ~Questions() = default;

    // Shows text; the number names the catalogue message it came from. The
    // default answer is the button Enter presses (unset: the box's own choice).
    // A box closed without a button answers Cancel.
    virtual Answer message(int number, const QString &text, Icon icon = Icon::Exclamation,
                           Buttons buttons = Buttons::Ok, const QString &title = {},
                           std::optional<Answer> defaultAnswer = std::nullopt) = 0;
    // An input box; nullopt when cancelled.
    virtual std::optional<QString> input(int number, const QString &prompt, const QString &title = {},
                                         const QString &defaultText = {}) = 0;
    virtual void beep() = 0;
    // The hourglass pointer over the program while a long step runs; calls nest.
    virtual void setBusy(bool busy) = 0;
};

// Shows the hourglass pointer for as long as it lives.
class BusyScope
{
public:
    explicit BusyScope(Questions &questions) : m_questions(questions) { m_questions.setBusy(true); }
    ~BusyScope() { m_questions.setBusy(false); }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    Questions &m_questions;
};

} // namespace scv
