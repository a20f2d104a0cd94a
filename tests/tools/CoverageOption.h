#pragma once

// The --coverage R OUTDIR option of tournament-dump: writes the coverage
// files of round R into OUTDIR as the coverage window writes them (the
// standings computed as after opening the tournament, the seatings not
// random unless --random-tables, the team player list only with
// --player-list) and prints the name of every file written, one a line.
// A failed write stops: the reason and the files not written go to err,
// exit 1. Nothing is written to the tournament's own files.

#include "catalogue/MessageCatalogue.h"
#include "common/CountryTable.h"
#include "files/TournamentData.h"
#include "sanctioning/CoverageFiles.h"
#include "standings/StandingsEngine.h"

#include <QDir>
#include <QTextStream>

namespace scv::tools {

struct CoverageArguments
{
    int round = 0;
    QString folder;
    bool randomTables = false;
    bool playerList = false;
};

inline int writeCoverage(TournamentData data, const CoverageArguments &arguments, const TextCodec &codec,
                         QTextStream &out, QTextStream &err)
{
    if (arguments.round < 1 || arguments.round > data.currentRound()) {
        err << "--coverage needs a paired round, 1 to " << data.currentRound() << "\n";
        return 2;
    }
    if (!QDir(arguments.folder).exists()) {
        err << "--coverage: no folder " << arguments.folder << "\n";
        return 2;
    }
    // The points as the program holds them after opening.
    applyStandingsPoints(data, refreshStandings(data, StandingsRequest::current()));
    MessageCatalogue catalogue;
    catalogue.applyLanguage();
    catalogue.loadMenuCaptions();
    const CoverageFiles coverage(data, catalogue, getCountryCode3);
    CoverageFiles::Run run;
    run.round = arguments.round;
    run.randomTables = arguments.randomTables;
    run.playerList = arguments.playerList;
    run.folder = arguments.folder;
    const CoverageFiles::Written written = CoverageFiles::write(arguments.folder, coverage.roundFiles(run), codec);
    for (const QString &name : written.written)
        out << name << "\n";
    if (!written.ok()) {
        err << "cannot write " << written.notWritten.join(QStringLiteral(", ")) << ": " << written.failure.detail
            << "\n";
        return 1;
    }
    return 0;
}

} // namespace scv::tools
