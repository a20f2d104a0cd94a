#pragma once

#include "common/Result.h"
#include "windows/common/FormBase.h"

#include <QPointer>
#include <memory>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace scv {

class MembershipLookup;
class MessageCatalogue;
class NewTeamWindow;
class Prompter;
class TeamRegistration;
class TournamentSession;

// "Team Management" (frmTeam3): the free players, the enrolled teams with
// their seats and, before round 1 is paired, the pre-registered teams. A
// pre-registered team is chosen by double-clicking its name and enrolled
// with "Enroll Team"; "Add New Team" opens the new-team form. The session's
// data are the reference; every list is rebuilt from them on each refresh.
class TeamManagementWindow : public FormBase
{
    Q_OBJECT

public:
    TeamManagementWindow(TournamentSession &session, const MessageCatalogue &catalogue, Prompter &prompter,
                         MembershipLookup *lookup, QWidget *parent = nullptr);
    ~TeamManagementWindow() override;

    // Refreshes the lists and the buttons (also after a round's pairing was deleted).
    void activate();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void listTeams();
    void listFreePlayers();
    void fillPreRegisteredList();
    void preRegisteredDoubleClicked();
    void enrollTeam();
    void enterTeamPlayer();
    void enterPreRegisteredMember();
    void addNewTeam();
    void newTeamStored(int index, bool enroll);
    void clearEntryFields();
    void report(const Status &status);

    TournamentSession &m_session;
    const MessageCatalogue &m_catalogue;
    Prompter &m_prompter;
    MembershipLookup *m_lookup;
    std::unique_ptr<TeamRegistration> m_teams;
    QPointer<NewTeamWindow> m_newTeam;

    int m_selectedList = 0; // 1 the teams list, 3 the pre-registered list
    int m_selectedLine = -1;

    QListWidget *m_freePlayers = nullptr; // List2
    QListWidget *m_teamList = nullptr;    // List1
    QListWidget *m_preRegList = nullptr;  // List3
    QLineEdit *m_pin = nullptr;
    QLineEdit *m_firstName = nullptr;
    QLineEdit *m_lastName = nullptr;
    QLineEdit *m_team = nullptr;
    QLineEdit *m_seat = nullptr;
    QLineEdit *m_teamName = nullptr;
    QLineEdit *m_sponsor = nullptr;
    QLineEdit *m_city = nullptr;
    QLineEdit *m_state = nullptr;
    QLineEdit *m_country = nullptr;
    QLineEdit *m_defaultCountry = nullptr;
    QLineEdit *m_playerNumber = nullptr;
    QLineEdit *m_proFlag = nullptr;
    QCheckBox *m_activeOnly = nullptr;
    QPushButton *m_enter = nullptr;
    QPushButton *m_saveAndExit = nullptr;
    QPushButton *m_enrollTeam = nullptr;
    QPushButton *m_addNewTeam = nullptr;
};

} // namespace scv
