#pragma once

#include "session/TournamentSetup.h"
#include "windows/common/FormBase.h"

#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace scv {

class MainWindow;
class TournamentSession;

// The Tournament Setup window ("frmSetup"): a column of labelled rows, one
// box each, "Toggle" buttons beside the rows that switch at once, and Save
// and exit ("Command2"), Cancel ("Command1", Escape) and Info ("Command3",
// F1). F10 offers the Special Editor password item while it is hidden. The
// decisions are TournamentSetup's; the window shows its rows and hands it
// what was typed. Whatever else closes the window while it holds what was
// typed or toggled and not saved asks first (1005): OK saves as Save and exit
// does, and a check that stops keeps the window; Cancel drops the work, as
// the window's own Cancel does.
class SetupWindow : public FormBase
{
    Q_OBJECT

public:
    SetupWindow(MainWindow &mainWindow, TournamentSession &session, QWidget *parent = nullptr);
    ~SetupWindow() override;

    // Save and exit, as its button does.
    void saveSetup();
    // The rows of the toggles written at once as the records hold them;
    // what was typed stays.
    void showRecords() override;
    QLineEdit *box(TournamentSetup::Box b) const { return m_boxes[std::size_t(b)]; }
    QPushButton *toggleButton(TournamentSetup::Toggle t) const { return m_toggles[std::size_t(t)]; }

protected:
    bool confirmClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Save and exit's checks and steps; true once they completed (the
    // window is then done and closes), false when one stopped, the rows
    // keeping what was typed and the focus on the row to correct.
    bool saveWork();
    void pullTexts();
    void refresh();
    void follow(const TournamentSetup::Outcome &outcome);
    void toggle(TournamentSetup::Toggle t);
    void cancelSetup();

    MainWindow &m_main;
    std::unique_ptr<TournamentSetup> m_setup;
    std::array<QLineEdit *, TournamentSetup::BoxCount> m_boxes{};
    std::array<QLabel *, TournamentSetup::BoxCount> m_rowLabels{};
    std::array<QLabel *, TournamentSetup::BoxCount> m_suffixes{};
    std::array<QPushButton *, TournamentSetup::ToggleCount> m_toggles{};
    QLabel *m_note = nullptr;
    QLabel *m_dynamic = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_finished = false; // saved or cancelled: closing does nothing more
};

} // namespace scv
