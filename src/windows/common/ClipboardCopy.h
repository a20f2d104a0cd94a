#pragma once

class QMdiArea;
class QWidget;

namespace scv {

class Clipboard;
class MessageCatalogue;
class Prompter;

// The one copy command of the program (Ctrl+C of the main window): copies what
// is selected in the active child window's active control as plain text. A
// list copies its selected lines, a listing grid its selected range with the
// heading rows, the local players grid its range, the ReadMe and Info windows
// their whole text; every other control is refused with message 559.
class ClipboardCopy
{
public:
    ClipboardCopy(Clipboard &clipboard, Prompter &prompter, const MessageCatalogue &catalogue)
        : m_clipboard(clipboard), m_prompter(prompter), m_catalogue(catalogue)
    {
    }

    // Copies from the active child window of the area.
    void copyActiveControl(QMdiArea *area);
    // Copies from the focused control of one child window (its form widget).
    void copyFrom(QWidget *form);

private:
    void copyControl(QWidget *form, QWidget *control);

    Clipboard &m_clipboard;
    Prompter &m_prompter;
    const MessageCatalogue &m_catalogue;
};

} // namespace scv
