/*
 * Builds the pod table as HTML lines and writes them, encoded, under a name that carries the round
 * the pods are valid from. Item Extra of pod 1 decides both the file name in write() and whether
 * lines() shows points, so the two agree.
 */
#include "session/PodCoverageList.h"

#include "common/HtmlText.h"
#include "files/TextCodec.h"
#include "files/TournamentData.h"
#include "files/TournamentFiles.h"

namespace scv::PodCoverageList {

QString stem(int validFrom)
{
    // The round is padded to two digits, so 12 gives r12pod.txt.
    return QStringLiteral("r%1pod.txt").arg(validFrom, 2, 10, QLatin1Char('0'));
}

QStringList lines(const TournamentData &data)
{
    // Without pods the listing takes the round 1 form, matching the fallback to 1 in write().
    const bool firstRound = data.pods.count() < 1 || data.pods.item(1, PodTable::Extra) == 1;
    // Inserts the texts as they are, so a player's name must pass through toHtmlText() first.
    auto cells = [](const QStringList &texts, bool bold) {
        QString line = QStringLiteral("<tr>");
        for (const QString &text : texts)
            line += bold ? QStringLiteral("<td><b>") + text + QStringLiteral("</b></td>")
                         : QStringLiteral("<td>") + text + QStringLiteral("</td>");
        return line + QStringLiteral("</tr>");
    };
    const QString blank = QStringLiteral(" ");
    QStringList lines{QStringLiteral("<table>")};
    lines << cells(
        {QStringLiteral("Pod"), blank, QStringLiteral("Player"), firstRound ? blank : QStringLiteral("Points")}, true);
    for (int pod = 1; pod <= data.pods.count(); ++pod) {
        // Marks the first listed player rather than seat 1, so the pod number still appears when
        // seat 1 is empty.
        bool first = true;
        for (int seat = 1; seat <= PodTable::MaxSeats; ++seat) {
            const int p = data.pods.seat(pod, seat);
            if (p < 1 || p > data.playerCount())
                continue;
            QString name = data.players[p].displayName;
            while (name.endsWith(QLatin1Char(' ')))
                name.chop(1);
            lines << cells({first ? QString::number(pod) : blank, blank, toHtmlText(name),
                            firstRound ? blank : QString::number(data.players[p].points)},
                           false);
            first = false;
        }
    }
    lines << QStringLiteral("</table>");
    return lines;
}

Status write(const TournamentData &data, const TournamentFiles &files, const TextCodec &codec)
{
    // All lines are encoded before the file is touched, so a line that cannot be encoded returns
    // its failure with nothing written.
    QByteArray bytes;
    for (const QString &line : lines(data)) {
        Result<QByteArray> encoded = codec.encode(line);
        if (!encoded)
            return encoded.failure();
        bytes += encoded.value() + "\r\n";
    }
    const int validFrom = data.pods.count() > 0 ? data.pods.item(1, PodTable::Extra) : 1;
    return files.writeFile(TournamentFiles::tournamentFile(data.dataFolder, data.tournamentCode, stem(validFrom)),
                           bytes);
}

} // namespace scv::PodCoverageList
