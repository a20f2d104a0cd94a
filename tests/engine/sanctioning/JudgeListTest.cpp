#include "sanctioning/JudgeList.h"

#include "PenaltyFixture.h"
#include "catalogue/MessageCatalogue.h"

#include <array>
#include <gtest/gtest.h>

namespace scv {
namespace {

using test::memberNumber;

QList<JudgeList::Row> grid(std::initializer_list<std::pair<int, JudgeList::Row>> filled)
{
    QList<JudgeList::Row> rows(JudgeList::GridRows);
    for (const auto &[row, value] : filled)
        rows[row - 1] = value;
    return rows;
}

TEST(JudgeList, ChecksRefuseTheFirstBadRow)
{
    MessageCatalogue catalogue;
    QString bad = memberNumber(8);
    bad[0] = bad.at(0) == u'9' ? u'1' : QChar(bad.at(0).unicode() + 1);
    struct Case
    {
        const char *name;
        QList<JudgeList::Row> rows;
        int row;
        int column;
        int message;
    };
    const Case cases[] = {
        {"valid",
         grid({{1, {memberNumber(1), QStringLiteral("Ada L2")}}, {30, {memberNumber(2), QStringLiteral("Bo")}}}), 0, 0,
         0},
        {"head judge's check digit", grid({{1, {bad, QStringLiteral("Ada")}}, {2, {bad, QStringLiteral("B")}}}), 1, 0,
         1043},
        {"a number without a name",
         grid({{2, {memberNumber(2), QStringLiteral("B")}}, {7, {bad, QStringLiteral("Cy")}}}), 2, 1, 0},
        {"a judge's check digit", grid({{7, {bad, QStringLiteral("Cy")}}}), 7, 0, 1043},
        {"row 30 counts too", grid({{30, {memberNumber(3), QString()}}}), 30, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<JudgeList::Refusal> refusal = JudgeList::checkGrid(c.rows, catalogue);
        if (c.row == 0) {
            EXPECT_FALSE(refusal.has_value());
            continue;
        }
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(refusal->row, c.row);
        EXPECT_EQ(refusal->column, c.column);
        EXPECT_EQ(refusal->message, c.message);
    }
    EXPECT_EQ(JudgeList::checkGrid(grid({{7, {bad, QStringLiteral("Cy")}}}), catalogue)->text,
              QStringLiteral("Invalid PIN ") + bad);
    // A number without a name is told in words: the line, its number, and what to do.
    EXPECT_EQ(JudgeList::checkGrid(grid({{30, {memberNumber(3), QStringLiteral(" ")}}}), catalogue)->text,
              QStringLiteral("Line 30 holds the PIN ") + memberNumber(3) +
                  QStringLiteral(" but no name. Please type the judge's name and level (at least 2 characters) into "
                                 "that line, or delete the PIN."));
    catalogue.setLanguage(MessageCatalogue::Japanese);
    const QString japanese = JudgeList::checkGrid(grid({{4, {QStringLiteral("12345"), QString()}}}), catalogue)->text;
    EXPECT_TRUE(japanese.startsWith(QStringLiteral("4 行目には PIN 12345 があります"))) << japanese.toStdString();
}

TEST(JudgeList, SavesTheHeadJudgeAndTwentyNineLines)
{
    test::PenaltyFixture f(4, 3, 1);
    MessageCatalogue catalogue;
    // Row 1 empty: no head judge; a 5-digit number is completed, a 3-digit one is 0.
    ASSERT_TRUE(JudgeList::saveGrid(f.session,
                                    grid({{2, {memberNumber(2), QStringLiteral("Bo Lind, L1")}},
                                          {3, {QStringLiteral("12345"), QStringLiteral("Cy \"C\" Marr")}},
                                          {4, {QStringLiteral("123"), QStringLiteral("Di")}}}),
                                    catalogue)
                    .ok());
    EXPECT_EQ(f.data().header.headJudgeNumber.toNumber(), 0.0);
    EXPECT_EQ(f.data().header.headJudgeName, QStringLiteral(" "));
    const QStringList lines = f.fileLines(f.data().files.judges);
    ASSERT_EQ(lines.size(), 29);
    EXPECT_EQ(lines[0], memberNumber(2) + QStringLiteral(",\"Bo Lind, L1\""));
    EXPECT_EQ(lines[1], completeMembershipNumber(QStringLiteral("12345")) + QStringLiteral(",\"Cy 'C' Marr\""));
    EXPECT_EQ(lines[2], QStringLiteral("0,\" \""));
    EXPECT_EQ(lines[28], QStringLiteral("0,\" \""));
    // The grid reads back as the window opens it.
    const QList<JudgeList::Row> read =
        JudgeList::gridRows(f.data().header, JudgeList::read(f.data().files.judges, f.context.codec));
    ASSERT_EQ(read.size(), 30);
    EXPECT_EQ(read[1].number, memberNumber(2));
    EXPECT_EQ(read[3].number, QString());

    // The three-judge mark stays; a short head judge name is "To be entered".
    ASSERT_TRUE(
        JudgeList::saveGrid(f.session, grid({{1, {QStringLiteral("33333"), QStringLiteral("Al")}}}), catalogue).ok());
    EXPECT_EQ(f.data().header.headJudgeNumber.toNumber(), 33333.0);
    EXPECT_EQ(f.data().header.headJudgeName, QStringLiteral("To be entered"));
}

// A judge's slot keeps who he is through a correction of his number or of
// his name; both changed, or the slot emptied, it holds someone else (or
// nobody), and the identity a window holds of him finds nobody.
TEST(JudgeList, ACorrectedJudgeIsTheSameJudgeAndAReplacedOneIsNot)
{
    const JudgeList::Row kim{memberNumber(2), QStringLiteral("Kim Judge L2")};
    struct Case
    {
        const char *name;
        JudgeList::Row after;
        bool same;
    };
    const Case cases[] = {
        {"as he was", kim, true},
        {"his number corrected", {memberNumber(9), kim.text}, true},
        {"his name corrected", {kim.number, QStringLiteral("Kim Judge L3")}, true},
        {"his name in other letter case, blanks around", {memberNumber(9), QStringLiteral(" kim judge l2 ")}, true},
        {"someone else", {memberNumber(9), QStringLiteral("Max Other L1")}, false},
        {"removed", {QStringLiteral("0"), QStringLiteral(" ")}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JudgeList::isSameJudge(kim, c.after), c.same);
        JudgeIdentities identities;
        identities.headJudge.value = 7;
        identities.judges[0].value = 8;
        JudgeList::followJudges(identities, kim, c.after);
        JudgeList::followJudges(identities, QList<JudgeList::Row>{kim}, QList<JudgeList::Row>{c.after});
        EXPECT_EQ(identities.headJudge.value, c.same ? 7u : 0u);
        EXPECT_EQ(identities.judges[0].value, c.same ? 8u : 0u);
    }
}

// A judge moved to another row of the judge file (his row emptied, or two
// judges swapped) takes his identity with him: the window holding him finds
// him in his new row. A row whose judge is nowhere any more holds nobody.
TEST(JudgeList, AJudgeMovedToAnotherRowKeepsWhoHeIs)
{
    const JudgeList::Row kim{memberNumber(2), QStringLiteral("Kim Judge L2")};
    const JudgeList::Row lou{memberNumber(3), QStringLiteral("Lou Judge L1")};
    const JudgeList::Row none{QStringLiteral("0"), QStringLiteral(" ")};
    struct Case
    {
        const char *name;
        QList<JudgeList::Row> after;
        std::array<unsigned, 4> identities; // rows 1 to 4 afterwards
    };
    const Case cases[] = {
        {"as they were", {kim, lou, none, none}, {8, 9, 0, 0}},
        {"Kim moved down", {none, lou, none, kim}, {0, 9, 0, 8}},
        {"swapped", {lou, kim, none, none}, {9, 8, 0, 0}},
        {"Kim moved with his number corrected", {none, lou, {memberNumber(9), kim.text}, none}, {0, 9, 8, 0}},
        {"Kim removed, someone else below",
         {none, lou, {memberNumber(9), QStringLiteral("Max Other L1")}, none},
         {0, 9, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        JudgeIdentities identities;
        identities.judges[0].value = 8;
        identities.judges[1].value = 9;
        JudgeList::followJudges(identities, QList<JudgeList::Row>{kim, lou, none, none}, c.after);
        for (std::size_t row = 0; row < 4; ++row)
            EXPECT_EQ(identities.judges[row].value, c.identities[row]) << "row " << row + 1;
    }
}

} // namespace
} // namespace scv
