#pragma once

#include "windows/common/FormBase.h"

#include <functional>
#include <memory>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;
class QTableWidget;

namespace scv {

class MessageCatalogue;
class PodManagement;
class Prompter;
class RandomSource;
class TournamentSession;

// The pod management window "frmFreepod": the pods in a grid of eight rows
// each, the free players beside it, and the buttons of PodManagement, which
// holds every decision. Closing without saving leaves the saved pods.
class PodManagementWindow : public FormBase
{
    Q_OBJECT

public:
    PodManagementWindow(TournamentSession &session, Prompter &prompter, const MessageCatalogue &catalogue,
                        RandomSource &random, QWidget *parent = nullptr);
    ~PodManagementWindow() override;

    PodManagement &management() { return *m_management; }
    // The names, points and free players as the records hold them; the
    // pods being edited stay.
    void showRecords() override;
    // Writes a help text into the Info window ("&Info"); an empty text closes it.
    void setInfoWriter(std::function<void(const QString &text)> write) { m_writeInfo = std::move(write); }
    // Opens the Player Data window for a player number (right mouse button on a name).
    void setPlayerDataOpener(std::function<void(int)> opener) { m_showPlayerData = std::move(opener); }
    // Pods made or edited and not saved.
    bool holdsUnsavedWork() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Closed by anything but its own Cancel (its close box, the closings of
    // the tournament and the program, a command that closes it) with pods
    // not saved: "save changes ?" first; OK saves them as Save Pods does (a
    // check or question that stops keeps the window), Cancel lets them go.
    bool confirmClose() override;

private:
    void refill();
    // The pod scroll bar: the pod number into the box, its first row to the top.
    void showPodByNumber(int pod);
    // The pod and seat of a grid row; false for the spare rows.
    bool seatOfRow(int row, int &pod, int &seat) const;

    TournamentSession &m_session;
    Prompter &m_prompter;
    const MessageCatalogue &m_catalogue;
    std::unique_ptr<PodManagement> m_management;
    QTableWidget *m_grid = nullptr;
    QListWidget *m_free = nullptr;
    QLineEdit *m_podNumber = nullptr;
    QScrollBar *m_podScroll = nullptr;
    QCheckBox *m_spreadCode = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_info = nullptr;
    bool m_dropAgreed = false; // "&Cancel" lets the pods go unasked
    int m_pressedRow = -1;
    int m_pressedColumn = -1;
    std::function<void(const QString &)> m_writeInfo;
    std::function<void(int)> m_showPlayerData;
};

} // namespace scv
