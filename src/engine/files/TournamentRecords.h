#pragma once

#include "files/RecordLayout.h"
#include "files/TournamentData.h"

namespace scv {

// Each record of the tournament files, described once: its fields in file
// order with their kinds and rules. TournamentFiles reads and writes every
// record through these layouts with readRecord and writeRecord.

// Longest team name kept on reading.
constexpr int TeamNameLimit = 28;
// Longest display name of a player; a longer one refuses the players file.
constexpr int DisplayNameLimit = 28;
// Rounds a file may ask for: team events allow up to 99.
constexpr int MaxRoundsLimit = 99;

// One line of pod.dat: a pod's ten items (the seated count, the eight seats
// in order, the extra item: the pods' first round in pod 1, their count in pod 2).
struct PodLine
{
    int seated = 0;
    int seat1 = 0, seat2 = 0, seat3 = 0, seat4 = 0, seat5 = 0, seat6 = 0, seat7 = 0, seat8 = 0;
    int extra = 0;

    static PodLine of(const PodTable &pods, int pod);
    void into(PodTable &pods, int pod) const;
};

// What the record rules take from a tournament being saved.
FieldContext savingContext(const TournamentData &data);

// Fills, in the players held in memory, what reading their file fills from
// the organiser's default country setting: a country shorter than two
// characters, by the very rule of the players' layout. The players are then
// what a reopening would read. True when a value changed.
bool fillFromDefaultCountry(TournamentData &data, const QString &defaultCountry);

extern const RecordLayout<TournamentHeader> HeaderLayout; // fast.dat, a line each value
extern const RecordLayout<RoundStatus> RoundStatusLayout; // rund.dat, a line each value

extern const RecordLayout<PlayerRecord> PlayerLayout;                 // delt.dat, a line each
extern const RecordLayout<PlayerRecord> OlderPlayerLayout;            // delt.dat of 13 values, read to convert
extern const RecordLayout<PreRegistration> PreRegistrationLayout;     // preg.dat
extern const RecordLayout<TeamRecord> TeamLayout;                     // team.dat
extern const RecordLayout<PreRegisteredTeam> PreRegisteredTeamLayout; // peam.dat, then the four members
extern const RecordLayout<PreRegisteredMember> PreRegisteredMemberLayout;
extern const RecordLayout<PenaltyRecord> PenaltyLayout; // warn.dat
extern const RecordLayout<PodLine> PodLayout;           // pod.dat, a line each pod

} // namespace scv
