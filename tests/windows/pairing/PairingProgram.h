#pragma once

#include "support/SeededRandom.h"
#include "support/SessionFixture.h"
#include "windows/core/MainWindow.h"
#include "windows/core/TournamentLifecycle.h"
#include "windows/pairing/PodCommands.h"
#include "windows/results/PlayoffCommands.h"
#include "windows/results/ResultsCommands.h"

#include <QFile>
#include <functional>
#include <memory>

namespace scv::test {

// The bytes of a file, empty when it cannot be read: compare two to see
// whether a command wrote the file.
inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// `players` enrolled before round 1 of `rounds`: nobody paired, no round
// status, the tournament named `name`.
inline TournamentData unpaired(int players, int rounds, const char *name)
{
    TournamentData d = SessionFixture::roundOneWonByFirstSeats(players, rounds);
    d.matches.clearRound(1);
    d.schedule.clearRound(1);
    d.roundStatus = RoundStatus{};
    d.header.name = QString::fromLatin1(name);
    return d;
}

// The main window with the round, playoff and pod commands on one
// tournament of the data folder, opened through the main window's command
// as the organiser opens it. Every click, key and close runs as one organiser
// action through the main window's dispatch. The opening's questions are
// checked and then forgotten, so each test's script starts empty.
struct PairingProgram
{
    PairingProgram(const char *tournamentCode, std::uint64_t seed)
        : code(QString::fromLatin1(tournamentCode)), random(seed)
    {
    }

    // Writes `data` as the tournament and opens it. `beforeOpening` runs when
    // the commands stand, before the tournament opens (a hook to set, a
    // question the opening asks). Without `withPods` the pod commands are not
    // made. False when the tournament is not open or a question went amiss.
    bool open(TournamentData data, const std::function<void()> &beforeOpening = {}, bool withPods = true)
    {
        if (!fixture.writeTournament(data, code))
            return false;
        MainWindow &window = fixture.mainWindow();
        window.installActionDispatch();
        window.show();
        lifecycle = std::make_unique<TournamentLifecycle>(window, fixture.session, random);
        commands =
            std::make_unique<ResultsCommands>(window, fixture.session, random, lifecycle->host(), &fixture.clock);
        playoffs = std::make_unique<PlayoffCommands>(window, fixture.session, lifecycle->host(), random);
        if (withPods)
            makePodCommands();
        if (beforeOpening)
            beforeOpening();
        lifecycle->openTournament(code);
        const bool opened = fixture.session.isOpen() && fixture.prompter.verify();
        fixture.prompter.reset();
        return opened;
    }
    void makePodCommands()
    {
        pods = std::make_unique<PodCommands>(fixture.mainWindow(), fixture.session, lifecycle->host(), random,
                                             fixture.clock);
    }
    void run(const char *command) { fixture.mainWindow().runCommand(QString::fromLatin1(command)); }
    QString file(const char *stem) const { return fixture.dataFile(code, QString::fromLatin1(stem)); }
    const TournamentData &data() const { return fixture.session.data(); }
    QString problems() const { return fixture.prompter.problems().join(QLatin1Char('\n')); }

    QString code;
    SessionFixture fixture;
    SeededRandom random;
    std::unique_ptr<TournamentLifecycle> lifecycle;
    std::unique_ptr<ResultsCommands> commands;
    std::unique_ptr<PlayoffCommands> playoffs;
    std::unique_ptr<PodCommands> pods;
};

} // namespace scv::test
