/*
 * Turns a fixed table of rules into the caption texts of the main window's menu items for one
 * tournament type. Each rule ties an object name to a numbered text in one of the catalogue's two
 * tables, with a condition, an optional prefix and optional trimming of leading blanks. A call to
 * captions() walks the table once, drops the rules whose condition fails, fetches each remaining
 * text in the catalogue's current language and returns name and caption pairs. Nothing is kept
 * between calls, so a change of language or tournament type shows only after captions() is called
 * again and its result applied.
 */
#include "catalogue/MenuCaptionMap.h"

#include "catalogue/MessageCatalogue.h"

namespace scv {

namespace {

using Condition = MenuCaptionMap::Condition;
using Source = MenuCaptionMap::Source;

// clang-format off
constexpr MenuCaptionMap::Rule Rules[] = {
    {u"mnu_file", Condition::Always, Source::MenuCaption, 1},
    {u"mnu_su", Condition::Always, Source::MenuCaption, 2},
    {u"mnu_cnt", Condition::Always, Source::MenuCaption, 3},
    {u"mnu_chtie", Condition::Always, Source::MenuCaption, 4},
    {u"mnu_cftd", Condition::Always, Source::MenuCaption, 5},
    {u"mnu_q", Condition::Always, Source::MenuCaption, 7},
    {u"mnu_edit", Condition::Always, Source::MenuCaption, 8},
    {u"mnu_pln", Condition::Always, Source::MenuCaption, 9},
    {u"mnu_pplayers", Condition::Always, Source::MenuCaption, 9},
    {u"mnu_vplayers", Condition::Always, Source::MenuCaption, 9},
    {u"mnu_flag", Condition::Always, Source::MenuCaption, 11},
    {u"mnu_pflag", Condition::Always, Source::MenuCaption, 11},
    {u"pmnu_flag", Condition::Always, Source::MenuCaption, 11},
    {u"pmnu_pflag", Condition::Always, Source::MenuCaption, 11},
    {u"kamp_res", Condition::Always, Source::MenuCaption, 12},
    {u"R_playoff", Condition::Always, Source::MenuCaption, 14},
    {u"mnu_copyc", Condition::Always, Source::MenuCaption, 16},
    {u"mnu_view", Condition::Always, Source::MenuCaption, 17},
    {u"vis_spillere2", Condition::Always, Source::MenuCaption, 18},
    {u"mnu_vprereg(0)", Condition::Always, Source::MenuCaption, 19},
    {u"mnu_cc", Condition::Always, Source::MenuCaption, 20},
    {u"mnu_vprereg(3)", Condition::Always, Source::MenuCaption, 20},
    {u"mnu_pre", Condition::Always, Source::MenuCaption, 21},
    {u"vis_program1", Condition::Always, Source::MenuCaption, 22},
    {u"vis_program2", Condition::Always, Source::MenuCaption, 23},
    {u"mnu_stilling", Condition::Always, Source::MenuCaption, 24},
    {u"vis_stilling2", Condition::Always, Source::MenuCaption, 25},
    {u"mnu_cstand", Condition::Always, Source::MenuCaption, 26},
    {u"mnu_lcl", Condition::Always, Source::MenuCaption, 27},
    {u"foresp", Condition::Always, Source::MenuCaption, 28},
    {u"mnu_cnt2", Condition::Always, Source::MenuCaption, 29},
    {u"vis_master", Condition::Always, Source::MenuCaption, 30},
    {u"vis_zrlrapport", Condition::Always, Source::MenuCaption, 31},
    {u"vis_ts", Condition::Always, Source::MenuCaption, 32},
    {u"mnu_search", Condition::Always, Source::MenuCaption, 33},
    {u"mnu_perf", Condition::Always, Source::MenuCaption, 34},
    {u"the_draw", Condition::Always, Source::MenuCaption, 35},
    {u"selq", Condition::Always, Source::MenuCaption, 36},
    {u"mnu_fp2", Condition::Always, Source::MenuCaption, 38},
    {u"ots", Condition::Always, Source::MenuCaption, 39},
    {u"playoff", Condition::Always, Source::MenuCaption, 40},
    {u"zrl_file", Condition::Always, Source::MenuCaption, 41},
    {u"mnu_crd", Condition::Always, Source::MenuCaption, 42},
    {u"mnu_rlp", Condition::Always, Source::MenuCaption, 43},
    {u"mnu_pr", Condition::Always, Source::MenuCaption, 44},
    {u"mnu_pspil2", Condition::Always, Source::MenuCaption, 45},
    {u"mnu_pre0", Condition::Always, Source::MenuCaption, 46},
    {u"pmnu_cc", Condition::Always, Source::MenuCaption, 47},
    {u"pmnu_pcc", Condition::Always, Source::MenuCaption, 47},
    {u"pmnu_ab", Condition::Always, Source::MenuCaption, 48},
    {u"pmnu_ab2", Condition::Always, Source::MenuCaption, 48},
    {u"pmnu_pre", Condition::Always, Source::MenuCaption, 49},
    {u"print_program1", Condition::Always, Source::MenuCaption, 50},
    {u"print_program2", Condition::Always, Source::MenuCaption, 51},
    {u"print_stilling", Condition::Always, Source::MenuCaption, 52},
    {u"mnu_standsel", Condition::Always, Source::MenuCaption, 53},
    {u"pmnu_standsel", Condition::Always, Source::MenuCaption, 53},
    {u"mnu_judge", Condition::Always, Source::MenuCaption, 54},
    {u"print_master", Condition::Always, Source::MenuCaption, 55},
    {u"print_zrlrapport", Condition::Always, Source::MenuCaption, 56},
    {u"mnu_pcer", Condition::Always, Source::MenuCaption, 57},
    {u"mnu_progrep", Condition::Always, Source::MenuCaption, 58},
    {u"mnu_ts", Condition::Always, Source::MenuCaption, 59},
    {u"readme", Condition::Always, Source::MenuCaption, 60},
    {u"mnu_pre3", Condition::Always, Source::MenuCaption, 63},
    {u"mnu_vprereg(5)", Condition::Always, Source::MenuCaption, 63},
    {u"mnu_mqmf", Condition::Always, Source::MenuCaption, 74},
    {u"mnu_warn", Condition::Always, Source::MenuCaption, 75},
    {u"mnuab", Condition::Always, Source::MenuCaption, 81},
    {u"mnu_vprereg(2)", Condition::Always, Source::MenuCaption, 83},
    {u"mnu_pbid", Condition::Always, Source::MenuCaption, 84},
    {u"mnu_vprereg(1)", Condition::Always, Source::MenuCaption, 84},
    {u"pmnu_pin", Condition::Always, Source::MenuCaption, 84},
    {u"mnu_hist", Condition::Always, Source::MenuCaption, 85},
    {u"mnu_pbp", Condition::Always, Source::MenuCaption, 86},
    {u"mnu_ppod", Condition::Always, Source::MenuCaption, 86},
    {u"mnu_pbt", Condition::Always, Source::MenuCaption, 87},
    {u"mnu_vprereg(4)", Condition::Always, Source::MenuCaption, 87},
    {u"pmnu_ses", Condition::Always, Source::MenuCaption, 89},
    {u"mnu_stanrange", Condition::Always, Source::MenuCaption, 91},
    {u"pmnu_stanrange", Condition::Always, Source::MenuCaption, 91},
    {u"mnu_repair", Condition::Always, Source::MenuCaption, 92},
    {u"mnu_pbyp", Condition::Always, Source::MenuCaption, 93},
    {u"mnu_freepod", Condition::Always, Source::MenuCaption, 94},
    {u"mnu_chtosw", Condition::Always, Source::MenuCaption, 95},
    {u"mnu_chtord", Condition::Always, Source::MenuCaption, 96},
    {u"mnu_comsum", Condition::Always, Source::MenuCaption, 97},
    {u"mnu_chs", Condition::Always, Source::MenuCaption, 98},
    {u"mnu_fp5", Condition::Always, Source::MenuCaption, 99},
    {u"pmnu_tml", Condition::Always, Source::MenuCaption, 100},
    {u"mnu_dpe", Condition::Always, Source::MenuCaption, 101},
    {u"mnu_sap", Condition::Always, Source::MenuCaption, 103},
    {u"mnu_pabt", Condition::Always, Source::MenuCaption, 104},
    {u"mnu_pw", Condition::Always, Source::MenuCaption, 105},
    {u"mnu_csd", Condition::Always, Source::MenuCaption, 106},
    {u"mnu_cpd", Condition::Always, Source::MenuCaption, 107},
    {u"mnu_ssp", Condition::Always, Source::MenuCaption, 111},
    {u"mnu_kampres2", Condition::Always, Source::MenuCaption, 112},
    {u"pmnu_csf", Condition::Always, Source::MenuCaption, 114},
    {u"mnu_cop", Condition::Always, Source::MenuCaption, 115},
    {u"mnu_ag", Condition::Always, Source::MenuCaption, 116},
    {u"mnu_gstan", Condition::Always, Source::MenuCaption, 116},
    {u"mnu_pag", Condition::Always, Source::MenuCaption, 116},
    {u"pmnu_pag", Condition::Always, Source::MenuCaption, 116},
    {u"pmnu_spag", Condition::Always, Source::MenuCaption, 116},
    {u"mnu_sat", Condition::Always, Source::MenuCaption, 118},
    {u"mnu_upr", Condition::Always, Source::MenuCaption, 119},
    {u"mnu_specstand", Condition::Always, Source::MenuCaption, 125},
    {u"pmnu_specstand", Condition::Always, Source::MenuCaption, 125},
    {u"mnu_pabtn", Condition::Always, Source::MenuCaption, 127},
    {u"pmnu_pabtn", Condition::Always, Source::MenuCaption, 127},
    {u"mnu_tdst", Condition::Always, Source::MenuCaption, 129},
    {u"pmnu_tdst", Condition::Always, Source::MenuCaption, 129},
    {u"mnu_tdsp", Condition::Always, Source::MenuCaption, 130},
    {u"pmnu_tdsp", Condition::Always, Source::MenuCaption, 130},
    // Items whose text comes from the message catalogue.
    {u"mnu_clean", Condition::Always, Source::Message, 770},
    {u"mnu_teams", Condition::Always, Source::Message, 785},
    {u"mnu_fp4", Condition::Always, Source::Message, 827},
    // Variants by tournament type.
    {u"mnu_pld", Condition::TeamEvent, Source::Message, 1036},
    {u"mnu_pld", Condition::IndividualEvent, Source::MenuCaption, 10},
    {u"mnu_rbt", Condition::TeamEvent, Source::MenuCaption, 123},
    {u"mnu_rbt", Condition::IndividualEvent, Source::MenuCaption, 122},
    {u"mnu_rbp", Condition::TeamEvent, Source::MenuCaption, 121},
    {u"mnu_rbp", Condition::IndividualEvent, Source::MenuCaption, 120},
    {u"mnu_visStilA", Condition::TeamEvent, Source::MenuCaption, 128},
    {u"mnu_visStilA", Condition::IndividualEvent, Source::MenuCaption, 126},
    {u"pmnu_StilA", Condition::TeamEvent, Source::MenuCaption, 128},
    {u"pmnu_StilA", Condition::IndividualEvent, Source::MenuCaption, 126},
    {u"vis_spillere", Condition::SingleElimination, Source::Message, 385, {}, true},
    {u"vis_spillere", Condition::NotSingleElimination, Source::MenuCaption, 19},
    {u"mnu_pspil", Condition::SingleElimination, Source::Message, 385, {}, true},
    {u"mnu_pspil", Condition::NotSingleElimination, Source::MenuCaption, 46},
    // The ReadMe chapters: chapter number, full stop and blank, then the title.
    {u"rme(0)", Condition::Always, Source::MenuCaption, 61, u"1. "},
    {u"rme(1)", Condition::Always, Source::MenuCaption, 62, u"2. "},
    {u"rme(2)", Condition::Always, Source::MenuCaption, 88, u"3. "},
    {u"rme(3)", Condition::Always, Source::Message, 776, u"4. "},
    {u"rme(4)", Condition::Always, Source::MenuCaption, 90, u"5. "},
    {u"rme(6)", Condition::Always, Source::MenuCaption, 64, u"6. "},
    {u"rme(7)", Condition::Always, Source::MenuCaption, 65, u"7. "},
    {u"rme(9)", Condition::Always, Source::MenuCaption, 66, u"8. "},
    {u"rme(10)", Condition::Always, Source::MenuCaption, 67, u"9. "},
    {u"rme(12)", Condition::Always, Source::MenuCaption, 68, u"10. "},
    {u"rme(13)", Condition::Always, Source::MenuCaption, 69, u"11. "},
    {u"rme(14)", Condition::Always, Source::MenuCaption, 70, u"12. "},
    {u"rme(16)", Condition::Always, Source::MenuCaption, 71, u"13. "},
    {u"rme(18)", Condition::Always, Source::MenuCaption, 72, u"14. "},
    {u"rme(20)", Condition::Always, Source::MenuCaption, 73, u"15. "},
    {u"rme(22)", Condition::Always, Source::MenuCaption, 76, u"16. "},
    {u"rme(24)", Condition::Always, Source::MenuCaption, 77, u"17. "},
    {u"rme(25)", Condition::Always, Source::MenuCaption, 78, u"18. "},
    {u"rme(26)", Condition::Always, Source::MenuCaption, 79, u"19. "},
    {u"rme(28)", Condition::Always, Source::MenuCaption, 80, u"20. "},
};
// clang-format on

QString toQString(std::u16string_view text)
{
    // QChar and char16_t are both one 16-bit UTF-16 unit, which is what the cast relies on. The
    // length is passed explicitly because a view need not end in a zero. QString copies the units,
    // so the result does not depend on the view. A default, empty view, as in rules without a
    // prefix, gives an empty string.
    return QString(reinterpret_cast<const QChar *>(text.data()), qsizetype(text.size()));
}

// Decides whether a rule counts for the given tournament. The two flags are tested independently:
// with both true, the TeamEvent and the SingleElimination rules apply together, which is fine
// because no item in the table mixes the two kinds of condition.
bool applies(Condition condition, bool teamEvent, bool singleElimination)
{
    // Each pair of conditions is an exact opposite, so an item listed once under each half always
    // gets exactly one rule. With teamEvent false, mnu_rbt fails its TeamEvent rule (caption 123)
    // and takes its IndividualEvent rule (caption 122). There is no default label, so a compiler
    // that checks enum switches can point out a condition added without a case.
    switch (condition) {
    case Condition::Always:
        return true;
    case Condition::TeamEvent:
        return teamEvent;
    case Condition::IndividualEvent:
        return !teamEvent;
    case Condition::SingleElimination:
        return singleElimination;
    case Condition::NotSingleElimination:
        return !singleElimination;
    }
    // Reached only by a value that is none of the enumerators; such a rule is left out rather than
    // applied.
    return false;
}

} // namespace

// Gives a view of the whole table without filtering, so an item with variants appears once for
// each variant, for example mnu_pld twice. The array is a compile-time constant with static
// storage, so the span stays valid for the life of the program.
std::span<const MenuCaptionMap::Rule> MenuCaptionMap::rules()
{
    return Rules;
}

// Order in the result follows the table. Nothing here checks for duplicate names: one entry per
// item holds only because the conditions of a repeated name exclude each other. A new rule for a
// name already in the table must keep to that, or the list would carry two captions for the item.
QList<MenuCaptionMap::ItemCaption> MenuCaptionMap::captions(const MessageCatalogue &catalogue, bool teamEvent,
                                                            bool singleElimination)
{
    QList<ItemCaption> result;
    // Room for the full table is an upper bound that avoids regrowing the list. The result is
    // always shorter, since just one rule of each variant pair is used.
    result.reserve(std::size(Rules));
    for (const Rule &rule : Rules) {
        // The condition is tested before any text is fetched, so the catalogue is asked only for
        // texts that end up in the result.
        if (!applies(rule.condition, teamEvent, singleElimination))
            continue;
        // Messages and menu captions are numbered separately, so a rule's number means nothing
        // without its source. For mnu_pld a team event reads message 1036 and an individual one
        // reads caption 10; asking for 1036 as a menu caption would give an empty text, as that
        // table ends at 130. An empty text is not skipped either: the item still gets an entry,
        // with just its prefix or nothing as the caption.
        QString text =
            rule.source == Source::Message ? catalogue.message(rule.number) : catalogue.menuCaption(rule.number);
        // Opt-in for each rule, because the catalogue keeps leading blanks as part of its texts
        // and other captions must come through unchanged. Trimming works on the local copy, so the
        // catalogue's own text keeps its blanks.
        if (rule.trimLeadingBlanks) {
            qsizetype blanks = 0;
            // Counts ordinary spaces only; tabs and trailing blanks stay. The size test comes
            // first so that a text that is empty or all blanks ends the loop instead of reading
            // past its end. For message 385, " Active players", the count stops at 1.
            while (blanks < text.size() && text.at(blanks) == u' ')
                ++blanks;
            // Removes the counted blanks in one step, leaving "Active players" in the example; a
            // count of 0 changes nothing.
            text.remove(0, blanks);
        }
        // The prefix goes on after the trimming, so its own closing blank is kept and the trimming
        // sees only the catalogue's text. The number shown comes from the prefix and not from the
        // index in the object name: rme(9) is shown as "8. " followed by caption 66, because the
        // indexes have gaps while the chapter numbers run on.
        result.append({toQString(rule.objectName), toQString(rule.prefix) + text});
    }
    return result;
}

} // namespace scv
