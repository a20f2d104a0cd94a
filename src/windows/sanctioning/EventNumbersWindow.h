#pragma once

#include "sanctioning/EventNumbers.h"
#include "windows/common/FormBase.h"

class QLineEdit;
class QListWidget;

namespace scv {

class MainWindow;
class TournamentSession;

// The sanctioning numbers by round ("multievent"): one number per round and
// one for the playoff, kept in <code>evch.dat; the header's MultiSanctioned
// tells the reports to read them.
class EventNumbersWindow : public FormBase
{
    Q_OBJECT

public:
    EventNumbersWindow(MainWindow &mainWindow, TournamentSession &session, QWidget *parent = nullptr);

    // "&Update": checks the boxes, updates the table, the file and the header.
    void updateRoundEventNumbers();

    // The list as evch.dat holds it; the boxes keep what was typed.
    void showRecords() override;

private:
    // Reads evch.dat into the table and the list (without it, every round
    // takes the header's number); true when the file was read.
    bool loadNumbers();
    void rebuildList();
    QString roundLine(int round) const;
    QString playoffLine(const QString &number) const;

    MainWindow &m_main;
    TournamentSession &m_session;
    EventNumbers m_numbers;
    QListWidget *m_list = nullptr;    // List1
    QLineEdit *m_newNumber = nullptr; // Text1
    QLineEdit *m_fromRound = nullptr; // Text2
    QLineEdit *m_playoff = nullptr;   // Text3
};

} // namespace scv
