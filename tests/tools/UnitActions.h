#pragma once

#include "common/Result.h"
#include "ports/Questions.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "tools/ToolPorts.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>

namespace scv::tools {

// The tournament of RoundDay::code() in a folder opened as the program opens
// it: the fixed clock, the standings kept in the players file. Closed when it
// goes unless abandoned (as a program that was killed leaves it).
class OpenTournament
{
public:
    explicit OpenTournament(const QString &folder);
    ~OpenTournament();
    OpenTournament(const OpenTournament &) = delete;
    OpenTournament &operator=(const OpenTournament &) = delete;

    const std::optional<Failure> &failure() const { return m_failure; }
    TournamentSession &session() { return m_session; }
    // The session goes without closing: nothing more is written.
    void abandon() { m_abandoned = true; }

private:
    ProgramContext m_context;
    FixedClock m_clock;
    TournamentSession m_session{m_context};
    std::optional<Failure> m_failure;
    bool m_abandoned = false;
};

// Actions that rewrite several files of a tournament as one unit, each run
// on a tournament prepared for it, as the windows run them: Setup raising
// the rounds above the size of the round tables, Save Pods, Restore Previous
// Pairings, the Special Editor's Save and Exit over a result entered in the
// results window opened beside it, the saves of Ordered Pairing, Ordered Pod
// Pairing and Ordered Team Pairing, Re-Pair of one pod, the results window's
// replay of the journals and its Save and Exit, and the team window's roster
// commands (Team Size, a seat move, a release, a free player, a seated
// player, Keep Teams), a correction of a completed round in the results
// window, the Pairing command's deletion of the paired round with its backup,
// Local Players' Byes and Enroll of several rows, the eight-player offer,
// Enroll Team, the Special Editor opened over results in the journals only
// and saved with a result entered in it, winners clicked in the playoff bracket and a changed result of
// the completed current round with the results window's own Save and Exit
// that follows it. Used by the tests that kill them at each file-system step
// and that fill the disk at each file they write; the same run always writes
// the same files.
class UnitActions
{
public:
    enum class Action {
        SetupRaisesRounds,
        SavePods,
        RestorePairing,
        SpecialEditor,
        OrderedPairing,
        OrderedPodPairing,
        OrderedTeamPairing,
        RePairPod,
        JournalReplay,
        ResultsSaveAndExit,
        TeamSize,
        SeatMove,
        ReleasePlayer,
        FreePlayer,
        SeatPlayer,
        KeepTeams,
        Correction,
        PairingDeletion,
        LocalByes,
        LocalEnroll,
        EightPlayerOffer,
        EnrollTeam,
        SpecialEditorOpening,
        PlayoffWinners,
        ChangedResult
    };

    static QList<Action> all();
    static QStringList names();
    static std::optional<Action> fromName(const QString &name);
    static QString name(Action action);
    // The action's name as a test case's: "restore-pairing" is RestorePairing.
    static std::string caseName(Action action);

    // Writes the tournament of RoundDay::code() as it is before the action
    // into folder (closed as the program leaves it).
    static Status prepare(const QString &folder, Action action);
    // What is done on the open tournament after the action, before it closes.
    using Afterwards = std::function<void(TournamentSession &session)>;
    // Opens the tournament, runs the action answering every question with
    // its first button, then afterwards, and closes it; fails when the
    // tournament does not open or the action does not save.
    static Status run(const QString &folder, Action action, const Afterwards &afterwards = {});
    // Types the result of the current round's first table again, as Results
    // Entry does: appended to the round's result journals. "<journal's file
    // name> <line>" when it was stored; nothing (the refusal told, as the
    // window shows it) otherwise.
    static std::optional<QString> typeResult(TournamentSession &session);
    // Runs the action on the open tournament, asking questions: first what
    // opening its window does (which may save), then beforeSave, then the
    // save under test. Fails when a step is refused or the save fails (what
    // the program shows then was shown through questions).
    static Status run(TournamentSession &session, Action action, Questions &questions,
                      const std::function<void()> &beforeSave = {});
};

} // namespace scv::tools
