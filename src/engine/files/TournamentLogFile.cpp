/*
 * Decodes the whole log, splits it at CR LF and strips at most one quote from each end.
 */
#include "files/TournamentLogFile.h"

#include <QFile>

namespace scv {

std::optional<QStringList> readTournamentLog(const QString &path, const TextCodec &codec)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QStringList texts;
    for (QString line : codec.decode(file.readAll()).split(QStringLiteral("\r\n"))) {
        if (line.isEmpty())
            continue;
        // A line of one lone quote becomes an empty text.
        if (line.startsWith(u'"'))
            line.remove(0, 1);
        if (line.endsWith(u'"'))
            line.chop(1);
        texts << line;
    }
    return texts;
}

} // namespace scv
