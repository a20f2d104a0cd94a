/*
 * Builds the printed lists of enrolled players and of pre-registrations as paged documents. Most
 * builders first filter the records and put a text key with the record's number into a
 * SortedWorkList, then walk the sorted entries and format one row from each record. The finished
 * rows usually go to one shared frame that adds the page header and breaks the pages. The lists by
 * pod and of awarded byes drive the page writer themselves, because their breaks depend on blocks
 * and group headings. Several builders answer an empty selection with Printout::nothing, with or
 * without a notice, instead of a document.
 */
#include "listings/PrintedPlayerLists.h"

#include "common/TextCells.h"
#include "files/SequentialText.h"
#include "listings/ListingFormat.h"
#include "listings/PlayerLists.h"
#include "listings/SortedWorkList.h"

namespace scv {

namespace F = ListingFormat;

namespace {

QString blanks(int count)
{
    return QString(count, QLatin1Char(' '));
}

QString membership(const FileVariant &number)
{
    return number.toString();
}

// The plain page header of the player lists: an empty line, the header line
// with the page number at column 62, an empty line, then the title lines.
PageWriter::Header plainHeader(const ListingContext &context, QStringList title)
{
    // The function keeps its own copy of the title lines but only a reference to the context, so
    // the context must outlive the page writer that calls it for each page.
    return [&context, title](int page) {
        PrintLine line;
        line.add(context.pageHeaderText);
        line.at(62, context.message(503) + F::printedNumber(page));
        QStringList lines{QString()};
        lines += line.lines();
        lines << QString();
        lines += title;
        return lines;
    };
}

// The common frame: title, empty line, heading, empty line, then the rows;
// after a row that takes the count past the page, a new page.
PrintedDocument framed(const ListingContext &context, const QString &title, const QString &heading,
                       const QStringList &rows)
{
    PageWriter pages(context.linesPerPage, plainHeader(context, {title, QString(), heading, QString()}));
    for (qsizetype n = 0; n < rows.size(); ++n) {
        pages.line(rows[n]);
        // The test comes after the row is written, so the row that passes the limit still stands
        // on the old page. The check on n keeps a page with nothing but headings from following
        // the last row.
        if (pages.count() > context.linesPerPage && n + 1 < rows.size())
            pages.newPage();
    }
    return pages.document();
}

bool hasOptionColumn(const TournamentHeader &h)
{
    // A country code alone does not count as an option: such lists keep the heading from the
    // message catalogue, although optionValue still fills the column with the country.
    return h.useClanCodes != 0 || h.spreadCodes != 0 || h.ageModifiedSwiss != 0 || h.useProFlag != 0 ||
           h.circuitSeededElimination;
}

// The word of the option column in the headings.
QString optionWord(const TournamentHeader &h)
{
    // The first option that applies wins. Each word is padded to seven characters, so whatever
    // follows it in the heading stays in place whichever option is used.
    if (h.useClanCodes != 0)
        return QStringLiteral("   Clan");
    if (h.useProFlag != 0)
        return QStringLiteral("    Pro");
    if (h.spreadCodes != 0)
        return QStringLiteral("   Code");
    if (h.ageModifiedSwiss != 0)
        return QStringLiteral("  Group");
    if (h.circuitSeededElimination)
        return QStringLiteral("    CWP");
    return {};
}

// The option value of a player: clan or spread code, age group, circuit
// points, else the three-letter country code.
QString optionValue(const ListingContext &context, const PlayerRecord &p)
{
    // The pro flag is not handled here: the callers that can show it test it first and call this
    // only when it is off.
    const TournamentHeader &h = context.data.header;
    if (h.useClanCodes != 0 || h.spreadCodes != 0)
        return p.code;
    // groupOrSeat is read as the age group here, while the list by name prints the same field as
    // the seat in a team event.
    if (h.ageModifiedSwiss != 0)
        return QString::number(p.groupOrSeat);
    if (h.circuitSeededElimination)
        return QString::number(p.startPoints);
    return context.country3(p.country);
}

// The player must be an enrolled one, as no range is tested here. Callers that start from a
// pre-registration's number therefore ask isPlayer first.
bool pairedInRoundOne(const TournamentData &data, int player)
{
    return F::opponent(data, 1, player) >= 1;
}

// The number is kept in the Extra field of the first pod, so that pod answers for the whole table.
// The count is tested first because without pods there is no pod 1 to read.
int podsValidFrom(const TournamentData &data)
{
    return data.pods.count() >= 1 ? data.pods.item(1, PodTable::Extra) : 0;
}

} // namespace

Printout printPlayersByName(const ListingContext &context, bool byMembershipNumber)
{
    const TournamentData &data = context.data;
    const TournamentHeader &h = data.header;
    const bool pods = data.roundStatus.draftPods != 0;
    const bool team = h.teamEvent != 0;
    SortedWorkList list;
    for (int n = 1; n <= data.playerCount(); ++n) {
        const PlayerRecord &p = data.players[n];
        // Leaves out Deleted and every status value above it, not Deleted alone.
        if (p.status >= PlayerStatus::Deleted)
            continue;
        // One rule applies, and draft pods come first: with pods only active players are listed,
        // and the pairing on enrollment is not asked about. Without pods, pairing on enrollment
        // lists those paired in round 1, whatever their status below Deleted.
        if (pods) {
            if (p.status != PlayerStatus::Active)
                continue;
        } else if (h.pairingOnEnrollment == 1) {
            if (!pairedInRoundOne(data, n))
                continue;
        } else if (h.singleElimination && p.status != PlayerStatus::Active) {
            continue;
        }
        // The key is the only difference the order makes to the rows; the columns are the same for
        // both.
        list.add(byMembershipNumber ? F::right(membership(p.membershipNumber), 8) : p.displayName, n);
    }
    const std::vector<SortedWorkList::Entry> entries = list.sorted();
    if (entries.empty())
        return Printout::nothing();

    QString title;
    QString heading;
    if (pods) {
        title = blanks(4) + context.message(42);
        // Pod numbers can stand in the player records while the pod table is empty, so player 1 is
        // asked as well. The number in the next step comes from the table and needs at least one
        // pod.
        if (data.pods.count() >= 1 || (data.playerCount() >= 1 && data.players[1].podNumber >= 1))
            title += context.message(1444);
        if (data.pods.count() >= 1)
            title += context.message(1445) + QString::number(podsValidFrom(data));
        heading = QStringLiteral("Pod Name                                 PIN       Byes Remarks");
    } else {
        // The order by number is tested first, so a single elimination printed in that order gets
        // this title and not the one with the number of players and the rounds completed.
        if (byMembershipNumber)
            title = context.message(373) + context.dateText;
        else if (h.singleElimination)
            title = QString::number(entries.size()) + context.message(612) + context.message(515) +
                    QString::number(data.roundsCompleted()) + QLatin1Char(' ') + context.dateText;
        else
            title = context.message(42) + QLatin1Char(' ') + context.dateText;
        if (team)
            heading = context.message(1443);
        else if (hasOptionColumn(h))
            heading = QStringLiteral("Number Name") + blanks(33) + QStringLiteral("PIN") + optionWord(h) +
                      (h.circuitSeededElimination ? QString() : QStringLiteral(" Byes Remarks"));
        else
            heading = context.message(608);
    }

    QStringList rows;
    for (const SortedWorkList::Entry &entry : entries) {
        const PlayerRecord &p = data.players[entry.number];
        PrintLine line;
        line.add(pods ? F::right(p.podNumber, 3) + QLatin1Char(' ') : F::right(entry.number, 4) + blanks(3));
        line.add(F::cut(p.displayName, 28));
        const QString number = membership(p.membershipNumber);
        // An empty number is replaced by blanks of the same width, so the text added after it
        // starts in the same column on every row.
        line.at(36, number.isEmpty() ? blanks(12) : F::right(number, 12));
        QString text;
        // The pro flag takes this column before anything else. Next comes the team: seat 2 of team
        // 14 is printed as "14/2". Only then is the option value of the player used.
        if (h.useProFlag == 1)
            text = p.proFlag >= 1 ? F::right(QStringLiteral("*"), 6) : blanks(6);
        else if (team)
            text = F::right(QString::number(p.teamNumber) + QLatin1Char('/') + QString::number(p.groupOrSeat), 7);
        else
            text = F::right(optionValue(context, p), 7);
        // Team events and single elimination print no byes here, and the five blanks hold the
        // place of the four digits and the space.
        if (team || h.singleElimination)
            text += blanks(5);
        else
            text += p.awardedByes >= 1 ? F::right(p.awardedByes, 4) + QLatin1Char(' ') : blanks(5);
        if (!team && !h.circuitSeededElimination)
            text += QLatin1Char(' ');
        if (p.status != PlayerStatus::Active && !h.singleElimination) {
            // A status from 1 to rounds - 1 is printed as a number after message 39: in a
            // tournament of five rounds a status of 3 adds message 39 and "3". The named statuses
            // and the rest get a message without a number.
            if (p.status >= 1 && p.status <= h.rounds - 1)
                text += QLatin1Char(' ') + context.message(39) + QString::number(p.status);
            else if (p.status == PlayerStatus::MissedCut)
                text += QLatin1Char(' ') + context.message(37);
            else
                text += QLatin1Char(' ') + context.message(45);
        }
        line.add(text);
        rows += line.lines();
    }
    return Printout::of(framed(context, title, heading, rows));
}

Printout printPlayersByCountry(const ListingContext &context)
{
    const TournamentData &data = context.data;
    const TournamentHeader &h = data.header;
    SortedWorkList list;
    for (int n = 1; n <= data.playerCount(); ++n) {
        const PlayerRecord &p = data.players[n];
        // Players without a country code of at least two characters are left out. Only Deleted is
        // excluded by status, so players with another inactive status are still listed.
        if (p.status != PlayerStatus::Deleted && p.country.size() >= 2)
            list.add(F::right(context.country3(p.country), 3) + p.displayName, n);
    }
    QStringList rows;
    for (const SortedWorkList::Entry &entry : list.sorted()) {
        const PlayerRecord &p = data.players[entry.number];
        QString row = blanks(4) + F::right(context.country3(p.country), 3) + blanks(2) + F::left(p.displayName, 28) +
                      F::right(membership(p.membershipNumber), 9);
        row += h.useProFlag == 1 && p.proFlag >= 1 ? F::right(QStringLiteral("*"), 4) + QLatin1Char(' ') : blanks(5);
        // Circuit points take the place of the byes and the age group. The heading below makes the
        // same choice, so the two conditions must stay alike.
        if (h.circuitSeededElimination) {
            row += F::right(p.startPoints, 4);
        } else {
            row += p.awardedByes >= 1 ? F::right(p.awardedByes, 4) + QLatin1Char(' ') : blanks(5);
            if (h.ageModifiedSwiss == 1)
                row += F::right(p.groupOrSeat, 4);
        }
        rows << row;
    }
    const QString heading = h.circuitSeededElimination
                                ? QStringLiteral(" Country Name                              PIN Flag  CWP")
                                : QStringLiteral(" Country Name                              PIN Flag Byes Group");
    return Printout::of(framed(context, blanks(20) + QStringLiteral("Players by Country Code"), heading, rows));
}

Printout printPlayersWithProFlag(const ListingContext &context)
{
    const TournamentData &data = context.data;
    SortedWorkList list;
    for (int n = 1; n <= data.playerCount(); ++n) {
        const PlayerRecord &p = data.players[n];
        // Only the player's own flag is asked, not whether the tournament uses the pro flag.
        if (p.status != PlayerStatus::Deleted && p.proFlag > 0)
            list.add(p.displayName, n);
    }
    const std::vector<SortedWorkList::Entry> entries = list.sorted();
    if (entries.empty())
        return Printout::nothing(ListingNotice::beeping());
    QStringList rows;
    for (const SortedWorkList::Entry &entry : entries) {
        const PlayerRecord &p = data.players[entry.number];
        // The star is a constant because the filter above has let through flagged players only.
        rows << QLatin1Char(' ') + F::left(p.displayName, 28) + F::right(membership(p.membershipNumber), 9) +
                    QLatin1Char(' ') + F::right(QStringLiteral("*"), 4) + blanks(2) + F::right(p.awardedByes, 4) +
                    QLatin1Char(' ') + F::right(p.code, 4) + QLatin1Char(' ') +
                    F::right(context.country3(p.country), 4);
    }
    return Printout::of(framed(context, blanks(20) + QStringLiteral("Players with Pro Flag"),
                               QStringLiteral(" Name                              PIN Flag Byes Code Ctry"), rows));
}

Printout printPlayersByCircuitPoints(const ListingContext &context)
{
    const TournamentData &data = context.data;
    QStringList rows;
    // The order comes from the function that also serves the list on screen, so no work list is
    // needed here and the two cannot drift apart.
    for (const int n : activePlayersByCircuitPoints(data)) {
        const PlayerRecord &p = data.players[n];
        // Ten characters of points, a space and up to 28 of the name make 39. Padding to 41 lets
        // the membership number start at the same place after short and long names.
        rows << F::left(F::right(p.startPoints, 10) + QLatin1Char(' ') + F::cut(p.displayName, 28), 41) +
                    F::right(membership(p.membershipNumber), 8);
    }
    return Printout::of(framed(context, blanks(15) + QStringLiteral("Players by Crownline Points ") + context.dateText,
                               QStringLiteral("       CWP Name                               PIN"), rows));
}

Printout printPlayersByPod(const ListingContext &context)
{
    const TournamentData &data = context.data;
    const TournamentHeader &h = data.header;
    const PodTable &pods = data.pods;
    if (pods.count() == 0)
        return Printout::nothing({true, 839, context.message(839), ListingNotice::Icon::Exclamation});
    const bool seats = h.podSeating != 0;
    // The seat field adds five characters to the left half, four digits and a space, so the right
    // half moves from 37 to 42. A change to that field in side() needs the same change here.
    const int rightColumn = seats ? 42 : 37;
    const QString half = seats ? QStringLiteral("Pod Seat Name") : QStringLiteral("Pod Name");
    PageWriter pages(
        context.linesPerPage,
        plainHeader(context, {blanks(20) + context.message(1442) + QString::number(podsValidFrom(data)), QString(),
                              half + blanks(21) + QStringLiteral("       ") + half, QString()}));
    auto side = [&](int pod, int seat) {
        const int player = pods.seat(pod, seat);
        const PlayerRecord &p = data.players[player];
        // The pod number stands on the line of seat 1 only; the other seats get blanks of the same
        // width.
        QString text = seat == 1 ? F::right(pod, 3) : blanks(3);
        text += QLatin1Char(' ');
        // With pod seating the seat printed is the player's teamNumber, not the position within
        // the pod that the loop counts.
        if (seats)
            text += F::right(p.teamNumber, 4) + QLatin1Char(' ');
        // Both forms take at most 28 characters: a name cut to 22 plus " [", three letters and "]"
        // makes 28, the same as a name alone.
        if (h.useCountryCodes)
            text += F::cut(p.displayName, 22) + QStringLiteral(" [") + context.country3(p.country) + QLatin1Char(']');
        else
            text += F::cut(p.displayName, 28);
        return text;
    };
    // Pods are printed in pairs side by side, 1 with 2 and 3 with 4. With five pods the last pair
    // has 0 on the right, and that half stays empty.
    for (int left = 1; left <= pods.count(); left += 2) {
        const int right = left + 1 <= pods.count() ? left + 1 : 0;
        for (int seat = 1; seat <= PodTable::MaxSeats; ++seat) {
            const bool hasLeft = F::isPlayer(data, pods.seat(left, seat));
            const bool hasRight = right > 0 && F::isPlayer(data, pods.seat(right, seat));
            // A seat that is empty in both pods takes no line, so small pods do not leave gaps on
            // the page.
            if (!hasLeft && !hasRight)
                continue;
            PrintLine line;
            if (hasLeft)
                line.add(side(left, seat));
            // The fixed column puts the right half in place even when the left pod has no player
            // at this seat.
            if (hasRight)
                line.at(rightColumn, side(right, seat));
            pages.line(line);
        }
        pages.line(QString());
        // The break is decided between pairs and not between seats, with six lines held in
        // reserve: at 60 lines a page, a count of 55 starts a new one. After the last pair no page
        // is started.
        if (pages.count() > context.linesPerPage - 6 && left + 2 <= pods.count())
            pages.newPage();
    }
    return Printout::of(pages.document());
}

Printout printPreRegistrations(const ListingContext &context, PrintedPreRegistrations kind)
{
    using Kind = PrintedPreRegistrations;
    const TournamentData &data = context.data;
    const TournamentHeader &h = data.header;
    const bool team = h.teamEvent != 0;
    // A team event is judged by its teams and other tournaments by their single entries. Having
    // none at all ends without a notice, while a selection that leaves none out of some beeps
    // further down.
    if (team ? data.preRegisteredTeams.count() == 0 : data.preRegistrations.count() == 0)
        return Printout::nothing();

    SortedWorkList list;
    // Team members are listed only by name and without pairing on enrollment. In the other cases
    // the single pre-registrations are read, also in a team event.
    const bool teamMembers = kind == Kind::ByName && team && h.pairingOnEnrollment != 1;
    if (teamMembers) {
        const int size = std::clamp(h.teamSize, 0, 3);
        for (int t = 1; t <= data.preRegisteredTeams.count(); ++t) {
            const PreRegisteredTeam &entry = data.preRegisteredTeams[t];
            for (int m = 0; m < size; ++m) {
                const PreRegisteredMember &member = entry.members[m];
                // Members without a positive membership number are not listed, even when they have
                // a name.
                if (member.membershipNumber.toNumber() <= 0)
                    continue;
                // This key is also the text of the printed row, so it is laid out in columns: 28
                // for the name, 9 for the number, then the seat letter and the team name. A change
                // here changes both the order and the print.
                list.add(F::left(F::cut(member.lastName + QStringLiteral(", ") + member.firstName, 28), 28) +
                             F::right(membership(member.membershipNumber), 9) + QStringLiteral("   ") +
                             F::seatLetter(m + 1) + QStringLiteral("  ") + entry.name,
                         t);
            }
        }
    } else {
        for (int n = 1; n <= data.preRegistrations.count(); ++n) {
            const PreRegistration &p = data.preRegistrations[n];
            switch (kind) {
            case Kind::ByName:
                if (h.pairingOnEnrollment == 1) {
                    // The continue goes on with the next pre-registration, not just out of the
                    // switch. Entries without a number and those whose player is already paired in
                    // round 1 are skipped.
                    if (p.number < 1 || (F::isPlayer(data, p.number) && pairedInRoundOne(data, p.number)))
                        continue;
                    // With Japanese fonts the membership number joins the key, where it orders
                    // entries of the same name. The printed row is built from the record and does
                    // not change.
                    list.add(context.japaneseFonts
                                 ? F::left(p.displayName, 28) + F::right(membership(p.membershipNumber), 11)
                                 : F::left(p.displayName, 28),
                             n);
                } else {
                    list.add(F::left(p.displayName, 28), n);
                }
                break;
            case Kind::ByCountry:
                if (p.country.size() >= 2)
                    list.add(F::right(context.country3(p.country), 3) + p.displayName, n);
                break;
            case Kind::WithProFlag:
                if (h.useProFlag == 1 && p.proFlag == 1)
                    list.add(p.displayName, n);
                break;
            case Kind::ByAgeGroup:
                list.add(QString::number(p.ageGroup) + p.displayName, n);
                break;
            case Kind::ByCircuitPoints:
                // The list by circuit points sorts on number, the field the rows below print as
                // CWP in a circuit-seeded elimination. The zeros make text order follow the value:
                // 75 becomes "0075" and comes before "0120".
                list.add(QString::number(p.number).rightJustified(4, QLatin1Char('0')) + p.displayName, n);
                break;
            }
        }
    }
    const std::vector<SortedWorkList::Entry> entries = list.sorted();
    if (entries.empty())
        return Printout::nothing(ListingNotice::beeping());

    QString caption;
    switch (kind) {
    case Kind::ByName:
        caption = context.caption(h.pairingOnEnrollment != 0 ? 63 : 19);
        break;
    case Kind::ByCountry:
        caption = context.caption(20);
        break;
    case Kind::WithProFlag:
        caption = context.caption(11);
        break;
    case Kind::ByAgeGroup:
        caption = context.caption(116);
        break;
    case Kind::ByCircuitPoints:
        caption = QStringLiteral("by CW Points ") + context.dateText;
        break;
    }
    // The count is that of the listed entries after filtering, so a list of team members counts
    // members and not teams.
    const QString title =
        blanks(10) + F::printedNumber(int(entries.size())) + QLatin1Char(' ') + context.message(695) + caption;
    QString heading;
    if (team)
        heading = QStringLiteral(" No. Name                              PIN Seed Team");
    else if (h.circuitSeededElimination)
        heading = QStringLiteral(" No. Name                              PIN Ctry Flag Code  CWP");
    else
        heading = QStringLiteral(" No. Name                              PIN Ctry Flag Code Byes Group");

    QStringList rows;
    for (const SortedWorkList::Entry &entry : entries) {
        // For team members the number of the entry is the team's, and the key already holds the
        // rest of the row. They must not reach the code below, which would take that number for a
        // pre-registration.
        if (teamMembers) {
            rows << F::right(entry.number, 4) + QLatin1Char(' ') + entry.key;
            continue;
        }
        const PreRegistration &p = data.preRegistrations[entry.number];
        // By name with pairing on enrollment the row shows the player number the entry takes;
        // otherwise it shows the entry's place in the pre-registrations, not its place in the
        // sorted list.
        const int shown = kind == Kind::ByName && h.pairingOnEnrollment == 1 ? p.number : entry.number;
        QString row = F::right(shown, 4) + QLatin1Char(' ') + F::left(p.displayName, 28);
        // Each column that is switched off is replaced by blanks of its full width, here 9 and a
        // space, so the later columns stay under the fixed heading.
        row += h.sanctioned == 1 ? F::right(membership(p.membershipNumber), 9) + QLatin1Char(' ') : blanks(10);
        row += h.useCountryCodes ? F::right(context.country3(p.country), 4) + QLatin1Char(' ') : blanks(5);
        row += h.useProFlag == 1 && p.proFlag >= 1 ? QStringLiteral("  *  ") : blanks(5);
        row +=
            h.spreadCodes != 0 || h.useClanCodes == 1 ? F::right(p.code.toString(), 4) + QLatin1Char(' ') : blanks(5);
        // Points as 4 and 1 characters and byes as 3 and 2 both fill five, so the age group after
        // them starts in the same place.
        if (h.circuitSeededElimination)
            row += F::right(p.number, 4) + QLatin1Char(' ');
        else
            row += p.awardedByes >= 1 ? F::right(p.awardedByes, 3) + blanks(2) : blanks(5);
        if (h.ageModifiedSwiss == 1)
            row += F::right(p.ageGroup, 2);
        rows << row;
    }
    return Printout::of(framed(context, title, heading, rows));
}

Printout printAwardedByes(const ListingContext &context)
{
    const TournamentData &data = context.data;
    const TournamentHeader &h = data.header;
    SortedWorkList waiting;
    for (int n = 1; n <= data.preRegistrations.count(); ++n) {
        const PreRegistration &p = data.preRegistrations[n];
        if (p.awardedByes < 1)
            continue;
        // With pairing on enrollment an entry no longer waits once its number belongs to a player
        // paired in round 1, and an entry without a number is not listed either.
        if (h.pairingOnEnrollment == 1 &&
            (p.number < 1 || (F::isPlayer(data, p.number) && pairedInRoundOne(data, p.number))))
            continue;
        // The number of byes leads the key, so players with one bye come before those with two,
        // and names order the equal ones.
        waiting.add(F::right(p.awardedByes, 2) + p.displayName, n);
    }
    SortedWorkList enrolled;
    for (int n = 1; n <= data.playerCount(); ++n) {
        const PlayerRecord &p = data.players[n];
        if (p.status != PlayerStatus::Deleted && p.awardedByes >= 1)
            enrolled.add(F::right(p.awardedByes, 2) + p.displayName, n);
    }
    const std::vector<SortedWorkList::Entry> first = waiting.sorted();
    const std::vector<SortedWorkList::Entry> second = enrolled.sorted();
    // The notice appears only when both groups are empty; one group alone is printed without the
    // heading of the other.
    if (first.empty() && second.empty())
        return Printout::nothing({true, 205, context.message(205), ListingNotice::Icon::Exclamation});

    const QString caption = context.caption(83);
    // The underline is measured in text cells and not in characters, so that it matches captions
    // with wide characters.
    PageWriter pages(
        context.linesPerPage,
        plainHeader(context, {blanks(25) + caption, blanks(25) + QString(TextCells::width(caption), u'='), QString()}));
    // The page is checked before the row is written, so a new page is started only when there is a
    // row to put on it. This is why no test for the last row is needed, unlike in framed.
    auto row = [&](const QString &text) {
        if (pages.count() > context.linesPerPage)
            pages.newPage();
        pages.line(text);
    };
    if (!first.empty()) {
        const QString heading = context.message(698);
        pages.line(blanks(5) + heading);
        pages.line(blanks(5) + QString(TextCells::width(heading), u'-'));
        pages.line(QString());
        for (const SortedWorkList::Entry &entry : first) {
            const PreRegistration &p = data.preRegistrations[entry.number];
            row(blanks(5) + QString::number(p.awardedByes) + F::right(membership(p.membershipNumber), 9) +
                QLatin1Char(' ') + p.displayName);
        }
    }
    pages.line(QString());
    // The heading of the second group takes three lines. When fewer than that are left it moves to
    // a new page, and without a second group no page is started for it.
    if (pages.count() > context.linesPerPage - 3 && !second.empty())
        pages.newPage();
    if (!second.empty()) {
        const QString heading = context.message(697);
        pages.uncounted(blanks(5) + heading);
        pages.uncounted(blanks(5) + QString(TextCells::width(heading), u'-'));
        pages.uncounted(QString());
        for (const SortedWorkList::Entry &entry : second) {
            const PlayerRecord &p = data.players[entry.number];
            // The rows of enrolled players end with the player number in brackets, which the
            // waiting entries above do not have.
            row(blanks(5) + QString::number(p.awardedByes) + F::right(membership(p.membershipNumber), 9) +
                QLatin1Char(' ') + p.displayName + QStringLiteral(" (") + QString::number(entry.number) +
                QLatin1Char(')'));
        }
    }
    return Printout::of(pages.document());
}

Printout printPlayerMasterList(const ListingContext &context)
{
    const TournamentData &data = context.data;
    const TournamentHeader &h = data.header;
    SortedWorkList list;
    for (int n = 1; n <= data.playerCount(); ++n) {
        const PlayerRecord &p = data.players[n];
        // No status is tested, so deleted players stay in this list and are told apart by the
        // remark at the end of their row.
        if (h.pairingOnEnrollment == 1 && !pairedInRoundOne(data, n))
            continue;
        // Single elimination is listed by name, other tournaments by player number. The zeros keep
        // the text order numeric: 7 becomes "007" and comes before "012".
        list.add(h.singleElimination ? p.displayName
                                     : QString::number(n).rightJustified(3, QLatin1Char('0')) + p.displayName,
                 n);
    }
    const QString heading = hasOptionColumn(h) ? QStringLiteral("Number Name") + blanks(32) + QStringLiteral("PIN") +
                                                     optionWord(h) + QStringLiteral(" Byes Remarks")
                                               : context.message(607);
    QStringList rows;
    for (const SortedWorkList::Entry &entry : list.sorted()) {
        const PlayerRecord &p = data.players[entry.number];
        PrintLine line;
        line.add(F::right(entry.number, 4) + blanks(3) + F::cut(p.displayName, 28));
        const QString number = membership(p.membershipNumber);
        line.at(36, number.isEmpty() ? blanks(11) : F::right(number, 11));
        QString text;
        if (h.useProFlag == 1)
            text = p.proFlag >= 1 ? F::right(QStringLiteral("*"), 6) : blanks(6);
        else
            text = F::right(optionValue(context, p), 6);
        // Six characters in either case, so the remarks start in the same column with and without
        // byes.
        text += h.teamEvent != 0 || p.awardedByes < 1 ? blanks(6) : F::right(p.awardedByes, 5) + QLatin1Char(' ');
        if (p.status > 0) {
            // Deleted and Disqualified are tested before the range of rounds, so neither can be
            // printed as a round number. A status up to and including the last round is then
            // printed after message 39, and what is left over gets message 37 or 45.
            if (p.status == PlayerStatus::Deleted)
                text += QLatin1Char(' ') + context.message(38);
            else if (p.status == PlayerStatus::Disqualified)
                text += QLatin1Char(' ') + context.message(1332);
            else if (p.status <= h.rounds)
                text += QLatin1Char(' ') + context.message(39) + QString::number(p.status);
            else if (p.status == PlayerStatus::MissedCut)
                text += QLatin1Char(' ') + context.message(37);
            else
                text += QLatin1Char(' ') + context.message(45);
        }
        line.add(text);
        rows += line.lines();
    }
    return Printout::of(framed(context, blanks(7) + context.message(606) + context.dateText, heading, rows));
}

} // namespace scv
