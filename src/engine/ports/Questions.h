#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace scv {

// What is asked before anything is shown or asked of the user: the organiser
// action being run may hold saves that are not written yet, and nothing may
// tell, ask or let the organiser go on before the disk holds them (see
// ActionUnit). The gate writes them and says how the prompt goes.
class PromptGate
{
public:
    enum class Pass {
        Show,        // show the prompt as it is
        ShowInstead, // show text in its place (the full account of a save refused)
        Refused,     // the saves could not be written: text tells it, the prompt is answered as declined
        Quiet,       // the action's saves were refused and told: the prompt is answered as declined
    };
    struct Verdict
    {
        Pass pass = Pass::Show;
        QString text;
    };

    virtual ~PromptGate() = default;
    // Before a prompt of catalogue number (0 for fixed texts) and text; a
    // file or font dialog passes 0 and an empty text.
    virtual Verdict beforePrompt(int number, const QString &text) = 0;
};

// What an engine flow may ask the user: a message box with buttons, an input
// box, the beep. The windows' Prompter is one (real dialogs in the program, a
// script in tests), so a flow and the window that runs it ask through the same
// object. Catalogue messages are identified by their number; fixed English
// texts pass number 0. Every prompt passes the gate first, when one is set.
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
    Answer message(int number, const QString &text, Icon icon = Icon::Exclamation, Buttons buttons = Buttons::Ok,
                   const QString &title = {}, std::optional<Answer> defaultAnswer = std::nullopt)
    {
        const PromptGate::Verdict verdict = passGate(number, text);
        switch (verdict.pass) {
        case PromptGate::Pass::Show:
            break;
        case PromptGate::Pass::ShowInstead:
            return showMessage(0, verdict.text, icon, buttons, askedBy(title), defaultAnswer);
        case PromptGate::Pass::Refused:
        case PromptGate::Pass::Quiet:
            return declined(buttons);
        }
        return showMessage(number, text, icon, buttons, askedBy(title), defaultAnswer);
    }
    // An input box; nullopt when cancelled.
    std::optional<QString> input(int number, const QString &prompt, const QString &title = {},
                                 const QString &defaultText = {})
    {
        if (passGate(number, prompt).pass != PromptGate::Pass::Show)
            return std::nullopt;
        return showInput(number, prompt, askedBy(title), defaultText);
    }
    virtual void beep() = 0;
    // The hourglass pointer over the program while a long step runs; calls nest.
    virtual void setBusy(bool busy) = 0;

    // The gate every prompt passes from now on (null: none). It must outlive
    // this object or be unset first.
    void setGate(PromptGate *gate) { m_gate = gate; }

    // The window that asks, while a closing asks it about the work it holds:
    // every message and input box shown meanwhile is shown with that window
    // in front (comeForward runs first) and, unless it names a title of its
    // own, carries the window's caption as its title, so that the organiser
    // sees which work the question is about. Null: none. The asker must
    // outlive its use or be unset first (see AskingWindow). With
    // nothingSaves, nothing can be saved now (a save was left unfinished and
    // the tournament must be opened again first): a question offering to
    // save the window's work would only stop its leaving.
    struct Asker
    {
        QString caption;
        std::function<void()> comeForward;
        bool nothingSaves = false;
    };
    void setAsker(const Asker *asker) { m_asker = asker; }
    const Asker *asker() const { return m_asker; }
    // The answer of a prompt declined without being shown: the button that
    // does not go on (Cancel, No, Abort; OK when there is no other).
    static Answer declined(Buttons buttons)
    {
        switch (buttons) {
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::YesNo:
            return Answer::No;
        case Buttons::AbortRetryIgnore:
            return Answer::Abort;
        case Buttons::OkCancel:
        case Buttons::YesNoCancel:
        case Buttons::RetryCancel:
            break;
        }
        return Answer::Cancel;
    }

protected:
    virtual Answer showMessage(int number, const QString &text, Icon icon, Buttons buttons, const QString &title,
                               std::optional<Answer> defaultAnswer) = 0;
    virtual std::optional<QString> showInput(int number, const QString &prompt, const QString &title,
                                             const QString &defaultText) = 0;

    // Asks the gate about a prompt; a refusal it reports is told here (beep
    // and message), so the caller only learns how the prompt goes.
    PromptGate::Verdict passGate(int number, const QString &text)
    {
        if (m_gate == nullptr)
            return {};
        PromptGate::Verdict verdict = m_gate->beforePrompt(number, text);
        if (verdict.pass == PromptGate::Pass::Refused) {
            beep();
            showMessage(0, verdict.text, Icon::Critical, Buttons::Ok, {}, std::nullopt);
        }
        return verdict;
    }

private:
    // The title a prompt is shown with, the asking window brought in front.
    QString askedBy(const QString &title) const
    {
        if (m_asker == nullptr)
            return title;
        if (m_asker->comeForward)
            m_asker->comeForward();
        return title.isEmpty() ? m_asker->caption : title;
    }

    PromptGate *m_gate = nullptr;
    const Asker *m_asker = nullptr;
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
