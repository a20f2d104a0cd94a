// The penalty printouts and the judge signature list as golden text: the
// tournament below is written to disk, loaded as tournament-dump loads it and
// printed through its --print names; tests/data/sanctioning/printouts holds
// the pages expected (a form feed line between pages). Run with SCV_REGENERATE_GOLDEN=1 to write them
// afresh.

#include "PenaltyFixture.h"
#include "catalogue/MessageCatalogue.h"
#include "sanctioning/JudgeList.h"
#include "support/GoldenFiles.h"
#include "tools/PrintOption.h"

#include <gtest/gtest.h>

namespace scv {
namespace {

const QString Bo = QStringLiteral("41006850 Bo Lind L1");
const QString Ada = QStringLiteral("12345678 Ada Quill L2");

// Eight players in round 4 of 5, written to disk. Player 1's name fills 28 characters,
// player 3 dropped, player 4 disqualified; player 2's comments have 70 and
// 71 characters; judge Ada appears in two letter cases; slot 4 is free;
// player 5's twelve long penalties fill more than a page.
Status writePenaltyTournament(test::PenaltyFixture &f)
{
    TournamentData &d = f.data();
    d.players[1].displayName = QStringLiteral("Bartholomew Quincy-Featherst");
    d.players[2].displayName = QStringLiteral("Ada Quist");
    d.players[3].displayName = QStringLiteral("Cleo Hart");
    d.players[3].status = 2;
    d.players[4].displayName = QStringLiteral("Dirk Vance");
    d.players[4].status = PlayerStatus::Disqualified;
    const QString seventy = QStringLiteral("Arrived after the start of the round; the judge gave the penalty ok.");
    auto add = [&](int player, const char *value, const char *infraction, const QString &judge,
                   const QString &comment) {
        d.penalties.append({player, QString::fromLatin1(value), QString::fromLatin1(infraction), judge, comment});
    };
    add(2, "WARNING05", "Tardiness", Bo, seventy + QStringLiteral("!!"));
    add(2, "WARNING02", "Tardiness", Bo, seventy + QStringLiteral("!!!"));
    add(2, "CAUTION01", "Failure to Draw", Ada, QString());
    add(0, "GAME01", "Fraud", Ada, QStringLiteral("freed"));
    add(1, "GAME03", "Drawing Extra Cards", QStringLiteral("12345678 ada quill l2"), QStringLiteral("x"));
    add(3, "MATCH02", "Stalling", Bo, QStringLiteral("dropped later"));
    add(4, "DQ03", "Fraud", Ada, QStringLiteral("marked cards"));
    const char *infractions[] = {"Playing Slowly", "Marked Cards - No Pattern", "Looking at Extra Cards",
                                 "Procedural Error--Major"};
    for (int n = 1; n <= 12; ++n)
        add(5, n % 2 ? "WARNING04" : "CAUTION03", infractions[n % 4], n % 3 ? Bo : Ada,
            QStringLiteral("Penalty %1 of a long evening, with a comment that runs past seventy characters.").arg(n));
    for (int player = 6; player <= 8; ++player)
        for (int n = 1; n <= 4; ++n)
            add(player, "GAME04", infractions[(player + n) % 4], n % 2 ? Ada : Bo, QStringLiteral("short"));

    d.header.name = QStringLiteral("Penalty Open");
    // 29 judges but rows 3 and 10 (no number, or one of 3 digits): two pages of signatures.
    QList<JudgeList::Row> judges;
    for (int row = 2; row <= 30; ++row) {
        const QString number =
            row == 3 ? QStringLiteral("0") : (row == 10 ? QStringLiteral("123") : test::memberNumber(100 + row));
        judges.append({number, QStringLiteral("Judge %1, L%2").arg(row).arg(row % 3)});
    }
    if (!JudgeList::write(f.session.files(), d.files.judges, judges, f.context.codec))
        return Status::fail(0, QStringLiteral("judges not written"));
    TournamentSession &s = f.session;
    if (!s.saveHeader() || !s.saveRoundStatus() || !s.savePlayers() || !s.saveMatchTables() || !s.saveSchedules() ||
        !s.savePenalties())
        return Status::fail(0, QStringLiteral("fixture not written"));
    return Status::success();
}

struct Printed
{
    int code = 0;
    QString out;
    QString err;
};

Printed print(const test::PenaltyFixture &f, const QString &name, int player = 0)
{
    tools::PrintArguments arguments;
    arguments.dataFolder = f.folders.dataFolder();
    arguments.code = QStringLiteral("PENS");
    arguments.player = player;
    arguments.now = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
    Printed printed;
    QTextStream out(&printed.out);
    QTextStream err(&printed.err);
    printed.code = tools::runPrint(name, arguments, out, err);
    out.flush();
    err.flush();
    return printed;
}

TEST(SanctioningPrintouts, PagesMatchTheGoldenText)
{
    test::PenaltyFixture f(8, 5, 4);
    const Status written = writePenaltyTournament(f);
    ASSERT_TRUE(written.ok()) << written.failure().detail.toStdString();

    QMap<QString, QByteArray> files;
    auto add = [&](const QString &name, int player) {
        const Printed printed = print(f, name, player);
        EXPECT_EQ(printed.code, 0) << printed.err.toStdString();
        files.insert(name + (player ? QStringLiteral("-%1").arg(player) : QString()) + QStringLiteral(".txt"),
                     printed.out.toUtf8());
    };
    for (const char *name : {"penalties", "penalties-active", "penalties-by-judge"})
        add(QString::fromLatin1(name), 0);
    add(QStringLiteral("penalty-list"), 2);
    add(QStringLiteral("penalty-list"), 5);
    add(QStringLiteral("penalty-list"), 8);
    add(QStringLiteral("judge-signatures"), 0);
    golden::expectFolder(testDataFolder() + QStringLiteral("/sanctioning/printouts"), files);
}

TEST(PenaltyPrintouts, NothingWithoutPenaltiesAndAPlayerForTheList)
{
    test::PenaltyFixture f(4, 3, 1);
    TournamentSession &s = f.session;
    ASSERT_TRUE(s.saveHeader() && s.saveRoundStatus() && s.savePlayers() && s.saveMatchTables() && s.saveSchedules());
    const Printed none = print(f, QStringLiteral("penalties"));
    EXPECT_EQ(none.code, 0);
    EXPECT_TRUE(none.out.isEmpty());
    EXPECT_EQ(print(f, QStringLiteral("penalty-list")).code, 1);
    EXPECT_EQ(print(f, QStringLiteral("no-such-printout")).code, 2);
}

} // namespace
} // namespace scv
