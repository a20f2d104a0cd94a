// Results entered one table after another while a view stands open beside
// Results Entry, through the assembled program with real keys: after every
// Enter the view shows what the same view opened anew on a copy of the files
// shows, the round's journals read into it. The first result of a round
// saves the round status; those after it go to the round's journals alone,
// and every view follows them all the same.

#include "support/TestsOwnWrites.h"
#include "support/WalkSteps.h"
#include "support/WalkedWindows.h"
#include "windows/endtoend/WalkScenes.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>

using namespace scv;
using namespace scv::test;
using namespace scv::endtoend;

namespace {

constexpr const char *Stage = "a Swiss round being played";

// Views the walks' table does not describe by themselves, or describes
// showing something else.
QList<WalkWindow> ownViews()
{
    QList<WalkWindow> views;
    views << WalkWindow{
        .name = "Pairings by player", .form = "frmM2", .item = "vis_program2", .clicks = {QStringLiteral("Command1")}};
    views << WalkWindow{.name = "Player list by name", .form = "vis_sp", .item = "vis_spillere"};
    views << WalkWindow{.name = "Provisional standings",
                        .form = "frmStilling",
                        .item = "mnu_stilling",
                        .work = [](ListingProgram &p) { press(p.child(QStringLiteral("frmStilling")), "Command2"); }};
    // The Special Editor on the round's tables, in each mode that lists them.
    for (const auto &[name, mode] : {std::pair{"Special Editor entering results", "Option3"},
                                     std::pair{"Special Editor releasing pairs", "Option2"}}) {
        WalkWindow editor = *std::find_if(walkedWindows().cbegin(), walkedWindows().cend(),
                                          [](const WalkWindow &w) { return qstrcmp(w.name, "Special Editor") == 0; });
        editor.name = name;
        editor.work = [mode = mode](ListingProgram &p) { press(p.child(QStringLiteral("premier")), mode); };
        views << editor;
    }
    return views;
}

const WalkWindow *viewNamed(const QString &name)
{
    static const QList<WalkWindow> own = ownViews();
    for (const QList<WalkWindow> *table : {&own, &walkedWindows()}) {
        for (const WalkWindow &window : *table) {
            if (name == QLatin1String(window.name))
                return &window;
        }
    }
    return nullptr;
}

// The views, and the windows that keep work, as the organiser leaves them
// open while the results come in.
const char *const Views[] = {"Special Editor",
                             "Special Editor entering results",
                             "Special Editor releasing pairs",
                             "Players",
                             "Penalties",
                             "Judges",
                             "Player list",
                             "Player list by name",
                             "Round picker",
                             "Pairings by table",
                             "Pairings by player",
                             "Standings",
                             "Provisional standings",
                             "Queries",
                             "Master list",
                             "Tournament report",
                             "Tournament summary",
                             "Progress report",
                             "Player data",
                             "Result slips"};

// The first line where two contents differ, for the report.
QString firstDifference(const QStringList &shown, const QStringList &expected)
{
    for (qsizetype i = 0; i < std::max(shown.size(), expected.size()); ++i) {
        const QString a = shown.value(i, QStringLiteral("(none)"));
        const QString b = expected.value(i, QStringLiteral("(none)"));
        if (a != b)
            return QStringLiteral("shows \"%1\" where a window opened anew shows \"%2\"").arg(a, b);
    }
    return {};
}

// What view shows when opened anew on a copy of program's files (its log as
// the program left it, not the copy's own opening).
QStringList shownAnew(ListingProgram &program, const WalkWindow &view, bool worked)
{
    const std::unique_ptr<ListingProgram> fresh = reopenedCopy(program);
    if (!fresh || !fresh->isOpen())
        return {QStringLiteral("(a copy of the files does not open)")};
    fresh->prompter.reset();
    {
        const TestsOwnWrites restoring;
        QFile walked(program.session().data().files.log);
        QFile log(fresh->session().data().files.log);
        if (walked.open(QIODevice::ReadOnly) && log.open(QIODevice::WriteOnly | QIODevice::Truncate))
            log.write(walked.readAll());
    }
    answer(fresh->prompter, stageNamed(Stage).asked);
    answer(fresh->prompter, view);
    if (!openWindow(*fresh, view))
        return {QStringLiteral("(does not open anew)")};
    if (worked)
        view.work(*fresh);
    settleEvents();
    QWidget *form = formOf(*fresh, view);
    return form != nullptr ? shownContents(*form, view.notCompared) : QStringList{QStringLiteral("(gone)")};
}

} // namespace

class ResultsBesideViewsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpWalk(); }
    void cleanupTestCase() { undoWalkSetUp(); }

    void everyViewFollowsEveryResult_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<bool>("worked");
        for (const char *view : Views) {
            QTest::newRow(view) << QString::fromLatin1(view) << false;
            // A view with a pick or a search made, a window with typed work.
            if (const WalkWindow *window = viewNamed(QString::fromLatin1(view)); window && window->work)
                QTest::newRow(qPrintable(QString::fromLatin1(view) + QStringLiteral(" with work")))
                    << QString::fromLatin1(view) << true;
        }
    }

    void everyViewFollowsEveryResult()
    {
        QFETCH(QString, view);
        QFETCH(bool, worked);
        const WalkWindow *window = viewNamed(view);
        QVERIFY2(window != nullptr, qPrintable(view));
        // The mode chosen is the view itself.
        worked = worked || view.startsWith(QLatin1String("Special Editor ")) ||
                 view.startsWith(QLatin1String("Provisional"));
        const WalkStage &stage = stageNamed(Stage);
        std::unique_ptr<ListingProgram> program = programAt(stage);
        QVERIFY2(program && program->isOpen(), "the stage does not open");
        program->prompter.reset();
        answer(program->prompter, stage.asked);
        answer(program->prompter, *window);
        QVERIFY2(openWindow(*program, *window), "the view does not open");
        if (worked)
            window->work(*program);
        settleEvents();
        program->run("kamp_res");
        settleEvents();
        QVERIFY2(formOf(*program, *window) != nullptr, "the view closed as Results Entry opened");
        QVERIFY(program->child(QStringLiteral("frmResult")) != nullptr);

        // Every table of the round but the last, whose result would end the
        // round and close Results Entry.
        const TournamentData &d = program->session().data();
        const int round = d.roundStatus.currentRound;
        QList<int> tables;
        for (int t = 1; t <= d.matches.tableCount(); ++t) {
            const int b = d.matches.value(round, MatchTable::PlayerB, t);
            if (d.matches.isUsed(round, t) && b >= 1 && b <= d.playerCount())
                tables << t;
        }
        QVERIFY(tables.size() >= 3);
        tables.removeLast();
        for (int t : std::as_const(tables)) {
            const QString shownTable = QString::number(t + d.header.tableOffset);
            enterResult(*program, shownTable, QStringLiteral("2"), QStringLiteral("1"));
            settleEvents();
            QVERIFY2(program->session().data().matches.hasResult(round, t), qPrintable(shownTable));
            QVERIFY2(program->prompter.verify(), qPrintable(program->problems()));
            QWidget *form = formOf(*program, *window);
            QVERIFY2(form != nullptr, qPrintable(QStringLiteral("the view closed at table ") + shownTable));
            const QStringList shown = shownContents(*form, window->notCompared);
            const QStringList expected = shownAnew(*program, *window, worked);
            // The copy's dispatch went with it: the program's own runs the
            // organiser's input again.
            program->main().installActionDispatch();
            QVERIFY2(
                shown == expected,
                qPrintable(
                    QStringLiteral("after table %1 the view %2").arg(shownTable, firstDifference(shown, expected))));
        }
    }

    // A player's names saved in the players window, so that his name now
    // sorts first: the views that list him show him where a window opened
    // anew does, and what changed in his line.
    void everyViewFollowsANameSaved_data()
    {
        QTest::addColumn<QString>("view");
        for (const char *view : Views) {
            if (qstrcmp(view, "Players") != 0)
                QTest::newRow(view) << QString::fromLatin1(view);
        }
    }

    void everyViewFollowsANameSaved()
    {
        QFETCH(QString, view);
        const WalkWindow *window = viewNamed(view);
        QVERIFY2(window != nullptr, qPrintable(view));
        const bool worked =
            view.startsWith(QLatin1String("Special Editor ")) || view.startsWith(QLatin1String("Provisional"));
        const WalkStage &stage = stageNamed(Stage);
        std::unique_ptr<ListingProgram> program = programAt(stage);
        QVERIFY2(program && program->isOpen(), "the stage does not open");
        program->prompter.reset();
        answer(program->prompter, stage.asked);
        answer(program->prompter, *window);
        QVERIFY2(openWindow(*program, *window), "the view does not open");
        if (worked)
            window->work(*program);
        settleEvents();
        QWidget *players = playersWindow(*program);
        QVERIFY(players != nullptr);
        QVERIFY2(formOf(*program, *window) != nullptr, "the view closed as the players window opened");
        // Change enrolled: Ivo Cole, whose name sorts first then.
        const int player = 3;
        press(players, "Option1");
        auto *enrolled = players->findChild<QListWidget *>(QStringLiteral("List1"));
        int line = -1;
        for (int row = 0; row < enrolled->count(); ++row) {
            if (enrolled->item(row)->data(Qt::UserRole).toInt() == player)
                line = row;
        }
        doubleClickLine(enrolled, line);
        typeInto(players, "Text2", QStringLiteral("Aaron"));
        typeInto(players, "Text10", QStringLiteral("Aaberg"));
        press(players, "Command1");
        settleEvents();
        QVERIFY2(program->prompter.verify(), qPrintable(program->problems()));
        QCOMPARE(program->session().data().players[player].lastName, QStringLiteral("Aaberg"));
        QWidget *form = formOf(*program, *window);
        QVERIFY2(form != nullptr, "the view closed as the name was saved");
        const QStringList shown = shownContents(*form, window->notCompared);
        const QStringList expected = shownAnew(*program, *window, worked);
        program->main().installActionDispatch();
        QVERIFY2(shown == expected, qPrintable(QStringLiteral("the view %1").arg(firstDifference(shown, expected))));
    }
};

SCV_WINDOW_TEST_MAIN(ResultsBesideViewsTest)
#include "ResultsBesideViewsTest.moc"
