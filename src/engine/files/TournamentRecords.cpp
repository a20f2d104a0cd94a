/*
 * Describes each record of the tournament files as a table of fields in file order, with the rules
 * that repair, fill or refuse values, and publishes the tables as constant layouts. The order of
 * the entries is the file format: moving one shifts the values after it. Static asserts compare
 * the tables with the value counts the records declare, so an entry added on one side alone does
 * not compile. The functions move pods between their table and line records, supply what write
 * rules need from a tournament, and run the players' default-country rule again on players already
 * in memory.
 */
#include "files/TournamentRecords.h"

#include "files/TournamentFiles.h"

#include <algorithm>
#include <limits>

namespace scv {

using namespace Rules;

namespace {

using H = TournamentHeader;
using HF = Fields<TournamentHeader>;
// The header file holds one value per line; a value it lacks keeps the field
// as it was. In memory Country comes before EnforcementLevel; the file has
// EnforcementLevel first.
// clang-format off
constexpr FieldEntry<H> HeaderFields[] = {
    HF::text("Name", &H::name).write(shorterThan(2, Fill::ToBeEntered)),
    HF::text("NumberingSystem", &H::numberingSystem).write(shorterThan(2, Fill::NumberingLabel)),
    HF::int16("Rounds", &H::rounds),
    HF::int16("MatchPointSystem", &H::matchPointSystem).read(repairAbove(1, 0)),
    HF::int16("PairingOnEnrollment", &H::pairingOnEnrollment).read(repairAbove(1, 0)),
    HF::int16("GameWinPoints", &H::gameWinPoints),
    HF::int16("GameDrawPoints", &H::gameDrawPoints),
    HF::int16("GameLossPoints", &H::gameLossPoints),
    HF::int16("ByePoints", &H::byePoints),
    HF::int16("PlayerCapacity", &H::playerCapacity)
        .check(refuseAbove(PlayerCapacity, LoadFailure::WrongProgramVersion, "{value}"))
        .check(always(PlayerCapacity)),
    HF::int16("MaxRounds", &H::maxRounds)
        .check(refuseOutside(0, MaxRoundsLimit, LoadFailure::ValueOutOfRange, "{file}: MaxRounds {value} out of range")),
    HF::variant("DefaultCountry", &H::defaultCountry).read(shorterThan(2, Fill::DefaultCountryUpper)),
    HF::int16("Sanctioned", &H::sanctioned),
    HF::int16("NextJoeNumber", &H::nextJoeNumber),
    HF::boolean("SingleElimination", &H::singleElimination),
    HF::text("SanctioningNumber", &H::sanctioningNumber),
    HF::int16("MatchWinPoints", &H::matchWinPoints),
    HF::int16("MatchDrawPoints", &H::matchDrawPoints),
    HF::int16("MatchLossPoints", &H::matchLossPoints),
    HF::int16("UKScoring", &H::ukScoring),
    HF::int16("UseClanCodes", &H::useClanCodes),
    HF::int16("DeletedCount", &H::deletedCount),
    HF::int16("DroppedCount", &H::droppedCount),
    HF::int16("Language", &H::language).read(repairOutside(1, 2, 1)),
    HF::int16("CutSize", &H::cutSize)
        .check(refuseOutside(0, PlayerCapacity, LoadFailure::ValueOutOfRange, "{file}: CutSize {value} out of range")),
    HF::text("HeadJudgeName", &H::headJudgeName).readAndWrite(shorterThan(2, Fill::Blank)),
    HF::int16("NameOrder", &H::nameOrder).read(repairAbove(1, 0)),
    HF::int16("PodSeating", &H::podSeating),
    HF::text("OrganizerName", &H::organizerName).readAndWrite(shorterThan(2, Fill::Blank)),
    HF::int16("TiebreakerSystem", &H::tiebreakerSystem),
    HF::int16("TiebreakerGameWin", &H::tiebreakerGameWin),
    HF::int16("TiebreakerGameDraw", &H::tiebreakerGameDraw),
    HF::int16("TableOffset", &H::tableOffset),
    HF::int16("TiebreakerMatchWin", &H::tiebreakerMatchWin),
    HF::int16("TiebreakerMatchDraw", &H::tiebreakerMatchDraw),
    HF::int16("TeamEvent", &H::teamEvent),
    HF::int16("PodCycleOverride", &H::podCycleOverride).readAndWrite(repairAbove(1, 0)),
    HF::int16("FormatCode", &H::formatCode),
    HF::text("DeckVerification", &H::deckVerification).readAndWrite(shorterThan(2, Fill::No)),
    HF::variantAsNumber("MultiSanctioned", &H::multiSanctioned),
    HF::text("SealedDeckSwap", &H::sealedDeckSwap).readAndWrite(shorterThan(2, Fill::No)),
    HF::text("City", &H::city).write(shorterThan(2, Fill::Blank)),
    HF::text("Region", &H::region).write(lengthOutside(2, 3, Fill::Empty)),
    HF::int16("EnforcementLevel", &H::enforcementLevel).read(repairOutside(1, 5, 1)),
    HF::text("Country", &H::country).readAndWrite(shorterThan(2, Fill::Blank)),
    HF::variant("HeadJudgeNumber", &H::headJudgeNumber)
        .read(shorterThan(2, Fill::ZeroText))
        .write(shorterThan(2, Fill::Number, 0)),
    HF::int32("PrizeMoney", &H::prizeMoney),
    HF::int16("ResetRepairingAtCut", &H::resetRepairingAtCut).read(repairAbove(1, 0)),
    HF::variant("OrganizerNumber", &H::organizerNumber)
        .read(shorterThan(2, Fill::ZeroText))
        .write(shorterThan(2, Fill::Number, 0)),
    HF::int16("TeamSize", &H::teamSize),
    HF::text("EventDate", &H::eventDate).write(lengthOutside(8, 8, Fill::CurrentYear)),
    HF::text("Address1", &H::address1).write(shorterThan(3, Fill::Blank)),
    HF::text("Address2", &H::address2).write(shorterThan(2, Fill::Blank)),
    HF::int16("PrintPlayerNumbers", &H::printPlayerNumbers),
    HF::int16("SpreadCodes", &H::spreadCodes),
    HF::variant("PostalCode", &H::postalCode),
    HF::int16("AgeModifiedSwiss", &H::ageModifiedSwiss),
    HF::int16("TwoRoleScoring", &H::twoRoleScoring),
    HF::boolean("TableStartsByRound", &H::tableStartsByRound),
    // Set false before it is read, so a header that ends earlier gives false.
    HF::boolean("CoverageFiles", &H::coverageFiles).beforeRead(always(0)),
    HF::int16("UseProFlag", &H::useProFlag),
    HF::int16("AlternateScoring", &H::alternateScoring),
    HF::boolean("ChangedToSwiss", &H::changedToSwiss),
    HF::boolean("CircuitSeededElimination", &H::circuitSeededElimination),
    HF::boolean("UseCountryCodes", &H::useCountryCodes),
    HF::boolean("EightPlayerElimination", &H::eightPlayerElimination),
};
// clang-format on
static_assert(std::size(HeaderFields) == TournamentHeader::ValueCount);

// The header's rules that join two fields, after its own repairs.
void headerBetweenFields(TournamentHeader &h)
{
    // Works on repaired values: a stored MatchPointSystem of 3 has already become 0 through its
    // read rule, so it clears the tiebreaker system here as well.
    if (h.matchPointSystem == 0)
        h.tiebreakerSystem = 0;
    // Either value being exactly 1 is enough to clear ageModifiedSwiss, whatever the file held for
    // it.
    if (h.spreadCodes == 1 || h.useClanCodes == 1)
        h.ageModifiedSwiss = 0;
    // A Language outside 1 to 2 has become 1 by now, so a stored 7 leaves nameOrder alone and only
    // a stored 2 resets it.
    if (h.language == 2)
        h.nameOrder = 0;
    // The five-digit rule is the US zip code's (stored as a number, so a
    // leading 0 is not on disk); other countries keep theirs.
    if (h.country.trimmed().compare(QLatin1String("US"), Qt::CaseInsensitive) == 0 && h.zipCode().isEmpty())
        h.postalCode = FileVariant::fromNumber(0);
}

using S = RoundStatus;
using SF = Fields<RoundStatus>;
// Values used as rounds or counts elsewhere refuse the file when out of range.
constexpr FieldRule AnyRound =
    refuseOutside(0, MaxRoundsLimit, LoadFailure::RoundStatusUnreadable, "{file}: value out of range");
// Bounds TeamCount and PodCount. Zero passes, and a value out of range fails the load instead of
// being replaced as the repair rules do.
constexpr FieldRule AnyCount =
    refuseOutside(0, PlayerCapacity, LoadFailure::RoundStatusUnreadable, "{file}: value out of range");
// The first five values must be there; a file may end after them.
// clang-format off
constexpr FieldEntry<S> RoundStatusFields[] = {
    SF::int16("CurrentRound", &S::currentRound).check(AnyRound),
    SF::int16("RoundsCompleted", &S::roundsCompleted).check(AnyRound).boundBy(&S::currentRound),
    SF::int16("MaxPlayers", &S::maxPlayers).check(refuseOutside(0, std::numeric_limits<std::int16_t>::max(),
                                                                LoadFailure::RoundStatusUnreadable,
                                                                "{file}: value out of range")),
    SF::text("RoundFileCode", &S::roundFileCode).readAndWrite(padTo(4)),
    SF::int16("RoundStatusReserved", &S::reserved),
    SF::int16("ResultsRound", &S::resultsRound).check(AnyRound),
    SF::int16("CutRound", &S::cutRound).check(AnyRound),
    SF::int16("TeamCount", &S::teamCount).check(AnyCount),
    SF::int16("ResetTiebreakersAtCut", &S::resetTiebreakersAtCut),
    SF::int16("DraftPods", &S::draftPods),
    SF::int16("PodCount", &S::podCount).check(AnyCount),
    SF::int16("StartPointsCarried", &S::startPointsCarried),
    SF::int16("NationalTeamFormat", &S::nationalTeamFormat),
};
// clang-format on
static_assert(std::size(RoundStatusFields) == RoundStatus::ValueCount);

using P = PlayerRecord;
using PF = Fields<PlayerRecord>;
// clang-format off
constexpr FieldEntry<P> PlayerFields[] = {
    PF::int16("TeamNumber", &P::teamNumber),
    PF::text("Code", &P::code).write(shorterThan(1, Fill::Blank)),
    PF::text("FirstName", &P::firstName),
    PF::text("LastName", &P::lastName),
    PF::text("DisplayName", &P::displayName),
    PF::int16("ProFlag", &P::proFlag),
    PF::int16("Status", &P::status),
    PF::int16("GroupOrSeat", &P::groupOrSeat),
    PF::variant("MembershipNumber", &P::membershipNumber),
    PF::int16("AwardedByes", &P::awardedByes).write(inDraftPods(0)),
    PF::int16("PodNumber", &P::podNumber),
    PF::int16("Points", &P::points),
    PF::int16("StartPoints", &P::startPoints),
    PF::text("Country", &P::country).read(shorterThan(2, Fill::DefaultCountry)),
    PF::variant("Reserved1", &P::reserved1),
    PF::variant("Reserved2", &P::reserved2),
    PF::variant("Reserved3", &P::reserved3),
};
// clang-format on
static_assert(std::size(PlayerFields) == PlayerRecord::ValueCount);

// The older layouts: the first thirteen values, whose sixth is the pro flag
// only when the header uses pro flags (otherwise it is read and dropped).
constexpr auto olderPlayerFields()
{
    std::array<FieldEntry<P>, PlayerRecord::OlderLayoutValueCount> fields{};
    // Copies whole entries with their rules, so the two layouts cannot drift apart in the fields
    // they share. Country is the fourteenth entry, so its default-country rule is not part of the
    // older layout.
    std::copy_n(std::begin(PlayerFields), fields.size(), fields.begin());
    // Index 5 is ProFlag only while PlayerFields keeps its order; a new entry before it means
    // changing this index too. The read call yields a changed entry, which has to be assigned
    // back.
    fields[5] = fields[5].read(withoutProFlag(0));
    return fields;
}
// Evaluated at compile time, which the constinit OlderPlayerLayout built from it needs.
constexpr auto OlderPlayerFields = olderPlayerFields();

using R = PreRegistration;
using RF = Fields<PreRegistration>;
// clang-format off
constexpr FieldEntry<R> PreRegistrationFields[] = {
    RF::int16("Number", &R::number),
    RF::text("FirstName", &R::firstName),
    RF::text("LastName", &R::lastName),
    RF::text("DisplayName", &R::displayName),
    RF::variant("Code", &R::code),
    RF::int16("Seat", &R::seat),
    RF::variant("MembershipNumber", &R::membershipNumber),
    RF::int16("AwardedByes", &R::awardedByes),
    RF::int16("ProFlag", &R::proFlag),
    RF::int16("AgeGroup", &R::ageGroup),
    RF::text("Country", &R::country),
    RF::variant("Reserved1", &R::reserved1),
    RF::variant("Reserved2", &R::reserved2),
};
// clang-format on
static_assert(std::size(PreRegistrationFields) == PreRegistration::ValueCount);

using T = TeamRecord;
using TF = Fields<TeamRecord>;
// clang-format off
constexpr FieldEntry<T> TeamFields[] = {
    TF::text("Name", &T::name).read(cutTo(TeamNameLimit)),
    TF::variantAsNumber("Reserved", &T::reserved),
    TF::int16("Points", &T::points),
    TF::int16("AwardedByes", &T::awardedByes),
    TF::int16("Status", &T::status),
    TF::text("City", &T::city),
    TF::text("State", &T::state),
    TF::text("Country", &T::country),
    TF::int16("SeatA", &T::seatA),
    TF::int16("SeatB", &T::seatB),
    TF::int16("SeatC", &T::seatC),
    TF::int16("ProFlag", &T::proFlag),
    TF::int16("StartPoints", &T::startPoints),
    TF::text("Sponsor", &T::sponsor),
};
// clang-format on
static_assert(std::size(TeamFields) == TeamRecord::ValueCount);

using PT = PreRegisteredTeam;
using PTF = Fields<PreRegisteredTeam>;
// clang-format off
constexpr FieldEntry<PT> PreRegisteredTeamFields[] = {
    PTF::text("Name", &PT::name).read(cutTo(TeamNameLimit)),
    PTF::text("City", &PT::city),
    PTF::text("State", &PT::state),
    PTF::text("Country", &PT::country),
    PTF::text("Sponsor", &PT::sponsor),
    PTF::int16("AwardedByes", &PT::awardedByes),
    PTF::variant("ProFlag", &PT::proFlag),
};
// clang-format on

using M = PreRegisteredMember;
using MF = Fields<PreRegisteredMember>;
// Describes one member only. The three fields repeat along the line for each member, after the
// team's own values.
constexpr FieldEntry<M> PreRegisteredMemberFields[] = {
    MF::variantAsNumber("MembershipNumber", &M::membershipNumber),
    MF::text("FirstName", &M::firstName),
    MF::text("LastName", &M::lastName),
};
// Counts one whole line: 7 team values and 4 members of 3 values each, 7 + 12 = 19. A field added
// to the member table therefore lengthens the line by four values, not one.
static_assert(int(std::size(PreRegisteredTeamFields) +
                  PreRegisteredTeam::MemberCount * std::size(PreRegisteredMemberFields)) ==
              PreRegisteredTeam::ValueCount);

using W = PenaltyRecord;
using WF = Fields<PenaltyRecord>;
// No entry has a rule, so this table neither repairs nor refuses a value; a limit on the player
// number has to come from the code using the record.
constexpr FieldEntry<W> PenaltyFields[] = {
    WF::int16("PlayerNumber", &W::playerNumber),
    WF::text("Penalty", &W::penalty),
    WF::text("Infraction", &W::infraction),
    WF::text("Judge", &W::judge),
    WF::text("Comment", &W::comment),
};
static_assert(std::size(PenaltyFields) == PenaltyRecord::ValueCount);

using D = PodLine;
using DF = Fields<PodLine>;
// clang-format off
constexpr FieldEntry<D> PodFields[] = {
    DF::int16("SeatedCount", &D::seated),
    DF::int16("Seat1", &D::seat1), DF::int16("Seat2", &D::seat2), DF::int16("Seat3", &D::seat3),
    DF::int16("Seat4", &D::seat4), DF::int16("Seat5", &D::seat5), DF::int16("Seat6", &D::seat6),
    DF::int16("Seat7", &D::seat7), DF::int16("Seat8", &D::seat8),
    DF::int16("Extra", &D::extra),
};
// clang-format on
static_assert(std::size(PodFields) == PodTable::ItemCount);
// Items of a pod count from 1 and this array from 0: item 1 is the seated count, item 5 is seat4
// and item 10 the extra one. The order must match PodFields, which sets the order on disk, or
// values would change places between memory and file.
constexpr int PodLine::*PodItems[] = {&D::seated, &D::seat1, &D::seat2, &D::seat3, &D::seat4,
                                      &D::seat5,  &D::seat6, &D::seat7, &D::seat8, &D::extra};

// Every value of these records is required: a record short of one cannot be read.
template <typename Record, std::size_t N>
constexpr RecordLayout<Record> lineOf(const FieldEntry<Record> (&fields)[N], LineShape lines = LineShape::RecordPerLine)
{
    // Passing N as the required count is what rules out short records; the null means that no rule
    // joining fields follows. Layouts that differ in either are written out below.
    return RecordLayout<Record>{fields, int(N), lines, nullptr};
}

} // namespace

// Gathers one pod's items into a record that PodLayout can describe. The caller gives a pod number
// valid for the table, as no limit is applied here.
PodLine PodLine::of(const PodTable &pods, int pod)
{
    PodLine line;
    // Runs up to and including ItemCount because items count from 1. The assert on PodFields holds
    // ItemCount at that table's ten entries, the length PodItems has too.
    for (int item = 1; item <= PodTable::ItemCount; ++item)
        line.*PodItems[item - 1] = pods.item(pod, item);
    return line;
}

// The counterpart of PodLine::of. It overwrites all ten items, so a line filled only in part puts
// zeros, the members' defaults, over the rest of the pod.
void PodLine::into(PodTable &pods, int pod) const
{
    for (int item = 1; item <= PodTable::ItemCount; ++item)
        pods.setItem(pod, item, this->*PodItems[item - 1]);
}

namespace {

// Runs on a record the read rules of its layout that fill from the
// organiser's default country; true when a value changed.
template <typename Record>
bool fillDefaultCountry(const RecordLayout<Record> &layout, Record &record, const FieldContext &context)
{
    bool changed = false;
    // In the players' layout only Country qualifies. Searching the table instead of naming the
    // field means that another text or variant field given such a rule is filled too.
    for (const FieldEntry<Record> &field : layout.fields) {
        for (int i = 0; i < field.ruleCount; ++i) {
            const FieldRule &rule = field.rules[std::size_t(i)];
            // Write rules are passed over because they concern what goes to disk, and other read
            // rules because only the default country is being applied again.
            if (rule.phase != RulePhase::Read ||
                (rule.fill != Fill::DefaultCountry && rule.fill != Fill::DefaultCountryUpper))
                continue;
            // The kind tells which member pointer of the entry may be followed. Fields of other
            // kinds hold no country and are left alone.
            if (field.kind == FieldKind::Text) {
                // Comparing before and after shows whether the rule did anything: a country of US
                // is long enough to be kept, so it counts as no change.
                const QString before = record.*field.text;
                (void)FieldIo::applyRule(rule, record.*field.text, context);
                // Keeps an earlier change, so a later field that stays the same cannot turn the
                // result back to false.
                changed = changed || record.*field.text != before;
            } else if (field.kind == FieldKind::Variant || field.kind == FieldKind::VariantAsNumber) {
                const FileVariant before = record.*field.variant;
                (void)FieldIo::applyRule(rule, record.*field.variant, context);
                changed = changed || !(record.*field.variant == before);
            }
        }
    }
    return changed;
}

} // namespace

// Touches the players alone; the header and the pre-registrations stay as they are. Player numbers
// start at 1, so the loop includes the count itself.
bool fillFromDefaultCountry(TournamentData &data, const QString &defaultCountry)
{
    FieldContext context;
    context.defaultCountry = defaultCountry;
    bool changed = false;
    // Filled on a copy of each record, so that the players' list is detached
    // (copied away from the windows and actions sharing it) only for a
    // record that changes.
    for (int number = 1; number <= data.players.count(); ++number) {
        // Indexing the list as non-const would detach it even for a mere look, hence as_const.
        PlayerRecord player = std::as_const(data.players)[number];
        if (!fillDefaultCountry(PlayerLayout, player, context))
            continue;
        // The one place that indexes the list for writing, and so the one that may detach it. The
        // local copy is not used again and can be moved.
        data.players[number] = std::move(player);
        changed = true;
    }
    return changed;
}

// A field's rule sees its own value and this context, so what a write rule needs from elsewhere in
// the tournament has to be carried here.
FieldContext savingContext(const TournamentData &data)
{
    FieldContext context;
    // Only 1 counts as on; 0 and 2 both give false. The inDraftPods write rule of the players'
    // AwardedByes relies on this flag.
    context.draftPods = data.roundStatus.draftPods == 1;
    return context;
}

// Requiring 0 values lets a header that ends early still load. Like the layouts below, it is
// constant-initialised, so code running during static initialisation can already use it.
constinit const RecordLayout<TournamentHeader> HeaderLayout{HeaderFields, 0, LineShape::ValuePerLine,
                                                            headerBetweenFields};
// The five required values end with RoundStatusReserved; ResultsRound and those after it may be
// absent.
constinit const RecordLayout<RoundStatus> RoundStatusLayout{RoundStatusFields, 5, LineShape::ValuePerLine, nullptr};
// All seventeen values are required, so a line of the older thirteen cannot be read with this
// layout and needs OlderPlayerLayout.
constinit const RecordLayout<PlayerRecord> PlayerLayout = lineOf(PlayerFields);
// Written out because lineOf takes a built-in array and the older fields are a std::array. The
// settings are the ones lineOf would give.
constinit const RecordLayout<PlayerRecord> OlderPlayerLayout{OlderPlayerFields, int(OlderPlayerFields.size()),
                                                             LineShape::RecordPerLine, nullptr};
// Thirteen values, as many as an older player line but in another order, so the count alone does
// not tell the two apart. Country has no fill rule here.
constinit const RecordLayout<PreRegistration> PreRegistrationLayout = lineOf(PreRegistrationFields);
// A team name that is too long is cut, not refused: 30 characters become 28.
constinit const RecordLayout<TeamRecord> TeamLayout = lineOf(TeamFields);
// A pre-registered team's line holds the team, then its four members.
constinit const RecordLayout<PreRegisteredTeam> PreRegisteredTeamLayout =
    lineOf(PreRegisteredTeamFields, LineShape::LineGoesOn);
// Shares LineGoesOn with the team's layout because the members follow one another on the team's
// line.
constinit const RecordLayout<PreRegisteredMember> PreRegisteredMemberLayout =
    lineOf(PreRegisteredMemberFields, LineShape::LineGoesOn);
constinit const RecordLayout<PenaltyRecord> PenaltyLayout = lineOf(PenaltyFields);
// Entries point at members of a record while PodTable addresses its items by number, so pods pass
// through PodLine on the way to and from this layout.
constinit const RecordLayout<PodLine> PodLayout = lineOf(PodFields);

} // namespace scv
