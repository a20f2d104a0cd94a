#pragma once

#include "windows/common/FormBase.h"

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace scv {

class Clock;
class MainWindow;

// The clean-up window ("frmClean"): the tournaments of the data folder whose
// header has not changed for seven days ("List1"), those chosen for deletion
// ("List2", a double-click moves a line across), Delete ("Command1") and
// Cancel ("Command2"). The lists are rebuilt each time the window is
// activated; Delete works on the folder they were read from.
class CleanupWindow : public FormBase
{
    Q_OBJECT

public:
    CleanupWindow(MainWindow &mainWindow, const Clock &clock, QWidget *parent = nullptr);

    QListWidget *candidates() const { return m_candidates; }
    QListWidget *chosen() const { return m_chosen; }

    // Rebuilds both lists from the data folder.
    void listOldTournaments();
    void deleteSelected();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void move(QListWidgetItem *item, QListWidget *to);

    MainWindow &m_main;
    const Clock &m_clock;
    QString m_folder; // the folder the lists were read from
    QListWidget *m_candidates = nullptr;
    QListWidget *m_chosen = nullptr;
    QPushButton *m_deleteButton = nullptr;
};

} // namespace scv
