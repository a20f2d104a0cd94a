// The printouts of the sanctioning subsystem for --print: the penalty
// register by player (and by judge), one player's penalty list and the judge
// signature list, made from the tournament as it is on disk.

#include "PrintOption.h"
#include "catalogue/MessageCatalogue.h"
#include "files/TournamentFiles.h"
#include "sanctioning/JudgeList.h"
#include "sanctioning/PenaltyPrintouts.h"
#include "sanctioning/PenaltyRegister.h"
#include "session/ProgramContext.h"

#include <QLocale>

namespace scv::tools {

namespace {

using Pages = Result<QList<QStringList>>;

// The loaded tournament, its catalogue and the heads' texts.
struct Sanctioned
{
    TournamentData data;
    MessageCatalogue catalogue;
    PenaltyPrintouts::Settings settings;
};

// Common first step of the three printouts. A failed read is passed on as it is, so callers test
// the result before using it.
Result<Sanctioned> load(const PrintArguments &arguments)
{
    Result<TournamentData> loaded = readTournament(arguments);
    if (!loaded)
        return loaded.failure();
    Sanctioned in;
    in.data = std::move(loaded).value();
    // The data must be in place first, because the language in its header takes part in the
    // choice.
    speakPrintLanguage(in.catalogue, arguments, in.data.header.language);
    // A valid time in the arguments replaces the system clock, so the heads can be the same from
    // one print to the next.
    const QDateTime now = arguments.now.isValid() ? arguments.now : QDateTime::currentDateTime();
    // No leading zeros: 2 May 2026 becomes 5/2/2026.
    const QString date = now.date().toString(QStringLiteral("M/d/yyyy"));
    in.settings.pageHeaderText =
        ProgramContext().versionText + QStringLiteral("  ") + in.data.header.name + QLatin1Char(' ') + date;
    // The C locale keeps AM and PM in English whatever the system's language: 14:05:09 becomes
    // 2:05:09 PM.
    in.settings.dateTimeText =
        date + QLatin1Char(' ') + QLocale::c().toString(now.time(), QStringLiteral("h:mm:ss AP"));
    in.settings.linesPerPage = arguments.linesPerPage;
    return in;
}

Pages allPenalties(const PrintArguments &arguments, bool activeOnly, bool byJudge)
{
    const Result<Sanctioned> in = load(arguments);
    if (!in)
        return in.failure();
    return PenaltyPrintouts(in->data, in->catalogue).allPenalties(activeOnly, byJudge, in->settings);
}

Pages penaltyList(const PrintArguments &arguments)
{
    const Result<Sanctioned> in = load(arguments);
    if (!in)
        return in.failure();
    const int player = arguments.player;
    // Players count from 1, and the upper limit is known only after loading. With 8 enrolled, 1 to
    // 8 pass and 0 or 9 fail.
    if (player < 1 || player > in->data.playerCount())
        return Pages::fail(0, QStringLiteral("penalty-list needs --player N of an enrolled player"));
    // The list as the penalty window shows it after the player was selected.
    std::vector<PenaltyListRow> rows = PenaltyRegister::playerList(in->data, player);
    // A player without penalties still gets a list of one row, which carries a catalogue text in
    // place of a penalty.
    if (rows.empty())
        rows.push_back({in->catalogue.message(631), 0});
    return PenaltyPrintouts(in->data, in->catalogue).penaltyList(rows, player, in->settings);
}

// The judges come from their own file, named by the loaded data and read here with the codec of
// the arguments. Only the page head and the page length of the settings are used, not the date and
// time text.
Pages judgeSignatures(const PrintArguments &arguments)
{
    const Result<Sanctioned> in = load(arguments);
    if (!in)
        return in.failure();
    // The grid as the judges window opens it.
    const QList<JudgeList::Row> rows =
        JudgeList::gridRows(in->data.header, JudgeList::read(in->data.files.judges, arguments.codec));
    return JudgeList::signaturePages(rows, in->catalogue, in->settings.pageHeaderText, in->settings.linesPerPage);
}

} // namespace

// The first three entries share one function and differ in its two flags, active only and by
// judge, in that order. The other two functions already take just the print arguments, so they are
// entered without a wrapper. Building the list loads no tournament; that happens when an entry is
// called.
QList<PrintEntry> sanctioningPrintEntries()
{
    return {
        {QStringLiteral("penalties"), QStringLiteral("every penalty by player (Penalties, Print All)"),
         [](const PrintArguments &a) { return allPenalties(a, false, false); }},
        {QStringLiteral("penalties-active"), QStringLiteral("the penalties of active players, by player"),
         [](const PrintArguments &a) { return allPenalties(a, true, false); }},
        {QStringLiteral("penalties-by-judge"), QStringLiteral("every penalty by player, then by judge"),
         [](const PrintArguments &a) { return allPenalties(a, false, true); }},
        {QStringLiteral("penalty-list"), QStringLiteral("--player N: that player's penalties (Print List)"),
         penaltyList},
        {QStringLiteral("judge-signatures"), QStringLiteral("the judge signature list (Judges, Print)"),
         judgeSignatures},
    };
}

} // namespace scv::tools
