/*
 * Sets which menu items are visible and enabled for the tournament at hand, from its header, round
 * status and pre-registrations. One function does the main set-up in numbered steps, two opening
 * groups refine it, and a last one follows the progress of the rounds. Steps overlap on purpose:
 * later ones hide items that earlier ones showed, so their order must be kept. Many items are only
 * hidden or disabled here, so the outcome also depends on the menu state passed in.
 */
#include "commands/MenuRules.h"

#include "files/TournamentData.h"

#include <initializer_list>

namespace scv::MenuRules {

namespace {

void hideAll(MenuState &menus, std::initializer_list<const char *> items)
{
    for (const char *item : items)
        menus.hide(QString::fromLatin1(item));
}

void showAll(MenuState &menus, std::initializer_list<const char *> items)
{
    for (const char *item : items)
        menus.show(QString::fromLatin1(item));
}

void disableAll(MenuState &menus, std::initializer_list<const char *> items)
{
    for (const char *item : items)
        menus.disable(QString::fromLatin1(item));
}

QString name(const char *item)
{
    return QString::fromLatin1(item);
}

} // namespace

// Gives names such as "mnu_vprereg(4)". The command checks build their keys with it too, so both
// sides change together.
QString preRegistrationItem(int n)
{
    return QStringLiteral("mnu_vprereg(%1)").arg(n);
}

// Either flag counts. Code that reads header.singleElimination directly does not cover the
// eight-player case.
bool isSingleElimination(const TournamentData &data)
{
    return data.header.singleElimination || data.header.eightPlayerElimination;
}

void hideSpecialEditor(MenuState &menus)
{
    hideAll(menus, {"mnu_dpe", "me6", "mnu_pw"});
}

// Takes the data as non-const because it also clears ageModifiedSwiss for draft pods, team events
// and elimination. applyOpeningGroup1 reads that value to hide the related items, so it has to see
// the cleared one.
void configureForTournament(MenuState &menus, TournamentData &data)
{
    TournamentHeader &h = data.header;
    const bool elimination = isSingleElimination(data);
    const bool teamEvent = h.teamEvent >= 1;
    const bool draftPods = data.roundStatus.draftPods == 1;

    // 1
    hideAll(menus, {"mnu_cnt", "fim8", "mnu_cstand", "fim1", "mnu_cnt2", "fim3"});
    // 2
    if (h.tiebreakerSystem > 1)
        menus.hide(name("mnu_chtord"));
    // 3
    if (h.twoRoleScoring == 1) {
        // Two-role scoring comes before elimination: if both apply, mv7 is not hidden in this
        // step.
        menus.hide(name("vis_stilling2"));
        menus.disable(name("mnu_chtie"));
    } else if (elimination) {
        menus.hide(name("mv7"));
    }
    // 4
    if (h.useProFlag == 0)
        hideAll(menus, {"mnu_visStilA", "pmnu_StilA", "mnu_upr", "mnu_flag", "mnu_pflag", "pmnu_flag", "pmnu_pflag"});
    // 5
    if (draftPods) {
        h.ageModifiedSwiss = 0;
        showAll(menus, {"mnu_chtosw", "mpf5"});
        hideAll(menus, {"mnu_chtord", "mnu_fp2"});
        showAll(menus, {"mnu_pbp", "mnu_ppod", "mnu_fp4", "mnu_freepod", "mnu_pbyp", "mnu_repair"});
    } else {
        menus.setCaption(name("the_draw"), 35);
        menus.hide(name("mnu_chtosw"));
        // This can show mnu_chtord again after step 2 hid it, for elimination with a
        // tiebreakerSystem above 1. Step 7 then hides it, so the steps cannot be swapped.
        if (h.tiebreakerSystem < 2 || elimination)
            menus.show(name("mnu_chtord"));
        hideAll(menus, {"mnu_freepod", "mnu_fp4", "mnu_ppod", "mnu_pbp", "mnu_repair", "mnu_pbyp"});
        menus.show(name("mnu_fp2"));
    }
    // 6
    if (!teamEvent) {
        hideAll(menus, {"mnu_pbt", "mnu_pabt", "mnu_pabtn", "mnu_teams", "mnu_fp5", "mnu_sat", "mnu_tdst", "mnu_tdsp",
                        "pmnu_tdst", "pmnu_tdsp", "pmnu_pabt", "pmnu_pabtn", "pmnu_tml"});
        menus.hide(preRegistrationItem(4));
        if (!h.useCountryCodes) {
            hideAll(menus, {"mnu_cc", "pmnu_cc", "pmnu_pcc"});
            menus.hide(preRegistrationItem(3));
        }
    } else {
        h.ageModifiedSwiss = 0;
        // Uses setVisible so that the item is settled in both directions: shown for a team event,
        // hidden when it is an elimination event.
        menus.setVisible(name("mnu_teams"), !h.singleElimination && !h.eightPlayerElimination);
        hideAll(menus, {"me6", "mnu_cnt2", "mnu_dpe", "mnu_pw", "mnu_flag", "mnu_pflag", "pmnu_flag", "pmnu_pflag",
                        "mnu_cc", "pmnu_cc", "pmnu_pcc", "mnu_upr", "mnu_standsel", "vis_stilling2", "mnu_chtosw",
                        "mnu_chtord", "mnu_fp2"});
        // Leaves items 0 and 1 as the only pre-registration lists of a team event.
        for (int n = 2; n <= 5; ++n)
            menus.hide(preRegistrationItem(n));
        menus.show(name("mnu_fp5"));
        menus.hide(name("mnu_sap"));
        // mnu_sat stays only for sanctioned events with teams of at most 3; a size of 4 or an
        // unsanctioned event hides it.
        if (h.teamSize > 3 || h.sanctioned != 1)
            menus.hide(name("mnu_sat"));
        hideAll(menus, {"mpf4", "pmnu_ab", "pmnu_ab2", "pmnu_standsel", "mnu_pcer"});
        // Exactly 3 is needed here, so a team size of 2 keeps mnu_sat in a sanctioned event but
        // loses these four items.
        if (h.teamSize != 3)
            hideAll(menus, {"mnu_tdst", "mnu_tdsp", "pmnu_tdst", "pmnu_tdsp"});
    }
    // 7
    if (elimination) {
        h.ageModifiedSwiss = 0;
        hideAll(menus, {"mnu_chtie",     "mnu_cnt2",       "mnu_stilling",   "mv2",
                        "vis_stilling2", "mnu_specstand",  "vis_ts",         "mv5",
                        "mnu_chtosw",    "mnu_chtord",     "selq",           "mpf6",
                        "mnu_csd",       "print_stilling", "pmnu_specstand", "pmnu_ab",
                        "pmnu_ab2",      "mnu_pcer",       "mnu_ts",         "mpr3",
                        "mnu_progrep"});
        menus.hide(preRegistrationItem(2));
        if (h.eightPlayerElimination)
            hideAll(menus, {"mnu_pld", "me5"});
    }
    // 8
    if (!h.circuitSeededElimination)
        hideAll(menus, {"mnu_cwp", "mnu_pcwp", "pmnu_cwp", "pmnu_pcwp"});
    // 9
    if (!draftPods && (teamEvent || !elimination))
        menus.hide(name("mpf5"));
}

// Refines the menus after the main set-up, working from the header and the number of completed
// rounds.
void applyOpeningGroup1(MenuState &menus, const TournamentData &data)
{
    const TournamentHeader &h = data.header;
    if (h.matchPointSystem == 0) {
        menus.disable(name("mnu_chtie"));
        hideAll(menus, {"mnu_comsum", "mnu_stanrange", "pmnu_stanrange"});
    }
    if (h.sanctioned == 0) {
        disableAll(menus, {"vis_master", "print_master", "vis_zrlrapport", "print_zrlrapport", "zrl_file", "mnu_warn",
                           "mnu_chs", "mnu_pbid", "pmnu_pin"});
        hideAll(menus, {"mnu_evch", "mnu_stanrange", "pmnu_stanrange"});
    }
    // Also covers the individual elimination event without pods, for which step 9 of the main
    // set-up leaves mpf5 alone.
    if (data.roundStatus.draftPods != 1 && h.teamEvent < 1)
        menus.hide(name("mpf5"));
    if (h.tiebreakerSystem > 1 || h.twoRoleScoring == 1 || h.alternateScoring == 1)
        hideAll(menus, {"mnu_pcer", "mnu_comsum", "mnu_progrep"});
    if (h.ageModifiedSwiss == 0)
        hideAll(menus, {"mnu_ag", "mnu_pag", "pmnu_pag", "mnu_gstan", "pmnu_spag"});
    if (h.teamEvent >= 1 || h.matchPointSystem == 0 || h.tiebreakerSystem == 0 || h.singleElimination)
        hideAll(menus, {"mnu_standsel", "pmnu_standsel"});
    // All conditions must hold at once. With 3 completed rounds the items are hidden and with 4
    // they appear, matching the limit in the command checks. The setVisible calls have the last
    // word over the hiding above.
    const bool rangeShown = h.matchPointSystem == 1 && h.tiebreakerSystem > 0 && h.sanctioned == 1 &&
                            !h.singleElimination && data.roundStatus.roundsCompleted > 3;
    menus.setVisible(name("mnu_stanrange"), rangeShown);
    menus.setVisible(name("pmnu_stanrange"), rangeShown);
    if (!h.coverageFiles)
        menus.hide(name("mnu_mqmf"));
}

void applyOpeningGroup2(MenuState &menus, const TournamentData &data)
{
    const TournamentHeader &h = data.header;
    if (h.useClanCodes != 1)
        menus.hide(name("mnu_clan"));
    // Exactly one of the two results entry items is hidden: mnu_kampres2 without pairing on
    // enrollment and from round 2 on, kamp_res in rounds 0 and 1 with it.
    if (h.pairingOnEnrollment == 0) {
        hideAll(menus, {"mnu_kampres2", "mnu_pre3"});
        menus.hide(preRegistrationItem(5));
    } else if (data.roundStatus.currentRound < 2) {
        hideAll(menus, {"mnu_sap", "kamp_res"});
    } else {
        menus.hide(name("mnu_kampres2"));
    }
}

// Sets each item on or off explicitly, so it can be called again whenever the rounds or
// pre-registrations change.
void applyRoundState(MenuState &menus, const TournamentData &data)
{
    const TournamentHeader &h = data.header;
    const RoundStatus &rs = data.roundStatus;
    // Enabled while a round is in progress: current round 3 with 2 completed enables it, 3 with 3
    // disables it.
    menus.setEnabled(name("mnu_rlp"), rs.currentRound != rs.roundsCompleted);
    const bool unsanctionedTeam = h.teamEvent >= 1 && h.sanctioned == 0;
    menus.setEnabled(name("mnu_pld"), rs.currentRound < 1 && !unsanctionedTeam);
    // A team event looks at the pre-registered teams and any other event at the single players;
    // the other list is ignored.
    const bool noPreRegistrations =
        h.teamEvent >= 1 ? data.preRegisteredTeams.isEmpty() : data.preRegistrations.isEmpty();
    const bool preRegistrationsOn = !noPreRegistrations && rs.currentRound < 1;
    menus.setEnabled(name("mnu_pre"), preRegistrationsOn);
    menus.setEnabled(name("pmnu_pre"), preRegistrationsOn);
}

} // namespace scv::MenuRules
