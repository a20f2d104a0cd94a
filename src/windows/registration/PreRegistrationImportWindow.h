#pragma once

#include "registration/PreRegistrationImport.h"
#include "windows/common/FormBase.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace scv {

class MainWindow;
class TournamentSession;

// The pre-registration import window "frmSpildisk": its options describe the
// file's records (the layout text above them follows every change) and
// "Select File" imports a file, replacing the open tournament's
// pre-registrations (or pre-registered teams) only when the whole file was
// read: a refused import leaves the tournament and its files as they were.
// The reading itself is PreRegistrationImport.
class PreRegistrationImportWindow : public FormBase
{
    Q_OBJECT

public:
    PreRegistrationImportWindow(MainWindow &mainWindow, TournamentSession &session, QWidget *parent = nullptr);

    PreRegistrationImportOptions options() const;
    QString layoutText() const;
    void importPreRegistrationFile(); // Command1 "Select File"
    // Importing again in a tournament that pairs on enrollment starts it
    // afresh: the enrolled players and their round-1 tables go, but only
    // once the new pre-registrations are on disk.
    void setStartAfresh(bool afresh) { m_startAfresh = afresh; }

    // Once another window's save began the pairing, no file may be
    // imported: the window tells the menu's refusal and closes.
    void showRecords() override;

signals:
    // Leaving the window in a team event shows the team window.
    void teamWindowWanted();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void applyDefaults();
    void showImportLayout();
    bool isTeamEvent() const;
    // The windows that show the pre-registrations the import replaces close
    // before it writes: each is asked first, before any closes (a question
    // answered Cancel keeps them all), and one that stays (its own save
    // refused) stops the import. True when every one went.
    bool closeWindowsShowingThem();

    MainWindow &m_main;
    TournamentSession &m_session;
    QLabel *m_layout = nullptr;              // Label2
    QRadioButton *m_tab = nullptr;           // Option2
    QRadioButton *m_comma = nullptr;         // Option1
    QCheckBox *m_memberLines = nullptr;      // Check3
    QCheckBox *m_country = nullptr;          // Check5
    QCheckBox *m_proFlag = nullptr;          // Check4
    QCheckBox *m_byes = nullptr;             // Check1
    QCheckBox *m_numberOrCode = nullptr;     // Check2
    QLineEdit *m_defaultCountry = nullptr;   // Text1
    QLabel *m_defaultCountryLabel = nullptr; // Label1
    QPushButton *m_select = nullptr;         // Command1
    QPushButton *m_exit = nullptr;           // Command2
    bool m_startAfresh = false;
};

} // namespace scv
