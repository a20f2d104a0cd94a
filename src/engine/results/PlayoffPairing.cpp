/*
 * Chooses the entrants of a playoff and places them in the slots of a single-elimination bracket.
 * A draw starts in make or makeRandom; a pass over the slots then fills three matching outputs:
 * the display lines, the listing and the bracket's entry cells. The display lines have fixed
 * columns that the line functions parse again, so lines whose order was changed can be turned back
 * into bracket entries and a listing. Tournament data and ranking are read and not changed. The
 * order of calls to the random source is part of the result.
 */
#include "results/PlayoffPairing.h"

#include "catalogue/MessageCatalogue.h"
#include "common/CountryTable.h"
#include "common/TextCells.h"
#include "ports/RandomSource.h"
#include "results/PlayoffBracketLayout.h"

#include <QLoggingCategory>
#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcPlayoff, "scv.playoff")

namespace scv {

namespace {

constexpr int ListNameLength = 20;
// Leaves room for the country suffix in the listing: 17 characters of name plus a blank, two
// brackets and a three-letter code make 23, the listing's NameLength.
constexpr int CountryNameLength = 17;
// The most players selectByPods takes from one pod, so two pods can fill 16 places but not 32.
constexpr int PodRanks = 8;

QString rightAligned(int value, int width)
{
    return QString::number(value).rightJustified(width, QLatin1Char(' '));
}

// Makes values that differ by a tiny calculation error equal, so that they tie in the pod order:
// at 4 decimals 0.66666 and 0.66667 both become 0.6667.
double rounded(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// The slots the sixteen best start points take in a bracket seeded by circuit points.
constexpr int CircuitSlots[16] = {1, 32, 17, 16, 9, 24, 25, 5, 8, 28, 21, 12, 13, 20, 29, 4};

} // namespace

PlayoffPairing::PlayoffPairing(const TournamentData &data, const QList<RankingPlace> &ranking,
                               const MessageCatalogue &catalogue, RandomSource &random)
    : m_data(data), m_ranking(ranking), m_catalogue(catalogue), m_random(random)
{
}

// An entry number is a team number in a team event and a player number otherwise. The contains
// test stands first, so a number without a record counts as inactive and is not looked up.
bool PlayoffPairing::isActive(int entry) const
{
    if (isTeamEvent())
        return m_data.teams.contains(entry) && m_data.teams[entry].status == PlayerStatus::Active;
    return m_data.players.contains(entry) && m_data.players[entry].status == PlayerStatus::Active;
}

int PlayoffPairing::activeEntrants() const
{
    int count = 0;
    const int total = isTeamEvent() ? m_data.teamCount() : m_data.playerCount();
    for (int n = 1; n <= total; ++n)
        if (isActive(n))
            ++count;
    return count;
}

bool PlayoffPairing::offersPodSelection(int size) const
{
    const int pods = m_data.pods.count();
    // The pods must share the places evenly: with 4 pods, 8 places are offered and 6 are not. The
    // test for at least one pod has to precede the remainder, which would otherwise divide by
    // zero.
    return m_data.roundStatus.draftPods == 1 && pods >= 1 && size >= pods && size % pods == 0;
}

QString PlayoffPairing::displayName(int entry) const
{
    if (isTeamEvent())
        return m_data.teams.contains(entry) ? m_data.teams[entry].name : QString();
    return m_data.players.contains(entry) ? m_data.players[entry].displayName : QString();
}

QString PlayoffPairing::listingName(int entry) const
{
    if (!isTeamEvent() && m_data.header.useCountryCodes && m_data.players.contains(entry))
        return TextCells::cut(displayName(entry), CountryNameLength) + QStringLiteral(" [") +
               getCountryCode3(m_data.players[entry].country) + QLatin1Char(']');
    return TextCells::cut(displayName(entry), PlayoffListing::NameLength);
}

// A name without a country code stays uncut, as it is the last field of the line and shifts no
// column that is parsed later.
QString PlayoffPairing::listName(int entry, bool circuitPlacement) const
{
    if (!isTeamEvent() && !circuitPlacement && m_data.header.useCountryCodes && m_data.players.contains(entry))
        return TextCells::cut(displayName(entry), ListNameLength) + QStringLiteral(" [") +
               getCountryCode3(m_data.players[entry].country) + QLatin1Char(']');
    return displayName(entry);
}

// The dash at index 1 is what isEntryLine looks for; an entry line has a seed digit or padding
// there.
QString PlayoffPairing::separatorLine()
{
    return QLatin1Char(' ') + QString(32, QLatin1Char('-'));
}

// Seed at index 0 to 2, blank at 3, number at 5 to 7, name from 10: seed 16 and entry 123 give "
// 16 (123) " and the name. The padding does not shorten a number, so the columns hold for values
// up to 999.
QString PlayoffPairing::entryLine(int seed, int number, const QString &name)
{
    return rightAligned(seed, 3) + QStringLiteral(" (") + rightAligned(number, 3) + QStringLiteral(") ") + name;
}

bool PlayoffPairing::isEntryLine(const QString &line)
{
    // Eight characters reach the last digit of the entry number, so the functions that test this
    // first can index up to 7.
    return line.size() >= 8 && line.at(1) != QLatin1Char('-');
}

bool PlayoffPairing::isMarked(const QString &line)
{
    return isEntryLine(line) && line.at(3) == QLatin1Char('*');
}

// The mark replaces the blank at index 3, outside the seed and number columns, so a marked line
// still parses to the same seed and number.
QString PlayoffPairing::withMark(const QString &line, bool marked)
{
    if (!isEntryLine(line))
        return line;
    QString changed = line;
    changed[3] = marked ? QLatin1Char('*') : QLatin1Char(' ');
    return changed;
}

int PlayoffPairing::seedOfLine(const QString &line)
{
    return isEntryLine(line) ? line.left(3).trimmed().toInt() : 0;
}

int PlayoffPairing::numberOfLine(const QString &line)
{
    return isEntryLine(line) ? line.mid(5, 3).trimmed().toInt() : 0;
}

// Slots are counted by entry lines alone, so the order of the lines decides who meets whom. Only
// the entry column is written; slots beyond the last line keep their cells.
void PlayoffPairing::refillEntries(PlayoffBracket &bracket, const QStringList &lines)
{
    int slot = 0;
    for (const QString &line : lines) {
        if (!isEntryLine(line))
            continue;
        if (++slot > bracket.slotCount())
            break;
        bracket.setCell(slot, 2, numberOfLine(line));
    }
}

// The seed is the one printed in the line and moves with it to a new slot. The name is looked up
// again by entry number, because the line's own text may be cut and carry a country code.
PlayoffListing PlayoffPairing::exchangedListing(const QStringList &lines) const
{
    PlayoffListing listing;
    listing.method = m_catalogue.message(216);
    for (const QString &line : lines)
        if (isEntryLine(line))
            listing.entries.append({seedOfLine(line), numberOfLine(line),
                                    TextCells::cut(displayName(numberOfLine(line)), PlayoffListing::NameLength)});
    return listing;
}

PlayoffListing PlayoffPairing::rebuiltListing(const PlayoffBracket &bracket) const
{
    PlayoffListing listing;
    listing.method = m_catalogue.message(210);
    // The seed is derived from the slot, since the entry cell holds just the number: slot 3 of a
    // bracket of 8 gives seed 5. Empty slots are left out, so the listing can be shorter than the
    // bracket.
    for (int slot = 1; slot <= bracket.size() && slot <= bracket.slotCount(); ++slot) {
        const int entry = bracket.cell(slot, 2);
        if (entry > 0)
            listing.entries.append({PlayoffBracketLayout::seedOf(bracket.size(), slot), entry, listingName(entry)});
    }
    return listing;
}

// Inactive entries are passed over and the next active one moves up: if place 2 is inactive, place
// 3 becomes the second chosen. The list comes out shorter than size when the ranking runs out
// first.
QList<int> PlayoffPairing::selectByStandings(int size, const QList<RankingPlace> &ranking) const
{
    QList<int> chosen;
    const int places = isTeamEvent() ? m_data.teamCount() : m_data.playerCount();
    for (int place = 0; place < places && place < ranking.size() && chosen.size() < size; ++place) {
        const int number = ranking[place].number;
        if (number > 0 && isActive(number))
            chosen.append(number);
    }
    return chosen;
}

std::optional<QList<int>> PlayoffPairing::selectByPods(int size) const
{
    const bool matchPoints = m_data.header.matchPointSystem == 1;
    QList<QList<int>> podOrders;
    for (int pod = 1; pod <= m_data.pods.count(); ++pod) {
        QList<int> seated;
        for (int seat = 1; seat <= PodTable::MaxSeats; ++seat) {
            const int player = m_data.pods.seat(pod, seat);
            if (player == 0)
                continue;
            // A player found at a second seat is moved, not added, as a duplicate could be chosen
            // twice.
            seated.removeAll(player);
            seated.append(player);
        }
        // Only players in the ranking who are still active; the ranking place
        // gives their order among equal keys.
        struct Ranked
        {
            int place;
            const RankingPlace *row;
        };
        QList<Ranked> ranked;
        for (int player : seated) {
            for (int place = 0; place < m_ranking.size() && place < m_data.playerCount(); ++place)
                if (m_ranking[place].number == player) {
                    if (isActive(player))
                        ranked.append({place, &m_ranking[place]});
                    break;
                }
        }
        // Points compare as numbers, so 100 points rank above 99.
        std::stable_sort(ranked.begin(), ranked.end(), [matchPoints](const Ranked &a, const Ranked &b) {
            // The arrays compare from the first key on, so a later key counts only when those
            // before it are equal. Without match points the last two are constant and decide
            // nothing.
            auto keys = [matchPoints](const RankingPlace &r) {
                return matchPoints ? std::array<double, 4>{rounded(r.points, 1), rounded(r.row4, 4), rounded(r.row5, 4),
                                                           rounded(r.row6, 4)}
                                   : std::array<double, 4>{rounded(r.points, 1), rounded(r.second, 1), 0, 0};
            };
            const auto ka = keys(*a.row);
            const auto kb = keys(*b.row);
            if (ka != kb)
                return ka > kb;
            return a.place < b.place;
        });
        QList<int> order;
        for (const Ranked &r : ranked)
            order.append(r.row->number);
        podOrders.append(order);
    }
    QList<int> chosen;
    // Takes the first of each pod before any second: pods A and B with size 4 give A1, B1, A2, B2,
    // which become seeds 1 to 4. A pod with too few players is skipped at that rank and the others
    // fill the places.
    for (int rank = 0; rank < PodRanks && chosen.size() < size; ++rank)
        for (const QList<int> &order : podOrders)
            if (rank < order.size() && chosen.size() < size)
                chosen.append(order[rank]);
    if (chosen.size() < size)
        return std::nullopt;
    return chosen;
}

// Returns the players indexed by slot, 1 to 32, with index 0 unused and 0 for an empty slot. The
// 16 highest start points take the CircuitSlots in order, the best in slot 1 and the second in
// slot 32; the others are drawn into the free slots.
QList<int> PlayoffPairing::circuitPlacement(const QList<int> &chosen)
{
    struct Keyed
    {
        int startPoints;
        int draw;
        int player;
    };
    QList<Keyed> keyed;
    // The draw of 1 to 99 settles equal start points. If the draws are equal too, the stable sort
    // keeps the order of the chosen list.
    for (int player : chosen)
        keyed.append({m_data.players.contains(player) ? m_data.players[player].startPoints : 0,
                      1 + m_random.nextBelow(99), player});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        if (a.startPoints != b.startPoints)
            return a.startPoints > b.startPoints;
        return a.draw > b.draw;
    });
    QList<int> placedAt(33, 0);
    int k = 0;
    for (; k < keyed.size() && k < 16; ++k)
        placedAt[CircuitSlots[k]] = keyed[k].player;
    QList<int> rest;
    for (; k < keyed.size(); ++k)
        rest.append(keyed[k].player);
    // takeAt removes the drawn player, so nobody is placed twice. With 32 chosen, 16 players
    // remain here for 16 free slots.
    for (int slot = 1; slot <= 32 && !rest.isEmpty(); ++slot)
        if (placedAt[slot] == 0)
            placedAt[slot] = rest.takeAt(m_random.nextBelow(int(rest.size())));
    return placedAt;
}

Result<PlayoffDraw> PlayoffPairing::make(int size, Selection selection)
{
    if (size < 2)
        return Result<PlayoffDraw>::fail(0);
    const int active = activeEntrants();
    // This shortage has its own failure code, which lets a caller tell it from the other refusals,
    // returned with 0.
    if (size > active)
        return Result<PlayoffDraw>::fail(TooFewActive);
    const TournamentHeader &h = m_data.header;

    // Before any round of a single-elimination tournament is completed the
    // entrants are drawn in a random order instead of by standings.
    QList<RankingPlace> randomOrder;
    const QList<RankingPlace> *ranking = &m_ranking;
    if (h.singleElimination && m_data.roundStatus.roundsCompleted == 0 && !h.circuitSeededElimination) {
        QList<int> numbers;
        for (int n = 1; n <= m_data.playerCount(); ++n)
            numbers.append(n);
        // Swaps each position, from the last down, with a random one at or below it, possibly
        // itself, so every number stays in the list once.
        for (int i = int(numbers.size()) - 1; i > 0; --i)
            std::swap(numbers[i], numbers[m_random.nextBelow(i + 1)]);
        // Only the number is filled in, as selectByStandings reads nothing else of a place. It
        // also drops the inactive players, who are still in this order.
        for (int n : numbers) {
            RankingPlace place;
            place.number = n;
            randomOrder.append(place);
        }
        ranking = &randomOrder;
    }

    QList<int> chosen;
    if (selection == Selection::PodStandings) {
        // Pod selection works from the ranking given to the constructor, not from the random order
        // above.
        std::optional<QList<int>> byPods = selectByPods(size);
        if (!byPods)
            return Result<PlayoffDraw>::fail(0);
        chosen = *byPods;
    } else {
        chosen = selectByStandings(size, *ranking);
    }
    // Other sizes have no seed table: 6, for example, can pass the checks above and fails here.
    if (!PlayoffBracketLayout::isPlayoffSize(size))
        return Result<PlayoffDraw>::fail(0);

    PlayoffDraw draw;
    draw.final = m_data.roundStatus.roundsCompleted == h.rounds;
    draw.numberForm = PlayoffListing::NumberForm::Quoted;
    if (h.circuitSeededElimination)
        draw.listing.method = QStringLiteral("Top 16 seeded by CW Points and paired randomly");
    else if (h.singleElimination)
        draw.listing.method = QStringLiteral("Randomly");
    else
        draw.listing.method = m_catalogue.message(210);
    draw.bracket.reset(size);

    // CircuitSlots reaches up to slot 32, so this placement needs the full bracket; smaller ones
    // are filled by seed.
    const bool circuit = h.circuitSeededElimination && size == 32;
    const QList<int> placed = circuit ? circuitPlacement(chosen) : QList<int>{};
    draw.lines.append(separatorLine());
    for (int slot = 1; slot <= size; ++slot) {
        const int seed = PlayoffBracketLayout::seedOf(size, slot);
        // In a bracket of 4 the slots hold seeds 1, 4, 3, 2, so slot 2 receives the fourth chosen.
        // A seed beyond the chosen list gives entry 0, kept with an empty name so that lines and
        // listing still have one entry per slot.
        const int entry = circuit ? placed[slot] : (seed <= chosen.size() ? chosen[seed - 1] : 0);
        draw.lines.append(entryLine(seed, entry, entry > 0 ? listName(entry, circuit) : QString()));
        if (slot % 2 == 0)
            draw.lines.append(separatorLine());
        draw.listing.entries.append({seed, entry, entry > 0 ? listingName(entry) : QString()});
        if (slot % 2 == 1)
            draw.bracket.setCell(slot, 1, (slot + 1) / 2);
        draw.bracket.setCell(slot, 2, entry);
    }
    // Must follow the reset, because the match numbers are laid out by the bracket's own size.
    PlayoffBracketLayout::writeMatchNumbers(draw.bracket);
    qCDebug(lcPlayoff) << "playoff of" << size << "paired, random seed" << m_random.seed();
    return draw;
}

Result<PlayoffDraw> PlayoffPairing::makeRandom()
{
    const int size = m_data.header.circuitSeededElimination ? 32 : 8;
    QList<int> pool;
    // The pool closes at size players, so the lowest-numbered active ones play and chance decides
    // only their slots.
    for (int n = 1; n <= m_data.playerCount() && pool.size() < size; ++n)
        if (m_data.players[n].status == PlayerStatus::Active)
            pool.append(n);
    if (pool.size() < size)
        return Result<PlayoffDraw>::fail(0);

    PlayoffDraw draw;
    draw.final = m_data.roundStatus.roundsCompleted == m_data.header.rounds;
    draw.numberForm = PlayoffListing::NumberForm::Quoted;
    draw.listing.method = QStringLiteral("Randomly");
    draw.bracket.reset(size);
    draw.lines.append(separatorLine());
    for (int slot = 1; slot <= size; ++slot) {
        // The pool starts with exactly size players and loses one per slot, so the bound runs from
        // size down to 1 and does not reach 0.
        const int player = pool.takeAt(m_random.nextBelow(int(pool.size())));
        const int seed = PlayoffBracketLayout::seedOf(size, slot);
        const QString &name = m_data.players[player].displayName;
        draw.lines.append(entryLine(seed, player, name));
        if (slot % 2 == 0)
            draw.lines.append(separatorLine());
        draw.listing.entries.append({seed, player, TextCells::cut(name, PlayoffListing::NameLength)});
        draw.bracket.setCell(slot, 2, player);
    }
    PlayoffBracketLayout::writeMatchNumbers(draw.bracket);
    return draw;
}

} // namespace scv
