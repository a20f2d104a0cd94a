#pragma once

#include "common/Result.h"
#include "files/TournamentData.h"

#include <QString>
#include <optional>

namespace scv {

// The loader's rules between records: every number of a file that another
// record uses as an index (a team number, a seat, a round, a player of a
// table) must lie within what the other files hold. The loader applies them
// once the files are read; every writer of a records file applies the same
// ones before it writes, so that nothing is written that the tournament
// would not open with again.
namespace LoaderChecks {

// The first rule the records break, as the loader tells it (the message
// number and the file with the value); none when they open. With `file`
// (one of data.files), only the rules that read that file: those a write of
// it could break.
std::optional<Failure> refusal(const TournamentData &data, const QString *file = nullptr);

// The same refusal told as a save refused: what cannot be saved and why, in
// English or Japanese; message 0, so that the save's own words follow it.
Failure refusedSave(const Failure &loaderRefusal, bool japanese = false);

} // namespace LoaderChecks

} // namespace scv
