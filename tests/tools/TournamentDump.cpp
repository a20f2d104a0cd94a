/*
 * Turns a loaded tournament into lines of text, one value or record to a line, and changes nothing
 * in it. The header comes first as name and value pairs, then the round status, the people and
 * teams, the match and schedule tables, and last the pods, penalties, table starts, playoff and
 * qualifiers. Small overloaded helpers give each value a text form that follows its type, so text
 * and numbers stay apart. The order is fixed, so equal data gives equal lines and two dumps can be
 * compared line by line.
 */
#include "tools/TournamentDump.h"

#include "files/SequentialText.h"

namespace scv {

namespace {

// The text itself is not altered, so empty text shows as a pair of quotes and spaces at either end
// can be seen.
QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Keeps the kind of the value visible: the text 1 is shown in quotes, the number 1 without them.
QString shown(const FileVariant &value)
{
    return value.isText ? quoted(value.text) : SequentialText::formatNumber(value.number);
}

// Without this overload a bool would be promoted to int and be shown as 1 or 0. The declared type
// of a field picks the overload, so changing that type also changes the dump.
QString shown(bool value)
{
    return value ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#");
}

QString shown(int value)
{
    return QString::number(value);
}

// Needs a real QString: a bare string literal would rather convert to bool and be shown as #TRUE#.
QString shown(const QString &text)
{
    return quoted(text);
}

} // namespace

// Returns a list and not a map, so the fields keep the order in which they are added here. The
// names are plain labels typed by hand; nothing ties them to the fields, so a new header field
// shows up in the dump only once it gets its own line.
QList<QPair<QString, QString>> TournamentDump::headerValues(const TournamentHeader &h)
{
    QList<QPair<QString, QString>> v;
    auto add = [&v](const char *name, const QString &value) { v.append({QString::fromLatin1(name), value}); };
    add("Name", shown(h.name));
    add("NumberingSystem", shown(h.numberingSystem));
    add("Rounds", shown(h.rounds));
    add("MatchPointSystem", shown(h.matchPointSystem));
    add("PairingOnEnrollment", shown(h.pairingOnEnrollment));
    add("GameWinPoints", shown(h.gameWinPoints));
    add("GameDrawPoints", shown(h.gameDrawPoints));
    add("GameLossPoints", shown(h.gameLossPoints));
    add("ByePoints", shown(h.byePoints));
    add("PlayerCapacity", shown(h.playerCapacity));
    add("MaxRounds", shown(h.maxRounds));
    add("DefaultCountry", shown(h.defaultCountry));
    add("Sanctioned", shown(h.sanctioned));
    add("NextJoeNumber", shown(h.nextJoeNumber));
    add("SingleElimination", shown(h.singleElimination));
    add("SanctioningNumber", shown(h.sanctioningNumber));
    add("MatchWinPoints", shown(h.matchWinPoints));
    add("MatchDrawPoints", shown(h.matchDrawPoints));
    add("MatchLossPoints", shown(h.matchLossPoints));
    add("UKScoring", shown(h.ukScoring));
    add("UseClanCodes", shown(h.useClanCodes));
    add("DeletedCount", shown(h.deletedCount));
    add("DroppedCount", shown(h.droppedCount));
    add("Language", shown(h.language));
    add("CutSize", shown(h.cutSize));
    add("HeadJudgeName", shown(h.headJudgeName));
    add("NameOrder", shown(h.nameOrder));
    add("PodSeating", shown(h.podSeating));
    add("OrganizerName", shown(h.organizerName));
    add("TiebreakerSystem", shown(h.tiebreakerSystem));
    add("TiebreakerGameWin", shown(h.tiebreakerGameWin));
    add("TiebreakerGameDraw", shown(h.tiebreakerGameDraw));
    add("TableOffset", shown(h.tableOffset));
    add("TiebreakerMatchWin", shown(h.tiebreakerMatchWin));
    add("TiebreakerMatchDraw", shown(h.tiebreakerMatchDraw));
    add("TeamEvent", shown(h.teamEvent));
    add("PodCycleOverride", shown(h.podCycleOverride));
    add("FormatCode", shown(h.formatCode));
    add("DeckVerification", shown(h.deckVerification));
    add("MultiSanctioned", shown(h.multiSanctioned));
    add("SealedDeckSwap", shown(h.sealedDeckSwap));
    add("City", shown(h.city));
    add("Region", shown(h.region));
    add("EnforcementLevel", shown(h.enforcementLevel));
    add("Country", shown(h.country));
    add("HeadJudgeNumber", shown(h.headJudgeNumber));
    // The one header field that does not go through the shown helpers: QString::number is called
    // directly, and the field's own type picks the number format.
    add("PrizeMoney", QString::number(h.prizeMoney));
    add("ResetRepairingAtCut", shown(h.resetRepairingAtCut));
    add("OrganizerNumber", shown(h.organizerNumber));
    add("TeamSize", shown(h.teamSize));
    add("EventDate", shown(h.eventDate));
    add("Address1", shown(h.address1));
    add("Address2", shown(h.address2));
    add("PrintPlayerNumbers", shown(h.printPlayerNumbers));
    add("SpreadCodes", shown(h.spreadCodes));
    add("PostalCode", shown(h.postalCode));
    add("AgeModifiedSwiss", shown(h.ageModifiedSwiss));
    add("TwoRoleScoring", shown(h.twoRoleScoring));
    add("TableStartsByRound", shown(h.tableStartsByRound));
    add("CoverageFiles", shown(h.coverageFiles));
    add("UseProFlag", shown(h.useProFlag));
    add("AlternateScoring", shown(h.alternateScoring));
    add("ChangedToSwiss", shown(h.changedToSwiss));
    add("CircuitSeededElimination", shown(h.circuitSeededElimination));
    add("UseCountryCodes", shown(h.useCountryCodes));
    add("EightPlayerElimination", shown(h.eightPlayerElimination));
    return v;
}

// Builds the whole dump in memory and returns it. Records are numbered from 1, as the containers
// are indexed, and each number printed is the record's position.
QStringList TournamentDump::lines(const TournamentData &data)
{
    QStringList out;
    // Name and value go in with a single arg call, which replaces both places in one pass, so a
    // value holding "%1" or "%2" is printed as it stands.
    for (const auto &[name, value] : headerValues(data.header))
        out << QStringLiteral("header.%1 = %2").arg(name, value);

    const RoundStatus &s = data.roundStatus;
    // The labels follow the field names except RoundStatusReserved, which stands for the field
    // called reserved.
    const QList<QPair<const char *, QString>> status = {
        {"CurrentRound", shown(s.currentRound)},
        {"RoundsCompleted", shown(s.roundsCompleted)},
        {"MaxPlayers", shown(s.maxPlayers)},
        {"RoundFileCode", shown(s.roundFileCode)},
        {"RoundStatusReserved", shown(s.reserved)},
        {"ResultsRound", shown(s.resultsRound)},
        {"CutRound", shown(s.cutRound)},
        {"TeamCount", shown(s.teamCount)},
        {"ResetTiebreakersAtCut", shown(s.resetTiebreakersAtCut)},
        {"DraftPods", shown(s.draftPods)},
        {"PodCount", shown(s.podCount)},
        {"StartPointsCarried", shown(s.startPointsCarried)},
        {"NationalTeamFormat", shown(s.nationalTeamFormat)},
    };
    for (const auto &[name, value] : status)
        out << QStringLiteral("roundStatus.%1 = %2").arg(QString::fromLatin1(name), value);

    // The count has a line of its own, so an empty list still leaves a trace in the dump.
    out << QStringLiteral("players = %1").arg(data.playerCount());
    for (int n = 1; n <= data.playerCount(); ++n) {
        const PlayerRecord &p = data.players[n];
        // Each arg call fills the lowest place numbers still open, so the calls must follow the
        // numbering: the one with four texts fills %3 to %6, and points then lands in %7. A field
        // added in the middle means renumbering the pattern and placing its call to match. The pin
        // is the membership number, and seat shows groupOrSeat.
        out << QStringLiteral("player %1: status=%2 name=%3 %4 display=%5 pin=%6 points=%7 team=%8 seat=%9 "
                              "code=%10 pro=%11 byes=%12 pod=%13 start=%14 country=%15")
                   .arg(n)
                   .arg(p.status)
                   .arg(quoted(p.firstName), quoted(p.lastName), quoted(p.displayName), shown(p.membershipNumber))
                   .arg(p.points)
                   .arg(p.teamNumber)
                   .arg(p.groupOrSeat)
                   .arg(quoted(p.code))
                   .arg(p.proFlag)
                   .arg(p.awardedByes)
                   .arg(p.podNumber)
                   .arg(p.startPoints)
                   .arg(quoted(p.country));
    }
    out << QStringLiteral("preRegistrations = %1").arg(data.preRegistrations.count());
    for (int n = 1; n <= data.preRegistrations.count(); ++n) {
        const PreRegistration &p = data.preRegistrations[n];
        // The number field is the record's own and is printed beside its position n, since the two
        // need not agree. Code and pin go through shown, so their types decide whether they stand
        // in quotes.
        out << QStringLiteral("preRegistration %1: number=%2 name=%3 %4 display=%5 code=%6 seat=%7 pin=%8 byes=%9 "
                              "pro=%10 age=%11 country=%12")
                   .arg(n)
                   .arg(p.number)
                   .arg(quoted(p.firstName), quoted(p.lastName), quoted(p.displayName), shown(p.code))
                   .arg(p.seat)
                   .arg(shown(p.membershipNumber))
                   .arg(p.awardedByes)
                   .arg(p.proFlag)
                   .arg(p.ageGroup)
                   .arg(quoted(p.country));
    }
    out << QStringLiteral("teams = %1").arg(data.teamCount());
    for (int n = 1; n <= data.teamCount(); ++n) {
        const TeamRecord &t = data.teams[n];
        // Three seats are printed for each team whatever team size the header gives, so the line
        // has the same shape in every tournament.
        out << QStringLiteral("team %1: name=%2 status=%3 points=%4 seats=%5 %6 %7 city=%8 state=%9 country=%10 "
                              "sponsor=%11 byes=%12 pro=%13 start=%14")
                   .arg(n)
                   .arg(quoted(t.name))
                   .arg(t.status)
                   .arg(t.points)
                   .arg(t.seatA)
                   .arg(t.seatB)
                   .arg(t.seatC)
                   .arg(quoted(t.city), quoted(t.state), quoted(t.country), quoted(t.sponsor))
                   .arg(t.awardedByes)
                   .arg(t.proFlag)
                   .arg(t.startPoints);
    }
    out << QStringLiteral("preRegisteredTeams = %1").arg(data.preRegisteredTeams.count());
    for (int n = 1; n <= data.preRegisteredTeams.count(); ++n) {
        const PreRegisteredTeam &t = data.preRegisteredTeams[n];
        // The head is written first and each member then adds a bracketed group, with no space
        // between groups; a team without members ends in "members=".
        QString line = QStringLiteral("preRegisteredTeam %1: name=%2 country=%3 members=")
                           .arg(n)
                           .arg(quoted(t.name), quoted(t.country));
        for (const PreRegisteredMember &m : t.members)
            line +=
                QStringLiteral("[%1 %2 %3]").arg(shown(m.membershipNumber), quoted(m.firstName), quoted(m.lastName));
        out << line;
    }

    // Both loops stop at the smaller of the wanted number and the table's own size, so a table
    // that was never sized, or is smaller than the header suggests, is not read past its end.
    // Rounds run outside and tables inside, so the lines of a round stay together.
    auto dumpMatches = [&out](const char *label, const MatchTable &table, int tables, int rounds) {
        for (int r = 1; r <= rounds && r <= table.roundCount(); ++r)
            for (int t = 1; t <= tables && t <= table.tableCount(); ++t) {
                if (!table.isUsed(r, t))
                    continue;
                QString line = QStringLiteral("%1 %2 %3:").arg(QString::fromLatin1(label)).arg(r).arg(t);
                // The item stands between round and table in this call, while isUsed takes round
                // and table alone. The items are printed bare, in the order of their numbers.
                for (int i = 1; i <= MatchTable::ItemCount; ++i)
                    line += QLatin1Char(' ') + QString::number(table.value(r, i, t));
                out << line;
            }
    };
    // Bounded in the same way as the matches, but walked by entrant, so one round can show a line
    // for each player or team.
    auto dumpSchedule = [&out](const char *label, const ScheduleTable &table, int entrants, int rounds) {
        for (int r = 1; r <= rounds && r <= table.roundCount(); ++r)
            for (int e = 1; e <= entrants && e <= table.entrantCount(); ++e) {
                // Skipped only when opponent and match points are both 0; an entrant with points
                // but no opponent still gets a line.
                if (table.opponent(r, e) == 0 && table.matchPoints(r, e) == 0)
                    continue;
                out << QStringLiteral("%1 %2 %3: %4 %5")
                           .arg(QString::fromLatin1(label))
                           .arg(r)
                           .arg(e)
                           .arg(table.opponent(r, e))
                           .arg(table.matchPoints(r, e));
            }
    };
    // The rounds planned for, not those played, so entries stored beyond the current round show up
    // too.
    const int rounds = data.header.maxRounds;
    // Two players share a table and the division drops the remainder: 9 players give 4 tables,
    // while the schedule below is walked for all 9.
    dumpMatches("match", data.matches, data.playerCount() / 2, rounds);
    dumpSchedule("schedule", data.schedule, data.playerCount(), rounds);
    dumpMatches("teamMatch", data.teamMatches, data.teamCount() / 2, rounds);
    dumpSchedule("teamSchedule", data.teamSchedule, data.teamCount(), rounds);

    // Unlike the matches, pods are not filtered: each one is printed with its full set of items,
    // zeros included.
    for (int pod = 1; pod <= data.pods.count(); ++pod) {
        QString line = QStringLiteral("pod %1:").arg(pod);
        for (int i = 1; i <= PodTable::ItemCount; ++i)
            line += QLatin1Char(' ') + QString::number(data.pods.item(pod, i));
        out << line;
    }
    for (int n = 1; n <= data.penalties.count(); ++n) {
        const PenaltyRecord &p = data.penalties[n];
        out << QStringLiteral("penalty %1: player=%2 penalty=%3 infraction=%4 judge=%5 comment=%6")
                   .arg(n)
                   .arg(p.playerNumber)
                   .arg(quoted(p.penalty), quoted(p.infraction), quoted(p.judge), quoted(p.comment));
    }
    for (int r = 1; r <= data.tableStarts.count(); ++r)
        out << QStringLiteral("tableStart %1 = %2").arg(r).arg(data.tableStarts[r]);
    // The size is printed even when it is 0, so a tournament without a playoff is told apart by
    // this line; the grid of slots and columns follows only when there is one.
    out << QStringLiteral("playoff.Size = %1").arg(data.playoff.size());
    if (data.playoff.size() > 0) {
        for (int slot = 1; slot <= data.playoff.slotCount(); ++slot) {
            QString line = QStringLiteral("playoff %1:").arg(slot);
            for (int c = 1; c <= data.playoff.columnCount(); ++c)
                line += QLatin1Char(' ') + QString::number(data.playoff.cell(slot, c));
            out << line;
        }
    }
    // One line for each entry in stored order; an empty list adds no line, as with the table
    // starts, since no count is printed for either.
    for (int n = 1; n <= data.qualifiers.count(); ++n)
        out << QStringLiteral("qualifier %1 = %2").arg(n).arg(data.qualifiers[n]);
    return out;
}

} // namespace scv
