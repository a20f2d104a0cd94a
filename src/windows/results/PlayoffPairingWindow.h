#pragma once

#include "results/PlayoffPairing.h"
#include "windows/common/FormBase.h"
#include "windows/results/PlayoffServices.h"

#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QCheckBox;

namespace scv {

// The playoff pairing window (frmPlayoff): chooses the playoff size, seeds
// the entrants into the bracket, shows the pairing as a list in which two
// entries can be exchanged by double-clicks, saves the bracket and the
// playoff listing, prints the bracket and hands over to the results window.
// A pairing is shown only after both files were written.
class PlayoffPairingWindow : public FormBase
{
    Q_OBJECT

public:
    explicit PlayoffPairingWindow(PlayoffServices services, QWidget *parent = nullptr);
    ~PlayoffPairingWindow() override;

    // Prints the bracket drawing of the playoff listing (also used by the results window).
    static void printBracket(PlayoffServices &services, bool rebuildMissingListing = false);

    // The draw shown goes when the records hold no bracket.
    void showRecords() override;

protected:
    bool confirmClose() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void load();
    void chooseSize(int size);
    void chooseTwo();
    void requestPairing();
    void makeRandomPairing();
    bool commit(const PlayoffDraw &draw);
    void swapEntry(QListWidgetItem *item);
    void openResults();
    void exitWindow();
    // Whether the records' bracket is the provisional draw this window made.
    bool holdsProvisionalDraw() const;
    // Removes the bracket with its file; a refusal is told and keeps it.
    bool removeBracket();
    void closeWindow();
    QList<RankingPlace> currentRanking() const;
    PlayoffPairing pairingEngine() const;

    PlayoffServices m_services;
    QPushButton *m_two = nullptr;
    QPushButton *m_four = nullptr;
    QPushButton *m_eight = nullptr;
    QPushButton *m_sixteen = nullptr;
    QPushButton *m_thirtyTwo = nullptr;
    QPushButton *m_random = nullptr;
    QPushButton *m_info = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_enterResults = nullptr;
    QPushButton *m_exit = nullptr;
    QPushButton *m_make = nullptr;
    QLineEdit *m_size = nullptr;
    QListWidget *m_list = nullptr;
    QLabel *m_hint = nullptr;
    QRadioButton *m_singleElimination = nullptr;
    QRadioButton *m_doubleElimination = nullptr;
    QCheckBox *m_startPoints = nullptr;
    bool m_closing = false;
    // The bracket of the draw made here before the last round was completed.
    std::optional<PlayoffBracket> m_provisional;
};

} // namespace scv
