#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace scv {

// Where the windows and routines of every subsystem plug into the main
// window's commands. A command, once its checks pass, asks the host to show a
// window or run a routine by its designed name ("frmSetup", "frmSpillere",
// "ComputeStandings", "ShowStandings"). Each subsystem registers what it
// builds; a name nobody registered does nothing yet.
class CommandHost
{
public:
    void setWindowOpener(const QString &window, std::function<void()> opener) { m_windows.insert(window, opener); }
    void setRoutine(const QString &routine, std::function<void()> run) { m_routines.insert(routine, run); }
    bool hasWindow(const QString &window) const { return m_windows.contains(window); }
    bool hasRoutine(const QString &routine) const { return m_routines.contains(routine); }
    // The names of the windows registered, sorted (what the walks over the
    // windows must know how to open).
    QStringList windowNames() const
    {
        QStringList names = m_windows.keys();
        names.sort();
        return names;
    }

    // Shows the window; false when no opener is registered.
    bool showWindow(const QString &window) const
    {
        const auto it = m_windows.constFind(window);
        if (it == m_windows.constEnd() || !*it)
            return false;
        (*it)();
        return true;
    }
    // Runs the routine; false when none is registered.
    bool runRoutine(const QString &routine) const
    {
        const auto it = m_routines.constFind(routine);
        if (it == m_routines.constEnd() || !*it)
            return false;
        (*it)();
        return true;
    }

private:
    QHash<QString, std::function<void()>> m_windows;
    QHash<QString, std::function<void()>> m_routines;
};

} // namespace scv
