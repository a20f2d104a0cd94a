/*
 * Decides whether a main window command may run, from a table that maps each command name to an
 * ordered list of checks. A call looks up the name, copies the tournament values it needs into one
 * flat record, and runs the checks on that record until one fails; that check's refusal is the
 * answer. The table is built once, on first use, and is read-only afterwards. The order inside
 * each list matters, since it decides which message the user gets when several conditions fail
 * together.
 */
#include "commands/CommandRules.h"

#include "commands/MenuRules.h"
#include "files/TournamentData.h"

#include <QHash>
#include <functional>
#include <vector>

namespace scv::CommandRules {

namespace {

// The values the checks read, gathered once per check.
struct Facts
{
    // The defaults describe a session without data: counts and codes are 0 and flags are false.
    // Checks placed before the open test see these values when no data is given.
    bool open = false;
    int playerCount = 0;
    int teamCount = 0;
    int preRegistrations = 0;
    int preRegisteredTeams = 0;
    int currentRound = 0;
    int roundsCompleted = 0;
    int rounds = 0;
    // Kept as a number because the checks differ in what they accept: some test for exactly 1,
    // others for at least 1 or for anything but 0.
    int teamEvent = 0;
    int teamSize = 0;
    // True only when the header value is exactly 1; any other value counts as unsanctioned.
    bool sanctioned = false;
    int matchPointSystem = 0;
    int tiebreakerSystem = 0;
    int pairingOnEnrollment = 0;
    int draftPods = 0;
    bool singleElimination = false;
    int playoffSize = 0;
    int startPointsCarried = 0;
    int nationalTeamFormat = 0;
    int byePoints = 0;
    // Found by a pass over the player records, unlike the other values, which are read from the
    // data directly.
    int activePlayers = 0;
    int ageModifiedSwiss = 0;
    int podCount = 0;
    bool circuitSeeded = false;
};

using Predicate = std::function<bool(const Facts &)>;
// One precondition with the answer to give when it is not met.
struct Check
{
    // Returns true when the command must be refused, so conditions are written as the bad case,
    // not as the requirement.
    Predicate fails;
    Refusal refusal;
};

// A message with the information icon; the beep is off unless asked for.
constexpr Refusal info(int message, bool beep = false)
{
    return Refusal{beep, message, Icon::Information};
}
constexpr Refusal excl(int message, bool beep = false)
{
    return Refusal{beep, message, Icon::Exclamation};
}
// Message 0 means no box is shown, so the icon has no effect here.
constexpr Refusal beepOnly()
{
    return Refusal{true, 0, Icon::Information};
}
// Still a refusal although the user notices nothing: check() returns a value, not nullopt, and the
// caller has to stop the command.
constexpr Refusal nothing()
{
    return Refusal{false, 0, Icon::Information};
}

bool notOpen(const Facts &f)
{
    return !f.open;
}
bool isOpen(const Facts &f)
{
    return f.open;
}
bool noPlayers(const Facts &f)
{
    return f.playerCount <= 0;
}
bool noRoundPaired(const Facts &f)
{
    return f.currentRound <= 0;
}
bool noRoundCompleted(const Facts &f)
{
    return f.roundsCompleted <= 0;
}
bool noPreRegistrations(const Facts &f)
{
    return f.preRegistrations <= 0;
}

using Table = QHash<QString, std::vector<Check>>;

// Fills the table group by group in menu order. Checks used by many commands are defined once at
// the top and copied into each list. The predicates capture nothing by reference, because they
// live on in the table after this function returns.
Table buildTable()
{
    Table t;
    const Check needOpen{notOpen, info(1)};
    const Check needPlayers{noPlayers, info(31)};
    const Check needPlayersExcl{noPlayers, excl(31)};
    const Check needPreRegistrations{noPreRegistrations, info(711)};
    // A nonzero nationalTeamFormat lets standings be shown before the first round is completed.
    const auto noStandings = [](const Facts &f) { return f.roundsCompleted == 0 && f.nationalTeamFormat == 0; };

    // File
    t[QStringLiteral("mnu_cnt")] = {{isOpen, excl(96, true)}};
    t[QStringLiteral("mnu_su")] = {needOpen};
    // Message 59 appears only with matchPointSystem 0, after the open test has passed.
    t[QStringLiteral("mnu_chtie")] = {needOpen, {[](const Facts &f) { return f.matchPointSystem == 0; }, info(59)}};
    t[QStringLiteral("mnu_cstand")] = {{isOpen, info(96)}};
    t[QStringLiteral("mnu_cnt2")] = {{isOpen, info(96)}};
    t[QStringLiteral("mnu_evch")] = {needOpen};
    t[QStringLiteral("mnu_cftd")] = {needOpen};
    t[QStringLiteral("mnu_clean")] = {{isOpen, info(96)}};
    // These names get an empty list, so check() lets them through just as it does an unknown name.
    // The entry matters for commands(), which then reports them.
    for (const char *free : {"mnu_cop", "mnu_klokke", "mnu_kval", "mnu_lcl", "mnu_copyc", "om", "foresp", "mnu_clan",
                             "pmnu_csf", "mnu_q", "mnu_exit"})
        t[QString::fromLatin1(free)] = {};

    // Edit
    t[QStringLiteral("mnu_pln")] = {{notOpen, info(1, true)}};
    // The team event test stands before the open test. Without data teamEvent is 0, so the command
    // ends silently and message 1 is not shown.
    t[QStringLiteral("mnu_teams")] = {{[](const Facts &f) { return f.teamEvent == 0; }, nothing()},
                                      needOpen,
                                      {[](const Facts &f) { return f.teamSize <= 1; }, beepOnly()}};
    t[QStringLiteral("mnu_judge")] = {needOpen, {[](const Facts &f) { return !f.sanctioned; }, info(752)}};
    t[QStringLiteral("mnu_pld")] = {{notOpen, info(1, true)},
                                    {[](const Facts &f) { return f.currentRound != 0; }, info(107)}};
    t[QStringLiteral("mnu_upr")] = {needOpen, {noPlayers, beepOnly()}};
    // With pairingOnEnrollment 1, rounds 0 and 1 are refused here with message 708; mnu_kampres2
    // takes that case. From round 2 on this check passes and the ordinary tests follow.
    t[QStringLiteral("kamp_res")] = {
        {[](const Facts &f) { return f.pairingOnEnrollment == 1 && f.currentRound < 2; }, info(708, true)},
        {[](const Facts &f) { return !f.open || f.currentRound == 0; }, info(57)},
        {[](const Facts &f) { return f.teamEvent != 1 && f.singleElimination && f.playoffSize >= 1; },
         excl(1511, true)}};
    // The counterpart of kamp_res: the last check refuses whatever is not pairing on enrollment in
    // round 0 or 1. In round 1 with pairingOnEnrollment 1 it passes if there is a pre-registration
    // and otherwise gives message 711; in round 2 it gives 708.
    t[QStringLiteral("mnu_kampres2")] = {
        needOpen,
        {[](const Facts &f) { return f.currentRound < 2 && f.pairingOnEnrollment == 1 && f.preRegistrations == 0; },
         excl(711, true)},
        {[](const Facts &f) { return !(f.currentRound < 2 && f.pairingOnEnrollment == 1); }, info(708, true)}};
    t[QStringLiteral("mnu_warn")] = {needOpen, needPlayers, {[](const Facts &f) { return !f.sanctioned; }, nothing()}};
    t[QStringLiteral("mnu_chs")] = {needOpen, {[](const Facts &f) { return !f.sanctioned; }, info(21)}};
    // Before the first round the command is refused unless startPointsCarried is nonzero, so round
    // 0 with carried points passes.
    t[QStringLiteral("mnu_dpe")] = {
        needOpen,
        {[](const Facts &f) { return f.pairingOnEnrollment == 1 && f.currentRound < 2; }, info(97)},
        {[](const Facts &f) { return f.currentRound == 0 && f.startPointsCarried == 0; }, info(387)}};

    // Perform
    t[QStringLiteral("mnu_freepod")] = {
        {[](const Facts &f) { return f.teamEvent >= 1 || f.draftPods == 0; }, nothing()}, needOpen, needPlayers};
    // Needs a round in progress. With current round 3 and 2 completed it passes; with 3 completed
    // it gives message 855.
    t[QStringLiteral("mnu_pbyp")] = {{[](const Facts &f) { return f.draftPods == 0; }, nothing()},
                                     needOpen,
                                     {[](const Facts &f) { return f.currentRound < 1; }, beepOnly()},
                                     {[](const Facts &f) { return f.roundsCompleted == f.currentRound; }, info(855)}};
    // The team count matters only when teamEvent is 1, whereas mnu_sat requires a team in any
    // event.
    t[QStringLiteral("mnu_sap")] = {
        needOpen, needPlayers, {[](const Facts &f) { return f.teamEvent == 1 && f.teamCount <= 0; }, info(647)}};
    t[QStringLiteral("mnu_sat")] = {
        needOpen, needPlayers, {[](const Facts &f) { return f.teamCount <= 0; }, info(647)}};
    t[QStringLiteral("mnu_ssp")] = {needOpen, needPlayers};
    // With no tournament open Electronic Reporting explains itself in the Info
    // window instead of refusing; the command handles that case first.
    t[QStringLiteral("zrl_file")] = {{[](const Facts &f) { return !f.sanctioned; }, info(21)}};
    // Second stage, so it does not repeat the sanctioned test. A single-elimination event passes
    // even with no round completed.
    t[QStringLiteral("zrl_file:2")] = {
        {[](const Facts &f) { return f.roundsCompleted < 1 && !f.singleElimination; }, info(22)}};
    t[QStringLiteral("mnu_mqmf")] = {needOpen, {noRoundPaired, info(57)}};
    t[QStringLiteral("mnu_cpd")] = {needOpen, {noRoundPaired, info(40)}};
    t[QStringLiteral("mnu_crd")] = t[QStringLiteral("mnu_cpd")];
    t[QStringLiteral("mnu_csd")] = {needOpen, {noRoundCompleted, info(46)}};

    // View
    t[QStringLiteral("mnu_repair")] = {needOpen, {[](const Facts &f) { return f.currentRound <= 1; }, info(861)}};
    // The last check is silent: with tiebreakerSystem above 1 or in single elimination nothing
    // happens, even though rounds are completed.
    t[QStringLiteral("mnu_progrep")] = {
        {notOpen, info(46)},
        {noRoundCompleted, info(15)},
        {[](const Facts &f) { return f.tiebreakerSystem > 1 || f.singleElimination; }, nothing()}};
    t[QStringLiteral("mnu_search")] = {needOpen, needPlayers};
    t[QStringLiteral("pmnu_ses")] = {
        needOpen,
        {noRoundPaired, info(57)},
        {[](const Facts &f) { return f.pairingOnEnrollment == 1 && f.currentRound < 2; }, info(97)}};
    // At round 0 these views still open when pairingOnEnrollment is nonzero, which the printing
    // commands below do not allow.
    const std::vector<Check> pairingsView = {
        {notOpen, info(40)},
        {[](const Facts &f) { return f.currentRound == 0 && f.pairingOnEnrollment == 0; }, info(40)}};
    t[QStringLiteral("vis_program1")] = pairingsView;
    t[QStringLiteral("vis_program2")] = pairingsView;
    t[QStringLiteral("mnu_pabt")] = pairingsView;
    // Stricter than pairingsView: a paired round is required whatever pairingOnEnrollment says.
    t[QStringLiteral("mnu_pabtn")] = {{[](const Facts &f) { return !f.open || f.currentRound <= 0; }, info(40)}};
    t[QStringLiteral("mnu_rbt")] = {needOpen, {noRoundCompleted, info(22)}};
    t[QStringLiteral("mnu_rbp")] = t[QStringLiteral("mnu_rbt")];
    t[QStringLiteral("mnu_tdst")] = {{notOpen, info(40)}, {noRoundPaired, info(40)}};
    t[QStringLiteral("mnu_tdsp")] = t[QStringLiteral("mnu_tdst")];
    // A closed session and a missing round share message 57 when printing, while the matching
    // views give message 40.
    for (const char *print : {"print_program1", "pmnu_tdst", "print_program2", "pmnu_tdsp", "pmnu_pabt", "pmnu_pabtn"})
        t[QString::fromLatin1(print)] = {{[](const Facts &f) { return !f.open || f.currentRound <= 0; }, info(57)}};

    t[QStringLiteral("mnu_stilling")] = {{notOpen, info(46)}, {noStandings, info(46)}};
    // noStandings is captured by value because the stored predicate outlives the local variable.
    // Both failures are joined in one check since they share message 22.
    t[QStringLiteral("print_stilling")] = {{[=](const Facts &f) { return !f.open || noStandings(f); }, info(22)}};
    t[QStringLiteral("mnu_standsel")] = {{[](const Facts &f) { return !f.open || f.roundsCompleted <= 1; }, info(46)}};
    t[QStringLiteral("pmnu_standsel")] = {{[](const Facts &f) { return !f.open || f.roundsCompleted <= 1; }, info(22)}};
    // With no round completed message 46 is shown, with 1 to 3 only a beep, and from 4 on the
    // command runs. The menu rules show the item from the same number of rounds.
    const std::vector<Check> range = {{[](const Facts &f) { return !f.open || f.roundsCompleted <= 0; }, info(46)},
                                      {[](const Facts &f) { return f.roundsCompleted < 4; }, beepOnly()}};
    t[QStringLiteral("mnu_stanrange")] = range;
    t[QStringLiteral("pmnu_stanrange")] = range;
    // Written as the negation of the wanted case: at least one round completed, not yet all of
    // them, and another one paired. With 5 rounds, current round 3 and 2 completed it passes; once
    // round 3 is completed too, message 47 appears.
    t[QStringLiteral("vis_stilling2")] = {{[](const Facts &f) {
                                               return !(f.open && f.roundsCompleted >= 1 &&
                                                        f.roundsCompleted < f.rounds &&
                                                        f.roundsCompleted != f.currentRound);
                                           },
                                           info(47)}};
    t[QStringLiteral("mnu_visStilA")] = {{notOpen, info(46)}, {noStandings, info(46)}};
    t[QStringLiteral("pmnu_StilA")] = {{[](const Facts &f) { return !f.open || f.roundsCompleted == 0; }, info(22)}};
    t[QStringLiteral("mnu_gstan")] = {{[](const Facts &f) { return !f.open || f.roundsCompleted == 0; }, info(46)}};
    t[QStringLiteral("pmnu_spag")] = {{[](const Facts &f) { return !f.open || f.roundsCompleted == 0; }, info(22)}};

    // Player and pre-registration lists
    t[QStringLiteral("vis_spillere2")] = {needOpen, needPlayersExcl};
    t[QStringLiteral("vis_spillere")] = {needOpen, needPlayersExcl};
    t[QStringLiteral("mnu_cc")] = {needOpen, needPlayers};
    t[QStringLiteral("mnu_pbid")] = {needOpen, needPlayers, {[](const Facts &f) { return !f.sanctioned; }, nothing()}};
    // Pods in use and pods present are tested apart: draftPods 0 gives message 708, while an event
    // with draftPods set but no pod records gives 853.
    t[QStringLiteral("mnu_pbp")] = {needOpen,
                                    needPlayers,
                                    {[](const Facts &f) { return f.draftPods == 0; }, info(708)},
                                    {[](const Facts &f) { return f.podCount == 0; }, excl(853, true)}};
    t[QStringLiteral("mnu_pbt")] = {
        {[](const Facts &f) { return f.teamEvent == 0 || (f.teamEvent == 1 && f.teamCount == 0); }, nothing()},
        needOpen,
        needPlayers};
    // Without a tournament (where the item is hidden) or outside circuit-seeded events it does nothing.
    t[QStringLiteral("mnu_cwp")] = {
        {[](const Facts &f) { return !f.circuitSeeded; }, nothing()}, needOpen, needPlayers};
    t[QStringLiteral("mnu_ag")] = {
        {[](const Facts &f) { return f.ageModifiedSwiss == 0; }, nothing()}, needOpen, needPlayersExcl};
    t[QStringLiteral("mnu_flag")] = {needOpen, needPlayers};
    t[QStringLiteral("mnu_pag")] = {needOpen, needPreRegistrations};
    // There is no open test here. Without data teamEvent and both counts are 0, so the second
    // check answers with message 711. The names come from MenuRules so that the keys match the
    // menu items exactly.
    for (int n = 0; n <= 5; ++n)
        t[MenuRules::preRegistrationItem(n)] = {
            {[](const Facts &f) { return f.teamEvent >= 1 && f.preRegisteredTeams == 0; }, beepOnly()},
            {[](const Facts &f) { return f.teamEvent < 1 && f.preRegistrations == 0; }, info(711)}};
    t[QStringLiteral("mnu_pflag")] = {{notOpen, info(1, true)}, needPreRegistrations};
    t[QStringLiteral("mnu_pcwp")] = {needOpen, needPreRegistrations};
    t[QStringLiteral("mnu_pspil2")] = {needOpen, needPlayersExcl};
    t[QStringLiteral("mnu_pspil")] = {needOpen, needPlayersExcl};
    t[QStringLiteral("pmnu_pin")] = {
        needOpen, needPlayersExcl, {[](const Facts &f) { return !f.sanctioned; }, nothing()}};
    t[QStringLiteral("pmnu_ab")] = {needOpen, needPlayers};
    // The open test comes third. Without data draftPods is 0, so the answer is a beep and not
    // message 1.
    t[QStringLiteral("mnu_ppod")] = {{[](const Facts &f) { return f.teamEvent >= 1; }, nothing()},
                                     {[](const Facts &f) { return f.draftPods == 0; }, beepOnly()},
                                     {notOpen, info(1, true)},
                                     needPlayers};
    // The individual lists re-read preg.dat before this check.
    t[QStringLiteral("mnu_pre0")] = {
        needOpen,
        {[](const Facts &f) { return f.teamEvent >= 1 && f.preRegisteredTeams == 0; }, excl(997, true)},
        {[](const Facts &f) { return f.teamEvent < 1 && f.preRegistrations == 0; }, excl(711, true)}};
    t[QStringLiteral("mnu_pre3")] = {needOpen, {noPreRegistrations, excl(711, true)}};
    for (const char *list : {"pmnu_pcc", "pmnu_ab2", "pmnu_pflag", "pmnu_pag", "pmnu_pcwp"})
        t[QString::fromLatin1(list)] = {needOpen, needPreRegistrations};
    t[QStringLiteral("pmnu_cc")] = {
        {[](const Facts &f) { return f.teamEvent != 0; }, nothing()}, needOpen, needPlayers};
    t[QStringLiteral("pmnu_flag")] = {needOpen, needPlayers};
    t[QStringLiteral("pmnu_cwp")] = {
        {[](const Facts &f) { return !f.circuitSeeded; }, nothing()}, needOpen, needPlayers};

    // Master lists
    const auto noTeams = [](const Facts &f) { return f.teamEvent != 0 && f.teamCount < 1; };
    // Viewing and printing the master list run the same checks in the same order; they differ only
    // in the icon of message 21.
    t[QStringLiteral("vis_master")] = {
        needOpen, {[](const Facts &f) { return !f.sanctioned; }, excl(21)}, needPlayersExcl, {noTeams, excl(1034)}};
    t[QStringLiteral("print_master")] = {
        needOpen, {[](const Facts &f) { return !f.sanctioned; }, info(21)}, needPlayersExcl, {noTeams, excl(1034)}};
    t[QStringLiteral("pmnu_tml")] = {needOpen, {[](const Facts &f) { return f.teamEvent == 0; }, nothing()}};

    // Tournament report
    const auto noReportRounds = [](const Facts &f) { return f.roundsCompleted < 1 && !f.singleElimination; };
    // Printing needs two teams when teamEvent is 1, while viewing below is content with one. With
    // a single team the report can be viewed, but printing gives message 1034.
    t[QStringLiteral("print_zrlrapport")] = {
        needOpen,
        {[](const Facts &f) { return !f.sanctioned; }, info(21)},
        {noReportRounds, info(22)},
        needPlayers,
        {[](const Facts &f) { return f.teamEvent == 1 && f.teamCount < 2; }, info(1034)}};
    t[QStringLiteral("vis_zrlrapport")] = {needOpen,
                                           {[](const Facts &f) { return !f.sanctioned; }, excl(21)},
                                           {noReportRounds, info(22)},
                                           {noTeams, excl(1034)}};

    // Summaries, certificate
    const auto activeTooFew = [](const Facts &f) {
        // The minimum is 4 players, or 4 teams' worth when teamEvent is 1: a team size of 3 asks
        // for 12 active players. The max keeps a team size of 0 from lowering the limit to 0.
        return f.activePlayers < (f.teamEvent == 1 ? 4 * std::max(1, f.teamSize) : 4);
    };
    // Message 861 needs both no completed round and a planned number of rounds above 0; an event
    // with rounds 0 passes this check.
    t[QStringLiteral("vis_ts")] = {
        needOpen,
        {[](const Facts &f) { return f.teamEvent == 1 && f.teamCount < 1; }, excl(1034)},
        {[](const Facts &f) { return f.roundsCompleted < f.rounds && f.roundsCompleted == 0; }, info(861)}};
    // The player count is left to the second stage, so the first stage can pass with too few
    // active players.
    t[QStringLiteral("vis_ts:2")] = {{activeTooFew, excl(50, true)}};
    t[QStringLiteral("mnu_ts")] = {
        needOpen,
        {[](const Facts &f) { return f.teamEvent == 1 && f.teamCount < 1; }, excl(1034)},
        {[](const Facts &f) { return f.roundsCompleted < f.rounds && f.roundsCompleted == 0; }, info(861)}};
    t[QStringLiteral("mnu_ts:2")] = {{activeTooFew, excl(50, true)}};
    t[QStringLiteral("mnu_pcer")] = {needOpen};
    // The last check depends on two values together: byePoints of 10 or more refuses only when
    // matchPointSystem is 0.
    t[QStringLiteral("mnu_comsum")] = {
        needOpen,
        needPlayersExcl,
        {noRoundCompleted, info(861)},
        {[](const Facts &f) { return f.matchPointSystem == 0 && f.byePoints > 9; }, info(708)}};
    return t;
}

// The static local is initialised on the first call, once even with several threads. The reference
// stays valid until the program ends.
const Table &table()
{
    static const Table t = buildTable();
    return t;
}

// Translates the tournament data into plain values, so that the predicates need not know the
// data's structure.
Facts factsOf(const State &state)
{
    Facts f;
    f.open = state.open;
    // Only the open flag is set without data. An open state with null data therefore looks like a
    // tournament with no players and no rounds.
    if (state.data == nullptr)
        return f;
    const TournamentData &d = *state.data;
    f.playerCount = d.playerCount();
    f.teamCount = d.teamCount();
    f.preRegistrations = d.preRegistrations.count();
    f.preRegisteredTeams = d.preRegisteredTeams.count();
    f.currentRound = d.roundStatus.currentRound;
    f.roundsCompleted = d.roundStatus.roundsCompleted;
    f.rounds = d.header.rounds;
    f.teamEvent = d.header.teamEvent;
    f.teamSize = d.header.teamSize;
    f.sanctioned = d.header.sanctioned == 1;
    f.matchPointSystem = d.header.matchPointSystem;
    f.tiebreakerSystem = d.header.tiebreakerSystem;
    f.pairingOnEnrollment = d.header.pairingOnEnrollment;
    f.draftPods = d.roundStatus.draftPods;
    // Takes the singleElimination flag alone; unlike MenuRules::isSingleElimination it leaves
    // eightPlayerElimination out.
    f.singleElimination = d.header.singleElimination;
    f.playoffSize = d.playoffSize();
    f.startPointsCarried = d.roundStatus.startPointsCarried;
    f.nationalTeamFormat = d.roundStatus.nationalTeamFormat;
    f.byePoints = d.header.byePoints;
    f.ageModifiedSwiss = d.header.ageModifiedSwiss;
    f.podCount = d.pods.count();
    f.circuitSeeded = d.header.circuitSeededElimination;
    f.activePlayers = activePlayers(d);
    return f;
}

} // namespace

// Adds 1 for each player record whose own status is Active; no players give 0.
int activePlayers(const TournamentData &data)
{
    int active = 0;
    for (const PlayerRecord &p : data.players)
        active += p.status == PlayerStatus::Active ? 1 : 0;
    return active;
}

// A misspelled name looks the same as a command that passed, since both give nullopt; wiring can
// compare its names with commands().
std::optional<Refusal> check(const QString &command, const State &state)
{
    const auto it = table().constFind(command);
    if (it == table().constEnd())
        return std::nullopt;
    // Gathered after the lookup, so an unknown name never touches the data, and once for the list,
    // so that its checks judge the same values.
    const Facts facts = factsOf(state);
    for (const Check &c : *it) {
        if (c.fails(facts))
            return c.refusal;
    }
    return std::nullopt;
}

// The order is that of the hash and not the menu order, and it may differ between runs. The
// second-stage names ending in ":2" are included.
QStringList commands()
{
    return table().keys();
}

} // namespace scv::CommandRules
