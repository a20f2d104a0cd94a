// What following the saves costs: the whole program on a tournament of 998
// players and 21 rounds (20 played, the last paired without results), a
// player saved in the players window, a result entered in Results Entry, a
// player dropped in the players window (his opponent wins), the round paired
// anew by F7 and the pairing window's Pair, the tournament's name saved in
// Setup, a penalty entered in the penalty window and a late entry (on a
// variant of 990 players whose 20 rounds are all completed, the 21st not yet
// paired), each with its own window alone and then beside the views the
// organiser keeps open while a round is played (twelve windows in all),
// every one of which shows the change once the action returns. The two runs
// of an action side by side give what the views add to it.
//
// The action is one Enter, a function of its own so that a profiler tells it
// from the setup, the typing and the putting back between two runs:
//   valgrind --tool=callgrind --toggle-collect='*enterOnce*' bench/bench_following --benchmark_filter=...
// and the instructions divided by the iterations.
#include "commands/SpecialEditorAccess.h"
#include "common/MembershipNumbers.h"
#include "files/TournamentFiles.h"
#include "session/TournamentSession.h"
#include "windows/common/ActionApplication.h"
#include "windows/listings/ListingProgram.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using scv::test::ListingProgram;

const QString Code = QStringLiteral("LIST");
constexpr int Rounds = 21;
constexpr int LatePlayers = 990;
const QString HeadJudge = QStringLiteral("Hanna Head L2");

// The tournament of `players` players; rounds 1 to 20 completed (table t's
// first seat won 2-0) and round 21 paired without a result when
// lastRoundPaired, not paired otherwise.
void writeTournamentOf(const QString &folder, int playerCount, bool lastRoundPaired)
{
    using namespace scv;
    TournamentData d;
    d.dataFolder = folder;
    d.tournamentCode = Code;
    d.files = TournamentFiles::fileNames(folder, Code);
    TournamentHeader &h = d.header;
    h.name = QStringLiteral("Following Open");
    h.rounds = Rounds;
    h.maxRounds = Rounds;
    h.matchPointSystem = 1;
    h.tiebreakerSystem = 1;
    h.sanctioned = 1;
    // The point values Setup gives a sanctioned tournament.
    h.gameWinPoints = 0;
    h.gameDrawPoints = 0;
    h.byePoints = 3;
    h.formatCode = 5;
    h.sanctioningNumber = QStringLiteral("01-02-00345");
    h.eventDate = QStringLiteral("12/14/26");
    h.address1 = QStringLiteral("Torget 1");
    h.city = QStringLiteral("Bergen");
    h.country = QStringLiteral("NO");
    h.organizerNumber = FileVariant::fromNumber(12345678);
    h.organizerName = QStringLiteral("Olav Organiser");
    h.headJudgeNumber = FileVariant::fromNumber(completeMembershipNumber(QStringLiteral("3000001")).toDouble());
    h.headJudgeName = HeadJudge;
    const int played = lastRoundPaired ? Rounds : Rounds - 1;
    d.roundStatus.roundFileCode = Code;
    d.roundStatus.maxPlayers = PlayerCapacity;
    d.roundStatus.currentRound = played;
    d.roundStatus.roundsCompleted = Rounds - 1;
    d.roundStatus.resultsRound = Rounds - 1;
    d.players.resize(playerCount);
    for (int p = 1; p <= playerCount; ++p) {
        PlayerRecord &player = d.players[p];
        player.firstName = QStringLiteral("First%1").arg(p);
        player.lastName = QStringLiteral("Last%1").arg(p);
        player.displayName = QStringLiteral("Last%1, First%1").arg(p);
        player.membershipNumber =
            FileVariant::fromNumber(completeMembershipNumber(QString::number(1000000 + p)).toDouble());
        player.country = QStringLiteral("NO");
    }
    d.matches.reset(TableCapacity, Rounds);
    d.schedule.reset(PlayerCapacity, Rounds);
    for (int r = 1; r <= played; ++r) {
        for (int t = 1; t <= playerCount / 2; ++t) {
            const int a = (2 * t - 1 + 3 * (r - 1)) % playerCount + 1;
            const int b = (2 * t + 3 * (r - 1)) % playerCount + 1;
            d.matches.setValue(r, MatchTable::TableUsed, t, t);
            d.matches.setValue(r, MatchTable::PlayerA, t, a);
            d.matches.setValue(r, MatchTable::PlayerB, t, b);
            d.schedule.setOpponent(r, a, b);
            d.schedule.setOpponent(r, b, a);
            if (r < Rounds) {
                d.matches.setValue(r, MatchTable::GamesWonA, t, 2);
                d.schedule.setMatchPoints(r, a, 3);
            }
        }
    }
    TournamentFiles files{TextCodec()};
    (void)files.saveRoundStatus(d);
    (void)files.saveHeader(d);
    (void)files.savePlayers(d);
    (void)files.saveMatches(d);
    (void)files.saveSchedules(d);
}

// 998 players, rounds 1 to 20 completed (table t's first seat won 2-0), round
// 21 paired and current, no result yet. Sanctioned, its event information
// complete, so that every view opens without a question; its head judge is
// the one a penalty names.
void writeTournament(const QString &folder)
{
    writeTournamentOf(folder, scv::PlayerCapacity, true);
}

// The late entry's variant: 990 players (room for the newcomer), rounds 1 to
// 20 completed and round 21 not paired.
void writeLateEntryTournament(const QString &folder)
{
    writeTournamentOf(folder, LatePlayers, false);
}

// The windows beside the acting one, as the organiser keeps them open while
// a round is played: the Special Editor first (it closes the views as it
// opens), then the players window, Results Entry, the standings, the
// pairings by player of the round (hidden behind the pairings by table,
// which the program keeps loaded), the pairings by table, the player list,
// the master list, the tournament report, the Player Data window, the
// penalty window and the progress report.
struct View
{
    const char *item;
    const char *form;
    bool picksRound = false;
};
const View Views[] = {
    {"mnu_dpe", "premier"},          {"mnu_pln", "frmSpillere"},      {"kamp_res", "frmResult"},
    {"mnu_stilling", "frmStilling"}, {"vis_program2", "frmM2", true}, {"vis_program1", "frmM1", true},
    {"vis_spillere", "vis_sp"},      {"vis_master", "frmMaster"},     {"vis_zrlrapport", "frmZRLreport"},
    {"mnu_search", "search"},        {"mnu_warn", "frmWarn"},         {"mnu_progrep", "frmProgReport"}};

void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

void grantSpecialEditor(ListingProgram &program)
{
    const QString code = QStringLiteral("K7Q2M9X4");
    QSettings ini(scv::SpecialEditorAccess::settingsFile(program.folders.programFolder()), QSettings::IniFormat);
    ini.setValue(QStringLiteral("access/code_sha256"), QString::fromLatin1(scv::SpecialEditorAccess::digestOf(code)));
    ini.sync();
    program.prompter.expectInput(1329, code).expect(910);
    program.run("mnu_pw");
    settle();
}

// Opens the window of view; false when it does not open.
bool open(ListingProgram &program, const View &view)
{
    if (qstrcmp(view.form, "premier") == 0)
        grantSpecialEditor(program);
    program.run(view.item);
    settle();
    if (view.picksRound) {
        QWidget *picker = program.child(QStringLiteral("frmWR"));
        if (picker == nullptr)
            return false;
        QTest::mouseClick(picker->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        settle();
    }
    return program.child(QString::fromLatin1(view.form)) != nullptr;
}

// The program with the acting window open (none: the action is a command of
// the main window's, or opens its own), alone or beside the views.
std::unique_ptr<ListingProgram> programWith(const char *acting, bool besideTheViews, benchmark::State &state,
                                            void (*write)(const QString &) = writeTournament)
{
    auto program = std::make_unique<ListingProgram>(QString(), write);
    if (!program->isOpen()) {
        state.SkipWithError(qPrintable(QStringLiteral("not opened: ") + program->problems()));
        return nullptr;
    }
    program->prompter.reset();
    for (const View &view : Views) {
        const bool wanted = besideTheViews || (acting != nullptr && qstrcmp(view.form, acting) == 0);
        if (wanted && !open(*program, view)) {
            state.SkipWithError(qPrintable(
                QStringLiteral("%1 did not open: %2").arg(QString::fromLatin1(view.form), program->problems())));
            return nullptr;
        }
    }
    if (!program->prompter.verify()) {
        state.SkipWithError(qPrintable(program->problems()));
        return nullptr;
    }
    return program;
}

template <typename T> T *childOf(ListingProgram &program, const char *form, const char *name)
{
    QWidget *window = program.child(QString::fromLatin1(form));
    return window != nullptr ? window->findChild<T *>(QString::fromLatin1(name)) : nullptr;
}

void typeInto(QLineEdit *box, const QString &text)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

// The action measured: Enter in the box, and what the window system does
// with what it left (layouts, painting).
[[gnu::noinline]] void enterOnce(QLineEdit *box)
{
    QTest::keyClick(box, Qt::Key_Return);
    settle();
}

// The same for a button: Enter on it as the focused button takes it.
[[gnu::noinline]] void enterOnceOn(QPushButton *button)
{
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    settle();
}

// Opens Setup, which closes as it saves; false when it does not open.
bool openSetup(ListingProgram &program)
{
    program.run("mnu_su");
    settle();
    return program.child(QStringLiteral("frmSetup")) != nullptr;
}

// Change enrolled: player 3's first name typed over, then Enter.
void playerSaved(benchmark::State &state, bool besideTheViews)
{
    auto program = programWith("frmSpillere", besideTheViews, state);
    if (!program)
        return;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QWidget *players = program->child(QStringLiteral("frmSpillere"));
        auto *change = players->findChild<QRadioButton *>(QStringLiteral("Option1"));
        QTest::mouseClick(change, Qt::LeftButton, {}, QPoint(4, change->height() / 2));
        typeInto(players->findChild<QLineEdit *>(QStringLiteral("Text1")), QStringLiteral("3"));
        const QString name = QStringLiteral("Ivan%1").arg(++run);
        auto *first = players->findChild<QLineEdit *>(QStringLiteral("Text2"));
        typeInto(first, name);
        settle();
        state.ResumeTiming();
        enterOnce(first);
        state.PauseTiming();
        if (program->session().data().players[3].firstName != name || !program->prompter.verify()) {
            state.SkipWithError(qPrintable(QStringLiteral("player 3 not saved: ") + program->problems()));
            break;
        }
        state.ResumeTiming();
    }
}

// Table 17's result typed, then Enter; put back untouched between two runs,
// with the round's first result still to come when firstOfTheRound.
void resultEntered(benchmark::State &state, bool besideTheViews, bool firstOfTheRound)
{
    using namespace scv;
    auto program = programWith("frmResult", besideTheViews, state);
    if (!program)
        return;
    constexpr int Table = 17;
    const auto putBack = [&program, firstOfTheRound] {
        program->main().runAction([&program, firstOfTheRound] {
            TournamentSession &session = program->session();
            TournamentData &d = session.mutableData();
            for (int item : {MatchTable::GamesWonA, MatchTable::GamesWonB, MatchTable::GamesDrawn})
                d.matches.setValue(Rounds, item, Table, 0);
            for (int item : {MatchTable::PlayerA, MatchTable::PlayerB})
                d.schedule.setMatchPoints(Rounds, d.matches.value(Rounds, item, Table), 0);
            if (firstOfTheRound)
                d.roundStatus.resultsRound = Rounds - 1;
            (void)session.saveMatchTables();
            (void)session.saveSchedules();
            (void)session.saveRoundStatus();
        });
        settle();
    };
    if (!firstOfTheRound) {
        // Another table's result makes the next ones not the round's first.
        auto *table = childOf<QLineEdit>(*program, "frmResult", "Text2");
        typeInto(table, QStringLiteral("5"));
        typeInto(childOf<QLineEdit>(*program, "frmResult", "Text3"), QStringLiteral("2"));
        typeInto(childOf<QLineEdit>(*program, "frmResult", "Text4"), QStringLiteral("0"));
        QTest::keyClick(table, Qt::Key_Return);
        settle();
    }
    for (auto _ : state) {
        state.PauseTiming();
        putBack();
        auto *table = childOf<QLineEdit>(*program, "frmResult", "Text2");
        typeInto(table, QString::number(Table));
        typeInto(childOf<QLineEdit>(*program, "frmResult", "Text3"), QStringLiteral("2"));
        typeInto(childOf<QLineEdit>(*program, "frmResult", "Text4"), QStringLiteral("1"));
        settle();
        state.ResumeTiming();
        enterOnce(table);
        state.PauseTiming();
        if (!program->session().data().matches.hasResult(Rounds, Table) || !program->prompter.verify()) {
            state.SkipWithError(qPrintable(QStringLiteral("table 17 not entered: ") + program->problems()));
            break;
        }
        state.ResumeTiming();
    }
}

// Drop: player 11, at a table of the round being played, typed, then
// Enter; his opponent wins. Put back untouched between two runs.
void playerDropped(benchmark::State &state, bool besideTheViews)
{
    using namespace scv;
    auto program = programWith("frmSpillere", besideTheViews, state);
    if (!program)
        return;
    constexpr int Player = 11;
    // The records before the drop, written back between two runs.
    const TournamentData before = program->session().data();
    const auto putBack = [&program, &before] {
        program->main().runAction([&program, &before] {
            TournamentSession &session = program->session();
            session.mutableData() = before;
            (void)session.savePlayers();
            (void)session.saveHeader();
            (void)session.saveMatchTables();
            (void)session.saveSchedules();
            (void)session.saveRoundStatus();
        });
        settle();
    };
    program->prompter.answerWhenever(372, scv::Prompter::Answer::Ok).answerWhenever(799, scv::Prompter::Answer::Yes);
    for (auto _ : state) {
        state.PauseTiming();
        putBack();
        QWidget *players = program->child(QStringLiteral("frmSpillere"));
        auto *drop = players->findChild<QRadioButton *>(QStringLiteral("Option2"));
        QTest::mouseClick(drop, Qt::LeftButton, {}, QPoint(4, drop->height() / 2));
        auto *number = players->findChild<QLineEdit *>(QStringLiteral("Text1"));
        typeInto(number, QString::number(Player));
        settle();
        state.ResumeTiming();
        enterOnce(number);
        state.PauseTiming();
        if (program->session().data().players[Player].status != Rounds || !program->prompter.verify()) {
            state.SkipWithError(qPrintable(QStringLiteral("player 11 not dropped: ") + program->problems()));
            break;
        }
        state.ResumeTiming();
    }
}

// F7 on the round being played (no result yet): its pairing deleted, and
// Enter on the pairing window's Pair pairs it anew. Both keys are measured.
[[gnu::noinline]] void enterOnceF7(ListingProgram &program)
{
    QTest::keyClick(&program.main(), Qt::Key_F7);
    settle();
    if (QWidget *pairing = program.child(QStringLiteral("frmRunde")))
        QTest::keyClick(pairing->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::Key_Return);
    settle();
}

void roundPairedAnew(benchmark::State &state, bool besideTheViews)
{
    auto program = programWith(nullptr, besideTheViews, state);
    if (!program)
        return;
    program->prompter.answerWhenever(6, scv::Prompter::Answer::Ok)
        .answerWhenever(12, scv::Prompter::Answer::Ok)
        .answerWhenever(1354, scv::Prompter::Answer::Yes)
        .answerWhenever(825, scv::Prompter::Answer::Ok);
    for (auto _ : state) {
        enterOnceF7(*program);
        state.PauseTiming();
        const scv::RoundStatus &rs = program->session().data().roundStatus;
        if (rs.currentRound != Rounds || program->child(QStringLiteral("frmRunde")) != nullptr ||
            !program->prompter.verify()) {
            state.SkipWithError(qPrintable(QStringLiteral("round 21 not paired anew: ") + program->problems()));
            break;
        }
        state.ResumeTiming();
    }
}

// Setup: the tournament's name typed over, then Enter (Save and exit).
void headerSaved(benchmark::State &state, bool besideTheViews)
{
    auto program = programWith(nullptr, besideTheViews, state);
    if (!program)
        return;
    program->prompter.answerWhenever(272, scv::Prompter::Answer::Ok).answerWhenever(261, scv::Prompter::Answer::Ok);
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!openSetup(*program)) {
            state.SkipWithError(qPrintable(QStringLiteral("Setup did not open: ") + program->problems()));
            break;
        }
        const QString name = QStringLiteral("Following Open %1").arg(++run);
        auto *box = childOf<QLineEdit>(*program, "frmSetup", "Text3");
        typeInto(box, name);
        childOf<QPushButton>(*program, "frmSetup", "Command2")->setFocus();
        settle();
        state.ResumeTiming();
        enterOnce(box);
        state.PauseTiming();
        if (program->session().data().header.name != name || !program->prompter.verify()) {
            state.SkipWithError(qPrintable(QStringLiteral("the name not saved: ") + program->problems()));
            break;
        }
        state.ResumeTiming();
    }
}

// The penalty window: the head judge, player 7 and an infraction picked, a
// comment typed, then Enter on Enter Penalty. The penalties are put back
// between two runs.
void penaltyEntered(benchmark::State &state, bool besideTheViews)
{
    using namespace scv;
    auto program = programWith("frmWarn", besideTheViews, state);
    if (!program)
        return;
    constexpr int Player = 7;
    const NumberedList<PenaltyRecord> before = program->session().data().penalties;
    const auto putBack = [&program, &before] {
        program->main().runAction([&program, &before] {
            TournamentSession &session = program->session();
            session.mutableData().penalties = before;
            (void)session.savePenalties();
        });
        settle();
    };
    const auto pick = [](QListWidget *list, const QString &text) {
        const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchStartsWith);
        if (found.isEmpty())
            return false;
        list->scrollToItem(found.first());
        const QPoint centre = list->visualItemRect(found.first()).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
        return true;
    };
    const QString name = program->session().data().players[Player].displayName;
    for (auto _ : state) {
        state.PauseTiming();
        putBack();
        QWidget *penalties = program->child(QStringLiteral("frmWarn"));
        auto *infractions = penalties->findChild<QListWidget *>(QStringLiteral("List1"));
        if (!pick(penalties->findChild<QListWidget *>(QStringLiteral("List4")), HeadJudge) ||
            !pick(penalties->findChild<QListWidget *>(QStringLiteral("List2")), name) || infractions->count() == 0) {
            state.SkipWithError("the judge, the player or an infraction cannot be picked");
            break;
        }
        (void)pick(infractions, infractions->item(1)->text());
        auto *comment = penalties->findChild<QPlainTextEdit *>(QStringLiteral("Text1"));
        comment->setFocus();
        comment->selectAll();
        QTest::keyClicks(comment, QStringLiteral("Late to the table"));
        settle();
        state.ResumeTiming();
        enterOnceOn(penalties->findChild<QPushButton *>(QStringLiteral("Command1")));
        state.PauseTiming();
        const auto &held = program->session().data().penalties;
        const bool entered = std::any_of(
            held.begin(), held.end(), [](const PenaltyRecord &p) { return !p.isFree() && p.playerNumber == Player; });
        if (!entered || !program->prompter.verify()) {
            state.SkipWithError(qPrintable(QStringLiteral("no penalty on player 7: ") + program->problems()));
            break;
        }
        state.ResumeTiming();
    }
}

// Late entry: Enroll chosen in the players window once the 20 rounds are
// completed, a newcomer typed (no bye for a round played), then Enter. The
// records are put back between two runs.
void lateEntry(benchmark::State &state, bool besideTheViews)
{
    using namespace scv;
    auto program = programWith("frmSpillere", besideTheViews, state, writeLateEntryTournament);
    if (!program)
        return;
    const TournamentData before = program->session().data();
    const auto putBack = [&program, &before] {
        program->main().runAction([&program, &before] {
            TournamentSession &session = program->session();
            session.mutableData() = before;
            (void)session.savePlayers();
            (void)session.saveHeader();
            (void)session.saveMatchTables();
            (void)session.saveSchedules();
            (void)session.saveRoundStatus();
        });
        settle();
    };
    program->prompter.answerWhenever(956, Prompter::Answer::Ok).answerWhenever(986, Prompter::Answer::No);
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        putBack();
        QWidget *players = program->child(QStringLiteral("frmSpillere"));
        auto *enroll = players->findChild<QRadioButton *>(QStringLiteral("Option4"));
        QTest::mouseClick(enroll, Qt::LeftButton, {}, QPoint(4, enroll->height() / 2));
        typeInto(players->findChild<QLineEdit *>(QStringLiteral("Text3")),
                 completeMembershipNumber(QString::number(2000000 + ++run)));
        typeInto(players->findChild<QLineEdit *>(QStringLiteral("Text2")), QStringLiteral("Lena"));
        auto *last = players->findChild<QLineEdit *>(QStringLiteral("Text10"));
        typeInto(last, QStringLiteral("Late%1").arg(run));
        settle();
        state.ResumeTiming();
        enterOnce(last);
        state.PauseTiming();
        const TournamentData &d = program->session().data();
        if (d.playerCount() != LatePlayers + 1 ||
            d.players[LatePlayers + 1].lastName != QStringLiteral("Late%1").arg(run) || !program->prompter.verify()) {
            state.SkipWithError(qPrintable(QStringLiteral("the newcomer not enrolled: ") + program->problems()));
            break;
        }
        state.ResumeTiming();
    }
}

void BM_PlayerSaved(benchmark::State &state)
{
    playerSaved(state, state.range(0) == 1);
}
void BM_FirstResultOfTheRound(benchmark::State &state)
{
    resultEntered(state, state.range(0) == 1, true);
}
void BM_ResultEntered(benchmark::State &state)
{
    resultEntered(state, state.range(0) == 1, false);
}

void BM_PlayerDropped(benchmark::State &state)
{
    playerDropped(state, state.range(0) == 1);
}
void BM_RoundPairedAnew(benchmark::State &state)
{
    roundPairedAnew(state, state.range(0) == 1);
}
void BM_HeaderSaved(benchmark::State &state)
{
    headerSaved(state, state.range(0) == 1);
}
void BM_PenaltyEntered(benchmark::State &state)
{
    penaltyEntered(state, state.range(0) == 1);
}
void BM_LateEntry(benchmark::State &state)
{
    lateEntry(state, state.range(0) == 1);
}

// Argument 0: the acting window alone; 1: beside the eleven views.
BENCHMARK(BM_PlayerSaved)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstResultOfTheRound)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultEntered)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayerDropped)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoundPairedAnew)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeaderSaved)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PenaltyEntered)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LateEntry)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    scv::ActionApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
