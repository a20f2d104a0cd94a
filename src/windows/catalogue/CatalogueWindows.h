#pragma once

#include "windows/catalogue/HistoryWindow.h"
#include "windows/catalogue/ReadMeWindow.h"

#include <QObject>
#include <QPointer>

namespace scv {

class CommandHost;
class MainWindow;

// Registers the ReadMe and release history windows with the command host
// ("Help2" and "Help") and gives the ReadMe menu's twenty chapter items and
// About > History their commands. Neither needs a tournament. One window of
// each kind at a time: a further choice shows the open one again.
class CatalogueWindows : public QObject
{
    Q_OBJECT

public:
    explicit CatalogueWindows(MainWindow &mainWindow, QObject *parent = nullptr);

    void install(CommandHost &host);

    // Shows the ReadMe window at the chapter, loading it when needed.
    void showReadMe(int chapter);
    // Shows the release history, loading the window when needed.
    void showHistory();

    ReadMeWindow *readMeWindow() const { return m_readMe; }
    HistoryWindow *historyWindow() const { return m_history; }

private:
    MainWindow &m_main;
    QPointer<ReadMeWindow> m_readMe;
    QPointer<HistoryWindow> m_history;
};

} // namespace scv
