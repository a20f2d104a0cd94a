// The listings of the pairing subsystem for --print: the re-pairings window
// as its lists stand, made from the tournament as it is on disk.

#include "PrintOption.h"
#include "catalogue/MessageCatalogue.h"
#include "files/TournamentFiles.h"
#include "pairing/RepairingsList.h"

namespace scv::tools {

namespace {

using Pages = Result<QList<QStringList>>;

QString oneLine(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\r'), QLatin1Char(' '));
}

// One page: the caption, then each list with its heading, its lines and its count.
Pages repairings(const PrintArguments &arguments)
{
    Result<TournamentData> loaded = readTournament(arguments);
    if (!loaded)
        return loaded.failure();
    const TournamentData &data = loaded.value();
    MessageCatalogue catalogue;
    speakPrintLanguage(catalogue, arguments, data.header.language);
    const RepairingsList::Lists lists = RepairingsList::build(data, catalogue);
    QStringList page{QStringLiteral("Re-pairings so far")};
    const auto side = [&page](const RepairingsList::Side &s) {
        page << oneLine(s.heading);
        page += s.lines;
        page << QString::number(s.count);
    };
    side(lists.whole);
    if (data.roundStatus.cutRound >= 1)
        side(lists.recent);
    return QList<QStringList>{page};
}

} // namespace

QList<PrintEntry> pairingPrintEntries()
{
    return {
        {QStringLiteral("repairings"),
         QStringLiteral("the re-pairings window (Re-pairings): each list's heading, lines and count of repeated pairs"),
         repairings},
    };
}

} // namespace scv::tools
