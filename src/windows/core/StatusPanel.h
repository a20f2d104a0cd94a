#pragma once

#include "windows/common/FormBase.h"

class QLabel;
class QListWidget;

namespace scv {

class MainWindow;
class TabStopDelegate;
class TournamentSession;

// The "Status" child window: the data folder and one line per fact of the
// open tournament. Rebuilt from the session at every refresh; holds no state.
class StatusPanel : public FormBase
{
    Q_OBJECT

public:
    StatusPanel(MainWindow &mainWindow, TournamentSession &session, QWidget *parent = nullptr);

    void refresh();
    QStringList lines() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The values' tab stop in the list's font as it is now (the Japanese
    // fonts arrive when the panel is first shown).
    void updateTabStop();

    MainWindow &m_mainWindow;
    TournamentSession &m_session;
    QLabel *m_folderLabel = nullptr;
    QListWidget *m_list = nullptr;
    TabStopDelegate *m_columns = nullptr;
};

} // namespace scv
