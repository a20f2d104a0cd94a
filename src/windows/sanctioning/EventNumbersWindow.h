#pragma once

#include "sanctioning/EventNumbers.h"
#include "windows/common/FormBase.h"

#include <optional>

class QLabel;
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

    // The list as the numbers stand now: evch.dat as the window read or
    // last saved it (never read again while an action runs), or the header's
    // number for every round without it, over the rounds the tournament has
    // now; the boxes keep what was typed.
    void showRecords() override;

protected:
    bool confirmClose() override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Whether the organiser typed into a box and has not updated since.
    bool holdsTypedNumbers() const;
    // The numbers as they stand now, over the tournament's rounds: the
    // file's, or the header's number for every round without one.
    EventNumbers numbersNow() const;
    // Fills the list from the numbers now: a line per round, then the playoff's.
    void showNumbers();
    QString roundLine(int round, const QString &number) const;
    QString playoffLine(const QString &number) const;

    MainWindow &m_main;
    TournamentSession &m_session;
    // What evch.dat holds, as it was written (none without the file): read
    // at the opening, replaced once an update is on disk. The numbers typed
    // here are laid onto it, or onto the header's number, as they stand
    // when Update writes them.
    std::optional<EventNumbers> m_file;
    QListWidget *m_list = nullptr;      // List1
    QLineEdit *m_newNumber = nullptr;   // Text1
    QLineEdit *m_fromRound = nullptr;   // Text2
    QLineEdit *m_playoff = nullptr;     // Text3
    QString m_playoffSettled;           // what Text3 held when the numbers were read or saved
    QLabel *m_fromRoundLabel = nullptr; // "From round", which a closing names
};

} // namespace scv
