/*
 * Holds the list of infractions with the penalty suggested for each at a given enforcement level,
 * and converts penalties to and from the short text kept on file. One constant table serves both
 * the list of rows and the search for a suggestion. The text side works from a small table of
 * words: writing joins a word and a two-digit round, reading takes the two apart again. Nothing
 * here keeps state apart from the row list, which is built once.
 */
#include "sanctioning/Infractions.h"

#include <algorithm>
#include <array>

namespace scv {

namespace {

using K = PenaltyKind;

// Code 0 is shared by the headings and the blank rows; every other code stands in the table once,
// so the first match is the only one.
struct Rule
{
    int code;
    const char *text;
    // By enforcement level: 1-2, 3, 4-5.
    std::array<PenaltyKind, 3> suggestion;
};

// Kept on purpose: the record keeps the row text, never the code, so the
// texts must stay as they are for the reports already filed.
constexpr Rule Rules[] = {
    {0, "DECK PROBLEM:", {K::None, K::None, K::None}},
    {1, "Illegal Main Decklist", {K::Game, K::Match, K::Match}},
    {2, "Illegal Main Deck (Legal Deck List)", {K::Game, K::Game, K::Game}},
    {3, "Illegal Main Deck (No Decklist Used)", {K::Game, K::Game, K::Game}},
    {4, "Illegal Sideboard List", {K::Game, K::Game, K::Game}},
    {5, "Illegal Sideboard (Legal List)", {K::Game, K::Game, K::Game}},
    {6, "Illegal Sideboard (No List Used)", {K::Game, K::Game, K::Game}},
    {0, " ", {K::None, K::None, K::None}},
    {0, "PROCEDURAL ERROR:", {K::None, K::None, K::None}},
    {7, "Procedural Error--Minor", {K::Caution, K::Caution, K::Caution}},
    {8, "Procedural Error--Major", {K::Warning, K::Warning, K::Warning}},
    {9, "Procedural Error--Severe", {K::Game, K::Game, K::Game}},
    {10, "Failure to De-Sideboard", {K::Game, K::Game, K::Game}},
    {11, "Misrepresentation", {K::Caution, K::Warning, K::Warning}},
    {26, "Tardiness", {K::Warning, K::Game, K::Game}},
    {27, "Playing the wrong opponent", {K::Warning, K::Warning, K::Warning}},
    {0, " ", {K::None, K::None, K::None}},
    {0, "CARD DRAWING:", {K::None, K::None, K::None}},
    {12, "Drawing Extra Cards", {K::Warning, K::Game, K::Game}},
    {13, "Looking at Extra Cards", {K::Caution, K::Warning, K::Warning}},
    {14, "Improper Drawing at Start of Game", {K::Caution, K::Warning, K::Warning}},
    {15, "Failure to Draw", {K::Caution, K::Warning, K::Warning}},
    {0, " ", {K::None, K::None, K::None}},
    {0, "MARKED CARDS:", {K::None, K::None, K::None}},
    {16, "Marked Cards - No Pattern", {K::Caution, K::Caution, K::Warning}},
    {17, "Marked Cards - Observable Pattern", {K::Game, K::Match, K::Match}},
    {0, " ", {K::None, K::None, K::None}},
    {0, "SLOW PLAY:", {K::None, K::None, K::None}},
    {18, "Playing Slowly", {K::Caution, K::Warning, K::Warning}},
    {19, "Exceeding Pre-Game Time Limit", {K::Caution, K::Caution, K::Warning}},
    {0, " ", {K::None, K::None, K::None}},
    {0, "UNSPORTING CONDUCT:", {K::None, K::None, K::None}},
    {20, "Unsporting Conduct - Minor", {K::Warning, K::Warning, K::Warning}},
    {21, "Unsporting Conduct - Major", {K::Game, K::Match, K::Match}},
    {22, "Unsporting Conduct - Severe", {K::Dq, K::Dq, K::Dq}},
    {0, " ", {K::None, K::None, K::None}},
    {0, "CHEATING:", {K::None, K::None, K::None}},
    {23, "Bribery/Collusion", {K::Dq, K::Dq, K::Dq}},
    {24, "Stalling", {K::Match, K::Match, K::Dq}},
    {25, "Fraud", {K::Dq, K::Dq, K::Dq}},
    {0, " ", {K::None, K::None, K::None}},
    {0, "OTHER:", {K::None, K::None, K::None}},
    {99, "Other - please describe", {K::Warning, K::Warning, K::Warning}},
};

// None has no entry, so a search that runs off the end stands for it in both directions: N/A when
// writing, None when reading.
struct KindName
{
    PenaltyKind kind;
    const char *word;
};
constexpr KindName KindNames[] = {
    {K::Caution, "CAUTION"}, {K::Warning, "WARNING"}, {K::Game, "GAME"}, {K::Match, "MATCH"}, {K::Dq, "DQ"}};

} // namespace

// The list is built on the first call and then kept, so the returned reference stays valid between
// calls.
const std::vector<InfractionRow> &Infractions::rows()
{
    static const std::vector<InfractionRow> list = [] {
        std::vector<InfractionRow> out;
        for (const Rule &rule : Rules)
            out.push_back({rule.code, QString::fromLatin1(rule.text)});
        return out;
    }();
    return list;
}

// The codes do not run in numerical order (26 and 27 follow 11), so a rule is found by searching,
// not by index. For code 24, level 3 gives Match and level 4 gives Dq.
PenaltyKind Infractions::suggested(int code, int enforcementLevel)
{
    if (code == 0)
        return K::None;
    // A level of 0 counts as 1 and a level of 9 as 5.
    const int level = std::clamp(enforcementLevel, 1, 5);
    const int column = level <= 2 ? 0 : (level == 3 ? 1 : 2);
    for (const Rule &rule : Rules) {
        if (rule.code == code)
            return rule.suggestion[std::size_t(column)];
    }
    return K::Warning;
}

QString PenaltyValue::kindWord(PenaltyKind kind)
{
    for (const KindName &name : KindNames) {
        if (name.kind == kind)
            return QString::fromLatin1(name.word);
    }
    return QStringLiteral("N/A");
}

// Two digits is a minimum width filled with zeros, so round 3 is written as 03; round and shown
// rely on finding it in the last two characters.
QString PenaltyValue::stored(PenaltyKind kind, int round)
{
    return kindWord(kind) + QStringLiteral("%1").arg(round, 2, 10, QLatin1Char('0'));
}

std::optional<int> PenaltyValue::round(const QString &stored)
{
    // Tested first because the digit checks below index the characters directly.
    if (stored.size() < 2)
        return std::nullopt;
    const QString digits = stored.right(2);
    if (!digits.at(0).isDigit() || !digits.at(1).isDigit())
        return std::nullopt;
    return digits.toInt();
}

// Going through a number drops the leading zero: WARNING03 is cut to WARNING and gets (3).
QString PenaltyValue::shown(const QString &stored)
{
    const std::optional<int> r = round(stored);
    if (!r)
        return stored;
    return stored.left(stored.size() - 2) + QStringLiteral(" (") + QString::number(*r) + QLatin1Char(')');
}

// The words are tried in table order, so a value holding both GAME and DQ yields Game.
PenaltyKind PenaltyValue::kind(const QString &stored)
{
    for (const KindName &name : KindNames) {
        if (stored.contains(QLatin1String(name.word), Qt::CaseInsensitive))
            return name.kind;
    }
    return K::None;
}

// Looks for this one word whatever else the value holds, so it can be true where kind stops at an
// earlier word.
bool PenaltyValue::isDisqualification(const QString &stored)
{
    return stored.contains(QLatin1String("DQ"), Qt::CaseInsensitive);
}

} // namespace scv
