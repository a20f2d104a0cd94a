#pragma once

// What the tests of the changes a window holds until its save share: the
// ways such a change is laid down, and the small Swiss events they open.

#include "windows/endtoend/HeaderScenes.h"

namespace scv::endtoend {

// How a window's held change is laid down.
struct Applying
{
    const char *name;
    std::function<void(ListingProgram &, QWidget *window)> apply;
    // A closing: the window asks about its work (1005) first.
    bool asks = false;
    // The tournament closes once the window has gone.
    bool closesTheTournament = false;
};

// The ways of a window: its save, its close box, Close Tournament, Exit, and
// where the window has one, its own exit button (which asks, as Escape does).
inline QList<Applying> applyings(const char *window, const char *save, const char *exit = nullptr)
{
    QList<Applying> ways = {
        {"its save", [save](ListingProgram &, QWidget *form) { press(form, save); }},
        {"its close box", [window](ListingProgram &program, QWidget *) { closeByItsBox(program, window); }, true},
        {"Close Tournament", [](ListingProgram &program, QWidget *) { program.run("mnu_q"); }, true, true},
        {"Exit", [](ListingProgram &program, QWidget *) { program.run("mnu_exit"); }, true, true},
    };
    if (exit != nullptr) {
        ways << Applying{"its exit button", [exit](ListingProgram &, QWidget *form) { press(form, exit); }, true}
             << Applying{"Escape", [](ListingProgram &, QWidget *form) { pressEscape(form); }, true};
    }
    return ways;
}

// The closings that take a window holding work another window made
// unsavable: each ends the tournament, the program, or the window alone.
struct Leaving
{
    enum class Ends { Tournament, Program, Window };
    const char *name;
    Ends ends;
};

inline const QList<Leaving> &leavings()
{
    static const QList<Leaving> table = {
        {"Close Tournament", Leaving::Ends::Tournament},
        {"Exit", Leaving::Ends::Program},
        {"the main window's close box", Leaving::Ends::Program},
        {"its close box", Leaving::Ends::Window},
    };
    return table;
}

// Leaves by leaving; frame is the window whose own close box it is.
inline void leave(ListingProgram &program, const Leaving &leaving, const char *frame)
{
    if (qstrcmp(leaving.name, "Close Tournament") == 0)
        program.run("mnu_q");
    else if (qstrcmp(leaving.name, "Exit") == 0)
        program.run("mnu_exit");
    else if (leaving.ends == Leaving::Ends::Program)
        program.main().close();
    else
        closeByItsBox(program, frame);
    test::settleEvents();
}

// Whether the closing came: the tournament closed, the program ended, or
// the window frame gone.
inline bool leavingCame(ListingProgram &program, const Leaving &leaving, const char *frame)
{
    switch (leaving.ends) {
    case Leaving::Ends::Tournament:
        return !program.isOpen();
    case Leaving::Ends::Program:
        return !program.main().isVisible();
    case Leaving::Ends::Window:
        return program.child(QString::fromLatin1(frame)) == nullptr;
    }
    return false;
}

// The window in front of the main window's area, by its name.
inline QString frontWindow(const ListingProgram &program)
{
    const QMdiSubWindow *active = program.main().mdiArea()->activeSubWindow();
    return active != nullptr && active->widget() != nullptr ? active->widget()->objectName() : QString();
}

// The program started anew on a copy of program's data folder, the open
// marker and the lock left out (confirmed: the fixture's confirmation of a
// team tournament, "team", or none).
inline std::unique_ptr<ListingProgram> openedAgain(const ListingProgram &program, const QString &confirmed)
{
    const QMap<QString, QByteArray> files = folderSnapshot(program.folders.dataFolder());
    return std::make_unique<ListingProgram>(confirmed, [&files](const QString &folder) {
        for (auto it = files.begin(); it != files.end(); ++it) {
            if (it.key().mid(4).toLower().startsWith(QLatin1String("act")) ||
                it.key().contains(QLatin1String("lock"), Qt::CaseInsensitive))
                continue;
            QFile copy(QDir(folder).filePath(it.key()));
            QVERIFY2(copy.open(QIODevice::WriteOnly) && copy.write(it.value()) == it.value().size(),
                     qPrintable(it.key()));
        }
    });
}

// The program open on the tournament build writes (over the standings
// fixture's folder).
inline std::unique_ptr<ListingProgram> programOn(const std::function<void(const QString &)> &build)
{
    test::WalkCommand command{};
    command.name = "waiting changes";
    command.fixture = "standings";
    command.build = build;
    return test::programFor(command);
}

// Ann, Bob, Cid and Dan Lee enrolled in event.
inline SmallSwissEvent fourPlayers(SmallSwissEvent event = SmallSwissEvent())
{
    return event.player(QStringLiteral("Ann"), QStringLiteral("Lee"))
        .player(QStringLiteral("Bob"), QStringLiteral("Lee"))
        .player(QStringLiteral("Cid"), QStringLiteral("Lee"))
        .player(QStringLiteral("Dan"), QStringLiteral("Lee"));
}

// A private Swiss of four on game points (2 a game won, 1 drawn; 3 for a
// bye), not yet paired.
inline SmallSwissEvent gamePointsOfFour()
{
    return fourPlayers(SmallSwissEvent().with([](TournamentHeader &h) {
        h.matchPointSystem = 0;
        h.tiebreakerSystem = 0;
        h.gameWinPoints = 2;
        h.gameDrawPoints = 1;
        h.gameLossPoints = 0;
        h.byePoints = 3;
    }));
}

// A sanctioned Swiss in Standard (win percentage), with no player yet.
inline SmallSwissEvent sanctionedStandard()
{
    return SmallSwissEvent().sanctioned().with([](TournamentHeader &h) {
        h.formatCode = 16;
        h.tiebreakerSystem = 1;
    });
}

} // namespace scv::endtoend
