#pragma once

#include <QString>
#include <QStringList>

namespace scv {

// The files one tournament owns in its data folder, by name: its code
// followed by one of the fixed stems (fast.dat ... tour.dat, the open marker
// act.dat, the lock lock.dat, the pairing backup kold.dat and bold.dat, the
// older player file delt.old, the intent of a save cut short unit.dat), by a
// result journal (re or sk and the round in two digits) or by a coverage file
// ("r", the round in two digits, a name and .txt). Letter case is ignored. A file that merely begins with the same
// letters (another program's file, "AB12notes.txt") is not the tournament's.
namespace TournamentFileSet {

// True when fileName (without folder) is a file of the tournament of code
// (four characters, blank padded).
bool isOwnFile(const QString &fileName, const QString &code);

// The names of the tournament's files that exist in dataFolder, sorted.
QStringList ownFiles(const QString &dataFolder, const QString &code);

// True when fileName is a damaged record of a save unit that the opening set
// aside ("AB12unit.dat.damaged", "AB12unit.dat.damaged2" ...): never acted
// on, kept for a look, and the tournament's own to delete with it.
bool isSetAsideRecord(const QString &fileName, const QString &code);
// True when fileName is a temporary file the file writer makes beside one of
// the tournament's files: that file's name, a dot and six letters or digits
// ("AB12kamp.dat.x7Gq2Z"). One left behind is a write cut short.
bool isOwnTemporary(const QString &fileName, const QString &code);

// True when fileName is a temporary file the file writer makes beside the
// folder's playoff listing ("qpnsepo.dat.x7Gq2Z").
bool isFolderListingTemporary(const QString &fileName);

// True for the playoff listing of the data folder (qpnsepo.dat), which no
// tournament owns but the playoff pairing writes with its bracket: a save
// unit of the tournament may replace it.
bool isFolderListing(const QString &fileName);

} // namespace TournamentFileSet

} // namespace scv
