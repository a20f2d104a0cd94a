// The players window left open while the last result of round 1 is entered
// beside it, through the assembled program with real input: it shows what a
// window opened once the round is completed shows ("&Drop" where it said
// "&Delete"), keeps the organiser's mode, and a number its box kept from
// an earlier mode (Enroll's next number) is refused in words at Enter,
// nothing changed.

#include "registration/RegistrationMessages.h"
#include "support/ListTournament.h"
#include "support/SessionFixture.h"
#include "windows/endtoend/HeaderScenes.h"

#include <QLineEdit>
#include <QRadioButton>

using namespace scv;
using namespace scv::test;
using namespace scv::endtoend;

namespace {

using Answer = Prompter::Answer;

// Eight players, round 1 paired (1-2, 3-4, 5-6, 7-8), every table but the
// fourth won by its first player.
TournamentData roundOneAwaitingItsLastResult()
{
    TournamentData d = SessionFixture::roundOneWonByFirstSeats(8, 5);
    d.matches.setValue(1, MatchTable::GamesWonA, 4, 0);
    d.schedule.setMatchPoints(1, 7, 0);
    d.roundStatus.roundsCompleted = 0;
    d.roundStatus.resultsRound = 1;
    return d;
}

QString caption(QWidget *window, const char *name)
{
    const auto *button = window->findChild<QRadioButton *>(QString::fromLatin1(name));
    return button != nullptr ? button->text() : QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
}

} // namespace

class PlayersWindowFollowsRoundsTest : public QObject
{
    Q_OBJECT

private slots:
    void aRoundCompletedBesideShowsAsInAWindowOpenedNow()
    {
        auto program = std::make_unique<ListingProgram>(QString(), writtenAsList(roundOneAwaitingItsLastResult()));
        QVERIFY2(program->isOpen(), qPrintable(program->problems()));
        program->prompter.reset();
        program->run("mnu_pln");
        QWidget *players = program->child(QStringLiteral("frmSpillere"));
        QVERIFY(players != nullptr);
        QCOMPARE(caption(players, "Option2"), QStringLiteral("&Delete"));
        // Enroll chosen: its box shows the next number, 9.
        press(players, "Option4");
        SCV_DO(scriptRan(*program));
        QCOMPARE(boxOf(*program, "frmSpillere", "Text1"), QStringLiteral("9"));

        program->run("kamp_res");
        QWidget *results = program->child(QStringLiteral("frmResult"));
        QVERIFY(results != nullptr);
        typeInto(results, "Text2", QStringLiteral("4"));
        typeInto(results, "Text3", QStringLiteral("2"));
        typeInto(results, "Text4", QStringLiteral("0"));
        QTest::keyClick(results->findChild<QLineEdit *>(QStringLiteral("Text2")), Qt::Key_Return);
        settleEvents();
        SCV_DO(scriptRan(*program));
        QCOMPARE(program->session().data().roundStatus.roundsCompleted, 1);

        // As a window opened now shows it.
        players = program->child(QStringLiteral("frmSpillere"));
        QVERIFY(players != nullptr);
        const QString drop = program->main().catalogue().message(386);
        QCOMPARE(caption(players, "Option2"), drop);
        {
            program->run("mnu_pln");
            QCOMPARE(caption(program->child(QStringLiteral("frmSpillere")), "Option2"), drop);
        }

        // Change enrolled keeps the number the box holds; Enter with it,
        // which names nobody, says so and changes nothing.
        press(players, "Option1");
        QCOMPARE(boxOf(*program, "frmSpillere", "Text1"), QStringLiteral("9"));
        typeInto(players, "Text2", QStringLiteral("Nina"));
        typeInto(players, "Text10", QStringLiteral("Berg"));
        const QByteArray before = fileBytes(*program, "delt.dat");
        program->prompter.expect(0);
        press(players, "Command1");
        settleEvents();
        QStringList told;
        for (const ScriptedPrompter::Shown &shown : program->prompter.shown())
            told << shown.text;
        SCV_DO(scriptRan(*program));
        const RegistrationMessages messages(program->prompter, program->main().catalogue());
        QCOMPARE(told.value(told.size() - 1), messages.noPlayerNumberedText(9));
        QCOMPARE(fileBytes(*program, "delt.dat"), before);
        QCOMPARE(program->session().data().playerCount(), 8);
    }
};

SCV_WINDOW_TEST_MAIN(PlayersWindowFollowsRoundsTest)
#include "PlayersWindowFollowsRoundsTest.moc"
