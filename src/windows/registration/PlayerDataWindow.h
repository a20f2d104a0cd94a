#pragma once

#include "registration/PlayerDataListing.h"
#include "windows/common/FormBase.h"

#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace scv {

class MessageCatalogue;
class TabStopDelegate;
class TournamentSession;

// The Player Data window "search": every player's (team's) name in a sorted
// list, a search box that selects the first name beginning with the typed
// text, and the listing of the chosen one. It changes no data. Other windows
// show a player through showPlayer(number), never through its controls.
class PlayerDataWindow : public FormBase
{
    Q_OBJECT

public:
    // The standings as last computed, best first (empty: no rank lines).
    using StandingsSource = std::function<QList<StandingPlace>()>;

    PlayerDataWindow(const TournamentSession &session, const MessageCatalogue &catalogue,
                     StandingsSource standings = {}, QWidget *parent = nullptr);

    // Lists player (team) number; a number that names nobody (0) leaves the
    // window empty, its search box ready.
    void showPlayer(int number);
    // The data of the player listed, from the records as they are now. The
    // list of names stays as the window was loaded with it.
    void showRecords() override;
    // The names a change altered, and the data listed where the change
    // may reach it.
    void showChange(const RecordsChange &change) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fillNameList();
    // Adds the names of entrants a change enrolled and renames those it
    // renamed, keeping the pick, the search and the place; false where the
    // list no longer shows the entrants as they were.
    bool addEntrants(const RecordsChange &change);
    void filterPlayerList(); // the Change of Text1
    // Picks the first name the search box starts, the list of data emptied.
    void pickBySearch();
    void showPlayerData(); // the Click of the hidden Command1

    const TournamentSession &m_session;
    const MessageCatalogue &m_catalogue;
    StandingsSource m_standings;
    QLineEdit *m_search = nullptr;        // Text1
    QListWidget *m_names = nullptr;       // List1
    QListWidget *m_listing = nullptr;     // List2
    TabStopDelegate *m_tabStop = nullptr; // the one tab stop of List2
    QPushButton *m_showButton = nullptr;  // Command1
    QPushButton *m_closeButton = nullptr;
};

} // namespace scv
