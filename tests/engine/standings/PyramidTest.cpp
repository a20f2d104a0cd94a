// The pyramid: sources of a data folder, quotas, duplicates across sources,
// the membership numbers it accepts, the target checks, and the source files
// left byte for byte as they were.
#include "standings/Pyramid.h"

#include "catalogue/MessageCatalogue.h"
#include "common/MembershipNumbers.h"
#include "files/TextCodec.h"
#include "support/FinishedTournament.h"
#include "support/TestFolders.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace scv;

namespace {

// The eight-digit membership number of seven digits.
double pin(int seven)
{
    // Zeros are filled in on the left first, so pin(1000) completes 0001000. Without them a short
    // number would not have the seven digits this helper promises.
    return completeMembershipNumber(QString::number(seven).rightJustified(7, QLatin1Char('0'))).toDouble();
}

// Four players who finish in the order added: a round robin of three rounds
// in which the lower number always wins 2-0 (9, 6, 3 and 0 points).
FinishedTournament roundRobin(const QString &name, const QList<FileVariant> &numbers)
{
    // Takes exactly four numbers, one for each player in order of finish. The last name is the
    // first word of the tournament name, so Alpha Open has Ann Alpha, Bo Alpha, Cy Alpha and Di
    // Alpha, and a result line shows which source it came from.
    FinishedTournament t(name, 3);
    const QString first[] = {QStringLiteral("Ann"), QStringLiteral("Bo"), QStringLiteral("Cy"), QStringLiteral("Di")};
    for (int i = 0; i < 4; ++i)
        t.player(first[i], name.section(QLatin1Char(' '), 0, 0), numbers.at(i));
    // The arguments are round, the two players and the games each won. Over the three rounds every
    // pair meets once, so no two players end level and the ranking needs no tiebreaker.
    t.match(1, 1, 2, 2, 0).match(1, 3, 4, 2, 0);
    t.match(2, 1, 3, 2, 0).match(2, 2, 4, 2, 0);
    t.match(3, 1, 4, 2, 0).match(3, 2, 3, 2, 0);
    return t;
}

// Four numbers in a row: pins(1000) covers 1000 to 1003. Tests start their sources 1000 apart so
// that no player is shared unless the test arranges it.
QList<FileVariant> pins(int first)
{
    return {FileVariant::fromNumber(pin(first)), FileVariant::fromNumber(pin(first + 1)),
            FileVariant::fromNumber(pin(first + 2)), FileVariant::fromNumber(pin(first + 3))};
}

// The line expected in the pre-registration file. The display name is first and last name joined,
// so Bo and Alpha give "Bo Alpha" as the fourth field.
QString pregLine(int number, const QString &first, const QString &last, double pinNumber)
{
    return QStringLiteral("%1,\"%2\",\"%3\",\"%2 %3\",\" \",0,%4,0,0,0,\"US\",0,0")
        .arg(number)
        .arg(first, last)
        .arg(QString::number(static_cast<qint64>(pinNumber)));
}

// Gives each test a folder with a target, TRGT, and counts how often the organiser is asked about
// replacing a pre-registration file. Tests add their own sources.
class PyramidTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FinishedTournament target(QStringLiteral("Qualifier"), 3);
        // No round completed: a target that has started is refused.
        target.completed(0);
        ASSERT_TRUE(target.writeTo(folders.dataFolder(), QStringLiteral("TRGT")));
    }

    void write(FinishedTournament t, const QString &code) { ASSERT_TRUE(t.writeTo(folders.dataFolder(), code)); }
    QString file(const QString &name) const { return QDir(folders.dataFolder()).filePath(name); }
    QString preg() const { return file(QStringLiteral("TRGTpreg.dat")); }

    // Calls with the code in lower case although the files are named TRGT, so every test that
    // writes also shows that the case of the code does not matter. Returning false from the
    // callback means No.
    Pyramid::Run make(const QList<Pyramid::Quota> &rows, bool confirm = true, int capacity = PlayerCapacity)
    {
        return Pyramid(folder).make(
            QStringLiteral("trgt"), rows,
            [&] {
                ++questions;
                return confirm;
            },
            capacity);
    }

    // Folder and codec must come before the object built from them, as members are initialised in
    // the order declared.
    TestFolders folders;
    TextCodec codec;
    OtherTournaments folder{folders.dataFolder(), codec};
    // Starts at 0 in each test, since every test gets a fresh fixture, and adds up over all calls
    // of make within one test.
    int questions = 0;
};

TEST_F(PyramidTest, ListsOnlyFinishedSanctionedSwissTournamentsByName)
{
    // Small b on purpose: sorted by character code, beta Cup would follow Gamma. The expected list
    // has it before Gamma, so the order ignores case.
    write(roundRobin(QStringLiteral("beta Cup"), pins(2000)), QStringLiteral("BETA"));
    // The code is written in small letters and must be listed as ALFA.
    write(roundRobin(QStringLiteral("Alpha Open"), pins(1000)), QStringLiteral("alfa"));
    // A tournament that would be listed but for one change.
    struct Case
    {
        const char *code;
        std::function<void(TournamentData &)> change;
    };
    // Each entry alters a single field, so a code that turns up in the list points straight at the
    // condition that let it through. UNFI has 2 of its 3 rounds completed.
    const Case refused[] = {
        {"UNSA", [](TournamentData &d) { d.header.sanctioned = 0; }},
        {"TEAM", [](TournamentData &d) { d.header.teamEvent = 1; }},
        {"SING", [](TournamentData &d) { d.header.singleElimination = true; }},
        {"OWNP", [](TournamentData &d) { d.header.matchPointSystem = 0; }},
        {"NOTB", [](TournamentData &d) { d.header.tiebreakerSystem = 0; }},
        {"UNFI", [](TournamentData &d) { d.roundStatus.roundsCompleted = 2; }},
        {"FM59", [](TournamentData &d) { d.header.formatCode = 59; }},
        {"FM60", [](TournamentData &d) { d.header.formatCode = 60; }},
    };
    for (const Case &c : refused) {
        FinishedTournament t = roundRobin(QStringLiteral("Zed"), pins(3000));
        c.change(t.data);
        write(t, QString::fromLatin1(c.code));
    }
    FinishedTournament tiebreakerPoints = roundRobin(QStringLiteral("Gamma"), pins(4000));
    // System 0 is refused above, while 2 is still a valid source here.
    tiebreakerPoints.data.header.tiebreakerSystem = 2;
    write(tiebreakerPoints, QStringLiteral("GAMA"));

    QStringList listed;
    for (const Pyramid::Source &s : Pyramid(folder).sources())
        listed << s.code + QLatin1Char(' ') + s.name;
    // TRGT from the set-up is in the folder too and must be missing from the list, as none of its
    // rounds is completed.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("ALFA Alpha Open"), QStringLiteral("BETA beta Cup"),
                                   QStringLiteral("GAMA Gamma")}));
}

TEST_F(PyramidTest, QuotasOfDistinctPlayersAreWrittenInOrderAndTheSourcesStayUntouched)
{
    write(roundRobin(QStringLiteral("Alpha Open"), pins(1000)), QStringLiteral("ALFA"));
    write(roundRobin(QStringLiteral("Beta Cup"), pins(2000)), QStringLiteral("BETA"));
    // Not const, because the one file allowed to appear is added to it at the end.
    auto before = folderChecksums(folders.dataFolder());

    // Quotas of 3 and 2 over sources without a common player must give 3 + 2 = 5 records.
    const Pyramid::Run run = make({{QStringLiteral("ALFA"), QStringLiteral("Alpha Open"), 3},
                                   {QStringLiteral("BETA"), QStringLiteral("Beta Cup"), 2}});
    ASSERT_EQ(run.stop, Pyramid::Stop::None);
    EXPECT_FALSE(run.outcome.reduced);
    EXPECT_EQ(questions, 0); // no pre-registration file yet
    // Sources follow in the order of the quotas, players by rank within each, and the numbers run
    // on: Beta starts at 4, not at 1.
    EXPECT_EQ(fileLines(preg()), (QStringList{pregLine(1, QStringLiteral("Ann"), QStringLiteral("Alpha"), pin(1000)),
                                              pregLine(2, QStringLiteral("Bo"), QStringLiteral("Alpha"), pin(1001)),
                                              pregLine(3, QStringLiteral("Cy"), QStringLiteral("Alpha"), pin(1002)),
                                              pregLine(4, QStringLiteral("Ann"), QStringLiteral("Beta"), pin(2000)),
                                              pregLine(5, QStringLiteral("Bo"), QStringLiteral("Beta"), pin(2001))}));
    // The first column carries two things: the tournament name on a source's first line and the
    // number taken from it on the second. Further lines leave it empty, as for Cy Alpha.
    QStringList shown;
    for (const Pyramid::ResultLine &l : run.outcome.lines)
        shown << l.tournament + QLatin1Char('|') + l.player + QLatin1Char('|') + l.points;
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Alpha Open|Ann Alpha|9"), QStringLiteral("3|Bo Alpha|6"),
                                  QStringLiteral("|Cy Alpha|3"), QStringLiteral("Beta Cup|Ann Beta|9"),
                                  QStringLiteral("2|Bo Beta|6")}));

    const auto after = folderChecksums(folders.dataFolder());
    // The new file's checksum is copied over, so the two maps are equal only if nothing else was
    // added, changed or removed.
    before.insert(QStringLiteral("TRGTpreg.dat"), after.value(QStringLiteral("TRGTpreg.dat")));
    EXPECT_EQ(after, before);
}

TEST_F(PyramidTest, APlayerQualifiedByAnEarlierSourceLowersTheLaterSourcesQuota)
{
    write(roundRobin(QStringLiteral("Alpha Open"), pins(1000)), QStringLiteral("ALFA"));
    // Beta's winner gets the number of Alpha's second, so the same player stands in both sources,
    // once as a number and once as text.
    QList<FileVariant> beta = pins(2000);
    beta[0] = FileVariant::fromText(QString::number(static_cast<qint64>(pin(1001)))); // Alpha's second, as text
    write(roundRobin(QStringLiteral("Beta Cup"), beta), QStringLiteral("BETA"));

    const Pyramid::Run run = make({{QStringLiteral("ALFA"), QStringLiteral("Alpha Open"), 3},
                                   {QStringLiteral("BETA"), QStringLiteral("Beta Cup"), 2}});
    ASSERT_EQ(run.stop, Pyramid::Stop::None);
    // Beta's quota of 2 covers its first two ranks. The first is already in through Alpha, and Cy
    // Beta does not move up, so 3 + 1 = 4 records remain.
    EXPECT_TRUE(run.outcome.reduced);
    ASSERT_EQ(run.outcome.records.size(), 4);
    EXPECT_EQ(run.outcome.records[3].displayName, QStringLiteral("Bo Beta"));
    // The player left out uses up no number.
    EXPECT_EQ(run.outcome.records[3].number, 4);
    EXPECT_EQ(fileLines(preg()).size(), 4);
}

TEST_F(PyramidTest, OnlyUsableMembershipNumbersQualifyAndShortOnesAreCompleted)
{
    // Ranked 1 to 4: a placeholder, a number below 1000, a wrong check digit, a five-digit number.
    const QString wrongCheck = QString::number(static_cast<qint64>(pin(1234567)) + 1);
    // With a quota of 1, the three unusable numbers in front must be passed over without using the
    // place, or Di in fourth would never be reached.
    write(roundRobin(QStringLiteral("Alpha Open"),
                     {FileVariant::fromText(QStringLiteral("JOE001")), FileVariant::fromNumber(999),
                      FileVariant::fromText(wrongCheck), FileVariant::fromNumber(12345)}),
          QStringLiteral("ALFA"));
    FinishedTournament beta = roundRobin(QStringLiteral("Beta Cup"), pins(2000));
    // Players are counted from 1 here: entry 1 is Ann, 2 is Bo and 3 is Cy.
    beta.data.players[1].status = PlayerStatus::Disqualified;
    beta.data.players[2].status = PlayerStatus::Deleted;
    beta.data.players[3].status = 2; // dropped after round 2: still qualifies
    write(beta, QStringLiteral("BETA"));

    const Pyramid::Run run = make({{QStringLiteral("ALFA"), QStringLiteral("Alpha Open"), 1},
                                   {QStringLiteral("BETA"), QStringLiteral("Beta Cup"), 1}});
    ASSERT_EQ(run.stop, Pyramid::Stop::None);
    // Players who cannot qualify do not lower a quota; each source still filled its one place.
    EXPECT_FALSE(run.outcome.reduced);
    EXPECT_EQ(fileLines(preg()), (QStringList{pregLine(1, QStringLiteral("Di"), QStringLiteral("Alpha"), pin(12345)),
                                              pregLine(2, QStringLiteral("Cy"), QStringLiteral("Beta"), pin(2002))}));
    // Without the check digit in front, the completed number is 12345 filled up to seven digits.
    EXPECT_EQ(QString::number(static_cast<qint64>(pin(12345))).mid(1), QStringLiteral("0012345"));
}

TEST_F(PyramidTest, AQuotaBeyondTheRankedPlayersWritesThemAllAndSaysSo)
{
    write(roundRobin(QStringLiteral("Alpha Open"), pins(1000)), QStringLiteral("ALFA"));
    write(roundRobin(QStringLiteral("Beta Cup"), pins(2000)), QStringLiteral("BETA"));
    // Alpha has only four ranked players for a quota of 6, so 4 + 1 = 5 records are written.
    const Pyramid::Run run = make({{QStringLiteral("ALFA"), QStringLiteral("Alpha Open"), 6},
                                   {QStringLiteral("BETA"), QStringLiteral("Beta Cup"), 1}});
    ASSERT_EQ(run.stop, Pyramid::Stop::None);
    EXPECT_TRUE(run.outcome.reduced);
    EXPECT_EQ(run.outcome.records.size(), 5);
    // The second line shows how many were taken, 4, and not the 6 asked for.
    EXPECT_EQ(run.outcome.lines[1].tournament, QStringLiteral("4"));
}

TEST_F(PyramidTest, RefusalsLeaveEveryFileAsItWas)
{
    write(roundRobin(QStringLiteral("Alpha Open"), pins(1000)), QStringLiteral("ALFA"));
    write(roundRobin(QStringLiteral("Beta Cup"), pins(2000)), QStringLiteral("BETA"));
    // Used for the calls below that must fail on the target, so the choice of sources itself has
    // to be valid.
    const Pyramid::Quota alpha{QStringLiteral("ALFA"), QStringLiteral("Alpha Open"), 1};
    const Pyramid::Quota beta{QStringLiteral("BETA"), QStringLiteral("Beta Cup"), 1};
    const auto before = folderChecksums(folders.dataFolder());

    // Fewer than two chosen sources, and quotas above the capacity (999 of 998).
    EXPECT_EQ(make({alpha, {beta.code, beta.name, 0}}).failure.messageNumber, 53);
    // The sum of the quotas is what counts, not the players there are: 997 + 2 = 999 is refused
    // although the sources hold eight players together.
    EXPECT_EQ(make({{alpha.code, alpha.name, 997}, {beta.code, beta.name, 2}}).stop, Pyramid::Stop::TooManyPlayers);
    EXPECT_EQ(folderChecksums(folders.dataFolder()), before);
    // Exactly at the limit, 996 + 2 = 998, the file is written.
    EXPECT_EQ(make({{alpha.code, alpha.name, 996}, {beta.code, beta.name, 2}}).stop, Pyramid::Stop::None);
    // Removes what the allowed call wrote, so the folder has no pre-registration file again.
    QFile::remove(preg());

    // Targets: not four letters or digits, missing, open elsewhere, started.
    FinishedTournament started(QStringLiteral("Started"), 3);
    started.completed(1);
    write(started, QStringLiteral("STRT"));
    // The marker belongs to OPEN by its name. It is left empty, as its presence is what counts.
    QFile marker(file(QStringLiteral("OPENact.dat")));
    write(FinishedTournament(QStringLiteral("Open"), 3).completed(0), QStringLiteral("OPEN"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    // A second state is needed, since the targets and the marker have been added since the first.
    const auto withTargets = folderChecksums(folders.dataFolder());
    // TRG is too short and TR-1 has a hyphen. NONE is well formed but not in the folder, a refusal
    // without a message number. The last, in small letters, must still find STRT and its completed
    // round.
    const std::pair<const char *, int> targets[] = {{"TRG", 445}, {"TR-1", 445}, {"NONE", 0}, {"strt", 107}};
    for (const auto &[code, message] : targets) {
        SCOPED_TRACE(code);
        // No callback for replacing a file is given, as a refused target must not get that far.
        const Pyramid::Run run = Pyramid(folder).make(QString::fromLatin1(code), {alpha, beta}, {});
        EXPECT_EQ(run.stop, Pyramid::Stop::TargetRefused);
        EXPECT_EQ(run.failure.messageNumber, message);
    }
    // Marked open while another copy runs: the organiser is asked by the
    // listed name and code; No writes nothing.
    QString asked;
    // Holds the two answers the target check needs: whether another copy of the program runs, and
    // whether to go on with a target marked as open.
    OtherTournaments::TargetQuestions openElsewhere;
    openElsewhere.otherInstanceRunning = [] { return true; };
    openElsewhere.confirmAlreadyOpen = [&asked](const QString &nameAndCode) {
        asked = nameAndCode;
        return false;
    };
    // The capacity is spelled out only because the questions come after it in the argument list.
    const Pyramid::Run declined =
        Pyramid(folder).make(QStringLiteral("open"), {alpha, beta}, {}, PlayerCapacity, openElsewhere);
    EXPECT_EQ(declined.stop, Pyramid::Stop::Declined);
    // Name first, then code, the reverse of the lines in a composite list.
    EXPECT_EQ(asked, QStringLiteral("Open OPEN"));
    EXPECT_EQ(folderChecksums(folders.dataFolder()), withTargets);
}

// A target whose record of a save cut short is damaged takes nothing: the
// organiser is told what is wrong with it, not that a save of the pyramid
// was left half done, and every file stays as it was.
TEST_F(PyramidTest, ATargetWithADamagedSaveRecordIsRefusedAndNamed)
{
    write(roundRobin(QStringLiteral("Alpha Open"), pins(1000)), QStringLiteral("ALFA"));
    write(roundRobin(QStringLiteral("Beta Cup"), pins(2000)), QStringLiteral("BETA"));
    // Any content that is not a valid record will do; the name ties it to TRGT.
    QFile record(file(QStringLiteral("TRGTunit.dat")));
    ASSERT_TRUE(record.open(QIODevice::WriteOnly));
    record.write("not a record\r\n");
    record.close();
    const auto before = folderChecksums(folders.dataFolder());
    const Pyramid::Run run = make({{QStringLiteral("ALFA"), QStringLiteral("Alpha Open"), 2},
                                   {QStringLiteral("BETA"), QStringLiteral("Beta Cup"), 2}});
    EXPECT_EQ(run.stop, Pyramid::Stop::TargetRefused);
    // 0 means that no numbered message fits, so the text has to be built from the failure itself.
    EXPECT_EQ(OtherTournaments::targetRefusalNumber(run.failure), 0);
    const MessageCatalogue catalogue;
    const QString told = OtherTournaments::targetRefusalText(run.failure, catalogue);
    // The text must say that nothing was written and name the damaged file after the colon, so the
    // organiser knows which one is meant.
    EXPECT_TRUE(told.startsWith(QStringLiteral("Nothing has been written. A save of that tournament was cut short, "
                                               "and its record cannot be used:\rTRGTunit.dat: ")))
        << qPrintable(told);
    EXPECT_FALSE(told.contains(QStringLiteral("made whole"))) << qPrintable(told);
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(folderChecksums(folders.dataFolder()), before);
}

TEST_F(PyramidTest, AnOpenMarkerCountsOnlyWhileAnotherCopyRuns)
{
    write(roundRobin(QStringLiteral("Alpha Open"), pins(1000)), QStringLiteral("ALFA"));
    write(roundRobin(QStringLiteral("Beta Cup"), pins(2000)), QStringLiteral("BETA"));
    // Replaces the target of the set-up under the same code; the marker then belongs to it.
    write(FinishedTournament(QStringLiteral("Target"), 3).completed(0), QStringLiteral("TRGT"));
    QFile marker(file(QStringLiteral("TRGTact.dat")));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    const QList<Pyramid::Quota> rows{{QStringLiteral("ALFA"), QStringLiteral("Alpha Open"), 1},
                                     {QStringLiteral("BETA"), QStringLiteral("Beta Cup"), 1}};
    // One situation with the outcome expected of it, including how often the organiser is asked.
    struct Case
    {
        const char *name;
        bool otherCopy;
        bool yes;
        Pyramid::Stop stop;
        int questions;
    };
    // With no other copy running, a marker is taken as left over and no question is put. The
    // answer No in the first case therefore has no effect.
    const Case cases[] = {{"a leftover marker", false, false, Pyramid::Stop::None, 0},
                          {"open elsewhere, No", true, false, Pyramid::Stop::Declined, 1},
                          {"open elsewhere, Yes", true, true, Pyramid::Stop::None, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without the file, otherwise its presence at the end could stem from the
        // case before.
        QFile::remove(preg());
        int asked = 0;
        OtherTournaments::TargetQuestions openElsewhere;
        openElsewhere.otherInstanceRunning = [&c] { return c.otherCopy; };
        openElsewhere.confirmAlreadyOpen = [&](const QString &) {
            ++asked;
            return c.yes;
        };
        const Pyramid::Run run = Pyramid(folder).make(QStringLiteral("trgt"), rows, {}, PlayerCapacity, openElsewhere);
        EXPECT_EQ(run.stop, c.stop);
        EXPECT_EQ(asked, c.questions);
        // Ties the outcome to the disk: the file is there exactly when the run was not stopped.
        EXPECT_EQ(QFile::exists(preg()), c.stop == Pyramid::Stop::None);
    }
}

TEST_F(PyramidTest, AnExistingPreRegistrationFileIsReplacedOnlyAfterOk)
{
    write(roundRobin(QStringLiteral("Alpha Open"), pins(1000)), QStringLiteral("ALFA"));
    write(roundRobin(QStringLiteral("Beta Cup"), pins(2000)), QStringLiteral("BETA"));
    const QList<Pyramid::Quota> rows{{QStringLiteral("ALFA"), QStringLiteral("Alpha Open"), 1},
                                     {QStringLiteral("BETA"), QStringLiteral("Beta Cup"), 1}};
    // An empty file is replaced without a question.
    QFile empty(preg());
    // Opening for writing and closing at once creates the file with no bytes in it.
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    EXPECT_EQ(make(rows).stop, Pyramid::Stop::None);
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(fileLines(preg()).size(), 2);

    // Kept to show that a No leaves the earlier lines as they were.
    const QStringList old = fileLines(preg());
    // The order is swapped and Alpha's quota raised to 2, so a file written in spite of the No
    // would differ from the old one in both order and length.
    EXPECT_EQ(make({rows[1], {rows[0].code, rows[0].name, 2}}, false).stop, Pyramid::Stop::Declined);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(fileLines(preg()), old);
    EXPECT_EQ(make({rows[1], {rows[0].code, rows[0].name, 2}}, true).stop, Pyramid::Stop::None);
    // 1 from Beta and 2 from Alpha: the old two lines are replaced, not added to.
    EXPECT_EQ(fileLines(preg()).size(), 3);
}

} // namespace

// Sources chosen from a list taken earlier, one of which another window
// removed (Clean-up deletes its files) or changed so that it is no longer a
// finished tournament: Make File names it and writes nothing, even with
// enough sources left to qualify from. Before, it qualified from the others
// alone.
TEST_F(PyramidTest, AChosenSourceGoneFromTheFolderIsNamedAndNothingWritten)
{
    // What the other window does between the choice of the sources and the making of the file.
    struct Case
    {
        const char *name;
        std::function<void()> beside;
    };
    const Case cases[] = {
        {"files removed",
         [this] {
             QDir dir(folders.dataFolder());
             // The pattern takes all files of the tournament, since each one's name starts with
             // the code.
             for (const QString &name : dir.entryList({QStringLiteral("BETA*")}, QDir::Files))
                 ASSERT_TRUE(dir.remove(name));
         }},
        {"no longer finished",
         [this] {
             FinishedTournament changed = roundRobin(QStringLiteral("Beta Cup"), pins(2000));
             // 2 of 3 rounds completed, so the files are still there but the tournament no longer
             // counts as a source.
             changed.data.roundStatus.roundsCompleted = 2;
             write(changed, QStringLiteral("BETA"));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(preg());
        // All three are written anew in each turn, because the case before removed or changed
        // BETA.
        write(roundRobin(QStringLiteral("Alpha Open"), pins(1000)), QStringLiteral("ALFA"));
        write(roundRobin(QStringLiteral("Beta Cup"), pins(2000)), QStringLiteral("BETA"));
        write(roundRobin(QStringLiteral("Gamma Cup"), pins(3000)), QStringLiteral("GAMA"));
        // Shows that BETA was a valid source when chosen, so the later stop is due to the change
        // alone.
        ASSERT_EQ(Pyramid(folder).sources().size(), 3);
        // Three sources, so that two remain without BETA. That is enough for a pyramid, and a stop
        // for too few sources cannot be mistaken for the one tested.
        const QList<Pyramid::Quota> rows = {{QStringLiteral("ALFA"), QStringLiteral("Alpha Open"), 2},
                                            {QStringLiteral("BETA"), QStringLiteral("Beta Cup"), 2},
                                            {QStringLiteral("GAMA"), QStringLiteral("Gamma Cup"), 2}};
        c.beside();
        // Taken after the change, so the comparison covers only what make does.
        const auto before = folderChecksums(folders.dataFolder());

        const Pyramid::Run run = make(rows);
        EXPECT_EQ(run.stop, Pyramid::Stop::SourcesGone);
        // Only the source that is gone is named, by name and code; Alpha and Gamma are not
        // mentioned.
        EXPECT_EQ(run.failure.detail, QStringLiteral("Beta Cup (BETA)"));
        EXPECT_TRUE(run.outcome.records.isEmpty());
        EXPECT_FALSE(QFile::exists(preg()));
        EXPECT_EQ(folderChecksums(folders.dataFolder()), before);
    }
}
