#pragma once

// The --import-preregistrations option of tournament-dump: runs the
// pre-registration import of the import window on a file, without windows.
// --layout NAME names the window's options joined by "+": tab (the default)
// or comma, country, proflag, number (the player number or code box), byes,
// members (the team layout of one line per member); the default country is
// the tournament's. Prints what was taken and what was refused; writes
// preg.dat (peam.dat in a team tournament) and the log line only when the
// import was applied (exit 0), and leaves every file as it was otherwise
// (exit 1).

#include "files/TextCodec.h"
#include "files/TournamentData.h"

#include <QString>
#include <QTextStream>

namespace scv::tools {

int importPreRegistrations(TournamentData &data, const QString &file, const QString &layout, const TextCodec &codec,
                           QTextStream &out, QTextStream &err);

} // namespace scv::tools
