#pragma once

#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "support/FakeClock.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolders.h"

#include <QString>
#include <memory>

namespace scv {

class MainWindow;
struct TournamentData;

// The program around one tournament for a window test: temporary program
// and data folders, the program context on them, a standing clock, a
// scripted prompter and a session on that clock. The main window is made on
// first use, so a test can adjust the context before.
struct SessionFixture
{
    SessionFixture();
    ~SessionFixture();

    // Writes data as tournament `code` of the data folder (header, round
    // status, players, the teams of a team event, matches, schedules) and
    // points its folder, code and file names there. False on any failure.
    [[nodiscard]] bool writeTournament(TournamentData &data, const QString &code) const;
    // Points the session's data at tournament `code` of the data folder
    // without reading or writing anything; returns the data to fill.
    TournamentData &pointSessionAt(const QString &code);
    // Opens tournament `code` in the session, answering yes to its questions.
    [[nodiscard]] bool open(const QString &code) { return openIn(session, code); }
    [[nodiscard]] static bool openIn(TournamentSession &target, const QString &code);
    // The file `code` + stem of the data folder (re01 -> RE01re01 ...).
    QString dataFile(const QString &code, const QString &stem) const;
    MainWindow &mainWindow();

    // Players 1..players, paired 2t-1 against 2t in round 1 of `rounds`,
    // each table won 2-0 by its first player, round 1 completed.
    static TournamentData roundOneWonByFirstSeats(int players, int rounds);
    // The same, with round 2 paired and current: the first half of the
    // players against the second (1 against players / 2 + 1, ...), table t
    // for player t, no result yet.
    static TournamentData roundTwoPairedByHalves(int players, int rounds);
    // Sixteen players in two pods of eight (1-8, 9-16) valid from round 1,
    // pod 1 holding the extra seat.
    static void seatTwoPodsOfEight(TournamentData &d);
    // Round 2 paired in pod 1 as 1-3, 2-4, 5-7, 6-8 at tables 1 to 4, pod 2
    // all on emergency byes.
    static void pairPodOneByeingPodTwo(TournamentData &d);
    // roundOneWonByFirstSeats(16, 6) named "Draft", byes worth 3, its two pods
    // seated and round 2 paired as above and current.
    static TournamentData draftRoundTwoWithByedPod();
    // Six teams of two named `name` (team t seats players 2t-1 and 2t), round
    // 1 paired 1-2, 3-4, 5-6 without results.
    static TournamentData sixTeamsOfTwo(const QString &name);

    TestFolders folders;
    ProgramContext context;
    FakeClock clock;
    ScriptedPrompter prompter;
    TournamentSession session{context};

private:
    std::unique_ptr<MainWindow> m_mainWindow;
};

} // namespace scv
