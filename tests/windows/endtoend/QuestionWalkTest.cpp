// The questions whose Enter default is fixed, each asked through the code
// that really asks it in the assembled program: Enter gives the listed
// default (No or Cancel), never Yes or OK.

#include "TournamentDay.h"
#include "support/QuestionDefaults.h"

#include <QApplication>
#include <QRadioButton>
#include <functional>

using namespace scv;
using namespace scv::endtoend;

namespace {

using Answer = Prompter::Answer;

// Looks the message up in the shared QuestionDefaults table; the first entry with that number
// wins.
std::optional<Answer> listedDefault(int message)
{
    for (const QuestionDefault &d : QuestionDefaults) {
        if (d.message == message)
            return d.answer;
    }
    // A message missing from the table gives an empty optional, which the walk checks for before
    // it compares anything.
    return std::nullopt;
}

// Unticks the sanctioning box of the creation window (and the point system
// when asked), choosing game.
std::function<void(QWidget &)> unsanctioned(bool pointSystem, const char *game)
{
    // Both values are captured by copy because the returned function runs later, inside
    // createAsking. For game that copies only the pointer, so the text must outlive the call, as
    // the string literals passed here do.
    return [pointSystem, game](QWidget &creation) {
        // The game first: choosing it ticks the point system again.
        auto *choice = creation.findChild<QRadioButton *>(QString::fromLatin1(game));
        QVERIFY2(choice != nullptr, game);
        choice->click();
        QVERIFY2(choice->isChecked(), game);
        for (const char *name : {"Check1", "Check2"}) {
            // Check1 is unticked in either case. Check2 is unticked only when pointSystem is
            // false: unsanctioned(true, ...) leaves it as choosing the game set it,
            // unsanctioned(false, ...) clears both.
            if (!pointSystem || qstrcmp(name, "Check1") == 0) {
                auto *box = creation.findChild<QCheckBox *>(QString::fromLatin1(name));
                QVERIFY2(box != nullptr, name);
                // A click toggles, so a box that is already clear must be left alone or it would
                // end up ticked.
                if (box->isChecked())
                    QTest::mouseClick(box, Qt::LeftButton);
                QVERIFY2(!box->isChecked(), name);
            }
        }
    };
}

// File > Create New Tournament with the boxes choose sets; the questions
// creation asks are expected by the caller. created: the files are made
// (message 192), or the creation stops at a box.
void createAsking(Day &day, const std::function<void(QWidget &)> &choose, bool created = true)
{
    day.trigger("mnu_cnt");
    QWidget *creation = day.shown("frmCreateA");
    QVERIFY(creation != nullptr);
    QTest::keyClicks(creation->findChild<QLineEdit *>(QStringLiteral("Text1")), QStringLiteral("Walk Club"));
    choose(*creation);
    // Queued behind the questions the caller expected before calling. The walks that answer No to
    // 1626 still expect 192, so that No does not end the creation; the walk for 987 passes false
    // because its No does.
    if (created)
        day.prompter.expect(192);
    // Every expectation has to be in place before this press, since the questions come up in
    // response to it.
    QTest::mouseClick(creation->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
}

// Types text into the creation window's box name, replacing what it holds.
std::function<void(QWidget &)> typed(const char *name, const char *text)
{
    return [name, text](QWidget &creation) {
        auto *box = creation.findChild<QLineEdit *>(QString::fromLatin1(name));
        QVERIFY2(box != nullptr, name);
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(text));
        // Shows that the box took the whole text, so a later question cannot be missed merely
        // because the box cut or refused the input.
        QCOMPARE(box->text(), QString::fromLatin1(text));
    };
}

// A new tournament, opened.
void openFresh(Day &day)
{
    SCV_DO(day.create(QStringLiteral("Walk Open"), 4));
    // Creating leaves the cstaff window up; Escape closes it before the caller goes on.
    QTest::keyClick(day.shown("cstaff"), Qt::Key_Escape);
    SCV_STEP_DONE(day, "open");
}

// A tournament of eight players with round 1 paired and completed.
void playRoundOne(Day &day)
{
    SCV_DO(day.create(QStringLiteral("Walk Open"), 4));
    QTest::keyClick(day.shown("cstaff"), Qt::Key_Escape);
    SCV_STEP_DONE(day, "open");
    QWidget *players = day.openPlayers();
    QVERIFY(players != nullptr);
    // Enrolls member(20) to member(27) as Walker0 to Walker7, which gives four full tables with
    // nobody left over.
    for (int i = 0; i < 8; ++i)
        day.enroll(*players, member(20 + i), QStringLiteral("Walker%1").arg(i), QStringLiteral("Steady"));
    QTest::keyClick(players, Qt::Key_Escape);
    SCV_STEP_DONE(day, "enroll");
    SCV_DO(day.pair(1));
    SCV_DO(day.enterResults(1, [](int) { return Day::Outcome::WinA; }));
}

} // namespace

class QuestionWalkTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row of the table drives the program to one question through its real window or menu.
    // The loop then finds that question among the prompts shown and compares the default it was
    // shown with against the listed one. The scripted answer only lets the program go on; the
    // check rests on the recorded default.
    void everyQuestionTakesItsDefault()
    {
        struct Walk
        {
            // Used twice: to find the prompt among those shown and to look up its listed default.
            int message;
            const char *path;
            std::function<void(Day &)> reach; // expects message answered by its default
        };
        const Walk walks[] = {
            {111, "Escape on the tournament list",
             [](Day &day) {
                 day.prompter.expect(111, Answer::No);
                 QTest::keyClick(day.shown("hovedmenu")->findChild<QListWidget *>(QStringLiteral("List2")),
                                 Qt::Key_Escape);
             }},
            {1626, "creating an unsanctioned tournament",
             [](Day &day) {
                 day.prompter.expect(1626, Answer::No);
                 SCV_DO(createAsking(day, unsanctioned(true, "Option1")));
             }},
            {1587, "creating an unsanctioned event of game 2 without the point system",
             [](Day &day) {
                 // 1626 comes up on the way to 1587 because the sanctioning box is cleared too, so
                 // it needs its own answer first.
                 day.prompter.expect(1626, Answer::No);
                 day.prompter.expect(1587, Answer::No);
                 SCV_DO(createAsking(day, unsanctioned(false, "Option2")));
             }},
            {987, "creating with a start table the player capacity cannot follow",
             [](Day &day) {
                 day.prompter.expect(1626, Answer::No);
                 day.prompter.expect(987, Answer::No);
                 SCV_DO(createAsking(
                     day,
                     [](QWidget &creation) {
                         // The game and the boxes are set before the 900 is typed, so choosing the
                         // game cannot disturb the typed value afterwards.
                         SCV_DO(unsanctioned(true, "Option1")(creation));
                         SCV_DO(typed("Text7", "900")(creation));
                     },
                     false));
             }},
            {48, "electronic reporting before the planned rounds are played",
             [](Day &day) {
                 // Leaves exactly one round completed, fewer than the event plans, which is the
                 // state this question depends on.
                 SCV_DO(playRoundOne(day));
                 SCV_DO(day.fillEventInformation(QStringLiteral("01-02-00348"), 16));
                 day.prompter.expect(48, Answer::Cancel);
                 day.trigger("zrl_file");
             }},
            {1582, "the membership database button, no other file",
             [](Day &day) {
                 SCV_DO(openFresh(day));
                 QWidget *players = day.openPlayers();
                 QVERIFY(players != nullptr);
                 // The first press connects the program folder's database.
                 QTest::mouseClick(players->findChild<QPushButton *>(QStringLiteral("Command12")), Qt::LeftButton);
                 // 1581 comes up at the second press and decides the branch: No leads to 1582
                 // here, while Yes in the next walk leads to choosing a file and then to 1583.
                 day.prompter.expect(1581, Answer::No);
                 day.prompter.expect(1582, Answer::No);
                 QTest::mouseClick(players->findChild<QPushButton *>(QStringLiteral("Command12")), Qt::LeftButton);
             }},
            {1583, "the membership database button, a file of another name",
             [](Day &day) {
                 SCV_DO(openFresh(day));
                 QWidget *players = day.openPlayers();
                 QVERIFY(players != nullptr);
                 // The first press connects the program folder's database.
                 QTest::mouseClick(players->findChild<QPushButton *>(QStringLiteral("Command12")), Qt::LeftButton);
                 day.prompter.expect(1581, Answer::Yes);
                 // The file choice is scripted between the two questions, in the order the program
                 // reaches them.
                 day.prompter.expectFile(QDir(day.folders.root()).filePath(QStringLiteral("members.mdb")));
                 day.prompter.expect(1583, Answer::Cancel);
                 QTest::mouseClick(players->findChild<QPushButton *>(QStringLiteral("Command12")), Qt::LeftButton);
             }},
        };
        for (const Walk &walk : walks) {
            qInfo() << walk.message << walk.path;
            // A new Day for each walk keeps tournaments and shown prompts apart, so a question
            // asked in one walk cannot satisfy another.
            Day day(3);
            SCV_DO(day.start());
            SCV_DO(walk.reach(day));
            // Held in a local list because asked is an iterator into it and is still read after
            // the search.
            const QList<ScriptedPrompter::Shown> shown = day.prompter.shown();
            const auto asked = std::find_if(shown.cbegin(), shown.cend(), [&walk](const ScriptedPrompter::Shown &s) {
                return s.number == walk.message;
            });
            // Collected for the failure text: if the question never came, the numbers of the
            // prompts that did come show where the walk went instead.
            QStringList numbers;
            for (const ScriptedPrompter::Shown &s : shown)
                numbers << QString::number(s.number);
            QVERIFY2(asked != shown.cend(),
                     qPrintable(QString::fromLatin1(walk.path) + QStringLiteral(": shown ") +
                                numbers.join(QLatin1Char(' ')) + QStringLiteral("; ") + problemsOf(day.prompter)));
            // Checked before the comparison so that a message without a listed default fails under
            // its path, not as a comparison with an empty optional.
            QVERIFY2(listedDefault(walk.message).has_value(), walk.path);
            QCOMPARE(asked->defaultAnswer, listedDefault(walk.message));
            SCV_STEP_DONE(day, "walk");
        }
    }
};

SCV_WINDOW_TEST_MAIN(QuestionWalkTest)
#include "QuestionWalkTest.moc"
