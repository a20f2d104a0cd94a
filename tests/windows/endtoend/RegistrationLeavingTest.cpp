// The team window asked before what the organiser typed in it goes, in the
// assembled program through real input: a closing completes or says what
// stops it, and the new-team form's team is asked about when the team
// window goes.

#include "support/RefusalWalk.h"
#include "windows/endtoend/HeaderScenes.h"
#include "windows/endtoend/SmallSwissEvent.h"
#include "windows/endtoend/TournamentDay.h"
#include "windows/endtoend/WalkInput.h"
#include "windows/endtoend/WalkScenes.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>

using namespace scv;
using namespace scv::test;
using namespace scv::endtoend;

namespace {

using Answer = Prompter::Answer;

std::unique_ptr<ListingProgram> teamsBeforePairing()
{
    WalkCommand opening{"team fixture", "team", {}, {}, {}, {}, {}};
    opening.adjust = beforeTheFirstPairing;
    std::unique_ptr<ListingProgram> program = programFor(opening);
    if (program->isOpen() && program->prompter.verify())
        program->prompter.reset();
    return program;
}

int rowStarting(const QListWidget *list, const QString &text)
{
    for (int row = 0; list && row < list->count(); ++row) {
        if (list->item(row)->text().startsWith(text))
            return row;
    }
    return -1;
}

QString shownIn(ListingProgram &program, const char *window, const char *box)
{
    auto *edit = childOf<QLineEdit>(program, window, box);
    return edit ? edit->text() : QStringLiteral("<no box %1>").arg(QString::fromLatin1(box));
}

// The ways the team window goes.
enum class Way { SaveAndExit, Escape, CloseBox, CloseTournament, Exit };

const QList<QPair<Way, const char *>> &teamWindowClosings()
{
    static const QList<QPair<Way, const char *>> table = {{Way::SaveAndExit, "Save and Exit"},
                                                          {Way::Escape, "Escape"},
                                                          {Way::CloseBox, "close box"},
                                                          {Way::CloseTournament, "Close Tournament"},
                                                          {Way::Exit, "Exit"}};
    return table;
}

void closeTheTeamWindow(ListingProgram &program, Way way)
{
    QWidget *teams = program.child(QStringLiteral("frmTeam3"));
    QVERIFY(teams);
    switch (way) {
    case Way::SaveAndExit:
        pressInTeamWindow(program, "Command5");
        break;
    case Way::Escape:
        pressEscape(teams);
        break;
    case Way::CloseBox:
        SCV_DO(closeByItsBox(program, "frmTeam3"));
        break;
    case Way::CloseTournament:
        program.run("mnu_q");
        break;
    case Way::Exit:
        program.run("mnu_exit");
        break;
    }
    settleEvents();
}

bool closesTheTournament(Way way)
{
    return way == Way::CloseTournament || way == Way::Exit;
}

const PreRegisteredTeam *preRegisteredNamed(const TournamentData &files, const QString &name)
{
    for (const PreRegisteredTeam &team : files.preRegisteredTeams) {
        if (team.name == name)
            return &team;
    }
    return nullptr;
}

const TeamRecord *teamNamed(const TournamentData &files, const QString &name)
{
    for (const TeamRecord &team : files.teams) {
        if (team.name == name)
            return &team;
    }
    return nullptr;
}

} // namespace

class RegistrationLeavingTest : public QObject
{
    Q_OBJECT

private slots:
    // A team made by New Team (no sponsor, city or state), its header line
    // double-clicked in the teams list (enrolled) or the pre-registered list
    // and its name typed anew: one closing's OK to 1005 stores it, the
    // missing values as placeholders, and the closing completes.
    void aNewTeamsNameIsStoredAtOneClosing_data()
    {
        QTest::addColumn<bool>("enrolled");
        QTest::addColumn<int>("way");
        for (const bool enrolled : {true, false}) {
            for (const auto &[way, name] : teamWindowClosings())
                QTest::addRow("%s, %s", enrolled ? "enrolled" : "pre-registered", name) << enrolled << int(way);
        }
    }
    void aNewTeamsNameIsStoredAtOneClosing()
    {
        QFETCH(bool, enrolled);
        QFETCH(int, way);
        const std::unique_ptr<ListingProgram> opened = teamsBeforePairing();
        ListingProgram &program = *opened;
        QVERIFY(program.isOpen());
        SCV_DO(newTeamTypedIn(program));
        program.prompter.answerWhenever(723, Answer::Ok).answerWhenever(1725, Answer::Ok);
        press(newTeamForm(program), enrolled ? "Command4" : "Command3");
        settleEvents();
        SCV_DO(scriptRan(program));
        auto *list = teamChild<QListWidget>(program, enrolled ? "List1" : "List3");
        const int row = enrolled ? rowStarting(list, QStringLiteral("7 Elm Trees"))
                                 : rowStarting(list, QStringLiteral("Elm Trees"));
        doubleClickLine(list, row);
        QCOMPARE(shownIn(program, "frmTeam3", "Text6"), QStringLiteral("Elm Trees"));
        QCOMPARE(shownIn(program, "frmTeam3", "Text7"), QString());
        typeInto(teamWindow(program), "Text6", QStringLiteral("Elm Grove"));

        program.prompter.expect(1005, Answer::Ok).answerWhenever(723, Answer::Ok).answerWhenever(905, Answer::Ok);
        SCV_DO(closeTheTeamWindow(program, Way(way)));
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QVERIFY(program.child(QStringLiteral("frmTeam3")) == nullptr);
        QCOMPARE(program.isOpen(), !closesTheTournament(Way(way)));
        const TournamentData files = onDisk(program);
        if (enrolled) {
            const TeamRecord *team = teamNamed(files, QStringLiteral("Elm Grove"));
            QVERIFY(team);
            QCOMPARE(team->sponsor + team->city + team->state, QString());
        } else {
            const PreRegisteredTeam *team = preRegisteredNamed(files, QStringLiteral("Elm Grove"));
            QVERIFY(team);
            QCOMPARE(team->sponsor + team->city + team->state, QString());
        }
    }

    // Enter alone keeps its confirmation of an empty sponsor and city: the
    // first two fill the placeholders, the third stores.
    void enterConfirmsAnEmptySponsorAndCity()
    {
        const std::unique_ptr<ListingProgram> opened = teamsBeforePairing();
        ListingProgram &program = *opened;
        QVERIFY(program.isOpen());
        SCV_DO(newTeamTypedIn(program));
        press(newTeamForm(program), "Command3");
        settleEvents();
        SCV_DO(scriptRan(program));
        auto *list = teamChild<QListWidget>(program, "List3");
        doubleClickLine(list, rowStarting(list, QStringLiteral("Elm Trees")));
        typeInto(teamWindow(program), "Text6", QStringLiteral("Elm Grove"));
        for (int press = 1; press <= 3; ++press) {
            QTest::keyClick(childOf<QLineEdit>(program, "frmTeam3", "Text6"), Qt::Key_Return);
            QCOMPARE(preRegisteredNamed(onDisk(program), QStringLiteral("Elm Grove")) != nullptr, press == 3);
        }
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
    }

    // A team typed into the new-team form and not stored: every way the team
    // window goes asks 1005 first, with the form in front. OK pre-registers
    // it and the closing goes on; a check that stops it says so and keeps
    // both windows and the tournament; Cancel lets it go.
    void theNewTeamFormIsAskedAboutAsTheTeamWindowGoes_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<int>("reply");
        const QList<QPair<int, const char *>> replies = {{0, "OK"}, {1, "OK, a check stops"}, {2, "Cancel"}};
        for (const auto &[way, name] : teamWindowClosings()) {
            for (const auto &[reply, answer] : replies)
                QTest::addRow("%s, %s", name, answer) << int(way) << reply;
        }
    }
    void theNewTeamFormIsAskedAboutAsTheTeamWindowGoes()
    {
        QFETCH(int, way);
        QFETCH(int, reply);
        const bool stops = reply == 1;
        const std::unique_ptr<ListingProgram> opened = teamsBeforePairing();
        ListingProgram &program = *opened;
        QVERIFY(program.isOpen());
        SCV_DO(newTeamTypedIn(program));
        QWidget *form = newTeamForm(program);
        if (stops) {
            auto *lastName = form->findChild<QLineEdit *>(QStringLiteral("Text10"));
            lastName->setFocus();
            QTest::keyClick(lastName, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(lastName, Qt::Key_Backspace);
            QCOMPARE(lastName->text(), QString());
        }
        bool formShown = false;
        program.prompter.whenShown([&](const ScriptedPrompter::Shown &shown) {
            if (shown.number == 1005)
                formShown = newTeamForm(program) == form;
        });
        program.prompter.expect(1005, reply == 2 ? Answer::Cancel : Answer::Ok);
        if (stops)
            program.prompter.expect(1004);
        else
            program.prompter.answerWhenever(723, Answer::Ok).answerWhenever(905, Answer::Ok);
        SCV_DO(closeTheTeamWindow(program, Way(way)));
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QVERIFY(formShown);
        const TournamentData files = onDisk(program);
        QCOMPARE(preRegisteredNamed(files, QStringLiteral("Elm Trees")) != nullptr, reply == 0);
        if (stops) {
            QVERIFY(program.isOpen());
            QVERIFY(program.child(QStringLiteral("frmTeam3")));
            QCOMPARE(newTeamForm(program), form);
            QTRY_COMPARE(QApplication::activeWindow(), form);
            QCOMPARE(form->focusWidget(), form->findChild<QLineEdit *>(QStringLiteral("Text10")));
            QCOMPARE(shownIn(program, "frmTeam3", "Text6"), QString());
            QCOMPARE(form->findChild<QLineEdit *>(QStringLiteral("Text1"))->text(), QStringLiteral("Elm Trees"));
            return;
        }
        QVERIFY(program.child(QStringLiteral("frmTeam3")) == nullptr);
        QCOMPARE(program.isOpen(), !closesTheTournament(Way(way)));
    }
};

SCV_WINDOW_TEST_MAIN(RegistrationLeavingTest)
#include "RegistrationLeavingTest.moc"
