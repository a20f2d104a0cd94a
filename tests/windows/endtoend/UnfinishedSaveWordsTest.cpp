// A window's own save that the disk leaves unfinished, in the assembled
// program: when the save says that the next opening gives the files its
// change, the window leaves as after its save, and the closing that follows
// says nothing of work going unsaved; the tournament opened again holds the
// change. (The failing disk refuses every rename from one on; the first
// that leaves the save unfinished that way is taken.)

#include "commands/SpecialEditorAccess.h"
#include "files/SaveMessages.h"
#include "windows/endtoend/HeaderScenes.h"

#include <QSettings>

using namespace scv;
using namespace scv::test;
using namespace scv::endtoend;

namespace {

using Answer = Prompter::Answer;

// The Special Editor's access granted, as the organiser takes it.
void grantSpecialEditor(ListingProgram &program)
{
    const QString code = QStringLiteral("K7Q2M9X4");
    QSettings ini(SpecialEditorAccess::settingsFile(program.folders.programFolder()), QSettings::IniFormat);
    ini.setValue(QStringLiteral("access/code_sha256"), QString::fromLatin1(SpecialEditorAccess::digestOf(code)));
    ini.sync();
    program.prompter.expectInput(1329, code).expect(910);
    program.run("mnu_pw");
    settleEvents();
}

struct Saver
{
    const char *name;
    const char *window;
    // Opens the window and makes its change, not saved.
    std::function<void(ListingProgram &)> work;
    const char *save; // the button that saves
    QList<QPair<int, Answer>> asked;
    // The files hold the change.
    std::function<bool(const TournamentData &)> holds;
};

const QList<Saver> &savers()
{
    static const QList<Saver> table = {
        {"Setup with a new name",
         "frmSetup",
         [](ListingProgram &program) {
             program.run("mnu_su");
             typeInto(program.child(QStringLiteral("frmSetup")), "Text3", SavedName);
         },
         "Command2",
         {{261, Answer::Ok}},
         [](const TournamentData &d) { return d.header.name == SavedName; }},
        {"the Special Editor dropping player 5",
         "premier",
         [](ListingProgram &program) {
             SCV_DO(grantSpecialEditor(program));
             program.run("mnu_dpe");
             QWidget *editor = program.child(QStringLiteral("premier"));
             QVERIFY(editor);
             typeInto(editor, "Text4", QStringLiteral("5"));
             press(editor, "Command4");
         },
         "Command2",
         {{1142, Answer::Ok}, {718, Answer::Ok}},
         [](const TournamentData &d) {
             return d.playerCount() >= 5 && d.players[5].status == d.roundStatus.currentRound;
         }},
    };
    return table;
}

} // namespace

class UnfinishedSaveWordsTest : public QObject
{
    Q_OBJECT

private slots:
    void aSaveLeftToEndAsSavedLeavesNoWorkUnsaved_data()
    {
        QTest::addColumn<int>("saver");
        for (int s = 0; s < savers().size(); ++s)
            QTest::addRow("%s", savers()[s].name) << s;
    }
    void aSaveLeftToEndAsSavedLeavesNoWorkUnsaved()
    {
        QFETCH(int, saver);
        const Saver &held = savers()[saver];
        const QString endsAsSaved = SaveMessages::unfinishedEnding(true, false);
        for (int from = 1; from <= 40; ++from) {
            const std::unique_ptr<ListingProgram> program = standings();
            QVERIFY(program->isOpen());
            SCV_DO(writePlayersAsHeld(*program));
            program->prompter.reset();
            SCV_DO(held.work(*program));
            QWidget *window = program->child(QString::fromLatin1(held.window));
            QVERIFY(window);
            SCV_DO(scriptRan(*program));
            for (const auto &[number, answer] : held.asked)
                program->prompter.answerWhenever(number, answer);
            program->prompter.answerWhenever(0, Answer::Ok);
            int renames = 0;
            AtomicFileWriter::setStepSeam([&renames, from](AtomicFileWriter::Step step, const QString &) {
                return step == AtomicFileWriter::Step::Rename && ++renames >= from ? EIO : 0;
            });
            press(window, held.save);
            settleEvents();
            AtomicFileWriter::setStepSeam({});
            if (renames < from)
                QFAIL("every rename of the save was done");
            const QList<ScriptedPrompter::Shown> &shown = program->prompter.shown();
            if (shown.isEmpty() || !shown.constLast().text.endsWith(endsAsSaved))
                continue;

            // Told that the files will hold it, the window has left as after its save.
            QVERIFY2(program->child(QString::fromLatin1(held.window)) == nullptr, qPrintable(program->problems()));
            const qsizetype told = shown.size();
            program->run("mnu_q");
            settleEvents();
            QVERIFY(!program->isOpen());
            for (qsizetype i = told; i < program->prompter.shown().size(); ++i)
                QVERIFY2(program->prompter.shown().at(i).text != SaveMessages::workGoesUnsaved(false),
                         qPrintable(program->prompter.shown().at(i).text));
            QVERIFY2(!program->prompter.shownNumbers().contains(1005), qPrintable(program->problems()));
            // Opened again, the files are made whole with the change.
            program->assembly->lifecycle().openTournament(QStringLiteral("LIST"));
            QVERIFY(program->isOpen());
            QVERIFY(held.holds(program->session().data()));
            return;
        }
        QFAIL("no refused rename left the save to end as saved");
    }
};

SCV_WINDOW_TEST_MAIN(UnfinishedSaveWordsTest)
#include "UnfinishedSaveWordsTest.moc"
