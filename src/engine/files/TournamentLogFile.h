#pragma once

#include "files/TextCodec.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace scv {

// The texts of the tournament log (log.dat) in file order: each line's text
// without its quotes, empty lines skipped. Nothing when the file cannot be
// opened.
std::optional<QStringList> readTournamentLog(const QString &path, const TextCodec &codec);

} // namespace scv
