#pragma once

#include "windows/common/Prompter.h"

#include <QList>
#include <QStringList>
#include <functional>

namespace scv {

// A Prompter that answers from a script. Each expected prompt names the
// catalogue message number (0 for fixed texts) and the answer to give. A
// prompt that was not expected, or that comes out of order, is recorded as a
// failure and answered with Cancel; verify() also fails on expectations left
// unused. Nothing ever blocks.
class ScriptedPrompter : public Prompter
{
public:
    struct Shown
    {
        int number = 0;
        QString text;
        Icon icon = Icon::None;
        QString title;
        std::optional<Answer> defaultAnswer; // the button Enter would press
    };

    // Expect message number and answer it.
    ScriptedPrompter &expect(int number, Answer answer = Answer::Ok);
    // Expect an input box for number and type text (nullopt: Cancel).
    ScriptedPrompter &expectInput(int number, std::optional<QString> text);
    // Expect a file or folder dialog and return path (empty: Cancel).
    ScriptedPrompter &expectFile(QString path);
    // Expect the font dialog.
    ScriptedPrompter &expectFont(std::optional<QFont> font);
    // Expect the font dialog and accept the font it opens at.
    ScriptedPrompter &expectFontAccepted();
    // Answer message number whenever it comes and the script does not name
    // it next, as often as it comes (a walk over many runs of one command).
    ScriptedPrompter &answerWhenever(int number, Answer answer);
    // The same for the input prompt number, answered with text.
    ScriptedPrompter &answerInputWhenever(int number, QString text);
    // Answers every file dialog the script does not name next with path.
    ScriptedPrompter &answerFileWhenever(QString path);

    void beep() override { ++m_beeps; }
    void setBusy(bool busy) override
    {
        m_busyDepth += busy ? 1 : -1;
        m_busyTimes += busy ? 1 : 0;
    }

    // Failures so far plus expectations left unused; empty when the script ran exactly.
    QStringList problems() const;
    bool verify() const { return problems().isEmpty(); }
    // Forget the script, the record and the beeps.
    void reset();
    // Runs look as each message is shown (before it is answered), to see what
    // the disk holds while the organiser reads it; null stops it.
    void whenShown(std::function<void(const Shown &shown)> look) { m_look = std::move(look); }

    int beeps() const { return m_beeps; }
    // How deep the hourglass pointer is nested now (0: the normal pointer).
    int busyDepth() const { return m_busyDepth; }
    // How often the hourglass pointer was turned on since the last reset.
    int busyTimes() const { return m_busyTimes; }
    const QList<Shown> &shown() const { return m_shown; }
    QList<int> shownNumbers() const;
    // The fonts the font dialogs opened at, and the folders the save dialogs
    // started in, since the last reset.
    const QList<QFont> &fontPresets() const { return m_fontPresets; }
    const QStringList &saveFolders() const { return m_saveFolders; }
    // The open-file dialogs shown since the last reset: title, where each
    // started and its filter.
    struct OpenDialog
    {
        QString caption;
        QString folder;
        QString filter;
    };
    const QList<OpenDialog> &openDialogs() const { return m_openDialogs; }

protected:
    Answer showMessage(int number, const QString &text, Icon icon, Buttons buttons, const QString &title,
                       std::optional<Answer> defaultAnswer) override;
    std::optional<QString> showInput(int number, const QString &prompt, const QString &title,
                                     const QString &defaultText) override;
    QString showOpenFileName(const QString &caption, const QString &folder, const QString &filter) override;
    QString showSaveFileName(const QString &caption, const QString &folder, const QString &filter) override;
    QString showExistingFolder(const QString &caption, const QString &folder) override;
    std::optional<QFont> showFont(const QFont &initial, const QString &caption) override;

private:
    enum class Kind { Message, Input, File, Font };
    struct Step
    {
        Kind kind = Kind::Message;
        int number = 0;
        Answer answer = Answer::Ok;
        std::optional<QString> text;
        std::optional<QFont> font;
        bool acceptPreset = false;
    };
    std::optional<Step> next(Kind kind, int number, const QString &what);

    QList<Step> m_script;
    QList<QPair<int, Answer>> m_standing;
    QList<QPair<int, QString>> m_standingInputs;
    std::optional<QString> m_standingFile;
    QList<Shown> m_shown;
    QList<QFont> m_fontPresets;
    QStringList m_saveFolders;
    QList<OpenDialog> m_openDialogs;
    QStringList m_failures;
    std::function<void(const Shown &)> m_look;
    int m_beeps = 0;
    int m_busyDepth = 0;
    int m_busyTimes = 0;
};

} // namespace scv
