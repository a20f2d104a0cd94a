#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace scv {

// Keeps watch, in the assembled program, that every write of a tournament's
// files happens inside an organiser action (ActionUnit) or the opening or
// closing of a tournament: there the session gathers the write into the
// action's unit, and what the organiser is told rests on its outcome. A
// write anywhere else (a handler run later from the event loop, a window
// that writes while it shows the records again) escapes both and is
// reported: a warning in the log ("scv.writes"), in the window tests a
// failure of the test. The program's dispatch arms the watch; engine tests
// and tools, which write outside actions on purpose, run unwatched.
//
// Watched are the files a tournament owns (TournamentFileSet) and the data
// folder's playoff listing, as the writers of AtomicFileWriter and
// LineAppender meet them; not the program's settings (qpn_k, qpndir), nor
// files the organiser names (printouts, reports, copies, the local players
// list). Process-wide like the writers it sits in; the main thread's.
class WriteWatch
{
public:
    // Told of a write outside: the file's path.
    using Handler = std::function<void(const QString &path)>;

    // The program's dispatch arms the watch while it is installed; arming
    // counts, so that each disarm undoes one arm.
    static void arm();
    static void disarm();
    static bool isArmed();
    // Replaces the report of a write outside (an empty one: the warning).
    static void setHandler(Handler handler);

    // While one lives, an organiser action, an opening or a closing runs and
    // its writes are inside.
    class Inside
    {
    public:
        Inside();
        ~Inside();
        Inside(const Inside &) = delete;
        Inside &operator=(const Inside &) = delete;
    };
    static bool isInside();

    // The writers call this before a file is written, replaced, appended to,
    // cut or removed: reported when the watch is armed, nothing is inside
    // and the file is a tournament's.
    static void noteWrite(const QString &path);
    // The same for the files of one unit: reports the first of them only.
    static void noteWrites(const QStringList &paths);
};

} // namespace scv
