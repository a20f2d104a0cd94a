#pragma once

#include "files/TournamentFiles.h"
#include "support/TestsOwnWrites.h"
#include "windows/listings/ListingProgram.h"

#include <QTest>
#include <functional>

namespace scv::test {

// The code of a tournament a test writes from records of its own.
inline const QString ListCode = QStringLiteral("LIST");

// Writes data as the tournament LIST into the folder given: its header,
// round status, players, tables and schedules, and its pods when asked.
inline std::function<void(const QString &)> writtenAsList(TournamentData data, bool withPods = false)
{
    return [data, withPods](const QString &folder) mutable {
        data.dataFolder = folder;
        data.tournamentCode = ListCode;
        data.files = TournamentFiles::fileNames(folder, ListCode);
        data.roundStatus.roundFileCode = ListCode;
        const TestsOwnWrites fixture;
        const TournamentFiles files{TextCodec()};
        QVERIFY(files.saveHeader(data) && files.saveRoundStatus(data) && files.savePlayers(data) &&
                files.saveMatches(data) && files.saveSchedules(data) && (!withPods || files.savePods(data)));
    };
}

// The tournament LIST as a reopening reads it from the program's data
// folder, writing nothing; empty when it cannot be read.
inline TournamentData reopenedList(const ListingProgram &program)
{
    LoadOptions reading;
    reading.writeBack = false;
    const Result<TournamentData> loaded =
        program.session().files().loadAll(program.folders.dataFolder() + QLatin1Char('/'), ListCode, reading);
    return loaded ? loaded.value() : TournamentData{};
}

} // namespace scv::test
