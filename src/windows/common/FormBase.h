#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

namespace scv {

class MessageCatalogue;
class Prompter;
struct RecordsChange;

// Base of every child form. A plain MDI child has no default button, so the
// form gives Enter to its default button and Escape to its exit button. As on
// any desktop, a push button that has the focus takes Enter itself: the
// default button takes it from the other controls (a box, a list, a check
// box, a scanner's carriage return). A
// form that hides, shows or closes itself for good (delete on close) takes
// its MDI frame with it, so no empty frame is left behind in the main window. The size a form gives
// itself before it is put into its frame is the size the frame opens with.
// Alt and a letter press the form's own button of that mnemonic before the
// main window's menu of the same letter opens. Escape reaches the form
// wherever the focus is in its window, the frame included. A frame with a
// close button closes on Ctrl+F4 (its menu's Close), not on Ctrl+W, which is
// the main window's.
class FormBase : public QWidget
{
    Q_OBJECT

public:
    explicit FormBase(QWidget *parent = nullptr);

    void setDefaultButton(QAbstractButton *button) { m_defaultButton = button; }
    void setExitButton(QAbstractButton *button) { m_exitButton = button; }
    // A form without an exit button that Escape closes all the same (with
    // its frame, as the frame's close button does).
    void setClosedByEscape(bool closed) { m_closedByEscape = closed; }
    QAbstractButton *defaultButton() const { return m_defaultButton; }
    QAbstractButton *exitButton() const { return m_exitButton; }

    // The designed size (when the form set one before it was framed), never
    // smaller than what its layout needs nor larger than the form's maximum.
    QSize sizeHint() const override;

    // Whether the window may close now, asking what it asks before it closes
    // (input typed but not entered, changes not saved). A yes holds for the
    // close that follows, which then asks nothing more; keepOpen() takes it
    // back when that close does not come. A command that closes several
    // windows asks each of them before it closes any (WindowsAsked). What
    // the window asks, it asks in front and named by its caption
    // (ActionApplication::askAs).
    bool mayClose();
    void keepOpen() { m_closeAgreed = false; }
    // The checks that what the window holds would fail at a closing that
    // saves it without a question (a grid a closing writes as it stands):
    // false after the window told what stops it, with the focus on what to
    // mend. A command that closes several windows runs these first, before
    // any window asks or saves, so that it never stops half done.
    virtual bool passesClosingChecks() { return true; }
    // Whether the window was closed and not shown since: a form waiting for
    // its deletion, or kept hidden to be shown again.
    bool isClosed() const { return m_closed; }

    // Shows the records again after an action saved something (this window
    // or another) or its save was refused and the records went back to what
    // the files hold: lists, counts, numbers and the boxes the organiser has
    // not touched are filled from the records, while what was typed and not
    // entered, a pick and the focus stay. A window showing nothing of the
    // records does nothing.
    virtual void showRecords() {}
    // The same after an action, told what of the records changed since the
    // windows last showed them: a window that shows little of it refreshes
    // only that. By default the window shows the records again whole.
    virtual void showChange(const RecordsChange &change);
    // Whether the window shows the penalty register: a change of the
    // penalties alone is shown only to the windows that show them.
    virtual bool showsPenalties() const { return false; }

    // Whether the window holds the organiser's work that the files do not
    // (an edit or a grid not yet saved). A closing the disk refused leaves
    // such a window in front, so that his next key goes to that work. A
    // window whose work lives in the files at once holds none.
    virtual bool holdsUnsavedWork() const { return false; }

    // The work the window holds that can no longer be saved: another window
    // moved the tournament on beside it (made it private, left match points,
    // paired round 1, deleted the team the work is for), so that the
    // window's save refuses it whatever is typed here. The words name what
    // goes and why (UnsavableWork::goesAtClosing); empty when all the window
    // holds can still be saved, or it holds nothing. A closing tells them
    // once instead of asking (savesWorkAtClosing) and goes on.
    virtual QString unsavableWork() const { return {}; }

    // A form lets go (hides) only once what the running action saved is on
    // disk; while it is not, the form stays (ActionApplication::mayLetGo).
    void setVisible(bool visible) override;

protected:
    // The window's own question before it closes: false keeps it open. A
    // window that loses nothing by closing asks nothing.
    virtual bool confirmClose() { return true; }
    // Asked by confirmClose before the window saves what it holds for a
    // closing: "save changes ?" (1005), true for OK (the window then saves
    // with its own checks). Work that can no longer be saved
    // (unsavableWork) is not asked about: the organiser is told once, in
    // words, what goes and why, and false: the work goes with the window at
    // his OK, so that no closing stops on it, however often it is tried.
    bool savesWorkAtClosing(Prompter &prompter, const MessageCatalogue &catalogue) const;

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Closes the window: through its MDI frame when it has one, so that the
    // frame goes with it.
    void closeWindow();

    // The form's visible, enabled push button that has the focus, when key
    // is a plain Enter; null otherwise.
    QAbstractButton *focusedButton(const QKeyEvent &key) const;

    // The form's visible, enabled button whose mnemonic is this Alt key: a
    // command button before a check box or an option of the same key.
    QAbstractButton *mnemonicButton(const QKeyEvent &key) const;

    QPointer<QAbstractButton> m_defaultButton;
    QPointer<QAbstractButton> m_exitButton;
    bool m_closedByEscape = false;
    QObject *m_mnemonicKeys = nullptr; // takes the key press of a mnemonic the form claimed
    QSize m_designedSize;
    QPointer<QWidget> m_frame;  // the MDI frame whose own Escape is passed on to the form
    bool m_closeAgreed = false; // mayClose() said yes and no close has come since
    bool m_closed = false;      // a close was accepted and no show has come since
};

} // namespace scv
