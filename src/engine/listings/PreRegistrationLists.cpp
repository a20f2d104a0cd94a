// The pre-registration lists of the player-list window.

#include "catalogue/MessageCatalogue.h"
#include "listings/ListingFormat.h"
#include "listings/PlayerLists.h"
#include "listings/SortedWorkList.h"

namespace scv {

namespace F = ListingFormat;

namespace {

using Align = ListingColumn::Align;
using Kind = PreRegistrationList;

// With pairing on enrollment a pre-registration's number is the player
// number it takes; that player may already be paired in round 1.
bool pairedInRoundOne(const TournamentData &data, int number)
{
    // The isPlayer test stands before the opponent lookup, so a number that belongs to no enrolled
    // player counts as unpaired instead of being looked up in the round.
    return data.header.pairingOnEnrollment == 1 && F::isPlayer(data, number) && F::opponent(data, 1, number) >= 1;
}

// A waiting pre-registration of the lists by name, by pin and with awarded byes.
bool isWaiting(const TournamentData &data, const PreRegistration &entry)
{
    // Here the number decides alone: an entry with a name but number 0 is not listed.
    if (data.header.pairingOnEnrollment == 1)
        return entry.number >= 1 && !pairedInRoundOne(data, entry.number);
    // Otherwise a number or a name is enough, but a single character without a number counts as an
    // empty entry.
    return entry.number > 0 || entry.displayName.size() > 1;
}

// A non-zero nameOrder gives "Last, First" and 0 gives "First Last". The joined text is cut to 28,
// so a long first part can push the second one out.
QString memberName(const TournamentData &data, const PreRegisteredMember &member)
{
    const QString name = data.header.nameOrder != 0 ? member.lastName + QStringLiteral(", ") + member.firstName
                                                    : member.firstName + QLatin1Char(' ') + member.lastName;
    return F::cut(name, 28);
}

// The first test that applies names the column, so the order is a priority: a team event goes
// before the kind of list, and the kind goes before the options of the tournament. With no option
// the heading is empty, but the column stays.
QString optionHeading(const ListingContext &context, Kind kind)
{
    const TournamentHeader &h = context.data.header;
    if (h.teamEvent == 1)
        return context.message(1273);
    if (kind == Kind::ByCountry)
        return context.message(832);
    if (kind == Kind::WithProFlag)
        return context.message(1664);
    if (h.useProFlag == 1)
        return context.message(1664);
    if (h.ageModifiedSwiss == 1)
        return context.message(1565);
    if (h.useClanCodes == 1)
        return context.message(1567);
    if (h.useCountryCodes)
        return context.message(832);
    return {};
}

// Column 2 of the lists of awarded byes, by country and with the pro flag.
QString optionCellA(const ListingContext &context, const PreRegistration &entry, Kind kind)
{
    const TournamentHeader &h = context.data.header;
    // Settled before the options, so the list by country shows countries even when the pro flag or
    // clan codes are in use.
    if (kind == Kind::ByCountry)
        return h.useCountryCodes ? context.country3(entry.country) : QString();
    if (h.useProFlag == 1)
        return entry.proFlag >= 1 ? QStringLiteral("*") : QString();
    if (h.useClanCodes == 1)
        return entry.code.toString();
    if (h.ageModifiedSwiss == 1)
        return QString::number(entry.ageGroup);
    if (h.useCountryCodes && h.teamEvent != 1)
        return context.country3(entry.country);
    return {};
}

// Column 2 of the lists by name, by pin and by number.
QString optionCellB(const ListingContext &context, const PreRegistration &entry)
{
    const TournamentHeader &h = context.data.header;
    if (h.useProFlag == 1)
        return entry.proFlag > 0 ? QStringLiteral("*") : QString();
    if (h.ageModifiedSwiss == 1)
        return QString::number(entry.ageGroup);
    if (h.useClanCodes == 1)
        return F::right(entry.code.toString(), 4);
    if (h.useCountryCodes)
        return context.country3(entry.country);
    return {};
}

// One listed member of a pre-registered team.
struct Member
{
    int team = 0;
    int member = 0; // 0..2
};

} // namespace

// Works in two passes: the first filters the entries and gives each a sort key, the second walks
// the sorted entries and fills the cells from the records. The keys set the order and are not
// shown.
PlayerListing buildPreRegistrationList(const ListingContext &context, PreRegistrationList kind)
{
    const TournamentData &data = context.data;
    const TournamentHeader &h = data.header;
    const bool team = h.teamEvent == 1;
    // The clamp keeps the member index within 0..2 whatever the header holds; a size of 0 lists no
    // members.
    const int teamSize = std::clamp(h.teamSize, 0, 3);

    PlayerListing listing;
    listing.widthTwips = team ? 7500 : 5750;
    ListingGrid &grid = listing.grid;
    grid.caption = context.message(698);
    grid.fixedColumns = 1;
    grid.currentColumn = 1;
    grid.columns = {{team ? context.message(777) : QStringLiteral("#"), 500, Align::Centre, Align::Centre},
                    {context.message(34), 2500, Align::Left, Align::Left},
                    {optionHeading(context, kind), 600, Align::Centre, Align::Centre},
                    {h.sanctioned == 1 ? h.numberingSystem : QString(), 750, Align::Centre, Align::Centre},
                    {team ? context.message(780) + QLatin1Char(' ') + context.message(34) : context.message(35),
                     team ? 2000 : 500, team ? Align::Left : Align::Centre, team ? Align::Left : Align::Centre}};
    if (team)
        grid.columns.push_back({context.message(832), 600, Align::Centre, Align::Centre});
    // This is the largest number of rows the list can need, 12 for four teams of three. At least
    // one row is made, and when nothing passes the filters these empty rows are what the window
    // shows.
    const int bodyRows = team ? data.preRegisteredTeams.count() * teamSize : data.preRegistrations.count();
    for (int row = 0; row < std::max(bodyRows, 1); ++row)
        grid.addRow();
    auto set = [&grid](int row, int column, const QString &text) {
        while (int(grid.rows.size()) <= row)
            grid.addRow();
        grid.rows[std::size_t(row)][std::size_t(column)].text = text;
    };

    SortedWorkList list;
    // A work list entry carries one int. For teams it is an index into this vector, because a team
    // and a member are needed; otherwise it is the number of the pre-registration itself.
    std::vector<Member> members;
    if (team) {
        for (int t = 1; t <= data.preRegisteredTeams.count(); ++t) {
            const PreRegisteredTeam &entry = data.preRegisteredTeams[t];
            for (int m = 0; m < teamSize; ++m) {
                const PreRegisteredMember &member = entry.members[m];
                const bool named = member.lastName.size() >= 2;
                const QString nameAndSeat = named ? memberName(data, member) + F::seatLetter(m + 1) : QString();
                QString key;
                // By pin a member needs a membership number but no name. The name and seat follow
                // the number in the key, so they decide only between equal numbers.
                if (kind == Kind::ByPin) {
                    if (member.membershipNumber.toString().isEmpty())
                        continue;
                    key = F::right(member.membershipNumber.toString(), 8) + nameAndSeat;
                } else if (!named) {
                    continue;
                } else if (kind == Kind::ByTeam) {
                    // The zeros make text order follow the team number: team 7 gives "007" and
                    // comes before team 12 with "012". The seat letter then orders the members
                    // within the team.
                    key = QString::number(t).rightJustified(3, QLatin1Char('0')) + F::seatLetter(m + 1);
                } else {
                    // The remaining kinds all list team members in name order.
                    key = nameAndSeat;
                }
                // The size is taken before the push_back below, so it is the index the new member
                // gets; the two lines must keep this order.
                list.add(key, int(members.size()));
                members.push_back({t, m});
            }
        }
    } else {
        for (int n = 1; n <= data.preRegistrations.count(); ++n) {
            const PreRegistration &entry = data.preRegistrations[n];
            switch (kind) {
            case Kind::ByName:
            // Without teams there is nothing to group by, so this kind gives the list by name.
            case Kind::ByTeam:
                if (isWaiting(data, entry))
                    list.add(entry.displayName, n);
                break;
            case Kind::ByPin:
                if (isWaiting(data, entry))
                    list.add(F::right(entry.membershipNumber.toString(), 8), n);
                break;
            case Kind::AwardedByes:
                // The waiting test applies only with pairing on enrollment; otherwise the number
                // of byes alone decides. Two byes give the key "02" plus the name, so fewer byes
                // come first and names order the equal ones.
                if (entry.awardedByes >= 1 && (h.pairingOnEnrollment != 1 || isWaiting(data, entry)))
                    list.add(QString::number(entry.awardedByes).rightJustified(2, QLatin1Char('0')) + entry.displayName,
                             n);
                break;
            case Kind::ByCountry:
                // An entry without a usable country is kept. Both forms of the key give the
                // country four characters, so the name starts at the same place in each.
                if (entry.country.size() < 2)
                    list.add(F::right(entry.country, 4) + entry.displayName, n);
                else
                    list.add(F::right(context.country3(entry.country), 3) + QLatin1Char(' ') + entry.displayName, n);
                break;
            case Kind::ByNumber:
                if (!pairedInRoundOne(data, entry.number))
                    list.add(QString::number(entry.number).rightJustified(3, QLatin1Char('0')), n);
                break;
            case Kind::WithProFlag:
                if (entry.proFlag > 0)
                    list.add(entry.displayName, n);
                break;
            }
        }
    }

    const std::vector<SortedWorkList::Entry> entries = list.sorted();
    if (entries.empty()) {
        listing.nothingListed = true;
        return listing;
    }
    const bool layoutA = kind == Kind::AwardedByes || kind == Kind::ByCountry || kind == Kind::WithProFlag;
    // Equal neighbours in the lists by name and by pin: the second is marked.
    const int repeatColumn = kind == Kind::ByName ? 1 : kind == Kind::ByPin ? 3 : -1;
    int row = 0;
    for (const SortedWorkList::Entry &sorted : entries) {
        if (team) {
            const Member &listed = members[std::size_t(sorted.number)];
            const PreRegisteredTeam &entry = data.preRegisteredTeams[listed.team];
            const PreRegisteredMember &member = entry.members[listed.member];
            set(row, 0, QString::number(listed.team));
            set(row, 1, member.lastName.size() >= 2 ? memberName(data, member) : QString());
            set(row, 2, F::seatLetter(listed.member + 1));
            set(row, 3, F::right(member.membershipNumber.toString(), 8));
            set(row, 4, entry.name);
            set(row, 5, context.country3(entry.country));
        } else {
            const PreRegistration &entry = data.preRegistrations[sorted.number];
            // With pairing on enrollment column 0 shows the player number the entry takes.
            // Otherwise the two layouts differ: if the third pre-registration is sorted to the
            // top, layout A shows 3, its place in the data, and the other layout shows 1, its row.
            const bool numbered = h.pairingOnEnrollment == 1;
            if (layoutA) {
                set(row, 0, numbered ? F::right(entry.number, 3) : QString::number(sorted.number));
                set(row, 2, optionCellA(context, entry, kind));
                set(row, 4, entry.awardedByes >= 1 ? QString::number(entry.awardedByes) : QString());
            } else {
                set(row, 0, F::right(numbered ? entry.number : row + 1, 3));
                set(row, 2, optionCellB(context, entry));
                set(row, 4, entry.awardedByes >= 1 ? QString::number(entry.awardedByes) : QStringLiteral(" "));
            }
            set(row, 1, entry.displayName);
            set(row, 3, F::right(entry.membershipNumber.toString(), 8));
        }
        if (repeatColumn >= 0 && row > 0) {
            // The cell is compared and not the sort key, so the seat letter in a team member's key
            // does not hide a repeated name.
            QString &text = grid.rows[std::size_t(row)][std::size_t(repeatColumn)].text;
            if (text.compare(grid.rows[std::size_t(row - 1)][std::size_t(repeatColumn)].text, Qt::CaseInsensitive) == 0)
                text = QStringLiteral("* ") + text;
        }
        ++row;
    }
    // Drops the rows that the filters left unused: with ten pre-registrations and six listed, ten
    // rows become six.
    grid.rows.resize(std::size_t(std::max(row, 1)), ListingGrid::Row(grid.columns.size()));
    return listing;
}

} // namespace scv
