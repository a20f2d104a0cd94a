#pragma once

// A small tournament written to a temporary data folder ("AB12": four
// players, five of eight rounds, nothing paired) and a closed session over
// it, for the tests of what a save leaves on disk.

#include "files/AtomicFileWriter.h"
#include "files/TournamentFiles.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "support/FakeClock.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace scv {

// Sets the writer's step seam for a scope.
struct SeamGuard
{
    explicit SeamGuard(AtomicFileWriter::StepSeam seam) { AtomicFileWriter::setStepSeam(std::move(seam)); }
    ~SeamGuard() { AtomicFileWriter::setStepSeam({}); }
    SeamGuard(const SeamGuard &) = delete;
    SeamGuard &operator=(const SeamGuard &) = delete;
};

class SmallTournamentFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        context.dataFolder = folder.path();
        session.setClock(&clock);
        TournamentData d;
        d.dataFolder = folder.path();
        d.tournamentCode = QStringLiteral("AB12");
        d.files = TournamentFiles::fileNames(folder.path(), d.tournamentCode);
        d.header.name = QStringLiteral("Spring Open");
        d.header.rounds = 5;
        d.header.maxRounds = 8;
        d.header.matchPointSystem = 1;
        d.header.tiebreakerSystem = 1;
        d.roundStatus.roundFileCode = d.tournamentCode;
        d.roundStatus.maxPlayers = 400;
        d.players.resize(4);
        for (int p = 1; p <= 4; ++p) {
            d.players[p].firstName = QStringLiteral("P%1").arg(p);
            d.players[p].lastName = QStringLiteral("L%1").arg(p);
            d.players[p].displayName = QStringLiteral("L%1, P%1").arg(p);
        }
        d.matches.reset(TableCapacity, d.header.maxRounds);
        d.schedule.reset(PlayerCapacity, d.header.maxRounds);
        TournamentFiles files(context.codec);
        ASSERT_TRUE(files.saveRoundStatus(d));
        ASSERT_TRUE(files.saveHeader(d));
        ASSERT_TRUE(files.savePlayers(d));
        ASSERT_TRUE(files.saveMatches(d));
        ASSERT_TRUE(files.saveSchedules(d));
    }

    QString path(const QString &name) const { return QDir(folder.path()).filePath(name); }
    QByteArray read(const QString &name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The files that hold the tournament's records (not its log nor its open marker).
    QMap<QString, QByteArray> records() const
    {
        QMap<QString, QByteArray> files;
        for (const QString &name : QDir(folder.path()).entryList(QDir::Files | QDir::Hidden))
            if (!name.endsWith(QLatin1String("log.dat")) && !name.endsWith(QLatin1String("act.dat")))
                files.insert(name, read(name));
        return files;
    }

    QTemporaryDir folder;
    ProgramContext context;
    FakeClock clock;
    TournamentSession session{context};
};

} // namespace scv
