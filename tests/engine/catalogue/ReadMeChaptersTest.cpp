/*
 * Checks the built-in documentation: the twenty chapters of the read-me, the menu items that lead
 * to them, and the lines of the release history. Chapters are tested for a common layout and for
 * falling back to the introduction when a number or menu index has no chapter. The release history
 * is tested by counting its kinds of lines and by the places of its headings and separators.
 */
#include "catalogue/ReadMeChapters.h"

#include "catalogue/ReleaseHistory.h"

#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace scv {
namespace {

using namespace Qt::StringLiterals;

TEST(ReadMeChaptersTest, EveryChapterIsTitleEmptyLineAndParagraphsInCrLfLines)
{
    const QStringList titles = {
        u"1. Introduction"_s,
        u"2. Swiss algorithms supported"_s,
        u"3. Draft Pods"_s,
        u"4. Team Tournament"_s,
        u"5. Pairing on enrollment"_s,
        u"6. Points"_s,
        u"7. Breaking Ties"_s,
        u"8. Create Tournament"_s,
        u"9. Tournament Setup"_s,
        u"10. Player Entry"_s,
        u"11. File of pre registered players"_s,
        u"12. Change, deletion, drop and re-entry of players"_s,
        u"13. Entry of match results"_s,
        u"14. Single Elimination"_s,
        u"15. ZRL Reporting and Variable K-value"_s,
        u"16. Queries"_s,
        u"17. Printing"_s,
        u"18. Comments about special features"_s,
        u"19. Copy to ClipBoard"_s,
        u"20. Program Design."_s,
    };
    for (int chapter = ReadMeChapters::FirstChapter; chapter <= ReadMeChapters::LastChapter; ++chapter) {
        SCOPED_TRACE(chapter);
        const QString text = ReadMeChapters::text(chapter, u"2.0.1"_s);
        // Chapters count from 1 and the list from 0, hence the minus one: chapter 20 is compared
        // with titles.at(19).
        EXPECT_TRUE(text.startsWith(titles.at(chapter - 1) + u"\r\n\r\n"_s));
        EXPECT_TRUE(text.endsWith(u"\r\n"_s));
        // With the check before it, this means that exactly one line end closes a chapter.
        EXPECT_FALSE(text.endsWith(u"\r\n\r\n"_s));
        // No bare CR or LF, no tab, no more than one empty line in a row.
        EXPECT_FALSE(text.contains(QRegularExpression(u"\r(?!\n)|(?<!\r)\n|\t"_s)));
        // Three line ends in a row would be two empty lines.
        EXPECT_FALSE(text.contains(u"\r\n\r\n\r\n"_s));
    }
}

TEST(ReadMeChaptersTest, IntroductionNamesProgramVersionAndGames)
{
    const QString text = ReadMeChapters::text(1, u"2.0.1"_s);
    // The blank after the version belongs to the check: it shows that the number ends there and is
    // not the start of a longer one.
    EXPECT_TRUE(text.contains(u"ZRL Scorvane 2.0.1 "_s));
    for (const QString &game :
         {u"Runeveil"_s, u"Critterfold"_s, u"Pitchfray"_s, u"Gridfray"_s, u"Ringblaze"_s, u"Mutara"_s, u"Wandgrove"_s})
        EXPECT_TRUE(text.contains(game)) << game.toStdString();
    // Out of range: the introduction.
    for (int chapter : {0, -3, 21, 1000})
        EXPECT_EQ(ReadMeChapters::text(chapter, u"2.0.1"_s), text) << chapter;
}

TEST(ReadMeChaptersTest, ChapterItemsOfTheMenu)
{
    struct Case
    {
        int index;
        int chapter;
    };
    // Menu indexes have gaps: 4 leads to chapter 5, but 5 has no chapter and gives 1, as do -1 and
    // 29 beyond either end.
    const Case cases[] = {{0, 1},   {4, 5},   {6, 6},   {7, 7},   {9, 8},   {10, 9},  {12, 10},
                          {13, 11}, {14, 12}, {16, 13}, {18, 14}, {20, 15}, {22, 16}, {24, 17},
                          {25, 18}, {26, 19}, {28, 20}, {5, 1},   {27, 1},  {-1, 1},  {29, 1}};
    for (const Case &c : cases)
        EXPECT_EQ(ReadMeChapters::chapterOfMenuItem(c.index), c.chapter) << c.index;
}

TEST(ReleaseHistoryTest, SeventyThreeLinesInTheirGroups)
{
    const QStringList lines = ReleaseHistory::lines();
    // An assertion, because at() below must not be called with an index outside the list.
    ASSERT_EQ(lines.size(), 73);
    EXPECT_EQ(lines.at(0), u"A = Addition      B = Bug fixed      C = Change      R = Removal"_s);
    EXPECT_EQ(lines.at(2), u"ZRL Scorvane 2.0 released 2001-10-24"_s);
    EXPECT_EQ(lines.at(54), u"ZRL Scorvane 1.7.1 released 2001-04-09"_s);
    EXPECT_EQ(lines.at(72), u"ZRL Scorvane 1.0 released 1998-05-01"_s);

    auto count = [&lines](const QString &prefix) {
        return std::count_if(lines.begin(), lines.end(), [&](const QString &l) { return l.startsWith(prefix); });
    };
    // The blank after 2.0 keeps entries of a longer version number, such as 2.0.1, out of the
    // count.
    EXPECT_EQ(count(u"A. 2.0 "_s), 24);
    EXPECT_EQ(count(u"C. 2.0 "_s), 14);
    EXPECT_EQ(count(u"R. 2.0 "_s), 3);
    EXPECT_EQ(count(u"B. 2.0 "_s), 3);
    EXPECT_EQ(count(u"          "_s), 2); // continuation lines of two bug fixes
    EXPECT_EQ(count(u"ZRL Scorvane "_s), 11);
    EXPECT_EQ(lines.count(u" "_s), 15);
    // The groups follow one another, each closed by a line of one blank.
    for (int i : {1, 3, 28, 43, 47, 53})
        EXPECT_EQ(lines.at(i), u" "_s) << i;
}

} // namespace
} // namespace scv
