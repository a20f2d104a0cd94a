/*
 * Checks which menu items a tournament shows and enables, when a command is refused, and which
 * lines the status panel prints, by comparing the rules with tables of expected results. Test data
 * starts from one Swiss baseline that is altered for each kind of tournament, then adjusted
 * further where a test needs players, rounds or pre-registrations. The menu tests run the rule
 * steps in a fixed sequence over a fresh state and query the result by item name. The refusal
 * tests hand a command name, an open flag and a tournament to one check and compare the whole
 * answer. The panel test replaces the text sources with stubs, so the expected lines show numbers
 * instead of wording.
 */
#include "commands/CommandRules.h"
#include "commands/MenuRules.h"
#include "commands/StatusPanelModel.h"
#include "files/TournamentData.h"

#include <functional>
#include <gtest/gtest.h>

namespace scv {
namespace {

// Starts from a sanctioned seven-round Swiss and changes just the fields that define the requested
// kind. A name without a branch, "swiss" among them, gets the baseline unchanged, so a misspelt
// kind passes silently as a Swiss.
TournamentData structure(const char *kind)
{
    TournamentData d;
    TournamentHeader &h = d.header;
    h.sanctioned = 1;
    h.matchPointSystem = 1;
    h.tiebreakerSystem = 1;
    h.rounds = 7;
    const QString k = QString::fromLatin1(kind);
    // Pods are marked in the round status, not in the header, so a pods tournament keeps the same
    // header as the Swiss baseline.
    if (k == QStringLiteral("pods"))
        d.roundStatus.draftPods = 1;
    else if (k == QStringLiteral("elimination")) {
        // The flag goes together with zeroed match point and tiebreaker systems, because the
        // baseline above has already set both to 1.
        h.singleElimination = true;
        h.matchPointSystem = 0;
        h.tiebreakerSystem = 0;
    } else if (k == QStringLiteral("team")) {
        // A team event needs both the flag and a size: the refusal rows further down include a
        // team event of size 1, which is refused the teams command.
        h.teamEvent = 1;
        h.teamSize = 3;
    } else if (k == QStringLiteral("enrollment"))
        h.pairingOnEnrollment = 1;
    else if (k == QStringLiteral("unsanctioned"))
        h.sanctioned = 0;
    return d;
}

// Applies the menu rules to a new MenuState in one fixed order, with the round state last. The
// steps share that state, so a later one can override what an earlier one set; moving a call can
// change the final visibility. The parameter is a non-const reference, so callers pass a named
// object, not a temporary.
MenuState openingMenus(TournamentData &d)
{
    MenuState m;
    MenuRules::hideSpecialEditor(m);
    MenuRules::configureForTournament(m, d);
    MenuRules::applyOpeningGroup1(m, d);
    MenuRules::applyOpeningGroup2(m, d);
    MenuRules::applyRoundState(m, d);
    return m;
}

TEST(MenuRulesTest, OpeningGivesTheItemsOfEachStructure)
{
    struct Case
    {
        const char *kind;
        // The three lists are independent, and an item left out of them is simply not checked. In
        // the elimination case mnu_chtie is both hidden and disabled, while in the unsanctioned
        // case vis_master is shown but disabled.
        std::vector<const char *> shown;
        std::vector<const char *> hidden;
        std::vector<const char *> disabled;
    };
    // Several items appear on opposite sides in different rows, which pins them to the structure:
    // mnu_fp2 is shown for the Swiss and hidden for pods and teams, and mnu_fp4 the other way
    // round between Swiss and pods.
    const Case cases[] = {
        {"swiss",
         {"the_draw", "mnu_fp2", "mnu_chtord", "mnu_stilling", "vis_ts"},
         {"mnu_chtosw", "mnu_freepod", "mnu_pbyp", "mnu_fp4", "mnu_teams", "mnu_fp5", "mnu_cnt", "mnu_dpe", "mpf5",
          "mnu_kampres2", "mnu_stanrange"},
         {}},
        {"pods",
         {"mnu_chtosw", "mnu_freepod", "mnu_pbyp", "mnu_repair", "mnu_fp4", "mpf5"},
         {"mnu_fp2", "mnu_chtord", "mnu_teams"},
         {}},
        {"elimination",
         {"the_draw"},
         {"mnu_chtie", "mnu_stilling", "print_stilling", "mnu_specstand", "pmnu_specstand", "selq", "vis_ts", "mnu_ts",
          "mnu_progrep", "mv7"},
         {"mnu_chtie"}},
        {"team",
         {"mnu_teams", "mnu_fp5", "mnu_sat", "mnu_tdst"},
         {"mnu_fp2", "mnu_sap", "mnu_dpe", "me6", "mnu_standsel", "mnu_pcer", "mnu_vprereg(2)"},
         {}},
        {"enrollment", {"mnu_kampres2", "mnu_vprereg(5)"}, {"kamp_res", "mnu_sap"}, {}},
        {"unsanctioned",
         {"vis_master", "mnu_warn", "zrl_file"},
         {"mnu_evch", "mnu_stanrange"},
         {"vis_master", "print_master", "vis_zrlrapport", "print_zrlrapport", "zrl_file", "mnu_warn", "mnu_chs",
          "mnu_pbid", "pmnu_pin"}},
    };
    for (const Case &c : cases) {
        // A failing expectation prints just the item name, so the trace adds which kind of
        // tournament it belongs to.
        SCOPED_TRACE(c.kind);
        TournamentData d = structure(c.kind);
        const MenuState m = openingMenus(d);
        for (const char *item : c.shown)
            EXPECT_TRUE(m.isVisible(QString::fromLatin1(item))) << item;
        for (const char *item : c.hidden)
            EXPECT_FALSE(m.isVisible(QString::fromLatin1(item))) << item;
        for (const char *item : c.disabled)
            EXPECT_FALSE(m.isEnabled(QString::fromLatin1(item))) << item;
    }
}

TEST(MenuRulesTest, RangeStandingsNeedFourCompletedRoundsAndAFullSanctionedSwiss)
{
    // One tournament is raised from 3 to 4 completed rounds. Each openingMenus call builds its
    // state from nothing, so the second result owes nothing to the first. The two checks also name
    // different items, mnu_stanrange while hidden and pmnu_stanrange once shown.
    TournamentData d = structure("swiss");
    d.roundStatus.roundsCompleted = 3;
    EXPECT_FALSE(openingMenus(d).isVisible(QStringLiteral("mnu_stanrange")));
    d.roundStatus.roundsCompleted = 4;
    EXPECT_TRUE(openingMenus(d).isVisible(QStringLiteral("pmnu_stanrange")));
}

TEST(CommandRulesTest, RefusalTable)
{
    TournamentData swiss = structure("swiss");
    TournamentData enrollment = structure("enrollment");
    TournamentData elimination = structure("elimination");
    // The playoff must exist for the last check of this test, which expects the refusal that
    // belongs to a paired elimination round with a playoff.
    elimination.playoff.reset(8);
    TournamentData team = structure("team");
    // Default-constructed data stands for "no tournament open"; the rows that use it also pass
    // open as false.
    TournamentData closed;
    using CommandRules::Icon;
    // One row is a command, the context it is checked in and the expected answer, where an empty
    // optional means the command is not refused. The data pointers refer to the local tournaments
    // of this test, so those must outlive the tables and any change to them reaches every row
    // pointing there.
    struct Case
    {
        const char *command;
        bool open;
        const TournamentData *data;
        std::optional<CommandRules::Refusal> refusal;
    };
    // The same command can be refused in one context and allowed in another. For example mnu_cnt
    // is refused with 96 in an open Swiss but passes with nothing open, and mnu_teams is refused
    // for the Swiss but passes for a team event of three.
    const Case cases[] = {
        {"mnu_su", false, &closed, CommandRules::Refusal{false, 1, Icon::Information}},
        {"mnu_pln", false, &closed, CommandRules::Refusal{true, 1, Icon::Information}},
        {"mnu_cnt", true, &swiss, CommandRules::Refusal{true, 96, Icon::Exclamation}},
        {"mnu_cstand", true, &swiss, CommandRules::Refusal{false, 96, Icon::Information}},
        {"mnu_clean", true, &swiss, CommandRules::Refusal{false, 96, Icon::Information}},
        {"mnu_cnt", false, &closed, std::nullopt},
        {"kamp_res", true, &enrollment, CommandRules::Refusal{true, 708, Icon::Information}},
        {"kamp_res", true, &swiss, CommandRules::Refusal{false, 57, Icon::Information}},
        {"mnu_kampres2", true, &enrollment, CommandRules::Refusal{true, 711, Icon::Exclamation}},
        {"mnu_teams", true, &swiss, CommandRules::Refusal{false, 0, Icon::Information}},
        {"mnu_teams", true, &team, std::nullopt},
        {"mnu_warn", true, &swiss, CommandRules::Refusal{false, 31, Icon::Information}},
        {"mnu_dpe", true, &swiss, CommandRules::Refusal{false, 387, Icon::Information}},
        {"mnu_pld", false, &closed, CommandRules::Refusal{true, 1, Icon::Information}},
        {"vis_program1", true, &swiss, CommandRules::Refusal{false, 40, Icon::Information}},
        {"vis_program1", true, &enrollment, std::nullopt},
        {"print_program1", true, &swiss, CommandRules::Refusal{false, 57, Icon::Information}},
        {"mnu_stilling", true, &swiss, CommandRules::Refusal{false, 46, Icon::Information}},
        {"print_stilling", true, &swiss, CommandRules::Refusal{false, 22, Icon::Information}},
        {"mnu_pspil", true, &swiss, CommandRules::Refusal{false, 31, Icon::Exclamation}},
        {"mnu_ppod", true, &swiss, CommandRules::Refusal{true, 0, Icon::Information}},
        {"vis_ts", true, &swiss, CommandRules::Refusal{false, 861, Icon::Information}},
        {"mnu_cop", false, &closed, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        // Compares the complete optional, so a row fails on a wrong beep flag, number or icon as
        // well as on a refusal that is missing or unexpected.
        EXPECT_EQ(CommandRules::check(QString::fromLatin1(c.command), {c.open, c.data}), c.refusal);
    }

    // The rest of the File, Edit and Perform checks, each in its order.
    const auto with = [](TournamentData d, const std::function<void(TournamentData &)> &adjust) {
        // The tournament arrives by value, so the adjustment touches a copy and the base can be
        // reused for other variants.
        adjust(d);
        return d;
    };
    // Returns an adjustment that captures n by value, so it stays valid after the outer lambda has
    // returned.
    const auto players = [](int n) { return [n](TournamentData &d) { d.players.resize(n); }; };
    const TournamentData swissPlayers = with(swiss, players(6));
    // Built on swissPlayers, so it has six players as well as a current round. The two differ in
    // the round alone, which is why mnu_pld passes for one and is refused with 107 for the other.
    const TournamentData swissPaired = with(swissPlayers, [](TournamentData &d) { d.roundStatus.currentRound = 1; });
    const TournamentData unsanctioned = with(structure("unsanctioned"), players(6));
    const TournamentData pods = structure("pods");
    const TournamentData podsPlayers = with(pods, players(8));
    // The current round equals the completed one, so no round is in progress. That moves mnu_pbyp
    // from the refusal given to podsPlayers to number 855.
    const TournamentData podsRoundDone = with(podsPlayers, [](TournamentData &d) {
        d.roundStatus.currentRound = 1;
        d.roundStatus.roundsCompleted = 1;
    });
    const TournamentData teamPlayers = with(team, players(6));
    // Combines a team event with pods, to show that pods alone do not allow mnu_freepod: the team
    // event is still refused.
    const TournamentData teamPods = with(team, [](TournamentData &d) { d.roundStatus.draftPods = 1; });
    const TournamentData teamOfOne = with(team, [](TournamentData &d) { d.header.teamSize = 1; });
    const TournamentData enrollmentPreRegistered =
        with(enrollment, [](TournamentData &d) { d.preRegistrations.resize(3); });
    // Keeps the three pre-registrations and changes only the rounds, so the step from no refusal
    // to 708 for mnu_kampres2 comes from the round state.
    const TournamentData enrollmentRound2 = with(enrollmentPreRegistered, [](TournamentData &d) {
        d.roundStatus.currentRound = 2;
        d.roundStatus.roundsCompleted = 1;
    });
    const TournamentData carried = with(swiss, [](TournamentData &d) { d.roundStatus.startPointsCarried = 1; });
    const TournamentData swissPreRegistered = with(swiss, [](TournamentData &d) { d.preRegistrations.resize(3); });
    const TournamentData nationalTeams = with(team, [](TournamentData &d) { d.roundStatus.nationalTeamFormat = 1; });
    // The rows for one command fail one condition after another, which fixes the order of the
    // checks. For mnu_freepod, pods that are not open give 1, open pods without players give 31,
    // and eight players clear it. When a condition is added to a command, its place among the
    // others decides which number the user gets.
    const Case more[] = {
        // The national teams' standings show before a completed round; by group they wait for one.
        {"mnu_stilling", true, &nationalTeams, std::nullopt},
        {"mnu_gstan", true, &nationalTeams, CommandRules::Refusal{false, 46, Icon::Information}},
        // A list of pre-registered players needs pre-registered players, enrolled ones or not.
        {"pmnu_pflag", false, &closed, CommandRules::Refusal{false, 1, Icon::Information}},
        {"pmnu_pflag", true, &swissPlayers, CommandRules::Refusal{false, 711, Icon::Information}},
        {"pmnu_pflag", true, &swissPreRegistered, std::nullopt},
        {"mnu_chtie", false, &closed, CommandRules::Refusal{false, 1, Icon::Information}},
        {"mnu_chtie", true, &elimination, CommandRules::Refusal{false, 59, Icon::Information}},
        {"mnu_chtie", true, &swiss, std::nullopt},
        {"mnu_cnt2", true, &swiss, CommandRules::Refusal{false, 96, Icon::Information}},
        {"mnu_cnt2", false, &closed, std::nullopt},
        {"mnu_evch", false, &closed, CommandRules::Refusal{false, 1, Icon::Information}},
        {"mnu_cftd", false, &closed, CommandRules::Refusal{false, 1, Icon::Information}},
        {"mnu_teams", false, &team, CommandRules::Refusal{false, 1, Icon::Information}},
        {"mnu_teams", true, &teamOfOne, CommandRules::Refusal{true, 0, Icon::Information}},
        {"mnu_judge", false, &closed, CommandRules::Refusal{false, 1, Icon::Information}},
        {"mnu_judge", true, &unsanctioned, CommandRules::Refusal{false, 752, Icon::Information}},
        {"mnu_judge", true, &swiss, std::nullopt},
        {"mnu_pld", true, &swissPaired, CommandRules::Refusal{false, 107, Icon::Information}},
        {"mnu_pld", true, &swissPlayers, std::nullopt},
        {"mnu_upr", false, &closed, CommandRules::Refusal{false, 1, Icon::Information}},
        {"mnu_upr", true, &swiss, CommandRules::Refusal{true, 0, Icon::Information}},
        {"mnu_upr", true, &swissPlayers, std::nullopt},
        {"kamp_res", true, &swissPaired, std::nullopt},
        {"mnu_kampres2", false, &closed, CommandRules::Refusal{false, 1, Icon::Information}},
        {"mnu_kampres2", true, &enrollmentPreRegistered, std::nullopt},
        {"mnu_kampres2", true, &enrollmentRound2, CommandRules::Refusal{true, 708, Icon::Information}},
        {"mnu_kampres2", true, &swissPlayers, CommandRules::Refusal{true, 708, Icon::Information}},
        {"mnu_warn", true, &unsanctioned, CommandRules::Refusal{false, 0, Icon::Information}},
        {"mnu_warn", true, &swissPlayers, std::nullopt},
        {"mnu_chs", false, &closed, CommandRules::Refusal{false, 1, Icon::Information}},
        {"mnu_chs", true, &unsanctioned, CommandRules::Refusal{false, 21, Icon::Information}},
        {"mnu_dpe", false, &closed, CommandRules::Refusal{false, 1, Icon::Information}},
        {"mnu_dpe", true, &enrollmentPreRegistered, CommandRules::Refusal{false, 97, Icon::Information}},
        {"mnu_dpe", true, &carried, std::nullopt},
        {"mnu_dpe", true, &swissPaired, std::nullopt},
        {"mnu_freepod", true, &swissPlayers, CommandRules::Refusal{false, 0, Icon::Information}},
        {"mnu_freepod", true, &teamPods, CommandRules::Refusal{false, 0, Icon::Information}},
        {"mnu_freepod", false, &pods, CommandRules::Refusal{false, 1, Icon::Information}},
        {"mnu_freepod", true, &pods, CommandRules::Refusal{false, 31, Icon::Information}},
        {"mnu_freepod", true, &podsPlayers, std::nullopt},
        {"mnu_pbyp", true, &swissPaired, CommandRules::Refusal{false, 0, Icon::Information}},
        {"mnu_pbyp", false, &pods, CommandRules::Refusal{false, 1, Icon::Information}},
        {"mnu_pbyp", true, &podsPlayers, CommandRules::Refusal{true, 0, Icon::Information}},
        {"mnu_pbyp", true, &podsRoundDone, CommandRules::Refusal{false, 855, Icon::Information}},
        {"mnu_sap", false, &closed, CommandRules::Refusal{false, 1, Icon::Information}},
        {"mnu_sap", true, &swiss, CommandRules::Refusal{false, 31, Icon::Information}},
        {"mnu_sap", true, &teamPlayers, CommandRules::Refusal{false, 647, Icon::Information}},
        {"mnu_sap", true, &swissPlayers, std::nullopt},
        {"mnu_sat", true, &swissPlayers, CommandRules::Refusal{false, 647, Icon::Information}},
        {"mnu_ssp", false, &closed, CommandRules::Refusal{false, 1, Icon::Information}},
        {"mnu_ssp", true, &swiss, CommandRules::Refusal{false, 31, Icon::Information}},
        {"mnu_ssp", true, &swissPlayers, std::nullopt},
        {"zrl_file", true, &unsanctioned, CommandRules::Refusal{false, 21, Icon::Information}},
        {"zrl_file:2", true, &swissPaired, CommandRules::Refusal{false, 22, Icon::Information}},
        {"zrl_file:2", true, &elimination, std::nullopt},
        {"mnu_mqmf", false, &closed, CommandRules::Refusal{false, 1, Icon::Information}},
        {"mnu_mqmf", true, &swissPlayers, CommandRules::Refusal{false, 57, Icon::Information}},
        {"mnu_mqmf", true, &swissPaired, std::nullopt},
        {"mnu_klokke", false, &closed, std::nullopt},
        {"mnu_lcl", true, &swiss, std::nullopt},
        {"mnu_copyc", false, &closed, std::nullopt},
    };
    for (const Case &c : more) {
        // Commands repeat here with the flag both ways, so the trace carries the open state too.
        SCOPED_TRACE(QStringLiteral("%1 open=%2").arg(QString::fromLatin1(c.command)).arg(c.open).toStdString());
        EXPECT_EQ(CommandRules::check(QString::fromLatin1(c.command), {c.open, c.data}), c.refusal);
    }
    // A paired single-elimination round whose playoff exists beeps with 1511.
    elimination.roundStatus.currentRound = 2;
    EXPECT_EQ(CommandRules::check(QStringLiteral("kamp_res"), {true, &elimination}),
              (CommandRules::Refusal{true, 1511, Icon::Exclamation}));
}

TEST(StatusPanelModelTest, LinesOfThreeTournaments)
{
    // The two stubs use different brackets, so an expected line shows both the number asked for
    // and whether it came from the messages or the captions.
    const auto message = [](int n) { return QStringLiteral("<%1>").arg(n); };
    const auto caption = [](int n) { return QStringLiteral("[%1]").arg(n); };
    TournamentData swiss = structure("swiss");
    swiss.tournamentCode = QStringLiteral("AB12");
    swiss.header.playerCapacity = 998;
    swiss.players.resize(4);
    swiss.players[4].status = 2;
    EXPECT_EQ(
        StatusPanelModel::lines(swiss, message, caption),
        (QStringList{QStringLiteral("<273>\tAB12"), QStringLiteral("<1412> "), QStringLiteral(" <191>: <429>"),
                     QStringLiteral("<479>\t   7"), QStringLiteral("<480>\t   0"), QStringLiteral("<481>\t   0"),
                     QStringLiteral("<482>\t   0"), QStringLiteral("<483>998):"), QStringLiteral("<484>\t   3"),
                     QStringLiteral("<485>\t   4"), QStringLiteral("<486>\t   0"), QStringLiteral("<487>\t   1")}));

    TournamentData enrollment = structure("enrollment");
    enrollment.tournamentCode = QStringLiteral("CD34");
    enrollment.header.playerCapacity = 998;
    const QStringList e = StatusPanelModel::lines(enrollment, message, caption);
    EXPECT_EQ(e.mid(7), (QStringList{QStringLiteral("<483>998):"), QStringLiteral("<484>\t<1413>"),
                                     QStringLiteral("<485>\t<1413>")}));

    TournamentData pods = structure("pods");
    pods.tournamentCode = QStringLiteral("EF56");
    // With pods and no planned rounds, the second line comes from a caption instead of a message,
    // and the third and last lines use other numbers than in the Swiss list.
    pods.header.rounds = 0;
    const QStringList p = StatusPanelModel::lines(pods, message, caption);
    EXPECT_EQ(p.at(1), QStringLiteral("[88] "));
    EXPECT_EQ(p.at(2), QStringLiteral("<839> "));
    EXPECT_EQ(p.last(), QStringLiteral("<490>"));
}

} // namespace
} // namespace scv
