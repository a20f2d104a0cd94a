#pragma once

#include "windows/common/FormBase.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace scv {

class MainWindow;
class TournamentSession;

// The backup window ("frmBackup"): the open tournament's files ("List1"),
// the folder to copy them into ("Dir1", chosen with "Drive1"), Back up
// ("Command2") and Exit ("Command1"). The copying and the log line are the
// engine's (TournamentBackup); the window closes after a backup.
class BackupWindow : public FormBase
{
    Q_OBJECT

public:
    BackupWindow(MainWindow &mainWindow, TournamentSession &session, QWidget *parent = nullptr);

    QLineEdit *targetFolder() const { return m_target; }
    QListWidget *fileList() const { return m_files; }

    void backUp();
    // The list of the tournament's files as the folder holds them now.
    void showRecords() override;

private:
    void chooseFolder();

    MainWindow &m_main;
    TournamentSession &m_session;
    QListWidget *m_files = nullptr;
    QLineEdit *m_target = nullptr;
    QString m_startFolder;
};

} // namespace scv
