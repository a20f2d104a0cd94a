/*
 * Plays the user's part in tests by answering prompts from a script written beforehand. The expect
 * calls queue steps in the order the prompts should come, the answer...Whenever calls add answers
 * that are not used up, and each show method asks next for its step. A prompt that does not fit is
 * noted as a failure and gets a refusing answer, so the code under test runs on; problems then
 * lists those failures and the steps still waiting. reset clears the script and the records before
 * another run.
 */
#include "support/ScriptedPrompter.h"

#include "support/QuestionDefaults.h"

namespace scv {

// Returns the prompter so that calls can be chained; their order is the order in which the prompts
// must appear.
ScriptedPrompter &ScriptedPrompter::expect(int number, Answer answer)
{
    m_script.append(Step{Kind::Message, number, answer, std::nullopt, std::nullopt, false});
    return *this;
}

// Without a text the step plays a cancelled input box: showInput returns nullopt as for an
// unexpected prompt, but no failure is noted.
ScriptedPrompter &ScriptedPrompter::expectInput(int number, std::optional<QString> text)
{
    m_script.append(Step{Kind::Input, number, Answer::Ok, std::move(text), std::nullopt, false});
    return *this;
}

// One kind of step serves the open, save and folder dialogs alike. They have no number, so 0 is
// stored and never compared.
ScriptedPrompter &ScriptedPrompter::expectFile(QString path)
{
    m_script.append(Step{Kind::File, 0, Answer::Ok, std::move(path), std::nullopt, false});
    return *this;
}

ScriptedPrompter &ScriptedPrompter::expectFont(std::optional<QFont> font)
{
    m_script.append(Step{Kind::Font, 0, Answer::Ok, std::nullopt, std::move(font), false});
    return *this;
}

// The flag makes showFont hand back the font it was opened with, which the test need not know in
// advance.
ScriptedPrompter &ScriptedPrompter::expectFontAccepted()
{
    m_script.append(Step{Kind::Font, 0, Answer::Ok, std::nullopt, std::nullopt, true});
    return *this;
}

// Answers this message any number of times. If a number is added twice, the first answer is the
// one found.
ScriptedPrompter &ScriptedPrompter::answerWhenever(int number, Answer answer)
{
    m_standing.append({number, answer});
    return *this;
}

ScriptedPrompter &ScriptedPrompter::answerInputWhenever(int number, QString text)
{
    m_standingInputs.append({number, std::move(text)});
    return *this;
}

// There is one standing path for all file dialogs; a later call replaces it.
ScriptedPrompter &ScriptedPrompter::answerFileWhenever(QString path)
{
    m_standingFile = std::move(path);
    return *this;
}

// Finds the step for a prompt: the head of the script if it fits, else a standing answer, else a
// failure and nullopt. With message 12 at the head and a standing answer for 40, a prompt 40 gets
// the standing answer and 12 stays queued. Font dialogs have no standing answers.
std::optional<ScriptedPrompter::Step> ScriptedPrompter::next(Kind kind, int number, const QString &what)
{
    // Only the first step is looked at, which is what enforces the order. It goes before a
    // standing answer for the same number, so a test can script one exception to it.
    const bool scripted = !m_script.isEmpty() && m_script.first().kind == kind &&
                          (kind == Kind::File || kind == Kind::Font || m_script.first().number == number);
    if (!scripted && kind == Kind::Message) {
        for (const auto &[standing, answer] : m_standing) {
            if (standing == number)
                return Step{kind, number, answer, std::nullopt, std::nullopt, false};
        }
    }
    if (!scripted && kind == Kind::Input) {
        for (const auto &[standing, text] : m_standingInputs) {
            if (standing == number)
                return Step{kind, number, Answer::Ok, text, std::nullopt, false};
        }
    }
    if (!scripted && kind == Kind::File && m_standingFile)
        return Step{kind, 0, Answer::Ok, m_standingFile, std::nullopt, false};
    if (m_script.isEmpty()) {
        m_failures.append(QStringLiteral("unexpected prompt %1: %2").arg(number).arg(what));
        return std::nullopt;
    }
    // The step is taken even when it does not fit. If 5 is expected and 7 comes, step 5 is gone,
    // and a prompt 5 after that is compared with the step behind it.
    const Step step = m_script.takeFirst();
    if (step.kind != kind || (kind != Kind::File && kind != Kind::Font && step.number != number)) {
        m_failures.append(QStringLiteral("expected prompt %1 but got %2: %3").arg(step.number).arg(number).arg(what));
        return std::nullopt;
    }
    return step;
}

// Checks the default button besides answering: one that differs from the listed default is noted
// as a failure, with -1 standing for no default, and the question is still answered.
Prompter::Answer ScriptedPrompter::showMessage(int number, const QString &text, Icon icon, Buttons buttons,
                                               const QString &title, std::optional<Answer> defaultAnswer)
{
    m_shown.append(Shown{number, text, icon, title, defaultAnswer});
    // Runs after the message is recorded and before its answer is chosen, so the hook sees the
    // state the user would see with the message open.
    if (m_look)
        m_look(m_shown.last());
    // Every question met in any test takes the default listed for it.
    if (const std::optional<Answer> listed = questionDefault(number, buttons); listed && defaultAnswer != listed)
        m_failures.append(QStringLiteral("question %1: Enter gives %2, not %3")
                              .arg(number)
                              .arg(defaultAnswer ? int(*defaultAnswer) : -1)
                              .arg(int(*listed)));
    const std::optional<Step> step = next(Kind::Message, number, text);
    return step ? step->answer : Answer::Cancel;
}

// The text offered as a preset is neither recorded nor returned; the answer comes from the script
// alone.
std::optional<QString> ScriptedPrompter::showInput(int number, const QString &prompt, const QString &title,
                                                   const QString &)
{
    m_shown.append(Shown{number, prompt, Icon::None, title, std::nullopt});
    const std::optional<Step> step = next(Kind::Input, number, prompt);
    return step ? step->text : std::nullopt;
}

// File dialogs are kept apart from m_shown, so shownNumbers does not list them.
QString ScriptedPrompter::showOpenFileName(const QString &caption, const QString &folder, const QString &filter)
{
    m_openDialogs.append(OpenDialog{caption, folder, filter});
    const std::optional<Step> step = next(Kind::File, 0, caption);
    return step ? step->text.value_or(QString()) : QString();
}

QString ScriptedPrompter::showSaveFileName(const QString &caption, const QString &folder, const QString &)
{
    m_saveFolders.append(folder);
    const std::optional<Step> step = next(Kind::File, 0, caption);
    return step ? step->text.value_or(QString()) : QString();
}

QString ScriptedPrompter::showExistingFolder(const QString &caption, const QString &)
{
    const std::optional<Step> step = next(Kind::File, 0, caption);
    return step ? step->text.value_or(QString()) : QString();
}

std::optional<QFont> ScriptedPrompter::showFont(const QFont &initial, const QString &caption)
{
    // Recorded even if the dialog turns out to be unexpected, so a test can still see which font
    // was offered.
    m_fontPresets.append(initial);
    const std::optional<Step> step = next(Kind::Font, 0, caption);
    if (step && step->acceptPreset)
        return initial;
    return step ? step->font : std::nullopt;
}

// Meant for the end of a test, when a step still queued means a prompt that never came. Nothing is
// removed, so it can be called again; standing answers that were never needed are not reported.
QStringList ScriptedPrompter::problems() const
{
    QStringList all = m_failures;
    for (const Step &step : m_script)
        all.append(QStringLiteral("expected prompt %1 was never shown").arg(step.number));
    return all;
}

// Empties the script, the standing answers and the records, and zeroes the counters. The hook in
// m_look is left as it is.
void ScriptedPrompter::reset()
{
    m_script.clear();
    m_standing.clear();
    m_standingInputs.clear();
    m_standingFile.reset();
    m_shown.clear();
    m_fontPresets.clear();
    m_saveFolders.clear();
    m_openDialogs.clear();
    m_failures.clear();
    m_beeps = 0;
    m_busyTimes = 0;
}

QList<int> ScriptedPrompter::shownNumbers() const
{
    QList<int> numbers;
    for (const Shown &shown : m_shown)
        numbers.append(shown.number);
    return numbers;
}

} // namespace scv
