#pragma once

#include "sanctioning/EventNumbers.h"
#include "windows/common/FormBase.h"

#include <optional>

class QLineEdit;
class QListWidget;

namespace scv {

class MainWindow;
class TournamentSession;

// The sanctioning numbers by round ("multievent"): one number per round and
// one for the playoff, kept in <code>evch.dat; the header's MultiSanctioned
// tells the reports to read them. Only Update changes the header (and
// writes it): the window opens and shows the records without touching it.
// Whatever closes the window while it holds numbers typed and not updated
// asks first (1005): OK updates as Update does, and a check that stops or a
// refused write keeps the window; Cancel drops them.
class EventNumbersWindow : public FormBase
{
    Q_OBJECT

public:
    EventNumbersWindow(MainWindow &mainWindow, TournamentSession &session, QWidget *parent = nullptr);

    // "&Update": checks the boxes, updates the table, the file and the
    // header; true once the disk holds them.
    bool updateRoundEventNumbers();

    // The list as evch.dat holds it, the numbers the window read or last
    // saved (never read again while an action runs); the boxes keep what
    // was typed.
    void showRecords() override;

protected:
    bool confirmClose() override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Whether the organiser typed into a box and has not updated since.
    bool holdsTypedNumbers() const;
    // Reads evch.dat into the table and the list (without it, every round
    // takes the header's number); true when the file was read.
    bool loadNumbers();
    // Fills the list from the table: a line per round, then the playoff's.
    void showNumbers();
    QString roundLine(int round) const;
    QString playoffLine(const QString &number) const;

    MainWindow &m_main;
    TournamentSession &m_session;
    // What evch.dat holds: read at the opening, replaced once an update is on disk.
    EventNumbers m_numbers;
    std::optional<QString> m_playoffShown; // the number the playoff line shows, when it is shown
    QListWidget *m_list = nullptr;         // List1
    QLineEdit *m_newNumber = nullptr;      // Text1
    QLineEdit *m_fromRound = nullptr;      // Text2
    QLineEdit *m_playoff = nullptr;        // Text3
    QString m_playoffSettled;              // what Text3 held when the numbers were read or saved
};

} // namespace scv
