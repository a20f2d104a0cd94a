#include "files/TournamentRecords.h"

#include <algorithm>

namespace scv {

using namespace Rules;

namespace {

using P = PlayerRecord;
using PF = Fields<PlayerRecord>;
// clang-format off
constexpr FieldSpec<P> PlayerFields[] = {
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
    std::array<FieldSpec<P>, PlayerRecord::OlderLayoutValueCount> fields{};
    std::copy_n(std::begin(PlayerFields), fields.size(), fields.begin());
    fields[5] = fields[5].read(withoutProFlag(0));
    return fields;
}
constexpr auto OlderPlayerFields = olderPlayerFields();

using R = PreRegistration;
using RF = Fields<PreRegistration>;
// clang-format off
constexpr FieldSpec<R> PreRegistrationFields[] = {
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
constexpr FieldSpec<T> TeamFields[] = {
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
constexpr FieldSpec<PT> PreRegisteredTeamFields[] = {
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
constexpr FieldSpec<M> PreRegisteredMemberFields[] = {
    MF::variantAsNumber("MembershipNumber", &M::membershipNumber),
    MF::text("FirstName", &M::firstName),
    MF::text("LastName", &M::lastName),
};
static_assert(int(std::size(PreRegisteredTeamFields) +
                  PreRegisteredTeam::MemberCount * std::size(PreRegisteredMemberFields)) ==
              PreRegisteredTeam::ValueCount);

using W = PenaltyRecord;
using WF = Fields<PenaltyRecord>;
constexpr FieldSpec<W> PenaltyFields[] = {
    WF::int16("PlayerNumber", &W::playerNumber),
    WF::text("Penalty", &W::penalty),
    WF::text("Infraction", &W::infraction),
    WF::text("Judge", &W::judge),
    WF::text("Comment", &W::comment),
};
static_assert(std::size(PenaltyFields) == PenaltyRecord::ValueCount);

// Every value of these records is required: a record short of one cannot be read.
template <typename Record, std::size_t N>
constexpr RecordLayout<Record> lineOf(const FieldSpec<Record> (&fields)[N], LineShape lines = LineShape::RecordPerLine)
{
    return RecordLayout<Record>{fields, int(N), lines, nullptr};
}

} // namespace

constinit const RecordLayout<PlayerRecord> PlayerLayout = lineOf(PlayerFields);
constinit const RecordLayout<PlayerRecord> OlderPlayerLayout{OlderPlayerFields, int(OlderPlayerFields.size()),
                                                             LineShape::RecordPerLine, nullptr};
constinit const RecordLayout<PreRegistration> PreRegistrationLayout = lineOf(PreRegistrationFields);
constinit const RecordLayout<TeamRecord> TeamLayout = lineOf(TeamFields);
// A pre-registered team's line holds the team, then its four members.
constinit const RecordLayout<PreRegisteredTeam> PreRegisteredTeamLayout =
    lineOf(PreRegisteredTeamFields, LineShape::LineGoesOn);
constinit const RecordLayout<PreRegisteredMember> PreRegisteredMemberLayout =
    lineOf(PreRegisteredMemberFields, LineShape::LineGoesOn);
constinit const RecordLayout<PenaltyRecord> PenaltyLayout = lineOf(PenaltyFields);

} // namespace scv
