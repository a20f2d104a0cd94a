#pragma once

#include <QLocale>
#include <QString>
#include <memory>

namespace scv {

class InstanceLock;
class MainWindow;

// Starts the program: splash window, the main window's program-wide values,
// the settings file, the interface language and captions, the data folder,
// the previous-instance question, and finally the tournament list through the
// main window's opener. Holds the instance lock for as long as it lives (and
// the main window's session, once told whether another instance runs, for
// as long as that lives), so the program keeps it until it ends.
class StartUp
{
public:
    struct Options
    {
        QString programFolder;              // created when missing
        QLocale locale = QLocale::system(); // decides, with the fonts, whether the system counts as Japanese
        bool showSplash = true;
    };

    static constexpr int VersionMajor = 2;
    static constexpr int VersionMinor = 0;
    static constexpr int VersionRevision = 1;

    explicit StartUp(MainWindow &window);
    ~StartUp();
    StartUp(const StartUp &) = delete;
    StartUp &operator=(const StartUp &) = delete;

    // Runs start-up. False when the user stopped at the previous-instance
    // question: the main window is then closed and nothing was opened.
    bool run(const Options &options);

    // The system's program folder: the user's application data folder.
    static QString defaultProgramFolder();
    // "2.0.1"
    static QString versionNumber();

private:
    void loadMainWindow(const Options &options);
    bool confirmIfAlreadyRunning();

    MainWindow &m_window;
    std::shared_ptr<InstanceLock> m_lock;
};

} // namespace scv
