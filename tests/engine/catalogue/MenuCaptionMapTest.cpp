/*
 * Checks which caption each named menu item receives for an individual tournament, a team event
 * and a single elimination, and in a Japanese interface. Each test turns the list from
 * MenuCaptionMap into a hash by item name, through a helper that also reports names given twice,
 * and then looks up single items. Items the map does not mention are part of the contract too:
 * they must be absent, not present with an empty caption.
 */
#include "catalogue/MenuCaptionMap.h"

#include "catalogue/MessageCatalogue.h"

#include <QHash>
#include <QString>
#include <gtest/gtest.h>

namespace scv {
namespace {

using namespace Qt::StringLiterals;

QHash<QString, QString> captionsByName(const MessageCatalogue &catalogue, bool teamEvent, bool singleElimination)
{
    QHash<QString, QString> result;
    for (const MenuCaptionMap::ItemCaption &item : MenuCaptionMap::captions(catalogue, teamEvent, singleElimination)) {
        // Checked before the insert, because QHash::insert replaces an existing value and would
        // hide the duplicate. The failure does not stop the loop, so further duplicates are
        // reported as well.
        EXPECT_FALSE(result.contains(item.objectName)) << item.objectName.toStdString() << " given twice";
        result.insert(item.objectName, item.caption);
    }
    return result;
}

TEST(MenuCaptionMapTest, IndividualTournamentCaptions)
{
    // A freshly built catalogue is enough for the English captions; no language is applied and no
    // load is called here.
    const MessageCatalogue catalogue;
    const QHash<QString, QString> captions = captionsByName(catalogue, false, false);
    const QHash<QString, QString> expected = {
        {u"mnu_file"_s, u"&File"_s},
        {u"mnu_pplayers"_s, u"Players"_s},
        {u"mnu_vprereg(0)"_s, u"by Name"_s},
        {u"mnu_vprereg(3)"_s, u"by Country Code"_s},
        {u"pmnu_pcc"_s, u"by Country Code"_s},
        {u"pmnu_spag"_s, u"by Age Group"_s},
        {u"mnu_clean"_s, u"Clean-up"_s},
        {u"mnu_teams"_s, u"Teams"_s},
        {u"mnu_fp4"_s, u"Ordered Pod Pairing"_s},
        {u"mnu_pld"_s, u"Pre register Players by File"_s},
        {u"mnu_rbt"_s, u"Results by table"_s},
        {u"mnu_rbp"_s, u"Results by player"_s},
        {u"mnu_visStilA"_s, u"Amateur players"_s},
        {u"pmnu_StilA"_s, u"Amateur players"_s},
        {u"vis_spillere"_s, u"by Name"_s},
        {u"mnu_pspil"_s, u"by Name"_s},
        {u"rme(0)"_s, u"1. Introduction"_s},
        {u"rme(3)"_s, u"4. Team Tournament"_s},
        {u"rme(28)"_s, u"20. Program design and performance"_s},
    };
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        // value() gives an empty string for a name the map lacks, which differs from the expected
        // captions, so a missing item fails here too.
        EXPECT_EQ(captions.value(it.key()), it.value());
    }
    // Items the map leaves alone keep the caption of the window's design.
    for (const QString &name : {u"mnu_klokke"_s, u"mnu_exit"_s, u"pmnu_pabt"_s, u"mnu_cwp"_s, u"rme(5)"_s})
        EXPECT_FALSE(captions.contains(name)) << name.toStdString();

    // The index in rme(n) is not the chapter number: rme(3) is chapter 4 and rme(28) chapter 20,
    // with gaps such as rme(5) between. The count makes sure that no chapter item is lost or added
    // in those gaps.
    int readMeItems = 0;
    for (auto it = captions.cbegin(); it != captions.cend(); ++it)
        readMeItems += it.key().startsWith(u"rme("_s) ? 1 : 0;
    EXPECT_EQ(readMeItems, 20);
}

TEST(MenuCaptionMapTest, VariantsFollowTheTournamentType)
{
    const MessageCatalogue catalogue;
    const QHash<QString, QString> team = captionsByName(catalogue, true, false);
    EXPECT_EQ(team.value(u"mnu_pld"_s), u"Pre registration of teams from file"_s);
    EXPECT_EQ(team.value(u"mnu_rbt"_s), u"Results by match"_s);
    EXPECT_EQ(team.value(u"mnu_rbp"_s), u"Results by team"_s);
    EXPECT_EQ(team.value(u"mnu_visStilA"_s), u"Amateur Teams"_s);
    EXPECT_EQ(team.value(u"pmnu_StilA"_s), u"Amateur Teams"_s);

    const QHash<QString, QString> elimination = captionsByName(catalogue, false, true);
    EXPECT_EQ(elimination.value(u"vis_spillere"_s), u"Active players"_s);
    EXPECT_EQ(elimination.value(u"mnu_pspil"_s), u"Active players"_s);
    // Single elimination changes the player lists only; this caption stays as in an ordinary
    // individual tournament.
    EXPECT_EQ(elimination.value(u"mnu_rbt"_s), u"Results by table"_s);

    // Opening an individual tournament afterwards gives the ordinary captions back.
    const QHash<QString, QString> individual = captionsByName(catalogue, false, false);
    EXPECT_EQ(individual.value(u"mnu_rbt"_s), u"Results by table"_s);
    EXPECT_EQ(individual.value(u"mnu_pld"_s), u"Pre register Players by File"_s);
}

TEST(MenuCaptionMapTest, JapaneseInterfaceUsesTheJapaneseColumn)
{
    MessageCatalogue catalogue;
    catalogue.setLanguage(MessageCatalogue::Japanese);
    catalogue.applyLanguage();
    catalogue.loadMenuCaptions();
    const QHash<QString, QString> captions = captionsByName(catalogue, false, false);
    // Compared with the catalogue's own Japanese column, so rewording the caption there does not
    // break this test.
    EXPECT_EQ(captions.value(u"mnu_file"_s), catalogue.menuCaption(1, MessageCatalogue::Japanese));
    // This caption and the next two have no Japanese wording, so the Japanese column holds their
    // English text.
    EXPECT_EQ(captions.value(u"mnu_flag"_s), u"with Pro Flag"_s);
    EXPECT_EQ(captions.value(u"pmnu_tml"_s), u"Team Master List"_s);
    EXPECT_EQ(captions.value(u"pmnu_cc"_s), u"by Country Code"_s);
}

} // namespace
} // namespace scv
