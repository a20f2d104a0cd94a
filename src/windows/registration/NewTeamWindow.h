#pragma once

#include "windows/common/FormBase.h"

#include <functional>

class QLineEdit;
class QPushButton;

namespace scv {

class MembershipLookup;
class MessageCatalogue;
class Prompter;
class TeamRegistration;
struct TeamEntryRefusal;

// "New Team" (frmTeamN): one complete team in a single form. Enter only
// checks it; "Pre Register" stores it as a pre-registered team and "Enroll"
// stores it and hands it to the team management window for enrollment.
// Owned by the team management window, which outlives it.
class NewTeamWindow : public FormBase
{
    Q_OBJECT

public:
    // stored(index, enroll): the new pre-registered team index was stored.
    NewTeamWindow(TeamRegistration &teams, const MessageCatalogue &catalogue, Prompter &prompter,
                  MembershipLookup *lookup, std::function<void(int, bool)> stored, QWidget *parent = nullptr);

    // "Pro Flag" is shown only when the tournament uses pro flags.
    void setProFlagShown(bool shown);
    // The country box's start value, shown in upper case.
    void setDefaultCountry(const QString &country);
    // "Con&vert" is shown only in sanctioned tournaments.
    void setConvertShown(bool shown);
    // The seats the team size asks for, and the buttons the round allows,
    // as the records hold them now; what was typed stays (a seat the size no
    // longer asks for keeps it, hidden).
    void showRecords() override;
    // The third member as typed ("First Last", else the number typed), or
    // empty when nothing is typed in seat C.
    QString thirdMemberTyped() const;
    // The team typed, once another window paired round 1: it can no longer
    // be pre-registered nor enrolled.
    QString unsavableWork() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Asked as the team window goes (its Save and Exit, a closing): a team
    // typed and not stored is asked about (1005) with the form in front; OK
    // pre-registers it as "Pre Register" does, a check that stops it keeps
    // both windows, told, the focus on the box to mend; Cancel lets it go.
    bool confirmClose() override;

private:
    enum class EntryMode { None = 0, Enroll = 1, PreRegister = 2 };
    // Whether a team name or a member was typed.
    bool holdsTypedTeam() const;
    // False when a check refused the form (told) or Enter only checked it.
    bool enterNewTeam();
    void lookUpMemberName(int seat);
    // Empties the seat's name boxes that still hold what a look-up put there;
    // names the organiser typed stay.
    void forgetLookedUpNames(int seat);
    // "Con&vert": old numbers of 4 to 7 digits completed, then the checks run.
    void convertNumbers();
    // Shows what the refusal asks for, and in which seat.
    void showRefusal(const TeamEntryRefusal &refusal);
    QString seatCaption(int seat) const;
    // The team window's button that adds a team once round 1 is paired,
    // without its access key.
    QString lateEntryCaption() const;
    // The team as the organiser typed it: its name, else the window's caption.
    QString teamTyped() const;

    TeamRegistration &m_teams;
    const MessageCatalogue &m_catalogue;
    Prompter &m_prompter;
    MembershipLookup *m_lookup;
    std::function<void(int, bool)> m_stored;
    EntryMode m_entryMode = EntryMode::None;

    QLineEdit *m_name = nullptr;
    QLineEdit *m_country = nullptr;
    QLineEdit *m_proFlag = nullptr;
    QWidget *m_proLabel = nullptr;
    QLineEdit *m_pin[3] = {};
    QLineEdit *m_first[3] = {};
    QLineEdit *m_last[3] = {};
    // Per seat, the first and last name the last look-up filled in.
    QString m_lookedUpFirst[3];
    QString m_lookedUpLast[3];
    QWidget *m_seatLabel[3] = {};
    QPushButton *m_enter = nullptr;
    QPushButton *m_preRegister = nullptr;
    QPushButton *m_enroll = nullptr;
    QPushButton *m_convert = nullptr;
};

} // namespace scv
