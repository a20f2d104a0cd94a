#pragma once

#include "windows/common/FormBase.h"

class QListWidget;
class QMdiSubWindow;
class QPushButton;
class QRadioButton;

namespace scv {

class MainWindow;
class TabStopDelegate;
class TournamentEmblem;

// The tournament list ("hovedmenu"): every tournament of the data folder by
// its header file, sorted by name ascending or descending, a folder chooser
// and the opening of the chosen line. Hidden while a tournament is open.
// Neither opens a tournament nor changes the folder while a window working
// on the folder's tournaments is open (composite standings, pyramid,
// clean-up).
class TournamentListWindow : public FormBase
{
    Q_OBJECT

public:
    explicit TournamentListWindow(MainWindow &mainWindow, QWidget *parent = nullptr);

    // Rebuilds the list from the data folder.
    void refreshList();
    // The list lines as shown: name padded to 50, TAB, code.
    QStringList lines() const;

    // One list line for a header's name and code.
    static QString listLine(const QString &name, const QString &code);
    // Sizes and places the list's frame as it opens in a work area of the
    // main window on a screen of that size, and sets its resizing limits.
    static void placeFrame(QMdiSubWindow &frame, const QSize &screen, const QSize &workArea);

signals:
    // Enter, a double-click or the hidden default button on a tournament line.
    void openRequested(const QString &code);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void openSelected();
    void chooseFolder();
    // Brings a window working on the folder's tournaments to the front and
    // says it must be closed first; false when none is open.
    bool folderWindowInFront();

    MainWindow &m_mainWindow;
    QListWidget *m_list = nullptr;
    TabStopDelegate *m_columns = nullptr;
    TournamentEmblem *m_picture = nullptr;
    TournamentEmblem *m_japanesePicture = nullptr;
    QRadioButton *m_ascending = nullptr;
    QRadioButton *m_descending = nullptr;
    QPushButton *m_openButton = nullptr;
    QPushButton *m_folderButton = nullptr;
};

} // namespace scv
