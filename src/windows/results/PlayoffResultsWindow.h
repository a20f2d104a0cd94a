#pragma once

#include "common/Result.h"
#include "results/PlayoffResultsEntry.h"
#include "windows/common/FormBase.h"
#include "windows/results/PlayoffServices.h"

#include <QList>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

namespace scv {

// The playoff results window (frmPlayoff2): the bracket as a tree of buttons
// named by their entrants; a click on an entrant makes it win its match, a
// "by Drop" box marks a win because the opponent dropped; Tab reaches the
// entrants and Enter presses the one with the focus. A bracket of 32 is
// shown one half at a time with the final between the half winners. Each
// click that changes the bracket is written to the bracket file at once, in
// the click's own unit; a click the disk refuses is told and not shown as
// made. The window follows a new draw made in another window; a click on a
// name of a draw replaced meanwhile is told and not made. Leaving the window
// removes the qualifier file.
class PlayoffResultsWindow : public FormBase
{
    Q_OBJECT

public:
    explicit PlayoffResultsWindow(PlayoffServices services, QWidget *parent = nullptr);
    ~PlayoffResultsWindow() override;

    // Reads the bracket file and fills the window. False when the file
    // cannot be read: the message has been shown and the pairing window is
    // to be opened instead (the caller discards this window).
    bool load();

    // "Print &Screen": the brackets as a picture, without the window's
    // buttons, on the program's printer; without one, into a PDF file the
    // organiser names.
    void printScreen();

    // The bracket's entrants and outcomes as the records hold them; a new
    // draw of another size is laid out anew.
    void showRecords() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The halves, lines and the row of commands for the records' bracket size.
    void arrangeForSize();
    void showBrackets();
    void clickButton(int button);
    void clickDropBox(int box);
    void clickFinalDrop();
    void selectHalf(int half);
    void closeWindow();
    // After a click: a refusal is told once; the bracket shows what the file holds.
    void showClick(const PlayoffResultsEntry::Click &click);

    PlayoffServices m_services;
    PlayoffResultsEntry m_entry;
    QList<QPushButton *> m_buttons; // C1..C31 at index 0..30
    QList<QCheckBox *> m_dropBoxes; // Check3..Check17 at index 0..14
    QList<QFrame *> m_lines;        // Line1..Line25 at index 0..24
    QCheckBox *m_finalDrop = nullptr;
    QRadioButton *m_halfOne = nullptr;
    QRadioButton *m_halfTwo = nullptr;
    QLabel *m_clickHint = nullptr;
    QLabel *m_finalText = nullptr;
    QPushButton *m_info = nullptr;
    QPushButton *m_printScreen = nullptr;
    QPushButton *m_printBrackets = nullptr;
    QPushButton *m_exit = nullptr;
    int m_arrangedSize = 0;
};

} // namespace scv
