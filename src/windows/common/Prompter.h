#pragma once

#include "ports/Printer.h"
#include "ports/Questions.h"

#include <QFont>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>

class QInputDialog;
class QMdiSubWindow;
class QWidget;

namespace scv {

// The one funnel for message boxes, input boxes, common dialogs and the beep.
// The program shows real dialogs (QtPrompter); tests answer from a script
// (ScriptedPrompter). The questions an engine flow may ask come from the
// engine's Questions port; the common dialogs stay with the windows.
class Prompter : public Questions
{
public:
    // Common dialogs; an empty string or nullopt when cancelled. Each passes
    // the gate first, as every prompt does.
    QString openFileName(const QString &caption, const QString &folder, const QString &filter)
    {
        return mayAsk() ? showOpenFileName(caption, folder, filter) : QString();
    }
    QString saveFileName(const QString &caption, const QString &folder, const QString &filter)
    {
        return mayAsk() ? showSaveFileName(caption, folder, filter) : QString();
    }
    QString existingFolder(const QString &caption, const QString &folder)
    {
        return mayAsk() ? showExistingFolder(caption, folder) : QString();
    }
    std::optional<QFont> font(const QFont &initial, const QString &caption)
    {
        return mayAsk() ? showFont(initial, caption) : std::nullopt;
    }
    // The printer's own print and page-setup dialogs; false when cancelled,
    // and when the gate declines them (nothing is printed then).
    bool printDialog(Printer &printer) { return mayAsk() && printer.showPrintDialog(); }
    bool pageSetupDialog(Printer &printer) { return mayAsk() && printer.showPageSetupDialog(); }

protected:
    virtual QString showOpenFileName(const QString &caption, const QString &folder, const QString &filter) = 0;
    virtual QString showSaveFileName(const QString &caption, const QString &folder, const QString &filter) = 0;
    virtual QString showExistingFolder(const QString &caption, const QString &folder) = 0;
    virtual std::optional<QFont> showFont(const QFont &initial, const QString &caption) = 0;

private:
    bool mayAsk() { return passGate(0, {}).pass == PromptGate::Pass::Show; }
};

// While it lives, window is the one that asks (Questions::Asker): every
// prompt is shown with the window in front (its MDI frame activated, shown
// again when minimised) and with the window's caption as its title unless
// the prompt names one. Scopes nest: the one before comes back at the end.
class AskingWindow
{
public:
    AskingWindow(Prompter &prompter, QWidget *window, bool nothingSaves = false);
    ~AskingWindow();
    AskingWindow(const AskingWindow &) = delete;
    AskingWindow &operator=(const AskingWindow &) = delete;

    // The window agreed to go: the window that was in front before it came
    // forward to ask is in front again, with its focus, so that the
    // organiser is back where the command began.
    void giveBackFront();

private:
    Prompter &m_prompter;
    const Questions::Asker *m_before;
    Questions::Asker m_asker;
    QPointer<QWidget> m_window;
    QPointer<QMdiSubWindow> m_frontBefore; // in front when the window first came forward
    bool m_cameForward = false;
};

// Brings window in front: its MDI frame becomes the active child window
// (shown again when minimised), or a window of its own is raised.
void bringInFront(QWidget *window);

// Prompter with real Qt dialogs, parented to the main window.
class QtPrompter : public Prompter
{
public:
    explicit QtPrompter(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget *parent) { m_parent = parent; }
    void setDefaultTitle(const QString &title) { m_defaultTitle = title; }

    void beep() override;
    void setBusy(bool busy) override;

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
    QWidget *m_parent = nullptr;
    QString m_defaultTitle;
};

// Sets up the input box QtPrompter shows: its prompt wrapped, the box no
// larger than the work area of its screen and placed inside it, centred on
// its parent's window where that allows.
void prepareInputDialog(QInputDialog &dialog, const QString &title, const QString &prompt, const QString &defaultText);

// Catalogue texts keep their CR and CR LF; this turns them into plain line feeds for display.
QString displayText(const QString &catalogueText);

// A control's caption as a dialog title: without its access-key marker, in
// the English form ("ZRL pin.&mdb") and the Japanese one ("ZRL pin.mdb(&M)");
// a doubled "&&" stays one "&".
QString withoutAccessKey(const QString &caption);

// The extension a file-dialog filter asks for ("Text files (*.txt)" gives
// "txt"); empty for a filter of any name ("All files (*)").
QString filterSuffix(const QString &nameFilter);

} // namespace scv
